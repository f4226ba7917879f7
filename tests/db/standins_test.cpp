// Stand-ins for the product database's functions, table functions and procedures.
#include <gtest/gtest.h>

#include "platform/db/standins.h"

namespace kv::db {
namespace {

// Reads the current result set to its end and goes no further, so a caller can move on with
// nextResult and call it again.
std::vector<std::string> Rows(ResultSet& rs) {
  std::vector<std::string> out;
  while (rs.next()) {
    std::string line;
    for (int i = 0; i < rs.columnCount(); ++i) line += (i ? "|" : "") + rs.text(i);
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> Rows(Connection& c, std::string_view sql, const std::vector<Param>& params = {}) {
  auto rs = c.query(sql, params);
  return Rows(*rs);
}

// Only DbError is turned into text; another kind of exception passes through and fails the test.
// "<no error>" contains none of the fragments looked for, so a call that wrongly succeeds fails
// its check too.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e.what();
  }
  return "<no error>";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StandInsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the class. StandIns() is one catalogue for the whole
  // process, so the definitions made here serve every connection the tests open.
  static void SetUpTestSuite() {
    auto& s = StandIns();
    // The body is a bare expression, not a select, and a parameter may be marked with a colon or
    // with @.
    s.add(ScalarFunction{.name = "T_Func_Dodaj", .parameters = {"a", "b"}, .returns = "INTEGER", .sql = ":a + @b"});
    // Here the body is a whole select. When it finds no row the function gives null, as the call
    // with 99 checks.
    s.add(ScalarFunction{.name = "T_Func_Nazwa",
                         .parameters = {"id"},
                         .returns = "VARCHAR(40)",
                         .sql = "select nazwa from t_kontrahent where id = :id"});
    s.add(ScalarFunction{.name = "T_Func_Ean",
                         .parameters = {"digits"},
                         .returns = "VARCHAR(13)",
                         .native = [](StandInContext&, const std::vector<SqlValue>& a) -> SqlValue {
                           const auto* d = std::get_if<std::string>(&a[0]);
                           // A null argument, or one that is not text, holds no string, so the
                           // function answers null.
                           if (!d) return nullptr;
                           int sum = 0;
                           // Digits at even indexes weigh 1 and those at odd indexes 3. For
                           // 590123412345 the sum is 83.
                           for (std::size_t i = 0; i < d->size(); ++i) sum += (d->at(i) - '0') * (i % 2 ? 3 : 1);
                           // The check digit fills the sum up to the next ten: 83 gives 10 - 3 =
                           // 7. The outer remainder turns 10 into 0 when the sum already ends in
                           // 0.
                           return *d + std::to_string((10 - sum % 10) % 10);
                         }});
    s.add(ScalarFunction{.name = "T_Func_Ile",
                         .parameters = {},
                         .returns = "INTEGER",
                         .native = [](StandInContext& c, const std::vector<SqlValue>&) -> SqlValue {
                           // A native body can query the database through its context, even while
                           // the statement that called it is still running.
                           return c.value("select count(*) from t_kontrahent");
                         }});
    s.add(ScalarFunction{.name = "T_Func_Blad",
                         .parameters = {"x"},
                         .returns = "INTEGER",
                         .native = [](StandInContext&, const std::vector<SqlValue>&) -> SqlValue {
                           throw DbError("X", "zły argument");
                         }});
    // Picks the latest row whose od is not after the given value: for id 1, 150 finds the row from
    // 100 and 250 the one from 200. The parameter data is used twice, once as a column of the
    // result.
    s.add(TableFunction{.name = "T_Func_Adres",
                        .parameters = {"id", "data"},
                        .sql = "select a.miasto, a.ulica, :data as na_dzien from t_adres a where a.id_kontrahenta = :id "
                               "and a.od <= :data order by a.od desc limit 1"});
    // A native body has no select to take column names and types from, so they are listed here.
    // The declared VARCHAR also lets opis be compared without regard to case.
    s.add(TableFunction{.name = "T_Func_Ciag",
                        .parameters = {"n"},
                        .columns = {{"nr", "INTEGER"}, {"opis", "VARCHAR(10)"}},
                        .native = [](StandInContext&, const std::vector<SqlValue>& a) {
                          Table t;
                          // std::get throws when the argument is not an integer. Zero or a
                          // negative number gives a table without rows.
                          long long n = std::get<long long>(a[0]);
                          for (long long i = 1; i <= n; ++i) t.rows.push_back({i, "Pozycja " + std::to_string(i)});
                          return t;
                        }});
    // The update gives no result set and the last entry holds two selects, so a call yields three
    // sets. Both parameters are shared by all the statements.
    s.add(Procedure{.name = "T_Proc_Dwa",
                    .parameters = {"id", "dopisek"},
                    .sql = {"update t_kontrahent set nazwa = nazwa || :dopisek where id = :id",
                            "select id, nazwa from t_kontrahent where id = :id",
                            "select count(*) as ile from t_kontrahent; select 'koniec'"}});
    s.add(Procedure{.name = "T_Proc_Cpp",
                    .parameters = {"n"},
                    .native = [](StandInContext& c, const std::vector<SqlValue>& a) {
                      std::vector<Table> out;
                      // Builds one table for each number from 1 to n, so the argument decides how
                      // many result sets come back; 0 gives none.
                      for (long long i = 0; i < std::get<long long>(a[0]); ++i)
                        out.push_back(c.select("select ? as nr, null as pusty", {SqlValue(i + 1)}));
                      return out;
                    }});
    s.add(Procedure{.name = "T_Proc_Zapisz",
                    .parameters = {"nazwa"},
                    .sql = {"insert into t_kontrahent(nazwa) values(:nazwa)"}});
  }

  void SetUp() override {
    c = OpenSqlite(":memory:", true);
    c->executeNative(
        "create table t_kontrahent(id integer primary key, nazwa varchar(40) collate PL);"
        "insert into t_kontrahent values(1, 'Alfa'), (2, 'Łoś'), (3, 'Żuraw');"
        "create table t_adres(id_kontrahenta integer, od integer, miasto varchar(30) collate PL, ulica varchar(30) collate PL);"
        "insert into t_adres values(1, 100, 'Kraków', 'Długa 1'), (1, 200, 'Łódź', 'Krótka 2'), (2, 50, 'Gdańsk', 'Polna 3');");
  }

  std::unique_ptr<Connection> c;
};

TEST_F(StandInsTest, ScalarFunctionsInSqlAndCpp) {
  // The functions are called with and without the dbo prefix and in any case. The last query calls
  // one for each row of the table.
  struct Case {
    std::string sql, expected;
  } cases[] = {
      {"select T_Func_Dodaj(2, 3)", "5"},
      {"select dbo.T_Func_Dodaj(2, 3)", "5"},
      {"select DBO.t_func_nazwa(2)", "Łoś"},
      {"select T_Func_Nazwa(99) is null", "1"},
      {"select dbo.T_Func_Ean('590123412345')", "5901234123457"},
      {"select dbo.T_Func_Ean(null) is null", "1"},
      {"select dbo.T_Func_Ile()", "3"},
      {"select id from t_kontrahent where dbo.T_Func_Nazwa(id) = 'Żuraw'", "3"},
  };
  for (const auto& k : cases) EXPECT_EQ(Rows(*c, k.sql), std::vector<std::string>{k.expected}) << k.sql;
  // The error comes from query itself, before a row is asked for, and names the function as well
  // as the text thrown inside it.
  std::string error = ErrorOf([&] { c->query("select dbo.T_Func_Blad(1)"); });
  EXPECT_TRUE(Contains(error, "T_Func_Blad")) << error;
  EXPECT_TRUE(Contains(error, "zły argument")) << error;
  EXPECT_TRUE(Contains(ErrorOf([&] { c->query("select T_Func_Dodaj(1)"); }), "T_Func_Dodaj"));
}

TEST_F(StandInsTest, TableFunctions) {
  EXPECT_EQ(Rows(*c, "select * from dbo.T_Func_Adres(1, 150)"), (std::vector<std::string>{"Kraków|Długa 1|150"}));
  EXPECT_EQ(Rows(*c, "select a.miasto from T_Func_Adres(1, 250) a"), (std::vector<std::string>{"Łódź"}));
  // The value 10 is earlier than the first address of client 1, so the result is empty rather than
  // a row of nulls.
  EXPECT_TRUE(Rows(*c, "select * from T_Func_Adres(1, 10)").empty());
  // The differing case in the condition still matches, which shows that a text column filled by
  // native code gets the Polish collation.
  EXPECT_EQ(Rows(*c, "select nr, opis from dbo.T_Func_Ciag(3) where opis = 'POZYCJA 2'"), (std::vector<std::string>{"2|Pozycja 2"}));
  // Text columns of a table function compare as the database's own columns do.
  EXPECT_EQ(Rows(*c, "select count(*) from T_Func_Adres(1, 250) where miasto = 'łódź  '"), (std::vector<std::string>{"1"}));
  // Arguments taken from a table to the left, row by row: what `outer apply` becomes.
  EXPECT_EQ(Rows(*c, "select k.nazwa, a.miasto from t_kontrahent k outer apply dbo.T_Func_Adres(k.id, 120) a order by k.id"),
            (std::vector<std::string>{"Alfa|Kraków", "Łoś|Gdańsk", "Żuraw|"}));
  // The function runs again for each client with that client's id as n, giving 1 + 2 + 3 = 6 rows.
  EXPECT_EQ(Rows(*c, "select k.id, s.nr from t_kontrahent k cross apply dbo.T_Func_Ciag(k.id) s order by k.id, s.nr"),
            (std::vector<std::string>{"1|1", "2|1", "2|2", "3|1", "3|2", "3|3"}));
  EXPECT_TRUE(Contains(ErrorOf([&] { c->query("select * from T_Func_Ciag()"); }), "T_Func_Ciag"));
}

TEST_F(StandInsTest, ProceduresGiveTheirResultSets) {
  // The update runs before the first select of the body, so the first set already shows the longer
  // name.
  auto rs = c->query("call T_Proc_Dwa(2, ' Sp. z o.o.')");
  EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"2|Łoś Sp. z o.o."}));
  ASSERT_TRUE(rs->nextResult());
  // Column names belong to the current set and change with nextResult.
  EXPECT_EQ(rs->columnName(0), "ile");
  EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"3"}));
  ASSERT_TRUE(rs->nextResult());
  EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"koniec"}));
  EXPECT_FALSE(rs->nextResult());

  // Accepted ways to write a call: any case, spaces before the bracket, the dbo prefix, a closing
  // semicolon, exec without brackets, and the form in braces. An argument may be a placeholder or
  // an expression such as 1 + 1.
  struct Case {
    std::string sql;
    std::vector<Param> params;
    std::size_t sets;
  } forms[] = {
      {"call T_Proc_Cpp(2)", {}, 2},
      {"Call T_Proc_Cpp (1)", {}, 1},
      {"call  dbo.T_Proc_Cpp(?);", {Param(3LL)}, 3},
      {"exec T_Proc_Cpp 2", {}, 2},
      {"{call T_Proc_Cpp(1 + 1)}", {}, 2},
      {"call T_Proc_Cpp(0)", {}, 0},
  };
  for (const auto& k : forms) {
    auto r = c->query(k.sql, k.params);
    std::size_t sets = 0;
    // A call that yields no tables still returns a result set, one without columns, so the column
    // count has to be checked first. The loop tests at its end because the first set is current
    // from the start.
    if (r->columnCount() > 0) {
      do {
        ++sets;
        // sets is raised before the comparison, so the second table must read "2|": its number,
        // then the null column as empty text.
        EXPECT_EQ(Rows(*r), std::vector<std::string>{std::to_string(sets) + "|"}) << k.sql;
      } while (r->nextResult());
    }
    EXPECT_EQ(sets, k.sets) << k.sql;
  }
  auto nulls = c->query("call T_Proc_Cpp(1)");
  ASSERT_TRUE(nulls->next());
  EXPECT_TRUE(nulls->isNull(1));

  // execute gives the number of rows changed by the procedure's body. The new row gets id 4, one
  // above the largest id in the table.
  EXPECT_EQ(c->execute("call T_Proc_Zapisz('Omega')"), 1);
  EXPECT_EQ(Rows(*c, "select nazwa from t_kontrahent where id = 4"), (std::vector<std::string>{"Omega"}));
}

