#pragma once
// Globals and groups of the data library, and the request and response of the calling thread.
//
//   GLO.ID_FIRMY, GLO.DRUKUJTEKSTOWO ...   the `GLO:` globals (one instance, shared by every thread)
//   PRL.FILTR, PRL.KONTEKST ...            the launch parameters PARAMETRYRPORTUG
//   GENCRM.TYTUL ...                       the CRM task request
//   FILTRYDOSTEPU.DOKUMENTY_HANDLOWE ...   the user's access conditions
//   GLOBALREQUEST, GLOBALRESPONSE          per thread
//   GLO.KOL_KLASYFIKATOROW                 per thread: the additional-field definitions
//
// The fields are declared in platform/kelda/groups.kvt. A host that speaks C sets them by name
// (SetGlobal, KELDA_SETGLOBAL): "GLO:ID_FIRMY", "PRL:FILTR", "GLOBALREQUEST".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelda/tables.h"

namespace kv::kelda {

// The window's request and answer, one pair per thread: request 4 asks a browse to let the user
// pick a row; response 1 completed, 2 cancelled.
extern thread_local std::uint8_t GLOBALREQUEST;
extern thread_local std::uint8_t GLOBALRESPONSE;

// One definition of an additional field (classifier) of a database table.
struct KlasyfikatorPola {
  CString<31> TABELA;   // "Dokument_handlowy", "Kontrahent", ...
  std::int32_t POZYCJA = 0;  // from 1
  CString<51> NAZWA;    // the field's display name
  std::uint8_t AKTYWNY = 0;  // 0 inactive
};
// The calling thread's list of additional-field definitions (GLO:KOL_KLASYFIKATOROW).
std::vector<KlasyfikatorPola>& KOL_KLASYFIKATOROW();

// Sets a global or a field of a group by its name as the product writes it ("GLO:ID_FIRMY",
// "PRL:FILTR", "QU1:FILTR_RECZNY", "GLOBALREQUEST"), or a field of the calling thread's record
// buffer by its table's prefix ("RAP:NAZWA"); numbers are read from text ('.' or ',' as the decimal
// mark). Gives "" when done, else the reason in Polish (unknown name, text that is no number).
std::string SetGlobal(std::string_view name, std::string_view value);
// The value of a global as text; nullopt for an unknown name.
std::optional<std::string> GetGlobal(std::string_view name);
// Every name SetGlobal takes, in the order of the definitions.
std::vector<std::string> GlobalNames();

// Clears every global and group to the values the library has when it is loaded.
void ResetGlobals();

}  // namespace kv::kelda

extern "C" {
// Sets a global by name for hosts that speak C: 0 when done, -1 with an unknown name or a bad value.
int KELDA_SETGLOBAL(const char* name, const char* value);
}
