// The plan 3D scene of a plan holding every member kind the 3D view builds, on three storeys,
// placed by the member model's placement on a grid the grid model made, the records then given
// what the plain placement leaves out (a column's thickening band, a sloped beam, a sloped
// slab): its dump against a golden text (VUDADI_WRITE_GOLDEN=1 writes it again), and three kinds'
// solids checked against numbers worked out by hand from the sections and storey heights.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/views/view3d/scene_build.h"
#include "tests/planeditor/shell/view3d/plan3d_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "view3d/zav3d_ctrl.h"

namespace planeditor::shell::view3d {
namespace {

namespace mm = model::member;
namespace ms = model::start;
namespace v3 = views::view3d;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

using plan3d_test::section;

class EveryKindScene : public plan3d_test::PlanScreenFixture {
 protected:
  void SetUp() override {
    if (!openPlan()) GTEST_SKIP() << "no DISPLAY: the plan editor's test program runs under xvfb-run";
    ASSERT_GE(context_.data.floors.size(), 3u);
    auto& s = context_.data.sections;
    for (const int floor : {0, 1, 2}) {
      s[ms::kFootingList].push_back(section("F", "F7", {2000, 0, 2000, 0, 800, 0}, floor));
      s[ms::kPlrList].push_back(section("C", "C7", {600, 0, 600, 0}, floor));
      s[ms::kBmList].push_back(section("G", "G7", {400, 700, 0, 0, 0}, floor, 0));
      s[ms::kWalList].push_back(section("W", "W17", {180}, floor, 0));
      s[ms::kFlrList].push_back(section("S", "S7", {150, 0}, floor, 0));
      s[ms::kBsFlrList].push_back(section("FS", "FS7", {500, 0}, floor, 0));
      // Base 1200 wide, stem 400, 1000 high in all of which 400 is the stem, haunches 200.
      s[ms::kContFootingList].push_back(section("N", "N7", {1200, 400, 1000, 400, 200}, floor, 0, "h"));
      s[ms::kParaList].push_back(section("Z", "Z7", {150, 0, 0, 600}, floor));
    }
    showWindow();
    // The grid line 300 beside X3 carries the set-back column's top.
    makeGrid({0, 6000, 12000, 12300, 18000}, {0, 6000, 12000});
    context_.dispSet.fsLevel = -150;
    placeAll();
  }

  ElementNo figure(const std::string& group, int kind, ElementType type) {
    for (const ElementNo no : context_.plan.groupElements(group))
      if (context_.plan.userArea(no).i2(0) == kind && (type == ElementType::Group || context_.plan.element(no)->type == type))
        return no;
    return 0;
  }
  std::vector<ElementNo> bay(double x0, double y0) {
    const ElementNo a = point({x0, y0}), b = point({x0 + 6000, y0}), c = point({x0 + 6000, y0 + 6000}),
                    d = point({x0, y0 + 6000});
    return {lineOf(a, b), lineOf(b, c), lineOf(c, d), lineOf(d, a)};
  }
  // The record of every figure of the member changed alike.
  template <class R>
  void edit(int kind, const std::function<void(R&)>& change) {
    auto& property = window_->placeServices().property;
    int written = 0;
    for (const ElementNo no : context_.plan.groupElements(placed_[kind])) {
      if (context_.plan.userArea(no).i2(0) != kind) continue;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(context_.plan, property, no, kind, id) != 0) continue;
      change(property.current<R>());
      ASSERT_TRUE(mm::WriteSpUserArea(context_.plan, property, no, kind, id));
      ++written;
    }
    ASSERT_GT(written, 0) << placed_[kind];
  }

