/*
 * Reads, edits, prints and filters by the additional fields of an object. The definitions sit in
 * one list per thread, which the loading, printing and window functions fill on first use; the
 * values travel separately, as an array of ten that the caller owns. A field's position ties the
 * two together: position p is element p - 1 of the array and POZYCJA = p in the database. The SQL
 * builder needs no definitions and works from a fixed table of key columns instead.
 */
#include "platform/sulrun/classifiers.h"

#include <vector>

#include "platform/classes/window_manager.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

// Pairs a table with the key column that the generated condition compares; a table without an
// entry here cannot be filtered by its additional fields.
struct KeyColumn {
  const char* table;
  const char* column;
};

// The tables with additional fields and the key column of their objects.
constexpr KeyColumn kKeyColumns[] = {
    {"Kontrahent", "ID_KONTRAHENTA"},
    {"Dokument_handlowy", "ID_DOKUMENTU_HANDLOWEGO"},
    {"Dokument_magazynowy", "ID_DOK_MAGAZYNOWEGO"},
    {"Dokument_finansowy", "ID_DOKUMENTU_FINANSOWEGO"},
    {"Zamowienie", "ID_ZAMOWIENIA"},
    {"Artykul", "ID_ARTYKULU"},
};

// Compares folded names, so the spelling a caller uses need not match the stored one exactly.
bool SameTable(std::string_view a, std::string_view b) { return FoldedKey(a) == FoldedKey(b); }

// Finds a definition by linear search and gives null when the position is not defined for the
// table. The pointer leads into the thread's list and is valid until that list is loaded again.
const kelda::KlasyfikatorPola* Definition(std::string_view table, int position) {
  for (const kelda::KlasyfikatorPola& d : kelda::KOL_KLASYFIKATOROW())
    if (d.POZYCJA == position && SameTable(d.TABELA.str(), table)) return &d;
  return nullptr;
}

}  // namespace

void LoadClassifierDefinitions() {
  std::vector<kelda::KlasyfikatorPola>& list = kelda::KOL_KLASYFIKATOROW();
  // Emptied before the query, so definitions from an earlier load do not outlive a failed one. An
  // empty list also means "not loaded" to the callers, so with no definitions stored each of their
  // calls queries again.
  list.clear();
  Guarded(false, [&](db::Connection& c) {
    auto rs = c.query("select TABELA, POZYCJA, NAZWA, AKTYWNY from POLE_DODATKOWE_DEFINICJA order by TABELA, POZYCJA");
    while (rs->next()) {
      kelda::KlasyfikatorPola d;
      d.TABELA = rs->text(0);
      d.POZYCJA = static_cast<std::int32_t>(IdValue(rs->text(1)));
      d.NAZWA = rs->text(2);
      d.AKTYWNY = static_cast<std::uint8_t>(IdValue(rs->text(3)));
      list.push_back(d);
    }
    return true;
  });
}

std::uint8_t KLASYFIKATORY_INITUSE(std::string_view table, std::string_view keyColumn, double objectId,
                                   AdditionalValues& values, std::uint8_t option) {
  (void)keyColumn;
  (void)option;
  ClearError();
  if (kelda::KOL_KLASYFIKATOROW().empty()) LoadClassifierDefinitions();
  // Object 0 skips the database, and the given values are merely tested for a non-blank one.
  if (objectId != 0) {
    // Rows are gathered in a local array and handed over after a complete read. If the read fails,
    // values is blanked rather than left with another object's data.
    AdditionalValues loaded{};
    bool ok = Guarded(false, [&](db::Connection& c) {
      auto rs = c.query("select POZYCJA, WARTOSC from POLE_DODATKOWE_WARTOSC where TABELA = ? and ID_OBIEKTU = ?",
                        {std::string(Trimmed(table)), objectId});
      while (rs->next()) {
        long long position = static_cast<long long>(IdValue(rs->text(0)));
        // A stored position outside 1 to 10 has no element in the array and is passed over.
        if (position >= 1 && position <= 10) loaded[static_cast<std::size_t>(position - 1)] = rs->text(1);
      }
      return true;
    });
    values = ok ? loaded : AdditionalValues{};
  }
  for (const auto& v : values)
    if (!v.empty()) return 1;
  return 0;
}

std::uint8_t KLASYFIKATORY_RAPORT(std::string_view table, const AdditionalValues& values,
                                  const report::BandRef& band, std::string_view selection) {
  if (kelda::KOL_KLASYFIKATOROW().empty()) LoadClassifierDefinitions();
  std::vector<std::string> lines;
  for (int position = 1; position <= 10; ++position) {
    // A selection shorter than ten characters counts as not chosen for the positions it lacks:
    // "01" can print position 2 at most.
    if (static_cast<std::size_t>(position) > selection.size() || selection[position - 1] != '1') continue;
    const kelda::KlasyfikatorPola* d = Definition(table, position);
    const String<100>& value = values[static_cast<std::size_t>(position - 1)];
    if (!d || d->AKTYWNY == 0 || value.empty()) continue;
    lines.push_back(d->NAZWA.clip() + ": " + value.clip());
  }
  // Without a band there is nothing to place the lines on, so the answer is the same as for
  // nothing to print.
  if (!band) return 1;

  // Text controls already on the band are collected for reuse, so printing the band again for the
  // next object does not pile new controls over the old ones.
  std::vector<report::ControlRef> placed;
  for (const report::ControlRef& c : band.controls())
    if (c.created() && c.kind() == report::ControlKind::Text) placed.push_back(c);
  // The lines are stacked from the top, y being the sum of the heights so far: three lines of
  // height 10 land at 0, 10 and 20, and the band becomes 30 high.
  int y = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    report::ControlRef c = i < placed.size() ? placed[i] : band.createText(lines[i], {0, 0, band.width(), 0});
    c.setText(lines[i]);
    c.unhide();
    int height = c.lineHeight();
    c.setPosition({0, y, band.width(), height});
    y += height;
  }
  // Controls left over from a longer list are hidden, or they would show the previous object's
  // text. This comes before the return for an empty list, so it happens then too.
  for (std::size_t i = lines.size(); i < placed.size(); ++i) placed[i].hide();
  if (lines.empty()) return 1;
  band.setHeight(y);
  return 0;
}

