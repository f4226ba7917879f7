#pragma once
// A dBase III table (no memo) written record by record, for the accounting programs that read
// their entries from one. docs/exports.md tells its bytes:
//
//   header  0x03; the day of writing (year - 1900, month, day); the record count (uint32 LE); the
//           header length (uint16 LE, 32 + 32 per field + 1); the record length (uint16 LE, the
//           deletion flag and the fields); bytes 12-28 zero; byte 29 the code-page mark; 30-31 zero;
//           per field 32 bytes: the name in ASCII zero-filled to 11, the type C D N L, four zero
//           bytes, width, decimals, 14 zero bytes; then 0x0D;
//   records the deletion flag 0x20, then each field: C left-aligned, blank-filled, cut at its width;
//           D "YYYYMMDD", eight blanks when empty; N right-aligned, blank-filled, with its decimals
//           after "." and a leading "-"; L "T", "F" or a blank when unfilled;
//   end     0x1A after the last record.
//
//   DbfTable t(fields, 0x69);
//   if (!t.Create(path, TODAY())) ... t.Error()      // digit 1: nothing written, an earlier file kept
//   t.Clear(); t.Text(0, bytes); t.Number(8, kwota) ... ; if (!t.Append()) ... t.Error()   // digit 3
//   if (!t.Commit()) ... t.Error()                    // else the whole table is in place
//
// The table is written beside its target and takes its place only when complete (the count in the
// header filled in last), so a reader never sees half a table and a failure keeps an earlier file.
// Text goes in as bytes of the table's code page: the caller converts it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/replacement_file.h"

namespace kv::runtime {

struct DbfField {
  std::string name;  // up to 10 ASCII characters
  char type = 'C';   // 'C' text, 'D' date, 'N' number, 'L' logical
  std::uint8_t width = 1;
  std::uint8_t decimals = 0;
};

// The code-page mark of Mazovia in byte 29 of the header.
inline constexpr std::uint8_t kDbfMazovia = 0x69;

class DbfTable {
 public:
  // Which step failed, as the digit the message shows: 1 create, 2 open, 3 add.
  enum class Step { None = 0, Create = 1, Open = 2, Append = 3 };

  DbfTable(std::vector<DbfField> fields, std::uint8_t codePageMark);

  // The header's bytes for `records` records written on `day`.
  std::string Header(std::uint32_t records, DayNumber day) const;
  std::size_t RecordLength() const { return recordLength_; }
  std::size_t HeaderLength() const { return 32 + 32 * fields_.size() + 1; }
  const std::vector<DbfField>& Fields() const { return fields_; }
  // The index of a field by name; -1 when the table has none.
  int Field(std::string_view name) const;

  // The record being filled: every field unfilled (blank, an empty date, 0).
  void Clear();
  // Bytes of a C field, cut at its width.
  void Text(int field, std::string_view bytes);
  void Date(int field, DayNumber day);  // 0: empty
  // An N field; false (the field unchanged) when the value in its decimals is wider than the field.
  bool Number(int field, const Decimal& value);
  void Logical(int field, bool value);
  void Unset(int field);  // a logical field unfilled, a text blank, a date empty, a number 0
  const std::string& Record() const { return record_; }

  // Checks the target and writes the header beside it.
  bool Create(const std::string& target, DayNumber day);
  // Appends the record being filled.
  bool Append();
  // The end mark and the count, then the table into its place.
  bool Commit();
  // Removes what was written; an earlier file stays as it was.
  void Abandon();

  std::uint32_t Records() const { return records_; }
  const std::string& Target() const { return file_.Target(); }
  Step FailedStep() const { return failed_; }
  const std::string& Error() const { return error_; }

 private:
  std::vector<DbfField> fields_;
  std::vector<std::size_t> offsets_;
  std::size_t recordLength_ = 1;
  std::uint8_t codePageMark_;
  std::string record_, blank_;
  ReplacementFile file_;
  std::uint32_t records_ = 0;
  Step failed_ = Step::None;
  std::string error_;

  bool Fail(Step step, std::string text);
};

// The bytes of a value in an N field of `width` and `decimals`: "     1234.50"; "" when too wide.
std::string DbfNumber(const Decimal& value, int width, int decimals);

}  // namespace kv::runtime
