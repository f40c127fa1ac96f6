// The earthwork 3D scene of one floor of an earthwork drawing: what the collection files, the
// footing and beam roots as open pits, the ground block down to the lowest bottom, and the
// members placed with the earthwork rules (footings on their pit bottoms, columns down to them,
// beams hanging from their floor's base). Levels worked out by hand from the records.
#include "planeditor/views/view3d/earthwork_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "tests/planeditor/views/view3d/scene_plan.h"

namespace planeditor::views::view3d {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
using tests::view3d::ScenePlan;

constexpr double kGl = -300;

// A drawing as the earthwork drawing holds a floor: the member copies (drawn as the plan draws
// them), the parts on "<n>_soil層" and the grid lines on "通り芯層".
struct SoilScene : ScenePlan {
  explicit SoilScene(std::vector<double> heights = {3000}) : ScenePlan(std::move(heights)) {
    for (std::size_t i = 0; i < data.floors.size(); ++i) {
      doc.setLayerInfo(40 + static_cast<int>(i), std::to_string(i + 1) + "_soil層", false, true, true);
      ms::SoilFloorInf s;
      s.floorName = data.floors[i].floorName;
      s.height = data.floors[i].height + 500;  // the earthwork table's own heights
      s.soilNo = static_cast<int>(i) + 1;
      data.soilFloors.push_back(s);
    }
  }
  // A part group "<kind>#<id>" with its figures on the floor's soil layer and its record.
  std::string part(ew::SoilSpartInf record, int floor, std::vector<Element> figures) {
    const std::string name = ew::soilGroupName(record.kind, record.id);
    doc.addGroupHead(name);
    for (Element e : figures) {
      e.layer = 40 + floor;
      const ElementNo no = doc.addElement(e);
      doc.setGroup(no, name);
    }
    EXPECT_TRUE(ew::writeSoilUserArea(doc, doc.groupElements(name).front(), record));
    return name;
  }
  void gridLine(Point a, Point b) {
    const ElementNo no = doc.addElement(line(a, b));
    doc.setLayer(no, 3);
  }
  SoilSceneBuild build(PlaneStore& store, int floor = 0) const { return InitializeSoilFrameData({doc, data, kGl, floor}, store); }
};

ew::SoilSpartInf footRoot(ew::I4 id, double depth, ew::I4 colour = 0x0000FF) {
  ew::SoilSpartInf r;
  r.kind = ew::kSoilFootRoot;
  r.id = id;
  r.foot.depth = depth;
  r.foot.fillColor = colour;
  return r;
}

ew::SoilSpartInf beamRoot(int kind, ew::I4 id, double depth, ew::I4 memberId = 0) {
  ew::SoilSpartInf r;
  r.kind = static_cast<ew::I2>(kind);
  r.id = id;
  r.beam.depth = depth;
  r.beam.fillColor = 0x00FF00;
  r.memberKind = memberId ? 7 : 0;
  r.memberId = memberId;
  return r;
}

std::vector<SpPlaneInf> planesOf(const PlaneStore& store, int kind) {
  std::vector<SpPlaneInf> out;
  for (const int f : store.GetFloorAry())
    for (const SpPlaneInf& p : store.GetFloorPlanes(f))
      if (p.kind == kind) out.push_back(p);
  return out;
}

std::pair<double, double> levelRange(const std::vector<SpPlaneInf>& planes) {
  double lo = 1e300, hi = -1e300;
  for (const SpPlaneInf& p : planes)
    for (const double z : p.z) lo = std::min(lo, z), hi = std::max(hi, z);
  return {lo, hi};
}

mm::SpSectionRef sectionRef(std::string code, std::string symbol) {
  mm::SpSectionRef s;
  s.KindCode = std::move(code);
  s.Symbol = std::move(symbol);
  return s;
}

TEST(EarthworkCollection, FilesTheCurrentFloorsGroupsByKindAndBuildsOnlyTheirPits) {
  {
    SoilScene s;
    PlaneStore store;
    const auto b = s.build(store);
    EXPECT_TRUE(store.GetFloorAry().empty());
    EXPECT_EQ(b.lowest, kGl);
    EXPECT_FALSE(b.groundBlock);  // no grid: nothing to stand on
  }
  SoilScene s({3000, 3000});
  s.gridLine({0, 0}, {6000, 0});
  // Kinds filed and never drawn, and a root on the other floor.
  for (const int kind : {31, 34, 36}) {
    ew::SoilSpartInf r;
    r.kind = static_cast<ew::I2>(kind);
    r.id = 1;
    s.part(r, 0, {ScenePlan::rect(0, 0, 1000, 1000)});
  }
  s.part(footRoot(2, 1000), 1, {ScenePlan::rect(0, 0, 1000, 1000)});
  PlaneStore store;
  auto b = s.build(store);
  for (const int kind : {31, 34, 36}) EXPECT_EQ(b.frames.table(kind).size(), 1u) << kind;
  EXPECT_TRUE(b.frames.table(30).empty());
  EXPECT_TRUE(store.GetFloorAry().empty());
  EXPECT_EQ(b.lowest, kGl);
  // The other floor shows its own root; a second build starts from empty tables.
  b = s.build(store, 1);
  EXPECT_EQ(b.frames.table(30).size(), 1u);
  EXPECT_TRUE(b.frames.table(31).empty());
  EXPECT_EQ(planesOf(store, 30).size(), 10u);
  b = s.build(store, 1);
  EXPECT_EQ(b.frames.table(30).size(), 1u);
  EXPECT_EQ(planesOf(store, 30).size(), 10u);
  // Wall and slab openings share their tables.
  EXPECT_EQ(stepOfKind(11), stepOfKind(12));
  EXPECT_EQ(stepOfKind(13), stepOfKind(14));
}

TEST(EarthworkPits, AFootingRootIsAnOpenPitFromGlToItsDepthWithTheGroundBlockBelowIt) {
  SoilScene s;
  s.gridLine({1000, 500}, {9000, 500});
  s.gridLine({1000, 500}, {1000, 7000});
  s.part(footRoot(1, 1500, 0x123456), 0, {ScenePlan::rect(2000, 1000, 4000, 2500)});
  PlaneStore store;
  const auto b = s.build(store);
  EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
  const auto pit = planesOf(store, 30);
  ASSERT_EQ(pit.size(), 10u);  // 4 walls both ways, the bottom both ways
  EXPECT_EQ(levelRange(pit), (std::pair<double, double>{-1800, -300}));
  int walls = 0, bottoms = 0;
  for (const SpPlaneInf& p : pit) {
    EXPECT_EQ(p.floor, 0);
    EXPECT_EQ(p.colour, 0x563412u);  // the record's 0xRRGGBB as the view's 0x00BBGGRR
    EXPECT_EQ(p.id, 1);
    if (p.count() == 5 && p.z[0] != p.z[2]) ++walls;
    if (std::all_of(p.z.begin(), p.z.end(), [](double z) { return z == -1800; })) ++bottoms;
  }
  EXPECT_EQ(walls, 8);
  EXPECT_EQ(bottoms, 2);
  // Each wall is there facing both ways.
  int opposite = 0;
  for (const SpPlaneInf& p : pit)
    for (const SpPlaneInf& q : pit)
      if (&p != &q && p.normal.x == -q.normal.x && p.normal.y == -q.normal.y && p.normal.z == -q.normal.z &&
          p.centre.x == q.centre.x && p.centre.y == q.centre.y)
        ++opposite;
  EXPECT_EQ(opposite, 10);
  // The ground block: from GL down to the pit's bottom, over the grid and the origin.
  ASSERT_TRUE(b.groundBlock);
  EXPECT_EQ(b.lowest, -1800);
  const auto ground = planesOf(store, kGroundKind);
  ASSERT_EQ(ground.size(), 6u);
  EXPECT_EQ(levelRange(ground), (std::pair<double, double>{-1800, -300}));
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const SpPlaneInf& p : ground) {
    EXPECT_EQ(p.floor, kGroundStorey);
    EXPECT_EQ(p.colour, kGroundColour);
    for (int i = 0; i < p.count(); ++i)
      x0 = std::min(x0, p.x[i]), x1 = std::max(x1, p.x[i]), y0 = std::min(y0, p.y[i]), y1 = std::max(y1, p.y[i]);
  }
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 9000);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(y1, 7000);
  // The block is seen from inside: its walls face in, as its caps do, so the near ones drop out
  // and the pits stay in view.
  int inward = 0;
  for (const SpPlaneInf& p : ground)
    if (p.z[0] != p.z[2] && p.normal.x * (4500 - p.centre.x) + p.normal.y * (3500 - p.centre.y) > 0) ++inward;
  EXPECT_EQ(inward, 4);
}

