// The import of an older version's masters: the ticked masters replaced, each with the letter
// rows the old versions lack, the others untouched; a master without its old file passed over.
#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/project/convert/master_import.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/estimator/project/standards_copy/copy_fixture.h"

namespace {

using namespace tests;
using tests::convert::count;
namespace cv = estimator::project::convert;

// Fixture with a server holding the current masters and a folder for the old ones. A test writes
// old masters, runs the import with a selection and compares row counts in the current masters
// before and after.
class MasterImport : public ::testing::Test {
 protected:
  // The old masters of a version, one row in each table.
  void oldMasters(int version, const std::vector<std::string>& skip = {}) { oldMastersIn(dir.path(), version, skip); }
  // Writes the old master files of a version into a folder, leaving out those named in skip. Which
  // masters and tables exist is asked of masterPlaces, so the files follow the version without a
  // list here.
  void oldMastersIn(const std::filesystem::path& folder, int version, const std::vector<std::string>& skip = {}) {
    for (const auto& place : cv::masterPlaces(version)) {
      if (std::find(skip.begin(), skip.end(), place.master) != skip.end()) continue;
      Connection db = convert::makeOldDatabase(cv::oldMasterFile(folder, version, place.master), place.master, place.tables);
      for (const auto& t : place.tables) {
        const auto cols = db.columnNames(t);
        std::string names, values;
        for (std::size_t i = 0; i < cols.size(); ++i) {
          names += (i ? ", \"" : "\"") + cols[i] + "\"";
          // '1' goes into the columns whatever their type: it reads as a number and fits a text
          // column one character wide. The checks below rely on it to tell the old row from the
          // added ones.
          values += i ? ", '1'" : "'1'";
        }
        db.exec("INSERT INTO \"" + t + "\" (" + names + ") VALUES (" + values + ")");
      }
    }
  }
  Connection master(const std::string& name) { return f.catalogue().open("Q80_" + name); }

  ServerFixture f;
  ScriptedPrompt prompt;
  TempDir dir;
};

// A selection has ten characters, one per box. "1010100000" ticks the first, third and fifth,
// which are the three masters expected in imported, in that order.
TEST_F(MasterImport, TheTickedMastersOnlyAreReplacedWithTheirLetterRows) {
  oldMasters(40);
  Connection anchorage = master("ＲＣ定着マスター");
  // The second box, 定着, is not ticked; its count is kept to show that the run leaves it alone.
  const std::int64_t anchorageBefore = count(anchorage, "SELECT count(*) FROM 定着");
  std::vector<std::pair<std::string, int>> steps;
  const auto r = cv::Master_ConvIn("1010100000", 40, dir.path(), f.catalogue(), prompt,
                                   [&](const std::string& caption, int percent) { steps.emplace_back(caption, percent); });
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(r.imported, (std::vector<std::string>{"ＲＣ部位別基準マスター", "ＲＣ単重マスター", "ＲＣロス率マスター"}));
  ASSERT_EQ(steps.size(), 9u);  // every place passes the progress, ticked or not
  // Nine steps from 20 to 100 fit a rise of ten per step: 20 + 8 × 10 = 100.
  EXPECT_EQ(steps.front().second, 20);
  EXPECT_EQ(steps.back().second, 100);
  Connection parts = master("ＲＣ部位別基準マスター");
  // A count of 1 means the current rows were removed first and not added to.
  for (const char* t : {"階段基準", "基礎基準", "床基準", "柱基準", "壁基準", "梁基準", "梁基準２"})
    EXPECT_EQ(count(parts, std::string("SELECT count(*) FROM ") + t), 1) << t;
  // The old row and the letters A to Z for the fifteen diameters (five standards for weights).
  Connection weights = master("ＲＣ単重マスター");
  // 26 letters × 15 diameters × 5 standards = 1950, and the old row makes 1951.
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重"), 1 + 26 * 15 * 5);
  // One letter with one diameter leaves the five standards, entered with weight 0.
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重 WHERE 材種コード = 'Z' AND 径 = 51 AND 重量 = 0"), 5);
  Connection losses = master("ＲＣロス率マスター");
  // 26 letters × 15 diameters = 390. The old row has the rate 1, so the count of rows at 4 below
  // takes in the added ones alone.
  EXPECT_EQ(count(losses, "SELECT count(*) FROM ロス率"), 1 + 390);
  EXPECT_EQ(count(losses, "SELECT count(*) FROM ロス率 WHERE ロス率 = 4"), 390);
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着"), anchorageBefore);  // not ticked
}

// The second box alone, and without a progress callback, which may be left out. The old row has
// '1' as its コンクリート強度, so the 55 rows for 'T' are all added ones, a twentieth of the 1100.
TEST_F(MasterImport, TheAnchorageMasterGetsItsLetterRows) {
  oldMasters(30);
  cv::Master_ConvIn("0100000000", 30, dir.path(), f.catalogue(), prompt);
  Connection anchorage = master("ＲＣ定着マスター");
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着"), 1 + 1100);
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着 WHERE Ｓ４タイプ = 2 AND Ｓ４かつ長さ = 0 AND コンクリート強度 = 'T'"), 55);
}

// Boxes one, three, four and five are ticked: the third has no old file, the fourth fails. ロス率 in
// the fifth is missing from imported, so a failure ends the run, while a missing file lets it go
// on to the next master.
TEST_F(MasterImport, AMissingOldMasterIsPassedOverAndAFailureKeepsTheMasterWhole) {
  oldMasters(35, {"ＲＣ単重マスター"});
  // An old hook table of another make than the current one: the import of that master fails.
  {
    Connection hooks = Connection::openFile(cv::oldMasterFile(dir.path(), 35, "ＲＣフックマスター"), true);
    // Two more columns make the old table differ in layout from the current one, which is what the
    // import of this master fails on.
    hooks.exec("ALTER TABLE \"１８０\" ADD COLUMN a int");
    hooks.exec("ALTER TABLE \"１８０\" ADD COLUMN b int");
  }
  Connection hooks = master("ＲＣフックマスター");
  const std::int64_t hooksBefore = count(hooks, "SELECT count(*) FROM \"１８０\"");
  const auto r = cv::Master_ConvIn("1011100000", 35, dir.path(), f.catalogue(), prompt);
  // Guards the two accesses below. The order of the messages follows the boxes: the missing master
  // first, then the failed one.
  ASSERT_GE(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].text, "Q35_ＲＣ単重マスターはアタッチされていないため変換できません。");
  EXPECT_NE(prompt.shown[1].text.find("Q35_ＲＣフックマスター"), std::string::npos);
  EXPECT_EQ(r.skipped, std::vector<std::string>{"ＲＣ単重マスター"});
  EXPECT_EQ(r.failed, "ＲＣフックマスター");
  EXPECT_EQ(count(hooks, "SELECT count(*) FROM \"１８０\""), hooksBefore);  // rolled back whole
  EXPECT_EQ(r.imported, std::vector<std::string>{"ＲＣ部位別基準マスター"});
}

