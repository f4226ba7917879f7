// The list of the contractor browse: the view over KONTRAHENT with the payer (KONTRAHENT3), the 24
// columns and the row colours, the eleven orders with their locators and the direction, the check
// between the locator and the chosen row, the user's columns and the export to a spreadsheet.
#include <algorithm>

#include "frame/holding.h"
#include "frame/kontrahent2_brw_okno.h"
#include "frame/printout_helpers.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/browser.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::kontrahenci {

using kelda::KON;
using kelda::KON3;

namespace {

struct Kolumna {
  const char* naglowek;
  int szerokosc;   // dialog units
  int znakow;      // characters shown (the column's picture)
};

// The columns in their own order (column 1 is the tick).
const Kolumna kKolumny[kKolumn + 1] = {
    {"", 0, 0},
    {" ", 14, 1},                  {"Nazwa kontrahenta", 80, 50}, {"NIP", 50, 13},        {"Miasto", 70, 50},
    {"Kod", 30, 6},                {"Ulica, nr lokalu", 70, 50},  {"Kraj", 12, 3},        {"Nr kontrahenta", 60, 20},
    {"Wyróżnik", 60, 50},          {"Konto FK", 50, 20},          {"Kod kreskowy", 80, 20}, {"Konto Raksa", 70, 70},
    {"POLE 1", 100, 100},          {"POLE 2", 100, 100},          {"POLE 3", 100, 100},   {"POLE 4", 100, 100},
    {"POLE 5", 100, 100},          {"POLE 6", 100, 100},          {"POLE 7", 100, 100},   {"POLE 8", 100, 100},
    {"POLE 9", 100, 100},          {"POLE 10", 100, 100},         {"Płatnik", 80, 50},    {"Uwagi", 100, 255},
};

enum class Lokator { Przyrostowy, Liczbowy, Zawiera, Wpis };

struct Porzadek {
  const char* nazwa;   // the entry of ?SORTOWANIE
  const char* klucz;   // the key of KONTRAHENT it follows
  Lokator lokator;
  const char* pole;    // the field located
  int kolumna;         // the column of that field (shown bold)
};

// Orders 1..11 and, at [12], the order of any other index.
const Porzadek kPorzadki[13] = {
    {"", "", Lokator::Przyrostowy, "", 0},
    {"nazwa", "KONTRAHENT_IDFIRMY_NAZWA", Lokator::Przyrostowy, "NAZWA", 2},
    {"nazwa (intuicja)", "KONTRAHENT_IDFIRMY_NAZWA", Lokator::Zawiera, "NAZWA", 2},
    {"nip", "KONTRAHENT_IDFIR_NIP", Lokator::Przyrostowy, "NIP", 3},
    {"miejscowość", "KONTRAHENT_IDFIRMY_MEJSCOWOSC", Lokator::Przyrostowy, "MIEJSCOWOSC", 4},
    {"kod pocztowy", "KONTRAHENT_IDFIRMY_KODPOCZTOWY", Lokator::Przyrostowy, "KOD_POCZTOWY", 5},
    {"numer", "KONTRAHENT_ID_FIRMY_ID_KONTRAHENTA", Lokator::Liczbowy, "ID_KONTRAHENTA", 8},
    {"wyróżnik", "KONTRAHENT_IDFIRMY_WYROZNIK", Lokator::Wpis, "WYROZNIK", 9},
    {"konto FK", "KONTRAHENT_KODKONTR", Lokator::Liczbowy, "KOD_KONTRAHENTA", 10},
    {"kod kreskowy", "KONTRAHENT_KOD_KRESKOWY", Lokator::Przyrostowy, "KOD_KRESKOWY", 11},
    {"konto raks", "KONTRAHENT_RAKS", Lokator::Przyrostowy, "RAKS_KOD_KONTRAHENTA", 12},
    {"ulica", "KONTRAHENT_IDFIRMY_ULICA", Lokator::Zawiera, "ULICA_LOKAL", 6},
    {"", "KONTRAHENT_IDFIRMY_NAZWA", Lokator::Przyrostowy, "NAZWA", 0},
};

const Porzadek& PorzadekNr(int i) { return kPorzadki[i >= 1 && i <= kPorzadkow ? i : 12]; }

constexpr long kCzerwony = runtime::Rgb(255, 0, 0);
constexpr long kNiebieski = runtime::Rgb(0, 0, 255);
constexpr long kLazurowy = runtime::Rgb(0, 128, 255);
constexpr long kSzary = runtime::Rgb(128, 128, 128);
constexpr long kCzarny = runtime::Rgb(0, 0, 0);

// The highest character of the collation: a text followed by it sorts after every text that
// begins with that text.
constexpr const char* kPoWszystkim = "\xEF\xBF\xBF";

std::string Tekst(const std::string& s, int znakow) { return std::string(utf8::Left(utf8::Clip(s), static_cast<std::size_t>(znakow))); }

// A text typed in a "contains" locator as a LIKE pattern that matches it literally: "%", "_" and
// "[" are the characters themselves, apostrophes doubled.
std::string Doslownie(const std::string& tekst) {
  std::string out;
  for (char c : tekst) {
    if (c == '%' || c == '_' || c == '[') out += std::string("[") + c + "]";
    else out += c;
  }
  return PodwojApostrofy(out, false);
}

// The view's order of a key in a direction: the key's fields after the company (every row of the
// list is of one company), then the contractor's id; "malejąco" reverses every one of them.
std::string TekstPorzadku(const char* klucz, const std::string& kierunek) {
  std::string tekst = "KON:ID_FIRMY";
  bool id = false;
  if (auto k = kelda::FindKey(klucz)) {
    const kelda::KeyDef& def = kelda::KeyOf(*k);
    const kelda::TableDef& t = kelda::Table(kelda::TableId::KONTRAHENT);
    for (int i = 0; i < def.componentCount; ++i) {
      const std::string pole = t.fields[def.components[i].field].name;
      if (i == 0 && pole == "ID_FIRMY") continue;
      tekst += ",KON:" + pole;
      id = id || pole == "ID_KONTRAHENTA";
    }
  }
  if (!id) tekst += ",KON:ID_KONTRAHENTA";
  // the direction on every component after the first, the company (kept in its sense)
  tekst = kierunek == "malejąco" ? sulrun::PRZYGOTUJFILTR(tekst, ",KON:", "", ",-KON:", "")
                                 : sulrun::PRZYGOTUJFILTR(tekst, ",-KON:", "", ",KON:", "");
  const std::string firma = "KON:ID_FIRMY,";
  return tekst.rfind(firma, 0) == 0 ? tekst.substr(firma.size()) : tekst;
}

}  // namespace

