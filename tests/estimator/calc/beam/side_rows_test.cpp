// The side rows of a beam span: rebar stands of foundation beams, hairpins of SRC spans and the
// formwork areas at height.
#include <gtest/gtest.h>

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
using tests::text;
using tests::queryLines;

// The clear length is in metres, the end and the pitch in millimetres. The printed label leaves
// the end out.
struct CountCase {
  const char* clear;
  int end, pitch;
  std::int64_t count;
  friend std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.clear << "/" << c.pitch; }
};
class BeamBarCount : public testing::TestWithParam<CountCase> {};
// 5.4 m less two ends of 100 mm leaves 5.2 m: by 1000 mm that is 5.2, rounded up to 6, and with
// the two end bars 8; by 1300 mm it is exactly 4, so 6. Where the ends use up the length, as at
// 0.15 m, the two end bars remain even at pitch 0. Otherwise a zero or negative pitch gives no
// bars.
TEST_P(BeamBarCount, TwoEndsAndTheRestByThePitchRoundedUp) {
  EXPECT_EQ(estimator::calc::beam::barCountAlong(Currency::parse(GetParam().clear), GetParam().end, GetParam().pitch),
            GetParam().count);
}
INSTANTIATE_TEST_SUITE_P(Cases, BeamBarCount,
                         testing::Values(CountCase{"5.4", 100, 1000, 8}, CountCase{"5.4", 100, 1300, 6},
                                         CountCase{"0.15", 100, 1000, 2}, CountCase{"0.15", 100, 0, 2},
                                         CountCase{"6", 0, 0, 0}, CountCase{"6", 0, -5, 0}));

struct SideCase {
  const char* name;
  const char* kind;  // the span's 部位
  int type;          // 梁種別コード
  std::vector<std::string> stands, hairpins;  // 階コード|部位コード|記号|通り名|梁巾|梁成|個数
  friend std::ostream& operator<<(std::ostream& os, const SideCase& c) { return os << c.name; }
};
class BeamSideRows : public testing::TestWithParam<SideCase> {};
TEST_P(BeamSideRows, StandsOfFoundationBeamsHairpinsOfSrc) {
  BeamProject p;
  // With a pitch of its own for each kind, a swapped setting would show: over 5.4 m there are 8
  // stands but 6 hairpins. Both are multiplied by the 通り倍数 3 and the 梁数 2, hence 48 and 36.
  p.conn().exec("UPDATE 計算情報 SET 鉄筋架台端部寸法 = 100, 鉄筋架台間隔ピッチ = 1000, かんざし筋端部寸法 = 100, かんざし筋間隔ピッチ = 1300");
  p.header("1", "  ", {{"通り倍数", text("3")}});
  p.span(GetParam().kind, "1", {{"スパン長", text("5400")}, {"梁数", text("2")}});
  const int element = estimator::calc::beam::beamElementCode(std::string(GetParam().kind));
  // Width and depth are given in metres here and expected in millimetres in the side rows, 0.3 as
  // 300. In these cases type 4 brings hairpins, and the foundation elements FB and FG bring
  // stands.
  p.beamIndex(element, 2, "1", {{"梁巾", Currency::parse("0.3")}, {"梁成", Currency::parse("0.6")}, {"梁種別コード", std::int64_t{GetParam().type}}});
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  const char* cols = "SELECT 階コード, 部位コード, trim(記号), trim(通り名), 梁巾, 梁成, 個数 FROM ";
  EXPECT_EQ(queryLines(p, std::string(cols) + "鉄筋架台計算 ORDER BY 連番"), GetParam().stands);
  EXPECT_EQ(queryLines(p, std::string(cols) + "かんざし筋計算 ORDER BY 連番"), GetParam().hairpins);
}
INSTANTIATE_TEST_SUITE_P(Cases, BeamSideRows,
                         testing::Values(SideCase{"SrcGirderHairpinsOnly", "G ", 4, {}, {"2|7|1|X 1|300|600|36"}},
                                         SideCase{"FoundationBeamStands", "FB", 1, {"2|4|1|X 1|300|600|48"}, {}},
                                         SideCase{"SteelGirderNothing", "G ", 5, {}, {}},
                                         SideCase{"SrcFoundationGirderBoth", "FG", 4, {"2|3|1|X 1|300|600|48"},
                                                  {"2|3|1|X 1|300|600|36"}}));

TEST(BeamHighPlace, SidesAndBottomRowsWithTheirFormulaAndAZeroRowLeftOut) {
  BeamProject p;
  p.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  p.header("1", "  ", {{"通り倍数", text("2")}});
  // Lengths and thicknesses are millimetres here and metres in the formula text. The closing
  // factor 2 is the 通り倍数; a given 梁数 stands before it, as in 5.00*0.40*3*2 = 12 for the next span.
  p.span("G ", "1", {{"スパン長", text("5400")}, {"高所分側面長さ", text("12500")}, {"高所分側面厚", text("300")}});
  p.span("G ", "1", {{"スパン長", text("5400")}, {"高所分底長さ", text("5000")}, {"高所分底厚", text("400")}, {"梁数", text("3")}});
  // This span has no high-place length or thickness, so it must add neither a row nor a number to
  // 連番.
  p.span("G ", "1", {{"スパン長", text("5400")}});
  p.beamIndex(7, 2, "1");
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  EXPECT_EQ(queryLines(p, "SELECT 連番, 部位コード, 階コード, 数量, 計算式, 型枠フラグ FROM 高所 ORDER BY 連番"),
            (std::vector<std::string>{"1|7|2|7.5|12.50*0.30*2|0", "2|7|2|12|5.00*0.40*3*2|0"}));
}

}  // namespace
