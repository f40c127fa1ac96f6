// The plan 3D screen over the main window, on the sample plan with members placed by the member
// model on two storeys: command 30 opens it over the disabled main window, its build shows every
// kind, it fits the smallest screen with every box and button whole, a right click on a column
// opens that column's property screen and enables 表示更新, Cancel closes it, and closing it
// gives the main window back; on the first guide's footings every mark in sight is drawn whole,
// the columns standing wholly in them change no pixel, and the opening message names them once
// as the plan does.
// Needs a display (xvfb-run), as the control draws with OpenGL.
#include "planeditor/shell/view3d/frm_3d_ogl.h"
#include "planeditor/shell/view3d/frm_3d_eye_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/shell/frm_main.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/scene_build.h"
#include "tests/planeditor/shell/view3d/plan3d_fixture.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fit_checks.h"
#include "tests/view3d/gl/gl_fixture.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "view3d/zav3d_ctrl.h"

namespace planeditor::shell::view3d {
namespace {

namespace mg = model::grid;
namespace mm = model::member;
using platform::cad::ElementNo;
using platform::cad::Point;

using plan3d_test::section;

class Frm3DTest : public plan3d_test::PlanScreenFixture {
 protected:
  void SetUp() override {
    if (!openPlan()) GTEST_SKIP() << "no DISPLAY: the 3D screen needs xvfb-run";
    auto& s = context_.data.sections;
    for (const int floor : {0, 1}) {
      s[model::start::kFootingList].push_back(section("F", "F7", {2000, 0, 2000, 0, 800, 0}, floor));
      s[model::start::kPlrList].push_back(section("C", "C7", {600, 0, 600, 0}, floor));
      s[model::start::kBmList].push_back(section("G", "G7", {400, 700, 0, 0, 0}, floor, 0));
      s[model::start::kWalList].push_back(section("W", "W17", {180}, floor, 0));
      s[model::start::kFlrList].push_back(section("S", "S7", {150, 0}, floor, 0));
      s[model::start::kParaList].push_back(section("Z", "Z7", {150, 0, 0, 600}, floor));
    }
    showWindow();
    makeGrid({0, 6000, 12000}, {0, 6000});
    // Storey 0: footings; storey 1: columns on them, beams, a wall and a slab.
    place(0, mm::kFoundation, model::start::kFootingList, {0, 0});
    place(0, mm::kFoundation, model::start::kFootingList, {6000, 0});
    for (const Point p : {Point{0, 0}, Point{6000, 0}, Point{0, 6000}, Point{6000, 6000}})
      place(1, mm::kPillar, model::start::kPlrList, p);
    placeLine(1, mm::kBeam, model::start::kBmList, {0, 0}, {6000, 0});
    placeLine(1, mm::kBeam, model::start::kBmList, {0, 6000}, {6000, 6000});
    placeLine(1, mm::kWall, model::start::kWalList, {6000, 0}, {6000, 6000});
    placeLine(1, mm::kParapet, model::start::kParaList, {12000, 0}, {12000, 6000});
  }


};

TEST_F(Frm3DTest, Command30ShowsEveryStoreyOverTheDisabledMainWindow) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("3D図"));
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FALSE(window_->centralWidget()->isEnabled());
  const auto& store = screen->store();
  EXPECT_EQ(store.GetFloorAry(), (std::vector<int>{0, 1}));
  std::set<int> kinds;
  for (const int f : store.GetFloorAry())
    for (const auto& p : store.GetFloorPlanes(f)) kinds.insert(p.kind);
  EXPECT_EQ(kinds, (std::set<int>{1, 5, 7, 8, 9}));
  // The storey grid: top storey first, the storeys with members marked.
  ui::Grid* grid = screen->floorGrid();
  ASSERT_EQ(grid->rowCount(), static_cast<int>(context_.data.floors.size()));
  const int n = grid->rowCount();
  EXPECT_EQ(grid->text(n, 1).toStdString(), context_.data.floors[0].vertName + "階/" + context_.data.floors[0].floorName + "G");
  EXPECT_EQ(grid->text(n, 3), QStringLiteral("有り"));
  EXPECT_EQ(grid->text(1, 3), QStringLiteral("---"));
  // Every plane and grid line reached the control.
  const auto& items = screen->control()->scene().items();
  EXPECT_GT(items.size(), 100u);
  const auto grids = std::count_if(items.begin(), items.end(), [](const auto& i) {
    return i.kind == ::view3d::scene::ItemKind::Line && i.memberType == 16 && i.floor == 999;
  });
  EXPECT_EQ(grids, 5);
  // In the plan's grid colour, on the view's dark ground as on the plan's.
  for (const auto& i : items) {
    if (i.kind == ::view3d::scene::ItemKind::Line) {
      EXPECT_EQ(i.colour, views::view3d::toViewColour(context_.plan.paletteColor(11)));
    }
  }
  EXPECT_EQ(screen->control()->scene().backColour(), 0u);

