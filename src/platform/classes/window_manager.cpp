/*
 * Carries a window through its life for derived windows: opening it from a layout, feeding its
 * events to overridable operations and closing it. The window pointer, Response and Dead are the
 * state these operations share. An ending by button begins in TakeAccepted, where SetResponse
 * stores the answer and posts a CloseWindow event, so the loop in Ask handles the closing as one
 * more event. Components are held by plain pointer and are served before the window when events
 * arrive and when Kill runs.
 */
#include "platform/classes/window_manager.h"

#include "platform/classes/error_class.h"
#include "platform/runtime/message.h"

namespace kv::classes {

WindowManager::WindowManager() = default;
WindowManager::~WindowManager() {
  if (window) window->Close();
}

int WindowManager::Init() {
  // Response starts as cancelled, so a window closed without SetResponse answers RequestCancelled.
  // Clearing Dead lets Kill do its work again after another Init.
  Dead = false;
  Response = RequestCancelled;
  return Benign;
}

bool WindowManager::Open(const std::string& module, const std::string& label) { return Open(module, label, {}); }

bool WindowManager::Open(const std::string& module, const std::string& label, const std::string& procedure) {
  try {
    std::unique_ptr<runtime::Window> w = runtime::Window::FromLayout(module, label);
    if (!procedure.empty()) w->SetProcedure(procedure);
    return Open(std::move(w));
  } catch (const layout::LayoutError& e) {
    if (Errors) Errors->ThrowMessage(ErrorId::WindowFailed, e.what());
    else MESSAGE(ErrorClass::Text(ErrorId::WindowFailed, {}, e.what()), "Błąd programu", MessageIcon::Stop);
    return false;
  }
}

bool WindowManager::Open(std::unique_ptr<runtime::Window> w) {
  if (!w) return false;
  window = std::move(w);
  if (FirstField) window->SetFirstField(FirstField);
  window->Open();
  return true;
}

int WindowManager::Run() {
  if (Init() != Benign) {
    Kill();
    return RequestCancelled;
  }
  Ask();
  Kill();
  return Response;
}

void WindowManager::Ask() {
  if (Dead || !window) return;
  if (CancelControl)
    if (runtime::Control* c = window->At(CancelControl)) c->SetCancel(true);
  while (window->Accept()) {
    switch (TakeEvent()) {
      case Fatal: window->Close(); return;
      case Notify: window->Cycle(); break;
      default: break;
    }
  }
}

int WindowManager::Kill() {
  if (Dead) return Notify;
  // Dead is set before the components are called, so a call of Kill from inside one of them
  // returns at once.
  Dead = true;
  for (auto* c : components_) c->Kill();
  if (window) window->Close();
  return Benign;
}

int WindowManager::TakeEvent() {
  for (auto* c : components_)
    if (int rv = c->TakeEvent()) return rv;
  int rv = Benign;
  if (!window->Field()) {
    rv = TakeWindowEvent();
    if (rv) return rv;
  }
  switch (window->EventCode()) {
    case EVENT::Accepted: rv = TakeAccepted(); break;
    case EVENT::Rejected: rv = TakeRejected(); break;
    case EVENT::Selected: rv = TakeSelected(); break;
    case EVENT::NewSelection: rv = TakeNewSelection(); break;
    case EVENT::CloseWindow:
    case EVENT::CloseDown: rv = TakeCloseEvent(); break;
    default: break;
  }
  if (rv) return rv;
  if (window->Field()) rv = TakeFieldEvent();
  return rv;
}

int WindowManager::TakeWindowEvent() {
  switch (window->EventCode()) {
    case EVENT::OpenWindow:
      if (FirstField && window->Focus() != FirstField) window->Select(FirstField);
      break;
    // CloseDown replaces even a stored RequestCompleted, whereas CloseWindow leaves Response
    // alone, because SetResponse stores it before posting that event.
    case EVENT::CloseDown: Response = RequestCancelled; break;
    default: break;
  }
  return Benign;
}

int WindowManager::TakeFieldEvent() { return Benign; }

int WindowManager::TakeAccepted() {
  const int field = window->Field();
  // An unset OkControl is 0, and so is the field of a window event, so the field is tested first
  // to keep the two from matching.
  if (field && field == OkControl) {
    Update();
    SetResponse(RequestCompleted);
  } else if (field && field == CancelControl) {
    SetResponse(RequestCancelled);
  }
  return Benign;
}

int WindowManager::TakeRejected() {
  window->Select(window->Field());  // the text does not fit: the person corrects it there
  return Benign;
}

int WindowManager::TakeSelected() { return Benign; }
int WindowManager::TakeNewSelection() { return Benign; }
int WindowManager::TakeCloseEvent() { return Benign; }

void WindowManager::SetResponse(int response) {
  Response = response;
  if (window) window->Post(EVENT::CloseWindow);
}

void WindowManager::Update() {
  if (window) window->Update();
  for (auto* c : components_) c->Update();
}

void WindowManager::Reset(bool force) {
  for (auto* c : components_) c->Reset(force);
  if (window) window->Display();
}

// Only the address is kept: the component must live as long as the manager uses it, and the order
// of adding is the order in which TakeEvent asks.
void WindowManager::AddItem(WindowComponent& component) { components_.push_back(&component); }

void WindowManager::SetAlerts() {
  for (auto* c : components_) c->SetAlerts();
}

}  // namespace kv::classes
