#pragma once
// The definitions library: user scripts attached to slots.
//
// A slot is a named place in the library's work ("XGWW1" before a report launch, "XGWW2" after it)
// where the administrator may hang a script of SQL statements, kept in the product database
// (table SUL_SLOT). Before running a slot the caller sets the slot's variables; the script reads
// them, may change those marked for reading back, and may refuse the step.
//
// A script is a list of SQL statements in the product's dialect, separated by ";" or by lines
// holding only "GO"; each runs on its own (there is no procedural batch). Inside a statement:
//   $Name                     the value of the slot variable Name, passed as a bound parameter of
//                             the variable's SQL type (never pasted into the text)
//   select ... as [$Name]     a result column named after a variable marked for reading back sets
//                             that variable from the statement's first row
//   select ... as [$Wynik]    0 refuses the step: the script stops and the slot answers 0
// Besides the variables the caller set, every script sees $NumerRaportu, $IdDokumentu, $Parametr
// (the run's arguments), $Gniazdo (the slot's name) and $IdUzytkownika (the logged-in user).
// Variable names ignore letter case. A slot without an active script runs nothing and refuses
// nothing. A script that fails (a statement the database rejects, an unknown variable) is shown to
// the user as a warning and refuses the step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/component.h"

namespace kv::suldef {

void SULDEF_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void SULDEF_KILL();
bool Running();

// Sets a variable of `slot` for the calling thread: its name ("$Raport_NazwaRaportuPDF"), SQL type
// ("varchar(50)", "tinyint", "int", "decimal(15,2)" ...), value as text, and whether the script may
// change it for the caller to read back (1) or only reads it (0). Setting it again replaces it.
void SLOTY_USTAWZMIENNA(std::string_view slot, std::string_view name, std::string_view sqlType, std::string_view value,
                        std::uint8_t readBack);

// Runs the script of `slot` with the calling thread's variables of the slot: 1 go on, 0 the script
// refused (or failed).
std::int32_t SLOTY_RUN(std::string_view slot, double reportNumber, std::int32_t parameter, double documentId);

// The value of a slot variable as text ('' for an unknown one).
std::string SLOTY_POBIERZZMIENNA(std::string_view slot, std::string_view name);

// Forgets the calling thread's variables of `slot`.
void SLOTY_KASUJZMIENNEGNIAZDA(std::string_view slot);

// Why the calling thread's last SLOTY_RUN refused ('' when it did not).
const std::string& LastSlotMessage();

// --- The slot definitions in the database.
struct SlotScript {
  std::string name;   // "XGWW1"
  std::string group;  // "WYDRUKI"
  std::string description;
  std::string script;
  bool active = false;
};
// The slots whose names start with `prefix` (any letter case) in `group` ('' any group), by name.
// On a database error gives an empty list and `error`.
std::vector<SlotScript> Slots(std::string_view prefix, std::string_view group, std::string* error = nullptr);
// Stores a slot's definition (inserted or replaced). False with `error` on failure.
bool SaveSlot(const SlotScript& slot, std::string* error = nullptr);

// The slots the library runs, with what their scripts may read ("XGWW1" and "XGWW2", group
// "WYDRUKI"); the editor offers them before they have a script.
struct KnownSlot {
  const char* name;
  const char* group;
  const char* description;
  const char* variables;
};
const std::vector<KnownSlot>& KnownSlots();

// The named right to edit the slot scripts: a script runs as SQL in every user's report launches,
// so only administrators and those given this right may change one (no one by default).
inline constexpr const char* kSlotEditRight = "SkryptyGniazd";

// The slot editor: the slots of `prefix` in `group` (the known ones and those in the database),
// each with its description, active switch and script; "Zapisz" stores the slot shown. Moving to
// another slot or closing with changes not stored asks whether to store them. Answers (and leaves
// in GLOBALRESPONSE) 1 when something was stored, else 2. A user without kSlotEditRight is told so
// and the editor does not open (2).
std::uint8_t EDYTUJSLOTY(std::string_view prefix, std::string_view group);

// One statement of a script with the variables it reads, in the order of its parameters.
struct ScriptStatement {
  std::string sql;  // with "?" for each variable
  std::vector<std::string> variables;
};
// Splits a script into statements (quotes, [names], comments respected).
std::vector<ScriptStatement> SplitScript(std::string_view script);

}  // namespace kv::suldef