  // Fits the smallest screen, every box and button whole.
  screen->resize(std::min(screen->width(), 1366), std::min(screen->height(), 768 - 40));
  QApplication::processEvents();
  EXPECT_LE(screen->frameGeometry().width(), 1366);
  EXPECT_LE(screen->frameGeometry().height(), 768);
  EXPECT_EQ(tests::joined(tests::cutButtons(*screen)), "");
  EXPECT_EQ(tests::joined(tests::unseenBoxes(*screen)), "");
  screen->control()->SetViewAngle(30, 30, 0);
  screen->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*screen, "frm3D_OGL");
  screen->control()->SetViewAngle(90, 0, 0);
  screen->control()->ZoomFit();
  screen->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*screen->control(), "frm3D_OGL_plan");

  // Only columns: the others hidden, the screen redraws.
  for (int i = 0; i < 11; ++i)
    if (i != 4) screen->kindBox(i)->click();
  EXPECT_EQ(screen->control()->scene().typeMask(), (std::vector<int16_t>{5, 6, 16}));
  tests::saveScreenshot(*screen, "frm3D_OGL_columns");

  screen->closeButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(window_->findChild<frm3D_OGL*>(QStringLiteral("frm3D_OGL")));
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
}

// The grid names, fitted from above and from the side: wholly inside the view (no pixel of the
// grid's colour on its edge), as tall as a name reads and no taller than a fifteenth of the view.
TEST_F(Frm3DTest, TheGridNamesReadInsideTheFittedView) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  ::view3d::Zav3DCtrl* view = screen->control();
  const auto gridColour = views::view3d::toViewColour(context_.plan.paletteColor(11));
  const QColor ink(int(gridColour & 0xFF), int((gridColour >> 8) & 0xFF), int((gridColour >> 16) & 0xFF));
  struct Angles {
    double x, y;
    const char* picture;
  };
  for (const Angles a : {Angles{90, 0, "frm3D_OGL_grid_names_plan"}, Angles{30, 30, "frm3D_OGL_grid_names"}}) {
    SCOPED_TRACE(a.picture);
    view->SetViewAngle(a.x, a.y, 0);
    view->ZoomFit();
    view->ReDraw();
    QApplication::processEvents();
    const QImage shown = view->grabFramebuffer();
    ASSERT_FALSE(shown.isNull());
    int onEdge = 0;
    for (int x = 0; x < shown.width(); ++x)
      for (const int y : {0, 1, shown.height() - 2, shown.height() - 1}) onEdge += QColor(shown.pixel(x, y)) == ink;
    for (int y = 0; y < shown.height(); ++y)
      for (const int x : {0, 1, shown.width() - 2, shown.width() - 1}) onEdge += QColor(shown.pixel(x, y)) == ink;
    EXPECT_EQ(onEdge, 0) << "a grid name runs off the view";
    const auto& area = view->scene().viewArea();
    const double pixelsPerUnit = double(view->width()) / (area.xMax - area.xMin);
    int names = 0;
    for (const auto& i : view->scene().items()) {
      if (i.kind != ::view3d::scene::ItemKind::Text || i.memberType != 16) continue;
      ++names;
      EXPECT_GE(i.height * pixelsPerUnit, 12) << i.text;
      EXPECT_LE(i.height, (area.yMax - area.yMin) / 15) << i.text;
    }
    EXPECT_EQ(names, 10);
    tests::saveScreenshot(*view, QString::fromUtf8(a.picture));
  }
  screen->closeButton()->click();
  QApplication::processEvents();
}

