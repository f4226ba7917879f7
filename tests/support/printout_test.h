#pragma once
// What the tests of a printout share: the demo database, and every run's pages caught twice, as the
// frame's page observer sees them (`strony`, their text trace `slad`) and as the printer receives
// them (`wydruki`, `kopieWydrukow`), with the messages a run showed.
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "support/demo_database.h"
#include "support/slad.h"

namespace kvtest {

class PrintoutTest : public DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    kv::report::SetPrintSpooler([this](const kv::report::PageQueue& p, const kv::report::PrintJob& job, std::string&) {
      wydruki.push_back(kv::report::TextTrace(p));
      kopieWydrukow.push_back(job.copies);
      return true;
    });
    kv::UstawObserwatoraStron([this](const kv::report::PageQueue& p) {
      strony = p;
      slad = kv::report::TextTrace(p);
    });
  }
  void TearDown() override {
    kv::report::SetPrintSpooler(nullptr);
    kv::UstawObserwatoraStron(nullptr);
    DemoDatabase::TearDown();
  }
  // Before a run: nothing caught yet.
  void Wyczysc() {
    slad.clear();
    wydruki.clear();
    kopieWydrukow.clear();
    strony.clear();
  }
  bool Ma(const std::string& tekst) const { return slad.find(tekst) != std::string::npos; }
  // The messages a run showed, in order.
  static std::vector<std::string> Komunikaty(const kv::automation::Script& s) {
    std::vector<std::string> out;
    for (const auto& l : s.Log())
      if (l.kind == kv::automation::Shown::Kind::Message) out.push_back(l.text);
    return out;
  }

  std::string slad;
  kv::report::PageQueue strony;
  std::vector<std::string> wydruki;
  std::vector<int> kopieWydrukow;
};

}  // namespace kvtest
