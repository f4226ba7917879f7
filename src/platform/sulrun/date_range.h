#pragma once
// The date-range question of the shared run-time library: the window "Zakres dat" (procedure
// PYTAJOZAKRESDAT of layouts/sulrun.kvl) in which the user gives the period of an export.
#include <cstdint>

namespace kv::sulrun {

// Proposes GLO:DATA_OD and GLO:DATA_DO (an empty end: no end). "Zatwierdź" gives 1 and sets
// GLO:DATA_OD_LOC, GLO:DATA_DO_LOC and GLO:ZAKRESOPIS_LOC ("01.01.2024 - 31.03.2024", "od
// 01.01.2024" without an end); an end before the start is refused with a warning and the window
// stays. "Anuluj", Esc or the close box give 0 and change nothing. Automation types "?DATAOD" and
// "?DATADO" (in the short date form) and presses "?OK".
std::uint8_t PYTAJOZAKRESDAT();

}  // namespace kv::sulrun
