/*
 * Keeps a page number, a grid and a zoom, and turns them into pixel sizes and a picture. Changes
 * to the three end in setPage, setLayout and setZoom, which clamp them, so the measuring and
 * drawing code can rely on their ranges. No size is stored: pageSize works it out from the zoom at
 * each call. sheetSize and render both take the first page shown as the cell size, so scroll
 * limits computed from one hold for the other.
 */
#include "platform/runtime/report/preview_pages.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_painter.h"

namespace kv::report {

namespace {
constexpr int kGap = 12;  // pixels between and around the pages
constexpr std::array<int, 9> kSteps = {25, 50, 75, 100, 120, 150, 200, 300, 400};
}  // namespace

PreviewPages::PreviewPages(const PageQueue& pages) : pages_(&pages) {}

void PreviewPages::setPage(int page) {
  const int n = static_cast<int>(count());
  // With an empty queue the upper bound is still 1, which keeps the clamp valid and page_ - 1 from
  // going negative.
  page_ = std::clamp(page, 1, std::max(1, n));
}

void PreviewPages::last() {
  const int n = static_cast<int>(count()), per = across_ * down_;
  // Goes to the start of the last full step, not to the last page: 10 pages shown 2 x 2 give (9 /
  // 4) * 4 + 1 = 9, so pages 9 and 10 appear.
  setPage(n <= 0 ? 1 : ((n - 1) / per) * per + 1);
}

void PreviewPages::setLayout(int across, int down) {
  across_ = std::clamp(across, 1, 4);
  down_ = std::clamp(down, 1, 4);
}

void PreviewPages::setZoom(int percent) { zoom_ = std::clamp(percent, kMinZoom, kMaxZoom); }

void PreviewPages::zoomIn() {
  for (int s : kSteps)
    if (s > zoom_) return setZoom(s);
  setZoom(kMaxZoom);
}

void PreviewPages::zoomOut() {
  for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
    if (*it < zoom_) return setZoom(*it);
  setZoom(kMinZoom);
}

QSize PreviewPages::pageSize(std::size_t index) const {
  if (index >= count()) return {};
  return QSize(static_cast<int>(std::lround(pages_->pageWidth(index) * dpi() / 1000.0)),
               static_cast<int>(std::lround(pages_->pageHeight(index) * dpi() / 1000.0)));
}

QSize PreviewPages::sheetSize() const {
  // Cells as large as the first page shown.
  const QSize cell = pageSize(static_cast<std::size_t>(std::max(1, page_) - 1));
  return QSize(across_ * cell.width() + (across_ + 1) * kGap, down_ * cell.height() + (down_ + 1) * kGap);
}

void PreviewPages::fitWidth(int width) {
  if (count() == 0) return;
  const double inches = pages_->pageWidth(static_cast<std::size_t>(page_ - 1)) / 1000.0 * across_;
  const int room = width - (across_ + 1) * kGap;
  // Page widths are in thousandths of an inch. A page of 8270 in a width of 1000 leaves 976 pixels
  // after two gaps, and 976 / 8.27 / 96 * 100 is cut down to 122.
  if (inches > 0 && room > 0) setZoom(static_cast<int>(room / inches / 96.0 * 100.0));
}

void PreviewPages::fitPage(int width, int height) {
  if (count() == 0) return;
  fitWidth(width);
  // fitWidth leaves its result in zoom_, which now caps the zoom found from the height; the
  // smaller of the two fits both ways.
  const int byWidth = zoom_;
  const double inches = pages_->pageHeight(static_cast<std::size_t>(page_ - 1)) / 1000.0 * down_;
  const int room = height - (down_ + 1) * kGap;
  if (inches > 0 && room > 0) setZoom(std::min(byWidth, static_cast<int>(room / inches / 96.0 * 100.0)));
}

QImage PreviewPages::render(int width, int height, int x, int y) const {
  if (width <= 0 || height <= 0 || !EnsureGuiApplication()) return {};
  QImage image(width, height, QImage::Format_RGB32);
  const int dpm = static_cast<int>(dpi() / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(QColor(128, 128, 128));
  QPainter painter(&image);
  PagePainter pagePainter(*pages_);
  const QSize cell = pageSize(static_cast<std::size_t>(std::max(1, page_) - 1));
  for (int row = 0; row < down_; ++row) {
    for (int col = 0; col < across_; ++col) {
      // Pages run along a row before going down. Cells past the last page are left as bare desk.
      const std::size_t index = static_cast<std::size_t>(page_ - 1 + row * across_ + col);
      if (index >= count()) continue;
      const QSize size = pageSize(index);
      // x and y are subtracted, so a negative offset moves the sheet right or down; a caller can
      // centre a small sheet that way.
      const QPoint at(kGap + col * (cell.width() + kGap) - x, kGap + row * (cell.height() + kGap) - y);
      const QRect r(at, size);
      if (!r.intersects(image.rect())) continue;
      painter.fillRect(r.translated(3, 3), QColor(80, 80, 80));  // the page's shadow
      painter.fillRect(r, Qt::white);
      // The clip and the shift belong to one page; without the restore they would carry over to
      // the next cell.
      painter.save();
      painter.setClipRect(r);
      painter.translate(at);
      pagePainter.paint(painter, index);
      painter.restore();
    }
  }
  painter.end();
  return image;
}

}  // namespace kv::report
