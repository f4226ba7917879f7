// The contractor browse Kontrahent2_Brw, window "Kontrahenci" of layout kolva061: the call protocol,
// opening and closing with the settings kept between calls, the controls, keys and popup menu, the
// checks made before a choice, the bar code (F11 and the scanner), deletion with its log entry, and
// the record's status. Its list, filter and trees, and ticking live in kontrahent2_brw_lista.cpp,
// kontrahent2_brw_filtr.cpp and kontrahent2_brw_zaznaczanie.cpp.
#include "frame/kontrahent2_brw.h"

#include "frame/filtrkontrahenta.h"
#include "frame/holding.h"
#include "frame/kontrahent2_brw_okno.h"
#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "platform/bormesta/bormesta.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "platform/slscan/slscan.h"
#include "platform/sulrun/browser.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/host_windows.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

namespace kontrahenci {

using kelda::GLO;
using kelda::KON;
using WR = classes::WindowResizeClass;

namespace {

constexpr const char* kOkno = "Kontrahent_Brw";  // the window settings of POBIERZPARAMETROKNA
constexpr long kCzarny = runtime::Rgb(0, 0, 0);
constexpr long kSzary = runtime::Rgb(128, 128, 128);

// The position plus 1 is the number held in porzadek_ and the choice in ?SORTOWANIE, so the order
// here must match that control. The text itself is what gets stored between calls: after a
// rewording, an old stored value no longer matches and order 1 is used.
const char* const kSortowania[kPorzadkow] = {"nazwa", "nazwa (intuicja)", "nip", "miejscowość", "kod pocztowy",
                                             "numer", "wyróżnik", "konto FK", "kod kreskowy", "konto raks", "ulica"};

// The items of the list's popup menu that can be chosen, in the order POPUP numbers them.
constexpr const char* kMenu =
    "Wybierz|-|Zaznacz wszystko|Odznacz wszystko|Odwróć zaznaczone|Pokaż zaznaczone <Shift+F5>|-|"
    "Filtr kontrahenta <F8>|{Kasuj filtr|Kasuj wszystkie filtry <Ctrl+F10>|-|Kasuj filtr kontrahenta <Ctrl+F8>}|-|"
    "Eksport do Excela|Konfiguracja kolumn";
// The values must follow kMenu. Separators and the heading "Kasuj filtr" of the submenu take no
// number, so "Filtr kontrahenta" is 6, the two items inside the submenu are 7 and 8, and "Eksport
// do Excela" is 9.
enum PozycjaMenu {
  kSelect = 1, kZaznaczAll, kOdznaczAll, kOdwroc, kPokazzaznaczone, kFiltrF8, kKasujWszystkieFiltry, kKasujFiltrF8,
  kExportBrowserToExcel, kKonfiguracjaKolumn
};

// Compares the trimmed texts, so padding does not count as a difference.
bool Rozne(const std::string& a, const std::string& b) {
  return std::string(sulrun::Trimmed(a)) != std::string(sulrun::Trimmed(b));
}

}  // namespace

Kontrahent2BrwWindow::Kontrahent2BrwWindow()
    : ShellWindow({.procedure = "Kontrahent2_Brw", .module = "kolva061", .layout = "Kontrahent2_Brw",
                   .helpTopic = "kar_kon.htm", .keyNavigation = false, .focusHighlight = true}) {}

Kontrahent2BrwWindow::~Kontrahent2BrwWindow() = default;

// Prepares the call, the view and the window, leaving at the first step that fails. The flags
// tabeleOtwarte_ and otwarte_ record how far it got, and Kill undoes or saves just that much.
int Kontrahent2BrwWindow::Init() {
  // A non-zero result from the shell's opening ends Init at once.
  if (int rv = OpenFirst()) return rv;
  zadanie_ = Request;
  // the call's context and entry contractor; what the caller left for the window is taken now
  kontrahentWejscia_ = KON.ID_KONTRAHENTA;
  // Kept in a member because the global is cleared on the next line; Wybor later compares it with
  // "Zakup" and "Sprzedaż".
  kontekst_ = std::string(utf8::Left(GLO.KONTEKST.str(), 20));
  // Cleared so that a later call does not inherit this caller's context.
  GLO.KONTEKST = "";
  GLO.KONTRAHENT_RESPONSE = "";
  // Request 4 is the call for a choice. It starts as cancelled, so that closing the window without
  // choosing is not taken for a choice.
  Response = zadanie_ == 4 ? classes::RequestCancelled : classes::RequestCompleted;
  UtworzWidok();
  if (widok_.Open() != 0) {
    sulrun::MSG_OSTRZEZENIE("Nie można otworzyć listy kontrahentów.|" + kv::ERROR());
    return classes::Fatal;
  }
  // Set right after the view opens, so that Kill closes it even when the rights check or the
  // layout below ends the call.
  tabeleOtwarte_ = true;
  if (!sulrun::POBIERZUPRAWNIENIE("Kontr")) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień na dostęp do kontrahentów!");
    return classes::Notify;
  }
  CzescUprawnien();
  if (!OpenLayout()) return classes::Fatal;
  // Set only once the layout is open, because Kill reads the splitter and the columns from it when
  // it saves the settings.
  otwarte_ = true;
  Otworz();
  return classes::Benign;
}

