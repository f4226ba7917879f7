// Group printing: WYDRUKGRUPOWY (the question and the start), WYDRUKGRUPOWY_SRC (the run on its
// own thread, window of layout kolva181) and POBIERZMAILTEXT (the window "Treść wiadomości",
// layout kolva182).
#include "frame/group_printing.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "frame/execrap.h"
#include "frame/lifecycle.h"
#include "frame/report_choice.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/classes/error_class.h"
#include "platform/classes/window_resize_class.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/local_path.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

// The operations: the question's buttons 1 to 4.
enum Operacja { Drukowanie = 1, Wysylanie = 2, ZapisPdf = 3, Archiwum = 4 };

// Counted with utf8::Length, so the limit is in characters, not bytes: a Polish letter that takes
// two bytes in UTF-8 still counts as one.
constexpr std::size_t kMailTextLimit = 1000;
constexpr std::size_t kThreadStack = 25000;
constexpr int kTicksPerRow = 5;

// Claim() sets it and the claimer must put it back to false on every way out, or later runs would
// be refused.
std::atomic<bool> g_running{false};
// Kept after the thread ends; 0 means WYDRUKGRUPOWY has not started one yet. A run made directly
// through WYDRUKGRUPOWY_SRC does not touch it.
std::atomic<int> g_thread{0};
std::atomic<bool> g_stopAsked{false};  // the host asks the run to stop, as the person would
// Guards g_result, which Run() writes at its end while the host's thread may be reading it.
std::mutex g_resultMutex;
WynikWydrukuGrupowego g_result;

std::string Id(double id) { return sulrun::IdText(id); }
bool Same(std::string_view a, std::string_view b) { return utf8::Clip(a) == utf8::Clip(b); }
// Takes at most 29 characters, then clips, so type names and signatures from the database compare
// equal to the short literals below whatever their padding.
std::string Cut29(const std::string& s) { return std::string(utf8::Clip(utf8::Left(s, 29))); }

// The texts of each operation: the window's prompt and title, the word of the final message and
// the verb of its count.
struct TekstyOperacji {
  const char* prompt;
  const char* title;
  const char* word;
  const char* done;
};
// The default branch serves Archiwum and also any other number, so a text comes back for whatever
// operation WYDRUKGRUPOWY_SRC was given.
TekstyOperacji Teksty(int op) {
  switch (op) {
    case Drukowanie:
      return {"Proszę czekać. Trwa grupowy wydruk dokumentów ...", "ORVANE: Grupowy wydruk", "grupowe drukowanie",
              "Wydrukowano"};
    case Wysylanie:
      return {"Proszę czekać. Trwa grupowe wysyłanie dokumentów ...", "ORVANE: Grupowe wysyłanie e-mailem",
              "grupowe wysyłanie", "Wysłano"};
    case ZapisPdf:
      return {"Proszę czekać. Trwa grupowy zapis dokumentów ...", "ORVANE: Grupowy zapis PDF", "grupowy zapis",
              "Zapisano"};
    default:
      return {"Proszę czekać. Trwa grupowy zapis dokumentów do e-Dokumentów ...",
              "ORVANE: Grupowy zapis PDF do e-Dokumentów", "grupowy zapis", "Zapisano w e-Dokumentach"};
  }
}

// Must run on every way out once the modes are set: the reports read them, and a leftover value
// would make a later single report behave as part of a group.
void ResetGroupMode() {
  GLO.GRUPOWYAUTODRUK = 0;
  TRYBGRUPOWY = 0;
  TABELAODSETEKGRUPY = 0;
}

// How one marked row came out.
enum class Wiersz { Wykonany, BezWydruku, Niewykonany };

// The row's document through the report of its kind. `tried` tells that a report was started for
// it (else its kind has no printout).
struct Proba {
  bool tried = false;
  bool refused = false;
};

// EXECRAP's outcome is not taken here; HandleRow() reads it from the run counters. `tried` only
// separates a started report from a kind that has none.
void Launch(Proba& p, double report, double id, std::uint8_t config = 0, std::uint8_t keep = 0) {
  p.tried = true;
  EXECRAP(report, id, config, keep);
}

