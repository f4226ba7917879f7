#include "platform/tarvix/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"

namespace kv::tarvix {
namespace {

// One line of the grid: characters (UTF-8, one string each) so that Polish letters count once.
class GridLine {
 public:
  explicit GridLine(int width) : cells_(static_cast<std::size_t>(width), " ") {}
  int width() const { return static_cast<int>(cells_.size()); }
  // The column after the last used cell before `limit` (0 when none is used). Texts are placed
  // from left to right, so the last used cell of the line is where the next one may start.
  int usedEndBefore(int limit) const {
    for (int i = std::min(limit, width()) - 1; i >= 0; --i)
      if (cells_[static_cast<std::size_t>(i)] != " ") return i + 1;
    return 0;
  }
  void put(int column, const std::vector<std::string>& chars) {
    for (std::size_t k = 0; k < chars.size(); ++k) {
      const int c = column + static_cast<int>(k);
      if (c >= 0 && c < width()) cells_[static_cast<std::size_t>(c)] = chars[k];
    }
  }
  std::string text() const {
    std::string s;
    for (const auto& c : cells_) s += c;
    return std::string(utf8::Clip(s));
  }

 private:
  std::vector<std::string> cells_;
};

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  const std::size_t n = utf8::Length(s);
  for (std::size_t i = 0; i < n; ++i) out.emplace_back(utf8::Sub(s, i, 1));
  return out;
}

std::string_view TrimRight(std::string_view s) { return utf8::Clip(s); }
std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c == '\t' ? ' ' : c;
    }
  }
  lines.push_back(current);
  return lines;
}

// A placed text of one row: its column, width in characters, alignment and its lines.
struct Cell {
  int column = 0;
  int span = 1;
  TextAlign align = TextAlign::Left;
  std::vector<std::string> lines;
};

int StartFor(const Cell& cell, int length) {
  switch (cell.align) {
    case TextAlign::Right: return cell.column + cell.span - length;
    case TextAlign::Center: return cell.column + (cell.span - length) / 2;
    case TextAlign::Left: break;
  }
  return cell.column;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width) {
  std::vector<std::string> pieces;
  if (width < 1) return pieces;
  std::int32_t position = 1;
  for (;;) {
    std::string piece = sulrun::PODZIELLINIE(text, position, width);
    pieces.push_back(piece);
    if (position <= 0) break;
    position += 1;
  }
  return pieces;
}

