// The beam concrete: body, joint, haunch and end-piece rows of 計算 with their precast
// divisions, the end-piece heights, and the grout rows of precast spans; through the run
// registered for the program, on a one-span line over storey 1 (code 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/calculation_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/support/scripted_prompt.h"

namespace {

using platform::numeric::Currency;
using tests::BeamFields;
using tests::BeamProject;
using tests::money;
using tests::text;
using tests::queryLines;
using tests::runStep;

// The fields of a case are laid over a plain span, section and header, and both tables are then
// compared whole: an empty list means that no row may be written, not that the table goes
// unchecked.
struct ConcreteCase {
  const char* name;
  BeamFields section;  // over a 0.3 × 0.6 RC section
  // The end fields have two scales: Ｈ and Ｊ are in centimetres, Ｉ and Ｋ in millimetres, so 左端Ｈ 10
  // and 左端Ｋ 100 both stand for 0.1 m.
  BeamFields span;     // over a 5,400 mm span
  BeamFields header;
  // A quantity is rounded to two decimals after the whole product: 0.6 × 0.3 × 5.4 × 3 × 2 = 5.832
  // gives 5.83, where 0.97 × 6 would give 5.82. Haunch and end-piece rows carry the memo X; body
  // and joint rows end in a bare bar because their memo is empty.
  std::vector<std::string> rows;   // 高さ|巾|長さ|個所|倍数|数量|PC|サブ|メモ
  // Ｘ and Ｙ are in millimetres but the area in square metres. 個所 counts two faces for each beam,
  // times the beams and the line multiple (2 × 3 × 2 = 12); a free end takes one face away.
  std::vector<std::string> grout;  // Ｘ|Ｙ|面積|個所|ＩＤ
  friend std::ostream& operator<<(std::ostream& os, const ConcreteCase& c) { return os << c.name; }
};
class BeamConcrete : public testing::TestWithParam<ConcreteCase> {};
TEST_P(BeamConcrete, RowsOfTheSpan) {
  BeamProject p;
  p.conn().exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = 1");
  p.header("1", "  ", GetParam().header);
  BeamFields span{{"スパン長", text("5400")}};
  span.insert(span.end(), GetParam().span.begin(), GetParam().span.end());
  p.span("G ", "1", span);
  BeamFields section{{"梁巾", money("0.3")}, {"梁成", money("0.6")}, {"コンクリート強度", text("A")}};
  section.insert(section.end(), GetParam().section.begin(), GetParam().section.end());
  // The fields of a case are appended, not put in place of the defaults, so the default kind goes
  // in only when the case names none; otherwise 梁種別コード would stand twice in the list.
  if (std::none_of(section.begin(), section.end(), [](const auto& f) { return f.first == "梁種別コード"; }))
    section.push_back({"梁種別コード", std::int64_t{1}});
  // Element 7 is the girder, storey code 2 the header's storey 1 and the mark that of the span:
  // these three tie the section to the span above.
  p.beamIndex(7, 2, "1", section);
  runStep(p);
  // The same run writes formwork rows to 計算 under 部材コード 2, hence the filter. Ordering by 連番 also
  // pins the order of body, joint, haunch and end piece.
  EXPECT_EQ(queryLines(p, "SELECT コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量, "
                    "PC区分コード, PC区分コードサブ, trim(メモ) FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            GetParam().rows);
  EXPECT_EQ(queryLines(p, "SELECT Ｘ寸法, Ｙ寸法, 面積, 個所, ＩＤコード FROM グラウト ORDER BY 連番"), GetParam().grout);
}
// Joints of 20 and 30 mm leave a precast body of 5.4 − 0.05 = 5.35 and add a row of 0.05 with PC
// code 0; in the reinforced beam they shorten the body and no joint row follows. A topping of 150
// splits the depth into 0.15 and 0.45, and a horizontal haunch is split the same way. A free end
// raises the depth by half of ハンチ成: 0.6 + 0.2 / 2 = 0.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamConcrete,
    testing::Values(
        ConcreteCase{"ReinforcedConcrete", {}, {}, {}, {"0.6|0.3|5.4|1|1|0.97|0|0|"}, {}},
        ConcreteCase{"HalfPrecastSplitAtTheTopping",
                     {{"梁種別コード", std::int64_t{3}}, {"トップコン厚", money("150")}},
                     {},
                     {},
                     {"0.15|0.3|5.4|1|1|0.24|0|1|", "0.45|0.3|5.4|1|1|0.73|1|3|"},
                     {"300|600|0.18|2|0"}},
        ConcreteCase{"FullPrecastWithJoints",
                     {{"梁種別コード", std::int64_t{2}}},
                     {{"ジョイント巾１", text("20")}, {"ジョイント巾２", text("30")}, {"ＩＤ", text("  123")}},
                     {},
                     {"0.6|0.3|5.35|1|1|0.96|1|2|", "0.6|0.3|0.05|1|1|0.01|0|0|"},
                     {"300|600|0.18|2|123"}},
        ConcreteCase{"ReinforcedConcreteJointsShortenTheBodyOnly",
                     {},
                     {{"ジョイント巾１", text("400")}},
                     {},
                     {"0.6|0.3|5|1|1|0.9|0|0|"},
                     {}},
        ConcreteCase{"CountsOfTheSpanAndLine",
                     {{"梁種別コード", std::int64_t{2}}},
                     {{"梁数", text("3")}},
                     {{"通り倍数", text("2")}},
                     {"0.6|0.3|5.4|3|2|5.83|1|2|"},
                     {"300|600|0.18|12|0"}},
        ConcreteCase{"FreeEndRaisesTheBodyAndHalvesTheGroutFaces",
                     {{"梁種別コード", std::int64_t{2}}, {"ハンチ成", money("0.2")}},
                     {{"端部タイプ右", text("F")}},
                     {},
                     {"0.7|0.3|5.4|1|1|1.13|1|2|"},
                     {"300|600|0.18|1|0"}},
        ConcreteCase{"VerticalHaunchHalfItsDepth",
                     {{"ハンチ成", money("0.2")}, {"ハンチ長", money("1")}},
                     {{"端部タイプ左", text("B")}},
                     {},
                     {"0.6|0.3|5.4|1|1|0.97|0|0|", "0.1|0.3|1|1|1|0.03|0|0|X"},
                     {}},
        ConcreteCase{"ShapedVerticalHaunchItsFullDepth",
                     {{"ハンチ成", money("0.2")}, {"ハンチ長", money("1")}, {"ハンチ形状", text("1")}},
                     {{"端部タイプ左", text("B")}},
                     {},
                     {"0.6|0.3|5.4|1|1|0.97|0|0|", "0.2|0.3|1|1|1|0.06|0|0|X"},
                     {}},
        ConcreteCase{"HorizontalHaunchOfAHalfPrecastBeam",
                     {{"梁種別コード", std::int64_t{3}}, {"トップコン厚", money("150")}, {"ハンチ巾", money("0.1")}},
                     {{"端部タイプ右", text("C")}, {"右端Ｈ", text("10")}, {"右端Ｉ", text("800")}},
                     {},
                     {"0.15|0.3|5.4|1|1|0.24|0|1|", "0.45|0.3|5.4|1|1|0.73|1|3|", "0.15|0.1|0.8|1|1|0.01|0|1|X",
                      "0.45|0.1|0.8|1|1|0.04|1|3|X"},
                     {"300|600|0.18|2|0"}},
        ConcreteCase{"EndPieceAboveTheBeamWithItsHaunches",
                     {{"ハンチ巾", money("0.2")}, {"ハンチ長", money("1")}},
                     {{"端部タイプ左", text("D")}, {"左端Ｈ", text("10")}, {"左端Ｊ", text("30")}, {"左端Ｋ", text("100")},
                      {"左端Ｉ", text("500")}},
                     {},
                     // haunch 0.6 × 0.2 × 1; end piece 0.3 − 0.1 − 0.05; its haunch 0.2 + 0.2 / 1 × 0.5 wide
                     {"0.6|0.3|5.4|1|1|0.97|0|0|", "0.6|0.2|1|1|1|0.12|0|0|X", "0.15|0.3|0.5|1|1|0.02|0|0|X",
                      "0.15|0.3|0.5|1|1|0.02|0|0|X"},
                     {}},
        // The widening of the haunch over a short end piece, 0.3 / 0.7 × (0.7 − 0.1) = 0.257142…,
        // is held to four decimals once: 0.2571 (not 0.4286 × 0.6 = 0.2572).
        ConcreteCase{"EndPieceShorterThanItsHaunchWidensItOnce",
                     {{"ハンチ巾", money("0.3")}, {"ハンチ長", money("0.7")}},
                     {{"端部タイプ左", text("D")}, {"左端Ｈ", text("10")}, {"左端Ｊ", text("30")}, {"左端Ｋ", text("100")},
                      {"左端Ｉ", text("100")}},
                     {},
                     {"0.6|0.3|5.4|1|1|0.97|0|0|", "0.6|0.3|0.7|1|1|0.13|0|0|X", "0.15|0.3|0.1|1|1|0|0|0|X",
                      "0.15|0.5571|0.1|1|1|0.01|0|0|X"},
                     {}},
        ConcreteCase{"EndPieceDeductingTheHaunchDepth",
                     {},
                     {{"端部タイプ右", text("E")}, {"右端Ｈ", text("20")}, {"右端Ｊ", text("10")}, {"右端Ｋ", text("300")},
                      {"右端Ｉ", text("500")}},
                     {},
                     {"0.6|0.3|5.4|1|1|0.97|0|0|", "-0.2|0.3|0.5|1|1|-0.03|0|0|X"},
                     {}},
        ConcreteCase{"SteelWritesNothing", {{"梁種別コード", std::int64_t{5}}}, {}, {}, {}, {}}));

TEST(BeamConcrete, NotMeasuredWritesNoRowsButTheGroutAndKeepsTheNumbers) {
  BeamProject p;
  p.conn().exec("UPDATE 物件概要２ SET コンクリート計測 = 0");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5400")}});
  p.beamIndex(7, 2, "1", {{"梁巾", money("0.3")}, {"梁成", money("0.6")}, {"梁種別コード", std::int64_t{2}}});
  // This row is there before the run: it must survive, and numbering must go on from its 7. Since
  // the concrete takes no number, the two formwork rows get 8 and 9.
  p.conn().exec("INSERT INTO 計算 (連番, 部材コード) VALUES (7, 1)");
  runStep(p);
  // The formwork that follows takes the next numbers.
  EXPECT_EQ(queryLines(p, "SELECT 連番, 部材コード FROM 計算 ORDER BY 連番"), (std::vector<std::string>{"7|1", "8|2", "9|2"}));
  EXPECT_EQ(queryLines(p, "SELECT Ｘ寸法, 個所 FROM グラウト"), (std::vector<std::string>{"300|2"}));
}

// The lengths are in metres here, unlike the end fields of a span.
struct HeightCase {
  const char* type;
  const char* h;
  const char* j;
  const char* k;
  const char* expected;  // depth 0.6
  friend std::ostream& operator<<(std::ostream& os, const HeightCase& c) {
    return os << c.type << " H" << c.h << " J" << c.j << " K" << c.k;
  }
};
class BeamEndPieceHeight : public testing::TestWithParam<HeightCase> {};
TEST_P(BeamEndPieceHeight, ByTypeAndWhereTheEndSits) {
  EXPECT_EQ(estimator::calc::beam::endPieceHeight(GetParam().type, money(GetParam().h), money(GetParam().j), money(GetParam().k),
                                                  money("0.6")),
            money(GetParam().expected));
}
// Type D gives J − K − H / 2: 0.3 − 0.1 − 0.05 = 0.15. A negative height is a deduction and stops
// at the beam's depth, so K 0.9 gives −0.6, not −0.65. With H 0.5 only 0.4 of the depth is left
// for the slope, so the triangle 0.4² / (2 × 0.5) = 0.16 stays and the height is −0.44. Type E is
// J − K with the same limit and leaves H out.
INSTANTIATE_TEST_SUITE_P(Cases, BeamEndPieceHeight,
                         testing::Values(HeightCase{"D", "0.1", "0.3", "0.1", "0.15"}, HeightCase{"D", "0", "0.3", "0.1", "0.2"},
                                         HeightCase{"D", "0.5", "0.3", "0.5", "-0.44"},  // −(0.6 − 0.4² / 1)
                                         HeightCase{"D", "0.3", "0.3", "0.5", "-0.35"},
                                         HeightCase{"D", "0", "0.3", "0.5", "-0.2"}, HeightCase{"D", "0.1", "0.3", "0.9", "-0.6"},
                                         HeightCase{"E", "0.1", "0.3", "0.1", "0.2"}, HeightCase{"E", "0.2", "0.1", "0.3", "-0.2"},
                                         HeightCase{"E", "0.2", "0.1", "0.7", "-0.6"}));

}  // namespace
