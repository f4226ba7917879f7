/*
 * Converts net amounts to gross and back at a VAT rate read from the database, and looks up
 * exchange rates and default document descriptions. Both conversions share Convert, which gets its
 * percentage from VatRate. Reads run inside Guarded, whose first argument is the answer when the
 * database fails. Problems are left in the session's error state beside a usable return value.
 */
#include "platform/sulrun/amounts.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sulrun/database.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

int Digits(const Decimal& amount) { return std::max(2, amount.scale()); }

// The other amount of `amount` at `vatCode`: `gross` true when `amount` is gross. An amount beyond
// what the decimals hold comes back as it is, with error 47.
Decimal Convert(const Decimal& amount, std::string_view vatCode, const std::optional<Decimal>& marginBase, bool gross) {
  // With no rate found the amount is converted at 0, so it comes back unchanged while the error
  // set by VatRate stays.
  Decimal rate = VatRate(vatCode).value_or(Decimal(0));
  try {
    // Only the margin is taxed: gross 1230.00 with base 1000.00 at 23 gives 230 × 23 / 123 = 43.01
    // VAT and 1186.99 net.
    Decimal taxed = marginBase ? amount - *marginBase : amount;
    if (marginBase && taxed <= Decimal(0)) return amount;
    Decimal vat = (taxed * rate / (gross ? rate + Decimal(100) : Decimal(100))).rounded(Digits(amount));
    // Only the VAT is rounded; the other amount follows from it, so net and VAT add up to gross
    // exactly.
    return gross ? amount - vat : amount + vat;
  } catch (const std::exception&) {
    SetError(kErrBadRecordDeclaration, "Kwota poza zakresem obliczeń VAT.");
    return amount;
  }
}

}  // namespace

std::optional<Decimal> VatRate(std::string_view vatCode) {
  std::string code(Trimmed(vatCode));
  // The stored rate of the code: nullopt when the database failed, "" when it has no such code.
  std::optional<std::string> stored = Guarded(std::optional<std::string>(), [&](db::Connection& c) {
    auto rs = c.query("select STAWKA from STAWKA_VAT where KOD_VAT = ?", {code});
    return std::optional<std::string>(rs->next() ? rs->text(0) : std::string());
  });
  if (!stored) return std::nullopt;
  // A stored rate that cannot be parsed falls through to reading the code itself as a number.
  if (!stored->empty())
    if (auto rate = Decimal::Parse(*stored)) return *rate;
  if (!code.empty())
    if (auto rate = Decimal::Parse(code)) return *rate;
  SetError(kErrRecordNotFound, "Nieznany kod stawki VAT: \"" + code + "\".", "STAWKA_VAT");
  return std::nullopt;
}

Decimal OBLICZNETTO(const Decimal& gross, std::string_view vatCode, std::optional<Decimal> marginBase) {
  return Convert(gross, vatCode, marginBase, true);
}

Decimal OBLICZBRUTTO(const Decimal& net, std::string_view vatCode, std::optional<Decimal> marginBase) {
  return Convert(net, vatCode, marginBase, false);
}

Decimal WAL_POBIERZPRZELICZNIK(std::string_view currency, DayNumber date) {
  std::string symbol = AsciiUpper(Trimmed(currency));
  // ERRORCODE() is tested after the reads, so an error left by an earlier call must not be there.
  ClearError();
  if (symbol.empty() || symbol == AsciiUpper(BaseCurrency())) return Decimal(1);
  std::string rate = Guarded(std::string(), [&](db::Connection& c) {
    // Newest first, so the first value is the latest rate not after the date.
    std::string r = FirstValue(c,
                               "select KURS from KURS_WALUTY where SYM_WAL = ? and DATA <= ? and KURS > 0 "
                               "order by DATA desc",
                               {symbol, static_cast<long long>(date)});
    if (r.empty()) r = FirstValue(c, "select KURS from WALUTY where SYM_WAL = ? and KURS > 0", {symbol});
    return r;
  });
  // Keeps the database error instead of replacing it with "no rate".
  if (ERRORCODE() != 0) return Decimal(0);
  if (auto value = Decimal::Parse(rate); value && !rate.empty()) return *value;
  SetError(kErrRecordNotFound, "Brak kursu waluty " + symbol + ".", "KURS_WALUTY");
  return Decimal(0);
}

std::string DOMYSLNYOPISDOK(double documentTypeId) {
  return Guarded(std::string(), [&](db::Connection& c) {
    return FirstValue(c, "select OPIS from OPIS_DOK_DOMYSLNY where ID_TYPU = ?", {documentTypeId});
  });
}

}  // namespace kv::sulrun
