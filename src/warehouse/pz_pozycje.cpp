// The positions of the receipt document: one query per document (zapytanie_pz.h), and for each row
// the sign of a position against its document, what an issue correction gave back (against the
// position it corrects, or by the deliveries it returned), the quantity in the position's unit, the
// fonts of long texts, its values by the document's calculation side, its name in lines of the name
// width, the lines under it (name, second name, identifier, description, location, serial number,
// expiry date, stock); then the check of the printed positions, the summary and the sections after
// the positions.
#include <string>

#include "frame/printout_helpers.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/tarvix/tarvix.h"
#include "warehouse/dokument_pz.h"

namespace kv {

using namespace kelda;
using magazyn::Liczba;
using magazyn::RozmiarCzcionki;
using magazyn::TekstIlosci;

namespace {

// A quantity in its position's unit: a converter of 0 leaves it undivided.
Decimal WJednostce(const Decimal& ilosc, const Decimal& przelicznik) {
  return przelicznik.isZero() ? ilosc : (ilosc / przelicznik).rounded(4);
}

Decimal Modul(const Decimal& d) { return d < Decimal(0) ? -d : d; }

}  // namespace

void DokumentPZ::Pozycje(const std::string& sql) {
  sulrun::EXECSQL(sql);
  // A document printed without its positions would be wrong: the run ends with the database's text.
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    for (int i = 1; i <= 22; ++i) {
      const auto* pole = vax.Field(i);
      P[i] = pole ? pole->clip() : std::string();
    }
    JednaPozycja();
    PokazPostep();
  }
  sulrun::CLOSESQL();
}

void DokumentPZ::JednaPozycja() {
  cenaNetto_ = Liczba(P[4]);
  cenaBrutto_ = Liczba(P[5]);
  przelicznik_ = Liczba(P[7]);
  ilosc_ = Liczba(P[6]);
  rabat_ = Liczba(P[10]);
  rabat2_ = Liczba(P[15]);
  ++LP;
  STAN2 = "";
  if (opcje_.Wycena != 0) rabat_ = rabat2_ = Decimal();
  czynnik_ = magazyn::CzynnikRabatu(rabat_, rabat2_);
  if (!IloscWiersza()) return;

  sumaIlosci_ += ilosc_;
  ILOSC2 = TekstIlosci(ilosc_);
  if (opcje_.DrukujStan == 1) STAN2 = TekstIlosci(Liczba(P[22]).rounded(4));
  Czcionki();
  WartosciPozycji();

  std::vector<std::string> nazwa = magazyn::LinieTekstu(P[1], szerokoscNazwy_);
  TOWAR = nazwa.empty() ? std::string() : nazwa.front();
  P8 = P[8];
  P19 = P[19];
  P2 = P[2];
  P3 = P[3];
  DodajEgzemplarz(Liczba(P[14]).toDouble(), P[1], P[8]);
  if (opcje_.NieDrukujNazwyCD == 1) P[11].clear();

  // The position with the lines under it stays on one page.
  const std::vector<LiniaDalsza> linie = LinieDalsze();
  WierszTabeli(Raport.band("POZYCJE").height() + static_cast<int>(linie.size()) * Raport.band("POZYCJA2").height(),
               "NAGLOWEKSTRONY");
  DrukujPasmo("POZYCJE");
  for (const auto& l : linie) {
    OPIS_NRSER_DATWAZ = l.opis;
    LINIAOPISU = l.tekst;
    DrukujPasmo("POZYCJA2");
    STAN2 = "";  // the stock shows on the first line only
  }
  OPIS_NRSER_DATWAZ = "";
  LINIAOPISU = "";
  if (TrybTekstowyRaportu() && opcje_.PozycjeRozdzielajLinia == 1 && LP < liczbaPozycji_) tarvix::LINIARAPORTUTXT();
}

bool DokumentPZ::IloscWiersza() {
  ilosc_ = magazyn::IloscWKierunkuDokumentu(DOKMRAP.SYGNATURA.str(), P[13], ilosc_);
  const bool dostawy = zapytanie_.wycena.dostawy;
  if (dostawy && ilosc_ < Decimal(0)) {
    // The goods a delivery took back, at its purchase value: no discount.
    ilosc_ = -ilosc_;
    czynnik_ = Decimal(1);
  }
  if (kontekst_ == KontekstPZ::KorektaPrzyjecia) ilosc_ = Modul(ilosc_);
  IloscWJednostce();
  if (KorektaWydaniaPZ(kontekst_)) {
    if (dostawy) {
      cenaNetto_ = (przelicznik_ * cenaNetto_).rounded(2);
      cenaBrutto_ = (przelicznik_ * cenaBrutto_).rounded(2);
    } else {
      Korygowana();
    }
    // A position the correction left as it was gave nothing back: it prints nothing.
    if (ilosc_.isZero()) return false;
  }
  return true;
}

