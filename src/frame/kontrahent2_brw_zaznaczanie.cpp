// Ticking in the contractor browse: the ticks are the user's rows of `zaznaczone` with the use code
// 120, written at once; the window keeps the ids it knows to be ticked, the count of the user's
// ticks on the check box ?ILOSCZAZ, and, when the box is checked, a list of only the ticked.
#include "frame/kontrahent2_brw_okno.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv::kontrahenci {

// The key part is a variant: a whole number or a real gives the id, a part of another type gives
// 0, as does a missing row or an empty key.
double IdKontrahenta(const classes::BrowseClass::Row* row) {
  if (!row || row->key.empty()) return 0;
  const db::Param& p = row->key.front();
  if (const auto* n = std::get_if<long long>(&p)) return static_cast<double>(*n);
  if (const auto* d = std::get_if<double>(&p)) return *d;
  return 0;
}

// The set holds only confirmed ticks, so an id missing from it is looked up on the server, and
// only while the user's count is above zero; a yes is kept, a no is asked again next time. This is
// how ticks made in bulk by ZaznaczWgListy, which adds no ids to the set, become known.
bool Kontrahent2BrwWindow::CzyZaznaczony(double id) {
  if (iloscZaznaczonych_ > 0 && !zaznaczoneId_.count(id)) {
    const std::string wynik = sulrun::FUNCSQL("select dbo.ZD_Func_CzyZaznaczony(" + std::to_string(kUzycie) + "," +
                                              sulrun::IdText(kelda::GLO.ID_UZYTKOWNIKA.get()) + "," +
                                              sulrun::IdText(id) + ")");
    if (sulrun::IdValue(wynik) > 0) zaznaczoneId_.insert(id);
  }
  return zaznaczoneId_.count(id) > 0;
}

// The icon of the highlighted row as its tick is now.
void Kontrahent2BrwWindow::OdswiezWiersz() {
  const int wiersz = lista_.Current();
  const classes::BrowseClass::Row* r = lista_.CurrentRow();
  if (!r || r->key.empty()) return;
  runtime::ListRow shown = r->shown;
  const int tick = KolumnaPokazana(1);
  // With the tick column hidden its place is 0 and the icon is left alone. Places count from 1 and
  // cells from 0: a tick column shown third is cell 2.
  if (tick >= 1 && tick <= static_cast<int>(shown.cells.size())) {
    const double id = IdKontrahenta(r);
    shown.cells[static_cast<std::size_t>(tick - 1)].icon = zaznaczoneId_.count(id) ? 2 : 1;
  }
  lista_.SetShown(wiersz, std::move(shown));
}

void Kontrahent2BrwWindow::ZaznaczKontrahenta(double id) {
  if (!zaznaczoneId_.count(id)) {
    // The set changes before OdswiezWiersz, which picks the icon from it; an id already in the set
    // is not written again, only the count is reread.
    zaznaczoneId_.insert(id);
    sulrun::ZAZNACZSQL(kUzycie, id);
    OdswiezWiersz();
  }
  OdswiezLicznikZaznaczonych();
}

void Kontrahent2BrwWindow::OdznaczKontrahenta(double id) {
  if (zaznaczoneId_.count(id)) {
    zaznaczoneId_.erase(id);
    sulrun::ODZNACZSQL(kUzycie, id);
    OdswiezWiersz();
  }
  OdswiezLicznikZaznaczonych();
}

void Kontrahent2BrwWindow::PrzelaczBiezacy() {
  const classes::BrowseClass::Row* r = lista_.CurrentRow();
  if (!r || r->key.empty()) return;
  const double id = IdKontrahenta(r);
  if (id <= 0) return;
  if (zaznaczoneId_.count(id)) OdznaczKontrahenta(id);
  else ZaznaczKontrahenta(id);
}

void Kontrahent2BrwWindow::OdswiezLicznikZaznaczonych() {
  iloscZaznaczonych_ = sulrun::ILEZAZNACZONYCH(kUzycie);
  sulrun::DISPLAYZAZNACZONE(*window, "?ILOSCZAZ", iloscZaznaczonych_, "kontrahentów");
}

void Kontrahent2BrwWindow::OdznaczWszystkich() {
  zaznaczoneId_.clear();
  sulrun::ODZNACZALLSQL(kUzycie);
  OdswiezLicznikZaznaczonych();
}

void Kontrahent2BrwWindow::ZaznaczWgListy(const std::string& tryb) {
  OdswiezZBufora();  // the statement follows the current order and filter
  const std::string zapytanie = lista_.Statement();
  if (tryb == "inwersja") {
    // An inversion can untick known ids, so the set must be emptied or CzyZaznaczony would go on
    // answering yes for them; ticking all removes none, so there the set stays.
    zaznaczoneId_.clear();
    sulrun::INWERSJASQL(kUzycie, zapytanie, "A.ID_KONTRAHENTA");
  } else if (tryb == "all") {
    sulrun::ZAZNACZALLSQL(kUzycie, zapytanie, "A.ID_KONTRAHENTA");
  } else {
    return;
  }
  OdswiezLicznikZaznaczonych();
  lista_.Refill();
}

void Kontrahent2BrwWindow::PokazZaznaczone() {
  if (iloscZaz_ == 0) {
    czescZaznaczonych_.clear();
  } else if (!zaznaczoneId_.empty() || iloscZaznaczonych_ > 0) {
    czescDrzewa_.clear();
    // The tick condition is assigned after the tree part and the other filters are cleared, and
    // takes effect when UstawFiltrListy runs below.
    KasujFiltry(true);
    czescZaznaczonych_ = "a.id_kontrahenta in (select id from zaznaczone where uzycie=" + std::to_string(kUzycie) +
                         " and id_sesji=" + sulrun::IdText(kelda::GLO.ID_UZYTKOWNIKA.get()) + ")";
    (*window)["?LIST2"].SetChoice(1);
  } else {
    iloscZaz_ = 0;
    window->Display();
    sulrun::MSG_INFORMACJA("Brak zaznaczonych kontrahentów!");
  }
  UstawFiltrListy();
  window->Select("?LIST");
}

void Kontrahent2BrwWindow::PokazZaznaczonePopup() {
  if (!zaznaczoneId_.empty()) {
    iloscZaz_ = iloscZaz_ ? 0 : 1;
  } else if (iloscZaz_) {
    iloscZaz_ = 0;
  } else {
    sulrun::MSG_INFORMACJA("Brak zaznaczonych kontrahentów.");
  }
  window->Display();
  PokazZaznaczone();
}

bool Kontrahent2BrwWindow::LokatorPusty() const {
  // Orders outside 1 to 10 count as having an empty locator, whatever text is stored for them.
  if (porzadek_ < 1 || porzadek_ > 10) return true;
  return std::string(sulrun::Trimmed(lokatory_[static_cast<std::size_t>(porzadek_)])).empty();
}

}  // namespace kv::kontrahenci
