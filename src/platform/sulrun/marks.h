#pragma once
// Marked rows: the records the user ticked in the host or in a browse, kept in `zaznaczone`
// (id, uzycie, id_sesji) by object-type code ("use code": 1 warehouse documents, 4 trade
// documents, 120 contractors ...) for the logged-in user (id_sesji = GLO:ID_UZYTKOWNIKA).
#include <cstdint>
#include <string_view>

#include "platform/runtime/window.h"

namespace kv::sulrun {

// Ticks object `id` (nothing happens when it is ticked already).
void ZAZNACZSQL(std::int32_t useCode, double id);
// Unticks object `id`.
void ODZNACZSQL(std::int32_t useCode, double id);
// Unticks every object of the use code.
void ODZNACZALLSQL(std::int32_t useCode);
// Ticks every row that `sql` gives, the object id taken from its column `keyColumn` ("A.ID_KONTRAHENTA":
// a leading alias does not count); gives the number of the statement's objects, all ticked now.
std::int32_t ZAZNACZALLSQL(std::int32_t useCode, std::string_view sql, std::string_view keyColumn);
// Inverts the tick of every row that `sql` gives (ticked objects outside the statement stay as they
// are); gives the number of the statement's objects ticked afterwards.
std::int32_t INWERSJASQL(std::int32_t useCode, std::string_view sql, std::string_view keyColumn);
// The number of objects the user ticked under the use code.
std::int32_t ILEZAZNACZONYCH(std::int32_t useCode);

// Saves the user's ticks of `useCode` as the set `saveCode` (replacing the set saved before) and
// gives 1; gives 0 and leaves the saved set as it was when nothing is ticked.
std::uint8_t ZACHOWAJ_TAVRO_ZAZNACZONE(std::int32_t useCode, std::int32_t saveCode);
// Puts the set saved as `saveCode` back as the user's ticks of `useCode` (replacing them) and gives
// 1; gives 0 and changes nothing when no set was saved.
std::uint8_t PRZYWROC_TAVRO_ZAZNACZONE(std::int32_t useCode, std::int32_t saveCode);

// Writes the count of ticked objects onto a control of a window: "Ilość zaznaczonych " + `noun`
// (in the genitive plural, "kontrahentów") + " : " + the count. A label the window lacks changes
// nothing. `option` is accepted and changes nothing.
void DISPLAYZAZNACZONE(runtime::Window& window, std::string_view control, std::int32_t count, std::string_view noun,
                       std::int32_t option = 0);

}  // namespace kv::sulrun
