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

using magazyn::RozmiarCzcionki;

void DokumentWZ::Pozycje() {
  sulrun::ESQL2(ZapytaniePozycjiWZ(klucze_, DOKMRAP.ID_DOK_MAGAZYNOWEGO, DOKMRAP.ID_KONTRAHENTA, KON.ID_GRUPY));
  // A document printed without its positions would be wrong: the run ends with the database's text.
  SprawdzBlad();
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    for (int i = 1; i <= 32; ++i) {
      const auto* pole = vax2.Field(i);
      w_.P[i] = pole ? pole->clip() : std::string();
    }
    JednaPozycja();
    PokazPostep();
  }
  sulrun::CLOSESQL2();
}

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
  std::vector<std::string> nazwa = magazyn::LinieTekstu(P[1], szerokoscNazwy_);
  TOWAR = nazwa.empty() ? std::string() : nazwa.front();
  P8 = P[8];
  P25 = P[25];
  const double idPozycji = Liczba(P[16]).toDouble();
  DodajEgzemplarz(idPozycji, P[1], P[8]);
  std::vector<LiniaPozycji> linie;
  for (std::size_t i = 1; i < nazwa.size(); ++i) linie.push_back({nazwa[i]});
  for (auto& l : magazyn::LinieTekstu(nazwa2, szerokoscNazwy_)) linie.push_back({std::move(l)});
  if (opcje_.Identw2Linii == 1 && opcje_.DrukujIndeks != 3) linie.push_back({P[8]});
  // The description: the position's whole text (the query gives a short one); a grouped row is no
  // single position and has none.
  if (!P[12].empty() && opcje_.DrukujOpisPozycji == 1 && idPozycji > 0) {
    POZDM.ID_POZ_DOK_MAG = idPozycji;
    if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) == 0)
      for (auto& l : magazyn::LinieTekstu(POZDM.OPIS.clip(), szerokoscNazwy_)) linie.push_back({std::move(l)});
  }
  if (!P[15].empty() && opcje_.Lokalizacja == 1)
    linie.push_back({TrybTekstowyRaportu() && opcje_.Identw2Linii == 1 ? "Lok:" + P[15] : P[15], {}, true});
  if (opcje_.NrSeriiDataWaznosci == 1) NrSeriiDateWaznosci(linie);

  int wysokosc = Raport.band("POZYCJE").height();
  for (const auto& l : linie) wysokosc += Raport.band(l.lokalizacja ? "POZYCJA3" : "POZYCJA2").height();
  WierszTabeli(wysokosc, "NAGLOWEKSTRONY");
  DrukujPasmo("POZYCJE");
  for (const auto& l : linie) {
    if (l.lokalizacja) {
      LINIALOKALIZACJI = l.tekst;
      DrukujPasmo("POZYCJA3");
      continue;
    }
    LINIAOPISU = l.tekst;
    DOSTAWA_ILOSC = l.ilosc;
    DOSTAWA_DATA = "";
    DrukujPasmo("POZYCJA2");
  }
  LINIAOPISU = "";
  DOSTAWA_ILOSC = "";
  if (TrybTekstowyRaportu() && opcje_.PozycjeRozdzielajLinia == 1 && LP < liczbaPozycji_) tarvix::LINIARAPORTUTXT();
}

