#pragma once
// WykazDokHandl_Rap (report 13, layouts/kolva034.kvl): the register of trade documents, "Rejestr
// dokumentów handlowych", one line per sales or purchase document with its number, issue date,
// contractor (wrapped over continuation lines), net value, VAT and gross value, and the totals
// (docs/analyses.md).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::analizy {

// The registration modes the register leaves out (" and a.trybrejestracji <> 1 and ... <> 4 ")
// unless the condition `filtr` names the registration mode itself, in any letter case: then the
// list's own condition decides and this is ''.
std::string WykluczenieTrybow(std::string_view filtr);

}  // namespace kv::analizy

namespace kv {
void WykazDokHandl_Rap(std::uint8_t podglad);
}
