#include "planeditor/model/reference/ref_join.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace planeditor::model::reference {

namespace cad = platform::cad;
using cad::Document;
using cad::Element;
using cad::ElementNo;
using cad::MaskKind;
using cad::Point;

double foldedDirection(Point a, Point b) {
  double d = std::atan2(a.y - b.y, a.x - b.x) * 180 / std::numbers::pi;
  d = std::fmod(d, 180.0);
  if (d < 0) d += 180;
  if (d >= 180) d -= 180;
  return d;
}

bool sameDirection(double a, double b) {
  double d = std::fabs(a - b);
  d = std::min(d, 180 - d);
  return d <= kJoinAngleTolerance;
}

namespace {

double length(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool namesOutsideLayer(const std::string& name) {
  std::string up = name;
  for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up.find("OUT_LAY") != std::string::npos;
}

// The palette entries of the same colour as entry c; a colour whose 24 bits inverted are the
// background's also takes the entries drawn in the background colour.
std::vector<int> colourClass(const Document& ref, int c) {
  const std::uint32_t rgb = ref.paletteColor(c) & 0xFFFFFF;
  const std::uint32_t back = ref.paletteColor(0) & 0xFFFFFF;
  const bool complement = (~rgb & 0xFFFFFF) == back;
  std::vector<int> out;
  for (int i = 0; i < cad::kPaletteSize; ++i) {
    const std::uint32_t x = ref.paletteColor(i) & 0xFFFFFF;
    if (x == rgb || (complement && x == back)) out.push_back(i);
  }
  return out;
}

struct Record {
  ElementNo no;
  Point a, b;
  double direction;
};

}  // namespace

JoinCounts joinRefLines(Document& ref, int layer) {
  JoinCounts counts;
  try {
    ref.clearElementMask();
    ref.setElementMask(MaskKind::Types, {static_cast<int>(cad::ElementType::Line)});
    ref.setElementMask(MaskKind::Layers, {layer});
    std::vector<Record> records;
    for (ElementNo no : ref.maskedElements()) {
      const Element& e = *ref.element(no);
      if (e.points.size() < 2 || length(e.points[0], e.points[1]) <= kJoinMinLength) continue;
      records.push_back({no, e.points[0], e.points[1], foldedDirection(e.points[0], e.points[1])});
    }
    std::vector<ElementNo> selected;
    for (Record& r : records) {
      // A record's line may have gone as the partner of an earlier one.
      bool again = true;
      while (again && r.no != 0 && ref.exists(r.no)) {
        again = false;
        // Map nodes stay where they are while others are added or removed.
        const Element& own = *ref.element(r.no);
        ref.clearElementMask();
        ref.setElementMask(MaskKind::Types, {static_cast<int>(cad::ElementType::Line)});
        ref.setElementMask(MaskKind::Layers, {layer});
        ref.setElementMask(MaskKind::Colors, colourClass(ref, own.attr.lineColor));
        ref.setElementMask(MaskKind::LineTypes, {own.attr.lineType});
        ref.setElementMask(MaskKind::LineWidths, own.attr.lineWidth <= 1 ? std::vector<int>{0, 1}
                                                                           : std::vector<int>{own.attr.lineWidth});
        ref.maskedSelect({r.a.x, r.a.y, r.a.x, r.a.y}, kJoinPointTolerance, false);
        ref.maskedSelect({r.b.x, r.b.y, r.b.x, r.b.y}, kJoinPointTolerance, true);
        selected = ref.selectElements();
        ref.clearSelect();
        const double l1 = length(r.a, r.b);
        // Positions along the record's line, from its first end.
        const double ux = (r.b.x - r.a.x) / l1, uy = (r.b.y - r.a.y) / l1;
        auto along = [&](Point p) { return (p.x - r.a.x) * ux + (p.y - r.a.y) * uy; };
        for (ElementNo other : selected) {
          if (other == r.no || !ref.exists(other)) continue;
          const Element& o = *ref.element(other);
          if (o.points.size() < 2) continue;
          const Point c = o.points[0], d = o.points[1];
          if (!sameDirection(r.direction, foldedDirection(c, d))) continue;
          const double l2 = length(c, d);
          const double sc = along(c), sd = along(d);
          const double lo = std::min(sc, sd), hi = std::max(sc, sd);
          const double tol = kJoinPointTolerance + 1e-9 * std::max(l1, l2);
          const bool otherWithin = lo >= -tol && hi <= l1 + tol;
          const bool ownWithin = lo <= tol && hi >= l1 - tol;
          if (otherWithin || ownWithin) {
            // One lies within the other: the shorter goes (the partner when both are alike).
            if (ownWithin && l1 < l2) {
              ref.remove({r.no});
              r.no = 0;
              ++counts.removed;
              break;
            }
            ref.remove({other});
            ++counts.removed;
            continue;
          }
          // They continue each other or overlap in part: the line from the record's outer end
          // to the partner's.
          const Point from = hi > l1 ? r.a : r.b;
          const Point to = hi > l1 ? (sc > sd ? c : d) : (sc < sd ? c : d);
          Element joined = own;
          joined.points = {from, to};
          joined.userArea = {};
          joined.group.clear();
          const std::string otherName = o.userArea.text(0);
          if (!namesOutsideLayer(otherName)) joined.userArea.setText(0, otherName);
          else joined.userArea = own.userArea;
          const ElementNo made = ref.addElement(std::move(joined));
          if (made == 0) break;
          ref.remove({r.no, other});
          ++counts.joined;
          r = {made, from, to, r.direction};
          again = true;
          break;
        }
      }
    }
    ref.clearElementMask();
    ref.clearSelect();
  } catch (...) {
    ref.clearElementMask();
    ref.clearSelect();
    throw;
  }
  return counts;
}

}  // namespace planeditor::model::reference
