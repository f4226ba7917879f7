/*
 * Keeps the catalogue of scalar functions, table functions and procedures that stand in for
 * database objects, each with a body in SQL or in C++, and makes them callable on SQLite.
 * Definitions are checked when added. `install` then registers the scalar functions, and the table
 * functions as virtual tables, while procedures are looked up by name when called. Named
 * parameters of SQL bodies become `?` marks with a list of argument indexes, from which the values
 * are lined up for each run. Definitions are shared as const, so a handle keeps the one it was
 * given even after a replacement.
 */
#include "platform/db/standins.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>

#include "platform/db/column_text.h"
#include "platform/db/row_result_set.h"
#include "platform/db/sql_values.h"
#include "platform/db/tsql_lexer.h"

namespace kv::db {
namespace {

using tsql::Lower;
using tsql::SameName;

// Strips the prefix only when something follows it: "dbo.Rate" gives "Rate", while "dbo." alone
// comes back whole.
std::string_view WithoutDbo(std::string_view name) {
  if (name.size() > 4 && SameName(name.substr(0, 4), "dbo.")) return name.substr(4);
  return name;
}

[[noreturn]] void DefinitionError(const std::string& what) { throw DbError("STANDIN", what); }

// ---- named parameters of SQL bodies ----

// An SQL body with its :name / @name parameters turned into positional `?`.
struct Positional {
  std::string sql;
  std::vector<std::size_t> args;  // for each `?`, the index of the argument it takes
};

// Copies the body in one pass and changes only parameters outside quotes, brackets and comments.
// With the names {a, b}, "x = :b + @a + :b" becomes "x = ? + ? + ?" and args is {1, 0, 1}: a
// repeated parameter takes a `?` each time. An unknown name throws, which is why `add` can call
// this just as a check.
Positional ToPositional(std::string_view sql, const std::vector<std::string>& names, std::string_view owner) {
  Positional out;
  std::size_t i = 0, n = sql.size();
  // Bytes from 0x80 up count as word characters, so a name with UTF-8 letters outside ASCII is
  // read whole.
  auto isWord = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  };
  while (i < n) {
    char c = sql[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      char close = c == '[' ? ']' : c;
      std::size_t j = i + 1;
      while (j < n && sql[j] != close) ++j;
      // A doubled quote needs no case of its own: 'it''s' is copied as two literals side by side.
      // An unclosed literal is copied to the end of the text.
      out.sql.append(sql.substr(i, std::min(j + 1, n) - i));
      i = j + 1;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') out.sql += sql[i++];
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      std::size_t end = sql.find("*/", i + 2);
      end = end == std::string_view::npos ? n : end + 2;
      out.sql.append(sql.substr(i, end - i));
      i = end;
      continue;
    }
    // A `?` written in the body would have no entry in `args` and would shift the values of the
    // marks after it.
    if (c == '?') DefinitionError("„" + std::string(owner) + "”: parametry ciała SQL mają nazwy (:nazwa), nie „?”");
    if ((c == ':' || c == '@' || c == '$') && i + 1 < n && isWord(sql[i + 1]) &&
        !std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      std::size_t j = i + 1;
      while (j < n && isWord(sql[j])) ++j;
      std::string_view name = sql.substr(i + 1, j - i - 1);
      auto it = std::find_if(names.begin(), names.end(), [&](const std::string& p) { return SameName(p, name); });
      if (it == names.end())
        DefinitionError("„" + std::string(owner) + "”: „" + std::string(sql.substr(i, j - i)) +
                        "” nie jest żadnym z jego parametrów");
      out.sql += '?';
      out.args.push_back(static_cast<std::size_t>(it - names.begin()));
      i = j;
      continue;
    }
    out.sql += c;
    ++i;
  }
  return out;
}

// Puts the arguments in the order of the `?` marks: args {1, 0, 1} with the values (10, 20) gives
// (20, 10, 20). An index past the values given becomes NULL.
std::vector<SqlValue> ArgsFor(const Positional& p, const std::vector<SqlValue>& args) {
  std::vector<SqlValue> out;
  out.reserve(p.args.size());
  for (std::size_t k : p.args) out.push_back(k < args.size() ? args[k] : SqlValue(nullptr));
  return out;
}

void CheckArgCount(std::string_view kind, std::string_view name, std::size_t expected, std::size_t given) {
  if (expected != given)
    throw DbError("STANDIN", std::string(kind) + " „" + std::string(name) + "” przyjmuje " + std::to_string(expected) +
                                 " argumentów, podano " + std::to_string(given));
}

// Looks just at the first word after the blanks, in any letter case. Text that opens with a
// comment or a bracket does not count as a select.
bool IsSelect(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string w;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    w += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++])));
  return w == "select" || w == "with" || w == "values";
}

