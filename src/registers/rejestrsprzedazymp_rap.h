#pragma once
// The sales VAT register of a company on the cash method (called by the register choice, report 10,
// when GLO:MP is 1).
#include <cstdint>
#include <string>

#include "registers/rejestr_mp.h"

namespace kv {

// Prints "Rejestr sprzedaży VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrSprzedazyMP_Rap(std::uint8_t podglad);

namespace rejestry {

// The period fragment of a cash-method sales register: from the cutover the documents with a
// payment dated in the period (through their settlement, alias r) or sold to a buyer who is no
// active VAT payer whose 180th day after the sale falls in the period; before it the documents
// issued in the 91 days before the period to its end (an advance invoice by its sale date) that
// were not settled in full in those 91 days. The access filter follows when there is one.
std::string WarunekOkresuSprzedazyMP(DayNumber od, DayNumber do_, std::string_view filtrDostepu);

// The settlement of a document of the company (alias r), which the payment fragment reads.
std::string Rozrachunek(double firma);

// The main statement over the condition list `warunki` (the period fragment included): the columns
// of a document's VAT table row, its paid shares (KT_Func_WartoscProporcjiRejestruVAT_2013a) and
// its purchase value, from the cutover each row once however many settlements match, with the
// buyer's VAT-payer flag.
std::string ZapytanieRejestruSprzedazyMP(const std::string& warunki, std::string_view porzadek, double firma,
                                         DayNumber od, DayNumber do_);

}  // namespace rejestry
}  // namespace kv
