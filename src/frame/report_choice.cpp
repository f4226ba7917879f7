// The report choice by the place of call: WYBIERZ_RAPORT and its adjustments, the fiscal printing of
// invoices and receipts, the start by the report's kind; the window "Wybór raportu" (WyborRaportu,
// layout kolva186); the two tables of places (MIEJSCEWYWOLANIA, KodKontekstuRaportu).
#include "frame/report_choice.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/execrap.h"
#include "frame/holding.h"
#include "frame/outside_launchers.h"
#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/classes/window_resize_class.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/events.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/utf8.h"
#include "platform/slfprn/slfprn.h"
#include "platform/suldef/suldef.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

constexpr const char* kWindow = "WyborRaportu";
constexpr const char* kSortKey = "sortowanie";
// The wording is data as well as a label: it is what SaveOrder stores, and SortList compares the
// stored text with kByName. A changed label would leave users' stored values unmatched, and their
// lists would fall back to KOLEJNOSC order.
constexpr const char* kByOrder = "Wg porządku dodawania";
constexpr const char* kByName = "Alfabetycznie";
constexpr const char* kReprintRight = "DokHandlPonowFiskal";

// Colours are numbers with red in the lowest byte: 12632256 is 0xC0C0C0, equal parts of the three,
// and 255 is 0x0000FF, red alone.
constexpr long kSilver = 12632256;
constexpr long kRed = 255;

std::string Id(double id) { return sulrun::IdText(id); }
double IdOf(const std::string& text) { return sulrun::IdValue(text); }
bool Is(std::string_view code, std::string_view name) { return TenSamKodMiejsca(code, name); }

// One offered report (the queue LISRAP of the choice).
struct LISRAP {
  String<100> NAZWA;
  long K1 = 0, K2 = runtime::kColorNone, K3 = runtime::kColorNone, K4 = runtime::kColorNone;  // normal fg, bg; selected fg, bg
  std::uint8_t IKONKA = 1;
  std::int32_t IDRAPORTU = 0;
  std::int32_t KOLEJNOSC = 0;
  CString<1000> OPIS;
};

// The list icon of a catalogue kind: 1 built-in, 2 Crystal, 3 designer, 4 report server, 5 analytics.
std::uint8_t IconOfKind(int kind) {
  // Only Crystal changes its number on the way: kind 1 gets icon 2, while 3, 4 and 5 keep theirs.
  // Any other kind, 0 and 2 included, shows as built-in.
  switch (kind) {
    case 1: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    default: return 1;
  }
}

// The user's sort order of the choice stored, when it is not what was stored already (the choice
// runs for every document of a group run: an unchanged order is not written again).
void SaveOrder(const std::string& stored, const std::string& order) {
  if (order != stored) sulrun::ZAPISZPARAMETROKNA(kWindow, kSortKey, order);
}

// What the choice offers for a context and place, in the order of the catalogue (KOLEJNOSC).
Queue<LISRAP> Candidates(std::string_view context, std::string_view place) {
  Queue<LISRAP> list;
  // The sales invoice's type is looked up once, before the loop, with the id from
  // IDDOKUMENTUWYBORU(). It is not a parameter, so the caller must have stored the right document
  // there first; for other contexts the query is not run.
  bool fnInvoice = false;
  if (Is(context, "KT_FV_S"))
    fnInvoice = sulrun::FUNCSQL("select 1 from dokument_handlowy dh, typ_dokumentu_handlowego tdh  where "
                                "dh.id_typu=tdh.id_typu and tdh.sygnatura='FN' and dh.id_dokumentu_handlowego=" +
                                Id(IDDOKUMENTUWYBORU())) == "1";
  // The columns arrive by position: P1 number, P2 name, P3 order, P4 kind, P5 file, P6 stored
  // flag, P7 description. Reordering the select means reordering the reads below. A report
  // attached to both the context and the place under one KOLEJNOSC collapses into one row through
  // distinct.
  sulrun::ESQL("select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik, r.zapisany_do_bazy, r.opis  from "
               "INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON (i.ID_RAPORTU = r.ID_RAPORTU) "
               "where i.ID_MENU='" +
               PodwojApostrofy(utf8::Clip(context)) + "' or i.ID_MENU='" + PodwojApostrofy(utf8::Clip(place)) +
               "' order by i.KOLEJNOSC");
  struct Row {
    std::int32_t number, order;
    int kind;
    std::string name, file, stored, description;
  };
  std::vector<Row> rows;
  // A failed query leaves rows empty, so the caller sees the same empty list as for a place with
  // no reports attached.
  if (ERRORCODE() == 0) {
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    // The rows are copied out in full and the query closed before the filtering loop, which makes
    // further calls for rights and files. The loop therefore needs nothing from the open result.
    while (vax.Next() == 0)
      rows.push_back({static_cast<std::int32_t>(IdOf(VAX.P1.clip())), static_cast<std::int32_t>(IdOf(VAX.P3.clip())),
                      static_cast<int>(IdOf(VAX.P4.clip())), VAX.P2.clip(), VAX.P5.clip(), VAX.P6.clip(),
                      VAX.P7.clip()});
  }
  sulrun::CLOSESQL();
  for (const Row& r : rows) {
    // Reports 3 and 5 are the issue document and the receipt, which an FN invoice is not offered.
    // Skipping them here also affects the count in Choice: if one report remains, it is taken
    // without a window.
    if (fnInvoice && (r.number == 5 || r.number == 3)) continue;
    // Analytics reports are listed whatever the rights: their launcher checks them.
    if (r.kind != 5 && sulrun::DOSTEPDORAPORTUOK(r.number) == sulrun::kReportNoAccess) continue;
    list.NAZWA = r.name;
    list.IDRAPORTU = r.number;
    list.KOLEJNOSC = r.order;
    list.OPIS = r.description;
    list.K1 = 0;
    list.K2 = list.K3 = list.K4 = runtime::kColorNone;
    list.IKONKA = IconOfKind(r.kind);
    // A Crystal report that is neither stored in the database nor present as a file stays in the
    // list and can still be chosen. It is only marked: silver on red normally, red text when
    // selected, with the selected background left at its default.
    if (r.kind == 1 && r.stored != "1" && !CrystalFileExists(r.file)) {
      list.K1 = kSilver;
      list.K2 = kRed;
      list.K3 = kRed;
    }
    list.Add();
  }
  return list;
}

