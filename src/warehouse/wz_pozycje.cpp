// The positions of the issue document: one query per document (zapytanie_wz.h), and for each row
// the sign of a returned position, its weight, its unit of measure, the second quantity column, the
// fonts of long texts, its values and prices by the pricing basis, its name in lines of the name
// width, the name continuation, identifier, description, location and batch lines; then the summary.
#include <string>

#include "frame/printout_helpers.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "warehouse/dokument_wz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;
using magazyn::Liczba;
using magazyn::TekstIlosci;

using magazyn::LiniaPozycji;
using magazyn::RozmiarCzcionki;

void DokumentWZ::JednaPozycja() {
  const auto& P = w_.P;
  const bool dostawy = wycena_.dostawy;
  cenaNetto_ = Liczba(P[4]);
  cenaBrutto_ = Liczba(P[5]);
  if (cenaNetto_ < Decimal(0)) cenaNetto_ = -cenaNetto_;
  if (cenaBrutto_ < Decimal(0)) cenaBrutto_ = -cenaBrutto_;
  ilosc_ = Liczba(P[6]);
  przelicznik_ = Liczba(P[7]);
  rabat_ = Liczba(P[10]);
  rabat2_ = Liczba(P[14]);
  kodVat_ = P[3];
  P3 = P[3];
  strona_ = P[28];
  if (opcje_.Wycena == 1) P3 = "--";
  if (dostawy) {
    kodVat_ = P[21];
    P3 = P[21];
    ilosc_ = Liczba(P[17]);
    cenaNetto_ = Liczba(P[18]);
    cenaBrutto_ = Liczba(P[19]);
  }
  ++LP;
  if (opcje_.Wycena != 0) rabat_ = rabat2_ = Decimal();

  // A position that takes goods back into the warehouse counts negative on an issue (and one that
  // takes them out, on a receipt); the signature's kind is its first two letters (a WZk is a WZ).
  // A delivery given back may already carry its minus: the quantity is negative once.
  ilosc_ = magazyn::IloscWKierunkuDokumentu(DOKMRAP.SYGNATURA.str(), P[13], ilosc_);

  // The weight, of the quantity in the article's unit.
  WQ.Dodaj(LP, P[8], P[1], (Liczba(P[24]) * ilosc_).rounded(3), P[23]);

  P2 = P[2];
  Jednostki();

  sumaIlosci_ += ilosc_;
  ILOSC2 = TekstIlosci(ilosc_);
  switch (opcje_.DrukujWydano) {
    case 1: WYDANO = ""; break;
    case 2: WYDANO = ILOSC2.clip(); break;
    case 3:
      WYDANO = FormatPicture(Value(magazyn::RabatLaczny(Liczba(P[14]), Liczba(P[10]))), "@n-8`2");
      break;
    case 4:
    case 5: {
      const Decimal stan = Liczba(P[31]).rounded(4);
      WYDANO = TekstIlosci(stan);
      sumaStanu_ += stan;
      break;
    }
    default: WYDANO = ""; break;
  }
  std::string nazwa2 = P[11];
  if (opcje_.NieDrukujNazwyCD == 1) nazwa2.clear();

  Czcionki();
  WartosciPozycji();

  // The name in lines of the name width: the first with the position, the others under it, then the
  // name continuation, the identifier, the description, the location and the batches. The position
  // and its lines stay on one page.
  std::vector<LiniaPozycji> linie =
      NazwaILinie(szerokoscNazwy_, {.nazwa2 = nazwa2,
                                    .identyfikator = opcje_.Identw2Linii == 1 && opcje_.DrukujIndeks != 3,
                                    .opis = opcje_.DrukujOpisPozycji == 1,
                                    .lokalizacja = opcje_.Lokalizacja == 1,
                                    .lokalizacjaZPrzedrostkiem = TrybTekstowyRaportu() && opcje_.Identw2Linii == 1});
  if (opcje_.NrSeriiDataWaznosci == 1) NrSeriiDateWaznosci(linie);
  DrukujWierszPozycji(linie, opcje_.PozycjeRozdzielajLinia == 1);
}

