#pragma once
// What a host sets before it launches a report: the user, company and warehouse, the period, any
// global or launch parameter by name, the rows the user marked, and the report's variant. The
// `kolvantera` program and hosts that speak C set up a launch through it.
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct SesjaHosta {
  double report = 0;                 // the report about to run (its variant is loaded)
  std::vector<std::string> sets;     // "GLO:ID_MAGAZYNU=2", "PRL:KONTEKST=KT_FV_S"
  std::string from, to;              // the period, "RRRR-MM-DD" ("" keeps it)
  std::string today;                 // "RRRR-MM-DD": the day the library takes as today ("" keeps the
                                     // clock as it is: the real day unless the host set another)
  std::vector<std::string> marks;    // "3:12,15": object-type code, then ids
  std::optional<double> variant;     // else the user's default variant, else the report's first
  bool silent = true;                // GLO:EXECRAPTRYBCICHY 1: no window waits for a person
};

// Sets the session up in this order: the day taken as today (the runtime's clock: that day, the
// real time of day), the defaults of a session (user, company and warehouse 1, base currency PLN,
// the temporary and working folders, GLO:CUDOCUMENTS the user's documents folder), the period
// (GLO:DATA_OD, GLO:DATA_DO and its description GLO:ZAKRESOPIS, "01.01.2024 - 31.03.2024"), the
// globals and parameters given, the marked rows (of the user then current), the report's variant.
// Gives "" when done, else what was wrong
// (Polish), with nothing after it set.
std::string UstawSesjeHosta(const SesjaHosta& sesja);

// Replaces the current user's marked rows of object-type code `uzycie` by `ids`. "" when done, else
// the reason (Polish).
std::string UstawZaznaczone(int uzycie, const std::vector<double>& ids);

}  // namespace kv
