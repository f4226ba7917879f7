#pragma once
// Amounts in Polish words, as printouts write them under the amount due.
//
//   SLOWNIE(123.45, "PLN")  -> " sto dwadzieścia trzy złote 45/100"
//   SLOWNIE(1, "EUR")       -> " jedno euro 00/100"
//   SLOWNIEKROTKO(123.45)   -> "jeden dwa trzy 45/100"
//
// The amount is rounded half away from zero to two decimals first. The whole part is written in
// words with the currency's name in the form the number asks for (jeden złoty, dwa złote, pięć
// złotych; jedna korona, dwie korony, pięć koron), the hundredths as "45/100" or, on request, in
// words with the minor unit (czterdzieści pięć groszy). Groups of a thousand and more are always
// named with their number ("jeden tysiąc", "jeden milion"). A negative amount starts with "minus".
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv::sulrun {

// How the hundredths of an amount are written.
enum class Hundredths {
  Fraction,  // "45/100"
  Words,     // "czterdzieści pięć groszy" (the fraction for a currency without a known minor unit)
};

// The amount in words with its currency, beginning with one blank so that it follows a caption
// ("Słownie:") directly. `currency` is the currency's symbol ("PLN", "EUR", "zł" ...; any letter
// case, blanks around ignored); an empty symbol means the base currency (GLO:WAL_BAZOWA, złoty when
// that is unset). A symbol without a known Polish name is written after the number as it stands,
// upper-cased ("sto XYZ 00/100").
std::string SLOWNIE(const Decimal& amount, std::string_view currency = {},
                    Hundredths hundredths = Hundredths::Fraction);

// The short form for the amount-in-words line of bank forms: the digits of the whole part named
// one by one, then the hundredths as a fraction, without the currency ("jeden dwa trzy 45/100").
std::string SLOWNIEKROTKO(const Decimal& amount);

// A whole number in Polish words (masculine): 0 -> "zero", 2005 -> "dwa tysiące pięć".
std::string NumberInWords(Int128 number);

}  // namespace kv::sulrun
