/*
 * Holds the state of a window and its controls and turns keys, mouse actions and posted events
 * into one queue that the program reads through Accept. User* calls and ProcessKey change a
 * control, write its value through the binding made by Bind, and push events; control setters
 * change the same fields and refresh the view but push nothing. A view exists when the window is
 * opened on the GUI thread; elsewhere the same logic runs without widgets and waits on a condition
 * variable. mutex_ guards the event queue, so other threads hand work over with Post, PostNotify
 * or PressKey. Open comes before the first Accept, and once Accept returns false the window is
 * closed.
 */
#include "platform/runtime/window.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_view.h"

namespace kv::runtime {
namespace {

using Clock = std::chrono::steady_clock;

// Hundredths of a second to milliseconds, with a floor of one hundredth: 250 gives 2500 ms, while
// 0 or a negative number gives 10 ms, so the result is a real step forward in time.
std::chrono::milliseconds TimerStep(int hundredths) { return std::chrono::milliseconds(std::max(1, hundredths) * 10); }

// A value as the text of a layout (check box values, radio values, drop list values).
Value TextValue(const std::string& s) {
  // Text that reads as a whole number becomes a number, so a check box whose layout value is "1"
  // yields the number 1 and not the text.
  if (auto i = layout::ParseInteger(s)) return Value(*i);
  return Value(s);
}

// Compares numerically where both sides allow it, so the number 1 matches the layout text "1"
// however the number is stored. A number is also tried against the text read as a decimal.
// Whatever is left is compared as clipped text, which is how a null value matches an empty text.
bool SameValue(const Value& v, const std::string& text) {
  Value t = TextValue(text);
  if (v.isNumber() && t.isNumber()) return v.toDecimal() == t.toDecimal();
  if (v.isNumber() && !text.empty()) {
    if (auto d = Decimal::Parse(text)) return v.toDecimal() == *d;
  }
  return utf8::Clip(v.toText()) == utf8::Clip(text);
}

// Whether a formatted number is the picture's overflow mark (the whole width of '#').
bool ShowsOverflowMark(const std::string& shown, const std::string& picture) {
  // A picture without a width has no mark: without the test for zero, an empty text would equal an
  // empty run of '#'.
  const int width = PictureWidth(picture);
  return width > 0 && shown == std::string(static_cast<std::size_t>(width), '#');
}

// Strips blanks at both ends but no tabs or line ends: "  12 " has its first non-blank at 2 and
// its last at 3, so two characters are kept.
std::string TrimBlanks(std::string s) {
  std::size_t b = s.find_first_not_of(' ');
  // Text of blanks alone has no first or last non-blank, and the length below could not be worked
  // out from them.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

ListRow MakeRow(std::initializer_list<std::string> texts, int icon) {
  ListRow r;
  for (const auto& t : texts) r.cells.push_back(ListCell{t});
  // The icon belongs to the first cell; a row made from no texts stays empty and drops it.
  if (!r.cells.empty()) r.cells[0].icon = icon;
  return r;
}

void TooltipStyle::Set(bool shown, std::string title) {
  {
    std::lock_guard lock(mutex_);
    shown_ = shown;
    title_ = std::move(title);
  }
  // Counted up after both fields are written, so a window that notices the new version in Accept
  // then reads the new style and not the old one.
  ++version_;
}

bool TooltipStyle::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::string TooltipStyle::Title() const {
  std::lock_guard lock(mutex_);
  return title_;
}

// ------------------------------------------------------------------------------------------------
// Control

Control::Control(Window& owner, int number, const ControlSpec& s)
    : owner_(&owner), number_(number), kind_(s.kind), label_(s.label), parent_(s.parent), text_(s.text),
      hidden_(s.hide), disabled_(s.disable), readOnly_(s.readOnly), required_(s.required), skip_(s.skip),
      isDefault_(s.isDefault), isCancel_(s.isCancel), imm_(s.imm), tree_(s.tree), password_(s.password),
      upper_(s.upper), vscroll_(s.vscroll), hscroll_(s.hscroll), flat_(s.flat), noHeader_(s.noHeader),
      transparent_(s.transparent), x_(s.x), y_(s.y), width_(s.width), height_(s.height), font_(s.font),
      color_(s.color), fill_(s.fill), tip_(s.tip), picture_(s.picture), icon_(s.icon), file_(s.file),
      align_(s.align), key_(s.key), trueValue_(s.trueValue), falseValue_(s.falseValue), radioValue_(s.value),
      columns_(s.columns), icons_(s.icons), rangeLow_(s.rangeLow), rangeHigh_(s.rangeHigh), step_(s.step),
      drop_(s.drop), locator_(s.locator), paged_(s.paged), dragId_(s.dragId), dropId_(s.dropId) {
  // A spin given no range gets nine digits either way. Without this, UserChoice and CommitFocused
  // would hold it to whatever bounds the spec happened to carry.
  if (kind_ == ControlKind::Spin && !s.rangeGiven) {
    rangeLow_ = -999999999;
    rangeHigh_ = 999999999;
  }
  // Splits at '|' into pairs of shown text and value. A part that begins with '#' sets the value
  // of the entry before it: "Red|Blue|#2" gives Red with the value "Red" and Blue with the value
  // "2". A '#' part in first place has no entry before it and becomes an entry itself.
  if (!s.from.empty()) {
    std::string_view from = s.from;
    for (std::size_t b = 0;;) {
      std::size_t e = from.find('|', b);
      std::string part(from.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
      if (!part.empty() && part[0] == '#' && !entries_.empty()) entries_.back().second = part.substr(1);
      else entries_.emplace_back(part, part);
      // The end is tested after the part is stored, so the last part is kept too; "a|" therefore
      // ends with an empty entry.
      if (e == std::string_view::npos) break;
      b = e + 1;
    }
    // A list's `from` gives its fixed rows, one cell each.
    if (kind_ == ControlKind::List)
      for (const auto& entry : entries_) rows_.push_back(MakeRow({entry.first}));
  }
  // A progress bar starts at its low end, since 0 may lie outside its range.
  if (kind_ == ControlKind::Progress) choice_ = rangeLow_;
}

// Counts the version up and lets the window pass the control to the view. It raises no event, so
// setters can be called from event handling without starting a loop of events.
void Control::Changed() {
  ++version_;
  owner_->Changed(*this);
}

// Strings and prompts keep the blanks that the picture pads with, which holds their alignment;
// other kinds lose them, so a person does not edit around padding.
std::string Control::FormatForDisplay(const Value& v) const {
  if (picture_.empty()) return v.toText();
  std::string s = FormatPicture(v, picture_);
  return kind_ == ControlKind::String || kind_ == ControlKind::Prompt ? s : TrimBlanks(s);
}

// Stores the text as it is, without running it through the picture. Clearing edited_ keeps
// CommitFocused from treating it as typed. In a combo the matching entry is chosen too; of equal
// texts the last one wins, and without a match the choice is 0 while the text stays.
void Control::SetText(std::string_view text) {
  text_ = std::string(text);
  edited_ = false;
  if (kind_ == ControlKind::Combo || kind_ == ControlKind::DropCombo) {
    choice_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == text_) choice_ = static_cast<int>(i) + 1;
  }
  Changed();
}

// Reads the value back out of what the control shows, so text in a picture is deformatted first.
// Update stores this result in the bound variable, and SetValue is the way in the other direction.
Value Control::GetValue() const {
  switch (kind_) {
    case ControlKind::Entry:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
      return picture_.empty() ? Value(text_) : DeformatPicture(text_, picture_);
    case ControlKind::Spin:
      // The stand-by picture for a spin without one; CommitFocused checks typed text against the
      // same picture, and the two must stay alike.
      return DeformatPicture(text_, picture_.empty() ? std::string("n-12") : picture_);
    case ControlKind::Check: return TextValue(checked_ ? trueValue_ : falseValue_);
    case ControlKind::Option: {
      if (!choice_) return Value();
      // ControlsIn also returns controls nested deeper, so radios are counted just when the option
      // is their direct parent. choice_ is a place in that count, starting at 1, not a control
      // number.
      auto radios = owner_->ControlsIn(number_);
      int k = 0;
      for (int n : radios) {
        const Control* r = owner_->At(n);
        if (r->kind_ != ControlKind::Radio || r->parent_ != number_) continue;
        // A radio without its own value stands for its place: the third one gives the number 3.
        if (++k == choice_) return r->radioValue_.empty() ? Value(k) : TextValue(r->radioValue_);
      }
      return Value();
    }
    case ControlKind::Radio: return radioValue_.empty() ? Value(text_) : TextValue(radioValue_);
    case ControlKind::List:
    case ControlKind::Sheet:
    case ControlKind::Progress: return Value(choice_);
    case ControlKind::DropList:
      // With nothing chosen the value is an empty text, not null.
      if (choice_ < 1 || choice_ > static_cast<int>(entries_.size())) return Value(std::string());
      return TextValue(entries_[static_cast<std::size_t>(choice_ - 1)].second);
    default: return Value(text_);
  }
}

// Shows a value without raising an event or writing the bound variable. Kinds that offer a choice
// look for the entry, radio or row that answers to the value, and end on 0 where none does; sheets
// and progress bars are held inside their range instead.
void Control::SetValue(const Value& v) {
  switch (kind_) {
    case ControlKind::Entry:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
    case ControlKind::Spin:
    case ControlKind::String:
    case ControlKind::Prompt:
      text_ = FormatForDisplay(v);
      edited_ = false;
      if (kind_ == ControlKind::Combo || kind_ == ControlKind::DropCombo) {
        choice_ = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
          if (SameValue(v, entries_[i].second)) choice_ = static_cast<int>(i) + 1;
      }
      break;
    case ControlKind::Text: text_ = v.toText(); edited_ = false; break;
    // There is no third state: a value other than the true value unchecks the box, whether or not
    // it equals the false value.
    case ControlKind::Check: checked_ = SameValue(v, trueValue_); break;
    case ControlKind::Option: {
      choice_ = 0;
      int k = 0;
      for (int n : owner_->ControlsIn(number_)) {
        const Control* r = owner_->At(n);
        if (r->kind_ != ControlKind::Radio || r->parent_ != number_) continue;
        ++k;
        // A radio without a value answers to its place number, and to numbers alone, so the text
        // "2" does not choose the second one. When several radios match, the first is kept.
        bool match = r->radioValue_.empty() ? v.isNumber() && v.toInt() == k : SameValue(v, r->radioValue_);
        if (match && !choice_) choice_ = k;
      }
      break;
    }
    // Out-of-range numbers are pulled in: 9 with 5 rows highlights row 5, and 0 means no row.
    case ControlKind::List: choice_ = std::clamp(static_cast<int>(v.toInt()), 0, static_cast<int>(rows_.size())); break;
    case ControlKind::Sheet: {
      int tabs = 0;
      for (int n : owner_->ControlsIn(number_)) tabs += owner_->At(n)->kind_ == ControlKind::Tab && owner_->At(n)->parent_ == number_;
      // A sheet has at least place 1 even without tabs; the inner max also keeps the upper bound
      // of clamp from falling below the lower one.
      choice_ = std::clamp(static_cast<int>(v.toInt()), 1, std::max(1, tabs));
      break;
    }
    case ControlKind::Progress: choice_ = std::clamp(static_cast<int>(v.toInt()), rangeLow_, rangeHigh_); break;
    case ControlKind::DropList:
      choice_ = 0;
      for (std::size_t i = 0; i < entries_.size() && !choice_; ++i)
        if (SameValue(v, entries_[i].second)) choice_ = static_cast<int>(i) + 1;
      // The shown texts are tried after the values of the whole list, so a text early in the list
      // cannot win over a matching value further down.
      if (!choice_)
        for (std::size_t i = 0; i < entries_.size() && !choice_; ++i)
          if (SameValue(v, entries_[i].first)) choice_ = static_cast<int>(i) + 1;
      break;
    default: text_ = v.toText(); break;
  }
  Changed();
}

// A control shows when neither it nor a control around it is hidden, and when each tab around it
// is the chosen one of its sheet.
bool Control::Visible() const {
  if (hidden_) return false;
  if (!parent_) return true;
  const Control* p = owner_->At(parent_);
  if (!p) return true;
  // Tabs themselves skip this test, so their headers stay reachable. For other controls the place
  // of their tab is counted: on the first tab of a sheet whose choice is 2, the count is 1, which
  // differs, so the control is not visible.
  if (p->kind_ == ControlKind::Tab && kind_ != ControlKind::Tab) {
    const Control* sheet = owner_->At(p->parent_);
    if (sheet) {
      int k = 0;
      for (int n : owner_->ControlsIn(sheet->number_)) {
        const Control* t = owner_->At(n);
        if (t->kind_ != ControlKind::Tab || t->parent_ != sheet->number_) continue;
        ++k;
        if (n == parent_ && k != sheet->choice_) return false;
      }
    }
  }
  // The parent answers for its own surroundings, which covers sheets nested inside tabs.
  return p->Visible();
}

// Disabling a parent disables what is inside it without touching the children's own flags, so they
// get their former state back when it is enabled again.
bool Control::Enabled() const {
  if (disabled_) return false;
  const Control* p = parent_ ? owner_->At(parent_) : nullptr;
  return p ? p->Enabled() : true;
}

void Control::SetHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  Changed();
}
void Control::SetDisabled(bool disabled) {
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  Changed();
}
void Control::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}
void Control::SetRequired(bool required) {
  required_ = required;
  Changed();
}
void Control::SetDefault(bool isDefault) {
  isDefault_ = isDefault;
  Changed();
}
void Control::SetCancel(bool isCancel) {
  isCancel_ = isCancel;
  Changed();
}
void Control::SetPosition(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  Changed();
}
void Control::SetFont(const Font& font) {
  font_ = font;
  Changed();
}
void Control::SetColor(long color) {
  color_ = color;
  Changed();
}
void Control::SetFill(long fill) {
  fill_ = fill;
  Changed();
}
void Control::SetTip(std::string_view tip) {
  tip_ = std::string(tip);
  Changed();
}
void Control::SetPicture(std::string_view picture) {
  // The value must be read before the picture is replaced, because the text is still written in
  // the old one. SetValue then formats it anew and clears edited_.
  Value v = GetValue();
  picture_ = std::string(picture);
  if (kind_ == ControlKind::Entry || kind_ == ControlKind::Spin || kind_ == ControlKind::String ||
      kind_ == ControlKind::Combo || kind_ == ControlKind::DropCombo) {
    SetValue(v);
    return;
  }
  Changed();
}
void Control::SetIcon(std::string_view icon) {
  icon_ = std::string(icon);
  Changed();
}
void Control::SetFile(std::string_view file) {
  file_ = std::string(file);
  Changed();
}

// A radio keeps no flag of its own: it is checked when its place among the option's direct radios
// equals the option's choice. This way two radios of one option cannot be checked together.
bool Control::Checked() const {
  if (kind_ == ControlKind::Radio) {
    const Control* option = owner_->At(parent_);
    if (!option) return false;
    int k = 0;
    for (int n : owner_->ControlsIn(parent_)) {
      const Control* r = owner_->At(n);
      if (r->kind_ != ControlKind::Radio || r->parent_ != parent_) continue;
      ++k;
      if (n == number_) return option->choice_ == k;
    }
    return false;
  }
  return checked_;
}

// Unchecking a radio does nothing, as the choice moves by choosing another one. Unlike
// UserChecked, this writes no variable and pushes no event.
void Control::SetChecked(bool checked) {
  if (kind_ == ControlKind::Radio) {
    if (checked) owner_->ChooseRadio(number_);
    return;
  }
  checked_ = checked;
  Changed();
}

// Sets the choice by place, with 0 for none. In a combo the entry's text is copied into the field
// as well, but a choice of 0 leaves the text alone.
void Control::SetChoice(int choice) {
  switch (kind_) {
    case ControlKind::List: choice_ = std::clamp(choice, 0, static_cast<int>(rows_.size())); break;
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
      choice_ = std::clamp(choice, 0, static_cast<int>(entries_.size()));
      if (kind_ != ControlKind::DropList && choice_) text_ = entries_[static_cast<std::size_t>(choice_ - 1)].first;
      break;
    case ControlKind::Progress: choice_ = std::clamp(choice, rangeLow_, rangeHigh_); break;
    // SetValue refreshes by itself, hence the return past the call below.
    default: SetValue(Value(choice)); return;
  }
  Changed();
}

void Control::SetColumns(std::vector<ListColumn> columns) {
  columns_ = std::move(columns);
  // rowsVersion_ counts changes to what a list draws, apart from version_; Locate also uses it to
  // end a search begun on older rows.
  ++rowsVersion_;
  Changed();
}
void Control::SetRows(std::vector<ListRow> rows) {
  rows_ = std::move(rows);
  // When fewer rows come in, the highlight falls back to the last one: from row 8 with 5 new rows
  // to row 5, and to 0 when there are none.
  if (choice_ > static_cast<int>(rows_.size())) choice_ = static_cast<int>(rows_.size());
  ++rowsVersion_;
  Changed();
}
void Control::AddRow(ListRow row) {
  rows_.push_back(std::move(row));
  ++rowsVersion_;
  Changed();
}
void Control::SetRow(int row, ListRow value) {
  // Rows count from 1; a number outside the list is ignored and does not add a row.
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  rows_[static_cast<std::size_t>(row - 1)] = std::move(value);
  ++rowsVersion_;
  Changed();
}
void Control::ClearRows() {
  rows_.clear();
  choice_ = 0;
  ++rowsVersion_;
  Changed();
}
void Control::SetLocator(bool on) {
  locator_ = on;
  // Forgets the letters typed so far, so the next key starts a new search.
  located_.clear();
}

// A negative position, or one beyond the text, means the end: with the text "abc" a stored 7 reads
// as 3. The stored number stays, so it counts again if the text grows.
int Control::Caret() const {
  const int length = static_cast<int>(utf8::Length(text_));
  return caret_ < 0 || caret_ > length ? length : caret_;
}

void Control::SetCaret(int position) {
  caret_ = std::max(0, position);
  // Marks a move made by the program; UserCaret, which records where the person put the caret,
  // leaves this unset and does not refresh.
  caretMoved_ = true;
  Changed();
}

// Which event a key raises on a paged list, or 0 when the key has its ordinary effect. Shift and
// Alt rule paging out. Ctrl is masked off for the page, Home and End keys but stops the arrows
// from paging.
int Control::PagingEvent(int key) const {
  if (kind_ != ControlKind::List || !paged_ || (key & (KEY::Shift | KEY::Alt))) return 0;
  const int rows = static_cast<int>(rows_.size());
  switch (key & ~KEY::Ctrl) {
    // Arrows page at the edge of the loaded rows: with 10 rows, Down on row 10 asks for more,
    // while on row 9 it moves the highlight. In an empty list both arrows ask for rows.
    case KEY::Down: return !(key & KEY::Ctrl) && choice_ >= rows ? EVENT::ScrollDown : 0;
    case KEY::Up: return !(key & KEY::Ctrl) && choice_ <= 1 ? EVENT::ScrollUp : 0;
    case KEY::PageDown: return EVENT::PageDown;
    case KEY::PageUp: return EVENT::PageUp;
    case KEY::Home: return EVENT::ScrollTop;
    case KEY::End: return EVENT::ScrollBottom;
    default: return 0;
  }
}

// Letters and digits, with or without Shift, may start a search. A blank is taken only while one
// is under way, to match text with spaces.
bool Control::TakesLocatorKey(int key) const {
  if (kind_ != ControlKind::List || !locator_ || (key & (KEY::Ctrl | KEY::Alt))) return false;
  const int base = key & 0xFF;
  return (base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9') || (base == KEY::Space && !located_.empty());
}

void Control::SetListIcon(int number, std::string_view icon) {
  // The upper limit bounds the resize below, since one large number would otherwise allocate that
  // many entries. Setting icon 5 in an empty list creates five places and leaves the first four
  // blank.
  if (number < 1 || number > 10000) return;
  if (icons_.size() < static_cast<std::size_t>(number)) icons_.resize(static_cast<std::size_t>(number));
  icons_[static_cast<std::size_t>(number - 1)] = std::string(icon);
  ++rowsVersion_;
  Changed();
}
void Control::SetBoldColumn(int column) {
  boldColumn_ = column;
  ++rowsVersion_;
  Changed();
}
void Control::SetRowHeight(int height) {
  rowHeight_ = height;
  Changed();
}
void Control::SetDropColors(long color, long fill) {
  dropColor_ = color;
  dropFill_ = fill;
  Changed();
}

void Control::SetSelectedColors(long color, long fill) {
  selectedColor_ = color;
  selectedFill_ = fill;
  ++rowsVersion_;
  Changed();
}

// Reads the text by the same '#' rule as the constructor, but does not fill a list's rows. The
// icons of the old entries are dropped because they went by place.
void Control::SetFrom(std::string_view from) {
  entries_.clear();
  entryIcons_.clear();
  if (!from.empty()) {
    for (std::size_t b = 0;;) {
      std::size_t e = from.find('|', b);
      std::string part(from.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
      if (!part.empty() && part[0] == '#' && !entries_.empty()) entries_.back().second = part.substr(1);
      else entries_.emplace_back(part, part);
      if (e == std::string_view::npos) break;
      b = e + 1;
    }
  }
  // A choice still in range is kept by its place, even if another entry now stands there.
  if (choice_ > static_cast<int>(entries_.size())) choice_ = 0;
  ++rowsVersion_;
  Changed();
}

void Control::SetEntries(std::vector<std::pair<std::string, std::string>> entries) {
  entries_ = std::move(entries);
  // Icons are cleared here, so SetEntryIcons has to be called after the entries are set, not
  // before.
  entryIcons_.clear();
  if (choice_ > static_cast<int>(entries_.size())) choice_ = 0;
  ++rowsVersion_;
  Changed();
}

void Control::SetEntryIcons(std::vector<int> icons) {
  entryIcons_ = std::move(icons);
  ++rowsVersion_;
  Changed();
}

std::vector<std::string> Control::Entries() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

// Takes the bounds in either order, so (10, 0) becomes 0 to 10; std::clamp needs the lower one
// first. A progress bar is pulled into the new range at once, while a spin's text is checked when
// it is committed.
void Control::SetRange(int low, int high) {
  rangeLow_ = std::min(low, high);
  rangeHigh_ = std::max(low, high);
  if (kind_ == ControlKind::Progress) choice_ = std::clamp(choice_, rangeLow_, rangeHigh_);
  Changed();
}

// A slot from 1 to 255 is overwritten. Another number means the first free one: with 1, 2 and 4
// taken the key goes to 3, and with all 255 taken it is dropped. Key 0 is refused because
// AlertInSlot returns 0 for an empty slot.
void Control::SetAlert(int key, int slot) {
  if (!key) return;
  if (slot < 1 || slot > 255) {
    slot = 0;
    for (int s = 1; s <= 255 && !slot; ++s)
      if (!alerts_.count(s)) slot = s;
    if (!slot) return;
  }
  alerts_[slot] = key;
}

// One key may sit in several slots, and it leaves them all. Going on from the iterator that erase
// returns is needed, as the erased one is no longer valid.
void Control::RemoveAlert(int key) {
  for (auto it = alerts_.begin(); it != alerts_.end();) it = it->second == key ? alerts_.erase(it) : std::next(it);
}

void Control::ClearAlertSlot(int slot) { alerts_.erase(slot); }

bool Control::Alerted(int key) const {
  return std::any_of(alerts_.begin(), alerts_.end(), [&](const auto& a) { return a.second == key; });
}

int Control::AlertInSlot(int slot) const {
  auto it = alerts_.find(slot);
  return it == alerts_.end() ? 0 : it->second;
}

// The kinds whose text_ a person may edit; UserTyped refuses the others and CommitFocused has
// nothing to accept in them.
bool Control::TakesText() const {
  return kind_ == ControlKind::Entry || kind_ == ControlKind::Text || kind_ == ControlKind::Combo ||
         kind_ == ControlKind::DropCombo || kind_ == ControlKind::Spin;
}

bool Control::IsTabStop() const {
  switch (kind_) {
    case ControlKind::Entry: case ControlKind::Button: case ControlKind::Check: case ControlKind::List:
    case ControlKind::Combo: case ControlKind::Spin: case ControlKind::Text: case ControlKind::DropList:
    case ControlKind::DropCombo: break;
    case ControlKind::Radio: {
      const Control* option = owner_->At(parent_);
      if (!option) return false;
      int first = 0;
      for (int n : owner_->ControlsIn(parent_))
        if (!first && owner_->At(n)->kind_ == ControlKind::Radio && owner_->At(n)->parent_ == parent_) first = n;
      // The radios of one option share a single tab stop: the chosen one, or the first while none
      // is chosen. Arrow keys move between them in ProcessKey.
      if (option->choice_ ? !Checked() : first != number_) return false;
      break;
    }
    default: return false;
  }
  // Visibility and state are asked at the moment of the move, so a control on a tab in the
  // background is passed over.
  return !skip_ && Visible() && Enabled();
}

// ------------------------------------------------------------------------------------------------
// Window

std::unique_ptr<Window> Window::FromLayout(const std::string& module, const std::string& label) {
  return std::make_unique<Window>(LoadWindowLayout(module, label));
}

// Controls are numbered from 1 in the order of the spec, and number n sits at index n - 1.
// Parents, bindings and events all refer to these numbers, so the order must not change
// afterwards.
Window::Window(WindowSpec spec)
    : spec_(std::move(spec)), title_(spec_.title), hidden_(spec_.hide), maximized_(spec_.maximize), x_(spec_.x),
      y_(spec_.y), width_(spec_.width), height_(spec_.height), timer_(spec_.timer) {
  controls_.reserve(spec_.controls.size());
  for (std::size_t i = 0; i < spec_.controls.size(); ++i)
    controls_.push_back(std::make_unique<Control>(*this, static_cast<int>(i) + 1, spec_.controls[i]));
  // Sheets open on their first tab; a choice of 0 would match no tab and leave the controls on
  // each of them invisible.
  for (auto& c : controls_)
    if (c->kind_ == ControlKind::Sheet) c->choice_ = 1;
  // Number 0 lies outside what At returns, so this control is reached through operator[] alone.
  missing_ = std::make_unique<Control>(*this, 0, ControlSpec{});
}

Window::~Window() { Close(); }

// The first control with the label wins when labels repeat. An empty label finds nothing, which
// keeps unlabelled controls from being matched.
Control* Window::Find(std::string_view label) {
  if (label.empty()) return nullptr;
  for (auto& c : controls_)
    if (c->label_ == label) return c.get();
  return nullptr;
}
const Control* Window::Find(std::string_view label) const { return const_cast<Window*>(this)->Find(label); }

// Gives null for 0, the number used for no control, and for numbers past the end, so callers can
// pass focus_ or a parent number straight in.
Control* Window::At(int number) {
  if (number < 1 || number > static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<std::size_t>(number - 1)].get();
}
const Control* Window::At(int number) const { return const_cast<Window*>(this)->At(number); }

void Window::ReportMissing(std::string_view label) const {
  // The label is printed with its length, because a string_view need not end in a zero byte.
  std::fprintf(stderr, "kolvantera: okno „%s” nie ma kontrolki „%.*s”\n", spec_.label.c_str(),
               static_cast<int>(label.size()), label.data());
}

// An unknown label is reported and answered with a shared spare control, so the caller's chained
// call still has an object to work on. Settings made on it show nowhere in the window, and they
// are shared by all unknown labels.
Control& Window::operator[](std::string_view label) {
  if (Control* c = Find(label)) return *c;
  ReportMissing(label);
  return *missing_;
}

int Window::Number(std::string_view label) const {
  const Control* c = Find(label);
  return c ? c->number_ : 0;
}

// Returns what lies inside `parent` at any depth, in number order and without the parent itself; 0
// returns every control. With radio 7 in option 5 on tab 3, asking for 3 gives both 5 and 7.
// Callers that need direct children compare parent_ themselves.
std::vector<int> Window::ControlsIn(int parent) const {
  std::vector<int> out;
  for (const auto& c : controls_) {
    int p = c->parent_;
    while (parent && p && p != parent) p = controls_[static_cast<std::size_t>(p - 1)]->parent_;
    if (!parent || p == parent) out.push_back(c->number_);
  }
  return out;
}

void Window::Bind(std::string_view label, UseBinding binding) {
  int n = Number(label);
  if (!n) {
    ReportMissing(label);
    return;
  }
  uses_[n] = std::move(binding);
  // Before Open the value waits, since Open displays all bindings; on an open window it has to be
  // shown here.
  if (open_) Display(n);
}

void Window::Display() {
  for (auto& [n, b] : uses_) Display(n);
}

// Shows the variable even over text being typed. The value is remembered in shown_, against which
// DisplayChanged later looks for changes.
void Window::Display(int control) {
  auto it = uses_.find(control);
  Control* c = At(control);
  if (it == uses_.end() || !c || !it->second.get) return;
  Value v = it->second.get();
  c->SetValue(v);
  shown_[control] = v;
}

// Called in each round of Accept, this polls the variables and touches just those whose value
// differs from the one last shown. Text set straight on a control therefore stays until its
// variable changes.
void Window::DisplayChanged() {
  for (auto& [n, b] : uses_) {
    Control* c = At(n);
    if (!c || !b.get) continue;
    if (n == focus_ && c->edited_) continue;  // a person is typing there
    Value v = b.get();
    auto it = shown_.find(n);
    if (it != shown_.end() && it->second == v) continue;
    c->SetValue(v);
    shown_[n] = v;
  }
}

void Window::Update() {
  for (auto& [n, b] : uses_) Update(n);
}

void Window::Update(int control) {
  auto it = uses_.find(control);
  Control* c = At(control);
  if (it == uses_.end() || !c || !it->second.set) return;
  it->second.set(c->GetValue());
  // The variable is read back because it may hold the value in another form than the control gave
  // it. Remembering that form keeps DisplayChanged from taking the person's own input for a change
  // by the program.
  if (it->second.get) shown_[control] = it->second.get();
}

void Window::Changed(Control& c) {
  if (view_) view_->Refresh(c);
}

void Window::ChangedWindow() {
  if (view_) view_->RefreshWindow();
}

void Window::SetTitle(std::string_view title) {
  title_ = std::string(title);
  ChangedWindow();
}

void Window::SetHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  if (view_) {
    if (hidden_) view_->HideWindow();
    else if (open_) view_->Show();
  }
}

void Window::SetPosition(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  // At least 1 each way, and centring is switched off so that the given place holds.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  spec_.center = false;
  ChangedWindow();
}

void Window::SetMaximized(bool maximized) {
  maximized_ = maximized;
  ChangedWindow();
}

void Window::Activate() {
  if (view_ && !hidden_) view_->Activate();
}

void Window::SetTimer(int hundredths) {
  timer_ = std::max(0, hundredths);
  // The new interval counts from now, not from the last tick: 100 puts the next one a second away.
  // A timer of 0 is off, and Accept then ignores this time.
  nextTick_ = Clock::now() + TimerStep(timer_);
  if (view_ && timer_) view_->ArmTimer(static_cast<int>(TimerStep(timer_).count()));
}

void Window::SetAlert(int key) {
  if (key) alerts_[key] = true;
}
void Window::RemoveAlert(int key) { alerts_.erase(key); }
bool Window::Alerted(int key) const { return alerts_.count(key) > 0; }

void Window::DrawBox(int x, int y, int width, int height, long border, long fill) {
  graphics_.push_back(Graphic{Graphic::Kind::Box, x, y, width, height, border, fill, {}});
  if (view_) view_->RefreshGraphics();
}

// The text is stored with no width or height, so ClearGraphics judges it by its starting point.
void Window::DrawText(int x, int y, std::string_view text, long color) {
  graphics_.push_back(Graphic{Graphic::Kind::Text, x, y, 0, 0, color, kColorNone, std::string(text)});
  if (view_) view_->RefreshGraphics();
}

// Removes figures that lie wholly inside the rectangle. A box from 10 to 30 stays when the area
// ends at 25, because 30 is beyond it.
void Window::ClearGraphics(int x, int y, int width, int height) {
  graphics_.erase(std::remove_if(graphics_.begin(), graphics_.end(),
                                 [&](const Graphic& g) {
                                   return g.x >= x && g.y >= y && g.x + g.width <= x + width && g.y + g.height <= y + height;
                                 }),
                  graphics_.end());
  if (view_) view_->RefreshGraphics();
}

void Window::ClearGraphics() {
  graphics_.clear();
  if (view_) view_->RefreshGraphics();
}

Window* Window::Top() { return TopWindow(); }

// Prepares the window once; a second call on an open window does nothing. The events are queued in
// the order OpenWindow, GainFocus, Selected, and the program meets them in that order in Accept.
void Window::Open() {
  if (open_) return;
  EnsureApplication();
  thread_ = THREAD();
  if (procedure_.empty()) procedure_ = CurrentProcedureName();
  PushWindow(this);
  open_ = opened_ = true;
  current_ = {};
  cycled_ = false;
  // Widgets may be created on the GUI thread alone. On another thread view_ stays empty, and the
  // code elsewhere tests for it before each use.
  if (IsGuiThread()) {
    view_ = std::make_unique<WindowView>(*this);
    view_->Build();
    widgets_ = true;
  }
  // The values are put in before the view is shown, so the window appears filled.
  Display();
  nextTick_ = Clock::now() + TimerStep(timer_);
  Push({EVENT::OpenWindow, 0});
  if (!hidden_) Push({EVENT::GainFocus, 0});  // a window that opens on the screen takes the focus
  // The preferred field is used if it can take the focus now; otherwise the search starts from 0,
  // which makes control 1 the first candidate.
  int first = firstField_ && At(firstField_) && At(firstField_)->IsTabStop() ? firstField_ : NextTabStop(0);
  if (first) {
    focus_ = first;
    Push({EVENT::Selected, first});
  }
  if (view_) {
    if (!hidden_) view_->Show();
    if (focus_) view_->Focus(focus_);
    if (timer_) view_->ArmTimer(static_cast<int>(TimerStep(timer_).count()));
  }
  automation::seam::WindowOpened(*this);
}

// Can be called repeatedly and from the destructor. open_ falls first, so a call that comes back
// here while the window is being taken down returns at once.
void Window::Close() {
  if (!open_) return;
  open_ = false;
  RemoveWindow(this);
  automation::seam::WindowClosed(*this);
  // Cleared before the view goes, so that a post from another thread no longer tries to wake a
  // window without widgets.
  widgets_ = false;
  if (view_) {
    view_->HideWindow();
    view_.reset();
  }
  std::lock_guard lock(mutex_);
  // Events not yet read are dropped, and a window opened again starts with an empty queue.
  queue_.clear();
}

void Window::Push(Event e) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Item{e, 0, {}});
  }
  // Notified after the lock is released, so the woken thread does not run straight into a held
  // mutex. This wakes a window without widgets; one with widgets needs WakeWidgets as well.
  wake_.notify_all();
}

