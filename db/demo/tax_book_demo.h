#pragma once
// The demo documents of the tax-book exchange file (report 25 and the document export window): trade
// documents of January to March 2024 with fixed ids 2500001 ..., one of each kind the file tells
// apart, added to the demo database by the demo step "źródła księgi podatkowej: plik wymiany" (the last).
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoTaxBookDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids.
const std::vector<DemoTaxBookDocument>& DemoTaxBookDocuments();

// Contractors of the demo (ids 2500001 ...): the one without a street and a country, the one whose
// full name of 75 characters holds a line break (no country either, so that the other demo steps,
// which take domestic companies for their documents, leave it to these), the private buyer with a
// PESEL.
inline constexpr double kDemoTaxBookNoStreet = 2500002;
inline constexpr double kDemoTaxBookLongName = 2500003;
inline constexpr double kDemoTaxBookPesel = 2500004;
// The document marked as already booked.
inline constexpr double kDemoTaxBookBooked = 2500018;

}  // namespace kv::productdb
