#pragma once
// BrowseClass: a list of a window over the rows of a view, read one page at a time, so that a list
// of a hundred thousand rows opens, scrolls and jumps as fast as one of a thousand.
//
//   View view("KONTRAHENT");
//   view.SetOrder("KON:NAZWA");
//   view.SetSqlFilter("A.ID_FIRMY = 1");
//   BrowseClass browse;
//   browse.Init(*window, "?LIST", view, [] { return MakeRow({KON.NAZWA.str(), KON.NIP.str()}); });
//   manager.AddItem(browse);     // the list's paging events go to the browse
//   view.Open();
//   browse.ResetFromStart();     // the first page, its first row highlighted
//
// The list is `paged` (runtime/window.h): Down on the last row, Up on the first, PgDn, PgUp, Home,
// End and the wheel read the rows beyond the page. Each row remembers its place in the view's order
// (the values of the order's parts, which end with the primary key), so every read is one ordered
// statement from a place in the order; nothing reads the whole table. `fill` makes the list's row
// from the record buffers as the view left them, once for every row read.
//
// After a read that moved the highlight the browse posts NewSelection for the list, as a person's
// move would. A read that fails (the database, a view that cannot be read) leaves the page as it
// was and answers false with the error status set.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/window_manager.h"
#include "platform/kelda/view.h"

namespace kv::classes {

class BrowseClass : public WindowComponent {
 public:
  using FillRow = std::function<runtime::ListRow()>;

  struct Row {
    runtime::ListRow shown;          // what the list shows
    kelda::Position position;        // the row's place in the view's order
    std::vector<db::Param> key;      // its primary key (of the view's first table)
  };

  void Init(runtime::Window& window, std::string_view list, kelda::View& view, FillRow fill);
  void Kill() override;

  // Rows on one page: 0 (the default) as many as the list shows.
  void SetPageSize(int rows) { pageSize_ = rows; }
  int PageSize() const;

  // The first page (highlight on its first row) or the last page (on its last row).
  bool ResetFromStart();
  bool ResetFromEnd();
  // A page from the position on (a locator's values of the first order parts, inclusive or not),
  // its first row highlighted; fewer rows than a page after it are completed from before it. A
  // position after the last row shows the last page.
  bool ResetAt(const kelda::Position& position);
  // A page holding the row the record buffers hold (or, when it is not in the view, the row after
  // its place), highlighted where the highlight was on the page.
  bool ResetFromBuffer();
  // The same page read again (after the rows changed: ticks, colours), the highlight kept.
  bool Refill();

  bool ScrollDown();
  bool ScrollUp();
  bool PageDown();
  bool PageUp();

  // The list's paging events (ScrollDown, ScrollUp, PageDown, PageUp, ScrollTop, ScrollBottom)
  // and a change of the window's size (the page follows the list's height).
  int TakeEvent() override;

  const std::vector<Row>& Rows() const { return rows_; }
  // The highlighted row of the page (from 1), 0 when the page is empty.
  int Current() const;
  const Row* CurrentRow() const;
  // Shows a row again as `fill` would make it now (after a tick), without reading the view.
  void SetShown(int row, runtime::ListRow shown);
  // Reads the highlighted row again by its primary key into the view's first table's record
  // buffer. False when it is gone (deleted meanwhile): the buffer is then cleared, never left with
  // another row's values.
  bool FetchCurrent();
  // Whether the last read reached the end (or the start) of the view.
  bool AtEnd() const { return atEnd_; }
  bool AtStart() const { return atStart_; }

  // The statement the list reads its rows with, from the start of the view and without a place,
  // as text (bound values written as literals): what "every row of the list" is.
  std::string Statement();

 private:
  bool Read(const std::optional<kelda::Position>& from, int direction, int count, std::vector<Row>& out);
  Row MakeRow();
  void Show(int highlight, bool moved = true);
  static kelda::Position After(const Row& row);

  runtime::Window* window_ = nullptr;
  std::string list_;
  kelda::View* view_ = nullptr;
  FillRow fill_;
  std::vector<Row> rows_;
  int pageSize_ = 0;
  int shownPage_ = 0;  // the page size the rows were read for
  bool atEnd_ = false, atStart_ = false;
};

}  // namespace kv::classes
