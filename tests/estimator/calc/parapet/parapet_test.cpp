// The parapet concrete and formwork rules case by case, on P1 at storey 1 (code 2): a line of one
// take-off row (10 m unless a case says otherwise) and the rows of the kind a case looks at.
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/parapet/parapet_step.h"
#include "estimator/data/seed.h"
#include "estimator/shell/lookups/input_checks.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::Fields;
using tests::m;
using tests::n;
using tests::s;

// The foundation tests' project (storeys F, 1, 2, 3; concrete and formwork measured) with the
// parapet's list index and take-off, and 雑基準's first row.
class ParapetProject : public tests::FoundationProject {
 public:
  ParapetProject() {
    conn().exec("DELETE FROM パラペットリスト索引");
    setMisc({});
  }
  void setMisc(const Fields& fields) {
    conn().exec("DELETE FROM 雑基準");
    Fields f{{"キー", n(1)}, {"交差部計算", n(0)}, {"接続記号フラグ", n(1)}};
    merge(f, fields);
    insert("雑基準", f);
  }
  // Shape A: 0.15 thick, 0.60 high, a chin 0.10 × 0.15.
  void addSection(int storey, const std::string& mark, const Fields& extra = {}) {
    Fields f{{"部位コード", n(14)},      {"階コード", n(storey)},  {"記号", s(mark.c_str())}, {"コンクリート強度", s("A")},
             {"型枠種別", s("1")},       {"形状コード", s("A")},   {"厚", m("0.15")},          {"高さ１", m("0.6")},
             {"アゴ巾１", m("0.1")},     {"アゴ高１", m("0.15")},  {"アゴ巾２", m("0.1")},     {"アゴ高２", m("0.15")},
             {"集計部位コード", n(14)},  {"記号印刷", s(" ")}};
    merge(f, extra);
    insert("パラペットリスト索引", f);
  }
  void addLine(const std::string& mark, const Fields& extra = {}) {
    ++key_;
    Fields f{{"キー", n(key_)}, {"ＳＥＱ", std::string(4 - std::to_string(key_).size(), ' ') + std::to_string(key_)},
             {"記号", mark}, {"階１", s(mark.empty() ? "" : "1")}, {"通り名", s(mark.empty() ? "" : "X1")}, {"スパン長", s("10000")}};
    merge(f, extra);
    insert("パラペット拾い", f);
  }
  void runParapet() {
    caches_.storey.KaiKijun_Load(conn());
    caches_.teichaku.Teichaku_Load(conn());
    caches_.tekkinMeisyo.TekkinMeisyo_Load(conn());
    caches_.tekkinMeisyo2.TekkinMeisyo2_Load(conn());
    estimator::calc::parapet::runParapetStep(conn(), progress, prompt, caches_, band, estimator::calc::writeSkippedRows);
  }
  Lines texts(const std::string& sql) {
    Lines lines = dump(sql);
    for (auto& l : lines) l = l.substr(1, l.size() - 2);
    return lines;
  }

 private:
  int key_ = 0;
};

const char* kRows =
    "SELECT CASE 部材コード WHEN 1 THEN 'C ' || コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || '×' || "
    "コンクリート倍数 || '=' || コンクリート数量 "
    "ELSE 'F ' || 型枠巾 || '×' || 型枠長さ || '×' || 型枠個所 || '×' || 型枠倍数 || '=' || 型枠数量 END FROM 計算 ORDER BY 連番";

Fields with(Fields base, const Fields& more) {
  for (const auto& f : more) base.push_back(f);
  return base;
}

struct Case {
  const char* name;
  Fields misc, section, row;
  bool connected;  // a parapet Q1 of 厚 0.15, アゴ巾１ 0.15 met at both ends
  Lines want;
};

