#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_print.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace ew = planeditor::model::earthwork;
namespace pf = planeditor::model::plan_files;
using platform::cad::Document;
using platform::cad::ElementType;

namespace {

// A root of the kind on layer 0 with its depth field, levelling concrete 50 and gravel 60, and a
// painted fill of the colour (none when the fills are off: the record keeps the colour).
void root(Document& doc, int kind, ew::I4 id, double depth, std::uint32_t rgb = 0x336699, bool filled = true) {
  const std::string name = ew::soilGroupName(kind, id);
  const auto head = doc.addGroupHead(name);
  ew::SoilSpartInf r;
  r.kind = static_cast<ew::I2>(kind), r.id = id;
  r.memberKind = 7, r.memberId = id;
  ew::SoilThickInf t;
  t.concThk = 50, t.grvThk = 60;
  const auto colour = static_cast<ew::I4>(rgb);
  if (kind == 30) r.foot.depth = depth, r.foot.thick = t, r.foot.fillColor = colour;
  else if (kind == 31) r.areaFoot.depth = depth, r.areaFoot.thick = t, r.areaFoot.fillColor = colour;
  else r.beam.depth = depth, r.beam.thick = t, r.beam.fillColor = colour;
  ASSERT_TRUE(ew::writeSoilUserArea(doc, head, r));
  doc.setCurrentGroup(name);
  if (filled) {
    const auto fill = doc.addFillRgb({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, rgb);
    doc.setTag(fill, ew::kSoilFillTag);
  }
  doc.addPoly({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, false);
  doc.setCurrentGroup("");
}

const ew::SoilPrintKinds kAll{true, true, true, true, true, true, true, true};

}  // namespace

TEST(SoilPrintDepths, DistinctNegatedDepthsSmallestFirstWithTheOthersRowLast) {
  Document doc;
  root(doc, 30, 1, 1500);
  root(doc, 31, 1, 1500.8);  // within 1: the same depth
  root(doc, 30, 2, 1800);
  root(doc, 32, 1, -400);    // a beam root's field is its top below GL, already negative
  const auto table = ew::soilPrintDepthTable(doc, 0);
  EXPECT_EQ(table[0].Depth, -1800);
  EXPECT_EQ(table[0].Label, "-1.800 m ： ");
  EXPECT_EQ(table[1].Depth, -1500);
  EXPECT_EQ(table[2].Depth, 400);
  EXPECT_EQ(table[2].Label, "0.400 m ： ");
  EXPECT_EQ(table[3].State, 2);
  EXPECT_EQ(table[16].State, 1);
  EXPECT_EQ(table[16].Label, "上記以外 ： ");
  EXPECT_TRUE(ew::soilPrintHasDepths(table));
}

TEST(SoilPrintDepths, AFloorWithoutRootsGivesNoLegend) {
  Document doc;
  doc.addGroupHead("34#1");
  const auto table = ew::soilPrintDepthTable(doc, 0);
  EXPECT_FALSE(ew::soilPrintHasDepths(table));
  EXPECT_EQ(table[16].Label, "上記以外 ： ");  // only the others row
  EXPECT_TRUE(ew::soilLegendEntries(doc, 0, kAll, {}).empty());
}

TEST(SoilPrintLegend, OneRowPerDepthAndColour) {
  struct Case {
    const char* name;
    std::uint32_t second;
    double depth;
    std::size_t rows;
  };
  for (const Case c : {Case{"equal depth, different colours", 0x00ff00, 1500, 2},
                       Case{"equal depth and colour (within 1)", 0x336699, 1500.5, 1}}) {
    Document doc;
    root(doc, 30, 1, 1500);
    root(doc, 30, 2, c.depth, c.second);
    const auto rows = ew::soilLegendEntries(doc, 0, kAll, {});
    ASSERT_EQ(rows.size(), c.rows) << c.name;
    EXPECT_EQ(rows[0].Depth, -1610) << c.name;  // 1500 + 50 + 60
    EXPECT_EQ(rows[0].Label, "-1.61 m ： ") << c.name;
    EXPECT_EQ(rows[0].Color, pf::settingColor(0x336699)) << c.name;
  }
}

// A root's legend colour is the one it shows: its fill's, or with the fills off its record's;
// both hold 0xRRGGBB, the legend a settings colour.
TEST(SoilPrintLegend, ARootWithoutItsFillTakesItsRecordsColour) {
  for (const bool filled : {true, false}) {
    Document doc;
    root(doc, 30, 1, 1500, 0x336699, filled);
    root(doc, 31, 1, 1800, 0x102030, filled);
    const auto rows = ew::soilLegendEntries(doc, 0, kAll, {});
    ASSERT_EQ(rows.size(), 2u) << filled;
    EXPECT_EQ(rows[0].Color, pf::settingColor(0x102030)) << filled;
    EXPECT_EQ(rows[1].Color, pf::settingColor(0x336699)) << filled;
  }
}

TEST(SoilPrintLegend, BeamRootsGoBelowTheirSectionAndUncheckedKindsAreLeftOut) {
  Document doc;
  root(doc, 30, 1, 2000);
  root(doc, 32, 1, -100, 0xff0000);  // top 100 below GL, section 700: bottom 100 + 700 + 110
  root(doc, 33, 1, -100, 0x0000ff);  // no section: no row
  const auto section = [](const ew::SoilSpartInf& r) -> std::optional<double> {
    if (r.kind == 32) return 700;
    return std::nullopt;
  };
  auto rows = ew::soilLegendEntries(doc, 0, kAll, section);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Depth, -2110);
  EXPECT_EQ(rows[1].Depth, -910);
  ew::SoilPrintKinds noFootings = kAll;
  noFootings[0] = false;
  rows = ew::soilLegendEntries(doc, 0, noFootings, section);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Depth, -910);
}