// Fills the opened window in an order the steps depend on: stored settings, then the list with its
// columns, the resizer, the trees, the splitter, and the filter last. UstawFiltrListy reads the
// first page, so the order, the direction and the filter parts must be set by then.
void Kontrahent2BrwWindow::Otworz() {
  runtime::Window& w = *window;
  CancelControl = w.Number("?CLOSE");
  FirstField = w.Number("?LIST");
  w.Use("?ILOSCZAZ", iloscZaz_);
  // the settings kept between calls
  const std::string sortowanie(sulrun::Trimmed(sulrun::POBIERZPARAMETROKNA(kOkno, "sortowanie")));
  // Stays 1 when nothing is stored or the stored text matches no known order.
  porzadek_ = 1;
  for (int i = 0; i < kPorzadkow; ++i)
    if (sortowanie == kSortowania[i]) porzadek_ = i + 1;
  sortowanie_ = kSortowania[porzadek_ - 1];
  w["?SORTOWANIE"].SetChoice(porzadek_);
  const std::string drzewko(sulrun::Trimmed(sulrun::POBIERZPARAMETROKNA(kOkno, "drzewko")));
  // Anything other than "2" or "3", including an empty setting, opens the first tab.
  zakladka_ = drzewko == "2" ? 2 : drzewko == "3" ? 3 : 1;
  w["?SHEET1"].SetChoice(zakladka_);
  // Ascending is the default for a missing or unknown value.
  kierunek_ = sulrun::POBIERZPARAMETROKNA(kOkno, "porządek") == "malejąco" ? "malejąco" : "rosnąco";
  w["?UPDOWN"].SetIcon(kierunek_ == "malejąco" ? "~malejaco.ico" : "~rosnaco.ico");

  // the list: its view, columns and rows; the page is read from the view as the person moves
  lista_.Init(w, "?LIST", widok_, [this] { return WierszListy(); });
  WczytajKolumny();
  UstawStylSortowania();
  OdznaczWszystkich();  // every call starts with nothing ticked
  w["?LIST2"].SetListIcon(1, "~folder.ico");

  // window shell; the list's keys
  resizer_.Init(*this, WR::Fixed);
  resizer_.SetMinimumSize(420, 200);
  // The list takes the spare width and height. The tree side grows in height alone, the choice
  // group stays at the bottom left and the closing group at the bottom right.
  resizer_.SetStrategy("?LIST", WR::Anchor::Start, WR::Anchor::Start, WR::Size::Stretch, WR::Size::Stretch);
  for (const char* l : {"?LIST2", "?VSPLIT", "?SHEET1"})
    resizer_.SetStrategy(l, WR::Anchor::Start, WR::Anchor::Start, WR::Size::Fixed, WR::Size::Stretch);
  for (const char* l : {"?GROUP1", "?STRING1:5", "?SELECT", "?IMAGE1"})
    resizer_.SetStrategy(l, WR::Anchor::Start, WR::Anchor::End, WR::Size::Fixed, WR::Size::Fixed);
  resizer_.SetStrategy("?STATUSDOK", WR::Anchor::Start, WR::Anchor::End, WR::Size::Stretch, WR::Size::Fixed);
  for (const char* l : {"?GROUP2", "?STRING1:6", "?CLOSE"})
    resizer_.SetStrategy(l, WR::Anchor::End, WR::Anchor::End, WR::Size::Fixed, WR::Size::Fixed);
  for (const char* l : {"?GROUP4", "?BUTTON6"}) resizer_.SetStrategy(l, WR::Anchor::End, WR::Anchor::Start, WR::Size::Fixed, WR::Size::Fixed);
  AddItem(resizer_);
  OpenRest();
  runtime::Control& l = w["?LIST"];
  // These keys reach TakeFieldEvent as alerts on the list. A key added here needs a case there
  // too.
  for (int key : {KEY::MouseLeft, KEY::MouseRight, KEY::Space, KEY::Multiply, KEY::Plus, KEY::Minus, KEY::Ctrl + KEY::F8,
                  KEY::Ctrl + KEY::F10, KEY::Delete})
    l.SetAlert(key);
  w["?LOKATOR"].SetAlert(KEY::Enter);
  // Alerts of the whole window, answered in TakeWindowEvent. Ctrl+F8 is on the list as well, and
  // both handlers clear the same filter.
  for (int key : {KEY::F11, KEY::Ctrl + KEY::Up, KEY::Ctrl + KEY::F8}) w.SetAlert(key);
  toolbar.AddTarget(EVENT::ToolbarSelect, "?SELECT");
  toolbar.SetList("?LIST");

  // row heights and fonts the host chose for the contractor lists
  w["?SORTOWANIE"].SetRowHeight(11);
  // The default height, replaced below when the host gives one above 0; the tree then follows the
  // same height.
  l.SetRowHeight(12);
  if (const int wysokosc = GLO.CONTR_LIST_HEIGHT; wysokosc > 0) {
    l.SetRowHeight(wysokosc);
    w["?LIST2"].SetRowHeight(wysokosc);
  }
  if (GLO.CONTR_LIST_FONT_SIZE > 0 || !GLO.CONTR_LIST_FONT.empty()) {
    // Starts from the list's present font, so a host that gives just a size keeps the name, and
    // the other way round.
    runtime::Font f = l.GetFont();
    if (GLO.CONTR_LIST_FONT_SIZE > 0) f.size = GLO.CONTR_LIST_FONT_SIZE;
    if (!GLO.CONTR_LIST_FONT.empty()) f.name = GLO.CONTR_LIST_FONT.clip();
    l.SetFont(f);
    w["?LIST2"].SetFont(f);
  }
  ZaladujDrzewa(false);
  PokazDrzewo(zakladka_);

  // the splitter between the tree and the list, where the user left it (on the controls laid out
  // for the window's stored size)
  resizer_.Apply();
  // The splitter's design place, measured after the resizer has laid the controls out. Stored and
  // restored positions are offsets from it: with a design place of 150 and the splitter at 190,
  // the setting is "40".
  projektSplitu_ = w["?VSPLIT"].X();
  const std::string split(sulrun::Trimmed(sulrun::POBIERZPARAMETROKNA(kOkno, "split")));
  PrzesunSplit(static_cast<int>(sulrun::IdValue(split)));

  // the tree part by the context, the contractor filter, blocked contractors hidden at first
  WezelKontekstu();
  // The contractor filter and the tree part are kept apart, so that one can change without
  // rebuilding the other.
  czescFiltru_ = FiltrKontrahentaSQL();
  // Adds the condition to whatever the context's node set. In SQL "and" binds tighter than "or",
  // so a node condition containing "or" needs its own brackets.
  czescDrzewa_ = czescDrzewa_.empty() ? "A.ZABLOKOWANY=0" : czescDrzewa_ + " and A.ZABLOKOWANY=0";
  // Puts the entry contractor back into the buffer, whatever the steps above left there, so that
  // the first page can be placed on it.
  if (kontrahentWejscia_ > 0) KON.ID_KONTRAHENTA = kontrahentWejscia_;
  else KON.ID_KONTRAHENTA = 0;
  AddItem(lista_);
  UstawFiltrListy();  // reads the first page, or the page of the entry contractor
  kontrahentWejscia_ = 0;

  StartHelpers();
  splitter_.Init(w);
  splitter_.AddSplit("?VSPLIT", true, {"?LIST2", "?SHEET1"}, {"?LIST"});
  AddItem(splitter_);
  SetHelpTopic("kar_kon.htm");
  // Ties the scanner to this window's thread; its codes are picked up in KodKreskowySkaner.
  slscan::SETTHREADBARCODE(THREAD());
  GLO.BRWOPENING = 0;
  w.Display();
}