TEST_F(StandInsTest, ProcedureErrors) {
  // The number of arguments is checked in both directions. A comma with nothing after it counts as
  // an empty argument and is refused, not ignored. Only a fragment of each message is compared, so
  // the text around it may change.
  struct Case {
    std::string sql, fragment;
  } cases[] = {
      {"call T_Proc_Brak(1)", "nie ma procedury „T_Proc_Brak”"},
      {"call T_Proc_Cpp(1, 2)", "przyjmuje 1 argumentów, podano 2"},
      {"call T_Proc_Cpp", "przyjmuje 1 argumentów, podano 0"},
      {"call T_Proc_Cpp(1,)", "pusty argument"},
      {"exec T_Proc_Cpp @n = 1", "argument procedury z nazwą"},
      {"call", "brak nazwy procedury"},
  };
  for (const auto& k : cases) {
    std::string error = ErrorOf([&] { c->query(k.sql); });
    EXPECT_TRUE(Contains(error, k.fragment)) << k.sql << ": " << error;
  }
}

TEST_F(StandInsTest, DefinedAfterTheConnectionOpened) {
  // SetUp has already opened c, so an open connection must pick up functions added later.
  StandIns().add(ScalarFunction{.name = "T_Func_Pozniej", .parameters = {"x"}, .returns = "INTEGER", .sql = ":x * 2"});
  EXPECT_EQ(Rows(*c, "select dbo.T_Func_Pozniej(21)"), (std::vector<std::string>{"42"}));
  // A new definition replaces the old one of the same name.
  StandIns().add(ScalarFunction{.name = "t_func_pozniej", .parameters = {"x"}, .returns = "INTEGER", .sql = ":x * 3"});
  // The query has the same text as before and must give 21 * 3 = 63; 42 would mean the connection
  // still ran the old body. The new definition was added in lower case, so names are matched
  // without regard to case here too.
  EXPECT_EQ(Rows(*c, "select dbo.T_Func_Pozniej(21)"), (std::vector<std::string>{"63"}));
}

