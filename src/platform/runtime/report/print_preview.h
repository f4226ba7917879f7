#pragma once
// PrintPreviewClass: the print preview of a page queue, as the report frame shows it before
// printing (the window "Podgląd wydruku", layouts/print_preview.kvl).
//
//   kv::report::PrintPreviewClass podglad;
//   podglad.Init(KolejkaStron);
//   podglad.AllowUserZoom = true;
//   podglad.Maximize = true;
//   podglad.SetZoomPercentile(120);
//   podglad.SetIniManager(ActiveIniClass());
//   if (podglad.Display(-1, 1, 1, 1)) ... the person chose to print ...
//
// The window shows the pages at the zoom (100 %: real size on a screen of 96 dots per inch), one or
// two side by side; the buttons and keys move between pages (PgUp, PgDn, Ctrl+Home, Ctrl+End, or a
// page number typed in), zoom (Ctrl+Plus, Ctrl+Minus, the zoom list with "Cała strona" and "Szerokość
// strony"), scroll a page larger than the window (the arrow buttons and keys), print ("Drukuj",
// Ctrl+P: the preview closes with "print" as its answer, GLOBALRESPONSE-style 1) or close without
// printing ("Zamknij", Esc: 2). Its place and size are kept by the INI manager under
// "PodgladWydruku". In a scripted run the automation answers it like any window
// (OnWindow("PodgladWydruku").Press("?DRUKUJ")).
//
// The preview is the class library's: it is a WindowManager and keeps its place through INIClass.
#include <QTemporaryDir>

#include <memory>

#include "platform/classes/window_manager.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/preview_pages.h"

namespace kv::classes {
class INIClass;
}

namespace kv::report {

class PrintPreviewClass : public classes::WindowManager {
 public:
  // The INI section (and the window's label) under which the preview keeps its place.
  static constexpr const char* kProcedure = "PodgladWydruku";

  PrintPreviewClass();
  ~PrintPreviewClass() override;

  using WindowManager::Init;
  // The pages to show; they must live while the preview does.
  void Init(PageQueue& pages);
  // Whether the person may change the zoom; whether the window opens maximised.
  bool AllowUserZoom = true;
  bool Maximize = false;
  // The zoom Display starts with when it is given -1.
  void SetZoomPercentile(int percent);
  int ZoomPercentile() const { return zoom_; }
  void SetIniManager(classes::INIClass* ini) { ini_ = ini; }

  // Shows the preview until the person closes it; true when they chose to print. `zoom`: per cent, -1
  // the zoom of SetZoomPercentile, 0 the whole page; `page`: the first page shown (from 1); `across`,
  // `down`: pages side by side and one above the other.
  bool Display(int zoom = -1, int page = 1, int across = 1, int down = 1);

  // The pages as the window shows them now (for the window's own operations and tests).
  const PreviewPages* Pages() const { return view_.get(); }

 protected:
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;
  int TakeWindowEvent() override;

 private:
  void fitImage();
  void clampScroll();
  void scrollBy(int dx, int dy);
  void applyZoomChoice(int choice);
  void refresh();
  QSize imagePixels() const;

  PageQueue* pages_ = nullptr;
  std::unique_ptr<PreviewPages> view_;
  classes::INIClass* ini_ = nullptr;
  int zoom_ = 100;
  int startZoom_ = -1, startPage_ = 1, across_ = 1, down_ = 1;
  int scrollX_ = 0, scrollY_ = 0;
  long pageEntry_ = 1;
  bool print_ = false;
  double unitX_ = 1.5, unitY_ = 1.625;  // pixels per dialog unit of the window's font
  std::unique_ptr<QTemporaryDir> images_;
  int imageCount_ = 0;
};

// The preview as the report frame shows it: zoom 120 %, the person may zoom, maximised, its place
// through `ini`, from the first page. True when the person chose to print.
bool PokazPodglad(PageQueue& pages, classes::INIClass* ini);

}  // namespace kv::report
