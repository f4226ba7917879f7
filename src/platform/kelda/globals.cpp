/*
 * Reads and writes group fields, record buffer fields and the two per-thread bytes by name, with
 * text going in and coming out. A lookup turns the name into a target, and the get or set of the
 * descriptor it points at then does the conversion. Setting gives a Polish reason on failure,
 * which the C entry point reduces to -1. Record buffers and the two bytes belong to the calling
 * thread, so a value set on one thread is not seen there by another.
 */
#include "platform/kelda/globals.h"

#include "platform/kelda/catalog.h"
#include "platform/kelda/names.h"

namespace kv::kelda {

thread_local std::uint8_t GLOBALREQUEST = 0;
thread_local std::uint8_t GLOBALRESPONSE = 0;

std::vector<KlasyfikatorPola>& KOL_KLASYFIKATOROW() {
  thread_local std::vector<KlasyfikatorPola> list;
  return list;
}

namespace {

// At most one of group, table and threadByte is set. A group or table with field -1 means that the
// prefix was found but the field was not, and callers treat that as an unknown name.
struct Target {
  const GroupDef* group = nullptr;
  const TableDef* table = nullptr;  // a field of the calling thread's record buffer of the table
  int field = -1;
  std::uint8_t* threadByte = nullptr;
};

// "PRL:FILTR" (also "PRL.FILTR"), "RAP:NAZWA" (a record buffer's field), "GLOBALREQUEST",
// "GLOBALRESPONSE".
Target Find(std::string_view name) {
  Target t;
  if (SameName(name, "GLOBALREQUEST")) t.threadByte = &GLOBALREQUEST;
  if (SameName(name, "GLOBALRESPONSE")) t.threadByte = &GLOBALRESPONSE;
  if (t.threadByte) return t;
  auto sep = name.find_first_of(":.");
  if (sep == std::string_view::npos) return t;
  t.group = FindGroup(name.substr(0, sep));
  // Groups come before tables: once a prefix names a group, a field missing there is not looked
  // for in a table with the same prefix.
  if (t.group) {
    t.field = t.group->findField(name.substr(sep + 1));
  } else if ((t.table = FindTableByPrefix(name.substr(0, sep))) != nullptr) {
    t.field = t.table->findField(name.substr(sep + 1));
  }
  return t;
}

// Why a number cannot go into a field of `type` (its range, as the field holds it), or "".
std::string OutOfRange(FieldType type, int size, int scale, const Decimal& d) {
  std::pair<long long, long long> range;
  switch (type) {
    case FieldType::Byte: range = {0, 255}; break;
    case FieldType::Short: range = {-32768, 32767}; break;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: range = {-2147483648LL, 2147483647LL}; break;
    case FieldType::Decimal: {
      // At most size - scale whole digits.
      std::string whole = Abs(d).truncated(0).toString();
      // A lone 0 counts as no digits, so DECIMAL(2,2) still takes 0.25. For DECIMAL(9,2) the limit
      // is 7 digits: 1234567.89 passes and 12345678 is refused.
      int digits = whole == "0" ? 0 : static_cast<int>(whole.size());
      if (digits > size - scale) return "ma więcej niż " + std::to_string(size - scale) + " cyfr przed przecinkiem";
      return {};
    }
    default: return {};
  }
  // The fraction is dropped before comparing, so 255.9 counts as 255 and passes for a BYTE, while
  // 256 is refused.
  const Decimal whole = d.truncated(0);
  if (whole < Decimal(range.first) || whole > Decimal(range.second))
    return "jest poza zakresem od " + std::to_string(range.first) + " do " + std::to_string(range.second);
  return {};
}

}  // namespace

std::string SetGlobal(std::string_view name, std::string_view value) {
  Target t = Find(name);
  if (t.threadByte) {
    long long v = 0;
    Decimal d;
    if (!detail::ParseNumber(value, d) || d.toInt() < 0 || d.toInt() > 255)
      return "„" + std::string(value) + "” nie jest liczbą od 0 do 255 dla " + std::string(name);
    v = d.toInt();
    *t.threadByte = static_cast<std::uint8_t>(v);
    return {};
  }
  if (t.table && t.field >= 0) {
    const FieldDef& f = t.table->fields[t.field];
    if (!f.set(t.table->buffer(), Value(std::string(value))))
      return "„" + std::string(value) + "” nie jest liczbą dla " + std::string(name) + " (" +
             TypeText(f.type, f.size, f.scale) + ")";
    return {};
  }
  if (!t.group || t.field < 0) return "nieznana zmienna globalna „" + std::string(name) + "”";
  const GroupFieldDef& f = t.group->fields[t.field];
  // A number beyond what the field holds is refused rather than stored wrapped round.
  if (IsNumeric(f.type)) {
    Decimal d;
    // Text that is no number skips the range check and is refused by the field's own set below.
    if (detail::ParseNumber(value, d)) {
      if (std::string why = OutOfRange(f.type, f.size, f.scale, d); !why.empty())
        return "„" + std::string(value) + "” " + why + " (" + std::string(name) + ", " +
               TypeText(f.type, f.size, f.scale) + ")";
    }
  }
  if (!f.set(t.group->instance(), Value(std::string(value))))
    return "„" + std::string(value) + "” nie jest liczbą dla " + std::string(name) + " (" +
           TypeText(f.type, f.size, f.scale) + ")";
  return {};
}

std::optional<std::string> GetGlobal(std::string_view name) {
  Target t = Find(name);
  if (t.threadByte) return std::to_string(*t.threadByte);
  if (t.table && t.field >= 0) return t.table->fields[t.field].get(t.table->buffer()).toText();
  if (!t.group || t.field < 0) return std::nullopt;
  return t.group->fields[t.field].get(t.group->instance()).toText();
}

std::vector<std::string> GlobalNames() {
  std::vector<std::string> out;
  for (int g = 0; g < kGroupCount; ++g)
    for (int f = 0; f < Groups()[g].fieldCount; ++f)
      out.push_back(std::string(Groups()[g].prefix) + ":" + Groups()[g].fields[f].name);
  out.push_back("GLOBALREQUEST");
  out.push_back("GLOBALRESPONSE");
  return out;
}

// Per-thread groups, the two bytes and the classifier list are reset only for the calling thread,
// shared groups for everyone. Record buffers are left alone.
void ResetGlobals() {
  for (int g = 0; g < kGroupCount; ++g) {
    const GroupDef& group = Groups()[g];
    for (int f = 0; f < group.fieldCount; ++f)
      group.fields[f].set(group.instance(), IsNumeric(group.fields[f].type) ? Value(0) : Value(std::string()));
  }
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  KOL_KLASYFIKATOROW().clear();
}

}  // namespace kv::kelda

extern "C" int KELDA_SETGLOBAL(const char* name, const char* value) {
  try {
    if (!name) return -1;
    // A null value is passed on as empty text, which sets a number to 0 and empties a text field.
    return kv::kelda::SetGlobal(name, value ? value : "").empty() ? 0 : -1;
  } catch (...) {  // nothing may leave for a host that speaks C
    return -1;
  }
}
