/*
 * Runs a browse window over the rows of a definition, either to look through them or to pick one
 * record for the caller. RunBrowse starts the window; Init reads the rows with Load, builds the
 * controls and fills the list with Show. After that, events lead to Reorder, Locate or Choose, and
 * the first two may read the rows again. A row carries its primary key as text beside its cells;
 * that key finds the current record again after a new read and lets FetchRow bring the chosen
 * record into the table's buffer.
 */
#include "platform/dirvak/browse.h"

#include "platform/classes/ini_class.h"
#include "platform/classes/window_manager.h"
#include "platform/db/collation.h"
#include "platform/help/help.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/events.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"

namespace kv::dirvak {
namespace {

// Null when the table has no primary key, which its definition marks with a negative index.
const kelda::KeyDef* PrimaryKey(const kelda::TableDef& t) {
  const int k = t.primaryKey();
  return k < 0 ? nullptr : &t.keys[k];
}

// The rows of a definition's query in `order`, the primary key first; with `from`, only the rows
// whose locator column of the order sorts at or after it (the part of a long list the locator
// reaches).
bool QueryRows(const BrowseDefinition& d, const kelda::TableDef& table, int order, const std::string& from,
               std::vector<BrowseRow>& rows, bool& cut) {
  // Not tested for null here: Init refuses a table without a primary key before the first read.
  const kelda::KeyDef* pk = PrimaryKey(table);
  const int limit = std::max(1, d.rowLimit);
  const bool ordered = order >= 0 && order < static_cast<int>(d.orders.size());
  // One row more than the limit is asked for. With a limit of 100 the query takes 101, and the
  // arrival of row 101 sets `cut` without being kept.
  std::string sql = "select top " + std::to_string(limit + 1) + " ";
  for (int i = 0; i < pk->componentCount; ++i)
    sql += d.keyAlias + "." + table.fields[pk->components[i].field].name + ", ";
  for (std::size_t i = 0; i < d.columns.size(); ++i) sql += (i ? ", " : "") + d.columns[i].sql;
  sql += " from " + d.from;
  std::string where = d.where;
  std::vector<db::Param> params = d.params;
  // Stays -1 without a valid order, and `from` is then ignored.
  const int column = ordered ? d.orders[order].column : -1;
  if (!from.empty() && column >= 0 && column < static_cast<int>(d.columns.size())) {
    where = (where.empty() ? "" : "(" + where + ") and ") + "(" + d.columns[column].sql + ") >= ?";
    // Added last because its "?" stands after those of the definition's own condition. The
    // brackets around that condition keep an "or" in it from swallowing the new part.
    params.emplace_back(from);
  }
  if (!where.empty()) sql += " where " + where;
  if (ordered) sql += " order by " + d.orders[order].orderBy;
  return sulrun::Guarded(false, [&](db::Connection& c) {
    rows.clear();
    cut = false;
    auto rs = c.query(sql, params);
    while (rs->next()) {
      if (static_cast<int>(rows.size()) == limit) {
        cut = true;
        break;
      }
      BrowseRow r;
      // The select list begins with the key columns, so the first componentCount values are the
      // key and the rest are cells.
      for (int i = 0; i < pk->componentCount; ++i) r.key.push_back(rs->text(i));
      for (int i = pk->componentCount; i < rs->columnCount(); ++i) r.cells.push_back(rs->text(i));
      rows.push_back(std::move(r));
    }
    return true;
  });
}

// "1 pozycję", "3 pozycje", "20000 pozycji": the count with the noun in its Polish form.
std::string Positions(std::size_t n) {
  // Endings 2 to 4 take "pozycje", except 12 to 14: 22 gives "pozycje", while 12, 21 and 112 give
  // "pozycji".
  const std::size_t tens = n % 100, ones = n % 10;
  const char* noun = n == 1 ? "pozycję" : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "pozycje" : "pozycji";
  return std::to_string(n) + " " + noun;
}

class BrowseWindow : public classes::WindowManager {
 public:
  explicit BrowseWindow(const BrowseDefinition& d) : def_(d) {}

