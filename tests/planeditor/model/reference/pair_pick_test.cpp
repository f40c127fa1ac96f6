/*
 * Follows the pair picking settings from the screen's form to a record and back, from the record
 * into the settings file, and from there to a run, the mask on the reference drawing and the layer
 * rule. The last test goes the other way and fills a record from two sample lines. Each test
 * builds its own ConvertPlan, whose context holds the section lists, the reference drawing and the
 * data folder.
 */
#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/model/plan_files/pair_pick_store.h"

#include <gtest/gtest.h>


#include "tests/planeditor/model/reference/convert_plan.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
using cad::ElementNo;
using testing::ConvertPlan;

// The fixed "G" comes before the mark in the section text, which is why mark G3 reads "GG3
// 450×800" below.
start::SectionEntry beam(const std::string& mark, double w, double d) { return ConvertPlan::beamEntry("G", mark, w, d); }

TEST(PairPickSettings, RecordScreenRoundAndTheRunsSettings) {
  ConvertPlan plan;
  plan.context.data.sections[start::kBmList] = {beam("G1", 300, 600), beam("G2", 300, 700), beam("G3", 450, 800)};
  PairPickForm form = newPairPickForm(plan.context, 7);
  // Two of the three beams are 300 wide and share a row, while the section list keeps all three.
  EXPECT_EQ(form.widths, (std::vector<WidthRow>{{300, 1, ""}, {450, 1, ""}}));
  EXPECT_EQ(form.sections.size(), 3u);
  PairPickRecord r;
  r.length = {3999.5, 6000.5};
  r.widths = {{300, 0, ""}, {250, 1, "未"}};
  // Colours are held one above the line's own number: 8 admits the lines drawn with 7 below and
  // refuses the one drawn with 9.
  r.colours = {8};
  r.lineWidths = {0};
  r.pattern = 1;
  r.sectionListPos = 2;
  ASSERT_TRUE(formFromRecord(form, r));
  EXPECT_EQ(form.lengths, (std::array<std::string, 2>{"4000", "6000"}));  // halves to even
  // The rounded lengths are written back into the record, so it and the form agree: 3999.5 goes up
  // to 4000, 6000.5 down to 6000.
  EXPECT_EQ(r.length, (std::array<double, 2>{4000, 6000}));
  EXPECT_EQ(form.widths[1], (WidthRow{250, 1, "未"}));
  const PairPickRecord back = recordFromForm(plan.context, form);
  EXPECT_EQ(back.sectionIndex, 2);
  EXPECT_EQ(back.sectionText, "GG3 450×800");
  // The run: the range widened by 1, the chosen section; pattern 2 none.
  PairSettings s = pairSettingsOf(back);
  EXPECT_DOUBLE_EQ(s.lengthFrom, 3999);
  EXPECT_DOUBLE_EQ(s.lengthTo, 6001);
  EXPECT_EQ(s.convert.chosen, 2);
  PairPickRecord none = back;
  none.pattern = 2;
  EXPECT_EQ(pairSettingsOf(none).convert.chosen, -1);
  // A stored position beyond the combo fails the transfer.
  PairPickForm other = newPairPickForm(plan.context, 7);
  // Three sections take positions 0 to 2, so 3 is the first one outside.
  r.sectionListPos = 3;
  EXPECT_FALSE(formFromRecord(other, r));
  // The mask: width 0 admits 0 and 1; a colour and its complement on the background.
  const ElementNo w0 = plan.line({0, 0}, {1, 0}, 7, 0);
  const ElementNo w1 = plan.line({0, 0}, {1, 0}, 7, 1);
  // Each refused line fails on one thing: this one has the right colour but width 5, the next an
  // admitted width but colour 9.
  const ElementNo w5 = plan.line({0, 0}, {1, 0}, 7, 5);
  const ElementNo grey = plan.line({0, 0}, {1, 0}, 9, 1);
  ASSERT_TRUE(applyPairMask(plan.context, back));
  const auto& ref = plan.context.reference;
  EXPECT_TRUE(ref.passesMask(*ref.element(w0)));
  EXPECT_TRUE(ref.passesMask(*ref.element(w1)));
  EXPECT_FALSE(ref.passesMask(*ref.element(w5)));
  EXPECT_FALSE(ref.passesMask(*ref.element(grey)));
}

