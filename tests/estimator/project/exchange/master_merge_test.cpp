// The master import: the ticked masters of a file merged by key (a matching row updated but for
// its Null fields, a new key added, nothing deleted, an unticked master untouched), the whole
// text checked before anything is written, and a master that fails rolled back alone with the
// masters merged before it named.
#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/master_merge.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ex = estimator::project::exchange;
namespace fs = std::filesystem;
using platform::db::asText;
using platform::db::Connection;

class MasterMerge : public ::testing::Test {
 protected:
  Connection master(const std::string& name) { return Connection::openFile(estimator::data::masterFile(f.root(), name), true); }
  std::function<Connection(const std::string&)> opener() {
    return [this](const std::string& db) { return master(db.substr(4)); };
  }
  // The masters exported for the next version, tagged as the next version sends them back.
  std::vector<std::string> exported(const std::vector<std::string>& masters, int mode = 9) {
    ex::ExportRequest r;
    r.mode = mode;
    r.name = "m";
    r.targetFolder = dir.path();
    r.workFolder = dir.path() / "TEMP2";
    r.askOverwrite = false;
    platform::progress::NullProgress progress;
    EXPECT_EQ(ex::exportMasters(r, masters, opener(), prompt, progress), ex::ExportEnd::Written) << messages();
    const fs::path x = dir.path() / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(dir.path() / ("m" + std::string(ex::modeInfo(mode).extension)), x);
    std::vector<std::string> lines = platform::text::readCp932Lines(x / "m.CSV");
    fs::remove_all(x);
    lines.at(0) = std::string(ex::modeInfo(mode).importTag);
    prompt.shown.clear();
    return lines;
  }
  fs::path file(const std::vector<std::string>& lines, const std::string& extension = ".Q8M") {
    const fs::path csv = dir.path() / "RC.CSV";
    platform::text::writeCp932Lines(csv, lines);
    const fs::path out = dir.path() / ("RC" + extension);
    platform::archive::lhaCreate(out, {{csv, "RC.CSV"}});
    fs::remove(csv);
    return out;
  }
  int import(const fs::path& f, const std::vector<std::string>& masters, int mode = 9) {
    platform::progress::NullProgress progress;
    return ex::importMasters({mode, f, dir.path() / "TEMP2", masters}, opener(), prompt, progress);
  }
  std::string messages() const {
    std::string all;
    for (const auto& p : prompt.shown) all += p.text + "\n";
    return all;
  }
  static std::string dump(Connection& db, const std::string& table) {
    std::string out;
    for (const auto& r : db.query("SELECT * FROM \"" + table + "\" ORDER BY 1, 2")) {
      for (std::size_t i = 0; i < r.size(); ++i) out += asText(r[i], "<null>") + "|";
      out += "\n";
    }
    return out;
  }

  tests::ServerFixture f;
  tests::TempDir dir;
  tests::ScriptedPrompt prompt;
};

TEST_F(MasterMerge, RowsAreMergedByKeyAndNothingIsDeleted) {
  const std::vector<std::string> lines = exported({"ＲＣ単重マスター", "ＲＣ用途マスター"});
  Connection weights = master("ＲＣ単重マスター");
  const std::string before = dump(weights, "単重");
  ASSERT_FALSE(before.empty());
  // Changed since the export: one row's weight, one row gone, one row added.
  weights.exec("UPDATE 単重 SET 重量 = 99 WHERE rowid = (SELECT MIN(rowid) FROM 単重)");
  weights.exec("DELETE FROM 単重 WHERE rowid = (SELECT MAX(rowid) FROM 単重)");
  weights.exec("INSERT INTO 単重 (計算基準, 材種コード, 径, 重量) VALUES (99, 'Z', 99, 1)");
  Connection uses = master("ＲＣ用途マスター");
  uses.exec("DELETE FROM 用途ﾏｽﾀｰ");
  ASSERT_EQ(import(file(lines), {"ＲＣ単重マスター"}), 0) << messages();
  EXPECT_EQ(prompt.shown.back().text, "マスターデータ変換処理が終了しました。");
  // The file's rows back as they were; the added row stays.
  EXPECT_EQ(platform::db::asInt(weights.query("SELECT COUNT(*) FROM 単重 WHERE 計算基準 = 99")[0][0]), 1);
  weights.exec("DELETE FROM 単重 WHERE 計算基準 = 99");
  EXPECT_EQ(dump(weights, "単重"), before);
  // The unticked master is left alone.
  EXPECT_TRUE(uses.query("SELECT * FROM 用途ﾏｽﾀｰ").empty());
}

