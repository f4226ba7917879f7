#pragma once
// The bank transfer form of one financial document (reports 112 and 117).
#include <cstdint>

namespace kv {

// The entry of reports 112 and 117: the signature the caller put in PRL:ID_STRING decides whether
// the document prints as a transfer form (PW, BW, PO, BP: Przelew_Rap); any other is refused with a
// message and ends as not completed.
void Przelew_Pre(std::uint8_t podglad, double id);

// Prints the financial document `id` twice onto the form "Polecenie przelewu / wpłata gotówkowa":
// the recipient's stub, then the ordering party's; 1 shows the preview. The middle argument is not
// used.
void Przelew_Rap(std::uint8_t podglad, std::uint8_t bajt, double id);

}  // namespace kv
