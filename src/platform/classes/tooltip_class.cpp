/*
 * Controls the tooltips of many windows through one shared style object. Each added window is
 * handed that same object, so Apply updates it once without visiting the windows. The setters
 * change their fields under the mutex, release it, and then call Apply, which takes the lock
 * again; calling Apply while holding it would deadlock.
 */
#include "platform/classes/tooltip_class.h"

namespace kv::classes {

XTOOLTIPCLASS::XTOOLTIPCLASS() : style_(std::make_shared<runtime::TooltipStyle>()) {}

void XTOOLTIPCLASS::Init(int type, std::string_view title, int option) {
  {
    std::lock_guard lock(mutex_);
    type_ = type;
    title_ = std::string(title);
    option_ = option;
    // Type 0 starts inactive, and any other type switches the tips on.
    active_ = type != 0;
  }
  Apply();
}

void XTOOLTIPCLASS::Kill() {
  std::lock_guard lock(mutex_);
  windows_.clear();
}

void XTOOLTIPCLASS::Apply() {
  std::lock_guard lock(mutex_);
  // Both conditions must hold, so Activate shows nothing while the type is 0. The title is passed
  // on for type 2 alone.
  style_->Set(active_ && type_ != 0, type_ == 2 ? title_ : std::string());
}

void XTOOLTIPCLASS::AddWindow(runtime::Window& window) {
  {
    std::lock_guard lock(mutex_);
    // The set keeps a window added twice as one entry.
    windows_.insert(&window);
  }
  window.SetTooltipStyle(style_);
}

void XTOOLTIPCLASS::RemoveWindow(runtime::Window& window) {
  {
    std::lock_guard lock(mutex_);
    windows_.erase(&window);
  }
  // The window is called after the lock is released, as in AddWindow.
  window.SetTooltipStyle(nullptr);
}

std::size_t XTOOLTIPCLASS::WindowCount() const {
  std::lock_guard lock(mutex_);
  return windows_.size();
}

void XTOOLTIPCLASS::SetTooltipType(int type) {
  {
    std::lock_guard lock(mutex_);
    type_ = type;
  }
  Apply();
}

int XTOOLTIPCLASS::TooltipType() const {
  std::lock_guard lock(mutex_);
  return type_;
}

void XTOOLTIPCLASS::Activate() {
  {
    std::lock_guard lock(mutex_);
    active_ = true;
  }
  Apply();
}

void XTOOLTIPCLASS::Deactivate() {
  {
    std::lock_guard lock(mutex_);
    active_ = false;
  }
  Apply();
}

bool XTOOLTIPCLASS::Active() const {
  std::lock_guard lock(mutex_);
  return active_;
}

std::string XTOOLTIPCLASS::Title() const {
  std::lock_guard lock(mutex_);
  return title_;
}

}  // namespace kv::classes