// ---- scalar functions ----

struct ScalarHolder {
  std::shared_ptr<const ScalarFunction> f;
  Positional body;  // "select <expression>" or the select as written
};

// Runs inside SQLite's C code, through which an exception must not unwind, so a failure is caught
// here and handed over as the error of the SQL function.
void CallScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* h = static_cast<ScalarHolder*>(sqlite3_user_data(ctx));
  try {
    std::vector<SqlValue> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(FromSqlite(argv[i]));
    SqliteContext context(sqlite3_context_db_handle(ctx));
    ResultToSqlite(ctx, h->f->native ? h->f->native(context, args) : context.value(h->body.sql, ArgsFor(h->body, args)));
  } catch (const std::exception& e) {
    std::string message = "Funkcja „" + h->f->name + "”: " + e.what();
    sqlite3_result_error(ctx, message.c_str(), -1);
  }
}

// ---- table functions: eponymous virtual tables, the arguments as hidden columns ----

struct TableHolder {
  std::shared_ptr<const TableFunction> f;
  Positional body;
};

// SQLite holds only the address of `base`, and the callbacks cast it back to the whole struct, so
// `base` must stay the first member; the same goes for FunctionCursor. The holder belongs to the
// module's registration and is not deleted with the table.
struct FunctionTable {
  sqlite3_vtab base{};
  TableHolder* holder = nullptr;
  sqlite3* db = nullptr;
  // The number of result columns. The arguments are declared after them: with 3 result columns,
  // column 3 is argument 0 and column 4 is argument 1.
  std::size_t columns = 0;
};

// Each cursor has its own arguments and its own finished rows, so one query can use the same
// function twice with different arguments.
struct FunctionCursor {
  sqlite3_vtab_cursor base{};
  std::vector<SqlValue> args;
  Table rows;
  std::size_t row = 0;
};

int VtConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** error) {
  auto* h = static_cast<TableHolder*>(aux);
  std::vector<Column> columns = h->f->columns;
  if (columns.empty()) {
    // The columns of the body's select, as the database sees them now.
    sqlite3_stmt* stmt = nullptr;
    // The select is only compiled, not run: its column names and declared types are all that is
    // needed.
    if (sqlite3_prepare_v2(db, h->body.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
      *error = sqlite3_mprintf("Funkcja „%s”: %s", h->f->name.c_str(), sqlite3_errmsg(db));
      sqlite3_finalize(stmt);
      return SQLITE_ERROR;
    }
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // Null for a column that is an expression, not a plain table column; such a column gets an
      // empty type.
      const char* decl = sqlite3_column_decltype(stmt, i);
      columns.push_back({sqlite3_column_name(stmt, i), decl ? decl : ""});
    }
    sqlite3_finalize(stmt);
  }
  std::string ddl = "CREATE TABLE x(";
  bool first = true;
  for (const Column& c : columns) {
    ddl += (first ? "" : ", ") + VirtualTableColumn(c.name, c.type);
    first = false;
  }
  for (const auto& p : h->f->parameters) {
    // SQLite turns the arguments of f(1, 2) into equalities on the first two hidden columns, which
    // VtBestIndex then looks for. The prefix keeps a parameter apart from a result column of the
    // same name.
    ddl += (first ? "" : ", ") + QuoteSqlName("kv_arg_" + p) + " HIDDEN";
    first = false;
  }
  ddl += ")";
  int rc = sqlite3_declare_vtab(db, ddl.c_str());
  if (rc != SQLITE_OK) {
    *error = sqlite3_mprintf("Funkcja „%s”: %s", h->f->name.c_str(), sqlite3_errmsg(db));
    return rc;
  }
  auto* t = new FunctionTable;
  t->holder = h;
  t->db = db;
  t->columns = columns.size();
  *out = &t->base;
  return SQLITE_OK;
}

