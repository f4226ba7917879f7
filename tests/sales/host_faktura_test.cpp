// The invoices as the host program prints them: `kolvantera demo` prints the first demo invoice to a
// PDF and says where; every demo invoice prints through `kolvantera run`.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/demo/invoice_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

std::string PdfText(const std::filesystem::path& pdf) {
  const auto r = RunProgram("pdftotext", {"-layout", pdf.string(), "-"});
  return r.exitCode == 0 ? r.out : "pdftotext: " + r.err;
}

TEST(HostFaktura, DemoPrintsTheFirstInvoiceAndEveryInvoicePrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  const auto pdf = dir.file("faktura_vat.pdf");
  EXPECT_NE(demo.out.find("Wydruk faktury VAT (raport nr 1, "), std::string::npos) << demo.out;
  EXPECT_NE(demo.out.find(pdf.string()), std::string::npos) << demo.out;
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string first = PdfText(pdf);
  for (const char* s : {"Faktura nr FV ", "ORYGINAŁ", "Sprzedawca/podatnik", "OGÓŁEM", "DO ZAPŁATY: 3 490,13 zł", "Strona"})
    EXPECT_NE(first.find(s), std::string::npos) << s << "\n" << first;

  for (const auto& f : kv::productdb::DemoInvoices()) {
    const std::string id = std::to_string(static_cast<long long>(f.id));
    SCOPED_TRACE(id);
    EXPECT_NE(demo.out.find("kolvantera run " + std::to_string(f.report) + " --document " + id), std::string::npos);
    const auto out = dir.file(id + ".pdf");
    const auto run = RunProgram(HostProgram(), {"run", std::to_string(f.report), "--document", id, "--pdf", out.string(),
                                                "--db", db});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(out);
    EXPECT_NE(text.find(f.report == 23 ? "Rachunek nr RZ " : "Faktura nr FV "), std::string::npos) << text;
    EXPECT_TRUE(text.find("DO ZAPŁATY: ") != std::string::npos || text.find("ZAPŁACONO: ") != std::string::npos)
        << text;
  }
}

// A document that is no invoice is refused with its reason; no file is written.
TEST(HostFaktura, ARefusedDocumentWritesNoFile) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto out = dir.file("brak.pdf");
  const auto run = RunProgram(HostProgram(), {"run", "1", "--document", "987654321", "--pdf", out.string(), "--db", db});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("Brak danych do wydruku"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
