// The initial check: the storey lists, the mark index rows of each list, repeated marks on a
// storey and anchorage types left at 0.
#include <gtest/gtest.h>

#include <tuple>

#include "estimator/checks/initial_check.h"
#include "estimator/checks/mark_index.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

// Runs the initial check over small projects and compares the mark index, the findings and, in
// some tests, the marks kept in memory with exact expected values. A test adds its list rows to p
// first, then run() builds a runner on that project and calls Syoki_Main; index() and p.findings()
// read back what the check wrote. Both are compared as ordered lists, so a change in the order of
// writing fails a test as well. A finding reads as list code, row number in the list and error
// code. The cancelling and progress tests build the runner themselves because they need its parts
// before or instead of a full run.
class Initial : public testing::Test {
 protected:
  void SetUp() override {
    // Names are two characters wide, blanks included. The tests rely on this order: " 1" to " 4"
    // come out as storey codes 2 to 5, one above the printed number, because "F " stands first.
    for (const char* s : {"F ", " 1", " 2", " 3", " 4"}) p.storey(s);
  }
  void run() {
    runner = std::make_unique<tests::CheckRunner>(p);
    Syoki_Main(runner->ctx, false);
  }
  // The index rows as "部位コード/階コード/記号/ＳＥＱ/区分".
  std::vector<std::string> index() {
    std::vector<std::string> out;
    // rowid order shows the rows as they were inserted, so the expected lists also fix the order
    // in which the check goes through the lists.
    for (auto r : p.conn().query("SELECT 部位コード, 階コード, 記号, ＳＥＱ, 区分 FROM 記号リスト索引 ORDER BY rowid"))
      out.push_back(std::to_string(r.integer("部位コード")) + "/" + std::to_string(r.integer("階コード")) + "/" + r.text("記号") +
                    "/" + std::to_string(r.integer("ＳＥＱ")) + "/" + r.text("区分"));
    return out;
  }
  tests::CheckProject p;
  // Declared after p, so it is destroyed before the project it was built on.
  std::unique_ptr<tests::CheckRunner> runner;
};

struct RangeCase {
  const char* from;
  const char* to;
  std::vector<int> storeys;
};

class ColumnRange : public Initial, public testing::WithParamInterface<RangeCase> {};

TEST_P(ColumnRange, CoversTheStoreysOfTheVerticalList) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", GetParam().from}, {"階２", GetParam().to}});
  run();
  std::vector<std::string> expected;
  // The mark is padded to eight characters, and ＳＥＱ stays 1 on every storey because it numbers the
  // list row, not the index row.
  for (int s : GetParam().storeys) expected.push_back("6/" + std::to_string(s) + "/C1      /1/C1");
  EXPECT_EQ(index(), expected);
  EXPECT_TRUE(p.findings().empty());
}

// " 1" to " 3" fills 2, 3 and 4. A blank or unknown end storey leaves the start storey alone,
// while a falling range or a start written "1" without its blank gives no index row. None of these
// is a finding here.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnRange,
                         testing::Values(RangeCase{" 1", " 3", {2, 3, 4}}, RangeCase{" 1", "  ", {2}},
                                         RangeCase{" 3", " 1", {}}, RangeCase{" 1", " 9", {2}},
                                         RangeCase{"1", " 3", {}}));

// The ranges meet only on " 2", and C1 and c1 count as the same mark there, so each row is
// reported.
TEST_F(Initial, ColumnMarksDifferingInCaseAreBothReported) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}, {"階２", " 2"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "c1"}, {"階１", " 2"}, {"階２", " 3"}});
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"C1|   1|C10330", "C1|   2|C10330"}));
}

// The two rows collide on three storeys, yet each gives one finding, not three.
TEST_F(Initial, ARepeatedRangeIsReportedOncePerListRow) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}, {"階２", " 3"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}, {"階２", " 3"}});
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"C1|   1|C10330", "C1|   2|C10330"}));
}

// One clash between two lists gives a different error code on each side: S10020 for the floor row,
// V10010 for the void row.
TEST_F(Initial, AVoidAndAFloorWithOneMarkAreReportedEachUnderItsCode) {
  p.add("床一般リスト", {{"区分Ｓ１", "S1"}, {"部位", " "}, {"記号", "S1"}, {"階１", " 2"}});
  p.add("ボイドリスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 2"}});
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"S1|   1|S10020", "V1|   1|V10010"}));
}

// Here both sides get S10010, each filed under its own list code, S1 or S3.
TEST_F(Initial, TwoFloorListsShareTheirMarks) {
  p.add("床一般リスト", {{"区分Ｓ１", "S1"}, {"部位", "T"}, {"記号", "FS1"}, {"階１", "F "}});
  p.add("床汎用リスト", {{"区分Ｓ３", "S3"}, {"部位", "T"}, {"記号", "FS1"}, {"階１", "F "}});
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"S1|   1|S10010", "S3|   1|S10010"}));
}