int VtDisconnect(sqlite3_vtab* vtab) {
  delete reinterpret_cast<FunctionTable*>(vtab);
  return SQLITE_OK;
}

// Settles with VtFilter which arguments it will receive: bit k of idxNum is set when argument k
// has a usable equality, and the values are numbered in parameter order. With three parameters and
// equalities on the first and third, these get argvIndex 1 and 2, and the mask is 5. An argument
// with no equality at all is let through here and refused by the count in VtFilter.
int VtBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  auto* t = reinterpret_cast<FunctionTable*>(vtab);
  std::size_t args = t->holder->f->parameters.size();
  unsigned mask = 0;
  for (std::size_t k = 0; k < args; ++k) {
    int column = static_cast<int>(t->columns + k);
    bool unusable = false;
    for (int i = 0; i < info->nConstraint; ++i) {
      const auto& c = info->aConstraint[i];
      if (c.iColumn != column || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
      if (!c.usable) {
        unusable = true;
        continue;
      }
      info->aConstraintUsage[i].argvIndex = std::popcount(mask) + 1;
      // Asks SQLite not to test the equality again on the rows; a NULL argument would fail that
      // test and lose them.
      info->aConstraintUsage[i].omit = 1;
      mask |= 1u << k;
      // A usable equality makes up for an unusable one met earlier on the same column.
      unusable = false;
      break;
    }
    // An argument taken from a table not read yet: this order of the tables does not work.
    if (unusable) return SQLITE_CONSTRAINT;
  }
  info->idxNum = static_cast<int>(mask);
  info->estimatedCost = 10;
  info->estimatedRows = 10;
  return SQLITE_OK;
}

int VtOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* c = new FunctionCursor;
  *out = &c->base;
  return SQLITE_OK;
}

int VtClose(sqlite3_vtab_cursor* cursor) {
  delete reinterpret_cast<FunctionCursor*>(cursor);
  return SQLITE_OK;
}

// Runs the whole function and stores its rows; the other cursor callbacks only walk them. SQLite
// can call this repeatedly on one cursor, for instance for each row of an outer table in a join,
// so the state of the previous run is cleared first.
int VtFilter(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto* c = reinterpret_cast<FunctionCursor*>(cursor);
  auto* t = reinterpret_cast<FunctionTable*>(cursor->pVtab);
  const TableHolder& h = *t->holder;
  const TableFunction& f = *h.f;
  c->row = 0;
  c->rows = {};
  c->args.assign(f.parameters.size(), SqlValue(nullptr));
  std::size_t given = 0;
  for (std::size_t k = 0; k < f.parameters.size(); ++k) {
    // `argv` holds only the arguments whose bit is set, so for the mask 5 argv[1] belongs to
    // args[2].
    if ((static_cast<unsigned>(idxNum) & (1u << k)) && static_cast<int>(given) < argc)
      c->args[k] = FromSqlite(argv[given++]);
  }
  try {
    CheckArgCount("Funkcja", f.name, f.parameters.size(), given);
    SqliteContext context(t->db);
    c->rows = f.native ? f.native(context, c->args) : context.select(h.body.sql, ArgsFor(h.body, c->args));
    // VtColumn indexes a row without testing its size, so each row must have exactly the declared
    // number of columns.
    for (const auto& row : c->rows.rows)
      if (row.size() != t->columns)
        throw DbError("STANDIN", "wiersz ma " + std::to_string(row.size()) + " kolumn zamiast " +
                                     std::to_string(t->columns));
  } catch (const std::exception& e) {
    c->rows = {};
    // The message belongs to SQLite's allocator: the previous one is freed before its pointer is
    // overwritten, and the new one comes from sqlite3_mprintf.
    sqlite3_free(cursor->pVtab->zErrMsg);
    cursor->pVtab->zErrMsg = sqlite3_mprintf("Funkcja „%s”: %s", f.name.c_str(), e.what());
    return SQLITE_ERROR;
  }
  return SQLITE_OK;
}