TEST_F(Frm3DTest, ARightClickOnAColumnOpensItsPropertyScreen) {
  std::vector<std::string> asked;
  Frm3DHooks hooks;
  hooks.setMainEnabled = [this](bool on) { window_->centralWidget()->setEnabled(on); };
  hooks.editByName = [&](const std::string& group) {
    asked.push_back(group);
    return true;
  };
  auto* screen = new frm3D_OGL(context_, hooks, window_.get());
  screen->show();
  for (int i = 0; i < 100 && screen->store().GetFloorAry().empty(); ++i) QTest::qWait(20);
  QApplication::processEvents();
  ASSERT_FALSE(screen->store().GetFloorAry().empty());
  EXPECT_FALSE(screen->updateButton()->isEnabled());
  // A window point over a column.
  auto* view = screen->control();
  std::optional<QPoint> at;
  for (int y = 4; y < view->height() && !at; y += 6)
    for (int x = 4; x < view->width() && !at; x += 6) {
      int16_t type = 0, floor = 0;
      int32_t id = 0;
      if (view->SelectObject(x, y, type, id, floor) == 0 && type == 5) at = QPoint(x, y);
      view->ClearSelect();
    }
  ASSERT_TRUE(at);
  screen->pickAt(at->x(), at->y());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("5#", 0), 0u) << asked[0];
  EXPECT_NE(asked[0].find("#C#C7"), std::string::npos) << asked[0];
  EXPECT_TRUE(screen->updateButton()->isEnabled());
  // 表示更新 builds again without fitting and keeps the masks.
  screen->kindBox(0)->click();
  const auto mask = view->scene().typeMask();
  double x0, y0, z0, x1, y1, z1, before;
  view->SetViewArea(-10, -10, -100, 10, 10, 100);
  view->GetViewArea(before, y0, z0, x1, y1, z1);
  screen->updateButton()->click();
  QApplication::processEvents();
  view->GetViewArea(x0, y0, z0, x1, y1, z1);
  EXPECT_EQ(x0, before);
  EXPECT_EQ(view->scene().typeMask(), mask);
  EXPECT_FALSE(screen->updateButton()->isEnabled());
  screen->close();
  QApplication::processEvents();
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
}

TEST_F(Frm3DTest, CancelClosesTheScreenAndGivesTheMainWindowBack) {
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  status->cancelFrom = 3;
  context_.status = status;
  window_->manager().commandStart(30);
  for (int i = 0; i < 50 && window_->findChild<frm3D_OGL*>(QStringLiteral("frm3D_OGL")); ++i) QTest::qWait(20);
  QApplication::processEvents();
  EXPECT_FALSE(window_->findChild<frm3D_OGL*>(QStringLiteral("frm3D_OGL")));
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
  EXPECT_FALSE(status->shown);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The hourglass from the opening until the first build has ended, the arrow again after it.
TEST_F(Frm3DTest, TheHourglassShowsUntilTheFirstBuildEnds) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  window_->manager().commandStart(30);
  frm3D_OGL* screen = window_->findChild<frm3D_OGL*>(QStringLiteral("frm3D_OGL"));
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->store().GetFloorAry().empty());
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  for (int i = 0; i < 100 && screen->store().GetFloorAry().empty(); ++i) QTest::qWait(20);
  QApplication::processEvents();
  EXPECT_FALSE(screen->store().GetFloorAry().empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  screen->closeButton()->click();
  QApplication::processEvents();
}

