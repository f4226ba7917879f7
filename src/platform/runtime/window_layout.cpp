/*
 * Turns a parsed layout node for a window into a flat WindowSpec, validating as it goes and
 * throwing a LayoutError at the first problem found. A table of control kinds drives the work: it
 * supplies the words, keys and flags that each kind accepts, and the readers check a node against
 * it before using its values. Controls are read recursively, parent before children, and appended
 * to one vector, so nesting survives only as parent numbers. That vector and a map of labels are
 * passed down the whole recursion. Loading by module and label goes through a process-wide cache
 * in front of the same reader.
 */
#include "platform/runtime/window_layout.h"

#include <algorithm>
#include <map>

#include "platform/runtime/events.h"
#include "platform/runtime/picture.h"

namespace kv::runtime {
namespace {

using layout::Attribute;
using layout::LayoutError;
using layout::Node;

// One row of the kind table. needsLabel makes an empty label an error in ReadControl; a key or
// flag missing from both this row and the common lists is refused for that kind.
struct KindInfo {
  ControlKind kind;
  const char* word;
  bool needsLabel;
  std::vector<std::string> keys;   // beyond the common ones
  std::vector<std::string> flags;  // beyond the common ones
};

// Accepted on every control kind. ReadControl copies these lists and appends the kind's own, while
// windows have separate lists in ReadWindowLayout.
const std::vector<std::string> kCommonKeys = {"at", "text", "tip", "font", "color", "fill", "key"};
const std::vector<std::string> kCommonFlags = {"hide", "disable", "skip", "transparent"};

// The table is built on the first call and never changes afterwards, so the pointers FindKind
// returns into it stay valid. A new kind needs a row here, and possibly an entry in HoldsControls
// and DefaultSize, whose fallbacks are "no children" and 50 by 20.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {ControlKind::String, "string", false, {"picture", "align"}, {}},
      {ControlKind::Prompt, "prompt", false, {"align"}, {}},
      {ControlKind::Image, "image", false, {"file"}, {}},
      {ControlKind::Region, "region", false, {}, {"imm"}},
      {ControlKind::Line, "line", false, {}, {}},
      {ControlKind::Box, "box", false, {}, {}},
      {ControlKind::Entry, "entry", true, {"picture", "align"}, {"readonly", "required", "imm", "upper", "password"}},
      {ControlKind::Button, "button", true, {"icon"}, {"default", "cancel", "flat"}},
      {ControlKind::Option, "option", true, {}, {}},
      {ControlKind::Check, "check", true, {"values", "icon"}, {"readonly"}},
      {ControlKind::Group, "group", false, {}, {}},
      {ControlKind::List, "list", true, {"columns", "icons", "from", "dragid", "dropid"},
       {"imm", "tree", "vscroll", "hscroll", "noheader", "locator", "paged"}},
      {ControlKind::Combo, "combo", true, {"from", "picture", "drop"}, {"readonly", "required", "imm"}},
      {ControlKind::Spin, "spin", true, {"picture", "range", "step", "align"}, {"readonly", "required", "imm"}},
      {ControlKind::Text, "text", true, {}, {"readonly", "required", "vscroll", "hscroll", "upper"}},
      {ControlKind::Radio, "radio", false, {"value", "icon"}, {}},
      {ControlKind::DropList, "droplist", true, {"from", "drop"}, {"imm"}},
      {ControlKind::DropCombo, "dropcombo", true, {"from", "picture", "drop"}, {"readonly", "required", "imm"}},
      {ControlKind::Progress, "progress", true, {"range"}, {}},
      {ControlKind::Sheet, "sheet", true, {}, {}},
      {ControlKind::Tab, "tab", false, {}, {}},
      {ControlKind::Panel, "panel", false, {}, {}},
  };
  return kinds;
}

// Exact, case-sensitive match on the layout word. An unknown word gives nullptr, which the caller
// has to turn into an error before using the result.
const KindInfo* FindKind(const std::string& word) {
  for (const auto& k : Kinds())
    if (word == k.word) return &k;
  return nullptr;
}

// Says whether a kind may have children at all. Which children are allowed is decided in
// ReadControl from the parent's kind: a sheet takes tabs alone, and a radio must sit directly in
// an option.
bool HoldsControls(ControlKind k) {
  return k == ControlKind::Group || k == ControlKind::Option || k == ControlKind::Tab || k == ControlKind::Panel ||
         k == ControlKind::Sheet;
}

