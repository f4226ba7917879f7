// The SQLite backend: text rows, parameters, errors, several open result sets, transactions,
// threads, the recorder, and the Polish collation.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "platform/db/column_text.h"
#include "platform/db/connection.h"
#include "platform/runtime/decimal.h"
#include "support/temp_dir.h"

namespace kv::db {
namespace {

// ":memory:" is SQLite's name for a private database in memory, so a test starts with no tables
// and leaves no file behind. The second argument lets a database be created; without it a missing
// one is an error, as OpeningAFileThatIsNotThere shows.
std::unique_ptr<Connection> Memory() { return OpenSqlite(":memory:", true); }

// All rows of a statement, columns joined with '|'.
std::vector<std::string> Rows(Connection& c, std::string_view sql, const std::vector<Param>& params = {}) {
  // Reads the first result set alone and never calls nextResult. A null and an empty text look the
  // same in the joined line, so tests that care about the difference call isNull themselves.
  auto rs = c.query(sql, params);
  std::vector<std::string> out;
  while (rs->next()) {
    std::string line;
    // The brackets matter: + binds tighter than ?:, so without them the column text would be
    // joined to the empty string alone and lost for every column after the first.
    for (int i = 0; i < rs->columnCount(); ++i) line += (i ? "|" : "") + rs->text(i);
    out.push_back(line);
  }
  return out;
}

std::string One(Connection& c, std::string_view sql, const std::vector<Param>& params = {}) {
  auto rows = Rows(c, sql, params);
  return rows.empty() ? "<none>" : rows.front();
}

TEST(SqliteConnection, ValuesBecomeText) {
  auto c = Memory();
  c->executeNative("create table t(i INTEGER, r REAL, d DECIMAL(15,2), q NUMERIC(10, 4), s VARCHAR(20))");
  // The value is SQL text put into the insert, so SQLite computes it: 0.1 + 0.2 is stored as
  // 0.30000000000000004 and must still read "0.3". The nearest double to 2.675 lies slightly below
  // it, yet DECIMAL(15,2) must give "2.68", so rounding has to start from the decimal digits and
  // not from the binary value.
  struct Case {
    std::string column;
    std::string value;
    std::string expected;
  } cases[] = {
      {"i", "42", "42"},
      {"i", "-7", "-7"},
      {"r", "5.0", "5"},
      {"r", "12.5", "12.5"},
      {"r", "0.1 + 0.2", "0.3"},
      {"r", "123456789012.0", "123456789012"},
      {"r", "1e20", "100000000000000000000"},
      {"r", "-0.0", "0"},
      {"r", "1.0/3", "0.333333333333333"},
      {"r", "0.000001", "0.000001"},
      {"d", "12.5", "12.50"},
      {"d", "12", "12.00"},
      {"d", "2.675", "2.68"},
      {"d", "-0.005", "-0.01"},
      {"q", "1.23456", "1.2346"},
      {"s", "'zażółć'", "zażółć"},
      {"s", "''", ""},
  };
  // The table is emptied before each case because One takes the first row and would otherwise read
  // an earlier case's value.
  for (const auto& k : cases) {
    c->executeNative("delete from t");
    c->executeNative("insert into t(" + k.column + ") values(" + k.value + ")");
    EXPECT_EQ(One(*c, "select " + k.column + " from t"), k.expected) << k.column << " = " << k.value;
  }
  // Arithmetic as on the server: a decimal literal keeps its scale, whole numbers divide whole.
  EXPECT_EQ(One(*c, "select 2.5 * 2, 7 / 2, 7.0 / 2"), "5.0|3|3.5");
}

// A DECIMAL(p,s) column's text is the plain number rounded half away from zero (or filled with
// zeros) to s digits, exactly as the decimal type writes it, for whole numbers and REALs of every
// size, sign and scale.
TEST(ColumnText, DeclaredScaleAsTheDecimalTypeWritesIt) {
  // The reference result: the plain text goes through Decimal and is written with the wanted
  // scale. A text Decimal cannot parse is expected back unchanged, and a scale above kMaxScale is
  // expected to write as kMaxScale does.
  auto decimalWay = [](const std::string& plain, int scale) {
    auto d = Decimal::Parse(plain);
    return d ? d->toString(std::min(scale, Decimal::kMaxScale)) : plain;
  };
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(46);
  // Hand-picked edges: both zeros, exact halves such as 0.5 and 1.125, a carry through every digit
  // (9.99995 at four digits becomes 10.0000), a negative that rounds to zero (-0.00004 at four
  // digits), and sizes near and beyond the range of a 64-bit integer.
  std::vector<double> reals = {0.0, -0.0, 0.5, -0.5, 0.005, -0.005, 1.125, 2.675, 1e15, 123456789.125, 9.99995,
                               -0.00004, 1e18, 9.2e18, 1e30, 0.30000000000000004};
  // The smallest long long is written as a subtraction because the literal 9223372036854775808
  // does not fit the type before the minus sign is applied.
  std::vector<long long> whole = {0, 1, -1, 999999999999999999LL, -999999999999999999LL, 9223372036854775807LL,
                                  -9223372036854775807LL - 1, 5700100};
  for (int i = 0; i < 20000; ++i) {
    const int digits = static_cast<int>(random() % 12);
    // The exponent runs from -6 to 13, and the factor below from -1 to 1 in steps of a millionth,
    // so tiny and large values of both signs come up.
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 20) - 6);
    reals.push_back((static_cast<double>(random() % 2000001) - 1000000.0) / 1000000.0 * magnitude);
    // Adds values that lie on or halfway between steps of 0, 1 or 2 decimal digits, which plain
    // random numbers would seldom hit. With two digits 1.2345 becomes round(246.9) / 200 = 1.235,
    // a tie at that scale.
    if (digits < 3) reals.push_back(std::round(reals.back() * std::pow(10.0, digits) * 2) / (2 * std::pow(10.0, digits)));
    // A shift of 0 to 62 bits spreads the numbers over all lengths. The cast to a signed type
    // comes first so that negative numbers stay negative when shifted.
    whole.push_back(static_cast<long long>(random()) >> (random() % 63));
  }
  for (int scale : {0, 1, 2, 4, 6, 17, 18, 30}) {
    // Both sides start from the same unscaled text, so this checks the scaling alone; the unscaled
    // form is pinned by ValuesBecomeText. ASSERT stops at the first mismatch instead of reporting
    // thousands.
    for (double v : reals) ASSERT_EQ(RealText(v, scale), decimalWay(RealText(v), scale)) << v << " scale " << scale;
    for (long long v : whole) ASSERT_EQ(IntegerText(v, scale), decimalWay(IntegerText(v), scale)) << v << " scale " << scale;
  }
}

