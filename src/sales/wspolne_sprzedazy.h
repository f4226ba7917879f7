#pragma once
// What the sales printouts (the invoice, the corrective invoice and the receipt) share: how they
// write ids, amounts, dates and rates into texts and statements, how they read the columns of a
// result file, and the contractor's own article names of the price lists.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kelda/kelda.h"
#include "platform/runtime/decimal.h"

namespace kv::faktura {

// An id as SQL takes it ("123", never in exponent form).
std::string Id(double id);
// An amount as the printouts write it into a text: two decimals, decimal comma, a blank between
// thousands, a leading minus; no padding.
std::string Kwota(const Decimal& kwota);
// A date in the short form (15.03.2024); '' for 0.
std::string Data(std::int32_t dzien);
// A decimal of a text column (0 for an empty text or one that is no number).
Decimal Liczba(std::string_view tekst);
// A number as the runtime turns it into text: no trailing zeros, "." as the decimal point.
std::string TekstLiczby(const Decimal& liczba);
// A number as TekstLiczby gives it, with a decimal comma ("1,5").
std::string TekstLiczbyZPrzecinkiem(const Decimal& liczba);
// An exchange rate with `miejsca` decimals and a decimal comma: "4,3012".
std::string Kurs(const Decimal& kurs, int miejsca);

// Column `n` (from 1) of the row a result file holds, as text without trailing blanks; '' when the
// row has no such column.
std::string Kolumna(kelda::ResultFile& plik, int n);
// The same as a number (0 when it is none) and as a day number.
Decimal Kol(kelda::ResultFile& plik, int n);
std::int32_t Dzien(kelda::ResultFile& plik, int n);

// "DrukujIndKontr" (scope "s") is "Tak": names and indexes come from the contractor's price lists.
bool NazwyKontrahenta();
// The article's name and catalogue index of the contractor's price list (ck), else of its group's
// (ci), else the article's own (a), in a statement that joins the three.
inline constexpr const char* kNazwaKontrahenta =
    "case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' "
    "then a.NAZWA else ci.nazwa_artykulu end end";
inline constexpr const char* kIndeksKontrahenta =
    "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY "
    "else ci.indeks end end";

// The joins of the contractor's price list (ck) and his group's (ci) to ARTYKUL a, of the sales
// (`zakup` false) or the purchase price lists: "LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (...)
// LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (...)".
std::string ZlaczenieCennikow(double idGrupy, double idKontrahenta, bool zakup);

// The order clause of an invoice's positions by the variant's `Sortowanie`, appended to a statement
// of POZYCJA_DOKUMENTU_MAGAZYNOWEGO p and ARTYKUL a (ck and ci the contractor's price lists with
// `nazwyKontrahenta`): "wg porządku dodawania" the id; "wg nazwy" the name and, with `drugaNazwa`,
// the second name; "wg indeksu katalogowego", "wg indeksu handlowego", "wg lokalizacji", "wg kodu
// kreskowego" by them; equal keys in the order of adding. Grouped positions (`grupowanie`) carry no
// id: the order of adding becomes the name's, and no clause names the id. Any other text: none.
std::string KolejnoscPozycji(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie, bool drugaNazwa);

}  // namespace kv::faktura
