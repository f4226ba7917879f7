// The filter of the contractor browse's list (the parts of the rights, of the contractor filter,
// of the tree's node and of the ticked contractors, joined into the view's SQL filter), the three
// trees beside the list (kinds, classifications, price groups) shared by the whole process, the
// clearing of the filters, and the moves of contractors dropped on a classification or price group.
#include "frame/filtrkontrahenta.h"
#include "frame/kontrahent2_brw.h"
#include "frame/kontrahent2_brw_okno.h"
#include "platform/classes/popup_class.h"
#include "platform/kelda/contractor_tree.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

// Built on the first call and shared by every caller afterwards, so a change made through the
// reference reaches each open browse the next time it reads the nodes.
kelda::SharedQueue<WezelDrzewa>& KK() {
  static kelda::SharedQueue<WezelDrzewa> q;
  return q;
}

kelda::SharedQueue<WezelDrzewa>& KG() {
  static kelda::SharedQueue<WezelDrzewa> q;
  return q;
}

// The flag decides whether the list is built: at 0 the whole vector is replaced, so a repeated
// load cannot double the nodes, and at any other value nothing changes.
void ZaladujDrzewoKontrahentow(bool odNowa) {
  if (odNowa) kelda::KONTR_DRZEWKO_LOADED = 0;
  kelda::KONTR_DRZEWKO().Update([](std::vector<kelda::KontrDrzewkoWpis>& wpisy) {
    if (kelda::KONTR_DRZEWKO_LOADED != 0) return;
    // The conditions are joined into the view's SQL as they stand, so they must use alias A.
    // WezelKontekstu looks up "Odbiorcy" and "Dostawcy" by these exact names. "Wszystko" still
    // leaves out the blocked contractors, which appear under "Zablokowani".
    wpisy = {{"Wszystko", 1, 0, "A.ZABLOKOWANY=0"},
             {"Dostawcy", 1, 1, "A.ZABLOKOWANY=0 and A.DOSTAWCA=1"},
             {"Odbiorcy", 1, 1, "A.ZABLOKOWANY=0 and A.ODBIORCA=1"},
             {"Dostawcy i Odbiorcy", 1, 1, "A.ZABLOKOWANY=0 and A.ODBIORCA=1 and A.DOSTAWCA=1"},
             {"Kontrahent UE", 1, 1, "A.ZABLOKOWANY=0 and A.KontrahentUE=1"},
             {"Zablokowani", 1, 0, "A.ZABLOKOWANY=1"}};
    kelda::KONTR_DRZEWKO_LOADED = 1;
  });
}

namespace {

// A tree of groups from the database: "wszystkie", then one node per row, in the server's order;
// a failed query leaves the rows read before it.
std::vector<WezelDrzewa> CzytajDrzewo(const std::string& sql, const std::string& kolumna) {
  // The first node is there whatever the query returns, so a loaded tree is never empty, and
  // Upuszczenie can rely on row 1 not being a real group.
  std::vector<WezelDrzewa> out{{"wszystkie", 1, 0, 0, ""}};
  // The company id is appended to the text, so `sql` has to end with "id_firmy=".
  sulrun::EXECSQL(sql + sulrun::IdText(kelda::GLO.ID_FIRMY.get()));
  if (ERRORCODE() != 0) return out;
  kelda::ResultFile& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  while (vax.Next() == 0) {
    // P1 is read as the id and P2 as the name, so each select must list its columns in that order.
    const double id = sulrun::IdValue(kelda::VAX.P1.str());
    // For example, id 7 in the price-group tree becomes a node of level 1 with the condition
    // "a.id_grupy=7".
    out.push_back({std::string(utf8::Left(sulrun::Trimmed(kelda::VAX.P2.str()), 30)), 1, 1, id,
                   kolumna + "=" + sulrun::IdText(id)});
  }
  sulrun::CLOSESQL();
  return out;
}

void ZaladujDrzewo(kelda::SharedQueue<WezelDrzewa>& drzewo, bool odNowa, const std::string& sql, const std::string& kolumna) {
  if (!odNowa && drzewo.Records() > 0) return;
  std::vector<WezelDrzewa> wezly = CzytajDrzewo(sql, kolumna);  // the database outside the lock
  drzewo.Update([&](std::vector<WezelDrzewa>& wpisy) {
    // Emptiness is tested again under the lock because another caller may have filled the tree
    // while the query ran; then its nodes stay and these are dropped, unless a reload was asked
    // for.
    if (odNowa || wpisy.empty()) wpisy = std::move(wezly);
  });
}

}  // namespace

