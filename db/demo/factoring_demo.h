#pragma once
// The demo documents of the factoring export (the window EKSPORTDOHELLERA): sales invoices and
// their corrections of October 2025 with fixed ids 3300001 ..., in PLN (symbol "PLN" and empty),
// in EUR and one in CHF, added by the demo step "faktoring: dokumenty do plików Handlowego-Hellera".
// Marked (use 4) they give four files: PLN and EUR, positive and negative.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoFactoringDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids.
const std::vector<DemoFactoringDocument>& DemoFactoringDocuments();
// The ids as the option --mark 4:... takes them: every document of the step.
std::string_view DemoFactoringMarks();

}  // namespace kv::productdb
