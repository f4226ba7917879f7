/*
 * Lets a person design a tabular statement in a window: choose its fields, set its options, see
 * the rows it gives, then print, export or save it. The definition lives in the globals RAP, QU1
 * and Q1 and the loaded rows in LIS; ANALIZATOR prepares them for its mode before the window reads
 * them. The functions ahead of the window hold the rules between fields and options: they change
 * what they are passed and return the text to show, and the window shows it and enables its
 * controls by the outcome. Result rows reach the screen through Odswiez, which runs the pre-run
 * check, loads LIS and shows its first page.
 */
#include "designer/analizator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "designer/edycja_pola.h"
#include "designer/eksport_zestawienia.h"
#include "designer/generacja_raportu.h"
#include "designer/lista_zestawienia.h"
#include "designer/naglowek_stopka_raportu.h"
#include "designer/nazwa_raportu.h"
#include "designer/wybor_pol.h"
#include "designer/wykonanie_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "frame/kontrahent2_brw.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/events.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text_window.h"

namespace kv {

namespace {

using namespace kelda;

// The whole code must match, case included; an empty field list gives false.
bool MaKod(const PolaZestawienia& pola, std::string_view kod) {
  for (const auto& p : pola)
    if (p.KOD.clip() == kod) return true;
  return false;
}
bool MaTabele(const PolaZestawienia& pola, std::string_view tabela) {
  for (const auto& p : pola)
    if (p.TABELA.clip() == tabela) return true;
  return false;
}
// Matches the fragment at any place in the code, not just at its start, so one chosen field with
// "ind." in its code is enough.
bool KodZawiera(const PolaZestawienia& pola, std::string_view czesc) {
  for (const auto& p : pola)
    if (p.KOD.clip().find(czesc) != std::string::npos) return true;
  return false;
}
// A field of a document, its position, its contractor or its delivery.
bool MaPolaDokumentow(const PolaZestawienia& pola) {
  // These are the texts stored in TABELA, compared letter for letter: a table renamed where the
  // fields are defined has to be renamed here too, or the options that depend on it are refused.
  for (const char* t : {"Pozycja dokumentu", "Dokument magazynowy", "Dokument handlowy", "Kontrahent", "Pozycja dostawy"})
    if (MaTabele(pola, t)) return true;
  return false;
}

// The key field each kind of grouping needs ("" none).
std::string_view KluczGrupy2(std::uint8_t g) { return g == 1 ? "kat.Nazwa" : g == 2 ? "kattree.Nazwa" : ""; }
// Kinds other than 1 and 2 give an empty key. Callers test for that before asking MaKod, so an
// unknown kind counts as a missing key and is not compared with the codes.
std::string_view KluczGrupy3(std::uint8_t g) { return g == 1 ? "art.Nazwa1" : g == 2 ? "art.NrKatalogowy" : ""; }

constexpr const char* kDynamiczneSortowanie =
    "Pole to jest obliczane dynamicznie|i nie może być użyte jako warunek sortujący!";
constexpr const char* kDynamiczneSumowanie =
    "Pole to jest obliczane dynamicznie|i nie może być użyte w warunku sumującym !";

// Kinds other than 1 and 2, 0 among them, fall through to ".txt", so a caller has to rule out the
// kinds that write no file beforehand.
const char* Rozszerzenie(std::uint8_t rodzaj) { return rodzaj == 1 ? ".xls" : rodzaj == 2 ? ".csv" : ".txt"; }

// Without a folder the bare name is returned, which the system takes relative to the current
// directory.
std::string WFolderze(std::string_view folder, const std::string& nazwa) {
  if (folder.empty()) return nazwa;
  return (std::filesystem::path(std::string(folder)) / nazwa).string();
}

}  // namespace

// -- the rules ------------------------------------------------------------------------------------

DostepneOpcje OpcjeZalezneOdPol(OpcjeZestawienia& o, const PolaZestawienia& pola) {
  // Clears in `o`, in place, the options whose field is no longer chosen, and reports what the
  // fields allow. A caller that wants the report alone passes a copy, as LoadData does. Nothing is
  // shown to the person: the options fall silently, unlike in SprawdzOpcje.
  DostepneOpcje d;
  d.magazyn = MaKod(pola, "mag.Nazwa");
  if (!d.magazyn) o.GRUPUJ1 = o.PAGEGR1 = o.LP1 = 0;
  // True for either category field, while the grouping below needs the one of its own kind. With
  // GRUPUJ2 at 2 and only "kat.Nazwa" chosen, kategoria is true, yet GRUPUJ2, PAGEGR2 and LP2 go
  // to 0.
  d.kategoria = MaKod(pola, "kat.Nazwa") || MaKod(pola, "kattree.Nazwa");
  // Each grouping stays while the key of its own kind is chosen.
  if (KluczGrupy2(o.GRUPUJ2).empty() || !MaKod(pola, KluczGrupy2(o.GRUPUJ2))) o.GRUPUJ2 = o.PAGEGR2 = o.LP2 = 0;
  d.artykul = MaKod(pola, "art.Nazwa1") || MaKod(pola, "art.NrKatalogowy");
  if (KluczGrupy3(o.GRUPUJ3).empty() || !MaKod(pola, KluczGrupy3(o.GRUPUJ3))) o.GRUPUJ3 = o.PAGEGR3 = 0;
  d.pozycje = MaTabele(pola, "Pozycja dokumentu");
  if (!d.pozycje) o.USUWAJPUSTENAGLOWKI = o.FILTR1 = o.FILTR3 = o.FILTR4 = o.LP4 = 0;
  if (!MaTabele(pola, "Dokument magazynowy")) o.WYBORKONTR1 = 0;
  d.kontrahent = KodZawiera(pola, "ind.");
  // The id goes with the fields that used it; the window clears the name shown beside it when this
  // flag comes back false.
  if (!d.kontrahent) o.ID1 = 0;
  d.cena = MaKod(pola, "art.CenaNettoSprzedazyWybrana") || MaKod(pola, "art.CenaBruttoSprzedazyWybrana");
  if (!d.cena) o.ID3 = 0;
  // Matters for the first grouping, whose test above looks only at the field: with "mag.Nazwa"
  // chosen and GRUPUJ1 at 0, PAGEGR1 and LP1 are cleared here. The other two have already lost
  // theirs, because kind 0 has an empty key.
  if (o.GRUPUJ1 == 0) o.PAGEGR1 = o.LP1 = 0;
  if (o.GRUPUJ2 == 0) o.PAGEGR2 = o.LP2 = 0;
  if (o.GRUPUJ3 == 0) o.PAGEGR3 = 0;
  d.strona1 = o.GRUPUJ1 != 0;
  d.strona2 = o.GRUPUJ2 != 0;
  d.strona3 = o.GRUPUJ3 != 0;
  return d;
}

// Expects the clicked option to hold its new value already. It either puts the option back to 0
// and returns the warning, or settles the options that hang on it; an empty text means there is
// nothing to tell. In `d` only the strona flags are kept up to date, since the other flags depend
// on the fields and change through OpcjeZalezneOdPol.
std::string SprawdzOpcje(OpcjaAnalizatora opcja, OpcjeZestawienia& o, const PolaZestawienia& pola, DostepneOpcje& d) {
  using O = OpcjaAnalizatora;
  std::string ostrzezenie;
  switch (opcja) {
    case O::Grupuj1:
      if (o.GRUPUJ1 == 1 && !MaKod(pola, "mag.Nazwa")) {
        ostrzezenie = "Grupowanie po magazynie jest możliwe tylko gdy pole Nazwa (magazynu) jest wybrane do wyświetlania!";
        o.GRUPUJ1 = 0;
      }
      if (o.GRUPUJ1 == 0) o.PAGEGR1 = o.LP1 = 0;
      d.strona1 = o.GRUPUJ1 != 0;
      break;
    case O::Grupuj2:
      // The empty-key test also catches a kind above 2, which is refused here with the warning;
      // the third grouping resets such a kind without a word.
      if (o.GRUPUJ2 != 0 && (KluczGrupy2(o.GRUPUJ2).empty() || !MaKod(pola, KluczGrupy2(o.GRUPUJ2)))) {
        ostrzezenie =
            "Grupowanie po kategorii/kategorii wielopoziomowej jest możliwe tylko|gdy pole Nazwa "
            "(kategorii/kategorii wielopoziomowej)|jest wybrane do wyświetlania!";
        o.GRUPUJ2 = 0;
      }
      if (o.GRUPUJ2 == 0) o.PAGEGR2 = o.LP2 = 0;
      d.strona2 = o.GRUPUJ2 != 0;
      break;
    case O::Grupuj3:
      if (o.GRUPUJ3 == 1 && !MaKod(pola, "art.Nazwa1")) {
        ostrzezenie = "Grupowanie po artykule jest możliwe tylko gdy pole Nazwa (artykułu) jest wybrane do wyświetlania!";
        o.GRUPUJ3 = 0;
      } else if (o.GRUPUJ3 == 2 && !MaKod(pola, "art.NrKatalogowy")) {
        ostrzezenie =
            "Grupowanie po indeksie jest możliwe tylko gdy pole Nr Katalogowy (artykułu) jest wybrane do wyświetlania!";
        o.GRUPUJ3 = 0;
      } else if (o.GRUPUJ3 > 2) {
        o.GRUPUJ3 = 0;
      }
      // The third grouping and POMINPOZYCJE3 exclude each other and the one set last wins: a
      // grouping that stands drops POMINPOZYCJE3 here, and the PominPozycje3 case drops the
      // grouping.
      if (o.GRUPUJ3 == 0) o.PAGEGR3 = 0;
      else o.POMINPOZYCJE3 = 0;
      d.strona3 = o.GRUPUJ3 != 0;
      break;
    case O::UsuwajPusteNaglowki:
    case O::WyborKontr2:
    case O::WyborKontr3:
    case O::Lp4:
      // The four options stand or fall together: whichever was clicked, without a document field
      // all four are cleared under one warning.
      if ((o.USUWAJPUSTENAGLOWKI == 1 || o.WYBORKONTR2 == 1 || o.WYBORKONTR3 == 1 || o.LP4 == 1) &&
          !MaPolaDokumentow(pola)) {
        ostrzezenie = "Włączenie tej opcji ma sens w przypadku wyświetlania danych pozycji dokumentów!";
        o.USUWAJPUSTENAGLOWKI = o.WYBORKONTR2 = o.WYBORKONTR3 = o.LP4 = 0;
      }
      // Turning the option off also forgets that the marked documents were confirmed, so turning
      // it on again does not bring the old confirmation back.
      if (o.WYBORKONTR2 == 0) o.KONTRWYBRANY2 = 0;
      if (o.WYBORKONTR3 == 0) o.KONTRWYBRANY3 = 0;
      break;
    case O::PominPozycje3:
      // Delivery fields rule the option out before the grouping is touched, so a refused click
      // leaves GRUPUJ3 and its page break as they were.
      if (o.POMINPOZYCJE3 == 1 && MaTabele(pola, "Pozycja dostawy")) {
        ostrzezenie =
            "Włączenie tej opcji nie jest możliwe przy wybranych polach z kartoteki pozycji dostawy!|Identyczne "
            "wyniki można uzyskać sumując pozycje dokumentów.";
        o.POMINPOZYCJE3 = 0;
      } else if (o.POMINPOZYCJE3 == 1) {
        o.GRUPUJ3 = 0;
        o.PAGEGR3 = 0;
        d.strona3 = false;
      }
      break;
    case O::Filtr1:
    case O::Filtr3:
    case O::Filtr4:
      // The condition looks at the three filters together, but only the one just clicked is reset,
      // unlike the group of four above.
      if ((o.FILTR1 != 0 || o.FILTR3 != 0 || o.FILTR4 != 0) && !MaPolaDokumentow(pola)) {
        ostrzezenie =
            "Filtrowanie pozycji ma sens w przypadku wyświetlania danych pozycji dokumentów lub samych dokumentów!";
        (opcja == O::Filtr1 ? o.FILTR1 : opcja == O::Filtr3 ? o.FILTR3 : o.FILTR4) = 0;
      }
      break;
  }
  return ostrzezenie;
}

// Queue entries count from 1 and are changed through the buffer: Get loads one, Put writes it
// back. The buffer is left on the last entry, so code that needs another one has to Get it again.
void UstawIkony(PolaZestawienia& pola) {
  for (std::size_t i = 1; i <= pola.Records(); ++i) {
    pola.Get(i);
    pola.IKONA = IkonaPola(pola.Buffer());
    pola.Put();
  }
}

// Returns the field's new position so that the highlight can follow it. Position 0, one past the
// end, and a move beyond either edge return `n` with the list unchanged.
std::size_t PrzesunPole(PolaZestawienia& pola, std::size_t n, bool wGore) {
  if (n < 1 || n > pola.Records() || (wGore && n == 1) || (!wGore && n == pola.Records())) return n;
  pola.Get(n);
  // The entry is copied out first, so that Add does not depend on what Delete leaves in the
  // buffer.
  const PoleZestawienia p = pola.Buffer();
  pola.Delete();
  pola.Buffer() = p;
  // Counted after the deletion. Moving entry 3 down: the old entry 4 has slid to 3, so adding at 4
  // puts the field right behind it. Moving it up adds at 2, in front of the old entry 2.
  const std::size_t nowe = wGore ? n - 1 : n + 1;
  pola.Add(nowe);
  return nowe;
}

// The same direction chosen twice switches sorting off: with SORTOWANIE at 1, a click for 1 gives
// 0 and a click for 2 gives 2. When no entry is found, nothing changes and no text is returned.
std::string SortujPole(PolaZestawienia& pola, std::size_t n, std::uint8_t kierunek) {
  if (!pola.Get(n)) return {};
  if (pola.PODLEGA_WARUNKOM == 0) return kDynamiczneSortowanie;
  pola.SORTOWANIE = pola.SORTOWANIE == kierunek ? 0 : kierunek;
  pola.IKONA = IkonaPola(pola.Buffer());
  pola.Put();
  return {};
}

// Works as a switch: a field that has a total of either sort loses it, one without gets it. The
// test for computed fields comes before the test of the type, so a computed text field gets the
// message about being computed.
std::string SumujPole(PolaZestawienia& pola, std::size_t n) {
  if (!pola.Get(n)) return {};
  if (pola.PODLEGA_WARUNKOM == 0) return kDynamiczneSumowanie;
  const std::string typ = pola.TYPDANYCH.clip();
  if (typ != "dec" && typ != "int") return "Sumować można jedynie pola numeryczne!";
  if (pola.TOTAL != kBezSumy) {
    pola.TOTAL = kBezSumy;
  } else {
    // These four codes get kSumaWskaznika in place of kSuma. The list is fixed here, so a new
    // field that needs the same treatment has to be added to it.
    const std::string kod = pola.KOD.clip();
    const bool wskaznik = kod == "poz.MarzaNaPozycji" || kod == "poz.NarzutNaPozycji" || kod == "poz.CenaBrutto" ||
                          kod == "poz.CenaNetto";
    pola.TOTAL = wskaznik ? kSumaWskaznika : kSuma;
  }
  pola.IKONA = IkonaPola(pola.Buffer());
  pola.Put();
  return {};
}

// Swaps a known extension for that of the new kind: for kind 2 "raport.xls" becomes "raport.csv",
// while "raport.dat" and "raport.XLS" stay, as the comparison is exact. A blank name becomes
// "eksport.csv" in the folder. A kind outside 1 to 3 returns the name untouched.
std::string NazwaPlikuRodzaju(std::string_view plik, std::uint8_t rodzaj, std::string_view folder) {
  if (rodzaj < 1 || rodzaj > 3) return std::string(plik);
  const std::string nazwa(utf8::Clip(plik));
  if (nazwa.empty()) return WFolderze(folder, std::string("eksport") + Rozszerzenie(rodzaj));
  for (const char* stare : {".xls", ".csv", ".txt"}) {
    const std::size_t d = std::char_traits<char>::length(stare);
    if (nazwa.size() >= d && nazwa.compare(nazwa.size() - d, d, stare) == 0)
      return nazwa.substr(0, nazwa.size() - d) + Rozszerzenie(rodzaj);
  }
  return nazwa;
}

// With a clock value of 100 and no folder, kind 3 gives "txt100.txt" and kind 2 "exc100.csv";
// kinds 1 and 2 share the prefix and differ by extension.
std::string NazwaPlikuZegara(std::string_view folder, std::uint8_t rodzaj, std::int32_t zegar) {
  return WFolderze(folder, std::string(rodzaj == 3 ? "txt" : "exc") + std::to_string(zegar) + Rozszerzenie(rodzaj));
}

// Takes the time in hundredths of a second as the difference of two clock readings, which turns
// negative when the day changes in between. A start at 8639900 and an end at 200 differ by
// -8639700; adding the 8640000 of a day leaves 300, shown as 00:00:03. One change of day is
// allowed for.
std::string NaglowekWyniku(std::size_t wiersze, std::int64_t setne) {
  if (setne < 0) setne += 24LL * 3600 * 100;  // past midnight
  const std::int64_t s = setne / 100;
  char czas[16];
  std::snprintf(czas, sizeof czas, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return "Wynik zapytania [Ilość rekordów: " + std::to_string(wiersze) + "], [Czas wykonania: " + czas +
         "], [F5 - Odśwież listę]";
}

// -- the window -----------------------------------------------------------------------------------

namespace {

constexpr int kWierszeStrony = 20;  // rows of the result list shown at once (a page of LIS)
constexpr const char* kNaglowekBezPol =
    "Wynik zapytania [Proszę wybrać pola do wyświetlania], [F5 - Odśwież listę]";

// Files of "Podgląd wyniku": written into a folder of their own, never under the person's name;
// a viewer started by the desktop reads its file later, so they are removed when the designer next
// opens, once they are an hour old.
std::filesystem::path FolderPodgladu() {
  std::error_code e;
  return std::filesystem::temp_directory_path(e) / "kolvantera-podglad";
}

// Failures to check or delete a file are dropped: a preview that cannot be removed now stays and
// is tried again at the next opening. The one-hour limit spares files that a viewer may still be
// about to read.
void UsunStarePodglady() {
  std::error_code e;
  const auto folder = FolderPodgladu();
  if (!std::filesystem::is_directory(folder, e)) return;
  const auto granica = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& f : std::filesystem::directory_iterator(folder, e)) {
    std::error_code e2;
    if (f.is_regular_file(e2) && f.last_write_time(e2) < granica) std::filesystem::remove(f.path(), e2);
  }
}

// Edits the globals QU1 and Q1 directly and keeps only display state of its own. The class has no
// copy of the definition to go back to, so changes stay in the globals even when the window is
// left without saving.
class AnalizatorWindow : public ShellWindow {
 public:
  explicit AnalizatorWindow(std::uint8_t tryb)
      : ShellWindow({.procedure = "Analizator", .module = "kolva016", .layout = "Analizator",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        tryb_(tryb) {}

  std::uint8_t Zapisano() const { return zapisano_; }

 protected:
  // Binds the controls first and fills the values afterwards, so Display near the end is what
  // brings them to the screen. The definition must already be in RAP, QU1 and Q1 at this point.
  void LoadData() override {
    nazwa_ = RAP.NAZWA.clip();
    window->Use("?RAP:NAZWA", nazwa_);
    for (const auto& [etykieta, pole] : PolaBajtowe()) window->Use(etykieta, *pole);
    window->Use("?QU1:TOP", QU1.TOP);
    window->Use("?QU1:NAGLOWEKRAPORTU", QU1.NAGLOWEKRAPORTU);
    window->Use("?QU1:NAZWAPLIKU", QU1.NAZWAPLIKU);
    window->Use("?QU1:FILTR_RECZNY", QU1.FILTR_RECZNY);
    window->Use("?NAZWAKONTRAHENTA", kontrahent_);
    window->Use("?NAZWACENY", cena_);
    window->Use("?LIMIT", limit_);
    window->Use("?POKAZWYNIK", pokaz_);
    window->Use("?NAGLOWEKLISTY", naglowek_);
    CancelControl = window->Number("?REZYGNUJ");
    toolbar.SetList("?LISTAPOL");

    // The names beside the ids.
    if (QU1.ID1 > 0)
      kontrahent_ = sulrun::FUNCSQL("select nazwa from kontrahent where id_kontrahenta=" + RealToText(QU1.ID1));
    if (QU1.ID3 > 0) cena_ = sulrun::FUNCSQL("select nazwa from cena where id_ceny=" + RealToText(QU1.ID3));
    // The two names are for display only; an error from reading them is dropped here so that it is
    // not taken for the failure of a later statement.
    ClearError();
    // A marking of contractors confirmed at an earlier opening does not count: WybierzKontrahentow
    // has to confirm it again.
    QU1.KONTRWYBRANY1 = 0;
    // A definition without fields gets starting options; one with fields keeps those it was stored
    // with.
    if (Q1.Records() == 0) {
      QU1.FILTR5 = QU1.FILTR6 = QU1.FILTR7 = QU1.FILTR8 = QU1.FILTR9 = 1;
      QU1.ROZMIARNAGLOWKA = 1;
    }
    UstawIkony(Q1);
    limit_ = QU1.TOP != 0;
    naglowek_ = Q1.Records() ? "Wynik zapytania [F5 - Odśwież listę]" : kNaglowekBezPol;
    if (Q1.Records()) UstawKolumny();
    // What the chosen fields allow, the options left as they are.
    OpcjeZestawienia kopia = QU1;
    dostepne_ = OpcjeZalezneOdPol(kopia, Q1);
    // Groupings may have been cleared in the copy, so the flags worked out from it are replaced by
    // ones that describe the real options.
    dostepne_.strona1 = QU1.GRUPUJ1 != 0;
    dostepne_.strona2 = QU1.GRUPUJ2 != 0;
    dostepne_.strona3 = QU1.GRUPUJ3 != 0;
    PokazPola(1);
    ZasadyWszystkie();
    window->Display();
    // The wizard's statement: its list once the window is open.
    if (tryb_ == 2 && Q1.Records()) window->Post(EVENT::User + 1);
  }

  int TakeWindowEvent() override {
    // Odswiez does nothing unless pokaz_ is set; for the wizard's mode ANALIZATOR has set it
    // before Run.
    if (window->EventCode() == EVENT::User + 1) {
      Odswiez();
      return classes::Benign;
    }
    return ShellWindow::TakeWindowEvent();
  }

  int TakeFieldEvent() override {
    const int pole = window->Field();
    if (pole != 0 && pole == window->Number("?WYNIK") && window->EventCode() == EVENT::ColumnResized) {
      ZapiszSzerokosci();
      return classes::Benign;
    }
    if (pole != 0 && pole == window->Number("?WYNIK")) {
      const long long wszystkie = static_cast<long long>(LIS.Records());
      // The last offset that still fills a page. With 45 rows it is 25, so the bottom page shows
      // entries 26 to 45, and a page down from 20 asks for 40 but is held at 25. With 12 rows it
      // is 0 and the list does not scroll.
      const long long ostatnia = std::max(0LL, wszystkie - kWierszeStrony);
      long long od = poczatek_;
      switch (window->EventCode()) {
        case EVENT::ScrollDown: od += 1; break;
        case EVENT::ScrollUp: od -= 1; break;
        case EVENT::PageDown: od += kWierszeStrony; break;
        case EVENT::PageUp: od -= kWierszeStrony; break;
        case EVENT::ScrollTop: od = 0; break;
        case EVENT::ScrollBottom: od = ostatnia; break;
        default: return ShellWindow::TakeFieldEvent();
      }
      od = std::clamp(od, 0LL, ostatnia);
      if (od != poczatek_) PokazStrone(static_cast<std::size_t>(od));
      return classes::Benign;
    }
    return ShellWindow::TakeFieldEvent();
  }

  int TakeNewSelection() override {
    const int pole = window->Field();
    if (pole == window->Number("?ZAKLADKI")) {
      const int zakladka = (*window)["?ZAKLADKI"].Choice();
      if (zakladka == kZakladkaGrupowanie) {
        // Brings what is on the screen into QU1 before the groupings are tested; the fields may
        // have changed since the tab was last open.
        window->Update();
        for (auto o : {OpcjaAnalizatora::Grupuj1, OpcjaAnalizatora::Grupuj2, OpcjaAnalizatora::Grupuj3})
          Ostrzez(SprawdzOpcje(o, QU1, Q1, dostepne_));
        ZasadyOpcji();
        window->Display();
      }
    }
    return ShellWindow::TakeNewSelection();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    const std::string e = pole ? window->At(pole)->Label() : std::string();
    // Has to come first: the rules below read the clicked option from QU1 and expect its new value
    // there.
    window->Update();
    // With nothing highlighted this is 0, which PrzesunPole, SortujPole and SumujPole leave
    // without effect.
    const std::size_t wybrane = static_cast<std::size_t>(std::max(0, (*window)["?LISTAPOL"].Choice()));
    using O = OpcjaAnalizatora;
    if (e == "?GORA" || e == "?DOL") {
      PokazPola(PrzesunPole(Q1, wybrane, e == "?GORA"));
      UstawKolumny();
    } else if (e == "?ROSNACO" || e == "?MALEJACO") {
      Informuj(SortujPole(Q1, wybrane, e == "?ROSNACO" ? 1 : 2));
      PokazPola(wybrane);
    } else if (e == "?SUMA") {
      const std::string k = SumujPole(Q1, wybrane);
      // Tells the two refusals of SumujPole apart by their first word: a wrong type is a warning,
      // a computed field a piece of information. Rewording that text changes which message box
      // appears.
      if (k.rfind("Sumować", 0) == 0) Ostrzez(k);
      else Informuj(k);
      PokazPola(wybrane);
    } else if (e == "?WYBORPOL") {
      WYBIERZPOLA(1, QU1.ZRODLO.clip());
      if (GLOBALRESPONSE == 1) {
        // Here the real options are passed, so those that lost their field are cleared for good.
        // The names of the contractor and price follow their ids, and the rules and list are
        // rebuilt before the result is loaded again.
        dostepne_ = OpcjeZalezneOdPol(QU1, Q1);
        if (!dostepne_.kontrahent) kontrahent_.clear();
        if (!dostepne_.cena) cena_.clear();
        UstawIkony(Q1);
        PokazPola(1);
        ZasadyWszystkie();
        naglowek_ = Q1.Records() ? "Wynik zapytania [F5 - Odśwież listę]" : kNaglowekBezPol;
        window->Display();
        Odswiez();
      }
    } else if (e == "?KONFIGURACJA") {
      KonfiguracjaPola(wybrane, true);
    } else if (e == "?LISTAPOL") {
      KonfiguracjaPola(wybrane, false);
    } else if (e == "?GENERUJ") {
      // Asking for output also switches the result list on; without this Odswiez would return
      // false and an export would stop before writing.
      pokaz_ = 1;
      Generuj();
    } else if (e == "?ODSWIEZ") {
      pokaz_ = 1;
      Odswiez();
    } else if (e == "?PODGLADSQL") {
      pokaz_ = 1;
      PodgladSql();
    } else if (e == "?POKAZWYNIK") {
      if (pokaz_) Odswiez();
    } else if (e == "?PELNYEKRAN") {
      PelnyEkran(!pelny_);
    } else if (e == "?WYBIERZKONTRAHENTOW") {
      WybierzKontrahentow();
    } else if (e == "?WYBIERZDH" || e == "?WYBIERZDM") {
      WybierzDokumenty(e == "?WYBIERZDH");
    } else if (e == "?KONTRAHENT") {
      WybierzKontrahenta();
    } else if (e == "?CENA") {
      WybierzCene();
    } else if (e == "?QU1:RODZAJRAPORTU") {
      ZasadaRodzaju();
      QU1.NAZWAPLIKU = NazwaPlikuRodzaju(QU1.NAZWAPLIKU.clip(), QU1.RODZAJRAPORTU, GLO.CUDOCUMENTS.clip());
    } else if (e == "?PLIK") {
      WybierzPlik();
    } else if (e == "?OPISY") {
      NAGLOWEKSTOPKARAPORTU();
    } else if (e == "?LIMIT") {
      // TOP at 0 stands for no limit, which is also how LoadData sets the check box; ticking it
      // starts from 10 rows.
      QU1.TOP = limit_ ? 10 : 0;
      ZasadaLimitu();
    } else if (e == "?QU1:WYBORKONTR1") {
      if (QU1.WYBORKONTR1 == 0) QU1.KONTRWYBRANY1 = 0;
    } else if (e == "?ZATWIERDZ") {
      // Leaves before the shared tail below, so the control rules and the base class's handling do
      // not run once the save has set the response.
      Zatwierdz();
      return classes::Benign;
    } else if (const auto o = OpcjaEtykiety(e)) {
      Ostrzez(SprawdzOpcje(*o, QU1, Q1, dostepne_));
      if (*o == O::PominPozycje3 && QU1.POMINPOZYCJE3 == 1) Ostrzez(SprawdzOpcje(O::Grupuj3, QU1, Q1, dostepne_));
    }
    // Runs after each control that did not return above, so what is enabled follows from the whole
    // definition and not from the control clicked.
    ZasadyWszystkie();
    window->Display();
    return ShellWindow::TakeAccepted();
  }

 private:
  static constexpr int kZakladkaGrupowanie = 3;

  // Labels not listed have no rule and give nullopt. A new option with a rule needs an entry here
  // and a case in SprawdzOpcje, and a byte option also a row in PolaBajtowe to be bound to its
  // control.
  static std::optional<OpcjaAnalizatora> OpcjaEtykiety(const std::string& e) {
    using O = OpcjaAnalizatora;
    static const std::pair<const char*, O> kOpcje[] = {
        {"?QU1:GRUPUJ1", O::Grupuj1},       {"?QU1:GRUPUJ2", O::Grupuj2},
        {"?QU1:GRUPUJ3", O::Grupuj3},       {"?QU1:USUWAJPUSTENAGLOWKI", O::UsuwajPusteNaglowki},
        {"?QU1:WYBORKONTR2", O::WyborKontr2}, {"?QU1:WYBORKONTR3", O::WyborKontr3},
        {"?QU1:LP4", O::Lp4},               {"?QU1:POMINPOZYCJE3", O::PominPozycje3},
        {"?QU1:FILTR1", O::Filtr1},         {"?QU1:FILTR3", O::Filtr3},
        {"?QU1:FILTR4", O::Filtr4},
    };
    for (const auto& [etykieta, o] : kOpcje)
      if (e == etykieta) return o;
    return std::nullopt;
  }

  // The BYTE options the window shows, by label.
  static std::vector<std::pair<std::string, std::uint8_t*>> PolaBajtowe() {
    // The pointers lead into QU1 itself, so a value taken from the window is at once the one the
    // rules read.
    std::vector<std::pair<std::string, std::uint8_t*>> p = {
        {"?QU1:FILTR0", &QU1.FILTR0},         {"?QU1:FILTR1", &QU1.FILTR1},
        {"?QU1:FILTR3", &QU1.FILTR3},         {"?QU1:FILTR4", &QU1.FILTR4},
        {"?QU1:FILTR5", &QU1.FILTR5},         {"?QU1:FILTR6", &QU1.FILTR6},
        {"?QU1:FILTR7", &QU1.FILTR7},         {"?QU1:FILTR8", &QU1.FILTR8},
        {"?QU1:FILTR9", &QU1.FILTR9},         {"?QU1:USUWAJPUSTENAGLOWKI", &QU1.USUWAJPUSTENAGLOWKI},
        {"?QU1:WYBORKONTR1", &QU1.WYBORKONTR1}, {"?QU1:WYBORKONTR2", &QU1.WYBORKONTR2},
        {"?QU1:WYBORKONTR3", &QU1.WYBORKONTR3}, {"?QU1:KONTRWYBRANY1", &QU1.KONTRWYBRANY1},
        {"?QU1:KONTRWYBRANY2", &QU1.KONTRWYBRANY2}, {"?QU1:KONTRWYBRANY3", &QU1.KONTRWYBRANY3},
        {"?QU1:GRUPUJ1", &QU1.GRUPUJ1},       {"?QU1:GRUPUJ2", &QU1.GRUPUJ2},
        {"?QU1:GRUPUJ3", &QU1.GRUPUJ3},       {"?QU1:POMINPOZYCJE3", &QU1.POMINPOZYCJE3},
        {"?QU1:PAGEGR1", &QU1.PAGEGR1},       {"?QU1:PAGEGR2", &QU1.PAGEGR2},
        {"?QU1:PAGEGR3", &QU1.PAGEGR3},       {"?QU1:LP1", &QU1.LP1},
        {"?QU1:LP2", &QU1.LP2},               {"?QU1:LP3", &QU1.LP3},
        {"?QU1:LP4", &QU1.LP4},               {"?QU1:ZERUJLP2", &QU1.ZERUJLP2},
        {"?QU1:ZERUJLP3", &QU1.ZERUJLP3},     {"?QU1:ZERUJLP4", &QU1.ZERUJLP4},
        {"?QU1:RODZAJRAPORTU", &QU1.RODZAJRAPORTU}, {"?QU1:STYLRAPORTU", &QU1.STYLRAPORTU},
        {"?QU1:ROZMIARNAGLOWKA", &QU1.ROZMIARNAGLOWKA}, {"?QU1:OTWORZPROGRAM", &QU1.OTWORZPROGRAM},
        {"?QU1:EKSPORTUJNAGLOWKI", &QU1.EKSPORTUJNAGLOWKI}, {"?QU1:ZAPYTAJID1", &QU1.ZAPYTAJID1},
        {"?QU1:ZAPYTAJID3", &QU1.ZAPYTAJID3}, {"?QU1:DRUKUJNAGLOWEK", &QU1.DRUKUJNAGLOWEK},
    };
    return p;
  }

  // An empty text shows nothing, which lets callers pass the result of a rule straight in.
  static void Ostrzez(const std::string& k) {
    if (!k.empty()) sulrun::MSG_OSTRZEZENIE(k);
  }
  static void Informuj(const std::string& k) {
    if (!k.empty()) sulrun::MSG_INFORMACJA(k);
  }

  void Wlacz(std::initializer_list<const char*> etykiety, bool wlaczone) {
    for (const char* e : etykiety) (*window)[e].SetDisabled(!wlaczone);
  }
  void Pokaz(std::initializer_list<const char*> etykiety, bool widoczne) {
    for (const char* e : etykiety) (*window)[e].SetHidden(!widoczne);
  }

  void ZasadyWszystkie() {
    Wlacz({"?WYBIERZKONTRAHENTOW"}, QU1.WYBORKONTR1 == 1);
    Wlacz({"?WYBIERZDH"}, QU1.WYBORKONTR2 == 1);
    Wlacz({"?WYBIERZDM"}, QU1.WYBORKONTR3 == 1);
    // "Ekran"
    const bool pola = Q1.Records() > 0;
    // Without fields there is nothing to query, order or sum, so these controls are disabled and
    // the focus goes to the button that chooses fields.
    Wlacz({"?GENERUJ", "?PODGLADSQL", "?ODSWIEZ", "?KONFIGURACJA", "?GORA", "?DOL", "?ZAKLADKI", "?ROSNACO",
           "?MALEJACO", "?SUMA"},
          pola);
    if (!pola) window->Select("?WYBORPOL");
    ZasadaRodzaju();
    ZasadyOpcji();
    ZasadaLimitu();
  }

  void ZasadaRodzaju() {
    // Kind 0 is the printed report and the others write a file; the two sets of controls take
    // turns, so exactly one of them is visible.
    const bool wydruk = QU1.RODZAJRAPORTU == 0;
    Pokaz({"?PROMPTTYTUL", "?QU1:NAGLOWEKRAPORTU", "?PROMPTSTYL", "?QU1:STYLRAPORTU", "?PROMPTROZMIAR",
           "?QU1:ROZMIARNAGLOWKA", "?OPISY"},
          wydruk);
    Pokaz({"?PROMPTPLIK", "?QU1:NAZWAPLIKU", "?PLIK", "?QU1:EKSPORTUJNAGLOWKI", "?QU1:OTWORZPROGRAM"}, !wydruk);
  }

  void ZasadyOpcji() {
    // Page break and numbering need both the key field and the grouping itself. The grouping
    // controls are not disabled here: SprawdzOpcje refuses them with a reason instead.
    Wlacz({"?QU1:PAGEGR1", "?QU1:LP1"}, dostepne_.magazyn && QU1.GRUPUJ1 != 0);
    Wlacz({"?QU1:PAGEGR2", "?QU1:LP2"}, dostepne_.kategoria && QU1.GRUPUJ2 != 0);
    Wlacz({"?QU1:PAGEGR3"}, dostepne_.artykul && QU1.GRUPUJ3 != 0);
    Wlacz({"?QU1:LP4"}, dostepne_.pozycje);
    Wlacz({"?PROMPTKONTRAHENT", "?NAZWAKONTRAHENTA", "?KONTRAHENT", "?QU1:ZAPYTAJID1"}, dostepne_.kontrahent);
    Wlacz({"?PROMPTCENA", "?NAZWACENY", "?CENA", "?QU1:ZAPYTAJID3"}, dostepne_.cena);
  }

  void ZasadaLimitu() { Wlacz({"?PROMPTTOP", "?QU1:TOP"}, limit_ != 0); }

  // The field list, with the highlight on entry `wybrany`.
  void PokazPola(std::size_t wybrany) {
    std::vector<runtime::ListRow> wiersze;
    for (const auto& p : Q1) {
      runtime::ListRow r = runtime::MakeRow({p.NAZWAPOLA.clip(), p.TABELA.clip()});
      r.cells[0].icon = p.IKONA;
      wiersze.push_back(std::move(r));
    }
    runtime::Control& lista = (*window)["?LISTAPOL"];
    lista.SetRows(std::move(wiersze));
    // The clamp needs at least one entry, since its upper bound must not fall below 1. A `wybrany`
    // of 0 highlights the first field.
    if (Q1.Records()) lista.SetChoice(static_cast<int>(std::clamp<std::size_t>(wybrany, 1, Q1.Records())));
  }

  // The result list's columns from the fields: "Lp", then at most 50 fields.
  void UstawKolumny() {
    std::vector<runtime::ListColumn> kolumny;
    kolumny.push_back({"Lp", static_cast<int>(QU1.SZEROKOSCLP), 'R', ""});
    std::size_t n = 0;
    for (const auto& p : Q1) {
      if (++n > static_cast<std::size_t>(kKolumnyListy)) break;
      const std::string typ = p.TYPDANYCH.clip();
      // The type decides first, then the field's own setting: 1 centres, 2 aligns right, and 0
      // aligns left except for numbers, which the last test turns back to the right. A "dec" field
      // with 0 goes R, L, R; a text field with 0 ends as L. Other values keep the alignment of the
      // type.
      char wyrownanie = typ == "dec" || typ == "int" ? 'R' : 'L';
      if (p.WYROWNANIE == 0) wyrownanie = 'L';
      else if (p.WYROWNANIE == 1) wyrownanie = 'C';
      else if (p.WYROWNANIE == 2) wyrownanie = 'R';
      if (p.WYROWNANIE == 0 && (typ == "dec" || typ == "int")) wyrownanie = 'R';
      runtime::ListColumn k{p.NAZWAPOLA.clip(), std::max<int>(1, p.SZEROKOSCKOLUMNY), wyrownanie, ""};
      k.fontName = p.FONT_NAZWA.clip();
      k.fontSize = p.FONT_ROZMIAR;
      kolumny.push_back(std::move(k));
    }
    // A narrow blank column closes the list. It stands behind the last shown field, so
    // ZapiszSzerokosci does not reach it.
    kolumny.push_back({"", 1, 'L', ""});
    (*window)["?WYNIK"].SetColumns(std::move(kolumny));
  }

  // The widths the person gave the result list's columns, into the definition: "Lp" into
  // SZEROKOSCLP, each shown field's into its SZEROKOSCKOLUMNY.
  void ZapiszSzerokosci() {
    const auto& kolumny = (*window)["?WYNIK"].Columns();
    if (kolumny.empty()) return;
    QU1.SZEROKOSCLP = kolumny[0].width;
    // Column 0 is "Lp", so column i belongs to field i and one index serves both. The loop stops
    // at the shortest of the fields, the columns and the limit of shown fields.
    for (std::size_t i = 1; i <= Q1.Records() && i < kolumny.size() && i <= static_cast<std::size_t>(kKolumnyListy); ++i) {
      Q1.Get(i);
      Q1.SZEROKOSCKOLUMNY = kolumny[i].width;
      Q1.Put();
    }
  }

  // One page of LIS from entry `od` + 1: the list reads the entries it shows, it copies no others.
  void PokazStrone(std::size_t od) {
    poczatek_ = static_cast<long long>(od);
    const std::size_t pola = std::min<std::size_t>(Q1.Records(), kKolumnyListy);
    std::vector<runtime::ListRow> wiersze;
    // `od` counts from 0 and entries from 1: an offset of 20 shows entries 21 to 40, or fewer at
    // the end of the list.
    for (std::size_t i = od + 1; i <= LIS.Records() && i <= od + kWierszeStrony; ++i) {
      runtime::ListRow r;
      // A number of 0 marks a row without one and is shown as a blank cell.
      const std::int32_t lp = LIS.Lp(i);
      r.cells.push_back({lp ? std::to_string(lp) : std::string()});
      for (std::size_t k = 1; k <= pola; ++k) r.cells.push_back({std::string(LIS.Tekst(i, static_cast<int>(k)))});
      wiersze.push_back(std::move(r));
    }
    (*window)["?WYNIK"].SetRows(std::move(wiersze));
  }

  // The pre-run check; false when the action stops (a missing contractor or price column is asked
  // for at once).
  bool Kontrola() {
    // The action stops even when the person picks the missing contractor or price, and has to be
    // started again. The pickers are told not to refresh, because Odswiez calls this check itself
    // and would be entered a second time.
    switch (KONTROLAPRZEDGENERACJA(0, 0)) {
      case kKontrolaBrakKontrahenta:
        WybierzKontrahenta(false);
        return false;
      case kKontrolaBrakCeny:
        WybierzCene(false);
        return false;
      case kKontrolaBlad:
        return false;
      default:
        return true;
    }
  }

  // Loads the result list; false when it was not loaded or the load failed.
  bool Odswiez() {
    // A list that is switched off counts as not loaded, so Eksport stops on it as it does on a
    // failed check.
    if (!pokaz_) return false;
    if (!Kontrola()) return false;
    const TimeNumber start = CLOCK();
    SETCURSOR(CURSOR_WAIT);
    UstawKolumny();
    ZALADUJLISTE();
    SETCURSOR();
    naglowek_ = NaglowekWyniku(LIS.Records(), static_cast<std::int64_t>(CLOCK()) - start);
    PokazStrone(0);
    window->Display();
    // The header and first page are shown in either case; a failed load is known only from the
    // error text kept in LIS.
    return LIS.Blad().empty();
  }

  void KonfiguracjaPola(std::size_t n, bool zamianaCudzyslowow) {
    if (!Q1.Get(n)) return;
    // For the editor opened by the button, apostrophes in the three conditions are turned into
    // backquotes and back after acceptance. After a cancel the converted text is still in the
    // buffer, and the Get further down discards it.
    if (zamianaCudzyslowow) {
      Q1.FILTR = ApostrofyNaBackquoty(Q1.FILTR.str());
      Q1.OR1 = ApostrofyNaBackquoty(Q1.OR1.str());
      Q1.OR2 = ApostrofyNaBackquoty(Q1.OR2.str());
    }
    EdycjaPola();
    if (GLOBALRESPONSE == 1) {
      if (zamianaCudzyslowow) {
        Q1.FILTR = BackquotyNaApostrofy(Q1.FILTR.str());
        Q1.OR1 = BackquotyNaApostrofy(Q1.OR1.str());
        Q1.OR2 = BackquotyNaApostrofy(Q1.OR2.str());
      }
      Q1.IKONA = IkonaPola(Q1.Buffer());
      Q1.Put();
    }
    Q1.Get(n);  // the buffer as stored
    PokazPola(n);
    UstawKolumny();
  }

  void Generuj() {
    if (!Kontrola()) return;
    if (QU1.RODZAJRAPORTU == 0) {
      GLO.ILOSCKOPII = 1;
      GeneracjaRaportu(1);
      return;
    }
    // Lets only kinds 1 to 3 reach Eksport, whose file names and extensions rely on it.
    if (QU1.RODZAJRAPORTU > 3) return;
    Eksport();
  }

  void Eksport() {
    // Loads afresh before writing, so the export follows the current definition and a failed load
    // leaves no file.
    if (!Odswiez()) return;
    const std::uint8_t rodzaj = QU1.RODZAJRAPORTU;
    // A name made up from the clock is stored in the definition and stays there for the next
    // export.
    if (utf8::Clip(QU1.NAZWAPLIKU.str()).empty())
      QU1.NAZWAPLIKU = NazwaPlikuZegara(GLO.CUDOCUMENTS.clip(), rodzaj, static_cast<std::int32_t>(CLOCK()));
    std::string plik = QU1.NAZWAPLIKU.clip();
    const bool podglad = QU1.OTWORZPROGRAM == 1;
    if (podglad) {
      // The person's file stays as it is: the preview gets a file of its own.
      std::error_code e;
      std::filesystem::create_directories(FolderPodgladu(), e);
      // The clock count keeps the names of successive previews apart, so a new one does not write
      // over a file a viewer may still hold open: "raport.xls" becomes "raport-", the count and
      // ".xls".
      plik = (FolderPodgladu() / (std::filesystem::path(plik).stem().string() + "-" +
                                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                                  Rozszerzenie(rodzaj)))
                 .string();
    }
    // The export takes its target from QU1.NAZWAPLIKU, so the field is lent the path for the call
    // and given the person's own name back right after it.
    const std::string wlasny = QU1.NAZWAPLIKU.str();
    QU1.NAZWAPLIKU = plik;
    const WynikEksportu w = EXPORTDOEXCELA(rodzaj == 1 ? 1 : 0);
    QU1.NAZWAPLIKU = wlasny;
    window->Display();
    if (!w.zapisano) return;
    if (!podglad) {
      sulrun::MSG_OSTRZEZENIE("Zakończono eksportowanie danych!");
      return;
    }
    const shell::StartResult otwarty = shell::Open(plik);
    if (!otwarty.started) sulrun::MSG_OSTRZEZENIE("Nie można otworzyć pliku „" + plik + "”.|" + otwarty.error);
  }

  void PodgladSql() {
    const std::string sql = GENERATEQUERY();
    if (sql.empty()) {
      // The reason is asked for only when no query came out; a general sentence stands in when
      // there is none.
      const std::string powod = PowodBrakuZapytania();
      sulrun::MSG_OSTRZEZENIE(powod.empty() ? std::string("Definicja nie daje zapytania.") : powod);
      return;
    }
    sulrun::ERRORWIN(sql, "Podgląd zapytanie");
  }

  void PelnyEkran(bool pelny) {
    static const char* const kGorne[] = {"?PROMPTNAZWA", "?RAP:NAZWA", "?GRUPAPOL", "?ZAKLADKI"};
    runtime::Control& lista = (*window)["?WYNIK"];
    runtime::Control& naglowek = (*window)["?NAGLOWEKLISTY"];
    // The normal positions are recorded only on the way into the full view. A repeated request
    // while it is already on would otherwise store the enlarged positions as the normal ones.
    if (pelny && !pelny_) {
      listaNormalna_ = {lista.X(), lista.Y(), lista.Width(), lista.Height()};
      naglowekNormalny_ = {naglowek.X(), naglowek.Y(), naglowek.Width(), naglowek.Height()};
    }
    pelny_ = pelny;
    for (const char* e : kGorne) (*window)[e].SetHidden(pelny);
    if (pelny) {
      // The bottom edge stays where it was. For a list at 120 with height 80 and a header of
      // height 10, the edge is 200: the header goes to 4, the list to 16 with height 184.
      const int dol = listaNormalna_[1] + listaNormalna_[3];
      naglowek.SetPosition(naglowekNormalny_[0], 4, naglowekNormalny_[2], naglowekNormalny_[3]);
      lista.SetPosition(listaNormalna_[0], 4 + naglowekNormalny_[3] + 2, listaNormalna_[2], dol - (6 + naglowekNormalny_[3]));
    } else {
      naglowek.SetPosition(naglowekNormalny_[0], naglowekNormalny_[1], naglowekNormalny_[2], naglowekNormalny_[3]);
      lista.SetPosition(listaNormalna_[0], listaNormalna_[1], listaNormalna_[2], listaNormalna_[3]);
    }
    (*window)["?PELNYEKRAN"].SetText(pelny ? "Widok normalny" : "Wynik na pełny ekran");
  }

  void WybierzKontrahentow() {
    GLOBALREQUEST = 4;
    Kontrahent2_Brw();
    if (GLOBALRESPONSE != 1) return;
    if (!ZaznaczKontrahenta()) return;
    // Reached only when the browse was accepted and ZaznaczKontrahenta succeeded, so a cancelled
    // choice leaves the earlier state alone.
    QU1.KONTRWYBRANY1 = 1;
    Odswiez();
  }

  // The documents the person marked in the host (use 4 trade, 1 warehouse) confirmed for the
  // statement; none marked: the person is told and nothing is confirmed.
  void WybierzDokumenty(bool handlowe) {
    const std::string ile = sulrun::FUNCSQL("select count(*) from zaznaczone where uzycie=" +
                                            std::string(handlowe ? "4" : "1") +
                                            " and id_sesji=" + RealToText(GLO.ID_UZYTKOWNIKA));
    // Tested before the count is read: a failed statement could otherwise pass for a count of zero
    // and be reported as nothing marked.
    if (ERRORCODE() != 0) {
      sulrun::MSG_OSTRZEZENIE("Nie można odczytać zaznaczonych dokumentów.|" + CurrentError().message);
      ClearError();
      return;
    }
    if (Value(ile).toInt() <= 0) {
      sulrun::MSG_INFORMACJA(handlowe ? "Nie zaznaczono żadnych dokumentów handlowych."
                                      : "Nie zaznaczono żadnych dokumentów magazynowych.");
      return;
    }
    (handlowe ? QU1.KONTRWYBRANY2 : QU1.KONTRWYBRANY3) = 1;
    window->Display();
    Odswiez();
  }

  void WybierzKontrahenta(bool odswiez = true) {
    GLOBALREQUEST = 4;
    Kontrahent2_Brw();
    if (GLOBALRESPONSE != 1) return;
    // The id and the name are taken together from the record the browse left in KON, so the name
    // on screen matches the stored id.
    QU1.ID1 = KON.ID_KONTRAHENTA;
    kontrahent_ = KON.NAZWA.clip();
    window->Display();
    if (odswiez) Odswiez();
  }

  void WybierzCene(bool odswiez = true) {
    GLOBALREQUEST = 4;
    bormesta::CENA_BRW();
    if (GLOBALRESPONSE != 1) return;
    QU1.ID3 = CEN.ID_CENY;
    cena_ = CEN.NAZWA.clip();
    window->Display();
    if (odswiez) Odswiez();
  }

  void WybierzPlik() {
    const std::uint8_t r = QU1.RODZAJRAPORTU;
    if (r < 1 || r > 3) return;
    std::string plik = QU1.NAZWAPLIKU.clip();
    const char* filtr = r == 1 ? "Pliki XLS|*.xls" : r == 2 ? "Pliki CSV|*.csv" : "Pliki tekstowe|*.txt";
    if (FILEDIALOG("Zapisz plik jako", plik, filtr, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME)) {
      // A path that is too long is refused here, and the earlier name in the definition remains.
      if (plik.size() > 260) {
        sulrun::MSG_OSTRZEZENIE("Ścieżka „" + plik + "” jest dłuższa niż 260 znaków.");
        return;
      }
      QU1.NAZWAPLIKU = plik;
    }
  }

  // Each early return leaves the window open with nothing marked as saved: a new statement whose
  // naming was cancelled, or a save that did not return 1. Only a completed save sets zapisano_
  // and the response.
  void Zatwierdz() {
    window->Update();
    if (tryb_ == 1) {
      NAZWARAPORTU();
      if (GLOBALRESPONSE != 1) return;
      nazwa_ = RAP.NAZWA.clip();
      window->Display();
    }
    // The access rows of the new statement (and the wizard's) are written in the save's transaction.
    if (ZapiszRaport(tryb_ == 1 ? 1 : tryb_, tryb_ == 1 || tryb_ == 2) != 1) return;
    if (tryb_ == 1) sulrun::MSG_OSTRZEZENIE("Raport został zapisany i jest dostępny pod klawiszem [Wydruki]");
    zapisano_ = 1;
    // Read again after the save, because the save may have added access rows for this statement.
    sulrun::LADUJUPRAWNIENIARAPORTU();
    SetResponse(classes::RequestCompleted);
  }

  std::uint8_t tryb_;
  std::uint8_t zapisano_ = 0;
  std::string nazwa_;
  std::string kontrahent_, cena_, naglowek_;
  // Gate for loading the result list: while it is 0, Odswiez returns without running the query.
  std::uint8_t pokaz_ = 0;
  std::uint8_t limit_ = 0;
  bool pelny_ = false;
  long long poczatek_ = 0;
  DostepneOpcje dostepne_;
  std::array<int, 4> listaNormalna_{}, naglowekNormalny_{};

 public:
  void UstawPokaz(std::uint8_t p) { pokaz_ = p; }
};

}  // namespace

// Mode 0 edits the statement in RAP, 1 starts a new one, 2 takes over the definition the wizard
// left in QU1 and Q1; larger values count as 0. Returns 1 only when the window saved, while
// GLOBALRESPONSE carries how the window was closed.
std::uint8_t ANALIZATOR(std::uint8_t tryb) {
  if (tryb > 2) tryb = 0;
  GLO.EMAILRAPORT = 0;
  // The right first: without it nothing of the caller's definition is touched.
  if (sulrun::POBIERZUPRAWNIENIE("RapObrStanMagKreator") != 1) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień do kreatora zestawień!");
    GLOBALRESPONSE = 2;
    return 0;
  }
  UsunStarePodglady();
  std::uint8_t pokaz = 1;
  if (tryb == 0) {
    // An existing statement opens with the result list off, so opening it runs no query until the
    // person asks for one.
    pokaz = 0;
    // Without a stored id there is nothing to read, and the definition is emptied so that the
    // previous one does not show through.
    if (RAP.ID_RAPORTU > 0) ODCZYTRAPORTU(static_cast<std::int32_t>(RAP.ID_RAPORTU));
    else WyczyscDefinicje(QU1, Q1);
  } else if (tryb == 1) {
    NowaDefinicja(QU1, Q1);
    // Rows loaded for another statement are dropped, and RAP is reset as a whole, so neither they
    // nor the last record's id carry over into the new one.
    LIS.Free();
    RAP = kelda::RAPORT{};
    RAP.NAZWA = "Nowy raport";
    QU1.NAGLOWEKRAPORTU = "Nowy raport";
    QU1.SZEROKOSCLP = 21;
  } else {
    QU1.SZEROKOSCLP = 21;
  }
  // Set after the definition has been read or prepared, so it replaces any source that came with
  // it; the window passes it on when fields are chosen.
  QU1.ZRODLO = std::string(kZrodloArtykul);
  AnalizatorWindow okno(tryb);
  // Has to come between construction and Run: LoadData may post the wizard's load, which depends
  // on this value.
  okno.UstawPokaz(pokaz);
  GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
  return okno.Zapisano();
}

KV_PROCEDURA_OKNA(ANALIZATOR);

}  // namespace kv