  void placeAll() {
    // Storey 0: an isolated footing, a continuous footing with haunches, a footing slab with an
    // opening.
    place(0, mm::kFoundation, ms::kFootingList, {0, 0});
    placeLine(0, mm::kAreaFoundation, ms::kContFootingList, {0, 6000}, {6000, 6000});
    {
      auto put = fresh(listOf(ms::kBsFlrList, 0));
      const auto boundary = bay(6000, 6000);
      put.VtxCount = static_cast<mm::I2>(boundary.size());
      put.VtxElm.assign(boundary.begin(), boundary.end());
      put.SlabType = 2;
      make(0, mm::kBaseFloor, put);
      auto hole = fresh(0);
      hole.OpenKind = mm::kOpenBaseFloor;
      hole.HostElm = figure(placed_[mm::kBaseFloor], mm::kBaseFloor, ElementType::Group);
      hole.PosX = 9000, hole.PosY = 9000, hole.SizeX = 1500, hole.SizeY = 1000;
      make(0, mm::kOpenBaseFloor, hole);
    }
    // Storey 1: a column with a thickening band, a set-back column leaning 300 into the wall, a sloped
    // beam, a wall from the set-back column's foot with a window and a door, a sloped slab with an
    // opening.
    {
      place(1, mm::kPillar, ms::kPlrList, {6000, 0});
      edit<mm::SpPillarInf>(mm::kPillar, [](mm::SpPillarInf& r) {
        r.Reinf.MStrike[0] = 1;
        r.Reinf.MStrikeThk[0] = "50";
      });
    }
    {
      auto put = fresh(listOf(ms::kPlrList, 1));
      put.PointElm = {point({12000, 0}), point({12300, 0})};
      put.PlegHigh = 1200;
      make(1, mm::kSBPillar, put);
    }
    placeLine(1, mm::kBeam, ms::kBmList, {0, 6000}, {6000, 6000});
    edit<mm::SpBeamInf>(mm::kBeam, [](mm::SpBeamInf& r) { r.Line.SL = {"+100", "-50"}; });
    placeLine(1, mm::kWall, ms::kWalList, {12000, 0}, {18000, 0});
    for (const auto& [kind, x] : {std::pair{mm::kOpenWallSize, 14000.0}, std::pair{mm::kOpenWallFits, 16500.0}}) {
      auto put = fresh(0);
      put.OpenKind = static_cast<mm::I2>(kind);
      put.HostElm = figure(placed_[mm::kWall], mm::kWall, ElementType::Polygon);
      put.PosX = x, put.PosY = 0, put.SizeX = 1200, put.SizeY = 2000;
      make(1, kind, put);
    }
    {
      auto put = fresh(listOf(ms::kFlrList, 1));
      const auto boundary = bay(0, 6000);
      put.VtxCount = static_cast<mm::I2>(boundary.size());
      put.VtxElm.assign(boundary.begin(), boundary.end());
      put.SlabType = 2;
      make(1, mm::kFloor, put);
      edit<mm::SpFloorInf>(mm::kFloor, [](mm::SpFloorInf& r) {
        r.FlrTyp = 1;
        r.SlopeFrm = 0;
        r.SlopeSL = {"0", "-300", ""};
      });
      auto hole = fresh(0);
      hole.OpenKind = mm::kOpenFloor;
      hole.HostElm = figure(placed_[mm::kFloor], mm::kFloor, ElementType::Group);
      hole.PosX = 3000, hole.PosY = 9000, hole.SizeX = 1500, hole.SizeY = 1000;
      make(1, mm::kOpenFloor, hole);
    }
    // Storey 2: a parapet.
    placeLine(2, mm::kParapet, ms::kParaList, {18000, 0}, {18000, 12000});
  }

