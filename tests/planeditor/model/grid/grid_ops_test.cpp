/*
 * Checks the grid and auxiliary line operations by running GridOps on a small in-memory drawing,
 * then reading back both that drawing and the GridModel. The fixture owns the two and the GridOps
 * built on them, so a test can compare elements, their user areas and the model's entries after a
 * call. Each test makes a grid, then goes on to draw, name, move, hide or delete lines against it.
 * Lines and points are mostly followed by the id in their user area, because moving a line
 * replaces its element.
 */
#include "planeditor/model/grid/grid_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "planeditor/model/plan_layers.h"

namespace planeditor::model::grid {
namespace {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// Names count from 1 while the positions are indexed from 0. Line ids count from 1 as well, so
// xs[1] belongs to X2, the line findBline(kXLine, 2) returns.
BlineRecord gridOf(std::vector<double> xs, std::vector<double> ys) {
  BlineRecord r;
  r.xPos = xs;
  r.yPos = ys;
  for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("X" + std::to_string(i + 1));
  for (std::size_t i = 0; i < ys.size(); ++i) r.yNames.push_back("Y" + std::to_string(i + 1));
  return r;
}

class GridOpsTest : public ::testing::Test {
 protected:
  GridOpsTest() {
    makePlanLayers(plan);
    // The storeys are given by their mark layers. A FloorRef holds the index and that layer
    // together, so {1, 24} is the second entry here.
    model.floors = {{4, {}}, {24, {}}, {26, {}}};
  }
  GridOps& ops() {
    if (!ops_) ops_ = std::make_unique<GridOps>(plan, model);
    return *ops_;
  }
  void makeGrid(std::vector<double> xs, std::vector<double> ys) {
    BlineRecord r = gridOf(std::move(xs), std::move(ys));
    // One call with kXLine makes both families of lines from the record. ASSERT_TRUE returns from
    // this helper alone, so after a failure here the calling test still runs on without its grid.
    ASSERT_TRUE(ops().makeBline(kXLine, r).ok);
  }
  std::vector<ElementNo> onLayer(int layer, ElementType type, int kind = 0) const {
    std::vector<ElementNo> out;
    for (const ElementNo no : plan.layerElements(layer)) {
      const Element* e = plan.element(no);
      // Kind 0 accepts elements of any kind. It is tested first, so the user area is then not read
      // at all, as when dimensions are asked for.
      if (e->type == type && (kind == 0 || e->userArea.i2(0) == kind)) out.push_back(no);
    }
    return out;
  }
  // A two-point line between two places; the made line's element.
  Made twoPoint(Point a, Point b) {
    BlineRecord r;
    r.endX = {a.x, b.x};
    r.endY = {a.y, b.y};
    return ops().makeBline(kAuxTwoPoint, r);
  }
  Document plan;
  GridModel model;
  std::unique_ptr<GridOps> ops_;
};

TEST_F(GridOpsTest, ANewGridMakesLinesNamesPointsAndDimensionsAndClearsTheDrawing) {
  const ElementNo stray = plan.addLine({0, 0}, {5, 5});
  plan.setLayerInfo(199, "参照層", true, true, true);
  const ElementNo kept = plan.addLine({1, 1}, {2, 2});
  makeGrid({0, 6000, 12000}, {0, 5000});
  EXPECT_FALSE(plan.exists(stray));
  EXPECT_TRUE(plan.exists(kept));
  const auto xLines = onLayer(0, ElementType::Line, kXLine);
  const auto yLines = onLayer(0, ElementType::Line, kYLine);
  ASSERT_EQ(xLines.size(), 3u);
  ASSERT_EQ(yLines.size(), 2u);
  // A grid line's user area holds its kind in 2 bytes at 0, its id in 4 bytes at 2, its position
  // in 8 bytes at 6 and its name from 14. For X2 that reads as id 2, position 6000 and the text
  // X2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plan.userArea(xLines[i]).i4(2), i + 1);
  EXPECT_EQ(plan.userArea(xLines[1]).r8(6), 6000);
  EXPECT_EQ(plan.userArea(xLines[1]).text(14), "X2");
  EXPECT_EQ(onLayer(0, ElementType::Text, kGridName).size(), 10u);
  const auto points = onLayer(2, ElementType::Point, kPoint);
  ASSERT_EQ(points.size(), 6u);
  for (const ElementNo p : points) {
    EXPECT_EQ(plan.userArea(p).i2(6), kLinkGrid);
    EXPECT_EQ(plan.userArea(p).i2(8), kClassGridCross);
  }
  int horizontal = 0, vertical = 0;
  for (const ElementNo d : onLayer(0, ElementType::Dimension)) {
    const Element* e = plan.element(d);
    (std::abs(e->points[0].y - e->points[1].y) < 1e-9 ? horizontal : vertical)++;
  }
  // The sums are two rows of span dimensions plus two overall ones. Three X lines have 2 spans,
  // giving 2 + 2 + 1 + 1 = 6. Two Y lines have a single span, and the overall dimension is still
  // drawn as well, giving 4.
  EXPECT_EQ(horizontal, 2 + 2 + 1 + 1);
  EXPECT_EQ(vertical, 1 + 1 + 1 + 1);
  ASSERT_EQ(model.x.size(), 3u);
  EXPECT_EQ(model.y[1].position, 5000);
  // The grid runs DimOut × scale beyond its outer lines.
  const Element* x1 = plan.element(xLines[0]);
  EXPECT_DOUBLE_EQ(x1->points[0].y, -7000);
  EXPECT_DOUBLE_EQ(x1->points[1].y, 12000);
}

TEST_F(GridOpsTest, TwoPointLinesTakeTheirKindAndDirectionAndRefuseCoincidentEnds) {
  makeGrid({0, 6000}, {0, 5000});
  // With a last command set, a line equal to an existing one is refused with code 1. The next test
  // leaves lastCommand untouched, and there the same line is made twice.
  ops().lastCommand = 42;
  // These ends are about 0.71 apart and count as one place. The refusal has code 0, the same code
  // a line that was made has, so ok must be looked at before code.
  const Made almost = twoPoint({100, 100}, {100.5, 100.5});
  EXPECT_FALSE(almost.ok);
  EXPECT_EQ(almost.code, 0);
  // A difference of 0.4 in y still counts as running along X. The ends are stored in rising x:
  // given as 1000 then 0, they become 0 then 1000.
  const Made flat = twoPoint({1000, 2000}, {0, 2000.4});
  ASSERT_TRUE(flat.ok);
  const Element* line = plan.element(flat.elements[0]);
  EXPECT_EQ(plan.userArea(flat.elements[0]).i2(0), kAuxAlongX);
  EXPECT_LT(line->points[0].x, line->points[1].x);
  // Its crossing with both X lines got points; the new end points too.
  const auto on = ops().getCrospOnBline(flat.elements[0], false);
  ASSERT_TRUE(on);
  EXPECT_EQ(on->size(), 2u);  // the ends lie on X1 at x 0 and inside at x 1000
  // The same line again from a command is refused, and the ends made for it go again.
  const std::size_t before = plan.elementCount();
  const Made again = twoPoint({0, 2000.4}, {1000, 2000});
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.code, 1);
  EXPECT_EQ(plan.elementCount(), before);
}

TEST_F(GridOpsTest, BeforeAnyCommandAnEqualLineIsMadeAgain) {
  makeGrid({0, 6000}, {0, 5000});
  ASSERT_TRUE(twoPoint({0, 2500}, {6000, 2500}).ok);
  const Made second = twoPoint({0, 2500}, {6000, 2500});
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.code, 0);
}

