#pragma once
// The plan of the plan 3D benches: a tall building on an 8 x 8 grid, a column at every
// intersection, beams between neighbours, a slab in every bay and walls along one edge. Each
// storey has 232 members of six faces of two triangles: 30 storeys (the build bench's) give
// 83,520 triangles, 36 (the turning bench's) 100,224.
#include <vector>

#include "tests/planeditor/views/view3d/scene_plan.h"

namespace bench_plan3d {

namespace mm = planeditor::model::member;
namespace ms = planeditor::model::start;
using tests::view3d::ScenePlan;

inline constexpr int kStoreys = 30, kLines = 8;
inline constexpr double kSpan = 6000;

inline mm::SpSectionRef sect(const char* code, const char* symbol) {
  mm::SpSectionRef s;
  s.KindCode = code;
  s.Symbol = symbol;
  return s;
}

inline mm::SpLineInf line(mm::I4 a, mm::I4 b) {
  mm::SpLineInf l;
  l.LineKind = 2;
  l.LineNo = 1;
  l.PointNo = {a, b};
  return l;
}

struct TallPlan {
  explicit TallPlan(int storeys = kStoreys) : storeys(storeys), plan{std::vector<double>(size_t(storeys), 3500)} {}
  int storeys;
  ScenePlan plan;
  int members = 0;
};

// Every member drawn on the plan as the member model draws it.
inline void makeTallPlan(TallPlan& p) {
  std::vector<std::vector<mm::I4>> at(kLines, std::vector<mm::I4>(kLines));
  for (int i = 0; i < kLines; ++i)
    for (int j = 0; j < kLines; ++j) at[i][j] = p.plan.crosp(i * kSpan, j * kSpan);
  for (int f = 0; f < p.storeys; ++f) {
    p.plan.section(ms::kPlrList, "C", "1", {600, 0, 600, 0}, f);
    p.plan.section(ms::kBmList, "G", "1", {400, 700}, f);
    p.plan.section(ms::kFlrList, "S", "1", {150}, f);
    p.plan.section(ms::kWalList, "W", "1", {200}, f);
  }
  mm::I4 id = 0;
  for (int f = 0; f < p.storeys; ++f) {
    for (int i = 0; i < kLines; ++i)
      for (int j = 0; j < kLines; ++j) {
        mm::SpPillarInf c;
        c.Point.PointNo = at[i][j];
        c.Sect = sect("C", "1");
        const double x = i * kSpan, y = j * kSpan;
        p.plan.member(5, ++id, f, c, {ScenePlan::rect(x - 300, y - 300, x + 300, y + 300)});
        ++p.members;
        if (i + 1 < kLines) {
          mm::SpBeamInf b;
          b.Line = line(at[i][j], at[i + 1][j]);
          b.Sect = sect("G", "1");
          p.plan.member(7, id, f, b, {ScenePlan::rect(x + 300, y - 200, x + kSpan - 300, y + 200)});
          ++p.members;
        }
        if (j + 1 < kLines) {
          mm::SpBeamInf b;
          b.Line = line(at[i][j], at[i][j + 1]);
          b.Sect = sect("G", "1");
          p.plan.member(7, id + 100000, f, b, {ScenePlan::rect(x - 200, y + 300, x + 200, y + kSpan - 300)});
          ++p.members;
        }
        if (i + 1 < kLines && j + 1 < kLines) {
          mm::SpFloorInf s;
          s.Sect = sect("S", "1");
          const double x2 = x + kSpan, y2 = y + kSpan;
          p.plan.member(4, id, f, s,
                      {ScenePlan::line({x, y}, {x2, y}), ScenePlan::line({x2, y}, {x2, y2}), ScenePlan::line({x2, y2}, {x, y2}),
                       ScenePlan::line({x, y2}, {x, y})});
          ++p.members;
        }
        if (j == 0 && i + 1 < kLines) {
          mm::SpWallInf w;
          w.Line = line(at[i][j], at[i + 1][j]);
          w.Sect = sect("W", "1");
          p.plan.member(8, id, f, w, {ScenePlan::rect(x + 300, y - 100, x + kSpan - 300, y + 100)});
          ++p.members;
        }
      }
  }

}

}  // namespace bench_plan3d
