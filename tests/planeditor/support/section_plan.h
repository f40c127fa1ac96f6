#pragma once
// A storey for the earthwork cross-section: X grid lines every 6000 crossed by Y1 (y 0) and Y2
// (5000), footings, columns and beams placed on it with their section entries, copied onto the
// earthwork drawing as the earthwork mode does it, roots given where asked. The earthwork
// standards are those of soil_plan.h (GL −300); the storey 1F is 3000 high.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/soil_plan.h"

namespace tests::planeditor {

class SectionPlan {
 public:
  using Document = platform::cad::Document;
  using ElementNo = platform::cad::ElementNo;
  using Point = platform::cad::Point;

  // columns X grid lines X1, X2, ... at 0, 6000, ...;
  // rows Y grid lines Y1, Y2, ... at 0, 5000, ...
  explicit SectionPlan(::planeditor::model::EditorContext& editor, int columns = 3, int rows = 2) : e_(editor) {
    namespace mg = ::planeditor::model::grid;
    ::planeditor::model::makeSoilLayers(e_.soil);
    for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
      e_.plan.setLayerInfo(e_.soil.layerInfo(std::string(name))->number, name, false, true, true);
    build_.emplace(e_.plan);
    auto& g = mg::planGrid(e_);
    mg::GridOps ops(e_.plan, g.model, g.settings, g.members);
    mg::BlineRecord r;
    for (int i = 0; i < columns; ++i) {
      r.xPos.push_back(6000.0 * i);
      r.xNames.push_back("X" + std::to_string(i + 1));
    }
    for (int j = 0; j < rows; ++j) {
      r.yPos.push_back(5000.0 * j);
      r.yNames.push_back("Y" + std::to_string(j + 1));
    }
    ok = ops.makeGridLines(r);
    e_.data.floors = {{"1", "1F", 10, 3000}};
    e_.curFlr = 0;
    auto& lists = e_.data.sections;
    namespace st = ::planeditor::model::start;
    lists[st::kFootingList] = {entry("F", "F1", 1, {2000, 0, 1500, 0, 800, 0})};
    lists[st::kPlrList] = {entry("C", "C1", 1, {600, 0, 700, 0})};
    lists[st::kBmList] = {entry("FG", "FG1", 1, {400, 800})};
    soilStandards(stand());
    for (auto& row : stand().rootStand) row.concThk = 50, row.grvThk = 60, row.oSizeThk = 100;
  }

  ::planeditor::model::earthwork::SoilStandSetting& stand() {
    return ::planeditor::model::plan_files::planSettings(e_).plan.soil;
  }

  int pointAt(Point at) {
    namespace mg = ::planeditor::model::grid;
    auto& g = mg::planGrid(e_);
    mg::GridOps ops(e_.plan, g.model, g.settings, g.members);
    const auto p = ops.getCrospAtPoint(at);
    return p ? p->second : 0;
  }

  // A 2000 × 1500 F1 footing on the grid point, its bottom at SL −1500.
  void footing(int id, Point at) {
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    auto& f = property.current<mm::SpFoundationInf>();
    f.Point.PointNo = pointAt(at);
    f.Point.SL = "-1500";
    f.Sect = {"F", "F1", 0, 0};
    pointMember("1#" + std::to_string(id) + "#F#F1", at, 1000, 750, property, mm::kFoundation, id);
  }

  // A 600 × 700 column whose centre lies offX along x from its grid point; take-off type 2 a
  // stud column.
  void column(int id, Point at, double offX = 0, int type = 0) {
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    auto& c = property.current<mm::SpPillarInf>();
    c.Point.PointNo = pointAt(at);
    c.Point.PosX = offX;
    c.PType = static_cast<mm::I2>(type);
    c.Sect = {"C", "C1", 0, 0};
    pointMember("5#" + std::to_string(id) + "#C#C1", {at.x + offX, at.y}, 300, 350, property, mm::kPillar, id, at);
  }