// Any text other than kByName, the empty string included, sorts by KOLEJNOSC, so an unknown stored
// setting still gives a defined order.
void SortList(Queue<LISRAP>& list, const std::string& order) {
  if (order == kByName) list.Sort(By(&LISRAP::NAZWA));
  else list.Sort(By(&LISRAP::KOLEJNOSC));
}

// The chosen report into the RAPORT buffer.
void FetchReport(std::int32_t number) {
  // The key is set after Clear, which would otherwise wipe it, and the fetch goes by PK_RAPORT.
  // Callers read RAP after this returns, so they rely on the buffer keeping its contents once the
  // file is closed.
  FileManager& f = Access<RAPORT>();
  f.Open();
  f.Clear();
  RAP.ID_RAPORTU = number;
  f.TryFetch(PK_RAPORT);
  f.Close();
}

// The window owns the candidate list and a working copy of the sort order. LoadData sorts and
// shows the list, TakeAccepted routes the buttons, and Choose puts the picked report into RAP and
// sets the completed response, which Choice reads from Run. The rows on screen and list_ must stay
// in the same order, because the highlighted row number is used directly as an index into list_.
class WyborRaportuWindow : public ShellWindow {
 public:
  WyborRaportuWindow(std::string context, std::string place, Queue<LISRAP> list, std::string order)
      : ShellWindow({.procedure = kWindow, .module = "kolva186", .layout = kWindow, .helpTopic = "obs_dru.htm",
                     .focusHighlight = false}),
        context_(std::move(context)),
        place_(std::move(place)),
        list_(std::move(list)),
        stored_(order),
        order_(std::move(order)) {}

  // The order is saved on cancel too, so sorting counts even when no report was picked. After
  // Choose the two strings are equal and nothing is written a second time. A window that never
  // opened saves nothing.
  int Kill() override {
    if (Opened()) SaveOrder(stored_, order_);
    list_.Free();
    return ShellWindow::Kill();
  }