std::vector<std::string> LayOutBand(const TextBand& band, int lineWidth, int first, bool table) {
  std::vector<std::string> out(static_cast<std::size_t>(std::clamp(first, 0, 9)), std::string());
  if (lineWidth < 1) return out;

  std::vector<const TextItem*> items;
  int right = 0;
  for (const auto& item : band.items) {
    if (!item.horizontalLine && utf8::Clip(item.text).find_first_not_of(" \t\r\n") == std::string_view::npos) continue;
    items.push_back(&item);
    right = std::max(right, item.x + item.width);
  }
  const double bandWidth = band.width > 0 ? band.width : std::max(right, 1);
  const double scale = lineWidth / bandWidth;
  std::stable_sort(items.begin(), items.end(),
                   [](const TextItem* a, const TextItem* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });

  std::size_t next = 0;
  while (next < items.size()) {
    // one row: the texts whose tops lie near the first one's
    const int rowTop = items[next]->y;
    const bool ruleRow = items[next]->horizontalLine;  // a rule has a line of its own
    std::vector<Cell> cells;
    for (; next < items.size() && items[next]->y - rowTop < kRowTolerance; ++next) {
      if (items[next]->horizontalLine != ruleRow) {
        // a text near a rule starts the next row: move it behind the rules of this one
        auto later = std::find_if(items.begin() + static_cast<long>(next), items.end(), [&](const TextItem* t) {
          return t->y - rowTop >= kRowTolerance || t->horizontalLine == ruleRow;
        });
        if (later == items.end() || (*later)->y - rowTop >= kRowTolerance) break;
        std::rotate(items.begin() + static_cast<long>(next), later, later + 1);
      }
      const TextItem& item = *items[next];
      Cell cell;
      cell.column = std::clamp(static_cast<int>(std::lround(item.x * scale)), 0, lineWidth - 1);
      const int end = static_cast<int>(std::lround((item.x + item.width) * scale));
      cell.span = std::clamp(end - cell.column, 1, lineWidth - cell.column);
      cell.align = item.align;
      if (item.horizontalLine) {
        cell.align = TextAlign::Left;
        cell.lines.push_back(std::string(static_cast<std::size_t>(cell.span), '-'));
      } else {
        for (const auto& raw : SplitLines(item.text)) {
          std::string line(TrimRight(raw));
          if (cell.align != TextAlign::Left) line = std::string(TrimLeft(line));
          if (table && static_cast<int>(utf8::Length(line)) > cell.span) {
            for (auto& piece : WrapText(line, cell.span)) cell.lines.push_back(piece);
          } else {
            cell.lines.push_back(line);
          }
        }
      }
      cells.push_back(std::move(cell));
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });

    std::vector<GridLine> grid;
    auto lineAt = [&](std::size_t k) -> GridLine& {
      while (grid.size() <= k) grid.emplace_back(lineWidth);
      return grid[k];
    };
    std::size_t height = 0;
    for (const auto& c : cells) height = std::max(height, c.lines.size());
    for (std::size_t k = 0; k < height; ++k) lineAt(k);
    for (const auto& cell : cells) {
      for (std::size_t k = 0; k < cell.lines.size(); ++k) {
        std::vector<std::string> chars = Chars(cell.lines[k]);
        if (chars.empty()) continue;
        std::size_t row = k;
        if (table) {
          // inside the column; a text that still does not fit (rounding of narrow columns) is cut
          const int len = std::min<int>(static_cast<int>(chars.size()), cell.span);
          chars.resize(static_cast<std::size_t>(len));
          int start = std::clamp(StartFor(cell, len), 0, lineWidth - len);
          GridLine& line = lineAt(row);
          // never over a text already there (columns that overlap after scaling)
          if (const int used = line.usedEndBefore(lineWidth); used > 0 && used >= start) start = used + 1;
          if (start >= lineWidth) continue;
          if (start + len > lineWidth) chars.resize(static_cast<std::size_t>(lineWidth - start));
          line.put(start, chars);
          continue;
        }
        // free text: whole, right of anything already on the line, the rest on following lines
        int start = std::max(0, StartFor(cell, static_cast<int>(chars.size())));
        while (!chars.empty()) {
          GridLine& line = lineAt(row);
          const int used = line.usedEndBefore(lineWidth);
          if (used > 0 && used >= start) start = used + 1;
          if (start >= lineWidth) {
            start = cell.column;
            ++row;
            continue;
          }
          const int len = static_cast<int>(chars.size());
          if (start + len > lineWidth && len <= lineWidth) {
            // moved left to end at the line's edge, when that keeps it clear of what is there
            const int edge = lineWidth - len;
            const int usedAll = line.usedEndBefore(lineWidth);
            if (usedAll == 0 || usedAll + 1 <= edge) start = edge;
          }
          int take = std::min<int>(static_cast<int>(chars.size()), lineWidth - start);
          if (take < static_cast<int>(chars.size())) {
            // the rest goes on the next line: break at the last blank that fits, never inside a
            // word unless the word alone is longer than the room
            for (int b = take; b > 0; --b)
              if (chars[static_cast<std::size_t>(b)] == " ") {
                take = b;
                break;
              }
          }
          line.put(start, std::vector<std::string>(chars.begin(), chars.begin() + take));
          chars.erase(chars.begin(), chars.begin() + take);
          while (!chars.empty() && chars.front() == " ") chars.erase(chars.begin());
          start = cell.column;
          ++row;
        }
      }
    }
    for (const auto& line : grid) {
      std::string text = line.text();
      if (!text.empty()) out.push_back(std::move(text));
    }
  }
  return out;
}

}  // namespace kv::tarvix
