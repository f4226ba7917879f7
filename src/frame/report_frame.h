#pragma once
// The report frame: one shape that every report procedure of the library follows.
//
// A report procedure is a class derived from RamaRaportu and a free function of the product's name
// that runs it, registered by that name (docs/frame.md has the whole cash voucher as an example):
//
//   class Dowod : public RamaRaportu {
//    public:
//     Dowod(std::uint8_t podglad, double id) : RamaRaportu(kOpis, podglad, id) {}
//    protected:
//     void PoczatekRaportu() override;    // variant, company, checks (may end the run)
//     bool UstawWidok() override;         // the driving view's order and filter
//     int CzytajWidok() override;         // the next record: 0, or the error code (33 at the end)
//     void PrzetworzRekord() override;    // prints the record's bands
//   };
//   void KPKW_Rap(std::uint8_t podglad, double id) { Dowod(podglad, id).Uruchom(); }
//   KV_PROCEDURA_RAPORTU(KPKW_Rap);
//
// Uruchom() does everything else, in the frame's order: the display strings, the working folder,
// the progress window (thermometer, user text, percentage, "Anuluj"), the record loop driven by the
// window's timer with RekordowNaTakt records a tick, Esc and "Anuluj" as cancel with the cancel and
// partial-preview questions, the report layout opened at the first record with its copies, the
// pages collected in KolejkaStron, the output step, the preview or the print with copies and
// collation, plain text through the plain-text library, silent runs, and at the end GLOBALRESPONSE
// (1 completed, 2 not).
//
// ZakonczRaport() is the single exit: it closes what the run opened, sets GLOBALRESPONSE and leaves
// the procedure at once, from wherever the report's code calls it (a structured exit: the frame
// unwinds to Uruchom; nothing leaves the procedure but its outcome). PrzerwijBledem() ends a run
// that met an error: the error is shown, the run does not count as completed and locks nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/report.h"

namespace kv {

class OknoPostepu;

// What a report procedure is, besides its code: constants fixed for each report.
struct OpisRaportu {
  std::string_view procedura;     // "KPKW_Rap": the error manager's procedure name, the job title
  std::string_view modul;         // layout module of its report and progress window: "kolva082"
  std::string_view raport;        // the report in the module: "P1$REPORT"
  std::string_view oknoPostepu;   // its progress window: "P1$PROGRESSWINDOW" ("" none in the module)
  std::string_view tabela;        // the driving table, named by warning 35: "DOKUMENT_FINANSOWY"
  std::int32_t rekordowNaTakt = 25;
  bool tekstowy = false;     // plain-text capable (GLO:DRUKUJTEKSTOWO 2 prints through the plain-text library)
  bool trybCichy = false;    // honours silent runs: the progress window stays hidden in group and silent runs
  bool trybRoboczy = false;  // prints in draft mode
  // The frame's opening of the lists and analyses: when the report opens, the footer line
  // ("Wydrukowano z programu Orvane dla Windows (wersja 5.12.3) dnia 30.06.2024") goes to the use
  // variable STOPKA and the current company's name to NFIRMY, before UkladRaportu prints the
  // report's opening bands. The invoices open through their own routine and leave it off.
  bool otwarcieRamy = false;
};

class RamaRaportu {
 public:
  // `podglad` 1 shows the preview, 0 prints; `idDokumentu` is the printed document (0 for a
  // report over a period), handed to the output step.
  RamaRaportu(const OpisRaportu& opis, std::uint8_t podglad, double idDokumentu = 0);
  // For tests: a report layout given as it is, instead of the module's.
  RamaRaportu(const OpisRaportu& opis, std::uint8_t podglad, double idDokumentu, report::ReportLayout uklad);
  virtual ~RamaRaportu();
  RamaRaportu(const RamaRaportu&) = delete;
  RamaRaportu& operator=(const RamaRaportu&) = delete;