// No report for the context leaves `tried` false, so the row ends as BezWydruku. A cancelled or
// denied choice sets both flags and the row ends as Niewykonany.
void Choose(Proba& p, std::string_view context, double id) {
  switch (WybierzRaport(context, "", id)) {
    case WynikWyboruRaportu::Uruchomiono: p.tried = true; break;
    case WynikWyboruRaportu::BrakRaportu: break;
    case WynikWyboruRaportu::Anulowano:
    case WynikWyboruRaportu::Odmowa:
      p.tried = true;
      p.refused = true;
      break;
  }
}

// The kind comes from the document's type, and the reports are started directly, without a choice.
// A kind not listed, or an empty answer from the query, starts nothing, so the row counts as
// having no printout.
void WarehouseDocument(Proba& p, double id) {
  const std::string kind = Cut29(sulrun::FUNCSQL(
      "select t.rodzaj from dokument_magazynowy d with (nolock), typ_dokumentu_magazynowego t with (nolock) where "
      "t.id_typu=d.id_typu and d.id_dok_magazynowego=" + Id(id)));
  if (Same(kind, "Rozchód") || Same(kind, "Sprzedaż usług")) {
    PRL.KONTEKST = "KT_WZ";
    Launch(p, 3, id);
  } else if (Same(kind, "Przychód") || Same(kind, "Zakup usług")) {
    PRL.KONTEKST = "KT_PZ";
    Launch(p, 4, id);
  } else if (Same(kind, "Korekta rozchodu")) {
    PRL.KONTEKST = "KT_WZk";
    // Both correction kinds pass 1 as the last argument of EXECRAP; the other kinds here leave it
    // 0.
    Launch(p, 2, id, 0, 1);
  } else if (Same(kind, "Korekta przychodu")) {
    PRL.KONTEKST = "KT_PZk";
    Launch(p, 53, id, 0, 1);
  } else if (Same(kind, "MW")) {
    Launch(p, 15, id);
  } else if (Same(kind, "MP")) {
    Launch(p, 16, id);
  } else if (Same(kind, "Opakowanie")) {
    Launch(p, 54, id);
  }
}

// Relies on Run() having opened ZAMOWIENIE_V for code 202. An order that can't be fetched, or with
// another direction, starts nothing and counts as having no printout.
void Order(Proba& p, double id) {
  FileManager& orders = Access<ZAMOWIENIE_V>();
  orders.Clear();
  ZAMV.ID_ZAMOWIENIA = id;
  if (orders.TryFetch(PK_ZAMOWIENIE) != 0) return;
  PRL.ID_STRING = ZAMV.NUMER.clip();
  if (Same(ZAMV.KIERUNEK.str(), "od odbiorcy")) Choose(p, "ZD_Zamowienia1_Dom", id);
  else if (Same(ZAMV.KIERUNEK.str(), "do dostawcy")) Choose(p, "ZD_Zamowienia2_Dom", id);
}

// Signatures share reports in pairs (KP and KW, PW and BW). The signature also goes into
// PRL.ID_STRING before the launch, even when no report matches it.
void FinancialDocument(Proba& p, double id) {
  const std::string signature = Cut29(sulrun::FUNCSQL(
      "select t.sygnatura from dokument_finansowy d  with (nolock), typ_dokumentu_finansowego t with (nolock) where "
      "t.id_typu=d.id_typu and d.id_dokumentu_finansowego=" + Id(id)));
  PRL.ID_STRING = signature;
  if (Same(signature, "KP") || Same(signature, "KW")) Launch(p, 111, id);
  else if (Same(signature, "PW") || Same(signature, "BW")) Launch(p, 112, id);
  else if (Same(signature, "BP")) Launch(p, 117, id);
  else if (Same(signature, "K")) Launch(p, 113, id);
}

// Each signature leads to a context for the report choice, except RZ, which launches report 23
// directly. FW and FUE share one context.
void TradeDocument(Proba& p, double id) {
  const std::string s = Cut29(sulrun::FUNCSQL(
      "select t.sygnatura from dokument_handlowy d  with (nolock), typ_dokumentu_handlowego t with (nolock) where "
      "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=" + Id(id)));
  if (Same(s, "FV")) Choose(p, "KT_FV_S_Dom", id);
  else if (Same(s, "FVk")) Choose(p, "KT_FVk_S_Dom", id);
  else if (Same(s, "FR")) Choose(p, "ZD_FVRR_Z_Dom", id);
  else if (Same(s, "FW") || Same(s, "FUE")) Choose(p, "KT_FV_W_Dom", id);
  else if (Same(s, "PR")) Choose(p, "KT_Paragon_S_Dom", id);
  else if (Same(s, "RZ")) Launch(p, 23, id);
  else if (Same(s, "FZ")) Choose(p, "KT_FV_Z_Dom", id);
  else if (Same(s, "FZUE")) Choose(p, "KT_FV_Z_WNT", id);
}

