// The plan 3D scene of a plan holding every member kind the 3D view builds, on three storeys,
// placed by the member model's placement on a grid the grid model made, the records then given
// what the plain placement leaves out (a column's thickening band, a sloped beam, a sloped
// slab): its dump against a golden text (VUDADI_WRITE_GOLDEN=1 writes it again), and two kinds'
// solids checked against numbers worked out by hand from the sections and storey heights.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/shell/frm_main.h"
#include "planeditor/views/view3d/scene_build.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/view3d/gl/gl_fixture.h"

namespace planeditor::shell::view3d {
namespace {

namespace mg = model::grid;
namespace mm = model::member;
namespace ms = model::start;
namespace v3 = views::view3d;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

ms::SectionEntry sectionRow(std::string code, std::string mark, std::vector<double> sizes, int floor, int type = 1,
                         std::string text = {}) {
  ms::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = floor;
  e.type = type;
  e.text = std::move(text);
  e.sizes = std::move(sizes);
  return e;
}

class EveryKindScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (gl_test::noDisplay) GTEST_SKIP() << "no DISPLAY: the plan editor's test program runs under xvfb-run";
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    ASSERT_FALSE(model::openEditor(context_).fatal.has_value());
    ASSERT_GE(context_.data.floors.size(), 3u);
    auto& s = context_.data.sections;
    for (const int floor : {0, 1, 2}) {
      s[ms::kFootingList].push_back(sectionRow("F", "F7", {2000, 0, 2000, 0, 800, 0}, floor));
      s[ms::kPlrList].push_back(sectionRow("C", "C7", {600, 0, 600, 0}, floor));
      s[ms::kBmList].push_back(sectionRow("G", "G7", {400, 700, 0, 0, 0}, floor, 0));
      s[ms::kWalList].push_back(sectionRow("W", "W17", {180}, floor, 0));
      s[ms::kFlrList].push_back(sectionRow("S", "S7", {150, 0}, floor, 0));
      s[ms::kBsFlrList].push_back(sectionRow("FS", "FS7", {500, 0}, floor, 0));
      // Base 1200 wide, stem 400, 1000 high in all of which 400 is the stem, haunches 200.
      s[ms::kContFootingList].push_back(sectionRow("N", "N7", {1200, 400, 1000, 400, 200}, floor, 0, "h"));
      s[ms::kParaList].push_back(sectionRow("Z", "Z7", {150, 0, 0, 600}, floor));
    }
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1280, 800);
    window_->show();
    QApplication::processEvents();

