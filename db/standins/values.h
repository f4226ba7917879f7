#pragma once
// Arguments of stand-ins as text and as whole numbers, whatever type the caller bound them as.
#include <cstdlib>
#include <string>

#include "platform/db/standins.h"

namespace kv::productdb {

inline std::string Text(const db::SqlValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(static_cast<long long>(*d));
  return {};
}

inline long long Whole(const db::SqlValue& v) {
  if (auto* i = std::get_if<long long>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return std::atoll(s->c_str());
  return 0;
}

}  // namespace kv::productdb