TEST_F(MasterMerge, ABadValueAnywhereWritesNothing) {
  std::vector<std::string> lines = exported({"ＲＣ単重マスター", "ＲＣ用途マスター"});
  // The last row of the file (in the second master) damaged: a number that is none.
  std::string& last = lines.back();
  last = "x" + last;
  Connection weights = master("ＲＣ単重マスター");
  weights.exec("UPDATE 単重 SET 重量 = 99");
  const std::string before = dump(weights, "単重");
  EXPECT_EQ(import(file(lines), {"ＲＣ単重マスター", "ＲＣ用途マスター"}), 1);
  EXPECT_NE(messages().find("は数値ではありません。"), std::string::npos) << messages();
  // A value that does not fit is a refused row: the stop icon under "ｴﾗｰﾒｯｾｰｼﾞ".
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  EXPECT_EQ(dump(weights, "単重"), before);
  prompt.shown.clear();
  lines[0] = "[From8.0MUp]";
  EXPECT_EQ(import(file(lines), {"ＲＣ単重マスター"}), 1);
  EXPECT_EQ(messages(), "マスタデータではありません\n");
}

TEST_F(MasterMerge, AFailingMasterIsRolledBackAloneAndNamed) {
  const std::vector<std::string> lines = exported({"ＲＣ単重マスター", "ＲＣフックマスター", "ＲＣ用途マスター"});
  Connection weights = master("ＲＣ単重マスター"), hooks = master("ＲＣフックマスター"), uses = master("ＲＣ用途マスター");
  weights.exec("UPDATE 単重 SET 重量 = 99");
  hooks.exec("DELETE FROM \"１８０\" WHERE rowid = (SELECT MIN(rowid) FROM \"１８０\")");
  uses.exec("UPDATE 用途ﾏｽﾀｰ SET 用途名称 = 'x'");
  const std::string usesBefore = dump(uses, "用途ﾏｽﾀｰ");
  // The third master refuses its last row.
  uses.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 用途ﾏｽﾀｰ WHEN (SELECT COUNT(*) FROM 用途ﾏｽﾀｰ WHERE 用途名称 <> 'x') >= 1 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(import(file(lines), {"ＲＣ単重マスター", "ＲＣフックマスター", "ＲＣ用途マスター"}), 1);
  const std::string shown = messages();
  EXPECT_NE(shown.find("「ＲＣ用途マスター」を読み込めませんでした"), std::string::npos) << shown;
  EXPECT_NE(shown.find("読み込み済みのマスター: ＲＣ単重マスター、ＲＣフックマスター"), std::string::npos) << shown;
  EXPECT_EQ(platform::db::asInt(weights.query("SELECT COUNT(*) FROM 単重 WHERE 重量 = 99")[0][0]), 0);
  EXPECT_EQ(dump(uses, "用途ﾏｽﾀｰ"), usesBefore);
}

// A 7.0 file: the joint rows by diameter of the standards master made from the range form, with
// their standard numbers, and the names master's 99 structure divisions.
TEST_F(MasterMerge, SevenMastersGetTheirJointRowsAndDivisions) {
  const std::vector<std::string> lines = exported({"ＲＣ部位別基準マスター", "ＲＣ名称マスター"}, 7);
  Connection standards = master("ＲＣ部位別基準マスター"), names = master("ＲＣ名称マスター");
  standards.exec("DELETE FROM 部位径別継手設定");
  names.exec("DELETE FROM 躯体区分名称");
  ASSERT_EQ(import(file(lines, ".Q7M"), {"ＲＣ部位別基準マスター", "ＲＣ名称マスター"}, 7), 0) << messages();
  const auto standardsCount = platform::db::asInt(standards.query("SELECT COUNT(DISTINCT 計算基準) FROM 柱基準")[0][0]);
  ASSERT_GT(standardsCount, 0);
  // Per standard: 15 diameters for the columns and for each of the four beam kinds.
  EXPECT_EQ(platform::db::asInt(standards.query("SELECT COUNT(*) FROM 部位径別継手設定 WHERE 部位コード = 6")[0][0]), 15 * standardsCount);
  EXPECT_EQ(platform::db::asInt(standards.query("SELECT COUNT(*) FROM 部位径別継手設定 WHERE 部位コード = 8 AND 径 = 51 AND 継手タイプ = 2")[0][0]),
            standardsCount);
  EXPECT_EQ(platform::db::asInt(names.query("SELECT COUNT(*) FROM 躯体区分名称")[0][0]), 99);
}