// Without excavations the ground block is still there, flat at GL; faces of no area (its walls,
// a pit of depth 0) draw nothing and are not reported.
TEST(EarthworkPits, WithoutDepthTheGroundLiesFlatAtGlAndNothingIsReported) {
  SoilScene s;
  s.gridLine({1000, 500}, {9000, 500});
  s.gridLine({1000, 500}, {1000, 7000});
  {
    PlaneStore store;
    const auto b = s.build(store);
    EXPECT_TRUE(b.groundBlock);
    EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
    const auto ground = planesOf(store, kGroundKind);
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_EQ(levelRange(ground), (std::pair<double, double>{kGl, kGl}));
  }
  s.part(footRoot(1, 0), 0, {ScenePlan::rect(2000, 1000, 4000, 2500)});
  PlaneStore store;
  const auto b = s.build(store);
  EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
  EXPECT_EQ(planesOf(store, 30).size(), 2u);  // the bottom both ways
}

// A pit is painted in the colour its part shows on the earthwork drawing: its fill's when the
// fills are shown, else the record's. Both hold 0xRRGGBB; the view takes 0x00BBGGRR.
TEST(EarthworkPits, APitTakesItsFillsColourOrItsRecordsTheViewsWayRound) {
  struct Case {
    const char* name;
    int kind;
    std::int32_t fill;  // -1: no fill shown
    std::uint32_t colour;
  };
  for (const Case c : {Case{"footing, no fill", 30, -1, 0x563412}, Case{"footing, its fill", 30, 0xABCDEF, 0xEFCDAB},
                       Case{"FG, no fill", 32, -1, 0x563412}, Case{"FG, its fill", 32, 0xABCDEF, 0xEFCDAB}}) {
    SCOPED_TRACE(c.name);
    SoilScene s;
    std::vector<Element> figures;
    ew::SoilSpartInf record;
    if (c.kind == 30) {
      record = footRoot(1, 1500, 0x123456);
      figures.push_back(ScenePlan::rect(0, 0, 2000, 2000));
    } else {
      record = beamRoot(c.kind, 1, -1000);
      record.beam.fillColor = 0x123456;
      for (const auto& [a, b] : {std::pair<Point, Point>{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 600}},
                                 {{4000, 600}, {0, 600}}, {{0, 600}, {0, 0}}})
        figures.push_back(ScenePlan::line(a, b));
    }
    if (c.fill >= 0) {
      Element fill = ScenePlan::rect(0, 0, 2000, 2000);
      fill.type = platform::cad::ElementType::Fill;
      fill.tag = ew::kSoilFillTag;
      fill.fillRgb = c.fill;
      figures.push_back(fill);
    }
    s.part(record, 0, figures);
    PlaneStore store;
    const auto b = s.build(store);
    const auto pit = planesOf(store, c.kind);
    ASSERT_FALSE(pit.empty());
    for (const SpPlaneInf& p : pit) EXPECT_EQ(p.colour, c.colour);
  }
}