// Type "n" gets report 101 whatever its balance. Other types get 102 only while something remains:
// a balance of 0 starts nothing and the row counts as having no printout.
void Settlement(Proba& p, double id) {
  sulrun::EXECSQL("select typ_dok,pozostalo from rozrachunek_v with (nolock) where id_rozrachunku=" + Id(id));
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  const bool found = ERRORCODE() == 0 && vax.Next() == 0;
  // Both columns are copied out of VAX before CLOSESQL, and the query is closed before a report
  // starts, so the report does not run on top of an open result.
  const std::string type = found ? VAX.P1.clip() : std::string();
  const double remaining = found ? Value(VAX.P2.clip()).toDouble() : 0;
  sulrun::CLOSESQL();
  if (!found) return;
  if (Same(type, "n")) Launch(p, 101, id);
  else if (remaining > 0) Launch(p, 102, id);
}

// Decides the outcome by comparing the run counters from before and after the report. With
// ukonczone at 7 before and 8 after, the row is Wykonany. `before` must be a copy taken ahead of
// the switch; `after` may be a reference because it is read once the report is over.
Wiersz HandleRow(long code, double id) {
  const LicznikPrzebiegow before = PrzebiegiWatku();
  Proba p;
  switch (code) {
    case 1: WarehouseDocument(p, id); break;
    case 202: Order(p, id); break;
    case 3: FinancialDocument(p, id); break;
    case 4: TradeDocument(p, id); break;
    case 5: Settlement(p, id); break;
    case 49: Launch(p, 26, id); break;
    case 551: Launch(p, 490, id); break;
    // A code without a case leaves `tried` false, so each of its rows is counted as having no
    // printout.
    default: break;
  }
  const LicznikPrzebiegow& after = PrzebiegiWatku();
  // Tested first on purpose: if one row caused both a finished and an unfinished report, it counts
  // as not done.
  if (p.refused || after.nieukonczone > before.nieukonczone) return Wiersz::Niewykonany;
  if (after.ukonczone > before.ukonczone || after.uruchomione > before.uruchomione) return Wiersz::Wykonany;
  if (!p.tried || after.niedostepne > before.niedostepne) return Wiersz::BezWydruku;
  return Wiersz::Niewykonany;  // started, and refused before any report ran (its hook, its right)
}

// The group run's window and its record loop.
class GroupRunWindow : public classes::WindowManager {
 public:
  // `total` and `rows` come from two separate queries and may differ. The loop follows `rows`;
  // `total` serves the progress display and the final counts.
  GroupRunWindow(long code, int op, long total, std::vector<double> rows)
      : code_(code), op_(op), total_(total), rows_(std::move(rows)) {}

