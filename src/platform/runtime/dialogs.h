#pragma once
// The runtime's standard dialogs: files, printers and pop-up menus. Callable from any code and any
// thread; in a scripted run the automation seam answers them (automation.h) and a dialog it does
// not answer fails the run at once, answering "cancelled".
//
//   std::string plik = "/home/anna/faktura.pdf";
//   if (FILEDIALOG("Zapisz jako ...", plik, "PDF|*.pdf", FILEDIALOG_SAVE)) ...
//   if (PRINTERDIALOG("Wybierz Drukarkę")) ...   // the thread's printer is now the chosen one
//   int n = POPUP("&Nowy|&Usuń|-|{Widok|Lista|Drzewo}");  // 1..4, 0 when nothing was chosen
//   if (FONTDIALOG("Wybierz czcionkę", rodzina, rozmiar)) ...  // "Arial", 10
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Flags of FILEDIALOG.
inline constexpr int FILEDIALOG_SAVE = 1;       // a save dialog (else an open dialog)
inline constexpr int FILEDIALOG_KEEPDIR = 2;    // the current folder stays (it always does here)
inline constexpr int FILEDIALOG_NOERROR = 4;    // no message when the file does not exist
inline constexpr int FILEDIALOG_MULTI = 8;      // several files: "folder|name1|name2" (one: its path)
inline constexpr int FILEDIALOG_LONGNAME = 16;  // long names (always)
inline constexpr int FILEDIALOG_DIRECTORY = 32; // a folder instead of a file

// `file` holds the proposed file (or folder) and receives the answer. `filter` is pairs of a
// description and patterns: "PDF|*.pdf|Wszystkie pliki|*.*" (patterns separated by ';'). False when
// the person cancelled; `file` is then unchanged. A save dialog answered by a script with a file
// that exists asks whether to replace it, as the system's dialog asks a person ("Nie": cancelled).
bool FILEDIALOG(std::string_view title, std::string& file, std::string_view filter = {}, int flags = 0);

// Lets the person choose the printer; on true the calling thread's printer (report::CurrentPrinter)
// is the chosen one, with the copies chosen.
bool PRINTERDIALOG(std::string_view title = {});

// A pop-up menu where the mouse is: items separated by "|", "-" a separator line, "{Title|a|b}" a
// submenu, an item starting with "~" disabled and with "+" ticked. Answers the chosen item's number
// counting the items that can be chosen (submenu titles and separators not counted), 0 for none.
int POPUP(std::string_view menu);

// Lets the person choose a font: its family and its size in points. `family` and `size` hold the
// proposal (an empty family or a size of 0: the desktop's own) and receive the answer; the colour
// and the style the person may choose are not kept. False when the person cancelled; both are then
// unchanged. A scripted answer without a size keeps the size proposed.
bool FONTDIALOG(std::string_view title, std::string& family, std::int32_t& size);

namespace runtime {

// One item of a pop-up menu as POPUP reads it.
struct MenuItem {
  std::string text;      // as shown, with its "&"
  int number = 0;        // what POPUP answers; 0 for separators and submenu titles
  int level = 0;         // 0 the menu itself, 1 a submenu ...
  bool separator = false, submenu = false, disabled = false, checked = false;
};
std::vector<MenuItem> ParseMenu(std::string_view menu);

// Qt's filter text of a runtime filter ("PDF|*.pdf" -> "PDF (*.pdf)").
std::string QtFilter(std::string_view filter);

}  // namespace runtime
}  // namespace kv
