// The stand-in of the procedure that gives the domestic reverse-charge turnover of a company for
// the statement of report 217 (db/README.md).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

// One row per buyer and section of the company's sales documents (and their corrections) under
// reverse charge (ODWROTNY 1) issued from the first to the last day: the buyer's full name (its
// short name when the full one is empty), its NIP, the net value in PLN of the documents'
// positions (a correction's positions are negative) as a text with two decimals, and the section:
// 'U' for positions of services (the article's kind), 'T' for all others. Goods before services,
// buyers by name within a section. The sums are made in grosze, so that they are exact.
KV_DB_STAND_IN(db::Procedure{
    .name = "VN_GenerujObrotOdwrotny",
    .parameters = {"id_firmy", "pierwszy_dzien", "ostatni_dzien"},
    .sql = {"select case when ifnull(k.NAZWA_PELNA, '') <> '' then k.NAZWA_PELNA else k.NAZWA end as NAZWA, "
            "k.NIP as NIP, printf('%.2f', sum(round(p.WARTOSC_NETTO * 100)) / 100.0) as WARTOSC_NETTO, "
            "case when upper(substr(ifnull(a.RODZAJ, p.RODZAJ_ARTYKULU), 1, 1)) = 'U' then 'U' else 'T' end as RODZAJ "
            "from DOKUMENT_HANDLOWY d "
            "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO "
            "left join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
            "join KONTRAHENT k on k.ID_KONTRAHENTA = d.ID_KONTRAHENTA "
            "where d.ID_FIRMY = :id_firmy and d.ODWROTNY = 1 and d.TYP_DOKUMENTU in ('s', 'ks') "
            "and d.DATA_WYSTAWIENIA between :pierwszy_dzien and :ostatni_dzien "
            "group by k.ID_KONTRAHENTA, RODZAJ "
            "order by RODZAJ, NAZWA collate PL, k.ID_KONTRAHENTA"}});

}  // namespace
}  // namespace kv::productdb
