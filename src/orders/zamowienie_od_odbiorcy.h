#pragma once
// Zamowienie_od_odbiorcy: the customer order printout, report 201 of EXECZDRAP. The order comes from
// PRL:ID_STRING (its number) in the warehouse GLO:ID_MAGAZYNU; the options from the ZD dispatcher's
// loader (orders/opcje_zamowien.h).
#include <cstdint>

namespace kv {

void Zamowienie_od_odbiorcy(std::uint8_t podglad);

}  // namespace kv
