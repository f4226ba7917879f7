// Report and window layouts are read once a process and read again when their file changes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/layout_file.h"
#include "platform/runtime/report/report_layout.h"
#include "platform/runtime/window_layout.h"
#include "support/temp_dir.h"

namespace kv::report {
namespace {

std::string Module(const std::string& title) {
  return "report R$REPORT \"" + title + "\" paper=A4 at=(500,500,7000,9000)\n"
         "  detail D height=200\n"
         "    text T \"" + title + "\" at=(0,0,2000,200)\n"
         "window W \"" + title + "\" at=(0,0,100,50)\n"
         "  button B \"OK\" at=(10,10,40,14)\n";
}

TEST(LayoutCache, ReadOnceAndAgainWhenTheFileChanges) {
  kvtest::TempDir dir;
  ::setenv("KOLVANTERA_LAYOUTS", dir.path().c_str(), 1);
  const auto file = dir.file("proba_cache.kvl");
  kvtest::WriteFile(file, Module("Pierwszy"));
  ReportLayout first = ReportLayout::Load("proba_cache", "r$report");
  EXPECT_EQ(first.title, "Pierwszy");
  first.title = "zmieniony";  // a copy: the kept layout stays as read
  EXPECT_EQ(ReportLayout::Load("proba_cache", "R$REPORT").title, "Pierwszy");
  EXPECT_EQ(runtime::LoadWindowLayout("proba_cache", "W").title, "Pierwszy");

  // Another text of the same length, written at once.
  kvtest::WriteFile(file, Module("Ostatni"));
  kvtest::WriteFile(file, Module("Drugiii"));
  EXPECT_EQ(ReportLayout::Load("proba_cache", "R$REPORT").title, "Drugiii");
  EXPECT_EQ(runtime::LoadWindowLayout("proba_cache", "W").title, "Drugiii");

  // A fault is never kept: the file mended is read again.
  kvtest::WriteFile(file, "report R$REPORT \"Zły\" paper=XYZ\n");
  EXPECT_THROW(ReportLayout::Load("proba_cache", "R$REPORT"), layout::LayoutError);
  EXPECT_THROW(ReportLayout::Load("proba_cache", "R$REPORT"), layout::LayoutError);
  kvtest::WriteFile(file, Module("Trzeci"));
  EXPECT_EQ(ReportLayout::Load("proba_cache", "R$REPORT").title, "Trzeci");
  EXPECT_THROW(ReportLayout::Load("proba_cache", "BRAK$REPORT"), layout::LayoutError);

  std::filesystem::remove(file);
  EXPECT_THROW(ReportLayout::Load("proba_cache", "R$REPORT"), layout::LayoutError);
  EXPECT_EQ(layout::ModuleStamp("proba_cache"), "");
  ::unsetenv("KOLVANTERA_LAYOUTS");
  // The library's own layouts, from its resources.
  EXPECT_FALSE(ReportLayout::Load("sample_report", "SAMPLE$REPORT").bands.empty());
  EXPECT_EQ(layout::ModuleStamp("sample_report"), layout::ModuleStamp("sample_report"));
}

}  // namespace
}  // namespace kv::report
