// WZ_ZbiorczeRap: the collective issue summary, "Specyfikacja rozchodu zbiorczego". The goods
// issued by all documents the user marked in a list of the host (`zaznaczone` of the user: use 4
// trade documents, use 1 warehouse documents, by the launch context) print as one table, summed per
// article, unit, VAT code, price, descriptive columns and the documents' calculation side, with the
// numbers of the marked documents in the header, the quantity sum and totals, the order numbers,
// quantity and weight summaries and the signatures.
//
// Refused, with a warning and nothing printed: a launch context of neither list, nothing marked, and
// a marked set with receipt positions other than returned packaging or with corrections.
//
// Layout KOLVA122$REPORT of module kolva122; report 47. The run's one record is the session's
// company, so one run prints one summary.
#include "warehouse/wz_zbiorcze_rap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"
#include "warehouse/wz_zbiorcze.h"

namespace kv {

using namespace kelda;
using magazyn::Id;
using magazyn::Liczba;
using magazyn::TekstIlosci;

namespace {

constexpr OpisRaportu kOpis{"WZ_ZbiorczeRap", "kolva122", "KOLVA122$REPORT", "KOLVA122$PROGRESSWINDOW", "FIRMA", 1,
                            /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ true};

constexpr std::string_view kTytul = "Specyfikacja rozchodu zbiorczego";
// The name's controls, in the caption band and under a row.
constexpr std::string_view kPolaNazwy[] = {"NAZWA_STR", "PUSTE_LOPIS", "TOWAR", "LINIAOPISU", "LINIALOKALIZACJI", "RAZEM_STR"};
// The price columns' width: without prices the middle columns move right by it.
constexpr int kKolumnyCen = 2720;

}  // namespace

WydanieZbiorcze::WydanieZbiorcze(std::uint8_t podglad, double id) : WydrukWydania(kOpis, podglad, id) {
  JedenPrzebiegFirmy();
  auto& r = Raport;
  r.bind("OPISZAZNACZENIA", OPISZAZNACZENIA);
  r.bind("NUMERY_DOK_ZAZ", NUMERY_DOK_ZAZ);
  r.bind("WYDANO_PUSTE", WYDANO_PUSTE);
  r.bind("CSUMA_ILOSCI", CSUMA_ILOSCI);
  r.bind("DZIEN", DZIEN);
}

[[noreturn]] void WydanieZbiorcze::Odmowa(std::string_view tekst) {
  sulrun::MSG_OSTRZEZENIE(tekst);
  OdpowiedzRaportu = 2;
  ZakonczRaport();
}

// --- Start of the run: the keys, the marked set, the refusals and the query pieces.

void WydanieZbiorcze::PoczatekRaportu() {
  GODZINA = FormatPicture(Value(static_cast<long long>(CLOCK())), "@t7");
  DZIEN = TODAY();
  opcje_ = WczytajOpcjeWydania();
  if (utf8::Clip(opcje_.Sortowanie).empty()) opcje_.Sortowanie = std::string(magazyn::kWgPorzadkuDodawania);

  WyborZaznaczonych();
  Odmowy();

  wycena_ = CzesciWycenyZbiorczej({.Wycena = opcje_.Wycena, .Po_Pozycjach = opcje_.Po_Pozycjach,
                                   .IdCeny = opcje_.IdCeny});
  OPISWYCENY = opcje_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + wycena_.opisWyceny : std::string();
  // The name's characters a line: the layout's name column holds 30 (it has no symbol column), the
  // plain-text table 21; without prices 50.
  szerokoscNazwy_ = opcje_.Wycena == 3 ? 50 : TrybTekstowyRaportu() ? 21 : 30;
}

// The marked set of the launch context, its subtitle and the numbers of its documents.
void WydanieZbiorcze::WyborZaznaczonych() {
  auto z = ZaznaczoneKontekstu(utf8::Clip(PRL.KONTEKST.str()), GLO.ID_UZYTKOWNIKA);
  if (!z)
    Odmowa("Specyfikację rozchodu zbiorczego można wydrukować tylko z listy dokumentów handlowych lub "
           "magazynowych!");
  zaznaczone_ = std::move(*z);
  const std::string jest = sulrun::FUNCSQL(zaznaczone_.sprawdzenie);
  SprawdzBlad();
  if (utf8::Clip(jest) != "1") Odmowa(zaznaczone_.brakZaznaczen);
  filtrLiczby_ = zaznaczone_.warunekKontroli;
  NAGLOWEKDOKUMENTU = std::string(kTytul);
  OPISZAZNACZENIA = zaznaczone_.podtytul;
}

// Receipts (other than packaging given back) and corrections are refused; then the number list.
void WydanieZbiorcze::Odmowy() {
  const Decimal odmowy = Liczba(sulrun::FUNCSQL(ZapytanieOdmowyWZZbiorczego(zaznaczone_.warunekKontroli)));
  SprawdzBlad();
  if (odmowy > Decimal(0))
    Odmowa("Nie można wydrukować Specyfikacji rozchodu zbiorczego dla dokumentów przychodowych lub korekt!");
  sulrun::ESQL2(zaznaczone_.zapytanieNumerow);
  SprawdzBlad();
  std::string numery;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) numery = utf8::Left(std::string(utf8::Clip(numery)) + VAX2.P1.clip() + ",", 1000);
  sulrun::CLOSESQL2();
  NUMERY_DOK_ZAZ = numery;
}

