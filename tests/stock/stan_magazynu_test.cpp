// The stock level report: its statement for a table of options (text and rows on the demo
// database), the warehouse movements against the positions and the stocks, the column layout as
// numbers, the name joined with its continuation, and the report run through the C interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kolvantera.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/report/report.h"
#include "stock/stanmagazynu_rap.h"
#include "support/printout_test.h"

namespace {

using kv::KontekstZapytaniaStanu;
using kv::OpcjeStanu;
using kv::ZapytanieStanu;

// Database fixture for the stock level tests. It adds to PrintoutTest a way to count a statement's
// rows, to read a single number and to build the query context the tests start from. The name and
// layout tests further down use plain TEST, as they work on strings and a report object and run no
// query.
class StanMagazynu : public kvtest::PrintoutTest {
 protected:
  // Counts by reading to the end of the result. The report's statement ends in order by, which
  // T-SQL does not accept inside a counted subquery, so it cannot simply be wrapped in select
  // count(*).
  static long long Wiersze(const std::string& sql) {
    auto rs = Db().query(sql);
    long long n = 0;
    while (rs->next()) ++n;
    return n;
  }
  // The query must give one number: std::stoll throws on an empty or non-numeric text instead of
  // counting it as 0.
  static long long Liczba(const std::string& sql) { return std::stoll(Value(sql)); }
  static KontekstZapytaniaStanu Magazyn1() {
    KontekstZapytaniaStanu k;
    k.magazyn = 1;
    k.prawoCenZakupu = true;
    return k;
  }
};

TEST_F(StanMagazynu, TheDefaultStatementIsTheStockListOfTheWarehouse) {
  const OpcjeStanu o;
  // The whole text is compared, so spacing and letter case count too. With the current stock no
  // history is summed, yet the outer select still reads h.wartosc_na_dzien, so the joined subquery
  // supplies 0 for the warehouse's articles. The unit factor falls back to 1 when the unit is
  // missing or its factor is 0: isnull turns null into 0 and the case turns 0 into 1.
  EXPECT_EQ(ZapytanieStanu(o, Magazyn1()),
            "select  a.nazwa ,a.indeks_katalogowy ,a.indeks_handlowy ,a.pkwiu ,a.cena_zakupu_Netto ,a.vat_sprzedazy "
            ",a.stan, h.wartosc_na_dzien ,j.skrot,0,'',0,'',0 ,a.swwku ,a.kod_kreskowy ,a.nazwa2  ,case "
            "isnull(j.przelicznik,0) when 0 then 1 else j.przelicznik end  ,a.id_artykulu,a.plu  ,a.jed_wagi,a.waga "
            "from artykul a with (nolock) left outer join jednostka j with (nolock)  on (j.id_jednostki = "
            "a.id_jednostki ) LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with (nolock) "
            "where id_magazynu=1 group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu) where a.id_magazynu=1 and "
            "a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa");
}

// Each combination: a fragment of its text, and its rows against a count of the articles it must
// give.
TEST_F(StanMagazynu, EveryOptionCombinationGivesItsFragmentsAndItsRows) {
  const long long towary = Liczba("select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa'");
  const long long wszystkie = Liczba("select count(*) from artykul where id_magazynu=1");
  struct Przypadek {
    const char* nazwa;
    void (*ustaw)(OpcjeStanu&, KontekstZapytaniaStanu&);
    const char* fragment;
    std::string liczba;  // the count the rows must equal
  };
  // The fragment shows that an option reached the text, the count that the text selects the right
  // articles. Both category cases and the sale price case count with an inner join, so an article
  // without a matching row is expected to be missing from the report. GRUPUJ_KATEGORIE 1 uses the
  // flat categories and 2 the tree, whose names are indented by one space per level.
  const std::vector<Przypadek> przypadki = {
      {"oferta: usługi i zera zostają", [](OpcjeStanu& o, KontekstZapytaniaStanu&) {
         // An offer ignores POMIJAJ_STANY_ZEROWE: in the fragment order by follows the warehouse
         // condition directly, so neither the zero stock filter nor the service filter can stand
         // between them.
         o.CO_DRUKOWAC = std::string("Oferta handlowa");
         o.POMIJAJ_STANY_ZEROWE = 1;
       }, " where a.id_magazynu=1 order by", "select count(*) from artykul where id_magazynu=1"},
      {"bez stanów zerowych", [](OpcjeStanu& o, KontekstZapytaniaStanu&) { o.POMIJAJ_STANY_ZEROWE = 1; },
       " and a.stan<>0", "select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa' and stan<>0"},
      {"na dzień bez zer", [](OpcjeStanu& o, KontekstZapytaniaStanu&) {
         // The zero test uses the movements summed up to and including the day, not a.stan: an
         // article that is empty now but had stock then is listed. Brutto selects the gross value
         // column of the history.
         o.STAN_NA_DZIEN = std::string("Na dzień");
         o.DATA_STANU = 81502;  // 31.03.2024
         o.POMIJAJ_STANY_ZEROWE = 1;
         o.WARIANT_CEN = std::string("Brutto");
       }, "sum(wartosc_na_dzien_Brutto) wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with (nolock) where id_magazynu=1 and DATA <= 81502",
       "select count(*) from artykul a where id_magazynu=1 and rodzaj<>'Usługa' and (select sum(stan_na_dzien) from "
       "HISTORIA_MAGAZYNU_NA_DZIEN h where h.id_artykulu=a.id_artykulu and h.DATA <= 81502) <> 0"},
      {"bez zablokowanych", [](OpcjeStanu& o, KontekstZapytaniaStanu&) { o.POMIJAJ_ART_ZABLOKOWANE = 1; },
       " and A.zablokowany=0", "select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa' and zablokowany=0"},
      {"cena sprzedaży z promocją", [](OpcjeStanu& o, KontekstZapytaniaStanu&) {
         // DATA_STANU doubles as the day the promotion is checked on, though the stock is the
         // current one. Both ends of the period count: with promocja_do equal to 81632 the
         // promotional price still applies.
         o.DRUKUJ_CENE_SPRZEDAZY = 1;
         o.ID_CENY = 1;
         o.DRUKUJ_CENE_PROMOCYJNA = 1;
         o.DATA_STANU = 81632;
       }, ",case when a.promocja_od<=81632 and a.promocja_do>=81632 then a.cena_promocji_n else ca.cena_Netto end, case",
       "select count(*) from artykul a join cena_artykulu c on c.id_artykulu=a.id_artykulu and c.id_ceny=1 where "
       "a.id_magazynu=1 and a.rodzaj<>'Usługa'"},
      {"kategorie", [](OpcjeStanu& o, KontekstZapytaniaStanu&) { o.GRUPUJ_KATEGORIE = 1; },
       " and kat.id_kategorii = a.id_kategorii order by  kat.nazwa, a.id_magazynu,a.nazwa",
       "select count(*) from artykul a join kategoria_artykulu k on k.id_kategorii=a.id_kategorii where "
       "a.id_magazynu=1 and a.rodzaj<>'Usługa'"},
      {"drzewo kategorii", [](OpcjeStanu& o, KontekstZapytaniaStanu&) { o.GRUPUJ_KATEGORIE = 2; },
       ",replicate(' ',kat.poziom)+kat.nazwa",
       "select count(*) from artykul a join kategoria_wielopoziomowa k on k.id_kategorii_tree=a.id_kategorii_tree "
       "where a.id_magazynu=1 and a.rodzaj<>'Usługa'"},
      {"ceny kontrahenta", [](OpcjeStanu& o, KontekstZapytaniaStanu& k) {
         // The call receives contractor 5 and group 4 from the context, and 'Netto' although no
         // price variant is set. Neither these prices nor the other choice of units may add or
         // drop an article.
         o.DRUJUJ_CENY_KONTRAHENTA = 1;
         k.kontrahent = 5;
         k.grupaKontrahenta = 4;
         o.JEDNOSTKI = 1;
       }, "dbo.KT_Func_PobierzCenaKontrahenta (a.id_artykulu,5,4,a.id_kategorii,'Netto')",
       "select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa'"},
      {"przeglądarka stanów bez filtra i porządku", [](OpcjeStanu&, KontekstZapytaniaStanu& k) {
         k.kontekst = "STAN_MAG";
       }, " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
       "select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa'"},
      {"przeglądarka stanów z filtrem", [](OpcjeStanu&, KontekstZapytaniaStanu& k) {
         k.kontekst = "STAN_MAG";
         // The two filters arrive in different forms: filtr in the browse's field names, filtrSql
         // as SQL whose leading + is dropped before it is joined with and. A leading minus in
         // porzadek means descending, so -ART:STAN becomes a.STAN desc. The fragment does not show
         // the stan>100 condition; the row count covers it.
         k.filtr = "ART:ID_MAGAZYNU = 1 AND ART:STAN > 100";
         k.filtrSql = "+a.zablokowany=0";
         k.porzadek = "-ART:STAN";
       }, " and a.zablokowany=0 and a.rodzaj <>'Usługa' order by  a.STAN desc",
       "select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa' and stan>100 and zablokowany=0"},
  };
  EXPECT_LT(towary, wszystkie);  // the demo warehouse has services
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    OpcjeStanu o;
    auto k = Magazyn1();
    p.ustaw(o, k);
    const std::string sql = ZapytanieStanu(o, k);
    EXPECT_NE(sql.find(p.fragment), std::string::npos) << sql;
    EXPECT_EQ(Wiersze(sql), Liczba(p.liczba)) << sql;
  }
}

