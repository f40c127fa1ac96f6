/*
 * Runs CadData_In against a small project database and a set folder of CP932 files, and checks
 * what it leaves in the tables, in the returned flags, in the prompts and in the progress reports.
 * The fixture seeds tables with a row marked OLD, so a surviving OLD or a count of one means an
 * element was left alone. A test writes its result files, ticks elements in request.flags, scripts
 * the prompt's answers where a question is expected, then imports. The cases cover files that are
 * absent, unreadable or still being written, and inserts that fail midway.
 */
#include "estimator/plan_link/import/import_driver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/test_paths.h"

namespace estimator::plan_link::import {
namespace {

// Keeps the reports in order of arrival, so that a test compares the whole sequence and notices a
// step skipped, repeated or moved.
struct Progress : ImportProgress {
  void status(const std::string& t) override { statuses.push_back(t); }
  void progress(int v) override { values.push_back(v); }
  std::vector<std::string> statuses;
  std::vector<int> values;
};

// One column record of 101 fields, each ended by a tab: nine tabs come from the text up to Y1, and
// the loop from 10 to 101 adds the other 92.
std::string columnLine(const char* id, const char* line, const char* storey) {
  std::string s = std::string(id) + "\t\tC\tC1\t" + line + "\t" + storey + "\t\tX1\tY1\t";
  for (int i = 10; i <= 101; ++i) s += "\t";
  return s + "\n";
}

class ImportDriver : public testing::Test {
 protected:
  void SetUp() override {
    // The storeys and the section list go in first because the import's preparation reads them,
    // whichever elements are ticked.
    p.threeStoreys();
    std::filesystem::create_directories(set);
    platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t1\n");
    p.row("柱拾い", {{"キー", "1"}, {"記号", "OLD"}});
    p.row("基礎拾い", {{"キー", "1"}, {"記号", "OLD"}});
    p.row("梁拾い", {{"キー", "1"}, {"記号", "OLD"}});
    p.row("床１本拾い", {{"キー", "1"}, {"記号", "OLD"}});
    request.setFolder = set;
    request.setName = "P";
    request.flags = "01000000";
    // Stands in for the caller's deletion. It notes the flags it was given, so a test can tell
    // both whether clearing was reached and which elements were still ticked by then.
    request.clearRows = [this](platform::db::Connection& c, const std::string& flags) {
      cleared.push_back(flags);
      if (flagOn(flags, kFlagHashira)) c.exec("DELETE FROM 柱拾い");
      if (flagOn(flags, kFlagKiso)) c.exec("DELETE FROM 基礎拾い");
      if (flagOn(flags, kFlagHari)) c.exec("DELETE FROM 梁拾い");
      if (flagOn(flags, kFlagYuka)) c.exec("DELETE FROM 床１本拾い");
    };
  }
  // Ordered by key, so the comparison also fixes the place of the title row before its columns.
  std::vector<std::string> marks() {
    std::vector<std::string> m;
    for (const auto& r : p.conn().query("SELECT 記号 FROM 柱拾い ORDER BY キー")) m.push_back(platform::db::asText(r[0]));
    return m;
  }
  std::size_t footingRows() { return rowsOf("基礎拾い"); }
  std::size_t rowsOf(const char* table) { return p.conn().query(std::string("SELECT キー FROM ") + table).size(); }
  // Call it once, before a test spoils one of these files: copy_file throws when the target
  // already exists. The column file is written here instead of copied, which keeps it to a single
  // known column.
  void footingFiles() {
    const auto from = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_results";
    for (const char* f : {"P_基礎.csv", "P_連続基礎.csv", "P_梁.csv", "P_床.csv", "P_礎版.csv"}) std::filesystem::copy_file(from / f, set / f);
    platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F"));
    request.flags = "11000000";
  }
  tests::ExportProject p;
  // Initialised from p, so it has to stay declared after it.
  std::filesystem::path set = p.dir().path() / "P";
  ImportRequest request;
  std::vector<std::string> cleared;
  tests::ScriptedPrompt prompt;
  Progress progress;
};

TEST_F(ImportDriver, ColumnsReplaceTheClearedRows) {
  platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F") + columnLine("2", "1", " 1"));
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  // Two lines give three rows: both columns stand at X1 Y1 and share one title row, and the mark
  // is padded to eight characters. OLD is gone because the column flag was set when the rows were
  // cleared.
  EXPECT_EQ(marks(), (std::vector<std::string>{"X1 Y1", "C1      ", "C1      "}));
  // The bar runs through all its steps although one element is ticked; the status texts, in
  // contrast, name the ticked element alone.
  EXPECT_EQ(progress.values, (std::vector<int>{20, 30, 40, 60, 70, 80, 90, 100}));
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"伏図データ取込み準備中", "柱データ取込み中"}));
}

