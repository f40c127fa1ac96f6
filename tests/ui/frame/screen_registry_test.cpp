/*
 * Checks that a registry finds live widgets by name, forgets them when they are destroyed, and
 * works out the active screen from a resolver function. The registry gets bare pointers; the
 * widgets stay owned by the test, on the stack or through unique_ptr.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "ui/frame/screen_registry.h"

namespace {

struct NameCase {
  const char* asked;
  bool loaded;
};

TEST(ScreenRegistry, NamesCompareWithoutCaseAndHiddenScreensCount) {
  ui::ScreenRegistry registry;
  QWidget list, print;
  registry.add("Frm_L1", &list);
  registry.add("Frm_Print", &print);
  print.hide();  // loaded but not shown
  // Blanks around the asked name do not count, but a mere prefix such as Frm_L finds nothing.
  const NameCase cases[] = {
      {"Frm_L1", true},   {"FRM_L1", true},   {"frm_l1", true},  {" Frm_L1 ", true},
      {"Frm_PRINT", true}, {"Frm_L2", false}, {"Frm_L", false},  {"", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(registry.isLoaded(c.asked), c.loaded) << c.asked;
  EXPECT_EQ(registry.find("frm_print"), &print);
  EXPECT_EQ(registry.count(), 2);
  EXPECT_EQ(registry.names(), (QStringList{"Frm_L1", "Frm_Print"}));
}

TEST(ScreenRegistry, AScreenLeavesWhenItIsDestroyed) {
  ui::ScreenRegistry registry;
  auto viewer1 = std::make_unique<QWidget>();
  auto viewer2 = std::make_unique<QWidget>();
  registry.add("DXFViewer", viewer1.get());
  registry.add("DXFViewer", viewer2.get());
  registry.add("DXFViewer", viewer2.get());  // once only
  EXPECT_EQ(registry.findAll("dxfviewer").size(), 2u);
  // No remove call is made: destroying the widget alone has to drop its entry, while the other of
  // the same name stays.
  viewer1.reset();
  EXPECT_EQ(registry.find("DXFViewer"), viewer2.get());
  viewer2.reset();
  EXPECT_FALSE(registry.isLoaded("DXFViewer"));
  EXPECT_EQ(registry.count(), 0);
}

TEST(ScreenRegistry, ActiveScreenAndItsFocusedControl) {
  ui::ScreenRegistry registry;
  QWidget screen;
  auto* inner = new QWidget(&screen);
  QWidget* active = inner;
  registry.add("Frm_K1", &screen);
  // The resolver captures active by reference, so the later null changes the answer without
  // setting it again.
  registry.setActiveResolver([&] { return active; });
  EXPECT_EQ(registry.activeScreen(), &screen) << "the registered widget holding the active one";
  active = nullptr;
  EXPECT_EQ(registry.activeScreen(), nullptr);
  EXPECT_EQ(registry.focusedControl(), nullptr);
}

}  // namespace
