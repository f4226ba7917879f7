// Wezwanie_War and Nota_War: "Edycja wariantu" of the payment demand (report 102, module kolva121)
// and of the interest note (report 101, module kolva153) on the editor pattern (docs/launch.md).
// Their own: the check boxes of the interest day, the interest table and the account, set from the
// stored ids when the window opens (a table or account that no longer exists: a warning, the box
// clear, the id kept and written back), the browses of interest tables and company accounts, and the
// calendar at the corner of its button.
#include <cstdint>
#include <string>

#include "receivables/wezwania_rap.h"

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/calendar.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"

namespace kv {

namespace {

using namespace kelda;

constexpr const char* kTipTabeli =
    "Jeżeli w kartotece kontrahenta jest zdefiniowana\r\ntabela odsetek, zostanie ona wzięta do wyliczeń\r\n"
    "pomimo ustawienia innej w wariancie wydruku.";

// The account as the editors show it: its check digits directly followed by its number.
std::string OpisRachunku() { return RACHFIR.LK.clip() + RACHFIR.NUMER_RACHUNKU.clip(); }

// The company account `id` into `nazwa` and `czy` 1; one that no longer exists: the warning.
void PokazRachunek(std::int32_t id, String<50>& nazwa, std::uint8_t& czy) {
  // An id of 0 means that no account was chosen: `nazwa` and `czy` keep the empty and 0 they were
  // declared with.
  if (id <= 0) return;
  RACHFIR.ID_RACHUNKU = id;
  if (Access<RACHUNEK_FIRMY>().Fetch(PK_RACHUNEK_FIRMY) == 0) {
    nazwa = OpisRachunku();
    czy = 1;
  } else {
    // `id` is passed by value, so the caller's stored id survives a failed read, and `czy` stays
    // 0.
    sulrun::MSG_OSTRZEZENIE("Nie znaleziono rachunku firmy zapisanego w wariancie (identyfikator " +
                            std::to_string(id) + ").");
  }
}

// The constructor ties the variant's keys to fields, LoadData derives the check boxes and names
// from the stored ids and day, and Accepted keeps both sides in step as the user works. The boxes
// and names are not keys themselves: what lasts is the id or the day, with 0 for nothing chosen.
class WezwanieWar : public VariantEditorWindow {
 public:
  WezwanieWar(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Wezwanie_War", .module = "kolva121", .layout = "Wezwanie_War"},
                            reportNumber, variantId, name) {
    // The key names must match those that Wezwanie::PoczatekRaportu reads in the report: a name
    // changed on one side only would cut the setting off from the printout.
    Key("DrukujOdsetki", DRUKUJODSETKI, "?PAR:DRUKUJODSETKI");
    Key("DataOdsetek", DATAODSETEK, "?PAR:DATAODSETEK");
    Key("NaliczajZaZaplaty", NALICZAJZAZAPLATY, "?PAR:NALICZAJZAZAPLATY");
    Key("DrukujWlasnyOpis", DRUKUJWLASNYOPIS, "?PAR:DRUKUJWLASNYOPIS");
    Key("Opis", OPIS, "?PAR:OPIS");
    Key("OpisCD", OPISCD, "?PAR:OPISCD");
    // The two ids are bound without a control of their own: the window shows a check box and a
    // name in their place, and the id changes only through the browse or when the box is cleared.
    Key("IdTabeliOdsetek", ID_TAB_ODS);
    Key("IdRachunku", ID_RACHUNKU);
    Key("PolozeniePlatnika", POLOZENIEPLATNIKA, "?PAR:POLOZENIEPLATNIKA");
    Key("DrukujWystawiajacego", DRUKUJWYSTAWIAJACEGO, "?PAR:DRUKUJWYSTAWIAJACEGO");
    Key("DrukujAdres", DRUKUJADRES, "?PAR:DRUKUJADRES");
    Key("DrukujMonit", DRUKUJMONIT, "?PAR:DRUKUJMONIT");
    Key("DrukujFirmaCD", DRUKUJFIRMACD, "?PAR:DRUKUJFIRMACD");
    Key("FirmaCD", FIRMACD, "?PAR:FIRMACD");
  }

 protected:
  void OpenFiles() override {
    // LoadData fetches from both files to show the stored choices, so they have to be open before
    // it runs.
    Access<TABELA_ODSETEK>().Open();
    Access<RACHUNEK_FIRMY>().Open();
  }
  void CloseFiles() override {
    Access<TABELA_ODSETEK>().Close();
    Access<RACHUNEK_FIRMY>().Close();
  }

