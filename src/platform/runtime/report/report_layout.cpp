/*
 * Turns the parsed nodes of a layout file into a ReportLayout: flat lists of groups, bands and
 * controls that refer to each other by index, with lengths in thousandths of an inch. Parse, Load
 * and LoadAll get a document, pick report nodes and hand them to FromDocument, which builds a node
 * directly or borrows another report's content through like=. A Builder then walks the tree once,
 * from report to groups, bands and controls, passing fonts down and checking labels and numbers
 * against sets shared by the whole report. A fault ends the build with an error, so no half-built
 * layout is returned. The find functions look up bands and controls in the finished lists.
 */
#include "platform/runtime/report/report_layout.h"

#include "platform/runtime/report/baseline.h"

#include <QFile>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace kv::report {

// The form in which labels are compared: one leading '?' dropped and letters raised byte by byte,
// so "?lp" and "LP" are equal. The cast to unsigned char matters because toupper is undefined for
// negative char values, which bytes of non-ASCII letters can have.
std::string NormalLabel(std::string_view label) {
  if (!label.empty() && label.front() == '?') label.remove_prefix(1);
  std::string out(label);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The use variable a string control gets when it names none: its label without a numeric suffix
// after the last colon. "KON:NAZWA:2" gives "KON:NAZWA", while "KON:NAZWA" and "BOX1:" stay whole.
// Case is kept, unlike in NormalLabel. A label such as ":2" leaves an empty name, which the
// control builder refuses unless `use` is given.
std::string DefaultUse(std::string_view label) {
  if (!label.empty() && label.front() == '?') label.remove_prefix(1);
  std::size_t colon = label.rfind(':');
  if (colon != std::string_view::npos && colon + 1 < label.size()) {
    bool digits = true;
    for (std::size_t i = colon + 1; i < label.size(); ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(label[i]));
    if (digits) label = label.substr(0, colon);
  }
  return std::string(label);
}

// Tries the directory in KOLVANTERA_LAYOUTS first, then the resources built into the program, then
// the name as a plain path. The first place where the file exists decides: an unreadable picture
// there gives a null image and the later places are not tried.
QImage LoadLayoutImage(const std::string& file) {
  if (file.empty()) return {};
  if (const char* dir = std::getenv("KOLVANTERA_LAYOUTS")) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    if (std::filesystem::exists(p)) return QImage(QString::fromStdString(p.string()));
  }
  QString resource = QString::fromStdString(":/layouts/" + file);
  if (QFile::exists(resource)) return QImage(resource);
  return QImage(QString::fromStdString(file));
}

