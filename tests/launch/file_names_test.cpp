// File names of the PDF files that the output step writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/output_step.h"
#include "support/temp_dir.h"

namespace {

TEST(SafeFileBase, KeepsOrdinaryNamesAndReplacesWhatCouldLeaveTheFolder) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"Faktura_VAT", "Faktura_VAT"},
      {"Faktura VAT 12/2024", "Faktura_VAT_12_2024"},
      {"Zażółć gęślą jaźń", "Zażółć_gęślą_jaźń"},
      {"../../etc/passwd", "____etc_passwd"},
      {"..\\..\\x", "____x"},
      {"a..b", "a_b"},
      {"C:\\Windows\\x", "C__Windows_x"},
      {"raport*?\"<>|", "raport______"},
      {"linia\nnowa\ttab", "linia_nowa_tab"},
      {".ukryty", "_ukryty"},
      {"", "wydruk"},
      {"Faktura.korekta", "Faktura.korekta"},
  };
  for (const auto& c : cases) EXPECT_EQ(kv::SafeFileBase(c.name), c.expected) << c.name;
}

TEST(SafeFileBase, LongNamesAreCutOnACharacterBoundary) {
  std::string name;
  for (int i = 0; i < 150; ++i) name += "ż";  // two bytes each
  const std::string base = kv::SafeFileBase(name);
  EXPECT_LE(base.size(), 200u);
  EXPECT_EQ(base.size() % 2, 0u);
  EXPECT_EQ(base.substr(0, 2), "ż");
}

TEST(PdfPathInFolder, OneSeparatorWhateverTheFolderEndsWith) {
  EXPECT_EQ(kv::PdfPathInFolder("/tmp/pdf", "Faktura"), "/tmp/pdf/Faktura.pdf");
  EXPECT_EQ(kv::PdfPathInFolder("/tmp/pdf/", "Faktura"), "/tmp/pdf/Faktura.pdf");
  EXPECT_EQ(kv::PdfPathInFolder("/tmp/pdf\\", "Faktura"), "/tmp/pdf/Faktura.pdf");
  EXPECT_EQ(kv::PdfPathInFolder("", "Faktura"), "Faktura.pdf");
}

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
