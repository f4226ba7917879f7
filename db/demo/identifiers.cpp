/*
 * Builds and checks identifier strings, each ending in or led by check digits computed from its
 * other digits. The generators draw their free digits from the caller's random source, so each
 * call advances it, and a rejected draw advances it further. Most numbers share one weighted sum
 * and differ in weights and modulus; account numbers use a piecewise remainder modulo 97 instead.
 * The validators recompute the check digits with the same helpers and compare.
 */
#include "db/demo/identifiers.h"

#include <cctype>
#include <cstdio>

namespace kv::productdb {

namespace {
int Digit(char c) { return c - '0'; }
std::string Digits(Random& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r.between(0, 9));
  return s;
}
// Needs at least as many digits as weights; further digits are ignored, so validators can pass the
// whole number with its check digit.
int WeightedSum(const std::string& digits, std::initializer_list<int> weights) {
  int sum = 0;
  std::size_t i = 0;
  for (int w : weights) sum += w * Digit(digits[i++]);
  return sum;
}
}  // namespace

std::string MakeNip(Random& random) {
  for (;;) {
    // The first three digits name a tax office: never 0 at the start.
    std::string s = std::to_string(random.between(101, 999)) + Digits(random, 6);
    // For example 123456785 sums to 202, remainder 4, giving 1234567854.
    int check = WeightedSum(s, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    if (check == 10) continue;
    return s + static_cast<char>('0' + check);
  }
}

bool IsValidNip(const std::string& nip) {
  std::string d;
  for (char c : nip)
    if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    else if (c != '-' && c != ' ') return false;
  if (d.size() != 10) return false;
  int check = WeightedSum(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
  return check != 10 && check == Digit(d[9]);
}

std::string MakeRegon(Random& random) {
  std::string s = std::to_string(random.between(10, 99)) + Digits(random, 6);
  int check = WeightedSum(s, {8, 9, 2, 3, 4, 5, 6, 7}) % 11;
  return s + static_cast<char>('0' + (check == 10 ? 0 : check));
}

std::string MakePesel(Random& random, const CivilDate& birth, bool female) {
  int month = birth.month;
  // The century is coded in the month: May 2003 is written 0325, May 1903 0305.
  if (birth.year >= 2000 && birth.year < 2100) month += 20;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", birth.year % 100, month, birth.day);
  std::string s = std::string(buf) + Digits(random, 3);
  // Even for a woman, odd for a man: 0 to 4 doubled, plus 1 for a man.
  int sexDigit = static_cast<int>(random.between(0, 4)) * 2 + (female ? 0 : 1);
  s += static_cast<char>('0' + sexDigit);
  int sum = WeightedSum(s, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3});
  // The outer modulo turns 10 into 0 when the sum is a multiple of ten.
  return s + static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool IsValidPesel(const std::string& pesel) {
  if (pesel.size() != 11) return false;
  for (char c : pesel)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  int sum = WeightedSum(pesel, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3});
  return (10 - sum % 10) % 10 == Digit(pesel[10]);
}

std::string MakeSortCode(Random& random) {
  std::string s = std::to_string(random.between(101, 299)) + Digits(random, 4);
  int sum = WeightedSum(s, {3, 9, 7, 1, 3, 9, 7});
  return s + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string AccountCheckDigits(const std::string& bban, const std::string& country) {
  // bban + country letters as numbers (A = 10 ... Z = 35) + "00", modulo 97, computed piecewise.
  std::string n = bban;
  for (char c : country) n += std::to_string(std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
  n += "00";
  int rest = 0;
  // The whole number is too long for an integer type; the remainder stays below 97, so each step
  // fits easily in an int.
  for (char c : n) rest = (rest * 10 + Digit(c)) % 97;
  // Lies between 2 and 98, hence the zero padding: a remainder of 96 gives "02".
  int check = 98 - rest;
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02d", check);
  return buf;
}

std::string MakeAccount(Random& random, const std::string& sortCode) {
  std::string bban = sortCode + Digits(random, 16);
  return AccountCheckDigits(bban) + bban;
}

bool IsValidIban(const std::string& iban) {
  std::string s;
  for (char c : iban)
    if (c != ' ') s += c;
  if (s.size() != 28 || s.compare(0, 2, "PL") != 0) return false;
  std::string digits = s.substr(2);
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  // After "PL" come the two check digits, then the 24 digits they are computed from.
  return AccountCheckDigits(digits.substr(2)) == digits.substr(0, 2);
}

std::string Ean13(long long twelveDigits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%012lld", twelveDigits);
  const std::string s = buf;
  int sum = 0;
  // Counted from zero, odd positions weigh 3: 590000000001 sums to 5 + 27 + 3 = 35, check digit 5.
  for (int i = 0; i < 12; ++i) sum += Digit(s[static_cast<std::size_t>(i)]) * (i % 2 ? 3 : 1);
  return s + static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace kv::productdb
