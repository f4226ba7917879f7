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
#include "invoices/host_faktury_szczegolne.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

// What every complete RR invoice prints, its amount due last among them.
const std::vector<std::string> kFaktura = {"Faktura VAT RR nr ", "Kwota należności netto:", "Kwota należności ogółem:",
                                           "DO ZAPŁATY: ", "OŚWIADCZENIE SPRZEDAWCY", "podpis sprzedawcy", "Strona"};
// What every complete RR correction prints.
const std::vector<std::string> kKorekta = {"Faktura VAT RR", "korygująca nr ", "Dotyczy faktury:", "Podstawa korekty:",
                                           "Wartość korekty", "OGÓŁEM", "DO ZAPŁATY: ", "OŚWIADCZENIE SPRZEDAWCY",
                                           "do wystawienia korekty faktury", "Strona"};

TEST(HostFakturaRR, EveryDemoInvoicePrintsThroughRunAndItsLaunchWindow) {
  kvtest::EveryDemoInvoicePrints(kv::productdb::DemoRRInvoices(), kFaktura, " zł");
}

TEST(HostFakturaRR, EveryDemoCorrectionPrintsThroughRunAndItsLaunchWindow) {
  kvtest::EveryDemoInvoicePrints(kv::productdb::DemoRRCorrections(), kKorekta, " zł");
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
