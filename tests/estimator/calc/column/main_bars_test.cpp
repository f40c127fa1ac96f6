// The main bars of a column line: the lowest storey (continuing and stop bars, a column of one
// storey), the middle storeys (through, starting and stopping bars, diameter changes), the top
// storey (hooks on all or on four corner bars, head plates) and stud columns, with their lap and
// joint rows; each case a line of hand-made work rows stepped through the rebar step.
#include <gtest/gtest.h>

#include <ostream>

#include "estimator/calc/column/column_steps.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::column::WorkRow;
using platform::numeric::Currency;
using tests::Fields;
using Lines = std::vector<std::string>;
using Str = std::string;
using tests::money;
using tests::n;

// The standards every case starts from: anchorage 0.7, lap 0.8, joints 1 per storey plus 1 per
// full 3.0 m, the change 1.0 above the floor, extra length 0.3 (deformed) beyond a beam, bottom
// extension 0.4, hooks on all bars, gas-pressure or mechanical joints at diameter changes, the
// first joint of the lowest storey from 1.5 m, the lowest storey's anchorage 700 mm.
const Fields kStandards{{"定着タイプ", n(3)},       {"定着長さ", money("0.7")},     {"継手タイプ", n(3)},
                        {"継手長さ", money("0.8")}, {"継手個所1", money("1")},      {"継手階高", money("3")},
                        {"継手個所2", money("1")},  {"継手位置長さ", money("1")},   {"中間階定着タイプ", n(1)},
                        {"余長異タイプ", n(3)},     {"余長異長さ", money("0.3")},   {"最下異タイプ", n(3)},
                        {"最下異長さ", money("0.4")}, {"最上階フックタイプ", n(1)}, {"主筋タイプ", n(1)},
                        {"基礎柱継手", money("1.5")}, {"最下階継手計測", n(1)},     {"最下階柱脚タイプ", n(1)},
                        {"柱頭柱脚タイプ", n(1)},   {"最下階一般定着", Str("700")}, {"プレ柱最上係数1", n(20)},
                        {"プレ柱最上係数2", n(3)},  {"プレ柱最上係数3", n(4)},      {"プレ柱中間係数1", n(10)}};