TEST(SqliteConnection, NullIsEmptyTextToldApartByIsNull) {
  auto c = Memory();
  auto rs = c->query("select null, '', 0");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "");
  EXPECT_TRUE(rs->isNull(0));
  EXPECT_EQ(rs->text(1), "");
  EXPECT_FALSE(rs->isNull(1));
  EXPECT_EQ(rs->text(2), "0");
  EXPECT_FALSE(rs->isNull(2));
  EXPECT_EQ(rs->row(), (std::vector<std::string>{"", "", "0"}));
  // The second call past the end must also give false. Stepping a finished SQLite statement again
  // can start it over, so the end has to be remembered.
  EXPECT_FALSE(rs->next());
  EXPECT_FALSE(rs->next());
}

TEST(SqliteConnection, ColumnsByNameInAnyCase) {
  auto c = Memory();
  // The columns are known before the first next. A name keeps the case written in the query, while
  // the lookup ignores case and gives -1 for a name that is not there.
  auto rs = c->query("select 1 as ID_Kontrahenta, 2 as nazwa");
  EXPECT_EQ(rs->columnCount(), 2);
  EXPECT_EQ(rs->columnName(0), "ID_Kontrahenta");
  EXPECT_EQ(rs->columnIndex("id_kontrahenta"), 0);
  EXPECT_EQ(rs->columnIndex("NAZWA"), 1);
  EXPECT_EQ(rs->columnIndex("brak"), -1);
}