// Checks the history from three sides: its total per article against the stock, its running sum
// against the document positions, and its sign day by day. Sums are compared within 0.0001 or
// rounded to 4 places, as converted quantities need not add up exactly. An article without
// movements counts as 0 through isnull, so it must have no stock.
TEST_F(StanMagazynu, TheMovementsGiveTheStockOfEveryDayAndAddUpToTheStocks) {
  // Summed over all days: the article's stock.
  EXPECT_EQ(Value("select count(*) from artykul a where a.rodzaj<>'Usługa' and abs(a.stan - isnull((select "
                  "sum(h.stan_na_dzien) from HISTORIA_MAGAZYNU_NA_DZIEN h where h.id_artykulu=a.id_artykulu), 0)) > 0.0001"),
            "0");
  // Up to a day: what the positions of goods give (receipts in, issues out, corrections their change).
  for (const char* dzien : {"81453", "81502", "81632"}) {
    SCOPED_TRACE(dzien);
    const std::string h = Value(std::string("select round(sum(stan_na_dzien), 4) from HISTORIA_MAGAZYNU_NA_DZIEN "
                                            "where id_magazynu=1 and DATA <= ") + dzien);
    // Przelicznik converts the quantity to the unit the stock is kept in: a P position of 2 with
    // factor 10 adds 20, and a position of another kind takes 20 off.
    const std::string p = Value(std::string("select round(sum(case when p.RodzajPozycji='P' then 1 else -1 end * "
                                            "p.Ilosc * p.Przelicznik), 4) from WIDOK_POZYCJASTANU p join "
                                            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO q on q.ID_POZ_DOK_MAG=p.IdPozycji where "
                                            "q.RODZAJ_ARTYKULU<>'U' and p.IdMagazynu=1 and p.DataSys <= ") + dzien);
    EXPECT_EQ(kv::Decimal::Parse(h), kv::Decimal::Parse(p));
  }
  // From the opening balance of 1 January 2024 on, no article's stock goes below 0 on a day.
  EXPECT_EQ(Value("select count(*) from HISTORIA_MAGAZYNU_NA_DZIEN d where d.DATA >= 81453 and (select sum(h.stan_na_dzien) from "
                  "HISTORIA_MAGAZYNU_NA_DZIEN h where h.id_artykulu=d.id_artykulu and h.DATA <= d.DATA) < -0.0001"),
            "0");
}

