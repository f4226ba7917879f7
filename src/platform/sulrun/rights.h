#pragma once
// Rights of the logged-in user (GLO:ID_UZYTKOWNIKA), from the rights tables of the product's
// database: users and their groups, rights per report and named rights (see docs/sulrun.md).
#include <cstdint>
#include <string_view>

namespace kv::sulrun {

// Answers of DOSTEPDORAPORTUOK.
inline constexpr std::uint8_t kReportNoAccess = 0;  // may not run the report
inline constexpr std::uint8_t kReportFull = 1;      // may run it and edit its variants
inline constexpr std::uint8_t kReportRunOnly = 2;   // may run it, not edit its variants

// The user's access to report `reportNumber`. An administrator has full access; a user who is not
// active has none. A row for the user decides, else the best row of the user's groups (the report
// rights' and, for a designer statement, its access rows DOSTEPDORAPORTOW), else full access
// (reports are open unless restricted). 0 when the rights cannot be read (error 90).
std::uint8_t DOSTEPDORAPORTUOK(std::int32_t reportNumber);

// 1 when the user has the named right ("ArtykCenOZ", "EKontr" ...), 0 without it. `objectId` is
// the warehouse (or company) the right is asked for, 0 for none: a right given for object 0 holds
// for every object. A row for the user decides (one for this object before one for every object),
// else the user's groups (one group granting is enough), else the right's default in the catalogue;
// a right the catalogue does not know is not given. 0 when the rights cannot be read (error 90).
std::uint8_t POBIERZUPRAWNIENIE(std::string_view right, std::int32_t objectId = 0);

// The access condition on contractors (over alias "A.") of a right that limits the user to the
// contractors on his list: '' when the user has `right` (no limit), else the contractors of the
// user's list of contractors (SUL_LISTA_OBIEKTOW, kind 120). `option` is accepted and changes
// nothing.
std::string FILTRUPRAWTYLKOWGLISTZAZN(std::string_view right, std::uint8_t option = 0);

// Reloads the user's report rights. The rights are read from the database at every question, so
// a change is seen at once and there is nothing to reload; kept for the callers that ask for it.
void LADUJUPRAWNIENIARAPORTU();

}  // namespace kv::sulrun
