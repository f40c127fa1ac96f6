// The opening forms: fitting items, size boxes and bar texts.
#include "planeditor/properties/opening_forms.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/property_plan.h"

namespace {

using namespace planeditor::properties;
using namespace tests::properties;

// The fittings are filled in here so that they exist before a test builds its form. The results
// come before the context, which is initialised with them, since members are initialised in
// declaration order.
struct Openings : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  Openings() {
    data.sections[planeditor::model::start::kFitList] = {tests::members::section("W", "AW1", {1800, 1200}, 0, -1),
                               tests::members::section("W", "MD1", {600, 0}, 13, -1),
                               tests::members::section("W", "SD1", {900, 2000, 50, 60}, 4, -1)};
  }
};

// The type decides how many sizes are shown: type 0 shows two, type 13 only the first as a
// diameter, type 4 all four.
TEST(OpenWallForm, FittingsAreListedByTheirType) {
  Openings p;
  OpenWallForm form(p.c);
  ASSERT_EQ(form.items().size(), 3u);
  EXPECT_EQ(form.items()[0].text, "AW1 1800×1200");
  EXPECT_EQ(form.items()[1].text, "MD1 φ600");
  EXPECT_EQ(form.items()[2].text, "SD1 900×2000×50×60");
}

TEST(OpenWallForm, OnlyAnOpeningBySizeIsSizeChecked) {
  Openings p;
  OpenWallForm form(p.c);
  form.working.OpenWallEdit.SpSize = {0, 0};
  EXPECT_EQ(form.confirmChecks(), std::nullopt) << "no member read: not one by size";
}

// The whole text must be a number: "12a" gives 0, not its leading 12, and a bar text is emptied in
// the same case.
TEST(OpeningBoxes, NumbersOrNothing) {
  EXPECT_EQ(sizeFromBox("1200"), 1200);
  EXPECT_EQ(sizeFromBox("12a"), 0);
  EXPECT_EQ(barText("a"), "");
  EXPECT_EQ(barText("13"), "13");
}

// The form reads initial and fills working with whole sizes, 1200.4 as 1200 and 1201.5 as 1202.
TEST(OpenFloorForm, SizesShowWholeAndBarsThatAreNoNumberGo) {
  Openings p;
  OpenFloorForm form(p.c, kOpenFloor);
  form.initial.OpenFlrEdit.OpSize = {1200.4, 1201.5};
  form.initial.OpenFlrEdit.Fop = 5;
  form.initial.OpenFlrEdit.RfXval = "a";
  form.initial.OpenFlrEdit.RfFval = "2";
  ASSERT_TRUE(form.SetInitialSpart());
  EXPECT_EQ(form.working.OpenFlrEdit.OpSize, (std::array<double, 2>{1200, 1202}));
  EXPECT_EQ(form.working.OpenFlrEdit.RfXval, "");
  EXPECT_EQ(form.working.OpenFlrEdit.RfFval, "2");
  // Set after SetInitialSpart, which fills the working sizes anew from initial.
  form.working.OpenFlrEdit.OpSize[1] = 0.5;
  EXPECT_EQ(form.confirmChecks(), std::string(kSlabOpeningSizeRefused));

  form.initial.OpenFlrEdit.Fop = 0;
  EXPECT_FALSE(form.SetInitialSpart()) << "no place to show";
  OpenFloorForm footingSlab(p.c, kOpenBaseFloor);
  footingSlab.initial.OpenFlrEdit.Fop = 0;
  EXPECT_TRUE(footingSlab.SetInitialSpart()) << "it has no places";
}

}  // namespace
