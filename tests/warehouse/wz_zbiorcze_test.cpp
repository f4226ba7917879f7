// The collective issue summary (report 47) printed from the demo database through the KT
// dispatcher over the user's marked documents: the statements as sent, grouping across documents,
// packaging given back, advance invoices left out, the number list, the weights, the refusals of each
// context, prices per delivery, the right to purchase prices by warehouse, and a failing statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/collective_issue_demo.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/utf8.h"
#include "warehouse/wydruk_magazynowy_test.h"
#include "warehouse/zapytanie_wz_zbiorcze.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Przytnij;

// Ids below 4700100 are warehouse documents, marked with use 1; the others are trade documents,
// marked with use 4. They are double like the id lists of the tests, and being small whole numbers
// they are held exactly.
constexpr double kWZ1 = 4700001, kWZ2 = 4700002, kWZ3 = 4700003, kPZ = 4700006;
constexpr double kFV1 = 4700101, kFV2 = 4700102, kFVBrutto = 4700103, kFVZaliczka = 4700104, kFVKorekta = 4700105,
                 kFVOpakowan = 5400101;

// A test marks documents with Zaznacz, sets the variant's keys with Wariant, runs Drukuj and then
// reads the printed texts back by element name. The marks are rows in the database, so they
// outlive a run and have to be cleared.
class WydanieZbiorcze : public kvtest::WydrukMagazynowyTest {
 protected:
  // Clears both kinds of marks and puts back user 1, because one test runs as user 3. The marks
  // made for user 3 are cleared by the tests that make them.
  void TearDown() override {
    Zaznacz(4, {});
    Zaznacz(1, {});
    GLO.ID_UZYTKOWNIKA = 1;
    WydrukMagazynowyTest::TearDown();
  }
  // Sets the launch context before the run, since report 47 decides by it which marks to read and
  // whether to refuse. The tests expect 1 for a printed report and 2 for a refused or failed one.
  int Drukuj(const std::string& kontekst) {
    PRL.KONTEKST = kontekst;
    return Uruchom(47, 0);
  }
  // The rows of one article: its quantity texts.
  std::vector<std::string> IlosciArtykulu(const std::string& poczatekNazwy) const {
    // Pairs names and quantities by row index, so it holds only while each printed row gives one
    // text in both columns. The match is on the beginning of the name; no match gives an empty
    // list.
    std::vector<std::string> out;
    const auto towary = Wiersze("TOWAR"), ilosci = Wiersze("ILOSC2:2");
    for (std::size_t i = 0; i < towary.size(); ++i)
      if (towary[i].rfind(poczatekNazwy, 0) == 0) out.push_back(ilosci[i]);
    return out;
  }
};

