// The shaped openings (建具形状 1 to 13): their concrete and formwork deductions, cut into the
// outline's rectangles, and their reveal. Thresholds 0.5 m²; 個所 blank; no face kinds.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"

namespace {

using tests::Fields;
using tests::WallProject;
using tests::s;

struct ShapeCase {
  const char* name;
  const char* shape;
  const char* w;
  const char* h;
  const char* a;
  const char* b;
  Fields fields;
  std::vector<std::string> rows;  // the opening's rows after the wall's
};

// The wall's rows, then the opening's (of the given measure).
std::vector<std::string> openingRows(const ShapeCase& c, const char* thickness, int reveal, bool concrete) {
  WallProject p;
  p.setMeasuring(concrete ? 1 : 0, concrete ? 0 : 1, 0);
  p.setSwitches(reveal, 0);
  p.addWall(2, "W1", {{"厚", WallProject::money(thickness)}});
  p.insert("建具開口リスト", {{"キー", std::int64_t{1}}, {"記号", s("K1")}, {"建具形状", s(c.shape)}, {"寸法Ｗ", s(c.w)},
                              {"寸法Ｈ", s(c.h)}, {"寸法Ａ", s(c.a)}, {"寸法Ｂ", s(c.b)}});
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}});
  Fields f{{"建具記号", s("K1")}};
  for (const auto& x : c.fields) f.push_back(x);
  p.addRow(f);
  p.run();
  auto rows = concrete ? p.concrete() : p.formwork();
  rows.erase(rows.begin());
  if (concrete)
    for (auto& r : rows) r = r.substr(r.find('|') + 1);  // without 連番
  return rows;
}

class ShapedConcrete : public testing::TestWithParam<ShapeCase> {};

