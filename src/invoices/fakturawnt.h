#pragma once
// FakturaWNT_Rap's report class: the internal invoice of an intra-Community acquisition of goods
// on the report frame, with the layout P1$REPORT of module kolva128. The own company is the
// taxpayer ("Nabywca/podatnik", left); the foreign supplier, the document's contractor, is the
// seller ("Sprzedawca", right), both with their tax ids in EU form for an "FZUE" document. The
// report opening, the fast mode and the bands up to the positions' captions are those of every
// special invoice (invoices/faktura_szczegolna.h); the run and the header are in fakturawnt_rap.cpp,
// the positions, costs, totals and VAT table in fakturawnt_pozycje.cpp, the tax points, the amount
// due and the closing sections in fakturawnt_zakonczenie.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "invoices/faktura_szczegolna.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/datetime.h"
#include "sales/opcje_faktury.h"

namespace kv {

// What the title of the printout is made of.
struct DaneTytuluWNT {
  std::string sygnatura;  // of the document's type: "FZUE", "FZ", "FW", "FUE" ...
  std::string numer;
  DayNumber dataWystawienia = 0;
  bool walutowy = false;            // a currency document
  bool wewnetrzny = false;          // the internal-invoice flag
  bool podzielonaPlatnosc = false;  // the split-payment flag ("-MP")
  std::string numerPodstawy;        // the number of the document it is based on
};

struct TytulWNT {
  std::string naglowek;  // NAGLOWEKDOKUMENTU: "Dokument Wewnętrzny WNT nr FZUE 3/01/2014"
  std::string opisTypu;  // OPISTYPU: the kind of the document, and the basis number
};

// The title and the description: the base text by currency, signature, internal flag and the day of
// issue (from 2014 "Dokument Wewnętrzny"), "-MP" for a split payment, " nr " and the number; from
// 2013 the title loses every " VAT" (and "-MP" with a split payment) and the description comes
// from `opisFaktury("VN_Func_UstalOpisFaktury2013")`, before it from
// `opisFaktury("VN_Func_UstalOpisFaktury")`; "   Nr podstawy: " and the basis number after it.
TytulWNT UstalTytulWNT(const DaneTytuluWNT& d, const std::function<std::string(const char*)>& opisFaktury);

// A party's tax id as printed, and its caption: in EU form with the country's symbol and the
// caption "VAT UE:" when `ue`; a party without one shows its REGON under "Regon:"; a party
// without either keeps the layout's caption `napis` with an empty id.
struct NumerPodatkowy {
  std::string numer, napis;
};
NumerPodatkowy NumerPodatkowyStrony(std::string_view nip, std::string_view kraj, bool ue, std::string_view regon,
                                    std::string_view napis);

// Whether the header prints the sale (delivery) date: not from 2014 with more than one tax point,
// nor with NieDrukujDatyDostawy 1.
bool DrukujDateSprzedazy(DayNumber wystawiono, std::int32_t momentow, std::int32_t nieDrukujDatyDostawy);

// The paid box: "Zapłacono gotówką" for cash due on the day of issue and paid in cash
// (`zaplaconoGotowka`), "        Zapłacono" for a prepayment, '' when the box stays hidden.
std::string NapisZaplaconoWNT(std::string_view formaPlatnosci, std::int32_t termin, std::int32_t wystawiono,
                              bool zaplaconoGotowka);

// The statement of the WNT invoice's positions: the article's name and index or, with
// `nazwyKontrahenta` (DrukujIndKontr "Tak"), those of the supplier's and his group's purchase price
// lists; the symbol column by `drukujPKW_SWW` (0 PKWiU, 1 SWW/KU, above CN code); the index column by
// `drukujIKat`; identical positions summed with `grupowanie`; the prices in the currency for a
// currency document (`walutowy`), the values in both; the order by `sortowanie` (a text the variant
// editor offers besides the five named ones is the order of adding, which grouped positions have
// not: they are ordered by name).
struct ParametryPozycjiWNT {
  double idDokumentu = 0, idKontrahenta = 0, idGrupy = 0;
  bool nazwyKontrahenta = false, grupowanie = false, walutowy = false;
  std::int32_t drukujIKat = 0, drukujPKW_SWW = 0, nieDrukujNazwyCD = 0;
  std::string sortowanie;
};
std::string ZapytaniePozycjiWNT(const ParametryPozycjiWNT& p);

// One position's printed values from its row: the quantity (negative for a return), the price
// before the markup (net or gross by the pricing), the prices after the markup to 4 places, the net
// value in the currency of a currency document (else in PLN), the gross and VAT in PLN, and the
// price in the other pricing with its caption.
struct DaneWierszaWNT {
  Decimal ilosc, cenaNetto, cenaBrutto, narzut, nettoWal, nettoPln, bruttoPln;
  std::string kodVat;
  bool zwrot = false;  // position kind "R"
};
struct WierszWNT {
  Decimal ilosc, cenaPrzedNarzutem, cenaNetto, cenaBruttoPoNarzucie, netto, vatPln, bruttoPln, cenaNB;
  std::string opisCenyNB;  // "netto" or "brutto"
};
WierszWNT ObliczWierszWNT(const DaneWierszaWNT& d, bool wgNetto, bool walutowy);

// An additional cost's values in PLN: its stated net and gross (in the document's currency) at the
// document's rate by the pricing (gross priced: the gross converted, the net from it; net priced:
// the net converted, the gross from it), or as stated with `kosztyWPln`.
struct KosztWNT {
  Decimal nettoPln, vatPln, bruttoPln;
};
KosztWNT ObliczKosztWNT(const Decimal& netto, const Decimal& brutto, std::string_view kodVat, const Decimal& kurs,
                        bool wgNetto, bool kosztyWPln);

class FakturaWNT : public WydrukFakturySzczegolnej {
 public:
  FakturaWNT(std::uint8_t podglad, double id);