  WynikWydrukuGrupowego result;

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    if (!Open("kolva181", "WydrukGrupowy")) return classes::Fatal;
    window->SetProcedure("WYDRUKGRUPOWY_SRC");
    const TekstyOperacji t = Teksty(op_);
    (*window)["?PROGRESS1"].SetRange(0, std::max<long>(1, total_));
    (*window)["?PROMPT1"].SetText(t.prompt);
    window->SetTitle(t.title);
    // The timer is what drives the loop: rows are handled from Tick() alone, so without ticks the
    // window would stand still. A timer is set only if the layout brings none.
    window->SetTicksWhenIdle(true);
    if (window->TimerInterval() <= 0) window->SetTimer(1);
    result.wszystkie = total_;
    Show();
    return classes::Benign;
  }

  int TakeWindowEvent() override {
    if (window->EventCode() == EVENT::Timer) Tick();
    return WindowManager::TakeWindowEvent();
  }

  // Reached both when the person closes the window and when the code posts CloseWindow. With
  // `ending_` set the close passes without a question; otherwise the person is asked, with No as
  // the default.
  int TakeCloseEvent() override {
    if (ending_) return classes::Benign;
    (*window)["?IMAGEANIM"].SetFile("~stop.ico");
    if (MESSAGE("Czy chcesz przerwać operację grupową?", "ORVANE: Pytanie", MessageIcon::Information,
                BUTTON::YES | BUTTON::NO, BUTTON::NO) == BUTTON::YES) {
      // Answering yes after the last row was taken is not an interruption: with 12 rows and next_
      // at 12 the flag stays false.
      result.przerwany = next_ < rows_.size();
      ending_ = true;
      return classes::Benign;
    }
    (*window)["?IMAGEANIM"].SetFile("~gears.gif");
    return classes::Notify;  // the window stays
  }

 private:
  // `ending_` is set before the event is posted, so the close skips the question and ticks
  // arriving in between do nothing.
  void End() {
    ending_ = true;
    window->Post(EVENT::CloseWindow);
  }

  // One step of the run. The order matters: an ending window does nothing, then the application's
  // stop, then the host's request, and only then the pacing and the next row. Both kinds of stop
  // are therefore noticed on the next tick, but not in the middle of a report.
  void Tick() {
    if (ending_) return;
    if (runtime::StopRequested()) {
      result.przerwany = next_ < rows_.size();
      End();
      return;
    }
    // The exchange consumes the request, so one call of PrzerwijWydrukGrupowy() brings one
    // question; if the person answers no, the run goes on.
    if (g_stopAsked.exchange(false)) {
      window->Post(EVENT::CloseWindow);  // the stop question, as when the person closes the window
      return;
    }
    // With kTicksPerRow 5, tick_ goes from 0 to 4 over four ticks and the fifth handles a row,
    // then tick_ returns to 0.
    if (tick_ < kTicksPerRow - 1) {  // the window repaints, a close comes in between
      ++tick_;
      return;
    }
    // Comes after the pacing, so the finished progress stays visible for a few ticks before the
    // window closes.
    if (next_ >= rows_.size()) {
      End();
      return;
    }
    // The index moves on before the report runs, so a row that fails is not tried again.
    const double id = rows_[next_++];
    BLADMAILA = 0;
    // The error count only grows during a row, so it is compared with its value from just before:
    // a failure from an earlier document does not stop this one.
    const long mailErrors = PrzebiegiWatku().bledyPoczty;
    const Wiersz w = HandleRow(code_, id);
    if (op_ == Wysylanie && PrzebiegiWatku().bledyPoczty > mailErrors) {
      // The run stops at a message not sent; that document is not counted as done.
      result.bladPoczty = true;
      // The row enters obsluzone but none of the three outcome counts, so after a mail error those
      // add up to one less than obsluzone.
      ++result.obsluzone;
      End();
      return;
    }
    ++result.obsluzone;
    switch (w) {
      case Wiersz::Wykonany: ++result.wykonane; break;
      case Wiersz::BezWydruku: ++result.bezWydruku; break;
      case Wiersz::Niewykonany: ++result.niewykonane; break;
    }
    Show();
    tick_ = 0;
  }

  // The percentage is rounded to the nearest whole number by adding half the divisor: 2 of 3 gives
  // (200 + 1) / 3 = 67. With nothing marked it is 0 and the division is skipped.
  void Show() {
    const long done = result.obsluzone;
    const long of = std::max(total_, done);  // rows marked meanwhile never make more than 100 %
    const long percent = of > 0 ? (done * 100 + of / 2) / of : 0;
    (*window)["?NAPIS_PROCENT"].SetText(std::to_string(percent) + "%");
    (*window)["?NAPIS_ILOSC"].SetText(std::to_string(done) + "/" + std::to_string(of));
    runtime::Control& bar = (*window)["?PROGRESS1"];
    if (bar.RangeHigh() < of) bar.SetRange(0, of);
    bar.SetChoice(static_cast<int>(done));
  }

  long code_;
  int op_;
  long total_;
  std::vector<double> rows_;
  std::size_t next_ = 0;
  int tick_ = 0;
  bool ending_ = false;
};

