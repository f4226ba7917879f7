/*
 * Encodes raw pixels as PNG bytes in memory and tests whether bytes decode as a picture, both
 * through QImage.
 */
#include "platform/runtime/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cmath>

namespace kv::runtime {

std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels, int dpi) {
  // The product is taken in size_t, since two large int sizes could overflow.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    // Rows are addressed through scanLine, and each 32-bit pixel of this format is already
    // 0xAARRGGBB.
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
  }
  // PNG stores dots per metre: 300 dpi gives 300 / 0.0254, rounded to 11811. A dpi below 1 counts
  // as 1.
  const int dotsPerMeter = static_cast<int>(std::lround(std::max(1, dpi) / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool DecodesAsImage(std::string_view bytes) {
  QImage image;
  return !bytes.empty() &&
         image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace kv::runtime
