/*
 * Builds the SELECT of a scan, runs it and copies each row into the record buffers of its tables.
 * start asks statement for the SQL, and next hands each row to store, which also keeps the order
 * values and the key of the row for a later start. selectList and store share one layout, member
 * by member with every field in table order, so columns are found by position. Parameters must be
 * appended in the order of their question marks: joins, condition, position.
 */
#include "platform/kelda/scan.h"

#include <cmath>
#include <cstdlib>

#include "platform/runtime/errors.h"

namespace kv::kelda {

// NULL becomes an empty text or 0, the values partSql uses for the missing rows of an outer join.
// A decimal without places goes as a whole number, one with places as its text, so it is not
// rounded through a double. Decimal or real text that is no number gives 0.
db::Param ColumnParam(const FieldDef& field, const std::string& text, bool isNull) {
  switch (field.type) {
    case FieldType::String:
    case FieldType::CString:
    case FieldType::Blob: return isNull ? std::string() : text;
    case FieldType::Decimal: {
      if (isNull) return 0LL;
      Decimal d;
      if (!detail::ParseNumber(text, d)) return 0LL;
      if (d.scale() == 0) return static_cast<long long>(d.toInt());
      return d.toString();
    }
    case FieldType::Real: {
      if (isNull) return 0LL;
      double v = 0;
      Decimal d;
      if (detail::ParseNumber(text, d)) v = std::strtod(text.c_str(), nullptr);
      // 9e15 lies below 2^53, up to which a double holds whole numbers exactly: 3.0 goes as 3,
      // while 2.5 or 1e16 stays a double.
      if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
      return v;
    }
    default: return detail::ReadInteger(text, isNull);
  }
}

namespace {
// ColumnParam of a column of the current row: a whole number without its text.
db::Param RowParam(const FieldDef& field, const db::ResultSet& rows, int column) {
  long long whole = 0;
  // Text fields must keep their text: a "007" sent as 7 would compare differently.
  if (field.type != FieldType::String && field.type != FieldType::CString && field.type != FieldType::Blob &&
      rows.wholeNumber(column, whole)) {
    if (field.type == FieldType::Real && !(std::fabs(static_cast<double>(whole)) < 9e15)) return static_cast<double>(whole);
    return whole;
  }
  return ColumnParam(field, rows.text(column), rows.isNull(column));
}
}  // namespace

std::shared_ptr<db::Connection> ConnectionFor(const std::string& file) {
  auto connection = db::DefaultConnection();
  if (!connection) SetDriverError("CONNECTION", "Brak połączenia z bazą danych.", file);
  return connection;
}

void Scan::completeOrder() {
  const TableDef& t = *members.at(0).table;
  int pk = t.primaryKey();
  if (pk < 0 && t.keyCount > 0) pk = 0;  // a view: its first key places its rows
  // A field already in the order keeps its place and direction: DATA descending with the key ID
  // gives DATA descending, ID.
  auto add = [&](int field) {
    for (const auto& p : order)
      if (p.member == 0 && p.field == field) return;
    order.push_back({0, field, false});
  };
  if (pk >= 0) {
    const KeyDef& k = t.keys[pk];
    for (int i = 0; i < k.componentCount; ++i) add(k.components[i].field);
    if (t.keys[pk].unique) return;
  }
  for (int f = 0; f < t.fieldCount; ++f) add(f);  // no unique key: every field
}

std::string Scan::selectList() const {
  std::string s;
  for (const auto& m : members)
    for (int f = 0; f < m.table->fieldCount; ++f) {
      if (!s.empty()) s += ", ";
      s += m.alias + "." + m.table->fields[f].name;
    }
  return s;
}

std::string Scan::fromClause(std::vector<db::Param>& params) const {
  std::string s = std::string(members[0].table->sqlName) + " " + members[0].alias;
  for (std::size_t i = 1; i < members.size(); ++i) {
    const auto& m = members[i];
    s += std::string(m.outer ? " left outer join " : " inner join ") + m.table->sqlName + " " + m.alias + " on (" +
         m.on + ")";
    params.insert(params.end(), m.onParams.begin(), m.onParams.end());
  }
  return s;
}

std::string Scan::partSql(const OrderPart& part) const {
  const auto& m = members[static_cast<std::size_t>(part.member)];
  std::string column = m.alias + "." + m.table->fields[part.field].name;
  if (!m.outer) return column;
  // A comparison with NULL is not true, so without isnull the rows with no match would fall out of
  // the position conditions.
  return "isnull(" + column + (IsNumeric(m.table->fields[part.field].type) ? ", 0)" : ", '')");
}

std::string Scan::statement(int direction, const std::optional<Position>& from, std::vector<db::Param>& params,
                            bool top1) const {
  std::string sql = std::string("select ") + (top1 ? "top 1 " : "") + selectList() + " from " + fromClause(params);
  std::vector<std::string> conditions;
  if (!where.empty()) {
    conditions.push_back("(" + where + ")");
    params.insert(params.end(), whereParams.begin(), whereParams.end());
  }
  if (from && !from->values.empty()) {
    // A position may cover only the leading parts, such as one value for an order of three.
    std::size_t k = std::min(from->values.size(), order.size());
    auto forward = [&](std::size_t i) { return (direction > 0) != order[i].descending; };
    // A leading range on the first part lets the database use its index.
    std::string c = partSql(order[0]) + (forward(0) ? " >= ?" : " <= ?");
    params.push_back(from->values[0]);
    // For a forward order X, Y after (5, 7) this gives X >= ? and ((X > ?) or (X = ? and Y > ?))
    // with the parameters 5, 5, 5, 7.
    std::string chain;
    for (std::size_t i = 0; i < k; ++i) {
      std::string term;
      for (std::size_t j = 0; j < i; ++j) {
        term += partSql(order[j]) + " = ? and ";
        params.push_back(from->values[j]);
      }
      // Only the last term may take equality: with X >= ? in the first one, every row of X = 5
      // would match, even Y = 3.
      bool inclusive = from->inclusive && i + 1 == k;
      term += partSql(order[i]) + (forward(i) ? (inclusive ? " >= ?" : " > ?") : (inclusive ? " <= ?" : " < ?"));
      params.push_back(from->values[i]);
      chain += (i ? " or (" : "(") + term + ")";
    }
    conditions.push_back(c + " and (" + chain + ")");
  }
  for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i ? " and " : " where ") + conditions[i];
  if (!ordered) return sql;
  sql += " order by ";
  for (std::size_t i = 0; i < order.size(); ++i) {
    bool descending = (direction < 0) != order[i].descending;
    sql += (i ? ", " : "") + partSql(order[i]) + (descending ? " desc" : "");
  }
  return sql;
}

