// One storey of the sample plan holding a member of every kind, built by the member model on a
// grid the grid model made, shown in the main window: a picture for people to look at, and a
// check that each kind came out once and reads back from its figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <set>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/shell/frm_main.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"

namespace planeditor::shell {
namespace {

namespace mg = model::grid;
namespace mm = model::member;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

model::start::SectionEntry section(std::string code, std::string mark, std::vector<double> sizes, int type = 1) {
  model::start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = 0;
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

class EveryKindPlan : public ::testing::Test {
 protected:
  EveryKindPlan() {
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    // The first storey gets one section of every list, so that every kind can stand on it.
    auto& s = context_.data.sections;
    s[model::start::kFootingList].push_back(section("F", "F7", {2000, 0, 2000, 0, 800, 0}));
    s[model::start::kPlrList].push_back(section("C", "C7", {600, 0, 600, 0}));
    s[model::start::kBmList].push_back(section("G", "G7", {400, 700, 0, 0, 0}, 0));
    s[model::start::kWalList].push_back(section("W", "W17", {180}, 0));
    s[model::start::kFlrList].push_back(section("S", "S7", {150, 0}, 0));
    s[model::start::kBsFlrList].push_back(section("FS", "FS7", {500, 0}, 0));
    s[model::start::kContFootingList].push_back(section("N", "N7", {800, 500}, 0));
    s[model::start::kStepList].push_back(section("K", "K7", {}, 0));
    s[model::start::kParaList].push_back(section("Z", "Z7", {150}, 0));
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1280, 800);
    window_->show();
    QApplication::processEvents();
  }
  ~EveryKindPlan() override {
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }

  // The index of the section of that list the constructor added.
  int added(int list) const { return static_cast<int>(context_.data.sections[list].size()) - 1; }
  ElementNo point(double x, double y) { return mg::planGridOps(context_).getCrospAtPoint({x, y})->first; }
  // The grid line through both intersections.
  ElementNo lineOf(ElementNo a, ElementNo b) { return mg::planGridOps(context_).getBlineOf2Point(a, b).front(); }
  // The figure of a member that carries its outline, the host a hosted member names.
  ElementNo outline(const std::string& group) {
    for (const ElementNo no : context_.plan.groupElements(group))
      if (context_.plan.element(no)->type == ElementType::Polygon) return no;
    return 0;
  }
  ElementNo recordFigure(const std::string& group, int kind) {
    for (const ElementNo no : context_.plan.groupElements(group))
      if (context_.plan.userArea(no).i2(0) == kind) return no;
    return 0;
  }

  tests::TempDir dir_;
  std::filesystem::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
};

TEST_F(EveryKindPlan, OneStoreyHoldsEveryKind) {
  mg::BlineRecord grid;
  grid.xPos = {0, 6000, 12000, 18000};
  grid.yPos = {0, 6000, 12000};
  grid.xNames = {"X1", "X2", "X3", "X4"};
  grid.yNames = {"Y1", "Y2", "Y3"};
  ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);

  context_.dispSet.fsLevel = -150;  // the plan's default level of new footing slabs
  auto build = window_->placeServices().build();
  build.markLayer = context_.data.floors[0].markLayerNo;
  build.floor = 0;
  std::map<int, std::string> placed;
  auto make = [&](int kind, mm::SpPutInf& put) {
    ASSERT_EQ(mm::MakeSpart(build, kind, put), 0) << "kind " << kind;
    placed[kind] = put.GroupName;
  };
  auto fresh = [](int listIdx) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.ListIdx = static_cast<mm::I2>(listIdx);
    return put;
  };

