/*
 * Turns toolbar command events into a press on a target control or a move of a list's highlighted
 * row. Init ties the object to a manager it does not own and clears the targets, so AddTarget and
 * SetList come after it. TakeEvent and Commands both ask Available, so what is offered and what is
 * carried out follow the same test.
 */
#include "platform/classes/toolbar_class.h"

#include <algorithm>

namespace kv::classes {
namespace {
constexpr int kPageRows = 10;  // rows a page move goes by
}

void ToolbarClass::Init(WindowManager& manager) {
  manager_ = &manager;
  targets_.clear();
  list_.clear();
}

void ToolbarClass::AddTarget(int command, std::string_view label) {
  // Codes outside the toolbar range are ignored, and a second target for a command replaces the
  // first.
  if (IsCommand(command)) targets_[command] = std::string(label);
}

void ToolbarClass::RemoveTarget(int command) { targets_.erase(command); }

void ToolbarClass::SetList(std::string_view label) { list_ = std::string(label); }

// Looks the control up afresh each time, so hiding or disabling it takes effect at once. No
// manager, no window or an empty label also gives null.
const runtime::Control* ToolbarClass::Usable(std::string_view label) const {
  const runtime::Window* w = manager_ ? manager_->window.get() : nullptr;
  const runtime::Control* c = w && !label.empty() ? w->Find(label) : nullptr;
  return c && c->Visible() && c->Enabled() ? c : nullptr;
}

bool ToolbarClass::Available(int command) const {
  // A target decides alone: a move command whose target is hidden does not fall back to the list.
  if (auto it = targets_.find(command); it != targets_.end()) return Usable(it->second) != nullptr;
  if (!IsMove(command)) return false;
  const runtime::Control* list = Usable(list_);
  return list && list->Kind() == runtime::ControlKind::List && !list->Rows().empty();
}

std::vector<int> ToolbarClass::Commands() const {
  std::vector<int> out;
  for (int c = EVENT::ToolbarInsert; c <= EVENT::ToolbarBottom; ++c)
    if (Available(c)) out.push_back(c);
  return out;
}

int ToolbarClass::TakeEvent() {
  runtime::Window* w = manager_ ? manager_->window.get() : nullptr;
  if (!w || w->Field() || !IsCommand(w->EventCode())) return Benign;
  const int command = w->EventCode();
  // Past this check, a command without a target has a usable list with at least one row, which the
  // code below relies on for the pointer and the clamp.
  if (!Available(command)) return Benign;
  if (auto it = targets_.find(command); it != targets_.end()) {
    w->UserPress(w->Number(it->second));
    return Notify;
  }
  const runtime::Control* list = Usable(list_);
  const int rows = static_cast<int>(list->Rows().size()), at = list->Choice();
  int row = at;
  switch (command) {
    case EVENT::ToolbarTop: row = 1; break;
    case EVENT::ToolbarPageUp: row = at - kPageRows; break;
    case EVENT::ToolbarUp: row = at - 1; break;
    case EVENT::ToolbarDown: row = at + 1; break;
    case EVENT::ToolbarPageDown: row = at + kPageRows; break;
    // Bottom is the one move left here.
    default: row = rows; break;
  }
  if (list->Number() != w->Focus()) w->UserFocus(list->Number());
  // Moves stop at the ends: with 25 rows, page down from row 20 gives 30 and lands on 25, and page
  // up from row 4 gives -6 and lands on 1.
  w->UserChoice(list->Number(), std::clamp(row, 1, rows));
  return Notify;
}

void ToolbarClass::Kill() {
  targets_.clear();
  list_.clear();
  manager_ = nullptr;
}

}  // namespace kv::classes
