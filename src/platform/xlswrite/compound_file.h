#pragma once
// The compound file (the structured storage of the binary office formats: a small file system of
// 512-byte sectors with a sector allocation table, a directory and streams) holding one stream.
// The spreadsheet writer puts its "Workbook" stream in one.
//
// The layout written, for a stream of `size` bytes:
//   header (512 bytes), then sectors: the stream's own sectors, or for a stream under 4,096 bytes
//   the mini stream (64-byte mini sectors inside the root entry's stream) and its allocation
//   table; the directory (root entry and the stream); the allocation table; and for files of more
//   than 109 allocation sectors (about 7 MB) the sectors that list the further ones.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/replacement_file.h"

namespace kv::xlswrite {

// Writes bytes in order into a file, gathering them into large pieces; the first failure sticks.
class FileSink {
 public:
  explicit FileSink(runtime::ReplacementFile& file) : file_(file) {}
  bool Write(std::string_view bytes);
  bool Zeros(std::uint64_t count);
  bool Flush();
  bool Failed() const { return failed_; }
  std::uint64_t Written() const { return written_; }

 private:
  runtime::ReplacementFile& file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool failed_ = false;
};

// Writes the compound file of one stream named `name` (at most 31 characters) of `size` bytes;
// `writeStream` writes exactly those bytes into the sink. False when the sink failed or the
// stream gave another number of bytes.
bool WriteCompoundFile(FileSink& out, std::u16string_view name, std::uint64_t size,
                       const std::function<bool(FileSink&)>& writeStream);

}  // namespace kv::xlswrite
