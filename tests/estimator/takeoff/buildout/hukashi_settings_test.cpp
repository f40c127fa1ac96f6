// The beam build-out settings: the four rows and the pointer row, the stored alignment of the
// masked texts, the setting in force read anew, and the OK checks.
#include <gtest/gtest.h>

#include "estimator/takeoff/buildout/hukashi_settings.h"
#include "tests/support/server_fixture.h"

namespace {

namespace bo = estimator::takeoff::buildout;

class HukashiSettings : public ::testing::Test {
 protected:
  HukashiSettings() : project(f.project()) { project.exec("DELETE FROM 梁フカシ基準"); }
  static bo::HukashiSetting valid() {
    bo::HukashiSetting s;
    s.set("主筋名称", "G1U");
    s.set("主筋真数タイプ", "0");
    s.set("主筋真数固定本数", "3");
    s.set("最小フカシ厚", "50");
    return s;
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(HukashiSettings, StoredTextsAreAlignedToTheirWidthsNamesAsTyped) {
  bo::HukashiSetting s = valid();
  s.set("主筋固定径", "5");
  s.set("主筋真数ピッチ", "75");
  s.set("主筋真数梁巾", "123456");  // longer than its width: stored whole
  s.set("ＳＴ名称", "S'1");
  s.set("主筋径タイプ", "3");
  bo::Save_Settei(project, 2, s);
  const auto back = bo::Load_Settei(project, 2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value("主筋固定径"), " 5");
  EXPECT_EQ(back->value("主筋真数ピッチ"), " 75");
  EXPECT_EQ(back->value("主筋真数梁巾"), "123456");
  EXPECT_EQ(back->value("ＳＴ名称"), "S'1");
  EXPECT_EQ(back->value("主筋名称"), "G1U");
  EXPECT_EQ(back->option("主筋径タイプ"), 3);
  EXPECT_EQ(back->value("主筋継手径"), "19");
  EXPECT_EQ(back->value("腹筋継手径"), "");
  // Stored again it replaces its row.
  s.set("主筋固定径", "13");
  bo::Save_Settei(project, 2, s);
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 梁フカシ基準 WHERE キー = 2")[0].integer("n"), 1);
  EXPECT_EQ(bo::Load_Settei(project, 2)->value("主筋固定径"), "13");
  EXPECT_FALSE(bo::Load_Settei(project, 3));
}

TEST_F(HukashiSettings, AStoreThatFailsKeepsTheRowItWasToReplace) {
  bo::Save_Settei(project, 1, valid());
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 梁フカシ基準 WHEN NEW.主筋名称 = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  bo::HukashiSetting bad = valid();
  bad.set("主筋名称", "BAD");
  EXPECT_ANY_THROW(bo::Save_Settei(project, 1, bad));
  const auto kept = bo::Load_Settei(project, 1);
  ASSERT_TRUE(kept);  // the delete went back with the failed insert
  EXPECT_EQ(kept->value("主筋名称"), "G1U");
}

TEST_F(HukashiSettings, ThePointerRowNamesTheSettingInForce) {
  EXPECT_EQ(bo::defaultSettingNumber(project), 1);  // no pointer row
  bo::HukashiSetting one = valid(), three = valid();
  three.set("主筋名称", "G3");
  bo::Save_Settei(project, 1, one);
  bo::Save_Settei(project, 3, three);
  bo::setDefaultSetting(project, 3);
  EXPECT_EQ(bo::defaultSettingNumber(project), 3);
  EXPECT_EQ(bo::settingInForce(project)->value("主筋名称"), "G3");
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 梁フカシ基準 WHERE キー = 0")[0].integer("n"), 1);
  // Read anew each time: a change of the table is seen at once.
  bo::setDefaultSetting(project, 4);  // a setting without its row
  EXPECT_EQ(bo::settingInForce(project)->value("主筋名称"), "G1U");
}

// The pointer row puts the setting in force that it names by number when its row is there (a row
// beyond the four that another writer left too); anything else it holds (as another program or
// an older project may have left it) puts setting 1 in force, never the pointer row itself.
TEST_F(HukashiSettings, APointerThatNamesNoSettingPutsSettingOneInForce) {
  struct Case {
    const char* name;
    std::optional<std::string> pointer;  // 主筋名称 of row 0; nullopt: Null
    bool pointerRow;
    bool rowOne;  // setting 1's row there
    int number;
    const char* inForce;  // 主筋名称 of the setting in force; nullptr: none
  };
  const Case cases[] = {
      {"no pointer row", "", false, true, 1, "S1"},
      {"Null", std::nullopt, true, true, 1, "S1"},
      {"empty", "", true, true, 1, "S1"},
      {"blank", "   ", true, true, 1, "S1"},
      {"not a number", "x", true, true, 1, "S1"},
      {"a number and more", "2x", true, true, 1, "S1"},
      {"0, the pointer row", "0", true, true, 1, "S1"},
      {"negative", "-2", true, true, 1, "S1"},
      {"a setting without its row", "3", true, true, 1, "S1"},
      {"beyond the four, its row there", "5", true, true, 5, "S5"},
      {"beyond the four, no row", "7", true, true, 1, "S1"},
      {"a setting", "2", true, true, 2, "S2"},
      {"a setting with blanks about it", " 2 ", true, true, 2, "S2"},
      {"a setting, a zero before it", "02", true, true, 2, "S2"},
      {"Null without setting 1", std::nullopt, true, false, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 梁フカシ基準");
    const auto store = [&](int key, const char* name) {
      bo::HukashiSetting s = valid();
      s.set("主筋名称", name);
      s.set("最小フカシ厚", " 50");
      bo::Save_Settei(project, key, s);
    };
    if (c.rowOne) store(1, "S1");
    store(2, "S2");
    store(5, "S5");
    if (c.pointerRow)
      project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)",
                   {c.pointer ? platform::db::Value(*c.pointer) : platform::db::Value(platform::db::Null{})});
    EXPECT_EQ(bo::defaultSettingNumber(project), c.number);
    const auto inForce = bo::settingInForce(project);
    ASSERT_EQ(inForce.has_value(), c.inForce != nullptr);
    if (!inForce) continue;
    EXPECT_EQ(inForce->value("主筋名称"), c.inForce);
    EXPECT_EQ(inForce->value("最小フカシ厚"), "  50");
  }
}

TEST_F(HukashiSettings, OkChecksNameTheFirstFailingInput) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> set;
    const char* message;  // nullptr: passes
    const char* column;
  };
  const Case cases[] = {
      {"valid", {}, nullptr, ""},
      {"fixed diameter blank", {{"主筋径タイプ", "3"}, {"主筋固定径", " "}}, "径入力エラー", "主筋固定径"},
      {"fixed count blank", {{"主筋真数固定本数", ""}}, "本数入力エラー", "主筋真数固定本数"},
      {"width counts blank", {{"主筋真数タイプ", "1"}, {"主筋真数梁巾", "400"}}, "梁巾本数入力エラー", "主筋真数梁巾"},
      {"pitch 0", {{"主筋真数タイプ", "2"}, {"主筋真数ピッチ", "  0"}}, "ピッチ入力エラー", "主筋真数ピッチ"},
      {"stirrup pitch blank", {{"ＳＴ真数タイプ", "1"}}, "ピッチ入力エラー", "ＳＴ真数ピッチ"},
      {"web diameter blank", {{"腹筋径タイプ", "1"}}, "径入力エラー", "腹筋固定径"},
      {"thickness 0", {{"最小フカシ厚", "0"}}, "最小フカシ厚入力エラー", "最小フカシ厚"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bo::HukashiSetting s = valid();
    for (const auto& [column, value] : c.set) s.set(column, value);
    const auto refusal = bo::checkSetting(s);
    if (!c.message) {
      EXPECT_FALSE(refusal);
      continue;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(refusal->column, c.column);
  }
}

}  // namespace
