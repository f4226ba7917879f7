#pragma once
// Bound names: the variables a view filter names without a prefix ("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO
// = id_dok_handl"). BIND makes a name stand for a variable of the calling thread; the filter reads
// the variable's value each time a view starts reading (Open, Set), not when it is bound.
//
//   BindScope scope;                       // PUSHBIND ... POPBIND of one run
//   double id = 12;
//   BIND("id_dok_handl", &id);
//
// Bindings are per thread. A scope hides the bindings outside it until it ends; names compare
// without regard to letter case. A variable must outlive its binding (the scope of the run).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/value.h"

namespace kv::kelda {

using ValueSource = std::function<Value()>;

// Binds a name to a source of values (replacing a binding of that name in the current scope).
void BIND(std::string_view name, ValueSource source);
void BIND(std::string_view name, const double* variable);
void BIND(std::string_view name, const std::int32_t* variable);  // LONG and day numbers
void BIND(std::string_view name, const std::int16_t* variable);
void BIND(std::string_view name, const std::uint8_t* variable);
void BIND(std::string_view name, const std::string* variable);
void BIND(std::string_view name, const Decimal* variable);
template <std::size_t N>
void BIND(std::string_view name, const FixedText<N>* variable) {
  BIND(name, ValueSource([variable] { return Value(variable->str()); }));
}
template <int P, int S>
void BIND(std::string_view name, const Dec<P, S>* variable) {
  BIND(name, ValueSource([variable] { return Value(variable->value()); }));
}
// Removes a binding of the current scope.
void UNBIND(std::string_view name);
// Opens and closes a binding scope (prefer BindScope).
void PUSHBIND();
void POPBIND();

class BindScope {
 public:
  BindScope() { PUSHBIND(); }
  ~BindScope() { POPBIND(); }
  BindScope(const BindScope&) = delete;
  BindScope& operator=(const BindScope&) = delete;
};

// The current value of a bound name; nullopt when the name is not bound in the current scope.
std::optional<Value> BoundValue(std::string_view name);

}  // namespace kv::kelda