// Builds the text from r, with "|" as the line break. The title and reason of an unsent message
// are not in r but in PrzebiegiWatku(), so it has to be called on the run's thread, before another
// message fails.
std::string FinalMessage(int op, const WynikWydrukuGrupowego& r) {
  const TekstyOperacji t = Teksty(op);
  std::string text;
  if (r.bladPoczty) {
    const LicznikPrzebiegow& p = PrzebiegiWatku();
    std::string reason = p.powodBleduPoczty.empty() ? std::string("wiadomość nie została przyjęta") : p.powodBleduPoczty;
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    // The reason lost its final full stops and blanks above because this text closes the bracket
    // and adds its own full stop.
    text = "Przerwano grupowe wysyłanie dokumentów.|Nie wysłano: " + p.tytulBleduPoczty + " (" + reason +
           ").|Wysłano " + std::to_string(r.wykonane) + " z " + std::to_string(r.wszystkie) + " dokumentów.";
  } else {
    text = std::string("Zakończono ") + t.word + " dokumentów.";
    if (r.obsluzone > 0 || r.wszystkie > 0)
      text += std::string("|") + t.done + " " + std::to_string(r.wykonane) + " z " +
              std::to_string(std::max(r.wszystkie, r.obsluzone)) + " dokumentów.";
  }
  if (r.bezWydruku > 0) text += "|Bez wydruku dla rodzaju dokumentu: " + std::to_string(r.bezWydruku) + ".";
  if (r.niewykonane > 0) text += "|Nie wykonano (raport się nie zakończył): " + std::to_string(r.niewykonane) + ".";
  if (r.przerwany)
    text += "|Operację przerwano; pozostałe dokumenty (" + std::to_string(std::max<long>(0, r.wszystkie - r.obsluzone)) +
            ") nie zostały wykonane.";
  return text;
}

// The user's setting PdfKatalog comes first, then GLO.LASTUSERPATH. If both are blank nothing is
// opened and no message appears.
void OpenPdfFolder() {
  std::string folder = sulrun::POBIERZPARAMKONF("u", "PdfKatalog");
  if (sulrun::Trimmed(folder).empty()) folder = GLO.LASTUSERPATH.clip();
  folder = std::string(sulrun::Trimmed(folder));
  if (folder.empty()) return;
  const shell::StartResult opened = shell::Open(SciezkaLokalna(folder));
  if (!opened.started) sulrun::MSG_OSTRZEZENIE("Nie udało się otworzyć katalogu plików PDF.|" + opened.error);
}

// The run; `textAsked`: the e-mail text was asked on the host's thread already.
void Run(std::string code, std::string operation, bool textAsked) {
  // Marks this thread as the group run's for as long as Run() lasts; both ways out must clear it,
  // as they must clear the procedure name given to the error class.
  WatekWydrukuGrupowego() = true;
  classes::ErrorClass* errors = ActiveErrorClass();
  if (errors) errors->SetProcedureName("WYDRUKGRUPOWY_SRC");
  const long codeNumber = static_cast<long>(Value(std::string(sulrun::Trimmed(code))).toInt());
  const int op = static_cast<int>(Value(std::string(sulrun::Trimmed(operation))).toInt());
  WynikWydrukuGrupowego result;
  // 2. The e-mail text.
  if (op == Wysylanie && !textAsked && POBIERZMAILTEXT() != 1) {
    // Giving up the e-mail text ends the run before the window opens. g_result is not written, so
    // it still describes the previous run.
    ResetGroupMode();
    if (errors) errors->SetProcedureName({}, true);
    WatekWydrukuGrupowego() = false;
    return;
  }
  // 3.-4. The marked rows, in the order of marking.
  TABELAODSETEKGRUPY = 0;
  // Opened once here and closed after the window, rather than for each order.
  if (codeNumber == 202) Access<ZAMOWIENIE_V>().Open();
  const std::string where = "where uzycie=" + std::to_string(codeNumber) + " and id_sesji=" + Id(GLO.ID_UZYTKOWNIKA);
  const long total = static_cast<long>(
      Value(sulrun::FUNCSQL("select count(1) from zaznaczone with (nolock) " + where)).toInt());
  // The ids are read into memory and VAX1 is closed before the first report, so the reports can't
  // disturb the list, and marks changed during the run don't alter it.
  std::vector<double> rows;
  ResultFile& vax1 = ResultFileOf(ResultFileId::VAX1);
  if (vax1.SetSql("select id from zaznaczone with (nolock) " + where + " order by ID_AUTO") == 0)
    while (vax1.Next() == 0) rows.push_back(sulrun::IdValue(VAX1.P1.clip()));
  vax1.Close();
  // 5.-6. The window and its loop.
  {
    GroupRunWindow w(codeNumber, op, total, std::move(rows));
    w.Run();
    // The counts are copied out before the window object goes away at the end of this block.
    result = w.result;
  }
  // 7. The modes back.
  if (codeNumber == 202) Access<ZAMOWIENIE_V>().Close();
  ResetGroupMode();
  // POBIERZMAILTEXT() starts from this text, so without the clearing the next group's window would
  // open with the old message.
  TRESCMAILA = "";
  // 8.-9. The final message, the PDF folder.
  result.komunikat = FinalMessage(op, result);
  {
    // Stored once the message is complete and before it is shown, so the host can read the result
    // while the box is still open.
    std::lock_guard lock(g_resultMutex);
    g_result = result;
  }
  // When the application is stopping, neither the message nor the folder appears. g_running stays
  // true until Run() returns, so a new run is refused while the final message is waiting.
  if (!runtime::StopRequested()) {
    sulrun::MSG_INFORMACJA(result.komunikat);
    if (op == ZapisPdf) OpenPdfFolder();
  }
  if (errors) errors->SetProcedureName({}, true);
  WatekWydrukuGrupowego() = false;
}

