// The category window on a plan of a 3 × 3 grid and two storeys, the lower one with categories
// 1 and G9: rows, labels, the selection through the drawing's clicks and keys, 確定 and 取消.
#include "planeditor/shell/kubun/frm_kubun_setting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/support/kubun_plan.h"
#include "tests/support/screenshot.h"

namespace planeditor::shell::kubun {
namespace {

namespace mg = model::grid;

struct Messages : commands::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void informNotice(const std::string& text) override { shown.push_back("(i)" + text); }
  void beep() override { ++beeps; }
  std::vector<std::string> shown;
  int beeps = 0;
};

class FrmKubunSettingTest : public ::testing::Test {
 protected:
  FrmKubunSettingTest() {
    tests::planeditor::makeKubunPlan(context, 0);
    auto& grid = mg::planGrid(context);
    // Storey 1 categorised: the cell X1-X2/Y1-Y2 and the crossing X2/Y2 are G9.
    EXPECT_TRUE(mg::makeKubunArea(mg::planGridOps(context), 0, grid.model.kubun));
    for (const platform::cad::Point p : {platform::cad::Point{3000, 3000}, platform::cad::Point{6000, 6000}})
      grid.model.kubun[static_cast<std::size_t>(*mg::findKubun(grid.model.kubun, 0, p))].text = "G9";
    planBefore = grid.model.kubun;
  }
  ~FrmKubunSettingTest() override { mg::forgetPlanGrid(context); }
  std::unique_ptr<frmKubunSetting> open(std::optional<platform::cad::Rect> planView = std::nullopt) {
    auto w = std::make_unique<frmKubunSetting>(
        context, messages,
        [this](const std::string& preset) {
          presets.push_back(preset);
          return answer;
        },
        planView);
    w->show();
    return w;
  }
  std::string labelAt(frmKubunSetting& w, platform::cad::Point p) {
    auto& d = w.session().drawing();
    for (const auto no : d.layerElements(d.layerInfo(model::kCrossLayer)->number))
      if (const auto l = mg::readKubunLabel(d, no); l && std::abs(l->x - p.x) < 1 && std::abs(l->y - p.y) < 1)
        return l->text;
    return "<none>";
  }

  model::EditorContext context;
  Messages messages;
  commands::kubun::KubunIdAnswer answer{true, "G9"};
  std::vector<std::string> presets;
  std::vector<mg::KubunLine> planBefore;
};

TEST_F(FrmKubunSettingTest, OpensOnTheCurrentStoreyWithItsLabels) {
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "区分基本設定");
  ASSERT_EQ(w->vasFloorInf->rowCount(), 2);
  EXPECT_EQ(w->vasFloorInf->item(0, 0)->text(), "2階/2G") << "the highest storey on top";
  EXPECT_EQ(w->vasFloorInf->item(1, 0)->text(), "1階/1G");
  EXPECT_EQ(w->vasFloorInf->item(1, 1)->text(), "3500");
  EXPECT_EQ(w->vasFloorInf->item(1, 2)->text(), "---");
  EXPECT_EQ(w->vasFloorInf->item(1, 0)->background().color(), QColor(255, 150, 255));
  EXPECT_EQ(labelAt(*w, {3000, 3000}), "G9");
  EXPECT_EQ(labelAt(*w, {6000, 6000}), "G9");
  EXPECT_EQ(labelAt(*w, {9000, 9000}), "1");
  EXPECT_EQ(w->lblGuid->text(), "コマンドを選択してください");
  w->CB->setViewArea({-1500, -1500, 7500, 7500});
  w->CB->reDraw();
  tests::saveScreenshot(*w, "frmKubunSetting");
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  // Page Up shows 0.8 of the view about its centre, Page Down 1.2, the right arrow moves it by a
  // tenth of its width.
  const struct {
    int vk;
    double scale, shift;
  } keys[] = {{33, 0.8, 0}, {34, 1.2, 0}, {39, 1, 0.1}};
  for (const auto& k : keys) {
    w->CB->setViewArea({-1500, -1500, 7500, 7500});
    const auto b = w->CB->viewArea();
    w->drawingKey(k.vk);
    const auto a = w->CB->viewArea();
    EXPECT_NEAR(a.x2 - a.x1, (b.x2 - b.x1) * k.scale, 1) << k.vk;
    EXPECT_NEAR((a.x1 + a.x2) / 2, (b.x1 + b.x2) / 2 + (b.x2 - b.x1) * k.shift, 1) << k.vk;
  }
  for (QPushButton* b : {w->cmdCommand0, w->cmdCopyData, w->cmdOK, w->cmdCancel, w->cmdViewEdit0}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(w->rect().contains(b->geometry())) << b->text().toStdString();
  }
}

