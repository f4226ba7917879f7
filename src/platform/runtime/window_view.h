#pragma once
// The Qt widgets of a window (used by window.cpp only): built from the window's controls, refreshed
// from them when they change, and turning what a person does into the window's events.
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/window.h"

class QWidget;
class QButtonGroup;
class QTreeWidgetItem;
class QKeyEvent;

namespace kv::runtime {

class WindowView : public QObject {
  Q_OBJECT

 public:
  explicit WindowView(Window& window);
  ~WindowView() override;

  void Build();
  void Show();
  void HideWindow();
  void Activate();
  void Refresh(const Control& control);
  void RefreshAll();
  void RefreshWindow();
  void RefreshGraphics();
  void Focus(int control);
  void ArmTimer(int milliseconds);
  bool SaveAsPng(const std::string& file);

  // Dialog units of the window to pixels and back.
  QRect ToPixels(int x, int y, int width, int height) const;
  int XUnits(int pixels) const;
  int YUnits(int pixels) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Make(const Control& c);
  void RefreshOne(const Control& c);
  void RebuildList(const Control& c);
  void RebuildEntries(const Control& c);
  int NumberOf(QObject* o) const;
  bool FilterEvent(QObject* watched, QEvent* event);
  bool FilterListMouse(int control, QEvent* event);
  std::pair<int, int> RowAt(int control, const QPoint& at) const;
  // Runs what a signal of a widget does; what it throws is kept for the window's Accept (an
  // exception must not pass through Qt).
  template <class F>
  void Safely(F&& f) noexcept {
    try {
      f();
    } catch (...) {
      w_.KeepFromWidgets(std::current_exception());
    }
  }
  int TabIndex(const Control& tab) const;

  Window& w_;
  std::unique_ptr<QWidget> top_;
  QWidget* overlay_ = nullptr;
  std::map<int, QWidget*> widgets_;
  std::map<QObject*, int> numbers_;
  std::map<QObject*, int> viewports_;  // the rows' area of each list
  struct Drag {
    int control = 0, row = 0;
    QPoint at;
  } drag_;  // where the left button went down on a list
  std::map<int, QButtonGroup*> groups_;
  std::map<int, std::vector<QTreeWidgetItem*>> rows_;
  std::map<int, std::uint64_t> rowsVersion_;
  double baseX_ = 6, baseY_ = 13;
  int refreshing_ = 0;
  int rebuilding_ = 0;  // a list being built again: its column widths are the program's
  bool altAlone_ = false;
  bool shownOnce_ = false;
  QTimer wake_;
  QElapsedTimer typed_;  // since the last key of a list's locator
};

// The runtime's key code of a Qt key press (0 for keys it has none for).
int RuntimeKey(const QKeyEvent& event);

}  // namespace kv::runtime
