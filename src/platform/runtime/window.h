#pragma once
// Windows and controls of the runtime, addressed by their labels, with the modal event loop.
//
//   auto w = Window::FromLayout("kolva037", "ExecRap");   // the layout of the module
//   w->Use("?INTRAPUZY:IL_KOPII", INTRAPUZY.IL_KOPII);     // a control shows and edits a variable
//   w->Open();
//   while (w->Accept()) {                                   // one event at a time, modal
//     if (w->EventCode() == EVENT::Accepted && w->Field() == w->Number("?CLOSE")) w->Post(EVENT::CloseWindow);
//   }
//
// A window is a model of its controls that runs the same with or without widgets: on the thread of
// the application object it has Qt widgets (shown, or hidden in silent runs); elsewhere (group
// printing) it runs without them. Positions and sizes are dialog units of the window's font. Every
// change a person makes reaches the program as events (Accepted, NewSelection, Selected ...) and
// updates the control's variable first; the program's changes to the variables show at the next
// Accept. Posting events and key presses is safe from any thread.
//
// In a scripted run (automation.h) a window that waits for a person with nothing left in its script
// fails the run and closes; its timer ticks follow one another without waiting.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/events.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window_layout.h"

namespace kv::runtime {

class Window;
class WindowView;

struct Event {
  int code = 0;
  int control = 0;  // 0: the window itself
  friend bool operator==(const Event&, const Event&) = default;
};

struct ListCell {
  std::string text;
  int icon = 0;  // number in the list's icons, 0 none
  long color = kColorNone, fill = kColorNone, selectedColor = kColorNone, selectedFill = kColorNone;
  friend bool operator==(const ListCell&, const ListCell&) = default;
};

struct ListRow {
  std::vector<ListCell> cells;
  int level = 1;         // tree lists: depth from 1
  bool expanded = true;  // tree lists: children shown
  friend bool operator==(const ListRow&, const ListRow&) = default;
};
// A row of plain texts.
ListRow MakeRow(std::initializer_list<std::string> texts, int icon = 0);

// How windows show their controls' tooltips; shared by the windows of the tooltip object
// (XTOOLTIPCLASS), which may change it from any thread. A window without one shows plain tooltips.
class TooltipStyle {
 public:
  void Set(bool shown, std::string title);
  bool Shown() const;
  std::string Title() const;  // shown above each tip ("" none)
  std::uint64_t Version() const { return version_.load(); }

 private:
  mutable std::mutex mutex_;
  bool shown_ = true;
  std::string title_;
  std::atomic<std::uint64_t> version_{0};
};

// One control of a window. Changes show at once (on widgets when the window has them).
class Control {
 public:
  Control(Window& owner, int number, const ControlSpec& spec);

  int Number() const { return number_; }
  ControlKind Kind() const { return kind_; }
  const std::string& Label() const { return label_; }
  int Parent() const { return parent_; }
  Window& Owner() const { return *owner_; }

  // The caption (buttons, strings, checks, tabs ...) or the contents (entries, texts, combos, spins).
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  // The contents as a value: what the control's variable receives (see Window::Use).
  Value GetValue() const;
  void SetValue(const Value& value);

  bool Hidden() const { return hidden_; }
  bool Visible() const;  // not hidden, nor inside a hidden control, nor on a tab not shown
  void SetHidden(bool hidden);
  void Hide() { SetHidden(true); }
  void Unhide() { SetHidden(false); }
  bool Disabled() const { return disabled_; }
  bool Enabled() const;  // not disabled, nor inside a disabled control
  void SetDisabled(bool disabled);
  void Disable() { SetDisabled(true); }
  void Enable() { SetDisabled(false); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool Required() const { return required_; }
  void SetRequired(bool required);
  bool Skip() const { return skip_; }
  bool IsDefault() const { return isDefault_; }
  bool IsCancel() const { return isCancel_; }
  // The button that Enter presses / that Esc presses.
  void SetDefault(bool isDefault);
  void SetCancel(bool isCancel);
  bool Immediate() const { return imm_; }
  bool IsTree() const { return tree_; }

  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetPosition(int x, int y, int width, int height);
  void Move(int x, int y) { SetPosition(x, y, width_, height_); }

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  long Color() const { return color_; }
  void SetColor(long color);
  long Fill() const { return fill_; }
  void SetFill(long fill);
  const std::string& Tip() const { return tip_; }
  void SetTip(std::string_view tip);
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string_view picture);
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string_view icon);
  const std::string& File() const { return file_; }  // an image's file or resource ("~name")
  void SetFile(std::string_view file);
  char Align() const { return align_; }
  int HotKey() const { return key_; }