// -- the view and the rows ---------------------------------------------------------------------------

void Kontrahent2BrwWindow::UtworzWidok() {
  widok_ = kelda::View("KONTRAHENT");
  widok_.OuterJoin("KONTRAHENT3", "KON3:ID_KONTRAHENTA = KON:ID_PLATNIKA");
  widok_.SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  widok_.Send("QUICKSCAN=on");
}

std::vector<std::string> Kontrahent2BrwWindow::Komorki(bool obciete) const {
  std::vector<std::string> k(kKolumn + 1);
  k[1] = " ";  // id_puste
  k[2] = KON.NAZWA.str();
  k[3] = KON.NIP.str();
  k[4] = KON.MIEJSCOWOSC.str();
  k[5] = KON.KOD_POCZTOWY.str();
  k[6] = KON.ULICA_LOKAL.str();
  k[7] = KON.SYM_KRAJU.str();
  k[8] = sulrun::IdText(KON.ID_KONTRAHENTA);
  k[9] = KON.WYROZNIK.str();
  k[10] = std::to_string(KON.KOD_KONTRAHENTA);
  k[11] = KON.KOD_KRESKOWY.str();
  k[12] = KON.RAKS_KOD_KONTRAHENTA.str();
  const std::string* pola[10] = {&KON.POLE1.str(), &KON.POLE2.str(), &KON.POLE3.str(), &KON.POLE4.str(), &KON.POLE5.str(),
                                 &KON.POLE6.str(), &KON.POLE7.str(), &KON.POLE8.str(), &KON.POLE9.str(), &KON.POLE10.str()};
  for (int i = 0; i < 10; ++i) k[static_cast<std::size_t>(13 + i)] = *pola[i];
  k[23] = KON3.NAZWA.str();
  k[24] = KON.UWAGI.str();
  for (int c = 1; c <= kKolumn; ++c)
    k[static_cast<std::size_t>(c)] = obciete ? Tekst(k[static_cast<std::size_t>(c)], kKolumny[c].znakow)
                                             : std::string(utf8::Clip(k[static_cast<std::size_t>(c)]));
  return k;
}

