/*
 * Checks how INI files are read and changed through GETINI, PUTINI and the runtime functions
 * beneath them, by the values returned and by the exact bytes left on disk. Each test works in a
 * temporary folder of its own, so no file passes from one to the next. Two things belong to the
 * whole process instead: the file creation mask, put back after use, and the variable
 * KOLVANTERA_INI, removed after use. A refused write shows in the result of PUTINI and in
 * ERRORCODE, while a read that finds nothing gives back the caller's default.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/profile.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using kvtest::ReadFile;
using kvtest::TempDir;
using kvtest::WriteFile;

TEST(ProfileFiles, RoundTripKeepsTheRestOfTheFile) {
  TempDir dir;
  const std::string file = dir.file("ustawienia.ini").string();
  WriteFile(file,
            "; ustawienia stanowiska\n"
            "[Crystal]\n"
            "Sciezka = \"C:\\Vitrel\\vitrel.exe\" \n"
            "\n"
            "[ExecRap]\n"
            "XPos=10\n"
            "# koniec\n");
  // Section and key are matched in any case. The blank after the closing quote and the quotes
  // themselves are not part of the value.
  EXPECT_EQ(GETINI("crystal", "SCIEZKA", "", file), "C:\\Vitrel\\vitrel.exe");
  EXPECT_EQ(GETINI("ExecRap", "YPos", "brak", file), "brak");
  EXPECT_EQ(GETINI("Brak", "x", "d", file), "d");

  ASSERT_TRUE(PUTINI("execrap", "xpos", "120", file));
  // A key new to its section goes after the section's last key, so YPos lands between XPos and the
  // "# koniec" line, not at the end of the file.
  ASSERT_TRUE(PUTINI("ExecRap", "YPos", "45", file));
  // A section not yet there is added at the end of the file, set off by a blank line.
  ASSERT_TRUE(PUTINI("Nowa sekcja", "Klucz", "zażółć gęślą jaźń", file));
  EXPECT_EQ(ReadFile(file),
            "; ustawienia stanowiska\n"
            "[Crystal]\n"
            "Sciezka = \"C:\\Vitrel\\vitrel.exe\" \n"
            "\n"
            "[ExecRap]\n"
            "XPos=120\n"
            "YPos=45\n"
            "# koniec\n"
            "\n"
            "[Nowa sekcja]\n"
            "Klucz=zażółć gęślą jaźń\n");
  EXPECT_EQ(GETINI("Nowa sekcja", "Klucz", "", file), "zażółć gęślą jaźń");

  // A value of nullopt takes the key out, so YPos is the one pair left in the section.
  ASSERT_TRUE(runtime::WriteProfileKey(file, "ExecRap", "XPos", std::nullopt));
  EXPECT_EQ(GETINI("ExecRap", "XPos", "usunięty", file), "usunięty");
  auto section = runtime::ReadProfileSection(file, "ExecRap");
  ASSERT_EQ(section.size(), 1u);
  EXPECT_EQ(section[0], (std::pair<std::string, std::string>{"YPos", "45"}));
}

TEST(ProfileFiles, WindowsFilesKeepTheirCodePageAndLineEnds) {
  TempDir dir;
  const std::string file = dir.file("cpcsrpts.ini").string();
  // "Podgląd" and "Ostrzeżenie" in Windows-1250, with CRLF line ends.
  WriteFile(file, "[DISPLAY STRINGS 2.0]\r\nPrvw=Podgl\xB9" "d\r\n");
  EXPECT_EQ(GETINI("DISPLAY STRINGS 2.0", "Prvw", "", file), "Podgląd");
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "Warn", "Ostrzeżenie", file));
  // The literals are split because a hex escape takes in all hex digits that follow: "\xB9d" would
  // be read as one number too big for a char. The new line takes on the file's code page and its
  // CRLF.
  EXPECT_EQ(ReadFile(file), "[DISPLAY STRINGS 2.0]\r\nPrvw=Podgl\xB9" "d\r\nWarn=Ostrze\xBF" "enie\r\n");
  // A letter the code page lacks is written as "?", the rest of the file untouched.
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "Warn", "Uwaga Ж", file));
  EXPECT_EQ(ReadFile(file), "[DISPLAY STRINGS 2.0]\r\nPrvw=Podgl\xB9" "d\r\nWarn=Uwaga ?\r\n");
}

TEST(ProfileFiles, RefusalsLeaveTheFileAsItWas) {
  TempDir dir;
  const std::string file = dir.file("a.ini").string();
  ASSERT_TRUE(PUTINI("S", "K", "1", file));
  // None of these could be read back as written: a "=" ends the key early, a "]" closes the
  // section name, and a leading "[" looks like a section line.
  for (auto [section, key] : {std::pair{"S", "a=b"}, std::pair{"", "K"}, std::pair{"S", ""}, std::pair{"S]", "K"},
                              std::pair{"S", "[K"}}) {
    EXPECT_FALSE(PUTINI(section, key, "2", file)) << section << " " << key;
    EXPECT_NE(ERRORCODE(), 0);
  }
  EXPECT_EQ(ReadFile(file), "[S]\nK=1\n");

  // A plain file stands where the path needs a folder, so x.ini can be neither created nor opened.
  WriteFile(dir.file("plik").string(), "zwykły plik");
  const std::string impossible = (dir.file("plik") / "x.ini").string();
  EXPECT_FALSE(PUTINI("S", "K", "1", impossible));
  EXPECT_EQ(ERRORCODE(), kErrAccessDenied);
  EXPECT_EQ(GETINI("S", "K", "brak", impossible), "brak");

  // A value has one line to itself, so the line break is stored as a blank; kept as it was, it
  // would make "linia 2" a line of its own.
  ASSERT_TRUE(PUTINI("S", "Wiele", "linia 1\nlinia 2", file));
  EXPECT_EQ(GETINI("S", "Wiele", "", file), "linia 1 linia 2");
  EXPECT_EQ(ERRORCODE(), 0);
}

// A rewritten file keeps its permissions, a new one gets those the creation mask allows, and no
// half-written copy is left beside it.
TEST(ProfileFiles, PermissionsOfTheFileAreKept) {
  TempDir dir;
  // The mask 07777 drops the file type from st_mode and keeps the permission bits.
  auto mode = [](const std::string& f) {
    struct stat st {};
    EXPECT_EQ(::stat(f.c_str(), &st), 0) << f;
    return st.st_mode & 07777;
  };
  // The mask holds for the whole process. Until it is put back the checks are EXPECT, since a
  // failing ASSERT would return with the changed mask still set.
  const mode_t oldMask = ::umask(077);
  const std::string fresh = dir.file("nowy.ini").string();
  EXPECT_TRUE(PUTINI("S", "Haslo", "x", fresh));
  // A new file asks for 0666, and 0666 without the bits of 077 is 0600. With 022 below it is 0644.
  EXPECT_EQ(mode(fresh), 0600u);
  ::umask(022);
  const std::string shared = dir.file("wspolny.ini").string();
  EXPECT_TRUE(PUTINI("S", "K", "1", shared));
  EXPECT_EQ(mode(shared), 0644u);
  ::umask(oldMask);

  for (mode_t m : {0600u, 0640u, 0664u}) {
    ASSERT_EQ(::chmod(shared.c_str(), m), 0);
    EXPECT_TRUE(PUTINI("S", "K", std::to_string(m), shared));
    EXPECT_EQ(mode(shared), m);
  }
  // The last value written is the mode 0664 in decimal: 6*64 + 6*8 + 4 = 436.
  EXPECT_EQ(GETINI("S", "K", "", shared), "436");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"nowy.ini", "wspolny.ini"}));
}

// The copy being written has a name no one can foresee: a link planted where a fixed name would be
// leads the writer nowhere.
TEST(ProfileFiles, APrivateWriteLeavesTheFileToItsOwnerAlone) {
  kvtest::TempDir dir;
  const std::string file = dir.file("orvane.ini").string();
  kvtest::WriteFile(file, "[Crystal]\nPath=/srv\n");
  ::chmod(file.c_str(), 0644);
  for (int round = 0; round < 2; ++round) {  // also when nothing else changes
    ASSERT_TRUE(runtime::WriteProfileKeys(file, "Crystal", {{"Path", std::string("/srv")}, {"Filtr", std::string("a = 1")}},
                                          runtime::ProfileAccess::Private));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << round;
  }
  // A "=" inside a value is kept, because the first one on the line ends the key.
  EXPECT_EQ(GETINI("Crystal", "Filtr", "", file), "a = 1");
}

TEST(ProfileFiles, APlantedLinkIsNotFollowed) {
  TempDir dir;
  const std::string file = dir.file("u.ini").string(), victim = dir.file("cudzy.txt").string();
  WriteFile(victim, "nie ruszać");
  // Links stand at the names a simple writer might use for its working copy. Opening one of them
  // for writing would overwrite the victim.
  for (const std::string& name : {file + ".tmp", file + ".tmp" + std::to_string(::getpid()), file + "~"})
    std::filesystem::create_symlink(victim, name);
  ASSERT_TRUE(PUTINI("S", "K", "1", file));
  EXPECT_EQ(ReadFile(victim), "nie ruszać");
  EXPECT_EQ(ReadFile(file), "[S]\nK=1\n");
}

TEST(ProfileFiles, WritersOnSeveralThreadsLoseNothing) {
  TempDir dir;
  const std::string file = dir.file("w.ini").string();
  // Changing one key keeps the rest of the file, so two writers that did not take turns could put
  // back a text lacking the other's latest key. Both sections must end with all 40.
  auto writer = [&](const std::string& section) {
    for (int i = 0; i < 40; ++i) PUTINI(section, "K" + std::to_string(i), std::to_string(i), file);
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  EXPECT_EQ(runtime::ReadProfileSection(file, "A").size(), 40u);
  EXPECT_EQ(runtime::ReadProfileSection(file, "B").size(), 40u);
  EXPECT_EQ(GETINI("B", "K39", "", file), "39");
}

TEST(ProfileFiles, DefaultFileComesFromTheEnvironment) {
  TempDir dir;
  const std::string file = dir.file("domyslny.ini").string();
  setenv("KOLVANTERA_INI", file.c_str(), 1);
  EXPECT_EQ(runtime::DefaultProfileFile(), file);
  // Without a file argument both calls go to the default file, here the one the variable names.
  ASSERT_TRUE(PUTINI("S", "K", "v"));
  EXPECT_EQ(GETINI("S", "K"), "v");
  EXPECT_EQ(ReadFile(file), "[S]\nK=v\n");
  unsetenv("KOLVANTERA_INI");
}

}  // namespace
}  // namespace kv
