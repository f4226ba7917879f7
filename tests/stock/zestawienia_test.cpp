// The query builder of the receipts and issues summaries: the statement's text as the histories
// write it, a table of valuation × grouping × contractor filter × context run on the demo
// database against plain counts, the host's SQL filter, the launch contexts, and the launchers
// over `Szczegoly`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/report_registry.h"
#include "histories/historia_towarow.h"
#include "histories/zestawienia.h"
#include "kolvantera.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/variants.h"
#include "stock/historie_na_bazie.h"

namespace {

using kv::FiltrSqlHistorii;
using kv::OpcjeHistorii;
using kv::WarunkiHistorii;
using kv::WejscieKontekstu;
using kv::WynikKontekstu;
using kv::ZapytanieZestawienia;

class Zestawienia : public kvtest::HistorieNaBazie {};

// Compares the whole statement, so a lost or doubled blank fails it as surely as a wrong
// condition. Each option leaves its own mark in the text: IdKategorii 3 gives a.id_kategorii=3,
// Fakturowane gives the check that r.id_dok_handlowego is not null, Dostawca 1 with IdKontrahenta
// 7 brings in the second document table d and d.ID_KONTRAHENTA=7, and the STAN_MAG context gives
// a.id_magazynu=1.
TEST_F(Zestawienia, TheReceiptsStatementIsThePiecesInTheirOrder) {
  OpcjeHistorii o;
  o.Szczegoly = 1;
  o.BruttoNetto = 1;
  o.Dostawca = 1;
  o.IdKontrahenta = 7;
  o.IdKategorii = 3;
  o.Fakturowane = 1;
  WejscieKontekstu we;
  we.kontekst = "STAN_MAG";
  const std::string q = ZapytanieZestawienia(kv::kHistoriaPrzychodow, o, Warunki(kv::kHistoriaPrzychodow, we), 81453, 81634);
  // The literals join into one string, so the runs of blanks at the seams belong to the expected
  // text and must survive any re-wrapping of these lines.
  const std::string oczekiwane =
      "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, s.wartosc_bylo from (select  "
      "r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - "
      "pk.ILOSC     end) ilosc,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          else "
      "r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo,  sum((case when r.POZ_KOREKTY is null   then case when "
      "dm.brutto_netto='Netto' then dbo.KT_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
      "r.CENA_NETTO_RAP,2), r.KOD_VAT)  else ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_BRUTTO_RAP,2) end  else "
      "case when dm.brutto_netto='Netto' then dbo.KT_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
      "r.CENA_NETTO_RAP,2), r.KOD_VAT) -  dbo.KT_Func_ObliczBrutto(ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * "
      "pk.CENA_NETTO_RAP,2), pk.KOD_VAT) else ROUND(round(r.ILOSC / r.PRZELICZNIK,4) *  r.CENA_BRUTTO_RAP,2) - "
      "ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * pk.CENA_BRUTTO_RAP,2) end end )) wartosc_bylo   from    "
      "A1_POZYCJA pk with (nolock) ,  A1_POZYCJA r with (nolock) ,  DOKUMENT_MAGAZYNOWY DM with (nolock) ,   artykul "
      "a with (nolock) , DOKUMENT_MAGAZYNOWY d  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   and     "
      "DM.ID_DOK_MAGAZYNOWEGO=pk.ID_DOK_MAGAZYNOWEGO   and     r.ID_ARTYKULU = a.ID_ARTYKULU  and a.id_kategorii=3 "
      "and r.id_dok_handlowego is not null and r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=7 and "
      "a.id_magazynu=1  and     r.RODZAJ_POZYCJI = 'P'  and     r.TRYBREJESTRACJI = 0  and     r.RODZAJ_ARTYKULU "
      "<>'U'  and     r.DATA between 81453 and 81634  group by r.ID_ARTYKULU) s, artykul art, jednostka j, "
      "kategoria_artykulu k where art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   "
      "art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by  art.nazwa";
  EXPECT_EQ(q, oczekiwane);
}

// Looks for fragments instead of the whole text. No context is passed here, yet the outer query
// must still hold art.id_magazynu=1: the issues summary keeps to one warehouse by itself, where
// the receipts summary does so only under STAN_MAG.
TEST_F(Zestawienia, TheIssuesStatementKeepsToItsWarehouseAndRefusesAnUnknownValuation) {
  OpcjeHistorii o;
  o.Szczegoly = 2;
  o.Normalizuj();
  o.ZakupSprzedaz = 2;
  o.Dostawca = 3;
  o.IdGrupy = 2;
  o.IdKategorii = 4;
  o.Fakturowane = 1;
  const std::string q = ZapytanieZestawienia(kv::kHistoriaRozchodow, o, Warunki(kv::kHistoriaRozchodow), 81453, 99999);
  // Every fragment is searched for on its own, so their order in the statement is not checked; a
  // miss prints the fragment and the full statement.
  for (const char* kawalek :
       {"select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, s.wartosc ,art.pkwiu  from  (select",
        "  from    A1_POZYCJA pk with (nolock), DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon,  artykul a with (nolock),",
        // A blank before the category and the invoiced conditions, never a number glued to "and".
        "a.ID_ARTYKULU = r.ID_ARTYKULU  and a.id_kategorii=4 and (r.zafakturowany=1) and r.ID_DOK_MAGAZYNOWEGO=d.",
        "kon.ID_GRUPY=2", "then r.ILOSC * r.CENA_NETTO_R ", " where art.id_magazynu=1 and art.ID_ARTYKULU = s.id_art",
        " order by k.NAZWA,  art.nazwa"})
    EXPECT_NE(q.find(kawalek), std::string::npos) << kawalek << "\n" << q;
  // A valuation outside the known ones must stop before any SQL exists: ZnanaWycena says no, the
  // builder returns an empty string rather than a half-built statement, and NieznanaWycena names
  // the offending value for the user.
  o.ZakupSprzedaz = 3;
  EXPECT_FALSE(kv::ZnanaWycena(kv::kHistoriaRozchodow, o));
  EXPECT_EQ(ZapytanieZestawienia(kv::kHistoriaRozchodow, o, Warunki(kv::kHistoriaRozchodow), 1, 2), "");
  EXPECT_EQ(kv::NieznanaWycena(o), "Nieznany sposób wyceny w wariancie wydruku (ZakupSprzedaz = 3).");
}

// Each combination runs on the demo database and gives one row per article that the plain query
// over the positions finds.
TEST_F(Zestawienia, EveryCombinationRunsAndListsTheArticlesThePositionsHave) {
  // The classification is read from the data so that at least one contractor matches the filter.
  // The same value serves twice, as text in the plain condition and as a number in IdGrupy, which
  // keeps both queries on the same contractors.
  const std::string klasyfikacja = Value("select min(ID_KLASYFIKACJI) from KONTRAHENT where ID_KLASYFIKACJI > 0");
  // One row of the table: the options handed to the builder, and the condition that must select
  // the same articles when appended to the plain count.
  struct Przypadek {
    const kv::RodzajHistorii* rodzaj;
    int zakupSprzedaz, brutto, grupuj, dostawca;
    const char* kontekst;
    std::string warunek;  // of the plain count
  };
  const std::string przychody = " and r.RODZAJ_POZYCJI = 'P' and r.RODZAJ_ARTYKULU <> 'U'";
  // Valued at 1, the receipts leave out a correction whose quantity equals that of the position it
  // corrects.
  const std::string sprzedaz = przychody + " and not (r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)";
  const std::string kon = " and exists (select 1 from DOKUMENT_MAGAZYNOWY d join KONTRAHENT kon on kon.ID_KONTRAHENTA "
                          "= d.ID_KONTRAHENTA where d.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO and "
                          "kon.ID_KLASYFIKACJI = " + klasyfikacja + ")";
  // AND binds tighter than OR in SQL, so the second branch reads as a whole: a 'P' position counts
  // as an issue only if it is a correction with an unchanged quantity. The last part drops
  // corrections that changed neither a price nor the quantity.
  const std::string rozchody =
      " and a.ID_MAGAZYNU = 1 and (r.RODZAJ_POZYCJI = 'R' or r.RODZAJ_POZYCJI = 'P' and r.POZ_KOREKTY is not null and "
      "r.ILOSC = pk.ILOSC) and not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R and "
      "pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)";
  // Differs from the condition above in taking 'R' positions alone, without the 'P' corrections;
  // it goes with valuation 2.
  const std::string rzeczywiste =
      " and a.ID_MAGAZYNU = 1 and r.RODZAJ_POZYCJI = 'R' and not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = "
      "r.CENA_NETTO_R and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)";
  // The columns are valuation, gross, grouping, contractor filter, context and plain condition.
  // Rows with contractor filter 2 add the classification condition. Receipts rows name the
  // warehouse only under STAN_MAG, while the issues rows carry it in each condition, with or
  // without a context.
  const std::vector<Przypadek> przypadki = {
      {&kv::kHistoriaPrzychodow, 0, 0, 0, 0, "", przychody},
      {&kv::kHistoriaPrzychodow, 0, 1, 1, 0, "STAN_MAG", przychody + " and a.ID_MAGAZYNU = 1"},
      {&kv::kHistoriaPrzychodow, 1, 1, 1, 2, "", sprzedaz + kon},
      {&kv::kHistoriaPrzychodow, 1, 0, 0, 0, "STAN_MAG", sprzedaz + " and a.ID_MAGAZYNU = 1"},
      {&kv::kHistoriaRozchodow, 0, 0, 0, 0, "", rozchody},
      {&kv::kHistoriaRozchodow, 0, 1, 1, 2, "STAN_MAG", rozchody + kon},
      {&kv::kHistoriaRozchodow, 1, 1, 0, 0, "",
       " and a.ID_MAGAZYNU = 1 and r.RODZAJ_POZYCJI = 'R' and not (r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)"},
      {&kv::kHistoriaRozchodow, 2, 0, 1, 2, "", rzeczywiste + kon},
  };
  for (const Przypadek& p : przypadki) {
    OpcjeHistorii o;
    o.Szczegoly = 1;
    o.ZakupSprzedaz = static_cast<std::uint8_t>(p.zakupSprzedaz);
    o.BruttoNetto = static_cast<std::uint8_t>(p.brutto);
    o.GrupujWKategorie = static_cast<std::uint8_t>(p.grupuj);
    o.Dostawca = static_cast<std::uint8_t>(p.dostawca);
    // Set in every case, though only the rows with Dostawca 2 expect it to narrow the result; in
    // the others the plain count has no contractor condition, so a filter leaking through would
    // show as a smaller number.
    o.IdGrupy = std::stod(klasyfikacja);
    o.IdCeny = 1;
    WejscieKontekstu we;
    we.kontekst = p.kontekst;
    const std::string q = ZapytanieZestawienia(*p.rodzaj, o, Warunki(*p.rodzaj, we), 81453, 81634);
    SCOPED_TRACE(q);
    // The inner joins mirror those of the built statement: a position without its corrected
    // position, or an article without a category or unit, drops out on both sides. Counting
    // distinct articles matches the statement's grouping by article.
    const std::string plain =
        "select count(distinct r.ID_ARTYKULU) from A1_POZYCJA r join A1_POZYCJA pk on pk.ID_POZ_DOK_MAG = "
        "r.ID_POZ_KORYGOWANEJ join ARTYKUL a on a.ID_ARTYKULU = r.ID_ARTYKULU join KATEGORIA_ARTYKULU k on "
        "k.ID_KATEGORII = a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where "
        "r.TRYBREJESTRACJI = 0 and r.DATA between 81453 and 81634" + p.warunek;
    // Only the number of rows is compared, as text because Value returns text; the sums themselves
    // are not checked here.
    EXPECT_EQ(std::to_string(Wiersze(q)), Value(plain));
    // Without this, a case where both queries find nothing would pass and prove nothing.
    EXPECT_GT(Wiersze(q), 0);
  }
}

// The expected texts show the rules: a leading plus goes, text outside quotes becomes upper case,
// and with hisMag the prefix a. turns into DM. except before exactly id_kategorii. So
// a.id_kategoriix becomes DM.ID_KATEGORIIX, ka.x keeps its prefix because its a. is only the tail
// of a longer name, and the quoted 'a.' stays as it is.
TEST(ZestawieniaFiltr, TheHostsSqlFilterIsRewrittenOutsideLiteralsAndOnWholeReferencesOnly) {
  struct Przypadek {
    const char* filtr;
    bool hisMag;
    const char* wynik;
  };
  for (const Przypadek& p : {
           Przypadek{"+a.id_magazynu=1", false, "A.ID_MAGAZYNU=1"},
           Przypadek{"+a.nazwa like 'a.b%'", true, "DM.NAZWA LIKE 'a.b%'"},
           Przypadek{"+a.id_kategorii=5 and a.data>3", true, "A.ID_KATEGORII=5 AND DM.DATA>3"},
           Przypadek{"+ka.x=1 and a.id_kategoriix=2", true, "KA.X=1 AND DM.ID_KATEGORIIX=2"},
           Przypadek{"a.typ='a.'", true, "DM.TYP='a.'"},
           Przypadek{"", true, ""},
       })
    EXPECT_EQ(FiltrSqlHistorii(p.filtr, 999, p.hisMag), p.wynik) << p.filtr;
  // The limit counts characters after the plus: "+abcdef" with 3 gives ABC, whereas cutting first
  // would leave only AB.
  EXPECT_EQ(FiltrSqlHistorii("+abcdef", 3, false), "ABC");
}

// The input and the result object are both carried from step to step, so the order of the steps
// matters. Values set earlier stay in the input, and each call has to overwrite what the previous
// one left in w.
TEST(ZestawieniaKontekst, TheLaunchContextsGiveTheirConditions) {
  WejscieKontekstu we;
  we.magazyn = 2;
  we.uzytkownik = 4;
  WarunkiHistorii w;
  we.kontekst = "KT_ZEST_DM";
  // This context lives on marked documents, so with none marked it reports that instead of giving
  // a condition that would match nothing.
  EXPECT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaPrzychodow, we, w), WynikKontekstu::BrakZaznaczonych);
  we.zaznaczoneDokumenty = 2;
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w), WynikKontekstu::Dobrze);
  // The count of marked documents only decides whether to go on; the condition reads the ids from
  // the zaznaczone table, keyed by the user number 4 as id_sesji. Documents use uzycie=1 there,
  // articles 10 further down.
  EXPECT_EQ(w.zaznaczoneDokumenty,
            " and (r.id_dok_magazynowego in (select id from zaznaczone with (nolock) where uzycie=1 and id_sesji=4))");
  EXPECT_EQ(w.filtrKontekstu, "");
  EXPECT_EQ(w.asortyment, "Zaznaczone dokumenty magazynowe");
  we.kontekst = "STAN_MAG";
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.filtrKontekstu, " and a.id_magazynu=2");
  EXPECT_EQ(w.listaPorzadku, " art.nazwa,art.id_artykulu");
  // Another context: the launched warehouse, the marked articles, a blank order's fallback, the
  // access slot.
  we.kontekst = "KT_HisMag";
  we.param = "ID_MAGAZYNU";
  we.idLong = 3;
  we.zaznaczoneArtykuly = 1;
  we.filtrSql = "+a.id_magazynu=3";
  we.slotDostepu = "a.id_magazynu in (1,2)";
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaRozchodow, we, w), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.magazyn, 3);
  EXPECT_EQ(w.asortyment, "Zaznaczone asortymenty");
  // The marked articles come first and the host's filter is appended with its own "and", after the
  // rewriting of a. to DM.
  EXPECT_EQ(w.filtrKontekstu,
            " and (r.id_artykulu in (select id from zaznaczone with (nolock) where uzycie=10 and id_sesji=4)) and "
            "DM.ID_MAGAZYNU=3");
  EXPECT_EQ(w.listaPorzadku, " art.nazwa");
  // The slot's text is written against the alias a, so it is wrapped in a subquery where a is the
  // warehouse document; put straight into the main query, a would mean the article.
  EXPECT_EQ(w.warunekDostepu,
            " and r.id_dok_magazynowego in (select a.id_dok_magazynowego from dokument_magazynowy a with (nolock) "
            "where a.id_magazynu in (1,2))");
  // The receipts summary neither takes the launched warehouse nor the marked articles.
  ASSERT_EQ(kv::UstalWarunkiHistorii(kv::kHistoriaPrzychodow, we, w), WynikKontekstu::Dobrze);
  EXPECT_EQ(w.magazyn, 2);
  EXPECT_EQ(w.asortyment, "");
}

