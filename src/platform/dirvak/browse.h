#pragma once
// The browse window of the dictionaries, the contractor library and the printer list: one window
// over the rows of a table or query, with columns, key orders, an incremental locator, and the
// selection protocol:
//
//   GLOBALREQUEST := 4;  MAGAZYN_BRW(GLO.ID_FIRMY);
//   if (GLOBALRESPONSE == 1) ... MAG.ID_MAGAZYNU, MAG.NAZWA ...   (the chosen row in the buffer)
//
// With request 4 "Wybierz" (Enter, a double click on a row) fills the table's record buffer with
// the whole highlighted row and answers 1; "Zamknij" (Esc, the close box) answers 2 and leaves the
// buffer as it was. Without request 4 the window only shows the rows: there is no "Wybierz" and
// closing answers 1. The answer is also left in GLOBALRESPONSE; GLOBALREQUEST is cleared.
//
// The window opens on the row that the record buffer holds (its primary key), else on the first
// row. Typing in "Szukaj" moves to the first row whose column of the current order starts with the
// text (letter case ignored, Polish order), else to the first row after it. Changing the order
// reads the rows again in that order and stays on the highlighted row.
//
// At most `rowLimit` rows are shown at once. When a list is longer, the status line says so and the
// locator reads the rows again from its text on (those whose column of the order sorts at or after
// the text), so that every row can be reached; an empty locator goes back to the first rows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace kv::classes {
class INIClass;
}

namespace kv::dirvak {

struct BrowseColumn {
  std::string header;
  std::string sql;  // the column's expression in the browse's query ("a.NAZWA")
  int width = 80;   // dialog units
  char align = 'L';
};

struct BrowseOrder {
  std::string name;     // "nazwa", "symbol" (the order list's entry)
  std::string orderBy;  // "a.NAZWA, a.ID_MAGAZYNU"
  int column = 0;       // the column the locator searches (index into the columns)
};

// A row given by the browse's own source instead of SQL (the printer list).
struct BrowseRow {
  std::vector<std::string> key;  // what identifies the row to `choose`
  std::vector<std::string> cells;
};

struct BrowseDefinition {
  std::string procedure;  // "MAGAZYN_BRW": the window's name for automation and the INI manager
  std::string title;      // "Magazyny"
  std::string table;      // the record buffer the choice fills: "MAGAZYN", "KONTRAHENT1"
  std::string from;       // "MAGAZYN a": the table (or a join) with the alias of `keyAlias`
  std::string keyAlias = "a";
  std::string where;      // "a.ID_FIRMY = ?" ('' every row)
  std::vector<db::Param> params;
  std::vector<BrowseColumn> columns;
  std::vector<BrowseOrder> orders;  // the first is the order the window opens with
  std::string locator;              // the text the locator starts with ("" none)
  std::string helpTopic;            // in the product help ("" none)
  int rowLimit = 20000;             // rows shown at once (see above)
  classes::INIClass* ini = nullptr;  // keeps the window's position (nullptr: not kept)

  // Rows from elsewhere: when set, `rows(order)` gives the rows (`from`/`where` are not used) and
  // `choose(row)` fills the record buffer with the chosen one (false refuses the choice).
  std::function<std::vector<BrowseRow>(int order)> rows;
  std::function<bool(const BrowseRow&)> choose;

  // Only the rows whose `column` (of the key alias) holds `id`; nothing changes for an id of 0.
  void RowsOf(const std::string& column, double id);
};

// A definition over `from` that fills the buffer of `table`; the window's position kept by `ini`.
BrowseDefinition NewBrowse(std::string procedure, std::string title, std::string table, std::string from,
                           classes::INIClass* ini);

// Runs the browse (see above); answers 1 (chosen, or shown without request 4) or 2.
std::uint8_t RunBrowse(const BrowseDefinition& definition);

// Reads the whole row of `table` whose primary key is `key` (texts, in the key's field order) into
// the calling thread's record buffer of `table`. False, with the buffer unchanged and `error` set,
// when there is no such table or row.
bool FetchRow(const std::string& table, const std::vector<std::string>& key, std::string* error = nullptr);

// The row of a definition's query under the locator text: the first whose `column` starts with
// `text` (letter case ignored), else the first that sorts after it; 0 for none, rows from 1.
int LocateRow(const std::vector<BrowseRow>& rows, int column, const std::string& text);

}  // namespace kv::dirvak
