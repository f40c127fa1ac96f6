// The beam formwork of the body and of precast end faces, in the standard mode and face by face,
// through the registered step on a one-span line over storey 1 (code 2), 0.3 × 0.6 section of
// formwork kind "1", span 5,400 mm.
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

// Reads back the formwork rows (部材コード 2) that the step left in 計算, one string per row with the
// fields joined by "|". They come in 連番 order, so a case also fixes the order in which rows are
// written, not just their content.
std::vector<std::string> formworkRows(BeamProject& p) {
  std::vector<std::string> out;
  for (const auto r : p.conn().query("SELECT 型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量, PC区分コード, PC区分コードサブ FROM 計算 "
                                     "WHERE 部材コード = 2 ORDER BY 連番")) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const auto& v = r[i];
      // A floating column goes through Currency first, so an area prints as a short decimal such
      // as 7.29 and not with binary digits behind it. Other column types are taken as the text the
      // database layer gives.
      line += (i ? "|" : "") + (std::holds_alternative<double>(v) ? Currency::fromDouble(std::get<double>(v)).toString()
                                                                  : platform::db::asText(v));
    }
    out.push_back(line);
  }
  return out;
}

// One line of the case table. The section and span lists hold only what differs from the defaults
// set in RowsOfTheBody, so an empty list means the plain 0.3 × 0.6 span of 5,400 mm, and empty
// rows mean that no formwork may be written.
struct FormCase {
  const char* name;
  const char* kind;      // the span's 部位
  BeamFields section;    // over 0.3 × 0.6, RC, kind "1"
  BeamFields span;       // over 5,400 mm
  std::vector<std::string> rows;  // 種別|巾|長さ|個所|倍数|数量|PC|サブ
  // GoogleTest prints the parameter of a failing case through this operator, so the report shows
  // the case name.
  friend std::ostream& operator<<(std::ostream& os, const FormCase& c) { return os << c.name; }
};
class BeamFormwork : public testing::TestWithParam<FormCase> {};
// Builds a project of one span and one section from the case, runs the whole registered beam step
// and compares what it stored. The formwork code is reached only through runBeamStep, so the rows
// also depend on the span geometry.
TEST_P(BeamFormwork, RowsOfTheBody) {
  BeamProject p;
  p.header("1", "  ");
  // The defaults go in first and the case's own fields behind them. AreaRoundedOnce names スパン長 a
  // second time and expects a length of 1.09, so the later value has to win over the 5400 here.
  BeamFields span{{"スパン長", text("5400")}};
  span.insert(span.end(), GetParam().span.begin(), GetParam().span.end());
  p.span(GetParam().kind, "1", span);
  BeamFields section{{"梁巾", money("0.3")}, {"梁成", money("0.6")}, {"型枠種別", text("1")}};
  section.insert(section.end(), GetParam().section.begin(), GetParam().section.end());
  // The RC kind 1 is added only when the case names no 梁種別コード. It goes to the end of the list, so
  // adding it without this test would put it behind the case's own kind, and the precast and steel
  // cases would be measured as RC.
  if (std::none_of(section.begin(), section.end(), [](const auto& f) { return f.first == "梁種別コード"; }))
    section.push_back({"梁種別コード", std::int64_t{1}});
  // The section has to be filed under the element code of the span's own kind ("G " or "FG") and
  // under storey code 2, the code of storey "1" in the header, for the span to find it.
  p.beamIndex(estimator::calc::beam::beamElementCode(std::string(GetParam().kind)), 2, "1", section);
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  EXPECT_EQ(formworkRows(p), GetParam().rows);
}
// With B 0.3 and D 0.6, a 150 mm slab on one face leaves 2 × 0.6 − 0.15 + 0.3 = 1.35, and 1.35 ×
// 5.4 = 7.29. One 50 mm joint splits a precast span into 5.35 of member (PC 1, 2) and 0.05 of
// joint (0, 0), with four end faces; two joints give six. For EndPieceOfHeightZero J − K − H / 2 =
// 0.30 − 0.10 − 0.20 = 0, so no side row appears, while the step of 0.2 and the negative bottom
// row stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamFormwork,
    testing::Values(
        FormCase{"GirderSlabOnOneFace", "G ", {}, {{"スラブ取合", text("1")}, {"スラブ記号厚", text("     150")}},
                 {"1|1.35|5.4|1|1|7.29|0|0"}},
        FormCase{"FoundationGirderNoBottom", "FG", {}, {{"スラブ取合", text("2")}, {"スラブ記号厚", text("     150")}},
                 {"1|0.9|5.4|1|1|4.86|0|0"}},
        FormCase{"NoBottomSelectsFaces", "G ", {},
                 {{"スラブ取合", text("1")}, {"スラブ記号厚", text("     150")}, {"型枠底", text("0")}},
                 {"1|0.45|5.4|1|1|2.43|0|0", "1|0.6|5.4|1|1|3.24|0|0"}},
        FormCase{"FacesWithTheirKindsAndTheBottom", "G ", {},
                 {{"スラブ記号厚", text("       0")}, {"型枠側面①", text("2")}, {"型枠底", text("3")}},
                 {"2|0.6|5.4|1|1|3.24|0|0", "1|0.6|5.4|1|1|3.24|0|0", "3|0.3|5.4|1|1|1.62|0|0"}},
        FormCase{"FoundationFacesWithoutABottomKind", "FG", {}, {{"スラブ記号厚", text("       0")}, {"型枠側面①", text("2")}},
                 {"2|0.6|5.4|1|1|3.24|0|0", "1|0.6|5.4|1|1|3.24|0|0"}},
        FormCase{"FullPrecastOneJoint", "G ", {{"梁種別コード", std::int64_t{2}}}, {{"ジョイント巾１", text("50")}},
                 {"1|1.5|5.35|1|1|8.03|1|2", "1|1.5|0.05|1|1|0.08|0|0", "1|0.3|0.6|4|1|0.72|1|2"}},
        FormCase{"FullPrecastTwoJointsFaces", "G ", {{"梁種別コード", std::int64_t{2}}},
                 {{"ジョイント巾１", text("50")}, {"ジョイント巾２", text("50")}, {"型枠底", text("1")}},
                 {"1|0.6|5.3|1|1|3.18|1|2", "1|0.6|5.3|1|1|3.18|1|2", "1|0.3|5.3|1|1|1.59|1|2", "1|0.6|0.1|1|1|0.06|0|0",
                  "1|0.6|0.1|1|1|0.06|0|0", "1|0.3|0.1|1|1|0.03|0|0", "1|0.3|0.6|6|1|1.08|1|2"}},
        FormCase{"HalfPrecastWithAThicknessOnTheLeft", "G ", {{"梁種別コード", std::int64_t{3}}, {"トップコン厚", money("150")}},
                 {{"ハーフPC用スラブ記号厚左", text("     150")}},
                 {"1|0.15|5.4|1|1|0.81|0|1", "1|1.2|5.4|1|1|6.48|1|3", "1|0.3|0.45|2|1|0.27|1|3"}},
        FormCase{"PrecastStepFace", "G ", {{"梁種別コード", std::int64_t{2}}, {"ハンチ成", money("0.2")}}, {{"端部タイプ右", text("F")}},
                 {"1|1.7|5.4|1|1|9.18|1|2", "1|0.3|0.6|2|1|0.36|1|2", "1|0.3|0.2|1|1|0.06|1|2"}},
        // 型枠数量 is the product of the width, length, beam count and line multiple rounded once:
        // 1.555 × 1.09 = 1.69495 is 1.69 (1.70 when the area was rounded to four places first).
        FormCase{"AreaRoundedOnce", "G ", {{"梁巾", money("0.355")}}, {{"スパン長", text("1090")}},
                 {"1|1.555|1.09|1|1|1.69|0|0"}},
        FormCase{"AreaRoundedOnceOverThreeBeams", "G ", {{"梁巾", money("0.355")}}, {{"スパン長", text("1090")}, {"梁数", text("3")}},
                 {"1|1.555|1.09|3|1|5.08|0|0"}},
        FormCase{"HaunchAreaRoundedOnce", "G ", {{"ハンチ成", money("0.555")}, {"ハンチ長", money("1.09")}}, {{"端部タイプ左", text("B")}},
                 {"1|1.5|5.4|1|1|8.1|0|0", "1|0.555|1.09|1|1|0.6|0|0"}},
        FormCase{"SteelNone", "G ", {{"梁種別コード", std::int64_t{5}}}, {}, {}},
        FormCase{"VerticalSlopedHaunch", "G ", {{"ハンチ成", money("0.2")}, {"ハンチ長", money("1")}}, {{"端部タイプ左", text("B")}},
                 {"1|1.5|5.4|1|1|8.1|0|0", "1|0.2|1|1|1|0.2|0|0"}},
        FormCase{"VerticalSlopedHaunchFaceByFace", "G ", {{"ハンチ成", money("0.2")}, {"ハンチ長", money("1")}},
                 {{"端部タイプ左", text("B")}, {"型枠側面①", text("2")}},
                 {"2|0.6|5.4|1|1|3.24|0|0", "1|0.6|5.4|1|1|3.24|0|0", "1|0.3|5.4|1|1|1.62|0|0", "2|0.1|1|1|1|0.1|0|0",
                  "1|0.1|1|1|1|0.1|0|0"}},
        FormCase{"FreeEndOfAnRcSpan", "G ", {}, {{"端部タイプ右", text("F")}}, {"1|1.5|5.4|1|1|8.1|0|0", "1|0.6|0.3|1|1|0.18|0|0"}},
        FormCase{"HorizontalHaunchOfAFoundationGirderNone", "FG", {{"ハンチ巾", money("0.1")}}, {{"端部タイプ左", text("C")}},
                 {"1|1.2|5.4|1|1|6.48|0|0"}},
        FormCase{"BoxHaunchAtACEndOfAHalfPrecastSpan", "G ",
                 {{"梁種別コード", std::int64_t{3}}, {"トップコン厚", money("150")}, {"ハンチ巾", money("0.1")}, {"ハンチ長", money("1")},
                  {"ハンチ形状", text("1")}},
                 {{"端部タイプ右", text("C")}},
                 {"1|0.3|5.4|1|1|1.62|0|1", "1|1.2|5.4|1|1|6.48|1|3", "1|0.3|0.45|2|1|0.27|1|3", "1|0.2|0.45|1|1|0.09|1|3",
                  "1|0.2|1|1|1|0.2|1|3", "1|0.2|0.15|1|1|0.03|0|1", "1|0.2|0.45|1|1|0.09|1|3"}},
        FormCase{"EndPieceOfHeightZero", "G ", {},
                 {{"端部タイプ左", text("D")}, {"左端Ｈ", text("40")}, {"左端Ｊ", text("30")}, {"左端Ｋ", text("100")}, {"左端Ｉ", text("500")}},
                 {"1|1.5|5.4|1|1|8.1|0|0", "1|0.3|0.2|1|1|0.06|0|0", "1|-0.3|0.5|1|1|-0.15|0|0"}},
        FormCase{"EndPieceAboveTheBeam", "G ", {},
                 {{"端部タイプ左", text("D")}, {"左端Ｈ", text("10")}, {"左端Ｊ", text("30")}, {"左端Ｋ", text("100")}, {"左端Ｉ", text("500")}},
                 {"1|1.5|5.4|1|1|8.1|0|0", "1|0.3|0.5|1|1|0.15|0|0", "1|0.3|0.2|1|1|0.06|0|0", "1|-0.3|0.5|1|1|-0.15|0|0"}},
        FormCase{"EndPieceOfAFoundationGirderWithoutBottom", "FG", {},
                 {{"端部タイプ左", text("E")}, {"左端Ｈ", text("20")}, {"左端Ｊ", text("10")}, {"左端Ｋ", text("300")}, {"左端Ｉ", text("500")}},
                 {"1|1.2|5.4|1|1|6.48|0|0", "1|-0.4|0.5|1|1|-0.2|0|0"}}));

// Formwork has its own switch in the project record 物件概要２, which has to be cleared before the step
// runs. The span and its section are still present, so the empty result comes with a beam there to
// be measured.
TEST(BeamFormwork, NotMeasuredWritesNone) {
  BeamProject p;
  p.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5400")}});
  p.beamIndex(7, 2, "1", {{"梁巾", money("0.3")}, {"梁成", money("0.6")}});
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  EXPECT_TRUE(formworkRows(p).empty());
}

}  // namespace
