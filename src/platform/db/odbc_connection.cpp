// The ODBC backend (unixODBC, wide API): SQL Server through FreeTDS in production, where the
// library's T-SQL goes as it is and procedure calls as the ODBC call escape; or an SQLite driver,
// where statements are translated as on the embedded database.
//
// Results are read whole when a statement runs (drivers differ in how many statements may be open
// at once; read whole, any number of result sets stay open).
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>

#include "platform/db/column_text.h"
#include "platform/db/connection.h"
#include "platform/db/sql_values.h"
#include "platform/db/sqlite_extension.h"
#include "platform/db/standins.h"
#include "platform/db/transactions.h"
#include "platform/db/translation_cache.h"
#include "platform/db/translator.h"
#include "platform/runtime/decimal.h"

namespace kv::db {
namespace {

// Wide, Narrow and W cast between these types without converting, which needs units of equal size.
static_assert(sizeof(SQLWCHAR) == sizeof(UChar), "unixODBC's SQLWCHAR is UTF-16");

// UTF-8 to UTF-16. The buffer suffices because a character takes no more UTF-16 units than UTF-8
// bytes: \"ą\" is 2 bytes and 1 unit, a four-byte character 2 units. The extra unit is for the
// terminator. A failed conversion gives an empty text.
std::u16string Wide(std::string_view s) {
  std::u16string out(s.size() + 1, u'\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8Lenient(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &n, s.data(),
                       static_cast<int32_t>(s.size()), &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
  return out;
}

// Three bytes a unit is the worst case, since a surrogate pair makes four bytes out of two units.
// A lone surrogate becomes U+FFFD instead of failing the whole text.
std::string Narrow(const SQLWCHAR* s, std::size_t units) {
  std::string out(units * 3 + 1, '\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &n, reinterpret_cast<const UChar*>(s),
                     static_cast<int32_t>(units), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
  return out;
}

SQLWCHAR* W(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// The driver's diagnostics as a DbError: the first record's SQLSTATE and native code, every
// record's text.
// `narrow`: the driver speaks UTF-8 through the narrow calls only (see OdbcConnection::narrow_).
DbError Diagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string statement, const std::string& prefix = {},
                    bool narrow = false) {
  std::string state, message;
  long native = 0;
  // Records count from 1 and the first call that does not succeed ends the list. They must be read
  // before the handle is used again, as the next ODBC call on it discards them.
  for (SQLSMALLINT i = 1;; ++i) {
    SQLINTEGER code = 0;
    SQLSMALLINT length = 0;
    std::string st, text;
    if (narrow) {
      SQLCHAR s5[6] = {}, t[1024];
      if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, s5, &code, t, 1024, &length))) break;
      st = reinterpret_cast<const char*>(s5);
      // The reported length is that of the full message, which can exceed the buffer: a message of
      // 3000 comes cut to 1023 plus the terminator.
      text.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, 1023)));
    } else {
      SQLWCHAR s5[6] = {}, t[1024];
      if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, i, s5, &code, t, 1024, &length))) break;
      st = Narrow(s5, 5);
      text = Narrow(t, static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, 1023)));
    }
    if (i == 1) {
      state = st;
      native = code;
    }
    if (!message.empty()) message += "; ";
    message += text;
  }
  if (state.empty()) state = "HY000";
  if (message.empty()) message = "błąd sterownika ODBC bez opisu";
  return DbError(state, prefix + message, std::move(statement), native);
}

// Owns one statement handle; freeing it also closes a cursor left open when an exception cuts the
// reading short.
class Statement {
 public:
  explicit Statement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h_)))
      throw Diagnostics(SQL_HANDLE_DBC, dbc, {}, "Nie można przygotować polecenia ODBC: ");
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return h_; }

 private:
  SQLHSTMT h_ = SQL_NULL_HSTMT;
};

