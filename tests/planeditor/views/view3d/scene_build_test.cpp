// The plan 3D scene from a plan drawing: the members collected with their records, each kind's
// solid at the levels its record and section give, outlines chained from lines and arcs, the
// members that cannot be built named and left out, Cancel, and the hand-over to a bare scene.
#include "planeditor/views/view3d/scene_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "planeditor/views/view3d/handover.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/planeditor/views/view3d/scene_plan.h"
#include "view3d/scene/scene.h"

namespace planeditor::views::view3d {
namespace {

using tests::view3d::ScenePlan;
using platform::cad::Element;
using platform::cad::Point;

// The lowest and highest level of the member's planes.
std::pair<double, double> zRange(const PlaneStore& store, int floor, int kind, int plusSolid = -1) {
  double lo = 1e300, hi = -1e300;
  for (const SpPlaneInf& p : store.GetFloorPlanes(floor)) {
    if (p.kind != kind || (plusSolid >= 0 && p.plusSolid != plusSolid)) continue;
    for (const double z : p.z) lo = std::min(lo, z), hi = std::max(hi, z);
  }
  return {lo, hi};
}

int planes(const PlaneStore& store, int floor, int kind, int plusSolid = -1) {
  int n = 0;
  for (const SpPlaneInf& p : store.GetFloorPlanes(floor))
    if (p.kind == kind && (plusSolid < 0 || p.plusSolid == plusSolid)) ++n;
  return n;
}

struct Built {
  PlaneStore store;
  SceneBuild build;
};
Built buildOf(const ScenePlan& plan, model::StatusWindow* status = nullptr) {
  Built b;
  b.build = InitializeFrameData(plan.source(), b.store, status);
  return b;
}

// A line member's placement on grid line 1 between the two intersections.
mm::SpLineInf onLine(mm::I4 a, mm::I4 b) {
  mm::SpLineInf l;
  l.LineKind = 2;
  l.LineNo = 1;
  l.PointNo = {a, b};
  return l;
}

mm::SpSectionRef sect(std::string code, std::string symbol) {
  mm::SpSectionRef s;
  s.KindCode = std::move(code);
  s.Symbol = std::move(symbol);
  return s;
}

// A storey 3000 high; a column set back from its foot at x 6000 to its top at x 5700 over a
// leg 1000 high; a wall W 1 from x 0 to the column's foot, ending at the column.
mm::SpWallInf wallToASetBackColumn(ScenePlan& plan) {
  plan.section(ms::kWalList, "W", "1", {200});
  plan.section(ms::kPlrList, "C", "1", {400, 0, 400, 0});
  const mm::I4 start = plan.crosp(0, 0), base = plan.crosp(6000, 0), top = plan.crosp(5700, 0);
  mm::SpSBPillarInf sb;
  sb.Point[0].PointNo = base;
  sb.Point[1].PointNo = top;
  sb.PlegHigh = "1000";
  sb.Sect = sect("C", "1");
  plan.member(6, 1, 0, sb, {ScenePlan::rect(5800, -200, 6200, 200), ScenePlan::rect(5500, -200, 5900, 200)});
  mm::SpWallInf w;
  w.Line = onLine(start, base);
  w.Line.EndSpKind[1] = 6;
  w.Line.EndSpId[1] = 1;
  w.Sect = sect("W", "1");
  return w;
}

TEST(SceneBuild, AFootingIsAPrismOfSixLabelledPlanes) {
  ScenePlan plan({3000});
  plan.section(ms::kFootingList, "F", "1", {2000, 0, 2000, 0, 800, 0});
  mm::SpFoundationInf f;
  f.Point.PointNo = plan.crosp(0, 0);
  f.Point.SL = "-1500";
  f.Sect = sect("F", "1");
  plan.member(1, 1, 0, f, {ScenePlan::rect(-1000, -1000, 1000, 1000)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty());
  ASSERT_EQ(b.store.PlaneCount(0), 6);
  // Bottom 1500 below the storey top (3000), 800 deep.
  EXPECT_EQ(zRange(b.store, 0, 1), (std::pair{1500.0, 2300.0}));
  for (int i = 0; i < 6; ++i) {
    const SpPlaneInf p = b.store.GetSpPlane(0, i);
    EXPECT_EQ(p.planeNo, i + 1);
    EXPECT_EQ(p.label, "F1");
    EXPECT_EQ(p.listIdx, 0);
  }
  // The top in the outline's order (anticlockwise, facing up), the bottom reversed (down).
  const SpPlaneInf top = b.store.GetSpPlane(0, 4), bottom = b.store.GetSpPlane(0, 5);
  EXPECT_EQ(top.z[0], 2300);
  EXPECT_NEAR(top.normal.z, 1, 1e-9);
  EXPECT_EQ(bottom.z[0], 1500);
  EXPECT_NEAR(bottom.normal.z, -1, 1e-9);
  EXPECT_EQ(top.x[1], bottom.x[3]);
  // An empty level text: the footing stands on the storey's base.
  ScenePlan flat({3000});
  flat.section(ms::kFootingList, "F", "1", {2000, 0, 2000, 0, 800, 0});
  f.Point.SL.clear();
  f.Point.PointNo = flat.crosp(0, 0);
  flat.member(1, 1, 0, f, {ScenePlan::rect(-1000, -1000, 1000, 1000)});
  EXPECT_EQ(zRange(buildOf(flat).store, 0, 1), (std::pair{0.0, 800.0}));
}

TEST(SceneBuild, OutlinesChainFromLinesAndArcs) {
  using E = std::vector<const Element*>;
  // Ends 0.5 apart are joined where the lines' extensions meet; 1.0 apart they are not.
  for (const auto& [gap, joined] : {std::pair{0.5, true}, std::pair{1.0, false}}) {
    const Element a = ScenePlan::line({0, 0}, {1000, 0}), b = ScenePlan::line({1000, gap}, {1000, 1000}),
                  c = ScenePlan::line({1000, 1000}, {0, 1000}), d = ScenePlan::line({0, 1000}, {0, 0});
    const auto o = ChainElmOutline(E{&a, &b, &c, &d});
    ASSERT_TRUE(o) << gap;
    bool corner = false;
    for (int i = 0; i < o->count(); ++i) corner = corner || (o->x[i] == 1000 && o->y[i] == 0);
    EXPECT_EQ(corner, joined) << gap;
    if (!joined) continue;
    ASSERT_EQ(o->count(), 5);
    EXPECT_EQ(o->x[0], 1000);
    EXPECT_EQ(o->y[0], 0);
    // Every edge but the one along the first line carries the label.
    EXPECT_EQ(o->flags, (std::vector<int>{1, 1, 1, 0, 0}));
  }
  // An arc from 350 to 10 degrees: eight points from 350 through 370 in steps of 20/7.
  const Element arc = ScenePlan::arc({0, 0}, 1000, 350, 10);
  const Element chord = ScenePlan::line(platform::cad::geom::angPos({0, 0}, 350, 1000), platform::cad::geom::angPos({0, 0}, 10, 1000));
  const auto o = ChainElmOutline(E{&chord, &arc});
  ASSERT_TRUE(o);
  ASSERT_EQ(o->count(), 9);
  // From the end where it meets the chord: the cut points in one order or the other.
  const bool forward = o->y[0] < 0;
  for (int i = 0; i < 8; ++i) {
    const double a = (350 + 20.0 / 7 * (forward ? i : 7 - i)) * std::acos(-1) / 180;
    EXPECT_NEAR(o->x[i], 1000 * std::cos(a), 1e-6) << i;
    EXPECT_NEAR(o->y[i], 1000 * std::sin(a), 1e-6) << i;
  }
  EXPECT_EQ(o->flags[3], 1);
  EXPECT_EQ(o->flags[2], 0);
  // An outline that starts with an arc starts its chain with the next figure.
  const auto fromArc = ChainElmOutline(E{&arc, &chord});
  ASSERT_TRUE(fromArc);
  EXPECT_EQ(fromArc->count(), 9);
}

TEST(SceneBuild, ColumnsStandOnTheirFootingOrTheirLevel) {
  ScenePlan plan({3000, 3000});
  plan.section(ms::kPlrList, "C", "1", {600, 0, 600, 0}, 1);
  plan.section(ms::kPlrList, "C", "2", {600, 0, 600, 0}, 1, 2);
  // Level -500 and no footing: 500 below the storey's base (3000), up to its top.
  mm::SpPillarInf c;
  c.Point.PointNo = plan.crosp(0, 0);
  c.Point.SL = "-500";
  c.Sect = sect("C", "1");
  plan.member(5, 1, 1, c, {ScenePlan::rect(-300, -300, 300, 300)});
  // A round column thickened on side 0 by 100: a red eight-sided solid of radius 400.
  mm::SpPillarInf round;
  round.Point.PointNo = plan.crosp(6000, 0);
  round.Sect = sect("C", "2");
  round.Reinf.MStrike[0] = 1;
  round.Reinf.MStrikeThk[0] = "100";
  plan.member(5, 2, 1, round, {ScenePlan::circle({6000, 0}, 300)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  std::pair<double, double> square{1e300, -1e300};
  int roundSolid = 0;
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(1)) {
    if (p.id == 1)
      for (const double z : p.z) square = {std::min(square.first, z), std::max(square.second, z)};
    if (p.id == 2 && p.plusSolid == 1) {
      ++roundSolid;
      if (p.count() == 9) {  // the top or bottom
        for (int j = 0; j < 8; ++j) EXPECT_NEAR(std::hypot(p.x[j] - 6000, p.y[j]), 400, 1e-6);
      }
    }
  }
  EXPECT_EQ(square, (std::pair{2500.0, 6000.0}));
  EXPECT_EQ(roundSolid, 8 + 2);
}

TEST(SceneBuild, BeamsSlopeAndCarryTheirThickening) {
  ScenePlan plan({3000});
  plan.section(ms::kBmList, "G", "1", {400, 700, 0, 0, 0});
  mm::SpBeamInf g;
  g.Line = onLine(plan.crosp(0, 0), plan.crosp(6000, 0));
  g.Line.SL = {"+100", "-50"};
  g.Sect = sect("G", "1");
  // Its left side thickened 50 from 500 to 1500 along it.
  g.MStrike[0] = 1;
  g.MStrikeThk[0] = "50";
  g.MStrikeVal1[0] = "500";
  g.MStrikeVal2[0] = "1000";
  plan.member(7, 1, 0, g, {ScenePlan::rect(0, -200, 6000, 200)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  // The top falls from 3100 at the start to 2950 at the end.
  const SpPlaneInf top = b.store.GetSpPlane(0, 4);
  for (int j = 0; j < top.count(); ++j) EXPECT_EQ(top.z[j], top.x[j] < 3000 ? 3100 : 2950) << j;
  EXPECT_EQ(zRange(b.store, 0, 7, 0), (std::pair{2250.0, 3100.0}));
  // The band on the left (+y) side, 500 to 1500 along the beam, 50 thick, red.
  ASSERT_EQ(planes(b.store, 0, 7, 1), 6);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
    if (p.plusSolid == 1)
      for (int j = 0; j < p.count(); ++j)
        x0 = std::min(x0, p.x[j]), x1 = std::max(x1, p.x[j]), y0 = std::min(y0, p.y[j]), y1 = std::max(y1, p.y[j]);
  EXPECT_NEAR(x0, 500, 1e-6);
  EXPECT_NEAR(x1, 1500, 1e-6);
  EXPECT_NEAR(y0, 200, 1e-6);
  EXPECT_NEAR(y1, 250, 1e-6);
}

TEST(SceneBuild, ACurvedBeamIsABandWithItsThickeningRing) {
  ScenePlan plan({3000});
  plan.section(ms::kBmList, "G", "1", {400, 700});
  mm::SpBeamInf g;
  g.Line = onLine(plan.crosp(5000, 0), plan.crosp(0, 5000));
  g.Line.LineKind = 5;
  g.Sect = sect("G", "1");
  g.MStrike[0] = 1;  // the inner face, 50 thick, along the whole beam
  g.MStrikeThk[0] = "50";
  plan.member(7, 1, 0, g,
              {ScenePlan::line({5200, 0}, {4800, 0}), ScenePlan::arc({0, 0}, 5200, 0, 90), ScenePlan::line({0, 5200}, {0, 4800}),
               ScenePlan::arc({0, 0}, 4800, 0, 90)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  // Sixteen side faces and seven quads on top and below, for the beam and for its ring.
  EXPECT_EQ(planes(b.store, 0, 7, 0), 16 + 14);
  EXPECT_EQ(planes(b.store, 0, 7, 1), 16 + 14);
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
    for (int j = 0; j < p.count(); ++j) {
      const double d = std::hypot(p.x[j], p.y[j]);
      if (p.plusSolid == 1) {
        EXPECT_TRUE(d > 4750 - 1e-6 && d < 4800 + 1e-6) << d;
      } else {
        EXPECT_TRUE(d > 4800 - 1e-6 && d < 5200 + 1e-6) << d;
      }
    }
}

TEST(SceneBuild, WallsParapetsSlabsAndOpeningsTakeTheirLevels) {
  ScenePlan plan({3000});
  plan.section(ms::kWalList, "W", "1", {200});
  plan.section(ms::kParaList, "Z", "1", {150, 0, 0, 500});
  plan.section(ms::kFlrList, "S", "1", {150});
  // A wall 1000 high hung from the storey top (lower connection code 5).
  mm::SpWallInf w;
  w.Line = onLine(plan.crosp(0, 0), plan.crosp(6000, 0));
  w.Line.FlrHigh = "1000";
  w.ConSpUD[1] = 5;
  w.Sect = sect("W", "1");
  plan.member(8, 1, 0, w, {ScenePlan::rect(0, -100, 6000, 100)});
  // A full-height wall with two windows 1200 high: position 2 hangs from the top, 8 stands.
  mm::SpWallInf full = w;
  full.Line = onLine(plan.crosp(0, 6000), plan.crosp(6000, 6000));
  full.Line.FlrHigh.clear();
  full.ConSpUD[1] = 0;
  plan.member(8, 2, 0, full, {ScenePlan::rect(0, 5900, 6000, 6100)});
  for (const auto& [id, pos, x] : {std::tuple{1, 2, 1000.0}, std::tuple{2, 8, 4000.0}}) {
    mm::SpOpenWallInf o;
    o.SpSize = {900, 1200};
    o.WopPosi = static_cast<mm::I2>(pos);
    o.HostSpId = 2;
    o.PosX = x;
    o.PosY = 6000;
    o.Sect.KindCode = "X";
    plan.member(11, id, 0, o, {ScenePlan::rect(x - 450, 5900, x + 450, 6100)});
  }
  mm::SpParapetInf z;
  z.Line = onLine(plan.crosp(0, 12000), plan.crosp(6000, 12000));
  z.Sect = sect("Z", "1");
  plan.member(9, 1, 0, z, {ScenePlan::rect(0, 11925, 6000, 12075)});
  // A slab 150 thick at level -50 drawn with four lines.
  mm::SpFloorInf s;
  s.SL = "-50";
  s.Sect = sect("S", "1");
  s.Vertex = {{2, 1}};
  s.VtxCount = 1;
  plan.member(4, 1, 0, s,
              {ScenePlan::line({0, 0}, {6000, 0}), ScenePlan::line({6000, 0}, {6000, 6000}),
               ScenePlan::line({6000, 6000}, {0, 6000}), ScenePlan::line({0, 6000}, {0, 0})});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  std::pair<double, double> hung{1e300, -1e300};
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
    if (p.kind == 8 && p.id == 1)
      for (const double zz : p.z) hung = {std::min(hung.first, zz), std::max(hung.second, zz)};
  EXPECT_EQ(hung, (std::pair{2000.0, 3000.0}));
  EXPECT_EQ(zRange(b.store, 0, 9), (std::pair{3000.0, 3500.0}));
  EXPECT_EQ(zRange(b.store, 0, 4), (std::pair{2800.0, 2950.0}));
  for (const auto& [id, lo, hi] : {std::tuple{1, 1800.0, 3000.0}, std::tuple{2, 0.0, 1200.0}}) {
    std::pair<double, double> r{1e300, -1e300};
    for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
      if (p.kind == 11 && p.id == id)
        for (const double zz : p.z) r = {std::min(r.first, zz), std::max(r.second, zz)};
    EXPECT_EQ(r, (std::pair{lo, hi})) << id;
  }
}

// A wall opening stands a little proud of its hole: a drawn polygon by 1, an opening drawn as
// four lines by 5, so that its faces lie clear of the wall's.
TEST(SceneBuild, AWallOpeningStandsProudOfItsHole) {
  struct Case {
    const char* what;
    bool lines;
    double grown;
  };
  for (const Case& c : {Case{"a polygon", false, 1}, Case{"four lines", true, 5}}) {
    ScenePlan plan({3000});
    plan.section(ms::kWalList, "W", "1", {200});
    mm::SpWallInf w;
    w.Line = onLine(plan.crosp(0, 6000), plan.crosp(6000, 6000));
    w.Sect = sect("W", "1");
    plan.member(8, 2, 0, w, {ScenePlan::rect(0, 5900, 6000, 6100)});
    mm::SpOpenWallInf o;
    o.SpSize = {900, 1200};
    o.WopPosi = 8;
    o.HostSpId = 2;
    o.PosX = 1000;
    o.PosY = 6000;
    o.Sect.KindCode = "X";
    const std::vector<Element> figures =
        c.lines ? std::vector<Element>{ScenePlan::line({550, 5900}, {1450, 5900}), ScenePlan::line({1450, 5900}, {1450, 6100}),
                                       ScenePlan::line({1450, 6100}, {550, 6100}), ScenePlan::line({550, 6100}, {550, 5900})}
                : std::vector<Element>{ScenePlan::rect(550, 5900, 1450, 6100)};
    plan.member(11, 1, 0, o, figures);
    const Built b = buildOf(plan);
    ASSERT_TRUE(b.build.ok) << c.what;
    EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    int faces = 0;
    for (const SpPlaneInf& p : b.store.GetFloorPlanes(0)) {
      if (p.kind != 11) continue;
      ++faces;
      for (int j = 0; j < p.count(); ++j)
        x0 = std::min(x0, p.x[j]), x1 = std::max(x1, p.x[j]), y0 = std::min(y0, p.y[j]), y1 = std::max(y1, p.y[j]);
    }
    EXPECT_EQ(faces, 6) << c.what;
    EXPECT_NEAR(x0, 550 - c.grown, 1e-6) << c.what;
    EXPECT_NEAR(x1, 1450 + c.grown, 1e-6) << c.what;
    EXPECT_NEAR(y0, 5900 - c.grown, 1e-6) << c.what;
    EXPECT_NEAR(y1, 6100 + c.grown, 1e-6) << c.what;
  }
}

// In a curved wall: the opening's arcs 5 farther out and in, its ends 5 beyond the drawn ones.
TEST(SceneBuild, ACurvedWallOpeningStandsProudOfItsArcs) {
  ScenePlan plan({3000});
  plan.section(ms::kWalList, "W", "1", {200});
  mm::SpOpenWallInf o;
  o.SpSize = {900, 1200};
  o.WopPosi = 8;
  o.HostSpId = 9;  // no such wall: the first wall entry gives the thickness
  o.Sect.KindCode = "X";
  const double a0 = 10, a1 = 20;
  const Point c{0, 0};
  plan.member(11, 1, 0, o,
              {ScenePlan::line(platform::cad::geom::angPos(c, a1, 5900), platform::cad::geom::angPos(c, a1, 6100)),
               ScenePlan::arc(c, 6100, a0, a1), ScenePlan::line(platform::cad::geom::angPos(c, a0, 6100), platform::cad::geom::angPos(c, a0, 5900)),
               ScenePlan::arc(c, 5900, a0, a1)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  double r0 = 1e300, r1 = -1e300, lo = 1e300, hi = -1e300;
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(0)) {
    if (p.kind != 11) continue;
    for (int j = 0; j < p.count(); ++j) {
      const double r = std::hypot(p.x[j], p.y[j]);
      // The angle's sideways distance at the opening's middle radius.
      const double side = std::atan2(p.y[j], p.x[j]) * 180 / std::acos(-1);
      r0 = std::min(r0, r), r1 = std::max(r1, r), lo = std::min(lo, side), hi = std::max(hi, side);
    }
  }
  EXPECT_NEAR(r0, 5895, 0.1);
  EXPECT_NEAR(r1, 6105, 0.2);
  const double perDegree = 6000 * std::acos(-1) / 180;
  EXPECT_NEAR((a0 - lo) * perDegree, 5, 0.2);
  EXPECT_NEAR((hi - a1) * perDegree, 5, 0.2);
}

TEST(SceneBuild, ASlopedSlabRisesOnItsLargerXSide) {
  ScenePlan plan({3000});
  plan.section(ms::kFlrList, "S", "1", {150});
  mm::SpFloorInf s;
  s.FlrTyp = 1;
  s.SlopeFrm = 1;
  s.SlopeSL = {"0", "300", ""};
  s.Sect = sect("S", "1");
  s.Vertex = {{2, 1}};
  s.VtxCount = 1;
  plan.member(4, 1, 0, s,
              {ScenePlan::line({0, 0}, {6000, 0}), ScenePlan::line({6000, 0}, {6000, 6000}),
               ScenePlan::line({6000, 6000}, {0, 6000}), ScenePlan::line({0, 6000}, {0, 0})});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  ASSERT_EQ(b.store.PlaneCount(0), 6);
  const SpPlaneInf top = b.store.GetSpPlane(0, 4), bottom = b.store.GetSpPlane(0, 5);
  for (int j = 0; j < top.count(); ++j) EXPECT_EQ(top.z[j], top.x[j] == 6000 ? 3300 : 3000) << j;
  for (int j = 0; j < bottom.count(); ++j) EXPECT_EQ(bottom.z[j], bottom.x[j] == 6000 ? 3150 : 2850) << j;
  // The side faces follow: at x 6000 from 3150 to 3300, at x 0 from 2850 to 3000.
  for (int i = 0; i < 4; ++i) {
    const SpPlaneInf side = b.store.GetSpPlane(0, i);
    for (int j = 0; j < side.count(); ++j) {
      const std::set<double> levels = side.x[j] == 6000 ? std::set<double>{3150, 3300} : std::set<double>{2850, 3000};
      EXPECT_TRUE(levels.count(side.z[j])) << i << " " << j << " " << side.z[j];
    }
  }
}

TEST(SceneBuild, AWallAtASetBackColumnFollowsItsLean) {
  ScenePlan plan({3000});
  const mm::SpWallInf w = wallToASetBackColumn(plan);
  plan.member(8, 1, 0, w, {ScenePlan::rect(0, -100, 6000, 100)});
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_TRUE(b.build.frames.skipped.empty()) << b.build.frames.skipped.front();
  // The main solid (the first six planes) ends at the top point's perpendicular; the piece
  // beyond it rises from the leg height at the wall's end to the full height at the top point.
  std::vector<SpPlaneInf> wall;
  for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
    if (p.kind == 8) wall.push_back(p);
  ASSERT_EQ(wall.size(), 12u);
  double mainMax = -1e9;
  for (int i = 0; i < 6; ++i)
    for (const double x : wall[i].x) mainMax = std::max(mainMax, x);
  EXPECT_NEAR(mainMax, 5700, 1e-6);
  for (int i = 6; i < 12; ++i)
    for (int j = 0; j < wall[i].count(); ++j) {
      EXPECT_GE(wall[i].x[j], 5700 - 1e-6);
      if (std::abs(wall[i].x[j] - 6000) < 1e-6) {
        EXPECT_LE(wall[i].z[j], 1000) << i;
      }
    }
  EXPECT_EQ(zRange(b.store, 0, 8), (std::pair{0.0, 3000.0}));
}

// The sloped piece next to a set-back column starts where the main solid ends: the lean is
// scaled to the wall's height once, and a face whose perpendicular from the piece's end falls
// beyond it keeps its points.
TEST(SceneBuild, AWallAtASetBackColumnMeetsItsSlopedPiece) {
  struct Case {
    const char* what;
    std::string height;
    std::vector<Point> outline;
    double cut;
  };
  const std::vector<Case> cases = {
      {"a wall half the storey high", "1500", {{0, -100}, {6000, -100}, {6000, 100}, {0, 100}}, 5850},
      {"a drawn point on a face near the column", "", {{0, -100}, {6000, -100}, {6000, 100}, {5850, 100}, {0, 100}}, 5700},
  };
  for (const Case& c : cases) {
    ScenePlan plan({3000});
    mm::SpWallInf w = wallToASetBackColumn(plan);
    w.Line.FlrHigh = c.height;
    plan.member(8, 1, 0, w, {ScenePlan::polygon(c.outline)});
    const Built b = buildOf(plan);
    ASSERT_TRUE(b.build.ok) << c.what;
    std::vector<SpPlaneInf> wall;
    for (const SpPlaneInf& p : b.store.GetFloorPlanes(0))
      if (p.kind == 8) wall.push_back(p);
    // The main solid comes first: a side per edge of the closed outline and its two caps.
    const std::size_t main = c.outline.size() + 2;
    ASSERT_EQ(wall.size(), 2 * main) << c.what;
    double lo = 1e300, hi = -1e300;
    bool corner = false;
    for (std::size_t i = main; i < wall.size(); ++i)
      for (int j = 0; j < wall[i].count(); ++j) {
        lo = std::min(lo, wall[i].x[j]), hi = std::max(hi, wall[i].x[j]);
        corner = corner || (std::abs(wall[i].x[j] - 6000) < 1e-6 && std::abs(wall[i].y[j] - 100) < 1e-6);
      }
    EXPECT_NEAR(lo, c.cut, 1e-6) << c.what;
    EXPECT_NEAR(hi, 6000, 1e-6) << c.what;
    EXPECT_TRUE(corner) << c.what;
    if (c.height == "1500") {
      double mainMax = -1e300;
      for (std::size_t i = 0; i < main; ++i)
        for (const double x : wall[i].x) mainMax = std::max(mainMax, x);
      EXPECT_NEAR(mainMax, c.cut, 1e-6) << c.what;
    }
  }
}

TEST(SceneBuild, AMemberThatCannotBeBuiltIsNamedAndTheRestIsBuilt) {
  ScenePlan plan({3000});
  plan.section(ms::kPlrList, "C", "1", {600, 0, 600, 0});
  mm::SpPillarInf c;
  c.Point.PointNo = plan.crosp(0, 0);
  c.Sect = sect("C", "1");
  plan.member(5, 1, 0, c, {ScenePlan::rect(-300, -300, 300, 300)});
  // No section entry for this one: no label can be made.
  mm::SpPillarInf lost = c;
  lost.Point.PointNo = plan.crosp(6000, 0);
  lost.Sect = sect("C", "9");
  plan.member(5, 2, 0, lost, {ScenePlan::rect(5700, -300, 6300, 300)});
  // A beam drawn with lines that do not close.
  plan.section(ms::kBmList, "G", "1", {400, 700});
  mm::SpBeamInf g;
  g.Line = onLine(plan.crosp(0, 6000), plan.crosp(6000, 6000));
  g.Sect = sect("G", "1");
  plan.member(7, 1, 0, g, {ScenePlan::line({0, 5800}, {6000, 5800}), ScenePlan::line({6000, 6200}, {0, 6200})});
  // A group without "#" and stairs: the first is named, the second is not built at all.
  plan.doc.addGroupHead("stray");
  const auto revision = plan.doc.revision();
  const Built b = buildOf(plan);
  ASSERT_TRUE(b.build.ok);
  EXPECT_EQ(planes(b.store, 0, 5), 6);
  EXPECT_EQ(planes(b.store, 0, 7), 0);
  ASSERT_EQ(b.build.frames.skipped.size(), 3u);
  EXPECT_EQ(b.build.frames.skipped[0], "stray: 部位名に#がありません");
  EXPECT_EQ(b.build.frames.skipped[1], "1階/L1G 柱 C9: 断面リストに該当がありません");
  EXPECT_EQ(b.build.frames.skipped[2], "1階/L1G 梁 G1: 外形が閉じていません");
  // The plan is read only.
  EXPECT_EQ(plan.doc.revision(), revision);
}

// A solid of no height has no volume: it draws no face (its caps lay in what it stands on and
// showed through it), and a member of which nothing is drawn is named once as the plan names it.
// Solids of no height beside others of the member are no loss and go unsaid; a face of no area of
// a member otherwise drawn is named as before, the member as the plan names it.
TEST(SceneBuild, AMemberOfNoHeightDrawsNothingAndIsNamedAsThePlanNamesIt) {
  struct Case {
    const char* what;
    std::function<void(ScenePlan&, mm::I4 at)> place;
    int kind;
    int planes;  // of the kind
    std::vector<std::string> said;
  };
  // The storey, 500 high, is all foundation: the footing F1 500 deep on its base fills it.
  // Both at the grid intersection (0, 0) the case is given.
  auto footing = [](ScenePlan& plan, mm::I4 at,
                    std::vector<Point> outline = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}}) {
    plan.section(ms::kFootingList, "F", "1", {2000, 0, 2000, 0, 500, 0});
    mm::SpFoundationInf f;
    f.Point.PointNo = at;
    f.Sect = sect("F", "1");
    plan.member(1, 1, 0, f, {ScenePlan::polygon(std::move(outline))});
  };
  auto column = [](ScenePlan& plan, mm::I4 at, std::string low, std::string high, bool thickened) {
    plan.section(ms::kPlrList, "C", "1", {600, 0, 800, 0});
    mm::SpPillarInf c;
    c.Point.PointNo = at;
    c.Point.SL = std::move(low);
    c.Point.FlrHigh = std::move(high);
    c.Sect = sect("C", "1");
    if (thickened) c.Reinf.MStrike[1] = 1, c.Reinf.MStrikeThk[1] = "100";
    plan.member(5, 1, 0, c, {ScenePlan::rect(-300, -400, 300, 400)});
  };
  const Case cases[] = {
      {"a column whose footing fills its storey", [&](ScenePlan& p, mm::I4 at) { footing(p, at), column(p, at, "", "", false); }, 5, 0,
       {"1階/L1G 柱 C1: 高さがありません"}},
      {"its footing drawn whole beside it", [&](ScenePlan& p, mm::I4 at) { footing(p, at), column(p, at, "", "", false); }, 1, 6,
       {"1階/L1G 柱 C1: 高さがありません"}},
      {"a thickened column whose footing fills its storey", [&](ScenePlan& p, mm::I4 at) { footing(p, at), column(p, at, "", "", true); }, 5, 0,
       {"1階/L1G 柱 C1: 高さがありません"}},
      {"a column whose two levels meet", [&](ScenePlan& p, mm::I4 at) { column(p, at, "200", "200", false); }, 5, 0,
       {"1階/L1G 柱 C1: 高さがありません"}},
      {"a beam of no depth",
       [](ScenePlan& p, mm::I4 at) {
         p.section(ms::kBmList, "G", "1", {400, 0});
         mm::SpBeamInf g;
         g.Line = onLine(at, p.crosp(6000, 0));
         g.Sect = sect("G", "1");
         p.member(7, 1, 0, g, {ScenePlan::rect(0, -200, 6000, 200)});
       },
       7, 0, {"1階/L1G 梁 G1: 高さがありません"}},
      {"a floor slab of no thickness",
       [](ScenePlan& p, mm::I4) {
         p.section(ms::kFlrList, "S", "1", {0});
         mm::SpFloorInf s;
         s.Sect = sect("S", "1");
         s.Vertex = {{2, 1}};
         s.VtxCount = 1;
         p.member(4, 1, 0, s,
                  {ScenePlan::line({0, 0}, {6000, 0}), ScenePlan::line({6000, 0}, {6000, 6000}),
                   ScenePlan::line({6000, 6000}, {0, 6000}), ScenePlan::line({0, 6000}, {0, 0})});
       },
       4, 0, {"1階/L1G 床 S1: 高さがありません"}},
      {"a set-back column whose foot has no height: its leaning part",
       [](ScenePlan& p, mm::I4) {
         p.section(ms::kPlrList, "C", "1", {400, 0, 400, 0});
         mm::SpSBPillarInf sb;
         sb.Point[0].PointNo = p.crosp(6000, 0);
         sb.Point[1].PointNo = p.crosp(5700, 0);
         sb.PlegHigh = "0";
         sb.Sect = sect("C", "1");
         p.member(6, 1, 0, sb, {ScenePlan::rect(5800, -200, 6200, 200), ScenePlan::rect(5500, -200, 5900, 200)});
       },
       6, 6, {}},
      {"a footing drawn with a corner twice",
       [&](ScenePlan& p, mm::I4 at) { footing(p, at, {{-1000, -1000}, {1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}}); },
       1, 6,
       {"1階/L1G 独立基礎 F1: 面積のない面 1 面を除きました"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScenePlan plan({500});
    c.place(plan, plan.crosp(0, 0));
    const Built b = buildOf(plan);
    ASSERT_TRUE(b.build.ok);
    EXPECT_EQ(planes(b.store, 0, c.kind), c.planes);
    EXPECT_EQ(b.build.frames.skipped, c.said);
  }
}

// A member named as the plan names it to the user: storey, kind as its placing button, mark as
// its label.
TEST(SceneBuild, AMemberIsNamedByItsStoreyKindAndMark) {
  const ScenePlan plan({3000, 3000});
  const std::pair<const char*, int> groups[] = {{"5#1#C#C1", 0}, {"7#2#G#G1", 1},  {"2#1#N#N1", 0},  {"9#1#Z#Z1", 1},
                                                {"6#3#C#C2", 0}, {"11#3#開口", 0}, {"12#4#X#AW1", 0}, {"14#5#", 1},
                                                {"stray", 0},    {"99#1#X#1", 0}, {"5#1#C#C1", 7}};
  std::vector<std::string> named;
  for (const auto& [group, floor] : groups) named.push_back(memberText(plan.data, floor, group));
  EXPECT_EQ(named, (std::vector<std::string>{"1階/L1G 柱 CC1", "2階/L2G 梁 GG1", "1階/L1G 連続基礎 NN1", "2階/L2G ﾊﾟﾗﾍﾟｯﾄ ZZ1",
                                             "1階/L1G SB柱 CC2", "1階/L1G 壁開口 開口", "1階/L1G 壁開口 AW1", "2階/L2G 床開口",
                                             "1階/L1G stray", "1階/L1G 99#1#X#1", "7 柱 CC1"}));
}

TEST(SceneBuild, CancelStopsTheBuildAndAnEmptyPlanGivesOnlyTheGrid) {
  ScenePlan plan({3000});
  plan.section(ms::kPlrList, "C", "1", {600, 0, 600, 0});
  mm::SpPillarInf c;
  c.Point.PointNo = plan.crosp(0, 0);
  c.Sect = sect("C", "1");
  plan.member(5, 1, 0, c, {ScenePlan::rect(-300, -300, 300, 300)});
  tests::planeditor::RecordingStatus status;
  // Updates: one at the start, one for the group, then one per step: the fifth step is the beams'.
  status.cancelFrom = 2 + 5;
  const Built b = buildOf(plan, &status);
  EXPECT_FALSE(b.build.ok);
  EXPECT_TRUE(b.build.cancelled);
  EXPECT_FALSE(status.shown);
  EXPECT_EQ(status.log[status.log.size() - 2].substr(status.log[status.log.size() - 2].find(' ') + 1), "...梁情報生成...");
  EXPECT_EQ(b.store.PlaneCount(0), 6);  // the column was built before

  ScenePlan empty({3000});
  const auto id = empty.doc.addLine({0, 0}, {6000, 0});
  empty.doc.setLayer(id, 3);
  const auto name = empty.doc.addText({0, -500}, "X1");
  empty.doc.setLayer(name, 3);
  const Built none = buildOf(empty);
  ASSERT_TRUE(none.build.ok);
  EXPECT_EQ(none.store.GetFloorAry().size(), 0u);
  ::view3d::scene::Scene scene;
  EXPECT_EQ(Show3DViewOGL(scene, none.store, [](int, int) { return 0u; }).handed, 0);
  AddGridLines(scene, empty.doc);
  ASSERT_EQ(scene.items().size(), 2u);
  EXPECT_EQ(GetSpLayerName(7, 2, 3), "LAY_BM_PAINT3");
  EXPECT_EQ(GetSpLayerName(10, 0, 2), "2");
}

TEST(SceneBuild, HandOverColoursThickeningAndGridLines) {
  PlaneStore store;
  auto square = [](int plusSolid, int marker, int link) {
    SpPlaneInf p;
    p.kind = 5, p.id = 40000, p.floor = 1, p.label = "C1", p.plusSolid = plusSolid, p.plusMarker = marker, p.linkPlane = link;
    for (const Point3& q : {Point3{0, 0, 0}, Point3{10, 0, 0}, Point3{10, 10, 0}, Point3{0, 10, 0}, Point3{0, 0, 0}}) p.push(q);
    return p;
  };
  store.AddSpPlane(square(1, 0, 0));
  store.AddSpPlane(square(0, 1, 0));
  store.AddSpPlane(square(0, 0, 0));
  store.AddSpPlane(square(0, 0, 3));  // on its host: not handed over
  ::view3d::scene::Scene scene;
  const auto count = Show3DViewOGL(scene, store, [](int kind, int) { return kind == 5 ? 0x00123456u : 0u; });
  EXPECT_EQ(count.handed, 3);
  EXPECT_EQ(count.refused, 0);
  std::vector<const ::view3d::scene::DrawItem*> planesIn, labels;
  for (const auto& item : scene.items()) (item.kind == ::view3d::scene::ItemKind::Plane ? planesIn : labels).push_back(&item);
  ASSERT_GE(planesIn.size(), 3u);
  EXPECT_EQ(planesIn[0]->colour, kRed);
  EXPECT_EQ(planesIn[0]->memberId, 40000);  // ids over 32767 stay whole
  EXPECT_EQ(planesIn.back()->colour, 0x00123456u);
  // The thickening solid's label is a blank of size 0; the marked face's label is red.
  for (const auto* l : labels) {
    if (l->text == " ") {
      EXPECT_EQ(l->height, 0);
    } else if (l->colour == kRed) {
      EXPECT_EQ(l->text, "C1");
    }
  }

  // No cap on the points of a plane: a round face of 150 points goes over whole.
  PlaneStore round;
  SpPlaneInf disc;
  disc.kind = 4, disc.id = 1;
  for (int i = 0; i <= 150; ++i) disc.push({1000 * std::cos(i * std::acos(-1) / 75), 1000 * std::sin(i * std::acos(-1) / 75), 0});
  round.AddSpPlane(disc);
  ::view3d::scene::Scene discScene;
  EXPECT_EQ(Show3DViewOGL(discScene, round, [](int, int) { return 0u; }).handed, 1);

  platform::cad::Document plan;
  plan.setLayerInfo(3, "通り芯層", false, true, true);
  plan.setPaletteColor(11, 0x112233);
  const auto line = plan.addLine({100, 200}, {300, 400});
  plan.setLayer(line, 3);
  ::view3d::scene::Scene grid;
  AddGridLines(grid, plan);
  ASSERT_EQ(grid.items().size(), 1u);
  const auto& item = grid.items()[0];
  EXPECT_EQ(item.kind, ::view3d::scene::ItemKind::Line);
  EXPECT_EQ(item.memberType, 16);
  EXPECT_EQ(item.floor, 999);
  EXPECT_EQ(item.colour, 0x332211u);
}

}  // namespace
}  // namespace planeditor::views::view3d
