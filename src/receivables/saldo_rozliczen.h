#pragma once
// The balance-of-settlements family (reports 104 and 107, module kolva084): what its six members
// and their variant editor share, written once. A member prints, for every payer with settlements,
// the balance before the period, the documents and payments of the period and the balance at its
// end, for the sales side and the purchase side; the members differ in the layout, the lines per
// page, the width of the names, one side or both, and base currency or per currency.
//
// This header holds the family's pure toolkit:
//   - the variant keys and the parameter group ParametrySaldaRozliczen;
//   - the period: the 23 named ranges, their dates, the period of a run and its text CZAKRESOPIS;
//   - the payer filter F by launch context, the widening to whole contractors and its scan;
//   - the opening-balance and movement conditions made from F, the header dates, the warehouse;
//   - the statements: the per-payer inner select, the summary statement, the payer counts;
//   - the word-wrap slicer ZawinTekst and the cleaning of names.
// The report frame of the family (the run, the header, the line counter, the end) is
// receivables/rama_salda.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"

namespace kv::salda {

// --- Variant keys, in the order the editor saves them.
inline constexpr const char* kKluczCzyZakresDat = "CzyZakresDat";
inline constexpr const char* kKluczZakresDat = "ZakresDat";
inline constexpr const char* kKluczZakresDatOd = "ZakresDatOd";
inline constexpr const char* kKluczZakresDatDo = "ZakresDatDo";
inline constexpr const char* kKluczPominPozycjeZerowe = "PominPozycjeZerowe";
inline constexpr const char* kKluczZamienZeraNaSpacje = "ZamienZeraNaSpacje";
inline constexpr const char* kKluczOdbiorcaDostawca = "OdbiorcaDostawca";
inline constexpr const char* kKluczSaldoWalutowe = "SaldoWalutowe";

// The parameter group of the family (prefix PAR), in the product's field order.
struct ParametrySaldaRozliczen {
  std::uint8_t CZY_ZAKRES_DAT = 0;    // 1: the period of the variant; 0: the session's period
  String<256> ZAKRES_DAT;             // the period's name
  std::int32_t ZAKRES_DAT_OD = 0;     // its first day
  std::int32_t ZAKRES_DAT_DO = 0;     // its last day
  std::uint8_t CZY_POZYCJE = 0;       // 1: payers of a zero closing balance are left out
  std::uint8_t ODBIORCADOSTAWCA = 0;  // 0 both sides, 1 customers (sales), 2 suppliers (purchases)
  std::uint8_t DRUKUJWSZ = 0;         // 1: zero amounts print as blanks
  std::uint8_t SALDOWALUTOWE = 0;     // 0 base currency, 1 split by currency (read by the choosers)
};

// The keys of the loaded variant (WARTOSCPARAMETRU): a number from its text, '' or a text that is
// no number giving 0.
ParametrySaldaRozliczen CzytajParametrySalda();
// A variant key read as a number in the same way.
std::int64_t LiczbaParametru(std::string_view klucz);

// --- The period.

inline constexpr std::string_view kPelnyZakres = "pełny zakres";
inline constexpr std::string_view kDowolnyZakres = "dowolny zakres";
inline constexpr std::string_view kStarszeNiz = "starsze niż";
// The warning of a period that ends before it starts (the members and the editor).
inline constexpr std::string_view kDataOdPoDacieDo = "Data od nie może być większa od daty do!";

// The 23 named periods in the order the editor lists them.
const std::vector<std::string>& NazwyZakresow();

struct Zakres {
  DayNumber od = 0;
  DayNumber doDnia = 0;
  friend bool operator==(const Zakres&, const Zakres&) = default;
};

// Whether a name (blanks around and letter case not counting) is the named period `nazwa`.
bool TenSamZakres(std::string_view a, std::string_view b);
// Whether the name is a month ("styczeń" ... "grudzień") or a quarter ("1 kwartał" ...).
bool ZakresMiesiacaLubKwartalu(std::string_view nazwa);
// The dates a named period sets: "bieżący dzień" today, "ostatni tydzień" today less 6 days to
// today, "bieżący miesiąc" and "bieżący rok" those of today, a month or a quarter those of year
// `rok`. nullopt for the names that keep the dates they are given ("pełny zakres", "dowolny
// zakres", "starsze niż") and for a name that is none of the 23.
std::optional<Zakres> DatyZakresu(std::string_view nazwa, int rok, DayNumber dzis);
// A day moved into another year with its month and day; 29 February becomes the 28th in a common
// year. Day 0 stays 0.
DayNumber DzienWRoku(DayNumber dzien, int rok);

// The period of a run.
struct OkresSalda {
  std::string nazwa;       // clipped
  DayNumber od = 0;
  DayNumber doDnia = 0;
  int rok = 0;             // of the named months and quarters
  std::int32_t dni = 0;    // the age of "starsze niż": today less the end, before the lowering
  bool pelnyZakres() const { return TenSamZakres(nazwa, kPelnyZakres); }
};

// The period of the session's globals (GLO:ZAKRESOPIS, GLO:DATA_OD, GLO:DATA_DO).
struct OkresSesji {
  std::string opis;
  DayNumber od = 0;
  DayNumber doDnia = 0;  // 0: no end (the period runs to today)
};
OkresSesji OkresSesjiZGlobali();

// The period of a run: from the variant (CzyZakresDat 1: its name sets the dates, an unknown name
// keeps the stored ones) or from the session (a name holding "starsze niż" becomes exactly that);
// the age N taken, then both dates lowered to today when they lie after it.
OkresSalda UstalOkresSalda(const ParametrySaldaRozliczen& par, const OkresSesji& sesja, DayNumber dzis);
// The period's text CZAKRESOPIS: the text after "dowolny zakres" (else the two dates), a month or
// quarter with " <year> roku", "starsze niż <N> dni", any other name as it is.
std::string OpisOkresu(const OkresSalda& okres);
// "" for a period the members can print, else the warning (an end before the start).
std::string SprawdzOkresSalda(const OkresSalda& okres);

// --- The payer filter F (SQL over the settlements views under the alias A).

// The launch context of the statements menu.
inline constexpr std::string_view kKontekstZestawien = "ZEST_FIN";

// " AND A.DATA_WYSTAWIENIA between <start> AND <end>" (day numbers), "" for "pełny zakres".
std::string WarunekOkresu(const OkresSalda& okres);
// The filter of the statements menu: the company's contractors, in the period.
std::string FiltrZestawien(double firma, const OkresSalda& okres);
// Whether a list's filter names anything but the company, the payer, the contractor payer type
// and the issue date ("A." fields outside quoted texts; letter case and blanks around the
// operators not counting): such a balance is widened to whole contractors.
bool FiltrWymagaPoszerzenia(std::string_view F);
// The list's conditions `F` widened to every settlement of the contractors they select (only
// contractors: an employee's or an office's id never brings in a contractor of the same number).
std::string PoszerzonyFiltr(double firma, const OkresSalda& okres, std::string_view F);
// The count of contractors the list's own conditions select (the filter warning).
std::string ZapytanieLiczbyPoszerzenia(std::string_view F);
// The condition of the settlements the user marked with use 5.
std::string WarunekZaznaczonych(double uzytkownik);

struct FiltrSalda {
  std::string F;
  std::int32_t licznikOstrzezen = 0;  // contractors selected by the list's conditions when widened
  bool poszerzony = false;
};
// F of a run: the statements menu ("ZEST_FIN") or a list (its filter through PRZYGOTUJFILTR with
// "ROZ:" as "A.", an empty one giving the company alone; the extra condition FILTRSQL without its
// first character, in parentheses; the marked settlements; then the widening). A statement that
// fails leaves the database's text in `blad` (and F empty).
FiltrSalda ZbudujFiltrSalda(std::string_view kontekst, std::string_view filtrListy, std::string_view filtrSql,
                            const OkresSalda& okres, double firma, double uzytkownik, std::string& blad);

// --- The conditions of the statements, made from F.

struct WarunkiSalda {
  std::string bilansOtwarcia;       // the opening balance: each date condition up to its start
  std::string obroty;               // the movements of the period: F as it is
  std::vector<Zakres> daty;         // the first two date conditions of F, in order
  DayNumber dataOtwarcia = 0;       // the later start less a day
  DayNumber dataZamkniecia = 0;     // the earlier end, at most today; today without a condition
  bool maDate() const { return !daty.empty(); }
};
// The date conditions "A.DATA_WYSTAWIENIA between X AND Y" of F (X, Y day numbers; letter case and
// blanks not counting): the first and the second become "between 0 AND X-1" for the opening
// balance (only the first with "pełny zakres"; X of 0 stays 0); without any the opening balance is
// F + " AND A.DATA_WYSTAWIENIA between 0 AND 0".
WarunkiSalda WarunkiZFiltru(std::string_view F, bool pelnyZakres, DayNumber dzis);
// The number of the warehouse of F's condition "a.ID_MAGAZYNU = n", if F holds one.
std::optional<std::string> MagazynZFiltru(std::string_view F);

// --- Statements.

enum class Platnik { Kontrahent, Pracownik, Urzad };

struct OpcjeZapytaniaSalda {
  Platnik platnik = Platnik::Kontrahent;
  // A contractor's name followed by ", N:" and the NIP for a VAT payer, else ", P:" and the PESEL.
  bool identyfikatorWNazwie = false;
  // " and A.TYP_DOKUM_HANDL = 'zakup'" ...: one side only ("" or " " both).
  std::string warunekStrony;
  // Amounts in the settlements' own currencies, one row per payer and currency (a tenth column
  // SYMBOL_WAL); a missing or empty symbol and the base symbol are the base currency.
  bool walutowe = false;
  std::string walutaBazowa = "PLN";
  // With `walutowe`: the inner select adds the four sums in the base currency (DOKUM_ZAKUP_WB,
  // DOKUM_SPRZE_WB, ZAPLACONO_ZAKUP_WB, ZAPLACONO_SPRZE_WB) and the summary the opening balances in
  // the base currency (P11 purchases, P12 sales).
  bool sumyBazowe = false;
  // The summary ordered by payer (name, id), then by currency; else by currency first.
  bool wgPlatnika = false;
};

// The side condition of the one-side members: 2 suppliers (purchases), anything else customers.
std::string WarunekStrony(std::uint8_t odbiorcaDostawca);
// The payer's columns of the statements: name, address (a person: the PESEL) and id, each NULL
// part taken as ''.
struct KolumnyPlatnika {
  std::string tabela;   // "kontrahent k"
  std::string zlaczenie;  // "A.typ_platnika= 'k' and A.id_platnika=k.id_kontrahenta"
  std::string nazwa, adres, id;
  std::string grupowanie;  // the payer's columns of the grouping, after A.id_platnika
};
KolumnyPlatnika KolumnyPlatnikaSalda(const OpcjeZapytaniaSalda& o);
// A movement's amount: wartosc_brutto, or with `walutowe` the amount in the settlement's own
// currency unless that is the base currency (no symbol, an empty one or the base symbol).
std::string KwotaRuchu(const OpcjeZapytaniaSalda& o);
// The four amounts of a movement of `kwota`, each under its alias with `przyrostek`: the purchase
// documents (DOKUM_ZAKUP), the sales documents (DOKUM_SPRZE), the purchase payments
// (ZAPLACONO_ZAKUP) and the sales payments (ZAPLACONO_SPRZE); summed (`sumy`) or of one row.
std::string KwotyRuchu(std::string_view kwota, std::string_view przyrostek, bool sumy);
// One payer's sums under a condition: name, address, id, the purchase documents (DOKUM_ZAKUP), the
// sales documents (DOKUM_SPRZE), the purchase payments (ZAPLACONO_ZAKUP) and the sales payments
// (ZAPLACONO_SPRZE) of rozrachunek_rap_v, with its grouping.
std::string SelectWewnetrzny(const OpcjeZapytaniaSalda& o, std::string_view warunek);
// The summary statement: one row per payer (and currency), ordered by name: P1 name, P2 address,
// P3 id, P4 opening purchase balance, P5 opening sales balance, P6 purchase documents, P7 sales
// documents, P8 purchase payments, P9 sales payments (P10 the currency symbol).
std::string ZapytanieSalda(const OpcjeZapytaniaSalda& o, const WarunkiSalda& w);
// The number of payers of a kind (in their own table) with a settlement in rozrachunek_v that
// matches F.
std::string ZapytanieLiczbyPlatnikow(Platnik platnik, std::string_view F);

// The closing balances of a summary row: purchases P6 + P4 - P8, sales P7 + P5 - P9.
struct SaldaKoncowe {
  Decimal zakup, sprzedaz;
  Decimal saldo() const { return sprzedaz - zakup; }  // sales less purchases
};
SaldaKoncowe LiczSaldaKoncowe(const Decimal& P4, const Decimal& P5, const Decimal& P6, const Decimal& P7,
                              const Decimal& P8, const Decimal& P9);
// Whether "PominPozycjeZerowe" 1 leaves the row out: one side (`strona` 1 customers, 2 suppliers)
// by the closing balance of that side, both sides (any other value) by the net balance.
bool SaldoZerowe(const SaldaKoncowe& s, std::uint8_t strona);

// --- The transactions of report 107: the work table T_RAP_SALDO_TRANSAKCJE.

// The user's rows of the work table go.
std::string ZapytanieUsunieciaTransakcji(double uzytkownik);
// The period's movements (`obroty`, the plain movement condition F) of the listed contractors into
// the work table under the user, a row each: name, address and id as the summary gives them, the
// four amounts of the row (in the settlement's own currency with `walutowe`, then also the four in
// the base currency under _WB), number, date, symbol as stored, kind ('h', 'f') and description.
// Written contractor by contractor (then by date, documents first), so that the rows one
// contractor's read-back takes lie together in the table.
std::string ZapytanieWstawieniaTransakcji(const OpcjeZapytaniaSalda& o, std::string_view obroty, double uzytkownik);
// The condition of a currency section on the work table's symbol: the base symbol (or an empty
// one) also takes the rows without a symbol and with an empty one.
std::string WarunekWalutyTransakcji(std::string_view symbol, std::string_view walutaBazowa);
// One contractor's rows of the work table (`idKontrahenta` a number's text), by date with documents
// before payments in a day: P1 name, P2 address, P3 id, P4 and P5 (0), P6 to P9 the four amounts
// (with `bazowe` those in the base currency), P10 number, P11 date, P12 symbol, P13 kind, P14
// description. `warunekWaluty` ("" for all) narrows them to one currency.
std::string ZapytanieTransakcji(double uzytkownik, std::string_view idKontrahenta, bool bazowe,
                                std::string_view warunekWaluty);

// GLO:WAL_BAZOWA, "PLN" when it is empty.
std::string WalutaBazowa();

// --- Names.

// The word-wrap slicer of the family: the `szerokosc` + 1 characters of `tekst` from character
// `start` (from 0) into `wycinek`, cut at the last blank within them (a word longer than the width
// cut hard at the width). Gives where the next slice starts, or 0 when nothing but blanks follows.
std::int32_t ZawinTekst(std::string_view tekst, std::int32_t szerokosc, std::int32_t start, std::string& wycinek);
// A payer's name as the rows print it: a carriage return as a blank, line feeds removed, trailing
// blanks off.
std::string OczyscNazwe(std::string_view nazwa);

}  // namespace kv::salda