// Thickness 0.18: height −0.18 on every row.
TEST_P(ShapedConcrete, DeductsTheRectangles) { EXPECT_EQ(openingRows(GetParam(), "0.18", 0, true), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapedConcrete,
    testing::Values(
        // area 1.20 × 1.00 − 0.60 × 0.40 = 0.96: 1.00 × 0.60 (−0.108) and 0.60 × 0.60 (−0.0648)
        ShapeCase{"corner", " 1", "  1200", "  1000", "   600", "   400", {}, {"-0.18|1|0.6|1|1|-0.11", "-0.18|0.6|0.6|1|1|-0.06"}},
        ShapeCase{"cornerReversed", " 3", "  1200", "  1000", "   600", "   400", {}, {"-0.18|0.6|0.6|1|1|-0.06", "-0.18|1|0.6|1|1|-0.11"}},
        // 0.60 × 1.20 (−0.1296) and 0.40 × 0.60 (−0.0432)
        ShapeCase{"notch", " 5", "  1200", "  1000", "   600", "   400", {}, {"-0.18|0.6|1.2|1|1|-0.13", "-0.18|0.4|0.6|1|1|-0.04"}},
        ShapeCase{"trimmed", "7 ", "  1200", "  1000", "   600", "   400", {}, {"-0.18|0.6|1.2|1|1|-0.13", "-0.18|0.4|0.6|1|1|-0.04"}},
        // 1.00 × 2.00 + 0.40 × 0.30 − 1.00 × 0.30 = 1.82: 1.70 × 1.00 (−0.306), 0.30 × 0.40 (−0.0216)
        ShapeCase{"extension", " 9", "  1000", "  2000", "   400", "   300", {}, {"-0.18|1.7|1|1|1|-0.31", "-0.18|0.3|0.4|1|1|-0.02"}},
        ShapeCase{"smallCircle", "13", "   400", "     0", "     0", "     0", {}, {}},  // 3.14 × 0.16 = 0.5024 → 0.50
        // 3.14 × 0.1681 = 0.527834 → 0.53; × −0.18 = −0.0950
        ShapeCase{"circle", "13", "   410", "     0", "     0", "     0", {}, {"-0.18|3.14|0.1681|1|1|-0.1"}},
        ShapeCase{"unknown", "14", "  1200", "  1000", "   600", "   400", {}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

class ShapedFormwork : public testing::TestWithParam<ShapeCase> {};

// Thickness 0.20, two faces; reveal on the unconnected sides.
TEST_P(ShapedFormwork, DeductsAndReveals) { EXPECT_EQ(openingRows(GetParam(), "0.2", 1, false), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapedFormwork,
    testing::Values(
        // area 2.40 − 0.20 = 2.20: −2.00 × 0.80 × 2 = −3.20, −1.50 × 0.40 × 2 = −1.20; perimeter 6.40
        // less the bottom 0.80 and the right 1.50 = 4.10, × 0.20 = 0.82
        ShapeCase{"corner", " 1", "  1200", "  2000", "   400", "   500", {{"接続下", s("G")}, {"接続右", s("C")}},
                  {"'1'|-2|0.8|2|1|-3.2", "'1'|-1.5|0.4|2|1|-1.2", "'1'|0.2|4.1|1|1|0.82"}},
        // bottom 1.20, right 1.50: 3.70 → 0.74
        ShapeCase{"topRight", " 2", "  1200", "  2000", "   400", "   500", {{"接続下", s("G")}, {"接続右", s("C")}},
                  {"'1'|-2|0.8|2|1|-3.2", "'1'|-1.5|0.4|2|1|-1.2", "'1'|0.2|3.7|1|1|0.74"}},
        // −1.50 × 1.20 × 2 = −3.60, −0.50 × 0.80 × 2 = −0.80; 6.40 + 2 × 0.50 = 7.40 less 0.80 and 2.00 = 4.60
        ShapeCase{"notch", " 5", "  1200", "  2000", "   400", "   500", {{"接続下", s("G")}, {"接続右", s("C")}},
                  {"'1'|-1.5|1.2|2|1|-3.6", "'1'|-0.5|0.8|2|1|-0.8", "'1'|0.2|4.6|1|1|0.92"}},
        // every side connected: the cut corner's inner edges remain, 6.40 − 1.20 − 0.80 − 2.00 − 1.50
        // = 0.90, × 0.20 = 0.18
        ShapeCase{"closed", " 1", "  1200", "  2000", "   400", "   500",
                  {{"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}},
                  {"'1'|-2|0.8|2|1|-3.2", "'1'|-1.5|0.4|2|1|-1.2", "'1'|0.2|0.9|1|1|0.18"}},
        // a notch of 0 × 0 closed on every side: a reveal of 0, not written; the notch's row of 0 is
        ShapeCase{"closedNotch", " 5", "  1200", "  2000", "     0", "     0",
                  {{"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}},
                  {"'1'|-2|1.2|2|1|-4.8", "'1'|0|1.2|2|1|0"}},
        // 0.2826 → 0.28: no deduction; 2 × 0.30 × 3.14 = 1.884, × 0.20 = 0.3768, whatever is connected
        ShapeCase{"smallCircle", "13", "   300", "     0", "     0", "     0", {{"接続下", s("G")}}, {"'1'|0.2|1.88|1|1|0.38"}},
        // −3.14 × 0.17 (0.1681) × 2 = −1.0676; 2 × 0.41 × 3.14 = 2.5748 → 2.57, × 0.20 = 0.514
        ShapeCase{"circle", "13", "   410", "     0", "     0", "     0", {}, {"'1'|-3.14|0.17|2|1|-1.07", "'1'|0.2|2.57|1|1|0.51"}},
        ShapeCase{"unknown", " 0", "  1200", "  2000", "   400", "   500", {}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// Null thresholds deduct no shaped opening (a rectangular one they deduct whatever its size).
TEST(ShapedOpenings, NullThresholdsDeductNothing) {
  WallProject p;
  p.setThresholds(platform::db::Value(), platform::db::Value());
  p.setSwitches(0, 0);
  p.addWall(2, "W1");
  p.addOpening("K1", "  1200", "  1000", " 1");
  p.addOpening("K2", "   100", "   100");
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.addRow({{"建具記号", s("K1")}});
  p.addRow({{"建具記号", s("K2")}});
  p.run();
  // the wall's two rows, then K2's: −0.18 × 0.10 × 0.10 = −0.0018, −0.10 × 0.10 × 2 = −0.02
  EXPECT_EQ(p.dump("SELECT 部材コード, コンクリート数量, 型枠数量 FROM 計算 ORDER BY 連番"),
            (std::vector<std::string>{"1|2.62|0", "2|0|29.16", "1|0|0", "2|0|-0.02"}));
}

// The circle's area is rounded once: 3.14 × 0.69 × 0.69 = 1.494954 is 1.49, no more than a
// threshold of 1.49 (rounded to four decimals first, 1.4950, it would be 1.50 and deducted).
TEST(ShapedOpenings, TheCircleAreaIsRoundedOnce) {
  WallProject p;
  p.setThresholds(WallProject::money("1.49"), WallProject::money("1.49"));
  p.setSwitches(0, 0);
  p.addWall(2, "W1");
  p.insert("建具開口リスト", {{"キー", std::int64_t{1}}, {"記号", s("K1")}, {"建具形状", s("13")}, {"寸法Ｗ", s("   690")},
                              {"寸法Ｈ", s("     0")}, {"寸法Ａ", s("     0")}, {"寸法Ｂ", s("     0")}});
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.addRow({{"建具記号", s("K1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 部材コード, コンクリート数量, 型枠数量 FROM 計算 ORDER BY 連番"),
            (std::vector<std::string>{"1|2.62|0", "2|0|29.16"}));
}

}  // namespace
