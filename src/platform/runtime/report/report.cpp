/*
 * Turns report bands into pages of positioned items and hands finished pages to a queue for
 * preview or printing. After open(), each print() of a band goes through breakFor (detail bands
 * only) and printDetail, where prepare measures texts and place adds items to the current page.
 * finishPage adds the footers and moves the page into the target queue, and close() ends the open
 * groups, finishes the last page and spools the queue if that was asked for. ControlRef and
 * BandRef are a report pointer with an index, and they edit the layout in place, so a change shows
 * from the next band prepared. Geometry is kept in thousandths of an inch and converted only in
 * the public getters and setters.
 */
#include "platform/runtime/report/report.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/barcode.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"

namespace kv::report {

namespace {

// Reports open on this thread in order of opening, the last one being current. The pointers are
// not owned: close() and the destructor take them out.
thread_local std::vector<Report*> tOpenReports;

void Forget(Report* r) {
  auto& v = tOpenReports;
  v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

// Without a picture the value prints as its plain text.
std::string Shown(const Value& v, const std::string& picture) {
  if (picture.empty()) return v.toText();
  return FormatPicture(v, picture);
}

// Natural size of an image in thousandths of an inch: its own resolution, else 96 dots per inch.
int NaturalThousandths(int pixels, int dotsPerMeter) {
  // An inch is 0.0254 m, so dots per metre times 0.0254 gives dpi. At the fallback of 96 dpi, 192
  // pixels come out as 2000 thousandths; adding 0.5 rounds to nearest.
  double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
  return static_cast<int>(pixels * 1000.0 / dpi + 0.5);
}

// Pictures stored in the database, decoded: a report run sets the same logo every time, and
// decoding it took more than laying out a page. The last few are kept (QImage shares its pixels).
bool DecodedImage(const QByteArray& bytes, QImage& out) {
  struct Entry {
    QByteArray bytes;
    QImage image;
  };
  // The list is shared by all threads, so it is read and changed only under this lock.
  static std::mutex lock;
  static std::vector<Entry> kept;  // the last used first
  constexpr std::size_t kKept = 4;
  {
    std::lock_guard guard(lock);
    // A hit needs equal bytes throughout, not just the same size or source.
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i].bytes == bytes) {
        // Moves the hit to the front and keeps the order of the rest: with A, B, C kept and C
        // found (i = 2), the list becomes C, A, B. The least recently used entry thus stays at the
        // back, where it is dropped first.
        std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        out = kept.front().image;
        return true;
      }
  }
  // Decoding runs without the lock, so a slow picture does not hold up other threads. Two threads
  // that miss the same bytes at once may both store them, which only costs a slot.
  QImage image;
  // A failed decode leaves `out` as it was and is not remembered, so the same bytes are tried
  // again next time.
  if (!image.loadFromData(bytes)) return false;
  std::lock_guard guard(lock);
  kept.insert(kept.begin(), Entry{bytes, image});
  if (kept.size() > kKept) kept.pop_back();
  out = image;
  return true;
}

}  // namespace

// Null when the calling thread has no open report.
Report* CurrentReport() { return tOpenReports.empty() ? nullptr : tOpenReports.back(); }

// --- Construction

Report::Report(const std::string& module, std::string_view label) {
  // A layout that fails to load does not throw out of the constructor: the reason waits in error_
  // until open() reports it, and the label is kept for the problem messages.
  try {
    layout_ = ReportLayout::Load(module, label);
    loaded_ = true;
  } catch (const std::exception& e) {
    error_ = e.what();
    layout_.label = std::string(label);
  }
  // Needed after a failure too, so that the per-control and per-band tables match whatever layout_
  // holds.
  index();
}

Report::Report(ReportLayout layout) : layout_(std::move(layout)), loaded_(true) { index(); }

// Without this, CurrentReport could return a destroyed report. Destruction does not finish or
// print anything; that is the work of close().
Report::~Report() { Forget(this); }

// Rebuilds the lookup maps from the layout. Items without a label can be found by number only, and
// of two items with the same key the later one wins.
void Report::index() {
  bandByLabel_.clear();
  controlByLabel_.clear();
  bandByNumber_.clear();
  controlByNumber_.clear();
  for (std::size_t i = 0; i < layout_.bands.size(); ++i) {
    const BandDef& b = layout_.bands[i];
    if (!b.label.empty()) bandByLabel_[NormalLabel(b.label)] = static_cast<int>(i);
    bandByNumber_[b.number] = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
    const ControlDef& c = layout_.controls[i];
    if (!c.label.empty()) controlByLabel_[NormalLabel(c.label)] = static_cast<int>(i);
    controlByNumber_[c.number] = static_cast<int>(i);
  }
  // -2 means the variable has not been looked up yet, -1 that no binding has its name, and 0 or
  // more is an index into bindings_.
  bindingOf_.assign(layout_.controls.size(), -2);
  invalidateCaches();
}

// These ids are handed out by the target queue and mean nothing in another one. -1, or UINT32_MAX
// for the unsigned band ids, means not asked for yet; place fills them on first use.
void Report::invalidateCaches() {
  fontIdOf_.assign(layout_.controls.size(), -1);
  labelIdOf_.assign(layout_.controls.size(), -1);
  bandLabelIdOf_.assign(layout_.bands.size(), UINT32_MAX);
}

// Logs and records each distinct message once per report, since a missing variable would otherwise
// be reported again for every row printed.
void Report::problem(std::string message) {
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  reported_.push_back(message);
  qWarning("raport %s: %s", layout_.label.c_str(), message.c_str());
  problems_.push_back(std::move(message));
}

// Only values crossing the public interface are converted; the layout stays in thousandths
// whatever the units.
int Report::toUnits(int thousandths) const {
  return units_ == Units::Millimetres ? ThousandthsToMillimetres(thousandths) : thousandths;
}

