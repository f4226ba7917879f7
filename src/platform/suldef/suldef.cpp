/*
 * Runs the SQL scripts stored for named slots and lets people edit them. A caller sets variables
 * for a slot, SLOTY_RUN loads the active script, splits it into statements, binds the variables as
 * parameters and answers 1 to go on or 0 to stop; values marked for reading back can then be
 * fetched. Variables and the last message are kept per thread, so setting, running and fetching
 * must happen on the same thread. The editor works on a copy of the slots in memory and writes one
 * slot at a time through SaveSlot.
 */
#include "platform/suldef/suldef.h"

#include <algorithm>
#include <map>

#include "platform/classes/window_manager.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/text.h"

namespace kv::suldef {
namespace {

shell::ComponentState g_state;

// The value is kept as text, already put through Normalised for its type. Only a variable with
// readBack set can be changed by a script's result.
struct Variable {
  std::string name;  // as first set
  std::string type;  // lower case
  std::string value;
  bool readBack = false;
};

// slot (upper case) -> variables (by upper-case name)
thread_local std::map<std::string, std::map<std::string, Variable>> t_variables;
thread_local std::string t_message;

// Makes slot and variable names match whatever their ASCII case and outer blanks.
std::string Upper(std::string_view s) { return sulrun::AsciiUpper(sulrun::Trimmed(s)); }

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Inner blanks go too, so "VARCHAR (50)" becomes "varchar(50)" and the tests on the type's
  // beginning work.
  r.erase(std::remove(r.begin(), r.end(), ' '), r.end());
  return r;
}

// Without the leading "$".
std::string VariableKey(std::string_view name) {
  // "$Raport_X" from a caller and "raport_x" from a script both give the key RAPORT_X.
  std::string n = Upper(name);
  if (!n.empty() && n.front() == '$') n.erase(n.begin());
  return n;
}

// The length of a character type ("varchar(50)" -> 50), 0 without one.
std::size_t TextLength(const std::string& type) {
  auto open = type.find('(');
  if (open == std::string::npos) return 0;
  // atoi stops at the closing bracket; "varchar(max)" gives 0, which Normalised takes as no limit.
  // A negative length also becomes 0.
  return static_cast<std::size_t>(std::max(0, std::atoi(type.c_str() + open + 1)));
}

// Looks at the beginning of the type, so a length in brackets does not matter. Expects the
// lower-case form that Lower gives.
bool IsText(const std::string& type) {
  for (const char* t : {"varchar", "nvarchar", "char", "nchar", "text", "ntext"})
    if (type.rfind(t, 0) == 0) return true;
  return false;
}

bool IsWhole(const std::string& type) {
  for (const char* t : {"tinyint", "smallint", "int", "bigint", "bit"})
    if (type.rfind(t, 0) == 0) return true;
  return false;
}

bool IsNumber(const std::string& type) {
  for (const char* t : {"decimal", "numeric", "money", "smallmoney", "float", "real"})
    if (type.rfind(t, 0) == 0) return true;
  return false;
}

// The value as its type keeps it: texts cut to their length, numbers as numbers.
std::string Normalised(const std::string& type, std::string_view value) {
  if (IsText(type)) {
    const std::size_t n = TextLength(type);
    return std::string(n > 0 ? utf8::Left(value, n) : value);
  }
  if (IsWhole(type) || IsNumber(type)) {
    // Text that is not a number is kept as 0 rather than refused.
    Decimal d = Decimal::Parse(value).value_or(Decimal(0));
    if (IsWhole(type)) {
      long long v = d.toInt();
      // tinyint is brought into its range, so 300 becomes 255 and -5 becomes 0; the wider whole
      // types are not limited here.
      if (type.rfind("tinyint", 0) == 0) v = std::clamp(v, 0LL, 255LL);
      if (type.rfind("bit", 0) == 0) v = v != 0;
      return std::to_string(v);
    }
    return d.normalized(0).toString();
  }
  return std::string(value);
}

// Numbers go as whole numbers when they are whole (ids are REALs holding whole numbers), so that
// the script sees 15 and not 15.0.
db::Param AsParam(const Variable& v) {
  if (IsWhole(v.type) || IsNumber(v.type)) {
    const Decimal d = Decimal::Parse(v.value).value_or(Decimal(0));
    if (d == d.truncated(0)) return static_cast<long long>(d.toInt());
    return d.toDouble();
  }
  return v.value;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

double CurrentUser() { return kelda::GLO.ID_UZYTKOWNIKA.get(); }

}  // namespace

void SULDEF_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void SULDEF_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

// Cuts a script at semicolons and GO lines and puts ? in place of each $name, listing the names in
// the order of the marks. "update T set A = $x where B = $x; select 1" gives "update T set A = ?
// where B = ?" with the names x, x, and then "select 1" with none. A name used twice is listed
// twice because parameters are bound by position.
std::vector<ScriptStatement> SplitScript(std::string_view s) {
  std::vector<ScriptStatement> out;
  ScriptStatement current;
  // Ends the current statement; one with nothing but blanks is dropped, so ";;" adds nothing. The
  // trimmed view points into current.sql, so its text has to be copied out before current is
  // replaced.
  auto finish = [&] {
    std::string_view text = current.sql;
    while (!text.empty() && std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos) text.remove_prefix(1);
    while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    if (!text.empty()) out.push_back({std::string(text), std::move(current.variables)});
    current = ScriptStatement{};
  };
  bool lineStart = true;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (lineStart) {
      // a line holding only GO ends the statement
      std::size_t j = i;
      while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
      if (j + 1 < s.size() && (s[j] == 'g' || s[j] == 'G') && (s[j + 1] == 'o' || s[j + 1] == 'O')) {
        std::size_t k = j + 2;
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\r')) ++k;
        // Nothing but blanks may follow, so "goto" or "GO 5" does not end a statement.
        if (k >= s.size() || s[k] == '\n') {
          finish();
          // Stops on the newline, not after it, so the next line is again seen as a line start.
          i = k;
          continue;
        }
      }
    }
    lineStart = c == '\n';
    // Quoted texts and names are copied whole, so a semicolon, a $name, a comment mark or a GO
    // line inside them has no effect.
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      std::size_t j = i + 1;
      while (j < s.size()) {
        if (s[j] == close) {
          // A doubled closing character stands for itself: in 'it''s' the text goes on to the last
          // quote.
          if (j + 1 < s.size() && s[j + 1] == close) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // The limit matters for a quote that is not closed: j is then the end of the script and j +
      // 1 would lie beyond it.
      current.sql.append(s.substr(i, std::min(j + 1, s.size()) - i));
      i = j + 1;
      continue;
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      std::size_t j = s.find('\n', i);
      // The newline itself is kept, so a GO on the line after the comment is still recognised.
      i = j == std::string_view::npos ? s.size() : j;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      std::size_t j = s.find("*/", i + 2);
      i = j == std::string_view::npos ? s.size() : j + 2;
      current.sql += ' ';
      continue;
    }
    if (c == ';') {
      finish();
      ++i;
      continue;
    }
    // A $ inside a name, as in a$b, is not a variable and stays in the SQL.
    if (c == '$' && i + 1 < s.size() && IsNameChar(s[i + 1]) && (i == 0 || !IsNameChar(s[i - 1]))) {
      std::size_t j = i + 1;
      while (j < s.size() && IsNameChar(s[j])) ++j;
      current.variables.emplace_back(s.substr(i + 1, j - i - 1));
      current.sql += '?';
      i = j;
      continue;
    }
    current.sql += c;
    ++i;
  }
  finish();
  return out;
}

void SLOTY_USTAWZMIENNA(std::string_view slot, std::string_view name, std::string_view sqlType, std::string_view value,
                        std::uint8_t readBack) {
  const std::string key = VariableKey(name);
  // A name that is blank or just "$" has no key and is ignored.
  if (key.empty()) return;
  Variable v;
  v.name = std::string(utf8::Clip(name));
  v.type = Lower(sqlType);
  v.value = Normalised(v.type, value);
  v.readBack = readBack != 0;
  // Setting a name again replaces its type, value and readBack flag together.
  t_variables[Upper(slot)][key] = std::move(v);
}

// An unknown variable and one holding an empty text both give an empty string. The lookup uses
// find, so asking does not create the slot.
std::string SLOTY_POBIERZZMIENNA(std::string_view slot, std::string_view name) {
  auto s = t_variables.find(Upper(slot));
  if (s == t_variables.end()) return {};
  auto v = s->second.find(VariableKey(name));
  return v == s->second.end() ? std::string() : v->second.value;
}

// SLOTY_RUN leaves the variables in place for its results to be fetched; they would carry over
// into the slot's next run on this thread unless cleared here.
void SLOTY_KASUJZMIENNEGNIAZDA(std::string_view slot) { t_variables.erase(Upper(slot)); }

const std::string& LastSlotMessage() { return t_message; }

// Answers 1 when the caller may go on and 0 when it should stop. A failure is shown to the person
// and a refusal by the script is not; both leave their reason in LastSlotMessage.
std::int32_t SLOTY_RUN(std::string_view slot, double reportNumber, std::int32_t parameter, double documentId) {
  t_message.clear();
  const std::string slotName = Upper(slot);
  std::string failure;
  // the active script of the slot; no connection or no script: nothing to run
  struct Loaded {
    bool ok = true;
    std::string script;
  };
  // The fallback value has ok false, which tells a failed read from a slot without an active
  // script. The latter gives an empty script, hence no statements and the answer 1.
  Loaded loaded = sulrun::Guarded(Loaded{false, {}}, [&](db::Connection& c) {
    auto rs = c.query("select SKRYPT from SUL_SLOT where NAZWA = ? and AKTYWNY = 1", {slotName});
    Loaded l;
    if (rs->next()) l.script = rs->text(0);
    return l;
  });
  if (!loaded.ok) {
    // Without a database connection slots are simply not in use, so the caller goes on.
    if (!db::DefaultConnection()) return 1;
    failure = "Nie można odczytać skryptu gniazda „" + slotName + "”: " + kv::FILEERROR();
  }

  // A reference into t_variables, so values read back below are what SLOTY_POBIERZZMIENNA gives
  // afterwards.
  std::map<std::string, Variable>& vars = t_variables[slotName];
  // Values every script can use without their being set. They are tried second, so a variable the
  // caller set under the same name wins.
  auto builtIn = [&](const std::string& key) -> std::optional<Variable> {
    if (key == "NUMERRAPORTU") return Variable{"$NumerRaportu", "float", RealToText(reportNumber), false};
    if (key == "IDDOKUMENTU") return Variable{"$IdDokumentu", "float", RealToText(documentId), false};
    if (key == "PARAMETR") return Variable{"$Parametr", "int", std::to_string(parameter), false};
    if (key == "GNIAZDO") return Variable{"$Gniazdo", "varchar(20)", slotName, false};
    if (key == "IDUZYTKOWNIKA") return Variable{"$IdUzytkownika", "float", RealToText(CurrentUser()), false};
    return std::nullopt;
  };

  bool refused = false;
  if (failure.empty()) {
    for (const ScriptStatement& st : SplitScript(loaded.script)) {
      // Built anew for each statement, so a value read back from one statement is what the next
      // one gets.
      std::vector<db::Param> params;
      for (const auto& name : st.variables) {
        const std::string key = VariableKey(name);
        if (auto v = vars.find(key); v != vars.end()) params.push_back(AsParam(v->second));
        else if (auto b = builtIn(key)) params.push_back(AsParam(*b));
        else {
          failure = "Skrypt gniazda „" + slotName + "” używa nieznanej zmiennej $" + name + ".";
          break;
        }
      }
      // The break above leaves just the inner loop; this one keeps a statement with missing
      // parameters from running.
      if (!failure.empty()) break;
      const bool ran = sulrun::Guarded(false, [&](db::Connection& c) {
        auto rs = c.query(st.sql, params);
        // Results come from the first row alone. A statement without columns or rows has simply
        // run.
        if (rs->columnCount() == 0 || !rs->next()) return true;
        for (int i = 0; i < rs->columnCount(); ++i) {
          const std::string column = rs->columnName(i);
          // Only columns whose name begins with $ are results, as in: select 0 as [$Wynik].
          if (column.empty() || column.front() != '$') continue;
          const std::string key = VariableKey(column);
          if (key == "WYNIK") {
            const std::string value(sulrun::Trimmed(rs->text(i)));
            // "0" or NULL refuses; another value, such as 1, lets the script go on.
            if (value == "0" || rs->isNull(i)) refused = true;
          } else if (auto v = vars.find(key); v != vars.end() && v->second.readBack) {
            v->second.value = Normalised(v->second.type, rs->text(i));
          }
        }
        return true;
      });
      if (!ran) {
        failure = "Skrypt gniazda „" + slotName + "” nie wykonał się: " + kv::FILEERROR();
        break;
      }
      // The rest of the script is not run once a statement has refused.
      if (refused) break;
    }
  }
  if (!failure.empty()) {
    t_message = failure;
    sulrun::MSG_OSTRZEZENIE(failure);
    return 0;
  }
  if (refused) {
    t_message = "Skrypt gniazda „" + slotName + "” nie pozwolił na wykonanie.";
    return 0;
  }
  return 1;
}

// An empty prefix or group matches every slot. A failed read is reported through error, so a
// caller passing null cannot tell it from an empty table.
std::vector<SlotScript> Slots(std::string_view prefix, std::string_view group, std::string* error) {
  std::vector<SlotScript> slots;
  const std::string pattern = Upper(prefix);
  const bool ok = sulrun::Guarded(false, [&](db::Connection& c) {
    auto rs = c.query("select NAZWA, GRUPA, OPIS, SKRYPT, AKTYWNY from SUL_SLOT order by NAZWA");
    while (rs->next()) {
      SlotScript s{rs->text(0), rs->text(1), rs->text(2), rs->text(3), rs->text(4) == "1"};
      if (Upper(s.name).rfind(pattern, 0) != 0) continue;
      if (!group.empty() && Upper(s.group) != Upper(group)) continue;
      slots.push_back(std::move(s));
    }
    return true;
  });
  if (!ok && error) *error = kv::FILEERROR();
  return slots;
}

bool SaveSlot(const SlotScript& slot, std::string* error) {
  const std::string name = Upper(slot.name);
  if (name.empty()) {
    if (error) *error = "Gniazdo musi mieć nazwę.";
    return false;
  }
  const bool ok = sulrun::Guarded(false, [&](db::Connection& c) {
    // The old row and its replacement belong to one transaction, committed after both steps.
    // Deleting first lets the same code serve a new name and an existing one.
    db::Transaction t(c);
    c.execute("delete from SUL_SLOT where NAZWA = ?", {name});
    c.execute("insert into SUL_SLOT (NAZWA, GRUPA, OPIS, SKRYPT, AKTYWNY, ID_UZYTKOWNIKA, DATA_ZMIANY) "
              "values (?, ?, ?, ?, ?, ?, ?)",
              {name, slot.group, slot.description, slot.script, static_cast<long long>(slot.active ? 1 : 0),
               CurrentUser(), static_cast<long long>(TODAY())});
    t.commit();
    return true;
  });
  if (!ok && error) *error = kv::FILEERROR();
  return ok;
}

}  // namespace kv::suldef

