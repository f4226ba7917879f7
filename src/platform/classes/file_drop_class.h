#pragma once
// FileDropClass: a drop list of a window filled with rows of a table, whose choice copies the chosen
// row's value (usually its id) into a variable.
//
//   FileDropClass ceny;
//   ceny.Init(*this, "?IDCENY", [] { return RodzajeCen(); }, PAR.IDCENY);   // rows: text and value
//   AddItem(ceny);                                                          // of the window manager
//
// The rows come from `source` when the window opens (and again with Reset(true)): the caller's
// source reads the table in the key order and range it wants (the current company ...) and gives
// the text shown and the value copied. The list shows the row whose value the variable holds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/window_manager.h"

namespace kv::classes {

class FileDropClass : public WindowComponent {
 public:
  struct Row {
    std::string text;
    Value value;
  };
  using Source = std::function<std::vector<Row>()>;

  void Init(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update);
  template <class T>
  void Init(WindowManager& manager, std::string_view label, Source source, T& variable) {
    Init(manager, label, std::move(source), runtime::BindVariable(variable));
  }

  int TakeEvent() override;
  void Reset(bool force) override;
  void Update() override;
  void Kill() override;

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  void Fill();
  void ShowVariable();
  runtime::Control* List() const;

  WindowManager* manager_ = nullptr;
  std::string label_;
  Source source_;
  runtime::UseBinding update_;
  std::vector<Row> rows_;
  bool filled_ = false;
};

}  // namespace kv::classes
