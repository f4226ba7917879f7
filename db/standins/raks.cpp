// The stand-in of the database function that the wholesale accounting-entry export reads the
// service part of a sales document with (db/README.md).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

// The net ('Netto') or VAT ('Vat') of a trade document's positions of one kind: kind 5 the
// services (RODZAJ_ARTYKULU 'U'), any other kind the goods and the rest; 0 without such positions.
// The document's type and pricing mode change nothing: the positions hold both values already.
KV_DB_STAND_IN(kv::db::ScalarFunction{
    .name = "KT_Func_PobierzSumeDH",
    .parameters = {"id", "typ", "wg_cen", "rodzaj", "co"},
    .returns = "DECIMAL(15,2)",
    .sql = "select round(ifnull(sum(case when upper(:co) = 'VAT' then p.WARTOSC_BRUTTO - p.WARTOSC_NETTO "
           "else p.WARTOSC_NETTO end), 0), 2) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "where p.ID_DOK_HANDLOWEGO = :id and (case when upper(rtrim(ifnull(p.RODZAJ_ARTYKULU, ''))) = 'U' "
           "then 5 else 1 end) = (case when :rodzaj = 5 then 5 else 1 end)"});

}  // namespace
}  // namespace kv::productdb
