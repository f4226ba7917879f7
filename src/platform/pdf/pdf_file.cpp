/*
 * Builds a PDF file byte by byte and keeps the start of each object for the cross-reference table.
 * open() picks the target and writes the header, reserve() hands out numbers, and object() and
 * stream() write the bodies. Their bytes pass through write(), which counts them and gathers them
 * in a buffer, to flush(), which hands them to the device. A failed write only sets a flag, so the
 * outcome is known when finish() has written the table and committed or dropped the file.
 */
#include "platform/pdf/pdf_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <cstdio>

namespace kv::pdf {

namespace {
constexpr std::size_t kFlushAt = 1 << 18;
constexpr long long kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
}  // namespace

void AppendInt(std::string& out, long long v) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool negative = v < 0;
  // Negating as unsigned also works for the smallest long long, whose positive value doesn't fit a
  // signed one.
  unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
}

// Rounds to a scaled integer and prints that, so the decimal point is a dot in any locale. With 2
// decimals, -1.5 becomes n = -150: sign, whole part 1, fraction 50 cut to 5, giving "-1.5".
// Infinite and NaN values become 0.
void AppendNumber(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  decimals = std::clamp(decimals, 0, 6);
  const long long scale = kPowers[decimals];
  const long long n = std::llround(value * static_cast<double>(scale));
  // A value that rounds to nothing, such as -0.001 with 2 decimals, is written as "0", not "-0".
  if (n == 0) {
    out += '0';
    return;
  }
  const bool negative = n < 0;
  const unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  // The sign goes out on its own because the whole part of -0.5 is 0 and would lose it.
  if (negative) out += '-';
  AppendInt(out, static_cast<long long>(u / static_cast<unsigned long long>(scale)));
  unsigned long long frac = u % static_cast<unsigned long long>(scale);
  if (frac == 0) return;
  int digits = decimals;
  while (frac % 10 == 0) frac /= 10, --digits;
  char buf[8];
  // Filling from the right keeps leading zeros: 1.05 leaves frac = 5 with two digits, so "05".
  for (int i = digits - 1; i >= 0; --i, frac /= 10) buf[i] = static_cast<char>('0' + frac % 10);
  out += '.';
  out.append(buf, static_cast<std::size_t>(digits));
}

// Each UTF-16 unit becomes four hex digits, so "A" gives <FEFF0041>, and a character beyond 16
// bits comes out as its two surrogates. Hexadecimal needs no escaping of parentheses or
// backslashes.
std::string TextString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out = "<FEFF";
  for (QChar c : s) {
    const unsigned u = c.unicode();
    out += kHex[(u >> 12) & 15];
    out += kHex[(u >> 8) & 15];
    out += kHex[(u >> 4) & 15];
    out += kHex[u & 15];
  }
  out += '>';
  return out;
}

PdfFile::PdfFile() = default;

PdfFile::~PdfFile() {
  cancel();
  if (zipReady_) deflateEnd(&zip_);
}

bool PdfFile::open(const std::string& file, std::string& error) {
  cancel();
  const QString name = QString::fromStdString(file);
  const QFileInfo info(name);
  if (info.exists() && !info.isFile() && !info.isDir()) {
    // A device is written itself: a file put in its place would replace the device.
    device_ = std::make_unique<QFile>(name);
    out_ = device_.get();
  } else {
    saved_ = std::make_unique<QSaveFile>(name);
    saved_->setDirectWriteFallback(true);  // a folder that takes no new files: write the file itself
    out_ = saved_.get();
  }
  if (!out_->open(QIODevice::WriteOnly)) {
    error = "Nie można zapisać pliku PDF „" + file + "”: " + out_->errorString().toStdString();
    cancel();
    return false;
  }
  // The spare 64 KB lets a write cross the flush threshold without usually growing the buffer.
  buffer_.reserve(kFlushAt + (1 << 16));
  offset_ = 0;
  // Slot 0 stands for the table's free entry, so the first reserved number is 1.
  offsets_.assign(1, 0);
  failed_ = false;
  // A binary comment marks the file as holding binary data.
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  return true;
}

int PdfFile::reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::write(std::string_view bytes) {
  buffer_.append(bytes);
  // Counts buffered bytes too, so offset_ is the place in the finished document whether or not
  // flush() has run.
  offset_ += bytes.size();
  if (buffer_.size() >= kFlushAt) flush();
}

