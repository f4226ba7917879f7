// The demo variants of the editors of the warehouse printouts and of the VAT registers
// (db/demo/variant_editors_demo.h): every key of each editor, the values written from one table,
// with what the report number changes.
#include "db/demo/variant_editors_demo.h"

#include <map>
#include <string>

#include "db/demo/demo.h"
#include "db/demo/vat_register_demo.h"
#include "warehouse/warianty_war.h"

namespace kv::productdb {

// Stores one filled-in variant for each listed report and editor, so that every key an editor
// knows has a saved value. The list returned here also drives VariantEditorsDemo. Reports 9 and 10
// copy a ready list of pairs; the others take the key list of their editor from KluczeEdytora and
// look each key up in kWartosci, with kInaczej overriding it by report. The step then adds what
// some of these variants need to show: extra field definitions and values, and the marked
// contractors.
const std::vector<DemoEditorVariant>& DemoEditorVariants() {
  // The columns are the report, the variant id, the editor, the variant name and a description.
  // Each id is 2800000 plus the report number, so report 47 has 2800047. The editor name selects
  // the keys and must match a name known to KluczeEdytora, except for reports 9 and 10, which
  // never reach it.
  static const std::vector<DemoEditorVariant> variants = {
      {2, 2800002, "WZk_War", "Pełny wariant korekty", "ceny zakupu, wszystkie pola wydruku, pola dodatkowe 1, 2, 4, 5"},
      {3, 2800003, "WZ_War", "Pełny wariant WZ", "cena hurtowa z kartoteki, wszystkie sekcje, bez godziny wydruku"},
      {9, 2800009, "RejestrZakupu_War", "Magazyn Kraków, wszystkie opcje", "wybrany magazyn, wybrane stawki"},
      {10, 2800010, "RejestrSprzedazy_War", "Magazyn Kraków, wszystkie opcje", "wybrany magazyn, wybrane stawki"},
      {15, 2800015, "WZ_War", "Pełny wariant MW", "identyfikator kontrahenta zapisany, w edytorze wyłączony"},
      {16, 2800016, "PZ_War", "Pełny wariant MP", "identyfikator kontrahenta zapisany, w edytorze wyłączony"},
      {47, 2800047, "WZ_ZbiorczeWar", "Pełny wariant specyfikacji", "cena hurtowa z kartoteki, wg nazwy"},
      {53, 2800053, "PZ_War", "Pełny wariant korekty PZ", "cena hurtowa z kartoteki, wszystkie pola wydruku"},
      {54, 2800054, "RO_War", "Pełny wariant rozliczenia", "cena hurtowa z kartoteki, klucze bez kontrolek"},
      {56, 2800056, "WZ_War", "Pełny wariant WZ wewnętrznego", "ceny zakupu zapisane: edytor pokaże i zapisze 0"},
      {57, 2800057, "PZ_War", "Pełny wariant zwrotu", "cena hurtowa z kartoteki, wszystkie pola wydruku"},
      {58, 2800058, "PZ_War", "Pełny wariant przychodu zbiorczego", "sześć opcji, które edytor zapisze jako 0"},
  };
  return variants;
}

namespace {

using Wartosci = std::map<std::string_view, std::string_view>;

// A value for every key of the warehouse editors (one each of them can show).
const Wartosci kWartosci = {
    {"Wycena", "2"},          {"Po_Pozycjach", "0"},        {"IdCeny", "2"},
    {"DrukujOpisWyceny", "1"}, {"Lokalizacja", "1"},         {"DrukujSpecZamKli", "1"},
    {"DrukujSpecIlosci", "1"}, {"DrukujIndeks", "1"},        {"DrukujPracownika", "1"},
    {"DrukujIdKlienta", "1"},  {"Identw2Linii", "0"},        {"Sortowanie", "wg nazwy"},
    {"DrukujKodyEgz", "0"},    {"PolaDodatkowe", "1101100000"}, {"PrzedPoPozycjach", "1"},
    {"DrukujGodzine", "0"},    {"DrukujWage", "1"},          {"DrukujPKW_SWW", "1"},
    {"DrukujUwagi", "1"},      {"NrSeriiDataWaznosci", "0"}, {"PozycjeRozdzielajLinia", "1"},
    {"DrukujWydano", "2"},     {"Jednostki", "0"},           {"DrukujVat", "1"},
    {"DlugoscNazwyTxt", "40"}, {"DrukujOpisPozycji", "0"},   {"NieDrukujNazwyCD", "1"},
    {"Margines górny", "12"},  {"Margines boczny", "8"},     {"Logo", "1"},
    {"DrukujMiejsceDostawy", "1"}, {"DrukujKodKreskowy", "0"}, {"BezPodsumowaniaWydano", "0"},
    {"GrupujIdentycznePozycje", "0"}, {"DrukujNrSerii", "1"}, {"DrukujDateWaznosci", "1"},
    {"DrukujStan", "1"},       {"DrukujDateVAT", "1"},       {"WJakichCenach", "z"},
};

// What differs by report: the receipt's catalogue price is 1; report 56 holds purchase prices, which
// its editor shows as 0.
const std::map<double, Wartosci> kInaczej = {
    {16, {{"Wycena", "1"}}}, {53, {{"Wycena", "1"}}}, {57, {{"Wycena", "1"}}},
    {58, {{"Wycena", "1"}}}, {56, {{"Wycena", "1"}, {"Po_Pozycjach", "1"}}},
};

// Any name not tested above the last line gets the keys of WZ_ZbiorczeWar, so a misspelt or new
// editor name raises no error but is stored with the wrong keys. A new editor needs its own line
// here.
const std::vector<KluczWariantu>& KluczeEdytora(std::string_view editor) {
  if (editor == "WZ_War") return KluczeWZ_War();
  if (editor == "PZ_War") return KluczePZ_War();
  if (editor == "WZk_War") return KluczeWZk_War();
  if (editor == "RO_War") return KluczeRO_War();
  return KluczeWZ_ZbiorczeWar();
}

using Pary = std::vector<std::pair<const char*, const char*>>;

// The register variants: warehouse 2 ("Magazyn Kraków"), chosen rates, every key of the side.
const Pary kZakup = {{"ZapytajOKontrahenta", "0"}, {"ZapytajOGrupe", "0"}, {"Dostawca", "0"},
                     {"IdKontrahenta", "0"},       {"IdGrupy", "0"},       {"Magazyny", "2"},
                     {"ZapytajOMagazyn", "0"},     {"IdMagazynu", "2"},    {"KOREKTY", "1"},
                     {"DrukujFormePlatnosci", "1"}, {"StawkiVat", "2"},    {"Stawki", "23,8,5,0"},
                     {"Orientacja", "0"},          {"FormyPlatnosci", "1"}};
// The trailing spaces in DrukujFormePlatnosci are part of the stored value; the purchase side
// holds the same key without them.
const Pary kSprzedaz = {{"ZapytajOKontrahenta", "0"}, {"ZapytajOGrupe", "0"}, {"Dostawca", "0"},
                        {"IdKontrahenta", "0"},       {"IdGrupy", "0"},       {"Magazyny", "2"},
                        {"ZapytajOMagazyn", "0"},     {"IdMagazynu", "2"},    {"KOREKTY", "1"},
                        {"DokumentyFiskalizowane", "1"}, {"NieDrukujMarzy", "0"}, {"NieDrukujKosztu", "1"},
                        {"DrukujFormePlatnosci", "1                   "}, {"FormyPlatnosci", "1"},
                        {"StawkiVat", "2"},           {"Stawki", "23,8,5,0"}, {"Orientacja", "0"},
                        {"MarzaZamiastKosztu", "0"},  {"TrybWewnetrzne", "0"}, {"PlatnikKontrahent", "1"},
                        {"Sortowanie", "3"},          {"GrupowaniePoTypie", "0"}};

// Both kinds of variant write through the same two row writers: one row in WARIANT, then one in
// WARIANT_PARAMETR for each key, joined by the variant id.
void VariantEditorsDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  Rows war(c, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
  Rows par(c, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (const DemoEditorVariant& v : DemoEditorVariants()) {
    war.add({v.id, v.report, std::string(v.name), 0LL});
    // The registers have their values in kZakup and kSprzedaz, and the continue keeps them away
    // from KluczeEdytora, which would give them the keys of another editor.
    if (v.report == 9 || v.report == 10) {
      for (auto [k, x] : v.report == 9 ? kZakup : kSprzedaz) par.add({v.id, k, x});
      continue;
    }
    // Report numbers are doubles here, but whole numbers of this size are exact, so the lookup by
    // equality works.
    const auto inaczej = kInaczej.find(v.report);
    for (const KluczWariantu& k : KluczeEdytora(v.editor)) {
      // A key missing from kWartosci makes at() throw and stops the step, so a key added to an
      // editor cannot go unnoticed. It needs an entry there even if kInaczej overrides it for the
      // report.
      std::string_view x = kWartosci.at(k.klucz);
      // Only the keys named for the report change. For report 53 a Wycena key goes from "2" to "1"
      // and the rest keep their common value; for report 56 Po_Pozycjach changes too.
      if (inaczej != kInaczej.end())
        if (auto it = inaczej->second.find(k.klucz); it != inaczej->second.end()) x = it->second;
      par.add({v.id, std::string(k.klucz), std::string(x)});
    }
  }

  // The extra fields of warehouse documents beyond the two of the main demo data.
  Rows pola(c, "POLE_DODATKOWE_DEFINICJA", {"TABELA", "POZYCJA", "NAZWA", "AKTYWNY"});
  // The loop below runs to a fixed nine, so the number of names and its bound must change
  // together.
  const char* nazwy[] = {"Dawny numer zlecenia", "Numer plomby",      "Miejsce rozładunku",
                         "Godzina załadunku",    "Osoba odbierająca", "Numer zamówienia odbiorcy",
                         "Rampa",                "Uwagi dla kierowcy", "Numer kontenera"};
  // Positions run from 3 to 11, after the two that exist already. Only the first, position 3, is
  // inactive, and the PolaDodatkowe mask 1101100000 leaves out that same position.
  for (int i = 0; i < 9; ++i) pola.add({"Dokument_magazynowy", i + 3, nazwy[i], i == 0 ? 0 : 1});
  Rows wartosci(c, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
  // Position 4 is "Numer plomby" and position 5 "Miejsce rozładunku", the two fields of this step
  // that the mask switches on.
  wartosci.add({"Dokument_magazynowy", 3800001LL, 4, "PL-0042317"});
  wartosci.add({"Dokument_magazynowy", 3800001LL, 5, "Rampa wschodnia, Września"});

  // The sales side's marked contractors, for every user, as the sales register's editor saves them.
  Rows marks(c, "ZAZNACZONE", {"UZYCIE", "ID_SESJI", "ID"});
  // The user number goes into ID_SESJI, and the whole list is walked again from the start for each
  // of the three users.
  for (long long user = 1; user <= 3; ++user)
    for (std::string_view ids = kDemoVatMarkedContractors; !ids.empty();) {
      // Takes the ids off the front one by one. With "7,12" the first pass stores 7 and leaves
      // "12"; the second finds no comma, stores 12 and leaves an empty view, which ends the loop.
      // The list must hold no spaces-only or empty entry before a comma, because stoll throws when
      // it finds no number.
      const auto comma = ids.find(',');
      marks.add({10120LL, user, std::stoll(std::string(ids.substr(0, comma)))});
      ids = comma == std::string_view::npos ? std::string_view() : ids.substr(comma + 1);
    }
}

}  // namespace
}  // namespace kv::productdb

// Registers the step under this name; the lambda reaches the function in the unnamed namespace
// because both are in the same source file.
KV_DEMO_STEP("warianty edytorów: wydruki magazynowe i rejestry VAT",
             [](kv::productdb::DemoContext& d) { kv::productdb::VariantEditorsDemo(d); });
