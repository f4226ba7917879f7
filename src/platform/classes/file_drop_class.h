#pragma once
// FileDropClass: a drop list of a window filled with rows of a table, whose choice copies the chosen
// row's value (usually its id) into a variable.
//
//   FileDropClass ceny;                                     // the price kinds of the company
//   ceny.Init(*this, "?IDCENY", {.key = kelda::CENA_IDFIR_IDCENY, .range = {{"ID_FIRMY", GLO.ID_FIRMY}},
//                                .shown = "NAZWA", .value = "ID_CENY"}, PAR.IDCENY);
//   AddItem(ceny);                                          // of the window manager
//
// With a table the rows are read through the data library's file manager of the calling thread: the
// table opens when the drop list starts and closes when the window's manager ends; the rows come in
// the order of the key, those whose first key fields hold the range's values, each showing one
// field and giving another; the thread's record buffer of the table is left as it was. A table or
// field that cannot be read is shown through the window manager's error manager (or a box) and
// leaves the list empty. Alternatively a source function of the caller's gives the rows (text shown
// and value copied). The rows are read when the window opens and again with Reset(true). The list
// shows the row whose value the variable holds.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/window_manager.h"
#include "platform/kelda/file_manager.h"

namespace kv::classes {

class FileDropClass : public WindowComponent {
 public:
  struct Row {
    std::string text;
    Value value;
    int icon = 0;  // a number in the drop list's icons, 0 none
  };
  using Source = std::function<std::vector<Row>()>;
  ~FileDropClass() override;
  // Rows of an imported table.
  struct Table {
    kelda::Key key;                                     // the order, such as CENA_IDFIR_IDCENY
    std::vector<std::pair<std::string, Value>> range;  // the first key fields and their values
    std::string shown;                                  // the field shown ("NAZWA")
    std::string value;                                  // the field copied into the variable ("ID_CENY")
    std::string flag;  // a one-byte field: a row holding 1 shows the list's icon 1 ("" none)
  };

  void Init(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update);
  template <class T>
  void Init(WindowManager& manager, std::string_view label, Source source, T& variable) {
    Init(manager, label, std::move(source), runtime::BindVariable(variable));
  }
  void Init(WindowManager& manager, std::string_view label, Table table, runtime::UseBinding update);
  template <class T>
  void Init(WindowManager& manager, std::string_view label, Table table, T& variable) {
    Init(manager, label, std::move(table), runtime::BindVariable(variable));
  }

  int TakeEvent() override;
  void Reset(bool force) override;
  void Update() override;
  void Kill() override;

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  void Start(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update);
  void Fill();
  void ShowVariable();
  runtime::Control* List() const;
  std::vector<Row> ReadTable();
  void Fault(const std::string& text) const;

  WindowManager* manager_ = nullptr;
  std::string label_;
  Source source_;
  runtime::UseBinding update_;
  std::vector<Row> rows_;
  bool filled_ = false;
  std::optional<Table> table_;
  bool opened_ = false;  // the table's file was opened by this list
};

}  // namespace kv::classes
