/*
 * Holds the report catalogue as three fixed tables compiled into the program: the reports, the
 * places that list them and the variants they offer. Each accessor builds its table on the first
 * call and then hands out a reference to that same vector, so the accessors may be called in any
 * order and none of them reads the database. The report number is the only link between the
 * tables. A place or a variant names its report by number and nothing here checks it, so a number
 * changed in the first table has to be changed in the other two as well.
 */
#include "db/demo/reports.h"

namespace kv::productdb {

// Archive kinds are the object-type codes: 1 warehouse documents, 3 financial documents, 4 trade
// documents, 49 production orders, 202 orders, 551 service orders.
const std::vector<CatalogueReport>& CatalogueReports() {
  // The rows fill CatalogueReport by position, so a new member may only go at the end of the
  // struct or every row shifts. A row of five values leaves kind, file and description at their
  // defaults: {1, "Faktura VAT", 1, 1, 4} is a built-in report with variants, print modes 1 and
  // archive kind 4. Only 1001 and 1002 spell out all eight values. The numbers rise within a
  // family but not over the whole table, since 490 and 491 stand before 201, so a lookup by number
  // has to scan rather than use a binary search.
  static const std::vector<CatalogueReport> reports = {
      // KT family
      {1, "Faktura VAT", 1, 1, 4},
      {2, "Korekta wydania zewnętrznego (WZk)", 1, 1, 1},
      {3, "Wydanie zewnętrzne (WZ)", 1, 1, 1},
      {4, "Przyjęcie zewnętrzne (PZ)", 1, 1, 1},
      {5, "Paragon", 1, 1, 4},
      {6, "Historia przychodów", 1, 0, 0},
      {7, "Historia rozchodów", 1, 0, 0},
      {8, "Zestawienie ilościowo-wartościowe", 1, 0, 0},
      {9, "Rejestr zakupu VAT", 1, 2, 0},
      {10, "Rejestr sprzedaży VAT", 1, 2, 0},
      {11, "Najlepsi odbiorcy", 1, 0, 0},
      {12, "Wykaz dokumentów magazynowych", 1, 0, 0},
      {13, "Wykaz dokumentów handlowych", 0, 0, 0},
      {14, "Faktura VAT korygująca", 1, 1, 4},
      {15, "Wydanie zewnętrzne – kopia magazynowa", 1, 1, 1},
      {16, "Korekta przyjęcia zewnętrznego (PZk)", 1, 1, 1},
      {17, "Wyniki handlowe", 1, 0, 0},
      {18, "Historia przychodów – szczegółowa", 1, 0, 0},
      {19, "Historia rozchodów – szczegółowa", 1, 0, 0},
      {20, "Zestawienie ilościowo-wartościowe – szczegółowe", 1, 0, 0},
      {21, "Stan magazynu", 1, 2, 0},
      {22, "Zwroty od odbiorców", 1, 0, 0},
      {23, "Rachunek", 1, 1, 4},
      {24, "Rejestr dokumentów rozchodowych", 1, 0, 0},
      {25, "Eksport rejestru do książki przychodów i rozchodów", 1, 0, 0},
      {26, "Zlecenie produkcyjne", 1, 2, 49},
      {27, "Analiza otwartych zleceń produkcyjnych", 0, 0, 0},
      {34, "Eksport rejestru do programu księgowego (DBF)", 1, 0, 0},
      {36, "Eksport hurtowy do programu księgowego (DBF)", 0, 0, 0},
      {45, "Faktura VAT RR", 1, 1, 4},
      {46, "Faktura VAT RR korygująca", 1, 1, 4},
      {47, "Zbiorcza specyfikacja wydań", 1, 0, 0},
      {48, "Faktura VAT WE", 1, 1, 4},
      {49, "Faktura VAT WE korygująca", 1, 1, 4},
      {50, "Analiza płynności towarów", 1, 0, 0},
      {52, "Najlepsi dostawcy", 1, 0, 0},
      {53, "Przyjęcie międzymagazynowe (MP)", 1, 1, 1},
      {54, "Rozliczenie opakowań zwrotnych (RO)", 1, 1, 1},
      {56, "Wydanie międzymagazynowe (MW)", 1, 1, 1},
      {57, "Zwrot do dostawcy", 1, 1, 1},
      {58, "Zbiorcze przyjęcie zewnętrzne", 1, 0, 0},
      {59, "Stan dostaw", 1, 0, 0},
      {60, "Wykaz faktur VAT RR", 1, 0, 0},
      {61, "Faktura VAT marża", 1, 1, 4},
      {62, "Faktura VAT marża korygująca", 1, 1, 4},
      {65, "Faktura VAT WDT", 1, 1, 4},
      {66, "Faktura VAT WDT korygująca", 1, 1, 4},
      // VN family
      {101, "Nota odsetkowa", 1, 1, 0},
      {102, "Wezwanie do zapłaty", 1, 1, 0},
      {103, "Rozrachunki – zestawienie skrócone", 0, 0, 0},
      {104, "Saldo rozliczeń z kontrahentami", 1, 0, 0},
      {105, "Rozrachunki szczegółowe z zapłatami", 0, 0, 0},
      {106, "Salda płatników", 0, 0, 0},
      {107, "Saldo rozliczeń – szczegółowe", 1, 0, 0},
      {110, "Dowód wpłaty lub wypłaty (KP/KW)", 1, 1, 3},
      {111, "Dokument kasowy KP/KW", 1, 1, 3},
      {112, "Polecenie przelewu", 1, 0, 3},
      {113, "Nota kompensacyjna", 0, 0, 3},
      {114, "Rejestr operacji finansowych", 0, 0, 0},
      {115, "Raport kasowy", 1, 1, 0},
      {116, "Wyciąg bankowy", 1, 1, 0},
      {117, "Polecenie przelewu – blankiet", 1, 0, 3},
      {118, "Zestawienie raportów kasowych i bankowych", 0, 0, 0},
      {121, "Arkusz inwentaryzacyjny", 1, 0, 0},
      {122, "Inwentaryzacja z różnicami", 1, 0, 0},
      {123, "Spis z natury", 1, 0, 0},
      {131, "Stan magazynowy artykułu", 1, 0, 0},
      {151, "Aktywność użytkowników", 0, 0, 0},
      {152, "Ranking aktywności", 1, 0, 0},
      {153, "Obrót pracownika", 1, 0, 0},
      {154, "Lista kontrahentów", 1, 0, 0},
      {155, "Lista zadań CRM", 0, 0, 0},
      {190, "Protokół przeceny", 1, 0, 0},
      {490, "Zlecenie serwisowe", 1, 1, 551},
      {491, "Protokół przekazania sprzętu", 1, 1, 551},
      // ZD family
      {201, "Zamówienie od odbiorcy", 1, 1, 202},
      {202, "Zamówienie do dostawcy", 1, 1, 202},
      {203, "Faktura pro forma", 1, 1, 202},
      {204, "Oferta imienna", 1, 1, 202},
      {205, "Potwierdzenie zamówienia", 1, 1, 202},
      {206, "Lista zamówień", 1, 0, 0},
      {207, "Specyfikacja realizacji zamówienia", 1, 0, 0},
      {208, "Stan zamówień i rezerwacji asortymentu", 1, 0, 0},
      {209, "Historia zamówień artykułu", 1, 0, 0},
      {210, "Raport kontroli danych", 1, 0, 0},
      {217, "Wykaz transakcji z odwrotnym obciążeniem", 0, 0, 0},
      // SL family
      {301, "Braki w buforze kas fiskalnych", 0, 0, 0},
      {302, "Sprzedaż z bufora kasy fiskalnej", 0, 0, 0},
      {303, "Raport dobowy bufora kasy", 0, 0, 0},
      {304, "Sprzedaż artykułu w kasach", 0, 0, 0},
      {310, "Ranking towarów", 1, 0, 0},
      // reports of other kinds
      {1001, "Sprzedaż według kontrahentów (kreator)", 0, 0, 0, 3, "",
       "Zestawienie zdefiniowane w kreatorze zestawień"},
      {1002, "Analiza marży (raport zewnętrzny)", 0, 0, 0, 1, "analiza_marzy.rpt",
       "Raport zewnętrznego programu raportowego"},
  };
  // The vector is const and lives until the program ends, so callers may keep pointers to its
  // rows. The names are string literals and last just as long.
  return reports;
}

// Maps a place to its reports, many to many: a place has one row for each report it lists, and a
// report may stand under several places with a different position in each. Report 6, for example,
// is first in KT_HisMag and second in STAN_MAG.
const std::vector<CataloguePlace>& CataloguePlaces() {
  // The third value is the position within the place. It starts at 1 for each place and runs
  // without gaps, so a report inserted in the middle means renumbering the rows after it. Not
  // every catalogued report has a place: 18 and 19 are in the first table but in no row here.
  static const std::vector<CataloguePlace> places = {
      {"KT_FV_S", 1, 1},          {"KT_FV_S", 23, 2},         {"KT_FV_S", 14, 3},
      {"KT_FV_S_Dom", 1, 1},      {"KT_FVk_S_Dom", 14, 1},    {"KT_FV_W_Dom", 48, 1},
      {"KT_FV_Z_Dom", 4, 1},      {"KT_FV_Z_WNT", 65, 1},     {"KT_Paragon_S_Dom", 5, 1},
      {"KT_WZ", 3, 1},            {"KT_WZ", 15, 2},           {"KT_WZ", 56, 3},
      {"KT_WZk", 2, 1},           {"KT_PZ", 4, 1},            {"KT_PZ", 57, 2},
      {"KT_PZk", 16, 1},          {"KT_RO", 54, 1},           {"KT_REM", 121, 1},
      {"KT_ZEST_DH", 13, 1},      {"KT_ZEST_DH", 10, 2},      {"KT_ZEST_DH", 9, 3},
      {"KT_ZEST_DM", 12, 1},      {"KT_ZEST_DM", 24, 2},      {"KT_ZEST_DM", 47, 3},
      {"KT_AnalArtykulu", 131, 1}, {"KT_HisMag", 6, 1},       {"KT_HisMag", 7, 2},
      {"KT_Produkcja", 26, 1},    {"VN_DokFin", 111, 1},      {"VN_DokFin", 110, 2},
      {"VN_DokFin", 112, 3},      {"VN_DokFin_Dom", 111, 1},  {"VN_RapKas", 115, 1},
      {"VN_RapBank", 116, 1},     {"VN_Kontrahent", 154, 1},  {"VN_Kontrahent", 102, 2},
      {"VN_Crm", 155, 1},         {"ZD_Zamowienia1", 201, 1}, {"ZD_Zamowienia1", 203, 2},
      {"ZD_Zamowienia1", 205, 3}, {"ZD_Zamowienia1_Dom", 201, 1}, {"ZD_Zamowienia2", 202, 1},
      {"ZD_Zamowienia2_Dom", 202, 1},
      // statement groups of the statement menus
      {"STAN_MAG", 21, 1},        {"STAN_MAG", 6, 2},         {"STAN_MAG", 7, 3},
      {"STAN_MAG", 8, 4},         {"STAN_MAG", 59, 5},        {"STAN_ZAM", 206, 1},
      {"STAN_ZAM", 208, 2},       {"STAN_ZAM", 209, 3},       {"ANAL_SPRZ", 11, 1},
      {"ANAL_SPRZ", 17, 2},       {"ANAL_SPRZ", 310, 3},      {"ANAL_SPRZ", 1001, 4},
      {"ANAL_SPRZ", 1002, 5},     {"ANAL_ZAKUPU", 52, 1},     {"ZEST_FIN", 103, 1},
      {"ZEST_FIN", 104, 2},       {"ZEST_FIN", 105, 3},       {"ZEST_FIN", 107, 4},
      {"ZEST_FIN", 114, 5},       {"ZEST_FIN", 118, 6},       {"REJ_DOK", 9, 1},
      {"REJ_DOK", 10, 2},         {"REJ_DOK", 12, 3},         {"REJ_DOK", 13, 4},
      {"REJ_DOK", 24, 5},         {"VN_AktywnoscRR", 151, 1}, {"VN_AktywnoscRR", 153, 2},
  };
  return places;
}

// Names the variants by report number and text alone. The rows carry no id, so the pair of number
// and name is what tells two variants apart and has to stay unique.
const std::vector<CatalogueVariant>& CatalogueVariants() {
  // Each report listed here has a "Standardowy" row, and it comes before the report's other
  // variants. The rows of one report need not be adjacent: 5 and 14 return at the end of the list,
  // so code that collects a report's variants must go through the whole table. A report marked as
  // having variants may still be missing here; 46 is one, and its variant is written by the step
  // of the RR corrections.
  static const std::vector<CatalogueVariant> variants = {
      {1, "Standardowy"},        {1, "Z kodami kreskowymi"}, {1, "Bez rabatów"},
      {5, "Standardowy"},        {14, "Standardowy"},        {23, "Standardowy"},
      {3, "Standardowy"},        {4, "Standardowy"},         {10, "Standardowy"},
      {9, "Standardowy"},        {21, "Standardowy"},        {110, "Standardowy"},
      {111, "Standardowy"},      {111, "Z pozycjami dokumentu"}, {115, "Standardowy"},
      {102, "Standardowy"},      {201, "Standardowy"},       {490, "Standardowy"},
      {5, "Bez podsumowania VAT"}, {14, "Tylko pozycje skorygowane"},
      {14, "Z akcyzą i specyfikacją egzemplarzową"},
  };
  return variants;
}

}  // namespace kv::productdb
