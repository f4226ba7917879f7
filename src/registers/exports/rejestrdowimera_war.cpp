// RejestrDoWimera_War: the variant editor of report 25, "Edycja wariantu" of module kolva067. Which
// contractors (all, one, a classification or a price group), which warehouses (the current one,
// all, one), whether to ask for them at the run, corrections left out, and the side. The names of
// the chosen contractor, warehouse and group are shown, looked up by their ids; they are not saved.
//
// Enabling rules: warehouse option 0 or 1 disables the warehouse name and its question and clears
// the warehouse; 2 enables them (the choose button stays enabled). Contractor option 0 disables the
// contractor button and question and clears the contractor, 1 enables them; both disable the group
// button and question and clear the group. Options 2 and 3 clear the contractor and enable the
// group. Choosing another contractor option clears the group first. The checks on "Zatwierdź": a
// chosen contractor, group or warehouse for the options that need one, unless it is asked for.
#include <string>

#include "frame/kontrahent2_brw.h"
#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "registers/exports/rejestrdowimera.h"

namespace kv {

namespace {

using kelda::GLO;

std::string Nazwa(const char* tabela, const char* id, double wartosc) {
  if (wartosc == 0) return {};
  return sulrun::FUNCSQL(std::string("select NAZWA from ") + tabela + " where " + id + "=" + RealToText(wartosc));
}

class RejestrDoWimeraWar : public VariantEditorWindow {
 public:
  RejestrDoWimeraWar(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "RejestrDoWimera_War", .module = "kolva067", .layout = "P1$WINDOW"},
                            reportNumber, variantId, name) {
    // In the order they are saved.
    Key("ZapytajOKontrahenta", o.ZAPYTAJOKONTRAHENTA, "?PAR:ZAPYTAJOKONTRAHENTA");
    Key("ZapytajOGrupe", o.ZAPYTAJOGRUPE, "?PAR:ZAPYTAJOGRUPE");
    Key("Dostawca", o.DOSTAWCA, "?PAR:DOSTAWCA");
    Key("IdKontrahenta", o.IDKONTRAHENTA);
    Key("IdGrupy", o.IDGRUPY);
    Key("Magazyny", o.MAGAZYNY, "?PAR:MAGAZYNY");
    Key("ZapytajOMagazyn", o.ZAPYTAJOMAGAZYN, "?PAR:ZAPYTAJOMAGAZYN");
    Key("IdMagazynu", o.IDMAGAZYNU);
    Key("KOREKTY", o.KOREKTY, "?PAR:KOREKTY");
    Key("RodzajDokumentu", o.RODZAJDOKUMENTU, "?PAR:RODZAJDOKUMENTU");
  }

 protected:
  void LoadData() override {
    window->Use("?NAZWAKONTRAHENTA", NAZWAKONTRAHENTA);
    window->Use("?NAZWAMAGAZYNU", NAZWAMAGAZYNU);
    window->Use("?NAZWAGRUPY", NAZWAGRUPY);
    NAZWAKONTRAHENTA = Nazwa("KONTRAHENT", "ID_KONTRAHENTA", o.IDKONTRAHENTA);
    NAZWAMAGAZYNU = Nazwa("MAGAZYN", "ID_MAGAZYNU", o.IDMAGAZYNU);
    if (o.DOSTAWCA == 2) NAZWAGRUPY = Nazwa("KLASYFIKACJA_KONTRAHENTA", "ID_KLASYFIKACJI", o.IDGRUPY);
    else if (o.DOSTAWCA == 3) NAZWAGRUPY = Nazwa("GRUPA_KONTRAHENTA", "ID_GRUPY", o.IDGRUPY);
    RegulyMagazynu();
    RegulyKontrahenta();
  }

  void Accepted(int control) override {
    if (control == window->Number("?PAR:DOSTAWCA")) {
      window->Update();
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

  bool Checks() override {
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

 private:
  void RegulyMagazynu() {
    const bool wybrany = o.MAGAZYNY == 2;
    (*window)["?NAZWAMAGAZYNU"].SetDisabled(!wybrany);
    (*window)["?PAR:ZAPYTAJOMAGAZYN"].SetDisabled(!wybrany);
    if (!wybrany) {
      o.IDMAGAZYNU = 0;
      NAZWAMAGAZYNU = "";
      o.ZAPYTAJOMAGAZYN = 0;
    }
  }

  void RegulyKontrahenta() {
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

  OpcjeRejestruDoWimera o;
  String<50> NAZWAKONTRAHENTA, NAZWAMAGAZYNU, NAZWAGRUPY;
};

}  // namespace

std::string RejestrDoWimera_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RejestrDoWimeraWar>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("RejestrDoWimera_War", RejestrDoWimera_War);

}  // namespace kv
