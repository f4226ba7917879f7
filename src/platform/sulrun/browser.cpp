/*
 * Keeps the column ranges of lists in a shared registry and each user's column layout in
 * KOLUMNA_LISTY, and lets the user change that layout in a window. DefineBrowserColumns has to
 * register a list before KONFIGURACJA_KOLUMN can open for it. The window works on its own copy of
 * the layout and writes it through USTAWKOLUMNE when OK is accepted. The rest exports rows to a
 * delimited text file, describes who holds a document, and shifts a splitter between two controls.
 */
#include "platform/sulrun/browser.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/classes/window_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/shell/settings.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text_export.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

// The defaults form an empty range (last below first), which is also how an unregistered list
// looks to callers.
struct ListDefinition {
  std::int32_t first = 1, last = 0;
  std::vector<BrowserColumn> columns;
};

// Guards the map returned by Lists(); hold it for every access.
std::mutex g_listsMutex;
std::map<std::string, ListDefinition>& Lists() {
  static std::map<std::string, ListDefinition> lists;
  return lists;
}

// Returns a copy, so callers can use the definition after the lock is released.
ListDefinition DefinitionOf(std::string_view list) {
  std::lock_guard lock(g_listsMutex);
  auto it = Lists().find(FoldedKey(Trimmed(list)));
  return it == Lists().end() ? ListDefinition{} : it->second;
}

// The name as stored in LISTA: trimmed, but not folded like the registry key.
std::string ListName(std::string_view list) { return std::string(Trimmed(list)); }

// The stored format and width of a column; nothing when never stored.
struct Stored {
  bool found = false;
  std::string format;
  std::int32_t width = 0;
};
// A failed read gives the same answer as a missing row, so callers fall back to the default layout
// in both cases.
Stored StoredColumn(std::string_view list, std::int32_t column) {
  return Guarded(Stored{}, [&](db::Connection& c) {
    auto rs = c.query("select FORMAT, SZEROKOSC from KOLUMNA_LISTY where ID_UZYTKOWNIKA = ? and LISTA = ? and KOLUMNA = ?",
                      {CurrentUser(), ListName(list), static_cast<long long>(column)});
    Stored s;
    if (rs->next()) s = {true, rs->text(0), static_cast<std::int32_t>(IdValue(rs->text(1)))};
    return s;
  });
}

// Written by POKAZSTATUSDOK and read by StatusDokumentu, separately for each thread.
thread_local std::string t_status;

// "Konfiguracja kolumn": one row per configurable column, in the user's order.
class ColumnsWindow : public classes::WindowManager {
 public:
  ColumnsWindow(std::string list, ListDefinition definition) : list_(std::move(list)), def_(std::move(definition)) {}

  // Becomes 1 when OK is accepted; KONFIGURACJA_KOLUMN returns it after Run().
  std::uint8_t stored = 0;

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    if (!Open("sulrun", "KonfiguracjaKolumn", "KONFIGURACJA_KOLUMN")) return classes::Fatal;
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?CANCEL");
    FirstField = window->Number("?KOLUMNY");
    window->Use("?SZEROKOSC", width_);
    for (std::int32_t c = def_.first; c <= def_.last; ++c) {
      // The column's place within the range serves as its position when the stored format is
      // unusable.
      const ColumnFormat f = ReadColumnFormat(POBIERZKOLUMNEFORMAT(list_, c), c - def_.first + 1);
      columns_.push_back({c, f.position, f.shown, POBIERZKOLUMNEROZMIAR(list_, c)});
    }
    // Stored and default positions can coincide, and a stable sort then keeps column order. If
    // only column 3 of 1 to 3 is stored, at position 1, the positions 1, 2, 1 give the order 1, 3,
    // 2.
    std::stable_sort(columns_.begin(), columns_.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
    Show(1);
    return classes::Benign;
  }

  int TakeAccepted() override {
    const int field = window->Field();
    if (field == OkControl) {
      window->Update();
      // Positions are numbered afresh from the row order, which removes ties and gaps. Each column
      // is saved in its own transaction.
      for (std::size_t i = 0; i < columns_.size(); ++i)
        USTAWKOLUMNE(list_, columns_[i].column, WriteColumnFormat({static_cast<int>(i) + 1, columns_[i].shown}),
                     columns_[i].width);
      stored = 1;
    } else if (field == window->Number("?POKAZ") || field == window->Number("?KOLUMNY")) {
      Toggle();
    } else if (field == window->Number("?GORA")) {
      Move(-1);
    } else if (field == window->Number("?DOL")) {
      Move(1);
    } else if (field == window->Number("?DOMYSLNE")) {
      // Resets only the window's copy; the database keeps the old layout until OK.
      columns_.clear();
      for (std::int32_t c = def_.first; c <= def_.last; ++c)
        columns_.push_back({c, c - def_.first + 1, true, def_.columns[static_cast<std::size_t>(c - def_.first)].width});
      Show(1);
    } else if (field == window->Number("?SZEROKOSC")) {
      SetWidth();
    }
    return WindowManager::TakeAccepted();
  }

