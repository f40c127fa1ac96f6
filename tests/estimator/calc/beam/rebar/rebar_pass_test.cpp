// The rebar pass of a beam span, run through the beam step on a small project: rows of 計算 in
// the pass's order, their lengths, joints, counts and quantities, and the side rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/common/bar_rules.h"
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

// A span's take-off fields: 6.00 m clear and these.
BeamFields spanOf6000(const BeamFields& extra) {
  BeamFields span{{"スパン長", text("6000")}};
  span.insert(span.end(), extra.begin(), extra.end());
  return span;
}

// A single girder span of 6.00 m clear, 0.40 × 0.80, main bars D25 of grade "1".
BeamFields girderSection(const BeamFields& extra = {}) {
  BeamFields f{{"梁巾", money("0.4")}, {"梁成", money("0.8")}, {"コンクリート強度", text("1")}, {"主筋１材種", text("1")},
               {"主筋１径", whole(25)}};
  for (const auto& e : extra) {
    auto same = std::find_if(f.begin(), f.end(), [&](const auto& g) { return g.first == e.first; });
    if (same != f.end()) same->second = e.second;
    else f.push_back(e);
  }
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
  p.span("G ", "1", spanOf6000(c.span));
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
        // An unreadable cut-off keeps the standard lengths (and is noted), a denominator of 0 too.
        MainBarCase{"BadCutOffKeepsTheRow", 2, 2, 0, {{"カットオフ右上", text("1/X")}}, {},
                    {"N3|25|4.5|1|0.5|1|1|7|2|14|主筋＝ 7"}},
        MainBarCase{"ZeroDenominatorKeepsTheRow", 2, 2, 0, {{"カットオフ右上", text("1/0")}}, {},
                    {"N3|25|4.5|1|0.5|1|1|7|2|14|主筋＝ 7"}}));

// Every unreadable cut-off text, a fraction over 0 among them, is noted once after the step and
// the run goes on: the bars keep their standard lengths.
TEST(BeamRebar, BadCutOffIsNotedOnceAfterTheStep) {
  for (const char* bad : {"1/X", "1/0", "1/00", "ABCD"}) {
    SCOPED_TRACE(bad);
    RebarProject p;
    p.header("1", "  ");
    p.span("G ", "1", {{"スパン長", text("6000")}, {"カットオフ右上", text(bad)}});
    p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)}}));
    ASSERT_NO_THROW(p.run());
    ASSERT_EQ(p.prompt.shown.size(), 1u);
    EXPECT_NE(p.prompt.shown[0].text.find(std::string("カットオフ不正 : ") + bad), std::string::npos);
    EXPECT_EQ(p.bars(), (std::vector<std::string>{"N3|25|4.5|1|0.5|1|1|7|2|14|主筋＝ 7"}));
  }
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

TEST(BeamRebar, PlatesAtBothEndsNameTheBarAndCountThePlates) {
  RebarProject p;
  p.standards("梁基準２", {{"プレ一般終上タイプ", whole(4)}, {"プレ一般終上係数1", whole(20)}, {"プレ一般終上係数2", whole(3)},
                           {"プレ一般終上係数3", whole(4)}});
  p.header("1", "  ", {{"通り倍数", text("2")}});
  p.span("G ", "1", {{"スパン長", text("6000")}, {"プレ左上", text("P")}, {"プレ右上", text("P")}, {"プレ柱巾左", text("800")},
                     {"プレ柱巾右", text("800")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(4)}, {"主筋１内端上１", whole(4)}}));
  p.run();
  // The larger of 20d (0.50) and 3/4 of the 0.80 plate width, at both ends, no column width.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N21|25|6|0.6|0.6|1|1|8.2|4|65.6|主筋＝ 1"}));
  EXPECT_EQ(p.rows("SELECT 部位コード, 階コード, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 個所, 倍数, 合計個数 FROM 定着プレート計算"),
            (std::vector<std::string>{"7|2|8|0|1|25|8|2|16"}));
}

// The plates are totalled on the storey 集計階 names, by its two characters: a name that begins
// with a blank is found as the line's own storeys are.
TEST(BeamRebar, PlatesAreTotalledOnTheStoreyTheLineNames) {
  const std::pair<const char*, const char*> cases[] = {{"  ", "7|2"}, {"4 ", "7|4"}, {" 7", "7|6"}, {"7 ", "7|2"}};
  for (const auto& [totalOn, expected] : cases) {
    RebarProject p;
    p.conn().exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (7, '   7', ' 7', ' 7')");
    p.standards("梁基準２", {{"プレ一般終上タイプ", whole(4)}, {"プレ一般終上係数1", whole(20)}, {"プレ一般終上係数2", whole(3)},
                             {"プレ一般終上係数3", whole(4)}});
    p.header("1", "  ", {{"集計階", text(totalOn)}});
    p.span("G ", "1", {{"スパン長", text("6000")}, {"プレ左上", text("P")}, {"プレ柱巾左", text("800")}});
    p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(4)}, {"主筋１内端上１", whole(4)}}));
    p.run();
    EXPECT_EQ(p.rows("SELECT 部位コード, 階コード FROM 定着プレート計算"), (std::vector<std::string>{expected})) << "'" << totalOn << "'";
  }
}

TEST(BeamRebar, WebBarsOfASingleSpan) {
  RebarProject p;
  p.standards("梁基準", {{"腹般定着タイプ", whole(2)}, {"腹般定着径倍", whole(30)}, {"腹般継手タイプ", whole(2)},
                         {"腹般継手径倍", whole(40)}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}, {"腹筋１材種", text("1")}, {"腹筋１径", whole(10)}, {"腹筋１本数", whole(2)}}));
  p.run();
  // Case 6: twice 30d, half at each end; 6.60 m over the 4.5 m stock length: one lap of 40d.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N13|10|6|0.3|0.3|1|0.4|7|2|14|腹筋＝ 6"}));
}

