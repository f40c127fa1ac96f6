// The set-back column form: foot and head boxes along the plan's axes and the foot height.
#include "planeditor/properties/sb_pillar_form.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

// A plan with one set-back column of C1 (600 x 600), its foot at (0, 0) and its head at (0, 4000).
// The record is changed before a form opens, so the form reads the shifted head and the foot
// height of 1200 as stored values.
struct SBPlan : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  std::string column;
  SBPlan() {
    column = placeSB(cross(0, 0, 1), cross(0, 4000, 2));
    rewrite<SpSBPillarInf>(column, kSBPillar, [](SpSBPillarInf& r) {
      r.Point[1].PosX = 100;  // the head 100 to the right
      r.PlegHigh = "1200";
    });
  }
  // Reads back what the form posted last through c. In an area the members are posted one at a
  // time, so this has to be called after each GetEditAreaInf and before the next.
  SpEditInf posted() const {
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    return e;
  }
};

TEST(SBPillarForm, FootAndHeadBoxesAlongThePlan) {
  SBPlan p;
  SBPillarForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(p.column) && form.SetInitialSpart());
  EXPECT_EQ(form.pairs[SBPillarForm::kFootX].box, (std::array<std::string, 2>{"300", "300"}));
  // Half of 600 is 300. The head stands 100 to the right, so the boxes read 300 - 100 = 200 and
  // 300 + 100 = 400, while the unshifted foot reads 300 on both sides.
  EXPECT_EQ(form.pairs[SBPillarForm::kHeadX].box, (std::array<std::string, 2>{"200", "400"}));
  form.pairs[SBPillarForm::kHeadX].box[1] = "250";
  // Leaving the box is what settles the pair: the other side becomes 600 - 250 = 350, and the
  // centre moves to 250 - 300 = -50.
  form.leave(SBPillarForm::kHeadX, 1);
  EXPECT_EQ(form.pairs[SBPillarForm::kHeadX].box[0], "350");
  EXPECT_DOUBLE_EQ(form.working.SBPillarEdit.Point[1].PosX, -50);
  ASSERT_FALSE(form.confirmChecks());
}

// One refused input: box goes into the first foot box, footHeight into the foot height, and text
// is the message confirmChecks must return. name becomes the suffix of the test's name, so it has
// to be unique and made of letters or digits.
struct SBRefusal {
  const char* name;
  const char* box;
  const char* footHeight;
  const char* text;
};

class SBRefusals : public testing::TestWithParam<SBRefusal> {};

TEST_P(SBRefusals, OkKeepsTheScreenOpen) {
  SBPlan p;
  SBPillarForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(p.column) && form.SetInitialSpart());
  form.pairs[SBPillarForm::kFootX].box[0] = GetParam().box;
  // The box is written directly, without leave(), so the form is told here which of the two was
  // typed last.
  form.pairs[SBPillarForm::kFootX].lastEntered = 0;
  form.footHeight = GetParam().footHeight;
  const auto r = form.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, GetParam().text);
  // The plan stores 1200. The refused "12a" empties that value in the working record, while a
  // refused offset leaves the foot height at 1200.
  EXPECT_EQ(form.working.SBPillarEdit.PlegHigh, std::string(GetParam().footHeight) == "12a" ? "" : GetParam().footHeight);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SBRefusals,
                         testing::Values(SBRefusal{"FootHeight", "300", "12a", kFootHeightRefused},
                                         SBRefusal{"EmptyOffset", "", "1200", kOffsetRefused},
                                         SBRefusal{"NoNumber", "3-0", "1200", kOffsetRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SBPillarForm, ANewSizeCentresFootAndHead) {
  SBPlan p;
  SBPillarForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(p.column) && form.SetInitialSpart());
  // The new boxes are half of 800 on each side. The head's stored shift of 100 is dropped, not
  // carried over to the new size.
  ASSERT_TRUE(form.choose(1));  // C2: 800 × 800
  EXPECT_EQ(form.pairs[SBPillarForm::kHeadX].box, (std::array<std::string, 2>{"400", "400"}));
  EXPECT_DOUBLE_EQ(form.working.SBPillarEdit.Point[1].PosX, 0);
}

