#include "planeditor/model/grid/kubun_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "planeditor/model/plan_layers.h"

namespace planeditor::model::grid {
namespace {

using platform::cad::Point;

class KubunAreaTest : public ::testing::Test {
 protected:
  KubunAreaTest() {
    makePlanLayers(plan);
    model.floors = {{4, {}}, {24, {}}};
    ops = std::make_unique<GridOps>(plan, model);
  }
  // A grid definition with the lines named X1…, Y1….
  static BlineRecord definition(std::vector<double> xs, std::vector<double> ys) {
    BlineRecord r;
    r.xPos = xs;
    r.yPos = ys;
    for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("X" + std::to_string(i + 1));
    for (std::size_t i = 0; i < ys.size(); ++i) r.yNames.push_back("Y" + std::to_string(i + 1));
    return r;
  }
  void makeGrid(std::vector<double> xs, std::vector<double> ys) {
    BlineRecord r = definition(std::move(xs), std::move(ys));
    ASSERT_TRUE(ops->makeBline(kXLine, r).ok);
  }
  std::map<int, int> countByType(const std::vector<KubunLine>& table, int floor) const {
    std::map<int, int> out;
    for (const KubunLine& e : table)
      if (e.floorIdx == floor) ++out[e.axis];
    return out;
  }
  void setCategory(std::vector<KubunLine>& table, int floor, Point p, const std::string& text) {
    const auto found = findKubun(table, floor, p);
    ASSERT_TRUE(found.has_value()) << p.x << "," << p.y;
    table[static_cast<std::size_t>(*found)].text = text;
  }
  platform::cad::Document plan;
  GridModel model;
  std::unique_ptr<GridOps> ops;
};

TEST_F(KubunAreaTest, AnEmptyTableGivesOneEverywhere) {
  const std::vector<KubunLine> table;
  EXPECT_FALSE(findKubun(table, 0, {0, 0}).has_value());
  EXPECT_EQ(kubunString(table, 0, {1234, -50}), "1");
}

TEST_F(KubunAreaTest, AThreeByTwoGridGivesCrossingsSegmentsCellsEndPiecesAndOuterCells) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  std::vector<KubunLine> table;
  ASSERT_TRUE(makeKubunArea(*ops, 0, table));
  const auto counts = countByType(table, 0);
  EXPECT_EQ(counts.at(kKubunCrossing), 6);
  EXPECT_EQ(counts.at(kKubunSegment), 7);   // one on each X line, two on each Y line
  EXPECT_EQ(counts.at(kKubunCell), 2);
  EXPECT_EQ(counts.at(kKubunEndPiece), 10);  // two per line
  EXPECT_EQ(counts.at(kKubunOuterCell), 10);  // 2 + 2 + 1 + 1 beside the grid and 4 corners
  for (const KubunLine& e : table) EXPECT_EQ(e.text, "1");
  // Built again on the same table: nothing added.
  const std::size_t size = table.size();
  ASSERT_TRUE(makeKubunArea(*ops, 0, table));
  EXPECT_EQ(table.size(), size);
}

TEST_F(KubunAreaTest, APointTakesTheCategoryOfItsCrossingSegmentCellOrOuterCell) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  std::vector<KubunLine> table;
  ASSERT_TRUE(makeKubunArea(*ops, 0, table));
  setCategory(table, 0, {6000, 0}, "A");      // a crossing
  setCategory(table, 0, {3000, 5000}, "B");   // the segment X1-X2 of Y2
  setCategory(table, 0, {9000, 2500}, "C");   // the cell X2-X3, Y1-Y2
  setCategory(table, 0, {13000, 2500}, "D");  // beyond X3
  setCategory(table, 0, {13000, -1000}, "E"); // the corner beyond X3 and Y1
  struct Case {
    Point p;
    const char* category;
  } cases[] = {{{6000.6, 0.4}, "A"}, {{1000, 5000}, "B"},    {{7000, 4000}, "C"}, {{20000, 3000}, "D"},
               {{15000, -900}, "E"}, {{3000, 2500}, "1"},   {{-500, 2500}, "1"}};
  for (const Case& c : cases) EXPECT_EQ(kubunString(table, 0, c.p), c.category) << c.p.x << "," << c.p.y;
  // Another storey has no entries.
  EXPECT_EQ(kubunString(table, 1, {9000, 2500}), "1");
}

TEST_F(KubunAreaTest, ARebuildGivesEveryStoreyWithEntriesItsNewGridAndCategoryOne) {
  makeGrid({0, 6000}, {0, 5000});
  ASSERT_TRUE(makeKubunArea(*ops, 1, model.kubun));
  setCategory(model.kubun, 1, {3000, 2500}, "7");
  const std::size_t before = model.kubun.size();
  // One more X line: the storey's table grows with it.
  ASSERT_TRUE(ops->editBline(definition({0, 6000, 12000}, {0, 5000})));
  ASSERT_EQ(model.kubun.size(), before);
  ASSERT_TRUE(remakeKubunArea(*ops));
  EXPECT_GT(model.kubun.size(), before);
  for (const KubunLine& e : model.kubun) {
    EXPECT_EQ(e.floorIdx, 1);
    EXPECT_EQ(e.text, "1");
  }
  EXPECT_TRUE(findKubun(model.kubun, 1, {9000, 2500}).has_value());
  // Storeys without entries stay without.
  EXPECT_TRUE(countByType(model.kubun, 0).empty());
}

