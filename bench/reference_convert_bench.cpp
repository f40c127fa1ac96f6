// The footing (102) and column (103) conversions of the reference drawing through the command
// manager, as the user runs them: 400 footings drawn as 1,600 lines and 400 columns drawn as
// 1,440 lines and 40 circles, each set picked by one area on a plan with a 20 x 20 grid and
// converted by the closing right click. The wall conversion (105) and the all-member conversion
// (106, with the wall settings 105 stored) turn 400 walls drawn as 800 face lines 150 apart into
// walls between the grid points. The baseline places the same members on the same grid
// straight through the member model (MakeSpart), one by one, in one step of the undo journal, and
// shows their fills as the conversion's end does. Each conversion is checked (400
// members of the right sections) and held against 3 times its baseline. Exits non-zero on a
// wrong result or a missed limit.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "planeditor/commands/reference/all_member_command.h"
#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/support/command_fakes.h"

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

double seconds(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Messages : cmd::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void warn(const std::string& text) override { shown.push_back("!" + text); }
  std::vector<std::string> shown;
};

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

model::start::SectionEntry wallEntry(const std::string& mark, double thickness) {
  model::start::SectionEntry e;
  e.kindCode = "W";
  e.mark = mark;
  e.floorText = "1";
  e.floorIdx = 0;
  e.sizes = {thickness};
  return e;
}

struct Plan {
  explicit Plan(const fs::path& folder) {
    fs::create_directories(folder / "sys");
    fs::create_directories(folder / "P01");
    editor.start = {(folder / "sys").string(), (folder / "P01").string(), "P01"};
    model::makePlanLayers(editor.plan);
    model::start::StartData data;
    data.floors.push_back({"1", "1", editor.plan.layerInfo(model::markLayerName("1"))->number, 3000});
    data.sections[model::start::kFootingList] = {entry("F", "F1", 2000, 1500, 1)};
    data.sections[model::start::kPlrList] = {entry("C", "C1", 600, 800, 1), entry("C", "P1", 600, 0, 2)};
    data.sections[model::start::kWalList] = {wallEntry("W15", 150)};
    editor.setStartData(data);
    mr::initRefDrawing(editor);
    mr::setRefCurFlr(editor, editor.currentFloor()->markLayerNo);
    mg::BlineRecord g;
    for (int i = 0; i < kSide; ++i) {
      g.xPos.push_back(i * kSpan);
      g.yPos.push_back(i * kSpan);
      g.xNames.push_back("X" + std::to_string(i + 1));
      g.yNames.push_back("Y" + std::to_string(i + 1));
    }
    if (!mg::planGridOps(editor).makeBline(mg::kXLine, g).ok) throw std::runtime_error("no grid");
    hooks.control = &refControl;
    hooks.pickFooting = [](mr::MemberPickForm&) { return static_cast<int>(ref::kScreenOk); };
    hooks.pickPillar = [](mr::MemberPickForm& f) {
      f.sizes = {"500", "700", "500", "900"};
      return static_cast<int>(ref::kScreenOk);
    };
    hooks.pickWall = [](mr::PairPickForm& f) {
      f.lengths = {"1000", "6000"};
      f.use = {false, false, false, false};
      return static_cast<int>(ref::kScreenOk);
    };
    context.reference = std::shared_ptr<const ref::ReferenceHooks>(std::shared_ptr<void>(), &hooks);
    ref::registerReferenceCommands(context);
  }
  ~Plan() { mg::forgetPlanGrid(editor); }
  void click(short button, double x, double y) { manager.commandEvent(cmd::Event::referenceClick(button, x, y)); }
  void rect(cad::Point c, double w, double h) {
    auto& r = editor.reference;
    const cad::Point p[4] = {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2},
                             {c.x - w / 2, c.y + h / 2}};
    for (int i = 0; i < 4; ++i) r.addLine(p[i], p[(i + 1) % 4]);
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
    editor.reference.elementsNear({0, 0, 1, 1});
    const auto t = Clock::now();
    manager.commandStart(command);
    click(1, -5000, -5000);
    click(1, kSide * kSpan + 5000, kSide * kSpan + 5000);
    pickSeconds = seconds(t);
    click(2, 0, 0);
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

