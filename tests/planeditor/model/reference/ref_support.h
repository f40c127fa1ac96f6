#pragma once
// A plan data set in a temporary folder with the storeys F, 1, B3, R and PR, for the reference
// drawing's tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/text/cp932.h"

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

// An SFC file (CP932) of the layers (coded 1, 2, ... in turn) and the feature comments given.
inline std::string sfcFile(const std::vector<std::string>& layers, const std::vector<std::string>& features) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('t.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','t','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  int n = 0;
  auto add = [&](const std::string& f) { s += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n"; };
  for (const auto& l : layers) add("layer_feature(\\'" + l + "\\','1')");
  for (const auto& f : features) add(f);
  return platform::text::utf8ToCp932(s + "ENDSEC;\nEND-ISO-10303-21;\n");
}
// A white continuous line of the thinnest width on the layer of that code.
inline std::string sfcLine(double x1, double y1, double x2, double y2, int layer = 1) {
  auto n = [](double v) { return "'" + std::to_string(v) + "'"; };
  return "line_feature('" + std::to_string(layer) + "','8','1','1'," + n(x1) + "," + n(y1) + "," + n(x2) + "," + n(y2) +
         ")";
}

}  // namespace planeditor::model::reference::testing
