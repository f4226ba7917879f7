/*
 * Runs the reads and writes of one table through the calling thread's record buffer and leaves an
 * error status behind. Access gives each thread its own FileManager per table, while the error
 * managers sit in one array shared by all threads. Open comes first; Set or SetAt only prepares
 * the order, and Read sends the query when Next or Previous asks for a row. Fetch uses a scan of
 * its own. A row read or inserted leaves its primary key in current_, and Update and Delete
 * address the row by it.
 */
#include "platform/kelda/file_manager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/kelda/catalog.h"
#include "platform/kelda/names.h"
#include "platform/kelda/result_file.h"

namespace kv::kelda {

namespace {

// The error managers of the tables, shared by every thread's file managers.
std::array<std::atomic<ErrorManager*>, kTableCount>& ErrorManagers() {
  static std::array<std::atomic<ErrorManager*>, kTableCount> managers{};
  return managers;
}

// The slots start empty and Access fills them on demand. Holding the file managers by pointer
// keeps the references Access returned valid until the thread ends.
std::vector<std::unique_ptr<FileManager>>& ThreadFiles() {
  thread_local std::vector<std::unique_ptr<FileManager>> files(kTableCount);
  return files;
}

bool IsDuplicate(const db::DbError& e) {
  const std::string& code = e.driverCode();
  std::string text = e.what();
  return code == "2067" || code == "1555" || code == "23000" || text.find("UNIQUE constraint") != std::string::npos ||
         text.find("duplicate key") != std::string::npos;
}

}  // namespace

FileManager::FileManager(int table) : table_(&Tables()[table]) {
  scan_.members.push_back({table_, "A", false, {}, {}});
}

int FileManager::Fail(int code, std::string message) {
  // The status is set first because the error manager is handed CurrentError(). The two "no
  // record" codes stop short of the manager.
  SetError(code, std::move(message), table_->name);
  if (code != kErrRecordNotAvailable && code != kErrRecordNotFound)
    if (ErrorManager* e = errors()) e->TakeFileError(CurrentError());
  return code;
}

// A duplicate key goes through Fail and returns its own code. Another DbError keeps the driver's
// code and text, an exception of another class gets "ERROR" as its code, and both return
// kErrDriver.
int FileManager::DriverFail(const std::exception& e) {
  if (auto* d = dynamic_cast<const db::DbError*>(&e)) {
    if (IsDuplicate(*d)) return Fail(kErrDuplicateKey, std::string("Creates Duplicate Key: ") + d->what());
    SetDriverError(d->driverCode(), d->what(), table_->name);
  } else {
    SetDriverError("ERROR", e.what(), table_->name);
  }
  if (ErrorManager* m = errors()) m->TakeFileError(CurrentError());
  return kErrDriver;
}

// The pointer is not owned: the manager must live as long as it is attached. The release store
// pairs with the acquire load in errors(), so a thread that sees the pointer also sees the
// finished object.
void FileManager::SETERRORS(ErrorManager* errors) {
  ErrorManagers()[static_cast<std::size_t>(IndexOf(*table_))].store(errors, std::memory_order_release);
}

ErrorManager* FileManager::errors() const {
  return ErrorManagers()[static_cast<std::size_t>(IndexOf(*table_))].load(std::memory_order_acquire);
}

bool FileManager::CheckOpen() {
  if (opens_ > 0) return true;
  Fail(kErrFileNotOpen, std::string("Plik ") + table_->name + " nie jest otwarty");
  return false;
}

bool FileManager::CheckKey(const Key& key) {
  // Bases are compared, so a key found through an alias fits its table and the other way round.
  const TableDef& mine = BaseOf(*table_);
  if (key.table >= 0 && key.table < kTableCount && &BaseOf(Tables()[key.table]) == &mine && key.index >= 0 &&
      key.index < mine.keyCount)
    return true;
  std::string name = key.table >= 0 && key.table < kTableCount && key.index >= 0 && key.index < Tables()[key.table].keyCount
                         ? std::string(KeyOf(key).name)
                         : std::string("?");
  Fail(kErrBadRecordDeclaration, "Klucz " + name + " nie należy do tabeli " + table_->name);
  return false;
}

int FileManager::Open() {
  if (opens_ > 0) {
    ++opens_;
    ClearError();
    return 0;
  }
  auto connection = ConnectionFor(table_->name);
  if (!connection) {
    if (ErrorManager* m = errors()) m->TakeFileError(CurrentError());
    return kErrDriver;
  }
  try {
    // every field must be there: a table of another shape fails here, not at the first read
    std::vector<db::Param> params;
    // The condition gives no rows, yet the database must resolve each column named in the list.
    // opens_ is still 0 here, so a failed Open needs no Close.
    connection->query("select " + scan_.selectList() + " from " + scan_.fromClause(params) + " where 1 = 0", params);
  } catch (const std::exception& e) {
    return DriverFail(e);
  }
  opens_ = 1;
  ClearError();
  return 0;
}

int FileManager::Close() {
  if (opens_ == 0) return Fail(kErrFileNotOpen, std::string("Plik ") + table_->name + " nie jest otwarty");
  // After two Opens the first Close takes opens_ from 2 to 1 and keeps the position; the second
  // drops it. keyOfScan_ = -1 then makes Read ask for a new Set.
  if (--opens_ == 0) {
    scan_.stop();
    setAt_.reset();
    current_.reset();
    keyOfScan_ = -1;
  }
  ClearError();
  return 0;
}

int FileManager::FetchBy(const Key& key, bool report) {
  if (!CheckOpen() || !CheckKey(key)) return ERRORCODE();
  const KeyDef& k = BaseOf(*table_).keys[key.index];
  auto connection = ConnectionFor(table_->name);
  if (!connection) return kErrDriver;
  // A separate Scan leaves scan_ and its position untouched, so a Fetch between two Next calls
  // does not disturb the sequence.
  Scan one;
  one.members = scan_.members;
  void* buffer = table_->buffer();
  for (int i = 0; i < k.componentCount; ++i) {
    const FieldDef& f = table_->fields[k.components[i].field];
    one.where += std::string(i ? " and " : "") + "A." + f.name + " = ?";
    one.whereParams.push_back(f.param(buffer));
  }
  for (int i = 0; i < k.componentCount; ++i) one.order.push_back({0, k.components[i].field, k.components[i].descending});
  // The completed order may hold parts beyond the key. Only such a part makes ordered true: the
  // equality condition already fixes the key's own fields, so sorting by them would decide
  // nothing.
  one.completeOrder();
  // Every row the condition gives has the same values of the order: the first is any of them.
  one.ordered = std::any_of(one.order.begin(), one.order.end(), [&](const OrderPart& part) {
    for (int i = 0; i < k.componentCount; ++i)
      if (part.member == 0 && part.field == k.components[i].field) return false;
    return true;
  });
  try {
    one.start(*connection, 1, std::nullopt, true);
    if (!one.next()) {
      SetError(kErrRecordNotFound, {}, table_->name);
      return kErrRecordNotFound;
    }
    current_ = one.lastKey();
  } catch (const std::exception& e) {
    if (!report) {
      auto* d = dynamic_cast<const db::DbError*>(&e);
      SetDriverError(d ? d->driverCode() : "ERROR", e.what(), table_->name);
      return kErrDriver;
    }
    return DriverFail(e);
  }
  ClearError();
  return 0;
}

int FileManager::Fetch(const Key& key) { return FetchBy(key, true); }

int FileManager::TryFetch(const Key& key) { return FetchBy(key, false); }

// Sends no query: it records the order and marks the start as pending, so an error of the database
// shows at the first read.
int FileManager::Set(const Key& key) {
  if (!CheckOpen() || !CheckKey(key)) return ERRORCODE();
  scan_.stop();
  const KeyDef& k = BaseOf(*table_).keys[key.index];
  scan_.order.clear();
  for (int i = 0; i < k.componentCount; ++i) scan_.order.push_back({0, k.components[i].field, k.components[i].descending});
  scan_.completeOrder();
  keyOfScan_ = key.index;
  setAt_.reset();
  pastEnd_ = false;
  startPending_ = true;
  ClearError();
  return 0;
}

int FileManager::SetAt(const Key& key) {
  // Set comes first because it clears setAt_. The values are taken from the buffer now, so later
  // changes of the buffer do not move the start. With keys 10, 20, 30 and 25 in the buffer, Next
  // gives 30 and Previous gives 20.
  int rc = Set(key);
  if (rc) return rc;
  const KeyDef& k = BaseOf(*table_).keys[key.index];
  Position p;
  p.inclusive = true;
  void* buffer = table_->buffer();
  for (int i = 0; i < k.componentCount; ++i) p.values.push_back(table_->fields[k.components[i].field].param(buffer));
  setAt_ = std::move(p);
  return 0;
}

// A running scan in the same direction goes on; otherwise a new query starts from the last row or
// from the Set. With rows 1, 2, 3: after Next gave 2, Previous starts before 2 and gives 1; after
// Next ran past 3, Previous includes the last row and gives 3.
int FileManager::Read(int direction) {
  if (!CheckOpen()) return ERRORCODE();
  if (keyOfScan_ < 0) return Fail(kErrRecordNotAvailable, "Brak pozycji odczytu: najpierw SET");
  auto connection = ConnectionFor(table_->name);
  if (!connection) return kErrDriver;
  try {
    if (!scan_.active() || scan_.direction() != direction) {
      std::optional<Position> from;
      if (!startPending_ && scan_.last()) {
        if (pastEnd_ && scan_.direction() == direction) {  // the end stays the end
          SetError(kErrRecordNotAvailable, {}, table_->name);
          return kErrRecordNotAvailable;
        }
        from = scan_.last();
        from->inclusive = pastEnd_;  // from the end, the other direction gives the last row again
      } else {
        from = setAt_;  // the start of the order, or the values of SET(key, key)
      }
      scan_.start(*connection, direction, from);
      startPending_ = false;
    }
    if (!scan_.next()) {
      pastEnd_ = true;
      SetError(kErrRecordNotAvailable, {}, table_->name);
      return kErrRecordNotAvailable;
    }
  } catch (const std::exception& e) {
    scan_.stop();
    return DriverFail(e);
  }
  pastEnd_ = false;
  current_ = scan_.lastKey();
  ClearError();
  return 0;
}

int FileManager::Next() { return Read(1); }
int FileManager::Previous() { return Read(-1); }

// Needs a primary key, since t.keys is indexed without a test. Update and Delete get here only
// with a non-empty current_, and PrimaryValues gives an empty list for a table that has no such
// key.
std::string FileManager::PrimaryWhere() const {
  const TableDef& t = *table_;
  const KeyDef& pk = t.keys[t.primaryKey()];
  std::string where;
  for (int i = 0; i < pk.componentCount; ++i)
    where += std::string(i ? " and " : "") + t.fields[pk.components[i].field].name + " = ?";
  return where;
}

std::vector<db::Param> FileManager::PrimaryValues() const {
  std::vector<db::Param> values;
  const TableDef& t = *table_;
  int pk = t.primaryKey();
  const void* buffer = t.buffer();
  if (pk >= 0)
    for (int i = 0; i < t.keys[pk].componentCount; ++i) values.push_back(t.fields[t.keys[pk].components[i].field].param(buffer));
  return values;
}

int FileManager::Insert() {
  if (!CheckOpen()) return ERRORCODE();
  if (BaseOf(*table_).kind == TableKind::View)
    return Fail(kErrAccessDenied, std::string("Widok ") + table_->name + " jest tylko do odczytu");
  auto connection = ConnectionFor(table_->name);
  if (!connection) return kErrDriver;
  void* buffer = table_->buffer();
  const TableDef& t = *table_;
  bool numbered = t.autoField >= 0 && t.fields[t.autoField].get(buffer).toDouble() == 0;
  std::string columns, marks;
  std::vector<db::Param> params;
  for (int f = 0; f < t.fieldCount; ++f) {
    // Leaving the column out lets the database give the number. With 0 in the field and 57
    // assigned, the buffer holds 57 after the insert, and PrimaryValues, read after that, makes
    // the new row current.
    if (numbered && f == t.autoField) continue;
    columns += (columns.empty() ? "" : ", ") + std::string(t.fields[f].name);
    marks += marks.empty() ? "?" : ", ?";
    params.push_back(t.fields[f].param(buffer));
  }
  try {
    connection->execute("insert into " + std::string(t.sqlName) + " (" + columns + ") values (" + marks + ")", params);
    if (numbered) t.fields[t.autoField].set(buffer, Value(connection->lastInsertId()));
  } catch (const std::exception& e) {
    return DriverFail(e);
  }
  current_ = PrimaryValues();
  ClearError();
  return 0;
}

int FileManager::Update() {
  if (!CheckOpen()) return ERRORCODE();
  if (BaseOf(*table_).kind == TableKind::View)
    return Fail(kErrAccessDenied, std::string("Widok ") + table_->name + " jest tylko do odczytu");
  if (!current_ || current_->empty()) return Fail(kErrRecordNotAvailable, "Brak bieżącego rekordu do zapisania");
  auto connection = ConnectionFor(table_->name);
  if (!connection) return kErrDriver;
  const TableDef& t = *table_;
  void* buffer = t.buffer();
  std::string sets;
  std::vector<db::Param> params;
  for (int f = 0; f < t.fieldCount; ++f) {
    sets += (sets.empty() ? "" : ", ") + std::string(t.fields[f].name) + " = ?";
    params.push_back(t.fields[f].param(buffer));
  }
  // The key values as read follow the field values, in the order of the question marks. If the row
  // was read with ID 5 and the buffer now says 6, the statement sets ID = 6 where ID = 5, and
  // current_ becomes 6 afterwards.
  params.insert(params.end(), current_->begin(), current_->end());
  try {
    long long n = connection->execute("update " + std::string(t.sqlName) + " set " + sets + " where " + PrimaryWhere(), params);
    if (n == 0) return Fail(kErrRecordNotAvailable, "Rekord został usunięty przez innego użytkownika");
  } catch (const std::exception& e) {
    return DriverFail(e);
  }
  current_ = PrimaryValues();
  ClearError();
  return 0;
}

int FileManager::Delete() {
  if (!CheckOpen()) return ERRORCODE();
  if (BaseOf(*table_).kind == TableKind::View)
    return Fail(kErrAccessDenied, std::string("Widok ") + table_->name + " jest tylko do odczytu");
  if (!current_ || current_->empty()) return Fail(kErrRecordNotAvailable, "Brak bieżącego rekordu do usunięcia");
  auto connection = ConnectionFor(table_->name);
  if (!connection) return kErrDriver;
  try {
    long long n = connection->execute("delete from " + std::string(table_->sqlName) + " where " + PrimaryWhere(), *current_);
    if (n == 0) return Fail(kErrRecordNotAvailable, "Rekord został już usunięty");
  } catch (const std::exception& e) {
    return DriverFail(e);
  }
  // A second Delete or an Update is refused until another row becomes current.
  current_.reset();
  ClearError();
  return 0;
}

void FileManager::Clear() { table_->clear(table_->buffer()); }

long long FileManager::Records() {
  auto connection = ConnectionFor(table_->name);
  if (!connection) return -1;
  try {
    auto rs = connection->query("select count(*) from " + std::string(table_->sqlName));
    long long n = rs->next() ? detail::ReadInteger(rs->text(0), false) : 0;
    ClearError();
    return n;
  } catch (const std::exception& e) {
    DriverFail(e);
    return -1;
  }
}

FileManager& Access(int table) {
  auto& files = ThreadFiles();
  auto& slot = files.at(static_cast<std::size_t>(table));
  if (!slot) slot = std::make_unique<FileManager>(table);
  return *slot;
}

FileManager& Access(TableId table) { return Access(static_cast<int>(table)); }

void SetErrorsOfAllTables(ErrorManager* errors) {
  for (auto& m : ErrorManagers()) m.store(errors, std::memory_order_release);
  SetErrorsOfAllResultFiles(errors);
}

bool SETERRORS(std::string_view table, ErrorManager* errors) {
  if (const TableDef* t = FindTable(table)) {
    // Access serves only to reach the member: the manager is stored for every thread, whichever
    // thread calls.
    Access(IndexOf(*t)).SETERRORS(errors);
    return true;
  }
  if (const ResultFileDef* r = FindResultFile(table)) {
    ResultFileOf(static_cast<ResultFileId>(r - &ResultFileDefinition(static_cast<ResultFileId>(0)))).SETERRORS(errors);
    return true;
  }
  return false;
}

void CloseAllFiles() {
  // Close counts down by one, so a file opened three times takes three rounds. Slots not used yet
  // are null and skipped, and other threads' files stay open.
  for (auto& f : ThreadFiles())
    while (f && f->IsOpen()) f->Close();
}

namespace {
struct FieldRef {
  const TableDef* table = nullptr;
  int field = -1;
};
FieldRef FindField(std::string_view name) {
  // "KON:NAZWA" splits into "KON" and "NAZWA". A known prefix with an unknown field gives a table
  // and a negative index, so callers test both.
  auto sep = name.find_first_of(":.");
  if (sep == std::string_view::npos) return {};
  const TableDef* t = FindTableByPrefix(name.substr(0, sep));
  if (!t) return {};
  return {t, t->findField(name.substr(sep + 1))};
}
}  // namespace

// Writes the buffer only: the file need not be open, and the database gets the value with the next
// Insert or Update.
std::string SetField(std::string_view name, const Value& value) {
  FieldRef r = FindField(name);
  if (!r.table || r.field < 0) return "nieznane pole rekordu „" + std::string(name) + "”";
  const FieldDef& f = r.table->fields[r.field];
  if (!f.set(r.table->buffer(), value))
    return "„" + value.toText() + "” nie jest liczbą dla " + std::string(name) + " (" + TypeText(f.type, f.size, f.scale) + ")";
  return {};
}

std::optional<Value> GetField(std::string_view name) {
  FieldRef r = FindField(name);
  if (!r.table || r.field < 0) return std::nullopt;
  return r.table->fields[r.field].get(r.table->buffer());
}

}  // namespace kv::kelda