void Scan::start(db::Connection& connection, int direction, const std::optional<Position>& from, bool top1) {
  // last_ stays, so a reading can go on from it; if the query throws, no rows are open and next
  // gives false.
  stop();
  std::vector<db::Param> params;
  lastStatement_ = statement(direction, from, params, top1);
  rows_ = connection.query(lastStatement_, params);
  direction_ = direction;
}

bool Scan::next() {
  if (!rows_) return false;
  if (!rows_->next()) {
    // Only the rows go: direction_ and last_ remain, and View::Read needs both to turn around at
    // the end.
    rows_.reset();
    return false;
  }
  store();
  return true;
}

void Scan::stop() { rows_.reset(); }

void Scan::store() {
  int column = 0;
  std::vector<int> offsets;
  for (const auto& m : members) {
    offsets.push_back(column);
    void* buffer = m.table->buffer();
    // An outer member counts as unmatched when all its columns are NULL; an inner one is read
    // field by field even then.
    bool missing = m.outer;
    for (int f = 0; f < m.table->fieldCount && missing; ++f) missing = rows_->isNull(column + f);
    if (missing) {
      m.table->clear(buffer);
    } else {
      for (int f = 0; f < m.table->fieldCount; ++f) {
        const FieldDef& field = m.table->fields[f];
        if (long long whole = 0; field.readWhole && rows_->wholeNumber(column + f, whole)) field.readWhole(buffer, whole);
        else field.read(buffer, rows_->text(column + f), rows_->isNull(column + f));
      }
    }
    column += m.table->fieldCount;
  }
  // Taken from the row and not from the buffers, so a program that changes a field does not move
  // the position.
  Position p;
  for (const auto& part : order) {
    const auto& m = members[static_cast<std::size_t>(part.member)];
    int c = offsets[static_cast<std::size_t>(part.member)] + part.field;
    p.values.push_back(RowParam(m.table->fields[part.field], *rows_, c));
  }
  last_ = std::move(p);
  lastKey_.clear();
  const TableDef& t = *members[0].table;
  int pk = t.primaryKey();
  if (pk >= 0)
    for (int i = 0; i < t.keys[pk].componentCount; ++i) {
      // The first member starts at column 0, so its field number is also its column.
      int f = t.keys[pk].components[i].field;
      lastKey_.push_back(RowParam(t.fields[f], *rows_, f));
    }
}

}  // namespace kv::kelda