int Report::fromUnits(int value) const {
  // Within a hundred metres, so that no sum of places overflows.
  constexpr int kMax = 1000000;
  // 10 mm gives 393.7, rounded to 394 thousandths. The clamp works on the wide type, before the
  // narrowing, so an extreme argument ends at the limit of 1000 inches instead of wrapping.
  const long long v = units_ == Units::Millimetres ? std::llround(value * 1000.0 / 25.4) : value;
  return static_cast<int>(std::clamp<long long>(v, -kMax, kMax));
}

// The layout stores the paper upright, so landscape swaps its sides.
PaperSize Report::pageSize() const {
  return layout_.landscape ? PaperSize{layout_.paper.height, layout_.paper.width} : layout_.paper;
}

// --- Use variables

void Report::bind(std::string_view name, std::function<Value()> getter) {
  // The getter is not called here but each time a control or group needs the value, so it gives
  // what is current at that moment.
  std::string key = NormalLabel(name);
  auto it = bindingByName_.find(key);
  if (it != bindingByName_.end()) {
    // A known name keeps its slot, so the indices cached in bindingOf_ stay right and need no
    // reset.
    bindings_[static_cast<std::size_t>(it->second)] = Binding{std::move(getter), Value(), false};
    return;
  }
  bindingByName_.emplace(key, static_cast<int>(bindings_.size()));
  bindings_.push_back(Binding{std::move(getter), Value(), false});
  // Controls that had looked this name up in vain hold -1, so a new name makes every control look
  // again.
  std::fill(bindingOf_.begin(), bindingOf_.end(), -2);
}

// Stores a fixed value in place of a getter; it prints the same until set or bound again.
void Report::set(std::string_view name, Value value) {
  std::string key = NormalLabel(name);
  auto it = bindingByName_.find(key);
  if (it != bindingByName_.end()) {
    bindings_[static_cast<std::size_t>(it->second)] = Binding{nullptr, std::move(value), true};
    return;
  }
  bindingByName_.emplace(key, static_cast<int>(bindings_.size()));
  bindings_.push_back(Binding{nullptr, std::move(value), true});
  std::fill(bindingOf_.begin(), bindingOf_.end(), -2);
}

void Report::unbind(std::string_view name) {
  auto it = bindingByName_.find(NormalLabel(name));
  if (it == bindingByName_.end()) return;
  // The slot is emptied, not erased, because erasing would shift the indices held in
  // bindingByName_. An empty slot has neither value nor getter, so lookups go on to the resolvers,
  // and a later bind of the name fills it again.
  bindings_[static_cast<std::size_t>(it->second)] = Binding{};
  std::fill(bindingOf_.begin(), bindingOf_.end(), -2);
}

void Report::addResolver(std::function<std::optional<Value>(std::string_view name)> resolver) {
  if (resolver) resolvers_.push_back(std::move(resolver));
}

// Bindings come first, then the resolvers in the order they were added; the first that knows the
// name wins. Resolvers get the name as the caller wrote it, not normalised.
std::optional<Value> Report::value(std::string_view name) const {
  auto it = bindingByName_.find(NormalLabel(name));
  if (it != bindingByName_.end()) {
    const Binding& b = bindings_[static_cast<std::size_t>(it->second)];
    if (b.stored) return b.value;
    if (b.getter) return b.getter();
  }
  for (const auto& r : resolvers_)
    if (auto v = r(name)) return v;
  return std::nullopt;
}

std::string Report::shownText(int index) {
  const ControlDef& c = layout_.controls[static_cast<std::size_t>(index)];
  // With no page open this is the number the next page will get. A page number takes precedence
  // over a variable, and a variable over fixed text.
  if (c.pageNumber) return Shown(Value(pageOpen_ ? page_.number : pageNumber_ + 1), c.picture);
  if (c.use.empty()) return c.text;
  int& b = bindingOf_[static_cast<std::size_t>(index)];
  // The name is normalised and searched once per control; later rows go straight to the binding by
  // index.
  if (b == -2) {
    auto it = bindingByName_.find(NormalLabel(c.use));
    b = it == bindingByName_.end() ? -1 : it->second;
  }
  if (b >= 0) {
    const Binding& bind = bindings_[static_cast<std::size_t>(b)];
    if (bind.stored) return Shown(bind.value, c.picture);
    if (bind.getter) return Shown(bind.getter(), c.picture);
  }
  for (const auto& r : resolvers_)
    if (auto v = r(c.use)) return Shown(*v, c.picture);
  // An unbound variable is reported and prints as empty text; the band itself still prints.
  problem("zmienna „" + c.use + "” kontrolki „" + (c.label.empty() ? std::to_string(c.number) : c.label) +
          "” nie jest powiązana");
  return {};
}

// --- Laying bands out

