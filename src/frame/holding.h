#pragma once
// Whether a record is held for editing. The product's tables keep in SEMAFOR the id of the user who
// holds the record; a record is held when that id is above 0, free when it is 0, below 0 or NULL
// (read as 0). The contractor browse's choice checks, its colours and the record's status follow
// this one rule, and so does the report choice.
#include <string>
#include <string_view>

namespace kv {

inline bool Zajety(double semafor) { return semafor > 0; }

// The same as an SQL condition on a column ("A.SEMAFOR"): NULL counts as 0.
inline std::string ZajetySql(std::string_view kolumna) { return "isnull(" + std::string(kolumna) + ",0)>0"; }

}  // namespace kv
