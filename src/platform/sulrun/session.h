#pragma once
// Who is working: the session values the host set in the data library's globals.
#include <string>

namespace kv::sulrun {

// GLO:ID_UZYTKOWNIKA, the logged-in user.
double CurrentUser();
// GLO:ID_FIRMY, the current company.
double CurrentCompany();
// GLO:WAL_BAZOWA, the base currency ("PLN" when the host set none).
std::string BaseCurrency();

// A REAL id as SQL text: whole numbers without a point, never in exponent form.
std::string IdText(double id);
// The id a database column holds as text; 0 for an empty or unreadable text.
double IdValue(const std::string& text);

}  // namespace kv::sulrun
