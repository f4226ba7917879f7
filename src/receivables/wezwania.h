#pragma once
// What the payment demand (report 102) and the interest note (report 101) share: the payer of a
// settlement as the block of a letter, and the company account the payer is asked to pay into.
//
//   CzytajPlatnikaRozrachunku(kind, id, day)   the payer's name, its tax id line and address lines
//   RachunekFirmy(company, account)            the account of the company (its default one, or
//                                              `account` when above 0) and the bank's name
//
// They read into the calling thread's record buffers (KON, PRA, URZ, FIR, RACHFIR, BAN), whose files
// the report opened, and keep no state.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::wezwania {

// Which address of a contractor the demand prints.
enum class AdresKontrahenta : std::uint8_t { Glowny = 0, Korespondencyjny = 1, Dostawy = 2 };

// The payer of a settlement: a contractor ('k'), an employee ('p') or an office ('u').
struct PlatnikRozrachunku {
  bool znaleziony = false;         // the payer's record was read
  std::string nazwa;               // full name (the short one when empty), an employee's three names
  std::string identyfikator;       // a contractor's "NIP: ..." (VAT payer) or "PESEL: ..."
  std::string ulica, miejscowosc;  // street line; postal code and town
  bool brakMiejscaDostawy = false; // a contractor without a default delivery place (address option 2)
  bool brakAdresuPracownika = false;  // an employee without an address valid on the day
  bool bladZapytania = false;      // a statement failed: the runtime's error status says why
};

// The payer of kind `typ` and `id`; a contractor with the address `adres`, an employee with the
// address valid on `dzien` (day number).
PlatnikRozrachunku CzytajPlatnikaRozrachunku(std::string_view typ, double id, std::int32_t dzien,
                                             AdresKontrahenta adres);

inline constexpr std::string_view kBrakMiejscaDostawy = "Brak adresu miejsca dostawy!";
inline constexpr std::string_view kBrakAdresuPracownika =
    "Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!";

// The company account of a printout: read FIRMA `firma` (left in FIR), its default account or
// `rachunek` when above 0 (left in RACHFIR), and its bank. `znaleziony` false when the company or
// the account cannot be read: both texts then stay empty; a bank that cannot be read leaves the name
// empty.
struct RachunekDoWplaty {
  bool znaleziony = false;
  std::string nazwaBanku;
};
RachunekDoWplaty RachunekFirmy(double firma, double rachunek);

// Number text of an id in a statement ("1040001", never "1.04e+06").
std::string Id(double id);

}  // namespace kv::wezwania
