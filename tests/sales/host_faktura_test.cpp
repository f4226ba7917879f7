// The invoices as the host program prints them: `kolvantera demo` prints the first demo invoice to a
// PDF and says where; every demo invoice prints through `kolvantera run`; every demo receipt and
// correction prints by the command `kolvantera demo` lists and from its launch window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/invoice_demo.h"
#include "db/demo/sales_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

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
  for (const char* s : {"Faktura nr FV ", "ORYGINAŁ", "Sprzedawca/podatnik", "OGÓŁEM", "DO ZAPŁATY: 3 490,12 zł", "Strona"})
    EXPECT_NE(first.find(s), std::string::npos) << s << "\n" << first;
  // The demo company's logo (a picture of 520 x 120 pixels stored with the company) on the invoice
  // and on the cash voucher.
  for (const char* printout : {"faktura_vat.pdf", "dowod_kasowy.pdf"}) {
    const auto images = RunProgram("pdfimages", {"-list", dir.file(printout).string()});
    EXPECT_NE(images.out.find("     520   120 "), std::string::npos) << printout << "\n" << images.out << images.err;
  }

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

// The lines of the PDF's text that hold one of `marks`, in the order of the pages.
std::vector<std::string> Lines(const std::string& text, const std::vector<std::string>& marks) {
  std::vector<std::string> out;
  std::size_t b = 0;
  for (std::size_t e; (e = text.find('\n', b)) != std::string::npos; b = e + 1) {
    std::string line = text.substr(b, e - b);
    for (const auto& m : marks) {
      const auto at = line.find(m);
      if (at == std::string::npos) continue;
      std::string found = line.substr(at);
      while (!found.empty() && found.back() == ' ') found.pop_back();
      out.push_back(found);
    }
  }
  return out;
}

// A PDF in place of the printer holds every page the printer would have received, in order: the
// invoice's original and its copies, each with its caption and its own page numbers, and the copies
// the printer makes of a run without captions.
TEST(HostFaktura, EveryCopyGoesIntoThePdf) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  struct Case {
    std::string id;
    std::vector<std::string> sets;
    std::vector<std::string> captions, pages;
  };
  const std::vector<Case> cases = {
      {"1000001",
       {"GLO:DRUKUJORYGINAL=1", "GLO:DRUKUJKOPIE=1", "GLO:ILOSCKOPII=2"},
       {"ORYGINAŁ", "KOPIA", "KOPIA"},
       {"Strona 1 z 1", "Strona 1 z 1", "Strona 1 z 1"}},
      {"1000001", {"GLO:DRUKUJORYGINAL=1", "GLO:DRUKUJKOPIE=1", "GLO:ILOSCKOPII=1"}, {"ORYGINAŁ", "KOPIA"},
       {"Strona 1 z 1", "Strona 1 z 1"}},
      // Without captions the printer makes the copies; the invoice's layout does not collate them,
      // so each page comes twice.
      {"1000007",
       {"GLO:DRUKUJORYGINAL=0", "GLO:ILOSCKOPII=2"},
       {},
       {"Strona 1 z 4", "Strona 1 z 4", "Strona 2 z 4", "Strona 2 z 4", "Strona 3 z 4", "Strona 3 z 4",
        "Strona 4 z 4", "Strona 4 z 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " " + c.sets.back());
    const auto out = dir.file("kopie.pdf");
    std::vector<std::string> args = {"run", "1", "--document", c.id, "--pdf", out.string(), "--db", db};
    for (const auto& s : c.sets) args.insert(args.end(), {"--set", s});
    const auto run = RunProgram(HostProgram(), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = RunProgram("pdftotext", {out.string(), "-"}).out;
    const auto info = RunProgram("pdfinfo", {out.string()}).out;
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages.size()) + "\n"), std::string::npos) << info;
    EXPECT_EQ(Lines(text, {"ORYGINAŁ", "KOPIA"}), c.captions);
    const std::string layout = PdfText(out);
    std::vector<std::string> numbers;
    for (const auto& l : Lines(layout, {"Strona"})) {
      std::string n;
      for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] != ' ' || (!n.empty() && n.back() != ' ')) n += l[i];
      numbers.push_back(n);
    }
    EXPECT_EQ(numbers, c.pages);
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

// The words of a command line, with "..." holding blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) out.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) out.push_back(word);
  return out;
}

// Every demo receipt and correction prints by the command `kolvantera demo` lists for it, and from
// its launch window by a press of "Do PDF" with the same options.
TEST(HostFaktura, EveryDemoReceiptAndCorrectionPrintsThroughRunAndLaunch) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  std::vector<kv::productdb::DemoDocumentInfo> documents = kv::productdb::DemoReceipts();
  for (const auto& k : kv::productdb::DemoCorrections()) documents.push_back(k);
  int n = 0;
  for (const auto& d : documents) {
    const std::string id = std::to_string(static_cast<long long>(d.id));
    SCOPED_TRACE(id + " " + std::string(d.what));
    // The listed command, and the title its printout starts with.
    const std::string start = "kolvantera run " + std::to_string(d.report) + " --document " + id + " ";
    std::size_t at = demo.out.find(start);
    while (at != std::string::npos && demo.out.find(std::string(d.what), at) > demo.out.find('\n', at))
      at = demo.out.find(start, at + 1);
    ASSERT_NE(at, std::string::npos) << demo.out;
    std::string line = demo.out.substr(at, demo.out.find('\n', at) - at);
    line = line.substr(0, line.find(" --pdf PLIK"));
    std::vector<std::string> words = Words(line);
    words.erase(words.begin());  // "kolvantera"
    const std::string title = d.report == 5 ? "Paragon nr " : d.what.find("zwrot do paragonu") == 0 ? "Zwrot do paragonu nr "
                                                                                                      : "korygując";

    const auto pdf = dir.file(std::to_string(++n) + ".pdf");
    std::vector<std::string> run = words;
    run.insert(run.end(), {"--pdf", pdf.string(), "--db", db});
    const auto printed = RunProgram(HostProgram(), run);
    ASSERT_EQ(printed.exitCode, 0) << printed.out << printed.err;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(title), std::string::npos) << text;
    EXPECT_TRUE(text.find("DO ZAPŁATY: ") != std::string::npos || text.find("RAZEM") != std::string::npos) << text;

    std::vector<std::string> launch = words;
    // The demo's user 1 prints receipts without their window, on the printer; user 3 opens it.
    if (d.report == 5) launch.insert(launch.end(), {"--user", "3"});
    std::filesystem::path saved;
    const auto window = kvtest::LaunchToPdf(launch, db, dir.file("okno" + std::to_string(n)), saved);
    ASSERT_EQ(window.exitCode, 0) << window.out << window.err;
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(PdfText(saved).find(title), std::string::npos);
  }
}

}  // namespace
