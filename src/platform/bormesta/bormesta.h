#pragma once
// The contractor library: browse windows of contractors, contractor groups, articles, article
// categories and price kinds (the selection protocol of platform/dirvak/browse.h), the barcode
// entry window and the contractor warning.
#include <cstdint>
#include <string_view>

#include "platform/runtime/fixed_string.h"
#include "platform/shell/component.h"

namespace kv::bormesta {

void BORMESTA_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void BORMESTA_KILL();
bool Running();

// KONTRAHENT1 (KON1): the contractors of GLO:ID_FIRMY, blocked ones included.
std::uint8_t KONTRAHENT1_BRW();
// ARTYKUL (ART): the articles of GLO:ID_MAGAZYNU (every warehouse's when it is 0).
std::uint8_t ARTYKUL_BRW();
// GRUPA_KONTRAHENTA (GRUPKON): the price groups of the company (0: GLO:ID_FIRMY).
std::uint8_t GRUPA_KONTRAHENTA_BRW(double companyId = 0);
// CENA (CEN): the price kinds of GLO:ID_FIRMY.
std::uint8_t CENA_BRW();
// KATEGORIA_ARTYKULU (KAT): the categories of the warehouse (0: GLO:ID_MAGAZYNU); `search`: the
// locator's starting text.
std::uint8_t KATEGORIA_ARTYKULOW_BRW(std::string_view search = {}, double warehouseId = 0);

// The barcode entry window "Kod kreskowy": the person types (or scans) a code. `mode` 1: a code to
// look for, the field starts empty; 0: a scanned code that was not found, shown for correction.
// Answers 1 when the person confirmed a code that is not empty (it is then in `code`), 0 otherwise
// (`code` unchanged).
std::uint8_t OKNOKODUKRESKOWEGO(CString<30>& code, std::uint8_t mode);

// The warning stored for a contractor (KONTRAHENT.OSTRZEZENIE, shown when POKAZUJ_OSTRZEZENIE is
// set). `mode` 2: the warning asks "Czy kontynuować?" and a "Nie" (the default) answers 0: the
// choice is refused; any other mode only shows it. A contractor without a warning answers 1 and
// shows nothing.
std::uint8_t OSTRZEZENIE(std::uint8_t mode, double contractorId);

}  // namespace kv::bormesta
