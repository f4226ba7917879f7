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

// The fragments of a cash-method sales register's selects: `platnosci` the documents with a payment
// in the period (from the cutover) or issued in the 91 days before it to its end (before it),
// `termin` from the cutover the sales to buyers who are no active VAT payers whose 180th day after
// the sale falls in the period ('' before it); each with the access filter when there is one.
struct WarunkiOkresuMP {
  std::string platnosci;
  std::string termin;
};
WarunkiOkresuMP WarunkiOkresuSprzedazyMP(DayNumber od, DayNumber do_, std::string_view filtrDostepu);

// The settlement of a document of the company (alias r), which the payment fragment reads.
std::string Rozrachunek(double firma);

// The main statement over the condition lists of the two selects (`zPlatnosci` with the payment
// fragment, `zTerminu` with the 180-day one), the company and the period: from the cutover the union
// of both, before it the first alone; the columns of a document's VAT table row, its paid shares
// (KT_Func_WartoscProporcjiRejestruVAT_2013a) and its purchase value.
std::string ZapytanieRejestruSprzedazyMP(const std::string& zPlatnosci, const std::string& zTerminu,
                                         std::string_view porzadek, double firma, DayNumber od, DayNumber do_);

}  // namespace rejestry
}  // namespace kv