Fields group(const char* prefix, int g, const char* grade, std::int64_t diameter, std::int64_t count) {
  const std::string i = g == 1 ? "１" : g == 2 ? "２" : "３";
  return {{prefix + i + "材種", Str(grade)}, {prefix + i + "径", n(diameter)}, {prefix + i + "本数", n(count)}};
}
Fields own(int g, const char* grade, std::int64_t d, std::int64_t count) { return group("主筋", g, grade, d, count); }
Fields below(int g, const char* grade, std::int64_t d, std::int64_t count) { return group("直下主", g, grade, d, count); }
Fields above(int g, const char* grade, std::int64_t d, std::int64_t count) { return group("直上主", g, grade, d, count); }
Fields change(int k, const char* lowerGrade, std::int64_t lower, const char* upperGrade, std::int64_t upper, std::int64_t count) {
  const std::string i = k == 1 ? "１" : "２";
  return {{"径違い" + i + "下材種", Str(lowerGrade)}, {"径違い" + i + "下径", n(lower)}, {"径違い" + i + "上材種", Str(upperGrade)},
          {"径違い" + i + "上径", n(upper)},         {"径違い" + i + "本数", n(count)}};
}
Fields changeAbove(int k, const char* lowerGrade, std::int64_t lower, std::int64_t count, const char* upperGrade, std::int64_t upper) {
  const std::string i = k == 1 ? "１" : "２";
  return {{"直上径違い" + i + "下材種", Str(lowerGrade)}, {"直上径違い" + i + "下径", n(lower)}, {"直上径違い" + i + "下本数", n(count)},
          {"直上径違い" + i + "上材種", Str(upperGrade)}, {"直上径違い" + i + "上径", n(upper)}};
}
Fields operator+(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string text(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return "NULL";
  if (std::holds_alternative<double>(v)) return Currency::fromDouble(std::get<double>(v)).toString();
  if (std::holds_alternative<Currency>(v)) return std::get<Currency>(v).toString();
  return platform::db::asText(v);
}

// 計算 row by row: "bar <item code> <name> t<type> <grade>D<diameter>x<bars> L<length>
// A<left>+<right> J<joints>@<lap> Q<quantity>", "gas|mech|weld <small>/<large> <per bar>x<bars>
// Q<quantity>" (mechanical and welded rows with t<type> <grade>).
Lines resultRows(tests::ColumnProject& p) {
  Lines out;
  for (const auto r : p.conn().query("SELECT * FROM 計算 ORDER BY 連番")) {
    auto t = [&](const char* c) { return text(r[c]); };
    const auto kind = platform::db::asInt(r["部材コード"]);
    if (kind == 3) {
      out.push_back("bar " + t("メモ") + " " + t("鉄筋名称") + " t" + t("鉄筋タイプ") + " " + t("材種コード") + "D" + t("鉄筋径") + "x" +
                    t("鉄筋本数") + " L" + t("鉄筋長さ") + " A" + t("定着長さ左") + "+" + t("定着長さ右") + " J" + t("継手箇所") + "@" +
                    t("継手長さ") + " Q" + t("鉄筋数量"));
    } else if (kind == 4) {
      out.push_back("gas " + t("ガス圧径小") + "/" + t("ガス圧径大") + " " + t("ガス圧本数１") + "x" + t("ガス圧本数２") + " Q" + t("ガス圧数量"));
    } else if (kind == 7) {
      out.push_back("mech " + t("機械式径小") + "/" + t("機械式径大") + " " + t("機械式本数１") + "x" + t("機械式本数２") + " Q" +
                    t("機械式数量") + " t" + t("機械式鉄筋タイプ") + " " + t("機械式材種コード"));
    } else if (kind == 9) {
      out.push_back("weld " + t("溶接継手径小") + "/" + t("溶接継手径大") + " " + t("溶接継手本数１") + "x" + t("溶接継手本数２") + " Q" +
                    t("溶接継手数量") + " t" + t("溶接継手鉄筋タイプ") + " " + t("溶接継手材種コード"));
    } else {
      out.push_back("kind " + std::to_string(kind));
    }
  }
  for (const auto r : p.conn().query("SELECT 材種コード, 鉄筋径, 鉄筋タイプ, 個所, 倍数, 合計個数 FROM 定着プレート計算 ORDER BY 連番"))
    out.push_back("plate " + text(r[0]) + "D" + text(r[1]) + " t" + text(r[2]) + " " + text(r[3]) + "x" + text(r[4]) + "=" + text(r[5]));
  return out;
}

// A line of work rows from storey `firstStorey` up: 台数 1, 階高 3.5, 梁成 0.8 unless a row says
// otherwise; each row's 直下 and 直上 groups as its fields give them.
struct Line {
  std::vector<Fields> rows;
  int step = -1;        // the row stepped (−1: every row, from the lowest)
  int firstStorey = 2;
};

struct MainBarProject {
  MainBarProject(const Fields& standards = {}) {
    auto& c = project.conn();
    c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('1', 0), ('2', 1), ('3', 1)");
    c.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('2', 25, 0.3), ('2', 22, 0.25), ('1', 13, 0.15)");
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
    c.exec("UPDATE 計算情報 SET 柱プレート材種置換 = 1");
    c.exec("DELETE FROM 柱基準");
    Fields f{{"キー", n(1)}};
    for (const auto& [name, value] : kStandards) {
      bool given = false;
      for (const auto& s : standards) given = given || s.first == name;
      if (!given) f.emplace_back(name, value);
    }
    project.insert("柱基準", f + standards);
  }
  void jointType(int diameter, int type) {
    project.conn().exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, ?1, ?2)",
                        {std::int64_t{diameter}, std::int64_t{type}});
  }

  // Steps the rows of the line; returns the rows written.
  Lines run(const Line& line, const std::function<void(estimator::calc::column::ColumnRun&)>& adjust = {}) {
    auto ctx = project.context();
    if (adjust) adjust(ctx);
    rows.clear();
    for (std::size_t i = 0; i < line.rows.size(); ++i)
      rows.push_back(tests::workRow(Fields{{"台数", n(1)}, {"梁成", money("0.8")}, {"階", n(line.firstStorey + static_cast<int>(i))}} +
                                    line.rows[i]));
    ctx.workRowCount = static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ctx.row = &rows[i];
      ctx.rowToSave = &rows[i];
      ctx.previousRow = i > 0 ? &rows[i - 1] : nullptr;
      ctx.nextRow = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
      if (line.step >= 0 && static_cast<std::size_t>(line.step) != i) continue;
      ctx.phase = 1;
      estimator::calc::column::Set_PCKubun(ctx, 1, 1);
      estimator::calc::column::Tekkin_Keisan(ctx);
    }
    return resultRows(project);
  }

  tests::ColumnProject project;
  std::vector<WorkRow> rows;
};

