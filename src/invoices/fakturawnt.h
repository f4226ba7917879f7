#pragma once
// FakturaWNT_Rap's report class: the internal invoice of an intra-Community acquisition of goods
// on the report frame, with the layout P1$REPORT of module kolva128. The own company is the
// taxpayer ("Nabywca/podatnik", left); the foreign supplier, the document's contractor, is the
// seller ("Sprzedawca", right), both with their tax ids in EU form for an "FZUE" document. The
// report opening, the fast mode and the bands up to the positions' captions are those of every
// special invoice (invoices/faktura_szczegolna.h); the run and the header are in fakturawnt_rap.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "invoices/faktura_szczegolna.h"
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

  double idRozrachunku_ = 0;  // the settlement of the document printed
  OpcjeFaktury opcje_;
  std::string sortowanie_;  // the order clause of the positions' statement
  std::int32_t momentow_ = 0;  // the document's tax points
  // The price columns, the value columns and the currency symbol of the positions' statements.
  std::string kolumnaCenyNetto_ = "pf.cena_netto", kolumnaCenyBrutto_ = "pf.cena_brutto", waluta_ = "PLN";

  // --- Values the layout's controls show.
  std::int32_t DATASPRZEDAZY = 0;
};

}  // namespace kv