// 線画表示: the shown planes drawn in software from the view's angles, painted far to near,
// in a window over the 3D screen that fits the smallest screen; its angles and options redraw.
TEST_F(Frm3DTest, TheLineDrawingShowsTheTickedKindsFromTheViewsAngles) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  screen->control()->SetViewAngle(30, 30, 0);
  screen->kindBox(0)->click();  // 独立基礎 hidden
  screen->eyeViewButton()->click();
  QApplication::processEvents();
  auto* eye = screen->findChild<frm3DEyeView*>(QStringLiteral("frm3DEyeView"));
  ASSERT_TRUE(eye);
  EXPECT_TRUE(eye->isVisible());
  EXPECT_EQ(eye->windowTitle(), QStringLiteral("3D線画"));
  EXPECT_EQ(eye->eye(), (views::view3d::EyeAngles{30, 0, 30}));
  ASSERT_TRUE(eye->lastDraw().ok);
  EXPECT_GT(eye->lastDraw().planes, 0);
  std::set<int> tags;
  int fills = 0;
  for (const auto& [no, e] : eye->drawing().elementMap()) {
    if (e.tag != 0) tags.insert(e.tag);
    if (e.type == platform::cad::ElementType::Fill) ++fills;
  }
  EXPECT_EQ(tags, (std::set<int>{5, 7, 8, 9}));
  EXPECT_EQ(fills, eye->lastDraw().planes);

  eye->resize(std::min(eye->width(), 1366), std::min(eye->height(), 768 - 40));
  QApplication::processEvents();
  EXPECT_LE(eye->frameGeometry().width(), 1366);
  EXPECT_LE(eye->frameGeometry().height(), 768);
  EXPECT_EQ(tests::joined(tests::cutButtons(*eye)), "");
  EXPECT_EQ(tests::joined(tests::unseenBoxes(*eye)), "");
  tests::saveScreenshot(*eye, "frm3DEyeView");

  // Outlines only: the same planes without their fills; then from above.
  const std::size_t painted = eye->drawing().elementCount();
  eye->paintBox()->click();
  QApplication::processEvents();
  EXPECT_EQ(eye->drawing().elementCount(), painted - static_cast<std::size_t>(fills));
  eye->setEye({90, 0, 0});
  eye->updateButton()->click();
  QApplication::processEvents();
  for (const auto& [no, e] : eye->drawing().elementMap()) EXPECT_NE(e.type, platform::cad::ElementType::Fill);
  tests::saveScreenshot(*eye, "frm3DEyeView_lines");
  // Page Up zooms in.
  const auto before = eye->view()->viewArea();
  QTest::keyClick(eye->view(), Qt::Key_PageUp);
  const auto after = eye->view()->viewArea();
  EXPECT_LT(after.x2 - after.x1, before.x2 - before.x1);

  eye->closeButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(screen->findChild<frm3DEyeView*>(QStringLiteral("frm3DEyeView")));
  screen->close();
  QApplication::processEvents();
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
}

