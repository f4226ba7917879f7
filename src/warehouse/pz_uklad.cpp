// The layout of the receipt document (P1$REPORT of module kolva039) while the report runs: the set-up
// when the report opens (margins, logo, footer, the identifier, symbol and price columns, captions)
// and what follows each document of the run (its date lines, the internal receipt's header and the
// right to see purchase prices in its warehouse). Column lines are named by their band (LINE18:n in
// the captions, LINE1:n under a position, LINE33:n in the lines under it, LINE27:n in the summary);
// layouts/kolva039.kvl lists the columns.
#include <climits>
#include <string>

#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/rights.h"
#include "shared/run_data.h"
#include "warehouse/dokument_pz.h"

namespace kv {

using namespace kelda;

namespace {

// The identifier column gone: the name starts at its place and takes its width.
constexpr int kNazwaBezIdentyfikatora = 208, kSzerokoscNazwyBezIdentyfikatora = 2600;
// The internal receipt: the invoice and address lines go, the lines below them move up.
constexpr int kPrzesuniecieWewnetrznego = 626, kWysokoscMagazynuDocelowego = 208;
// The header's controls that move up on an internal receipt.
constexpr std::string_view kPrzesuwane[] = {"PRZYJECIE_STR", "MAG_OPIS", "STRINGUWAGI", "DOKMRAP:UWAGI"};

}  // namespace

void DokumentPZ::UsunTla() { magazyn::UsunTlaDokumentu(Raport); }

magazyn::ZakresKolumn DokumentPZ::Tabela() {
  return magazyn::ZakresKolumn(Raport, {"NAGLOWEKSTRONY", "POZYCJE", "POZYCJA2", "PODSUMOWANIE"});
}

// The report opening, once, at the first document.
void DokumentPZ::UkladRaportu() {
  magazyn::UstawMarginesy(Raport, magazyn::KluczMarginesu("Margines górny"), magazyn::KluczMarginesu("Margines boczny"),
                          "STOPKA");
  ZapamietajUklad();
  if (opcje_.DrukujGodzine == 1) Raport.control("GODZINA").unhide();
  UkladTabeli();
  if (opcje_.DrukujStan == 0) Raport.control("STAN_STR").setText("");
  if (kontekst_ == KontekstPZ::KorektaPrzyjecia && !poKorektach_) {
    // A return to the supplier: the header of an issue.
    Raport.control("DOSTAWCA_STR").setText("Odbiorca:");
    Raport.control("PRZYJECIE_STR").setText("Wydanie towaru z magazynu:");
    Raport.control("PRZYJAL_STR").setText("Wydał");
  }
  // The percentage counts the documents read besides the positions printed.
  RekordowDoPrzetworzenia += static_cast<std::int32_t>(widok_.Dokumentow());
}

// What the receipt's layouts set up alike: the fonts, the logo, the footer, the identifier, symbol
// and price columns with their captions.
void DokumentPZ::UkladTabeli() {
  report::CurrentPrinter().fontOption = 3;  // device fonts substituted
  if (!utf8::Clip(opcje_.Logo).empty()) UstawLogoFirmy();
  UkryjPolaStopki(/*numerDokumentu*/ !zbiorczy_);

  static constexpr const char* kIdentyfikatory[] = {"Nr katalogowy", "Nr handlowy", "Kod kreskowy", "",
                                                    "Nr katalogowy + kod kreskowy", "Nr handlowy + katalogowy"};
  if (opcje_.DrukujIndeks <= 5 && opcje_.DrukujIndeks != 3)
    Raport.control("NAGLOWEKINDEKSU").setText(kIdentyfikatory[opcje_.DrukujIndeks]);
  static constexpr const char* kSymbole[] = {"sww/ku", "pkwiu", "kod cn", "kod plu"};
  if (opcje_.DrukujPKW_SWW <= 3) Raport.control("NAGLOWEKSYMBOLU").setText(kSymbole[opcje_.DrukujPKW_SWW]);
  if (opcje_.Identw2Linii == 1 || opcje_.DrukujIndeks == 3) KolumnaIdentyfikatora();
  if (opcje_.DrukujPKW_SWW >= 4) KolumnaSymbolu();
  if (opcje_.Wycena == 3) BezCen();

  KOL.clear();
  yJednostki_ = Raport.control("VAX:P2").y();
  yRazem_ = Raport.control("STRING40:2").y();
}

// The header's places as the layout has them: each document of a run arranges its header from them.
void DokumentPZ::ZapamietajUklad() {
  for (auto k : kPrzesuwane) miejscaNaglowka_.push_back({k, Raport.control(k).y()});
  wysokoscNaglowka_ = Raport.band("NAGLOWEK").height();
  wysokoscNazwy_ = Raport.control("KON:NAZWA_PELNA").height();
  wysokoscRamki_ = Raport.control("BOX7").height();
}

// What follows each document, not only the first of a run: its date, its VAT date, the internal
// receipt's header, and whether the user may see the purchase prices of its warehouse.
void DokumentPZ::UkladDokumentu() {
  DATADOKUMENTU = "Data: " + magazyn::TekstDaty(DOKMRAP.DATA);
  const bool dataVat = opcje_.DrukujDateVAT == 1 && DOKMRAP.DATA_VAT != 0;
  DATAVAT = dataVat ? "Data VAT: " + magazyn::TekstDaty(DOKMRAP.DATA_VAT) : std::string();
  Raport.control("DATAVAT").setHidden(!dataVat);
  PrzyjecieWewnetrzne(DOKMRAP.ID_MAGAZYNU_DOCELOWEGO > 0);
  if (opcje_.Wycena == 0)
    CenyZakupu(sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(DOKMRAP.ID_MAGAZYNU)) != 0);
}