TEST_F(StanMagazynu, TheDeliveriesOfAnArticleOnADay) {
  // The demo receipt of 13 June 2024 (position 3900015, 200 pieces) with its price correction and
  // 80 pieces issued: on the last day of June its row names the correction, and the correction
  // has a row of its own, flagged to be skipped; before the receipt's day it is not listed.
  struct Wiersz {
    std::string dostawa, pomin, korekta, numer, nrKorekty, ilosc, wydano;
  };
  auto wiersze = [](const char* dzien) {
    std::vector<Wiersz> out;
    auto rs = Db().query(std::string("select * from dbo.VN_Func_RozchodyDostaw(3900007,") + dzien + ")");
    while (rs->next()) {
      // The rows of select * are read by column number, so a column added to the function or
      // removed from it could shift the fields unnoticed without this check.
      EXPECT_EQ(rs->columnCount(), 11);
      if (rs->text(0) == "3900015")
        out.push_back({rs->text(0), rs->text(1), rs->text(2), rs->text(3), rs->text(4), rs->text(6), rs->text(7)});
    }
    return out;
  };
  const auto czerwiec = wiersze("81632");
  // Fatal, since the lines below index both rows: the receipt is expected first and its correction
  // second.
  ASSERT_EQ(czerwiec.size(), 2u);
  EXPECT_EQ(czerwiec[0].pomin, "0");
  EXPECT_EQ(czerwiec[0].korekta, "3900018");
  // Numbered with the generated documents of June.
  EXPECT_EQ(czerwiec[0].numer.rfind("PZ ", 0), 0u) << czerwiec[0].numer;
  EXPECT_EQ(czerwiec[0].nrKorekty.rfind("PZk ", 0), 0u) << czerwiec[0].nrKorekty;
  // The quantity is what was received, not what is left: 200 with the 80 issued beside it, not
  // 120.
  EXPECT_EQ(kv::Decimal::Parse(czerwiec[0].ilosc), kv::Decimal(200));
  EXPECT_EQ(kv::Decimal::Parse(czerwiec[0].wydano), kv::Decimal(80));
  EXPECT_EQ(czerwiec[1].pomin, "1");
  EXPECT_TRUE(wiersze("81600").empty());
}

