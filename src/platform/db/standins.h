#pragma once
// Stand-ins for the product database's own objects on SQLite: scalar functions, table functions
// and stored procedures, each with a body in SQL (written for SQLite) or in C++.
//
// Definitions go into one catalogue (`StandIns()`); every SQLite connection opened afterwards
// has all of them. The library calls them as it calls the product's objects:
//
//   select dbo.ZD_Func_IleMomentowVAT(12)                         scalar function
//   select * from dbo.VN_Func_AdresKontrahenta(5, 80000) a        table function
//   ... outer apply dbo.F(d.id_kontrahenta) f                    table function, correlated
//   call ZD_AkcyzaSpecyfikacjaDH(12, 0)                           procedure, 0..n result sets
//
// Names are matched in any letter case, without the `dbo.` prefix. SQL bodies name their
// parameters `:name` (or `@name`); C++ bodies get the argument values in order and a
// `StandInContext` to run SQL of their own on the same database.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

struct sqlite3;

namespace kv::db {

// A value given to or by a stand-in: null, whole number, REAL or text.
using SqlValue = Param;

// Rows given by a stand-in.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<SqlValue>> rows;
};

// A result column of a table function: its name and its type as SQLite DDL declares it
// ("INTEGER", "DECIMAL(15,2)", "VARCHAR(100)"); text columns compare with the collation PL.
struct Column {
  std::string name;
  std::string type;
};

// SQL of a stand-in's own, written for SQLite, run on the database the stand-in was called on.
// Parameters are positional `?`.
class StandInContext {
 public:
  virtual ~StandInContext() = default;
  // Runs every statement of `sql` in turn; each one that gives columns adds its rows to
  // `results` (when given). Gives the number of rows inserted, updated or deleted.
  virtual long long runStatements(std::string_view sql, const std::vector<SqlValue>& params,
                                  std::vector<Table>* results) = 0;
  virtual long long lastInsertId() = 0;

  // The rows of the first select of `sql`.
  Table select(std::string_view sql, const std::vector<SqlValue>& params = {});
  // Gives the number of rows changed.
  long long run(std::string_view sql, const std::vector<SqlValue>& params = {});
  // The first column of the first row of a select; null when it gives no row.
  SqlValue value(std::string_view sql, const std::vector<SqlValue>& params = {});
};

struct ScalarFunction {
  std::string name;
  std::vector<std::string> parameters;  // their names, in order (the function takes that many)
  std::string returns;                  // type of the result as DDL declares it: "VARCHAR(60)", "INTEGER"
  // Body in SQL: an expression over the :parameters, or a select whose first column of the first
  // row is the value (null without rows) ...
  std::string sql;
  // ... or in C++.
  std::function<SqlValue(StandInContext&, const std::vector<SqlValue>& args)> native;
};

struct TableFunction {
  std::string name;
  std::vector<std::string> parameters;
  // The result columns. May stay empty for an SQL body: then they are those of its select.
  std::vector<Column> columns;
  // Body in SQL: a select over the :parameters ...
  std::string sql;
  // ... or in C++, giving rows of `columns` in their order.
  std::function<Table(StandInContext&, const std::vector<SqlValue>& args)> native;
};

struct Procedure {
  std::string name;
  std::vector<std::string> parameters;
  // Body in SQL: statements run in order with the :parameters; each one that gives columns adds
  // one result set ...
  std::vector<std::string> sql;
  // ... or in C++, giving its result sets (none, one or several).
  std::function<std::vector<Table>(StandInContext&, const std::vector<SqlValue>& args)> native;
};

class StandInCatalogue {
 public:
  // Adds a definition, replacing one of the same name and kind. Throws DbError when it is not
  // complete (no name, no body or both bodies, a table function in C++ without columns).
  void add(ScalarFunction f);
  void add(TableFunction f);
  void add(Procedure p);
  // The same without throwing (for definitions made while the library loads): a fault is kept
  // and reported by every `install` until it is mended.
  template <class Definition>
  bool define(Definition d) noexcept {
    try {
      add(std::move(d));
      return true;
    } catch (const std::exception& e) {
      std::lock_guard lock(mutex_);
      problems_.push_back(e.what());
      return false;
    }
  }

  // Looks one up by name in any letter case, with or without "dbo."; nullptr when unknown.
  std::shared_ptr<const ScalarFunction> scalarFunction(std::string_view name) const;
  std::shared_ptr<const TableFunction> tableFunction(std::string_view name) const;
  std::shared_ptr<const Procedure> procedure(std::string_view name) const;

  // Registers every function and table function on an SQLite handle; throws DbError.
  void install(sqlite3* db) const;
  // A counter that changes with every `add` (connections see definitions added after they opened).
  unsigned long long version() const { return version_.load(); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<const ScalarFunction>> scalars_;
  std::vector<std::shared_ptr<const TableFunction>> tables_;
  std::vector<std::shared_ptr<const Procedure>> procedures_;
  std::vector<std::string> problems_;
  std::atomic<unsigned long long> version_ = 0;
};

// The catalogue of the library's stand-ins.
StandInCatalogue& StandIns();

// Defines a stand-in while the library loads, in any source file:
//   KV_DB_STAND_IN(kv::db::ScalarFunction{.name = "ZD_Func_IleMomentowVAT", .parameters = {"id"},
//                                         .returns = "INTEGER", .sql = "..."});
#define KV_DB_STAND_IN(...) \
  static const bool KV_DB_CONCAT(kv_db_stand_in_, __LINE__) = ::kv::db::StandIns().define(__VA_ARGS__)
#define KV_DB_CONCAT2(a, b) a##b
#define KV_DB_CONCAT(a, b) KV_DB_CONCAT2(a, b)

// Runs a procedure's body with its arguments on a context. Throws DbError when the count of
// arguments is wrong or the body fails.
std::vector<Table> RunProcedure(const Procedure& procedure, StandInContext& context, const std::vector<SqlValue>& args);

// Runs the procedure of a call: looks it up, takes its arguments from `argumentsSelect` (a select
// giving them as one row, with the call's `?` parameters; empty for a call without arguments)
// and runs its body. Throws DbError.
std::vector<Table> CallStandIn(const std::string& procedure, const std::string& argumentsSelect,
                               StandInContext& context, const std::vector<Param>& params);

// A result set over rows held in memory (what a procedure gives), one Table per result set.
std::unique_ptr<ResultSet> TablesResultSet(std::vector<Table> tables);

}  // namespace kv::db