// A storey of D25 bars between a storey below and a storey above.
Line middle(const Fields& row) { return {{{}, row, {}}, 1}; }

struct Case {
  const char* name;
  Line line;
  Lines expected;
  Fields standards{};
  int matchByDiameter = 0;  // 柱主筋材種判断
  std::vector<std::pair<int, int>> jointTypes{};
  friend std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }
};

class MainBarLines : public testing::TestWithParam<Case> {};
TEST_P(MainBarLines, WriteTheirRows) {
  const Case& c = GetParam();
  MainBarProject p(c.standards);
  for (const auto& [d, type] : c.jointTypes) p.jointType(d, type);
  EXPECT_EQ(p.run(c.line, [&](auto& ctx) { ctx.settings.mainBarMatch = c.matchByDiameter; }), c.expected);
}

const Fields kFour25 = own(1, "2", 25, 4);

INSTANTIATE_TEST_SUITE_P(
    ALine, MainBarLines,
    testing::Values(
        // Lowest storey: 0.7 < 0.8 + 0.4, so the whole storey with the bottom extension; 3.9 m
        // of bar from 1.5 m on gets one lap. Middle: through, 1 + T(3.5 / 3.0) laps. Top:
        // from below, hooked.
        Case{"ThreeStoreysOfTheSameBars",
             {{kFour25 + above(1, "2", 25, 4) + Fields{{"基礎高", money("0.5")}}, kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 4),
               kFour25 + below(1, "2", 25, 4)}},
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 5 柱1 t0 2D25x4 L3.5 A0+0 J2@0.8 Q20.4",
              "bar 11 柱1 t0 2D25x4 L3.5 A0+0.3 J2@0.8 Q21.6"}},
        Case{"AStudColumnAnchorsBothEndsStoreyByStorey",
             {{kFour25 + Fields{{"間柱", Str("M")}}, kFour25 + Fields{{"間柱", Str("M")}}}, 0},
             {"bar 13 柱1 t0 2D25x4 L2.7 A0.7+0.7 J2@0.8 Q22.8"}},
        // A column on a beam: its first storey anchors the starting bars into the beam below it.
        Case{"AColumnOnABeamStartsFromItsSupport",
             {{kFour25 + above(1, "2", 25, 4) + Fields{{"間柱", Str("P")}, {"基礎高", money("0.5")}}, kFour25}, 0},
             {"bar 8 柱1 t0 2D25x4 L3.5 A0.5+0 J2@0.8 Q22.4"}}),
    testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(
    MiddleStoreys, MainBarLines,
    testing::Values(
        // Clear height 2.7; into the beam above max(0.8 + 0.3, 0.7).
        Case{"FromBelowStoppingHere", middle(kFour25 + below(1, "2", 25, 4)), {"bar 7 柱1 t0 2D25x4 L2.7 A0+1.1 J2@0.8 Q21.6"}},
        Case{"FromBelowStoppingWithAFixedLengthBeyondTheBeam", middle(kFour25 + below(1, "2", 25, 4)),
             {"bar 7 柱1 t0 2D25x4 L2.7 A0+1 J2@0.8 Q21.2"}, {{"中間階定着タイプ", n(2)}, {"中間階定着長さ", money("0.2")}}},
        // A round bar without an extra-length rule: the beam is not counted, the anchorage is.
        Case{"ARoundBarWithoutExtraLengthTakesTheAnchorage", middle(own(1, "1", 13, 4) + below(1, "1", 13, 4)),
             {"bar 7 柱1 t0 1D13x4 L2.7 A0+0.7 J2@0.8 Q20"}, {{"余長丸タイプ", n(0)}}},
        Case{"FourFewerAboveStopHere", middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 2)),
             {"bar 5 柱1 t0 2D25x2 L3.5 A0+0 J2@0.8 Q10.2", "bar 7 柱1 t0 2D25x2 L2.7 A0+1.1 J2@0.8 Q10.8"}},
        // Two from below go through; the two more start here into the storey above.
        Case{"FewerBelowStartHere", middle(kFour25 + below(1, "2", 25, 2) + above(1, "2", 25, 4)),
             {"bar 5 柱1 t0 2D25x2 L3.5 A0+0 J2@0.8 Q10.2", "bar 8 柱1 t0 2D25x2 L3.5 A1.1+0 J2@0.8 Q12.4"}},
        Case{"NeitherBelowNorAbove", middle(kFour25), {"bar 9 柱1 t0 2D25x4 L2.7 A1.1+1.1 J2@0.8 Q26"}},
        Case{"MoreAboveIsLeftToTheStoreyAbove", middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 8)),
             {"bar 5 柱1 t0 2D25x4 L3.5 A0+0 J2@0.8 Q20.4"}},
        // Another grade above: by grade and diameter the bars stop here (and start anew above);
        // by diameter alone they go through.
        Case{"AnotherGradeAboveStopsByGrade", middle(kFour25 + below(1, "2", 25, 4) + above(1, "3", 25, 4)),
             {"bar 7 柱1 t0 2D25x4 L2.7 A0+1.1 J2@0.8 Q21.6"}},
        Case{"AnotherGradeAboveGoesThroughByDiameter", middle(kFour25 + below(1, "2", 25, 4) + above(1, "3", 25, 4)),
             {"bar 5 柱1 t0 2D25x4 L3.5 A0+0 J2@0.8 Q20.4"}, {}, 1},
        // Two groups of one bar: the first takes the bars below and above first.
        Case{"TheFirstOfTwoGroupsOfOneBarTakesFirst",
             middle(own(1, "2", 25, 2) + own(2, "2", 25, 2) + below(1, "2", 25, 2) + above(1, "2", 25, 2)),
             {"bar 5 柱1 t0 2D25x2 L3.5 A0+0 J2@0.8 Q10.2", "bar 9 柱1 t0 2D25x2 L2.7 A1.1+1.1 J2@0.8 Q13"}},
        // 4 bars change from D25 to D22 at 1.0 m and go on up: the smaller upper bar carries the
        // lap at the change.
        Case{"ADiameterChangeGoingOnUp",
             middle(own(1, "2", 22, 4) + change(1, "2", 25, "2", 22, 4) + below(1, "2", 25, 4) + above(1, "2", 22, 4)),
             {"bar 3 柱1 t0 2D25x4 L1 A0+0 J0@0 Q4", "bar 4 柱1 t0 2D22x4 L2.5 A0+0 J1@0.8 Q13.2"}},
        Case{"ADiameterChangeGrowingLapsBelow",
             middle(own(1, "2", 25, 4) + change(1, "2", 22, "2", 25, 4) + below(1, "2", 22, 4) + above(1, "2", 25, 4)),
             {"bar 3 柱1 t0 2D22x4 L1 A0+0 J1@0.8 Q7.2", "bar 4 柱1 t0 2D25x4 L2.5 A0+0 J0@0 Q10"}},
        // D25 gas-pressure welded: a change joint of the larger diameter's kind, no lap on
        // either part.
        Case{"ADiameterChangeOfAWeldedDiameter",
             middle(own(1, "2", 22, 4) + change(1, "2", 25, "2", 22, 4) + below(1, "2", 25, 4) + above(1, "2", 22, 4)),
             {"bar 3 柱1 t0 2D25x4 L1 A0+0 J0@0 Q4", "gas 22/25 1x4 Q4", "bar 4 柱1 t0 2D22x4 L2.5 A0+0 J0@0 Q10"}, {}, 0, {{25, 1}}},
        // Stopping in the storey: from the change to the beam above and its anchorage.
        Case{"ADiameterChangeStoppingHere", middle(own(1, "2", 22, 4) + change(1, "2", 25, "2", 22, 4) + below(1, "2", 25, 4)),
             {"bar 3 柱1 t0 2D25x4 L1 A0+0 J0@0 Q4", "bar 6 柱1 t0 2D22x4 L1.7 A0+1.1 J1@0.8 Q14.4"}},
        // With lap joints for main bars the changes are not calculated: the D22 bars start here.
        Case{"ChangesIgnoredWithLapJoints",
             middle(own(1, "2", 22, 4) + change(1, "2", 25, "2", 22, 4) + below(1, "2", 25, 4) + above(1, "2", 22, 4)),
             {"bar 8 柱1 t0 2D22x4 L3.5 A1.1+0 J2@0.8 Q24.8"}, {{"主筋タイプ", n(2)}}},
        // The storey above changes 2 of its D22 bars from D25: 2 of this storey's D25 bars go
        // through into that change, the other 2 stop.
        Case{"BarsGoingIntoAChangeAbove",
             middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 22, 2) + changeAbove(1, "2", 25, 2, "2", 22)),
             {"bar 5 柱1 t0 2D25x2 L3.5 A0+0 J2@0.8 Q10.2", "bar 7 柱1 t0 2D25x2 L2.7 A0+1.1 J2@0.8 Q10.8"}},
        // Mechanical joints for D25: no lap, a joint row of Ns joints per bar.
        Case{"MechanicalJointsPerStorey", middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 4)),
             {"bar 5 柱1 t0 2D25x4 L3.5 A0+0 J0@0 Q14", "mech 25/25 2x4 Q8 t0 2"}, {}, 0, {{25, 2}}}),
    testing::PrintToStringParamName());