void Window::Post(int event, int control) {
  Push({event, control});
  WakeWidgets();
}

// The posted event carries nothing: its arrival alone ends the wait, and Accept then finds the
// real item in the queue. Qt owns the event after postEvent and deletes it.
void Window::WakeWidgets() {
  // A window with widgets waits in the application's event loop: an event for the application
  // object wakes it when the post comes from another thread.
  if (widgets_.load() && !IsGuiThread())
    if (QCoreApplication* app = QCoreApplication::instance()) QCoreApplication::postEvent(app, new QEvent(QEvent::User));
}

void Window::PostNotify(std::string code) {
  {
    std::lock_guard lock(mutex_);
    // The code travels in the same item as its event, so several notifications waiting at once
    // keep their own codes.
    queue_.push_back(Item{{EVENT::Notify, 0}, 0, std::move(code)});
  }
  wake_.notify_all();
  WakeWidgets();
}

void Window::PressKey(int key) {
  // Key 0 marks an item as an event in Accept, so it cannot be queued as a key.
  if (!key) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Item{{}, key, {}});
  }
  wake_.notify_all();
  WakeWidgets();
}

bool Window::Pop(Item& item) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  item = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

// An exception must not pass through Qt's event loop, so it is kept here and thrown again from
// Accept. The first one is kept; later ones are dropped until it has been thrown.
void Window::KeepFromWidgets(std::exception_ptr error) {
  if (!fromWidgets_) fromWidgets_ = std::move(error);
}

