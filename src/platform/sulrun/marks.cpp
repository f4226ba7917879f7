#include "platform/sulrun/marks.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sulrun/database.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

std::set<double> Ticked(db::Connection& c, std::int32_t useCode, double user) {
  std::set<double> ids;
  auto rs = c.query("select ID from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ?",
                    {static_cast<long long>(useCode), user});
  while (rs->next()) ids.insert(IdValue(rs->text(0)));
  return ids;
}

void Tick(db::Connection& c, std::int32_t useCode, double user, double id) {
  c.execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (?, ?, ?)",
            {id, static_cast<long long>(useCode), user});
}

void Untick(db::Connection& c, std::int32_t useCode, double user, double id) {
  c.execute("delete from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ? and ID = ?",
            {static_cast<long long>(useCode), user, id});
}

// The object ids that `sql` gives in its column `keyColumn` (a leading alias does not count), in
// the order given, each once. Sets error 47 when the statement has no such column.
std::optional<std::vector<double>> StatementIds(db::Connection& c, std::string_view sql, std::string_view keyColumn) {
  std::string column = AsciiUpper(Trimmed(keyColumn));
  if (std::size_t dot = column.rfind('.'); dot != std::string::npos) column.erase(0, dot + 1);
  auto rs = c.query(sql);
  int index = -1;
  for (int i = 0; i < rs->columnCount(); ++i)
    if (AsciiUpper(rs->columnName(i)) == column) index = i;
  if (index < 0) {
    SetError(kErrBadRecordDeclaration, "Zapytanie nie zwraca kolumny " + std::string(Trimmed(keyColumn)) + ".");
    return std::nullopt;
  }
  std::vector<double> ids;
  std::set<double> seen;
  while (rs->next()) {
    double id = IdValue(rs->text(index));
    if (seen.insert(id).second) ids.push_back(id);
  }
  return ids;
}

enum class Mode { TickAll, Invert };

std::int32_t ByStatement(std::int32_t useCode, std::string_view sql, std::string_view keyColumn, Mode mode) {
  return Guarded<std::int32_t>(0, [&](db::Connection& c) -> std::int32_t {
    std::optional<std::vector<double>> ids = StatementIds(c, sql, keyColumn);
    if (!ids) return 0;
    const double user = CurrentUser();
    db::Transaction tx(c);
    std::set<double> ticked = Ticked(c, useCode, user);
    std::int32_t tickedAfter = 0;
    for (double id : *ids) {
      bool was = ticked.count(id) > 0;
      if (mode == Mode::Invert && was) {
        Untick(c, useCode, user, id);
        continue;
      }
      if (!was) Tick(c, useCode, user, id);
      ++tickedAfter;
    }
    tx.commit();
    return tickedAfter;
  });
}

// Replaces the user's rows of `to` with those of `from`; false (nothing changed) when `from` has none.
bool CopySet(std::int32_t from, std::int32_t to) {
  return Guarded(false, [&](db::Connection& c) {
    const double user = CurrentUser();
    db::Transaction tx(c);
    std::set<double> ids = Ticked(c, from, user);
    if (ids.empty()) return false;
    c.execute("delete from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ?", {static_cast<long long>(to), user});
    for (double id : ids) Tick(c, to, user, id);
    tx.commit();
    return true;
  });
}

}  // namespace

void ZAZNACZSQL(std::int32_t useCode, double id) {
  Guarded(false, [&](db::Connection& c) {
    const double user = CurrentUser();
    db::Transaction tx(c);
    if (!Ticked(c, useCode, user).count(id)) Tick(c, useCode, user, id);
    tx.commit();
    return true;
  });
}

void ODZNACZSQL(std::int32_t useCode, double id) {
  Guarded(false, [&](db::Connection& c) {
    Untick(c, useCode, CurrentUser(), id);
    return true;
  });
}

void ODZNACZALLSQL(std::int32_t useCode) {
  Guarded(false, [&](db::Connection& c) {
    c.execute("delete from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ?",
              {static_cast<long long>(useCode), CurrentUser()});
    return true;
  });
}

std::int32_t ZAZNACZALLSQL(std::int32_t useCode, std::string_view sql, std::string_view keyColumn) {
  return ByStatement(useCode, sql, keyColumn, Mode::TickAll);
}

std::int32_t INWERSJASQL(std::int32_t useCode, std::string_view sql, std::string_view keyColumn) {
  return ByStatement(useCode, sql, keyColumn, Mode::Invert);
}

std::int32_t ILEZAZNACZONYCH(std::int32_t useCode) {
  return Guarded<std::int32_t>(0, [&](db::Connection& c) {
    std::string n = FirstValue(c, "select count(*) from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ?",
                               {static_cast<long long>(useCode), CurrentUser()});
    return static_cast<std::int32_t>(IdValue(n));
  });
}

void DISPLAYZAZNACZONE(runtime::Window& window, std::string_view control, std::int32_t count, std::string_view noun,
                       std::int32_t option) {
  (void)option;
  if (runtime::Control* c = window.Find(control))
    c->SetText("Ilość zaznaczonych " + std::string(Trimmed(noun)) + " : " + std::to_string(count));
}

std::uint8_t ZACHOWAJ_TAVRO_ZAZNACZONE(std::int32_t useCode, std::int32_t saveCode) {
  return CopySet(useCode, saveCode) ? 1 : 0;
}

std::uint8_t PRZYWROC_TAVRO_ZAZNACZONE(std::int32_t useCode, std::int32_t saveCode) {
  return CopySet(saveCode, useCode) ? 1 : 0;
}

}  // namespace kv::sulrun
