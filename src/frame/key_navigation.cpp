/*
 * Moves the focus by keyboard and highlights the focused control of a runtime window.
 * KeyNavigationClass works in two steps: Init alerts keys on the controls, then TakeEvent turns
 * each alert into a selection or a simulated key press. Its exclusions and Tab pairs must be
 * filled before Init, which reads them to place the alerts. FocusHighlightClass keeps the
 * highlighted control's number, colour, weight and place in its SC fields and savedWeight_; Draw
 * fills them and Erase restores from them, so TakeEvent erases before it draws. Until Init has set
 * the window, both TakeEvent methods do nothing.
 */
#include "frame/key_navigation.h"

#include <algorithm>

#include "platform/runtime/events.h"
#include "platform/runtime/window.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/window_layout.h"

namespace kv {

namespace {

using runtime::ControlKind;

// Kinds of the runtime that have no widget kind of their own here: rich text (40).
constexpr int kRichText = 40;

// These two slots lie below the 251-255 used for the alerts by control kind, so a paired control
// can carry both sets.
constexpr int kSlotTab = 249;
constexpr int kSlotShiftTab = 250;

// The key the runtime sends after Shift+Enter in a multi-line text: the Shift key itself.
constexpr int kShiftKeyAlone = KEY::Shift + KEY::ShiftKey;  // 272

// As a plain number the kind can be compared with kRichText, which has no ControlKind name.
int KindOf(const runtime::Control& c) { return static_cast<int>(c.Kind()); }

}  // namespace

// --- KeyNavigationClass ------------------------------------------------------------------------

bool KeyNavigationClass::Excluded(int control) const {
  return std::find(EXCLUDEDCONTROL.begin(), EXCLUDEDCONTROL.end(), static_cast<std::int16_t>(control)) !=
         EXCLUDEDCONTROL.end();
}

// Gives each control that is not excluded the keys that suit its kind. Keys a control needs for
// itself are left out, and the slot numbers are distinct within a kind so that one alert does not
// replace another.
void KeyNavigationClass::Init(runtime::Window& window, std::uint8_t listsKeepLeftRight) {
  window_ = &window;
  for (int n = 1; n <= window.ControlCount(); ++n) {
    runtime::Control& c = *window.At(n);
    if (!Excluded(n)) {
      switch (c.Kind()) {
        case ControlKind::Text:
        case ControlKind::Spin:
          c.SetAlert(KEY::Enter, 254);
          break;
        // Left and Right are not alerted here, so they stay with the entry for moving within its
        // text.
        case ControlKind::Entry:
          c.SetAlert(KEY::Down, 253);
          c.SetAlert(KEY::Enter, 254);
          c.SetAlert(KEY::Up, 255);
          break;
        case ControlKind::Combo:
        case ControlKind::DropCombo:
          c.SetAlert(KEY::Enter, 255);
          break;
        // Up and Down are left to the list for moving between rows; Left and Right leave it unless
        // the caller keeps them.
        case ControlKind::List:
        case ControlKind::DropList:
          c.SetAlert(KEY::Enter, 253);
          if (listsKeepLeftRight != 1) {
            c.SetAlert(KEY::Right, 254);
            c.SetAlert(KEY::Left, 255);
          }
          break;
        case ControlKind::Button:
          c.SetAlert(KEY::Up, 252);
          c.SetAlert(KEY::Down, 253);
          c.SetAlert(KEY::Right, 254);
          c.SetAlert(KEY::Left, 255);
          break;
        case ControlKind::Radio:
          c.SetAlert(KEY::Enter, 251);
          break;
        case ControlKind::Check:
          c.SetAlert(KEY::Enter, 251);
          c.SetAlert(KEY::Up, 252);
          c.SetAlert(KEY::Down, 253);
          c.SetAlert(KEY::Right, 254);
          c.SetAlert(KEY::Left, 255);
          break;
        default:
          if (KindOf(c) == kRichText) c.SetAlert(KEY::Enter, 254);
          break;
      }
    }
    // A pair works in both directions: with CT 5 and NEXTCT 9, control 5 gets Tab and control 9
    // gets Shift+Tab. A NEXTCT that is not on the window is passed over.
    for (const TabStop& pair : NEXTTABSTOPCONTROLQ) {
      if (pair.CT != n) continue;
      c.SetAlert(KEY::Tab, kSlotTab);
      if (runtime::Control* next = window.At(pair.NEXTCT)) next->SetAlert(KEY::ShiftTab, kSlotShiftTab);
    }
  }
  INITED = 1;
}

// Returns 1 when the key was used up here and 0 when the window manager should go on with the
// event. Key alerts on excluded controls and keys not listed below fall in the second group.
std::uint8_t KeyNavigationClass::TakeEvent() {
  if (!INITED || !window_) return 0;
  const int control = window_->Field();
  if (control == 0 || window_->EventCode() != EVENT::AlertKey || Excluded(control)) return 0;
  const runtime::Control* c = window_->At(control);
  if (!c) return 0;
  switch (KEYCODE()) {
    case KEY::Tab: {
      auto pair = std::find_if(NEXTTABSTOPCONTROLQ.begin(), NEXTTABSTOPCONTROLQ.end(),
                               [&](const TabStop& p) { return p.CT == control; });
      // An explicit pair wins over the window's own tab order.
      window_->Select(pair != NEXTTABSTOPCONTROLQ.end() ? pair->NEXTCT : window_->NextTabStop(control));
      return 1;
    }
    case KEY::ShiftTab: {
      // Looks the pair up from its far end: on control 9 of the pair 5 to 9, Shift+Tab returns to
      // 5. With several pairs leading to one control, the first in the queue decides.
      auto pair = std::find_if(NEXTTABSTOPCONTROLQ.begin(), NEXTTABSTOPCONTROLQ.end(),
                               [&](const TabStop& p) { return p.NEXTCT == control; });
      window_->Select(pair != NEXTTABSTOPCONTROLQ.end() ? pair->CT : window_->NextTabStop(control, true));
      return 1;
    }
    case KEY::Enter:
      // The alert has taken the Enter key, so the multi-line text is sent Shift+Enter instead,
      // followed by the Shift key alone.
      if (c->Kind() == ControlKind::Text || KindOf(*c) == kRichText) {
        SendKey(KEY::ShiftEnter);
        SendKey(kShiftKeyAlone);
      } else {
        SendKey(KEY::Tab);
      }
      return 1;
    case KEY::Up:
    case KEY::Left:
      SendKey(KEY::ShiftTab);
      return 1;
    case KEY::Down:
    case KEY::Right:
      SendKey(KEY::Tab);
      return 1;
    default:
      return 0;
  }
}

void KeyNavigationClass::SendKey(std::int32_t key) {
  if (window_) window_->PressKey(key);
}

// --- FocusHighlightClass -----------------------------------------------------------------------

FocusHighlightClass::Options FocusHighlightClass::Standard() {
  // The box and indicator values are filled in but have no effect while DISPLAYBOX and
  // DISPLAYINDICATOR are 0; a caller can switch them on in its copy.
  Options o;
  o.CHANGECOLOR = 1;
  o.BACKGROUNDCOLOR = runtime::Rgb(255, 255, 204);
  o.USEBOLDTEXT = 0;
  o.BACKGROUNDCOLORREQUIRED = runtime::Rgb(255, 255, 204);
  o.DISPLAYBOX = 0;
  o.BOXFILLCOLOR = runtime::Rgb(255, 255, 128);
  o.BOXBORDERCOLOR = runtime::Rgb(0, 0, 0);
  o.BOXSIZE = 2;
  o.BOXFILLCOLORREQUIRED = runtime::Rgb(255, 255, 128);
  o.BOXBORDERCOLORREQUIRED = runtime::Rgb(0, 0, 0);
  o.DISPLAYINDICATOR = 0;
  o.INDICATORCOLOR = runtime::Rgb(128, 128, 128);
  o.INDICATORCHARACTER = "»";
  o.INDICATOROFFSET = 8;
  return o;
}

void FocusHighlightClass::Init(runtime::Window& window, const Options& o) {
  window_ = &window;
  // Assigns the options part alone; the SC fields and the excluded kinds are not touched.
  static_cast<FocusHighlightOptions&>(*this) = o;
  // Trailing blanks off, at most two characters.
  std::string indicator = o.INDICATORCHARACTER;
  while (!indicator.empty() && indicator.back() == ' ') indicator.pop_back();
  INDICATORCHARACTER = std::string(utf8::Left(indicator, 2));
  // The kinds are appended to the list, so ones a window added before Init stay excluded.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 10, 13, 18, 25, 32, 35, 270, 128, 19, 20, 22, 24, 37, 38, 39, 9})
    AddExcludedType(static_cast<std::int16_t>(kind));
}

void FocusHighlightClass::AddExcludedType(std::int16_t kind) { EXCLUDEDCONTROLTYPE.push_back(kind); }

void FocusHighlightClass::TakeEvent() {
  if (!window_) return;
  switch (window_->EventCode()) {
    case EVENT::Selected:
    case EVENT::TabChanging:
      // Erase must come first: Draw overwrites SCFIELD and the saved colour, after which the
      // former control could not be restored.
      Erase();
      Draw(window_->Focus());
      break;
    case EVENT::Maximized:
    case EVENT::User - 1:  // 1023: a request to draw the highlight again
      Erase();
      // Erase leaves SCFIELD set, so the same control is drawn again, now at its new place. With
      // nothing highlighted SCFIELD is 0 and Draw does nothing.
      Draw(SCFIELD);
      break;
    default:
      break;
  }
}

// Refuses control 0, a number not on the window, read-only or hidden controls and the excluded
// kinds.
std::uint8_t FocusHighlightClass::CanHighlight(std::int32_t control) {
  if (control == 0 || !window_) return 0;
  const runtime::Control* c = window_->At(control);
  if (!c || c->ReadOnly() || !c->Visible()) return 0;
  const auto kind = static_cast<std::int16_t>(KindOf(*c));
  return std::find(EXCLUDEDCONTROLTYPE.begin(), EXCLUDEDCONTROLTYPE.end(), kind) == EXCLUDEDCONTROLTYPE.end();
}

// Decides whether the box uses its "required" colours. `control` must exist on the window; Draw
// has checked that through CanHighlight.
bool FocusHighlightClass::RequiredColours(std::int32_t control) const {
  const runtime::Control& c = *window_->At(control);
  if (!c.Required()) return false;
  std::string picture = c.Picture();
  if (!picture.empty() && picture.front() == '@') picture.erase(0, 1);
  // Setting bit 0x20 turns a capital letter into a small one, so "@N10" and "@n10" both give 'n'.
  const char first = picture.empty() ? '\0' : static_cast<char>(picture.front() | 0x20);
  const std::string contents = c.Text();
  const bool blank = contents.find_first_not_of(' ') == std::string::npos;
  // For a required control: blank contents count, so does "0" under a d picture, and an n picture
  // counts whatever it holds. "@d17" with "0" gives true, "@s20" with "abc" false.
  return blank || (contents == "0" && first == 'd') || first == 'n';
}

void FocusHighlightClass::Draw(std::int32_t control) {
  if (!CanHighlight(control)) {
    // Forgetting the former control keeps a later Erase from restoring it a second time.
    SCFIELD = 0;
    return;
  }
  runtime::Control& c = *window_->At(control);
  SCFIELD = control;
  // Weight and fill are saved before anything below changes them; Erase puts these values back.
  savedWeight_ = c.GetFont().weight;
  SCSTYLE = savedWeight_;
  SCCOLOR = static_cast<std::int32_t>(c.Fill());
  const int kind = KindOf(c);
  if (kind != static_cast<int>(ControlKind::List) && kind != static_cast<int>(ControlKind::DropList) &&
      kind != kRichText && CHANGECOLOR) {
    // A combo's drop-down list keeps its own colours: only the combo's own field is coloured.
    if (USEBOLDTEXT) {
      runtime::Font font = c.GetFont();
      font.weight = 700;
      c.SetFont(font);
    }
    c.SetFill(c.Required() ? BACKGROUNDCOLORREQUIRED : BACKGROUNDCOLOR);
  }
  if (DISPLAYINDICATOR || DISPLAYBOX) {
    // The place is kept because Erase must clear the graphics where they were drawn, even if the
    // control has moved since.
    SCX = static_cast<std::int16_t>(c.X());
    SCY = static_cast<std::int16_t>(c.Y());
    SCW = static_cast<std::int16_t>(c.Width());
    SCH = static_cast<std::int16_t>(c.Height());
  }
  if (DISPLAYBOX) {
    const bool required = RequiredColours(control);
    // The box stands out by BOXSIZE on each side: with SCX 100, SCW 50 and BOXSIZE 2 it starts at
    // 98 and is 54 wide.
    window_->DrawBox(SCX - BOXSIZE, SCY - BOXSIZE, SCW + 2 * BOXSIZE, SCH + 2 * BOXSIZE,
                     required ? BOXBORDERCOLORREQUIRED : BOXBORDERCOLOR, required ? BOXFILLCOLORREQUIRED : BOXFILLCOLOR);
  }
  if (DISPLAYINDICATOR == 1) window_->DrawText(SCX - INDICATOROFFSET, SCY, INDICATORCHARACTER, INDICATORCOLOR);
}

// Undoes Draw from the saved values. It does not reset SCFIELD, on which the redraw in TakeEvent
// depends.
void FocusHighlightClass::Erase() {
  if (SCFIELD == 0 || !window_) return;
  runtime::Control* c = window_->At(SCFIELD);
  if (!c) return;
  const int kind = KindOf(*c);
  // This condition must stay the same as the one in Draw, so that just the controls Draw coloured
  // are restored.
  if (kind != static_cast<int>(ControlKind::List) && kind != static_cast<int>(ControlKind::DropList) &&
      kind != kRichText && CHANGECOLOR) {
    c->SetFill(SCCOLOR);
    if (USEBOLDTEXT) {
      runtime::Font font = c->GetFont();
      font.weight = savedWeight_;
      c->SetFont(font);
    }
  }
  if (DISPLAYBOX) {
    int left = SCX - BOXSIZE, width = SCW + 2 * BOXSIZE;
    // An indicator further out than the box widens the cleared area to take in both. With SCX 100,
    // SCW 50 and offset 8 it runs from 92 to 158.
    if (DISPLAYINDICATOR && INDICATOROFFSET > BOXSIZE) {
      left = SCX - INDICATOROFFSET;
      width = SCW + 2 * INDICATOROFFSET;
    }
    window_->ClearGraphics(left, SCY - BOXSIZE, width, SCH + 2 * BOXSIZE);
  } else if (DISPLAYINDICATOR) {
    // Without a box there is just the strip to the left of the control to clear.
    window_->ClearGraphics(SCX - INDICATOROFFSET, SCY, INDICATOROFFSET, SCH);
  }
}

}  // namespace kv