 protected:
  void PoczatekRaportu() override;
  void UkladWlasny() override;
  void PrzetworzRekord() override;

 private:
  void SprawdzGrupowaniePozycji();
  void Kontrahent();
  void DataSprzedazy();
  void Zaplacono();
  void Tytul();
  void MiejsceWystawienia();
  void NapisyTekstowe();

  // --- The positions, the costs, the totals and the VAT table (fakturawnt_pozycje.cpp).
  void Pozycje();
  void JednaPozycja(kelda::ResultFile& vax);
  void Koszty();
  void Podsumowanie();
  void TabelaVat();

  // --- The tax points, the amount due and the closing sections (fakturawnt_zakonczenie.cpp).
  void DrukujKursyIMomenty();
  void DoZaplaty();
  void Zakonczenie();

  double idRozrachunku_ = 0;  // the settlement of the document printed
  OpcjeFaktury opcje_;
  std::int32_t momentow_ = 0;  // the document's tax points
  bool momentyWydrukowane_ = false;  // the tax-point specification printed (with its rate caption)
  Decimal sumaVatBrutto_, sumaBruttoWal_;  // the VAT table's gross in PLN and in the currency
  // The price columns, the value columns and the currency symbol of the positions' statements.
  std::string kolumnaCenyNetto_ = "pf.cena_netto", kolumnaCenyBrutto_ = "pf.cena_brutto", waluta_ = "PLN";

  // --- Values the layout's controls show.
  std::int32_t DATASPRZEDAZY = 0;
  Dec<15, 4> CENANETTO4;  // CENANETTO after the markup, to 4 places
  Dec<15, 2> VAT_PLN, BRUTTO_PLN, SUMA_NETTO, SUMA_BRUTTO, CENANB;
  String<8> OPISCENANB;
  String<163> OPISKURSU;
};

}  // namespace kv