// The tenth box: the build-out, unit and earthwork masters, emptied and refilled from 3.5 and 4.0
// (3.0 had none of them), without a progress step of their own.
TEST_F(MasterImport, TheTenthBoxReplacesTheBuildOutUnitAndEarthworkMasters) {
  // Master and table pairs: six tables in three masters, four of them in ＲＣ土工事マスター.
  const std::vector<std::pair<std::string, std::string>> tables = {
      {"ＲＣ基準値マスター", "梁フカシ基準"},         {"ＲＣ単位マスター", "単位ﾏｽﾀｰ"},
      {"ＲＣ土工事マスター", "地業基準"},             {"ＲＣ土工事マスター", "追加明細マスター"},
      {"ＲＣ土工事マスター", "土工事材料名称マスター"}, {"ＲＣ土工事マスター", "土工事規格名称マスター"}};
  struct Case {
    int version;
    const char* selection;
    bool replaced;
  };
  // The third case ticks the nine other boxes and leaves the tenth, so the six tables must stay as
  // they were.
  for (const Case c : {Case{35, "0000000001", true}, Case{40, "0000000001", true}, Case{35, "1111111110", false}}) {
    SCOPED_TRACE(std::to_string(c.version) + " " + c.selection);
    TempDir old;
    oldMastersIn(old.path(), c.version);
    std::map<std::string, std::int64_t> before;
    for (const auto& [m, t] : tables) {
      Connection db = master(m);
      // Offers a further row before the count is taken, so that a table reduced to the old file's
      // single row by the previous case can hold more than one again and a replacement shows. A
      // row already there with this key is no error.
      db.exec("INSERT OR IGNORE INTO \"" + t + "\" (キー) VALUES (98)");
      before[t] = count(db, "SELECT count(*) FROM \"" + t + "\"");
    }
    std::vector<std::string> steps;
    const auto r = cv::Master_ConvIn(c.selection, c.version, old.path(), f.catalogue(), prompt,
                                     [&](const std::string& caption, int) { steps.push_back(caption); });
    EXPECT_EQ(steps.size(), 9u);
    // Listed once, although four of its tables are replaced.
    EXPECT_EQ(std::count(r.imported.begin(), r.imported.end(), "ＲＣ土工事マスター"), c.replaced ? 1 : 0);
    for (const auto& [m, t] : tables) {
      Connection db = master(m);
      EXPECT_EQ(count(db, "SELECT count(*) FROM \"" + t + "\""), c.replaced ? 1 : before[t]) << t;  // the old file's one row
    }
  }
  // A 3.0 run has no such masters: the box changes nothing.
  oldMasters(30);
  EXPECT_TRUE(cv::Master_ConvIn("0000000001", 30, dir.path(), f.catalogue(), prompt).imported.empty());
  // A missing old master of the tenth box is passed over with the message the others give.
  TempDir none;
  prompt.shown.clear();
  // The folder is empty, so the three masters of this box are passed over with one message each,
  // the earthwork master last.
  const auto r = cv::Master_ConvIn("0000000001", 35, none.path(), f.catalogue(), prompt);
  ASSERT_EQ(prompt.shown.size(), 3u);
  EXPECT_EQ(prompt.shown[2].text, "Q35_ＲＣ土工事マスターはアタッチされていないため変換できません。");
  EXPECT_EQ(r.skipped.size(), 3u);
}

