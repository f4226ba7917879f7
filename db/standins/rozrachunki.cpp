// Stand-ins of the product database's functions that the receivables printouts call (db/README.md
// lists what each gives).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

using db::ScalarFunction;

// The contractor of the settlements a user marked with a use code (5: settlements of the list):
// its id when every marked settlement belongs to one and the same contractor, else 0 (nothing
// marked, settlements of several payers, or of an employee or a tax office).
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajIdKontrZRozrach",
    .parameters = {"id_uzytkownika", "uzycie"},
    .returns = "REAL",
    .sql = "select case when count(*) > 0 and count(distinct r.TYP_PLATNIKA || '/' || r.ID_PLATNIKA) = 1 "
           "and min(r.TYP_PLATNIKA) = 'k' then max(r.ID_PLATNIKA) else 0 end "
           "from ZAZNACZONE z join ROZRACHUNEK r on r.ID_ROZRACHUNKU = z.ID "
           "where z.UZYCIE = :uzycie and z.ID_SESJI = :id_uzytkownika"});

}  // namespace
}  // namespace kv::productdb