TEST_F(ImportDriver, MissingFileAskedBeforeAnythingIsCleared) {
  prompt.answers.push_back(shell::PromptAnswer::Cancel);
  EXPECT_FALSE(CadData_In(p.conn(), request, prompt, progress).done);
  // Cancel has to end the import before the clearing callback runs, otherwise the user would lose
  // rows by declining.
  EXPECT_TRUE(cleared.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("P_柱.CSV"), std::string::npos);

  prompt.answers.push_back(shell::PromptAnswer::Ok);
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  // OK means going on without the element: its digit drops from 1 to 0 in the returned flags,
  // which is how the caller learns it was not imported.
  EXPECT_EQ(out.flags, "00000000");
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});  // the element without its file keeps its rows
}

TEST_F(ImportDriver, AFailingInsertLeavesEveryTableAsBefore) {
  platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F") + columnLine("2", "1", " 1"));
  // Refuses the row whose ID ends in 2, the second column's. By then the old rows have been
  // cleared, so OLD can be there afterwards only if the deletion is rolled back together with the
  // inserts.
  p.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱拾い WHEN NEW.ＩＤ LIKE '%2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_FALSE(out.done);
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.back().text.find("refused"), std::string::npos);
}

// A set an output or calculation left part-way, by the state of its record: while its writer is
// at work, of another computer, or the record is not a whole one, nothing is read or cleared and
// the user is told (a damaged record named); the set of a writer that has ended (or of an earlier version, which named
// none) is finished as its record says and read whole, the new files'.
TEST_F(ImportDriver, AnUnfinishedSetIsFinishedOnceItsWriterEndedElseRefused) {
  for (const tests::SetWriterState& c : tests::setWriterStates()) {
    SCOPED_TRACE(c.what);
    // All states run on one fixture, so the table, the noted flags and the shown prompts are reset
    // for each; a leftover from the previous state would otherwise satisfy or spoil the checks.
    p.conn().exec("DELETE FROM 柱拾い");
    p.row("柱拾い", {{"キー", "1"}, {"記号", "OLD"}});
    cleared.clear();
    prompt.shown.clear();
    platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F"));
    // The waiting file has two columns and the file in place has one, so the row count tells which
    // was read: three rows with the title for the new file, two for the old.
    platform::text::writeCp932File(set / "P_柱.csv.new", columnLine("1", "1", "F") + columnLine("2", "1", " 1"));
    // The stream is a temporary that closes at the end of the statement, so the record is complete
    // on disk before the import looks for it.
    std::ofstream(set / platform::files::kFileSetRecord, std::ios::binary) << c.firstLine << "\nP_柱.csv\t1\n";
    const auto out = CadData_In(p.conn(), request, prompt, progress);
    EXPECT_EQ(out.done, c.read);
    if (!c.read) {
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, c.damaged ? "伏図データ「P」は取込めません。" + tests::damagedRecordWords(set)
                                                : "伏図データ「P」は書き込み中のため取込めません。書き込みが終わってから、もう一度実行してください。");
      EXPECT_TRUE(cleared.empty());
      EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});
      // A refusal must leave both the record and the waiting file, since a later run needs them to
      // finish the set.
      EXPECT_TRUE(std::filesystem::exists(set / platform::files::kFileSetRecord));
      EXPECT_TRUE(std::filesystem::exists(set / "P_柱.csv.new"));
      std::filesystem::remove(set / platform::files::kFileSetRecord);
      continue;
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
    EXPECT_EQ(marks(), (std::vector<std::string>{"X1 Y1", "C1      ", "C1      "}));
    // Finishing the set consumes the record and moves the waiting file into place; a record left
    // behind would make the next import treat the set as unfinished again.
    EXPECT_FALSE(std::filesystem::exists(set / platform::files::kFileSetRecord));
    EXPECT_FALSE(std::filesystem::exists(set / "P_柱.csv.new"));
  }
}

