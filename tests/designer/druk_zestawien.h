#pragma once
// The fixture of the tests that print designer statements on the demo database: a silent session of
// user, company and warehouse 1 over the first half of 2024 on 15 July 2024, the printed pages kept
// as their trace (and the print job's title), the messages shown.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "designer/definicja_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/shell/shell.h"
#include "support/demo_database.h"

namespace kvtest {

class DrukZestawien : public DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    auto& glo = kv::kelda::GLO;
    glo.DRUKUJTEKSTOWO = 0;
    glo.EXECRAPTRYBCICHY = 1;
    glo.DATA_OD = kv::DateToDay(2024, 1, 1);
    glo.DATA_DO = kv::DateToDay(2024, 6, 30);
    kv::SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 7 / 15} + std::chrono::hours{10}; });
    kv::report::SetPrintSpooler([this](const kv::report::PageQueue& p, const kv::report::PrintJob& job, std::string&) {
      slad = kv::report::TextTrace(p);
      tytul = job.title;
      ++wydrukow;
      return true;
    });
  }
  void TearDown() override {
    kv::shell::SetStarterForTests({});
    kv::report::SetPrintSpooler(nullptr);
    kv::SetClock({});
    auto& glo = kv::kelda::GLO;
    glo.EXECRAPTRYBCICHY = 0;
    glo.DATA_OD = glo.DATA_DO = 0;
    glo.ZAKRESOPIS = "";
    kv::WyczyscDefinicje(kv::QU1, kv::Q1);
    DemoDatabase::TearDown();
  }
  static int Id(std::string_view nazwa) {
    return std::stoi(Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'"));
  }
  static std::vector<std::string> Komunikaty(const kv::automation::Script& script) {
    std::vector<std::string> out;
    for (const auto& s : script.Log())
      if (s.kind == kv::automation::Shown::Kind::Message) out.push_back(s.text);
    return out;
  }

  // The desktop opener records what it would start (the program, then its arguments) in
  // `uruchomione` instead of starting it.
  void NagrywajUruchomienia() {
    kv::shell::SetStarterForTests([this](const std::string& program, const std::vector<std::string>& args) {
      uruchomione.push_back(program);
      for (const auto& a : args) uruchomione.push_back(a);
      return kv::shell::StartResult{true, 1, {}};
    });
  }

  std::string slad, tytul;
  int wydrukow = 0;
  std::vector<std::string> uruchomione;
};

}  // namespace kvtest