// The scene of the placed plan, as the dump writes it: a golden text (VUDADI_WRITE_GOLDEN=1
// writes it again).
TEST_F(Frm3DTest, TheSceneOfThePlacedPlanDumpsAsBefore) {
  views::view3d::PlaneStore store;
  const views::view3d::SceneSource source{context_.plan, context_.data, {}, {}};
  const auto built = views::view3d::InitializeFrameData(source, store, nullptr);
  ASSERT_TRUE(built.ok);
  EXPECT_TRUE(built.frames.skipped.empty()) << built.frames.skipped.front();
  std::vector<views::view3d::SpPlaneInf> all;
  for (const int f : store.GetFloorAry())
    for (const auto& p : store.GetFloorPlanes(f)) all.push_back(p);
  std::string text;
  for (const std::string& line : views::view3d::DumpLines(all)) text += line + "\n";
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/planeditor/shell/view3d/golden/plan_scene.txt";
  if (std::getenv("VUDADI_WRITE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << text;
  }
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

// The first guide's plan: on its storey F, 500 high and all foundation, the footing FF1
// 2000×2000×500 on each of the six crossings of its grid and on each the column CC1 600×800, shown
// filled (塗り潰し) with the marks (部材記号 表示), as 3D図 opens on it.
class GuideFootings3DTest : public plan3d_test::PlanScreenFixture {
 protected:
  void SetUp() override {
    if (!openPlan()) GTEST_SKIP() << "no DISPLAY: the 3D screen needs xvfb-run";
    context_.data.floors[0].height = 500;
    // The guide's F1 in place of the sample's, 800 deep: a member takes the first entry of its mark.
    auto& footings = context_.data.sections[model::start::kFootingList];
    std::erase_if(footings, [](const model::start::SectionEntry& e) { return e.mark == "F1"; });
    footings.push_back(section("F", "F1", {2000, 0, 2000, 0, 500, 0}, 0));
    context_.data.sections[model::start::kPlrList].push_back(section("C", "C1", {600, 0, 800, 0}, 0));
    showWindow();
    makeGrid({0, 6000, 12000}, {0, 6000});
    for (const double x : {0.0, 6000.0, 12000.0})
      for (const double y : {0.0, 6000.0}) {
        place(0, mm::kFoundation, model::start::kFootingList, {x, y});
        place(0, mm::kPillar, model::start::kPlrList, {x, y});
      }
  }

  static QRadioButton* option(frm3D_OGL& screen, const QString& frame, const QString& caption) {
    for (auto* box : screen.findChildren<QGroupBox*>())
      if (box->title() == frame)
        for (auto* r : box->findChildren<QRadioButton*>())
          if (r->text() == caption) return r;
    return nullptr;
  }

  // The boxes the screen shows, answered (the build's closing message among them).
  ui::ScriptedMessages boxes_;

  // The pixels the marks draw: those that change when 部材記号 goes to 非表示.
  static std::vector<bool> inkOf(const QImage& shown, const QImage& bare) {
    std::vector<bool> ink(std::size_t(shown.width() * shown.height()));
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ink[std::size_t(y * shown.width() + x)] = shown.pixel(x, y) != bare.pixel(x, y);
    return ink;
  }
  std::vector<bool> marksInk(frm3D_OGL& screen) {
    QRadioButton* show = option(screen, QStringLiteral("部材記号"), QStringLiteral("表示"));
    QRadioButton* hide = option(screen, QStringLiteral("部材記号"), QStringLiteral("非表示"));
    EXPECT_TRUE(show && hide && show->isChecked());
    if (!show || !hide) return {};
    const QImage shown = screen.control()->grabFramebuffer();
    hide->click();
    const QImage bare = screen.control()->grabFramebuffer();
    show->click();
    return inkOf(shown, bare);
  }
};

// Every mark in sight is drawn whole on its face, a top one as text too. Against the same view
// drawn four times larger (a pixel is a stroke's when a quarter of its sixteen are inked there),
// a mark is one piece of ink that covers its strokes and no more than them: a stroke thinner than
// a pixel was left out (a side's "FF1" read "FF-" or "FF:", a top one broke into specks), and a
// patch would ink far more than the strokes.
TEST_F(GuideFootings3DTest, EveryMarkInSightIsDrawnWhole) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  ::view3d::Zav3DCtrl* view = screen->control();
  struct Angles {
    double x, y;
    const char* picture;
    std::size_t marks;
  };
  // As the screen opens, turned as its pictures are, and seen from above, where the sides stand
  // edge-on and only the tops show a mark.
  for (const Angles a : {Angles{30, 45, "frm3D_OGL_guide_marks", 18}, Angles{30, 30, "frm3D_OGL_guide_marks_30", 18},
                         Angles{90, 0, "frm3D_OGL_guide_marks_above", 6}}) {
    SCOPED_TRACE(a.picture);
    view->SetViewAngle(a.x, a.y, 0);
    view->ZoomFit();
    const int w = view->width(), h = view->height();
    const std::vector<bool> ink = marksInk(*screen);
    ASSERT_EQ(ink.size(), std::size_t(w * h));
    view->grabFramebuffer().save(gl_test::screenshotPath(QString::fromUtf8(a.picture) + QStringLiteral(".png")));

    // The marks one by one: ink no farther than 4 pixels from more of it is one mark's.
    std::vector<int> markOf(ink.size(), -1);
    std::vector<QRect> marks;
    for (std::size_t start = 0; start < ink.size(); ++start) {
      if (!ink[start] || markOf[start] >= 0) continue;
      const int m = int(marks.size());
      QRect box;
      std::vector<std::size_t> todo{start};
      markOf[start] = m;
      while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        const int x = int(i) % w, y = int(i) / w;
        box |= QRect(x, y, 1, 1);
        for (int ny = std::max(0, y - 4); ny <= std::min(h - 1, y + 4); ++ny)
          for (int nx = std::max(0, x - 4); nx <= std::min(w - 1, x + 4); ++nx) {
            const std::size_t n = std::size_t(ny * w + nx);
            if (ink[n] && markOf[n] < 0) markOf[n] = m, todo.push_back(n);
          }
      }
      marks.push_back(box);
    }
    EXPECT_EQ(marks.size(), a.marks) << "each footing shows its top and the two sides in sight";

    double x1, y1, z1, x2, y2, z2;
    view->GetViewArea(x1, y1, z1, x2, y2, z2);
    const double unit = (x2 - x1) / w;  // view units a pixel
    for (int m = 0; m < int(marks.size()); ++m) {
      const QRect& mark = marks[std::size_t(m)];
      // Four times larger: a quarter of the view around the mark, from a pixel's corner.
      const int left = std::clamp(mark.center().x() - w / 8, 0, w - w / 4);
      const int top = std::clamp(mark.center().y() - h / 8, 0, h - h / 4);
      view->SetViewArea(x1 + left * unit, y2 - (top + h / 4.0) * unit, z1, x1 + (left + w / 4.0) * unit,
                        y2 - top * unit, z2);
      const std::vector<bool> large = marksInk(*screen);
      view->SetViewArea(x1, y1, z1, x2, y2, z2);
      ASSERT_EQ(large.size(), ink.size());
      const auto stroke = [&](int x, int y) {  // the large drawing inks a quarter of the pixel
        int n = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) {
            const int lx = (x - left) * 4 + i, ly = (y - top) * 4 + j;
            n += lx >= 0 && lx < w && ly >= 0 && ly < h && large[std::size_t(ly * w + lx)];
          }
        return n >= 4;
      };
      const QRect near = mark.adjusted(-6, -6, 6, 6) & QRect(left, top, w / 4, h / 4);
      int strokes = 0, covered = 0, inked = 0;
      for (int y = near.top(); y <= near.bottom(); ++y)
        for (int x = near.left(); x <= near.right(); ++x) {
          const bool s = stroke(x, y), on = markOf[std::size_t(y * w + x)] == m;
          strokes += s;
          covered += s && on;
          inked += on;
        }
      const std::string where = "the mark at (" + std::to_string(mark.x()) + ", " + std::to_string(mark.y()) + ") " +
                                std::to_string(mark.width()) + "x" + std::to_string(mark.height());
      ASSERT_GT(strokes, 0) << where;
      EXPECT_GE(covered * 4, strokes * 3) << where << ": " << covered << " of " << strokes << " stroke pixels inked";
      EXPECT_LE(inked, strokes * 2) << where << ": " << inked << " pixels inked for " << strokes << " of strokes";
    }
  }
  screen->closeButton()->click();
  QApplication::processEvents();
}

