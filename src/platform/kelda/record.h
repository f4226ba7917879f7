#pragma once
// The data library's description of its records: fields, keys, tables, views, aliases, groups and
// result files, as the generator writes them from the definitions (*.kvt) into kelda/tables.h.
//
// A field is reached through its descriptor: read and written as a `Value`, filled from the text of
// a database column, turned into a bound parameter. The record types themselves are plain structs
// of the runtime's types (`Dec<P,S>`, `String<N>`, `CString<N>`, day numbers), so that code reads
// `KON.NAZWA_PELNA` as the product writes `KON:NAZWA_PELNA`.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/value.h"

namespace kv::kelda {

enum class FieldType : std::uint8_t { Byte, Short, Long, Real, Date, Time, Decimal, String, CString, Blob };

// Whether values of the type are numbers (everything but the two text types and BLOB).
constexpr bool IsNumeric(FieldType t) {
  return t != FieldType::String && t != FieldType::CString && t != FieldType::Blob;
}

// A BLOB field: the bytes of a picture or a document kept with the record, of any length (an
// empty one holds nothing). As a value it is its bytes as text.
struct Blob {
  std::string bytes;
  std::size_t size() const { return bytes.size(); }
  bool empty() const { return bytes.empty(); }
  friend bool operator==(const Blob&, const Blob&) = default;
};
// The declared type as the definitions write it: "CSTRING(51)", "DECIMAL(9,2)", "REAL".
std::string TypeText(FieldType type, int size, int scale);

struct FieldDef {
  const char* name;
  FieldType type;
  int size;   // STRING(n)/CSTRING(n): n; DECIMAL(p,s): p
  int scale;  // DECIMAL(p,s): s
  bool autoNumber;  // numbered by the database on insert when 0
  Value (*get)(const void* record);
  // Stores a value, cut or rounded as the runtime stores it. False (and the field unchanged) when
  // the value is no value of the field's type: text that is no number for a numeric field.
  bool (*set)(void* record, const Value& value);
  // Stores the text of a database column (NULL: 0 or empty).
  void (*read)(void* record, std::string_view text, bool isNull);
  db::Param (*param)(const void* record);
  // Stores a column the database gave as a whole number: what `read` stores from its text.
  void (*readWhole)(void* record, long long value) = nullptr;

  // Characters a text field holds (STRING(n): n, CSTRING(n): n-1), 0 for numbers.
  int capacity() const {
    return type == FieldType::String ? size : type == FieldType::CString ? size - 1 : 0;
  }
};

struct KeyComponent {
  int field;        // index into the table's fields
  bool descending;  // "-FIELD" in the definition
};

struct KeyDef {
  const char* name;
  bool primary;
  bool unique;
  const KeyComponent* components;
  int componentCount;
};

// A key of a table: the table's catalogue index and the key's place among its keys. The key
// constants (`PK_KONTRAHENT`) are generated; an alias takes the keys of its table.
struct Key {
  int table;
  int index;
};

enum class TableKind : std::uint8_t { Table, View, Alias };

struct TableDef {
  const char* name;     // "KONTRAHENT3"
  const char* prefix;   // "KON3"
  const char* sqlName;  // the table in SQL: the alias's table for an alias
  TableKind kind;
  int base;             // catalogue index of the table an alias stands for (own index otherwise)
  const FieldDef* fields;
  int fieldCount;
  const KeyDef* keys;
  int keyCount;
  int autoField;        // index of the field numbered by the database, -1 when none
  const char* viewSql;  // a view's SELECT (SQLite), nullptr for tables
  const char* description;
  void* (*buffer)();    // the calling thread's record buffer
  void (*clear)(void* record);
  void (*copy)(void* to, const void* from);
  void* (*create)();    // a new cleared record of the table's type
  void (*destroy)(void* record);

  // -1 when there is none; names compare without regard to letter case.
  int findField(std::string_view fieldName) const;
  int findKey(std::string_view keyName) const;
  int primaryKey() const;  // index of the primary key, -1 when none (views)
};

// Fields of globals and groups: shared groups keep their fields safe for any thread.
struct GroupFieldDef {
  const char* name;
  FieldType type;
  int size;
  int scale;
  Value (*get)(const void* group);
  bool (*set)(void* group, const Value& value);
};

struct GroupDef {
  const char* name;    // "PARAMETRYRPORTUG"
  const char* prefix;  // "PRL"
  bool perThread;
  const GroupFieldDef* fields;
  int fieldCount;
  void* (*instance)();  // the group (the calling thread's for a per-thread group)
  const char* description;

