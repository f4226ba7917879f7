#pragma once
// The demo customer orders: orders with fixed ids that show what the customer order printout
// (report 201) prints, added to the demo database by the demo step "zamówienia: zamówienia
// pokazowe", with the variants of reports 201, 203 (the pro forma) and 205 (the order confirmation)
// that print them in their other forms.
//
// Fixed ids of the step, all from 5,700,000: orders 5700001-5700099 (their numbers are the next free
// ones of February 2024, read back by id), positions, articles, contacts, the delivery place and the
// copy codes from 5700001 in their own tables, variants 5700301-5700399. The orders' extra fields:
// positions 1-3, 5 (4 left free), 6 not in use and 11.
#include <string>
#include <string_view>
#include <vector>

namespace kv::db {
class Connection;
}

namespace kv::productdb {

struct DemoOrder {
  double id;               // ZAMOWIENIE
  double warehouse;        // the warehouse it is printed in (--warehouse)
  std::string_view what;   // what it shows, in Polish
  std::string_view answer = {};  // the answer to the currency question
  std::string_view report = {};  // the report it is listed with ('': 201, the pro forma's 203)
};

// In the order `kolvantera demo` lists them.
const std::vector<DemoOrder>& DemoOrders();

inline constexpr double kZamowienieTrzyPozycje = 5700001, kZamowienieDwanascie = 5700002,
                        kZamowienieDwiescie = 5700003, kZamowienieEUR = 5700004, kZamowienieApostrof = 5700005,
                        kZamowienieKR = 5700006;
// The orders of the pro forma and the order confirmation (reports 203 and 205).
inline constexpr double kZamowienieBrutto = 5700007, kZamowienieEURUE = 5700008, kZamowienieBezVAT = 5700009,
                        kZamowienieBezPozycji = 5700010, kZamowienieInneSumy = 5700011,
                        kZamowienieDlugaIlosc = 5700012;
// The supplier orders (202) and the partly realised order (207).
inline constexpr double kZamowienieDoDostawcy = 5700013, kZamowienieDoDostawcyEUR = 5700014,
                        kZamowienieNazwyOryginalne = 5700015, kZamowienieRealizacja = 5700016;
inline constexpr double kWariantZamBezCen = 5700301, kWariantZamBezRabatu = 5700302, kWariantZamPelny = 5700303;
// Variants of 203 and 205.
inline constexpr double kWariantProFormaDokument = 5700311, kWariantPotwierdzenieSWW = 5700321;
// Every user's "Standardowy" of 203 and 205 (the usual keys), so that a run without --variant
// prints with it, whatever variant comes first by name.
inline constexpr double kWariantProFormaStandard = 5700310, kWariantPotwierdzenieStandard = 5700320;
// Variants of 202, 204 and 207, and every user's "Standardowy" of them (never saved: the defaults).
inline constexpr double kWariantDostawcyStandard = 5700330, kWariantDostawcyZamawiajacy = 5700331,
                        kWariantDostawcyOryginalne = 5700332;
inline constexpr double kWariantOfertyStandard = 5700340, kWariantOfertyZNumerem = 5700341;
inline constexpr double kWariantRealizacjiStandard = 5700350, kWariantRealizacjiEgzemplarze = 5700351;
// The supplier of the supplier orders' demo: its default contact (phone and fax) and the contact
// person named on the order.
inline constexpr double kKontaktDostawcy = 5700002, kKontaktZamowieniaDostawcy = 5700003;
// The company account of the brutto order (a bank without SWIFT, no symbol text).
inline constexpr double kRachunekZamowienia = 5700001;

struct DemoOrderVariant {
  double id;
  double report;  // 201 to 205 or 207
  std::string_view name;
  std::string_view what;
  double order = 0;  // the order it is listed with (0: the first order, the pro forma's for 203 and 205)
};
const std::vector<DemoOrderVariant>& DemoOrderVariants();

// Variants of the order register (206) and of the order states per article (208), opened in their
// editor (ZD_WariantyOkno); their printouts are not in this step.
inline constexpr double kWariantRejestruZamowien = 5700360, kWariantStanowZamowien = 5700370;
struct DemoOrderEditorVariant {
  double id;
  double report;
  std::string_view name;
  std::string_view what;
};
const std::vector<DemoOrderEditorVariant>& DemoOrderEditorVariants();

// Further prints `kolvantera demo` lists: an order of the list in another report.
struct DemoOrderPrint {
  std::string_view report;
  double order;
  std::string_view what;
  std::string_view answer = {};
};
const std::vector<DemoOrderPrint>& DemoOrderPrints();

// The number of a demo order ('' when the database has none of that id).
std::string DemoOrderNumber(db::Connection& connection, double id);

}  // namespace kv::productdb
