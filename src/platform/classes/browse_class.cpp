/*
 * Keeps one page of a view's rows in memory and moves it over the view. The reset, scroll and page
 * methods get their rows from Read, which places the view, steps it and turns each record into a
 * Row with MakeRow; they then pass a highlight to Show, which fills the list control from rows_.
 * New rows gather in local vectors and go into rows_ after the reads succeed. The positions stored
 * in the first and last rows are where the next read starts. Init comes before all of this, and
 * TakeEvent maps the list's events to these methods.
 */
#include "platform/classes/browse_class.h"

#include <algorithm>
#include <variant>

#include "platform/kelda/catalog.h"
#include "platform/kelda/file_manager.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/events.h"
#include "platform/runtime/value.h"

namespace kv::classes {
namespace {

// A bound value written as an SQL literal: numbers as numbers, texts in apostrophes (doubled).
std::string Literal(const db::Param& p) {
  if (std::holds_alternative<std::nullptr_t>(p)) return "null";
  if (const auto* i = std::get_if<long long>(&p)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&p)) return RealToText(*d);
  // O'Neil becomes 'O''Neil': the apostrophe is written once as a character and once more to
  // escape it.
  std::string out = "'";
  for (char c : std::get<std::string>(p)) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// `sql` with each `?` outside quoted texts and names replaced by the next value as a literal.
std::string WithLiterals(const std::string& sql, const std::vector<db::Param>& params) {
  std::string out;
  std::size_t next = 0;
  // Holds the character that ends the quoted stretch being copied, 0 outside one. A doubled
  // apostrophe closes the text and opens it again at once, so a ? later in the same text is still
  // left alone. With the value 5, A = ? AND B = '?' becomes A = 5 AND B = '?'.
  char quote = 0;
  for (char c : sql) {
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '[') {
      quote = ']';
      out += c;
    } else if (c == '?' && next < params.size()) {
      out += Literal(params[next++]);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Reads nothing: the page stays empty until a reset. The window and the view are kept as pointers,
// so both must live until Kill.
void BrowseClass::Init(runtime::Window& window, std::string_view list, kelda::View& view, FillRow fill) {
  window_ = &window;
  list_ = std::string(list);
  view_ = &view;
  fill_ = std::move(fill);
  rows_.clear();
  window[list_].SetPaged(true);
}

void BrowseClass::Kill() {
  rows_.clear();
  window_ = nullptr;
  view_ = nullptr;
}

// A size set by the caller wins; otherwise it comes from the control's height. With height 210 and
// row height 10 it is (210 - 10) / 10 = 20. The lower bounds prevent a division by zero and make a
// tiny list still hold one row, so callers can count on at least 1.
int BrowseClass::PageSize() const {
  if (pageSize_ > 0) return pageSize_;
  if (!window_) return 1;
  const runtime::Control& l = (*window_)[list_];
  const int rowHeight = std::max(8, l.RowHeight());
  return std::max(1, (l.Height() - 10) / rowHeight);
}

// The row's place with the row itself left out. It serves both directions: read backwards from it,
// the view gives the rows before the row.
kelda::Position BrowseClass::After(const Row& row) {
  kelda::Position p = row.position;
  p.inclusive = false;
  return p;
}

// Must run right after the view has stepped to a record, since fill_, the position and the key are
// all taken from the view's current state. Read has checked view_ before calling it. Without a
// primary key the row's key stays empty, and FetchCurrent refuses such a table.
BrowseClass::Row BrowseClass::MakeRow() {
  Row r;
  r.shown = fill_ ? fill_() : runtime::ListRow{};
  if (const auto& p = view_->LastPosition()) r.position = *p;
  if (const kelda::TableDef* t = view_->Primary()) {
    const int pk = t->primaryKey();
    if (pk >= 0)
      for (int i = 0; i < t->keys[pk].componentCount; ++i) {
        const kelda::FieldDef& f = t->fields[t->keys[pk].components[i].field];
        r.key.push_back(kelda::ColumnParam(f, f.get(t->buffer()).toText(), false));
      }
  }
  return r;
}

// Collects up to `count` rows from a place, or from the view's start or end when `from` is empty,
// and gives them in view order whichever way it read. Fewer rows than asked is a success and marks
// that side as reached. When exactly `count` rows remain the flag stays unset, because the loop
// stops before asking for one more.
bool BrowseClass::Read(const std::optional<kelda::Position>& from, int direction, int count, std::vector<Row>& out) {
  out.clear();
  if (!view_ || count <= 0) return true;
  const int rc = from ? view_->SetAt(*from) : view_->Set();
  if (rc != 0) return false;
  while (static_cast<int>(out.size()) < count) {
    const int r = direction > 0 ? view_->Next() : view_->Previous();
    if (r == kErrRecordNotAvailable) {
      (direction > 0 ? atEnd_ : atStart_) = true;
      break;
    }
    if (r != 0) return false;
    out.push_back(MakeRow());
  }
  // Reading backwards from row 11 yields 10, 9, 8; the page needs 8, 9, 10.
  if (direction < 0) std::reverse(out.begin(), out.end());
  // Running out of rows is a normal end of a read, so its status must not linger as an error.
  ClearError();
  return true;
}

// `moved` says that another row may be under the highlight even if its number is unchanged;
// without it NewSelection is posted when the number itself changes.
void BrowseClass::Show(int highlight, bool moved) {
  if (!window_) return;
  std::vector<runtime::ListRow> shown;
  shown.reserve(rows_.size());
  for (const Row& r : rows_) shown.push_back(r.shown);
  runtime::Control& l = (*window_)[list_];
  // Taken before SetRows, so that the comparison below is with the choice the list had under the
  // old page.
  const int before = l.Choice();
  l.SetRows(std::move(shown));
  // The empty page needs its own case, as clamp with an upper bound of 0 and a lower bound of 1 is
  // undefined.
  l.SetChoice(rows_.empty() ? 0 : std::clamp(highlight, 1, static_cast<int>(rows_.size())));
  shownPage_ = PageSize();
  if (moved || l.Choice() != before) window_->Post(EVENT::NewSelection, l.Number());
}

bool BrowseClass::ResetFromStart() {
  std::vector<Row> page;
  atEnd_ = atStart_ = false;
  if (!Read(std::nullopt, 1, PageSize(), page)) return false;
  // A forward read can mark the end only, so the start is marked here. An empty view ends with
  // both flags set.
  atStart_ = true;
  rows_ = std::move(page);
  Show(1);
  return true;
}

bool BrowseClass::ResetFromEnd() {
  std::vector<Row> page;
  atEnd_ = atStart_ = false;
  if (!Read(std::nullopt, -1, PageSize(), page)) return false;
  atEnd_ = true;
  rows_ = std::move(page);
  Show(static_cast<int>(rows_.size()));
  return true;
}

bool BrowseClass::ResetAt(const kelda::Position& position) {
  const int n = PageSize();
  std::vector<Row> below, above;
  atEnd_ = atStart_ = false;
  if (!Read(position, 1, n, below)) return false;
  if (below.empty()) return ResetFromEnd();
  // The missing rows are sought before the first row found, not before `position`, which may hold
  // just some of the order's values. With pages of 10 and 4 rows found, 6 are read from before
  // them and the highlight goes to row 7.
  if (static_cast<int>(below.size()) < n && !Read(After(below.front()), -1, n - static_cast<int>(below.size()), above))
    return false;
  const int highlight = static_cast<int>(above.size()) + 1;
  above.insert(above.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
  rows_ = std::move(above);
  Show(highlight);
  return true;
}

// Reads the rows above the buffer's place first, then the rest of the page from that place on.
// With pages of 10 and the highlight on row 4, it asks for 3 rows above and 7 from the place; if
// just 2 of those exist, 5 more are read from before the 3, and the highlight lands on row 9.
bool BrowseClass::ResetFromBuffer() {
  if (!view_) return false;
  std::optional<kelda::Position> at = view_->BufferPosition();
  if (!at) return false;
  const int n = PageSize();
  // With no highlight Current gives 0, which becomes 1; no rows are then asked for above.
  const int place = std::clamp(Current(), 1, n);  // where the highlight stays on the page
  at->inclusive = false;
  std::vector<Row> above, below;
  atEnd_ = atStart_ = false;
  if (!Read(at, -1, place - 1, above)) return false;
  at->inclusive = true;
  if (!Read(at, 1, n - static_cast<int>(above.size()), below)) return false;
  if (below.empty()) return ResetFromEnd();
  if (static_cast<int>(above.size() + below.size()) < n && !above.empty()) {
    std::vector<Row> more;
    if (!Read(After(above.front()), -1, n - static_cast<int>(above.size() + below.size()), more)) return false;
    more.insert(more.end(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    above = std::move(more);
  } else if (static_cast<int>(below.size()) < n && above.empty()) {
    if (!Read(After(below.front()), -1, n - static_cast<int>(below.size()), above)) return false;
  }
  const int highlight = static_cast<int>(above.size()) + 1;
  above.insert(above.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
  rows_ = std::move(above);
  Show(highlight);
  return true;
}

// The highlight is kept by number, not by key. Reading is inclusive from the first row's place, so
// if that row is gone the page starts with the one after it. If 10 rows shrink to 7 while row 9 is
// highlighted, Show moves the highlight to 7 and posts the event.
bool BrowseClass::Refill() {
  if (rows_.empty()) return ResetFromStart();
  const int highlight = Current();
  kelda::Position first = rows_.front().position;
  first.inclusive = true;
  std::vector<Row> page;
  atEnd_ = atStart_ = false;
  if (!Read(first, 1, PageSize(), page)) return false;
  if (page.empty()) return ResetFromEnd();
  rows_ = std::move(page);
  Show(highlight, false);
  return true;
}

bool BrowseClass::ScrollDown() {
  if (rows_.empty()) return ResetFromStart();
  std::vector<Row> next;
  if (!Read(After(rows_.back()), 1, 1, next)) return false;
  // Already on the last row of the view: the page stays and just the highlight goes to its end.
  if (next.empty()) {
    Show(static_cast<int>(rows_.size()), false);
    return true;
  }
  // A full page gives up its first row to make room; a short one grows.
  if (static_cast<int>(rows_.size()) >= PageSize()) rows_.erase(rows_.begin());
  rows_.push_back(std::move(next.front()));
  Show(static_cast<int>(rows_.size()));
  return true;
}

bool BrowseClass::ScrollUp() {
  if (rows_.empty()) return ResetFromStart();
  std::vector<Row> previous;
  if (!Read(After(rows_.front()), -1, 1, previous)) return false;
  if (previous.empty()) {
    Show(1, false);
    return true;
  }
  if (static_cast<int>(rows_.size()) >= PageSize()) rows_.pop_back();
  rows_.insert(rows_.begin(), std::move(previous.front()));
  Show(1);
  return true;
}

bool BrowseClass::PageDown() {
  if (rows_.empty()) return ResetFromStart();
  const int n = PageSize();
  const int highlight = Current();
  std::vector<Row> next;
  if (!Read(After(rows_.back()), 1, n, next)) return false;
  if (next.empty()) {
    Show(static_cast<int>(rows_.size()), highlight != static_cast<int>(rows_.size()));
    return true;
  }
  // A short read is completed with the tail of the old page. With pages of 10 and 3 new rows, 7
  // old ones stay and the highlight goes to row 10; a full read keeps none and leaves the
  // highlight's number as it was.
  const int keep = std::min(static_cast<int>(rows_.size()), n - static_cast<int>(next.size()));
  std::vector<Row> page(std::make_move_iterator(rows_.end() - keep), std::make_move_iterator(rows_.end()));
  page.insert(page.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
  rows_ = std::move(page);
  Show(static_cast<int>(next.size()) < n ? static_cast<int>(rows_.size()) : highlight);
  return true;
}

bool BrowseClass::PageUp() {
  if (rows_.empty()) return ResetFromStart();
  const int n = PageSize();
  const int highlight = Current();
  std::vector<Row> previous;
  if (!Read(After(rows_.front()), -1, n, previous)) return false;
  if (previous.empty()) {
    Show(1, highlight != 1);
    return true;
  }
  const int keep = std::min(static_cast<int>(rows_.size()), n - static_cast<int>(previous.size()));
  previous.insert(previous.end(), std::make_move_iterator(rows_.begin()), std::make_move_iterator(rows_.begin() + keep));
  rows_ = std::move(previous);
  // The size less `keep` is the number of rows just read, as `previous` has already been moved
  // away. Fewer than a page means the view's start was reached, so the highlight goes to the first
  // row.
  Show(static_cast<int>(rows_.size()) - keep < n ? 1 : highlight);
  return true;
}

int BrowseClass::TakeEvent() {
  if (!window_) return Benign;
  const int list = window_->Number(list_);
  const int event = window_->EventCode();
  // Tested before the field check below, since resizing concerns the window whichever field has
  // the focus. A shownPage_ of 0 means no page has been shown yet, so there is nothing to read
  // again.
  if (event == EVENT::Sized && shownPage_ && PageSize() != shownPage_) {
    Refill();
    return Benign;
  }
  // The test for 0 keeps a list without a number from matching when no field is current.
  if (window_->Field() != list || !list) return Benign;
  switch (event) {
    case EVENT::ScrollDown: ScrollDown(); return Notify;
    case EVENT::ScrollUp: ScrollUp(); return Notify;
    case EVENT::PageDown: PageDown(); return Notify;
    case EVENT::PageUp: PageUp(); return Notify;
    case EVENT::ScrollTop: ResetFromStart(); return Notify;
    case EVENT::ScrollBottom: ResetFromEnd(); return Notify;
    default: return Benign;
  }
}

int BrowseClass::Current() const {
  if (!window_ || rows_.empty()) return 0;
  const int c = (*window_)[list_].Choice();
  return c >= 1 && c <= static_cast<int>(rows_.size()) ? c : 0;
}

// Points into rows_, so it is good until the page next changes.
const BrowseClass::Row* BrowseClass::CurrentRow() const {
  const int c = Current();
  return c ? &rows_[static_cast<std::size_t>(c - 1)] : nullptr;
}

// Updates both the stored row and the control; otherwise the next Show would bring the old text
// back.
void BrowseClass::SetShown(int row, runtime::ListRow shown) {
  if (row < 1 || row > static_cast<int>(rows_.size()) || !window_) return;
  rows_[static_cast<std::size_t>(row - 1)].shown = shown;
  (*window_)[list_].SetRow(row, std::move(shown));
}

// Rebuilds the key in a cleared buffer from the values MakeRow stored, then fetches by it. With no
// highlighted row or no primary key it returns before touching the buffer. A null key part matches
// none of the types below and stays cleared.
bool BrowseClass::FetchCurrent() {
  const Row* row = CurrentRow();
  const kelda::TableDef* t = view_ ? view_->Primary() : nullptr;
  if (!row || !t || t->primaryKey() < 0) return false;
  const kelda::KeyDef& pk = t->keys[t->primaryKey()];
  void* buffer = t->buffer();
  t->clear(buffer);
  for (int i = 0; i < pk.componentCount && i < static_cast<int>(row->key.size()); ++i) {
    const kelda::FieldDef& f = t->fields[pk.components[i].field];
    const db::Param& p = row->key[static_cast<std::size_t>(i)];
    if (const auto* n = std::get_if<long long>(&p)) f.set(buffer, Value(static_cast<double>(*n)));
    else if (const auto* d = std::get_if<double>(&p)) f.set(buffer, Value(*d));
    else if (const auto* s = std::get_if<std::string>(&p)) f.set(buffer, Value(*s));
  }
  const int index = kelda::IndexOf(kelda::BaseOf(*t));
  kelda::FileManager& file = kelda::Access(index);
  int rc = file.Open();
  if (rc == 0) {
    rc = file.TryFetch(kelda::Key{index, t->primaryKey()});
    file.Close();
  }
  // Takes out the key values written above, which would otherwise look like a record.
  if (rc != 0) t->clear(buffer);
  return rc == 0;
}

// The view fills `params` in the order of its ? marks, which WithLiterals relies on. Without a
// view the answer is an empty text.
std::string BrowseClass::Statement() {
  if (!view_) return {};
  std::vector<db::Param> params;
  const std::string sql = view_->Statement(params);
  return WithLiterals(sql, params);
}

}  // namespace kv::classes
