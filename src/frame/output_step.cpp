/*
 * Turns the pages of a finished report into a PDF and passes it on: kept in a folder, opened,
 * mailed or archived, as the flags of PDFG, the settings and the archive rule ask.
 * ObsluzWynikRaportu runs these steps in a fixed order on one file path, and an empty path ends
 * the run early. The mail takes its recipients from GLO.EMAILADRESS and ADRESYDW;
 * POBIERZEMAILKONTRAHENTA empties the first, fills the second and returns the main addresses to
 * its caller. Failed mails are also counted per calling thread.
 */
#include "frame/output_step.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "kelda/tables.h"
#include "platform/cpcs/cpcs.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/mevadon/mevadon.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/mail.h"
#include "platform/tarvix/tarvix.h"
#include "shared/local_path.h"
#include "shared/run_data.h"

namespace kv {

using kelda::GLO;
using kelda::RAP;

namespace {

// Kinds of documents in the archive (the object-type codes of the marked records).
constexpr std::int32_t kWarehouseDocument = 1;
constexpr std::int32_t kTradeDocument = 4;
constexpr std::int32_t kOrder = 202;
constexpr std::int32_t kServiceOrder = 551;

constexpr std::string_view kRuleAfterPrintOrMail = "Po wydruku lub wysłaniu mailem";
constexpr std::string_view kRuleAfterLock = "Po zablokowaniu";

std::string Clipped(std::string_view text) { return std::string(utf8::Clip(text)); }

bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(SciezkaLokalna(folder), ec);
}

// The folder of carrier files: GLO:CUTEMP, or the system's temporary folder when the host set none
// that exists.
std::string TemporaryFolder() {
  std::string folder = GLO.CUTEMP.clip();
  if (FolderExists(folder)) return folder;
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec).string();
}

std::string FolderOf(const std::string& file) {
  return std::filesystem::path(SciezkaLokalna(file)).parent_path().string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  auto normal = [](const std::string& f) {
    // Slashes at the end do not count, so "/a/pdf/" equals "/a/pdf"; the size test keeps the root
    // "/" whole.
    std::string p = SciezkaLokalna(f);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
  };
  return normal(a) == normal(b);
}

// The base name as one file name: no separators, "..", control or reserved characters, and no
// ";", which the mail layer reads as the end of one attachment's path.
std::string PdfFileBase(const std::string& base) {
  std::string name = tarvix::SafeFileName(base);
  // Each pair of dots becomes one underscore and the search goes on from there: "a....b" ends as
  // "a__b" and "..." as "_.".
  for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at)) name.replace(at, 2, "_");
  std::replace(name.begin(), name.end(), ';', '_');
  return name;
}

// The contractor of the printed document, for the mail's object; nullopt for a report that prints
// no document of a contractor.
std::optional<std::int32_t> DocumentContractor(std::int32_t kind, double documentId) {
  const std::string id = sulrun::IdText(documentId);
  std::string sql;
  switch (kind) {
    case kWarehouseDocument:
      sql = "select id_kontrahenta from dokument_magazynowy where id_dok_magazynowego=" + id;
      break;
    case kTradeDocument:
      sql = "select id_kontrahenta from dokument_handlowy where id_dokumentu_handlowego=" + id;
      break;
    case kOrder:
      sql = "select id_kontrahenta from zamowienie where id_zamowienia=" + id;
      break;
    case kServiceOrder:
      sql = "select id_kontrahenta from serwis_zlecenie where id_serwis_zlecenie=" + id;
      break;
    default:
      return std::nullopt;
  }
  return static_cast<std::int32_t>(sulrun::IdValue(sulrun::FUNCSQL(sql)));
}

// A mail of the run not sent: BLADMAILA for everyone, and the calling thread's count with the
// message's subject and the reason (a group run reads its own thread's).
void MailNotSent(const std::string& reason) {
  BLADMAILA = 1;
  LicznikPrzebiegow& p = PrzebiegiWatku();
  ++p.bledyPoczty;
  p.tytulBleduPoczty = GLO.SUBJECT.clip();
  p.powodBleduPoczty = reason;
}

}  // namespace

