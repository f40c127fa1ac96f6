// Continuous footings ("DK008.CSV") and beams ("DK009.CSV") without a root, over the footing
// fixture's grid X1–X3 (0, 6000, 12000) and Y1–Y2 (0, 5000).
#include <gtest/gtest.h>

#include "planeditor/calc/earthwork/area_root_calc.h"
#include "planeditor/calc/earthwork/beam_root_calc.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace mm = planeditor::model::member;
using tests::soil_text::fields;
using tests::soil_text::lines;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;

// Three beams without a root differ in their section code, and the code alone picks the standard
// set their line carries: FG takes rootStand[2], fb takes rootStand[3], X takes none. The line for
// X is also shorter, 37 fields against 40.
TEST(DelBeamText, TheStandardGroundworkOfTheRootKindItsCodeGives) {
  FootingPlan p;
  // The two sets share no number, so a line filled from the wrong set shows at once: beam 11 must
  // read 40, 50, 60 and beam 12 must read 30, 20, 10.
  p.stand.rootStand[2] = {40, 50, 60, 0, 0, 0};
  p.stand.rootStand[3] = {30, 20, 10, 0, 0, 0};
  auto& beams = p.data.sections[planeditor::model::start::kBmList];
  // The code "fb" is in small letters on purpose: it must still find its root kind.
  beams = {sectionEntry("FG", "FG1", 0, {400, 900}), sectionEntry("fb", "fb1", 0, {300, 600}),
           sectionEntry("X", "X1", 0, {300, 600})};
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kBeam, 12, "fb", -2, 1, {6000, 0}, {12000, 0});
  p.linear(mm::kBeam, 13, "X", -2, 2, {0, 5000}, {6000, 5000});
  const auto model = p.prepare({});
  // Fatal, because the next lines index into the list.
  ASSERT_EQ(model.floors[0].beams.size(), 3u);
  EXPECT_EQ(model.floors[0].beams[0].xLabel, "X1-X2") << "beams along the line list, labelled";
  EXPECT_EQ(model.floors[0].beams[0].yLabel, "Y1");
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::delBeamText(model, text, skipped));
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 3u);
  struct Want {
    const char* id;
    std::size_t count;
    const char* conc;
    const char* grv;
    const char* over;
  } want[] = {{"11", 40, "40", "50", "60"}, {"12", 40, "30", "20", "10"}, {"13", 37, "0", "0", "0"}};
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const auto f = fields(ls[i]);
    ASSERT_EQ(f.size(), want[i].count) << want[i].id;
    EXPECT_EQ(f[0], want[i].id);
    EXPECT_NE(ls[i].back(), '\t') << "no tab at the end";
    // Beam 13 stops here: its line ends at field 36, and the loops below read up to field 39.
    if (want[i].count != 40) continue;
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[25], want[i].conc);
    EXPECT_EQ(f[26], want[i].grv);
    EXPECT_EQ(f[27], want[i].over);
    for (int k = 28; k <= 39; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
  }
}

// Each footing's line names the beam that runs along it, and that beam's width, only where the
// footing's shape allows it; the three footings take the three outcomes.
TEST(DelAreaFootingText, TheBeamAlongAFootingOfShapeIOrJ) {
  FootingPlan p;
  p.stand.rootStand[1] = {45, 55, 65, 0, 0, 0};
  p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900}),
                                                 sectionEntry("FB", "FB1", 0, {300, 600})};
  auto& cont = p.data.sections[planeditor::model::start::kContFootingList];
  // The second size is what separates N2 (200) from N1 (0): with it set, the beam is still named
  // but its width stays empty.
  cont = {sectionEntry("N", "N1", 0, {600, 0, 800}), sectionEntry("N", "N2", 0, {600, 200, 800}),
          sectionEntry("N", "N3", 0, {600, 0, 800})};
  cont[0].text = "i";
  cont[1].text = "J";
  cont[2].text = "T";
  // Beams 11 (400 wide) and 12 (300 wide) lie end to end on Y1 under footing 1, which runs from 0
  // to 12000, so there are two to choose from and 12 wins with 300.
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kBeam, 12, "FB", -2, 1, {6000, 0}, {12000, 0});
  p.linear(mm::kBeam, 13, "FG", -2, 2, {0, 5000}, {6000, 5000});
  p.linear(mm::kAreaFoundation, 1, "N", -2, 1, {0, 0}, {12000, 0}, "N1");
  p.linear(mm::kAreaFoundation, 2, "N", -2, 2, {0, 5000}, {6000, 5000}, "N2");
  p.linear(mm::kAreaFoundation, 3, "N", -2, 2, {6000, 5000}, {12000, 5000}, "N3");
  const auto model = p.prepare({});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::delAreaFootingText(model, text, skipped));
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 3u);
  struct Want {
    const char* id;
    const char* beam;
    const char* width;
    const char* why;
  } want[] = {{"1", "12", "300", "shape i: the beam of the least width"},
              {"2", "13", "", "shape J with a second size: no width"},
              {"3", "", "", "shape T: no beam"}};
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const auto f = fields(ls[i]);
    ASSERT_EQ(f.size(), 26u) << want[i].why;
    EXPECT_EQ(f[0], want[i].id) << want[i].why;
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[9], "45");
    EXPECT_EQ(f[10], "55");
    EXPECT_EQ(f[11], "65");
    for (int k = 12; k <= 22; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[23], want[i].beam) << want[i].why;
    EXPECT_EQ(f[24], want[i].width) << want[i].why;
    // The last field is empty, so this line ends with a tab, unlike the lines of beams without a
    // root.
    EXPECT_EQ(f[25], "");
  }
}

}  // namespace
