// The SQL of a statement: the exact text of every clause for definitions built here, each text
// also run on the demo database on the read-only path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "definicja_testowa.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"
#include "support/demo_database.h"

namespace kv {
namespace {

using testy::Definicja;
using testy::P;

// The seven spaces equal the width of "select ", so each further field stands under the first.
// Line breaks and blanks count, since the tests compare whole texts.
const std::string S = ",\r\n       ";  // between fields of the select list
// Its leading blank is part of the expected text: " inner join" + N leaves one blank before the
// line break and five before the view's name.
const std::string N = " \r\n     ";     // after the kind of a join
// No trailing blank here, so a join appended to it brings its own leading blank and a where clause
// its own line break.
const std::string kFrom = "\r\nfrom WIDOK_ARTYKUL art";
const std::string kMagazyn = " inner join" + N + "WIDOK_MAGAZYN mag on (art.IdMagazynu = mag.IdMagazynu)";
// Left without its ON on purpose. Joins that depend on poz go between this text and kDoArtykulu,
// which makes them part of the right side of the outer join. If the ON came first, the inner join
// in kDokumentMag would drop the articles that have no positions.
const std::string kPozycje = " left outer join" + N + "WIDOK_POZYCJASTANU poz";
const std::string kDoArtykulu = "\r\n     on (art.IdArtykulu = poz.IdArtykulu)";
// Refers to poz, so it can only stand after a join that brings in that alias. It is an inner join:
// a position without a matching warehouse document falls out.
const std::string kDokumentMag =
    " inner join" + N + "WIDOK_DOKUMENTMAGAZYNOWY dm on (poz.IdDokumentuMagazynowego = dm.IdDokumentu)";

// Expected text of a stock subquery joined under `alias`; `warunek` follows "where DATA " and so
// must begin with its operator. Rows of kind 'P' add and the others subtract: a 'P' row of 10 and
// another row of 4 give a quantity of 6. For the value, the rows that subtract count
// WARTOSC_ZAKUPU, not WARTOSC. The runs of 36, 34, 28, 26 and 25 blanks are part of the compared
// text.
std::string Stan(const std::string& alias, const std::string& warunek) {
  return "(select isnull(sum(case RODZAJ when 'P' \r\n" + std::string(36, ' ') + "then ILOSC2 \r\n" +
         std::string(34, ' ') + "else -ILOSC2 \r\n" + std::string(34, ' ') +
         "end),0) StanArtykulu, \r\n isnull(sum(case RODZAJ when 'P' \r\n" + std::string(28, ' ') + "then WARTOSC \r\n" +
         std::string(26, ' ') + "else -WARTOSC_ZAKUPU \r\n" + std::string(25, ' ') +
         "end),0) WartoscArtykulu, \r\n ID_ARTYKULU IdArtykulu \r\n from B1_POZYCJA \r\n where DATA " + warunek +
         "\r\n group by ID_ARTYKULU) " + alias + " ON (art.IdArtykulu = " + alias + ".IdArtykulu)";
}

// Fixture for texts that are both compared and executed. It adds no set-up or reset of its own, so
// a test that changes GLO or the thread's QU1 and Q1 puts them back itself.
class Zapytanie : public kvtest::DemoDatabase {
 protected:
  // Runs a statement on the demo database as the designer runs it; "" when it ran.
  static std::string Uruchom(const std::string& sql) {
    sulrun::ESQL2ODCZYT(sql);
    // The error is read before the close, so nothing the close does to the error state can change
    // the result. The close then runs after a failure too, and the next statement starts from a
    // closed one.
    const std::string blad = ERRORCODE() == 0 ? std::string() : FILEERROR();
    sulrun::CLOSESQL2();
    return blad;
  }
};

// Table-driven: each case states only how its definition differs from a fresh one, and the full
// SQL it must give. Comparing the text pins its form; running it shows that the database accepts
// the tables, functions and syntax named in it.
TEST_F(Zapytanie, ClausesOfDefinitionsAsExactTexts) {
  struct Przypadek {
    const char* co;
    // Receives the definition by reference before any SQL is made, so it may set options (d.o),
    // context (d.k) and fields in any order.
    std::function<void(Definicja&)> ustaw;
    std::string sql;
  };
  // Cases that leave FILTR0 alone expect the condition on warehouse 1, so a difference elsewhere
  // in their text comes from what the case itself sets.
  const std::vector<Przypadek> przypadki = {
      {"pola artykułu z bieżącego magazynu",
       [](Definicja& d) { d.pole(P("art.Nazwa1")).pole(P("art.NrKatalogowy")); },
       "select art.Nazwa1" + S + "art.NrKatalogowy" + kFrom + "\r\nwhere art.IdMagazynu = 1"},
      {"TOP 10",
       [](Definicja& d) {
         d.o.TOP = 10;
         d.pole(P("art.Nazwa1"));
       },
       "select top 10 art.Nazwa1" + kFrom + "\r\nwhere art.IdMagazynu = 1"},
      {"FILTR0 0 bez filtra listy: bieżący magazyn",
       [](Definicja& d) {
         // With no list filter to narrow by, 0 falls back to the current warehouse; the article
         // condition is never simply left out.
         d.o.FILTR0 = 0;
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + "\r\nwhere art.IdMagazynu = 1"},
      {"FILTR0 0 z filtrem listy i warunkiem SQL hosta",
       [](Definicja& d) {
         d.o.FILTR0 = 0;
         // The list filter names its column with the prefix ART:, which becomes the alias a.
         // inside the subquery. The host's condition is added to it with "and", and its leading
         // plus sign is dropped.
         d.k.filtr = "ART:INDEKS_KATALOGOWY = 'EL-00001'";
         d.k.filtrSql = "+a.STAN > 0";
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom +
           "\r\nwhere art.IdArtykulu in (select a.id_artykulu from Artykul a where a.INDEKS_KATALOGOWY = 'EL-00001' "
           "and a.STAN > 0)"},
      {"FILTR0 0 z samym warunkiem SQL hosta",
       [](Definicja& d) {
         d.o.FILTR0 = 0;
         // The same host condition without the plus sign. As it is the first condition in the
         // subquery, no "and" comes before it.
         d.k.filtrSql = "a.STAN > 0";
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + "\r\nwhere art.IdArtykulu in (select a.id_artykulu from Artykul a where a.STAN > 0)"},
      {"FILTR0 2: wszystkie magazyny firmy",
       [](Definicja& d) {
         // The company is known only through mag, so the warehouse join appears although no field
         // of mag is selected.
         d.o.FILTR0 = 2;
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + kMagazyn + "\r\nwhere mag.IdFirmy = 1"},
      {"FILTR0 3 bez filtra listy: firma",
       [](Definicja& d) {
         d.o.FILTR0 = 3;
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + kMagazyn + "\r\nwhere mag.IdFirmy = 1"},
      {"FILTR0 3 z filtrem listy: numery katalogowe we wszystkich magazynach",
       [](Definicja& d) {
         d.o.FILTR0 = 3;
         // The same filter as under FILTR0 0, but the subquery returns catalogue numbers instead
         // of article ids. An id belongs to one article row, while a number also matches the rows
         // of that article in other warehouses.
         d.k.filtr = "ART:INDEKS_KATALOGOWY = 'EL-00001'";
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom +
           "\r\nwhere art.NrKatalogowy in (select a.indeks_katalogowy from Artykul a where a.INDEKS_KATALOGOWY = "
           "'EL-00001')"},
      {"kategoria, kategoria wielopoziomowa przez funkcję nazwy",
       [](Definicja& d) {
         d.pole(P("kat.Nazwa"))
             .pole(P("kattree.NazwaPelna", "char", "dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree,200)"));
       },
       "select kat.Nazwa" + S + "dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree,200)" + kFrom +
           " inner join" + N + "WIDOK_KATEGORIAARTYKULU kat on (art.IdKategorii = kat.IdKategorii) inner join" + N +
           "WIDOK_KATEGORIAWIELOPOZIOMOWA kattree on (art.IdKategoriiTree = kattree.IdKategoriiTree)" +
           "\r\nwhere art.IdMagazynu = 1"},
      {"stany hz1, hz2, hz3 w okresie",
       [](Definicja& d) {
         // Both ends belong to the period. hz1 takes days before 81453, hz3 takes 81453 to 81634,
         // and hz2 everything up to 81634, so opening stock plus the period's movement equals
         // closing stock. Moving an equals sign between them would count a day twice or lose it.
         d.k.dataOd = 81453;
         d.k.dataDo = 81634;
         d.pole(P("hz1.StanArtykulu", "dec")).pole(P("hz2.StanArtykulu", "dec")).pole(P("hz3.WartoscArtykulu", "dec"));
       },
       "select hz1.StanArtykulu" + S + "hz2.StanArtykulu" + S + "hz3.WartoscArtykulu" + kFrom + " left outer join" + N +
           Stan("hz1", "< 81453") + " left outer join" + N + Stan("hz2", "<= 81634") + " left outer join" + N +
           Stan("hz3", "between 81453 and 81634") + "\r\nwhere art.IdMagazynu = 1"},
      {"stan na koniec bez końca okresu: dzień 99999",
       [](Definicja& d) { d.pole(P("hz2.StanArtykulu", "dec")); },
       "select hz2.StanArtykulu" + kFrom + " left outer join" + N + Stan("hz2", "<= 99999") +
           "\r\nwhere art.IdMagazynu = 1"},
      {"pozycje bez artykułów bez pozycji: od razu ON",
       [](Definicja& d) {
         // Articles without positions are to disappear, so an inner join does the work and its ON
         // can follow at once. The delayed ON is needed for the outer join.
         d.o.USUWAJPUSTENAGLOWKI = 1;
         d.pole(P("poz.Ilosc", "dec"));
       },
       "select poz.Ilosc" + kFrom + " inner join" + N + "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           "\r\nwhere art.IdMagazynu = 1"},
      {"pozycje z dokumentami, dostawami i kontrahentami dołączone razem do artykułu",
       [](Definicja& d) {
         // dh and kon are both joined through dm, so dm has to come before them. The ON to the
         // article closes the whole group, and an article without positions still gives one row,
         // with nulls in these four columns.
         d.pole(P("dm.Numer")).pole(P("pd.CenaNetto", "dec")).pole(P("dh.Numer")).pole(P("kon.Nazwa"));
       },
       "select dm.Numer" + S + "pd.CenaNetto" + S + "dh.Numer" + S + "kon.Nazwa" + kFrom + kPozycje + kDokumentMag +
           " left outer join" + N + "WIDOK_POZYCJADOSTAWY pd on (poz.IdPozycji = pd.IdPozycjiRozchodowej)" +
           " left outer join" + N + "WIDOK_DOKUMENTHANDLOWY dh on (dm.IdDokumentuHandlowego = dh.IdDokumentu)" +
           " left outer join" + N + "WIDOK_KONTRAHENT kon on (dm.IdKontrahenta = kon.IdKontrahenta)" + kDoArtykulu +
           "\r\nwhere art.IdMagazynu = 1"},
      {"pola dodatkowe pozycji po domknięciu pozycji",
       [](Definicja& d) { d.pole(P("pd_poz.POLE1", "char", "pd_poz.Pole1")); },
       "select pd_poz.Pole1" + kFrom + kPozycje + kDoArtykulu + " inner join" + N +
           "PD_Pozycja_dokumentu_magazynowego pd_poz on (poz.IdPozycji = pd_poz.Id)" + "\r\nwhere art.IdMagazynu = 1"},
      {"porządek: klucze grup, pola sortowane, klucz grupy raz",
       [](Definicja& d) {
         d.o.GRUPUJ1 = 1;
         d.o.GRUPUJ2 = 1;
         d.o.GRUPUJ3 = 2;
         PoleZestawienia mag = P("mag.Nazwa"), kat = P("kat.Nazwa"), nr = P("art.NrKatalogowy"), nazwa = P("art.Nazwa1");
         mag.SORTOWANIE = 1;
         // Descending is asked for here, but as a group key kat.Nazwa comes out ascending, ahead
         // of the ordinary sorted fields and without a second entry. nazwa below has the same
         // value 2, is no group key, and gets DESC.
         kat.SORTOWANIE = 2;
         nr.SORTOWANIE = 1;
         nazwa.SORTOWANIE = 2;
         d.pole(mag).pole(kat).pole(nr).pole(nazwa);
       },
       "select mag.Nazwa" + S + "kat.Nazwa" + S + "art.NrKatalogowy" + S + "art.Nazwa1" + kFrom + kMagazyn +
           " inner join" + N + "WIDOK_KATEGORIAARTYKULU kat on (art.IdKategorii = kat.IdKategorii)" +
           "\r\nwhere art.IdMagazynu = 1\r\norder by mag.Nazwa, kat.Nazwa, art.NrKatalogowy, art.Nazwa1 DESC"},
      {"porządek kategorii wielopoziomowej: nazwa drzewiasta",
       [](Definicja& d) {
         // Value 2 groups by the multi-level category, where 1 in the case above used kat. The
         // order is by the tree name function and not by the selected kattree.Nazwa, and the
         // field's own SORTOWANIE adds no further entry.
         d.o.GRUPUJ2 = 2;
         PoleZestawienia kat = P("kattree.Nazwa");
         kat.SORTOWANIE = 1;
         d.pole(kat);
       },
       "select kattree.Nazwa" + kFrom + " inner join" + N +
           "WIDOK_KATEGORIAWIELOPOZIOMOWA kattree on (art.IdKategoriiTree = kattree.IdKategoriiTree)" +
           "\r\nwhere art.IdMagazynu = 1\r\norder by dbo.VN_Func_PodajNazweDrzewiastaKatTree(art.IdKategoriiTree,200)"},
      {"warunki pól: warunek lub lub; alternatywy bez warunku nic nie znaczą",
       [](Definicja& d) {
         PoleZestawienia ilosc = P("poz.Ilosc", "dec"), nazwa = P("art.Nazwa1"), nr = P("art.NrKatalogowy");
         // A condition is glued to the field's expression with no blank between: "poz.Ilosc" and
         // ">= 5" give "poz.Ilosc>= 5". Operators made of letters therefore carry their own
         // leading blank, as in " like 'Przew%'" below. The expression is repeated for each
         // alternative, and the brackets keep "or" from reaching past the "and" between fields.
         ilosc.FILTR = ">= 5";
         ilosc.OR1 = "< 0";
         nazwa.FILTR = " like 'Przew%'";
         nazwa.OR1 = " like 'Kab%'";
         nazwa.OR2 = "= 'Bęben drewniany'";
         // Only an alternative is set, with FILTR empty, so nr adds nothing to the where clause.
         nr.OR1 = "= 'EL-00001'";
         d.o.USUWAJPUSTENAGLOWKI = 1;
         d.pole(ilosc).pole(nazwa).pole(nr);
       },
       "select poz.Ilosc" + S + "art.Nazwa1" + S + "art.NrKatalogowy" + kFrom + " inner join" + N +
           "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           "\r\nwhere art.IdMagazynu = 1\r\nand (poz.Ilosc>= 5 or poz.Ilosc< 0)\r\nand (art.Nazwa1 like 'Przew%' or "
           "art.Nazwa1 like 'Kab%' or art.Nazwa1= 'Bęben drewniany')"},
      {"zaznaczenia, tylko potwierdzone",
       [](Definicja& d) {
         d.o.USUWAJPUSTENAGLOWKI = 1;
         // A selection counts when both its WYBORKONTR and its KONTRWYBRANY flag are set. This one
         // tests dm.IdKontrahenta, which brings in the document join though no dm field is
         // selected; the third tests a column of poz and needs no join.
         d.o.WYBORKONTR1 = d.o.KONTRWYBRANY1 = 1;
         d.o.WYBORKONTR2 = 1;  // not confirmed: no condition
         d.o.WYBORKONTR3 = d.o.KONTRWYBRANY3 = 1;
         d.pole(P("poz.Ilosc", "dec"));
       },
       "select poz.Ilosc" + kFrom + " inner join" + N + "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           kDokumentMag +
           "\r\nwhere art.IdMagazynu = 1\r\n and dm.IdKontrahenta in (select id from zaznaczone where uzycie=120 and "
           "id_sesji=7)\r\n and poz.IdDokumentuMagazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=7)"},
      {"rodzaje pozycji i artykułów, korekty, dokumenty handlowe, okres",
       [](Definicja& d) {
         d.o.USUWAJPUSTENAGLOWKI = 1;
         d.o.FILTR1 = 2;
         // A zero excludes article kinds, each with its own "<>" joined by "and". With "or" the
         // test would hold for every kind, since no article is both Towar and Produkt.
         d.o.FILTR5 = 0;
         d.o.FILTR8 = 0;
         // FILTR3 and FILTR4 number their choices the opposite way round: 1 here and 2 below both
         // give "is null", while 2 and 1 in the next case both give "is not null".
         d.o.FILTR3 = 1;
         d.o.FILTR4 = 2;
         d.k.dataOd = 81453;
         d.k.dataDo = 81634;
         d.pole(P("poz.Ilosc", "dec"));
       },
       "select poz.Ilosc" + kFrom + " inner join" + N + "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           "\r\nwhere art.IdMagazynu = 1\r\nand poz.RodzajPozycji ='R'\r\n and art.Rodzaj <> 'Towar'\r\n and "
           "art.Rodzaj <> 'Produkt'\r\n and poz.PozycjaKorekty is null\r\n and poz.IdDokumentuHandlowego is null\r\n "
           "and poz.DataSys between 81453 and 81634"},
      {"przychody i same korekty z dokumentem handlowym",
       [](Definicja& d) {
         d.o.USUWAJPUSTENAGLOWKI = 1;
         d.o.FILTR1 = 1;
         d.o.FILTR3 = 2;
         d.o.FILTR4 = 1;
         d.o.FILTR6 = d.o.FILTR7 = d.o.FILTR9 = 0;
         d.pole(P("poz.Ilosc", "dec"));
       },
       "select poz.Ilosc" + kFrom + " inner join" + N + "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           "\r\nwhere art.IdMagazynu = 1\r\nand poz.RodzajPozycji ='P'\r\n and art.Rodzaj <> 'Usługa'\r\n and "
           "art.Rodzaj <> 'Opakowanie'\r\n and art.Rodzaj <> 'Materiał'\r\n and poz.PozycjaKorekty is not null\r\n and "
           "poz.IdDokumentuHandlowego is not null"},
      {"okres bez pozycji: bez warunku dat",
       [](Definicja& d) {
         // The period is tested on poz.DataSys. Nothing here joins poz, so the dates are ignored;
         // a condition would name an alias that the from clause lacks.
         d.k.dataOd = 81453;
         d.k.dataDo = 81634;
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + "\r\nwhere art.IdMagazynu = 1"},
      {"podsumowania artykułów: sumy, wskaźniki z sum, grupowanie",
       [](Definicja& d) {
         // One row per article: numbers are summed, texts go to the group by. art.IdArtykulu leads
         // that list so that two articles with the same name stay apart. Ratios are built from
         // sums, not averaged: sales of 100 and 300 with costs of 50 and 270 give a margin of
         // (400-320)/400*100 = 20, where the mean of 50 and 10 would be 30. A zero divisor gives
         // 0.
         d.o.POMINPOZYCJE3 = 1;
         d.o.USUWAJPUSTENAGLOWKI = 1;
         PoleZestawienia wartosc = P("poz.WartoscNetto", "dec");
         // The order by has to repeat the sum, because the plain column is not in the group by.
         wartosc.SORTOWANIE = 2;
         d.pole(P("art.Nazwa1"))
             .pole(P("art.JednostkaPodstawowa"))
             .pole(P("poz.Ilosc", "dec"))
             .pole(P("poz.MarzaNaPozycji", "dec"))
             .pole(P("poz.NarzutNaPozycji", "dec"))
             .pole(P("poz.CenaNetto", "dec"))
             .pole(P("poz.CenaBrutto", "dec"))
             .pole(wartosc);
       },
       "select art.Nazwa1" + S + "dbo.VN_Func_PodajSkrotJednostki(art.IdJednostkiPodstawowej)" + S +
           "sum(isnull(poz.Ilosc,0))" + S +
           "case when sum(isnull(poz.WartoscNetto,0))=0 then 0 else (sum(isnull(poz.WartoscNetto,0))-sum(isnull(poz."
           "WartoscZakupuNetto,0)))/sum(isnull(poz.WartoscNetto,0))*100 end" +
           S +
           "case when sum(isnull(poz.WartoscZakupuNetto,0))=0 then 0 else (sum(isnull(poz.WartoscNetto,0))-sum(isnull("
           "poz.WartoscZakupuNetto,0)))/sum(isnull(poz.WartoscZakupuNetto,0))*100 end" +
           S + "case when sum(isnull(poz.Ilosc,0))=0 then 0 else sum(isnull(poz.WartoscNetto,0))/sum(isnull(poz.Ilosc,0)) end" +
           S + "case when sum(isnull(poz.Ilosc,0))=0 then 0 else sum(isnull(poz.WartoscBrutto,0))/sum(isnull(poz.Ilosc,0)) end" +
           S + "sum(isnull(poz.WartoscNetto,0))" + kFrom + " inner join" + N +
           "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           "\r\nwhere art.IdMagazynu = 1\r\ngroup by  art.IdArtykulu, art.Nazwa1, "
           "dbo.VN_Func_PodajSkrotJednostki(art.IdJednostkiPodstawowej)\r\norder by sum(isnull(poz.WartoscNetto,0)) DESC"},
      {"nazwy symboliczne w każdej klauzuli, grupa kontrahenta z ID1",
       [](Definicja& d) {
         // The ind. fields and the chosen price have no view behind them, so no join appears;
         // their names are replaced by function calls carrying ID1, ID2 and ID3. ID2 must be
         // refreshed before the text is built: the calls show 12,4 and not 12,99.
         d.o.ID1 = 12;
         d.o.ID2 = 99;  // refreshed from ID1
         d.o.ID3 = 2;
         PoleZestawienia nazwa = P("ind.NazwaIndywidualna"), waluta = P("art.WalutaWybranejCenySprzedazy");
         // Sorted and filtered at once, so the replacement has to happen in select, where and
         // order by alike; a symbolic name left in one of them would fail when run.
         nazwa.SORTOWANIE = 1;
         nazwa.FILTR = " like 'K%'";
         waluta.SORTOWANIE = 2;
         d.pole(nazwa)
             .pole(P("ind.CenaBruttoSprzedazyIndywidualna", "dec"))
             .pole(P("art.WalutaIndywidualnejCenySprzedazy"))
             .pole(P("art.CenaNettoSprzedazyWybrana", "dec"))
             .pole(waluta);
       },
       "select dbo.KT_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 12,4,0)" + S +
           "dbo.KT_Func_PobierzCenaKontrahenta(art.IdArtykulu, 12,4,art.IdKategorii,'Brutto')" + S +
           "dbo.KT_Func_PobierzWaluteCenyKontrahenta(art.IdArtykulu, 12,4,art.IdKategorii,0)" + S +
           "dbo.KT_Func_PobierzCeneSprzedazy(art.IdArtykulu, 2,'Netto')" + S +
           "dbo.KT_Func_PobierzWaluteCenySprzedazy(art.IdArtykulu, 2)" + kFrom +
           "\r\nwhere art.IdMagazynu = 1\r\nand (dbo.KT_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 12,4,0) "
           "like 'K%')\r\norder by dbo.KT_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 12,4,0), "
           "dbo.KT_Func_PobierzWaluteCenySprzedazy(art.IdArtykulu, 2) DESC"},
      {"pola dostaw: ilości i wartości z dostawy",
       [](Definicja& d) {
         d.o.USUWAJPUSTENAGLOWKI = 1;
         // The pd field added last changes the poz fields before it, so all fields must be
         // examined before the select list is written. A position drawn from several deliveries
         // gives a row for each, and its value is split by quantity: 100 for 10 pieces from
         // deliveries of 4 and 6 gives 40 and 60. With quantity zero, correction kind 2 keeps the
         // whole value and others give 0.
         d.pole(P("poz.Ilosc", "dec"))
             .pole(P("poz.WartoscNetto", "dec"))
             .pole(P("poz.WartoscZakupuNetto", "dec"))
             .pole(P("poz.ZyskNetto", "dec"))
             .pole(P("pd.CenaNetto", "dec"));
       },
       "select pd.Ilosc" + S +
           "case when poz.Ilosc <> 0 then poz.WartoscNetto * pd.Ilosc/ poz.Ilosc when poz.RodzajKorekty = 2 then "
           "poz.WartoscNetto else 0 end" +
           S + "pd.WartoscNetto" + S +
           "case when poz.Ilosc <> 0 then poz.ZyskNetto * pd.Ilosc/ poz.Ilosc when poz.RodzajKorekty = 2 then "
           "poz.ZyskNetto else 0 end" +
           S + "pd.CenaNetto" + kFrom + " inner join" + N + "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)" +
           " left outer join" + N + "WIDOK_POZYCJADOSTAWY pd on (poz.IdPozycji = pd.IdPozycjiRozchodowej)" +
           "\r\nwhere art.IdMagazynu = 1"},
      {"filtr ręczny z backquotami: w nawiasie z warunkami, zakres artykułów raz jeszcze",
       [](Definicja& d) {
         // Backquotes become apostrophes in the SQL. The filter brings its own "and" or "or", so
         // it shares brackets with the generated conditions, and the article scope is repeated
         // outside them.
         d.o.FILTR_RECZNY = "and art.Nazwa1 like `K%`";
         PoleZestawienia nazwa = P("art.Nazwa1");
         nazwa.SORTOWANIE = 1;
         d.pole(nazwa);
       },
       "select art.Nazwa1" + kFrom +
           "\r\nwhere (art.IdMagazynu = 1\r\nand art.Nazwa1 like 'K%')\r\nand art.IdMagazynu = 1\r\norder by art.Nazwa1"},
      {"filtr ręczny „or 1=1” nie wychodzi poza firmę",
       [](Definicja& d) {
         d.o.FILTR0 = 2;
         // For an article of company 2 the brackets give (false or true) = true, but the repeated
         // mag.IdFirmy = 1 is false and the row stays out.
         d.o.FILTR_RECZNY = "or 1=1";
         d.pole(P("art.Nazwa1"));
       },
       "select art.Nazwa1" + kFrom + kMagazyn + "\r\nwhere (mag.IdFirmy = 1\r\nor 1=1)\r\nand mag.IdFirmy = 1"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    // A new definition for each case, so options and fields of one cannot reach the next.
    Definicja d;
    p.ustaw(d);
    const std::string sql = d.sql();
    // A mismatch does not stop the loop: the generated text is still run, and the remaining cases
    // are still checked.
    EXPECT_EQ(sql, p.sql);
    EXPECT_EQ(Uruchom(sql), "");
  }
}

// When no statement can be made the result is an empty text, not a partial select.
TEST_F(Zapytanie, DefinitionsThatGiveNoStatement) {
  {
    Definicja d;  // no fields
    EXPECT_EQ(d.sql(), "");
  }
  {
    Definicja d;
    // The field is one that works in the cases above, so the refusal comes from the source alone.
    d.o.ZRODLO = "Kontrahent";
    d.pole(P("art.Nazwa1"));
    EXPECT_EQ(d.sql(), "");
  }
}

// Building the SQL also writes to the definition: KOLEJNOSC in each queue entry and ID2 in the
// options. The text itself is not needed here.
TEST_F(Zapytanie, FieldsAreNumberedAndTheContractorsGroupRefreshed) {
  Definicja d;
  d.pole(P("art.Nazwa1")).pole(P("art.NrKatalogowy")).pole(P("art.Stan", "dec"));
  d.o.ID1 = 12;
  d.o.ID2 = 1;
  d.sql();
  for (std::size_t i = 1; i <= d.q.Records(); ++i) EXPECT_EQ(d.q.At(i).KOLEJNOSC, static_cast<int>(i));
  EXPECT_EQ(d.o.ID2, 4);
  // Without a contractor the group stays as it is.
  d.o.ID1 = 0;
  // Different from the 4 written by the first call, so a group refreshed despite ID1 being 0 would
  // show.
  d.o.ID2 = 3;
  d.sql();
  EXPECT_EQ(d.o.ID2, 3);
}

TEST_F(Zapytanie, HelpersGiveTheirExactTexts) {
  std::string lista;
  // The first condition in an empty list gets no connecting "and" and loses its trailing blanks;
  // the second shows the line break and "and" put between conditions.
  ANDPLUS(lista, "a = 1  ");
  EXPECT_EQ(lista, "a = 1");
  ANDPLUS(lista, "b = 2");
  EXPECT_EQ(lista, "a = 1\r\n and b = 2");
  // The capital letter in the argument comes out as the lower-case alias hz3, and an end of 0 is
  // replaced by day 99999.
  EXPECT_EQ(PodzapytanieStanu("Hz3", 10, 0), Stan("hz3", "between 10 and 99999"));
  EXPECT_EQ(PodzapytanieStanu("hz1", 10, 20), "");  // the alias as written only
  PoleZestawienia pole = P("dm.Numer", "char");
  EXPECT_EQ(WyrazenieSelect(pole, true), "dm.Numer");  // text is never summed
  pole = P("hz1.StanArtykulu", "dec");
  EXPECT_EQ(WyrazenieSelect(pole, true), "hz1.StanArtykulu");  // no position alias
  pole = P("kon.Obrot", "int");
  EXPECT_EQ(WyrazenieSelect(pole, true), "sum(isnull(kon.Obrot,0))");
  EXPECT_EQ(WyrazenieSelect(pole, false), "kon.Obrot");
}

// The exported procedure works on the calling thread's definition and the session; the end of the
// period the stock subquery takes leaves the session's period as it was.
TEST_F(Zapytanie, GenerateQueryReadsTheSessionAndKeepsItsPeriod) {
  kelda::GLO.DATA_OD = 81453;
  // Zero means a period without an end. The SQL has to use 99999 for it, while GLO must still hold
  // 0 afterwards.
  kelda::GLO.DATA_DO = 0;
  kelda::GLO.ID_MAGAZYNU = 2;
  // Contractor and group are read from the database, and the condition ID_GRUPY > 0 ensures that
  // the expected ID2 differs from an unset one.
  const std::string kontrahent = Value("select min(ID_KONTRAHENTA) from KONTRAHENT where ID_GRUPY > 0");
  const std::string grupa = Value("select ID_GRUPY from KONTRAHENT where ID_KONTRAHENTA = " + kontrahent);
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  // NowaDefinicja was given the local queue, so the thread's own Q1 is emptied separately.
  Q1.Free();
  QU1.FILTR0 = 1;
  QU1.ID1 = std::stod(kontrahent);
  Q1.Buffer() = P("hz2.StanArtykulu", "dec");
  Q1.Add();
  const std::string sql = GENERATEQUERY();
  EXPECT_NE(sql.find("where DATA <= 99999"), std::string::npos) << sql;
  EXPECT_NE(sql.find("\r\nwhere art.IdMagazynu = 2"), std::string::npos) << sql;
  EXPECT_EQ(kelda::GLO.DATA_DO, 0);
  EXPECT_EQ(std::to_string(static_cast<long long>(QU1.ID2)), grupa);
  EXPECT_EQ(PowodBrakuZapytania(), "");
  // WYRAZENIESELECT takes no arguments, so the entry is first fetched into the queue's buffer.
  Q1.Get(1);
  EXPECT_EQ(WYRAZENIESELECT(), "hz2.StanArtykulu");
  // The session's values and the thread's definition outlive this test, so they are put back for
  // the tests that follow.
  kelda::GLO.DATA_OD = 0;
  kelda::GLO.ID_MAGAZYNU = 1;
  WyczyscDefinicje(QU1, Q1);
}

}  // namespace
}  // namespace kv
