/*
 * Tests the translation of filters and sort orders, written with record prefixes such as "DOKH:",
 * into SQL over table aliases. A text that parses as an expression is rebuilt from its parts,
 * another is rewritten piece by piece, and one that could break out of the statement is refused
 * with a message. Callers join the result to their own conditions with "and", so an OR at the root
 * must come back in parentheses. Some tests compare the SQL text, others run it on a small SQLite
 * database in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/filter.h"

namespace kv::sulrun {
namespace {

// The less obvious cases: "~<" means not less and becomes ">=", and "&" joins texts and becomes
// "+". ROUND takes a step, so 0.01 becomes 2 decimal places. A function that gives a number but
// stands as a condition, such as INSTRING or INLIST, gets "<> 0", unless the filter already
// compares it.
TEST(PrzygotujFiltr, FiltersBecomeConditionsOverTheAlias) {
  struct Case {
    const char* filter;
    const char* sql;
  } cases[] = {
      {"DOKH:ID_FIRMY = 1", "a.ID_FIRMY = 1"},
      {"DOKH:ID_FIRMY = 1 AND DOKH:DATA_WYSTAWIENIA >= 80000", "a.ID_FIRMY = 1 and a.DATA_WYSTAWIENIA >= 80000"},
      {"dokh:ID_FIRMY=1 and(dokh:TRYBREJESTRACJI<>3 OR dokh:MP=1)",
       "a.ID_FIRMY = 1 and (a.TRYBREJESTRACJI <> 3 or a.MP = 1)"},
      {"NOT DOKH:ZAKSIEGOWANY = 1", "not (a.ZAKSIEGOWANY = 1)"},
      {"~(DOKH:ZAKSIEGOWANY = 1)", "not ((a.ZAKSIEGOWANY = 1))"},
      {"DOKH:A ~= 2 AND DOKH:B =< 3 AND DOKH:C => 4 AND DOKH:D ~< 5 AND DOKH:E ~> 6",
       "a.A <> 2 and a.B <= 3 and a.C >= 4 and a.D >= 5 and a.E <= 6"},
      {"UPPER(DOKH:NUMER) = 'FV/1/2024'", "upper(a.NUMER) = 'FV/1/2024'"},
      {"CLIP(DOKH:NUMER) & '/K' = 'FV/1/K'", "rtrim(a.NUMER) + '/K' = 'FV/1/K'"},
      {"SUB(DOKH:NUMER, 1, 2) = 'FV'", "substring(a.NUMER, 1, 2) = 'FV'"},
      {"INSTRING('KOREKTA', UPPER(DOKH:UWAGI), 1, 1)", "charindex('KOREKTA', upper(a.UWAGI), 1) <> 0"},
      {"INSTRING('X', DOKH:UWAGI, 1, 1) > 0 OR DOKH:ID = 5", "(charindex('X', a.UWAGI, 1) > 0 or a.ID = 5)"},
      {"DOKH:ID = 1 OR DOKH:ID = 2 AND DOKH:MP = 1", "(a.ID = 1 or a.ID = 2 and a.MP = 1)"},
      {"(DOKH:ID = 1 OR DOKH:ID = 2)", "(a.ID = 1 or a.ID = 2)"},
      {"INLIST(DOKH:TYP, 'FV', 'PA')", "case when a.TYP = 'FV' then 1 when a.TYP = 'PA' then 2 else 0 end <> 0"},
      {"ROUND(DOKH:KWOTA, 0.01) = 12.5", "round(a.KWOTA, 2) = 12.5"},
      {"DOKH:ID = 1 XOR DOKH:ID = 2", "(case when a.ID = 1 then 1 else 0 end + case when a.ID = 2 then 1 else 0 end) = 1"},
      {"-DOKH:SALDO > 0", "-a.SALDO > 0"},
      {"DOKH:ID_FIRMY = 1 AND SQL(a.ID_KONTRAHENTA IN (select id from zaznaczone where uzycie=120))",
       "a.ID_FIRMY = 1 and (a.ID_KONTRAHENTA IN (select id from zaznaczone where uzycie=120))"},
      {"SQL('DOKH:KWOTA > 0')", "(a.KWOTA > 0)"},
      {"  DOKH:ID = 7  \r\n", "a.ID = 7"},
  };
  // The arguments after the text are the first and second prefix, then the alias for each of them.
  // An empty second prefix means that there is only one.
  for (const auto& c : cases) EXPECT_EQ(PRZYGOTUJFILTR(c.filter, "DOKH:", "", "a.", ""), c.sql) << c.filter;
}

TEST(PrzygotujFiltr, OrdersBecomeOrderLists) {
  struct Case {
    const char* order;
    const char* sql;
  } cases[] = {
      {"DOKH:DATA_WYSTAWIENIA", "A.DATA_WYSTAWIENIA"},
      {"DOKH:DATA_WYSTAWIENIA,-DOKH:NUMER", "A.DATA_WYSTAWIENIA, A.NUMER desc"},
      {"-DOKH:DATA_WYSTAWIENIA, +DOKH:NUMER", "A.DATA_WYSTAWIENIA desc, A.NUMER"},
      {"-UPPER(DOKH:NUMER),DOKH:ID", "upper(A.NUMER) desc, A.ID"},
      {"-DOKH:ID", "A.ID desc"},
  };
  // The call is the same as for a filter, so the text itself decides: "-DOKH:ID" is a descending
  // order, while "-DOKH:SALDO > 0" above is a condition with a negated field.
  for (const auto& c : cases) EXPECT_EQ(PRZYGOTUJFILTR(c.order, "DOKH:", "", "A.", ""), c.sql) << c.order;
}

TEST(PrzygotujFiltr, TwoPrefixesAndOtherPrefixes) {
  // Each prefix gets the alias at its own place, and both may stand on the two sides of one
  // comparison.
  EXPECT_EQ(PRZYGOTUJFILTR("DOKF:ID_TYPU = TYPDF1:ID AND TYPDF1:SYMBOL = 'KP'", "DOKF:", "TYPDF1:", "A.", "C."),
            "A.ID_TYPU = C.ID and C.SYMBOL = 'KP'");
  EXPECT_EQ(PRZYGOTUJFILTR("DOKF:DATA,-TYPDF1:SYMBOL", "DOKF:", "TYPDF1:", "A.", "C."), "A.DATA, C.SYMBOL desc");
  // A field of a prefix that was not given stays as written.
  EXPECT_EQ(PRZYGOTUJFILTR("HIS:DATA > 5 AND ART:ID = 1", "ART:", "", "a.", ""), "HIS:DATA > 5 and a.ID = 1");
  // An alias without its point gets one; an empty alias leaves bare column names.
  EXPECT_EQ(PRZYGOTUJFILTR("ART:ID = 1", "ART", "", "art", ""), "art.ID = 1");
  EXPECT_EQ(PRZYGOTUJFILTR("ART:ID = 1", "ART:", "", "", ""), "ID = 1");
}

// Quoted texts are carried over as values. Apostrophes stay doubled as SQL needs them, while the
// runtime's escapes are resolved: "<13,10>" becomes CR LF and "0{3}" becomes "000".
TEST(PrzygotujFiltr, ValuesNeverLeaveTheirQuotes) {
  struct Case {
    const char* filter;
    const char* sql;
  } cases[] = {
      {"KON:NAZWA = 'O''Brien'", "a.NAZWA = 'O''Brien'"},
      {"KON:NAZWA = 'x'' OR 1=1 --'", "a.NAZWA = 'x'' OR 1=1 --'"},
      {"KON:NAZWA = 'KON:NIP'", "a.NAZWA = 'KON:NIP'"},                // a prefix inside a text is text
      {"KON:NAZWA = 'a<<b{{c'", "a.NAZWA = 'a<b{c'"},                  // the runtime's escapes
      {"KON:UWAGI = 'x<13,10>y'", "a.UWAGI = 'x\r\ny'"},
      {"KON:KOD = '0{3}'", "a.KOD = '000'"},
      {"KON:NAZWA = 'Zażółć'", "a.NAZWA = 'Zażółć'"},
      {"KON:NAZWA = ''''", "a.NAZWA = ''''"},
  };
  for (const auto& c : cases) EXPECT_EQ(PRZYGOTUJFILTR(c.filter, "KON:", "", "a.", ""), c.sql) << c.filter;

  // The result runs as one condition: the value with its apostrophes matches itself only.
  auto db = kv::db::OpenSqlite(":memory:", true);
  db->execute("create table k (nazwa text)");
  // The second row holds the same text as the second filter. If the value left its quotes, "OR
  // 1=1" would count all three rows and not one.
  db->execute("insert into k values ('O''Brien'), ('x'' OR 1=1 --'), ('inny')");
  for (const char* filter : {"KON:NAZWA = 'O''Brien'", "KON:NAZWA = 'x'' OR 1=1 --'"}) {
    std::string where = PRZYGOTUJFILTR(filter, "KON:", "", "a.", "");
    auto rs = db->query("select count(*) from k a where " + where);
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->text(0), "1") << where;
  }
}

// Callers join the condition to their own with " and ": a filter with OR at its root keeps every
// condition of the caller for every row.
TEST(PrzygotujFiltr, AFilterWithOrJoinedToTheCallersConditions) {
  auto db = kv::db::OpenSqlite(":memory:", true);
  db->execute("create table d (id integer, id_firmy integer)");
  db->execute("insert into d values (1, 1), (2, 1), (1, 2), (2, 2), (3, 1)");
  // Of the five rows, two are of company 1 with id 1 or 2. Without the parentheses "and" would
  // bind first and the row (2, 2) would be counted as well, giving 3.
  std::string where = "a.id_firmy = 1 and " + PRZYGOTUJFILTR("DOKH:ID = 1 OR DOKH:ID = 2", "DOKH:", "", "a.", "");
  auto rs = db->query("select count(*) from d a where " + where);
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "2") << where;
}

TEST(PrzygotujFiltr, TextsThatAreNotExpressionsAreRewrittenPieceByPiece) {
  // Not an expression (raw SQL with a point): fields and operators mapped, the rest as it is.
  EXPECT_EQ(PRZYGOTUJFILTR("DOKH:ID in (select d.ID from dok d where d.X ~= 'a''b')", "DOKH:", "", "a.", ""),
            "a.ID in (select d.ID from dok d where d.X <> 'a''b')");
  // The comparison has no right side, so it does not parse; it is still mapped, and the blank at
  // the end is cut.
  EXPECT_EQ(PRZYGOTUJFILTR("DOKH:ID = ", "DOKH:", "", "a.", ""), "a.ID =");
  // An OR goes in parentheses on this path too.
  EXPECT_EQ(PRZYGOTUJFILTR("DOKH:ID = 5 OR DOKH:ID in (select d.ID from dok d)", "DOKH:", "", "a.", ""),
            "(a.ID = 5 OR a.ID in (select d.ID from dok d))");
}

// A text that could end the caller's statement, hide its conditions or exhaust the stack never
// reaches the statement: the person is told why, and the condition selects nothing.
TEST(PrzygotujFiltr, UnsafeTextsAreRefused) {
  // The depth cases come in pairs of a kind: 3000 dashes in a row already read as an SQL comment,
  // so only dashes with blanks between them reach the limit of nesting. In "'a''" the doubled
  // apostrophe is a character of the text, which therefore never closes.
  struct Case {
    std::string filter;
    const char* why;
  } cases[] = {
      {"KON:NAZWA = 'x' OR 1=1 --", "komentarz SQL („--”)"},
      {"KON:NAZWA = 'x' OR 1=1 /* reszta", "komentarz SQL („/*”)"},
      {"KON:ID = 1; delete from kontrahent", "średnik („;”)"},
      {"KON:NAZWA = 'abc", "niezamknięty apostrof"},
      {"KON:NAZWA = 'a''", "niezamknięty apostrof"},
      {"SQL(a.ID = 1 --)", "komentarz SQL („--”)"},
      {"SQL('a.NAZWA = ''abc')", "SQL(…) ma niezamknięty apostrof"},
      {"SQL('a.ID = 1; drop table x')", "SQL(…) zawiera średnik"},
      {"KON:NAZWA = \"x'\" OR 1=1", "cudzysłów"},
      {"SQL(a.[it's] = 1) OR KON:NAZWA = '", "nawias kwadratowy"},
      {std::string(3000, '(') + "KON:ID = 1" + std::string(3000, ')'), "zagnieżdżony zbyt głęboko (ponad 256 poziomów)"},
      {std::string(3000, '~') + "KON:ID = 1", "zagnieżdżony zbyt głęboko"},
      {"KON:ID = " + std::string(3000, '-') + "1", "komentarz SQL"},
      {"KON:ID = " + [] { std::string s; for (int i = 0; i < 3000; ++i) s += "- "; return s; }() + "1",
       "zagnieżdżony zbyt głęboko"},
      {"UPPER(" + [] { std::string s; for (int i = 0; i < 3000; ++i) s += "LOWER("; return s; }() + "KON:NAZWA" +
           std::string(3001, ')') + " = 'A'",
       "zagnieżdżony zbyt głęboko"},
  };
  for (const auto& c : cases) {
    // A new script for each case, so its log holds the message of this case alone.
    automation::Script script;
    EXPECT_EQ(PRZYGOTUJFILTR(c.filter, "KON:", "", "a.", ""), kRefusedFilter) << c.filter.substr(0, 60);
    // The reason is left in two places, the error text for the calling code and the message for
    // the person, and both are checked.
    EXPECT_EQ(ERRORCODE(), kErrInvalidFilter);
    EXPECT_NE(ERROR().find(c.why), std::string::npos) << ERROR();
    auto shown = script.Log();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(c.why), std::string::npos) << shown[0].text;
  }
  // Inside quoted texts the same characters are values.
  EXPECT_EQ(PRZYGOTUJFILTR("KON:NAZWA = 'a -- b; /* c \" [d]'", "KON:", "", "a.", ""), "a.NAZWA = 'a -- b; /* c \" [d]'");
}

// The caller's own conditions hold whatever the list's filter says.
TEST(PrzygotujFiltr, TheCallersConditionsHoldOnEveryPath) {
  // Takes the messages of the filters that are refused below.
  automation::Script script;
  auto db = kv::db::OpenSqlite(":memory:", true);
  db->execute("create table k (id integer, id_firmy integer, nazwa text)");
  // All 40 rows belong to company 1 and the query asks for company 2. A count other than 0 means
  // that the filter has loosened the caller's condition.
  for (int i = 1; i <= 40; ++i)
    db->execute("insert into k values (" + std::to_string(i) + ", 1, 'k" + std::to_string(i) + "')");
  auto count = [&](const std::string& where) {
    auto rs = db->query("select count(*) from k a where a.id_firmy = 2 and " + where);
    rs->next();
    return rs->text(0);
  };
  for (const char* filter : {"KON:NAZWA = 'x' OR 1=1 --", "KON:NAZWA = 'x' OR 1=1", "KON:ID = 5 OR KON:ID in (select 1)",
                             "KON:ID = 5 OR 1=1 XOR KON:ID = 5", "KON:ID = - -1 OR 1=1", "KON:ID = - - - -1 OR 1=1"})
    EXPECT_EQ(count(PRZYGOTUJFILTR(filter, "KON:", "", "a.", "")), "0") << filter;
  // "B." is a plain piece of text and not a record prefix, so this filter takes the way of simple
  // replacement, where the OR must be enclosed too.
  EXPECT_EQ(count(PRZYGOTUJFILTR("B.ID = 5 OR 1=1", "", "B.", "", "a.")), "0");
}

// XOR: exactly one side holds; a chain holds for an odd count, and grows with its length only.
TEST(PrzygotujFiltr, ExclusiveOrAndItsChains) {
  auto db = kv::db::OpenSqlite(":memory:", true);
  db->execute("create table k (id integer)");
  for (int i = 1; i <= 12; ++i) db->execute("insert into k values (" + std::to_string(i) + ")");
  auto count = [&](const std::string& filter) {
    auto rs = db->query("select count(*) from k a where " + PRZYGOTUJFILTR(filter, "KON:", "", "a.", ""));
    rs->next();
    return rs->text(0);
  };
  EXPECT_EQ(count("KON:ID <= 6 XOR KON:ID >= 4"), "9");                 // 1-3 and 7-12
  // Row 5 meets all three conditions, an odd count, and comes back; rows 4 and 6 meet two and stay
  // out.
  EXPECT_EQ(count("KON:ID <= 6 XOR KON:ID >= 4 XOR KON:ID = 5"), "10");  // and 5 again
  std::string chain = "KON:ID = 1";
  // If each XOR wrote its sides out twice, the text would double with every link. The bound of
  // four times the input's length rules that out for 2000 links.
  for (int i = 0; i < 2000; ++i) chain += " XOR KON:ID = 1";
  EXPECT_LT(PRZYGOTUJFILTR(chain, "KON:", "", "a.", "").size(), chain.size() * 4);
}

TEST(PrzygotujFiltr, PrefixesThatAreNotRecordPrefixesReplaceText) {
  // ",-KON:" is no record prefix, so it is replaced as text, which here turns descending fields
  // into ascending ones. The first field has no comma before it and stays as written.
  EXPECT_EQ(PRZYGOTUJFILTR("KON:ID_FIRMY,-KON:NAZWA,-KON:NIP", ",-KON:", "", ",KON:", ""),
            "KON:ID_FIRMY,KON:NAZWA,KON:NIP");
  // "B." is replaced only where it stands by itself: not inside the quoted text, and not as the
  // end of "BB.".
  EXPECT_EQ(PRZYGOTUJFILTR("B.NAZWA = 'B.X' AND BB.Y = 1", "", "B.", "", "ART:"), "ART:NAZWA = 'B.X' AND BB.Y = 1");
}

TEST(PrzygotujFiltr, EmptyInputGivesEmptyText) {
  EXPECT_EQ(PRZYGOTUJFILTR("", "DOKH:", "", "a.", ""), "");
  // A text of blanks counts as empty, so callers can test the result for emptiness before joining
  // it.
  EXPECT_EQ(PRZYGOTUJFILTR("   ", "DOKH:", "", "a.", ""), "");
}

TEST(DodajKomponentFiltra, AddsConditionsInParentheses) {
  std::string f;
  // The new condition comes first and the filter collected so far second. Each condition gets its
  // own parentheses, so an OR inside one cannot reach across the "and" that joins them.
  f = DODAJKOMPONENTFILTRA("A.DOSTAWCA<>1 and A.ODBIORCA<>1", f);
  EXPECT_EQ(f, "(A.DOSTAWCA<>1 and A.ODBIORCA<>1)");
  // A blank condition adds nothing, not even empty parentheses, which would not be valid SQL.
  f = DODAJKOMPONENTFILTRA("   ", f);
  EXPECT_EQ(f, "(A.DOSTAWCA<>1 and A.ODBIORCA<>1)");
  f = DODAJKOMPONENTFILTRA("a.id_grupy=3 or a.id_grupy=4", f);
  EXPECT_EQ(f, "(A.DOSTAWCA<>1 and A.ODBIORCA<>1) and (a.id_grupy=3 or a.id_grupy=4)");
  EXPECT_EQ(DODAJKOMPONENTFILTRA("", ""), "");
}

}  // namespace
}  // namespace kv::sulrun
