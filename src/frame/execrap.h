#pragma once
// EXECRAP and the launch window "Drukuj": the one door through which a built-in or designer report
// is run by its number.
//
//   EXECRAP(number, documentId = 0, configMode = 0, keepContext = 0)
//
// The window shows the report's name and description, its variants (the user's default one marked),
// the print mode, the printer and copies, the Oryginał/Kopia/Duplikat boxes of the invoice
// printouts, and the buttons that start a run: "Podgląd" (F9), "Drukuj" (F10), "Do PDF" (Ctrl+P),
// "Wyślij jako e-mail" (Ctrl+E) and the e-document archive (Ctrl+Z). It keeps the user's print
// settings of the report in INTER_RAPORT_UZYTKOWNIK. In configuration mode it only edits those
// settings ("Zatwierdź"). It runs without being shown when the user asked not to see it
// ("Nie pokazuj okna przed drukowaniem"), in group printing (by TRYBGRUPOWY) and in the silent
// archive mode (GLO:EXECRAPTRYBCICHY).
//
// A launch for one document is framed by the slot hooks "XGWW1" (before: its script may refuse the
// launch, or name the PDF) and "XGWW2" (after, with the run state 0 nothing, 1 preview, 2 print or
// a completed run, 3 cancelled).
#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"  // FooterText, FooterTextOn
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

void EXECRAP(double reportNumber, double documentId = 0, std::uint8_t configMode = 0, std::uint8_t keepContext = 0);

// The event posted to the host's application thread (GLO:WATEKAPP) as a request to create a CRM
// task after a printout; the task's data is in GENCRM.
inline constexpr int kCrmTaskEvent = 1044;

// The reports whose launch window shows the Oryginał/Kopia/Duplikat boxes.
bool HasCopyBoxes(double reportNumber);

// The runtime's current printer, as the launch window names printers: "<Drukarka domyślna>" is the
// system's default printer (an empty device name).
std::string CurrentPrinterName();
void SetCurrentPrinter(const std::string& name);

// The launch parameters group copied field by field.
void CopyLaunchParameters(kelda::PARAMETRYRPORTUG& to, const kelda::PARAMETRYRPORTUG& from);


// One launch window: its state and the routines of a run, named as the launch window names them.
class ExecRapWindow : public ShellWindow {
 public:
  ExecRapWindow(double reportNumber, double documentId, std::uint8_t configMode, std::uint8_t keepContext);
  ~ExecRapWindow() override;

  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;
  int TakeFieldEvent() override;
  int TakeSelected() override;
  int TakeNewSelection() override;
  int TakeCloseEvent() override;

  // --- The window's state.
  double reportNumber;
  double documentId;
  std::uint8_t configMode;
  std::uint8_t keepContext;
  double variantId = 0;            // the chosen variant; 0 none
  String<50> listSelection;        // the variant list's selected name
  String<50> editedName;           // the name the variant editor gave back
  std::uint8_t rowExists = 0;      // the user's settings row was there at opening (or is inserted)
  std::uint8_t settingsChanged = 0;
  std::uint8_t variantLoaded = 0;  // the chosen variant's parameters are loaded
  std::uint8_t runState = 0;       // 0 nothing, 1 preview, 2 print or completed, 3 cancelled
  std::uint8_t silent = 0;
  std::uint8_t vetoed = 0;
  kelda::PARAMETRYRPORTUG launchParameters;  // the host's launch parameters, taken at opening

  // --- The run routines.
  // Copies, printer, settings row, variant: 1 stop, 0 go on.
  std::uint8_t PrzygotujWydruk();
  // The run proper: 1 not started (configuration mode, no right), 0 otherwise.
  std::uint8_t UruchomRaport(std::uint8_t preview);
  void DrukujDoPdf();
  void DrukujDoMaila();
  void DrukujDoEDokumentow();
  void DrukujDoPliku();
  // The part of the three file runs that sets the output mode around DrukujDoPliku.
  void FileRun(std::uint8_t saveAs, std::uint8_t sendMail, std::uint8_t archive);
  // The print mode of the chosen variant.
  void CzytajDrukujTekstowo();
  // The copy boxes of the invoice printouts.
  void UstawKopieFaktury();
  // Stores the user's settings row (inserted the first time when it did not exist).
  void ZapiszUstawienia();

 private:
  struct VariantRow {
    double id = 0;
    std::string name;
  };

  // The opening's own steps (between the shell's).
  bool OpenData();
  void ReadVariants();
  void ShowVariants();
  void ChooseListRow();
  void LocateVariant(double id);
  bool RunWithoutWindow();
  void Compact();
  void ArrangeCopyBoxes();
  // The launch before and after (slot hooks): false when the script refused the launch.
  bool HookBefore();
  void HookAfter();

  // Buttons.
  void Preview();
  void Print();
  void EditVariant();
  void MakeDefault();
  void ChoosePrinter();
  void SetRuntimePrinter();
  bool MayEditVariants();
  void Close();

  // CRM task requests for the host's thread when the launch window runs on that thread.
  struct CrmRequest {
    std::int32_t contractor = 0;
    std::string title, report;
  };
  void PostCrmRequests();
  std::vector<CrmRequest> crmRequests_;

  std::vector<VariantRow> variants_;
  bool opened_ = false;      // the data files are open
  bool shownOnce_ = false;   // the shown window's first opening was handled
  bool endUnseen_ = false;   // a run without the window ends it
  bool closing_ = false;     // the program closes the window
};

}  // namespace kv
