/*
 * Reads and writes configuration texts at three levels: a user's own, a company's own and the
 * system-wide one, with built-in defaults below them. Reading tries the levels from the most
 * specific down, and writing updates the place where the value was found, so a later read sees the
 * change. User 0 stands for the system-wide positions throughout, which is why a user setting is
 * refused when nobody is logged in. Window settings are a simpler store, kept per user, window and
 * key without fallback.
 */
#include "platform/sulrun/config.h"

#include <optional>

#include "platform/sulrun/database.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

enum class Scope { System, User };

// An unknown scope sets the error and gives no value, so callers return at once and leave that
// error standing.
std::optional<Scope> ScopeOf(std::string_view scope) {
  std::string s = AsciiUpper(Trimmed(scope));
  if (s == "S") return Scope::System;
  if (s == "U") return Scope::User;
  SetError(kErrBadRecordDeclaration, "Nieznany zakres parametru konfiguracji: \"" + std::string(scope) + "\".");
  return std::nullopt;
}

// The ids travel with the value so that USTAWPARAMKONF can update the row it came from, or put a
// new row under the same header.
struct Position {
  double id = 0;      // ID_POZYCJI
  double header = 0;  // ID_NAGLOWKA
  std::string value;
  bool companyValue = false;  // the value is the company's own (INTERFIRMAPOZYCJA)
};

// The position of `key` for `user` (0: the system-wide one). Of several positions of the key, the
// one under a header of the current company wins over one under a header of no company.
std::optional<Position> FindPosition(db::Connection& c, std::string_view key, double user) {
  // The outer join keeps positions whose header does not exist, such as those stored under header
  // 0; they count as belonging to no company.
  auto rs = c.query(
      "select p.ID_POZYCJI, p.ID_NAGLOWKA, p.WARTOSC, h.ID_FIRMY from POZYCJAKONFIG p "
      "left outer join NAGLOWEKKONFIG h on h.ID_NAGLOWKA = p.ID_NAGLOWKA "
      "where p.KLUCZ = ? and p.ID_UZYTKOWNIKA = ? order by p.ID_POZYCJI",
      {std::string(key), user});
  const std::string company = IdText(CurrentCompany());
  std::optional<Position> found;
  bool foundOwnCompany = false;
  while (rs->next()) {
    bool ownCompany = rs->text(3) == company;
    bool anyCompany = rs->text(3).empty() || rs->text(3) == "0";
    if (!ownCompany && !anyCompany) continue;
    // A found position gives way only to the first one of the current company. With rows 5 (no
    // company), 8 and 9 (both its own), 5 is taken, 8 replaces it and 9 is skipped.
    if (found && (foundOwnCompany || !ownCompany)) continue;
    found = Position{IdValue(rs->text(0)), IdValue(rs->text(1)), rs->text(2), false};
    foundOwnCompany = ownCompany;
  }
  return found;
}

// The system-wide value of a position, the current company's own value first.
std::optional<Position> SystemPosition(db::Connection& c, std::string_view key) {
  std::optional<Position> p = FindPosition(c, key, 0);
  if (!p) return p;
  // A company's value hangs on the position's id, so it can exist only for a key that has a
  // system-wide position.
  auto own = c.query("select WARTOSC from INTERFIRMAPOZYCJA where ID_FIRMY = ? and ID_POZYCJI = ?",
                     {CurrentCompany(), p->id});
  if (own->next()) {
    p->value = own->text(0);
    p->companyValue = true;
  }
  return p;
}

struct Default {
  const char* key;
  const char* value;
};

// Keys whose unset state is not the empty text (every other switch: empty counts as "Nie").
constexpr Default kDefaults[] = {
    {"DrukujTlo", "Tak"},
    {"KierWydruku", "Przypisaną do raportu"},
    {"WydrDomFvatOryg", "Tak"},
    {"WydrDomFvatKopia", "Nie"},
    {"TermPlatOdDaty", "Wystawienia"},
};

}  // namespace