TEST_F(WydanieZbiorcze, TradeDocumentsGroupedAcrossDocuments) {
  // Five invoices that differ in one respect each: two net-priced ones to merge, a gross-priced
  // one, an advance invoice and one with packaging.
  Zaznacz(4, {kFV1, kFV2, kFVBrutto, kFVZaliczka, kFVOpakowan});
  automation::Script script;
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(Jeden("NAGLOWEKDOKUMENTU"), "Specyfikacja rozchodu zbiorczego");
  EXPECT_EQ(Jeden("OPISZAZNACZENIA"), "Wydanie towaru na podstawie zaznaczonych dokumentów handlowych");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Specyfikacja rozchodu zbiorczego");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");

  // One article at one price on two net-priced invoices: one row of 10 + 5; at another price a row
  // of its own; on the gross-priced invoice a row of its own.
  auto gniazda = IlosciArtykulu("Gniazdo podtynkowe");
  // The rows are sorted as texts, not as numbers, so "15" comes before "3" and the expected list
  // is written in that order.
  std::sort(gniazda.begin(), gniazda.end());
  EXPECT_EQ(gniazda, (std::vector<std::string>{"15", "3", "4"}));
  EXPECT_EQ(IlosciArtykulu("Przewód YDYp"), (std::vector<std::string>{"150"}));
  // The advance invoice's issue (7 handbooks) is left out; the gross invoice's 2 stay.
  EXPECT_EQ(IlosciArtykulu("Poradnik"), (std::vector<std::string>{"2"}));
  // Packaging given back prints with a negative quantity and negative values.
  const auto towary = Wiersze("TOWAR");
  const auto skrzynka = std::find_if(towary.begin(), towary.end(),
                                     [](const std::string& t) { return t.rfind("Skrzynka plastikowa", 0) == 0; });
  // Has to stop the test here: with no such row the index computed next would point one past the
  // end of the columns.
  ASSERT_NE(skrzynka, towary.end());
  // The place of the name in its column is the row number, which then picks the same row's
  // quantity and values from the other columns.
  const auto i = static_cast<std::size_t>(skrzynka - towary.begin());
  EXPECT_EQ(Wiersze("ILOSC2:2")[i], "-4");
  EXPECT_LT(Kwota(Wiersze("WAR_NETTO")[i]), Decimal(0));
  EXPECT_LT(Kwota(Wiersze("WAR_BRUTTO")[i]), Decimal(0));
  // "Wydano" is always empty.
  for (const auto& w : Wiersze("WYDANO_PUSTE")) EXPECT_EQ(w, "");

  // The sums hold: the quantities and values of the rows.
  EXPECT_EQ(Kwota(Jeden("CSUMA_ILOSCI")), Suma(Wiersze("ILOSC2:2")));
  // Totals and rows are compared as decimals, not as texts. The negative packaging row is among
  // the addends, so a total that skipped it or took it as positive would not agree.
  EXPECT_EQ(Kwota(Jeden("NETTO")), Suma(Wiersze("WAR_NETTO")));
  EXPECT_EQ(Kwota(Jeden("BRUTTO")), Suma(Wiersze("WAR_BRUTTO")));

  // The numbers of the marked invoices, each followed by a comma.
  std::string numery;
  // The advance invoice is in this loop although its issue prints no rows: the number list follows
  // the marks, not the positions found.
  for (double id : {kFV1, kFV2, kFVBrutto, kFVZaliczka, kFVOpakowan}) {
    const std::string n = NumerHandlowego(id);
    EXPECT_NE(slad.find(n + ","), std::string::npos) << n;
  }
}

TEST_F(WydanieZbiorcze, StatementsAsSent) {
  Zaznacz(4, {kFV1, kFV2});
  // The result is dropped on purpose: it takes away the statements sent while marking, so that the
  // next call gives those of the run alone.
  Sent();
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  // The marked documents enter the SQL as a subquery, not as a list of ids, so the statement's
  // length does not grow with the number of marks. The session column holds the user's number,
  // here 1.
  const std::string zbior = "(select id from zaznaczone where uzycie=4 and id_sesji=1)";
  const auto wyslane = Sent();
  // Picks statements by their beginning. Asking for exactly one match also catches a query sent
  // twice in a run.
  auto zaczynaSie = [&wyslane](const std::string& poczatek) {
    std::vector<std::string> out;
    for (const auto& w : wyslane)
      if (w.rfind(poczatek, 0) == 0) out.push_back(w);
    return out;
  };
  const auto pozycje = zaczynaSie("select a.nazwa");
  ASSERT_EQ(pozycje.size(), 1u);
  // Grouping by d.brutto_netto keeps net and gross invoices in separate rows even at equal prices.
  // Beyond the marked set, d.trybrejestracji<>3 is the only condition, so it is what keeps the
  // advance invoice's issue out. Any column added to the select list must be grouped too, unless
  // it is a constant or an aggregate.
  EXPECT_EQ(pozycje[0],
            "select a.nazwa, p.jednostka, p.kod_vat, p.cena_netto, p.cena_brutto,sum(p.ilosc), p.przelicznik, "
            "a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,0,0,0,"
            "0,0,a.jed_wagi,a.waga,d.brutto_netto from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON "
            "(p.id_artykulu = a.id_artykulu)       INNER JOIN dokument_magazynowy d ON (p.id_dok_magazynowego = "
            "d.id_dok_magazynowego)       where p.ID_DOK_HANDLOWEGO in " +
                zbior +
                " and d.trybrejestracji<>3 group by a.nazwa,p.jednostka,p.kod_vat,p.cena_netto, "
                "p.cena_brutto,p.przelicznik,a.indeks_katalogowy, p.rodzaj_artykulu,p.rabat,a.nazwa2,p.opis,"
                "p.rodzaj_pozycji,p.rabat2,a.lokalizacja,a.jed_wagi,a.waga,a.nazwa,d.brutto_netto order by a.nazwa");
  const auto liczba = zaczynaSie("select count(*) from pozycja_dokumentu_magazynowego A where");
  ASSERT_EQ(liczba.size(), 1u);
  // Counts positions before grouping and without the condition on trybrejestracji, so the number
  // may exceed the rows printed: 10 + 5 sockets are two positions but one row.
  EXPECT_EQ(liczba[0], "select count(*) from pozycja_dokumentu_magazynowego A where A.ID_DOK_HANDLOWEGO in " + zbior);

  // Each basis and sort gives a statement the database takes.
  for (const auto& [wycena, poPozycjach] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}})
    for (const char* sort : {"wg nazwy", "wg indeksu katalogowego", "wg indeksu handlowego", "wg porządku dodawania"})
      for (int indeks : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(wycena) + "/" + std::to_string(poPozycjach) + " " + sort + " " + std::to_string(indeks));
        // The casts are required: braces do not allow an int variable to narrow to std::uint8_t.
        // The loops make 5 × 4 × 3 = 60 statements, with Po_Pozycjach set only beside Wycena 1.
        const std::string sql = ZapytaniePozycjiWZZbiorczego({.Wycena = static_cast<std::uint8_t>(wycena),
                                                              .Po_Pozycjach = static_cast<std::uint8_t>(poPozycjach),
                                                              .IdCeny = 1,
                                                              .DrukujIndeks = static_cast<std::uint8_t>(indeks),
                                                              .sortowanie = sort,
                                                              .warunekPozycji = "p.ID_DOK_HANDLOWEGO in " + zbior +
                                                                                " and d.trybrejestracji<>3"});
        // Asks only for some rows, not for a fixed number, because the basis decides which prices
        // are grouped and so how many groups there are.
        EXPECT_GT(kvtest::WierszeZapytania(sql), 0);
      }
}

