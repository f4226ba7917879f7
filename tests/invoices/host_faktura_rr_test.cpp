// The RR invoices and corrections as the host program prints them: every demo RR invoice and
// correction `kolvantera demo` lists prints complete by its command and from its launch window by a
// press of "Do PDF"; a run whose statement fails ends with the database's error in Polish and writes
// no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/rr_correction_demo.h"
#include "db/demo/rr_invoice_demo.h"
#include "db/productdb.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      out.push_back(word);
      word.clear();
    }
  }
  return out;
}

// What every complete RR invoice prints, its amount due last among them.
const std::vector<const char*> kFaktura = {"Faktura VAT RR nr ", "Kwota należności netto:", "Kwota należności ogółem:",
                                           "DO ZAPŁATY: ", "OŚWIADCZENIE SPRZEDAWCY", "podpis sprzedawcy", "Strona"};
// What every complete RR correction prints.
const std::vector<const char*> kKorekta = {"Faktura VAT RR", "korygująca nr ", "Dotyczy faktury:", "Podstawa korekty:",
                                           "Wartość korekty", "OGÓŁEM", "DO ZAPŁATY: ", "OŚWIADCZENIE SPRZEDAWCY",
                                           "do wystawienia korekty faktury", "Strona"};

void Complete(const std::string& text, const std::vector<const char*>& teksty) {
  for (const char* s : teksty) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

// Every document of `lista` as `kolvantera demo` lists it for `raport` prints complete by its
// command and from its launch window; a refused one ends with a failed exit and no file.
void EveryListedDocumentPrints(int raport, const std::vector<kv::productdb::DemoDocumentInfo>& lista,
                               const std::vector<const char*>& teksty) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  const std::string polecenie = "kolvantera run " + std::to_string(raport) + " --document ";
  int n = 0;
  for (const auto& f : lista) {
    const std::string id = std::to_string(static_cast<long long>(f.id));
    SCOPED_TRACE(id + " " + std::string(f.what));
    // The listed command of this entry (an id may be listed with more than one variant).
    std::size_t at = demo.out.find(polecenie + id + " ");
    while (at != std::string::npos && demo.out.find(std::string(f.what), at) > demo.out.find('\n', at))
      at = demo.out.find(polecenie + id + " ", at + 1);
    ASSERT_NE(at, std::string::npos) << demo.out;
    std::string line = demo.out.substr(at, demo.out.find('\n', at) - at);
    line = line.substr(0, line.find(" --pdf PLIK"));
    std::vector<std::string> words = Words(line);
    words.erase(words.begin());  // "kolvantera"
    const bool refused = std::string(f.what).find("odmowa") != std::string::npos;

    const auto pdf = dir.file(std::to_string(++n) + ".pdf");
    std::vector<std::string> run = words;
    run.insert(run.end(), {"--pdf", pdf.string(), "--db", db});
    const auto printed = RunProgram(HostProgram(), run);
    if (refused) {
      EXPECT_NE(printed.exitCode, 0);
      EXPECT_FALSE(std::filesystem::exists(pdf));
      continue;
    }
    ASSERT_EQ(printed.exitCode, 0) << printed.out << printed.err;
    const std::string text = PdfText(pdf);
    Complete(text, teksty);

    std::filesystem::path saved;
    const auto window = kvtest::LaunchToPdf(words, db, dir.file("okno" + std::to_string(n)), saved);
    ASSERT_EQ(window.exitCode, 0) << window.out << window.err;
    ASSERT_FALSE(saved.empty());
    // The same document as the run printed.
    const std::string fromWindow = PdfText(saved);
    Complete(fromWindow, teksty);
    const std::string due = text.substr(text.find("DO ZAPŁATY: "), text.find(" zł", text.find("DO ZAPŁATY: ")) -
                                                                       text.find("DO ZAPŁATY: "));
    EXPECT_NE(fromWindow.find(due), std::string::npos) << due;
  }
}

TEST(HostFakturaRR, EveryDemoInvoicePrintsThroughRunAndItsLaunchWindow) {
  EveryListedDocumentPrints(45, kv::productdb::DemoRRInvoices(), kFaktura);
}

TEST(HostFakturaRR, EveryDemoCorrectionPrintsThroughRunAndItsLaunchWindow) {
  EveryListedDocumentPrints(46, kv::productdb::DemoRRCorrections(), kKorekta);
}

TEST(HostFakturaRR, AFailingStatementEndsTheRunWithItsErrorAndNoFile) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", "--demo", "--db", db}).exitCode, 0);
  {
    std::string error;
    auto c = kv::productdb::OpenDatabase(db, error);
    ASSERT_TRUE(c) << error;
    c->executeNative("drop view POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V");
  }
  const auto pdf = dir.file("rr.pdf");
  const auto run = RunProgram(HostProgram(), {"run", "45", "--document",
                                              std::to_string(static_cast<long long>(kv::productdb::kRRDwaFundusze)),
                                              "--pdf", pdf.string(), "--db", db});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE((run.out + run.err).find("Błąd odczytu danych wydruku"), std::string::npos) << run.out << run.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