// The unit of measure of quantities and prices: the position's own, the article's base unit or its
// sale unit. No factor of 0 divides: the quantity (or price) is then left as it is, or 0.
void DokumentWZ::Jednostki() {
  const auto& P = w_.P;
  magazyn::JednostkaWiersza w{ilosc_, cenaNetto_, cenaBrutto_, przelicznik_, {}};
  PrzeliczJednostki({.jednostki = opcje_.Jednostki, .wycena = opcje_.Wycena, .dostawy = wycena_.dostawy},
                    Liczba(P[29]).toDouble(), Liczba(P[30]).toDouble(), w);
  ilosc_ = w.ilosc;
  cenaNetto_ = w.cenaNetto;
  cenaBrutto_ = w.cenaBrutto;
  przelicznikSprz_ = w.przelicznikSprz;
}

// Long quantities and identifiers print smaller; the quantity then sits a little lower, on the
// unit field's line, and so do the summary's sums.
void DokumentWZ::Czcionki() {
  const bool tekstowy = TrybTekstowyRaportu();
  if (!tekstowy) {
    const bool dluga = utf8::Length(ILOSC2.clip()) >= 9;
    magazyn::FormaLiczb(Raport, {"ILOSC2:2", "WYDANO"}, dluga, yJednostki_);
    if (dluga && !maleSumy_) {
      maleSumy_ = true;
      magazyn::FormaLiczb(Raport, {"CSUMA_ILOSCI", "SUMA_WYDANO"}, true, ySumIlosci_);
    }
  }
  RozmiarCzcionki(Raport.control("VAX2:P8"), utf8::Length(w_.P[8]) >= 15 ? 6 : tekstowy ? 8 : 7);
  RozmiarCzcionki(Raport.control("VAX2:P2"), utf8::Length(P2.clip()) >= 6 ? 7 : 8);
  if (LP >= 1000) RozmiarCzcionki(Raport.control("LP"), 6);
}

// The row's values and the prices it shows, by the pricing basis.
void DokumentWZ::WartosciPozycji() {
  const auto& P = w_.P;
  const Decimal marza = Liczba(P[32]);
  if (wycena_.dostawy) {
    // Each receipt delivery at its own purchase price, on its own calculation side.
    const magazyn::WartosciPozycji w =
        magazyn::WartosciDostawy(strona_, cenaNetto_, cenaBrutto_, ilosc_, kodVat_, marza);
    wartoscNetto_ = w.netto;
    wartoscBrutto_ = w.brutto;
  } else if (opcje_.Wycena == 1) {
    // The purchase values of the goods issued; a returned position's value counts negative.
    wartoscNetto_ = ilosc_ < Decimal(0) ? -cenaNetto_ : cenaNetto_;
    wartoscBrutto_ = ilosc_ < Decimal(0) ? -cenaBrutto_ : cenaBrutto_;
    cenaNetto_ = magazyn::Podziel(wartoscNetto_, ilosc_, 2);
    cenaBrutto_ = magazyn::Podziel(wartoscBrutto_, ilosc_, 2);
  } else {
    const Decimal f = magazyn::CzynnikRabatu(rabat_, rabat2_);
    const magazyn::WartosciPozycji w =
        magazyn::Wartosci(DOKMRAP.BRUTTO_NETTO.str(), cenaNetto_, cenaBrutto_, ilosc_, f, kodVat_, marza);
    wartoscNetto_ = w.netto;
    wartoscBrutto_ = w.brutto;
    if (opcje_.Wycena == 0) {
      cenaNetto_ = w.cenaNetto;
      cenaBrutto_ = w.cenaBrutto;
    }
  }
  sumaNetto_ += wartoscNetto_;
  sumaBrutto_ += wartoscBrutto_;
  CENA_NETTO = cenaNetto_;
  CENA_BRUTTO = cenaBrutto_;
  WAR_NETTO = wartoscNetto_;
  WAR_BRUTTO = wartoscBrutto_;
  // A negative price shows its minus from now on; a very large one prints smaller.
  if (cenaNetto_ < Decimal(0))
    for (auto k : {"CENA_NETTO", "CENA_BRUTTO"}) Raport.control(k).setPicture("@n-11`2");
  const Decimal bez = cenaNetto_ < Decimal(0) ? -cenaNetto_ : cenaNetto_;
  if (bez > Decimal(9999999))
    for (auto k : {"CENA_NETTO", "CENA_BRUTTO"}) RozmiarCzcionki(Raport.control(k), 7);
}