  // Where the caret stands in an entry's or a text's contents, in characters from 0 (the end of
  // the text unless the person or the program put it elsewhere).
  int Caret() const;
  void SetCaret(int position);

  // Check boxes and radios.
  bool Checked() const;
  void SetChecked(bool checked);
  const std::string& RadioValue() const { return radioValue_; }

  // The chosen entry from 1 (0 none): a list's row, a drop list's entry, a sheet's tab, an option's
  // radio. Setting it as the program does raises the events a person's choice would not.
  int Choice() const { return choice_; }
  void SetChoice(int choice);

  // Lists.
  const std::vector<ListColumn>& Columns() const { return columns_; }
  // The list shows no column headers (layout flag `noheader`).
  bool NoHeader() const { return noHeader_; }
  void SetColumns(std::vector<ListColumn> columns);
  const std::vector<ListRow>& Rows() const { return rows_; }
  void SetRows(std::vector<ListRow> rows);
  void AddRow(ListRow row);
  void SetRow(int row, ListRow value);  // row from 1
  void ClearRows();
  // The list's locator: letters and digits typed while the list has the focus move the highlight to
  // the first row (from the highlighted one on) whose first column begins with what was typed, as
  // NewSelection. The typed text grows key by key; it starts again after any other key, a move of the
  // highlight by other means, new rows, or (on widgets) a pause in typing. A text no row begins with
  // starts again from its last letter, so typing one letter again goes to the next row with it.
  bool HasLocator() const { return locator_; }
  void SetLocator(bool on);
  // A paged list shows one page of a longer list that its program reads page by page: Down on its
  // last row and Up on its first give ScrollDown and ScrollUp, PgDn and PgUp give PageDown and
  // PageUp, Home and End (also with Ctrl) ScrollTop and ScrollBottom, and the mouse wheel scrolls
  // by rows; the program then shows the rows it reads (layout flag `paged`).
  bool Paged() const { return paged_; }
  void SetPaged(bool on) { paged_ = on; }
  // The event a key gives in a paged list that has it (0 none).
  int PagingEvent(int key) const;
  // The row and column (from 1; 0 none) under the mouse when a button last went down on the list,
  // and the row under it when a drag ended on it.
  int MouseDownRow() const { return mouseDownRow_; }
  int MouseDownColumn() const { return mouseDownColumn_; }
  int MouseUpRow() const { return mouseUpRow_; }
  // Drag and drop between lists: rows of a list with a drag id can be dragged onto a list whose
  // drop id is the same (layout keys `dragid`, `dropid`); "" none.
  const std::string& DragId() const { return dragId_; }
  void SetDragId(std::string_view id) { dragId_ = std::string(id); }
  const std::string& DropId() const { return dropId_; }
  void SetDropId(std::string_view id) { dropId_ = std::string(id); }
  const std::vector<std::string>& ListIcons() const { return icons_; }
  void SetListIcon(int number, std::string_view icon);  // number from 1
  int BoldColumn() const { return boldColumn_; }         // column from 1, 0 none
  void SetBoldColumn(int column);
  int RowHeight() const { return rowHeight_; }
  void SetRowHeight(int height);
  // The colours of the list that drops down from a combo or drop list (kColorNone: its own).
  long DropColor() const { return dropColor_; }
  long DropFill() const { return dropFill_; }
  void SetDropColors(long color, long fill);
  long SelectedColor() const { return selectedColor_; }
  long SelectedFill() const { return selectedFill_; }
  void SetSelectedColors(long color, long fill);

  // Drop lists and combos: "a|b|c", each entry optionally followed by "#value" as its own entry.
  void SetFrom(std::string_view from);
  // The entries as texts and the values their choice gives.
  void SetEntries(std::vector<std::pair<std::string, std::string>> entries);
  std::vector<std::string> Entries() const;
  // The icon of each entry (a number in the list's icons, 0 none), given after the entries; new
  // entries have none.
  const std::vector<int>& EntryIcons() const { return entryIcons_; }
  void SetEntryIcons(std::vector<int> icons);

  // Spins and progress bars.
  int RangeLow() const { return rangeLow_; }
  int RangeHigh() const { return rangeHigh_; }
  int Step() const { return step_; }
  void SetRange(int low, int high);

