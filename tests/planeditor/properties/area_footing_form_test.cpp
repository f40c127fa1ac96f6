// The continuous footing's form: offsets from its width, the level rule, the end and formwork
// values, and the area merge and apply.
#include "planeditor/properties/area_footing_form.h"

#include <gtest/gtest.h>

#include "planeditor/properties/footing_form.h"
#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Adds footing shortcuts to the shared line forms. Its open() hides the base template of the same
// name, which is why the base is named explicitly in the call.
struct Footings : LineForms {
  AreaFootingForm open(const std::string& group) { return LineForms::open<AreaFootingForm>(group); }
  // The order matters: the groups are read first and merged afterwards. A failed step is recorded
  // by EXPECT and the form is returned all the same, since ASSERT cannot be used in a function
  // that returns a value.
  AreaFootingForm area(const std::vector<std::string>& groups) {
    AreaFootingForm f(c);
    EXPECT_TRUE(f.SetInitialAreaInf(groups));
    EXPECT_TRUE(f.mergeArea());
    return f;
  }
  // Edits the stored record directly, behind the form's back, so it has to run before the form is
  // opened.
  void change(const std::string& g, const std::function<void(SpAreaFoundationInf&)>& how) {
    rewrite<SpAreaFoundationInf>(g, kAreaFoundation, how);
  }
};

TEST(AreaFootingForm, AFootingOfWidth600MovesItsFaceToTheTypedValue) {
  Footings p;
  AreaFootingForm f = p.open(p.footing(p.xLine, 1, 2));
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "NN1 600×500");
  // A box shows half the width plus the end's shift from the axis: 600 / 2 + 0 = 300 at both ends.
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"300", "300"}));
  // Typing in the first box carries the second along. On OK the shift is the box less half the
  // width, 400 - 300 = 100, at either end.
  f.setOffset(0, "400");
  EXPECT_EQ(f.offsets[1], "400");
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.footing().Line.EndY[0], 100);
  EXPECT_DOUBLE_EQ(f.footing().Line.EndY[1], 100);
}

TEST(AreaFootingForm, AWiderSectionKeepsTheFaceAndMovesTheAxis) {
  Footings p;
  AreaFootingForm f = p.open(p.footing(p.xLine, 1, 2));
  // Choosing a section changes the width at once but leaves the boxes alone. On OK the typed 300
  // is measured against the new half width, 300 - 400 = -100, so the face stays and the axis
  // moves.
  ASSERT_TRUE(f.choose(1));
  EXPECT_DOUBLE_EQ(f.width, 800);
  EXPECT_EQ(f.offsets[0], "300") << "the boxes wait for OK";
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.footing().Line.EndY[0], -100);
  EXPECT_EQ(f.footing().Sect.Symbol, "N2");
}

TEST(AreaFootingForm, TheLevelBox) {
  Footings p;
  const std::string g = p.footing(p.xLine, 1, 2);
  // Both ends are emptied so that the form has to supply a level by itself.
  p.change(g, [](SpAreaFoundationInf& r) { r.Line.SL = {"", ""}; });
  AreaFootingForm f = p.open(g);
  EXPECT_EQ(f.level, "-3000") << "no level: the storey height negated";
  f.level = "-1200";
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_EQ(f.footing().Line.SL, (std::array<std::string, 2>{"-1200", "-1200"}));
  // The accepted -1200 is still in the record when the loop starts. A refused text must clear both
  // ends instead of leaving that older level behind, and the refusal comes with a title.
  for (const char* bad : {"", "abc"}) {
    f.level = bad;
    const auto r = f.confirmChecks();
    ASSERT_TRUE(r) << bad;
    EXPECT_EQ(r->text, kFootingLevelRefused);
    EXPECT_TRUE(r->titled);
    EXPECT_EQ(f.footing().Line.SL, (std::array<std::string, 2>{"", ""}));
  }
}

TEST(AreaFootingForm, AnEmptiedBoxLeavesTheEndsWithoutAWord) {
  Footings p;
  const std::string g = p.footing(p.xLine, 1, 2);
  // The shift of 40 is neither 0 nor a value the boxes would produce by default, so finding it
  // again shows that an empty box leaves the ends untouched.
  p.change(g, [](SpAreaFoundationInf& r) { r.Line.EndY = {40, 40}; });
  AreaFootingForm f = p.open(g);
  f.setOffset(0, "");
  EXPECT_FALSE(f.confirmChecks());
  EXPECT_EQ(f.footing().Line.EndY, (std::array<double, 2>{40, 40}));
}

// A size that is not a number becomes empty instead of being cut to its leading digits: 45a does
// not give 45. Of the end types tried, 4 alone takes a size, and the unset type -1 does not.
TEST(AreaFootingForm, ConnectSizesAndEndTypes) {
  EXPECT_EQ(AreaFootingForm::connectSize("450"), "450");
  EXPECT_EQ(AreaFootingForm::connectSize("45a"), "");
  EXPECT_EQ(AreaFootingForm::connectSize(""), "");
  EXPECT_TRUE(AreaFootingForm::takesSize(4)) << "片持";
  for (const int t : {-1, 0, 1, 2, 3}) EXPECT_FALSE(AreaFootingForm::takesSize(t)) << t;
}

