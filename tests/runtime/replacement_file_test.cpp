#include "platform/runtime/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/temp_dir.h"

namespace kv::runtime {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The files of one export go into their places together: three new files, two of them replacing
// files that were there.
TEST(ReplacementFile, CommitAllPutsEveryFileInPlace) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir.file("a.txt"), "stary a");
  kvtest::WriteFile(dir.file("b.txt"), "stary b");
  ReplacementFile a, b, c;
  for (auto [f, name] : {std::pair{&a, "a.txt"}, {&b, "b.txt"}, {&c, "c.txt"}}) {
    ASSERT_EQ(f->Create(dir.file(name).string()), ReplacementFile::Problem::None) << f->Error();
    ASSERT_TRUE(f->Write(std::string("nowy ") + name));
  }
  std::string error;
  ASSERT_TRUE(ReplacementFile::CommitAll({&a, &b, &c}, error)) << error;
  EXPECT_EQ(kvtest::ReadFile(dir.file("a.txt")), "nowy a.txt");
  EXPECT_EQ(kvtest::ReadFile(dir.file("b.txt")), "nowy b.txt");
  EXPECT_EQ(kvtest::ReadFile(dir.file("c.txt")), "nowy c.txt");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));  // nothing left beside them
}

// When one file cannot be put in its place (a folder took its name meanwhile), the files replaced
// before it get their previous contents back, a file that was new is gone again, and nothing is
// left beside them.
TEST(ReplacementFile, CommitAllThatFailsLeavesEveryTargetAsItWas) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir.file("a.txt"), "stary a");
  ReplacementFile a, nowy, c;
  ASSERT_EQ(a.Create(dir.file("a.txt").string()), ReplacementFile::Problem::None);
  ASSERT_EQ(nowy.Create(dir.file("nowy.txt").string()), ReplacementFile::Problem::None);
  ASSERT_EQ(c.Create(dir.file("c.txt").string()), ReplacementFile::Problem::None);
  for (ReplacementFile* f : {&a, &nowy, &c}) ASSERT_TRUE(f->Write("nowa zawartość"));
  fs::create_directory(dir.file("c.txt"));
  kvtest::WriteFile(dir.file("c.txt") / "w_srodku", "x");
  std::string error;
  EXPECT_FALSE(ReplacementFile::CommitAll({&a, &nowy, &c}, error));
  EXPECT_NE(error.find("c.txt"), std::string::npos) << error;
  EXPECT_EQ(kvtest::ReadFile(dir.file("a.txt")), "stary a");
  EXPECT_FALSE(fs::exists(dir.file("nowy.txt")));
  EXPECT_TRUE(fs::is_directory(dir.file("c.txt")));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"a.txt", "c.txt"}));
}

}  // namespace
}  // namespace kv::runtime
