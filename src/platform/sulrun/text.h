#pragma once
// Text helpers of the printouts: wrapping a text into pieces of a width, replacing, the EU form of
// a tax id, the IBAN check digits of a Polish account, and the street line of an address.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::sulrun {

// The next piece of `text` of at most `width` characters, starting at character `position`
// (counted from 1). Callers start with 1 and add 1 to the position before each further call:
// the call leaves in `position` the place where the piece ended (the last character it used up,
// the blank it broke at included), or 0 when the piece it gave was the last one.
//
// A text is broken at the last blank that lets the piece fit; a word longer than the width is cut
// at the width. Line breaks in the text (CR LF, LF or CR) always end a piece. Blanks at the start
// of a piece are skipped, blanks at its end dropped. An empty text, a position below 1 or a width
// below 1 give an empty piece and position 0.
std::string PODZIELLINIE(std::string_view text, std::int32_t& position, std::int32_t width);

// `text` with every occurrence of `find` replaced by `replacement`, from left to right, a
// replacement never being searched again. An empty `find` changes nothing. Letter case counts.
std::string REPLACEPROC2(std::string_view text, std::string_view find, std::string_view replacement);
// The same service under its second name.
std::string REPLACEPROC(std::string_view text, std::string_view find, std::string_view replacement);

// A tax id as printed. `euForm` 0: the id as stored, blanks around removed. `euForm` 1: the EU VAT
// number: the country's two-letter code ("PL" when the country is empty; Greece is "EL") followed
// by the id without blanks, hyphens and dots; an id that already begins with two letters keeps
// them and gets no second code. An empty id stays empty.
std::string NIPUE(std::string_view taxId, std::string_view countrySymbol, std::uint8_t euForm);

// The Polish account number (NRB, 26 digits: check digits and the 24-digit bank account) for an
// account given without its check digits: the check digits are computed as IBAN check digits of
// `country` ("PL"). Blanks and hyphens are ignored, and so is a leading country code. A text that
// already holds 26 digits comes back as it is when its check digits are right. Anything else
// (letters, another number of digits, wrong check digits) gives an empty text: no conversion.
std::string IBAN_KONWERSJA(std::string_view account, std::string_view country = "PL");

// The street line of an address: street, house number and flat number ("Długa 5/3"); the flat
// joins the house number with "/", or follows the street as "lok. 3" when there is no house number.
// Blanks around each part are removed; empty parts are left out.
std::string PODAJADRES(std::string_view street, std::string_view houseNumber, std::string_view flatNumber);

// The list separator of the locale (the system's unless the program set another), as spreadsheets
// read it: ";" where the decimal mark is a comma (Polish), "," elsewhere.
std::string POBIERZSYSTEMLISTSEPARATOR();

// Blanks (and tabs) removed from both ends.
std::string_view Trimmed(std::string_view text);
// `text` with the letters a-z in upper case (other characters as they are).
std::string AsciiUpper(std::string_view text);
// `text` as the database compares keys: letter case folded (Polish letters included), trailing
// blanks removed. Two keys are the same key when their folded forms are equal.
std::string FoldedKey(std::string_view text);

}  // namespace kv::sulrun
