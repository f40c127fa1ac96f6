#pragma once
// Overall excavations (kind 36, retaining lines included): one "DK010.CSV" line each, with the
// outline's area, an equivalent rectangle, the depth, the volume and the perimeter.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "platform/cad/element.h"

namespace planeditor::calc::earthwork {

// Area (mm²), longest edge and perimeter (mm) of the outline: the edges between its points one
// after the other, as the polyline holds them (closed on its first point for an overall
// excavation, open for a retaining line).
struct AllRootMeasures {
  double area = 0, longestEdge = 0, perimeter = 0;
};
AllRootMeasures allRootMeasures(const std::vector<platform::cad::Point>& points);

// The first polygon of the group; nullopt when it has none.
std::optional<std::vector<platform::cad::Point>> allRootOutline(const platform::cad::Document& soil,
                                                                const std::string& group);

// Rounded to two decimals, halves away from zero.
double roundEx2(double v);
// Up to 15 significant digits, no trailing zeros, no leading blank.
std::string plainNumber(double v);

// A line of an earthwork file: each field followed by a tab.
class SoilFields {
 public:
  SoilFields& add(const std::string& f) {
    text_ += f;
    text_ += '\t';
    return *this;
  }
  SoilFields& num(double v) { return add(plainNumber(v)); }
  SoilFields& whole(long long v) { return add(std::to_string(v)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The line without its CR LF; nullopt (with the reason) when the outline gives no rectangle.
std::optional<std::string> allRootLine(ew::I4 id, const std::string& floorName, const ew::SoilAllRootInf& record,
                                       const AllRootMeasures& m, std::string* reason = nullptr);

// The whole "DK010.CSV" text; parts left out are added to skipped.
bool allRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