  // Runs the report to its end; the outcome is in the calling thread's GLOBALRESPONSE.
  void Uruchom();

 protected:
  // --- What each report adds. Any of them may end the run through ZakonczRaport() or
  // PrzerwijBledem(). The defaults do nothing.

  // Start of the run: the variant's parameters, company data, the document's header, checks.
  virtual void PoczatekRaportu() {}
  // Opens the report's tables (the frame closes them through ZamknijPliki).
  virtual void OtworzPliki() {}
  virtual void ZamknijPliki() {}
  // Binds by name what the view's filter uses and the record buffers of the tables.
  virtual void PowiazZmienne() {}
  // Preparation after the tables are open: filters, statements, sums.
  virtual void PrzygotujDane() {}
  // The count the percentage is measured against (0 leaves it at 0 per cent).
  virtual std::int32_t LiczbaRekordow() { return 0; }
  // The driving view's per-thread initialiser: its tables read into the calling thread's record
  // buffers (the data library's views always do; a report with a view of its own binds it here).
  virtual void PowiazWidok() {}
  // The driving view's key order and filter, then its opening; false when it failed (the runtime's
  // error status says why).
  virtual bool UstawWidok() { return true; }
  virtual bool OtworzWidok() { return true; }
  // Reads the next record of the driving view: 0, or the runtime's error code (33 at the end).
  virtual int CzytajWidok() = 0;
  virtual void ZamknijWidok() {}
  // Prints the current record's bands.
  virtual void PrzetworzRekord() = 0;
  // Work on the layout when the report opens (at the first record), and the bands printed once at
  // the start.
  virtual void UkladRaportu() {}
  // The shaded controls lose their fill when the user does not print backgrounds ("DrukujTlo").
  virtual void UsunTla() {}
  // Before the output step: GLO:EMAILADRESS and GLO:SUBJECT (and what else the report sets).
  virtual void KoniecDanych() {}
  // Announces to the plain-text library a group header or footer that the report engine prints by
  // itself at a group break (plain-text mode only): line width 100, no band options, unless the
  // printout gives its own.
  virtual void DrukujPasmoGrupy(const report::BandRef& pasmo);
  // After the collected pages went to the printer (KolejkaStron still holds them): further copies
  // the report prints itself, such as the invoices' copies with their own captions. False when one
  // could not be printed (the reason in report::LastPrintError).
  virtual bool PoWydrukuStron() { return true; }

  // --- The frame's routines that report code calls.

  // The single exit: closes the run, sets GLOBALRESPONSE and leaves the procedure.
  [[noreturn]] void ZakonczRaport();
  // Ends a run that met an error: shows `komunikat` as a warning (when not empty); the run counts as
  // not completed (GLOBALRESPONSE 2) and its document is not locked.
  [[noreturn]] void PrzerwijBledem(std::string_view komunikat);
  // When the runtime's error status holds an error (a failed statement): PrzerwijBledem with the
  // error's text.
  void SprawdzBlad();
  // Counts one record and shows the percentage.
  void PokazPostep();
  // Opens the report layout (once), sets its copies and routes its pages into KolejkaStron.
  void OtworzRaport();
  // Reads the next record: OdpowiedzRaportu 1 with a record, 2 without.
  void CzytajNastepnyRekord();
  // The record status after a read: 1 when no record was read, else 0.
  int SprawdzKoniecDanych() const;
  // Loads the frame's display strings from GLO:AUINSTANCE\CPCSRPTS.INI.
  void WczytajTeksty();

