/*
 * Keeps one set of report parameters per thread in t_set and moves it to and from the database.
 * Loading replaces the set, reads and writes work on its map by folded key, and ZAPISZWARIANT
 * rewrites the stored rows from the map in one transaction. t_set.id links the set to a stored
 * variant: while it is 0, ZAPISZWARTOSCPARAMETRUDOBAZY changes memory only.
 */
#include "platform/sulrun/variants.h"

#include <map>

#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

constexpr std::size_t kNameLength = 50;

// The map is keyed by the folded form, so the spelling to store has to be kept here.
struct Entry {
  std::string key;  // as last written
  std::string value;
};

struct VariantSet {
  double report = 0;
  double id = 0;  // the stored variant the set belongs to, 0 for none
  std::map<std::string, Entry> values;  // by folded key
};

thread_local VariantSet t_set;

// Writing "Data" after "DATA" leaves one entry, with the new spelling as well as the new value.
void Put(std::string_view key, std::string_view value) {
  t_set.values[FoldedKey(key)] = Entry{std::string(key), std::string(value)};
}

// A failed rights lookup can also end in a refusal, so callers look at ERRORCODE() to tell the two
// apart.
bool MayEditVariants(double reportNumber) {
  std::uint8_t access = DOSTEPDORAPORTUOK(static_cast<std::int32_t>(reportNumber));
  return access != kReportNoAccess && access != kReportRunOnly;
}

// What a save came to, decided inside the transaction and told to the user after it.
enum class Outcome { Saved, Duplicate, Failed };

}  // namespace

void INICJUJWARIANT(double reportNumber, double variantId) {
  // Reset before any query, so a failed load never leaves the previous variant's values behind.
  t_set = VariantSet{reportNumber, 0, {}};
  ClearError();
  if (variantId == 0) return;
  Guarded(false, [&](db::Connection& c) {
    auto owner = c.query("select ID_RAPORTU from WARIANT where ID_WARIANTU = ?", {variantId});
    // Ids are compared as text: IdText writes 12.0 as "12", the form the column is expected to
    // give.
    if (!owner->next() || owner->text(0) != IdText(reportNumber)) return false;
    auto rs = c.query("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = ?", {variantId});
    while (rs->next()) Put(rs->text(0), rs->text(1));
    // Set only after all rows are read. If reading fails midway the id stays 0, and a partial set
    // is not taken for the stored variant.
    t_set.id = variantId;
    return true;
  });
}

std::string WARTOSCPARAMETRU(std::string_view key) {
  auto it = t_set.values.find(FoldedKey(key));
  return it == t_set.values.end() ? std::string() : it->second.value;
}

std::int32_t LiczbaParametru(std::string_view key) {
  const auto number = Decimal::Parse(utf8::Clip(WARTOSCPARAMETRU(key)));
  return number ? static_cast<std::int32_t>(number->toInt()) : 0;
}

namespace {
thread_local ParameterWriteObserver t_writeObserver;
}  // namespace

void SetParameterWriteObserver(ParameterWriteObserver observer) { t_writeObserver = std::move(observer); }

void ZAPISZWARTOSCPARAMETRU(std::string_view key, std::string_view value) {
  // The observer runs before the change, so it can still read the key's old value.
  // ZAPISZWARTOSCPARAMETRUDOBAZY calls Put directly and is not observed.
  if (t_writeObserver) t_writeObserver(key, value);
  Put(key, value);
}