// Searches by folded key, so letter case does not matter, and gives an empty text for a key not
// listed.
std::string DefaultConfigValue(std::string_view key) {
  std::string folded = FoldedKey(key);
  for (const Default& d : kDefaults)
    if (FoldedKey(d.key) == folded) return d.value;
  return {};
}

std::string POBIERZPARAMKONF(std::string_view scope, std::string_view key) {
  ClearError();
  std::optional<Scope> s = ScopeOf(scope);
  if (!s) return {};
  std::string k(Trimmed(key));
  return Guarded(std::string(), [&](db::Connection& c) {
    const double user = CurrentUser();
    // A user's stored value wins even when it is empty; the fallback depends on there being no
    // position, not on the text. The same holds for the default below.
    if (*s == Scope::User && user != 0)
      if (std::optional<Position> own = FindPosition(c, k, user)) return own->value;
    if (std::optional<Position> system = SystemPosition(c, k)) return system->value;
    return DefaultConfigValue(k);
  });
}

void USTAWPARAMKONF(std::string_view scope, std::string_view key, std::string_view value) {
  ClearError();
  std::optional<Scope> s = ScopeOf(scope);
  if (!s) return;
  std::string k(Trimmed(key));
  const double user = *s == Scope::User ? CurrentUser() : 0;
  if (*s == Scope::User && user == 0) {
    SetError(kErrAccessDenied, "Nie zalogowano użytkownika: ustawienie \"" + k + "\" nie zostało zapisane.");
    return;
  }
  Guarded(false, [&](db::Connection& c) {
    // The lookup and the write share one transaction, so the decision between update and insert
    // belongs to the same unit of work as its result.
    db::Transaction tx(c);
    std::optional<Position> p = user == 0 ? SystemPosition(c, k) : FindPosition(c, k, user);
    // A company with its own value changes that one alone; the system-wide value stays as it is
    // for the others.
    if (p && p->companyValue) {
      c.execute("update INTERFIRMAPOZYCJA set WARTOSC = ? where ID_FIRMY = ? and ID_POZYCJI = ?",
                {std::string(value), CurrentCompany(), p->id});
    } else if (p) {
      c.execute("update POZYCJAKONFIG set WARTOSC = ? where ID_POZYCJI = ?", {std::string(value), p->id});
    } else {
      // A new position goes under the header of the key's system-wide position, when there is one.
      std::optional<Position> system = user == 0 ? std::nullopt : FindPosition(c, k, 0);
      // Header 0 is used when the key has no system-wide position to borrow a header from.
      double header = system ? system->header : 0;
      c.execute("insert into POZYCJAKONFIG (ID_NAGLOWKA, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values (?, ?, ?, ?)",
                {header, user, k, std::string(value)});
    }
    tx.commit();
    return true;
  });
}

std::string POBIERZPARAMETROKNA(std::string_view window, std::string_view key) {
  return Guarded(std::string(), [&](db::Connection& c) {
    return FirstValue(c, "select WARTOSC from PARAMETR_OKNA where ID_UZYTKOWNIKA = ? and OKNO = ? and KLUCZ = ?",
                      {CurrentUser(), std::string(Trimmed(window)), std::string(Trimmed(key))});
  });
}

void ZAPISZPARAMETROKNA(std::string_view window, std::string_view key, std::string_view value) {
  Guarded(false, [&](db::Connection& c) {
    const std::vector<db::Param> where{CurrentUser(), std::string(Trimmed(window)), std::string(Trimmed(key))};
    db::Transaction tx(c);
    // Deleting first makes the save work for new and existing settings alike and leaves one row
    // per key. The transaction keeps the old value if the insert fails.
    c.execute("delete from PARAMETR_OKNA where ID_UZYTKOWNIKA = ? and OKNO = ? and KLUCZ = ?", where);
    c.execute("insert into PARAMETR_OKNA (ID_UZYTKOWNIKA, OKNO, KLUCZ, WARTOSC) values (?, ?, ?, ?)",
              {where[0], where[1], where[2], std::string(value)});
    tx.commit();
    return true;
  });
}

}  // namespace kv::sulrun
