// The earthwork 3D screen over the main window in earthwork mode, on a storey with three footings,
// an FG beam and a continuous footing whose excavation drawing "根切り図新規作成" made: the menu
// item and command 155 open it beside the enabled main window on the current floor, the pits
// and the ground block arrive in their own colours, the boxes and options set the masks, F5
// moves the light, it fits the smallest screen, and the scene dumps as before. Command 155 is
// refused in plan mode. Needs a display (xvfb-run), as the control draws with OpenGL.
#include "planeditor/shell/view3d/frm_3d_dk_ogl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/edit_record.h"
#include "planeditor/commands/view3d_command.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/shell/earthwork_window.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "tests/view3d/gl/gl_fixture.h"
#include "view3d/zav3d_ctrl.h"

namespace planeditor::shell::view3d {
namespace {

namespace v3 = views::view3d;

class Frm3DSoilTest : public EarthworkWindowTest {
 protected:
  Frm3DSoilTest() : EarthworkWindowTest(true) {}
  void SetUp() override {
    if (gl_test::noDisplay) GTEST_SKIP() << "no DISPLAY: the 3D screen needs xvfb-run";
  }
  frm3D_DK_OGL* screen() const { return window_->findChild<frm3D_DK_OGL*>(QStringLiteral("frm3D_DK_OGL")); }
  // The screen once its first build has run.
  frm3D_DK_OGL* opened() {
    frm3D_DK_OGL* s = screen();
    if (!s) return nullptr;
    for (int i = 0; i < 100 && s->store().GetFloorAry().empty(); ++i) QTest::qWait(20);
    QApplication::processEvents();
    return s;
  }
  // A window point of the view over a plane of the type; nullopt when none shows.
  static std::optional<QPoint> pointOver(::view3d::Zav3DCtrl& view, int type) {
    for (int y = 4; y < view.height(); y += 6)
      for (int x = 4; x < view.width(); x += 6) {
        int16_t t = 0, floor = 0;
        int32_t id = 0;
        const bool hit = view.SelectObject(x, y, t, id, floor) == 0 && t == type;
        view.ClearSelect();
        if (hit) return QPoint(x, y);
      }
    return std::nullopt;
  }
};

TEST_F(Frm3DSoilTest, TheMenuItemOpensThePitsOfTheCurrentFloorBesideTheEnabledMainWindow) {
  QAction* item = window_->actions().action(QStringLiteral("mnuSoilC(12)"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QStringLiteral("3D表示(&O)..."));
  item->trigger();
  frm3D_DK_OGL* s = opened();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("3D図"));
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
  std::set<int> kinds;
  for (const int f : s->store().GetFloorAry())
    for (const auto& p : s->store().GetFloorPlanes(f)) kinds.insert(p.kind);
  EXPECT_TRUE(kinds.count(30)) << "footing roots";
  EXPECT_TRUE(kinds.count(v3::kGroundKind)) << "ground block";
  EXPECT_TRUE(kinds.count(1)) << "footings";
  // The roots and the block in their own colours, on the black ground.
  const auto& items = s->control()->scene().items();
  for (const auto& i : items)
    if (i.memberType == v3::kGroundKind && i.kind == ::view3d::scene::ItemKind::Plane) {
      EXPECT_EQ(i.colour, v3::kGroundColour);
    }
  EXPECT_EQ(s->control()->scene().backColour(), 0u);
  EXPECT_LT(s->lastBuild().lowest, model::plan_files::planSettings(context_).plan.soil.soilGlLine);
  EXPECT_TRUE(s->lastBuild().groundBlock);
  // The earthwork lights: light 0 alone, at the last preset; F5 moves it to the first.
  const auto& lights = s->control()->scene().lights();
  EXPECT_TRUE(lights[0].on);
  EXPECT_FALSE(lights[1].on);
  EXPECT_EQ(lights[0].position, (std::array<double, 3>{-1.0, -1.0, -0.5}));
  QTest::keyClick(s->kindBox(0), Qt::Key_F5);
  EXPECT_EQ(s->control()->scene().lights()[0].position, (std::array<double, 3>{1.0, -1.0, -0.5}));

  // Fits the smallest screen, every box and button whole.
  s->resize(std::min(s->width(), 1366), std::min(s->height(), 768 - 40));
  QApplication::processEvents();
  EXPECT_LE(s->frameGeometry().width(), 1366);
  EXPECT_LE(s->frameGeometry().height(), 768);
  EXPECT_EQ(tests::joined(tests::cutButtons(*s)), "");
  EXPECT_EQ(tests::joined(tests::unseenBoxes(*s)), "");
  s->control()->SetViewAngle(20, 30, 0);
  s->control()->ZoomFit();
  s->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*s, "frm3D_DK_OGL");
  s->control()->SetViewAngle(-25, 20, 0);
  s->control()->ZoomFit();
  s->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*s->control(), "frm3D_DK_OGL_below");