 protected:
  void LoadData() override {
    // Ties the drop list to order_, which is why the handlers call window->Update() before they
    // read order_.
    window->Use("?SORTOWANIE", order_);
    CancelControl = window->Number("?ANULUJ");
    window->SetAlert(KEY::Ctrl + KEY::Shift + KEY::F12);
    (*window)["?SORTOWANIE"].SetAlert(KEY::F6);
    // With this setting on, both pictures are hidden and the description moves to x = 4 and takes
    // the list's width, filling the room they held. Its height and vertical position stay.
    if (sulrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") {
      runtime::Control& list = (*window)["?LIST1"];
      runtime::Control& description = (*window)["?OPISR"];
      (*window)["?IMAGE1"].Hide();
      (*window)["?IMAGE2"].Hide();
      description.SetPosition(4, description.Y(), list.Width(), description.Height());
    }
    // The list grows in both directions, the description and pictures keep to the bottom edge with
    // the description widening, and the buttons keep to the bottom right corner at a fixed size.
    resizer_.Init(*this, classes::WindowResizeClass::Fixed);
    using A = classes::WindowResizeClass::Anchor;
    using S = classes::WindowResizeClass::Size;
    resizer_.SetStrategy("?LIST1", A::Start, A::Start, S::Stretch, S::Stretch);
    resizer_.SetStrategy("?OPISR", A::Start, A::End, S::Stretch, S::Fixed);
    for (const char* label : {"?IMAGE1", "?IMAGE2"}) resizer_.SetStrategy(label, A::Start, A::End, S::Fixed, S::Fixed);
    for (const char* label : {"?WYBIERZ", "?STRINGENTER", "?KONFIGURACJA", "?ANULUJ", "?STRINGESC"})
      resizer_.SetStrategy(label, A::End, A::End, S::Fixed, S::Fixed);
    AddItem(resizer_);
    // A user with no stored order gets the catalogue order. stored_ stays empty, so the two differ
    // and the default is written when the window closes. This has to come before Display for the
    // drop list to show it.
    if (order_.empty()) order_ = kByOrder;
    SortList(list_, order_);
    ShowList();
    window->Display();
    FirstField = window->Number("?LIST1");
    window->SetFirstField(FirstField);
  }