namespace kv::suldef {

// Names must be written here in capitals: the editor compares them unchanged with the upper-case
// form of a stored name.
const std::vector<KnownSlot>& KnownSlots() {
  static const std::vector<KnownSlot> slots = {
      {"XGWW1", "WYDRUKI", "Przed uruchomieniem raportu",
       "$Raport_KontekstUruchomienia, $Raport_NazwaRaportuPDF (do zmiany); [$Wynik] 0 wstrzymuje raport"},
      {"XGWW2", "WYDRUKI", "Po zamknięciu okna wydruku",
       "$Raport_KontekstUruchomienia, $Raport_podglad_drukuj_anuluj (0, 1 podgląd, 2 wydruk, 3 anulowano)"},
  };
  return slots;
}

namespace {

class SlotEditor : public classes::WindowManager {
 public:
  SlotEditor(std::string_view prefix, std::string_view group) : prefix_(Upper(prefix)), group_(Upper(group)) {}

  int Init() override {
    kelda::GLOBALREQUEST = 0;
    if (int rv = WindowManager::Init()) return rv;
    std::string error;
    slots_ = Slots(prefix_, group_, &error);
    if (!error.empty()) {
      sulrun::MSG_OSTRZEZENIE("Nie można odczytać skryptów gniazd.|" + error);
      return classes::Fatal;
    }
    for (const auto& k : KnownSlots()) {
      if (Upper(k.name).rfind(prefix_, 0) != 0 || (!group_.empty() && Upper(k.group) != group_)) continue;
      const bool stored = std::any_of(slots_.begin(), slots_.end(), [&](const SlotScript& s) { return Upper(s.name) == k.name; });
      // A known slot without a row in the table is offered as an empty, inactive script; it
      // reaches the database only if the person stores it.
      if (!stored) slots_.push_back({k.name, k.group, k.description, "", false});
    }
    // Sorted after the known slots are added. List row n shows slots_[n - 1], so the order must
    // not change while the window is open.
    std::sort(slots_.begin(), slots_.end(), [](const SlotScript& a, const SlotScript& b) { return a.name < b.name; });
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("suldef", "EdycjaGniazd");
    } catch (const layout::LayoutError& e) {
      sulrun::MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("EDYTUJSLOTY");
    if (!group_.empty()) w->SetTitle("Skrypty gniazd – " + group_);
    w->Use("?OPIS", description_);
    w->Use("?AKTYWNY", active_);
    w->Use("?SKRYPT", script_);
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?ZAMKNIJ");
    list_ = window->Number("?LISTA");
    FirstField = list_;
    ShowList();
    if (!slots_.empty()) Load(0);
    else {
      // With no slot to edit, the fields and the store button would act on nothing.
      for (const char* c : {"?OPIS", "?AKTYWNY", "?SKRYPT", "?ZAPISZ"}) (*window)[c].Disable();
    }
    return classes::Benign;
  }

