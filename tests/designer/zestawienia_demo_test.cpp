// The demo statements on the demo database: each gives rows, typed conditions keep to the user's
// articles, and the demo data the statements stand on hold together.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db/demo/kreator_demo.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"
#include "support/demo_database.h"

namespace kv {
namespace {

// Loads saved demo statements, turns them into SQL and runs that SQL against the demo database,
// comparing the rows with plain queries. In most tests the path is ODCZYTRAPORTU, which loads a
// definition into shared state, then GENERATEQUERY, which takes no arguments, and then Wiersze,
// which runs the text on the read-only path. A definition must therefore be loaded or built in QU1
// and Q1 before a query is generated. An empty query means refusal, and PowodBrakuZapytania then
// gives the reason. The catalogue test uses local definitions instead, and the demo data test
// checks stored rows and database functions directly.
class ZestawieniaDemo : public kvtest::DemoDatabase {
 protected:
  void TearDown() override {
    // The definition, the period and the list filter are globals that outlive a test. They are
    // cleared here, before the base class tears down, so that the next test does not inherit them.
    WyczyscDefinicje(QU1, Q1);
    kelda::GLO.DATA_OD = 0;
    kelda::GLO.DATA_DO = 0;
    kelda::PRL.FILTR = "";
    DemoDatabase::TearDown();
  }
  // The name goes into the SQL between apostrophes as it stands, so a name holding an apostrophe
  // would break the query. The id comes back as text, which callers convert with std::stoi.
  static std::string Id(std::string_view nazwa) {
    return Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'");
  }
  // The rows of a statement on the read-only path, each its columns joined by "|".
  static std::vector<std::string> Wiersze(const std::string& sql) {
    std::vector<std::string> out;
    // The result lands in the shared VAX2 result file, not in a return value. The error check that
    // follows is an EXPECT, because an ASSERT cannot be used in a function that returns a value;
    // after an error the function goes on and still closes the result.
    sulrun::ESQL2ODCZYT(sql);
    EXPECT_EQ(ERRORCODE(), 0) << FILEERROR() << "\n" << sql;
    auto& vax2 = kelda::ResultFileOf(kelda::ResultFileId::VAX2);
    // Fields of VAX2 are counted from 1, so the loop runs up to and including this number. Three
    // columns holding a, b and c give "a|b|c", and a single column gives the bare value with no
    // separator.
    const int kolumny = vax2.Columns();
    while (vax2.Next() == 0) {
      std::string w;
      for (int i = 1; i <= kolumny; ++i) w += (i > 1 ? "|" : "") + vax2.Field(i)->str();
      out.push_back(w);
    }
    // The shared result is closed before returning, so that the next statement can use the same
    // file.
    sulrun::CLOSESQL2();
    return out;
  }
  // The first column of every row.
  static std::set<std::string> Kolumna(const std::string& sql) {
    // A set drops repeated names and their order, so results compare by content alone. Columns of
    // this query are counted from 0, unlike the fields in Wiersze.
    std::set<std::string> out;
    auto rs = Db().query(sql);
    while (rs->next()) out.insert(rs->text(0));
    return out;
  }
};

TEST_F(ZestawieniaDemo, EveryDemoStatementGivesRows) {
  // The period is set once, before the loop, so every statement is generated with the same first
  // half of 2024.
  kelda::GLO.DATA_OD = DateToDay(2024, 1, 1);
  kelda::GLO.DATA_DO = DateToDay(2024, 6, 30);
  for (const auto& z : productdb::DemoStatements()) {
    SCOPED_TRACE(std::string(z.name));
    const std::string id = Id(z.name);
    // This stops the test before std::stoi, which throws on empty text and would hide which
    // statement is absent.
    ASSERT_FALSE(id.empty());
    ODCZYTRAPORTU(std::stoi(id));
    ASSERT_GT(Q1.Records(), 0u);
    const std::string sql = GENERATEQUERY();
    ASSERT_FALSE(sql.empty()) << PowodBrakuZapytania();
    EXPECT_FALSE(Wiersze(sql).empty());
  }
  // The statement of the catalogue's designer row is the saved one.
  EXPECT_EQ(Id("Sprzedaż według kontrahentów (kreator)"), "1001");
}

TEST_F(ZestawieniaDemo, ArticlesOfTheCurrentWarehouse) {
  ODCZYTRAPORTU(std::stoi(Id("Artykuły bieżącego magazynu")));
  const std::string sql = GENERATEQUERY();
  // The expected ending fixes two things: lines break with CR LF, and the warehouse condition
  // closes the query, with nothing after it when no filter is typed.
  const std::string koniec = "\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.IdMagazynu = 1";
  // Without this check a query shorter than the ending would make the unsigned subtraction below
  // wrap round, and substr would throw instead of the test failing plainly.
  ASSERT_GE(sql.size(), koniec.size());
  EXPECT_EQ(sql.substr(sql.size() - koniec.size()), koniec);
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // "begins with" test.
  EXPECT_EQ(sql.rfind("select art.Nazwa1,\r\n       art.NrKatalogowy", 0), 0u) << sql;
  // Equal counts show that the view neither loses nor doubles articles of warehouse 1.
  EXPECT_EQ(Wiersze(sql).size(), std::stoul(Value("select count(*) from ARTYKUL where ID_MAGAZYNU = 1")));
}

// Whatever a manual filter says, a statement's rows are articles of the user's scope: the current
// warehouse, the company's warehouses, the host list's articles.
TEST_F(ZestawieniaDemo, AManualFilterNeverWidensTheArticles) {
  // The foreign company and its goods exist inside this transaction until the rollback at the end,
  // so other tests do not meet them.
  Db().begin();
  // another company with a warehouse and an article of its own
  Db().execute("insert into FIRMA (ID_FIRMY, NAZWA) values (31, 'Inna firma')");
  Db().execute("insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (31009001, 31, 'IF', 'Magazyn innej firmy')");
  Db().execute("insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU, NAZWA, INDEKS_KATALOGOWY, RODZAJ) values "
               "(31009001, 31009001, 'Artykuł innej firmy', 'IF-00001', 'Towar')");
  // The expected names are read by plain SQL after the inserts, independently of the query
  // generator. The foreign article is in the table by then, and the conditions on warehouse or
  // company 1 keep it out of these sets.
  const auto magazyn1 = Kolumna("select NAZWA from ARTYKUL where ID_MAGAZYNU = 1");
  const auto firma1 = Kolumna("select a.NAZWA from ARTYKUL a join MAGAZYN m on m.ID_MAGAZYNU = a.ID_MAGAZYNU where m.ID_FIRMY = 1");
  const auto zListy = Kolumna("select NAZWA from ARTYKUL where INDEKS_KATALOGOWY = 'EL-00001' and ID_MAGAZYNU = 1");
  struct Przypadek {
    // Values 0 and 1 are both expected to give warehouse 1, and 2 and 3 the whole of company 1.
    // With value 0, a non-empty list filter narrows the result to the list's articles.
    int filtr0;
    const char* filtrListy;
    const std::set<std::string>* artykuly;
  } przypadki[] = {{1, "", &magazyn1}, {0, "", &magazyn1}, {2, "", &firma1}, {3, "", &firma1},
                   {0, "ART:INDEKS_KATALOGOWY = 'EL-00001' AND ART:ID_MAGAZYNU = 1", &zListy}};
  for (const auto& p : przypadki) {
    // In SQL "and" binds tighter than "or", so "art.IdMagazynu = 1 or 1=1" without brackets would
    // be true for every article. The empty filter is the baseline; five cases with four filters
    // make twenty queries.
    for (const char* filtr : {"", "or 1=1", "or art.IdMagazynu = 31009001", "and 1=1 or art.Nazwa1 <> ''"}) {
      SCOPED_TRACE(std::to_string(p.filtr0) + " " + p.filtrListy + " / " + filtr);
      PolaZestawienia puste;
      // The definition starts afresh on every pass, and the filters are set after this call.
      // Freeing Q1 drops the field added by the previous pass, so the query keeps a single column.
      NowaDefinicja(QU1, puste);
      Q1.Free();
      QU1.FILTR0 = static_cast<std::uint8_t>(p.filtr0);
      QU1.FILTR_RECZNY = filtr;
      kelda::PRL.FILTR = p.filtrListy;
      PoleZestawienia nazwa;
      nazwa.KOD = "art.Nazwa1";
      nazwa.NAZWAPOLA_VIEW = "art.Nazwa1";
      // A record is first put in the buffer, and Add then appends it to the queue. Without Add the
      // definition would have no field.
      Q1.Buffer() = nazwa;
      Q1.Add();
      const std::string sql = GENERATEQUERY();
      ASSERT_FALSE(sql.empty()) << PowodBrakuZapytania();
      const auto wiersze = Wiersze(sql);
      // With one column a row is just the article's name, so the rows can be compared directly
      // with the name sets.
      const std::set<std::string> otrzymane(wiersze.begin(), wiersze.end());
      // Equality works both ways: a filter must not add articles, and these filters must not lose
      // any of the scope either.
      EXPECT_EQ(otrzymane, *p.artykuly);
      EXPECT_EQ(otrzymane.count("Artykuł innej firmy"), 0u);
    }
  }
  Db().rollback();
}

TEST_F(ZestawieniaDemo, StatementsOfTypedTextAreRefusedBeforeTheyRun) {
  ODCZYTRAPORTU(std::stoi(Id("Artykuły bieżącego magazynu")));
  // The count is taken before any attempt and compared at the end, so a delete that got through
  // would show even if an error was reported.
  const std::string artykuly = Value("select count(*) from ARTYKUL");
  // The samples cover a statement separator, a comment mark, a union reading another table, and a
  // closing bracket that would end a bracketed condition early.
  for (const char* filtr : {"; delete from ARTYKUL", "or 1=1; delete from ARTYKUL", "or 1=1 -- ",
                            "union select NAZWA from UZYTKOWNIK", "or art.Nazwa1 = ''); delete from ARTYKUL; --"}) {
    // The loaded definition stays the same through the loop; just the typed filter changes, so a
    // refusal can be put down to it.
    QU1.FILTR_RECZNY = filtr;
    EXPECT_EQ(GENERATEQUERY(), "") << filtr;
    EXPECT_FALSE(PowodBrakuZapytania().empty()) << filtr;
  }
  // what would write is refused by the read-only path itself
  for (const char* sql : {"delete from ARTYKUL", "select 1; delete from ARTYKUL", "update ARTYKUL set STAN = 0",
                          "call VN_ZapiszDoLogu(1, 1, 1, 1, 'x', 'y', 'z', 1)"}) {
    // These texts skip the generator. "select 1; delete from ARTYKUL" begins as a read, so looking
    // at the first word alone would not be enough.
    sulrun::ESQL2ODCZYT(sql);
    EXPECT_EQ(ERRORCODE(), 90) << sql;
    // The code is checked besides the error number to tell a read-only refusal from a statement
    // that failed for another reason.
    EXPECT_EQ(FILEERRORCODE(), "READONLY") << sql << ": " << FILEERROR();
  }
  EXPECT_EQ(Value("select count(*) from ARTYKUL"), artykuly);
}

TEST_F(ZestawieniaDemo, TheDataTheStatementsStandOn) {
  // warehouse 2 has goods of warehouse 1's catalogue numbers, products and materials
  EXPECT_NE(Value("select count(*) from ARTYKUL a join ARTYKUL b on b.INDEKS_KATALOGOWY = a.INDEKS_KATALOGOWY "
                  "where a.ID_MAGAZYNU = 2 and b.ID_MAGAZYNU = 1"),
            "0");
  for (const char* rodzaj : {"Produkt", "Materiał"})
    EXPECT_NE(Value(std::string("select count(*) from ARTYKUL where ID_MAGAZYNU = 2 and RODZAJ = '") + rodzaj + "'"), "0");
  // a tree of three levels, every article in a category of its last level
  EXPECT_EQ(Value("select max(POZIOM) from KATEGORIA_WIELOPOZIOMOWA"), "3");
  // The left join keeps articles with no matching category, whose level is then null. The null
  // test is needed because "null <> 3" is not true in SQL and would leave them uncounted.
  EXPECT_EQ(Value("select count(*) from ARTYKUL a left join KATEGORIA_WIELOPOZIOMOWA k on k.ID_KATEGORII_TREE = "
                  "a.ID_KATEGORII_TREE where k.POZIOM is null or k.POZIOM <> 3"),
            "0");
  EXPECT_EQ(Value("select dbo.VN_Func_PodajNazweDrzewiastaKatTree(25, 200)"),
            "Produkcja / Wyroby własne / Rozdzielnice mieszkaniowe");
  // The second argument limits the length: "Produkcja" has 9 characters and " / " has 3, so a
  // limit of 12 cuts the path right after the first separator.
  EXPECT_EQ(Value("select dbo.VN_Func_PodajNazweDrzewiastaKatTree(25, 12)"), "Produkcja / ");
  // every issue of goods of the step took what it issued from deliveries, a return gave it back
  EXPECT_EQ(Value("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_POZ_DOK_MAG >= 31000001 and "
                  "p.RODZAJ_ARTYKULU <> 'U' and p.ILOSC <> 0 and (p.RODZAJ_POZYCJI = 'R' and p.POZ_KOREKTY = 0 or "
                  "p.RODZAJ_POZYCJI = 'P' and p.POZ_KOREKTY = 1) and abs(p.ILOSC) <> abs((select sum(h.ILOSC) from "
                  "HIST_MAG_POM_POZ h where h.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG))"),
            "0");
  // corrections in both warehouses, of issues and of receipts, one of the value only
  for (const char* warunek : {"p.RODZAJ_POZYCJI = 'P' and d.ID_MAGAZYNU = 1", "p.RODZAJ_POZYCJI = 'R' and d.ID_MAGAZYNU = 1",
                              "p.RODZAJ_POZYCJI = 'P' and d.ID_MAGAZYNU = 2", "p.RODZAJ_POZYCJI = 'R' and d.ID_MAGAZYNU = 2",
                              "p.ILOSC = 0"})
    EXPECT_NE(Value(std::string("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d on "
                                "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO where p.POZ_KOREKTY = 1 and ") +
                    warunek),
              "0")
        << warunek;
  // the stock of the positions view and of the movements agree for the step's articles
  EXPECT_EQ(Value("select count(*) from ARTYKUL a where a.ID_ARTYKULU >= 31000001 and a.RODZAJ <> 'Usługa' and "
                  "abs(a.STAN - (select sum(case RODZAJ when 'P' then ILOSC2 else -ILOSC2 end) from B1_POZYCJA b "
                  "where b.ID_ARTYKULU = a.ID_ARTYKULU)) > 0.0001"),
            "0");
  // a price in euro, and own names and prices of a contractor and of its group
  EXPECT_EQ(Value("select count(*) from CENA_ARTYKULU where SYM_WAL = 'EUR'") == "0", false);
  const std::string id = Id("Ceny indywidualne kontrahenta");
  // The contractor is read from the saved statement's parameter and the group from the contractor,
  // so the checks follow the demo definition without fixed ids.
  const std::string kontrahent = Value("select ID1 from PARAMETRY_RAPORTU where ID_RAPORTU = " + id);
  const std::string grupa = Value("select ID_GRUPY from KONTRAHENT where ID_KONTRAHENTA = " + kontrahent);
  EXPECT_EQ(Value("select dbo.KT_Func_PobierzNazweArtykuluIndywidualna(11, " + kontrahent + ", " + grupa + ", 0)"),
            "Wyłącznik nadprądowy – umowa ramowa");
  // Article 11 gives the contractor's own name, while article 15 gives the name from the group's
  // price list.
  EXPECT_EQ(Value("select dbo.KT_Func_PobierzNazweArtykuluIndywidualna(15, " + kontrahent + ", " + grupa + ", 0)"),
            "Żarówka LED (cennik grupy)");
  EXPECT_EQ(Value("select dbo.KT_Func_PobierzCenaKontrahenta(11, " + kontrahent + ", " + grupa + ", 0, 'Brutto')"), "15.25");
  EXPECT_EQ(Value("select dbo.KT_Func_PobierzWaluteCenySprzedazy(11, 31000001)"), "EUR");
}

// The catalogue holds every code the designer's rules, wizard and printout name, in its nine groups.
TEST_F(ZestawieniaDemo, TheFieldCatalogue) {
  EXPECT_EQ(Value("select count(distinct GRUPA) from POLEKREATORA"), "9");
  // Pairs of group and code. Each must be found exactly once: an absent code counts "0" and a
  // doubled one "2", and both fail.
  const char* kody[][2] = {
      {"Artykuł", "art.CenaNettoZakupu"},          {"Artykuł", "art.CenaBruttoZakupu"},
      {"Artykuł", "art.CenaNettoSprzedazyDomyslna"}, {"Artykuł", "art.CenaBruttoSprzedazyDomyslna"},
      {"Artykuł", "art.CenaNettoSprzedazyWybrana"}, {"Artykuł", "art.CenaBruttoSprzedazyWybrana"},
      {"Artykuł", "art.WalutaWybranejCenySprzedazy"}, {"Artykuł", "art.WalutaIndywidualnejCenySprzedazy"},
      {"Artykuł", "art.JednostkaPodstawowa"},      {"Artykuł", "art.Stan"},
      {"Artykuł", "art.NrHandlowy"},               {"Artykuł", "art.PLU"},
      {"Artykuł", "art.SWWKU"},                    {"Artykuł", "art.PKWIU"},
      {"Artykuł", "ind.NazwaIndywidualna"},        {"Artykuł", "ind.NrKatalogowyIndywidualny"},
      {"Artykuł", "ind.CenaNettoSprzedazyIndywidualna"}, {"Artykuł", "ind.CenaBruttoSprzedazyIndywidualna"},
      {"Artykuł", "hz1.StanArtykulu"},             {"Artykuł", "hz3.WartoscArtykulu"},
      {"Artykuł", "art.POLE1"},                    {"Pozycja dokumentu", "pd_poz.POLE10"},
      {"Dokument handlowy", "dh.Numer"},           {"Dokument handlowy", "dh.DataWystawieniaSys"},
      {"Dokument magazynowy", "dm.Numer"},         {"Dokument magazynowy", "dm.DatawystawieniaSys"},
      {"Kontrahent", "kon.Nazwa"},                 {"Pozycja dostawy", "pd.CenaNetto"},
      {"Pozycja dostawy", "pd.WartoscBrutto"},     {"Pozycja dokumentu", "poz.MarzaNaPozycji"},
      {"Pozycja dokumentu", "poz.NarzutNaPozycji"}, {"Pozycja dokumentu", "poz.Pozostalo"},
      {"Pozycja dokumentu", "poz.WartoscZakupuBrutto"}, {"Pozycja dokumentu", "poz.Jednostka"},
      {"Magazyn", "mag.Nazwa"},                    {"Kategoria wielopoziomowa", "kattree.KodTree"},
  };
  for (const auto& k : kody)
    EXPECT_EQ(Value(std::string("select count(*) from POLEKREATORA where GRUPA = '") + k[0] + "' and KOD = '" + k[1] + "'"),
              "1")
        << k[1];
  // These captions are looked up by code alone, without the group.
  const char* podpisy[][2] = {{"kat.Nazwa", "Nazwa kategorii"},
                              {"kattree.Nazwa", "Kategoria wielopoziomowa"},
                              {"art.Nazwa1", "Nazwa artykułu"},
                              {"art.NrKatalogowy", "Nr katalogowy"}};
  for (const auto& p : podpisy)
    EXPECT_EQ(Value(std::string("select NAZWAPOLA from POLEKREATORA where KOD = '") + p[0] + "'"), p[1]);
  // every field of the catalogue makes a statement that runs
  auto rs = Db().query("select GRUPA, KOD, NAZWAPOLA_VIEW, TYPDANYCH from POLEKREATORA order by GRUPA, POZYCJA");
  std::vector<std::vector<std::string>> pola;
  while (rs->next()) pola.push_back(rs->row());
  // The rows have been copied to pola, so the reader is released before the loop runs statements
  // of its own.
  rs.reset();
  for (const auto& p : pola) {
    // Options, fields and context are local here and passed to GenerujZapytanie, so the shared QU1
    // and Q1 are not touched, and every catalogue field is tried alone.
    OpcjeZestawienia o;
    PolaZestawienia q;
    NowaDefinicja(o, q);
    o.FILTR0 = 2;
    o.ID1 = 2;
    o.ID3 = 1;
    PoleZestawienia pole;
    pole.TABELA = p[0];
    pole.KOD = p[1];
    pole.NAZWAPOLA_VIEW = p[2];
    pole.TYPDANYCH = p[3];
    q.Buffer() = pole;
    q.Add();
    KontekstZapytania k;
    k.idFirmy = 1;
    const std::string sql = GenerujZapytanie(o, q, k).sql;
    sulrun::ESQL2ODCZYT(sql);
    // Running without an error is enough, since a field may rightly have no rows in the demo data.
    // EXPECT lets the loop go on and name every failing code.
    EXPECT_EQ(ERRORCODE(), 0) << p[1] << ": " << FILEERROR();
    sulrun::CLOSESQL2();
  }
}

}  // namespace
}  // namespace kv
