#pragma once
// The sales VAT register from 1 January 2014, of a company not on the cash method (called by the
// register choice, report 10).
#include <cstdint>
#include <string>
#include <string_view>

#include "registers/rejestr_vat.h"

namespace kv {

// Prints "Rejestr sprzedaży VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrSprzedazyNONMP_Rap(std::uint8_t podglad);

namespace rejestry {

// The ORDER BY list of the sales register: by `Sortowanie`, the document's id right after the
// order's own keys (so that a document's entries stay together); Sortowanie 0 from a host list takes
// the list's order before it (`porzadekListy`, '' for none: the register's own order);
// GrupowaniePoTypie 1 puts "A.ID_TYPU," in front.
std::string PorzadekSprzedazy(const OpcjeRejestru& par, bool zRejestruDokumentow, std::string_view porzadekListy);

// The main statement of the sales register over the condition list C of `w`, in the form of the
// database's compatibility level (90 and more: OUTER APPLY of the purchase values; below: the
// scalar form).
std::string ZapytanieRejestruSprzedazy(const WarunkiRejestru& w, const OpcjeRejestru& par, int poziomZgodnosci);

}  // namespace rejestry
}  // namespace kv
