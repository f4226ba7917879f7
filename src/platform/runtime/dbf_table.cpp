/*
 * Lays out dBase III records in a memory buffer and streams them to a replacement file. The
 * constructor fixes each field's offset and a blank record; the setters then overwrite fixed
 * slices of the current record. Create must come first and writes a header with a count of zero,
 * Append writes the buffer as it stands, and Commit adds the end mark and fills in the real count.
 * Append does not empty the buffer, so without Clear the next record starts with the values of the
 * last one.
 */
#include "platform/runtime/dbf_table.h"

#include <cstdio>

namespace kv::runtime {

namespace {

void Uint16(std::string& out, std::size_t at, std::size_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Low byte first whatever the machine's own byte order: 1000 becomes E8 03 00 00.
std::string Uint32(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

std::string DbfNumber(const Decimal& value, int width, int decimals) {
  std::string t = value.rounded(decimals).toString(decimals);
  // Rounding can leave a negative zero such as "-0.00"; it is replaced by plain zero so that no
  // sign is written.
  if (t == "-0" || t.find_first_not_of("-0.") == std::string::npos) t = Decimal().toString(decimals);
  // Empty stands for "too wide" and is what Number tests; digits are never cut off.
  if (static_cast<int>(t.size()) > width) return {};
  return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

DbfTable::DbfTable(std::vector<DbfField> fields, std::uint8_t codePageMark)
    : fields_(std::move(fields)), codePageMark_(codePageMark) {
  for (const DbfField& f : fields_) {
    // Offsets start at 1, behind the deletion flag: widths 10 and 8 give offsets 1 and 11 and a
    // record length of 19.
    offsets_.push_back(recordLength_);
    recordLength_ += f.width;
  }
  blank_.assign(recordLength_, ' ');
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].type == 'N') {
      // An unfilled number is a written zero. If even zero does not fit (width 3 with 2 decimals),
      // the text is empty and the field stays blank.
      const std::string zero = DbfNumber(Decimal(), fields_[i].width, fields_[i].decimals);
      blank_.replace(offsets_[i], zero.size(), zero);
    }
  record_ = blank_;
}

std::string DbfTable::Header(std::uint32_t records, DayNumber day) const {
  std::string h(HeaderLength(), '\0');
  const CivilDate d = DayToDate(day);
  h[0] = 0x03;
  h[1] = static_cast<char>(d.year - 1900);
  h[2] = static_cast<char>(d.month);
  h[3] = static_cast<char>(d.day);
  h.replace(4, 4, Uint32(records));
  Uint16(h, 8, HeaderLength());
  Uint16(h, 10, recordLength_);
  h[29] = static_cast<char>(codePageMark_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::size_t at = 32 + 32 * i;
    const std::string& name = fields_[i].name;
    // Cutting at 10 leaves the eleventh byte zero, which ends the name.
    h.replace(at, std::min<std::size_t>(name.size(), 10), name.substr(0, 10));
    h[at + 11] = fields_[i].type;
    h[at + 16] = static_cast<char>(fields_[i].width);
    h[at + 17] = static_cast<char>(fields_[i].decimals);
  }
  // The last header byte: two fields make 97 bytes, with 0x0D at index 96.
  h.back() = 0x0D;
  return h;
}

// Compares the full name as given to the constructor, case included, and returns the first match.
// The setters index with the result unchecked, so test for -1 before passing it on.
int DbfTable::Field(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == name) return static_cast<int>(i);
  return -1;
}

void DbfTable::Clear() { record_ = blank_; }

void DbfTable::Text(int field, std::string_view bytes) {
  const auto i = static_cast<std::size_t>(field);
  const std::size_t w = fields_[i].width;
  std::string v(bytes.substr(0, w));
  // The piece must be exactly as wide as the field; any other length would shift every later field
  // and change the record length.
  v.resize(w, ' ');
  record_.replace(offsets_[i], w, v);
}

void DbfTable::Date(int field, DayNumber day) {
  const auto i = static_cast<std::size_t>(field);
  if (day <= 0) {
    // Both branches write eight bytes whatever the field's width, so a D field has to be declared
    // 8 wide.
    record_.replace(offsets_[i], 8, std::string(8, ' '));
    return;
  }
  const CivilDate d = DayToDate(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year % 10000, d.month, d.day);
  record_.replace(offsets_[i], 8, buf, 8);
}

bool DbfTable::Number(int field, const Decimal& value) {
  const auto i = static_cast<std::size_t>(field);
  const std::string v = DbfNumber(value, fields_[i].width, fields_[i].decimals);
  // Nothing has been written yet, so the field keeps its earlier value.
  if (v.empty()) return false;
  record_.replace(offsets_[i], v.size(), v);
  return true;
}

void DbfTable::Logical(int field, bool value) { record_[offsets_[static_cast<std::size_t>(field)]] = value ? 'T' : 'F'; }

void DbfTable::Unset(int field) {
  const auto i = static_cast<std::size_t>(field);
  // Copies the field's own slice of the blank record, which gives each type its unfilled form.
  record_.replace(offsets_[i], fields_[i].width, blank_, offsets_[i], fields_[i].width);
}

// Returns false so that a failing step can record its reason and leave in one statement.
bool DbfTable::Fail(Step step, std::string text) {
  failed_ = step;
  error_ = std::move(text);
  return false;
}

bool DbfTable::Create(const std::string& target, DayNumber day) {
  records_ = 0;
  failed_ = Step::None;
  error_.clear();
  const ReplacementFile::Problem p = file_.Create(target);
  if (p != ReplacementFile::Problem::None)
    return Fail(p == ReplacementFile::Problem::Open ? Step::Open : Step::Create, file_.Error());
  // The count is zero for now; Commit overwrites it once the number of records is known.
  if (!file_.Write(Header(0, day))) {
    // Copied first, so the message does not depend on what Abandon does to the file's error text.
    const std::string e = file_.Error();
    file_.Abandon();
    return Fail(Step::Create, e);
  }
  return true;
}

bool DbfTable::Append() {
  // The header holds the count in 32 bits; one more record would wrap it to 0.
  if (records_ == UINT32_MAX) return Fail(Step::Append, "Tabela nie pomieści więcej zapisów.");
  if (!file_.Write(record_)) return Fail(Step::Append, file_.Error());
  // Counted only after a successful write, so the count in the header covers just the records
  // reported as added.
  ++records_;
  return true;
}

bool DbfTable::Commit() {
  // Offset 4 is where Header puts the record count. The end mark goes first, and if it fails the
  // count is left alone.
  if (!file_.Write(std::string_view("\x1A", 1)) || !file_.WriteAt(4, Uint32(records_))) {
    const std::string e = file_.Error();
    file_.Abandon();
    return Fail(Step::Append, e);
  }
  if (!file_.Commit()) return Fail(Step::Append, file_.Error());
  return true;
}

void DbfTable::Abandon() { file_.Abandon(); }

}  // namespace kv::runtime