TEST_F(WydanieZbiorcze, WarehouseDocumentsAndTheirSubtitle) {
  // The same goods reached through their issues, with use 1, must give the same socket rows as the
  // three invoices do with use 4.
  Zaznacz(1, {kWZ1, kWZ2, kWZ3});
  ASSERT_EQ(Drukuj("KT_WZ"), 1);
  EXPECT_EQ(Jeden("OPISZAZNACZENIA"), "Wydanie towaru na podstawie zaznaczonych dokumentów magazynowych");
  auto gniazda = IlosciArtykulu("Gniazdo podtynkowe");
  std::sort(gniazda.begin(), gniazda.end());
  EXPECT_EQ(gniazda, (std::vector<std::string>{"15", "3", "4"}));
  for (double id : {kWZ1, kWZ2, kWZ3}) EXPECT_NE(slad.find(Numer(id) + ","), std::string::npos);
  EXPECT_EQ(Kwota(Jeden("CSUMA_ILOSCI")), Suma(Wiersze("ILOSC2:2")));
}

TEST_F(WydanieZbiorcze, RefusalsPrintNothing) {
  // The use of the marks is kept apart from the context, so a case can mark documents of the kind
  // its context does not read.
  struct Przypadek {
    const char* kontekst;
    int uzycie;
    std::vector<double> ids;
    const char* komunikat;
  };
  // The cases cover three rules. A foreign context is refused even with a proper document marked;
  // marks of the other use count as none; and one receipt or correction among proper issues
  // refuses the whole printout.
  const std::vector<Przypadek> przypadki = {
      {"KT_FV_Z", 4, {kFV1},
       "Specyfikację rozchodu zbiorczego można wydrukować tylko z listy dokumentów handlowych lub magazynowych!"},
      {"", 1, {kWZ1},
       "Specyfikację rozchodu zbiorczego można wydrukować tylko z listy dokumentów handlowych lub magazynowych!"},
      {"KT_FV_S", 4, {}, "Proszę zaznaczyć przynajmniej jeden handlowy dokument rozchodowy!"},
      {"KT_ZEST_DH", 1, {kWZ1}, "Proszę zaznaczyć przynajmniej jeden handlowy dokument rozchodowy!"},
      {"KT_ZEST_DM", 4, {kFV1}, "Proszę zaznaczyć przynajmniej jeden magazynowy dokument rozchodowy!"},
      {"KT_FV_S", 4, {kFV1, kFVKorekta},
       "Nie można wydrukować Specyfikacji rozchodu zbiorczego dla dokumentów przychodowych lub korekt!"},
      {"KT_WZ", 1, {kWZ1, kPZ},
       "Nie można wydrukować Specyfikacji rozchodu zbiorczego dla dokumentów przychodowych lub korekt!"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kontekst) + " " + p.komunikat);
    // Both uses are emptied first, because marks of an earlier case would stay in the table and
    // could turn "nothing marked" into a printout.
    Zaznacz(4, {});
    Zaznacz(1, {});
    Zaznacz(p.uzycie, p.ids);
    Odmowa([&] { return Drukuj(p.kontekst); }, p.komunikat);
  }
  // Another user's marks are not this user's.
  Zaznacz(4, {});
  // The invoice is marked for user 3 while the run is user 1's, so the result must be the same 2
  // as with no marks at all.
  Zaznacz(4, {kFV1}, 3);
  automation::Script script;
  EXPECT_EQ(Drukuj("KT_FV_S"), 2);
  Zaznacz(4, {}, 3);
}