// A run owned by this call: one group run at a time.
bool Claim() {
  // Test and set happen in one atomic step, so of two threads calling at the same moment only one
  // gets the run; the other sees the warning.
  bool expected = false;
  if (g_running.compare_exchange_strong(expected, true)) {
    // Drops a stop request left from an earlier run, which would otherwise raise the question in
    // the new one.
    g_stopAsked = false;
    return true;
  }
  sulrun::MSG_OSTRZEZENIE("Trwa już grupowa operacja na zaznaczonych dokumentach.|Nową można rozpocząć po jej zakończeniu.");
  return false;
}

// --- The window "Treść wiadomości" ----------------------------------------------------------------

class PobierzMailTextWindow : public ShellWindow {
 public:
  PobierzMailTextWindow() : ShellWindow({.procedure = "PobierzMailText", .module = "kolva182", .layout = "PobierzMailText"}) {}

  bool confirmed = false;

  // The text reaches TRESCMAILA here, and only after OK; leaving the window any other way keeps
  // the earlier text.
  int Kill() override {
    if (confirmed) TRESCMAILA = text_.str();
    sulrun::CLOSESQL2();
    return ShellWindow::Kill();
  }

 protected:
  void LoadData() override {
    // The window edits this copy, not TRESCMAILA itself.
    text_ = TRESCMAILA.str();
    window->Use("?TEKST", text_);
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?CANCELBUTTON");
    resizer_.Init(*this, classes::WindowResizeClass::Fixed);
    using A = classes::WindowResizeClass::Anchor;
    using S = classes::WindowResizeClass::Size;
    resizer_.SetStrategy("?TEKST", A::Start, A::Start, S::Stretch, S::Stretch);
    resizer_.SetStrategy("?BUTTONU", A::Start, A::End, S::Fixed, S::Fixed);
    for (const char* label : {"?GROUP1", "?STRINGF10", "?OK", "?STRINGESC", "?CANCELBUTTON"})
      resizer_.SetStrategy(label, A::End, A::End, S::Fixed, S::Fixed);
    AddItem(resizer_);
    window->Display();
    FirstField = window->Number("?TEKST");
    window->SetFirstField(FirstField);
  }

