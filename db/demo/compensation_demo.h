#pragma once
// The demo compensation documents (type "K", report 113): offsets of a payer's receivables against
// its liabilities with fixed ids, added to the demo database by the demo step "kasa: noty
// kompensacyjne".
//
// Fixed ids of the step (all from 1,130,000, so that generated rows never meet them): financial
// documents 1130001-1130099, and in their own tables the payers (contractors 1130001-1130004, the
// employee 1130001), the settlements 1130001-1130099 and the offsets of INTER_FIN_ROZRACH
// 1130001-1130099.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoCompensationNote {
  double id;              // ID_DOKUMENTU_FINANSOWEGO
  std::string_view number;
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids, as `kolvantera demo` lists them.
const std::vector<DemoCompensationNote>& DemoCompensationNotes();

}  // namespace kv::productdb
