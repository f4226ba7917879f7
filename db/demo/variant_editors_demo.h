#pragma once
// The demo variants of the variant editors of the warehouse printouts and of the VAT registers, added
// by the demo step "warianty edytorów: wydruki magazynowe i rejestry VAT" with fixed ids from 2800001:
// for each of reports 2, 3, 15, 16, 47, 53, 54, 56, 57 and 58 a variant with every key of its editor
// set (a price kind, a few extra fields), and one variant of each VAT register side with a chosen
// warehouse and every key set. The step also defines the extra fields of warehouse documents at
// positions 3-11 (3 no longer in use; 11 beyond what a variant stores), gives the demo issue document
// 3800001 values at positions 4 and 5, and saves the sales side's marked contractors (10120) as the
// purchase side's are saved (9120) by the VAT register demo.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoEditorVariant {
  double report;
  double id;                 // ID_WARIANTU
  std::string_view editor;   // the editor's name for `kolvantera window`
  std::string_view name;
  std::string_view what;     // what it shows, in Polish
};

// In the order of their report numbers.
const std::vector<DemoEditorVariant>& DemoEditorVariants();

}  // namespace kv::productdb
