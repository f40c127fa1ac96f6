// The import of version 1.1 and 2.0 project files behind OldDatabase (twins of the Jet files
// made from the table rules), and the Jet reader's refusal of files that are no database.
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "estimator/project/convert/jet/jet_database.h"
#include "estimator/project/convert/jet_project_import.h"
#include "estimator/project/project_register.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/estimator/project/standards_copy/copy_fixture.h"

namespace {

using namespace tests;
using tests::convert::count;
namespace cv = estimator::project::convert;
namespace np = estimator::project::new_project;
using platform::db::asText;

// The first n columns of a template table, as an old version held it.
void leadingColumns(Connection& old, const std::string& table, std::size_t n) {
  // Column definitions come from today's template, so the table differs from the current one in
  // its width alone. The drop also empties the table, which is why rows have to go in after this
  // call. A failed ASSERT in a void helper leaves the helper alone; the calling test runs on.
  const auto def = estimator::data::tableDefinition(estimator::data::templateName(), table);
  ASSERT_TRUE(def) << table;
  ASSERT_GE(def->columns.size(), n) << table;
  std::string cols;
  for (std::size_t i = 0; i < n; ++i) cols += (i ? ", \"" : "\"") + def->columns[i].name + "\" " + def->columns[i].definition;
  old.exec("DROP TABLE IF EXISTS \"" + table + "\"");
  old.exec("CREATE TABLE \"" + table + "\" (" + cols + ")");
}

// Fixture that writes an old project file, imports it into a server fixture and lets the test read
// the new project, the prompts shown and what was left behind. The usual path is oldFile, then
// import, then opening "Q80_" plus the name in the catalogue.
class JetImport : public ::testing::Test {
 protected:
  JetImport() : state(f.state("admin")) { state.ProjectDbName.clear(); }

