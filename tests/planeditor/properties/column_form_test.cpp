// The column form: turned sections, the footing's level as the storey height, the checks.
#include "planeditor/properties/column_form.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/thickening.h"
#include "planeditor/properties/footing_form.h"
#include "planeditor/properties/sb_pillar_form.h"
#include "tests/planeditor/model/member/follow_plan.h"
#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

struct Columns : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  Columns() { data.sections[planeditor::model::start::kPlrList].push_back(columnEntry("C3", 0, 600, 800)); }  // 4
  SpPillarInf posted() const {
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    EXPECT_EQ(kind, kPillar);
    return e.PillarEdit;
  }
};

// The section items of both column screens: kind code, symbol and the sizes, a round column
// by its diameter; only the current storey's entries.
TEST(ColumnForm, TheSectionItemsShowTheSizes) {
  Columns p;
  p.data.sections[planeditor::model::start::kPlrList].push_back(
      tests::members::section("C", "C4", {612.5, 0, 0, 0}, 2, 0));  // round
  const std::vector<std::string> expected = {"CC1 600×600", "CC2 800×800", "CC3 600×800", "CC4 φ612.5"};
  std::vector<std::string> column, setBack;
  const ColumnForm columns(p.c);
  const SBPillarForm setBacks(p.c);
  for (const auto& it : columns.items()) column.push_back(it.text);
  for (const auto& it : setBacks.items()) setBack.push_back(it.text);
  EXPECT_EQ(column, expected);
  EXPECT_EQ(setBack, expected);
}

TEST(ColumnForm, ATurnedColumnSwapsItsSizes) {
  Columns p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1), 4);
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) {
    r.Point.Angle = 90;
    r.PType = 5;
  });
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
  EXPECT_EQ(form.sizes.x, 800);
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"400", "400"}));
  EXPECT_EQ(form.working.PillarEdit.PType, 0) << "a type outside the three is 標準";
}

struct LevelCase {
  const char* level;
  const char* height;
};

class FootingLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(FootingLevel, BecomesTheColumnsStoreyHeight) {
  Columns p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g);
  const std::string column = p.place(kPillar, g);
  p.rewrite<SpFoundationInf>(footing, kFoundation, [&](SpFoundationInf& r) { r.Point.SL = GetParam().level; });
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
  ASSERT_TRUE(form.footingLevelEnabled());
  form.takeFootingLevel();
  EXPECT_EQ(form.working.PillarEdit.Point.FlrHigh, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Levels, FootingLevel,
                         testing::Values(LevelCase{"-1500", "1500"}, LevelCase{"-1499.5", "1500"},
                                         LevelCase{"-1498.5", "1498"}, LevelCase{"", "3000"}));

TEST(ColumnForm, UndefinedAndOffsetRefusalsComeInOneMessage) {
  Columns p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) { r.Sect.Symbol = "未"; });
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
  EXPECT_TRUE(form.undefined);
  EXPECT_FALSE(form.footingLevelEnabled()) << "no footing there";
  form.y.box[1] = "";
  form.y.lastEntered = 0;
  form.y.box[0] = "";
  const auto r = form.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, std::string(kUndefinedKept) + "\n\n" + kOffsetRefused);
  std::string refusal;
  ASSERT_TRUE(form.chooseSection(0));
  EXPECT_FALSE(form.chooseSection(form.undefinedItem, &refusal));
  EXPECT_EQ(refusal, kUndefinedChosen);
}

// Picking "*未定義部位*" again while it is chosen changes nothing, also where the list holds a
// default entry a blank search would fall back to.
TEST(ColumnForm, TheUndefinedItemPickedAgainChangesNothing) {
  Columns p;
  p.data.sections[planeditor::model::start::kPlrList].push_back(columnEntry("無", 0, 1000, 1000));
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) { r.Sect.Symbol = "未"; });
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
  ASSERT_EQ(form.chosen(), form.undefinedItem);
  const auto boxes = form.x.box;
  const auto listIdx = form.working.ListIdx;
  std::string refusal;
  EXPECT_FALSE(form.chooseSection(form.undefinedItem, &refusal));
  EXPECT_EQ(refusal, "") << "no word";
  EXPECT_EQ(form.x.box, boxes);
  EXPECT_EQ(form.working.ListIdx, listIdx);
  EXPECT_EQ(form.chosen(), form.undefinedItem);
}

