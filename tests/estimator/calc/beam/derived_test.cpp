// The plan areas a beam span takes up in its slab and footing slab, as rows of 派生.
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
using tests::money;
using tests::text;

// The plain case covers 0.4 × 5.5 = 2.2 of the slab. Each other case changes one thing about it,
// so a difference in the expected area can be traced to the fields it sets.
struct DerivedCase {
  const char* name;
  const char* storey;  // the line's storey name
  BeamFields span;     // over 5,500 mm clear (no supports)
  BeamFields header;
  BeamFields section;  // over 0.40 × 0.80
  // Each string goes on with 躯体区分コード and PC区分コード, the last two numbers.
  std::vector<std::string> rows;  // 派生コード|階コード|記号|断面積
  friend std::ostream& operator<<(std::ostream& os, const DerivedCase& c) { return os << c.name; }
};
class BeamDerived : public testing::TestWithParam<DerivedCase> {};
TEST_P(BeamDerived, AreasUnderTheSlabMarks) {
  BeamProject p;
  // The thickness matters as well as the mark: the D end is judged by Ls = depth + Ｊ − slab
  // thickness, so another value than 0.15 would move the limits of those cases.
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", text("S1")}, {"階コード１", std::int64_t{1}},
                          {"階コード２", std::int64_t{6}}, {"コンクリート厚", money("0.15")}});
  // This footing slab is there for every case but gives a row, with 派生コード 2, only where the span
  // names it in 礎版記号厚.
  p.insert("床資料計算", {{"部位コード", std::int64_t{2}}, {"記号", text("FS1")}, {"階コード１", std::int64_t{1}},
                          {"階コード２", std::int64_t{6}}, {"コンクリート厚", money("0.3")}});
  p.header(GetParam().storey, "  ", GetParam().header);
  BeamFields span{{"スパン長", text("5500")}};
  span.insert(span.end(), GetParam().span.begin(), GetParam().span.end());
  p.span("G ", "1", span);
  BeamFields section{{"梁巾", money("0.4")}, {"梁成", money("0.8")}};
  section.insert(section.end(), GetParam().section.begin(), GetParam().section.end());
  // The section's storey code has to follow the header's storey name: F is 1, storey 1 is 2. The
  // name is made a std::string because comparing two const char* would compare addresses.
  p.beamIndex(7, std::string(GetParam().storey) == "F" ? 1 : 2, "1", section);
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  std::vector<std::string> got;
  // Ordering by rowid pins the order of writing: slab before footing slab, body before haunch. The
  // trimmed mark is read by position, as an expression has no dependable column name.
  for (const auto r : p.conn().query("SELECT 派生コード, 階コード, trim(記号), 断面積, 躯体区分コード, PC区分コード FROM 派生 ORDER BY rowid"))
    got.push_back(r.text("派生コード") + "|" + r.text("階コード") + "|" + platform::db::asText(r[2]) + "|" +
                  platform::db::asCurrency(r[3]).toString() + "|" + r.text("躯体区分コード") + "|" + r.text("PC区分コード"));
  EXPECT_EQ(got, GetParam().rows);
}
// A C end adds a triangle on each side, 2 × 0.1 × 0.6 / 2 = 0.06, or one of 0.03 when the haunch
// is one-sided. A D end shortens the span: with Ｋ 0.9 half of Ｉ goes, (5.5 − 0.5) × 0.4 = 2; with
// Ｋ 1.0, above Ls 0.95, all of it goes, 4.5 × 0.4 = 1.8. The E end with Ｋ 0.9 takes nothing off.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamDerived,
    testing::Values(
        DerivedCase{"UnderTheStoreySlab", "1", {}, {}, {}, {"1|2|S1|2.2|1|0"}},
        DerivedCase{"LineMultiple", "1", {}, {{"通り倍数", text("2")}}, {}, {"1|2|S1|4.4|1|0"}},
        DerivedCase{"FoundationStoreySlabAboveFootingOnIt", "F", {{"礎版記号厚", text("FS1")}}, {}, {},
                    {"1|2|S1|2.2|1|0", "2|1|FS1|2.2|1|0"}},
        DerivedCase{"HaunchOfACEnd", "1", {{"端部タイプ左", text("C")}, {"左端Ｈ", text("10")}, {"左端Ｉ", text("600")}}, {}, {},
                    {"1|2|S1|2.2|1|0", "1|2|S1|0.06|1|0"}},
        DerivedCase{"HaunchOfACEndOnOneSide", "1", {{"端部タイプ左", text("C")}, {"左端Ｈ", text("10")}, {"左端Ｉ", text("600")}}, {},
                    {{"水平ハンチ片側", text("1")}}, {"1|2|S1|2.2|1|0", "1|2|S1|0.03|1|0"}},
        // One triangle, 0.016 / 2 × 0.62 × 3 beams = 0.01488, taken as a whole: 0.01 (not 0.0050 × 3).
        DerivedCase{"HaunchOfACEndOnOneSideInOneProduct", "1",
                    {{"端部タイプ左", text("C")}, {"左端Ｉ", text("620")}, {"梁数", text("3")}}, {},
                    {{"水平ハンチ片側", text("1")}, {"ハンチ巾", money("0.016")}}, {"1|2|S1|6.6|1|0", "1|2|S1|0.01|1|0"}},
        // D end: Ls = 0.8 + 0.3 − 0.15 = 0.95; K 0.9 < Ls < K + H → half of I off
        DerivedCase{"DEndHalfItsLength", "1",
                    {{"端部タイプ右", text("D")}, {"右端Ｈ", text("10")}, {"右端Ｊ", text("30")}, {"右端Ｋ", text("900")}, {"右端Ｉ", text("1000")}},
                    {}, {}, {"1|2|S1|2|1|0"}},
        DerivedCase{"DEndWholeLength", "1",
                    {{"端部タイプ右", text("D")}, {"右端Ｈ", text("10")}, {"右端Ｊ", text("30")}, {"右端Ｋ", text("1000")}, {"右端Ｉ", text("1000")}},
                    {}, {}, {"1|2|S1|1.8|1|0"}},
        DerivedCase{"EEndAboveTheSlab", "1",
                    {{"端部タイプ右", text("E")}, {"右端Ｈ", text("10")}, {"右端Ｊ", text("30")}, {"右端Ｋ", text("900")}, {"右端Ｉ", text("1000")}},
                    {}, {}, {"1|2|S1|2.2|1|0"}},
        DerivedCase{"NoSlab", "1", {{"スラブ記号厚", text("       0")}}, {}, {}, {}},
        DerivedCase{"StructureDivision", "1", {{"躯体区分", text("2")}}, {}, {}, {"1|2|S1|2.2|2|0"}}));

// The project is that of UnderTheStoreySlab, which gives one row, so an empty table can only come
// from 床計算 = 1.
TEST(BeamDerived, OnlyWhenTheFloorsAreCalculatedWithDeductions) {
  BeamProject p;
  p.conn().exec("UPDATE 計算情報 SET 床計算 = 1");
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", text("S1")}, {"階コード１", std::int64_t{1}},
                          {"階コード２", std::int64_t{6}}, {"コンクリート厚", money("0.15")}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5500")}});
  p.beamIndex(7, 2, "1", {{"梁巾", money("0.4")}, {"梁成", money("0.8")}});
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  EXPECT_EQ(platform::db::asInt(p.conn().query("SELECT COUNT(*) FROM 派生")[0][0]), 0);
}

}  // namespace
