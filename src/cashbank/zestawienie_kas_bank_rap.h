#pragma once
// The statement of cash reports ("Rejestr operacji kasowych") or bank statements ("Wyciąg
// operacji bankowych") of one cash desk or company account (report 118): every document of the
// reports the host's list selects, by currency.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Prints the statement for the launch parameters of the host's list (PRL:ID_STRING, ID_LONG,
// FILTR, FILTRSQL); 1 shows the preview.
void ZestawienieKasBank_Rap(std::uint8_t podglad);

namespace finanse {

// What the statement of report 118 is built from.
struct WejscieZestawienia {
  bool kasowy = true;        // a cash desk ("k"), else a bank account
  double id = 0;             // the desk (KASY_FIRMY) or the account (RACHUNEK_FIRMY)
  std::string filtr;         // the host list's filter over RAPORT_KAS_BANK, prefix "RAPKB:"
  std::string filtrSql;      // an extra SQL condition; a leading "+" is dropped
  double firma = 0;          // GLO:ID_FIRMY
  std::string bazowa = "PLN";  // the base currency
};

// The statement's text, or `blad` when the host's filter was refused (the person has been told
// why by the filter's translation). The condition is the filter as SQL over the alias "A." joined
// with the extra one; with neither, the reports of the desk or account of `id` of the company.
// Rows are ordered by the report's currency with a blank one as the base currency, then the
// report's day and id, the document's day and id; the normalised currency is the last column.
struct ZapytanieZestawienia {
  std::string sql;
  bool blad = false;
};
ZapytanieZestawienia ZapytanieZestawieniaKasBank(const WejscieZestawienia& we);

}  // namespace finanse
}  // namespace kv
