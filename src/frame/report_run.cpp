/*
 * Prepares and runs the report chosen in the launch window and passes the outcome on. In a file
 * run the PDFG flags are set first, PrzygotujWydruk settles copies, printer, settings and variant,
 * and UruchomRaport then dispatches by the kind in RAP.CRYSTAL. The outcome comes back through
 * GLOBALRESPONSE, and UruchomRaport clears the PDFG flags on each of its exits. CRM requests that
 * have to wait for the window to close are kept in crmRequests_ until PostCrmRequests sends them.
 * HookBefore and HookAfter exchange the PDF name and the run state with the slots.
 */
#include "frame/report_run.h"

#include <optional>
#include <string>

#include "designer/wykonanie_zestawienia.h"
#include "frame/dispatchers.h"
#include "frame/execrap.h"
#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/threads.h"
#include "platform/sldcoll/sldcoll.h"
#include "platform/suldef/suldef.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

constexpr const char* kChosenFromList = "Wybraną z listy";
constexpr const char* kSlotBefore = "XGWW1";
constexpr const char* kSlotAfter = "XGWW2";

// A user key read as a number: a text that is no number counts as 0.
long long KeyNumber(std::string_view key) {
  const std::optional<Decimal> d = Decimal::Parse(sulrun::POBIERZPARAMKONF("u", key));
  return d ? d->toInt() : 0;
}

long long NumberOf(std::string_view text) {
  const std::optional<Decimal> d = Decimal::Parse(text);
  return d ? d->toInt() : 0;
}

void EmptyGencrm() {
  GENCRM.ID_KONTRAHENTA = 0;
  GENCRM.TYTUL = "";
  GENCRM.RAPORT = "";
}

}  // namespace


// Sends the requests UruchomRaport kept back. The posted event carries no data, so the contractor,
// title and report travel in GENCRM and have to be filled in before the POST.
void ExecRapWindow::PostCrmRequests() {
  const int host = GLO.WATEKAPP;
  for (const CrmRequest& r : crmRequests_) {
    GENCRM.ID_KONTRAHENTA = r.contractor;
    GENCRM.TYTUL = r.title;
    GENCRM.RAPORT = r.report;
    POST(kCrmTaskEvent, 0, host);
  }
  // Emptied so that a second call does not send the same requests again.
  crmRequests_.clear();
}

void CzytajTrybCrm() {
  // The keys are not treated alike: a print key of 5 gives 1 when mail is 1, but with mail 0 it
  // leaves TRYBCRM unchanged.
  const long long mail = KeyNumber("crmkonfgenmail");
  const long long print = KeyNumber("crmkonfgenwydruk");
  if (mail == 1) {
    TRYBCRM = print == 1 ? 3 : 1;
  } else if (mail == 0) {
    if (print == 1) TRYBCRM = 2;
    else if (print == 0) TRYBCRM = 4;
  }
}

// --- The launch window's run routines ------------------------------------------------------------

std::uint8_t ExecRapWindow::PrzygotujWydruk() {
  // Zero or a negative number of copies counts as one.
  GLO.ILOSCKOPII = INTRAPUZY.IL_KOPII < 1 ? 1 : INTRAPUZY.IL_KOPII;
  SetRuntimePrinter();
  if (settingsChanged == 1) ZapiszUstawienia();
  // A report with variants cannot run without one; the result 1 tells the caller to stop.
  if (RAP.WARIANTY == 1 && WAR.ID_WARIANTU == 0) {
    sulrun::MSG_OSTRZEZENIE("Proszę zdefiniować wariant raportu!");
    return 1;
  }
  // In configuration mode nothing is going to run, so the variant is neither asked for nor loaded.
  if (configMode == 0) {
    // An empty answer from the variant editor stops the run. Otherwise the variant counts as
    // loaded, which keeps the step below from initialising it again.
    if (INTRAPUZY.ZAPYTAJOWARIANT == 1 && RAP.WARIANTY == 1) {
      if (EDYCJAWARIANTU(reportNumber, variantId).empty()) return 1;
      variantLoaded = 1;
    }
    if (variantLoaded == 0 && RAP.WARIANTY == 1) {
      sulrun::INICJUJWARIANT(reportNumber, variantId);
      variantLoaded = 1;
    }
  }
  settingsChanged = 0;
  return 0;
}