// These rows name no storey, so a repeat counts wherever it stands in the list. The opening W1 has
// the same mark as the wall W1 and neither is reported.
TEST_F(Initial, OpeningsAndSleevesRepeatAnywhereButNotAgainstWalls) {
  p.add("壁リスト", {{"区分Ｗ１", "W1"}, {"記号", "W1"}, {"階１", " 1"}});
  p.add("建具開口リスト", {{"区分Ｗ５", "W5"}, {"記号", "W1"}});
  p.add("建具開口リスト", {{"区分Ｗ５", "W5"}, {"記号", "SD1"}});
  p.add("建具開口リスト", {{"区分Ｗ５", "W5"}, {"記号", "SD1"}});
  p.add("スリーブリスト", {{"区分Ｇ５", "G5"}, {"記号", "SL"}});
  p.add("スリーブリスト", {{"区分Ｇ５", "G5"}, {"記号", "SL"}});
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"W5|   2|W50010", "W5|   3|W50010", "G5|   1|G50010", "G5|   2|G50010"}));
}

// Both rows are written to the index as element 10, storey 0. In memory they part: SD1 is found
// under 55 and 4, while SD2, whose code is "w5", is found only under 10 and 0 of the two places
// tried.
TEST_F(Initial, AnOpeningRowOfAnotherCodeGoesToTheWallTable) {
  p.add("建具開口リスト", {{"区分Ｗ５", "W5"}, {"記号", "SD1"}});
  p.add("建具開口リスト", {{"区分Ｗ５", "w5"}, {"記号", "SD2"}});
  run();
  EXPECT_EQ(index(), (std::vector<std::string>{"10/0/SD1     /1/W5", "10/0/SD2     /2/w5"}));
  const auto& marks = runner->state.marks;
  EXPECT_TRUE(marks.Mark_Seek(55, 4, "SD1", 0, nullptr));
  EXPECT_FALSE(marks.Mark_Seek(55, 4, "SD2", 0, nullptr));
  EXPECT_TRUE(marks.Mark_Seek(10, 0, "SD2", 0, nullptr));
}

// "ZZ", "P " and "D " become elements 35, 34 and 33, and "Q " gets no index row. Only the two Z1
// rows share element, storey and mark, so only they are reported.
TEST_F(Initial, MiscellaneousKindsCountInTheirStoreyList) {
  p.add("雑資料リスト", {{"区分Ｚ１", "Z1"}, {"部位", "ZZ"}, {"記号", "Z1"}, {"階１", " 1"}});
  p.add("雑資料リスト", {{"区分Ｚ１", "Z1"}, {"部位", "ZZ"}, {"記号", "Z1"}, {"階１", " 1"}});
  p.add("雑資料リスト", {{"区分Ｚ１", "Z1"}, {"部位", "P "}, {"記号", "Z2"}, {"階１", " 1"}});
  p.add("雑資料リスト", {{"区分Ｚ１", "Z1"}, {"部位", "D "}, {"記号", "Z3"}, {"階１", " 1"}});
  p.add("雑資料リスト", {{"区分Ｚ１", "Z1"}, {"部位", "Q "}, {"記号", "Z4"}, {"階１", " 1"}});
  run();
  EXPECT_EQ(index(), (std::vector<std::string>{"35/2/Z1      /1/Z1", "35/2/Z1      /2/Z1", "34/2/Z2      /3/Z1",
                                               "33/2/Z3      /4/Z1"}));
  EXPECT_EQ(p.findings(), (tests::Findings{"Z1|   1|Z10820", "Z1|   2|Z10820"}));
}

// The same end storey "3" is read differently by the two lists: the void reaches storey code 4,
// while the column stays on its start storey. The column also comes first in the index although it
// was added second.
TEST_F(Initial, VoidEndStoreyIsComparedWithoutBlanks) {
  p.add("ボイドリスト", {{"部位", " "}, {"記号", "V1"}, {"階１", " 1"}, {"階２", "3"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}, {"階２", "3"}});
  run();
  EXPECT_EQ(index(), (std::vector<std::string>{"6/2/C1      /1/C1", "9/2/V1      /1/V1", "9/3/V1      /1/V1",
                                               "9/4/V1      /1/V1"}));
}

// Only the two-character kinds "G " and "FG" give rows; "G" alone or no kind gives none. The
// ten-character mark is cut to eight, the apostrophe in O'B is kept, and a depth that is no
// number, "8A0", is stored as 0.
TEST_F(Initial, BeamKindsDepthsAndLongMarks) {
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"部位", "G "}, {"記号", "G123456789"}, {"階１", " 1"}, {"梁成", " 800"}});
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"部位", "G"}, {"記号", "G2"}, {"階１", " 1"}});
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"記号", "G3"}, {"階１", " 1"}});
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"部位", "FG"}, {"記号", "O'B"}, {"階１", " 1"}, {"梁成", "8A0"}});
  run();
  std::vector<std::string> rows;
  for (auto r : p.conn().query("SELECT 部位コード, 記号, 梁成 FROM 記号リスト索引 ORDER BY rowid"))
    rows.push_back(std::to_string(r.integer("部位コード")) + "/" + r.text("記号") + "/" + std::to_string(r.integer("梁成")));
  EXPECT_EQ(rows, (std::vector<std::string>{"7/G1234567/800", "3/O'B     /0"}));
}

