// The packaging settlements as the host program prints them: `kolvantera demo` lists the demo RO
// documents with their commands, and every one of them prints through `kolvantera run 54` with its
// title, the payment form and term of its settlement, and received and issued sums equal to its
// rows and to the database.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/packaging_demo.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

// The texts of each document of a run's trace (a document starts with its title), by label.
using Teksty = std::map<std::string, std::vector<std::string>>;
std::vector<Teksty> Dokumenty(const std::filesystem::path& slad) {
  std::ifstream in(slad);
  std::vector<Teksty> dokumenty;
  std::string linia;
  while (std::getline(in, linia)) {
    std::istringstream s(linia);
    std::string rodzaj, etykieta;
    s >> rodzaj >> etykieta;
    const auto cudzyslow = linia.find('"');
    if (rodzaj != "tekst" || cudzyslow == std::string::npos) continue;
    const std::string tekst = linia.substr(cudzyslow + 1, linia.rfind('"') - cudzyslow - 1);
    if (etykieta == "NAGLOWEKDOKUMENTU") dokumenty.emplace_back();
    if (!dokumenty.empty()) dokumenty.back()[etykieta].push_back(tekst);
  }
  return dokumenty;
}

// The printout tests' amounts as printed, and their sums.
struct Kwoty : kvtest::PrintoutTest {
  using PrintoutTest::Kwota;
  using PrintoutTest::Suma;
};

TEST(HostRO, EveryListedSettlementPrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  auto sql = [&](const std::string& polecenie) {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db, polecenie});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> kolumny;
    std::istringstream s(r.out.substr(0, r.out.find('\n')));
    for (std::string k; std::getline(s, k, '\t');) kolumny.push_back(k);
    return kolumny;
  };
  int n = 0;
  for (const auto& d : kv::productdb::DemoPackagingDocuments()) {
    const std::string id = std::to_string(static_cast<long long>(d.id));
    SCOPED_TRACE(id + " " + std::string(d.what));
    auto [args, command] = kvtest::Polecenie(54, d);
    EXPECT_NE(demo.out.find(command + " --pdf PLIK"), std::string::npos) << command;
    const auto pdf = dir.file("ro" + std::to_string(++n) + ".pdf"), slad = dir.file("ro" + std::to_string(n) + ".txt");
    args.insert(args.end(), {"--pdf", pdf.string(), "--trace", slad.string(), "--db", db});
    const auto run = RunProgram(HostProgram(), args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(PdfText(pdf).find("ROZLICZENIE OPAKOWAŃ nr "), std::string::npos);

    // The warehouse documents the run prints: the one, or those of the invoice in its order.
    std::vector<std::string> ids;
    if (d.context.empty()) {
      ids = {id};
    } else {
      const auto r = RunProgram(HostProgram(), {"sql", "--db", db,
                                                "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                                                "ID_DOKUMENTU_HANDLOWEGO = " + id + " order by ID_DOK_MAGAZYNOWEGO"});
      std::istringstream s(r.out);
      for (std::string l; std::getline(s, l);)
        if (!l.empty()) ids.push_back(l);
      EXPECT_EQ(ids.size(), 2u);
    }
    const auto dokumenty = Dokumenty(slad);
    ASSERT_EQ(dokumenty.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      auto t = dokumenty[i];
      EXPECT_EQ(t["NAGLOWEKDOKUMENTU"], std::vector<std::string>{"ROZLICZENIE OPAKOWAŃ nr " +
                                                                  sql("select NUMER from DOKUMENT_MAGAZYNOWY where "
                                                                      "ID_DOK_MAGAZYNOWEGO = " + ids[i])[0]});
      // The payment form and term of the document's own settlement, none without one.
      const auto platnosc =
          sql("select forma_platnosci, termin_platnosci from rozrachunek_mag_v where typ_dok='m' and id_nag_dok_m=" + ids[i]);
      if (platnosc.size() == 2) {
        EXPECT_EQ(t["FORMA_DOK_MAG"], std::vector<std::string>{platnosc[0]});
        const std::string termin = kv::FormatPicture(kv::Value(std::stoll(platnosc[1])), "@d17");
        EXPECT_EQ(t["TERMIN_DOK_MAG"], std::vector<std::string>{termin});
      } else {
        EXPECT_TRUE(t["FORMA_DOK_MAG"].empty());
        EXPECT_TRUE(t["TERMIN_DOK_MAG"].empty());
      }
      // The sums: those of the rows, and of the database.
      const auto sumy = sql("select sum(OPAKOWANIA_WYDANO), sum(OPAKOWANIA_PRZYJETO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                            "where ID_DOK_MAGAZYNOWEGO = " + ids[i]);
      ASSERT_EQ(sumy.size(), 2u);
      EXPECT_EQ(Kwoty::Suma(t["SUMA_WYDANO"]), Kwoty::Suma(t["WYDANO"]));
      EXPECT_EQ(Kwoty::Suma(t["SUMA_PRZYJETO"]), Kwoty::Suma(t["PRZYJETO"]));
      EXPECT_EQ(Kwoty::Suma(t["SUMA_WYDANO"]), Kwoty::Kwota(sumy[0]));
      EXPECT_EQ(Kwoty::Suma(t["SUMA_PRZYJETO"]), Kwoty::Kwota(sumy[1]));
      EXPECT_FALSE(t["WYSTAWIL_STR"].empty());
    }
  }
}

}  // namespace
