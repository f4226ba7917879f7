/*
 * Turns a runtime window and its controls into live Qt widgets, and reports what the person does
 * with them back to the window. Build creates the top-level widget, measures its font to get the
 * scale between window units and pixels, makes the widgets and then copies the state of the
 * controls onto them. Later changes in the window reach the widgets through the Refresh methods,
 * while Qt signals and the event filter carry input the other way as User calls on the window. The
 * counters refreshing_ and rebuilding_ are above zero while this code itself changes widgets, so
 * that handlers do not mistake such a change for the person's. Controls, rows, columns and choices
 * count from 1 in the runtime and mostly from 0 in Qt, hence the many shifts by one.
 */
#include "platform/runtime/window_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QAbstractItemView>

#include <cmath>

#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/fonts.h"

namespace kv::runtime {
namespace {

// Data roles on list items: column 0 carries the row's number from 1, and each cell may carry its
// own selected text and fill colours for RowDelegate to pick up.
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kSelectedColorRole = Qt::UserRole + 2;
constexpr int kSelectedFillRole = Qt::UserRole + 3;

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
// kColorNone must be sorted out by the caller, since any number is taken apart as a colour here.
QColor ToColor(long v) { return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An icon or image name: "~name" is one of the library's resources, anything else a file.
QString ResourcePath(const std::string& name) {
  if (name.empty()) return {};
  // The mark is dropped and the rest looked up among the built-in resources, so "~32redchk.ico"
  // becomes ":/layouts/icons/32redchk.ico".
  if (name[0] == '~') return Q(":/layouts/icons/" + name.substr(1));
  return Q(name);
}

// An existing file for an icon or image name: the name itself, or the PNG of the same base name
// (the library keeps its icons as PNG under the names the windows use, such as "~32redchk.ico").
QString ExistingImage(const std::string& name) {
  QString path = ResourcePath(name);
  if (path.isEmpty()) return {};
  if (QFile::exists(path)) return path;
  const qsizetype dot = path.lastIndexOf('.');
  // The dot must come after the last slash, or a dot in a directory name would be taken for the
  // start of an extension. A name with neither gives -1 for both and no PNG is tried.
  if (dot > path.lastIndexOf('/')) {
    QString png = path.left(dot) + ".png";
    if (QFile::exists(png)) return png;
  }
  return {};
}

QIcon LoadIcon(const std::string& name) {
  QString path = ExistingImage(name);
  if (path.isEmpty()) return {};
  return QIcon(path);  // a missing or unreadable icon shows nothing
}

// A spin box that shows and reads its number through the control's picture: a day number as a
// date ("@d17"), a year blank when 0 ("@n4B").
class PictureSpinBox : public QSpinBox {
 public:
  // Only a reference to the control is kept, so the control must outlive the spin box. The picture
  // is read afresh at each conversion.
  PictureSpinBox(QWidget* parent, const Control& control) : QSpinBox(parent), control_(control) {}

 protected:
  QString textFromValue(int value) const override {
    const std::string& picture = control_.Picture();
    if (picture.empty()) return QSpinBox::textFromValue(value);
    return Q(FormatPicture(Value(static_cast<long long>(value)), picture)).trimmed();
  }
  int valueFromText(const QString& text) const override {
    const std::string& picture = control_.Picture();
    if (picture.empty()) return QSpinBox::valueFromText(text);
    const auto v = TryDeformatPicture(text.toStdString(), picture);
    // Text that does not fit the picture leaves the present value standing instead of turning into
    // 0.
    return v ? static_cast<int>(v->toInt()) : value();
  }
  QValidator::State validate(QString& text, int& pos) const override {
    if (control_.Picture().empty()) return QSpinBox::validate(text, pos);
    // Unfinished text is Intermediate and not Invalid, because Qt refuses a keystroke that makes
    // the text Invalid and the person could not type a date piece by piece.
    if (text.trimmed().isEmpty()) return QValidator::Intermediate;
    return TryDeformatPicture(text.toStdString(), control_.Picture()) ? QValidator::Acceptable
                                                                      : QValidator::Intermediate;
  }

 private:
  const Control& control_;
};

// Merges a control's font over the window's. Name, size and weight fall back one by one when
// unset, so an own size of 0 over a base of 9 gives 9, and 8 if both are 0. Italic is inherited
// only when the control names no font itself, while underline and strikeout come from the control
// alone.
QFont MakeFont(const Font& base, const Font& own) {
  QFont f;
  f.setFamily(Q(report::FreeFontFamily(own.name.empty() ? base.name : own.name)));
  f.setPointSizeF(own.size > 0 ? own.size : (base.size > 0 ? base.size : 8));
  int weight = own.weight ? own.weight : (base.weight ? base.weight : 400);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  f.setItalic(own.italic || (own.name.empty() && base.italic));
  f.setUnderline(own.underline);
  f.setStrikeOut(own.strikeout);
  return f;
}

class LineWidget : public QWidget {
 public:
  using QWidget::QWidget;
  long color = kColorNone;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color == kColorNone ? palette().color(QPalette::WindowText) : ToColor(color));
    // The shape follows from the size in pixels: up to 2 wide is a vertical line, otherwise up to
    // 2 high a horizontal one, and anything larger a diagonal from the top left. Width is tested
    // first, so a 2 by 2 widget draws vertically.
    if (width() <= 2) p.drawLine(0, 0, 0, height());
    else if (height() <= 2) p.drawLine(0, 0, width(), 0);
    else p.drawLine(0, 0, width() - 1, height() - 1);
  }
};

class BoxWidget : public QWidget {
 public:
  using QWidget::QWidget;
  long color = kColorNone, fill = kColorNone;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (fill != kColorNone) p.fillRect(rect(), ToColor(fill));
    p.setPen(color == kColorNone ? palette().color(QPalette::WindowText) : ToColor(color));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle. Shrinking
    // it by 1 keeps the frame within the widget: at 100 by 50 the last column drawn is 99 and the
    // last row 49.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// Draws the graphics a program put on the window, above its controls.
class Overlay : public QWidget {
 public:
  Overlay(QWidget* parent, const Window& w, const WindowView& v) : QWidget(parent), w_(w), v_(v) {
    // The overlay covers the whole window, so clicks have to pass through it to the controls
    // below, and without a background of its own it does not hide them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (const auto& g : w_.Graphics()) {
      // Positions are converted at every paint, in the order the graphics were added, so a later
      // one covers an earlier one.
      QRect r = v_.ToPixels(g.x, g.y, g.width, g.height);
      if (g.kind == Window::Graphic::Kind::Box) {
        if (g.fill != kColorNone) p.fillRect(r, ToColor(g.fill));
        // A box without a colour gets no frame at all here, unlike BoxWidget, which falls back to
        // the palette's text colour.
        if (g.color != kColorNone) {
          p.setPen(ToColor(g.color));
          p.drawRect(r.adjusted(0, 0, -1, -1));
        }
      } else {
        p.setPen(g.color == kColorNone ? palette().color(QPalette::WindowText) : ToColor(g.color));
        // Qt places text by its baseline. Adding the ascent makes the graphic's y the top of the
        // letters. Width and height do not limit the text.
        p.drawText(r.topLeft() + QPoint(0, p.fontMetrics().ascent()), Q(g.text));
      }
    }
  }

