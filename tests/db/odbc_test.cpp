// The ODBC backend, for real: unixODBC with the SQLite ODBC driver on a test database, the same
// statements giving the same rows as the embedded backend.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/db/connection.h"
#include "platform/db/standins.h"
#include "support/temp_dir.h"

namespace kv::db {
namespace {

// Flattens all result sets into one string so that two backends can be compared with a single
// equality. Columns are parted by |, rows by ; and result sets by a slash, and ∅ marks null, which
// keeps it apart from an empty text.
std::string Result(Connection& c, std::string_view sql, const std::vector<Param>& params = {}) {
  auto rs = c.query(sql, params);
  std::string out;
  bool first = true;
  // The rows of a set are read to the end before nextResult moves on. The comma expression appends
  // the separator only when there is another set.
  do {
    while (rs->next()) {
      out += first ? "" : ";";
      first = false;
      for (int i = 0; i < rs->columnCount(); ++i) out += (i ? "|" : "") + (rs->isNull(i) ? std::string("∅") : rs->text(i));
    }
  } while (rs->nextResult() && (out += " / ", true));
  return out;
}

// Returns the first driver file that exists, or an empty string, which makes SetUp skip the test.
std::string SqliteDriver() {
  for (const char* p : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                        "/usr/lib/odbc/libsqlite3odbc.so"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

// Opens one database file through two connections, embedded and ODBC. Tests take the expected rows
// from the embedded one, or use it to see what ODBC really wrote to the file.
class OdbcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StandIns().add(ScalarFunction{.name = "OD_Func_Nazwa", .parameters = {"id"}, .returns = "VARCHAR(40)",
                                  .sql = "select nazwa from towar where id = :id"});
    StandIns().add(TableFunction{.name = "OD_Func_Drozsze", .parameters = {"cena"},
                                 .sql = "select id, nazwa from towar where cena > :cena order by id"});
    StandIns().add(Procedure{.name = "OD_Proc_Dwa", .parameters = {"id"},
                             .sql = {"select nazwa from towar where id = :id", "select count(*) from towar"}});
  }

  void SetUp() override {
    driver = SqliteDriver();
    // The skip returns from SetUp with both connections still null; gtest then does not run the
    // test body.
    if (driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver (package libsqliteodbc)";
    file = dir.file("odbc.db").string();
    embedded = OpenSqlite(file, true);
    // The ids follow the order of the rows, 1 Łopata to 4 lina, and later tests count on them. The
    // price 3.333 has more digits than its column declares, and 'mło  ' ends in blanks, so both
    // backends must treat these alike.
    embedded->executeNative(R"(
      create table towar(id integer primary key, nazwa varchar(40) collate PL, cena decimal(15,2), waga real,
        kod varchar(10) collate PL, dodany datetime);
      insert into towar(nazwa, cena, waga, kod, dodany) values
        ('Łopata', 49.9, 2.5, 'ŁOP', '2024-02-01 08:30:00.000'), ('młotek', 25, 0.75, 'mło  ', null),
        ('Zębatka', 3.333, 0.1, null, '2024-03-05 12:00:00.000'), ('lina', 12, 5.0, 'LIN', null);
    )");
    // Opened last, when the file and its table already exist.
    odbc = OpenOdbc("Driver=" + driver + ";Database=" + file, Dialect::Sqlite);
  }

  // Declared before the connections and so destroyed after them: the directory outlives every
  // handle on its file.
  kvtest::TempDir dir;
  std::string driver, file;
  std::unique_ptr<Connection> embedded, odbc;
};

TEST_F(OdbcTest, SameRowsAsTheEmbeddedDatabase) {
  // Each statement uses server syntax that has to be translated, or a type whose text form could
  // differ between the backends: decimals, averages, dates, nulls and Polish letters.
  const char* statements[] = {
      "select id, nazwa, cena, waga, kod, dodany from towar order by id",
      "select nazwa from towar with (nolock) where nazwa = 'ŁOPATA' or kod = 'mło'",
      "select top 2 nazwa from towar order by nazwa",
      "select nazwa + ' (' + isnull(kod, '-') + ')', cena * 2, sum(cena) from towar group by nazwa, kod, cena order by 1",
      "select sum(cena), count(*), avg(id), max(waga), 7/2, 2.5*2 from towar",
      "select convert(varchar(10), dodany, 104), datepart(month, dodany) from towar where dodany is not null order by id",
      "select len(cast(cast(sum(cena) as decimal(16,2)) as varchar(20))), replicate('*', 3), left(nazwa, 3) from towar "
      "group by nazwa order by nazwa",
      "select dbo.OD_Func_Nazwa(2), dbo.OD_Func_Nazwa(99)",
      "select t.nazwa, d.nazwa from towar t outer apply dbo.OD_Func_Drozsze(t.cena) d where t.id = 2 order by d.id",
      "select compatibility_level from sys.databases where name=db_name()",
      "select nazwa from towar where nazwa like 'ł%' or nazwa like '%ZĘB%'",
      "call OD_Proc_Dwa(1)",
  };
  for (const char* sql : statements) {
    std::string expected = Result(*embedded, sql);
    EXPECT_EQ(Result(*odbc, sql), expected) << sql;
  }
  EXPECT_EQ(odbc->dialect(), Dialect::Sqlite);
}

TEST_F(OdbcTest, ParametersAndChanges) {
  // Binds one parameter of each kind: text with an apostrophe, integer, floating point and null.
  EXPECT_EQ(odbc->execute("insert into towar(nazwa, cena, waga, kod) values(?, ?, ?, ?)",
                          {Param("Żuraw O'Neil"), Param(10LL), Param(1.25), Param(nullptr)}),
            1);
  long long id = odbc->lastInsertId();
  EXPECT_EQ(id, 5);
  EXPECT_EQ(Result(*odbc, "select nazwa, cena, waga, kod from towar where id = ?", {Param(id)}), "Żuraw O'Neil|10.00|1.25|∅");
  // Prices above 11.5 belong to rows 1, 2 and 4; the bound limit of 2 keeps the first two.
  EXPECT_EQ(Result(*odbc, "select top (?) id from towar where cena > ? order by id", {Param(2LL), Param(11.5)}), "1;2");
  // The three rows are Zębatka at 3.333, lina at 12 and the new one at 10.
  EXPECT_EQ(odbc->execute("update towar with (rowlock) set cena = cena + 1 where cena < ?", {Param(20LL)}), 3);
  EXPECT_EQ(odbc->execute("delete towar where id = 5"), 1);
  // Counted by the other connection, so the changes must have reached the file and not just the
  // ODBC session.
  EXPECT_EQ(Result(*embedded, "select count(*) from towar"), "4");
}

TEST_F(OdbcTest, SeveralResultSetsAndTransactions) {
  // Two results stay open on one connection and are read in turn, with an update between the
  // reads. Neither may lose its place: a goes on to id 2 while b still holds its first row, lina.
  auto a = odbc->query("select id from towar order by id");
  auto b = odbc->query("select nazwa from towar order by id desc");
  ASSERT_TRUE(a->next());
  ASSERT_TRUE(b->next());
  odbc->execute("update towar set waga = 1 where id = 1");
  ASSERT_TRUE(a->next());
  EXPECT_EQ(a->text(0), "2");
  EXPECT_EQ(b->text(0), "lina");

  odbc->begin();
  odbc->execute("delete from towar");
  // A second begin inside an open transaction is allowed, and each begin has its own rollback.
  // After both, the deleted rows are back and the inserted one is gone, so the count is 4 again.
  odbc->begin();
  odbc->execute("insert into towar(nazwa) values('nic')");
  odbc->rollback();
  odbc->rollback();
  EXPECT_EQ(Result(*odbc, "select count(*) from towar"), "4");
  {
    // The block ends the guard's life before the check, and the embedded connection then sees the
    // row only because it was committed.
    Transaction tx(*odbc);
    odbc->execute("insert into towar(nazwa) values('grabie')");
    tx.commit();
  }
  EXPECT_EQ(Result(*embedded, "select count(*) from towar where nazwa = 'GRABIE'"), "1");
}

// On a server a read-only query runs in a transaction of its own that is rolled back; one already
// open goes on with what it did.
TEST_F(OdbcTest, ReadOnlyQueriesLeaveTheTransactionAsItWas) {
  odbc->begin();
  odbc->execute("insert into towar(nazwa) values('grabie')");
  auto rs = odbc->queryReadOnly("select count(*) from towar");
  ASSERT_TRUE(rs->next());
  // Four rows and the uncommitted one: the query sees the work of the open transaction.
  EXPECT_EQ(rs->text(0), "5");
  // The refusal must not end the transaction either, or the commit below would not keep the
  // inserted row.
  EXPECT_THROW(odbc->queryReadOnly("delete from towar"), DbError);
  odbc->commit();
  EXPECT_EQ(Result(*embedded, "select count(*) from towar"), "5");
}

TEST_F(OdbcTest, ErrorsCarryTheDriversStateAndText) {
  try {
    // The statement is valid for the translator and fails only in the driver, which is the path
    // under test. TranslationError is caught ahead of DbError so that a refusal by the translator
    // is not taken for the driver's.
    odbc->query("select x from brak");
    ADD_FAILURE();
  } catch (const TranslationError&) {
    ADD_FAILURE() << "translated fine, the driver should refuse it";
  } catch (const DbError& e) {
    EXPECT_EQ(e.driverCode().size(), 5u) << e.driverCode();  // an SQLSTATE
    EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
    EXPECT_EQ(e.statement(), "select x from brak");
  }
  // Here the translator itself refuses, since SQLite has no form for a percentage limit.
  EXPECT_THROW(odbc->query("select top 5 percent x from towar"), TranslationError);
  // A connection that fails says why and never shows the connection string, which may hold a password.
  try {
    // The driver path does not exist, so connecting fails, and the made-up password is there to be
    // searched for in the message.
    OpenOdbc("Driver=/nie/ma/sterownika.so;Database=x;PWD=tajne", Dialect::SqlServer);
    ADD_FAILURE();
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Nie można połączyć się z bazą danych ODBC"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("tajne"), std::string::npos);
  }
}

TEST_F(OdbcTest, ServerDialectSendsTheTextAsItIs) {
  // The file is still SQLite; only the dialect differs. Statements go out untranslated, so a query
  // here must be one that SQLite understands as it stands.
  auto server = OpenOdbc("Driver=" + driver + ";Database=" + file, Dialect::SqlServer);
  EXPECT_EQ(server->dialect(), Dialect::SqlServer);
  server->setRecording(true);
  EXPECT_EQ(Result(*server, "select count(*) from towar where cena > 20"), "2");
  // SQLite cannot run the call, so an error is expected; what matters is the text recorded for it.
  EXPECT_THROW(server->query("Call KT_Faktura_Pre (10, 1, 'a''b', ?)", {Param(3LL)}), DbError);
  auto r = server->recorded();
  // The failed call is recorded too.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].executed, "select count(*) from towar where cena > 20");
  EXPECT_EQ(r[1].sent, "Call KT_Faktura_Pre (10, 1, 'a''b', ?)");
  // The call is put into the ODBC escape braces, with the blank before the parenthesis dropped.
  // The doubled quote and the parameter marker pass through unchanged.
  EXPECT_EQ(r[1].executed, "{call KT_Faktura_Pre(10, 1, 'a''b', ?)}");
}

// `kolvantera sql` takes the connection string from the environment or from a file only its owner
// can read, so that a password in it need not stand on the command line (visible to every user).
TEST_F(OdbcTest, TheConnectionStringOutsideTheCommandLine) {
  const std::string connection = "Driver=" + driver + ";Database=" + file;
  const std::string statement = "select count(*) from towar";
  ::setenv("KOLVANTERA_ODBC", connection.c_str(), 1);
  // The child inherits the variable, which is removed right afterwards so that the runs below
  // depend on their own options alone.
  auto fromEnvironment = kvtest::RunProgram(kvtest::HostProgram(), {"sql", statement});
  ::unsetenv("KOLVANTERA_ODBC");
  EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
  EXPECT_EQ(fromEnvironment.out, "4\n");

  const std::string settings = dir.file("polaczenie.txt").string();
  // The first line is a comment, which the program has to skip to find the connection string.
  kvtest::WriteFile(settings, "# połączenie z bazą\n" + connection + "\n");
  ASSERT_EQ(::chmod(settings.c_str(), 0600), 0);
  auto fromFile = kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--odbc-file", settings, statement});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, "4\n");

  // 0644 lets the group and others read the file, and that alone makes the program refuse it.
  ASSERT_EQ(::chmod(settings.c_str(), 0644), 0);
  auto open = kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--odbc-file", settings, statement});
  EXPECT_EQ(open.exitCode, 1);
  EXPECT_NE(open.err.find("mogą czytać inni użytkownicy"), std::string::npos) << open.err;
  EXPECT_EQ(open.err.find(file), std::string::npos) << open.err;  // nothing of the string is shown
  auto both = kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--odbc-file", settings, "--odbc", connection, statement});
  // The file still has mode 0644, which would end in 1; getting 2 shows that the conflict of
  // options is found before the file is judged.
  EXPECT_EQ(both.exitCode, 2);
  auto missing = kvtest::RunProgram(kvtest::HostProgram(), {"sql", "--odbc-file", dir.file("brak").string(), statement});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("nie można odczytać pliku połączenia"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace kv::db
