#pragma once
// Images as the bytes of a picture file, for pictures kept in the database (a company's logo):
//
//   std::vector<std::uint32_t> pixels(w * h, 0xFFFFFFFF);   // row by row, 0xAARRGGBB
//   std::string png = kv::runtime::EncodePng(w, h, pixels, 300);
//   bool ok = kv::runtime::DecodesAsImage(png);
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::runtime {

// The PNG file of an image of `width` x `height` pixels given row by row as 0xAARRGGBB, marked with
// `dpi` dots per inch (its natural size when printed); "" when the sizes do not fit the pixels.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels, int dpi = 96);
// Whether the bytes are a picture the runtime can show (PNG, JPEG, BMP, GIF ...).
bool DecodesAsImage(std::string_view bytes);

}  // namespace kv::runtime