int Report::prepare(int bandIndex, std::vector<Prepared>& out) {
  const BandDef& band = layout_.bands[static_cast<std::size_t>(bandIndex)];
  // The caller's vector is reused from band to band, so earlier results in it are lost. The return
  // value is the band's height including growth, while heights and shifts in `out` are relative to
  // the band's top.
  out.clear();
  int grows = 0;
  for (int ci : band.controls) {
    const ControlDef& c = layout_.controls[static_cast<std::size_t>(ci)];
    // A hidden control takes no part at all: its variable is not read, and it neither grows nor
    // pushes others down.
    if (c.hidden) continue;
    Prepared p;
    p.control = ci;
    p.height = c.at.height;
    if (c.kind == ControlKind::Text) {
      if (c.multiline) {
        // The indent takes from the width to wrap in; at least 1 is left even when the indent is
        // wider than the control.
        p.lines = WrapText(c.font, shownText(ci), std::max(1, c.at.width - c.indent));
        int needed = static_cast<int>(p.lines.size()) * LineSpacing(c.font);
        if (needed > p.height && band.fixed) {
          // A form keeps its geometry: the text shows the lines its height holds (at least one).
          const auto fit = static_cast<std::size_t>(std::max(1, p.height / std::max(1, LineSpacing(c.font))));
          if (p.lines.size() > fit) p.lines.resize(fit);
        } else if (needed > p.height) {
          // Texts only grow: one with fewer lines than its box holds keeps the layout's height.
          p.height = needed;
          ++grows;
        }
      } else {
        p.text = shownText(ci);
      }
    }
    out.push_back(std::move(p));
  }
  // How much taller than the layout the band becomes.
  int extra = 0;
  if (grows) {
    // A text that grows pushes down what lies wholly below it; side by side texts push by the larger.
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto top = [&](std::size_t i) { return layout_.controls[static_cast<std::size_t>(out[i].control)].at.y; };
    // From top to bottom, because a control's shift is built from the shifts of those above it,
    // which must be final by then.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return top(a) < top(b); });
    for (std::size_t i : order) {
      const ControlDef& c = layout_.controls[static_cast<std::size_t>(out[i].control)];
      int shift = 0;
      for (std::size_t j : order) {
        if (j == i) continue;
        const ControlDef& g = layout_.controls[static_cast<std::size_t>(out[j].control)];
        int growth = out[j].height - g.at.height;
        // Compares places as laid out, before any shift. The second test leaves out a control of
        // no height at the same top, whose own shift may not be known yet.
        if (growth > 0 && g.at.y + g.at.height <= c.at.y && g.at.y < c.at.y)
          shift = std::max(shift, out[j].shift + growth);
      }
      // Say A (top 0, height 200) grows to 500, B (top 200, height 200) grows to 300, and C has
      // its top at 400. B shifts by 300; C shifts by the larger of A's 300 and B's 300 + 100, that
      // is 400; the band grows by 400.
      out[i].shift = shift;
      extra = std::max(extra, shift + std::max(0, out[i].height - c.at.height));
    }
    for (Prepared& p : out) {
      const ControlDef& c = layout_.controls[static_cast<std::size_t>(p.control)];
      // A stretching control takes on the band's whole growth, as a frame around the texts would.
      // One that was pushed down keeps its height, or it would reach past the band's new bottom.
      if (c.stretch && p.shift == 0) p.height = c.at.height + extra;
    }
  }
  return band.at.height + extra;
}

// Adds to the page the part of a prepared band from fromY up to toY, both measured from the band's
// top, with fromY landing at oy. A whole band is 0 to INT_MAX. A box, line or image belongs to the
// part holding its top, and each line of a multiline text is decided on its own.
void Report::place(int bandIndex, const std::vector<Prepared>& prepared, Page& page, int ox, int oy, int fromY,
                  int toY) {
  PageQueue& q = *target_;
  const BandDef& band = layout_.bands[static_cast<std::size_t>(bandIndex)];
  std::uint32_t& bandLabel = bandLabelIdOf_[static_cast<std::size_t>(bandIndex)];
  if (bandLabel == UINT32_MAX) bandLabel = q.labelId(band.label);
  // The mark holds the index of the band's first item, so it must be added before any item. A band
  // cut over pages leaves a mark on each of them.
  page.bands.push_back(BandMark{bandLabel, band.number, oy, static_cast<std::uint32_t>(page.items.size())});
  // A control moved above the band's top prints with the band's first part.
  auto inSlice = [&](int top) { return (top >= fromY || fromY == 0) && top < toY; };
  for (const Prepared& p : prepared) {
    const auto ci = static_cast<std::size_t>(p.control);
    const ControlDef& c = layout_.controls[ci];
    if (labelIdOf_[ci] < 0) labelIdOf_[ci] = static_cast<int>(q.labelId(c.label));
    const auto label = static_cast<std::uint32_t>(labelIdOf_[ci]);
    const int top = c.at.y + p.shift;
    const int x = ox + c.at.x;
    // For a part starting at 9000 and printed at oy 500, a control with its top at 9200 lands at
    // 700.
    const int y = oy + top - fromY;
    switch (c.kind) {
      case ControlKind::Text: {
        if (fontIdOf_[ci] < 0) fontIdOf_[ci] = q.fontId(c.font);
        const auto font = static_cast<std::uint16_t>(fontIdOf_[ci]);
        // The background goes in ahead of the text, so painting items in order keeps the text on
        // top. It is a box without an outline colour, flagged to tell it from a box of the layout.
        if (c.fill != kNoColor && inSlice(top)) {
          Item& bg = page.items.emplace_back();
          bg.kind = ItemKind::Box;
          bg.x = x, bg.y = y, bg.w = c.at.width, bg.h = p.height;
          bg.color = kNoColor;
          bg.fill = c.fill;
          bg.label = label;
          bg.flags = kBackground;
        }
        // An upward text is aligned along its height, without an indent.
        int tx = x, tw = c.at.width;
        // A left indent moves the text and narrows it, a right indent only narrows it, and other
        // alignments ignore it here.
        if (!c.upward && c.align == Align::Left) tx += c.indent, tw -= c.indent;
        else if (!c.upward && c.align == Align::Right) tw -= c.indent;
        // `ty` is the place on the page, while `lineTop` is the line's place in the band and
        // decides which part it prints in. Text that is empty after trimming adds no item.
        auto addText = [&](std::string_view text, int ty, int th, int lineTop) {
          while (!text.empty() && text.back() == ' ') text.remove_suffix(1);  // a picture's padding
          if (text.empty() || !inSlice(lineTop)) return;
          ItemKind kind = ItemKind::Text;
          std::optional<std::string> digits;
          if (c.barcode == Barcode::Ean13) {
            // A text that makes no valid EAN-13 code is reported and still printed, as ordinary
            // text.
            digits = Ean13Digits(text);
            if (digits) kind = ItemKind::Barcode;
            else problem("kontrolka „" + c.label + "”: „" + std::string(text) + "” nie jest kodem EAN-13");
          }
          Item& it = page.addText(kind, digits ? std::string_view(*digits) : text);
          it.x = tx, it.y = ty, it.w = tw, it.h = th;
          it.color = c.color;
          it.label = label;
          it.font = font;
          // The alignment and the upward flag share one byte.
          it.flags = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c.align) | (c.upward ? kUpward : 0));
        };
        if (c.multiline) {
          const int ls = LineSpacing(c.font);
          // Each line becomes an item of its own, so a cut between pages can fall between any two
          // lines.
          for (std::size_t i = 0; i < p.lines.size(); ++i) {
            const int lineTop = top + static_cast<int>(i) * ls;
            addText(p.lines[i], oy + lineTop - fromY, ls, lineTop);
          }
        } else {
          addText(p.text, y, p.height, top);
        }
        break;
      }
      case ControlKind::Box:
      case ControlKind::Line: {
        if (!inSlice(top)) break;
        Item& it = page.items.emplace_back();
        it.kind = c.kind == ControlKind::Box ? ItemKind::Box : ItemKind::Line;
        it.x = x, it.y = y, it.w = c.at.width, it.h = p.height;
        it.color = c.color;
        it.fill = c.kind == ControlKind::Box ? c.fill : kNoColor;
        // Boxes and lines have no font, so the item's font field carries the line width, held to
        // its 16 bits.
        it.font = static_cast<std::uint16_t>(std::clamp(c.lineWidth, 0, 0xFFFF));
        it.label = label;
        break;
      }
      case ControlKind::Image: {
        if (c.image.isNull() || !inSlice(top)) break;
        Item& it = page.items.emplace_back();
        it.kind = ItemKind::Image;
        it.x = x, it.y = y;
        // A width or height of 0 in the layout means the image's own size, decided separately for
        // each side.
        it.w = c.at.width > 0 ? c.at.width : NaturalThousandths(c.image.width(), c.image.dotsPerMeterX());
        it.h = c.at.height > 0 ? c.at.height : NaturalThousandths(c.image.height(), c.image.dotsPerMeterY());
        it.text = q.imageId(c.image);
        it.label = label;
        break;
      }
    }
  }
}

