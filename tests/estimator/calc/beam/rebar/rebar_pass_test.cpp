// The rebar pass of a beam span, run through the beam step on a small project: rows of 計算 in
// the pass's order, their lengths, joints, counts and quantities, and the side rows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

using platform::numeric::Currency;
using tests::BeamFields;

std::string text(const char* s) { return s; }
platform::db::Value money(const char* s) { return Currency::parse(s); }
platform::db::Value whole(std::int64_t v) { return v; }

// Bar names "N1" to "N38" for element 7, strength "1" grade "1" anchorage settings, stock
// lengths 5.5 m (径小 16: 4.5 m), deformed bars of grade "1", and standards rows to fill.
class RebarProject : public tests::BeamProject {
 public:
  RebarProject() {
    for (int i = 1; i <= 38; ++i)
      conn().exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (7, ?1, ?2, ?2)",
                  {std::int64_t{i}, "N" + std::to_string(i)});
    conn().exec("DELETE FROM 物件概要４");
    conn().exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S1タイプ, S1径倍, S1長さ, S1かつ径倍, S1かつ長さ, S2タイプ, S2径倍, "
                "S2長さ, S2かつ径倍, S2かつ長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, S4かつ径倍, "
                "S4かつ長さ) VALUES ('1', '1', 2, 35, 0, 0, 0, 3, 0, 0.45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    conn().exec("DELETE FROM 物件概要６");
    conn().exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 5.5)");
    conn().exec("DELETE FROM 物件概要３鉄筋");
    conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('1', 1)");
    conn().exec("DELETE FROM 梁基準");
    conn().exec("INSERT INTO 梁基準 (キー) VALUES (1)");
    conn().exec("DELETE FROM 梁基準２");
    conn().exec("INSERT INTO 梁基準２ (キー) VALUES (1)");
    // Girder anchorage 40d, lap 40d, end extra 15d, centre extra 20d.
    standards("梁基準", {{"大上定着終タイプ", whole(2)}, {"大上定着終径倍", whole(40)}, {"大上定着水タイプ", whole(2)},
                         {"大上定着水径倍", whole(40)}, {"大下定着終タイプ", whole(2)}, {"大下定着終径倍", whole(40)},
                         {"大下定着水タイプ", whole(2)}, {"大下定着水径倍", whole(40)}, {"大上継手タイプ", whole(2)},
                         {"大上継手径倍", whole(40)}, {"大下継手タイプ", whole(2)}, {"大下継手径倍", whole(40)},
                         {"大上余長1異タイプ", whole(2)}, {"大上余長1異径倍", whole(15)}, {"大上余長セタイプ", whole(2)},
                         {"大上余長セ径倍", whole(20)}, {"吊上げタイプ", whole(3)}});
  }
  void standards(const std::string& table, const BeamFields& values) {
    for (const auto& [column, value] : values) conn().exec("UPDATE " + table + " SET " + column + " = ?1", {value});
  }
  std::vector<std::string> rows(const std::string& select) {
    std::vector<std::string> out;
    for (const auto r : conn().query(select)) {
      std::string line;
      for (std::size_t i = 0; i < r.size(); ++i) {
        const auto& v = r[i];
        line += (i ? "|" : "") + (platform::db::isNull(v)                ? std::string("NULL")
                                  : std::holds_alternative<double>(v) ? Currency::fromDouble(std::get<double>(v)).toString()
                                                                      : platform::db::asText(v));
      }
      out.push_back(line);
    }
    return out;
  }
  // The bar rows: name, grade, d, length, anchorage left and right, joints, joint length, total,
  // bars, quantity, memo.
  std::vector<std::string> bars() {
    return rows("SELECT 鉄筋名称, 鉄筋径, 鉄筋長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋数量, "
                "trim(メモ) FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  }
  void run() {
    tests::Log log;
    tests::RecordingProgress progress(log);
    estimator::calc::runBeamStep(conn(), progress, prompt);
  }
  tests::ScriptedPrompt prompt;
};

// A single girder span of 6.00 m clear, 0.40 × 0.80, main bars D25 of grade "1".
BeamFields girderSection(const BeamFields& extra = {}) {
  BeamFields f{{"梁巾", money("0.4")}, {"梁成", money("0.8")}, {"コンクリート強度", text("1")}, {"主筋１材種", text("1")},
               {"主筋１径", whole(25)}};
  f.insert(f.end(), extra.begin(), extra.end());
  return f;
}

TEST(BeamRebar, MainBarRunsOfOneLayerAnchoredCutAndJointed) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(2)}, {"主筋１内端上１", whole(4)}}));
  p.run();
  // Counts 4/2/4: 2 through bars (pattern 1: 6.00 + 2 × 40d, one stock-length joint of 40d),
  // then 2 end bars at each end (pattern 17: L/4 anchored at the support, 15d beyond the cut).
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N1|25|6|1|1|1|1|9|2|18|主筋＝ 1",
                                                "N3|25|1.5|1|0.38|0|0|2.88|2|5.76|主筋＝17",
                                                "N3|25|1.5|0.38|1|0|0|2.88|2|5.76|主筋＝17"}));
  EXPECT_TRUE(p.prompt.shown.empty());
}