int Kontrahent2BrwWindow::Kill() {
  // A second call does nothing, so the settings are not saved twice.
  if (Dead) return classes::Notify;
  // The settings come from live controls and must be saved before ShellWindow::Kill below.
  if (otwarte_ && window) {
    ZapiszKolumny();
    sulrun::ZAPISZPARAMETROKNA(kOkno, "sortowanie", sortowanie_);
    sulrun::ZAPISZPARAMETROKNA(kOkno, "porządek", kierunek_);
    // Saves the distance from the design place rather than the position, since the next opening
    // applies it as an offset.
    sulrun::ZAPISZPARAMETROKNA(kOkno, "split", std::to_string((*window)["?VSPLIT"].X() - projektSplitu_));
    sulrun::ZAPISZPARAMETROKNA(kOkno, "drzewko", std::to_string(zakladka_));
  }
  const int rv = ShellWindow::Kill();
  // Runs after the shell has closed the window, and also when Init stopped after opening the view.
  if (tabeleOtwarte_) {
    widok_.Close();
    tabeleOtwarte_ = false;
    sulrun::SKASUJOKNO("Kontr");
  }
  zaznaczoneId_.clear();
  return rv;
}

int Kontrahent2BrwWindow::TakeEvent() {
  // the splitter's place is kept when the window's size changes: the resizer lays the design out
  // again (the splitter back at its design place), and the splitter's offset is applied to it
  const int przesuniecie = window ? (*window)["?VSPLIT"].X() - projektSplitu_ : 0;
  // While the user drags the splitter, its design place is a valid place to stop, so the offset
  // must not be put back then.
  const bool przeciaganie = window && window->EventCode() == EVENT::Dragging && window->Field() == window->Number("?VSPLIT");
  const int rv = ShellWindow::TakeEvent();
  // A splitter found exactly at its design place after the event was put there by the resizer.
  // With design place 150 and offset 40 it goes back to 190. The window is tested again because
  // handling the event may have closed it.
  if (window && !przeciaganie && przesuniecie != 0 && (*window)["?VSPLIT"].X() == projektSplitu_) PrzesunSplit(przesuniecie);
  return rv;
}