// The right ArtykCenOZ for every warehouse of the marked documents: one warehouse without it hides
// the prices (under purchase values; at sale prices when any document there is valued at purchase
// prices).
void WydanieZbiorcze::PrawoDoCen() {
  const PrawoMagazynow p = PrawoDoCenMagazynow(ZapytanieMagazynowWZZbiorczego(zaznaczone_.warunekPozycji));
  UkryjCenyBezPrawa(opcje_.Wycena, p.prawo, p.cenyZakupu);
}

// --- The layout, when the report opens.

void WydanieZbiorcze::UkladRaportu() {
  report::CurrentPrinter().fontOption = 3;
  // The footer: the program and the database's version, its last four digits as 1.23.4.
  const long long v = (GLO.WERSJABAZY.get().value() * Decimal(10000)).rounded(0).toInt() % 10000;
  std::string cyfry = std::to_string(v);
  cyfry.insert(0, 4 - cyfry.size(), '0');
  STOPKA = "Wydrukowano z programu Orvane dla Windows (wersja " + cyfry.substr(0, 1) + "." + cyfry.substr(1, 2) + "." +
           cyfry.substr(3, 1) + ")";
  UkryjPolaStopki();
  if (opcje_.DrukujGodzine == 1)
    for (auto k : {"GODZINA_STR", "GODZINA"}) Raport.control(k).unhide();

  if (opcje_.Wycena == 3) {
    // The VAT column stays; the price columns go and the columns between the name and them move
    // right into their place.
    KolumnyBezCen(Krawedz(7), kPolaNazwy, magazyn::kRamkiTabeli, kKolumnyCen, 0);
  } else {
    PrawoDoCen();
  }

  const bool tekstowy = TrybTekstowyRaportu();
  static constexpr const char* kNaglowki[] = {"Nr katalogowy", "Nr handlowy", "Kod kreskowy"};
  const char* naglowek = kNaglowki[std::min<int>(opcje_.DrukujIndeks, 2)];
  Raport.control("NAGLOWEKINDEKSU").setText(naglowek);
  Raport.control("NRKAT_STR").setText(naglowek);
  if (opcje_.DrukujIndeks >= 2) magazyn::RozmiarCzcionki(Raport.control("VAX2:P8"), 7);
  if (opcje_.Identw2Linii == 1)
    IdentyfikatorPodNazwa(Krawedz(3) + (opcje_.Wycena == 3 ? kKolumnyCen : 0), Raport.control("PUSTE_LOPIS").y(),
                          /*szerokoscTekstowo*/ false);
  if (tekstowy) NapisyTekstowe();
  if (opcje_.PozycjeRozdzielajLinia == 0) Raport.control("LINEPOZYCJI").hide();
  yJednostki_ = Raport.control("VAX2:P2").y();
}