TEST(SBPillarArea, EachColumnKeepsItsOwnCentreWhereTheBoxesAreEmpty) {
  SBPlan p;
  const std::string b = p.placeSB(p.cross(6000, 0, 3), p.cross(6000, 4000, 4));
  const std::string c = p.placeSB(p.cross(12000, 0, 5), p.cross(12000, 4000, 6), 1);
  SBPillarForm form(p.c);
  // The head boxes would be 200/400, 300/300 and 400/400 for the three columns. They share no
  // value, so the form shows them empty.
  ASSERT_TRUE(form.SetInitialAreaInf({p.column, b, c}) && form.mergeArea());
  EXPECT_EQ(form.chosen(), -1) << "C1 and C2";
  EXPECT_EQ(form.pairs[SBPillarForm::kHeadX].box, (std::array<std::string, 2>{"", ""}));
  EXPECT_EQ(form.footHeight, "") << "1200 and none";
  // One typed box is enough for the whole area: its partner stays empty because the columns differ
  // in size, and confirmChecks still accepts the pair.
  form.pairs[SBPillarForm::kFootY].box = {"100", ""};
  ASSERT_FALSE(form.confirmChecks());
  const double expected[] = {100, 0, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(form.GetEditAreaInf(i));
    const SpEditInf e = p.posted();
    EXPECT_DOUBLE_EQ(e.SBPillarEdit.Point[1].PosX, expected[i]) << i;
    // The 100 is measured from each column's own face: 300 - 100 = 200 for the two C1 columns and
    // 400 - 100 = 300 for the C2.
    EXPECT_DOUBLE_EQ(e.SBPillarEdit.Point[0].PosY, (i == 2 ? 400 : 300) - 100) << "its own size less the box";
  }
}

// A stored column type outside 標準, 途中階 and 間柱 opens as 標準, and is posted so.
TEST(SBPillarForm, ATypeOutsideTheListOpensAsStandard) {
  // 5 and -1 lie on either side of the list and both fall back to 0. 2 and 1 must come through
  // unchanged, which shows that opening does not simply reset the type.
  const std::pair<I2, I2> cases[] = {{5, 0}, {-1, 0}, {2, 2}, {1, 1}};
  for (const auto& [stored, shown] : cases) {
    SBPlan p;
    p.rewrite<SpSBPillarInf>(p.column, kSBPillar, [stored](SpSBPillarInf& r) { r.PType = stored; });
    SBPillarForm form(p.c);
    ASSERT_TRUE(form.SetInitialInf(p.column) && form.SetInitialSpart());
    EXPECT_EQ(form.working.SBPillarEdit.PType, shown) << stored;
  }
}

// A column of no section ("未") in the area keeps the whole area from opening.
TEST(SBPillarArea, AnUndefinedColumnRefusesTheArea) {
  SBPlan p;
  const std::string b = p.placeSB(p.cross(6000, 0, 3), p.cross(6000, 4000, 4));
  p.rewrite<SpSBPillarInf>(b, kSBPillar, [](SpSBPillarInf& r) { r.Sect.Symbol = "未"; });
  SBPillarForm alone(p.c);
  std::string name = b;
  EXPECT_FALSE(alone.SetInitialInf(name));
  SBPillarForm area(p.c);
  // The first column is sound and would open alone. One undefined member is enough to refuse the
  // area, and mergeArea must then fail as well.
  EXPECT_FALSE(area.SetInitialAreaInf({p.column, b}));
  EXPECT_FALSE(area.mergeArea());
}

// The foot's storey height over an area: an empty or non-numeric one stands for the storey's
// 3000; numbers at most 1 apart share the first column's text.
TEST(SBPillarArea, TheStoreyHeightIsSharedWithinOne) {
  struct Case {
    const char* first;
    const char* second;
    const char* shown;
  };
  // 3000 and 3000.5 are 0.5 apart and show the first text, while 3000 and 3002 are 2 apart and
  // show nothing. In the last case the empty text counts as 3000, which is 500 away from 3500.
  const Case cases[] = {{"3000", "3000.5", "3000"}, {"3000", "3000.0", "3000"}, {"", "3000", "3000"},
                        {"x", "3000", "3000"},      {"3000", "3002", ""},       {"3500", "", ""}};
  for (const Case& k : cases) {
    SBPlan p;
    const std::string b = p.placeSB(p.cross(6000, 0, 3), p.cross(6000, 4000, 4));
    p.rewrite<SpSBPillarInf>(p.column, kSBPillar, [&k](SpSBPillarInf& r) { r.Point[0].FlrHigh = k.first; });
    p.rewrite<SpSBPillarInf>(b, kSBPillar, [&k](SpSBPillarInf& r) { r.Point[0].FlrHigh = k.second; });
    SBPillarForm form(p.c);
    ASSERT_TRUE(form.SetInitialAreaInf({p.column, b}) && form.mergeArea());
    EXPECT_EQ(form.storeyHeight, k.shown) << k.first << " / " << k.second;
  }
}

}  // namespace