 private:
  const Window& w_;
  const WindowView& v_;
};

// Rows of a list may have their own colours when selected.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The option is copied so that the colours of one cell do not carry over to the next. A cell
    // without these roles keeps the highlight colours of the list's palette.
    QStyleOptionViewItem o(option);
    QVariant fg = index.data(kSelectedColorRole), bg = index.data(kSelectedFillRole);
    if (fg.isValid()) o.palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
    if (bg.isValid()) o.palette.setColor(QPalette::Highlight, bg.value<QColor>());
    QStyledItemDelegate::paint(painter, o, index);
  }
};

void SetColors(QWidget* w, long color, long fill) {
  // Starts from the application's palette and not from the widget's present one, so a colour taken
  // away from the control goes back to the default. It also wipes other palette changes, so
  // highlight colours must be set after this call.
  QPalette p = QApplication::palette(w);
  if (color != kColorNone) {
    QColor c = ToColor(color);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
  }
  if (fill != kColorNone) {
    QColor c = ToColor(fill);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
  }
  w->setPalette(p);
  // Without a fill the widget paints no background of its own and what lies behind it shows
  // through.
  w->setAutoFillBackground(fill != kColorNone);
}

Qt::Alignment AlignmentOf(const Control& c) {
  char a = c.Align();
  // With no alignment given, numeric pictures go to the right and everything else to the left.
  if (!a) a = PictureKind(c.Picture()) == 'n' ? 'R' : 'L';
  Qt::Alignment v = a == 'R' ? Qt::AlignRight : (a == 'C' ? Qt::AlignHCenter : Qt::AlignLeft);
  return v | Qt::AlignVCenter;
}

}  // namespace

// Translates a Qt key event into the runtime's key code with Shift, Ctrl and Alt added as bits; 0
// means the runtime has no code for it. Ctrl+F2, for example, becomes KEY::F1 + 1 combined with
// KEY::Ctrl.
int RuntimeKey(const QKeyEvent& e) {
  const int k = e.key();
  int base = 0;
  // Qt numbers letters and digits by their ASCII codes, letters as capitals whether or not Shift
  // is down, so they pass through unchanged.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) base = k;
  else if (k >= Qt::Key_F1 && k <= Qt::Key_F24) base = KEY::F1 + (k - Qt::Key_F1);
  else {
    switch (k) {
      case Qt::Key_Tab: case Qt::Key_Backtab: base = KEY::Tab; break;
      case Qt::Key_Return: case Qt::Key_Enter: base = KEY::Enter; break;
      case Qt::Key_Escape: base = KEY::Esc; break;
      case Qt::Key_Space: base = KEY::Space; break;
      case Qt::Key_PageUp: base = KEY::PageUp; break;
      case Qt::Key_PageDown: base = KEY::PageDown; break;
      case Qt::Key_End: base = KEY::End; break;
      case Qt::Key_Home: base = KEY::Home; break;
      case Qt::Key_Left: base = KEY::Left; break;
      case Qt::Key_Up: base = KEY::Up; break;
      case Qt::Key_Right: base = KEY::Right; break;
      case Qt::Key_Down: base = KEY::Down; break;
      case Qt::Key_Insert: base = KEY::Insert; break;
      case Qt::Key_Delete: base = KEY::Delete; break;
      case Qt::Key_Backspace: base = KEY::Backspace; break;
      // The four arithmetic signs have a code only on the numeric keypad. From the main keys they
      // give 0 and stay ordinary typed characters.
      case Qt::Key_Plus: base = (e.modifiers() & Qt::KeypadModifier) ? KEY::Plus : 0; break;
      case Qt::Key_Minus: base = (e.modifiers() & Qt::KeypadModifier) ? KEY::Minus : 0; break;
      case Qt::Key_Asterisk: base = (e.modifiers() & Qt::KeypadModifier) ? KEY::Multiply : 0; break;
      case Qt::Key_Slash: base = (e.modifiers() & Qt::KeypadModifier) ? KEY::Divide : 0; break;
      default: return 0;
    }
  }
  if (!base) return 0;
  int mods = 0;
  // Qt reports Shift+Tab as a key of its own, Backtab. It was mapped to Tab above, so Shift is
  // added here even if the event does not list it.
  if ((e.modifiers() & Qt::ShiftModifier) || k == Qt::Key_Backtab) mods |= KEY::Shift;
  if (e.modifiers() & Qt::ControlModifier) mods |= KEY::Ctrl;
  if (e.modifiers() & Qt::AltModifier) mods |= KEY::Alt;
  return base | mods;
}

WindowView::WindowView(Window& window) : w_(window) {
  wake_.setSingleShot(true);
  // The slot is empty because the timeout has no work of its own: it only gives a waiting event
  // loop something to handle.
  connect(&wake_, &QTimer::timeout, this, [] {});
}

WindowView::~WindowView() {
  // The lookup tables go first. Destroying the widgets can still send events through the filter,
  // and with empty tables FilterEvent lets them pass without calling the window.
  numbers_.clear();
  viewports_.clear();
  top_.reset();
}

