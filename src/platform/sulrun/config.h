#pragma once
// Configuration values of the product (POZYCJAKONFIG, with values per company in
// INTERFIRMAPOZYCJA) and the settings of windows per user (PARAMETR_OKNA). Values are texts:
// switches hold "Tak"/"Nie", numbers their digits.
#include <string>
#include <string_view>

namespace kv::sulrun {

// The value of `key` in `scope`: "s" the system-wide value (the current company's own value
// first), "u" the current user's (falling back to the system-wide value). A key nobody stored gives
// its default (docs/sulrun.md lists the keys with one), else ''. Letter case of scope and key does
// not count. An unknown scope gives '' and error 47.
std::string POBIERZPARAMKONF(std::string_view scope, std::string_view key);

// Stores `value` under `key` in `scope` ("s": system-wide, or the current company's value where
// the company has one of its own; "u": the current user's).
void USTAWPARAMKONF(std::string_view scope, std::string_view key, std::string_view value);

// A setting of window `window` kept for the current user; '' when never saved.
std::string POBIERZPARAMETROKNA(std::string_view window, std::string_view key);
void ZAPISZPARAMETROKNA(std::string_view window, std::string_view key, std::string_view value);

// The default of a configuration key ('' for a key without one).
std::string DefaultConfigValue(std::string_view key);

}  // namespace kv::sulrun
