// The WNT invoices as the host program prints them: every demo WNT invoice `kolvantera demo` lists
// prints complete by its command (reports 48 and 65) and from its launch window; a variant saved by
// the VAT invoice's editor for report 48 prints the sections it sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/wnt_invoice_demo.h"
#include "invoices/host_faktury_szczegolne.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

TEST(HostFakturaWNT, EveryDemoInvoicePrintsThroughRunAndItsLaunchWindow) {
  kvtest::EveryDemoInvoicePrints(kv::productdb::DemoWNTInvoices(),
                                 {"Nabywca/podatnik", "OGÓŁEM (PLN)", "DO ZAPŁATY: ", "Słownie:", "fakturę wystawił",
                                  "Strona"},
                                 " PLN");
}

TEST(HostFakturaWNT, AVariantSavedByTheEditorPrintsItsSections) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", "--demo", "--db", db}).exitCode, 0);
  // The editor saves the variant "Standardowy" of 48 with the weights and the quantities.
  const std::string wariant = std::to_string(static_cast<long long>(kv::productdb::kWntWariant48));
  const auto edytor = RunProgram(HostProgram(), {"window", "FakturaVAT_War", "48", "--variant", wariant, "--db", db,
                                                 "--press", "2) Inne, ustawienia wydruku ", "--type", "?PAR:DRUKUJWAGE=pozycje",
                                                 "--press", "Zatwierdź"});
  ASSERT_EQ(edytor.exitCode, 0) << edytor.out << edytor.err;
  const auto pdf = dir.file("wnt.pdf");
  const auto run = RunProgram(HostProgram(),
                              {"run", "48", "--document", std::to_string(static_cast<long long>(kv::productdb::kWntSpecyfikacje)),
                               "--variant", wariant, "--pdf", pdf.string(), "--db", db});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Specyfikacja wagowa"), std::string::npos) << text;
  EXPECT_NE(text.find("Waga razem: 1.85 t 49.3 kg 52830 g"), std::string::npos) << text;
  EXPECT_NE(text.find("Inne składniki podstawy opodatkowania"), std::string::npos);
}

}  // namespace