// Four units make one average character width and eight one character height. With baseX_ at 6, 10
// units across are 15 pixels. Position and size are rounded separately.
QRect WindowView::ToPixels(int x, int y, int width, int height) const {
  auto px = [&](int v) { return static_cast<int>(std::lround(v * baseX_ / 4.0)); };
  auto py = [&](int v) { return static_cast<int>(std::lround(v * baseY_ / 8.0)); };
  return QRect(px(x), py(y), px(width), py(height));
}

// The way back from pixels is rounded too, so a pixel position need not survive the round trip:
// with baseX_ at 6, 16 pixels become 11 units, and those become 17 pixels.
int WindowView::XUnits(int pixels) const { return static_cast<int>(std::lround(pixels * 4.0 / baseX_)); }
int WindowView::YUnits(int pixels) const { return static_cast<int>(std::lround(pixels * 8.0 / baseY_)); }

// Gives 0 both for the window itself and for an object that is not registered.
int WindowView::NumberOf(QObject* o) const {
  auto it = numbers_.find(o);
  return it == numbers_.end() ? 0 : it->second;
}

// Finds the page of a tab by counting the tabs before it in the order in which Make adds the
// pages; the two must stay in step. Hidden tabs count as well, since their pages exist but are not
// shown. The parent is compared so that a tab of another sheet cannot shift the count. The result
// is -1 when the tab is not found.
int WindowView::TabIndex(const Control& tab) const {
  int k = 0;
  for (int n : w_.ControlsIn(tab.Parent())) {
    const Control* t = w_.At(n);
    if (t->Kind() != ControlKind::Tab || t->Parent() != tab.Parent()) continue;
    if (n == tab.Number()) return k;
    ++k;
  }
  return -1;
}

// The order matters. The font is measured before anything is placed, because ToPixels depends on
// baseX_ and baseY_, and all widgets exist before the first refresh, because a prompt may need the
// widget of a control that comes after it.
void WindowView::Build() {
  ++refreshing_;
  top_ = std::make_unique<QWidget>(nullptr, Qt::Window);
  // The widget belongs to top_, so Qt must not delete it on closing as well.
  top_->setAttribute(Qt::WA_DeleteOnClose, false);
  const WindowSpec& spec = w_.Spec();
  top_->setFont(MakeFont(spec.font, {}));
  QFontMetricsF fm(top_->font());
  // The average is taken over the 52 letters. The floor of 1 keeps XUnits and YUnits from dividing
  // by zero.
  baseX_ = std::max(1.0, fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0);
  baseY_ = std::max(1.0, fm.height());
  top_->setWindowModality(Qt::ApplicationModal);
  if (!spec.icon.empty()) top_->setWindowIcon(LoadIcon(spec.icon));
  top_->installEventFilter(this);
  // The number 0 marks the window itself, and FilterEvent uses it to tell window events from those
  // of controls.
  numbers_[top_.get()] = 0;
  for (int n = 1; n <= w_.ControlCount(); ++n) Make(*w_.At(n));
  // Made after the controls, so it starts above them. The top-level widget is its parent and
  // deletes it.
  overlay_ = new Overlay(top_.get(), w_, *this);
  RefreshWindow();
  RefreshAll();
  --refreshing_;
}

