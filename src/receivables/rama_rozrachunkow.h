#pragma once
// What the settlement listings (reports 103 and 105) and the settlement balance sheet (report
// 106) of module kolva084 share: the selection of settlements, the currency of the listing and
// the run on the report frame (docs/frame.md).
//
// The selection is a condition over rozrachunek_v under the alias A:
//   - from the statements menu ("ZEST_FIN"): every settlement of the company but those of kind
//     'P', of every payer kind, open and settled alike, in the order "A.data_wystawienia,A.numer";
//   - from a settlements list: the list's filter, its extra condition and the marked settlements
//     (salda::FiltrListy), in the list's order.
// The currency comes from the condition's "A.SYM_WAL = '...'": none, the base currency; one
// symbol other than '' and the base symbol, the listing reads the settlements' own amounts in that
// currency; otherwise the base currency under the base symbol.
//
// A run: the condition (a filter the runtime refuses or a statement that fails ends the run with
// "Błąd odczytu danych wydruku:" and the reason, nothing printed), the progress total, the driver
// view's one record (the company, or the company's first contractor for the balance sheet), the
// opening bands 1, -1, -2 (with a currency) and the member's column headers, the whole listing in
// the first tick, then the recipient and the subject of the mail.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_frame.h"
#include "platform/kelda/view.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "receivables/saldo_rozliczen.h"

namespace kv::rozrachunki {

// The order of the statements menu's listing and of a list that hands over none.
inline constexpr std::string_view kPorzadekDomyslny = "A.data_wystawienia,A.numer";
// The period printed from the statements menu, which selects by no date.
inline constexpr std::string_view kPelnyZakres = "pełny zakres";

// The condition of the statements menu: "A.ID_FIRMY=1 and A.RODZAJ<>'P'".
std::string WarunekZestawien(double firma);

// The currency of a listing.
struct WalutaListy {
  bool pasmo = false;   // band -2 ("Waluta:") is printed
  bool obca = false;    // the amounts are the settlements' own in `symbol`
  std::string symbol;   // WALUTA
};
// From the condition's currency symbols: none, the base currency without band -2; exactly one
// symbol (one or more conditions naming it) other than '' and `walutaBazowa`, that currency;
// '', the base symbol or two different symbols, the base currency under `walutaBazowa`.
WalutaListy WalutaZWarunku(std::string_view warunek, std::string_view walutaBazowa);

// The amount columns of the statements over rozrachunek_v A in the listing's currency: in a
// currency the _wal columns and the interest divided by the rate (no interest with a zero rate),
// rounded to the grosz.
struct KolumnyKwot {
  std::string brutto, zaplacono, pozostalo, odsetki;
};
KolumnyKwot KolumnyKwotListy(bool obca);

// The detailed listing's settlements of one payer kind under the condition: P1 name (a contractor
// without a full name: its short name), P2 address (a person's PESEL), P3 number, P4 issue date,
// P5 due date, P6 amount due, P7 paid, P8 remaining, P9 settlement id, P10 interest, P11 payer id,
// P12 the payer's bank account; by the payers' names, then their ids (two of one name stay apart),
// then the issue dates.
std::string ZapytanieRozrachunkowPlatnika(salda::Platnik platnik, const KolumnyKwot& kwoty, std::string_view warunek);
// The payments of a settlement, as the paying documents' entries give them: P1 the date, P2 the
// number, P3 the amount signed by the direction of the money (in a currency the payment's own
// amount in it), P4 the interest note charged for it.
std::string ZapytanieZaplatRozrachunku(std::string_view idRozrachunku, bool obca);

struct OpisListy {
  OpisRaportu raport;
  bool kontrahenci = false;          // the driver view is KONTRAHENT (else FIRMA)
  bool odstepZaznaczonych = false;   // the marks' condition written "in (" (else "in(")
  bool adresat = true;               // the marked settlements' contractor becomes the recipient
  std::string_view temat;            // GLO:SUBJECT
  std::vector<std::string_view> tla;  // the shaded boxes that lose their fill without "DrukujTlo"
};

class RamaRozrachunkow : public RamaRaportu {
 public:
  RamaRozrachunkow(const OpisListy& opis, std::uint8_t podglad);

 protected:
  // --- What a member gives.
  // The settlements (or payers) the listing will print, for the progress window.
  virtual std::int32_t LiczbaPozycji() = 0;
  // The column headers after the opening bands (band -3 or 14).
  virtual void DrukujNaglowekKolumn() = 0;
  // The whole listing, at the driver view's record.
  virtual void DrukujListe() = 0;

  // --- The shared routines.
  // Whether the run started from the statements menu.
  bool ZZestawien() const;
  // The statement into VAX (or `plik`); one that fails ends the run with the database's text.
  void WykonajZapytanie(const std::string& sql);
  // The number a statement gives (a count); one that fails ends the run.
  std::int32_t Liczba(const std::string& sql);
  // An amount of a result column; a text that is no amount ends the run naming `czego`.
  Decimal Kwota(std::string_view tekst, std::string_view czego);
  // A day number of a result column ("" or no number: 0).
  static std::int32_t Dzien(std::string_view tekst);
  const KolumnyKwot& Kwoty() const { return kwoty_; }
  // " tel. " and the phones of the contractor's first contact (through VAX1); "" when it has no
  // contact with a phone.
  std::string Telefon(const std::string& idKontrahenta);
  // A text in two lines of at most `szerokosc` characters each, broken between words.
  static void DwieLinie(const std::string& tekst, std::int32_t szerokosc, std::string& pierwsza, std::string& druga);

  // --- The run's state.
  std::string warunek;   // the selection over rozrachunek_v A
  std::string porzadek;  // the list's order (the short listing)
  WalutaListy waluta;
  DayNumber dzis = 0;

  // Header fields of the layouts.
  std::int32_t DATAWYDRUKU = 0;
  String<20> WALUTA;
  std::string UWAGI, CZAKRESOPIS;

 private:
  void PoczatekRaportu() final;
  void OtworzPliki() final;
  void ZamknijPliki() final;
  void PrzygotujDane() final;
  std::int32_t LiczbaRekordow() final { return liczba_; }
  bool UstawWidok() final;
  bool OtworzWidok() final;
  int CzytajWidok() final;
  void ZamknijWidok() final;
  void UsunTla() final;
  void UkladRaportu() final;
  void PrzetworzRekord() final;
  void KoniecDanych() final;

  OpisListy opis_;
  kelda::View widok_;
  bool przeczytany_ = false;
  std::int32_t liczba_ = 0;
  KolumnyKwot kwoty_;
};

}  // namespace kv::rozrachunki