void Window::RethrowFromWidgets() {
  if (!fromWidgets_) return;
  // Taken out of the field before the throw, so the next Accept does not throw it a second time.
  std::exception_ptr error = std::move(fromWidgets_);
  fromWidgets_ = nullptr;
  std::rethrow_exception(error);
}

void Window::Wait() {
  auto due = timer_ > 0 ? std::optional<Clock::time_point>(nextTick_) : std::nullopt;
  if (view_) {
    // The time left until the tick, but at least 1 ms, because a tick already due gives zero or
    // less. The armed timer is what ends the blocking call below when nothing else happens.
    if (due) view_->ArmTimer(static_cast<int>(std::max<long long>(
                 1, std::chrono::duration_cast<std::chrono::milliseconds>(*due - Clock::now()).count())));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return;
  }
  std::unique_lock lock(mutex_);
  // Checked under the lock before sleeping, so an item pushed since Accept last looked into the
  // queue is not slept through.
  auto ready = [&] { return !queue_.empty() || !open_; };
  if (due) wake_.wait_until(lock, *due, ready);
  else wake_.wait_for(lock, std::chrono::milliseconds(200), ready);  // also looks for posts to the thread
}

// Ends the handling of the previous event and waits for the next. In each round it takes widget
// events, changed variables and posts to the thread first, then the queue, then the timer, and it
// sleeps only when none of them has anything.
bool Window::Accept() {
  if (!open_) return false;
  // Closing is the default effect of these two events, and it comes one call late: the program
  // sees the event first and can set cycled_ to keep the window open.
  if ((current_.code == EVENT::CloseWindow || current_.code == EVENT::CloseDown) && !cycled_) {
    Close();
    return false;
  }
  cycled_ = false;
  current_ = {};
  notifyCode_.clear();
  const bool scripted = automation::IsScripted();
  for (;;) {
    RethrowFromWidgets();
    if (!open_) return false;
    if (scripted && automation::seam::RunFailed()) {
      Close();
      return false;
    }
    if (StopRequested() && !IsMainThread()) {  // the process is ending: a thread's window goes
      Close();
      return false;
    }
    if (view_) QCoreApplication::processEvents();
    // Asked again right here because the handlers that just ran may have kept an exception.
    RethrowFromWidgets();
    DisplayChanged();
    if (tooltips_ && tooltips_->Version() != tooltipsSeen_) {  // the tooltip object changed its style
      tooltipsSeen_ = tooltips_->Version();
      if (view_) view_->RefreshAll();
    }
    // Events waiting for the thread go to its top window; a window underneath leaves them where
    // they are.
    if (TopWindow() == this)
      for (const Event& e : TakeWaitingEvents()) Push(e);
    Item item;
    if (Pop(item)) {
      // A key is not itself an event. It may push several, such as Accepted for the field left and
      // Selected for the next, which the following rounds return one at a time.
      if (item.key) {
        ProcessKey(item.key);
        continue;
      }
      current_ = item.event;
      notifyCode_ = std::move(item.notify);
      return true;
    }
    auto now = Clock::now();
    // Reached with an empty queue, so ticks never overtake events. The next tick counts from now,
    // so a slow handler causes one late tick and not a burst of them. idleTicks_ gives a tick
    // without waiting for the time.
    if (timer_ > 0 && (idleTicks_ || now >= nextTick_) && !scripted) {
      nextTick_ = now + TimerStep(timer_);
      current_ = {EVENT::Timer, 0};
      return true;
    }
    if (scripted) {
      // A scripted run first offers the idle window to the script, and goes round again if that
      // did something. Otherwise a timer ticks at once without regard to the clock, and a window
      // with no timer is reported as stuck and closed.
      if (automation::seam::WindowIdle(*this)) continue;
      if (!open_) return false;
      if (timer_ > 0) {
        current_ = {EVENT::Timer, 0};
        return true;
      }
      automation::seam::WindowStuck(*this);
      Close();
      return false;
    }
    Wait();
  }
}

