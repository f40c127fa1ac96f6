/*
 * Checks a registry that lets commands and widgets be enabled, hidden and run by name. The fixture
 * registers a menu, actions made from definitions and a row of indexed buttons, and each test
 * starts from a fresh set. State tables are applied to them, and the tests look both at the
 * registry's answers and at the Qt objects behind the names.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "ui/frame/action_registry.h"

namespace {

// A frame-like set of commands: menus, menu items, tool buttons and panel buttons.
class ActionRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new QMenu(QStringLiteral("編集(&E)"), &host);
    registry.add("mnu_HENSYUU", edit->menuAction());
    const ui::ActionDef defs[] = {
        {"mnu_KKEISAN", "計算(&C)...", {}, {}, [this] { ++runs; }},
        {"mnu_IINSATU", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"btnC0", "柱基準"},
    };
    registry.define(defs);
    edit->addAction(registry.action("mnu_KKEISAN"));
    toolbar.addAction(registry.action("btnC0"));
    // The indexes run from 0 to 21, which makes "SSCommand1(22)" the first name that does not
    // exist.
    for (int i = 0; i < 22; ++i) {
      auto* b = new QToolButton(&host);
      registry.add(ui::indexedName("SSCommand1", i), b);
    }
  }
  QWidget host;
  QToolBar toolbar;
  QMenu* edit = nullptr;
  ui::ActionRegistry registry;
  int runs = 0;
};

TEST_F(ActionRegistryTest, AnEnablingTableActsByName) {
  // An empty third field leaves visibility alone; button 12 stays enabled but is hidden, and its
  // neighbour 11 is not affected.
  const ui::ActionState table[] = {
      {"mnu_HENSYUU", false, {}},
      {"btnC0", false, {}},
      {"SSCommand1(12)", true, false},
      {"mnu_kkeisan", false, {}},  // names compare without case
  };
  EXPECT_TRUE(registry.apply(table).isEmpty());
  EXPECT_FALSE(edit->menuAction()->isEnabled());
  EXPECT_FALSE(registry.isEnabled("btnC0"));
  EXPECT_FALSE(toolbar.widgetForAction(registry.action("btnC0"))->isEnabled()) << "the tool button follows";
  EXPECT_TRUE(registry.isEnabled("SSCommand1(12)"));
  EXPECT_FALSE(registry.isVisible("SSCommand1(12)"));
  EXPECT_TRUE(registry.isVisible("SSCommand1(11)"));
  EXPECT_FALSE(registry.trigger("mnu_KKEISAN")) << "a disabled command does not run";
  EXPECT_EQ(runs, 0);
  registry.setEnabled("MNU_KKEISAN", true);
  EXPECT_TRUE(registry.trigger("mnu_KKEISAN"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(registry.unknownNames().isEmpty());
}

TEST_F(ActionRegistryTest, UnknownNamesAreReportedNotIgnored) {
  const QStringList missing = registry.apply({{"btnC0", true, {}}, {"btnQ7", false, {}}, {"SSCommand1(22)", true, {}}});
  EXPECT_EQ(missing, (QStringList{"btnQ7", "SSCommand1(22)"}));
  EXPECT_FALSE(registry.setEnabled("mnu_NONE", true));
  EXPECT_FALSE(registry.isEnabled("mnu_NONE"));
  // "mnu_NONE" was both set and asked about, yet it is listed once, after the names from the
  // table.
  EXPECT_EQ(registry.unknownNames(), (QStringList{"btnQ7", "SSCommand1(22)", "mnu_NONE"}));
}

TEST_F(ActionRegistryTest, AWidgetThatIsGoneCountsAsUnknown) {
  // The widget is deleted behind the registry's back, so the registry has to notice by itself and
  // not touch the dead pointer.
  delete registry.widget("SSCommand1(3)");
  EXPECT_FALSE(registry.contains("SSCommand1(3)"));
  EXPECT_FALSE(registry.setEnabled("SSCommand1(3)", true));
}

}  // namespace
