#include "orders/wydruk_stronicowany.h"

#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/utf8.h"

namespace kv::zamowienia {

using namespace kelda;
using wydruk::LinieTekstu;

WydrukStronicowany::WydrukStronicowany(const OpisRaportu& opis, std::uint8_t podglad) : WydrukZamowienia(opis, podglad) {
  // The totals are the order's as the view gave them with its positions; it is read once.
  sumyWPozycji_ = true;
  ponownyOdczyt_ = false;
  Raport.bind("PRODUKT", PRODUKT);
}

// --- The header step.

void WydrukStronicowany::NaglowekDokumentu() {
  TytulNaglowka();
  KontrahentNaglowka();
  DaneKontrahenta();
  UkladNaglowka();
  KOL.clear();
  WQ.Wyczysc();
  // The header text's and the contractor's name's lines count beside their bands.
  const auto tekst = Raport.control("NAGLOWEKFIRMOWY");
  DrukujLiczac("FIRMA", tekst.lineCount() * tekst.lineHeight());
  const auto nazwa = Raport.control("KON:NAZWA_PELNA");
  DrukujLiczac("NAGLOWEK_DOKUMENTU", (nazwa.lineCount() - 1) * nazwa.lineHeight());
  rachunek_.Policz(Raport.band("POZYCJE_ZAMOWIENIA_HEADER").height(), Raport.band("POZYCJE_ZAMOWIENIA").height());
  if (opcje_.POZYCJEROZDZIELAJLINIA == 0 || TrybTekstowyRaportu()) Raport.control("LINEPOZYCJI").hide();
  MiejsceDostawy(false);
  PolaPrzedPozycjami();
}

void WydrukStronicowany::UkladRaportu() {
  // The print job's name when the layout gives none (before the frame would take the procedure's).
  if (utf8::Clip(Raport.title()).empty()) Raport.setTitle(std::string(TytulZadania()));
}

void WydrukStronicowany::UkladNaglowka() {
  UkladDokumentu(ZMarginesami(), true, LogoZPliku());
  rachunek_.Poczatek(Raport.height());
  if (const auto logo = Raport.control("IMAGE1"); LogoZPliku() && !logo.hidden()) rachunek_.Dodaj(logo.height());
  if (const auto k = KolumnaPogrubiona(opcje_.BOLD_NAZWA); !k.empty()) Pogrub(k);
  Raport.control("CENYPODANO_STR").setText("Ceny podano w " + waluta_);
  Kolumny();
  SINDEKS = opcje_.INDEKS == 1 ? "Numer katalogowy" : opcje_.INDEKS == 2 ? "Numer handlowy" : "";
  NAPIS_NETTO_BRUTTO = opcje_.BRUTTO == 1 ? "netto / brutto" : "netto";
  if (opcje_.BRUTTO == 0) BezBrutto();
  if (opcje_.UWAGI == 0) Raport.control("ZAMV:UWAGI").hide();
  // The page header's product line: the program's line up to its ")".
  PRODUKT = FooterText(GLO.WERSJABAZY.get());
  UkladCzlonka();
}

// --- The page accounting.

void WydrukStronicowany::DrukujLiczac(std::string_view pasmo, int dodatkowo) {
  DrukujPasmo(pasmo);
  rachunek_.Dodaj(Raport.band(pasmo).height() + dodatkowo);
}

void WydrukStronicowany::ZamknijStrone() {
  // The closing line where it still fits on the page; the header at the top of the next.
  if (Raport.band("PODSUMOWANIE_STRONY").height() <= Raport.spaceLeft()) DrukujPasmo("PODSUMOWANIE_STRONY");
  Raport.endPage();
  DrukujPasmo("POZYCJE_ZAMOWIENIA_HEADER");
}

void WydrukStronicowany::DrukujWiersz(std::string_view pasmo, int wierszyPozycji, int wysokoscPozycji) {
  // Plain text pages itself.
  if (TrybTekstowyRaportu()) {
    DrukujPasmo(pasmo);
    return;
  }
  const int wysokosc = Raport.band(pasmo).height();
  const int naglowek = Raport.band("POZYCJE_ZAMOWIENIA_HEADER").height();
  // A position that the engine would not fit on the page (one taller than a page breaks where it
  // must); a further row only when it does not fit itself.
  const int potrzeba = wierszyPozycji > 0 ? wysokoscPozycji : wysokosc;
  bool brakMiejsca = potrzeba > Raport.spaceLeft() && potrzeba <= Raport.height() - naglowek;
  // The order's first position brings the column header with it (the group's header): when the
  // header step filled the page, both start the next one.
  if (wierszyPozycji > 0 && lp_ == 1) {
    if (potrzeba + naglowek > Raport.spaceLeft() && Raport.spaceLeft() < Raport.height()) Raport.endPage();
    brakMiejsca = false;
  }
  rachunek_.Umiesc(wysokosc, wierszyPozycji, brakMiejsca, naglowek, [this] { ZamknijStrone(); },
                   [this, pasmo] { DrukujPasmo(pasmo); });
}

// --- The position step.

std::string WydrukStronicowany::OpisPozycji() const { return POZZV.OPIS.clip(); }

void WydrukStronicowany::Pozycja() {
  CenyPozycji();
  DanePozycji();
  const std::string nazwa = indywidualne_ ? POZZV.NAZWA_INDYWIDUALNA.clip() : POZZV.NAZWA.clip();
  const std::string katalogowy = indywidualne_ ? POZZV.INDEKS_INDYWIDUALNY.clip() : POZZV.INDEKS_KATALOGOWY.clip();
  const std::string handlowy = POZZV.INDEKS_HANDLOWY.clip();
  const auto linie =
      LinieTekstu(TekstNazwy(nazwa, NazwaCd(nazwa, true), BezNazwyCd(), katalogowy, handlowy), szerokosc_);
  const auto wiersze = WierszeIndeksu(linie, opcje_.INDEKS == 1 ? katalogowy : handlowy, SzerokoscIndeksu(), true);
  // The bar code and description rows.
  std::vector<std::string> kody;
  if (opcje_.KODKRESKOWY == 1 && !POZZV.KOD_KRESKOWY.clip().empty())
    kody.push_back("  Kod kreskowy " + POZZV.KOD_KRESKOWY.clip());
  if (opcje_.OPIS_POZYCJI == 1)
    for (auto& l : LinieTekstu(OpisPozycji(), SzerokoscOpisu())) kody.push_back(std::move(l));

  POZZV_NAZWA = linie.empty() ? std::string() : linie.front();
  LP = lp_;
  const int wierszy = 1 + static_cast<int>(wiersze.size() + kody.size());
  DrukujWiersz("POZYCJE_ZAMOWIENIA", wierszy,
               Raport.band("POZYCJE_ZAMOWIENIA").height() +
                   static_cast<int>(wiersze.size()) * Raport.band("POZYCJE_INDEKS").height() +
                   static_cast<int>(kody.size()) * Raport.band("KOD_KRESKOWY").height());
  ++lp_;
  if (opcje_.SUMA == 1) SumyZamowienia();

  DrukujWierszeIndeksu(
      wiersze, [this](bool p) { PolaBrutto(p); }, [this](std::string_view p) { DrukujWiersz(p); });
  DodajEgzemplarz(POZZV.ID_POZYCJI_ZAMOWIENIA, NazwaEgzemplarza(nazwa, POZZV_NAZWA.clip()),
                  wiersze.empty() ? std::string() : wiersze.back().tekst);
  for (const auto& k : kody) {
    KOD_KRESKOWY_NAPIS = k;
    DrukujWiersz("KOD_KRESKOWY");
  }
}

}  // namespace kv::zamowienia
