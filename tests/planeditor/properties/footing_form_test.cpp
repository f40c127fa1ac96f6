// The frame every property screen shares and the footing's form on it, over placed members.
#include "planeditor/properties/footing_form.h"

#include <gtest/gtest.h>

#include "planeditor/properties/sleeve_form.h"
#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

// Joins a test plan, a results store and the context that a form works on. The results are
// declared before the context because members are initialised in that order and the context is
// built from them. The callback captures this, so an object should stay where it was made and not
// be copied.
struct Form : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  int okEnds = 0;
  Form() { c.okEnd = [this] { ++okEnds; }; }
  // Reads back the last posted edit and drops the kind that comes with it. Each post goes to the
  // same store, so call this right after the confirm or GetEditAreaInf whose result is wanted.
  SpEditInf posted() const {
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    return e;
  }
};

TEST(FormFrame, AMemberIsReadFromItsFirstRecordFigure) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing));
  EXPECT_EQ(form.initial.GroupName, footing);
  EXPECT_EQ(form.initial.NewGroupName, footing);
  EXPECT_EQ(form.initial.ListIdx, 0);
  EXPECT_EQ(form.idText(), "1");

  // Only a head and a fill: nothing to read; a column is not the footing screen's.
  p.doc.addGroupHead("1#9#F#F1");
  p.doc.setCurrentGroup("1#9#F#F1");
  p.doc.addFill({{0, 0}, {1, 0}, {1, 1}}, 3);
  p.doc.setCurrentGroup("");
  const std::string column = p.place(kPillar, p.cross(6000, 0, 2));
  // Four names that must be refused: an empty one, a group without a member record, a column, and
  // a group that was never placed. Each gets a fresh form, so no earlier attempt can influence the
  // next.
  for (const std::string& g : {std::string(), std::string("1#9#F#F1"), column, std::string("1#5#F#F1")}) {
    FootingForm other(p.c);
    EXPECT_FALSE(other.SetInitialInf(g)) << g;
  }
}

TEST(FormFrame, TheLaterOfTwoEqualEntriesIsShownTheFirstIsKept) {
  Form p;
  // Adds a second F1 behind the existing F1 and F2. The shown choice is then item 2 while the
  // working record keeps index 0, so the two indexes must not be used in place of one another.
  p.data.sections[planeditor::model::start::kFootingList].push_back(footingEntry("F1", 0, 2000, 1500));
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing));
  ASSERT_TRUE(form.SetInitialSpart());
  EXPECT_EQ(form.chosen(), 2) << "the third item of the storey";
  EXPECT_EQ(form.working.ListIdx, 0);
}

TEST(FormFrame, AreaIndexesOutsideTheAreaPostNothing) {
  Form p;
  const std::string a = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  // Three names go in and one is readable, so only index 0 is valid afterwards. Area indexes count
  // the members that were read, not the names that were passed.
  ASSERT_TRUE(form.SetInitialAreaInf({a, "", "1#77#F#F1"}));
  EXPECT_EQ(form.areaCount(), 1) << "names that cannot be read are left out";
  ASSERT_TRUE(form.mergeArea());
  EXPECT_FALSE(form.GetEditAreaInf(1));
  EXPECT_FALSE(form.GetEditAreaInf(-1));
  EXPECT_TRUE(form.GetEditAreaInf(0));
  FootingForm none(p.c);
  EXPECT_FALSE(none.SetInitialAreaInf({}));
}

TEST(FootingForm, CentredFootingShowsHalvesAndMovesWithABox) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  // SetInitialInf reads the member and SetInitialSpart then fills the boxes from it, so the order
  // matters; the && also stops the second call if the first one fails.
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"1000", "1000"}));
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"750", "750"}));
  EXPECT_EQ(form.level, "-3000") << "no level: the storey height below";
  form.x.box[0] = "400";
  // Leaving a box recalculates its partner so that both add up to the size: 2000 - 400 = 1600. The
  // centre moves by 1000 - 400 = 600.
  form.leaveOffset(true, 0);
  EXPECT_EQ(form.x.box[1], "1600");
  EXPECT_DOUBLE_EQ(form.working.FndEdit.Point.PosX, 600);
  // confirm returns the refusal, so an empty result means that the edit was accepted and posted
  // and the callback has run.
  ASSERT_FALSE(form.confirm());
  EXPECT_DOUBLE_EQ(p.posted().FndEdit.Point.PosX, 600);
  EXPECT_EQ(p.posted().FndEdit.Point.SL, "-3000");
  EXPECT_EQ(p.okEnds, 1);
}

TEST(FootingForm, TurnedFootingSwapsItsSizes) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  // The record is changed before the form is opened, since the form takes its values from it at
  // that point.
  p.rewrite<SpFoundationInf>(footing, kFoundation, [](SpFoundationInf& r) { r.Point.Angle = 90; });
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"750", "750"}));
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"1000", "1000"}));
}

