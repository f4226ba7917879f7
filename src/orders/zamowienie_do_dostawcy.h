#pragma once
// Zamowienie_do_dostawcy: one order placed with a supplier, "Zamówienie nr ...", report 202 of
// EXECZDRAP, with the layout P1$REPORT of module kolva095. A completed print locks the order under
// the system key "BlokDokZamPoDruk" "Tak", as the customer order.
//
// A member of the order printout family (orders/wydruk_zamowienia.h), the customer order's shape
// with these differences: the employee statement "with (nolock)"; the supplier's default contact's
// phones alone in STELFAX; "Dostawca" and "Dnia:"; the name width 32 in every mode and the first
// name line in the position's name field; the article's continuation dropped only for another
// individual name; a never-saved variant leaves the gross prices off; the columns "Cena" (net after
// discount, the gross one under it on the first further row), "Wartość netto" and "Wartość brutto";
// without prices the table ends after the unit column (4123) and the name keeps its width; in a
// foreign printing currency the prices with four decimals and the gross price after discount in
// that currency; "Kod kres.: ", "Naz. oryg.: " and the description at 32; the ordering party
// (DANEZAMAWIAJACEGO, "DrukujZamaw") and the delivery terms (WARUNKIDOSTAWY, always, the date hidden
// with "UkryjTermin"); no location, weights, quantity summary or shipment.
#include <cstdint>

namespace kv {

void Zamowienie_do_dostawcy(std::uint8_t podglad);

}  // namespace kv
