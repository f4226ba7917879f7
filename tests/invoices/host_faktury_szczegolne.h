#pragma once
// The special invoices as the host program prints them: every demo invoice `kolvantera demo` lists
// for a report prints complete by its command and from its launch window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/sales_demo.h"
#include "support/temp_dir.h"

namespace kvtest {

inline std::vector<std::string> Words(const std::string& line) {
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

// Every demo invoice of `lista` prints complete (`pelna`: what every complete one
// prints) by the command `kolvantera demo` lists and from its launch window by a press of "Do PDF",
// both with the same amount due (up to `koniecKwoty`); a refused one ("odmowa") writes no file.
inline void EveryDemoInvoicePrints(const std::vector<kv::productdb::DemoDocumentInfo>& lista,
                                   const std::vector<std::string>& pelna, const std::string& koniecKwoty) {
  auto Complete = [&](const std::string& text) {
    for (const auto& s : pelna) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  };
  TempDir dir;
  const std::string db = dir.file("demo.db").string();
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  int n = 0;
  for (const auto& f : lista) {
    const std::string polecenie = "kolvantera run " + std::to_string(f.report) + " --document ";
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
    Complete(text);

    std::filesystem::path saved;
    const auto window = LaunchToPdf(words, db, dir.file("okno" + std::to_string(n)), saved);
    ASSERT_EQ(window.exitCode, 0) << window.out << window.err;
    ASSERT_FALSE(saved.empty());
    // The same invoice as the run printed.
    const std::string fromWindow = PdfText(saved);
    Complete(fromWindow);
    const std::string due = text.substr(text.find("DO ZAPŁATY: "), text.find(koniecKwoty, text.find("DO ZAPŁATY: ")) -
                                                                       text.find("DO ZAPŁATY: "));
    EXPECT_NE(fromWindow.find(due), std::string::npos) << due;
  }
}

}  // namespace kvtest