// Makes the widget for one control and connects its signals; texts, values and positions follow in
// RefreshOne. The control widgets are all direct children of the top-level widget, even those
// inside a group, panel or tab, so coordinates are relative to the window. Handlers keep the
// control's number rather than its widget.
void WindowView::Make(const Control& c) {
  QWidget* parent = top_.get();
  QWidget* widget = nullptr;
  const int n = c.Number();
  switch (c.Kind()) {
    case ControlKind::String:
    case ControlKind::Prompt: {
      auto* l = new QLabel(parent);
      // Keeps Qt from reading markup in a control's text as formatting.
      l->setTextFormat(Qt::PlainText);
      widget = l;
      break;
    }
    case ControlKind::Image: {
      auto* l = new QLabel(parent);
      l->setScaledContents(true);
      widget = l;
      break;
    }
    case ControlKind::Region: widget = new QWidget(parent); break;
    case ControlKind::Line: widget = new LineWidget(parent); break;
    case ControlKind::Box: widget = new BoxWidget(parent); break;
    case ControlKind::Entry: {
      auto* e = new QLineEdit(parent);
      // textEdited comes only from the person's typing and not from setText, so this handler need
      // not look at refreshing_.
      connect(e, &QLineEdit::textEdited, this,
              [this, n](const QString& t) { Safely([&] { w_.UserTyped(n, t.toStdString()); }); });
      widget = e;
      break;
    }
    case ControlKind::Text: {
      auto* t = new QPlainTextEdit(parent);
      // This signal also fires when the program sets the text, so refreshing_ has to be checked,
      // otherwise a refresh would come back as typing.
      connect(t, &QPlainTextEdit::textChanged, this, [this, n, t] {
        if (!refreshing_) Safely([&] { w_.UserTyped(n, t->toPlainText().toStdString()); });
      });
      connect(t, &QPlainTextEdit::cursorPositionChanged, this, [this, n, t] {
        if (!refreshing_) w_.UserCaret(n, t->textCursor().position());
      });
      widget = t;
      break;
    }
    case ControlKind::Button: {
      auto* b = new QPushButton(parent);
      // An auto-default button presses itself on Enter when it has the focus. Switching that off
      // leaves Enter to the window's key handling.
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, [this, n] { Safely([&] { w_.UserPress(n); }); });
      widget = b;
      break;
    }
    case ControlKind::Check: {
      auto* b = new QCheckBox(parent);
      connect(b, &QCheckBox::clicked, this, [this, n](bool on) { Safely([&] { w_.UserChecked(n, on); }); });
      widget = b;
      break;
    }
    case ControlKind::Radio: {
      auto* b = new QRadioButton(parent);
      // Radios with the same parent control share one group. Since all widgets have the same Qt
      // parent, Qt alone would treat the radios of the whole window as a single choice.
      auto& group = groups_[c.Parent()];
      if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
      }
      group->addButton(b);
      // toggled, not clicked: arrow keys move the choice between radios too
      connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
        // A change of choice toggles two radios, and only the one switched on is reported.
        if (on && !refreshing_) Safely([&] { w_.UserChecked(n, true); });
      });
      widget = b;
      break;
    }
    case ControlKind::Option:
      // An option without text is a bare area with no frame. This is settled once, when the widget
      // is made, so RefreshOne has to check which kind it got before setting a title.
      widget = c.Text().empty() ? new QWidget(parent) : static_cast<QWidget*>(new QGroupBox(parent));
      break;
    case ControlKind::Group: widget = new QGroupBox(parent); break;
    case ControlKind::Panel: {
      auto* f = new QFrame(parent);
      f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      widget = f;
      break;
    }
    case ControlKind::List: {
      auto* t = new QTreeWidget(parent);
      t->setRootIsDecorated(c.IsTree());
      t->setUniformRowHeights(true);
      t->setSelectionMode(QAbstractItemView::SingleSelection);
      // Qt does not take ownership of a delegate, so the list is made its parent in order to
      // delete it.
      t->setItemDelegate(new RowDelegate(t));
      connect(t, &QTreeWidget::currentItemChanged, this, [this, n](QTreeWidgetItem* item, QTreeWidgetItem*) {
        // The item is null when nothing is current any more, for instance after the list is
        // emptied, and there is no row to report.
        if (item && !refreshing_) Safely([&] { w_.UserChoice(n, item->data(0, kRowRole).toInt()); });
      });
      connect(t, &QTreeWidget::itemDoubleClicked, this,
              [this, n](QTreeWidgetItem*, int) { Safely([&] { w_.UserAcceptRow(n); }); });
      // The last column stretches with the list: only the widths a person drags are told.
      connect(t->header(), &QHeaderView::sectionResized, this, [this, n, t](int section, int, int pixels) {
        if (refreshing_ || rebuilding_) return;
        if (t->header()->stretchLastSection() && section == t->header()->count() - 1) return;
        Safely([&] { w_.UserColumnWidth(n, section + 1, XUnits(pixels)); });
      });
      // Mouse events of a list arrive at its viewport and not at the list widget, so the viewport
      // needs its own filter and its own table. Keys and focus still come through the list widget,
      // registered at the end of this method.
      t->viewport()->installEventFilter(this);
      viewports_[t->viewport()] = n;
      widget = t;
      break;
    }
    case ControlKind::Combo:
    case ControlKind::DropCombo:
    case ControlKind::DropList: {
      auto* b = new QComboBox(parent);
      b->setEditable(c.Kind() != ControlKind::DropList);
      // activated fires only for a choice by the person, so no check of refreshing_ is needed.
      connect(b, &QComboBox::activated, this, [this, n](int i) { Safely([&] { w_.UserChoice(n, i + 1); }); });
      if (b->lineEdit()) {
        connect(b->lineEdit(), &QLineEdit::textEdited, this,
                [this, n](const QString& t) { Safely([&] { w_.UserTyped(n, t.toStdString()); }); });
        // The edit line is a widget of its own. It is registered under the combo's number so that
        // its events count as the combo's.
        b->lineEdit()->installEventFilter(this);
        numbers_[b->lineEdit()] = n;
      }
      widget = b;
      break;
    }
    case ControlKind::Spin: {
      auto* s = new PictureSpinBox(parent, c);
      connect(s, &QSpinBox::valueChanged, this, [this, n](int v) {
        if (!refreshing_) Safely([&] { w_.UserChoice(n, v); });
      });
      widget = s;
      break;
    }
    case ControlKind::Progress: widget = new QProgressBar(parent); break;
    case ControlKind::Sheet: {
      auto* t = new QTabWidget(parent);
      // The pages stay empty and serve only to give the sheet its tabs. The controls of a tab lie
      // on the window and are shown or hidden by RefreshOne.
      for (int k : w_.ControlsIn(n))
        if (w_.At(k)->Kind() == ControlKind::Tab && w_.At(k)->Parent() == n) t->addTab(new QWidget(t), Q(w_.At(k)->Text()));
      connect(t, &QTabWidget::currentChanged, this, [this, n](int i) {
        if (!refreshing_) Safely([&] { w_.UserChoice(n, i + 1); });
      });
      widget = t;
      break;
    }
    // A tab has no entry in widgets_, so RefreshOne handles it through its sheet.
    case ControlKind::Tab: return;  // a page of its sheet
  }
  widget->installEventFilter(this);
  widgets_[n] = widget;
  numbers_[widget] = n;
}

void WindowView::Show() {
  if (!top_) return;
  if (w_.Maximized()) top_->showMaximized();
  else top_->show();
  if (HasDisplay()) {  // the headless platform has no window stacking
    top_->raise();
    top_->activateWindow();
  }
  // Comes last because a widget takes the keyboard focus only in a window that is shown.
  Focus(w_.Focus());
}

void WindowView::Activate() {
  if (!top_ || !top_->isVisible()) return;
  if (HasDisplay()) top_->raise();  // the headless platform has no window stacking
  top_->activateWindow();
}

void WindowView::HideWindow() {
  if (top_) top_->hide();
}

void WindowView::RefreshWindow() {
  if (!top_) return;
  // Keeps the move and resize made here from being reported as the person's.
  ++refreshing_;
  top_->setWindowTitle(Q(w_.Title()));
  QRect r = ToPixels(w_.X(), w_.Y(), w_.Width(), w_.Height());
  top_->resize(r.size());
  if (w_.Spec().center) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect area = s->availableGeometry();
      // The position is the middle of the free screen area less half the window: in an area of
      // 1920 by 1040 at the origin, an 800 by 600 window lands at 559, 219.
      top_->move(area.center() - QPoint(r.width() / 2, r.height() / 2));
    }
  } else {
    top_->move(r.topLeft());
  }
  SetColors(top_.get(), w_.Spec().color, w_.Spec().fill);
  if (overlay_) {
    overlay_->setGeometry(0, 0, std::max(r.width(), 1), std::max(r.height(), 1));
    overlay_->raise();
  }
  --refreshing_;
}

void WindowView::RefreshGraphics() {
  if (overlay_) overlay_->update();
}

void WindowView::Refresh(const Control& c) {
  if (!top_ || c.Number() == 0) return;
  switch (c.Kind()) {
    case ControlKind::Group: case ControlKind::Option: case ControlKind::Panel: case ControlKind::Sheet:
    case ControlKind::Tab:
      RefreshAll();  // what is inside may have appeared, vanished or moved tab
      return;
    default: RefreshOne(c);
  }
}