// The labels in metres, a half away from zero at the last decimal.
TEST(SoilPrintLegend, LabelsRoundHalvesAwayFromZero) {
  struct Case {
    double mm;
    int decimals;
    const char* label;
  };
  const Case cases[] = {{-1625, 2, "-1.63 m ： "}, {-1125, 2, "-1.13 m ： "}, {1375, 2, "1.38 m ： "},
                        {-1875, 2, "-1.88 m ： "}, {-1624.9, 2, "-1.62 m ： "}, {-1610, 2, "-1.61 m ： "},
                        {-1800.5, 3, "-1.801 m ： "}, {400.5, 3, "0.401 m ： "}, {-0.4, 3, "0.000 m ： "},
                        {-4, 2, "0.00 m ： "}, {-5, 2, "-0.01 m ： "}};
  for (const Case& c : cases) EXPECT_EQ(ew::soilDepthLabel(c.mm, c.decimals), c.label) << c.mm;
  // A legend value of −1625 (a depth of 1515, 50 of levelling concrete and 60 of gravel).
  Document doc;
  root(doc, 30, 1, 1515);
  const auto rows = ew::soilLegendEntries(doc, 0, kAll, {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Label, "-1.63 m ： ");
}

TEST(SoilPrintLegend, RowsRunDownFromTheAreasUpperRightCorner) {
  Document doc;
  std::vector<planeditor::model::member::DepthColInf> rows{{1, -1000, "-1.00 m ： ", pf::settingColor(0xff0000)},
                                                           {2, 0, "", 0},
                                                           {1, -2000, "-2.00 m ： ", pf::settingColor(0x00ff00)}};
  const auto made = ew::addSoilLegend(doc, rows, {0, 0, 30000, 15000});
  ASSERT_TRUE(made.has_value());
  ASSERT_EQ(made->size(), 6u);  // box, outline and label of the two rows in use
  // Rows five label heights apart, the boxes three rows wide.
  const double t = 15000.0 / 100, r = 5 * t;
  EXPECT_DOUBLE_EQ(doc.element((*made)[2])->attr.textHeight, t);
  const auto* box = doc.element((*made)[3]);
  ASSERT_EQ(box->type, ElementType::Fill);
  EXPECT_EQ(box->fillRgb, 0x00ff00);
  EXPECT_DOUBLE_EQ(box->points[0].x, 30000 - 3 * r);
  EXPECT_DOUBLE_EQ(box->points[0].y, 15000 - 2 * r);
  EXPECT_DOUBLE_EQ(box->points[2].y, 15000 - r);
  const auto* label = doc.element((*made)[5]);
  EXPECT_EQ(label->text, "-2.00 m ： ");
  EXPECT_DOUBLE_EQ(label->points[0].x, 30000 - 3 * r);
  EXPECT_EQ(label->attr.textPosition, 5);
}

// A chosen kind is printed whole, also what the display switches hide on screen; of the member
// copies only the centre lines drawn hidden (line type 3) stay hidden.
TEST(SoilPrintKinds, TheChosenKindsPrintAlsoWhatTheScreenHides) {
  Document doc;
  root(doc, 30, 1, 1500);
  root(doc, 32, 1, -100);
  doc.setCurrentGroup("7#1#B");
  const auto copy = doc.addLine({0, 0}, {1000, 0});
  doc.attributes().lineType = 3;
  const auto centre = doc.addLine({0, 200}, {1000, 200});
  doc.attributes().lineType = 1;
  doc.setCurrentGroup("");
  for (const auto no : doc.groupElements("30#1")) doc.setVisible(no, false);  // 根切り線 and 塗潰し off
  doc.setVisible(copy, false);                                                 // 躯体図 off
  doc.setVisible(centre, false);
  ew::SoilPrintKinds kinds = kAll;
  kinds[2] = false;  // 基礎大梁
  ew::applySoilPrintKinds(doc, 0, kinds);
  for (const auto no : doc.groupElements("30#1"))
    EXPECT_EQ(doc.element(no)->visible, doc.element(no)->type != ElementType::Group) << int(doc.element(no)->type);
  for (const auto no : doc.groupElements("32#1")) EXPECT_FALSE(doc.element(no)->visible && doc.element(no)->type != ElementType::Group);
  EXPECT_TRUE(doc.element(copy)->visible);
  EXPECT_FALSE(doc.element(centre)->visible) << "the hidden centre line";
}

TEST(SoilPrintKinds, OnlyTheChosenKindsStayShown) {
  Document doc;
  root(doc, 30, 1, 1500);
  root(doc, 32, 1, -100);
  doc.setCurrentGroup("7#1#B");
  const auto copy = doc.addLine({0, 0}, {1000, 0});
  doc.setCurrentGroup("");
  const auto grid = doc.addLine({0, 0}, {0, 1000});
  ew::SoilPrintKinds kinds = kAll;
  kinds[0] = false;  // 基礎
  kinds[6] = false;  // 躯体図
  ew::applySoilPrintKinds(doc, 0, kinds);
  for (const auto no : doc.groupElements("30#1")) EXPECT_FALSE(doc.element(no)->visible && doc.element(no)->type != ElementType::Group);
  for (const auto no : doc.groupElements("32#1")) EXPECT_TRUE(doc.element(no)->visible);
  EXPECT_FALSE(doc.element(copy)->visible);
  EXPECT_TRUE(doc.element(grid)->visible);
}
