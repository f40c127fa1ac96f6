#pragma once
// A plan data set in a temporary folder with the storeys F, 1, B3, R and PR, for the reference
// drawing's tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/reference_drawing.h"

namespace planeditor::model::reference::testing {

class RefPlan {
 public:
  RefPlan() {
    root = std::filesystem::temp_directory_path() /
           ("refdraw_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sys");
    std::filesystem::create_directories(root / "P01");
  }
  ~RefPlan() { std::filesystem::remove_all(root); }
  RefPlan(const RefPlan&) = delete;
  RefPlan& operator=(const RefPlan&) = delete;

  // Floors in table order: F, 1, B3, R, PR.
  void open(EditorContext& c) const {
    c.start = {(root / "sys").string(), (root / "P01").string(), "P01"};
    makePlanLayers(c.plan);
    start::StartData data;
    for (const char* name : {"F", "1", "B3", "R", "PR"})
      data.floors.push_back({name, name, c.plan.layerInfo(markLayerName(name))->number, 3000});
    c.setStartData(data);
  }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    const auto p = root / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  std::filesystem::path root;
};

// Makes the named storey the current one, its reference layer the one shown.
inline void showStorey(EditorContext& c, const std::string& name) {
  for (std::size_t i = 0; i < c.data.floors.size(); ++i)
    if (c.data.floors[i].floorName == name) c.curFlr = static_cast<int>(i);
  setRefCurFlr(c, c.currentFloor()->markLayerNo);
}

// A line on the current reference layer (the document's attributes) from the source layer.
inline platform::cad::ElementNo sourceLine(EditorContext& c, platform::cad::Point a, platform::cad::Point b,
                                           const std::string& layer) {
  const auto no = c.reference.addLine(a, b);
  auto area = c.reference.userArea(no);
  area.setText(0, layer);
  c.reference.setUserArea(no, area);
  return no;
}

inline std::string dxfEntities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}
inline std::string dxfLine(double x1, double y1, double x2, double y2, const std::string& layer = "WALL",
                           int colour = 7) {
  auto n = [](double v) { return std::to_string(v); };
  return "0\nLINE\n8\n" + layer + "\n62\n" + std::to_string(colour) + "\n10\n" + n(x1) + "\n20\n" + n(y1) +
         "\n11\n" + n(x2) + "\n21\n" + n(y2) + "\n";
}

}  // namespace planeditor::model::reference::testing