void WindowView::RefreshAll() {
  if (!top_) return;
  for (int n = 1; n <= w_.ControlCount(); ++n) RefreshOne(*w_.At(n));
  // The drawings must stay above the controls, so the overlay is lifted again after every full
  // refresh.
  if (overlay_) overlay_->raise();
}

// Throws away the list's items and makes them anew. rows_ then holds them in row order, row 1 at
// index 0, which RefreshOne relies on to select a row. clear() deletes the old items, so the
// stored pointers are dropped with them. rebuilding_ keeps the column widths set here from being
// reported as dragged.
void WindowView::RebuildList(const Control& c) {
  auto* t = static_cast<QTreeWidget*>(widgets_[c.Number()]);
  ++rebuilding_;
  t->clear();
  auto& items = rows_[c.Number()];
  items.clear();
  const auto& columns = c.Columns();
  // A list without declared columns still gets one, so the first cell of each row is shown.
  const int count = std::max<int>(1, static_cast<int>(columns.size()));
  t->setColumnCount(count);
  QStringList headers;
  for (const auto& col : columns) headers << Q(col.header);
  t->setHeaderLabels(headers);
  t->setHeaderHidden(columns.empty() || c.NoHeader());
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].width > 0) t->setColumnWidth(static_cast<int>(i), ToPixels(0, 0, columns[i].width, 0).width());
  // For a tree, holds the latest item at each level, level 1 at index 0, and so the branch the
  // next row can hang on.
  std::vector<QTreeWidgetItem*> parents;
  int row = 0;
  for (const auto& r : c.Rows()) {
    ++row;
    QTreeWidgetItem* parentItem = nullptr;
    if (c.IsTree()) {
      int level = std::max(1, r.level);
      // Cutting to the row's level forgets deeper items of the previous branch, and growing fills
      // the gap with null. After levels 1, 2, 2, a row of level 1 shrinks this to one entry. A
      // level 3 row directly after level 1 finds null at index 1 and is placed at the top.
      parents.resize(static_cast<std::size_t>(level));
      parentItem = level > 1 ? parents[static_cast<std::size_t>(level - 2)] : nullptr;
    }
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(t);
    item->setData(0, kRowRole, row);
    for (std::size_t k = 0; k < r.cells.size() && static_cast<int>(k) < count; ++k) {
      const ListCell& cell = r.cells[k];
      const int col = static_cast<int>(k);
      std::string text = cell.text;
      if (k < columns.size() && !columns[k].picture.empty())
        text = FormatPicture(DeformatPicture(cell.text, columns[k].picture), columns[k].picture);
      item->setText(col, Q(text));
      // Icon numbers count from 1 in the control's icon list. With 0, or a number past the end,
      // the cell has no icon.
      if (cell.icon > 0 && static_cast<std::size_t>(cell.icon) <= c.ListIcons().size())
        item->setIcon(col, LoadIcon(c.ListIcons()[static_cast<std::size_t>(cell.icon - 1)]));
      if (cell.color != kColorNone) item->setForeground(col, ToColor(cell.color));
      if (cell.fill != kColorNone) item->setBackground(col, ToColor(cell.fill));
      // The cell's own selected colours win over those of the whole list.
      long sc = cell.selectedColor != kColorNone ? cell.selectedColor : c.SelectedColor();
      long sf = cell.selectedFill != kColorNone ? cell.selectedFill : c.SelectedFill();
      if (sc != kColorNone) item->setData(col, kSelectedColorRole, ToColor(sc));
      if (sf != kColorNone) item->setData(col, kSelectedFillRole, ToColor(sf));
      if (k < columns.size() && (!columns[k].fontName.empty() || columns[k].fontSize > 0)) {
        QFont f = t->font();
        if (!columns[k].fontName.empty()) f.setFamily(Q(columns[k].fontName));
        if (columns[k].fontSize > 0) f.setPointSize(columns[k].fontSize);
        item->setFont(col, f);
      }
      if (c.BoldColumn() == col + 1) {
        QFont f = t->font();
        f.setBold(true);
        item->setFont(col, f);
      }
      if (k < columns.size()) {
        char a = columns[k].align;
        item->setTextAlignment(col, (a == 'R' ? Qt::AlignRight : a == 'C' ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
      }
    }
    if (c.IsTree()) parents[static_cast<std::size_t>(std::max(1, r.level) - 1)] = item;
    items.push_back(item);
  }
  // Rows are opened only after the whole tree is built, when the parents have their children.
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->setExpanded(c.Rows()[i].expanded);
  --rebuilding_;
}

// Refills a combo's entries. Clearing also loses the current entry and the edit text, which
// RefreshOne puts back right after the call.
void WindowView::RebuildEntries(const Control& c) {
  auto* b = static_cast<QComboBox*>(widgets_[c.Number()]);
  b->clear();
  const auto entries = c.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The icon numbers may be fewer than the entries; an entry without one gets 0, meaning no
    // icon.
    const int icon = i < c.EntryIcons().size() ? c.EntryIcons()[i] : 0;
    if (icon >= 1 && static_cast<std::size_t>(icon) <= c.ListIcons().size())
      b->addItem(LoadIcon(c.ListIcons()[static_cast<std::size_t>(icon - 1)]), Q(entries[i]));
    else
      b->addItem(Q(entries[i]));
  }
  if (c.Kind() == ControlKind::DropList || !c.Entries().empty()) b->setMaxVisibleItems(c.drop_ > 0 ? c.drop_ : 10);
}