  int Init() override {
    // The request is kept in the window and the globals are cleared before the base Init, so a
    // later reader does not find the old request.
    Request = kelda::GLOBALREQUEST;
    kelda::GLOBALREQUEST = 0;
    kelda::GLOBALRESPONSE = 0;
    if (int rv = WindowManager::Init()) return rv;
    selecting_ = Request == 4;
    // The answer if the window is closed without a choice: a cancel when selecting, a normal end
    // when only looking.
    Response = selecting_ ? classes::RequestCancelled : classes::RequestCompleted;
    // A definition with its own `rows` function needs no table here; `table_` then stays null,
    // which StartRow allows for.
    if (!def_.rows) {
      table_ = kelda::FindTable(def_.table);
      if (!table_ || !PrimaryKey(*table_)) {
        sulrun::MSG_OSTRZEZENIE("Przeglądarka „" + def_.title + "”: nieznana tabela „" + def_.table + "”.");
        return classes::Fatal;
      }
    }
    // Read before the window is built, so a failed read ends Init with nothing opened.
    if (!Load(0)) return classes::Fatal;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("dirvak", "Przegladarka");
    } catch (const layout::LayoutError& e) {
      sulrun::MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure(def_.procedure);
    w->SetTitle(def_.title);
    std::vector<runtime::ListColumn> columns;
    for (const auto& c : def_.columns) columns.push_back({c.header, c.width, c.align, {}});
    (*w)["?LIST"].SetColumns(std::move(columns));
    std::string orders;
    for (const auto& o : def_.orders) orders += (orders.empty() ? "" : "|") + o.name;
    (*w)["?SORTOWANIE"].SetFrom(orders.empty() ? std::string("—") : orders);
    (*w)["?SORTOWANIE"].SetChoice(1);
    if (def_.orders.size() < 2) (*w)["?SORTOWANIE"].Disable();
    if (!selecting_) (*w)["?SELECT"].Hide();
    if (def_.ini) def_.ini->Fetch(def_.procedure, *w);
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?CLOSE");
    list_ = window->Number("?LIST");
    FirstField = list_;
    help_.Init(kelda::GLO.LOCALPATH.clip() + "\\velpom.chm");
    help_.SetTopic(def_.helpTopic);
    window->SetAlert(KEY::F1);
    // Taken before the locator is applied, so it remains the starting row when the locator finds
    // nothing.
    int start = StartRow();
    if (!def_.locator.empty()) {
      (*window)["?LOKATOR"].SetText(def_.locator);
      // Only a list that did not fit is read again; for a shorter one the rows already hold
      // everything the locator can reach.
      if (long_ && !def_.rows && !Load(0, def_.locator)) return classes::Fatal;
      if (int row = LocateRow(rows_, LocatorColumn(), def_.locator)) start = row;
    }
    Show(start);
    return classes::Benign;
  }

  int Kill() override {
    // Leaving early on a repeated call keeps the settings from being written twice.
    if (Dead) return classes::Notify;
    if (def_.ini && Opened()) def_.ini->Update(def_.procedure, *window);
    return WindowManager::Kill();
  }

  int TakeWindowEvent() override {
    if (window->EventCode() == EVENT::AlertKey && KEYCODE() == KEY::F1) {
      const help::HelpResult shown = help_.Show();
      if (!shown.shown) sulrun::MSG_OSTRZEZENIE(shown.error);
      return classes::Benign;
    }
    return WindowManager::TakeWindowEvent();
  }

  int TakeAccepted() override {
    const int field = window->Field();
    // Accepting the list counts as a choice only when selecting; otherwise it goes on to the base
    // class.
    if (field == window->Number("?SELECT") || (field == list_ && selecting_)) {
      Choose();
      return classes::Benign;
    }
    if (field == window->Number("?SORTOWANIE")) Reorder();
    return WindowManager::TakeAccepted();
  }

  int TakeNewSelection() override {
    const int field = window->Field();
    if (field == window->Number("?LOKATOR")) {
      Locate((*window)["?LOKATOR"].Text());
    } else if (field == window->Number("?SORTOWANIE")) {
      Reorder();
    }
    return WindowManager::TakeNewSelection();
  }

 private:
  // Turns the control's 1-based choice into a 0-based order. No choice (0) and a window not yet
  // open both give order 0.
  int CurrentOrder() const {
    const int c = window ? window->At(window->Number("?SORTOWANIE"))->Choice() : 1;
    return std::max(0, c - 1);
  }

  // Reads the rows in `order`; `from`: only those from the locator's text on (a list too long to
  // show whole).
  bool Load(int order, const std::string& from = {}) {
    bool cut = false;
    if (def_.rows) {
      rows_ = def_.rows(order);
    } else if (!QueryRows(def_, *table_, order, from, rows_, cut)) {
      sulrun::MSG_OSTRZEZENIE("Nie można odczytać danych przeglądarki „" + def_.title + "”.|" + kv::FILEERROR());
      return false;
    }
    cut_ = cut;
    from_ = from;
    // A read from a text on may fit although the whole list does not, so only a read without
    // `from` may decide this.
    if (from.empty()) long_ = cut;  // the whole list does not fit: the locator reads from its text on
    order_ = order;
    return true;
  }