TEST_F(ImportDriver, EveryElementHasItsConversion) {
  // the eight elements in their order, each with its conversion
  ASSERT_EQ(importElements().size(), 8u);
  for (std::size_t i = 0; i < importElements().size(); ++i) {
    // A flag is the element's position in the flags string counted from one: index 1 holds flag 2,
    // the columns, ticked by "01000000".
    EXPECT_EQ(importElements()[i].flag, static_cast<int>(i) + 1);
    EXPECT_TRUE(importElements()[i].run) << "element " << i + 1;
  }
}

TEST_F(ImportDriver, FootingsAndColumns) {
  footingFiles();
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "11000000");
  EXPECT_EQ(footingRows(), 7u);  // four isolated rows, three continuous ones
  // The title row and the one column that footingFiles wrote.
  EXPECT_EQ(marks().size(), 2u);
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"伏図データ取込み準備中", "基礎データ取込み中", "柱データ取込み中"}));
}

// Footings come from two files. Spoiling the continuous one drops the whole element, isolated
// footings included, so the table never mixes new rows of one kind with old rows of the other.
TEST_F(ImportDriver, AnUnreadableFileNamedTheOthersImported) {
  footingFiles();
  { std::ofstream(set / "P_連続基礎.csv", std::ios::binary | std::ios::trunc) << "1\t\x81\x7f\n"; }
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "01000000");
  EXPECT_EQ(footingRows(), 1u);  // kept
  EXPECT_EQ(marks().size(), 2u);
  EXPECT_TRUE(prompt.showedText("P_連続基礎.csv"));
}

TEST_F(ImportDriver, FootingsBeamsAndFloors) {
  footingFiles();
  // Ticks positions 1, 3 and 4. The column file is in the folder too, but with position 2 off it
  // is neither imported nor named in the statuses.
  request.flags = "10110000";
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "10110000");
  EXPECT_EQ(rowsOf("基礎拾い"), 7u);
  EXPECT_EQ(rowsOf("梁拾い"), 3u);      // one line of two spans
  EXPECT_EQ(rowsOf("床１本拾い"), 2u);  // the footing slab, then the slab
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"伏図データ取込み準備中", "基礎データ取込み中", "梁データ取込み中", "床データ取込み中"}));
}

// Footings come before beams in the element order, so their rows are already written when the beam
// row is refused. One OLD row in each table shows that a single transaction spans the elements,
// not one for each.
TEST_F(ImportDriver, AFailingBeamRowAfterTheFootingsLeavesBothTables) {
  footingFiles();
  request.flags = "10100000";
  p.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 梁拾い WHEN NEW.ＩＤ LIKE '%31' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_FALSE(out.done);
  EXPECT_EQ(rowsOf("基礎拾い"), 1u);
  EXPECT_EQ(rowsOf("梁拾い"), 1u);
  EXPECT_TRUE(prompt.showedText("refused"));
}

