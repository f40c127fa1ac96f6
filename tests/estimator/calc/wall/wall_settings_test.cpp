// The anchorage and lap lengths the wall standards' groups give a bar, and the grade table.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"

namespace {

using tests::Fields;
using tests::WallProject;
using estimator::calc::wall::WallRun;
using tests::s;

// One bar whose length is looked up: the columns to overwrite in 壁基準, the wall's 耐力壁指示, the
// diameter in mm and the expected length in metres. The length is compared as text, so it is
// written without trailing zeros ("0.5").
struct LengthCase {
  const char* name;
  Fields standards;  // of 壁基準
  // " " reads the 普通 columns and "T" the 耐力 ones; "X" reads neither and gives 0 even with a 普通
  // multiple set.
  const char* shearWall;
  int diameter;
  const char* length;
};

class StandardsLength : public testing::TestWithParam<LengthCase> {};

// The opening's vertical bars' anchorage (普通開定着縦 / 耐力開定着縦) of a grade "2" bar in a wall of
// strength A; 物件概要４ has setting 1 of type 4 (40 diameters, at least 0.50) for A and grade 2.
TEST_P(StandardsLength, OfTheGroup) {
  WallProject p;
  Fields f{{"耐力壁指示", s(GetParam().shearWall)}};
  p.addWall(2, "W1", f);
  Fields a{{"コンクリート強度", s("A")}, {"材種コード", s("2")}};
  // Only Ｓ１ can yield a length. The other three are filled with type 0 and zeros, so a case that
  // points at setting 2 gets 0.
  for (const char* rule : {"Ｓ１", "Ｓ２", "Ｓ３", "Ｓ４"}) {
    const std::string r(rule);
    const bool first = r == "Ｓ１";
    a.emplace_back(r + "タイプ", std::int64_t{first ? 4 : 0});
    a.emplace_back(r + "径倍", std::int64_t{0});
    a.emplace_back(r + "長さ", WallProject::money("0"));
    a.emplace_back(r + "かつ径倍", std::int64_t{first ? 40 : 0});
    a.emplace_back(r + "かつ長さ", WallProject::money(first ? "0.5" : "0"));
  }
  p.insert("物件概要４", a);
  // A column name cannot be bound as a parameter, so it is joined into the SQL; the value is
  // bound. This runs before the caches and the run are built, so they see the case's standards.
  for (const auto& [column, value] : GetParam().standards)
    p.conn().exec("UPDATE 壁基準 SET " + column + " = ?1", {value});
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(p.conn());
  caches.teichaku.Teichaku_Load(p.conn());
  WallRun run(p.conn(), caches.storey);
  // The run keeps a pointer into caches, which must therefore be declared first and outlive it.
  run.anchorage = &caches.teichaku;
  // The lookup is called without p.run(), so the wall is set by hand. The key must match the row
  // added above (部位コード 10, storey code 2), because the result is dereferenced unchecked.
  run.wall = *run.wallRecord(10, 2, "W1");
  EXPECT_EQ(run.standardsLength("普通開定着縦", "耐力開定着縦", GetParam().diameter, "2").toString(), GetParam().length);
}

const Fields kMultiple{{"普通開定着縦タイプ", std::int64_t{2}}, {"普通開定着縦径倍", std::int64_t{25}}};
const Fields kSetting{{"普通開定着縦タイプ", std::int64_t{1}}, {"普通開定着縦記号", s("1")}};

// The タイプ column picks the rule: 1 a numbered setting of 物件概要４, 2 a multiple of the diameter, 3 a
// fixed length, 0 no length even when a multiple is stored. Results round to two decimals, a half
// going up: 0.325 gives 0.33.
INSTANTIATE_TEST_SUITE_P(
    Groups, StandardsLength,
    testing::Values(LengthCase{"multiple", kMultiple, " ", 13, "0.33"},  // 25 × 13 = 0.325
                    LengthCase{"threeDigitMultiple", {{"普通開定着縦タイプ", std::int64_t{2}}, {"普通開定着縦径倍", std::int64_t{120}}}, " ", 13,
                               "1.56"},
                    LengthCase{"settingAbove", kSetting, " ", 16, "0.64"},  // 40 × 16 = 0.64 > 0.50
                    LengthCase{"settingBelow", kSetting, " ", 10, "0.5"},   // 40 × 10 = 0.40 < 0.50
                    LengthCase{"settingMissing", {{"普通開定着縦タイプ", std::int64_t{1}}, {"普通開定着縦記号", s("2")}}, " ", 16, "0"},
                    LengthCase{"length", {{"普通開定着縦タイプ", std::int64_t{3}}, {"普通開定着縦長さ", WallProject::money("0.455")}}, " ", 13,
                               "0.46"},
                    LengthCase{"nullLength", {{"普通開定着縦タイプ", std::int64_t{3}}}, " ", 13, "0"},
                    LengthCase{"otherType", {{"普通開定着縦タイプ", std::int64_t{0}}, {"普通開定着縦径倍", std::int64_t{25}}}, " ", 13, "0"},
                    LengthCase{"shearWall", {{"耐力開定着縦タイプ", std::int64_t{2}}, {"耐力開定着縦径倍", std::int64_t{40}}}, "T", 13, "0.52"},
                    LengthCase{"otherLetter", kMultiple, "X", 13, "0"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(GradeTable, CategoryOfTheFirstRow) {
  WallProject p;
  // Clears the grades already in the project, so only the two rows below can answer.
  p.conn().exec("DELETE FROM 物件概要３鉄筋");
  p.insert("物件概要３鉄筋", {{"材種コード", s("2")}, {"鉄筋区分", std::int64_t{1}}});
  p.insert("物件概要３鉄筋", {{"材種コード", s("3")}, {"鉄筋区分", std::int64_t{2}}});
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(p.conn());
  WallRun run(p.conn(), caches.storey);
  EXPECT_EQ(run.gradeCategory("3"), 2);
  // An unlisted grade gives no value, which callers can tell apart from a category of 0.
  EXPECT_EQ(run.gradeCategory("9"), std::nullopt);
}

}  // namespace