TEST(FootingForm, AStoredHalfIsShownEvenAndTheCentreFollows) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  p.rewrite<SpFoundationInf>(footing, kFoundation, [](SpFoundationInf& r) { r.Point.PosX = 0.5; });  // 999.5
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  EXPECT_EQ(form.x.box[0], "1000");
  // The offset of 0.5 gives 999.5, which is shown as 1000. The working centre is then derived from
  // the boxes again and becomes 0, so merely opening the screen can alter a stored half.
  EXPECT_DOUBLE_EQ(form.working.FndEdit.Point.PosX, 0);
}

// One refused OK: what is typed into the first X box and the level box, and the message expected.
// The name becomes part of the test's name, so GoogleTest accepts only letters, digits and
// underscores in it.
struct RefusalCase {
  const char* name;
  const char* x0;
  const char* level;
  const char* text;
};

class FootingRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(FootingRefusals, OkKeepsTheScreenOpen) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  form.x.box[0] = GetParam().x0;
  // The box is filled without calling leaveOffset, so the test itself has to mark which of the two
  // was entered last.
  form.x.lastEntered = 0;
  form.level = GetParam().level;
  const auto refusal = form.confirm();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text, GetParam().text);
  EXPECT_EQ(p.okEnds, 0);
}

// When both boxes are wrong the two messages are joined into one, the offset first and a blank
// line between them, so the user sees everything at once.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FootingRefusals,
    testing::Values(RefusalCase{"EmptyOffset", "", "-3000", kOffsetRefused},
                    RefusalCase{"NoNumber", "1.2.3", "-3000", kOffsetRefused},
                    RefusalCase{"Level", "1000", "12a", kFootingLevelRefused},
                    RefusalCase{"Both", "", "", "[ずれ量]不正です。再入力してください\n\n[SL-基礎底]不正です。再入力してください"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FootingForm, ANewSizeRecentresThatAxisOnly) {
  Form p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  // The flag picks the axis, true for X and false for Y. Both pairs are moved off centre first, so
  // that a pair being recentred can be told from one left alone.
  form.x.box[0] = "400", form.leaveOffset(true, 0);
  form.y.box[0] = "500", form.leaveOffset(false, 0);
  // The X size stays 2000, so 400 and 1600 remain. The Y size goes from 1500 to 2000, and the
  // typed 500 is given up for two halves of 1000.
  ASSERT_TRUE(form.chooseSection(1));  // F2: 2000 × 2000
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"400", "1600"})) << "X size unchanged";
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"1000", "1000"}));
  EXPECT_FALSE(form.restoreEnabled());
}

TEST(FootingForm, PlacesAgainstTheColumn) {
  Form p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g, 1);  // 2000 × 2000
  p.place(kPillar, g);                                    // 600 × 600, centred
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(footing) && form.SetInitialSpart());
  ASSERT_TRUE(form.placesEnabled());
  // Place 1 lines up faces of the footing and the column: half of the column's 600 is 300, and the
  // rest of the footing is 2000 - 300 = 1700. Place 5 puts the two centres together.
  ASSERT_EQ(form.choosePlace(1), FootingForm::Place::Set);
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"300", "1700"}));
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"1700", "300"}));
  ASSERT_EQ(form.choosePlace(5), FootingForm::Place::Set);
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"1000", "1000"}));
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"1000", "1000"}));

  const std::string alone = p.place(kFoundation, p.cross(6000, 0, 2));
  FootingForm without(p.c);
  ASSERT_TRUE(without.SetInitialInf(alone) && without.SetInitialSpart());
  EXPECT_FALSE(without.placesEnabled());
}

TEST(FootingArea, ANonNumericLevelLeavesEachFootingItsOwn) {
  Form p;
  const std::string a = p.place(kFoundation, p.cross(0, 0, 1));
  const std::string b = p.place(kFoundation, p.cross(6000, 0, 2));
  p.rewrite<SpFoundationInf>(a, kFoundation, [](SpFoundationInf& r) { r.Point.SL = "-900"; });
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf({a, b}) && form.mergeArea());
  EXPECT_EQ(form.level, "") << "-900 and the storey's -3000 differ";
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"1000", "1000"})) << "both centred";
  form.level = "abc";
  // Unlike on a single footing, a level that is no number does not block OK in an area; it only
  // means that the level is not written.
  ASSERT_FALSE(form.confirm());
  ASSERT_TRUE(form.GetEditAreaInf(0));
  EXPECT_EQ(p.posted().FndEdit.Point.SL, "-900");
  ASSERT_TRUE(form.GetEditAreaInf(1));
  EXPECT_EQ(p.posted().FndEdit.Point.SL, "");
  // Sets the level in the working record directly, past the box. A level there that is not empty
  // overrides each footing's own, as the second footing shows.
  form.working.FndEdit.Point.SL = "-1200";
  ASSERT_TRUE(form.GetEditAreaInf(1));
  EXPECT_EQ(p.posted().FndEdit.Point.SL, "-1200");
}