  std::vector<v3::SpPlaneInf> scene() {
    v3::PlaneStore store;
    const v3::SceneSource source{context_.plan, context_.data, {}, {}};
    const auto built = v3::InitializeFrameData(source, store, nullptr);
    EXPECT_TRUE(built.ok);
    EXPECT_TRUE(built.frames.skipped.empty()) << built.frames.skipped.front();
    std::vector<v3::SpPlaneInf> all;
    for (const int f : store.GetFloorAry())
      for (const auto& p : store.GetFloorPlanes(f)) all.push_back(p);
    return all;
  }
  double base(int floor) const {
    double b = 0;
    for (int i = 0; i < floor; ++i) b += context_.data.floors[static_cast<std::size_t>(i)].height;
    return b;
  }

};

TEST_F(EveryKindScene, EveryKindIsBuiltAndTheSceneDumpsAsBefore) {
  const auto all = scene();
  std::map<int, int> planesOf;
  for (const auto& p : all) ++planesOf[p.kind];
  // Every kind of the 3D view, and the features that make their solids more than a prism.
  std::set<int> kinds;
  for (const auto& [k, n] : planesOf) kinds.insert(k);
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}));
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& p) { return p.kind == 5 && p.plusSolid == 1; }))
      << "the column's band";
  EXPECT_GT(planesOf[8], 6) << "the wall cut at the set-back column";
  EXPECT_GT(planesOf[2], 12) << "the continuous footing's base, stem and haunches";

  // As the 3D screen shows it, with no closing message: nothing was left out.
  ui::ScriptedMessages boxes;
  frm3D_OGL* screen = open3D();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->control()->SetViewAngle(30, 30, 0);
  screen->control()->ZoomFit();
  screen->control()->ReDraw();
  QApplication::processEvents();
  tests::saveScreenshot(*screen->control(), "frm3D_OGL_every_kind");
  screen->close();
  QApplication::processEvents();

  std::string text;
  for (const std::string& line : v3::DumpLines(all)) text += line + "\n";
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/planeditor/shell/view3d/golden/every_kind_scene.txt";
  if (std::getenv("VUDADI_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

// Numbers worked out by hand from the sections, the records and the storey heights, not from the
// builders.
TEST_F(EveryKindScene, HaunchesTheSlopedBeamAndTheWallAtTheLeaningColumnStandWhereTheSectionsPutThem) {
  const auto all = scene();
  // The continuous footing on storey 0 along y = 6000 from x = 0 to 6000, bottom at the storey
  // base: base slab 1000 - 400 = 600 high, the stem to 1000, each haunch rising from the slab
  // top at the outer edge (200 + 400 = 600 out from the line) to 600 + 200 = 800 at the stem
  // face (200 out).
  const double b0 = base(0);
  std::set<double> haunchZ, haunchY;
  int haunchFaces = 0;
  for (const auto& p : all) {
    if (p.kind != 2 || !p.label.empty()) continue;
    ++haunchFaces;
    for (int j = 0; j < p.count(); ++j) haunchZ.insert(p.z[j] - b0), haunchY.insert(p.y[j]);
  }
  EXPECT_EQ(haunchFaces, 8);
  EXPECT_EQ(haunchZ, (std::set<double>{0, 600, 800}));
  EXPECT_EQ(haunchY, (std::set<double>{5400, 5800, 6200, 6600}));
  double stemTop = 0;
  for (const auto& p : all)
    if (p.kind == 2)
      for (const double z : p.z) stemTop = std::max(stemTop, z - b0);
  EXPECT_EQ(stemTop, 1000);

  // The beam on storey 1, 700 deep under the storey top, its ends raised 100 and lowered 50:
  // its top at top + 100 at the start and top - 50 at the end, the bottom 700 below.
  const double top1 = base(1) + context_.data.floors[1].height;
  double zAtX0Max = -1e9, zAtX0Min = 1e9, zAtEndMax = -1e9, zAtEndMin = 1e9, xMin = 1e9, xMax = -1e9;
  for (const auto& p : all) {
    if (p.kind != 7 || p.plusSolid == 1) continue;
    for (int j = 0; j < p.count(); ++j) xMin = std::min(xMin, p.x[j]), xMax = std::max(xMax, p.x[j]);
  }
  for (const auto& p : all) {
    if (p.kind != 7 || p.plusSolid == 1) continue;
    for (int j = 0; j < p.count(); ++j) {
      if (p.x[j] == xMin) zAtX0Max = std::max(zAtX0Max, p.z[j]), zAtX0Min = std::min(zAtX0Min, p.z[j]);
      if (p.x[j] == xMax) zAtEndMax = std::max(zAtEndMax, p.z[j]), zAtEndMin = std::min(zAtEndMin, p.z[j]);
    }
  }
  // Points nearer the first grid intersection keep the first pair, the others take the second:
  // no interpolation along the span.
  EXPECT_LT(xMin, 3000);
  EXPECT_GT(xMax, 3000);
  EXPECT_EQ(zAtX0Max, top1 + 100);
  EXPECT_EQ(zAtX0Min, top1 + 100 - 700);
  EXPECT_EQ(zAtEndMax, top1 - 50);
  EXPECT_EQ(zAtEndMin, top1 - 50 - 700);

  // The wall from the set-back column's base (X3) along Y1, the column leaning to X3 + 300 above
  // its leg of 1200: the main solid starts at the top point, full storey height; the piece
  // between the base and the top point rises from base + 1200 at the base to the storey top.
  const double bottom1 = base(1);
  std::set<std::pair<double, double>> pieceTop;  // (x, z) of the piece's top face
  double mainStart = 1e9;
  for (const auto& p : all) {
    if (p.kind != 8) continue;
    double lo = 1e9, hi = -1e9;
    for (int j = 0; j < p.count(); ++j) lo = std::min(lo, p.x[j]), hi = std::max(hi, p.x[j]);
    if (hi > 12300 + 1) mainStart = std::min(mainStart, lo);
    const bool top = p.normal.z > 0.1 && hi <= 12300 + 1e-6;
    if (top)
      for (int j = 0; j < p.count(); ++j) pieceTop.insert({p.x[j], p.z[j] - bottom1});
  }
  EXPECT_EQ(mainStart, 12300);
  const double h1 = context_.data.floors[1].height;
  EXPECT_EQ(pieceTop, (std::set<std::pair<double, double>>{{12000, 1200}, {12300, h1}}));
}

}  // namespace
}  // namespace planeditor::shell::view3d
