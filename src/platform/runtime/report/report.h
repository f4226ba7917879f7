#pragma once
// The report engine: a report layout at run time. A report procedure opens the report, binds the
// use variables of its controls once, prints bands one by one and changes controls while it runs;
// the engine lays every band out on the current page, starts new pages (with the page footer and
// header) when a band does not fit, and closes each finished page into the page queue.
//
//   kv::report::Report rep("kolva037", "KOLVA037$REPORT");
//   rep.bind("KON:NAZWA_PELNA", KON.NAZWA_PELNA);      // read at print time
//   rep.bind("LP", [&] { return kv::Value(lp); });
//   rep.open();
//   rep.setPreview(KolejkaStron);
//   rep.control("BOX1:2").setFill(kv::report::kNoColor);
//   rep.print("POZYCJE");
//   rep.endPage();
//   rep.close();
//
// Positions are in thousandths of an inch, or in millimetres after setUnits(Units::Millimetres).
// Nothing here throws: an unknown label gives an empty handle whose reads give 0 and whose writes do
// nothing, and the fault is kept in problems() (and in the runtime's error status for open()).
#include <QByteArray>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/report_layout.h"
#include "platform/runtime/value.h"

namespace kv::report {

class Report;
class BandRef;

struct Position {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// A control of a running report, by handle. Cheap to copy; valid while its report lives.
class ControlRef {
 public:
  ControlRef() = default;
  explicit operator bool() const { return report_ != nullptr; }

  int number() const;
  std::string label() const;
  // Gives a control its label (a created control has none), by which the report then finds it and
  // the trace names it; a label the report already uses (a band's or another control's) is refused
  // (false, kept in problems()).
  bool setLabel(std::string_view label) const;
  ControlKind kind() const;
  BandRef band() const;
  bool created() const;

  // Position and size in the report's units, relative to the band.
  int x() const;
  int y() const;
  int width() const;
  int height() const;
  Position position() const;
  void setX(int v) const;
  void setY(int v) const;
  void setWidth(int v) const;
  void setHeight(int v) const;
  void setPosition(const Position& p) const;

  bool hidden() const;
  void hide() const { setHidden(true); }
  void unhide() const { setHidden(false); }
  void setHidden(bool hidden) const;

  // A fixed text's text; for a control bound to a use variable, the value as it would print now.
  std::string text() const;
  // Gives the control a fixed text (it no longer shows its use variable).
  void setText(std::string_view text) const;
  std::string use() const;
  void setUse(std::string_view name) const;
  std::string picture() const;
  void setPicture(std::string_view picture) const;

  FontSpec font() const;
  void setFont(const FontSpec& font) const;
  Align alignment() const;
  int indent() const;
  void setAlignment(Align align, int indent = 0) const;
  Color color() const;
  void setColor(Color color) const;
  Color fill() const;
  void setFill(Color fill) const;  // kNoColor: no fill
  int lineWidth() const;
  void setLineWidth(int width) const;
  bool multiline() const;
  void setMultiline(bool multiline) const;
  // Lines the control's text takes with its present value, font and width (1 for one-line texts),
  // and the height of one line in the report's units.
  int lineCount() const;
  int lineHeight() const;

  // Images: from a file or from bytes (a picture kept in the database); false when unreadable.
  bool loadImage(const std::string& file) const;
  bool loadImage(const QByteArray& bytes) const;
  bool loadImageBytes(std::string_view bytes) const;  // a picture's bytes (a BLOB)
  // The loaded image's natural size in the report's units (0 without an image).
  int naturalWidth() const;
  int naturalHeight() const;

 private:
  friend class Report;
  friend class BandRef;
  ControlRef(Report* report, int index) : report_(report), index_(index) {}
  ControlDef* def() const;
  Report* report_ = nullptr;
  int index_ = -1;
};

// A band of a running report, by handle.
class BandRef {
 public:
  BandRef() = default;
  explicit operator bool() const { return report_ != nullptr; }

  int number() const;
  std::string label() const;
  BandKind kind() const;
  // Header, footer and form: the position on the page; detail: x offset in the report area.
  int x() const;
  int y() const;
  int width() const;
  int height() const;
  void setX(int v) const;
  void setY(int v) const;
  void setWidth(int v) const;
  void setHeight(int v) const;

  // The band's controls in layout order, those created while running last.
  std::vector<ControlRef> controls() const;
  // Creates a control in the band (visible, at the given place, in the report's units). `number` 0
  // takes the next free number above every number in use; a number in use gives an empty handle.
  ControlRef create(ControlKind kind, int number = 0) const;
  ControlRef createLine(const Position& at, int number = 0) const;
  ControlRef createBox(const Position& at, int number = 0) const;
  ControlRef createText(std::string_view text, const Position& at, int number = 0) const;
  ControlRef createString(std::string_view use, std::string_view picture, const Position& at, int number = 0) const;

