/*
 * Turns a view described by names (a table, joins, an order, filters) into a Scan and reads its
 * rows in both directions. Build does the translation; Open, Set and SetAt store its result in
 * scan_, while BufferPosition, Statement and Records build a scan of their own and leave the
 * current reading alone. Open must come before Set, SetAt, Next and Previous, and later changes of
 * order, filters or joins wait for the next Build. startPending_, startAt_ and pastEnd_ tell Read
 * whether to go on in the open rows or ask again, and from where.
 */
#include "platform/kelda/view.h"

#include <cctype>

#include "platform/kelda/catalog.h"
#include "platform/kelda/filter.h"
#include "platform/kelda/names.h"

namespace kv::kelda {

namespace {

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Resolves PREFIX:FIELD among the members of a scan.
FieldResolver Resolver(const std::vector<ScanMember>& members) {
  // The members are held by reference, so the list must outlive the resolver. A prefix that
  // belongs to no table at all leaves the error text as it was.
  return [&members](std::string_view prefix, std::string_view field, std::string& error) -> std::optional<ViewColumn> {
    for (const auto& m : members)
      if (SameName(m.table->prefix, prefix)) {
        int f = m.table->findField(field);
        if (f < 0) {
          error = std::string("tabela ") + m.table->name + " nie ma pola " + UpperName(field);
          return std::nullopt;
        }
        return ViewColumn{m.alias + "." + m.table->fields[f].name, m.table->fields[f].type};
      }
    if (const TableDef* t = FindTableByPrefix(prefix))
      error = std::string("tabela ") + t->name + " (prefiks " + t->prefix + ") nie należy do widoku";
    return std::nullopt;
  };
}

}  // namespace

View::View(std::string_view table) : primary_(table) {}

View& View::InnerJoin(std::string_view table, std::string_view on) {
  joins_.push_back({std::string(table), std::string(on), false});
  return *this;
}

View& View::OuterJoin(std::string_view table, std::string_view on) {
  joins_.push_back({std::string(table), std::string(on), true});
  return *this;
}

void View::SetOrder(std::string_view order) {
  order_ = std::string(order);
  // Build looks at the key first, so an old key left here would hide the new text.
  orderKey_.reset();
}

void View::SetOrder(const Key& key) {
  order_.clear();
  orderKey_ = key;
}

void View::SetFilter(std::string_view filter) { filter_ = std::string(filter); }
void View::SetSqlFilter(std::string_view sql) { sqlFilter_ = std::string(sql); }

const TableDef* View::PrimaryTable() const { return FindTable(primary_); }

// Works without a known table: the name then comes from primary_, and no error manager is told, as
// Access is reached by the table's index.
int View::Fail(int code, const std::string& message) {
  const TableDef* t = PrimaryTable();
  SetError(code, message, t ? t->name : primary_);
  if (t)
    if (ErrorManager* e = Access(IndexOf(*t)).errors()) e->TakeFileError(CurrentError());
  return code;
}

int View::DriverFail(const std::exception& e) {
  const TableDef* t = PrimaryTable();
  auto* d = dynamic_cast<const db::DbError*>(&e);
  SetDriverError(d ? d->driverCode() : "ERROR", e.what(), t ? t->name : primary_);
  if (t)
    if (ErrorManager* m = Access(IndexOf(*t)).errors()) m->TakeFileError(CurrentError());
  return kErrDriver;
}

std::shared_ptr<db::Connection> View::Connection() {
  const TableDef* t = PrimaryTable();
  auto connection = ConnectionFor(t ? t->name : primary_);
  if (!connection && t)
    if (ErrorManager* m = Access(IndexOf(*t)).errors()) m->TakeFileError(CurrentError());
  return connection;
}

int View::Send(std::string_view driverString) {
  // Blanks and case do not count: "QuickScan = on" is read as QUICKSCAN=ON.
  std::string s;
  for (char c : driverString)
    if (!std::isspace(static_cast<unsigned char>(c))) s += UpperAscii(c);
  if (s == "QUICKSCAN=ON" || s == "QUICKSCAN=OFF") {
    quickScan_ = s == "QUICKSCAN=ON";
    ClearError();
    return 0;
  }
  return Fail(kErrBadRecordDeclaration, "Nieznane polecenie sterownika „" + std::string(driverString) + "”");
}

bool View::Build(Scan& out) {
  const TableDef* primary = PrimaryTable();
  if (!primary) {
    Fail(kErrBadRecordDeclaration, "Nieznana tabela widoku „" + primary_ + "”");
    return false;
  }
  // Built apart and moved to out at the end, so a failure leaves the caller's scan, and a reading
  // in progress, as it was.
  Scan scan;
  scan.members.push_back({primary, "A", false, {}, {}});
  for (std::size_t i = 0; i < joins_.size(); ++i) {
    const TableDef* t = FindTable(joins_[i].table);
    if (!t) {
      Fail(kErrBadRecordDeclaration, "Nieznana tabela złączenia „" + joins_[i].table + "”");
      return false;
    }
    // Two members of one table would share its prefix and its record buffer, so their fields could
    // not be told apart.
    for (const auto& m : scan.members)
      if (m.table == t) {
        Fail(kErrBadRecordDeclaration, std::string("Tabela ") + t->name +
                                           " występuje w widoku dwa razy: drugi raz trzeba użyć jej aliasu");
        return false;
      }
    // The first join gets B, the next C. The member is added before its condition is translated,
    // so the condition can name this table and the ones before it, but not a later one.
    scan.members.push_back({t, std::string(1, static_cast<char>('B' + i)), joins_[i].outer, {}, {}});
    try {
      SqlCondition on = TranslateFilter(joins_[i].on, Resolver(scan.members));
      if (on.sql.empty()) {
        Fail(kErrInvalidFilter, std::string("Złączenie tabeli ") + t->name + " nie ma warunku");
        return false;
      }
      scan.members.back().on = on.sql;
      scan.members.back().onParams = std::move(on.params);
    } catch (const FilterError& e) {
      Fail(kErrInvalidFilter, std::string("Błąd warunku złączenia tabeli ") + t->name + " (pozycja " +
                                  std::to_string(e.position()) + "): " + e.what() + ". Warunek: " + joins_[i].on);
      return false;
    }
  }
  // the order
  if (orderKey_) {
    // Each number is checked before it is used as an index. Comparing BaseOf accepts a key of
    // another table entry with the same base, and the key number then counts in the base's keys.
    if (orderKey_->table < 0 || orderKey_->table >= kTableCount || &BaseOf(Tables()[orderKey_->table]) != &BaseOf(*primary) ||
        orderKey_->index < 0 || orderKey_->index >= BaseOf(*primary).keyCount) {
      Fail(kErrBadRecordDeclaration, std::string("Klucz porządku nie należy do tabeli ") + primary->name);
      return false;
    }
    const KeyDef& k = BaseOf(*primary).keys[orderKey_->index];
    for (int i = 0; i < k.componentCount; ++i) scan.order.push_back({0, k.components[i].field, k.components[i].descending});
  } else if (!Trim(order_).empty()) {
    std::string text = Trim(order_);
    if (auto key = FindKey(*primary, text)) {
      const KeyDef& k = KeyOf(*key);
      for (int i = 0; i < k.componentCount; ++i) scan.order.push_back({0, k.components[i].field, k.components[i].descending});
    } else {
      std::size_t start = 0;
      // "+DOK:DATA, -DOK:ID" gives DATA ascending, then ID descending. A comma at the end leaves
      // one more, empty part, as start may equal the length, and that part fails as an unknown
      // field.
      while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string part = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        bool descending = false;
        if (!part.empty() && (part[0] == '+' || part[0] == '-')) {
          descending = part[0] == '-';
          part = Trim(part.substr(1));
        }
        auto colon = part.find(':');
        bool found = false;
        for (std::size_t m = 0; m < scan.members.size() && colon != std::string::npos; ++m)
          if (SameName(scan.members[m].table->prefix, part.substr(0, colon))) {
            int f = scan.members[m].table->findField(part.substr(colon + 1));
            if (f >= 0) {
              scan.order.push_back({static_cast<int>(m), f, descending});
              found = true;
            }
          }
        if (!found) {
          Fail(kErrInvalidFilter, "Nieznane pole porządku widoku „" + part + "” w „" + order_ + "”");
          return false;
        }
      }
    }
  }
  // Read restarts strictly after the order values of a row; without the key that tells them apart,
  // rows with equal values would be skipped together.
  scan.completeOrder();
  // the condition
  std::string sqlFilter = Trim(sqlFilter_);
  // "+A.X > 1" is joined to the filter with "and"; without the plus the SQL text replaces the
  // filter, which is then not translated at all.
  bool adds = !sqlFilter.empty() && sqlFilter[0] == '+';
  if (adds) sqlFilter = Trim(sqlFilter.substr(1));
  try {
    if (sqlFilter.empty() || adds) {
      SqlCondition c = TranslateFilter(filter_, Resolver(scan.members));
      scan.where = c.sql;
      scan.whereParams = std::move(c.params);
    }
  } catch (const FilterError& e) {
    Fail(kErrInvalidFilter, "Błąd filtru widoku (pozycja " + std::to_string(e.position()) + "): " + e.what() +
                                ". Filtr: " + filter_);
    return false;
  }
  if (!sqlFilter.empty())
    scan.where = scan.where.empty() ? "(" + sqlFilter + ")" : scan.where + " and (" + sqlFilter + ")";
  out = std::move(scan);
  return true;
}