  void LoadData() override {
    // These fields belong to the window alone and have no Key, so they are bound to their controls
    // here.
    window->Use("?CZY_DATA", CZY_DATA);
    window->Use("?CZY_TAB_ODS", CZY_TAB_ODS);
    window->Use("?CZY_RACHUNEK", CZY_RACHUNEK);
    window->Use("?NAZWA_TAB_ODS", NAZWA_TAB_ODS);
    window->Use("?NAZWA_RACHUNKU", NAZWA_RACHUNKU);
    (*window)["?CZY_TAB_ODS"].SetTip(kTipTabeli);
    // The box is set only after a successful read. On a failure ID_TAB_ODS is left as it was, so
    // opening the editor does not by itself drop the stored table.
    if (ID_TAB_ODS > 0) {
      TABODS.ID_TABELI = ID_TAB_ODS;
      if (Access<TABELA_ODSETEK>().Fetch(PK_TABELA_ODSETEK) == 0) {
        NAZWA_TAB_ODS = TABODS.NAZWA.clip();
        CZY_TAB_ODS = 1;
      } else {
        sulrun::MSG_OSTRZEZENIE("Nie znaleziono tabeli odsetek zapisanej w wariancie (identyfikator " +
                                std::to_string(ID_TAB_ODS) + ").");
      }
    }
    PokazRachunek(ID_RACHUNKU, NAZWA_RACHUNKU, CZY_RACHUNEK);
    // The box has no key of its own and follows from the day: 0 means no fixed day, and the report
    // then counts interest up to the day of the run.
    CZY_DATA = DATAODSETEK != 0 ? 1 : 0;
    // WlaczDate reads CZY_DATA, so it has to follow the line that sets it.
    WlaczDate();
    window->Display();
  }

  void Accepted(int control) override {
    // The control's new state must reach its field before the branches below, which decide by the
    // CZY_ fields.
    window->Update(control);
    if (control == window->Number("?CZY_DATA")) {
      // Ticking the box starts from today's day; clearing it stores 0, which the report replaces
      // with the day it is run.
      DATAODSETEK = CZY_DATA == 1 ? TODAY() : 0;
      WlaczDate();
      window->Display();
    } else if (control == window->Number("?KALENDARZB")) {
      const runtime::Control& b = (*window)["?KALENDARZB"];
      // The button's position is relative to the window, so the window's own is added. With the
      // window at 100, 80 and a button at 40, 30 sized 12 by 12, the calendar opens at 152, 137,
      // the 15 included.
      DATAODSETEK = sulrun::KALENDARZ(window->X() + b.X() + b.Width(), window->Y() + b.Y() + b.Height() + 15, DATAODSETEK);
      window->Display();
      window->Select("?PAR:NALICZAJZAZAPLATY");
    } else if (control == window->Number("?CZY_TAB_ODS")) {
      // A ticked box asks for a table at once. A cleared one empties the name and the id together,
      // since a leftover id would still be stored and used by the report.
      if (CZY_TAB_ODS == 1) {
        WybierzTabele();
      } else {
        NAZWA_TAB_ODS = "";
        ID_TAB_ODS = 0;
        window->Display();
      }
    } else if (control == window->Number("?BUTTONO")) {
      WybierzTabele();
    } else if (control == window->Number("?CZY_RACHUNEK")) {
      // The account works as the table does: choose on ticking, clear name and id on unticking.
      // With id 0 the report takes the company's default account.
      if (CZY_RACHUNEK == 1) {
        WybierzRachunek();
      } else {
        NAZWA_RACHUNKU = "";
        ID_RACHUNKU = 0;
        window->Display();
      }
    } else if (control == window->Number("?BUTTONR")) {
      WybierzRachunek();
    }
  }

 private:
  // The day field and the calendar button are usable only while the box is ticked. Call this after
  // each change of CZY_DATA, as LoadData and Accepted do.
  void WlaczDate() {
    (*window)["?PAR:DATAODSETEK"].SetDisabled(CZY_DATA != 1);
    (*window)["?KALENDARZB"].SetDisabled(CZY_DATA != 1);
  }
  // The first function runs the browse; the second takes the choice from the TABODS buffer, the
  // name for the window and the id for the variant.
  void WybierzTabele() {
    PickFromBrowse([] { dirvak::TABELA_ODSETEK_BRW(); },
                   [this] {
                     NAZWA_TAB_ODS = TABODS.NAZWA.clip();
                     ID_TAB_ODS = static_cast<std::int32_t>(TABODS.ID_TABELI);
                   });
  }
  void WybierzRachunek() {
    PickFromBrowse([] { dirvak::RACHUNKI_FIRMY_BRW(); },
                   [this] {
                     // The text is built from RACHFIR just as PokazRachunek builds it, so a fresh
                     // choice and a reopened variant show the same account alike.
                     NAZWA_RACHUNKU = OpisRachunku();
                     ID_RACHUNKU = static_cast<std::int32_t>(RACHFIR.ID_RACHUNKU);
                   });
  }

