// What the footing and column forms share, run over both: in area mode with members turned both
// ways, a box fills its partner only for a square section.
#include "planeditor/properties/point_member_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "planeditor/properties/column_form.h"
#include "planeditor/properties/footing_form.h"
#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

// A plan together with the context the forms are built on. results stands before c because members
// are initialised in the order they are declared, and c is built from it.
struct Turned : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
};

// One row for each form class, so a single test body runs over both. form hands back the concrete
// form as a PointMemberForm, and name labels a failure.
struct Kind {
  const char* name;
  int kind;
  std::function<std::unique_ptr<PointMemberForm>(FormContext&)> form;
  std::function<void(Turned&, const std::string&)> turn;  // by a quarter
  std::function<planeditor::model::start::SectionEntry(double, double)> entry;      // the third entry of the storey
};

const Kind kKinds[] = {
    {"column", kPillar, [](FormContext& c) { return std::make_unique<ColumnForm>(c); },
     [](Turned& p, const std::string& g) { p.rewrite<SpPillarInf>(g, kPillar, [](SpPillarInf& r) { r.Point.Angle = 90; }); },
     [](double a, double b) { return columnEntry("C9", 0, a, b); }},
    {"footing", kFoundation, [](FormContext& c) { return std::make_unique<FootingForm>(c); },
     [](Turned& p, const std::string& g) {
       p.rewrite<SpFoundationInf>(g, kFoundation, [](SpFoundationInf& r) { r.Point.Angle = 90; });
     },
     [](double a, double b) { return footingEntry("F9", 0, a, b); }},
};

TEST(PointMemberArea, ABoxFillsItsPartnerOnlyForASquareSectionWhenMembersTurnBothWays) {
  struct Case {
    double a, b;
    bool filled;
  } const cases[] = {{1000, 1000, true}, {1000, 1000.5, false}, {1000, 1200, false}};
  for (const Kind& k : kKinds)
    for (const Case& c : cases) {
      Turned p;
      // Goes in before the form is built. Both members are placed with entry 0 (C1 or F1) and get
      // this size later, through chooseSection.
      p.data.sections[k.kind == kPillar ? planeditor::model::start::kPlrList : planeditor::model::start::kFootingList].push_back(k.entry(c.a, c.b));
      const std::string one = p.place(k.kind, p.cross(0, 0, 1)), two = p.place(k.kind, p.cross(6000, 0, 2));
      // With just the second member turned, the two directions are mixed, which is what
      // notAllTurned reports.
      k.turn(p, two);
      auto form = k.form(p.c);
      ASSERT_TRUE(form->SetInitialAreaInf({one, two}) && form->mergeArea()) << k.name;
      EXPECT_TRUE(form->notAllTurned) << k.name;
      const std::string mark = k.kind == kPillar ? "C9" : "F9";
      ASSERT_TRUE(form->chooseSection(form->lastItemOf(k.kind == kPillar ? "C" : "F", mark))) << k.name;
      // For 1000 x 1000 the partner is 1000 - 400 = 600 whichever way a member is turned. For 1000
      // x 1200 it would be 600 for one member and 800 for the other, so the box stays empty.
      form->x.box[0] = "400";
      form->leaveOffset(true, 0);
      EXPECT_EQ(form->x.box[1], c.filled ? "600" : "") << k.name << " " << c.a << " x " << c.b;
    }
}

}  // namespace
