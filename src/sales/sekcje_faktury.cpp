// The sections the VAT invoice and the special invoices (the RR and WNT invoices) print alike: the
// quantity of a row as text, the bold columns and the lines under a position, the weight
// specification with its totals by unit, the rate caption and the rows of the tax-point
// specification.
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

// Picks font size and height by the length of the text. "12,5" (4 characters) prints at 8 points;
// "1234,5" (6) at 7 with rozmiarSredni, else at 8; "1234,567" (8) at 6 points and 15 units lower.
// In text mode the long form keeps the larger font and is not lowered.
void WydrukFaktury::IloscPozycji(const Decimal& ilosc, bool rozmiarSredni) {
  std::string tekst = faktura::TekstLiczby(ilosc.rounded(4));
  if (const auto kropka = tekst.find('.'); kropka != std::string::npos) tekst[kropka] = ',';
  ILOSC = tekst;
  auto kontrolka = Raport.control("ILOSC");
  auto font = kontrolka.font();
  const std::size_t dlugosc = utf8::Length(utf8::Clip(tekst));
  // The height is taken from JEDN, not from ILOSC itself, so the shift of 15 units does not add up
  // from row to row.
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

namespace {

void Pogrubienie(report::ControlRef c, int waga) {
  auto f = c.font();
  f.weight = waga;
  c.setFont(f);
}

}  // namespace

// This only switches bold on and never takes it back. Values 3 and 4 concern the index line and
// are handled in LiniePodNazwa, which also reads the weight left here on LINIAOPISU.
void WydrukFaktury::PogrubienieKolumn(std::int32_t kolumnaBold) {
  if (kolumnaBold == 1) Pogrubienie(Raport.control("LP"), report::kFontBold);
  if (kolumnaBold == 2) {
    Pogrubienie(Raport.control("TOWAR"), report::kFontBold);
    Pogrubienie(Raport.control("LINIAOPISU"), report::kFontBold);
  }
}

std::vector<WydrukFaktury::LiniaPodPozycja> WydrukFaktury::LiniePodNazwa(const std::vector<std::string>& linieNazwy,
                                                                        const std::string& nazwa2, bool drugaNazwa,
                                                                        const std::string& indeks,
                                                                        std::int32_t kolumnaBold,
                                                                        std::int32_t drukujIKat) {
  std::vector<LiniaPodPozycja> linie;
  const int waga = Raport.control("LINIAOPISU").font().weight;
  // Counting starts at 1: the name's first line is not among these lines, so a name of one line
  // adds nothing.
  for (std::size_t i = 1; i < linieNazwy.size(); ++i) linie.push_back({linieNazwy[i], waga});
  if (drugaNazwa && !utf8::Clip(nazwa2).empty())
    for (auto& t : LinieNazwy(nazwa2)) linie.push_back({std::move(t), waga});
  // The index is bold only when the bold column matches the kind of index: column 3 with
  // drukujIKat 1 or 2, column 4 with 3. Column 3 with drukujIKat 3 prints it in normal weight.
  const bool indeksBold = (kolumnaBold == 3 && (drukujIKat == 1 || drukujIKat == 2)) || (kolumnaBold == 4 && drukujIKat == 3);
  if (drukujIKat != 0) linie.push_back({"  " + indeks, indeksBold ? report::kFontBold : report::kFontNormal});
  return linie;
}

std::vector<std::string> WydrukFaktury::LinieOpisuPozycji(double idPozycji, std::string opis) {
  if (idPozycji > 0) {
    POZDM.ID_POZ_DOK_MAG = idPozycji;
    // A result of 0 means the row was found. For an id of 0 or a failed fetch the text passed in
    // stays, and it is not cut to 500 characters.
    if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) == 0)
      opis = std::string(utf8::Left(POZDM.OPIS.str(), 500));
  }
  for (std::string::size_type i; (i = opis.find("\r\n")) != std::string::npos;) opis.replace(i, 2, " ");
  return LinieNazwy(opis);
}

