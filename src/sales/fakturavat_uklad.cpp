// The layout of the VAT invoice (KOLVA037$REPORT of module kolva037) while the report runs: the
// report opening (UstawUkladFaktury), the columns hidden and moved, the fast and plain-text modes,
// and the changes made before the header bands print.
#include <algorithm>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "sales/fakturavat.h"
#include "sales/polozenie_kontrolek.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

bool TrybSzybkiWydruku() { return GLO.DRUKUJTEKSTOWO == 1; }

// The boxes with a background fill.
constexpr std::string_view kPolaZTlem[] = {"BOX1",  "BOX1:2", "BOX1:4", "BOX1:5", "BOX5",       "BOX6",
                                            "BOX6:2", "BOX6:4", "BOX6:5", "BOX6:6", "BOX6:9", "BOX11:6:1",
                                            "BOXAKCYZA1", "BOXMOMENT"};

// How much the seller's and buyer's boxes grow for each line of a name beyond the third.
constexpr int kPrzyrostRamkiNaLinie = 156;

}  // namespace

void FakturaVAT::Ukryj(std::initializer_list<std::string_view> kontrolki) {
  for (auto k : kontrolki) Raport.control(k).hide();
}

void FakturaVAT::Pokaz(std::initializer_list<std::string_view> kontrolki) {
  for (auto k : kontrolki) Raport.control(k).unhide();
}

void FakturaVAT::Napis(std::string_view kontrolka, std::string_view tekst) { Raport.control(kontrolka).setText(tekst); }

void FakturaVAT::Przesun(std::initializer_list<std::string_view> kontrolki, std::int32_t w) {
  for (auto k : kontrolki) {
    auto c = Raport.control(k);
    c.setX(c.x() + w);
  }
}

void FakturaVAT::Poszerz(std::initializer_list<std::string_view> kontrolki, std::int32_t w) {
  for (auto k : kontrolki) {
    auto c = Raport.control(k);
    c.setWidth(std::max(0, c.width() + w));
  }
}

void FakturaVAT::UsunTla() {
  for (auto k : kPolaZTlem) Raport.control(k).setFill(report::kNoColor);
}

void FakturaVAT::UkladRaportu() {
  // The copies of each page image that the printer makes (the further copies with their own
  // captions print from the page queue afterwards).
  Raport.setCopies(kopieRaportu_);
  KopieRaportu = Raport.copies();
  report::CurrentPrinter().copies = Raport.copies();
  UstawUkladFaktury();
}