TEST_F(GridOpsTest, PlacesAreFoundWithinTheirTolerances) {
  makeGrid({0, 6000, 12000, 18000}, {0, 5000});
  const auto at = ops().getBlineAtPoint({6000, 5000});
  ASSERT_TRUE(at);
  EXPECT_NE(at->xLine, 0);
  EXPECT_NE(at->yLine, 0);
  EXPECT_NE(at->point, 0);
  // A place 0.7 away from the crossing still counts for getBlineAtPoint, point included, but not
  // for getCrospAtPoint, which does accept 0.4. The two lookups are therefore not interchangeable.
  const auto near = ops().getBlineAtPoint({6000.7, 5000});
  ASSERT_TRUE(near);
  EXPECT_NE(near->point, 0);
  EXPECT_FALSE(ops().getCrospAtPoint({6000.7, 5000}));
  EXPECT_TRUE(ops().getCrospAtPoint({6000.4, 5000}));
  // The index pairs are the zero-based neighbours in the grid. Between X2 and X3, 9000 gives 1 and
  // 2. Past the last line both are the last index, so 20000 gives 3 and 3. Before the first line,
  // -100 gives -1 and 0. On a line, 6000 gives that line's index and then -1.
  struct Case {
    Point p;
    int x1, x2, y1, y2;
  } cases[] = {{{9000, 7000}, 1, 2, 1, 1}, {{20000, 9000}, 3, 3, 1, 1}, {{-100, -5}, -1, 0, -1, 0}, {{6000, 5000}, 1, -1, 1, -1}};
  for (const Case& c : cases) {
    int link = kLinkOther, cls = -1;
    ElementNo no = 0;
    if (!ops().getCrospAtPoint(c.p)) {
      ASSERT_EQ(ops().makeCrosp(c.p, link, cls, no), 0);
    }
    const auto found = ops().getCrospAtPoint(c.p);
    ASSERT_TRUE(found);
    const auto info = ops().getCrospInf(found->first);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->xIndex, c.x1) << c.p.x;
    EXPECT_EQ(info->xIndex2, c.x2) << c.p.x;
    EXPECT_EQ(info->yIndex, c.y1) << c.p.y;
    EXPECT_EQ(info->yIndex2, c.y2) << c.p.y;
  }
  // A free point on no line is of class 0, link -1.
  const auto loose = ops().getCrospInf(ops().getCrospAtPoint({9000, 7000})->first);
  EXPECT_EQ(loose->link, kLinkNone);
  EXPECT_EQ(loose->pointClass, kClassNone);
}