int VtNext(sqlite3_vtab_cursor* cursor) {
  ++reinterpret_cast<FunctionCursor*>(cursor)->row;
  return SQLITE_OK;
}

int VtEof(sqlite3_vtab_cursor* cursor) {
  auto* c = reinterpret_cast<FunctionCursor*>(cursor);
  return c->row >= c->rows.rows.size();
}

int VtColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int column) {
  auto* c = reinterpret_cast<FunctionCursor*>(cursor);
  auto* t = reinterpret_cast<FunctionTable*>(cursor->pVtab);
  auto i = static_cast<std::size_t>(column);
  if (i < t->columns) {
    ResultToSqlite(ctx, c->rows.rows[c->row][i]);
  } else if (i - t->columns < c->args.size()) {
    // A query that reads a hidden column gets back the argument of this run.
    ResultToSqlite(ctx, c->args[i - t->columns]);
  } else {
    sqlite3_result_null(ctx);
  }
  return SQLITE_OK;
}

// Numbers the rows from 1 in result order, starting again with each VtFilter; the number does not
// identify a row across runs.
int VtRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
  *rowid = static_cast<sqlite3_int64>(reinterpret_cast<FunctionCursor*>(cursor)->row) + 1;
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module m{};
  m.iVersion = 0;
  m.xCreate = nullptr;  // eponymous only: used as a function, never created as a table
  m.xConnect = VtConnect;
  m.xBestIndex = VtBestIndex;
  m.xDisconnect = VtDisconnect;
  m.xDestroy = VtDisconnect;
  m.xOpen = VtOpen;
  m.xClose = VtClose;
  m.xFilter = VtFilter;
  m.xNext = VtNext;
  m.xEof = VtEof;
  m.xColumn = VtColumn;
  m.xRowid = VtRowid;
  return m;
}

// One module serves all the table functions, told apart by the TableHolder passed at registration.
// SQLite keeps the pointer to it, so it must outlive the registrations.
const sqlite3_module kFunctionModule = MakeModule();

// Call with the catalogue's lock held. The old definition is not altered: its list entry points to
// a new object, and holders installed before keep the old one.
template <class T>
void Replace(std::vector<std::shared_ptr<const T>>& list, T d) {
  for (auto& e : list) {
    if (SameName(e->name, d.name)) {
      e = std::make_shared<const T>(std::move(d));
      return;
    }
  }
  list.push_back(std::make_shared<const T>(std::move(d)));
}

// Call with the catalogue's lock held. Stored names have no "dbo." because CheckCommon refuses it,
// so stripping it from the name asked for is enough. Null when nothing matches.
template <class T>
std::shared_ptr<const T> Find(const std::vector<std::shared_ptr<const T>>& list, std::string_view name) {
  name = WithoutDbo(name);
  for (const auto& e : list)
    if (SameName(e->name, name)) return e;
  return nullptr;
}

template <class T>
void CheckCommon(const T& d, bool hasSql) {
  if (d.name.empty() || WithoutDbo(d.name) != d.name || d.name.find_first_of(" .()") != std::string::npos)
    DefinitionError("Nazwa obiektu bazy danych „" + d.name + "” jest pusta albo niepoprawna");
  // Equal flags mean either both bodies or neither; exactly one is required.
  if (hasSql == static_cast<bool>(d.native))
    DefinitionError("„" + d.name + "” potrzebuje jednego ciała: w SQL albo w C++");
  // VtBestIndex keeps one bit per parameter in an int: with 31 parameters the highest is bit 30,
  // and the sign bit stays clear.
  if (d.parameters.size() > 31) DefinitionError("„" + d.name + "” ma za dużo parametrów");
}

}  // namespace