// A mark is padded and cut by characters: a full-width mark of more than four keeps every
// character, so two such marks are told apart and each is found again as written.
TEST_F(Initial, FullWidthMarksAreKeptToEightCharacters) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "ＡＢＣＤＥ"}, {"階１", " 1"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "ＡＢＣＤＦ"}, {"階１", " 1"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "ＡＢＣＤＥＦＧＨＩ"}, {"階１", " 2"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "Ｃ１"}, {"階１", " 3"}});
  run();
  EXPECT_EQ(index(), (std::vector<std::string>{"6/2/ＡＢＣＤＥ   /1/C1", "6/2/ＡＢＣＤＦ   /2/C1", "6/3/ＡＢＣＤＥＦＧＨ/3/C1",
                                               "6/4/Ｃ１      /4/C1"}));
  EXPECT_TRUE(p.findings().empty());
  const auto& marks = runner->state.marks;
  // The four-character mark must not be found: a seek matches the whole mark, not the beginning of
  // a longer one.
  for (const auto& [storey, mark, found] : std::vector<std::tuple<int, const char*, bool>>{
           {2, "ＡＢＣＤＥ", true}, {2, "ＡＢＣＤＦ", true}, {2, "ＡＢＣＤ", false}, {3, "ＡＢＣＤＥＦＧＨ", true}, {4, "Ｃ１", true}})
    EXPECT_EQ(marks.Mark_Seek(6, storey, mark, 0, nullptr), found) << mark;
}

// Ｓ１タイプ is 0 on two chosen rows, but the project gets a single finding. It belongs to no list row,
// so its code and row number are blank.
TEST_F(Initial, AnchorageTypesAtZeroAreReportedOnce) {
  const char* rows[][4] = {{"A", "1", "0", "2"}, {"B", "2", "0", "2"}, {"D", "1", "2", "0"}, {"A", "3", "2", "0"}};
  for (const auto& r : rows)
    p.conn().exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ２タイプ, Ｓ３タイプ, Ｓ４タイプ) VALUES (?1, ?2, ?3, ?4, 2, NULL)",
                  {std::string(r[0]), std::string(r[1]), std::string(r[2]), std::string(r[3])});
  run();
  // S2 is 0 only in combinations not chosen (concrete D, material 3); S4 Null counts as set.
  EXPECT_EQ(p.findings(), (tests::Findings{" |    |A00010"}));
}

// The old error and the old index row are there to show that both tables are emptied even when
// there are no storeys to work through.
TEST_F(Initial, AnEmptyStoreyTableEmptiesBothTablesAndFindsNothing) {
  p.conn().exec("DELETE FROM 階基準");
  p.conn().exec("INSERT INTO エラーリスト (区分) VALUES ('OLD')");
  p.conn().exec("INSERT INTO 記号リスト索引 (部位コード) VALUES (1)");
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}});
  run();
  EXPECT_TRUE(p.findings().empty());
  EXPECT_TRUE(index().empty());
}

// The two columns repeat a mark on one storey, so a run to the end would report them; the empty
// findings show that the cancel stopped it.
TEST_F(Initial, CancellingWhileTheListsAreReadLeavesTheMarkTablesEmpty) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}});
  runner = std::make_unique<tests::CheckRunner>(p);
  struct Cancel : tests::CheckProgress {
    void setPercent(int percent) override {
      // The flag is raised from inside the run, when the check itself reports 57 percent. If the
      // check no longer passes through exactly 57, nothing is cancelled and this test fails.
      if (percent == 57) setCancelFlag(1);
    }
  } progress;
  // The runner lends its state and writer, and only the progress is replaced, so the marks can
  // still be read from runner->state afterwards.
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  Syoki_Main(ctx, false);
  EXPECT_EQ(runner->state.marks.total(), 0u);
  EXPECT_TRUE(p.findings().empty());
}

// 255 is above the limit and its caption "x" is dropped; 100 is still accepted.
TEST_F(Initial, AProgressAboveAHundredChangesNoCaption) {
  runner = std::make_unique<tests::CheckRunner>(p);
  runner->ctx.Progress_Set(255, "x");
  runner->ctx.Progress_Set(100, "y");
  EXPECT_EQ(runner->progress.captions, (std::vector<std::string>{"y"}));
}

// The second argument matters for element 10: 3 gives the wall code W10010, 0 the opening code
// W50010. Elements 21 and 35 share Z10820, and 12 gives an empty code.
TEST(DuplicateCodes, FollowTheElementCode) {
  EXPECT_EQ(duplicateMarkCode(10, 3), "W10010");
  EXPECT_EQ(duplicateMarkCode(10, 0), "W50010");
  EXPECT_EQ(duplicateMarkCode(21, 1), "Z10820");
  EXPECT_EQ(duplicateMarkCode(35, 1), "Z10820");
  EXPECT_EQ(duplicateMarkCode(12, 1), "");
  EXPECT_EQ(duplicateMarkCode(99, 0), "G50010");
}

}  // namespace
}  // namespace estimator::checks