// Measures a band as it would print now, without printing it or opening a page. Sizes are in
// thousandths of an inch whatever the report's units, and an empty reference or another report's
// gives an empty result. It reads the variables and overwrites prepared_.
Report::LaidBand Report::layOut(const BandRef& band) {
  LaidBand out;
  if (!band || band.report_ != this) return out;
  out.height = prepare(band.index_, prepared_);
  out.width = layout_.bands[static_cast<std::size_t>(band.index_)].at.width;
  for (const Prepared& p : prepared_) {
    const ControlDef& c = layout_.controls[static_cast<std::size_t>(p.control)];
    LaidControl lc;
    lc.control = ControlRef(this, p.control);
    lc.kind = c.kind;
    lc.at = Rect{c.at.x, c.at.y + p.shift, c.at.width, p.height};
    if (c.kind == ControlKind::Text) lc.lines = c.multiline ? p.lines : std::vector<std::string>{p.text};
    out.controls.push_back(std::move(lc));
  }
  return out;
}

// --- Pages

void Report::startPage() {
  page_ = Page();
  PaperSize ps = pageSize();
  page_.width = ps.width;
  page_.height = ps.height;
  // Counted up, and the page marked open, before any band is laid out, since shownText takes the
  // number from page_ while a page is open.
  page_.number = ++pageNumber_;
  pageOpen_ = true;
  y_ = layout_.area.y;
  pageHasDetail_ = false;
  // Forms first, so their items come before those of the headers and details on the page.
  for (std::size_t i = 0; i < layout_.bands.size(); ++i)
    if (layout_.bands[i].kind == BandKind::Form) printFixedBand(static_cast<int>(i));
  for (std::size_t i = 0; i < layout_.bands.size(); ++i)
    if (layout_.bands[i].kind == BandKind::Header) printFixedBand(static_cast<int>(i));
}

// Does nothing without an open page, so callers need not check. Footers are laid out only here and
// show the variables as they stand when the page ends.
void Report::finishPage() {
  if (!pageOpen_) return;
  for (std::size_t i = 0; i < layout_.bands.size(); ++i)
    if (layout_.bands[i].kind == BandKind::Footer) printFixedBand(static_cast<int>(i));
  target_->setTitle(layout_.title);
  target_->add(std::move(page_));
  // The page was moved away; a fresh one keeps no remains of it.
  page_ = Page();
  pageOpen_ = false;
}

// Prints a band at its own place on the page without moving y_. It uses fixed_ rather than
// prepared_, because printDetail starts and ends pages while it is still cutting a band held in
// prepared_.
void Report::printFixedBand(int band) {
  const BandDef& b = layout_.bands[static_cast<std::size_t>(band)];
  prepare(band, fixed_);
  place(band, fixed_, page_, b.at.x, b.at.y, 0, INT_MAX);
}