TEST(BeamRebar, WidthStopBarsOverHorizontalHaunches) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("4200")}, {"端部タイプ左", text("C")}, {"端部タイプ右", text("C")}, {"左端Ｈ", text("20")},
                     {"右端Ｈ", text("20")}, {"左端Ｉ", text("600")}, {"右端Ｉ", text("600")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}, {"巾止材種", text("1")}, {"巾止径", whole(10)}, {"巾止本数", whole(1)},
                                        {"巾止ピッチ", whole(300)}}));
  p.run();
  // 1L and 1R over the haunches (0.40 + 0.20 wide, 3 bars each), 1C between them (9 bars).
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N17|10|0.6|0|0|0|0|0.6|3|1.8|", "N17|10|0.4|0|0|0|0|0.4|9|3.6|",
                                                "N17|10|0.6|0|0|0|0|0.6|3|1.8|"}));
}

TEST(BeamRebar, SecondLayerSupportsOverTheStretchThatNeedsThem) {
  RebarProject p;
  p.standards("梁基準", {{"二段受本数", whole(2)}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"カットオフ右上", text("900")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}, {"主筋１外端上２", whole(2)}, {"主筋１中央上２", whole(2)},
                                        {"二段受材種", text("1")}, {"二段受径", whole(10)}, {"二段受ピッチ", money("0.4")}}));
  p.run();
  // Left end and centre: 6.00 less the right cut-off 0.90 = 5.10 m, 12.75 → 13 pitches + 1.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N18|10|0.4|0|0|0|0|0.4|14|5.6|"}));
}

// Second-layer supports of top layer 2 over a clear span of 6.00 m at a pitch of 0.40 m, by the
// places that hold the layer's bars and the cut-off texts (take-off end values before the
// section's); a count is the stretch over the pitch, only its first decimal counting, up, + 1.
struct SupportCase {
  const char* name;
  const char* places;  // L, C, R: the places whose layer has the bars
  BeamFields span, section;
  std::int64_t bars;
  friend std::ostream& operator<<(std::ostream& os, const SupportCase& c) { return os << c.name; }
};
class BeamSecondLayerSupports : public testing::TestWithParam<SupportCase> {};
TEST_P(BeamSecondLayerSupports, CountOverTheStretchOfTheCutOffs) {
  const SupportCase& c = GetParam();
  RebarProject p;
  p.standards("梁基準", {{"二段受本数", whole(2)}});
  p.header("1", "  ");
  p.span("G ", "1", spanOf6000(c.span));
  BeamFields f{{"主筋１径", whole(0)}, {"二段受材種", text("1")}, {"二段受径", whole(10)}, {"二段受ピッチ", money("0.4")}};
  const std::string places = c.places;
  if (places.find('L') != std::string::npos) f.push_back({"主筋１外端上２", whole(2)});
  if (places.find('C') != std::string::npos) f.push_back({"主筋１中央上２", whole(2)});
  if (places.find('R') != std::string::npos) f.push_back({"主筋１内端上２", whole(2)});
  f.insert(f.end(), c.section.begin(), c.section.end());
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  EXPECT_EQ(p.rows("SELECT 鉄筋本数 FROM 計算 WHERE 部材コード = 3 AND trim(鉄筋名称) = 'N18'"),
            std::vector<std::string>{std::to_string(c.bars)});
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamSecondLayerSupports,
    testing::Values(
        // 6.00 less 3/4 of the span the text cannot give: 4.50 / 0.40 = 11.25 → 12, + 1.
        SupportCase{"BeyondTheSpanTakesThreeQuarters", "LC", {{"カットオフ右上", text("7000")}}, {}, 13},
        SupportCase{"FractionOfTheSpan", "LC", {{"カットオフ右上", text("1/3")}}, {}, 11},
        SupportCase{"InvalidTextTakesTheWholeSpan", "LC", {{"カットオフ右上", text("L/4")}}, {}, 16},
        SupportCase{"SectionValueWhenTheEndIsBlank", "LC", {}, {{"カットオフ上端", text("900")}}, 14},
        // Both ends without the centre: 2 × U(1.50) without a text; 1/4 on the left beside 1/5.
        SupportCase{"BothEndsWithoutText", "LR", {}, {}, 10},
        SupportCase{"BothEndsOneFraction", "LR", {{"カットオフ右上", text("1/5")}}, {}, 9},
        SupportCase{"BothEndsInvalidText", "LR", {{"カットオフ右上", text("L/4")}}, {}, 2},
        // The centre alone: S less both thirds; both halves leave nothing, so S / 2.
        SupportCase{"CentreBetweenThirds", "C", {}, {{"カットオフ上端", text("1/3")}}, 6},
        SupportCase{"CentreBetweenHalvesTakesHalf", "C", {}, {{"カットオフ上端", text("1/2")}}, 9},
        SupportCase{"EverywhereTheWholeSpan", "LCR", {{"カットオフ右上", text("900")}}, {}, 16}));

struct JunctionCase {
  const char* name;
  const char* stirrupGrade;  // its bar class decides the hook
  std::vector<std::string> rows;
  friend std::ostream& operator<<(std::ostream& os, const JunctionCase& c) { return os << c.name; }
};
class BeamJunctionBars : public testing::TestWithParam<JunctionCase> {};
TEST_P(BeamJunctionBars, FirstVerticalBarsWithTheHookOfPlainStirrups) {
  RebarProject p;
  p.conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('2', 0), ('3', 2)");
  p.conn().exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('1', 13, 0.1)");
  p.standards("梁基準２", {{"縦補強1判断基準S", money("0")}, {"縦補強1判断基準E", money("1")}, {"縦補強1鉄筋材種", text("1")},
                           {"縦補強1鉄筋径", whole(13)}, {"縦補強1本数", whole(0)}, {"縦補強1ピッチ", whole(200)},
                           {"縦補強1定着1", text("30D")}, {"縦補強1定着2", text("100")}});
  p.header("1", "  ");
  p.span("FG", "1", {{"スパン長", text("6000")}, {"端部タイプ左", text("D")}, {"左端Ｊ", text("60")}, {"左端Ｋ", text("150")}});
  p.beamIndex(3, 2, "1", girderSection({{"主筋１径", whole(0)}, {"スター外端材種", text(GetParam().stirrupGrade)}}));
  p.run();
  // J − K = 0.45 within the first range: bars of J, 30d into the beam, 100 mm (and the hook)
  // at the other end; 0.40 wide at 200 mm: 3 bars.
  EXPECT_EQ(p.bars(), GetParam().rows);
}
INSTANTIATE_TEST_SUITE_P(Cases, BeamJunctionBars,
                         testing::Values(JunctionCase{"DeformedStirrupNoHook", "1", {"N16|13|0.6|0.39|0.1|0|0|1.09|3|3.27|"}},
                                         JunctionCase{"PlainStirrupHook", "2", {"N16|13|0.6|0.39|0.2|0|0|1.19|3|3.57|"}},
                                         JunctionCase{"OtherClassNoAnchorage", "3", {"N16|13|0.6|0|0|0|0|0.6|3|1.8|"}}));

