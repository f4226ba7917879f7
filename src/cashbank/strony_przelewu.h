#pragma once
// The two sides of a bank transfer form (Przelew_Rap): the document's partner and the own company,
// each with its name, address lines and bank account, and what the form makes of a side: the
// order part's name line with its continuation boxes, the account as printed, the amount.
//
//   Partner(kind, id, day, account)     the contractor ("k"), employee ("p") or office ("u") of a
//                                       document with its account record found by the account
//   Firma(company, day, account)        the company with its seat address on the day and its account
//   LinieZlecenia(side)                 the name's first 59 characters and the continuation boxes
//   KwotaPrzelewu(amount, fill)         "=====1 234,56" or "1 234,56"
//
// The routines read into the calling thread's record buffers (KON, PRA, URZ, FIR, ADRFIR, RACHFIR,
// BAN ...) and keep no state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv::przelew {

// One side of the form: who orders the transfer, or who receives it.
struct Strona {
  bool znaleziona = false;
  std::string nazwa;     // at most 99 characters, without line breaks
  std::string linia1;    // postal code and town
  std::string linia2;    // street and number
  std::string rachunek;  // the account number as kept, without its check digits
  std::string lk;        // the check digits from the account's record ("" when not found)
  std::string bank;      // the bank of the account's record ("" when not found)
};

// The names print at most this long: the name line and the continuation line of the order part.
inline constexpr std::size_t kDlugoscNazwy = 99;

// The document's partner of kind `typ` and id `id`, with the account `rachunek` the document names:
// its check digits and bank from the partner's account record (RACHUNEK_KONTRAHENTA,
// RACHUNEK_PRACOWNIKA, RACHUNEK_URZEDU) of that partner and number. A contractor's name and address
// are those valid on `dzien`; an employee's address is the one of the latest start at or before the
// day (none: blank lines). A partner not found (or of another kind) gives a blank side. nullopt
// when a contractor's data valid on the day could not be read (PobierzDaneKontrahenta said why). A
// statement that failed leaves the runtime's error status set (the report's SprawdzBlad shows it);
// otherwise the status is clear.
std::optional<Strona> Partner(std::string_view typ, double id, std::int32_t dzien, std::string_view rachunek);

// The company `idFirmy`: its name (the short one, the full one when that is empty), its seat
// address valid on `dzien` (none: blank lines), and its account `idRachunku` with its check digits
// and bank. A company not found gives a blank side.
Strona Firma(double idFirmy, std::int32_t dzien, double idRachunku);

// The order part of a side: the name line (the first 59 characters, leading blanks removed) and
// the continuation line's two boxes. The left box holds address line 1, or, when that is blank and
// the name is longer, the name's next 26 characters; the right box address line 2, or, when both
// lines are blank and the name is longer, the 35 characters after those.
struct LinieZlecenia {
  std::string nazwa, lewa, prawa;
};
LinieZlecenia Zlecenie(const Strona& strona);
inline constexpr std::size_t kNazwaZlecenia = 59;

// The amount as both parts of the form print it: 16 wide with a blank between thousands and a
// decimal comma, from its first digit; "=====" in front with `znakiWypelnienia`.
std::string KwotaPrzelewu(const Decimal& kwota, bool znakiWypelnienia);

}  // namespace kv::przelew