TEST(ZestawieniaUruchamianie, TheLaunchersRunTheSummaryOrTheDetailedHistoryByTheVariant) {
  std::vector<std::string> wywolane;
  auto zapisz = [&](const char* nazwa) {
    return kv::ZastepstwoProcedury(nazwa, kv::KsztaltProcedury::Podglad, [&wywolane, nazwa](const kv::ArgumentyRaportu& a) {
      wywolane.push_back(std::string(nazwa) + "(" + std::to_string(a.podglad) + ")");
      kv::kelda::GLOBALRESPONSE = 1;
    });
  };
  auto z1 = zapisz("PrzychodySumaryczne_Rap");
  auto z2 = zapisz("RozchodySumaryczne_Rap");
  auto z3 = zapisz("PrzychodySumaryczneSzczeg_Rap");
  auto z4 = zapisz("RozchodySumaryczneSzczeg_Rap");
  struct Przypadek {
    const char* szczegoly;  // nullptr: no key
    const char* przychody;
    const char* rozchody;
  };
  // A missing key, a blank and "0" all lead to the detailed history; "1" and "2" lead to the
  // summary.
  for (const Przypadek& p : {Przypadek{nullptr, "PrzychodySumaryczneSzczeg_Rap(1)", "RozchodySumaryczneSzczeg_Rap(1)"},
                             Przypadek{"", "PrzychodySumaryczneSzczeg_Rap(1)", "RozchodySumaryczneSzczeg_Rap(1)"},
                             Przypadek{"0", "PrzychodySumaryczneSzczeg_Rap(1)", "RozchodySumaryczneSzczeg_Rap(1)"},
                             Przypadek{"1", "PrzychodySumaryczne_Rap(1)", "RozchodySumaryczne_Rap(1)"},
                             Przypadek{"2", "PrzychodySumaryczne_Rap(1)", "RozchodySumaryczne_Rap(1)"}}) {
    // Clears the key of the previous round, otherwise the nullptr case would not really test a
    // missing key.
    kv::sulrun::ForgetVariant();
    if (p.szczegoly) kv::sulrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", p.szczegoly);
    wywolane.clear();
    kv::PRZYCHODYSUMARYCZNE_PRE(1);
    ::ROZCHODYSUMARYCZNE_PRE(1);  // the export, as a host calls it
    EXPECT_EQ(wywolane, (std::vector<std::string>{p.przychody, p.rozchody})) << (p.szczegoly ? p.szczegoly : "-");
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  }
  // The variant is global state; the last round's "2" must not reach other tests.
  kv::sulrun::ForgetVariant();
}

}  // namespace