  int TakeNewSelection() override {
    if (window->Field() == list_) {
      // Choice counts from 1 and slots_ from 0, so no choice gives -1. The row already loaded is
      // skipped, or loading it again would overwrite unsaved typing.
      const int row = window->At(list_)->Choice() - 1;
      if (row >= 0 && row != current_) {
        if (!Settle()) {
          // The person stayed with the old slot, so the highlight goes back to it.
          window->At(list_)->SetChoice(current_ + 1);
          return classes::Benign;
        }
        Load(row);
      }
    }
    return WindowManager::TakeNewSelection();
  }

  int TakeAccepted() override {
    const int field = window->Field();
    if (field == window->Number("?ZAPISZ")) {
      window->Update();
      Store();
      return classes::Benign;
    }
    if (field == CancelControl) {
      // After a successful Settle nothing is unsaved, so the same check in TakeCloseEvent does not
      // ask a second time.
      if (!Settle()) return classes::Benign;
      Finish();
      return classes::Benign;
    }
    return WindowManager::TakeAccepted();
  }

  int TakeCloseEvent() override {
    if (!Settle()) return classes::Notify;  // the window stays
    Response = stored_ ? classes::RequestCompleted : classes::RequestCancelled;
    return classes::Benign;
  }

 private:
  void ShowList() {
    std::vector<runtime::ListRow> rows;
    for (const auto& s : slots_) rows.push_back(runtime::MakeRow({s.name, s.active ? "Tak" : ""}));
    window->At(list_)->SetRows(std::move(rows));
  }

