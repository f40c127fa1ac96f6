// The plan 3D scene of a tall building: 30 storeys on an 8 x 8 grid, a column at every
// intersection, beams between neighbours, a slab in every bay and walls round the edge (about
// 100,000 triangles once the faces are split). Times the collection with the build, and the
// hand-over to the view's scene, against the bare hand-over of the same planes already built;
// checks the counts of every step. Exits non-zero past 5 s for collection, build and hand-over.
//
// The earthwork case: one floor of a 20 x 20 grid, a footing with its root at every intersection
// and a beam with its root between neighbours (400 footings, 760 beams), drawn as the earthwork
// drawing holds them. Times the earthwork refresh (collection, members, pits and ground block)
// against the plan 3D build of the same members on the same drawing (best of three each);
// exits non-zero past twice the plan build.
#include <chrono>
#include <cstdio>

#include <algorithm>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/views/view3d/earthwork_scene.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/scene_build.h"
#include "bench/plan3d_scene.h"
#include "view3d/scene/scene.h"

namespace v3 = planeditor::views::view3d;
namespace mm = planeditor::model::member;
namespace ms = planeditor::model::start;
using tests::view3d::ScenePlan;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kLimitSeconds = 5;
using bench_plan3d::kSpan;
using bench_plan3d::line;
using bench_plan3d::sect;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The earthwork case; false when a step missed its counts or the limit.
bool earthworkCase() {
  namespace ew = planeditor::model::earthwork;
  constexpr int n = 20;
  ScenePlan plan({3000});
  plan.doc.setLayerInfo(40, "1_soil層", false, true, true);
  ms::SoilFloorInf soilFloor;
  soilFloor.floorName = plan.data.floors[0].floorName;
  soilFloor.height = 3000;
  soilFloor.soilNo = 1;
  plan.data.soilFloors.push_back(soilFloor);
  plan.section(ms::kFootingList, "F", "1", {2000, 0, 2000, 0, 800, 0});
  plan.section(ms::kBmList, "FG", "1", {400, 700}, 0, 0);
  std::vector<std::vector<mm::I4>> at(n, std::vector<mm::I4>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) at[i][j] = plan.crosp(i * kSpan, j * kSpan);
  for (int i = 0; i < n; ++i)
    for (const bool alongX : {true, false}) {
      const double far = (n - 1) * kSpan, p = i * kSpan;
      plan.doc.setLayer(plan.doc.addElement(alongX ? ScenePlan::line({-2000, p}, {far + 2000, p}) : ScenePlan::line({p, -2000}, {p, far + 2000})), 3);
    }
  ew::I4 rootId = 0;
  auto root = [&](ew::SoilSpartInf r, std::vector<platform::cad::Element> figures) {
    r.id = ++rootId;
    const std::string name = ew::soilGroupName(r.kind, r.id);
    plan.doc.addGroupHead(name);
    for (auto e : figures) {
      e.layer = 40;
      plan.doc.setGroup(plan.doc.addElement(e), name);
    }
    return ew::writeSoilUserArea(plan.doc, plan.doc.groupElements(name).front(), r);
  };
  bool ok = true;
  int footings = 0, beams = 0;
  mm::I4 id = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = i * kSpan, y = j * kSpan;
      mm::SpFoundationInf f;
      f.Point.PointNo = at[i][j];
      f.Sect = sect("F", "1");
      const std::string group = plan.member(1, ++id, 0, f, {ScenePlan::rect(x - 1000, y - 1000, x + 1000, y + 1000)});
      ew::SoilSpartInf fr;
      fr.kind = ew::kSoilFootRoot;
      fr.foot.depth = 1500;
      ok = ok && root(fr, {ScenePlan::rect(x - 1300, y - 1300, x + 1300, y + 1300)});
      ew::SoilSpartInf link;
      link.kind = 1;
      link.id = id;
      link.linkFlag = 1;
      link.linkedId = rootId;
      link.linkedKind = ew::kSoilFootRoot;
      ok = ok && ew::writeSoilUserArea(plan.doc, plan.doc.groupElements(group).front(), link);
      ++footings;
      for (const bool alongX : {true, false}) {
        if ((alongX ? i : j) + 1 >= n) continue;
        mm::SpBeamInf b;
        b.Line = alongX ? line(at[i][j], at[i + 1][j]) : line(at[i][j], at[i][j + 1]);
        b.Sect = sect("FG", "1");
        const double x1 = alongX ? x + 1000 : x - 200, y1 = alongX ? y - 200 : y + 1000;
        const double x2 = alongX ? x + kSpan - 1000 : x + 200, y2 = alongX ? y + 200 : y + kSpan - 1000;
        plan.member(7, ++id, 0, b, {ScenePlan::rect(x1, y1, x2, y2)});
        ew::SoilSpartInf br;
        br.kind = ew::kSoilGirderRoot;
        br.beam.depth = 300;
        br.memberKind = 7;
        br.memberId = id;
        const double m = 300;
        ok = ok && root(br, {ScenePlan::line({x1, y1 - m}, {x2, y1 - m}), ScenePlan::line({x2, y1 - m}, {x2, y2 + m}),
                             ScenePlan::line({x2, y2 + m}, {x1, y2 + m}), ScenePlan::line({x1, y2 + m}, {x1, y1 - m})});
        ++beams;
      }
    }
  double plan3d = 1e300, earth = 1e300;
  int planPlanes = 0, earthPlanes = 0;
  v3::SoilSceneBuild built;
  for (int round = 0; round < 3; ++round) {
    v3::PlaneStore a;
    const auto p0 = Clock::now();
    const auto planBuilt = v3::InitializeFrameData(plan.source(), a, nullptr);
    const auto p1 = Clock::now();
    plan3d = std::min(plan3d, seconds(p0, p1));
    planPlanes = a.TotalPlaneCount();
    ok = ok && planBuilt.ok && planBuilt.frames.skipped.empty();
    v3::PlaneStore b;
    const auto e0 = Clock::now();
    built = v3::InitializeSoilFrameData({plan.doc, plan.data, -300, 0}, b);
    const auto e1 = Clock::now();
    earth = std::min(earth, seconds(e0, e1));
    earthPlanes = b.TotalPlaneCount();
  }
  // Six planes a member; ten a footing root, ten a beam root; six the ground block.
  ok = ok && built.skipped.empty() && built.groundBlock && planPlanes == 6 * (footings + beams) &&
       earthPlanes == 6 * (footings + beams) + 10 * (footings + beams) + 6;
  std::printf("earthwork: %d footings, %d beams with their roots, %d planes (plan build %d)\n", footings, beams, earthPlanes,
              planPlanes);
  std::printf("earthwork refresh %.3f s, plan 3D build of the same members %.3f s (limit %.3f s)\n", earth, plan3d, 2 * plan3d);
  if (!ok) {
    std::printf("FAILED: the earthwork case did not give its counts (skipped %zu)\n", built.skipped.size());
    return false;
  }
  if (earth > 2 * plan3d) {
    std::printf("FAILED: the earthwork refresh is over the limit\n");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  bench_plan3d::TallPlan tall;
  bench_plan3d::makeTallPlan(tall);
  const ScenePlan& plan = tall.plan;
  const int members = tall.members;
  const auto t0 = Clock::now();
  v3::PlaneStore store;
  const auto built = v3::InitializeFrameData(plan.source(), store, nullptr);
  const auto t1 = Clock::now();
  ::view3d::scene::Scene scene;
  const auto handed = v3::Show3DViewOGL(scene, store, [](int, int) { return 0x00808080u; });
  v3::AddGridLines(scene, plan.doc);
  const auto t2 = Clock::now();

  int collected = 0;
  for (const auto& l : built.frames.lists) collected += static_cast<int>(l.size());
  const int planes = store.TotalPlaneCount();
  std::size_t triangles = 0;
  for (const auto& item : scene.items())
    if (item.kind == ::view3d::scene::ItemKind::Plane) triangles += item.points.size() >= 3 ? item.points.size() - 2 : 0;
  bool ok = built.ok && built.frames.skipped.empty() && collected == members && handed.handed == planes &&
            handed.refused == 0 && planes == 6 * members;

  // The baseline: the same planes, already built, handed to a fresh scene.
  const auto b0 = Clock::now();
  ::view3d::scene::Scene bare;
  int bareHanded = 0;
  for (const int f : store.GetFloorAry())
    for (const auto& p : store.GetFloorPlanes(f)) {
      std::vector<::view3d::scene::Point3> pts;
      for (int j = 0; j < p.count(); ++j) pts.push_back(p.point(j));
      const auto o = ::view3d::interaction::toViewOutline(pts, p.normal);
      if (bare.AddPlane(0x808080, static_cast<int16_t>(p.floor), static_cast<int16_t>(p.kind), p.id, p.count(), o.x, o.y, o.z,
                        o.normal, 0xFFFFFF, 6, 6, p.label) == 0)
        ++bareHanded;
    }
  const auto b1 = Clock::now();
  ok = ok && bareHanded == planes;

  const double build = seconds(t0, t1), hand = seconds(t1, t2), whole = seconds(t0, t2), base = seconds(b0, b1);
  std::printf("members %d, planes %d, triangles about %zu\n", members, planes, triangles);
  std::printf("collection and build %.3f s, hand-over %.3f s, together %.3f s (limit %.1f s)\n", build, hand, whole,
              kLimitSeconds);
  std::printf("baseline: the built planes handed over alone %.3f s\n", base);
  if (!ok) {
    std::printf("FAILED: a step did not give its counts (skipped %zu, refused %d)\n", built.frames.skipped.size(),
                handed.refused);
    return 1;
  }
  if (whole > kLimitSeconds) {
    std::printf("FAILED: over the limit\n");
    return 1;
  }
  return earthworkCase() ? 0 : 1;
}