  int TakeAccepted() override {
    // Field() can be 0 when no control is current; the empty label then matches no branch and the
    // event goes on to the base class.
    const std::string label = window->Field() ? window->At(window->Field())->Label() : std::string();
    if (label == "?SORTOWANIE") {
      window->Update();
      // Sorting moves the records of list_, so ShowList must follow at once; otherwise the
      // highlighted row would point at a different report than the one displayed.
      SortList(list_, order_);
      ShowList();
      window->Select(window->Number("?LIST1"));
    } else if (label == "?LIST1" || label == "?WYBIERZ") {
      Choose();
    } else if (label == "?KONFIGURACJA") {
      window->Update();
      // Configuration works on the highlighted report and sets no response, so the choice goes on
      // afterwards with focus back on the list. EXECRAP gets document 0 and a third argument of 1,
      // where Run passes the real document and 0, 1.
      if (const LISRAP* e = Highlighted()) {
        FetchReport(e->IDRAPORTU);
        EXECRAP(e->IDRAPORTU, 0, 1);
      }
      window->Select(window->Number("?LIST1"));
    } else if (label == "?ANULUJ") {
      // Returns at once, so the base class does not handle the cancel button a second time.
      SetResponse(classes::RequestCancelled);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    // Keeps the description in step when the user moves along the list; ShowList covers the first
    // row after filling.
    if (window->Field() == window->Number("?LIST1")) ShowDescription();
    return ShellWindow::TakeNewSelection();
  }

  int TakeFieldEvent() override {
    if (window->EventCode() == EVENT::AlertKey && KEYCODE() == KEY::F6 && window->Field() == window->Number("?SORTOWANIE"))
      window->PressKey(KEY::Ctrl + KEY::Down);  // drops the list open
    return ShellWindow::TakeFieldEvent();
  }

  int TakeWindowEvent() override {
    if (window->EventCode() == EVENT::AlertKey && KEYCODE() == KEY::Ctrl + KEY::Shift + KEY::F12)
      suldef::EDYTUJSLOTY("XGW", "WYDRUKI");
    return ShellWindow::TakeWindowEvent();
  }

 private:
  void ShowList() {
    runtime::Control& list = (*window)["?LIST1"];
    std::vector<runtime::ListRow> rows;
    // Rows are built in queue order, one for each record, which gives row n the record
    // list_.At(n).
    for (const LISRAP& e : list_) {
      runtime::ListRow row = runtime::MakeRow({e.NAZWA.clip()}, e.IKONKA);
      runtime::ListCell& c = row.cells[0];
      c.color = e.K1;
      c.fill = e.K2;
      c.selectedColor = e.K3;
      c.selectedFill = e.K4;
      rows.push_back(std::move(row));
    }
    list.SetRows(std::move(rows));
    // An empty list has no row 1 to select. Otherwise the highlight goes to the first row, also
    // after a change of order: the report highlighted before is not looked up again.
    if (!list_.Records()) return;
    list.SetChoice(1);
    ShowDescription();
  }

  const LISRAP* Highlighted() const {
    // Rows and records both count from 1. With three records, rows 1 to 3 give an entry, while 0
    // (nothing highlighted) or 4 gives nullptr. The pointer leads into list_, so it must not be
    // kept across a sort or Free.
    const int row = (*window)["?LIST1"].Choice();
    if (row < 1 || static_cast<std::size_t>(row) > list_.Records()) return nullptr;
    return &list_.At(static_cast<std::size_t>(row));
  }

  void ShowDescription() {
    const LISRAP* e = Highlighted();
    (*window)["?OPISR"].SetText(e ? e->OPIS.clip() : std::string());
  }

  void Choose() {
    window->Update();
    const LISRAP* e = Highlighted();
    // With nothing highlighted the window stays open and no response is set.
    if (!e) return;
    SaveOrder(stored_, order_);
    // Marks the order as saved, so Kill finds no difference and does not write it again.
    stored_ = order_;
    FetchReport(e->IDRAPORTU);
    // The stock-taking printouts from the warehouse documents list take no extra condition.
    if (Is(context_, "KT_REM") && Is(place_, "KT_ZEST_DM") && e->IDRAPORTU >= 121 && e->IDRAPORTU <= 123)
      PRL.FILTRSQL = "";
    SetResponse(classes::RequestCompleted);
  }

  std::string context_, place_;
  Queue<LISRAP> list_;
  // stored_ must stay declared before order_: members are initialised in this order, and the
  // constructor copies its argument into stored_ before moving it into order_. Swapped, stored_
  // would be copied from a string already moved from.
  std::string stored_, order_;
  classes::WindowResizeClass resizer_;
};

// The choice, telling "nothing to choose" apart from "nothing chosen".
WynikWyboruRaportu Choice(std::string_view context, std::string_view place) {
  // The request is kept aside while the candidates are gathered with both globals at 0, and handed
  // back just before the window opens. The response starts at 0, so no value from an earlier call
  // can pass for this one's result.
  const int request = GLOBALREQUEST;
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  std::string order = sulrun::POBIERZPARAMETROKNA(kWindow, kSortKey);
  Queue<LISRAP> list = Candidates(context, place);
  if (list.Records() == 0) {
    GLOBALRESPONSE = 2;  // the stored sort order stays as it was
    // During a group run with automatic printing the warning is held back, so the run does not
    // stop at a message for each document; the caller still learns of it from BrakRaport and the
    // response 2.
    if (GLO.GRUPOWYAUTODRUK != 1)
      sulrun::MSG_OSTRZEZENIE(
          "Brak zdefiniowanych raportów dla danego miejsca wywołania|albo użytkownik nie ma uprawnień na dostęp do "
          "raportów.|Proszę wejść w opcję Administracja->Definicje->Raporty i podłączyć odpowiedni raport.|Proszę się "
          "upewnić czy użytkownik ma przydzielone uprawnienie na dostęp do raportów.");
    return WynikWyboruRaportu::BrakRaportu;
  }
  // The cash and bank reports are always chosen in the window, even a single one.
  if (list.Records() == 1 && !Is(context, "VN_RapKAS") && !Is(context, "VN_RapBank")) {
    // A single candidate needs no question: it is fetched into RAP just as Choose would do, and
    // the response is set to 1, so callers cannot tell it from a pick in the window.
    FetchReport(list.At(1).IDRAPORTU);
    GLOBALRESPONSE = 1;
    return WynikWyboruRaportu::Uruchomiono;
  }
  GLOBALREQUEST = request;
  WyborRaportuWindow w(std::string(context), std::string(place), std::move(list), std::move(order));
  GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
  // Any result of the window other than 1 counts as given up, whichever way it was closed.
  return GLOBALRESPONSE == 1 ? WynikWyboruRaportu::Uruchomiono : WynikWyboruRaportu::Anulowano;
}

bool AlreadyFiscalised(double id) {
  return sulrun::FUNCSQL("select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" + Id(id) +
                         " and fiskalny_ok=1") == "1";
}

bool MayReprintFiscally() { return sulrun::POBIERZUPRAWNIENIE(kReprintRight) != 0; }

void Run(double report, double id) { EXECRAP(report, id, 0, 1); }

}  // namespace

double& IDDOKUMENTUWYBORU() {
  thread_local double id = 0;
  return id;
}

// Letter case is folded for ASCII, which covers the codes in the tables below. Every comparison of
// places and contexts in this code comes through here, mostly by way of Is.
bool TenSamKodMiejsca(std::string_view a, std::string_view b) {
  return sulrun::AsciiUpper(utf8::Clip(a)) == sulrun::AsciiUpper(utf8::Clip(b));
}

// The detailed outcome is dropped: callers of this form read GLOBALRESPONSE and RAP. The document
// id is not set here either, so a caller who wants the FN test on a sales invoice stores it in
// IDDOKUMENTUWYBORU() first.
void WYBORRAPORTU(std::string_view context, std::string_view place) { Choice(context, place); }