void WydrukFaktury::DrukujPozycjeZLiniami(const std::vector<LiniaPodPozycja>& linie, std::int32_t kolumnaBold,
                                          const std::function<void()>& poPierwszejLinii) {
  // The height covers the whole block, the position's row and all lines under it: with three
  // lines, one POZYCJE band plus three SEKCJAIKAT bands. It has to be handed over before the first
  // band prints.
  TabelaNaStronie(Raport.layOut(Raport.band("POZYCJE")).height +
                  static_cast<int>(linie.size()) * Raport.layOut(Raport.band("SEKCJAIKAT")).height);
  DrukujPasmo("POZYCJE", 0, 0, 1, 0);
  auto opis = Raport.control("LINIAOPISU");
  const int wagaOpisu = opis.font().weight;
  bool pierwsza = true;
  for (const auto& l : linie) {
    LINIAOPISU = l.tekst;
    Pogrubienie(opis, l.waga);
    DrukujPasmo("SEKCJAIKAT", 0, 0, 1, 0);
    // The callback runs once, after the first line has printed; with no lines it does not run at
    // all.
    if (pierwsza && poPierwszejLinii) poPierwszejLinii();
    pierwsza = false;
  }
  // The loop leaves the last line's weight on the control, such as a bold index. It is reset here
  // because LiniePodNazwa takes the weight of the next position's lines from this control.
  Pogrubienie(opis, kolumnaBold == 2 ? wagaOpisu : report::kFontNormal);
  LINIAOPISU.clear();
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
  // Units are compared exactly after trailing blanks are cut. A row in another unit, "KG"
  // included, is still queued but enters no total.
  const std::string jed = w.JED_W.clip();
  if (jed == "g") wagaG_ += w.WAGA.value();
  else if (jed == "dkg") wagaDkg_ += w.WAGA.value();
  else if (jed == "kg") wagaKg_ += w.WAGA.value();
  else if (jed == "t") wagaT_ += w.WAGA.value();
  WQ.push_back(w);
}

// With 1 the rows and the totals print, with 2 the totals alone, with other values nothing.
void WydrukFaktury::SpecyfikacjaWagowa(std::int32_t drukujWage) {
  if (drukujWage == 1) {
    DrukujPasmo("SPECWAGANAGLOWEK", 1, 0, 1, 0);
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(WQ.size()); ++n) {
      // Rows print by their number, whatever order they were added in, and the first missing
      // number ends the list: of 1, 2 and 4 only 1 and 2 print.
      auto w = std::find_if(WQ.begin(), WQ.end(), [n](const WagaPozycji& x) { return x.LP_W == n; });
      if (w == WQ.end()) break;
      biezacaWaga_ = *w;
      DrukujPasmo("SPECWAGAPOZYCJE", 0, 0, 1, 0);
    }
  }
  if (drukujWage == 1 || drukujWage == 2) {
    std::string t = "Waga razem: ";
    auto dodaj = [&](const Decimal& w, const char* jednostka) {
      // Totals of zero are left out and units are not converted into each other: 12.5 kg and 300 g
      // give "Waga razem: 12.5 kg 300 g".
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
  // The gross amount has no flag of its own: it follows the net amount's currency with
  // bruttoZNetto, else the VAT's.
  const bool bruttoWZlotych = bruttoZNetto ? nettoWZlotych : vatWZlotych;
  while (vax.Next() == 0) {
    std::string opis = faktura::Data(Dzien(vax, 1));
    const std::string waluta = Kolumna(vax, 4);
    // The rate is written only for a currency that is given and differs from the base one, which
    // is PLN when none is set.
    if (!waluta.empty() && waluta != bazowa)
      opis += " wg kursu " + faktura::Kurs(Kol(vax, 3), 4) + " z dnia " + faktura::Data(Dzien(vax, 2));
    MOMENT_OPIS = opis;
    MOMENT_KOD_VAT = Kolumna(vax, 5);
    // Columns 6 to 8 hold net, VAT and gross in zlotys, columns 9 to 11 the same three for the
    // other choice, so one row can mix both.
    MOMENT_NETTO = nettoWZlotych ? Kol(vax, 6) : Kol(vax, 9);
    MOMENT_VAT = vatWZlotych ? Kol(vax, 7) : Kol(vax, 10);
    MOMENT_BRUTTO = bruttoWZlotych ? Kol(vax, 8) : Kol(vax, 11);
    DrukujPasmo("SPECMOMENTPOZYCJE", 0, 0, 1, 0);
  }
  // The loop reads the result file to its end and releases it here, so the caller cannot use its
  // rows afterwards.
  vax.Release();
}

}  // namespace kv
