/*
 * Runs YukaMashi_Hari over one beam span and checks the concrete, formwork and bar records it adds
 * to the run. The fixture holds the floor standard, stock lengths, one beam and one slab; its
 * length, sides and adjustments are packed into the span when convert() is called, so a test
 * changes them first. Row 0 of the result is the main record and the reinforcement records follow
 * it.
 */
#include "estimator/plan_link/import/thickening_buildup.h"

#include <gtest/gtest.h>

namespace estimator::plan_link::import {
namespace {

// Beam G12 of storey 3 (400 wide), a placed slab S1 beside it with reinforcement 13 and 10 at 200;
// the floor standard's main bars 13 mm, 40 diameters plus 100, in 5.5 m stock lengths.
class BuildUpOnBeam : public testing::Test {
 protected:
  void SetUp() override {
    auto& f = run.thickening.kijun.floor;
    f.texts = {{"主筋鉄筋名称", "RB"},       {"主筋固定径", "13"},     {"主筋定着長さ", "40D"},  {"主筋定着長さ２", "100"},
               {"主筋継手長さ", "S1"},       {"主筋真数中間部本数", "2"}, {"主筋真数端部本数", "1"}, {"補強筋鉄筋名称", "ST"},
               {"補強筋定着長さ", "2S2"},    {"補強筋定着長さ２", "0"}, {"補強筋真数タイプ", "0"}, {"補強筋真数固定ピッチ", "250"}};
    f.codes = {{"コンクリート強度タイプ", 1}, {"補強筋径タイプ", 0}, {"補強筋タイプ", 0}, {"補強筋外周タイプ", 0}};
    // The 13 mm main bar is under this limit and so takes the 5.5 m stock. With 7.0 m the 6.02 m
    // bar in MainRecord would need no joint.
    run.thickening.tables.smallDiameter = 16;
    run.thickening.tables.smallStock = 5.5;
    run.thickening.tables.largeStock = 7.0;
    run.beams.push_back({"G", "G12", " 3", {"400", "700"}, {}, "1"});
    run.members.lists[MemberIndex::S].push_back({"7", "S", "S1", " 3", "", "", {}});
    // Looks the item up in list at call time, so a test may still change list after SetUp. Another
    // mark or an item not in the map gives a single blank.
    run.thickening.slabListItem = [this](std::string_view mark, const char* item) {
      const auto it = list.find(item);
      return mark == "S1" && it != list.end() ? it->second : std::string(" ");
    };
  }
  const std::vector<ZaRow>& convert() {
    PlacedSlabSpan span{beam, "G ", "G12     ", "", "   42", 1, "X1-X2", " 3", length, sides, adjustLeft, adjustRight};
    YukaMashi_Hari(run, span);
    return run.floorBuildUp.rows();
  }
  ImportRun run;
  TextRecord beam;
  long long length = 5400, adjustLeft = 120, adjustRight = 80;
  int sides = 2;
  std::map<std::string, std::string> list = {{"短辺上中央径１", "13"}, {"短辺上中央径２", "10"}, {"短辺上中央材種１", "A"},
                                             {"短辺上中央材種２", "B"}, {"短辺上中央ピッチ", "200"}};
};

TEST_F(BuildUpOnBeam, MainRecord) {
  const auto& r = convert();
  // One main record plus one for each of the two slab diameters; the assertion also guards the
  // indexing below.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][kZaBui], "G ");
  EXPECT_EQ(r[0][kZaKigou], "G12U    ");
  EXPECT_EQ(r[0][kZaConH], " 100");  // (120 + 80) / 2
  EXPECT_EQ(r[0][kZaConW], "  400");
  EXPECT_EQ(r[0][kZaFormW], "  100");
  EXPECT_EQ(r[0][kZaFormBaisu], " 2");
  EXPECT_EQ(r[0][kZaAnchor], " 620");  // 40 × 13 + 100
  // 5.40 + 0.62 = 6.02 over 5.5 m: one joint
  EXPECT_EQ(r[0][kZaLap], "  S1");
  EXPECT_EQ(r[0][kZaJoints], " 10");
  EXPECT_EQ(r[0][kZaCount], " 2");
  // The member name stands on the main record and stays blank on the reinforcement that follows.
  EXPECT_EQ(r[1][kZaBui], "  ");
}

TEST_F(BuildUpOnBeam, ShortSpanNoJointAndOneSide) {
  length = 4000;  // 4.62 m
  sides = 1;
  adjustLeft = 75;
  adjustRight = 0;
  const auto& r = convert();
  // With one side the 75 is taken whole; the halving used for two sides would give 37.5.
  EXPECT_EQ(r[0][kZaConH], "  75");
  EXPECT_EQ(r[0][kZaJoints], "   ");
  EXPECT_EQ(r[0][kZaCount], " 1");
}

struct ReinforcementCase {
  const char* name;
  const char* d1;
  const char* d2;
  int type;
  std::vector<std::vector<const char*>> records;  // 径１, 材種, 鉄筋長さ, 真数
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const ReinforcementCase& c, std::ostream* os) { *os << c.name; }
class Reinforcement : public BuildUpOnBeam, public testing::WithParamInterface<ReinforcementCase> {};

TEST_P(Reinforcement, Records) {
  const auto& c = GetParam();
  list["短辺上中央径１"] = c.d1;
  list["短辺上中央径２"] = c.d2;
  run.thickening.kijun.floor.codes["補強筋タイプ"] = c.type;
  length = 3000;
  const auto& r = convert();
  // The extra one is the main record, hence the i + 1 below.
  ASSERT_EQ(r.size(), c.records.size() + 1);
  for (std::size_t i = 0; i < c.records.size(); ++i) {
    EXPECT_EQ(r[i + 1][kZaDia1], c.records[i][0]) << i;
    // The grade travels with its diameter: in SmallerFirst the 13 mm bar comes out first and
    // brings grade B along. Equal diameters still give two records, but with diameter and grade
    // blank.
    EXPECT_EQ(r[i + 1][kZaGrade], c.records[i][1]) << i;
    EXPECT_EQ(r[i + 1][kZaBarLen], c.records[i][2]) << i;
    // Two diameters share the 16 bars as 8 and 8, while type 2 doubles this to 16 each.
    EXPECT_EQ(r[i + 1][kZaCount], c.records[i][3]) << i;
  }
}

// 3000 / 200 = 15 gaps, 16 bars shared out between the two diameters; the enclosing length
// 400 + 2 × 100
INSTANTIATE_TEST_SUITE_P(
    Cases, Reinforcement,
    testing::Values(ReinforcementCase{"TwoDiameters", "13", "10", 0, {{"13", "A", "  600", " 8"}, {"10", "B", "  600", " 8"}}},
                    ReinforcementCase{"SmallerFirst", "10", "13", 0, {{"13", "B", "  600", " 8"}, {"10", "A", "  600", " 8"}}},
                    ReinforcementCase{"DoubledHooks", "13", "10", 2, {{"13", "A", "  100", "16"}, {"10", "B", "  100", "16"}}},
                    ReinforcementCase{"OneDiameter", "13", "", 0, {{"13", "A", "  600", "16"}}},
                    ReinforcementCase{"EqualDiameters", "10", "10", 0, {{"  ", " ", "  600", " 8"}, {"  ", " ", "  600", " 8"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildUpOnBeam, CountTypeNotANumberStopsBeforeAnyRecord) {
  run.thickening.kijun.floor.texts["補強筋真数タイプ"] = "";
  // An empty text is not a number. The conversion still returns normally, with no main record
  // either, and leaves one error naming the setting.
  EXPECT_TRUE(convert().empty());
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("補強筋真数タイプ"), std::string::npos);
}

}  // namespace
}  // namespace estimator::plan_link::import
