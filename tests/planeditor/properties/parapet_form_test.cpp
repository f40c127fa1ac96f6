// The parapet screen's form: offsets without a refusal, the places rule and the area merge.
#include "planeditor/properties/parapet_form.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

struct Parapets : LineForms {
  ParapetForm open(const std::string& group) { return LineForms::open<ParapetForm>(group); }
};

TEST(ParapetForm, ACentredParapetShowsHalfItsSizeAndMovesByTheTypedValue) {
  Parapets p;
  ParapetForm f = p.open(p.parapet(p.xLine, 1, 2));
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "ZP1 150×600");
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"75", "75"}));
  f.setOffset(0, "200");
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.parapet().Line.EndY[0], 125);
  EXPECT_DOUBLE_EQ(f.parapet().Line.EndY[1], 125);
}

TEST(ParapetForm, AnEmptiedBoxPostsTheOldOffsetsWithoutAWord) {
  Parapets p;
  const std::string g = p.parapet(p.xLine, 1, 2);
  p.rewrite<SpParapetInf>(g, kParapet, [](SpParapetInf& r) { r.Line.EndY = {40, 40}; });
  ParapetForm f = p.open(g);
  f.setOffset(0, "");
  EXPECT_FALSE(f.confirmChecks());
  EXPECT_EQ(f.parapet().Line.EndY, (std::array<double, 2>{40, 40}));
}

TEST(ParapetForm, PlacesHoldOnlyNumbers) {
  EXPECT_EQ(ParapetForm::places("12"), "12");
  EXPECT_EQ(ParapetForm::places("12a"), "");
  EXPECT_EQ(ParapetForm::places(""), "");
}

TEST(ParapetForm, AParapetOfNoSectionCannotBeOpened) {
  Parapets p;
  const std::string g = p.member(kParapet, p.xLine, 1, 2, 0, 150);
  ParapetForm f(p.c);
  EXPECT_FALSE(f.SetInitialInf(g));
}

// The face is not stored with a parapet: a read shows the face the parapets' record was last
// written with (the one last chosen), not always the first; the direction, unknown, starts at 0.
TEST(ParapetForm, AReadShowsTheFaceLastWrittenButNoDirection) {
  for (const I2 face : {0, 1}) {
    Parapets p;
    const std::string a = p.parapet(p.xLine, 1, 2), b = p.parapet(p.aux3, 3, 4);
    p.rewrite<SpParapetInf>(b, kParapet, [face](SpParapetInf& r) { r.Line.OffDirect = face, r.Line.Reverse = -1; });
    ParapetForm f = p.open(a);
    EXPECT_EQ(f.line().OffDirect, face);
    EXPECT_EQ(f.line().Reverse, 0);
  }
}

TEST(ParapetArea, ANewSectionRecomputesEachParapetFromItsOwnFace) {
  Parapets p;
  const std::string a = p.parapet(p.xLine, 1, 2), b = p.parapet(p.aux3, 3, 4);
  p.rewrite<SpParapetInf>(b, kParapet, [](SpParapetInf& r) { r.Line.EndY = {30, 30}, r.Corner = "2"; });
  ParapetForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a, b}) && f.mergeArea());
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"", ""})) << "75 and 105";
  EXPECT_EQ(f.parapet().Corner, "");
  ASSERT_TRUE(f.choose(1));
  ASSERT_TRUE(f.GetEditAreaInf(1));
  const auto posted = p.posted().ParapetEdit;
  EXPECT_EQ(posted.Corner, "2");
  EXPECT_EQ(posted.Sect.Symbol, "P2");
  // 105 from the line with 150 kept with 200: the axis moves 25 back towards the line.
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 5);
}

}  // namespace
}  // namespace planeditor::properties
