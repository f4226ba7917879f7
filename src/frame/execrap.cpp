/*
 * Drives the launch window of a report: it loads the report, the user's saved settings and the
 * variants, lets the user choose variant, printer and copies, and starts the preview, print, PDF,
 * mail or e-document run. Init does nearly all the setup and, for quiet or group runs, executes
 * the job itself and closes the window unseen. The record buffers RAP, WAR and INTRAPUZY and the
 * globals in GLO and PRL are shared state, so the order in which they are filled matters. OpenData
 * must come before the variant list and the copy boxes, and Kill saves settings before closing the
 * tables.
 */
#include "frame/execrap.h"

#include <algorithm>
#include <string>

#include "frame/delivery_settings.h"
#include "frame/report_run.h"
#include "frame/variant_dispatch.h"
#include "frame/window_procedures.h"
#include "platform/classes/error_class.h"
#include "platform/help/help.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/events.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/threads.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/tarvix/tarvix.h"
#include "sales/kontekst_faktury.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

constexpr const char* kModule = "kolva004";
constexpr const char* kDefaultVariantIcon = "~32redchk.ico";

// The picture at the left of the window, left out in the compact form.
constexpr const char* kPicture = "?IMAGE1";

bool Is(double reportNumber, std::initializer_list<int> numbers) {
  return std::find(numbers.begin(), numbers.end(), reportNumber) != numbers.end();
}

std::string Number(double value) { return sulrun::IdText(value); }

}  // namespace

bool HasCopyBoxes(double reportNumber) { return Is(reportNumber, {1, 14, 23, 45, 46, 61, 62}); }

std::string CurrentPrinterName() {
  // An empty device name means the default printer. This function and SetCurrentPrinter translate
  // between that and kDefaultPrinter, so the settings hold a visible name while the runtime gets
  // the empty one.
  const std::string device = report::CurrentPrinter().device;
  return device.empty() ? std::string(tarvix::kDefaultPrinter) : device;
}

void SetCurrentPrinter(const std::string& name) {
  report::CurrentPrinter().device = name == tarvix::kDefaultPrinter ? std::string() : name;
}

void CopyLaunchParameters(kelda::PARAMETRYRPORTUG& to, const kelda::PARAMETRYRPORTUG& from) {
  // Only these seven fields travel; a new launch parameter has to be added here to be kept in
  // launchParameters.
  to.FILTR = from.FILTR;
  to.FILTRSQL = from.FILTRSQL;
  to.ORDER = from.ORDER;
  to.ID_LONG = from.ID_LONG;
  to.ID_STRING = from.ID_STRING;
  to.PARAM = from.PARAM;
  to.KONTEKST = from.KONTEKST;
}

ExecRapWindow::ExecRapWindow(double report, double document, std::uint8_t config, std::uint8_t keep)
    : ShellWindow({.procedure = "ExecRap", .module = kModule, .layout = "ExecRap", .focusHighlight = false}),
      reportNumber(report),
      documentId(document),
      configMode(config),
      keepContext(keep) {}

ExecRapWindow::~ExecRapWindow() = default;

// --- Opening ------------------------------------------------------------------------------------