TEST(BeamRebar, SpiralInTheLeftEndZone) {
  RebarProject p;
  p.standards("梁基準", {{"スパイラル継手タイプ", whole(1)}, {"スパイラル重量", whole(10)}, {"スパイラル継手", whole(40)}});
  p.conn().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995)");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}, {"梁成", money("0.7")}, {"スター外端材種", text("1")},
                                        {"スター外端径", whole(13)}, {"スター外端形式", whole(4)}, {"スター外端ピッチ", whole(100)},
                                        {"スター中央材種", text("1")}, {"スター中央径", whole(10)}, {"スター中央形式", whole(1)},
                                        {"スター中央本数", whole(2)}, {"スター中央ピッチ", whole(200)}}));
  p.run();
  // A quarter of 6.00 at 0.10: 15 turns, 2.2 × 17 = 37.4 m; 0.995 × 37.4 / 10 kg: 3 joints of
  // 40d; then the centre zone: 3.00 / 0.20 − 1 = 14 hoops.
  EXPECT_EQ(p.rows("SELECT 鉄筋名称, 鉄筋タイプ, 鉄筋径, 鉄筋長さ, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数 FROM 計算 "
                   "WHERE 部材コード = 3 ORDER BY 連番"),
            (std::vector<std::string>{"N14|1|13|37.4|3|0.52|38.96|1", "N14|0|10|2.2|0|0|2.2|14"}));
}

TEST(BeamRebar, SleeveBarsAndAMissingMark) {
  RebarProject p;
  p.conn().exec("INSERT INTO スリーブリスト (キー, 記号, ＳＥＱ, 直径, 斜筋材種, 斜筋径, 斜筋本数, 縦筋径, 縦筋本数, 上縦筋径, 上縦筋ピッチ) "
                "VALUES (1, 'S1', '  12', '200', '1', '22', '1', '13', '2', '13', '100')");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"スリーブ記号１", text("S1")}, {"スリーブ記号２", text("S9")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}}));
  p.run();
  // Diagonal bars: D 0.20, 35d at each end, the list's 40d lap written without joints; vertical
  // bars round the section (2.40); upper vertical bars 2 × (0.40 + (0.80 − 0.20) / 2) = 1.40 at a
  // pitch of 100 over 200 mm: 3.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N33|22|0.2|0.77|0.77|0|0.88|1.74|2|3.48|", "N34|13|2.4|0|0|0|0.52|2.4|4|9.6|",
                                                "N36|13|1.4|0|0|0|0.52|1.4|3|4.2|"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("記号 S9       のスリーブリストがありません"), std::string::npos);
}

// The take-off names a sleeve as the list's marks are compared everywhere: without case, width
// or trailing blanks.
TEST(BeamRebar, SleeveMarkFoundAsTheListComparesMarks) {
  for (const char* mark : {"S1", "s1", "Ｓ１", "ｓ１", "S1   "}) {
    SCOPED_TRACE(mark);
    RebarProject p;
    p.conn().exec("INSERT INTO スリーブリスト (キー, 記号, ＳＥＱ, 直径, 斜筋材種, 斜筋径, 斜筋本数) VALUES (1, 'S1', '1', '200', '1', '22', '1')");
    p.header("1", "  ");
    p.span("G ", "1", {{"スパン長", text("6000")}, {"スリーブ記号１", text(mark)}});
    p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}}));
    p.run();
    EXPECT_EQ(p.bars(), (std::vector<std::string>{"N33|22|0.2|0.77|0.77|0|0.88|1.74|2|3.48|"}));
    EXPECT_TRUE(p.prompt.shown.empty());
  }
}

TEST(BeamRebar, ExteriorSleeveBarsGoToTheExteriorTable) {
  RebarProject p;
  p.conn().exec("INSERT INTO スリーブリスト (キー, 記号, ＳＥＱ, 直径, 斜筋材種, 斜筋径, 斜筋本数, 集計外構) "
                "VALUES (1, 'S1', '  12', '200', '1', '22', '1', '90')");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"スリーブ記号３", text("S1")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}}));
  p.run();
  EXPECT_TRUE(p.bars().empty());
  // The storey of a 計算 row of the girder (one lower), the exterior element code.
  EXPECT_EQ(p.rows("SELECT 部位コード, 集計元部位コード, 階コード, trim(記号), プルーフＳＥＱ, 鉄筋名称, 鉄筋数量 FROM 外構計算"),
            (std::vector<std::string>{"90|7|1|S1|12|N33|3.48"}));
}

TEST(BeamRebar, CantileverRunsBendAtTheTipAndTakeTwoThirds) {
  RebarProject p;
  p.standards("梁基準", {{"片上定着タイプ", whole(2)}, {"片上定着径倍", whole(40)}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("3000")}, {"端部タイプ右", text("F")}});
  p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(2)}}));
  p.run();
  // 2 bars over the whole cantilever, anchored 40d and bent down the depth at the tip; 2 bars of
  // two thirds of the clear length (the shares left Null), 15d beyond their cut.
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N9|25|3|1|0.8|0|0|4.8|2|9.6|主筋＝31", "N11|25|2|1|0.38|0|0|3.38|2|6.76|主筋＝35"}));
}

