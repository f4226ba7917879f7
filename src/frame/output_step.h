#pragma once
// The output step of a report run, the PDF writer and the recipients of a document's e-mail.
//
// ObsluzWynikRaportu(preview, pages, documentId) is called by the report frame when a run has made
// its pages, before any preview or print. By the output mode PDFG it writes the pages into a PDF
// (the user's PDF folder, or the temporary folder for a carrier file), opens it in the viewer,
// mails it, stores it in the e-document archive, and removes a carrier file again. It gives the
// PDF written, or '' when none was written.
//
// File names come from document titles, report names and user scripts: they are made safe to use
// as one file name (no folder can be reached through them), and a carrier file never takes the
// name of a file that exists already.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::report {
class PageQueue;
}

namespace kv {

std::string ObsluzWynikRaportu(std::uint8_t preview, report::PageQueue& pages, double documentId);

// Writes every page of the queue, in order, each at the first page's size; 1 when the file was
// written, 0 for an empty queue (no file is made) or a file that could not be written.
std::uint8_t ZapiszStronyDoPdf(const report::PageQueue& pages, std::string_view file);

// The e-mail recipients of a contractor's printouts, several separated by ";": its own address,
// its default contact's or all its contacts' addresses, as the contractor's settings choose.
// Leaves the copy addresses in ADRESYDW and the contractor in the CRM task request.
std::string POBIERZEMAILKONTRAHENTA(double contractorId, double unused = 0);

// A name made from outside text, fit to be one file name: path separators, "..", control
// characters and the characters that file systems reserve become "_", blanks too; at most 200
// bytes (cut on a character boundary); "wydruk" when nothing is left.
std::string SafeFileBase(std::string_view name);
// folder + "/" + base + ".pdf", no separator doubled ("\" ends a folder as well as "/"); the name
// alone for an empty folder.
std::string PdfPathInFolder(std::string_view folder, std::string_view base);
// Creates an empty file under `path`, or, when a file of that name exists, under the same name
// with "_2", "_3" ... before its extension (the first free one), and gives the name taken; ''
// when the folder cannot take a file. The name is the caller's alone: another run asking at the
// same moment gets another one.
std::string ReserveFreeFile(const std::string& path);

}  // namespace kv