void DokumentPZ::IloscWJednostce() {
  ilosc_ = WJednostce(ilosc_, przelicznik_);
  // The catalogue's price is the article's, of its base unit; the quantity is in the position's.
  if (opcje_.Wycena == 1 && !zapytanie_.wycena.dostawy && !przelicznik_.isZero()) {
    cenaNetto_ = (przelicznik_ * cenaNetto_).rounded(2);
    cenaBrutto_ = (przelicznik_ * cenaBrutto_).rounded(2);
  }
}

// An issue correction's position against the position it corrects: what it gave back is the
// corrected quantity less its own, at the corrected position's prices and discounts.
void DokumentPZ::Korygowana() {
  sulrun::ESQL2(ZapytaniePozycjiKorygowanej(Liczba(P[18]).toDouble()));
  SprawdzBlad();
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  // A position that names no corrected position keeps its own quantity and prices.
  if (vax2.Next() == 0) {
    auto kolumna = [&](int n) {
      const auto* pole = vax2.Field(n);
      return pole ? Liczba(pole->clip()) : Decimal();
    };
    ilosc_ = WJednostce(kolumna(3), kolumna(4)) - ilosc_;
    cenaNetto_ = Modul(kolumna(1));
    cenaBrutto_ = Modul(kolumna(2));
    rabat_ = kolumna(5);
    rabat2_ = kolumna(6);
    czynnik_ = magazyn::CzynnikRabatu(rabat_, rabat2_);
  }
  sulrun::CLOSESQL2();
}

// Long quantities print smaller and a little lower, on the unit's line (and the summary's sum with
// them); a position from the thousandth on has a smaller ordinal; a long unit prints smaller.
void DokumentPZ::Czcionki() {
  if (!TrybTekstowyRaportu()) {
    const bool dluga = utf8::Length(ILOSC2.clip()) > 8;
    auto ilosc = Raport.control("ILOSC2");
    RozmiarCzcionki(ilosc, dluga ? 6 : 8);
    ilosc.setY(dluga ? yJednostki_ + 15 : yJednostki_);
    auto suma = Raport.control("CSUMA_ILOSCI");
    RozmiarCzcionki(suma, dluga ? 6 : 8);
    suma.setY(dluga ? yRazem_ + 15 : yRazem_);
  }
  RozmiarCzcionki(Raport.control("LP"), LP > 999 ? 6 : 8);
  if (!zbiorczy_) RozmiarCzcionki(Raport.control("VAX:P2"), utf8::Length(P[2]) > 5 ? 7 : 8);
}

// The row's values by the document's calculation side, its prices after the discount, and the sums
// of a document whose totals are its rows'.
void DokumentPZ::WartosciPozycji() {
  WartosciWiersza();
  cenaNetto_ = (czynnik_ * cenaNetto_).rounded(2);
  cenaBrutto_ = (czynnik_ * cenaBrutto_).rounded(2);
  CENA_NETTO = cenaNetto_;
  CENA_BRUTTO = cenaBrutto_;
  WAR_NETTO = wartoscNetto_;
  WAR_BRUTTO = wartoscBrutto_;
  // A negative price shows its minus from now on; a very large one prints smaller.
  if (zbiorczy_) return;
  if (cenaNetto_ < Decimal(0) && !cenyZeZnakiem_) {
    cenyZeZnakiem_ = true;
    for (auto k : {"CENA_NETTO", "CENA_BRUTTO"}) Raport.control(k).setPicture("@n-11`2");
  }
  if (Modul(cenaNetto_) > Decimal(9999999) && !duzeCeny_) {
    duzeCeny_ = true;
    for (auto k : {"CENA_NETTO", "CENA_BRUTTO"}) RozmiarCzcionki(Raport.control(k), 7);
  }
}

void DokumentPZ::WartosciWiersza() {
  const magazyn::WartosciPozycji w = magazyn::Wartosci(DOKMRAP.BRUTTO_NETTO.str(), cenaNetto_, cenaBrutto_, ilosc_,
                                                        czynnik_, P[3], Decimal(), DOKMRAP.OBIE_CENY == 1);
  wartoscNetto_ = w.netto;
  wartoscBrutto_ = w.brutto;
  if (SumujWartosci()) {
    sumaNetto_ += wartoscNetto_;
    sumaBrutto_ += wartoscBrutto_;
  }
}

// The totals are the rows' sums for prices other than the document's own, for corrections and
// returns, and for a receipt after corrections.
bool DokumentPZ::SumujWartosci() const {
  return opcje_.Wycena != 0 || KorektaWydaniaPZ(kontekst_) || kontekst_ == KontekstPZ::KorektaPrzyjecia ||
         !numerKorygowanego_.empty();
}