TEST_F(ImportDriver, AnUnreadableFloorFileNamedTheOthersImported) {
  footingFiles();
  request.flags = "11110000";
  { std::ofstream(set / "P_床.csv", std::ios::binary | std::ios::trunc) << "1\t\x81\x7f\n"; }
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  // Only the fourth digit falls; the three elements before it are imported as if the floors had
  // not been ticked.
  EXPECT_EQ(out.flags, "11100000");
  EXPECT_EQ(rowsOf("床１本拾い"), 1u);  // kept
  EXPECT_EQ(rowsOf("基礎拾い"), 7u);
  EXPECT_EQ(rowsOf("梁拾い"), 3u);
  EXPECT_TRUE(prompt.showedText("P_床.csv"));
}

// 0x81 opens a two-byte CP932 character and 0x7F cannot close one, so the line does not convert.
// Unlike a refused insert this does not fail the import: done stays true and the element's flag
// goes to 0.
TEST_F(ImportDriver, BadBytesNameTheFileAndSkipTheElement) {
  { std::ofstream(set / "P_柱.csv", std::ios::binary) << "1\t\x81\x7f\n"; }
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "00000000");
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});  // read before anything is cleared: its rows stay
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.back().text.find("P_柱.csv"), std::string::npos);
}

// Pads the given values to n fields with tabs between them and none at the end: two values and n =
// 5 give one tab between the values and three after, four in all. More than n values are not cut.
std::string fields(std::initializer_list<const char*> first, int n) {
  std::string s;
  int i = 0;
  for (const char* f : first) s += std::string(i++ ? "\t" : "") + f;
  for (; i < n; ++i) s += "\t";
  return s + "\n";
}

TEST_F(ImportDriver, WallsStairsParapetsAndMiscLines) {
  request.flags = "00001111";
  p.row("壁拾い", {{"キー", "1"}, {"記号", "OLD"}});
  p.row("雑拾いＡ", {{"キー", "1"}, {"記号", "OLD"}});
  platform::text::writeCp932File(set / "P_壁.csv", fields({"1", "0", "W", "W1", "1"}, 113) + fields({"", "9", "", "", ""}, 113));
  platform::text::writeCp932File(set / "P_階段.csv", fields({"2", "0", "K", "K1", "1"}, 54));
  platform::text::writeCp932File(set / "P_ﾊﾟﾗﾍﾟｯﾄ.csv", fields({"3", "0", "PA", "PA1", "R"}, 20));
  platform::text::writeCp932File(set / "雑入力.csv", fields({"1", "1", "1", "W", "W1"}, 34));
  // Clears the walls alone, so the OLD row of 雑拾いＡ keeps key 1 and the imported line has to be
  // numbered after it; the query for key 2 below depends on that.
  request.clearRows = [](platform::db::Connection& c, const std::string& flags) {
    if (flagOn(flags, kFlagKabe)) c.exec("DELETE FROM 壁拾い");
  };
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "00001111") << "every ticked element imported";
  const auto count = [&](const char* table) { return platform::db::asInt(p.conn().query(std::string("SELECT count(*) FROM ") + table)[0][0]); };
  EXPECT_EQ(count("壁拾い"), 2);
  EXPECT_EQ(count("階段拾い"), 1);
  EXPECT_EQ(count("パラペット拾い"), 1);
  EXPECT_EQ(platform::db::asText(p.conn().query("SELECT 区分Ｚ９ FROM 雑拾いＡ WHERE キー = 2")[0][0]), "Z9");
  EXPECT_EQ(progress.statuses.back(), "増打ﾃﾞｰﾀ取込み中");
}

TEST_F(ImportDriver, OnlyParapetsStillPrepareAndReportEveryStep) {
  request.flags = "00000010";
  platform::text::writeCp932File(set / "P_ﾊﾟﾗﾍﾟｯﾄ.csv", fields({"3", "0", "PA", "PA1", "R", "", "", "X1", "Y1", "4500"}, 18));
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  // The same eight values as for a columns-only import: the steps do not depend on which elements
  // are ticked.
  EXPECT_EQ(progress.values, (std::vector<int>{20, 30, 40, 60, 70, 80, 90, 100}));
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"伏図データ取込み準備中", "ﾊﾟﾗﾍﾟｯﾄﾃﾞｰﾀ取込み中"}));
  // The tenth field of the line, right-aligned to five characters when stored.
  EXPECT_EQ(platform::db::asText(p.conn().query("SELECT スパン長 FROM パラペット拾い")[0][0]), " 4500");
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});
}