bool Report::printDetail(int band) {
  const BandDef& b = layout_.bands[static_cast<std::size_t>(band)];
  // Only a page that already has a detail is ended, so a break before the first band leaves no
  // blank page.
  if (b.pageBefore && pageOpen_ && pageHasDetail_) finishPage();
  if (!pageOpen_) startPage();
  // Measured after the page is open, so that a page number in the band is the right one.
  int h = prepare(band, prepared_);
  const int bottom = layout_.area.y + layout_.area.height;
  const int ox = layout_.area.x + b.at.x;
  // A page without a detail offers all the room there is, so a new one would not help; the band is
  // then printed or cut here.
  if (y_ + h > bottom && pageHasDetail_) {
    finishPage();
    startPage();
    h = prepare(band, prepared_);  // the page number may show in it
  }
  // An area without height cannot be filled in steps: the loop below would advance one thousandth
  // per page. Such a band is placed whole.
  if (y_ + h <= bottom || layout_.area.height <= 0) {
    place(band, prepared_, page_, ox, y_, 0, INT_MAX);
    y_ += h;
  } else {
    // Taller than a whole page: the band continues on the next pages, cut between text lines.
    int from = 0;
    for (;;) {
      // At least 1, so that every round moves forward and the loop ends.
      const int avail = std::max(1, bottom - y_);
      int to = from + avail;
      // The rest fits. The open end at INT_MAX also takes in controls whose top lies below the
      // band's height.
      if (to >= h) {
        place(band, prepared_, page_, ox, y_, from, INT_MAX);
        y_ += h - from;
        break;
      }
      // The cut starts at the page's bottom and moves up to the top of a line it would split. With
      // 1000 left and lines of 300, the line at 900 would end at 1200, so the cut goes to 900 and
      // that line opens the next page.
      int cut = to;
      for (const Prepared& p : prepared_) {
        const ControlDef& c = layout_.controls[static_cast<std::size_t>(p.control)];
        if (c.kind != ControlKind::Text) continue;
        // A single-line text counts as one line as high as its control.
        const int ls = c.multiline ? LineSpacing(c.font) : p.height;
        const int n = c.multiline ? static_cast<int>(p.lines.size()) : 1;
        for (int i = 0; i < n; ++i) {
          const int lineTop = c.at.y + p.shift + i * ls;
          // A line starting right at `from` is not tested, since moving it on again would gain
          // nothing; one taller than the page therefore prints where it is.
          if (lineTop > from && lineTop < cut && lineTop + ls > cut) cut = lineTop;
        }
      }
      if (cut <= from) cut = to;
      place(band, prepared_, page_, ox, y_, from, cut);
      finishPage();
      startPage();
      // startPage has reset y_, and prepared_ still holds the band as first measured; variables
      // are not read again for the later parts.
      from = cut;
    }
  }
  // Set last, because starting a page clears it.
  pageHasDetail_ = true;
  if (b.pageAfter) finishPage();
  return true;
}

bool Report::open() {
  if (!loaded_) {
    // A failed load surfaces here as an error code with the text kept by the constructor.
    SetError(kErrBadRecordDeclaration, error_);
    return false;
  }
  if (open_) return true;
  open_ = true;
  // The device is fixed at opening, so a later change of the thread's printer does not redirect
  // this report.
  device_ = CurrentPrinter().device;
  tOpenReports.push_back(this);
  return true;
}

void Report::setPreview(PageQueue& queue) {
  if (&queue == target_) return;
  // The page in progress holds ids from the old queue, so it must go there before the switch. The
  // new queue is not owned and must outlive its use by the report.
  finishPage();
  target_ = &queue;
  invalidateCaches();
}

bool Report::print(std::string_view band) {
  auto it = bandByLabel_.find(NormalLabel(band));
  if (it == bandByLabel_.end()) {
    problem("nieznane pasmo „" + std::string(band) + "”");
    return false;
  }
  return print(BandRef(this, it->second));
}

bool Report::print(int number) {
  auto it = bandByNumber_.find(number);
  if (it == bandByNumber_.end()) {
    problem("nieznane pasmo numer " + std::to_string(number));
    return false;
  }
  return print(BandRef(this, it->second));
}

bool Report::print(const BandRef& band) {
  // A reference that is empty or belongs to another report is refused without a message.
  if (!band || band.report_ != this) return false;
  const BandDef& b = layout_.bands[static_cast<std::size_t>(band.index_)];
  if (!open_) {
    problem("pasmo „" + b.label + "” drukowane przed otwarciem raportu");
    return false;
  }
  // Forms, headers and footers are printed by startPage and finishPage, so asking for them here is
  // refused.
  if (b.kind != BandKind::Detail && b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter) {
    problem("pasmo „" + b.label + "” drukuje się samo na każdej stronie");
    return false;
  }
  // Only detail bands move the groups; a group band printed by hand leaves the open groups as they
  // are.
  if (b.kind == BandKind::Detail) breakFor(band);
  return printDetail(band.index_);
}

// --- Group breaks

std::string Report::groupValue(int group) {
  // Groups are compared by the value's plain text, without any picture. An unknown variable is
  // reported and counts as empty.
  const GroupDef& g = layout_.groups[static_cast<std::size_t>(group)];
  auto v = value(g.use);
  if (!v) {
    problem("grupa „" + g.label + "”: nieznana zmienna „" + g.use + "”");
    return {};
  }
  return v->toText();
}

void Report::printGroupBand(int band) {
  // The hook runs before the band is measured, so variables and controls it changes show in this
  // very band.
  if (groupBandHook_) groupBandHook_(BandRef(this, band));
  printDetail(band);
}

void Report::closeGroupsTo(std::size_t depth) {
  // Innermost first, so footers come out in the reverse order of the headers. The group is taken
  // off the list before its footer prints, so the hook already finds it closed.
  while (openGroups_.size() > depth) {
    const int g = openGroups_.back();
    openGroups_.pop_back();
    groupValues_.pop_back();
    const int footer = layout_.groups[static_cast<std::size_t>(g)].footer;
    if (footer >= 0 && open_) printGroupBand(footer);
  }
}

