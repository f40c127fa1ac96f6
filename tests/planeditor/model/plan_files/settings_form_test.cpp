/*
 * Checks the settings form, which holds a copy of the plan's settings while its boxes are edited.
 * An edit either changes the values or marks its group as refused; refusal joins the messages of
 * the marked groups, and storeInto carries the values back to a plan.
 */
#include "planeditor/model/plan_files/settings_form.h"

#include <gtest/gtest.h>

#include "platform/cad/line_styles.h"

namespace planeditor::model::plan_files {
namespace {

TEST(SettingsForm, RefusalsAreCollectedInOrder) {
  const PlanSettings base = builtInPlanSettings(platform::cad::initialPlanPalette());
  struct Case {
    std::function<void(SettingsForm&)> edit;
    std::optional<std::string> refusal;
  } cases[] = {
      {[](SettingsForm& f) { f.editDimension(0, "abc"), f.editLevel(""); },
       "[通り芯寸法]設定値が不正です\n\n[礎版初期値]設定値が不正です"},
      {[](SettingsForm& f) { f.editLevel("30001"); }, "[礎版初期値]が設定範囲を超えています"},
      {[](SettingsForm& f) { f.editLevel("30000"); }, std::nullopt},
      {[](SettingsForm& f) { f.editLevel("-30000"); }, std::nullopt},
      {[](SettingsForm& f) { f.editStairSize("0.5"); }, "[階段寸法]設定値が不正です"},
      {[](SettingsForm& f) { f.editStairSize("1"); }, std::nullopt},
      // The three dimension boxes share one switch: the box edited last decides.
      {[](SettingsForm& f) { f.editDimension(0, "x"), f.editDimension(1, "20"); }, std::nullopt},
  };
  // The limits belong to the range: 30000 and -30000 pass and 30001 doesn't, as a stair size of 1
  // passes and 0.5 doesn't.
  for (const Case& c : cases) {
    SettingsForm f(base);
    c.edit(f);
    EXPECT_EQ(f.refusal(), c.refusal);
  }
  SettingsForm f(base);
  f.editDimension(0, "x");
  f.editDimension(1, "20");
  // The refused "x" left the first value at its built-in 70, though the later valid 20 has cleared
  // the refusal.
  EXPECT_EQ(f.values.bline.dimOut, 70);
  EXPECT_EQ(f.values.bline.dimDist, 20);
  f.editLevel("150");
  EXPECT_TRUE(f.levelIsPlus());
}

TEST(SettingsForm, StoringKeepsTheSheetAndThePlansKey) {
  PlanSettings plan = builtInPlanSettings(platform::cad::initialPlanPalette());
  plan.draw.enterKey = 1;
  plan.draw.size = 4;
  SettingsForm f(plan);
  f.values.draw.enterKey = 2;
  f.values.draw.size = 9;
  f.values.draw.scale = 18;
  // With false the plan keeps its own enterKey of 1; with true it takes the form's 2. The scale is
  // carried over here, but the size stays at 4.
  f.storeInto(plan, false);
  EXPECT_EQ(plan.draw.enterKey, 1);
  EXPECT_EQ(plan.draw.size, 4);
  EXPECT_EQ(plan.draw.scale, 18);
  f.storeInto(plan, true);
  EXPECT_EQ(plan.draw.enterKey, 2);
  EXPECT_EQ(f.dimensionText(0), "70.00");
}

}  // namespace
}  // namespace planeditor::model::plan_files
