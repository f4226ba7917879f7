// The reverse-charge statement as the host program prints it on the demo database: `kolvantera
// demo` lists its command and documents, `kolvantera run 217` prints the procedure's rows (the
// trace and the PDF read back), an open-ended period is the whole history, and a period that ends
// before it starts writes no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/reverse_charge_demo.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"
#include "registers/slad_wykazu.h"
#include "registers/wykazodwrotneobciazenie_rap.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::ReadFile;
using kvtest::RunProgram;


// The rows of `kolvantera sql`: name, NIP, amount, section.
std::vector<std::vector<std::string>> Wiersze(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cols;
    std::size_t b = 0;
    for (std::size_t e; (e = line.find('\t', b)) != std::string::npos; b = e + 1) cols.push_back(line.substr(b, e - b));
    cols.push_back(line.substr(b));
    if (cols.size() == 4) rows.push_back(cols);
  }
  return rows;
}

std::string Kwota(const kv::Decimal& d) { return kvtest::Przytnij(kv::FormatPicture(kv::Value(d), "@n-14_`2")); }

class HostWykaz : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    demoOut = demo.out;
  }
  // The statement printed by `kolvantera run 217` and the procedure's rows `kolvantera sql` gives
  // for the days it was called with: each printed row is the procedure's, under its section, and
  // each subtotal is the sum of its section's rows.
  void PorownajZProcedura(const std::string& slad, const std::string& wywolanie, std::vector<kv::Decimal>& sumy) {
    const auto sql = RunProgram(HostProgram(), {"sql", "--db", db, wywolanie});
    ASSERT_EQ(sql.exitCode, 0) << sql.err;
    const auto procedura = Wiersze(sql.out);
    ASSERT_FALSE(procedura.empty());
    const kvtest::Wykaz w = kvtest::CzytajWykaz(slad);
    std::size_t n = 0;
    sumy.clear();
    for (const auto& s : w.sekcje) {
      kv::Decimal suma;
      for (const auto& r : s.wiersze) {
        ASSERT_LT(n, procedura.size());
        EXPECT_EQ(r.nazwa, procedura[n][0]);
        EXPECT_EQ(r.nip, procedura[n][1]);
        EXPECT_EQ(kvtest::Kwota(r.kwota), kvtest::Kwota(procedura[n][2]));
        EXPECT_EQ(s.naglowek, procedura[n][3] == "U" ? kv::kNaglowekUslug : kv::kNaglowekTowarow);
        suma += kvtest::Kwota(procedura[n][2]);
        ++n;
      }
      EXPECT_EQ(kvtest::Kwota(s.suma), suma);
      sumy.push_back(suma);
    }
    EXPECT_EQ(n, procedura.size());
  }

  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  std::string demoOut;
};

TEST_F(HostWykaz, TheFirstHalfOf2024PrintsBothSectionsWithTheProceduresRows) {
  EXPECT_NE(demoOut.find("kolvantera run 217 --from 2024-01-01 --to 2024-06-30 --pdf PLIK"), std::string::npos) << demoOut;
  for (const auto& d : kv::productdb::DemoReverseChargeDocuments())
    EXPECT_NE(demoOut.find(std::to_string(static_cast<long long>(d.id)) + "  " + std::string(d.what)), std::string::npos);

  const auto pdf = dir.file("o.pdf"), trace = dir.file("o.txt");
  const auto run = RunProgram(HostProgram(), {"run", "217", "--from", "2024-01-01", "--to", "2024-06-30", "--set",
                                              "GLO:ZAKRESOPIS=01.01.2024 - 30.06.2024", "--trace", trace.string(),
                                              "--pdf", pdf.string(), "--db", db});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<kv::Decimal> sumy;
  PorownajZProcedura(ReadFile(trace), "call VN_GenerujObrotOdwrotny(1, 81453, 81634)", sumy);
  ASSERT_EQ(sumy.size(), 2u);

  // The PDF as a reader sees it: the title, the period, each heading with its subtotal, the long
  // name on two lines.
  const std::string text = PdfText(pdf);
  std::vector<std::string> kolejno = {"Informacja podsumowująca odwrotne obciążenie w obrocie krajowym",
                                      "01.01.2024 - 30.06.2024",
                                      kv::kNaglowekTowarow,
                                      "PODSUMOWANIE",
                                      Kwota(sumy[0]),
                                      kv::kNaglowekUslug,
                                      "Spółdzielnia Pracy Instalatorów Elektrycznych",
                                      "\n",
                                      "Doliwo-Dobrowolskiego, Oddział Montażu",
                                      "PODSUMOWANIE",
                                      Kwota(sumy[1]),
                                      "Strona"};
  std::size_t at = 0;
  for (const auto& s : kolejno) {
    const std::size_t found = text.find(s, at);
    ASSERT_NE(found, std::string::npos) << "„" << s << "” po znaku " << at << "\n" << text;
    at = found + s.size();
  }
}

TEST_F(HostWykaz, AnOpenEndedPeriodPrintsTheWholeHistory) {
  const auto pdf = dir.file("otwarty.pdf"), trace = dir.file("otwarty.txt");
  const auto run = RunProgram(HostProgram(), {"run", "217", "--from", "2024-01-01", "--trace", trace.string(), "--pdf",
                                              pdf.string(), "--db", db});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<kv::Decimal> sumy;
  PorownajZProcedura(ReadFile(trace), "call VN_GenerujObrotOdwrotny(1, 0, 99999)", sumy);
  EXPECT_NE(PdfText(pdf).find("Zakład Energetyki Cieplnej w Koninie"), std::string::npos);  // a buyer of 2023 only
}

TEST_F(HostWykaz, APeriodThatEndsBeforeItStartsWritesNoFile) {
  const auto pdf = dir.file("odwrotny.pdf");
  const auto run = RunProgram(HostProgram(), {"run", "217", "--from", "2024-07-01", "--to", "2024-06-30", "--pdf",
                                              pdf.string(), "--db", db});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Początek okresu jest późniejszy niż jego koniec. Proszę poprawić zakres dat."),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
