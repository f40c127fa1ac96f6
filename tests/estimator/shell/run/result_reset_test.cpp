/*
 * Runs the renumbering, clearing and version stamping against a copy of the empty project and
 * reads the tables back. The renumbering tests put rows in by key, call Seq_Renumber with a
 * table's number, and compare the numbers in key order before looking at the boxes shown and the
 * cancel flag. 雑拾いＡ continues the numbers stored in 雑拾い, so table 23 has to be renumbered before
 * it.
 */
#include "estimator/shell/run/result_reset.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/run/run_fixture.h"

namespace estimator::shell::run {
namespace {

// A new fixture is made for each test, so rows, shown boxes and the cancel flag do not carry over.
class ResultReset : public testing::Test {
 protected:
  // The placeholder 'x' tells a row that was never written from one that was numbered.
  void addRows(const std::string& table, std::initializer_list<int> keys) {
    for (int k : keys)
      db.conn().exec("INSERT INTO \"" + table + "\" (キー, ＳＥＱ) VALUES (?1, 'x')", {std::int64_t{k}});
  }
  // Sorted by key, not by order of insertion: keys added as 3, 1, 120 come back as 1, 3, 120.
  std::vector<std::string> seqs(const std::string& table) {
    std::vector<std::string> out;
    for (const auto row : db.conn().query("SELECT ＳＥＱ FROM \"" + table + "\" ORDER BY キー"))
      out.push_back(row.text("SEQ"));
    return out;
  }
  tests::ProjectCopy db;
  tests::ScriptedPrompt prompt;
  tests::Log log;
  // Holds a reference to log, which therefore stays declared above it and is destroyed after it.
  tests::RecordingProgress progress{log};
};

TEST_F(ResultReset, EveryInputTableTakesItsKeysRightAligned) {
  // Table numbers count from 1 while kSeqTables counts from 0, hence n - 1.
  for (int n = 1; n <= 28; ++n) {
    const std::string table(kSeqTables[n - 1]);
    addRows(table, {3, 1, 120});
    Seq_Renumber(db.conn(), n, prompt, progress);
    if (n == kSeqZatuHiroiA) {
      // Continues 雑拾い, numbered up to 120 a moment ago.
      EXPECT_EQ(seqs(table), (std::vector<std::string>{" 121", " 122", " 123"})) << table;
    } else {
      EXPECT_EQ(seqs(table), (std::vector<std::string>{"   1", "   3", " 120"})) << table;
    }
  }
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(progress.cancelFlag(), 0);
}

// Rows already holding their number are not written again; a number that differs only in a
// byte the text collation passes over (a trailing blank) is.
TEST_F(ResultReset, RowsAlreadyNumberedAreLeftAsTheyAre) {
  db.conn().exec("INSERT INTO 柱リスト (キー, ＳＥＱ) VALUES (1, '   1'), (2, '2'), (3, '   3 '), (4, NULL), (5, '   5')");
  Seq_Renumber(db.conn(), 3, prompt, progress);
  EXPECT_EQ(seqs("柱リスト"), (std::vector<std::string>{"   1", "   2", "   3", "   4", "   5"}));
  // SQLite's changes() counts the rows of the latest write on this connection, so it is read
  // before anything else writes. Rows 2 (no padding), 3 (trailing blank) and 4 (NULL) make the 3.
  EXPECT_EQ(platform::db::asInt(db.conn().query("SELECT changes()")[0][0]), 3);
  Seq_Renumber(db.conn(), 3, prompt, progress);
  EXPECT_EQ(platform::db::asInt(db.conn().query("SELECT changes()")[0][0]), 0);
  EXPECT_EQ(progress.cancelFlag(), 0);
}

TEST_F(ResultReset, SecondMiscTableContinuesTheFirst) {
  // Keys for 雑拾い, keys for 雑拾いＡ, and the numbers the second table then holds in key order.
  struct Case {
    std::vector<int> first, second;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {7, 2, 9}, {"   6", "   7", "   8"}},
      {{}, {4, 5}, {"   1", "   2"}},
      {{1, 2, 3}, {}, {}},
      {{9, 10}, {1}, {"  11"}},  // the highest number, not the text order of the number's digits
  };
  for (const auto& c : cases) {
    // A project per case, since rows left by an earlier case would raise the number to continue
    // from.
    tests::ProjectCopy fresh;
    for (int k : c.first) fresh.conn().exec("INSERT INTO 雑拾い (キー) VALUES (?1)", {std::int64_t{k}});
    for (int k : c.second) fresh.conn().exec("INSERT INTO 雑拾いＡ (キー) VALUES (?1)", {std::int64_t{k}});
    Seq_Renumber(fresh.conn(), 23, prompt, progress);
    Seq_Renumber(fresh.conn(), kSeqZatuHiroiA, prompt, progress);
    std::vector<std::string> got;
    for (const auto row : fresh.conn().query("SELECT SEQ FROM 雑拾いＡ ORDER BY キー")) got.push_back(row.text("SEQ"));
    EXPECT_EQ(got, c.expected);
  }
}

// 9998 is followed by 9999, and the next number would need five digits. Key 1 keeps its 9999, keys
// 2 and 3 stay unwritten, and one box is shown.
TEST_F(ResultReset, MoreThan9999MiscRowsStopWithTheFirstNumbersKept) {
  addRows("雑拾い", {9998});
  addRows("雑拾いＡ", {1, 2, 3});
  Seq_Renumber(db.conn(), 23, prompt, progress);
  Seq_Renumber(db.conn(), kSeqZatuHiroiA, prompt, progress);
  EXPECT_EQ(seqs("雑拾いＡ"), (std::vector<std::string>{"9999", "x", "x"}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "雑拾いデータが9999を超えています。");
  EXPECT_EQ(progress.cancelFlag(), 1);
}

// Unlike the running count of 雑拾いＡ, a key that is too wide stops the whole table: key 1 would fit,
// yet it keeps its 'x' too.
TEST_F(ResultReset, KeyBeyondFourDigitsIsRefusedAndNothingWritten) {
  addRows("柱リスト", {1, 10000});
  Seq_Renumber(db.conn(), 3, prompt, progress);
  EXPECT_EQ(seqs("柱リスト"), (std::vector<std::string>{"x", "x"}));  // never "****"
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "柱リストデータが9999を超えています。");
  EXPECT_EQ(progress.cancelFlag(), 1);

  // The refusal left the flag at 1; clearing it lets the last check speak for 梁リスト alone.
  progress.setCancelFlag(0);
  addRows("梁リスト", {9999, -999});  // the widest numbers that fit
  Seq_Renumber(db.conn(), 4, prompt, progress);
  EXPECT_EQ(seqs("梁リスト"), (std::vector<std::string>{"-999", "9999"}));
  EXPECT_EQ(progress.cancelFlag(), 0);
}

// Each table gets a row first, so a count of 0 shows that the row was deleted.
TEST_F(ResultReset, ClearEmptiesEveryResultTable) {
  for (auto t : kResultTables) db.addRow(std::string(t));
  db.addRow("外構部位階別集計");
  Keisan_Clear(db.conn());
  for (auto t : kResultTables) EXPECT_EQ(db.count(std::string(t)), 0) << t;
  EXPECT_EQ(db.count("外構部位階別集計"), 1);  // the totals pass empties its own
}

// With the table emptied, the first call supplies the creation version 1/20. The second changes
// only the operating version, the end time and the flag, in the same single row.
TEST_F(ResultReset, OutcomeKeepsTheCreationVersionAndStampsEveryWrite) {
  db.conn().exec("DELETE FROM バージョン");
  Version_Set(db.conn(), RunCode::Calculated, {3, 1, 20}, {2024, 5, 6, 7, 8});
  Version_Set(db.conn(), RunCode::Cancelled, {3, 2, 5}, {2025, 1, 2, 23, 59});
  const auto rows = db.conn().query("SELECT * FROM バージョン");
  ASSERT_EQ(rows.size(), 1u);
  const auto r = rows[0];
  EXPECT_EQ(r.integer("キー"), 1);
  EXPECT_EQ(r.integer("作成マイナ"), 1);
  EXPECT_EQ(r.integer("作成リビジョン"), 20);
  EXPECT_EQ(r.integer("運用マイナ"), 2);
  EXPECT_EQ(r.integer("運用リビジョン"), 5);
  EXPECT_EQ(r.integer("計算終了年"), 2025);
  EXPECT_EQ(r.integer("計算終了時"), 23);
  EXPECT_EQ(r.integer("計算終了分"), 59);
  EXPECT_EQ(r.integer("チェック計算フラグ"), 4);
}

}  // namespace
}  // namespace estimator::shell::run
