// The foundation step over a whole take-off: groups, storeys, counts, switches, the note of
// groups without a list row, cancelling, and the same rows however the input was stored.
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/shell/run/steps.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
namespace fd = estimator::calc::foundation;

// Drives the foundation step over whole take-offs and checks what surrounds the quantities. A row
// with a mark opens a group, blank marks continue it and marks starting with ** are comments. A
// group looks up its list row by mark and storey, fills 基礎計算ワーク, and then adds its results to 計算
// and 小口型枠. Groups without a list row are collected into one message. The tests also cover how
// counts are read, the measuring switches, cancelling and independence from storage order. This
// query reads the general and concrete columns of the result.
constexpr const char* kRowColumns =
    "SELECT 連番, 部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 通り連数, 通り倍数, 部材コード, コンクリート識別, "
    "コンクリート強度, コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量, "
    "拾い用紙番号, 記号印刷, 集計元部位コード, ＩＤコード, 躯体区分コード, PC区分コード, PC区分コードサブ, 階コード元 FROM 計算 ORDER BY 連番";

// The run finds steps by id, so a step left out of the registration could not be started from
// there.
TEST(FoundationRun, IsRegisteredAsARunStep) {
  estimator::shell::run::StepRegistry steps;
  estimator::calc::registerCalculationSteps(steps);
  EXPECT_TRUE(steps.has(estimator::shell::run::StepId::Kiso_Keisan));
}

TEST(FoundationRun, AStandardFootingRowByRow) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  // A row numbered 41 is already there, so the new rows must start at 42.
  p.conn().exec("INSERT INTO 計算 (連番, 部材コード) VALUES (41, 1)");
  p.addRow("F1", "1", {{"通り名", std::string("X1-Y1")}, {"ＩＤ", std::string("  12")}, {"躯体区分", std::string(" 2")}});
  p.run();
  // Replacing zero characters at "ORDER" inserts a WHERE clause, which hides the seeded row and
  // the formwork.
  EXPECT_EQ(p.dump(std::string(kRowColumns).replace(std::string(kRowColumns).find("ORDER"), 0, "WHERE 連番 > 41 AND 部材コード = 1 ")),
            (Lines{"42|1|2|1|'F1'|'   1'|'X1-Y1'|1|1|1|0|'A'|2|2|0.8|1|1|3.2|1|' '|1|12|2|0|0|2"}));
  EXPECT_TRUE(p.prompt.shown.empty());
}

// With nothing to calculate the step must leave before it opens a progress phase or clears the
// work table. The seeded work row 7 shows the second: it would be gone if clearing came first.
TEST(FoundationRun, CommentsOnlyWriteNothingAndSetNoCaption) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  p.addRow("**F1", "1");
  p.addRow("**", "1");
  p.writeTakeoff();
  // A Null mark with no group open before it counts as nothing to calculate. The row is written
  // directly, after the fixture has stored its own rows.
  p.conn().exec("INSERT INTO 基礎拾い (キー, ＳＥＱ, 記号, 階) VALUES (9, '   9', NULL, '1')");
  p.conn().exec("INSERT INTO 基礎計算ワーク (行番号) VALUES (7)");
  tests::Log log;
  tests::RecordingProgress progress(log);
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(p.conn());
  // The step is called directly because the fixture's run passes its own progress object, which
  // records nothing.
  fd::runFoundationStep(p.conn(), progress, p.prompt, caches);
  EXPECT_TRUE(progress.phases.empty());
  EXPECT_TRUE(p.dump("SELECT * FROM 計算").empty());
  EXPECT_EQ(p.dump("SELECT 行番号 FROM 基礎計算ワーク"), (Lines{"7"}));
}