TEST_F(FrmKubunSettingTest, TheSelectionByClicksAndEnterThenConfirmOrCancel) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "確定" : "取消");
    auto w = open();
    QTest::mouseClick(w->cmdCommand0, Qt::LeftButton);
    EXPECT_EQ(w->lblGuid->text(), "対象の区分の選択領域始点を指定してください");
    // The labels from (7000, 7000) to (11000, 11000): the cell (9000, 9000) alone.
    w->drawingClick(1, 7000, 7000);
    w->drawingClick(1, 11000, 11000);
    EXPECT_EQ(w->session().drawing().selectElements().size(), 1u);
    w->drawingKey(13);  // Enter ends the picking
    EXPECT_EQ(presets.back(), "1");
    EXPECT_EQ(labelAt(*w, {9000, 9000}), "G9");
    EXPECT_TRUE(w->selecting()) << "ready for the next labels";
    w->drawingKey(27);
    EXPECT_FALSE(w->selecting());
    EXPECT_EQ(w->lblGuid->text(), "コマンドを選択してください");
    QTest::mouseClick(confirm ? w->cmdOK : w->cmdCancel, Qt::LeftButton);
    const auto& plan = mg::planGrid(context).model.kubun;
    EXPECT_EQ(mg::kubunString(plan, 0, {9000, 9000}), confirm ? "G9" : "1");
    if (!confirm) {
      EXPECT_EQ(plan, planBefore) << "取消 drops the copy";
    }
  }
}

// The window opens on the whole storey grid whatever the plan shows; a storey change and a copy
// onto the window's storey build the drawing again from the plan's view area.
TEST_F(FrmKubunSettingTest, TheViewOnOpeningAndOnAStoreyChange) {
  const platform::cad::Rect bay{0, 0, 6000, 6000};
  auto w = open(bay);
  const auto opened = w->CB->viewArea();
  w->CB->zoomFit();
  const auto whole = w->CB->viewArea();
  w->CB->setViewArea(bay);
  const auto planned = w->CB->viewArea();
  const auto same = [](const platform::cad::Rect& a, const platform::cad::Rect& b) {
    return std::abs(a.x1 - b.x1) < 1 && std::abs(a.y1 - b.y1) < 1 && std::abs(a.x2 - b.x2) < 1 &&
           std::abs(a.y2 - b.y2) < 1;
  };
  EXPECT_TRUE(same(opened, whole)) << "the whole drawing on opening";
  EXPECT_FALSE(same(whole, planned));
  for (const char* step : {"storey change", "copy onto the window's storey"}) {
    SCOPED_TRACE(step);
    w->CB->setViewArea({-1500, -1500, 20000, 20000});
    if (std::string(step) == "storey change") {
      w->selectRow(0);
    } else {
      w->vasFloorInf->item(1, 3)->setCheckState(Qt::Checked);  // from storey 1
      w->vasFloorInf->item(0, 4)->setCheckState(Qt::Checked);  // to storey 2, the window's now
      w->copyData();
    }
    EXPECT_TRUE(same(w->CB->viewArea(), planned)) << "the plan's view area";
  }
}

