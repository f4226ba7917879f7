#pragma once
// EKSPORTDOWIMERA: the window "Eksport dokumentów do programu Wimerio" (module kolva081), in which
// the user sends trade documents to the tax-book program: those of the host's document list
// (GLO:KONTEKST "ListaDH": what it shows or what the user marked, as its filter says) or, opened
// from elsewhere, those of the period. One TaxBookLineExt per document in the compatibility mode
// chosen, to a file or by e-mail; the exported documents can be marked as booked, which happens
// only once the file is in place (file mode) or the mail was sent (mail mode), in one transaction.
// docs/exports.md tells the window and the run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "registers/exports/plik_wymiany.h"

namespace kv {

// The SQL condition of the documents to export: the host list's filter (FILTR through
// PRZYGOTUJFILTR over alias a., and FILTRSQL without its first character) when `kontekst` is
// "ListaDH", else the company and the issue dates of the period (an end of 0: none); booked
// documents left out when `pominZaksiegowane`.
std::string FiltrEksportuDoWimera(const std::string& kontekst, const std::string& filtr, const std::string& filtrSql,
                                  double firma, DayNumber od, DayNumber doDnia, bool pominZaksiegowane);
// The export's query for a condition; `pelnaNazwa` the full name column, else the short one.
std::string ZapytanieEksportuDoWimera(const std::string& filtr, bool pelnaNazwa);
// Whether an unconfirmed intra-Community delivery (FUE) is among the documents of the condition.
bool NiepotwierdzoneWdt(const std::string& filtr);

struct WynikEksportuDoWimera {
  bool zapisano = false;
  std::vector<double> dokumenty;  // the ids written, in the order of their lines
};

// Writes the file `plik` of the documents of `filtr` in mode `tryb`. No document: nothing written,
// `zapisano` false and `blad` empty. A failure: nothing left behind, `blad` says what failed.
WynikEksportuDoWimera ZapiszEksportDoWimera(const std::string& plik, const std::string& filtr, int tryb,
                                            const OpisyZdarzen& opisy, bool pelnaNazwa, std::string& blad);

// Marks the documents as booked, all in one transaction; "" when done, else why not (none marked).
std::string OznaczZaksiegowane(const std::vector<double>& dokumenty);
// The same for trade and financial documents together (DOKUMENT_FINANSOWY), in one transaction.
std::string OznaczZaksiegowane(const std::vector<double>& handlowe, const std::vector<double>& finansowe);

// The full name of the file a name typed in the window stands for: a name without a folder ("/" or
// "\") goes into `folderDokumentow`.
std::string PelnaNazwaPlikuWymiany(const std::string& nazwa, const std::string& folderDokumentow);

// The window; GLOBALRESPONSE 1 only after a completed export.
void EKSPORTDOWIMERA();

}  // namespace kv
