// The rows the wall step writes beside 計算: the high part of the faces (高所) and the ends that
// meet a member (小口型枠). Storey 2 (code 3) names the girder G1 of the storey above.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"

namespace {

using tests::Fields;
using tests::WallProject;
using tests::s;

struct HighCase {
  const char* name;
  Fields fields;
  std::vector<std::string> rows;  // 連番, 数量, 計算式
};

class HighPlace : public testing::TestWithParam<HighCase> {};

TEST_P(HighPlace, BothFacesOfTheHighPart) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 8400", GetParam().fields);
  p.addLine("W1", "1 ", " 8400", {{"高所分高さ", s(" 1000")}});  // 1.00 × 8.40 × 2 = 16.80
  p.run();
  auto want = GetParam().rows;
  want.push_back(std::to_string(want.size() + 1) + "|16.8|'1.00*8.40*2'");
  EXPECT_EQ(p.dump("SELECT 連番, 数量, 計算式 FROM 高所 ORDER BY 連番"), want);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HighPlace,
    testing::Values(HighCase{"twoPanels", {{"高所分高さ", s(" 1500")}, {"面数", s(" 2")}}, {"1|25.2|'1.50*4.20*4'"}},  // 1.5 × 4.20 × 4
                    // 1.234 × 4.20 = 5.1828, × 4 × 3 = 62.1936
                    HighCase{"facesAndPlaces", {{"高所分高さ", s(" 1234")}, {"面数", s(" 2")}, {"個所", s(" 3")}}, {"1|62.19|'1.234*4.20*4*3'"}},
                    HighCase{"whole", {{"高所分高さ", s(" 1500")}, {"個所", s(" 1")}}, {"1|25.2|'1.50*8.40*2'"}},
                    HighCase{"zero", {{"高所分高さ", s("    0")}}, {}},  // no row, no 連番
                    HighCase{"blank", {{"高所分高さ", s("     ")}}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// A full-precast wall is calculated in pass 1 only and gets no high-place row.
TEST(HighPlaceRows, NoneForAPrecastWall) {
  WallProject p;
  p.addWall(2, "W2", {{"壁種別コード", std::int64_t{2}}});
  p.addLine("W2", "1 ", " 8400", {{"高所分高さ", s(" 1000")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT count(*) FROM 高所"), std::vector<std::string>{"0"});
}

struct EndCase {
  const char* name;
  int mode;
  const char* thickness;
  Fields fields;
  std::vector<std::string> rows;  // 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 超面積, 個所, 倍数, 合計面積, 躯体区分コード, PC区分コードサブ
};

class EndFormwork : public testing::TestWithParam<EndCase> {};

// A wall of length 5.40 and clear height 2.70 on storey 2: ends of 厚 × 5.40 along the top and
// 厚 × 2.70 at the sides; 減分型枠接続 1.00.
TEST_P(EndFormwork, CountsTheEndsThatMeetAMember) {
  WallProject p;
  p.setEndFormwork(GetParam().mode, "1");
  p.addWall(3, "W1", {{"厚", WallProject::money(GetParam().thickness)}});
  p.addWall(3, "W3", {{"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.06")}});
  p.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{4}}, {"記号", s("G1")}, {"梁成", WallProject::money("0.3")}, {"梁種別コード", std::int64_t{1}}});
  p.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{4}}, {"記号", s("G4")}, {"梁成", WallProject::money("0")}, {"梁種別コード", std::int64_t{4}}});
  p.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{4}}, {"記号", s("G5")}, {"梁成", WallProject::money("0")}, {"梁種別コード", std::int64_t{5}}});
  Fields f{{"階高", s(" 2700")}};
  for (const auto& x : GetParam().fields) f.push_back(x);
  p.addLine("W1", "2 ", " 5400", f);
  p.run();
  EXPECT_EQ(p.dump("SELECT 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 超面積, 個所, 倍数, 合計面積, 躯体区分コード, PC区分コードサブ "
                   "FROM 小口型枠 ORDER BY 連番"),
            GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndFormwork,
    testing::Values(
        // 0.20 × 5.40 = 1.08 > 1.00 at the storey's girder G1 (RC, 0.30 deep); the side's 0.20 × 2.40
        // (2.70 less the girder) = 0.48 is not.
        EndCase{"byArea", 0, "0.2", {{"接続上", s("G")}, {"接続左", s("C")}}, {"7|4|10|'1'|1.08|1|1|1.08|1|0"}},
        EndCase{"byThickness", 1, "0.2", {{"接続上", s("G")}, {"接続左", s("C")}},
                {"7|4|10|'1'|1.08|1|1|1.08|1|0", "6|3|10|'1'|0.48|1|1|0.48|1|0"}},
        EndCase{"tooThin", 1, "0.19", {{"接続上", s("G")}, {"接続左", s("C")}}, {}},
        EndCase{"wrongLetters", 1, "0.2", {{"接続上", s("C")}, {"接続左", s("G")}}, {}},
        EndCase{"srcGirder", 1, "0.2", {{"接続上", s("G")}, {"直上階部位", s("G")}, {"直上階記号寸法", s("G4")}}, {"7|4|10|'1'|1.08|1|1|1.08|1|0"}},
        EndCase{"steelGirder", 1, "0.2", {{"接続上", s("G")}, {"直上階部位", s("G")}, {"直上階記号寸法", s("G5")}}, {}},
        // A half-precast wall at the side: sub-code 1; its structure class and kind from the take-off;
        // 2 panels × 3 places: 0.20 × 2.70 = 0.54, × 6 = 3.24.
        EndCase{"halfPrecastWall", 1, "0.2",
                {{"接続右", s("W")}, {"右取合部位", s("W")}, {"右取合記号", s("W3")}, {"型枠右", s("2")}, {"接続躯体区分右", s(" 3")},
                 {"面数", s(" 2")}, {"個所", s(" 3")}},
                {"10|3|10|'2'|0.54|2|3|3.24|3|1"}}),
    [](const auto& i) { return std::string(i.param.name); });

// A top meeting a girder that names no mark (a size above, or none at the storey) counts without a
// look-up, under the storey above, the highest storey's too: with no girder taken off above it,
// the end-formwork totals leave that storey's girder formwork negative, and the run says so.
TEST(EndFormworkRows, TheHighestStoreysTopGoesToTheStoreyAbove) {
  WallProject p;
  p.setEndFormwork(1, "1");
  p.addWall(5, "W1", {{"厚", WallProject::money("0.2")}});
  p.addLine("W1", "4 ", " 5400", {{"接続上", s("G")}, {"直上階記号寸法", s("     600")}});
  p.addLine("W1", "4 ", " 5400", {{"接続上", s("G")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 集計先部位コード, 階コード, 超面積 FROM 小口型枠 ORDER BY 連番"),
            (std::vector<std::string>{"7|6|1.08", "7|6|1.08"}));  // 0.20 × 5.40, storey code 5 + 1
}

// The precast part of a half-precast wall has no end formwork; its cast part has.
TEST(EndFormworkRows, CastPartOnly) {
  WallProject p;
  p.setEndFormwork(1, "1");
  p.addWall(3, "W3", {{"厚", WallProject::money("0.3")}, {"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.06")}});
  p.addLine("W3", "2 ", " 5400", {{"階高", s(" 2700")}, {"接続左", s("C")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 超面積 FROM 小口型枠"), std::vector<std::string>{"0.81"});  // 0.30 × 2.70
}

}  // namespace
