// The statement menus: Zestawienia2 (ZESTAWIENIA2, layout kolva187) and its older generation
// Zestawienia2_old (ZESTAWIENIA2_OLD, layout kolva188), one window class told by its generation.
#include "frame/statement_menus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/execrap.h"
#include "frame/outside_launchers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/classes/popup_class.h"
#include "platform/classes/styling.h"
#include "platform/classes/window_resize_class.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/events.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/host_windows.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"

namespace kv {

using namespace kelda;

namespace {

// Colours hold red in the lowest byte: 255 is pure red, and 12632256 is 192 in each of the three
// parts.
constexpr long kSilver = 12632256;
constexpr long kRed = 255;
constexpr const char* kAdd = "Dodaj do Moich zestawień";
constexpr const char* kRemove = "Usuń z Moich zestawień";

// A statement group: its task (or explorer item) caption, icon and group code ("" every group).
struct Grupa {
  // Also the key by which GroupOfCaption finds the group again from the panel, so captions must
  // differ from one another.
  const char* caption;
  const char* icon;
  const char* code;
};
// The codes are the id_menu values of the catalogue. A new group needs its code in the statement
// of Load as well, or its tab stays empty. The group of every report has to stay first, because
// GroupOfCaption and LoadData refer to it by position.
const Grupa kGroups[] = {
    {"Wszystkie", "~anal.ico", ""},
    {"Stany i obroty magazynowe", "~stanobrmag.ico", "STAN_MAG"},
    {"Stany zamówień i rezerwacji", "~stanzamrez.ico", "STAN_ZAM"},
    {"Analiza sprzedaży i zysku", "~analsprzedzys.ico", "ANAL_SPRZ"},
    {"Analiza zakupu", "~dokfin2.ico", "ANAL_ZAKUPU"},
    {"Analizy finansowe", "~analfin.ico", "ZEST_FIN"},
    {"Rejestry dokumentów", "~rejestrydok.ico", "REJ_DOK"},
    {"Analiza aktywności osób", "~analprac.ico", "VN_AktywnoscRR"},
};
// The older window's explorer items, in its order (captions of kGroups; "Wszystkie zestawienia"
// for every group).
const char* const kOldOrder[] = {"Wszystkie", "Stany i obroty magazynowe", "Analiza sprzedaży i zysku",
                                 "Analiza zakupu", "Analizy finansowe", "Rejestry dokumentów",
                                 "Stany zamówień i rezerwacji", "Analiza aktywności osób"};

// Accepts the older window's caption for the first group besides the captions of the table; an
// unknown caption gives nullptr.
const Grupa* GroupOfCaption(std::string_view caption) {
  if (caption == "Wszystkie zestawienia") return &kGroups[0];
  for (const Grupa& g : kGroups)
    if (caption == g.caption) return &g;
  return nullptr;
}

// Every listed report row (queue R2Q).
struct R2Q {
  // One row stands for a report within a group, so a report listed in two groups has two rows
  // here.
  String<100> NAZWA;
  double ID2R = 0;
  String<20> KONTEKST2R;
  std::uint8_t CRYSTAL2R = 0;
  // 0 for a Crystal report whose file was not found. The row is still listed, in other colours.
  std::uint8_t DOSTEPNY = 1;
  CString<1000> OPIS;
};
// The rows shown on a tab (queues R1Q and RQ).
struct WierszListy {
  String<100> LINIAR;
  // Text colour, fill, text colour when selected and fill when selected, in the order Show hands
  // them to the list cell.
  long K1 = 0, K2 = runtime::kColorNone, K3 = runtime::kColorNone, K4 = runtime::kColorNone;
  std::int32_t IKONAR = 1;
  double IDR = 0;
  String<20> KONTEKSTR;
  std::uint8_t CRYSTALR = 0;
  CString<1000> OPIS;
};

// Load reads the catalogue into all_ and favourites_ once. Fill then copies the rows of the chosen
// group from all_ into shown_, and Show turns a queue into list rows in the same order. User
// actions go back from the list's row number to the queue entry, so queue and list must be
// refreshed together.
class StatementMenuWindow : public ShellWindow {
 public:
  explicit StatementMenuWindow(bool old)
      : ShellWindow({.procedure = old ? "Zestawienia2_old" : "Zestawienia2", .module = old ? "kolva188" : "kolva187",
                     .layout = old ? "Zestawienia2_old" : "Zestawienia2", .helpTopic = "rap_drukzes.htm",
                     .focusHighlight = old}),
        old_(old) {}

