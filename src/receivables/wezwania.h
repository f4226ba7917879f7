#pragma once
// What the payment demand (report 102) and the interest note (report 101) share: the payer of a
// settlement as the block of a letter, and the company account the payer is asked to pay into.
//
//   CzytajPlatnikaRozrachunku(kind, id, day)   the payer's name, its tax id line and address lines
//   RachunekFirmy(company, account)            the account of the company (its default one, or
//                                              `account` when above 0) and the bank's name
//   WydrukRozrachunku                          the report frame of both: the company's record as the
//                                              driver, the settlement of the document id read first
//
// They read into the calling thread's record buffers (KON, PRA, URZ, FIR, RACHFIR, BAN), whose files
// the report opened, and keep no state.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/raport_firmy.h"
#include "platform/runtime/decimal.h"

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

// A variant key as a whole number, a row's text as an amount or a day number: a text that is no
// number reads 0.
std::int64_t Liczba(std::string_view klucz);
Decimal Kwota(const std::string& tekst);
std::int32_t Dzien(const std::string& tekst);

// The frame of the demand and the note: the session's company is the one record (RaportFirmy);
// the settlement of the document id, the payers', the accounts' and the interest tables' files are
// opened with the run and the result files closed at its end.
class WydrukRozrachunku : public RaportFirmy {
 protected:
  using RaportFirmy::RaportFirmy;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  // The settlement of the document id into ROZ; one that does not exist ends the run not completed
  // with "Nie znaleziono rozrachunku o identyfikatorze ID.".
  void CzytajRozrachunek();
  // The payer block NAZWA_PLATNIK moved right by `mm` millimetres (the report's units switched for it).
  void PrzesunPlatnika(std::int32_t mm);
};

}  // namespace kv::wezwania
