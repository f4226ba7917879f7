// Stand-ins of the product database's delivery functions (db/README.md lists what each gives):
// the deliveries of an article on a day, as the stock level report lists them under an article, and
// what is left of one delivery, as the detailed receipts history prints it beside its receipt.
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

using db::TableFunction;

// The deliveries of an article on a day (a day number): one row per delivery received up to the
// day (DOSTAWA_V, after its corrections) and one per correction of such a delivery made up to the
// day. Columns by position: 1 the delivery (receipt position), 2 skip (1: nothing of it open on the
// day, or the row only carries a correction), 3 its last correction's position, 4 the receipt's
// number, 5 the last correction's number ('' when none), 6 the day, 7 the quantity (base unit), 8
// what issues took from it up to the day, 9 unused (0), 10 and 11 the net and gross price of the
// base unit. In the order of the days, then of the positions.
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_RozchodyDostaw",
    .parameters = {"id_artykulu", "data"},
    .sql = "select ID_DOSTAWY, case when POMIN = 1 or ILOSC - WYDANO <= 0 then 1 else 0 end POMIN, ID_OST_KOREKTY, "
           "NUMER, NR_OST_KOREKTY, DATA, ILOSC, WYDANO, 0 REZERWA, CENA_NETTO, CENA_BRUTTO from ("
           "select d.ID_POZ_PRZYCH ID_DOSTAWY, 0 POMIN, d.ID_OST_KOREKTY, d.NUMER, d.NR_OST_KOREKTY, d.DATA, d.ILOSC, "
           "ifnull((select sum(h.ILOSC) from HIST_MAG_POM_POZ h "
           "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on r.ID_POZ_DOK_MAG = h.ID_POZ_ROZCH "
           "join DOKUMENT_MAGAZYNOWY m on m.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO "
           "where h.ID_POZ_PRZYCH = d.ID_POZ_PRZYCH and m.DATA <= :data), 0) WYDANO, d.CENA_NETTO, d.CENA_BRUTTO, "
           "d.ID_POZ_PRZYCH KOLEJNOSC "
           "from DOSTAWA_V d where d.ID_ARTYKULU = :id_artykulu and d.DATA <= :data "
           "union all "
           "select k.ID_POZ_PRZYCH, 1, k.ID_KOREKTY, k.NUMER, '', k.DATA, k.ZMIANA_ILOSCI, 0, 0, 0, k.ID_KOREKTY "
           "from KOREKTA_DOSTAWY_V k join DOSTAWA_V d on d.ID_POZ_PRZYCH = k.ID_POZ_PRZYCH "
           "where d.ID_ARTYKULU = :id_artykulu and k.ID_ARTYKULU = :id_artykulu and k.DATA <= :data) "
           "order by DATA, KOLEJNOSC"});


// What is left of a delivery and its prices: one row for a receipt position that is a delivery
// (DOSTAWA_V: after all its corrections, less what issues took), none for any other position (a
// correction's own row, an issue). The second argument is the delivery's last correction as the
// caller read it (HISTORIA_PRZYCHODOW.ID_OST_KOREKTY); the state is always the one after every
// correction. Columns: pozostalo (base unit), cena_netto, cena_brutto (of the base unit).
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PozostaloZDostawy",
    .parameters = {"id_poz_dok_mag", "id_ost_korekty"},
    .sql = "select d.ILOSC - d.WYDANO pozostalo, d.CENA_NETTO cena_netto, d.CENA_BRUTTO cena_brutto "
           "from DOSTAWA_V d where d.ID_POZ_PRZYCH = :id_poz_dok_mag"});

}  // namespace
}  // namespace kv::productdb
