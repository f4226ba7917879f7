#include "platform/sulrun/rights.h"

#include <optional>
#include <string>

#include "platform/sulrun/database.h"
#include "platform/sulrun/session.h"

namespace kv::sulrun {
namespace {

struct User {
  bool admin = false;
  bool active = true;
};

User ReadUser(db::Connection& c, double user) {
  User u;
  auto rs = c.query("select ADMINISTRATOR, AKTYWNY from UZYTKOWNIK where ID_UZYTKOWNIKA = ?", {user});
  if (rs->next()) {
    u.admin = rs->text(0) == "1";
    u.active = rs->text(1) != "0";
  }
  return u;
}

long long Number(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::uint8_t DOSTEPDORAPORTUOK(std::int32_t reportNumber) {
  return Guarded<std::uint8_t>(kReportNoAccess, [&](db::Connection& c) -> std::uint8_t {
    const double user = CurrentUser();
    User u = ReadUser(c, user);
    if (!u.active) return kReportNoAccess;
    if (u.admin) return kReportFull;
    if (user == 0) return kReportFull;  // no one logged in: nothing restricts
    const db::Param report = static_cast<long long>(reportNumber);
    auto own = c.query(
        "select DOSTEP from UPRAWNIENIE_RAPORTU where ID_RAPORTU = ? and ID_UZYTKOWNIKA = ? and ID_GRUPY = 0",
        {report, user});
    if (own->next()) return static_cast<std::uint8_t>(Number(own->text(0)));
    // Rows of the user's groups: the report rights', and the access rows of designer statements.
    auto groups = c.query(
        "select r.DOSTEP from UPRAWNIENIE_RAPORTU r inner join UZYTKOWNIKGRUPY g on g.ID_GRUPY = r.ID_GRUPY "
        "where r.ID_RAPORTU = ? and g.ID_UZYTKOWNIKA = ? and r.ID_GRUPY <> 0 "
        "union all select d.RODZAJ_DOSTEPU from DOSTEPDORAPORTOW d inner join UZYTKOWNIKGRUPY g "
        "on g.ID_GRUPY = d.ID_GRUPY where d.ID_RAPORTU = ? and g.ID_UZYTKOWNIKA = ?",
        {report, user, report, user});
    bool any = false, runOnly = false;
    while (groups->next()) {
      any = true;
      long long level = Number(groups->text(0));
      if (level == kReportFull) return kReportFull;
      if (level == kReportRunOnly) runOnly = true;
    }
    if (!any) return kReportFull;
    return runOnly ? kReportRunOnly : kReportNoAccess;
  });
}

std::uint8_t POBIERZUPRAWNIENIE(std::string_view right, std::int32_t objectId) {
  return Guarded<std::uint8_t>(0, [&](db::Connection& c) -> std::uint8_t {
    const double user = CurrentUser();
    User u = ReadUser(c, user);
    if (!u.active) return 0;
    if (u.admin) return 1;
    const std::string name(right);
    auto fromCatalogue = [&] {
      auto catalogue = c.query("select DOMYSLNE from UPRAWNIENIE where NAZWA = ?", {name});
      return static_cast<std::uint8_t>(catalogue->next() && catalogue->text(0) == "1" ? 1 : 0);
    };
    if (user == 0) return fromCatalogue();
    const db::Param object = static_cast<long long>(objectId);
    // Rows that speak for this user: own ones and those of the user's groups, for this object or
    // for every object.
    auto rs = c.query(
        "select ID_GRUPY, ID_OBIEKTU, DOZWOLONE from UPRAWNIENIE_UZYTKOWNIKA "
        "where NAZWA = ? and (ID_OBIEKTU = 0 or ID_OBIEKTU = ?) and ((ID_UZYTKOWNIKA = ? and ID_GRUPY = 0) or "
        "(ID_UZYTKOWNIKA = 0 and ID_GRUPY in (select ID_GRUPY from UZYTKOWNIKGRUPY where ID_UZYTKOWNIKA = ?)))",
        {name, object, user, user});
    // Ranks: 0 own row for the object, 1 own row for every object, 2 group rows for the object,
    // 3 group rows for every object. The best rank present decides; among group rows one grant is enough.
    std::optional<bool> decided[4];
    while (rs->next()) {
      bool own = Number(rs->text(0)) == 0;
      bool exact = objectId != 0 && Number(rs->text(1)) == objectId;
      bool allowed = rs->text(2) == "1";
      int rank = (own ? 0 : 2) + (exact ? 0 : 1);
      decided[rank] = decided[rank].value_or(false) || allowed;
    }
    for (const auto& d : decided)
      if (d) return *d ? 1 : 0;
    return fromCatalogue();
  });
}

std::string FILTRUPRAWTYLKOWGLISTZAZN(std::string_view right, std::uint8_t option) {
  (void)option;
  std::uint8_t given = POBIERZUPRAWNIENIE(right);
  if (given == 1) return {};
  // Without the right (or when the rights cannot be read) only the listed contractors are shown.
  return "A.ID_KONTRAHENTA in (select ID_OBIEKTU from SUL_LISTA_OBIEKTOW where ID_SESJI = " + IdText(CurrentUser()) +
         " and RODZAJ = 120)";
}

void LADUJUPRAWNIENIARAPORTU() { ClearError(); }

}  // namespace kv::sulrun