double ZAPISZWARIANT(double reportNumber, double variantId, std::string_view editedName, std::string_view openedName) {
  (void)openedName;  // the edited name alone decides; the opened one only tells a rename apart
  if (!MayEditVariants(reportNumber)) {
    MSG_OSTRZEZENIE(ERRORCODE() == kErrDriver
                        ? "Nie można sprawdzić uprawnień do raportu.|" + FILEERROR()
                        : std::string("Nie masz odpowiednich uprawnień aby edytować wariant raportu!"));
    return 0;
  }
  std::string name(utf8::Left(Trimmed(editedName), kNameLength));
  // Cutting can expose a blank at the end: 49 letters, a blank and another word are cut to 50
  // characters, then trimmed to 49.
  name = std::string(Trimmed(name));
  if (name.empty()) {
    MSG_OSTRZEZENIE("Proszę podać nazwę wariantu!");
    return 0;
  }

  double savedId = 0;
  Outcome outcome = Guarded(Outcome::Failed, [&](db::Connection& c) {
    db::Transaction tx(c);
    // The variant's own row is excluded, so saving it under its present name, or changing only the
    // letter case, is not a duplicate.
    auto same = c.query("select ID_WARIANTU from WARIANT where ID_RAPORTU = ? and NAZWA = ? and ID_WARIANTU <> ?",
                        {reportNumber, name, variantId});
    if (same->next()) return Outcome::Duplicate;
    bool exists = false;
    if (variantId != 0) {
      auto owner = c.query("select ID_RAPORTU from WARIANT where ID_WARIANTU = ?", {variantId});
      // A variant that is gone or belongs to another report counts as not existing, so the save
      // inserts a new one instead of renaming a foreign row.
      exists = owner->next() && owner->text(0) == IdText(reportNumber);
    }
    if (exists) {
      c.execute("update WARIANT set NAZWA = ? where ID_WARIANTU = ?", {name, variantId});
      savedId = variantId;
    } else {
      c.execute("insert into WARIANT (ID_RAPORTU, NAZWA, ID_UZYTKOWNIKA) values (?, ?, ?)",
                {reportNumber, name, CurrentUser()});
      // The new id is found by report and name, a pair the check above found unused.
      std::string id = FirstValue(c, "select ID_WARIANTU from WARIANT where ID_RAPORTU = ? and NAZWA = ?",
                                  {reportNumber, name});
      savedId = id.empty() ? 0 : std::stod(id);
    }
    // All rows are replaced rather than compared, so keys no longer in the set also vanish from
    // the database.
    c.execute("delete from WARIANT_PARAMETR where ID_WARIANTU = ?", {savedId});
    for (const auto& [folded, entry] : t_set.values)
      c.execute("insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (?, ?, ?)",
                {savedId, entry.key, entry.value});
    tx.commit();
    return Outcome::Saved;
  });

  // Messages wait until the transaction is over, so it is not held open while the user reads them.
  switch (outcome) {
    case Outcome::Saved:
      // The set now belongs to the saved variant, and later immediate writes go there. The other
      // outcomes leave t_set unchanged, so the user can retry with another name.
      t_set.report = reportNumber;
      t_set.id = savedId;
      return savedId;
    case Outcome::Duplicate:
      MSG_OSTRZEZENIE("Wariant o nazwie \"" + name + "\" już istnieje dla tego raportu.|Proszę podać inną nazwę.");
      return 0;
    case Outcome::Failed:
      break;
  }
  MSG_OSTRZEZENIE("Nie udało się zapisać wariantu.|" + FILEERROR());
  return 0;
}

void ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, std::string_view value) {
  // Memory changes first and keeps the new value even if the rights check or the database write
  // fails.
  Put(key, value);
  ClearError();
  if (t_set.id == 0) return;
  if (!MayEditVariants(t_set.report)) {
    // An error left by the rights check itself is kept; only a plain refusal is reported as access
    // denied.
    if (ERRORCODE() == 0) SetError(kErrAccessDenied, "Brak uprawnień do edycji wariantów raportu.");
    return;
  }
  const double id = t_set.id;
  const Entry& entry = t_set.values[FoldedKey(key)];
  Guarded(false, [&](db::Connection& c) {
    // Delete and insert together serve as an update that also works for a key not stored yet; one
    // transaction keeps the old row from being lost if the insert fails.
    db::Transaction tx(c);
    c.execute("delete from WARIANT_PARAMETR where ID_WARIANTU = ? and KLUCZ = ?", {id, entry.key});
    c.execute("insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (?, ?, ?)", {id, entry.key, entry.value});
    tx.commit();
    return true;
  });
}

// Affects memory only; the stored variant keeps its rows.
void ForgetVariant() { t_set = VariantSet{}; }

double CurrentVariantReport() { return t_set.report; }
double CurrentVariantId() { return t_set.id; }

}  // namespace kv::sulrun