void PdfFile::flush() {
  if (!out_ || buffer_.empty()) return;
  if (!failed_ && out_->write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
    failed_ = true;
  buffer_.clear();
}

bool PdfFile::begin(int number) {
  if (number <= 0 || static_cast<std::size_t>(number) >= offsets_.size()) return false;
  // The header is already written by now, so a real offset is never 0 and 0 can mean "not
  // written".
  offsets_[static_cast<std::size_t>(number)] = offset_;
  std::string head;
  AppendInt(head, number);
  head += " 0 obj\n";
  write(head);
  return true;
}

void PdfFile::object(int number, std::string_view body) {
  if (!begin(number)) return;
  write(body);
  write("\nendobj\n");
}

void PdfFile::deflate(std::string_view data, std::string& out) {
  if (!zipReady_) {
    zipReady_ = deflateInit(&zip_, Z_BEST_SPEED) == Z_OK;  // the fastest: a page's operators still shrink to a quarter
    if (!zipReady_) {
      // The plain copy is no smaller than the data, so stream() then writes it without a filter.
      out.assign(data);
      return;
    }
  } else {
    deflateReset(&zip_);
  }
  // Room for the worst case lets a single Z_FINISH call complete the stream.
  out.resize(deflateBound(&zip_, static_cast<uLong>(data.size())));
  zip_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zip_.avail_in = static_cast<uInt>(data.size());
  zip_.next_out = reinterpret_cast<Bytef*>(out.data());
  zip_.avail_out = static_cast<uInt>(out.size());
  ::deflate(&zip_, Z_FINISH);
  out.resize(out.size() - zip_.avail_out);
}

void PdfFile::stream(int number, std::string_view entries, std::string_view data, bool compress) {
  bool compressed = false;
  if (compress && data.size() > 64) {
    deflate(data, compressed_);
    compressed = compressed_.size() < data.size();
  }
  const std::string_view body = compressed ? std::string_view(compressed_) : data;
  std::string dict = "<<";
  dict += entries;
  if (compressed) dict += "/Filter/FlateDecode";
  dict += "/Length ";
  AppendInt(dict, static_cast<long long>(body.size()));
  dict += ">>\nstream\n";
  if (!begin(number)) return;
  write(dict);
  write(body);
  write("\nendstream\nendobj\n");
}

bool PdfFile::finish(int root, int info, std::string& error) {
  if (!out_) {
    error = "Plik PDF nie został rozpoczęty.";
    return false;
  }
  // Taken before the table is written, since startxref must point at its first byte.
  const std::uint64_t xref = offset_;
  std::string table = "xref\n0 ";
  AppendInt(table, static_cast<long long>(offsets_.size()));
  table += "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    // Each entry must be exactly 20 bytes, which the space before the newline makes up.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[i]));
    table += entry;
  }
  table += "trailer\n<</Size ";
  AppendInt(table, static_cast<long long>(offsets_.size()));
  table += "/Root ";
  AppendInt(table, root);
  table += " 0 R/Info ";
  AppendInt(table, info);
  table += " 0 R>>\nstartxref\n";
  AppendInt(table, static_cast<long long>(xref));
  table += "\n%%EOF\n";
  write(table);
  flush();
  bool ok = !failed_;
  for (std::size_t i = 1; ok && i < offsets_.size(); ++i) ok = offsets_[i] != 0;  // every object written
  if (saved_) {
    if (ok) ok = saved_->commit();
    else saved_->cancelWriting();
  } else if (ok) {
    ok = device_->flush() && device_->error() == QFileDevice::NoError;
  }
  // The message is built before the resets below, which destroy the object out_ points to.
  if (!ok) error = "Nie udało się zapisać pliku PDF „" + out_->fileName().toStdString() + "”: " +
                   out_->errorString().toStdString();
  if (device_) device_->close();
  saved_.reset();
  device_.reset();
  out_ = nullptr;
  return ok;
}

void PdfFile::cancel() {
  if (saved_) saved_->cancelWriting();
  saved_.reset();
  device_.reset();
  out_ = nullptr;
  buffer_.clear();
}

}  // namespace kv::pdf