// The points read once by place give every line the points the walk of the layer gives.
TEST_F(GridOpsTest, PointsOnALineFoundByPlaceAreThoseOfTheWalk) {
  makeGrid({0, 6000, 12000}, {0, 5000, 10000});
  ASSERT_TRUE(twoPoint({0, 2500}, {12000, 2500}).ok);
  ASSERT_TRUE(twoPoint({0, 0}, {12000, 10000}).ok);  // across the grid
  ASSERT_TRUE(twoPoint({3000, -2000}, {3000, 12000}).ok);
  int link = kLinkOther, cls = -1;
  ElementNo loose = 0;
  ASSERT_EQ(ops().makeCrosp({9000, 7000}, link, cls, loose), 0);
  // Taken after the lines and the loose point are made: the points are read once here, and both
  // lookups must see the same set.
  const CrospPlaces places = ops().crospPlaces();
  EXPECT_TRUE(places.within({8999, 6999, 9001, 7001}) == std::vector<ElementNo>{loose});
  EXPECT_TRUE(places.within({-10, 20000, 10, 20010}).empty());
  int lines = 0;
  for (const int layer : {ops().gridLayer(), ops().auxLayer()})
    for (const ElementNo line : plan.layerElements(layer)) {
      const auto walked = ops().getCrospOnBline(line, true);
      const auto found = ops().getCrospOnBline(line, true, places);
      // The layers also hold elements that are no grid or auxiliary lines, such as names and
      // dimensions. Both lookups must agree on giving nothing for those.
      ASSERT_EQ(walked.has_value(), found.has_value()) << line;
      if (!walked) continue;
      ++lines;
      ASSERT_EQ(walked->size(), found->size()) << line;
      for (std::size_t i = 0; i < walked->size(); ++i) {
        EXPECT_EQ((*walked)[i].point, (*found)[i].point) << line;
        EXPECT_EQ((*walked)[i].crossing, (*found)[i].crossing) << line;
      }
    }
  // Three X lines, three Y lines and three auxiliary lines. The count proves that the loop
  // compared them and did not skip everything.
  EXPECT_EQ(lines, 9);
}

TEST_F(GridOpsTest, PointsAlongLinesComeInOrderAndIdsKeepRising) {
  makeGrid({0, 6000, 12000}, {0, 5000, 10000});
  const ElementNo x2 = ops().findBline(kXLine, 2);
  ASSERT_NE(x2, 0);
  const auto points = ops().getCrospOnBline(x2, true);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 3u);
  double last = -1e9;
  for (const auto& p : *points) {
    const double y = plan.element(p.point)->points[0].y;
    EXPECT_GT(y, last);
    last = y;
    EXPECT_EQ(plan.userArea(p.crossing).i2(0), kYLine);
  }
  const int next = ops().getNextBlineId(kPoint);
  // The 3 × 3 crossings took the ids 1 to 9.
  EXPECT_EQ(next, 10);
  // The point counter keeps rising past a deleted point; auxiliary ids are reused.
  const Made a = twoPoint({1000, 1000}, {1000, 4000});
  ASSERT_TRUE(a.ok);
  const int lineId = plan.userArea(a.elements[0]).i4(2);
  EXPECT_EQ(ops().getNextBlineId(kAuxAlongY), lineId + 1);
  const int topId = model.pointCounter;
  ASSERT_TRUE(ops().deleteBline(lineId, kAuxAlongY));
  EXPECT_EQ(ops().getNextBlineId(kAuxAlongY), lineId);
  // With element 0 the point is looked up by its id. The last point made for the line went with
  // it, but its id is not given out again: the next point gets topId + 1, while the line's own id
  // is free for reuse.
  EXPECT_FALSE(ops().getCrospInf(0, topId));
  int link = kLinkOther, cls = -1;
  ElementNo p = 0;
  ASSERT_EQ(ops().makeCrosp({3000, 3000}, link, cls, p), 0);
  EXPECT_EQ(plan.userArea(p).i4(2), topId + 1);
}