  int TakeNewSelection() override {
    const int field = window->Field();
    if (field == window->Number("?KOLUMNY")) {
      // Loads the selected row's width into the edit field, so that a later SetWidth() starts from
      // this row's value.
      if (const Entry* e = Current()) width_ = e->width;
      window->Display();
    } else if (field == window->Number("?SZEROKOSC")) {
      SetWidth();
    }
    return WindowManager::TakeNewSelection();
  }

  int TakeFieldEvent() override {
    // Space arrives here because Show() registers it as an alert key on the list. Returning at
    // once keeps the base class from handling the key as well.
    if (window->EventCode() == EVENT::AlertKey && KEYCODE() == KEY::Space && window->Field() == window->Number("?KOLUMNY")) {
      Toggle();
      return classes::Benign;
    }
    return WindowManager::TakeFieldEvent();
  }

 private:
  struct Entry {
    // The column's number in the list's definition; it stays the same when the row moves.
    std::int32_t column;
    // Used only for the first sort. After that the order of columns_ decides.
    int position;
    bool shown;
    std::int32_t width;
  };

  // Choice() counts from 1. The pointer refers into columns_, so it must not be kept across a
  // refill, and it is null when no row is selected.
  Entry* Current() {
    const int c = window->At(window->Number("?KOLUMNY"))->Choice();
    return c >= 1 && c <= static_cast<int>(columns_.size()) ? &columns_[static_cast<std::size_t>(c - 1)] : nullptr;
  }

  // Rebuilds all rows from columns_ and selects `row`; edits to an entry become visible only
  // through this call.
  void Show(int row) {
    std::vector<runtime::ListRow> rows;
    for (const Entry& e : columns_) {
      runtime::ListRow r;
      // The header is looked up by column number, since the row index stops matching once rows are
      // reordered.
      r.cells.push_back({def_.columns[static_cast<std::size_t>(e.column - def_.first)].header, e.shown ? 2 : 1});
      r.cells.push_back({std::to_string(e.width)});
      rows.push_back(std::move(r));
    }
    runtime::Control& list = (*window)["?KOLUMNY"];
    list.SetRows(std::move(rows));
    list.SetAlert(KEY::Space);
    // The inner max keeps the upper bound at 1 or more, as clamp needs, even with no rows.
    list.SetChoice(std::clamp(row, 1, std::max(1, static_cast<int>(columns_.size()))));
    if (const Entry* e = Current()) width_ = e->width;
    window->Display();
  }

  void Toggle() {
    if (Entry* e = Current()) {
      e->shown = !e->shown;
      Show(window->At(window->Number("?KOLUMNY"))->Choice());
    }
  }

  void Move(int delta) {
    const int c = window->At(window->Number("?KOLUMNY"))->Choice();
    const int to = c + delta;
    // A move past either end does nothing; rows do not wrap around.
    if (c < 1 || to < 1 || to > static_cast<int>(columns_.size())) return;
    std::swap(columns_[static_cast<std::size_t>(c - 1)], columns_[static_cast<std::size_t>(to - 1)]);
    Show(to);
    window->Select("?KOLUMNY");
  }

  void SetWidth() {
    // Brings the typed value into width_ before it is read.
    window->Update();
    if (Entry* e = Current()) {
      // A typed 5 becomes 10 and 900 becomes 400; Show() then puts the corrected value back in the
      // field.
      e->width = std::clamp<std::int32_t>(width_, 10, 400);
      Show(window->At(window->Number("?KOLUMNY"))->Choice());
    }
  }

  std::string list_;
  ListDefinition def_;
  std::vector<Entry> columns_;
  std::int32_t width_ = 0;
};

}  // namespace

// Registers a list or replaces its earlier definition. With first 1, last 5 and three columns the
// range ends at 3; with no columns it becomes empty. This cut is what lets the window index the
// columns by any number in the range.
void DefineBrowserColumns(std::string_view list, std::int32_t first, std::int32_t last,
                          std::vector<BrowserColumn> columns) {
  ListDefinition d;
  d.first = first;
  d.last = last;
  d.columns = std::move(columns);
  // a range longer than the columns given is cut to them
  if (d.last >= d.first && static_cast<std::int32_t>(d.columns.size()) < d.last - d.first + 1)
    d.last = d.first + static_cast<std::int32_t>(d.columns.size()) - 1;
  std::lock_guard lock(g_listsMutex);
  Lists()[FoldedKey(Trimmed(list))] = std::move(d);
}

