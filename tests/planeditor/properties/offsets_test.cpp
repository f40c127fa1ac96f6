// The offset boxes of point members: face distances and centres along the member's own axes.
#include "planeditor/properties/offsets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace planeditor::properties;

// The angle in degrees, whether the section counts as turned, and the direction expected for the
// member's x axis.
struct TurnCase {
  double angle;
  bool turned;
  double xAxis;
};

class Turning : public testing::TestWithParam<TurnCase> {};

// A turned member's x axis lies 90 back from its angle, and a further half turn is taken where
// needed to keep it near the plan's x direction. So 46 gives −44, that is 316, while 270 gives 180
// and then 0. Unturned 150 becomes 330.
TEST_P(Turning, AxesFollowTheAngle) {
  const TurnCase& c = GetParam();
  EXPECT_EQ(isTurned(c.angle), c.turned);
  const Axes a = memberAxes(c.angle, c.turned);
  EXPECT_NEAR(a.x, c.xAxis, 1e-9);
  // Adding 360 first matters because fmod keeps the sign of its argument: a y axis that has
  // wrapped past 0 would otherwise give a negative difference.
  EXPECT_NEAR(std::fmod(a.y - a.x + 360, 360), 90, 1e-9);
}

// 45 still counts as unturned and 46 as turned. At 135 the member is turned, at 150 no longer.
INSTANTIATE_TEST_SUITE_P(Angles, Turning,
                         testing::Values(TurnCase{0, false, 0}, TurnCase{45, false, 45}, TurnCase{46, true, 316},
                                         TurnCase{89.5, true, 359.5}, TurnCase{90, true, 0},
                                         TurnCase{135, true, 45}, TurnCase{150, false, 330},
                                         TurnCase{225, false, 45}, TurnCase{270, true, 0},
                                         TurnCase{316, false, 316}));

TEST(PlanSizes, TurnedSwapsTheSection) {
  const Sizes s = planSizes(600, 800, isTurned(90));
  EXPECT_EQ(s.x, 800);
  EXPECT_EQ(s.y, 600);
}

struct RoundCase {
  double v;
  const char* text;
};

class Rounding : public testing::TestWithParam<RoundCase> {};