void Report::breakFor(const BandRef& band) {
  if (!band || band.report_ != this || !open_) return;
  const BandDef& b = layout_.bands[static_cast<std::size_t>(band.index_)];
  if (b.kind != BandKind::Detail) return;
  std::vector<int> chain;  // the band's groups, outermost first
  // Walks from the band's own group outwards by parent, putting each in front; a negative index
  // ends the chain.
  for (int g = b.group; g >= 0; g = layout_.groups[static_cast<std::size_t>(g)].parent) chain.insert(chain.begin(), g);
  std::vector<std::string> values;
  // Read before any group band prints, so that the hook cannot influence the comparison. The
  // variables already describe the new row by then, and footers printed below read them in that
  // state.
  for (int g : chain) values.push_back(groupValue(g));
  std::size_t keep = 0;
  // Counts the outer groups that stay open, stopping at the first difference. From (North, A) to
  // (North, B) one stays and the inner group restarts; from (North, A) to (South, A) none stays,
  // though the inner value is the same.
  while (keep < openGroups_.size() && keep < chain.size() && openGroups_[keep] == chain[keep] &&
         groupValues_[keep] == values[keep])
    ++keep;
  closeGroupsTo(keep);
  for (std::size_t i = keep; i < chain.size(); ++i) {
    // Recorded as open before its header prints, outermost first.
    openGroups_.push_back(chain[i]);
    groupValues_.push_back(values[i]);
    const int header = layout_.groups[static_cast<std::size_t>(chain[i])].header;
    if (header >= 0) printGroupBand(header);
  }
}

void Report::closeGroups() { closeGroupsTo(0); }

void Report::endPage() { finishPage(); }

// Between pages this is the number the next page will take, matching what shownText prints.
int Report::page() const { return pageOpen_ ? page_.number : pageNumber_ + 1; }

int Report::spaceLeft() const {
  const int bottom = layout_.area.y + layout_.area.height;
  // Without an open page the whole area is free. The result is never negative, even after a band
  // that ran past the bottom.
  return toUnits(std::max(0, pageOpen_ ? bottom - y_ : layout_.area.height));
}

bool Report::close() {
  // Closing twice does no harm: the second call prints nothing and gives true.
  if (!open_) return true;
  // Group footers come first, since they need the report open and may still start a page; only
  // then is the last page finished and the queue complete.
  closeGroups();
  finishPage();
  bool ok = true;
  // A report without pages is not sent to the printer. If printing fails the report is closed all
  // the same and only the result tells.
  if (printOnClose_ && !target_->empty()) ok = printPages(*target_);
  printOnClose_ = false;
  open_ = false;
  Forget(this);
  return ok;
}

bool Report::printPages(const PageQueue& pages) {
  const PrinterSettings& printer = CurrentPrinter();
  PrintJob job;
  // The device comes from the opening, draft and paper source from the thread's settings at this
  // moment. Copies come from the queue when it sets any, else from the layout; the copies and
  // collation of the thread's settings are not used here.
  job.device = device_;
  job.title = layout_.title.empty() ? pages.title() : layout_.title;
  job.copies = pages.copies() > 0 ? pages.copies() : layout_.copies;
  job.collate = layout_.collate;
  job.draft = printer.draft;
  job.paperBin = printer.paperBin;
  return SpoolPages(pages, job);
}

// --- Lookups

ControlRef Report::control(std::string_view label) {
  auto it = controlByLabel_.find(NormalLabel(label));
  if (it != controlByLabel_.end()) return ControlRef(this, it->second);
  // An unknown label is reported and gives an empty reference, whose getters return defaults and
  // whose setters do nothing, so callers may use it unchecked.
  problem("nieznana kontrolka „" + std::string(label) + "”");
  return {};
}

ControlRef Report::control(int number) {
  auto it = controlByNumber_.find(number);
  if (it != controlByNumber_.end()) return ControlRef(this, it->second);
  problem("nieznana kontrolka numer " + std::to_string(number));
  return {};
}

BandRef Report::band(std::string_view label) {
  auto it = bandByLabel_.find(NormalLabel(label));
  if (it != bandByLabel_.end()) return BandRef(this, it->second);
  problem("nieznane pasmo „" + std::string(label) + "”");
  return {};
}

BandRef Report::band(int number) {
  auto it = bandByNumber_.find(number);
  if (it != bandByNumber_.end()) return BandRef(this, it->second);
  problem("nieznane pasmo numer " + std::to_string(number));
  return {};
}

std::vector<ControlRef> Report::controls() {
  std::vector<ControlRef> out;
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) out.push_back(ControlRef(this, static_cast<int>(i)));
  return out;
}

std::vector<BandRef> Report::bands() {
  std::vector<BandRef> out;
  for (std::size_t i = 0; i < layout_.bands.size(); ++i) out.push_back(BandRef(this, static_cast<int>(i)));
  return out;
}

// Bands and controls share one numbering. Gaps are not filled: with 1, 2 and 7 in use the next is
// 8.
int Report::nextFreeNumber() const {
  int top = 0;
  for (const auto& b : layout_.bands) top = std::max(top, b.number);
  for (const auto& c : layout_.controls) top = std::max(top, c.number);
  return top + 1;
}

// --- Report properties

int Report::left() const { return toUnits(layout_.area.x); }
int Report::top() const { return toUnits(layout_.area.y); }
int Report::width() const { return toUnits(layout_.area.width); }
int Report::height() const { return toUnits(layout_.area.height); }
void Report::setLeft(int v) { layout_.area.x = fromUnits(v); }
void Report::setTop(int v) {
  layout_.area.y = fromUnits(v);
  // Moves the print position only while the page has no detail yet; otherwise the new top counts
  // from the next page.
  if (pageOpen_ && !pageHasDetail_) y_ = layout_.area.y;
}
void Report::setWidth(int v) { layout_.area.width = std::max(0, fromUnits(v)); }
void Report::setHeight(int v) { layout_.area.height = std::max(0, fromUnits(v)); }

// --- ControlRef

ControlDef* ControlRef::def() const {
  // Looked up by index each time, because creating a control may move the vector and leave an
  // earlier pointer stale, while the index still holds.
  return report_ ? &report_->layout_.controls[static_cast<std::size_t>(index_)] : nullptr;
}