bool ExecRapWindow::OpenData() {
  Access<INTER_RAPORT_UZYTKOWNIK>().Open();
  Access<RAPORT>().Open();
  Access<WARIANT>().Open();
  // Set before the first failing exit below, so a later Kill closes the tables even when the
  // report is not found.
  opened_ = true;

  const std::string footer = FooterText(GLO.WERSJABAZY.get());
  GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = footer;
  STOPKADOMYSLNA = footer;
  GLO.DRUKUJTEKSTOWO = 0;
  // A context left over from an earlier launch is dropped unless the caller asked to keep it;
  // UstawKopieFaktury reads it later to find the printed document.
  if (keepContext == 0) PRL.KONTEKST = "";

  Access<RAPORT>().Clear();
  RAP.ID_RAPORTU = reportNumber;
  if (Access<RAPORT>().TryFetch(PK_RAPORT) != 0) {
    sulrun::MSG_OSTRZEZENIE("Brak podanego raportu!");
    return false;
  }
  SZYBKIZGRAFIKA = RAP.SZYBKIZGRAFIKA;

  const std::string currentPrinter = CurrentPrinterName();
  Access<INTER_RAPORT_UZYTKOWNIK>().Clear();
  INTRAPUZY.ID_UZYTKOWNIKA = Decimal::FromDouble(GLO.ID_UZYTKOWNIKA, 0);
  INTRAPUZY.ID_RAPORTU = Decimal::FromDouble(reportNumber, 0);
  const std::string firstVariant = "select top 1 id_wariantu from wariant with (nolock) where id_raportu=" +
                                   Number(reportNumber) + " order by id_raportu,nazwa";
  // Without a saved row the record buffer gets a printer and a copy count but no default variant;
  // the first variant by name is chosen through variantId alone. The row itself is inserted on the
  // first save.
  if (Access<INTER_RAPORT_UZYTKOWNIK>().TryFetch(PK_INTER_RAPORT_UZYTKOWNIK) != 0) {
    rowExists = 0;
    INTRAPUZY.DRUKARKA = currentPrinter;
    INTRAPUZY.IL_KOPII = 1;
    variantId = sulrun::IdValue(sulrun::FUNCSQL(firstVariant));
  } else {
    rowExists = 1;
    if (INTRAPUZY.DRUKARKA.empty()) INTRAPUZY.DRUKARKA = currentPrinter;
    if (INTRAPUZY.ID_WARIANTU == 0)
      INTRAPUZY.ID_WARIANTU = static_cast<std::int32_t>(sulrun::IdValue(sulrun::FUNCSQL(
          "select top 1 id_wariantu from wariant with (nolock)  where id_raportu=" + Number(reportNumber) +
          " order by id_raportu,nazwa")));
    variantId = INTRAPUZY.ID_WARIANTU;
  }
  WAR.ID_WARIANTU = variantId;
  return true;
}

void ExecRapWindow::ReadVariants() {
  variants_.clear();
  FileManager& f = Access<WARIANT>();
  // WAR is both the read buffer and the current variant, so it is saved before the scan and put
  // back after it. EditVariant relies on this: it sets the lookup key in WAR before calling here
  // and fetches with it afterwards.
  const WARIANT kept = WAR;
  f.Clear();
  WAR.ID_RAPORTU = reportNumber;
  // Positions at the report's first variant in key order and reads on; the first row of another
  // report ends the loop.
  if (f.SetAt(AK_WARIANT_IDRAP_NAZW_WARIANT) == 0)
    while (f.Next() == 0 && WAR.ID_RAPORTU == reportNumber) variants_.push_back({WAR.ID_WARIANTU, WAR.NAZWA.str()});
  WAR = kept;
}

void ExecRapWindow::ShowVariants() {
  if (!window) return;
  runtime::Control& list = (*window)["?NAZWA_WARIANTU"];
  std::vector<runtime::ListRow> rows;
  int chosen = 0;
  for (std::size_t i = 0; i < variants_.size(); ++i) {
    // The icon marks the stored default, the highlight below marks variantId, and they may be
    // different rows. The test against 0 keeps an unset default from matching.
    const bool isDefault = variants_[i].id == INTRAPUZY.ID_WARIANTU && INTRAPUZY.ID_WARIANTU != 0;
    rows.push_back(runtime::MakeRow({variants_[i].name}, isDefault ? 1 : 0));
    if (variants_[i].id == variantId) chosen = static_cast<int>(i) + 1;
  }
  list.SetRows(std::move(rows));
  if (chosen) list.SetChoice(chosen);
}

void ExecRapWindow::ChooseListRow() {
  const int row = (*window)["?NAZWA_WARIANTU"].Choice();
  if (row < 1 || row > static_cast<int>(variants_.size())) return;
  const VariantRow& v = variants_[static_cast<std::size_t>(row) - 1];
  WAR.ID_WARIANTU = v.id;
  WAR.ID_RAPORTU = reportNumber;
  WAR.NAZWA = v.name;
  listSelection = v.name;
  variantId = v.id;
}