  // The walls: the spans between neighbouring grid points, drawn as two face lines 150 apart
  // stopping 300 short of the points; the spans as pairs of grid point numbers along a line.
  struct Span {
    bool alongX;  // on a line of constant y
    int line, from;
  };
  void wallFaces(const Span& w) {
    auto& r = editor.reference;
    const double a = w.from * kSpan + 300, b = (w.from + 1) * kSpan - 300, c = w.line * kSpan;
    for (const double side : {-75.0, 75.0}) {
      if (w.alongX) r.addLine({a, c + side}, {b, c + side});
      else r.addLine({c + side, a}, {c + side, b});
    }
  }
  // The baseline of the walls: each placed on its grid line between its two grid points.
  double placeWalls(const std::vector<Span>& walls) {
    const auto t = Clock::now();
    editor.plan.setUndoPoint();
    std::vector<cad::ElementNo> xLines(kSide), yLines(kSide);  // constant x, constant y
    for (const auto no : editor.plan.layerElements(editor.plan.layerInfo(mm::kGridLineLayer)->number)) {
      const auto* e = editor.plan.element(no);
      if (!e || e->type != cad::ElementType::Line) continue;
      const bool constantY = std::abs(e->points[0].y - e->points[1].y) < 1;
      const int at = static_cast<int>(std::lround((constantY ? e->points[0].y : e->points[0].x) / kSpan));
      if (at >= 0 && at < kSide) (constantY ? yLines : xLines)[static_cast<std::size_t>(at)] = no;
    }
    for (const Span& w : walls) {
      const cad::ElementNo line = (w.alongX ? yLines : xLines)[static_cast<std::size_t>(w.line)];
      const auto points = mm::GetCrospOnBline(editor.plan, line);
      if (static_cast<int>(points.size()) < w.from + 2) throw std::runtime_error("no grid points on the line");
      mm::SpPutInf put;
      mm::ClearMakeSpInf(put);
      put.LineElm = line;
      put.PointElm = {points[static_cast<std::size_t>(w.from)], points[static_cast<std::size_t>(w.from + 1)]};
      put.ListIdx = 0;
      mm::BuildContext b = mr::buildContextOf(editor);
      if (mm::MakeSpart(b, mm::kWall, put) != 0) throw std::runtime_error("the baseline wall placement failed");
    }
    model::redrawSpFill(editor);
    return seconds(t);
  }
  // 106 over the whole plan: the question answered, two corners.
  double convertAll() {
    const auto t = Clock::now();
    manager.commandStart(106);
    click(1, kSide * kSpan + 5000, -5000);
    click(1, -5000, kSide * kSpan + 5000);
    return seconds(t);
  }

  double pickSeconds = 0;
  model::EditorContext editor;
  ::tests::planeditor::QuietHost host;
  cmd::CommandManager manager{host, editor.plan};
  ::tests::planeditor::QuietControl refControl{1}, planControl{1}, soil{1};
  Messages messages;
  cmd::CommandContext context{manager, editor, planControl, soil, messages};
  ref::ReferenceHooks hooks;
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
    std::printf("102: %d footings of %d lines: %.3f s, the area pick %.3f s of it (placing them: %.3f s, limit %.1f x)\n",
                total, 4 * total, convert102, pick102, place102, kLimitFactor);
    std::printf("103: %d columns of %d lines and %d circles: %.3f s, the area pick %.3f s of it (placing them: %.3f s, "
                "limit %.1f x)\n",
                total, 4 * (total - total / 10), total / 10, convert103, pick103, place103, kLimitFactor);
    if (convert102 > kLimitFactor * place102) fail("command 102 over its limit");
    if (convert103 > kLimitFactor * place103) fail("command 103 over its limit");

    // Walls: every span along the 20 lines of constant y (380) and 20 along the lines of
    // constant x.
    std::vector<Plan::Span> walls;
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i + 1 < kSide; ++i) walls.push_back({true, j, i});
    for (int i = 0; static_cast<int>(walls.size()) < total; ++i) walls.push_back({false, i % kSide, i / kSide});
    double convert105 = 0, place105 = 0, convert106 = 0, place106 = 0;
    {
      Plan p(root / "e");
      for (const auto& w : walls) p.wallFaces(w);
      convert105 = p.convert(105);
      const auto [all, of] = p.count(mm::kWall, "W15");
      if (all != total || of != total) {
        fail("command 105 made " + std::to_string(all) + " walls");
        for (const auto& m : p.messages.shown) std::printf("  %s\n", m.c_str());
      }
      // 106 on a fresh plan with the same drawing and the wall settings 105 stored.
      Plan q(root / "e");
      for (const auto& w : walls) q.wallFaces(w);
      convert106 = q.convertAll();
      const auto [all6, of6] = q.count(mm::kWall, "W15");
      if (all6 != total || of6 != total) fail("command 106 made " + std::to_string(all6) + " walls");
    }
    {
      Plan p(root / "f");
      place105 = p.placeWalls(walls);
      place106 = place105;
    }
    std::printf("105: %d walls of %d lines: %.3f s (placing them: %.3f s, limit %.1f x)\n", total, 2 * total, convert105,
                place105, kLimitFactor);
    std::printf("106: the same walls by the four stages: %.3f s (placing them: %.3f s, limit %.1f x)\n", convert106, place106,
                kLimitFactor);
    if (convert105 > kLimitFactor * place105) fail("command 105 over its limit");
    if (convert106 > kLimitFactor * place106) fail("command 106 over its limit");
  } catch (const std::exception& e) {
    fail(e.what());
  }
  fs::remove_all(root);
  return ok ? 0 : 1;
}