  // Alerted keys: each key in one of the control's slots 1..255 (0 takes the first free one).
  void SetAlert(int key, int slot = 0);
  void RemoveAlert(int key);
  void ClearAlertSlot(int slot);
  bool Alerted(int key) const;
  int AlertInSlot(int slot) const;

  // Whether the person can move to the control with Tab.
  bool IsTabStop() const;
  // Whether the control takes typed text.
  bool TakesText() const;

 private:
  friend class Window;
  friend class WindowView;
  void Changed();
  std::string FormatForDisplay(const Value& v) const;
  // Whether the key goes to the list's locator (a plain letter or digit; a blank inside a search).
  bool TakesLocatorKey(int key) const;

  Window* owner_;
  int number_;
  ControlKind kind_;
  std::string label_;
  int parent_;
  std::string text_;
  bool hidden_, disabled_, readOnly_, required_, skip_, isDefault_, isCancel_, imm_, tree_;
  bool password_, upper_, vscroll_, hscroll_, flat_, noHeader_, transparent_;
  int x_, y_, width_, height_;
  Font font_;
  long color_, fill_;
  std::string tip_, picture_, icon_, file_;
  char align_;
  int key_;
  bool checked_ = false;
  std::string trueValue_, falseValue_, radioValue_;
  int choice_ = 0;
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  std::vector<std::string> icons_;
  int boldColumn_ = 0, rowHeight_ = 0;
  long selectedColor_ = kColorNone, selectedFill_ = kColorNone;
  long dropColor_ = kColorNone, dropFill_ = kColorNone;
  std::vector<std::pair<std::string, std::string>> entries_;  // text, value
  std::vector<int> entryIcons_;
  int rangeLow_, rangeHigh_, step_;
  int drop_;
  std::map<int, int> alerts_;  // slot -> key
  bool edited_ = false;         // typed into since it got the focus
  std::uint64_t version_ = 0;   // counts changes (widgets refresh from it)
  std::uint64_t rowsVersion_ = 0;
  bool locator_;
  bool paged_;
  std::string dragId_, dropId_;
  int mouseDownRow_ = 0, mouseDownColumn_ = 0, mouseUpRow_ = 0;
  int caret_ = -1;             // -1: at the end
  bool caretMoved_ = false;    // the program moved it: the widget follows
  std::string located_;                // the locator's typed text (lower case)
  int locatedRow_ = 0;                 // the row it moved to
  std::uint64_t locatedKey_ = 0, locatedRows_ = 0;  // the window's key and the rows it was typed on
};

// What the program's variable of a control is: read and written as values.
struct UseBinding {
  std::function<Value()> get;
  std::function<void(const Value&)> set;
};

template <class T>
UseBinding BindVariable(T& var) {
  if constexpr (std::is_same_v<T, bool>) {
    return {[&var] { return Value(var ? 1 : 0); }, [&var](const Value& v) { var = v.toInt() != 0; }};
  } else if constexpr (std::is_integral_v<T>) {
    return {[&var] { return Value(static_cast<long long>(var)); },
            [&var](const Value& v) { var = static_cast<T>(v.toInt()); }};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {[&var] { return Value(static_cast<double>(var)); }, [&var](const Value& v) { var = static_cast<T>(v.toDouble()); }};
  } else if constexpr (std::is_same_v<T, Decimal>) {
    return {[&var] { return Value(var); }, [&var](const Value& v) { var = v.toDecimal(); }};
  } else if constexpr (requires { T::precision; T::scale; }) {  // Dec<P, S>
    return {[&var] { return Value(var.value()); }, [&var](const Value& v) { var = v.toDecimal(); }};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {[&var] { return Value(var); }, [&var](const Value& v) { var = v.toText(); }};
  } else {  // String<N>, CString<N>
    static_assert(requires(T t, std::string s) { t = s; t.str(); }, "a control's variable: a number, decimal or text");
    return {[&var] { return Value(var.str()); }, [&var](const Value& v) { var = v.toText(); }};
  }
}

class Window {
 public:
  // The window `label` of the module's layout file; throws layout::LayoutError when the layout is
  // missing or wrong (the window-manager classes turn that into a message and a refused window).
  static std::unique_ptr<Window> FromLayout(const std::string& module, const std::string& label);
  explicit Window(WindowSpec spec);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const WindowSpec& Spec() const { return spec_; }

  // Opening: the widgets are made (on the application's thread) and shown unless hidden; the first
  // events are OpenWindow and Selected for the control that gets the focus.
  void Open();
  // Closes at once; Accept answers false from then on.
  void Close();
  bool IsOpen() const { return open_; }
  bool WasOpened() const { return opened_; }

