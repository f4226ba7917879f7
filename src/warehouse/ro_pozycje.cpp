// The positions of the packaging settlement: one grouped query per document (zapytanie_ro.h), and
// for each row its weight, its unit of measure, the packaging received and issued, its values and
// prices by the pricing basis (a position of packaging taken back, kind "P", counts negative), its
// name in lines of the name width, the second name, identifier, description, location and batch
// lines; then the summary and the sections after it.
#include <algorithm>
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "warehouse/dokument_ro.h"

namespace kv {

using namespace kelda;
using magazyn::Id;
using magazyn::LiniaPozycji;
using magazyn::Liczba;
using magazyn::Podziel;
using magazyn::TekstIlosci;

namespace {

// A packaging figure as printed: empty for 0, else its plain text with a decimal comma and its sign.
std::string TekstOpakowan(const Decimal& d) { return d.isZero() ? std::string() : TekstIlosci(d); }

Decimal Bez(const Decimal& d) { return d < Decimal(0) ? -d : d; }

}  // namespace

void DokumentRO::JednaPozycja() {
  const auto& P = w_.P;
  cenaNetto_ = Bez(Liczba(P[4]));
  cenaBrutto_ = Bez(Liczba(P[5]));
  ilosc_ = Liczba(P[6]);
  przelicznik_ = Liczba(P[7]);
  rabat_ = Liczba(P[10]);
  rabat2_ = Liczba(P[14]);
  kodVat_ = P[3];
  P3 = P[3];
  if (opcje_.Wycena == 1) P3 = "--";
  if (wycena_.dostawy) {
    kodVat_ = P[21];
    P3 = P[21];
    ilosc_ = Liczba(P[17]);
    cenaNetto_ = Liczba(P[18]);
    cenaBrutto_ = Liczba(P[19]);
  }
  ++LP;
  if (opcje_.Wycena != 0) rabat_ = rabat2_ = Decimal();

  // The weight, of the quantity in the article's unit.
  WQ.Dodaj(LP, P[8], P[1], (Liczba(P[24]) * ilosc_).rounded(3), P[23]);
  P2 = P[2];
  Jednostki();
  Opakowania();
  WartosciPozycji();

  // The name in lines of the name width: the first with the row, the others under it, then the
  // second name, the identifier, the description of the group's first position (its line breaks as
  // blanks), the location and the batches.
  std::vector<LiniaPozycji> linie =
      NazwaILinie(szerokoscNazwy_, {.nazwa2 = P[11],
                                    .identyfikator = opcje_.Identw2Linii == 1,
                                    .opis = true,
                                    .opisWJednejLinii = true,
                                    .lokalizacja = opcje_.Lokalizacja == 1,
                                    .lokalizacjaZPrzedrostkiem = TrybTekstowyRaportu() && opcje_.Identw2Linii == 1});
  if (opcje_.NrSeriiDataWaznosci == 1) NrSeriiDateWaznosci(linie);
  DrukujWierszPozycji(linie, opcje_.PozycjeRozdzielajLinia == 1);
}

// The unit of measure of the quantity and the prices; to the sale unit through the ratio of its
// factor to the position's.
void DokumentRO::Jednostki() {
  const auto& P = w_.P;
  magazyn::JednostkaWiersza w{ilosc_, cenaNetto_, cenaBrutto_, przelicznik_, {}};
  PrzeliczJednostki({.jednostki = opcje_.Jednostki,
                     .wycena = opcje_.Wycena,
                     .dostawy = wycena_.dostawy,
                     .przezStosunek = true,
                     .wskazowki = false},
                    Liczba(P[29]).toDouble(), Liczba(P[30]).toDouble(), w);
  ilosc_ = w.ilosc;
  cenaNetto_ = w.cenaNetto;
  cenaBrutto_ = w.cenaBrutto;
}

// The packaging received and issued, each with its sign, as the sums print them: the rows add up to
// the sums. A figure of 9 characters or more prints in the small form, both of the row's.
void DokumentRO::Opakowania() {
  const Decimal wydano = Liczba(w_.P[31]).rounded(4), przyjeto = Liczba(w_.P[32]).rounded(4);
  sumaWydano_ += wydano;
  sumaPrzyjeto_ += przyjeto;
  WYDANO = TekstOpakowan(wydano);
  PRZYJETO = TekstOpakowan(przyjeto);
  if (TrybTekstowyRaportu()) return;
  const bool mala = std::max(utf8::Length(WYDANO.clip()), utf8::Length(PRZYJETO.clip())) >= 9;
  magazyn::FormaLiczb(Raport, {"PRZYJETO", "WYDANO"}, mala, yJednostki_);
}

// The row's values and the prices it shows, by the pricing basis; packaging taken back (a position
// of kind "P") counts negative.
void DokumentRO::WartosciPozycji() {
  magazyn::WartosciPozycji w;
  if (wycena_.dostawy) {
    // Each receipt delivery at its own purchase price, on its own calculation side.
    w = magazyn::WartosciDostawy(w_.P[28], cenaNetto_, cenaBrutto_, ilosc_, kodVat_);
  } else if (opcje_.Wycena == 1) {
    // The purchase values of the group; the prices are the values of one unit.
    w.netto = cenaNetto_;
    w.brutto = cenaBrutto_;
    w.cenaNetto = Podziel(w.netto, ilosc_, 2);
    w.cenaBrutto = Podziel(w.brutto, ilosc_, 2);
  } else {
    w = magazyn::Wartosci(DOKMRAP.BRUTTO_NETTO.str(), cenaNetto_, cenaBrutto_, ilosc_,
                          magazyn::CzynnikRabatu(rabat_, rabat2_), kodVat_);
    if (opcje_.Wycena != 0) {
      w.cenaNetto = cenaNetto_;
      w.cenaBrutto = cenaBrutto_;
    }
  }
  wartoscNetto_ = w_.P[13] == "P" ? -w.netto : w.netto;
  wartoscBrutto_ = w_.P[13] == "P" ? -w.brutto : w.brutto;
  sumaNetto_ += wartoscNetto_;
  sumaBrutto_ += wartoscBrutto_;
  CENA_NETTO = w.cenaNetto;
  CENA_BRUTTO = w.cenaBrutto;
  WAR_NETTO = wartoscNetto_;
  WAR_BRUTTO = wartoscBrutto_;
}

// Batch numbers and expiry dates: one line per batch the function gives, with its quantity as the
// function gives it (under purchase values the row's quantity), else the group's own batch number
// and expiry date with its summed quantity.
void DokumentRO::NrSeriiDateWaznosci(std::vector<LiniaPozycji>& linie) {
  const auto& P = w_.P;
  std::vector<magazyn::Partia> partie = wycena_.dostawy ? PartiePozycji(0, Liczba(P[22]).toDouble())
                                                        : PartiePozycji(Liczba(P[16]).toDouble(), 0);
  if (opcje_.Wycena == 1)
    for (auto& p : partie) p.ilosc = ilosc_;
  if (partie.empty()) {
    const auto data = static_cast<std::int32_t>(Liczba(P[26]).toInt());
    if (data <= 0 && P[27].empty()) return;
    partie.push_back({P[27], data, Liczba(P[6])});
  }
  for (const auto& p : partie) linie.push_back({"S: " + p.numer, TekstIlosci(p.ilosc), false, magazyn::TekstDaty(p.data)});
}

// The summary: the packaging sums (the received sum with its sign) and the totals, the document's
// own at sale prices, else the sums of the rows, both with their signs.
void DokumentRO::Podsumowanie() {
  SUMA_WYDANO = TekstOpakowan(sumaWydano_);
  SUMA_PRZYJETO = TekstOpakowan(sumaPrzyjeto_);
  if (!TrybTekstowyRaportu()) {
    const bool mala = std::max(utf8::Length(SUMA_WYDANO.clip()), utf8::Length(SUMA_PRZYJETO.clip())) >= 9;
    magazyn::FormaLiczb(Raport, {"SUMA_PRZYJETO", "SUMA_WYDANO"}, mala, ySum_);
  }
  DANEPRACOWNIKA = opcje_.DrukujPracownika == 1 ? PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip() : std::string();
  NETTO = opcje_.Wycena == 0 ? DOKMRAP.WARTOSC_NETTO.value() : sumaNetto_;
  BRUTTO = opcje_.Wycena == 0 ? DOKMRAP.WARTOSC_BRUTTO.value() : sumaBrutto_;
  DrukujPasmo("PODSUMOWANIE");
}

// After the summary: no VAT summary; the weights only as the list with its total.
void DokumentRO::Zakonczenie() {
  DrukujZakonczenie(opcje_, /*drukujVat*/ false, "", static_cast<std::uint8_t>(opcje_.DrukujWage == 1 ? 1 : 0), "Razem: ",
                    "Specyfikacja wydanych egzemplarzy");
}

}  // namespace kv
