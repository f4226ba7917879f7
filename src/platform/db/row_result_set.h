#pragma once
// The part of a result set that holds the current row's texts and the column names.
#include <string>
#include <vector>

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
    return texts_[static_cast<std::size_t>(index)];
  }
  bool isNull(int index) const override {
    if (index < 0 || static_cast<std::size_t>(index) >= nulls_.size()) return true;
    return nulls_[static_cast<std::size_t>(index)] != 0;
  }

 protected:
  void clearRow() {
    texts_.clear();
    nulls_.clear();
  }
  std::vector<std::string> names_;
  std::vector<std::string> texts_;
  std::vector<char> nulls_;
};

}  // namespace kv::db