  // Waits for the next event and makes it the current one; false once the window has closed. A
  // CloseWindow event closes the window at the next call unless the program called Cycle(). What the
  // program's own code (a variable's binding) threw while the widgets handled a person's action is
  // thrown from here.
  bool Accept();
  void Cycle() { cycled_ = true; }
  const Event& CurrentEvent() const { return current_; }
  int EventCode() const { return current_.code; }
  int Field() const { return current_.control; }
  // A notification's code (EVENT::Notify).
  const std::string& NotifyCode() const { return notifyCode_; }

  // Posts an event for the window (control 0) or a control; safe from any thread.
  void Post(int event, int control = 0);
  void Post(int event, std::string_view label) { Post(event, Number(label)); }
  void PostNotify(std::string code);
  // A key press queued as if typed (see PRESSKEY).
  void PressKey(int key);

  // Controls, by label or by number from 1.
  Control* Find(std::string_view label);
  const Control* Find(std::string_view label) const;
  Control* At(int number);
  const Control* At(int number) const;
  // A missing label gives a control that belongs to no window (changes to it go nowhere), and is
  // reported on standard error.
  Control& operator[](std::string_view label);
  int Number(std::string_view label) const;  // 0 when none
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // Controls inside `parent` (0: the window) in layout order, all levels.
  std::vector<int> ControlsIn(int parent) const;

  // Binds a control to a variable of the program: the control shows it, a person's change writes it.
  template <class T>
  void Use(std::string_view label, T& variable) {
    Bind(label, BindVariable(variable));
  }
  void Bind(std::string_view label, UseBinding binding);
  // Variables -> controls (all, or one).
  void Display();
  void Display(int control);
  // Controls -> variables (all, or one).
  void Update();
  void Update(int control);

