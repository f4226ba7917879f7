#pragma once
// The standard warning of the report frame: a failed read of a report's driving table (35,
// "Record Retrieval Error") and a failed setting of its view's filter or opening of the view (36,
// "View Open Error"), each with the runtime's last error in the text.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr std::int32_t kOstrzezenieRekordu = 35;
inline constexpr std::int32_t kOstrzezenieWidoku = 36;

// Shows the warning of the id; text 1 is the table name of id 35. Gives 1 when it showed one.
std::int32_t OstrzezenieStandardowe(std::int32_t id, std::string_view tekst1, std::string_view tekst2);
void OstrzezenieRekordu(std::int32_t id, std::string_view tabela);
void OstrzezenieWidoku(std::int32_t id);

// The error text of the runtime's last error: its message and code, or the driver's own message
// and code for a driver error (90).
std::string TekstOstatniegoBledu();
// The caption and text of a warning with a given error text ("" caption for an unknown id).
struct TrescOstrzezenia {
  std::string tytul;
  std::string tekst;
};
TrescOstrzezenia TrescOstrzezeniaStandardowego(std::int32_t id, std::string_view tekstBledu, std::string_view tabela);

// What went wrong, in Polish, for the exception being handled: call it only inside a catch block.
// A database error gives the driver's text and code, a number out of range, memory and any other
// error a text of their own.
std::string TekstBiezacegoWyjatku();
// Shows that `procedura` was stopped by the exception being handled (inside a catch block); never
// throws.
void OstrzezeniePrzerwania(std::string_view procedura) noexcept;

}  // namespace kv
