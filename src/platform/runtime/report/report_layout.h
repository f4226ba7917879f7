#pragma once
// Report layouts: the `report` nodes of layout files (docs/layouts.md, "Report layouts").
//
//   report SAMPLE$REPORT "Zestawienie" paper=A4 at=(500,800,7250,9700) font=("Arial",8)
//     header NAGLOWEK at=(500,300,7250,400)
//       text TYTUL "Zestawienie" at=(0,0,7250,300) font=("Arial",14,bold) align=center
//     detail WIERSZ height=180
//       string NAZWA at=(0,0,3500,170) picture=@s60
//       string KWOTA at=(3600,0,1400,170) picture=@n-14_`2 align=right
//     footer STOPKA at=(500,10600,7250,177)
//       text "Strona" at=(6000,0,400,170)
//       pagenumber REPORTPAGENUMBER at=(6400,0,300,170) picture=@n3
//       text CPCSPGOFPGSTR "?PP?" at=(6750,0,400,170)
//
// Every band and control has a number: labelled ones 1, 2, 3 ... in layout order, unlabelled ones
// -1, -2 ...; `number=` gives one explicitly (later automatic numbers continue after it).
//
// Group breaks: a `group` node holds detail bands that print under one value of a use variable,
// with an optional `groupheader` and `groupfooter` and groups nested in it:
//
//   group ZAMOWIENIE by=POZZV:ID_ZAMOWIENIA
//     groupheader NAGLOWEK_POZYCJI height=300
//     detail POZYCJA height=180
//     groupfooter SUMA_ZAMOWIENIA height=200
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/layout_file.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/units.h"

namespace kv::report {

// Group headers and footers print when their group's value changes (report.h) and may also be printed
// by hand like a detail band.
enum class BandKind { Detail, Header, Footer, Form, GroupHeader, GroupFooter };
enum class ControlKind { Text, Box, Line, Image };
enum class Barcode { None, Ean13 };

struct ControlDef {
  std::string label;  // as written, without a leading '?'
  int number = 0;
  ControlKind kind = ControlKind::Text;
  int band = 0;       // index of the band in ReportLayout::bands
  Rect at;            // relative to the band, thousandths of an inch
  // Texts: a fixed text, or the value of a use variable through a picture.
  std::string text;
  std::string use;    // "" for a fixed text
  std::string picture;
  bool pageNumber = false;  // shows the number of the page being printed
  bool multiline = false;   // wraps within its width and grows its band
  bool stretch = false;     // boxes and lines: grow with their band (the frame of a growing row)
  bool upward = false;      // texts: runs upward along the control's height (a vertical caption)
  Barcode barcode = Barcode::None;
  FontSpec font;
  Align align = Align::Left;
  int indent = 0;           // from the aligned edge
  Color color = kBlack;     // text, line or border
  Color fill = kNoColor;
  int lineWidth = 7;        // lines and box borders, thousandths of an inch
  bool hidden = false;
  bool created = false;     // made while the report runs
  // Images: the file named in the layout (a resource under layouts/ or a path) or loaded at run time.
  std::string imageFile;
  QImage image;
  int line = 0;             // line in the layout file
};

struct BandDef {
  std::string label;
  int number = 0;
  BandKind kind = BandKind::Detail;
  Rect at;                  // header, footer, form: on the page; detail: x offset, width, height
  FontSpec font;
  bool pageBefore = false;  // starts on a new page
  bool pageAfter = false;   // ends its page
  int group = -1;           // detail, group header and footer: the innermost group it belongs to
  bool fixed = false;       // a form of fixed geometry: keeps its height, nothing in it grows
  std::vector<int> controls;  // indexes into ReportLayout::controls, in layout order
  int line = 0;
};

// A group break: the detail bands in it print under one value of the use variable `use`.
struct GroupDef {
  std::string label;  // may be empty
  std::string use;    // the break variable
  int parent = -1;    // the group it is nested in
  int header = -1;    // its groupheader band, -1 none
  int footer = -1;    // its groupfooter band, -1 none
  int line = 0;
};

struct ReportLayout {
  std::string file;   // "kolva037.kvl"
  std::string label;  // "KOLVA037$REPORT"
  std::string title;
  PaperSize paper = kA4;
  bool landscape = false;
  Rect area;          // the report area where detail bands flow, on the page
  FontSpec font;
  int copies = 1;
  bool collate = false;
  std::vector<BandDef> bands;
  std::vector<ControlDef> controls;
  std::vector<GroupDef> groups;  // in layout order; a group's parent comes before it

  // Reads the report `label` of a source module's layout file (layout_file.h: resources or
  // KOLVANTERA_LAYOUTS). Throws layout::LayoutError for a missing report and for any fault. The
  // layout is read once a process and given as a copy, read again when its file changed.
  static ReportLayout Load(const std::string& module, std::string_view label);
  // Reads the report `label` (the first report when empty) from layout text.
  static ReportLayout Parse(std::string_view text, const std::string& file, std::string_view label = {});
  static ReportLayout FromNode(const layout::Node& node);
  // Every report of a module's file, checked (for tests and tools).
  static std::vector<ReportLayout> LoadAll(const std::string& module);

  // Lookups by label (case-insensitive, a leading '?' ignored) and by number; -1 when absent.
  int findBand(std::string_view label) const;
  int findBand(int number) const;
  int findControl(std::string_view label) const;
  int findControl(int number) const;
};

// The label as the engine compares it: upper case, without a leading '?'.
std::string NormalLabel(std::string_view label);
// The use variable a string control shows when the layout names none: its label without a trailing
// ":<digits>" (`ZALICZKI:2` shows `ZALICZKI`; `KON:NAZWA_PELNA` shows itself).
std::string DefaultUse(std::string_view label);
// Image files of layouts: ":/layouts/<file>" in the resources (or the KOLVANTERA_LAYOUTS folder),
// else the file as a path.
QImage LoadLayoutImage(const std::string& file);

}  // namespace kv::report