int ControlRef::number() const { return report_ ? def()->number : 0; }
std::string ControlRef::label() const { return report_ ? def()->label : std::string(); }
bool ControlRef::setLabel(std::string_view label) const {
  if (!report_) return false;
  Report& r = *report_;
  const std::string key = NormalLabel(label);
  const auto inUse = r.controlByLabel_.find(key);
  // A label must not be empty and must be free among bands and other controls alike. Giving a
  // control its own label again, perhaps spelled differently, is allowed.
  if (key.empty() || r.bandByLabel_.count(key) || (inUse != r.controlByLabel_.end() && inUse->second != index_)) {
    r.problem("etykieta „" + std::string(label) + "” jest już zajęta");
    return false;
  }
  // The old key goes before the new one is written: when both normalise to the same key, the
  // reverse order would lose the control.
  if (!def()->label.empty()) r.controlByLabel_.erase(NormalLabel(def()->label));
  def()->label = std::string(label);
  r.controlByLabel_[key] = index_;
  // The cached id stands for the old label; the next placing asks the queue for a new one.
  r.labelIdOf_[static_cast<std::size_t>(index_)] = -1;
  return true;
}
ControlKind ControlRef::kind() const { return report_ ? def()->kind : ControlKind::Text; }
BandRef ControlRef::band() const { return report_ ? BandRef(report_, def()->band) : BandRef(); }
bool ControlRef::created() const { return report_ && def()->created; }

int ControlRef::x() const { return report_ ? report_->toUnits(def()->at.x) : 0; }
int ControlRef::y() const { return report_ ? report_->toUnits(def()->at.y) : 0; }
int ControlRef::width() const { return report_ ? report_->toUnits(def()->at.width) : 0; }
int ControlRef::height() const { return report_ ? report_->toUnits(def()->at.height) : 0; }
Position ControlRef::position() const { return Position{x(), y(), width(), height()}; }

namespace {
// Lines may run left or up (negative sizes); other controls have none.
int Size(const ControlDef& c, int v) { return c.kind == ControlKind::Line ? v : std::max(0, v); }
}  // namespace

void ControlRef::setX(int v) const {
  if (report_) def()->at.x = report_->fromUnits(v);
}
void ControlRef::setY(int v) const {
  if (report_) def()->at.y = report_->fromUnits(v);
}
void ControlRef::setWidth(int v) const {
  if (report_) def()->at.width = Size(*def(), report_->fromUnits(v));
}
void ControlRef::setHeight(int v) const {
  if (report_) def()->at.height = Size(*def(), report_->fromUnits(v));
}
void ControlRef::setPosition(const Position& p) const {
  setX(p.x);
  setY(p.y);
  setWidth(p.width);
  setHeight(p.height);
}

// An empty reference counts as hidden.
bool ControlRef::hidden() const { return report_ ? def()->hidden : true; }
void ControlRef::setHidden(bool hidden) const {
  if (report_) def()->hidden = hidden;
}

std::string ControlRef::text() const {
  if (!report_) return {};
  // For a text control this is what would print now, variable and picture included, so it may call
  // a getter and report a missing variable.
  return def()->kind == ControlKind::Text ? report_->shownText(index_) : def()->text;
}

void ControlRef::setText(std::string_view text) const {
  if (!report_) return;
  ControlDef* c = def();
  c->text = std::string(text);
  // shownText prefers a page number or variable to fixed text, so both must be cleared for the new
  // text to show.
  c->use.clear();
  c->pageNumber = false;
}

std::string ControlRef::use() const { return report_ ? def()->use : std::string(); }
void ControlRef::setUse(std::string_view name) const {
  if (!report_) return;
  def()->use = std::string(name);
  def()->pageNumber = false;
  // The cached index belongs to the previous variable. The fixed text is kept and shows again if
  // the name given is empty.
  report_->bindingOf_[static_cast<std::size_t>(index_)] = -2;
}

std::string ControlRef::picture() const { return report_ ? def()->picture : std::string(); }
void ControlRef::setPicture(std::string_view picture) const {
  if (!report_) return;
  std::string p(picture);
  // The leading '@' may be left out: "d6" is kept as "@d6". An empty picture stays empty, which
  // means plain text.
  if (!p.empty() && p.front() != '@') p.insert(0, 1, '@');
  def()->picture = p;
}

FontSpec ControlRef::font() const { return report_ ? def()->font : FontSpec(); }
void ControlRef::setFont(const FontSpec& font) const {
  if (!report_) return;
  def()->font = font;
  // Choosing a barcode font also makes the control print its text as an EAN-13 code.
  if (IsBarcodeFont(font.family)) def()->barcode = Barcode::Ean13;
  // The cached id names the old font in the queue.
  report_->fontIdOf_[static_cast<std::size_t>(index_)] = -1;
}

Align ControlRef::alignment() const { return report_ ? def()->align : Align::Left; }
int ControlRef::indent() const { return report_ ? report_->toUnits(def()->indent) : 0; }
void ControlRef::setAlignment(Align align, int indent) const {
  if (!report_) return;
  def()->align = align;
  def()->indent = std::max(0, report_->fromUnits(indent));
}

Color ControlRef::color() const { return report_ ? def()->color : kNoColor; }
void ControlRef::setColor(Color color) const {
  if (report_) def()->color = color;
}
Color ControlRef::fill() const { return report_ ? def()->fill : kNoColor; }
void ControlRef::setFill(Color fill) const {
  if (report_) def()->fill = fill;
}
int ControlRef::lineWidth() const { return report_ ? def()->lineWidth : 0; }
void ControlRef::setLineWidth(int width) const {
  // Kept as given: unlike places and sizes, the line width is not converted from the report's
  // units.
  if (report_) def()->lineWidth = std::max(0, width);
}
bool ControlRef::multiline() const { return report_ && def()->multiline; }
void ControlRef::setMultiline(bool multiline) const {
  if (report_) def()->multiline = multiline;
}