// A storey change builds the window's drawing again but leaves a running category-ID selection
// where it was: waiting for the opposite corner it takes the new storey's labels in the box;
// with labels picked, those of the storey left are gone and the new storey's are picked by clicks.
TEST_F(FrmKubunSettingTest, AStoreyChangeKeepsTheRunningSelection) {
  for (const bool picked : {false, true}) {
    SCOPED_TRACE(picked ? "labels picked" : "waiting for the opposite corner");
    auto w = open();
    QTest::mouseClick(w->cmdCommand0, Qt::LeftButton);
    w->drawingClick(1, 7000, 7000);
    if (picked) w->drawingClick(1, 11000, 11000);
    const std::string guide = w->lblGuid->text().toStdString();
    w->selectRow(0);  // storey 2
    ASSERT_EQ(w->session().floor(), 1);
    EXPECT_TRUE(w->selecting());
    EXPECT_EQ(w->lblGuid->text().toStdString(), guide);
    if (picked) {
      EXPECT_TRUE(w->session().drawing().selectElements().empty()) << "the storey left's labels are gone";
      w->drawingClick(1, 9000, 9000);  // the new storey's cell label joins
    } else {
      w->drawingClick(1, 11000, 11000);
    }
    EXPECT_EQ(w->session().drawing().selectElements().size(), 1u);
    w->drawingKey(13);
    EXPECT_EQ(labelAt(*w, {9000, 9000}), "G9");
    EXPECT_EQ(mg::kubunString(w->session().table(), 1, {9000, 9000}), "G9");
    EXPECT_EQ(mg::kubunString(w->session().table(), 0, {9000, 9000}), "1") << "storey 1 untouched";
  }
}

// The middle button pans the window's drawing by the drag, only when the pointer moved more
// than 1 both across and along, and with no shift key held.
TEST_F(FrmKubunSettingTest, AMiddleDragPansWhenItMovedBothWays) {
  struct Drag {
    const char* name;
    QPoint by;
    Qt::KeyboardModifiers keys;
    bool pans;
  };
  for (const Drag d : {Drag{"both ways", {60, 40}, Qt::NoModifier, true},
                       Drag{"across only", {60, 0}, Qt::NoModifier, false},
                       Drag{"along only", {0, 40}, Qt::NoModifier, false},
                       Drag{"with shift", {60, 40}, Qt::ShiftModifier, false}}) {
    SCOPED_TRACE(d.name);
    auto w = open();
    w->CB->setViewArea({-1500, -1500, 7500, 7500});
    const auto before = w->CB->viewArea();
    const QPoint from = w->CB->rect().center();
    QTest::mousePress(w->CB, Qt::MiddleButton, d.keys, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + d.by), w->CB->mapToGlobal(QPointF(from + d.by)), Qt::NoButton,
                     Qt::MiddleButton, d.keys);
    QApplication::sendEvent(w->CB, &move);
    QTest::mouseRelease(w->CB, Qt::MiddleButton, d.keys, from + d.by);
    const auto after = w->CB->viewArea();
    const bool moved = std::abs(after.x1 - before.x1) > 1 || std::abs(after.y1 - before.y1) > 1;
    EXPECT_EQ(moved, d.pans);
    if (d.pans) {
      EXPECT_LT(after.x1, before.x1) << "the drawing follows the pointer to the right";
      EXPECT_NEAR(after.x2 - after.x1, before.x2 - before.x1, 1) << "same scale";
    }
  }
}

TEST_F(FrmKubunSettingTest, CopyBetweenStoreysAndAStoreyChange) {
  auto w = open();
  w->copyData();
  EXPECT_EQ(messages.shown.back(), "コピー元を指定してください");
  w->vasFloorInf->item(1, 3)->setCheckState(Qt::Checked);  // from storey 1
  w->copyData();
  EXPECT_EQ(messages.shown.back(), "コピー先を指定してください");
  w->vasFloorInf->item(0, 3)->setCheckState(Qt::Checked);  // a second source clears the first
  EXPECT_EQ(w->vasFloorInf->item(1, 3)->checkState(), Qt::Unchecked);
  w->vasFloorInf->item(1, 3)->setCheckState(Qt::Checked);
  w->vasFloorInf->item(0, 4)->setCheckState(Qt::Checked);  // to storey 2
  w->copyData();
  EXPECT_EQ(messages.shown.back(), "(i)区分設定の階コピーを行いました") << "under the information icon";
  w->selectRow(0);
  EXPECT_EQ(w->session().floor(), 1);
  EXPECT_EQ(labelAt(*w, {3000, 3000}), "G9") << "storey 2 shows storey 1's categories";
  EXPECT_EQ(w->vasFloorInf->item(0, 0)->background().color(), QColor(255, 150, 255));
}

}  // namespace
}  // namespace planeditor::shell::kubun
