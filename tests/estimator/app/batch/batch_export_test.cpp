// vudadi-batch export over a real server root: a report CSV into the file named, nothing
// written for a project without divisions (an old file stays), the project as an older
// version's file, and the usage of the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/old_layouts.h"
#include "platform/text/cp932.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xlsx_readback.h"

namespace {

using namespace estimator::app::batch;
using Args = std::vector<std::string>;

constexpr const char* kProject = tests::ServerFixture::kProjectName;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class BatchExport : public ::testing::Test {
 protected:
  BatchExport() {
    auto db = server.catalogue().open(std::string("Q80_") + kProject);
    db.exec("DELETE FROM 物件概要３躯体区分");
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (1, '1', '1F', '1F')");
    db.exec("INSERT INTO 階別集計 (階コード, 部材コード, 連番, コンクリート強度, 数量, ロス率, 躯体区分コード, PC区分コード, 地下地上区分) "
            "VALUES (1, 1, 1, 'A', 2.5, 0, 1, 0, 1)");
  }
  int run(const Args& rest, std::string* err = nullptr) {
    Args args{"export", "--root", server.root().string(), "--user", "admin"};
    args.insert(args.end(), rest.begin(), rest.end());
    std::istringstream in;
    std::ostringstream out, errs;
    BatchIo io{in, out, errs, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch(args, io, steps);
    if (err) *err = errs.str();
    lastOut = out.str();
    return code;
  }
  tests::ServerFixture server{true};
  tests::TempDir dir;
  estimator::shell::run::StepRegistry steps;
  std::string lastOut;
};

TEST_F(BatchExport, WritesTheReportIntoTheFile) {
  const auto file = dir / "floor.csv";
  std::string err;
  EXPECT_EQ(run({kProject, "--csv", "2", "--out", file.string()}, &err), kExitCalculated) << err;
  EXPECT_NE(lastOut.find("\twritten\t"), std::string::npos) << lastOut;
  EXPECT_NE(bytesOf(file).find("\"1F\",\"2.50\"\r\n"), std::string::npos) << bytesOf(file);
  EXPECT_TRUE(server.basicInfo().query("SELECT * FROM 排他共通").empty());  // logged out
  // no division selected: nothing written, the file as it was
  server.catalogue().open(std::string("Q80_") + kProject).exec("UPDATE 物件概要３躯体区分 SET 選択区分 = 0");
  std::ofstream(file, std::ios::binary) << "old";
  EXPECT_EQ(run({kProject, "--csv", "2", "--out", file.string()}), kExitFailed);
  EXPECT_NE(lastOut.find("\tnothing-written\t"), std::string::npos) << lastOut;
  EXPECT_EQ(bytesOf(file), "old");
}

TEST_F(BatchExport, ListsEveryTableIntoTheFolder) {
  std::string err;
  EXPECT_EQ(run({kProject, "--list", "--out", dir.path().string()}, &err), kExitCalculated) << err;
  EXPECT_NE(lastOut.find("\tlisted\t"), std::string::npos) << lastOut;
  const auto lines = platform::text::readCp932Lines(dir / (std::string(kProject) + "(階基準).csv"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("\"キー\",", 0), 0u) << lines[0];
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"1F\",\"1F\"") != std::string::npos; }),
            lines.end());
}

TEST_F(BatchExport, TheCostEstimatingFileInEitherVersion) {
  server.catalogue().open(std::string("Q80_") + kProject).exec(
      "INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  for (const auto& [version, size] : {std::pair{"2", 502u}, std::pair{"7", 2818u}}) {
    const auto file = dir / (std::string("MRSTDW") + version + ".TXT");
    std::string err;
    EXPECT_EQ(run({kProject, "--meridan", version, "--out", file.string()}, &err), kExitCalculated) << err;
    // No exterior works: nothing more to write, no call for a calculation.
    EXPECT_NE(err.find("外構部材別集計に出力するデータはありません（外構なし）。"), std::string::npos) << err;
    EXPECT_EQ(err.find("再計算"), std::string::npos) << err;
    EXPECT_EQ(std::filesystem::file_size(file) % size, 0u);
    EXPECT_EQ(std::filesystem::file_size(file) / size, 4u) << "header, section, work, item";
  }
}