// Each step either returns an outcome or leaves the report to the next one, so their order decides
// who prints. The fiscal steps come before the switch on kind: report 5 never reaches that switch,
// and report 1 does so only when step 4 does not apply. id may be replaced on the way by a linked
// document, and later steps work with the replacement.
WynikWyboruRaportu WybierzRaport(std::string_view context, std::string_view place, double id) {
  // 1. The choice.
  GLOBALREQUEST = 4;
  // Has to be stored before Choice, because Candidates reads it to recognise an FN invoice.
  IDDOKUMENTUWYBORU() = id;
  if (const WynikWyboruRaportu chosen = Choice(context, place); chosen != WynikWyboruRaportu::Uruchomiono) return chosen;
  if (GLOBALRESPONSE != 1) return WynikWyboruRaportu::Anulowano;
  // Both values are copied from RAP straight away, so the queries, messages and printing that
  // follow cannot change which report is being run.
  const double report = RAP.ID_RAPORTU;
  const int kind = RAP.CRYSTAL;
  // 2.-3. The launch context, and the document of a few reports.
  PRL.KONTEKST = std::string(context);
  // The context is the default launch context. Reports 6 and 7 take the place instead when called
  // from the warehouse documents list, while 47 and 59 take it wherever they are called from.
  if (report == 6 || report == 7) {
    if (Is(place, "KT_ZEST_DM")) PRL.KONTEKST = std::string(place);
  } else if (report == 47 || report == 59) {
    PRL.KONTEKST = std::string(place);
  } else if (report == 54 && Is(context, "KT_WZ")) {
    // Goes from a warehouse document to the one whose id_ro points at it. If document 20 has id_ro
    // 10, report 54 called on 10 prints 20. Report 3 on an RO follows the same link the other way:
    // called on 20, it prints 10. An id of 0 means no link was found, and nothing is run.
    id = IdOf(sulrun::FUNCSQL("select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_ro=" + Id(id)));
    if (id == 0) {
      sulrun::MSG_OSTRZEZENIE("Nie znaleziono dokumentu RO powiązanego z dokumentem magazynowym!");
      return WynikWyboruRaportu::Odmowa;
    }
  } else if (report == 3) {
    if (Is(context, "KT_RO")) {
      id = IdOf(sulrun::FUNCSQL("select id_ro from dokument_magazynowy with (nolock) where id_dok_magazynowego=" + Id(id)));
      if (id == 0) {
        sulrun::MSG_OSTRZEZENIE("Nie znaleziono dokumentu magazynowego powiązanego z dokumentem RO!");
        return WynikWyboruRaportu::Odmowa;
      }
    }
    if (Is(context, "KT_FV_S") &&
        sulrun::FUNCSQL("select trybrejestracji from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" +
                        Id(id)) == "3") {
      // An advance invoice has registration mode 3. The test uses the id as passed in, since the
      // RO exchange above applies to another context.
      sulrun::MSG_OSTRZEZENIE(
          "Nie można drukować dokumentu magazynowego do faktury zaliczkowej!|Faktura zaliczkowa dokumentuje przyjęcie "
          "zaliczki i nie tworzy dokumentu magazynowego.");
      return WynikWyboruRaportu::Odmowa;
    }
  }
  // 4. A sales invoice chosen from the trade documents list, on the fiscal printer.
  if (report == 1 && slfprn::ISINVOICEFPRN() == 1 && Is(context, "KT_FV_S") && Is(place, "KT_ZEST_DH")) {
    // Held: a lock of a user above 0 (NULL, 0 or below is free).
    if (sulrun::FUNCSQL("select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" + Id(id) +
                        " and " + ZajetySql("semafor") + " and semafor <> " + Id(GLO.ID_UZYTKOWNIKA)) == "1") {
      // A lock held by the current user does not stop the printing, because the query leaves out
      // that user's own id.
      sulrun::MSG_OSTRZEZENIE(
          "Dokument został zablokowany przez innego użytkownika - brak możliwości fiskalizacji dokumentu!");
      return WynikWyboruRaportu::Odmowa;
    }
    // The right is asked for first, so the document is queried only for users who lack it. Such a
    // user gets a warning for an invoice already fiscalised, and the invoice then goes to paper
    // below.
    if (!MayReprintFiscally() && AlreadyFiscalised(id)) {
      sulrun::MSG_OSTRZEZENIE("Brak uprawnień na ponowną fiskalizację dokumentu!");
    } else if (slfprn::XPRINTFISCALINVOICE(0, static_cast<std::int32_t>(id)) == 1) {
      // A fiscal printout does not pass through EXECRAP, so its completion is counted here. Any
      // return other than 1 falls through to the paper printout.
      ++PrzebiegiWatku().ukonczone;
      return WynikWyboruRaportu::Uruchomiono;
    }
    Run(report, id);  // on paper
    return WynikWyboruRaportu::Uruchomiono;
  }
  // 5. A receipt, on the fiscal printer whatever the invoices do.
  if (report == 5) {
    // The default receipt printout goes straight to the launch window, before the approval and
    // fiscal checks.
    if (Is(context, "KT_Paragon_S_Dom")) {
      Run(5, id);
      return WynikWyboruRaportu::Uruchomiono;
    }
    // Not approved: the approval flag set with a value above 0 (the receipt printout's own test).
    if (sulrun::FUNCSQL("select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" + Id(id) +
                        " and isnull(zatwierdzenie,0)<>0 and isnull(wartosc_zatwierdzenia,0)>0") == "1") {
      // NULL in either column is read as 0 and does not refuse the receipt; nor does an approval
      // flag set with a value of 0.
      sulrun::MSG_OSTRZEZENIE("Dokument jest niezatwierdzony - brak możliwości fiskalizacji dokumentu!");
      return WynikWyboruRaportu::Odmowa;
    }
    if (!MayReprintFiscally() && AlreadyFiscalised(id)) {
      // Unlike the invoice, the receipt asks before going to paper. Yes prints it through EXECRAP;
      // any other answer ends as Anulowano with nothing printed.
      if (sulrun::MSG_PYTANIE("Brak uprawnień na ponowną fiskalizację dokumentu!|Czy wydrukować na drukarce sytemowej?") ==
          sulrun::kYes) {
        Run(5, id);
        return WynikWyboruRaportu::Uruchomiono;
      }
      return WynikWyboruRaportu::Anulowano;
    }
    // 0 sends the receipt to paper; any other return counts as a completed fiscal printout.
    if (slfprn::XPRINTFISCALBILL(0, static_cast<std::int32_t>(id)) == 0) Run(5, id);
    else ++PrzebiegiWatku().ukonczone;
    return WynikWyboruRaportu::Uruchomiono;
  }
  // 6. By the report's kind.
  switch (kind) {
    // Crystal reports keep the launch context set above, while the report server and analytics
    // launchers start with it empty. Kinds without a case, such as the designer's 3, go on to the
    // launch window.
    case 1: WYKONAJRAPORTCRYSTALA(id, place); return WynikWyboruRaportu::Uruchomiono;
    case 4:
      PRL.KONTEKST = "";
      WYKONAJRAPORTRS(id, place);
      return WynikWyboruRaportu::Uruchomiono;
    case 5:
      PRL.KONTEKST = "";
      WYKONAJRAPORTNELVIX(id, place);
      return WynikWyboruRaportu::Uruchomiono;
    default: break;
  }
  if ((report == 3 || report == 4) && Is(place, "KT_ZEST_DH")) {
    // The issue or receipt document of each warehouse document of the trade document.
    PRL.KONTEKST = "";
    ResultFile& vax1 = ResultFileOf(ResultFileId::VAX1);
    // The ids are collected and VAX1 closed before the first report starts, so a report is free to
    // use that result file itself. Three linked warehouse documents give three runs in the order
    // the query returned them; with none, nothing is run and the outcome is still Uruchomiono.
    std::vector<double> documents;
    if (vax1.SetSql("select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_dokumentu_handlowego=" +
                    Id(id)) == 0)
      while (vax1.Next() == 0) documents.push_back(IdOf(VAX1.P1.clip()));
    vax1.Close();
    for (double d : documents) Run(report, d);
    return WynikWyboruRaportu::Uruchomiono;
  }
  Run(report, id);
  return WynikWyboruRaportu::Uruchomiono;
}

