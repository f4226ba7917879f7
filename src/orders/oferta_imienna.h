#pragma once
// Oferta_imienna_rap: one order printed as a commercial offer to its contractor, "Oferta handlowa"
// (" nr " + the order's number with "DrukujNumerOferty"), report 204 of EXECZDRAP, with the layout
// P1$REPORT of module kolva097. No lock follows it.
//
// A member of the order printout family with the column header on every page
// (orders/wydruk_stronicowany.h). Its own: the order read once, its bar code read at the start, the
// title with GLO:SUBJECT and GLO:EMAILADRESS set in the header step, no contact, payment terms,
// client's number, shipment or delivery date; the name width 34 (60 without prices, 50 without the
// discount columns), descriptions at 35; the logo only from the company's logo file; without prices
// the name widens by the discount columns' width and the table ends 50 right of the unit column;
// the extra fields before the positions counted on the page; the PDF keeps the name the launch gave.
#include <cstdint>

namespace kv {

void Oferta_imienna_rap(std::uint8_t podglad);

}  // namespace kv