// A row whose key has a Null field matches on the keys it gives; of the rows that match, only
// the first is written.
TEST_F(MasterMerge, OnlyTheFirstRowMatchingTheKeysGivenIsWritten) {
  Connection loss = master("ＲＣロス率マスター");
  const auto lossOf = [&](int diameter) {
    return asText(loss.query("SELECT ロス率 FROM ロス率 WHERE 材種コード = '1' AND 径 = ?1", {std::int64_t{diameter}})[0][0]);
  };
  const std::string before10 = lossOf(10), before13 = lossOf(13);
  const auto firstDiameter =
      platform::db::asInt(loss.query("SELECT 径 FROM ロス率 WHERE 材種コード = '1' ORDER BY rowid LIMIT 1")[0][0]);
  ASSERT_NE(firstDiameter, 10);
  const std::vector<std::string> lines{"[To8.0MDown]", "", "<ＲＣロス率マスター>", "[ロス率]", "\"材種コード\",\"径\",\"ロス率\"",
                                       "200,17,6", "\"1\",Null,5"};
  ASSERT_EQ(import(file(lines), {"ＲＣロス率マスター"}), 0) << messages();
  EXPECT_EQ(platform::db::asDouble(loss.query("SELECT ロス率 FROM ロス率 WHERE 材種コード = '1' AND 径 = ?1",
                                               {firstDiameter})[0][0]),
            5.0);
  EXPECT_EQ(lossOf(10), before10);
  EXPECT_EQ(lossOf(13), before13);
  int fives = 0;
  for (const auto& r : loss.query("SELECT ロス率 FROM ロス率")) fives += platform::db::asDouble(r[0]) == 5.0;
  EXPECT_EQ(fives, 1);
}

// The lines of a master not ticked (or of a name none of the twelve) are passed over unread: a
// damaged row there stops nothing, and the rows counted in a message are those read.
TEST_F(MasterMerge, TheLinesOfAMasterNotTickedArePassedOver) {
  const std::vector<std::string> head{"[To8.0MDown]", ""};
  const std::vector<std::string> weights{"<ＲＣ単重マスター>", "[単重]", "\"計算基準\",\"材種コード\",\"径\",\"重量\"", "3,200,17,6",
                                         "1,\"1\",10,1,2,3", "x", "[壊れた", "\"a\""};
  const std::vector<std::string> unknown{"<ＲＣ不明マスター>", "[何か]", "1,2"};
  const std::vector<std::string> loss{"<ＲＣロス率マスター>", "[ロス率]", "\"材種コード\",\"径\",\"ロス率\"", "200,17,6",
                                      "\"1\",10,7"};
  std::vector<std::string> lines = head;
  for (const auto* part : {&weights, &unknown, &loss}) lines.insert(lines.end(), part->begin(), part->end());
  Connection lossDb = master("ＲＣロス率マスター");
  ASSERT_EQ(import(file(lines), {"ＲＣロス率マスター"}), 0) << messages();
  EXPECT_EQ(platform::db::asDouble(lossDb.query("SELECT ロス率 FROM ロス率 WHERE 材種コード = '1' AND 径 = 10")[0][0]), 7.0);
  // A short row of the ticked master after a master not ticked: counted as the first row read,
  // told without an icon.
  lines = head;
  lines.insert(lines.end(), weights.begin(), weights.begin() + 4);
  lines.push_back("1,\"1\",10,1");
  lines.insert(lines.end(), loss.begin(), loss.end());
  lines.back() = "\"1\",10";
  prompt.shown.clear();
  EXPECT_EQ(import(file(lines), {"ＲＣロス率マスター"}), 1);
  ASSERT_EQ(prompt.shown.size(), 1u) << messages();
  EXPECT_EQ(prompt.shown[0].text, "1行目ﾃﾞｰﾀが不正です．");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::None);
  EXPECT_EQ(prompt.shown[0].title, "");
}