// Batch numbers and expiry dates of the position: those of the deliveries it was taken from, or its
// own, each with its quantity in the printed unit on its first line.
void DokumentWZ::NrSeriiDateWaznosci(std::vector<LiniaPozycji>& linie) {
  const auto& P = w_.P;
  const bool dostawy = wycena_.dostawy;
  std::vector<magazyn::Partia> partie =
      dostawy ? PartiePozycji(0, Liczba(P[22]).toDouble()) : PartiePozycji(Liczba(P[16]).toDouble(), 0);
  for (auto& p : partie) {
    if (opcje_.Jednostki == 0 && !przelicznik_.isZero()) p.ilosc = (p.ilosc / przelicznik_).rounded(4);
    if (opcje_.Jednostki == 2 && przelicznikSprz_) p.ilosc = magazyn::Podziel(p.ilosc, *przelicznikSprz_, 4);
    if (dostawy && p.ilosc.isZero()) p.ilosc = ilosc_;
  }
  if (partie.empty()) {
    const auto data = static_cast<std::int32_t>(Liczba(P[26]).toInt());
    if (data <= 0 && P[27].empty()) return;
    partie.push_back({P[27], data, Liczba(P[6])});
  }
  for (const auto& p : partie) {
    const std::string tekst = "S:" + std::string(utf8::Clip(p.numer)) + " D:" +
                              (p.data > 0 ? FormatPicture(Value(static_cast<long long>(p.data)), "@d17") : std::string());
    bool pierwsza = true;
    for (auto& l : magazyn::LinieTekstu(tekst, szerokoscNazwy_)) {
      linie.push_back({std::move(l), pierwsza ? TekstIlosci(p.ilosc) : std::string()});
      pierwsza = false;
    }
  }
}

// The summary: the quantity sums and the totals (the document's own at sale prices, else the sums
// of the rows; a correction's, the sums of its rows).
void DokumentWZ::Podsumowanie() {
  CSUMA_ILOSCI = TekstIlosci(sumaIlosci_);
  const std::string stan = TekstIlosci(sumaStanu_);
  DANEPRACOWNIKA = opcje_.DrukujPracownika == 1 ? PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip() : std::string();
  Decimal netto = sumaNetto_, brutto = sumaBrutto_;
  if (opcje_.Wycena == 0 && numerKorygowanego_.empty()) {
    netto = DOKMRAP.WARTOSC_NETTO.value();
    brutto = DOKMRAP.WARTOSC_BRUTTO.value();
  }
  NETTO = netto < Decimal(0) ? -netto : netto;
  BRUTTO = brutto < Decimal(0) ? -brutto : brutto;
  switch (opcje_.DrukujWydano) {
    case 2: SUMA_WYDANO = CSUMA_ILOSCI.clip(); break;
    case 4: SUMA_WYDANO = opcje_.Po_Pozycjach == 1 ? std::string() : stan; break;
    default: SUMA_WYDANO = ""; break;
  }
  DrukujPasmo("PODSUMOWANIE");
}

}  // namespace kv