// Kept, a rebuild gives every point the category the old table held at its place, the old
// points moved first by a span move: points the move shifted by the whole distance, the middles
// of the span by half of it.
TEST_F(KubunAreaTest, AKeepingRebuildCarriesTheCategoriesOfThePointsStillThere) {
  makeGrid({0, 6000}, {0, 5000});
  ASSERT_TRUE(makeKubunArea(*ops, 1, model.kubun));
  setCategory(model.kubun, 1, {3000, 2500}, "7");
  setCategory(model.kubun, 1, {0, 0}, "8");
  ASSERT_TRUE(ops->editBline(definition({0, 6000, 12000}, {0, 5000})));
  ASSERT_TRUE(remakeKubunArea(*ops, true));
  EXPECT_EQ(kubunString(model.kubun, 1, {3000, 2500}), "7");
  EXPECT_EQ(kubunString(model.kubun, 1, {0, 0}), "8");
  EXPECT_EQ(kubunString(model.kubun, 1, {9000, 2500}), "1") << "a cell the edit made";

  const KubunSpanMove move{true, 6000, 12000, 500};
  const struct {
    Point from, to;
  } cases[] = {{{12000, 0}, {12500, 0}}, {{15000, 2500}, {15500, 2500}}, {{9000, 2500}, {9250, 2500}},
               {{6000, 2500}, {6000, 2500}}, {{3000, 2500}, {3000, 2500}}, {{9000, -900}, {9250, -900}}};
  for (const auto& c : cases) {
    const KubunLine e{1, 0, c.from.x, c.from.y, "x"};
    const Point got = movedKubunPoint(e, move);
    EXPECT_DOUBLE_EQ(got.x, c.to.x) << c.from.x;
    EXPECT_DOUBLE_EQ(got.y, c.to.y) << c.from.x;
  }
}

TEST_F(KubunAreaTest, ALineCrossingOneOtherGetsACrossingAndTwoEndPieces) {
  makeGrid({0}, {0});
  std::vector<KubunLine> table;
  ASSERT_TRUE(makeKubunArea(*ops, 0, table));
  const auto counts = countByType(table, 0);
  EXPECT_EQ(counts.at(kKubunCrossing), 1);
  EXPECT_EQ(counts.at(kKubunEndPiece), 4);
  // A single line of each family: its end pieces form no row, so no outer cell or corner.
  EXPECT_EQ(counts.count(kKubunOuterCell), 0u);
}

TEST_F(KubunAreaTest, LabelAreasRoundTrip) {
  platform::cad::Document d;
  const auto label = d.addText({0, 0}, "x");
  // "G9": 2 characters, so the type at 5, the storey at 7, X at 9 and Y at 17.
  const KubunLabel entries[] = {{"1", 0, 0, 0, 0},
                                {"G9", 2, 3, 3000.5, -2500},
                                {"ＡＢＣＤＥ12345", 4, 1, -9999, 12000}};
  for (const KubunLabel& e : entries) {
    ASSERT_TRUE(writeKubunLabel(d, label, e)) << e.text;
    EXPECT_EQ(readKubunLabel(d, label), e) << e.text;
  }
  ASSERT_TRUE(writeKubunLabel(d, label, entries[1]));
  EXPECT_EQ(d.userArea(label).i2(5), 2);
  EXPECT_EQ(d.userArea(label).i2(7), 3);
  EXPECT_EQ(d.userArea(label).r8(9), 3000.5);
  EXPECT_EQ(d.userArea(label).r8(17), -2500);
  // A text the area cannot hold leaves it as it was; an area cut short or without its NUL reads
  // as no label.
  EXPECT_FALSE(writeKubunLabel(d, label, {"\xF0\x9F\x98\x80", 0, 0, 0, 0}));
  EXPECT_EQ(readKubunLabel(d, label), entries[1]);
  d.setUserArea(label, platform::cad::ByteArea(std::vector<std::uint8_t>{'G', '9', 0, 2, 0}));
  EXPECT_FALSE(readKubunLabel(d, label));
  d.setUserArea(label, platform::cad::ByteArea(std::vector<std::uint8_t>{'G', '9'}));
  EXPECT_FALSE(readKubunLabel(d, label));
  EXPECT_FALSE(readKubunLabel(d, 999));
}