void Kontrahent2BrwWindow::PrzesunSplit(int przesuniecie) {
  runtime::Window& w = *window;
  sulrun::USTAWSPLIT(w, "?LIST2", "?VSPLIT", "?LIST", przesuniecie);
  // The tab sheet ends 2 units short of the splitter: with the sheet at 5 and the splitter at 190
  // its width is 183.
  w["?SHEET1"].SetPosition(w["?SHEET1"].X(), w["?SHEET1"].Y(), w["?VSPLIT"].X() - 2 - w["?SHEET1"].X(), w["?SHEET1"].Height());
}

// Events handled here return Benign at once and do not reach the shell; the rest are passed on.
int Kontrahent2BrwWindow::TakeWindowEvent() {
  const int event = window->EventCode();
  if (event == EVENT::AlertKey) {
    switch (KEYCODE()) {
      case KEY::F11: KodKreskowyF11(); return classes::Benign;
      case KEY::Ctrl + KEY::Up: ZmienKierunek(); return classes::Benign;
      case KEY::Ctrl + KEY::F8: KasujFiltry(false); return classes::Benign;
      default: break;
    }
  } else if (event == EVENT::User) {
    KodKreskowySkaner();
    return classes::Benign;
  } else if (event == EVENT::ToolbarDelete) {
    Usun();
    return classes::Benign;
  } else if (event == EVENT::ToolbarInsert || event == EVENT::ToolbarChange) {
    // This browse does not add or edit contractors, so both toolbar commands end in a message.
    sulrun::MSG_INFORMACJA("Kontrahentów dodaje się i poprawia w kartotece kontrahentów programu.");
    return classes::Benign;
  }
  return ShellWindow::TakeWindowEvent();
}