// ---- context ----

Table StandInContext::select(std::string_view sql, const std::vector<SqlValue>& params) {
  std::vector<Table> tables;
  runStatements(sql, params, &tables);
  // Only the first result table is kept; with none, the caller gets a table without columns or
  // rows.
  return tables.empty() ? Table{} : std::move(tables.front());
}

long long StandInContext::run(std::string_view sql, const std::vector<SqlValue>& params) {
  return runStatements(sql, params, nullptr);
}

SqlValue StandInContext::value(std::string_view sql, const std::vector<SqlValue>& params) {
  Table t = select(sql, params);
  // No row at all and a NULL in the first column look the same to the caller.
  if (t.rows.empty() || t.rows.front().empty()) return nullptr;
  return t.rows.front().front();
}

// ---- catalogue ----

void StandInCatalogue::add(ScalarFunction f) {
  CheckCommon(f, !f.sql.empty());
  if (!f.sql.empty()) ToPositional(f.sql, f.parameters, f.name);  // its parameters are checked now
  // Locked only after the checks, so a refused definition leaves both the list and the version as
  // they were.
  std::lock_guard lock(mutex_);
  Replace(scalars_, std::move(f));
  ++version_;
}

void StandInCatalogue::add(TableFunction f) {
  CheckCommon(f, !f.sql.empty());
  // With no select to compile, VtConnect could not find out the columns of a C++ function.
  if (f.native && f.columns.empty()) DefinitionError("Funkcja tabelaryczna „" + f.name + "” w C++ potrzebuje listy kolumn");
  if (!f.sql.empty()) {
    ToPositional(f.sql, f.parameters, f.name);
    if (!IsSelect(f.sql)) DefinitionError("Ciało funkcji tabelarycznej „" + f.name + "” musi być poleceniem select");
  }
  std::lock_guard lock(mutex_);
  Replace(tables_, std::move(f));
  ++version_;
}

void StandInCatalogue::add(Procedure p) {
  CheckCommon(p, !p.sql.empty());
  // Each statement is checked on its own against the full parameter list; it need not use all of
  // them.
  for (const auto& s : p.sql) ToPositional(s, p.parameters, p.name);
  std::lock_guard lock(mutex_);
  Replace(procedures_, std::move(p));
  ++version_;
}

std::shared_ptr<const ScalarFunction> StandInCatalogue::scalarFunction(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Find(scalars_, name);
}

std::shared_ptr<const TableFunction> StandInCatalogue::tableFunction(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Find(tables_, name);
}

std::shared_ptr<const Procedure> StandInCatalogue::procedure(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return Find(procedures_, name);
}

// Procedures are not registered, as SQLite has no such object; CallStandIn finds them by name. A
// recorded problem stops the work before the handle is touched.
void StandInCatalogue::install(sqlite3* db) const {
  std::lock_guard lock(mutex_);
  if (!problems_.empty()) {
    std::string all;
    for (const auto& p : problems_) all += (all.empty() ? "" : "; ") + p;
    throw DbError("STANDIN", "Błędne definicje obiektów bazy danych: " + all);
  }
  for (const auto& f : scalars_) {
    // SQLite owns the holder from the registration call on: it runs the deleter when the function
    // is replaced, when the handle closes, and also when the registration fails, so the error path
    // must not delete it.
    auto* h = new ScalarHolder{f, {}};
    if (!f->sql.empty()) {
      // A bare expression is made into a select: ":a * 2" is registered as "SELECT (? * 2)".
      h->body = ToPositional(IsSelect(f->sql) ? f->sql : "SELECT (" + f->sql + ")", f->parameters, f->name);
    }
    int rc = sqlite3_create_function_v2(db, f->name.c_str(), static_cast<int>(f->parameters.size()), SQLITE_UTF8, h,
                                        CallScalar, nullptr, nullptr,
                                        [](void* p) { delete static_cast<ScalarHolder*>(p); });
    if (rc != SQLITE_OK) throw DbError(std::to_string(rc), "Nie można zarejestrować funkcji „" + f->name + "”: " + sqlite3_errmsg(db));
  }
  for (const auto& f : tables_) {
    auto* h = new TableHolder{f, {}};
    if (!f->sql.empty()) h->body = ToPositional(f->sql, f->parameters, f->name);
    int rc = sqlite3_create_module_v2(db, f->name.c_str(), &kFunctionModule, h,
                                      [](void* p) { delete static_cast<TableHolder*>(p); });
    if (rc != SQLITE_OK)
      throw DbError(std::to_string(rc), "Nie można zarejestrować funkcji tabelarycznej „" + f->name + "”: " + sqlite3_errmsg(db));
  }
}

