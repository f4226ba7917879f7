#pragma once
// The payment demand and the interest note of a settlement, and their variant editors.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Report 102: the payment demand ("Wezwanie do zapłaty", or "Monit do zapłaty") of settlement `id`,
// or of the user's marked settlements of its payer.
void Wezwanie_Rap(std::uint8_t podglad, double id);
// Report 101: the interest note of the note's own settlement `id`.
void Nota_Rap(std::uint8_t podglad, double id);

// Their variant editors (reports 102 and 101): the variant `variantId` (the saved id written back),
// the name as typed as the result, GLOBALRESPONSE 1 saved, 2 cancelled.
std::string Wezwanie_War(double reportNumber, double& variantId, std::string_view name);
std::string Nota_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
