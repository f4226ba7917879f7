#pragma once
// The electronic-document archive: files kept in the product database as images and attachments
// of documents (tables EDOKUMENT and EDOKUMENT_DANE).
//
// An entry holds the document's kind (the object-type codes of the marked-records table: 1
// warehouse documents, 4 trade documents, 202 orders, 551 service orders ...), the document's id,
// the file's name, size and SHA-256 sum, whether it is the printout's image, a description, the
// day, time and user of the insert, and the file's bytes. Every insert makes a new entry: a second
// printout of the same document keeps the first one.
//
// Setting: [archiwum] limit_mb, the largest file taken (default 100).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/shell/component.h"

namespace kv::mevadon {

void MEVADON_INIT(classes::ErrorClass* errors, classes::INIClass* ini);
void MEVADON_KILL();
bool Running();

// Stores the file `path` for the document (`kind`, `documentId`). `image` 1: the file is the
// printout's image (the output step passes 1); omitted or 0: an attachment. `description`: shown in
// the archive's list; omitted gives the file's name. Answers the new entry's id, or 0 when nothing
// was stored: the user is warned and LastArchiveError says why.
double EDOKWSTAWZPLIKURUN(std::int32_t kind, double documentId, std::string_view path,
                          std::optional<std::uint8_t> image = std::nullopt,
                          std::optional<std::string_view> description = std::nullopt);

struct ArchiveEntry {
  double id = 0;
  std::int32_t kind = 0;
  double documentId = 0;
  std::string fileName;
  std::string description;
  bool image = false;
  DayNumber day = 0;
  TimeNumber time = 0;
  double user = 0;
  long long size = 0;
  std::string sha256;  // lower-case hex
};

// The entries of a document, oldest first. On a database error: empty, with `error`.
std::vector<ArchiveEntry> Entries(std::int32_t kind, double documentId, std::string* error = nullptr);
// The file of an entry; false with `error` when there is no such entry or its bytes do not match
// the sum stored with it.
bool ReadFile(double entryId, std::string& bytes, std::string* error = nullptr);

// Why the calling thread's last insert failed ('' after a success).
const std::string& LastArchiveError();

}  // namespace kv::mevadon
