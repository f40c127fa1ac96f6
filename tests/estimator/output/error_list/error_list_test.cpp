// The error list's engine: the categories and where each begins, counts with and without the
// warnings, the tick stored by bound values (and refused for a row gone meanwhile), the jump
// table.
#include <gtest/gtest.h>

#include <set>

#include "estimator/data/schema.h"
#include "estimator/output/error_list/error_rows.h"
#include "estimator/output/error_list/jump_targets.h"
#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace estimator::output::error_list {
namespace {

// Each test gets its own file database with the tables of the project script and no error rows. It
// adds the rows it needs and reads them back through loadErrorList, so the grouping, counts and
// ticks come from real SQL, not from a stub.
class ErrorListTable : public ::testing::Test {
 protected:
  void SetUp() override { db.execScript(estimator::data::projectScript()); }
  // The tick is a database Value, not a text, so that a test can store Null as well as "0", "1" or
  // a blank; the counts have to tell these apart.
  void add(const char* code, const char* seq, const char* no, const char* level, platform::db::Value tick,
           const char* sort) {
    // Seven placeholders for nine columns: 項目名 and 対処 are the fixed texts 'x' and 'y'. The bound
    // values must keep the order of the column list, which has チェック before レベル.
    db.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, チェック, レベル, 項目名, 対処, ソート) VALUES (?, ?, ?, ?, ?, 'x', 'y', ?)",
            {std::string(code), std::string(seq), std::string(no), tick, std::string(level), std::string(sort)});
  }
  // Declared before the connection, whose initializer uses it. Members are destroyed in reverse,
  // so the connection goes before the directory holding its file.
  tests::TempDir dir;
  platform::db::Connection db{platform::db::Connection::openFile(dir / "project.mdf", false)};
};

TEST(ErrorCategories, TwentyNineInGridOrderEachCodeOnce) {
  ASSERT_EQ(categories().size(), std::size_t(kCategoryCount));
  std::set<int> indexes;
  std::set<std::string_view> codes;
  for (const Category& c : categories()) {
    indexes.insert(c.index);
    // insert reports false for a code seen before, so a code listed under two categories fails
    // here with its name.
    for (std::string_view k : c.codes) EXPECT_TRUE(codes.insert(k).second) << k;
  }
  EXPECT_EQ(indexes.size(), std::size_t(kCategoryCount));
  // Place in the grid and index are different numbers: place 6 is the sleeve list, while index 6
  // belongs to code G9.
  EXPECT_EQ(categories()[6].caption, "ｽﾘｰﾌﾞﾘｽﾄ") << "the sleeve list comes before the beam take-off";
  EXPECT_EQ(categories().back().index, kOtherCategory);
}

struct CodeCase {
  const char* code;
  int category;
};
class CategoryOfCode : public ::testing::TestWithParam<CodeCase> {};
TEST_P(CategoryOfCode, Is) { EXPECT_EQ(categoryOf(GetParam().code), GetParam().category); }
// Blanks around a code are ignored (" W4 " gives 14) but case is not ("g9"). An unknown or empty
// code falls into the last category instead of failing.
INSTANTIATE_TEST_SUITE_P(Codes, CategoryOfCode,
                         ::testing::Values(CodeCase{"A5", 0}, CodeCase{"B2", 1}, CodeCase{"G9", 6}, CodeCase{"G5", 28},
                                           CodeCase{"V1", 25}, CodeCase{"ZA", 26}, CodeCase{" W4 ", 14},
                                           CodeCase{"P9", kOtherCategory}, CodeCase{"", kOtherCategory},
                                           CodeCase{"g9", kOtherCategory}));

TEST(ScreenCodes, ActiveFormsGiveTheirTablesCode) {
  EXPECT_EQ(screenCodeOf("Frm_H3"), "G9");
  EXPECT_EQ(screenCodeOf("Frm_H3_Sub"), "G9");
  EXPECT_EQ(screenCodeOf("Frm_L4_H2VOID"), "V1");
  EXPECT_EQ(screenCodeOf("Frm_L15_H222"), "G5");
  EXPECT_EQ(screenCodeOf("frm_h3"), "") << "compared exactly";
  EXPECT_EQ(screenCodeOf("Frm_Print"), "");
}

TEST(CountLabels, BlankForNoneElseFourWide) {
  EXPECT_EQ(countLabel(0), "    ");
  EXPECT_EQ(countLabel(7), "   7");
  EXPECT_EQ(countLabel(1234), "1234");
}

