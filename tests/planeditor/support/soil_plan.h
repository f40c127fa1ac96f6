#pragma once
// A small plan for the earthwork tests and bench: one storey "1F" with footings, continuous footings,
// beams, footing slabs and floors drawn with their records, the earthwork drawing's layers, and
// the earthwork standards (GL −300, levelling concrete 50, gravel 60, bands 1.5/1.5/5/5, α and
// allowance 0.3/0.5/0.6).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/user_area.h"

namespace tests::planeditor {

inline void soilStandards(::planeditor::model::earthwork::SoilStandSetting& stand) {
  stand.soilGlLine = -300;
  stand.rootSizeExt = {0.3, 0.5, 0.6};
  stand.rootSizeAlpha = {0.3, 0.5, 0.6};
  stand.rootSizeH = {1.5, 1.5, 5, 5};
  for (auto& row : stand.rootStand) row.concThk = 50, row.grvThk = 60;
}

// The plan's layers of storey 1F and the members, drawn on the plan drawing given; each false when
// its record could not be written.
class SoilPlanBuilder {
 public:
  using Document = platform::cad::Document;
  using Point = platform::cad::Point;
  // On the storey's layers when the plan has them (an opened plan), else on layers 10 and 11; the
  // grid on layers 0 to 2, as on a plan and on the earthwork drawing.
  explicit SoilPlanBuilder(Document& plan, const std::string& floor = "1F") : plan_(plan), floor_(floor) {
    const char* grid[] = {"通り芯層", "任意通り芯層", "通り芯交点層"};
    for (int i = 0; i < 3; ++i)
      if (!plan.layerInfo(std::string(grid[i]))) plan.setLayerInfo(i, grid[i], false, true, true);
    if (!plan.layerInfo(floor + "_mark層")) {
      plan.setLayerInfo(10, floor + "_mark層", false, true, true);
      plan.setLayerInfo(11, floor + "_element層", true, true, true);
    }
    mark_ = plan.layerInfo(floor + "_mark層")->number;
    element_ = mark_ + 1;
  }

  // A 2000 × 1500 footing centred on the grid point; record false leaves it without one.
  bool footing(int id, Point at, int pointNo, bool record = true) {
    const std::string name = "1#" + std::to_string(id) + "#F#F1";
    const auto fig = figure(name, box(at.x - 1000, at.y - 750, at.x + 1000, at.y + 750), {at.x - 1000, at.y - 750},
                            {at.x + 1000, at.y + 750}, "F1");
    if (!record) return true;
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    auto& f = property.current<mm::SpFoundationInf>();
    f.Point.PointNo = pointNo;
    f.Point.SL = "-1500";
    f.Sect = {"F", "F1", 0, 0};
    return mm::WriteSpUserArea(plan_, property, fig, mm::kFoundation, id);
  }

  // A beam (kind 7, code FG/FB/G/B), continuous footing (kind 2), wall (kind 8) or parapet
  // (kind 9) of width 400 from a to b, on the line of that kind and number (4, 0: through its two
  // points), with its two end levels.
  bool linear(int kind, int id, const std::string& code, Point a, Point b, int pointA, int pointB, int lineKind = 4,
              int lineNo = 0, std::array<std::string, 2> levels = {"-200", "-200"}) {
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const double nx = -dy / len * 200, ny = dx / len * 200;
    const auto fig = figure(name,
                            {{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny},
                             {a.x + nx, a.y + ny}},
                            a, b, code + "1");
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    mm::SpLineInf* line = nullptr;
    if (kind == mm::kBeam) {
      auto& r = property.current<mm::SpBeamInf>();
      r.Sect = {code, code + "1", 0, 0};
      line = &r.Line;
    } else if (kind == mm::kWall) {
      auto& r = property.current<mm::SpWallInf>();
      r.Sect = {code, code + "1", 0, 0};
      line = &r.Line;
    } else if (kind == mm::kParapet) {
      auto& r = property.current<mm::SpParapetInf>();
      r.Sect = {code, code + "1", 0, 0};
      line = &r.Line;
    } else {
      auto& r = property.current<mm::SpAreaFoundationInf>();
      r.Sect = {code, code + "1", 0, 0};
      line = &r.Line;
    }
    line->LineKind = static_cast<mm::I2>(lineKind);
    line->LineNo = lineNo;
    line->PointNo = {pointA, pointB};
    line->SL = std::move(levels);
    return mm::WriteSpUserArea(plan_, property, fig, kind, id);
  }

  // A grid intersection of that id at the point, as the grid puts it on "通り芯交点層".
  bool crossing(int id, Point at) {
    const auto layer = plan_.layerInfo(std::string("通り芯交点層"));
    plan_.setLayerInfo(layer->number, layer->name, true, true, true);
    const auto no = plan_.addPoint(at);
    platform::cad::ByteArea area(std::vector<std::uint8_t>(10, 0));
    area.setI2(0, 1);
    area.setI4(2, id);
    plan_.setLayerInfo(element_, plan_.layerInfo(element_)->name, true, true, true);
    return no != 0 && plan_.setUserArea(no, std::move(area));
  }

  // A footing slab (3) or floor (4) over the box.
  bool slab(int kind, int id, double x1, double y1, double x2, double y2, const std::string& level) {
    const std::string code = kind == 3 ? "FS" : "S";
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
    const auto fig = figure(name, box(x1, y1, x2, y2), {x1, y1}, {x2, y2}, code + "1");
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    auto& r = property.current<mm::SpFloorInf>();
    r.SL = level;
    r.Sect = {code, code + "1", 0, 0};
    r.VtxCount = 4;
    r.Vertex = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    return mm::WriteSpUserArea(plan_, property, fig, kind, id);
  }

 private:
  static std::vector<Point> box(double x1, double y1, double x2, double y2) {
    return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  }
  platform::cad::ElementNo figure(const std::string& name, std::vector<Point> outline, Point a, Point b,
                                  const std::string& mark) {
    plan_.setLayerInfo(element_, plan_.layerInfo(element_)->name, true, true, true);
    plan_.addGroupHead(name);
    plan_.setCurrentGroup(name);
    const auto fig = plan_.addPoly(std::move(outline), true);
    plan_.setLayerInfo(mark_, plan_.layerInfo(mark_)->name, true, true, true);
    plan_.addLine(a, b);
    plan_.addText(a, mark);
    plan_.setCurrentGroup("");
    return fig;
  }
  Document& plan_;
  std::string floor_;
  int mark_ = 10, element_ = 11;
};

}  // namespace tests::planeditor