TEST(SqliteConnection, BoundParameters) {
  auto c = Memory();
  // The columns have no declared type, so SQLite converts nothing on the way in. The later search
  // by b finds the row only if 12 is bound as the same type in the insert and in the select.
  c->executeNative("create table t(a, b, c, d)");
  EXPECT_EQ(c->execute("insert into t values(?, ?, ?, ?)", {Param(nullptr), Param(12LL), Param(2.5), Param("O'Neil")}),
            1);
  auto rs = c->query("select a, b, c, d from t where b = ? and d = ?", {Param(12LL), Param("O'Neil")});
  ASSERT_TRUE(rs->next());
  EXPECT_TRUE(rs->isNull(0));
  EXPECT_EQ(rs->row(), (std::vector<std::string>{"", "12", "2.5", "O'Neil"}));

  // Too few and too many parameters are both refused. SQLite on its own reads an unbound
  // placeholder as NULL, so a missing value would otherwise pass unnoticed.
  for (const std::vector<Param>& wrong : {std::vector<Param>{}, std::vector<Param>{Param(1LL), Param(2LL), Param(3LL)}}) {
    try {
      c->query("select ? + ?", wrong);
      ADD_FAILURE() << "a wrong count of parameters was accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(e.driverCode(), "PARAMS");
      EXPECT_NE(std::string(e.what()).find("Liczba parametrów"), std::string::npos);
    }
  }
  EXPECT_THROW(c->execute("update t set a = ?", {}), DbError);
}

TEST(SqliteConnection, ErrorsCarryTheDriversCodeAndText) {
  auto c = Memory();
  c->executeNative("create table t(id integer primary key, name text not null unique)");
  c->execute("insert into t(name) values('a')");
  // The first text is stopped by the translator and carries its own code; the others carry
  // SQLite's. The constraint codes are extended ones, the base code 19 plus a multiple of 256:
  // 2067 = 19 + 8 * 256 for UNIQUE and 1299 = 19 + 5 * 256 for NOT NULL. A plain 19 would not tell
  // them apart.
  struct Case {
    std::string sql;
    std::string code;
    std::string fragment;
  } cases[] = {
      {"selec 1", "TRANSLATE", "polecenie „SELEC”"},
      {"select * from brak", "1", "no such table: brak"},
      {"insert into t(name) values('a')", "2067", "UNIQUE constraint failed"},
      {"insert into t(name) values(null)", "1299", "NOT NULL constraint failed"},
  };
  for (const auto& k : cases) {
    try {
      c->execute(k.sql);
      ADD_FAILURE() << k.sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.driverCode(), k.code) << k.sql;
      EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << e.what();
      // The error holds the statement as the caller wrote it, also when translation failed.
      EXPECT_EQ(e.statement(), k.sql);
    }
  }
  // The same through query: the error comes at once, not at the first row.
  EXPECT_THROW(c->query("insert into t(name) values('a')"), DbError);
  // The connection is still usable.
  EXPECT_EQ(One(*c, "select count(*) from t"), "1");
}

TEST(SqliteConnection, OpeningAFileThatIsNotThere) {
  kvtest::TempDir dir;
  auto path = dir.file("brak.db").string();
  try {
    OpenSqlite(path);
    ADD_FAILURE();
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Nie ma pliku bazy danych"), std::string::npos);
  }
  // A refused opening must not leave an empty file behind, or the next opening would find a
  // database without tables.
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    // The inner block closes this connection before the file is opened again, so the row read
    // below comes from what was stored on disk.
    auto c = OpenSqlite(path, true);
    c->executeNative("create table t(a); insert into t values(1);");
  }
  auto again = OpenSqlite(path);
  EXPECT_EQ(One(*again, "select a from t"), "1");
}

