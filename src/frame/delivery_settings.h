#pragma once
// The delivery settings windows: how the user's printouts are delivered.
//
//   PDFKONFIG()      "Konfiguracja zapisu do pliku pdf": whether the save dialog is always shown
//                    for a PDF file ("pdfkonfplik") and whether a saved PDF is opened in the
//                    default viewer ("pdfkonfprzegl")
//   CRMKONFIG(mode)  "Konfiguracja generowania zadania CrM": whether a CRM task is created after an
//                    e-mail ("crmkonfgenmail"), after a print ("crmkonfgenwydruk") and after an SMS
//                    ("crmkonfgensms"); mode 0 edits and writes the first two, mode 1 the third,
//                    any other mode shows all three editable and writes none
//
// The keys are the user's own (scope "u"), stored as "1" (ticked) or "0"; a stored text that is no
// number reads as 0. Both answer 1 when the user confirmed (and the keys of the mode were written),
// else 0.
#include <cstdint>

namespace kv {

std::uint8_t PDFKONFIG();
std::uint8_t CRMKONFIG(std::uint8_t mode);

}  // namespace kv