std::uint8_t ExecRapWindow::UruchomRaport(std::uint8_t preview) {
  if (configMode == 1) {
    PDFG.Wyczysc();
    return 1;
  }
  // Checked before the printer dialog, so a user without the right is not asked for a printer
  // first.
  if (sulrun::DOSTEPDORAPORTUOK(static_cast<std::int32_t>(reportNumber)) == sulrun::kReportNoAccess) {
    sulrun::MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby wykonać ten raport!");
    PDFG.Wyczysc();
    return 1;
  }
  // 3. The printer.
  if (PDFG.REPORT_PDF == 0 && GLO.GRUPOWYAUTODRUK == 0) {
    std::string name;
    if (sulrun::POBIERZPARAMKONF("u", "KierWydruku") != kChosenFromList) {
      name = sldcoll::GETPRINTNAMEINSESSION(INTRAPUZY.DRUKARKA.clip());
    } else if (preview == 0) {
      if (!PRINTERDIALOG("Wybierz Drukarkę")) {
        PDFG.Wyczysc();
        return 0;
      }
      name = CurrentPrinterName();
    } else if (ZMIENIONODRUKARKE == 1) {
      // A printer changed beforehand turns the preview into a direct print. With preview at 0 the
      // CRM check further down also treats the run as a printout. The flag is reset so that it
      // counts for one run.
      name = CurrentPrinterName();
      preview = 0;
      ZMIENIONODRUKARKE = 0;
    }
    if (!(INTRAPUZY.DRUKARKA == name)) SetCurrentPrinter(name);
  }
  // 4.-5.
  GLO.NUMERSTOPKI = "";
  // The catalogue name is the default; a name that is not blank from HookBefore replaces it.
  // Slashes become underscores there, so "FV/12/A" gives "FV_12_A".
  NAZWARAPORTUPDF = RAP.NAZWA.str();
  if (const std::string fromSlot = NAZWAPDFZESLOTU.clip(); !sulrun::Trimmed(fromSlot).empty())
    NAZWARAPORTUPDF = sulrun::REPLACEPROC2(fromSlot, "/", "_");
  // Done before the dispatch, because the report reads its parameters from the shared PRL.
  CopyLaunchParameters(PRL, launchParameters);
  // 6. The dispatch. A run that starts nothing completes nothing.
  GLOBALRESPONSE = 0;
  if (RAP.CRYSTAL == 0) {
    ExecRaport(reportNumber, documentId, preview);
  } else if (RAP.CRYSTAL == 3) {
    // A designer statement (catalogue kind 3): loaded, asked for, printed or exported.
    WYKONAJRAPORTKREATORA(static_cast<std::int32_t>(reportNumber), preview, window.get());
  }
  // 7.-8. The run state, and the CRM task after a run that completed.
  const bool completed = GLOBALRESPONSE == 1;
  // HookAfter hands this state to the slot, so it has to be set before that hook runs.
  if (completed) runState = 2;
  std::string title;
  // TRYBCRM 3 asks for a task after both printing and file runs, while 4 matches neither condition
  // and leaves the title empty, so no request is made.
  if (completed && PDFG.REPORT_PDF == 0 && (TRYBCRM == 2 || TRYBCRM == 3) && preview == 0) title = "Dokument po wydruku";
  if (completed && PDFG.REPORT_PDF == 1 && (TRYBCRM == 1 || TRYBCRM == 3)) title = "Dokument po wysłaniu mailem";
  if (!title.empty()) {
    GENCRM.TYTUL = title;
    GENCRM.RAPORT = NAZWARAPORTUPDF.str();
    // On the host's own thread the launch window is the thread's top window: the request would
    // reach it instead of the host, so it goes to the host once the window has closed.
    const int host = GLO.WATEKAPP;
    if (host == 0 || host == THREAD()) {
      crmRequests_.push_back({GENCRM.ID_KONTRAHENTA.get(), title, NAZWARAPORTUPDF.str()});
    } else {
      POST(kCrmTaskEvent, 0, host);
    }
  }
  PDFG.Wyczysc();
  return 0;
}