TEST_F(GridOpsTest, DeletingALineTakesItsNamesAndThePointsNoLongerNeeded) {
  makeGrid({0, 6000}, {0, 5000});
  BlineRecord r;
  // The line runs past both X lines, so it gets points at x 0 and 6000 but none at its free ends:
  // 4 + 2 = 6. Deleting it takes those two away again.
  r.endX = {-1000, 7000};
  r.endY = {2500, 2500};
  int kind = kAuxAlongX;
  ElementNo line = 0;
  ASSERT_EQ(ops().makeHline(kind, r, line), 0);
  const int id = plan.userArea(line).i4(2);
  ASSERT_TRUE(ops().makeBlineName(id, kAuxAlongX, "a1"));
  EXPECT_EQ(ops().getBlineNameElm(id, kAuxAlongX).texts.size(), 2u);
  EXPECT_EQ(onLayer(2, ElementType::Point).size(), 6u);
  ASSERT_TRUE(ops().deleteHline(id, kAuxAlongX, false));
  EXPECT_EQ(onLayer(1, ElementType::Text).size(), 0u);
  EXPECT_EQ(onLayer(2, ElementType::Point).size(), 4u);  // the grid crossings stay
  EXPECT_FALSE(ops().deleteBline(1, kXLine));
}

TEST_F(GridOpsTest, AnEmptyNameRemovesBothTexts) {
  makeGrid({0, 6000}, {0, 5000});
  const Made m = twoPoint({1000, 0}, {1000, 5000});
  const int id = plan.userArea(m.elements[0]).i4(2);
  ASSERT_TRUE(ops().makeBlineName(id, kAuxAlongY, "b"));
  ASSERT_TRUE(ops().makeBlineName(id, kAuxAlongY, "c"));
  EXPECT_EQ(ops().getBlineNameElm(id, kAuxAlongY).name, "c");
  EXPECT_EQ(onLayer(1, ElementType::Text).size(), 2u);
  ASSERT_TRUE(ops().makeBlineName(id, kAuxAlongY, ""));
  EXPECT_EQ(onLayer(1, ElementType::Text).size(), 0u);
}

TEST_F(GridOpsTest, AMovedLineKeepsItsIdNameHiddenStatesAndPointIds) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  BlineRecord r;
  r.endX = {3000, 3000};
  r.endY = {-500, 5500};
  int kind = kAuxAlongY;
  ElementNo line = 0;
  ASSERT_EQ(ops().makeHline(kind, r, line), 0);
  const int id = plan.userArea(line).i4(2);
  ASSERT_TRUE(ops().makeBlineName(id, kind, "h"));
  const FloorRef floor2{1, 24};
  std::vector<bool> hide{true};
  ASSERT_TRUE(ops().setHlineDisp(floor2, {line}, true, hide, true));
  Point a{4000, -500}, b{4000, 5500};
  ElementNo moved = 0;
  ASSERT_EQ(ops().moveHline(line, a, b, moved, false), 0);
  EXPECT_FALSE(plan.exists(line));
  EXPECT_EQ(plan.userArea(moved).i4(2), id);
  EXPECT_EQ(ops().getBlineNameElm(id, kind).name, "h");
  // With the third argument false, setHlineDisp fills the empty vector with the stored states
  // instead of applying it.
  std::vector<bool> states;
  ASSERT_TRUE(ops().setHlineDisp(floor2, {moved}, false, states, true));
  EXPECT_TRUE(states[0]);
  // Onto another line: refused, nothing changes.
  Point c{0, -500}, d{0, 5500};
  const std::size_t count = plan.elementCount();
  ElementNo none = 0;
  // X1 runs from -7000 to 12000, so lying along a part of it is enough to be refused with code 1.
  // Unlike making an equal line, this needs no last command to be set.
  EXPECT_EQ(ops().moveHline(moved, c, d, none, false), 1);
  EXPECT_EQ(plan.elementCount(), count);
}

