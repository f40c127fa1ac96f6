/*
 * Checks which lines joinRefLines merges into one and which it leaves alone. A case is a list of
 * pieces that run draws on layer 10 of a fresh document, joins and hands back as sorted pairs of
 * ends, so the tests compare geometry and not the sense or order of drawing. The first test covers
 * the rules on small drawings, the second the comparison of directions, and the last one very long
 * lines and coordinates at or past the limit.
 */
#include "planeditor/model/reference/ref_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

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

// The result is sorted and each pair starts at its end with the smaller x, then the smaller y.
// Expected lists are compared with it index by index, so they have to be written in that same
// order.
std::vector<std::pair<Point, Point>> run(const std::vector<Piece>& pieces, std::string* firstName = nullptr) {
  cad::Document d;
  d.setLayerInfo(10, "1", true, true, true);
  for (const auto& p : pieces) {
    // addLine takes the colour from the document's attributes, so it is set before each line; the
    // source layer name goes into user text 0 afterwards, as it needs the element number.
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
    // This is the first line in the layer's own order, taken before the sort below, so a name is
    // meaningful mainly where a single line is left.
    if (firstName && out.size() == 1) *firstName = e.userArea.text(0);
  }
  std::sort(out.begin(), out.end(), [](auto& l, auto& r) { return std::tie(l.first.x, l.first.y, l.second.x) < std::tie(r.first.x, r.first.y, r.second.x); });
  return out;
}

// Two names decide the first two cases: OUT_LAY1 gives way to WALL, and AXIS stays against
// out_lay3, so the prefix counts in either case of letters. Length matters too: a piece of 80
// joins a line of 500, but two pieces of 80 stay apart.
TEST(RefJoin, PiecesOfOneLineBecomeOneAndInnerPiecesGo) {
  // The point (s, s) is then 1000 from the origin, so the slanted case joins two pieces of 1000 at
  // 45 degrees.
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
    // A wrong count ends the test here, which keeps the indexing of both lists below in range.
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
  // From mid to far the angle is 179.5, so from far to mid it is 359.5, which folds back to 179.5.
  EXPECT_NEAR(foldedDirection(far, mid), 179.5, 1e-9);
  EXPECT_NEAR(foldedDirection(far, mid) - foldedDirection(mid, near), 0, 1e-9);
  // Directions wrap at 180: 0.5 and 179.5 are only 1 degree apart and agree, while 10 and 12 are 2
  // apart and do not.
  EXPECT_TRUE(sameDirection(0.5, 179.5));
  EXPECT_FALSE(sameDirection(10, 12));
  // Drawn mid→far and mid→near: 179.5 and 359.5 degrees.
  const auto got = run({{mid, far}, {mid, near}});
  ASSERT_EQ(got.size(), 1u);
}

// 20 separate pieces a little over 100 long, far from the rest: they size the join's cells.
std::vector<Piece> smallPieces() {
  std::vector<Piece> out;
  // Neighbours are 899.5 apart, so none of them join. With 20 of the 23 pieces at 100.5, that
  // length stays the median whatever the other three measure.
  for (int i = 0; i < 20; ++i) out.push_back({{1000.0 * i, -50000}, {1000.0 * i + 100.5, -50000}});
  return out;
}

TEST(RefJoin, LongAndFarFlungLinesJoinAsNearOnesDoOrStayWhenOutOfReach) {
  // A long line with a piece continuing it and a piece lying within its middle, whatever the
  // number of cells it crosses (cells are twice the pieces' median, 201).
  for (const double cells : {10.0, 63.0, 64.0, 65.0, 520.0, 1e4, 1e6, 4.9e6}) {
    for (const bool slanted : {false, true}) {
      SCOPED_TRACE(std::to_string(cells) + (slanted ? " slanted" : ""));
      const double l = 201 * cells;
      // Both directions are unit vectors, so the argument of at is a distance along the line.
      const Point d = slanted ? Point{0.6, 0.8} : Point{1, 0};
      const auto at = [&](double t) { return Point{d.x * t, d.y * t}; };
      auto pieces = smallPieces();
      pieces.push_back({at(0), at(l)});
      pieces.push_back({at(l), at(l + 150)});
      // Even the shortest line contains this piece: with 10 cells l is 2010 and the piece runs
      // from 1005 to 1305.
      pieces.push_back({at(l / 2), at(l / 2 + 300)});
      const auto got = run(pieces);
      // The 20 small pieces are left as they were and the three others have become one.
      ASSERT_EQ(got.size(), 21u);
      const auto joined = std::find_if(got.begin(), got.end(), [](auto& g) { return g.first.y > -50000; });
      ASSERT_NE(joined, got.end());
      EXPECT_NEAR(joined->first.x, 0, 1e-6 * l);
      EXPECT_NEAR(joined->second.x, at(l + 150).x, 1e-6 * l);
      EXPECT_NEAR(joined->second.y, at(l + 150).y, 1e-6 * l);
    }
  }
  // Lines within reach at its edge join; beyond it, or not numbers, they stay as they are.
  const double edge = kJoinFarthest;
  // Only the number of lines left is compared: 1 means the pieces joined, and as many as went in
  // means that they stayed apart.
  struct Reach {
    const char* name;
    std::vector<Piece> pieces;
    std::size_t left;
  };
  // One end out of reach is enough to keep a pair apart. In the case of the largest numbers, the
  // span from -1e308 to 1e308 is 2e308, more than a double holds, so a plain difference of the
  // ends would be infinite.
  const Reach reaches[] = {
      {"at the edge", {{{edge - 1200, 0}, {edge - 600, 0}}, {{edge - 600, 0}, {edge, 0}}}, 1},
      {"at the other edge", {{{0, -edge}, {0, -edge + 600}}, {{0, -edge + 600}, {0, -edge + 1200}}}, 1},
      {"one beyond", {{{edge - 1200, 0}, {edge - 600, 0}}, {{edge - 600, 0}, {edge + 100, 0}}}, 2},
      {"near the largest numbers",
       {{{-1e308, -1e308}, {1e308, 1e308}},
        {{1e308, 1e308}, {-1e308, 1e308}},
        {{-1e308, 0}, {1e308, 0}},
        {{1e308, 0}, {1.5e308, 0}}},
       4},
      {"no number", {{{0, 0}, {600, 0}}, {{600, 0}, {std::nan(""), 0}}}, 2},
  };
  for (const auto& r : reaches) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(run(r.pieces).size(), r.left);
  }
  // 53 short pieces beside one line 1e7 long continued by a piece.
  std::vector<Piece> pieces;
  // The short pieces make up 53 of the 55, so the median length is 0.5 beside a line of 1e7. They
  // lie 10 apart and do not join.
  for (int i = 0; i < 53; ++i) pieces.push_back({{0, 10.0 * i + 10}, {0.5, 10.0 * i + 10}});
  pieces.push_back({{0, 0}, {1e7, 0}});
  pieces.push_back({{1e7, 0}, {1e7 + 600, 0}});
  const auto got = run(pieces);
  ASSERT_EQ(got.size(), 54u);
  // The joined line sorts first because its y of 0 is below the 10 of the lowest short piece. The
  // comparison can be exact, as a double holds 1e7 + 600 without rounding.
  EXPECT_EQ(got.front(), (std::pair<Point, Point>{{0, 0}, {1e7 + 600, 0}}));
}

}  // namespace
}  // namespace planeditor::model::reference
