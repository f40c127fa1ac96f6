// The parapet concrete and formwork rules case by case, on P1 at storey 1 (code 2): a line of one
// take-off row (10 m unless a case says otherwise) and the rows of the kind a case looks at.
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/parapet/parapet_step.h"
#include "estimator/shell/lookups/input_checks.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::Fields;

platform::db::Value m(const char* t) { return tests::FoundationProject::money(t); }
platform::db::Value s(const char* t) { return std::string(t); }
platform::db::Value n(std::int64_t v) { return v; }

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
    estimator::calc::parapet::runParapetStep(conn(), progress, prompt, caches_, estimator::calc::writeSkippedRows);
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