// The override matters most after a refusal: Choice has by then left GLOBALRESPONSE at 1 for the
// picked report, and a host reading that would take the document as printed.
void WYBIERZ_RAPORT(std::string_view context, std::string_view place, double documentId) {
  // Refused or given up: not completed; a run leaves its own outcome.
  if (WybierzRaport(context, place, documentId) != WynikWyboruRaportu::Uruchomiono) GLOBALRESPONSE = 2;
}

// --- The places of call --------------------------------------------------------------------------

std::string MIEJSCEWYWOLANIA(std::string_view code) {
  static const std::pair<const char*, const char*> kPlaces[] = {
      {"STAN_MAG", "Raporty/Zestawienia/Stany i obroty magazynowe"},
      {"STAN_ZAM", "Raporty/Zestawienia/Stany i obroty magazynowe"},
      {"ANAL_SPRZ", "Raporty/Zestawienia/Analiza sprzedaży i zysku"},
      {"ZEST_FIN", "Raporty/Zestawienia/Analizy finansowe"},
      {"REJ_DOK", "Raporty/Zestawienia/Rejestry dokumentów"},
      {"ANAL_ZAKUPU", "Raporty/Zestawienia/Analiza zakupu"},
      {"KT_ZEST_DM", "Magazyn/Dokumenty magazynowe"},
      {"KT_WZ", "Magazyn/Dokumenty magazynowe/Dokumenty wydania (WZ, SU, ...)"},
      {"KT_WZ_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu wydania (WZ, SU, ...)"},
      {"KT_WZk", "Magazyn/Dokumenty magazynowe/Dokumenty korekt wydania(WZk, SUk, ...)"},
      {"KT_PZ", "Magazyn/Dokumenty magazynowe/Dokumenty przyjęcia (PZ, ZU, ...)"},
      {"KT_PZ_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu przyjęcia (PZ, ZU, ...)"},
      {"KT_PZk", "Magazyn/Dokumenty magazynowe/Dokumenty korekt przyjęcia (PZk, ZUk, ...)"},
      {"KT_MW", "Magazyn/Dokumenty magazynowe/Dokument wydania MW"},
      {"KT_MW_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu wydania MW"},
      {"KT_MP", "Magazyn/Dokumenty magazynowe/Dokument przyjęcia MP"},
      {"KT_MP_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu przyjęcia MP"},
      {"KT_REM", "Magazyn/Dokumenty magazynowe/Dokumenty remanentu"},
      {"KT_ZEST_DH", "Operacje handlowe/Dokumenty handlowe"},
      {"KT_FV_S", "Operacje handlowe/Dokumenty handlowe/Faktura VAT sprzedaży"},
      {"KT_FV_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury VAT sprzedaży"},
      {"KT_FV_Z_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury VAT zakupu"},
      {"KT_FV_W", "Operacje handlowe/Dokumenty handlowe/Faktura walutowa"},
      {"KT_FV_W_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury walutowej"},
      {"KT_FV_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT zakupu"},
      {"KT_Paragon_S", "Operacje handlowe/Dokumenty handlowe/Paragon"},
      {"KT_Paragon_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Paragonu"},
      {"KT_Rachunek_S", "Operacje handlowe/Dokumenty handlowe/Rachunek"},
      {"KT_Rachunek_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Rachunku"},
      {"KT_FVk_S", "Operacje handlowe/Dokumenty handlowe/Korekta faktury VAT"},
      {"KT_FVk_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk korekty faktury VAT"},
      {"VN_Crm", "CrM/Lista zadań"},
      {"VN_SerwisZlecenie", "CrM/Lista zleceń serwisowych"},
      {"VN_SerwisUrzadzenie", "CrM/Lista urządzeń serwisowych"},
      {"KT_AnalArtykulu", "Raporty/Stany i obroty magazynowe"},
      {"KT_HisMag", "Raporty/Stany i obroty magazynowe/Historia artykułu"},
      {"VN_Kontrahent", "Kartoteki/Kontrahenci"},
      {"VN_PrgLojal", "Kartoteki/Kontrahenci/Program lojalnościowy"},
      {"VN_Mob_Trasa", "Kartoteki/Kontrahenci/Trasy"},
      {"ZD_ZEST_ZAM", "Magazyn/Zamówienia"},
      {"ZD_Zamowienia1", "Magazyn/Zamówienia/Zamówienia od odbiorców"},
      {"ZD_Zamowienia1_Dom", "Magazyn/Zamówienia/Domyślny wydruk zamówienia od odbiorców"},
      {"ZD_Zamowienia2", "Magazyn/Zamówienia/Zamówienia do dostawców"},
      {"ZD_Zamowienia2_Dom", "Magazyn/Zamówienia/Domyślny wydruk zamówienia do dostawców"},
      {"KT_Produkcja", "Magazyn/Zlecenia produkcyjne"},
      {"VN_Remanent", "Magazyn/Remanent (Bilans otwarcia)"},
      {"ZD_StanyZamRez", "Raporty/Stany zamówień i rezerwacji"},
      {"VN_Aktywnosc", "Administrator/Aktywność użytkowników"},
      {"VN_ZEST_FIN", "Operacje handlowe/Dokumenty finansowe"},
      {"VN_RAPKAS", "Operacje handlowe/Dokumenty finansowe/Raporty kasowe"},
      {"VN_RAPBANK", "Operacje handlowe/Dokumenty finansowe/Raporty bankowe"},
      {"VN_ZEST_ROZRACH", "Operacje handlowe/Rozrachunki"},
      {"ZD_FVRR_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT RR"},
      {"KT_FV_Z_WNT", "Operacje handlowe/Dokumenty handlowe/Faktura FZUE - Nabycie UE"},
      {"KT_FV_Z_WNT_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk faktury FZUE"},
      {"ZD_FVRRKOR_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT RR korekta"},
      {"ZD_FVRR_Z_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk faktury VAT RR"},
      {"ZD_FVRRKOR_Z_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk faktury VAT RR korekty"},
      {"VN_IntrastatW", "Magazyn/Dokumenty magazynowe/Dokumenty Intrastat/Wywóz"},
      {"VN_IntrastatP", "Magazyn/Dokumenty magazynowe/Dokumenty Intrastat/Przywóz"},
      {"VN_Akcyza", "Magazyn/Dokumenty magazynowe/Dokumenty akcyzowe"},
      {"VN_AkcyzaDom", "Magazyn/Dokumenty magazynowe/Dokumenty akcyzowe/Domyślny wydruk dokumentu dostawy"},
      {"VN_AkcyzaDeklaracja", "Magazyn/Dokumenty magazynowe/Dokumenty akcyzowe/Deklaracje"},
  };
  // Blanks alone count as an empty code and give an empty path, not the text for system calls.
  if (utf8::Clip(code).empty()) return {};
  // The first match wins, so a code should be listed once. Matching ignores case: "VN_RapKas"
  // finds the entry "VN_RAPKAS" and gives the cash reports path.
  for (const auto& [place, path] : kPlaces)
    if (Is(code, place)) return path;
  return "*** Wywołanie systemowe ***";
}

