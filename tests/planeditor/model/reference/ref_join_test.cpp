#include "planeditor/model/reference/ref_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
using cad::Point;

struct Piece {
  Point a, b;
  std::string layer = "L";
  int colour = 7;
};

struct JoinCase {
  const char* name;
  std::vector<Piece> pieces;
  std::vector<std::pair<Point, Point>> expected;  // the lines left, any order, either way round
  std::string firstName;                          // the source name of the first line left, when given
};

std::vector<std::pair<Point, Point>> run(const std::vector<Piece>& pieces, std::string* firstName = nullptr) {
  cad::Document d;
  d.setLayerInfo(10, "1", true, true, true);
  for (const auto& p : pieces) {
    d.attributes().lineColor = static_cast<std::int16_t>(p.colour);
    const auto no = d.addLine(p.a, p.b);
    d.setUserText(no, 0, p.layer);
  }
  joinRefLines(d, 10);
  std::vector<std::pair<Point, Point>> out;
  for (auto no : d.layerElements(10)) {
    const auto& e = *d.element(no);
    Point a = e.points[0], b = e.points[1];
    if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
    out.push_back({a, b});
    if (firstName && out.size() == 1) *firstName = e.userArea.text(0);
  }
  std::sort(out.begin(), out.end(), [](auto& l, auto& r) { return std::tie(l.first.x, l.first.y, l.second.x) < std::tie(r.first.x, r.first.y, r.second.x); });
  return out;
}

TEST(RefJoin, PiecesOfOneLineBecomeOneAndInnerPiecesGo) {
  const double s = 1000 / std::sqrt(2.0);
  const JoinCase cases[] = {
      {"end to end", {{{0, 0}, {500, 0}, "OUT_LAY1"}, {{500, 0}, {1200, 0}, "WALL"}}, {{{0, 0}, {1200, 0}}}, "WALL"},
      {"end to end, the other unnamed", {{{0, 0}, {500, 0}, "AXIS"}, {{500, 0}, {1200, 0}, "out_lay3"}}, {{{0, 0}, {1200, 0}}}, "AXIS"},
      {"a chain of three", {{{0, 0}, {500, 0}}, {{500, 0}, {900, 0}}, {{900, 0}, {1500, 0}}}, {{{0, 0}, {1500, 0}}}, ""},
      {"overlapping in part", {{{0, 0}, {1000, 0}}, {{800, 0}, {1500, 0}}}, {{{0, 0}, {1500, 0}}}, ""},
      {"inner piece", {{{0, 0}, {1000, 0}}, {{200, 0}, {400, 0}}}, {{{0, 0}, {1000, 0}}}, ""},
      {"short piece touching a long line", {{{0, 0}, {500, 0}}, {{500, 0}, {580, 0}}}, {{{0, 0}, {580, 0}}}, ""},
      {"two short pieces", {{{0, 0}, {80, 0}}, {{80, 0}, {160, 0}}}, {{{0, 0}, {80, 0}}, {{80, 0}, {160, 0}}}, ""},
      {"parallel 50 apart", {{{0, 0}, {1000, 0}}, {{500, 50}, {1500, 50}}}, {{{0, 0}, {1000, 0}}, {{500, 50}, {1500, 50}}}, ""},
      {"meeting at a corner", {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 800}}}, {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 800}}}, ""},
      {"other colours", {{{0, 0}, {500, 0}, "L", 1}, {{500, 0}, {1200, 0}, "L", 2}}, {{{0, 0}, {500, 0}}, {{500, 0}, {1200, 0}}}, ""},
      // White on the black background joins the black pieces too.
      {"white with black", {{{0, 0}, {500, 0}, "L", 7}, {{500, 0}, {1200, 0}, "L", 0}}, {{{0, 0}, {1200, 0}}}, ""},
      {"slanted", {{{0, 0}, {s, s}}, {{s, s}, {2 * s, 2 * s}}}, {{{0, 0}, {2 * s, 2 * s}}}, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::string name;
    const auto got = run(k.pieces, &name);
    ASSERT_EQ(got.size(), k.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first.x, k.expected[i].first.x, 1e-6);
      EXPECT_NEAR(got[i].first.y, k.expected[i].first.y, 1e-6);
      EXPECT_NEAR(got[i].second.x, k.expected[i].second.x, 1e-6);
      EXPECT_NEAR(got[i].second.y, k.expected[i].second.y, 1e-6);
    }
    if (!k.firstName.empty()) {
      EXPECT_EQ(name, k.firstName);
    }
  }
}

TEST(RefJoin, ALineAndItsReverseHalfAgreeModulo180) {
  // 179.5 and 359.5 degrees: one straight line drawn in two halves of opposite sense.
  const double r = 179.5 * std::numbers::pi / 180;
  const Point mid{1000, 0};
  const Point far{mid.x + 600 * std::cos(r), mid.y + 600 * std::sin(r)};
  const Point near{mid.x - 600 * std::cos(r), mid.y - 600 * std::sin(r)};
  EXPECT_NEAR(foldedDirection(far, mid), 179.5, 1e-9);
  EXPECT_NEAR(foldedDirection(far, mid) - foldedDirection(mid, near), 0, 1e-9);
  EXPECT_TRUE(sameDirection(0.5, 179.5));
  EXPECT_FALSE(sameDirection(10, 12));
  // Drawn mid→far and mid→near: 179.5 and 359.5 degrees.
  const auto got = run({{mid, far}, {mid, near}});
  ASSERT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace planeditor::model::reference