// The unit of measure of quantities and prices: the position's own, the article's base unit or its
// sale unit. No factor of 0 divides: the quantity (or price) is then left as it is, or 0.
void DokumentWZ::Jednostki() {
  const auto& P = w_.P;
  const bool dostawy = wycena_.dostawy;
  przelicznikSprzZnany_ = false;
  switch (opcje_.Jednostki) {
    case 0:
      if (!przelicznik_.isZero()) ilosc_ = (ilosc_ / przelicznik_).rounded(4);
      if (dostawy || opcje_.Wycena == 2) {
        cenaNetto_ = (cenaNetto_ * przelicznik_).rounded(2);
        cenaBrutto_ = (cenaBrutto_ * przelicznik_).rounded(2);
      }
      break;
    case 1:
      if (opcje_.Wycena == 0) {
        cenaNetto_ = magazyn::Podziel(cenaNetto_, przelicznik_, 2);
        cenaBrutto_ = magazyn::Podziel(cenaBrutto_, przelicznik_, 2);
      }
      P2 = sulrun::FUNCSQL("select skrot from jednostka  with (nolock)  where id_jednostki=" + Id(Liczba(P[29]).toDouble()));
      SprawdzBlad();
      break;
    case 2: {
      sulrun::EXECSQL("select skrot,przelicznik from jednostka with (nolock) where id_jednostki=" +
                      Id(Liczba(P[30]).toDouble()));
      SprawdzBlad();
      auto& vax = ResultFileOf(ResultFileId::VAX);
      // Without the sale unit the position keeps its own unit, quantity and prices.
      if (vax.Next() == 0) {
        P2 = VAX.P1.clip();
        przelicznikSprz_ = Liczba(VAX.P2.clip());
        przelicznikSprzZnany_ = true;
        if (!przelicznik_.isZero()) ilosc_ = magazyn::Podziel(ilosc_, przelicznikSprz_, 4);
        if (opcje_.Wycena == 0) {
          cenaNetto_ = (magazyn::Podziel(cenaNetto_, przelicznik_, 15) * przelicznikSprz_).rounded(2);
          cenaBrutto_ = (magazyn::Podziel(cenaBrutto_, przelicznik_, 15) * przelicznikSprz_).rounded(2);
        } else if (dostawy) {
          cenaNetto_ = (przelicznikSprz_ * cenaNetto_).rounded(4);
          cenaBrutto_ = (przelicznikSprz_ * cenaBrutto_).rounded(4);
        } else if (opcje_.Wycena == 2) {
          cenaNetto_ = (przelicznikSprz_ * cenaNetto_).rounded(2);
          cenaBrutto_ = (przelicznikSprz_ * cenaBrutto_).rounded(2);
        }
      }
      sulrun::CLOSESQL();
      break;
    }
    default: break;
  }
}

// Long quantities and identifiers print smaller; the quantity then sits a little lower, on the
// unit field's line, and so do the summary's sums.
void DokumentWZ::Czcionki() {
  const bool tekstowy = TrybTekstowyRaportu();
  if (!tekstowy) {
    const bool dluga = utf8::Length(ILOSC2.clip()) >= 9;
    for (auto k : {"ILOSC2:2", "WYDANO"}) {
      auto c = Raport.control(k);
      RozmiarCzcionki(c, dluga ? 6 : 8);
      c.setY(dluga ? yJednostki_ + 15 : yJednostki_);
    }
    if (dluga && !maleSumy_) {
      maleSumy_ = true;
      for (auto k : {"CSUMA_ILOSCI", "SUMA_WYDANO"}) {
        auto c = Raport.control(k);
        RozmiarCzcionki(c, 6);
        c.setY(ySumIlosci_ + 15);
      }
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
    if (utf8::Clip(strona_) == "Brutto") {
      wartoscBrutto_ = (cenaBrutto_ * ilosc_).rounded(2);
      wartoscNetto_ =
          sulrun::OBLICZNETTO(wartoscBrutto_, kodVat_, magazyn::PodstawaMarzy((marza * ilosc_).rounded(2))).rounded(2);
    } else {
      wartoscNetto_ = (cenaNetto_ * ilosc_).rounded(2);
      wartoscBrutto_ = sulrun::OBLICZBRUTTO(wartoscNetto_, kodVat_).rounded(2);
    }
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
  sulrun::EXECSQL(dostawy ? "select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (0," + Id(Liczba(P[22]).toDouble()) + ")"
                          : "select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (" + Id(Liczba(P[16]).toDouble()) +
                                ",0)");
  SprawdzBlad();
  struct Partia {
    std::string numer;
    std::int32_t data;
    Decimal ilosc;
  };
  std::vector<Partia> partie;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    Decimal ilosc = Liczba(VAX.P3.clip());
    if (opcje_.Jednostki == 0 && !przelicznik_.isZero()) ilosc = (ilosc / przelicznik_).rounded(4);
    if (opcje_.Jednostki == 2 && przelicznikSprzZnany_) ilosc = magazyn::Podziel(ilosc, przelicznikSprz_, 4);
    if (dostawy && ilosc.isZero()) ilosc = ilosc_;
    partie.push_back({VAX.P1.clip(), static_cast<std::int32_t>(Liczba(VAX.P2.clip()).toInt()), ilosc});
  }
  sulrun::CLOSESQL();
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