// Copies one control's state onto its widget and can be repeated at any time. Some settings are
// written only when they differ, since setting them again would disturb what the person is doing.
void WindowView::RefreshOne(const Control& c) {
  const int n = c.Number();
  // A tab has no widget of its own: its text, visibility and enabled state belong to a page of the
  // parent sheet.
  if (c.Kind() == ControlKind::Tab) {
    auto it = widgets_.find(c.Parent());
    if (it == widgets_.end()) return;
    auto* sheet = static_cast<QTabWidget*>(it->second);
    int i = TabIndex(c);
    if (i < 0) return;
    ++refreshing_;
    sheet->setTabText(i, Q(c.Text()));
    sheet->setTabVisible(i, !c.Hidden());
    sheet->setTabEnabled(i, !c.Disabled());
    --refreshing_;
    return;
  }
  auto it = widgets_.find(n);
  if (it == widgets_.end()) return;
  QWidget* w = it->second;
  ++refreshing_;
  // Silences the widget's own signals. The counter above is still needed, because events reaching
  // the filter and signals of inner objects, such as a list's header, are not blocked.
  const QSignalBlocker block(w);
  w->setGeometry(ToPixels(c.X(), c.Y(), c.Width(), c.Height()));
  w->setFont(MakeFont(w_.Spec().font, c.GetFont()));
  {
    // With the tooltip object's title the tip shows as a small box headed by it.
    std::string tip = w_.ShownTip(c);
    const auto& style = w_.GetTooltipStyle();
    std::string title = style && !c.Tip().empty() ? style->Title() : std::string();
    // The headed form is HTML, so title and tip are escaped to show characters such as < as they
    // are.
    if (!title.empty() && !tip.empty())
      w->setToolTip("<b>" + Q(title).toHtmlEscaped() + "</b><br>" + Q(c.Tip()).toHtmlEscaped());
    else
      w->setToolTip(Q(tip));
  }
  w->setEnabled(c.Enabled());
  SetColors(w, c.Color(), c.Fill());
  const QString text = Q(c.Text());
  switch (c.Kind()) {
    case ControlKind::String:
    case ControlKind::Prompt: {
      auto* l = static_cast<QLabel*>(w);
      l->setText(c.Kind() == ControlKind::Prompt ? text : QString(text).replace("&", "&&"));
      l->setAlignment(c.Align() == 'R' ? Qt::AlignRight | Qt::AlignVCenter
                      : c.Align() == 'C' ? Qt::AlignHCenter | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
      if (c.Kind() == ControlKind::Prompt) {
        // The prompt is tied to the next tab stop, so its underlined letter moves the focus to
        // that control. 0 means there is none.
        int next = w_.NextTabStop(n);
        if (next && widgets_.count(next)) l->setBuddy(widgets_[next]);
      }
      break;
    }
    case ControlKind::Image: {
      auto* l = static_cast<QLabel*>(w);
      QString path = ExistingImage(c.File().empty() ? c.Text() : c.File());
      if (l->property("kvImage").toString() != path) {  // loaded again only when it changed
        l->setProperty("kvImage", path);
        // The old movie is taken off the label and deleted by hand; as a child of the label it
        // would otherwise live as long as the label does.
        if (QMovie* old = l->movie()) {
          l->setMovie(nullptr);
          delete old;
        }
        if (path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive)) {
          auto* movie = new QMovie(path, QByteArray(), l);  // animated, as the group run's gears
          l->setMovie(movie);
          movie->start();
        } else {
          QPixmap pm;
          // With no image found the empty pixmap is set all the same, which clears the former
          // picture.
          if (!path.isEmpty()) pm.load(path);
          l->setPixmap(pm);
        }
      }
      break;
    }
    case ControlKind::Line: static_cast<LineWidget*>(w)->color = c.Color(); w->update(); break;
    case ControlKind::Box:
      static_cast<BoxWidget*>(w)->color = c.Color();
      static_cast<BoxWidget*>(w)->fill = c.Fill();
      // SetColors has just turned this on for a box with a fill, but BoxWidget paints its fill
      // itself.
      w->setAutoFillBackground(false);
      w->update();
      break;
    case ControlKind::Entry: {
      auto* e = static_cast<QLineEdit*>(w);
      // Setting the text moves the cursor to the end and drops the selection, so equal text is
      // left alone while the person types.
      if (e->text() != text) e->setText(text);
      e->setReadOnly(c.ReadOnly());
      e->setEchoMode(c.password_ ? QLineEdit::Password : QLineEdit::Normal);
      e->setAlignment(AlignmentOf(c));
      // Only a string picture limits how many characters can be typed.
      if (int width = PictureWidth(c.Picture()); width > 0 && PictureKind(c.Picture()) == 's') e->setMaxLength(width);
      break;
    }
    case ControlKind::Text: {
      auto* t = static_cast<QPlainTextEdit*>(w);
      if (t->toPlainText() != text) t->setPlainText(text);
      t->setReadOnly(c.ReadOnly());
      // The caret is placed only when the flag says so, and the flag is cleared at once, so later
      // refreshes leave the caret where the person put it. A position past the end is cut back:
      // caret 9 in a text of 5 characters goes to 5.
      if (c.caretMoved_) {
        QTextCursor cursor = t->textCursor();
        cursor.setPosition(std::min(c.Caret(), static_cast<int>(t->toPlainText().size())));
        t->setTextCursor(cursor);
        const_cast<Control&>(c).caretMoved_ = false;
      }
      break;
    }
    case ControlKind::Button: {
      auto* b = static_cast<QPushButton*>(w);
      b->setText(text);
      b->setIcon(LoadIcon(c.Icon()));
      b->setFlat(c.flat_);
      break;
    }
    case ControlKind::Check: {
      auto* b = static_cast<QCheckBox*>(w);
      b->setText(text);
      b->setChecked(c.Checked());
      break;
    }
    case ControlKind::Radio: {
      auto* b = static_cast<QRadioButton*>(w);
      b->setText(text);
      auto& group = groups_[c.Parent()];
      // An exclusive group does not let its checked button be switched off, so a state with no
      // radio chosen could not be shown. The rule is lifted for this one change.
      if (group) group->setExclusive(false);
      b->setChecked(c.Checked());
      if (group) group->setExclusive(true);
      break;
    }
    case ControlKind::Option:
    case ControlKind::Group:
      if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
      break;
    case ControlKind::List: {
      auto* t = static_cast<QTreeWidget*>(w);
      // Built on the first refresh too: a list with columns and no rows yet shows its headers.
      auto built = rowsVersion_.find(n);
      // Rebuilding is costly and resets scrolling and opened branches, so it is done only when the
      // version or the number of rows has changed.
      if (built == rowsVersion_.end() || built->second != c.rowsVersion_ || rows_[n].size() != c.Rows().size()) {
        RebuildList(c);
        rowsVersion_[n] = c.rowsVersion_;
      }
      auto& items = rows_[n];
      // Choice 3 of 3 rows selects index 2, while 0 or a number past the last row clears the
      // selection.
      if (c.Choice() >= 1 && static_cast<std::size_t>(c.Choice()) <= items.size())
        t->setCurrentItem(items[static_cast<std::size_t>(c.Choice() - 1)]);
      else
        t->setCurrentItem(nullptr);
      // Must follow SetColors above, which replaces the palette at every refresh.
      if (c.SelectedColor() != kColorNone || c.SelectedFill() != kColorNone) {
        QPalette p = t->palette();
        if (c.SelectedColor() != kColorNone) p.setColor(QPalette::HighlightedText, ToColor(c.SelectedColor()));
        if (c.SelectedFill() != kColorNone) p.setColor(QPalette::Highlight, ToColor(c.SelectedFill()));
        t->setPalette(p);
      }
      break;
    }
    case ControlKind::Combo:
    case ControlKind::DropCombo:
    case ControlKind::DropList: {
      auto* b = static_cast<QComboBox*>(w);
      if (rowsVersion_[n] != c.rowsVersion_ || b->count() != static_cast<int>(c.Entries().size())) {
        RebuildEntries(c);
        rowsVersion_[n] = c.rowsVersion_;
      }
      // Choice 0 becomes -1, Qt's sign for no entry. Selecting an entry also writes its text into
      // the edit line, so the control's own text is set after it.
      b->setCurrentIndex(c.Choice() - 1);
      if (b->isEditable() && b->currentText() != text) b->setEditText(text);
      if (c.DropColor() != kColorNone || c.DropFill() != kColorNone) {
        // The drop-down list is a separate widget with its own palette, so the combo's colours are
        // not touched.
        QPalette p = b->view()->palette();
        if (c.DropColor() != kColorNone) p.setColor(QPalette::Text, ToColor(c.DropColor()));
        if (c.DropFill() != kColorNone) p.setColor(QPalette::Base, ToColor(c.DropFill()));
        b->view()->setPalette(p);
      }
      break;
    }
    case ControlKind::Spin: {
      auto* s = static_cast<QSpinBox*>(w);
      // The range comes before the value, because Qt forces a value into the range in force: with
      // the default 0 to 99, a value of 2024 would end as 99.
      s->setRange(c.RangeLow(), c.RangeHigh());
      s->setSingleStep(c.Step());
      s->setValue(static_cast<int>(c.GetValue().toInt()));
      s->setReadOnly(c.ReadOnly());
      s->setAlignment(AlignmentOf(c));
      break;
    }
    case ControlKind::Progress: {
      auto* p = static_cast<QProgressBar*>(w);
      // Here too the range comes first: a progress bar ignores a value outside it.
      p->setRange(c.RangeLow(), c.RangeHigh());
      p->setValue(c.Choice());
      break;
    }
    case ControlKind::Sheet: static_cast<QTabWidget*>(w)->setCurrentIndex(c.Choice() - 1); break;
    default: break;
  }
  // Visibility comes last, so a widget that appears does so with its position, text and colours
  // already in place.
  w->setVisible(c.Visible());
  --refreshing_;
}