// Area mode on two C1 columns and a C2 one (x 0, 6000, 12000), the second of type 途中階.
struct ColumnArea : Columns {
  std::vector<std::string> columns{place(kPillar, cross(0, 0, 1)), place(kPillar, cross(6000, 0, 2)),
                                   place(kPillar, cross(12000, 0, 3), 1)};
  ColumnArea() {
    rewrite<SpPillarInf>(columns[1], kPillar, [](SpPillarInf& r) { r.PType = 1; });
  }
};

// Equal columns share their boxes and the storey height; each is posted with its own centre
// and its own type where the types differ.
TEST(ColumnArea, SharedValuesShownAndPostedPerColumn) {
  ColumnArea p;
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf({p.columns[0], p.columns[1]}) && form.mergeArea());
  EXPECT_EQ(form.chosen(), 0);
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"300", "300"}));
  EXPECT_EQ(form.working.PillarEdit.Point.FlrHigh, "3000") << "no own height: the storey's";
  EXPECT_EQ(form.working.PillarEdit.PType, -1);
  ASSERT_FALSE(form.confirmChecks());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(form.GetEditAreaInf(i));
    const SpPillarInf r = p.posted();
    EXPECT_DOUBLE_EQ(r.Point.PosX, 0) << i;
    EXPECT_EQ(r.Point.FlrHigh, "3000");
    EXPECT_EQ(r.PType, i) << "each keeps its own type";
  }
  EXPECT_FALSE(form.GetEditAreaInf(2)) << "one past the last";
}

// The area's total target goes on every column with its name, the name being what the take-off
// writes: columns totalled under "C" and "S" given "G" are both totalled under "G"; the empty
// item empties the name too; no choice (their targets differ) keeps each one's own.
TEST(ColumnArea, TheTotalTargetIsPostedWithItsName) {
  struct Case {
    const char* name;
    I2 index;
    const char* target;
    std::array<std::pair<I2, std::string>, 2> posted;
  };
  const Case cases[] = {{"G chosen", 7, "G", {{{7, "G"}, {7, "G"}}}},
                        {"the empty item", 0, "", {{{0, ""}, {0, ""}}}},
                        {"no choice", -1, "", {{{6, "C"}, {9, "S"}}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColumnArea p;
    const std::pair<I2, const char*> own[] = {{6, "C"}, {9, "S"}};
    for (int i = 0; i < 2; ++i)
      p.rewrite<SpPillarInf>(p.columns[static_cast<std::size_t>(i)], kPillar, [&](SpPillarInf& r) {
        r.Zatu.CalSpIdx = own[i].first;
        r.Zatu.CalSp = own[i].second;
        r.Zatu.ConFrm[0][0] = "FC21";
      });
    ColumnForm form(p.c);
    ASSERT_TRUE(form.SetInitialAreaInf({p.columns[0], p.columns[1]}) && form.mergeArea());
    EXPECT_EQ(form.working.PillarEdit.Zatu.CalSpIdx, -1) << "the two targets differ";
    form.working.PillarEdit.Zatu.CalSpIdx = c.index;
    form.working.PillarEdit.Zatu.CalSp = c.target;
    ASSERT_FALSE(form.confirmChecks());
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(form.GetEditAreaInf(i));
      const SpPillarInf r = p.posted();
      EXPECT_EQ(r.Zatu.CalSpIdx, c.posted[static_cast<std::size_t>(i)].first) << i;
      EXPECT_EQ(r.Zatu.CalSp, c.posted[static_cast<std::size_t>(i)].second) << i;
    }
  }
}

// Mixed sections: no choice, boxes empty; a distance typed is measured with each column's own
// size, the other axis keeps each one's own; the partner box stays empty.
TEST(ColumnArea, MixedSectionsKeepTheirOwnSizes) {
  ColumnArea p;
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf(p.columns) && form.mergeArea());
  EXPECT_EQ(form.chosen(), -1);
  EXPECT_EQ(form.x.box, (std::array<std::string, 2>{"", ""}));
  form.x.box[0] = "100";
  form.leaveOffset(true, 0);
  EXPECT_EQ(form.x.box[1], "") << "no shared size to fill the partner from";
  ASSERT_FALSE(form.confirmChecks());
  const double half[] = {300, 300, 400};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(form.GetEditAreaInf(i));
    const SpPillarInf r = p.posted();
    EXPECT_DOUBLE_EQ(r.Point.PosX, half[i] - 100) << i;
    EXPECT_DOUBLE_EQ(r.Point.PosY, 0) << i;
    EXPECT_EQ(r.Sect.Symbol, i == 2 ? "C2" : "C1");
  }
}

