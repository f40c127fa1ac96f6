#pragma once
// The sample plan opened in the main window for the plan 3D screen's tests: section entries the
// test adds per storey, the grid the grid model makes, and members placed by the member model's
// placement on a storey. Needs a display (xvfb-run), as the 3D view draws with OpenGL.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/shell/frm_main.h"
#include "planeditor/shell/view3d/frm_3d_ogl.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/view3d/gl/gl_fixture.h"

namespace planeditor::shell::view3d::plan3d_test {

inline model::start::SectionEntry section(std::string code, std::string mark, std::vector<double> sizes, int floor,
                                          int type = 1, std::string text = {}) {
  model::start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = floor;
  e.type = type;
  e.text = std::move(text);
  e.sizes = std::move(sizes);
  return e;
}

class PlanScreenFixture : public ::testing::Test {
 protected:
  // Opens the sample plan; false (the test skipped) without a display.
  bool openPlan() {
    if (gl_test::noDisplay) {
      skipped_ = true;
      return false;
    }
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    return true;
  }
  void showWindow() {
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1280, 800);
    window_->show();
    QApplication::processEvents();
  }
  void makeGrid(std::vector<double> xs, std::vector<double> ys) {
    model::grid::BlineRecord grid;
    for (std::size_t i = 0; i < xs.size(); ++i) grid.xNames.push_back("X" + std::to_string(i + 1));
    for (std::size_t i = 0; i < ys.size(); ++i) grid.yNames.push_back("Y" + std::to_string(i + 1));
    grid.xPos = std::move(xs);
    grid.yPos = std::move(ys);
    ASSERT_TRUE(model::grid::planGridOps(context_).makeBline(model::grid::kXLine, grid).ok);
  }
  void TearDown() override {
    if (!window_) return;
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }

  // The entry the test added for the storey (the sample plan's own come first).
  int listOf(int list, int floor) const {
    const auto& l = context_.data.sections[list];
    for (std::size_t i = l.size(); i-- > 0;)
      if (l[i].floorIdx == floor) return static_cast<int>(i);
    return -1;
  }
  model::member::BuildContext build(int floor) {
    auto b = window_->placeServices().build();
    b.markLayer = context_.data.floors[static_cast<std::size_t>(floor)].markLayerNo;
    b.floor = floor;
    return b;
  }
  platform::cad::ElementNo point(platform::cad::Point p) {
    return model::grid::planGridOps(context_).getCrospAtPoint(p)->first;
  }
  platform::cad::ElementNo lineOf(platform::cad::ElementNo a, platform::cad::ElementNo b) {
    return model::grid::planGridOps(context_).getBlineOf2Point(a, b).front();
  }
  static model::member::SpPutInf fresh(int listIdx) {
    model::member::SpPutInf put;
    model::member::ClearMakeSpInf(put);
    put.ListIdx = static_cast<model::member::I2>(listIdx);
    return put;
  }
  // A member at an intersection, or along the grid line between two.
  void place(int floor, int kind, int list, platform::cad::Point at) {
    auto put = fresh(listOf(list, floor));
    put.CrossElm = point(at);
    make(floor, kind, put);
  }
  void placeLine(int floor, int kind, int list, platform::cad::Point a, platform::cad::Point c) {
    auto put = fresh(listOf(list, floor));
    put.PointElm = {point(a), point(c)};
    put.LineElm = lineOf(put.PointElm[0], put.PointElm[1]);
    make(floor, kind, put);
  }
  void make(int floor, int kind, model::member::SpPutInf& put) {
    auto b = build(floor);
    ASSERT_EQ(model::member::MakeSpart(b, kind, put), 0) << "kind " << kind << " on storey " << floor;
    placed_[kind] = put.GroupName;
  }

  // The screen command 30 opened, once its first build has run.
  frm3D_OGL* open3D() {
    window_->manager().commandStart(30);
    frm3D_OGL* screen = window_->findChild<frm3D_OGL*>(QStringLiteral("frm3D_OGL"));
    if (!screen) return nullptr;
    for (int i = 0; i < 100 && screen->store().GetFloorAry().empty(); ++i) QTest::qWait(20);
    QApplication::processEvents();
    return screen;
  }

  bool skipped_ = false;
  tests::TempDir dir_;
  std::filesystem::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
  std::map<int, std::string> placed_;  // the last member placed of each kind
};

}  // namespace planeditor::shell::view3d::plan3d_test