Line top(const Fields& row) { return {{{}, row}, 1}; }

INSTANTIATE_TEST_SUITE_P(
    TopStoreys, MainBarLines,
    testing::Values(
        // Four corner bars hooked: 4 of the 6 from below, then 2 without, and the 2 new bars
        // without (anchored into the beam below).
        Case{"FourCornerHooks", top(own(1, "2", 25, 8) + below(1, "2", 25, 6)),
             {"bar 11 柱1 t0 2D25x4 L3.5 A0+0.3 J2@0.8 Q21.6", "bar 11 柱1 t0 2D25x2 L3.5 A0+0 J2@0.8 Q10.2",
              "bar 12 柱1 t0 2D25x2 L3.5 A1.1+0 J2@0.8 Q12.4"},
             {{"最上階フックタイプ", n(2)}}},
        Case{"NoHookLengthWithType3", top(kFour25 + below(1, "2", 25, 4)), {"bar 11 柱1 t0 2D25x4 L3.5 A0+0 J2@0.8 Q20.4"},
             {{"最上階フックタイプ", n(3)}}},
        // A head plate replaces the hook: up to the beam, then the top allowance
        // max(25 × 20 / 1000, 0.8 × 3 / 4); bar type 3 with the plate grade swap; one plate a bar.
        Case{"AHeadPlate", top(kFour25 + below(1, "2", 25, 4) + Fields{{"プレート柱頭", Str("1")}}),
             {"bar 11 柱12 t3 2D25x4 L2.7 A0+0.6 J2@0.8 Q19.6", "plate 2D25 t3 4x1=4"}},
        // Two changes of 3 bars into group 1's diameter: the first 3 hooked, then 1 hooked and 2
        // not; group 1 itself has no bars left.
        Case{"CornerHooksGoToTheChangesFirst",
             top(own(1, "2", 25, 6) + change(1, "2", 29, "2", 25, 3) + change(2, "2", 29, "2", 25, 3) + below(1, "2", 29, 6)),
             {"bar 3 柱1 t0 2D29x3 L1 A0+0 J0@0 Q3", "bar 10 柱1 t0 2D25x3 L2.5 A0+0.3 J1@0.8 Q10.8", "bar 3 柱1 t0 2D29x3 L1 A0+0 J0@0 Q3",
              "bar 10 柱1 t0 2D25x1 L2.5 A0+0.3 J1@0.8 Q3.6", "bar 10 柱1 t0 2D25x2 L2.5 A0+0 J1@0.8 Q6.6"},
             {{"最上階フックタイプ", n(2)}}}),
    testing::PrintToStringParamName());