TEST(EarthworkPits, BeamRootsChainTheirShownLinesAndArcsAndAlwaysGetABottom) {
  struct Case {
    const char* name;
    bool arc;
    bool hiddenExtra;
  };
  for (const Case c : {Case{"lines", false, false}, Case{"arc", true, false}, Case{"hidden", false, true}}) {
    SCOPED_TRACE(c.name);
    SoilScene s;
    std::vector<Element> figures;
    figures.push_back(ScenePlan::line({0, 0}, {4000, 0}));
    if (c.arc) {
      figures.push_back(ScenePlan::arc({4000, 300}, 300, 270, 90));
    } else {
      figures.push_back(ScenePlan::line({4000, 0}, {4000, 600}));
    }
    figures.push_back(ScenePlan::line({4000, 600}, {0, 600}));
    figures.push_back(ScenePlan::line({0, 600}, {0, 0}));
    if (c.hiddenExtra) {
      Element stray = ScenePlan::line({0, 300}, {9000, 300});
      stray.visible = false;
      figures.push_back(stray);
    }
    // The beam's top 200 below GL; without its beam the pit goes down to that level.
    s.part(beamRoot(32, 1, -200), 0, figures);
    PlaneStore store;
    const auto b = s.build(store);
    EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
    const auto pit = planesOf(store, 32);
    const int edges = c.arc ? 3 + 7 : 4;
    EXPECT_EQ(pit.size(), static_cast<std::size_t>(2 * edges + 2));
    EXPECT_EQ(levelRange(pit), (std::pair<double, double>{-500, -300}));
    const auto bottoms = std::count_if(pit.begin(), pit.end(), [](const SpPlaneInf& p) {
      return std::all_of(p.z.begin(), p.z.end(), [](double z) { return z == -500; });
    });
    EXPECT_EQ(bottoms, 2);
  }
}