TEST_F(GridOpsTest, ASpanChangeMovesWhatLiesBeyondAndLengthensWhatCrosses) {
  makeGrid({0, 6000, 12000, 18000}, {0, 5000});
  BlineRecord r;
  r.endX = {1000, 15000};
  r.endY = {2500, 2500};
  int kind = kAuxAlongX;
  ElementNo across = 0;
  ASSERT_EQ(ops().makeHline(kind, r, across), 0);
  const int acrossId = plan.userArea(across).i4(2);
  ElementNo x2 = ops().findBline(kXLine, 2);
  const auto pointAt = [&](Point p) { return ops().getCrospAtPoint(p); };
  // pointAt gives the element and the id. The ids are noted before the change so that the same
  // points can be recognised at their new places.
  const int movedPoint = pointAt({12000, 5000})->second;
  const int stayPoint = pointAt({0, 5000})->second;
  SpanMoved moved;
  // X2 and what lies beyond it move by 500, which widens the span from X1 to X2: 0, 6000, 12000,
  // 18000 become 0, 6500, 12500, 18500. The model's positions are read after rebuildBline.
  ASSERT_TRUE(ops().changeBlineSpan(kXLine, x2, 500, moved));
  ASSERT_TRUE(ops().rebuildBline());
  ASSERT_EQ(model.x.size(), 4u);
  EXPECT_EQ(model.x[0].position, 0);
  EXPECT_EQ(model.x[1].position, 6500);
  EXPECT_EQ(model.x[3].position, 18500);
  EXPECT_EQ(pointAt({12500, 5000})->second, movedPoint);
  EXPECT_EQ(pointAt({0, 5000})->second, stayPoint);
  EXPECT_NE(std::find(moved.pointIds.begin(), moved.pointIds.end(), movedPoint), moved.pointIds.end());
  const ElementNo y1 = ops().findBline(kYLine, 1);
  // Y1 keeps its overhang of 7000 beyond the last X line, so its end goes from 25000 to 25500. The
  // auxiliary line crosses X2, so its far end moves from 15000 to 15500 while its start at 1000
  // stays.
  EXPECT_DOUBLE_EQ(plan.element(y1)->points[1].x, 18000 + 7000 + 500);
  const ElementNo aux = ops().findBline(kAuxAlongX, acrossId);
  EXPECT_DOUBLE_EQ(plan.element(aux)->points[1].x, 15500);
  EXPECT_DOUBLE_EQ(plan.element(aux)->points[0].x, 1000);
}

// A sloping line reaching across the moved grid line is moved whole with what lies beyond, so
// it stays on its crossings there; its id is reported with the moved lines.
TEST_F(GridOpsTest, ASpanChangeMovesASlopingLineReachingAcrossTheMovedLine) {
  makeGrid({0, 6000, 12000, 18000}, {0, 5000});
  const Made m = twoPoint({3000, 1000}, {15000, 4000});
  ASSERT_TRUE(m.ok);
  const int id = plan.userArea(m.elements[0]).i4(2);
  ElementNo x2 = ops().findBline(kXLine, 2);
  SpanMoved moved;
  ASSERT_TRUE(ops().changeBlineSpan(kXLine, x2, 500, moved));
  const ElementNo line = ops().findBline(kAuxTwoPoint, id);
  ASSERT_TRUE(line);
  // Both ends move by 500, even the one at 3000 that lies before X2. Moving just the far end, as
  // for a line along X, would change the slope.
  EXPECT_DOUBLE_EQ(plan.element(line)->points[0].x, 3500);
  EXPECT_DOUBLE_EQ(plan.element(line)->points[1].x, 15500);
  EXPECT_NE(std::find(moved.lines.begin(), moved.lines.end(), std::make_pair(int{kAuxTwoPoint}, id)), moved.lines.end());
}

