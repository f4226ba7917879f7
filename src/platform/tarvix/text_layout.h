#pragma once
// The plain-text form of a report band: its visible texts laid out on a grid of characters.
//
// A band is given as its texts with their places in the band (thousandths of an inch) and the band's
// width in the layout. The grid is `lineWidth` characters wide (100, or 140 for the wide header
// bands): a text at x goes to column x × lineWidth / bandWidth, its width in characters is its width
// scaled the same way, and it is aligned in it as in the layout (left, centred, right).
//
// Rows: texts whose tops lie within kRowTolerance of the first text of a row share one text line;
// the rows follow in the order of their tops. A horizontal line is a row of its own (rules near
// each other share it), before the texts near it when its top is above theirs. Lines that end up empty are left out, so a band gives
// as many lines as it has rows of visible text; a text of several lines (line breaks in it) takes
// as many lines of its row.
//
// The two band options:
//   first   the number of empty lines written before the band (0: none; headers pass 1, sums and
//           signatures 2 or 3); a band without visible text gives just these empty lines
//   second  1: a table row: each text stays inside its column and a text longer than the column
//           is wrapped inside the column onto further lines (at blanks where it can), so the
//           columns stay aligned; 0 or omitted: free text: each text is written whole from its
//           column on (moved left to end at the line's edge when it would pass it and there is
//           room), moved right past a text already there, and what still passes the line width
//           goes on to the next line from the same column (broken at a blank where it can)
// Horizontal lines of the band are drawn as '-' across their width; boxes, images and vertical
// lines give nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tarvix {

inline constexpr int kRowTolerance = 60;  // thousandths of an inch

enum class TextAlign { Left, Center, Right };

struct TextItem {
  int x = 0, y = 0, width = 0, height = 0;  // thousandths of an inch, in the band
  TextAlign align = TextAlign::Left;
  std::string text;  // UTF-8; "\n" breaks lines
  bool horizontalLine = false;
};

struct TextBand {
  int width = 0;  // the band's width in the layout; 0: the right edge of its widest text
  std::vector<TextItem> items;
};

// The band's text lines (without line ends, trailing blanks removed).
std::vector<std::string> LayOutBand(const TextBand& band, int lineWidth, int first, bool table);

// Wraps one text line into pieces of at most `width` characters, at blanks where it can.
std::vector<std::string> WrapText(const std::string& text, int width);

}  // namespace kv::tarvix