StandInCatalogue& StandIns() {
  static StandInCatalogue catalogue;
  return catalogue;
}

// ---- procedures ----

std::vector<Table> RunProcedure(const Procedure& p, StandInContext& context, const std::vector<SqlValue>& args) {
  CheckArgCount("Procedura", p.name, p.parameters.size(), args.size());
  if (p.native) return p.native(context, args);
  std::vector<Table> results;
  for (const auto& statement : p.sql) {
    // The `?` marks are counted per statement, so each one needs its own argument list.
    Positional body = ToPositional(statement, p.parameters, p.name);
    context.runStatements(body.sql, ArgsFor(body, args), &results);
  }
  return results;
}

// The arguments are themselves computed by a query: "SELECT ?, 5" with the parameter 7 gives the
// arguments (7, 5). Without that select there is no place for parameters, so passing some is an
// error.
std::vector<Table> CallStandIn(const std::string& name, const std::string& argumentsSelect, StandInContext& context,
                               const std::vector<Param>& params) {
  // The shared pointer keeps this definition alive to the end of the call, even if it is replaced
  // in the catalogue meanwhile.
  auto procedure = StandIns().procedure(name);
  if (!procedure) throw DbError("PROCEDURE", "W bazie danych nie ma procedury „" + name + "”");
  std::vector<SqlValue> args;
  if (!argumentsSelect.empty()) {
    Table row = context.select(argumentsSelect, params);
    // If the select gives no row, the list stays empty and RunProcedure refuses it unless the
    // procedure takes no parameters.
    if (!row.rows.empty()) args = row.rows.front();
  } else if (!params.empty()) {
    throw DbError("PARAMS", "Wywołanie procedury „" + name + "” nie ma miejsc „?” na parametry");
  }
  return RunProcedure(*procedure, context, args);
}

namespace {

// `current_` is the table being read and `row_` the next row to give. Once `current_` equals the
// number of tables, both `next` and `nextResult` return false, however often they are called.
class TablesResult : public RowResultSet {
 public:
  explicit TablesResult(std::vector<Table> tables) : tables_(std::move(tables)) { enter(); }

  bool next() override {
    clearRow();
    if (current_ >= tables_.size() || row_ >= tables_[current_].rows.size()) return false;
    const auto& values = tables_[current_].rows[row_++];
    // The column names set the width: a shorter row is filled up with NULLs, and values beyond the
    // last name are left out.
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const SqlValue& v = i < values.size() ? values[i] : SqlValue(nullptr);
      texts_.push_back(ValueText(v));
      nulls_.push_back(std::holds_alternative<std::nullptr_t>(v));
    }
    return true;
  }

  bool nextResult() override {
    clearRow();
    if (current_ < tables_.size()) ++current_;
    enter();
    return current_ < tables_.size();
  }

 private:
  void enter() {
    row_ = 0;
    names_ = current_ < tables_.size() ? tables_[current_].columns : std::vector<std::string>{};
  }

  std::vector<Table> tables_;
  std::size_t current_ = 0;
  std::size_t row_ = 0;
};

}  // namespace

std::unique_ptr<ResultSet> TablesResultSet(std::vector<Table> tables) {
  return std::make_unique<TablesResult>(std::move(tables));
}

}  // namespace kv::db
