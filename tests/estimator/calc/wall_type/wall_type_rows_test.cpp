// The wall-type concrete, formwork and end-formwork rows: thresholds, reveals, the slab over the
// wall and the T-ends, each case worked by hand in its row. W1 is 0.15 thick, storeys 2.80 high.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall_type/wall_type_fixture.h"

namespace {

using tests::Fields;
using tests::WallTypeProject;
using V = std::vector<std::string>;
using tests::s;

// Rounding the product 0.18 × 2.90 = 0.522 to 0.52 first would give 3.354 and a dump of 3.35. The
// header's 階高 of 2900 takes the place of the storey's 2800.
TEST(WallTypeConcrete, RoundedOnceFromTheStoredFactors) {
  WallTypeProject p;
  p.addWall(3, "W1", {{"厚", WallTypeProject::money("0.18")}});
  p.addHeader("2 ", "  ", " 6450", {{"階高", s(" 2900")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.concrete(), V{"1|3|0.18|2.9|6.45|1|1|3.37"});  // 0.18 × 2.90 × 6.45 = 3.3669
}

TEST(WallTypeConcrete, LengthIsSpanAndBothEnds) {
  WallTypeProject p;
  p.addHeader("2 ", "  ", " 4500", {{"左端部寸法", s(" 150")}, {"右端部寸法", s(" 150")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.concrete(), V{"1|3|0.15|2.8|4.8|1|1|2.02"});  // 0.15 × 2.80 × 4.80 = 2.016
}

// T-ends: by area above 減分型枠接続 (mode 0) or a wall at least 0.20 thick (mode 1).
struct EndCase {
  const char* name;
  int mode;
  const char* threshold;
  const char* thickness;
  const char* left;
  const char* right;
  V rows;  // 小口型枠: 連番, storey, kind, class, area, places, multiple, total
};

class WallTypeEnds : public testing::TestWithParam<EndCase> {};

// The right end has its own formwork kind "2", while the left falls back on the wall's "1"; an end
// that qualifies gets one row.
TEST_P(WallTypeEnds, OnlyQualifyingTEnds) {
  const EndCase& c = GetParam();
  WallTypeProject p;
  p.exec("UPDATE 壁基準 SET 小口型枠計測 = ?1", {std::int64_t{c.mode}});
  p.exec("UPDATE 物件概要６ SET 減分型枠接続 = ?1", {WallTypeProject::money(c.threshold)});
  p.addWall(3, "W1", {{"厚", WallTypeProject::money(c.thickness)}});
  p.addHeader("2 ", "  ", " 4500", {{"左端部タイプ", s(c.left)}, {"右端部タイプ", s(c.right)}, {"右端部小口型枠種別", s("2")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.ends(), c.rows);
}

// Each mode ignores the other's limit: thickEnough has an area of 0.20 × 2.80 = 0.56, far below
// its threshold of 9, and tooThin's 0.18 × 2.80 = 0.504 is above its threshold of 0. In
// freeAndLEnds the zero threshold leaves the end type as what keeps the rows away.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeEnds,
    testing::Values(EndCase{"atThreshold", 0, "0.42", "0.15", "T", "T", {}},  // 0.15 × 2.80 = 0.42, not above
                    EndCase{"aboveThreshold", 0, "0.41", "0.15", "T", "T", {"1|3|'1'|1|0.42|1|1|0.42", "2|3|'2'|1|0.42|1|1|0.42"}},
                    EndCase{"freeAndLEnds", 0, "0", "0.15", "F", "L", {}},
                    EndCase{"thickEnough", 1, "9", "0.2", "T", " ", {"1|3|'1'|1|0.56|1|1|0.56"}},
                    EndCase{"tooThin", 1, "0", "0.18", "T", "T", {}}),
    [](const auto& i) { return std::string(i.param.name); });

// Openings: the deductions above their thresholds and the reveal by 開口部型枠計測.
struct OpeningCase {
  const char* name;
  Fields row;       // the opening row
  const char* concreteThreshold;
  int reveal;
  // 連番 runs through concrete and formwork together; the wall takes 1 and 2, so an opening's rows
  // start at 3, its concrete before its formwork.
  V concrete, formwork;  // the opening's rows (after the wall's)
};

class WallTypeOpenings : public testing::TestWithParam<OpeningCase> {};

TEST_P(WallTypeOpenings, DeductionsAndReveal) {
  const OpeningCase& c = GetParam();
  WallTypeProject p;
  // 減分型枠開口 stays 0 from the fixture, so the formwork is deducted even where this threshold
  // suppresses the concrete row.
  p.exec("UPDATE 物件概要６ SET 減分コンクリート２ = ?1", {WallTypeProject::money(c.concreteThreshold)});
  p.exec("UPDATE 壁基準 SET 開口部型枠計測 = ?1", {std::int64_t{c.reveal}});
  p.addOpening("AW1", "   600", "   800");
  p.addHeader("2 ", "  ", " 4500", {{"左端部タイプ", s("F")}, {"右端部タイプ", s("F")}});
  p.addElement({{"記号", s("W1")}});
  p.addElement(c.row);
  p.run();
  V concrete = p.concrete(), formwork = p.formwork();
  // The wall's own row comes first in both lists and is dropped here; erase needs a non-empty
  // vector, so the step must have written that row.
  concrete.erase(concrete.begin());
  formwork.erase(formwork.begin());
  EXPECT_EQ(concrete, c.concrete);
  EXPECT_EQ(formwork, c.formwork);
}

const Fields kSized{{"補正指示", s("-")}, {"階高", s(" 1800")}, {"スパン", s("  900")}, {"個所", s(" 2")}};
Fields sizedOver(const char* below) {
  Fields f = kSized;
  f.emplace_back("直下接続部位", s(below));
  return f;
}

// A deduction carries its sign in the first factor: concrete is −0.15 × 0.80 × 0.60 = −0.072,
// stored as −0.07. Reveal type 2 takes the whole outline, 2 × 1.80 + 2 × 0.90 = 5.40, even over "D
// "; type 1 over "D " leaves one width out, 2 × 1.80 + 0.90 = 4.50.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeOpenings,
    testing::Values(
        // 0.80 × 0.60 = 0.48: not above a threshold of 0.48.
        OpeningCase{"areaAtThreshold", {{"建具記号", s("AW1")}}, "0.48", 0, {}, {"3|3|-0.8|0.6|2|1|-0.96"}},
        OpeningCase{"areaAbove", {{"建具記号", s("AW1")}}, "0.47", 0, {"3|3|-0.15|0.8|0.6|1|1|-0.07"}, {"4|3|-0.8|0.6|2|1|-0.96"}},
        // −1.80 × 0.90 × (2 faces × 2 places) = −6.48; reveal 0.15 × (3.60 + 1.80) × 2 = 1.62.
        OpeningCase{"allFourSides", kSized, "9", 2, {}, {"3|3|-1.8|0.9|4|1|-6.48", "4|3|0.15|5.4|2|1|1.62"}},
        OpeningCase{"noWallUnder", sizedOver("D "), "9", 1, {}, {"3|3|-1.8|0.9|4|1|-6.48", "4|3|0.15|4.5|2|1|1.35"}},
        OpeningCase{"noWallUnderAllSides", sizedOver("D "), "9", 2, {}, {"3|3|-1.8|0.9|4|1|-6.48", "4|3|0.15|5.4|2|1|1.62"}},
        OpeningCase{"noReveal", kSized, "9", 0, {}, {"3|3|-1.8|0.9|4|1|-6.48"}}),
    [](const auto& i) { return std::string(i.param.name); });

// The slab over the wall comes off the two faces (直上接続取合 blank) or one ("1").
struct TopCase {
  const char* name;
  Fields header;
  const char* width;
};

class WallTypeTop : public testing::TestWithParam<TopCase> {};

TEST_P(WallTypeTop, SlabOffTheFormwork) {
  WallTypeProject p;
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", s("S1")}, {"階コード１", std::int64_t{4}}, {"階コード２", std::int64_t{4}},
                          {"コンクリート厚", WallTypeProject::money("0.2")}});
  // The mark is read from the wall's own storey, code 3, but the thickness from the slab row at
  // the storey above, code 4. Storey code 2 gets '0' as its mark, which stands for no slab.
  p.exec("UPDATE 階基準 SET スラブ記号 = 'S1      ' WHERE キー = 3");
  p.exec("UPDATE 階基準 SET スラブ記号 = '       0' WHERE キー = 2");
  p.addWall(2, "W1");
  Fields f = GetParam().header;
  f.emplace_back("直上接続部位", s("S"));
  // name is a const char*, so the std::string makes == compare characters, not addresses.
  // storeySlabNone alone runs on storey 1, which is why W1 was added at code 2.
  p.addHeader(GetParam().name == std::string("storeySlabNone") ? "1 " : "2 ", "  ", " 4500", f);
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 型枠巾 FROM 計算 WHERE 部材コード = 2"), V{GetParam().width});
}

// The width starts at both faces, 2 × 2.80 = 5.60. A blank 直上接続取合 takes the slab off twice, "1"
// once (5.60 − 0.15 = 5.45) and "2" not at all. 直上接続記号寸法 holds a size in millimetres, a slab mark
// or blanks, and blanks fall back on the storey's スラブ記号.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeTop,
    testing::Values(TopCase{"sizeBothFaces", {{"直上接続記号寸法", s("     150")}, {"直上接続取合", s(" ")}}, "5.3"},  // 5.60 − 0.30
                    TopCase{"sizeOneFace", {{"直上接続記号寸法", s("     150")}, {"直上接続取合", s("1")}}, "5.45"},
                    TopCase{"otherJoin", {{"直上接続記号寸法", s("     150")}, {"直上接続取合", s("2")}}, "5.6"},
                    TopCase{"slabAbove", {{"直上接続記号寸法", s("S1      ")}, {"直上接続取合", s(" ")}}, "5.2"},
                    TopCase{"storeySlab", {{"直上接続記号寸法", s("        ")}, {"直上接続取合", s(" ")}}, "5.2"},
                    TopCase{"storeySlabNone", {{"直上接続記号寸法", s("        ")}, {"直上接続取合", s(" ")}}, "5.6"}),
    [](const auto& i) { return std::string(i.param.name); });

// The slab over storey 2 is the slab of its mark at storey 3 that the slab step prices there: the
// first floor-data row covering it (by its first storey), then a void slab; a void slab of another
// mark does not hide it, whichever way the marks sort.
struct SlabRowCase {
  const char* name;
  std::vector<std::tuple<const char*, int, int, const char*>> floorData;  // mark, storeys, thickness
  const char* voidMark;
  const char* width;
};

class WallTypeSlabRow : public testing::TestWithParam<SlabRowCase> {};

TEST_P(WallTypeSlabRow, TheSlabOfTheMarkAtTheStoreyAbove) {
  WallTypeProject p;
  for (const auto& [mark, from, to, t] : GetParam().floorData)
    p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", s(mark)}, {"階コード１", std::int64_t{from}}, {"階コード２", std::int64_t{to}},
                            {"コンクリート厚", WallTypeProject::money(t)}});
  // An empty voidMark inserts no void slab; otherwise one 0.30 thick covers codes 1 to 4, so its
  // use shows as a width of 5.60 − 0.60 = 5.00.
  if (*GetParam().voidMark)
    p.insert("ボイドリスト索引", {{"部位コード", std::int64_t{9}}, {"記号", s(GetParam().voidMark)}, {"階１コード", std::int64_t{1}},
                                 {"階２コード", std::int64_t{4}}, {"ボイド厚", WallTypeProject::money("0.3")}});
  p.exec("UPDATE 階基準 SET スラブ記号 = 'S2      ' WHERE キー = 3");
  p.addWall(2, "W1");
  p.addHeader("2 ", "  ", " 4500", {{"直上接続部位", s("S")}, {"直上接続記号寸法", s("        ")}, {"直上接続取合", s(" ")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 型枠巾 FROM 計算 WHERE 部材コード = 2"), V{GetParam().width});
}

// overlappingRanges inserts the row for code 4 alone first, so getting 0.20 shows that the lower
// first storey decides and not the order of insertion. noneAtTheStorey ends at code 3, one short
// of the storey above, and nothing comes off.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeSlabRow,
    testing::Values(SlabRowCase{"startingBelow", {{"S2", 3, 4, "0.2"}}, "", "5.2"},  // 5.60 − 2 × 0.20
                    SlabRowCase{"voidOfALowerMark", {{"S2", 3, 4, "0.2"}}, "S1", "5.2"},
                    SlabRowCase{"voidOfTheMark", {{"S1", 3, 4, "0.2"}}, "S2", "5"},
                    SlabRowCase{"floorDataFirst", {{"S2", 3, 4, "0.2"}}, "S2", "5.2"},
                    SlabRowCase{"overlappingRanges", {{"S2", 4, 4, "0.1"}, {"S2", 1, 4, "0.2"}}, "", "5.2"},
                    SlabRowCase{"noneAtTheStorey", {{"S2", 1, 3, "0.2"}}, "", "5.6"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