Line lowest(const Fields& row, const Fields& next = {}) { return {{row, next}, 0}; }

INSTANTIATE_TEST_SUITE_P(
    LowestStoreys, MainBarLines,
    testing::Values(
        // 4 of 8 go on up; the other 4 stop 2.7 / 2 + 0.3 into the storey above: 3.5 + 1.65 m
        // with one lap (3.9 m below the cut-off gives 1, the cut-off none).
        Case{"StopBarsReachIntoTheStoreyAbove", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L5.15 A0.4+0 J1@0.8 Q25.4"}},
        // Cut-offs by rule: the formula 1 × 2.7 / 2 + 20 d; a fixed 1.2 m; two thirds of 2.7; a
        // fixed 6.5 m, long enough for a joint of its own.
        Case{"CutOffByFormula", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L5.35 A0.4+0 J1@0.8 Q26.2"},
             {{"最下階柱脚タイプ", n(2)}, {"最下階柱脚1", n(1)}, {"最下階柱脚2", n(2)}, {"最下階柱脚3", n(20)}}},
        Case{"CutOffFixed", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L4.7 A0.4+0 J1@0.8 Q23.6"},
             {{"最下階柱脚タイプ", n(3)}, {"最下階柱脚4", money("1.2")}}},
        Case{"CutOffTwoThirds", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L5.3 A0.4+0 J1@0.8 Q26"},
             {{"柱頭柱脚タイプ", n(2)}}},
        Case{"ALongCutOffHasAJointOfItsOwn", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L10 A0.4+0 J2@0.8 Q48"},
             {{"最下階柱脚タイプ", n(3)}, {"最下階柱脚4", money("6.5")}}},
        // 3.9 m just below a first joint at 4.0 m: none; the stop bars by stock length alone.
        Case{"BelowTheFirstJointLength", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J0@0 Q15.6", "bar 2 柱1 t0 2D25x4 L4.7 A0.4+0 J0@0 Q20.4"},
             {{"最下階柱脚タイプ", n(3)}, {"最下階柱脚4", money("1.2")}, {"基礎柱継手", money("4.0")}}},
        // Two groups of one bar share the bars above: the second stops.
        Case{"TwoGroupsOfOneBarShareTheBarsAbove", lowest(own(1, "2", 25, 8) + own(2, "2", 25, 4) + above(1, "2", 25, 8)),
             {"bar 1 柱1 t0 2D25x8 L3.5 A0.4+0 J1@0.8 Q37.6", "bar 2 柱1 t0 2D25x4 L5.15 A0.4+0 J1@0.8 Q25.4"}},
        Case{"TwoGroupsOfOneBarAboveFewer", lowest(own(1, "2", 25, 8) + own(2, "2", 25, 4) + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J1@0.8 Q18.8", "bar 2 柱1 t0 2D25x4 L5.15 A0.4+0 J1@0.8 Q25.4",
              "bar 2 柱1 t0 2D25x4 L5.15 A0.4+0 J1@0.8 Q25.4"}},
        // Bars the storey above does not have at all are measured as continuing.
        Case{"AnotherDiameterAboveContinuesAll", lowest(own(1, "2", 25, 8) + above(1, "2", 22, 8)),
             {"bar 1 柱1 t0 2D25x8 L3.5 A0.4+0 J1@0.8 Q37.6"}},
        // The lower part of a change in the storey above continues this storey's bars.
        Case{"AChangeAboveContinuesTheBars",
             lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4) + above(2, "2", 22, 4) + changeAbove(1, "2", 25, 4, "2", 22)),
             {"bar 1 柱1 t0 2D25x8 L3.5 A0.4+0 J1@0.8 Q37.6"}},
        // Anchorage 2.0 ≥ 0.8 + 0.4: from the top of the beam, 2.7 m anchored 2.0.
        Case{"ALongAnchorageFromTheBeam", lowest(kFour25 + above(1, "2", 25, 4)), {"bar 1 柱1 t0 2D25x4 L2.7 A2+0 J1@0.8 Q22"},
             {{"最下階一般定着", Str("80D")}}},
        Case{"AFootPlate", lowest(kFour25 + above(1, "2", 25, 4) + Fields{{"プレート柱脚", Str("1")}}),
             {"bar 1 柱12 t3 2D25x4 L3.5 A0+0 J1@0.8 Q17.2", "plate 2D25 t3 4x1=4"}},
        // Without basement storey codes 1 and 2 count no joints when told so.
        Case{"NoJointsInTheLowestStoreys", lowest(kFour25 + above(1, "2", 25, 4)), {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J0@0 Q15.6"},
             {{"最下階継手計測", n(2)}}},
        Case{"AWeldedDiameter", lowest(kFour25 + above(1, "2", 25, 4)),
             {"bar 1 柱1 t0 2D25x4 L3.5 A0.4+0 J0@0 Q15.6", "weld 25/25 1x4 Q4 t0 2"}, {}, 0, {{25, 3}}}),
    testing::PrintToStringParamName());