  // Writes an old project file and returns its path. The code goes into 計算基準コード, which the tests
  // follow into the converted standards; revised adds the revision table and, for 2.0, keeps wider
  // standards; without leaves one table out to provoke a failure. The running number lets one test
  // hold several files.
  std::filesystem::path oldFile(cv::JetVersion version, int code, bool revised = false, const std::string& without = "") {
    const auto file = dir.path() / ("old" + std::to_string(++files) + ".mdf");
    std::vector<std::string> tables;
    // 印刷情報 is left out of the files made here, so the imports that succeed do so without it.
    for (const auto& t : cv::jetTables())
      if (t != without && t != "印刷情報") tables.push_back(t);
    Connection old = convert::makeOldDatabase(file, std::string(estimator::data::templateName()), tables);
    const bool v1 = version == cv::JetVersion::V11;
    if (v1) old.exec("DROP TABLE バージョン");
    // The table stays empty, as its presence is what marks the file. For 1.1 the flag changes
    // nothing else, because the widths below test v1 first.
    if (revised) old.exec("CREATE TABLE Ｈ１２基準改訂 (キー int)");
    // The standards of the old layouts: their leading columns only.
    if (v1) {
      // These widths matter to the checks by position: with 59 columns 柱基準 ends at index 58, and
      // with 103 columns 壁基準 ends at index 102. What the 1.1 test reads at 64, 67 and 118
      // therefore cannot have been carried over and has to come from the conversion.
      leadingColumns(old, "基礎基準", 34);
      leadingColumns(old, "柱基準", 59);
      leadingColumns(old, "梁基準", 246);
      leadingColumns(old, "床基準", 107);
      leadingColumns(old, "壁基準", 103);
      leadingColumns(old, "計算情報", 16);
    } else if (!revised) {
      // 66 columns end at index 65 and 118 columns at index 117, so indexes 67 and 118 of the new
      // project again lie beyond what the file holds. A revised file keeps the template's full 柱基準
      // and 壁基準.
      leadingColumns(old, "柱基準", 66);
      leadingColumns(old, "壁基準", 118);
      leadingColumns(old, "計算情報", 17);
    } else {
      leadingColumns(old, "計算情報", 17);
    }
    leadingColumns(old, "物件概要６", 9);
    // One row holding キー alone, inserted now because leadingColumns would have dropped it. A table
    // left out above is skipped.
    for (const char* t : {"基礎基準", "柱基準", "梁基準", "床基準", "壁基準", "物件概要６", "計算情報", "拾い入力画面選択"})
      if (old.tableExists(t)) old.exec(std::string("INSERT INTO \"") + t + "\" (キー) VALUES (1)");
    // An old file holds a flag for every screen.
    for (const auto& c : old.columnNames("拾い入力画面選択"))
      if (c != "キー") old.exec("UPDATE 拾い入力画面選択 SET \"" + c + "\" = 0");
    old.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, ?1)", {platform::db::val(code)});
    // The rates run from 0.01 to 0.09 with the code, so a rate in the new project shows which row
    // it came from: code 3 must turn up as 0.03.
    for (int c = 1; c <= 9; ++c)
      old.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, ロス率) VALUES (?1, 'SD', ?2)",
               {platform::db::Value(std::to_string(c)), platform::db::Value(0.01 * c)});
    // 'D' is a strength the 1.1 rules have a name for and 'X' one they blank; the names x and y
    // are there to be overwritten.
    old.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称) VALUES ('D', 'x'), ('X', 'y')");
    // Wall 1 is of kind 'T', with one pitch whose double fits three characters (200 to 400) and
    // one whose double does not (600 to 1200). Wall 2 is of another kind and keeps its pitches.
    old.exec("INSERT INTO 壁リスト (キー, ＳＷＴ, 縦筋外ピッチ, 横筋外ピッチ, 縦筋内ピッチ) VALUES (1, 'T', '200', '600', ' '), "
             "(2, 'S', '200', '200', '200')");
    // Row 1 has the multiplier 3, which divides 12 but not 13. Row 2 has neither 部位 nor multiplier
    // and goes with row 1. Row 3 gives 6 × 20 = 120, past the limit of 100, and row 4 gives 6 × 2
    // = 12.
    old.exec("INSERT INTO 雑拾い (キー, ＳＥＱ, 部位, 倍数, コンクリート倍数, 型枠倍数, 鉄筋倍数, 個所) VALUES "
             "(1, '0001', 'A', '3', '12', '13', '', ''), (2, '0002', '', '', '6', '', '', ''), "
             "(3, '0003', 'B', '', '', '', '6', '20'), (4, '0004', 'C', '0', '', '', '6', '2')");
    return file;
  }

  // Runs one conversion and returns its code: 0 for success, 1 for a failure, kNameRefused when
  // the existing project is kept. Prompts pile up in the fixture across calls, so a test with
  // several runs clears them or looks at the last one.
  int import(cv::JetVersion version, const std::filesystem::path& file, const std::string& name) {
    auto source = cv::openOldDatabaseFile(file);
    np::NewProjectEnvironment env{state, f.catalogue(), prompt, progress};
    return cv::Jet_ConvIn(version, *source, name, env);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : prompt.shown) out.push_back(p.text);
    return out;
  }
  // A project shows in three places, the catalogue, the basic information and the server folder,
  // and a failed import may leave a trace in none of them. The name is looked for anywhere in a
  // file name, so files with an added ending are caught too.
  void expectNoProject(const std::string& name) {
    EXPECT_FALSE(f.catalogue().find("Q80_" + name));
    Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, name));
    for (const auto& e : std::filesystem::directory_iterator(state.serverPath(state.CurrentFolder)))
      EXPECT_EQ(e.path().filename().string().find("Q80_" + name), std::string::npos) << e.path();
  }

  // Has to stay above state, which the constructor makes from it: members are initialised in the
  // order they are declared.
  ServerFixture f;
  estimator::project::ConnectionState state;
  ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  TempDir dir;
  int files = 0;
};