TEST_F(WydanieZbiorcze, NumberListCutAtAThousandCharacters) {
  // Every trade document that the printout does not refuse.
  Zaznacz(4, {});
  // "and" binds before "or" in the inner condition: a position of kind 'P' rules a document out
  // only if its article is not packaging ('O'), while a correction rules it out in any case. A
  // document with no positions passes.
  Db().execute(
      "insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) select ID_DOKUMENTU_HANDLOWEGO, 4, 1 from DOKUMENT_HANDLOWY dh "
      "where not exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO A join DOKUMENT_MAGAZYNOWY d on "
      "A.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO where A.ID_DOK_HANDLOWEGO = dh.ID_DOKUMENTU_HANDLOWEGO and "
      "(A.RODZAJ_POZYCJI = 'P' and A.RODZAJ_ARTYKULU <> 'O' or A.POZ_KOREKTY <> 0 or d.DOK_KOREKTY = 1))");
  std::string oczekiwane;
  {
    // The braces close the result set before the printout uses the database. Once the text has
    // 1,000 characters, a further number is appended and cut off again; only if the last character
    // is a blank does Clip free that place for the next number.
    auto rs = Db().query("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO in (select ID from "
                         "ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1)");
    // Each number and its comma after the list's text without its trailing blanks, up to 1,000.
    while (rs->next())
      oczekiwane = std::string(utf8::Left(std::string(utf8::Clip(oczekiwane)) + std::string(utf8::Clip(rs->text(0))) + ",", 1000));
  }
  // Makes sure the limit is really reached; with a shorter list the test would pass without any
  // cut. The length is in characters, not bytes, which matters for Polish letters.
  ASSERT_EQ(utf8::Length(oczekiwane), 1000u);
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  std::string lista;
  // The printed list is broken into lines, so its pieces are joined first. Blanks are then removed
  // from both texts, as a line break may fall on one.
  for (const auto& l : Teksty("NUMERY_DOK_ZAZ")) lista += l;
  auto bezSpacji = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  EXPECT_EQ(bezSpacji(lista), bezSpacji(oczekiwane));
}

