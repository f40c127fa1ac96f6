/*
 * Turns the model's overall excavations into tab-separated lines of text. allRootText walks the
 * floors and their entries, takes the first polygon of an entry's group, measures it and has
 * allRootLine build the fields. Drawing lengths are in millimetres; the line gives areas, lengths
 * and volumes in metre units through roundEx2 and plainNumber, while the depth is written as
 * stored. An entry that fails a step adds its reason to skipped instead of a line, and the walk
 * goes on.
 */
#include "planeditor/calc/earthwork/all_root_calc.h"

#include <cmath>
#include <cstdio>

#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

using platform::cad::Point;

AllRootMeasures allRootMeasures(const std::vector<Point>& points) {
  AllRootMeasures m;
  if (points.size() < 2) return m;
  // The absolute value drops any sign that the drawing direction gives the area.
  m.area = std::fabs(platform::cad::geom::polyArea(points));
  // The edges as the polyline holds them: an overall excavation is drawn closed on its first
  // point, a retaining line open, and its length has no edge back to its start.
  for (std::size_t j = 0; j + 1 < points.size(); ++j) {
    const double d = std::hypot(points[j + 1].x - points[j].x, points[j + 1].y - points[j].y);
    m.longestEdge = std::max(m.longestEdge, d);
    m.perimeter += d;
  }
  return m;
}

std::optional<std::vector<Point>> allRootOutline(const platform::cad::Document& soil, const std::string& group) {
  for (const platform::cad::ElementNo no : soil.groupElements(group)) {
    const platform::cad::Element* e = soil.element(no);
    if (e && e->type == platform::cad::ElementType::Polygon) return e->points;
  }
  return std::nullopt;
}

double roundEx2(double v) {
  // A hundredth's decimal error (12.345 held as 12.34499…) must not decide the half.
  const double scaled = v * 100;
  const double r = std::round(scaled);
  // 12.345 scales to within 1e-9 of 1234.5, so ceil takes it to 1235 and the result is 12.35;
  // -0.125 scales to -12.5, which floor takes to -13 and so to -0.13.
  if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9)
    return (scaled < 0 ? std::floor(scaled) : std::ceil(scaled)) / 100;
  return r / 100;
}

std::string plainNumber(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::optional<std::string> allRootLine(ew::I4 id, const std::string& floorName, const ew::SoilAllRootInf& r,
                                       const AllRootMeasures& m, std::string* reason) {
  // Guards the division am / em below: fewer than two points, or points that all coincide, leave
  // the longest edge at 0.
  if (m.longestEdge <= 0) {
    if (reason) *reason = "外形無し";
    return std::nullopt;
  }
  // A 20 m by 10 m outline with depth 1500 has am 200 and em 20, so the rectangle is 20 by 200 /
  // 20 = 10 and the volume 200 * 1500 / 1000 = 300. The quotient and the volume start from the
  // unrounded values, so rounding errors do not add up.
  const double am = m.area / 1'000'000, em = m.longestEdge / 1000;
  const std::string fields[] = {std::to_string(id),
                                floorName,
                                plainNumber(roundEx2(am)),
                                plainNumber(roundEx2(em)),
                                plainNumber(roundEx2(am / em)),
                                plainNumber(r.depth),
                                plainNumber(roundEx2(am * r.depth / 1000)),
                                plainNumber(roundEx2(m.perimeter / 1000)),
                                std::to_string(r.retainQty),
                                r.name,
                                std::to_string(r.emptyVolume),
                                std::to_string(r.retainLine)};
  std::string line;
  for (const std::string& f : fields) line += f + '\t';
  return line;
}

bool allRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors) {
    for (const SoilCalcEntry* e : model.entriesOf(floor.index, ew::kSoilAllRoot)) {
      if (!e->record || e->record->kind != ew::kSoilAllRoot) {
        skipped.push_back({e->kind, e->id, floor.name, "記録読込不可"});
        continue;
      }
      std::string reason;
      const auto outline = model.soil ? allRootOutline(*model.soil, e->group) : std::nullopt;
      if (!outline) {
        skipped.push_back({e->kind, e->id, floor.name, "外形無し"});
        continue;
      }
      const auto line = allRootLine(e->id, floor.name, e->record->allRoot(), allRootMeasures(*outline), &reason);
      if (!line) {
        skipped.push_back({e->kind, e->id, floor.name, reason});
        continue;
      }
      // CR LF is added here because allRootLine returns the bare line.
      text += *line + "\r\n";
    }
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