// A name already taken: いいえ to replacing its project takes nothing and tells the caller the
// name was not taken (the screen asks for another); はい replaces it.
TEST_F(JetImport, ANameNotTakenIsToldApartFromAFailure) {
  const auto file = oldFile(cv::JetVersion::V11, 1);
  ASSERT_EQ(import(cv::JetVersion::V11, file, "一"), 0) << (texts().empty() ? "" : texts().back());
  // Cleared so that the single message counted below belongs to the second run.
  prompt.shown.clear();
  prompt.answers = {estimator::shell::PromptAnswer::No};
  EXPECT_EQ(import(cv::JetVersion::V11, file, "一"), cv::kNameRefused);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0], "「一」は既に存在します。上書きしますか？");
  prompt.answers = {estimator::shell::PromptAnswer::Yes};
  EXPECT_EQ(import(cv::JetVersion::V11, file, "一"), 0);
}

// Both directions use the same name, so the one check at the end covers both refusals. A wrong
// format gives 1, the code of a failure, not kNameRefused.
TEST_F(JetImport, TheFormatTestRefusesTheOtherVersionBothWays) {
  EXPECT_EQ(import(cv::JetVersion::V11, oldFile(cv::JetVersion::V20, 0), "甲"), 1);
  EXPECT_EQ(texts().back(), "ZAV/RC Ver1の形式ではありません。");
  EXPECT_EQ(import(cv::JetVersion::V20, oldFile(cv::JetVersion::V11, 0), "甲"), 1);
  EXPECT_EQ(texts().back(), "ZAV/RC Ver2の形式ではありません。");
  expectNoProject("甲");
}

