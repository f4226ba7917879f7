#pragma once
// REJESTRDORAKSA (report 34): the documents of a period as accounting entries for the accounting
// program, one side of a booking per record of a dBase table (RaksEntryTable, 44 fields, 747 bytes
// a record): the trade documents of the classes the variant ticks, the cash documents KP and KW of
// one cash desk and the bank documents BP, PO, BW and PW of one company account. Accounts come from
// the variant's templates, where every "X" stands for the contractor's code in the accounting
// program, the cash desk's code or an employee's record number. The variant is edited in
// RejestrDoRAKSA_War; the file name is confirmed in RejestrDoRAKSA_Pre before each run.
//
// Nothing is booked before the table is whole: it is written beside its target, moved into place,
// then every exported document is marked booked (DOK_ZAKSIEGOWANY 1) in one transaction. A failed
// query or write ends the run with what failed, keeps an earlier file of the name and books nothing.
// docs/exports.md tells the run and every byte of the table.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/dbf_table.h"
#include "platform/runtime/decimal.h"
#include "registers/exports/rejestrdowimera.h"

namespace kv {

inline constexpr std::string_view kFiltrTabelRAKS = "Pliki wymiany|*.dbf";
inline constexpr std::string_view kDomyslnaTabelaRAKS = "or-vane.dbf";

// The variant's 32 keys, in the order of the option group (the order they are saved in).
struct OpcjeRejestruDoRAKSA {
  OpcjeRejestruDoWimera kontrahenci;  // contractor and warehouse keys, as the tax-book export's
  std::uint8_t PARAGONY = 0;
  std::string PLIKEKSPORTOWY;
  std::string ROZLICZENIEZODBIORCAMI, ROZLICZENIEZDOSTAWCAMI, PRZYCHODZESPRZEDAZY, VATNALICZONY, VATNALEZNY,
      TOWARY, OPAKOWANIA, DOSTAWYNIEFAKTUROWANE, WARTOSCZAKUPU, KASA, BANK, PRACOWNICY;
  std::uint8_t FAKTURYZAKUPU = 0, KOREKTYZAKUPU = 0, FAKTURYSPRZEDAZY = 0, KOREKTYSPRZEDAZY = 0,
               OPERACJEKASOWE = 0, OPERACJEBANKOWE = 0;
  std::string TRESCZAKUPU, TRESCKOREKTYZAKUPU, TRESCSPRZEDAZY, TRESCKOREKTYSPRZEDAZY;
};

// The keys of the loaded variant (WARTOSCPARAMETRU; a missing key is 0 or empty).
OpcjeRejestruDoRAKSA CzytajOpcjeRejestruDoRAKSA();

// An account from a template: upper-cased, every "X" replaced by `kod` without trailing blanks,
// cut at 12 characters.
std::string KontoZSzablonu(std::string_view szablon, std::string_view kod);

// The fragments of the document classes the variant leaves out (receipts: the type of signature
// "PR", `idParagonu`) and the company.
std::string WarunkiKlasDokumentow(const OpcjeRejestruDoRAKSA& o, double idParagonu, double firma);
// The trade documents' row query (or its count) for the period `od` ... `doDnia` (0: no end).
std::string ZapytanieHandloweRAKSA(const OpcjeRejestruDoRAKSA& o, DayNumber od, DayNumber doDnia, double firma,
                                   double biezacyMagazyn, double idParagonu, bool liczba);
// The cash (KP, KW of desk `id`) or bank (BP, BW, PO, PW of account `id`) documents' row query.
std::string ZapytanieFinansoweRAKSA(bool bankowe, DayNumber od, DayNumber doDnia, double id, bool liczba);

// The fields of RaksEntryTable and of the wholesale table.
std::vector<runtime::DbfField> PolaTabeliRAKS();
std::vector<runtime::DbfField> PolaTabeliRAKSHurt();

// Database text in a table's field: control characters as blanks, then Mazovia bytes; a character
// Mazovia lacks takes its plain form („ ” as '"', dashes as '-'), else '?'.
std::string TekstMazovia(std::string_view utf8);

// The stage of a run the progress window shows.
struct PostepRAKS {
  virtual ~PostepRAKS() = default;
  virtual void Etap(const std::string& podpis, std::int64_t wierszy) = 0;
  virtual void Wiersz(std::int64_t n) = 0;
};

// The cash desk and the bank account the run's browses chose (id 0: none; `wybrano` false: the
// browse was cancelled, the part left out).
struct KasaIRachunek {
  double idKasy = 0;
  std::string kodKasy;
  bool kasaWybrana = true;
  double idRachunku = 0;
  bool rachunekWybrany = true;
};

struct WynikRejestruDoRAKSA {
  bool zapisano = false;
  runtime::DbfTable::Step krok = runtime::DbfTable::Step::None;  // the file step that failed
  std::int64_t zapisy = 0;
  std::vector<double> handlowe, finansowe;   // the documents exported (to be booked), each once
  std::map<std::string, std::int64_t> bezPola;  // VAT codes without a rate field: entries
};

// Writes the table `plik`; false in `zapisano` with `blad` saying what failed (nothing left behind,
// an earlier file kept). Books nothing.
WynikRejestruDoRAKSA ZapiszRejestrDoRAKSA(const std::string& plik, const OpcjeRejestruDoRAKSA& o, DayNumber od,
                                          DayNumber doDnia, const KasaIRachunek& kr, PostepRAKS* postep,
                                          std::string& blad);

// Marks the exported trade and financial documents booked, all in one transaction; "" when done.
std::string ZaksiegujWyeksportowane(const std::vector<double>& handlowe, const std::vector<double>& finansowe);

// The message of a failed table: the error, then the digit of the step (1 create, 2 open, 3 add).
std::string BladTabeliRAKS(const std::string& plik, const std::string& blad, runtime::DbfTable::Step krok);

// The file-name window "Eksport dokumentów do programu RAKS" (module kolva078): true with the
// confirmed name (without trailing blanks) in `plik`; GLOBALRESPONSE 1 confirmed, 2 cancelled.
bool RejestrDoRAKSA_Pre(std::string& plik);
// The same window for the wholesale export (module kolva079, position "RejestrDoRAKSA_PreHURT").
bool RejestrDoRAKSA_PreHURT(std::string& plik);

// The variant editor (module kolva077). `variantId` by address: the saved id goes back.
std::string RejestrDoRAKSA_War(double reportNumber, double& variantId, std::string_view name);

void REJESTRDORAKSA(std::uint8_t podglad);

}  // namespace kv
