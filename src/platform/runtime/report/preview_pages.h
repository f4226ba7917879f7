#pragma once
// What the print preview shows: pages of a page queue at a zoom, one page or several side by side,
// with the page moves and zoom steps of the preview's buttons and keys, drawn as a screen image.
// Zoom 100 % shows a page at its real size on a screen of 96 dots per inch.
#include <QImage>
#include <QSize>

#include "platform/runtime/report/page_queue.h"

namespace kv::report {

class PreviewPages {
 public:
  explicit PreviewPages(const PageQueue& pages);

  std::size_t count() const { return pages_->size(); }
  // The first page shown, from 1 (0 when the queue is empty).
  int page() const { return count() ? page_ : 0; }
  void setPage(int page);
  void next() { setPage(page_ + across_ * down_); }
  void previous() { setPage(page_ - across_ * down_); }
  void first() { setPage(1); }
  void last();

  // Pages side by side and one above the other (1 to 4 each).
  int across() const { return across_; }
  int down() const { return down_; }
  void setLayout(int across, int down);

  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 800;
  int zoom() const { return zoom_; }
  void setZoom(int percent);
  // The next larger / smaller step of 25, 50, 75, 100, 120, 150, 200, 300, 400 per cent.
  void zoomIn();
  void zoomOut();
  // The zoom at which the sheet fits `width` (and `height` too, for fitPage) pixels.
  void fitWidth(int width);
  void fitPage(int width, int height);

  // The whole sheet (the pages shown, with gaps) in pixels at the present zoom.
  QSize sheetSize() const;
  // The part of the sheet at (x, y) of `width` x `height` pixels on a grey desk; pages white.
  QImage render(int width, int height, int x = 0, int y = 0) const;

 private:
  double dpi() const { return 96.0 * zoom_ / 100.0; }
  QSize pageSize(std::size_t index) const;

  const PageQueue* pages_;
  int page_ = 1;
  int across_ = 1, down_ = 1;
  int zoom_ = 100;
};

}  // namespace kv::report