// The lines under a position, in order: the name's further lines, the second name, the identifier,
// the description, the location, the serial number and the expiry date; one empty line for the
// stock when there is none of them.
std::vector<DokumentPZ::LiniaDalsza> DokumentPZ::LinieDalsze() {
  std::vector<LiniaDalsza> linie;
  auto dodaj = [&](std::string_view tekst, std::string opis = {}) {
    for (auto& l : magazyn::LinieTekstu(tekst, szerokoscNazwy_)) {
      linie.push_back({std::move(opis), std::move(l)});
      opis.clear();  // the caption on the first line only
    }
  };
  const std::vector<std::string> nazwa = magazyn::LinieTekstu(P[1], szerokoscNazwy_);
  for (std::size_t i = 1; i < nazwa.size(); ++i) linie.push_back({{}, nazwa[i]});
  dodaj(P[11]);
  if (opcje_.Identw2Linii == 1 && opcje_.DrukujIndeks != 3 && !P[8].empty()) linie.push_back({{}, P[8]});
  if (opcje_.DrukujOpisPozycji == 1 && !P[12].empty()) {
    POZDM.ID_POZ_DOK_MAG = Liczba(P[14]).toDouble();
    if (Access<POZYCJA_DOKUMENTU_MAGAZYNOWEGO>().Fetch(PK_POZYCJA_DOKUMENTU_MAGAZYNOWEGO) == 0) dodaj(POZDM.OPIS.clip());
  }
  if (opcje_.Lokalizacja == 1 && !P[20].empty()) linie.push_back({{}, TrybTekstowyRaportu() ? "Lok:" + P[20] : P[20]});
  // Without the identifier column the caption goes into the text (on the collective receipt only
  // with the identifier under the name).
  const bool bezKolumny = opcje_.Identw2Linii == 1 || (opcje_.DrukujIndeks == 3 && !zbiorczy_);
  if (opcje_.DrukujNrSerii == 1 && !P[16].empty()) {
    if (bezKolumny) dodaj("Nr serii: " + P[16]);
    else dodaj(P[16], "Nr serii");
  }
  const auto waznosc = static_cast<std::int32_t>(Liczba(P[17]).toInt());
  if (opcje_.DrukujDateWaznosci == 1 && waznosc > 0) {
    const std::string data = magazyn::TekstDaty(waznosc);
    linie.push_back(bezKolumny ? LiniaDalsza{{}, "Data ważności: " + data} : LiniaDalsza{"Data ważności", data});
  }
  if (linie.empty() && opcje_.DrukujStan == 1) linie.push_back({});
  return linie;
}

// A document that is no correction prints all its positions; printed ones that differ from them (a
// document changed while it printed, a position whose article is gone) end the run without output.
void DokumentPZ::SprawdzLiczbePozycji() {
  if (DOKMRAP.DOK_KOREKTY != 0) return;
  const auto pozycji = magazyn::Liczba(
      sulrun::FUNCSQL(ZapytanieLiczbyPozycjiPZ(DOKMRAP.ID_DOK_MAGAZYNOWEGO, zapytanie_.warunekPozycji))).toInt();
  SprawdzBlad();
  if (pozycji != LP)
    Odmowa("Wydrukowano inną ilość pozycji niż posiada dokument magazynowy.|Proszę ponowić wydruk lub skontaktować się "
           "z administratorem.");
}

// The summary: the quantity sum and the totals (the document's own, or its rows' sums), as amounts.
void DokumentPZ::Podsumowanie() {
  Decimal netto = Modul(DOKMRAP.WARTOSC_NETTO.value()), brutto = Modul(DOKMRAP.WARTOSC_BRUTTO.value());
  CSUMA_ILOSCI = TekstIlosci(sumaIlosci_);
  DANEPRACOWNIKA = opcje_.DrukujPracownika == 1 ? PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip() : std::string();
  if (SumujWartosci()) {
    netto = sumaNetto_;
    brutto = sumaBrutto_;
  }
  WARTOSC_NETTO = netto;
  WARTOSC_BRUTTO = brutto;
  DrukujPasmo("PODSUMOWANIE");
}

// After the positions: the toolkit's sections, the quantity summary of a receipt correction
// counting the positions of its kind ("R" of a return, "P" of the receipt after corrections).
void DokumentPZ::Zakonczenie() {
  std::string rodzaj;
  if (kontekst_ == KontekstPZ::KorektaPrzyjecia)
    rodzaj = poKorektach_ ? " and p.rodzaj_pozycji='P'" : " and p.rodzaj_pozycji='R'";
  DrukujZakonczenie(opcje_, opcje_.DrukujVat == 1, rodzaj, 0, "", "Specyfikacja przyjętych egzemplarzy");
}

}  // namespace kv