TEST(PairPickSettings, StoredRecordBoundsAndTheRunWithoutTheScreen) {
  ConvertPlan plan;
  plan.context.data.sections[start::kBmList] = {beam("G1", 300, 600), beam("G2", 400, 700)};
  PairPickRecord r;
  r.length = {2000, 6000};
  r.widths = {{300, 1, ""}, {400, 0, ""}};
  r.layers = {"B1"};
  r.pattern = 1;
  r.sectionListPos = 1;
  plan_files::PickSetting s;
  ASSERT_TRUE(plan_files::storedFromRecord(r, s));
  ASSERT_TRUE(plan_files::savePickSetting(plan.context.dataFolder(), 7, 0, s));
  PairPickRecord read;
  const auto run = plan_files::storedPairSettings(plan.context, 7, &read);
  ASSERT_TRUE(run);
  EXPECT_DOUBLE_EQ(run->lengthFrom, 2000) << "as stored: the all-member run does not widen it";
  EXPECT_DOUBLE_EQ(run->lengthTo, 6000);
  EXPECT_EQ(run->convert.chosen, 1);
  EXPECT_EQ(read.layers, std::vector<std::string>{"B1"});
  // Lists over their bounds are neither stored nor read.
  PairPickRecord big = r;
  big.colours.assign(33, 1);
  EXPECT_FALSE(plan_files::storedFromRecord(big, s));
  s.colorList.assign(33, 1);
  EXPECT_FALSE(plan_files::recordFromStored(s, read));
  // A damaged file: no settings, the screen keeps its defaults.
  {
    // Truncating replaces the settings saved above, and the block closes the stream so that the
    // text is written out before it is read.
    std::ofstream damaged(plan.context.dataFolder() / plan_files::kPickSettingsFile, std::ios::trunc);
    damaged << "[SpPickTempSetting]\r\nPkBmLen=abc,1\r\n";
  }
  EXPECT_FALSE(plan_files::storedPairSettings(plan.context, 7));
}

TEST(PairPickSettings, LayerRuleExactNamesOrNone) {
  ConvertPlan plan;
  const ElementNo a = plan.line({0, 0}, {1, 0}, 7, 1, "B");
  const ElementNo b = plan.line({0, 0}, {1, 0}, 7, 1, "B1");
  const ElementNo c = plan.line({0, 0}, {1, 0}, 7, 1, "");
  PairPickRecord r;
  r.layers = {"B1"};
  // B is the start of B1 and still refused: names are compared whole.
  EXPECT_EQ(layerRuleKeeps(plan.context.reference, r, {a, b, c}), std::vector<ElementNo>{b});
  r.layers.clear();
  EXPECT_EQ(layerRuleKeeps(plan.context.reference, r, {a, b, c}).size(), 3u);
  // With the switch off the names stay in the record but filter nothing.
  r.use[kUseLayer] = 0;
  r.layers = {"B1"};
  EXPECT_EQ(layerRuleKeeps(plan.context.reference, r, {a, b, c}).size(), 3u);
}

TEST(PairPickSamples, LinesWithinOneDegreeArcsAndWhatTheyAdd) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  const ElementNo first = plan.line({0, 0}, {5000, 0}, 7, 0, "B1");
  // Rises by 0.5°, the next line by 2°; only the first is close enough to the sample's direction.
  const ElementNo half = plan.line({0, 300}, {4800, 300 + 4800 * std::tan(0.5 * 3.14159265 / 180)}, 8, 2, "B2");
  const ElementNo two = plan.line({0, 300}, {4800, 300 + 4800 * std::tan(2 * 3.14159265 / 180)});
  const ElementNo arc = ref.addArc({0, 0}, 5000, 0, 90);
  EXPECT_EQ(sampleSecondCandidates(ref, first, {first, half, two, arc}), std::vector<ElementNo>{half});
  // Arcs pair by their centres: 0.5 apart is accepted though the radii are 5000 and 5300, 5 apart
  // is not.
  const ElementNo arc2 = ref.addArc({0.5, 0}, 5300, 0, 90);
  const ElementNo arcFar = ref.addArc({5, 0}, 5300, 0, 90);
  EXPECT_EQ(sampleSecondCandidates(ref, arc, {arc, arc2, arcFar, first}), std::vector<ElementNo>{arc2});
  // 300 apart, 5000 and 4800 long, range 0–0 before.
  const ElementNo parallel = plan.line({100, 300}, {4900, 300}, 8, 2, "B2");
  PairPickRecord r;
  r.widths = {{450, 1, ""}};
  const PairPickRecord before = r;
  EXPECT_FALSE(learnFromSamples(ref, first, first, r));
  EXPECT_EQ(r, before);
  ASSERT_TRUE(learnFromSamples(ref, first, parallel, r));
  // An empty range takes the two lengths as they are; widening it from 0 would leave the lower
  // bound at 0.
  EXPECT_EQ(r.length, (std::array<double, 2>{4800, 5000}));
  EXPECT_EQ(r.widths, (std::vector<WidthRow>{{450, 1, ""}, {300, 1, "未"}}));
  EXPECT_EQ(r.colours, (std::vector<int>{8, 9}));
  EXPECT_EQ(r.lineWidths, (std::vector<int>{1, 2}));  // width 0 as 1
  EXPECT_EQ(r.layers, (std::vector<std::string>{"B1", "B2"}));
  EXPECT_DOUBLE_EQ(r.undefinedSize, 300);
  // A second pair only widens; a row within 1 is ticked, not added.
  r.widths[1].ticked = 0;
  const ElementNo shorter = plan.line({0, 5000}, {3000, 5000});
  // The gap of 300.6 is 0.6 from the 300 row, so that row is ticked again.
  const ElementNo partner = plan.line({0, 5300.6}, {3000, 5300.6});
  ASSERT_TRUE(learnFromSamples(ref, shorter, partner, r));
  EXPECT_EQ(r.length, (std::array<double, 2>{3000, 5000}));
  EXPECT_EQ(r.widths.size(), 2u);
  EXPECT_EQ(r.widths[1].ticked, 1);
}

}  // namespace
}  // namespace planeditor::model::reference