namespace {

using layout::Attribute;
using layout::LayoutError;
using layout::Node;

const layout::Value* Arg(const Node& n, std::size_t i) { return i < n.args.size() ? &n.args[i] : nullptr; }

// Places and sizes stay within a hundred metres: no arithmetic on them can overflow.
constexpr long long kMaxLength = 1000000;

// The unit a report's layout writes its places and sizes in: thousandths of an inch (whole numbers),
// or millimetres (with decimals: `9.5`) turned into thousandths as the layout is read.
enum class Unit { Thousandths, Millimetres };

// The values of `key`: exactly `count` of them (count 0: any number), in thousandths of an inch.
std::vector<long long> ReadLengths(const Node& n, std::string_view key, std::size_t count, Unit unit) {
  // Whole thousandths are left to the node's own integer reader; the rest of the function handles
  // millimetres only.
  if (unit == Unit::Thousandths) return n.integers(key, count);
  const Attribute* a = n.attr(key);
  if (!a) return {};
  // A single value counts as a list of one, so a key with one length and a key with four go
  // through the same loop.
  std::vector<layout::Value> items = a->value.isList() ? a->value.items : std::vector<layout::Value>{a->value};
  std::vector<long long> out;
  for (const auto& it : items) {
    auto v = it.isList() ? std::nullopt : layout::ParseNumber(it.text);
    // The bound is tested on the millimetre value before conversion, so that infinities and huge
    // numbers never reach the rounding to an integer. The result can still exceed kMaxLength, as
    // 25.4 mm make 1000 thousandths, so ReadPlace and ReadLength test the converted value again.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kMaxLength)
      n.fail(*a, "klucz „" + std::string(key) + "” oczekuje listy liczb (milimetry), jest „" + a->value.display() + "”");
    out.push_back(MillimetresToThousandths(*v));
  }
  if (count && out.size() != count)
    n.fail(*a, "klucz „" + std::string(key) + "” oczekuje " + std::to_string(count) + " liczb, jest ich " +
                   std::to_string(out.size()));
  return out;
}

// Reads four lengths of either sign. A missing key gives an empty list, so callers must test for
// it or make sure the key is there before indexing. The range test is what makes their later casts
// to int lossless.
std::vector<long long> ReadPlace(const Node& n, std::string_view key, Unit unit) {
  auto v = ReadLengths(n, key, 4, unit);
  for (long long x : v)
    if (x < -kMaxLength || x > kMaxLength)
      n.fail(*n.attr(key), "wartość " + std::to_string(x) + " w „" + std::string(key) + "” poza zakresem");
  return v;
}

Rect ReadRect(const Node& n, std::string_view key, Unit unit) {
  auto v = ReadPlace(n, key, unit);
  if (v.empty()) return {};
  // Items 2 and 3 are the width and height; only the place, items 0 and 1, may be negative.
  for (std::size_t i = 2; i < 4; ++i)
    if (v[i] < 0) n.fail(*n.attr(key), "szerokość i wysokość w „" + std::string(key) + "” nie mogą być ujemne");
  return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

// The fallback is returned untouched, so it is in thousandths even when the layout is written in
// millimetres. With the key present, ReadLengths insists on exactly one value, which is why
// front() can be taken without a test.
int ReadLength(const Node& n, std::string_view key, int fallback, Unit unit) {
  if (!n.has(key)) return fallback;
  long long v = unit == Unit::Thousandths ? n.integer(key, fallback) : ReadLengths(n, key, 1, unit).front();
  if (v < 0 || v > kMaxLength) n.fail(*n.attr(key), "klucz „" + std::string(key) + "” poza zakresem: " + std::to_string(v));
  return static_cast<int>(v);
}

Color ReadColor(const Node& n, std::string_view key, Color fallback) {
  const Attribute* a = n.attr(key);
  if (!a) return fallback;
  auto c = a->value.isList() ? std::nullopt : ParseColor(a->value.text);
  if (!c) n.fail(*a, "klucz „" + std::string(key) + "” oczekuje koloru (#RRGGBB albo none), jest „" + a->value.display() + "”");
  // The dereference relies on fail() not returning, as do the other readers here that go on after
  // a failed test.
  return *c;
}

// A missing `font` key takes the inherited font whole. A given one replaces the family and resets
// weight and styles, but keeps the inherited size and character set unless it states them: under a
// bold 12-point font, a key with just a name gives that family at 12 points, not bold.
FontSpec ReadFont(const Node& n, const FontSpec& inherited) {
  const Attribute* a = n.attr("font");
  if (!a) return inherited;
  FontSpec f = inherited;
  std::vector<layout::Value> items = a->value.isList() ? a->value.items : std::vector<layout::Value>{a->value};
  auto bad = [&](const std::string& what) { n.fail(*a, "czcionka: " + what + " w „" + a->value.display() + "”"); };
  if (items.empty() || items[0].isList()) bad("brak nazwy");
  f.family = items[0].text;
  f.weight = kFontNormal;
  f.italic = f.underline = f.strikeout = false;
  if (items.size() > 1) {
    auto size = items[1].isList() ? std::nullopt : layout::ParseNumber(items[1].text);
    if (!size || *size <= 0 || *size > 500) bad("zły rozmiar");
    f.size = *size;
  }
  // Numbers after the size: the weight, then the character set (as in window layouts).
  int numbers = 0;
  // Style words and numbers may be mixed, and only numbers advance the counter: in 700, italic,
  // 238 the weight is 700 and the character set 238. A character set therefore needs a weight
  // before it, since a lone 238 is taken as the weight. When both "bold" and a number set the
  // weight, the later one wins.
  for (std::size_t i = 2; i < items.size(); ++i) {
    const std::string& w = items[i].text;
    if (items[i].isList()) bad("zła wartość");
    if (w == "bold") f.weight = kFontBold;
    else if (w == "italic") f.italic = true;
    else if (w == "underline") f.underline = true;
    else if (w == "strikeout") f.strikeout = true;
    else if (auto number = layout::ParseInteger(w)) {
      if (numbers == 0 && *number >= 100 && *number <= 900) f.weight = static_cast<int>(*number);
      else if (numbers == 1 && *number >= 0 && *number <= 255) f.charset = static_cast<int>(*number);
      else bad(numbers == 0 ? "grubość od 100 do 900" : numbers == 1 ? "zestaw znaków od 0 do 255" : "za dużo liczb");
      ++numbers;
    } else {
      bad("nieznany styl „" + w + "”");
    }
  }
  return f;
}

Align ReadAlign(const Node& n) {
  const Attribute* a = n.attr("align");
  if (!a) return Align::Left;
  const std::string& t = a->value.text;
  if (!a->value.isList()) {
    if (t == "left") return Align::Left;
    if (t == "center" || t == "centre") return Align::Center;
    if (t == "right") return Align::Right;
  }
  n.fail(*a, "klucz „align” oczekuje left, center albo right, jest „" + a->value.display() + "”");
}

// The label (a word in the first place) and the quoted text of a node, with its flags checked.
struct Head {
  // Kept without its leading '?' but in its written case; empty when the node has none.
  std::string label;
  std::optional<std::string> text;
};

// Flags are matched before the label, so a node whose first word is one of its flags is
// unlabelled: a box starting with `hidden` has no label. After the label, one quoted text is
// accepted where takesText allows it, and everything else must be a known flag. The caller reads
// the flags themselves with hasFlag.
Head ReadHead(const Node& n, std::initializer_list<std::string_view> flags, bool takesText) {
  Head h;
  std::size_t i = 0;
  auto isFlag = [&](const layout::Value& v) {
    for (auto f : flags)
      if (v.isWord() && v.text == f) return true;
    return false;
  };
  if (const auto* a = Arg(n, 0); a && a->isWord() && !isFlag(*a)) {
    h.label = a->text;
    if (!h.label.empty() && h.label.front() == '?') h.label.erase(0, 1);
    if (h.label.empty()) n.fail("pusta etykieta");
    i = 1;
  }
  for (; i < n.args.size(); ++i) {
    const auto& v = n.args[i];
    if (v.isText() && takesText && !h.text) {
      h.text = v.text;
      continue;
    }
    // Thrown directly rather than through fail() so that the error carries the line of the
    // offending value, which may differ from the node's.
    if (!isFlag(v))
      throw LayoutError(n.file, v.line, n.label(), "nieznana wartość „" + v.display() + "” w „" + n.kind + "”");
  }
  return h;
}

class Builder {
 public:
  // Keeps only a reference, so the node must outlive the builder.
  explicit Builder(const Node& report) : report_(report) {}

  // Can run once per builder, since the result is moved out at the end. The order matters: the
  // unit comes before every length, the paper and orientation before the default area, and the
  // area and font before the bands that inherit them.
  ReportLayout build() {
    const Node& n = report_;
    n.allowOnly({"at", "paper", "font", "copies", "number", "unit"});
    if (const Attribute* a = n.attr("unit")) {
      if (a->value.isList() || (a->value.text != "mm" && a->value.text != "thou"))
        n.fail(*a, "klucz „unit” oczekuje mm albo thou (tysięczne cala), jest „" + a->value.display() + "”");
      unit_ = a->value.text == "mm" ? Unit::Millimetres : Unit::Thousandths;
    }
    Head head = ReadHead(n, {"landscape", "collate"}, true);
    if (head.label.empty()) n.fail("raport bez etykiety");
    r_.file = n.file;
    r_.label = head.label;
    r_.title = head.text.value_or("");
    r_.landscape = n.hasFlag("landscape");
    r_.collate = n.hasFlag("collate");
    if (const Attribute* a = n.attr("paper")) {
      if (a->value.isList()) {
        auto v = ReadLengths(n, "paper", 2, unit_);
        if (v[0] <= 0 || v[1] <= 0) n.fail(*a, "zły rozmiar papieru „" + a->value.display() + "”");
        r_.paper = PaperSize{static_cast<int>(v[0]), static_cast<int>(v[1])};
      } else if (auto p = PaperByName(a->value.text)) {
        r_.paper = *p;
      } else {
        n.fail(*a, "nieznany rozmiar papieru „" + a->value.text + "” (A3, A4, A5, B5, Letter, Legal albo (szerokość,wysokość))");
      }
    }
    // The paper is stored as given and turned only in this local copy. For paper of 8500 by 11000
    // set to landscape, the page is 11000 by 8500 and the default area starts at 500,500 and
    // measures 10000 by 7500, a half-inch margin on every side.
    PaperSize page = r_.landscape ? PaperSize{r_.paper.height, r_.paper.width} : r_.paper;
    r_.area = n.has("at") ? ReadRect(n, "at", unit_) : Rect{500, 500, page.width - 1000, page.height - 1000};
    r_.font = ReadFont(n, FontSpec{});
    long long copies = n.integer("copies", 1);
    if (copies < 1 || copies > 999) n.fail(*n.attr("copies"), "liczba kopii poza zakresem 1..999");
    r_.copies = static_cast<int>(copies);

    // A group of -1 marks bands that stand directly under the report.
    for (const auto& child : n.children) band(*child, -1);
    return std::move(r_);
  }

 private:
  // Gives a band or control its number, unique across both. Without a `number` key, labelled items
  // count up from 1 and unlabelled ones down from -1. An explicit number also moves the counter of
  // its sign: after number=10 the next labelled item gets 11. Moving it back can run into a number
  // already in use, and the build then fails. Numbers depend on the order of items in the file, so
  // inserting an unnumbered one shifts those after it.
  int number(const Node& n, bool labelled) {
    int num;
    if (n.has("number")) {
      long long v = n.integer("number");
      if (v == 0 || v > 1000000000 || v < -1000000000)
        n.fail(*n.attr("number"), "numer poza zakresem (różny od zera, do miliarda)");
      num = static_cast<int>(v);
      (num > 0 ? positive_ : negative_) = num;
    } else {
      num = labelled ? ++positive_ : --negative_;
    }
    if (!numbers_.insert(num).second) n.fail("numer " + std::to_string(num) + " powtórzony");
    return num;
  }

  // Groups, bands and controls share one set of labels, compared without regard to case. Items
  // without a label are not entered, so there can be many of them.
  void checkLabel(const Node& n, const std::string& label) {
    if (label.empty()) return;
    if (!labels_.insert(NormalLabel(label)).second) n.fail("etykieta „" + label + "” powtórzona");
  }

  // A group of detail bands under one value of its use variable, with its header and footer and the
  // groups nested in it.
  void group(const Node& n, int parent) {
    n.allowOnly({"by"});
    Head h = ReadHead(n, {}, false);
    GroupDef g;
    g.label = h.label;
    g.line = n.line;
    g.parent = parent;
    g.use = n.text("by", "");
    if (g.use.empty()) n.fail("grupa wymaga klucza „by” (zmienna, której zmiana zaczyna nową grupę)");
    checkLabel(n, g.label);
    // The group is stored before its children are read, so a parent's index is always lower than
    // that of a nested group. The children get an index, not a reference, because nested groups
    // grow the vector and may move its elements.
    const int index = static_cast<int>(r_.groups.size());
    r_.groups.push_back(g);
    if (n.children.empty()) n.fail("grupa bez pasm");
    for (const auto& child : n.children) band(*child, index);
  }

  // Handles one child of a report or group; `group` is the index of the enclosing group, or -1. A
  // nested group is passed on and takes no number. The band is stored before its controls are
  // read, because they refer to it by index and add themselves to its list.
  void band(const Node& n, int group) {
    if (n.kind == "group") {
      this->group(n, group);
      return;
    }
    BandDef b;
    b.line = n.line;
    b.group = group;
    if (n.kind == "detail" || n.kind == "groupheader" || n.kind == "groupfooter") {
      b.kind = n.kind == "detail" ? BandKind::Detail : n.kind == "groupheader" ? BandKind::GroupHeader : BandKind::GroupFooter;
      if (b.kind != BandKind::Detail) {
        if (group < 0) n.fail("pasmo „" + n.kind + "” poza grupą");
        int& slot = b.kind == BandKind::GroupHeader ? r_.groups[static_cast<std::size_t>(group)].header
                                                    : r_.groups[static_cast<std::size_t>(group)].footer;
        if (slot >= 0) n.fail("drugie pasmo „" + n.kind + "” w grupie");
        // The index this band will have once it is stored below. It stays right only while no band
        // is added between here and the push_back.
        slot = static_cast<int>(r_.bands.size());
      }
      n.allowOnly({"height", "width", "font", "number"});
      Head h = ReadHead(n, {"pagebefore", "pageafter", "fixed"}, false);
      b.label = h.label;
      b.pageBefore = n.hasFlag("pagebefore");
      b.pageAfter = n.hasFlag("pageafter");
      b.fixed = n.hasFlag("fixed");
      if (!n.has("height")) n.fail("pasmo „" + n.kind + "” wymaga klucza „height”");
      // A flowing band has no place of its own, so x and y are 0; its width defaults to that of
      // the report area, and only the height must be given.
      b.at = Rect{0, 0, ReadLength(n, "width", r_.area.width, unit_), ReadLength(n, "height", 0, unit_)};
    } else if (n.kind == "header" || n.kind == "footer" || n.kind == "form") {
      if (group >= 0) n.fail("pasmo „" + n.kind + "” nie może należeć do grupy");
      b.kind = n.kind == "header" ? BandKind::Header : n.kind == "footer" ? BandKind::Footer : BandKind::Form;
      n.allowOnly({"at", "font", "number"});
      Head h = ReadHead(n, {}, false);
      b.label = h.label;
      if (!n.has("at")) n.fail("pasmo „" + n.kind + "” wymaga klucza „at” (położenie na stronie)");
      b.at = ReadRect(n, "at", unit_);
      // Runs before the band is stored, so the band is never compared with itself. There can be
      // one header, one footer and one form.
      for (const auto& other : r_.bands)
        if (other.kind == b.kind) n.fail("drugie pasmo „" + n.kind + "” w raporcie");
    } else {
      n.fail("nieznany rodzaj pasma „" + n.kind + "” (detail, header, footer, form, group, groupheader, groupfooter)");
    }
    checkLabel(n, b.label);
    // Taken before the controls are read, so a band's automatic number precedes those of its
    // controls.
    b.number = number(n, !b.label.empty());
    b.font = ReadFont(n, r_.font);
    int index = static_cast<int>(r_.bands.size());
    r_.bands.push_back(b);
    for (const auto& child : n.children) control(*child, index);
  }

  void control(const Node& n, int bandIndex) {
    // The reference stays valid because no band is added while a control is read.
    BandDef& b = r_.bands[static_cast<std::size_t>(bandIndex)];
    ControlDef c;
    c.line = n.line;
    c.band = bandIndex;
    c.font = b.font;
    if (!n.children.empty()) n.children.front()->fail("kontrolka „" + n.kind + "” nie może mieć elementów podrzędnych");
    Head h;
    if (n.kind == "text" || n.kind == "string" || n.kind == "pagenumber") {
      c.kind = ControlKind::Text;
      if (n.kind == "string")
        n.allowOnly({"at", "number", "use", "picture", "font", "color", "fill", "align", "indent", "barcode"});
      else if (n.kind == "text")
        n.allowOnly({"at", "number", "font", "color", "fill", "align", "indent", "barcode"});
      else
        n.allowOnly({"at", "number", "picture", "font", "color", "fill", "align", "indent"});
      h = ReadHead(n, {"hidden", "multiline", "upward"}, n.kind == "text");
      if (n.kind == "text") {
        if (!h.text) n.fail("kontrolka „text” wymaga tekstu w cudzysłowie");
        c.text = *h.text;
      } else if (n.kind == "string") {
        // A label is enough for a string control: STRING fields sharing a variable can be labelled
        // "LP:1" and "LP:2", and both show "LP".
        c.use = n.text("use", DefaultUse(h.label));
        if (c.use.empty()) n.fail("kontrolka „string” wymaga etykiety albo klucza „use”");
      } else {
        c.pageNumber = true;
      }
      if (const Attribute* a = n.attr("picture")) {
        if (a->value.isList() || a->value.text.empty()) n.fail(*a, "zły format „" + a->value.display() + "”");
        // The leading '@' is optional in the file but present in every stored picture, so n3 and
        // @n3 both become @n3.
        c.picture = a->value.text.front() == '@' ? a->value.text : "@" + a->value.text;
      }
      c.font = ReadFont(n, b.font);
      c.color = ReadColor(n, "color", kBlack);
      c.fill = ReadColor(n, "fill", kNoColor);
      c.align = ReadAlign(n);
      c.indent = ReadLength(n, "indent", 0, unit_);
      c.multiline = n.hasFlag("multiline");
      c.upward = n.hasFlag("upward");
      if (c.upward && c.multiline) n.fail("tekst „upward” nie może być wielowierszowy");
      // An explicit key wins; otherwise a font that IsBarcodeFont recognises makes the text an
      // EAN-13 code too. This must follow ReadFont, as the family may be inherited from the band
      // or the report.
      if (const Attribute* a = n.attr("barcode")) {
        if (a->value.isList() || a->value.text != "ean13") n.fail(*a, "nieznany kod kreskowy „" + a->value.display() + "” (ean13)");
        c.barcode = Barcode::Ean13;
      } else if (IsBarcodeFont(c.font.family)) {
        c.barcode = Barcode::Ean13;
      }
    } else if (n.kind == "box") {
      c.kind = ControlKind::Box;
      n.allowOnly({"at", "number", "color", "fill", "linewidth"});
      h = ReadHead(n, {"hidden", "stretch"}, false);
      c.color = ReadColor(n, "color", kBlack);
      c.fill = ReadColor(n, "fill", kNoColor);
      c.lineWidth = ReadLength(n, "linewidth", 7, unit_);
    } else if (n.kind == "line") {
      c.kind = ControlKind::Line;
      n.allowOnly({"at", "number", "color", "linewidth"});
      h = ReadHead(n, {"hidden", "stretch"}, false);
      c.color = ReadColor(n, "color", kBlack);
      c.lineWidth = ReadLength(n, "linewidth", 7, unit_);
    } else if (n.kind == "image") {
      c.kind = ControlKind::Image;
      n.allowOnly({"at", "number", "file"});
      h = ReadHead(n, {"hidden"}, false);
      c.imageFile = n.text("file");
      // An image without a file is allowed and starts empty, while a named file that cannot be
      // loaded fails the whole layout.
      if (!c.imageFile.empty()) {
        c.image = LoadLayoutImage(c.imageFile);
        if (c.image.isNull()) n.fail(*n.attr("file"), "nie można wczytać obrazu „" + c.imageFile + "”");
      }
    } else {
      n.fail("nieznany rodzaj kontrolki „" + n.kind + "” (text, string, pagenumber, box, line, image)");
    }
    c.label = h.label;
    c.hidden = n.hasFlag("hidden");
    c.stretch = n.hasFlag("stretch");
    if (!n.has("at")) n.fail("kontrolka „" + n.kind + "” wymaga klucza „at”");
    // A line may have a negative width or height, for example 0,100,300,-100, which ReadRect would
    // refuse. Indexing is fine because `at` was required just above.
    if (c.kind == ControlKind::Line) {
      auto v = ReadPlace(n, "at", unit_);
      c.at = Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    } else {
      c.at = ReadRect(n, "at", unit_);
    }
    checkLabel(n, c.label);
    c.number = number(n, !c.label.empty());
    // The index is recorded before the control is stored, while the list's size still equals it.
    b.controls.push_back(static_cast<int>(r_.controls.size()));
    r_.controls.push_back(std::move(c));
  }

  const Node& report_;
  // Applies to reading only; the layout built is in thousandths whichever unit the file uses.
  Unit unit_ = Unit::Thousandths;
  ReportLayout r_;
  // The last number given out or set on each side of zero; number() steps from here.
  int positive_ = 0;
  int negative_ = 0;
  std::set<int> numbers_;
  std::set<std::string> labels_;
};

}  // namespace

ReportLayout ReportLayout::FromNode(const layout::Node& node) { return Builder(node).build(); }

namespace {

// A report of a file: built from its node, or, for `report LABEL "title" like=OTHER`, the bands and
// controls of the report OTHER of the same file under its own label and title.
ReportLayout FromDocument(const layout::Document& doc, const layout::Node& n) {
  const layout::Attribute* like = n.attr("like");
  if (!like) return ReportLayout::FromNode(n);
  // A borrowing report may change only its label and title; paper, font, area and the rest come
  // from the other report.
  n.allowOnly({"like"});
  Head head = ReadHead(n, {}, true);
  if (head.label.empty()) n.fail("raport bez etykiety");
  for (const auto& other : doc.nodes) {
    if (other->kind != "report" || NormalLabel(other->label()) != NormalLabel(like->value.text)) continue;
    // Only one step of borrowing is allowed, so reports cannot refer to each other in a circle.
    if (other->has("like") || other.get() == &n)
      n.fail(*like, "raport „" + like->value.text + "” sam powtarza inny raport");
    ReportLayout r = ReportLayout::FromNode(*other);
    r.label = head.label;
    // Without a title of its own, the borrowing report keeps the other one's.
    if (head.text) r.title = *head.text;
    return r;
  }
  n.fail(*like, "brak raportu „" + like->value.text + "” w pliku układu");
}

}  // namespace

// An empty label takes the first report in the text. `file` is passed on to the parser and named
// in the error when no report matches.
ReportLayout ReportLayout::Parse(std::string_view text, const std::string& file, std::string_view label) {
  layout::Document doc = layout::Parse(text, file);
  for (const auto& n : doc.nodes) {
    if (n->kind != "report") continue;
    if (label.empty() || NormalLabel(n->label()) == NormalLabel(label)) return FromDocument(doc, *n);
  }
  throw LayoutError(file, 0, std::string(label), "brak raportu „" + std::string(label) + "” w pliku układu");
}

// Gives the caller its own copy, which a running report can change without touching the cached
// layout. Unlike in Parse, an empty label does not stand for the first report.
ReportLayout ReportLayout::Load(const std::string& module, std::string_view label) {
  static layout::LayoutCache<ReportLayout> cache;
  // Captures the arguments by reference, so it is usable only during this call.
  auto read = [&] {
    layout::Document doc = layout::LoadModule(module);
    for (const auto& n : doc.nodes)
      if (n->kind == "report" && NormalLabel(n->label()) == NormalLabel(label)) return FromDocument(doc, *n);
    throw LayoutError(doc.file, 0, std::string(label), "brak raportu „" + std::string(label) + "” w pliku układu");
  };
  // With baseline paths in force the file is read anew on each call and the cache is neither used
  // nor filled.
  if (BaselinePaths()) return read();
  // The normalised label is the key, so "?raport" and "RAPORT" share one entry.
  return cache.get(module, NormalLabel(label), read);
}

// Builds the reports in file order without the cache. One faulty report ends the whole call, and a
// file without reports gives an empty list.
std::vector<ReportLayout> ReportLayout::LoadAll(const std::string& module) {
  layout::Document doc = layout::LoadModule(module);
  std::vector<ReportLayout> out;
  for (const auto& n : doc.nodes)
    if (n->kind == "report") out.push_back(FromDocument(doc, *n));
  return out;
}

// Gives an index into `bands`, or -1. Unlabelled bands are skipped so that an empty label finds
// nothing rather than the first of them.
int ReportLayout::findBand(std::string_view label) const {
  std::string key = NormalLabel(label);
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (!bands[i].label.empty() && NormalLabel(bands[i].label) == key) return static_cast<int>(i);
  return -1;
}

// Searches by the band's number, which may be negative, not by its position in the list; the
// result is the position.
int ReportLayout::findBand(int number) const {
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (bands[i].number == number) return static_cast<int>(i);
  return -1;
}

// Works as findBand does, over the controls of all bands; the index is into the report's whole
// list, not the band's own.
int ReportLayout::findControl(std::string_view label) const {
  std::string key = NormalLabel(label);
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (!controls[i].label.empty() && NormalLabel(controls[i].label) == key) return static_cast<int>(i);
  return -1;
}

// Numbers are unique across the report, so the band need not be known.
int ReportLayout::findControl(int number) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].number == number) return static_cast<int>(i);
  return -1;
}

}  // namespace kv::report