  // Footings and columns at the intersections of the first row; a set-back column beside them.
  for (const auto& [kind, list, x] : {std::tuple{mm::kFoundation, model::start::kFootingList, 0.0},
                                      std::tuple{mm::kPillar, model::start::kPlrList, 6000.0}}) {
    auto put = fresh(added(list));
    put.CrossElm = point(x, 0);
    make(kind, put);
  }
  {
    auto put = fresh(added(model::start::kPlrList));
    put.PointElm = {point(12000, 0), point(12000, 6000)};
    put.SBPoint[1].PosY = -4000;
    put.PlegHigh = 1200;
    make(mm::kSBPillar, put);
  }
  // Line members: a continuous footing, a beam, a wall and a parapet on the second row and column.
  const std::tuple<int, int, Point, Point> lines[] = {
      {mm::kAreaFoundation, model::start::kContFootingList, {0, 6000}, {6000, 6000}},
      {mm::kBeam, model::start::kBmList, {6000, 6000}, {12000, 6000}},
      {mm::kWall, model::start::kWalList, {12000, 6000}, {18000, 6000}},
      {mm::kParapet, model::start::kParaList, {18000, 0}, {18000, 12000}},
  };
  for (const auto& [kind, list, a, b] : lines) {
    auto put = fresh(added(list));
    put.PointElm = {point(a.x, a.y), point(b.x, b.y)};
    put.LineElm = lineOf(put.PointElm[0], put.PointElm[1]);
    make(kind, put);
  }
  // Slabs in the bays of the top row, with an opening in each.
  const auto& ops = mg::planGridOps(context_);
  auto bay = [&](double x0, double y0) {
    const ElementNo a = point(x0, y0), b = point(x0 + 6000, y0), c = point(x0 + 6000, y0 + 6000),
                    d = point(x0, y0 + 6000);
    return std::vector<ElementNo>{ops.getBlineOf2Point(a, b).front(), ops.getBlineOf2Point(b, c).front(),
                                  ops.getBlineOf2Point(c, d).front(), ops.getBlineOf2Point(d, a).front()};
  };
  for (const auto& [kind, list, x0] : {std::tuple{mm::kBaseFloor, model::start::kBsFlrList, 0.0},
                                       std::tuple{mm::kFloor, model::start::kFlrList, 6000.0}}) {
    auto put = fresh(added(list));
    const auto boundary = bay(x0, 6000);
    put.VtxCount = static_cast<mm::I2>(boundary.size());
    put.VtxElm.assign(boundary.begin(), boundary.end());
    put.SlabType = 2;
    make(kind, put);
    auto hole = fresh(0);
    const int openKind = kind == mm::kFloor ? mm::kOpenFloor : mm::kOpenBaseFloor;
    hole.OpenKind = static_cast<mm::I2>(openKind);
    hole.HostElm = recordFigure(placed[kind], kind);
    hole.PosX = x0 + 3000, hole.PosY = 9000, hole.SizeX = 1500, hole.SizeY = 1000;
    make(openKind, hole);
  }
  // Stairs in the last bay; an opening of each kind in the wall and a sleeve in the beam.
  {
    auto put = fresh(added(model::start::kStepList));
    put.OpenKind = mm::kStairs;
    put.PosX = 15000, put.PosY = 9000;
    make(mm::kStairs, put);
  }
  for (const auto& [kind, x, listIdx] : {std::tuple{mm::kOpenWallSize, 13500.0, 0}, std::tuple{mm::kOpenWallFits, 16000.0, 0}}) {
    auto put = fresh(listIdx);
    put.OpenKind = static_cast<mm::I2>(kind);
    put.HostElm = outline(placed[mm::kWall]);
    put.PosX = x, put.PosY = 6000, put.SizeX = 1200, put.SizeY = 2000;
    make(kind, put);
  }
  {
    auto put = fresh(0);
    put.OpenKind = mm::kSleeve;
    put.HostElm = outline(placed[mm::kBeam]);
    put.PosX = 9000, put.PosY = 6000;
    make(mm::kSleeve, put);
  }
  ASSERT_EQ(placed.size(), 15u);