  // With no orders defined the locator searches the first column.
  int LocatorColumn() const {
    const int order = CurrentOrder();
    return order < static_cast<int>(def_.orders.size()) ? def_.orders[order].column : 0;
  }

  // The locator: the first row starting with the text, else the next one. A list longer than what
  // is shown is read again from the text on, so that the locator reaches every row.
  void Locate(const std::string& text) {
    // Example for a long list now read from "K": "M" is served from memory if a row is found,
    // while "B" sorts before "K" and needs a new read. A text past the last row held also needs
    // one, and an emptied locator goes back to the start.
    const int found = LocateRow(rows_, LocatorColumn(), text);
    // the rows read from `from_` on hold every row from the text on (up to what is shown)
    const bool inShownPart = text.empty() ? from_.empty() : found > 0 && db::ComparePolish(text, from_) >= 0;
    if (long_ && !def_.rows && !inShownPart) {
      if (!Load(order_, text)) {
        SetResponse(classes::RequestCancelled);
        return;
      }
      // LocateRow gives 0 when nothing fits, so the first row is taken instead.
      Show(std::max(1, LocateRow(rows_, LocatorColumn(), text)));
      return;
    }
    if (int row = LocateRow(rows_, LocatorColumn(), text)) (*window)["?LIST"].SetChoice(row);
  }

  void Show(int row) {
    std::vector<runtime::ListRow> list;
    for (const auto& r : rows_) {
      runtime::ListRow lr;
      for (const auto& c : r.cells) lr.cells.push_back({c});
      list.push_back(std::move(lr));
    }
    runtime::Control& l = (*window)["?LIST"];
    l.SetRows(std::move(list));
    // Skipped for an empty list, where std::clamp would get an upper bound of 0 below its lower
    // bound of 1.
    if (!rows_.empty()) l.SetChoice(std::clamp(row, 1, static_cast<int>(rows_.size())));
    std::string state = rows_.empty() ? "Brak pozycji." : "Pozycji: " + std::to_string(rows_.size());
    if (cut_ || !from_.empty()) {
      state = "Pokazano " + Positions(rows_.size()) +
              (from_.empty() ? std::string() : " od „" + from_ + "”") +
              (cut_ ? ": wpisz początek w polu „Szukaj”, aby przejść do dalszych." : ".");
    }
    (*window)["?STAN"].SetText(state);
  }

  // The row of the record in the buffer, when it is among the rows.
  int StartRow() const {
    if (!table_) return 1;
    const kelda::KeyDef* pk = PrimaryKey(*table_);
    std::vector<std::string> key;
    void* buffer = table_->buffer();
    for (int i = 0; i < pk->componentCount; ++i)
      key.push_back(table_->fields[pk->components[i].field].get(buffer).toText());
    for (std::size_t r = 0; r < rows_.size(); ++r)
      if (rows_[r].key == key) return static_cast<int>(r) + 1;
    return 1;
  }

  // Keeps the same record selected by its key, since its row number changes with the order. The
  // new read starts from the beginning of the list, so a record beyond the limit is not found and
  // row 1 is selected.
  void Reorder() {
    const int order = CurrentOrder();
    // Both the accepted and the new-selection event call this; the second call for the same order
    // ends here.
    if (order == order_) return;
    const int current = window->At(list_)->Choice();
    std::vector<std::string> key;
    // Copied before Load replaces the rows.
    if (current >= 1 && current <= static_cast<int>(rows_.size())) key = rows_[current - 1].key;
    if (!Load(order)) {
      SetResponse(classes::RequestCancelled);
      return;
    }
    int row = 1;
    for (std::size_t r = 0; r < rows_.size(); ++r)
      if (rows_[r].key == key) row = static_cast<int>(r) + 1;
    Show(row);
    window->Select(list_);
  }

  void Choose() {
    if (!selecting_) return;
    const int current = window->At(list_)->Choice();
    if (current < 1 || current > static_cast<int>(rows_.size())) {
      sulrun::MSG_OSTRZEZENIE("Nie wybrano żadnej pozycji.");
      window->Select(list_);
      return;
    }
    const BrowseRow& row = rows_[current - 1];
    std::string error;
    // A `choose` function replaces the fetch entirely and leaves `error` empty, so no message is
    // shown here when it refuses. Either failure keeps the window open with the list selected.
    const bool ok = def_.choose ? def_.choose(row) : FetchRow(def_.table, row.key, &error);
    if (!ok) {
      if (!error.empty()) sulrun::MSG_OSTRZEZENIE(error);
      window->Select(list_);
      return;
    }
    SetResponse(classes::RequestCompleted);
  }