  // A C1 set-back column from its foot's grid point to its head's, the head drawn at headOff
  // from its grid point, with the leg height text: as the plan draws one, a mark circle at the
  // foot and the mark line to the head, the outlines at both ends.
  void setBack(int id, Point foot, Point head, Point headOff, const std::string& leg) {
    namespace mm = ::planeditor::model::member;
    mm::SpProperty property;
    auto& c = property.current<mm::SpSBPillarInf>();
    c.Point[0].PointNo = pointAt(foot);
    c.Point[1].PointNo = pointAt(head);
    c.Point[1].PosX = headOff.x;
    c.Point[1].PosY = headOff.y;
    c.PlegHigh = leg;
    c.Sect = {"C", "C1", 0, 0};
    const std::string name = "6#" + std::to_string(id) + "#C#C1";
    const Point h{head.x + headOff.x, head.y + headOff.y};
    e_.plan.addGroupHead(name);
    e_.plan.setCurrentGroup(name);
    e_.plan.setLayerInfo(11, "1F_element層", true, true, true);
    std::vector<ElementNo> drawn;
    for (const Point at : {h, foot})
      drawn.push_back(e_.plan.addPoly({{at.x - 300, at.y - 350}, {at.x + 300, at.y - 350}, {at.x + 300, at.y + 350},
                                       {at.x - 300, at.y + 350}, {at.x - 300, at.y - 350}},
                                      true));
    e_.plan.setLayerInfo(10, "1F_mark層", true, true, true);
    drawn.push_back(e_.plan.addCircle(foot, 0.05));
    drawn.push_back(e_.plan.addLine(foot, head));
    e_.plan.setCurrentGroup("");
    for (const ElementNo no : drawn) ok = mm::WriteSpUserArea(e_.plan, property, no, mm::kSBPillar, id) && ok;
  }

  // An FG1 beam from a to b on the grid line through both; its ends resting on the members of
  // the kinds and ids given (6 a set-back column), at the end levels given (mm from SL); a
  // symbol given replaces FG1 in its record (one the section list may not have).
  void beam(int id, Point a, Point b, std::array<int, 2> endKind = {0, 0}, std::array<int, 2> endId = {0, 0},
            std::array<std::string, 2> levels = {"", ""}, const std::string& symbol = "") {
    namespace mm = ::planeditor::model::member;
    ok = build_->linear(mm::kBeam, id, "FG", a, b, pointAt(a), pointAt(b)) && ok;
    const auto line = lineThrough(e_.plan, a, b);
    // The record is read off the figure and written to it and to the mark line between the points.
    mm::SpProperty property;
    mm::I4 read = 0;
    std::vector<ElementNo> holders;
    for (const auto no : e_.plan.groupElements("7#" + std::to_string(id) + "#FG#FG1")) {
      const auto t = e_.plan.element(no)->type;
      if (t == platform::cad::ElementType::Polygon) ok = mm::ReadSpUserArea(e_.plan, property, no, mm::kBeam, read) == 0 && ok;
      if (t == platform::cad::ElementType::Polygon || t == platform::cad::ElementType::Line) holders.push_back(no);
    }
    auto& l = property.current<mm::SpBeamInf>().Line;
    l.LineKind = static_cast<mm::I2>(line.first);
    l.LineNo = line.second;
    l.SL = levels;
    if (!symbol.empty()) property.current<mm::SpBeamInf>().Sect.Symbol = symbol;
    for (int k = 0; k < 2; ++k) {
      l.EndSpKind[static_cast<std::size_t>(k)] = static_cast<mm::I2>(endKind[static_cast<std::size_t>(k)]);
      l.EndSpId[static_cast<std::size_t>(k)] = endId[static_cast<std::size_t>(k)];
    }
    for (const auto no : holders) ok = mm::WriteSpUserArea(e_.plan, property, no, mm::kBeam, id) && ok;
  }

  // A wall (kind 8, W1) or parapet (kind 9, PA1) from a to b on the grid line through both.
  void lineMember(int kind, int id, const std::string& code, Point a, Point b) {
    namespace mm = ::planeditor::model::member;
    const auto line = lineThrough(e_.plan, a, b);
    ok = build_->linear(kind, id, code, a, b, pointAt(a), pointAt(b), line.first, line.second) && ok;
    // The record on the mark line between the points too, where a grid point's search finds it.
    const std::string group = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
    mm::SpProperty property;
    mm::I4 read = 0;
    std::vector<ElementNo> lines;
    for (const auto no : e_.plan.groupElements(group)) {
      const auto t = e_.plan.element(no)->type;
      if (t == platform::cad::ElementType::Polygon) ok = mm::ReadSpUserArea(e_.plan, property, no, kind, read) == 0 && ok;
      if (t == platform::cad::ElementType::Line) lines.push_back(no);
    }
    for (const auto no : lines) ok = mm::WriteSpUserArea(e_.plan, property, no, kind, id) && ok;
  }

  // Copies the storey onto the earthwork drawing.
  void copy() { ok = ::planeditor::model::earthwork::copyFloorToSoil(e_.plan, e_.soil, "1F", "1_soil層") && ok; }

  ::planeditor::model::earthwork::SoilFloorContext context() {
    return {&stand(), 3000, "1_soil層", {}, &ids, {}, {}};
  }

