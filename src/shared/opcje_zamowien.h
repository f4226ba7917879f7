#pragma once
// The order printouts' options (OpcjeWydrukuZamowien) and which of them belong to the report at
// hand (DostepneOpcjeZamowien), one pair per thread: the ZD dispatcher's loader
// (orders/opcje_zamowien.h) fills them before every ZD report, the dispatcher itself sets FAKTURA
// (203, 205) and SUMA (206), the order printouts and their editors read them on the same thread. A
// group run on its own thread and a run of the host's thread at the same time each print with their
// own variant.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/runtime/fixed_string.h"

namespace kv {

struct OpcjeZamowien {
  std::uint8_t CENY = 0;                    // "Ceny": prices and values
  std::uint8_t INDEKS = 0;                  // "Indeks": 0 none, 1 catalogue, 2 trade index under the name
  std::uint8_t SUMA = 0;                    // "Podsumowanie": the totals (0: a closing line)
  std::uint8_t BOLD_NAZWA = 0;              // "KolumnaBold": n-th column of the printout in bold
  std::uint8_t BOLD_INDEKS = 0;             // "IndeksBold"
  std::uint8_t BRUTTO = 0;                  // "RodzajeCen": 0 net only, 1 net and gross
  std::uint8_t FAKTURA = 0;                 // no key: 1 pro forma invoice, 2 order confirmation
  std::uint8_t SYMBOL = 0;                  // "DrukujPKW_SWW": 0 PKWiU, 1 SWW/KU, 2 none
  std::uint8_t KODKRESKOWY = 0;             // "KodKreskowy": the article's bar code per position
  std::uint8_t UWAGI = 0;                   // "Uwagi"
  std::uint8_t OPIS_POZYCJI = 0;            // "Opis_pozycji"
  std::uint8_t IDKLIENTA = 0;               // "DrukujIdKlienta"
  std::uint8_t SORTOWANIE = 0;              // "Sortowanie": 1 added, 2 name, 3 catalogue, 4 trade index, 5 location
  std::uint8_t DRUKUJKODYEGZ = 0;           // "DrukujKodyEgz"
  String<10> POLADODATKOWE;                 // "PolaDodatkowe": ten "0"/"1"
  std::uint8_t PRZEDPOPOZYCJACH = 0;        // "PrzedPoPozycjach": extra fields 0 before, 1 after
  std::uint8_t POZYCJEROZDZIELAJLINIA = 0;  // "PozycjeRozdzielajLinia"
  std::uint8_t SKLEJAJNAZIND = 0;           // "SklejajNazInd"
  std::uint8_t DRUKUJPRACOWNIKA = 0;        // "DrukujPracownika"
  std::uint8_t NIEDRUKUJNAZWYCD = 0;        // "NieDrukujNazwyCD"
  std::uint8_t KONTOSWIFT = 0;              // "KontoSwift"
  std::uint8_t UKRYJKOLUMNERABATU = 0;      // "UkryjKolumneRabatu"
  std::uint8_t DRUKUJZAMAWIAJACEGO = 0;     // "DrukujZamaw"
  std::uint8_t DRUKUJNRZAMKLIENTA = 0;      // "DrukujNrZamKlienta"
  std::uint8_t DRUKUJNUMEROFERTY = 0;       // "DrukujNumerOferty"
  std::int32_t ODGORY = 0;                  // "OdGory": top offset
  std::int32_t ODLEWEJ = 0;                 // "OdLewej": left offset
  std::uint8_t DRUKUJMIEJSCEDOSTAWY = 0;    // "DrukujMiejsceDostawy"
  std::uint8_t LOKALIZACJA = 0;             // "Lokalizacja"
  std::uint8_t DRUKUJNAZWYORYG = 0;         // "DrukujNazwyOryg"
  std::uint8_t DRUKUJDOKZAMIASTFAKT = 0;    // "DrukujDokZamiastFakt"
  std::uint8_t UKRYJPODSUMVAT = 0;          // "UkryjPodsumVat"
  std::uint8_t UKRYJTERMIN = 0;             // "UkryjTermin"
  std::uint8_t DRUKUJSPECILOSCI = 0;        // "DrukujSpecIlosci"
  std::uint8_t DRUKUJKODKRESKOWY = 0;       // "DrukujKodKreskowy": the order's bar code in its header
  std::uint8_t DRUKUJSPOSOBZAPLATY = 0;     // "DrukujSposobZaplaty"
  std::uint8_t DRUKUJTERMINPLATNOSCI = 0;   // "DrukujTerminPlatnosci"
  std::uint8_t DRUKUJWAGE = 0;              // "DrukujWage": 0 none, 1 list and total, 2 total only

  // Every field 0 and POLADODATKOWE blank: no loader filled the record.
  bool Pusty() const;
};

// The 37 availability flags KG:CENY ... KG:DRUKUJWAGE in the order of the fields (KG:ANALIZUJPOLA
// for POLADODATKOWE and PRZEDPOPOZYCJACH together); 1: the option belongs to the report number.
inline constexpr std::size_t kFlagOpcjiZamowien = 37;
using FlagiZamowien = std::array<std::uint8_t, kFlagOpcjiZamowien>;

// The calling thread's records.
extern thread_local OpcjeZamowien OpcjeWydrukuZamowien;
extern thread_local FlagiZamowien DostepneOpcjeZamowien;

}  // namespace kv
