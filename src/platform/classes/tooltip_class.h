#pragma once
// XTOOLTIPCLASS: the shared tooltip object. Windows added to it show their controls' tooltips as it
// says: type 1 plain tips, type 2 tips headed by its title ("Informacja"); while it is not active
// they show none. Windows not added show the runtime's plain tooltips. One object may serve the
// windows of all threads.
//
//   XTOOLTIP.Init(GLO.TOOLTIPTYPE, "Informacja", 1);
//   XTOOLTIP.AddWindow(*window);   ...   XTOOLTIP.RemoveWindow(*window);
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/runtime/window.h"

namespace kv::classes {

class XTOOLTIPCLASS {
 public:
  XTOOLTIPCLASS();
  // `type` 0 none, 1 plain, 2 titled; `option` is kept (1 in the library's own use).
  void Init(int type, std::string_view title, int option = 1);
  void Kill();

  void AddWindow(runtime::Window& window);
  void RemoveWindow(runtime::Window& window);
  std::size_t WindowCount() const;

  void SetTooltipType(int type);
  int TooltipType() const;
  void Activate();
  void Deactivate();
  bool Active() const;
  std::string Title() const;

 private:
  void Apply();
  mutable std::mutex mutex_;
  std::shared_ptr<runtime::TooltipStyle> style_;
  std::set<runtime::Window*> windows_;
  int type_ = 1, option_ = 1;
  bool active_ = true;
  std::string title_;
};

}  // namespace kv::classes
