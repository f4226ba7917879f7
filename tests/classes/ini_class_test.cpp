/*
 * Checks that window placements and single keys survive in an ini file, under section and key
 * names whose case does not matter. An update is visible to another manager on the same file, and
 * a stored placement that cannot be used counts as none.
 */
#include <gtest/gtest.h>

#include "platform/classes/ini_class.h"
#include "support/temp_dir.h"

namespace kv::classes {
namespace {

using kvtest::TempDir;
using kvtest::WriteFile;

TEST(INIClass, PlacementRoundTripUnderTheProcedureName) {
  TempDir dir;
  INIClass ini;
  ini.Init(dir.file("orvane.ini").string(), 0, 0);
  EXPECT_FALSE(ini.FetchPlacement("ExecRap"));
  WindowPlacement p{120, 45, 300, 200, false};
  ASSERT_TRUE(ini.UpdatePlacement("ExecRap", p));
  EXPECT_EQ(ini.FetchPlacement("ExecRap"), p);
  EXPECT_EQ(ini.Fetch("ExecRap", "Width"), "300");
  p.maximized = true;
  // A negative position is valid and must come back as it was.
  p.x = -5;
  ASSERT_TRUE(ini.UpdatePlacement("ExecRap", p));
  EXPECT_EQ(ini.FetchPlacement("execrap"), p);
  EXPECT_FALSE(ini.FetchPlacement("PdfKonfig"));

  INIClass other;  // a second manager on the same file sees the same
  other.Init(ini.FileName());
  EXPECT_EQ(other.FetchPlacement("ExecRap"), p);
}

TEST(INIClass, UnusableStoredPlacementIsIgnored) {
  TempDir dir;
  const std::string file = dir.file("orvane.ini").string();
  // A has a zero width, B a position that is no number, C no height; D is usable, with its width
  // cut to 100000.
  WriteFile(file,
            "[A]\nXPos=1\nYPos=2\nWidth=0\nHeight=10\n"
            "[B]\nXPos=x\nYPos=2\nWidth=10\nHeight=10\n"
            "[C]\nXPos=1\nYPos=2\nWidth=10\n"
            "[D]\nXPos=1\nYPos=2\nWidth=99999999999\nHeight=10\nMaximize=1\n");
  INIClass ini;
  ini.Init(file);
  EXPECT_FALSE(ini.FetchPlacement("A"));
  EXPECT_FALSE(ini.FetchPlacement("B"));
  EXPECT_FALSE(ini.FetchPlacement("C"));
  auto d = ini.FetchPlacement("D");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->width, 100000);
  EXPECT_TRUE(d->maximized);
}

TEST(INIClass, KeysOfSections) {
  TempDir dir;
  INIClass ini;
  ini.Init(dir.file("x.ini").string());
  EXPECT_EQ(ini.Fetch("Crystal", "Sciezka", "domyślna"), "domyślna");
  // Still absent: Fetch() hands back the default without storing it.
  EXPECT_FALSE(ini.TryFetch("Crystal", "Sciezka"));
  ASSERT_TRUE(ini.Update("Crystal", "Sciezka", "/opt/vitrel"));
  EXPECT_EQ(ini.TryFetch("crystal", "sciezka"), "/opt/vitrel");
}

}  // namespace
}  // namespace kv::classes
