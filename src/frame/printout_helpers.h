#pragma once
// Printout helpers: the small routines that the document printouts call while they fill their
// header bands.
//
//   PODAJADRESFIRMY(date, full)   the own company's street line (or postal code, town and street)
//                                 of the address valid on `date`; leaves that address in ADRFIR
//   PODAJADRESFIRMY2()            postal code and post office of the address in the ADRFIR buffer
//   PODAJTELFAKSFIRMY(date)       "Tel.: ... / Fax: ..." of the address valid on `date`
//   PODAJNAGLOWEKMAGAZYNU(id, h)  the header text of a warehouse, or of the company
//   PobierzDaneKontrahenta(d, id) the contractor in the KON buffer with its name and address valid
//                                 on a date; 1 when that failed (a warning was shown)
//   PodajRachunekBankowy(...)     a bank account grouped for print: "61 1090 1014 0000 0712 1981 2874"
//   PodajTerminPlatnosci(...)     "Termin: 14 dni upływa 24.05.2024"
//   PodwojApostrofy(text)         apostrophes doubled, for a text that goes into an SQL literal
//   KodKreskowyEAN13(digits)      the bar code font's text of an EAN-13
//   DopiszOpisPrompt(opis, napis) the description block of the lists and registers: a caption
//   DopiszOpisWartosc(opis, w)    (a value) appended to OPISPROMPT (OPISWARTOSC), CR LF between
//   UwagaDostepu(slot)            the access note of the lists and registers (UWAGI), '' for none
//   OpisMagazynu(id)              the warehouse line of the lists: "MG  (Magazyn główny)"
//   FooterTextOn(version, day)    the footer line STOPKA of the period reports and registers
//
// The helpers keep no state: they read and fill the calling thread's record buffers (ADRFIR, FIR,
// KON) and show a warning when data is missing. Missing data never ends a run by itself: callers
// decide (a printout ends as cancelled when PobierzDaneKontrahenta answers 1).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv {

std::string PODAJADRESFIRMY(std::int32_t date, std::uint8_t fullForm = 0);
std::string PODAJADRESFIRMY2();
std::string PODAJTELFAKSFIRMY(std::int32_t date);
// Fills `header` with the header text, cut to `capacity` characters (callers pass 5,000).
void PODAJNAGLOWEKMAGAZYNU(double warehouseId, std::string& header, std::size_t capacity = 5000);

std::uint8_t PobierzDaneKontrahenta(std::int32_t date, double contractorId);

// The session's company (GLO:ID_FIRMY) into the FIR buffer, as the header and logo read it; the
// buffer cleared when there is no such company.
void WczytajFirmeSesji();

// The seat address (kind "S") of company `companyId` valid on `date`: the one of the latest start
// at or before the day, left in the ADRFIR buffer. False, with the buffer cleared, when there is
// none (no default address stands in).
bool CompanySeatOn(double companyId, std::int32_t date);

// `ibanForm` 1 prints the account in its IBAN form (with `followConfiguration` 0); with
// `followConfiguration` 1 the system key "IBAN" decides. A contractor's virtual account, when the
// database has one for (contractor, company account), replaces the account and its check digits.
std::string PodajRachunekBankowy(std::string_view accountNumber, std::string_view checkDigits,
                                 std::uint8_t ibanForm, std::uint8_t followConfiguration,
                                 std::int32_t contractorId = 0, std::int32_t companyAccountId = 0);

// The payment term counted from the issue date (system key "TermPlatOdDaty" = "Wystawienia", or
// no alternative date) or from the alternative date (the sale date of an invoice).
std::string PodajTerminPlatnosci(std::int32_t issueDate, std::int32_t alternativeDate, std::int32_t dueDate,
                                 std::string_view paymentForm = {});

// Blanks around removed, every apostrophe doubled. The whole text comes back: a statement built
// from it is never cut inside an apostrophe pair. `przytnij` false keeps the blanks (a pattern
// typed with them).
std::string PodwojApostrofy(std::string_view text, bool przytnij = true);

// The account text grouped as a Polish account number is printed: characters 1-2, then six groups
// of four, one blank between groups; blanks and hyphens of the text are dropped first. Characters
// after the 26th are printed as a further group of their own, so that a longer (foreign) account
// loses nothing.
std::string GroupAccountNumber(std::string_view account);

// The description block that lists, registers and stock reports print in their title band: two
// texts side by side, OPISPROMPT with the captions ("Firma:", "Magazyn:") and OPISWARTOSC with the
// values, line for line. Each appends its text, a CR LF first when the text is not empty.
void DopiszOpisPrompt(std::string& opis, std::string_view napis);
void DopiszOpisWartosc(std::string& opis, std::string_view wartosc);

// The note of a list or register whose statements hold the user's access condition for its
// documents (a slot of FILTRYDOSTEPU), printed in its header field UWAGI.
inline constexpr std::string_view kUwagaDostepuDokumentow =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.";
// kUwagaDostepuDokumentow when `slot` (the access condition the statements took) is not blank, else
// ''. The lists and registers of warehouse and trade documents print it (the registers 12 and 13,
// the rankings, summaries and activity registers after them).
std::string UwagaDostepu(std::string_view slot);

// The warehouse line of the lists' headers when they print one warehouse: its symbol, two blanks and
// its name without trailing blanks in parentheses ("MG  (Magazyn główny)"), read by the primary key
// into the MAG buffer; '' when there is no such warehouse. kWszystkieMagazyny when they print all.
std::string OpisMagazynu(double warehouseId);
inline constexpr std::string_view kWszystkieMagazyny = "Wszystkie magazyny";

// The notice of a printout launched under the filter of a host's list (GLO:FILTR_INFO,
// GLO:WG_FILTRA_TEKST): the layout's hidden control shows it.
inline constexpr std::string_view kUwagaFiltrow = "Uwaga! Ustawiono filtry danych w programie.";

// The version of the program as the printouts' footers name it: the last four digits of the
// database version laid out as "d.dd.d" (9.1234 gives 1.23.4, 1.5123 gives 5.12.3), in the line
// "Wydrukowano z programu Orvane dla Windows (wersja 1.23.4)".
std::string FooterText(const Decimal& databaseVersion);
// The text of the error the last statement met, as a printout shows it: the driver's own text for
// a driver error, else the runtime's.
std::string TekstBleduZapytania();
// The footer line with the day it was printed in the short form (at most 100 characters):
// "Wydrukowano z programu Orvane dla Windows (wersja 1.23.4) dnia 30.06.2024".
std::string FooterTextOn(const Decimal& databaseVersion, std::int32_t day);
// The footer line the host set as the printouts' default (GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY, set
// by the launch window), or FooterText of the database version when none was set.
std::string TekstStopkiDomyslnej();

// The text that prints as an EAN-13 bar code in the bar code font (the database's
// ZD_Func_Ascii2EAN13): '' when the digits make no EAN-13. The runtime's error status tells whether
// the statement failed; the caller decides what a failure means for its printout.
std::string KodKreskowyEAN13(std::string_view cyfry);

}  // namespace kv