void ExecRapWindow::LocateVariant(double id) {
  for (std::size_t i = 0; i < variants_.size(); ++i)
    if (variants_[i].id == id) {
      (*window)["?NAZWA_WARIANTU"].SetChoice(static_cast<int>(i) + 1);
      listSelection = variants_[i].name;
    }
}

// Hiding the picture frees w units of width: the sheet goes to X 2, the controls on it and around
// it shift left, and the window shrinks by w.
void ExecRapWindow::Compact() {
  runtime::Control& picture = (*window)[kPicture];
  const int w = picture.Width();
  picture.Hide();
  runtime::Control& sheet = (*window)["?SHEET1"];
  // Has to be taken before the sheet moves; afterwards sheet.X() is 2 and the shift would be 0. A
  // sheet at X 95 gives 93, by which the controls of the bottom panel move.
  const int sheetShift = sheet.X() - 2;
  sheet.SetPosition(2, sheet.Y(), sheet.Width() + 4, sheet.Height());
  for (int n : window->ControlsIn(sheet.Number())) window->At(n)->Move(window->At(n)->X() - w, window->At(n)->Y());
  for (const char* label : {"?BUTTON6", "?BUTTON4", "?CLOSE", "?STRINGF9", "?STRINGF10", "?STRINGESC", "?STRING6",
                            "?REGIONSMS", "?PROMPTSMS"})
    (*window)[label].Move((*window)[label].X() - w, (*window)[label].Y());
  // The panel of the file-run buttons stays under the sheet, as wide as the sheet.
  runtime::Control& group = (*window)["?PANEL1"];
  group.SetPosition(sheet.X(), group.Y(), sheet.Width(), group.Height());
  for (const char* label : {"?BUTTON7:2", "?STRINGPDF", "?BUTTONK", "?BUTTON7", "?STRINGEMAIL", "?CRMKONFIG",
                            "?LOC_ZALACZNIK", "?STRINGZALACZNIK"})
    (*window)[label].Move((*window)[label].X() - sheetShift, (*window)[label].Y());
  window->SetPosition(window->X(), window->Y(), window->Width() - w, window->Height());
}

void ExecRapWindow::ArrangeCopyBoxes() {
  // The copies move to the right of the Oryginał and Kopia boxes, which take their places on the
  // line of the Duplikat box.
  runtime::Control& prompt = (*window)["?PROMPTKOPII"];
  runtime::Control& copies = (*window)["?INTRAPUZY:IL_KOPII"];
  runtime::Control& duplicate = (*window)["?GLO:DRUKUJDUPLIKAT"];
  (*window)["?GLO:DRUKUJORYGINAL"].Move(prompt.X(), duplicate.Y());
  (*window)["?GLO:DRUKUJKOPIE"].Move(copies.X() + 4, duplicate.Y());
  // With the duplicate box at X 100 and 60 wide, right is 164; a prompt at 10 and copies at 50
  // then end at 164 and 204. The copies move first, since their distance of 40 is measured from
  // the prompt's old place.
  const int right = duplicate.X() + duplicate.Width() + 4;
  copies.Move(right + (copies.X() - prompt.X()), copies.Y());
  prompt.Move(right, prompt.Y());
}