// The statements of a stand-in's body are prepared once for a connection and run again; they read
// the rows and columns as they are at each call, and a failed call leaves them usable.
TEST_F(StandInsTest, StatementsOfABodyArePreparedOnceAConnection) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Rows(*c, "select dbo.T_Func_Nazwa(2)"), std::vector<std::string>{"Łoś"});
  auto prepared = [&] {
    // sqlite_stmt is SQLite's own table of the statements prepared on a connection, and run counts
    // how often each has run. The text searched for has ? where the body has :id, because that is
    // the form in which the body is prepared.
    auto rs = c->queryNative("select count(*), sum(run) from sqlite_stmt where sql = 'select nazwa from t_kontrahent where id = ?'");
    return Rows(*rs);
  };
  // One statement run five times. Preparing it anew for each call would not give this pair of
  // numbers.
  EXPECT_EQ(prepared(), std::vector<std::string>{"1|5"});
  // Changing the table makes SQLite compile the kept statement again, so this covers a changed
  // layout as well as changed data.
  c->executeNative("update t_kontrahent set nazwa = 'Sarna' where id = 2; alter table t_kontrahent add column nip text");
  EXPECT_EQ(Rows(*c, "select dbo.T_Func_Nazwa(2)"), std::vector<std::string>{"Sarna"});
  // Statements of procedures, kept the same way: a call that fails as it runs leaves them for the
  // next one.
  StandIns().add(Procedure{.name = "T_Proc_Unikat", .parameters = {"id"}, .sql = {"insert into t_unikat values(:id)"}});
  // The table is created after the procedure that uses it was defined, so a definition must not
  // prepare its body at once.
  c->executeNative("create table t_unikat(id integer primary key)");
  EXPECT_EQ(c->execute("call T_Proc_Unikat(1)"), 1);
  // The repeated id fails while the insert runs, not while it is prepared. The kept statement has
  // to be reset after that, or the next call could not bind its new argument.
  EXPECT_TRUE(Contains(ErrorOf([&] { c->execute("call T_Proc_Unikat(1)"); }), "UNIQUE"));
  EXPECT_EQ(c->execute("call T_Proc_Unikat(2)"), 1);
  EXPECT_EQ(Rows(*c, "select count(*) from t_unikat"), std::vector<std::string>{"2"});
  // Another connection prepares its own.
  auto other = OpenSqlite(":memory:", true);
  other->executeNative("create table t_kontrahent(id integer primary key, nazwa varchar(40)); insert into t_kontrahent values(2, 'Inny')");
  // The name comes from this connection's own table. A statement shared between connections would
  // have read the other database and given "Sarna".
  EXPECT_EQ(Rows(*other, "select dbo.T_Func_Nazwa(2)"), std::vector<std::string>{"Inny"});
  EXPECT_EQ(Rows(*c, "select dbo.T_Func_Nazwa(2)"), std::vector<std::string>{"Sarna"});
}

