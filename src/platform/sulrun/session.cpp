/*
 * Reads the user, company and base currency from the data library's globals anew on each call, and
 * converts ids between REAL and text.
 */
#include "platform/sulrun/session.h"

#include "platform/kelda/globals.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {

double CurrentUser() { return kelda::GLO.ID_UZYTKOWNIKA; }

double CurrentCompany() { return kelda::GLO.ID_FIRMY; }

std::string BaseCurrency() {
  // Trimmed before the empty test, so a value of blanks also falls back to "PLN".
  std::string base = AsciiUpper(Trimmed(kelda::GLO.WAL_BAZOWA.str()));
  return base.empty() ? std::string("PLN") : base;
}

std::string IdText(double id) { return RealToText(id); }

double IdValue(const std::string& text) {
  std::optional<Decimal> d = Decimal::Parse(text);
  return d ? d->toDouble() : 0;
}

}  // namespace kv::sulrun
