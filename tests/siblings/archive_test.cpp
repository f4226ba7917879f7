// The electronic-document archive: insert, read back, several inserts, refusals.
#include <gtest/gtest.h>

#include "platform/kelda/globals.h"
#include "platform/mevadon/mevadon.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/shell/settings.h"
#include "support/scoped_env.h"
#include "sibling_db.h"
#include "support/temp_dir.h"

namespace kv::mevadon {
namespace {

// Sets up a database, a temporary directory and process-wide state: the clock, the current user
// and the default connection. TearDown puts these three back, or they would leak into later tests.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = kvtest::OpenSiblingDatabase();
    // Points the settings at a file in the temporary directory, so the limit written by a test
    // stays out of real settings; the variable unset next keeps a limit from the machine's
    // environment out too.
    env_.set("KOLVANTERA_INI", dir_.file("k.ini").string());
    env_.unset("KOLVANTERA_ARCHIWUM_LIMIT_MB");
    kelda::GLO.ID_UZYTKOWNIKA = 2;
    // The moment is 10:00 UTC, far enough from midnight that the day is still 30 June in European
    // time zones.
    SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1719741600)); });  // 30.06.2024
  }
  void TearDown() override {
    SetClock({});
    kelda::GLO.ID_UZYTKOWNIKA = 0;
    db::SetDefaultConnection(nullptr);
  }
  std::filesystem::path File(const std::string& name, const std::string& bytes) {
    auto f = dir_.file(name);
    kvtest::WriteFile(f, bytes);
    return f;
  }
  std::shared_ptr<db::Connection> db_;
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
};

// Makes repeatable bytes that include zeros. As 7 is odd, each run of 256 positions holds every
// byte value once, and the i / 256 term shifts each block by one: byte 0 is 0, byte 256 is 1, so
// neighbouring blocks differ.
std::string Binary(std::size_t size) {
  std::string s;
  for (std::size_t i = 0; i < size; ++i) s += static_cast<char>((i * 7 + i / 256) % 256);
  return s;
}

TEST_F(ArchiveTest, StoresTheFileAndReadsItBack) {
  const std::string pdf = "%PDF-1.4\n" + Binary(200000);  // several parts in the database
  // The result is the new entry's id, or 0 when the file is refused, with the reason in
  // LastArchiveError.
  const double id = EDOKWSTAWZPLIKURUN(4, 1234, File("FV 12_2024.pdf", pdf).string(), 1);
  ASSERT_GT(id, 0) << LastArchiveError();
  auto entries = Entries(4, 1234);
  ASSERT_EQ(entries.size(), 1u);
  const ArchiveEntry& e = entries[0];
  EXPECT_EQ(e.id, id);
  EXPECT_EQ(e.kind, 4);
  EXPECT_EQ(e.documentId, 1234);
  EXPECT_EQ(e.fileName, "FV 12_2024.pdf");
  // No description was passed, so the file name stands in for it; the name itself is stored
  // without its directory.
  EXPECT_EQ(e.description, "FV 12_2024.pdf");
  EXPECT_TRUE(e.image);
  EXPECT_EQ(e.day, DateToDay(2024, 6, 30));
  EXPECT_GT(e.time, 0);
  EXPECT_EQ(e.user, 2);
  EXPECT_EQ(e.size, static_cast<long long>(pdf.size()));
  EXPECT_EQ(e.sha256.size(), 64u);
  std::string back, error;
  ASSERT_TRUE(ReadFile(id, back, &error)) << error;
  EXPECT_EQ(back, pdf);
}

