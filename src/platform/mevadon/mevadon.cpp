/*
 * Stores files in the database as one EDOKUMENT row plus numbered base64 pieces in EDOKUMENT_DANE,
 * and reads them back. An insert checks its arguments and the file's size, loads the whole file
 * into memory, then writes the row and its pieces in one transaction. Reading joins the pieces in
 * order, decodes them and compares the SHA-256 sum with the one stored at insert. Database work
 * runs inside sulrun::Guarded, and its failures are reported with the text of FILEERROR.
 */
#include "platform/mevadon/mevadon.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <fstream>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/value.h"
#include "platform/shell/settings.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv::mevadon {
namespace {

shell::ComponentState g_state;
// One per thread, so a failed insert on one thread doesn't replace the reason another thread is
// about to read.
thread_local std::string t_error;

// A multiple of 4, so each full row holds whole base64 groups: 60000 characters carry 45000 file
// bytes.
constexpr std::size_t kChunk = 60000;  // base64 characters a row of EDOKUMENT_DANE holds

std::string Sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// Keeps the reason for LastArchiveError, warns the user and gives 0, so that callers can refuse in
// a single return statement.
double Refuse(std::string text) {
  t_error = std::move(text);
  sulrun::MSG_OSTRZEZENIE("Dokument nie został zapisany w archiwum e-dokumentów.|" + t_error);
  return 0;
}

}  // namespace

void MEVADON_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }
void MEVADON_KILL() { g_state.stop(); }
bool Running() { return g_state.running(); }

double EDOKWSTAWZPLIKURUN(std::int32_t kind, double documentId, std::string_view path, std::optional<std::uint8_t> image,
                          std::optional<std::string_view> description) {
  // Cleared first, so a successful insert doesn't leave the reason of an earlier failure behind.
  t_error.clear();
  const std::string file(sulrun::Trimmed(path));
  if (file.empty()) return Refuse("Nie podano pliku do zapisania w archiwum.");
  if (documentId <= 0) return Refuse("Nie podano dokumentu, do którego należy plik.");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Refuse("Nie znaleziono pliku „" + file + "”.");
  const auto size = std::filesystem::file_size(file, ec);
  // Text that isn't a number reads as 0, and 0 or a negative number is raised to 1, so the limit
  // is at least 1 MB. With the default 100, a file of exactly 104857600 bytes is still accepted.
  const long long limitMb = std::max(1, std::atoi(shell::Setting("archiwum", "limit_mb", "100").c_str()));
  if (ec || size > static_cast<std::uintmax_t>(limitMb) * 1024 * 1024)
    return Refuse("Plik „" + file + "” jest większy niż " + std::to_string(limitMb) + " MB (ustawienie [archiwum] limit_mb).");
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in || in.bad()) return Refuse("Nie można odczytać pliku „" + file + "”.");
    bytes = s.str();
  }
  const std::string name = std::filesystem::path(file).filename().string();
  // A description of blanks counts as none, and the insert below then stores the file's name
  // instead.
  const std::string text = description ? std::string(sulrun::Trimmed(*description)) : std::string();
  const std::string base64 = QByteArray::fromStdString(bytes).toBase64().toStdString();
  const double id = sulrun::Guarded(0.0, [&](db::Connection& c) {
    db::Transaction t(c);
    c.execute("insert into EDOKUMENT (RODZAJ, ID_DOKUMENTU, NAZWA_PLIKU, OPIS, OBRAZ, DATA, GODZINA, ID_UZYTKOWNIKA, "
              "ROZMIAR, SUMA_KONTROLNA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {static_cast<long long>(kind), documentId, name, text.empty() ? name : text,
               static_cast<long long>(image.value_or(0) ? 1 : 0), static_cast<long long>(TODAY()),
               static_cast<long long>(CLOCK()), kelda::GLO.ID_UZYTKOWNIKA.get(), static_cast<long long>(bytes.size()), Sha256(bytes)});
    // Read before the piece rows go in, because a later insert on the same connection could change
    // the last id.
    const double entry = static_cast<double>(c.lastInsertId());
    // A file of 100000 bytes gives 133336 characters, stored as parts 0, 1 and 2 of 60000, 60000
    // and 13336. An empty file still gets part 0, with empty text.
    for (std::size_t part = 0, at = 0; at < base64.size() || part == 0; ++part, at += kChunk)
      c.execute("insert into EDOKUMENT_DANE (ID_EDOKUMENTU, CZESC, DANE) values (?, ?, ?)",
                {entry, static_cast<long long>(part), base64.substr(std::min(at, base64.size()), kChunk)});
    t.commit();
    return entry;
  });
  if (id <= 0) return Refuse("Błąd bazy danych: " + kv::FILEERROR());
  return id;
}