// A place chosen for an area puts every footing against the first column at its intersection,
// also a column turned at another angle than its footing's.
TEST(FootingArea, APlaceSetsEachFootingAgainstItsColumnWhateverItsAngle) {
  for (const double angle : {0.0, 90.0, 30.0}) {
    SCOPED_TRACE(angle);
    Form p;
    const ElementNo g1 = p.cross(0, 0, 1), g2 = p.cross(6000, 0, 2);
    const std::string a = p.place(kFoundation, g1, 1), b = p.place(kFoundation, g2, 1);  // 2000 × 2000
    p.place(kPillar, g1);
    const std::string column = p.place(kPillar, g2);  // 600 × 600, centred
    p.rewrite<SpPillarInf>(column, kPillar, [&](SpPillarInf& r) { r.Point.Angle = angle; });
    // Moves the second footing 300 off centre, so that ending at 0 proves it was really placed and
    // had not simply been left alone.
    p.rewrite<SpFoundationInf>(b, kFoundation, [](SpFoundationInf& r) { r.Point.PosX = 300; });
    FootingForm form(p.c);
    ASSERT_TRUE(form.SetInitialAreaInf({a, b}) && form.mergeArea());
    ASSERT_EQ(form.choosePlace(5, true), FootingForm::Place::Set);
    ASSERT_FALSE(form.confirm());
    ASSERT_TRUE(form.GetEditAreaInf(1));
    EXPECT_NEAR(p.posted().FndEdit.Point.PosX, 0, 1) << "centred on its column";
  }
}

// An area's footing square to the plan takes the column's face distances straight from its
// sizes and offsets (half the size less the offset), whatever the column's own angle.
TEST(FootingArea, ASquareFootingTakesTheColumnsOffsetsStraight) {
  for (const double angle : {0.0, 30.0, 0.8}) {
    SCOPED_TRACE(angle);
    Form p;
    const ElementNo g = p.cross(0, 0, 1);
    // The second footing stands where there is no column. It only makes the selection an area of
    // two, and confirm still goes through with it.
    const std::string a = p.place(kFoundation, g, 1), b = p.place(kFoundation, p.cross(6000, 0, 2), 1);
    const std::string column = p.place(kPillar, g);  // 600 × 600
    p.rewrite<SpPillarInf>(column, kPillar, [&](SpPillarInf& r) {
      r.Point.Angle = angle;
      r.Point.PosX = 100;
      r.Point.PosY = 50;
    });
    FootingForm form(p.c);
    ASSERT_TRUE(form.SetInitialAreaInf({a, b}) && form.mergeArea());
    ASSERT_EQ(form.choosePlace(5, true), FootingForm::Place::Set);
    ASSERT_FALSE(form.confirm());
    ASSERT_TRUE(form.GetEditAreaInf(0));
    // Centring on a column that is itself offset by 100 and 50 gives the footing those same
    // offsets. The tolerance is tight, since a detour through the turned column's outline could
    // bring in rounding.
    EXPECT_NEAR(p.posted().FndEdit.Point.PosX, 100, 1e-6);
    EXPECT_NEAR(p.posted().FndEdit.Point.PosY, 50, 1e-6);
  }
}

TEST(FootingArea, MixedSectionsPostEachFootingItsOwnSizes) {
  Form p;
  const std::string a = p.place(kFoundation, p.cross(0, 0, 1), 0);
  const std::string b = p.place(kFoundation, p.cross(6000, 0, 2), 1);
  FootingForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf({a, b}) && form.mergeArea());
  EXPECT_EQ(form.chosen(), -1);
  // An index of -1 stands for mixed sections. It stays in the working record only: each posted
  // edit carries the footing's own index, 0 or 1, which is what the loop compares with i.
  EXPECT_EQ(form.working.ListIdx, -1);
  EXPECT_EQ(form.y.box, (std::array<std::string, 2>{"", ""})) << "750 and 1000 differ";
  form.x.box[0] = "400";
  // Both sections are 2000 wide, so X can be edited as one and 400 gives each a centre of 600. The
  // Y sizes of 1500 and 2000 leave empty boxes, which post nothing.
  form.leaveOffset(true, 0);
  EXPECT_EQ(form.x.box[1], "1600") << "both pairs merged alike";
  ASSERT_FALSE(form.confirm());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(form.GetEditAreaInf(i));
    const SpEditInf e = p.posted();
    EXPECT_EQ(e.ListIdx, i);
    EXPECT_DOUBLE_EQ(e.FndEdit.Point.PosX, 600);
    EXPECT_DOUBLE_EQ(e.FndEdit.Point.PosY, 0) << "Y left to each";
  }
}

TEST(SleeveForm, ANewSectionBringsItsValues) {
  Form p;
  p.data.sections[planeditor::model::start::kSleeveList] = {tests::members::section("Y", "S1", {100, 0}, 0, -1),
                                  tests::members::section("Y", "S2", {150, 0}, 0, -1)};
  SleeveForm form(p.c);
  // Fills the working record by hand instead of opening a placed sleeve, since choose needs only
  // that record and the section list. The size of 150 must come from the chosen entry and replace
  // the 100 set here.
  form.working.SleeveEdit.Sect = {"Y", "S1", 100, 0};
  ASSERT_TRUE(form.choose(1));
  EXPECT_EQ(form.working.SleeveEdit.Sect.ListSize1, 150);
  EXPECT_EQ(form.working.ListIdx, 1);
}

}  // namespace