TEST_F(ArchiveTest, ASecondInsertKeepsBoth) {
  const double first = EDOKWSTAWZPLIKURUN(4, 77, File("a.pdf", "pierwszy").string(), 1);
  const double second = EDOKWSTAWZPLIKURUN(4, 77, File("a.pdf", "drugi").string(), std::nullopt, "Załącznik umowy");
  // The same document number under another kind is a different document, so this entry must not
  // show up among those of kind 4.
  const double other = EDOKWSTAWZPLIKURUN(1, 77, File("wz.pdf", "magazyn").string(), 1);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  ASSERT_GT(other, 0);
  auto entries = Entries(4, 77);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, first);
  EXPECT_EQ(entries[1].description, "Załącznik umowy");
  EXPECT_FALSE(entries[1].image);
  std::string bytes;
  ASSERT_TRUE(ReadFile(first, bytes));
  EXPECT_EQ(bytes, "pierwszy");
  ASSERT_TRUE(ReadFile(second, bytes));
  EXPECT_EQ(bytes, "drugi");
  EXPECT_EQ(Entries(1, 77).size(), 1u);
  // an empty file is a file too
  const double empty = EDOKWSTAWZPLIKURUN(4, 78, File("pusty.txt", "").string());
  // Success and content are separate: ReadFile returns true here and must replace the "drugi" left
  // in bytes with an empty text.
  ASSERT_GT(empty, 0);
  ASSERT_TRUE(ReadFile(empty, bytes));
  EXPECT_EQ(bytes, "");
}

TEST_F(ArchiveTest, RefusalsWarnAndStoreNothing) {
  // One byte over the limit: 1 MB counts as 1024 × 1024 bytes, and the file has 1048577.
  kvtest::WriteFile(dir_.file("duzy.bin"), std::string(1024 * 1024 + 1, 'x'));
  ASSERT_TRUE(shell::SetSetting("archiwum", "limit_mb", "1"));
  struct Case {
    double document;
    std::string path;
    const char* expected;
  };
  // Each row has a single reason for refusal, for instance an existing file with document 0. The
  // last passes a directory, which is reported as a file not found.
  const std::vector<Case> cases = {
      {5, dir_.file("nie-ma.pdf").string(), "Nie znaleziono pliku"},
      {5, "", "Nie podano pliku"},
      {0, File("x.pdf", "x").string(), "Nie podano dokumentu"},
      {5, dir_.file("duzy.bin").string(), "większy niż 1 MB"},
      {5, dir_.path().string(), "Nie znaleziono pliku"},
  };
  for (const auto& c : cases) {
    // A new script for each case starts with an empty log, so the size of 1 below means exactly
    // one message for this refusal.
    automation::Script script;
    EXPECT_EQ(EDOKWSTAWZPLIKURUN(4, c.document, c.path, 1), 0) << c.path;
    EXPECT_NE(LastArchiveError().find(c.expected), std::string::npos) << LastArchiveError();
    auto log = script.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("nie został zapisany w archiwum"), std::string::npos);
  }
  EXPECT_TRUE(Entries(4, 5).empty());
}

TEST_F(ArchiveTest, DamagedFilesAreNotHandedOut) {
  const double id = EDOKWSTAWZPLIKURUN(4, 9, File("a.pdf", Binary(5000)).string(), 1);
  ASSERT_GT(id, 0);
  // Replaces the stored content but leaves the entry's recorded size and hash, so the two no
  // longer agree.
  db_->execute("update EDOKUMENT_DANE set DANE = 'QUJD' where ID_EDOKUMENTU = ?", {id});
  std::string bytes = "bez zmian", error;
  EXPECT_FALSE(ReadFile(id, bytes, &error));
  EXPECT_NE(error.find("uszkodzony"), std::string::npos);
  // A failed read leaves the caller's text as it was; damaged bytes are not passed on even in
  // part.
  EXPECT_EQ(bytes, "bez zmian");
  EXPECT_FALSE(ReadFile(id + 100, bytes, &error));
  EXPECT_NE(error.find("nie ma wpisu"), std::string::npos);
}

TEST_F(ArchiveTest, WithoutADatabaseNothingIsStored) {
  // The archive works on the default connection, so removing it is enough, although db_ still
  // holds the database open.
  db::SetDefaultConnection(nullptr);
  automation::Script script;
  EXPECT_EQ(EDOKWSTAWZPLIKURUN(4, 9, File("a.pdf", "x").string(), 1), 0);
  EXPECT_NE(LastArchiveError().find("Brak połączenia z bazą danych"), std::string::npos) << LastArchiveError();
}

}  // namespace
}  // namespace kv::mevadon