TEST_F(BatchExport, TheCostEstimatingFileWithAHandTakeoffSheetsEarthwork) {
  auto db = server.catalogue().open(std::string("Q80_") + kProject);
  db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  db.exec("DELETE FROM 土工事科目");
  db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称, MR7用科目コード) VALUES ('5', '掘削', NULL)");
  db.exec("DELETE FROM 手拾い０３科目");
  db.exec("INSERT INTO 手拾い０３科目 (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES (5, 1, '掘削', '機械', 17.5, 'm3', NULL)");
  db.exec("DELETE FROM 手拾い一覧 WHERE キー IN (3, 4)");
  db.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 名称) VALUES (3, 1, 1, '土工事'), (4, 1, 2, '  ')");
  const auto file = dir / "MRSTDW2.TXT";
  std::string err;
  EXPECT_EQ(run({kProject, "--meridan", "2", "--hand-sheet", "3", "--out", file.string()}, &err), kExitCalculated) << err;
  // header, section, the concrete work and the account's work, the concrete item and the line
  EXPECT_EQ(std::filesystem::file_size(file) / 502u, 6u);
  EXPECT_NE(bytesOf(file).find(platform::text::utf8ToCp932("機械")), std::string::npos);
  // a sheet without a name, as the dialog would not offer it: failed, the file as it was
  std::ofstream(file, std::ios::binary) << "old";
  EXPECT_EQ(run({kProject, "--meridan", "2", "--hand-sheet", "4", "--out", file.string()}, &err), kExitFailed);
  EXPECT_NE(err.find("手拾いシート 4"), std::string::npos) << err;
  EXPECT_EQ(bytesOf(file), "old");
}

TEST_F(BatchExport, TheWorkbookOfTheTickedReports) {
  auto db = server.catalogue().open(std::string("Q80_") + kProject);
  db.exec("INSERT INTO 部位別集計 (部位コード, 部材コード, 連番, コンクリート強度, 数量, ロス率, 躯体区分コード, PC区分コード) "
          "VALUES (1, 1, 1, 'A', 2.5, 0, 1, 0)");
  db.exec("DELETE FROM 部位名称");
  db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (1, 'F', '基　礎', 1, 0)");
  if (db.query("SELECT 1 FROM 印刷情報").empty()) db.exec("INSERT INTO 印刷情報 (キー) VALUES (1)");
  db.exec("UPDATE 印刷情報 SET 部位別集計表 = 1");
  // the template goes into the data folder when it is missing there
  const tests::TempDir data;
  ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  const auto file = dir / "totals.xls";
  std::string err;
  const int code = run({kProject, "--excel", "--out", file.string()}, &err);
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(code, kExitCalculated) << err << lastOut;
  EXPECT_NE(lastOut.find("\twritten\t"), std::string::npos) << lastOut;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "vudadi" / std::filesystem::path(u8"帳票テンプレート.xlsx")));
  const auto book = tests::readXlsx(dir / "totals.xlsx");  // a typed .xls becomes .xlsx
  if (!book.available) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(book.failure.empty()) << book.failure;
  EXPECT_EQ(book.sheets, std::vector<std::string>{"部位別集計表(1)"});
  EXPECT_EQ(book.value("部位別集計表(1)", "A8"), "基礎");
  EXPECT_EQ(book.value("部位別集計表(1)", "B8"), "2.5");
}

