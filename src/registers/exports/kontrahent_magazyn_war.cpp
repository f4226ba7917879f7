/*
 * Keeps the contractor, group and warehouse choice of an export-options window consistent, from
 * reading its keys to the checks before saving. LoadContractorAndWarehouse() turns the stored ids
 * into names, and Accepted() reacts to the person's changes. Both end in the two Reguly methods,
 * which disable the controls an option does not use and clear their values. The methods share the
 * options `o` and the three name strings shown in the window, so an id and its name have to change
 * together.
 */
#include "registers/exports/kontrahent_magazyn_war.h"

#include <string>

#include "frame/kontrahent2_brw.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"

namespace kv {

namespace {

using kelda::GLO;

// Id 0 means nothing is chosen and gives an empty name without a query. The table and column names
// go into the SQL as they are, so pass literals only.
std::string Nazwa(const char* tabela, const char* id, double wartosc) {
  if (wartosc == 0) return {};
  return sulrun::FUNCSQL(std::string("select NAZWA from ") + tabela + " where " + id + "=" + RealToText(wartosc));
}

}  // namespace

void ContractorWarehouseEditor::ContractorKeys() {
  Key("ZapytajOKontrahenta", o.ZAPYTAJOKONTRAHENTA, "?PAR:ZAPYTAJOKONTRAHENTA");
  Key("ZapytajOGrupe", o.ZAPYTAJOGRUPE, "?PAR:ZAPYTAJOGRUPE");
  Key("Dostawca", o.DOSTAWCA, "?PAR:DOSTAWCA");
  Key("IdKontrahenta", o.IDKONTRAHENTA);
  Key("IdGrupy", o.IDGRUPY);
}

void ContractorWarehouseEditor::WarehouseKeys(bool questionFirst) {
  // Only the place of the question key varies: it comes before or after IdMagazynu, while Magazyny
  // leads in both orders.
  Key("Magazyny", o.MAGAZYNY, "?PAR:MAGAZYNY");
  if (questionFirst) Key("ZapytajOMagazyn", o.ZAPYTAJOMAGAZYN, "?PAR:ZAPYTAJOMAGAZYN");
  Key("IdMagazynu", o.IDMAGAZYNU);
  if (!questionFirst) Key("ZapytajOMagazyn", o.ZAPYTAJOMAGAZYN, "?PAR:ZAPYTAJOMAGAZYN");
}

void ContractorWarehouseEditor::LoadContractorAndWarehouse() {
  window->Use("?NAZWAKONTRAHENTA", NAZWAKONTRAHENTA);
  window->Use("?NAZWAMAGAZYNU", NAZWAMAGAZYNU);
  window->Use("?NAZWAGRUPY", NAZWAGRUPY);
  NAZWAKONTRAHENTA = Nazwa("KONTRAHENT", "ID_KONTRAHENTA", o.IDKONTRAHENTA);
  NAZWAMAGAZYNU = Nazwa("MAGAZYN", "ID_MAGAZYNU", o.IDMAGAZYNU);
  // IDGRUPY points into a different table for option 2 than for option 3, so the id has a meaning
  // only together with DOSTAWCA.
  if (o.DOSTAWCA == 2) NAZWAGRUPY = Nazwa("KLASYFIKACJA_KONTRAHENTA", "ID_KLASYFIKACJI", o.IDGRUPY);
  else if (o.DOSTAWCA == 3) NAZWAGRUPY = Nazwa("GRUPA_KONTRAHENTA", "ID_GRUPY", o.IDGRUPY);
  // The rules come after the lookups, so an id stored with an option that does not use it is wiped
  // along with the name just read.
  RegulyMagazynu();
  RegulyKontrahenta();
}


void ContractorWarehouseEditor::Accepted(int control) {
  if (control == window->Number("?PAR:DOSTAWCA")) {
    window->Update();
    // RegulyKontrahenta() keeps the group for both 2 and 3. Without this clearing, a switch from 2
    // to 3 would carry a classification id over as a group id.
    NAZWAGRUPY = "";
    o.IDGRUPY = 0;
    RegulyKontrahenta();
    window->Display();
  } else if (control == window->Number("?PAR:MAGAZYNY")) {
    window->Update();
    RegulyMagazynu();
    window->Display();
  } else if (control == window->Number("?WYBIERZKONTRAHENTA")) {
    PickFromBrowse([] { Kontrahent2_Brw(); }, [this] {
      // The browse returns nothing itself; the chosen row is taken from the global KON record.
      o.IDKONTRAHENTA = kelda::KON.ID_KONTRAHENTA;
      NAZWAKONTRAHENTA = kelda::KON.NAZWA.str();
      window->Select(window->Number("?WYBIERZKONTRAHENTA") + 1);
    });
  } else if (control == window->Number("?WYBIERZMAGAZYN")) {
    PickFromBrowse([] { dirvak::MAGAZYN_BRW(GLO.ID_FIRMY); }, [this] {
      o.IDMAGAZYNU = kelda::MAG.ID_MAGAZYNU;
      NAZWAMAGAZYNU = kelda::MAG.NAZWA.str();
      window->Select(window->Number("?WYBIERZMAGAZYN") + 1);
    });
  } else if (control == window->Number("?WYBIERZGRUPE")) {
    // DOSTAWCA must be current here, as it decides which browse opens; options other than 2 and 3
    // open none.
    window->Update();
    if (o.DOSTAWCA == 2) {
      PickFromBrowse([] { dirvak::TYP_KONTRAHENTA_BRW(RealToText(GLO.ID_FIRMY)); }, [this] {
        o.IDGRUPY = kelda::KLASKON.ID_KLASYFIKACJI;
        NAZWAGRUPY = kelda::KLASKON.NAZWA.str();
        window->Select(window->Number("?WYBIERZGRUPE") + 1);
      });
    } else if (o.DOSTAWCA == 3) {
      PickFromBrowse([] { bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY); }, [this] {
        o.IDGRUPY = kelda::GRUPKON.ID_GRUPY;
        NAZWAGRUPY = kelda::GRUPKON.NAZWA.str();
        window->Select(window->Number("?WYBIERZGRUPE") + 1);
      });
    }
  }
}