void WindowView::Focus(int control) {
  auto it = widgets_.find(control);
  if (it == widgets_.end()) return;
  // The counter keeps the focus event from being reported as the person's move. A number without a
  // widget, such as 0, does nothing.
  ++refreshing_;
  it->second->setFocus(Qt::OtherFocusReason);
  --refreshing_;
}

// Starting again replaces a wait still running. The floor of 1 keeps zero and negative times from
// reaching the timer.
void WindowView::ArmTimer(int milliseconds) { wake_.start(std::max(1, milliseconds)); }

// Draws the window with its controls and overlay into a picture and writes it as PNG. Success
// clears the runtime's error state and a failed write sets it, but without a built window the
// result is false and the error state stays as it was.
bool WindowView::SaveAsPng(const std::string& file) {
  if (!top_) return false;
  QPixmap pm = top_->grab();
  if (pm.isNull() || !pm.save(Q(file), "PNG")) {
    SetError(kErrAccessDenied, "Nie można zapisać obrazu okna w pliku " + file, file);
    return false;
  }
  ClearError();
  return true;
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
  try {
    return FilterEvent(watched, event);
  } catch (...) {  // Qt cannot carry it: the window throws it again from Accept
    w_.KeepFromWidgets(std::current_exception());
    return true;
  }
}

// The row and column (from 1; 0 none) of a list's widget at a point of its viewport.
std::pair<int, int> WindowView::RowAt(int control, const QPoint& at) const {
  auto it = widgets_.find(control);
  if (it == widgets_.end()) return {0, 0};
  auto* t = static_cast<QTreeWidget*>(it->second);
  QTreeWidgetItem* item = t->itemAt(at);
  // The number stored in the item is used and not its place on the screen, which differs once
  // branches of a tree are closed.
  const int row = item ? item->data(0, kRowRole).toInt() : 0;
  // Right of the last column Qt answers -1, which becomes 0, no column.
  const int column = t->header()->logicalIndexAt(at.x()) + 1;
  return {row, std::max(0, column)};
}