// After a run that did not finish (code 4) no export reads the results: each is refused naming
// the run's state and writes nothing; the lists of the input stay available.
TEST_F(BatchExport, AfterARunThatDidNotFinishTheResultsAreRefused) {
  auto db = server.catalogue().open(std::string("Q80_") + kProject);
  db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  if (db.query("SELECT 1 FROM 印刷情報").empty()) db.exec("INSERT INTO 印刷情報 (キー) VALUES (1)");
  db.exec("UPDATE 印刷情報 SET 部位別集計表 = 1");
  db.exec("DELETE FROM バージョン");
  db.exec("INSERT INTO バージョン (キー, チェック計算フラグ) VALUES (1, 4)");
  const tests::TempDir data;
  ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  for (const Args& kind : {Args{"--csv", "2"}, Args{"--meridan", "2"}, Args{"--excel"}}) {
    SCOPED_TRACE(kind[0]);
    const auto file = dir / ("out" + kind[0] + (kind[0] == "--excel" ? ".xlsx" : ".txt"));
    Args args{kProject};
    args.insert(args.end(), kind.begin(), kind.end());
    args.insert(args.end(), {"--out", file.string()});
    std::string err;
    EXPECT_EQ(run(args, &err), kExitFailed);
    EXPECT_NE((err + lastOut).find("計算時キャンセル。"), std::string::npos) << err << lastOut;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  ::unsetenv("XDG_DATA_HOME");
  std::string err;
  EXPECT_EQ(run({kProject, "--list", "--out", dir.path().string()}, &err), kExitCalculated) << err;
  db.exec("UPDATE バージョン SET チェック計算フラグ = 1");
  EXPECT_EQ(run({kProject, "--csv", "2", "--out", (dir / "after.csv").string()}, &err), kExitCalculated) << err;
}

// The project as a database file of an older version, into the folder named: the project's name
// after the version's prefix, or --name; a file of the name is replaced by the whole new one. What
// the old layout has no place for (a 雑拾い row's 真数長さ) is said on standard error, and the file
// is written.
TEST_F(BatchExport, TheProjectAsAnOlderVersionsFileIntoTheFolder) {
  server.catalogue().open(std::string("Q80_") + kProject).exec("INSERT INTO 雑拾い (キー, 真数長さ) VALUES (1, '  1200')");
  for (const char* version : {"30", "35", "40"}) {
    SCOPED_TRACE(version);
    std::string err;
    EXPECT_EQ(run({kProject, "--old-version", version, "--out", dir.path().string()}, &err), kExitCalculated) << err;
    EXPECT_NE(lastOut.find("\twritten\t"), std::string::npos) << lastOut;
    EXPECT_NE(err.find(std::string(kProject) + ": 旧バージョンの形式にないため出力しなかった値があります:\n「雑拾い」の「真数長さ」 1 行（キー 1）"),
              std::string::npos)
        << err;
    const auto file = dir / (std::string("Q") + version + "_" + kProject + ".mdf");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    platform::db::Connection db = platform::db::Connection::openReader(file);
    EXPECT_TRUE(estimator::data::old_layout::matchesTemplate(db, std::stoi(version)));
    EXPECT_EQ(db.query("SELECT * FROM 階基準 WHERE 階垂直 = '1F'").size(), 1u);
  }
  std::ofstream(dir / "Q30_別名.mdf", std::ios::binary) << "old";
  std::string err;
  EXPECT_EQ(run({kProject, "--old-version", "30", "--name", "別名", "--out", dir.path().string()}, &err), kExitCalculated) << err;
  platform::db::Connection db = platform::db::Connection::openReader(dir / "Q30_別名.mdf");
  EXPECT_TRUE(estimator::data::old_layout::matchesTemplate(db, 30));
  EXPECT_TRUE(server.basicInfo().query("SELECT * FROM 排他共通").empty());  // logged out
}

// The copy only reads the project, but opening it the batch writes what the program writes: the
// upgrade's due steps (a table of 計算書鉄筋名称 holding some of the standard rows gets the rest)
// and the print lock, set while it exports and emptied after.
TEST_F(BatchExport, TheOlderVersionsExportOpensTheProjectAsTheProgramDoes) {
  platform::db::Connection project = server.catalogue().open(std::string("Q80_") + kProject);
  const auto barNames = [&] { return project.query("SELECT 部位コード, 番号 FROM 計算書鉄筋名称").size(); };
  project.exec("DELETE FROM 計算書鉄筋名称");
  project.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) VALUES (1, 1, '主筋', '主筋', '')");
  ASSERT_EQ(barNames(), 1u);
  std::string err;
  EXPECT_EQ(run({kProject, "--old-version", "40", "--out", dir.path().string()}, &err), kExitCalculated) << err;
  EXPECT_GT(barNames(), 1u) << "the upgrade gave back the standard rows the table lacked";
  EXPECT_EQ(project.query("SELECT 標準名称 FROM 計算書鉄筋名称 WHERE 部位コード = 1 AND 番号 = 2").size(), 1u);
  EXPECT_EQ(platform::db::asText(project.query("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 1 AND 番号 = 1")[0][0]), "主筋")
      << "a row already there stays as it was";
  const platform::db::Rows lock = project.query("SELECT 印刷 FROM 物件排他 WHERE キー = 1");
  ASSERT_EQ(lock.size(), 1u);
  EXPECT_EQ(platform::db::asText(lock[0][0]), "") << "the print lock was taken and emptied";
}