  // Held by reference: the definition must outlive the window.
  const BrowseDefinition& def_;
  const kelda::TableDef* table_ = nullptr;
  std::vector<BrowseRow> rows_;
  bool selecting_ = false;
  bool cut_ = false;   // more rows than shown
  bool long_ = false;  // the whole list is longer than what can be shown
  std::string from_;   // the rows shown start at this locator text ('' from the first)
  int order_ = 0;
  // Control number of the list, known only once Init has opened the window.
  int list_ = 0;
  help::tagHTMLHelp help_;
};

}  // namespace

// Limits the rows to those whose column equals `id`; an id of 0 or less adds no condition. The "?"
// and its parameter are added together because parameters are matched by position.
void BrowseDefinition::RowsOf(const std::string& column, double id) {
  if (id <= 0) return;
  where += std::string(where.empty() ? "" : " and ") + keyAlias + "." + column + " = ?";
  params.emplace_back(id);
}

// Only the pointer to `ini` is kept, so the object must live as long as the browse runs. It may be
// null, and no settings are then read or written.
BrowseDefinition NewBrowse(std::string procedure, std::string title, std::string table, std::string from,
                           classes::INIClass* ini) {
  BrowseDefinition d;
  d.procedure = std::move(procedure);
  d.title = std::move(title);
  d.table = std::move(table);
  d.from = std::move(from);
  d.ini = ini;
  return d;
}

// Returns a 1-based row, or 0 for none. For rows "Adam", "Ewa", "Jan", the text "ew" matches the
// start of row 2; "C" starts no row, so the second pass gives row 2 as the first sorting after it;
// "Z" gives 0. The second pass relies on rows sorted by this column.
int LocateRow(const std::vector<BrowseRow>& rows, int column, const std::string& text) {
  if (text.empty() || rows.empty()) return 0;
  const std::string wanted = db::FoldCase(text);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (column >= static_cast<int>(rows[r].cells.size())) continue;
    if (db::FoldCase(rows[r].cells[column]).rfind(wanted, 0) == 0) return static_cast<int>(r) + 1;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (column >= static_cast<int>(rows[r].cells.size())) continue;
    if (db::ComparePolish(rows[r].cells[column], text) >= 0) return static_cast<int>(r) + 1;
  }
  return 0;
}

// On success the record is left in the table's buffer. `error` may be null when the caller wants
// no text.
bool FetchRow(const std::string& tableName, const std::vector<std::string>& key, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  const kelda::TableDef* table = kelda::FindTable(tableName);
  if (!table) return fail("Nieznana tabela „" + tableName + "”.");
  const kelda::KeyDef* pk = PrimaryKey(*table);
  if (!pk || static_cast<int>(key.size()) != pk->componentCount) return fail("Tabela „" + tableName + "” nie ma takiego klucza.");
  const int index = kelda::IndexOf(*table);
  void* buffer = table->buffer();
  // The key is written into the live buffer, so its contents are saved first. From here on there
  // is no early return, so the copy is always destroyed.
  void* saved = table->create();
  table->copy(saved, buffer);
  for (int i = 0; i < pk->componentCount; ++i) {
    const kelda::FieldDef& f = table->fields[pk->components[i].field];
    const std::string& text = key[static_cast<std::size_t>(i)];
    // Keys travel as text; a numeric field gets its number back before the fetch.
    f.set(buffer, kelda::IsNumeric(f.type) ? Value(Value(text).toDouble()) : Value(text));
  }
  kelda::FileManager& file = kelda::Access(index);
  int rc = file.Open();
  // A failed Open skips both the fetch and the Close, and its code goes on to the common failure
  // path.
  if (rc == 0) {
    rc = file.TryFetch(kelda::Key{index, table->primaryKey()});
    file.Close();
  }
  const std::string why = rc == kErrRecordNotFound ? "Wybrana pozycja nie istnieje już w bazie danych." : kv::ERROR();
  if (rc != 0) table->copy(buffer, saved);  // the buffer stays as it was
  table->destroy(saved);
  return rc == 0 || fail(why);
}

std::uint8_t RunBrowse(const BrowseDefinition& definition) {
  BrowseWindow w(definition);
  const int response = w.Run();
  // Set after Run, because Init clears this global at the start.
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(response);
  return static_cast<std::uint8_t>(response);
}

}  // namespace kv::dirvak
