#pragma once
// The statements of the collective receipt, as the product sends them: the marked purchase
// invoices of a launch context (the condition over the positions, the progress count's, the
// document-list suffix written after a column), the receipt test, the list of the invoices, the
// warehouses of their receipts, their supplier, and the VAT lines per invoice and rate. The
// positions statement is the receipt printout's (ZapytaniePozycjiPZ::SqlZbiorczy).
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct ZaznaczonePZZbiorczego {
  std::string warunekPozycji;  // over p
  std::string warunekLiczby;   // over A, of the progress count
  std::string sufiks;          // " in (select id from zaznaczone ...)"
};
// The purchase invoices the user `idUzytkownika` marked (`zaznaczone` use 4), for the contexts
// of the purchase invoice lists and of the trade documents list; nothing for any other (the
// warehouse documents list KT_ZEST_DM included: the printout covers invoices).
std::optional<ZaznaczonePZZbiorczego> ZaznaczonePrzychoduZbiorczego(std::string_view kontekst, double idUzytkownika);

// The quantity received by the marked documents (its first column; 0 or nothing: none).
std::string ZapytanieTestuPrzychodu(const ZaznaczonePZZbiorczego& z);
// The number and issue date of each marked invoice.
std::string ZapytanieListyDokumentow(const ZaznaczonePZZbiorczego& z);
// The warehouses of the received positions, each with 0 (the collective receipt shows its
// purchase prices under one rule in all of them).
std::string ZapytanieMagazynowPZZbiorczego(const ZaznaczonePZZbiorczego& z);
// The lowest and highest supplier of the marked invoices and the highest supplier's price group.
std::string ZapytanieDostawcow(const ZaznaczonePZZbiorczego& z);
// The VAT lines of the marked invoices: code, net, VAT of each invoice and rate.
std::string ZapytanieVatPZZbiorczego(const ZaznaczonePZZbiorczego& z);

}  // namespace kv
