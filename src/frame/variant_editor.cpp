/*
 * The common part of the variant editor windows: it loads a variant's parameters into bound
 * fields, shows them and stores them again on confirmation. A derived editor declares its bindings
 * (keys, a tick list of extra fields, a list kept as a row number, confirm actions) before Init,
 * which walks them to read the values and attach the controls. Confirm walks the same bindings in
 * the same order to write them back and then saves the variant under its name. The hooks
 * VariantLoaded, ReportRules, LoadData, Checks and Accepted let an editor step in at fixed points.
 */
#include "frame/variant_editor.h"

#include <algorithm>

#include "platform/kelda/globals.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/events.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/variants.h"

namespace kv {

namespace {

constexpr const char* kNameControl = "?NAZWAWARIANTU";
constexpr const char* kConfirmControl = "?BUTTON2";
constexpr const char* kCancelControl = "?CANCEL";
constexpr const char* kIconOff = "~boxoff.ico";
constexpr const char* kIconOn = "~boxon.ico";
constexpr std::size_t kSelectionLength = 10;

}  // namespace

std::string VariantText(std::int64_t value) { return std::to_string(value); }

// Text that does not parse as a number counts as 0, so a blank or damaged parameter does not stop
// the editor from opening.
std::int64_t VariantNumber(std::string_view text) {
  const auto d = Decimal::Parse(text);
  return d ? d->toInt() : 0;
}

void SetEditorResponse(int response) { kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(response); }

VariantEditorWindow::VariantEditorWindow(ShellOptions options, double reportNumber, double& variantId,
                                         std::string_view name)
    : ShellWindow(std::move(options)), reportNumber_(reportNumber), variantId_(variantId), openedName_(name) {}

// Only the address of the selection is kept, so the string must outlive the window. The condition
// is attached to keys_.back(), which relies on KeyString having just appended its binding.
void VariantEditorWindow::ExtraFields(std::string key, String<10>& selection, std::string listControl,
                                      std::string table, std::function<bool()> when) {
  extraSelection_ = &selection;
  extraList_ = std::move(listControl);
  extraTable_ = std::move(table);
  KeyString(std::move(key), selection);
  keys_.back().when = std::move(when);
}

// The value counts from 0 while list rows count from 1; the handlers below convert between them.
// The value is held by address and must outlive the window.
void VariantEditorWindow::RowNumberList(std::string key, std::int32_t& value, std::string listControl,
                                        std::string sheet, int tab) {
  rowValue_ = &value;
  rowList_ = std::move(listControl);
  rowSheet_ = std::move(sheet);
  rowTab_ = tab;
  Key(std::move(key), value);
}

// The binding has no read or use, so Init passes over it. Confirm runs it at its place among the
// keys: an action that computes a value must be registered before the key that stores it.
void VariantEditorWindow::OnConfirm(std::function<void()> action) {
  Binding b;
  b.action = std::move(action);
  keys_.push_back(std::move(b));
}

// The order matters: INICJUJWARIANT comes before the parameters are read by key, VariantLoaded can
// still adjust the values before any control shows them, and controls can be bound only once the
// layout is open.
int VariantEditorWindow::Init() {
  if (int rv = OpenFirst()) return rv;
  NAZWAWARIANTU = openedName_;
  sulrun::INICJUJWARIANT(reportNumber_, variantId_);
  for (const Binding& b : keys_)
    if (b.read && KeyApplies(b)) b.read(sulrun::WARTOSCPARAMETRU(b.key));
  VariantLoaded();
  OpenFiles();
  if (!OpenLayout()) return classes::Fatal;
  FirstField = window->Number(kNameControl);
  CancelControl = window->Number(kCancelControl);
  window->Use(kNameControl, NAZWAWARIANTU);
  for (const Binding& b : keys_)
    if (b.use) b.use(*window);
  // Icon 1 is an empty box and icon 2 a ticked one; the same numbers serve as the tick state in
  // extraFields_. The two alerted keys are the ones TakeFieldEvent turns into a toggle.
  if (!extraList_.empty()) {
    runtime::Control& list = (*window)[extraList_];
    list.SetRowHeight(11);
    list.SetListIcon(1, kIconOff);
    list.SetListIcon(2, kIconOn);
    list.SetAlert(KEY::MouseLeft2);
    list.SetAlert(KEY::Space);
    FillExtraFields();
  }
  if (!rowList_.empty()) (*window)[rowList_].SetRowHeight(11);
  ReportRules();
  LoadData();
  window->Display();
  OpenRest();
  StartHelpers();
  return classes::Benign;
}

// Character n of the selection belongs to position n, and '1' means ticked: "101" with active
// fields at 1, 2 and 3 gives icons 2, 1, 2. A position past the end of the string is unticked.
void VariantEditorWindow::FillExtraFields() {
  extraFields_.clear();
  const std::string selection = extraSelection_ ? extraSelection_->str() : std::string();
  if (kelda::KOL_KLASYFIKATOROW().empty()) sulrun::LoadClassifierDefinitions();  // those of the database
  // Every defined, active field of the table by its position: a position left free (a field
  // removed from the definitions) hides none of those after it.
  std::vector<const kelda::KlasyfikatorPola*> defined;
  for (const kelda::KlasyfikatorPola& k : kelda::KOL_KLASYFIKATOROW())
    if (k.TABELA == extraTable_ && k.POZYCJA >= 1) defined.push_back(&k);
  std::stable_sort(defined.begin(), defined.end(),
                   [](const auto* a, const auto* b) { return a->POZYCJA < b->POZYCJA; });
  std::int32_t previous = 0;
  for (const kelda::KlasyfikatorPola* k : defined) {
    const std::int32_t i = k->POZYCJA;
    if (i == previous) continue;  // a position defined twice: its first definition
    // Set before the active check, so an inactive first definition also hides later ones at the
    // same position.
    previous = i;
    if (k->AKTYWNY == 0) continue;
    const bool on = static_cast<std::size_t>(i) <= selection.size() && selection[i - 1] == '1';
    extraFields_.push_back({k->NAZWA.clip(), on ? 2 : 1, i});
  }
  if (!window || extraList_.empty()) return;
  std::vector<runtime::ListRow> rows;
  for (const ExtraField& f : extraFields_) rows.push_back(runtime::MakeRow({f.name}, f.icon));
  (*window)[extraList_].SetRows(std::move(rows));
}

// The list row and the stored position can differ, as inactive and undefined positions have no
// row. Ticking position 3 when the selection is "1" pads it to ten characters and gives "1 1"
// followed by blanks.
void VariantEditorWindow::ToggleExtraField() {
  runtime::Control& list = (*window)[extraList_];
  const int row = list.Choice();
  if (row < 1 || row > static_cast<int>(extraFields_.size())) return;
  ExtraField& f = extraFields_[row - 1];
  if (f.position < 1 || f.position > static_cast<std::int32_t>(kSelectionLength)) {
    // The stored selection has ten places: a tick beyond them would show what is never saved.
    sulrun::MSG_OSTRZEZENIE("Pola dodatkowego na pozycji powyżej 10 nie można drukować.");
    return;
  }
  f.icon = f.icon == 2 ? 1 : 2;
  std::string selection = extraSelection_->str();
  selection.resize(kSelectionLength, ' ');
  selection[f.position - 1] = f.icon == 2 ? '1' : '0';
  *extraSelection_ = selection;
  list.SetRow(row, runtime::MakeRow({f.name}, f.icon));
  window->Display();
}

// A toggle key is used up here and not passed on to ShellWindow.
int VariantEditorWindow::TakeFieldEvent() {
  if (!extraList_.empty() && window->EventCode() == EVENT::AlertKey && window->Field() == window->Number(extraList_)) {
    const int key = KEYCODE();
    if (key == KEY::MouseLeft2 || key == KEY::Space) {
      ToggleExtraField();
      return classes::Notify;
    }
  }
  return ShellWindow::TakeFieldEvent();
}

// Opening the tab marks the row of the current value (0 marks row 1), and choosing a row stores it
// back (row 3 stores 2).
int VariantEditorWindow::TakeNewSelection() {
  if (!rowList_.empty() && window->Field() == window->Number(rowSheet_) &&
      (*window)[rowSheet_].Choice() == rowTab_)
    (*window)[rowList_].SetChoice(*rowValue_ + 1);
  if (!rowList_.empty() && window->Field() == window->Number(rowList_)) *rowValue_ = (*window)[rowList_].Choice() - 1;
  return ShellWindow::TakeNewSelection();
}

// GLOBALREQUEST must be set before the browse starts, since that is how it is asked to select.
// Without a completed selection, chosen is not called and the editor's fields stay as they were.
void VariantEditorWindow::PickFromBrowse(const std::function<void()>& browse, const std::function<void()>& chosen) {
  window->Update();
  kelda::GLOBALREQUEST = classes::SelectRecord;
  browse();
  if (kelda::GLOBALRESPONSE == classes::RequestCompleted) {
    chosen();
    window->Display();
  }
}

// Nothing is written unless Checks passes. The parameters go first and ZAPISZWARIANT last; it
// answers with the variant's id, or 0 for a refusal, after which the cursor returns to the name.
void VariantEditorWindow::Confirm() {
  window->Update();
  if (!Checks()) return;
  for (const Binding& b : keys_) {
    if (b.action) b.action();
    else if (KeyApplies(b)) sulrun::ZAPISZWARTOSCPARAMETRU(b.key, b.write());
  }
  const double saved = sulrun::ZAPISZWARIANT(reportNumber_, variantId_, NAZWAWARIANTU.str(), openedName_);
  // A refused save keeps the variant's id: the next confirmation stores the same variant again
  // instead of adding a new one.
  if (saved != 0) {
    variantId_ = saved;
    SetResponse(classes::RequestCompleted);
  } else {
    window->Select(kNameControl);
  }
}

int VariantEditorWindow::TakeAccepted() {
  const int field = window->Field();
  if (field == window->Number(kConfirmControl)) {
    Confirm();
    return classes::Benign;
  }
  // Stored before Accepted runs, so the editor's hook already sees the new row number.
  if (!rowList_.empty() && field == window->Number(rowList_)) *rowValue_ = (*window)[rowList_].Choice() - 1;
  Accepted(field);
  return ShellWindow::TakeAccepted();
}

}  // namespace kv