  int findField(std::string_view fieldName) const;
};

struct ResultFileDef {
  const char* name;    // "VAX"
  const char* prefix;  // "VAX"
  int fieldCount;
  int fieldWidth;
  void* (*buffer)();   // the calling thread's ResultRecord
};

// ---------------------------------------------------------------------------------------------
// Conversions between field types and values, used by the generated descriptors.

namespace detail {

// Strict reading of a number from text: blanks around, '.' or ',' as decimal mark; empty text is 0.
bool ParseNumber(std::string_view text, Decimal& out);
// The text of a database column as a whole number or a decimal (NULL and what is no number: 0).
long long ReadInteger(std::string_view text, bool isNull);
Decimal ReadDecimalText(std::string_view text, bool isNull);

template <class T>
struct Conv;

template <class T>
  requires std::is_integral_v<T>
struct Conv<T> {
  static Value Get(const T& v) { return Value(static_cast<long long>(v)); }
  static bool Set(T& v, const Value& x) {
    if (x.isText()) {
      Decimal d;
      if (!ParseNumber(x.toText(), d)) return false;
      v = static_cast<T>(d.toInt());
      return true;
    }
    v = static_cast<T>(x.toInt());
    return true;
  }
  static void Read(T& v, std::string_view text, bool isNull) { v = static_cast<T>(ReadInteger(text, isNull)); }
  static db::Param Param(const T& v) { return static_cast<long long>(v); }
};

template <>
struct Conv<double> {
  static Value Get(const double& v) { return Value(v); }
  static bool Set(double& v, const Value& x);
  static void Read(double& v, std::string_view text, bool isNull);
  static db::Param Param(const double& v);
};

template <int P, int S>
struct Conv<Dec<P, S>> {
  static Value Get(const Dec<P, S>& v) { return Value(v.value()); }
  static bool Set(Dec<P, S>& v, const Value& x) {
    if (x.isText()) {
      Decimal d;
      if (!ParseNumber(x.toText(), d)) return false;
      v = d;
      return true;
    }
    v = x.toDecimal();
    return true;
  }
  static void Read(Dec<P, S>& v, std::string_view text, bool isNull) { v = ReadDecimalText(text, isNull); }
  static db::Param Param(const Dec<P, S>& v) { return v.value().toString(); }
};

template <std::size_t N>
struct Conv<FixedText<N>> {
  static Value Get(const FixedText<N>& v) { return Value(v.str()); }
  static bool Set(FixedText<N>& v, const Value& x) {
    v = x.toText();
    return true;
  }
  static void Read(FixedText<N>& v, std::string_view text, bool isNull) {
    v = isNull ? std::string_view() : text;
  }
  static db::Param Param(const FixedText<N>& v) { return v.clip(); }
};


template <>
struct Conv<Blob> {
  static Value Get(const Blob& v) { return Value(v.bytes); }
  static bool Set(Blob& v, const Value& x) {
    v.bytes = x.toText();
    return true;
  }
  static void Read(Blob& v, std::string_view bytes, bool isNull) { v.bytes = isNull ? std::string() : std::string(bytes); }
  static db::Param Param(const Blob& v) { return v.bytes; }
};

template <class>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

// A column given as a whole number, stored as Read stores its text (std::to_string(v)): exactly
// for numbers (a double from a whole number rounds as from its text), by the text otherwise.
template <class T>
void ReadWhole(T& v, long long whole) {
  if constexpr (std::is_integral_v<T>) v = static_cast<T>(whole);
  else if constexpr (std::is_same_v<T, double>) v = static_cast<double>(whole);
  else Conv<T>::Read(v, std::to_string(whole), false);
}

}  // namespace detail

// The descriptor of a record field: MakeField<&KONTRAHENT::NAZWA>("NAZWA", FieldType::CString, 51, 0, false).
template <auto Member>
constexpr FieldDef MakeField(const char* name, FieldType type, int size, int scale, bool autoNumber) {
  using R = typename detail::MemberOf<decltype(Member)>::Record;
  using T = typename detail::MemberOf<decltype(Member)>::Type;
  using C = detail::Conv<T>;
  return FieldDef{
      name,
      type,
      size,
      scale,
      autoNumber,
      [](const void* r) { return C::Get(static_cast<const R*>(r)->*Member); },
      [](void* r, const Value& v) { return C::Set(static_cast<R*>(r)->*Member, v); },
      [](void* r, std::string_view text, bool isNull) { C::Read(static_cast<R*>(r)->*Member, text, isNull); },
      [](const void* r) { return C::Param(static_cast<const R*>(r)->*Member); },
      [](void* r, long long v) { detail::ReadWhole(static_cast<R*>(r)->*Member, v); },
  };
}

// Plain fields of per-thread groups.
template <class T>
Value GroupFieldGet(const T& v) {
  return detail::Conv<T>::Get(v);
}
template <class T>
bool GroupFieldSet(T& v, const Value& x) {
  return detail::Conv<T>::Set(v, x);
}

// The descriptor of a field of a group; shared fields convert through their plain type.
template <auto Member>
constexpr GroupFieldDef MakeGroupField(const char* name, FieldType type, int size, int scale) {
  using G = typename detail::MemberOf<decltype(Member)>::Record;
  return GroupFieldDef{
      name,
      type,
      size,
      scale,
      [](const void* g) { return GroupFieldGet(static_cast<const G*>(g)->*Member); },
      [](void* g, const Value& v) { return GroupFieldSet(static_cast<G*>(g)->*Member, v); },
  };
}

}  // namespace kv::kelda