int ControlRef::lineCount() const {
  if (!report_ || def()->kind != ControlKind::Text) return 0;
  if (!def()->multiline) return 1;
  const ControlDef& c = *def();
  // Wraps with the same text and width as prepare, so the count matches what will print, except in
  // a fixed band, which drops lines that do not fit.
  return static_cast<int>(WrapText(c.font, report_->shownText(index_), std::max(1, c.at.width - c.indent)).size());
}

int ControlRef::lineHeight() const {
  if (!report_ || def()->kind != ControlKind::Text) return 0;
  return report_->toUnits(LineSpacing(def()->font));
}

bool ControlRef::loadImage(const std::string& file) const {
  if (!report_) return false;
  EnsureGuiApplication();
  QImage image(QString::fromStdString(file));
  // On failure the control keeps the image it had; the same holds for images given as bytes.
  if (image.isNull()) {
    report_->problem("nie można wczytać obrazu „" + file + "”");
    return false;
  }
  def()->image = image;
  def()->imageFile = file;
  return true;
}

bool ControlRef::loadImage(const QByteArray& bytes) const {
  if (!report_) return false;
  EnsureGuiApplication();
  QImage image;
  if (bytes.isEmpty() || !DecodedImage(bytes, image)) {
    report_->problem("nie można odczytać obrazu zapisanego w bazie (" + std::to_string(bytes.size()) + " bajtów)");
    return false;
  }
  def()->image = image;
  // The picture no longer comes from a file, so the old name must not stay with it.
  def()->imageFile.clear();
  return true;
}

bool ControlRef::loadImageBytes(std::string_view bytes) const {
  // QByteArray copies the bytes here, so the caller's buffer need not outlive the call.
  return loadImage(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

int ControlRef::naturalWidth() const {
  // 0 without an image. The size set for the control plays no part.
  if (!report_ || def()->image.isNull()) return 0;
  return report_->toUnits(NaturalThousandths(def()->image.width(), def()->image.dotsPerMeterX()));
}

int ControlRef::naturalHeight() const {
  if (!report_ || def()->image.isNull()) return 0;
  return report_->toUnits(NaturalThousandths(def()->image.height(), def()->image.dotsPerMeterY()));
}

// --- BandRef

BandDef* BandRef::def() const { return report_ ? &report_->layout_.bands[static_cast<std::size_t>(index_)] : nullptr; }

int BandRef::number() const { return report_ ? def()->number : 0; }
std::string BandRef::label() const { return report_ ? def()->label : std::string(); }
BandKind BandRef::kind() const { return report_ ? def()->kind : BandKind::Detail; }
int BandRef::x() const { return report_ ? report_->toUnits(def()->at.x) : 0; }
int BandRef::y() const { return report_ ? report_->toUnits(def()->at.y) : 0; }
int BandRef::width() const { return report_ ? report_->toUnits(def()->at.width) : 0; }
int BandRef::height() const { return report_ ? report_->toUnits(def()->at.height) : 0; }
void BandRef::setX(int v) const {
  if (report_) def()->at.x = report_->fromUnits(v);
}
void BandRef::setY(int v) const {
  if (report_) def()->at.y = report_->fromUnits(v);
}
void BandRef::setWidth(int v) const {
  if (report_) def()->at.width = std::max(0, report_->fromUnits(v));
}
void BandRef::setHeight(int v) const {
  if (report_) def()->at.height = std::max(0, report_->fromUnits(v));
}

std::vector<ControlRef> BandRef::controls() const {
  std::vector<ControlRef> out;
  if (!report_) return out;
  // In the band's own order, which is also the order its items go onto the page; created controls
  // come last.
  for (int ci : def()->controls) out.push_back(ControlRef(report_, ci));
  return out;
}

ControlRef BandRef::create(ControlKind kind, int number) const {
  if (!report_) return {};
  Report& r = *report_;
  // 0 asks for a free number; a number given must be unused by controls and bands alike.
  if (number == 0) number = r.nextFreeNumber();
  if (r.controlByNumber_.count(number) || r.bandByNumber_.count(number)) {
    r.problem("numer " + std::to_string(number) + " nowej kontrolki jest już zajęty");
    return {};
  }
  ControlDef c;
  c.kind = kind;
  c.number = number;
  c.band = index_;
  // Starts with the band's font; without a label, the control can be found by number only.
  c.font = def()->font;
  c.created = true;
  const int index = static_cast<int>(r.layout_.controls.size());
  // May move all controls, so it must not happen while prepare holds references to them, as from a
  // variable's getter.
  r.layout_.controls.push_back(std::move(c));
  def()->controls.push_back(index);
  r.controlByNumber_[number] = index;
  // These tables are indexed by control and must grow together with layout_.controls, or shownText
  // and place would read past their end.
  r.bindingOf_.push_back(-2);
  r.fontIdOf_.push_back(-1);
  r.labelIdOf_.push_back(-1);
  return ControlRef(report_, index);
}

ControlRef BandRef::createLine(const Position& at, int number) const {
  ControlRef c = create(ControlKind::Line, number);
  // If the number was taken, the reference is empty and this does nothing. A line keeps negative
  // sizes, so it may run left or up.
  c.setPosition(at);
  return c;
}

ControlRef BandRef::createBox(const Position& at, int number) const {
  ControlRef c = create(ControlKind::Box, number);
  c.setPosition(at);
  return c;
}

ControlRef BandRef::createText(std::string_view text, const Position& at, int number) const {
  ControlRef c = create(ControlKind::Text, number);
  c.setPosition(at);
  // Fixed text, shown as it is without a picture.
  c.setText(text);
  return c;
}

ControlRef BandRef::createString(std::string_view use, std::string_view picture, const Position& at, int number) const {
  ControlRef c = create(ControlKind::Text, number);
  c.setPosition(at);
  // The variable need not be bound yet; it is looked up when the control is first shown.
  c.setUse(use);
  c.setPicture(picture);
  return c;
}

}  // namespace kv::report