// The purchase prices, values and totals shown only with the right to see them.
void DokumentPZ::CenyZakupu(bool prawo) {
  for (auto k : {"CENA_NETTO", "CENA_BRUTTO", "WAR_NETTO", "WAR_BRUTTO"}) Raport.control(k).setHidden(!prawo);
  for (auto k : polaSum_) Raport.control(k).setHidden(!prawo);
}

// An internal receipt (a target warehouse): the target warehouse in the supplier's place, no
// invoice, address or contractor lines, and the warehouse and remarks moved up where they were; any
// other document: the layout's own header.
void DokumentPZ::PrzyjecieWewnetrzne(bool wewnetrzne) {
  for (auto k : {"NRFAKTURY_STR", "DOKHRAP:NUMER", "ADRESODBIORCY", "KON:MIEJSCOWOSC", "KON:KOD_POCZTOWY", "IDKLIENTASTRING"})
    Raport.control(k).setHidden(wewnetrzne);
  const int o = wewnetrzne ? kPrzesuniecieWewnetrznego : 0;
  for (const auto& m : miejscaNaglowka_) Raport.control(m.etykieta).setY(m.y - o);
  Raport.control("KON:NAZWA_PELNA").setHeight(wewnetrzne ? kWysokoscMagazynuDocelowego : wysokoscNazwy_);
  Raport.control("BOX7").setHeight(wysokoscRamki_ - o);
  Raport.band("NAGLOWEK").setHeight(wysokoscNaglowka_ - o);
  NAZWA_ODBIORCY = wewnetrzne ? std::string(utf8::Left(MagazynDocelowy(DOKMRAP.ID_MAGAZYNU_DOCELOWEGO), 100))
                              : KON.NAZWA_PELNA.clip();
}

// The identifier under the name (or none): its column goes and the name takes its place.
void DokumentPZ::KolumnaIdentyfikatora() {
  szerokoscNazwy_ = 40;
  UkryjKontrolki({"VAX:P8", "PUSTE_PKWIU", "PUSTE_LOPIS", "LINE18:10", "LINE1:12", "LINE33:3"});
  const int wciecie = Raport.control("TOWAR").x() - Raport.control("LINE1:12").x();
  for (auto k : {"NAZWA_STR", "TOWAR", "LINIAOPISU"}) {
    auto c = Raport.control(k);
    c.setX(kNazwaBezIdentyfikatora);
    c.setWidth(kSzerokoscNazwyBezIdentyfikatora);
    // The name's text keeps its distance from the column's line.
    if (std::string_view(k) != "NAZWA_STR") c.setAlignment(report::Align::Left, wciecie);
  }
  auto indeks = Raport.control("NAGLOWEKINDEKSU");
  indeks.setPosition({kNazwaBezIdentyfikatora, kNazwaBezIdentyfikatora, kSzerokoscNazwyBezIdentyfikatora, indeks.height()});
  if (opcje_.DrukujIndeks == 3) indeks.setText("");
}

// No symbol column: the name takes its width.
void DokumentPZ::KolumnaSymbolu() {
  szerokoscNazwy_ += 12;
  const int szerokosc = Raport.control("LINE18:3").x() - Raport.control("LINE18:2").x();
  UkryjKontrolki({"SYMBOL", "NAGLOWEKSYMBOLU", "VAX:P19", "PUSTY_SYMBOL", "LINE18:2", "LINE1:3", "LINE33:5"});
  PoszerzKontrolki({"NAZWA_STR", "PUSTE_LOPIS", "TOWAR", "LINIAOPISU"}, szerokosc);
}

// No prices: the VAT-code, price and value columns leave the table (with the summary's totals), and
// the table ends at the line that closes the quantity column.
void DokumentPZ::BezCen() {
  const int koniec = Raport.control("LINE18:5").x();
  Tabela().Ukryj(koniec + 1, INT_MAX);
  Raport.control("BOX1").setWidth(koniec);
  Raport.control("LINEPOZYCJI").setWidth(Raport.control("LINE1:6").x());
  Raport.control("BOX11:6").setWidth(Raport.control("LINE27:5").x());
}

// The captions as the plain-text library lays them out in fixed-width characters.
void DokumentPZ::NapisyTekstowe() {
  Raport.control("SYMBOL").setText("        Symbol");
  Raport.control("ILOSC_STR").setText("      Ilość");
  const std::size_t szerokosc = opcje_.Wycena == 3 ? 50 : static_cast<std::size_t>(szerokoscNazwy_);
  std::string n = "Nazwa artykułu";
  const std::size_t d = utf8::Length(n);
  if (d < szerokosc) n.insert(0, szerokosc - d, ' ');
  Raport.control("NAZWA_STR").setText(n);
}

}  // namespace kv
