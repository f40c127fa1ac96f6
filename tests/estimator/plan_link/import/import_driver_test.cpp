#include "estimator/plan_link/import/import_driver.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::plan_import {
namespace {

struct Progress : ImportProgress {
  void status(const std::string& t) override { statuses.push_back(t); }
  void progress(int v) override { values.push_back(v); }
  std::vector<std::string> statuses;
  std::vector<int> values;
};

std::string columnLine(const char* id, const char* line, const char* storey) {
  std::string s = std::string(id) + "\t\tC\tC1\t" + line + "\t" + storey + "\t\tX1\tY1\t";
  for (int i = 10; i <= 101; ++i) s += "\t";
  return s + "\n";
}

class ImportDriver : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    std::filesystem::create_directories(set);
    platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t1\n");
    p.row("柱拾い", {{"キー", "1"}, {"記号", "OLD"}});
    request.setFolder = set;
    request.setName = "P";
    request.flags = "01000000";
    request.clearRows = [this](platform::db::Connection& c, const std::string& flags) {
      cleared.push_back(flags);
      if (flagOn(flags, kFlagHashira)) c.exec("DELETE FROM 柱拾い");
    };
  }
  std::vector<std::string> marks() {
    std::vector<std::string> m;
    for (const auto& r : p.conn().query("SELECT 記号 FROM 柱拾い ORDER BY キー")) m.push_back(platform::db::asText(r[0]));
    return m;
  }
  tests::ExportProject p;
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
  EXPECT_EQ(marks(), (std::vector<std::string>{"X1 Y1", "C1      ", "C1      "}));
  EXPECT_EQ(progress.values, (std::vector<int>{20, 30, 40, 60, 70, 80, 90, 100}));
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"伏図データ取込み準備中", "柱データ取込み中"}));
}

TEST_F(ImportDriver, MissingFileAskedBeforeAnythingIsCleared) {
  prompt.answers.push_back(shell::PromptAnswer::Cancel);
  EXPECT_FALSE(CadData_In(p.conn(), request, prompt, progress).done);
  EXPECT_TRUE(cleared.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("P_柱.CSV"), std::string::npos);

  prompt.answers.push_back(shell::PromptAnswer::Ok);
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "00000000");
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});  // the element without its file keeps its rows
}

TEST_F(ImportDriver, AFailingInsertLeavesEveryTableAsBefore) {
  platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F") + columnLine("2", "1", " 1"));
  p.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱拾い WHEN NEW.ＩＤ LIKE '%2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_FALSE(out.done);
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.back().text.find("refused"), std::string::npos);
}

TEST_F(ImportDriver, ElementsNotImportableYetKeepTheirRows) {
  request.flags = "00100001";
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.notBuilt, std::vector<int>{kFlagHari});
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0], "00000001");
}

TEST_F(ImportDriver, BadBytesNameTheFileAndSkipTheElement) {
  { std::ofstream(set / "P_柱.csv", std::ios::binary) << "1\t\x81\x7f\n"; }
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.flags, "00000000");
  EXPECT_EQ(marks(), std::vector<std::string>{"OLD"});  // read before anything is cleared: its rows stay
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.back().text.find("P_柱.csv"), std::string::npos);
}

}  // namespace
}  // namespace estimator::plan_link::plan_import

namespace estimator::plan_link::plan_import {
namespace {

// A column line with build-out on face 1 (150 on 600).
std::string thickenedLine() {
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
  s.pop_back();
  return s + "\n";
}

TEST_F(ImportDriver, BuildoutRowsAfterTheColumnTitleAndStockLengthZeroTold) {
  platform::text::writeCp932File(set / "P_柱.csv", thickenedLine());
  p.row("柱フカシ基準", {{"キー", "1"}, {"主筋径タイプ", "1"}, {"主筋固定径", "19"}, {"主筋鉄筋名称", "SD "},
                        {"最小フカシ厚", " 100"}, {"最小フカシ厚２", " 200"}, {"主筋真数タイプ", "2"}, {"主筋真数固定本数", " 4"}});
  request.flags = "01000001";
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  ASSERT_TRUE(out.done);
  const auto rows = p.conn().query("SELECT 部位, 場所名, コンクリートＨ, 径１, 真数 FROM 雑拾いＡ ORDER BY キー");
  ASSERT_EQ(rows.size(), 2u);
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
}  // namespace estimator::plan_link::plan_import
