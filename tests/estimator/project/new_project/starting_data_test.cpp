// The titles a new project takes from the workstation's settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/new_project/starting_data.h"
#include "tests/support/temp_dir.h"

namespace {

namespace np = estimator::project::new_project;

// Titles are cut at 20 bytes and comments at 80, a double-byte character counting as two. C001
// onward fill the titles and C006 onward the comments; trailing blanks go, and an absent key such
// as C004 leaves an empty text.
TEST(TitleTexts, CutToTheirByteWidthsWithoutSplittingACharacter) {
  tests::TempDir dir;
  const auto file = dir / "ZOVEZIZAZ.ini";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(file) << "[概要１]\nC001=工事名称と所在地の表示欄です\nC002=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nC003=題名   \n"
                         "C006=" << std::string(100, 'x') << "\nC007=備考\n";
  const np::TitleTexts t = np::Gaiyou_IniRead(file);
  EXPECT_EQ(t.titles[0], "工事名称と所在地の表");  // 20 bytes, ten double-byte characters
  EXPECT_EQ(t.titles[1], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(t.titles[2], "題名");
  EXPECT_EQ(t.titles[3], "");
  EXPECT_EQ(t.comments[0], std::string(80, 'x'));
  EXPECT_EQ(t.comments[1], "備考");
  EXPECT_EQ(t.comments[4], "");
}

// A missing settings file is no error: the read returns normally.
TEST(TitleTexts, AMissingFileLeavesThemEmpty) {
  tests::TempDir dir;
  const np::TitleTexts t = np::Gaiyou_IniRead(dir / "none.ini");
  for (const auto& s : t.titles) EXPECT_EQ(s, "");
  for (const auto& s : t.comments) EXPECT_EQ(s, "");
}

// One single-byte letter and nine double-byte characters make 19 bytes. A tenth would end at 21,
// past the cut at 20, so it is dropped whole.
TEST(TitleTexts, AHalfCharacterAtTheCutIsLeftOut) {
  tests::TempDir dir;
  const auto file = dir / "ZOVEZIZAZ.ini";
  std::ofstream(file) << "[概要１]\nC001=A工事名称と所在地の表示\n";
  EXPECT_EQ(np::Gaiyou_IniRead(file).titles[0], "A工事名称と所在地の");  // 19 bytes
}

}  // namespace
