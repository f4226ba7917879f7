/*
 * Offers lookup lists over contractors, articles and their groupings, plus two small dialogs:
 * barcode entry and a contractor's warning. Each list function fills a BrowseDefinition with a row
 * filter, columns and sort orders, then returns what dirvak::RunBrowse answers. All the
 * definitions take their settings from the shared g_state, which BORMESTA_INIT starts and
 * BORMESTA_KILL stops, so the lists belong between those two calls. The barcode dialog writes to
 * its caller's variable only on a confirmed entry, while the warning is read from the database and
 * either shown or put as a question.
 */
#include "platform/bormesta/bormesta.h"

#include "platform/classes/window_manager.h"
#include "platform/dirvak/browse.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/message.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv::bormesta {
namespace {

shell::ComponentState g_state;
using dirvak::BrowseDefinition;

BrowseDefinition Definition(std::string procedure, std::string title, std::string table, std::string from) {
  return dirvak::NewBrowse(std::move(procedure), std::move(title), std::move(table), std::move(from), g_state.ini());
}

// A positive id stands as given; zero or a negative one falls back to the current warehouse. With
// GLO.ID_MAGAZYNU at 3, an id of 7 gives 7 and 0 gives 3.
double WarehouseOf(double id) { return id > 0 ? id : kelda::GLO.ID_MAGAZYNU.get(); }

// Edits a copy of the code in typed_; code_ refers to the caller's variable, which must outlive
// the window and stays as it was unless OK accepts a non-blank entry.
class BarcodeWindow : public classes::WindowManager {
 public:
  BarcodeWindow(CString<30>& code, std::uint8_t mode) : code_(code), mode_(mode) {}
  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("bormesta", "KodKreskowy");
    } catch (const layout::LayoutError& e) {
      sulrun::MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("OKNOKODUKRESKOWEGO");
    // Only mode 0 starts from the caller's code and replaces the layout's ?OPIS text; any other
    // mode opens with an empty field.
    typed_ = mode_ == 0 ? code_.clip() : std::string();
    if (mode_ == 0)
      (*w)["?OPIS"].SetText("Nie znaleziono kodu „" + typed_ + "”. Popraw go albo zeskanuj ponownie:");
    // The field is tied to the member typed_, not to a local, because TakeAccepted reads it after
    // Init has returned.
    w->Use("?KOD", typed_);
    if (!Open(std::move(w))) return classes::Fatal;
    // Open has taken over w by now, so the control numbers must be looked up through window.
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?CANCEL");
    FirstField = window->Number("?KOD");
    return classes::Benign;
  }
  int TakeAccepted() override {
    if (window->Field() == OkControl) {
      // Brings the field's current content into typed_ before the check below reads it.
      window->Update();
      // An entry of spaces alone counts as empty: the focus returns to the field and no response
      // is set, so the caller's code stays untouched.
      if (std::string(sulrun::Trimmed(typed_)).empty()) {
        sulrun::MSG_OSTRZEZENIE("Wprowadź kod kreskowy.");
        window->Select(FirstField);
        return classes::Benign;
      }
      code_ = std::string(sulrun::Trimmed(typed_));
      // OKNOKODUKRESKOWEGO turns this response into 1, so it is set only after code_ holds the
      // trimmed entry.
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return WindowManager::TakeAccepted();
  }

 private:
  CString<30>& code_;
  std::uint8_t mode_;
  std::string typed_;
};

}  // namespace

void BORMESTA_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void BORMESTA_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

std::uint8_t KONTRAHENT1_BRW() {
  BrowseDefinition d = Definition("KONTRAHENT1_BRW", "Kontrahenci", "KONTRAHENT1", "KONTRAHENT a");
  // The company is the only row filter set here; blocked contractors stay listed and are marked by
  // the Blokada column.
  d.RowsOf("ID_FIRMY", dirvak::CompanyOf(0));
  d.columns = {{"Nazwa", "a.NAZWA", 130},
               {"NIP", "a.NIP", 60},
               {"Miejscowość", "a.MIEJSCOWOSC", 80},
               {"Ulica", "a.ULICA_LOKAL", 90},
               {"Blokada", "case when a.ZABLOKOWANY = 1 then 'Tak' else '' end", 30, 'C'}};
  // Each order ends with the contractor's id, so rows with equal names, tax numbers or towns keep
  // a fixed sequence.
  d.orders = {{"nazwa", "a.NAZWA, a.ID_KONTRAHENTA", 0},
              {"nip", "a.NIP, a.ID_KONTRAHENTA", 1},
              {"miejscowość", "a.MIEJSCOWOSC, a.NAZWA, a.ID_KONTRAHENTA", 2}};
  d.helpTopic = "kar_kon.htm";
  return dirvak::RunBrowse(d);
}