TEST(BeamRebar, OneSpanRowByRowInThePassOrder) {
  RebarProject p;
  p.standards("梁基準", {{"腹般定着タイプ", whole(2)}, {"腹般定着径倍", whole(30)}, {"二段受本数", whole(2)}});
  p.conn().exec("INSERT INTO スリーブリスト (キー, 記号, ＳＥＱ, 直径, 斜筋材種, 斜筋径, 斜筋本数) VALUES (1, 'S1', '1', '200', '1', '13', '1')");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}, {"スリーブ記号１", text("S1")}});
  BeamFields f{{"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)}, {"主筋１内端上１", whole(2)}, {"主筋１外端下１", whole(2)},
               {"主筋１中央下１", whole(2)}, {"主筋１内端下１", whole(2)}, {"主筋１外端上２", whole(2)}, {"主筋１中央上２", whole(2)},
               {"主筋１内端上２", whole(2)}, {"腹筋１材種", text("1")}, {"腹筋１径", whole(10)}, {"腹筋１本数", whole(2)},
               {"巾止材種", text("1")}, {"巾止径", whole(10)}, {"巾止本数", whole(1)}, {"巾止ピッチ", whole(500)},
               {"二段受材種", text("1")}, {"二段受径", whole(10)}, {"二段受ピッチ", money("1")}};
  for (const char* zone : {"外端", "中央", "内端"})
    for (const auto& [c, v] : BeamFields{{"材種", text("1")}, {"径", whole(10)}, {"形式", whole(5)}, {"本数", whole(2)},
                                         {"ピッチ", whole(250)}, {"溶接個所", whole(2)}})
      f.push_back({std::string("スター") + zone + c, v});
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  // After the span's concrete and formwork: main bars top 1, top 2, bottom 1; web bars; the
  // welded stirrup and its weld; width-stop bars; the top second-layer supports; the sleeve's
  // diagonal bars.
  EXPECT_EQ(p.rows("SELECT 部材コード, 鉄筋名称, 鉄筋本数, 溶接本数１, 溶接本数２, 溶接数量 FROM 計算 ORDER BY 連番"),
            (std::vector<std::string>{"1|              |0|0|0|0", "2|              |0|0|0|0", "3|N1|2|0|0|0", "3|N1|2|0|0|0", "3|N2|2|0|0|0", "3|N13|2|0|0|0", "3|N14|21|0|0|0",
                                      "5|              |0|2|21|42", "3|N17|11|0|0|0", "3|N18|6|0|0|0", "3|N33|2|0|0|0"}));
  // Numbers follow on without gaps.
  EXPECT_EQ(p.rows("SELECT MIN(連番), MAX(連番), COUNT(*) FROM 計算"), (std::vector<std::string>{"1|11|11"}));
}

// The weld closes the hoop: its row takes the hoop's diameter and count, never those of an inner
// hoop of another diameter written after it.
TEST(BeamRebar, WeldCarriesTheHoopNotTheInnerHoop) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}});
  BeamFields f;
  for (const char* zone : {"外端", "中央", "内端"})
    for (const auto& [c, v] : BeamFields{{"材種", text("1")}, {"径", whole(10)}, {"形式", whole(5)}, {"本数", whole(2)},
                                         {"ピッチ", whole(250)}, {"溶接個所", whole(2)}, {"材種_内周", text("1")},
                                         {"径_内周", whole(13)}, {"長さ_内周", money("800")}})
      f.push_back({std::string("スター") + zone + c, v});
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  EXPECT_EQ(p.rows("SELECT 部材コード, 鉄筋径, 鉄筋本数, 溶接径, 溶接本数２, 溶接数量 FROM 計算 WHERE 部材コード IN (3, 5) ORDER BY 連番"),
            (std::vector<std::string>{"3|10|21|0|0|0", "3|13|21|0|0|0", "5|0|0|10|21|42"}));
}

BeamFields sameStirrups(int diameter, int pitchMm) {
  BeamFields f;
  for (const char* zone : {"外端", "中央", "内端"})
    for (const auto& [c, v] : BeamFields{{"材種", text("1")}, {"径", whole(diameter)}, {"形式", whole(1)}, {"本数", whole(2)},
                                         {"ピッチ", whole(pitchMm)}})
      f.push_back({std::string("スター") + zone + c, v});
  return f;
}

TEST(BeamRebar, JointWidthsSplitTheStirrupsAndTheirPrecastDivision) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}, {"ジョイント巾１", text("480")}});
  BeamFields f = sameStirrups(10, 200);
  f.push_back({"主筋１径", whole(0)});
  f.push_back({"梁種別コード", whole(2)});
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  // 26 in all; 0.48 / 0.20 = 2.4 → 3 inside the joints (cast in place), 23 outside.
  EXPECT_EQ(p.rows("SELECT 鉄筋本数, PC区分コード, PC区分コードサブ FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (std::vector<std::string>{"23|1|2", "3|0|0"}));
}

TEST(BeamRebar, HaunchAndHangerBarsAtAVerticalHaunch) {
  RebarProject p;
  p.standards("梁基準", {{"吊上げタイプ", whole(1)}, {"ハンチタイプ", whole(2)}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}, {"端部タイプ左", text("B")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("600")}});
  BeamFields f = sameStirrups(6, 200);
  f.push_back({"主筋１外端下１", whole(2)});
  f.push_back({"主筋１中央下１", whole(2)});
  f.push_back({"主筋１内端下１", whole(2)});
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  // Hanger bars of a D6 stirrup of a deformed grade: D10, one bar, round the hoop of the
  // deepened end (0.80 + 0.30 / 2 by 0.40); the haunch bar √(0.3² + 0.6²) − 0.6 = 0.07.
  EXPECT_EQ(p.rows("SELECT 鉄筋名称, 鉄筋径, 鉄筋長さ, 鉄筋本数 FROM 計算 WHERE 鉄筋名称 IN ('N15', 'N19') ORDER BY 連番"),
            (std::vector<std::string>{"N15|10|2.7|1", "N19|25|0.07|2"}));
}