// One girder span, 6.00 m clear, one top layer given by its counts and cut-off texts.
struct MainBarCase {
  const char* name;
  int left, centre, right;  // top layer 1 of main bar 1
  BeamFields span;          // take-off fields of the span
  BeamFields info;          // 計算情報
  std::vector<std::string> rows;
  friend std::ostream& operator<<(std::ostream& os, const MainBarCase& c) { return os << c.name; }
};
class BeamMainBars : public testing::TestWithParam<MainBarCase> {};
TEST_P(BeamMainBars, PatternLengthsAndCutOffs) {
  const auto& c = GetParam();
  RebarProject p;
  p.standards("計算情報", c.info);
  p.header("1", "  ");
  BeamFields span{{"スパン長", text("6000")}};
  span.insert(span.end(), c.span.begin(), c.span.end());
  p.span("G ", "1", span);
  p.beamIndex(7, 2, "1",
              girderSection({{"主筋１外端上１", whole(c.left)}, {"主筋１中央上１", whole(c.centre)}, {"主筋１内端上１", whole(c.right)}}));
  p.run();
  EXPECT_EQ(p.bars(), c.rows);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamMainBars,
    testing::Values(
        // Cut 1.50 m before the right support: 4.50, and no extra beyond it without カットオフ余長プラス.
        MainBarCase{"CutFromTheRight", 2, 2, 0, {{"カットオフ右上", text("1500")}}, {},
                    {"N3|25|4.5|1|0|1|1|6.5|2|13|主筋＝ 7"}},
        MainBarCase{"CutFromTheRightWithExtra", 2, 2, 0, {{"カットオフ右上", text("1500")}}, {{"カットオフ余長プラス", whole(1)}},
                    {"N3|25|4.5|1|0.5|1|1|7|2|14|主筋＝ 7"}},
        // Beyond the span: three quarters of it.
        MainBarCase{"CutBeyondTheSpan", 2, 2, 0, {{"カットオフ右上", text("8000")}}, {}, {"N3|25|4.5|1|0|1|1|6.5|2|13|主筋＝ 7"}},
        // A third of the span from the left support, with the standard extra whatever the setting.
        MainBarCase{"CutByFraction", 2, 0, 0, {{"カットオフ左上", text("1/3")}}, {}, {"N3|25|2|1|0.38|0|0|3.38|2|6.76|主筋＝ 5"}},
        MainBarCase{"ExtraLengthText", 2, 0, 0, {{"カットオフ左上", text("1/3")}, {"カットオフ余長左上", text("40D")}}, {},
                    {"N3|25|2|1|1|0|0|4|2|8|主筋＝ 5"}},
        // Centre bars: a quarter from each end by default; 1.00 m from the left gives 3.50.
        MainBarCase{"CentreBarsDefault", 0, 2, 0, {}, {}, {"N7|25|3|0.5|0.5|0|0|4|2|8|主筋＝13"}},
        MainBarCase{"CentreBarsOneNumber", 0, 2, 0, {{"カットオフ左上", text("1000")}}, {}, {"N7|25|3.5|0|0|0|0|3.5|2|7|主筋＝13"}},
        // An unreadable cut-off keeps the standard lengths (and is noted).
        MainBarCase{"BadCutOffKeepsTheRow", 2, 2, 0, {{"カットオフ右上", text("1/0")}}, {},
                    {"N3|25|4.5|1|0.5|1|1|7|2|14|主筋＝ 7"}}));