  // Every member reads back from each of its figures.
  for (const auto& [kind, group] : placed) {
    int read = 0;
    for (const ElementNo no : context_.plan.groupElements(group)) {
      mm::I4 id = 0;
      if (context_.plan.userArea(no).i2(0) == kind &&
          mm::ReadSpUserArea(context_.plan, window_->placeServices().property, no, kind, id) == 0)
        ++read;
    }
    EXPECT_GT(read, 0) << group;
  }
  // Every member opens in a property screen of its kind, which reads it.
  for (const auto& [kind, group] : placed) {
    auto screen = context_.spScreens.create(kind);
    ASSERT_TRUE(screen) << "no screen for kind " << kind;
    std::string name = group;
    EXPECT_TRUE(screen->SetInitialInf(name)) << group;
  }
  {
    auto& property = window_->placeServices().property;
    mm::I4 id = 0;
    ASSERT_EQ(mm::ReadSpUserArea(context_.plan, property, recordFigure(placed[mm::kBaseFloor], mm::kBaseFloor),
                                 mm::kBaseFloor, id),
              0);
    for (const auto& level : property.current<mm::SpFloorInf>().SlopeSL) EXPECT_EQ(level, "-150");
  }
  window_->chgCurFloor(true);
  window_->planDrawing().widget->update();
  QApplication::processEvents();
  tests::saveScreenshot(*window_, "frmmain_every_kind");
}

// Four footings placed by the placement command on the foundation storey after the grid was
// made, the plan saved and opened again as the next session opens it: the footings are on that
// storey's layers, shown, filled and drawn in a colour the background does not hide.
TEST_F(EveryKindPlan, FootingsOnTheFoundationStoreyAreDrawnWhenThePlanIsOpenedAgain) {
  mg::BlineRecord grid;
  grid.xPos = {0, 6000};
  grid.yPos = {0, 6000};
  grid.xNames = {"X1", "X2"};
  grid.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
  ASSERT_EQ(context_.data.floors[0].vertName, "F");
  ASSERT_EQ(context_.curFlr, 0);
  auto& manager = window_->manager();
  manager.commandStart(50);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {6000.0, 0.0}, {0.0, 6000.0}, {6000.0, 6000.0}})
    manager.commandEvent(commands::Event::click(1, x, y, "0"));
  manager.commandEvent(commands::Event::cancel());
  const auto footings = [](platform::cad::Document& plan) {
    std::set<std::string> groups;
    for (const ElementNo no : plan.groupElements("1#*")) groups.insert(plan.element(no)->group);
    return groups;
  };
  ASSERT_EQ(footings(context_.plan).size(), 4u);
  const auto fills = [](platform::cad::Document& plan) {
    int n = 0;
    for (const ElementNo no : plan.layerElements(plan.layerInfo(model::kFillLayer)->number))
      if (plan.userArea(no).i2(0) == mm::kFoundation) ++n;
    return n;
  };
  window_->chgCurFloor(true);
  QApplication::processEvents();
  tests::saveScreenshot(*window_, "frmmain_footings_placed");
  EXPECT_EQ(fills(context_.plan), 4);
  ASSERT_FALSE(model::savePlanFile(context_).has_value());
  window_->hide();

  model::EditorContext again;
  again.start = context_.start;
  ASSERT_FALSE(model::openEditor(again).fatal.has_value());
  auto reopened = std::make_unique<frmmain>(again);
  reopened->loadPlan();
  reopened->resize(1280, 800);
  reopened->show();
  QApplication::processEvents();
  ASSERT_EQ(again.curFlr, 0);
  EXPECT_EQ(footings(again.plan), footings(context_.plan));
  const auto& f = again.data.floors[0];
  const auto element = again.plan.layerInfo(model::elementLayerName(f.floorName));
  const auto mark = again.plan.layerInfo(model::markLayerName(f.floorName));
  ASSERT_TRUE(element && mark);
  EXPECT_TRUE(element->visible);
  EXPECT_TRUE(mark->visible);
  int onStorey = 0;
  for (const ElementNo no : again.plan.groupElements("1#*")) {
    const int layer = again.plan.element(no)->layer;
    if (layer == element->number || layer == mark->number) ++onStorey;
  }
  EXPECT_GE(onStorey, 4);
  EXPECT_EQ(fills(again.plan), 4);
  // Drawn in a colour the background does not hide.
  const int pen = again.plan.element(again.plan.layerElements(element->number).front())->attr.lineColor;
  EXPECT_NE(again.plan.paletteColor(pen), again.plan.paletteColor(model::kColBack));
  reopened->planDrawing().widget->update();
  QApplication::processEvents();
  tests::saveScreenshot(*reopened, "frmmain_footings_reopened");
  reopened->hide();
  reopened->setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace
}  // namespace planeditor::shell