Line single(const Fields& row) { return {{row}, 0}; }
const Fields kSingle{{"基礎高", money("1.5")}, {"梁成", money("0.6")}, {"階高", money("4.0")}};

INSTANTIATE_TEST_SUITE_P(
    OneStorey, MainBarLines,
    testing::Values(
        // La 1.2 < 1.5 + 0.4: the whole height with the bottom extension; 4.4 m from 1.5 m on
        // with stock lengths of 6.0 m: one lap.
        Case{"TheWholeHeightWithTheBottomExtension", single(kFour25 + kSingle), {"bar 1 柱1 t0 2D25x4 L4 A0.4+0 J1@0.8 Q20.8"},
             {{"定着長さ", money("1.2")}, {"最上階フックタイプ", n(3)}}},
        Case{"AboveTheFoundationWithTheAnchorage", single(kFour25 + kSingle), {"bar 1 柱1 t0 2D25x4 L2.5 A2+0 J1@0.8 Q21.2"},
             {{"定着長さ", money("2.0")}, {"最上階フックタイプ", n(3)}}},
        // Hooks on four of six bars.
        Case{"FourHookedOfSix", single(own(1, "2", 25, 6) + kSingle),
             {"bar 1 柱1 t0 2D25x4 L4 A0.4+0.3 J1@0.8 Q22", "bar 1 柱1 t0 2D25x2 L4 A0.4+0 J1@0.8 Q10.4"},
             {{"定着長さ", money("1.2")}, {"最上階フックタイプ", n(2)}}},
        // 4.8 + 0.4 = 5.2 m: 1 + T(3.7 / 6.0) = 1; 1.0 + 0.2 below 1.5: none.
        Case{"OneJointFromTheFirstJointLength", single(kFour25 + kSingle + Fields{{"階高", money("4.8")}}),
             {"bar 1 柱1 t0 2D25x4 L4.8 A0.4+0 J1@0.8 Q24"}, {{"定着長さ", money("1.2")}, {"最上階フックタイプ", n(3)}}},
        Case{"NoJointBelowTheFirstJointLength",
             single(kFour25 + Fields{{"基礎高", money("0.5")}, {"梁成", Currency()}, {"階高", money("1.0")}}),
             {"bar 1 柱1 t0 2D25x4 L1 A0.2+0 J0@0 Q4.8"},
             {{"最下異長さ", money("0.2")}, {"定着長さ", money("0.6")}, {"最上階フックタイプ", n(3)}}}),
    testing::PrintToStringParamName());

