#pragma once
// The demo bank transfer forms (reports 112 and 117): bank financial documents with fixed ids that
// show what the transfer form prints, added to the demo database by the demo step "kasa: przelewy",
// with the variants of both reports that print them on plain paper, onto the bank's pre-printed
// form and with the amount in words.
//
// Fixed ids of the step (all from 1,120,000, so that generated rows never meet them): financial
// documents 1120001-1120099, and in their own tables the contractors 1120001-1120099, their
// accounts 1120001-1120099, the employee 1120001 and its account, the variants 1120001-1120099 and
// the document type "PO" 1120001 (when the database has none).
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them; each command names its signature in PRL:ID_STRING.
const std::vector<DemoDocumentInfo>& DemoTransfers();

// The variants the step adds (reports 112 and 117).
inline constexpr const char* kPrzelewPapierZwykly = "Papier zwykły";
inline constexpr const char* kPrzelewBlankiet = "Blankiet bankowy";
inline constexpr const char* kPrzelewKwotaSlownie = "Kwota słownie";

}  // namespace kv::productdb
