#pragma once
// Pictures: the runtime's formatting of values for display and print, and the reading of typed text
// back (deformat). The forms in use:
//   @n-14_`2   numbers: width, sign, thousands separator (` blank, . or _ none), decimals, decimal comma
//   @N3 @n7.4  numbers with leading zeros (N) / width.decimals
//   @P#.##.#P  patterns of digits and fixed characters    @k##-###k  key-in patterns
//   @s20       texts of a width
//   @d17 @D14- dates (the short Polish date is a setting)   @t1  times
// An overflowing number shows the runtime's overflow mark (a field of '#').
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace kv {

std::string FormatPicture(const Value& value, std::string_view picture);
// Reads text typed into an entry with `picture` back into a value (number, day number, time, text).
Value DeformatPicture(std::string_view text, std::string_view picture);

}  // namespace kv
