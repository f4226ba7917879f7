#pragma once
// The output step of a report run, the PDF writer and the recipients of a document's e-mail.
//
// ObsluzWynikRaportu(preview, pages, documentId) is called by the report frame when a run has made
// its pages, before any preview or print. By the output mode PDFG it writes the pages into a PDF
// (the user's PDF folder, or the temporary folder for a carrier file), opens it in the viewer,
// mails it, stores it in the e-document archive, and removes a carrier file again. It gives the
// PDF written, or '' when none was written.
//
//   run         PDFG set                           file                      then
//   PDF         REPORT_PDF GENERATE SAVEAS         the user's PDF folder     viewer ("pdfkonfprzegl"), kept
//   e-mail      REPORT_PDF GENERATE SENDMAIL       the temporary folder      mailed, removed
//   archive     REPORT_PDF GENERATE OBRAZEDOK      the temporary folder      archived, removed
//   print       (none)                             a trade document's image under "ZapiszObrazEDok"
//
// The save dialog is shown for a PDF run when "pdfkonfplik" asks for it (not in group runs) and
// whenever the user's PDF folder is missing. A cancelled dialog leaves GLOBALRESPONSE 2 and makes
// nothing. A mail that was not handed over sets BLADMAILA and tells the user (not in group runs);
// a run without pages mails and archives nothing.
//
// File names come from document titles, report names and user scripts: they are made safe to use
// as one file name (no folder can be reached through them), and a carrier file never takes the
// name of a file that exists already (two runs at once get two files).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::report {
class PageQueue;
}

namespace kv {

std::string ObsluzWynikRaportu(std::uint8_t preview, report::PageQueue& pages, double documentId);
// The same with the base name the run set for its own pages (RamaRaportu::UstawNazwePdf) in place of
// NAZWARAPORTUPDF, which another run may have changed since.
std::string ObsluzWynikRaportu(std::uint8_t preview, report::PageQueue& pages, double documentId,
                               std::string_view baseName);

// Writes every page of the queue, in order, each at the first page's size; 1 when the file was
// written, 0 for an empty queue (no file is made) or a file that could not be written.
std::uint8_t ZapiszStronyDoPdf(const report::PageQueue& pages, std::string_view file);
// Why the PDF `file` was not written, in Polish with its path: "Nie można zapisać pliku PDF
// „/srv/x.pdf”: nie ma folderu „/srv”" (what the file system shows, else the writer's own text).
std::string TekstBleduPdf(const std::string& file);

// The e-mail recipients of a contractor's printouts, several separated by ";": its own address,
// its default contact's or all its contacts' addresses, as the contractor's settings choose.
// Leaves the copy addresses in ADRESYDW and the contractor in the CRM task request.
std::string POBIERZEMAILKONTRAHENTA(double contractorId, double unused = 0);

// The e-mail recipients of a printout for its payer by the payer's kind: a contractor's ("k") as
// POBIERZEMAILKONTRAHENTA gives them. An employee ("p"), an office ("u") or another payer is no
// contractor, and its id is no contractor's: no recipients, and the copy addresses ADRESYDW of an
// earlier printout are emptied too.
std::string AdresaciPlatnika(std::string_view payerKind, double payerId);

// Creates an empty file under `path`, or, when a file of that name exists, under the same name
// with "_2", "_3" ... before its extension (the first free one), and gives the name taken; ''
// when the folder cannot take a file. The name is the caller's alone: another run asking at the
// same moment gets another one.
std::string ReserveFreeFile(const std::string& path);

}  // namespace kv
