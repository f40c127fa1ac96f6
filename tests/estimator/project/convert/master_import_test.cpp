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

class MasterImport : public ::testing::Test {
 protected:
  // The old masters of a version, one row in each table.
  void oldMasters(int version, const std::vector<std::string>& skip = {}) {
    for (const auto& place : cv::masterPlaces(version)) {
      if (std::find(skip.begin(), skip.end(), place.master) != skip.end()) continue;
      Connection db = convert::makeOldDatabase(cv::oldMasterFile(dir.path(), version, place.master), place.master, place.tables);
      for (const auto& t : place.tables) {
        const auto cols = db.columnNames(t);
        std::string names, values;
        for (std::size_t i = 0; i < cols.size(); ++i) {
          names += (i ? ", \"" : "\"") + cols[i] + "\"";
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

TEST_F(MasterImport, TheTickedMastersOnlyAreReplacedWithTheirLetterRows) {
  oldMasters(40);
  Connection anchorage = master("ＲＣ定着マスター");
  const std::int64_t anchorageBefore = count(anchorage, "SELECT count(*) FROM 定着");
  std::vector<std::pair<std::string, int>> steps;
  const auto r = cv::Master_ConvIn("1010100000", 40, dir.path(), f.catalogue(), prompt,
                                   [&](const std::string& caption, int percent) { steps.emplace_back(caption, percent); });
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(r.imported, (std::vector<std::string>{"ＲＣ部位別基準マスター", "ＲＣ単重マスター", "ＲＣロス率マスター"}));
  ASSERT_EQ(steps.size(), 9u);  // every place passes the progress, ticked or not
  EXPECT_EQ(steps.front().second, 20);
  EXPECT_EQ(steps.back().second, 100);
  Connection parts = master("ＲＣ部位別基準マスター");
  for (const char* t : {"階段基準", "基礎基準", "床基準", "柱基準", "壁基準", "梁基準", "梁基準２"})
    EXPECT_EQ(count(parts, std::string("SELECT count(*) FROM ") + t), 1) << t;
  // The old row and the letters A to Z for the fifteen diameters (five standards for weights).
  Connection weights = master("ＲＣ単重マスター");
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重"), 1 + 26 * 15 * 5);
  EXPECT_EQ(count(weights, "SELECT count(*) FROM 単重 WHERE 材種コード = 'Z' AND 径 = 51 AND 重量 = 0"), 5);
  Connection losses = master("ＲＣロス率マスター");
  EXPECT_EQ(count(losses, "SELECT count(*) FROM ロス率"), 1 + 390);
  EXPECT_EQ(count(losses, "SELECT count(*) FROM ロス率 WHERE ロス率 = 4"), 390);
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着"), anchorageBefore);  // not ticked
}

TEST_F(MasterImport, TheAnchorageMasterGetsItsLetterRows) {
  oldMasters(30);
  cv::Master_ConvIn("0100000000", 30, dir.path(), f.catalogue(), prompt);
  Connection anchorage = master("ＲＣ定着マスター");
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着"), 1 + 1100);
  EXPECT_EQ(count(anchorage, "SELECT count(*) FROM 定着 WHERE Ｓ４タイプ = 2 AND Ｓ４かつ長さ = 0 AND コンクリート強度 = 'T'"), 55);
}

TEST_F(MasterImport, AMissingOldMasterIsPassedOverAndAFailureKeepsTheMasterWhole) {
  oldMasters(35, {"ＲＣ単重マスター"});
  // An old hook table of another make than the current one: the import of that master fails.
  {
    Connection hooks = Connection::openFile(cv::oldMasterFile(dir.path(), 35, "ＲＣフックマスター"), true);
    hooks.exec("ALTER TABLE \"１８０\" ADD COLUMN a int");
    hooks.exec("ALTER TABLE \"１８０\" ADD COLUMN b int");
  }
  Connection hooks = master("ＲＣフックマスター");
  const std::int64_t hooksBefore = count(hooks, "SELECT count(*) FROM \"１８０\"");
  const auto r = cv::Master_ConvIn("1011100000", 35, dir.path(), f.catalogue(), prompt);
  ASSERT_GE(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].text, "Q35_ＲＣ単重マスターはアタッチされていないため変換できません。");
  EXPECT_NE(prompt.shown[1].text.find("Q35_ＲＣフックマスター"), std::string::npos);
  EXPECT_EQ(r.skipped, std::vector<std::string>{"ＲＣ単重マスター"});
  EXPECT_EQ(r.failed, "ＲＣフックマスター");
  EXPECT_EQ(count(hooks, "SELECT count(*) FROM \"１８０\""), hooksBefore);  // rolled back whole
  EXPECT_EQ(r.imported, std::vector<std::string>{"ＲＣ部位別基準マスター"});
}

}  // namespace
