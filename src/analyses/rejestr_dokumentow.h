#pragma once
// The registers of documents printed from the statement menu "Rejestry dokumentów" (launch context
// REJ_DOK: a period of the session, within the user's access condition) or from a host's list of
// documents (any other context: exactly the list's documents, analizy::WarunkiZListy): the
// warehouse-document register WykazDokMag_Rap (report 12, kolva033) and the trade-document register
// WykazDokHandl_Rap (report 13, kolva034). RejestrDokumentow is what both are: the conditions of
// the two contexts, the access note, the count that the progress runs against, the one-record
// driver (the session's warehouse), the main statement read row by row from the result (never
// collected), the opening bands, the summary (also without rows), the filter notice and the end of
// the run. Each register adds its variant, its statements and its row.
#include <cstdint>
#include <vector>
#include <map>
#include <string>
#include <string_view>

#include "frame/report_frame.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::kelda {
struct ResultRecord;
}

namespace kv::analizy {

// What a register of documents is besides its code.
struct OpisRejestruDokumentow {
  OpisRaportu raport;
  std::string_view prefiks;       // the record prefix of the host's list: "DOKMAG:", "DOKH:"
  std::string_view porzadekMenu;  // the order of the menu context: " order by a.data"
  std::string_view temat;         // GLO:SUBJECT and the PDF name: "Wykaz dokumentów magazynowych"
};

// The statement's condition and its fixed tail: `filtr` + `ogon` (" and a.trybrejestracji=0 "),
// the tail without its " and " when the condition is blank, so that the statement reads either way.
std::string Warunek(std::string_view filtr, std::string_view ogon);

class RejestrDokumentow : public RamaRaportu {
 public:
  RejestrDokumentow(const OpisRejestruDokumentow& opis, std::uint8_t podglad);

 protected:
  // --- What each register adds.
  // The variant's keys and the refusals of the start (before any statement).
  virtual void Opcje() {}
  // The access condition of the register's documents (a slot of FILTRYDOSTEPU), blanks trimmed.
  virtual std::string SlotDostepu() const = 0;
  // The condition put in front of the list's filter, or of the period (" a.id_magazynu=1 and ").
  virtual std::string WarunekPrzedFiltrem() const { return {}; }
  // The condition of the period in the menu context (" a.data between 45292 and 45473").
  virtual std::string WarunekOkresu(DayNumber od, DayNumber doDnia) const = 0;
  // The count statement and the main statement of the run's condition `filtr` and `porzadek`.
  virtual std::string ZapytanieLiczby(const std::string& filtr) const = 0;
  virtual std::string ZapytanieGlowne(const std::string& filtr, const std::string& porzadek) const = 0;
  // At the driver's record, before the main statement runs.
  virtual void PrzedWierszami() {}
  // One row of the main statement: its values and its bands.
  virtual void Wiersz(const kelda::ResultRecord& w) = 0;
  // The layout's own changes when it opens (after the filter notice).
  virtual void UkladRejestru() {}
  // The shaded boxes of the layout (they lose their fill unless the user prints backgrounds).
  virtual std::vector<const char*> PolaZacienione() const = 0;

  // --- The frame's steps.
  void PoczatekRaportu() override;
  void OtworzPliki() override;
  void ZamknijPliki() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  std::int32_t LiczbaRekordow() override { return liczbaDokumentow_; }
  int CzytajWidok() override;
  void ZamknijWidok() override;
  void UkladRaportu() override;
  void UsunTla() override;
  void PrzetworzRekord() override;
  void KoniecDanych() override;

  // An amount of a row's column; a text that is no amount ends the run with the document's number.
  Decimal Kwota(std::string_view tekst, std::string_view dokument);
  // Whether the user sees purchase prices in warehouse `magazyn` (ArtykCenOZ), asked once a warehouse.
  bool PrawoCenZakupu(double magazyn);
  bool ZMenu() const { return zMenu_; }

  DayNumber DATAWYDRUKU = 0;
  std::string UWAGI;
  std::int32_t LP = 0;
  std::string filtr_;     // the condition after "where", before the register's fixed tail
  std::string porzadek_;  // " order by ..."

 private:
  const OpisRejestruDokumentow& opisRej_;
  kelda::View widok_{"MAGAZYN"};
  std::int32_t liczbaDokumentow_ = 0;
  bool zMenu_ = false;
  std::map<double, bool> prawaCen_;  // ArtykCenOZ by warehouse
};

}  // namespace kv::analizy
