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
  for (std::size_t i = 0; i < 12; ++i) sum += (d[i] - '0') * (i % 2 ? 3 : 1);
  char check = static_cast<char>('0' + (10 - sum % 10) % 10);
  if (d.size() == 12) return d + check;
  if (d[12] != check) return std::nullopt;
  return d;
}

std::optional<BarcodeShape> EncodeEan13(const std::string& digits) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return std::nullopt;
  symbol->symbology = BARCODE_EANX_CHK;
  symbol->show_hrt = 1;
  const auto* data = reinterpret_cast<const unsigned char*>(digits.data());
  if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), data, static_cast<int>(digits.size()), 0) >= ZINT_ERROR)
    return std::nullopt;
  const zint_vector* v = symbol->vector;
  if (!v) return std::nullopt;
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