void ExecRapWindow::DrukujDoPliku() {
  EmptyGencrm();
  // Plain-text mode 2 is switched off for the file run and put back afterwards, also when the
  // preparation refused the run.
  const bool plainText = GLO.DRUKUJTEKSTOWO == 2;
  if (plainText) GLO.DRUKUJTEKSTOWO = 0;
  if (PrzygotujWydruk() == 0 && configMode == 0) UruchomRaport(0);
  if (plainText) GLO.DRUKUJTEKSTOWO = 2;
  PDFG.Wyczysc();
}

void ExecRapWindow::FileRun(std::uint8_t saveAs, std::uint8_t sendMail, std::uint8_t archive) {
  // Flags left from an earlier run are cleared first, since only five of them are set here.
  PDFG.Wyczysc();
  PDFG.REPORT_PDF = 1;
  PDFG.GENERATE = 1;
  PDFG.SAVEAS = saveAs;
  PDFG.SENDMAIL = sendMail;
  PDFG.OBRAZEDOK = archive;
  DrukujDoPliku();
  PDFG.Wyczysc();
}

void ExecRapWindow::DrukujDoPdf() { FileRun(1, 0, 0); }

void ExecRapWindow::DrukujDoMaila() {
  // A mail carries the graphic printout, also from a window in plain-text mode.
  const std::uint8_t mode = GLO.DRUKUJTEKSTOWO;
  // The whole mode is saved and restored here, whereas DrukujDoPliku handles mode 2 alone; a mode
  // of 1 would otherwise stay on during the mail run.
  GLO.DRUKUJTEKSTOWO = 0;
  FileRun(0, 1, 0);
  GLO.DRUKUJTEKSTOWO = mode;
}

void ExecRapWindow::DrukujDoEDokumentow() { FileRun(0, 0, 1); }

void ExecRapWindow::CzytajDrukujTekstowo() {
  if (RAP.TEKSTOWY == 0) return;
  // The variant has to be initialised before its parameter "DrukujTekstowo" can be read. A value
  // that is no number gives mode 0.
  sulrun::INICJUJWARIANT(reportNumber, variantId);
  GLO.DRUKUJTEKSTOWO = static_cast<std::uint8_t>(NumberOf(sulrun::WARTOSCPARAMETRU("DrukujTekstowo")));
  if (window) window->Display(window->Number("?GLO:DRUKUJTEKSTOWO"));
}

bool ExecRapWindow::HookBefore() {
  suldef::SLOTY_USTAWZMIENNA(kSlotBefore, "$Raport_KontekstUruchomienia", "varchar(50)", PRL.KONTEKST.str(), 0);
  suldef::SLOTY_USTAWZMIENNA(kSlotBefore, "$Raport_NazwaRaportuPDF", "varchar(50)", NAZWAPDFZESLOTU.str(), 1);
  // A slot result of 0 vetoes the launch: the slot's variables and the PDF name are dropped and
  // vetoed records the refusal.
  if (suldef::SLOTY_RUN(kSlotBefore, reportNumber, 0, documentId) == 0) {
    suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotBefore);
    NAZWAPDFZESLOTU = "";
    vetoed = 1;
    return false;
  }
  // Read before the slot's variables are deleted on the next line, or the name set by the slot
  // would be lost.
  NAZWAPDFZESLOTU = suldef::SLOTY_POBIERZZMIENNA(kSlotBefore, "$Raport_NazwaRaportuPDF");
  suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotBefore);
  return true;
}

void ExecRapWindow::HookAfter() {
  suldef::SLOTY_USTAWZMIENNA(kSlotAfter, "$Raport_KontekstUruchomienia", "varchar(50)", PRL.KONTEKST.str(), 0);
  suldef::SLOTY_USTAWZMIENNA(kSlotAfter, "$Raport_podglad_drukuj_anuluj", "tinyint", std::to_string(runState), 0);
  suldef::SLOTY_RUN(kSlotAfter, reportNumber, 0, documentId);
  suldef::SLOTY_KASUJZMIENNEGNIAZDA(kSlotAfter);
  // Cleared so that the next launch does not inherit this document's PDF name.
  NAZWAPDFZESLOTU = "";
}

}  // namespace kv