TEST(BeamRebar, BadCutOffIsNotedOnceAfterTheStep) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"カットオフ右上", text("1/0")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)}}));
  p.run();
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("カットオフ不正 : 1/0"), std::string::npos);
}

TEST(BeamRebar, GasPressureJointTakesTheJointsOffTheBar) {
  RebarProject p;
  p.conn().exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (7, 25, 1)");
  p.header("1", "  ", {{"通り倍数", text("2")}});
  p.span("G ", "1", {{"スパン長", text("12500")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(3)}, {"主筋１中央上１", whole(3)}, {"主筋１内端上１", whole(3)}}));
  p.run();
  // 12.50 + 2 × 1.00 over the stock length 5.5: 2 joints per bar, on a row of their own.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N1|25|12.5|1|1|0|0|14.5|3|87|主筋＝ 1"}));
  EXPECT_EQ(p.rows("SELECT 部材コード, ガス圧径小, ガス圧径大, ガス圧本数１, ガス圧本数２, ガス圧個所, ガス圧倍数, ガス圧数量, PC区分コード "
                   "FROM 計算 WHERE 部材コード = 4"),
            (std::vector<std::string>{"4|25|25|2|3|1|2|12|0"}));
}

TEST(BeamRebar, HalfPrecastDivisionByBarSide) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"梁種別コード", whole(3)}, {"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)},
                                        {"主筋１内端上１", whole(2)}, {"主筋１外端下１", whole(2)}, {"主筋１中央下１", whole(2)},
                                        {"主筋１内端下１", whole(2)}}));
  p.run();
  EXPECT_EQ(p.rows("SELECT 鉄筋名称, PC区分コード, PC区分コードサブ FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (std::vector<std::string>{"N1|0|1", "N2|1|3"}));
}

TEST(BeamRebar, StirrupsOfAUniformSpan) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}});
  BeamFields stirrups;
  for (const char* zone : {"外端", "中央", "内端"}) {
    const std::string z = zone;
    for (const auto& [c, v] : BeamFields{{"材種", text("1")}, {"径", whole(10)}, {"形式", whole(1)}, {"本数", whole(4)},
                                         {"ピッチ", whole(200)}, {"長さ_内周", money("1500")}})
      stirrups.push_back({"スター" + z + c, v});
  }
  p.beamIndex(7, 2, "1", girderSection(stirrups));
  p.run();
  // One whole-span call: 5.00 / 0.20 + 1 = 26 hoops of 2 × (0.8 + 0.4) + 2 × 0.8 = 4.0 (no joint
  // at 4.5 m), then the inner hoop of 1.50 m with the same count.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N14|10|4|0|0|0|0|4|26|104|", "N14|10|1.5|0|0|0|0|1.5|26|39|"}));
}

TEST(BeamRebar, SteelSpanWritesNoBars) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"梁種別コード", whole(5)}, {"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(4)},
                                        {"主筋１内端上１", whole(4)}}));
  p.run();
  EXPECT_TRUE(p.bars().empty());
}

}  // namespace
