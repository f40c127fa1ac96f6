// The wall conversion's settings: the screen's table of thicknesses and its buttons, the record
// to screen and back, the stored keys, the run's length range and the element mask of the rules.
#include "planeditor/model/reference/line_member_pick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/pick_settings.h"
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

TEST(WallPickSettings, TheThicknessTableAndItsButtons) {
  ConvertPlan plan;
  plan.context.data.sections[start::kWalList] = {wall("W15", 150), wall("W15A", 150), wall("W20", 200)};
  LineMemberPickForm f = newLineMemberForm(plan.context, kWallMembers);
  // Two entries of one thickness: one ticked row; the section combo lists both.
  ASSERT_EQ(f.rows.size(), 2u);
  EXPECT_EQ(f.rows[0], (SizeRow{150, 1, ""}));
  EXPECT_EQ(f.rows[1], (SizeRow{200, 1, ""}));
  EXPECT_EQ(f.sections, (std::vector<std::string>{"WW15 150", "WW15A 150", "WW20 200"}));
  EXPECT_TRUE(f.use[0] && f.use[1] && f.use[2] && f.use[3]);
  EXPECT_EQ(f.widthNames.size(), 20u);
  // An added thickness is "未" and not ticked; the same again is refused; only "未" rows go.
  f.undefinedText = "180";
  EXPECT_EQ(addSizeRow(f, kWallMembers), std::nullopt);
  EXPECT_EQ(f.rows.back(), (SizeRow{180, 0, "未"}));
  EXPECT_TRUE(f.undefinedText.empty());
  f.undefinedText = "150";
  EXPECT_EQ(addSizeRow(f, kWallMembers), std::string("同一サイズ(壁厚)が既に登録されています"));
  EXPECT_EQ(f.rows.size(), 3u);
  EXPECT_EQ(deleteSizeRow(f, 0), std::string(kNotDeletable));
  EXPECT_EQ(deleteSizeRow(f, 2), std::nullopt);
  EXPECT_EQ(f.rows.size(), 2u);
  // Rules: a text once without regard to case; a colour once.
  addRuleText(f.layerList, "Kabe");
  addRuleText(f.layerList, "KABE");
  EXPECT_EQ(f.layerList, std::vector<std::string>{"Kabe"});
  deleteRuleText(f.layerList, "kabe");
  EXPECT_TRUE(f.layerList.empty());
  f.colorItem = 3;
  addRuleColor(f);
  addRuleColor(f);
  EXPECT_EQ(f.colorList, std::vector<int>{3});
}

TEST(WallPickSettings, ConfirmWantsLengthsAndATickedThickness) {
  ConvertPlan plan;
  LineMemberPickForm f = newLineMemberForm(plan.context, kWallMembers);
  EXPECT_TRUE(f.rows.empty()) << "a storey without wall sections";
  EXPECT_EQ(checkLineMemberForm(f, kWallMembers), std::string("検索対象のサイズ(壁長)を入力してください"));
  f.lengths = {"2000", "6000"};
  EXPECT_EQ(checkLineMemberForm(f, kWallMembers), std::string("検索対象のサイズ(壁厚)を入力してください"));
  f.undefinedText = "150";
  addSizeRow(f, kWallMembers);
  EXPECT_NE(checkLineMemberForm(f, kWallMembers), std::nullopt) << "an added row takes part once ticked";
  f.rows[0].ticked = 1;
  EXPECT_EQ(checkLineMemberForm(f, kWallMembers), std::nullopt);
}

TEST(WallPickSettings, TickedThicknessesAndTheRunsRange) {
  const std::vector<SizeRow> rows{{3000.5, 1, ""}, {200, 0, "未"}};
  struct Case {
    double d;
    bool ticked;
  } cases[] = {{2999.6, true}, {3001.4, true}, {2999.5, false}, {3001.5, false}, {200, false}, {150.4, false}};
  for (const auto& c : cases) EXPECT_EQ(isTickedWidth(rows, c.d), c.ticked) << c.d;
  EXPECT_TRUE(isTickedWidth(std::vector<SizeRow>{{150, 1, ""}}, 150.4));
  EXPECT_FALSE(isTickedWidth(std::vector<SizeRow>{{150, 1, ""}}, 151.0)) << "exactly 1 apart is not within 1";

  LineMemberSettings s;
  s.lengthRange = {2000, 6000};
  s.pattern = 2;
  s.sectionIndex = 4;
  const LineMemberSettings run = runSettings(s);
  EXPECT_EQ(run.lengthRange, (std::array<double, 2>{1999, 6001}));
  EXPECT_EQ(run.sectionIndex, -1) << "変換無し: no chosen section";
  EXPECT_TRUE(run.inRange(1999.5));
  EXPECT_FALSE(s.inRange(1999.5));
}

