/*
 * Keeps a per-thread stack of name bindings and hands out their values on request. BIND, UNBIND
 * and BoundValue work on the innermost scope alone, which PUSHBIND opens empty and POPBIND
 * discards. A binding stores a function, so the value is computed at each BoundValue call.
 */
#include "platform/kelda/bind.h"

#include <vector>

#include "platform/kelda/names.h"

namespace kv::kelda {

namespace {

struct Binding {
  std::string name;
  ValueSource source;
};

// One list of bindings per scope, innermost last; the outermost scope always exists.
std::vector<std::vector<Binding>>& Scopes() {
  // Starting with one scope keeps back() valid before any PUSHBIND.
  thread_local std::vector<std::vector<Binding>> scopes(1);
  return scopes;
}

}  // namespace

void BIND(std::string_view name, ValueSource source) {
  auto& scope = Scopes().back();
  for (auto& b : scope)
    if (SameName(b.name, name)) {
      // Replacing in place keeps each name at most once per scope, which lets UNBIND stop at the
      // first match.
      b.source = std::move(source);
      return;
    }
  scope.push_back({std::string(name), std::move(source)});
}

// The lambda captures the pointer, so later changes of the variable are seen at the next read.
void BIND(std::string_view name, const double* v) { BIND(name, ValueSource([v] { return Value(*v); })); }
void BIND(std::string_view name, const std::int32_t* v) {
  BIND(name, ValueSource([v] { return Value(static_cast<long long>(*v)); }));
}
void BIND(std::string_view name, const std::int16_t* v) {
  BIND(name, ValueSource([v] { return Value(static_cast<long long>(*v)); }));
}
void BIND(std::string_view name, const std::uint8_t* v) {
  BIND(name, ValueSource([v] { return Value(static_cast<long long>(*v)); }));
}
void BIND(std::string_view name, const std::string* v) { BIND(name, ValueSource([v] { return Value(*v); })); }
void BIND(std::string_view name, const Decimal* v) { BIND(name, ValueSource([v] { return Value(*v); })); }

void UNBIND(std::string_view name) {
  auto& scope = Scopes().back();
  for (auto it = scope.begin(); it != scope.end(); ++it)
    if (SameName(it->name, name)) {
      scope.erase(it);
      return;
    }
}

void PUSHBIND() { Scopes().emplace_back(); }

void POPBIND() {
  auto& scopes = Scopes();
  if (scopes.size() > 1) scopes.pop_back();
  else scopes.back().clear();
}

std::optional<Value> BoundValue(std::string_view name) {
  // Outer scopes are not searched, even for names the inner one lacks. A name bound to an empty
  // source gives a default Value, which differs from nullopt for an unbound name.
  for (const auto& b : Scopes().back())
    if (SameName(b.name, name)) return b.source ? b.source() : Value();
  return std::nullopt;
}

}  // namespace kv::kelda