// The report opening of the invoice, once, at the first record.
void FakturaVAT::UstawUkladFaktury() {
  auto stopka = Raport.band("STOPKA");
  const bool szybki = TrybSzybkiWydruku();
  const bool tekstowy = TrybTekstowyRaportu();
  if (szybki) {
    const int gora = Raport.top();
    Raport.setHeight(Raport.height() - 2 * gora);
    stopka.setY(stopka.y() - 2 * gora);
    Raport.setTop(0);
  }
  if (opcje_.CentrujNumer == 1)
    for (auto k : {"NAGLOWEKDOKUMENTU", "OPISTYPU", "D0", "NOTAWE"}) Raport.control(k).setAlignment(report::Align::Center);

  // Margins in millimetres.
  Raport.setUnits(report::Units::Millimetres);
  std::int32_t gora = 0;
  if (!MarginesGornyWariantu(gora)) gora = Raport.top();
  Raport.setTop(gora);
  Raport.setHeight(Raport.height() - gora);
  Raport.setLeft(opcje_.MarginesBoczny);
  stopka.setX(Raport.left());
  if (opcje_.OdstepSprzNab > 0 && opcje_.ZmianaSprzedawcyOdb == 0) {
    const std::int32_t g = opcje_.OdstepSprzNab;
    Przesun({"STRINGNABYWCA", "BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC", "NIPK_STR", "KON:NIP",
             "STRINGODBIORCA", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES", "PLATNIK_MIASTO", "NIPP_STR", "PLATNIK_NIP"},
            g);
    Poszerz({"BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES",
             "PLATNIK_MIASTO"},
            -g);
  }
  Raport.setUnits(report::Units::Thousandths);

  if (trybRachunku_) {
    Napis("CENAJEDN2_STR", "brutto");
    Napis("WARTOSCN2_STR", "brutto");
    Napis("CENANETTOBR_STR", "Cena jedn.");
    auto ramka = Raport.control("BOX1:4");
    ramka.setWidth(Raport.control("LINE3:5").x() + 1);
    Raport.control("LINE25").setWidth(ramka.width());
    Ukryj({"LINE3:5"});
    Raport.control("SUMA_BRUTTO").setX(Raport.control("SUMA_NETTO").x());
    Ukryj({"SUMA_NETTO"});
    Pokaz({"SUMA_BRUTTO"});
    Ukryj({"DATAODB_STR", "LINEDATY", "DOODBIORU_STR"});
    Napis("PODPISODB_STR", "podpis osoby wpłacającej");
    Napis("WYSTAWIL_STR", "      podpis i pieczęć wystawcy");
    Ukryj({"KWOTA_STR", "PODATKU_STR", "STAWKA_STR", "WARTOSCB_STR", "BRUTTO_STR", "WALUTA_VAT", "WALUTA_NAW:4",
           "VATSTAWKA", "VATKWOTA", "BRUTTO", "LINE3:10", "LINE3:11", "LINEK3:5", "LINEK3:10", "LINEK3:11", "LINEI3:5",
           "LINEI3:10", "LINEI3:11"});
    Pokaz({"LINE28:2"});
    const std::int32_t w = Raport.control("KWOTA_STR").width() + Raport.control("STAWKA_STR").width() +
                           Raport.control("WARTOSCB_STR").width();
    Poszerz({"BOX1:4", "LINE25"}, w);
    PrzesunKolumny(1, w);
    PrzesunKolumny(2, w);
    PrzesunKolumny(3, w);
  }

  UstawLogoFirmy();

  // The page footer: none in a fast print without graphics.
  if (szybki && SZYBKIZGRAFIKA == 0)
    Ukryj({"GLO:WYDRUKOWANOZPROGRAMU", "DOKHRAP:NUMER", "STRONA_STR", "REPORTPAGENUMBER", "CPCSPGOFPGSTR", "LINESTOPKI",
           "STRONA_Z"});

  szerokoscNazwy_ = tekstowy && opcje_.DlugoscNazwyTxt != 0 ? opcje_.DlugoscNazwyTxt : 26;
  if (opcje_.DrukujInfCeneNB == 1) Napis("CENAJEDN2_STR", "netto/brutto");
  if (opcje_.UkryjRabat == 1) {
    UkryjKolumnyRabatu();
    szerokoscNazwy_ = tekstowy ? szerokoscNazwy_ + 6 : 40;
  }
  if (trybRachunku_) szerokoscNazwy_ += 16;
  if (opcje_.DrukujMarzaUrzedowa == 1 && opcje_.UkryjRabat == 0) {
    Napis("NARZUT_STR", "Marża");
    if (tekstowy) {
      Napis("RABAT_STR", "urzęd");
    } else {
      auto rabat = Raport.control("RABAT_STR");
      rabat.setText("urzędowa");
      auto f = rabat.font();
      f.size = 6;
      rabat.setFont(f);
      rabat.setY(rabat.y() + 17);
    }
  }
  if (opcje_.DrukujPKW_SWW == 3) {
    UkryjKolumneSymbolu();
    szerokoscNazwy_ += tekstowy ? 16 : 12;
  }
  if (tekstowy)
    Napis("NAZWA_STR", std::string(static_cast<std::size_t>(std::max(0, szerokoscNazwy_ - 23)), ' ') +
                           "Nazwa towaru lub usługi");
  cenyKGO_ = DOKHRAP.ID_FZAL_ORG > 0 ? std::string("NETTO") : DOKHRAP.OBLICZANIE_WG_CEN.clip();

  const bool od2013 = DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2013, 1, 1);
  if (od2013) Napis("DATASPRZ_STR", "Data dostawy/wykonania usługi");
  if (DOKHRAP.TRYBREJESTRACJI == 3) {
    if (DOKHRAP.ZALICZKA_ZAPLACONA == 1 && !DOKHRAP.KWOTA_ZALICZKI.value().isZero())
      Ukryj({"DOKHRAP:DATA_SPRZEDAZY", "DATASPRZ_STR"});
    else if (od2013)
      Napis("DATASPRZ_STR", "Data otrzymania należności ");
    else
      Napis("DATASPRZ_STR", std::string("Data przyjęcia ") + (opcje_.ZaliczkaZadatek == 1 ? "zadatku" : "zaliczki"));
  }
  if (DOKHRAP.TRYBREJESTRACJI == 2) Napis("STRINGDOKMAG", "Faktura nieobrotowa wystawiona do paragonów");
  if (opcje_.DataSprzedazyCiagla == 1 && DOKHRAP.TRYBREJESTRACJI != 3)
    Raport.control("DOKHRAP:DATA_SPRZEDAZY").setPicture("@D14-");
  KOL.clear();
}