// An unregistered list yields 1 and 0, so a loop from first to last does not run.
void POBIERZZAKRESKOLUMNBROWSERA(std::string_view list, std::int32_t& first, std::int32_t& last) {
  const ListDefinition d = DefinitionOf(list);
  first = d.first;
  last = d.last;
}

// Parses "position|shown": "3|0" is a hidden column in third place. Text without a bar, a position
// below 1 or a flag other than 0 or 1 gives the whole default, never a mix of both.
ColumnFormat ReadColumnFormat(std::string_view format, int ownPosition) {
  ColumnFormat f{ownPosition, true};
  const std::string text(Trimmed(format));
  const auto bar = text.find('|');
  if (bar == std::string::npos) return f;
  const double position = IdValue(text.substr(0, bar));
  const std::string shown(Trimmed(text.substr(bar + 1)));
  if (position < 1 || (shown != "0" && shown != "1")) return f;
  return {static_cast<int>(position), shown == "1"};
}

std::string WriteColumnFormat(const ColumnFormat& format) {
  return std::to_string(format.position) + "|" + (format.shown ? "1" : "0");
}

// A stored format is returned unchecked; ReadColumnFormat does the checking. Otherwise column 5 of
// a range starting at 3 gives "3|1".
std::string POBIERZKOLUMNEFORMAT(std::string_view list, std::int32_t column) {
  const ListDefinition d = DefinitionOf(list);
  const Stored s = StoredColumn(list, column);
  if (s.found) return s.format;
  return WriteColumnFormat({std::max<std::int32_t>(1, column - d.first + 1), true});
}

std::int32_t POBIERZKOLUMNEROZMIAR(std::string_view list, std::int32_t column) {
  const Stored s = StoredColumn(list, column);
  // A stored width of 0 or less counts as not set and the registered width applies; a column
  // outside the definition gives 0.
  if (s.found && s.width > 0) return s.width;
  const ListDefinition d = DefinitionOf(list);
  const std::int32_t i = column - d.first;
  return i >= 0 && i < static_cast<std::int32_t>(d.columns.size()) ? d.columns[static_cast<std::size_t>(i)].width : 0;
}

void USTAWKOLUMNE(std::string_view list, std::int32_t column, std::string_view format, std::int32_t width) {
  // Layouts belong to a user, so without a login there is no key to store them under.
  if (CurrentUser() <= 0) {
    SetError(kErrAccessDenied, "Brak zalogowanego użytkownika: układ kolumn nie został zapisany.");
    return;
  }
  Guarded(false, [&](db::Connection& c) {
    const std::vector<db::Param> key{CurrentUser(), ListName(list), static_cast<long long>(column)};
    // Replacing is a delete followed by an insert, which works whether or not the row exists. The
    // shared transaction keeps the old layout from being lost when the insert fails.
    db::Transaction tx(c);
    c.execute("delete from KOLUMNA_LISTY where ID_UZYTKOWNIKA = ? and LISTA = ? and KOLUMNA = ?", key);
    c.execute("insert into KOLUMNA_LISTY (ID_UZYTKOWNIKA, LISTA, KOLUMNA, FORMAT, SZEROKOSC) values (?, ?, ?, ?, ?)",
              {key[0], key[1], key[2], std::string(Trimmed(format)), static_cast<long long>(width)});
    tx.commit();
    return true;
  });
}

std::uint8_t KONFIGURACJA_KOLUMN(std::string_view list) {
  const ListDefinition d = DefinitionOf(list);
  if (d.last < d.first) {
    MSG_INFORMACJA("Lista „" + ListName(list) + "” nie ma kolumn do konfiguracji.");
    return 0;
  }
  ColumnsWindow w(ListName(list), d);
  w.Run();
  return w.stored;
}

