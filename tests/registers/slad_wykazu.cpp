/*
 * Rebuilds the statement from its trace in one pass. Texts collect under their labels until the
 * next band line, when the finished band is filed as a section, row, continuation or subtotal.
 * Rows and subtotals attach to the latest section, so the order of the bands matters.
 */
#include "registers/slad_wykazu.h"


namespace kvtest {

Wykaz CzytajWykaz(const std::string& slad) {
  Wykaz w;
  std::string pasmo;
  std::map<std::string, std::string> teksty;  // of the band being read; multi-line texts joined
  const auto koniecPasma = [&] {
    if (pasmo.empty()) return;
    auto tekst = [&](const char* e) { return teksty.count(e) ? teksty[e] : std::string(); };
    if (pasmo == "NAGLOWEK") w.sekcje.push_back({tekst("NAZWA_TOWAR_USLUGA"), {}, {}});
    if (pasmo == "POZYCJA" && !w.sekcje.empty())
      w.sekcje.back().wiersze.push_back(
          {tekst("LP"), tekst("KON_NAZWA"), tekst("KON_NIP"), tekst("WARTOSC_NETTO"), {tekst("KON_NAZWA")}});
    if (pasmo == "POZYCJA1" && !w.sekcje.empty() && !w.sekcje.back().wiersze.empty()) {
      auto& r = w.sekcje.back().wiersze.back();
      r.czesci.push_back(tekst("KON_NAZWACD"));
      r.nazwa += " " + tekst("KON_NAZWACD");
    }
    if (pasmo == "PODSUMOWANIE" && !w.sekcje.empty()) w.sekcje.back().suma = tekst("S_WARTOSC_NETTO");
    // A later band overwrites an earlier text of the same label.
    if (pasmo != "POZYCJA" && pasmo != "POZYCJA1")
      for (const auto& [k, v] : teksty) w.pola[k] = v;
    teksty.clear();
  };
  std::string etykieta, t;
  for (const std::string& l : WierszeSladu(slad)) {
    if (l.rfind("  pasmo ", 0) == 0) {
      koniecPasma();
      pasmo = EtykietaSladu(l, 8);
      // This band is kept out of the list, yet its texts still reach pola.
      if (pasmo != "UNNAMED:2") w.pasma.push_back(pasmo);
    } else if (TekstSladu(l, etykieta, t)) {
      auto& v = teksty[etykieta];
      v = v.empty() ? t : v + " " + t;
    } else if (l.rfind("    ramka ", 0) == 0) {
      const auto f = l.find("wypełnienie=");
      // The key has 12 letters and signs but 13 bytes, as "ł" takes two in UTF-8.
      w.wypelnienia[EtykietaSladu(l, 10)] = f == std::string::npos ? std::string() : l.substr(f + 13);
    }
  }
  // No band line follows the last band, so it is filed here.
  koniecPasma();
  return w;
}

kv::Decimal Kwota(const std::string& tekst) { return kv::Decimal::Parse(tekst).value_or(kv::Decimal(-999999)); }

}  // namespace kvtest