// The captions as the plain-text library lays them out in fixed-width characters.
void WydanieZbiorcze::NapisyTekstowe() {
  if (opcje_.Wycena == 3) {
    NapisNazwyBezCen(opcje_.Identw2Linii == 1);
    return;
  }
  std::string n = "Nazwa artykułu";
  const std::size_t d = utf8::Length(n);
  if (d < static_cast<std::size_t>(szerokoscNazwy_)) n.insert(0, static_cast<std::size_t>(szerokoscNazwy_) - d, ' ');
  Raport.control("NAZWA_STR").setText(n);
}

// --- The one record: the whole summary.

void WydanieZbiorcze::PrzetworzRekord() {
  TrybSzybkiRaz(/*czcionkiArial*/ true);
  if (GLO.DRUKUJTEKSTOWO == 1) {
    // Fast mode's footer text keeps a serif face of its own.
    auto stopka = Raport.control("GLO:WYDRUKOWANOZPROGRAMU");
    report::FontSpec f = stopka.font();
    f.family = "MS Serif";
    f.size = 8;
    stopka.setFont(f);
  }
  PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  TytulDokumentu(kTytul);
  DrukujPasmo("NAGLOWEKFIRMY");
  DrukujPasmo("NAGLOWEK");
  NaglowekTabeli();
  sumaIlosci_ = sumaNetto_ = sumaBrutto_ = Decimal();
  DrukujPozycje(ZapytaniePozycjiWZZbiorczego({.Wycena = opcje_.Wycena,
                                              .Po_Pozycjach = opcje_.Po_Pozycjach,
                                              .IdCeny = opcje_.IdCeny,
                                              .DrukujIndeks = opcje_.DrukujIndeks,
                                              .sortowanie = opcje_.Sortowanie,
                                              .warunekPozycji = zaznaczone_.warunekPozycji}));
  Podsumowanie();
  Zakonczenie();
}

// One row: positions of the marked documents that agree in every grouped column.
void WydanieZbiorcze::JednaPozycja() {
  const auto& P = w_.P;
  Decimal cenaNetto = Liczba(P[4]), cenaBrutto = Liczba(P[5]);
  Decimal ilosc = Liczba(P[6]);
  const Decimal przelicznik = Liczba(P[7]);
  Decimal rabat = Liczba(P[10]), rabat2 = Liczba(P[14]);
  std::string kodVat = P[3];
  if (wycena_.dostawy) {
    // The receipt delivery's price per its own unit, into the unit; a receipt without a
    // factor gives no price.
    ilosc = Liczba(P[16]);
    cenaNetto = (magazyn::Podziel(Liczba(P[17]), Liczba(P[19]), 10) * przelicznik).rounded(2);
    cenaBrutto = (magazyn::Podziel(Liczba(P[18]), Liczba(P[19]), 10) * przelicznik).rounded(2);
    kodVat = P[20];
  }
  P3 = kodVat;
  // Packaging given back counts negative.
  if (P[13] == "P") ilosc = -ilosc;
  ++LP;
  if (opcje_.Wycena != 0) rabat = rabat2 = Decimal();

  // The weight, of the quantity in the base unit; rows of one identifier, name, unit and price
  // share a line of the weight summary, numbered by its own counter.
  WQ.Dodaj(static_cast<std::int32_t>(WQ.Wpisy().size()) + 1, P[8], P[1], (Liczba(P[22]) * ilosc).rounded(3), P[21],
           cenaNetto, /*scalaj*/ true);

  if (!przelicznik.isZero()) ilosc = (ilosc / przelicznik).rounded(4);
  sumaIlosci_ += ilosc;
  ILOSC2 = TekstIlosci(ilosc);
  P2 = P[2];
  WYDANO_PUSTE = "";

  // From the thousandth row the number prints smaller; so does a long quantity, a little lower.
  if (LP >= 1000) magazyn::RozmiarCzcionki(Raport.control("LP"), 6);
  magazyn::FormaLiczb(Raport, {"ILOSC2:2"}, utf8::Length(ILOSC2.clip()) >= 9, yJednostki_);

  Decimal wartoscNetto, wartoscBrutto;
  if (opcje_.Wycena == 1 && !wycena_.dostawy) {
    // The purchase values of the goods issued; packaging given back counts negative.
    wartoscNetto = ilosc < Decimal(0) ? -cenaNetto.rounded(2) : cenaNetto.rounded(2);
    wartoscBrutto = ilosc < Decimal(0) ? -cenaBrutto.rounded(2) : cenaBrutto.rounded(2);
    cenaNetto = magazyn::Podziel(wartoscNetto, ilosc, 2);
    cenaBrutto = magazyn::Podziel(wartoscBrutto, ilosc, 2);
  } else if (wycena_.dostawy) {
    wartoscNetto = (cenaNetto * ilosc).rounded(2);
    wartoscBrutto = (cenaBrutto * ilosc).rounded(2);
  } else {
    const magazyn::WartosciPozycji w =
        magazyn::Wartosci(P[23], cenaNetto, cenaBrutto, ilosc, magazyn::CzynnikRabatu(rabat, rabat2), kodVat);
    wartoscNetto = w.netto;
    wartoscBrutto = w.brutto;
    if (opcje_.Wycena == 0) {
      cenaNetto = w.cenaNetto;
      cenaBrutto = w.cenaBrutto;
    }
  }
  sumaNetto_ += wartoscNetto;
  sumaBrutto_ += wartoscBrutto;
  CENA_NETTO = cenaNetto;
  CENA_BRUTTO = cenaBrutto;
  WAR_NETTO = wartoscNetto;
  WAR_BRUTTO = wartoscBrutto;

  // The name in lines of the name width, the second name, the identifier under the name, the
  // description the row's positions share, the location.
  std::vector<magazyn::LiniaPozycji> linie =
      NazwaILinie(szerokoscNazwy_, {.nazwa2 = opcje_.NieDrukujNazwyCD == 1 ? std::string_view() : std::string_view(P[11]),
                                    .identyfikator = opcje_.Identw2Linii == 1 && !P[8].empty()});
  for (auto& l : magazyn::LinieTekstu(sulrun::REPLACEPROC2(P[12], "\r\n", " "), szerokoscNazwy_))
    linie.push_back({std::move(l)});
  if (opcje_.Lokalizacja == 1 && !P[15].empty())
    linie.push_back({TrybTekstowyRaportu() && opcje_.Identw2Linii == 1 ? "Lok:" + P[15] : P[15], {}, true});
  DrukujWierszPozycji(linie, opcje_.PozycjeRozdzielajLinia == 1);
}

