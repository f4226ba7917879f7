#pragma once
// Polish identifiers with valid check digits, for the demo data: tax numbers (NIP), statistical
// numbers (REGON), personal numbers (PESEL), bank sort codes and account numbers (NRB, IBAN).
#include <string>

#include "db/demo/random.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// A NIP of ten digits: the tax office prefix and six digits, then the check digit
// (weights 6 5 7 2 3 4 5 6 7, modulo 11; a remainder of 10 is no valid NIP and is drawn again).
std::string MakeNip(Random& random);
bool IsValidNip(const std::string& nip);
// A REGON of nine digits (weights 8 9 2 3 4 5 6 7, modulo 11, 10 counts as 0).
std::string MakeRegon(Random& random);
// A PESEL for a birth date and sex (weights 1 3 7 9 1 3 7 9 1 3).
std::string MakePesel(Random& random, const CivilDate& birth, bool female);
bool IsValidPesel(const std::string& pesel);
// A bank sort code of eight digits: seven digits and their check digit (weights 3 9 7 1 3 9 7).
std::string MakeSortCode(Random& random);
// An account number (NRB) of 26 digits: two check digits, the sort code, sixteen digits.
std::string MakeAccount(Random& random, const std::string& sortCode);
// The two check digits of an account: 98 minus the remainder of the number moved behind "PL00"
// (letters as 25 and 21), modulo 97.
std::string AccountCheckDigits(const std::string& bban, const std::string& country = "PL");
bool IsValidIban(const std::string& iban);  // "PL" + 26 digits, blanks allowed
// An EAN-13 bar code of twelve digits (the number, zeros in front) and its check digit (weights
// 1 3 1 3 ..., modulo 10).
std::string Ean13(long long twelveDigits);

}  // namespace kv::productdb