TEST_F(GridOpsTest, EditingTheDefinitionAddsAndRemovesLinesByIndex) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  // The new definition keeps X1 to X3, adds a fourth X line and drops Y2. Lines go by index, so
  // the new one has id 4 although it is named X9.
  BlineRecord r = gridOf({0, 6000, 12000, 18000}, {0});
  r.xNames[3] = "X9";
  ASSERT_TRUE(ops().editBline(r));
  ASSERT_EQ(model.x.size(), 4u);
  EXPECT_EQ(model.x[3].name, "X9");
  ASSERT_EQ(model.y.size(), 1u);
  EXPECT_EQ(ops().findBline(kXLine, 4) != 0, true);
  // The removed Y line's crossings went, the new line's came.
  EXPECT_FALSE(ops().getCrospAtPoint({6000, 5000}));
  EXPECT_TRUE(ops().getCrospAtPoint({18000, 0}));
  EXPECT_EQ(onLayer(2, ElementType::Point).size(), 4u);
  // One line came and one went, so five lines still have two names each.
  EXPECT_EQ(onLayer(0, ElementType::Text, kGridName).size(), 10u);
}

TEST_F(GridOpsTest, AHiddenLineShowsOnOtherStoreysOnly) {
  makeGrid({0, 6000}, {0, 5000});
  const Made m = twoPoint({-1000, 2500}, {7000, 2500});
  ASSERT_TRUE(m.ok);
  const ElementNo line = m.elements[0];
  const FloorRef floor1{1, 24}, floor2{2, 26};
  std::vector<bool> hide{true};
  // Hiding takes effect in the drawing at once and includes the line's crossing with X1, while the
  // grid's own crossing at {0, 0} stays visible. setFloorHline then applies the states of the
  // storey it is given.
  ASSERT_TRUE(ops().setHlineDisp(floor2, {line}, true, hide, true));
  EXPECT_FALSE(plan.element(line)->visible);
  const auto crossing = ops().getCrospAtPoint({0, 2500});
  ASSERT_TRUE(crossing);
  EXPECT_FALSE(plan.element(crossing->first)->visible);
  EXPECT_TRUE(plan.element(ops().getCrospAtPoint({0, 0})->first)->visible);
  ops().setFloorHline(floor1);
  EXPECT_TRUE(plan.element(line)->visible);
  EXPECT_TRUE(plan.element(crossing->first)->visible);
  ops().setFloorHline(floor2);
  EXPECT_FALSE(plan.element(line)->visible);
  // Shown again: the entry stays with its flag cleared, and is not saved.
  std::vector<bool> show{false};
  ASSERT_TRUE(ops().setHlineDisp(floor2, {line}, true, show, true));
  EXPECT_EQ(model.floors[2].lists[1].size(), 1u);
  EXPECT_FALSE(model.floors[2].lists[1][0].hidden);
  // A storey whose key is not its mark layer is not found.
  EXPECT_FALSE(ops().setHlineDisp({2, 99}, {line}, true, hide, true));
}

TEST_F(GridOpsTest, HidingANameThroughOneTextHidesBoth) {
  makeGrid({0, 6000}, {0, 5000});
  const Made m = twoPoint({1000, 0}, {1000, 5000});
  const int id = plan.userArea(m.elements[0]).i4(2);
  std::array<ElementNo, 2> texts{};
  ASSERT_TRUE(ops().makeBlineName(id, kAuxAlongY, "n", &texts));
  std::vector<bool> hide{true};
  // The last argument is true where lines are passed and false here for name texts. One entry,
  // under the first text's id, covers both texts and leaves the line itself visible.
  ASSERT_TRUE(ops().setHlineDisp({0, 4}, {texts[0]}, true, hide, false));
  EXPECT_FALSE(plan.element(texts[0])->visible);
  EXPECT_FALSE(plan.element(texts[1])->visible);
  EXPECT_TRUE(plan.element(m.elements[0])->visible);
  ASSERT_EQ(model.floors[0].lists[4].size(), 1u);
  EXPECT_EQ(model.floors[0].lists[4][0].id, plan.userArea(texts[0]).i4(2));
}

TEST_F(GridOpsTest, TheIndexFollowsChangesMadeElsewhere) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo x1 = ops().findBline(kXLine, 1);
  // The line is removed through the document, not through ops(), so findBline has to notice the
  // change itself. The undo point is set before the removal so that undo brings back the same
  // element number.
  plan.setUndoPoint();
  plan.remove({x1});
  EXPECT_EQ(ops().findBline(kXLine, 1), 0);
  plan.undo();
  EXPECT_EQ(ops().findBline(kXLine, 1), x1);
}

}  // namespace
}  // namespace planeditor::model::grid
