// The layout of the issue document (KOLVA038$REPORT of module kolva038) while the report runs: the
// set-up when the report opens (margins, logo, footer, the price, classification, identifier and
// second quantity columns, the MW header, captions) and the plain-text captions. Columns are found by
// the column lines of the caption band (LINE1:1 .. LINE1:11, layouts/kolva038.kvl lists them) and
// moved with every control that stands in them, in every band of the table.
#include <algorithm>
#include <string>

#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"
#include "warehouse/dokument_wz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;

namespace {

// The name column's controls, in the caption band and under a position.
constexpr std::string_view kPolaNazwy[] = {"NAZWA_STR", "PUSTE_LOPIS", "TOWAR", "LINIAOPISU", "LINIALOKALIZACJI"};
// The shift of the middle columns for a printout without prices, and what the table loses.
constexpr int kBezCenPrzesuniecie = 2600;
constexpr int kBezCenZwezenie = 380;
constexpr int kKolumnaWydano = 460;
// The MW header: what moves up when the invoice and address lines go.
constexpr int kMwPrzesuniecie = 526;

}  // namespace

// The report opening, once, at the first document.
void DokumentWZ::UkladRaportu() {
  report::CurrentPrinter().fontOption = 3;  // device fonts substituted
  magazyn::UstawMarginesy(Raport, opcje_.MarginesGorny, opcje_.MarginesBoczny, "STOPKA");
  mw_ = DOKMRAP.ID_MAGAZYNU_DOCELOWEGO > 0;
  if (mw_) magazynDocelowy_ = MagazynDocelowy(DOKMRAP.ID_MAGAZYNU_DOCELOWEGO);
  if (!utf8::Clip(opcje_.Logo).empty()) UstawLogoFirmy();
  if (opcje_.DrukujGodzine == 1) Raport.control("GODZINA").unhide();
  UkryjPolaStopki();

  KolumnyCen();
  if (utf8::Clip(TYPDM.RODZAJ.str()) == "Sprzedaż usług") UkryjKontrolki({"MAGAZYN_STR", "MAG_OPIS"});
  if (mw_) NaglowekMW();

  const bool tekstowy = TrybTekstowyRaportu();
  auto indeks = Raport.control("NAGLOWEKINDEKSU");
  switch (opcje_.DrukujIndeks) {
    case 0: indeks.setText(tekstowy ? "       Nr katalogowy" : "Nr katalogowy"); break;
    case 1: indeks.setText(tekstowy ? "         Nr handlowy" : "Nr handlowy"); break;
    case 2: indeks.setText(tekstowy ? "        Kod kreskowy" : "Kod kreskowy"); break;
    default: break;
  }
  KolumnaKlasyfikacji();
  KolumnaIdentyfikatora();
  KolumnaWydano();
  if (opcje_.BezPodsumowaniaWydano == 1) UkryjKontrolki({"CSUMA_ILOSCI", "SUMA_WYDANO"});
  // The percentage counts the documents read besides the positions printed.
  RekordowDoPrzetworzenia += static_cast<std::int32_t>(widok_.Dokumentow());
  yJednostki_ = Raport.control("VAX2:P2").y();
  ySumIlosci_ = Raport.control("CSUMA_ILOSCI").y();
}

// The price and value columns: gone for a printout without prices (the middle columns take their
// place and the table narrows), hidden from a user who may not see purchase prices.
void DokumentWZ::KolumnyCen() {
  if (opcje_.Wycena == 3) {
    szerokoscNazwy_ = 50;
    // The VAT code's column is the first of the price columns.
    KolumnyBezCen(Krawedz(7), kPolaNazwy, magazyn::kRamkiTabeli, kBezCenPrzesuniecie, kBezCenZwezenie);
    return;
  }
  UkryjCenyBezPrawa(opcje_.Wycena);
}

