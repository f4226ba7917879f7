/*
 * Lets the user choose the contractors, group and warehouses of a variant, writing straight into
 * the editor's own option fields through the pointers in w_. Both key declarations must have run
 * before anything here, since the pointers start null and are used untested. Opening the window
 * turns stored ids into names and then applies the rules; an accepted control changes an id with
 * its name, or an option followed by its rules; the checks read the same fields at the end.
 */
#include "registers/kontrahent_magazyn_war.h"

#include <string>

#include "frame/kontrahent2_brw.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/message.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/sql.h"

namespace kv {

namespace {

using kelda::GLO;

constexpr std::int32_t kKontrahenci = 120;  // the marked contractors in zaznaczone

// The name of the record `wartosc` of `tabela` by its primary key; '' for 0 or an id of no record.
std::string Nazwa(const char* tabela, const char* id, double wartosc) {
  // The test also catches -1, the id for marked contractors, so no record is searched for it.
  if (wartosc <= 0) return {};
  return sulrun::FUNCSQL(std::string("select NAZWA from ") + tabela + " where " + id + "=" + RealToText(wartosc));
}

}  // namespace

// The count is taken from the marks as they stand, so this is called only after they are restored
// or saved.
void ContractorWarehouseEditor::PokazZaznaczonych() {
  NAZWAKONTRAHENTA = "Zaznaczeni kontrahenci (" + std::to_string(sulrun::ILEZAZNACZONYCH(kKontrahenci)) + ")";
}

void ContractorWarehouseEditor::LoadContractorAndWarehouse() {
  window->Use("?NAZWAKONTRAHENTA", NAZWAKONTRAHENTA);
  window->Use("?NAZWAMAGAZYNU", NAZWAMAGAZYNU);
  window->Use("?NAZWAGRUPY", NAZWAGRUPY);
  if (saveCode_ != 0 && *w_.idKontrahenta == -1) {
    // The side's saved marks become the user's marks again (for every -1 variant of the side).
    if (sulrun::PRZYWROC_TAVRO_ZAZNACZONE(kKontrahenci, saveCode_)) PokazZaznaczonych();
  } else {
    NAZWAKONTRAHENTA = Nazwa("KONTRAHENT", "ID_KONTRAHENTA", *w_.idKontrahenta);
  }
  NAZWAMAGAZYNU = Nazwa("MAGAZYN", "ID_MAGAZYNU", *w_.idMagazynu);
  // IdGrupy belongs to one of two tables and only the option tells which: 12 is a classification
  // under 2 and a price group under 3.
  if (*w_.dostawca == 2) NAZWAGRUPY = Nazwa("KLASYFIKACJA_KONTRAHENTA", "ID_KLASYFIKACJI", *w_.idGrupy);
  else if (*w_.dostawca == 3) NAZWAGRUPY = Nazwa("GRUPA_KONTRAHENTA", "ID_GRUPY", *w_.idGrupy);
  // The rules come last because they also clear what was just read: a variant with Magazyny 1 and
  // IdMagazynu 7 opens with id 0 and no name.
  RegulyMagazynu();
  RegulyKontrahenta();
}

void ContractorWarehouseEditor::Accepted(int control) {
  if (control == window->Number("?PAR:DOSTAWCA")) {
    window->Update();
    // Options 2 and 3 both count as a group in RegulyKontrahenta, which would keep the id, so 12
    // would pass from one table to the other.
    NAZWAGRUPY = "";
    *w_.idGrupy = 0;
    RegulyKontrahenta();
    window->Display();
  } else if (control == window->Number("?PAR:MAGAZYNY")) {
    window->Update();
    RegulyMagazynu();
    window->Display();
  } else if (control == window->Number("?WYBIERZKONTRAHENTA")) {
    PickFromBrowse([] { Kontrahent2_Brw(); }, [this] {
      // The marks win over the single record; if they are not saved, the contractor in KON is
      // taken alone.
      if (saveCode_ != 0 && sulrun::ZACHOWAJ_TAVRO_ZAZNACZONE(kKontrahenci, saveCode_)) {
        *w_.idKontrahenta = -1;
        PokazZaznaczonych();
      } else {
        *w_.idKontrahenta = kelda::KON.ID_KONTRAHENTA;
        NAZWAKONTRAHENTA = kelda::KON.NAZWA.str();
      }
      window->Select(window->Number("?WYBIERZKONTRAHENTA") + 1);
    });
  } else if (control == window->Number("?WYBIERZMAGAZYN")) {
    PickFromBrowse([] { dirvak::MAGAZYN_BRW(GLO.ID_FIRMY); }, [this] {
      *w_.idMagazynu = kelda::MAG.ID_MAGAZYNU;
      NAZWAMAGAZYNU = kelda::MAG.NAZWA.str();
      window->Select(window->Number("?WYBIERZMAGAZYN") + 1);
    });
  } else if (control == window->Number("?WYBIERZGRUPE")) {
    window->Update();
    if (*w_.dostawca == 2) {
      PickFromBrowse([] { dirvak::TYP_KONTRAHENTA_BRW(RealToText(GLO.ID_FIRMY)); }, [this] {
        *w_.idGrupy = kelda::KLASKON.ID_KLASYFIKACJI;
        NAZWAGRUPY = kelda::KLASKON.NAZWA.str();
        window->Select(window->Number("?WYBIERZGRUPE") + 1);
      });
    } else if (*w_.dostawca == 3) {
      PickFromBrowse([] { bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY); }, [this] {
        *w_.idGrupy = kelda::GRUPKON.ID_GRUPY;
        NAZWAGRUPY = kelda::GRUPKON.NAZWA.str();
        window->Select(window->Number("?WYBIERZGRUPE") + 1);
      });
    }
  }
}