const Case kCases[] = {
    // Shape A, both ends free: body 0.60 × 0.15 × 10 = 0.90, chin 0.15 × 0.10 × 10 = 0.15; faces
    // 2 × 0.60 × 10, the chin's soffit 0.10 × 10.
    {"ShapeA", {}, {}, {}, false, {"C 0.6×0.15×10×1=0.9", "C 0.15×0.1×10×1=0.15", "F 1.2×10×1×1=12", "F 0.1×10×1×1=1"}},
    // Both ends meet Q1: (0.15 + 0.15) / 2 = 0.15 off each end of the chin, 9.70 left.
    {"EndsMet", {}, {}, {{"接続記号左", s("Q1")}, {"接続記号右", s("Q1")}}, true,
     {"C 0.6×0.15×10×1=0.9", "C 0.15×0.1×9.7×1=0.15", "F 1.2×10×1×1=12", "F 0.1×9.7×1×1=0.97"}},
    // A blank end mark is the line's own parapet when 接続記号フラグ is 0: (0.15 + 0.10) / 2 =
    // 0.125 a side, 10 − 0.25 = 9.75; 0.15 × 0.10 × 9.75 = 0.14625 → 0.15.
    {"BlankIsOwn", {{"接続記号フラグ", n(0)}}, {}, {}, false,
     {"C 0.6×0.15×10×1=0.9", "C 0.15×0.1×9.75×1=0.15", "F 1.2×10×1×1=12", "F 0.1×9.75×1×1=0.98"}},
    // "       0" meets nothing; 交差部計算 1 takes the span as entered.
    {"ZeroMark", {{"接続記号フラグ", n(0)}}, {}, {{"接続記号左", s("       0")}, {"接続記号右", s("       0")}}, false,
     {"C 0.6×0.15×10×1=0.9", "C 0.15×0.1×10×1=0.15", "F 1.2×10×1×1=12", "F 0.1×10×1×1=1"}},
    {"NoIntersections", {{"交差部計算", n(1)}}, {}, {{"接続記号左", s("Q1")}}, true,
     {"C 0.6×0.15×10×1=0.9", "C 0.15×0.1×10×1=0.15", "F 1.2×10×1×1=12", "F 0.1×10×1×1=1"}},
    // Shape B: the body and its faces only; 12.345 × 0.60 × 0.15 × 2 = 2.2221.
    {"ShapeB", {}, {{"形状コード", s("B")}}, {{"スパン長", s("12345")}, {"パラ個所", s(" 2")}}, false,
     {"C 0.6×0.15×12.345×2=2.22", "F 1.2×12.345×1×2=29.63"}},
    // Shape D: the chin along the whole span (no deduction), its faces and two stop formworks.
    {"ShapeD", {}, {{"形状コード", s("D")}}, {{"接続記号左", s("Q1")}, {"止め型枠", s("2")}}, true,
     {"C 0.15×0.1×10×1=0.15", "F 0.25×10×1×1=2.5", "F 0.15×0.1×2×1=0.03"}},
    // Shape E: the body 0.20 − (0.20 + 0.10 − 0.15) / 2 = 0.125 → 0.13 wide; chin heights 0.15 and
    // 0.155 give 0.1525 → 0.15.
    {"ShapeE", {}, {{"形状コード", s("E")}, {"厚", m("0.2")}, {"アゴ巾２", m("0.15")}, {"アゴ高２", m("0.155")}}, {}, false,
     {"C 0.6×0.13×10×1=0.78", "C 0.15×0.1×10×1=0.15", "F 1.2×10×1×1=12", "F 0.1×10×1×1=1"}},
    {"OtherShape", {}, {{"形状コード", s("X")}}, {}, false, {}},
};

class ParapetRules : public testing::TestWithParam<Case> {};

TEST_P(ParapetRules, Rows) {
  const Case& c = GetParam();
  ParapetProject p;
  p.setMisc(c.misc);
  p.addSection(2, "P1", c.section);
  if (c.connected) p.addSection(2, "Q1", {{"アゴ巾１", m("0.15")}});
  p.addLine("P1", c.row);
  p.runParapet();
  EXPECT_EQ(p.texts(kRows), c.want);
}