  int Init() override {
    if (int rv = OpenFirst()) return rv;
    OpenFiles();
    // A catalogue that cannot be read is told, and the window does not open.
    if (!Load()) return classes::Fatal;
    if (!OpenLayout()) return classes::Fatal;
    LoadData();
    OpenRest();
    StartHelpers();
    return classes::Benign;
  }

  int Kill() override {
    sulrun::SKASUJOKNO("RAPWYDRZEST");
    all_.Free();
    shown_.Free();
    favourites_.Free();
    menu_.Kill();
    sulrun::CLOSESQL();
    return ShellWindow::Kill();
  }

 protected:
  void LoadData() override {
    GLO.BRWOPENING = 0;
    CancelControl = 0;  // "Zamknij" closes by the caller's request (see TakeAccepted)
    panel_.Init(*window, "?PANEL");
    const int group = panel_.AddGroup(old_ ? "Zestawienia" : "Rodzaje zestawień");
    if (old_) {
      for (const char* caption : kOldOrder) {
        const Grupa* g = GroupOfCaption(caption);
        // The older window shows another caption for the first group, one that GroupOfCaption also
        // understands when the task is chosen.
        panel_.AddTask(group, g == &kGroups[0] ? "Wszystkie zestawienia" : g->caption, g->icon);
      }
    } else {
      for (const Grupa& g : kGroups) panel_.AddTask(group, g.caption, g.icon);
    }
    panel_.SetGroupExpanded(group, true);
    AddItem(panel_);
    splitter_.Init(*window);
    // The newer window has a description panel beside the lists, so the splitter has to move those
    // two controls as well.
    splitter_.AddSplit("?SPLITTER", true, {"?PANEL"},
                       old_ ? std::vector<std::string>{"?SHEET1", "?LIST1", "?LIST2"}
                            : std::vector<std::string>{"?SHEET1", "?LIST1", "?LIST2", "?PANELOPIS", "?OPIS"});
    AddItem(splitter_);
    resizer_.Init(*this, classes::WindowResizeClass::Fixed);
    using A = classes::WindowResizeClass::Anchor;
    using S = classes::WindowResizeClass::Size;
    // The panel and the splitter keep their width and grow in height; the lists grow both ways.
    // The description stays at the bottom with a fixed height, and the buttons keep their size in
    // the lower right corner.
    resizer_.SetStrategy("?PANEL", A::Start, A::Start, S::Fixed, S::Stretch);
    resizer_.SetStrategy("?SPLITTER", A::Start, A::Start, S::Fixed, S::Stretch);
    for (const char* label : {"?SHEET1", "?LIST1", "?LIST2"}) resizer_.SetStrategy(label, A::Start, A::Start, S::Stretch, S::Stretch);
    if (!old_)
      for (const char* label : {"?PANELOPIS", "?OPIS"}) resizer_.SetStrategy(label, A::Start, A::End, S::Stretch, S::Fixed);
    for (const char* label : {"?DRUKUJ", "?STRINGENTER", "?KONFIGURACJA", "?ULUBIONE", "?STRINGCTRLM", "?ZAMKNIJ",
                              "?STRINGESC"})
      resizer_.SetStrategy(label, A::End, A::End, S::Fixed, S::Fixed);
    AddItem(resizer_);
    // Without the alert a right click would not arrive as the AlertKey event that TakeFieldEvent
    // turns into the list menu.
    for (const char* label : {"?LIST1", "?LIST2"}) (*window)[label].SetAlert(KEY::MouseRight);
    // Shows every group at first, which agrees with group_ starting at 1.
    Fill("");
    ShowFavourites();
    FirstField = window->Number("?LIST1");
    window->SetFirstField(FirstField);
    // Sets the favourites button's caption and the description for the tab that is open at the
    // start.
    FollowTab();
    if (!old_ && sulrun::MAKSYMALIZUJ() == 1) window->SetMaximized(true);
    window->Display();
  }