// The symbol column: hidden, the name column takes its width.
std::int32_t FakturaVAT::UkryjKolumneSymbolu() {
  Ukryj({"SYMBOL_STR", "PKWIU_STR", "SYMBOLPKWIU", "DOSTAWA_DATA", "LINE3:2", "LINEK3:2", "LINEI3:2"});
  const std::int32_t w = Raport.control("SYMBOL_STR").width();
  Poszerz({"NAZWA_STR", "OPISLINII", "TOWAR", "LINIAOPISU"}, w);
  return w;
}

// The discount and price-before-discount columns: hidden, the columns left of them move right.
std::int32_t FakturaVAT::UkryjKolumnyRabatu() {
  Ukryj({"CENANETTOBR_STR", "BEZRABATU_STR", "WALUTA_NAW", "CENANETTOBR", "NARZUT_STR", "RABAT_STR", "PROCENT_STR",
         "NARZUT", "OPISCENANB", "LINE3:12", "LINE3:14", "LINEK3:12", "LINEK3:14", "LINEI3:12", "LINEI3:14"});
  const std::int32_t w = Raport.control("NARZUT_STR").width() + Raport.control("CENANETTOBR_STR").width();
  PrzesunKolumny(3, w);
  return w;
}

void FakturaVAT::PrzesunKolumny(int ktore, std::int32_t w) {
  switch (ktore) {
    case 1:  // the unit price and the net value, and what stands under them
      Przesun({"CENAJEDN_STR", "CENAJEDN2_STR", "WALUTA_NAW:2", "CENANETTO", "CENANB", "WARTOSCN_STR", "WARTOSCN2_STR",
               "WALUTA_NAW:3", "NETTO", "RAZEM_STR", "SUMA_BRUTTO", "VAT_NETTO", "STRING70", "SUMA_VATNETTO", "BOX5",
               "LINE3:4", "LINE3:8", "LINEK3:4", "LINEK3:8", "LINEI3:4", "LINEI3:8", "LINE26", "LINE26:2", "LINE28:2",
               "LINE29"},
              w);
      break;
    case 2:  // the discount and the price before discount
      Przesun({"NARZUT_STR", "RABAT_STR", "PROCENT_STR", "NARZUT", "OPISCENANB", "LINE3:12", "LINEK3:12", "LINEI3:12",
               "CENANETTOBR_STR", "BEZRABATU_STR", "WALUTA_NAW", "CENANETTOBR", "LINE3:14", "LINEK3:14", "LINEI3:14"},
              w);
      break;
    case 3:  // the unit, the quantity and the symbol; the name widens
      Przesun({"JEDN_STR", "JEDN", "ILOSC_STR", "ILOSC", "DOSTAWA_ILOSC", "SYMBOL_STR", "PKWIU_STR", "SYMBOLPKWIU",
               "DOSTAWA_DATA", "LINE3:2", "LINE3:3", "LINE3:6", "LINEK3:2", "LINEK3:3", "LINEK3:6", "LINEI3:2", "LINEI3:3",
               "LINEI3:6"},
              w);
      Poszerz({"NAZWA_STR", "OPISLINII", "TOWAR", "LINIAOPISU"}, w);
      break;
    default: break;
  }
}