runtime::ListRow Kontrahent2BrwWindow::WierszListy() {
  const bool zaznaczony = CzyZaznaczony(KON.ID_KONTRAHENTA);
  // the colours: held by this user, held by another, blocked (the first that holds)
  long kolor = runtime::kColorNone, tlo = runtime::kColorNone, kolorWybr = runtime::kColorNone, tloWybr = runtime::kColorNone;
  const double semafor = KON.SEMAFOR;
  if (Zajety(semafor) && semafor == kelda::GLO.ID_UZYTKOWNIKA.get()) {
    kolor = kolorWybr = kCzerwony;
  } else if (Zajety(semafor)) {
    kolor = kNiebieski;
    kolorWybr = kLazurowy;
  } else if (KON.ZABLOKOWANY == 1 || KON.BLOKOWANIE == 1) {
    kolor = kSzary;
    kolorWybr = kCzarny;
    tloWybr = kSzary;
  }
  const std::vector<std::string> k = Komorki();
  runtime::ListRow r;
  for (int c : pokazane_) {
    runtime::ListCell cell{k[static_cast<std::size_t>(c)], c == 1 ? (zaznaczony ? 2 : 1) : 0, kolor, tlo, kolorWybr, tloWybr};
    r.cells.push_back(std::move(cell));
  }
  return r;
}

// -- orders, direction, locators ----------------------------------------------------------------------

void Kontrahent2BrwWindow::UstawStylSortowania() {
  runtime::Control& lista = (*window)["?LIST"];
  const Porzadek& p = PorzadekNr(porzadek_);
  lista.SetBoldColumn(p.kolumna ? KolumnaPokazana(p.kolumna) : 0);
  std::string obraz = "s20";
  if (porzadek_ == 7) {
    const std::string maska(sulrun::Trimmed(sulrun::POBIERZPARAMKONF("s", "MaskaWyrKontr")));
    // the distinguisher is typed through the system-wide mask; without one as a plain text
    if (!maska.empty() && PictureKind("K" + maska + "KB")) obraz = "K" + maska + "KB";
  }
  (*window)["?LOKATOR"].SetPicture(obraz);
  (*window)["?LOKATOR"].SetText(lokatory_[static_cast<std::size_t>(porzadek_ >= 1 && porzadek_ <= kPorzadkow ? porzadek_ : 12)]);
}

void Kontrahent2BrwWindow::Przesortuj() {
  widok_.SetOrder(TekstPorzadku(PorzadekNr(porzadek_).klucz, kierunek_));
  OdswiezZBufora();
}

bool Kontrahent2BrwWindow::OdswiezZBufora() {
  // the highlighted contractor stays highlighted: its row from the database into the buffer first
  const double id = KON.ID_KONTRAHENTA;
  const bool wiersz = lista_.CurrentRow() && lista_.FetchCurrent();
  if (!wiersz && id > 0 && !lista_.CurrentRow()) {
    // no row shown yet: the contractor the buffer holds (the entry contractor, a bar code found)
    KON.ID_KONTRAHENTA = id;
    if (kelda::Access<kelda::KONTRAHENT>().Open() == 0) {
      const int rc = kelda::Access<kelda::KONTRAHENT>().TryFetch(kelda::PK_KONTRAHENT);
      kelda::Access<kelda::KONTRAHENT>().Close();
      if (rc == 0) return lista_.ResetFromBuffer();
    }
  }
  if (!wiersz) return lista_.ResetFromStart();
  return lista_.ResetFromBuffer();
}

void Kontrahent2BrwWindow::ZmienPorzadek() {
  window->Update();
  const int wybrany = (*window)["?SORTOWANIE"].Choice();
  porzadek_ = wybrany >= 1 && wybrany <= kPorzadkow ? wybrany : 12;
  sortowanie_ = PorzadekNr(porzadek_).nazwa;
  UstawStylSortowania();
  UstawFiltrListy();  // a "contains" locator belongs to its order only
  window->Select("?LIST");
}

void Kontrahent2BrwWindow::ZmienKierunek() {
  if (kierunek_ != "rosnąco") {
    kierunek_ = "rosnąco";
    (*window)["?UPDOWN"].SetIcon("~rosnaco.ico");
  } else {
    kierunek_ = "malejąco";
    (*window)["?UPDOWN"].SetIcon("~malejaco.ico");
  }
  Przesortuj();
  window->Display();
}

std::string Kontrahent2BrwWindow::WarunekLokatora() const {
  if (porzadek_ != 2 && porzadek_ != 11) return {};
  const std::string& tekst = lokatory_[static_cast<std::size_t>(porzadek_)];
  if (std::string(sulrun::Trimmed(tekst)).empty()) return {};
  return std::string("A.") + PorzadekNr(porzadek_).pole + " like '%" + Doslownie(tekst) + "%'";
}