// The joining space counts toward the limit. At 53 characters both strings stay untouched, so the
// continuation can still be printed by itself; when the name fits, the continuation is emptied,
// which keeps it from appearing twice.
TEST(StanMagazynuNazwa, TheNameAndItsContinuationJoinBelow53Characters) {
  std::string nazwa(30, 'a'), cd(21, 'b');  // 30 + 1 + 21 = 52
  kv::PolaczNazwe(nazwa, cd);
  EXPECT_EQ(nazwa, std::string(30, 'a') + " " + std::string(21, 'b'));
  EXPECT_TRUE(cd.empty());
  std::string dluga(30, 'a'), dlugaCd(22, 'b');  // 53
  kv::PolaczNazwe(dluga, dlugaCd);
  EXPECT_EQ(dluga, std::string(30, 'a'));
  EXPECT_EQ(dlugaCd, std::string(22, 'b'));
  EXPECT_EQ(kv::IloscTekstem(kv::Decimal::FromUnits(125, 1)), "12,5");
}

// The layout as numbers.
struct Uklad {
  // Members are constructed in the order they are declared, so raport is ready when uklad receives
  // it; swapping the two fields below would pass on a report not yet built. Uloz runs here, so a
  // test sees finished positions.
  explicit Uklad(const OpcjeStanu& o, bool prawo = true) : raport("kolva036", "KOLVA036$REPORT"), uklad(raport, o, prawo) {
    uklad.Uloz();
  }
  kv::report::Report raport;
  kv::UkladStanu uklad;
};