int View::Open() {
  if (open_) {
    ClearError();
    return 0;
  }
  auto connection = Connection();
  if (!connection) return kErrDriver;
  if (!Build(scan_)) return ERRORCODE();
  // the statement is checked now: a wrong additional condition fails Open, not the first read
  try {
    std::vector<db::Param> params = scan_.whereParams;
    std::vector<db::Param> all;
    std::string sql = "select " + scan_.selectList() + " from " + scan_.fromClause(all);
    // 1 = 0 lets no row through, so only the statement itself is tried; the parentheses keep an
    // "or" in the condition from getting around that.
    if (!scan_.where.empty()) sql += " where (" + scan_.where + ") and 1 = 0";
    else sql += " where 1 = 0";
    all.insert(all.end(), params.begin(), params.end());
    connection->query(sql, all);
  } catch (const std::exception& e) {
    return DriverFail(e);
  }
  open_ = true;
  startPending_ = true;
  pastEnd_ = false;
  ClearError();
  return 0;
}

int View::Close() {
  if (!open_) return Fail(kErrFileNotOpen, "Widok nie jest otwarty");
  scan_.stop();
  open_ = false;
  ClearError();
  return 0;
}

int View::Set() {
  if (!open_) return Fail(kErrFileNotOpen, "Widok nie jest otwarty");
  if (!Build(scan_)) return ERRORCODE();
  // Build has dropped the last position, so the next read starts at the first row with Next and at
  // the last with Previous.
  startPending_ = true;
  startAt_.reset();
  pastEnd_ = false;
  ClearError();
  return 0;
}