// Adds one subquery per non-blank value and joins them with "and", so an object must match them
// all. For "Artykul" with "AB" at index 2 the result asks for A.ID_ARTYKULU among the objects
// having POZYCJA = 3 and WARTOSC like 'AB%'. The query around it must give the table the alias A.
std::string KLASYFIKATORY_UTWORZSQL(std::string_view table, const AdditionalValues& values) {
  const KeyColumn* key = nullptr;
  for (const KeyColumn& k : kKeyColumns)
    if (SameTable(k.table, table)) key = &k;
  if (!key) return {};
  std::string condition;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].empty()) continue;
    if (!condition.empty()) condition += " and ";
    // The table name comes from kKeyColumns, not from the caller, so the stored spelling is
    // compared whatever letter case was passed.
    condition += std::string("A.") + key->column +
                 " in (select ID_OBIEKTU from POLE_DODATKOWE_WARTOSC where TABELA = " + db::Quote(key->table) +
                 " and POZYCJA = " + std::to_string(i + 1) + " and WARTOSC like " + db::Quote(values[i].clip() + "%") +
                 ")";
  }
  return condition;
}

namespace {

// "Pola dodatkowe": the entries ?WARTOSC1 .. ?WARTOSC10 with their names ?NAZWA1 .. ?NAZWA10.
class AdditionalFieldsWindow : public classes::WindowManager {
 public:
  // values is kept by reference and must outlive the window; the entries edit the copy, which is
  // why cancelling needs no undoing.
  AdditionalFieldsWindow(std::vector<int> positions, std::vector<std::string> names, AdditionalValues& values)
      : positions_(std::move(positions)), names_(std::move(names)), values_(values), edited_(values) {}

  bool confirmed = false;

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    if (!Open("sulrun", "PolaDodatkowe", "KLASYFIKATORY_OKNO")) return classes::Fatal;
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?CANCEL");
    // Slots are filled without gaps while positions may have them: with active positions 2 and 5,
    // slot 2 edits edited_[4]. Slots beyond the number of fields are hidden.
    for (int slot = 1; slot <= 10; ++slot) {
      const std::string n = std::to_string(slot);
      if (slot > static_cast<int>(positions_.size())) {
        (*window)["?NAZWA" + n].Hide();
        (*window)["?WARTOSC" + n].Hide();
        continue;
      }
      (*window)["?NAZWA" + n].SetText(names_[static_cast<std::size_t>(slot - 1)] + ":");
      window->Use("?WARTOSC" + n, edited_[static_cast<std::size_t>(positions_[static_cast<std::size_t>(slot - 1)] - 1)]);
    }
    FirstField = window->Number("?WARTOSC1");
    window->Display();
    return classes::Benign;
  }

  int TakeAccepted() override {
    if (window->Field() == OkControl) {
      window->Update();
      // The whole array is copied back; positions without an entry in the window keep the value
      // they came with.
      values_ = edited_;
      confirmed = true;
    } else if (window->Field() == window->Number("?WYCZYSC")) {
      // Clears the working copy alone; the caller's values change when the window is confirmed.
      // Positions not shown are cleared as well.
      for (auto& v : edited_) v = std::string();
      window->Display();
      window->Select("?WARTOSC1");
    }
    return WindowManager::TakeAccepted();
  }

 private:
  std::vector<int> positions_;
  std::vector<std::string> names_;
  AdditionalValues& values_;
  AdditionalValues edited_;
};

bool AnyValue(const AdditionalValues& values) {
  for (const auto& v : values)
    if (!v.empty()) return true;
  return false;
}

}  // namespace

// Collects the active definitions of the table and opens the window on them. The answer describes
// the values afterwards, not whether the user confirmed: cancelling with a value already present
// still gives 1.
std::uint8_t KLASYFIKATORY_OKNO(std::string_view table, AdditionalValues& values) {
  if (kelda::KOL_KLASYFIKATOROW().empty()) LoadClassifierDefinitions();
  std::vector<int> positions;
  std::vector<std::string> names;
  for (const kelda::KlasyfikatorPola& d : kelda::KOL_KLASYFIKATOROW())
    if (d.AKTYWNY != 0 && d.POZYCJA >= 1 && d.POZYCJA <= 10 && SameTable(d.TABELA.str(), table)) {
      positions.push_back(d.POZYCJA);
      names.push_back(d.NAZWA.clip());
    }
  if (positions.empty()) {
    MSG_INFORMACJA("Tabela „" + std::string(Trimmed(table)) + "” nie ma pól dodatkowych.");
    return AnyValue(values) ? 1 : 0;
  }
  AdditionalFieldsWindow w(std::move(positions), std::move(names), values);
  w.Run();
  return AnyValue(values) ? 1 : 0;
}

}  // namespace kv::sulrun