// Goes round the controls like a ring and returns 0 when no other one can take the focus. With 5
// controls, forward from 5 gives offset 5 and so number 1; backwards from 1 gives offset -1 and so
// number 5.
int Window::NextTabStop(int from, bool backwards) const {
  const int n = ControlCount();
  for (int step = 1; step <= n; ++step) {
    int offset = (from - 1) + (backwards ? -step : step);
    // The remainder of a negative number is negative in C++, hence the added n and the second
    // remainder.
    int number = ((offset % n) + n) % n + 1;
    const Control* c = At(number);
    if (c && number != from && c->IsTabStop()) return number;
  }
  return 0;
}

// Moves the focus on behalf of the program. Unlike UserFocus it goes on even when the text in the
// field left is refused; the Rejected event is queued all the same.
void Window::Select(int control) {
  Control* c = At(control);
  if (!c) return;
  if (c->kind_ == ControlKind::Tab) {
    ChangeTab(c->parent_, control);
    return;
  }
  // A control on a tab not shown: its tab (and the tabs around it) come forward first.
  bool moved = false;
  for (int p = c->parent_; p; p = At(p)->parent_) {
    Control* tab = At(p);
    if (tab->kind_ != ControlKind::Tab) continue;
    Control* sheet = At(tab->parent_);
    int k = 0, ordinal = 0;
    for (int n : ControlsIn(sheet->number_))
      if (At(n)->kind_ == ControlKind::Tab && At(n)->parent_ == sheet->number_ && (++k, n == p)) ordinal = k;
    if (ordinal && sheet->choice_ != ordinal) {
      sheet->choice_ = ordinal;
      ++sheet->version_;
      moved = true;
    }
  }
  // One refresh after all the tabs around the control are in place, and before the focus is set,
  // because the control must be showing by then.
  if (moved && view_) view_->RefreshAll();
  if (focus_ != control) CommitFocused();
  focus_ = control;
  Push({EVENT::Selected, control});
  if (view_) view_->Focus(control);
}

