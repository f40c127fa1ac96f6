/*
 * Checks that an option group and a check box hold the value last set and signal each real change
 * once. The group cases are a table of steps, each case run on a fresh group, with the index, the
 * signals and the number of checked buttons compared after every step. Index -1 stands for no
 * option chosen.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "ui/widgets/button.h"
#include "ui/widgets/option_group.h"

namespace {

// A step on a group of four options: by code (setIndex) or by a click on option n.
struct Step {
  enum Kind { Set, Click } kind;
  int n;
  int index;                 // index() afterwards
  std::vector<int> emitted;  // changed() values this step emitted
};

struct GroupCase {
  const char* name;
  int initial;  // set before the spy starts
  std::vector<Step> steps;
};

TEST(OptionGroup, IndexAndChangedFollowCodeAndClicks) {
  const GroupCase cases[] = {
      {"starts with none", -2, {{Step::Set, -1, -1, {}}}},
      {"code chooses and fires", -1, {{Step::Set, 2, 2, {2}}, {Step::Set, 0, 0, {0}}}},
      {"the same index does not fire", 1, {{Step::Set, 1, 1, {}}}},
      {"-1 clears every option", 3, {{Step::Set, -1, -1, {-1}}, {Step::Set, -1, -1, {}}}},
      {"out of range counts as none", 2, {{Step::Set, 7, -1, {-1}}}},
      {"a click chooses and fires once", 0, {{Step::Click, 3, 3, {3}}}},
      {"clicking the chosen option keeps it", 1, {{Step::Click, 1, 1, {}}}},
      {"a click after none", -1, {{Step::Click, 0, 0, {0}}}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget form;
    ui::OptionGroup group;
    for (int i = 0; i < 4; ++i) group.addOption(QStringLiteral("option %1").arg(i), &form);
    // -2 leaves setIndex uncalled, so that case sees the group as it was built; -1 is a real call.
    if (c.initial != -2) group.setIndex(c.initial);
    for (const Step& s : c.steps) {
      // A new spy per step records that step's signals alone; setting 7 in a group of four must
      // give one signal with -1, not 7.
      QSignalSpy spy(&group, &ui::OptionGroup::changed);
      if (s.kind == Step::Set)
        group.setIndex(s.n);
      else
        group.button(s.n)->click();
      EXPECT_EQ(group.index(), s.index);
      std::vector<int> got;
      for (const auto& args : spy) got.push_back(args.at(0).toInt());
      EXPECT_EQ(got, s.emitted);
      int checked = 0;
      for (int i = 0; i < group.count(); ++i) checked += group.button(i)->isChecked() ? 1 : 0;
      EXPECT_EQ(checked, s.index < 0 ? 0 : 1);
    }
  }
}

TEST(OptionGroup, ButtonsOfOneParentInTwoGroupsStayApart) {
  QWidget form;
  ui::OptionGroup a, b;
  a.addOption("a0", &form);
  a.addOption("a1", &form);
  b.addOption("b0", &form);
  a.setIndex(1);
  // Must leave a1 checked although all three buttons share one parent: exclusion goes by group,
  // not by parent.
  b.setIndex(0);
  EXPECT_EQ(a.index(), 1);
  EXPECT_EQ(b.index(), 0);
}

TEST(CheckBox, ChangedFiresWhenCodeSetsTheValue) {
  ui::CheckBox box(QStringLiteral("記号、階、断面寸法の簡易チェックをする"));
  QSignalSpy changed(&box, &ui::CheckBox::changed);
  box.setValue(true);
  // The box already holds true, so this call is silent; the two signals counted are true, then
  // false.
  box.setValue(true);
  box.setValue(false);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_TRUE(changed.at(0).at(0).toBool());
}

}  // namespace