  // Makes a row the current one and fills the fields from slots_, replacing whatever they held;
  // callers settle unsaved changes first. The row must be a valid index.
  void Load(int row) {
    current_ = row;
    const SlotScript& s = slots_[static_cast<std::size_t>(row)];
    description_ = s.description;
    active_ = s.active;
    script_ = s.script;
    window->Display();
    window->At(list_)->SetChoice(row + 1);
    std::string vars;
    // A known slot lists its own variables; the others show the built-in ones of SLOTY_RUN.
    for (const auto& k : KnownSlots())
      if (Upper(s.name) == k.name) vars = std::string("Zmienne: ") + k.variables;
    (*window)["?ZMIENNE"].SetText(vars.empty() ? "Zmienne: $NumerRaportu, $IdDokumentu, $Parametr, $Gniazdo, $IdUzytkownika"
                                               : vars);
  }

  bool Changed() {
    if (current_ < 0) return false;
    // Brings the typed text into the bound fields first; without it the comparison would miss the
    // latest edits.
    window->Update();
    const SlotScript& s = slots_[static_cast<std::size_t>(current_)];
    return s.description != description_ || s.active != active_ || s.script != script_;
  }

  bool Store() {
    if (current_ < 0) return true;
    // Works on a copy, so after a failed save slots_ still holds the old script and Changed keeps
    // reporting the edits.
    SlotScript s = slots_[static_cast<std::size_t>(current_)];
    s.description = description_;
    s.active = active_;
    s.script = script_;
    std::string error;
    if (!SaveSlot(s, &error)) {
      sulrun::MSG_OSTRZEZENIE("Nie zapisano skryptu gniazda „" + s.name + "”.|" + error);
      return false;
    }
    slots_[static_cast<std::size_t>(current_)] = s;
    stored_ = true;
    ShowList();
    // The list has just been given new rows to show the active flag, so the current one is chosen
    // again.
    window->At(list_)->SetChoice(current_ + 1);
    return true;
  }

