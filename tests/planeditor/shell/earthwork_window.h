#pragma once
// The main window in earthwork mode over a small storey (three footings, an FG beam and a
// continuous footing), its excavation drawing made by "根切り図新規作成", for the window-level
// tests of the earthwork commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <memory>

#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/shell/frm_main.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/planeditor/support/soil_plan.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {

class EarthworkWindowTest : public ::testing::Test {
 protected:
  // grid: X1, X2 at 0 and 6000 crossed by Y1, Y2 at 0 and 6000, made on the plan first.
  explicit EarthworkWindowTest(bool grid = false) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
    tests::writePlanDataFixture(dir_.path() / "B01");
    context_.start = {"/sys", (dir_.path() / "B01").string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    if (grid) {
      auto& g = model::grid::planGrid(context_);
      model::grid::GridOps ops(context_.plan, g.model, g.settings, g.members);
      model::grid::BlineRecord r;
      r.xPos = {0, 6000};
      r.xNames = {"X1", "X2"};
      r.yPos = {0, 6000};
      r.yNames = {"Y1", "Y2"};
      EXPECT_TRUE(ops.makeGridLines(r));
    }
    tests::planeditor::SoilPlanBuilder plan(context_.plan, context_.data.floors.at(0).floorName);
    plan.footing(901, {0, 0}, 9001);
    plan.footing(902, {6000, 0}, 9002);
    plan.footing(903, {0, 6000}, 9003);
    plan.linear(7, 901, "FG", {0, 0}, {6000, 0}, 9001, 9002);
    plan.linear(2, 901, "FW", {6000, 0}, {6000, 6000}, 9002, 9004);
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1200, 760);
    window_->show();
    QApplication::processEvents();
    boxes.expect({QString(), QStringLiteral("土工事切替前にRCファイルの保存を行いますか？")}, ui::Answer::No);
    window_->actions().action(QStringLiteral("mnuFSoil"))->trigger();
    boxes.expect({QString(), QStringLiteral("根切り図新規作成を行います。")}, ui::Answer::Yes);
    boxes.expect({QString(), QStringLiteral("根切り図を作成しました")});
    window_->actions().action(QStringLiteral("mnuSoilD(0)"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ~EarthworkWindowTest() override {
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_.reset();
    model::grid::forgetPlanGrid(context_);
  }

  ui::ScriptedMessages boxes;
  tests::TempDir dir_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
};

}  // namespace planeditor::shell
