// The plan view as a user meets it at the whole-plan zoom: a column placed by a click near a
// crossing, the texts too small to read left out, the wheel's zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/shell/edit_dialogs/rotate_dialog.h"
#include "planeditor/shell/frm_main.h"
#include "planeditor/views/drawing/view_control.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

namespace mg = model::grid;
using platform::cad::Point;

class PlanViewScreenTest : public ::testing::Test {
 protected:
  PlanViewScreenTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
    const auto folder = dir_.path() / "B01";
    tests::writePlanDataFixture(folder);
    context_.start = {"/sys", folder.string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1280, 800);
    window_->show();
    QApplication::processEvents();
    mg::BlineRecord grid;
    grid.xPos = {2000, 8000, 14000, 20000, 26000, 32000};
    grid.yPos = {3000, 10000, 17000, 24000};
    grid.xNames = {"X1", "X2", "X3", "X4", "X5", "X6"};
    grid.yNames = {"Y1", "Y2", "Y3", "Y4"};
    EXPECT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
    window_->manager().commandStart(11);  // the whole plan, as its tool button shows it
    QApplication::processEvents();
  }
  ~PlanViewScreenTest() override {
    window_->manager().commandEvent(commands::Event::cancel());
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  platform::cad::view::DrawingView& view() { return *window_->planDrawing().widget; }
  // Drawing units per screen pixel at the present zoom.
  double pixel() { return view().pickUnit() / view().pickSize(); }
  std::size_t columns() { return context_.plan.groupMatch("5#*").size(); }

  tests::TempDir dir_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
};

// At the whole-plan zoom one pixel is tens of millimetres: a click three pixels off a crossing is
// on it for the user, eight pixels off is beside it.
TEST_F(PlanViewScreenTest, AColumnGoesOnTheCrossingAClickLandsNear) {
  ASSERT_GT(pixel(), 10);
  context_.curFlr = 1;  // the first storey, where the columns C1 and C2 are listed
  window_->chgCurFloor(true);
  auto& manager = window_->manager();
  manager.commandStart(54);
  ASSERT_EQ(manager.depth(), 1);
  ui::ScriptedMessages boxes;
  const auto click = [&](Point p) { window_->planMousePress(1, p.x, p.y); };
  click({8000 + 3 * pixel(), 10000 - 2 * pixel()});
  EXPECT_EQ(columns(), 1u);
  click({14000 - 3 * pixel(), 17000 + 3 * pixel()});
  EXPECT_EQ(columns(), 2u);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  boxes.expect({"柱配置 確認", "指定位置には部位を配置できる通り芯交点がありません"});
  click({20000 + 8 * pixel(), 24000});
  EXPECT_EQ(columns(), 2u);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  tests::saveScreenshot(*window_, "frmmain_columns_at_fit_all");
}

// The rotate's preview: the column hidden, its turned label and outline highlighted in its
// place while the dialog is up; "確定" rebuilds it at the angle.
TEST_F(PlanViewScreenTest, ARotatePreviewTurnsTheColumnInPlace) {
  context_.curFlr = 1;
  window_->chgCurFloor(true);
  auto& manager = window_->manager();
  manager.commandStart(54);
  window_->planMousePress(1, 8000, 10000);
  ASSERT_EQ(columns(), 1u);
  manager.commandStart(73);
  ASSERT_EQ(manager.depth(), 1);
  window_->planDrawing().control->setViewArea({5000, 8000, 11000, 12000});
  window_->planMousePress(1, 8000, 10000);
  int shown = 0;
  ui::answerNextModal([&](QWidget* modal) {
    auto* d = qobject_cast<edit_dialogs::frmEditSpRotate*>(modal);
    ASSERT_NE(d, nullptr);
    ++shown;
    d->cmdRotate[0]->click();  // the next line direction: 90
    d->chkSp[0]->click();      // footings out; the column still turns
    view().repaint();
    tests::saveScreenshot(*window_, "frmmain_rotate_preview");
    d->cmdOK->click();
  });
  window_->planMousePress(2, 8000, 10000);
  EXPECT_EQ(shown, 1);
  const std::string column = context_.plan.groupMatch("5#*").front();
  model::member::SpartInf s;
  ASSERT_TRUE(model::member::GetSpartInf(context_.plan, context_.spProperty,
                                         context_.plan.groupElements(column).front(), 0, 0, s));
  EXPECT_EQ(s.Angle, 90);
  EXPECT_EQ(window_->guide(), QString::fromUtf8(commands::edit::kRotateGuide));
}

// The grid names at the lines' ends (200 high) at 6 pixels are left out, at 12 drawn.
TEST_F(PlanViewScreenTest, TextsTooSmallToReadAreLeftOut) {
  EXPECT_EQ(view().renderOptions().minTextPixels, kReadableTextPixels);
  const auto namesAt = [&](double pixels) {
    const double perPixel = 200 / pixels, w = perPixel * view().width() / 2, h = perPixel * view().height() / 2;
    view().setViewArea({17000 - w, 13500 - h, 17000 + w, 13500 + h});
    view().repaint();
    return view().lastStats().textsSkipped;
  };
  EXPECT_GT(namesAt(6), 0);
  EXPECT_EQ(namesAt(12), 0);
}

struct WheelCase {
  const char* name;
  int delta;
  double factor;
};

class PlanWheelTest : public PlanViewScreenTest, public ::testing::WithParamInterface<WheelCase> {
 protected:
  static void turn(platform::cad::view::DrawingView& v, QPointF at, int delta) {
    QWheelEvent e(at, v.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(&v, &e);
  }
};

// The wheel acts as the zoom keys: forward zooms in to 0.8, back out to 1.2, about the centre of
// the view wherever the pointer is; each drawing's wheel zooms that drawing.
TEST_P(PlanWheelTest, ZoomsAboutTheCentreOfItsOwnDrawing) {
  const WheelCase& c = GetParam();
  for (const auto& slot : {window_->planDrawing(), window_->soilDrawing()}) {
    auto& other = slot.widget == window_->planDrawing().widget ? *window_->soilDrawing().control
                                                                : *window_->planDrawing().control;
    slot.control->setViewArea({0, 0, 40000, 25000});
    const auto before = slot.control->viewArea();
    const auto untouched = other.viewArea();
    turn(*slot.widget, QPointF(slot.widget->width() * 0.1, slot.widget->height() * 0.9), c.delta);
    const auto after = slot.control->viewArea();
    EXPECT_NEAR(after.x2 - after.x1, (before.x2 - before.x1) * c.factor, 1) << c.name;
    EXPECT_NEAR(after.x1 + after.x2, before.x1 + before.x2, 1) << c.name;
    EXPECT_NEAR(after.y1 + after.y2, before.y1 + before.y2, 1) << c.name;
    EXPECT_EQ(other.viewArea(), untouched) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, PlanWheelTest,
                         ::testing::Values(WheelCase{"forward", 120, 0.8}, WheelCase{"back", -120, 1.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planeditor::shell
