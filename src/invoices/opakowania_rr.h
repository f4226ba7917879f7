#pragma once
// The returnable packaging of an RR invoice and of the printouts built on it: the statement of
// the packaging positions (kind 'O'), what a row is worth, and the amount due with the payments.
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv {

// The packaging positions of a document: name, index, received, issued (in the position's unit; a
// factor of 0 leaves them undivided) and the price of `kolumnaCeny`; with `nazwyKontrahenta`
// (DrukujIndKontr "Tak") the name and index of the group's purchase price list.
std::string ZapytanieOpakowanRR(double idDokumentu, double idGrupy, bool nazwyKontrahenta, std::string_view kolumnaCeny);

// A packaging row's value: (received − issued) × price, to the grosz.
Decimal WartoscOpakowania(const Decimal& przyjeto, const Decimal& wydano, const Decimal& cena);

// The amount due and what was paid of it: the current payment is what was paid less the advances
// settled, the remainder what the amount due leaves after both.
struct Platnosc {
  Decimal doZaplaty, wplata, zaliczki, pozostalo;
  bool zaplacono = false;  // something was paid
};
Platnosc ObliczPlatnosc(const Decimal& doZaplaty, const Decimal& zaplacono, const Decimal& zaliczki);

}  // namespace kv
