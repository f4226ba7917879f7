#pragma once
// Specyfikacja_realizacji_rap: how far one order has been carried out, "Specyfikacja realizacji
// zamówienia nr ...", report 207 of EXECZDRAP, with the layout P1$REPORT of module kolva100: per
// position the ordered and the realised quantity beside the prices, the order's totals, and on
// request the copy codes split into those delivered and those still to deliver. No lock follows.
//
// A member of the order printout family with the column header on every page
// (orders/wydruk_stronicowany.h). Its own: the order read once, the currency question's buttons
// "&Bazowej" and the order's currency, the contractor read before the view, the progress window in
// silent runs too, SORTOWANIE 5 and above in the key's order, no margins, the name, index and
// description at 30 characters (the description's line breaks as blanks), the bold column 1-4
// (3 the ordered, 4 the realised quantity), without prices the columns hidden and the table ending
// after the unit column, the copy codes in two passes, GLO:SUBJECT "Zamówienie " + the number and
// the document id 0 for the output step.
#include <cstdint>
#include <string>

namespace kv {

void Specyfikacja_realizacji_rap(std::uint8_t podglad);

}  // namespace kv

namespace kv::zamowienia {

// The statement of one pass of the copy codes of the order position `idPozycji`: `pozostale` false
// the delivered codes (their warehouse position above 0), true those still to deliver (no warehouse
// position: 0, as the database keeps an id not set).
std::string ZapytanieKodowRealizacji(double idPozycji, bool pozostale);

}  // namespace kv::zamowienia