bool ContractorWarehouseEditor::Checks() {
  auto odmowa = [this](const char* tekst, const char* kontrolka) {
    MESSAGE(tekst, "ORVANE:Ostrzeżenie", MessageIcon::Information);
    window->Select(kontrolka);
    return false;
  };
  const std::uint8_t dostawca = *w_.dostawca;
  // Only 0 counts as not chosen, so -1 for marked contractors passes.
  if (dostawca == 1 && *w_.zapytajOKontrahenta == 0 && *w_.idKontrahenta == 0)
    return odmowa("Proszę wybrać kontrahenta.", "?WYBIERZKONTRAHENTA");
  if ((dostawca == 2 || dostawca == 3) && *w_.zapytajOGrupe == 0 && *w_.idGrupy == 0)
    return odmowa("Proszę wybrać grupę, klasyfikację kontrahenta.", "?WYBIERZGRUPE");
  if (*w_.magazyny == 2 && *w_.zapytajOMagazyn == 0 && *w_.idMagazynu == 0)
    return odmowa("Proszę wybrać magazyn.", "?WYBIERZMAGAZYN");
  return true;
}

void ContractorWarehouseEditor::RegulyMagazynu() {
  const bool wybrany = *w_.magazyny == 2;
  (*window)["?NAZWAMAGAZYNU"].SetDisabled(!wybrany);
  (*window)["?PAR:ZAPYTAJOMAGAZYN"].SetDisabled(!wybrany);
  if (!wybrany) {
    *w_.idMagazynu = 0;
    NAZWAMAGAZYNU = "";
    *w_.zapytajOMagazyn = 0;
  }
}

void ContractorWarehouseEditor::RegulyKontrahenta() {
  // At most one of the two is true, so at least one side is cleared each time; leaving option 1
  // also drops a -1, while the marks saved under the side's code are not touched here.
  const bool kontrahent = *w_.dostawca == 1, grupa = *w_.dostawca == 2 || *w_.dostawca == 3;
  (*window)["?WYBIERZKONTRAHENTA"].SetDisabled(!kontrahent);
  (*window)["?PAR:ZAPYTAJOKONTRAHENTA"].SetDisabled(!kontrahent);
  (*window)["?WYBIERZGRUPE"].SetDisabled(!grupa);
  (*window)["?PAR:ZAPYTAJOGRUPE"].SetDisabled(!grupa);
  if (!kontrahent) {
    *w_.idKontrahenta = 0;
    NAZWAKONTRAHENTA = "";
    *w_.zapytajOKontrahenta = 0;
  }
  if (!grupa) {
    *w_.idGrupy = 0;
    NAZWAGRUPY = "";
    *w_.zapytajOGrupe = 0;
  }
}

}  // namespace kv