int Kontrahent2BrwWindow::TakeFieldEvent() {
  runtime::Window& w = *window;
  const int field = w.Field();
  const int event = w.EventCode();
  if (field == w.Number("?LIST") && event == EVENT::AlertKey) {
    switch (KEYCODE()) {
      case KEY::MouseLeft:
        // A click ticks the row when it falls in column 1, as KolumnaListy translates it, and on a
        // row numbered above 0. Other clicks are taken without ticking.
        if (KolumnaListy(w["?LIST"].MouseDownColumn()) == 1 && w["?LIST"].MouseDownRow() > 0) PrzelaczBiezacy();
        return classes::Benign;
      case KEY::MouseRight: PopupListy(); return classes::Benign;
      case KEY::Space:
        // Space, *, + and - work on the ticks only while the locator is empty. With text in it
        // they are taken here without effect.
        if (!LokatorPusty()) return classes::Benign;
        PrzelaczBiezacy();
        // After ticking, the highlight moves down so that repeated Space ticks row after row. On
        // row 5 of 20 it goes to 6, and the posted event brings the status up to date; on the last
        // row the list scrolls instead.
        if (const int c = lista_.Current(); c > 0 && c < static_cast<int>(lista_.Rows().size())) {
          w["?LIST"].SetChoice(c + 1);
          w.Post(EVENT::NewSelection, field);
        } else {
          lista_.ScrollDown();
        }
        return classes::Benign;
      case KEY::Multiply:
        if (LokatorPusty()) ZaznaczWgListy("inwersja");
        return classes::Benign;
      case KEY::Plus:
        if (LokatorPusty()) ZaznaczWgListy("all");
        return classes::Benign;
      case KEY::Minus:
        if (LokatorPusty()) {
          // Unticking changes the set of ids; the refill makes the visible rows show it.
          OdznaczWszystkich();
          lista_.Refill();
        }
        return classes::Benign;
      case KEY::Ctrl + KEY::F8: KasujFiltry(false); return classes::Benign;
      case KEY::Ctrl + KEY::F10: KasujFiltry(true); return classes::Benign;
      case KEY::Delete: Usun(); return classes::Benign;
      default: break;
    }
  }
  if (field == w.Number("?LOKATOR") && event == EVENT::AlertKey && KEYCODE() == KEY::Enter) {
    // Enter in the locator moves on, as Tab does
    w.PressKey(KEY::Tab);
    return classes::Benign;
  }
  if (field == w.Number("?LIST2") && event == EVENT::Drop) {
    Upuszczenie();
    return classes::Benign;
  }
  return ShellWindow::TakeFieldEvent();
}

int Kontrahent2BrwWindow::TakeAccepted() {
  runtime::Window& w = *window;
  const int field = w.Field();
  // Accepting the list chooses the row in request 4; in other calls it just shows the row's status
  // further down.
  if (field == w.Number("?SELECT") || (field == w.Number("?LIST") && zadanie_ == 4)) {
    Wybierz();
    return classes::Benign;
  }
  if (field == CancelControl) {
    // Closing without a choice answers as cancelled in request 4, so the caller can tell it from a
    // chosen row.
    SetResponse(zadanie_ == 4 ? classes::RequestCancelled : classes::RequestCompleted);
    return classes::Benign;
  }
  // The handlers in this chain do not return: the shell sees the event after them.
  if (field == w.Number("?LIST")) PokazStatus();
  else if (field == w.Number("?LIST2")) WybierzWezel();
  else if (field == w.Number("?SORTOWANIE")) ZmienPorzadek();
  else if (field == w.Number("?UPDOWN")) ZmienKierunek();
  else if (field == w.Number("?LOKATOR")) Lokator(true);
  else if (field == w.Number("?FILTR")) FiltrF8();
  else if (field == w.Number("?FILTRKASUJ")) KasujFiltry(true);
  else if (field == w.Number("?FILTRDROP")) MenuKasowania();
  else if (field == w.Number("?BUTTON6")) Odswiez();
  else if (field == w.Number("?ILOSCZAZ")) PokazZaznaczone();
  return ShellWindow::TakeAccepted();
}

int Kontrahent2BrwWindow::TakeNewSelection() {
  runtime::Window& w = *window;
  const int field = w.Field();
  if (field == w.Number("?LIST")) {
    PokazStatus();
  } else if (field == w.Number("?LOKATOR")) {
    Lokator(false);
  } else if (field == w.Number("?SHEET1")) {
    // The tree of the new tab must be shown first, because WybierzWezel then works on the node of
    // that tree.
    PokazDrzewo(w["?SHEET1"].Choice());
    WybierzWezel();
  } else if (field == w.Number("?LIST2")) {
    WybierzWezel();
  }
  return ShellWindow::TakeNewSelection();
}

