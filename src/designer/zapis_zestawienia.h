#pragma once
// Saved statements: a catalogue row RAPORT of kind 3 under the menu place KT_AnalArtykulu, one
// PARAMETRY_RAPORTU row of its options and one DEFINICJA_POLA_KREATORA row per field
// (db/tables/kreator.kvt, docs/designer.md).
//
//   ZAPISZRAPORT(nowy)   saves the calling thread's definition under the report in its RAPORT buffer
//   ODCZYTRAPORTU(id)    loads a saved definition into the calling thread's QU1 and Q1
//
// The routines with a connection do the same on any definition and database (the demo's).
#include <cstdint>
#include <optional>
#include <string>

#include "designer/definicja_zestawienia.h"
#include "platform/db/connection.h"

namespace kv {

struct WynikZapisu {
  bool zapisano = false;
  std::string komunikat;  // why not, in Polish, as the user is told
};

// Saves the definition under `raport`. With `nowy` the catalogue row (its id from the database's
// numbering, "Generator_" + the id in SYMBOL, the user, kind 3) and its menu row are created first
// from the name in `raport`, and `raport` gets them; else `raport.ID_RAPORTU` names the statement
// whose definition is replaced. Everything runs in one transaction: a save refused or failed
// writes nothing and leaves `raport` and the definition as they were. The manual filter is stored
// with apostrophes (and kept so in `opcje`). With `dostepFirmy` the access rows of every user
// group of that company (NadajDostepGrupom) are written in the same transaction.
WynikZapisu ZapiszZestawienie(db::Connection& c, kelda::RAPORT& raport, OpcjeZestawienia& opcje,
                              const PolaZestawienia& pola, bool nowy, double uzytkownik,
                              std::optional<double> dostepFirmy = std::nullopt);

// Replaces the definition with the one saved for report `id`: options, then the fields in their
// places. Without a saved definition the options stay cleared and there are no fields. An id to be
// asked before every run (ZAPYTAJIDn) is cleared; the manual filter holds backquotes for apostrophes.
// False when nothing is saved under the id; throws db::DbError when the database fails.
bool WczytajZestawienie(db::Connection& c, double id, OpcjeZestawienia& opcje, PolaZestawienia& pola);

// The access of every user group of a company to a statement: its rows DOSTEPDORAPORTOW replaced
// by one row of full access per group. Throws db::DbError.
void NadajDostepGrupom(db::Connection& c, double idRaportu, double idFirmy);

// The exported procedures. ZAPISZRAPORT gives 1 when saved, 0 when refused or failed (the user is
// told why: an empty or taken name, a failing database). ODCZYTRAPORTU leaves an empty definition
// when the database fails (the error is in the runtime's error status).
std::uint8_t ZAPISZRAPORT(std::uint8_t nowy);
// ZAPISZRAPORT, with `dostepGrup` also the access rows of every group of GLO:ID_FIRMY in the save's
// transaction (the designer's save of a new statement or of the wizard's).
std::uint8_t ZapiszRaport(std::uint8_t nowy, bool dostepGrup);
void ODCZYTRAPORTU(std::int32_t id);

// The saved statement `id` made the calling thread's, as the designer opens one to edit it: its
// catalogue row in the RAPORT buffer, its definition in QU1 and Q1 (ODCZYTRAPORTU). "" when done,
// else why not, in Polish ("nie ma zestawienia kreatora o identyfikatorze 5.", a database that
// fails); the buffer and the definition are then as they were.
std::string OtworzZestawienie(double id);

}  // namespace kv