TEST(AreaFootingForm, AStoredMinus999IsReadAsNoFormwork) {
  Footings p;
  const std::string g = p.footing(p.xLine, 1, 2);
  // The two fields hold the old value at opposite ends, so the conversion to 999 is checked at
  // both ends, and the ordinary kinds 1 and 2 must come through unchanged.
  p.change(g, [](SpAreaFoundationInf& r) { r.PModel = {-999, 1}, r.ConPModel = {2, -999}; });
  AreaFootingForm f = p.open(g);
  EXPECT_EQ(f.footing().PModel, (std::array<I2, 2>{999, 1}));
  EXPECT_EQ(f.footing().ConPModel, (std::array<I2, 2>{2, 999}));
}

// The face is not stored with a footing: a read shows the face the footings' record was last
// written with (the one last chosen), not always the first; the direction, unknown, starts at 0.
TEST(AreaFootingForm, AReadShowsTheFaceLastWrittenButNoDirection) {
  // A new plan for each face keeps the first round's record from influencing the second.
  for (const I2 face : {0, 1}) {
    Footings p;
    const std::string a = p.footing(p.xLine, 1, 2), b = p.footing(p.aux3, 3, 4);
    // The face is written through footing b and then looked for on footing a. Reverse is set to -1
    // so that the 0 expected later cannot be a value carried over.
    p.change(b, [face](SpAreaFoundationInf& r) { r.Line.OffDirect = face, r.Line.Reverse = -1; });
    (void)p.record<SpAreaFoundationInf>(b, kAreaFoundation);
    AreaFootingForm f = p.open(a);
    EXPECT_EQ(f.line().OffDirect, face);
    EXPECT_EQ(f.line().Reverse, 0);
    EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"300", "300"})) << "a centred footing either way";
  }
}

TEST(AreaFootingForm, AFootingOfNoSectionCannotBeOpenedNorAnAreaHoldingOne) {
  Footings p;
  // The last argument gives an undecided width of 600 in place of a section.
  const std::string none = p.member(kAreaFoundation, p.xLine, 1, 2, 0, 600);
  const std::string other = p.footing(p.aux3, 3, 4);
  AreaFootingForm single(p.c);
  EXPECT_FALSE(single.SetInitialInf(none));
  AreaFootingForm area(p.c);
  // The good footing comes first and still does not save the area. After the refusal mergeArea()
  // has to fail too, so a caller cannot go on with half an area.
  EXPECT_FALSE(area.SetInitialAreaInf({other, none}));
  EXPECT_FALSE(area.mergeArea());
}

TEST(AreaFootingArea, SharedValuesShownDifferingOnesEmptyAndKept) {
  Footings p;
  const std::string a = p.footing(p.xLine, 1, 2), b = p.footing(p.aux3, 3, 4);
  // The two records are set up field by field to agree or differ: end type 1 is shared while 4 and
  // 2 differ, and the levels are half a unit apart.
  p.change(a, [](SpAreaFoundationInf& r) {
    r.Line.SL = {"-1000", "-1000"}, r.EndSpType = {1, 4}, r.ConnectMark = {"F1", ""}, r.PModel = {1, 2};
    r.ConKubun = {"3", "4"}, r.SumKai = "2";
  });
  p.change(b, [](SpAreaFoundationInf& r) {
    r.Line.SL = {"-1000.5", "-1000.5"}, r.Line.EndY = {30, 30}, r.EndSpType = {1, 2}, r.ConnectMark = {"f1", ""};
    r.PModel = {1, 1}, r.ConKubun = {"3", "5"}, r.SumKai = "3";
  });
  AreaFootingForm f = p.area({a, b});
  EXPECT_EQ(f.level, "-1000") << "levels within 1 are one";
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"", ""})) << "300 and 330";
  const auto& w = f.footing();
  // A difference shows as -1 in a number field and as an empty text in a string field. On apply,
  // those same values mean that the member's own value stays.
  EXPECT_EQ(w.EndSpType, (std::array<I2, 2>{1, -1}));
  EXPECT_EQ(w.ConnectMark[0], "F1") << "marks compare ignoring case";
  EXPECT_EQ(w.PModel, (std::array<I2, 2>{1, -1}));
  EXPECT_EQ(w.ConKubun, (std::array<std::string, 2>{"3", ""}));
  EXPECT_EQ(w.SumKai, "");
  ASSERT_FALSE(f.confirmChecks());
  // The index follows the order of the groups, so 1 posts footing b. Its level becomes the shared
  // -1000 although it had -1000.5.
  ASSERT_TRUE(f.GetEditAreaInf(1));
  const auto posted = p.posted().AreaFndEdit;
  EXPECT_EQ(posted.Line.SL, (std::array<std::string, 2>{"-1000", "-1000"}));
  EXPECT_EQ(posted.EndSpType, (std::array<I2, 2>{1, 2})) << "a mixed end keeps its own";
  EXPECT_EQ(posted.PModel, (std::array<I2, 2>{1, 1}));
  EXPECT_EQ(posted.ConKubun, (std::array<std::string, 2>{"3", "5"}));
  EXPECT_EQ(posted.SumKai, "3") << "two footings keep an emptied 集計階";
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 30) << "empty boxes keep each one's own face";
}