bool IsInteger(SQLSMALLINT t) {
  return t == SQL_BIT || t == SQL_TINYINT || t == SQL_SMALLINT || t == SQL_INTEGER || t == SQL_BIGINT;
}
bool IsReal(SQLSMALLINT t) { return t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE; }
bool IsDecimal(SQLSMALLINT t) { return t == SQL_DECIMAL || t == SQL_NUMERIC; }
bool IsBinary(SQLSMALLINT t) { return t == SQL_BINARY || t == SQL_VARBINARY || t == SQL_LONGVARBINARY; }

// A value of a number column that the driver gave as text, written as the layer writes numbers.
SqlValue NumberFromText(const std::string& text, std::optional<int> scale) {
  // With a scale the result is a text with that many decimals. Without one a whole number becomes
  // an integer and others a double: \"5.0\" gives 5, \"2.5\" gives 2.5. The bound 9e15 lies just
  // under 2^53, up to which a double holds every integer exactly.
  if (auto d = Decimal::Parse(text); d && !text.empty()) {
    if (scale) return d->toString(std::min(*scale, Decimal::kMaxScale));
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end && *end == '\0') {
      if (v == static_cast<double>(static_cast<long long>(v)) && std::fabs(v) < 9e15) return static_cast<long long>(v);
      return v;
    }
    return d->normalized().toString();
  }
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);  // 1.0e+20 and the like
  if (!text.empty() && end && *end == '\0') return RealText(v, scale);
  // Not a number at all, or empty: the text is kept rather than turned into 0.
  return text;
}