// 999.5 and 998.5 go to the even neighbours 1000 and 998, where rounding halves up would give 999
// for the second. −0.4 must read "0", without a minus sign.
TEST_P(Rounding, HalvesGoToEven) { EXPECT_EQ(wholeText(GetParam().v), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Values, Rounding,
                         testing::Values(RoundCase{999.5, "1000"}, RoundCase{998.5, "998"}, RoundCase{-0.4, "0"},
                                         RoundCase{-2.5, "-2"}, RoundCase{1200.4, "1200"}));

TEST(FaceDistances, CentredFooting) {
  const Sizes s{2000, 1500};
  const FaceDistances d = faceDistances({0, 0}, s, memberAxes(0, false));
  EXPECT_NEAR(d.x, 1000, 1e-9);
  EXPECT_NEAR(d.y, 750, 1e-9);
}

TEST(FaceDistances, BoxesBackToTheCentre) {
  // 400 from the negative face moves the centre 600 towards the positive side.
  const Sizes s{2000, 1500};
  // Half of 2000 less 400 is 600. In y, 750 is exactly half of 1500, so the centre stays at 0.
  const auto c = centreFrom({400, 750}, s, memberAxes(0, false));
  EXPECT_NEAR(c.x, 600, 1e-9);
  EXPECT_NEAR(c.y, 0, 1e-9);
  const auto turned = centreFrom({400, 750}, planSizes(2000, 1500, true), memberAxes(90, true));
  EXPECT_NEAR(turned.x, 350, 1e-9);  // X size 1500: 750 − 400
  // Converting to a centre and back must return the same distances for every angle here, including
  // a negative one, where the face has passed the point it is measured from.
  for (const double angle : {0.0, 30.0, 100.0, 200.0}) {
    const bool t = isTurned(angle);
    const Axes a = memberAxes(angle, t);
    const FaceDistances back = faceDistances(centreFrom({123, -45}, s, a), s, a);
    EXPECT_NEAR(back.x, 123, 1e-9) << angle;
    EXPECT_NEAR(back.y, -45, 1e-9) << angle;
  }
}

struct PairCase {
  const char* typed;
  const char* partner;
};

class PartnerBox : public testing::TestWithParam<PairCase> {};

// Leaving box 0 sets box 1 to the size less the typed value: 2000 − 400 = 1600, and −100 gives
// 2100. Text that is no number gives "0", not the full size. For 999.5 the rest is 1000.5, and the
// partner reads 1000.
TEST_P(PartnerBox, FollowsTheBoxLeft) {
  OffsetPair p;
  p.box[0] = GetParam().typed;
  p.leave(0, 2000);
  EXPECT_EQ(p.box[1], GetParam().partner);
}

INSTANTIATE_TEST_SUITE_P(Typed, PartnerBox,
                         testing::Values(PairCase{"400", "1600"}, PairCase{"", "0"}, PairCase{"abc", "0"},
                                         PairCase{"-100", "2100"}, PairCase{"999.5", "1000"}));

TEST(OffsetBoxes, EmptyAndNonNumericAreRefused) {
  OffsetPair x, y;
  x.show(1000, 2000), y.show(750, 1500);
  EXPECT_TRUE(offsetBoxesValid(x, y));
  // Only one of the four boxes is spoilt each time, in a fresh copy, so a single bad box is enough
  // to refuse them all.
  for (const char* bad : {"", "-", ".", "1.2.3", "12a"}) {
    OffsetPair b = x;
    b.box[1] = bad;
    EXPECT_FALSE(offsetBoxesValid(b, y)) << bad;
  }
}

TEST(FootingLevel, ColumnHeightIsItsRoundedSize) {
  EXPECT_EQ(heightFromFootingLevel("-1500"), "1500");
  EXPECT_EQ(heightFromFootingLevel("-1499.5"), "1500");
  EXPECT_EQ(heightFromFootingLevel("-1498.5"), "1498");
  EXPECT_EQ(heightFromFootingLevel("1a"), std::nullopt);
}

// Area mode: a level kept only while every member's is a number within 1 of the first's; a
// member holding none counts with the fallback.
struct LevelCase {
  const char* first;
  const char* other;
  const char* merged;
};

class AreaLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(AreaLevel, KeptWithinOneOfEveryMember) {
  std::string level = GetParam().first;
  // Must run before the merge: it replaces a first level that is no number by the fallback, so
  // that the merge has a number to compare with.
  firstAreaLevel(level, "-3000");
  mergeAreaLevel(level, GetParam().other, "-3000");
  EXPECT_EQ(level, GetParam().merged);
}

// A difference of exactly 1 is kept, 1.5 is not. An empty other level counts as −3000, which
// empties −1500, while "1a" also counts as −3000 and lies within 1 of −2999.
INSTANTIATE_TEST_SUITE_P(Levels, AreaLevel,
                         testing::Values(LevelCase{"-1500", "-1501", "-1500"}, LevelCase{"-1500", "-1501.5", ""},
                                         LevelCase{"", "-3000.5", "-3000"}, LevelCase{"x", "", "-3000"},
                                         LevelCase{"-1500", "", ""}, LevelCase{"-2999", "1a", "-2999"}));

// Sizes have a tolerance, 600 against 601 stays, and a differing size becomes 0. Box texts are
// compared as text, so "300" against "301" is already a difference.
TEST(AreaBoxes, ADifferingMemberEmptiesOnlyWhatDiffers) {
  Sizes sizes{600, 800};
  std::array<std::string, 4> texts{"300", "300", "400", "400"};
  mergeAreaBoxes(sizes, texts, {601, 900}, {"300", "301", "400", "500"});
  EXPECT_EQ(sizes.x, 600);
  EXPECT_EQ(sizes.y, 0);
  EXPECT_EQ(texts, (std::array<std::string, 4>{"300", "", "400", ""}));
  mergeAreaBoxes(sizes, texts, {600, 800}, {"300", "300", "400", "400"});
  EXPECT_EQ(sizes.y, 0) << "an emptied size stays empty";
  EXPECT_EQ(texts[1], "");
}

}  // namespace
