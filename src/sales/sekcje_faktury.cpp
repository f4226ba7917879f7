// The sections the VAT invoice and the special invoices (the RR and WNT invoices) print alike: the
// quantity of a row as text, the weight specification with its totals by unit, the rate caption and
// the rows of the tax-point specification.
#include <algorithm>
#include <string>

#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "sales/wydruk_faktury.h"

namespace kv {

using namespace kelda;
using faktura::Kol;
using faktura::Kolumna;
using faktura::Dzien;

void WydrukFaktury::IloscPozycji(const Decimal& ilosc, bool rozmiarSredni) {
  std::string tekst = faktura::TekstLiczby(ilosc.rounded(4));
  if (const auto kropka = tekst.find('.'); kropka != std::string::npos) tekst[kropka] = ',';
  ILOSC = tekst;
  auto kontrolka = Raport.control("ILOSC");
  auto font = kontrolka.font();
  const std::size_t dlugosc = utf8::Length(utf8::Clip(tekst));
  const int y = Raport.control("JEDN").y();
  if (dlugosc < 8 || TrybTekstowyRaportu()) {
    font.size = rozmiarSredni && dlugosc >= 6 ? 7 : 8;
    kontrolka.setY(y);
  } else {
    font.size = 6;
    kontrolka.setY(y + 15);
  }
  kontrolka.setFont(font);
}

void WydrukFaktury::DodajWage(std::int32_t lp, const std::string& indeks, const std::string& nazwa,
                              const std::string& jednostka, const Decimal& ilosc, const Decimal& wagaJednostki,
                              const Decimal& przelicznik) {
  WagaPozycji w;
  w.LP_W = lp;
  w.NUMER_W = indeks;
  w.NAZWA_W = nazwa;
  w.WAGA = (ilosc * wagaJednostki * przelicznik).rounded(3);
  w.JED_W = jednostka;
  const std::string jed = w.JED_W.clip();
  if (jed == "g") wagaG_ += w.WAGA.value();
  else if (jed == "dkg") wagaDkg_ += w.WAGA.value();
  else if (jed == "kg") wagaKg_ += w.WAGA.value();
  else if (jed == "t") wagaT_ += w.WAGA.value();
  WQ.push_back(w);
}

void WydrukFaktury::SpecyfikacjaWagowa(std::int32_t drukujWage) {
  if (drukujWage == 1) {
    DrukujPasmo("SPECWAGANAGLOWEK", 1, 0, 1, 0);
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(WQ.size()); ++n) {
      auto w = std::find_if(WQ.begin(), WQ.end(), [n](const WagaPozycji& x) { return x.LP_W == n; });
      if (w == WQ.end()) break;
      biezacaWaga_ = *w;
      DrukujPasmo("SPECWAGAPOZYCJE", 0, 0, 1, 0);
    }
  }
  if (drukujWage == 1 || drukujWage == 2) {
    std::string t = "Waga razem: ";
    auto dodaj = [&](const Decimal& w, const char* jednostka) {
      if (w > Decimal(0)) t += faktura::TekstLiczby(w) + " " + jednostka + " ";
    };
    dodaj(wagaT_, "t");
    dodaj(wagaKg_, "kg");
    dodaj(wagaDkg_, "dkg");
    dodaj(wagaG_, "g");
    OPISWAGI = std::string(utf8::Clip(t));
    DrukujPasmo("SPECWAGAPODSUMOWANIE", 0, 0, drukujWage == 2 ? 0 : 1, 0);
  }
}

std::string WydrukFaktury::OpisKursuBanku(std::string_view waluta, std::int32_t zrodloKursu) {
  return "Wg kursu " + std::string(utf8::Clip(waluta)) + " z banku " + (zrodloKursu == -1 ? "ECB" : "NBP");
}

std::string WydrukFaktury::LiniaKursu(std::string_view waluta, std::int32_t zrodloKursu, const Decimal& kurs,
                                      std::int32_t dataKursu) {
  return OpisKursuBanku(waluta, zrodloKursu) + " " + faktura::Kurs(kurs, 6) + " z dnia " + faktura::Data(dataKursu);
}

void WydrukFaktury::WierszeMomentow(kelda::ResultFile& vax, bool nettoWZlotych, bool vatWZlotych, bool bruttoZNetto) {
  const std::string bazowa = GLO.WAL_BAZOWA.clip().empty() ? std::string("PLN") : GLO.WAL_BAZOWA.clip();
  const bool bruttoWZlotych = bruttoZNetto ? nettoWZlotych : vatWZlotych;
  while (vax.Next() == 0) {
    std::string opis = faktura::Data(Dzien(vax, 1));
    const std::string waluta = Kolumna(vax, 4);
    if (!waluta.empty() && waluta != bazowa)
      opis += " wg kursu " + faktura::Kurs(Kol(vax, 3), 4) + " z dnia " + faktura::Data(Dzien(vax, 2));
    MOMENT_OPIS = opis;
    MOMENT_KOD_VAT = Kolumna(vax, 5);
    MOMENT_NETTO = nettoWZlotych ? Kol(vax, 6) : Kol(vax, 9);
    MOMENT_VAT = vatWZlotych ? Kol(vax, 7) : Kol(vax, 10);
    MOMENT_BRUTTO = bruttoWZlotych ? Kol(vax, 8) : Kol(vax, 11);
    DrukujPasmo("SPECMOMENTPOZYCJE", 0, 0, 1, 0);
  }
  vax.Release();
}

}  // namespace kv
