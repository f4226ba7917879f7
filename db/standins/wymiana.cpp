// The stand-in of the database function that gives the margin values of a margin document for the
// tax-book exchange file (db/README.md).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

// The two margin values of a document's positions of one VAT code: the gross value of the
// positions (what the buyer pays) and their net value (the margin less its VAT: the positions of a
// margin invoice are priced on the margin); the code compares without letter case.
KV_DB_STAND_IN(kv::db::TableFunction{
    .name = "VN_Func_PodajWartosciMarzy",
    .parameters = {"id", "kod"},
    .sql = "select round(ifnull(sum(p.WARTOSC_BRUTTO), 0), 2) as WARTOSC, "
           "round(ifnull(sum(p.WARTOSC_NETTO), 0), 2) as MARZA "
           "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "where p.ID_DOK_HANDLOWEGO = :id and upper(rtrim(p.KOD_VAT)) = upper(rtrim(:kod))"});

}  // namespace
}  // namespace kv::productdb