// A spiral is one bar in its zone, so a haunch zone wound with a spiral calls for hanger bars only
// through an inner hoop, which is counted by the zone; a plain hoop calls for them itself.
struct HangerCase {
  const char* name;
  int form;         // stirrup shape of every zone
  int innerLength;  // mm, 0: no inner hoop
  std::vector<std::string> hangers;
  friend std::ostream& operator<<(std::ostream& os, const HangerCase& c) { return os << c.name; }
};
class BeamHangerBars : public testing::TestWithParam<HangerCase> {};
TEST_P(BeamHangerBars, OfAVerticalHaunchZoneByItsStirrups) {
  const auto& c = GetParam();
  RebarProject p;
  p.standards("梁基準", {{"吊上げタイプ", whole(1)}, {"スパイラル継手タイプ", whole(3)}});
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("5000")}, {"端部タイプ左", text("B")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("600")}});
  BeamFields f{{"主筋１径", whole(0)}};
  for (const char* zone : {"外端", "中央", "内端"})
    for (const auto& [col, v] : BeamFields{{"材種", text("1")}, {"径", whole(10)}, {"形式", whole(c.form)}, {"本数", whole(2)},
                                           {"ピッチ", whole(100)}, {"長さ_内周", whole(c.innerLength)}})
      f.push_back({std::string("スター") + zone + col, v});
  p.beamIndex(7, 2, "1", girderSection(f));
  p.run();
  EXPECT_EQ(p.rows("SELECT 鉄筋名称, 鉄筋本数 FROM 計算 WHERE 鉄筋名称 = 'N15' ORDER BY 連番"), c.hangers);
}
INSTANTIATE_TEST_SUITE_P(Cases, BeamHangerBars,
                         testing::Values(HangerCase{"PlainHoop", 1, 0, {"N15|1"}}, HangerCase{"Spiral", 4, 0, {}},
                                         HangerCase{"SpiralWithInnerHoop", 4, 1500, {"N15|1"}},
                                         HangerCase{"SpiralWithInnerHoopOfNoLength", 4, 4, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeamRebar, SteelSpanWritesNoBars) {
  RebarProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", girderSection({{"梁種別コード", whole(5)}, {"主筋１外端上１", whole(4)}, {"主筋１中央上１", whole(4)},
                                        {"主筋１内端上１", whole(4)}}));
  p.run();
  EXPECT_TRUE(p.bars().empty());
}

// ---- column-width addition at the line's ends ---------------------------------------------