// Expected order: A5 (sort 1), G9 SEQ 1, G9 SEQ 2 (sort 8), Z9 (24), P1 (none). Compared as text,
// "24" would come before "8". First rows count from 1: A5 takes row 1, the two G9 rows 2 and 3, so
// index 7 begins at 4, and その他 at 5 after Z9.
TEST_F(ErrorListTable, RowsBySortGroupNumericallyCountsAndFirstRows) {
  add("G9", "   2", "G90010", "E", platform::db::Null{}, "8");
  add("A5", "   1", "A50010", "F", std::string("0"), "1");
  add("Z9", "   3", "Z90010", "W", std::string("1"), "24");
  add("P1", "   4", "P10010", "W", std::string(" "), "");
  add("G9", "   1", "G90020", "W", std::string("1"), "8");
  const ErrorListView v = loadErrorList(db, false);
  ASSERT_EQ(v.rows.size(), 5u);
  EXPECT_EQ(v.rows[0].code, "A5");
  EXPECT_EQ(v.rows[1].seq, "   1");
  EXPECT_EQ(v.rows[3].code, "Z9") << "group 24 after group 8";
  EXPECT_EQ(v.rows[4].code, "P1") << "no sort group: last, in その他";
  EXPECT_EQ(v.rowCount[6], 2);
  EXPECT_EQ(v.unticked[6], 1);
  EXPECT_EQ(v.unticked[0], 1) << "\"0\" is unticked";
  EXPECT_EQ(v.unticked[kOtherCategory], 1) << "a blank is unticked";
  EXPECT_EQ(v.unticked[22], 0);
  EXPECT_EQ(v.firstRow[0], 1);
  EXPECT_EQ(v.firstRow[1], 2) << "after A5's one row";
  // Index 28 stands before index 6 in the grid. Placed by its number it would begin behind Z9's
  // row, at 5.
  EXPECT_EQ(v.firstRow[28], 2) << "an empty category begins where the next does";
  EXPECT_EQ(v.firstRow[6], 2);
  EXPECT_EQ(v.firstRow[7], 4);
  EXPECT_EQ(v.firstRow[kOtherCategory], 5);
  EXPECT_EQ(scrollRowOf(v, kOtherCategory, 4), 4) << "behind the last row: the last row";

  // Only levels E and F stay, which leaves A5 and one G9 row; index 7 therefore begins at 1 + 1 +
  // 1 = 3.
  const ErrorListView errors = loadErrorList(db, true);
  EXPECT_EQ(errors.rows.size(), 2u);
  EXPECT_EQ(errors.rowCount[6], 1);
  EXPECT_EQ(errors.unticked[kOtherCategory], 0);
  EXPECT_EQ(errors.firstRow[7], 3);
}

TEST_F(ErrorListTable, ATickIsStoredByBoundValuesAndARowGoneMeanwhileIsNotWritten) {
  add("G9", "  1'", "G90010", "E", platform::db::Null{}, "8");
  add("G9", "   2", "G90010", "E", platform::db::Null{}, "8");
  ErrorListView v = loadErrorList(db, false);
  ASSERT_EQ(v.rows.size(), 2u);
  // The third character decides: a blank sorts before "1", so "   2" is row 0 although its number
  // is larger.
  ASSERT_EQ(v.rows[1].seq, "  1'") << "SEQ texts in text order";
  EXPECT_TRUE(storeTick(db, v.rows[1], true)) << "a quote in the SEQ is a value, not SQL";
  EXPECT_TRUE(loadErrorList(db, false).rows[1].ticked);
  EXPECT_FALSE(loadErrorList(db, false).rows[0].ticked);
  db.exec("DELETE FROM エラーリスト WHERE SEQ = '   2'");
  // The loaded view still holds the deleted row, and storing its tick must report false. The other
  // row is then found by its key values, though it has moved from place 1 to 0 in the table.
  EXPECT_FALSE(storeTick(db, v.rows[0], true));
  EXPECT_TRUE(storeTick(db, v.rows[1], false));
  EXPECT_FALSE(loadErrorList(db, false).rows[0].ticked);
}

// SEQ is left out and so Null. In SQL a plain "= ?" never matches Null, so the update has to
// compare Null keys in another way.
TEST_F(ErrorListTable, ARowWithNullKeysCanBeTicked) {
  db.exec("INSERT INTO エラーリスト (区分, エラーNO, レベル, ソート) VALUES ('A5', 'A50020', 'F', '1')");
  const ErrorListView v = loadErrorList(db, false);
  ASSERT_EQ(v.rows.size(), 1u);
  EXPECT_TRUE(storeTick(db, v.rows[0], true));
}

