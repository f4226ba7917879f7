/*
 * Holds the working parts of the window styling components. The theme class just remembers its
 * window and the control kinds to ignore, the split manager resizes controls around a splitter,
 * and the task panel shows groups and tasks in a list control. Each keeps a plain pointer to a
 * window it does not own, set by Init and dropped by Kill, so the window must outlive that span.
 * The split manager and the panel find controls by label at each use, and their TakeEvent turns
 * window events into changes.
 */
#include "platform/classes/styling.h"

#include <algorithm>

namespace kv::classes {

void PXPWINDOWCLASS::Init(runtime::Window& window, PXPGlobalClass& global) {
  window_ = &window;
  global_ = &global;
}

void PXPWINDOWCLASS::IgnoreControlKind(runtime::ControlKind kind) { ignored_.insert(kind); }
bool PXPWINDOWCLASS::Ignores(runtime::ControlKind kind) const { return ignored_.count(kind) > 0; }

void PXPWINDOWCLASS::Kill() {
  window_ = nullptr;
  global_ = nullptr;
  ignored_.clear();
}

// ------------------------------------------------------------------------------------------------

void JNDSPLITMANAGERCLASS::Init(runtime::Window& window) {
  window_ = &window;
  // Init forgets earlier splits, so AddSplit has to come after it.
  splits_.clear();
}

void JNDSPLITMANAGERCLASS::AddSplit(std::string_view splitter, bool vertical, std::vector<std::string> before,
                                    std::vector<std::string> after) {
  splits_.push_back(Split{std::string(splitter), vertical, std::move(before), std::move(after)});
}

// Answers 0 for a missing control or a splitter that was not added, so 0 alone does not prove that
// it stands at the edge.
int JNDSPLITMANAGERCLASS::Position(std::string_view splitter) const {
  const runtime::Control* s = window_ ? window_->Find(splitter) : nullptr;
  if (!s) return 0;
  for (const auto& sp : splits_)
    if (sp.splitter == splitter) return sp.vertical ? s->X() : s->Y();
  return 0;
}

// Turns the wanted position into a shift, limits it by the controls on both sides, then applies
// that one shift to all of them. With the splitter at 100, a request for 20 and a control 60 wide
// before it, the shift of -80 is cut to -50: the control ends 10 wide and the splitter at 50.
int JNDSPLITMANAGERCLASS::SetPosition(std::string_view splitter, int position) {
  constexpr int kLeast = 10;
  if (!window_) return 0;
  for (const auto& sp : splits_) {
    if (sp.splitter != splitter) continue;
    runtime::Control* s = window_->Find(splitter);
    if (!s) return 0;
    int delta = position - (sp.vertical ? s->X() : s->Y());
    auto size = [&](const runtime::Control& c) { return sp.vertical ? c.Width() : c.Height(); };
    // Cut the move short where a control would get too small.
    for (const auto& l : sp.before)
      if (const runtime::Control* c = window_->Find(l)) delta = std::max(delta, kLeast - size(*c));
    // The far side limits growth: a control 40 wide after the splitter allows a shift of at most
    // 30. Every limit is gathered before anything moves, so the two sides stay in step.
    for (const auto& l : sp.after)
      if (const runtime::Control* c = window_->Find(l)) delta = std::min(delta, size(*c) - kLeast);
    for (const auto& l : sp.before)
      if (runtime::Control* c = window_->Find(l)) {
        if (sp.vertical) c->SetPosition(c->X(), c->Y(), c->Width() + delta, c->Height());
        else c->SetPosition(c->X(), c->Y(), c->Width(), c->Height() + delta);
      }
    for (const auto& l : sp.after)
      if (runtime::Control* c = window_->Find(l)) {
        // Moving the near edge and shrinking by the same amount keeps the far edge still: x 110
        // and width 90 shifted by 20 become 130 and 70, still ending at 200.
        if (sp.vertical) c->SetPosition(c->X() + delta, c->Y(), c->Width() - delta, c->Height());
        else c->SetPosition(c->X(), c->Y() + delta, c->Width(), c->Height() - delta);
      }
    if (sp.vertical) s->Move(s->X() + delta, s->Y());
    else s->Move(s->X(), s->Y() + delta);
    return sp.vertical ? s->X() : s->Y();
  }
  return 0;
}

int JNDSPLITMANAGERCLASS::TakeEvent() {
  // A drag counts only when it belongs to a control; field 0 means none.
  if (!window_ || window_->EventCode() != EVENT::Dragging || !window_->Field()) return Benign;
  const runtime::Control* c = window_->At(window_->Field());
  for (const auto& sp : splits_)
    if (c && sp.splitter == c->Label()) {
      SetPosition(sp.splitter, sp.vertical ? window_->MouseX() : window_->MouseY());
      // Notify reports the drag as handled; a drag of any other control is left to others as
      // Benign.
      return Notify;
    }
  return Benign;
}

void JNDSPLITMANAGERCLASS::Kill() {
  splits_.clear();
  window_ = nullptr;
}

// ------------------------------------------------------------------------------------------------

void POTASKPANELCLASS::Init(runtime::Window& window, std::string_view list) {
  window_ = &window;
  list_ = std::string(list);
  entries_.clear();
  rows_.clear();
  icons_.clear();
  chosen_ = 0;
  chosenText_.clear();
  // With no entries left, this empties the list control as well.
  Refresh();
}

int POTASKPANELCLASS::AddGroup(std::string_view caption, std::string_view icon) {
  int groups = 0;
  // Groups are numbered from 1 in the order added. They are never removed singly, so a number
  // stays valid until Init or Kill.
  for (const auto& e : entries_) groups += e.group;
  entries_.push_back(Entry{true, groups + 1, std::string(caption), std::string(icon), true});
  Refresh();
  return groups + 1;
}

// Keeps every group's tasks directly behind it, which Refresh relies on. With group 1, its task
// and group 2 stored, a new task for group 1 goes in at index 2, before group 2. An unknown group
// adds nothing and answers 0; otherwise the answer is the count of tasks in all groups.
int POTASKPANELCLASS::AddTask(int group, std::string_view caption, std::string_view icon) {
  // After the group's last task (or the group itself).
  std::size_t at = entries_.size();
  bool inGroup = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].group) {
      if (inGroup) {
        at = i;
        break;
      }
      inGroup = entries_[i].group_number == group;
    }
  }
  if (!inGroup && at == entries_.size()) {
    bool exists = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.group && e.group_number == group; });
    if (!exists) return 0;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{false, group, std::string(caption), std::string(icon), true});
  int tasks = 0;
  for (const auto& e : entries_) tasks += !e.group;
  // The insertion shifts later entries, so the indexes in rows_ must be rebuilt.
  Refresh();
  return tasks;
}