// A section chosen for the area: its size for every column; a box then fills its partner only
// for a square section, as no column is turned.
TEST(ColumnArea, AChosenSectionSizesEveryColumn) {
  ColumnArea p;
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf(p.columns) && form.mergeArea());
  ASSERT_TRUE(form.chooseSection(1));  // C2, 800 square
  form.x.box[1] = "300";
  form.leaveOffset(true, 1);
  EXPECT_EQ(form.x.box[0], "500");
  ASSERT_TRUE(form.chooseSection(form.lastItemOf("C", "C3")));  // 600 × 800
  form.y.box[0] = "300";
  form.leaveOffset(false, 0);
  EXPECT_EQ(form.y.box[1], "");
  ASSERT_FALSE(form.confirmChecks());
  ASSERT_TRUE(form.GetEditAreaInf(2));
  const SpPillarInf r = p.posted();
  EXPECT_EQ(r.Sect.Symbol, "C3");
  EXPECT_DOUBLE_EQ(r.Point.PosY, 400 - 300);
}

// One shared 600 × 800 section on two columns, turned alike or apart: the window takes its sizes
// from the chosen entry, so OK with nothing changed keeps every centre on its intersection and a
// box then fills its partner only when every column is turned alike (all turned).
TEST(ColumnArea, OneSharedSectionKeepsEveryCentreTurnedOrNot) {
  struct Case {
    const char* name;
    double angle[2];
    double sizeX;
  } const cases[] = {{"neither turned", {0, 0}, 600}, {"both turned", {90, 90}, 800},
                     {"turned apart", {0, 90}, 600}, {"turned apart, first turned", {90, 0}, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Columns p;
    const std::string columns[] = {p.place(kPillar, p.cross(0, 0, 1), 4), p.place(kPillar, p.cross(6000, 0, 2), 4)};
    for (int i = 0; i < 2; ++i)
      p.rewrite<SpPillarInf>(columns[i], kPillar, [&](SpPillarInf& r) { r.Point.Angle = c.angle[i]; });
    ColumnForm form(p.c);
    ASSERT_TRUE(form.SetInitialAreaInf({columns[0], columns[1]}) && form.mergeArea());
    EXPECT_EQ(form.chosen(), form.lastItemOf("C", "C3"));
    EXPECT_DOUBLE_EQ(form.sizes.x, c.sizeX);
    EXPECT_DOUBLE_EQ(form.sizes.y, 1400 - c.sizeX);
    ASSERT_FALSE(form.confirmChecks());
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(form.GetEditAreaInf(i));
      const SpPillarInf r = p.posted();
      EXPECT_NEAR(r.Point.PosX, 0, 1e-6) << i;
      EXPECT_NEAR(r.Point.PosY, 0, 1e-6) << i;
    }
    form.x.box = {"100", ""};
    form.leaveOffset(true, 0);
    const bool allTurned = c.angle[0] == 90 && c.angle[1] == 90;
    EXPECT_EQ(form.x.box[1], allTurned ? "700" : "") << "a non-square size is shared only when all are turned";
  }
}

// An area edit reads the columns without looking for the footings under them: a column whose
// intersection cannot be read is still in the area.
TEST(ColumnArea, NoFootingIsLookedForInAnArea) {
  ColumnArea p;
  p.rewrite<SpPillarInf>(p.columns[1], kPillar, [](SpPillarInf& r) { r.Point.PointNo = 9999; });
  ColumnForm form(p.c);
  ASSERT_TRUE(form.SetInitialAreaInf(p.columns) && form.mergeArea());
  EXPECT_EQ(form.areaCount(), 3);
}

