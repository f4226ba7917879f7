/*
 * Turns the text of a print trace into a Saldo in one pass over its lines. A band's texts come
 * after its header line, so a band is interpreted only once the next band, the next page or the
 * end of the trace closes it. The latest section and currency captions are carried forward and
 * stamped on the rows that follow.
 */
#include "receivables/slad_salda.h"

namespace kvtest {

namespace {

bool Wiersz(const std::string& n) { return n == "RPT:D2A"; }
bool Kontynuacja(const std::string& n) { return n == "RPT:D2B"; }
bool Sekcja(const std::string& n) { return n == "RPT:D1"; }

}  // namespace

// `strona` counts from 0 and at() throws past the last page, while WierszSalda::strona counts from
// 1.
int Saldo::LiczoneWiersze(std::size_t strona) const {
  int n = 0;
  for (const auto& p : strony.at(strona))
    if (Wiersz(p.nazwa) || Kontynuacja(p.nazwa) || Sekcja(p.nazwa)) ++n;
  return n;
}

// The pointers lead into `wiersze`, so they hold only while this Saldo lives and its rows are not
// changed.
std::vector<const WierszSalda*> Saldo::Wiersze(const std::string& poczatek) const {
  std::vector<const WierszSalda*> out;
  for (const auto& w : wiersze)
    if (w.nazwa.rfind(poczatek, 0) == 0) out.push_back(&w);
  return out;
}

Saldo CzytajSaldo(const std::string& slad) {
  Saldo s;
  std::string sekcja = "Kontrahent:", waluta;
  const auto koniecPasma = [&] {
    // A page just opened has no band yet, so its first band does not process the previous page's
    // last one again.
    if (s.strony.empty() || s.strony.back().empty()) return;
    const PasmoSalda& p = s.strony.back().back();
    auto tekst = [&](const char* e) {
      auto it = p.teksty.find(e);
      return it == p.teksty.end() ? std::string() : it->second;
    };
    if (Wiersz(p.nazwa)) {
      WierszSalda w;
      w.wycinki.push_back(tekst("CNAZWAKONTRAHENTA1"));
      w.nazwa = w.wycinki.back();
      for (const auto& [k, v] : p.teksty)
        if (k != "CNAZWAKONTRAHENTA1") w.kwoty[k] = v;
      w.sekcja = sekcja;
      w.waluta = waluta;
      w.strona = static_cast<int>(s.strony.size());
      s.wiersze.push_back(w);
    } else if (Kontynuacja(p.nazwa) && !s.wiersze.empty()) {
      // The row keeps the page of its first slice even when this continuation falls on the next
      // page.
      s.wiersze.back().wycinki.push_back(tekst("CNAZWAKONTRAHENTA2"));
      s.wiersze.back().nazwa += " " + s.wiersze.back().wycinki.back();
    } else if (Sekcja(p.nazwa)) {
      sekcja = tekst("NAPISSEKCJI");
    } else if (p.nazwa == "#-3") {
      s.parametry.emplace_back(tekst("NAPISPARAMETRU"), tekst("STRINGPARAMETRVALUE"));
    } else if (p.nazwa == "#-2") {
      waluta = Przytnij(tekst("WALUTA"));
      s.waluty.push_back(waluta);
    } else if (p.nazwa == "RPT:D3") {
      SumySalda sumy;
      for (const auto& [k, v] : p.teksty)
        if (k != "NAPISRAZEM") sumy.kwoty[k] = v;
      sumy.waluta = waluta;
      s.sumy.push_back(sumy);
    } else {
      for (const auto& [k, v] : p.teksty) s.pola[k] = v;
    }
  };
  std::string etykieta, tekst;
  for (const std::string& l : WierszeSladu(slad)) {
    if (l.rfind("strona ", 0) == 0) {
      // Must precede the new page: a row takes the number of pages so far as its own.
      koniecPasma();
      s.strony.emplace_back();
    } else if (l.rfind("  pasmo ", 0) == 0) {
      koniecPasma();
      s.strony.back().push_back({EtykietaSladu(l, 8), {}});
    } else if (TekstSladu(l, etykieta, tekst) && !etykieta.empty() && !s.strony.empty() && !s.strony.back().empty()) {
      s.strony.back().back().teksty[etykieta] = tekst;
    }
  }
  koniecPasma();
  return s;
}

kv::Decimal Kwota(const std::string& tekst) {
  if (Przytnij(tekst).empty()) return kv::Decimal(0);
  return kv::Decimal::Parse(tekst).value_or(kv::Decimal(-999999));
}

}  // namespace kvtest
