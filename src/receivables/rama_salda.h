#pragma once
// The report frame of the balance-of-settlements family: one run of a member on the report frame
// (docs/frame.md), the same for all six members, which give only what is their own.
//
// A run:
//   1. start: the variant's keys, the period (a period ending before its start is refused), the
//      payer filter F and its conditions (a statement that fails ends the run with the database's
//      text), the payer counts of the progress window;
//   2. the driver view over KONTRAHENT ("KON:ID_FIRMY = GLO:ID_FIRMY", by company and name, quick
//      scan on) is read once: without a contractor of the company nothing is printed;
//   3. at its record the report opens and PrzygotujWarunkiSalda prints the header: band 1, band -1,
//      the parameter lines (band -3) and the column headers (band 15);
//   4. in the first timer tick the member runs its statements and prints every payer (DrukujSalda);
//   5. the end: the mail's recipients and subject, the output step, the preview or the print; in
//      plain text the text is shown (VIEWRAPORTTXT).
//
// The members count their own lines (LiczWierszeSalda): after `wierszyNaStrone` counted lines the
// page ends with the closing rule and the next one starts with the column headers (NowaStrona).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_frame.h"
#include "platform/kelda/result_file.h"
#include "platform/kelda/view.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::salda {

// What a member of the family is besides its code.
struct OpisCzlonkaSalda {
  OpisRaportu raport;
  std::int32_t wierszyNaStrone = 36;   // counted lines of a page
  std::int32_t licznikPoczatkowy = 6;  // the line counter before the first row
  std::int32_t szerokoscNazwy = 25;    // characters of a name slice
  bool konczyStrony = true;            // false: the report engine breaks the pages
  // The member's detail bands by number.
  std::int32_t pasmoSekcji = 0;        // RPT:D1, the section caption
  std::int32_t pasmoWiersza = 0;       // RPT:D2A, a row with the first slice of the name
  std::int32_t pasmoKontynuacji = 0;   // RPT:D2B, a further slice of the name
  std::int32_t pasmoZamkniecia = 0;    // RPT:D2C, the closing rule under a payer
  std::int32_t pasmoSumy = 0;          // RPT:D3, the totals
};

// The family's bands of the header, by number.
inline constexpr std::int32_t kPasmoNaglowka = 1, kPasmoFirmy = -1, kPasmoWaluty = -2, kPasmoParametru = -3,
                              kPasmoKolumn = 15;
// The pictures of the amounts: 16 characters, leading minus, a blank between thousands, two
// decimals after a comma; the second blank when zero.
inline constexpr std::string_view kObrazekKwoty = "@n-16_`2", kObrazekKwotyBezZera = "@n-16_`2B";

class RamaSalda : public RamaRaportu {
 public:
  RamaSalda(const OpisCzlonkaSalda& opis, std::uint8_t podglad);

 protected:
  // --- What a member gives.

  // The side of a one-side member: the side condition, the titles, the column set shown.
  virtual void UstawStrone() {}
  // The controls whose picture becomes blank-when-zero with "ZamienZeraNaSpacje" 1.
  virtual std::vector<std::string> KwotyBezZer() const { return {}; }
  // The captions of the opening and the closing date over the columns.
  virtual void UstawNaglowkiDat() {}
  // The parameter line(s) naming the variant's currency (band -3).
  virtual void DrukujWariant();
  // Whether the header ends with the column headers (band 15); else each section prints them.
  virtual bool KolumnyWNaglowku() const { return true; }
  // The payers the printing will read, for the progress window.
  virtual std::int32_t LiczbaPlatnikow();
  // What a page begins with after the member ended the one before: the column headers.
  virtual void NowaStrona();
  // The grey boxes that lose their fill when the user does not print backgrounds ("DrukujTlo"):
  // the column headers, the section caption and the totals.
  void UsunTla() override;
  // The member's statements and rows, at the one record of the driver view.
  virtual void DrukujSalda() = 0;
  // The mail's recipients (GLO:EMAILADRESS) and subject (GLO:SUBJECT) of the run.
  virtual void AdresatIWiadomosc() = 0;

  // --- The family's routines.

  // The header of the report, when it opens: layout changes, band 1, band -1, parameter lines,
  // band 15.
  void PrzygotujWarunkiSalda();
  // Counts a printed line; after the page's last one ends the page (konczyStrony) and starts the
  // next with NowaStrona.
  void LiczWierszeSalda();
  // A payer's name in slices of the member's width: the first in the row band (its amounts set
  // before), each further one in the continuation band, each counted.
  void DrukujNazwe(std::string_view nazwa, std::int32_t pasmoPierwsze, std::int32_t pasmoDalsze);
  // One parameter line (band -3): its caption and value.
  void DrukujParametr(std::string_view napis, std::string_view wartosc);
  // The caption of the names' column over the rows and of the section band.
  void UstawNapisPlatnika(std::string_view napis);
  // The statement `sql` into VAX; a statement that fails ends the run with the database's text.
  void WykonajZapytanie(const std::string& sql);
  // An amount of a result column as a DECIMAL(17,2); a text that is no amount ends the run.
  Decimal Kwota(std::string_view tekst, std::string_view platnik);
  // The amounts of a summary row (P4 to P9) and its closing balances.
  struct KwotyWiersza {
    Decimal P4, P5, P6, P7, P8, P9;
    SaldaKoncowe koncowe;
  };
  KwotyWiersza KwotyZWiersza(const kelda::ResultRecord& r, std::string_view platnik);
  // Each row of the result file `plik` to `wiersz`; a failed read ends the run with its error.
  template <class F>
  void CzytajWiersze(kelda::ResultFileId plik, F&& wiersz) {
    auto& wynik = kelda::ResultFileOf(plik);
    int odczyt;
    while ((odczyt = wynik.Next()) == 0) wiersz(wynik.record());
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
  }
  // Whether the run started from the statements menu.
  bool ZZestawien() const;

  const OpisCzlonkaSalda& OpisCzlonka() const { return czlonek_; }

  // --- The run's state.
  ParametrySaldaRozliczen PAR;
  OkresSalda okres;
  FiltrSalda filtr;
  WarunkiSalda warunki;
  std::string walutaBazowa;
  DayNumber dzis = 0;
  std::int32_t licznikWierszy = 0;
  std::int32_t liczbaPlatnikow = 0;

  // Header fields of the layouts.
  std::string CZAKRESOPIS, NFIRMY, STRINGPARAMETRVALUE, UWAGI, STOPKA;
  String<20> WALUTA;
  std::int32_t DATAWYDRUKU = 0;
  // Row fields.
  std::string CNAZWAKONTRAHENTA1, CNAZWAKONTRAHENTA2;

 private:
  void PoczatekRaportu() final;
  void OtworzPliki() final;
  void ZamknijPliki() final;
  void PrzygotujDane() final;
  std::int32_t LiczbaRekordow() final { return liczbaPlatnikow; }
  bool UstawWidok() final;
  bool OtworzWidok() final;
  int CzytajWidok() final;
  void ZamknijWidok() final;
  void UkladRaportu() final { PrzygotujWarunkiSalda(); }
  void PrzetworzRekord() final;
  void KoniecDanych() final;

  OpisCzlonkaSalda czlonek_;
  kelda::View widok_{"KONTRAHENT"};
  bool przeczytany_ = false;
};

// The parameter-line text of a base-currency member's variant.
std::string WariantWWalucieBazowej(std::string_view walutaBazowa);

}  // namespace kv::salda
