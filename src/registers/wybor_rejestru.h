#pragma once
// The choice of the VAT register (reports 10 and 9): the sales and the purchase register are each
// printed by one of three procedures of the register family, chosen by the session's period and the
// company's cash method.
#include <cstdint>
#include <string_view>

namespace kv {

// The sales register (report 10) and the purchase register (report 9, also an export of the
// library): they check the period GLO:DATA_OD ... GLO:DATA_DO and call the register that prints it,
// with the preview flag as they got it:
//   a reversed period, none, or one across 1 January 2014: a warning, nothing printed;
//   GLO:MP 1 (the cash method): RejestrSprzedazyMP_Rap / RejestrZakupuMP_Rap;
//   an end before 1 January 2014: RejestrSprzedazyNONMP2013_Rap / RejestrZakupuNONMP2013_Rap;
//   otherwise (an open end too): RejestrSprzedazyNONMP_Rap / RejestrZakupuNONMP_Rap.
// A register not built in this version answers the dispatchers' warning naming it.
void RejestrSprzedazy_Rap(std::uint8_t podglad);
void REJESTRZAKUPU_RAP(std::uint8_t podglad);

namespace rejestry {

// The day the rules of 2014 begin: 1 January 2014.
inline constexpr std::int32_t kPoczatek2014 = 77801;

enum class StronaRejestru { Sprzedaz, Zakup };

// The procedure the choice calls for a period and the cash-method flag, or "" when it refuses; then
// `ostrzezenie` holds the warning.
std::string_view RejestrOkresu(StronaRejestru strona, std::int32_t od, std::int32_t do_, std::uint8_t mp,
                               std::string_view& ostrzezenie);

}  // namespace rejestry
}  // namespace kv