// Both tables share the row type, so the table argument alone decides where a tick goes. The one
// row is a warning: it counts as a row to show, yet the list without warnings is empty.
TEST_F(ErrorListTable, ThePileTableIsReadAndTickedLikeTheInputChecksOne) {
  db.exec("INSERT INTO 杭エラーリスト (区分, SEQ, エラーNO, レベル) VALUES ('P9', '   2', 'P90010', 'W')");
  EXPECT_FALSE(hasErrorRows(db));
  ASSERT_TRUE(hasErrorRows(db, ErrorTable::Piles));
  ErrorListView v = loadErrorList(db, false, ErrorTable::Piles);
  ASSERT_EQ(v.rows.size(), 1u);
  EXPECT_TRUE(loadErrorList(db, true, ErrorTable::Piles).rows.empty());
  EXPECT_TRUE(storeTick(db, v.rows[0], true, ErrorTable::Piles));
  EXPECT_TRUE(loadErrorList(db, false, ErrorTable::Piles).rows[0].ticked);
  // Without the table argument the input checks' table is meant, and it holds no such row.
  EXPECT_FALSE(storeTick(db, v.rows[0], true)) << "not a row of the input checks' table";
}

TEST(PileJumpTable, PileListAndTakeoffUnderTheirLocks) {
  EXPECT_EQ(pileJumpTargetOf(" P1")->lock, 57);
  EXPECT_EQ(pileJumpTargetOf("P9")->name, "杭拾い");
  EXPECT_EQ(pileJumpTargetOf("G9"), nullptr);
}

// P1 is known to pileJumpTargetOf only; here it gives nullptr, which a caller must test before
// using the target.
TEST(JumpTable, EveryCategoryCodeHasOneTargetAndPilesNone) {
  for (const Category& c : categories())
    for (std::string_view code : c.codes) EXPECT_NE(jumpTargetOf(code), nullptr) << code;
  EXPECT_EQ(jumpTargetOf("P1"), nullptr);
  EXPECT_EQ(jumpTargetOf("ZA")->opener, "Com_H10A_Click");
  EXPECT_EQ(jumpTargetOf("G2")->detailForm, "Frm_L3_Sub");
  EXPECT_EQ(jumpTargetOf("B9")->simple, SimpleMode::Ask);
  EXPECT_EQ(jumpTargetOf("Z9")->simple, SimpleMode::None);
}

// Simple mode's part in a jump, per kind of target: the lists with simple screens open those
// and seek as in detailed mode; the take-offs simple mode cannot show ask first and, already
// open, keep their line; so does the simple storey screen, which has no line to seek (A5, also
// with the detailed storey screen in detailed mode: "A5", false); Z9, ZA (and the sleeve and
// void lists) open their detailed screens.
TEST(JumpTable, SimpleModeAsksOpensDetailedScreensOrLeavesAnOpenScreen) {
  struct Case {
    const char* code;
    bool simple;
    bool ask, detailed, seekOpen;
  };
  const Case cases[] = {
      {"B1", true, false, false, true},  {"A5", true, false, false, false}, {"A5", false, false, false, true}, {"C9", true, true, false, false},
      {"S4", true, true, false, false},  {"Z8", true, true, false, false}, {"Z9", true, false, true, true},
      {"ZA", true, false, true, true},   {"G5", true, false, true, true},  {"Z9", false, false, false, true},
      {"C9", false, false, false, true}, {"B1", false, false, false, true},
  };
  // In detailed mode the four cases agree: no question, no forced detailed screens, and an open
  // screen is sought. Only simple mode makes the kinds of target differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.simple ? " simple" : " detailed"));
    const SimpleModeJump j = simpleModeJump(*jumpTargetOf(c.code), c.simple);
    EXPECT_EQ(j.ask, c.ask);
    EXPECT_EQ(j.detailedScreens, c.detailed);
    EXPECT_EQ(j.seekOpenScreen, c.seekOpen);
  }
}

// Level "F " is recognised despite its trailing blank and gets the instruction alone; level E gets
// the reason first, parted by a bare \r.
TEST(JumpTexts, EmptySeqSwitchQuestionAndNotBuilt) {
  EXPECT_EQ(emptySeqMessage("F "), "直接画面を開いて確認して下さい。");
  EXPECT_EQ(emptySeqMessage("E"), "移動先のSEQが取得できません。\r直接画面を開いて確認して下さい。");
  EXPECT_EQ(switchQuestion(*jumpTargetOf("S7")), "床１本拾いは簡易画面では操作出来ません。詳細画面へ切り替えますか？");
  EXPECT_EQ(notBuiltMessage(*jumpTargetOf("W1")), "｢壁リスト｣ 画面はまだありません。");
}

}  // namespace
}  // namespace estimator::output::error_list
