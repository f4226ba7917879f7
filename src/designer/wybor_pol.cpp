/*
 * Lets the user choose and order the fields of a statement, with a model that holds the available
 * and the chosen list and a window that passes each action to it and redraws both. WYBIERZPOLA
 * reads the user's classifier fields, copies Q1 into the model and runs the window. The chosen
 * fields must be loaded before a group is listed, because the listing leaves out what is already
 * chosen. Q1 is rewritten only on confirmation, so until then all changes stay in the model.
 * Entries are numbered from 1 throughout, and 0 stands for no entry.
 */
#include "designer/wybor_pol.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "designer/katalog_pol.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {
namespace {

constexpr std::string_view kPozycjaDokumentu = "Pozycja dokumentu";
constexpr std::string_view kPozycjaDokumentuMagazynowego = "Pozycja dokumentu magazynowego";
constexpr std::string_view kSlotKlasyfikatora = ".POLE";

std::string Clip(std::string_view s) { return std::string(utf8::Clip(s)); }

// A column named by the user as the statement may hold it: a plain name as it is, any other in
// brackets (a bracket inside doubled), so that a name never changes what the statement does.
std::string NazwaKolumny(std::string_view nazwa) {
  auto litera = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  // A digit may not come first and only ASCII letters count as plain: "Kolor" stays as it is,
  // "2kolor" becomes [2kolor], "Waga netto" becomes [Waga netto] and "a]b" becomes [a]]b].
  bool zwykla = !nazwa.empty() && litera(nazwa[0]);
  for (char c : nazwa) zwykla = zwykla && (litera(c) || (c >= '0' && c <= '9'));
  if (zwykla) return std::string(nazwa);
  std::string out = "[";
  for (char c : nazwa) out += c == ']' ? std::string("]]") : std::string(1, c);
  return out + "]";
}

// The type of a field from the classifier's type text.
std::string TypKlasyfikatora(std::string_view typ) {
  const std::string t = Clip(typ);
  if (t == "liczba") return "dec";
  if (t == "liczba całkowita") return "int";
  // A type other than the two number types passes through unchanged.
  return t;
}

// A width that is empty, does not start with a number or is too large for a long gives 0 instead
// of an exception; stol ignores text after the digits, so "12a" gives 12.
std::int32_t Szerokosc(const std::string& tekst) {
  try {
    return tekst.empty() ? 0 : static_cast<std::int32_t>(std::stol(tekst));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// The returned view points into a static table, so it stays valid after the call. "Pozycja
// dokumentu" has no prefix here; WybierzGrupe looks its fields up under the warehouse document's
// group.
std::string_view PrefiksGrupyKlasyfikatorow(std::string_view grupa) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPrefiksy = {{
      {"Artykuł", "ART."},
      {"Kontrahent", "KON."},
      {"Dokument handlowy", "DH."},
      {"Dokument magazynowy", "DM."},
      {kPozycjaDokumentuMagazynowego, "PD_POZ."},
  }};
  const std::string_view g = utf8::Clip(grupa);
  for (const auto& [nazwa, prefiks] : kPrefiksy)
    if (nazwa == g) return prefiks;
  return {};
}

PolaKlasyfikatorow WczytajPolaKlasyfikatorow() {
  PolaKlasyfikatorow pola;
  sulrun::ESQL(
      "select p.NAZWA_POLA_MAP, p.NAZWA_POLA, p.MASKA_POLA, g.NAZWA, p.typ_danych  from KLASYFIKATOR_POLE p inner join "
      "KLASYFIKATOR_GRUPA g on (p.KOD_KLAS_GRUPY=g.KOD_KLAS_GRUPY) where p.CZY_AKTYWNE=1");
  if (ERRORCODE() != 0) return pola;  // the placeholders are left out
  auto& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  // Columns count from 1 in the order of the select list, so a change there must be followed in
  // the numbers below. A column the result lacks reads as empty.
  auto kolumna = [&](int n) { return n <= vax.Columns() ? Clip(vax.Field(n)->str()) : std::string(); };
  while (vax.Next() == 0) {
    const std::string_view prefiks = PrefiksGrupyKlasyfikatorow(kolumna(4));
    if (prefiks.empty()) continue;  // a group the designer does not offer
    pola.TABELA = kolumna(4);
    // The column's name is put in capitals because WybierzGrupe puts the catalogue's code in
    // capitals before it looks for a match.
    pola.KOD = std::string(prefiks) + sulrun::AsciiUpper(kolumna(1));
    pola.NAZWA = kolumna(2);
    pola.MASKA = kolumna(3);
    pola.TYP_DANYCH = kolumna(5);
    pola.Add();
  }
  sulrun::CLOSESQL();
  // Sorted by the same two keys, in the same order, as the lookup in WybierzGrupe.
  pola.Sort(By(&PoleKlasyfikatora::TABELA), By(&PoleKlasyfikatora::KOD));
  ClearError();
  return pola;
}

// The starting group is only noted here; the available list stays empty until WybierzGrupe is
// called.
WyborPol::WyborPol(db::Connection& c, bool cenyZakupu, PolaKlasyfikatorow klasyfikatory)
    : c_(c), cenyZakupu_(cenyZakupu), klasyfikatory_(std::move(klasyfikatory)), grupa_(kZrodloArtykul) {}

// Replaces the chosen list but leaves the available one alone, so WybierzGrupe has to follow for
// the newly chosen fields to disappear from it.
void WyborPol::Wczytaj(const PolaZestawienia& pola) {
  wybrane_.Free();
  for (const auto& pole : pola) {
    wybrane_.Buffer() = pole;
    wybrane_.Add();
  }
}

// Compares expressions, not captions, so two fields with the same caption can both be chosen if
// they read different columns.
bool WyborPol::Pominiety(const PoleZestawienia& pole) const {
  const std::string wyrazenie = pole.NAZWAPOLA_VIEW.clip();
  return std::any_of(wybrane_.begin(), wybrane_.end(),
                     [&](const PoleZestawienia& w) { return w.NAZWAPOLA_VIEW.clip() == wyrazenie; });
}

void WyborPol::WybierzGrupe(std::string_view grupa) {
  // Usun passes grupa_ itself as the argument, so the text is copied before the assignment and
  // `grupa` must not be read after it. Group and list are reset before the query: if that throws,
  // the new group is selected with an empty list.
  grupa_ = Clip(grupa);
  dostepne_.Free();
  const std::string szukana = grupa_ == kPozycjaDokumentu ? std::string(kPozycjaDokumentuMagazynowego) : grupa_;
  auto rs = c_.query(
      "select KOD, NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, SZEROKOSC, MASKA, PODLEGA_WARUNKOM from POLEKREATORA "
      "where GRUPA = ? order by POZYCJA",
      {grupa_});
  while (rs->next()) {
    const std::string kod = Clip(rs->text(0));
    if (grupa_ == kZrodloArtykul && !cenyZakupu_ && (kod == "art.CenaNettoZakupu" || kod == "art.CenaBruttoZakupu"))
      continue;
    PoleZestawienia p;
    p.NAZWAPOLA = std::string(utf8::Left(rs->text(1), 49));
    p.NAZWAPOLA_VIEW = rs->text(2);
    p.TYPDANYCH = rs->text(3);
    p.SZEROKOSCKOLUMNY = Szerokosc(rs->text(4));
    p.MASKA = std::string(utf8::Left(rs->text(5), 19));
    p.PODLEGA_WARUNKOM = rs->text(6) == "1" ? 1 : 0;
    p.KOD = kod;
    p.TABELA = grupa_;
    // The user's own field in the catalogue's place of it; a place without one is left out.
    const std::string kodKlasyfikatora = sulrun::AsciiUpper(kod);
    klasyfikatory_.TABELA = szukana;
    klasyfikatory_.KOD = kodKlasyfikatora;
    // Three cases: a code with a classifier field takes that field's caption, mask and type; a
    // ".POLE" code without one is skipped; any other code keeps what the catalogue says.
    if (klasyfikatory_.Get(By(&PoleKlasyfikatora::TABELA), By(&PoleKlasyfikatora::KOD))) {
      const PoleKlasyfikatora& k = klasyfikatory_.Buffer();
      p.NAZWAPOLA = k.NAZWA.clip();
      p.MASKA = k.MASKA.clip();
      // The expression is built from the user's own name for the field, so "Waga netto" reads
      // pd_poz.[Waga netto].
      if (grupa_ == kPozycjaDokumentu) p.NAZWAPOLA_VIEW = "pd_poz." + NazwaKolumny(k.NAZWA.clip());
      p.TYPDANYCH = TypKlasyfikatora(k.TYP_DANYCH.str());
    } else if (kodKlasyfikatora.find(kSlotKlasyfikatora) != std::string::npos) {
      continue;
    }
    // Has to follow the classifier step, which may have replaced the expression compared here; the
    // alignment below likewise needs the final type.
    if (Pominiety(p)) continue;
    p.WYROWNANIE = WyrownanieTypu(p.TYPDANYCH.str());
    dostepne_.Buffer() = p;
    dostepne_.Add();
  }
  ClearError();
  dostepne_.Sort(By(&PoleZestawienia::NAZWAPOLA));
}

std::string WyborPol::Dodaj(std::size_t dostepne) {
  // Get both checks the number and loads the entry into the buffer. When there is no such entry
  // nothing happens, and the "" returned looks the same as success.
  if (!dostepne_.Get(dostepne)) return {};
  if (wybrane_.Records() >= kNajwiecejPol) return std::string(kZaDuzoPol);
  const PoleZestawienia& d = dostepne_.Buffer();
  // Copied field by field into a fresh entry, so whatever is not named here keeps its default. A
  // new catalogue field that should reach the statement must be added to this list.
  PoleZestawienia p;
  p.NAZWAPOLA = d.NAZWAPOLA;
  p.NAZWAPOLA_VIEW = d.NAZWAPOLA_VIEW;
  p.TYPDANYCH = d.TYPDANYCH;
  p.SZEROKOSCKOLUMNY = d.SZEROKOSCKOLUMNY;
  p.MASKA = d.MASKA;
  p.TABELA = d.TABELA;
  p.KOD = d.KOD;
  p.PODLEGA_WARUNKOM = d.PODLEGA_WARUNKOM;
  p.WYROWNANIE = d.WYROWNANIE;
  wybrane_.Buffer() = p;
  wybrane_.Add();
  dostepne_.Delete();
  return {};
}

std::string WyborPol::DodajWszystkie() {
  // Each success removes an entry, so number 1 is always the next one and the loop ends. With 48
  // chosen and 5 available, two move over, the third brings the message and three stay available.
  while (dostepne_.Records() > 0)
    if (std::string komunikat = Dodaj(1); !komunikat.empty()) return komunikat;
  return {};
}

void WyborPol::Usun(std::size_t wybrane) {
  if (!wybrane_.Get(wybrane)) return;
  wybrane_.Delete();
  // The group is read again instead of putting the entry back, since the removed field may belong
  // to another group. If the reading throws, the entry is already gone from the chosen list.
  WybierzGrupe(grupa_);
}

void WyborPol::UsunWszystkie() {
  wybrane_.Free();
  WybierzGrupe(grupa_);
}

std::size_t WyborPol::WGore(std::size_t wybrane) {
  if (wybrane < 2 || !wybrane_.Get(wybrane)) return wybrane;
  // A copy, not a reference, because the entry is deleted before it is added at its new place: in
  // A B C, moving 3 up leaves A B, and adding at 2 gives A C B.
  const PoleZestawienia p = wybrane_.Buffer();
  wybrane_.Delete();
  wybrane_.Buffer() = p;
  wybrane_.Add(wybrane - 1);
  return wybrane - 1;
}

std::size_t WyborPol::WDol(std::size_t wybrane) {
  if (wybrane >= wybrane_.Records() || !wybrane_.Get(wybrane)) return wybrane;
  const PoleZestawienia p = wybrane_.Buffer();
  wybrane_.Delete();
  wybrane_.Buffer() = p;
  // After the deletion the later entries have moved up by one, so wybrane + 1 lies just behind the
  // old neighbour: in A B C, moving 1 down leaves B C, and adding at 2 gives B A C.
  wybrane_.Add(wybrane + 1);
  return wybrane + 1;
}

void WyborPol::Zatwierdz(PolaZestawienia& pola) const {
  pola.Free();
  std::int32_t kolejnosc = 0;
  for (const auto& w : wybrane_) {
    pola.Buffer() = w;
    // Numbers the entries afresh from 1 over whatever order they were loaded with; the icon is
    // worked out afterwards from the copied entry.
    pola.KOLEJNOSC = ++kolejnosc;
    pola.IKONA = IkonaPola(pola.Buffer());
    pola.Add();
  }
}

// -- the window ----------------------------------------------------------------------------------

namespace {

class WybierzPolaWindow : public ShellWindow {
 public:
  WybierzPolaWindow(std::string zrodlo, WyborPol& wybor)
      : ShellWindow({.procedure = "WybierzPola", .module = "kolva195", .layout = "WybierzPola",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        zrodlo_(std::move(zrodlo)),
        wybor_(wybor) {}

 protected:
  void LoadData() override {
    // For any other source the control keeps the list it already has, and the window still starts
    // with the articles.
    if (utf8::Clip(zrodlo_) == kZrodloArtykul) {
      std::string grupy;
      for (auto g : kGrupyKatalogu) grupy += (grupy.empty() ? "" : "|") + std::string(g);
      (*window)["?KARTOTEKA"].SetFrom(grupy);
    }
    grupa_ = std::string(kZrodloArtykul);
    window->Use("?KARTOTEKA", grupa_);
    CancelControl = window->Number("?ANULUJ");
    FirstField = window->Number("?DOSTEPNE");
    window->SetFirstField(FirstField);
    toolbar.SetList("?WYBRANE");
    // Fills the model before Pokaz draws it. A database error ends in a warning, so the window
    // still opens, with no available fields.
    Grupa(grupa_);
    Pokaz(1, 1);
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    const std::string etykieta = pole ? window->At(pole)->Label() : std::string();
    window->Update();
    // A negative choice becomes 0 before the cast, which would otherwise turn it into a huge
    // number.
    const std::size_t wybrany = static_cast<std::size_t>(std::max(0, (*window)["?WYBRANE"].Choice()));
    const std::size_t dostepny = static_cast<std::size_t>(std::max(0, (*window)["?DOSTEPNE"].Choice()));
    // Accepting an entry in a list does the same as the button beside it. After adding, the
    // highlight goes to the new last chosen entry and keeps its place among the available ones,
    // where the next field has moved up.
    if (etykieta == "?DODAJ" || etykieta == "?DOSTEPNE") {
      Ostrzez(wybor_.Dodaj(dostepny));
      Pokaz(wybor_.Wybrane().Records(), dostepny);
    } else if (etykieta == "?DODAJWSZYSTKIE") {
      Ostrzez(wybor_.DodajWszystkie());
      Pokaz(wybor_.Wybrane().Records(), 1);
    } else if (etykieta == "?USUN" || etykieta == "?WYBRANE") {
      Chroniony([&] { wybor_.Usun(wybrany); });
      Pokaz(wybrany, dostepny);
    } else if (etykieta == "?USUNWSZYSTKIE") {
      Chroniony([&] { wybor_.UsunWszystkie(); });
      Pokaz(1, 1);
    } else if (etykieta == "?GORA") {
      Pokaz(wybor_.WGore(wybrany), dostepny);
    } else if (etykieta == "?DOL") {
      Pokaz(wybor_.WDol(wybrany), dostepny);
    } else if (etykieta == "?KARTOTEKA") {
      ZmienGrupe();
    } else if (etykieta == "?ZATWIERDZ") {
      wybor_.Zatwierdz(Q1);
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

  // A change of group can arrive here or through TakeAccepted; whichever comes second finds the
  // group already set and does nothing.
  int TakeNewSelection() override {
    if (window->Field() == window->Number("?KARTOTEKA")) {
      window->Update(window->Field());
      ZmienGrupe();
    }
    return ShellWindow::TakeNewSelection();
  }

 private:
  // Turns a database error into a warning, so that the action ends normally and the caller can go
  // on to redraw the lists. Other exceptions pass through.
  template <class F>
  void Chroniony(F&& f) {
    try {
      f();
    } catch (const db::DbError& e) {
      sulrun::MSG_OSTRZEZENIE("Nie udało się odczytać katalogu pól.|" + std::string(e.what()));
    }
  }

  void Grupa(const std::string& grupa) {
    Chroniony([&] { wybor_.WybierzGrupe(grupa); });
  }

  void ZmienGrupe() {
    // The model notes the group even when its reading fails, so choosing the same group again does
    // not repeat the query; another group has to be chosen in between.
    if (utf8::Clip(grupa_) == wybor_.Grupa()) return;
    Grupa(grupa_);
    Pokaz((*window)["?WYBRANE"].Choice(), 1);
    window->Select("?DOSTEPNE");
  }

  static void Ostrzez(const std::string& komunikat) {
    if (!komunikat.empty()) sulrun::MSG_OSTRZEZENIE(komunikat);
  }

  // Both lists as the model holds them, with the highlight on the chosen entry `wybrany` and the
  // available entry `dostepny` (the last one when there are fewer).
  void Pokaz(std::size_t wybrany, std::size_t dostepny) {
    std::vector<runtime::ListRow> wiersze;
    for (const auto& p : wybor_.Wybrane()) wiersze.push_back(runtime::MakeRow({p.NAZWAPOLA.clip(), p.TABELA.clip()}));
    runtime::Control& wybrane = (*window)["?WYBRANE"];
    wybrane.SetRows(std::move(wiersze));
    // Raised to at least 1, then cut to the number of entries: with three entries 0 gives 1 and 5
    // gives 3, while an empty list gives 0.
    wybrane.SetChoice(static_cast<int>(std::min(std::max<std::size_t>(wybrany, 1), wybor_.Wybrane().Records())));
    wiersze.clear();
    for (const auto& p : wybor_.Dostepne()) wiersze.push_back(runtime::MakeRow({p.NAZWAPOLA.clip()}));
    runtime::Control& lista = (*window)["?DOSTEPNE"];
    lista.SetRows(std::move(wiersze));
    lista.SetChoice(static_cast<int>(std::min(std::max<std::size_t>(dostepny, 1), wybor_.Dostepne().Records())));
  }

  std::string zrodlo_;
  // Only a reference: the model must outlive the window, which is why WYBIERZPOLA declares it
  // first.
  WyborPol& wybor_;
  std::string grupa_;
};

}  // namespace

void WYBIERZPOLA(std::uint8_t nieuzywany, std::string_view zrodlo) {
  (void)nieuzywany;
  auto c = db::DefaultConnection();
  if (!c) {
    sulrun::MSG_OSTRZEZENIE("Nie udało się odczytać katalogu pól.|Brak połączenia z bazą danych.");
    kelda::GLOBALRESPONSE = classes::RequestCancelled;
    return;
  }
  const bool cenyZakupu =
      sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(kelda::GLO.ID_MAGAZYNU.get())) == 1;
  WyborPol wybor(*c, cenyZakupu, WczytajPolaKlasyfikatorow());
  // Must come before the window runs, because LoadData lists the first group at once and leaves
  // out the fields chosen here.
  wybor.Wczytaj(Q1);
  WybierzPolaWindow okno{std::string(zrodlo), wybor};
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
}

KV_PROCEDURA_OKNA(WYBIERZPOLA);

}  // namespace kv