void ExecRapWindow::UstawKopieFaktury() {
  runtime::Control& original = (*window)["?GLO:DRUKUJORYGINAL"];
  runtime::Control& copy = (*window)["?GLO:DRUKUJKOPIE"];
  runtime::Control& duplicate = (*window)["?GLO:DRUKUJDUPLIKAT"];
  original.Unhide();
  copy.Unhide();
  duplicate.Unhide();
  sulrun::INICJUJWARIANT(reportNumber, variantId);
  if (sulrun::WARTOSCPARAMETRU("NapisKopiaOrg") == "1") {
    original.Disable();
    copy.Disable();
    duplicate.Disable();
  }
  // The invoice printouts print the invoice of a warehouse document or service order they are
  // launched from, the corrective invoice the one of its warehouse correction: the lock that
  // matters is that document's.
  const double printed = reportNumber == 1 || reportNumber == 23 ? DokumentFakturyZKontekstu(PRL.KONTEKST.str(), documentId).id
                         : reportNumber == 14                    ? DokumentKorektyZKontekstu(PRL.KONTEKST.str(), documentId).id
                                                                 : documentId;
  const std::string locked = sulrun::FUNCSQL("select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=" +
                                             Number(printed) + " and dok_zablokowany=1");
  if (locked == "1") {
    // A locked document starts with original and duplicate ticked and the copy off, whatever the
    // user's saved preferences are.
    GLO.DRUKUJORYGINAL = 1;
    GLO.DRUKUJKOPIE = 0;
    GLO.DRUKUJDUPLIKAT = 1;
    duplicate.SetDisabled(sulrun::POBIERZPARAMKONF("s", "BlokDokHanPoDruk") == "Tak i wymuszaj duplikat");
  } else {
    original.Enable();
    copy.Enable();
    duplicate.Enable();
    // The user's own defaults, as TakeAccepted stores them at each click; any value but "Tak"
    // counts as off. The duplicate is not remembered and starts off.
    GLO.DRUKUJORYGINAL = sulrun::POBIERZPARAMKONF("u", "WydrDomFvatOryg") == "Tak" ? 1 : 0;
    GLO.DRUKUJKOPIE = sulrun::POBIERZPARAMKONF("u", "WydrDomFvatKopia") == "Tak" ? 1 : 0;
    GLO.DRUKUJDUPLIKAT = 0;
  }
  window->Display();
}

bool ExecRapWindow::RunWithoutWindow() {
  // A result of true means that the window must end unseen, not that something was printed: a
  // failed PrzygotujWydruk gives true as well. NIEPYTAJODRUKARKE is tested first and wins over the
  // group modes, except in configuration mode.
  if (INTRAPUZY.NIEPYTAJODRUKARKE == 1 && configMode == 0) {
    PDFG.Wyczysc();
    if (PrzygotujWydruk() == 0) UruchomRaport(0);
    return true;
  }
  if (GLO.GRUPOWYAUTODRUK == 1) {
    switch (TRYBGRUPOWY.get()) {
      case 0:
        PDFG.Wyczysc();
        if (PrzygotujWydruk() == 0) UruchomRaport(0);
        return true;
      case 1: DrukujDoPdf(); return true;
      case 2: DrukujDoMaila(); return true;
      case 3: DrukujDoEDokumentow(); return true;
      // An unknown mode falls through to the tests below; if no quiet run is set either, the last
      // line still ends the window, because silent is 1 for a group run.
      default: break;
    }
  }
  if (GLO.EXECRAPTRYBCICHY == 1) {
    DrukujDoEDokumentow();
    // Cleared after the run it triggered, so it does not silence the next launch.
    GLO.EXECRAPTRYBCICHY = 0;
    return true;
  }
  // A hidden window that has nothing to run would wait for nobody: it ends unseen as well.
  return silent == 1;
}