TEST(WallPickSettings, RecordScreenAndStoredKeysRoundTrip) {
  ConvertPlan plan;
  plan.context.data.sections[start::kWalList] = {wall("W15", 150), wall("W20", 200)};
  LineMemberPickForm f = newLineMemberForm(plan.context, kWallMembers);
  f.lengths = {"1000", "8000.4"};
  f.use = {true, false, true, true};
  f.colorList = {2, 13};
  f.typeList = {f.lineTypeNames.at(2)};
  f.widthList = {"1", "3"};
  f.layerList = {"KABE", "W-2"};
  f.pattern = 1;
  f.sectionLine = 1;
  f.noUndefined = true;
  f.rows.push_back({180, 1, "未"});
  LineMemberSettings s;
  ASSERT_TRUE(readLineMemberForm(plan.context, f, s));
  EXPECT_EQ(s.lengthRange, (std::array<double, 2>{1000, 8000.4}));
  EXPECT_EQ(s.lineTypes, std::vector<int>{2});
  EXPECT_EQ(s.widths, (std::vector<int>{1, 3}));
  EXPECT_EQ(s.sectionListPos, 1);
  EXPECT_EQ(s.sectionIndex, 1) << "the section list index of WW20";
  EXPECT_EQ(s.sectionText, "WW20 200");

  pf::PickSetting stored;
  storeSettings(s, stored);
  ASSERT_TRUE(pf::savePickSetting(plan.context.dataFolder(), 8, 0, stored));
  pf::PickSetting back;
  ASSERT_TRUE(pf::readPickSetting(plan.context.dataFolder(), 8, 0, back));
  const LineMemberSettings read = settingsFromStored(back);
  EXPECT_EQ(read.sizes, s.sizes);
  EXPECT_EQ(read.colors, s.colors);
  EXPECT_EQ(read.layers, s.layers);
  EXPECT_EQ(read.pattern, 1);
  EXPECT_TRUE(read.noUndefined);

  // Back onto a new screen: the lengths rounded halves to even and shown above 0.
  LineMemberSettings shown = read;
  LineMemberPickForm g = newLineMemberForm(plan.context, kWallMembers);
  EXPECT_TRUE(fillLineMemberForm(g, shown));
  EXPECT_EQ(g.lengths, (std::array<std::string, 2>{"1000", "8000"}));
  EXPECT_EQ(g.typeList, f.typeList);
  EXPECT_EQ(g.rows.size(), 3u);
  EXPECT_EQ(g.sectionLine, 1);
  EXPECT_FALSE(g.use[1]);
  // A stored line type the combo does not have: filled as far as it goes, and said.
  shown.lineTypes = {99};
  EXPECT_FALSE(fillLineMemberForm(g, shown));

  // Lists longer than the record holds are refused.
  f.colorList.assign(33, 1);
  EXPECT_FALSE(readLineMemberForm(plan.context, f, s));
}

TEST(WallPickSettings, TheMaskOfTheRules) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  LineMemberSettings s;
  s.colors = {3};  // palette entry 2
  s.widths = {0, 4};
  s.lineTypes = {1};
  PickMask m = lineMemberMask(ref, s);
  EXPECT_EQ(m.kinds, (std::vector<int>{2, 5, 4}));
  ASSERT_TRUE(m.colors);
  for (const int c : *m.colors) EXPECT_EQ(ref.paletteColor(c), ref.paletteColor(2));
  EXPECT_NE(std::find(m.colors->begin(), m.colors->end(), 2), m.colors->end());
  EXPECT_EQ(*m.widths, (std::vector<int>{0, 1, 4}));
  ASSERT_TRUE(m.lineTypes);
  EXPECT_NE(std::find(m.lineTypes->begin(), m.lineTypes->end(), 0), m.lineTypes->end()) << "the solid line at 0 and 1";
  // The complement of entry 12's colour admits entry 12's colour.
  const std::uint32_t inverse = ~ref.paletteColor(12) & 0xFFFFFF;
  ASSERT_TRUE(ref.setPaletteColor(5, inverse));
  s.colors = {6};
  m = lineMemberMask(ref, s);
  ASSERT_TRUE(m.colors);
  EXPECT_NE(std::find(m.colors->begin(), m.colors->end(), 12), m.colors->end());
  // Empty lists and switches off set no condition.
  s = {};
  m = lineMemberMask(ref, s);
  EXPECT_FALSE(m.colors || m.lineTypes || m.widths);

  // The layer rule keeps exact names only.
  const auto a = plan.line({0, 0}, {10, 0}, 7, 1, "B");
  const auto b = plan.line({0, 0}, {10, 0}, 7, 1, "B1");
  const auto c = plan.line({0, 0}, {10, 0}, 7, 1, "");
  s.layers = {"B1"};
  EXPECT_EQ(keepRuleLayers(ref, {a, b, c}, s), std::vector<platform::cad::ElementNo>{b});
  s.use[kUseLayer] = 0;
  EXPECT_EQ(keepRuleLayers(ref, {a, b, c}, s).size(), 3u);
}