 private:
  friend class Report;
  friend class ControlRef;
  BandRef(Report* report, int index) : report_(report), index_(index) {}
  BandDef* def() const;
  Report* report_ = nullptr;
  int index_ = -1;
};

// How a value is given to a control's use variable.
template <class T>
concept Printable = std::constructible_from<Value, const T&>;

class Report {
 public:
  // The report `label` of a source module's layout file; ok() tells whether it was read.
  Report(const std::string& module, std::string_view label);
  explicit Report(ReportLayout layout);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  bool ok() const { return loaded_; }
  // The layout error (file, line, label and text) when ok() is false.
  const std::string& error() const { return error_; }
  const std::string& label() const { return layout_.label; }
  const ReportLayout& layout() const { return layout_; }

  // --- Use variables: bound once, read when a band prints.
  // A variable of the procedure (record field, STRING(n), DECIMAL, number, text), read through a
  // pointer: it must outlive the report.
  template <class T>
    requires(!std::is_invocable_v<const T&>)
  void bind(std::string_view name, const T& variable) {
    if constexpr (requires { variable.str(); }) {
      bind(name, std::function<Value()>([p = &variable] { return Value(p->str()); }));
    } else {
      static_assert(Printable<T>, "the variable's type cannot be shown by a report control");
      bind(name, std::function<Value()>([p = &variable] { return Value(*p); }));
    }
  }
  // A temporary would be gone when the band prints: give its value with set() instead.
  template <class T>
    requires(!std::is_invocable_v<const T&> && !std::is_lvalue_reference_v<T>)
  void bind(std::string_view name, const T&& variable) = delete;
  // A function giving the value (for computed texts and elements of arrays).
  void bind(std::string_view name, std::function<Value()> getter);
  // A value kept by the report itself (for texts that exist only for the printout).
  void set(std::string_view name, Value value);
  void unbind(std::string_view name);
  // Asked for names bound neither way (for example the record buffers of a data library).
  void addResolver(std::function<std::optional<Value>(std::string_view name)> resolver);
  // The value of a use variable now; nullopt when the name is not bound.
  std::optional<Value> value(std::string_view name) const;

  // --- Running.
  // Opens the report and makes it the thread's current report target. False (with the runtime's
  // error status set) when the layout could not be read.
  bool open();
  bool isOpen() const { return open_; }
  // Every page of the run goes to `queue` (instead of the report's own queue); a page being printed
  // is finished into the previous target first.
  void setPreview(PageQueue& queue);
  PageQueue& pages() { return *target_; }
  // Prints a detail band on the current page (a new page when it does not fit). False for an
  // unknown band, a band that is not a detail band, or a report that is not open.
  bool print(std::string_view band);
  bool print(int number);
  bool print(const BandRef& band);
  // Group breaks (report_layout.h): printing a detail band first makes the breaks it needs. Of the
  // groups the band belongs to (outermost first), the first whose use variable holds another value
  // than when it opened, and every group inside it, close; so do the open groups the band is not in
  // (a band after a group closes it). A closing group prints its footer (innermost first), an
  // opening one its header, before the band. Group headers and footers printed by hand print as they
  // are and change no group. A footer shows what its use variables hold when it prints: at a change,
  // the new record's values.
  void breakFor(const BandRef& band);
  // Closes every open group, printing their footers (at the end of the data).
  void closeGroups();
  // Called just before the engine prints a group header or footer by itself (the plain-text
  // library announces the band); an empty function stops it.
  void setGroupBandHook(std::function<void(const BandRef& band)> hook) { groupBandHook_ = std::move(hook); }
  // Finishes the current page (page footer), if one is being printed.
  void endPage();
  // The number of the page being printed, or of the next page when none is.
  int page() const;
  // The height left for detail bands on the page being printed (the whole report area when none
  // is), in the report's units: a band taller than this starts a new page.
  int spaceLeft() const;
  // The collected pages go to the printer when the report closes.
  void markForPrint() { printOnClose_ = true; }
  bool markedForPrint() const { return printOnClose_; }
  // Finishes the current page and, when marked, prints the collected pages. False when printing
  // failed (LastPrintError in printer.h says why).
  bool close();
  // Prints pages now on the report's printer with its title and copies.
  bool printPages(const PageQueue& pages);

  // --- Controls and bands by label (case-insensitive, a leading '?' ignored) or number.
  ControlRef control(std::string_view label);
  ControlRef control(int number);
  BandRef band(std::string_view label);
  BandRef band(int number);
  std::vector<ControlRef> controls();
  std::vector<BandRef> bands();