// The classification column (sww/ku, pkwiu, kod cn, kod plu), or none: the name takes its width.
void DokumentWZ::KolumnaKlasyfikacji() {
  if (opcje_.DrukujPKW_SWW == 4) {
    szerokoscNazwy_ += 8;
    const int od = Krawedz(3), szerokosc = Krawedz(4) - Krawedz(3);
    Tabela().Ukryj(od, od + szerokosc);
    for (auto k : kPolaNazwy) PoszerzKontrolki({k}, szerokosc);
  } else {
    static constexpr const char* kNapisy[] = {"sww/ku", "pkwiu", "kod cn", "kod plu"};
    Raport.control("NAGLOWEKSYMBOLU").setText(kNapisy[std::min<int>(opcje_.DrukujPKW_SWW, 3)]);
  }
}

// The identifier column, or the identifier under the name: the name starts at the column's place.
void DokumentWZ::KolumnaIdentyfikatora() {
  if (opcje_.Identw2Linii != 1 && opcje_.DrukujIndeks != 3) return;
  // The name runs up to the next column that stays.
  int prawa = Krawedz(3);
  if (Raport.control("LINE1:3").hidden()) prawa = Krawedz(4);
  IdentyfikatorPodNazwa(prawa, Raport.control("PUSTE_LOPIS").y(), /*szerokoscTekstowo*/ false);
  if (opcje_.DrukujIndeks == 3) Raport.control("NAGLOWEKINDEKSU").setText("");
}

// The second quantity column: gone (its width goes to the name, or, without prices, the table
// narrows), or renamed for the discount and stock figures.
void DokumentWZ::KolumnaWydano() {
  if (opcje_.DrukujWydano == 0) {
    const int od = Krawedz(6), do_ = opcje_.Wycena == 3 ? Raport.control("BOX1").width() : Krawedz(7);
    const auto tabela = Tabela();
    tabela.Ukryj(od, do_);
    if (opcje_.Wycena == 3) {
      for (auto k : magazyn::kRamkiTabeli) PoszerzKontrolki({k}, -kKolumnaWydano);
      tabela.PrzesunKrawedz(do_, -kKolumnaWydano);
    } else {
      // The columns right of the name move; their lines start at the name's right-hand line.
      int prawaNazwy = Krawedz(3);
      if (Raport.control("LINE1:3").hidden()) prawaNazwy = Krawedz(4);
      tabela.Przesun(prawaNazwy, od, kKolumnaWydano);
      for (auto k : kPolaNazwy) PoszerzKontrolki({k}, kKolumnaWydano);
    }
    return;
  }
  auto napis = Raport.control("WYDANO_STR");
  if (opcje_.DrukujWydano == 3) napis.setText("Rabat");
  if (opcje_.DrukujWydano == 4) napis.setText("Dostęp.");
  if (opcje_.DrukujWydano == 5) napis.setText("Stan");
}

// An MW transfer: the target warehouse in the recipient's place, no invoice, address or contractor
// lines, and the rest of the header moved up.
void DokumentWZ::NaglowekMW() {
  NaglowekPrzeniesienia({"NRFAKTURY_STR", "DOKHRAP:NUMER", "ADRESODBIORCY", "ADRESODBIORCYCD", "IDKLIENTASTRING"}, 312,
                        kMwPrzesuniecie);
}

// The captions as the plain-text library lays them out in fixed-width characters.
void DokumentWZ::NapisyTekstowe() {
  Raport.control("SYMBOL").setText("        Symbol");
  auto wydano = Raport.control("WYDANO_STR");
  std::string tekst(utf8::Clip(wydano.text()));
  const std::size_t dlugosc = utf8::Length(tekst);
  if (dlugosc < 8) tekst.insert(0, 8 - dlugosc, ' ');
  wydano.setText(tekst);
  if (opcje_.Wycena == 3) {
    NapisNazwyBezCen(opcje_.Identw2Linii == 1);
  } else {
    auto nazwa = Raport.control("NAZWA_STR");
    // Right-aligned in the name's width, as far as the column's characters hold it: the plain-text
    // library keeps a table's texts inside their columns and would break a longer caption.
    const int kolumna = nazwa.width() * 100 / std::max(1, Raport.band("NAGLOWEKSTRONY").width());
    const std::size_t szerokosc = static_cast<std::size_t>(std::min(szerokoscNazwy_, kolumna));
    std::string n = "Nazwa artykułu";
    const std::size_t d = utf8::Length(n);
    if (d < szerokosc) n.insert(0, szerokosc - d, ' ');
    nazwa.setText(n);
  }
}

}  // namespace kv