  // The focus.
  void Select(int control);
  void Select(std::string_view label) { Select(Number(label)); }
  int Focus() const { return focus_; }
  int NextTabStop(int from, bool backwards = false) const;
  void SetFirstField(int control) { firstField_ = control; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title);
  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden);
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetPosition(int x, int y, int width, int height);
  bool Maximized() const { return maximized_; }
  void SetMaximized(bool maximized);
  // Brings the window in front of the others and makes it the active one (on widgets; a window
  // without them, or a hidden one, stays as it is).
  void Activate();
  // Hundredths of a second between Timer events; 0 stops the timer.
  int TimerInterval() const { return timer_; }
  void SetTimer(int hundredths);
  // A window whose work is paced by its timer ticks (a run that handles one document every few
  // ticks) may let them follow one another as soon as it has nothing else to handle, without
  // waiting for the interval: the person's actions and the repainting still come between two ticks.
  void SetTicksWhenIdle(bool idle) { idleTicks_ = idle; }

  // Keys alerted on the window itself (AlertKey events with control 0).
  void SetAlert(int key);
  void RemoveAlert(int key);
  bool Alerted(int key) const;

  // The tooltip style the window follows (nullptr: plain tooltips), and the tip a control shows.
  void SetTooltipStyle(std::shared_ptr<TooltipStyle> style);
  const std::shared_ptr<TooltipStyle>& GetTooltipStyle() const { return tooltips_; }
  std::string ShownTip(const Control& control) const;

  // Where the mouse was at the last mouse event of a region, in dialog units of the window.
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }

  // The procedure the window belongs to (automation and the INI manager name windows by it); at
  // opening it is the thread's current procedure unless set before.
  const std::string& Procedure() const { return procedure_; }
  void SetProcedure(std::string_view procedure) { procedure_ = std::string(procedure); }

  // Graphics drawn on the window over its controls, in dialog units; cleared by area or all.
  struct Graphic {
    enum class Kind { Box, Text } kind = Kind::Box;
    int x = 0, y = 0, width = 0, height = 0;
    long color = kColorNone, fill = kColorNone;
    std::string text;
  };
  void DrawBox(int x, int y, int width, int height, long border, long fill);
  void DrawText(int x, int y, std::string_view text, long color);
  void ClearGraphics(int x, int y, int width, int height);
  void ClearGraphics();
  const std::vector<Graphic>& Graphics() const { return graphics_; }

  // Saves what the window shows as a PNG file; false (with the error status set) when the window
  // has no widgets (it runs on a thread other than the application's) or the file cannot be written.
  bool SaveAsPng(const std::string& file);
  bool HasWidgets() const { return view_ != nullptr; }

  // The topmost open window of the calling thread, nullptr when none.
  static Window* Top();

  // -- for the widgets and the automation: what a person did --
  void UserFocus(int control);
  void UserPress(int control);
  void UserTyped(int control, std::string_view text);
  void UserChecked(int control, bool checked);
  void UserChoice(int control, int choice);   // list row, drop list entry, sheet tab, option radio
  void UserAcceptRow(int control);            // double click or Enter on a list row
  // A mouse button (KEY::MouseLeft, MouseRight, MouseLeft2 for a double click) went down on a
  // list's row and column (0: below the rows): the left button highlights the row; the list takes
  // the focus; a button alerted on the list gives AlertKey (KEYCODE() the button), a double click
  // takes the row (Accepted).
  void UserListMouse(int control, int row, int column, int button);
  // A row of a list dragged onto a row of another list (0: below its rows): when the first list's
  // drag id is the second's drop id, the row is highlighted and the first list gets Drag, the
  // second Drop (its MouseUpRow the row under the mouse).
  void UserDragRow(int from, int fromRow, int to, int toRow);
  // The person moved the caret of an entry or a text (no event).
  void UserCaret(int control, int position);
  // The mouse wheel on a paged list: ScrollUp or ScrollDown.
  void UserListScroll(int control, int event);
  // The person made list column `column` (from 1) `width` dialog units wide: the list's column
  // takes the width and the window gets ColumnResized.
  void UserColumnWidth(int control, int column, int width);
  void UserKey(int key);                      // a key handled by the runtime (alerts, Tab, Enter, Esc)
  bool WantsKey(int key) const;
  void UserMouse(int control, int event);
  void UserMouseAt(int control, int event, int x, int y);  // with the mouse's place (Dragging too)
  void UserClose();
  void UserFocusOfWindow(bool gained);  // the window became (or stopped being) the active one
  void UserMaximized(bool maximized);
  void UserMovedOrSized(int x, int y, int width, int height);
  // Leaves the control with the focus: typed text is checked against its picture and, when it fits,
  // written to the variable (Accepted). False when it does not fit (Rejected; the focus stays).
  bool CommitFocused();

 private:
  friend class Control;
  friend class WindowView;
  struct Item {
    Event event;
    int key = 0;  // a key press instead of an event
    std::string notify;
  };
  void Changed(Control& c);
  void ChangedWindow();
  void Push(Event e);
  bool Pop(Item& item);
  void ProcessKey(int key);
  void Locate(Control& list, int key);
  void MoveFocus(bool backwards);
  void Press(int control);
  void ChooseRadio(int radio);
  void ChangeTab(int sheet, int tab);
  void DisplayChanged();
  void Wait();
  int DefaultButton() const;
  int CancelButton() const;
  void ReportMissing(std::string_view label) const;
  void WakeWidgets();
  // What the program's code threw while the widgets handled a person's action (a variable's
  // binding ...): kept there, where Qt cannot pass it on, and thrown again from Accept.
  void KeepFromWidgets(std::exception_ptr error);
  void RethrowFromWidgets();

  WindowSpec spec_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<int, UseBinding> uses_;
  std::map<int, Value> shown_;  // last value displayed from each variable
  std::unique_ptr<WindowView> view_;
  std::unique_ptr<Control> missing_;

  std::string title_, procedure_;
  bool hidden_, maximized_;
  int x_, y_, width_, height_;
  int timer_;
  bool idleTicks_ = false;
  std::chrono::steady_clock::time_point nextTick_;
  std::map<int, bool> alerts_;
  std::vector<Graphic> graphics_;
  std::shared_ptr<TooltipStyle> tooltips_;
  std::uint64_t tooltipsSeen_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  int focus_ = 0, firstField_ = 0;
  std::uint64_t keys_ = 0;  // keys processed (the list's locator tells its own keys from others)
  bool open_ = false, opened_ = false, cycled_ = false;
  Event current_;
  std::string notifyCode_;
  int thread_ = 0;
  std::atomic<bool> widgets_{false};
  std::exception_ptr fromWidgets_;

  mutable std::mutex mutex_;  // the queue, posted from any thread
  std::condition_variable wake_;
  std::deque<Item> queue_;
};

}  // namespace kv::runtime

namespace kv {
// Queues a key press for the calling thread's top window, as if typed.
void PRESSKEY(int key);
}  // namespace kv
