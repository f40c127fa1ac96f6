#pragma once
// A plan for the conversions from the reference drawing: storey "1" current, X grid lines at 0
// and 6000, Y grid lines at 0 and 5000, the reference layer of "1" shown, and figures drawn
// into it with their colour, width and source layer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/start/start_data.h"
#include "tests/planeditor/model/reference/ref_support.h"

namespace planeditor::model::reference::testing {

class ConvertPlan {
 public:
  using Point = platform::cad::Point;
  using ElementNo = platform::cad::ElementNo;

  explicit ConvertPlan(bool grid = true) {
    files.open(context);
    context.curFlr = 1;
    initRefDrawing(context);
    setRefCurFlr(context, context.currentFloor()->markLayerNo);
    if (grid) {
      grid::BlineRecord r;
      r.xPos = {0, 6000};
      r.yPos = {0, 5000};
      r.xNames = {"X1", "X2"};
      r.yNames = {"Y1", "Y2"};
      EXPECT_TRUE(grid::planGridOps(context).makeBline(-1, r).ok);
    }
  }
  ~ConvertPlan() { grid::forgetPlanGrid(context); }
  ConvertPlan(const ConvertPlan&) = delete;
  ConvertPlan& operator=(const ConvertPlan&) = delete;

  // A section entry of storey "1": sizes 1 and 2 at their places (footings and columns keep
  // size 2 third), the cut sizes of footings between.
  static start::SectionEntry entry(const std::string& code, const std::string& mark, double s1, double s2, int type = 1,
                                   double cut1 = 0, double cut2 = 0) {
    start::SectionEntry e;
    e.kindCode = code;
    e.mark = mark;
    e.floorText = "1";
    e.floorIdx = 1;
    e.type = type;
    e.sizes = {s1, cut1, s2, cut2, 0, 0};
    return e;
  }

  // A beam entry of storey "1": width and depth.
  static start::SectionEntry beamEntry(const std::string& code, const std::string& mark, double width, double depth) {
    start::SectionEntry e;
    e.kindCode = code;
    e.mark = mark;
    e.floorText = "1";
    e.floorIdx = 1;
    e.type = 1;
    e.sizes = {width, depth};
    return e;
  }

  ElementNo line(Point a, Point b, int colour = 7, int width = 1, const std::string& layer = "KISO") {
    auto& ref = context.reference;
    ref.attributes().lineColor = static_cast<std::int16_t>(colour);
    ref.attributes().lineWidth = static_cast<std::int16_t>(width);
    const ElementNo no = ref.addLine(a, b);
    ref.setUserText(no, 0, layer);
    return no;
  }
  // The closed figure of the points (the last joined to the first) as separate lines.
  std::vector<ElementNo> figure(const std::vector<Point>& corners, int colour = 7) {
    std::vector<ElementNo> out;
    for (std::size_t i = 0; i < corners.size(); ++i)
      out.push_back(line(corners[i], corners[(i + 1) % corners.size()], colour));
    return out;
  }
  std::vector<ElementNo> rect(Point centre, double w, double h, int colour = 7) {
    return figure({{centre.x - w / 2, centre.y - h / 2},
                   {centre.x + w / 2, centre.y - h / 2},
                   {centre.x + w / 2, centre.y + h / 2},
                   {centre.x - w / 2, centre.y + h / 2}},
                  colour);
  }
  ElementNo circle(Point centre, double r) {
    const ElementNo no = context.reference.addCircle(centre, r);
    context.reference.setUserText(no, 0, "KISO");
    return no;
  }

  EditorContext context;
  RefPlan files;
};

}  // namespace planeditor::model::reference::testing