  // Unsaved changes: stored or dropped as the person answers; false keeps the person where he is.
  bool Settle() {
    if (!Changed()) return true;
    const std::uint8_t a = sulrun::MSG_PYTANIE("Zapisać zmiany skryptu gniazda „" + slots_[static_cast<std::size_t>(current_)].name + "”?");
    // A failed save gives false as well, so the person stays with the unsaved text.
    if (a == sulrun::kYes) return Store();
    if (a != sulrun::kNo) return false;
    Load(current_);  // the changes are dropped
    return true;
  }

  void Finish() { SetResponse(stored_ ? classes::RequestCompleted : classes::RequestCancelled); }

  std::string prefix_, group_;
  std::vector<SlotScript> slots_;
  std::string description_, script_;
  bool active_ = false;
  // -1 until a slot is loaded; Changed and Store then have nothing to do.
  int current_ = -1;
  int list_ = 0;
  // Stays true after the first successful save, so the window answers completed even if later
  // changes are dropped.
  bool stored_ = false;
};

}  // namespace

std::uint8_t EDYTUJSLOTY(std::string_view prefix, std::string_view group) {
  kelda::GLOBALREQUEST = 0;
  // Checked before the editor exists, so without the right no script is read or shown.
  if (sulrun::POBIERZUPRAWNIENIE(kSlotEditRight) == 0) {
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień do edycji skryptów gniazd.|Skrypty może zmieniać administrator albo "
                            "użytkownik z uprawnieniem „" + std::string(kSlotEditRight) + "”.");
    kelda::GLOBALRESPONSE = classes::RequestCancelled;
    return classes::RequestCancelled;
  }
  SlotEditor editor(prefix, group);
  const auto response = static_cast<std::uint8_t>(editor.Run());
  // The answer is given both ways, in the global response and as the return value, here as in the
  // refusal above.
  kelda::GLOBALRESPONSE = response;
  return response;
}

}  // namespace kv::suldef
