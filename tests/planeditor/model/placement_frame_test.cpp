/*
 * Drives the placement frame as a user would and checks what it shows, remembers and reports.
 * setPutFrame opens a frame by its code and returns the view, chgFrameOption stands for a choice
 * made in it, and notices come back through a callback that the fixture collects. Choices outlive
 * the frame they were made in, so many tests open one frame, choose, open another and return.
 */
#include "planeditor/model/placement_frame.h"

#include <gtest/gtest.h>

namespace planeditor::model {
namespace {

class PlacementFrameTest : public ::testing::Test {
 protected:
  PlacementFrameTest() : frame(options, [this](const std::string& n) { notices.push_back(n); }) {}
  // Clears the notices first, so a test sees only those of the latest opening. The last two
  // arguments are the levels behind the level box: 1500 appears as "-1500" for codes 1 and 2,
  // while -50 appears unchanged for code 3.
  const FrameView& open(int code, int sysMode = 0, int running = 0) {
    notices.clear();
    return frame.setPutFrame(code, sysMode, running, 1500, -50);
  }
  FrameOptions options;
  PlacementFrame frame;
  std::vector<std::string> notices;
};

// The current frame is the code less one, so 7 gives 6 and -1 gives -2. Code 11 is the exception:
// it gives -1 instead of 10 because no frame opens for it.
TEST_F(PlacementFrameTest, EachCodeShowsItsFrameAndCaption) {
  const struct {
    int code;
    FrameGroup group;
    const char* caption;
    int current;
  } cases[] = {
      {1, FrameGroup::SpPart, "　独　立　基　礎　配　置　", 0},
      {7, FrameGroup::SpPart, "　梁　配　置　", 6},
      {11, FrameGroup::None, "", -1},  // openings by size have no frame of their own
      {12, FrameGroup::FitsPart, "　壁　開　口　配　置　", 11},
      {14, FrameGroup::OpenPart, "　床　開　口　配　置　", 13},
      {21, FrameGroup::SpTypeSet, "", 20},
      {25, FrameGroup::TwoPtSpEdit, "", 24},
      {27, FrameGroup::SoilSpType, " 土 工 事 ﾌ ﾟ ﾛ ﾊ ﾟ ﾃ ｨ ", 26},
      {36, FrameGroup::SoilAllRoot, "総 掘 配 置", 35},
      {38, FrameGroup::SpTypeCheck, "", 37},
      {-1, FrameGroup::None, "", -2},
  };
  for (const auto& k : cases) {
    const FrameView& v = open(k.code);
    EXPECT_EQ(v.shown, k.group) << k.code;
    EXPECT_EQ(v.caption, k.caption) << k.code;
    EXPECT_EQ(frame.currentFrame(), k.current) << k.code;
  }
  // The same code 36 gets another caption once the system mode is 1 and command 154 runs.
  EXPECT_EQ(open(36, 1, 154).caption, "山 留 線 配 置");
  EXPECT_TRUE(frame.view().soilAllRootFree);
}

TEST_F(PlacementFrameTest, OpeningAFrameRestoresTheLastChoiceAsAClick) {
  open(5);
  EXPECT_EQ(notices, (std::vector<std::string>{kPtTypeChange}));
  frame.chgFrameOption(kChangePutType, 1);
  // Opening another frame in between shows that the choice is stored per code and not just left
  // standing in the view.
  open(1);
  open(5);
  EXPECT_EQ(frame.view().putTypeChosen, 1);
  int type = -1;
  EXPECT_TRUE(frame.getPutType(5, type));
  EXPECT_EQ(type, 1);
  // A code without a placement type returns false and still sets the output, here from 1 to 0.
  EXPECT_FALSE(frame.getPutType(16, type));
  EXPECT_EQ(type, 0);
}

TEST_F(PlacementFrameTest, ContinuousFootingsAndParapetsAlwaysOpenOnFree) {
  for (const int code : {2, 9}) {
    open(code);
    // Chooses 0 on purpose: the choice is not carried over, and the next opening is back on 1, in
    // the view and in getPutType alike.
    frame.chgFrameOption(kChangePutType, 0);
    const FrameView& v = open(code);
    EXPECT_EQ(v.put2TypeChosen, 1) << code;
    EXPECT_EQ(v.put2TypeCaption[1], "自 由");
    EXPECT_FALSE(v.putType[0]);
    int type = -1;
    frame.getPutType(code, type);
    EXPECT_EQ(type, 1);
  }
}

TEST_F(PlacementFrameTest, FrameLayoutsOfTheMemberKinds) {
  const FrameView& footing = open(1);
  EXPECT_TRUE(footing.level);
  EXPECT_EQ(footing.levelCaption, "SL-基礎底 :");
  EXPECT_EQ(footing.levelValue, "-1500");  // the storey's base, 1500 below SL
  EXPECT_EQ(open(2).levelValue, "-1500");
  EXPECT_FALSE(footing.putType[2]);
  EXPECT_EQ(open(3).levelValue, "-50");
  const FrameView& floor = open(4);
  EXPECT_TRUE(floor.putType[3]);
  EXPECT_EQ(floor.levelCaption, "SL±床天端 :");
  const FrameView& sb = open(6);
  EXPECT_EQ(sb.putTypeCaption[0], "値指定");
  EXPECT_EQ(sb.putTypeCaption[1], "点指定");
  const FrameView& wall = open(8);
  EXPECT_TRUE(wall.faces && wall.beamFaces && wall.tallFrame);
  EXPECT_FALSE(wall.put2Type[5]);
  EXPECT_TRUE(wall.put2Type[6]);
  const FrameView& beam = open(7);
  EXPECT_TRUE(beam.put2Type[5]);
  EXPECT_FALSE(beam.beamFaces);
  EXPECT_TRUE(beam.levelBelowFaces);
}

TEST_F(PlacementFrameTest, SkimmingStartsWithTheFootingsPlacementType) {
  open(1);
  frame.chgFrameOption(kChangePutType, 1);
  // System mode 1 turns code 3 into skimming, which starts from the choice stored under code 1.
  // getPutType(3) must then agree with the view.
  const FrameView& v = open(3, 1);
  EXPECT_EQ(v.caption, " す き と り 配 置 ");
  EXPECT_EQ(v.putTypeChosen, 1);
  int type = 0;
  frame.getPutType(3, type);
  EXPECT_EQ(type, 1);
}

TEST_F(PlacementFrameTest, TheSelectionFramesKeepTheirChoiceInRange) {
  open(21);
  // Frame 21 accepts 7, but frame 22 does not offer it. Nor does 22 offer 0, so the fallback is 1,
  // the first type it has.
  frame.chgFrameOption(kChangeSpType, 7);  // wall openings
  EXPECT_EQ(open(22).spTypeChosen, 1) << "frame 22 offers no openings";
  EXPECT_FALSE(frame.view().spType[7]);
  EXPECT_FALSE(frame.view().spType[0]);
  // A pending type replaces the remembered one at the next opening of the frame; from then on it
  // is an ordinary remembered choice.
  frame.setPendingSpType(5);
  EXPECT_EQ(open(21).spTypeChosen, 5);
  EXPECT_EQ(open(21).spTypeChosen, 5) << "taken over once";
  EXPECT_EQ(open(20).spTypeChosen, 0);
  EXPECT_TRUE(frame.view().spType[0]);
}

TEST_F(PlacementFrameTest, TheStructureDivisionOffersNoFittingsOpeningsOrSleeves) {
  for (const int running : {76, 85}) {
    const FrameView& v = open(20, 0, running);
    // The expected value is the comparison itself: types 7, 8, 9 and 13 are offered under command
    // 76 and withheld under 85.
    for (const int i : {7, 8, 9, 13}) EXPECT_EQ(v.spType[static_cast<std::size_t>(i)], running != 85) << running << " " << i;
    for (const int i : {0, 1, 5, 10, 12}) EXPECT_TRUE(v.spType[static_cast<std::size_t>(i)]) << running << " " << i;
    EXPECT_EQ(v.spTypeChosen, 0);
  }
}

TEST_F(PlacementFrameTest, TheSameSectionAgainSendsNoNotice) {
  open(5);
  notices.clear();
  // Only a changed section is reported, so two equal choices give one notice.
  frame.chgFrameOption(kChangeSection, 2);
  frame.chgFrameOption(kChangeSection, 2);
  EXPECT_EQ(notices, (std::vector<std::string>{kLindexChange}));
  EXPECT_EQ(frame.sectionChoice(5), 2);
  open(-1);
  notices.clear();
  frame.chgFrameOption(kChangeSection, 3);
  frame.chgFrameOption(kChangePutType, 3);
  EXPECT_TRUE(notices.empty()) << "no frame, nothing to remember";
}

TEST_F(PlacementFrameTest, TheDeleteCommandsMemberTypeIsSavedAndRestored) {
  open(20, 0, 76);
  frame.chgFrameOption(kChangeSpType, 4);
  // Saved under command 76, the choice 4 returns when 76 opens frame 20 again; command 85 opens
  // the same frame on 0.
  frame.saveSpTypeOpt(false, 76);
  open(20, 0, 76);
  EXPECT_EQ(frame.view().spTypeChosen, 4);
  open(20, 0, 85);
  EXPECT_EQ(frame.view().spTypeChosen, 0) << "only the delete command restores";
}

TEST_F(PlacementFrameTest, ConfirmedSizesAreKeptPerOpeningKind) {
  // The flag picks the store, false for wall and true for slab openings; both send the same
  // notice.
  frame.confirmSizes(false, 900, 2000);
  frame.confirmSizes(true, 600, 600);
  EXPECT_EQ(frame.wallOpeningSizes(), (std::array<double, 2>{900, 2000}));
  EXPECT_EQ(frame.slabOpeningSizes(), (std::array<double, 2>{600, 600}));
  EXPECT_EQ(notices, (std::vector<std::string>{kSpSizeChgOk, kSpSizeChgOk}));
}

TEST_F(PlacementFrameTest, EarthworkTargetsArePerFrame) {
  EXPECT_EQ(open(27).soilSpTypeChosen, 1) << "no property target 0";
  frame.chgFrameOption(kChangeSoilSpType, 4);
  EXPECT_EQ(open(28).soilSpTypeChosen, 0);
  EXPECT_TRUE(frame.view().soilSpType[8]);
  frame.chgFrameOption(kChangeSoilSpType, 9);
  // The 9 chosen in frame 28 leaves the 4 chosen in frame 27 untouched, since deleting and
  // properties keep separate targets.
  EXPECT_EQ(frame.soilDeleteTarget(), 9);
  EXPECT_EQ(frame.soilPropertyTarget(), 4);
}

}  // namespace
}  // namespace planeditor::model