  int TakeAccepted() override {
    if (window->Field() == OkControl) {
      // Brings the typed text from the screen into text_, so the length check below sees what the
      // person entered.
      window->Update();
      if (utf8::Length(text_.clip()) > kMailTextLimit) {
        sulrun::MSG_OSTRZEZENIE("Treść maila nie może zawierać więcej niż 1000 znaków!");
        // A text that is too long keeps the window open with the cursor back in it; `confirmed`
        // stays false, so nothing is stored.
        window->Select(window->Number("?TEKST"));
        return classes::Benign;
      }
      confirmed = true;
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  String<4999> text_;
  classes::WindowResizeClass resizer_;
};

}  // namespace

std::uint8_t POBIERZMAILTEXT() {
  PobierzMailTextWindow w;
  GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
  return w.confirmed ? 1 : 0;
}

std::uint8_t WYDRUKGRUPOWY(std::int32_t code) {
  GLOBALRESPONSE = 2;  // 1 once the run is started
  // Claimed before the question, so a second call is refused even while the first is still being
  // asked. From here each early return must release g_running.
  if (!Claim()) return 0;
  // 1. The operation.
  const int button = MESSAGE("Czy chcesz wykonać grupową operację wydruku, wysłania lub zapisu zaznaczonych dokumentów?",
                             "ORVANE: Pytanie", MessageIcon::Exclamation,
                             "&Drukuj|&Wyślij e-mailem|&Zapisz PDF|Do &eDokumentów|&Anuluj", 2);
  // 2.-3. The output modes.
  PDFG.Wyczysc();
  // The mode numbers don't follow the buttons: button 1 gives mode 0, 2 gives 2, 3 gives 1 and 4
  // gives 3. The run gets the button number; the reports get the mode.
  switch (button) {
    case Drukowanie: TRYBGRUPOWY = 0; break;
    case Wysylanie: TRYBGRUPOWY = 2; break;
    case ZapisPdf: TRYBGRUPOWY = 1; break;
    case Archiwum: TRYBGRUPOWY = 3; break;
    // Anuluj leaves before any mode is set, so only the claim has to be given back.
    default: g_running = false; return 0;
  }
  GLO.GRUPOWYAUTODRUK = 1;
  // The e-mail text is asked here, where a person sees the window.
  if (button == Wysylanie && POBIERZMAILTEXT() != 1) {
    ResetGroupMode();
    g_running = false;
    return 0;
  }
  // 4. The run on its own thread (the widgets it may need are the application's, made here).
  runtime::EnsureApplication();
  const std::string codeText = std::to_string(code);
  const std::string opText = std::to_string(button);
  // The texts are captured by value because this function returns while the thread is still
  // running.
  const int thread = START(
      [codeText, opText] {
        struct Release {
          // A destructor gives the claim back, so this happens also when Run() is left by an
          // exception.
          ~Release() { g_running = false; }
        } release;
        Run(codeText, opText, true);
      },
      kThreadStack);
  // Without a thread the lambda and its Release never run, so the modes and the claim are put back
  // here.
  if (thread == 0) {
    ResetGroupMode();
    g_running = false;
    sulrun::MSG_OSTRZEZENIE("Nie można rozpocząć grupowej operacji: nie udało się utworzyć wątku.");
    return 0;
  }
  g_thread = thread;
  GLOBALRESPONSE = 1;
  return 1;
}

// Runs on the caller's thread and returns when the run is over. It takes the output modes as they
// stand and sets none itself; for sending it asks the e-mail text, since Run() is told this was
// not done.
void WYDRUKGRUPOWY_SRC(std::string_view code, std::string_view operation) {
  if (!Claim()) return;
  struct Release {
    ~Release() { g_running = false; }
  } release;
  Run(std::string(code), std::string(operation), false);
}

bool TrwaWydrukGrupowy() { return g_running.load(); }

// Waits for the thread last started by WYDRUKGRUPOWY; returns at once if there was none.
void CzekajNaWydrukGrupowy() {
  if (const int t = g_thread.load()) runtime::WaitForThread(t);
}

// Only leaves a request for the next Tick(). True means the request was placed, not that the run
// will stop: the person can still answer no.
bool PrzerwijWydrukGrupowy() {
  if (!g_running.load()) return false;
  g_stopAsked = true;
  return true;
}

// Returns a copy made under the lock. Until a first run has ended it holds zeros and an empty
// message.
WynikWydrukuGrupowego OstatniWydrukGrupowy() {
  std::lock_guard lock(g_resultMutex);
  return g_result;
}

KV_PROCEDURA_OKNA(WYDRUKGRUPOWY);
KV_PROCEDURA_OKNA(WYDRUKGRUPOWY_SRC);
KV_PROCEDURA_OKNA(POBIERZMAILTEXT);

}  // namespace kv
