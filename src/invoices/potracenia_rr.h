#pragma once
// What the RR invoice and its correction print about the agri-food promotion funds (the deductions
// a buyer makes from a flat-rate farmer's due from 1 July 2009): the deduction lines, the line of
// what remains due after them, and the buyer's declaration that lists them.
//
//   OswiadczenieNabywcy o(firma, rolnik);             // opened before anything prints
//   o.Fundusz(potracenie, nazwa, odniesienie);        // one paragraph per fund
//   o.Podstawa("Faktura VAT RR nr FR 1/07/2009", dzien);
//   o.Tekst()                                          // printed bold once a deduction was made
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv {

// The first day deductions are made on.
inline const std::int32_t kPoczatekPotracen = DateToDay(2009, 7, 1);

// The deductions of a document for the funds, one row per fund by its name: NAZWA,
// WARTOSC_POTRACENIA, WARTOSC_ODNIESIENIA (an RR invoice's deductions, an RR correction's balance).
std::string ZapytaniePotracenRR(double idDokumentu);

// "Potrącono na Fundusz Promocji Mleka:".
std::string NapisPotracenia(std::string_view fundusz);
// "Kwota należności pozostała po potrąceniu:" (one fund) or "... po potrąceniach:".
std::string NapisPozostalejKwoty(int funduszy);

// A party of the declaration: the full name (line breaks as blanks), the street and the town line.
struct StronaOswiadczenia {
  std::string nazwa, adres, miejscowosc;
};

class OswiadczenieNabywcy {
 public:
  OswiadczenieNabywcy() = default;
  // The company (the buyer) and the farmer with his PESEL when it is a number above 0, else his NIP.
  OswiadczenieNabywcy(const StronaOswiadczenia& firma, const StronaOswiadczenia& rolnik, std::string_view pesel,
                      std::string_view nip);
  // The paragraph of one fund: the amount deducted, the fund, the net value it is due from and
  // what that value is ("ziarna zbóż" for "Fundusz Promocji Ziarna Zbóż").
  void Fundusz(const Decimal& potracenie, std::string_view fundusz, const Decimal& odniesienie);
  // The closing: " na podstawie faktury VAT RR nr … z dnia ….".
  void Podstawa(std::string_view tytul, std::int32_t wystawiono);
  const std::string& Tekst() const { return tekst_; }

 private:
  std::string tekst_;
};

}  // namespace kv
