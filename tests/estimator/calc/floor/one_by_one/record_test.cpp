// The step over the take-off: records, storeys, pieces, the floor data or void list of each
// storey, and the lines it leaves out.
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::OneByOneProject;
using tests::RedrawLog;

TEST(OneByOneRecords, ARecordIsCalculatedOncePerStoreyOfItsRange) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "3", "5", "3000", "2000");
  p.addLine("", "", "", "2000", "1000");
  p.run();
  EXPECT_EQ(p.dump("SELECT 階コード, コンクリート数量 FROM 計算 WHERE 部材コード = 1 AND コンクリート識別 = 0 ORDER BY 連番"),
            (std::vector<std::string>{"3|1.2", "4|1.2", "5|1.2"}));
  EXPECT_EQ(p.dump("SELECT DISTINCT 通り倍数 FROM 計算"), std::vector<std::string>{"2"});
}

TEST(OneByOneRecords, AnOpeningIsANegativePieceOutsideTheMultiplier) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "3000", "2000");
  p.addLine("", "", "", "900", "900", {{"符号", std::string("-")}, {"個所", std::string(" 2")}});
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.rows(), (std::vector<std::string>{"1|0|0.15|1|4.38|1|0.66", "1|1|3|2|1|1|6",
                                                "1|1|-0.9|0.9|1|2|-1.62"}));
  EXPECT_EQ(p.dump("SELECT DISTINCT 通り倍数 FROM 計算"), std::vector<std::string>{"1"});
}

TEST(OneByOneRecords, AVoidMarkIsAVoidSlabOnlyWhereTheMarkIndexSaysSo) {
  OneByOneProject p;
  p.addVoid("V1", 3, 3);
  p.addFloorData("V1", 4, 4);
  p.addLine("V1", "3", "4", "6000", "5000");
  p.setMeasuring(1, 0, 0);
  p.run();
  // Storey 3: 平均厚 0.25 × 30; storey 4: the floor data's 0.15.
  EXPECT_EQ(p.dump("SELECT 階コード, コンクリート高さ, コンクリート数量 FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"),
            (std::vector<std::string>{"3|0.25|7.5", "4|0.15|4.5"}));
  EXPECT_EQ(p.dump("SELECT 階コード, 床厚 FROM 止め型枠 ORDER BY 連番"), (std::vector<std::string>{"3|300", "4|150"}));
}

TEST(OneByOneRecords, CommentsAndLeadingContinuationLinesAreNotRead) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("", "", "", "9000", "9000");
  p.addLine("**C", "2", "", "9000", "9000", {{"部位", std::string("*")}});
  p.addLine("S1", "2", "", "1000", "1000");
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート数量 FROM 計算 ORDER BY 連番"), (std::vector<std::string>{"0.15", "1"}));
}

TEST(OneByOneRecords, AnEmptyStoreyRangePassesTheRecordOver) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "4", "2", "1000", "1000");
  p.addLine("S2", "2", "", "1000", "1000");
  p.addFloorData("S2", 2, 2);
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 記号, 階コード FROM 計算 WHERE コンクリート識別 = 0"), std::vector<std::string>{"'S2'|2"});
}

// A record without floor data (or void list) at a storey writes nothing there: every line of
// it goes to the error list at level W, counted, and one note comes after the step.
TEST(OneByOneRecords, MissingFloorDataIsListedAndNotedOnce) {
  OneByOneProject p;
  p.addFloorData("S1", 2, 2);
  p.addLine("S1", "2", "3", "1000", "1000");
  p.addLine("", "", "", "1000", "1000");
  p.addVoid("V9", 2, 2);
  p.conn().exec("DELETE FROM ボイドリスト索引");
  p.addLine("V9", "2", "", "1000", "1000");
  p.run();
  EXPECT_EQ(p.dump("SELECT DISTINCT 階コード FROM 計算"), std::vector<std::string>{"2"});
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO, レベル, SEQ FROM エラーリスト ORDER BY エラーNO, SEQ"),
            (std::vector<std::string>{"'S7'|'S79900'|'W'|'   1'", "'S7'|'S79900'|'W'|'   2'", "'S7'|'S79910'|'W'|'   3'"}));
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 3);
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_EQ(p.prompt.shown[0].text,
            "部位コード 9  記号 S1  階コード 3の床資料データがありません\n"
            "部位コード 9  記号 V9  階コード 2のボイドリストデータがありません");
}

// The multiplier sums every piece's count; it once stopped at 255 and still multiplied the
// haunch concrete.
TEST(OneByOneRecords, TheMultiplierHasNoCap) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6, {{"短辺ハンチ成", OneByOneProject::money("0.1")}, {"短辺ハンチ長さ", OneByOneProject::money("0.2")},
                              {"短辺ハンチ形状", std::string("2")}});
  p.addLine("S1", "2", "", "1000", "1000", {{"個所", std::string("99")}});
  p.addLine("", "", "", "1000", "1000", {{"個所", std::string("99")}});
  p.addLine("", "", "", "1000", "1000", {{"個所", std::string("99")}});
  p.setMeasuring(1, 0, 0);
  p.run();
  // SH 3 × 1.0 runs; section 0.1 × 0.2: 297 × 2 × 3 × 0.02 = 35.64.
  EXPECT_EQ(p.dump("SELECT コンクリート高さ, コンクリート倍数, コンクリート数量 FROM 計算 WHERE 部材コード = 1 AND コンクリート倍数 = 297"),
            std::vector<std::string>{"3|297|35.64"});
  EXPECT_EQ(p.dump("SELECT DISTINCT 通り倍数 FROM 計算"), std::vector<std::string>{"297"});
}

