/*
 * Checks how plan settings travel between PlanSettings and two ini files, the master file in "sys"
 * and the plan's own copy. readSysSetting writes the master file when there is none;
 * readCurSetting copies it for a plan without a file and then reads the copy. The readers fill an
 * object that already holds values, so the tests start from the built-in defaults and can see what
 * a file leaves alone. A flag tells master from plan, and the two differ in some keys. Writers
 * return a message when they fail and nothing otherwise.
 */
#include "planeditor/model/plan_files/plan_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/cad/line_styles.h"
#include "platform/config/ini_file.h"
#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that line ends arrive as they are stored. A file that cannot be opened
// gives an empty text, so comparing two missing files would succeed.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PlanSettingsTest : public ::testing::Test {
 protected:
  PlanSettingsTest() {
    root = fs::temp_directory_path() / ("plan_settings_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "sys");
    fs::create_directories(root / "B01");
    // The built-in colours come from the initial palette, so the defaults are the same for each
    // test.
    defaults = builtInPlanSettings(platform::cad::initialPlanPalette());
  }
  ~PlanSettingsTest() override { fs::remove_all(root); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the next call reads it.
  void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  fs::path root;
  PlanSettings defaults;
};

TEST_F(PlanSettingsTest, TheFirstStartWritesTheMasterFileAndCopiesItForThePlan) {
  PlanSettings master = defaults;
  EXPECT_FALSE(readSysSetting(root / "sys", master));
  const platform::config::IniFile file(masterSettingsPath(root / "sys"));
  // In each row the first pair is section and key, and the second holds the expected text and an
  // unused empty string.
  const std::pair<const char*, const char*> expected[][2] = {
      {{"BaseLine", "BlineName"}, {"500", ""}}, {{"Draw", "Scale"}, {"17", ""}},   {{"BaseLine", "DimOut"}, {"70.00", ""}},
      {{"BaseLine", "PointSize"}, {"3", ""}},   {{"BaseLine", "BlineType"}, {"7", ""}}, {{"Stair", "TextSize"}, {"800", ""}},
      {{"KeyValue", "EnterKey"}, {"0", ""}},    {{"DispSoilCol", "DeepRGB7"}, {"0", ""}},
      {{"SoilStandInf", "EFlrRtPalNumThk"}, {"0", ""}}, {{"DispCol", "PdispSleeve"}, {"0", ""}},
      {{"DispSoilCol", "PdispFndRoot"}, {"1", ""}},    {{"DispSoilCol", "PdispPlow"}, {"1", ""}}};
  // The fallback "?" matches none of the expected texts, so a key that was not written fails the
  // check.
  for (const auto& e : expected) EXPECT_EQ(file.readString(e[0].first, e[0].second, "?"), e[1].first) << e[0].second;
  EXPECT_NE(slurp(masterSettingsPath(root / "sys")).find("\r\n"), std::string::npos);
  PlanSettings plan = defaults;
  EXPECT_FALSE(readCurSetting(root / "sys", root / "B01", "B01", plan));
  // The plan file must equal the master file byte for byte, which a file written anew from the
  // values need not do.
  EXPECT_EQ(slurp(planSettingsPath(root / "B01", "B01")), slurp(masterSettingsPath(root / "sys")));
  EXPECT_EQ(plan, master);
}

// The plan's copy of the settings and every file the plan data writes whole go through no link
// planted where the writers once put their temporary file ("<name>.tmp"), and leave no
// temporary file of their own.
TEST_F(PlanSettingsTest, TheWholeWritesFollowNoPlantedLink) {
  // Both links point to this file. Its text must be unchanged at the end, which shows that no
  // write went through a link.
  const fs::path outside = root / "outside";
  writeFile(outside, "theirs");
  PlanSettings master = defaults;
  EXPECT_FALSE(readSysSetting(root / "sys", master));
  const fs::path copy = planSettingsPath(root / "B01", "B01");
  // The link has to exist before readCurSetting runs, since that call makes the copy.
  fs::create_symlink(outside, copy.string() + ".tmp");
  PlanSettings plan = defaults;
  EXPECT_FALSE(readCurSetting(root / "sys", root / "B01", "B01", plan));
  EXPECT_EQ(slurp(copy), slurp(masterSettingsPath(root / "sys")));
  const fs::path added = root / "B01" / "追加リスト.csv";
  fs::create_symlink(outside, added.string() + ".tmp");
  EXPECT_TRUE(writeBytesWhole(added, "C1\r\n"));
  EXPECT_EQ(slurp(added), "C1\r\n");
  EXPECT_EQ(slurp(outside), "theirs");
  // A temporary file left behind would make the count five.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "B01"), fs::directory_iterator()), 4);  // two files, two links
}

// Sizes up to 21 and scales up to 22 are taken; a number outside the range keeps the built-in
// value, so Scale=23 stays 17. A fill switch of 1 is held as -1 and another number as 0. Text that
// is no number gives 0 for the soil sizes but leaves an earthwork fill switch as it was. A missing
// EnterKey means 0 in the master file and 2 in a plan file.
TEST_F(PlanSettingsTest, ValuesFollowTheKeepSwitchAndZeroRules) {
  struct Case {
    const char* lines;
    bool master;
    std::function<bool(const PlanSettings&)> check;
    const char* what;
  } cases[] = {
      {"[Draw]\r\nSize=22\r\n", true, [](const PlanSettings& s) { return s.draw.size == 0; }, "Size 22 ignored"},
      {"[Draw]\r\nSize=-1\r\n", true, [](const PlanSettings& s) { return s.draw.size == 0; }, "Size -1 ignored"},
      {"[Draw]\r\nSize=21\r\n", true, [](const PlanSettings& s) { return s.draw.size == 21; }, "Size 21"},
      {"[Draw]\r\nScale=23\r\n", true, [](const PlanSettings& s) { return s.draw.scale == 17; }, "Scale 23 ignored"},
      {"[Draw]\r\nScale=22\r\n", true, [](const PlanSettings& s) { return s.draw.scale == 22; }, "Scale 22"},
      {"[BaseLine]\r\nPointSize=0\r\n", true, [](const PlanSettings& s) { return s.bline.pointSize == 0; }, "PointSize 0"},
      {"[BaseLine]\r\nBlineType=12\r\n", true, [](const PlanSettings& s) { return s.bline.lineType[0] == 7; }, "BlineType 12"},
      {"[DispCol]\r\nPdispBeam=-1\r\n", true, [](const PlanSettings& s) { return s.draw.pDisp[5] == 0; }, "PdispBeam -1"},
      {"[DispCol]\r\nPdispBeam=1\r\n", true, [](const PlanSettings& s) { return s.draw.pDisp[5] == -1; }, "PdispBeam 1"},
      {"[Draw]\r\n", true, [](const PlanSettings& s) { return s.draw.enterKey == 0; }, "EnterKey missing, master"},
      {"[Draw]\r\n", false, [](const PlanSettings& s) { return s.draw.enterKey == 2; }, "EnterKey missing, plan"},
      {"[SoilRup]\r\nRupHENKEI=\r\n[SoilStandInf]\r\nRootSizeH1=abc\r\n", true,
       [](const PlanSettings& s) { return s.soil.rupHenkei == 0 && s.soil.rootSizeH[0] == 0; }, "empty and letters"},
      {"[DispSoilCol]\r\nColAllRoot=255\r\nColMstp=65280\r\n", true,
       [](const PlanSettings& s) { return s.draw.soilCol[7] == 255 && s.draw.soilCol[8] == 65280; }, "soil slots"},
      {"[Draw]\r\nScale===ERR===\r\n", true, [](const PlanSettings& s) { return s.draw.scale == 17; }, "===ERR==="},
      {"[Draw]\r\nScale=2.5\r\n", true, [](const PlanSettings& s) { return s.draw.scale == 2; }, "half to even"},
      {"[FS]\r\nLEVEL=40000\r\n", true, [](const PlanSettings& s) { return s.draw.fsLevel == 0; }, "too large"},
      {"[DispCol]\r\nColSleeve=255\r\n", true, [](const PlanSettings& s) { return s.draw.col[10] == 255; }, "sleeve"},
      // The earthwork fill switches are on unless a file switches a kind off.
      {"[Draw]\r\n", true, [](const PlanSettings& s) { return s.draw.soilPDisp == std::array<std::int16_t, 5>{-1, -1, -1, -1, -1}; },
       "earthwork fills on without keys"},
      {"[DispSoilCol]\r\nPdispPlow=0\r\nPdispFndRoot=1\r\n", true,
       [](const PlanSettings& s) { return s.draw.soilPDisp == std::array<std::int16_t, 5>{-1, -1, -1, -1, 0}; },
       "PdispPlow 0 switches the skimmings' fills off"},
      {"[DispSoilCol]\r\nPdispAfndRoot=-1\r\nPdispBmLgRoot=abc\r\n", false,
       [](const PlanSettings& s) { return s.draw.soilPDisp == std::array<std::int16_t, 5>{-1, 0, -1, -1, -1}; },
       "another number off, letters kept"},
  };
  for (const Case& c : cases) {
    const fs::path p = root / "case.ini";
    writeFile(p, c.lines);
    PlanSettings s = defaults;
    // LEVEL=40000 must end as 0. Starting from 7 shows that the reader really sets the zero and
    // does not merely leave a default in place.
    s.draw.fsLevel = 7;
    readSettingsFile(p, s, c.master);
    EXPECT_TRUE(c.check(s)) << c.what;
  }
}

TEST_F(PlanSettingsTest, APlanFileWithoutAKeyKeepsTheBuiltInValue) {
  PlanSettings master = defaults;
  // Differs from the built-in 0, so the check on the plan can tell whether the value came from the
  // master file.
  master.draw.col[10] = 12345;
  ASSERT_FALSE(saveSettingsFile(masterSettingsPath(root / "sys"), master, true));
  writeFile(planSettingsPath(root / "B01", "B01"), "[Draw]\r\nScale=5\r\n");
  PlanSettings plan = defaults;
  readCurSetting(root / "sys", root / "B01", "B01", plan);
  // Values are not inherited from the master file: once a plan has its own file, a key missing
  // there falls back to what the caller passed in.
  EXPECT_EQ(plan.draw.col[10], 0);
  EXPECT_EQ(plan.draw.scale, 5);
  // An existing plan file is never replaced by the master file.
  EXPECT_EQ(slurp(planSettingsPath(root / "B01", "B01")), "[Draw]\r\nScale=5\r\n");
}

TEST_F(PlanSettingsTest, WrittenValuesReadBackAsTheyWere) {
  PlanSettings s = defaults;
  s.bline.dimOut = 1234.5;
  s.draw.stairTextSize = 12.5;
  // Held as -1 in memory and written as 1; reading turns it back into -1.
  s.draw.pDisp[3] = -1;
  s.soil.rootStand[4].palDiaThk = 0.1;
  s.soil.soilGlLine = -300;
  s.draw.enterKey = 1;
  const fs::path p = root / "B01" / "B01.ini";
  ASSERT_FALSE(saveSettingsFile(p, s, false));
  const platform::config::IniFile file(p);
  // DimOut is written with two decimals, whereas the stair text size below takes the shortest
  // form.
  EXPECT_EQ(file.readString("BaseLine", "DimOut"), "1234.50");
  EXPECT_EQ(file.readString("Stair", "TextSize"), "12.5");
  EXPECT_EQ(file.readString("DispCol", "PdispFloor"), "1");
  EXPECT_EQ(file.readString("SoilStandInf", "BFlrRtPalDiaThk"), "0.1");
  // The name size belongs to the master file, so a plan file is written without it; the last check
  // of this test finds it there as 500.
  EXPECT_FALSE(file.find("BaseLine", "BlineName"));
  // Starts from the defaults and not from s, so a changed value that was not written would show as
  // a difference.
  PlanSettings back = defaults;
  readSettingsFile(p, back, false);
  EXPECT_EQ(back, s);
  ASSERT_FALSE(saveSettingsFile(masterSettingsPath(root / "sys"), s, true));
  EXPECT_EQ(platform::config::IniFile(masterSettingsPath(root / "sys")).readString("BaseLine", "BlineName"), "500");
}

TEST_F(PlanSettingsTest, LongValuesAreReadWholeAndAFailedWriteKeepsTheOldFile) {
  const fs::path p = root / "B01" / "B01.ini";
  // A value of 201 characters whose last digit alone counts: cut short, it would read as 0.
  writeFile(p, "[Draw]\r\nScale=" + std::string(200, '0') + "5\r\n");
  PlanSettings s = defaults;
  readSettingsFile(p, s, false);
  EXPECT_EQ(s.draw.scale, 5);
  // A folder where the file should be: the write fails, is reported, and changes nothing.
  const fs::path blocked = root / "blocked";
  // A folder with the file's name makes the write fail for any user, which taking away write
  // permission would not do for an administrator.
  fs::create_directories(blocked / "x.ini");
  EXPECT_EQ(saveSettingsFile(blocked / "x.ini", s, false), std::string(kSettingsWriteFailed));
  EXPECT_TRUE(fs::is_directory(blocked / "x.ini"));
}

TEST(SettingTexts, NumbersTakeTheirShortestForm) {
  EXPECT_EQ(fixed2(70), "70.00");
  EXPECT_EQ(fixed2(0.5), "0.50");
  EXPECT_EQ(shortestReal(800), "800");
  EXPECT_EQ(shortestReal(12.5), "12.5");
  // In binary the sum is slightly above 0.3, and the shortest form must not show those extra
  // digits.
  EXPECT_EQ(shortestReal(0.1 + 0.2), "0.3");
  EXPECT_EQ(settingColor(0xFF0000), 255);
  // 16711680 is 0xFF0000. A setting has blue in that byte, so the result is pure blue, the reverse
  // of the swap in the line above.
  EXPECT_EQ(rgbOfSetting(16711680), 0x0000FFu);
}

}  // namespace
}  // namespace planeditor::model::plan_files