TEST_F(ImportDriver, MissingWallFileAskedBeforeAnyDelete) {
  request.flags = "00001000";
  p.row("壁拾い", {{"キー", "1"}, {"記号", "OLD"}});
  prompt.answers.push_back(shell::PromptAnswer::Ok);
  request.clearRows = [this](platform::db::Connection& c, const std::string& flags) {
    cleared.push_back(flags);
    if (flagOn(flags, kFlagKabe)) c.exec("DELETE FROM 壁拾い");
  };
  EXPECT_TRUE(CadData_In(p.conn(), request, prompt, progress).done);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown[0].text.find("P_壁.CSV"), std::string::npos);
  // The callback still runs, once, but with the flags left after the question. Passing it the
  // requested "00001000" would delete walls that nothing replaces.
  EXPECT_EQ(cleared, std::vector<std::string>{"00000000"});
  EXPECT_EQ(platform::db::asText(p.conn().query("SELECT 記号 FROM 壁拾い")[0][0]), "OLD");
}

}  // namespace
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

// A column line with build-out on face 1 (150 on 600).
std::string thickenedLine() {
  // Indexes count from zero here, so f[55] and f[56] are the 56th and 57th fields of the record.
  std::vector<std::string> f(101);
  f[0] = "1";
  f[2] = "C";
  f[3] = "C1";
  f[4] = "1";
  f[5] = " 1";
  f[7] = "X1";
  f[8] = "Y1";
  f[55] = "150";
  f[56] = "600";
  std::string s;
  for (const auto& v : f) s += v + "\t";
  // Drops the tab after the last field, leaving 100 tabs between 101 fields; columnLine ends its
  // records with a tab, and the import takes both forms.
  s.pop_back();
  return s + "\n";
}

TEST_F(ImportDriver, BuildoutRowsAfterTheColumnTitleAndStockLengthZeroTold) {
  platform::text::writeCp932File(set / "P_柱.csv", thickenedLine());
  platform::text::writeCp932File(set / "雑入力.csv", "");  // no misc lines: nothing else to tell
  // Supplies the bars of the build-out: the fixed diameter 19 comes back as "19" and the fixed
  // count 4 as "  4", padded to three characters.
  p.row("柱フカシ基準", {{"キー", "1"}, {"主筋径タイプ", "1"}, {"主筋固定径", "19"}, {"主筋鉄筋名称", "SD "},
                        {"最小フカシ厚", " 100"}, {"最小フカシ厚２", " 200"}, {"主筋真数タイプ", "2"}, {"主筋真数固定本数", " 4"}});
  request.flags = "01000001";
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  ASSERT_TRUE(out.done);
  const auto rows = p.conn().query("SELECT 部位, 場所名, コンクリートＨ, 径１, 真数 FROM 雑拾いＡ ORDER BY キー");
  ASSERT_EQ(rows.size(), 2u);
  // The title row comes first and the build-out itself second, with its thickness of 150 as the
  // concrete height.
  EXPECT_EQ(platform::db::asText(rows[0][1]), "ﾊｼﾗ ﾏｼｳﾁ    ");
  EXPECT_EQ(platform::db::asText(rows[1][0]), "C ");
  EXPECT_EQ(platform::db::asText(rows[1][2]), " 150");
  EXPECT_EQ(platform::db::asText(rows[1][3]), "19");
  EXPECT_EQ(platform::db::asText(rows[1][4]), "  4");
  // the project has no stock lengths: its 19 mm bars got no joints, told once
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("D19"), std::string::npos);
}

}  // namespace
}  // namespace estimator::plan_link::import
