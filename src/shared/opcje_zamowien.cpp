/*
 * Gives each thread its own zeroed pair of order option records, so what one thread loads never
 * shows in another, and tells whether a record still holds nothing.
 */
#include "shared/opcje_zamowien.h"

namespace kv {

thread_local OpcjeZamowien OpcjeWydrukuZamowien;
thread_local FlagiZamowien DostepneOpcjeZamowien{};

// A new field must be added to this chain too, or a record where it alone is set would pass as
// empty. Loaded options that are all 0 also give true.
bool OpcjeZamowien::Pusty() const {
  return CENY == 0 && INDEKS == 0 && SUMA == 0 && BOLD_NAZWA == 0 && BOLD_INDEKS == 0 && BRUTTO == 0 && FAKTURA == 0 &&
         SYMBOL == 0 && KODKRESKOWY == 0 && UWAGI == 0 && OPIS_POZYCJI == 0 && IDKLIENTA == 0 && SORTOWANIE == 0 &&
         DRUKUJKODYEGZ == 0 && POLADODATKOWE.empty() && PRZEDPOPOZYCJACH == 0 && POZYCJEROZDZIELAJLINIA == 0 &&
         SKLEJAJNAZIND == 0 && DRUKUJPRACOWNIKA == 0 && NIEDRUKUJNAZWYCD == 0 && KONTOSWIFT == 0 &&
         UKRYJKOLUMNERABATU == 0 && DRUKUJZAMAWIAJACEGO == 0 && DRUKUJNRZAMKLIENTA == 0 && DRUKUJNUMEROFERTY == 0 &&
         ODGORY == 0 && ODLEWEJ == 0 && DRUKUJMIEJSCEDOSTAWY == 0 && LOKALIZACJA == 0 && DRUKUJNAZWYORYG == 0 &&
         DRUKUJDOKZAMIASTFAKT == 0 && UKRYJPODSUMVAT == 0 && UKRYJTERMIN == 0 && DRUKUJSPECILOSCI == 0 &&
         DRUKUJKODKRESKOWY == 0 && DRUKUJSPOSOBZAPLATY == 0 && DRUKUJTERMINPLATNOSCI == 0 && DRUKUJWAGE == 0;
}

}  // namespace kv
