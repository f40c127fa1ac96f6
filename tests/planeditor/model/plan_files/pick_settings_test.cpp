/*
 * Saves PickSetting values with savePickSetting, reads them back with readPickSetting, and looks
 * at or edits single keys of the ini file between the two. The member and line numbers choose
 * which group of keys is used. The fixture gives each test its own folder, so a test starts
 * without a settings file. Edits to the file show which keys may be missing, which make the read
 * fail, and how long names and lists may become.
 */
#include "planeditor/model/plan_files/pick_settings.h"

#include <gtest/gtest.h>

#include "platform/config/ini_file.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;

class PickSettingsTest : public ::testing::Test {
 protected:
  PickSettingsTest() {
    // The process id and the test name keep tests that run at the same time in different folders.
    // The folder is still removed first, because an earlier run that crashed may have left one
    // with the same id.
    dir = fs::temp_directory_path() / ("pick_settings_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PickSettingsTest() override { fs::remove_all(dir); }
  // Gives a new IniFile on the path at each call, so a test can mix its own edits with calls that
  // save through the folder.
  platform::config::IniFile file() const { return platform::config::IniFile(dir / kPickSettingsFile); }
  fs::path dir;
};

// The empty widthList covers a list without values, which is stored as an empty text, and the
// first layer name covers text outside ASCII.
PickSetting beam() {
  PickSetting s;
  s.len = {100, 2500.5};
  s.sizeRows = {{300, 1, "G1"}, {450, 0, "G2"}};
  s.ck = {1, 0, 0, 1};
  s.colorList = {1, 3};
  s.typeList = {0};
  s.widthList = {};
  s.layerList = {"梁", "B-2"};
  s.changeOption = 2;
  s.spList = 4;
  s.ckDef = 1;
  return s;
}

TEST_F(PickSettingsTest, EachGroupReadsBackWhatWasSaved) {
  PickSetting footing;
  footing.ck = {0, 1, 1, 0};
  footing.color = 16711680;
  footing.type = 2;
  footing.width = 1;
  footing.layer = 5;
  footing.layerName = "基礎";
  footing.changeOption = 1;
  footing.spList = 3;
  footing.ckDef = 1;
  PickSetting column = footing;
  column.size = {300, 900, 0.5, 1200};
  PickSetting grid;
  grid.mark = {"X1", "X9", "Y1", "Y5"};
  grid.color = 255;
  struct Case {
    // With member 0, line tells the grid lines (-1) from the auxiliary lines (2).
    int member, line;
    PickSetting s;
  } cases[] = {{1, 0, footing}, {5, 0, column}, {7, 0, beam()}, {8, 0, beam()}, {0, -1, grid}, {0, 2, grid}};
  for (const Case& c : cases) {
    // The cases share one file that is not cleared between them. The key checks after the loop
    // therefore also prove that later saves keep the keys of earlier groups: PkFndLayerName comes
    // from the first case and must survive the other five.
    ASSERT_TRUE(savePickSetting(dir, c.member, c.line, c.s));
    PickSetting back;
    ASSERT_TRUE(readPickSetting(dir, c.member, c.line, back)) << c.member << " " << c.line;
    if (c.line == 2) back.mark = c.s.mark;  // the auxiliary-line group keeps no names
    // The size is copied over so that it takes no part in the comparison for this member.
    if (c.member == 1) back.size = c.s.size;
    if (c.member == 5) back.layerName = c.s.layerName;  // only the footings keep a layer name
    EXPECT_EQ(back, c.s) << c.member << " " << c.line;
  }
  // The marks of the size rows are joined in row order, so the rows {300, 1, "G1"} and {450, 0,
  // "G2"} give one key holding G1,G2.
  EXPECT_EQ(file().readString(kPickSection, "PkBmSizeMark"), "G1,G2");
  EXPECT_EQ(file().readString(kPickSection, "PkBmLen"), "100,2500.5");
  EXPECT_EQ(file().readString(kPickSection, "PkBmWidth"), "");
  EXPECT_EQ(file().readString(kPickSection, "PkFndLayerName"), "基礎");
}

TEST_F(PickSettingsTest, OptionalAndRequiredKeys) {
  PickSetting none;
  EXPECT_FALSE(readPickSetting(dir, 1, 0, none));
  // Saving member 3 reports success but creates no file, which the next line confirms.
  EXPECT_TRUE(savePickSetting(dir, 3, 0, none));
  EXPECT_FALSE(fs::exists(dir / kPickSettingsFile));
  ASSERT_TRUE(savePickSetting(dir, 7, 0, beam()));
  EXPECT_TRUE(readPickSetting(dir, 3, 0, none));
  file().deleteKey(kPickSection, "PkBmChangeOption");
  PickSetting b;
  EXPECT_TRUE(readPickSetting(dir, 7, 0, b));
  // For member 7 the change option may be missing, but the read fails without PkBmSpList.
  file().deleteKey(kPickSection, "PkBmSpList");
  EXPECT_FALSE(readPickSetting(dir, 7, 0, b));
  PickSetting f;
  f.layerName = "L";
  ASSERT_TRUE(savePickSetting(dir, 1, 0, f));
  file().deleteKey(kPickSection, "PkFndsCkDef");
  PickSetting back;
  // The file holds 0 or nothing here, so finding 7 after the read proves that a missing optional
  // key leaves the caller's value as it was.
  back.ckDef = 7;
  EXPECT_TRUE(readPickSetting(dir, 1, 0, back));
  EXPECT_EQ(back.ckDef, 7);
  file().deleteKey(kPickSection, "PkFndsChangeOption");
  PickSetting half;
  EXPECT_FALSE(readPickSetting(dir, 1, 0, half));
  // A read that fails can leave the object partly filled: the layer name has already arrived
  // although the call returned false. Callers must not take the object as unchanged.
  EXPECT_EQ(half.layerName, "L");
  file().write(kPickSection, "PkFndsChangeOption", "===ERR===x");
  EXPECT_FALSE(readPickSetting(dir, 1, 0, half));
  // Saving the grid-line group leaves the footing keys.
  ASSERT_TRUE(savePickSetting(dir, 0, -1, PickSetting{}));
  EXPECT_EQ(file().readString(kPickSection, "PkFndLayerName"), "L");
}

TEST_F(PickSettingsTest, LongListsAreReadWholeAndTooManyValuesFail) {
  PickSetting s = beam();
  s.layerList.clear();
  // Ten names of six characters, thirty of seven and 39 commas make one value of 309 characters,
  // which must not be cut.
  for (int i = 0; i < 40; ++i) s.layerList.push_back("layer" + std::to_string(i));
  ASSERT_TRUE(savePickSetting(dir, 8, 0, s));
  PickSetting back;
  ASSERT_TRUE(readPickSetting(dir, 8, 0, back));
  EXPECT_EQ(back.layerList, s.layerList);
  // ck has four places, so a fifth value makes the read fail instead of being dropped.
  file().write(kPickSection, "PkWlCk", "1,0,0,1,1");
  EXPECT_FALSE(readPickSetting(dir, 8, 0, back));
  file().write(kPickSection, "PkWlCk", "1,0");
  // beam() has two size rows, and three flags for them make the read fail.
  file().write(kPickSection, "PkWlSizeCk", "1,1,1");
  EXPECT_FALSE(readPickSetting(dir, 8, 0, back));
}

TEST_F(PickSettingsTest, NamesAndLayerListsAreBounded) {
  PickSetting grid;
  grid.mark = {"X", "1", "Y", "1"};
  ASSERT_TRUE(savePickSetting(dir, 0, -1, grid));
  // One character over the limit: a name of 255 characters is read, one of 256 is refused.
  const std::string longName(256, 'A');
  struct Case {
    int member, line;
    const char* key;
    std::string value;
    bool reads;
  };
  std::string manyLayers, enoughLayers;
  // The layer list is limited by its number of entries: 257 are read and 258 make the read fail.
  for (int i = 0; i < 258; ++i) manyLayers += (i ? "," : "") + std::string("L");
  for (int i = 0; i < 257; ++i) enoughLayers += (i ? "," : "") + std::string("L");
  PickSetting wall = beam();
  ASSERT_TRUE(savePickSetting(dir, 8, 0, wall));
  PickSetting footing;
  ASSERT_TRUE(savePickSetting(dir, 1, 0, footing));
  const Case cases[] = {
      {0, -1, "PkBlineMark", longName + ",1,Y,1", false},
      {0, -1, "PkBlineMark", std::string(255, 'A') + ",1,Y,1", true},
      {8, 0, "PkWlLayer", manyLayers, false},
      {8, 0, "PkWlLayer", enoughLayers, true},
      {8, 0, "PkWlLayer", "A," + longName, false},
      {8, 0, "PkWlSizeMark", "G1," + longName, false},
      {1, 0, "PkFndLayerName", longName, false},
  };
  for (const auto& c : cases) {
    // The old value is put back after the check, so the next case for the same group differs from
    // a good file in one key.
    const auto keep = file().readString(kPickSection, c.key);
    file().write(kPickSection, c.key, c.value);
    PickSetting back;
    EXPECT_EQ(readPickSetting(dir, c.member, c.line, back), c.reads) << c.key << " " << c.value.size();
    file().write(kPickSection, c.key, keep);
  }
}

}  // namespace
}  // namespace planeditor::model::plan_files
