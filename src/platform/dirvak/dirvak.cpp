/*
 * Builds the query definitions of the dictionary browse windows and runs each one through
 * RunBrowse, whose answer is returned unchanged. Each browse starts from Definition, narrows the
 * rows by company where the table has one, then sets columns and orders. The INI manager comes
 * from one shared state that DIRVAK_INIT fills, so it has to run before the windows are opened.
 * The last number of an order is a zero-based index into the columns and has to follow any
 * reordering of them.
 */
#include "platform/dirvak/dirvak.h"

#include "platform/dirvak/browse.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/value.h"

namespace kv::dirvak {
namespace {

shell::ComponentState g_state;

// Reads the INI manager anew on each call, so a definition carries whichever manager the shared
// state holds when the window is opened.
BrowseDefinition Definition(std::string procedure, std::string title, std::string table, std::string from) {
  return NewBrowse(std::move(procedure), std::move(title), std::move(table), std::move(from), g_state.ini());
}

}  // namespace

void DIRVAK_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void DIRVAK_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

// Negative ids count as not given too: 7 stays 7, while 0 and -1 both become GLO.ID_FIRMY. The
// result may still be 0, and RowsOf then adds no condition.
double CompanyOf(double companyId) { return companyId > 0 ? companyId : kelda::GLO.ID_FIRMY.get(); }

std::uint8_t TABELA_ODSETEK_BRW() {
  BrowseDefinition d = Definition("TABELA_ODSETEK_BRW", "Tabele odsetek", "TABELA_ODSETEK", "TABELA_ODSETEK a");
  // The subquery yields one rate per table, that of the position with the greatest DATA_OD.
  // Without "top 1" a table with several positions would return several values where SQL allows
  // one. A table without positions still gets its row, with a null rate.
  d.columns = {{"Nazwa tabeli", "a.NAZWA", 200},
               {"Stopa bieżąca", "(select top 1 p.STOPA from TABELA_ODSETEK_POZ p where p.ID_TABELI = a.ID_TABELI "
                                 "order by p.DATA_OD desc)",
                60, 'R'}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_TABELI", 0}};
  return RunBrowse(d);
}

std::uint8_t KRAJ_BRW() {
  BrowseDefinition d = Definition("KRAJ_BRW", "Kraje", "KRAJE", "KRAJE a");
  d.columns = {{"Symbol", "a.SYM_KRAJU", 40}, {"Nazwa", "a.NAZWA", 180},
               {"UE", "case when a.UE = 1 then 'Tak' else '' end", 30, 'C'}};
  // The window opens by name although the symbol is the first column, because the first order
  // decides and its index 1 points at "Nazwa". SYM_KRAJU settles the sequence of equal names.
  d.orders = {{"nazwa", "a.NAZWA, a.SYM_KRAJU", 1}, {"symbol", "a.SYM_KRAJU", 0}};
  return RunBrowse(d);
}

std::uint8_t WOJEWODZTWO_BRW() {
  BrowseDefinition d = Definition("WOJEWODZTWO_BRW", "Województwa", "WOJEWODZTWO", "WOJEWODZTWO a");
  d.columns = {{"Nazwa", "a.NAZWA", 200}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_WOJEWODZTWA", 0}};
  return RunBrowse(d);
}

std::uint8_t PRACOWNIK_BRW(double companyId) {
  BrowseDefinition d = Definition("PRACOWNIK_BRW", "Pracownicy", "PRACOWNIK", "PRACOWNIK a");
  d.RowsOf("ID_FIRMY", CompanyOf(companyId));
  d.columns = {{"Nazwisko", "a.NAZWISKO", 110}, {"Imię", "a.IMIE_1", 80}, {"Kod", "a.KOD_PRACOWNIKA", 60}};
  // Equal surnames are sorted by first name and then by id, which keeps the sequence of namesakes
  // fixed. The second order searches column 2, the employee code.
  d.orders = {{"nazwisko", "a.NAZWISKO, a.IMIE_1, a.ID_PRACOWNIKA", 0}, {"kod", "a.KOD_PRACOWNIKA, a.ID_PRACOWNIKA", 2}};
  return RunBrowse(d);
}

std::uint8_t MAGAZYN_BRW(double companyId) {
  BrowseDefinition d = Definition("MAGAZYN_BRW", "Magazyny", "MAGAZYN", "MAGAZYN a");
  d.RowsOf("ID_FIRMY", CompanyOf(companyId));
  d.columns = {{"Symbol", "a.SYMBOL", 50}, {"Nazwa", "a.NAZWA", 200}};
  d.orders = {{"symbol", "a.SYMBOL, a.ID_MAGAZYNU", 0}, {"nazwa", "a.NAZWA, a.ID_MAGAZYNU", 1}};
  return RunBrowse(d);
}

std::uint8_t RACHUNKI_FIRMY_BRW(std::optional<std::uint8_t> baseCurrencyOnly) {
  // The left join keeps accounts whose ID_BANKU matches no bank; an inner join would drop them
  // from the list. For those rows the bank column shows an empty text through isnull.
  BrowseDefinition d = Definition("RACHUNKI_FIRMY_BRW", "Rachunki bankowe firmy", "RACHUNEK_FIRMY",
                                  "RACHUNEK_FIRMY a left join BANKI b on b.ID_BANKU = a.ID_BANKU");
  d.RowsOf("ID_FIRMY", CompanyOf(0));
  if (baseCurrencyOnly.value_or(0) == 1) {
    // RowsOf leaves the condition empty when the company id is 0, so " and " is added only after
    // an existing condition. With a company the text becomes "a.ID_FIRMY = ? and a.SYM_WALUTY =
    // ?".
    d.where += std::string(d.where.empty() ? "" : " and ") + "a.SYM_WALUTY = ?";
    // Parameters are matched to the question marks by position, so this one has to be appended
    // after the company id that RowsOf added.
    d.params.emplace_back(std::in_place_type<std::string>, kelda::GLO.WAL_BAZOWA.clip());
  }
  d.columns = {{"Symbol", "a.SYMBOL", 50},
               {"Bank", "isnull(b.NAZWA, '')", 110},
               {"Numer rachunku", "ltrim(rtrim(a.LK + ' ' + a.NUMER_RACHUNKU))", 140},
               {"Waluta", "a.SYM_WALUTY", 35, 'C'}};
  d.orders = {{"symbol", "a.SYMBOL, a.ID_RACHUNKU", 0}, {"bank", "b.NAZWA, a.ID_RACHUNKU", 1}};
  return RunBrowse(d);
}

std::uint8_t WALUTY_BRW() {
  BrowseDefinition d = Definition("WALUTY_BRW", "Waluty", "WALUTY", "WALUTY a");
  d.columns = {{"Symbol", "a.SYM_WAL", 40}, {"Nazwa", "a.NAZWA", 160}, {"Kurs", "a.KURS", 60, 'R'}};
  d.orders = {{"symbol", "a.SYM_WAL", 0}, {"nazwa", "a.NAZWA, a.SYM_WAL", 1}};
  return RunBrowse(d);
}

std::uint8_t TYP_KONTRAHENTA_BRW(std::string_view companyId) {
  BrowseDefinition d = Definition("TYP_KONTRAHENTA_BRW", "Klasyfikacje kontrahentów", "KLASYFIKACJA_KONTRAHENTA",
                                  "KLASYFIKACJA_KONTRAHENTA a");
  // The id arrives as text and becomes a number before CompanyOf applies its fallback, so "12"
  // limits the rows to ID_FIRMY 12.
  d.RowsOf("ID_FIRMY", CompanyOf(Value(std::string(companyId)).toDouble()));
  d.columns = {{"Nazwa", "a.NAZWA", 200}};
  d.orders = {{"nazwa", "a.NAZWA, a.ID_KLASYFIKACJI", 0}};
  return RunBrowse(d);
}

std::uint8_t TYP_DOKUMENTU_MAGAZYNOWEGO_BRW(std::string_view search) {
  BrowseDefinition d = Definition("TYP_DOKUMENTU_MAGAZYNOWEGO_BRW", "Typy dokumentów magazynowych",
                                  "TYP_DOKUMENTU_MAGAZYNOWEGO", "TYP_DOKUMENTU_MAGAZYNOWEGO a");
  d.RowsOf("ID_FIRMY", CompanyOf(0));
  d.columns = {{"Sygnatura", "a.SYGNATURA", 45}, {"Nazwa", "a.NAZWA", 150}, {"Rodzaj", "a.RODZAJ", 90}};
  d.orders = {{"sygnatura", "a.SYGNATURA, a.ID_TYPU", 0}, {"nazwa", "a.NAZWA, a.ID_TYPU", 1}};
  // The window opens in the first order, so this text is looked up in "Sygnatura"; putting another
  // order first would change what callers search by.
  d.locator = std::string(search);
  return RunBrowse(d);
}

std::uint8_t KASA_BRW(double companyId) {
  BrowseDefinition d = Definition("KASA_BRW", "Kasy firmy", "KASY_FIRMY", "KASY_FIRMY a");
  d.RowsOf("ID_FIRMY", CompanyOf(companyId));
  // The currency field is SYM_WAL in this table, but SYM_WALUTY in RACHUNEK_FIRMY.
  d.columns = {{"Symbol", "a.SYMBOL", 50}, {"Nazwa", "a.NAZWA", 160}, {"Waluta", "a.SYM_WAL", 35, 'C'}};
  d.orders = {{"symbol", "a.SYMBOL, a.ID_KASY", 0}, {"nazwa", "a.NAZWA, a.ID_KASY", 1}};
  return RunBrowse(d);
}

std::uint8_t OPIS_DOK_POZ_BRW(double companyId) {
  BrowseDefinition d = Definition("OPIS_DOK_POZ_BRW", "Opisy dokumentów finansowych", "OPIS_DOK_POZ_FIN",
                                  "OPIS_DOK_POZ_FIN a");
  d.RowsOf("ID_FIRMY", CompanyOf(companyId));
  d.columns = {{"Opis", "a.OPIS", 260}};
  d.orders = {{"opis", "a.OPIS, a.ID_OPISU", 0}};
  return RunBrowse(d);
}

}  // namespace kv::dirvak
