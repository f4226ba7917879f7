#pragma once
// The variant editor pattern: the window "Edycja wariantu" in which the user edits one variant of a
// report, its name and its options. Every editor of the library is a VariantEditorWindow that gives
// only what is its own: its layout, its keys with their controls, its report-number rules and its
// checks.
//
//   class KpkwWar : public VariantEditorWindow {
//    public:
//     KpkwWar(double report, double& id, std::string_view name)
//         : VariantEditorWindow({.procedure = "KPKW_War", .module = "kolva093", .layout = "P1$WINDOW"},
//                               report, id, name) {
//       Key("DrukujPozycjeKPKW", DRUKUJPOZYCJEKPKW, "?PAR:DRUKUJPOZYCJEKPKW");
//       ExtraFields("PolaDodatkowe", POLADODATKOWE, "?LIST1", "Dokument_finansowy");
//       Key("DrukujWWalucie", DRUKUJWWALUCIE, "?PAR:DRUKUJWWALUCIE");
//     }
//     std::uint8_t DRUKUJPOZYCJEKPKW = 0, DRUKUJWWALUCIE = 0;
//     String<10> POLADODATKOWE;
//   };
//   std::string KPKW_War(double report, double& id, std::string_view name) {
//     return RunVariantEditorWindow<KpkwWar>(report, id, name);
//   }
//
// Opening: the name argument goes into "?NAZWAWARIANTU", the variant is loaded (INICJUJWARIANT)
// and every key is read in the editor's key order into its field (a number from its text, '' or a
// text that is no number giving 0; a text cut or padded to the field); then the window opens, the
// extra-field list is filled, the report-number rules apply, and the window shell's opening follows.
//
// "Zatwierdź" (F10): the controls into their fields, the editor's checks (a failed one shows its
// warning, selects its control and writes nothing), every key written in key order
// (ZAPISZWARTOSCPARAMETRU, with the editor's own actions at their places), then ZAPISZWARIANT with
// both names; its id goes back into the caller's
// variable. A saved variant closes the window as completed; a refused one (id 0) selects the name
// and the window stays open. "Anuluj", Esc or closing the window: cancelled, nothing written.
//
// After the window: GLOBALRESPONSE 1 saved, 2 cancelled; the result is the name field as it was
// left (also after a cancel).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/window_shell.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"

namespace kv {

class VariantEditorWindow : public ShellWindow {
 public:
  // `variantId` is the caller's variable: the saved id is written back into it.
  VariantEditorWindow(ShellOptions options, double reportNumber, double& variantId, std::string_view name);

  int Init() override;
  int TakeAccepted() override;
  int TakeFieldEvent() override;
  int TakeNewSelection() override;

  double ReportNumber() const { return reportNumber_; }
  double VariantId() const { return variantId_; }
  const String<50>& Name() const { return NAZWAWARIANTU; }

  // The name as edited: the result of the editor procedure.
  String<50> NAZWAWARIANTU;

 protected:
  // --- What an editor declares in its constructor, in its key order.

  // A key shown by a control (check box, radio group, entry, spin, drop list ...). `onlyFor` > 0:
  // the key belongs to that report number only and is read and written only for it.
  template <class T>
  void Key(std::string key, T& field, std::string control = {}, double onlyFor = 0, std::string textDefault = {}) {
    keys_.push_back(MakeBinding(std::move(key), field, std::move(control), onlyFor, std::move(textDefault), false));
  }
  // A key read and written only while `when` answers true (a condition the report number alone does
  // not give: the availability flags of the order options).
  template <class T>
  void Key(std::string key, T& field, std::string control, std::function<bool()> when) {
    keys_.push_back(MakeBinding(std::move(key), field, std::move(control), 0, {}, false));
    keys_.back().when = std::move(when);
  }
  // A key of a STRING(n) field: written with all its n characters, trailing blanks included.
  template <std::size_t N>
  void KeyString(std::string key, FixedText<N>& field, std::string control = {}, double onlyFor = 0) {
    keys_.push_back(MakeBinding(std::move(key), field, std::move(control), onlyFor, {}, true));
  }
  // The "Pola dodatkowe" list: the active extra fields of `table` (GLO:KOL_KLASYFIKATOROW) in the
  // order of their positions, gaps in the positions skipped, each ticked when its position holds "1"
  // in the ten-character selection `selection`. A double click or the space bar flips a row; a row
  // beyond position 10 stays off with a warning (it has no place). `when`: as for Key.
  void ExtraFields(std::string key, String<10>& selection, std::string listControl, std::string table,
                   std::function<bool()> when = {});
  // A list of fixed rows whose value is the row number less one (the bold column of the invoice
  // editors): selected at value + 1 whenever tab `tab` of `sheet` becomes the current tab.
  void RowNumberList(std::string key, std::int32_t& value, std::string listControl, std::string sheet, int tab);
  // Something done on confirmation at this place of the key order: after the keys declared before
  // it are written and before those after it (a warning about the values being saved).
  void OnConfirm(std::function<void()> action);

