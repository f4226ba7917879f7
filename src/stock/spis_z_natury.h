#pragma once
// The stock-taking printouts of one stock-taking document (a warehouse document of kind RT or REM,
// or an opening balance BT or BO, whose positions REM_ARTYKUL_V offers), layouts of module
// kolva083:
//
//   Inwentaryzacyjny_Rap     121  P1$REPORT   "Wydruk inwentaryzacyjny nr …": the counting sheet:
//                                             stock before, price, value before, blank columns
//                                             for the commission
//   InwentaryzacyjnyPo_Rap   122  P13$REPORT  "Raport inwentaryzacyjny nr …": the count result:
//                                             both stocks, their difference, both values, totals
//                                             with shortages and surpluses
//   SpisZNatury_Rap          123  P25$REPORT  "Spis z natury nr …": one stock column, the
//                                             identifier in the row, the total in words
//
// One run on the report frame serves all three; what sets them apart is a table of data
// (RodzajSpisu). The sheet without prices (report 123 with "Ceny" "bezcen") shares the header,
// the right to the stock before, the name wrapping and the footer written here. docs/stock.md
// tells how a run goes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

void Inwentaryzacyjny_Rap(std::uint8_t podglad, double id);
void InwentaryzacyjnyPo_Rap(std::uint8_t podglad, double id);
void SpisZNatury_Rap(std::uint8_t podglad, double id);

// The variant keys of the stock-taking printouts with their defaults.
struct OpcjeSpisu {
  String<10> Ceny{"netto"};
  String<20> ZakupuSprzedazy{"zakupu"};
  String<20> Identyfikator{"brak"};
  std::uint8_t StanyPo0 = 0;
  std::uint8_t StanyPoRozne = 0;
  std::uint8_t ZerujStanPrzed = 0;
  std::uint8_t DrukujNazweCd = 0;
  std::uint8_t StanPrzedPo = 0;  // the count list only

  bool Brutto() const { return Ceny.clip() == "brutto"; }
  bool CenyZakupu() const { return ZakupuSprzedazy.clip() == "zakupu"; }
  bool BezIdentyfikatora() const { return Identyfikator.clip() == "brak"; }
};
// The keys of the loaded variant (WARTOSCPARAMETRU); `zeStanemPrzedPo` also reads StanPrzedPo.
// An empty "Ceny" is "netto"; missing texts keep their defaults.
OpcjeSpisu CzytajOpcjeSpisu(bool zeStanemPrzedPo);

// The note under the title by StanyPoRozne ("Wydruk uwzględnia wszystkie pozycje" ...).
std::string OpisSpisu(std::uint8_t stanyPoRozne);

// The host's extra condition on the articles: '' from the list of stock-taking documents (KT_REM)
// or without one; else "SQL(" + the condition over the view's article table "B." + ")". A leading
// "+" (the host's mark of an extra condition) is no SQL and is dropped.
std::string WarunekHostaSpisu(std::string_view kontekst, std::string_view filtrSql);

// The pieces of StanyPo0 and StanyPoRozne on the stocks named `stan` and `stanPo` (" and  (…)"; ''
// for 0 and unknown values), as the view's filter and the sheet without prices' statement add them.
std::string WarunekStanowSpisu(const OpcjeSpisu& o, std::string_view stan, std::string_view stanPo);

// The view's filter: the document (the bound name "idr"), the StanyPo0 and StanyPoRozne pieces on
// the stored stocks, and the host's condition. Held whole: never cut.
std::string FiltrPozycjiSpisu(const OpcjeSpisu& o, std::string_view warunekHosta);

// The order of the positions from the saved order of the stock-taking browse: the key's name
// (PK_REM_ARTYKUL, ARTYKUL_IDMAG_NAZWA2 ...) and the view's order as fields; both '' for a text
// that names none (the view keeps its own order).
struct PorzadekSpisu {
  std::string klucz;
  std::string pola;
};
PorzadekSpisu PorzadekPozycjiSpisu(std::string_view zapisany);

// The unit converter a stock is divided by: 0 counts as 1.
Decimal PrzelicznikSpisu(const Decimal& przelicznik);

// What the price of a position is counted from.
struct CenyPozycjiSpisu {
  Decimal zakupuNetto, zakupuBrutto;    // the position's purchase prices
  Decimal sprzedazyNetto, sprzedazyBrutto;  // the article's default price row
  std::string symbolWaluty;             // '' for the base currency
  Decimal kurs;                         // the row's exchange rate
  Decimal przelicznik;                  // the position's unit converter (as stored)
  bool prawoCenZakupu = true;           // "ArtykCenOZ"
};
// The price of a position (2 places) by ZakupuSprzedazy and Ceny.
Decimal CenaPozycjiSpisu(const OpcjeSpisu& o, const CenyPozycjiSpisu& c);

// The identifier caption of the two-row printouts ("Indeks katalogowy" ...; '' for "brak" and any
// other value), and the count list's ('' when the value is not listed: the layout's text stays).
std::string NapisIdentyfikatora(std::string_view identyfikator);

// --- What the sheet without prices shares.

// The document's header row: warehouse name and symbol, day, number, kind.
struct NaglowekSpisu {
  bool znaleziony = false;
  std::string nazwaMagazynu;  // symbol + " (" + name + ")"
  std::int32_t data = 0;
  std::string numer;
  std::string rodzaj;
};
// Reads it (with or without "with (nolock)"); the runtime's error status tells a failure.
NaglowekSpisu CzytajNaglowekSpisu(double idDokumentu, bool nolock);
// The right to see the stock before for the document's kind in warehouse `magazyn`.
bool PrawoStanuPrzed(std::string_view rodzaj, double magazyn);
// The article's name as it wraps: the name, with DrukujNazweCd its second name after a blank, at
// most 80 characters.
std::string NazwaDoSpisu(std::string_view nazwa, std::string_view nazwa2, bool zNazwaCd);

}  // namespace kv
