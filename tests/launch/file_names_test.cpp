// File names of the PDF files that the output step writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/output_step.h"
#include "support/temp_dir.h"

namespace {

// Each call leaves a file behind under the name it returns, so a second call with the same wish
// finds both Faktura.pdf and Faktura_2.pdf taken and moves on to _3. A folder that does not exist
// gives an empty string.
TEST(ReserveFreeFile, NeverTakesTheNameOfAnExistingFile) {
  kvtest::TempDir dir;
  const std::string wanted = dir.file("Faktura.pdf").string();
  kvtest::WriteFile(wanted, "inny wydruk");
  const std::string first = kv::ReserveFreeFile(wanted);
  const std::string second = kv::ReserveFreeFile(wanted);
  EXPECT_EQ(first, dir.file("Faktura_2.pdf").string());
  EXPECT_EQ(second, dir.file("Faktura_3.pdf").string());
  EXPECT_EQ(kvtest::ReadFile(wanted), "inny wydruk");
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(kv::ReserveFreeFile(dir.file("brak/x.pdf").string()), "");
}

}  // namespace