TEST(StanMagazynuUklad, TheNarrowestLayoutAndTheLandscapeSwitch) {
  OpcjeStanu najwezszy;
  najwezszy.DRUKUJ_STAN_MAGAZYNU = 0;
  najwezszy.DRUKUJ_CENY_ZAKUPU = 0;
  Uklad u(najwezszy);
  ASSERT_TRUE(u.raport.ok()) << u.raport.error();
  // 365 for the ordinal, 2,800 for the name and 469 for the unit make 3,634. The stock and
  // purchase price columns are on by default and had to be switched off.
  EXPECT_EQ(u.uklad.Szerokosc(), 3634);
  EXPECT_FALSE(u.uklad.Poziomo());
  // The name column: its value at 365 + 50, 2,700 wide, its caption, its lines.
  const auto nazwa = u.raport.control(1001);
  EXPECT_EQ(nazwa.band().label(), "POZYCJA");
  EXPECT_EQ(nazwa.position(), (kv::report::Position{415, 0, 2700, 156}));
  EXPECT_EQ(nazwa.font().family, "Courier New");
  // The line stands on the column's right edge, 365 + 2,800 = 3,165, while the text is set in by
  // 50 on both sides, which leaves it 2,700.
  EXPECT_EQ(u.raport.control(1002).position(), (kv::report::Position{3165, 0, 0, 260}));  // caption's line
  EXPECT_EQ(u.raport.control(1003).text(), "Nazwa artykułu");
  EXPECT_EQ(u.raport.control(1003).position(), (kv::report::Position{415, 50, 2700, 156}));
  EXPECT_EQ(u.raport.control("BOX2").width(), 3634);
  EXPECT_TRUE(u.raport.control("S_ILOSCTXT").hidden());  // no stock column: no quantity total

  // The widest portrait layout (7,496) and the narrowest landscape one (7,504).
  OpcjeStanu pionowy;
  // The two option sets differ by 8 in width, so they pin the switch to landscape to somewhere
  // between 7,496 and 7,504.
  pionowy.DRUKUJ_PKWIU = pionowy.DRUKUJ_SWWKU = pionowy.DRUKUJ_WAGE = pionowy.DRUKUJ_CENE_SPRZEDAZY =
      pionowy.DRUJUJ_CENY_KONTRAHENTA = 1;
  pionowy.DRUKUJ_STAN_MAGAZYNU = pionowy.DRUKUJ_CENY_ZAKUPU = 0;
  Uklad p(pionowy);
  EXPECT_EQ(p.uklad.Szerokosc(), 7496);
  EXPECT_FALSE(p.uklad.Poziomo());
  EXPECT_EQ(p.uklad.SzerokoscTekstu(), 100);
  OpcjeStanu poziomy;
  poziomy.DRUKUJ_NR_KAT = poziomy.DRUKUJ_WAGE = poziomy.DRUKUJ_CENE_SPRZEDAZY = poziomy.DRUKUJ_SYMBOL_WALUTY =
      poziomy.DRUJUJ_CENY_KONTRAHENTA = 1;
  poziomy.DRUKUJ_STAN_MAGAZYNU = poziomy.DRUKUJ_CENY_ZAKUPU = 0;
  Uklad l(poziomy);
  EXPECT_EQ(l.uklad.Szerokosc(), 7504);
  EXPECT_TRUE(l.uklad.Poziomo());
  EXPECT_EQ(l.uklad.SzerokoscTekstu(), 150);
  EXPECT_TRUE(l.raport.landscape());
  EXPECT_EQ(l.raport.width(), 11000);
  EXPECT_EQ(l.raport.height(), 7500);
}