// The master files of the versions 1.1 and 2.0, behind OldDatabase.
class JetMasterImport : public MasterImport {
 protected:
  // Writes one old master file and opens it as the import sees it. Row r holds the text of r in
  // its columns, so with several rows the keys differ: 0, 1, 2 and so on. The inner block closes
  // the writing connection before the file is opened again.
  std::unique_ptr<cv::OldDatabase> oldMaster(const std::string& master, const std::vector<std::string>& tables, int rows = 1) {
    const auto file = dir.path() / (master + std::to_string(++files) + ".mdb");
    {
      Connection db = convert::makeOldDatabase(file, master, tables);
      for (const auto& t : tables) {
        const auto cols = db.columnNames(t);
        for (int r = 0; r < rows; ++r) {
          std::string names, values;
          for (std::size_t i = 0; i < cols.size(); ++i) {
            names += (i ? ", \"" : "\"") + cols[i] + "\"";
            values += (i ? ", '" : "'") + std::to_string(r) + "'";
          }
          db.exec("INSERT INTO \"" + t + "\" (" + names + ") VALUES (" + values + ")");
        }
      }
    }
    return cv::openOldDatabaseFile(file);
  }
  // Number of the file made last; besides keeping the names apart, it lets a test work out the
  // path of that file and alter it.
  int files = 0;
};

// The result is the name of the master imported, or an empty string when the code stands for none,
// as with 10 and 28 here.
TEST_F(JetMasterImport, AnUnlistedCodeChangesNothing) {
  auto old = oldMaster("ＲＣ単重マスター", {"単重"});
  Connection weights = master("ＲＣ単重マスター");
  const auto before = count(weights, "SELECT count(*) FROM 単重");
  EXPECT_EQ(cv::Jet_MasterConvIn(*old, 10, f.catalogue()), "");
  EXPECT_EQ(cv::Jet_MasterConvIn(*old, 28, f.catalogue()), "");
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重"), before);
}

// Code 6 brings the old row alone, code 26 the letter rows too. The second run starts from one row
// and still ends at 1 + 1950, not 2 + 1950, so it replaces the table again.
TEST_F(JetMasterImport, UnitWeightsGetTheirLetterRowsByCode) {
  auto old = oldMaster("ＲＣ単重マスター", {"単重"});
  EXPECT_EQ(cv::Jet_MasterConvIn(*old, 6, f.catalogue()), "ＲＣ単重マスター");
  Connection weights = master("ＲＣ単重マスター");
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重"), 1);
  cv::Jet_MasterConvIn(*old, 26, f.catalogue());
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重"), 1 + 1950);
}