int Kontrahent2BrwWindow::TakeSelected() {
  runtime::Window& w = *window;
  const int field = w.Field();
  if (field == w.Number("?LIST") || field == w.Number("?LIST2")) {
    // Black marks the selected row of the list that has the focus and grey that of the other,
    // which shows where the keys will act.
    const bool lista = field == w.Number("?LIST");
    w["?LIST"].SetSelectedColors(runtime::kColorNone, lista ? kCzarny : kSzary);
    w["?LIST2"].SetSelectedColors(runtime::kColorNone, lista ? kSzary : kCzarny);
  }
  return ShellWindow::TakeSelected();
}

// -- the choice --------------------------------------------------------------------------------------

bool Kontrahent2BrwWindow::Wybor() {
  // With ticked rows the answer is a piece of SQL for the caller to put after a column name. It
  // picks the rows by kUzycie and the user's id, so the ids must already be in the table
  // zaznaczone. The checks further down concern the choice of a single row.
  if (!zaznaczoneId_.empty()) {
    GLO.KONTRAHENT_RESPONSE = " in (select id from zaznaczone where uzycie=" + std::to_string(kUzycie) +
                              " and id_sesji=" + sulrun::IdText(GLO.ID_UZYTKOWNIKA.get()) + ") ";
    lista_.FetchCurrent();  // the highlighted row stays in the buffer
    return true;
  }
  // An empty list is a valid choice of nobody: the caller gets id 0.
  if (!lista_.CurrentRow()) {
    KON.ID_KONTRAHENTA = 0;
    return true;  // an empty list
  }
  // Reads the row from the database again, so the checks below judge its present state and not the
  // one shown when the page was read.
  if (!lista_.FetchCurrent()) {
    sulrun::MSG_OSTRZEZENIE("Wybranego kontrahenta nie ma już w bazie danych (usunął go inny użytkownik).");
    OdswiezZBufora();
    window->Select("?LIST");
    return false;
  }
  // Common end of the refusals below: the focus returns to the list and the window stays open.
  auto odmowa = [this] {
    window->Select("?LIST");
    return false;
  };
  if (Zajety(KON.SEMAFOR)) {
    sulrun::MSG_OSTRZEZENIE("Kontrahent został usunięty lub zablokowany przez innego użytkownika!");
    return odmowa();
  }
  // A blocked contractor is refused for purchase and sale; in other contexts it can still be
  // chosen.
  if ((kontekst_ == "Zakup" || kontekst_ == "Sprzedaż") && KON.ZABLOKOWANY == 1) {
    sulrun::MSG_OSTRZEZENIE("Obrót magazynowy z kontrahentem został zablokowany!");
    return odmowa();
  }
  // Asked for sales alone, and only when a correspondence street or town is filled in; a
  // correspondence postcode by itself does not bring up the question. An answer other than yes
  // refuses the choice.
  if (kontekst_ == "Sprzedaż" && (!KON.ULICA_LOKAL_KOR.empty() || !KON.MIEJSCOWOSC_KOR.empty()) &&
      (Rozne(KON.KOD_POCZTOWY.str(), KON.KOD_POCZTOWY_KOR.str()) || Rozne(KON.MIEJSCOWOSC.str(), KON.MIEJSCOWOSC_KOR.str()) ||
       Rozne(KON.ULICA_LOKAL.str(), KON.ULICA_LOKAL_KOR.str())) &&
      sulrun::MSG_PYTANIE("Adres jest inny niż adres korespondencyjny.|Czy kontynuować?") != sulrun::kYes)
    return odmowa();
  // A result of true means refusal here, unlike in Wybor itself.
  if (SprawdzZgodnoscLokatora()) return odmowa();
  // The warning is called for just when the record's flag is set, and its answer 0 refuses the
  // choice.
  if (KON.POKAZUJ_OSTRZEZENIE != 0 && bormesta::OSTRZEZENIE(2, KON.ID_KONTRAHENTA) == 0) return odmowa();
  return true;
}

