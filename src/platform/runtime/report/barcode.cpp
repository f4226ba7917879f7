/*
 * Checks the digits of an EAN-13 code and has zint draw them as a vector, which is copied into a
 * BarcodeShape. The text goes through Ean13Digits first, as EncodeEan13 passes its digits on
 * unchanged.
 */
#include "platform/runtime/report/barcode.h"

#include <zint.h>

#include <memory>

namespace kv::report {

std::optional<std::string> Ean13Digits(std::string_view text) {
  std::string d;
  for (char c : text) {
    if (c >= '0' && c <= '9') d += c;
    else if (c != ' ' && c != '-') return std::nullopt;
  }
  if (d.size() != 12 && d.size() != 13) return std::nullopt;
  int sum = 0;
  // Weights run 1, 3, 1, 3 from the left. 590123412345 sums to 83, so the check digit is 10 - 3 =
  // 7; the outer % 10 turns a 10 into 0.
  for (std::size_t i = 0; i < 12; ++i) sum += (d[i] - '0') * (i % 2 ? 3 : 1);
  char check = static_cast<char>('0' + (10 - sum % 10) % 10);
  if (d.size() == 12) return d + check;
  if (d[12] != check) return std::nullopt;
  return d;
}

std::optional<BarcodeShape> EncodeEan13(const std::string& digits, double aspect) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return std::nullopt;
  symbol->symbology = BARCODE_EANX_CHK;
  symbol->show_hrt = 1;
  const auto* data = reinterpret_cast<const unsigned char*>(digits.data());
  // Results below ZINT_ERROR are warnings and are let through.
  if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), data, static_cast<int>(digits.size()), 0) >= ZINT_ERROR)
    return std::nullopt;
  if (!symbol->vector) return std::nullopt;
  // Bars as high as the shape's proportions leave above the digits.
  // The vector's units are modules times its scale; bar heights are set in modules.
  const float scale = symbol->width > 0 ? symbol->vector->width / static_cast<float>(symbol->width) : 1;
  const float digitsRoom = symbol->vector->height / scale - symbol->height;
  // With 100 modules of width, an aspect of 0.4 and 9 modules for the digits, the bars get 40 - 9
  // = 31.
  const float bars = static_cast<float>(aspect) * static_cast<float>(symbol->width) - digitsRoom;
  if (aspect > 0 && bars > 5) {
    symbol->height = bars;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return std::nullopt;
  }
  // Taken after the possible redraw, and copied because the vector dies with the symbol.
  const zint_vector* v = symbol->vector;
  BarcodeShape shape;
  shape.width = v->width;
  shape.height = v->height;
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
    shape.bars.push_back({r->x, r->y, r->width, r->height});
  for (const zint_vector_string* s = v->strings; s; s = s->next)
    shape.texts.push_back({s->x, s->y, s->fsize, s->halign, std::string(reinterpret_cast<const char*>(s->text), static_cast<std::size_t>(s->length))});
  return shape;
}

}  // namespace kv::report
