#pragma once
// The options of the VAT invoice printout: the keys of its variant (written by the variant editor
// FakturaVAT_War), read once per run.
#include <cstdint>
#include <string>

#include "platform/runtime/fixed_string.h"

namespace kv {

// The order of positions of a variant that names none.
inline constexpr const char* kSortowanieDomyslne = "wg porządku dodawania";

struct OpcjeFaktury {
  std::int32_t DrukujDM = 0;                // 1: issue documents (receipts of a non-turnover invoice)
  std::int32_t DrukujNaleznosci = 0;        // 1 all, 2 overdue receivables of the contractor
  std::int32_t NaleznosciKontrPlat = 0;     // 1: receivables of the payer
  std::int32_t DrukujIKat = 0;              // 0 nothing, 1 catalogue index, 2 trade index, 3 bar code
  std::int32_t DrukujPKW_SWW = 0;           // 0 PKWiU, 1 SWW/KU, 2 CN code, 3 no symbol column
  std::int32_t DrukujPracownika = 0;        // 1 the employee's name, 2 no employee's box, 0 blank
  std::int32_t NapisKopiaOrg = 0;           // 1: the fixed caption "oryginał | kopia | duplikat"
  std::int32_t DrukujSpecZamKli = 0;        // 1 customer's, 2 own, 3 both order numbers
  std::int32_t DrukujSpecIlosci = 0;        // 1: quantity per unit
  std::int32_t ZmianaSprzedawcyOdb = 0;     // 1: seller and buyer boxes swap places
  std::int32_t OdstepSprzNab = 0;           // gap between seller and buyer in mm
  std::int32_t DrukujIdKlienta = 0;         // 1: contractor numbers in the captions
  std::int32_t DrukujKodyEgz = 0;           // 1: item-instance list
  String<30> Sortowanie;                    // order of the positions
  std::int32_t KolumnaBold = 0;             // 1 LP, 2 name, 3 index, 4 bar code in bold
  String<10> PolaDodatkowe;                 // which additional fields print
  std::int32_t PrzedPoPozycjach = 0;        // additional fields: 0 before, 1 after the positions
  std::int32_t DrukujOpisWyceny = 0;        // 1: "Dokument wyceniono w cenach: "
  std::int32_t DrukujWage = 0;              // 1 weight per position and total, 2 total only
  std::int32_t DrukujInfCeneNB = 0;         // 1: net (gross) price note under each position
  std::int32_t DrukujUwagi = 0;             // 1: remarks
  std::int32_t BezPodpisow = 0;             // 1: no receiving person's signature box
  std::int32_t NrSeriiDataWaznosci = 0;     // 1: serial numbers and expiry dates
  std::int32_t PozycjeRozdzielajLinia = 0;  // 1: a line under each position
  std::int32_t UkryjRabat = 0;              // 1: no discount columns
  std::int32_t Podsumowanie2Fzal = 0;       // 1: VAT summary of the earlier advances
  std::int32_t DrukujOpisPozycji = 0;       // 1: position descriptions
  std::int32_t DrukujDateDokFinFzal = 0;    // 1: dates of the financial documents of advances
  std::int32_t DataSprzedazyCiagla = 0;     // 1: sale date as month and year
  std::int32_t DrukujKGO = 0;               // waste-management cost: 1 both, 2 positions, 3 total
  std::int32_t NieDrukujNazwyCD = 0;        // 1: no second name line
  std::int32_t KontoSwift = 0;              // 0 no SWIFT, 1 always, 2 currency accounts, 3 no account
  std::int32_t SklejajNazInd = 0;           // 1: index joined to the name
  std::int32_t DrukujZaliczki = 0;          // 1: no advances and payments section
  std::int32_t DlugoscNazwyTxt = 0;         // name width in plain-text output (0: 26)
  std::int32_t ZaliczkaZadatek = 0;         // 0 "zaliczkowa", 1 "zadatkowa", 2 no marking
  std::int32_t DrukujKwoteRabatu = 0;       // 1: total discount line
  std::int32_t Certyfikat = 0;              // 1: certificate names
  std::int32_t UkryjPlatnika = 0;           // 1: no payer box
  std::int32_t DrukujGodzine = 0;           // 1: date and time of printing
  std::int32_t DopisekWDT = 0;              // 1: "Faktura VAT WDT" for an intra-Community supply
  std::int32_t OpisKursuCenWal = 0;         // 1: price descriptions of currency price lists
  std::int32_t DrukujAkcyze = 0;            // 1: excise breakdown
  std::int32_t PunktyProgLojal = 0;         // loyalty points: 1 document, 2 both, 3 total
  std::int32_t DrukujDokFin = 0;            // 1: settling financial documents
  std::int32_t PunktyProgLojalBezWart = 0;  // 1: points without values
  std::int32_t DrukujKodKreskowy = 0;       // 1: bar code of the document
  std::int32_t DrukujMomenty = 0;           // tax points: 1 always, 2 only when more than one
  std::int32_t NieDrukujDatyDostawy = 0;    // 1: no delivery or service dates
  std::int32_t DrukujFakturaDlaRachunku = 0;  // 1: bill titled "Faktura nr "
  std::int32_t DrukujMarzaUrzedowa = 0;     // 1: discount column captioned "Marża urzędowa"
  std::int32_t UkryjFormePlatnosci = 0;     // 1: no payment term
  std::int32_t ZamienNapisPlatnik = 0;      // 1: captions "Nabywca" and "Odbiorca/Płatnik"
  std::int32_t CentrujNumer = 0;            // 1: title lines centred
  std::int32_t MarginesBoczny = 10;         // left margin in mm (empty key: 10)
  // The corrective invoice's own keys.
  std::int32_t PozPrzedKorekta = 0;         // positions before the correction: 0 all, 1 corrected, 2 none
  std::int32_t PozPoKorekcie = 0;           // positions after the correction: 0 all, 1 corrected
  std::int32_t UkryjNrKorygowane = 0;       // corrected documents: 0 all, 1 first and last, 2 none, 3 first
  std::int32_t DrukujInfoKorZbiorcza = 0;   // 1: " zbiorcza" in the title of a collective correction
  std::int32_t DrukujProtokol = 0;          // 1: a receipt return titled "Protokół zwrotu do paragonu nr "
  std::int32_t UkryjKursDlaWalutowych = 0;  // 1: no exchange-rate lines
  std::int32_t DrukujOpakowania = 0;        // read by the corrections; no editor writes it
  std::int32_t DrukujTylkoPozKor = 0;       // read by the RR correction, changing nothing
};

// Reads the keys of the current variant (WARTOSCPARAMETRU) in the order of the editor's table, all
// but MarginesGorny, which the report opening reads. A number key that is empty, missing or no
// number is 0; an empty MarginesBoczny is 10.
OpcjeFaktury WczytajOpcjeFaktury();

// Reads the keys of the current variant that the corrective invoice prints by (those of its editor
// FakturaVATKor_War and DrukujOpakowania). A number key that is empty, missing or no number is 0; an
// empty MarginesBoczny is 10 and an empty Sortowanie "wg porządku dodawania".
OpcjeFaktury WczytajOpcjeKorekty();

// Reads the sixteen keys of the variant that the RR and margin invoices print by, in the order of
// their editor (all but MarginesGorny, which the report opening reads); the others keep their
// defaults. A number key that is empty, missing or no number is 0; Sortowanie is kept as it stands
// (a text the printout does not know sorts by the order of adding).
OpcjeFaktury WczytajOpcjeFakturySzczegolnej();

// Reads the twenty keys of the variant that the RR correction prints by, in the order of its
// editor (all but MarginesGorny, which the report opening reads; DrukujSpecIlosci, which its editor
// also writes, is not read). DrukujDM, DrukujNaleznosci, DrukujOpakowania, DrukujTylkoPozKor,
// ZmianaSprzedawcyOdb and DrukujUwagi change nothing in the printout (the reason of the correction
// always prints). A number key that is empty, missing or no number is 0.
OpcjeFaktury WczytajOpcjeKorektyRR();

// Reads the 21 keys of the variant that the WNT invoice prints by (a variant of the VAT invoice's
// editor), in the order of its table (all but MarginesGorny, which the report opening reads); the
// others keep their defaults. A number key that is empty, missing or no number is 0; Sortowanie is
// kept as it stands.
OpcjeFaktury WczytajOpcjeFakturyWNT();

// The top margin of the variant in mm, or nothing when its key is empty.
bool MarginesGornyWariantu(std::int32_t& milimetry);

}  // namespace kv