TEST(StandInCatalogue, IncompleteDefinitionsAreRefused) {
  // A catalogue of its own keeps the faulty definitions out of the shared one that the other tests
  // use.
  StandInCatalogue catalogue;
  // A valid native body, so that the case which gives both kinds of body is refused for having two
  // and for no other fault.
  auto cpp = [](StandInContext&, const std::vector<SqlValue>&) -> SqlValue { return nullptr; };
  struct Case {
    std::function<void()> add;
    std::string fragment;
  } cases[] = {
      {[&] { catalogue.add(ScalarFunction{.name = "", .sql = "1"}); }, "pusta albo niepoprawna"},
      {[&] { catalogue.add(ScalarFunction{.name = "dbo.F", .sql = "1"}); }, "pusta albo niepoprawna"},
      {[&] { catalogue.add(ScalarFunction{.name = "F"}); }, "jednego ciała"},
      {[&] { catalogue.add(ScalarFunction{.name = "F", .sql = "1", .native = cpp}); }, "jednego ciała"},
      {[&] { catalogue.add(ScalarFunction{.name = "F", .parameters = {"a"}, .sql = ":b + 1"}); }, "„:b” nie jest"},
      {[&] { catalogue.add(ScalarFunction{.name = "F", .parameters = {"a"}, .sql = "? + 1"}); }, "mają nazwy"},
      {[&] {
         catalogue.add(TableFunction{.name = "T", .native = [](StandInContext&, const std::vector<SqlValue>&) { return Table{}; }});
       },
       "potrzebuje listy kolumn"},
      {[&] { catalogue.add(TableFunction{.name = "T", .sql = "delete from x"}); }, "musi być poleceniem select"},
      {[&] { catalogue.add(Procedure{.name = "P", .parameters = {"a"}, .sql = {"select :a", "select :c"}}); }, "„:c”"},
  };
  for (const auto& k : cases) {
    std::string error = ErrorOf(k.add);
    EXPECT_TRUE(Contains(error, k.fragment)) << error;
  }
  // The name was tried several times above; a refused definition must leave no trace under it.
  EXPECT_EQ(catalogue.scalarFunction("F"), nullptr);

  // A definition made while the library loads does not throw: its fault is reported on use.
  EXPECT_FALSE(catalogue.define(ScalarFunction{.name = "G"}));
  EXPECT_TRUE(catalogue.define(ScalarFunction{.name = "H", .sql = "1"}));
  // A lookup accepts the dbo prefix and any case, although a name with the prefix is refused in a
  // definition.
  EXPECT_NE(catalogue.scalarFunction("dbo.h"), nullptr);
  // There is no database behind the null argument, so the faults kept by define must be reported
  // before it is needed.
  std::string error = ErrorOf([&] { catalogue.install(nullptr); });
  EXPECT_TRUE(Contains(error, "Błędne definicje")) << error;
  EXPECT_TRUE(Contains(error, "„G”")) << error;
}

}  // namespace
}  // namespace kv::db
