#include "platform/classes/file_drop_class.h"

namespace kv::classes {

void FileDropClass::Init(WindowManager& manager, std::string_view label, Source source, runtime::UseBinding update) {
  manager_ = &manager;
  label_ = std::string(label);
  source_ = std::move(source);
  update_ = std::move(update);
  rows_.clear();
  filled_ = false;
  if (List()) Reset(true);
}

runtime::Control* FileDropClass::List() const {
  return manager_ && manager_->window ? manager_->window->Find(label_) : nullptr;
}

void FileDropClass::Fill() {
  rows_ = source_ ? source_() : std::vector<Row>{};
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < rows_.size(); ++i) entries.emplace_back(rows_[i].text, std::to_string(i + 1));
  if (runtime::Control* list = List()) list->SetEntries(std::move(entries));
  filled_ = true;
}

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
  if (choice >= 1 && static_cast<std::size_t>(choice) <= rows_.size()) update_.set(rows_[static_cast<std::size_t>(choice - 1)].value);
}

int FileDropClass::TakeEvent() {
  runtime::Control* list = List();
  if (!list) return Benign;
  const auto& w = *manager_->window;
  if (w.Field() == list->Number() && (w.EventCode() == EVENT::NewSelection || w.EventCode() == EVENT::Accepted)) Update();
  return Benign;
}

void FileDropClass::Kill() {
  rows_.clear();
  filled_ = false;
}

}  // namespace kv::classes