// In the closing batch one row is inserted, one deleted and three updated, which makes 5; counting
// the last statement alone would give 3.
TEST(SqliteConnection, ExecuteCountsChangedRowsAndGivesTheInsertedId) {
  auto c = Memory();
  c->executeNative("create table t(id integer primary key, v)");
  EXPECT_EQ(c->execute("insert into t(v) values(1), (2), (3)"), 3);
  EXPECT_EQ(c->lastInsertId(), 3);
  EXPECT_EQ(c->execute("update t set v = v + 1 where v >= 2"), 2);
  // SQLite's own change counter keeps the count of the last write when a select runs, so the 0
  // here means the earlier 2 was not passed on.
  EXPECT_EQ(c->execute("select * from t"), 0);
  EXPECT_EQ(c->execute("delete from t where id = 99"), 0);
  EXPECT_EQ(c->lastInsertId(), 3);
  // Several statements in one text: all run, their changes add up.
  EXPECT_EQ(c->execute("insert into t(v) values(9); delete from t where v = 9; update t set v = 0;"), 5);
}

// SQLite keeps one last inserted id for a whole connection. Here the connection is shared, so
// without an id kept for each thread the main thread would read the other thread's id after the
// join.
TEST(SqliteConnection, EachThreadSeesItsOwnInsertedId) {
  auto c = Memory();
  c->executeNative("create table t(id integer primary key, who)");
  c->execute("insert into t(who) values('main')");
  long long mainId = c->lastInsertId();
  long long otherId = 0;
  std::thread other([&] {
    c->execute("insert into t(who) values('other')");
    otherId = c->lastInsertId();
  });
  // otherId is a plain variable; the join puts the thread's write before the reads below.
  other.join();
  EXPECT_EQ(c->lastInsertId(), mainId);
  EXPECT_EQ(One(*c, "select who from t where id = ?", {Param(otherId)}), "other");
  // Statements that change rows without inserting leave it as it was.
  c->execute("update t set who = who + '!'");
  EXPECT_EQ(c->lastInsertId(), mainId);
}

TEST(SqliteConnection, SeveralResultSetsOpenAtOnce) {
  auto c = Memory();
  c->executeNative("create table t(n); insert into t values(1),(2),(3);");
  auto a = c->query("select n from t order by n");
  auto b = c->query("select n * 10 from t order by n desc");
  std::string seen;
  // Reads one row from each set in turn, so the ascending and descending values alternate in seen.
  // The pass that finds both sets at their end still runs the update, then leaves the loop.
  while (true) {
    bool more = false;
    if (a->next()) {
      seen += a->text(0) + ",";
      more = true;
    }
    if (b->next()) {
      seen += b->text(0) + ",";
      more = true;
    }
    // A statement between the reads of open result sets.
    c->execute("update t set n = n where n = 1");
    if (!more) break;
  }
  EXPECT_EQ(seen, "1,30,2,20,3,10,");
  // The same text open twice at once.
  auto x = c->query("select n from t order by n");
  // If x and y shared one prepared statement, reading y would move x as well. After two steps of x
  // and one of y they must stand on 2 and 1.
  auto y = c->query("select n from t order by n");
  ASSERT_TRUE(x->next());
  ASSERT_TRUE(x->next());
  ASSERT_TRUE(y->next());
  EXPECT_EQ(x->text(0), "2");
  EXPECT_EQ(y->text(0), "1");
}

TEST(SqliteConnection, ABatchGivesOneResultSetPerSelect) {
  auto c = Memory();
  c->executeNative("create table t(n)");
  // The one parameter belongs to the insert; the selects take none. The insert has run by the time
  // the first select is read, so its row is already there, and the later update shows as 2 in the
  // third set.
  auto rs = c->query("insert into t values(?); select n from t; select 'a', 'b'; update t set n = 2; select n from t",
                     {Param(1LL)});
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "1");
  EXPECT_FALSE(rs->next());
  ASSERT_TRUE(rs->nextResult());
  EXPECT_EQ(rs->columnCount(), 2);
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->row(), (std::vector<std::string>{"a", "b"}));
  // Rows left unread are dropped by nextResult; statements between selects still run.
  ASSERT_TRUE(rs->nextResult());
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "2");
  // Past the last select no result set is current, so next gives false and the column count drops
  // to 0.
  EXPECT_FALSE(rs->nextResult());
  EXPECT_FALSE(rs->next());
  EXPECT_EQ(rs->columnCount(), 0);
  // A statement without rows gives an empty result set with no columns.
  auto none = c->query("update t set n = 3");
  EXPECT_EQ(none->columnCount(), 0);
  EXPECT_FALSE(none->next());
}