std::uint8_t ARTYKUL_BRW() {
  BrowseDefinition d = Definition("ARTYKUL_BRW", "Artykuły", "ARTYKUL", "ARTYKUL a");
  d.RowsOf("ID_MAGAZYNU", WarehouseOf(0));
  d.columns = {{"Nazwa", "a.NAZWA", 130},
               {"Indeks katalogowy", "a.INDEKS_KATALOGOWY", 60},
               {"Indeks handlowy", "a.INDEKS_HANDLOWY", 60},
               {"Kod kreskowy", "a.KOD_KRESKOWY", 60},
               {"Rodzaj", "a.RODZAJ", 45}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_ARTYKULU", 0},
              {"indeks katalogowy", "a.INDEKS_KATALOGOWY, a.ID_ARTYKULU", 1},
              {"indeks handlowy", "a.INDEKS_HANDLOWY, a.ID_ARTYKULU", 2},
              {"kod kreskowy", "a.KOD_KRESKOWY, a.ID_ARTYKULU", 3}};
  d.helpTopic = "kar_art.htm";
  return dirvak::RunBrowse(d);
}

std::uint8_t GRUPA_KONTRAHENTA_BRW(double companyId) {
  BrowseDefinition d = Definition("GRUPA_KONTRAHENTA_BRW", "Grupy cenowe kontrahentów", "GRUPA_KONTRAHENTA",
                                  "GRUPA_KONTRAHENTA a");
  d.RowsOf("ID_FIRMY", dirvak::CompanyOf(companyId));
  d.columns = {{"Nazwa", "a.NAZWA", 200}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_GRUPY", 0}};
  return dirvak::RunBrowse(d);
}

std::uint8_t CENA_BRW() {
  BrowseDefinition d = Definition("CENA_BRW", "Rodzaje cen", "CENA", "CENA a");
  d.RowsOf("ID_FIRMY", dirvak::CompanyOf(0));
  d.columns = {{"Nazwa", "a.NAZWA", 150},
               {"Ustalana", "case when a.BRUTTO = 1 then 'brutto' else 'netto' end", 45, 'C'},
               {"Domyślna", "case when a.DOMYSLNA = 1 then 'Tak' else '' end", 40, 'C'}};
  // Unlike the other lists, this one puts the id order first and the name order second.
  d.orders = {{"kolejność", "a.ID_CENY", 0}, {"nazwa", "a.NAZWA, a.ID_CENY", 0}};
  return dirvak::RunBrowse(d);
}

std::uint8_t KATEGORIA_ARTYKULOW_BRW(std::string_view search, double warehouseId) {
  BrowseDefinition d = Definition("KATEGORIA_ARTYKULOW_BRW", "Kategorie artykułów", "KATEGORIA_ARTYKULU",
                                  "KATEGORIA_ARTYKULU a");
  d.RowsOf("ID_MAGAZYNU", WarehouseOf(warehouseId));
  d.columns = {{"Nazwa", "a.NAZWA", 200}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_KATEGORII", 0}};
  // The search text only fills the locator; the row filter remains the warehouse alone.
  d.locator = std::string(search);
  return dirvak::RunBrowse(d);
}

std::uint8_t OKNOKODUKRESKOWEGO(CString<30>& code, std::uint8_t mode) {
  BarcodeWindow w(code, mode);
  return w.Run() == classes::RequestCompleted ? 1 : 0;
}

std::uint8_t OSTRZEZENIE(std::uint8_t mode, double contractorId) {
  struct Warning {
    bool found = false;
    std::string name, text;
  };
  // The fallback Warning has found = false, so if Guarded hands it back, the function answers 1
  // and shows nothing.
  const Warning w = sulrun::Guarded(Warning{}, [&](db::Connection& c) {
    auto rs = c.query("select NAZWA, OSTRZEZENIE from KONTRAHENT where ID_KONTRAHENTA = ? and POKAZUJ_OSTRZEZENIE <> 0",
                      {contractorId});
    Warning r;
    if (rs->next()) r = {true, rs->text(0), rs->text(1)};
    return r;
  });
  const std::string text(sulrun::Trimmed(w.text));
  // A contractor flagged for a warning whose text is blank is treated like one without a warning.
  if (!w.found || text.empty()) return 1;
  const std::string message = "Ostrzeżenie dla kontrahenta „" + std::string(sulrun::Trimmed(w.name)) + "”:|" + text;
  if (mode != 2) {
    MESSAGE(message, sulrun::kWarningTitle, MessageIcon::Exclamation);
    return 1;
  }
  // NO is the preselected button, and only an explicit YES yields 1.
  const int answer = MESSAGE(message + "||Czy kontynuować?", sulrun::kWarningTitle, MessageIcon::Exclamation,
                             BUTTON::YES | BUTTON::NO, BUTTON::NO);
  return answer == BUTTON::YES ? 1 : 0;
}

}  // namespace kv::bormesta
