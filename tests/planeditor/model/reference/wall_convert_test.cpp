// The wall conversion: its settings on the shared record of the pair conversions (the storey's
// thicknesses, the wall texts, the stored "PkWl" keys, the colour rule's pivot 12) and the pair
// engine's wall run (outlines, ends, offsets).
#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/model/plan_files/pair_pick_store.h"
#include "tests/planeditor/model/reference/convert_plan.h"

namespace planeditor::model::reference {
namespace {

using testing::ConvertPlan;
namespace pf = plan_files;

start::SectionEntry wall(const std::string& mark, double t) {
  start::SectionEntry e;
  e.kindCode = "W";
  e.mark = mark;
  e.floorText = "1";
  e.floorIdx = 1;
  e.sizes = {t};
  return e;
}

TEST(WallPickSettings, ThicknessesTextsStoredKeysAndPivot) {
  ConvertPlan plan;
  plan.context.data.sections[start::kWalList] = {wall("W15", 150), wall("W15A", 150), wall("W20", 200)};
  PairPickForm f = newPairPickForm(plan.context, 8);
  ASSERT_EQ(f.widths.size(), 2u) << "two entries of one thickness: one ticked row";
  EXPECT_EQ(f.widths[0], (WidthRow{150, 1, ""}));
  EXPECT_EQ(f.sections, (std::vector<std::string>{"WW15 150", "WW15A 150", "WW20 200"}));
  // The colour combo: palette entries 0 to 15 for walls (all 32 for beams); a stored colour
  // beyond them does not fit the screen.
  EXPECT_EQ(f.palette.size(), 16u);
  EXPECT_EQ(newPairPickForm(plan.context, 7).palette.size(), 32u);
  {
    PairPickForm g = newPairPickForm(plan.context, 8);
    PairPickRecord beyond;
    beyond.colours = {17};
    EXPECT_FALSE(formFromRecord(g, beyond));
    beyond.colours = {16};
    EXPECT_TRUE(formFromRecord(g, beyond));
  }
  EXPECT_EQ(checkPairForm(f, kWallPickTexts), std::string("検索対象のサイズ(壁長)を入力してください"));
  f.lengths = {"2000", "6000"};
  for (auto& r : f.widths) r.ticked = 0;
  EXPECT_EQ(checkPairForm(f, kWallPickTexts), std::string("検索対象のサイズ(壁厚)を入力してください"));
  f.undefinedText = "150";
  EXPECT_EQ(addWidthRow(f, kWallPickTexts), std::string("同一サイズ(壁厚)が既に登録されています"));
  f.widths[0].ticked = 1;
  f.layerList = {"KABE"};
  f.pattern = 1;
  f.sectionLine = 2;
  // Stored under the wall keys, read back, the chosen line through the storey's sections.
  const PairPickRecord r = recordFromForm(plan.context, f);
  EXPECT_EQ(r.sectionIndex, 2);
  pf::PickSetting s;
  ASSERT_TRUE(plan_files::storedFromRecord(r, s));
  ASSERT_TRUE(pf::savePickSetting(plan.context.dataFolder(), 8, 0, s));
  PairPickRecord back;
  const auto run = plan_files::storedPairSettings(plan.context, 8, &back);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->lengthFrom, 2000) << "as stored: the all-member run does not widen it";
  EXPECT_EQ(run->lengthTo, 6000);
  EXPECT_EQ(run->convert.chosen, 2);
  EXPECT_EQ(back.layers, f.layerList);
  EXPECT_FALSE(plan_files::storedPairSettings(plan.context, 7, nullptr)) << "no beam settings stored";
  // The wall rule's colour pivot is entry 12: a colour whose complement is entry 12's admits it.
  auto& ref = plan.context.reference;
  ASSERT_TRUE(ref.setPaletteColor(5, ~ref.paletteColor(12) & 0xFFFFFF));
  PairPickRecord colours;
  colours.use = {1, 0, 0, 0};
  colours.colours = {6};
  ASSERT_TRUE(applyPairMask(plan.context, colours, rulePivotOf(8)));
  const auto a = plan.line({0, 0}, {10, 0}, 12);
  const auto b = plan.line({0, 0}, {10, 0}, 3);
  ref.maskedSelect({-1, -1, 11, 1}, 1, false);
  const auto found = ref.selectElements();
  EXPECT_NE(std::find(found.begin(), found.end(), a), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), b), found.end());
  EXPECT_EQ(rulePivotOf(7), 0);
}

}  // namespace
}  // namespace planeditor::model::reference

namespace planeditor::model::reference {
namespace {

namespace mm = member;

// The wall run of the pair engine with the wall settings: outlines, ends and offsets.
TEST(WallConvert, OutlinesEndsAndOffsets) {
  {
    // 150 apart over a common 3000, the one line within the other's extent: the outline is the
    // inner line shortened by 10 at each end.
    ConvertPlan plan;
    const auto a = plan.line({1000, -75}, {4000, -75});
    const auto b = plan.line({500, 75}, {4500, 75});
    PairSettings s;
    s.widths = {{150, 1, ""}};
    s.lengthTo = 10000;
    std::vector<PickLine> lines = pickLines(plan.context.reference, {a, b});
    pairLines(lines, s.widths);
    const auto outlines = buildOutlines(lines, s.widths);
    ASSERT_EQ(outlines.size(), 2u) << "both orders of the pair";
    double lo = 1e9, hi = -1e9;
    for (const auto& p : outlines[0].corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    EXPECT_NEAR(lo, 1010, 1e-6);
    EXPECT_NEAR(hi, 3990, 1e-6);
    // The nested one of the two goes: one outline, one wall on Y1.
    const Recognised rec = recognisePairs(plan.context, kWallPairs, {a, b}, s);
    EXPECT_EQ(rec.outlines.size(), 1u);
  }
  {
    // A wall 200 thick between y = 2000 and 2200 on an auxiliary line at y = 2050: the centre
    // line 50 above it at both ends, the ends on the two grid lines it crosses.
    ConvertPlan plan;
    plan.context.data.sections[start::kWalList] = {wall("W20", 200)};
    grid::BlineRecord aux;
    aux.endX = {-1000, 7000};
    aux.endY = {2050, 2050};
    ASSERT_TRUE(grid::planGridOps(plan.context).makeBline(4, aux).ok);
    const auto a = plan.line({-100, 2000}, {6100, 2000});
    const auto b = plan.line({-100, 2200}, {6100, 2200});
    PairSettings s;
    s.widths = {{200, 1, ""}};
    s.lengthTo = 10000;
    auto tables = prepareConvert(plan.context, mm::kWall);
    ASSERT_TRUE(tables);
    const PairRun r = convertPairs(plan.context, kWallPairs, {a, b}, *tables, s);
    EXPECT_EQ(r.tally.made, 1);
    const auto heads = plan.context.plan.groupHeads("8#");
    ASSERT_EQ(heads.size(), 1u);
    mm::SpProperty property;
    mm::I4 id = 0;
    ASSERT_EQ(mm::ReadSpUserArea(plan.context.plan, property, heads[0], mm::kWall, id), 0);
    const auto& line = property.current<mm::SpWallInf>().Line;
    EXPECT_NEAR(line.EndY[0], 50, 1e-6);
    EXPECT_NEAR(line.EndY[1], 50, 1e-6);
    EXPECT_EQ(plan.context.plan.element(heads[0])->heads, "8#1#W#W20");
  }
}

}  // namespace
}  // namespace planeditor::model::reference
