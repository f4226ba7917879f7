#pragma once
// The part of a result set that holds the current row's texts and the column names.
#include <string>
#include <vector>

#include "platform/db/column_text.h"
#include "platform/db/connection.h"

namespace kv::db {

class RowResultSet : public ResultSet {
 public:
  int columnCount() const override { return static_cast<int>(names_.size()); }
  std::string columnName(int index) const override {
    return index >= 0 && index < columnCount() ? names_[static_cast<std::size_t>(index)] : std::string();
  }
  const std::string& text(int index) const override {
    static const std::string empty;
    if (index < 0 || static_cast<std::size_t>(index) >= texts_.size()) return empty;
    const auto i = static_cast<std::size_t>(index);
    if (i < wholes_.size() && wholes_[i].unmade) {
      texts_[i] = IntegerText(wholes_[i].value);
      wholes_[i].unmade = false;
    }
    return texts_[i];
  }
  bool wholeNumber(int index, long long& out) const override {
    if (index < 0 || static_cast<std::size_t>(index) >= wholes_.size() || !wholes_[static_cast<std::size_t>(index)].whole)
      return false;
    out = wholes_[static_cast<std::size_t>(index)].value;
    return true;
  }
  bool isNull(int index) const override {
    if (index < 0 || static_cast<std::size_t>(index) >= nulls_.size()) return true;
    return nulls_[static_cast<std::size_t>(index)] != 0;
  }

 protected:
  void clearRow() {
    texts_.clear();
    nulls_.clear();
    wholes_.clear();
  }
  // Column `index` of the row is the whole number `v`; its text is made when asked for.
  void setWhole(std::size_t index, long long v) {
    if (wholes_.size() <= index) wholes_.resize(index + 1);
    wholes_[index] = {v, true, true};
  }
  std::vector<std::string> names_;
  mutable std::vector<std::string> texts_;
  std::vector<char> nulls_;
  // By column, for a backend that gives whole numbers as they are (may be shorter than the row).
  struct Whole {
    long long value = 0;
    bool whole = false;           // the column is this whole number
    mutable bool unmade = false;  // its text is not made yet
  };
  std::vector<Whole> wholes_;
};

}  // namespace kv::db