// Follows the rows written by oldFile through the 1.1 rules, so the values expected here and the
// rows there have to be changed together.
TEST_F(JetImport, Version1FollowsItsTableRules) {
  ASSERT_EQ(import(cv::JetVersion::V11, oldFile(cv::JetVersion::V11, 1), "一"), 0) << (texts().empty() ? "" : texts().back());
  Connection p = f.catalogue().open("Q80_一");
  // The names have a fixed width of eight characters: seven and a blank here, eight blanks for the
  // strength without a name.
  EXPECT_EQ(asText(p.query("SELECT 標準名称 FROM 物件概要３コンクリート WHERE コンクリート強度 = 'D'")[0][0]), "Fc-22.5 ");
  EXPECT_EQ(asText(p.query("SELECT 標準名称 FROM 物件概要３コンクリート WHERE コンクリート強度 = 'X'")[0][0]), "        ");
  // The nine codes are spread over fifteen rows apiece, 9 × 15 = 135, and the rows of a code share
  // its rate.
  EXPECT_EQ(count(p, "SELECT count(*) FROM 物件ロス率 WHERE 材種コード BETWEEN '1' AND '9'"), 135);
  EXPECT_EQ(count(p, "SELECT count(*) FROM 物件ロス率 WHERE 材種コード = '3' AND ロス率 = 0.03"), 15);
  const auto column = p.query("SELECT * FROM 柱基準");
  ASSERT_EQ(column.size(), 1u);
  EXPECT_EQ(platform::db::asInt(column[0][64]), 2);  // code 1
  EXPECT_EQ(platform::db::asInt(column[0][67]), 0);
  EXPECT_EQ(platform::db::asInt(p.query("SELECT * FROM 壁基準")[0][118]), 0);
  // count returns the one value selected here, not a number of rows; the 2.0 test expects 1 from
  // the same query.
  EXPECT_EQ(count(p, "SELECT 腹筋継手連続タイプ FROM 梁基準２"), 0);
  // Double-layer walls: twice the pitch, or blank when it does not fit.
  EXPECT_EQ(asText(p.query("SELECT 縦筋外ピッチ FROM 壁リスト WHERE キー = 1")[0][0]), "400");
  EXPECT_EQ(asText(p.query("SELECT 横筋外ピッチ FROM 壁リスト WHERE キー = 1")[0][0]), "   ");
  EXPECT_EQ(asText(p.query("SELECT 縦筋外ピッチ FROM 壁リスト WHERE キー = 2")[0][0]), "200");
  // The multipliers per unit of the group's multiplier; the rows that cannot be converted warned of.
  EXPECT_EQ(asText(p.query("SELECT コンクリート倍数 FROM 雑拾い WHERE キー = 1")[0][0]), " 4");
  // 13 / 3 leaves a remainder, so the old figure stays and the first warning names it.
  EXPECT_EQ(asText(p.query("SELECT 型枠倍数 FROM 雑拾い WHERE キー = 1")[0][0]), "13");
  // Row 2 takes over the 3 of row 1: 6 / 3 = 2, right-aligned in two characters.
  EXPECT_EQ(asText(p.query("SELECT コンクリート倍数 FROM 雑拾い WHERE キー = 2")[0][0]), " 2");
  // With 120 over the limit 個所 keeps its 20, yet 鉄筋倍数 is blanked here as well, as the count of
  // four below shows.
  EXPECT_EQ(asText(p.query("SELECT 個所 FROM 雑拾い WHERE キー = 3")[0][0]), "20");
  EXPECT_EQ(asText(p.query("SELECT 個所 FROM 雑拾い WHERE キー = 4")[0][0]), "12");
  EXPECT_EQ(count(p, "SELECT count(*) FROM 雑拾い WHERE 鉄筋倍数 = '  '"), 4);
  const auto warnings = texts();
  ASSERT_EQ(warnings.size(), 2u);
  // Searching backwards from position 0 tests for a prefix, so the rest of the message is left
  // open.
  EXPECT_EQ(warnings[0].rfind("雑拾い   SEQ = 0001  の [型枠倍数] は正しく変換されません。", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[1].find("SEQ = 0003"), std::string::npos);
  EXPECT_NE(warnings[1].find("倍数未入力時、鉄筋個所×鉄筋倍数が１００を超えた。"), std::string::npos);
  // The rows built anew.
  EXPECT_EQ(count(p, "SELECT 参照機能 FROM 計算情報"), 1);
  EXPECT_EQ(count(p, "SELECT count(*) FROM 拾い入力画面選択2 WHERE フラグ = 0"), 25);
  EXPECT_EQ(count(p, "SELECT count(*) FROM バージョン"), 1);
  EXPECT_EQ(count(p, "SELECT count(*) FROM 雑基準"), 1);
  EXPECT_EQ(count(p, "SELECT count(*) FROM 手拾い一覧"), 20);
}

// Both files carry code 3 and differ in what revised switches, so a difference between the two
// projects comes from the revision table and the widths that go with it.
TEST_F(JetImport, Version20ChoosesItsLoopByTheRevisionTable) {
  ASSERT_EQ(import(cv::JetVersion::V20, oldFile(cv::JetVersion::V20, 3, true), "改"), 0) << (texts().empty() ? "" : texts().back());
  Connection revised = f.catalogue().open("Q80_改");
  // The file holds 0 for its flags, so the two rows at 1 are supplied by the conversion.
  EXPECT_EQ(count(revised, "SELECT count(*) FROM 拾い入力画面選択2 WHERE キー >= 24 AND フラグ = 1"), 2);
  EXPECT_TRUE(platform::db::isNull(revised.query("SELECT * FROM 柱基準")[0][67]));  // carried as it was
  EXPECT_EQ(asText(revised.query("SELECT 縦筋外ピッチ FROM 壁リスト WHERE キー = 1")[0][0]), "200");

  ASSERT_EQ(import(cv::JetVersion::V20, oldFile(cv::JetVersion::V20, 3, false), "前"), 0) << (texts().empty() ? "" : texts().back());
  Connection before = f.catalogue().open("Q80_前");
  EXPECT_EQ(platform::db::asInt(before.query("SELECT * FROM 柱基準")[0][67]), 2);
  EXPECT_EQ(platform::db::asInt(before.query("SELECT * FROM 壁基準")[0][118]), 1);
  EXPECT_EQ(count(before, "SELECT 腹筋継手連続タイプ FROM 梁基準２"), 1);
  EXPECT_EQ(count(before, "SELECT count(*) FROM 壁リスト"), 2);  // the lists come along
}

// The progress of a conversion: "ＤＢ複写中" at 5 % while the template is copied, before the
// tables' groups from "概要" at 10 %.
TEST_F(JetImport, TheProgressShowsTheCopyOfTheDatabaseFirst) {
  // Pairs a percentage with the text last shown, which presumes that a step sends its text before
  // its percentage.
  struct Steps : platform::progress::NullProgress {
    std::vector<std::pair<std::string, int>> shown;
    std::string last;
    void detail(const std::string& text) override { last = text; }
    void setPercent(int percent) override { shown.emplace_back(last, percent); }
  } steps;
  for (const auto version : {cv::JetVersion::V11, cv::JetVersion::V20}) {
    steps.shown.clear();
    const auto file = oldFile(version, 1, version == cv::JetVersion::V20);
    auto source = cv::openOldDatabaseFile(file);
    // Takes the recorder in place of the fixture's silent progress, which is why this test does
    // not go through import.
    np::NewProjectEnvironment env{state, f.catalogue(), prompt, steps};
    const std::string name = version == cv::JetVersion::V11 ? "進1" : "進2";
    ASSERT_EQ(cv::Jet_ConvIn(version, *source, name, env), 0) << (texts().empty() ? "" : texts().back());
    ASSERT_GE(steps.shown.size(), 2u);
    EXPECT_EQ(steps.shown[0], (std::pair<std::string, int>{"ＤＢ複写中", 5}));
    EXPECT_EQ(steps.shown[1], (std::pair<std::string, int>{"概要", 10}));
  }
}

// A version-2.0 screen flag that is no number is refused naming its column, never read as 0.
TEST_F(JetImport, AScreenFlagThatIsNoNumberIsRefusedNamingItsColumn) {
  struct Case {
    const char* value;  // nullptr: Null
    bool taken;
  };
  // "1.5x" begins like a number, "" is empty text as distinct from Null, and 256 and -1 lie just
  // outside 0 to 255. The last case shows that a proper flag in the same column still passes.
  const Case cases[] = {{nullptr, false}, {"x", false}, {"", false}, {"1.5x", false}, {"256", false}, {"-1", false}, {"1", true}};
  int n = 0;
  for (const auto& c : cases) {
    const auto file = oldFile(cv::JetVersion::V20, 3, true);
    {
      // The block closes this connection before the import opens the same file.
      Connection old = Connection::openFile(file);
      old.exec("UPDATE 拾い入力画面選択 SET ｽﾗﾌﾞ資料拾い = ?1",
               {c.value ? platform::db::Value(std::string(c.value)) : platform::db::Value()});
    }
    prompt.shown.clear();
    // A new name per case keeps a run from meeting the question about an existing project.
    const std::string name = "旗" + std::to_string(++n);
    const int result = import(cv::JetVersion::V20, file, name);
    SCOPED_TRACE(c.value ? c.value : "Null");
    if (c.taken) {
      EXPECT_EQ(result, 0) << (texts().empty() ? "" : texts().back());
      Connection p = f.catalogue().open("Q80_" + name);
      EXPECT_EQ(count(p, "SELECT フラグ FROM 拾い入力画面選択2 WHERE キー = 7"), 1);
      continue;
    }
    EXPECT_EQ(result, 1);
    bool named = false;
    for (const auto& t : texts()) named = named || t.find("「ｽﾗﾌﾞ資料拾い」") != std::string::npos;
    EXPECT_TRUE(named);
    expectNoProject(name);
  }
}

// Only a wall whose kind is exactly "T" has its pitches doubled; "t", "Ｔ" and "ｔ" are other kinds.
TEST_F(JetImport, OnlyAWallOfKindTHasItsPitchesDoubled) {
  // oldFile has already used keys 1 and 2, so the added walls start at 3; wall 1 is the 'T' wall
  // to compare them with.
  const auto file = oldFile(cv::JetVersion::V11, 1);
  {
    Connection old = Connection::openFile(file);
    old.exec("INSERT INTO 壁リスト (キー, ＳＷＴ, 縦筋外ピッチ) VALUES (3, 't', '200'), (4, 'Ｔ', '200'), (5, 'ｔ', '200')");
  }
  ASSERT_EQ(import(cv::JetVersion::V11, file, "壁"), 0) << (texts().empty() ? "" : texts().back());
  Connection p = f.catalogue().open("Q80_壁");
  EXPECT_EQ(asText(p.query("SELECT 縦筋外ピッチ FROM 壁リスト WHERE キー = 1")[0][0]), "400");
  for (int key : {3, 4, 5})
    EXPECT_EQ(asText(p.query("SELECT 縦筋外ピッチ FROM 壁リスト WHERE キー = ?1", {platform::db::val(key)})[0][0]), "200") << key;
}

// The file lacks 床１本拾い. The import has to name that table in a message and take back whatever it
// had set up by then.
TEST_F(JetImport, AFailureAtTable30LeavesNoProject) {
  EXPECT_EQ(import(cv::JetVersion::V11, oldFile(cv::JetVersion::V11, 0, false, "床１本拾い"), "欠"), 1);
  bool named = false;
  for (const auto& t : texts()) named = named || t.find("「床１本拾い」") != std::string::npos;
  EXPECT_TRUE(named);
  expectNoProject("欠");
}

// Feeds openJetFile files that fail in different ways. The refusal must be an OldFileError naming
// the file, and the work copy must be gone afterwards; another type of exception would escape the
// catch and fail the test.
TEST(JetReader, RefusesWhatIsNoJetDatabaseAndLeavesNoWorkCopy) {
  TempDir dir;
  const auto work = dir.path() / "work" / "V1WK.MDB";
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A Jet file carries this signature at offset 4. The rest of the 4096 bytes stays zero, so the
  // header looks right at first sight and describes no database.
  std::string header(4096, '\0');
  std::memcpy(header.data() + 4, "Standard Jet DB", 15);
  // "cut" has the signature but stops at 3000 bytes, "zeros" is long enough without a signature,
  // and "headonly" has both the signature and 4096 bytes but nothing behind them.
  const Case cases[] = {{"text.QDB", "this is a text file\n"},
                        {"empty.QDB", ""},
                        {"cut.QDB", header.substr(0, 3000)},
                        {"zeros.QDB", std::string(8192, '\0')},
                        {"headonly.QDB", header}};
  for (const Case& c : cases) {
    const auto file = dir.path() / c.name;
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the file is opened.
    std::ofstream(file, std::ios::binary) << c.bytes;
    try {
      cv::jet::openJetFile(file, work);
      ADD_FAILURE() << c.name << " was opened";
    } catch (const cv::OldFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(work)) << c.name;
  }
  EXPECT_THROW(cv::jet::openJetFile(dir.path() / "missing.QDB", work), cv::OldFileError);

  // A link planted at the work file's name is replaced, never written through.
  const auto victim = dir.path() / "victim";
  std::ofstream(victim) << "keep";
  // The test does not make the "work" folder itself; it exists by now because the calls above
  // created it, and without it this line would throw.
  std::filesystem::create_symlink(victim, work);
  EXPECT_THROW(cv::jet::openJetFile(dir.path() / "headonly.QDB", work), cv::OldFileError);
  std::ifstream in(victim);
  // Writing through the link would have replaced this text with the bytes of the work copy.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

}  // namespace