TEST(MainBarJoints, StoreyJointsStockJointsAndTheirSettings) {
  MainBarProject p;
  p.jointType(25, 2);
  p.jointType(22, 7);
  auto ctx = p.project.context();
  const WorkRow tall = tests::workRow({{"階高", money("3.5")}});
  const WorkRow low = tests::workRow({{"階高", money("2.9")}});
  ctx.row = &tall;
  EXPECT_EQ(estimator::calc::column::storeyJoints(ctx).toString(), "2");
  ctx.row = &low;
  EXPECT_EQ(estimator::calc::column::storeyJoints(ctx).toString(), "1");
  // 径小 16: D19 on 6.0 m bars, D16 on 4.5 m bars.
  EXPECT_EQ(estimator::calc::column::stockJoints(ctx, money("7.0"), 19).toString(), "1");
  EXPECT_EQ(estimator::calc::column::stockJoints(ctx, money("7.0"), 16).toString(), "1");
  EXPECT_EQ(estimator::calc::column::stockJoints(ctx, money("9.0"), 16).toString(), "2");
  EXPECT_EQ(estimator::calc::column::TugiteType_Get(ctx, 25), 2);
  EXPECT_EQ(estimator::calc::column::TugiteType_Get(ctx, 22), 7);  // any other value: a lap joint
  EXPECT_EQ(estimator::calc::column::TugiteType_Get(ctx, 19), 0);
}

