#pragma once
// FakturaPROForma_Rap: one customer order as a pro forma invoice (report 203, FAKTURA 1: "Faktura
// PRO Forma wg zam. nr ...") or as the customer order confirmation (report 205, FAKTURA 2:
// "Potwierdzenie zamówienia klienta nr ..."), with the layout P1$REPORT of module kolva094.
//
// A member of the order printout family (orders/wydruk_zamowienia.h): the order, the printing
// currency, the company, "Sporządził: ", the header text, the bar code, the logo, the margins, the
// extra fields, the delivery place, the copy codes and the end of the run are the family's. Its own:
//
//   driver   ZAMOWIENIE_V by warehouse and number, NUMER_ZAM and GLO:ID_MAGAZYNU bound, in quick
//            scan; one record, none for no such order (the frame's "Brak danych do wydruku.")
//   header   the title, seller and buyer with their tax lines (NIP, "VAT UE: " for a foreign-
//            currency order to an EU buyer, PESEL for a buyer who pays no VAT), the company
//            account chosen (the order's own, the warehouse's, the session's, the company's) with
//            its bank and SWIFT, the payment form and term, the orderer
//   lines    one statement of their own (ZapytanieLiniiProFormy) in an invoice-like grid: net, VAT
//            and gross of each line computed from the net or the gross prices (the order's price
//            basis), the name's continuation, the index and the description under it
//   closing  the order's stored totals, the VAT line, "DO ZAPŁATY: " and the amount in words, the
//            extra fields after the lines, the copy codes, the remarks and the signature
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv {

void FakturaPROForma_Rap(std::uint8_t podglad);

}  // namespace kv

namespace kv::zamowienia {

// The lines' order by `sortowanie`: 1 as added, 2 by name, 3 by catalogue index (2 and 3 by the
// contractor's own with `indywidualne`), 4 by trade index; any other value as added.
std::string PorzadekLiniiProFormy(std::uint8_t sortowanie, bool indywidualne);
// The lines' statement of the order `idZamowienia`: `symbol` 0 the PKWiU, else the SWW/KU; `indeks`
// 1 the catalogue (or individual) index, any other the trade index; `sufiks` "" or "_wal". Its
// 14 columns: name, symbol, quantity, unit, list net price, markup, list gross price, net price
// after discount, VAT code, position id, index, the article's second name and name, gross price
// after discount.
std::string ZapytanieLiniiProFormy(bool indywidualne, std::uint8_t symbol, std::uint8_t indeks, std::string_view sufiks,
                                   double idZamowienia, std::uint8_t sortowanie);

// A line's values: from the net price after discount with the price basis "Netto" (gross by the
// VAT code's rate), else from the gross price (net by the rate); each product rounded half away
// from zero to 0.01, VAT the difference.
struct WartosciLinii {
  Decimal netto, vat, brutto;
};
WartosciLinii ObliczLinie(bool odNetto, const Decimal& ilosc, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                          std::string_view kodVat);

// The company account printed: the order's own (its text's number above 0), else the warehouse's
// (above 0), else the session's (not 0), else the company's default.
double RachunekProFormy(std::string_view naZamowieniu, double kontoMagazynu, double kontoBankowe, double domyslne);

// A band's plain-text announcement: its second value and four flags (`poLiniach`: a band of the
// closing part, for POLADODATKOWE and BARDZODUZYTEKST).
struct PasmoTekstoweProFormy {
  std::int32_t wartosc = 100;
  std::array<std::uint8_t, 4> flagi{};
};
PasmoTekstoweProFormy OpcjeTekstoweProFormy(std::string_view pasmo, bool poLiniach);

// "DO ZAPŁATY: " + the amount (16 wide, two decimals, blank-grouped, left-justified) + " " + `waluta`.
std::string DoZaplaty(const Decimal& brutto, std::string_view waluta);

}  // namespace kv::zamowienia