// Mouse buttons, drags and the wheel on a list's rows.
bool WindowView::FilterListMouse(int n, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint at = m->position().toPoint();
      const auto [row, column] = RowAt(n, at);
      if (m->button() == Qt::LeftButton) {
        // Remembers where a possible drag begins. The point is kept in screen coordinates because
        // the button may be released over another list.
        drag_ = {n, row, m->globalPosition().toPoint()};
        w_.UserListMouse(n, row, column, KEY::MouseLeft);
        return false;  // the widget highlights the row as well
      }
      if (m->button() == Qt::RightButton) {
        w_.UserListMouse(n, row, column, KEY::MouseRight);
        // The event is swallowed, so the widget does not act on the right button itself and the
        // window alone decides what happens to the row.
        return true;
      }
      return false;
    }
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      // If the list does not alert the double click, it goes on to Qt, whose itemDoubleClicked
      // signal leads to UserAcceptRow. If it does, the alert takes the place of accepting the row.
      if (m->button() != Qt::LeftButton || !w_.At(n)->Alerted(KEY::MouseLeft2)) return false;
      const auto [row, column] = RowAt(n, m->position().toPoint());
      w_.UserListMouse(n, row, column, KEY::MouseLeft2);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      const Drag started = drag_;
      // The drag ends with any release, whatever comes of it, so it is cleared before the tests
      // below.
      drag_ = {};
      if (m->button() != Qt::LeftButton || started.control != n) return false;
      const QPoint global = m->globalPosition().toPoint();
      // A shorter move counts as a click with an unsteady hand. The distance is the sum of both
      // directions, so 3 across and 4 down make 7.
      if ((global - started.at).manhattanLength() < QApplication::startDragDistance()) return false;
      // Climbs from the widget under the pointer until it meets the viewport of one of this
      // window's lists. Only a different list counts as a target; over the same list, or over
      // none, nothing is reported.
      for (QWidget* under = QApplication::widgetAt(global); under; under = under->parentWidget()) {
        auto v = viewports_.find(under);
        if (v == viewports_.end()) continue;
        if (v->second == n) return false;
        const auto [row, column] = RowAt(v->second, under->mapFromGlobal(global));
        w_.UserDragRow(n, started.row, v->second, row);
        return true;
      }
      return false;
    }
    case QEvent::Wheel: {
      // The wheel goes to the program only for a paged list, which is asked for other rows instead
      // of being scrolled by Qt. A negative delta means the wheel was turned towards the person,
      // hence down.
      if (!w_.At(n)->Paged()) return false;
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (delta) w_.UserListScroll(n, delta < 0 ? EVENT::ScrollDown : EVENT::ScrollUp);
      return true;
    }
    default: return false;
  }
}

bool WindowView::FilterEvent(QObject* watched, QEvent* event) {
  // Viewports are looked up first, since they are not in numbers_ and would be passed over by the
  // test below.
  if (auto v = viewports_.find(watched); v != viewports_.end()) return FilterListMouse(v->second, event);
  auto number = numbers_.find(watched);
  if (number == numbers_.end()) return false;
  const int n = number->second;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      // Any other key pressed after Alt resets this, so Alt+F does not count as Alt alone when Alt
      // is released.
      altAlone_ = k->key() == Qt::Key_Alt;
      int key = RuntimeKey(*k);
      if (!key) return false;
      // A key the window wants is handled there and swallowed. For any other key only the code is
      // recorded, and the widget still receives it, as ordinary typing needs.
      if (w_.WantsKey(key)) {
        if (Control* list = w_.At(w_.Focus()); list && list->TakesLocatorKey(key)) {
          // A pause as long as the desktop's own lists allow between two letters starts a new search.
          if (!typed_.isValid() || typed_.elapsed() > QApplication::keyboardInputInterval()) list->located_.clear();
          // The clock starts again with each letter, so the pause is measured between two letters
          // and not from the start of the search.
          typed_.start();
        }
        w_.UserKey(key);
        return true;
      }
      SETKEYCODE(key);
      return false;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Alt && altAlone_) {
        altAlone_ = false;
        if (w_.WantsKey(KEY::AltAlone)) {
          w_.UserKey(KEY::AltAlone);
          return true;
        }
        SETKEYCODE(KEY::AltAlone);
      }
      return false;
    }
    case QEvent::FocusIn:
      // Focus set by this class itself is left out, as is the window, whose number is 0.
      if (!refreshing_ && n) w_.UserFocus(n);
      return false;
    case QEvent::Enter:
      if (n && w_.At(n)->Kind() == ControlKind::Region) w_.UserMouse(n, EVENT::MouseIn);
      return false;
    case QEvent::Leave:
      if (n && w_.At(n)->Kind() == ControlKind::Region) w_.UserMouse(n, EVENT::MouseOut);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // The right button on a control that alerts it (a list's pop-up menu): focus, then the key.
      if (n && event->type() == QEvent::MouseButtonPress &&
          static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && w_.At(n)->Alerted(KEY::MouseRight)) {
        w_.UserFocus(n);
        w_.UserKey(KEY::MouseRight);
        return true;
      }
      if (n && w_.At(n)->Kind() == ControlKind::Region) {
        auto* m = static_cast<QMouseEvent*>(event);
        // The point is converted from the region's own coordinates to the window's, which is what
        // the program gets, in units.
        QPoint at = static_cast<QWidget*>(watched)->mapTo(top_.get(), m->position().toPoint());
        // A move without the left button gives 0 and is not reported.
        int code = event->type() == QEvent::MouseButtonPress     ? EVENT::MouseDown
                   : event->type() == QEvent::MouseButtonRelease ? EVENT::MouseUp
                   : (m->buttons() & Qt::LeftButton)             ? EVENT::Dragging
                                                                 : 0;
        if (code) w_.UserMouseAt(n, code, XUnits(at.x()), YUnits(at.y()));
      }
      return false;
    case QEvent::Close:
      if (n == 0) {
        // The window does not close by itself: the event is refused and the request handed on
        // through UserClose.
        event->ignore();
        w_.UserClose();
        return true;
      }
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      // Only a person's switching between windows on a real screen (opening gives GainFocus itself).
      if (n == 0 && HasDisplay() && top_->isVisible() && shownOnce_) w_.UserFocusOfWindow(event->type() == QEvent::WindowActivate);
      // Set after the test above, so the first activation, which belongs to the opening, is not
      // reported as a switch.
      if (n == 0 && event->type() == QEvent::WindowActivate) shownOnce_ = true;
      return false;
    case QEvent::WindowStateChange:
      // Spontaneous events come from the window system and not from the program, so only changes
      // made from outside are passed on.
      if (n == 0 && event->spontaneous()) w_.UserMaximized(top_->isMaximized());
      return false;
    case QEvent::Move:
    case QEvent::Resize:
      if (n == 0 && event->spontaneous() && !refreshing_) {
        QRect g = top_->geometry();
        w_.UserMovedOrSized(XUnits(g.x()), YUnits(g.y()), XUnits(g.width()), YUnits(g.height()));
        // The overlay is in no layout and has to follow the new size by hand, or drawings in the
        // added area would be cut off.
        if (overlay_) overlay_->setGeometry(0, 0, g.width(), g.height());
      }
      return false;
    default: return false;
  }
}

}  // namespace kv::runtime
