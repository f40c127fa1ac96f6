// Overview page 5 without its screen: the matrix read by strength and diameter (never by
// position), the material colours and the end of a new project's setup.
#include <gtest/gtest.h>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page5.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

struct Colour {
  const char* code;
  h::Rgb rgb;
};
void PrintTo(const Colour& c, std::ostream* os) { *os << '"' << c.code << '"'; }
class MaterialColour : public ::testing::TestWithParam<Colour> {};
TEST_P(MaterialColour, ComesFromTheCode) { EXPECT_EQ(h::materialColour(GetParam().code), GetParam().rgb); }
INSTANTIATE_TEST_SUITE_P(Codes, MaterialColour,
                         ::testing::Values(Colour{"1", {255, 0, 0}}, Colour{"5", {0, 0, 255}}, Colour{"A", {192, 0, 0}},
                                           Colour{"J", {255, 255, 0}}, Colour{"K", {0, 0, 0}}, Colour{"L", {192, 192, 192}},
                                           Colour{"", {192, 192, 192}}, Colour{"a", {192, 192, 192}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class Overview5 : public ::testing::Test {
 protected:
  Overview5() : project(f.project()) {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', 'C')");
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(Overview5, PlacesEveryCodeByStrengthAndDiameter) {
  // A partial set: D13 missing for strength C; a diameter outside the set; a code outside 1-Z.
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', 10, '3'), ('C', 16, '4'), ('C', 12, '5'),"
               " ('1', 51, '?'), ('1', 6, '2')");
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  ASSERT_EQ(m.diameters.size(), 15u);
  EXPECT_EQ(m.codes[11][2], "3");  // D10
  EXPECT_EQ(m.codes[11][3], "");   // D13: none stored, not D16's
  EXPECT_EQ(m.codes[11][4], "4");  // D16
  EXPECT_EQ(m.codes[0][14], "");
  EXPECT_EQ(m.codes[0][0], "2");
  EXPECT_TRUE(m.strengthUsed[11]);
  EXPECT_FALSE(m.strengthUsed[1]);
  EXPECT_EQ(m.materialName("3"), m.materialNames[2]);
  EXPECT_EQ(m.materialName("?"), "");
}

TEST_F(Overview5, TheInternationalSetHas26Diameters) {
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', 12, '5'), ('C', 57, '6')");
  const h::BarMaterialMatrix m = h::readOverview5(project, true);
  ASSERT_EQ(m.diameters.size(), 26u);
  EXPECT_EQ(m.codes[11][4], "5");
  EXPECT_EQ(m.codes[11][25], "6");
}

struct Setup {
  int before, after;
};
class NewProjectSetup : public ::testing::TestWithParam<Setup> {};
TEST_P(NewProjectSetup, EndsOnlyForProcessingNumberThree) {
  tests::ServerFixture f;
  auto basic = f.basicInfo();
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('admin', 'Q80_甲', 'x', ?)",
             {platform::db::val(GetParam().before)});
  tests::ScriptedPrompt prompt;
  h::endNewProjectSetup(basic, "admin", prompt);
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通")[0].integer("処理番号"), GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Numbers, NewProjectSetup, ::testing::Values(Setup{3, 1}, Setup{1, 1}, Setup{4, 4}, Setup{0, 0}));

}  // namespace
