#pragma once
// The price-change protocol (report 190, "Protokół przeceny nr: …") of one price change: per
// article its stock, old and new price, the stock's value before and after and the difference,
// with totals and the committee's signatures; and its variant editor.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"

namespace kv {

void Przecena_Rap(std::uint8_t podglad, double idPrzeceny);
std::string Przecena_War(double reportNumber, double& variantId, std::string_view name);

// The protocol's variant keys with their defaults.
struct OpcjePrzeceny {
  String<10> Ceny{"netto"};
  String<20> Sortowanie{"nazwa"};
  std::uint8_t Domyslna = 0;
  double Id_ceny = 0;
  String<20> Identyfikator{"brak"};

  bool Netto() const { return Ceny.clip() == "netto"; }
};
// The keys of the loaded variant (WARTOSCPARAMETRU); empty texts keep their defaults.
OpcjePrzeceny CzytajOpcjePrzeceny();

// The statement of the positions of price change `idPrzeceny`: the price condition (a chosen kind
// before the default price, else every kind) and the order (the chosen one, then the article's
// catalogue index, id and the price kind, so that an article's rows stay together).
std::string ZapytaniePrzeceny(const OpcjePrzeceny& o, double idPrzeceny);

}  // namespace kv
