#pragma once
// The contractor browse "Kontrahenci" (Kontrahent2_Brw): the window in which a user picks one
// contractor of the current company, or ticks several, for a report or a variant editor
// (docs/contractors.md).
//
//   GLO.KONTEKST = "Sprzedaż";             // optional: "Sprzedaż" or "Zakup"
//   KON.ID_KONTRAHENTA = id;               // optional: the list opens on this contractor
//   GLOBALREQUEST = 4;                     // select
//   Kontrahent2_Brw();
//   if (GLOBALRESPONSE == 1) {
//     if (ILEZAZNACZONYCH(120) > 0) ...    // several: rows of `zaznaczone` (uzycie 120, the user);
//                                          // GLO:KONTRAHENT_RESPONSE " in (select id from ...) "
//     else ... KON.ID_KONTRAHENTA ...      // one: the chosen contractor in the record buffer
//   }
//
// GLOBALRESPONSE is 1 after "Wybierz" (or a bar code found with F11 while selecting), 2 after
// "Zamknij" or Esc in select mode (1 without request 4), and 2 when the user may not see the
// contractors. Every opening starts with none of the user's contractors ticked.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kelda/shared_queue.h"

namespace kv {

void Kontrahent2_Brw();

// A node of the trees beside the list: its name, icon, level (0 the top), id (of the
// classification or price group; 0 for "wszystkie" and the fixed tree's nodes) and condition over
// alias A ('' for "wszystkie").
struct WezelDrzewa {
  std::string NAZWA;
  std::int32_t IKONA = 1;
  std::int32_t POZIOM = 0;
  double ID = 0;
  std::string DEFINICJA;
};

// The classification tree (tab "Klasyfikacje") and the price-group tree (tab "Grupy cenowe"): one
// of each for the whole process, kept loaded between the openings of the browse.
kelda::SharedQueue<WezelDrzewa>& KK();
kelda::SharedQueue<WezelDrzewa>& KG();
// Loads the fixed tree of contractor kinds (KONTR_DRZEWKO) when its flag is 0 (`odNowa`: always),
// and the two trees of groups when they are empty (`odNowa`: always, from the database).
void ZaladujDrzewoKontrahentow(bool odNowa);
void ZaladujDrzewaGrup(bool odNowa);
// The nodes a tab shows: 1 the fixed tree, 2 the classifications, 3 the price groups.
std::vector<WezelDrzewa> WezlyDrzewa(int zakladka);

}  // namespace kv
