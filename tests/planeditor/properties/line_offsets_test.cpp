// The face distances of line members and their turning back into end offsets.
#include "planeditor/properties/line_offsets.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Builds only what the conversions look a line up by: kind, number, the two intersection numbers
// and the measuring face. EndX and EndY stay as the record's constructor leaves them, so each test
// sets just the ends it is about.
SpLineInf lineOn(I2 kind, I4 id, I4 a, I4 b, I2 face = 0) {
  SpLineInf l;
  l.LineKind = kind;
  l.LineNo = id;
  l.PointNo = {a, b};
  l.OffDirect = face;
  return l;
}

// Points 1 (0,0) and 2 (6000,0) give the length 6000. With no offset, either face lies 200 / 2 =
// 100 away, so face 0 and face 1 must agree.
TEST(ToFaceOffsets, ACentredMemberShowsHalfItsThicknessEitherFace) {
  LinePlan p;
  for (const I2 face : {I2(0), I2(1)}) {
    const auto f = ToFaceOffsets(p.doc, lineOn(-2, 1, 1, 2, face), 200);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->value[0], 100);
    EXPECT_DOUBLE_EQ(f->value[1], 100);
    EXPECT_DOUBLE_EQ(f->length, 6000);
  }
}

// An end 50 off its line shows 100 + 50 = 150 from face 0 and 100 − 50 = 50 from face 1. End 1 is
// only 0.5 off, counts as on the line and shows plain 100.
TEST(ToFaceOffsets, EndsOffTheirLine) {
  LinePlan p;
  SpLineInf l = lineOn(3, 7, 3, 4);
  l.EndY = {50, 0.5};  // end 1 less than 1 off its line
  auto f = ToFaceOffsets(p.doc, l, 200);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->value[0], 150) << "on the normal side, measured from face 0";
  EXPECT_DOUBLE_EQ(f->value[1], 100);
  l.OffDirect = 1;
  EXPECT_DOUBLE_EQ(ToFaceOffsets(p.doc, l, 200)->value[0], 50);
  // Kind and number change together because they identify the line: the plan holds kind 2 as
  // number 8, on the same course as kind 3 number 7.
  l.LineKind = 2, l.LineNo = 8, l.OffDirect = 0;
  EXPECT_DOUBLE_EQ(ToFaceOffsets(p.doc, l, 200)->value[0], 50) << "kind 2 turns the faces over";
}

// End 0 moves from (5000,0) outward by 100, giving 100 + 100 = 200. End 1 moves 300 inward, yet
// box 1 repeats 200 instead of showing its own place. The length ignores both offsets: it is the
// quarter arc of radius 5000, about 7854.
TEST(ToFaceOffsets, AnArcShowsEndZerosValueAtBothEnds) {
  LinePlan p;
  SpLineInf l = lineOn(5, 9, 5, 6);
  l.EndX = {100, 0};
  l.EndY = {0, -300};
  const auto f = ToFaceOffsets(p.doc, l, 200);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->value[0], 200);
  EXPECT_DOUBLE_EQ(f->value[1], 200);
  const double quarter = 5000 * 3.14159265358979 / 2;
  EXPECT_NEAR(f->length, quarter, 1e-3);
  // Reversing takes the other way round the circle between the same points, three quarters of it.
  l.Reverse = -1;
  EXPECT_NEAR(ToFaceOffsets(p.doc, l, 200)->length, 3 * quarter, 1e-3) << "measured from end 1";
}

// Each call breaks one thing: both ends on the same intersection, a line number the plan does not
// hold, and an intersection number it does not hold.
TEST(ToFaceOffsets, FailsWithoutALengthOrALine) {
  LinePlan p;
  EXPECT_FALSE(ToFaceOffsets(p.doc, lineOn(-2, 1, 1, 1), 200)) << "feet less than 1 apart";
  EXPECT_FALSE(ToFaceOffsets(p.doc, lineOn(-2, 99, 1, 2), 200));
  EXPECT_FALSE(ToFaceOffsets(p.doc, lineOn(-2, 1, 1, 77), 200));
}