int View::SetAt(Position position) {
  if (!open_) return Fail(kErrFileNotOpen, "Widok nie jest otwarty");
  if (!Build(scan_)) return ERRORCODE();
  // Extra values are cut; fewer than the order's parts are allowed and position on the leading
  // ones.
  if (position.values.size() > scan_.order.size()) position.values.resize(scan_.order.size());
  startPending_ = true;
  startAt_ = std::move(position);
  pastEnd_ = false;
  ClearError();
  return 0;
}

std::optional<Position> View::BufferPosition() {
  Scan scan;
  if (!Build(scan)) return std::nullopt;
  // Filled from the current buffers. inclusive stays false, so SetAt with this position starts
  // after the rows equal to it, unless the caller changes it.
  Position p;
  for (const auto& part : scan.order) {
    const auto& m = scan.members[static_cast<std::size_t>(part.member)];
    const FieldDef& f = m.table->fields[part.field];
    const Value v = f.get(m.table->buffer());
    p.values.push_back(ColumnParam(f, v.toText(), false));
  }
  ClearError();
  return p;
}

std::string View::Statement(std::vector<db::Param>& params) {
  Scan scan;
  if (!Build(scan)) return {};
  params.clear();
  ClearError();
  return scan.statement(1, std::nullopt, params);
}

int View::Read(int direction) {
  if (!open_) return Fail(kErrFileNotOpen, "Widok nie jest otwarty");
  auto connection = Connection();
  if (!connection) return kErrDriver;
  try {
    // A new statement is needed when no rows are open, the direction turns or SetAt gave a
    // position. Set needs no test here, as its new scan has no rows.
    if (!scan_.active() || scan_.direction() != direction || (startPending_ && startAt_)) {
      std::optional<Position> from;
      if (startPending_ && startAt_) {
        from = startAt_;
        startAt_.reset();
      } else if (!startPending_ && scan_.last()) {
        // Past the end, reading on the same way answers again without running a statement.
        if (pastEnd_ && scan_.direction() == direction) {
          SetError(kErrRecordNotAvailable, {}, PrimaryTable()->name);
          return kErrRecordNotAvailable;
        }
        from = scan_.last();
        // With rows 1, 2, 3: Previous after the end gives 3, the last row read, so it must be
        // included; Previous while on 3 must give 2, so it is left out.
        from->inclusive = pastEnd_;
      }
      scan_.start(*connection, direction, from);
      lastSql_ = scan_.lastStatement();
      startPending_ = false;
    }
    if (!scan_.next()) {
      pastEnd_ = true;
      SetError(kErrRecordNotAvailable, {}, PrimaryTable()->name);
      return kErrRecordNotAvailable;
    }
  } catch (const std::exception& e) {
    scan_.stop();
    return DriverFail(e);
  }
  pastEnd_ = false;
  const TableDef* t = PrimaryTable();
  // The row came through the scan, so the table's own access is handed its key; database views are
  // left out.
  if (t->kind != TableKind::View && BaseOf(*t).kind != TableKind::View) Access(IndexOf(*t)).AdoptCurrent(scan_.lastKey());
  ClearError();
  return 0;
}

int View::Next() { return Read(1); }
int View::Previous() { return Read(-1); }

// Counts joined rows: a primary row with three matches counts three times. The view need not be
// open; -1 means failure.
long long View::Records() {
  auto connection = Connection();
  if (!connection) return -1;
  Scan counted;  // the reading in progress keeps its own
  if (!Build(counted)) return -1;
  try {
    std::vector<db::Param> params;
    std::string sql = "select count(*) from " + counted.fromClause(params);
    if (!counted.where.empty()) {
      sql += " where " + counted.where;
      params.insert(params.end(), counted.whereParams.begin(), counted.whereParams.end());
    }
    lastSql_ = sql;
    auto rs = connection->query(sql, params);
    long long n = rs->next() ? detail::ReadInteger(rs->text(0), false) : 0;
    ClearError();
    return n;
  } catch (const std::exception& e) {
    DriverFail(e);
    return -1;
  }
}

}  // namespace kv::kelda
