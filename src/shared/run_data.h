#pragma once
// Output modes and the library-wide run data: the values that pass between the launch window, the
// family dispatchers, the report frame, the output step, group printing and the printouts outside
// any argument list. Each is one instance for the whole library, shared by every thread and safe
// to read and write from any of them (numbers are atomics, texts are guarded); a report that the
// host starts while a group run is under way sees the group's values. All are 0 or empty when the
// library is loaded.
//
//   PDFG.REPORT_PDF = 1;  ...  if (PDFG.REPORT_PDF == 1) ...
//   NAZWARAPORTUPDF = "KP 12/2024";  std::string nazwa = NAZWARAPORTUPDF.clip();
#include <cstdint>
#include <string>

#include "platform/kelda/shared.h"
#include "shared/opcje_zamowien.h"

namespace kv {

// The output-mode group: how a run hands on its pages.
struct GrupaPDFG {
  kelda::Shared<std::uint8_t> REPORT_PDF;  // the run produces a file: pages go to the output step only
  kelda::Shared<std::uint8_t> GENERATE;    // make a PDF of the pages
  kelda::Shared<std::uint8_t> SAVEAS;      // keep the PDF where the user's PDF settings say
  kelda::Shared<std::uint8_t> SENDMAIL;    // send the PDF by e-mail
  kelda::Shared<std::uint8_t> OBRAZEDOK;   // store the PDF in the e-document archive

  // All five fields 0 (in their order).
  void Wyczysc();
};
extern GrupaPDFG PDFG;

// When to request a CRM task: 1 after an e-mail run, 2 after a print, 3 after both, 4 never, 0 not
// yet read.
extern kelda::Shared<std::uint8_t> TRYBCRM;
// Output of a group run: 0 print, 1 PDF, 2 e-mail, 3 e-document archive.
extern kelda::Shared<std::uint8_t> TRYBGRUPOWY;
// Interest table chosen once for a group run of payment demands.
extern kelda::Shared<std::int32_t> TABELAODSETEKGRUPY;
// 1 when the user chose another printer while printing from the preview.
extern kelda::Shared<std::int32_t> ZMIENIONODRUKARKE;
// Base name of the PDF file and report name of the CRM task.
extern kelda::SharedText<199> NAZWARAPORTUPDF;
// PDF name given by the user script of the hook before the launch; wins over NAZWARAPORTUPDF.
extern kelda::SharedText<50> NAZWAPDFZESLOTU;
// Mail text typed for a group e-mail (up to 1000 characters).
extern kelda::SharedText<1000> TRESCMAILA;
// Copy addresses of the mail.
extern kelda::SharedText<254> ADRESYDW;
// 1 when the last mail was not sent.
extern kelda::Shared<std::uint8_t> BLADMAILA;
// The report's fast-print-with-graphics flag; 0 with fast print hides graphic controls.
extern kelda::Shared<std::uint8_t> SZYBKIZGRAFIKA;
// Bill mode of the invoice printout: 1 exactly while EXECKTRAP runs report 23.
extern kelda::Shared<std::uint8_t> TRYBRACHUNKU;
// Default footer line of the printouts.
extern kelda::SharedText<254> STOPKADOMYSLNA;
// Full name of the file the library's file exports (tax book, factoring, RAKS) wrote last; empty
// until one has written a file.
extern kelda::SharedText<260> NAZWAPLIKUEKSPORTU;

// The order printouts' options, which EXECZDRAP loads and sets before some numbers, are the
// thread's own (shared/opcje_zamowien.h).

// What one report run tells its dispatcher besides GLOBALRESPONSE; one per thread, cleared by the
// dispatcher before it calls the procedure.
struct PrzebiegRaportu {
  // The run ended on an error (a failed statement, a view filter that could not be set, a failed
  // read): it did not complete, whatever else says so, and locks nothing.
  bool blad = false;
  // The document the printout really printed, when it found it through another id (an invoice
  // printed from its warehouse document): the lock applies to this one. 0: the id it was given.
  double idDokumentu = 0;
  // The run completed and its document was to be locked, but the lock failed (a busy, read-only or
  // full database): what the person was told, "" when the lock did not fail.
  std::string bladBlokady;
};
PrzebiegRaportu& BiezacyPrzebiegRaportu();

// How the report runs of the calling thread ended, counted by the family dispatchers and the
// launchers of outside report programs; a group run compares the counts before and after each of
// its documents. One per thread; never cleared.
struct LicznikPrzebiegow {
  long ukonczone = 0;     // completed (GLOBALRESPONSE 1)
  long nieukonczone = 0;  // ran and did not complete (no data, refused, cancelled, failed)
  long niedostepne = 0;   // the number's report procedure is not built in this version
  long uruchomione = 0;   // handed to an outside report program that was started
  long bledyPoczty = 0;   // e-mails of the output step not sent (BLADMAILA set on this thread)
  std::string tytulBleduPoczty, powodBleduPoczty;  // the last one's subject and reason
};
LicznikPrzebiegow& PrzebiegiWatku();

// Whether the calling thread is a group run's (the dispatchers then count a report that is not
// built in this version without a warning for every document: the group's final message says it).
bool& WatekWydrukuGrupowego();

}  // namespace kv
