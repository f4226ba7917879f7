#pragma once
// The export of a statement's result list (LIS) to the file QU1:NAZWAPLIKU: a spreadsheet (.xls,
// through the spreadsheet writer platform/xlswrite) or a text file of quoted values (CSV and TXT
// share one format, through the run-time library's text export, platform/sulrun/text_export.h).
// docs/designer.md tells the cells and lines.
//
//   ZALADUJLISTE();
//   QU1.NAZWAPLIKU = "/home/ala/zestawienie.xls";
//   if (EXPORTDOEXCELA(1)) ...           // 1 spreadsheet, anything else text
//
// Nothing is written for a list whose load failed. A file that cannot be made is reported ("Błąd
// tworzenia pliku!|" or "Błąd otwarcia pliku!|" with the reason) and the previous file at the
// name stays as it was: both routes write beside the target and put the file in its place when it
// is complete. A line of the text route that cannot be written asks whether to end the export
// ("…|Czy zakończyć eksport?"): Yes keeps what was written, No goes on with the next line.
#include <cstdint>
#include <string>

#include "designer/definicja_zestawienia.h"
#include "designer/lista_zestawienia.h"

namespace kv {

struct WynikEksportu {
  bool zapisano = false;     // the file is in place
  std::size_t wiersze = 0;   // rows of the list written (the caption line not counted)
  bool przerwano = false;    // the person ended the export after a line that failed
};

// The column separator of the text route: the first character of the user's setting
// "ZnakDoExcela"; when it is empty, a blank, "S" or "s", the system list separator; when that is
// empty too, "," after telling the user. A double quote or a line break cannot separate columns:
// the user is told and the system list separator is used.
std::string ZnakSeparatoraEksportu();

// Writes `lista` by the definition to `plik`: the spreadsheet route with `arkusz`, else the text
// route with `separator`.
WynikEksportu EksportujListe(const ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                             const std::string& plik, bool arkusz, const std::string& separator);

// The exported procedure: LIS of the calling thread to QU1:NAZWAPLIKU; `arkusz` 1 the spreadsheet,
// anything else the text file. GLOBALRESPONSE 1 when the file was written, else 2. The same
// outcome as the result.
WynikEksportu EXPORTDOEXCELA(std::uint8_t arkusz = 0);

// "1 wiersz", "3 wiersze", "65 537 wierszy": a number of rows in Polish, thousands apart.
std::string LiczbaWierszy(std::size_t n);

}  // namespace kv