class OdbcConnection : public Connection, private TransactionSteps {
 public:
  OdbcConnection(const std::string& connectionString, Dialect dialect)
      : dialect_(dialect), translations_([this](const std::string& object) { return readColumns(object); }) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
      throw DbError("HY001", "Nie można przygotować środowiska ODBC");
    // The version has to be set before a connection handle is allocated; the driver manager
    // refuses the allocation otherwise.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
      // The destructor does not run when the constructor throws, so each failure here frees what
      // was allocated so far.
      SQLFreeHandle(SQL_HANDLE_ENV, env_);
      throw DbError("HY001", "Nie można przygotować połączenia ODBC");
    }
    std::string cs = connectionString;
    if (dialect_ == Dialect::Sqlite && !ContainsKey(cs, "LoadExt")) {
      std::string file = LibraryFile();
      // LoadExt makes the SQLite driver load our library into its handle. A path with a semicolon
      // would end the value early in the connection string, so it is left out.
      if (!file.empty() && file.find(';') == std::string::npos) {
        if (!cs.empty() && cs.back() != ';') cs += ';';
        cs += "LoadExt=" + file;
      }
    }
    std::u16string wide = Wide(cs);
    SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, W(wide), static_cast<SQLSMALLINT>(wide.size()), nullptr, 0, nullptr,
                                     SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      // The connection string may hold a password: it is never part of the message.
      DbError e = Diagnostics(SQL_HANDLE_DBC, dbc_, {}, "Nie można połączyć się z bazą danych ODBC: ");
      // The diagnostics above live in the connection handle, so they are taken before it is freed.
      SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
      SQLFreeHandle(SQL_HANDLE_ENV, env_);
      throw e;
    }
    if (dialect_ == Dialect::Sqlite) {
      sqlite_ = TakeLoadedHandle();
      standInsVersion_ = StandIns().version();
    }
    // A driver without Unicode entry points gets wide calls converted by the driver manager, which
    // loses Polish letters in statement texts; such a driver takes UTF-8 through the narrow calls.
    try {
      // narrow_ is still false, so the probe goes out through the wide calls. If the letter does
      // not come back unchanged, or no row comes, the connection switches to the narrow ones.
      Outcome probe = run(dialect_ == Dialect::Sqlite ? "SELECT 'ą'" : "SELECT N'ą'", {}, nullptr);
      narrow_ = probe.tables.empty() || probe.tables[0].rows.empty() || ValueText(probe.tables[0].rows[0][0]) != "ą";
    } catch (const DbError&) {
      // A driver that fails the probe is still usable: the connection stays open in narrow mode.
      narrow_ = true;
    }
  }

  ~OdbcConnection() override {
    // Comes first because SQLDisconnect fails while a transaction is open, and the steps the gate
    // may call need a live connection.
    gate_.abandon(*this);
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }

  Dialect dialect() const override { return dialect_; }

  std::unique_ptr<ResultSet> query(std::string_view sql, const std::vector<Param>& params) override {
    std::lock_guard lock(gate_.mutex());
    Outcome o = send(sql, params);
    // The tables are already in memory, so the result set can be read after the lock is released.
    return TablesResultSet(std::move(o.tables));
  }

  long long execute(std::string_view sql, const std::vector<Param>& params) override {
    std::lock_guard lock(gate_.mutex());
    return send(sql, params).changed;
  }

  // The server cannot be asked whether a statement writes: whatever it would write is undone.
  std::unique_ptr<ResultSet> queryReadOnly(std::string_view sql) override {
    CheckSingleSelect(sql);
    std::lock_guard lock(gate_.mutex());
    gate_.begin(*this);
    try {
      Outcome o = send(sql, {});
      gate_.rollback(*this);
      // The rows were read whole before the rollback, so undoing the statement does not touch
      // them.
      return TablesResultSet(std::move(o.tables));
    } catch (...) {
      // A second failure here must not hide the first: it is swallowed and the statement's own
      // error goes on to the caller.
      try {
        gate_.rollback(*this);
      } catch (...) {  // the transaction is gone with the failure: nothing left to undo
      }
      throw;
    }
  }

  void executeNative(std::string_view script) override {
    std::lock_guard lock(gate_.mutex());
    record(script, script, {});
    // Translations depend on the columns the database had. Clearing before the run as well covers
    // a script that fails halfway, when the clear at the end is not reached.
    translations_.clear();
    if (dialect_ == Dialect::Sqlite) {
      // The SQLite driver runs one statement at a time.
      for (const auto& one : SplitStatements(script)) run(one, {}, nullptr);
    } else {
      // The whole script goes as one batch, and run walks through all its results.
      run(script, {}, nullptr);
    }
    translations_.clear();
  }

  // Gives the text that would be used, without running it. For SQL Server only a procedure call
  // changes form; other text comes back as it is.
  std::string translate(std::string_view sql) override {
    std::lock_guard lock(gate_.mutex());
    if (dialect_ == Dialect::SqlServer) {
      auto escape = tsql::CallEscape(sql);
      return escape ? *escape : std::string(sql);
    }
    refreshStandIns();
    auto t = translations_.translation(sql);
    return tsql::TranslationText(*t);
  }

  std::unique_ptr<ResultSet> queryNative(std::string_view sql, const std::vector<Param>& params) override {
    std::lock_guard lock(gate_.mutex());
    record(sql, sql, params);
    // The text skips the translator but may still alter tables that cached translations describe.
    if (ChangesSchema(sql)) translations_.clear();
    return TablesResultSet(run(sql, params, nullptr).tables);
  }

  long long lastInsertId() override {
    std::lock_guard lock(gate_.mutex());
    // Ids are kept by thread, so an insert made by another thread on this connection does not
    // change the answer. 0 means this thread has inserted nothing here.
    auto it = lastInsertId_.find(std::this_thread::get_id());
    return it == lastInsertId_.end() ? 0 : it->second;
  }

  void begin() override { gate_.begin(*this); }
  void commit() override { gate_.commit(*this); }
  void rollback() override { gate_.rollback(*this); }

 private:
  // Everything one statement produced: its result tables in order and the sum of its row counts.
  struct Outcome {
    std::vector<Table> tables;
    long long changed = 0;
  };

  // A search in lower case on both sides, so `LOADEXT=x` counts as the key being present.
  static bool ContainsKey(const std::string& cs, const std::string& key) {
    std::string lower, k;
    for (char c : cs) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : key) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(k + "=") != std::string::npos;
  }

  // Statements of a script, split at semicolons outside literals and comments.
  static std::vector<std::string> SplitStatements(std::string_view script) {
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < script.size(); ++i) {
      char c = script[i];
      if (c == '\'' || c == '"' || c == '[') {
        char close = c == '[' ? ']' : c;
        // A doubled quote needs no special case: 'it''s' is read as two adjoining literals, 'it'
        // and 's', and copied unchanged. An unclosed literal takes the rest of the script.
        std::size_t j = script.find(close, i + 1);
        j = j == std::string_view::npos ? script.size() - 1 : j;
        current.append(script.substr(i, j + 1 - i));
        i = j;
        continue;
      }
      if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
        std::size_t j = script.find('\n', i);
        i = j == std::string_view::npos ? script.size() : j;
        // The comment is dropped but its line break stays, so the words before and after it do not
        // run together.
        current += '\n';
        continue;
      }
      if (c == ';') {
        // Blank pieces are skipped: `a;;b;` gives two statements.
        if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
        current.clear();
        continue;
      }
      current += c;
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
  }

  std::optional<std::vector<Column>> readColumns(const std::string& object) {
    std::optional<std::vector<Column>> found;
    try {
      // Called by the translation cache in the middle of a translation, so it uses run: send would
      // enter the translator again. An object without columns also counts as unknown.
      Outcome o = run("SELECT name, type, hidden FROM pragma_table_xinfo(?)", {Param(object)}, nullptr);
      if (o.tables.empty() || o.tables[0].rows.empty()) return found;
      found.emplace();
      for (const auto& row : o.tables[0].rows) {
        if (row.size() < 3 || ValueText(row[2]) != "0") continue;
        found->push_back({ValueText(row[0]), ValueText(row[1])});
      }
    } catch (const DbError&) {  // no such object: the translator treats its columns as unknown
    }
    return found;
  }

  void refreshStandIns() {
    // Without the driver's own handle there is nowhere to install functions, as on SQL Server.
    if (!sqlite_) return;
    unsigned long long v = StandIns().version();
    if (v == standInsVersion_) return;
    StandIns().install(sqlite_);
    standInsVersion_ = v;
    translations_.clear();
  }

  // A statement of the library: translated or as it is, a procedure call dispatched.
  Outcome send(std::string_view sql, const std::vector<Param>& params) {
    if (dialect_ == Dialect::SqlServer) {
      std::optional<std::string> escape;
      try {
        escape = tsql::CallEscape(sql);
      } catch (const DbError&) {
        // A statement that could not be prepared for sending is still recorded, with an empty sent
        // text, before its error goes on.
        record(sql, {}, params);
        throw;
      }
      std::string text = escape ? *escape : std::string(sql);
      record(sql, text, params);
      return checked(sql, [&] { return run(text, params, nullptr); });
    }
    refreshStandIns();
    std::shared_ptr<const tsql::Translation> t;
    try {
      t = translations_.translation(sql);
    } catch (const DbError&) {
      record(sql, {}, params);
      throw;
    }
    record(sql, t->kind == tsql::Translation::Kind::Call ? std::string_view(sql) : std::string_view(t->sql), params);
    if (t->kind == tsql::Translation::Kind::Call) {
      return checked(sql, [&] {
        Context context(*this);
        Outcome o;
        o.tables = CallStandIn(t->procedure, t->arguments, context, params);
        return o;
      });
    }
    // Cleared before the run, so a failure midway cannot leave old column lists in the cache. t
    // shares ownership of its translation and stays valid after the clear.
    if (ChangesSchema(t->sql)) translations_.clear();
    return checked(sql, [&] {
      Outcome o;
      // One library statement can translate into several, and the SQLite driver takes them one at
      // a time. Their row counts add up and their tables follow in order.
      for (const auto& one : SplitStatements(t->sql)) {
        PositionalText p = ToPositional(one);
        std::vector<Param> ordered;
        // order holds 1-based parameter numbers, one for each `?` of the text: {2, 1, 2} binds the
        // second, the first and again the second value. A number outside 1..size stops the
        // statement before it reaches the driver.
        for (int k : p.order) {
          if (k < 1 || static_cast<std::size_t>(k) > params.size())
            throw DbError("PARAMS", "Liczba parametrów (" + std::to_string(params.size()) +
                                        ") nie zgadza się z liczbą miejsc „?” w poleceniu");
          ordered.push_back(params[static_cast<std::size_t>(k) - 1]);
        }
        // The known columns describe the first result table, so they are passed only while no
        // table has been produced.
        Outcome part = run(p.sql, ordered, o.tables.empty() ? &t->columns : nullptr);
        o.changed += part.changed;
        for (auto& table : part.tables) o.tables.push_back(std::move(table));
      }
      return o;
    });
  }

  // Errors of a statement name the text the library sent.
  template <class F>
  Outcome checked(std::string_view sql, F&& f) {
    // The driver saw a translated text or a piece of it. The error keeps its code, message and
    // native number but carries the caller's statement.
    try {
      return f();
    } catch (const TranslationError&) {
      throw;
    } catch (const DbError& e) {
      throw DbError(e.driverCode(), e.what(), std::string(sql), e.nativeCode());
    }
  }

  // Runs one text on the driver and reads all its results.
  Outcome run(std::string_view sql, const std::vector<Param>& params,
              const std::vector<tsql::Translation::ResultColumn>* known) {
    Statement st(dbc_);
    std::vector<std::u16string> texts;
    // The driver reads bound values when the statement executes, through the addresses given at
    // binding. The reserve keeps these strings from moving as more are added; the other arrays
    // have their full size from the start.
    texts.reserve(params.size());
    std::vector<long long> ints(params.size());
    std::vector<double> reals(params.size());
    std::vector<SQLLEN> lengths(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      const Param& p = params[i];
      auto n = static_cast<SQLUSMALLINT>(i + 1);
      SQLRETURN rc;
      if (std::holds_alternative<std::nullptr_t>(p)) {
        // The indicator alone says NULL; the VARCHAR(1) type only fills the call.
        lengths[i] = SQL_NULL_DATA;
        rc = SQLBindParameter(st.get(), n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &lengths[i]);
      } else if (auto* v = std::get_if<long long>(&p)) {
        ints[i] = *v;
        rc = SQLBindParameter(st.get(), n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &ints[i], 0, nullptr);
      } else if (auto* d = std::get_if<double>(&p)) {
        reals[i] = *d;
        rc = SQLBindParameter(st.get(), n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &reals[i], 0, nullptr);
      } else {
        texts.push_back(Wide(std::get<std::string>(p)));
        auto& w = texts.back();
        // The length is in bytes while the column size is in units: \"ąb\" gives 4 and 2. An empty
        // text declares size 1, and beyond 4000 units, the limit of NVARCHAR(n), the long type is
        // used. Texts are bound as UTF-16 in narrow mode too.
        lengths[i] = static_cast<SQLLEN>(w.size() * sizeof(SQLWCHAR));
        SQLULEN size = std::max<SQLULEN>(w.size(), 1);
        rc = SQLBindParameter(st.get(), n, SQL_PARAM_INPUT, SQL_C_WCHAR, size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                              size, 0, W(w), lengths[i], &lengths[i]);
      }
      if (!SQL_SUCCEEDED(rc)) throw failure(st.get(), sql);
    }
    SQLRETURN rc;
    if (narrow_) {
      std::string text(sql);
      rc = SQLExecDirect(st.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
    } else {
      std::u16string wide = Wide(sql);
      rc = SQLExecDirectW(st.get(), W(wide), static_cast<SQLINTEGER>(wide.size()));
    }
    Outcome out;
    // An UPDATE or DELETE that matched no row, which is no error.
    if (rc == SQL_NO_DATA) return out;
    if (!SQL_SUCCEEDED(rc)) throw failure(st.get(), sql);
    bool inserts = FirstWordIs(sql, "insert");
    // A batch can mix row counts and result sets in any order, so each result is asked whether it
    // has columns.
    do {
      SQLSMALLINT columns = 0;
      SQLNumResultCols(st.get(), &columns);
      if (columns > 0) {
        out.tables.push_back(readTable(st.get(), columns, out.tables.empty() ? known : nullptr, sql));
      } else {
        SQLLEN count = 0;
        // A driver that does not know the count reports -1, which must not lower the sum.
        if (SQL_SUCCEEDED(SQLRowCount(st.get(), &count)) && count > 0) out.changed += count;
      }
      rc = SQLMoreResults(st.get());
    } while (SQL_SUCCEEDED(rc));
    // A later statement of a batch reports its failure here, when the reading moves on to its
    // result.
    if (rc != SQL_NO_DATA) throw failure(st.get(), sql);
    // Runs after all results are read, since it sends another statement on the same connection.
    // That one starts with SELECT, so the nested run does not come back here.
    if (inserts) rememberInsertedId();
    return out;
  }

  DbError failure(SQLHSTMT st, std::string_view sql) const {
    return Diagnostics(SQL_HANDLE_STMT, st, std::string(sql), {}, narrow_);
  }

  // Compares the beginning of the text after leading blanks, ignoring its letter case; word itself
  // must be given in lower case.
  static bool FirstWordIs(std::string_view sql, std::string_view word) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (sql.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(sql[i + k])) != word[k]) return false;
    return true;
  }

  void rememberInsertedId() {
    // Both queries answer for the connection's latest insert, so they run at once, under the lock
    // that covered the insert. A NULL answer, as for a table without an identity column, stores 0
    // over the thread's earlier id.
    Outcome o = run(dialect_ == Dialect::Sqlite ? "SELECT last_insert_rowid()" : "SELECT @@IDENTITY", {}, nullptr);
    long long id = 0;
    if (!o.tables.empty() && !o.tables[0].rows.empty() && !o.tables[0].rows[0].empty()) {
      const SqlValue& v = o.tables[0].rows[0][0];
      // @@IDENTITY is a decimal, which cell returns as text, hence the branch that parses a
      // string.
      if (auto* n = std::get_if<long long>(&v)) id = *n;
      else if (auto* d = std::get_if<double>(&v)) id = static_cast<long long>(*d);
      else if (auto* s = std::get_if<std::string>(&v)) id = std::atoll(s->c_str());
    }
    lastInsertId_[std::this_thread::get_id()] = id;
  }

  Table readTable(SQLHSTMT st, SQLSMALLINT columns, const std::vector<tsql::Translation::ResultColumn>* known,
                  std::string_view sql) {
    Table t;
    std::vector<SQLSMALLINT> types(static_cast<std::size_t>(columns));
    std::vector<SQLSMALLINT> digits(static_cast<std::size_t>(columns));
    for (SQLSMALLINT i = 1; i <= columns; ++i) {
      SQLSMALLINT length = 0, type = 0, decimals = 0, nullable = 0;
      SQLULEN size = 0;
      if (narrow_) {
        SQLCHAR name[768];
        SQLDescribeCol(st, static_cast<SQLUSMALLINT>(i), name, 768, &length, &type, &size, &decimals, &nullable);
        // The reported length may exceed the buffer, so a longer name is cut to fit. 768 bytes
        // leave room for 255 UTF-16 units at three bytes each, the same limit as in the wide
        // branch.
        t.columns.emplace_back(reinterpret_cast<const char*>(name), static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, 767)));
      } else {
        SQLWCHAR name[256];
        SQLDescribeColW(st, static_cast<SQLUSMALLINT>(i), name, 256, &length, &type, &size, &decimals, &nullable);
        t.columns.push_back(Narrow(name, static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, 255))));
      }
      types[static_cast<std::size_t>(i - 1)] = type;
      digits[static_cast<std::size_t>(i - 1)] = decimals;
    }
    while (true) {
      SQLRETURN rc = SQLFetch(st);
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) throw failure(st, sql);
      std::vector<SqlValue> row;
      for (SQLSMALLINT i = 1; i <= columns; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        const tsql::Translation::ResultColumn* info = known && k < known->size() ? &(*known)[k] : nullptr;
        // Cells are fetched from left to right, once each: many drivers do not let SQLGetData go
        // back to an earlier column.
        row.push_back(cell(st, static_cast<SQLUSMALLINT>(i), types[k], digits[k], info, sql));
      }
      t.rows.push_back(std::move(row));
    }
    return t;
  }

  SqlValue cell(SQLHSTMT st, SQLUSMALLINT i, SQLSMALLINT type, SQLSMALLINT decimals,
                const tsql::Translation::ResultColumn* info, std::string_view sql) {
    SQLLEN indicator = 0;
    std::optional<int> scale = info ? info->scale : std::nullopt;
    // The SQLite driver names the type of a computed column after its first row's value, so a
    // later REAL would be cut to a whole number: numbers come as text there and are read back.
    bool typed = dialect_ == Dialect::SqlServer;
    if (typed && IsInteger(type)) {
      long long v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, i, SQL_C_SBIGINT, &v, 0, &indicator)))
        throw failure(st, sql);
      if (indicator == SQL_NULL_DATA) return nullptr;
      return scale ? SqlValue(IntegerText(v, scale)) : SqlValue(v);
    }
    if (typed && IsReal(type)) {
      double v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, i, SQL_C_DOUBLE, &v, 0, &indicator)))
        throw failure(st, sql);
      if (indicator == SQL_NULL_DATA) return nullptr;
      return scale ? SqlValue(RealText(v, scale)) : SqlValue(v);
    }
    if (IsBinary(type)) {
      std::string bytes;
      char buf[4096];
      while (true) {
        SQLRETURN rc = SQLGetData(st, i, SQL_C_BINARY, buf, sizeof buf, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) throw failure(st, sql);
        if (indicator == SQL_NULL_DATA) return nullptr;
        // The indicator tells how much was left before this call, or SQL_NO_TOTAL. A value of
        // 10000 bytes reports 10000, 5904 and 1808, giving pieces of 4096, 4096 and 1808; the last
        // one returns plain SQL_SUCCESS and ends the loop.
        std::size_t got = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(sizeof buf)
                              ? sizeof buf
                              : static_cast<std::size_t>(indicator);
        bytes.append(buf, got);
        if (rc == SQL_SUCCESS) break;
      }
      return bytes;
    }
    // Text, in pieces as long as it is.
    std::u16string text;
    SQLWCHAR buf[2048];
    while (true) {
      SQLRETURN rc = SQLGetData(st, i, SQL_C_WCHAR, buf, sizeof buf, &indicator);
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) throw failure(st, sql);
      if (indicator == SQL_NULL_DATA) return nullptr;
      // Each piece ends with a terminator, so a full buffer carries 2047 units, not 2048. A text
      // of 5000 units comes as 2047, 2047 and 906. The comparison is >= because exactly 4096 bytes
      // would leave no room for the terminator.
      std::size_t units = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buf)
                              ? sizeof buf / sizeof(SQLWCHAR) - 1
                              : static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
      text.append(reinterpret_cast<const char16_t*>(buf), units);
      if (rc == SQL_SUCCESS) break;
    }
    // Converted only once joined, as a surrogate pair may be split between two pieces.
    std::string value = Narrow(reinterpret_cast<const SQLWCHAR*>(text.data()), text.size());
    // The scale found by the translator goes before the one the driver reports. Below,
    // info->number marks a column known to be numeric even where the driver calls it text.
    if (IsDecimal(type)) return NumberFromText(value, scale ? scale : std::optional<int>(decimals));
    if (IsInteger(type) || IsReal(type) || (info && info->number)) return NumberFromText(value, scale);
    return value;
  }

  // ---- transactions ----

  void start(int level) override {
    // Level 0 is the real transaction. ODBC has no call to begin one: with autocommit off, the
    // next statement opens it. Deeper levels are savepoints kv_1, kv_2 and so on inside it.
    if (level == 0) {
      if (!SQL_SUCCEEDED(SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                            SQL_IS_UINTEGER)))
        throw Diagnostics(SQL_HANDLE_DBC, dbc_, {}, "Nie można rozpocząć transakcji: ");
      open_ = true;
      return;
    }
    std::string name = "kv_" + std::to_string(level);
    run(dialect_ == Dialect::Sqlite ? "SAVEPOINT " + name : "SAVE TRANSACTION " + name, {}, nullptr);
  }

  void end(int level, bool commit) override {
    if (level == 0) {
      SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, commit ? SQL_COMMIT : SQL_ROLLBACK);
      // The error is kept until autocommit is back on and open_ is false, so the connection leaves
      // manual mode even when the commit failed. It is read at once because the next call on the
      // handle clears it.
      std::optional<DbError> error;
      if (!SQL_SUCCEEDED(rc)) error = Diagnostics(SQL_HANDLE_DBC, dbc_, {}, "Transakcja nie powiodła się: ");
      SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
      open_ = false;
      if (error) throw *error;
      return;
    }
    std::string name = "kv_" + std::to_string(level);
    if (dialect_ == Dialect::Sqlite) {
      run(commit ? "RELEASE " + name : "ROLLBACK TO " + name, {}, nullptr);
      // In SQLite, ROLLBACK TO undoes the work but keeps the savepoint, so it is released as well.
      if (!commit) run("RELEASE " + name, {}, nullptr);
    } else if (!commit) {
      run("ROLLBACK TRANSACTION " + name, {}, nullptr);
    }
  }

  bool open() override { return open_; }

  void abort() override {
    // Does nothing without an open transaction. Results of the calls are not checked, so giving up
    // a connection that is already broken raises no error.
    if (!open_) return;
    SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    open_ = false;
  }

  // Native SQL of stand-ins, through the same connection.
  class Context : public StandInContext {
   public:
    explicit Context(OdbcConnection& c) : c_(c) {}
    long long runStatements(std::string_view sql, const std::vector<SqlValue>& params,
                            std::vector<Table>* results) override {
      // Goes straight to run: the text is native and the caller's lock is already held. An insert
      // made here is remembered for the thread as usual.
      Outcome o = c_.run(sql, params, nullptr);
      if (results)
        for (auto& t : o.tables) results->push_back(std::move(t));
      return o.changed;
    }
    long long lastInsertId() override {
      // Reads the map itself, since the connection's lastInsertId would take the lock the running
      // call already holds.
      auto it = c_.lastInsertId_.find(std::this_thread::get_id());
      return it == c_.lastInsertId_.end() ? 0 : it->second;
    }

   private:
    OdbcConnection& c_;
  };

  Dialect dialect_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  TransactionGate gate_;
  // True from a successful start at level 0 until end or abort; savepoints do not change it.
  bool open_ = false;
  bool narrow_ = false;  // statement texts, names and messages go as UTF-8 through the narrow calls
  TranslationCache translations_;
  sqlite3* sqlite_ = nullptr;  // the SQLite driver's own handle, when our extension was loaded into it
  unsigned long long standInsVersion_ = 0;
  std::map<std::thread::id, long long> lastInsertId_;
};

}  // namespace

// The dialect is the caller's statement about the driver and is not checked here. A failed
// connection throws DbError, so the pointer returned is not null.
std::unique_ptr<Connection> OpenOdbc(const std::string& connectionString, Dialect dialect) {
  return std::make_unique<OdbcConnection>(connectionString, dialect);
}

}  // namespace kv::db