struct FromCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  I2 kind;
  I4 id;
  I2 face;
  std::array<const char*, 2> boxes;
  EmptyBox empty;
  bool ok;
  std::array<double, 2> endY;  // the lines run along x: the ends move in y
};

class FromFaceOffsetsTable : public ::testing::TestWithParam<FromCase> {};

TEST_P(FromFaceOffsetsTable, EndsFromTheBoxes) {
  const FromCase& k = GetParam();
  LinePlan p;
  SpLineInf l = lineOn(k.kind, k.id, k.kind == -2 ? 1 : 3, k.kind == -2 ? 2 : 4, k.face);
  // 7 marks ends that were not written. A refused input must leave both at 7, while an accepted
  // one must replace both, even where the result is 0.
  l.EndY = {7, 7};
  EXPECT_EQ(FromFaceOffsets(p.doc, l, 200, {k.boxes[0], k.boxes[1]}, k.empty), k.ok);
  EXPECT_NEAR(l.EndY[0], k.endY[0], 1e-9);
  EXPECT_NEAR(l.EndY[1], k.endY[1], 1e-9);
  EXPECT_NEAR(l.EndX[0], 0, 1e-9);
}

// Each offset is the box less half the thickness, 150 − 100 = 50, with its sign turned by face 1
// or by kind 2. Differences under 1 snap to the line: 99.1 and 100.9 both give 0. One empty box
// under KeepAll keeps both ends, whereas OnPoint puts just that end at 0. A lone "-" is not empty,
// so OnPoint does not rescue it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromFaceOffsetsTable,
    ::testing::Values(FromCase{"centred", -2, 1, 0, {"100", "100"}, EmptyBox::KeepAll, true, {0, 0}},
                      FromCase{"withinOne", -2, 1, 0, {"99.1", "100.9"}, EmptyBox::KeepAll, true, {0, 0}},
                      FromCase{"kind3face0", 3, 7, 0, {"150", "150"}, EmptyBox::KeepAll, true, {50, 50}},
                      FromCase{"kind3face1", 3, 7, 1, {"150", "150"}, EmptyBox::KeepAll, true, {-50, -50}},
                      FromCase{"kind2", 2, 8, 0, {"150", "150"}, EmptyBox::KeepAll, true, {-50, -50}},
                      FromCase{"minusSign", 3, 7, 0, {"-", "150"}, EmptyBox::OnPoint, false, {7, 7}},
                      FromCase{"emptyKeeps", 3, 7, 0, {"", "150"}, EmptyBox::KeepAll, false, {7, 7}},
                      FromCase{"emptyOnPoint", 3, 7, 0, {"", "150"}, EmptyBox::OnPoint, true, {0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FromFaceOffsets, OnTheGridLineOfConstantXTheSidesTurnOver) {
  LinePlan p;
  SpLineInf l = lineOn(-1, 1, 1, 3);
  ASSERT_TRUE(FromFaceOffsets(p.doc, l, 200, {"150", "150"}, EmptyBox::KeepAll));
  // The line runs up: its normal points to -x, and kind -1 measures from the other face.
  EXPECT_NEAR(l.EndX[0], 50, 1e-9);
  EXPECT_NEAR(l.EndX[1], 50, 1e-9);
}

// 250 − 100 = 150 is applied along each end's own radius: end 0 at (5000,0) moves in x, end 1 at
// (0,5000) moves in y.
TEST(FromFaceOffsets, ALargerValueOnAnArcMovesAwayFromTheCentre) {
  LinePlan p;
  SpLineInf l = lineOn(5, 9, 5, 6);
  ASSERT_TRUE(FromFaceOffsets(p.doc, l, 200, {"250", "250"}, EmptyBox::KeepAll));
  EXPECT_NEAR(l.EndX[0], 150, 1e-9);
  EXPECT_NEAR(l.EndY[0], 0, 1e-9);
  EXPECT_NEAR(l.EndX[1], 0, 1e-9);
  EXPECT_NEAR(l.EndY[1], 150, 1e-9);
}

}  // namespace
}  // namespace planeditor::properties
