/*
 * Draws the logo pixel by pixel into a memory buffer and encodes that buffer as PNG. The drawing
 * methods of Canvas all end in Set, which overwrites what is there, so later shapes cover earlier
 * ones. Lettering comes from a built-in dot font, so no font file is needed.
 */
#include "db/demo/logo.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/runtime/image_file.h"

namespace kv::productdb {

namespace {

constexpr int kWidth = 520, kHeight = 120, kDpi = 300;
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kNavy = 0xFF1F3A68, kYellow = 0xFFF2B705, kGrey = 0xFF5A6B82;

// Capital letters of 5 x 7 dots, row by row ('#' a dot).
const std::map<char, std::array<const char*, 7>>& Glyphs() {
  // Text reads seven rows of five characters from each glyph, so a new letter needs exactly that
  // shape.
  static const std::map<char, std::array<const char*, 7>> glyphs = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
  };
  return glyphs;
}

class Canvas {
 public:
  Canvas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, kWhite) {}
  void Set(int x, int y, std::uint32_t color) {
    // Clips: a shape or text that runs past the edge is cut off without an error.
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels_[static_cast<std::size_t>(y) * kWidth + x] = color;
  }
  void Fill(int x0, int y0, int w, int h, std::uint32_t color) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Set(x, y, color);
  }
  // A square with its corners rounded by `r`.
  void RoundedSquare(int x0, int y0, int size, int r, std::uint32_t color) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Distance into the corner zone, 0 between the corners. With size 120 and r 18, x = 0
        // gives 18, x = 17 and x = 102 give 1, so pixel (0, 0) fails 648 <= 324 and stays
        // unpainted.
        const int dx = x < r ? r - x : x >= size - r ? x - (size - r - 1) : 0;
        const int dy = y < r ? r - y : y >= size - r ? y - (size - r - 1) : 0;
        if (dx * dx + dy * dy <= r * r) Set(x0 + x, y0 + y, color);
      }
  }
  // A polygon filled by the even-odd rule.
  void Polygon(const std::vector<std::pair<int, int>>& points, std::uint32_t color) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        bool inside = false;
        // j trails i and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const auto [xi, yi] = points[i];
          const auto [xj, yj] = points[j];
          // The first test skips horizontal edges, so the division never meets zero. For the edge
          // (70, 11)-(32, 67) at y = 39 the crossing is at x = 51, and pixels left of it toggle.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / static_cast<double>(yj - yi) + xi) inside = !inside;
        }
        if (inside) Set(x, y, color);
      }
  }
  // Text in the capital letters above, each dot `scale` pixels square; gives the width drawn.
  int Text(int x0, int y0, const std::string& text, int scale, std::uint32_t color) {
    int x = x0;
    for (char c : text) {
      auto g = Glyphs().find(c);
      if (g != Glyphs().end())
        for (int row = 0; row < 7; ++row)
          for (int col = 0; col < 5; ++col)
            if (g->second[static_cast<std::size_t>(row)][col] == '#') Fill(x + col * scale, y0 + row * scale, scale, scale, color);
      // Five dots and a one-dot gap; a character without a glyph, such as the space, advances too
      // and leaves a blank.
      x += 6 * scale;
    }
    return x - x0 - scale;
  }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::string DemoCompanyLogo() {
  Canvas c;
  c.RoundedSquare(0, 0, 120, 18, kNavy);
  c.Polygon({{70, 11}, {32, 67}, {56, 67}, {45, 109}, {88, 48}, {62, 48}, {77, 11}}, kYellow);
  // Eight characters of 42 pixels less the last gap give 329, which the bar below takes as its
  // width.
  const int name = c.Text(138, 14, "WOLT-POL", 7, kNavy);
  c.Fill(138, 70, name, 5, kYellow);
  c.Text(138, 86, "HURTOWNIA ELEKTRYCZNA", 3, kGrey);
  return runtime::EncodePng(kWidth, kHeight, c.Pixels(), kDpi);
}

}  // namespace kv::productdb
