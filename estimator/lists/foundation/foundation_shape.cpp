#include "estimator/lists/foundation/foundation_shape.h"

namespace estimator::lists::foundation {

namespace {

using Poly = std::vector<ShapePoint>;

Poly rect(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

// A horizontal dimension under (or over) a span, its name beyond the line.
ShapeDimension across(const std::string& name, double x1, double x2, double y, double labelDy) {
  return {name, {x1, y}, {x2, y}, {(x1 + x2) / 2, y + labelDy}};
}
// A vertical dimension beside a span, its name beside the line.
ShapeDimension down(const std::string& name, double x, double y1, double y2, double labelDx) {
  return {name, {x, y1}, {x, y2}, {x + labelDx, (y1 + y2) / 2}};
}

}  // namespace

std::vector<std::string> shapeDimensionNames(int entry) {
  switch (entry) {
    case 0: return {"長辺①", "短辺①", "高さ①", "長辺②", "短辺②", "高さ②"};
    case 1: return {"長辺①", "短辺①", "高さ①"};
    case 2: case 3: case 4: case 6: return {"長辺①", "短辺①", "高さ①", "長辺②", "短辺②"};
    case 5: return {"長辺①", "短辺①", "高さ①", "長辺②"};
    case 7: return {"短辺①", "短辺②", "高さ①", "高さ②"};
    case 8: return {"長辺①", "短辺①", "短辺②", "高さ①", "高さ②"};
    case 9: return {"短辺①", "短辺②", "高さ①", "高さ②", "高さ③"};
    case 10: return {"長辺①", "短辺①", "短辺②", "高さ①", "高さ②", "高さ③"};
    default: return {};
  }
}

ShapeDrawing foundationShape(int entry) {
  ShapeDrawing d;
  d.entry = entry;
  if (entry < 0 || entry > 10) return d;
  // The names the shape uses; a dimension is drawn only when its name is one of them.
  const std::vector<std::string> names = shapeDimensionNames(entry);
  const auto uses = [&names](const char* n) {
    for (const std::string& s : names)
      if (s == n) return true;
    return false;
  };
  const auto dim = [&](const ShapeDimension& s) {
    if (uses(s.name.c_str())) d.dimensions.push_back(s);
  };
  if (entry <= 6) {
    // Isolated footing: plan of the base ① with the upper part ② (where the shape has one),
    // section of the base, the upper tier and the column above it.
    d.outlines.push_back(rect(4, 22, 40, 72));  // plan ①
    Poly upperPlan;
    switch (entry) {
      case 0: case 3: upperPlan = rect(12, 32, 32, 62); break;  // centred tier
      case 2: upperPlan = rect(12, 32, 32, 62); break;           // sloped top seen from above
      case 4: upperPlan = rect(4, 32, 24, 62); break;            // to one side
      case 5: upperPlan = rect(12, 22, 32, 72); break;           // across the short side
      case 6: upperPlan = rect(4, 22, 24, 47); break;            // in a corner
      default: break;
    }
    if (!upperPlan.empty()) d.outlines.push_back(upperPlan);
    d.outlines.push_back(rect(18, 42, 26, 52));  // the column in plan
    // Section.
    const double baseTop = 62, baseBottom = 80;
    if (entry == 2) {
      d.outlines.push_back({{56, baseBottom}, {96, baseBottom}, {96, baseTop + 6}, {84, baseTop - 4}, {68, baseTop - 4},
                            {56, baseTop + 6}});
    } else {
      d.outlines.push_back(rect(56, baseTop, 96, baseBottom));
      if (entry != 1) {
        const double x1 = entry == 4 || entry == 6 ? 56 : 66, x2 = x1 + 20;
        d.outlines.push_back(rect(x1, baseTop - 12, x2, baseTop));
      }
    }
    d.outlines.push_back(rect(72, 24, 80, entry == 1 || entry == 2 ? baseTop - (entry == 2 ? 4 : 0) : baseTop - 12));
    dim(across("長辺①", 4, 40, 78, 8));
    dim(down("短辺①", 2, 22, 72, -1));
    dim(down("高さ①", 98, baseTop, baseBottom, 1));
    const ShapePoint p0 = upperPlan.empty() ? ShapePoint{} : upperPlan[0], p2 = upperPlan.empty() ? ShapePoint{} : upperPlan[2];
    if (!upperPlan.empty()) {
      dim(across("長辺②", p0.x, p2.x, 16, -6));
      dim(down("短辺②", 42, p0.y, p2.y, 1));
    }
    dim(down("高さ②", 98, baseTop - 12, baseTop, 1));
    return d;
  }
  // Continuous footing: plan of the strip (base ① with the stem ② along it), section of the
  // inverted T, and for I and J the foundation beam over it.
  d.outlines.push_back(rect(4, 22, 40, 62));   // plan, base width ①
  d.outlines.push_back(rect(4, 34, 40, 50));   // the stem
  const bool beam = entry >= 9;
  const double baseBottom = 84, baseTop = 72, stemTop = beam ? 52 : 36;
  d.outlines.push_back(rect(58, baseTop, 94, baseBottom));  // base ①
  d.outlines.push_back(rect(70, stemTop, 82, baseTop));     // stem ②
  if (beam) {
    d.outlines.push_back(rect(66, 22, 86, stemTop));  // the foundation beam
    d.notes.emplace_back("基礎梁", ShapePoint{76, 14});
  }
  dim(across("長辺①", 4, 40, 70, 8));
  dim(down("短辺①", 2, 22, 62, -1));
  dim(across("短辺①", 58, 94, 92, 6));
  dim(across("短辺②", 70, 82, stemTop - 4, -6));
  dim(down("高さ①", 97, baseTop, baseBottom, 1));
  dim(down("高さ②", 97, stemTop, baseTop, 1));
  dim(down("高さ③", 55, 22, stemTop, -1));
  return d;
}

}  // namespace estimator::lists::foundation