TEST(WallPickSettings, TwoSampleShapes) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  const auto first = plan.line({0, 0}, {5000, 0}, 3, 1, "KABE");
  const auto second = plan.line({100, 300}, {4900, 300}, 3, 2, "KABE2");
  const auto slight = plan.line({0, 600}, {5000, 600 + 5000 * std::tan(0.5 * 3.141592654 / 180)});
  const auto steep = plan.line({0, 900}, {5000, 900 + 5000 * std::tan(2.0 * 3.141592654 / 180)});
  EXPECT_EQ(secondShapeCandidates(ref, first, {first, second, slight, steep}),
            (std::vector<platform::cad::ElementNo>{second, slight}))
      << "0.5 degrees off is taken, 2 degrees not, the first itself never";

  LineMemberSettings s;  // range 0-0, no rows
  takeSampleShapes(ref, first, second, s);
  EXPECT_EQ(s.lengthRange, (std::array<double, 2>{4800, 5000}));
  ASSERT_EQ(s.sizes.size(), 1u);
  EXPECT_EQ(s.sizes[0], (SizeRow{300, 1, "未"}));
  EXPECT_EQ(s.undefinedSize, 300);
  EXPECT_EQ(s.colors, std::vector<int>{4});
  EXPECT_EQ(s.widths, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.layers, (std::vector<std::string>{"KABE", "KABE2"}));
  // Again: nothing is added twice; a row within 1 is ticked, not added.
  s.sizes[0] = {300.5, 0, ""};
  takeSampleShapes(ref, first, second, s);
  EXPECT_EQ(s.sizes, (std::vector<SizeRow>{{300.5, 1, ""}}));
  EXPECT_EQ(s.colors.size(), 1u);
  EXPECT_EQ(s.layers.size(), 2u);
  EXPECT_EQ(s.lengthRange, (std::array<double, 2>{4800, 5000}));

  // Concentric arcs: the gap of the radii.
  const auto a1 = ref.addArc({0, 0}, 3000, 0, 90);
  const auto a2 = ref.addArc({0.5, 0}, 3150, 0, 90);
  const auto other = ref.addArc({10, 0}, 3150, 0, 90);
  EXPECT_EQ(secondShapeCandidates(ref, a1, {a1, a2, other}), std::vector<platform::cad::ElementNo>{a2});
  LineMemberSettings arcs;
  takeSampleShapes(ref, a1, a2, arcs);
  ASSERT_EQ(arcs.sizes.size(), 1u);
  EXPECT_EQ(arcs.sizes[0].value, 150);
  EXPECT_NEAR(arcs.lengthRange[0], 3000 * 3.141592654 / 2, 0.01);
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
    LineMemberSettings s;
    s.sizes = {{150, 1, ""}};
    s.lengthRange = {0, 10000};
    std::vector<PickLine> lines = pickLines(plan.context.reference, {a, b});
    pairLines(lines, s.sizes);
    const auto outlines = buildOutlines(lines, s.sizes);
    ASSERT_EQ(outlines.size(), 2u) << "both orders of the pair";
    double lo = 1e9, hi = -1e9;
    for (const auto& p : outlines[0].corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    EXPECT_NEAR(lo, 1010, 1e-6);
    EXPECT_NEAR(hi, 3990, 1e-6);
    // The nested one of the two goes: one outline, one wall on Y1.
    const Recognised rec = recognisePairs(plan.context, kWallPairs, {a, b}, pairSettingsOf(s));
    EXPECT_EQ(rec.outlines.size(), 1u);
  }
  {
    // A wall 200 thick between y = 2000 and 2200 on an auxiliary line at y = 2050: the centre
    // line 50 above it at both ends, the ends on the two grid lines it crosses.
    ConvertPlan plan;
    start::SectionEntry w;
    w.kindCode = "W";
    w.mark = "W20";
    w.floorIdx = 1;
    w.floorText = "1";
    w.sizes = {200};
    plan.context.data.sections[start::kWalList] = {w};
    grid::BlineRecord aux;
    aux.endX = {-1000, 7000};
    aux.endY = {2050, 2050};
    ASSERT_TRUE(grid::planGridOps(plan.context).makeBline(4, aux).ok);
    const auto a = plan.line({-100, 2000}, {6100, 2000});
    const auto b = plan.line({-100, 2200}, {6100, 2200});
    LineMemberSettings s;
    s.sizes = {{200, 1, ""}};
    s.lengthRange = {0, 10000};
    auto tables = prepareConvert(plan.context, mm::kWall);
    ASSERT_TRUE(tables);
    const PairRun r = convertPairs(plan.context, kWallPairs, {a, b}, *tables, pairSettingsOf(s));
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