// The columns stand wholly in their footings (the storey is all foundation): a solid of no height
// draws nothing, so ticking 柱 changes no pixel at any turn. Drawn, each column's caps lay in
// its footing's top and showed through it as a patch that moved as the view turned, and their
// marks lay over the footing's.
TEST_F(GuideFootings3DTest, TheColumnsWithinTheFootingsChangeNoPixelAtAnyTurn) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  ::view3d::Zav3DCtrl* view = screen->control();
  auto* columns = screen->findChild<QCheckBox*>(QStringLiteral("ckEldisp4"));
  ASSERT_TRUE(columns);
  ASSERT_EQ(columns->text(), QStringLiteral("柱"));
  ASSERT_TRUE(columns->isChecked());
  struct Turn {
    double x, y;
  };
  for (const Turn t : {Turn{30, 45}, Turn{30, 30}, Turn{30, 120}, Turn{50, 200}, Turn{90, 0}, Turn{70, 300}}) {
    SCOPED_TRACE(std::to_string(t.x) + ", " + std::to_string(t.y));
    view->SetViewAngle(t.x, t.y, 0);
    view->ZoomFit();
    const QImage ticked = view->grabFramebuffer();
    if (t.x == 30 && t.y == 45) {
      ticked.save(gl_test::screenshotPath(QStringLiteral("frm3D_OGL_guide_columns.png")));
      // The middle of the view, 2.5 times as large: the four inner footings' tops.
      double x1, y1, z1, x2, y2, z2;
      view->GetViewArea(x1, y1, z1, x2, y2, z2);
      const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 5, ry = (y2 - y1) / 5;
      view->SetViewArea(cx - rx, cy - ry, z1, cx + rx, cy + ry, z2);
      view->grabFramebuffer().save(gl_test::screenshotPath(QStringLiteral("frm3D_OGL_guide_columns_near.png")));
      view->SetViewArea(x1, y1, z1, x2, y2, z2);
    }
    columns->click();
    const QImage unticked = view->grabFramebuffer();
    columns->click();
    ASSERT_EQ(ticked.size(), unticked.size());
    int differ = 0;
    for (int y = 0; y < ticked.height(); ++y)
      for (int x = 0; x < ticked.width(); ++x) differ += ticked.pixel(x, y) != unticked.pixel(x, y);
    EXPECT_EQ(differ, 0) << "pixels the columns change";
  }
  screen->closeButton()->click();
  QApplication::processEvents();
}

// The build's closing message names what it left out as the plan names it (storey, kind, mark),
// each member's line once with how many gave it: six lines of "1G: 5#1#C#C1: …" told nothing.
TEST_F(GuideFootings3DTest, TheOpeningMessageNamesTheColumnsOnceAsThePlanDoes) {
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text.toStdString(), "次の部位は3D図に表示されていません。\nF階/1G 柱 CC1: 高さがありません（6 件）");
  screen->closeButton()->click();
  QApplication::processEvents();
}

}  // namespace
}  // namespace planeditor::shell::view3d
