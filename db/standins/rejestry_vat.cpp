// Stand-ins of the product database's functions that the VAT registers call: the purchase value of
// a warehouse document, and that of the goods of an advance chain (db/README.md lists what each
// gives).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

using db::Column;
using db::TableFunction;

// The purchase value of the goods a warehouse document issued (HIST_MAG_POM of its positions), net
// or, with 'Brutto', gross: one row, 0 for a document without purchase values and for id 0 (an
// advance invoice issues no goods).
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajWartoscZakupuDokMag_T",
    .parameters = {"id_dok_magazynowego", "rodzaj"},
    .columns = {{"WARTOSC_ZAKUPU_NB", "DECIMAL(15,2)"}},
    .sql = "select kv_round(ifnull(sum(case when lower(:rodzaj) = 'brutto' then h.WARTOSC_ZAKUPU_BRUTTO "
           "else h.WARTOSC_ZAKUPU end), 0), 2) as WARTOSC_ZAKUPU_NB "
           "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join HIST_MAG_POM h on h.ID_POZ = p.ID_POZ_DOK_MAG "
           "where p.ID_DOK_MAGAZYNOWEGO = :id_dok_magazynowego and :id_dok_magazynowego > 0"});

// The purchase value of the goods of an advance chain (the documents whose ID_FZAL_ORG is the
// chain's first advance invoice): what their warehouse documents issued, net or gross; one row, 0
// for a chain that issued nothing yet and for id 0 (no chain).
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajWartoscZakupuDokMagZal_T",
    .parameters = {"id_fzal_org", "rodzaj"},
    .columns = {{"WARTOSC_ZAKUPU_NB", "DECIMAL(15,2)"}},
    .sql = "select kv_round(ifnull(sum(case when lower(:rodzaj) = 'brutto' then h.WARTOSC_ZAKUPU_BRUTTO "
           "else h.WARTOSC_ZAKUPU end), 0), 2) as WARTOSC_ZAKUPU_NB "
           "from DOKUMENT_HANDLOWY d "
           "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
           "and p.ID_DOK_MAGAZYNOWEGO > 0 "
           "join HIST_MAG_POM h on h.ID_POZ = p.ID_POZ_DOK_MAG "
           "where d.ID_FZAL_ORG = :id_fzal_org and :id_fzal_org > 0"});

}  // namespace
}  // namespace kv::productdb