  // Only "RC図", the grid and GLLine hidden: the thirteen plan member types.
  for (int i = 0; i < 6; ++i) s->kindBox(i)->click();
  for (QRadioButton* on : {s->gridShown(), s->glShown()})
    for (QRadioButton* b : on->parentWidget()->findChildren<QRadioButton*>())
      if (b != on) b->click();
  EXPECT_EQ(s->control()->scene().typeMask(), (std::vector<int16_t>{1, 2, 3, 4, 7, 8, 9, 5, 6, 12, 11, 14, 13}));
  s->control()->SetViewAngle(20, 30, 0);
  s->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*s->control(), "frm3D_DK_OGL_members");
  // "総掘" alone, GLLine shown again: 36 and the block.
  s->kindBox(6)->click();
  s->kindBox(4)->click();
  s->glShown()->click();
  EXPECT_EQ(s->control()->scene().typeMask(), (std::vector<int16_t>{36, 17}));

  // 表示更新 builds again from empty tables; 終了(X) closes it.
  const auto planes = s->store().TotalPlaneCount();
  s->updateButton()->setEnabled(true);
  s->updateButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(s->store().TotalPlaneCount(), planes);
  EXPECT_FALSE(s->updateButton()->isEnabled());
  s->closeButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(screen());
  EXPECT_TRUE(window_->centralWidget()->isEnabled());
}

TEST_F(Frm3DSoilTest, Command155IsRefusedInPlanModeAndOpensOnceInEarthworkMode) {
  context_.sysMode = 0;
  boxes.expect({QString(), QString::fromUtf8(commands::view3d::kSoil3DRefused)}, ui::Answer::Ok);
  window_->manager().commandStart(155);
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(screen());
  context_.sysMode = 1;
  window_->manager().commandStart(155);
  window_->manager().commandStart(155);
  frm3D_DK_OGL* s = opened();
  ASSERT_TRUE(s);
  EXPECT_EQ(window_->findChildren<frm3D_DK_OGL*>().size(), 1);
  s->close();
  QApplication::processEvents();
}

