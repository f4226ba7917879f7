#pragma once
// The demo data of the payment demand (report 102) and the interest note (report 101), added by the
// demo step "rozrachunki: wezwania i noty odsetkowe": overdue settlements in PLN, EUR and USD of
// contractors, an employee and an office, some paid in part, some late; interest notes covering the
// late payments; variants of both reports. Fixed ids 1020001 ... (notes 1020021 ..., the variants of
// report 101 1010001 ...).
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoDemandDocument {
  double id;              // ROZRACHUNEK.ID_ROZRACHUNKU
  double report;          // 102 demand, 101 note
  std::string_view what;  // what it shows, in Polish
};
// The settlements and notes of the step, with what each shows.
const std::vector<DemoDemandDocument>& DemoDemandDocuments();

struct DemoDemandVariant {
  double id;
  double report;
  std::string_view name;
};
const std::vector<DemoDemandVariant>& DemoDemandVariants();

// Settlements and notes the tests name.
inline constexpr double kDemoDemandOwnTable = 1020001;       // 1,000.00 due 31.03.2024; own table 2
inline constexpr double kDemoDemandPartPaid = 1020002;       // 2,000.00, 500.00 paid 30.04.2024
inline constexpr double kDemoDemandPrivate = 1020003;        // a private person (PESEL), no delivery place
inline constexpr double kDemoDemandEuro = 1020005;           // 1,000.00 EUR (4,300.00 PLN) due 31.03.2024
inline constexpr double kDemoDemandEuroLate = 1020006;       // 800.00 EUR, 300.00 paid late
inline constexpr double kDemoDemandDollar = 1020007;         // 1,500.00 USD
inline constexpr double kDemoDemandOld = 1020008;            // 1,000.00 due 20.05.2020
inline constexpr double kDemoDemandEmployee = 1020009;       // an employee's, with an address on its date
inline constexpr double kDemoDemandEmployeeEarly = 1020010;  // an employee's dated before any address
inline constexpr double kDemoDemandOffice = 1020011;         // an office's
inline constexpr double kDemoDemandLatePaid = 1020012;       // 3,000.00 due 29.02.2024, paid 15.04.2024
inline constexpr double kDemoDemandPaidOnDue = 1020013;      // 1,500.00 paid on its due date
inline constexpr double kDemoNote = 1020021;                 // a note in PLN with two late payments
inline constexpr double kDemoNoteEuro = 1020022;             // a note in EUR
inline constexpr double kDemoNoteEmpty = 1020023;            // a note without late payments
inline constexpr double kDemoDemandContractor = 1020001;     // contractor: own table, delivery place
inline constexpr double kDemoDemandPerson = 1020002;         // contractor: a private person
inline constexpr double kDemoDemandEuroContractor = 1020003;
inline constexpr double kDemoDemandDollarContractor = 1020004;
inline constexpr double kDemoDemandEmployeeId = 1020001;     // PRACOWNIK

}  // namespace kv::productdb
