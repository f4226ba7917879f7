/*
 * Applies a host's launch settings to the process and stops at the first step that fails.
 * UstawSesjeHosta is the entry: the helpers above it check text, store globals and pick a variant,
 * and errors travel up as text, with an empty string meaning success. The order matters because
 * later steps read what earlier ones stored: the marked rows and the variant lookup take the user
 * from GLO:ID_UZYTKOWNIKA, which the given globals may have replaced. Steps done before a failure
 * stay in force.
 */
#include "frame/host_session.h"

#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"

namespace kv {

namespace {

// A number in decimal digits ("12", "12.5"): no sign, exponent or hexadecimal ("0x10").
std::optional<double> Liczba(const std::string& t) {
  // An empty text is no number, and the 20-character cap bounds what reaches strtod.
  if (t.empty() || t.size() > 20) return std::nullopt;
  const std::size_t kropka = t.find('.');
  // Only the first dot is skipped: in "1.2.3" the second one fails the digit test.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i != kropka && (t[i] < '0' || t[i] > '9')) return std::nullopt;
  // Refuses ".5" and "5.". Without a dot kropka is npos, and npos + 1 wraps to 0, which cannot
  // equal the size of a non-empty text.
  if (kropka == 0 || kropka + 1 == t.size()) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

// The object-type codes of marked rows are whole numbers of a LONG.
constexpr double kNajwiekszeUzycie = 2147483647;

std::string Ustaw(const std::string& nazwa, const std::string& wartosc) {
  return kelda::SetGlobal(nazwa, wartosc);
}

// An empty date succeeds and leaves the global as it was; a given one is stored as its day number
// in text.
std::string Okres(const std::string& nazwa, const std::string& data) {
  if (data.empty()) return {};
  DayNumber d = IsoToDay(data);
  if (d <= 0) return "„" + data + "” nie jest datą (RRRR-MM-DD)";
  return Ustaw(nazwa, std::to_string(d));
}

// "dd.mm.rrrr - dd.mm.rrrr"; an open end: "od dd.mm.rrrr" or "do dd.mm.rrrr".
std::string OpisOkresu(DayNumber od, DayNumber do_) {
  auto data = [](DayNumber d) {
    const CivilDate c = DayToDate(d);
    char t[16];
    std::snprintf(t, sizeof t, "%02d.%02d.%04d", c.day, c.month, c.year);
    return std::string(t);
  };
  // An end counts as given when its day number is above 0. The last branch relies on at least one
  // end being given, which the caller checks first.
  if (od > 0 && do_ > 0) return data(od) + " - " + data(do_);
  return od > 0 ? "od " + data(od) : "do " + data(do_);
}

// Takes the variant from the first source that has one: the session, the user's stored row, then
// the report's first variant by name. 0 means none was found.
double Wariant(const SesjaHosta& s) {
  if (s.variant) return *s.variant;
  const std::string numer = RealToText(s.report);
  const std::string uzytkownik = kelda::GetGlobal("GLO:ID_UZYTKOWNIKA").value_or("0");
  std::string id = sulrun::FUNCSQL("select ID_WARIANTU from INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=" +
                                   uzytkownik + " and ID_RAPORTU=" + numer);
  // An empty or non-numeric answer reads as 0 and falls through to the next query.
  if (Liczba(id).value_or(0) > 0) return *Liczba(id);
  id = sulrun::FUNCSQL("select top 1 id_wariantu from wariant with (nolock) where id_raportu=" + numer +
                       " order by id_raportu,nazwa");
  return Liczba(id).value_or(0);
}

}  // namespace

// The delete runs first, so an empty `ids` just clears the marks. The id_sesji column holds the
// user's id, as the contractor browse also expects when it reads the table.
std::string UstawZaznaczone(int uzycie, const std::vector<double>& ids) {
  const std::string sesja = kelda::GetGlobal("GLO:ID_UZYTKOWNIKA").value_or("0");
  sulrun::FUNCSQL("delete from zaznaczone where uzycie=" + std::to_string(uzycie) + " and id_sesji=" + sesja);
  if (ERRORCODE() != 0) return "Nie można zapisać zaznaczonych rekordów: " + FILEERROR();
  for (double id : ids) {
    sulrun::FUNCSQL("insert into zaznaczone (id, uzycie, id_sesji) values (" + RealToText(id) + "," +
                    std::to_string(uzycie) + "," + sesja + ")");
    if (ERRORCODE() != 0) return "Nie można zapisać zaznaczonych rekordów: " + FILEERROR();
  }
  return {};
}

namespace {

// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents), as the exports write into it.
std::string FolderDokumentow() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace

std::string UstawSesjeHosta(const SesjaHosta& s) {
  if (!s.today.empty()) {
    const DayNumber dzis = IsoToDay(s.today);
    if (dzis <= 0) return "--today: „" + s.today + "” nie jest datą (RRRR-MM-DD)";
    SetClock(ClockOnDay(dzis));
  }
  // The defaults of a session, as the demo database has them.
  std::error_code ec;
  // With an error code these calls do not throw: on failure the path is empty and the global gets
  // an empty text.
  const std::string tmp = std::filesystem::temp_directory_path(ec).string();
  const std::string biezacy = std::filesystem::current_path(ec).string();
  for (const auto& [nazwa, wartosc] : std::vector<std::pair<std::string, std::string>>{
           {"GLO:ID_UZYTKOWNIKA", "1"}, {"GLO:ID_FIRMY", "1"}, {"GLO:ID_MAGAZYNU", "1"},
           {"GLO:WAL_BAZOWA", "PLN"}, {"GLO:ILOSCKOPII", "1"}, {"GLO:CUTEMP", tmp},
           {"GLO:CUINSTANCE", biezacy}, {"GLO:LASTUSERPATH", biezacy}, {"GLO:CUDOCUMENTS", FolderDokumentow()},
           {"GLO:EXECRAPTRYBCICHY", s.silent ? "1" : "0"}})
    if (auto e = Ustaw(nazwa, wartosc); !e.empty()) return e;

  if (auto e = Okres("GLO:DATA_OD", s.from); !e.empty()) return "--from: " + e;
  if (auto e = Okres("GLO:DATA_DO", s.to); !e.empty()) return "--to: " + e;
  // The period's description, as the host's period window writes it ("01.01.2024 - 31.03.2024").
  if (!s.from.empty() || !s.to.empty())
    if (auto e = Ustaw("GLO:ZAKRESOPIS", OpisOkresu(IsoToDay(s.from), IsoToDay(s.to))); !e.empty()) return e;

  // Runs after the defaults so that it can replace them. The split is at the first "=", so "A=b=c"
  // gives A the value "b=c"; an empty value is accepted, an empty name is not.
  for (const auto& x : s.sets) {
    auto eq = x.find('=');
    if (eq == std::string::npos || eq == 0) return "oczekiwano NAZWA=WARTOŚĆ, jest „" + x + "”";
    if (auto e = Ustaw(x.substr(0, eq), x.substr(eq + 1)); !e.empty()) return e;
  }

  for (const auto& m : s.marks) {
    auto colon = m.find(':');
    auto uzycie = colon == std::string::npos ? std::nullopt : Liczba(m.substr(0, colon));
    if (!uzycie || *uzycie != std::trunc(*uzycie)) return "oczekiwano UŻYCIE:ID[,ID...], jest „" + m + "”";
    // Must come before the cast to int below: Liczba lets through up to 20 digits, and casting a
    // double outside int's range is undefined.
    if (*uzycie > kNajwiekszeUzycie)
      return "kod rodzaju obiektu „" + m.substr(0, colon) + "” jest poza zakresem (od 0 do 2147483647)";
    std::vector<double> ids;
    std::string lista = m.substr(colon + 1);
    // With "<=" an empty last piece is still examined: "12,15" gives 12 and 15 and ends at b = 6,
    // while "12," or an empty list is refused.
    for (std::size_t b = 0; b <= lista.size();) {
      auto e = lista.find(',', b);
      if (e == std::string::npos) e = lista.size();
      auto id = Liczba(lista.substr(b, e - b));
      if (!id) return "„" + lista.substr(b, e - b) + "” nie jest identyfikatorem (" + m + ")";
      ids.push_back(*id);
      b = e + 1;
    }
    // Reached once the whole list has parsed, so a malformed mark leaves the stored rows of its
    // own code alone.
    if (auto e = UstawZaznaczone(static_cast<int>(*uzycie), ids); !e.empty()) return e;
  }

  if (s.report > 0) sulrun::INICJUJWARIANT(s.report, Wariant(s));
  return {};
}

}  // namespace kv
