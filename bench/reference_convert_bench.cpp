// The footing (102), column (103) and beam (104) conversions of the reference drawing through the
// command manager, as the user runs them: 400 footings drawn as 1,600 lines, 400 columns drawn as
// 1,440 lines and 40 circles, and 760 beams drawn as double lines (1,520 lines), each set picked
// by one area on a plan with a 20 x 20 grid and converted by the closing right click. The wall
// conversion (105) and the all-member conversion (106, over the wall settings 105 stored) turn 400
// walls drawn as 800 face lines 150 apart into walls. The baseline places the same members on the same grid
// straight through the member model (MakeSpart), one by one, in one step of the undo journal, and
// shows their fills as the conversion's end does. Each conversion is checked (400
// members of the right sections) and held against 3 times its baseline. Exits non-zero on a
// wrong result or a missed limit.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "planeditor/commands/reference/all_member_command.h"
#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/pair_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "bench/support/reference_plan.h"

namespace fs = std::filesystem;
namespace cad = platform::cad;
namespace cmd = planeditor::commands;
namespace ref = planeditor::commands::reference;
namespace mg = planeditor::model::grid;
namespace mm = planeditor::model::member;
namespace mr = planeditor::model::reference;
namespace model = planeditor::model;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSide = 20;  // grid lines per axis; kSide² members of each kind
constexpr double kSpan = 6000;
constexpr double kLimitFactor = 3.0;

using bench::reference::seconds;

model::start::SectionEntry entry(const std::string& code, const std::string& mark, double s1, double s2, int type) {
  model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorText = "1";
  e.floorIdx = 0;
  e.type = type;
  e.sizes = {s1, 0, s2, 0, 0, 0};
  return e;
}