std::int32_t KodKontekstuRaportu(std::string_view place) {
  struct Group {
    // The struct refers to its list of places and does not own it. That holds because the table is
    // static and brace-initialised, so the lists live as long as the table does.
    std::int32_t code;
    std::initializer_list<const char*> places;
  };
  static const Group kGroups[] = {
      {0, {"ANAL_SPRZ", "ANAL_ZAKUPU", "VN_Aktywnosc", "VN_AktywnoscRR", "VN_Artykul", "VN_DefProduktu", "VN_Przecena",
           "KT_HisMag", "SL_AnalizaDRS", "REJ_DOK", "ZD_ZEST_ZAM", "STAN_MAG", "STAN_ZAM", "ZEST_FIN"}},
      {1, {"KT_MP", "KT_MW", "KT_PZ", "KT_PZ_Dom", "KT_PZk", "KT_REM", "KT_WZ", "KT_WZ_Dom", "KT_WZk", "KT_ZEST_DM"}},
      {3, {"VN_Dokfin1", "VN_Dokfin2", "VN_Dokfin3", "VN_Dokfin4", "VN_Dokfin5", "VN_RapBank", "VN_RapKas"}},
      {4, {"KT_FV_S", "KT_FV_S_Dom", "KT_FV_W", "KT_FV_W_Dom", "KT_FV_Z", "KT_FV_Z_Dom", "KT_FV_Z_WNT", "KT_FVk_S",
           "KT_FVk_S_Dom", "KT_FVk_Z_WNT", "KT_Paragon_S", "KT_Paragon_S_Dom", "KT_Rachunek_S", "KT_ZEST_DH", "ZD_FVRR_Z",
           "ZD_FVRR_Z_Dom"}},
      {5, {"VN_Rozrach1", "VN_Rozrach2", "VN_Rozrach3"}},
      {6, {"VN_Sad"}},
      {10, {"KT_AnalArtykulu"}},
      {15, {"VN_IntrastatP", "VN_IntrastatW"}},
      {49, {"KT_PRODUKCJA"}},
      {101, {"VN_Remanent"}},
      {120, {"VN_Kontrahent"}},
      {202, {"ZD_Zamowienia1", "ZD_Zamowienia1_Dom", "ZD_Zamowienia2", "ZD_Zamowienia2_Dom"}},
      {205, {"ZD_StanyZamRez"}},
      {206, {"ZD_HistoriaZam"}},
      {500, {"VN_Crm"}},
  };
  // The search stops at the first group naming the place: "KT_Produkcja" matches "KT_PRODUKCJA"
  // and gives 49. Places under code 0 get the same result as unlisted ones, so callers cannot tell
  // the two apart.
  for (const Group& g : kGroups)
    for (const char* p : g.places)
      if (Is(place, p)) return g.code;
  return 0;
}

KV_PROCEDURA_OKNA(WYBIERZ_RAPORT);
KV_PROCEDURA_OKNA(WYBORRAPORTU);
KV_PROCEDURA_OKNA(MIEJSCEWYWOLANIA);
KV_PROCEDURA_OKNA(KodKontekstuRaportu);

}  // namespace kv