// Reads only the EDOKUMENT rows, so listing a document's entries doesn't load the files' contents.
std::vector<ArchiveEntry> Entries(std::int32_t kind, double documentId, std::string* error) {
  std::vector<ArchiveEntry> list;
  const bool ok = sulrun::Guarded(false, [&](db::Connection& c) {
    auto rs = c.query("select ID_EDOKUMENTU, RODZAJ, ID_DOKUMENTU, NAZWA_PLIKU, OPIS, OBRAZ, DATA, GODZINA, ID_UZYTKOWNIKA, "
                      "ROZMIAR, SUMA_KONTROLNA from EDOKUMENT where RODZAJ = ? and ID_DOKUMENTU = ? order by ID_EDOKUMENTU",
                      {static_cast<long long>(kind), documentId});
    while (rs->next()) {
      ArchiveEntry e;
      e.id = Value(rs->text(0)).toDouble();
      e.kind = static_cast<std::int32_t>(Value(rs->text(1)).toInt());
      e.documentId = Value(rs->text(2)).toDouble();
      e.fileName = rs->text(3);
      e.description = rs->text(4);
      e.image = rs->text(5) == "1";
      e.day = static_cast<DayNumber>(Value(rs->text(6)).toInt());
      e.time = static_cast<TimeNumber>(Value(rs->text(7)).toInt());
      e.user = Value(rs->text(8)).toDouble();
      e.size = Value(rs->text(9)).toInt();
      e.sha256 = rs->text(10);
      list.push_back(std::move(e));
    }
    return true;
  });
  if (!ok && error) *error = kv::FILEERROR();
  return list;
}

bool ReadFile(double entryId, std::string& bytes, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  std::string base64, sum;
  bool found = false;
  const bool ok = sulrun::Guarded(false, [&](db::Connection& c) {
    auto head = c.query("select SUMA_KONTROLNA from EDOKUMENT where ID_EDOKUMENTU = ?", {entryId});
    // Success with `found` still false, so that a missing entry gets its own message rather than a
    // database error.
    if (!head->next()) return true;
    found = true;
    sum = head->text(0);
    auto rs = c.query("select DANE from EDOKUMENT_DANE where ID_EDOKUMENTU = ? order by CZESC", {entryId});
    while (rs->next()) base64 += rs->text(0);
    return true;
  });
  if (!ok) return fail(kv::FILEERROR());
  if (!found) return fail("W archiwum nie ma wpisu " + RealToText(entryId) + ".");
  const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(base64));
  std::string data(decoded.constData(), static_cast<std::size_t>(decoded.size()));
  // The sum is taken over the decoded bytes, as at insert, so a missing or altered piece shows up
  // here. The caller's `bytes` stay untouched unless it matches.
  if (Sha256(data) != sum) return fail("Plik wpisu " + RealToText(entryId) + " w archiwum jest uszkodzony.");
  bytes = std::move(data);
  return true;
}

const std::string& LastArchiveError() { return t_error; }

}  // namespace kv::mevadon