INSTANTIATE_TEST_SUITE_P(Parapet, ParapetRules, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(ParapetLine, HeaderOfTheFirstRowOnEveryRow) {
  ParapetProject p;
  p.setMeasuring(1, 0, 0);
  p.addSection(2, "P1", {{"形状コード", s("B")}, {"集計部位コード", n(10)}});
  // パラ個所 blank, 2 and 3: 6 parapets; 集計階 "2" files the rows under storey code 3.
  p.addLine("P1", {{"ＩＤ", s("   77")}, {"集計階", s("2")}});
  p.addLine("", {{"パラ個所", s(" 2")}, {"躯体区分", s(" 4")}});
  p.addLine("", {{"パラ個所", s(" 3")}});
  p.runParapet();
  EXPECT_EQ(p.dump("SELECT 部位コード, 集計元部位コード, 階コード, 階コード元, 記号, プルーフＳＥＱ, 通り名称, 通り倍数, 資料拾い, "
                   "拾い用紙番号, ＩＤコード, 躯体区分コード, コンクリート倍数 FROM 計算 ORDER BY 連番"),
            (Lines{"10|14|3|2|'P1      '|'   1'|'X1          '|6|30|14|77|1|1",
                   "10|14|3|2|'P1      '|'   1'|'X1          '|6|30|14|77|1|2",
                   "10|14|3|2|'P1      '|'   1'|'X1          '|6|30|14|77|1|3"}));
}

TEST(ParapetLine, TheCountIsNotCapped) {
  ParapetProject p;
  p.setMeasuring(1, 0, 0);
  p.addSection(2, "P1", {{"形状コード", s("B")}});
  p.addLine("P1", {{"パラ個所", s("99")}});
  for (int k = 0; k < 3; ++k) p.addLine("", {{"パラ個所", s("99")}});
  p.addLine("", {{"パラ個所", s(" 0")}});  // counts none, multiplies once
  p.runParapet();
  EXPECT_EQ(p.dump("SELECT DISTINCT 通り倍数 FROM 計算"), (Lines{"396"}));
}

TEST(ParapetLine, StoreyWithoutListRowIsNotedAndItsRowsListed) {
  ParapetProject p;
  p.setMeasuring(1, 0, 0);
  p.addSection(2, "P1", {{"形状コード", s("B")}});
  p.addSection(4, "P1", {{"形状コード", s("B")}});
  p.addLine("P1", {{"階２", s("3")}});
  p.addLine("");
  p.runParapet();
  EXPECT_EQ(p.dump("SELECT 階コード FROM 計算 ORDER BY 連番"), (Lines{"2", "2", "4", "4"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_EQ(p.prompt.shown[0].text, "部位コード 14  記号 P1  階コード 3 のリストがありません");
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 2);
}

}  // namespace

namespace {

// Bars only, with the seeded bar names; the bar rows as
// name:material diameter length+anchorage joints×lap T total ×count×places×multiple=quantity memo.
const char* kBars =
    "SELECT 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || ' ' || 継手箇所 || '×' || 継手長さ || ' T' || "
    "鉄筋合計長さ || ' ×' || 鉄筋本数 || '×' || 鉄筋個所 || '×' || 鉄筋倍数 || '=' || 鉄筋数量 || ' ' || trim(メモ) FROM 計算 ORDER BY 連番";

// Shape A, the vertical bars off unless a case gives them.
const Fields kNoVertical{{"ＳＷＴ", s(" ")}};

const Case kBarCases[] = {
    // Horizontal D13 × 3 over 4.0 m meeting Q1 (厚 0.15) at both ends: 横フラグ 0 adds the half
    // thicknesses (4.15), 2 takes them off (3.85), 1 keeps the span.
    {"HorizontalPlus", {{"横フラグ", n(0)}}, with(kNoVertical, {{"横筋１材種", s("D")}, {"横筋１径", n(13)}, {"横筋１本数", n(3)}}),
     {{"スパン長", s(" 4000")}, {"接続記号左", s("Q1")}, {"接続記号右", s("Q1")}}, true, {"横主筋:D13 4.15+0 0×0 T4.15 ×3×1×1=12.45 PR CB"}},
    {"HorizontalMinus", {{"横フラグ", n(2)}}, with(kNoVertical, {{"横筋１材種", s("D")}, {"横筋１径", n(13)}, {"横筋１本数", n(3)}}),
     {{"スパン長", s(" 4000")}, {"接続記号左", s("Q1")}, {"接続記号右", s("Q1")}}, true, {"横主筋:D13 3.85+0 0×0 T3.85 ×3×1×1=11.55 PR CB"}},
    // 40 d = 0.52 a side; 25 m at 6 m stock: 4.9 → 4 laps of 0.52 (26.04 + 4 × 0.52 = 27.12).
    {"HorizontalLaps", {{"横フラグ", n(1)}, {"横筋定着タイプ", n(2)}, {"横筋定着径倍", n(40)}, {"横筋継手タイプ", n(2)}, {"横筋継手径倍", n(40)}},
     with(kNoVertical, {{"横筋１材種", s("D")}, {"横筋１径", n(13)}, {"横筋１本数", n(1)}}), {{"スパン長", s("25000")}}, false,
     {"横主筋:D13 25+1.04 4×0.52 T28.12 ×1×1×1=28.12 PR CB"}},
    // Chin verticals over 5.0 m at 200 (type 0: no length, still written): 25 + 1; two sizes 13 + 1
    // of the larger, 13 of the other.
    {"ChinVerticalOne", {}, with(kNoVertical, {{"アゴ縦筋材種１", s("D")}, {"アゴ縦筋径１", n(10)}, {"アゴ縦筋ピッチ", n(200)}}),
     {{"スパン長", s(" 5000")}}, false, {"ｱｺﾞ部縦筋:D10 0+0 0×0 T0 ×26×1×1=0 PR AV"}},
    // A length the list gives is rounded to the centimetre like every other bar length: 0.805 → 0.81.
    {"ChinVerticalGivenLength", {},
     with(kNoVertical, {{"アゴ縦筋材種１", s("D")}, {"アゴ縦筋径１", n(10)}, {"アゴ縦筋ピッチ", n(200)}, {"アゴ縦筋長さ", m("0.805")}}),
     {{"スパン長", s(" 5000")}}, false, {"ｱｺﾞ部縦筋:D10 0.81+0 0×0 T0.81 ×26×1×1=21.06 PR AV"}},
    {"ChinVerticalTwo", {},
     with(kNoVertical, {{"アゴ縦筋材種１", s("D")}, {"アゴ縦筋径１", n(10)}, {"アゴ縦筋材種２", s("D")}, {"アゴ縦筋径２", n(13)},
                        {"アゴ縦筋ピッチ", n(200)}, {"アゴ縦筋長さ", m("0.8")}}),
     {{"スパン長", s(" 5000")}}, false, {"ｱｺﾞ部縦筋:D13 0.8+0 0×0 T0.8 ×14×1×1=11.2 PR AV", "ｱｺﾞ部縦筋:D10 0.8+0 0×0 T0.8 ×13×1×1=10.4 PR AV"}},
    // Vertical bars of one layer each face as the outer (code 4 and 7): outer 0.60 + 0.15 + 0.10 =
    // 0.85 + 40 d (0.52) = 1.37, 10 / 0.2 = 50 bars; inner 0.60 + 0.52.
    {"VerticalDouble", {{"縦フラグ", n(1)}}, {{"ＳＷＴ", s("W")}, {"縦筋指示", s("2")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)},
                                              {"縦筋外ピッチ", n(200)}, {"定着縦", s("40D")}},
     {}, false, {"縦主筋外:D13 0.85+0.52 0×0 T1.37 ×50×1×1=68.5 PR VB", "縦主筋内:D13 0.6+0.52 0×0 T1.12 ×50×1×1=56 PR VB"}},
    // Met by Q1 at both ends: 縦フラグ 0 counts over 10.15 (50.75 → 51), 2 over 9.85 (49.25 → 50).
    {"VerticalPlus", {{"縦フラグ", n(0)}}, {{"ＳＷＴ", s("S")}, {"縦筋指示", s("1")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)},
                                             {"縦筋外ピッチ", n(200)}},
     {{"接続記号左", s("Q1")}, {"接続記号右", s("Q1")}}, true, {"縦主筋:D13 0.6+0 0×0 T0.6 ×51×1×1=30.6 PR VB"}},
    {"VerticalMinus", {{"縦フラグ", n(2)}}, {{"ＳＷＴ", s("S")}, {"縦筋指示", s("1")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)},
                                              {"縦筋外ピッチ", n(200)}},
     {{"接続記号左", s("Q1")}, {"接続記号右", s("Q1")}}, true, {"縦主筋:D13 0.6+0 0×0 T0.6 ×50×1×1=30 PR VB"}},
    // The row's own bar, a deduction of 1.50 m, four of them.
    {"ExtraDeducted", {}, kNoVertical, {{"径１", s("13")}, {"材種", s("D")}, {"鉄筋符号", s("-")}, {"鉄筋長さ", s(" 150")}, {"真数", s("  4")}, {"個所", s(" 1")}},
     false, {":D13 -1.5+0 0×0 T-1.5 ×4×1×1=-6 PR Z"}},
};