void Kontrahent2BrwWindow::Lokator(bool zatwierdzony) {
  const std::string tekst = std::string(utf8::Left((*window)["?LOKATOR"].Text(), 40));
  const std::size_t i = static_cast<std::size_t>(porzadek_ >= 1 && porzadek_ <= kPorzadkow ? porzadek_ : 12);
  const bool zmiana = tekst != lokatory_[i];
  lokatory_[i] = tekst;
  const Porzadek& p = PorzadekNr(porzadek_);
  switch (p.lokator) {
    case Lokator::Zawiera:
      if (zmiana || zatwierdzony) UstawFiltrListy();
      return;
    case Lokator::Wpis:
      if (!zatwierdzony) return;
      break;
    default:
      if (!zmiana && !zatwierdzony) return;
      break;
  }
  const std::string szukany(utf8::Clip(tekst));
  if (szukany.empty()) {
    lista_.ResetFromStart();
    return;
  }
  kelda::Position at;
  at.inclusive = true;
  const bool malejaco = kierunek_ == "malejąco";
  if (p.lokator == Lokator::Liczbowy) {
    std::string cyfry;
    for (char c : szukany)
      if (c >= '0' && c <= '9') cyfry += c;
    if (cyfry.empty()) return;
    at.values.push_back(static_cast<long long>(std::min<double>(sulrun::IdValue(cyfry.substr(0, 15)), 9e14)));
  } else {
    // ascending: the first row at or after the text; descending: the first (in that order) of the
    // rows that begin with it, else the row after its place
    at.values.push_back(malejaco ? szukany + kPoWszystkim : szukany);
  }
  lista_.ResetAt(at);
}

bool Kontrahent2BrwWindow::SprawdzZgodnoscLokatora() {
  std::string pole;
  switch (porzadek_) {
    case 1: pole = KON.NAZWA.str(); break;
    case 3: pole = KON.NIP.str(); break;
    case 4: pole = KON.MIEJSCOWOSC.str(); break;
    case 5: pole = KON.KOD_POCZTOWY.str(); break;
    case 6: pole = sulrun::IdText(KON.ID_KONTRAHENTA); break;
    case 7: pole = KON.WYROZNIK.str(); break;
    default: return false;
  }
  const std::string lokator(utf8::Clip(lokatory_[static_cast<std::size_t>(porzadek_)]));
  if (lokator.empty()) return false;
  if (sulrun::POBIERZPARAMKONF("u", "WyszKonWgLok") != "dokładnie pasujący") return false;
  if (sulrun::FoldedKey(utf8::Left(pole, utf8::Length(lokator))) == sulrun::FoldedKey(lokator)) return false;
  const int odpowiedz = MESSAGE("Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta.|Czy kontynuować?",
                                sulrun::kQuestionTitle, MessageIcon::Question, BUTTON::YES | BUTTON::NO, BUTTON::NO);
  return odpowiedz != BUTTON::YES;
}

// -- columns ----------------------------------------------------------------------------------------

int Kontrahent2BrwWindow::KolumnaPokazana(int kolumna) const {
  for (std::size_t i = 0; i < pokazane_.size(); ++i)
    if (pokazane_[i] == kolumna) return static_cast<int>(i) + 1;
  return 0;
}

int Kontrahent2BrwWindow::KolumnaListy(int pokazana) const {
  return pokazana >= 1 && pokazana <= static_cast<int>(pokazane_.size()) ? pokazane_[static_cast<std::size_t>(pokazana - 1)] : 0;
}

void Kontrahent2BrwWindow::WczytajKolumny() {
  std::vector<sulrun::BrowserColumn> kolumny;
  for (int c = 2; c <= kKolumn; ++c) kolumny.push_back({kKolumny[c].naglowek, kKolumny[c].szerokosc});
  sulrun::DefineBrowserColumns(kLista, 2, kKolumn, std::move(kolumny));
  sulrun::POBIERZZAKRESKOLUMNBROWSERA(kLista, kolumnaOd_, kolumnaDo_);
  for (int c = 1; c <= kKolumn; ++c) {
    pozycja_[static_cast<std::size_t>(c)] = c;
    widoczna_[static_cast<std::size_t>(c)] = true;
    szerokosc_[static_cast<std::size_t>(c)] = kKolumny[c].szerokosc;
  }
  for (std::int32_t c = std::max(1, kolumnaOd_); c <= std::min(kKolumn, kolumnaDo_); ++c) {
    const sulrun::ColumnFormat f = sulrun::ReadColumnFormat(sulrun::POBIERZKOLUMNEFORMAT(kLista, c), c - kolumnaOd_ + 1);
    pozycja_[static_cast<std::size_t>(c)] = f.position + kolumnaOd_ - 1;
    widoczna_[static_cast<std::size_t>(c)] = f.shown;
    if (const std::int32_t w = sulrun::POBIERZKOLUMNEROZMIAR(kLista, c); w > 0) szerokosc_[static_cast<std::size_t>(c)] = w;
  }
  PokazKolumny();
}