  // Prints a band of the report; in plain-text mode it is announced to the plain-text library
  // first with the line width (100 as a rule) and the band's two options (-1: omitted).
  void Drukuj(std::string_view pasmo, std::int32_t szerokoscLinii = 100, std::int32_t opcja1 = -1,
              std::int32_t opcja2 = -1);
  // The same for a band given by its number (an unlabelled band's is negative: -1, -2 ...).
  void Drukuj(std::int32_t pasmo, std::int32_t szerokoscLinii = 100, std::int32_t opcja1 = -1,
              std::int32_t opcja2 = -1);
  // The company's logo in the header band, the one routine of every printout with a logo: the
  // picture stored with the company in the FIR buffer (LOGO_OBRAZ) when it has data, else the
  // picture of its logo file (LOGO_PLIK), in the layout's IMAGE1, scaled to 5208/6667, with the
  // header text NAGLOWEKFIRMOWY right of it. IMAGE1 stays hidden when the company has no logo; a
  // picture that cannot be decoded (or a file that cannot be read) prints none, is reported once
  // with a warning, and the printout goes on. `tylkoPlik`: only the logo file, never the stored
  // picture.
  void UstawLogoFirmy(bool tylkoPlik = false);
  // Whether this run prints plain text (a plain-text capable report with GLO:DRUKUJTEKSTOWO 2).
  bool TrybTekstowyRaportu() const;
  const OpisRaportu& Opis() const { return opis_; }
  double IdDokumentu() const { return idDokumentu_; }
  // The document the run really prints, when the report found it through another id (an invoice
  // printed from its warehouse document): the output step and the dispatcher's lock take this one.
  void UstawIdDokumentu(double id);
  // The PDF base name of this run's pages: NAZWARAPORTUPDF for whoever reads it, and the name this
  // run's own output step takes, whatever another run (group printing on its thread) sets meanwhile.
  void UstawNazwePdf(std::string_view nazwa);

  // --- The run's state, as the frame names it.
  std::int32_t OdpowiedzRaportu = 2;
  std::int32_t RekordowNaTakt = 25;
  std::int32_t RekordowDoPrzetworzenia = 0;
  std::int32_t RekordowPrzetworzonych = 0;
  std::uint8_t ProcentPostepu = 0;
  std::uint8_t Podglad = 0;
  std::uint8_t PodgladCzesciowy = 0;
  std::uint8_t RaportOtwarty = 0;
  std::uint8_t PlikiOtwarte = 0;
  double KopieRaportu = 0;
  std::uint8_t TrybTekstowy = 0;  // plain text: 0 show first, 1 print at once, 3 a file run
  report::PageQueue KolejkaStron;
  std::string KatalogStartowy;
  report::Report Raport;
  // With OpisRaportu::otwarcieRamy: the footer line and the company's name (STOPKA, NFIRMY).
  String<100> TekstStopki;
  String<50> NazwaFirmy;

 private:
  struct Wyjscie {};  // unwinds to Uruchom

  void Przebieg();
  void PetlaZdarzen();
  void OknoOtwarte();
  void Takt();
  void Anulowanie();
  void KoniecPodgladu();
  void KoniecWydruku();
  void ObsluzWynik();
  void Zakoncz() noexcept;
  void Zamknij(std::uint8_t wynik);
  void OtwarcieRamy();

  OpisRaportu opis_;
  double idDokumentu_ = 0;
  std::optional<std::string> nazwaPdf_;
  std::unique_ptr<OknoPostepu> okno_;
  bool zakonczony_ = false;
  bool nazwaProcedury_ = false;
  bool zakresPowiazan_ = false;
  std::int32_t ostatniProcent_ = -1;
};

// For hosts and tests: called on the calling thread with the final pages of every run of that thread
// (numbered, before the preview, the printer or, in a file run, after the output step); an empty
// function stops it.
using ObserwatorStron = std::function<void(const report::PageQueue& strony)>;
void UstawObserwatoraStron(ObserwatorStron obserwator);

// The printer check when the user prints from the preview: 1 when the previewed pages are to be
// printed on the report's printer, 0 when not (the printer dialog was cancelled, or another printer
// was chosen: ZMIENIONODRUKARKE is then 1 and the launch window runs the report again on it).
std::int32_t WybierzDrukarkeZPodgladu(report::Report& raport);

}  // namespace kv
