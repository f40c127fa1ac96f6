// The grid lists of the earthwork calculation and the position labels, over a grid X1–X5 (0 to
// 24000 by 6000) and Y1–Y4 (0 to 15000 by 5000).
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "planeditor/calc/earthwork/soil_grid_lists.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace mg = planeditor::model::grid;
using ce::GridBracket;

const std::vector<std::string> kX{"X1", "X2", "X3", "X4", "X5"};
const std::vector<std::string> kY{"Y1", "Y2", "Y3", "Y4"};

TEST(SoilBracketLabel, OnBetweenBeforeAndBeyondTheLines) {
  struct Case {
    GridBracket b;
    bool x;
    const char* want;
  } cases[] = {
      {{1, -1}, true, "X2"},   {{0, 1}, false, "Y1-Y2"}, {{-1, 0}, true, "X1<-"}, {{4, 4}, true, "X5->"},
      {{-1, 0}, false, "Y1-"}, {{3, 3}, false, "Y4+"},   {{1, 2}, true, "X2-X3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ce::bracketLabel(c.b, c.x ? kX : kY, c.x), c.want) << c.want;
  // No line on either side is no position at all, so there is no label.
  EXPECT_FALSE(ce::bracketLabel({-1, -1}, kX, true));
  EXPECT_FALSE(ce::bracketLabel({7, -1}, kX, true)) << "an index past the names";
}

// An intersection with its labels derived from the brackets, left empty where a bracket gives
// none.
ce::SoilCrospInf point(double x, double y, GridBracket xb, GridBracket yb) {
  ce::SoilCrospInf c;
  c.x = x;
  c.y = y;
  c.xb = xb;
  c.yb = yb;
  c.xLabel = ce::bracketLabel(xb, kX, true).value_or("");
  c.yLabel = ce::bracketLabel(yb, kY, false).value_or("");
  return c;
}

TEST(SoilLineMemberLabels, FromTheEndsBracketsWithTheOutsideMarkers) {
  // The label runs from the lower line of the first bracket to the upper line of the last,
  // whichever end was drawn first. Between X1/X2 and between X2/X3 give "X1-X3". A start before X1
  // gives "X1<-", a dash and "X2", hence "X1<--X2". The number is 0 on a Y line and 1 on an X
  // line. On an auxiliary line it is 2 inside the grid and 3 once a position lies outside it.
  struct Case {
    const char* name;
    ce::SoilCrospInf s, e;
    int lineKind;
    ce::SoilLabels want;
  } cases[] = {
      {"along Y2 from between X1/X2 to beyond X5", point(3000, 5000, {0, 1}, {1, -1}),
       point(26000, 5000, {4, 4}, {1, -1}), mg::kYLine, {"X1-X5->", "Y2", 0}},
      {"the same drawn from its far end", point(26000, 5000, {4, 4}, {1, -1}), point(3000, 5000, {0, 1}, {1, -1}),
       mg::kYLine, {"X1-X5->", "Y2", 0}},
      {"along X3 from Y1 to Y3", point(12000, 0, {2, -1}, {0, -1}), point(12000, 10000, {2, -1}, {2, -1}), mg::kXLine,
       {"X3", "Y1-Y3", 1}},
      {"an auxiliary line inside the grid", point(12000, 2000, {2, -1}, {0, 1}), point(18000, 2000, {3, -1}, {0, 1}),
       mg::kAuxAlongX, {"X3-X4", "Y1-Y2", 2}},
      {"an auxiliary line from before X1", point(-2000, 2000, {-1, 0}, {0, 1}), point(6000, 2000, {1, -1}, {0, 1}),
       mg::kAuxAlongX, {"X1<--X2", "Y1-Y2", 3}},
      {"an auxiliary line wholly beyond Y4", point(3000, 17000, {0, 1}, {3, 3}), point(9000, 17000, {1, 2}, {3, 3}),
       mg::kAuxAlongX, {"X1-X3", "Y4+", 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ce::lineMemberLabels(c.s, c.e, c.lineKind, kX, kY), c.want) << c.name;
}

// The Y lines first and then the X lines, the order in which the lists hold them. Just the
// coordinate that places each line is set; the other stays at its default.
std::vector<ce::SoilBlineInf> gridLines() {
  std::vector<ce::SoilBlineInf> lines;
  for (int j = 0; j < 4; ++j) {
    ce::SoilBlineInf l;
    l.kind = mg::kYLine;
    l.name = kY[static_cast<std::size_t>(j)];
    l.y1 = l.y2 = 5000.0 * j;
    lines.push_back(l);
  }
  for (int i = 0; i < 5; ++i) {
    ce::SoilBlineInf l;
    l.kind = mg::kXLine;
    l.name = kX[static_cast<std::size_t>(i)];
    l.x1 = l.x2 = 6000.0 * i;
    lines.push_back(l);
  }
  return lines;
}

TEST(SoilAreaLabels, TheBoxBetweenTheLinesAroundIt) {
  // Each side goes out to the nearest line that encloses it. x from 20000 to 30000 starts at X4
  // (18000) and ends past X5 (24000), giving "X4-X5->". A box wholly outside names the one border
  // line, and "Y1--Y2" is "Y1-", a dash and "Y2". The number is 1 as soon as a side lies outside
  // the grid.
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    ce::SoilLabels want;
  } cases[] = {
      {"one bay", 0, 0, 6000, 5000, {"X1-X2", "Y1-Y2", 0}},
      {"from between X4 and X5 to beyond X5", 20000, 1000, 30000, 4000, {"X4-X5->", "Y1-Y2", 1}},
      {"wholly beyond X5", 25000, 1000, 30000, 4000, {"X5->", "Y1-Y2", 1}},
      {"wholly below Y1", 1000, -4000, 5000, -1000, {"X1-X2", "Y1-", 1}},
      {"below Y1 up to Y2", 1000, -4000, 5000, 4000, {"X1-X2", "Y1--Y2", 1}},
      {"above Y3 beyond Y4", 1000, 12000, 5000, 17000, {"X1-X2", "Y3-Y4+", 1}},
      {"lines crossing the box are passed over", 1000, 1000, 13000, 11000, {"X1-X4", "Y1-Y4", 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ce::areaLabels(c.x1, c.y1, c.x2, c.y2, gridLines()), c.want) << c.name;
  auto noX = gridLines();
  // Keeps the first four entries, which are the Y lines.
  noX.resize(4);
  EXPECT_FALSE(ce::areaLabels(0, 0, 6000, 5000, noX)) << "Y lines without X lines";
  EXPECT_FALSE(ce::areaLabels(0, 0, 6000, 5000, {})) << "an empty list";
}

TEST(SoilCrospOrder, GridCrossingsInGridOrderThenTheOthersByYThenX) {
  std::vector<ce::SoilCrospInf> read;
  auto cross = [](int i, int j) {
    auto c = point(6000.0 * i, 5000.0 * j, {i, -1}, {j, -1});
    c.pointKind = 1;
    c.pointFlag = 0;
    // The id shows the place: 100 + 10 × row + column, so 110 is X1 on Y2.
    c.id = 100 + j * 10 + i;
    return c;
  };
  auto other = [](double x, double y, int id) {
    auto c = point(x, y, {0, 1}, {0, 1});
    c.pointKind = 4;
    c.pointFlag = 1;
    c.id = id;
    return c;
  };
  // Read in mixed order, so that the expected order cannot come from the reading. The crossings
  // run along X within each Y row, then come the others from the lowest Y.
  read.push_back(other(3000, 2000.5, 1));
  read.push_back(cross(1, 1));
  read.push_back(other(2000, 2000, 2));
  read.push_back(cross(0, 1));
  read.push_back(cross(1, 0));
  read.push_back(cross(0, 0));
  read.push_back(other(1000, 1000, 3));
  const auto ordered = ce::orderCrosps(read, 2, 2);
  ASSERT_TRUE(ordered);
  std::vector<int> ids;
  for (const auto& c : *ordered) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{100, 101, 110, 111, 3, 2, 1})) << "Y within 1 orders by X";

  // Each place of the grid can hold one crossing, so a second one makes the whole ordering fail
  // and none is dropped silently.
  read.push_back(cross(0, 0));
  EXPECT_FALSE(ce::orderCrosps(read, 2, 2)) << "two grid crossings on one place";
}

// The lines through each intersection are those whose points hold it, in list order, with its
// first place on each; a point outside the list is looked for among the line's points.
TEST(SoilLinesThrough, TheLinesHoldingEachPointWithItsFirstPlace) {
  ce::SoilGridLists grid;
  // The number of intersections is what matters here; their coordinates stay at the defaults.
  grid.crosps.resize(4);
  grid.blines.resize(3);
  grid.blines[0].points = {0, 1, 2};
  // The -1 is a place on the line without an intersection. It keeps its position but belongs to no
  // point.
  grid.blines[1].points = {3, 1, -1};
  grid.blines[2].points = {1, 3, 1};  // a point met twice keeps its first place
  const ce::SoilLinesThrough through(grid);
  ASSERT_EQ(through.at(1).size(), 3u);
  EXPECT_EQ(through.at(1)[0].line, 0);
  EXPECT_EQ(through.at(1)[0].position, 1);
  EXPECT_EQ(through.at(1)[1].line, 1);
  EXPECT_EQ(through.at(1)[1].position, 1);
  EXPECT_EQ(through.at(1)[2].line, 2);
  EXPECT_EQ(through.at(1)[2].position, 0);
  EXPECT_EQ(through.at(2).size(), 1u);
  // Point 4 is one past the list and -1 is before it: both give an empty list.
  EXPECT_TRUE(through.at(4).empty());
  EXPECT_TRUE(through.at(-1).empty());
  // Compares each line and point with a plain search. -1 is found at place 2 of the second line,
  // although it is no valid intersection, and 5 is on no line and gives -1.
  for (int line = 0; line < 3; ++line)
    for (const int point : {-1, 0, 1, 2, 3, 5}) {
      const auto& points = grid.blines[static_cast<std::size_t>(line)].points;
      const auto it = std::find(points.begin(), points.end(), point);
      EXPECT_EQ(through.position(line, point), it == points.end() ? -1 : static_cast<int>(it - points.begin()))
          << line << " " << point;
    }
}

TEST(SoilGridLists, ALineByKindAndIdTheFirstOfTwo) {
  ce::SoilGridLists grid;
  // X2 is entered twice, at places 2 and 4, and the search must return 2 with and without the
  // index.
  for (const auto& [kind, id] : std::vector<std::pair<int, int>>{{-2, 1}, {-1, 1}, {-1, 2}, {3, 7}, {-1, 2}, {5, 1}}) {
    grid.blines.emplace_back();
    grid.blines.back().kind = kind;
    grid.blines.back().id = id;
  }
  struct Case {
    int kind, id, want;
  } cases[] = {{-2, 1, 0}, {-1, 1, 1}, {-1, 2, 2}, {3, 7, 3}, {5, 1, 5}, {-2, 2, -1}, {4, 7, -1}, {0, 0, -1}};
  // Lists made by hand are walked; indexed, the same lines are found.
  for (const bool indexed : {false, true}) {
    // The index is made from the lines as they stand, so it is built after the list is filled.
    if (indexed) grid.indexLines();
    for (const Case& c : cases) EXPECT_EQ(grid.lineOf(c.kind, c.id), c.want) << indexed << " " << c.kind << " " << c.id;
  }
}

TEST(SoilGridLists, ReadFromTheDrawingInOrderWithTheirLabels) {
  platform::cad::Document soil;
  planeditor::model::makeSoilLayers(soil);
  mg::GridModel grid;
  mg::GridOps ops(soil, grid);
  mg::BlineRecord r;
  r.xPos = {0, 6000, 12000, 18000, 24000};
  r.yPos = {0, 5000, 10000, 15000};
  r.xNames = kX;
  r.yNames = kY;
  // Draws the lines and crossings and fills the grid model, and the lists below need both to
  // agree.
  ASSERT_TRUE(ops.makeGridLines(r));
  std::string why;
  const auto lists = ce::makeSoilGridLists(soil, ops, grid, &why);
  ASSERT_TRUE(lists) << why;
  // Five X lines by four Y lines give 20 crossings. They are numbered along X first, so X2/Y2 is 1
  // × 5 + 1 = 6.
  ASSERT_EQ(lists->crosps.size(), 20u);
  EXPECT_EQ(lists->lineIds.size(), lists->blines.size()) << "the lines are indexed";
  for (std::size_t i = 0; i < lists->blines.size(); ++i)
    EXPECT_EQ(lists->lineOf(lists->blines[i].kind, lists->blines[i].id), static_cast<int>(i)) << lists->blines[i].name;
  EXPECT_EQ(lists->crosps[0].xLabel, "X1");
  EXPECT_EQ(lists->crosps[0].yLabel, "Y1");
  EXPECT_EQ(lists->crosps[6].xLabel, "X2");
  EXPECT_EQ(lists->crosps[6].yLabel, "Y2");
  ASSERT_EQ(lists->blines.size(), 9u);
  EXPECT_EQ(lists->blines[0].kind, mg::kYLine);
  EXPECT_EQ(lists->blines[0].name, "Y1");
  EXPECT_EQ(lists->blines[4].kind, mg::kXLine);
  EXPECT_EQ(lists->blines[4].name, "X1");
  EXPECT_EQ(lists->blines[1].points, (std::vector<int>{5, 6, 7, 8, 9})) << "Y2's crossings in order";

  // The drawing keeps its five X lines while the grid model now has four, and such a mismatch
  // gives no lists.
  grid.x.pop_back();
  EXPECT_FALSE(ce::makeSoilGridLists(soil, ops, grid)) << "more X lines drawn than defined";
  mg::GridModel none;
  platform::cad::Document empty;
  planeditor::model::makeSoilLayers(empty);
  mg::GridOps emptyOps(empty, none);
  EXPECT_FALSE(ce::makeSoilGridLists(empty, emptyOps, none)) << "no intersection";
}

}  // namespace
