#pragma once
// What the tests of the sales printouts share: the ids of the demo invoices, the session a host sets
// up before it prints one (original only, one copy, graphic printout, no e-mail, no PDF request),
// and the fixture that prints through the KT dispatcher and reads the trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/demo_database.h"

namespace kv::faktury_testowe {

constexpr double kTrzyStawki = 1000001, kEuro = 1000002, kRachunek = 1000003, kZaliczkowa = 1000004,
                 kKoncowa = 1000005, kOpakowania = 1000006, kSzescdziesiat = 1000007;

inline std::string Przytnij(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline void UstawSesjeWydruku() {
  kelda::GLO.DRUKUJTEKSTOWO = 0;
  kelda::GLO.WAL_BAZOWA = "PLN";
  kelda::GLO.DRUKUJORYGINAL = 1;
  kelda::GLO.DRUKUJKOPIE = 0;
  kelda::GLO.DRUKUJDUPLIKAT = 0;
  kelda::GLO.ILOSCKOPII = 1;
  kelda::GLO.EMAILRAPORT = 0;
  kelda::PRL.KONTEKST = "";
  PDFG.Wyczysc();
}

// One control's line of a trace: its text and place.
struct Tekst {
  std::string tekst;
  int x = 0, y = 0, w = 0;
};

inline Decimal Kwota(const std::string& tekst) { return Decimal::Parse(Przytnij(tekst)).value_or(Decimal(-999999)); }

// The printing session of the sales printouts' tests: the final pages of every run, their text trace
// and what went to the printer, with the trace read by control.
class WydrukSprzedazy : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    UstawSesjeWydruku();
    report::SetPrintSpooler([this](const report::PageQueue& p, const report::PrintJob& job, std::string&) {
      wydruki.push_back(report::TextTrace(p));
      kopieWydrukow.push_back(job.copies);
      return true;
    });
    UstawObserwatoraStron([this](const report::PageQueue& p) {
      strony = p;
      slad = report::TextTrace(p);
    });
  }
  void TearDown() override {
    report::SetPrintSpooler(nullptr);
    UstawObserwatoraStron(nullptr);
    sulrun::ForgetVariant();
    DemoDatabase::TearDown();
  }
  // The variant's keys for the next run, as the launch window loads them.
  void Wariant(const std::vector<std::pair<std::string, std::string>>& klucze) {
    sulrun::ForgetVariant();
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  }
  // The keys of a demo variant of a report, and `klucze` over them.
  void WariantDemo(int raport, const std::string& nazwa, std::vector<std::pair<std::string, std::string>> klucze = {}) {
    std::vector<std::pair<std::string, std::string>> wszystkie;
    auto rs = Db().queryNative("select p.KLUCZ, p.WARTOSC from WARIANT w join WARIANT_PARAMETR p on p.ID_WARIANTU = "
                               "w.ID_WARIANTU where w.ID_RAPORTU = ? and w.NAZWA = ?",
                               {static_cast<long long>(raport), nazwa});
    while (rs->next()) wszystkie.emplace_back(rs->text(0), rs->text(1));
    rs.reset();
    wszystkie.insert(wszystkie.end(), klucze.begin(), klucze.end());
    Wariant(wszystkie);
  }
  // The number of a trade document.
  std::string Numer(double id) {
    return Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                 std::to_string(static_cast<long long>(id)));
  }
  int Drukuj(double id, double numer = 1, std::uint8_t podglad = 0) {
    slad.clear();
    wydruki.clear();
    kopieWydrukow.clear();
    strony.clear();
    EXECKTRAP(numer, id, podglad);
    return kelda::GLOBALRESPONSE;
  }
  // The trace's lines of one control, in order.
  std::vector<Tekst> Linie(const std::string& etykieta, const std::string& zrodlo) const {
    std::vector<Tekst> out;
    std::size_t b = 0;
    const std::string szukane = "tekst " + etykieta + " ";
    for (std::size_t e; (e = zrodlo.find('\n', b)) != std::string::npos; b = e + 1) {
      const std::string l = zrodlo.substr(b, e - b);
      const auto p = l.find(szukane);
      if (p == std::string::npos) continue;
      Tekst t;
      std::sscanf(l.c_str() + p + szukane.size(), "%d,%d %dx", &t.x, &t.y, &t.w);
      const auto q = l.find('"');
      t.tekst = l.substr(q + 1, l.rfind('"') - q - 1);
      out.push_back(t);
    }
    return out;
  }
  std::vector<std::string> Teksty(const std::string& etykieta) const {
    std::vector<std::string> out;
    for (const auto& t : Linie(etykieta, slad)) out.push_back(Przytnij(t.tekst));
    return out;
  }
  std::string Jeden(const std::string& etykieta) const {
    const auto t = Teksty(etykieta);
    return t.size() == 1 ? t[0] : "(" + std::to_string(t.size()) + " razy)";
  }
  int X(const std::string& etykieta) const {
    const auto l = Linie(etykieta, slad);
    return l.empty() ? -1 : l[0].x;
  }
  bool Ma(const std::string& tekst) const { return slad.find(tekst) != std::string::npos; }
  static std::vector<std::string> Komunikaty(const automation::Script& s) {
    std::vector<std::string> out;
    for (const auto& l : s.Log())
      if (l.kind == automation::Shown::Kind::Message) out.push_back(l.text);
    return out;
  }
  static Decimal Suma(const std::vector<std::string>& kwoty) {
    Decimal s;
    for (const auto& k : kwoty) s += Kwota(k);
    return s;
  }
  std::string Zablokowany(double id) {
    return Value("select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                 std::to_string(static_cast<long long>(id)));
  }
  void Odblokuj() { Db().execute("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where ID_DOKUMENTU_HANDLOWEGO > 1000000"); }

  std::string slad;
  report::PageQueue strony;
  std::vector<std::string> wydruki;
  std::vector<int> kopieWydrukow;
};

}  // namespace kv::faktury_testowe
