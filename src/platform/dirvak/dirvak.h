#pragma once
// The dictionary library: browse windows of the product's dictionaries, each with the selection
// protocol of browse.h (GLOBALREQUEST 4 in; GLOBALRESPONSE 1 and the chosen row in the table's
// record buffer out). Each answers the response as well.
//
// Rows of one company: a company id of 0 takes GLO:ID_FIRMY; when that is 0 too, every company's
// rows are shown.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/shell/component.h"

namespace kv::dirvak {

void DIRVAK_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void DIRVAK_KILL();
bool Running();

std::uint8_t TABELA_ODSETEK_BRW();                      // TABELA_ODSETEK (TABODS)
std::uint8_t KRAJ_BRW();                                // KRAJE (KRAJ)
std::uint8_t WOJEWODZTWO_BRW();                         // WOJEWODZTWO (WOJ)
std::uint8_t PRACOWNIK_BRW(double companyId = 0);       // PRACOWNIK (PRA)
std::uint8_t MAGAZYN_BRW(double companyId = 0);         // MAGAZYN (MAG)
// RACHUNEK_FIRMY (RACHFIR) of GLO:ID_FIRMY; `baseCurrencyOnly` 1: only the accounts in the base
// currency GLO:WAL_BAZOWA.
std::uint8_t RACHUNKI_FIRMY_BRW(std::optional<std::uint8_t> baseCurrencyOnly = std::nullopt);
std::uint8_t WALUTY_BRW();                              // WALUTY (WAL)
// KLASYFIKACJA_KONTRAHENTA (KLASKON) of the company given as text ("" or "0": GLO:ID_FIRMY).
std::uint8_t TYP_KONTRAHENTA_BRW(std::string_view companyId = {});
// TYP_DOKUMENTU_MAGAZYNOWEGO (TYPDM) of GLO:ID_FIRMY; `search`: the locator's starting text.
std::uint8_t TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(std::string_view search = {});
std::uint8_t KASA_BRW(double companyId = 0);            // KASY_FIRMY (KASY)
// OPIS_DOK_POZ_FIN (OPISDPF): the standard descriptions that titles of financial documents are
// taken from.
std::uint8_t OPIS_DOK_POZ_BRW(double companyId = 0);

// The company a browse shows: `companyId`, else GLO:ID_FIRMY.
double CompanyOf(double companyId);

}  // namespace kv::dirvak
