#pragma once
// Events and key codes of the runtime's windows.
//
// An event has a code and, for events of a control, the control's number (0 for events of the
// window itself). Key codes: the low byte is the key (the Windows virtual-key code), 256 is added
// for Shift, 512 for Ctrl and 1024 for Alt: Tab 9, Enter 13, Shift+Tab 265, Ctrl+P 592.
#include <string>
#include <string_view>

namespace kv {

namespace EVENT {
// events of a control
inline constexpr int Accepted = 1;      // a button pressed, an entry left after a change, a row chosen
inline constexpr int NewSelection = 2;  // the selection of a list, option or sheet moved
inline constexpr int ScrollUp = 3;
inline constexpr int ScrollDown = 4;
inline constexpr int PageUp = 5;
inline constexpr int PageDown = 6;
inline constexpr int ScrollTop = 7;
inline constexpr int ScrollBottom = 8;
inline constexpr int Locate = 9;
inline constexpr int MouseDown = 10;
inline constexpr int MouseUp = 11;
inline constexpr int MouseIn = 12;
inline constexpr int MouseOut = 13;
inline constexpr int MouseMove = 14;
inline constexpr int AlertKey = 15;     // an alerted key was pressed (KEYCODE() tells which)
inline constexpr int PreAlertKey = 16;
inline constexpr int Dragging = 17;
inline constexpr int Drag = 18;
inline constexpr int Drop = 19;
inline constexpr int TabChanging = 21;  // a sheet is about to show another tab
inline constexpr int Expanded = 24;     // a tree row opened
inline constexpr int Contracted = 25;   // a tree row closed
inline constexpr int Rejected = 26;     // typed text did not fit the entry's picture
inline constexpr int ColumnResized = 27;  // the person resized a list's column (Columns() hold the widths)
inline constexpr int Selected = 257;    // a control received the focus
// events of the window
inline constexpr int CloseWindow = 513;
inline constexpr int CloseDown = 514;
inline constexpr int OpenWindow = 515;
inline constexpr int LoseFocus = 517;
inline constexpr int GainFocus = 518;
inline constexpr int Notify = 522;      // a notification with a code (NOTIFYCODE())
inline constexpr int Timer = 523;
inline constexpr int Moved = 560;
inline constexpr int Sized = 561;
inline constexpr int Restored = 562;
inline constexpr int Maximized = 563;
inline constexpr int Iconized = 564;
// commands of the host's toolbar, posted to the window that has the focus (see classes::ToolbarClass)
inline constexpr int ToolbarInsert = 600;
inline constexpr int ToolbarChange = 601;
inline constexpr int ToolbarDelete = 602;
inline constexpr int ToolbarSelect = 603;
inline constexpr int ToolbarHistory = 604;
inline constexpr int ToolbarHelp = 605;
inline constexpr int ToolbarTop = 606;
inline constexpr int ToolbarPageUp = 607;
inline constexpr int ToolbarUp = 608;
inline constexpr int ToolbarDown = 609;
inline constexpr int ToolbarPageDown = 610;
inline constexpr int ToolbarBottom = 611;
inline constexpr int User = 1024;       // events of the program's own: User, User + 1, ...
}  // namespace EVENT

// Whether an event concerns a control (otherwise the window).
inline constexpr bool IsFieldEvent(int code) { return code > 0 && code < 512; }

namespace KEY {
inline constexpr int Shift = 256;
inline constexpr int Ctrl = 512;
inline constexpr int Alt = 1024;
inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseCenter = 4;
inline constexpr int MouseLeft2 = 5;  // double click
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int ShiftKey = 16;
inline constexpr int CtrlKey = 17;
inline constexpr int AltKey = 18;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Multiply = 106;  // keypad
inline constexpr int Plus = 107;
inline constexpr int Minus = 109;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
inline constexpr int ShiftTab = Shift + Tab;      // 265
inline constexpr int ShiftEnter = Shift + Enter;  // 269
inline constexpr int AltAlone = Alt + AltKey;     // Alt pressed and released alone
inline constexpr int Letter(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
}  // namespace KEY

// A key code as written in layouts and scripts: "F9", "Ctrl+P", "Shift+Tab", "Esc", "Enter", "Alt",
// "KP+" (the keypad's plus; "KP-", "KP*", "KP/" likewise).
// 0 when the text names no key.
int KeyFromName(std::string_view name);
std::string KeyName(int key);

// The last key pressed in a window of the calling thread (0 after SETKEYCODE(0)).
int KEYCODE();
void SETKEYCODE(int key);

}  // namespace kv