TEST_F(WydanieZbiorcze, WeightsMergedByIdentifierNameUnitAndPrice) {
  // These invoices print the sockets in three rows, 15, 3 and 4, but the weights need only two
  // lines: net and gross rows of one price come together there.
  Zaznacz(4, {kFV1, kFV2, kFVBrutto});
  // Value 1 prints a line for each article and the total; value 2, further down, leaves the lines
  // out and keeps the total.
  Wariant({{"DrukujWage", "1"}});
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  std::vector<std::string> wagiGniazd;
  const auto nazwy = Teksty("WQ:NAZWA_W"), wagi = Teksty("WQ:WAGA");
  // The names and weights are read by a common index below, so the test stops if the two columns
  // differ in length.
  ASSERT_EQ(nazwy.size(), wagi.size());
  // The lines are numbered by their own counter, merged ones counting once.
  ASSERT_FALSE(nazwy.empty());
  EXPECT_EQ(Teksty("WQ:LP_W").back(), std::to_string(nazwy.size()));
  for (std::size_t i = 0; i < nazwy.size(); ++i)
    if (nazwy[i].rfind("Gniazdo", 0) == 0) wagiGniazd.push_back(wagi[i]);
  std::sort(wagiGniazd.begin(), wagiGniazd.end());
  // 8,40 on the net and the gross invoice: (15 + 4) × 45 g in one line; 7,50: 3 × 45 g.
  EXPECT_EQ(wagiGniazd, (std::vector<std::string>{"135,000", "855,000"}));
  EXPECT_NE(Jeden("OPISWAGI").find("Waga razem: "), std::string::npos);
  EXPECT_NE(Jeden("OPISWAGI").find(" kg"), std::string::npos);
  // The leading blank matters: " g" is not found inside " kg", so both units have to be printed.
  EXPECT_NE(Jeden("OPISWAGI").find(" g"), std::string::npos);

  Wariant({{"DrukujWage", "2"}});
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  EXPECT_TRUE(Teksty("WQ:NAZWA_W").empty());
  EXPECT_NE(Jeden("OPISWAGI").find("Waga razem: "), std::string::npos);
}

TEST_F(WydanieZbiorcze, PurchasePricesOfTheDeliveries) {
  Zaznacz(4, {kFV1, kFV2});
  // Wycena 1 with Po_Pozycjach 1 takes the price from the deliveries behind each issued position;
  // the third key prints the caption checked below.
  Wariant({{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"DrukujOpisWyceny", "1"}});
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  EXPECT_EQ(Jeden("OPISWYCENY"), "Wydrukowano w cenach: Ceny rzeczywiste zakupu");
  const auto towary = Wiersze("TOWAR"), ceny = Wiersze("CENA_NETTO"), wartosci = Wiersze("WAR_NETTO");
  for (std::size_t i = 0; i < towary.size(); ++i) {
    SCOPED_TRACE(towary[i]);
    // The sockets' receipt: 5,60 less 10 %; the cable's receipt has no factor: no price.
    if (towary[i].rfind("Gniazdo", 0) == 0) EXPECT_EQ(ceny[i], "5,04");
    if (towary[i].rfind("Przewód YDYp", 0) == 0) EXPECT_EQ(Kwota(ceny[i]), Decimal(0));
  }
  // The total has to hold with the cable's row among the addends, although that row has no price.
  EXPECT_EQ(Kwota(Jeden("NETTO")), Suma(wartosci));
}

TEST_F(WydanieZbiorcze, PurchasePricesHiddenWithoutTheRightForAnyWarehouse) {
  // The clerk (user 3) may see purchase prices in warehouse 1 only.
  GLO.ID_UZYTKOWNIKA = 3;
  // Marked for user 3 explicitly, since the printout reads the marks of the user set in GLO.
  Zaznacz(4, {kFV1, kFV2}, 3);
  Wariant({{"Wycena", "1"}});
  ASSERT_EQ(Drukuj("KT_FV_S"), 1);
  EXPECT_FALSE(Teksty("CENA_NETTO").empty());
  // Moves a single issue to warehouse 2. One document outside the user's right is enough to hide
  // the prices of the whole printout, not just of its own rows.
  Db().execute("update DOKUMENT_MAGAZYNOWY set ID_MAGAZYNU = 2 where ID_DOK_MAGAZYNOWEGO = " + Id(kWZ2));
  // The result is kept and the warehouse put back before the assertion, because a failed ASSERT
  // leaves the test at once and the document would stay moved.
  const int wynik = Drukuj("KT_FV_S");
  Db().execute("update DOKUMENT_MAGAZYNOWY set ID_MAGAZYNU = 1 where ID_DOK_MAGAZYNOWEGO = " + Id(kWZ2));
  ASSERT_EQ(wynik, 1);
  EXPECT_TRUE(Teksty("CENA_NETTO").empty());
  EXPECT_TRUE(Teksty("WAR_BRUTTO").empty());
  EXPECT_TRUE(Teksty("NETTO").empty());
  // Only amounts are withheld: the quantities still print.
  EXPECT_FALSE(Teksty("ILOSC2:2").empty());
  Zaznacz(4, {}, 3);
}