void ZaladujDrzewaGrup(bool odNowa) {
  ZaladujDrzewo(KK(), odNowa, "select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=",
                "a.id_klasyfikacji");
  ZaladujDrzewo(KG(), odNowa, "select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=", "a.id_grupy");
}

// Any tab other than 2 or 3 gives the fixed tree, whose nodes get id 0. The caller receives its
// own copy, which later reloads do not alter.
std::vector<WezelDrzewa> WezlyDrzewa(int zakladka) {
  if (zakladka == 2) return KK().Entries();
  if (zakladka == 3) return KG().Entries();
  std::vector<WezelDrzewa> out;
  for (const kelda::KontrDrzewkoWpis& w : kelda::KONTR_DRZEWKO().Entries()) out.push_back({w.NAZWA, w.IKONA, w.POZIOM, 0, w.WARUNEK});
  return out;
}

namespace kontrahenci {

// Each missing right adds an exclusion, so a contractor who is both supplier and customer is
// hidden when either right is missing. With neither right the part begins "A.DOSTAWCA<>1 and
// A.ODBIORCA<>1". It only prepares the part; UstawFiltrListy puts it to use.
void Kontrahent2BrwWindow::CzescUprawnien() {
  czescUprawnien_.clear();
  if (!sulrun::POBIERZUPRAWNIENIE("OKontrD")) czescUprawnien_ = "A.DOSTAWCA<>1";
  if (!sulrun::POBIERZUPRAWNIENIE("OKontrO"))
    czescUprawnien_ = czescUprawnien_.empty() ? "A.ODBIORCA<>1" : czescUprawnien_ + " and A.ODBIORCA<>1";
  const std::string lista = sulrun::FILTRUPRAWTYLKOWGLISTZAZN("OKontr");
  if (!lista.empty()) czescUprawnien_ = czescUprawnien_.empty() ? lista : czescUprawnien_ + " and " + lista;
}

// Code that changes one of the four parts calls this to make it count: it rebuilds the whole
// filter and ends in Przesortuj, which sets the order and reloads the list. The icon reflects the
// contractor filter alone.
void Kontrahent2BrwWindow::UstawFiltrListy() {
  std::string filtr;
  for (const std::string& czesc : {czescUprawnien_, czescFiltru_, czescDrzewa_, czescZaznaczonych_})
    filtr = sulrun::DODAJKOMPONENTFILTRA(czesc, filtr);
  (*window)["?FILTR"].SetIcon(czescFiltru_.empty() ? "~filtrno.ico" : "~filtryes.ico");
  // the view's own conditions are the company and a "contains" locator; the filter is added to them
  const std::string lokator = WarunekLokatora();
  std::string sql = sulrun::DODAJKOMPONENTFILTRA(lokator, filtr.empty() ? std::string() : filtr);
  // An empty filter is passed as an empty text, not as a lone "+".
  widok_.SetSqlFilter(sql.empty() ? std::string() : "+" + sql);
  Przesortuj();
}

// With `wszystko` false only the contractor filter goes. With true the ticked-only part, when
// zaznaczoneId_ is empty, and the current order's locator go as well; the rights and the tree's
// node stay in force.
void Kontrahent2BrwWindow::KasujFiltry(bool wszystko) {
  czescFiltru_.clear();
  WyczyscFiltrKontrahenta();
  if (wszystko) {
    if (iloscZaz_ == 1 && zaznaczoneId_.empty()) {
      czescZaznaczonych_.clear();
      iloscZaz_ = 0;
      (*window)["?ILOSCZAZ"].SetChecked(false);
    }
    bool wyczyszczony = false;
    if (porzadek_ >= 1 && porzadek_ <= 8 && !lokatory_[static_cast<std::size_t>(porzadek_)].empty()) {
      lokatory_[static_cast<std::size_t>(porzadek_)].clear();
      wyczyszczony = true;
    }
    (*window)["?LOKATOR"].SetText("");
    if (wyczyszczony) OdswiezZBufora();
  }
  // Runs last because WarunekLokatora reads the stored locator text, which has to be cleared by
  // then.
  UstawFiltrListy();
}

void Kontrahent2BrwWindow::MenuKasowania() {
  classes::PopupClass menu;
  menu.AddItem("Ctrl+F10 Kasuj wszystkie filtry", "KasujWszystkieFiltry");
  menu.AddSeparator();
  menu.AddItem("Ctrl+F8 Kasuj filtr kontrahenta", "KasujFiltrF8");
  const std::string wybrane = menu.Ask();
  if (wybrane == "KasujWszystkieFiltry") KasujFiltry(true);
  else if (wybrane == "KasujFiltrF8") KasujFiltry(false);
}

// Zeroing the flag has the same effect as passing true to ZaladujDrzewoKontrahentow.
void Kontrahent2BrwWindow::ZaladujDrzewa(bool odswiez) {
  if (odswiez) {
    kelda::KONTR_DRZEWKO_LOADED = 0;
    ZaladujDrzewaGrup(true);
    ZaladujDrzewoKontrahentow(false);
  } else {
    ZaladujDrzewoKontrahentow(false);
    ZaladujDrzewaGrup(false);
  }
}

// Fills wezly_ and the rows of ?LIST2 from the same nodes, so row n is wezly_[n - 1]; WybierzWezel
// and Upuszczenie depend on that match. The filter is not touched here.
void Kontrahent2BrwWindow::PokazDrzewo(int zakladka) {
  zakladka_ = zakladka >= 1 && zakladka <= 3 ? zakladka : 1;
  wezly_ = WezlyDrzewa(zakladka_);
  std::vector<runtime::ListRow> wiersze;
  for (const WezelDrzewa& w : wezly_) {
    runtime::ListRow r;
    r.cells.push_back({std::string(utf8::Left(w.NAZWA, 29)), w.IKONA});
    // Node levels start at 0, the list's at 1.
    r.level = w.POZIOM + 1;
    wiersze.push_back(std::move(r));
  }
  runtime::Control& drzewo = (*window)["?LIST2"];
  // Read before the rows are replaced, then fitted to the new tree: choice 5 in a tree of 3 nodes
  // becomes 3, and 0 becomes 1. The inner max keeps the clamp's bounds valid for an empty tree.
  const int wybrany = drzewo.Choice();
  drzewo.SetRows(std::move(wiersze));
  drzewo.SetChoice(std::clamp(wybrany, 1, std::max(1, static_cast<int>(wezly_.size()))));
  // rows of the list are dragged only onto the classifications or the price groups
  (*window)["?LIST"].SetDragId(zakladka_ == 1 ? "" : "kon_drag");
}

void Kontrahent2BrwWindow::WybierzWezel() {
  const int wiersz = (*window)["?LIST2"].Choice();
  if (wiersz < 1 || wiersz > static_cast<int>(wezly_.size())) return;
  // An empty condition, as "wszystkie" has, removes the tree's part from the filter.
  czescDrzewa_ = wezly_[static_cast<std::size_t>(wiersz - 1)].DEFINICJA;
  UstawFiltrListy();
}

// Sets the tree's part and the highlighted row but does not apply the filter. The row number
// refers to the fixed tree, so tab 1 should be the one shown. "Sprzedaż" finds "Odbiorcy" at index
// 2 and highlights row 3; without a known context row 1 is highlighted and czescDrzewa_ stays as
// it was.
void Kontrahent2BrwWindow::WezelKontekstu() {
  const char* wezel = kontekst_ == "Sprzedaż" ? "Odbiorcy" : kontekst_ == "Zakup" ? "Dostawcy" : nullptr;
  int pozycja = 1;
  if (wezel) {
    const std::vector<WezelDrzewa> stale = WezlyDrzewa(1);
    for (std::size_t i = 0; i < stale.size(); ++i)
      if (stale[i].NAZWA == wezel) {
        czescDrzewa_ = stale[i].DEFINICJA;
        pozycja = static_cast<int>(i) + 1;
      }
  }
  (*window)["?LIST2"].SetChoice(pozycja);
}

// The trees are loaded before PokazDrzewo, which copies them into wezly_.
void Kontrahent2BrwWindow::Odswiez() {
  ZaladujDrzewa(true);
  PokazDrzewo(zakladka_);
  OdswiezZBufora();
}

void Kontrahent2BrwWindow::FiltrF8() {
  const std::string warunek = FiltrKontrahenta();
  if (kelda::GLOBALRESPONSE == 1) {
    czescFiltru_ = warunek;
    // The response is also the browse's own result, so the filter window's 1 is not left in it.
    // Any other response keeps the previous filter.
    kelda::GLOBALRESPONSE = 0;
    UstawFiltrListy();
  }
  window->Select("?LIST");
}

void Kontrahent2BrwWindow::Upuszczenie() {
  const int wiersz = (*window)["?LIST2"].MouseUpRow();
  // Row 1 is "wszystkie", which is no target, and the fixed tree's kinds cannot be assigned by
  // dropping.
  if (wiersz <= 1 || wiersz > static_cast<int>(wezly_.size()) || zakladka_ == 1) return;
  // Brings the dragged row from the database into KON, whose id is used below.
  if (!lista_.FetchCurrent()) {
    sulrun::MSG_OSTRZEZENIE("Przeciągniętego kontrahenta nie ma już w bazie danych.");
    lista_.ResetFromStart();
    return;
  }
  const WezelDrzewa& cel = wezly_[static_cast<std::size_t>(wiersz - 1)];
  if (zakladka_ == 2) PrzeniesDoKlasyfikacji(kelda::KON.ID_KONTRAHENTA, cel.ID, cel.NAZWA);
  else PrzeniesDoGrupyCenowej(kelda::KON.ID_KONTRAHENTA, cel.ID, cel.NAZWA);
}

void Kontrahent2BrwWindow::PrzeniesDoGrupyCenowej(double kontrahent, double grupa, const std::string& nazwa) {
  Przenies("VN_ZmienGrupeCenowa", "Czy wszystkich zaznaczonych kontrahentów przenieść do grupy ", kontrahent, grupa,
           nazwa);
}

void Kontrahent2BrwWindow::PrzeniesDoKlasyfikacji(double kontrahent, double klasyfikacja, const std::string& nazwa) {
  Przenies("VN_ZmienKlasyfikacje", "Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji ", kontrahent,
           klasyfikacja, nazwa);
}

// Passes 0 as the last argument when nothing is ticked, or kUzycie once the user agrees to move
// the ticked contractors. Answering no cancels the whole move, including that of the dragged
// contractor.
void Kontrahent2BrwWindow::Przenies(const char* procedura, const char* pytanie, double kontrahent, double cel,
                                     const std::string& nazwa) {
  if (!sulrun::POBIERZUPRAWNIENIE("EKontr", static_cast<std::int32_t>(kelda::GLO.ID_FIRMY.get()))) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień na edytowanie kontrahentów!");
    return;
  }
  int uzycie = 0;
  if (sulrun::ILEZAZNACZONYCH(kUzycie) >= 1) {
    if (sulrun::MSG_PYTANIE(pytanie + nazwa + "?") != sulrun::kYes) return;
    uzycie = kUzycie;
  }
  // For company 1, contractor 250, group 7 and user 12 with nothing ticked, the text is "call
  // VN_ZmienGrupeCenowa(1,250,7,12,0)".
  sulrun::EXECSQL(std::string("call ") + procedura + "(" + sulrun::IdText(kelda::GLO.ID_FIRMY.get()) + "," +
                  sulrun::IdText(kontrahent) + "," + sulrun::IdText(cel) + "," +
                  sulrun::IdText(kelda::GLO.ID_UZYTKOWNIKA.get()) + "," + std::to_string(uzycie) + ")");
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(FILEERROR().empty() ? kv::ERROR() : FILEERROR());
    return;
  }
  sulrun::CLOSESQL();
  // The list is read again because a moved contractor may no longer meet the condition of the
  // chosen node.
  OdswiezZBufora();
}

}  // namespace kontrahenci
}  // namespace kv