// --name and --out of an older version's file as the screen takes them: a typed ".mdf" is the
// file's own, a name of more than 40 bytes is refused as the screen refuses it, and so is a second
// --name; a folder that is missing, a file or not writable is said in Japanese with the folder and
// the reason, without the usage (the command was well formed), and makes nothing.
TEST_F(BatchExport, TheOlderVersionsNameAndFolderAsTheScreenTakesThem) {
  const std::string folder = dir.path().string();
  const std::string file = (dir / "a.txt").string();
  std::ofstream(file) << "x";
  const std::string forty = "あいうえおかきくけこさしすせそたちつてと";  // 20 full-width characters
  struct Case {
    Args args;
    int code;
    const char* made;  // the file made, "" none
    std::string said;  // on standard error
  };
  const Case cases[] = {
      {{"--name", "x.mdf", "--out", folder}, kExitCalculated, "Q30_x.mdf", ""},
      {{"--name", "y.MDF", "--out", folder}, kExitCalculated, "Q30_y.mdf", ""},
      {{"--name", forty, "--out", folder}, kExitCalculated, "", ""},
      {{"--name", forty + "a", "--out", folder}, kExitUsage, "", "--name takes at most 40 bytes"},
      {{"--name", ".mdf", "--out", folder}, kExitUsage, "", "not a file name"},
      // A control character of any range, as the exchange export refuses it.
      {{"--name", "a\x01" "b", "--out", folder}, kExitUsage, "", "not a file name"},
      {{"--name", "a\xc2\x85" "b", "--out", folder}, kExitUsage, "", "not a file name"},
      {{"--name", "a\xc2\x9f", "--out", folder}, kExitUsage, "", "not a file name"},
      {{"--name", "a", "--name", "b", "--out", folder}, kExitUsage, "", "give one --name"},
      {{"--out", folder + "/missing"}, kExitFailed, "", "出力先のフォルダ「" + folder + "/missing」がありません。"},
      {{"--out", file}, kExitFailed, "", "出力先「" + file + "」はフォルダではありません。"},
      // Not writable (as root too, /proc takes no folder).
      {{"--out", "/proc"}, kExitFailed, "", "出力先のフォルダ「/proc」に"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    Args args{kProject, "--old-version", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string err;
    EXPECT_EQ(run(args, &err), c.code) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(err.find("usage:") != std::string::npos, c.code == kExitUsage) << err;
    EXPECT_EQ(err.find("temporary folder"), std::string::npos) << err;
    if (*c.made) {
      EXPECT_TRUE(std::filesystem::is_regular_file(dir / c.made));
      std::filesystem::remove(dir / c.made);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Q30_x.mdf.mdf"));
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / ("Q30_" + forty + ".mdf")));
  std::filesystem::remove(dir / ("Q30_" + forty + ".mdf"));
  std::filesystem::remove(file);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(BatchExport, WrongUsage) {
  const std::string out = (dir / "x.csv").string();
  const std::vector<Args> cases{{kProject, "--out", out},
                                {kProject, "--csv", "28", "--out", out},
                                {kProject, "--csv", "x", "--out", out},
                                {kProject, "--csv", "2"},
                                {kProject, "第二", "--csv", "2", "--out", out},
                                {kProject, "--csv", "2", "--out", "/nonexistent/dir/x.csv"},
                                {kProject, "--csv", "2", "--csv", "0", "--out", out},
                                {kProject, "--csv", "2", "--list", "--out", out},
                                {kProject, "--list", "--out", out},
                                {kProject, "--meridan", "5", "--out", out},
                                {kProject, "--meridan", "2", "--hand-sheet", "21", "--out", out},
                                {kProject, "--meridan", "2", "--hand-sheet", "1", "--hand-sheet", "2", "--out", out},
                                {kProject, "--csv", "2", "--hand-sheet", "1", "--out", out},
                                {kProject, "--excel", "--csv", "2", "--out", out},
                                {kProject, "--old-version", "31", "--out", dir.path().string()},
                                {kProject, "--old-version", "30", "--name", "a/b", "--out", dir.path().string()},
                                {kProject, "--csv", "2", "--name", "x", "--out", out}};
  for (const auto& args : cases) {
    std::string err;
    EXPECT_EQ(run(args, &err), kExitUsage) << args[1] << " " << args.back();
    EXPECT_NE(err.find("vudadi-batch export"), std::string::npos) << err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