// A root left out is named in the closing message as the earthwork names it to the user: its
// storey and its kind, not its group "<kind>#<id>".
TEST(EarthworkPits, ARootLeftOutIsNamedByItsStoreyAndKind) {
  for (const auto& [kind, said] : {std::pair{32, "1階/L1G 基礎大梁根切り: 外形が閉じていません"},
                                   std::pair{33, "1階/L1G 基礎小梁根切り: 外形が閉じていません"}}) {
    SoilScene s;
    s.part(beamRoot(kind, 7, -200), 0, {ScenePlan::line({0, 0}, {4000, 0})});
    PlaneStore store;
    const auto b = s.build(store);
    EXPECT_TRUE(planesOf(store, kind).empty());
    EXPECT_EQ(b.skipped, std::vector<std::string>{said});
  }
}

// A footing copy with its root, a column over it, a column without footing and a beam.
struct MemberScene : SoilScene {
  MemberScene() {
    section(ms::kFootingList, "F", "1", {2000, 0, 2000, 0, 800, 0});
    section(ms::kPlrList, "C", "1", {600, 0, 600, 0});
    section(ms::kBmList, "FG", "1", {400, 700, 0, 0, 0}, 0, 0);
    a = crosp(0, 0);
    c = crosp(6000, 0);
    gridLine({0, 0}, {6000, 0});
    gridLine({0, 0}, {0, 6000});
  }
  std::string footing(mm::I4 id, mm::I4 at, Point p, std::string level = {}) {
    mm::SpFoundationInf f;
    f.Point.PointNo = at;
    f.Point.SL = std::move(level);
    f.Sect = sectionRef("F", "1");
    return member(1, id, 0, f, {rect(p.x - 1000, p.y - 1000, p.x + 1000, p.y + 1000)});
  }
  void tie(const std::string& footingGroup, ew::I4 rootId) {
    ew::SoilSpartInf link;
    link.kind = 1;
    link.id = ew::soilIdOfName(footingGroup);
    link.linkFlag = 1;
    link.linkedId = rootId;
    link.linkedKind = ew::kSoilFootRoot;
    ASSERT_TRUE(ew::writeSoilUserArea(doc, doc.groupElements(footingGroup).front(), link));
  }
  void column(mm::I4 id, mm::I4 at, Point p, std::string top = {}) {
    mm::SpPillarInf r;
    r.Point.PointNo = at;
    r.Point.FlrHigh = std::move(top);
    r.Sect = sectionRef("C", "1");
    member(5, id, 0, r, {rect(p.x - 300, p.y - 300, p.x + 300, p.y + 300)});
  }
  mm::I4 a = 0, c = 0;
};

std::pair<double, double> memberRange(const PlaneStore& store, int kind, mm::I4 id) {
  std::vector<SpPlaneInf> mine;
  for (const SpPlaneInf& p : planesOf(store, kind))
    if (p.id == id) mine.push_back(p);
  return levelRange(mine);
}