// Asks for a file only when none is given, and answers 1 after a complete export, 0 when the user
// cancels or a step fails.
std::uint8_t EXPORTBROWSERTOEXCEL(const BrowserExport& rows, std::uint8_t option, std::string_view file) {
  std::string path(Trimmed(file));
  if (path.empty()) {
    // The dialog starts in the last used folder, or else in the documents folder; with neither,
    // the bare file name is offered.
    std::string folder = kelda::GLO.LASTUSERPATH.clip();
    if (folder.empty()) folder = kelda::GLO.CUDOCUMENTS.clip();
    std::string name = (rows.list.empty() ? std::string("lista") : rows.list) + ".csv";
    path = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
    if (!FILEDIALOG("Eksport do Excela", path, "Plik CSV (Excel)|*.csv|Wszystkie pliki|*.*", FILEDIALOG_SAVE)) return 0;
    if (std::filesystem::path(path).extension().empty()) path += ".csv";
  }
  TextExportFile out;
  const TextExportFormat format{";", TextEncodingNamed(shell::Setting("eksport", "strona_kodowa", "Windows-1250")),
                                true};
  switch (out.Create(path, format)) {
    case TextExportFile::Problem::None: break;
    case TextExportFile::Problem::Create:
      MSG_OSTRZEZENIE("Nie udało się utworzyć pliku eksportu.|" + out.Error());
      return 0;
    case TextExportFile::Problem::Open:
      MSG_OSTRZEZENIE("Pliku eksportu nie można zastąpić.|" + out.Error());
      return 0;
  }
  SETCURSOR(CURSOR_WAIT);
  std::string problem;
  // The header line goes first and counts in Lines(), hence the 1 subtracted in the closing
  // message.
  bool ok = out.WriteLine(rows.headers);
  if (!ok) problem = out.Error();
  std::vector<std::string> cells;
  // Without a `next` function the export holds only the headers.
  while (ok && rows.next) {
    cells.clear();
    const BrowserExport::Read read = rows.next(cells);
    if (read == BrowserExport::Read::End) break;
    if (read == BrowserExport::Read::Failed) {
      ok = false;
      // Taken at once, before later calls can replace the error text.
      problem = kv::ERROR();
      break;
    }
    // Pads short rows and cuts long ones, so each line has as many fields as the header.
    cells.resize(rows.headers.size());
    ok = out.WriteLine(cells);
    if (!ok) problem = out.Error();
  }
  // The file is finished only when every row was written; otherwise the output is abandoned.
  if (ok) {
    ok = out.Finish();
    if (!ok) problem = out.Error();
  } else {
    out.Abandon();
  }
  SETCURSOR();
  if (!ok) {
    MSG_OSTRZEZENIE("Eksport do Excela nie udał się.|" + problem);
    return 0;
  }
  if (option == 1)
    MSG_INFORMACJA("Wyeksportowano " + std::to_string(out.Lines() - 1) + " wierszy do pliku|" + path);
  return 1;
}

// Builds the status text, keeps it for StatusDokumentu and shows it if the top window has a
// ?STATUSDOK control. A holder of 0 or less means the document is free. The last three parameters
// are ignored.
void POKAZSTATUSDOK(std::string_view object, double holder, std::uint8_t state, std::uint8_t, std::uint8_t,
                    std::uint8_t) {
  std::string text = std::string(Trimmed(object)) + ": ";
  if (holder > 0) {
    struct Who {
      std::string login, name;
    };
    // If the user is missing or the read fails, the login stays empty and the text shows the
    // user's number instead.
    const Who who = Guarded(Who{}, [&](db::Connection& c) {
      auto rs = c.query("select NAZWA, IMIE, NAZWISKO from UZYTKOWNIK where ID_UZYTKOWNIKA = ?", {holder});
      Who w;
      if (rs->next())
        w = {std::string(Trimmed(rs->text(0))), std::string(Trimmed(std::string(Trimmed(rs->text(1))) + " " +
                                                                    std::string(Trimmed(rs->text(2)))))};
      return w;
    });
    text += "edytuje użytkownik " + (who.login.empty() ? "nr " + IdText(holder) : who.login);
    if (!who.name.empty()) text += " (" + who.name + ")";
  } else {
    text += "wolny";
  }
  if (state != 0) text += ", stan " + std::to_string(state);
  t_status = text;
  if (runtime::Window* w = runtime::Window::Top())
    if (runtime::Control* c = w->Find("?STATUSDOK")) c->SetText(text);
  // A failed name lookup has already been covered by the number, so no error is left for the
  // caller.
  ClearError();
}

std::string StatusDokumentu() { return t_status; }

// Moves the splitter by `offset` and answers the distance really moved, 0 when a control is
// missing or there is no room.
std::int32_t USTAWSPLIT(runtime::Window& window, std::string_view left, std::string_view splitter,
                        std::string_view right, std::int32_t offset) {
  runtime::Control* l = window.Find(left);
  runtime::Control* s = window.Find(splitter);
  runtime::Control* r = window.Find(right);
  if (!l || !s || !r || offset == 0) return 0;
  constexpr int kNarrowest = 10;
  // Neither side may get narrower than 10. With widths 100 and 50 the move is held between -90 and
  // 40, so an offset of 60 moves 40.
  const std::int32_t move = std::clamp(offset, kNarrowest - l->Width(), r->Width() - kNarrowest);
  if (move == 0) return 0;
  l->SetPosition(l->X(), l->Y(), l->Width() + move, l->Height());
  s->Move(s->X() + move, s->Y());
  // Shifting and narrowing by the same amount keeps the right control's outer edge in place.
  r->SetPosition(r->X() + move, r->Y(), r->Width() - move, r->Height());
  return move;
}

}  // namespace kv::sulrun