// Creates the file empty to hold its name, so the caller owns it and must fill or delete it. With
// "FV.pdf" taken the next tries are "FV_2.pdf", "FV_3.pdf" and so on up to 9999; an empty result
// means that none was free or the file could not be created.
std::string ReserveFreeFile(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string stem = (p.parent_path() / p.stem()).string();
  const std::string extension = p.extension().string();
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = n == 1 ? path : stem + "_" + std::to_string(n) + extension;
    // "x": created only when no file of that name exists, so two runs never share a name.
    if (std::FILE* f = std::fopen(candidate.c_str(), "wx")) {
      std::fclose(f);
      return candidate;
    }
    // Only a name already taken is worth another try; any other error, such as a folder without
    // write permission, would repeat for the following numbers.
    if (errno != EEXIST) return {};
  }
  return {};
}

std::uint8_t ZapiszStronyDoPdf(const report::PageQueue& pages, std::string_view file) {
  if (pages.empty()) return 0;
  return pdf::WritePdf(pages, Clipped(file)) ? 1 : 0;
}

std::string TekstBleduPdf(const std::string& file) {
  // The reason found for the path comes first, then the writer's last error, which must still be
  // that of the failed write.
  const std::string why = WhyWriteFailed(file);
  if (!why.empty()) return "Nie można zapisać pliku PDF „" + file + "”: " + why;
  if (!pdf::LastPdfError().empty()) return pdf::LastPdfError();
  return "Nie można zapisać pliku PDF „" + file + "”.";
}

std::string ObsluzWynikRaportu(std::uint8_t preview, report::PageQueue& pages, double documentId) {
  return ObsluzWynikRaportu(preview, pages, documentId, NAZWARAPORTUPDF.clip());
}

