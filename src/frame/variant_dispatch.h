#pragma once
// The variant editor dispatchers: which editor window belongs to which report number.
//
//   EDYCJAWARIANTU(report, id)         looks the variant up, then by the number's range:
//     KT_WARIANTY (1-100), VN_WARIANTY (101-200, 490-500), ZD_WARIANTY (201-300), SL_WARIANTY (301-400)
//   DRUKARKADOMYSLNA()                 the device name of the current printer
//
// Editors register themselves by name (KV_VARIANT_EDITOR). A table names editors that may not be
// built yet: such a number answers with a warning naming the report and the editor, and counts as
// cancelled (GLOBALRESPONSE 2), so callers go on as after a cancelled editor.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/fixed_string.h"

namespace kv {

// An editor: report number, the variant id (the editor writes the saved id back into it), the
// variant's name; gives the name as edited and leaves GLOBALRESPONSE 1 when it saved the variant.
using VariantEditor = std::function<std::string(double reportNumber, double& variantId, std::string_view name)>;

bool RegisterVariantEditor(std::string name, VariantEditor editor);
// nullptr when no editor of that name is built.
const VariantEditor* FindVariantEditor(std::string_view name);

// For tests: while the object lives, `name` is served by `editor` (whether or not an editor of that
// name is built); afterwards the registry is as it was.
class VariantEditorStandIn {
 public:
  VariantEditorStandIn(std::string name, VariantEditor editor);
  ~VariantEditorStandIn();
  VariantEditorStandIn(const VariantEditorStandIn&) = delete;
  VariantEditorStandIn& operator=(const VariantEditorStandIn&) = delete;

 private:
  std::string name_;
  std::shared_ptr<const VariantEditor> previous_;
};

// How an editor takes the variant id: by address it can hand the saved id back to its caller.
enum class VariantIdPassing { ByAddress, ByValue };

struct VariantEditorRow {
  std::vector<int> numbers;
  const char* editor;
  VariantIdPassing passing;
};

// The tables of the three exported dispatchers, in their order (the first equal row wins).
const std::vector<VariantEditorRow>& KtVariantEditors();
const std::vector<VariantEditorRow>& VnVariantEditors();
const std::vector<VariantEditorRow>& ZdVariantEditors();  // numbers outside them: ZD_WariantyOkno

// The editor of `reportNumber` in `table`; nullptr for a number in no row.
const VariantEditorRow* FindVariantEditorRow(const std::vector<VariantEditorRow>& table, double reportNumber);

// Runs the named editor as the dispatchers do; an editor that is not built warns and answers ''
// with GLOBALRESPONSE 2.
std::string RunVariantEditor(const char* editorName, VariantIdPassing passing, double reportNumber,
                             double& variantId, std::string_view name);

String<50> KT_WARIANTY(double reportNumber, double& variantId, std::string_view name);
String<50> VN_WARIANTY(double reportNumber, double& variantId, std::string_view name);
std::string ZD_WARIANTY(double reportNumber, double& variantId, std::string_view name);
// Report 310: the goods-ranking editor (the id by value; until it is built a warning as for a missing
// editor); any other number: 50 blanks.
std::string SL_WARIANTY(double reportNumber, double& variantId, std::string_view name);

std::string EDYCJAWARIANTU(double reportNumber, double& variantId);

// The stored name of the variant an editor opens; an id that names no variant becomes 0 (a new
// variant, whose name is '').
std::string WariantDoEdycji(double& variantId);

std::string DRUKARKADOMYSLNA();

}  // namespace kv

#define KV_VARIANT_EDITOR_CONCAT2(a, b) a##b
#define KV_VARIANT_EDITOR_CONCAT(a, b) KV_VARIANT_EDITOR_CONCAT2(a, b)
// Registers an editor while the library loads: KV_VARIANT_EDITOR("Paragon_War", Paragon_War);
#define KV_VARIANT_EDITOR(name, editor)                                                       \
  static const bool KV_VARIANT_EDITOR_CONCAT(kv_variant_editor_, __LINE__) =                  \
      ::kv::RegisterVariantEditor(name, [](double r, double& id, std::string_view n) {        \
        return std::string(editor(r, id, n));                                                 \
      })
