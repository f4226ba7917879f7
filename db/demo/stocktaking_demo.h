#pragma once
// The demo stock-taking documents (db/demo/stocktaking_demo.cpp, demo step "zgodność stanów
// magazynowych: spisy z natury", after the stocks of the stock reports add up): their positions in
// REM_ARTYKUL with the book stock of their day and a count with shortages and surpluses, and the
// variants of the stock-taking printouts (reports 121, 122, 123).
//
// Fixed ids from 4,545,000: documents 4545001-4545009, articles 4545101-4545109, units
// 4545201-4545209, variants 4545121-4545139. The opening balance BO 1/01/2024 of the stock step
// (4400101) becomes a stock-taking document too: its positions with a stock before of 0.
#include <string_view>
#include <vector>

namespace kv::productdb {

inline constexpr double kSpisRemanent = 4545001;        // REM of every goods article of warehouse 1
inline constexpr double kSpisCzesciowy = 4545002;       // RT of warehouse 1
inline constexpr double kSpisBilansowy = 4545003;       // BT of warehouse 1
inline constexpr double kSpisMagazynu2 = 4545004;       // REM of warehouse 2
inline constexpr double kSpisBilansOtwarcia = 4400101;  // BO of warehouse 1 (the stock step's)
// REM of warehouse 1 for the sheet without prices: an article from two deliveries (3 + 4), one in two
// units, two articles of one name, second name and unit with different barcodes, a long name.
inline constexpr double kSpisArkusza = 4545005;
inline constexpr double kArtykulDwieDostawy = 4545103;
inline constexpr double kArtykulDwieJednostki = 4545104;
inline constexpr double kArtykulTaSamaNazwa1 = 4545105;
inline constexpr double kArtykulTaSamaNazwa2 = 4545106;
inline constexpr double kArtykulArkuszDlugi = 4545107;
inline constexpr double kJednostkaKarton = 4545203;  // "karton" of 10 pieces

// Articles the step adds to warehouse 1 (no movements: book stock 0, found in the count).
inline constexpr double kArtykulDlugaNazwa = 4545101;  // name and second name of 40 characters each
inline constexpr double kArtykulCenaWEuro = 4545102;   // default sale price 1.2345 EUR at 4.0
// Units of two positions of the REM: "opak." with converter 2.5, "kpl." with converter 0.
inline constexpr double kJednostkaOpakowanie = 4545201;
inline constexpr double kJednostkaBezPrzelicznika = 4545202;

struct DemoStocktakingDocument {
  double id;
  std::string_view what;  // what it shows, in Polish
};
const std::vector<DemoStocktakingDocument>& DemoStocktakingDocuments();

struct DemoStocktakingVariant {
  double raport;
  double wariant;
  const char* nazwa;
  const char* opis;
};
// The sheet without prices' variants of report 123 and a count list's variant beside them.
inline constexpr double kWariantBezCenPrzed = 4545132;
inline constexpr double kWariantBezCenPoKody = 4545133;
inline constexpr double kWariantSpisNetto = 4545134;
const std::vector<DemoStocktakingVariant>& DemoStocktakingVariants();

}  // namespace kv::productdb
