#pragma once
// A plan drawing of the test's own for the 3D scene: storeys with their two member layers, grid
// intersections, and members drawn as the member model draws them (a label on the mark layer,
// the figure on the element layer, both in the member's group and both carrying its record).
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/views/view3d/scene_build.h"
#include "platform/cad/document.h"

namespace tests::view3d {

namespace mm = ::planeditor::model::member;
namespace ms = ::planeditor::model::start;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;

struct ScenePlan {
  explicit ScenePlan(std::vector<double> heights) {
    doc.setLayerInfo(2, mm::kCrossPointLayer, false, true, true);
    doc.setLayerInfo(3, "通り芯層", false, true, true);
    for (std::size_t i = 0; i < heights.size(); ++i) {
      ms::FloorInf f;
      f.vertName = std::to_string(i + 1);
      f.floorName = "L" + std::to_string(i + 1);
      f.markLayerNo = 10 + 2 * static_cast<int>(i);
      f.height = heights[i];
      doc.setLayerInfo(f.markLayerNo, f.floorName + "_mark層", false, true, true);
      doc.setLayerInfo(f.markLayerNo + 1, f.floorName + "_element層", false, true, true);
      data.floors.push_back(f);
    }
  }

  // A grid intersection; its id.
  mm::I4 crosp(double x, double y) {
    const ElementNo no = doc.addPoint({x, y});
    doc.setLayer(no, 2);
    doc.setUserI2(no, 0, 1);
    doc.setUserI4(no, 2, ++lastCrosp);
    return lastCrosp;
  }

  // A section entry of the list for the storey; its index.
  int section(int list, std::string code, std::string mark, std::vector<double> sizes, int floor = 0, int type = 1,
              std::string text = {}) {
    ms::SectionEntry e;
    e.kindCode = std::move(code);
    e.mark = std::move(mark);
    e.floorIdx = floor;
    e.type = type;
    e.text = std::move(text);
    e.sizes = std::move(sizes);
    data.sections[list].push_back(e);
    return static_cast<int>(data.sections[list].size()) - 1;
  }

  // Draws the member: the group "kind#id#code#symbol" (openings as the member model names them),
  // the label, the figures the caller adds, the record written into each.
  template <class R>
  std::string member(int kind, mm::I4 id, int floor, R record, const std::vector<Element>& figures) {
    std::string code, symbol;
    if constexpr (requires { record.Sect; }) code = record.Sect.KindCode, symbol = record.Sect.Symbol;
    const std::string name = kind == 11 ? std::to_string(kind) + "#" + std::to_string(id) + "#開口"
                             : kind == 13 || kind == 14 ? std::to_string(kind) + "#" + std::to_string(id) + "#"
                                                        : std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + symbol;
    doc.addGroupHead(name);
    const int mark = data.floors[static_cast<std::size_t>(floor)].markLayerNo;
    std::vector<ElementNo> drawn;
    drawn.push_back(doc.addText(figures.empty() || figures[0].points.empty() ? Point{} : figures[0].points[0], code + symbol));
    doc.setLayer(drawn.back(), mark);
    for (Element e : figures) {
      e.layer = mark + 1;
      drawn.push_back(doc.addElement(e));
    }
    property.current<R>() = record;
    for (const ElementNo no : drawn) {
      doc.setGroup(no, name);
      mm::WriteSpUserArea(doc, property, no, kind, id);
    }
    return name;
  }

  static Element polygon(std::vector<Point> pts) {
    Element e;
    e.type = platform::cad::ElementType::Polygon;
    if (pts.front() != pts.back()) pts.push_back(pts.front());
    e.points = std::move(pts);
    e.closed = true;
    return e;
  }
  static Element rect(double x1, double y1, double x2, double y2) {
    return polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
  }
  static Element line(Point a, Point b) {
    Element e;
    e.type = platform::cad::ElementType::Line;
    e.points = {a, b};
    return e;
  }
  static Element arc(Point c, double r, double a0, double a1) {
    Element e;
    e.type = platform::cad::ElementType::Arc;
    e.points = {c};
    e.radius = r;
    e.startAngle = a0;
    e.endAngle = a1;
    return e;
  }
  static Element circle(Point c, double r) {
    Element e;
    e.type = platform::cad::ElementType::Circle;
    e.points = {c};
    e.radius = r;
    return e;
  }

  ::planeditor::views::view3d::SceneSource source() const { return {doc, data, {}, {}}; }

  platform::cad::Document doc;
  ms::StartData data;
  mm::SpProperty property;
  mm::I4 lastCrosp = 0;
};

}  // namespace tests::view3d