  // --- What an editor may add.

  // After the keys were read, before the window opens: an editor's own reading of the variant (the
  // order editors take their options from the loader of the order printouts).
  virtual void VariantLoaded() {}
  // Report-number rules: options set to 0 and controls disabled, hidden or shown by number.
  virtual void ReportRules() {}
  // Checks before saving; a failed check shows its warning, selects its control and answers false.
  virtual bool Checks() { return true; }
  // After a control was accepted (enabling rules, pickers); the base handles the buttons.
  virtual void Accepted(int /*control*/) {}

  // A browse picker: GLOBALREQUEST 4, the browse, and on GLOBALRESPONSE 1 `chosen` (copy the chosen
  // record into the option and display fields); the window shows the new values.
  void PickFromBrowse(const std::function<void()>& browse, const std::function<void()>& chosen);

  // Rebuilds the extra-field list from the selection (also used by editors after a reset).
  void FillExtraFields();

 private:
  struct Binding {
    std::string key;  // "" for an action of the confirmation
    std::string control;
    double onlyFor = 0;
    std::function<void(const std::string&)> read;
    std::function<std::string()> write;
    std::function<void(runtime::Window&)> use;
    std::function<void()> action;
    std::function<bool()> when;  // empty: always
  };

  template <class T>
  static Binding MakeBinding(std::string key, T& field, std::string control, double onlyFor, std::string textDefault,
                             bool padded);

  bool KeyApplies(const Binding& b) const {
    return (b.onlyFor <= 0 || b.onlyFor == reportNumber_) && (!b.when || b.when());
  }
  void Confirm();
  void ToggleExtraField();

  double reportNumber_;
  double& variantId_;
  std::string openedName_;
  std::vector<Binding> keys_;

  // The extra-field list.
  struct ExtraField {
    std::string name;
    int icon = 1;  // 1 not selected, 2 selected
    std::int32_t position = 0;
  };
  std::string extraList_, extraTable_;
  String<10>* extraSelection_ = nullptr;
  std::vector<ExtraField> extraFields_;

  // The row-number list.
  std::string rowList_, rowSheet_;
  int rowTab_ = 0;
  std::int32_t* rowValue_ = nullptr;
};

// The text a field is stored as, and the field read back from a stored text (the conversions of
// every editor).
std::string VariantText(std::int64_t value);
std::int64_t VariantNumber(std::string_view text);

template <class T>
VariantEditorWindow::Binding VariantEditorWindow::MakeBinding(std::string key, T& field, std::string control,
                                                              double onlyFor, std::string textDefault, bool padded) {
  (void)padded;
  Binding b;
  b.key = std::move(key);
  b.control = std::move(control);
  b.onlyFor = onlyFor;
  if constexpr (std::is_integral_v<T>) {
    b.read = [&field](const std::string& text) { field = static_cast<T>(VariantNumber(text)); };
    b.write = [&field] { return VariantText(static_cast<std::int64_t>(field)); };
  } else if constexpr (std::is_floating_point_v<T>) {
    b.read = [&field](const std::string& text) { field = Value(text).toDouble(); };
    b.write = [&field] { return RealToText(field); };
  } else {
    // STRING(n) keeps its trailing blanks when written; CSTRING(n) is written to its end.
    b.read = [&field, textDefault](const std::string& text) {
      field = text.empty() && !textDefault.empty() ? textDefault : text;
    };
    b.write = [&field, padded] {
      std::string text = field.str();
      if (padded) text.append(T::capacity - utf8::Length(text), ' ');
      return text;
    };
  }
  if (!b.control.empty())
    b.use = [&field, c = b.control](runtime::Window& w) { w.Use(c, field); };
  return b;
}

// The calling thread's GLOBALRESPONSE := `response`.
void SetEditorResponse(int response);

// Runs an editor window: its response into GLOBALRESPONSE, its name field as the result.
template <class Editor>
std::string RunVariantEditorWindow(double reportNumber, double& variantId, std::string_view name) {
  Editor editor(reportNumber, variantId, name);
  const int response = editor.Run();
  SetEditorResponse(response);
  return editor.NAZWAWARIANTU.str();
}

}  // namespace kv