class ParapetBars : public testing::TestWithParam<Case> {};

TEST_P(ParapetBars, Rows) {
  const Case& c = GetParam();
  ParapetProject p;
  p.conn().exec("DELETE FROM 計算書鉄筋名称");
  estimator::data::loadSeed(p.conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
  p.setMeasuring(0, 0, 1);
  p.setMisc(c.misc);
  p.addSection(2, "P1", c.section);
  if (c.connected) p.addSection(2, "Q1", {{"アゴ巾１", m("0.15")}});
  p.addLine("P1", c.row);
  p.runParapet();
  EXPECT_EQ(p.texts(kBars), c.want);
}

INSTANTIATE_TEST_SUITE_P(Parapet, ParapetBars, testing::ValuesIn(kBarCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(ParapetLine, RerunAndReversedInputGiveTheSameRows) {
  auto table = [](bool reversed) {
    ParapetProject p;
    p.setMeasuring(1, 1, 1);
    p.conn().exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(p.conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
    p.setMisc({{"接続記号フラグ", n(0)}, {"横筋定着タイプ", n(2)}, {"横筋定着径倍", n(40)}});
    p.addSection(2, "P1", {{"ＳＷＴ", s("W")}, {"縦筋指示", s("2")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)}, {"縦筋外ピッチ", n(200)},
                           {"横筋１材種", s("D")}, {"横筋１径", n(13)}, {"横筋１本数", n(3)}});
    p.addSection(2, "P2", {{"形状コード", s("D")}});
    // Stored in reverse key order the rows are still read by キー.
    std::vector<std::pair<std::string, Fields>> rows{
        {"P1", {{"接続記号右", s("P2")}}}, {"", {{"スパン長", s(" 4000")}, {"コーナー個所", s(" 1")}}}, {"P2", {{"止め型枠", s("1")}}}};
    if (reversed) std::reverse(rows.begin(), rows.end());
    int key = reversed ? 4 : 0;
    for (auto& [mark, f] : rows) {
      key += reversed ? -1 : 1;
      f.emplace_back("キー", n(key));
      f.emplace_back("ＳＥＱ", std::string("   ") + std::to_string(key));
      p.addLine(mark, f);
    }
    p.runParapet();
    return p.dump("SELECT * FROM 計算 ORDER BY 連番");
  };
  const Lines once = table(false);
  EXPECT_FALSE(once.empty());
  EXPECT_EQ(table(false), once);
  EXPECT_EQ(table(true), once);
}

}  // namespace

namespace {

TEST(ParapetLine, ZeroPitchWritesNoVerticalBarsAndIsListed) {
  ParapetProject p;
  p.conn().exec("DELETE FROM 計算書鉄筋名称");
  estimator::data::loadSeed(p.conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
  p.setMeasuring(0, 0, 1);
  p.addSection(2, "P1", {{"ＳＷＴ", s("S")}, {"縦筋指示", s("1")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)}, {"縦筋外ピッチ", n(0)}});
  p.addLine("P1");
  p.runParapet();
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算"), (Lines{"0"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("縦筋外ピッチが 0 です"), std::string::npos) << p.prompt.shown[0].text;
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 1);
}

// 定尺計算有無 0 takes the total length, 1 the stepped one; any other value converts nothing and
// counts no quantity, on every kind of bar row (list sets, vertical bars, the row's own bar and
// its deduction). The total length is written either way.
TEST(ParapetLine, AStockLengthSettingOtherThanZeroOrOneGivesNoQuantity) {
  struct Flag {
    std::int64_t value;
    Lines want;  // tag, 鉄筋合計長さ, 定尺換算長さ, 鉄筋数量 per row
  };
  const Flag flags[] = {
      {0, {"PR VB|0.6|0|12", "PR CB|4|0|12", "PR Z|1.5|0|6", "PR VB|0.6|0|0", "PR CB|0|0|0", "PR Z|-1.5|0|-3"}},
      {2, {"PR VB|0.6|0|0", "PR CB|4|0|0", "PR Z|1.5|0|0", "PR VB|0.6|0|0", "PR CB|0|0|0", "PR Z|-1.5|0|0"}},
      {9, {"PR VB|0.6|0|0", "PR CB|4|0|0", "PR Z|1.5|0|0", "PR VB|0.6|0|0", "PR CB|0|0|0", "PR Z|-1.5|0|0"}},
  };
  for (const Flag& f : flags) {
    ParapetProject p;
    p.conn().exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(p.conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
    p.setInfo(f.value, 0);
    p.setMeasuring(0, 0, 1);
    p.addSection(2, "P1", {{"ＳＷＴ", s("S")}, {"縦筋指示", s("1")}, {"縦筋外材種１", s("D")}, {"縦筋外径１", n(13)}, {"縦筋外ピッチ", n(200)},
                           {"横筋１材種", s("D")}, {"横筋１径", n(13)}, {"横筋１本数", n(3)}});
    p.setMisc({{"横フラグ", n(1)}, {"縦フラグ", n(1)}});
    p.addLine("P1", {{"スパン長", s(" 4000")}, {"径１", s("13")}, {"材種", s("D")}, {"鉄筋長さ", s(" 150")}, {"真数", s("  4")}, {"個所", s(" 1")}});
    p.addLine("", {{"スパン長", s("    0")}, {"径１", s("13")}, {"材種", s("D")}, {"鉄筋符号", s("-")}, {"鉄筋長さ", s(" 150")},
                   {"真数", s("  2")}, {"個所", s(" 1")}});
    p.runParapet();
    EXPECT_EQ(p.texts("SELECT trim(メモ) || '|' || 鉄筋合計長さ || '|' || 定尺換算長さ || '|' || 鉄筋数量 FROM 計算 ORDER BY 連番"), f.want)
        << "定尺計算有無 " << f.value;
  }
}

TEST(ParapetLine, IndexByteOutOfRangeFailsNamingIt) {
  ParapetProject p;
  p.addSection(2, "P1", {{"横筋１径", n(300)}});
  p.addLine("P1");
  try {
    p.runParapet();
    FAIL() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("パラペットリスト索引の 1 行目の横筋１径「300」"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算"), (Lines{"0"}));
}

}  // namespace
