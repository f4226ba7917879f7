// PZ_Zbiorcze_Rap: the collective receipt, "PRZYCHÓD ZBIORCZY". All positions of the purchase
// invoices the user marked in a list of the host (`zaznaczone` of the user, use 4) print as one
// receipt: the company header, the print date and time, the list of the invoices ("Dokumenty
// zakupu:" number, issue date), one table of their received positions priced by the variant (at
// the invoice positions' values, the catalogue price, the sale prices kept on the receipts, no
// prices), one summary, and the VAT lines per invoice and rate, the order numbers, the quantity
// summary, the copy codes received and the signatures.
//
// Refused, with a warning and nothing printed: a launch context of no purchase invoice list (the
// warehouse documents list too), and marked documents without a received quantity.
//
// Layout KOLVA154$REPORT of module kolva154 ("Dokument PZ"), the receipt document's with its own
// header; report 58. The run's one record is the session's company.
#include "warehouse/pz_zbiorcze_rap.h"

#include <string>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"
#include "warehouse/pz_zbiorcze.h"

namespace kv {

using namespace kelda;
using magazyn::Liczba;

namespace {

constexpr OpisRaportu kOpis{"PZ_Zbiorcze_Rap", "kolva154", "KOLVA154$REPORT", "KOLVA154$PROGRESSWINDOW", "FIRMA", 1,
                            /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ true};

constexpr std::string_view kTytul = "PRZYCHÓD ZBIORCZY";

}  // namespace

PrzychodZbiorczy::PrzychodZbiorczy(std::uint8_t podglad) : DokumentPZ(kOpis, podglad, 0, /*zbiorczy*/ true) {
  JedenPrzebiegFirmy();
  polaSum_[0] = "SUM_WAR_NETTO";
  polaSum_[1] = "SUM_WAR_BRUTTO";
  auto& r = Raport;
  r.bind("NR_DOK_HAN", NR_DOK_HAN);
  r.bind("DZIEN", DZIEN);
  r.bind("SUM_WAR_NETTO", WARTOSC_NETTO);
  r.bind("SUM_WAR_BRUTTO", WARTOSC_BRUTTO);
}

// --- Start of the run: the keys, the marked invoices, the receipt test, the price basis.

void PrzychodZbiorczy::PoczatekRaportu() {
  GODZINA = FormatPicture(Value(static_cast<long long>(CLOCK())), "@t7");
  DZIEN = TODAY();
  opcje_ = WczytajOpcjePZ();
  opcje_.DrukujStan = opcje_.DrukujKodKreskowy = opcje_.DrukujDateVAT = 0;
  opcje_.PrzedPoPozycjach = 0;  // the layout's extra fields never print
  kontekst_ = KontekstPZ::FakturaZakupu;

  auto z = ZaznaczonePrzychoduZbiorczego(utf8::Clip(PRL.KONTEKST.str()), GLO.ID_UZYTKOWNIKA);
  if (!z) Odmowa("Wydruk przychodu zbiorczego można wykonać tylko dla faktur zakupu!");
  zaznaczone_ = std::move(*z);
  filtrLiczby_ = zaznaczone_.warunekLiczby;
  funkcjaLiczby_ = "count(1)";
  TestPrzychodu();

  CzesciZapytania(sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak" && JedenDostawca());
  tytul_ = std::string(kTytul);
}

// Nothing received among the marked documents refuses the printout; a failing test ends the run
// with the database's text.
void PrzychodZbiorczy::TestPrzychodu() {
  const Decimal ilosc = Liczba(sulrun::FUNCSQL(ZapytanieTestuPrzychodu(zaznaczone_)));
  SprawdzBlad();
  if (ilosc.isZero())
    Odmowa("Nie można wydrukować przychodu zbiorczego, ponieważ nie znaleziono pozycji przychodowej!");
}

// The suppliers' price lists name the articles only when all marked invoices are of one supplier.
bool PrzychodZbiorczy::JedenDostawca() {
  sulrun::ESQL2(ZapytanieDostawcow(zaznaczone_));
  SprawdzBlad();
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  bool jeden = false;
  if (vax2.Next() == 0) {
    const Decimal od = Liczba(VAX2.P1.clip()), do_ = Liczba(VAX2.P2.clip());
    jeden = od == do_ && od > Decimal(0);
    dostawca_ = od.toDouble();
    grupaDostawcy_ = Liczba(VAX2.P3.clip()).toDouble();
  }
  sulrun::CLOSESQL2();
  return jeden;
}

// --- The layout, when the report opens.

void PrzychodZbiorczy::UkladRaportu() {
  // The detail area at the variant's margins; the page footer stays. Fast mode takes the top
  // margin out again.
  magazyn::UstawMarginesy(Raport, magazyn::KluczMarginesu("Margines górny"),
                          magazyn::KluczMarginesu("Margines boczny"), "");
  if (GLO.DRUKUJTEKSTOWO == 1) magazyn::ObszarNaGorze(Raport, "STOPKA");
  if (opcje_.DrukujGodzine == 1)
    for (auto k : {"DATA_STR", "DZIEN", "GODZINA_STR", "GODZINA"}) Raport.control(k).unhide();
  UkladTabeli();
  // The purchase prices of every warehouse the marked invoices received into.
  if (opcje_.Wycena == 0) CenyZakupu(PrawoDoCenMagazynow(ZapytanieMagazynowPZZbiorczego(zaznaczone_)).prawo);
}

// --- The one record: the whole receipt.

void PrzychodZbiorczy::PrzetworzRekord() {
  NaglowekZbiorczy();
  Pozycje(zapytanie_.SqlZbiorczy(zaznaczone_.warunekPozycji, dostawca_, grupaDostawcy_));
  PodsumowanieZbiorcze();
  DrukujZakonczenie(opcje_,
                    {.vat = opcje_.DrukujVat == 1 ? ZapytanieVatPZZbiorczego(zaznaczone_) : std::string(),
                     .warunekZamowien = "      pdm.id_dok_handlowego" + zaznaczone_.sufiks,
                     .warunekIlosci = "p.id_dok_handlowego" + zaznaczone_.sufiks},
                    0, "", "Specyfikacja przyjętych egzemplarzy");
}

// The header: the company's (of the session's warehouse), the title, the list of the invoices.
void PrzychodZbiorczy::NaglowekZbiorczy() {
  NAGLOWEKDOKUMENTU = tytul_;
  PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
  MAG_OPIS = "";
  sulrun::ESQL2(ZapytanieListyDokumentow(zaznaczone_));
  SprawdzBlad();
  std::string lista;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    lista = std::string(utf8::Clip(lista));
    if (!lista.empty()) lista += "; ";
    lista += VAX2.P1.clip() + ", data wystawienia: " +
             magazyn::TekstDaty(static_cast<std::int32_t>(Liczba(VAX2.P2.clip()).toInt()));
    lista = std::string(utf8::Left(lista, 499));
  }
  sulrun::CLOSESQL2();
  NR_DOK_HAN = lista;
  UkladNaglowka();
  DrukujPasmo("NAGLOWEKFIRMY");
  DrukujPasmo("NAGLOWEK");
  PoczatekTabeli();
}

// --- One row.

// No sign or context rules: the quantity as the position holds it, in its unit.
bool PrzychodZbiorczy::IloscWiersza() {
  IloscWJednostce();
  return true;
}

// Under the invoice's prices the invoice position's values; under any other basis the price times
// the quantity and its gross at the row's VAT code. Every row adds to the totals.
void PrzychodZbiorczy::WartosciWiersza() {
  if (opcje_.Wycena == 0 && !P[21].empty()) {
    wartoscNetto_ = Liczba(P[21]);
    wartoscBrutto_ = Liczba(P[22]);
  } else if (opcje_.Wycena == 0) {
    // A received position no invoice position holds: its own values, as its receipt prints them.
    const magazyn::WartosciPozycji w = magazyn::Wartosci("Netto", cenaNetto_, cenaBrutto_, ilosc_, czynnik_, P[3]);
    wartoscNetto_ = w.netto;
    wartoscBrutto_ = w.brutto;
  } else {
    wartoscNetto_ = (cenaNetto_ * ilosc_).rounded(2);
    wartoscBrutto_ = sulrun::OBLICZBRUTTO(wartoscNetto_, P[3]);
  }
  sumaNetto_ += wartoscNetto_;
  sumaBrutto_ += wartoscBrutto_;
}

// The summary: the quantity sum, the session's employee and the totals.
void PrzychodZbiorczy::PodsumowanieZbiorcze() {
  CSUMA_ILOSCI = magazyn::TekstIlosci(sumaIlosci_);
  DANEPRACOWNIKA = opcje_.DrukujPracownika == 1 ? PracownikSesji() : std::string();
  WARTOSC_NETTO = sumaNetto_;
  WARTOSC_BRUTTO = sumaBrutto_;
  DrukujPasmo("PODSUMOWANIE");
}

// --- End of the run: the subject. A receipt of several suppliers has no address to mail it to,
// and never the one an earlier printout of the session left.

void PrzychodZbiorczy::KoniecDanych() {
  GLO.SUBJECT = tytul_;
  GLO.EMAILADRESS = "";
}

void PZ_Zbiorcze_Rap(std::uint8_t podglad, std::uint8_t, std::uint8_t, double) { PrzychodZbiorczy(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(PZ_Zbiorcze_Rap);

}  // namespace kv
