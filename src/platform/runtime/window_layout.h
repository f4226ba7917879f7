#pragma once
// Window layouts: the windows of a source module as its layout file describes them (docs/layouts.md).
//
//   window ExecRap "Drukuj" at=(0,0,351,206) font=("MS Sans Serif",8) center
//     sheet ?SHEET1 at=(4,4,343,170)
//       tab "&1) Dane raportu"
//         list ?NAZWA_WARIANTU at=(12,40,150,80) columns=(("Wariant",140))
//     button ?BUTTON6 "Podgląd" at=(200,180,50,14) key=F9
//     button ?CLOSE "Anuluj" at=(290,180,50,14) cancel
//
// Positions and sizes are dialog units of the window's font. Loading validates the whole window:
// unknown kinds, keys and flags, repeated labels and malformed values are a LayoutError naming the
// file, the line and the label.
#include <string>
#include <vector>

#include "platform/runtime/layout_file.h"

namespace kv::runtime {

// Kinds of controls, numbered as the runtime numbers them (a control's type).
enum class ControlKind : int {
  String = 2,
  Image = 3,
  Region = 4,
  Line = 5,
  Box = 6,
  Entry = 8,
  Button = 9,
  Prompt = 10,
  Option = 11,
  Check = 12,
  Group = 13,
  List = 14,
  Combo = 15,
  Spin = 16,
  Text = 17,
  Radio = 21,
  DropList = 33,
  DropCombo = 34,
  Progress = 35,
  Sheet = 37,
  Tab = 38,
  Panel = 39,
};

// The kind's word in layouts ("entry", "droplist" ...).
const char* KindName(ControlKind kind);

// Colours are the runtime's values: 0x00BBGGRR (red in the low byte), or kColorNone for "the
// default colour". Rgb(255, 255, 204) is pale yellow.
inline constexpr long kColorNone = -1;
constexpr long Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

struct Font {
  std::string name;   // "" the window's font
  double size = 0;    // points; 0 the window's
  int weight = 0;     // 400 normal, 700 bold; 0 the window's
  bool italic = false, underline = false, strikeout = false;
  int charset = 0;    // 238 Central European; text is Unicode throughout, the number is kept
  friend bool operator==(const Font&, const Font&) = default;
};

struct ListColumn {
  std::string header;
  int width = 0;      // dialog units; 0 shares what is left
  char align = 'L';   // 'L', 'R' or 'C'
  std::string picture;
  std::string fontName;  // the column's cells in this font family ("" the list's)
  int fontSize = 0;      // ... and size in points (0 the list's)
  friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

struct ControlSpec {
  ControlKind kind = ControlKind::String;
  std::string label;  // "" for an unaddressed control
  std::string text;   // caption or first contents
  int parent = 0;     // number of the enclosing group, option, sheet or tab; 0 the window
  int x = 0, y = 0, width = 0, height = 0;
  bool hide = false, disable = false, readOnly = false, required = false, isDefault = false, isCancel = false,
       skip = false, imm = false, tree = false, vscroll = false, hscroll = false, transparent = false,
       upper = false, password = false, flat = false, noHeader = false, locator = false, paged = false;
  char align = 0;  // 'L', 'R', 'C'; 0 the kind's own
  Font font;
  long color = kColorNone;  // text
  long fill = kColorNone;   // background
  std::string tip, picture, icon, file;
  std::string dragId, dropId;  // lists: what a drag of its rows carries, what a drop on it takes
  int key = 0;              // the control's hot key
  int rangeLow = 0, rangeHigh = 0, step = 1;
  bool rangeGiven = false;
  std::string value;                      // a radio's value
  std::string trueValue = "1", falseValue = "0";  // a check box's values
  std::string from;                       // entries of drop lists and lists: "a|b|#2|c"
  std::vector<ListColumn> columns;
  std::vector<std::string> icons;         // a list's icons, numbered from 1
  int drop = 0;                           // rows a drop list shows
  int line = 0;                           // line of the layout file
};

struct WindowSpec {
  std::string module, label, title;
  std::string file;  // the layout file's name
  int x = 0, y = 0, width = 200, height = 100;
  bool center = true;  // no position given
  bool hide = false, resize = false, maximize = false, maxBox = false, system = true;
  Font font;
  long color = kColorNone, fill = kColorNone;
  int timer = 0;       // hundredths of a second; 0 none
  std::string icon;
  std::vector<ControlSpec> controls;  // in layout order: control n is controls[n-1]
  int line = 0;
};

// The window `label` of `module`'s layout file (resources, or KOLVANTERA_LAYOUTS), read once a
// process and again when the file changed.
WindowSpec LoadWindowLayout(const std::string& module, const std::string& label);
// The window described by a node of kind "window".
WindowSpec ReadWindowLayout(const layout::Node& window, const std::string& module = {});
// The labels of all windows in a document.
std::vector<std::string> WindowLabels(const layout::Document& document);

}  // namespace kv::runtime
