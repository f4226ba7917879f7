#pragma once
// A VAT register run on the demo database as the dispatcher runs it: the session of the menu of
// document registers (no list filter or order, no access filter), a variant with keys as the launch
// window leaves it, the pages' trace, the messages shown.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"

namespace kvtest {

class RejestrNaDemo : public DemoDatabase {
 public:
  using Klucze = std::vector<std::pair<std::string, std::string>>;

 protected:
  // The session: the company and warehouse, user 1, the clock on `dzis` at 9:00, the menu's context.
  void Sesja(double firma, double magazyn, std::chrono::sys_days dzis) {
    auto& GLO = kv::kelda::GLO;
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.ID_FIRMY = firma;
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ID_MAGAZYNU = magazyn;
    GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Orvane";
    kv::kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
    kv::kelda::SetGlobal("PRL:FILTR", "");
    kv::kelda::SetGlobal("PRL:FILTRSQL", "");
    kv::kelda::SetGlobal("PRL:ORDER", "");
    kv::kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";
    kv::SetClock([dzis] { return dzis + std::chrono::hours{9}; });
    kv::report::SetPrintSpooler([this](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string&) {
      slad = kv::report::TextTrace(p);
      strony = p;
      ++wydrukow;
      return true;
    });
  }
  void TearDown() override {
    kv::report::SetPrintSpooler(nullptr);
    kv::SetClock({});
    auto& GLO = kv::kelda::GLO;
    kv::kelda::FILTRYDOSTEPU.DOKUMENTY_HANDLOWE = "";
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.MP = 0;
    GLO.ID_FIRMY = 1;
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ID_MAGAZYNU = 1;
    DemoDatabase::TearDown();
  }
  // The variant `wariant` of a report (0: none) with keys set, as the launch window leaves it.
  static void Wariant(int raport, const Klucze& klucze = {}, double wariant = 0) {
    kv::sulrun::INICJUJWARIANT(raport, wariant);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // Prints a report as the dispatcher runs it; GLOBALRESPONSE after the run.
  int Drukuj(int raport) {
    slad.clear();
    wydrukow = 0;
    kv::EXECKTRAP(raport, 0, 0);
    return kv::kelda::GLOBALRESPONSE;
  }
  static std::vector<std::string> Komunikaty(const kv::automation::Script& script) {
    std::vector<std::string> out;
    for (const auto& s : script.Log())
      if (s.kind == kv::automation::Shown::Kind::Message) out.push_back(s.text);
    return out;
  }
  // The number of a trade document.
  static std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + kv::RealToText(id));
  }

  std::string slad;
  kv::report::PageQueue strony;
  int wydrukow = 0;
};

}  // namespace kvtest