TEST(SqliteConnection, ResultSetOutlivesItsConnection) {
  // Declared outside the block so that the connection is gone before the first row is read.
  // Whatever the remaining rows need must therefore be held by the result set.
  std::unique_ptr<ResultSet> rs;
  {
    auto c = Memory();
    c->executeNative("create table t(n); insert into t values(1),(2);");
    rs = c->query("select n from t order by n");
  }
  ASSERT_TRUE(rs->next());
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "2");
  EXPECT_FALSE(rs->next());
}

TEST(SqliteConnection, Transactions) {
  auto c = Memory();
  c->executeNative("create table t(n)");
  c->begin();
  c->execute("insert into t values(1)");
  c->commit();
  c->begin();
  c->execute("insert into t values(2)");
  c->rollback();
  EXPECT_EQ(Rows(*c, "select n from t"), (std::vector<std::string>{"1"}));

  // Nested: the inner one rolls back alone.
  c->begin();
  c->execute("insert into t values(3)");
  // SQLite refuses a plain BEGIN inside an open transaction, so the inner level needs another
  // means. The rollback below undoes row 4 alone, and row 5 still belongs to the outer
  // transaction.
  c->begin();
  c->execute("insert into t values(4)");
  c->rollback();
  c->execute("insert into t values(5)");
  c->commit();
  EXPECT_EQ(Rows(*c, "select n from t order by n"), (std::vector<std::string>{"1", "3", "5"}));

  // The guard rolls back when left without commit.
  try {
    // The guard lives inside the try block, so it is destroyed as the error from the missing table
    // leaves the block. Row 6 is gone by the time the rows are counted, which leaves 1, 3 and 5.
    Transaction tx(*c);
    c->execute("insert into t values(6)");
    c->execute("insert into brak values(7)");
    tx.commit();
  } catch (const DbError&) {
  }
  EXPECT_EQ(One(*c, "select count(*) from t"), "3");
  {
    Transaction tx(*c);
    c->execute("insert into t values(8)");
    tx.commit();
  }
  EXPECT_EQ(One(*c, "select count(*) from t"), "4");

  // With nothing open, commit and rollback both report an error. This also shows that the two
  // guards above left no transaction behind.
  for (auto end : {&Connection::commit, &Connection::rollback}) {
    try {
      ((*c).*end)();
      ADD_FAILURE();
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find("Nie ma otwartej transakcji"), std::string::npos);
    }
  }
}

TEST(SqliteConnection, OtherThreadsWaitForAnOpenTransaction) {
  auto c = Memory();
  c->executeNative("create table t(who)");
  c->begin();
  c->execute("insert into t values('main')");
  std::atomic<bool> done = false;
  std::thread other([&] {
    c->execute("insert into t values('other')");
    done = true;
  });
  // The rollback must come before the join: the other thread may be waiting for this transaction
  // to end, and joining first would block both for ever. Whether that thread reaches its insert
  // before or after the rollback is not fixed, and the result must be the same.
  c->rollback();
  other.join();
  EXPECT_TRUE(done);
  // The other thread's row was not part of the transaction that was rolled back.
  EXPECT_EQ(Rows(*c, "select who from t"), (std::vector<std::string>{"other"}));
}

