#include "platform/sulrun/marks.h"

#include <cctype>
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

// Where `word` ("from", "order") stands in `sql` as a whole word outside quoted texts, names and
// parentheses, at or after `from`; npos when it does not.
std::size_t TopLevelWord(std::string_view sql, std::string_view word, std::size_t from = 0) {
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    else if (c == '[') quote = ']';
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && i >= from && i + word.size() <= sql.size() &&
             AsciiUpper(sql.substr(i, word.size())) == AsciiUpper(word)) {
      auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
      if ((i == 0 || !isWord(sql[i - 1])) && (i + word.size() == sql.size() || !isWord(sql[i + word.size()]))) return i;
    }
  }
  return std::string_view::npos;
}

// The statement's objects as one derived table of their ids: "(select <key> as ID from ...) q",
// the statement's own column list and order left out, so that the database ticks them all in one
// statement. Nothing for a statement of another shape (several statements, a union ...).
std::optional<std::string> ObjectsOf(std::string_view sql, std::string_view keyColumn) {
  std::string_view s = Trimmed(sql);
  while (!s.empty() && s.back() == ';') s = Trimmed(s.substr(0, s.size() - 1));
  if (s.size() < 7 || AsciiUpper(s.substr(0, 7)) != "SELECT ") return std::nullopt;
  const std::size_t from = TopLevelWord(s, "from");
  if (from == std::string_view::npos || TopLevelWord(s, "union") != std::string_view::npos || s.find(';') != std::string_view::npos)
    return std::nullopt;
  const std::string list(AsciiUpper(Trimmed(s.substr(7, from - 7))));
  if (list.rfind("DISTINCT ", 0) == 0 || list.rfind("TOP ", 0) == 0) return std::nullopt;
  std::string_view rest = s.substr(from);
  if (const std::size_t order = TopLevelWord(rest, "order"); order != std::string_view::npos) rest = rest.substr(0, order);
  return "(select " + std::string(Trimmed(keyColumn)) + " as ID " + std::string(rest) + ") q";
}

// Ticks (or inverts) the statement's objects in three statements on the database, whatever their
// number: the objects not ticked are added; inverting then removes those that were ticked before
// (the rows older than the first one added).
std::int32_t BySet(db::Connection& c, std::int32_t useCode, const std::string& objects, Mode mode) {
  const double user = CurrentUser();
  const std::vector<db::Param> mine{static_cast<long long>(useCode), user};
  db::Transaction tx(c);
  const double before = IdValue(FirstValue(c, "select isnull(max(ID_AUTO), 0) from ZAZNACZONE"));
  c.execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) select distinct q.ID, ?, ? from " + objects +
                " where q.ID not in (select z.ID from ZAZNACZONE z where z.UZYCIE = ? and z.ID_SESJI = ?)",
            {mine[0], mine[1], mine[0], mine[1]});
  std::int32_t count = 0;
  if (mode == Mode::Invert) {
    c.execute("delete from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ? and ID_AUTO <= ? and ID in (select q.ID from " +
                  objects + ")",
              {mine[0], mine[1], before});
    count = static_cast<std::int32_t>(IdValue(FirstValue(
        c, "select count(*) from ZAZNACZONE where UZYCIE = ? and ID_SESJI = ? and ID_AUTO > ?", {mine[0], mine[1], before})));
  } else {
    count = static_cast<std::int32_t>(IdValue(FirstValue(c, "select count(distinct q.ID) from " + objects)));
  }
  tx.commit();
  return count;
}

std::int32_t ByStatement(std::int32_t useCode, std::string_view sql, std::string_view keyColumn, Mode mode) {
  return Guarded<std::int32_t>(0, [&](db::Connection& c) -> std::int32_t {
    if (const std::optional<std::string> objects = ObjectsOf(sql, keyColumn)) {
      // a statement that does not read as such (no key column, no table) is refused below
      bool usable = true;
      try {
        c.query("select q.ID from " + *objects + " where 1 = 0");
      } catch (const db::DbError&) {
        usable = false;
      }
      if (usable) return BySet(c, useCode, *objects, mode);
    }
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