  int TakeWindowEvent() override {
    const int event = window->EventCode();
    // The newer window adapts its controls itself here, because with the early return the base
    // class does not see the event.
    if (event == EVENT::Maximized && !old_ && sulrun::MAKSYMALIZUJ() == 1) {
      resizer_.Apply();
      if (GLO.RIBBONOKNAMAX != 1) return classes::Notify;  // the request goes no further
    }
    return ShellWindow::TakeWindowEvent();
  }

  int TakeAccepted() override {
    // With no current field the label is empty and matches none of the branches, so the event
    // simply goes to the base class.
    const std::string label = window->Field() ? window->At(window->Field())->Label() : std::string();
    if (label == "?PANEL") {
      ChooseGroup();
    } else if (label == "?LIST1" || label == "?LIST2" || label == "?DRUKUJ") {
      RunHighlighted();
    } else if (label == "?KONFIGURACJA") {
      if (const WierszListy* r = Highlighted()) EXECRAP(r->IDR, 0, 1);
      FocusList();
    } else if (label == "?ULUBIONE") {
      // One button serves both tabs: it adds on tab 1 and removes on tab 2, in step with the
      // caption FollowTab gives it.
      Favourite(ActiveTab() == 1);
    } else if (label == "?ZAMKNIJ") {
      Close();
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    const std::string label = window->Field() ? window->At(window->Field())->Label() : std::string();
    if (label == "?PANEL") ChooseGroup();
    else if (label == "?SHEET1") FollowTab();
    else if (label == "?LIST1" || label == "?LIST2") ShowDescription();
    return ShellWindow::TakeNewSelection();
  }

  int TakeFieldEvent() override {
    const std::string label = window->Field() ? window->At(window->Field())->Label() : std::string();
    // Repeated calls for one click do no harm, since ChooseGroup returns when the group has not
    // changed.
    if (old_ && label == "?PANEL") ChooseGroup();  // the explorer panel selects on any of its events
    if (window->EventCode() == EVENT::AlertKey && KEYCODE() == KEY::MouseRight && (label == "?LIST1" || label == "?LIST2"))
      ListMenu(label == "?LIST1");
    return ShellWindow::TakeFieldEvent();
  }

  int TakeCloseEvent() override {
    Close();  // the close box as "Zamknij"
    return ShellWindow::TakeCloseEvent();
  }

 private:
  // 1.-3. The reports of the statement groups.
  bool Load() {
    // The user's number is part of the join condition and not of the where clause. Reports outside
    // the favourites thus stay in the result, with 0 in the sixth column, and a value above 0
    // marks a favourite.
    const std::string user = sulrun::IdText(GLO.ID_UZYTKOWNIKA);
    // The newer window reads without waiting for other users' locks, so it may see rows not yet
    // committed.
    const std::string nolock = old_ ? "" : " with (nolock)";
    sulrun::EXECSQL("select r.nazwa, r.id_raportu, i.id_menu, r.crystal, isnull(r.plik,''), isnull(ru.id_uzytkownika,0)" +
                    std::string(old_ ? "" : ",r.opis") + " from inter_raportmenu i" + nolock + " , raport r " + nolock +
                    " left outer join raport_uzytkownika ru" + nolock +
                    "  on (r.id_raportu=ru.id_raportu and ru.id_uzytkownika=" + user + ")" +
                    " where r.id_raportu = i.id_raportu and i.id_menu in" +
                    " ('STAN_MAG','STAN_ZAM' ,'ANAL_SPRZ','ZEST_FIN','REJ_DOK','VN_AktywnoscRR','ANAL_ZAKUPU')" +
                    " order by i.id_menu, i.kolejnosc");
    if (ERRORCODE() != 0) {
      // The error is shown before CLOSESQL, while it still belongs to the failed statement.
      sulrun::MSG_OSTRZEZENIE(ERROR());
      sulrun::CLOSESQL();
      return false;
    }
    struct Row {
      std::string name, group, file, description;
      double number;
      int kind;
      bool favourite;
    };
    // The result is copied out and closed before the checks below, so the rights check never runs
    // while VAX is being read.
    std::vector<Row> rows;
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    while (vax.Next() == 0)
      rows.push_back({VAX.P1.clip(), VAX.P3.clip(), VAX.P5.clip(), old_ ? std::string() : VAX.P7.clip(),
                      sulrun::IdValue(VAX.P2.clip()), static_cast<int>(sulrun::IdValue(VAX.P4.clip())),
                      sulrun::IdValue(VAX.P6.clip()) > 0});
    sulrun::CLOSESQL();
    for (const Row& r : rows) {
      const bool rightAsked = old_ || r.kind != 5;  // analytics reports: their launcher asks it
      // A report the user may not run is left out altogether, from the favourites too, unlike one
      // whose file is missing.
      if (rightAsked && sulrun::DOSTEPDORAPORTUOK(static_cast<std::int32_t>(r.number)) == sulrun::kReportNoAccess) continue;
      if (r.number == 34 && GLO.WSPOLPRACAZRAKSEM != 1) continue;
      all_.NAZWA = r.name;
      all_.ID2R = r.number;
      all_.KONTEKST2R = r.group;
      all_.CRYSTAL2R = static_cast<std::uint8_t>(r.kind);
      // Only kind 1 depends on a file; every other kind counts as available.
      all_.DOSTEPNY = r.kind == 1 && !CrystalFileExists(r.file) ? 0 : 1;
      all_.OPIS = r.description;
      all_.Add();
      if (r.favourite) {
        // The buffer still holds the row just added. A favourite listed in two groups enters
        // favourites_ twice, which the removal in Favourite takes into account.
        RowOf(all_.Buffer(), favourites_.Buffer());
        favourites_.Add();
      }
    }
    favourites_.Sort(By(&WierszListy::LINIAR));
    return true;
  }

  // Gives the icon's number in the list. Kind 5 has an icon of its own in the newer window alone;
  // kinds without one share icon 1.
  std::int32_t IconOf(int kind) const {
    switch (kind) {
      case 1: return 2;
      case 4: return 3;
      case 5: return old_ ? 1 : 4;
      default: return 1;
    }
  }

  // Sets every field of the target, because the target is a reused queue buffer and would
  // otherwise keep values of the previous row.
  void RowOf(const R2Q& from, WierszListy& to) const {
    to.LINIAR = from.NAZWA.str();
    to.IDR = from.ID2R;
    to.KONTEKSTR = from.KONTEKST2R.str();
    to.CRYSTALR = from.CRYSTAL2R;
    to.OPIS = from.OPIS.str();
    to.IKONAR = IconOf(from.CRYSTAL2R);
    to.K1 = from.DOSTEPNY ? 0 : kSilver;
    to.K2 = from.DOSTEPNY ? runtime::kColorNone : kRed;
    to.K3 = from.DOSTEPNY ? runtime::kColorNone : kRed;
    to.K4 = runtime::kColorNone;
  }

  // Tab 1 refilled with the rows of a group ("" every group), sorted by name.
  void Fill(std::string_view code) {
    // shown_ is rebuilt from all_, so changing the group needs no new statement to the database.
    shown_.Free();
    for (const R2Q& r : all_) {
      if (!code.empty() && !(r.KONTEKST2R == code)) continue;
      RowOf(r, shown_.Buffer());
      shown_.Add();
    }
    shown_.Sort(By(&WierszListy::LINIAR));
    Show("?LIST1", shown_);
    // Show keeps the old row number, which after a change of group points at a different report.
    // The newer window therefore starts again at row 1, or 0 for an empty list, and brings the
    // description up to date.
    if (!old_) {
      (*window)["?LIST1"].SetChoice(shown_.Records() ? 1 : 0);
      ShowDescription();
    }
  }

  void ShowFavourites() { Show("?LIST2", favourites_); }

  static void Show(runtime::Window& w, const char* label, const Queue<WierszListy>& q) {
    std::vector<runtime::ListRow> rows;
    for (const WierszListy& e : q) {
      runtime::ListRow row = runtime::MakeRow({e.LINIAR.clip()}, e.IKONAR);
      row.cells[0].color = e.K1;
      row.cells[0].fill = e.K2;
      row.cells[0].selectedColor = e.K3;
      row.cells[0].selectedFill = e.K4;
      rows.push_back(std::move(row));
    }
    // Read before the rows are replaced, so the highlight can stay in place. A choice of 2 remains
    // 2 while two rows exist; a choice of 5 in a list now three rows long goes to row 1.
    const int keep = w[label].Choice();
    w[label].SetRows(std::move(rows));
    if (keep > 0 && static_cast<std::size_t>(keep) <= q.Records()) w[label].SetChoice(keep);
    else if (q.Records()) w[label].SetChoice(1);
  }
  void Show(const char* label, const Queue<WierszListy>& q) { Show(*window, label, q); }

  // Any choice other than 2 counts as tab 1, so there is always an active list and queue.
  int ActiveTab() const { return (*window)["?SHEET1"].Choice() == 2 ? 2 : 1; }
  const char* ActiveList() const { return ActiveTab() == 2 ? "?LIST2" : "?LIST1"; }
  Queue<WierszListy>& ActiveQueue() { return ActiveTab() == 2 ? favourites_ : shown_; }

  const WierszListy* Highlighted() {
    const Queue<WierszListy>& q = ActiveQueue();
    const int row = (*window)[ActiveList()].Choice();
    // Row numbers count from 1, and 0 means that nothing is highlighted. The pointer returned
    // refers into the queue and is valid only until that queue changes.
    if (row < 1 || static_cast<std::size_t>(row) > q.Records()) return nullptr;
    return &q.At(static_cast<std::size_t>(row));
  }

  void FocusList() { window->Select(window->Number(ActiveList())); }

  void ShowDescription() {
    if (old_) return;
    // Without a highlighted row the text is emptied, so the description of an earlier report does
    // not remain.
    const WierszListy* r = Highlighted();
    (*window)["?OPIS"].SetText(r ? r->OPIS.clip() : std::string());
  }

  void FollowTab() {
    (*window)["?ULUBIONE"].SetText(ActiveTab() == 1 ? kAdd : kRemove);
    ShowDescription();
  }

  void ChooseGroup() {
    const int chosen = panel_.ChosenTaskNumber();
    // 0 means no task is chosen. Skipping the group already shown avoids refilling the list, which
    // in the newer window would throw the highlight back to row 1.
    if (chosen == 0 || chosen == group_) return;
    group_ = chosen;
    const Grupa* g = GroupOfCaption(panel_.ChosenTask());
    if (!g) return;
    Fill(g->code);
  }

  void RunHighlighted() {
    const WierszListy* r = Highlighted();
    if (!r) return;
    // The values are copied out first, so nothing below depends on the queue entry while a report
    // runs.
    const double number = r->IDR;
    const std::string group = r->KONTEKSTR.clip();
    const int kind = r->CRYSTALR;
    // PRL is shared by all launches; a filter or an id left from an earlier one would otherwise
    // narrow this report.
    PRL.FILTR = "";
    PRL.FILTRSQL = "";
    PRL.ORDER = "";
    PRL.ID_LONG = 0;
    PRL.ID_STRING = "";
    PRL.PARAM = "";
    // The slot hooks around a launch pass this on as the context of the run.
    PRL.KONTEKST = group;
    // Outside programs run only the kinds they print; built-in and designer reports (and any other
    // kind of the catalogue) go to the launch window.
    if (kind == 1 || kind == 4 || kind == 5) {
      // The outside launchers are not given the number as an argument, so it has to be in RAP
      // before they are called.
      RAP.ID_RAPORTU = number;
      if (kind == 4) WYKONAJRAPORTRS(0, group);
      else if (kind == 5 && !old_) WYKONAJRAPORTNELVIX(0, group);
      else WYKONAJRAPORTCRYSTALA(0, group);
    } else {
      EXECRAP(number, 0, 0, 1);
    }
    FocusList();
  }

  // "Zamknij": a cancel for a caller that asked to choose (request 4), else the window is done.
  void Close() {
    Response = Request == classes::SelectRecord ? classes::RequestCancelled : classes::RequestCompleted;
    // When the close box was used, the event being handled is CloseWindow itself, and posting
    // another would be superfluous. From the button it has to be posted.
    if (window->EventCode() != EVENT::CloseWindow) window->Post(EVENT::CloseWindow);
  }

  // Compares report numbers alone, so a report added from one group also counts as present when it
  // is highlighted in another.
  bool InFavourites(double number) const {
    return std::any_of(favourites_.begin(), favourites_.end(), [&](const WierszListy& w) { return w.IDR == number; });
  }

  // A change of the favourites; false (the user told why) when the database refused it.
  static bool Store(const std::string& statement, const std::string& failure) {
    sulrun::EXECSQL(statement);
    // Result and error text are taken before CLOSESQL, so that they describe this statement and
    // not the closing.
    const bool done = ERRORCODE() == 0;
    const std::string why = FILEERROR();
    sulrun::CLOSESQL();
    if (!done) sulrun::MSG_OSTRZEZENIE(failure + "|" + why);
    return done;
  }

  // Adds the highlighted row of tab 1 to the favourites, or removes the highlighted favourite.
  void Favourite(bool add) {
    const char* list = add ? "?LIST1" : "?LIST2";
    Queue<WierszListy>& q = add ? shown_ : favourites_;
    const int row = (*window)[list].Choice();
    if (row < 1 || static_cast<std::size_t>(row) > q.Records()) return;
    // A copy and not a reference: the removal below deletes this very row and goes on comparing
    // with its number.
    const WierszListy chosen = q.At(static_cast<std::size_t>(row));
    const std::string user = sulrun::IdText(GLO.ID_UZYTKOWNIKA);
    const std::string report = sulrun::IdText(chosen.IDR);
    if (add) {
      if (InFavourites(chosen.IDR)) {
        sulrun::MSG_INFORMACJA("Raport „" + chosen.LINIAR.clip() + "” jest już w Moich zestawieniach.");
        return;
      }
      // The database changes first and the queue only after it succeeded, so after a refusal the
      // list still shows what is stored.
      if (!Store("insert into raport_uzytkownika(id_raportu,id_uzytkownika)  values(" + report + "," + user + ")",
                 "Nie udało się dodać raportu do Moich zestawień."))
        return;
      favourites_.Buffer() = chosen;
      favourites_.Add();
    } else {
      if (!Store("delete raport_uzytkownika where id_raportu=" + report + " and id_uzytkownika=" + user,
                 "Nie udało się usunąć raportu z Moich zestawień."))
        return;
      // The report leaves the favourites under every group it is listed in.
      for (std::size_t i = favourites_.Records(); i >= 1; --i) {
        favourites_.Get(i);
        if (favourites_.IDR == chosen.IDR) favourites_.Delete();
      }
    }
    ShowFavourites();
    FocusList();
  }

  void ListMenu(bool first) {
    menu_.Init();
    menu_.AddItem(first ? kAdd : kRemove);
    // The menu has a single item, so any answer that is not empty means it was chosen; leaving the
    // menu changes nothing.
    if (!menu_.Ask().empty()) Favourite(first);
    menu_.Kill();
  }

  bool old_;
  // The task whose rows tab 1 shows. It starts at 1 because both panels begin with the task for
  // every group.
  int group_ = 1;
  // Everything the user may see, loaded once; shown_ is the part of it on tab 1.
  Queue<R2Q> all_;
  Queue<WierszListy> shown_, favourites_;
  classes::POTASKPANELCLASS panel_;
  classes::JNDSPLITMANAGERCLASS splitter_;
  classes::WindowResizeClass resizer_;
  classes::PopupClass menu_;
};

void Open(bool old) {
  StatementMenuWindow w(old);
  // The caller learns from GLOBALRESPONSE whether the window was completed or cancelled.
  GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
}

}  // namespace

void ZESTAWIENIA2() { Open(false); }
void ZESTAWIENIA2_OLD() { Open(true); }

KV_PROCEDURA_OKNA(ZESTAWIENIA2);
KV_PROCEDURA_OKNA(ZESTAWIENIA2_OLD);

}  // namespace kv