// A right click on a column opens the column's property screen on the plan member of that
// group; once confirmed, the copy on the excavation drawing follows it and 表示更新 lights up and
// shows it. A right click on the ground block or a pit opens nothing.
TEST_F(Frm3DSoilTest, ARightClickOnAColumnEditsItAndTheRefreshShowsTheChange) {
  // A column placed by the member model at X2/Y2 (no footing there), with a second section to
  // choose, and the excavation drawing made again so that it holds its copy.
  auto& columns = context_.data.sections[model::start::kPlrList];
  for (const char* mark : {"C7", "C9"}) {
    model::start::SectionEntry e;
    e.kindCode = "C";
    e.mark = mark;
    e.floorIdx = context_.curFlr;
    e.floorText = context_.data.floors.at(static_cast<std::size_t>(context_.curFlr)).floorName;
    e.type = 1;
    e.sizes = {600, 0, 600, 0};
    columns.push_back(e);
  }
  auto put = model::member::SpPutInf{};
  model::member::ClearMakeSpInf(put);
  put.ListIdx = static_cast<model::member::I2>(columns.size() - 2);
  put.CrossElm = model::grid::planGridOps(context_).getCrospAtPoint({6000, 6000})->first;
  auto build = window_->placeServices().build();
  build.markLayer = context_.data.floors.at(static_cast<std::size_t>(context_.curFlr)).markLayerNo;
  build.floor = context_.curFlr;
  ASSERT_EQ(model::member::MakeSpart(build, model::member::kPillar, put), 0);
  const std::string before = put.GroupName;
  boxes.expect({QString(), QStringLiteral("既に根切り図が存在します。新規作成しても宜しいですか？")}, ui::Answer::Yes);
  boxes.expect({QString(), QStringLiteral("根切り図を作成しました")});
  window_->actions().action(QStringLiteral("mnuSoilD(0)"))->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_NE(context_.soil.groupElement(before), 0u) << before;

  // The fixture's beam and continuous footing cannot be read: named after each build.
  const QString leftOut = QStringLiteral("次の部位は3D図に表示されていません。");
  boxes.expect({QString(), leftOut}, ui::Answer::Ok);
  window_->actions().action(QStringLiteral("mnuSoilC(12)"))->trigger();
  frm3D_DK_OGL* s = opened();
  ASSERT_TRUE(s);
  auto* view = s->control();
  view->SetViewAngle(20, 30, 0);
  view->ZoomFit();
  view->ReDraw();
  QApplication::processEvents();
  // Planes without a property screen: nothing opens, 表示更新 stays off. The ground block
  // first; then GLLine off, so that the pits and what stands in them show.
  QRadioButton* glOff = nullptr;
  for (QRadioButton* b : s->glShown()->parentWidget()->findChildren<QRadioButton*>())
    if (b != s->glShown()) glOff = b;
  ASSERT_TRUE(glOff);
  int opened = 0;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) ++opened, w->close();
  });
  watch.start();
  for (const int type : {v3::kGroundKind, 30}) {
    if (type == 30) glOff->click();
    const auto at = pointOver(*view, type);
    ASSERT_TRUE(at) << type;
    s->pickAt(at->x(), at->y());
    QApplication::processEvents();
  }
  watch.stop();
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(s->updateButton()->isEnabled());

  // The column: its screen comes up with the member of the plan; C9 is chosen and confirmed.
  const auto at = pointOver(*view, model::member::kPillar);
  ASSERT_TRUE(at);
  QString shown;
  // The property screen once it is up (modal, so the poll runs inside its own loop).
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("frmEditSpPpillar")) return;
    poll.stop();
    shown = dialog->objectName();
    tests::saveScreenshot(*dialog, "frm3D_DK_OGL_property");
    if (auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cmbSpList"))) {
      const int c9 = list->findText(QStringLiteral("C9"), Qt::MatchContains);
      if (c9 >= 0) {
        list->setCurrentIndex(c9);
        emit list->activated(c9);
      }
    }
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))) ok->click();
  });
  poll.start();
  s->pickAt(at->x(), at->y());
  poll.stop();
  QApplication::processEvents();
  EXPECT_EQ(shown, QStringLiteral("frmEditSpPpillar"));
  EXPECT_TRUE(s->updateButton()->isEnabled());
  // The plan member took the section; its copy on the excavation drawing follows.
  const std::string prefix = before.substr(0, before.find('#', before.find('#') + 1) + 1);
  const auto headName = [&](const platform::cad::Document& d) {
    const auto heads = d.groupHeads(prefix);
    return heads.empty() ? std::string() : d.element(heads.front())->heads;
  };
  const std::string after = headName(context_.plan);
  EXPECT_NE(after.find("#C9"), std::string::npos) << after;
  EXPECT_EQ(headName(context_.soil), after);
  EXPECT_EQ(context_.soil.groupElement(before), 0u);
  // 表示更新: the column's planes now carry the new section.
  boxes.expect({QString(), leftOut}, ui::Answer::Ok);
  s->updateButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(s->updateButton()->isEnabled());
  std::set<int> sections;
  for (const int f : s->store().GetFloorAry())
    for (const auto& p : s->store().GetFloorPlanes(f))
      if (p.kind == model::member::kPillar) sections.insert(p.listIdx);
  EXPECT_EQ(sections, (std::set<int>{static_cast<int>(columns.size()) - 1}));
  s->glShown()->click();
  view->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*s, "frm3D_DK_OGL_after_edit");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  s->close();
  QApplication::processEvents();
}

// The scene of the excavation drawing, as the dump writes it: a golden text
// (VUDADI_WRITE_GOLDEN=1 writes it again).
TEST_F(Frm3DSoilTest, TheSceneOfTheExcavationDrawingDumpsAsBefore) {
  v3::PlaneStore store;
  const double gl = model::plan_files::planSettings(context_).plan.soil.soilGlLine;
  const auto built = v3::InitializeSoilFrameData({context_.soil, context_.data, gl, context_.curFlr}, store);
  // The fixture's beam and continuous footing name grid points the grid does not hold: their
  // records cannot be read, and they are named.
  EXPECT_EQ(built.skipped,
            (std::vector<std::string>{"F階/1G 梁 FGFG1: 部位情報を読めません", "F階/1G 連続基礎 FWFW1: 部位情報を読めません"}));
  std::vector<v3::SpPlaneInf> all;
  for (const int f : store.GetFloorAry())
    for (const auto& p : store.GetFloorPlanes(f)) all.push_back(p);
  ASSERT_FALSE(all.empty());
  std::string text;
  for (const std::string& line : v3::DumpLines(all)) text += line + "\n";
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/planeditor/shell/view3d/golden/earthwork_scene.txt";
  if (std::getenv("VUDADI_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

}  // namespace
}  // namespace planeditor::shell::view3d
