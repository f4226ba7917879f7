/*
 * Lays out a window's controls afresh when its size differs from the last one laid out. Init
 * records the design size and places, and Apply computes positions and extents from that record
 * rather than from the present ones, so rounding does not add up over many resizes. SetStrategy
 * and SetMinimumSize only zero laidWidth_ and laidHeight_, which makes TakeEvent call Apply at the
 * next event. Init must come before them, with the window present, because it clears the rules and
 * resets the minimum.
 */
#include "platform/classes/window_resize_class.h"

#include <algorithm>
#include <cmath>

namespace kv::classes {
namespace {

int Scaled(int value, int now, int design) {
  return design > 0 ? static_cast<int>(std::lround(static_cast<double>(value) * now / design)) : value;
}

// With a design of 400 and a window of 500, a control at 300 goes to 400 for End, 350 for Center
// and 375 for Proportional.
int Position(WindowResizeClass::Anchor a, int at, int now, int design) {
  using A = WindowResizeClass::Anchor;
  switch (a) {
    case A::Start: return at;
    case A::End: return at + (now - design);
    case A::Center: return at + (now - design) / 2;
    case A::Proportional: return Scaled(at, now, design);
  }
  return at;
}

int Extent(WindowResizeClass::Size s, int size, int now, int design) {
  using S = WindowResizeClass::Size;
  switch (s) {
    case S::Fixed: return size;
    case S::Proportional: return Scaled(size, now, design);
    // A width of 200 becomes 300 when the window grows from 400 to 500; shrinking stops at 0, so
    // the size cannot turn negative.
    case S::Stretch: return std::max(0, size + (now - design));
  }
  return size;
}

}  // namespace

void WindowResizeClass::Init(WindowManager& manager, Strategy strategy) {
  manager_ = &manager;
  strategy_ = strategy;
  design_.clear();
  rules_.clear();
  laidWidth_ = laidHeight_ = 0;
  runtime::Window* w = manager.window.get();
  if (!w) return;
  designWidth_ = minWidth_ = w->Width();
  designHeight_ = minHeight_ = w->Height();
  for (int n = 1; n <= w->ControlCount(); ++n) {
    const runtime::Control* c = w->At(n);
    design_[n] = Place{c->X(), c->Y(), c->Width(), c->Height()};
  }
  laidWidth_ = designWidth_;
  laidHeight_ = designHeight_;
  Apply();
}

void WindowResizeClass::SetStrategy(std::string_view label, Anchor x, Anchor y, Size width, Size height) {
  if (!manager_ || !manager_->window) return;
  if (int n = manager_->window->Number(label)) {
    rules_[n] = Rule{x, y, width, height};
    laidWidth_ = laidHeight_ = 0;  // laid out again at the next event
  }
}

void WindowResizeClass::SetMinimumSize(int width, int height) {
  minWidth_ = std::max(1, width);
  minHeight_ = std::max(1, height);
  laidWidth_ = laidHeight_ = 0;
}

WindowResizeClass::Rule WindowResizeClass::RuleOf(int control) const {
  if (auto it = rules_.find(control); it != rules_.end()) return it->second;
  switch (strategy_) {
    case Resize: return Rule{Anchor::Proportional, Anchor::Proportional, Size::Proportional, Size::Proportional};
    case Spread: return Rule{Anchor::Proportional, Anchor::Proportional, Size::Fixed, Size::Fixed};
    case Fixed: break;
  }
  return Rule{Anchor::Start, Anchor::Start, Size::Fixed, Size::Fixed};
}

void WindowResizeClass::Apply() {
  runtime::Window* w = manager_ ? manager_->window.get() : nullptr;
  if (!w || design_.empty()) return;
  const int width = std::max(w->Width(), minWidth_), height = std::max(w->Height(), minHeight_);
  for (const auto& [n, p] : design_) {
    runtime::Control* c = w->At(n);
    if (!c) continue;
    const Rule r = RuleOf(n);
    const int x = Position(r.x, p.x, width, designWidth_), y = Position(r.y, p.y, height, designHeight_);
    const int cw = Extent(r.width, p.width, width, designWidth_), ch = Extent(r.height, p.height, height, designHeight_);
    if (x != c->X() || y != c->Y() || cw != c->Width() || ch != c->Height()) c->SetPosition(x, y, cw, ch);
  }
  // The real size is stored, not the one raised to the minimum: otherwise TakeEvent would see a
  // difference at every event while the window is smaller than the minimum.
  laidWidth_ = w->Width();
  laidHeight_ = w->Height();
}

int WindowResizeClass::TakeEvent() {
  runtime::Window* w = manager_ ? manager_->window.get() : nullptr;
  if (w && (w->Width() != laidWidth_ || w->Height() != laidHeight_)) Apply();
  return Benign;
}

void WindowResizeClass::Kill() {
  design_.clear();
  rules_.clear();
  // Without a manager, TakeEvent and Apply do nothing until the next Init.
  manager_ = nullptr;
}

}  // namespace kv::classes