// The old file gets as many rows as the current 柱基準, since rows are overwritten one for one. It
// holds 梁基準２ in both runs, so whether that table changes depends on the code: 3 leaves it, 23
// takes it.
TEST_F(JetMasterImport, TheStandardsAreOverwrittenInPlaceAndCode23TakesTheSecondBeamStandard) {
  const std::vector<std::string> tables = {"基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "壁基準", "階段基準"};
  Connection parts = master("ＲＣ部位別基準マスター");
  const auto rows = count(parts, "SELECT count(*) FROM 柱基準");
  auto old = oldMaster("ＲＣ部位別基準マスター", tables, static_cast<int>(rows));
  const std::string beam2 = tests::convert::dumpOf(parts, "梁基準２");
  cv::Jet_MasterConvIn(*old, 3, f.catalogue());
  EXPECT_EQ(count(parts, "SELECT count(*) FROM 柱基準"), rows);
  EXPECT_EQ(tests::convert::dumpOf(parts, "梁基準２"), beam2);
  cv::Jet_MasterConvIn(*old, 23, f.catalogue());
  EXPECT_NE(tests::convert::dumpOf(parts, "梁基準２"), beam2);
}

// The standards are overwritten as the old rows hold them: a text wider than its column (in
// bytes) is neither cut nor stored wide; the run is refused naming the column, the master kept.
TEST_F(JetMasterImport, AStandardsTextWiderThanItsColumnRefusesTheRunAndKeepsTheMaster) {
  const std::vector<std::string> tables = {"基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "壁基準", "階段基準"};
  struct Case {
    const char* text;  // into 梁基準.腹般成長さ, three bytes wide
    bool taken;
  };
  // Bytes count, not characters: "123" has three characters and fits, while "１２" has two and is
  // too wide. The refused cases come first, so the later ones also show that the master can still
  // be imported.
  for (const Case c : {Case{"1234", false}, Case{"１２", false}, Case{"123", true}, Case{"１", true}}) {
    SCOPED_TRACE(c.text);
    Connection parts = master("ＲＣ部位別基準マスター");
    const auto rows = count(parts, "SELECT count(*) FROM 梁基準");
    auto old = oldMaster("ＲＣ部位別基準マスター", tables, static_cast<int>(rows));
    {
      // The path has to match the pattern oldMaster builds, master name plus running number. The
      // source is open already, and the run still reads the text set here.
      Connection db = Connection::openFile(dir.path() / ("ＲＣ部位別基準マスター" + std::to_string(files) + ".mdb"), true);
      db.exec("UPDATE 梁基準 SET 腹般成長さ = ?1", {platform::db::Value(std::string(c.text))});
    }
    const std::string before = tests::convert::dumpOf(parts, "梁基準");
    if (c.taken) {
      EXPECT_EQ(cv::Jet_MasterConvIn(*old, 23, f.catalogue()), "ＲＣ部位別基準マスター");
      // The text was set in the old rows throughout, so the count must equal the number of rows
      // overwritten.
      EXPECT_EQ(count(parts, std::string("SELECT count(*) FROM 梁基準 WHERE 腹般成長さ = '") + c.text + "'"), rows);
      continue;
    }
    try {
      cv::Jet_MasterConvIn(*old, 23, f.catalogue());
      ADD_FAILURE() << "taken";
    } catch (const cv::ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find("腹般成長さ"), std::string::npos) << e.what();
    }
    // The whole table is compared, so a row overwritten before the refusal would show.
    EXPECT_EQ(tests::convert::dumpOf(parts, "梁基準"), before);
  }
}

// Two masters with rules of their own: 定尺 keeps its number of rows although the old file brings a
// single one, and the names master shortens a text that is too wide, where the standards refuse
// it.
TEST_F(JetMasterImport, TheStockLengthsFirstRowIsPatchedAndAWideTextIsCut) {
  auto old = oldMaster("ＲＣ定尺マスター", {"定尺"});
  Connection stock = master("ＲＣ定尺マスター");
  const auto rows = count(stock, "SELECT count(*) FROM 定尺");
  cv::Jet_MasterConvIn(*old, 5, f.catalogue());
  EXPECT_EQ(count(stock, "SELECT count(*) FROM 定尺"), rows);
  const auto file = dir.path() / "names.mdb";
  {
    Connection db = convert::makeOldDatabase(file, "ＲＣ名称マスター", {"コンクリート名称", "型枠名称", "鉄筋名称", "溶接名称", "ワイヤー名称"});
    // Made again with names 80 wide, so that the old file can hold a text longer than the current
    // column takes.
    db.exec("DROP TABLE 鉄筋名称");
    db.exec("CREATE TABLE 鉄筋名称 (材種コード varchar(1), 標準名称 varchar(80), 変更名称 varchar(80), 鉄筋区分 tinyint)");
    db.exec("INSERT INTO 鉄筋名称 VALUES ('1', ?1, 'x', 1)", {platform::db::Value(std::string(40, 'N'))});
  }
  auto names = cv::openOldDatabaseFile(file);
  cv::Jet_MasterConvIn(*names, 2, f.catalogue());
  Connection nm = master("ＲＣ名称マスター");
  // Of the 40 letters 32 are left, and the import goes through without an error.
  EXPECT_EQ(platform::db::asText(nm.query("SELECT 標準名称 FROM 鉄筋名称")[0][0]), std::string(32, 'N'));
}

}  // namespace
