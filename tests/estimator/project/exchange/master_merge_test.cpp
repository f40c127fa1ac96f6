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

TEST(MasterMergeKeys, EachMergedTableHasItsKeys) {
  EXPECT_EQ(ex::mergeKeys("ＲＣ単重マスター", "単重"), (std::vector<std::string>{"計算基準", "材種コード", "径"}));
  EXPECT_EQ(ex::mergeKeys("ＲＣ部位別基準マスター", "梁基準2"), std::vector<std::string>{"計算基準"});
  EXPECT_TRUE(ex::mergeKeys("ＲＣ名称マスター", "部位名称").empty());
  EXPECT_TRUE(ex::mergeKeys("ＲＣ単重マスター", "定着").empty());
}

}  // namespace
