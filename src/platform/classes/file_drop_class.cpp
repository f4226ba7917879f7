/*
 * Fills a drop list from a row source and ties its choice to a bound variable. Both kinds of Init
 * end in Start; the table kind opens the file and uses ReadTable as its source. Reset runs Fill,
 * which stores rows_ and the list's entries in the same order, then ShowVariable, which selects
 * the row matching the variable. In the other direction TakeEvent calls Update, which copies the
 * chosen row's value out. Choice n therefore means rows_[n - 1], and the two must change together.
 */
#include "platform/classes/file_drop_class.h"

#include <algorithm>
#include <memory>

#include "platform/classes/error_class.h"
#include "platform/runtime/message.h"
#include "platform/runtime/utf8.h"

namespace kv::classes {

FileDropClass::~FileDropClass() { Kill(); }

void FileDropClass::Init(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update) {
  // Closes a table left from an earlier Init, so the object can be started again.
  Kill();
  Start(manager, label, std::move(source), std::move(update));
}

void FileDropClass::Init(WindowManager& manager, std::string_view label, Table table, runtime::UseBinding update) {
  Kill();
  // Manager, label and table are set before opening because Fault builds its message from them.
  manager_ = &manager;
  label_ = std::string(label);
  table_ = std::move(table);
  opened_ = kelda::Access(table_->key.table).Open() == 0;
  if (!opened_) Fault(ERROR());
  // The source captures this object's address, so the object must stay in place while the source
  // is in use. After a failed open ReadTable gives no rows and the list starts empty.
  Start(manager, label, [this] { return ReadTable(); }, std::move(update));
}

void FileDropClass::Start(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update) {
  manager_ = &manager;
  label_ = std::string(label);
  source_ = std::move(source);
  update_ = std::move(update);
  // Without the control nothing is read and filled_ stays false, so a later Reset fills the list
  // even without `force`.
  if (List()) Reset(true);
}

void FileDropClass::Fault(const std::string& text) const {
  const std::string what = "Lista „" + label_ + "” nie może odczytać tabeli " +
                           (table_ ? std::string(kelda::Access(table_->key.table).table().name) : std::string()) + ": " + text;
  if (manager_ && manager_->Errors) manager_->Errors->ThrowMessage(ErrorId::General, what);
  else MESSAGE(what, "Błąd programu", MessageIcon::Stop);
}

// Looks up all the fields before moving in the file, and a missing one is reported and ends the
// read with no rows. It then walks the key from the range's values until a record no longer
// matches.
std::vector<FileDropClass::Row> FileDropClass::ReadTable() {
  std::vector<Row> rows;
  if (!table_ || !opened_) return rows;
  kelda::FileManager& file = kelda::Access(table_->key.table);
  const kelda::TableDef& t = file.table();
  auto field = [&](const std::string& name) -> const kelda::FieldDef* {
    int f = t.findField(name);
    if (f < 0) Fault("brak pola " + name);
    return f < 0 ? nullptr : &t.fields[f];
  };
  const kelda::FieldDef* shown = field(table_->shown);
  const kelda::FieldDef* value = field(table_->value);
  const kelda::FieldDef* flag = table_->flag.empty() ? nullptr : field(table_->flag);
  if (!table_->flag.empty() && !flag) return rows;
  std::vector<std::pair<const kelda::FieldDef*, Value>> range;
  // A field that was not found goes in as null and is caught by the check below, so each missing
  // name gets its own report.
  for (const auto& [name, v] : table_->range) range.emplace_back(field(name), v);
  if (!shown || !value || std::any_of(range.begin(), range.end(), [](const auto& r) { return !r.first; })) return rows;

  // The thread's record buffer of the table is the reader's: kept aside and given back.
  void* buffer = t.buffer();
  // The copy frees itself, but its values go back at the end of the method; a return added in
  // between would leave the buffer with the last row read.
  std::unique_ptr<void, void (*)(void*)> kept(t.create(), t.destroy);
  t.copy(kept.get(), buffer);
  // Numbers are compared as decimals, so 1 equals 1.00; anything else as clipped text.
  auto same = [](const Value& a, const Value& b) {
    return a.isNumber() && b.isNumber() ? a.toDecimal() == b.toDecimal() : utf8::Clip(a.toText()) == utf8::Clip(b.toText());
  };
  // Clearing first keeps the reader's old values out of the key fields that the range does not
  // set.
  file.Clear();
  for (const auto& [f, v] : range) f->set(buffer, v);
  if (file.SetAt(table_->key) == 0) {
    while (file.Next() == 0) {
      // Matching rows lie together in key order, so the first mismatch ends the read. For a range
      // of 1 over keys 1, 1, 2 two rows are taken and the third stops the loop.
      if (!std::all_of(range.begin(), range.end(), [&](const auto& r) { return same(r.first->get(buffer), r.second); }))
        break;
      const int icon = flag && flag->get(buffer).toDecimal() == Decimal(1) ? 1 : 0;
      rows.push_back(Row{shown->get(buffer).toText(), value->get(buffer), icon});
    }
  }
  const int code = ERRORCODE();
  // Having no further record is the normal end of the walk and is not reported.
  if (code && code != kErrRecordNotAvailable) Fault(ERROR());
  t.copy(buffer, kept.get());
  return rows;
}

// Looked up afresh on each call, so no pointer to a control outlives its window. Null when there
// is no manager, window or such control.
runtime::Control* FileDropClass::List() const {
  return manager_ && manager_->window ? manager_->window->Find(label_) : nullptr;
}

void FileDropClass::Fill() {
  rows_ = source_ ? source_() : std::vector<Row>{};
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<int> icons;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Each entry's second text is its row number from 1, matching the list's choice.
    entries.emplace_back(rows_[i].text, std::to_string(i + 1));
    icons.push_back(rows_[i].icon);
  }
  if (runtime::Control* list = List()) {
    list->SetEntries(std::move(entries));
    if (std::any_of(icons.begin(), icons.end(), [](int i) { return i != 0; })) list->SetEntryIcons(std::move(icons));
  }
  filled_ = true;
}

