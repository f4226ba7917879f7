#pragma once
// The family dispatchers: a report number of one family becomes a call of the report procedure
// that prints it, with the arguments its table names; after a completed print three of them lock
// the printed document when the system configuration asks for it.
//
//   EXECKTRAP  numbers 1-100        EXECZDRAP  201-300
//   EXECVNRAP  101-200 and 490-500  EXECSLRAP  301-400
//
// Each takes the report number, the document id and the preview flag, runs on the caller's thread
// and returns when the report procedure has finished and the lock step is done; the outcome is in
// the thread's GLOBALRESPONSE (1 completed, 2 not). A number in no row runs nothing. A number whose
// procedure is not built in this version shows a Polish warning naming the report, leaves
// GLOBALRESPONSE 2 and locks nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_registry.h"

namespace kv {

void EXECKTRAP(double numer, double id, std::uint8_t podglad);
void EXECVNRAP(double numer, double id, std::uint8_t podglad);
void EXECZDRAP(double numer, double id, std::uint8_t podglad);
void EXECSLRAP(double numer, double id, std::uint8_t podglad);

// --- The tables, as the dispatchers read them.

// What follows the preview flag in the call.
enum class ArgumentyWiersza {
  Brak,      // nothing
  Id,        // the document id
  Bajt,      // one flag (bajt1)
  BajtyId,   // two flags, then the document id
  ZeroId,    // 0 in place of the document id, whatever id was given
};

// What the dispatcher does around the call.
enum class AkcjaWiersza {
  Brak,
  TrybRachunku,  // TRYBRACHUNKU := 1 before the call, 0 after it
  FakturaProForma,          // OpcjeWydrukuZamowien.FAKTURA := 1 before the call
  PotwierdzenieZamowienia,  // OpcjeWydrukuZamowien.FAKTURA := 2 before the call
  Suma,                     // OpcjeWydrukuZamowien.SUMA := 1 before the call
};

struct WierszDyspozytora {
  std::vector<long> numery;
  std::string_view procedura;
  ArgumentyWiersza argumenty = ArgumentyWiersza::Brak;
  std::uint8_t bajt1 = 0;
  std::uint8_t bajt2 = 0;
  AkcjaWiersza akcja = AkcjaWiersza::Brak;
  // When set: `procedura` runs only when the loaded variant's parameter `kluczWariantu` reads
  // `wartoscWariantu` (whole texts, trailing blanks ignored); otherwise `proceduraInaczej` runs.
  std::string_view kluczWariantu = {};
  std::string_view wartoscWariantu = {};
  std::string_view proceduraInaczej = {};
};

enum class Dyspozytor { KT, VN, ZD, SL };
std::string_view NazwaDyspozytora(Dyspozytor d);  // "EXECKTRAP" ...

const std::vector<WierszDyspozytora>& TabelaDyspozytora(Dyspozytor d);
// The row that a number runs, or nullptr.
const WierszDyspozytora* WierszNumeru(Dyspozytor d, double numer);
// The procedure that the row runs now (the variant decides for rows with a variant key).
std::string_view ProceduraWiersza(const WierszDyspozytora& w);
// The C++ signature a procedure must have to take the row's arguments.
KsztaltProcedury KsztaltWiersza(const WierszDyspozytora& w);

// The lock of printed documents after a completed print.
enum class WarunekBlokady {
  ChybaZeNie,  // locks unless the configuration value is "Nie" (empty locks)
  Tak,         // locks only on "Tak"
};
enum class DokumentBlokady { Handlowy, Magazynowy, Finansowy, Zamowienie };
struct RegulaBlokady {
  Dyspozytor dyspozytor;
  std::vector<long> numery;
  std::string_view klucz;  // configuration key, scope "s"
  WarunekBlokady warunek;
  DokumentBlokady dokument;
};
const std::vector<RegulaBlokady>& RegulyBlokady();

// The lock statement for a document, as it is sent. `kontekst` is the launch context
// (PRL:KONTEKST): for a warehouse lock in the context of a trade document it locks every
// warehouse document of that trade document.
std::string ZapytanieBlokady(DokumentBlokady dokument, double id, std::string_view kontekst);

// The warning of a number whose procedure is not built in this version.
std::string TekstBrakujacejProcedury(long numer, std::string_view procedura);

}  // namespace kv

namespace kv {
// The dispatcher of the number's family (KT, VN, ZD or SL); a number of no family runs nothing.
void ExecRaport(double numer, double id, std::uint8_t podglad);
// The row that a number runs in its family's dispatcher, or nullptr (no family, or no row).
const WierszDyspozytora* WierszRaportu(double numer);
}  // namespace kv
