/*
 * Ties the options of the order printouts to the controls of a variant editor window. Klucze
 * registers the saved keys against the fields of PG, and VariantLoaded fills PG from the shared
 * option record and keeps a copy of it in wczytane_. The copy lets a confirmed window put back a
 * value that its drop list could not show. The availability checks depend on the report number, so
 * the control rules belong after the loader has run.
 */
#include "orders/edytor_opcji_zamowien.h"

#include <algorithm>
#include <cmath>

#include "orders/opcje_zamowien.h"
#include "platform/runtime/window.h"

namespace kv::zamowienia {

namespace {

constexpr const char* kPolaDodatkowe = "?LIST3";
constexpr const char* kTabelaPol = "Zamowienie";

}  // namespace

EdytorOpcjiZamowien::EdytorOpcjiZamowien(ShellOptions options, double reportNumber, double& variantId,
                                         std::string_view name)
    : VariantEditorWindow(std::move(options), reportNumber, variantId, name) {
  PG.POLADODATKOWE = "0000000000";
}

void EdytorOpcjiZamowien::Klucze(std::initializer_list<Klucz> klucze) {
  // Availability is handed over as a predicate, not as a value, so it can be asked again at saving
  // time. The predicate refers to the option table's own entry, which must outlive the window.
  for (const Klucz& k : klucze) {
    const OpcjaZamowien& o = OpcjaPola(k.pole);
    auto dostepna = [&o] { return OpcjaDostepna(o); };
    const std::string kontrolka = k.kontrolka ? std::string(k.kontrolka) : "?PAR:" + std::string(o.pole);
    if (k.kontrolka && *k.kontrolka && o.typ == TypOpcji::Bajt) {
      // A drop list shows no entry for a stored value it does not offer: that value is saved as
      // it was loaded, not as the empty choice.
      const std::string lista = kontrolka;
      // The control's name is captured by value because the handler runs long after this loop has
      // ended.
      OnConfirm([this, &o, lista] {
        if ((*window)[lista].Choice() == 0) PG.*o.bajt = wczytane_.*o.bajt;
      });
    }
    // A text option ignores the control named in its key and is edited through the extra-field
    // list.
    switch (o.typ) {
      case TypOpcji::Bajt: Key(std::string(o.klucz), PG.*o.bajt, kontrolka, dostepna); break;
      case TypOpcji::Dlugi: Key(std::string(o.klucz), PG.*o.dlugi, kontrolka, dostepna); break;
      case TypOpcji::Tekst: ExtraFields(std::string(o.klucz), PG.*o.tekst, kPolaDodatkowe, kTabelaPol, dostepna); break;
    }
  }
}

bool EdytorOpcjiZamowien::Ma(std::string_view pole) { return OpcjaDostepna(OpcjaPola(pole)); }

bool EdytorOpcjiZamowien::MaOpcje() {
  return std::any_of(DostepneOpcjeZamowien.begin(), DostepneOpcjeZamowien.end(), [](std::uint8_t f) { return f == 1; });
}

void EdytorOpcjiZamowien::VariantLoaded() {
  // The report number as the ZD dispatcher's loader reads it: one that is no whole number belongs
  // to no order report.
  const double n = ReportNumber();
  // The range is tested before the cast, since converting a NaN or a huge double to long is
  // undefined. 94 stays 94, while 94.5 becomes 1000.
  const long numer = std::isfinite(n) && std::fabs(n) < 1e9 && n == std::floor(n) ? static_cast<long>(n) : 1000;
  WczytajOpcjeZamowien(numer);
  if (MaOpcje()) PG = OpcjeWydrukuZamowien;
  // The copy is taken last, so it holds what the window really starts with, whether or not PG was
  // replaced.
  wczytane_ = PG;
}

// Each rule works in one direction only: when its condition does not hold, the control keeps the
// state given by the layout or by an earlier rule in the list.
void EdytorOpcjiZamowien::Zastosuj(std::initializer_list<RegulaKontrolki> reguly) {
  for (const RegulaKontrolki& r : reguly) {
    runtime::Control& c = (*window)[r.kontrolka];
    const bool ma = Ma(r.pole);
    switch (r.regula) {
      case Regula::Wylacza:
        if (!ma) c.Disable();
        break;
      case Regula::Ukrywa:
        if (!ma) c.Hide();
        break;
      case Regula::Pokazuje:
        if (ma) c.Unhide();
        break;
      case Regula::Wlacza:
        if (ma) c.Enable();
        break;
    }
  }
}

void EdytorOpcjiZamowien::DomyslneSortowanie() {
  if (Ma("SORTOWANIE") && PG.SORTOWANIE == 0) PG.SORTOWANIE = 1;
}

void EdytorOpcjiZamowien::KolumnyPogrubienia(const std::vector<std::string_view>& kolumny) {
  std::vector<std::pair<std::string, std::string>> pozycje = {{"(nie wyróżniaj żadnej)", "0"}};
  for (std::size_t i = 0; i < kolumny.size(); ++i) pozycje.emplace_back(std::string(kolumny[i]), std::to_string(i + 1));
  (*window)["?KOLUMNY"].SetEntries(std::move(pozycje));
}

void EdytorOpcjiZamowien::RegulyIndeksu(bool zmiana) {
  runtime::Control& pogrubiony = (*window)["?PAR:BOLD_INDEKS"];
  runtime::Control* razem = window->Find("?PAR:SKLEJAJNAZIND");
  if (PG.INDEKS != 0) {
    pogrubiony.SetDisabled(!Ma("BOLD_INDEKS"));
    if (razem) razem->SetDisabled(!Ma("SKLEJAJNAZIND"));
  } else {
    // Bold is cleared on opening too, but the joined name only after a user's change, so opening a
    // variant does not alter that stored choice.
    PG.BOLD_INDEKS = 0;
    pogrubiony.Disable();
    if (razem) {
      if (zmiana) PG.SKLEJAJNAZIND = 0;
      razem->Disable();
    }
  }
  // The name joined with its index carries no index of its own to print in bold.
  if (razem && PG.SKLEJAJNAZIND == 1) {
    PG.BOLD_INDEKS = 0;
    pogrubiony.Disable();
  }
}

void EdytorOpcjiZamowien::Accepted(int control) {
  if (control == window->Number("?PAR:INDEKS") ||
      (window->Find("?PAR:SKLEJAJNAZIND") && control == window->Number("?PAR:SKLEJAJNAZIND"))) {
    // The control's new value has to reach PG before the rules read it; the window is redrawn
    // afterwards because they may have changed other fields.
    window->Update(control);
    RegulyIndeksu(true);
    window->Display();
  }
  VariantEditorWindow::Accepted(control);
}

}  // namespace kv::zamowienia