struct Plan : bench::reference::ReferencePlan {
  explicit Plan(const fs::path& folder) : ReferencePlan(folder, [](model::start::StartData& data) {
    data.sections[model::start::kFootingList] = {entry("F", "F1", 2000, 1500, 1)};
    data.sections[model::start::kPlrList] = {entry("C", "C1", 600, 800, 1), entry("C", "P1", 600, 0, 2)};
    auto beam = entry("G", "G1", 300, 600, 1);
    beam.sizes = {300, 600};
    data.sections[model::start::kBmList] = {beam};
    auto wall = entry("W", "W15", 150, 0, 1);
    wall.sizes = {150};
    data.sections[model::start::kWalList] = {wall};
  }) {
    mg::BlineRecord g;
    for (int i = 0; i < kSide; ++i) {
      g.xPos.push_back(i * kSpan);
      g.yPos.push_back(i * kSpan);
      g.xNames.push_back("X" + std::to_string(i + 1));
      g.yNames.push_back("Y" + std::to_string(i + 1));
    }
    if (!mg::planGridOps(editor).makeBline(mg::kXLine, g).ok) throw std::runtime_error("no grid");
    hooks.pickFooting = [](mr::MemberPickForm&) { return static_cast<int>(ref::kScreenOk); };
    hooks.pickPillar = [](mr::MemberPickForm& f) {
      f.sizes = {"500", "700", "500", "900"};
      return static_cast<int>(ref::kScreenOk);
    };
    hooks.pickBeam = [](mr::PairPickForm& f) {
      f.lengths = {"5000", "6000"};
      return static_cast<int>(ref::kScreenOk);
    };
    hooks.pickWall = [](mr::PairPickForm& f) {
      f.lengths = {"1000", "6000"};
      f.use = {false, false, false, false};
      return static_cast<int>(ref::kScreenOk);
    };
  }
  void rect(cad::Point c, double w, double h) {
    auto& r = editor.reference;
    const cad::Point p[4] = {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2},
                             {c.x - w / 2, c.y + h / 2}};
    for (int i = 0; i < 4; ++i) r.addLine(p[i], p[(i + 1) % 4]);
  }
  // A beam between two neighbouring grid points as its two faces, 300 apart, 200 short of each
  // point.
  void beamFaces(cad::Point a, cad::Point b) {
    auto& r = editor.reference;
    if (a.y == b.y) {
      r.addLine({a.x + 200, a.y - 150}, {b.x - 200, b.y - 150});
      r.addLine({a.x + 200, a.y + 150}, {b.x - 200, b.y + 150});
    } else {
      r.addLine({a.x - 150, a.y + 200}, {b.x - 150, b.y - 200});
      r.addLine({a.x + 150, a.y + 200}, {b.x + 150, b.y - 200});
    }
  }
  // A wall between grid points `from` and `from` + 1 of a grid line (constant y or constant x
  // at `line` spans) as its two faces, 150 apart, 300 short of each point.
  void wallFaces(bool constantY, int line, int from) {
    auto& r = editor.reference;
    const double a = from * kSpan + 300, b = (from + 1) * kSpan - 300, c = line * kSpan;
    for (const double side : {-75.0, 75.0}) {
      if (constantY) r.addLine({a, c + side}, {b, c + side});
      else r.addLine({c + side, a}, {c + side, b});
    }
  }
  // The baseline of the beams: one beam between each two neighbouring points of every grid line.
  double placeBeams() {
    return placeLineMembers(mm::kBeam, [](bool, int, int) { return true; });
  }
  // The baseline of line members: one between grid points i and i + 1 of each grid line where
  // wanted(constant y, the line's place in spans, i).
  double placeLineMembers(int kind, const std::function<bool(bool, int, int)>& wanted) {
    const auto t = Clock::now();
    editor.plan.setUndoPoint();
    const auto layer = editor.plan.layerInfo(std::string(mm::kGridLineLayer));
    if (!layer) throw std::runtime_error("no grid layer");
    for (const auto line : editor.plan.layerElements(layer->number)) {
      const auto bline = mm::GetBlineInf(editor.plan, line);
      if (!bline) continue;
      const auto* e = editor.plan.element(line);
      const bool constantY = bline->LineKind == -2 || bline->LineKind == 3;
      const int at = static_cast<int>(std::lround((constantY ? e->points[0].y : e->points[0].x) / kSpan));
      const auto points = mm::GetCrospOnBline(editor.plan, line);
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!wanted(constantY, at, static_cast<int>(i))) continue;
        mm::SpPutInf put;
        put.LineElm = static_cast<mm::I4>(line);
        put.PointElm = {static_cast<mm::I4>(points[i]), static_cast<mm::I4>(points[i + 1])};
        put.ListIdx = 0;
        mm::BuildContext b = mr::buildContextOf(editor);
        if (mm::MakeSpart(b, kind, put) != 0) throw std::runtime_error("the baseline line member failed");
      }
    }
    model::redrawSpFill(editor);
    return seconds(t);
  }
  // The members of the kind and how many stand on the section of that mark.
  std::pair<int, int> count(int kind, const std::string& mark) {
    int all = 0, of = 0;
    for (const auto head : editor.plan.groupHeads(std::to_string(kind) + "#")) {
      ++all;
      of += editor.plan.element(head)->heads.ends_with("#" + mark);
    }
    return {all, of};
  }
  double convert(int command) {
    return run(command, {-5000, -5000}, {kSide * kSpan + 5000, kSide * kSpan + 5000});
  }
  // 106 over the whole plan: the question answered, the corners lower right first.
  double convertAll() {
    const auto t = Clock::now();
    manager.commandStart(106);
    click(1, kSide * kSpan + 5000, -5000);
    click(1, -5000, kSide * kSpan + 5000);
    return seconds(t);
  }
  // The baseline: the same members placed one by one at their grid points, in one step of the
  // undo journal as the command manager opens one for every command.
  double place(int kind, const std::vector<std::pair<int, cad::Point>>& members) {
    const auto t = Clock::now();
    editor.plan.setUndoPoint();
    const auto grid = mr::collectCrosp(editor.plan);
    for (const auto& [section, at] : members) {
      const mr::GridPoint* g = nullptr;
      for (const auto& p : *grid)
        if (std::abs(p.at.x - std::round(at.x / kSpan) * kSpan) < 1 && std::abs(p.at.y - std::round(at.y / kSpan) * kSpan) < 1) {
          g = &p;
          break;
        }
      if (!g) throw std::runtime_error("no grid point");
      mm::SpPutInf put;
      put.Point.PointNo = g->id;
      put.Point.PosX = at.x - g->at.x;
      put.Point.PosY = at.y - g->at.y;
      put.CrossElm = g->element;
      put.ListIdx = static_cast<mm::I2>(section);
      mm::BuildContext b = mr::buildContextOf(editor);
      if (mm::MakeSpart(b, kind, put) != 0) throw std::runtime_error("the baseline placement failed");
    }
    // The members shown with their fills, as the conversion leaves them.
    model::redrawSpFill(editor);
    return seconds(t);
  }

};

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("reference_convert_bench_" + std::to_string(::getpid()));
  fs::remove_all(root);
  bool ok = true;
  const auto fail = [&](const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ok = false;
  };
  const int total = kSide * kSide;
  try {
    std::vector<std::pair<int, cad::Point>> footings, columns;
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        const cad::Point at{i * kSpan + 100, j * kSpan + 50};
        footings.push_back({0, at});
        columns.push_back({(i * kSide + j) % 10 == 0 ? 1 : 0, at});
      }
    double convert102 = 0, place102 = 0, convert103 = 0, place103 = 0, pick102 = 0, pick103 = 0;
    {
      Plan p(root / "a");
      for (const auto& [s, at] : footings) p.rect(at, 2000, 1500);
      convert102 = p.convert(102);
      pick102 = p.pickSeconds;
      const auto [all, of] = p.count(mm::kFoundation, "F1");
      if (all != total || of != total) fail("command 102 made " + std::to_string(all) + " footings");
    }
    {
      Plan p(root / "b");
      place102 = p.place(mm::kFoundation, footings);
    }
    {
      Plan p(root / "c");
      for (const auto& [s, at] : columns) {
        if (s == 1) p.editor.reference.addCircle(at, 300);
        else p.rect(at, 600, 800);
      }
      convert103 = p.convert(103);
      pick103 = p.pickSeconds;
      const auto [all, c1] = p.count(mm::kPillar, "C1");
      const auto p1 = p.count(mm::kPillar, "P1").second;
      if (all != total || c1 != total - total / 10 || p1 != total / 10)
        fail("command 103 made " + std::to_string(all) + " columns, " + std::to_string(p1) + " round");
    }
    {
      Plan p(root / "d");
      place103 = p.place(mm::kPillar, columns);
    }
    double convert104 = 0, place104 = 0, pick104 = 0;
    const int beamCount = 2 * kSide * (kSide - 1);
    {
      Plan p(root / "e");
      for (int i = 0; i < kSide; ++i)
        for (int j = 0; j + 1 < kSide; ++j) {
          p.beamFaces({j * kSpan, i * kSpan}, {(j + 1) * kSpan, i * kSpan});
          p.beamFaces({i * kSpan, j * kSpan}, {i * kSpan, (j + 1) * kSpan});
        }
      convert104 = p.convert(104);
      pick104 = p.pickSeconds;
      const auto [all, g1] = p.count(mm::kBeam, "G1");
      if (all != beamCount || g1 != beamCount) fail("command 104 made " + std::to_string(all) + " beams");
    }
    {
      Plan p(root / "f");
      place104 = p.placeBeams();
      if (p.count(mm::kBeam, "G1").first != beamCount) fail("the baseline made too few beams");
    }
    std::printf("104: %d beams of %d lines: %.3f s, the area pick %.3f s of it (placing them: %.3f s, limit %.1f x)\n",
                beamCount, 2 * beamCount, convert104, pick104, place104, kLimitFactor);
    if (convert104 > kLimitFactor * place104) fail("command 104 over its limit");
    std::printf("102: %d footings of %d lines: %.3f s, the area pick %.3f s of it (placing them: %.3f s, limit %.1f x)\n",
                total, 4 * total, convert102, pick102, place102, kLimitFactor);
    std::printf("103: %d columns of %d lines and %d circles: %.3f s, the area pick %.3f s of it (placing them: %.3f s, "
                "limit %.1f x)\n",
                total, 4 * (total - total / 10), total / 10, convert103, pick103, place103, kLimitFactor);
    if (convert102 > kLimitFactor * place102) fail("command 102 over its limit");
    if (convert103 > kLimitFactor * place103) fail("command 103 over its limit");

    // Walls: every span of the 20 lines of constant y (380) and the first 20 spans of the lines
    // of constant x.
    const auto wallWanted = [](bool constantY, int line, int from) {
      return constantY || line * (kSide - 1) + from < kSide;
    };
    double convert105 = 0, place105 = 0, convert106 = 0;
    {
      Plan p(root / "g");
      for (int line = 0; line < kSide; ++line)
        for (int from = 0; from + 1 < kSide; ++from)
          for (const bool constantY : {true, false})
            if (wallWanted(constantY, line, from)) p.wallFaces(constantY, line, from);
      convert105 = p.convert(105);
      const auto [all, w15] = p.count(mm::kWall, "W15");
      if (all != total || w15 != total) fail("command 105 made " + std::to_string(all) + " walls");
    }
    {
      // 106 on the same drawing in the same data folder: the wall settings 105 stored.
      Plan p(root / "g");
      for (int line = 0; line < kSide; ++line)
        for (int from = 0; from + 1 < kSide; ++from)
          for (const bool constantY : {true, false})
            if (wallWanted(constantY, line, from)) p.wallFaces(constantY, line, from);
      convert106 = p.convertAll();
      const auto [all, w15] = p.count(mm::kWall, "W15");
      if (all != total || w15 != total) fail("command 106 made " + std::to_string(all) + " walls");
    }
    {
      Plan p(root / "h");
      place105 = p.placeLineMembers(mm::kWall, wallWanted);
      if (p.count(mm::kWall, "W15").first != total) fail("the baseline made too few walls");
    }
    std::printf("105: %d walls of %d lines: %.3f s (placing them: %.3f s, limit %.1f x)\n", total, 2 * total, convert105,
                place105, kLimitFactor);
    std::printf("106: the same walls through the four stages: %.3f s (placing them: %.3f s, limit %.1f x)\n", convert106,
                place105, kLimitFactor);
    if (convert105 > kLimitFactor * place105) fail("command 105 over its limit");
    if (convert106 > kLimitFactor * place105) fail("command 106 over its limit");
  } catch (const std::exception& e) {
    fail(e.what());
  }
  fs::remove_all(root);
  return ok ? 0 : 1;
}