TEST(OneByOneRecords, AnArea357By350IsRoundedOnceAt0_12) {
  // 0.357 × 0.35 = 0.12495: a product rounded to four decimals first would give 0.13.
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "357", "350");
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート数量 FROM 計算 WHERE コンクリート識別 = 1"), std::vector<std::string>{"0.12"});
}

// Cancelled while the second storey's pieces are read: that storey is calculated with the
// pieces read so far, the third is not, and what was written stays.
class CancelAtSecondStorey : public platform::progress::NullProgress {
 public:
  void item(const std::string& text) override {
    if (text.starts_with("階ｺｰﾄﾞ:") && ++items_ == 2) setCancelFlag(1);
  }

 private:
  int items_ = 0;
};

TEST(OneByOneRecords, ACancelKeepsTheRowsWritten) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "4", "1000", "1000");
  p.addLine("", "", "", "2000", "1000");
  p.setMeasuring(1, 0, 0);
  CancelAtSecondStorey sink;
  p.run(sink);
  EXPECT_EQ(p.dump("SELECT 階コード, コンクリート数量 FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"),
            (std::vector<std::string>{"2|0.45", "3|0.15"}));
}

// The step ends with a full bar, also when the take-off gives it nothing to calculate and the
// bar is still the one the run set up.
TEST(OneByOneRecords, TheStepEndsWithAFullBar) {
  struct Case {
    const char* name;
    bool withRecord;
  };
  for (const Case& c : {Case{"empty take-off", false}, Case{"one record", true}}) {
    SCOPED_TRACE(c.name);
    OneByOneProject p;
    p.addFloorData("S1", 1, 6);
    if (c.withRecord) p.addLine("S1", "2", "", "1000", "1000");
    RedrawLog bar;
    bar.begin("梁計算", 40, true);
    bar.setValue(12);
    p.run(bar);
    EXPECT_TRUE(bar.full()) << "bar value " << bar.value();
  }
}

TEST(OneByOneRecords, EveryCaptionIsRedrawnBeforeTheStepGoesOn) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "3", "1000", "1000");
  RedrawLog sink;
  p.run(sink);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"概要３鉄筋ﾃｰﾌﾞﾙ", "~", "概要６", "~", "床基準", "~", "begin 床一本計算", "~",
                                                "階ｺｰﾄﾞ:2 記号:S1 場所名:X1-X2", "~", "階ｺｰﾄﾞ:3 記号:S1 場所名:X1-X2", "~", "~"}));
}

// "中止" clicked while the record's second storey is shown: that storey is calculated with the
// pieces read so far, the next is not.
TEST(OneByOneRecords, ACancelClickedDuringTheStepIsSeenAtTheNextStorey) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "4", "1000", "1000");
  p.addLine("", "", "", "2000", "1000");
  p.setMeasuring(1, 0, 0);
  RedrawLog sink(/*cancelAt=*/6);  // the three settings, the bar, storey 2, storey 3
  p.run(sink);
  EXPECT_EQ(p.dump("SELECT 階コード, コンクリート数量 FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"),
            (std::vector<std::string>{"2|0.45", "3|0.15"}));
}

struct BadField {
  const char* name;
  const char* column;
  const char* text;
};

class BadInput : public ::testing::TestWithParam<BadField> {};

// A count, size or length that does not parse stops the step, naming the field, mark and storey.
TEST_P(BadInput, FailsTheStepNamingFieldMarkAndStorey) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "1000", "1000", {{GetParam().column, std::string(GetParam().text)}});
  try {
    p.run();
    FAIL();
  } catch (const estimator::calc::floor::one_by_one::OneByOneError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().column), std::string::npos) << what;
    EXPECT_NE(what.find("記号 S1"), std::string::npos) << what;
    EXPECT_NE(what.find("階コード 2"), std::string::npos) << what;
  }
  EXPECT_TRUE(p.dump("SELECT * FROM 計算").empty());
}

INSTANTIATE_TEST_SUITE_P(OneByOneRecords, BadInput,
                         ::testing::Values(BadField{"Span", "Ｘ方向", "1O00"}, BadField{"Count", "個所", "a"},
                                           BadField{"Footing", "高所分底Ｘ", "x"}, BadField{"Id", "ＩＤ", "A1"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(OneByOneRecords, AMarkWithAnApostropheIsAValueNotSql) {
  OneByOneProject p;
  p.addFloorData("S'1", 1, 6);
  p.addLine("S'1", "2", "", "1000", "1000");
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 記号, コンクリート数量 FROM 計算 WHERE コンクリート識別 = 0"), std::vector<std::string>{"'S'1'|0.15"});
}

}  // namespace