// A commit the database refuses ends the transaction: nothing is stored, the thread's next
// statements are no part of it, and other threads do not wait for it for ever.
TEST(SqliteConnection, ARefusedCommitEndsTheTransaction) {
  auto c = Memory();
  c->executeNative(
      "pragma foreign_keys = on;"
      "create table parent(id integer primary key);"
      "create table child(id integer, parent integer references parent(id) deferrable initially deferred);");
  for (bool guarded : {false, true}) {
    try {
      if (guarded) {
        // Here the guard's destructor runs while the commit's error is on its way out. An
        // exception from it at that point would end the program, so it has to cope with a
        // transaction that is already over.
        Transaction tx(*c);
        c->execute("insert into child values (1, 99)");
        tx.commit();
      } else {
        c->begin();
        c->execute("insert into child values (1, 99)");
        c->commit();
      }
      ADD_FAILURE() << "the commit of a missing parent was taken";
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find("FOREIGN KEY"), std::string::npos) << e.what();
    }
    // SQLite keeps a transaction open when its COMMIT fails on a deferred key. In the unguarded
    // pass nothing but commit itself can have rolled the row back.
    EXPECT_EQ(One(*c, "select count(*) from child"), "0");
    c->execute("insert into parent values (?)", {Param(guarded ? 2LL : 1LL)});
    std::atomic<bool> done = false;
    std::thread other([&] {
      c->execute("insert into parent values (?)", {Param(guarded ? 12LL : 11LL)});
      done = true;
    });
    // The join would hang if the refused transaction still kept other threads out.
    other.join();
    EXPECT_TRUE(done);
    EXPECT_THROW(c->rollback(), DbError) << "no transaction is left open";
  }
  EXPECT_EQ(Rows(*c, "select id from parent order by id"), (std::vector<std::string>{"1", "2", "11", "12"}));
}

TEST(SqliteConnection, ManyThreadsOnOneConnection) {
  auto c = Memory();
  c->executeNative("create table t(thread, n)");
  constexpr int kThreads = 4, kRows = 200;
  std::vector<std::thread> threads;
  // The threads only count wrong answers; the test checks the total after all of them have ended.
  std::atomic<int> mismatches = 0;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop changes t while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRows; ++i) {
        c->execute("insert into t values(?, ?)", {Param(static_cast<long long>(t)), Param(static_cast<long long>(i))});
        // Counting only the thread's own rows makes the answer exact, i + 1, however the inserts
        // of the other threads fall in between.
        auto rs = c->query("select count(*) from t where thread = ?", {Param(static_cast<long long>(t))});
        if (!rs->next() || rs->text(0) != std::to_string(i + 1)) ++mismatches;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(One(*c, "select count(*) from t"), std::to_string(kThreads * kRows));
}

TEST(SqliteConnection, RecorderKeepsEveryStatementInOrder) {
  auto c = Memory();
  c->executeNative("create table t(n)");
  EXPECT_TRUE(c->recorded().empty());  // off until asked for
  c->setRecording(true);
  c->execute("insert into t values(?)", {Param(1LL)});
  // The two spaces are deliberate test data: the recorder must keep the text as the caller wrote
  // it. The result is dropped unread, and the statement is recorded all the same.
  c->query("select  n from t");
  EXPECT_THROW(c->query("select x from brak"), DbError);
  c->executeNative("delete from t");
  auto r = c->recorded();
  // An ASSERT, because the lines below index four entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].sent, "insert into t values(?)");
  EXPECT_EQ(r[0].params, (std::vector<Param>{Param(1LL)}));
  EXPECT_EQ(r[1].sent, "select  n from t");
  EXPECT_EQ(r[2].sent, "select x from brak");  // failed statements are recorded too
  EXPECT_EQ(r[3].executed, "delete from t");
  c->clearRecorded();
  EXPECT_TRUE(c->recorded().empty());
  c->setRecording(false);
  c->query("select 1");
  EXPECT_TRUE(c->recorded().empty());
}

