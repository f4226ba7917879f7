/*
 * Runs the preview window around a PreviewPages, which holds page, grid and zoom, while this class
 * holds the scroll offsets and the answer. Init(pages) must come before Display, which stores its
 * arguments for the Init override to apply once the window is open. After that each handled event
 * changes the view or the offsets and then calls refresh, which clamps the scroll, updates the
 * controls and draws the visible part into a picture file for the image control. Display returns
 * print_, which is set when the print button is accepted.
 */
#include "platform/runtime/report/print_preview.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/classes/error_class.h"
#include "platform/classes/ini_class.h"
#include "platform/runtime/message.h"
#include "platform/runtime/events.h"
#include "platform/runtime/report/fonts.h"

namespace kv::report {

namespace {

constexpr int kToolbar = 20;  // dialog units above the page image
// The zoom list's entries: per cent, then 0 for the whole page and -1 for the page's width.
constexpr std::array<int, 11> kZooms = {25, 50, 75, 100, 120, 150, 200, 300, 400, 0, -1};

}  // namespace

PrintPreviewClass::PrintPreviewClass() = default;
PrintPreviewClass::~PrintPreviewClass() = default;

void PrintPreviewClass::Init(PageQueue& pages) {
  pages_ = &pages;
  view_ = std::make_unique<PreviewPages>(pages);
}

void PrintPreviewClass::SetZoomPercentile(int percent) {
  zoom_ = std::clamp(percent, PreviewPages::kMinZoom, PreviewPages::kMaxZoom);
}

// The start values go through members because the Init override takes no arguments. print_ is
// cleared first, so an earlier answer from the same object cannot be returned again.
bool PrintPreviewClass::Display(int zoom, int page, int across, int down) {
  if (!pages_) return false;
  startZoom_ = zoom;
  startPage_ = page;
  across_ = across;
  down_ = down;
  print_ = false;
  Run();
  return print_;
}

int PrintPreviewClass::Init() {
  // A nonzero result from the base class ends the start at once and is passed on.
  if (int rv = WindowManager::Init()) return rv;
  if (!pages_ || !view_) return classes::Fatal;
  std::unique_ptr<runtime::Window> w;
  try {
    w = runtime::Window::FromLayout("print_preview", kProcedure);
  } catch (const layout::LayoutError& e) {
    MESSAGE(classes::ErrorClass::Text(classes::ErrorId::WindowFailed, {}, e.what()), "Błąd programu", MessageIcon::Stop);
    return classes::Fatal;
  }
  // Placed before it shows: maximised when asked, else where the person left it last time.
  w->SetProcedure(kProcedure);
  if (ini_) ini_->Fetch(kProcedure, *w);
  if (Maximize) w->SetMaximized(true);
  if (!Open(std::move(w))) return classes::Fatal;
  CancelControl = window->Number("?ZAMKNIJ");
  // Pixels of a dialog unit: a quarter of the font's average character width, an eighth of its height.
  if (EnsureGuiApplication()) {
    const runtime::Font& f = window->Spec().font;
    QFont font(QString::fromStdString(FreeFontFamily(f.name)));  // as the window's widgets take it
    font.setPointSizeF(f.size > 0 ? f.size : 8);
    QFontMetricsF fm(font);
    // The sample has 52 letters, so an advance of 364 pixels means 7 per character and 1.75 per
    // horizontal unit. The lower bound of one pixel keeps the unit above zero, since imagePixels
    // multiplies by it.
    unitX_ = std::max(1.0, fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0) / 4.0;
    unitY_ = std::max(1.0, fm.height()) / 8.0;
  }
  if (!AllowUserZoom)
    for (const char* c : {"?POMNIEJSZ", "?POWIEKSZENIE", "?POWIEKSZ"}) (*window)[c].Disable();
  // pageEntry_ carries the page number both ways: refresh writes it before redisplaying the field,
  // and TakeAccepted reads it when the field is accepted.
  window->Use("?STRONA", pageEntry_);
  view_->setLayout(across_, down_);
  view_->setPage(startPage_);
  (*window)["?DWIESTRONY"].SetChecked(view_->across() > 1);
  // The order matters from here: fitPage measures the image control, so the control must have its
  // size first, and the fit also depends on the grid and the page set above.
  fitImage();
  if (startZoom_ == 0) {
    const QSize room = imagePixels();
    view_->fitPage(room.width(), room.height());
  } else {
    // A negative start zoom stands for the one stored by SetZoomPercentile.
    view_->setZoom(startZoom_ < 0 ? zoom_ : startZoom_);
  }
  refresh();
  return classes::Benign;
}

int PrintPreviewClass::Kill() {
  // A repeated call stops here, so the window's place is not written twice.
  if (Dead) return classes::Notify;
  // The place is saved while the window still exists, before the base class closes it. Dropping
  // images_ then removes the temporary folder with its pictures.
  if (ini_ && Opened()) ini_->Update(kProcedure, *window);
  images_.reset();
  return WindowManager::Kill();
}

QSize PrintPreviewClass::imagePixels() const {
  const runtime::Control* image = window ? window->Find("?OBRAZ") : nullptr;
  // No window or no image control gives an empty size, on which refresh stops before drawing.
  if (!image) return {};
  return QSize(static_cast<int>(std::lround(image->Width() * unitX_)),
               static_cast<int>(std::lround(image->Height() * unitY_)));
}

void PrintPreviewClass::fitImage() {
  (*window)["?OBRAZ"].SetPosition(0, kToolbar, std::max(1, window->Width()), std::max(1, window->Height() - kToolbar));
}

void PrintPreviewClass::clampScroll() {
  // A sheet 800 wide in a room of 1000 gets scrollX_ = -100, which render turns into a 100 pixel
  // margin on the left. A sheet 1500 wide may scroll from 0 to 500.
  const QSize sheet = view_->sheetSize(), room = imagePixels();
  // A sheet narrower than the window stands in its middle; a wider one scrolls over its width.
  if (sheet.width() <= room.width()) scrollX_ = -(room.width() - sheet.width()) / 2;
  else scrollX_ = std::clamp(scrollX_, 0, sheet.width() - room.width());
  if (sheet.height() <= room.height()) scrollY_ = -(room.height() - sheet.height()) / 2;
  else scrollY_ = std::clamp(scrollY_, 0, sheet.height() - room.height());
}

// Moves by a fifth of the visible size, 200 pixels in a room of 1000, and by at least one pixel.
// The result may lie outside the sheet until refresh clamps it.
void PrintPreviewClass::scrollBy(int dx, int dy) {
  const QSize room = imagePixels();
  scrollX_ += dx * std::max(1, room.width() / 5);
  scrollY_ += dy * std::max(1, room.height() / 5);
}

void PrintPreviewClass::applyZoomChoice(int choice) {
  // Choices count from 1, so 0, meaning no entry, is ignored along with numbers past the list.
  if (choice < 1 || choice > static_cast<int>(kZooms.size())) return;
  const int z = kZooms[static_cast<std::size_t>(choice - 1)];
  const QSize room = imagePixels();
  if (z == 0) view_->fitPage(room.width(), room.height());
  else if (z < 0) view_->fitWidth(room.width());
  else view_->setZoom(z);
}

void PrintPreviewClass::refresh() {
  // Must come first: the arrow buttons and the picture below use the clamped offsets.
  clampScroll();
  const int n = static_cast<int>(view_->count());
  pageEntry_ = view_->page();
  window->Display(window->Number("?STRONA"));
  (*window)["?LICZBASTRON"].SetText("z " + std::to_string(n));
  const bool atStart = view_->page() <= 1;
  // With 10 pages two at a time, page 9 gives 9 + 2 = 11 > 10, so this is the end. An empty queue
  // has page 0 and counts as both start and end, which disables all four page buttons.
  const bool atEnd = view_->page() + view_->across() * view_->down() > n;
  for (const char* c : {"?PIERWSZA", "?POPRZEDNIA"}) (*window)[c].SetDisabled(atStart);
  for (const char* c : {"?NASTEPNA", "?OSTATNIA"}) (*window)[c].SetDisabled(atEnd);
  (*window)["?DRUKUJ"].SetDisabled(n == 0);
  // A zoom of 120 is at index 4 and selects choice 5. One outside the list, as a fit often gives,
  // leaves choice at 0 and the list as it stands. The entries 0 and -1 cannot match, because the
  // zoom is at least 10.
  int choice = 0;
  for (std::size_t i = 0; i < kZooms.size(); ++i)
    if (kZooms[i] == view_->zoom()) choice = static_cast<int>(i) + 1;
  runtime::Control& zoomList = (*window)["?POWIEKSZENIE"];
  if (zoomList.Choice() != choice && choice) zoomList.SetChoice(choice);
  const QSize sheet = view_->sheetSize(), room = imagePixels();
  (*window)["?WLEWO"].SetDisabled(scrollX_ <= 0);
  (*window)["?WPRAWO"].SetDisabled(sheet.width() <= room.width() || scrollX_ >= sheet.width() - room.width());
  (*window)["?WGORE"].SetDisabled(scrollY_ <= 0);
  (*window)["?WDOL"].SetDisabled(sheet.height() <= room.height() || scrollY_ >= sheet.height() - room.height());
  // The image: drawn only where someone can see it.
  if (!window->HasWidgets() || room.isEmpty()) return;
  if (!images_) images_ = std::make_unique<QTemporaryDir>();
  if (!images_->isValid()) return;
  // Just the visible part is drawn, at the size of the image control. The file name alternates
  // between two numbers, so the folder holds at most two pictures.
  const QImage image = view_->render(room.width(), room.height(), scrollX_, scrollY_);
  // A new name each time, so that the window loads the new picture.
  const QString file = images_->filePath(QStringLiteral("strona-%1.png").arg(imageCount_++ % 2));
  // Uncompressed (quality 100): the file lives only until the next picture.
  if (!image.isNull() && image.save(file, "PNG", 100)) (*window)["?OBRAZ"].SetFile(file.toStdString());
}

// Print and close set the response and return without redrawing. The other known controls change
// the view and share the refresh at the end; an unknown control, or a zoom control while
// AllowUserZoom is off, goes to the base class.
int PrintPreviewClass::TakeAccepted() {
  const int field = window->Field();
  auto is = [&](const char* label) { return field == window->Number(label); };
  if (is("?DRUKUJ")) {
    if (view_->count() == 0) return classes::Benign;
    print_ = true;
    SetResponse(classes::RequestCompleted);
    return classes::Benign;
  }
  if (is("?ZAMKNIJ")) {
    print_ = false;
    SetResponse(classes::RequestCancelled);
    return classes::Benign;
  }
  const int before = view_->page();
  if (is("?PIERWSZA")) view_->first();
  else if (is("?POPRZEDNIA")) view_->previous();
  else if (is("?NASTEPNA")) view_->next();
  else if (is("?OSTATNIA")) view_->last();
  else if (is("?STRONA")) view_->setPage(static_cast<int>(pageEntry_));
  else if (is("?POMNIEJSZ") && AllowUserZoom) view_->zoomOut();
  else if (is("?POWIEKSZ") && AllowUserZoom) view_->zoomIn();
  else if (is("?POWIEKSZENIE") && AllowUserZoom) applyZoomChoice((*window)["?POWIEKSZENIE"].Choice());
  else if (is("?DWIESTRONY")) view_->setLayout((*window)["?DWIESTRONY"].Checked() ? 2 : 1, 1);
  else if (is("?WLEWO")) scrollBy(-1, 0);
  else if (is("?WPRAWO")) scrollBy(1, 0);
  else if (is("?WGORE")) scrollBy(0, -1);
  else if (is("?WDOL")) scrollBy(0, 1);
  else return WindowManager::TakeAccepted();
  // The comparison uses the page after clamping, so asking for the next page while already on the
  // last one keeps the scroll position.
  if (view_->page() != before) scrollY_ = 0;  // a new page is shown from its top
  refresh();
  return classes::Benign;
}

int PrintPreviewClass::TakeNewSelection() {
  // Applies the zoom as soon as an entry is selected; the base class still gets the event
  // afterwards.
  if (window->Field() == window->Number("?POWIEKSZENIE") && AllowUserZoom) {
    applyZoomChoice((*window)["?POWIEKSZENIE"].Choice());
    refresh();
  }
  return WindowManager::TakeNewSelection();
}

int PrintPreviewClass::TakeWindowEvent() {
  if (window->EventCode() == EVENT::Sized || window->EventCode() == EVENT::Maximized ||
      window->EventCode() == EVENT::Restored) {
    // The control is resized before refresh measures it. The zoom stays the same, while the scroll
    // limits and the picture follow the new size.
    fitImage();
    refresh();
  }
  return WindowManager::TakeWindowEvent();
}

bool PokazPodglad(PageQueue& pages, classes::INIClass* ini) {
  PrintPreviewClass preview;
  preview.Init(pages);
  preview.AllowUserZoom = true;
  preview.Maximize = true;
  preview.SetZoomPercentile(120);
  preview.SetIniManager(ini);
  // The -1 makes the preview start at the 120 per cent set above.
  return preview.Display(-1, 1, 1, 1);
}

}  // namespace kv::report