void Kontrahent2BrwWindow::PokazKolumny() {
  pokazane_.clear();
  for (int c = 1; c <= kKolumn; ++c)
    if (widoczna_[static_cast<std::size_t>(c)] || c == 1) pokazane_.push_back(c);
  std::stable_sort(pokazane_.begin() + 1, pokazane_.end(),
                   [this](int a, int b) { return pozycja_[static_cast<std::size_t>(a)] < pozycja_[static_cast<std::size_t>(b)]; });
  std::vector<runtime::ListColumn> kolumny;
  for (int c : pokazane_) kolumny.push_back({kKolumny[c].naglowek, szerokosc_[static_cast<std::size_t>(c)], 'L', {}});
  (*window)["?LIST"].SetColumns(std::move(kolumny));
}

void Kontrahent2BrwWindow::ZapiszKolumny() {
  // the widths as the person left them in the list
  const std::vector<runtime::ListColumn>& kolumny = (*window)["?LIST"].Columns();
  for (std::size_t i = 0; i < pokazane_.size() && i < kolumny.size(); ++i)
    if (kolumny[i].width > 0) szerokosc_[static_cast<std::size_t>(pokazane_[i])] = kolumny[i].width;
  for (std::int32_t c = std::max(1, kolumnaOd_); c <= std::min(kKolumn, kolumnaDo_); ++c) {
    const std::string format = sulrun::WriteColumnFormat(
        {pozycja_[static_cast<std::size_t>(c)] - kolumnaOd_ + 1, widoczna_[static_cast<std::size_t>(c)]});
    const std::int32_t szerokosc = szerokosc_[static_cast<std::size_t>(c)];
    // what the user's settings already hold is not written again
    if (sulrun::POBIERZKOLUMNEFORMAT(kLista, c) != format || sulrun::POBIERZKOLUMNEROZMIAR(kLista, c) != szerokosc)
      sulrun::USTAWKOLUMNE(kLista, c, format, szerokosc);
  }
}

void Kontrahent2BrwWindow::KonfiguracjaKolumn() {
  if (!sulrun::POBIERZUPRAWNIENIE("KonfKolKontr")) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień na konfigurację kolumn!");
    return;
  }
  ZapiszKolumny();  // the window starts from the columns as they are now
  if (sulrun::KONFIGURACJA_KOLUMN(kLista) == 1) {
    WczytajKolumny();
    UstawStylSortowania();
    lista_.Refill();
  }
}

void Kontrahent2BrwWindow::EksportDoExcela() {
  // every row of the list's statement, read one at a time by a view of its own
  auto eksport = std::make_shared<kelda::View>("KONTRAHENT");
  eksport->OuterJoin("KONTRAHENT3", "KON3:ID_KONTRAHENTA = KON:ID_PLATNIKA");
  eksport->SetFilter("KON:ID_FIRMY = GLO:ID_FIRMY");
  std::string filtr;
  for (const std::string& czesc : {WarunekLokatora(), czescUprawnien_, czescFiltru_, czescDrzewa_, czescZaznaczonych_})
    filtr = sulrun::DODAJKOMPONENTFILTRA(czesc, filtr);
  if (!filtr.empty()) eksport->SetSqlFilter("+" + filtr);
  eksport->SetOrder(TekstPorzadku(PorzadekNr(porzadek_).klucz, kierunek_));
  if (eksport->Open() != 0 || eksport->Set() != 0) {
    sulrun::MSG_OSTRZEZENIE("Nie można odczytać listy kontrahentów.|" + kv::ERROR());
    return;
  }
  sulrun::BrowserExport wiersze;
  wiersze.list = kLista;
  for (int c : pokazane_)
    if (c != 1) wiersze.headers.push_back(kKolumny[c].naglowek);
  wiersze.next = [this, eksport](std::vector<std::string>& komorki) {
    using Read = sulrun::BrowserExport::Read;
    const int blad = eksport->Next();
    if (blad == kErrRecordNotAvailable) return Read::End;
    if (blad != 0) return Read::Failed;
    const std::vector<std::string> k = Komorki(false);  // whole values, not cut to the columns
    for (int c : pokazane_)
      if (c != 1) komorki.push_back(k[static_cast<std::size_t>(c)]);
    return Read::Row;
  };
  sulrun::EXPORTBROWSERTOEXCEL(wiersze, 1);
  eksport->Close();
}

}  // namespace kv::kontrahenci