// The progress counts the rows read against the file's lines.
TEST_F(MasterMerge, TheProgressCountsTheRowsAgainstTheLines) {
  struct Recording : platform::progress::NullProgress {
    std::vector<std::string> items;
    void item(const std::string& text) override { items.push_back(text); }
  } shown;
  const std::vector<std::string> lines{"[To8.0MDown]", "", "<ＲＣロス率マスター>", "[ロス率]", "\"材種コード\",\"径\",\"ロス率\"",
                                       "200,17,6", "\"1\",10,7", "\"1\",13,8"};
  ASSERT_EQ(ex::importMasters({9, file(lines), dir.path() / "TEMP2", {"ＲＣロス率マスター"}}, opener(), prompt, shown), 0)
      << messages();
  EXPECT_EQ(shown.items, (std::vector<std::string>{"0 / 8", "1 / 8", "2 / 8"}));
}

// A 7.0 master file carries every column of its masters' tables but the last of 土工事科目
// (MR7用科目コード, its newest); 計算情報, whose last 41 columns a 7.0 master file would leave
// out, is held by no master exported.
TEST_F(MasterMerge, ASevenMasterFileLeavesOutOnlyTheEarthworkSubjectsNewestColumn) {
  const std::vector<std::string>& masters = ex::exportedMasters();
  master("ＲＣ土工事マスター").exec("INSERT INTO 土工事科目 (科目コード, 科目名称, MR7用科目コード) VALUES (1, '根切り', 11)");
  const std::vector<std::string> lines = exported(masters, 7);
  using platform::text::fullAsciiToHalf;
  std::string database, table;
  int sections = 0;
  bool earthwork = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {  // after the tag line and the empty one
    std::string name;
    const ex::LineKind kind = ex::lineKind(lines[i], &name);
    if (kind == ex::LineKind::Database) database = name;
    if (kind != ex::LineKind::Table) continue;
    EXPECT_NE(fullAsciiToHalf(name), fullAsciiToHalf("計算情報")) << database;
    // Written with the fixed column lists of the joint standards; a table without rows has no column line.
    if (name == "柱基準" || fullAsciiToHalf(name) == fullAsciiToHalf("梁基準２") || i + 1 >= lines.size() ||
        ex::lineKind(lines[i + 1]) != ex::LineKind::Other)
      continue;
    SCOPED_TRACE(database + " " + name);
    ASSERT_FALSE(database.empty());
    Connection db = master(database);
    std::vector<std::string> want;
    for (const std::string& c : db.columnNames(name)) want.push_back("\"" + c + "\"");
    if (fullAsciiToHalf(name) == fullAsciiToHalf("土工事科目")) {
      ASSERT_EQ(want.back(), "\"MR7用科目コード\"");
      want.pop_back();
      earthwork = true;
    }
    EXPECT_EQ(ex::splitRow(lines[i + 1]), want);
    ++sections;
  }
  EXPECT_GT(sections, 12);
  EXPECT_TRUE(earthwork);
  for (const std::string& m : masters) {
    Connection db = master(m);
    for (const std::string& t : db.tableNames()) EXPECT_NE(fullAsciiToHalf(t), fullAsciiToHalf("計算情報")) << m;
  }
}

TEST(MasterMergeKeys, EachMergedTableHasItsKeys) {
  EXPECT_EQ(ex::mergeKeys("ＲＣ単重マスター", "単重"), (std::vector<std::string>{"計算基準", "材種コード", "径"}));
  EXPECT_EQ(ex::mergeKeys("ＲＣ部位別基準マスター", "梁基準2"), std::vector<std::string>{"計算基準"});
  EXPECT_TRUE(ex::mergeKeys("ＲＣ名称マスター", "部位名称").empty());
  EXPECT_TRUE(ex::mergeKeys("ＲＣ単重マスター", "定着").empty());
}

}  // namespace
