// The layout of the corrective invoice (KOLVA035$REPORT of module kolva035) while the report runs:
// the kind of correction it is, the report opening (UstawUkladFaktury) with its margins, logo,
// captions of a receipt's return, columns hidden (the gross-only table of a bill's correction, the
// symbol, the discount), the price and date captions, and the fast and plain-text modes before the
// header bands print.
#include <algorithm>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "sales/fakturakorygujacavat.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;
using faktura::Id;

namespace {

// The boxes with a background fill.
constexpr std::string_view kPolaZTlem[] = {"BOX1", "BOX1:2", "BOX1:4", "BOX1:5", "BOX5", "BOX5:2", "BOXVAT",
                                            "BOX11:6:1", "BOXAKCYZA1"};

}  // namespace

void FakturaKorygujacaVAT::UsunTla() {
  for (auto k : kPolaZTlem) Raport.control(k).setFill(report::kNoColor);
}

void FakturaKorygujacaVAT::UstawUkladFaktury() {
  const bool tekstowy = TrybTekstowyRaportu();
  // The kind of correction: its own type, that of the document it corrects, the chain.
  sygnatura_ = sulrun::FUNCSQL("select sygnatura from typ_dokumentu_handlowego with (nolock) where id_typu=" +
                               Id(DOKHRAP.ID_TYPU));
  SprawdzBlad();
  sygnaturaKorygowanego_ =
      sulrun::FUNCSQL("select t.sygnatura from typ_dokumentu_handlowego t with (nolock) ,dokument_handlowy d  with "
                      "(nolock) where t.id_typu=d.id_typu and d.id_dokumentu_handlowego=" +
                      Id(DOKHRAP.ID_DOK_KORYGOWANEGO));
  SprawdzBlad();
  rodzaj_.zbiorcza = idKorektyZbiorczej_ > 0;
  rodzaj_.zwrotParagonu = sygnatura_ == "PRk";
  rodzaj_.schematZaliczek = idFzalOrg_ > 0;
  rodzaj_.korektaZaliczkowej = rodzaj_.schematZaliczek && DOKHRAP.ID_FZAL > 0;
  rodzaj_.korektaKoncowej = rodzaj_.schematZaliczek && DOKHRAP.ID_FZAL == 0;
  rodzaj_.rachunek = sygnaturaKorygowanego_ == "RZ";

  // Margins, the gap between seller and buyer, the page footer, the logo, the swap.
  UstawMarginesy("STOPKASTRONY", opcje_.CentrujNumer, opcje_.MarginesBoczny, opcje_.OdstepSprzNab,
                 opcje_.ZmianaSprzedawcyOdb);
  StopkaTrybuSzybkiego();
  UstawLogoFirmy();
  if (opcje_.ZmianaSprzedawcyOdb == 1) ZamienSprzedawceZNabywca();

  if (rodzaj_.zwrotParagonu) {
    Napis("DOTYCZY_STR", "Dotyczy paragonu:");
    Napis("DOODBIORU_STR", "do odbioru zwrotu do paragonu");
    Napis("WYSTAWIL_STR", "zwrot do paragonu wystawił");
  }

  // The name's width and the columns.
  szerokoscNazwy_ = tekstowy && opcje_.DlugoscNazwyTxt != 0 ? opcje_.DlugoscNazwyTxt : 26;
  if (rodzaj_.rachunek) UkryjKolumnyVat();
  if (opcje_.UkryjRabat == 1) {
    UkryjKolumnyRabatu();
    szerokoscNazwy_ = tekstowy ? szerokoscNazwy_ + 6 : 40;
  }
  if (opcje_.DrukujPKW_SWW == 3) {
    UkryjKolumneSymbolu();
    szerokoscNazwy_ += 12;
  }
  if (tekstowy)
    Napis("NAZWA_STR", std::string("Nazwa towaru lub usługi") +
                           std::string(static_cast<std::size_t>(std::max(0, szerokoscNazwy_ - 23)), ' '));
  if (DOKHRAP.OBLICZANIE_WG_CEN.clip() == "Brutto" && !rodzaj_.schematZaliczek) {
    Napis("CENANETTOBR_STR", "Cena brutto");
    Napis("CENAJEDN2_STR", "brutto");
  }
  if (opcje_.DataSprzedazyCiagla == 1 && !rodzaj_.schematZaliczek)
    Raport.control("DOKHRAP:DATA_SPRZEDAZY").setPicture("@D14-");
  if (opcje_.PozycjeRozdzielajLinia == 0) Ukryj({"LINEPOZYCJI"});
  if (opcje_.UkryjNrKorygowane == 2) Ukryj({"DOTYCZY_STR", "DOTYCZYTXT"});

  // The sale date's caption.
  const bool od2013 = DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2013, 1, 1);
  if (od2013) Napis("DATASPRZ_STR", "Data zwrotu/korekty usługi");
  if (DOKHRAP.ID_FZAL > 0)
    Napis("DATASPRZ_STR", od2013 ? std::string("Data zwrotu należności")
                                 : std::string("Data zwrotu ") + (opcje_.ZaliczkaZadatek == 1 ? "zadatku" : "zaliczki"));
  if (Raport.title().empty()) Raport.setTitle("Faktura VAT korekta");
  KOL.clear();
}

// A bill's correction shows gross values only: the net value, the rate and the VAT amount go, the
// gross column moves left into their place and the frames narrow.
void FakturaKorygujacaVAT::UkryjKolumnyVat() {
  const std::int32_t w = Raport.control("WARTOSCN_STR").width() + Raport.control("STAWKA_STR").width() +
                         Raport.control("KWOTA_STR").width();
  Ukryj({"WARTOSCN_STR", "WARTOSCN2_STR", "WALUTA_NAW:3", "NETTO", "LINE3:8", "LINEK3:8", "LINEI3:8", "STAWKA_STR",
         "VATSTAWKA", "LINE3:5", "LINEK3:5", "LINEI3:5", "KWOTA_STR", "PODATKU_STR", "WALUTA_VAT", "VATKWOTA", "LINE3:10",
         "LINEK3:10", "LINEI3:10", "SUMA_VATNETTO", "STRINGXX", "SUMA_VAT_VAT"});
  Przesun({"WARTOSCB_STR", "BRUTTO_STR", "WALUTA_NAW:4", "BRUTTO", "LINE3:11", "LINEK3:11", "LINEI3:11", "LINEK3",
           "LINEI3", "SUMA_VATBRUTTO"},
          -w);
  Poszerz({"BOX1:4", "LINE25", "LINEPOZYCJI"}, -w);
  auto ramka = Raport.control("BOX5:2");
  ramka.setX(Raport.control("BRUTTO").x());
  ramka.setWidth(Raport.control("BRUTTO").width() + 30);
}

// The changes made once the header's data are there, before the header bands print.
void FakturaKorygujacaVAT::UkladPrzedNaglowkiem() {
  if (GLO.DRUKUJTEKSTOWO == 1) TrybSzybki(opcje_.DrukujPKW_SWW, 130);
  if (TrybTekstowyRaportu()) {
    Napis("SYMBOL_STR", "        Symbol");
    Napis("ILOSC_STR", "    Ilość");
    Napis("WARTOSCN_STR", "    Wartość");
    Napis("KWOTA_STR", "      Kwota");
    Napis("WARTOSCB_STR", "    Wartość");
  }
}

}  // namespace kv
