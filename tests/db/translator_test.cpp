// The T-SQL translator, judged by what the statements give on a small database, not only by text.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/db/sqlite_connection.h"
#include "platform/db/standins.h"
#include "platform/runtime/datetime.h"

namespace kv::db {
namespace {

// All rows of a statement: columns joined with '|', rows with ';' (NULL as "∅").
std::string Result(Connection& c, std::string_view sql, const std::vector<Param>& params = {}) {
  // Nothing is caught here: a refusal of the statement, or an error while its rows are read,
  // passes to the caller. RunCases and the test of refused values depend on that.
  auto rs = c.query(sql, params);
  std::string out;
  // A flag tells the first row, not a look at whether out is empty: a first row made of one empty
  // text leaves out empty, and the row after it still needs its ";". A statement without rows also
  // gives "", as "select 1 where 1=0" does, so no row and one row of an empty text look alike in
  // the result.
  bool firstRow = true;
  while (rs->next()) {
    out += firstRow ? "" : ";";
    firstRow = false;
    // isNull is asked before text, so NULL shows as its own mark while an empty text shows as
    // nothing between two bars: 'ababab', '' and 3 give "ababab||3". Columns count from 0, and the
    // bar goes before a column, so none is left hanging at the end.
    for (int i = 0; i < rs->columnCount(); ++i) out += (i ? "|" : "") + (rs->isNull(i) ? std::string("∅") : rs->text(i));
  }
  return out;
}

// Googletest makes a new fixture object for each test and runs SetUp on it, so a test that updates
// or deletes rows leaves nothing behind for the next one. The functions registered in
// SetUpTestSuite are the part the tests share.
class TranslatorTest : public ::testing::Test {
 protected:
  // Runs once, before the first SetUp, so the functions are registered before a connection of this
  // suite opens. The tables they read do not exist yet at this point: the bodies are worked out
  // against the database of the test that calls them. Names are registered without a schema, while
  // the statements call them with "dbo." in front.
  static void SetUpTestSuite() {
    // The body is a plain select in which :id takes the argument, and the single column of its row
    // is the value: id 2 gives 'alfa'. The value is text, so dbo.TR_Func_Nazwa(2) + ' ' + numer
    // has to join, giving "alfa FV 3/2020", and not add.
    StandIns().add(ScalarFunction{.name = "TR_Func_Nazwa",
                                  .parameters = {"id"},
                                  .returns = "VARCHAR(60)",
                                  .sql = "select nazwa from kontrahent where id_kontrahenta = :id"});
    // The body here is an expression in brackets, not a bare select, so both forms are covered. A
    // count gives a row even when nothing matches: contractor 3, who has no document, gets 0 and
    // not NULL, and contractor 1 gets 2.
    StandIns().add(ScalarFunction{.name = "TR_Func_Ile", .parameters = {"id"}, .returns = "INTEGER",
                                  .sql = "(select count(*) from dokument_handlowy where id_kontrahenta = :id)"});
    // No columns are listed, so they come from the select: numer, then wartosc_brutto, the order
    // in which "select *" shows them. One id can give several rows (two for contractor 1) or none,
    // and the argument may be a column of a table joined before it, as k.id_kontrahenta is in one
    // of the cases.
    StandIns().add(TableFunction{.name = "TR_Func_Dokumenty",
                                 .parameters = {"id"},
                                 .sql = "select numer, wartosc_brutto from dokument_handlowy where id_kontrahenta = :id"});
    // The rows come from C++ code, so there is no SQL body to take the columns from; their names
    // and types are listed here, in the order in which the inner select gives them.
    StandIns().add(TableFunction{.name = "TR_Func_Adres",
                                 .parameters = {"id", "data"},
                                 .columns = {{"miasto", "VARCHAR(40)"}, {"ulica", "VARCHAR(40)"}},
                                 .native = [](StandInContext& db, const std::vector<SqlValue>& a) {
                                   // The arguments arrive in the order of .parameters: a[0] is the
                                   // id, a[1] the day. Of the addresses that began on or before
                                   // that day the latest one wins: for contractor 1, day 80000
                                   // gives Kraków (from 70000) and day 80200 gives Łódź (from
                                   // 80100). A contractor without an address gives no row, which
                                   // OUTER APPLY turns into NULL and CROSS APPLY drops together
                                   // with the contractor.
                                   return db.select("select miasto, ulica from adres where id_kontrahenta = ? "
                                                    "and od <= ? order by od desc limit 1",
                                                    {a[0], a[1]});
                                 }});
  }

  void SetUp() override {
    // In SQLite ":memory:" is a database that belongs to this one connection and is gone when it
    // closes, so the tests leave no file and cannot meet one another's rows.
    c = OpenSqlite(":memory:", true);
    // The script is SQLite's own SQL. Counts and orders in the tests below rest on these exact
    // rows, so a row added here changes many expected results. Several are edge cases: contractor
    // 2 has an e-mail of two spaces and contractor 3 a NULL one, contractor 4 has the country 'pl'
    // in small letters, contractors 3 and 5 have no document, and document 13 has no positions.
    // The text columns use the collation PL, which SQLite does not bring itself, so the connection
    // has to know it by now.
    c->executeNative(R"(
      create table kontrahent(id_kontrahenta integer primary key, nazwa varchar(60) collate PL,
        nip varchar(13) collate PL, e_mail varchar(60) collate PL, sym_kraju varchar(3) collate PL,
        limit_kupiecki decimal(15,2), vat_czynny integer);
      insert into kontrahent values
        (1, 'Łukasz i syn', '5260250274', 'biuro@lukasz.pl', 'PL', 1000, 1),
        (2, 'alfa', '7740001454', '  ', 'PL', 250.5, 0),
        (3, 'Zebra', null, null, 'DE', null, 1),
        (4, 'Lampa', '1132853869', 'lampa@x.pl', 'pl', 0, 1),
        (5, 'ŻABA', null, 'ZABA@x.pl', 'PL', 99.99, 0);
      create table pracownik(id_pracownika integer primary key, nazwisko varchar(40) collate PL,
        imie_1 varchar(30) collate PL);
      insert into pracownik values (1, 'Kowalski', 'Jan'), (2, 'Nowak', null);
      create table dokument_handlowy(id_dokumentu_handlowego integer primary key, numer varchar(30) collate PL,
        id_kontrahenta integer, data_wystawienia integer, wartosc_netto decimal(15,2), wartosc_brutto decimal(15,2),
        sym_wal varchar(3) collate PL, dok_zablokowany integer, id_dok_oryginalnego integer);
      insert into dokument_handlowy values
        (10, 'FV 1/2020', 1, 80000, 100, 123, '', 0, 10),
        (11, 'FV 2/2020', 1, 80123, 10.1, 12.42, 'EUR', 1, 11),
        (12, 'FV 3/2020', 2, 80123, 13.3, 16.36, '', 0, 10),
        (13, 'KOR 1/2020', 4, 80200, -5, -6.15, '', 0, 10);
      create table pozycja(id_pozycji integer primary key, id_dok_handlowego integer, nazwa varchar(60) collate PL,
        ilosc decimal(15,4), przelicznik decimal(15,4), cena decimal(15,2), kod_vat varchar(3) collate PL,
        jednostka varchar(10) collate PL);
      insert into pozycja values
        (1, 10, 'Śruba', 5, 2, 10, '23', 'szt'),
        (2, 10, 'Nakrętka', 3, 1, 2.5, '23', 'SZT'),
        (3, 11, 'Usługa', 1, 1, 10.1, '8', 'h'),
        (4, 12, 'Łata', 7, 2, 1.9, 'zw', 'm');
      create table stawka_vat(kod_vat varchar(3) collate PL primary key, stawka decimal(5,2));
      insert into stawka_vat values ('23', 23), ('8', 8), ('zw', 0);
      create view pozycja_v as select p.*, p.ilosc * p.cena as wartosc from pozycja p;
      create table zaznaczone(id_auto integer primary key, uzycie integer, id_sesji integer, id integer);
      insert into zaznaczone(uzycie, id_sesji, id) values (120, 7, 1), (120, 7, 4), (120, 8, 2);
      create table adres(id_kontrahenta integer, od integer, miasto varchar(40) collate PL, ulica varchar(40) collate PL);
      insert into adres values (1, 70000, 'Kraków', 'Długa 1'), (1, 80100, 'Łódź', 'Piotrkowska 5'), (2, 1, 'Gdańsk', 'Polna 3');
      create table aktywnosc(id integer primary key, dataiczas datetime, opis varchar(40) collate PL);
      insert into aktywnosc values (1, '2024-02-01 08:30:00.000', 'rano'), (2, '2024-02-01 23:59:59.000', 'noc'),
        (3, '2024-02-02 00:00:00.000', 'jutro');
    )");
  }

