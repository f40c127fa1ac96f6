// The section and frame elevation of a grid line as the user meets them: commands 19 and 28
// picking the line, the screen's build, kind boxes, zoom and pan, the storey label, the right
// click, the slit setting and the high-place border.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <map>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/commands/elevation_commands.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/elevation_plan.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "planeditor/model/display_settings.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/shell/frm_main.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/frame/action_registry.h"
#include "ui/services/dialog_service.h"
#include "ui/testing/scripted_messages.h"

#include <QMenuBar>
#include <QSettings>

namespace planeditor::shell::elevation {
namespace {

namespace mm = model::member;
namespace ve = views::elevation;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;

// Columns C1 on every storey at X1 and X2, a G1 beam between them on 2F with a wall under it,
// a crossing beam at X2, a footing on 1F.
struct ScreenPlan : tests::planeditor::ElevationPlan {
  std::string wall, column2F;
  std::vector<std::string> edited;
  std::vector<int> switched;
  ScreenPlan() {
    point(mm::kFoundation, 0, points[0], 0);
    for (int f = 0; f < 3; ++f) {
      const std::string c = point(mm::kPillar, f, points[0], 2 * f + 1);
      if (f == 1) column2F = c;
      point(mm::kPillar, f, points[1], 2 * f + 1);
    }
    line(mm::kBeam, 1, y1, points[0], points[1], 1);
    line(mm::kBeam, 1, lineAtX(6000), points[1], crossAt(6000, 5000), 1);
    wall = line(mm::kWall, 1, y1, points[1], points[2], 1);
    e.data.masters.borderValue = 2000;
    // The plan's colour table as the program sets it from the settings.
    e.dispSet = model::builtInSettings();
    EXPECT_TRUE(model::setInitialView(e));
  }
  frmDispCrossSectionAll::Hooks hooks() {
    frmDispCrossSectionAll::Hooks h;
    h.switchFloor = [this](int f) { switched.push_back(f); };
    h.editProperty = [this](const std::string& g) {
      edited.push_back(g);
      return true;
    };
    return h;
  }
  // The frame elevation of Y1 opened and drawn (the storey chosen before the screen is made).
  void openFrame(frmDispCrossSectionAll& s) {
    ASSERT_EQ(s.SetInitialInf(y1, true), 0);
    s.show();
    s.UpdateView();
    QApplication::processEvents();
  }
  const Element* storeyLabel(frmDispCrossSectionAll& s, int floor) {
    for (const ElementNo no : s.drawing().layerElements(ve::kLayBslineTxt)) {
      const Element* t = s.drawing().element(no);
      if (t->type == ElementType::Text && t->userArea.i2(0) == 1 && t->userArea.i2(2) == floor) return t;
    }
    return nullptr;
  }
  mm::I2 slit(int side) {
    mm::I4 id = 0;
    for (const ElementNo no : e.plan.groupElements(wall))
      if (e.plan.element(no)->userArea.i2(0) == mm::kWall) {
        mm::ReadSpUserArea(e.plan, e.spProperty, no, mm::kWall, id);
        break;
      }
    return e.spProperty.current<mm::SpWallInf>().Slit[static_cast<std::size_t>(side)];
  }
};

double width(const Rect& r) { return r.x2 - r.x1; }

TEST(ElevationScreen, FrameElevationOfThreeStoreysFitsAndNavigates) {
  ScreenPlan p;
  p.e.curFlr = 1;
  {
    frmDispCrossSectionAll s(p.e, p.hooks());
    p.openFrame(s);
    EXPECT_FALSE(s.cancelled());
    EXPECT_TRUE(s.closeButton()->isEnabled());
    EXPECT_FALSE(s.borderButton()->isVisible()) << "the frame elevation has no high-place border";
    EXPECT_EQ(s.drawing().layerElements(ve::kLayBaseline).size(), 6u) << "two level lines per storey";
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(p.storeyLabel(s, f)) << f;
    tests::expectWindowFits(s, "frame elevation");
    // Painted on the plan's background, its level lines read on it, with the fills shown or not.
    {
      const auto& colors = p.e.dispSet.colors;
      const QRgb back = QColor(QRgb(colors[model::kColBack])).rgb();
      const QRgb levelLine = QColor(QRgb(colors[model::kColBaseLine])).rgb();
      ASSERT_NE(back, levelLine);
      for (const bool paint : {false, true}) {
        SCOPED_TRACE(paint);
        s.paintBox()->setChecked(paint);
        s.setPaint(paint);
        s.view()->reDraw();
        QApplication::processEvents();
        const QImage shown = s.view()->grab().toImage();
        std::map<QRgb, int> counts;
        for (int y = 0; y < shown.height(); ++y)
          for (int x = 0; x < shown.width(); ++x) ++counts[shown.pixel(x, y)];
        const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_EQ(QColor(most->first).name().toStdString(), QColor(back).name().toStdString()) << "the background";
        EXPECT_GT(counts[levelLine], 100) << "the level lines show";
        if (!paint) tests::saveScreenshot(s, QStringLiteral("elevation_frame_unpainted"));
      }
    }
    // As it opens, the whole frame is in view, its foundation's level lines too, and with its
    // dimensions it fills the view rather than standing in a corner of the sheet.
    {
      const Rect shown = s.view()->viewArea();
      Rect frame{1e300, 1e300, -1e300, -1e300};
      for (const auto no : s.drawing().layerElements(ve::kLayBaseline))
        if (const auto x = platform::cad::extentOf(*s.drawing().element(no)))
          frame = {std::min(frame.x1, x->x1), std::min(frame.y1, x->y1), std::max(frame.x2, x->x2), std::max(frame.y2, x->y2)};
      EXPECT_TRUE(shown.x1 <= frame.x1 && shown.y1 <= frame.y1 && shown.x2 >= frame.x2 && shown.y2 >= frame.y2)
          << shown.x1 << "," << shown.y1 << " " << shown.x2 << "," << shown.y2;
      EXPECT_GT(std::max((frame.x2 - frame.x1) / (shown.x2 - shown.x1), (frame.y2 - frame.y1) / (shown.y2 - shown.y1)), 0.45)
          << "the frame fills the view";
      tests::saveScreenshot(s, QStringLiteral("elevation_frame_opened"));
    }
    s.view()->setViewArea({0, -6000, 29700, 15000});
    s.view()->reDraw();
    tests::saveScreenshot(s, QStringLiteral("elevation_frame"));

    // Two steps in: 64 % of the width; in and out again: 96 %.
    const Rect start = s.view()->viewArea();
    s.keyDown(107, 0);
    s.wheel(120);
    EXPECT_NEAR(width(s.view()->viewArea()), 0.64 * width(start), 1e-6);
    s.keyDown(109, 0);
    EXPECT_NEAR(width(s.view()->viewArea()), 0.64 * 1.2 * width(start), 1e-6);
    // The arrows: a tenth of the height or width, in whole pixels (at most half a pixel off).
    for (const int key : {38, 40, 37, 39}) {
      SCOPED_TRACE(key);
      const Rect a = s.view()->viewArea();
      const double scale = s.view()->viewport().scale();
      s.keyDown(key, 0);
      const Rect b = s.view()->viewArea();
      const bool across = key == 37 || key == 39;
      const double moved = across ? b.x1 - a.x1 : b.y1 - a.y1;
      const double tenth = (across ? width(a) : a.y2 - a.y1) / 10 * (key == 37 || key == 40 ? -1 : 1);
      EXPECT_NEAR(moved, tenth, 0.5 / scale);
      EXPECT_NEAR(moved * scale, std::round(moved * scale), 1e-6);
      EXPECT_NEAR(width(b), width(a), 1e-6);
    }
    // A middle-button drag along one axis only does not pan; one that moved both ways does.
    const Rect before = s.view()->viewArea();
    s.mouseDown(3, 0, 100, 100);
    s.mouseUp(3, 0, 900, 100.5);
    EXPECT_EQ(s.view()->viewArea(), before);
    s.mouseDown(3, 0, 100, 100);
    s.mouseUp(3, 0, 600, 300);
    EXPECT_NEAR(s.view()->viewArea().x1, before.x1 - 500, 1e-6);
    EXPECT_NEAR(s.view()->viewArea().y1, before.y1 - 200, 1e-6);

    // Columns off: their outlines' layer and their fills hidden.
    s.setKindShown(4, false);
    EXPECT_FALSE(s.drawing().layerInfo(ve::kLayPillar)->visible);
    EXPECT_FALSE(s.drawing().layerInfo(ve::kLaySBPillar)->visible);
    int hiddenFills = 0;
    for (const ElementNo no : s.drawing().layerElements(ve::kLayPaint)) {
      const Element* f = s.drawing().element(no);
      if (f->type == ElementType::Fill && f->userArea.i2(0) == 3 && !f->visible) ++hiddenFills;
    }
    EXPECT_EQ(hiddenFills, 6);
    s.setKindShown(4, true);

    // A right click on the 2F column's label opens its property screen with the plan's storey.
    const auto& c = s.elevation();
    (void)c;
    ElementNo label = 0;
    for (const ElementNo no : s.drawing().groupElements(p.column2F))
      if (s.drawing().element(no)->type == ElementType::Text) label = no;
    ASSERT_NE(label, 0);
    const auto at = s.drawing().element(label)->points[0];
    s.setKindShown(4, false);
    s.mouseDown(2, 0, at.x, at.y);
    EXPECT_TRUE(p.edited.empty()) << "columns off: their labels are not reached";
    s.setKindShown(4, true);
    s.mouseDown(2, 0, at.x, at.y);
    EXPECT_EQ(p.edited, std::vector<std::string>{p.column2F});
    EXPECT_EQ(p.e.curFlr, 1);
    EXPECT_TRUE(s.viewUpdateButton()->isEnabled());
    s.viewUpdate();
    EXPECT_FALSE(s.viewUpdateButton()->isEnabled());

    // The storey label of 3F: asked, then the plan switches and the screen closes.
    const Element* l3 = p.storeyLabel(s, 2);
    ASSERT_TRUE(l3);
    ui::ScriptedMessages boxes;
    boxes.expect({"", "[3階/3FG] へ階切替を行います。宜しいですか？", ui::Icon::Question, ui::Buttons::OkCancel},
                 ui::Answer::Ok);
    const auto lp = l3->points[0];
    s.mouseDown(1, 0, lp.x, lp.y);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(p.switched, std::vector<int>{2});
    EXPECT_EQ(s.result(), QDialog::Accepted);
  }
  EXPECT_EQ(p.e.curFlr, 2) << "the storey switched to stays";
}

TEST(ElevationScreen, SectionSlitSettingBorderAndTheStoreyPutBack) {
  ScreenPlan p;
  p.e.curFlr = 1;
  {
    frmDispCrossSectionAll s(p.e, p.hooks());
    ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
    s.setSection();
    s.show();
    s.UpdateView();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("断面図"));
    EXPECT_EQ(s.floorRange(), std::make_pair(1, 1));
    EXPECT_TRUE(s.borderButton()->isVisible());
    EXPECT_FALSE(p.storeyLabel(s, 1)) << "the section has no storey label";
    tests::expectWindowFits(s, "section");

    // The wall on 2F stands from the X2 column's face 6300 to 12000, 0 up to the beam-less
    // storey top 3000.
    s.setSlitMode(true);
    s.mouseDown(1, 0, 6300, 1500);  // its left edge
    EXPECT_EQ(p.slit(0), 1);
    EXPECT_NE(s.elevation().tCrospSp[1].lSlitElm[0], 0) << "drawn again with its slit";
    s.mouseDown(1, 0, 6300, 1500);
    EXPECT_EQ(p.slit(0), 0);
    ASSERT_TRUE(p.e.plan.undo());
    EXPECT_EQ(p.slit(0), 1) << "each toggle is one undo step";
    s.mouseDown(1, 0, 9000, 0);  // its bottom edge
    EXPECT_EQ(p.slit(2), 1);
    s.mouseDown(1, 0, 9000, 3000);  // its top edge: refused
    EXPECT_EQ(p.slit(2), 1);
    EXPECT_EQ(p.slit(1), 0);
    EXPECT_EQ(p.e.curFlr, 1);

    // The border 2000 above the storey's bottom (0 for 2F).
    s.ToggleHighBorder();
    ASSERT_EQ(s.borderElements().size(), 2u);
    EXPECT_DOUBLE_EQ(s.drawing().element(s.borderElements()[0])->points[0].y, 2000);
    EXPECT_EQ(s.drawing().element(s.borderElements()[1])->text, "2000");
    // A slit switched while the border shows leaves the border lines standing.
    s.mouseDown(1, 0, 12000, 1500);  // its right edge
    EXPECT_EQ(p.slit(1), 1);
    ASSERT_EQ(s.borderElements().size(), 2u);
    for (const ElementNo no : s.borderElements()) EXPECT_NE(s.drawing().element(no), nullptr);
    s.keyDown(66, 6);
    EXPECT_TRUE(s.borderElements().empty());
    s.view()->setViewArea({-2000, -3000, 16000, 6000});
    s.view()->reDraw();
    tests::saveScreenshot(s, QStringLiteral("elevation_section"));
    p.e.curFlr = 0;  // as a build leaves it
  }
  EXPECT_EQ(p.e.curFlr, 1) << "the plan's storey is back after the screen";
}

// What could not be drawn is told when the drawing is built (the screen opening, 表示更新), not
// again at every slit switched, which draws the storeys again as they were.
TEST(ElevationScreen, ASlitSwitchedTellsNothingTheBuildToldAlready) {
  ScreenPlan p;
  p.line(mm::kParapet, 1, p.y1, p.points[0], p.points[1], 1);
  p.e.dispSet.fillColors["PColParapet"] = 0x1000000;  // a paint the drawing refuses
  p.e.curFlr = 1;
  frmDispCrossSectionAll s(p.e, p.hooks());
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.setSection();
  s.show();
  ui::ScriptedMessages boxes;
  const ui::ExpectedMessage notDrawn{"", "次の部位は表示できませんでした。", ui::Icon::Exclamation};
  boxes.expect(notDrawn);
  s.UpdateView();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  s.setSlitMode(true);
  s.mouseDown(1, 0, 6300, 1500);  // the wall's left edge
  EXPECT_EQ(p.slit(0), 1);
  s.mouseDown(1, 0, 6300, 1500);
  EXPECT_EQ(p.slit(0), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  boxes.expect(notDrawn);
  s.viewUpdate();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST(ElevationScreen, TheStoreyRangeRedrawsTheStoreysChosen) {
  ScreenPlan p;
  p.e.curFlr = 1;
  frmDispCrossSectionAll s(p.e, p.hooks());
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.show();
  s.UpdateView();
  QApplication::processEvents();
  // The range is the command's, not the user's: its frame is not shown. The frame elevation
  // opens on 全階, the lists at the first and last storey, chosen only for 指定階.
  EXPECT_FALSE(s.floorFrame()->isVisible());
  EXPECT_TRUE(s.allFloorsOption()->isChecked());
  ASSERT_EQ(s.floorList(0)->count(), 3);
  EXPECT_EQ(s.floorList(0)->itemText(0), QStringLiteral("1階/1FG"));
  EXPECT_EQ(s.floorList(0)->currentIndex(), 0);
  EXPECT_EQ(s.floorList(1)->currentIndex(), 2);
  EXPECT_FALSE(s.floorList(0)->isEnabled());
  auto levelLines = [&] { return s.drawing().layerElements(ve::kLayBaseline).size(); };
  EXPECT_EQ(levelLines(), 6u);

  struct Case {
    int first, second;
    std::pair<int, int> drawn;
  };
  // 2F to 3F; one storey; the lists chosen the other way round draw the storeys between them.
  for (const Case& c : {Case{1, 2, {1, 2}}, Case{0, 0, {0, 0}}, Case{2, 0, {0, 2}}}) {
    SCOPED_TRACE(c.first * 10 + c.second);
    s.chosenFloorsOption()->click();
    EXPECT_TRUE(s.floorList(0)->isEnabled() && s.floorList(1)->isEnabled());
    s.floorList(0)->setCurrentIndex(c.first);
    s.floorList(1)->setCurrentIndex(c.second);
    s.floorChangeButton()->click();
    EXPECT_EQ(s.floorRange(), c.drawn);
    EXPECT_EQ(levelLines(), 2u * static_cast<std::size_t>(c.drawn.second - c.drawn.first + 1));
    EXPECT_EQ(s.floorList(0)->currentIndex(), c.drawn.first);
    EXPECT_EQ(s.floorList(1)->currentIndex(), c.drawn.second);
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(p.storeyLabel(s, f)) << "storey labels belong to 全階";
    EXPECT_EQ(p.e.curFlr, c.drawn.second) << "left on the last storey drawn";
  }
  // 2F and 3F with their columns, beam and wall; the high-place border above each.
  s.floorList(0)->setCurrentIndex(1);
  s.floorList(1)->setCurrentIndex(2);
  s.floorChangeButton()->click();
  int columns = 0;
  for (const ElementNo no : s.drawing().layerElements(ve::kLayPillar))
    columns += s.drawing().element(no)->type == ElementType::Polygon;
  EXPECT_EQ(columns, 4);
  s.ToggleHighBorder();
  EXPECT_EQ(s.borderElements().size(), 4u) << "a line and its text per storey of the range";
  tests::expectWindowFits(s, "frame elevation, 指定階");
  s.view()->setViewArea({-4000, -1000, 22000, 9000});
  s.view()->reDraw();
  tests::saveScreenshot(s, QStringLiteral("elevation_storey_range"));

  // Back to 全階: every storey with its label.
  s.allFloorsOption()->click();
  EXPECT_FALSE(s.floorList(1)->isEnabled());
  s.floorChangeButton()->click();
  EXPECT_EQ(levelLines(), 6u);
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(p.storeyLabel(s, f)) << f;
  EXPECT_EQ(s.floorRange(), std::make_pair(0, 2));
}

// In the wall of 2F a round fitting of size 300 and an opening 600 by 600, both standing on the
// floor: the circle is as high and as wide as the square (the size is the circle's radius).
TEST(ElevationScreen, ARoundFittingIsAsLargeAsThePlanDrawsIt) {
  ScreenPlan p;
  const std::string round = p.fitting(1, p.wall, 8000, 0, {300, 300, 0, 0}, 13, 8);
  const std::string square = p.opening(1, p.wall, 10000, 0, 600, 600, 8);
  p.e.curFlr = 1;
  frmDispCrossSectionAll s(p.e, p.hooks());
  p.openFrame(s);
  auto extentOf = [&](const std::string& group, ElementType type) -> std::optional<Rect> {
    for (const ElementNo no : s.drawing().groupElements(group))
      if (s.drawing().element(no)->type == type) return platform::cad::extentOf(*s.drawing().element(no));
    return std::nullopt;
  };
  const auto circle = extentOf(round, ElementType::Circle);
  const auto opening = extentOf(square, ElementType::Polygon);
  ASSERT_TRUE(circle && opening);
  EXPECT_NEAR(circle->x2 - circle->x1, 600, 1e-6);
  EXPECT_NEAR(circle->y1, opening->y1, 1e-6) << "both on the floor";
  EXPECT_NEAR(circle->y2, opening->y2, 1e-6) << "and as high";
  s.view()->setViewArea({circle->x1 - 1500, circle->y1 - 1500, opening->x2 + 1500, opening->y2 + 3000});
  s.view()->reDraw();
  tests::saveScreenshot(s, QStringLiteral("elevation_round_fitting"));
}

// Texts and dimension offsets are sized from the sheet, not from the part of it in view: a build
// after zooming draws them as before.
TEST(ElevationScreen, TextSizesStayWhenTheViewIsZoomed) {
  ScreenPlan p;
  p.e.curFlr = 1;
  frmDispCrossSectionAll s(p.e, p.hooks());
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.show();
  auto texts = [&] {
    std::vector<std::pair<double, double>> out;  // height, y of every storey-frame text
    for (const ElementNo no : s.drawing().layerElements(ve::kLayBslineTxt))
      if (const Element* e = s.drawing().element(no); e && e->type == ElementType::Text)
        out.emplace_back(e->attr.textHeight, e->points.at(0).y);
    return out;
  };
  s.UpdateView();
  const auto before = texts();
  ASSERT_FALSE(before.empty());
  s.keyDown(107, 0);
  s.keyDown(107, 0);
  s.UpdateView();
  EXPECT_EQ(texts(), before);
}

// As the drawing opens, every text of the storey frame is painted readable: the names of the
// crossing lines under the span dimensions, the picked line's name beside each storey, the
// storey labels, the dimensions' numbers and the members' labels; in the frame elevation of
// three storeys and in the section of one.
TEST(ElevationScreen, TheFramesTextsReadAsTheDrawingOpens) {
  struct Case {
    const char* what;
    bool section;
  } const cases[] = {{"frame elevation", false}, {"section", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenPlan p;
    p.e.curFlr = 1;
    frmDispCrossSectionAll s(p.e, p.hooks());
    ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
    if (c.section) s.setSection();
    s.show();
    s.UpdateView();
    QApplication::processEvents();
    const auto& view = s.view()->viewport();
    const QImage shown = s.view()->sceneImage();
    const QRgb back = shown.pixel(0, 0);
    // The pixels not of the background in a box of the window (pixels, y down).
    const auto ink = [&](QRectF box) {
      int n = 0;
      const QRect r = box.toAlignedRect().intersected(shown.rect());
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += shown.pixel(x, y) != back;
      return n;
    };
    // Twice the height under which the plan leaves texts out as smudges; the labels one and a
    // half times.
    constexpr double kReadable = 2 * kReadableTextPixels, kLabel = 1.5 * kReadableTextPixels;
    int texts = 0, numbers = 0;
    for (const ElementNo no : s.drawing().layerElements(ve::kLayBslineTxt)) {
      const Element* e = s.drawing().element(no);
      const double high = view.toPixels(e->attr.textHeight);
      if (e->type == ElementType::Text) {
        SCOPED_TRACE(e->text);
        ++texts;
        EXPECT_GE(high, e->userArea.i2(0) == 1 ? kLabel : kReadable);
        const QRectF box = view.toPixelRect(*platform::cad::extentOf(*e));
        EXPECT_GT(ink(box), box.width() * box.height() / 20) << "painted";
      } else if (e->type == ElementType::Dimension) {
        ++numbers;
        EXPECT_GE(high, kReadable);
        // The number stands over the middle of the dimension line, clear of its ticks.
        const Point a = e->points[0], b = e->points[1], on = e->points[2];
        const bool across = std::abs(a.y - b.y) < 1;
        const QPointF mid = view.toPixel(across ? Point{(a.x + b.x) / 2, on.y} : Point{on.x, (a.y + b.y) / 2});
        const QRectF box = across ? QRectF(mid.x() - high, mid.y() - high, 2 * high, high - 2)
                                  : QRectF(mid.x() - high, mid.y() - high, high - 2, 2 * high);
        EXPECT_GT(ink(box), 10) << "the number of " << a.x << "," << a.y << " - " << b.x << "," << b.y;
      }
    }
    EXPECT_EQ(numbers, c.section ? 3 : 5) << "the span chain once, a storey height per storey";
    EXPECT_EQ(texts, c.section ? 4 : 9) << "three crossing names, the line's name per storey, the storey labels";
    // The members' labels read too.
    int labels = 0;
    for (const auto& [no, e] : s.drawing().elementMap())
      if (e.type == ElementType::Text && e.layer != ve::kLayBslineTxt && e.visible) {
        SCOPED_TRACE(e.text);
        ++labels;
        EXPECT_GE(view.toPixels(e.attr.textHeight), kLabel);
      }
    EXPECT_GT(labels, 0);
    tests::saveScreenshot(s, c.section ? QStringLiteral("elevation_section_opened") : QStringLiteral("elevation_frame_texts"));
  }
}

TEST(ElevationScreen, TheSectionOpensOnItsStoreyChosen) {
  ScreenPlan p;
  p.e.curFlr = 2;
  frmDispCrossSectionAll s(p.e, p.hooks());
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.setSection();
  s.show();
  s.UpdateView();
  EXPECT_TRUE(s.chosenFloorsOption()->isChecked());
  EXPECT_EQ(s.floorList(0)->currentIndex(), 2);
  EXPECT_EQ(s.floorList(1)->currentIndex(), 2);
  EXPECT_EQ(s.floorRange(), std::make_pair(2, 2));
  EXPECT_EQ(s.drawing().layerElements(ve::kLayBaseline).size(), 2u);
}

TEST(ElevationScreen, MeasuringInTheScreensOwnDrawing) {
  ScreenPlan p;
  tests::planeditor::CommandDriver driver{p.e.plan};
  tests::planeditor::RecordingMessages messages;
  auto hooks = p.hooks();
  hooks.manager = &driver.manager;
  hooks.messages = &messages;
  frmDispCrossSectionAll s(p.e, hooks);
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.show();
  s.UpdateView();
  const std::size_t before = s.drawing().elementCount();
  s.keyDown(80, 6);  // Ctrl+Alt+P, as 実寸計測
  EXPECT_TRUE(s.measuring());
  s.mouseDown(1, 0, 0, 0);
  s.mouseDown(1, 0, 3000, 4000);
  s.keyDown(13, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"長さ：　5000 mm"});
  EXPECT_TRUE(p.edited.empty() && p.switched.empty()) << "the clicks went to the measuring";
  s.keyDown(27, 0);
  EXPECT_FALSE(s.measuring());
  EXPECT_EQ(s.drawing().elementCount(), before) << "measuring leaves nothing in the drawing";
}

// Commands 19 and 28 through the manager, the screen itself answered by the hook.
struct ElevationCommands {
  ScreenPlan p;
  tests::planeditor::CommandDriver driver{p.e.plan};
  tests::planeditor::QuietControl plan{1};
  tests::planeditor::QuietControl soil{1};
  tests::planeditor::RecordingMessages messages;
  commands::CommandContext context{driver.manager, p.e, plan, soil, messages};
  std::vector<std::pair<ElementNo, bool>> shown;
  bool opens = true;
  ElevationCommands() {
    commands::elevation::ElevationHooks h;
    h.show = [this](ElementNo line, bool section) {
      shown.emplace_back(line, section);
      return opens;
    };
    context.elevation = std::make_shared<const commands::elevation::ElevationHooks>(std::move(h));
    commands::elevation::registerElevationCommands(context);
  }
};

TEST(ElevationCommands, PickALineOpenTheScreenAndWaitForTheNext) {
  struct Case {
    int number;
    bool section;
    const char* prompt;
    const char* failed;
  };
  for (const Case c : {Case{19, true, "断面図を表示する通り芯を指定してください", "断面図表示 不正|断面図表示に失敗しました"},
                       Case{28, false, "軸組図を表示する通り芯を指定してください", "軸組図表示 不正|軸組図表示に失敗しました"}}) {
    SCOPED_TRACE(c.number);
    ElevationCommands t;
    t.driver.start(c.number);
    EXPECT_EQ(t.driver.guide(), c.prompt);
    t.driver.click(3000, 2500);  // between the lines
    EXPECT_EQ(t.messages.beeps, 1);
    EXPECT_TRUE(t.shown.empty());
    t.driver.click(3000, 0);
    ASSERT_EQ(t.shown.size(), 1u);
    EXPECT_EQ(t.shown[0], std::make_pair(t.p.y1, c.section));
    EXPECT_EQ(t.driver.guide(), c.prompt) << "waits for the next line";
    t.opens = false;
    t.driver.click(3000, 0);
    EXPECT_EQ(t.messages.shown, std::vector<std::string>{c.failed});
    EXPECT_TRUE(t.driver.running());
    t.driver.escape();
    EXPECT_FALSE(t.driver.running());
  }
}

TEST(ElevationCommands, HiddenGridIntersectionsRefuseTheCommand) {
  ElevationCommands t;
  t.p.e.plan.setLayerFlags("通り芯交点層", false, false, true);
  t.driver.start(28);
  EXPECT_EQ(t.messages.shown,
            std::vector<std::string>{"軸組図表示 確認|通り芯非表示の状態で軸組図表示を行うことは出来ません"});
  EXPECT_FALSE(t.driver.running());
  EXPECT_TRUE(t.shown.empty());
}

// The window's own screen, seen when its modal turn comes.
class ScreenSeen : public ui::DialogService {
 public:
  ScreenSeen() { previous_ = install(this); }
  ~ScreenSeen() override { install(previous_); }
  QString openFile(const ui::FileRequest&) override { return {}; }
  QString saveFile(const ui::FileRequest&) override { return {}; }
  QString chooseFolder(const QString&, const QString&, QWidget*) override { return {}; }
  std::optional<QColor> chooseColour(const QColor&, QPoint, QWidget*) override { return std::nullopt; }
  std::optional<QString> choosePrinter(const ui::PrinterRequest&) override { return std::nullopt; }
  std::function<void(frmDispCrossSectionAll&)> look;
  std::vector<QString> names;

 protected:
  std::any runDialog(const QString& name, const std::function<std::any()>&) override {
    names.push_back(name);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<frmDispCrossSectionAll*>(w); s && look) look(*s);
    return std::any(0);
  }

 private:
  ui::DialogService* previous_ = nullptr;
};

TEST(ElevationWindow, TheMenuItemsOpenTheScreenOverALockedWindow) {
  tests::TempDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
  tests::writePlanDataFixture(dir.path() / "B01");
  model::EditorContext context;
  context.start = {"/sys", (dir.path() / "B01").string(), "B01"};
  ASSERT_FALSE(model::openEditor(context).fatal.has_value());
  auto window = std::make_unique<frmmain>(context);
  window->loadPlan();
  window->resize(1280, 800);
  window->show();
  QApplication::processEvents();
  model::grid::BlineRecord grid;
  grid.xPos = {2000, 8000, 14000};
  grid.yPos = {3000, 10000};
  grid.xNames = {"X1", "X2", "X3"};
  grid.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(model::grid::planGridOps(context).makeBline(model::grid::kXLine, grid).ok);
  context.curFlr = 1;
  window->chgCurFloor(true);
  struct Case {
    const char* item;
    QString title;
  };
  for (const Case& c : {Case{"mnuDCross", QStringLiteral("断面図")}, Case{"CommandA(15)", QStringLiteral("軸組図表示")}}) {
    SCOPED_TRACE(c.item);
    ScreenSeen seen;
    bool looked = false;
    seen.look = [&](frmDispCrossSectionAll& s) {
      looked = true;
      EXPECT_EQ(s.windowTitle(), c.title);
      EXPECT_FALSE(window->menuBar()->isEnabled()) << "the window is locked under the screen";
      EXPECT_EQ(s.elevation().tDispBln.cBlnName, "Y2");
      EXPECT_EQ(s.elevation().nCrospCnt, 3);
    };
    ASSERT_TRUE(window->actions().trigger(QString::fromUtf8(c.item)));
    QApplication::processEvents();
    window->planMousePress(1, 5000, 10000);
    EXPECT_TRUE(looked);
    EXPECT_EQ(seen.names, std::vector<QString>{QStringLiteral("frmDispCrossSectionAll")});
    EXPECT_TRUE(window->menuBar()->isEnabled());
    EXPECT_EQ(context.curFlr, 1) << "the plan's storey is back";
    EXPECT_EQ(window->manager().depth(), 1) << "waits for the next line";
    window->manager().commandEvent(commands::Event::cancel());
    EXPECT_EQ(window->manager().depth(), 0);
  }
  window->hide();
  window->setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace
}  // namespace planeditor::shell::elevation
