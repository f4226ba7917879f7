#pragma once
// REJESTRDOWIMERA (report 25): the trade documents of a period into a tax-book exchange file, one
// TaxBookLine per document (registers/exports/plik_wymiany.h). The variant chooses the
// contractors, the warehouses, the side and whether corrections go in (editor RejestrDoWimera_War);
// the run asks for the file ("Zapisz plik jako"), the period (PYTAJOZAKRESDAT) and, when the variant
// says so, the group, contractor and warehouse. docs/exports.md tells the run.
#include <cstdint>
#include <string>

#include "platform/runtime/datetime.h"

namespace kv {

// The variant keys of the export, in the editor's order of fields.
struct OpcjeRejestruDoWimera {
  std::uint8_t ZAPYTAJOKONTRAHENTA = 0;
  std::uint8_t ZAPYTAJOGRUPE = 0;
  std::uint8_t DOSTAWCA = 0;  // 0 all, 1 one contractor, 2 a classification, 3 a price group
  std::uint8_t MAGAZYNY = 0;  // 0 the current warehouse, 1 all, 2 one
  std::uint8_t ZAPYTAJOMAGAZYN = 0;
  double IDKONTRAHENTA = 0;
  double IDGRUPY = 0;
  double IDMAGAZYNU = 0;
  std::uint8_t KOREKTY = 0;          // 1 corrections left out
  std::uint8_t RODZAJDOKUMENTU = 0;  // 0 purchases and sales, 1 purchases, 2 sales
};

// The keys of the loaded variant (WARTOSCPARAMETRU; a missing key is 0).
OpcjeRejestruDoWimera CzytajOpcjeRejestruDoWimera();

// The contractor and warehouse conditions of the options (0: `biezacyMagazyn`), shared by the exports
// that choose their documents so.
std::string WarunkiKontrahentaIMagazynu(const OpcjeRejestruDoWimera& o, double biezacyMagazyn);
// The browses the options ask for at the run, in order: the classification or price group, the
// contractor, the warehouse; each choice replaces the stored id. False when one is cancelled.
bool ZapytajOKontrahentaIMagazyn(OpcjeRejestruDoWimera& o);

// The conditions of the options after the period: contractor, warehouse (0: `biezacyMagazyn`),
// kind, corrections, company.
std::string WarunkiRejestruDoWimera(const OpcjeRejestruDoWimera& o, double firma, double biezacyMagazyn);
// The export's query for the period `od` ... `doDnia` (0: no end).
std::string ZapytanieRejestruDoWimera(const OpcjeRejestruDoWimera& o, DayNumber od, DayNumber doDnia, double firma,
                                      double biezacyMagazyn);

// What a run wrote, for its callers and tests.
struct WynikRejestruDoWimera {
  bool zapisano = false;
  std::string plik;
  std::int64_t dokumenty = 0;
  std::string bezMiejsca;  // "23 (dokumentów: 15), 8 (dokumentów: 3)": codes without a slot
};

// Writes the file `plik` for the options and period; a failure says what failed in `blad` and
// leaves no file (an earlier one as it was).
WynikRejestruDoWimera ZapiszRejestrDoWimera(const std::string& plik, const OpcjeRejestruDoWimera& o, DayNumber od,
                                            DayNumber doDnia, std::string& blad);

// The report procedure: GLOBALRESPONSE 1 only when the file was written.
void REJESTRDOWIMERA(std::uint8_t podglad);

}  // namespace kv
