#pragma once
// Painting a page of a page queue with QPainter: the one drawing code behind the PDF writer, the
// printer, PNG files and the preview. Coordinates in thousandths of an inch are turned into device
// dots by the device's own resolution, and fonts keep their point sizes, so a page looks the same on
// every device.
#include <QFont>
#include <QFontMetricsF>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/report/barcode.h"
#include "platform/runtime/report/page_queue.h"

class QPainter;
class QPaintDevice;

namespace kv::report {

class PagePainter {
 public:
  explicit PagePainter(const PageQueue& pages);
  ~PagePainter();
  // Paints page `index` with the paper's top-left corner at the painter's origin.
  void paint(QPainter& painter, std::size_t index);

 private:
  struct FontCache {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
  };
  const FontCache& font(std::uint16_t id, QPaintDevice* device);
  const BarcodeShape* barcode(const std::string& digits, double aspect);

  const PageQueue& pages_;
  Page page_;  // the page being painted, read from the queue
  QPaintDevice* device_ = nullptr;
  std::vector<std::unique_ptr<FontCache>> fonts_;
  std::map<std::pair<std::string, int>, std::optional<BarcodeShape>> barcodes_;  // by digits, aspect in thousandths
};

// Page `index` as an image on white paper at `dpi` dots per inch.
QImage RenderPage(const PageQueue& pages, std::size_t index, double dpi = 150);
// Saves page `index` (0-based) as a PNG file; false when it cannot be written.
bool SavePagePng(const PageQueue& pages, std::size_t index, const std::string& file, double dpi = 150);
// Saves every page as "<base>-<n>.png" (n from 1); gives the files written.
std::vector<std::string> SavePagesPng(const PageQueue& pages, const std::string& base, double dpi = 150);

// The text trace: for every page the bands printed on it and the visible items of each band in
// painting order, with their labels, positions (thousandths of an inch on the page) and texts.
//
//   strona 1/2 8268x11693
//     pasmo NAGLOWEK y=300
//       tekst TYTUL 500,300 7250x300 "Zestawienie"
//       linia LINIA 500,680 7250x0
//       ramka BOX1 500,700 3000x600 wypełnienie=#E3E3E3
//       obraz IMAGE1 500,300 1200x600
//       kod EAN13 KODKRESKOWY 500,900 1500x500 "5901234123457"
std::string TextTrace(const PageQueue& pages);

}  // namespace kv::report