  // ParametryWezwania.
  std::uint8_t DRUKUJODSETKI = 0, NALICZAJZAZAPLATY = 0, DRUKUJWLASNYOPIS = 0, DRUKUJWYSTAWIAJACEGO = 0,
               DRUKUJADRES = 0, DRUKUJMONIT = 0, DRUKUJFIRMACD = 0;
  // POLOZENIEPLATNIKA is the shift of the payer block in millimetres; PrzesunPlatnika ignores 0
  // and negative values.
  std::int32_t ID_TAB_ODS = 0, DATAODSETEK = 0, ID_RACHUNKU = 0, POLOZENIEPLATNIKA = 0;
  CString<201> OPIS, OPISCD, FIRMACD;
  // The window's own.
  std::uint8_t CZY_DATA = 0, CZY_TAB_ODS = 0, CZY_RACHUNEK = 0;
  String<50> NAZWA_TAB_ODS, NAZWA_RACHUNKU;
};

// A smaller counterpart of WezwanieWar: only the account has a box and a browse, with the same
// rule that a cleared box means id 0.
class NotaWar : public VariantEditorWindow {
 public:
  NotaWar(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Nota_War", .module = "kolva153", .layout = "Nota_War"}, reportNumber,
                            variantId, name) {
    Key("DrukujWlasnyOpis", DRUKUJWLASNYOPIS, "?PAR:DRUKUJWLASNYOPIS");
    Key("Opis", OPIS, "?PAR:OPIS");
    // No control is named, as in WezwanieWar: the id is reached through ?CZY_RACHUNEK and
    // ?BUTTONR.
    Key("IdRachunku", ID_RACHUNKU);
    Key("PolozeniePlatnika", POLOZENIEPLATNIKA, "?PAR:POLOZENIEPLATNIKA");
  }

 protected:
  void OpenFiles() override { Access<RACHUNEK_FIRMY>().Open(); }
  void CloseFiles() override { Access<RACHUNEK_FIRMY>().Close(); }

  void LoadData() override {
    window->Use("?CZY_RACHUNEK", CZY_RACHUNEK);
    window->Use("?NAZWA_RACHUNKU", NAZWA_RACHUNKU);
    PokazRachunek(ID_RACHUNKU, NAZWA_RACHUNKU, CZY_RACHUNEK);
    window->Display();
  }

  void Accepted(int control) override {
    window->Update(control);
    // The cleared box is tested first, so the next branch sees the box only when it is ticked,
    // while the button gets there in either state. Swapping the two would open the browse on
    // clearing the box.
    if (control == window->Number("?CZY_RACHUNEK") && CZY_RACHUNEK != 1) {
      NAZWA_RACHUNKU = "";
      ID_RACHUNKU = 0;
      window->Display();
    } else if (control == window->Number("?CZY_RACHUNEK") || control == window->Number("?BUTTONR")) {
      PickFromBrowse([] { dirvak::RACHUNKI_FIRMY_BRW(); },
                     [this] {
                       NAZWA_RACHUNKU = OpisRachunku();
                       ID_RACHUNKU = static_cast<std::int32_t>(RACHFIR.ID_RACHUNKU);
                     });
    }
  }

 private:
  // ParametryNoty.
  std::uint8_t DRUKUJWLASNYOPIS = 0;
  CString<200> OPIS;
  std::int32_t ID_RACHUNKU = 0, POLOZENIEPLATNIKA = 0;
  std::uint8_t CZY_RACHUNEK = 0;
  String<50> NAZWA_RACHUNKU;
};

}  // namespace

std::string Wezwanie_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<WezwanieWar>(reportNumber, variantId, name);
}
std::string Nota_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<NotaWar>(reportNumber, variantId, name);
}

// The text name is the same as the `.procedure` that the window class passes to its base; keep the
// two equal when renaming.
KV_VARIANT_EDITOR("Wezwanie_War", Wezwanie_War);
KV_VARIANT_EDITOR("Nota_War", Nota_War);

}  // namespace kv