// Default sizes in dialog units when a layout gives only a position.
std::pair<int, int> DefaultSize(ControlKind k) {
  switch (k) {
    case ControlKind::Button: return {50, 14};
    case ControlKind::Entry: case ControlKind::Spin: case ControlKind::Combo: case ControlKind::DropCombo:
    case ControlKind::DropList: return {60, 12};
    case ControlKind::Check: case ControlKind::Radio: case ControlKind::String: case ControlKind::Prompt: return {60, 10};
    case ControlKind::List: case ControlKind::Text: return {100, 60};
    case ControlKind::Progress: return {100, 10};
    // Catches the kinds without a size of their own, such as image, box, group and sheet. Tabs
    // don't get this far, because ReadControl skips the default size for them.
    default: return {50, 20};
  }
}

std::string Quote(const std::string& s) { return "„" + s + "”"; }

// Positional values: an optional label word, an optional quoted text, then flag words.
struct Positional {
  // hasText tells a quoted empty text from no text at all, which matters when a key also supplies
  // the text. The flags point into the node's args, so a Positional must not outlive its Node.
  std::string label, text;
  bool hasText = false;
  std::vector<const layout::Value*> flags;
};

// Order decides meaning: a leading word is taken as the label even when it is spelled like a flag.
// In `button ?CLOSE "Anuluj" cancel` the label is ?CLOSE, the text Anuluj and the one flag cancel.
// In `tab "&1) Dane raportu"` the quoted text comes first, so the label stays empty.
Positional ReadPositional(const Node& n) {
  Positional p;
  std::size_t i = 0;
  if (i < n.args.size() && n.args[i].isWord()) p.label = n.args[i++].text;
  if (i < n.args.size() && n.args[i].isText()) {
    p.text = n.args[i++].text;
    p.hasText = true;
  }
  // Everything after the label and text has to be a word; a second quoted text or a list here is
  // an error. Whether the word is a known flag is left to CheckFlags, which knows the kind's list.
  for (; i < n.args.size(); ++i) {
    if (!n.args[i].isWord())
      throw LayoutError(n.file, n.args[i].line, p.label, "nieoczekiwana wartość " + Quote(n.args[i].display()) + " w " + Quote(n.kind));
    p.flags.push_back(&n.args[i]);
  }
  return p;
}

void CheckFlags(const Node& n, const Positional& p, const std::vector<std::string>& allowed) {
  std::map<std::string, int> seen;
  for (const auto* f : p.flags) {
    if (std::find(allowed.begin(), allowed.end(), f->text) == allowed.end())
      throw LayoutError(n.file, f->line, p.label, "nieznana cecha " + Quote(f->text) + " w " + Quote(n.kind));
    // The post-increment yields 0 the first time a flag is met and 1 the second time, so the
    // repeat is reported at its own line.
    if (seen[f->text]++) throw LayoutError(n.file, f->line, p.label, "cecha " + Quote(f->text) + " powtórzona");
  }
}

bool HasFlag(const Positional& p, std::string_view f) {
  return std::any_of(p.flags.begin(), p.flags.end(), [&](const layout::Value* v) { return v->text == f; });
}

// Being noreturn lets callers use a value straight after a failed check and lets ReadColor end
// without a return. A line of 0 falls back to the node's line.
[[noreturn]] void Fail(const Node& n, const std::string& label, int line, const std::string& message) {
  throw LayoutError(n.file, line ? line : n.line, label, message);
}