TEST(MainBarJoints, TheLowestStoreysCountJointsUnlessToldNotToWithoutBasement) {
  MainBarProject p({{"最下階継手計測", n(2)}});
  auto ctx = p.project.context();
  for (const auto& [storey, basement, counted] :
       std::vector<std::tuple<int, bool, bool>>{{1, false, false}, {2, false, false}, {3, false, true}, {2, true, true}}) {
    const WorkRow w = tests::workRow({{"階", n(storey)}});
    ctx.row = &w;
    ctx.basement = basement;
    EXPECT_EQ(estimator::calc::column::SaikaiTugite_Check(ctx), counted) << storey << " " << basement;
  }
}

TEST(MainBarJoints, NoFurtherJointsPerHeightNeedNoHeightStep) {
  MainBarProject p({{"継手階高", Currency()}, {"継手個所2", Currency()}});
  EXPECT_EQ(p.run(middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 4))), (Lines{"bar 5 柱1 t0 2D25x4 L3.5 A0+0 J1@0.8 Q17.2"}));
}

struct ZeroSetting {
  const char* name;
  Fields standards;
  const char* stock;  // 物件概要６ 鉄筋小 and 鉄筋大, "small,large"
  Line line;
  const char* named;
};
TEST(MainBarJoints, AZeroDivisorFromASettingFailsTheStepNamingItTheMarkAndTheStorey) {
  const ZeroSetting cases[] = {
      {"storey step", {{"継手階高", Currency()}}, "4.5, 6.0", middle(kFour25 + below(1, "2", 25, 4) + above(1, "2", 25, 4)), "継手階高"},
      {"large stock", {}, "4.5, 0", lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4)), "鉄筋大"},
      {"small stock", {}, "0, 6.0", middle(own(1, "2", 13, 4) + change(1, "2", 16, "2", 13, 4) + below(1, "2", 16, 4)), "鉄筋小"},
  };
  for (const auto& c : cases) {
    MainBarProject p(c.standards);
    p.project.conn().exec(std::string("UPDATE 物件概要６ SET (鉄筋小, 鉄筋大) = (") + c.stock + ")");
    try {
      p.run(c.line);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const estimator::calc::column::ColumnError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.named), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find("記号 C1  階コード"), std::string::npos) << c.name << ": " << what;
    }
  }
}

TEST(MainBarSteps, TheLowestRowKeepsTheChangesAboveFoldedIntoItsCountsAbove) {
  MainBarProject p;
  p.run(lowest(own(1, "2", 25, 8) + above(1, "2", 25, 4) + above(2, "2", 22, 4) + changeAbove(1, "2", 25, 4, "2", 22)));
  EXPECT_EQ(p.rows[0].integer(estimator::calc::column::work("直上主１本数")), 8);
  EXPECT_EQ(p.rows[0].integer(estimator::calc::column::work("直上主２本数")), 4);
}

TEST(MainBarSteps, ContinuingCountOfTheFirstSameBarAbove) {
  MainBarProject p;
  auto ctx = p.project.context();
  const WorkRow w = tests::workRow(above(1, "3", 25, 2) + above(2, "2", 25, 6));
  ctx.row = &w;
  const estimator::calc::column::MainBars bars{"2", 25, 8};
  EXPECT_EQ(estimator::calc::column::Chokujyo_Honsu(ctx, bars), 6);
  ctx.settings.mainBarMatch = 1;
  EXPECT_EQ(estimator::calc::column::Chokujyo_Honsu(ctx, bars), 2);
  EXPECT_EQ(estimator::calc::column::Chokujyo_Honsu(ctx, {"2", 22, 8}), 0);
}

}  // namespace