// The first row with an equal value is chosen when several have it; with no match the choice is 0.
void FileDropClass::ShowVariable() {
  runtime::Control* list = List();
  if (!list || !update_.get) return;
  Value v = update_.get();
  int choice = 0;
  for (std::size_t i = 0; i < rows_.size() && !choice; ++i) {
    const Value& r = rows_[i].value;
    bool same = r.isNumber() && v.isNumber() ? r.toDecimal() == v.toDecimal() : r.toText() == v.toText();
    if (same) choice = static_cast<int>(i) + 1;
  }
  list->SetChoice(choice);
}

void FileDropClass::Reset(bool force) {
  if (force || !filled_) Fill();
  ShowVariable();
}

void FileDropClass::Update() {
  runtime::Control* list = List();
  if (!list || !update_.set) return;
  int choice = list->Choice();
  // A choice of 0, or one beyond the rows, leaves the variable unchanged.
  if (choice >= 1 && static_cast<std::size_t>(choice) <= rows_.size()) update_.set(rows_[static_cast<std::size_t>(choice - 1)].value);
}

int FileDropClass::TakeEvent() {
  runtime::Control* list = List();
  if (!list) return Benign;
  // A found control implies that the manager and its window exist, so neither is tested again.
  const auto& w = *manager_->window;
  if (w.Field() == list->Number() && (w.EventCode() == EVENT::NewSelection || w.EventCode() == EVENT::Accepted)) Update();
  return Benign;
}

// Can run twice, as opened_ is cleared after the close. The close must precede table_.reset(),
// which drops the key naming the file. A table source called afterwards gives no rows.
void FileDropClass::Kill() {
  if (opened_ && table_) kelda::Access(table_->key.table).Close();
  opened_ = false;
  table_.reset();
  rows_.clear();
  filled_ = false;
}

}  // namespace kv::classes