void POTASKPANELCLASS::SetGroupExpanded(int group, bool expanded) {
  for (auto& e : entries_)
    if (e.group && e.group_number == group) e.expanded = expanded;
  Refresh();
}

// Gives each distinct icon a number from 1 and hands it to the list once; later uses get the same
// number from the map. An empty name gives 0.
int POTASKPANELCLASS::IconNumber(const std::string& icon) {
  if (icon.empty() || !window_) return 0;
  auto it = icons_.find(icon);
  if (it != icons_.end()) return it->second;
  int n = static_cast<int>(icons_.size()) + 1;
  icons_[icon] = n;
  if (runtime::Control* list = window_->Find(list_)) list->SetListIcon(n, icon);
  return n;
}

void POTASKPANELCLASS::Refresh() {
  runtime::Control* list = window_ ? window_->Find(list_) : nullptr;
  if (!list) return;
  std::vector<runtime::ListRow> rows;
  // rows_ is filled in step with the rows shown and holds the entry index behind each. If group 1
  // is closed over two tasks and group 2 is open with one, the five entries give rows_ 0, 3, 4.
  rows_.clear();
  bool open = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // A group sets the state for the tasks after it, up to the next group.
    if (e.group) open = e.expanded;
    else if (!open) continue;
    runtime::ListRow r;
    r.cells.push_back(runtime::ListCell{e.caption, IconNumber(e.icon)});
    r.level = e.group ? 1 : 2;
    r.expanded = e.group ? e.expanded : true;
    rows.push_back(std::move(r));
    rows_.push_back(static_cast<int>(i));
  }
  list->SetRows(std::move(rows));
}

int POTASKPANELCLASS::TakeEvent() {
  runtime::Control* list = window_ ? window_->Find(list_) : nullptr;
  if (!list || window_->Field() != list->Number()) return Benign;
  const int code = window_->EventCode();
  if (code != EVENT::NewSelection && code != EVENT::Accepted) return Benign;
  int row = list->Choice();
  // Rows count from 1, so this also turns away 0, before the row is used as an index.
  if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return Benign;
  Entry& e = entries_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row - 1)])];
  if (e.group) {
    // Only Accepted toggles a group, so moving the highlight across its row leaves it as it is.
    if (code == EVENT::Accepted) {
      e.expanded = !e.expanded;
      Refresh();
    }
    return Benign;
  }
  int number = 0;
  // Counts tasks up to the chosen entry, including those in closed groups, so opening or closing a
  // group does not change a task's number.
  for (std::size_t i = 0; i <= static_cast<std::size_t>(rows_[static_cast<std::size_t>(row - 1)]); ++i) number += !entries_[i].group;
  chosen_ = number;
  chosenText_ = e.caption;
  return Benign;
}

// The last chosen task stays readable after this; Init is what resets it.
void POTASKPANELCLASS::Kill() {
  entries_.clear();
  rows_.clear();
  window_ = nullptr;
}

}  // namespace kv::classes