TEST_F(WydanieZbiorcze, WithoutPricesTheColumnsMoveRight) {
  Zaznacz(1, {kWZ1, kWZ2});
  Wariant({{"Wycena", "3"}, {"Identw2Linii", "1"}});
  ASSERT_EQ(Drukuj("KT_WZ"), 1);
  EXPECT_TRUE(Teksty("CENA_NETTO").empty());
  EXPECT_TRUE(Teksty("VAX2:P8").empty());
  // Elementy gives the place of an element besides its text, which is needed here to see that the
  // column moved.
  const auto vat = Elementy("VAX2:P3");
  ASSERT_FALSE(vat.empty());
  EXPECT_GT(vat[0].x, 7000);
  // The identifier prints under the name.
  EXPECT_NE(std::find(Teksty("LINIAOPISU").begin(), Teksty("LINIAOPISU").end(), "WM-1002"), Teksty("LINIAOPISU").end());
}

TEST_F(WydanieZbiorcze, RowNumbersSmallerFromTheThousandthRow) {
  // A thousand more positions of the first invoice's issue, each at a price of its own.
  Db().executeNative("create temp table POZYCJA_WZORZEC as select * from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                     "ID_DOK_MAGAZYNOWEGO = " + Id(kWZ1) + " order by ID_POZ_DOK_MAG limit 1");
  // One transaction holds all the updates and inserts, so the thousand rows are committed together
  // rather than one by one.
  Db().executeNative("begin");
  for (int i = 1; i <= 1000; ++i) {
    // Each copy needs a key and a price of its own, from 4790001 at 101.25 to 4791000 at 1100.25.
    // At one price the query would group them into a single row and the thousandth would never
    // come.
    Db().executeNative("update POZYCJA_WZORZEC set ID_POZ_DOK_MAG = " + std::to_string(4790000 + i) +
                       ", CENA_NETTO = " + std::to_string(100 + i) + ".25");
    Db().executeNative("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO select * from POZYCJA_WZORZEC");
  }
  Db().executeNative("commit");
  Zaznacz(4, {kFV1});
  const int wynik = Drukuj("KT_FV_S");
  // The added rows are removed by their range of keys, before the assertion can leave the test.
  Db().executeNative("delete from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG between 4790001 and 4791000");
  Db().executeNative("drop table POZYCJA_WZORZEC");
  ASSERT_EQ(wynik, 1);
  MniejszeNumeryOdTysiecznego();
}

TEST_F(WydanieZbiorcze, FastModeFooterInItsOwnFont) {
  Zaznacz(4, {kFV1});
  GLO.DRUKUJTEKSTOWO = 1;
  SZYBKIZGRAFIKA = 1;
  const int wynik = Drukuj("KT_FV_S");
  // TearDown does not reset these two switches, so they go back to 0 here, ahead of the assertion.
  GLO.DRUKUJTEKSTOWO = 0;
  SZYBKIZGRAFIKA = 0;
  ASSERT_EQ(wynik, 1);
  const auto stopka = Elementy("GLO:WYDRUKOWANOZPROGRAMU");
  ASSERT_FALSE(stopka.empty());
  EXPECT_NE(stopka[0].tekst.find("Wydrukowano z programu Orvane dla Windows (wersja "), std::string::npos);
  EXPECT_EQ(stopka[0].rozmiar, 8);
}

TEST_F(WydanieZbiorcze, AFailingPositionsQueryEndsTheRun) {
  Zaznacz(4, {kFV1});
  // Without its table the positions query fails in the database itself, while the marks and
  // documents can still be read.
  Db().executeNative("alter table ARTYKUL rename to ARTYKUL_ODLOZONA");
  automation::Script script;
  const int wynik = Drukuj("KT_FV_S");
  // The name is restored before any check, so a failing one cannot leave the database without the
  // table.
  Db().executeNative("alter table ARTYKUL_ODLOZONA rename to ARTYKUL");
  EXPECT_EQ(wynik, 2);
  EXPECT_TRUE(wydruki.empty());
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  // Looks at the last message, since others may come before it.
  EXPECT_NE(k.back().find("Błąd odczytu danych wydruku"), std::string::npos) << k.back();
}

}  // namespace
}  // namespace kv