// Checks and stores text typed into the focused control. True means that the focus may move on,
// also when nothing was edited; in that case no event is raised. False leaves the text and edited_
// as they are, so the next attempt checks again.
bool Window::CommitFocused() {
  Control* c = At(focus_);
  if (!c || !c->TakesText() || !c->edited_) return true;
  if (!c->picture_.empty() || c->kind_ == ControlKind::Spin) {
    const std::string picture = c->picture_.empty() ? std::string("n-12") : c->picture_;
    auto v = TryDeformatPicture(c->text_, picture);
    // Refused too: a number the picture can only show as its overflow mark (it would read back as
    // 0), and a spin's number outside its range.
    const bool fits = v && !(PictureKind(picture) == 'n' && ShowsOverflowMark(FormatPicture(*v, picture), picture)) &&
                      !(c->kind_ == ControlKind::Spin &&
                        (v->toDecimal() < Decimal(c->rangeLow_) || v->toDecimal() > Decimal(c->rangeHigh_)));
    // For a spin with the range 1 to 10, a typed "25" reads as 25, lies above 10 and is refused:
    // Rejected is queued and the bound variable keeps its old value.
    if (!fits) {
      Push({EVENT::Rejected, c->number_});
      return false;
    }
    // The text is brought into the picture's form before Update, because Update reads the value
    // back from text_.
    c->text_ = c->FormatForDisplay(*v);
  }
  if (c->upper_) {
    // toupper needs a value in the range of unsigned char; a plain char may be negative for bytes
    // above 127.
    for (auto& ch : c->text_) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  c->edited_ = false;
  c->Changed();
  // The variable is written before Accepted is queued, so the program finds the new value when it
  // handles the event.
  Update(c->number_);
  Push({EVENT::Accepted, c->number_});
  return true;
}

// The first default button in number order that can be pressed right now, or 0; a hidden or
// disabled one lets a later one take its role.
int Window::DefaultButton() const {
  for (const auto& c : controls_)
    if (c->kind_ == ControlKind::Button && c->isDefault_ && c->Visible() && c->Enabled()) return c->number_;
  return 0;
}

int Window::CancelButton() const {
  for (const auto& c : controls_)
    if (c->kind_ == ControlKind::Button && c->isCancel_ && c->Visible() && c->Enabled()) return c->number_;
  return 0;
}

// Moves the choice to this radio's place in its option without an event or a write to the
// variable; UserChecked adds those.
void Window::ChooseRadio(int radio) {
  Control* r = At(radio);
  if (!r || r->kind_ != ControlKind::Radio) return;
  Control* option = At(r->parent_);
  int k = 0;
  for (int n : ControlsIn(option->number_))
    if (At(n)->kind_ == ControlKind::Radio && At(n)->parent_ == option->number_ && (++k, n == radio)) break;
  option->choice_ = k;
  option->Changed();
  // The radio that lost the choice has to be redrawn as well as the one that gained it.
  for (int n : ControlsIn(option->number_)) At(n)->Changed();
}

// `tab` must be a direct tab of the sheet, since its place is found by counting up to it. No event
// is raised here; UserChoice queues those for a person's change.
void Window::ChangeTab(int sheet, int tab) {
  Control* s = At(sheet);
  if (!s || s->kind_ != ControlKind::Sheet) return;
  int k = 0;
  for (int n : ControlsIn(sheet))
    if (At(n)->kind_ == ControlKind::Tab && At(n)->parent_ == sheet && (++k, n == tab)) break;
  if (s->choice_ == k) return;
  s->choice_ = k;
  s->Changed();
  // Controls of both the old and the new tab change their visibility, so refreshing the sheet
  // alone would not do.
  if (view_) view_->RefreshAll();
}

// The effect of a press without moving the focus or committing the field left; UserPress and
// ProcessKey see to that first.
void Window::Press(int control) {
  Control* c = At(control);
  if (!c || !c->Visible() || !c->Enabled()) return;
  switch (c->kind_) {
    case ControlKind::Button: Push({EVENT::Accepted, control}); break;
    case ControlKind::Check: UserChecked(control, !c->checked_); break;
    default: Select(control); break;
  }
}

void Window::UserFocus(int control) {
  if (control == focus_ || !At(control)) return;
  if (!CommitFocused()) {
    // The widget has taken the focus already, so after a refusal the view is told to give it back
    // to the field with the bad text.
    if (view_) view_->Focus(focus_);
    return;
  }
  focus_ = control;
  Push({EVENT::Selected, control});
}

void Window::UserPress(int control) {
  Control* c = At(control);
  if (!c || !c->Visible() || !c->Enabled()) return;
  if (c->IsTabStop() && focus_ != control) {
    // The typed field is accepted before the press, so its Accepted comes ahead of the button's.
    // If it is refused, the press is lost.
    if (!CommitFocused()) return;
    focus_ = control;
    Push({EVENT::Selected, control});
    if (view_) view_->Focus(control);
  }
  Press(control);
}

// Takes the whole new text of the field, not an addition. The bound variable stays unchanged until
// CommitFocused accepts the text.
void Window::UserTyped(int control, std::string_view text) {
  Control* c = At(control);
  if (!c || !c->TakesText() || c->readOnly_) return;
  if (focus_ != control) UserFocus(control);
  // The focus did not move because another field's text was refused, so this typing is dropped.
  if (focus_ != control) return;
  c->text_ = std::string(text);
  c->edited_ = true;
  if (!view_) c->caret_ = -1;  // typed without widgets: the caret follows the text's end
  ++c->version_;
  if (view_) view_->Refresh(*c);
  if (c->imm_) Push({EVENT::NewSelection, control});
}

void Window::UserChecked(int control, bool checked) {
  Control* c = At(control);
  if (!c || !c->Enabled()) return;
  if (c->kind_ == ControlKind::Radio) {
    if (!checked) return;
    ChooseRadio(control);
    // The binding and the event belong to the option, not to the single radio, so its number is
    // used for both.
    Update(c->parent_);
    Push({EVENT::Accepted, c->parent_});
    return;
  }
  if (c->kind_ != ControlKind::Check || c->readOnly_) return;
  c->checked_ = checked;
  c->Changed();
  Update(control);
  Push({EVENT::Accepted, control});
}

void Window::UserChoice(int control, int choice) {
  Control* c = At(control);
  if (!c || !c->Enabled()) return;
  switch (c->kind_) {
    case ControlKind::List:
      // Clicking the row already highlighted raises nothing here, whereas choosing the same entry
      // of a drop list again is accepted again.
      if (choice < 1 || choice > static_cast<int>(c->rows_.size()) || choice == c->choice_) return;
      c->choice_ = choice;
      c->Changed();
      Update(control);
      Push({EVENT::NewSelection, control});
      break;
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
      if (choice < 1 || choice > static_cast<int>(c->entries_.size())) return;
      c->choice_ = choice;
      if (c->kind_ != ControlKind::DropList) c->text_ = c->entries_[static_cast<std::size_t>(choice - 1)].first;
      // The choice is accepted right here; with the flag left on, moving on would raise a second
      // Accepted.
      c->edited_ = false;
      c->Changed();
      Update(control);
      Push({EVENT::NewSelection, control});
      Push({EVENT::Accepted, control});
      break;
    case ControlKind::Sheet: {
      int k = 0, tab = 0;
      for (int n : ControlsIn(control))
        if (At(n)->kind_ == ControlKind::Tab && At(n)->parent_ == control && ++k == choice) tab = n;
      if (!tab || choice == c->choice_) return;
      Push({EVENT::TabChanging, control});
      ChangeTab(control, tab);
      Update(control);
      Push({EVENT::NewSelection, control});
      break;
    }
    case ControlKind::Option: {
      int k = 0;
      for (int n : ControlsIn(control))
        if (At(n)->kind_ == ControlKind::Radio && At(n)->parent_ == control && ++k == choice) UserChecked(n, true);
      break;
    }
    case ControlKind::Spin: {
      // Held to the range, so 12 in a range of 1 to 10 becomes 10. edited_ is then set, which
      // leaves the write to the variable and the Accepted event to CommitFocused.
      int v = std::clamp(choice, c->rangeLow_, c->rangeHigh_);
      c->text_ = c->FormatForDisplay(Value(v));
      c->edited_ = true;
      c->Changed();
      Push({EVENT::NewSelection, control});
      break;
    }
    default: break;
  }
}

void Window::UserAcceptRow(int control) {
  Control* c = At(control);
  if (!c || c->kind_ != ControlKind::List || !c->Enabled()) return;
  Push({EVENT::Accepted, control});
}

void Window::UserListMouse(int control, int row, int column, int button) {
  Control* c = At(control);
  if (!c || c->kind_ != ControlKind::List || !c->Visible() || !c->Enabled()) return;
  const int rows = static_cast<int>(c->rows_.size());
  // Row 0 stands for a place without a row, such as the empty area below the last one.
  if (row < 0 || row > rows) row = 0;
  c->mouseDownRow_ = row;
  c->mouseDownColumn_ = std::max(0, column);
  if (focus_ != control) {
    if (!CommitFocused()) return;
    focus_ = control;
    Push({EVENT::Selected, control});
    if (view_) view_->Focus(control);
  }
  // The right button leaves the highlight where it is. For the others the row is chosen first, so
  // NewSelection is queued before an alert or an acceptance.
  if (button != KEY::MouseRight && row > 0) UserChoice(control, row);
  SETKEYCODE(button);
  // Counted like a key, so a click between two letters ends the search that Locate is building.
  ++keys_;
  if (c->Alerted(button)) {
    Push({EVENT::AlertKey, control});
    return;
  }
  if (button == KEY::MouseLeft2 && row > 0) UserAcceptRow(control);
}

// A drop counts when the source's drag id is not empty and equals the target's drop id. The
// dragged row is chosen first, so its NewSelection comes before Drag, and Drop comes last.
void Window::UserDragRow(int from, int fromRow, int to, int toRow) {
  Control* s = At(from);
  Control* t = At(to);
  if (!s || !t || s->kind_ != ControlKind::List || !s->Visible() || !s->Enabled() || !t->Visible() || !t->Enabled())
    return;
  if (s->dragId_.empty() || s->dragId_ != t->dropId_) return;
  if (fromRow > 0) UserChoice(from, fromRow);
  s->mouseDownRow_ = fromRow;
  t->mouseUpRow_ = toRow >= 0 && toRow <= static_cast<int>(t->rows_.size()) ? toRow : 0;
  Push({EVENT::Drag, from});
  Push({EVENT::Drop, to});
}

void Window::UserCaret(int control, int position) {
  if (Control* c = At(control)) c->caret_ = std::max(0, position);
}

void Window::UserListScroll(int control, int event) {
  Control* c = At(control);
  if (!c || !c->paged_ || !c->Enabled() || (event != EVENT::ScrollUp && event != EVENT::ScrollDown)) return;
  Push({event, control});
}

void Window::UserColumnWidth(int control, int column, int width) {
  Control* c = At(control);
  if (!c || column < 1 || static_cast<std::size_t>(column) > c->columns_.size() || width < 0) return;
  ListColumn& k = c->columns_[static_cast<std::size_t>(column - 1)];
  // The same width again raises no event.
  if (k.width == width) return;
  k.width = width;
  Push({EVENT::ColumnResized, control});
}

void Window::UserMouse(int control, int event) {
  if (event == EVENT::MouseDown) SETKEYCODE(KEY::MouseLeft);
  Push({event, control});
}

void Window::UserMouseAt(int control, int event, int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  UserMouse(control, event);
}

// Queues the request and nothing more: the window closes on the Accept after the program has seen
// the event, unless cycled_ is set.
void Window::UserClose() { Push({EVENT::CloseWindow, 0}); }

void Window::UserFocusOfWindow(bool gained) { Push({gained ? EVENT::GainFocus : EVENT::LoseFocus, 0}); }

void Window::UserMaximized(bool maximized) {
  // SetMaximized has already set the field when a change by the program is reported back, so such
  // a report raises no event.
  if (maximized_ == maximized) return;
  maximized_ = maximized;
  Push({maximized ? EVENT::Maximized : EVENT::Restored, 0});
}

void Window::SetTooltipStyle(std::shared_ptr<TooltipStyle> style) {
  tooltips_ = std::move(style);
  // The current version counts as seen, because everything is refreshed right below.
  tooltipsSeen_ = tooltips_ ? tooltips_->Version() : 0;
  if (view_) view_->RefreshAll();
}

// Without a style object the tip stands as it is, and a style that is switched off hides it. With
// the title "Help" the tip "Save" becomes "Help: Save".
std::string Window::ShownTip(const Control& control) const {
  if (control.Tip().empty() || !tooltips_) return control.Tip();
  if (!tooltips_->Shown()) return {};
  std::string title = tooltips_->Title();
  return title.empty() ? control.Tip() : title + ": " + control.Tip();
}

void Window::UserMovedOrSized(int x, int y, int width, int height) {
  // Compared before the fields are overwritten. A change of both place and size raises both
  // events, Moved first.
  bool sized = width != width_ || height != height_;
  bool moved = x != x_ || y != y_;
  spec_.center = false;  // it stays where the person put it
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  if (moved) Push({EVENT::Moved, 0});
  if (sized) Push({EVENT::Sized, 0});
}

// Tells whether a key goes to ProcessKey instead of the widget. Keys that ProcessKey learns to
// handle have to be let through here too, or the widget keeps them.
bool Window::WantsKey(int key) const {
  const Control* f = At(focus_);
  if (f && f->Alerted(key)) return true;
  if (Alerted(key)) return true;
  for (const auto& c : controls_)
    if (c->key_ == key) return true;
  if (f && f->TakesLocatorKey(key)) return true;  // not the widget's own search: the same on every platform
  if (f && f->PagingEvent(key)) return true;       // the program reads the rows beyond the page
  switch (key) {
    case KEY::Tab: case KEY::ShiftTab: case KEY::Esc: return true;
    case KEY::Enter: return !f || f->kind_ != ControlKind::Text;
    default: return false;
  }
}

// Handled at once, whereas PressKey queues the key behind what is already waiting.
void Window::UserKey(int key) { ProcessKey(key); }

void Window::MoveFocus(bool backwards) {
  if (!CommitFocused()) return;
  int n = NextTabStop(focus_, backwards);
  if (!n || n == focus_) return;
  focus_ = n;
  Push({EVENT::Selected, n});
  if (view_) view_->Focus(n);
}

// Searches a list by its first column as letters are typed. With the rows apple, avocado, banana
// and no highlight, "a" finds row 1, "v" makes "av" and finds row 2, and "b" makes "avb", which no
// row answers, so "b" alone finds row 3.
void Window::Locate(Control& list, int key) {
  const int base = key & 0xFF;
  const char typed = base >= 'A' && base <= 'Z' ? static_cast<char>(base - 'A' + 'a') : static_cast<char>(base);
  // The search goes on only if this is the very next key, the highlight is where the search left
  // it, and the rows are unchanged.
  const bool goesOn = !list.located_.empty() && list.locatedKey_ + 1 == keys_ && list.locatedRow_ == list.choice_ &&
                      list.locatedRows_ == list.rowsVersion_;
  const int rows = static_cast<int>(list.rows_.size());
  // The first row from `from` on (around to the top) whose first column begins with `text`.
  auto find = [&](const std::string& text, int from) {
    for (int i = 0; i < rows; ++i) {
      // Wraps at the end: from row 3 of 3 the order is 3, 1, 2.
      const int row = (from - 1 + i) % rows + 1;
      const auto& cells = list.rows_[static_cast<std::size_t>(row - 1)].cells;
      if (cells.empty() || cells[0].text.size() < text.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < text.size() && same; ++k)
        same = std::tolower(static_cast<unsigned char>(cells[0].text[k])) == static_cast<unsigned char>(text[k]);
      if (same) return row;
    }
    return 0;
  };
  std::string text = goesOn ? list.located_ + typed : std::string(1, typed);
  // A longer text is tried from the highlighted row itself, which may still match and then keeps
  // the highlight.
  int row = rows && goesOn ? find(text, std::max(1, list.choice_)) : 0;
  if (!row && typed != ' ') {  // a new search, or one no row answers: the last letter alone, after the highlight
    text = std::string(1, typed);
    // Starting after the highlight lets a repeated letter step through the rows that begin with
    // it.
    row = rows ? find(text, list.choice_ % rows + 1) : 0;
  }
  list.located_ = row ? text : std::string();
  list.locatedKey_ = keys_;
  list.locatedRows_ = list.rowsVersion_;
  if (!row) return;
  UserChoice(list.number_, row);
  // Noted after UserChoice, which has just moved the highlight.
  list.locatedRow_ = list.choice_;
}

// Offers the key in turn to the focused control's alerts, the window's alerts, the controls' own
// keys, paging, navigation and editing. The first that takes it ends the matter, so an alerted key
// loses its ordinary effect.
void Window::ProcessKey(int key) {
  // Set before any event is queued.
  SETKEYCODE(key);
  ++keys_;
  Control* f = At(focus_);
  if (f && f->Alerted(key)) {
    Push({EVENT::AlertKey, focus_});
    return;
  }
  if (Alerted(key)) {
    Push({EVENT::AlertKey, 0});
    return;
  }
  for (const auto& c : controls_) {
    if (c->key_ == key && c->Visible() && c->Enabled()) {
      if (c->kind_ == ControlKind::Button || c->kind_ == ControlKind::Check) {
        // The field being typed in is stored before the button acts, and a refusal keeps the
        // button from being pressed.
        if (!CommitFocused()) return;
        Press(c->number_);
      } else {
        Select(c->number_);
      }
      return;
    }
  }
  const int base = key & 0xFF;
  const bool plain = !(key & (KEY::Ctrl | KEY::Alt));
  if (f && f->Enabled())
    if (const int paging = f->PagingEvent(key)) {
      Push({paging, focus_});
      return;
    }
  switch (key) {
    case KEY::Tab: MoveFocus(false); return;
    case KEY::ShiftTab: MoveFocus(true); return;
    case KEY::Esc:
      // Cancelling skips CommitFocused, so text that would be refused does not stop it.
      if (int c = CancelButton()) Push({EVENT::Accepted, c});
      return;
    case KEY::ShiftEnter:
      if (f && f->kind_ == ControlKind::Text && !f->readOnly_) UserTyped(focus_, f->text_ + "\n");
      return;
    case KEY::Enter:
      if (f && f->kind_ == ControlKind::Button) {
        Press(focus_);
        return;
      }
      if (f && f->kind_ == ControlKind::List) {
        UserAcceptRow(focus_);
        return;
      }
      if (f && f->kind_ == ControlKind::Text && !f->readOnly_) {
        UserTyped(focus_, f->text_ + "\n");
        return;
      }
      // In other fields Enter accepts the text first and then presses the default button; the two
      // Accepted events follow in that order.
      if (!CommitFocused()) return;
      if (int d = DefaultButton()) Press(d);
      return;
    default: break;
  }
  if (!f) return;
  switch (base) {
    case KEY::Space:
      if (plain && (f->kind_ == ControlKind::Button || f->kind_ == ControlKind::Check)) {
        Press(focus_);
        return;
      }
      if (plain && f->kind_ == ControlKind::Radio) {
        UserChecked(focus_, true);
        return;
      }
      // A blank not used for pressing goes on to the list search and the typing below.
      break;
    case KEY::Up:
    case KEY::Left:
    case KEY::Down:
    case KEY::Right: {
      const int delta = base == KEY::Up || base == KEY::Left ? -1 : 1;
      if ((f->kind_ == ControlKind::List || f->kind_ == ControlKind::DropList) && (base == KEY::Up || base == KEY::Down)) {
        // Held at 1 from below, while above the last row UserChoice refuses the number: Down on
        // row 5 of 5 asks for 6 and changes nothing.
        UserChoice(focus_, std::max(1, f->choice_ + delta));
      } else if (f->kind_ == ControlKind::Spin && (base == KEY::Up || base == KEY::Down)) {
        // Up is -1 and is subtracted, so it raises the number: 5 with a step of 2 gives 5 + 2 = 7.
        // UserChoice holds the result to the range.
        UserChoice(focus_, static_cast<int>(f->GetValue().toInt()) - delta * f->step_);
      } else if (f->kind_ == ControlKind::Radio) {
        Control* option = At(f->parent_);
        int radios = 0;
        for (int n : ControlsIn(option->number_)) radios += At(n)->kind_ == ControlKind::Radio && At(n)->parent_ == option->number_;
        int next = std::clamp(option->choice_ + delta, 1, std::max(1, radios));
        int k = 0;
        for (int n : ControlsIn(option->number_))
          if (At(n)->kind_ == ControlKind::Radio && At(n)->parent_ == option->number_ && ++k == next) {
            // The focus goes along with the choice, because the chosen radio is the option's one
            // tab stop.
            focus_ = n;
            UserChecked(n, true);
            if (view_) view_->Focus(n);
          }
      }
      return;
    }
    case KEY::Backspace:
      // The test for empty text matters: the length is unsigned, and taking 1 from 0 would give a
      // huge number. The last character is removed, not the last byte, so letters of several bytes
      // go as a whole.
      if (plain && f->TakesText() && !f->readOnly_ && !f->text_.empty()) {
        std::string t = f->text_;
        std::size_t len = utf8::Length(t);
        UserTyped(focus_, std::string(utf8::Left(t, len - 1)));
      }
      return;
    default: break;
  }
  if (f->TakesLocatorKey(key) && f->Enabled()) {
    Locate(*f, key);
    return;
  }
  // A letter, a digit or a blank typed into a control that takes text.
  if (plain && f->TakesText() && !f->readOnly_ &&
      ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9') || base == KEY::Space)) {
    char ch = static_cast<char>(base);
    // Letter keys carry the code of the capital: without Shift, 65 for 'A' becomes 97 for 'a'. The
    // character is added at the end of the text.
    if (base >= 'A' && base <= 'Z' && !(key & KEY::Shift)) ch = static_cast<char>(base - 'A' + 'a');
    UserTyped(focus_, f->text_ + ch);
  }
}

bool Window::SaveAsPng(const std::string& file) {
  // Without widgets there is nothing to draw, so the error is set and no file is written.
  if (!view_) {
    SetError(kErrAccessDenied, "Okno „" + title_ + "” nie ma obrazu: nie jest otwarte w wątku aplikacji", file);
    return false;
  }
  return view_->SaveAsPng(file);
}

}  // namespace kv::runtime

namespace kv {
void PRESSKEY(int key) {
  // The key goes to the window on top and is handled in its Accept; with no window open it is
  // dropped.
  if (runtime::Window* w = runtime::TopWindow()) w->PressKey(key);
}
}  // namespace kv