TEST(EarthworkMembers, FootingsSitOnTheirPitsAndColumnsReachDownToThem) {
  MemberScene s;
  const std::string tied = s.footing(1, s.a, {0, 0});
  s.part(footRoot(7, 1500), 0, {ScenePlan::rect(-1200, -1200, 1200, 1200)});
  s.tie(tied, 7);
  s.footing(2, s.c, {6000, 0});  // untied, no level text
  s.column(11, s.a, {0, 0});
  s.column(12, s.crosp(0, 6000), {0, 6000});  // no footing, level 2 empty
  PlaneStore store;
  const auto b = s.build(store);
  EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
  // GL -300, root depth 1500: the bottom at -1800, the footing's 800 above it.
  EXPECT_EQ(memberRange(store, 1, 1), (std::pair<double, double>{-1800, -1000}));
  // Untied: one earthwork storey height (3500) down.
  EXPECT_EQ(memberRange(store, 1, 2), (std::pair<double, double>{-3500, -2700}));
  // Over its footing: from the footing's bottom to 0.
  EXPECT_EQ(memberRange(store, 5, 11), (std::pair<double, double>{-1800, 0}));
  // Without footing: downwards from the storey's base by one storey height.
  EXPECT_EQ(memberRange(store, 5, 12), (std::pair<double, double>{-3000, 0}));
  // Footings and columns lower the lowest level, so the block reaches the untied footing.
  EXPECT_EQ(b.lowest, -3500);
  EXPECT_EQ(levelRange(planesOf(store, kGroundKind)), (std::pair<double, double>{-3500, -300}));
  // No thickening solids in the earthwork view.
  for (const int f : store.GetFloorAry())
    for (const SpPlaneInf& p : store.GetFloorPlanes(f)) EXPECT_EQ(p.plusSolid, 0);
}

TEST(EarthworkMembers, AColumnWhoseStoreyIsBelowItsFootingIsLeftOut) {
  MemberScene s;
  s.data.soilFloors[0].height = -2000;  // the footing's bottom, 2000 down, is above it
  s.footing(1, s.a, {0, 0}, "-1200");
  s.column(11, s.a, {0, 0});
  PlaneStore store;
  s.build(store);
  EXPECT_EQ(memberRange(store, 1, 1), (std::pair<double, double>{-1200, -400}));
  EXPECT_TRUE(planesOf(store, 5).empty());
}

TEST(EarthworkMembers, ABeamHangsFromItsStoreysBaseAndItsRootGoesDownToItsBottom) {
  MemberScene s;
  mm::SpBeamInf r;
  r.Line.LineKind = 2;
  r.Line.LineNo = 1;
  r.Line.PointNo = {s.a, s.c};
  r.Sect = sectionRef("FG", "1");
  s.member(7, 5, 0, r, {ScenePlan::rect(0, -200, 6000, 200)});
  // The beam's top is 0 (its storey's base); GL -300 so the record keeps 300.
  s.part(beamRoot(32, 1, 300, 5), 0,
         {ScenePlan::line({0, -500}, {6000, -500}), ScenePlan::line({6000, -500}, {6000, 500}),
          ScenePlan::line({6000, 500}, {0, 500}), ScenePlan::line({0, 500}, {0, -500})});
  PlaneStore store;
  const auto b = s.build(store);
  EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
  EXPECT_EQ(memberRange(store, 7, 5), (std::pair<double, double>{-700, 0}));
  EXPECT_EQ(levelRange(planesOf(store, 32)), (std::pair<double, double>{-700, -300}));
  EXPECT_EQ(b.lowest, -700);
}