int ExecRapWindow::Init() {
  // 1. The shell's first steps.
  if (int rv = OpenFirst()) return rv;
  // 2.-3.
  GLO.EMAILADRESS = "";
  GLO.SUBJECT = "";
  if (documentId > 0 && !HookBefore()) return classes::Fatal;
  // 4.-8.
  if (!OpenData()) return classes::Fatal;
  // 9. The window, hidden until it is shown at the end of the opening.
  silent = GLO.GRUPOWYAUTODRUK == 1 || GLO.EXECRAPTRYBCICHY == 1 ? 1 : 0;
  FirstField = 0;
  {
    runtime::WindowSpec layout;
    try {
      layout = runtime::LoadWindowLayout(kModule, "ExecRap");
    } catch (const std::exception& e) {
      if (Errors) Errors->ThrowMessage(classes::ErrorId::WindowFailed, e.what());
      return classes::Fatal;
    }
    // Stays hidden while controls are moved, relabelled and disabled; the last lines of Init
    // reveal it, and a run without the window never gets there.
    layout.hide = true;
    if (!Open(std::make_unique<runtime::Window>(std::move(layout)))) return classes::Fatal;
    window->SetProcedure(Options().procedure);
  }
  window->Use("?INTRAPUZY:ZAPYTAJOWARIANT", INTRAPUZY.ZAPYTAJOWARIANT);
  window->Use("?INTRAPUZY:DRUKARKA", INTRAPUZY.DRUKARKA);
  window->Use("?INTRAPUZY:IL_KOPII", INTRAPUZY.IL_KOPII);
  window->Use("?INTRAPUZY:NIEPYTAJODRUKARKE", INTRAPUZY.NIEPYTAJODRUKARKE);
  // Unlike the record fields above, the globals are Shared values without a plain variable to
  // attach, so a pair of functions reads and writes them.
  window->Bind("?GLO:DRUKUJTEKSTOWO", {[] { return Value(static_cast<long long>(GLO.DRUKUJTEKSTOWO.get())); },
                                       [](const Value& v) { GLO.DRUKUJTEKSTOWO = static_cast<std::uint8_t>(v.toInt()); }});
  for (const char* label : {"?GLO:DRUKUJORYGINAL", "?GLO:DRUKUJKOPIE", "?GLO:DRUKUJDUPLIKAT"}) {
    Shared<std::uint8_t>* global = std::string_view(label) == "?GLO:DRUKUJORYGINAL" ? &GLO.DRUKUJORYGINAL
                                   : std::string_view(label) == "?GLO:DRUKUJKOPIE"  ? &GLO.DRUKUJKOPIE
                                                                                     : &GLO.DRUKUJDUPLIKAT;
    window->Bind(label, {[global] { return Value(static_cast<long long>(global->get())); },
                         [global](const Value& v) { *global = static_cast<std::uint8_t>(v.toInt()); }});
  }
  (*window)["?NAZWA_WARIANTU"].SetListIcon(1, kDefaultVariantIcon);
  ReadVariants();
  // Needs variantId and INTRAPUZY from OpenData, which decide the highlight and the icon.
  ShowVariants();
  // The host's toolbar moves through the variants and edits the highlighted one.
  toolbar.SetList("?NAZWA_WARIANTU");
  toolbar.AddTarget(EVENT::ToolbarChange, "?BUTTON5");
  // 10.-13.
  if (TRYBCRM == 0) CzytajTrybCrm();
  if (sulrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") Compact();
  CopyLaunchParameters(launchParameters, PRL);
  // 14.-15.
  OpenRest(silent == 0);
  FirstField = window->Number("?BUTTON4");
  window->SetFirstField(FirstField);
  window->Select(FirstField);
  // 16. Configuration mode.
  if (configMode == 1) {
    for (const char* label : {"?BUTTON6", "?STRINGF9", "?BUTTON7:2", "?STRINGPDF", "?BUTTONK", "?BUTTON7",
                              "?STRINGEMAIL", "?CRMKONFIG"})
      (*window)[label].Hide();
    (*window)["?BUTTON4"].SetText("Zatwierdź");
    window->SetTitle("Konfiguracja wydruku");
  }
  // 17.-19.
  const bool archive = RAP.RODZAJ_EDOK > 0;
  (*window)["?LOC_ZALACZNIK"].SetHidden(!archive);
  (*window)["?STRINGZALACZNIK"].SetHidden(!archive);
  // Editing is closed when WARIANTY is 0 or the user lacks the right; EditVariant and MakeDefault
  // check the right again.
  if (RAP.WARIANTY == 0 || !MayEditVariants()) (*window)["?GROUP2"].Disable();
  if (reportNumber == 25) {
    (*window)["?BUTTON4"].SetText("Generuj");
    (*window)["?GROUP1"].Disable();
    (*window)["?BUTTON6"].Hide();
    (*window)["?STRINGF9"].Hide();
  }
  (*window)["?NAZWARAPORTU"].SetText(RAP.NAZWA.str());
  (*window)["?RAP:OPIS"].SetText(RAP.OPIS.str());
  if (RAP.OPIS.empty()) (*window)["?RAP:OPIS"].Hide();
  // 20. The copy boxes of the invoices.
  if (HasCopyBoxes(reportNumber)) {
    ArrangeCopyBoxes();
    if (variantId == 0) variantId = 1;
    UstawKopieFaktury();
  }
  // 21.-22.
  if (RAP.TEKSTOWY > 0) {
    (*window)["?GLO:DRUKUJTEKSTOWO"].Unhide();
    (*window)["?OPTION1:RADIO2"].SetDisabled(RAP.TEKSTOWY != 1);
    CzytajDrukujTekstowo();
  } else {
    GLO.DRUKUJTEKSTOWO = 0;
  }
  if (reportNumber == 102) {
    (*window)["?REGIONSMS"].Unhide();
    (*window)["?PROMPTSMS"].Unhide();
  }
  window->Display();
  // 23. The runs without the window.
  if (RunWithoutWindow()) {
    // Tells the later open and close events to skip choosing the default variant and marking the
    // run as cancelled. With CloseWindow posted and Benign returned, the window ends by an event
    // and Init does not count as failed.
    endUnseen_ = true;
    window->Post(EVENT::CloseWindow);
    return classes::Benign;
  }
  // 24. Help, key navigation, and the window is shown.
  SetHelpTopic(reportNumber == 25 ? "inne_eksport_wimer.htm" : "obs_dru.htm");
  StartHelpers();
  window->SetHidden(false);
  return classes::Benign;
}

// --- Closing ------------------------------------------------------------------------------------

int ExecRapWindow::Kill() {
  // A repeated call must not close the tables or run the hooks twice.
  if (Dead) return classes::Notify;
  // Has to precede closing the table it writes to. Changed settings are kept here only for
  // launches without a document.
  if (documentId == 0 && settingsChanged == 1) ZapiszUstawienia();
  if (opened_) {
    Access<INTER_RAPORT_UZYTKOWNIK>().Close();
    Access<RAPORT>().Close();
    Access<WARIANT>().Close();
    opened_ = false;
  }
  if (vetoed == 0) HookAfter();
  const int rv = ShellWindow::Kill();
  PostCrmRequests();
  return rv;
}

void ExecRapWindow::ZapiszUstawienia() {
  FileManager& f = Access<INTER_RAPORT_UZYTKOWNIK>();
  // The key fields are set from the current user and report on each save, so the row written
  // belongs to them whatever the buffer held.
  INTRAPUZY.ID_UZYTKOWNIKA = Decimal::FromDouble(GLO.ID_UZYTKOWNIKA, 0);
  INTRAPUZY.ID_RAPORTU = Decimal::FromDouble(reportNumber, 0);
  if (rowExists == 1) {
    f.Update();
  } else if (f.Insert() == 0) {
    // Turned on only after a successful insert, so the next save updates the row instead of
    // inserting a second one, and a failed insert is tried again.
    rowExists = 1;
  }
}

// --- Events -------------------------------------------------------------------------------------

bool ExecRapWindow::MayEditVariants() {
  const std::uint8_t access = sulrun::DOSTEPDORAPORTUOK(static_cast<std::int32_t>(reportNumber));
  return access != sulrun::kReportNoAccess && access != sulrun::kReportRunOnly;
}

void ExecRapWindow::SetRuntimePrinter() {
  SetCurrentPrinter(INTRAPUZY.DRUKARKA == tarvix::kDefaultPrinter ? GLO.DRUKARKA.clip() : INTRAPUZY.DRUKARKA.clip());
}

void ExecRapWindow::EditVariant() {
  if (!MayEditVariants()) {
    sulrun::MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby edytować wariant raportu!");
    return;
  }
  editedName = EDYCJAWARIANTU(reportNumber, variantId);
  // An empty name leaves list and choice alone. Otherwise the variant is looked up by report and
  // name, since the editor returns no id; a name that is not found leaves variantId 0, so no
  // variant is chosen.
  if (!editedName.empty()) {
    variantLoaded = 0;
    FileManager& f = Access<WARIANT>();
    WAR.ID_RAPORTU = reportNumber;
    WAR.NAZWA = editedName.clip();
    ReadVariants();
    if (f.TryFetch(AK_WARIANT_IDRAP_NAZW_WARIANT) == 0) {
      listSelection = editedName;
      variantId = WAR.ID_WARIANTU;
    } else {
      variantId = 0;
    }
    ShowVariants();
  }
  settingsChanged = 1;
  if (HasCopyBoxes(reportNumber)) UstawKopieFaktury();
  CzytajDrukujTekstowo();
}

void ExecRapWindow::MakeDefault() {
  if (!MayEditVariants()) {
    sulrun::MSG_OSTRZEZENIE("Nie masz odpowiednich uprawnień aby edytować wariant raportu!");
    return;
  }
  // The save writes the whole settings record, so a changed printer or copy count is stored along
  // with the default variant. The list is redrawn to move the icon.
  INTRAPUZY.ID_WARIANTU = static_cast<std::int32_t>(variantId);
  SetRuntimePrinter();
  ZapiszUstawienia();
  ShowVariants();
}

void ExecRapWindow::ChoosePrinter() {
  settingsChanged = 1;
  // The choice list works through globals: the request goes in first, and the printer is taken
  // from DRU only if the response is RequestCompleted, so a cancelled choice keeps the old one.
  GLOBALREQUEST = classes::SelectRecord;
  tarvix::DRUKARKA_BRW();
  if (GLOBALRESPONSE == classes::RequestCompleted) {
    INTRAPUZY.DRUKARKA = DRU.NAZWA.str();
    GLOBALRESPONSE = 0;
  }
  window->Display();
}

void ExecRapWindow::Preview() {
  PDFG.Wyczysc();
  runState = 1;
  if (PrzygotujWydruk() == 0) {
    // Reset before each preview, so an old change cannot trigger the second run below.
    ZMIENIONODRUKARKE = 0;
    UruchomRaport(1);
    // The printer chosen while printing from the preview prints at once.
    if (ZMIENIONODRUKARKE == 1) UruchomRaport(1);
  }
  (*window)["?SHEET1"].SetChoice(1);
}

void ExecRapWindow::Print() {
  PDFG.Wyczysc();
  runState = 2;
  // In configuration mode, and when preparation fails, no report runs and the window closes. After
  // a run, a result of 1 keeps it open on the first tab; any other result closes it.
  if (PrzygotujWydruk() == 0 && configMode == 0) {
    if (UruchomRaport(0) == 1) {
      (*window)["?SHEET1"].SetChoice(1);
      return;
    }
  }
  Close();
}

void ExecRapWindow::Close() {
  // Lets TakeCloseEvent tell a close by the program from one by the frame.
  closing_ = true;
  SetResponse(Request == classes::SelectRecord ? 2 : 1);
}

int ExecRapWindow::TakeAccepted() {
  const int field = window->Field();
  const std::string label = field ? window->At(field)->Label() : std::string();
  // Only buttons take over pending entries here; a check box is not a Button, so the branches for
  // the text mode and the copy boxes call Update themselves before they read or save the globals.
  if (field && window->At(field)->Kind() == runtime::ControlKind::Button) window->Update();
  if (label == "?NAZWA_WARIANTU") {
    ChooseListRow();
    variantLoaded = 0;
    CzytajDrukujTekstowo();
  } else if (label == "?BUTTON5") {
    EditVariant();
  } else if (label == "?BUTTONWR") {
    ReadVariants();
    ShowVariants();
  } else if (label == "?INTRAPUZY:ZAPYTAJOWARIANT" || label == "?INTRAPUZY:NIEPYTAJODRUKARKE") {
    settingsChanged = 1;
  } else if (label == "?BUTTON8") {
    MakeDefault();
  } else if (label == "?GLO:DRUKUJTEKSTOWO" || label.rfind("?OPTION1:", 0) == 0) {
    window->Update();
    sulrun::ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo", std::to_string(GLO.DRUKUJTEKSTOWO.get()));
  } else if (label == "?INTRAPUZY:DRUKARKA") {
    if (INTRAPUZY.DRUKARKA.empty()) INTRAPUZY.DRUKARKA = tarvix::kDefaultPrinter;
    settingsChanged = 1;
    window->Display();
  } else if (label == "?BUTTON3") {
    ChoosePrinter();
  } else if (label == "?INTRAPUZY:IL_KOPII") {
    report::CurrentPrinter().copies = 1;
    settingsChanged = 1;
  } else if (label == "?GLO:DRUKUJORYGINAL" || label == "?GLO:DRUKUJKOPIE") {
    window->Update();
    const bool original = label == "?GLO:DRUKUJORYGINAL";
    const bool ticked = original ? GLO.DRUKUJORYGINAL == 1 : GLO.DRUKUJKOPIE == 1;
    sulrun::USTAWPARAMKONF("u", original ? "WydrDomFvatOryg" : "WydrDomFvatKopia", ticked ? "Tak" : "Nie");
  } else if (label == "?BUTTON7:2") {
    DrukujDoPdf();
  } else if (label == "?BUTTON7") {
    DrukujDoMaila();
  } else if (label == "?LOC_ZALACZNIK") {
    DrukujDoEDokumentow();
  } else if (label == "?BUTTONK") {
    PDFKONFIG();
  } else if (label == "?CRMKONFIG") {
    CRMKONFIG(0);
    CzytajTrybCrm();
  } else if (label == "?BUTTON6") {
    Preview();
  } else if (label == "?BUTTON4") {
    Print();
  } else if (label == "?CLOSE") {
    // runState is 1 after a preview, 2 after a print and 3 for cancelled; closing after a preview
    // therefore keeps 1.
    if (runState == 0) runState = 3;
    Close();
  }
  window->Display();
  return classes::Benign;
}

int ExecRapWindow::TakeSelected() {
  if (window->Field() == window->Number("?NAZWA_WARIANTU")) ChooseListRow();
  return ShellWindow::TakeSelected();
}

int ExecRapWindow::TakeNewSelection() {
  if (window->Field() == window->Number("?NAZWA_WARIANTU")) {
    ChooseListRow();
    variantLoaded = 0;
    CzytajDrukujTekstowo();
  }
  return ShellWindow::TakeNewSelection();
}

int ExecRapWindow::TakeFieldEvent() {
  const int field = window->Field();
  if (field && field == window->Number("?REGIONSMS")) {
    runtime::Control& prompt = (*window)["?PROMPTSMS"];
    switch (window->EventCode()) {
      case EVENT::MouseIn:
        prompt.SetColor(0xFF8000);
        break;
      case EVENT::MouseOut:
        prompt.SetColor(0x800000);
        // Undoes the topic a click may have set, so help opened elsewhere shows the window's own
        // topic again.
        SetHelpTopic("obs_dru.htm");
        break;
      case EVENT::MouseUp:
      case EVENT::Accepted:
        SetHelpTopic("sms_personalizacja.htm");
        Help().Show();
        break;
      default:
        break;
    }
  }
  return ShellWindow::TakeFieldEvent();
}

int ExecRapWindow::TakeWindowEvent() {
  const int rv = ShellWindow::TakeWindowEvent();
  if (window->EventCode() == EVENT::OpenWindow && !shownOnce_ && !endUnseen_) {
    // Guards against a repeated OpenWindow event, which would throw away a choice made since.
    shownOnce_ = true;
    // 25. The user's default variant, when it still exists, is the chosen one.
    if (rowExists == 1 && INTRAPUZY.ID_WARIANTU > 0) {
      // Only a failed fetch restores WAR; on success it stays on the default variant, in step with
      // variantId and the highlight.
      const WARIANT kept = WAR;
      WAR.ID_WARIANTU = INTRAPUZY.ID_WARIANTU;
      if (Access<WARIANT>().TryFetch(PK_WARIANT) == 0) {
        variantId = WAR.ID_WARIANTU;
        LocateVariant(variantId);
      } else {
        WAR = kept;
      }
    }
  }
  return rv;
}

int ExecRapWindow::TakeCloseEvent() {
  // Closed by its frame (not by the program after a run): cancelled.
  if (runState == 0 && !closing_ && !endUnseen_) runState = 3;
  return ShellWindow::TakeCloseEvent();
}

// --- The procedure ------------------------------------------------------------------------------

void EXECRAP(double reportNumber, double documentId, std::uint8_t configMode, std::uint8_t keepContext) {
  // The caller gets the outcome of Run through GLOBALRESPONSE; the window's own members end with
  // this call.
  ExecRapWindow w(reportNumber, documentId, configMode, keepContext);
  GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
}

KV_PROCEDURA_OKNA(EXECRAP);

}  // namespace kv
