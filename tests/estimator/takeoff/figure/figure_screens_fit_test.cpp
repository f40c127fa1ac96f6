// Every figure screen opened as the program opens it, in work areas a user meets: the frame made
// smaller than the screen, the frame as the program places it on a 1366x768 screen and the frame
// maximised there beside a desktop panel, each with the screen's child window as it opens and
// maximised. No box lies under another part of the screen or is squeezed below its size, the
// screen lies whole in its child window, and the work area scrolls to what lies beyond it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <string>

#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"
#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"
#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"
#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"
#include "estimator/takeoff/stair_figure/screens/stair_figure_screen.h"
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/frame/screen.h"

namespace {

namespace tk = estimator::takeoff;

// A beam line of three spans, the span picture's boxes all shown.
void beamLine(platform::db::Connection& project) {
  const char* rows[][3] = {{"T", "X ", "1"}, {" ", "G ", "G1"}, {" ", "G ", "G2"}, {" ", "G ", "G3"}};
  int k = 0;
  for (const auto& r : rows) {
    ++k;
    project.exec("INSERT INTO 梁拾い (キー, 区分Ｇ９, Ｔ, 部位, 記号, 階１, スパン長, ＳＥＱ) VALUES (?, 'G9', ?, ?, ?, ' 2', ' 6000', ?)",
                 {platform::db::val(k), r[0], r[1], r[2], "   " + std::to_string(k)});
  }
}

struct FitCase {
  const char* name;
  const char* opener;
  const char* form;
  int choiceKey;
  void (*fill)(platform::db::Connection&) = nullptr;
};

const FitCase kCases[] = {
    {"foundation", "Com_H1_Click", "Frm_H1_Sub", 1},
    {"column", "Com_H2_Click", "Frm_H2_Sub", 2},
    {"beam", "Com_H3_Click", "Frm_H3_Sub", 3},
    {"beam_spans", "Com_H3_Click", "Frm_H3_Sub", 3, beamLine},
    {"floor", "Com_H6_Click", "Frm_H6_Sub", 4},
    {"wall", "Com_H7_Click", "Frm_H7_Sub", 7},
    {"stairs", "Com_H8_Click", "Frm_H8_Sub", 9},
    {"parapet", "Com_H14_Click", "Frm_H14_Sub", 25},
};

struct Area {
  const char* name;
  QSize size;  // the frame's work area
};
const Area kAreas[] = {{"small", {902, 465}}, {"placed", {1100, 653}}, {"panel", {1358, 613}}};

class FigureScreensFit : public tests::TakeoffScreens, public ::testing::WithParamInterface<FitCase> {
 protected:
  FigureScreensFit() {
    tk::foundation_figure::screens::registerScreens();
    tk::column_figure::screens::registerScreens();
    tk::beam_figure::screens::registerScreens();
    tk::floor_figure::screens::registerScreens();
    tk::wall_figure::screens::registerScreens();
    tk::stair_figure::screens::registerScreens();
    tk::parapet_figure::screens::registerScreens();
  }
  void workArea(QSize size) {
    QApplication::processEvents();
    frame.resize(frame.size() + size - frame.area()->viewport()->size());
    QApplication::processEvents();
  }
  void expectWhole(QMdiSubWindow& sub, const std::string& what) {
    QWidget* screen = sub.widget();
    const std::vector<std::string> covered = tests::coveredBoxes(sub);
    EXPECT_TRUE(covered.empty()) << what << " covers " << tests::joined(covered);
    const std::vector<std::string> clipped = tests::clippedWidgets(sub);
    EXPECT_TRUE(clipped.empty()) << what << ": " << clipped.size() << " clipped, the first " << (clipped.empty() ? "" : clipped.front());
    EXPECT_TRUE(sub.rect().contains(screen->geometry()))
        << what << ": the screen at " << tests::rectText(screen->geometry()) << " in " << tests::rectText(sub.rect());
    // What lies beyond the work area is scrolled to.
    const QSize view = frame.area()->viewport()->size();
    const QRect g = sub.geometry();
    EXPECT_GE(frame.area()->horizontalScrollBar()->maximum(), g.right() + 1 - view.width()) << what;
    EXPECT_GE(frame.area()->verticalScrollBar()->maximum(), g.bottom() + 1 - view.height()) << what;
  }
};

TEST_P(FigureScreensFit, NoBoxLiesUnderAnotherAndTheWorkAreaScrollsToTheScreen) {
  const FitCase& c = GetParam();
  estimator::shell::menus::Gamen_FlagSet(project, c.choiceKey, "1");
  if (c.fill) c.fill(project);
  for (const Area& a : kAreas) {
    const std::string what = std::string(c.form) + " in the " + a.name + " work area";
    workArea(a.size);
    auto* screen = openThrough<ui::Screen>(c.opener, c.form);
    ASSERT_TRUE(screen) << what;
    QApplication::processEvents();
    QMdiSubWindow* sub = frame.area()->subWindowList().front();
    expectWhole(*sub, what);
    tests::saveScreenshot(frame, QStringLiteral("figure_fit_%1_%2").arg(c.name, a.name));
    sub->showMaximized();
    QApplication::processEvents();
    expectWhole(*sub, what + ", maximised");
    tests::saveScreenshot(frame, QStringLiteral("figure_fit_%1_%2_maximised").arg(c.name, a.name));
    sub->showNormal();
    ASSERT_TRUE(screen->requestClose());
    settle();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FigureScreensFit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

}  // namespace