// "自動" on a column at (0, 0) with a beam to (6000, 0) whose left side stands out to y 400
// (face ① at y 300), face ① first thickened by hand with 50.
TEST(ColumnThickening, AutomaticCells) {
  using planeditor::model::member::kPlusConnectedRefusal;
  const struct {
    const char* name;
    bool thickBeam;
    int face;
    bool unreadable;  // the column's intersection gone
    std::optional<std::string> cell;
    std::string refusal;
    I2 present;  // the face's flag after it
    std::string thickness;
  } cases[] = {
      {"found", true, 0, false, "100", "", 1, "100"},
      {"nothing found clears", false, 0, false, "", "", 0, "50"},
      {"refused", true, 1, false, "", kPlusConnectedRefusal, 0, ""},
      {"failure keeps the row", true, 0, true, std::nullopt, "", 1, "50"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    follow_test::FollowPlan p;
    SpEditResults results;
    FormContext c{p.doc, p.property, p.data, results};
    const std::string column = p.column(0);
    const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
    if (k.thickBeam) {
      I4 id = 0;
      ASSERT_EQ(ReadSpUserArea(p.doc, p.property, p.recordOf(beam), kBeam, id), 0);
      auto& r = p.property.current<SpBeamInf>();
      r.MStrike[0] = 1;
      r.MStrikeThk[0] = "250";
      for (const ElementNo no : p.figures(beam)) ASSERT_TRUE(WriteSpUserArea(p.doc, p.property, no, kBeam, id));
    }
    ColumnForm form(c);
    ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
    form.setThickening(0, "50");
    if (k.unreadable) form.initial.PillarEdit.Point.PointNo = 999;
    const auto got = form.autoThickening(k.face);
    EXPECT_EQ(got.cell, k.cell);
    EXPECT_EQ(got.refusal, k.refusal);
    const auto& t = form.working.PillarEdit.Reinf;
    EXPECT_EQ(t.MStrike[static_cast<std::size_t>(k.face)], k.present);
    EXPECT_EQ(t.MStrikeThk[static_cast<std::size_t>(k.face)], k.thickness);
  }
}

// "基礎SL設定" on a column at (6000, 0) over continuous footings along y 0 (points 0 to 2) or
// x 6000 (points 1 and 4): one passing under it goes before one ending at it; a footing without
// a level gives the storey height.
TEST(ColumnForm, ContinuousFootingLevel) {
  const struct {
    const char* name;
    std::vector<std::pair<std::array<int, 2>, std::string>> footings;  // end points, first end's level
    const char* height;
  } cases[] = {
      {"passing", {{{0, 2}, "-1200"}}, "1200"},
      {"ending", {{{1, 2}, "-900"}}, "900"},
      {"ending first, passing found", {{{1, 4}, "-900"}, {{0, 2}, "-1200"}}, "1200"},
      {"no level", {{{1, 2}, ""}}, "3000"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    follow_test::FollowPlan p;
    SpEditResults results;
    FormContext c{p.doc, p.property, p.data, results};
    for (const auto& [ends, level] : k.footings) {
      const std::string footing = p.member(kAreaFoundation, ends[1] == 4 ? p.yLines[1] : p.xLines[0], ends[0], ends[1]);
      I4 id = 0;
      ASSERT_EQ(ReadSpUserArea(p.doc, p.property, p.recordOf(footing), kAreaFoundation, id), 0);
      p.property.current<SpAreaFoundationInf>().Line.SL[0] = level;
      for (const ElementNo no : p.figures(footing))
        ASSERT_TRUE(WriteSpUserArea(p.doc, p.property, no, kAreaFoundation, id));
    }
    const std::string column = p.column(1);
    ColumnForm form(c);
    ASSERT_TRUE(form.SetInitialInf(column) && form.SetInitialSpart());
    ASSERT_TRUE(form.footingLevelEnabled());
    form.takeFootingLevel();
    EXPECT_EQ(form.working.PillarEdit.Point.FlrHigh, k.height);
  }
}

}  // namespace
