#pragma once
// What the host tests of the stock reports share: one demo database of scale 20 for a test suite,
// reports run through `kolvantera run` as a person would (today 30 June 2024, a trace and a PDF),
// and the texts and bands of a trace.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/slad.h"
#include "support/temp_dir.h"

namespace kvtest {

class HostRaportuMagazynowego : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    db_ = dir_->file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The first line of what a statement gives.
  static std::string Sql(const std::string& polecenie) {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db_, polecenie});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out.substr(0, r.out.find('\n'));
  }
  // Runs a report; its trace, or '' when it failed (the texts shown in `bledy`).
  static std::string Uruchom(std::vector<std::string> args, std::string* bledy = nullptr, int* kod = nullptr) {
    static int n = 0;
    const auto slad = dir_->file("slad" + std::to_string(++n) + ".txt");
    const auto pdf = dir_->file("wydruk" + std::to_string(n) + ".pdf");
    args.insert(args.begin(), "run");
    args.insert(args.end(), {"--db", db_, "--today", "2024-06-30", "--trace", slad.string(), "--pdf", pdf.string()});
    const auto r = RunProgram(HostProgram(), args);
    if (bledy) *bledy = r.out + r.err;
    if (kod) *kod = r.exitCode;
    if (r.exitCode != 0) return {};
    std::ifstream in(slad);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The texts of a control (of a created control: its band's lines have no label) in order.
  static std::vector<std::string> Teksty(const std::string& slad, const std::string& etykieta) {
    std::vector<std::string> out;
    for (const auto& w : WierszeSladu(slad)) {
      std::string e, t;
      if (TekstSladu(w, e, t) && e == etykieta) out.push_back(Przytnij(t));
    }
    return out;
  }
  // The texts of each printing of a band, by label.
  static std::vector<std::map<std::string, std::string>> Wiersze(const std::string& slad, const std::string& pasmo) {
    std::vector<std::map<std::string, std::string>> out;
    bool w = false;
    for (const auto& linia : WierszeSladu(slad)) {
      if (linia.find("pasmo ") != std::string::npos) {
        w = linia.find("pasmo " + pasmo + " ") != std::string::npos;
        if (w) out.emplace_back();
        continue;
      }
      std::string e, t;
      if (w && TekstSladu(linia, e, t)) out.back()[e] = Przytnij(t);
    }
    return out;
  }
  // How many times a band printed.
  static int Pasma(const std::string& slad, const std::string& pasmo) {
    int n = 0;
    for (const auto& w : WierszeSladu(slad)) n += w.find("pasmo " + pasmo + " ") != std::string::npos;
    return n;
  }
  static TempDir* dir_;
  static std::string db_;
};
inline TempDir* HostRaportuMagazynowego::dir_ = nullptr;
inline std::string HostRaportuMagazynowego::db_;

}  // namespace kvtest