// The summary: the quantity sum, the employee and the totals with their sign.
void WydanieZbiorcze::Podsumowanie() {
  CSUMA_ILOSCI = TekstIlosci(sumaIlosci_);
  DANEPRACOWNIKA = opcje_.DrukujPracownika == 1 ? PracownikSesji() : std::string();
  NETTO = sumaNetto_;
  BRUTTO = sumaBrutto_;
  DrukujPasmo("PODSUMOWANIE");
}

// After the rows: order numbers and the quantity summary over all marked documents, the
// weights, the signatures.
void WydanieZbiorcze::Zakonczenie() {
  if (opcje_.DrukujSpecZamKli >= 1)
    DrukujNumeryZamowien(ZapytanieNumerowZamowien(opcje_.DrukujSpecZamKli, zaznaczone_.warunekPozycji, true));
  if (opcje_.DrukujSpecIlosci == 1)
    DrukujSpecyfikacjeIlosciowa(ZapytanieSpecyfikacjiIlosciowej(zaznaczone_.warunekPozycji, true));
  DrukujSpecyfikacjeWagowa(opcje_.DrukujWage, "Waga razem: ");
  DrukujPasmo("PODPISY");
}

// The signatures in plain text take the first option 3; every other band the issue table's.
magazyn::OpcjeTekstowe WydanieZbiorcze::OpcjePasma(std::string_view pasmo, magazyn::Linia uzycie) const {
  if (pasmo == "PODPISY") return {100, 3, -1};
  return WydrukWydania::OpcjePasma(pasmo, uzycie);
}

// --- End of the run.

// The summary of several documents has no address to mail it to, and never the one an earlier
// printout of the session left.
void WydanieZbiorcze::KoniecDanych() {
  GLO.SUBJECT = NAGLOWEKDOKUMENTU.clip();
  GLO.EMAILADRESS = "";
}

void WZ_ZbiorczeRap(std::uint8_t podglad, double id) { WydanieZbiorcze(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(WZ_ZbiorczeRap);

}  // namespace kv
