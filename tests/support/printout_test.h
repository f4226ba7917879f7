#pragma once
// What the tests of a printout share: the demo database, and every run's pages caught twice, as the
// frame's page observer sees them (`strony`, their text trace `slad`) and as the printer receives
// them (`wydruki`, `kopieWydrukow`), with the messages a run showed and the printed items of a
// control (its texts, places and fonts).
#include <algorithm>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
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

  // One printed item of a control: its text, page (from 1), place and font size (0 for no text).
  struct Element {
    std::string tekst;
    int strona = 0, x = 0, y = 0, w = 0;
    double rozmiar = 0;
  };
  // The printed items of one control, in order.
  std::vector<Element> Elementy(const std::string& etykieta) const {
    std::vector<Element> out;
    for (std::size_t s = 0; s < strony.size(); ++s) {
      const auto& strona = strony.page(s);
      for (const auto& it : strona.items) {
        if (it.label == 0 || strony.label(it.label) != etykieta) continue;
        Element e;
        e.tekst = std::string(strona.textOf(it));
        e.strona = static_cast<int>(s) + 1;
        e.x = it.x;
        e.y = it.y;
        e.w = it.w;
        if (it.kind == kv::report::ItemKind::Text) e.rozmiar = strony.font(it.font).size;
        out.push_back(e);
      }
    }
    return out;
  }
  // The texts of one control, blanks trimmed.
  std::vector<std::string> Teksty(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& e : Elementy(etykieta)) out.push_back(Przytnij(e.tekst));
    return out;
  }
  // The one text of a control printed once ("(n razy)" otherwise).
  std::string Jeden(const std::string& etykieta) const {
    const auto t = Teksty(etykieta);
    return t.size() == 1 ? t[0] : "(" + std::to_string(t.size()) + " razy)";
  }
  // An amount as printed ("1 234,56", "-3"); 0 for an empty text (an amount of 0 that prints
  // nothing), -999999 for a text that is none.
  static kv::Decimal Kwota(const std::string& tekst) {
    std::string t = Przytnij(tekst);
    if (t.empty()) return kv::Decimal();
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    std::replace(t.begin(), t.end(), ',', '.');
    return kv::Decimal::Parse(t).value_or(kv::Decimal(-999999));
  }
  static kv::Decimal Suma(const std::vector<std::string>& kwoty) {
    kv::Decimal s;
    for (const auto& k : kwoty) s += Kwota(k);
    return s;
  }

  std::string slad;
  kv::report::PageQueue strony;
  std::vector<std::string> wydruki;
  std::vector<int> kopieWydrukow;
};

}  // namespace kvtest