  // Owns the test's database: it closes when the fixture is destroyed after the test. Result and
  // RunCases borrow it by reference and keep nothing of it.
  std::unique_ptr<Connection> c;
};

struct Case {
  std::string sql;
  // Written exactly as Result joins it, so the number of decimal places and the order of rows
  // count: "250.5" would not match "250.50".
  std::string expected;
};

// Builds the long chains of operators and the deep brackets for the tests of the nesting limit. A
// count of zero or less gives an empty text.
std::string Repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A DbError is recorded as a failure of its own statement and the loop goes on, so one bad case
// does not hide those after it; another kind of exception would end the test. The cases run in
// list order on one connection, which RepeatedShapesWithOtherValues needs, as its later statements
// meet what the earlier ones left in use.
void RunCases(Connection& c, const std::vector<Case>& cases) {
  for (const auto& k : cases) {
    try {
      EXPECT_EQ(Result(c, k.sql), k.expected) << k.sql;
    } catch (const DbError& e) {
      ADD_FAILURE() << k.sql << "\n  " << e.what();
    }
  }
}

// The expected texts pin types as well as values. Whole numbers divide to a whole number cut
// towards zero, so 7/2 is 3 and -7/2 is -3; a decimal(15,2) column plus an integer keeps its two
// places, 250.50; the average of the ids 1, 1, 2 and 4 is the whole number 2. With "+", 'a' + 'b'
// joins, but '1' + 1 is 2, because one number among the operands makes it an addition.
TEST_F(TranslatorTest, SelectsGiveWhatTheServerGives) {
  // Documents keep their date as a day number, and the statements subtract 36163 to get days since
  // 1900-01-01, the server's day 0: 80000 - 36163 = 43837, which is 2020-01-09. In the VAT case
  // the positions of document 10 give 5 * 10 + 3 * 2.5 = 57.5, and 57.5 * 23 / 100 = 13.225 rounds
  // up to 13.23; a binary floating-point rounding could fall to 13.22.
  RunCases(*c, {
      // top, also in subqueries and with distinct; hints with odd spacing
      {"select top 2 nazwa from kontrahent with (nolock) order by nazwa", "alfa;Lampa"},
      {"select top (1) nazwa from KONTRAHENT  with   ( NOLOCK )where id_kontrahenta=1", "Łukasz i syn"},
      {"select nazwa from kontrahent (nolock) where id_kontrahenta=2", "alfa"},
      {"select nazwa from kontrahent k with (nolock, readpast) where k.id_kontrahenta=2", "alfa"},
      {"select distinct top 2 kod_vat from pozycja order by kod_vat desc", "zw;8"},
      {"select k.nazwa, isnull((select top 1 numer from dokument_handlowy where id_kontrahenta=k.id_kontrahenta "
       "order by id_dokumentu_handlowego desc),'') from kontrahent k where k.id_kontrahenta in (1,3) order by 1",
       "Łukasz i syn|FV 2/2020;Zebra|"},
      {"select top 1 1 from ZAZNACZONE where UZYCIE=120 and ID_SESJI = 7", "1"},
      // isnull, text + text, numbers + numbers, NULL parts
      {"select isnull(nip,'brak') from kontrahent where id_kontrahenta=3", "brak"},
      {"select nazwisko+' '+imie_1 from pracownik where id_pracownika=1", "Kowalski Jan"},
      {"select NAZWISKO+' '+isnull(IMIE_1,'') from pracownik where id_pracownika=2", "Nowak "},
      {"select nazwisko+' '+imie_1 from pracownik where id_pracownika=2", "∅"},
      {"select id_kontrahenta+1, limit_kupiecki+vat_czynny from kontrahent where id_kontrahenta=2", "3|250.50"},
      {"select '1' + 1, 'a' + 'b', N'zażółć' + N'!'", "2|ab|zażółć!"},
      {"select rtrim(left(nazwa, 6)) +'/' +cast(vat_czynny as varchar) from kontrahent where id_kontrahenta=1",
       "Łukasz/1"},
      {"select dbo.TR_Func_Nazwa(2) + ' ' + numer from dokument_handlowy where id_dokumentu_handlowego=12",
       "alfa FV 3/2020"},
      {"select case when sym_wal<>'' then 'Waluta' else 'Złote' end+' '+numer from dokument_handlowy "
       "where id_dokumentu_handlowego=11",
       "Waluta FV 2/2020"},
      // text functions
      {"select replicate('ab', 3), replicate('x', 0), len('abc  '), len(''), len(12345)", "ababab||3|0|5"},
      {"select ltrim('  a '), rtrim('  a ')+'|', left('Łódź', 2), right('Łódź', 3), right('ab', 5), left('ab', 0)",
       "a |  a||Łó|ódź|ab|"},
      {"select substring('Żółty kot', 2, 4), substring('abc', 0, 2), charindex('ŁÓ', 'Wyłów łódkę'), "
       "charindex('x', 'abc'), charindex('a', 'banana', 3)",
       "ółty|a|3|0|4"},
      {"select replace('Ala ma ALE', 'al', 'X'), upper('żółw'), lower('ŁÓDŹ')", "Xa ma XE|ŻÓŁW|łódź"},
      {"select right('00' + cast(5 as varchar), 2), rtrim(replace(right('AB12 34', len('AB12 34')-2),' ',''))", "05|1234"},
      // numbers
      {"select round(2.675, 2), round(123.456, -1), round(2.679, 2, 1), round(-2.5, 0), round(7, 2)",
       "2.680|120.000|2.670|-3.0|7"},
      {"select abs(-3), abs(-2.5), sign(-4), sign(0), sign(2.5), 7/2, 7 % 3, -7/2", "3|2.5|-1|0|1|3|1|-3"},
      {"select p.ilosc/p.przelicznik, round(p.ilosc/p.przelicznik,4), p.ilosc*p.cena from pozycja p where id_pozycji=1",
       "2.5|2.5|50.000000"},
      {"select sum(round(p.ilosc/p.przelicznik,4)), p.jednostka from pozycja p with (nolock) "
       "where p.id_dok_handlowego=10 group by p.jednostka",
       "5.5|szt"},
      {"select sum(wartosc_netto), count(1), count(*), count(distinct id_kontrahenta), avg(id_kontrahenta), "
       "min(numer), max(wartosc_brutto) from dokument_handlowy",
       "118.40|4|4|3|2|FV 1/2020|123.00"},
      // cast and convert
      {"select cast('abcdef' as varchar(3)), cast(12.5 as decimal(10,2)), cast(7.9 as int), cast(-7.9 as int), "
       "cast(2.5 as float), convert(char(3), 'a') + '|'",
       "abc|12.50|7|-7|2.5|a  |"},
      {"select len(cast(cast(sum(round(wartosc_netto,2)) as decimal(16,2)) as varchar(20))) from dokument_handlowy",
       "6"},
      {"select convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),120) from dokument_handlowy dh "
       "where dh.id_dokumentu_handlowego=10",
       "2020-01-09"},
      {"select numer+' z dnia '+convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),120) "
       "from dokument_handlowy dh where dh.id_dokumentu_handlowego=11",
       "FV 2/2020 z dnia 2020-05-11"},
      {"select cast(80000-36163 as datetime), datepart( year, cast(80123-36163 as datetime)), "
       "datepart(month, cast(80123-36163 as datetime)), cast(datepart( year, cast(80123-36163 as datetime)) as varchar)",
       "2020-01-09 00:00:00.000|2020|5|2020"},
      {"select convert(varchar(20), dataiczas, 120), rtrim(convert(varchar(50),DATAICZAS,120)), "
       "convert(varchar(10), dataiczas, 104) from aktywnosc where id=1",
       "2024-02-01 08:30:00|2024-02-01 08:30:00|01.02.2024"},
      {"select cast((cast(4500001 as real)-1)/360000 as int), convert(varchar, 12)", "12|12"},
      // dates compared with text in the server's forms
      {"select opis from aktywnosc A where A.DATAICZAS between '01-02-2024 00:00:00' and '01-02-2024 23:59:59' "
       "order by id",
       "rano;noc"},
      {"select count(*) from aktywnosc where dataiczas >= '2024-02-02'", "1"},
      // functions and table functions of the database
      {"select dbo.TR_Func_Nazwa(1), dbo.TR_Func_Ile(1)", "Łukasz i syn|2"},
      {"select nazwa from kontrahent where dbo.TR_Func_Ile(id_kontrahenta) > 0 and dbo.TR_Func_Nazwa(id_kontrahenta) = "
       "'ALFA' order by dbo.TR_Func_Nazwa(id_kontrahenta)",
       "alfa"},
      {"select * from dbo.TR_Func_Dokumenty(1) order by numer", "FV 1/2020|123.00;FV 2/2020|12.42"},
      {"select d.numer from kontrahent k inner join dbo.TR_Func_Dokumenty (k.id_kontrahenta) d on d.wartosc_brutto < 0",
       "KOR 1/2020"},
      {"select k.nazwa, a.miasto from kontrahent k outer apply dbo.TR_Func_Adres(k.id_kontrahenta, 80000) a "
       "where k.id_kontrahenta <= 3 order by k.id_kontrahenta",
       "Łukasz i syn|Kraków;alfa|Gdańsk;Zebra|∅"},
      {"select k.nazwa, a.miasto from kontrahent k cross apply dbo.TR_Func_Adres(k.id_kontrahenta, 80200) a "
       "order by k.id_kontrahenta",
       "Łukasz i syn|Łódź;alfa|Gdańsk"},
      {"select count(*) from dokument_handlowy d outer apply dbo.TR_Func_Adres(d.id_kontrahenta, d.data_wystawienia) a "
       "where a.miasto = 'łódź'",
       "1"},
      // union, derived tables, nested IN, case, mixed joins
      {"select nazwa from kontrahent where id_kontrahenta=1 union select nazwa from kontrahent where id_kontrahenta<3 "
       "order by nazwa",
       "alfa;Łukasz i syn"},
      {"select count(*) from (select sym_kraju from kontrahent where id_kontrahenta=4 union select 'PL') x", "1"},
      {"select sym_kraju from kontrahent where id_kontrahenta=4 union all select 'PL'", "pl;PL"},
      {"select top 1 numer from dokument_handlowy union select top 1 nazwa from kontrahent order by 1", "FV 1/2020;Łukasz i syn"},
      {"select nazwa from kontrahent where id_kontrahenta=2 union all (select nazwa from kontrahent where "
       "id_kontrahenta=3) order by nazwa",
       "alfa;Zebra"},
      {"(select top 1 nazwa from kontrahent order by nazwa desc) union (select top 1 nazwa from kontrahent order by "
       "nazwa) order by 1",
       "alfa;ŻABA"},
      {"select count(*) from ( select distinct id_kontrahenta from dokument_handlowy group by id_kontrahenta)x", "3"},
      {" select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select pf.KOD_VAT, sum (pf.ilosc * "
       "pf.cena) s_netto  from POZYCJA_V pf  where pf.ID_DOK_HANDLOWEGO = 10 and   pf.KOD_VAT <> 'zw' group by "
       "pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc",
       "23|57.500000|13.23"},
      {"select numer from dokument_handlowy where id_dokumentu_handlowego in (select id_dokumentu_handlowego from "
       "dokument_handlowy with (nolock) where id_dok_oryginalnego in (select id_dok_oryginalnego from dokument_handlowy "
       "with (nolock) where id_dokumentu_handlowego =12)) order by 1",
       "FV 1/2020;FV 3/2020;KOR 1/2020"},
      {"select case vat_czynny when 1 then 'tak' else 'nie' end, case when e_mail is null then 'brak' when "
       "isnull(e_mail,'')<>'' then 'jest' else 'puste' end from kontrahent order by id_kontrahenta",
       "tak|jest;nie|puste;tak|brak;tak|jest;nie|jest"},
      {"select case sym_kraju when 'pl' then 'Polska' else 'inny' end from kontrahent where id_kontrahenta=1", "Polska"},
      {"select p.nazwa, s.stawka from pozycja p, dokument_handlowy d left outer join kontrahent k on "
       "(k.id_kontrahenta = d.id_kontrahenta and k.vat_czynny=1), stawka_vat s where p.id_dok_handlowego = "
       "d.id_dokumentu_handlowego and s.kod_vat = p.kod_vat and k.id_kontrahenta is not null order by p.id_pozycji",
       "Śruba|23.00;Nakrętka|23.00;Usługa|8.00"},
      {"select k.nazwa from kontrahent k inner join  zaznaczone z with (nolock)  on (k.id_kontrahenta=z.id and "
       "z.uzycie=120 and z.id_sesji=7) order by k.nazwa",
       "Lampa;Łukasz i syn"},
      // the compatibility level, literals, numbers glued to words, names in any case
      {"select compatibility_level from sys.databases where name=db_name()", "150"},
      {"select count(*) from kontrahent where id_kontrahenta=1and vat_czynny=1;", "1"},
      {"select Count(*) from KONTRAHENT K where k.ID_kontrahenta>=2and K.vat_czynny=0", "2"},
      {"select [nazwa] from \"kontrahent\" where id_kontrahenta = 3", "Zebra"},
      {"select 1 where 1=0", ""},
  });
}

// The rules checked here are those of a Polish collation that ignores case: 'ŁUKASZ' equals
// 'łukasz', but Ł is a letter of its own, so 'Lukasz' does not match. Spaces at the end do not
// count in "=". The same rules have to hold in IN, BETWEEN, LIKE, GROUP BY, DISTINCT, ORDER BY,
// min and max, also after isnull() or upper(), where SQLite no longer takes the collation from the
// column.
TEST_F(TranslatorTest, TextComparesAsOnTheServer) {
  // The order is a, l, ł, m, z, ż. So "between 'a' and 'm'" counts alfa, Lampa and Łukasz i syn,
  // while the set [a-l] takes alfa and Lampa but not Ł, and '%z%' does not find the Ż of ŻABA. The
  // e-mail of two spaces equals '', and the NULL one becomes '', which leaves 3 of the 5
  // contractors. 'PL' and 'pl' fall into one group of 4.
  RunCases(*c, {
      {"select count(*) from kontrahent where nazwa = 'ŁUKASZ I SYN'", "1"},
      {"select count(*) from kontrahent where nazwa = 'łukasz i syn   '", "1"},
      {"select count(*) from kontrahent where nazwa = 'Lukasz i syn'", "0"},
      {"select count(*) from kontrahent where isnull(e_mail,'')<>''", "3"},
      {"select count(*) from kontrahent where sym_kraju in ('pl')", "4"},
      {"select count(*) from kontrahent where sym_kraju not in ('PL', 'De')", "0"},
      {"select count(*) from kontrahent where nazwa between 'a' and 'm'", "3"},
      {"select count(*) from kontrahent where upper(nazwa) = 'żaba'", "1"},
      {"select nazwa from kontrahent where nazwa like 'ł%'", "Łukasz i syn"},
      {"select nazwa from kontrahent where nazwa like '%BR_'", "Zebra"},
      {"select nazwa from kontrahent where nazwa like '[a-l]%' order by nazwa", "alfa;Lampa"},
      {"select nazwa from kontrahent where nazwa not like '%z%' order by nazwa", "alfa;Lampa;ŻABA"},
      {"select count(*) from kontrahent where e_mail like 'zaba@x.pl'", "1"},
      {"select count(*) from kontrahent where '50%' like '50!%' escape '!'", "5"},
      {"select nazwa from kontrahent order by nazwa", "alfa;Lampa;Łukasz i syn;Zebra;ŻABA"},
      {"select nazwa from kontrahent order by isnull(nazwa, '') desc", "ŻABA;Zebra;Łukasz i syn;Lampa;alfa"},
      {"select sym_kraju, count(*) from kontrahent group by sym_kraju order by sym_kraju", "DE|1;PL|4"},
      {"select count(*) from (select distinct isnull(sym_kraju, '') s from kontrahent) x", "2"},
      {"select max(nazwa), min(isnull(nazwa,'')) from kontrahent", "ŻABA|alfa"},
  });
}

// A parameter or a text compared with a computed number is read as a number, as the server
// converts it; SQLite would otherwise compare the text as greater than every number.
TEST_F(TranslatorTest, TextValuesComparedWithComputedNumbers) {
  // The net values are 100, 10.1, 13.3 and -5, so two of them pass 12.5. In SQLite a bare decimal
  // column turns the text into a number by its affinity, but "wartosc_netto * 1" or isnull(...)
  // has no affinity, and the comparison with '12.5' would find 0 rows. For BETWEEN both bounds
  // need the conversion: doubled, 20.2 and 26.6 lie between 20 and 30. The last case guards the
  // other side: against a text column the parameter stays a text.
  struct Bound {
    std::string sql;
    // Bound to the question marks from left to right; empty where the text being compared is a
    // literal in the statement.
    std::vector<Param> params;
    std::string expected;
  } cases[] = {
      {"select count(*) from dokument_handlowy where wartosc_netto * 1 > ?", {Param("12.5")}, "2"},
      {"select count(*) from dokument_handlowy where isnull(wartosc_netto, 0) > ?", {Param("12.5")}, "2"},
      {"select count(*) from dokument_handlowy where ? < wartosc_netto + 0", {Param("12.5")}, "2"},
      {"select count(*) from dokument_handlowy where wartosc_netto > ?", {Param("12.5")}, "2"},
      {"select count(*) from dokument_handlowy where wartosc_netto * 2 between ? and ?", {Param("20"), Param("30")}, "2"},
      {"select count(*) from dokument_handlowy where isnull(dok_zablokowany, 0) = '1'", {}, "1"},
      {"select count(*) from dokument_handlowy where abs(wartosc_netto) >= '5.00'", {}, "4"},
      {"select count(*) from kontrahent where nazwa > ?", {Param("m")}, "2"},
  };
  // The loop stands here because RunCases passes no parameters. A DbError is not caught, so it
  // ends the test at that case.
  for (const auto& k : cases) EXPECT_EQ(Result(*c, k.sql, k.params), k.expected) << k.sql;
}

// The steps build on one another: later counts depend on rows that earlier statements changed,
// inserted or deleted, so their order has to stay. execute gives the number of rows the statement
// changed.
TEST_F(TranslatorTest, StatementsThatChangeData) {
  // Document 10 starts with dok_zablokowany 0, so the condition holds once and one row changes.
  // The count is what tells a caller that it was the one to set the flag.
  EXPECT_EQ(c->execute("update dokument_handlowy with (rowlock) set dok_zablokowany=1 where "
                       "id_dokumentu_handlowego=10 and dok_zablokowany=0"),
            1);
  // The same update again finds the flag at 1 already, so the condition fails and the count is 0;
  // that is no error.
  EXPECT_EQ(c->execute("update dokument_handlowy with (rowlock) set dok_zablokowany=1  where "
                       "id_dokumentu_handlowego=10 and dok_zablokowany=0"),
            0);
  // T-SQL allows DELETE without FROM, SQLite does not, so the translation has to add it. One row
  // has session 8. The next statement, with FROM, finds it gone and gives 0.
  EXPECT_EQ(c->execute("delete zaznaczone where uzycie=120 and id_sesji=8"), 1);
  EXPECT_EQ(c->execute("delete from zaznaczone where uzycie=120 and id_sesji=8"), 0);
  // This row is the one that the batch at the end of the test deletes: one row deleted and one
  // inserted there make its count of 2.
  EXPECT_EQ(c->execute("insert into zaznaczone(uzycie,id_sesji,id)  values(121,9,5)"), 1);
  // INTO is left out, as T-SQL allows. Contractors 1, 3 and 4 have vat_czynny = 1, hence 3 rows.
  EXPECT_EQ(c->execute("insert zaznaczone (uzycie, id_sesji, id) select 122, 9, id_kontrahenta from kontrahent "
                       "where vat_czynny = 1 order by nazwa"),
            3);
  // id_auto is filled in by SQLite in the order of insertion, so sorting by it shows that the
  // ORDER BY of the INSERT was kept: Lampa (4), Łukasz i syn (1), Zebra (3).
  EXPECT_EQ(Result(*c, "select id from zaznaczone where uzycie=122 order by id_auto"), "4;1;3");
  // One "+" joins texts and the "*" beside it works on a decimal, in the same SET list. The
  // parameter 2 picks contractor 2, whose limit goes from 250.5 to 501.00, still with two places
  // when read back.
  EXPECT_EQ(c->execute("update KONTRAHENT set NAZWA = nazwa + ' sp.j.', limit_kupiecki = limit_kupiecki * 2 where "
                       "id_kontrahenta = ?",
                       {Param(2LL)}),
            1);
  EXPECT_EQ(Result(*c, "select nazwa, limit_kupiecki from kontrahent where id_kontrahenta=2"), "alfa sp.j.|501.00");
  // Several statements in one text.
  EXPECT_EQ(c->execute("delete zaznaczone where uzycie = 121; insert into zaznaczone(uzycie, id_sesji, id) values (1, 1, 1)"), 2);
}

// TOP stands at the front of a T-SQL statement, but its translation, LIMIT, stands at the end, so
// the place of a question mark in the two texts differs. Values are given in the order of the
// T-SQL text.
TEST_F(TranslatorTest, ParametersKeepTheirOrder) {
  // The 2 belongs to TOP and the 1 to the condition: the first two names among contractors 2 to 5.
  // Were the values swapped, it would be one name among contractors 3 to 5, just "Lampa".
  EXPECT_EQ(Result(*c, "select top (?) nazwa from kontrahent where id_kontrahenta > ? order by nazwa",
                   {Param(2LL), Param(1LL)}),
            "alfa;Lampa");
  // The first question mark is joined with a text column and has to stay a text, not start an
  // addition. 'ZEBRA' finds the row without regard to case, and the stored spelling 'Zebra' comes
  // back.
  EXPECT_EQ(Result(*c, "select ? + nazwa from kontrahent where nazwa = ?", {Param("Firma "), Param("ZEBRA")}),
            "Firma Zebra");
}

// Statements that differ only in literal values share one translation (and one prepared
// statement); literals that shape the translation give statements of their own.
TEST_F(TranslatorTest, RepeatedShapesWithOtherValues) {
  // The cases come in groups of near neighbours, and the second would get the answer of the first
  // if too much were shared. Changing 1 to 2 in a condition changes just a value; changing it in
  // ORDER BY changes the column sorted by, as 3 to 4 in varchar(3) changes the length and 120 to
  // 104 the form of the date. The number of decimals shapes a result too: 2.5 * 2 is "5.0" and
  // 2.50 * 2 is "5.00", while 2.7 has the same scale as 2.5.
  RunCases(*c, {
      {"select nazwa from kontrahent where id_kontrahenta=1", "Łukasz i syn"},
      {"select nazwa from kontrahent where id_kontrahenta=2", "alfa"},
      {"select nazwa from kontrahent where nazwa = 'ZEBRA'", "Zebra"},
      {"select nazwa from kontrahent where nazwa = 'lampa'", "Lampa"},
      {"select top 1 nazwa from kontrahent order by nazwa", "alfa"},
      {"select top 2 nazwa from kontrahent order by nazwa", "alfa;Lampa"},
      {"select convert(varchar(10), dataiczas, 120) from aktywnosc where id=1", "2024-02-01"},
      {"select convert(varchar(10), dataiczas, 104) from aktywnosc where id=1", "01.02.2024"},
      {"select cast('abcdef' as varchar(3))", "abc"},
      {"select cast('abcdef' as varchar(4))", "abcd"},
      {"select nazwa, sym_kraju from kontrahent where id_kontrahenta in (3, 4) order by 1", "Lampa|pl;Zebra|DE"},
      {"select nazwa, sym_kraju from kontrahent where id_kontrahenta in (3, 4) order by 2", "Zebra|DE;Lampa|pl"},
      {"select 2.5 * 2", "5.0"},
      {"select 2.50 * 2", "5.00"},
      {"select 2.7 * 2", "5.4"},
  });
  // A literal in the select list has to survive the sharing in the column names as well: a column
  // without an alias is named by its own text, so the 5 is called "5". The names can be read
  // before the first call of next().
  auto rs = c->query("select 'abc' as x, 5, nazwa from kontrahent where id_kontrahenta = 4");
  EXPECT_EQ(rs->columnName(0), "x");
  EXPECT_EQ(rs->columnName(1), "5");
  // The statement has one question mark and gets no value. The literal 1 beside it must not be
  // counted or bound in its place, so query itself has to throw, before a row is read.
  EXPECT_THROW(c->query("select nazwa from kontrahent where id_kontrahenta = ? and vat_czynny = 1"), DbError);
}

// getdate() and TODAY() have to read the same clock. The expected day is taken from TODAY() and
// not written out, so the test does not depend on the time zone of the machine.
TEST_F(TranslatorTest, TheClockOfGetdate) {
  // A clock that stands still: midnight cannot fall between the call of TODAY() and the statements
  // that are compared with it.
  SetClock([] { return std::chrono::system_clock::from_time_t(1718000000); });
  std::string today = DayToIso(TODAY());
  EXPECT_EQ(Result(*c, "select convert(varchar(10), getdate(), 120)"), today);
  EXPECT_EQ(Result(*c, "select datepart(year, getdate())"), today.substr(0, 4));
  // The clock is set for the process and not for this connection, so the fixed time is given up
  // here; otherwise it would stay in force for the tests that run after this one.
  SetClock({});
}

// Here the text itself is compared, character by character, and nothing is run: wariant,
// raport_uzytkownika, F and G do not exist in the test database. A change in how the translator
// writes spaces, keywords or AS therefore breaks this test even when the results stay the same.
TEST_F(TranslatorTest, TranslatedText) {
  auto* sqlite = dynamic_cast<SqliteConnection*>(c.get());
  // ASSERT leaves the test at once, where EXPECT would go on to call translate through a null
  // pointer.
  ASSERT_NE(sqlite, nullptr);
  struct Text {
    std::string tsql, sqlite;
  } cases[] = {
      {"select top 1 id_wariantu from wariant with (nolock)  where id_raportu=5 order by id_raportu,nazwa",
       "SELECT id_wariantu FROM wariant WHERE id_raportu = 5 ORDER BY id_raportu, nazwa LIMIT 1"},
      {"select nazwisko+' '+imie_1 from pracownik where id_pracownika=1",
       "SELECT nazwisko || ' ' || imie_1 FROM pracownik WHERE id_pracownika = 1"},
      {"delete raport_uzytkownika where id_raportu=5 and id_uzytkownika=3",
       "DELETE FROM raport_uzytkownika WHERE id_raportu = 5 AND id_uzytkownika = 3"},
      {"select * from dbo.F(1) a outer apply dbo.G(a.x) g", "SELECT * FROM F(1) AS a LEFT JOIN G(a.x) AS g ON 1"},
      {"call KT_Faktura_Pre (10,1,2,80000,3)", "-- procedura KT_Faktura_Pre\nSELECT 10, 1, 2, 80000, 3"},
  };
  // The pairs fix what is dropped and what is rewritten: hints and the "dbo." prefix go, TOP
  // becomes LIMIT at the end, "+" between texts becomes "||", and OUTER APPLY becomes LEFT JOIN …
  // ON 1, whose condition is true for any row. A procedure call becomes a SELECT of its arguments
  // under a comment line with the procedure's name.
  for (const auto& k : cases) EXPECT_EQ(sqlite->translate(k.tsql), k.sqlite);
}

// Values that would take a function past what it can give are refused with a message, never
// wrapped round or worked on without end.
TEST_F(TranslatorTest, FunctionsRefuseValuesOutOfRange) {
  // Some values are just past a limit. replicate('abcd', 4611686018427387905) would need 2^64 + 4
  // bytes, which wraps to a harmless-looking 4 in 64 bits. 999.995 rounds to 1000.00, one digit
  // too many for decimal(5,2), while 999.994 is accepted further down as 999.99. A text is read
  // more strictly than a number: '12.7' is refused for INT although the number 7.9 is cut to 7,
  // and '1e3' is refused for DECIMAL although FLOAT takes it.
  struct Bad {
    std::string sql;
    // A part of the message that has to appear in it; the text around it may change without
    // breaking the test.
    std::string fragment;
  } cases[] = {
      {"select dateadd(day, 9223372036854775807, '2024-01-01')", "Data poza zakresem"},
      {"select dateadd(millisecond, -9223372036854775807, '2024-01-01')", "Data poza zakresem"},
      {"select dateadd(day, 2147483647, '2024-01-01')", "Data poza zakresem"},
      {"select dateadd(hour, -2147483648, '2024-01-01')", "Data poza zakresem"},
      {"select dateadd(year, 8000, '2024-01-01')", "Data poza zakresem"},
      {"select replicate('abcd', 4611686018427387905)", "za długi tekst"},
      {"select replicate('ab', 600000)", "za długi tekst"},
      // Conversions the server refuses: no number, a number out of the type, a number cut.
      {"select cast('abc' as int)", "Nie można zamienić tekstu „abc” na liczbę typu INT"},
      {"select cast('12abc' as int)", "na liczbę typu INT"},
      {"select cast('12.7' as int)", "na liczbę typu INT"},
      {"select convert(int, 'x')", "na liczbę typu INT"},
      {"select cast(99999999999 as int)", "Przepełnienie arytmetyczne przy zamianie na typ INT"},
      {"select cast('99999999999999999999' as bigint)", "Przepełnienie arytmetyczne przy zamianie na typ BIGINT"},
      {"select cast(300 as tinyint)", "na typ TINYINT"},
      {"select cast(-1 as tinyint)", "na typ TINYINT"},
      {"select cast(40000 as smallint)", "na typ SMALLINT"},
      {"select cast(1e19 as bigint)", "na typ BIGINT"},
      {"select cast('abc' as decimal(10,2))", "Nie można zamienić tekstu „abc” na liczbę typu DECIMAL(10,2)"},
      {"select cast('1e3' as decimal(10,2))", "na liczbę typu DECIMAL(10,2)"},
      {"select cast('' as decimal(10,2))", "na liczbę typu DECIMAL(10,2)"},
      {"select cast(123456.78 as decimal(5,2))", "Przepełnienie arytmetyczne przy zamianie na typ DECIMAL(5,2)"},
      {"select cast(999.995 as decimal(5,2))", "na typ DECIMAL(5,2)"},
      {"select cast('abc' as float)", "na liczbę typu FLOAT"},
      {"select cast(12.5 as varchar(2))", "liczba 12.5 nie mieści się w tekście o długości 2"},
      {"select cast(cast(1234.5 as decimal(10,2)) as char(5))", "liczba 1234.50 nie mieści się"},
      {"select cast(123456 as nvarchar(3))", "liczba 123456 nie mieści się"},
      {"select substring('abc', 2, -1)", "Ujemna długość w funkcji SUBSTRING"},
      // A value no number holds stops the statement, as the server's arithmetic overflow does.
      {"select 1e308 * 10", "Przepełnienie arytmetyczne"},
      {"select -1e308 * 10", "Przepełnienie arytmetyczne"},
      {"select cast(1e308 * 10 as varchar(30))", "Przepełnienie arytmetyczne"},
      {"select round(1e308 * 10, 2)", "Przepełnienie arytmetyczne"},
  };
  for (const auto& k : cases) {
    try {
      // The statement is run to its last row, not just prepared, because the functions do their
      // work while SQLite steps through the rows, and the refusal may come only then.
      Result(*c, k.sql);
      // Reached when nothing was thrown, that is, when the bad value was accepted.
      ADD_FAILURE() << k.sql;
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << k.sql << "\n  " << e.what();
    }
  }
  // The neighbours of the refused values that must still work. SUBSTRING counts positions from its
  // start even below 1: from -1 for 3 it covers -1, 0 and 1, so just "a" is left; from 5 for
  // 9223372036854775807 the end must be found without adding the two, which would overflow. ROUND
  // with 4294967297 digits would become 1 digit if cut to 32 bits, giving 1.3 for 1.25. In the
  // chain of "^" the powers from 1 to 67108864 make 134217727, and the last 1 takes the lowest bit
  // away: 134217726.
  RunCases(*c, {
      // substring from a start below 1 takes what the server takes
      {"select substring('abcdef', -1, 3), substring('abcdef', 0, 3), substring('abcdef', 1, 3), "
       "substring('abcdef', 5, 9223372036854775807), substring('abcdef', -9223372036854775807, 9223372036854775807)",
       "a|ab|abc|ef|"},
      {"select substring('Żółty', charindex('x', 'Żółty') - 1, 2), substring('abc', 4, 1), substring('abc', 2, 0)",
       "||"},
      // a whole number too long for CHAR / VARCHAR is "*", a text is cut
      {"select cast(123456 as varchar(3)), cast(12 as char(1)), cast('123456' as varchar(3)), cast(12 as varchar(2))",
       "*|*|123|12"},
      // texts the server reads as numbers
      {"select cast(' 12 ' as int), cast('' as int), cast('-7' as smallint), cast('+0012' as tinyint), "
       "cast(255 as tinyint), cast(-9.9 as int)",
       "12|0|-7|12|255|-9"},
      {"select cast(' 12.345 ' as decimal(10,2)), cast('-.5' as decimal(3,1)), cast(999.994 as decimal(5,2)), "
       "cast(7 as decimal(5,2)), cast(12.5 as decimal), cast('1e3' as float), cast('' as float)",
       "12.35|-0.5|999.99|7.00|13|1000|0"},
      // replicate and space with a negative count are NULL
      {"select replicate('a', -1), space(-1), replicate('a', 0) + '|', space(2) + '|'", "∅|∅|||  |"},
      // round with a count of digits beyond any value's (an int of 32 bits would wrap round)
      {"select round(1.25, 4294967297), round(123.456, -4294967295), round(1.5, 2147483647), round(1.5, -2147483648), "
       "round(123.456, -400), round(5, -400)",
       "1.25|0.000|1.5|0.0|0.000|0"},
      // signs before signs (written together they would start a comment in SQLite)
      {"select - -1, 2, -(-3), 4 - -1, - - - 5", "1|2|3|5|-5"},
      {"select count(*) from kontrahent where 1 = - -1 or 1 = 0", "5"},
      // bitwise exclusive or, also in a chain
      {"select 5 ^ 3, 1 ^ 2 ^ 4 ^ 8 ^ 16 ^ 32 ^ 64 ^ 128 ^ 256 ^ 512 ^ 1024 ^ 2048 ^ 4096 ^ 8192 ^ 16384 ^ 32768 ^ 65536 "
       "^ 131072 ^ 262144 ^ 524288 ^ 1048576 ^ 2097152 ^ 4194304 ^ 8388608 ^ 16777216 ^ 33554432 ^ 67108864 ^ 1",
       "6|134217726"},
      // chains of operators up to the limit
      {"select 1" + Repeated(" + 1", 250) + ", count(*) from kontrahent where 1=1" + Repeated(" and 1=1", 250) +
           " or 1=0" + Repeated(" or 1=0", 250),
       "251|5"},
      {"select dateadd(day, 2900000, '1801-01-01')", "9740-12-06 00:00:00.000"},
      {"select dateadd(hour, 1000000, '2024-01-01'), dateadd(hour, -1000000, '2024-01-01')", "2138-01-29 16:00:00.000|1909-12-03 08:00:00.000"},
  });
}

// A list of tens of thousands of values takes time by its length, and every value counts.
TEST_F(TranslatorTest, LongInLists) {
  // Two neighbouring short lengths and a very long one have to give the same answers; n is added
  // to a failure message to tell which length it was.
  for (int n : {100, 101, 40000}) {
    std::string numbers, texts;
    for (int i = 0; i < n; ++i) {
      // Counts down from n to 1, so the ids that exist, 1 to 5, stand at the very end of the list:
      // a list cut short or split without its last part would lose them.
      numbers += (i ? ", " : "") + std::to_string(n - i);
      // The one name that exists, 'alfa', stands in the middle, at i = 50 for a list of 100; the
      // others are k0, k1 and so on, which match no contractor.
      texts += (i ? ", '" : "'") + (i == n / 2 ? std::string("alfa") : "k" + std::to_string(i)) + "'";
    }
    EXPECT_EQ(Result(*c, "select count(*) from kontrahent where id_kontrahenta in (" + numbers + ")"), "5") << n;
    // NOT IN fails in the opposite way to IN: if a part of the list were left out, contractors
    // would appear here instead of going missing.
    EXPECT_EQ(Result(*c, "select count(*) from kontrahent where id_kontrahenta not in (" + numbers + ")"), "0") << n;
    EXPECT_EQ(Result(*c, "select count(*) from kontrahent where nazwa in (" + texts + ")"), "1") << n;
  }
}

// Bytes the translation uses among its own markers, written in a statement's names or in a
// definition sent as it is, stay what they are.
TEST_F(TranslatorTest, ControlBytesInNamesAndDefinitions) {
  std::string name = std::string("a\x01P0\x02b\x01");
  // The name in square brackets has to come back as the column's name byte for byte, with the byte
  // 0x01 inside it and at its end.
  EXPECT_EQ(c->query("select 7 as [" + name + "]")->columnName(0), name);
  c->execute("create table znaki (t varchar(10) default 'x\x01y')");
  // The row takes its text from the default in the table's definition, so reading it back shows
  // whether the byte 0x01 in that definition survived.
  c->execute("insert into znaki default values");
  EXPECT_EQ(Result(*c, "select t from znaki"), "x\x01y");
  // The same bytes given as a parameter have to match the stored text, so the byte must come
  // through the definition and through binding alike.
  EXPECT_EQ(Result(*c, "select count(*) from znaki where t = ?", {Param("x\x01y")}), "1");
}

TEST_F(TranslatorTest, UntranslatableStatementsAreRefusedWithTheirPlace) {
  struct Bad {
    std::string sql;
    std::string fragment;
    // Place in the statement as it was written, counted from 1: in "select @x" the variable is at
    // 8. A statement that ends too early is reported one past its last character, so 34 characters
    // give 35. For chains it is the place where the depth runs out: with 200 open brackets the
    // 55th "+" is refused, at 317, while without them it is the 255th, at 517. Brackets and
    // operators draw on the same limit.
    std::size_t position;
  } cases[] = {
      {"select top 10 percent nazwa from kontrahent", "TOP … PERCENT", 15},
      {"select nazwa from kontrahent with (fastfirstrow)", "nieznana wskazówka tabeli „fastfirstrow”", 36},
      {"select * from kontrahent k outer apply (select 1 a) q", "OUTER APPLY na czymś innym niż funkcja tabelaryczna", 28},
      {"select row_number() over (order by nazwa) from kontrahent", "funkcja okna (OVER)", 21},
      {"select @x", "zmienna „@x”", 8},
      {"select str(5)", "funkcja „str” nie jest obsługiwana", 8},
      {"select 'abc", "tekst w apostrofach bez zamknięcia", 8},
      {"select convert(varchar(10), getdate(), 999)", "styl CONVERT 999 dla daty", 40},
      {"update a set x=1 from kontrahent a", "UPDATE … FROM", 18},
      {"select * into #t from kontrahent", "SELECT … INTO", 10},
      {"with c as (select 1 a) select * from c", "wyrażenie WITH (CTE)", 1},
      {"select nazwa from kontrahent where", "niespodziewany koniec polecenia", 35},
      {"select * from sys.objects", "widok systemowy „sys.objects”", 15},
      {"select nazwa from kontrahent where nazwa = 'a' || 'b'", "operator „||”", 48},
      {"select cast(nazwa as xml) from kontrahent", "CAST na typ XML", 8},
      {"merge kontrahent using x on 1=1", "polecenie „MERGE”", 1},
      {"select nazwa from kontrahent order by nazwa for xml auto", "FOR XML", 45},
      {"select dbo2.f(1)", "funkcja spoza schematu dbo", 8},
      {"select nazwa from kontrahent where nazwa = all (select nazwa from kontrahent)", "porównanie z ALL/ANY/SOME", 44},
      {"exec @r = P 1", "wynik procedury w zmiennej", 6},
      {"call P(1) select 1", "tekst po wywołaniu procedury", 11},
      {"select convert(varchar(10), getdate(), 99999999999999)", "styl CONVERT 99999999999999", 40},
      {"select cast(1 as varchar(99999999999999999999))", "za duża liczba w typie VARCHAR", 26},
      {"select " + Repeated("(", 300) + "1" + Repeated(")", 300), "polecenie zagnieżdżone zbyt głęboko", 263},
      {"select 1 where " + Repeated("not ", 300) + "1=1", "polecenie zagnieżdżone zbyt głęboko", 1032},
      {"select " + Repeated("-+", 150) + "1", "polecenie zagnieżdżone zbyt głęboko", 262},
      // A chain of operators nests as deep as it is long.
      {"select 1" + Repeated("+1", 10000), "polecenie zagnieżdżone zbyt głęboko", 517},
      {"select 1 where 1=1" + Repeated(" and 1=1", 10000), "polecenie zagnieżdżone zbyt głęboko", 2049},
      {"select 1 where 1=1" + Repeated(" or 1=1", 10000), "polecenie zagnieżdżone zbyt głęboko", 1795},
      {"select 2" + Repeated("*2", 300), "polecenie zagnieżdżone zbyt głęboko", 517},
      {"select 1 where 1" + Repeated(" is null", 300), "polecenie zagnieżdżone zbyt głęboko", 2050},
      {"select " + Repeated("(", 200) + "1" + Repeated("+1", 200) + Repeated(")", 200),
       "polecenie zagnieżdżone zbyt głęboko", 317},
  };
  for (const auto& k : cases) {
    try {
      // query alone has to refuse, before a row is read, unlike the values out of range above.
      // Only a TranslationError is caught, so a statement passed on to SQLite and refused there
      // would not count as refused here.
      c->query(k.sql);
      ADD_FAILURE() << k.sql;
    } catch (const TranslationError& e) {
      EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << k.sql << "\n  " << e.what();
      // The place is given twice, in the message as "(znak 15)" and as a number from position(),
      // and the two have to agree.
      EXPECT_NE(std::string(e.what()).find("(znak " + std::to_string(k.position) + ")"), std::string::npos)
          << k.sql << "\n  " << e.what();
      EXPECT_EQ(e.position(), k.position) << k.sql;
      EXPECT_EQ(e.driverCode(), "TRANSLATE");
      // The error carries the statement as the caller wrote it, in T-SQL, since the position
      // refers to that text.
      EXPECT_EQ(e.statement(), k.sql);
    }
  }
}

// A join whose ON follows further joins joins them as one group (T-SQL's nested join): a contractor
// keeps its row when it has no document with positions, which a chain of joins would lose.
TEST_F(TranslatorTest, NestedJoinsJoinTheirGroupAsAWhole) {
  // Łukasz i syn has documents with three positions. Zebra has no document, and Lampa has document
  // 13 without a position; joined one after another, the inner join to pozycja would find no match
  // for either and drop both. As a group, the documents and positions are joined first, and the
  // two contractors keep a row with NULLs. In the second case session 7 leaves contractors 1 and
  // 4.
  RunCases(*c, {
      {"select k.nazwa, d.numer, p.nazwa from kontrahent k left outer join \r\n     dokument_handlowy d inner join "
       "\r\n     pozycja p on (p.id_dok_handlowego = d.id_dokumentu_handlowego)\r\n     on (d.id_kontrahenta = "
       "k.id_kontrahenta) where k.id_kontrahenta in (1, 3, 4) order by k.id_kontrahenta, p.id_pozycji",
       "Łukasz i syn|FV 1/2020|Śruba;Łukasz i syn|FV 1/2020|Nakrętka;Łukasz i syn|FV 2/2020|Usługa;Zebra|∅|∅;"
       "Lampa|∅|∅"},
      // nested twice, then a join of the whole after the closing ON
      {"select k.nazwa, p.nazwa, s.stawka from kontrahent k left join dokument_handlowy d inner join pozycja p "
       "left join stawka_vat s on s.kod_vat = p.kod_vat on p.id_dok_handlowego = d.id_dokumentu_handlowego on "
       "d.id_kontrahenta = k.id_kontrahenta inner join zaznaczone z on z.id = k.id_kontrahenta and z.id_sesji = 7 "
       "order by k.nazwa, p.nazwa",
       "Lampa|∅|∅;Łukasz i syn|Nakrętka|23.00;Łukasz i syn|Śruba|23.00;Łukasz i syn|Usługa|8.00"},
  });
  auto* sqlite = dynamic_cast<SqliteConnection*>(c.get());
  ASSERT_NE(sqlite, nullptr);
  // SQLite keeps the group together by the brackets around the two inner tables, so they must be
  // in the text; the brackets the statement had around its conditions are not needed and go.
  EXPECT_EQ(sqlite->translate("select k.nazwa from kontrahent k left outer join dokument_handlowy d inner join pozycja p "
                              "on (p.id_dok_handlowego = d.id_dokumentu_handlowego) on (d.id_kontrahenta = k.id_kontrahenta)"),
            "SELECT k.nazwa FROM kontrahent AS k LEFT JOIN (dokument_handlowy AS d JOIN pozycja AS p ON "
            "p.id_dok_handlowego = d.id_dokumentu_handlowego) ON d.id_kontrahenta = k.id_kontrahenta");
  // the group's own ON is still required
  try {
    // Two joins, but one ON: the inner join takes it, and the left join is still waiting for its
    // own when "where" comes.
    c->query("select 1 from kontrahent k left join dokument_handlowy d inner join pozycja p on "
             "(p.id_dok_handlowego = d.id_dokumentu_handlowego) where 1 = 1");
    ADD_FAILURE();
  } catch (const TranslationError& e) {
    // The message has to name both what was expected and the word found instead, which shows that
    // the parser refused the statement at the missing ON and not somewhere later.
    EXPECT_NE(std::string(e.what()).find("oczekiwano „ON”, jest „where”"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kv::db
