// Stand-in of the product database's interest function that the payment demand calls (db/README.md
// tells what it gives).
#include <algorithm>
#include <string>
#include <vector>

#include "db/standins/values.h"
#include "platform/db/standins.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {
namespace {

using db::ScalarFunction;
using db::SqlValue;
using db::StandInContext;

Decimal Amount(const SqlValue& v) {
  if (auto* i = std::get_if<long long>(&v)) return Decimal(*i);
  if (auto* d = std::get_if<double>(&v)) return Decimal::FromDouble(*d, 4);
  if (auto* s = std::get_if<std::string>(&v)) return Decimal::Parse(*s).value_or(Decimal());
  return Decimal();
}

// The rates of one interest table: from which day each applies, in the order of the days.
struct Rate {
  long long from;
  Decimal percent;
};

// The sum of the day rates of the days `first` to `last` (both included): each day the rate of
// the latest start on or before it, 0 before the first start.
Decimal RateDays(const std::vector<Rate>& rates, long long first, long long last) {
  Decimal sum;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    const long long begin = std::max(first, rates[i].from);
    const long long end = std::min(last, i + 1 < rates.size() ? rates[i + 1].from - 1 : last);
    if (end >= begin) sum += rates[i].percent * Decimal(end - begin + 1);
  }
  return sum;
}

// The interest of settlement `id` with interest table `table` up to day `day`: in the settlement's
// currency (`inCurrency` 1) or the base one; with `latePayments` 1 also on each payment made after
// the due date, for the days of its delay. Each day gives amount × rate / 36500; the sum is rounded
// once to the grosz, half away from zero.
SqlValue Interest(StandInContext& db, const std::vector<SqlValue>& a) {
  const long long day = Whole(a[2]);
  const bool inCurrency = Whole(a[3]) == 1, latePayments = Whole(a[4]) == 1;
  const db::Table settlement =
      db.select(std::string("select TERMIN_PLATNOSCI, ") + (inCurrency ? "WARTOSC_BRUTTO_WAL" : "WARTOSC_BRUTTO") +
                    " from ROZRACHUNEK where ID_ROZRACHUNKU = ?",
                {Whole(a[0])});
  if (settlement.rows.empty() || db.value("select 1 from TABELA_ODSETEK where ID_TABELI = ?", {Whole(a[1])}).index() == 0)
    return std::string("0.00");
  const long long due = Whole(settlement.rows[0][0]);
  const Decimal amount = Amount(settlement.rows[0][1]);
  if (day <= due) return std::string("0.00");

  std::vector<Rate> rates;
  for (const auto& r : db.select("select DATA_OD, STOPA from TABELA_ODSETEK_POZ where ID_TABELI = ? order by DATA_OD",
                                 {Whole(a[1])})
                           .rows)
    rates.push_back({Whole(r[0]), Amount(r[1])});

  Decimal unpaid = amount, sum;
  for (const auto& p : db.select(std::string("select f.DATA, ") + (inCurrency ? "i.KWOTA_WAL" : "i.KWOTA") +
                                     " from INTER_FIN_ROZRACH i join DOKUMENT_FINANSOWY f "
                                     "on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO "
                                     "where i.ID_ROZRACHUNKU = ?",
                                 {Whole(a[0])})
                           .rows) {
    const long long paidOn = Whole(p[0]);
    const Decimal paid = Amount(p[1]);
    if (paidOn > day) continue;
    unpaid -= paid;
    if (latePayments && paidOn > due && paid.sign() > 0) sum += paid * RateDays(rates, due + 1, paidOn);
  }
  if (unpaid.sign() > 0) sum += unpaid * RateDays(rates, due + 1, day);
  return (sum / Decimal(36500)).rounded(2).toString(2);
}

KV_DB_STAND_IN(ScalarFunction{.name = "VN_Func_PodajKwoteOdsetek",
                              .parameters = {"id_rozrachunku", "id_tabeli", "dzien", "w_walucie", "od_zaplat"},
                              .returns = "DECIMAL(17,2)",
                              .native = Interest});

}  // namespace
}  // namespace kv::productdb
