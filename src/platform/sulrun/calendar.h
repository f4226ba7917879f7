#pragma once
// The calendar of the shared run-time library: a small window beside a date control in which the
// user picks a day of a month.
#include <cstdint>

#include "platform/runtime/datetime.h"

namespace kv::sulrun {

// Shows the calendar at (x, y) (dialog units on the desktop, as a window's place is given) on the
// month of `date` (today's month for 0) and gives the day chosen: a day's button, "Dziś", or a date
// typed in its field and "Wybierz"; `date` as it was when the calendar is closed with "Anuluj" or
// Esc. The window is "Kalendarz" (procedure KALENDARZ) of layouts/sulrun.kvl; automation presses a
// day by its number ("15"), or types "?DATA" and presses "Wybierz".
DayNumber KALENDARZ(std::int32_t x, std::int32_t y, DayNumber date);

}  // namespace kv::sulrun