// Reads the four colour notations into the 0x00BBGGRR form. The order of bytes differs between
// them: #FFFFCC and (255,255,204) name red first and are rearranged to 0xCCFFFF, while a number
// with an h suffix or a plain decimal is already in the runtime's order, so FF8000h has blue 255,
// green 128 and red 0. Whatever matches no notation, including a list without exactly three items,
// drops to the error at the end.
long ReadColor(const Node& n, const std::string& label, const Attribute& a) {
  const layout::Value& v = a.value;
  if (v.isList()) {
    if (v.items.size() == 3) {
      int rgb[3];
      for (int i = 0; i < 3; ++i) {
        // A nested list is mapped to nullopt so that it fails the same test as text that isn't an
        // integer.
        auto c = v.items[static_cast<std::size_t>(i)].isList() ? std::nullopt : layout::ParseInteger(v.items[static_cast<std::size_t>(i)].text);
        if (!c || *c < 0 || *c > 255) Fail(n, label, a.line, "kolor " + Quote(v.display()) + ": składowe od 0 do 255");
        rgb[i] = static_cast<int>(*c);
      }
      return Rgb(rgb[0], rgb[1], rgb[2]);
    }
  } else {
    std::string t = v.text;
    if (t == "none") return kColorNone;
    // The digits are checked before std::stoul, which would otherwise throw its own exception or
    // stop at the first bad character instead of giving a LayoutError.
    if (t.size() == 7 && t[0] == '#' &&
        std::all_of(t.begin() + 1, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
      unsigned long rgb = std::stoul(t.substr(1), nullptr, 16);
      return Rgb(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    }
    if (!t.empty() && (t.back() == 'h' || t.back() == 'H')) {
      std::string hex = t.substr(0, t.size() - 1);
      // At most eight hex digits keeps the value within 32 bits, so std::stoul can't throw
      // out_of_range.
      bool ok = !hex.empty() && hex.size() <= 8 &&
                std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
      if (ok) return static_cast<long>(std::stoul(hex, nullptr, 16));
    } else if (auto d = layout::ParseInteger(t); d && *d >= 0 && *d <= 0xFFFFFF) {
      return static_cast<long>(*d);
    }
  }
  Fail(n, label, a.line, "kolor " + Quote(v.display()) + ": oczekiwano np. #FFFFCC, (255,255,204), FF8000h albo none");
}

// Fields the layout doesn't mention keep their zero or empty defaults, which mean "the window's
// font" for a control; ReadWindowLayout replaces them for the window itself.
Font ReadFont(const Node& n, const std::string& label, const Attribute& a) {
  const layout::Value& v = a.value;
  Font f;
  // A bare value is treated as a list of one, so font="Arial" and font=("Arial") read alike.
  std::vector<layout::Value> items = v.isList() ? v.items : std::vector<layout::Value>{v};
  auto bad = [&](const std::string& why) { Fail(n, label, a.line, "czcionka " + Quote(v.display()) + ": " + why); };
  if (items.empty() || items[0].isList()) bad("najpierw nazwa");
  f.name = items[0].text;
  if (items.size() > 1) {
    auto size = items[1].isList() ? std::nullopt : layout::ParseNumber(items[1].text);
    if (!size || *size <= 0 || *size > 200) bad("wielkość od 1 do 200 punktów");
    f.size = *size;
  }
  // Counts bare numbers only: the first is the weight and the second the character set.
  // ("Arial",10,700,238) gives weight 700 and charset 238. Style words don't advance the count, so
  // a charset has to follow a numeric weight, even when bold is also given. When both set the
  // weight, the later item wins.
  int numbers = 0;
  for (std::size_t i = 2; i < items.size(); ++i) {
    const auto& it = items[i];
    if (it.isList()) bad("nieoczekiwana lista");
    if (it.text == "bold") f.weight = 700;
    else if (it.text == "normal") f.weight = 400;
    else if (it.text == "italic") f.italic = true;
    else if (it.text == "underline") f.underline = true;
    else if (it.text == "strikeout") f.strikeout = true;
    else if (auto num = layout::ParseInteger(it.text)) {
      if (numbers == 0) {
        if (*num < 100 || *num > 900) bad("grubość od 100 do 900");
        f.weight = static_cast<int>(*num);
      } else if (numbers == 1) {
        if (*num < 0 || *num > 255) bad("zestaw znaków od 0 do 255");
        f.charset = static_cast<int>(*num);
      } else {
        bad("za dużo liczb");
      }
      ++numbers;
    } else {
      bad("nieznany styl " + Quote(it.text));
    }
  }
  return f;
}

// Reads either "at" or "size"; the key's name selects the accepted shape. The outputs are changed
// only for what the layout gives, and sized and placed tell the caller which parts those were.
// window turns on the stricter size rule.
void ReadAt(const Node& n, const std::string& label, const char* key, bool window, int& x, int& y, int& w, int& h,
            bool& sized, bool& placed) {
  const Attribute* a = n.attr(key);
  // A missing key leaves the outputs and both flags as they were, which lets ReadWindowLayout call
  // this for "at" and "size" in turn.
  if (!a) return;
  std::vector<long long> v = n.integers(key);
  bool size = std::string_view(key) == "size";
  if (size ? v.size() != 2 : (v.size() != 2 && v.size() != 4))
    Fail(n, label, a->line, std::string("klucz „") + key + (size ? "” oczekuje (szerokość,wysokość)" : "” oczekuje (x,y) albo (x,y,szerokość,wysokość)"));
  // Checked as long long before the casts below, so narrowing to int can't change a value.
  // Negative positions within the range are accepted.
  for (long long c : v)
    if (c < -32000 || c > 32000) Fail(n, label, a->line, std::string("klucz „") + key + "”: wartość poza zakresem");
  if (size) {
    w = static_cast<int>(v[0]);
    h = static_cast<int>(v[1]);
    sized = true;
  } else {
    x = static_cast<int>(v[0]);
    y = static_cast<int>(v[1]);
    placed = true;
    if (v.size() == 4) {
      w = static_cast<int>(v[2]);
      h = static_cast<int>(v[3]);
      sized = true;
    }
  }
  if (sized && (w < 0 || h < 0)) Fail(n, label, a->line, "ujemny rozmiar");
  // A control may have a zero width or height, but a window may not.
  if (window && sized && (w == 0 || h == 0)) Fail(n, label, a->line, "okno bez rozmiaru");
}

// The text may come as a quoted positional value or from the "text" key, but not both, even if the
// quoted one is empty. With neither, the result is empty.
std::string ReadText(const Node& n, const std::string& label, const Positional& p) {
  if (const Attribute* a = n.attr("text")) {
    if (p.hasText) Fail(n, label, a->line, "tekst podany dwa razy");
    if (a->value.isList()) Fail(n, label, a->line, "klucz „text” oczekuje tekstu");
    return a->value.text;
  }
  return p.text;
}

// Declared ahead because ReadControl and ReadChildren call each other.
void ReadControl(const Node& n, WindowSpec& w, int parent, std::map<std::string, int>& labels);

void ReadChildren(const Node& n, WindowSpec& w, int parent, std::map<std::string, int>& labels) {
  for (const auto& c : n.children) ReadControl(*c, w, parent, labels);
}

// Validates one node, appends its ControlSpec and then reads its children. parent is the 1-based
// number of the enclosing control, 0 for the window, and that control must already be in
// w.controls. labels maps each label to the line where it was first used.
void ReadControl(const Node& n, WindowSpec& w, int parent, std::map<std::string, int>& labels) {
  const KindInfo* info = FindKind(n.kind);
  Positional p = ReadPositional(n);
  if (!info) Fail(n, p.label, n.line, "nieznany rodzaj kontrolki " + Quote(n.kind));
  ControlKind parentKind = parent ? w.controls[static_cast<std::size_t>(parent - 1)].kind : ControlKind::Panel;
  if (info->kind == ControlKind::Tab && (!parent || parentKind != ControlKind::Sheet))
    Fail(n, p.label, n.line, "zakładka („tab”) poza arkuszem („sheet”)");
  if (parent && parentKind == ControlKind::Sheet && info->kind != ControlKind::Tab)
    Fail(n, p.label, n.line, "w arkuszu („sheet”) mogą być tylko zakładki („tab”)");
  if (info->kind == ControlKind::Radio && (!parent || parentKind != ControlKind::Option))
    Fail(n, p.label, n.line, "przycisk wyboru („radio”) poza grupą opcji („option”)");
  if (info->needsLabel && p.label.empty()) Fail(n, p.label, n.line, "kontrolka " + Quote(n.kind) + " bez etykiety");

  std::vector<std::string> keys = kCommonKeys, flags = kCommonFlags;
  keys.insert(keys.end(), info->keys.begin(), info->keys.end());
  flags.insert(flags.end(), info->flags.begin(), info->flags.end());
  // Runs before the values are read. The code below can therefore look for every key and flag
  // without asking about the kind again, since one that doesn't belong to this kind has already
  // been refused.
  n.allowOnly(keys);
  CheckFlags(n, p, flags);

  ControlSpec c;
  c.kind = info->kind;
  c.label = p.label;
  c.parent = parent;
  c.line = n.line;
  if (!c.label.empty()) {
    // The map covers the whole window, so a label can't be reused even inside another tab or
    // group. Unlabelled controls are exempt. On a clash emplace keeps the old entry, which
    // supplies the line of the first use for the message.
    auto [it, fresh] = labels.emplace(c.label, n.line);
    if (!fresh)
      Fail(n, c.label, n.line, "etykieta " + Quote(c.label) + " powtórzona (pierwsza w wierszu " + std::to_string(it->second) + ")");
  }
  c.text = ReadText(n, c.label, p);
  bool sized = false, placed = false;
  ReadAt(n, c.label, "at", false, c.x, c.y, c.width, c.height, sized, placed);
  if (!placed && c.kind != ControlKind::Tab)
    Fail(n, c.label, n.line, "kontrolka bez położenia (klucz „at”)");
  // `button ?CLOSE "Anuluj" at=(290,180)` ends up 50 by 14. A tab needs no "at" and gets no
  // default, so without one its position and size stay 0.
  if (!sized && c.kind != ControlKind::Tab) std::tie(c.width, c.height) = DefaultSize(c.kind);
  c.hide = HasFlag(p, "hide");
  c.disable = HasFlag(p, "disable");
  c.skip = HasFlag(p, "skip");
  c.transparent = HasFlag(p, "transparent");
  c.readOnly = HasFlag(p, "readonly");
  c.required = HasFlag(p, "required");
  c.isDefault = HasFlag(p, "default");
  c.isCancel = HasFlag(p, "cancel");
  c.imm = HasFlag(p, "imm");
  c.tree = HasFlag(p, "tree");
  c.vscroll = HasFlag(p, "vscroll");
  c.hscroll = HasFlag(p, "hscroll");
  c.upper = HasFlag(p, "upper");
  c.password = HasFlag(p, "password");
  c.flat = HasFlag(p, "flat");
  c.noHeader = HasFlag(p, "noheader");
  c.locator = HasFlag(p, "locator");
  c.paged = HasFlag(p, "paged");
  c.dragId = n.text("dragid");
  c.dropId = n.text("dropid");
  c.tip = n.text("tip");
  if (const Attribute* a = n.attr("font")) c.font = ReadFont(n, c.label, *a);
  if (const Attribute* a = n.attr("color")) c.color = ReadColor(n, c.label, *a);
  if (const Attribute* a = n.attr("fill")) c.fill = ReadColor(n, c.label, *a);
  if (const Attribute* a = n.attr("key")) {
    // A key code of 0 means "no hot key", so it can also stand for an unknown name here; a list is
    // mapped to 0 to share the same error.
    c.key = a->value.isList() ? 0 : KeyFromName(a->value.text);
    if (!c.key) Fail(n, c.label, a->line, "nieznany klawisz " + Quote(a->value.display()));
  }
  if (const Attribute* a = n.attr("picture")) {
    c.picture = n.text("picture");
    if (!PictureKind(c.picture)) Fail(n, c.label, a->line, "nieznany format " + Quote(c.picture));
  }
  if (const Attribute* a = n.attr("align")) {
    std::string t = n.text("align");
    if (t == "left") c.align = 'L';
    else if (t == "right") c.align = 'R';
    else if (t == "center") c.align = 'C';
    else Fail(n, c.label, a->line, "wyrównanie " + Quote(t) + ": left, right albo center");
  }
  c.icon = n.text("icon");
  c.file = n.text("file");
  c.value = n.text("value");
  c.from = n.text("from");
  if (const Attribute* a = n.attr("values")) {
    if (!a->value.isList() || a->value.items.size() != 2 || a->value.items[0].isList() || a->value.items[1].isList())
      Fail(n, c.label, a->line, "klucz „values” oczekuje (zaznaczone,niezaznaczone)");
    c.trueValue = a->value.items[0].text;
    c.falseValue = a->value.items[1].text;
    // Equal values would leave the checked and unchecked states indistinguishable by value.
    if (c.trueValue == c.falseValue) Fail(n, c.label, a->line, "obie wartości pola wyboru są takie same");
  }
  if (const Attribute* a = n.attr("range")) {
    auto r = n.integers("range", 2);
    if (r[0] > r[1]) Fail(n, c.label, a->line, "zakres od większej do mniejszej");
    c.rangeLow = static_cast<int>(r[0]);
    c.rangeHigh = static_cast<int>(r[1]);
    c.rangeGiven = true;
  } else if (c.kind == ControlKind::Progress) {
    c.rangeHigh = 100;
    c.rangeGiven = true;
  }
  if (n.has("step")) {
    c.step = static_cast<int>(n.integer("step"));
    if (c.step <= 0) Fail(n, c.label, n.attr("step")->line, "krok musi być dodatni");
  }
  // Out-of-range row counts are clamped rather than refused: 0 becomes 1 and 500 becomes 100.
  // Without the key the field stays 0.
  if (n.has("drop")) c.drop = static_cast<int>(std::clamp<long long>(n.integer("drop"), 1, 100));
  if (const Attribute* a = n.attr("icons")) {
    std::vector<layout::Value> items = a->value.isList() ? a->value.items : std::vector<layout::Value>{a->value};
    for (const auto& it : items) {
      if (it.isList()) Fail(n, c.label, a->line, "klucz „icons” oczekuje listy nazw");
      c.icons.push_back(it.text);
    }
  }
  // Each item of the outer list is one column, either a bare header or a list of header, width,
  // alignment and picture, where trailing parts may be left out. (("Wariant",140)) is one column
  // 140 wide, whereas ("Wariant",140) would be two columns headed Wariant and 140. That is why the
  // outer parentheses matter for a single column.
  if (const Attribute* a = n.attr("columns")) {
    std::vector<layout::Value> items = a->value.isList() ? a->value.items : std::vector<layout::Value>{a->value};
    for (const auto& it : items) {
      ListColumn col;
      std::vector<layout::Value> parts = it.isList() ? it.items : std::vector<layout::Value>{it};
      auto bad = [&] {
        Fail(n, c.label, a->line, "kolumna " + Quote(it.display()) + ": oczekiwano (\"nagłówek\",szerokość,left|right|center,format)");
      };
      if (parts.empty() || parts.size() > 4 || parts[0].isList()) bad();
      col.header = parts[0].text;
      if (parts.size() > 1) {
        auto wd = parts[1].isList() ? std::nullopt : layout::ParseInteger(parts[1].text);
        if (!wd || *wd < 0 || *wd > 10000) bad();
        col.width = static_cast<int>(*wd);
      }
      if (parts.size() > 2) {
        if (parts[2].isList()) bad();
        if (parts[2].text == "left") col.align = 'L';
        else if (parts[2].text == "right") col.align = 'R';
        else if (parts[2].text == "center") col.align = 'C';
        else bad();
      }
      if (parts.size() > 3) {
        if (parts[3].isList() || !PictureKind(parts[3].text)) bad();
        col.picture = parts[3].text;
      }
      c.columns.push_back(std::move(col));
    }
  }
  if (!n.children.empty() && !HoldsControls(c.kind))
    Fail(n, c.label, n.children.front()->line, "kontrolka " + Quote(n.kind) + " nie może zawierać innych");
  // The control goes in before its children, so numbers follow layout order depth first and a
  // parent's number is lower than those of its descendants. c is moved from here and must not be
  // used afterwards.
  w.controls.push_back(std::move(c));
  const int number = static_cast<int>(w.controls.size());
  ReadChildren(n, w, number, labels);
  // Looked up again by index because reading the children appends to the vector and may reallocate
  // it, which would invalidate a reference kept from before.
  if (w.controls[static_cast<std::size_t>(number - 1)].kind == ControlKind::Sheet) {
    // Descendants start at index number, right after the sheet itself. Comparing parent with
    // number picks out direct children, and the nesting check has already ensured that those are
    // tabs.
    bool anyTab = std::any_of(w.controls.begin() + number, w.controls.end(),
                              [&](const ControlSpec& s) { return s.parent == number; });
    if (!anyTab) Fail(n, w.controls[static_cast<std::size_t>(number - 1)].label, n.line, "arkusz bez zakładek");
  }
}

}  // namespace

// Gives "?" for a value outside the table. The pointers refer to string literals, so the caller
// needn't copy or free them.
const char* KindName(ControlKind kind) {
  for (const auto& k : Kinds())
    if (k.kind == kind) return k.word;
  return "?";
}

// The label is read before the kind is checked so that the error can name it. Window settings are
// all validated before the first control is read.
WindowSpec ReadWindowLayout(const Node& n, const std::string& module) {
  Positional p = ReadPositional(n);
  if (n.kind != "window") Fail(n, p.label, n.line, "oczekiwano okna („window”), jest " + Quote(n.kind));
  if (p.label.empty()) Fail(n, p.label, n.line, "okno bez etykiety");
  n.allowOnly({"at", "size", "title", "text", "font", "color", "fill", "timer", "icon"});
  CheckFlags(n, p, {"center", "hide", "resize", "max", "maxbox", "nosystem", "modal"});
  WindowSpec w;
  w.module = module;
  w.label = p.label;
  w.file = n.file;
  w.line = n.line;
  w.title = p.text;
  // A title key, a text key and a quoted text are three ways to give the same title, and at most
  // one may be used.
  if (n.has("title") || n.has("text")) {
    if (p.hasText || (n.has("title") && n.has("text"))) Fail(n, p.label, n.line, "tytuł okna podany dwa razy");
    w.title = n.text(n.has("title") ? "title" : "text");
  }
  bool sized = false, placed = false;
  if (n.has("at") && n.has("size")) Fail(n, p.label, n.line, "podaj „at” albo „size”, nie oba");
  // An "at" of two numbers gives only a position and ends in the missing-size error below.
  // size=(351,206) leaves placed false, so the window is centred; at=(0,0,351,206) sets both and
  // centres only with the center flag.
  ReadAt(n, p.label, "at", true, w.x, w.y, w.width, w.height, sized, placed);
  ReadAt(n, p.label, "size", true, w.x, w.y, w.width, w.height, sized, placed);
  if (!sized) Fail(n, p.label, n.line, "okno bez rozmiaru (klucz „at” albo „size”)");
  w.center = !placed || HasFlag(p, "center");
  w.hide = HasFlag(p, "hide");
  w.resize = HasFlag(p, "resize");
  w.maximize = HasFlag(p, "max");
  // A window that opens maximized gets the maximize box too, even without the maxbox flag.
  w.maxBox = HasFlag(p, "maxbox") || w.maximize;
  w.system = !HasFlag(p, "nosystem");
  if (const Attribute* a = n.attr("font")) w.font = ReadFont(n, p.label, *a);
  // Filled in field by field, so a partly described font keeps what was given: font=("Arial",10)
  // becomes Arial, 10 points, weight 400. After this the window's font has no "inherit" values
  // left for controls to fall back on.
  if (w.font.name.empty()) w.font.name = "MS Sans Serif";
  if (w.font.size <= 0) w.font.size = 8;
  if (!w.font.weight) w.font.weight = 400;
  if (const Attribute* a = n.attr("color")) w.color = ReadColor(n, p.label, *a);
  if (const Attribute* a = n.attr("fill")) w.fill = ReadColor(n, p.label, *a);
  if (n.has("timer")) {
    long long t = n.integer("timer");
    // The upper limit is 86400 seconds, exactly one day.
    if (t < 0 || t > 8640000) Fail(n, p.label, n.attr("timer")->line, "czasomierz od 0 do 8640000 setnych sekundy");
    w.timer = static_cast<int>(t);
  }
  w.icon = n.text("icon");
  // Starts empty for each window, so different windows may use the same labels.
  std::map<std::string, int> labels;
  ReadChildren(n, w, 0, labels);
  return w;
}

WindowSpec LoadWindowLayout(const std::string& module, const std::string& label) {
  // One cache serves all callers because it is a function-local static. The node found below
  // belongs to doc, which is gone when the lambda returns; the WindowSpec holds its own strings
  // and numbers and no pointers into the document.
  static layout::LayoutCache<WindowSpec> cache;
  return cache.get(module, label, [&] {
    layout::Document doc = layout::LoadModule(module);
    const Node* n = doc.find("window", label);
    if (!n) throw LayoutError(doc.file, 0, label, "brak okna " + Quote(label));
    return ReadWindowLayout(*n, module);
  });
}

// Looks at top-level nodes only, keeps document order and leaves repeated labels in. Nothing is
// validated, so a window listed here may still fail to load.
std::vector<std::string> WindowLabels(const layout::Document& document) {
  std::vector<std::string> out;
  for (const auto& n : document.nodes)
    if (n->kind == "window") out.push_back(n->label());
  return out;
}

}  // namespace kv::runtime
