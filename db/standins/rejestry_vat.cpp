// Stand-ins of the product database's functions that the VAT registers call: the purchase value of
// a warehouse document, of the goods of an advance chain and of a trade document, and the shares of
// a cash-method document's amounts that its payments put into a period (db/README.md lists what
// each gives).
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

using db::Column;
using db::ScalarFunction;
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


// The purchase value of the goods a trade document's positions issued (HIST_MAG_POM), net or, with
// 'Brutto', gross: one row, 0 for a document without purchase values; as a table function and as the
// scalar function that the registers until 2013 call in their select list on a database below
// compatibility level 90.
constexpr const char* kWartoscZakupuDokHan =
    "select kv_round(ifnull(sum(case when lower(:rodzaj) = 'brutto' then h.WARTOSC_ZAKUPU_BRUTTO "
    "else h.WARTOSC_ZAKUPU end), 0), 2) as WARTOSC_ZAKUPU_NB "
    "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join HIST_MAG_POM h on h.ID_POZ = p.ID_POZ_DOK_MAG "
    "where p.ID_DOK_HANDLOWEGO = :id_dokumentu_handlowego and :id_dokumentu_handlowego > 0";
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajWartoscZakupuDokHan_T",
    .parameters = {"id_dokumentu_handlowego", "rodzaj"},
    .columns = {{"WARTOSC_ZAKUPU_NB", "DECIMAL(15,2)"}},
    .sql = kWartoscZakupuDokHan});
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajWartoscZakupuDokHan",
    .parameters = {"id_dokumentu_handlowego", "rodzaj"},
    .returns = "DECIMAL(15,2)",
    .sql = kWartoscZakupuDokHan});

// The payments of a trade document: what paid its own settlements (ROZRACHUNEK, TYP_DOK 'h'), the
// rows of ROZLICZENIE_MAG_V with the settlement in ID_ROZRACHUNKU, read from the view's tables so
// that one document's payments are found through their indexes.
constexpr const char* kZaplatyDokumentu =
    "from INTER_FIN_ROZRACH i join DOKUMENT_FINANSOWY f on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO "
    "where i.ID_ROZRACHUNKU in (select r.ID_ROZRACHUNKU from ROZRACHUNEK r where r.TYP_DOK = 'h' and "
    "r.ID_DOKUMENTU = :id_dokumentu_handlowego)";

// Per trade document of the company with payments: a1 the share of its gross paid from the first to
// the last day, a2 the share paid before the first day, with four decimals; no row for a document
// of gross 0.
KV_DB_STAND_IN(TableFunction{
    .name = "KT_Func_WartoscProporcjiRejestruVAT_2013a",
    .parameters = {"id_firmy", "od", "koniec"},
    .columns = {{"id_dokumentu_handlowego", "REAL"}, {"a1", "DECIMAL(15,4)"}, {"a2", "DECIMAL(15,4)"}},
    .sql = "select d.ID_DOKUMENTU_HANDLOWEGO, "
           "kv_round(sum(case when f.DATA between :od and :koniec then i.KWOTA else 0 end) * 1.0 / "
           "d.WARTOSC_BRUTTO, 4), "
           "kv_round(sum(case when f.DATA < :od then i.KWOTA else 0 end) * 1.0 / d.WARTOSC_BRUTTO, 4) "
           "from ROZRACHUNEK r join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = r.ID_DOKUMENTU "
           "join INTER_FIN_ROZRACH i on i.ID_ROZRACHUNKU = r.ID_ROZRACHUNKU "
           "join DOKUMENT_FINANSOWY f on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO "
           "where r.TYP_DOK = 'h' and r.ID_FIRMY = :id_firmy and d.ID_FIRMY = :id_firmy and d.WARTOSC_BRUTTO <> 0 "
           "group by d.ID_DOKUMENTU_HANDLOWEGO, d.WARTOSC_BRUTTO"});

// The part of `kwota` (one rate's net or VAT of the document) that falls from the first to the last
// day: round(kwota * paid within / gross, 2); in the period of the last settlement of a settled
// document the whole rest, kwota less round(kwota * paid before / gross, 2), so that the parts of
// all periods add up to the amount; 0 for a gross of 0. The sale date and the VAT-payer flag change
// nothing here.
KV_DB_STAND_IN(ScalarFunction{
    .name = "KT_Func_WartoscProporcjiRejestruVAT_2013",
    .parameters = {"id_dokumentu_handlowego", "od", "koniec", "kwota", "brutto", "ostatnie", "rozliczony",
                   "sprzedaz", "vat_czynny"},
    .returns = "DECIMAL(15,2)",
    .sql = std::string("select case when ifnull(:brutto, 0) = 0 then 0 "
                       " when ifnull(:rozliczony, 0) = 1 and :ostatnie between :od and :koniec then "
                       "kv_round(:kwota - kv_round(:kwota * ifnull(sum(case when f.DATA < :od then "
                       "i.KWOTA end), 0) * 1.0 / :brutto, 2), 2) else kv_round(:kwota * ifnull(sum(case when "
                       "f.DATA between :od and :koniec then i.KWOTA end), 0) * 1.0 / :brutto, 2) end ") +
           kZaplatyDokumentu});

}  // namespace
}  // namespace kv::productdb
