// Stand-ins of the product database's amount functions that the receipts and issues histories
// call in their valuation (db/README.md lists what each gives): a value turned gross or net at the
// rate of a VAT code, rounded as the run-time library's OBLICZBRUTTO and OBLICZNETTO round.
#include <cstdio>
#include <string>

#include "db/standins/values.h"
#include "platform/db/standins.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {
namespace {

using db::ScalarFunction;
using db::SqlValue;
using db::StandInContext;

Decimal Kwota(const SqlValue& v) {
  if (auto* d = std::get_if<double>(&v)) {
    char t[64];
    std::snprintf(t, sizeof t, "%.6f", *d);
    return Decimal::Parse(t).value_or(Decimal()).rounded(2);
  }
  if (auto* i = std::get_if<long long>(&v)) return Decimal(*i);
  if (auto* s = std::get_if<std::string>(&v)) return Decimal::Parse(*s).value_or(Decimal()).rounded(2);
  return Decimal();
}

// The rate of a VAT code: the STAWKA_VAT row's, else the code read as a number, else 0 ("zw").
Decimal Stawka(StandInContext& db, const SqlValue& kod) {
  std::string k = Text(kod);
  while (!k.empty() && k.back() == ' ') k.pop_back();
  while (!k.empty() && k.front() == ' ') k.erase(k.begin());
  const SqlValue zapisana = db.value("select STAWKA from STAWKA_VAT where KOD_VAT = ?", {k});
  if (!std::holds_alternative<std::nullptr_t>(zapisana)) {
    if (auto* d = std::get_if<double>(&zapisana)) return Decimal::FromDouble(*d, 2);
    if (auto* i = std::get_if<long long>(&zapisana)) return Decimal(*i);
    if (auto s = Decimal::Parse(Text(zapisana))) return *s;
  }
  return Decimal::Parse(k).value_or(Decimal());
}

// VAT = value × rate / 100 (gross from net) or value × rate / (100 + rate) (net from gross), rounded
// half away from zero to 2 decimals; null in, null out.
SqlValue Przelicz(StandInContext& db, const std::vector<SqlValue>& a, bool zBrutto) {
  if (std::holds_alternative<std::nullptr_t>(a[0])) return nullptr;
  const Decimal kwota = Kwota(a[0]);
  const Decimal stawka = Stawka(db, a[1]);
  const Decimal vat = (kwota * stawka / (zBrutto ? stawka + Decimal(100) : Decimal(100))).rounded(2);
  return (zBrutto ? kwota - vat : kwota + vat).toDouble();
}

KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_ObliczBrutto",
    .parameters = {"wartosc", "kod_vat"},
    .returns = "DECIMAL(15,2)",
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) -> SqlValue { return Przelicz(db, a, false); }});

KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_ObliczNetto",
    .parameters = {"wartosc", "kod_vat"},
    .returns = "DECIMAL(15,2)",
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) -> SqlValue { return Przelicz(db, a, true); }});

}  // namespace
}  // namespace kv::productdb