TEST(EarthworkMembers, ASetBackColumnLeansFromItsFootToItsHeadAndTwoHeadsAreNamed) {
  for (const bool twoHeads : {false, true}) {
    SCOPED_TRACE(twoHeads ? "two heads" : "head and foot");
    SoilScene s;
    s.section(ms::kPlrList, "C", "1", {400, 0, 400, 0});
    const mm::I4 base = s.crosp(6000, 0), top = s.crosp(5700, 0);
    mm::SpSBPillarInf sb;
    sb.Point[0].PointNo = base;
    sb.Point[1].PointNo = top;
    sb.PlegHigh = "1000";
    sb.Sect = sectionRef("C", "1");
    s.member(6, 1, 0, sb,
             {twoHeads ? ScenePlan::rect(5550, -200, 5950, 200) : ScenePlan::rect(5800, -200, 6200, 200),
              ScenePlan::rect(5500, -200, 5900, 200)});
    PlaneStore store;
    const auto b = s.build(store);
    if (twoHeads) {
      ASSERT_EQ(b.skipped.size(), 1u);
      EXPECT_EQ(b.skipped[0], "1階/L1G SB柱 C1: 柱脚と柱頭の断面が見分けられません");
      EXPECT_TRUE(planesOf(store, 6).empty());
      continue;
    }
    EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
    const auto planes = planesOf(store, 6);
    // The upright foot (6), its cap at the set-back level, the head's cap and 4 leaning faces.
    ASSERT_EQ(planes.size(), 12u);
    EXPECT_EQ(levelRange(planes), (std::pair<double, double>{0, 3000}));
    // The leaning faces run from the head at the top to it moved over the foot at 1000.
    for (std::size_t i = 8; i < 12; ++i)
      for (int j = 0; j < planes[i].count(); ++j)
        EXPECT_TRUE(planes[i].z[j] == 3000 ? planes[i].x[j] <= 5900 : planes[i].z[j] == 1000 && planes[i].x[j] >= 5800)
            << i << " " << j;
  }
}

TEST(EarthworkMembers, AContinuousFootingsStemRunsBetweenItsCrossingsWithItsGridLine) {
  for (const bool once : {false, true}) {
    SCOPED_TRACE(once ? "crossing once" : "crossing twice");
    SoilScene s;
    s.section(ms::kContFootingList, "N", "1", {1200, 400, 800, 500, 0}, 0, 1, "g");
    const ElementNo line = s.doc.addElement(once ? ScenePlan::line({3000, 0}, {9000, 0}) : ScenePlan::line({-1000, 0}, {7000, 0}));
    s.doc.setLayer(line, 3);
    s.doc.setUserI2(line, 0, -1);  // a grid line
    s.doc.setUserI4(line, 2, 1);
    mm::SpAreaFoundationInf r;
    r.Line.LineKind = -1;
    r.Line.LineNo = 1;
    r.Line.PointNo = {s.crosp(0, 0), s.crosp(6000, 0)};
    r.Sect = sectionRef("N", "1");
    s.member(2, 1, 0, r, {ScenePlan::rect(0, -600, 6000, 600)});
    PlaneStore store;
    const auto b = s.build(store);
    EXPECT_TRUE(b.skipped.empty()) << b.skipped.front();
    const auto planes = planesOf(store, 2);
    ASSERT_EQ(planes.size(), once ? 6u : 12u);
    EXPECT_EQ(levelRange(planes), (std::pair<double, double>{0, once ? 300 : 800}));
  }
}

TEST(EarthworkLayers, TheFloorOfALayerIsItsSoilNumberOrItsLevelName) {
  ms::StartData data;
  data.floors.push_back({"1", "1F", 10, 3000});
  data.floors.push_back({"2", "2F", 12, 3000});
  EXPECT_EQ(GetFlrIdxByLayer(data, "1_soil層"), 0);
  EXPECT_EQ(GetFlrIdxByLayer(data, "10_soil層"), 9);
  EXPECT_EQ(GetFlrIdxByLayer(data, "2F_mark層"), 1);
  EXPECT_EQ(GetFlrIdxByLayer(data, "2F"), 1);
  EXPECT_EQ(GetFlrIdxByLayer(data, "x_soil層"), std::nullopt);
  EXPECT_EQ(GetFlrIdxByLayer(data, "0_soil層"), std::nullopt);
  EXPECT_EQ(GetFlrIdxByLayer(data, "通り芯層"), std::nullopt);
}

}  // namespace
}  // namespace planeditor::views::view3d