TEST(SqliteConnection, PolishCollation) {
  auto c = Memory();
  c->executeNative("create table t(s VARCHAR(20) COLLATE PL)");
  // Case is ignored for Polish letters too, which SQLite's built-in NOCASE does not do, since it
  // folds ASCII alone. Trailing spaces do not count, so an empty text equals three spaces, but
  // leading spaces do, and a letter with a diacritic differs from its base letter.
  struct Case {
    std::string a, b;
    bool equal;
  } cases[] = {
      {"abc", "ABC", true},          {"Łódź", "łÓDŹ", true},   {"zażółć", "ZAŻÓŁĆ", true},
      {"abc", "abc   ", true},       {"abc", "  abc", false},  {"a", "ą", false},
      {"L", "Ł", false},             {"z", "ż", false},        {"", "   ", true},
  };
  for (const auto& k : cases) {
    c->executeNative("delete from t");
    c->execute("insert into t values(?)", {Param(k.a)});
    EXPECT_EQ(One(*c, "select count(*) from t where s = ?", {Param(k.b)}), k.equal ? "1" : "0") << k.a << " / " << k.b;
  }
  c->executeNative("delete from t");
  for (const char* s : {"Mak", "łata", "Lato", "Żuk", "zebra", "źdźbło", "ąb", "ab", "Ćma", "cyna", "Łódź", "ósmy", "oko"})
    c->execute("insert into t values(?)", {Param(std::string(s))});
  // Each Polish letter ranks as a letter of its own right after its base: "cyna" comes before
  // "Ćma" although m precedes y, and ź comes before ż. Order by bytes would put "Mak" before "ab"
  // and "Łódź" after "zebra".
  auto sorted = Rows(*c, "select s from t order by s");
  EXPECT_EQ(sorted, (std::vector<std::string>{"ab", "ąb", "cyna", "Ćma", "Lato", "łata", "Łódź", "Mak", "oko", "ósmy",
                                               "zebra", "źdźbło", "Żuk"}));
}

// A query that may only read: one SELECT, nothing that writes, refused before it runs.
TEST(SqliteConnection, ReadOnlyQueries) {
  auto c = Memory();
  c->executeNative("create table t(id integer primary key, nazwa varchar(10) collate PL);"
                   "insert into t values (1, 'a'), (2, 'b');");
  // TOP and the NOLOCK hint are SQL Server syntax that SQLite does not know, so a read-only query
  // goes through the translator as well.
  auto rs = c->queryReadOnly("select top 1 nazwa from t with (nolock) order by id desc");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "b");
  // Besides plain writes, the list holds a delete hidden behind a select and two selects with no
  // separator.
  for (const char* sql : {"delete from t", "update t set nazwa = 'x'", "insert into t (nazwa) values ('c')",
                          "select 1; delete from t", "select 1 select 2"}) {
    try {
      c->queryReadOnly(sql);
      ADD_FAILURE() << sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.driverCode(), "READONLY") << sql << ": " << e.what();
    }
  }
  // The count would be 0 if one of the deletes or the update had got through.
  EXPECT_EQ(One(*c, "select count(*) from t where nazwa in ('a', 'b')"), "2");
  // what the translator cannot read is refused as it is everywhere
  EXPECT_THROW(c->queryReadOnly("select 'abc"), TranslationError);
}

TEST(Quote, DoublesApostrophes) {
  struct Case {
    std::string in, out;
  } cases[] = {{"", "''"}, {"abc", "'abc'"}, {"O'Neil", "'O''Neil'"}, {"''", "''''''"}, {"zażółć", "'zażółć'"}};
  // Two apostrophes become four, and the enclosing pair makes six.
  for (const auto& k : cases) EXPECT_EQ(Quote(k.in), k.out);
  // What Quote gives is read back as the same text.
  auto c = Memory();
  for (const auto& k : cases) EXPECT_EQ(One(*c, "select " + Quote(k.in)), k.in);
}

TEST(DefaultConnection, SetAndCleared) {
  // The default connection is shared by the whole process. The test relies on nothing having set
  // it before and clears it at the end, so that later tests do not inherit it.
  EXPECT_EQ(DefaultConnection(), nullptr);
  std::shared_ptr<Connection> c = Memory();
  SetDefaultConnection(c);
  EXPECT_EQ(DefaultConnection(), c);
  SetDefaultConnection(nullptr);
  EXPECT_EQ(DefaultConnection(), nullptr);
}

}  // namespace
}  // namespace kv::db
