#pragma once
// Reading rows of one table, or of a view's tables, in an order and in either direction, into the
// calling thread's record buffers: the common part of the file managers and the views.
//
// The rows come from one open result set per direction. A scan knows the order values of the last
// row it read; reading on in the other direction asks again for the rows strictly before (or
// after) that row, so that NEXT after PREVIOUS gives the following row, as the runtime's does. The
// order always ends with the primary key of the first table, so that every row has one place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/kelda/record.h"

namespace kv::kelda {

// A table of a scan: the first is the scan's own table; the others are joined.
struct ScanMember {
  const TableDef* table = nullptr;
  std::string alias;          // "A", "B", ...
  bool outer = false;         // left outer join: no match leaves the buffer cleared
  std::string on;             // the join condition (SQL)
  std::vector<db::Param> onParams;
};

struct OrderPart {
  int member = 0;
  int field = 0;
  bool descending = false;
};

// Values of order parts to position on.
struct Position {
  std::vector<db::Param> values;  // one per order part used
  bool inclusive = false;         // rows equal to the position belong to it
};

class Scan {
 public:
  std::vector<ScanMember> members;
  std::string where;  // the condition of the rows (SQL), may be empty
  std::vector<db::Param> whereParams;
  std::vector<OrderPart> order;  // complete: ends with the primary key of the first table
  // False when the condition fixes every part of the order (a read by a whole key): the statement
  // then asks for no order, which the rows it gives cannot have but which may cost the database
  // a sort of its own (a view's rows).
  bool ordered = true;

  // Appends the primary key (or every field, for a view without one) of the first member to the
  // order, where not there already.
  void completeOrder();

  // The SELECT of every field of every member with the joins and the condition.
  std::string selectList() const;
  std::string fromClause(std::vector<db::Param>& params) const;
  // The whole statement of the rows in a direction (+1 forward, -1 backward), after `from` when given.
  std::string statement(int direction, const std::optional<Position>& from, std::vector<db::Param>& params,
                        bool top1 = false) const;

  // Rows: starts reading (closing what was open) and reads the next row into the buffers.
  // Throws db::DbError. `next` gives false after the last row, the buffers as they were.
  void start(db::Connection& connection, int direction, const std::optional<Position>& from, bool top1 = false);
  bool next();
  bool active() const { return rows_ != nullptr; }
  int direction() const { return direction_; }
  void stop();

  // The order values of the last row read (every part), to position the next start on.
  const std::optional<Position>& last() const { return last_; }
  // Values of the first table's primary key of the last row read (as parameters).
  const std::vector<db::Param>& lastKey() const { return lastKey_; }
  std::string lastStatement() const { return lastStatement_; }

  // The expression a part is ordered and compared by (`isnull(B.X, '')` for outer tables).
  std::string partSql(const OrderPart& part) const;

 private:
  std::unique_ptr<db::ResultSet> rows_;
  int direction_ = 0;
  std::optional<Position> last_;
  std::vector<db::Param> lastKey_;
  std::string lastStatement_;
  void store();
};

// The text of a column as a parameter of the field's type (numbers as numbers).
db::Param ColumnParam(const FieldDef& field, const std::string& text, bool isNull);

// The library's connection; without one, nullptr and error 90 "Brak połączenia z bazą danych."
// for `file` in the calling thread's error status.
std::shared_ptr<db::Connection> ConnectionFor(const std::string& file);

}  // namespace kv::kelda
