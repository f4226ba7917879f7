#pragma once
// A PDF file as it is written: numbered objects, streams compressed with zlib, the cross-reference
// table and the trailer. Objects go to the file as soon as they are made, so a long document never
// sits in memory; only the places of the objects are kept. The file is written beside its name and
// takes the name only when finished, so a failed or abandoned document leaves an existing file as
// it was. A device or pipe (/dev/stdout) is written as the document goes, never replaced by a file;
// every write is checked (/dev/full fails the document).
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFile;
class QFileDevice;
class QSaveFile;

namespace kv::pdf {

class PdfFile {
 public:
  PdfFile();
  ~PdfFile();  // an unfinished file is abandoned
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // Starts the file; false (with `error` in Polish) when it cannot be made.
  bool open(const std::string& file, std::string& error);
  bool isOpen() const { return out_ != nullptr; }

  // A new object number, for an object written now or later.
  int reserve();
  // Writes object `number`: its body as given (a dictionary, an array, a number).
  void object(int number, std::string_view body);
  // Writes a stream object: the dictionary's entries (without << >> and /Length) and the data,
  // compressed when `compress` (and when that makes it smaller).
  void stream(int number, std::string_view entries, std::string_view data, bool compress = true);

  // Writes the cross-reference table and the trailer and puts the file in place of its name.
  // False (with `error`) when writing failed; the name then keeps what it had.
  bool finish(int root, int info, std::string& error);
  // Abandons the file: nothing reaches the name.
  void cancel();

  // Compresses `data` into `out` (zlib, for FlateDecode).
  void deflate(std::string_view data, std::string& out);

 private:
  void write(std::string_view bytes);
  void flush();
  // Writes the head of object `number` and notes where it starts; false for a number not reserved.
  bool begin(int number);

  std::unique_ptr<QSaveFile> saved_;  // a file: takes the name when finished
  std::unique_ptr<QFile> device_;     // a device or pipe: written in place
  QFileDevice* out_ = nullptr;        // the one of the two in use
  std::string buffer_;
  std::uint64_t offset_ = 0;
  std::vector<std::uint64_t> offsets_{0};  // by object number; 0 not written
  std::string compressed_;
  z_stream zip_{};
  bool zipReady_ = false;
  bool failed_ = false;
};

// Numbers as PDF writes them: at most `decimals` decimals, no trailing zeros, no exponent.
void AppendNumber(std::string& out, double value, int decimals = 2);
void AppendInt(std::string& out, long long value);
// A text string (document information): UTF-16 with its byte-order mark, in hexadecimal.
std::string TextString(std::string_view utf8);

}  // namespace kv::pdf