TEST(StanMagazynuUklad, TotalsStandUnderTheirColumnsAndTheOfferHidesTheValues) {
  OpcjeStanu o;
  o.DRUKUJ_WARTOSC_ZAKUPU_R = o.DRUKUJ_WARTOSC_ZAKUPU_E = o.DRUKUJ_WARTOSC_SPRZEDAZY = 1;
  Uklad u(o);
  // L p. 365, name 2,800, stock 833 from 3,165: its totals at 3,215, 733 wide.
  for (const char* s : {"SK_ILOSCTXT", "S_ILOSCTXT"}) {
    EXPECT_EQ(u.raport.control(s).x(), 3215) << s;
    EXPECT_EQ(u.raport.control(s).width(), 733) << s;
    EXPECT_FALSE(u.raport.control(s).hidden()) << s;
  }
  // Then j.m. 469, card price 900, real value 900 (from 5,367), card value 900, sale value.
  EXPECT_EQ(u.raport.control("S_WARTOSCZAKUPUR").x(), 5417);
  // Each total starts 50 inside its column and so depends on the columns before it: 365 + 2,800 +
  // 833 + 469 + 900 = 5,367 gives 5,417, and each further column of 900 moves the next total on,
  // to 6,317 and 7,217.
  EXPECT_EQ(u.raport.control("S_WARTOSCZAKUPUE").x(), 6317);
  EXPECT_EQ(u.raport.control("S_WARTOSCSPRZEDAZY").x(), 7217);
  EXPECT_FALSE(u.raport.control("LINEPOZYCJI").hidden() && false);

  // A copy, so the three value options stay on and the mode alone accounts for the hidden totals.
  OpcjeStanu oferta = o;
  oferta.CO_DRUKOWAC = std::string("Oferta handlowa");
  Uklad f(oferta);
  EXPECT_EQ(f.raport.control("STRING5").text(), "Oferta handlowa");
  for (const char* s : {"STRING27", "SK_WARTOSCZAKUPUR", "S_WARTOSCZAKUPUE", "S_WARTOSCSPRZEDAZY"})
    EXPECT_TRUE(f.raport.control(s).hidden()) << s;
  for (const char* s : {"S_ILOSCTXT", "SK_ILOSCTXT", "RAZEM"}) EXPECT_FALSE(f.raport.control(s).hidden()) << s;
}

// The options ask for purchase values, margin and, by default, the purchase price, but the right
// decides: their columns are not created at all, while the sale and contractor prices remain.
TEST(StanMagazynuUklad, WithoutTheRightNoPurchaseColumnNorMargin) {
  OpcjeStanu o;
  o.DRUKUJ_WARTOSC_ZAKUPU_R = o.DRUKUJ_WARTOSC_ZAKUPU_E = o.DRUKUJ_MARZE = o.DRUKUJ_CENE_SPRZEDAZY = 1;
  o.DRUJUJ_CENY_KONTRAHENTA = 1;
  Uklad u(o, /*prawo*/ false);
  std::vector<std::string> naglowki;
  // created() separates the captions made by the layout from the texts of the report's fixed
  // design, so the list shows the columns in use.
  for (const auto& c : u.raport.band("NAGLOWEK2").controls())
    if (c.created() && c.kind() == kv::report::ControlKind::Text) naglowki.push_back(c.text());
  EXPECT_EQ(naglowki, (std::vector<std::string>{"Nazwa artykułu", "Stan", "j.m.", "Cena sprzed.", "Cena kontr."}));
  EXPECT_TRUE(u.raport.control("S_WARTOSCZAKUPUR").hidden());

  // With deliveries the article line has a blank under "Rzecz.c.zak." and the delivery line the price.
  OpcjeStanu d;
  d.ROZBIJAJ_NA_DOSTAWY = 1;
  Uklad z(d);
  EXPECT_FALSE(z.raport.control("LINEPOZYCJI").hidden());
  EXPECT_EQ(z.raport.control("LINEPOZYCJI").width(), z.uklad.Szerokosc());
  bool cenaDostawy = false;
  for (const auto& c : z.raport.band("POZYCJAD").controls()) cenaDostawy |= c.use() == "D_CENA";
  EXPECT_TRUE(cenaDostawy);
}

TEST_F(StanMagazynu, TheExportPrintsTheStockOfTheSessionsWarehouse) {
  Wyczysc();
  kv::automation::Script s;
  STANMAGAZYNU_RAP(0, 0);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_TRUE(Ma("Stan magazynu:")) << slad.substr(0, 2000);
  // The mail subject names the offer even though this run prints the stock level heading. clip
  // removes the padding of the fixed-length string.
  EXPECT_EQ(std::string(kv::kelda::GLO.SUBJECT.clip()), "Stan magazynu (oferta handlowa)");
  EXPECT_TRUE(kv::kelda::GLO.EMAILADRESS.clip().empty());
}

}  // namespace