void Kontrahent2BrwWindow::Wybierz() {
  // When Wybor refuses, no response is set and the user can pick another row.
  if (Wybor()) SetResponse(classes::RequestCompleted);
}

// -- bar codes ---------------------------------------------------------------------------------------

double Kontrahent2BrwWindow::SzukajKodu(const std::string& kod) {
  // Looks within the current company. Doubling the apostrophes keeps a code that contains one
  // inside the SQL literal.
  sulrun::EXECSQL("select id_kontrahenta from kontrahent where id_firmy=" + sulrun::IdText(GLO.ID_FIRMY.get()) +
                  " and kod_kreskowy='" + PodwojApostrofy(kod) + "'");
  double id = 0;
  // Takes the first row found. An SQL error or an empty result leaves id at 0, which callers read
  // as "not found".
  if (ERRORCODE() == 0 && kelda::ResultFileOf(kelda::ResultFileId::VAX).Next() == 0) id = sulrun::IdValue(kelda::VAX.P1.str());
  sulrun::CLOSESQL();
  if (id <= 0) return 0;
  // Loads the found contractor into the buffer by its primary key, because the list is then placed
  // from the buffer.
  KON.ID_KONTRAHENTA = id;
  kelda::FileManager& kon = kelda::Access<kelda::KONTRAHENT>();
  if (kon.Open() == 0) {
    kon.TryFetch(kelda::PK_KONTRAHENT);
    kon.Close();
  }
  lista_.ResetFromBuffer();
  return id;
}

void Kontrahent2BrwWindow::KodKreskowyF11() {
  kodKreskowy_ = "";
  // A result other than 1 ends the search without a message.
  if (bormesta::OKNOKODUKRESKOWEGO(kodKreskowy_, 1) != 1) return;
  const std::string kod(sulrun::Trimmed(kodKreskowy_.str()));
  const double znaleziony = SzukajKodu(kod);
  if (znaleziony <= 0) {
    sulrun::MSG_OSTRZEZENIE("Kontrahent o wprowadzonym kodzie kreskowym " + kod + " nie został znaleziony!");
    return;
  }
  // SzukajKodu searches the whole company, while the list shows filtered rows and may have landed
  // on a neighbour. Without this comparison request 4 could choose the wrong contractor.
  if (IdKontrahenta(lista_.CurrentRow()) != znaleziony) {
    // the contractor of the code is not among the rows the list's filter lets through
    sulrun::MSG_OSTRZEZENIE("Kontrahent o kodzie kreskowym " + kod + " nie spełnia warunków filtru listy.");
    return;
  }
  // In request 4 a found code counts as the choice and goes through the same checks as the button.
  if (zadanie_ == 4) Wybierz();
}

void Kontrahent2BrwWindow::KodKreskowySkaner() {
  CString<30> kod;
  bool jest = false;
  // Asks the scanner up to five times and stops at the first code it gives.
  for (int proba = 0; proba < 5 && !jest; ++proba) jest = slscan::GETBARCODE(kod) != 0;
  if (!jest || kod.empty()) return;
  // An unknown code opens the code window, where it can be corrected, until a contractor is found
  // or the user gives up. Unlike F11, this places the list without choosing the row.
  while (SzukajKodu(std::string(sulrun::Trimmed(kod.str()))) <= 0)
    if (bormesta::OKNOKODUKRESKOWEGO(kod, 0) != 1) return;
}

// -- deletion and the log -----------------------------------------------------------------------------

void Kontrahent2BrwWindow::ZapiszDoLogu(int kodZadania) {
  // Takes the contractor's id, name and NIP from the KON buffer, so it must run while the buffer
  // still holds the record concerned.
  sulrun::EXECSQL("call  VN_ZapiszDoLogu(" + sulrun::IdText(GLO.ID_FIRMY.get()) + ",0," +
                  sulrun::IdText(GLO.ID_UZYTKOWNIKA.get()) + "," + sulrun::IdText(KON.ID_KONTRAHENTA) + ",'KONTRAHENT'," +
                  std::to_string(kodZadania) + ",'" + PodwojApostrofy(KON.NAZWA.clip() + "-" + KON.NIP.clip()) + "',3)");
  // A failed log entry is reported but does not undo what was logged. The general error text
  // stands in when the file error is empty.
  if (ERRORCODE() != 0) sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? kv::ERROR() : FILEERROR());
  sulrun::CLOSESQL();
}