bool ContractorWarehouseEditor::Checks() {
  // Warns, moves to the control to be filled in and returns false, so the first failed check ends
  // Checks().
  auto odmowa = [this](const char* tekst, const char* kontrolka) {
    sulrun::MSG_OSTRZEZENIE(tekst);
    window->Select(kontrolka);
    return false;
  };
  if (o.DOSTAWCA == 1 && o.ZAPYTAJOKONTRAHENTA == 0 && o.IDKONTRAHENTA == 0)
    return odmowa("Proszę wybrać kontrahenta.", "?WYBIERZKONTRAHENTA");
  if ((o.DOSTAWCA == 2 || o.DOSTAWCA == 3) && o.ZAPYTAJOGRUPE == 0 && o.IDGRUPY == 0)
    return odmowa("Proszę wybrać grupę, klasyfikację kontrahenta.", "?WYBIERZGRUPE");
  if (o.MAGAZYNY == 2 && o.ZAPYTAJOMAGAZYN == 0 && o.IDMAGAZYNU == 0)
    return odmowa("Proszę wybrać magazyn.", "?WYBIERZMAGAZYN");
  return true;
}


void ContractorWarehouseEditor::RegulyMagazynu() {
  const bool wybrany = o.MAGAZYNY == 2;
  (*window)["?NAZWAMAGAZYNU"].SetDisabled(!wybrany);
  (*window)["?PAR:ZAPYTAJOMAGAZYN"].SetDisabled(!wybrany);
  if (!wybrany) {
    o.IDMAGAZYNU = 0;
    NAZWAMAGAZYNU = "";
    o.ZAPYTAJOMAGAZYN = 0;
  }
}

void ContractorWarehouseEditor::RegulyKontrahenta() {
  // At most one of the two is true, so option 0 clears both the contractor and the group.
  const bool kontrahent = o.DOSTAWCA == 1, grupa = o.DOSTAWCA == 2 || o.DOSTAWCA == 3;
  (*window)["?WYBIERZKONTRAHENTA"].SetDisabled(!kontrahent);
  (*window)["?PAR:ZAPYTAJOKONTRAHENTA"].SetDisabled(!kontrahent);
  (*window)["?WYBIERZGRUPE"].SetDisabled(!grupa);
  (*window)["?PAR:ZAPYTAJOGRUPE"].SetDisabled(!grupa);
  if (!kontrahent) {
    o.IDKONTRAHENTA = 0;
    NAZWAKONTRAHENTA = "";
    o.ZAPYTAJOKONTRAHENTA = 0;
  }
  if (!grupa) {
    o.IDGRUPY = 0;
    NAZWAGRUPY = "";
    o.ZAPYTAJOGRUPE = 0;
  }
}

}  // namespace kv
