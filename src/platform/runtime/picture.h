#pragma once
// Pictures: the runtime's formatting of values for display and print, and the reading of typed text
// back (deformat). A picture may be written with or without its leading '@'; letter case does not
// matter. The kinds:
//
//   numbers   @n[$|~cur~][-|(][0|_|*]width[.|-|_][.d|`d|vd][-|)][$|~cur~][B]
//             @n-14_`2   width 14, leading minus, a blank between thousands, decimal comma, 2 places
//             @n7.4  @N3  @n_8 (blank fill, no grouping)  @N-16`2B (blank when zero)
//   texts     @s20       20 characters, cut or padded with blanks
//   dates     @d17 @D14- @d5.  form 1..18, then a separator (. - _ for blank ` for comma; '/' when
//             none given), then B for blank when zero. Form 17 is the short date (a setting).
//   times     @t1 @t4 @t7  form 1..8 and a separator as for dates (':' when none given)
//   patterns  @P#.##.#P  digits of a number into # (and < for a digit that leaves a leading zero
//             blank); every other character is printed as it stands
//   key-in    @k##-###k  a text typed through a mask: # digit, < digit, @ letter, ^ capital letter,
//             _ small letter, ? any character; every other character is a fixed part of the text
//
// A number too wide for its picture shows the runtime's overflow mark: the whole width of '#'.
// A number picture without a sign shows negative values without their minus, as the runtime does
// (reports that may print negative amounts use a picture with a sign).
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace kv {

std::string FormatPicture(const Value& value, std::string_view picture);
// Reads text typed into an entry with `picture` back into a value (number, day number, time, text).
// Text that does not fit the picture reads as 0 (numbers, dates, times) or as the text itself.
Value DeformatPicture(std::string_view text, std::string_view picture);
// As DeformatPicture, but nullopt when the text does not fit the picture (an entry then refuses it).
std::optional<Value> TryDeformatPicture(std::string_view text, std::string_view picture);

// The runtime's names: FORMAT(value, picture) and DEFORMAT(text, picture).
inline std::string FORMAT(const Value& value, std::string_view picture) { return FormatPicture(value, picture); }
inline Value DEFORMAT(std::string_view text, std::string_view picture) { return DeformatPicture(text, picture); }

// The kind of a picture by its first letter: 'n', 's', 'd', 't', 'p', 'k', or 0 for none/unknown.
char PictureKind(std::string_view picture);
// The width in characters that values of the picture take (0 when it has none).
int PictureWidth(std::string_view picture);

// The short date form (pictures @d17 and the runtime's short date): a setting of the installation.
// By default "dd.mm.yyyy" (15.03.2024), the form of Polish documents; "yyyy-mm-dd" is the other
// form. At first use the environment variable KOLVANTERA_DATA_KROTKA may choose it.
enum class ShortDateForm { DayMonthYear, YearMonthDay };
void SetShortDateForm(ShortDateForm form);
ShortDateForm GetShortDateForm();
// Reads "dd.mm.yyyy" or "yyyy-mm-dd" (as the setting is written); nullopt for any other text.
std::optional<ShortDateForm> ParseShortDateForm(std::string_view text);

}  // namespace kv