// Fast mode: small plain fonts, lines instead of boxes, no vertical lines.
void FakturaVAT::TrybSzybki() {
  for (auto c : Raport.controls()) {
    const auto kind = c.kind();
    if (kind == report::ControlKind::Text) {
      auto f = c.font();
      const double s = f.size;
      f.size = s == 10 ? 8 : s == 18 ? 14 : s == 6 ? 6 : 8;
      f.family = f.size > 8 ? "Courier new" : "Arial";
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    } else if (kind == report::ControlKind::Line && c.width() == 0) {
      c.hide();
    }
  }
  for (auto b : Raport.bands()) {
    for (auto c : b.controls()) {
      if (c.kind() != report::ControlKind::Box || c.hidden() || c.label() == "BOX1:3" || c.label() == "BOX10") continue;
      b.createLine({c.x(), c.y(), c.width(), 0}).setColor(c.color());
      if (c.label() == "BOX1:4") b.createLine({c.x(), c.y() + c.height(), c.width(), 0}).setColor(c.color());
      c.hide();
    }
  }
  Ukryj({"LINE28", "LINESTOPKI"});
  if (trybRachunku_) Ukryj({"LINEDATY"});
  auto doZaplaty = Raport.control("DOZAPLATYSTR");
  auto f = doZaplaty.font();
  f.family = "Courier new";
  f.size = 12;
  doZaplaty.setFont(f);
  if (opcje_.DrukujPKW_SWW != 1) {
    auto symbol = Raport.control("SYMBOLPKWIU");
    symbol.setX(symbol.x() - 50);
    symbol.setY(symbol.y() - 10);
    symbol.setWidth(symbol.width() + 120);
  }
}

// The layout changes of the record loop, before the header bands print.
void FakturaVAT::UkladPrzedNaglowkiem() {
  if (!ukladGotowy_) {
    ukladGotowy_ = true;
    if (opcje_.ZmianaSprzedawcyOdb == 1) {
      for (auto [a, b] : {std::pair{"STRINGSPRZEDAWCA", "STRINGNABYWCA"}, {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
                          {"ADRESSPRZEDAWCY", "ADRESNABYWCY"}, {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
                          {"NIPF_STR", "NIPK_STR"}, {"FIR:NIP", "KON:NIP"}})
        ZamienPolozenieKontrolek(Raport.control(a), Raport.control(b));
    }
    if (TrybSzybkiWydruku() && !szybkiGotowy_) {
      szybkiGotowy_ = true;
      TrybSzybki();
    }
    if (TrybTekstowyRaportu()) {
      Napis("SYMBOL_STR", "        Symbol");
      Napis("ILOSC_STR", "    Ilość");
      Napis("WARTOSCN_STR", "    Wartość");
      Napis("KWOTA_STR", "     Kwota");
      Napis("WARTOSCB_STR", "    Wartość");
    }
    if (opcje_.PozycjeRozdzielajLinia == 0) Ukryj({"LINEPOZYCJI"});
    wysokoscBox1_ = Raport.control("BOX1").height();
    wysokoscBox1_2_ = Raport.control("BOX1:2").height();
  }
  if (DOKHRAP.NABYWCA_SKROCONY == 1) {
    const int y = Raport.control("KON:NAZWA_PELNA").y();
    Raport.control("NIPK_STR").setY(y);
    Raport.control("KON:NIP").setY(y);
    Ukryj({"KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC"});
  }
  // Names of more than three lines: both name boxes grow by 156 units for each line of the longer
  // name beyond the third (a line of the name's font takes 144, so the box keeps what the name
  // pushes down).
  auto sprzedawca = Raport.control("FIR:NAZWA_PELNA");
  auto nabywca = Raport.control("KON:NAZWA_PELNA");
  const int linie = std::max(sprzedawca.hidden() ? 0 : sprzedawca.lineCount(), nabywca.hidden() ? 0 : nabywca.lineCount());
  const int przyrost = linie > 3 ? (linie - 3) * kPrzyrostRamkiNaLinie : 0;
  Raport.control("BOX1").setHeight(wysokoscBox1_ + przyrost);
  Raport.control("BOX1:2").setHeight(wysokoscBox1_2_ + przyrost);
}

}  // namespace kv