TEST_F(KubunAreaTest, EveryPointBuiltGetsItsLabel) {
  // Two X and two Y lines of equal length, each running 1000 beyond the crossings.
  makeGrid({0, 6000}, {0, 6000});
  platform::cad::Document labels;
  makePlanLayers(labels);
  const int crossLayer = labels.layerInfo(kCrossLayer)->number;
  const auto labelled = [&] {
    std::map<std::pair<long, long>, KubunLabel> out;
    for (const auto no : labels.layerElements(crossLayer)) {
      const auto* e = labels.element(no);
      EXPECT_EQ(e->type, platform::cad::ElementType::Text);
      EXPECT_EQ(e->attr.textColor, 31);
      EXPECT_EQ(e->attr.textHeight, 200);
      const auto l = readKubunLabel(labels, no);
      EXPECT_TRUE(l);
      if (!l) continue;
      EXPECT_EQ(e->text, l->text);
      EXPECT_EQ(e->points[0], (Point{l->x, l->y}));
      out[{std::lround(l->x), std::lround(l->y)}] = *l;
    }
    return out;
  };
  std::vector<KubunLine> table;
  ASSERT_TRUE(makeKubunArea(*ops, 1, table, &labels));
  const auto counts = countByType(table, 1);
  EXPECT_EQ(counts.at(kKubunCrossing), 4);
  EXPECT_EQ(counts.at(kKubunSegment), 4);
  EXPECT_EQ(counts.at(kKubunCell), 1);
  EXPECT_EQ(counts.at(kKubunEndPiece), 8);
  EXPECT_EQ(counts.at(kKubunOuterCell), 8);  // 4 beside the grid, 4 corners
  auto shown = labelled();
  ASSERT_EQ(shown.size(), table.size());
  for (const KubunLine& e : table) {
    const auto& l = shown[{std::lround(e.posX), std::lround(e.posY)}];
    EXPECT_EQ(l.type, e.axis) << e.posX << "," << e.posY;
    EXPECT_EQ(l.floor, 1);
    EXPECT_EQ(l.text, "1");
  }
  // Built again, on a drawing emptied: nothing added, the categories kept and shown.
  setCategory(table, 1, {3000, 3000}, "G9");
  const std::size_t size = table.size();
  labels.remove(labels.layerElements(crossLayer));
  ASSERT_TRUE(makeKubunArea(*ops, 1, table, &labels));
  EXPECT_EQ(table.size(), size);
  shown = labelled();
  EXPECT_EQ(shown.size(), size);
  EXPECT_EQ((shown[{3000, 3000}].text), "G9");
  EXPECT_EQ((shown[{0, 0}].text), "1");
  // One point added by hand: decided already, so only its label.
  EXPECT_NE(addKubunPoint(table, 1, {3000, 3000}, kKubunCell, &labels), 0);
  EXPECT_EQ(table.size(), size);
}

// The rule read plainly, entry by entry, to hold the indexed search to.
std::optional<int> plainRule(const std::vector<KubunLine>& table, int floor, Point p) {
  const auto same = [](double a, double b) { return std::abs(a - b) < 1; };
  std::vector<double> xs, ys;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine& e = table[i];
    if (e.floorIdx != floor) continue;
    if (same(e.posX, p.x) && same(e.posY, p.y)) return static_cast<int>(i);
    if (e.axis == kKubunCrossing) xs.push_back(e.posX), ys.push_back(e.posY);
  }
  const auto bounds = [](const std::vector<double>& cs, double v) {
    double lo = 0;
    bool any = false;
    for (const double c : cs)
      if (c < v && (!any || c > lo)) lo = c, any = true;
    if (v < 0) lo = v - 9999;
    double hi = 0;
    any = false;
    for (const double c : cs)
      if (c > lo && (!any || c < hi)) hi = c, any = true;
    if (!(lo < hi)) hi = lo + 10000;
    return std::make_pair(lo, hi);
  };
  const auto [x0, x1] = bounds(xs, p.x);
  const auto [y0, y1] = bounds(ys, p.y);
  const bool acrossX = same(p.x, x0) || same(p.x, x1);
  const bool acrossY = !acrossX && (same(p.y, y0) || same(p.y, y1));
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine& e = table[i];
    if (e.floorIdx != floor) continue;
    const bool line = e.axis == kKubunSegment || e.axis == kKubunEndPiece;
    const bool cell = e.axis == kKubunCell || e.axis == kKubunOuterCell;
    if (acrossX ? line && same(e.posX, p.x) && e.posY > y0 && e.posY < y1
        : acrossY ? line && same(e.posY, p.y) && e.posX > x0 && e.posX < x1
                  : cell && e.posX > x0 && e.posX < x1 && e.posY > y0 && e.posY < y1)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

TEST_F(KubunAreaTest, TheSearchFollowsThePlainRuleEverywhere) {
  makeGrid({-3000, 0, 4500, 6000}, {0, 2500, 7000});
  std::vector<KubunLine> table;
  ASSERT_TRUE(makeKubunArea(*ops, 0, table));
  ASSERT_TRUE(makeKubunArea(*ops, 1, table));
  int mismatches = 0, decided = 0;
  for (double x = -16000; x <= 18000; x += 500)
    for (double y = -12000; y <= 19000; y += 500)
      for (const int floor : {0, 1}) {
        const auto found = findKubun(table, floor, {x, y});
        decided += found.has_value();
        if (found != plainRule(table, floor, {x, y})) ++mismatches;
      }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(decided, 0);
}

}  // namespace
}  // namespace planeditor::model::grid