    mg::BlineRecord grid;
    grid.xPos = {0, 6000, 12000, 18000};
    grid.yPos = {0, 6000, 12000};
    grid.xNames = {"X1", "X2", "X3", "X4"};
    grid.yNames = {"Y1", "Y2", "Y3"};
    ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
    context_.dispSet.fsLevel = -150;
    placeAll();
  }
  void TearDown() override {
    if (!window_) return;
    window_->hide();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }

  int listOf(int list, int floor) const {
    const auto& l = context_.data.sections[list];
    for (std::size_t i = l.size(); i-- > 0;)
      if (l[i].floorIdx == floor) return static_cast<int>(i);
    return -1;
  }
  ElementNo point(double x, double y) { return mg::planGridOps(context_).getCrospAtPoint({x, y})->first; }
  ElementNo lineOf(ElementNo a, ElementNo b) { return mg::planGridOps(context_).getBlineOf2Point(a, b).front(); }
  ElementNo figure(const std::string& group, int kind, ElementType type) {
    for (const ElementNo no : context_.plan.groupElements(group))
      if (context_.plan.userArea(no).i2(0) == kind && (type == ElementType::Group || context_.plan.element(no)->type == type))
        return no;
    return 0;
  }
  mm::SpPutInf fresh(int listIdx) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.ListIdx = static_cast<mm::I2>(listIdx);
    return put;
  }
  void make(int floor, int kind, mm::SpPutInf& put) {
    auto b = window_->placeServices().build();
    b.markLayer = context_.data.floors[static_cast<std::size_t>(floor)].markLayerNo;
    b.floor = floor;
    ASSERT_EQ(mm::MakeSpart(b, kind, put), 0) << "kind " << kind << " on storey " << floor;
    placed_[kind] = put.GroupName;
  }
  void makeLine(int floor, int kind, int list, Point a, Point c) {
    auto put = fresh(listOf(list, floor));
    put.PointElm = {point(a.x, a.y), point(c.x, c.y)};
    put.LineElm = lineOf(put.PointElm[0], put.PointElm[1]);
    make(floor, kind, put);
  }
  std::vector<ElementNo> bay(double x0, double y0) {
    const ElementNo a = point(x0, y0), b = point(x0 + 6000, y0), c = point(x0 + 6000, y0 + 6000), d = point(x0, y0 + 6000);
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
    {
      auto put = fresh(listOf(ms::kFootingList, 0));
      put.CrossElm = point(0, 0);
      make(0, mm::kFoundation, put);
    }
    makeLine(0, mm::kAreaFoundation, ms::kContFootingList, {0, 6000}, {6000, 6000});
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
    // Storey 1: a column with a thickening band, a set-back column leaning from one intersection to the next, a sloped
    // beam, a wall from the set-back column's foot with a window and a door, a sloped slab with an
    // opening.
    {
      auto put = fresh(listOf(ms::kPlrList, 1));
      put.CrossElm = point(6000, 0);
      make(1, mm::kPillar, put);
      edit<mm::SpPillarInf>(mm::kPillar, [](mm::SpPillarInf& r) {
        r.Reinf.MStrike[0] = 1;
        r.Reinf.MStrikeThk[0] = "50";
      });
    }
    {
      auto put = fresh(listOf(ms::kPlrList, 1));
      put.PointElm = {point(12000, 0), point(12000, 6000)};
      put.PlegHigh = 1200;
      make(1, mm::kSBPillar, put);
    }
    makeLine(1, mm::kBeam, ms::kBmList, {0, 6000}, {6000, 6000});
    edit<mm::SpBeamInf>(mm::kBeam, [](mm::SpBeamInf& r) { r.Line.SL = {"+100", "-50"}; });
    makeLine(1, mm::kWall, ms::kWalList, {12000, 0}, {12000, 6000});
    for (const auto& [kind, x] : {std::pair{mm::kOpenWallSize, 2000.0}, std::pair{mm::kOpenWallFits, 4500.0}}) {
      auto put = fresh(0);
      put.OpenKind = static_cast<mm::I2>(kind);
      put.HostElm = figure(placed_[mm::kWall], mm::kWall, ElementType::Polygon);
      put.PosX = 12000, put.PosY = x, put.SizeX = 1200, put.SizeY = 2000;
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
    makeLine(2, mm::kParapet, ms::kParaList, {18000, 0}, {18000, 12000});
  }

  std::vector<v3::SpPlaneInf> scene() {
    v3::PlaneStore store;
    const v3::SceneSource source{context_.plan, context_.data, {}, {}};
    const auto built = v3::InitializeFrameData(source, store, nullptr);
    EXPECT_TRUE(built.ok);
    // The wall under the leaning column: its sloping piece beside the column comes out with no
    // area and is named (README, "Not yet built"); nothing else is left out.
    EXPECT_EQ(built.frames.skipped, (std::vector<std::string>{storeyName(1) + ": " + placed_[mm::kWall] + ": 面積のない面 4 面を除きました"}));
    std::vector<v3::SpPlaneInf> all;
    for (const int f : store.GetFloorAry())
      for (const auto& p : store.GetFloorPlanes(f)) all.push_back(p);
    return all;
  }
  std::string storeyName(int floor) const { return context_.data.floors[static_cast<std::size_t>(floor)].floorName + "G"; }
  double base(int floor) const {
    double b = 0;
    for (int i = 0; i < floor; ++i) b += context_.data.floors[static_cast<std::size_t>(i)].height;
    return b;
  }

  tests::TempDir dir_;
  std::filesystem::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
  std::map<int, std::string> placed_;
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

  std::string text;
  for (const std::string& line : v3::DumpLines(all)) text += line + "\n";
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/planeditor/shell/view3d/golden/every_kind_scene.txt";
  if (std::getenv("VUDADI_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

// Numbers worked out by hand from the sections and the storey heights, not from the builders.
TEST_F(EveryKindScene, TheHaunchesAndTheSlopedBeamStandWhereTheSectionsPutThem) {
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
}

}  // namespace
}  // namespace planeditor::shell::view3d
