// The plan 3D scene of a tall building: 30 storeys on an 8 x 8 grid, a column at every
// intersection, beams between neighbours, a slab in every bay and walls round the edge (about
// 100,000 triangles once the faces are split). Times the collection with the build, and the
// hand-over to the view's scene, against the bare hand-over of the same planes already built;
// checks the counts of every step. Exits non-zero past 5 s for collection, build and hand-over.
#include <chrono>
#include <cstdio>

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

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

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
  return 0;
}
