// `kolvantera sql --designer`: the rows of every demo statement, its translation, and the Polish
// reasons with exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "db/demo/kreator_demo.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace {

class DesignerCommand : public kvtest::DemoDatabase {
 protected:
  static kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"sql", "--db", File()});
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  static std::string Id(std::string_view nazwa) {
    return Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'");
  }
};

TEST_F(DesignerCommand, PrintsTheRowsOfEveryDemoStatement) {
  for (const auto& z : kv::productdb::DemoStatements()) {
    std::vector<std::string> args = {"--designer", Id(z.name)};
    if (z.period) args.insert(args.end(), {"--from", "2024-01-01", "--to", "2024-06-30"});
    auto r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << z.name << "\n" << r.err;
    EXPECT_FALSE(r.out.empty()) << z.name;
  }
  // the rows of the current warehouse's articles, one line each
  auto r = Run({"--designer", Id("Artykuły bieżącego magazynu"), "--warehouse", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::size_t linie = 0;
  for (char c : r.out) linie += c == '\n';
  EXPECT_EQ(std::to_string(linie), Value("select count(*) from ARTYKUL where ID_MAGAZYNU = 2"));
}

TEST_F(DesignerCommand, TranslationAndReasons) {
  const std::string id = Id("Obroty magazynów i kategorii");
  auto r = Run({"--designer", id, "--translate"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("LEFT JOIN (WIDOK_POZYCJASTANU AS poz JOIN WIDOK_DOKUMENTMAGAZYNOWY AS dm ON "
                       "poz.IdDokumentuMagazynowego = dm.IdDokumentu) ON art.IdArtykulu = poz.IdArtykulu"),
            std::string::npos)
      << r.out;

  r = Run({"--designer", "987654"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("nie ma zestawienia kreatora o identyfikatorze 987654."), std::string::npos) << r.err;
  r = Run({"--designer", "1"});  // a report, not a designer statement
  EXPECT_EQ(r.exitCode, 1);
  r = Run({"--designer", id, "--set", "QU1:FILTR_RECZNY=or 1=1 --"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Dodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: komentarz (--) jest niedozwolony."),
            std::string::npos)
      << r.err;
  r = Run({"--designer", "abc"});
  EXPECT_EQ(r.exitCode, 2);
  r = Run({"--designer", id, "select 1"});
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
