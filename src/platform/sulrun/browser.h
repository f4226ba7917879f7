#pragma once
// Services for the library's lists (browses): the columns each user arranged (which are shown, in
// which order, how wide), the window in which he arranges them, the export of every row of a list
// to a spreadsheet file, the lock state of the highlighted record, and the splitter between a tree
// and a list.
//
// A list names itself ("Kontrahent_Brw") and tells the services its columns once
// (DefineBrowserColumns); the settings are then per user and list in KOLUMNA_LISTY:
//
//   DefineBrowserColumns("Kontrahent_Brw", 2, 24, columns);   // columns 2..24 can be arranged
//   std::int32_t first = 0, last = 0;
//   POBIERZZAKRESKOLUMNBROWSERA("Kontrahent_Brw", first, last);
//   for (int c = first; c <= last; ++c) ... POBIERZKOLUMNEFORMAT(...), POBIERZKOLUMNEROZMIAR(...)
//   ...
//   USTAWKOLUMNE("Kontrahent_Brw", c, format, width);           // when the list closes
//
// A column's format text is "<pozycja>|<widoczna>": its place among the list's configurable
// columns (from 1) and 1 when it is shown, 0 when hidden. A column never arranged has its own
// place, is shown and has the width the list defined.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window.h"

namespace kv::sulrun {

struct BrowserColumn {
  std::string header;  // "Nazwa kontrahenta"
  int width = 60;      // dialog units, the list's own
};

// The list's configurable columns: numbers `first` to `last` (columns[0] is column `first`).
// A second definition of the same list replaces the first.
void DefineBrowserColumns(std::string_view list, std::int32_t first, std::int32_t last,
                          std::vector<BrowserColumn> columns);

// The first and last configurable column of the list (first 1, last 0 for a list never defined:
// no column).
void POBIERZZAKRESKOLUMNBROWSERA(std::string_view list, std::int32_t& first, std::int32_t& last);
// The user's format of a column ("3|1"), its own default when never arranged.
std::string POBIERZKOLUMNEFORMAT(std::string_view list, std::int32_t column);
// The user's width of a column, the list's own when never arranged.
std::int32_t POBIERZKOLUMNEROZMIAR(std::string_view list, std::int32_t column);
// Stores the user's format and width of a column (nothing without a logged-in user: error 5).
void USTAWKOLUMNE(std::string_view list, std::int32_t column, std::string_view format, std::int32_t width);

// A format text read: the column's place (from 1) and whether it is shown; a text that is no
// format gives the column's own place and shown.
struct ColumnFormat {
  int position = 0;
  bool shown = true;
};
ColumnFormat ReadColumnFormat(std::string_view format, int ownPosition);
std::string WriteColumnFormat(const ColumnFormat& format);

// The window "Konfiguracja kolumn" for the list's configurable columns: the person shows or hides
// each (a double click, the space bar, "Pokaż/ukryj"), moves it up or down, sets its width, or
// takes the list's own arrangement back ("Domyślne"). "Zatwierdź" stores every column
// (USTAWKOLUMNE) and answers 1 (the list should load its columns again); "Anuluj" answers 0. A
// list without configurable columns says so and answers 0.
std::uint8_t KONFIGURACJA_KOLUMN(std::string_view list);

// The rows of a list for EXPORTBROWSERTOEXCEL: its headers, and `next`, which fills the cells of
// the next row (in the headers' order) and answers Row, or End after the last one, or Failed when
// a row could not be read (the error status then says why). The rows are read one at a time, so a
// list of any length is written in bounded memory.
struct BrowserExport {
  enum class Read { Row, End, Failed };
  std::string list;                  // the list's name: the file is proposed as "<list>.csv"
  std::vector<std::string> headers;
  std::function<Read(std::vector<std::string>& cells)> next;
};

// Writes every row of the list into a CSV file a spreadsheet opens (platform/sulrun/text_export.h:
// ";" between quoted fields, CR LF, Windows-1250 unless the setting [eksport] strona_kodowa says
// UTF-8, a field that looks like a formula defused by an apostrophe). Without `file` a save dialog
// "Eksport do Excela" asks where (in GLO:LASTUSERPATH, else the documents folder); cancelling it
// writes nothing and answers 0. With `option` 1 the person is told how many rows went where
// ("Wyeksportowano n wierszy do pliku …"). The file takes its target's place only when written
// whole: a file that cannot be written, or a row that cannot be read, is reported and an existing
// file stays as it was. Answers 1 when the file was written whole.
std::uint8_t EXPORTBROWSERTOEXCEL(const BrowserExport& rows, std::uint8_t option = 1, std::string_view file = {});

// Shows who holds a record for editing and its state, in the control "?STATUSDOK" of the calling
// thread's top window (when it has one) and in StatusDokumentu(): "Kontrahent: wolny" or
// "Kontrahent: edytuje użytkownik kwisniewska (Katarzyna Wiśniewska)"; a state other than 0 adds
// ", stan N". A record is held when `holder` (its SEMAFOR, the user's id) is above 0; 0 or less is
// free. The three flags are accepted as the callers pass them and change nothing.
void POKAZSTATUSDOK(std::string_view object, double holder, std::uint8_t state, std::uint8_t flag1 = 0,
                    std::uint8_t flag2 = 0, std::uint8_t flag3 = 0);
// The text POKAZSTATUSDOK showed last on the calling thread.
std::string StatusDokumentu();

// Moves the splitter `splitter` of `window` by `offset` units to the right (left when negative)
// and resizes the controls on its two sides: `left` grows, `right` moves and shrinks by as much.
// Neither side gets narrower than 10 units: the move is cut short instead. Answers the offset
// actually made.
std::int32_t USTAWSPLIT(runtime::Window& window, std::string_view left, std::string_view splitter,
                        std::string_view right, std::int32_t offset);

}  // namespace kv::sulrun