TEST(AreaFootingArea, LevelsApartAreEmptyAndKeptATypedOffsetPlacesEveryFace) {
  Footings p;
  // The last argument picks the second section, 800 wide, so the two footings have different half
  // widths.
  const std::string a = p.footing(p.xLine, 1, 2), b = p.footing(p.aux3, 3, 4, 1);
  p.change(a, [](SpAreaFoundationInf& r) { r.Line.SL = {"-1000", "-1000"}; });
  p.change(b, [](SpAreaFoundationInf& r) { r.Line.SL = {"-1500", "-1500"}, r.Line.EndY = {0, 0}; });
  AreaFootingForm f = p.area({a, b});
  EXPECT_EQ(f.level, "");
  // One typed offset yields a different shift for each footing: 500 - 300 = 200 for a and 500 -
  // 400 = 100 for b.
  f.setOffset(0, "500");
  ASSERT_FALSE(f.confirmChecks());
  // The operands run from left to right, so the posted record read next is that of footing b.
  // Index 2 is past the end and is refused.
  ASSERT_TRUE(f.GetEditAreaInf(0) && f.GetEditAreaInf(1));
  const auto posted = p.posted().AreaFndEdit;
  EXPECT_EQ(posted.Line.SL, (std::array<std::string, 2>{"-1500", "-1500"}));
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 100) << "800 wide, its face 500 from its own line";
  EXPECT_FALSE(f.GetEditAreaInf(2));
}

// With one member nothing can differ, so an empty text is a real choice and is stored. In an area
// of two the same empty text would keep the old value.
TEST(AreaFootingArea, ALoneFootingTakesAnEmptiedDivision) {
  Footings p;
  const std::string a = p.footing(p.xLine, 1, 2);
  p.change(a, [](SpAreaFoundationInf& r) { r.SumKai = "2", r.Kubun = "1", r.ConKubun = {"3", "4"}; });
  AreaFootingForm f = p.area({a});
  f.footing().SumKai.clear();
  f.footing().ConKubun[1].clear();
  ASSERT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(0));
  const auto posted = p.posted().AreaFndEdit;
  EXPECT_EQ(posted.SumKai, "");
  EXPECT_EQ(posted.Kubun, "1");
  EXPECT_EQ(posted.ConKubun, (std::array<std::string, 2>{"3", ""}));
}

// The cases run in both directions, from item to kind and back, so each pair must be unique. An
// item is a master position plus one, because item 0 is the empty choice with kind -1; the last
// item is the exception and stands for 999.
struct KindCase {
  int item;
  I2 kind;
};
class FormworkItemKinds : public testing::TestWithParam<KindCase> {};

// Items: "", 型枠無し (master 0), 普通型枠, 打放し型枠, 型枠無し (the last: 999).
TEST_P(FormworkItemKinds, AnItemStoresItsKindAndTheKindSelectsItBack) {
  LinePlan p;
  const FormworkItems items(p.data.masters.lists[model::start::kFormList]);
  EXPECT_EQ(items.kindOf(GetParam().item), GetParam().kind);
  EXPECT_EQ(items.itemOf(GetParam().kind), GetParam().item);
}
INSTANTIATE_TEST_SUITE_P(Formwork, FormworkItemKinds,
                         testing::Values(KindCase{0, -1}, KindCase{1, 0}, KindCase{2, 1}, KindCase{4, 999}));

TEST(FormworkItems, TextsAndTheListWithoutNoFormwork) {
  LinePlan p;
  const FormworkItems items(p.data.masters.lists[model::start::kFormList]);
  EXPECT_EQ(items.noneItem(), 4);
  // The same text stands at item 1 with kind 0 and at item 4 with kind 999; the lookup by text
  // returns the latter.
  EXPECT_EQ(items.kindOfText("型枠無し"), 999);
  EXPECT_EQ(items.kindOfText("打放し型枠"), 2);
  EXPECT_EQ(items.kindOfText(""), -1);
  EXPECT_EQ(items.itemOf(-999), 4);
  EXPECT_EQ(items.textOf(7), "") << "outside the list";
  // A master list without 型枠無し gets no extra last item. Kind 999 then falls back to the empty item
  // 0, and item 1 has kind 0 from its position, not from its code 1.
  const std::vector<model::start::MasterEntry> one{{"1", "普通型枠"}};
  const FormworkItems none(one);
  EXPECT_EQ(none.noneItem(), -1);
  EXPECT_EQ(none.itemOf(999), 0);
  EXPECT_EQ(none.kindOf(1), 0);
}

}  // namespace
}  // namespace planeditor::properties