// Returns the path of the PDF, or an empty text when none was asked for or made. For a carrier
// file the path is returned after the file has been deleted, so it tells that the PDF was made,
// not that it can be opened.
std::string ObsluzWynikRaportu(std::uint8_t preview, report::PageQueue& pages, double documentId,
                               std::string_view baseName) {
  // 1. The base name: the slot script's name wins over the report's or the document's.
  std::string base(utf8::Clip(baseName));
  if (const std::string fromSlot = NAZWAPDFZESLOTU.clip(); !fromSlot.empty()) base = fromSlot;
  // "FV 1/7" becomes "FV_1_7". The global name gets this form, while the file name is cleaned
  // further by PdfFileBase.
  base = sulrun::REPLACEPROC2(sulrun::REPLACEPROC2(base, "/", "_"), " ", "_");
  NAZWARAPORTUPDF = base;
  const std::string fileBase = PdfFileBase(base);

  // 2.-3. The archive rule of trade documents, and the automatic image of a print run.
  const std::string rule = documentId > 0 ? sulrun::POBIERZPARAMKONF("s", "ZapiszObrazEDok") : std::string();
  const std::int32_t kind = RAP.RODZAJ_EDOK;
  bool image = false;
  // The automatic image is for a print of a trade document, not for a preview or a PDF run.
  // Without a document id the rule is empty and matches neither text.
  if (PDFG.REPORT_PDF == 0 && preview == 0 && kind == kTradeDocument) {
    // "Po zablokowaniu" holds whenever printing locks the document: for every value of
    // "BlokDokHanPoDruk" but "Nie", as the dispatcher locks.
    image = rule == kRuleAfterPrintOrMail ||
            (rule == kRuleAfterLock && sulrun::POBIERZPARAMKONF("s", "BlokDokHanPoDruk") != "Nie");
  }
  const bool group = GLO.GRUPOWYAUTODRUK == 1;
  // A carrier is deleted at the end; SAVEAS 1 with SENDMAIL 0 is the one combination that keeps
  // the file. SAVEAS 1 with SENDMAIL 1 still gives a carrier.
  const bool carrier = !(PDFG.SAVEAS == 1 && PDFG.SENDMAIL == 0);

  // 4. The PDF file.
  std::string file;
  if (PDFG.GENERATE == 1 || image) {
    if (pages.empty()) {
      // Nothing to write: nothing is mailed, archived or shown either.
      if (PDFG.REPORT_PDF == 1 && !group) sulrun::MSG_INFORMACJA("Raport nie ma żadnej strony: nie utworzono pliku PDF.");
      return {};
    }
    cpcs::ASSGNPGOFPG(pages, "", "", 1, 0, 1, 1, 0, 1);
    std::string folder;
    bool dialog = false;
    // A run for mail or with OBRAZEDOK uses the temporary folder and does not ask. Otherwise the
    // user's folder is taken, or the last one used when the setting is blank; a folder that does
    // not exist forces the dialog, whatever pdfkonfplik says.
    if (PDFG.SENDMAIL == 1 || PDFG.OBRAZEDOK == 1) {
      folder = TemporaryFolder();
    } else {
      const std::string kept = GLO.LASTUSERPATH.clip();
      folder = sulrun::POBIERZPARAMKONF("u", "PdfKatalog");
      if (sulrun::Trimmed(folder).empty()) folder = kept;
      folder = Clipped(folder);
      if (FolderExists(folder)) {
        dialog = sulrun::POBIERZPARAMKONF("u", "pdfkonfplik") == "1" && !group && !image;
      } else {
        dialog = true;
      }
    }
    const std::string proposed = PolaczSciezke(folder, fileBase + ".pdf");
    if (dialog) {
      std::string chosen = SciezkaLokalna(proposed);
      if (!FILEDIALOG("Zapisz jako ...", chosen, "PDF|*.pdf", FILEDIALOG_SAVE)) {
        kelda::GLOBALRESPONSE = 2;
        return {};
      }
      file = chosen;
      GLO.LASTUSERPATH = FolderOf(file);
      const std::string last = GLO.LASTUSERPATH.clip();
      if (!SameFolder(last, folder) &&
          sulrun::MSG_PYTANIE("Zmieniono katalog do zapisu plików pdf na " + last +
                              "|Czy zapamiętać ten katalog jako domyślny?") == sulrun::kYes)
        sulrun::USTAWPARAMKONF("u", "PdfKatalog", last);
    } else if (carrier) {
      // Runs at the same time may share the temporary folder, so a carrier reserves a free name; a
      // kept file takes the proposed name as it is.
      file = ReserveFreeFile(SciezkaLokalna(proposed));
      if (file.empty()) {
        sulrun::MSG_OSTRZEZENIE("Nie można utworzyć pliku PDF w katalogu „" + folder + "”.");
        if (PDFG.SENDMAIL == 1) MailNotSent("nie można utworzyć pliku PDF w katalogu „" + folder + "”");
        return {};
      }
    } else {
      file = SciezkaLokalna(proposed);
    }
    if (ZapiszStronyDoPdf(pages, file) == 0) {
      sulrun::MSG_OSTRZEZENIE(TekstBleduPdf(file));
      std::error_code ec;
      if (carrier) std::filesystem::remove(file, ec);
      if (PDFG.SENDMAIL == 1) MailNotSent("nie udało się zapisać pliku PDF");
      return {};
    }
  }
  if (file.empty()) return {};

  // 5. The viewer.
  if (PDFG.SAVEAS == 1 && PDFG.SENDMAIL == 0 && !group && sulrun::POBIERZPARAMKONF("u", "pdfkonfprzegl") == "1") {
    // A viewer that does not start is only a warning: the file stays, and the later steps and the
    // returned path are not affected.
    const shell::StartResult opened = shell::Open(file);
    if (!opened.started) sulrun::MSG_OSTRZEZENIE("Nie udało się otworzyć pliku PDF.|" + opened.error);
  }

  // 6. The e-mail.
  if (PDFG.SENDMAIL == 1) {
    BLADMAILA = 0;
    const std::optional<std::int32_t> contractor = DocumentContractor(kind, documentId);
    const std::string objectKind = contractor ? "KONTRAHENT" : "";
    const std::string copies(utf8::Left(ADRESYDW.clip(), 99));
    const std::uint8_t sent = tarvix::SULMAIL(GLO.GRUPOWYAUTODRUK, GLO.EMAILADRESS.clip(), copies, GLO.SUBJECT.clip(),
                                              TRESCMAILA.str(), file, objectKind, contractor.value_or(0));
    if (sent != 1) {
      MailNotSent(tarvix::LastMailError());
      if (!group) {
        const std::string& why = tarvix::LastMailError();
        sulrun::MSG_OSTRZEZENIE(why.empty() ? std::string("Nie udało się wysłać wiadomości.")
                                            : "Nie udało się wysłać wiadomości.|" + why);
      }
    } else if (kind == kTradeDocument && rule == kRuleAfterPrintOrMail) {
      // By the rule, only a mail that went out leads to the archive; a document with OBRAZEDOK 1
      // is archived even after a failed mail.
      image = true;
    }
  }

  // 7. The archive.
  if ((PDFG.OBRAZEDOK == 1 || image) && documentId > 0) mevadon::EDOKWSTAWZPLIKURUN(kind, documentId, file, 1);

  // 8. A carrier file goes again.
  if (carrier) {
    // Deleted last because the mail and the archive are both given this path.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  return file;
}

// KTORY_MAIL_DO_RAPORTOW picks the sources: 0 the contractor's own address, 1 the default contact,
// 2 all contacts with an address, 3 own and default, 4 own and all. The copies are left in
// ADRESYDW. A failed first query leaves mode 0 and no own address, so the result is empty.
std::string POBIERZEMAILKONTRAHENTA(double contractorId, double /*unused*/) {
  using kelda::VAX;
  std::string own, list;
  GLO.EMAILADRESS = "";
  ADRESYDW = "";
  const std::string id = sulrun::IdText(contractorId);
  kelda::ResultFile& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  long long mode = 0;
  sulrun::EXECSQL("select KTORY_MAIL_DO_RAPORTOW,adres_email from kontrahent with (nolock) where  id_kontrahenta=" + id);
  if (ERRORCODE() == 0 && vax.Next() == 0) {
    mode = Value(VAX.P1.clip()).toInt();
    if (mode == 0 || mode == 3 || mode == 4) own = VAX.P2.clip();
  }
  if (mode == 1 || mode == 3) {
    sulrun::EXECSQL("select e_mail,e_mail_dw from kontakt with (nolock) where  id_kontrahenta=" + id +
                    " and domyslny=1 and isnull(e_mail,'')<>'' order by id_kontaktu ");
    if (ERRORCODE() == 0 && vax.Next() == 0) {
      list = VAX.P1.str();
      ADRESYDW = VAX.P2.str();
    }
  } else if (mode == 2 || mode == 4) {
    sulrun::EXECSQL("select e_mail,e_mail_dw from kontakt with (nolock) where  id_kontrahenta=" + id +
                    " and isnull(e_mail,'')<>'' order by id_kontaktu ");
    std::string copies;
    const bool ran = ERRORCODE() == 0;
    while (ran && vax.Next() == 0) {
      // A contact with the contractor's own address is skipped together with its copies, so that
      // address is not listed twice. In mode 4 with own A and contacts A, B, C the list grows to
      // "B;C;" and the function returns "A;B;C;".
      if (VAX.P1.clip() == own) continue;
      list = Clipped(list) + VAX.P1.clip() + ";";
      copies = Clipped(copies) + VAX.P2.clip() + ";";
    }
    ADRESYDW = copies;
  }
  sulrun::CLOSESQL();
  kelda::GENCRM.ID_KONTRAHENTA = static_cast<std::int32_t>(contractorId);
  if (list.empty()) return own;
  if (own.empty()) return Clipped(list);
  // In mode 3 the default contact may have the contractor's own address; it is then returned once.
  if (own != Clipped(list)) return own + ";" + list;
  return own;
}

std::string AdresaciPlatnika(std::string_view payerKind, double payerId) {
  if (payerKind == "k") return POBIERZEMAILKONTRAHENTA(payerId);
  // Cleared so that the copies of an earlier payer are not sent with this one's mail.
  ADRESYDW = "";
  return {};
}

}  // namespace kv
