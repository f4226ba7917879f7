#pragma once
// WykazDokMag_Rap (report 12, layouts/kolva033.kvl): the register of warehouse documents,
// "Rejestr dokumentów magazynowych", one line per receipt or issue document of registration mode 0
// with its trade document, contractor (or the target warehouse), net and gross value and value at
// purchase prices, and the totals (docs/analyses.md).
#include <cstdint>
#include <string>

namespace kv::analizy {

// The warehouse condition of the variant's keys `Magazyny` and `IdMagazynu`, with its trailing
// " and ": 0 and 0 the session's warehouse, 1 and 0 every warehouse of the session's company, 2 and
// an id above 0 that warehouse; '' for any other combination.
std::string WarunekMagazynuRejestru(std::uint8_t magazyny, double idMagazynu, double biezacyMagazyn, double firma);

}  // namespace kv::analizy

namespace kv {
void WykazDokMag_Rap(std::uint8_t podglad);
}