  // --- Report properties.
  Units units() const { return units_; }
  void setUnits(Units units) { units_ = units; }
  // The report area where detail bands flow, on the page.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  PaperSize paper() const { return layout_.paper; }  // portrait, thousandths of an inch
  void setPaper(PaperSize paper) { layout_.paper = paper; }
  bool landscape() const { return layout_.landscape; }
  void setLandscape(bool landscape) { layout_.landscape = landscape; }
  int copies() const { return layout_.copies; }
  void setCopies(int copies) { layout_.copies = copies < 1 ? 1 : copies > 999 ? 999 : copies; }
  bool collate() const { return layout_.collate; }
  void setCollate(bool collate) { layout_.collate = collate; }
  // The print-job title (the layout's title at first).
  const std::string& title() const { return layout_.title; }
  void setTitle(std::string title) { layout_.title = std::move(title); }
  // The printer device the report prints on (the thread's printer when the report opened).
  const std::string& device() const { return device_; }
  void setDevice(std::string device) { device_ = std::move(device); }

  // --- Laying a band out without printing it (the plain-text library reads bands this way).
  struct LaidControl {
    ControlRef control;
    ControlKind kind = ControlKind::Text;
    Rect at;  // relative to the band, thousandths of an inch, after growth
    std::vector<std::string> lines;  // texts: the lines as printed
  };
  struct LaidBand {
    int width = 0;
    int height = 0;  // after multi-line texts grew it
    std::vector<LaidControl> controls;  // visible controls in layout order
  };
  LaidBand layOut(const BandRef& band);

  // Faults met while running: unknown labels, unbound use variables, unreadable images.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  friend class ControlRef;
  friend class BandRef;
  // A control of the band being printed, laid out.
  struct Prepared {
    int control = -1;
    int shift = 0;       // moved down by multi-line texts above it
    int height = 0;      // after growth
    std::string text;    // one-line texts
    std::vector<std::string> lines;  // multi-line texts
  };
  struct Binding {
    std::function<Value()> getter;
    Value value;
    bool stored = false;
  };

  void index();
  void problem(std::string message);
  int toUnits(int thousandths) const;
  int fromUnits(int value) const;
  PaperSize pageSize() const;
  std::string shownText(int control);
  // Lays the band's visible controls out; gives the band's height after growth.
  int prepare(int band, std::vector<Prepared>& out);
  // Adds the band's items whose tops lie in [fromY, toY) of the band to the page, the band's top at
  // (ox, oy) less fromY.
  void place(int band, const std::vector<Prepared>& prepared, Page& page, int ox, int oy, int fromY, int toY);
  void startPage();
  void finishPage();
  void printFixedBand(int band);
  bool printDetail(int band);
  std::string groupValue(int group);
  void closeGroupsTo(std::size_t depth);
  void printGroupBand(int band);
  int nextFreeNumber() const;
  void invalidateCaches();

  ReportLayout layout_;
  bool loaded_ = false;
  std::string error_;
  std::unordered_map<std::string, int> bandByLabel_, controlByLabel_;
  std::unordered_map<int, int> bandByNumber_, controlByNumber_;

  std::vector<Binding> bindings_;
  std::unordered_map<std::string, int> bindingByName_;
  std::vector<std::function<std::optional<Value>(std::string_view)>> resolvers_;
  std::vector<int> bindingOf_;  // per control: binding index, -1 none, -2 not looked up

  PageQueue own_;
  PageQueue* target_ = &own_;
  std::vector<int> fontIdOf_;   // per control, in the target queue; -1 not known
  std::vector<int> labelIdOf_;  // per control, in the target queue; -1 not known
  std::vector<std::uint32_t> bandLabelIdOf_;

  Units units_ = Units::Thousandths;
  std::string device_;
  bool open_ = false;
  bool printOnClose_ = false;
  bool pageOpen_ = false;
  Page page_;
  int pageNumber_ = 0;
  int y_ = 0;            // where the next detail band goes on the page
  bool pageHasDetail_ = false;
  std::vector<int> openGroups_;           // the open groups, outermost first
  std::vector<std::string> groupValues_;  // the value each opened with
  std::function<void(const BandRef&)> groupBandHook_;
  std::vector<Prepared> prepared_;  // the detail band being printed
  std::vector<Prepared> fixed_;     // the form, header or footer being printed
  std::vector<std::string> problems_;
  std::vector<std::string> reported_;
};

// The report the calling thread prints on: the last one opened and not yet closed, or nullptr.
Report* CurrentReport();

}  // namespace kv::report
