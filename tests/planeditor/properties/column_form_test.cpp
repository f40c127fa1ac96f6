// The column form: turned sections, the footing's level as the storey height, the checks.
#include "planeditor/properties/column_form.h"

#include <gtest/gtest.h>

#include "planeditor/properties/footing_form.h"
#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

struct Columns : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  Columns() { data.sections[kPlrList].push_back(columnEntry("C3", 0, 600, 800)); }  // 4
};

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

}  // namespace