// Storeys F, 1, 2, 3 have codes 1 to 4. A group takes the list row of the highest storey not above
// its own, or the lowest one if its storey is below them all. That fallback needs a matching row
// at or above; F2, listed just on storey 1, is not used for storey 3.
TEST(FoundationRun, GroupsStoreysAndProgress) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  p.addIndex(4, "F1", {{"断面高さ１", tests::FoundationProject::money("1.0")}});
  p.addIndex(1, "F2");
  p.addRow("F1", "F");                                   // below the list: the lowest row (storey 2)
  p.addRow("**", "");                                    // a comment row
  p.addRow(" ", "3");                                    // joins the open group, with its list row
  p.addRow("F1", "3", {{"通り名", std::string("X2")}});  // storey 3's own row
  p.addRow("f1 ", "ZZ");                                 // unknown storey: code 0, lowest row; marks match as the collation does
  p.addRow("F2", "2");                                   // above the list: skipped
  p.addRow("", "1");                                     // and so is its continuation
  tests::Log log;
  tests::RecordingProgress progress(log);
  p.writeTakeoff();
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(p.conn());
  fd::runFoundationStep(p.conn(), progress, p.prompt, caches);
  ASSERT_EQ(progress.phases.size(), 1u);
  EXPECT_EQ(progress.phases[0].title, "基礎計算");
  // The maximum counts take-off rows, comments and continuations included, while a caption is
  // shown once per group.
  EXPECT_EQ(progress.phases[0].max, 7);
  EXPECT_TRUE(progress.phases[0].cancellable);
  EXPECT_EQ(progress.items, (Lines{"階ｺｰﾄﾞ:1 記号:F1 通り名:X1", "階ｺｰﾄﾞ:4 記号:F1 通り名:X2", "階ｺｰﾄﾞ:0 記号:f1  通り名:X1",
                                   "階ｺｰﾄﾞ:3 記号:F2 通り名:X1"}));
  // The continuation row repeats the storey, mark and ＳＥＱ of the row that opened its group, though
  // it stands on storey 3 itself. ＳＥＱ keeps the take-off position, so comments leave gaps. Results
  // carry the group's storey, not that of the list row used.
  EXPECT_EQ(p.dump("SELECT 階コード, 記号, プルーフＳＥＱ, 通り名称, コンクリート長さ, コンクリート数量, 階コード元 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (Lines{"1|'F1'|'   1'|'X1'|0.8|3.2|1", "1|'F1'|'   1'|'X1'|0.8|3.2|1", "4|'F1'|'   4'|'X2'|1|4|4",
                   "0|'f1 '|'   5'|'X1'|0.8|3.2|0"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_EQ(p.prompt.shown[0].title, "計算実行エラー");
  EXPECT_EQ(p.prompt.shown[0].text, "部位コード 1  記号 F2  階コード 3の基礎リストデータがありません");
  // The work table holds the last group's rows, and that group had none.
  EXPECT_TRUE(p.dump("SELECT * FROM 基礎計算ワーク").empty());
}

// The work table is emptied for each group, so the second group's two rows remain. The
// continuation has count 9 and storey 2 of its own, yet takes 4 and storey code 2 from its opening
// row. Halves round to the even number: 2.5 gives 2 and 3.5 gives 4.
TEST(FoundationRun, TheWorkTableKeepsTheLastGroupsRows) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  p.addRow("F1", "1", {{"台数", std::string("2.5")}});
  p.addRow("F1", "1", {{"台数", std::string("3.5")}});
  p.addRow("  ", "2", {{"台数", std::string("9")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 行番号, 記号, 階, 通り名, 台数 FROM 基礎計算ワーク ORDER BY rowid"),
            (Lines{"1|'F1'|2|'X1'|4", "2|'F1'|2|'X1'|4"}));
  EXPECT_EQ(p.dump("SELECT 通り倍数, コンクリート倍数, コンクリート数量 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (Lines{"2|2|6.4", "4|4|12.8", "4|4|12.8"}));
}

struct CountCase {
  const char* text;
  int count;
};
class GroupCount : public testing::TestWithParam<CountCase> {};
TEST_P(GroupCount, FromTheTakeoffText) {
  // A null pointer in the table stands for a database Null, which differs from the blank text
  // tested beside it.
  const platform::db::Value v = GetParam().text ? platform::db::Value(std::string(GetParam().text)) : platform::db::Value();
  EXPECT_EQ(fd::groupCount(v), GetParam().count);
}
// Null, blank and an exact 0 count as 1, but 0.4 is rounded to 0 and returned as 0. 999 is the
// largest count tested that is accepted; 1000 is refused below.
INSTANTIATE_TEST_SUITE_P(Counts, GroupCount,
                         testing::Values(CountCase{nullptr, 1}, CountCase{"   ", 1}, CountCase{"0", 1}, CountCase{"2.5", 2}, CountCase{"3.5", 4}, CountCase{"0.4", 0},
                                         CountCase{" 3", 3}, CountCase{"256", 256}, CountCase{"999", 999}));

// A count that is not one, or does not fit the field, stops the step instead of counting 1.
TEST(GroupCount, RefusesWhatIsNotACountNamingTheFieldAndWhere) {
  for (const char* text : {"-1", "x", "1000", "1e15"}) {
    try {
      fd::groupCount(platform::db::Value(std::string(text)), "記号 F1  階コード 2");
      // Reached when no exception came; the text tells which input was let through.
      ADD_FAILURE() << text;
    } catch (const estimator::calc::common::StepError& e) {
      // rfind with position 0 can match at the start alone, so the message must begin with the
      // field and the refused text.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("台数「") + text + "」", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("（記号 F1  階コード 2）"), std::string::npos) << e.what();
    }
  }
}

// The count 0 that comes from 0.4 becomes a multiple of 1 when rows are written, giving 3.2. The
// count 300 must reach the quantity uncut: 300 × 3.2 = 960.
TEST(FoundationRun, ACountOf0WritesOnce_AndLargeCountsStayWhole) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  p.addRow("F1", "1", {{"台数", std::string("0.4")}});
  p.addRow("F1", "1", {{"台数", std::string("300")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 通り倍数, コンクリート倍数, コンクリート数量 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (Lines{"1|1|3.2", "300|300|960"}));
}

TEST(FoundationRun, MeasuringFlagsOffWriteNothingButTheWorkRows) {
  // Measuring is on for the value 1 alone, so 2 and Null must switch it off just as 0 does.
  for (const auto& flag : {platform::db::Value(std::int64_t{0}), platform::db::Value(std::int64_t{2}), platform::db::Value()}) {
    tests::FoundationProject p;
    p.conn().exec("UPDATE 物件概要２ SET コンクリート計測 = ?1, 型枠計測 = ?1, 鉄筋計測 = ?1", {flag});
    p.addIndex(2, "G1", {{"形状コード", std::string("G")}});
    p.addRow("G1", "1", {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string("C")}});
    p.run();
    EXPECT_TRUE(p.dump("SELECT * FROM 計算").empty());
    EXPECT_TRUE(p.dump("SELECT * FROM 小口型枠").empty());
    // Work rows are built before the switches matter. The length text " 6000" is in millimetres
    // and is stored as 6 m.
    EXPECT_EQ(p.dump("SELECT 行番号, 芯寸法 FROM 基礎計算ワーク"), (Lines{"1|6"}));
  }
}

// Twenty of the 23 missing marks get a line each and a last line gives the remainder, which makes
// 20 line breaks. The notes come as a single message at the end, not one per group.
TEST(FoundationRun, MissingListRowsAreNotedOnceFirst20AndACount) {
  tests::FoundationProject p;
  for (int i = 1; i <= 23; ++i) p.addRow("M" + std::to_string(i), "1");
  p.run();
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  const std::string& text = p.prompt.shown[0].text;
  EXPECT_EQ(p.prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
  EXPECT_NE(text.find("記号 M20  階コード 2の基礎リストデータがありません\n他 3 件（全 23 件）"), std::string::npos);
  EXPECT_EQ(text.find("M21"), std::string::npos);
}

// The cancel flag is set before the step starts and takes effect after the first group's work rows
// are written, before its results. The second group is not reached, or its row would have replaced
// the first.
TEST(FoundationRun, CancellingStopsAfterTheGroupsWorkRows) {
  tests::FoundationProject p;
  p.addIndex(2, "F1");
  p.addRow("F1", "1");
  p.addRow("F1", "2");
  p.progress.begin("計算", 0, true);
  p.progress.setCancelFlag(1);
  p.run();
  EXPECT_TRUE(p.dump("SELECT * FROM 計算").empty());
  EXPECT_EQ(p.dump("SELECT 行番号, 記号 FROM 基礎計算ワーク"), (Lines{"1|'F1'"}));
}

// Stored order must not matter, because continuation rows depend on the row before them. The step
// has to restore the take-off order itself, or the blank mark would join the wrong group.
TEST(FoundationRun, ReversedStorageGivesTheSameRows) {
  std::vector<Lines> dumps;
  for (const bool reversed : {false, true}) {
    tests::FoundationProject p;
    p.addIndex(2, "F1");
    p.addIndex(2, "G1", {{"形状コード", std::string("G")}, {"断面短辺１", tests::FoundationProject::money("1.2")},
                         {"断面高さ１", tests::FoundationProject::money("0.9")}, {"断面短辺２", tests::FoundationProject::money("0.4")},
                         {"断面高さ２", tests::FoundationProject::money("0.6")}});
    p.addRow("F1", "1");
    // A D end and a C end on one beam bring 小口型枠 into the comparison as well.
    p.addRow("G1", "1", {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string("D")}, {"左端部記号寸法", std::string("F1")},
                         {"右端部タイプ", std::string("C")}, {"右端部記号寸法", std::string("F1")}, {"台数", std::string("2")}});
    p.addRow("", "1", {{"芯寸法", std::string(" 3000")}});
    p.run(reversed);
    // Whole rows are compared, numbering included, so a mere change in the order of writing also
    // fails.
    Lines all = p.dump("SELECT * FROM 計算 ORDER BY 連番");
    for (auto& l : p.dump("SELECT * FROM 小口型枠 ORDER BY 連番")) all.push_back(l);
    for (auto& l : p.dump("SELECT * FROM 基礎計算ワーク ORDER BY rowid")) all.push_back(l);
    dumps.push_back(all);
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  // Keeps the comparison from passing on two empty results.
  EXPECT_GT(dumps[0].size(), 6u);
}

}  // namespace