// One span of a line whose two end widths are 0.60 m; the main bars of one layer, 2/2/2 (run
// pattern 1, anchored at both ends, 40d = 1.00).
struct ColumnWidthCase {
  const char* name;
  const char* kind;        // 部位 of the span
  const char* layer;       // the count fields' layer: "上１", "上２", "下１"
  BeamFields standards;    // 梁基準
  BeamFields info;         // 計算情報
  BeamFields span;         // take-off fields of the span
  const char* anchorages;  // 定着長さ左|定着長さ右 of the bar row
  friend std::ostream& operator<<(std::ostream& os, const ColumnWidthCase& c) { return os << c.name; }
};
class BeamColumnWidth : public testing::TestWithParam<ColumnWidthCase> {};
TEST_P(BeamColumnWidth, AddedToTheAnchorageOfTheLineEnds) {
  const auto& c = GetParam();
  RebarProject p;
  p.standards("梁基準", {{"最上定着終タイプ", whole(1)}});
  p.standards("梁基準", c.standards);
  p.standards("計算情報", c.info);
  p.header("1", "  ", {{"左端部記号寸法", text("600")}, {"右端部記号寸法", text("600")}});
  p.span(c.kind, "1", spanOf6000(c.span));
  const std::string l = c.layer;
  const std::string kind = c.kind;
  p.beamIndex(kind == "FG" ? 3 : kind == "B " ? 8 : 7, 2, "1",
              girderSection({{"主筋１外端" + l, whole(2)}, {"主筋１中央" + l, whole(2)}, {"主筋１内端" + l, whole(2)}}));
  p.run();
  const auto rows = p.rows("SELECT 定着長さ左, 定着長さ右 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], c.anchorages);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamColumnWidth,
    testing::Values(
        ColumnWidthCase{"GirderRuleOff", "G ", "上１", {}, {}, {}, "1|1"},
        ColumnWidthCase{"GirderTopBars", "G ", "上１", {{"柱巾G", whole(1)}}, {}, {}, "1.6|1.6"},
        ColumnWidthCase{"GirderBottomBarsNever", "G ", "下１", {{"柱巾G", whole(1)}}, {}, {}, "1|1"},
        ColumnWidthCase{"GirderFirstLayerOnlyTakesLayer1", "G ", "上１", {{"柱巾G", whole(2)}}, {}, {}, "1.6|1.6"},
        ColumnWidthCase{"GirderFirstLayerOnlySkipsLayer2", "G ", "上２", {{"柱巾G", whole(2)}}, {}, {}, "1|1"},
        ColumnWidthCase{"GirderThroughBarsOnly", "G ", "上２", {{"柱巾G", whole(3)}}, {}, {}, "1.6|1.6"},
        // The H22 rule: layer 1 only, whatever 柱巾G says.
        ColumnWidthCase{"GirderH22Layer1", "G ", "上１", {}, {{"Ｈ22梁定着フラグ", whole(1)}}, {}, "1.6|1.6"},
        ColumnWidthCase{"GirderH22Layer2", "G ", "上２", {{"柱巾G", whole(1)}}, {{"Ｈ22梁定着フラグ", whole(1)}}, {}, "1|1"},
        ColumnWidthCase{"FoundationTopBarsNever", "FG", "上１", {{"柱巾FG", whole(1)}}, {}, {}, "1|1"},
        ColumnWidthCase{"FoundationBottomBars", "FG", "下１", {{"柱巾FG", whole(1)}}, {}, {}, "1.6|1.6"},
        // 柱巾底差 1: only where the end's step J is below 0.1 m (0.15 at the left, 0.05 at the right).
        ColumnWidthCase{"FoundationStepDecidesPerEnd", "FG", "下１", {{"柱巾FG", whole(1)}, {"柱巾底差", whole(1)}}, {},
                        {{"端部タイプ左", text("D")}, {"左端Ｊ", text("15")}, {"端部タイプ右", text("D")}, {"右端Ｊ", text("5")}},
                        "1|1.6"},
        ColumnWidthCase{"FoundationStepIgnored", "FG", "下１", {{"柱巾FG", whole(1)}, {"柱巾底差", whole(2)}}, {},
                        {{"端部タイプ左", text("D")}, {"左端Ｊ", text("15")}, {"端部タイプ右", text("D")}, {"右端Ｊ", text("5")}},
                        "1.6|1.6"},
        ColumnWidthCase{"BeamsNever", "B ", "上１",
                        {{"柱巾G", whole(1)}, {"柱巾FG", whole(1)}, {"小上定着般終タイプ", whole(2)}, {"小上定着般終径倍", whole(40)},
                         {"小上定着般水タイプ", whole(2)}, {"小上定着般水径倍", whole(40)}},
                        {}, {}, "1|1"}));

// A girder line over storeys 2 to 5: with 大梁階倍タイプ 1 the width is added at the top storey only,
// with 2 at every storey.
TEST(BeamRebar, ColumnWidthOfAStoreyRangeAtTheTopStoreyOrAtEach) {
  for (const int rule : {1, 2}) {
    RebarProject p;
    p.standards("梁基準", {{"最上定着終タイプ", whole(1)}, {"柱巾G", whole(1)}, {"大梁階倍タイプ", whole(rule)}});
    p.header("2", "5", {{"左端部記号寸法", text("600")}, {"右端部記号寸法", text("600")}});
    p.span("G ", "1", {{"スパン長", text("6000")}});
    for (int storey = 3; storey <= 6; ++storey)
      p.beamIndex(7, storey, "1", girderSection({{"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)}, {"主筋１内端上１", whole(2)}}));
    p.run();
    const auto rows = p.rows("SELECT 階コード, 定着長さ左, 定着長さ右 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
    if (rule == 1) EXPECT_EQ(rows, (std::vector<std::string>{"2|1|1", "3|1|1", "4|1|1", "5|1.6|1.6"}));
    else EXPECT_EQ(rows, (std::vector<std::string>{"2|1.6|1.6", "3|1.6|1.6", "4|1.6|1.6", "5|1.6|1.6"}));
  }
}

// ---- lines of several spans --------------------------------------------------------------

// A girder line of three spans (10.30, 8.90 and 3.00 m, no support widths): the through bars run
// on over the inner supports (patterns 3, 4, 2; anchored 40d at the line's ends) and count their
// joints by the girders' rule, measured on the bar (継手梁長タイプ 1) or on the clear span (0).
TEST(BeamRebar, RuleBasedJointsOverALineOfThreeSpans) {
  struct Case {
    int lengthType;
    const char* places1;  // 大梁継手箇所1: a decimal, kept as it is
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // 11.30 reaches 継手梁長２ (11): 3; 8.90 / 5.5 → 1; 4.00 / 5.5 → 0 (no lap length then).
      {1, "0", {"10.3|1|0|3|1|主筋＝ 3", "8.9|0|0|1|1|主筋＝ 4", "3|0|1|0|0|主筋＝ 2"}},
      // On the clear span: 10.30 stays below 11, 10.30 / 5.5 → 1; 8.90 → 1; 3.00 → 0.
      {0, "0", {"10.3|1|0|1|1|主筋＝ 3", "8.9|0|0|1|1|主筋＝ 4", "3|0|1|0|0|主筋＝ 2"}},
      // Half a joint on every bar below 継手梁長２.
      {0, "0.5", {"10.3|1|0|1.5|1|主筋＝ 3", "8.9|0|0|1.5|1|主筋＝ 4", "3|0|1|0.5|1|主筋＝ 2"}}};
  for (const auto& c : cases) {
    RebarProject p;
    p.standards("梁基準", {{"大梁継手梁長", money("5.5")}, {"大梁継手箇所1", money(c.places1)}, {"大梁継手箇所2", money("1")},
                           {"大梁継手梁長タイプ", whole(c.lengthType)}});
    p.standards("梁基準２", {{"大梁継手梁長2", money("11")}, {"大梁継手箇所3", money("3")}});
    p.header("1", "  ", {{"梁数", text(" 3")}});
    for (const char* length : {"10300", "8900", "3000"}) p.span("G ", "1", {{"スパン長", text(length)}});
    p.beamIndex(7, 2, "1", girderSection({{"主筋１外端上１", whole(2)}, {"主筋１中央上１", whole(2)}, {"主筋１内端上１", whole(2)}}));
    p.run();
    EXPECT_EQ(p.rows("SELECT 鉄筋長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, trim(メモ) FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"), c.rows)
        << c.lengthType << " " << c.places1;
  }
}

// The end case of web bars by the span's place in a line of three and the supports beside it
// (30d of D13 = 0.39, twice 0.78): first span with a right support of 0.60 → 7; the middle span
// between 0.60 and 0.80 → 10 (half the left support, 30d at the right), between 0.60 and 0.60 →
// 9, between 1.00 and 1.00 → 12; the last span, left support 0.80 → 14. Under anchorage type 4
// an outer end reaches the centre line of its support: as far as the span's deduction there,
// which at a line's end need not be half the support's width.
struct WebCase {
  const char* name;
  std::vector<const char*> supports;  // 梁間柱巾記号寸法 of spans 1 and 2
  int anchorType;                     // 腹般定着タイプ: 2 multiples of d, 4 the support halves
  std::vector<std::string> rows;
  BeamFields header = {}, first = {}, last = {};  // more fields of the header, span 1 and span 3
  friend std::ostream& operator<<(std::ostream& os, const WebCase& c) { return os << c.name; }
};
class BeamWebCases : public testing::TestWithParam<WebCase> {};
TEST_P(BeamWebCases, ByThePlaceOfTheSpanInTheLine) {
  const auto& c = GetParam();
  RebarProject p;
  p.standards("梁基準", {{"腹般定着タイプ", whole(c.anchorType)}, {"腹般定着径倍", whole(30)}});
  p.header("1", "  ", tests::merged({{"梁数", text(" 3")}}, c.header));
  p.span("G ", "1", tests::merged({{"スパン長", text("6000")}, {"梁間柱巾記号寸法", text(c.supports[0])}}, c.first));
  p.span("G ", "1", {{"スパン長", text("6000")}, {"梁間柱巾記号寸法", text(c.supports[1])}});
  p.span("G ", "1", tests::merged({{"スパン長", text("6000")}}, c.last));
  p.beamIndex(7, 2, "1", girderSection({{"主筋１径", whole(0)}, {"腹筋１材種", text("1")}, {"腹筋１径", whole(13)}, {"腹筋１本数", whole(2)}}));
  p.run();
  EXPECT_EQ(p.rows("SELECT 定着長さ左, 定着長さ右, 定着長さ, trim(メモ) FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"), c.rows);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamWebCases,
    testing::Values(WebCase{"MiddleLeftOnly", {"600", "800"}, 2, {"0.39|0.3|0.69|腹筋＝ 7", "0.3|0.39|0.69|腹筋＝10", "0.39|0.39|0.78|腹筋＝14"}},
                    WebCase{"MiddleBoth", {"600", "600"}, 2, {"0.39|0.3|0.69|腹筋＝ 7", "0.3|0.3|0.6|腹筋＝ 9", "0.3|0.39|0.69|腹筋＝13"}},
                    WebCase{"MiddleNeither", {"1000", "1000"}, 2, {"0.39|0.39|0.78|腹筋＝ 8", "0.39|0.39|0.78|腹筋＝12", "0.39|0.39|0.78|腹筋＝14"}},
                    WebCase{"SupportHalves", {"600", "800"}, 4, {"0|0.3|0.3|腹筋＝25", "0.3|0.4|0.7|腹筋＝26", "0.4|0|0.4|腹筋＝27"}},
                    // The line's support width 0.70 stands at both of its ends; span 1 is cut
                    // 0.25 at its left, span 3 0.30 at its right.
                    WebCase{"SupportHalvesAtTheLinesEndsAreTheDeductions", {"600", "800"}, 4,
                            {"0.25|0.3|0.55|腹筋＝25", "0.3|0.4|0.7|腹筋＝26", "0.4|0.3|0.7|腹筋＝27"},
                            {{"梁間柱巾記号寸法", text("700")}}, {{"左端部記号寸法", text("250")}},
                            {{"右端部記号寸法", text("300")}}}));

// ---- foundation-junction bars of kinds 2 and 3 ---------------------------------------------

// An FG end of type D, J 0.60, K 0.15, I 0.50 (J − K = 0.45 inside every range): kind 2 runs J −
// H / 2 − K with 30d + 100 mm at both ends, two bars per pitch over I; kind 3 runs round the
// haunch (2 × I + the width), one bar per pitch over J − K, rounded up; with ＳＴＰフラグ 1 both
// take the grade, diameter and pitch of the stirrups at that end (D10 at 100).
struct JunctionKindCase {
  const char* name;
  BeamFields standards;  // 梁基準２
  std::vector<std::string> rows;
  friend std::ostream& operator<<(std::ostream& os, const JunctionKindCase& c) { return os << c.name; }
};
class BeamJunctionKinds : public testing::TestWithParam<JunctionKindCase> {};
TEST_P(BeamJunctionKinds, SecondVerticalAndHorizontalBars) {
  RebarProject p;
  p.standards("梁基準２", GetParam().standards);
  p.header("1", "  ");
  p.span("FG", "1", {{"スパン長", text("6000")}, {"端部タイプ左", text("D")}, {"左端Ｊ", text("60")}, {"左端Ｋ", text("150")},
                     {"左端Ｉ", text("500")}});
  p.beamIndex(3, 2, "1", girderSection({{"主筋１径", whole(0)}, {"スター外端材種", text("1")}, {"スター外端径", whole(10)},
                                        {"スター外端ピッチ", whole(100)}}));
  p.run();
  std::vector<std::string> junction;
  for (const auto& row : p.bars())
    if (row.rfind("N16|", 0) == 0) junction.push_back(row);
  EXPECT_EQ(junction, GetParam().rows);
}
const BeamFields kSecondVertical{{"縦補強2判断基準S", money("0")}, {"縦補強2判断基準E", money("1")}, {"縦補強2鉄筋材種", text("1")},
                                 {"縦補強2鉄筋径", whole(13)}, {"縦補強2ピッチ", text("250")}, {"縦補強2定着1", text("30D")},
                                 {"縦補強2定着2", text("100")}};
const BeamFields kHorizontal{{"横補強判断基準S", money("0")}, {"横補強判断基準E", money("1")}, {"横補強鉄筋材種", text("1")},
                             {"横補強鉄筋径", whole(13)}, {"横補強ピッチ", text("200")}};
BeamFields with(BeamFields f, const BeamFields& more) {
  f.insert(f.end(), more.begin(), more.end());
  return f;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamJunctionKinds,
    testing::Values(
        // 0.50 / 0.25 → 2, twice: 4 bars of 0.45 + 2 × 0.49; with the stirrups' 0.10: 2 × 5 of D10.
        JunctionKindCase{"SecondVertical", kSecondVertical, {"N16|13|0.45|0.49|0.49|0|0|1.43|4|5.72|"}},
        JunctionKindCase{"SecondVerticalStirrupBar", with(kSecondVertical, {{"縦補強2STPフラグ", whole(1)}}),
                         {"N16|10|0.45|0.4|0.4|0|0|1.25|10|12.5|"}},
        // 0.45 / 0.20 → 3 bars of 2 × 0.50 + 0.40.
        JunctionKindCase{"Horizontal", kHorizontal, {"N16|13|1.4|0|0|0|0|1.4|3|4.2|"}},
        // The stirrups' pitch 0.10: 0.45 / 0.10 → 5 bars, of D10.
        JunctionKindCase{"HorizontalStirrupPitch", with(kHorizontal, {{"横補強STPフラグ", whole(1)}}), {"N16|10|1.4|0|0|0|0|1.4|5|7|"}},
        // Both sets, in the order of kinds 2 then 3.
        JunctionKindCase{"Both", with(kSecondVertical, kHorizontal),
                         {"N16|13|0.45|0.49|0.49|0|0|1.43|4|5.72|", "N16|13|1.4|0|0|0|0|1.4|3|4.2|"}}));

// A set's grade: a Null grade is grade "0" as the standards give it, a blank one takes the grade
// of the span's strength and diameter (物件概要５ holds "7" for strength "1", D13).
TEST(BeamJunctionGrades, NullIsGradeZeroAndBlankTakesTheStrengthsGrade) {
  const std::pair<const char*, BeamFields> sets[] = {
      {"縦補強1鉄筋材種", {{"縦補強1判断基準S", money("0")}, {"縦補強1判断基準E", money("1")}, {"縦補強1鉄筋径", whole(13)},
                          {"縦補強1本数", whole(2)}}},
      {"縦補強2鉄筋材種", kSecondVertical},
      {"横補強鉄筋材種", kHorizontal}};
  const std::pair<platform::db::Value, const char*> grades[] = {{platform::db::Null{}, "0"}, {text(" "), "7"}, {text("1"), "1"}};
  for (const auto& [column, set] : sets) {
    for (const auto& [stored, expected] : grades) {
      RebarProject p;
      p.conn().exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('1', 13, '7')");
      p.standards("梁基準２", with(set, {{column, stored}}));
      p.header("1", "  ");
      p.span("FG", "1", {{"スパン長", text("6000")}, {"端部タイプ左", text("D")}, {"左端Ｊ", text("60")}, {"左端Ｋ", text("150")},
                         {"左端Ｉ", text("500")}});
      p.beamIndex(3, 2, "1", girderSection({{"主筋１径", whole(0)}, {"スター外端材種", text("1")}, {"スター外端径", whole(10)},
                                            {"スター外端ピッチ", whole(100)}}));
      p.run();
      EXPECT_EQ(p.rows("SELECT 材種コード FROM 計算 WHERE 部材コード = 3 AND trim(鉄筋名称) = 'N16'"),
                std::vector<std::string>{expected})
          << column << " stored " << (platform::db::isNull(stored) ? "NULL" : platform::db::asText(stored));
    }
  }
}

// A set whose range takes the end but whose pitch is 0 stops the step by the setting's name, where
// it wrote no bars and said nothing; a pitch the stirrups give in its place needs none.
TEST(BeamJunctionPitches, APitchOfZeroFailsTheStepByName) {
  const BeamFields firstByPitch{{"縦補強1判断基準S", money("0")}, {"縦補強1判断基準E", money("1")}, {"縦補強1鉄筋材種", text("1")},
                                {"縦補強1鉄筋径", whole(13)}, {"縦補強1本数", whole(0)}};
  const std::pair<BeamFields, const char*> cases[] = {
      {with(firstByPitch, {{"縦補強1ピッチ", whole(0)}}), "梁基準２の縦補強１ピッチが 0 です（記号 1  階コード 2）"},
      {with(kSecondVertical, {{"縦補強2ピッチ", text("0")}}), "梁基準２の縦補強２ピッチが 0 です（記号 1  階コード 2）"},
      {with(kSecondVertical, {{"縦補強2ピッチ", text(" ")}, {"縦補強2STPフラグ", whole(1)}}),
       "梁基準２の縦補強２ピッチが 0 です（記号 1  階コード 2）"},
      {with(kHorizontal, {{"横補強ピッチ", text("0")}}), "梁基準２の横補強ピッチが 0 です（記号 1  階コード 2）"},
      {with(kHorizontal, {{"横補強ピッチ", text("0")}, {"横補強STPフラグ", whole(1)}}), nullptr}};
  for (const auto& [set, message] : cases) {
    RebarProject p;
    p.standards("梁基準２", set);
    p.header("1", "  ");
    p.span("FG", "1", {{"スパン長", text("6000")}, {"端部タイプ左", text("D")}, {"左端Ｊ", text("60")}, {"左端Ｋ", text("150")},
                       {"左端Ｉ", text("500")}});
    p.beamIndex(3, 2, "1", girderSection({{"主筋１径", whole(0)}, {"スター外端材種", text("1")}, {"スター外端径", whole(10)},
                                          {"スター外端ピッチ", whole(100)}}));
    if (!message) {
      p.run();
      EXPECT_EQ(p.rows("SELECT 鉄筋本数 FROM 計算 WHERE 部材コード = 3 AND trim(鉄筋名称) = 'N16'"), std::vector<std::string>{"5"});
      continue;
    }
    try {
      p.run();
      ADD_FAILURE() << message;
    } catch (const estimator::calc::common::StepError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_TRUE(p.rows("SELECT 連番 FROM 計算").empty()) << message;
  }
}

// ---- precast-column anchorage ---------------------------------------------------------------

// A full precast girder anchored in precast columns (柱種別コード 2) at both ends: a ＰＣ柱内定着筋明細
// row per end (the column's storey below the girder's, the anchorage as the length), no joints on
// the bar, and one mechanical joint row of the two column ends.
TEST(BeamRebar, PrecastColumnAnchorageRowsAndTheirMechanicalJoints) {
  RebarProject p;
  p.conn().exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 柱種別コード) VALUES (5, 1, 'P1', 2)");
  p.header("1", "  ", {{"通り倍数", text(" 2")}});
  p.span("G ", "1", {{"スパン長", text("6000")}, {"ＰＣ部位左", text("C")}, {"ＰＣ記号左", text("P1")}, {"ＰＣ部位右", text("C")},
                     {"ＰＣ記号右", text("P1")}, {"ＩＤ", text("  12")}});
  p.beamIndex(7, 2, "1", girderSection({{"梁種別コード", whole(2)}, {"主筋１外端上１", whole(3)}, {"主筋１中央上１", whole(3)},
                                        {"主筋１内端上１", whole(3)}}));
  p.run();
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N1|25|6|1|1|0|0|8|3|48|主筋＝ 1"}));
  EXPECT_EQ(p.rows("SELECT 連番, 躯体区分コード, 柱階コード, 柱記号, 材種コード, 鉄筋径, 鉄筋長さ, 鉄筋本数, 鉄筋数量ｍ, 梁記号, trim(梁通り名), 梁ＩＤコード "
                   "FROM ＰＣ柱内定着筋明細 ORDER BY 連番"),
            (std::vector<std::string>{"1|1|1|CP1|1|25|1|6|6|G1|X 1|12", "2|1|1|CP1|1|25|1|6|6|G1|X 1|12"}));
  EXPECT_EQ(p.rows("SELECT 機械式径小, 機械式本数１, 機械式本数２, 機械式個所, 機械式倍数, 機械式数量 FROM 計算 WHERE 部材コード = 7"),
            (std::vector<std::string>{"25|2|3|1|2|12"}));
  EXPECT_TRUE(p.rows("SELECT 1 FROM 計算 WHERE 部材コード = 4").empty());
}

// A column that is not precast (type 1) takes no anchorage rows and leaves the bar's joints.
TEST(BeamRebar, CastInPlaceColumnWritesNoPrecastAnchorage) {
  RebarProject p;
  p.conn().exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 柱種別コード) VALUES (5, 1, 'P1', 1)");
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"ＰＣ部位左", text("C")}, {"ＰＣ記号左", text("P1")}});
  p.beamIndex(7, 2, "1", girderSection({{"梁種別コード", whole(2)}, {"主筋１外端上１", whole(3)}, {"主筋１中央上１", whole(3)},
                                        {"主筋１内端上１", whole(3)}}));
  p.run();
  EXPECT_TRUE(p.rows("SELECT 1 FROM ＰＣ柱内定着筋明細").empty());
  EXPECT_EQ(p.bars(), (std::vector<std::string>{"N1|25|6|1|1|1|1|9|3|27|主筋＝ 1"}));
}

}  // namespace