void Kontrahent2BrwWindow::Usun() {
  if (!sulrun::POBIERZUPRAWNIENIE("UKontr")) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień na usuwanie kontrahentów!");
    return;
  }
  if (!lista_.CurrentRow()) return;
  // The row may have been deleted since the page was read; the list then starts again from its
  // first row.
  if (!lista_.FetchCurrent()) {
    sulrun::MSG_OSTRZEZENIE("Wybranego kontrahenta nie ma już w bazie danych (usunął go inny użytkownik).");
    lista_.ResetFromStart();
    return;
  }
  // NO is the default button, so confirming without a deliberate choice deletes nothing.
  if (MESSAGE("Czy usunąć bieżącego kontrahenta?", sulrun::kQuestionTitle, MessageIcon::Question,
              BUTTON::YES | BUTTON::NO, BUTTON::NO) != BUTTON::YES)
    return;
  sulrun::EXECSQL("call VNW_KartotekaZapisSkasuj('kontrahent'," + sulrun::IdText(KON.ID_KONTRAHENTA) + "," +
                  sulrun::IdText(GLO.ID_UZYTKOWNIKA.get()) + ")");
  if (ERRORCODE() != 0) {
    const std::string blad = FILEERROR().empty() ? kv::ERROR() : FILEERROR();
    // The database's message is searched for "Lock" to tell a record in use from other failures,
    // whose text is shown as it came.
    if (blad.find("Lock") != std::string::npos) sulrun::MSG_OSTRZEZENIE("Kontrahent jest aktualizowany przez innego użytkownika!");
    else sulrun::MSG_OSTRZEZENIE(blad);
    return;  // nothing changed, nothing logged
  }
  sulrun::CLOSESQL();
  // Without this a deleted contractor would stay among the ticks, and Wybor would keep answering
  // with the ticked set.
  zaznaczoneId_.erase(KON.ID_KONTRAHENTA);
  // Must come after the successful deletion and before the list is reset, while KON still holds
  // the deleted contractor's data.
  ZapiszDoLogu(3);
  lista_.ResetFromBuffer();  // the buffer holds the deleted row: the list shows the row after its place
  OdswiezLicznikZaznaczonych();
}

// -- status, popup ------------------------------------------------------------------------------------

void Kontrahent2BrwWindow::PokazStatus() {
  if (!lista_.CurrentRow()) return;
  // Reads the record again, so a change or deletion by another user shows as soon as the row is
  // highlighted.
  if (lista_.FetchCurrent()) sulrun::POKAZSTATUSDOK("Kontrahent", KON.SEMAFOR, KON.FLAGA_STANU, 0, 0);
  else (*window)["?STATUSDOK"].SetText("Kontrahent: usunięty");
}

void Kontrahent2BrwWindow::PopupListy() {
  // The cases call the same methods as the keys and buttons, so a change to one of those methods
  // applies to both ways in. A result outside the list does nothing.
  switch (POPUP(kMenu)) {
    case kSelect: Wybierz(); break;
    case kZaznaczAll: ZaznaczWgListy("all"); break;
    case kOdznaczAll:
      OdznaczWszystkich();
      lista_.Refill();
      break;
    case kOdwroc: ZaznaczWgListy("inwersja"); break;
    case kPokazzaznaczone: PokazZaznaczonePopup(); break;
    case kFiltrF8: FiltrF8(); break;
    case kKasujWszystkieFiltry: KasujFiltry(true); break;
    case kKasujFiltrF8: KasujFiltry(false); break;
    case kExportBrowserToExcel: EksportDoExcela(); break;
    case kKonfiguracjaKolumn: KonfiguracjaKolumn(); break;
    default: break;
  }
}

void Kontrahent2BrwWindow::Zamknij() { SetResponse(zadanie_ == 4 ? classes::RequestCancelled : classes::RequestCompleted); }

}  // namespace kontrahenci

void Kontrahent2_Brw() {
  kontrahenci::Kontrahent2BrwWindow w;
  const int odpowiedz = w.Run();
  // Callers read the answer from this global, as the procedure itself returns nothing; the cast
  // narrows it to the byte kept there.
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(odpowiedz);
}

KV_PROCEDURA_OKNA(Kontrahent2_Brw);

}  // namespace kv