  // A root of the footing copy: depth (GL to its bottom), levelling 50, gravel 60, projection 100.
  void footRoot(int footing, double depth, ::planeditor::model::earthwork::SoilMargins margins) {
    namespace ew = ::planeditor::model::earthwork;
    const auto head = ew::searchSoilElmNo(e_.soil, footing, ::planeditor::model::member::kFoundation);
    ew::SoilFootRootInf root;
    root.depth = depth;
    root.margins = margins;
    root.thick.concThk = 50;
    root.thick.grvThk = 60;
    root.thick.oSizeThk = 100;
    ok = ew::buildFootRoot(e_.soil, context(), head, root, "", ew::soilGroupName(ew::kSoilFootRoot, footing)) ==
             ew::kSoilBuilt && ok;
  }

  // A beam root (32): depth is the beam top minus GL.
  void beamRoot(int beam, double depth, ::planeditor::model::earthwork::SoilMargins margins) {
    namespace ew = ::planeditor::model::earthwork;
    const auto head = ew::searchSoilElmNo(e_.soil, beam, ::planeditor::model::member::kBeam);
    ew::SoilSpartInf part;
    part.kind = ew::kSoilGirderRoot;
    part.beam.depth = depth;
    part.beam.margins = margins;
    part.beam.thick.concThk = 50;
    part.beam.thick.grvThk = 60;
    part.beam.thick.oSizeThk = 100;
    ok = ew::buildLinearRoot(e_.soil, context(), head, part, nullptr, "", ew::soilGroupName(ew::kSoilGirderRoot, beam)) ==
             ew::kSoilBuilt && ok;
  }

  // The grid line element of the earthwork drawing through both points; 0 when none.
  ElementNo soilLine(Point a, Point b) const { return lineElement(e_.soil, a, b); }

  ::planeditor::model::earthwork::SoilIdSeries ids;
  bool ok = true;

 private:
  // The member's figure about centre and its mark at the grid point (the point the lookups
  // find), both holding the record.
  void pointMember(const std::string& name, Point centre, double hx, double hy, ::planeditor::model::member::SpProperty& property,
                   int kind, int id, std::optional<Point> mark = std::nullopt) {
    namespace mm = ::planeditor::model::member;
    e_.plan.setLayerInfo(11, "1F_element層", true, true, true);
    e_.plan.addGroupHead(name);
    e_.plan.setCurrentGroup(name);
    const auto fig = e_.plan.addPoly({{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy},
                                      {centre.x + hx, centre.y + hy}, {centre.x - hx, centre.y + hy},
                                      {centre.x - hx, centre.y - hy}},
                                     true);
    e_.plan.setLayerInfo(10, "1F_mark層", true, true, true);
    const auto dot = e_.plan.addCircle(mark.value_or(centre), 0.05);
    e_.plan.setCurrentGroup("");
    ok = mm::WriteSpUserArea(e_.plan, property, fig, kind, id) && mm::WriteSpUserArea(e_.plan, property, dot, kind, id) && ok;
  }
  static ::planeditor::model::start::SectionEntry entry(const char* code, const char* mark, int type,
                                                        std::vector<double> sizes) {
    ::planeditor::model::start::SectionEntry e;
    e.kindCode = code;
    e.mark = mark;
    e.floorIdx = 0;
    e.floorText = "1F";
    e.type = type;
    e.sizes = std::move(sizes);
    return e;
  }
  static ElementNo lineElement(const Document& d, Point a, Point b) {
    const auto layer = d.layerInfo(std::string("通り芯層"));
    if (!layer) return 0;
    for (const ElementNo no : d.layerElements(layer->number)) {
      const auto* e = d.element(no);
      if (e->type != platform::cad::ElementType::Line || e->points.size() < 2) continue;
      const auto onIt = [&](Point p) {
        const Point u = e->points[0], v = e->points[1];
        const double cross = (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        return std::fabs(cross) / std::hypot(v.x - u.x, v.y - u.y) < 1;
      };
      if (onIt(a) && onIt(b)) return no;
    }
    return 0;
  }
  std::pair<int, int> lineThrough(const Document& d, Point a, Point b) {
    namespace mg = ::planeditor::model::grid;
    auto& g = mg::planGrid(e_);
    mg::GridOps ops(e_.plan, g.model, g.settings, g.members);
    const auto info = ops.getBlineInf(lineElement(d, a, b));
    return info ? std::pair{info->kind, info->id} : std::pair{0, 0};
  }

  ::planeditor::model::EditorContext& e_;
  std::optional<SoilPlanBuilder> build_;
};

}  // namespace tests::planeditor
