// The import of a version 3.0, 3.5 or 4.0 project: what the new project holds, what each version
// adds, and that a refused or failed import leaves nothing of the new project. Built again for the
// server engine (VUDADI_TEST_ON_SERVER), the new project is made on a server database holding the
// fixture root's databases, the old project still a file.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/project_register.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/estimator/project/standards_copy/copy_fixture.h"
#include "tests/support/kill_run.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "estimator/project/operations/server_projects.h"
#include "tests/support/server_copy.h"
#endif

namespace {

using namespace tests;
using tests::convert::count;
namespace cv = estimator::project::convert;
namespace np = estimator::project::new_project;
using estimator::project::ConnectionState;
using platform::db::asText;

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OldImport : public ::testing::Test {
 protected:
  OldImport() : state(f.state("admin")) {
    state.ProjectDbName.clear();
#ifdef VUDADI_TEST_ON_SERVER
    copy = std::make_unique<ServerCopy>(f.catalogue(), "vudadi_convert_");
    onServer = copy->catalogue("admin");
#endif
  }
  // The catalogue the new project is made in: the root's, or the server's.
  platform::db::Catalogue& catalogue() { return onServer ? *onServer : f.catalogue(); }
  Connection basicInfo() { return catalogue().open(estimator::project::kBasicInfo); }

  // An old project of the version with the rows the cases look at.
  std::filesystem::path oldProject(int version, const std::string& name, const std::vector<std::string>& without = {}) {
    const std::string db = "Q" + std::to_string(version) + "_" + name;
    const std::filesystem::path file = dir.path() / (db + ".mdf");
    std::vector<std::string> tables = cv::Table_NameSet(version);
    if (version != 30)
      for (const std::string& t : cv::Table_NameSet2()) tables.push_back(t);
    for (auto& t : tables)
      for (const auto& w : without)
        if (t == w) t.clear();
    Connection old = convert::makeOldDatabase(file, std::string(estimator::data::templateName()), tables);
    old.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, 'O''Brien邸')");
    old.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 2)");
    old.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分) VALUES ('1', 'SD295', 'SD295', 1, 0, 1)");
    old.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分) VALUES ('A', '自社A', '自社A', 1, 0, 1)");
    old.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'C''1')");
    old.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'C1')");
    old.exec("INSERT INTO 壁拾い (キー, 記号) VALUES (1, 'W1')");
    old.exec("INSERT INTO 計算情報 (キー, 壁計算) VALUES (1, 1)");
    old.exec("INSERT INTO バージョン (キー, 作成メジャー) VALUES (1, 3)");
    old.exec("INSERT INTO 物件排他 (キー, 計算) VALUES (1, 'someone')");
    if (version == 40) old.exec("INSERT INTO パラペットリスト (キー) VALUES (1)");
    if (version != 30) {
      old.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (1, 'RB')");
      old.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) VALUES (1, 1, 'ﾍﾞｰｽ筋', 'ﾍﾞｰｽ筋', 'B')");
    }
    return file;
  }

  int import(const std::filesystem::path& file, const std::string& oldDb, const std::string& newName) {
    np::NewProjectEnvironment env{state, catalogue(), prompt, progress};
#ifdef VUDADI_TEST_ON_SERVER
    env.server = estimator::project::operations::serverProjectsOpener(catalogue(), copy->address(), copy->login());
#endif
    return cv::Bukken_ConvIn({file, oldDb, newName}, env);
  }
  Connection project(const std::string& name) { return catalogue().open("Q80_" + name); }
  void expectNoProject(const std::string& name) {
    EXPECT_FALSE(catalogue().find("Q80_" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(state.serverPath(state.CurrentFolder) / ("Q80_" + name + ".mdf")));
    Connection basic = basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, name));
    // Nor the file it was built in.
    for (const auto& e : std::filesystem::directory_iterator(state.serverPath(state.CurrentFolder)))
      EXPECT_EQ(e.path().filename().string().find("Q80_" + name), std::string::npos) << e.path();
  }
  std::string lastMessage() const { return prompt.shown.empty() ? "" : prompt.shown.back().text; }

  ServerFixture f;
  ConnectionState state;
  ScriptedPrompt prompt;
  // The steps the progress showed, each with the percent set after it.
  struct Steps : platform::progress::NullProgress {
    std::vector<std::pair<std::string, int>> shown;
    std::string last;
    void detail(const std::string& text) override { last = text; }
    void setPercent(int percent) override { shown.emplace_back(last, percent); }
  } progress;
  TempDir dir;
#ifdef VUDADI_TEST_ON_SERVER
  std::unique_ptr<ServerCopy> copy;
#endif
  std::unique_ptr<platform::db::Catalogue> onServer;
};

TEST_F(OldImport, AVersion30ProjectBecomesACurrentProjectCataloguedAndRegistered) {
  const auto file = oldProject(30, "旧物件");
  const std::string before = bytesOf(file);
  ASSERT_EQ(import(file, "Q30_旧物件", "新物件"), 0) << lastMessage();
  EXPECT_TRUE(prompt.shown.empty()) << lastMessage();
  EXPECT_EQ(bytesOf(file), before);  // the old file is only read
  Connection basic = basicInfo();
  EXPECT_TRUE(estimator::project::DataTbl_Find(basic, "新物件"));
  Connection p = project("新物件");
  // Rows as the old version stored them, apostrophes included.
  EXPECT_EQ(asText(p.query("SELECT 工事名称 FROM 物件概要１")[0][0]), "O'Brien邸");
  EXPECT_EQ(asText(p.query("SELECT 記号 FROM 柱リスト")[0][0]), "C'1");
  // The later fields are blank, the by-name copies' new fields too.
  EXPECT_EQ(asText(p.query("SELECT 拘束筋長さ FROM 柱リスト")[0][0]), "    ");
  EXPECT_EQ(asText(p.query("SELECT 型枠Ｙ② FROM 柱拾い")[0][0]), " ");
  EXPECT_EQ(asText(p.query("SELECT スリット下長さ FROM 壁拾い")[0][0]), "      ");
  // A fresh version row and lock row.
  EXPECT_EQ(p.query("SELECT * FROM バージョン").size(), 1u);
  EXPECT_EQ(p.query("SELECT 作成リビジョン FROM バージョン")[0].integer("作成リビジョン"), 19);
  EXPECT_EQ(p.query("SELECT * FROM 物件排他 WHERE 計算 IS NULL OR 計算 = ''").size(), 1u);
  // The letter-coded materials of the masters beside the old digits; the project's own A stays.
  EXPECT_EQ(count(p, "SELECT count(*) FROM 物件概要３鉄筋 WHERE 材種コード = 'A'"), 1);
  EXPECT_EQ(asText(p.query("SELECT 標準名称 FROM 物件概要３鉄筋 WHERE 材種コード = 'A'")[0][0]), "自社A");
  EXPECT_GT(count(p, "SELECT count(*) FROM 物件概要３鉄筋 WHERE 材種コード = 'K'"), 0);
  Connection anchorage = catalogue().open(estimator::project::kAnchorageMaster);
  EXPECT_EQ(count(p, "SELECT count(*) FROM 物件概要４ WHERE 材種コード = 'B'"),
            count(anchorage, "SELECT count(*) FROM 定着 WHERE 計算基準 = 2 AND 材種コード = 'B'"));
  // 雑基準 follows the company's standard 2; version 3.0 has no parapet tables.
  EXPECT_EQ(p.query("SELECT * FROM 雑基準").size(), 1u);
  EXPECT_EQ(p.query("SELECT * FROM パラペットリスト").size(), 0u);
  // The two services of a new project filled the further tables.
  EXPECT_EQ(count(p, "SELECT count(*) FROM 手拾い一覧"), 20);
  EXPECT_EQ(p.query("SELECT * FROM オプション").size(), 1u);
}

TEST_F(OldImport, Version40CopiesItsParapetTablesAnd35GetsItsParapetNames) {
  ASSERT_EQ(import(oldProject(40, "四"), "Q40_四", "四"), 0) << lastMessage();
  Connection p40 = project("四");
  EXPECT_EQ(p40.query("SELECT * FROM パラペットリスト").size(), 1u);
  EXPECT_EQ(count(p40, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 14"), 0);
  EXPECT_EQ(asText(p40.query("SELECT 主筋継手長さ FROM 梁フカシ基準")[0][0]), " S1");

  ASSERT_EQ(import(oldProject(35, "三五"), "Q35_三五", "三五"), 0) << lastMessage();
  Connection p35 = project("三五");
  EXPECT_EQ(count(p35, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 14"), 9);
  EXPECT_EQ(count(p35, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 1"), 1);
  EXPECT_EQ(asText(p35.query("SELECT ＳＴ継手長さ FROM 梁フカシ基準")[0][0]), " S1");
  EXPECT_EQ(p35.query("SELECT * FROM パラペットリスト").size(), 0u);
}

// 雑基準: a 4.0 file carries the project's own, which stays; the versions before it had none,
// nor has a 4.0 file whose table is empty: those get the company master's of the standard.
TEST_F(OldImport, AVersion40ProjectKeepsItsOwnMiscStandard) {
  Connection parts = catalogue().open(estimator::project::kPartStandardMaster);
  const std::string masters = asText(parts.query("SELECT 縦筋定着長さ FROM 雑基準 WHERE 計算基準 = 2")[0][0]);
  ASSERT_NE(masters, "777");
  struct Case {
    int version;
    bool ownRow;
    std::string expected;
  };
  int n = 0;
  for (const Case& c : {Case{40, true, "777"}, Case{40, false, masters}, Case{35, false, masters}}) {
    SCOPED_TRACE(std::to_string(c.version) + (c.ownRow ? " own" : " none"));
    const std::string name = "雑" + std::to_string(++n);
    const std::string oldDb = "Q" + std::to_string(c.version) + "_" + name;
    const auto file = oldProject(c.version, name);
    if (c.ownRow) {
      Connection old = Connection::openFile(file, false);
      old.exec("INSERT INTO 雑基準 (キー, 縦筋定着長さ, 縦筋定着記号) VALUES (1, 777, 'L')");
    }
    ASSERT_EQ(import(file, oldDb, name), 0) << lastMessage();
    Connection p = project(name);
    ASSERT_EQ(count(p, "SELECT count(*) FROM 雑基準"), 1);
    EXPECT_EQ(asText(p.query("SELECT 縦筋定着長さ FROM 雑基準")[0][0]), c.expected);
    if (c.ownRow) {
      EXPECT_EQ(asText(p.query("SELECT 縦筋定着記号 FROM 雑基準")[0][0]), "L");
    }
  }
}

// The progress of every version's import: "ＤＢ複写中" at 5 % while the template is copied,
// then the tables' groups from "概要" at 10 % to "その他" at 90 %.
TEST_F(OldImport, TheProgressShowsTheCopyOfTheDatabaseFirst) {
  using Step = std::pair<std::string, int>;
  const std::vector<Step> groups = {{"ＤＢ複写中", 5}, {"概要", 10}, {"基準", 10}, {"基礎", 20}, {"柱", 30},
                                    {"梁", 40}, {"床", 50}, {"壁", 60}, {"階段", 70}, {"雑", 80}, {"その他", 90}};
  for (const int version : {30, 35, 40}) {
    SCOPED_TRACE(version);
    progress.shown.clear();
    const std::string name = "進" + std::to_string(version);
    ASSERT_EQ(import(oldProject(version, name), "Q" + std::to_string(version) + "_" + name, name), 0) << lastMessage();
    std::vector<Step> shown;
    for (const Step& s : progress.shown)
      if (shown.empty() || shown.back() != s) shown.push_back(s);
    ASSERT_GE(shown.size(), groups.size());
    EXPECT_EQ(std::vector<Step>(shown.begin(), shown.begin() + groups.size()), groups);
  }
}

// What a project left of itself without its catalogue and register rows (its data file in the
// folder; on the server engine its schema) is no project to replace, but its name is not free:
// the import is refused before the template is copied, naming what is left and the data-list
// check and the repair that take it back, and that stays as it was.
TEST_F(OldImport, ANameLeftWithoutItsProjectIsRefusedBeforeTheCopy) {
  const auto file = oldProject(30, "残");
  ASSERT_EQ(import(file, "Q30_残", "残"), 0) << lastMessage();
  project("残").exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
  basicInfo().exec("DELETE FROM DATATBL WHERE 物件名 = '残'");
#ifdef VUDADI_TEST_ON_SERVER
  basicInfo().exec("DELETE FROM public.vudadi_databases WHERE name = lower('Q80_残')");
  const std::string left = "データベース「Q80_残」がサーバーに残っています。\n物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
#else
  ASSERT_EQ(catalogue().detach("Q80_残"), platform::db::DetachResult::Detached);
  const std::string left = "ファイル「Q80_残.mdf」がフォルダに残っています。\n物件一覧に無い時は、このフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
#endif
  prompt.shown.clear();
  progress.shown.clear();
  EXPECT_EQ(import(file, "Q30_残", "残"), cv::kNameRefused);
  ASSERT_EQ(prompt.shown.size(), 1u) << lastMessage();
  EXPECT_EQ(lastMessage(), "データベースが不正です。修復して下さい。\n物件「残」の" + left);
  EXPECT_TRUE(progress.shown.empty());
  EXPECT_FALSE(catalogue().find("Q80_残"));
  Connection basic = basicInfo();
  EXPECT_FALSE(estimator::project::DataTbl_Find(basic, "残"));
#ifdef VUDADI_TEST_ON_SERVER
  copy->own().repair("Q80_残", state.CurrentFolder);
#else
  catalogue().attach("Q80_残", platform::db::FolderKind::Current, state.CurrentFolder);
#endif
  EXPECT_EQ(asText(project("残").query("SELECT 工事名称 FROM 物件概要１")[0][0]), "残り");
}

// A name already taken: いいえ to replacing its project leaves it as it was and tells the
// caller the name was not taken (the screen asks for another); はい replaces it.
TEST_F(OldImport, ANameNotTakenIsToldApartFromAFailure) {
  const auto file = oldProject(30, "重");
  ASSERT_EQ(import(file, "Q30_重", "重"), 0) << lastMessage();
  project("重").exec("UPDATE 物件概要１ SET 工事名称 = '今の重'");
  prompt.shown.clear();
  prompt.answers = {estimator::shell::PromptAnswer::No};
  EXPECT_EQ(import(file, "Q30_重", "重"), cv::kNameRefused);
  EXPECT_EQ(lastMessage(), "「重」は既に存在します。上書きしますか？");
  EXPECT_EQ(asText(project("重").query("SELECT 工事名称 FROM 物件概要１")[0][0]), "今の重");
  prompt.answers = {estimator::shell::PromptAnswer::Yes};
  EXPECT_EQ(import(file, "Q30_重", "重"), 0) << lastMessage();
  EXPECT_EQ(asText(project("重").query("SELECT 工事名称 FROM 物件概要１")[0][0]), "O'Brien邸");
}

struct Refusal {
  const char* oldDb;
  const char* expected;
};

TEST_F(OldImport, ANameOfAnotherVersionOrAFileThatIsNoDatabaseIsRefusedAndNothingMade) {
  const auto file = oldProject(30, "名");
  const Refusal cases[] = {{"Q50_名", "ZAV/RC Ver3.0 Ver3.5 Ver4.0の形式ではありません。"},
                           {"Q30_../名", "ZAV/RC Ver3.0 Ver3.5 Ver4.0の形式ではありません。"}};
  for (const Refusal& c : cases) {
    prompt.shown.clear();
    EXPECT_EQ(import(file, c.oldDb, "新"), 1) << c.oldDb;
    EXPECT_EQ(lastMessage(), c.expected) << c.oldDb;
    expectNoProject("新");
  }
  const auto text = dir.path() / "Q30_文書.mdf";
  std::ofstream(text) << "this is no database";
  for (const auto& bad : {text, dir.path() / "Q30_無い.mdf"}) {
    prompt.shown.clear();
    EXPECT_EQ(import(bad, bad.stem().string(), "新"), 1);
    EXPECT_NE(lastMessage().find(bad.filename().string()), std::string::npos) << lastMessage();
    expectNoProject("新");
  }
  // A database without the version table is not an old project.
  const auto empty = dir.path() / "Q30_空.mdf";
  { Connection e = Connection::openFile(empty, false); e.exec("CREATE TABLE x (a int)"); }
  prompt.shown.clear();
  EXPECT_EQ(import(empty, "Q30_空", "新"), 1);
  EXPECT_EQ(lastMessage(), "ZAV/RC Ver3.0 Ver3.5 Ver4.0の形式ではありません。");
  expectNoProject("新");
}

// A project in the old version's own layout (the export's template), whose lists order their
// fields otherwise than today's tables and whose 梁リスト holds the blank cells of its G2 line:
// every field lands in the column of its name.
TEST_F(OldImport, TheFieldsOfAnOldLayoutAreReadByTheirNames) {
  const std::filesystem::path file = dir.path() / "Q30_旧順.mdf";
  {
    Connection old = Connection::openFile(file, false);
    estimator::data::old_layout::populateTemplate(old, 30);
    old.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 2)");
    old.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 記号, 断面短辺, 空白２, Ｓサブ長さ) VALUES (1, '   1', 'C1', ' 600', '     ', '1200')");
    old.exec("INSERT INTO 梁リスト (キー, ＳＥＱ, 記号, 二段受径, 空白１, 二段受ピッチ) VALUES (1, '   1', 'G1', '13', '  ', '200')");
  }
  ASSERT_EQ(import(file, "Q30_旧順", "旧順"), 0) << lastMessage();
  Connection p = project("旧順");
  const auto column = p.query("SELECT ＳＥＱ, 記号, 断面短辺, Ｓサブ長さ FROM 柱リスト");
  ASSERT_EQ(column.size(), 1u);
  EXPECT_EQ(column[0].text("ＳＥＱ"), "   1");
  EXPECT_EQ(column[0].text("記号"), "C1");
  EXPECT_EQ(column[0].text("断面短辺"), " 600");
  EXPECT_EQ(column[0].text("Ｓサブ長さ"), "1200");
  const auto beam = p.query("SELECT ＳＥＱ, 記号, 二段受径, 二段受ピッチ FROM 梁リスト");
  ASSERT_EQ(beam.size(), 1u);
  EXPECT_EQ(beam[0].text("ＳＥＱ"), "   1");
  EXPECT_EQ(beam[0].text("二段受径"), "13");
  EXPECT_EQ(beam[0].text("二段受ピッチ"), "200");
}

// The tables no old version's file carries come as a new project has them: the element names
// (which give the results their storeys), structure divisions and exterior-works names of the
// names master, the void-slab standard and joint settings of the project's standard.
TEST_F(OldImport, TheTablesTheOldVersionsLackComeAsANewProjectHasThem) {
  for (int version : {30, 40}) {
    SCOPED_TRACE(version);
    const std::string name = "新表" + std::to_string(version);
    ASSERT_EQ(import(oldProject(version, name), "Q" + std::to_string(version) + "_" + name, name), 0) << lastMessage();
    Connection p = project(name);
    Connection names = catalogue().open(estimator::project::kNameMaster);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 部位名称"), 15);
    EXPECT_EQ(asText(p.query("SELECT 垂直水平指示 FROM 部位名称 WHERE 部位コード = 7")[0][0]),
              asText(names.query("SELECT 垂直水平指示 FROM 部位名称 WHERE 部位コード = 7")[0][0]));
    EXPECT_EQ(count(p, "SELECT count(*) FROM 物件概要３躯体区分 WHERE 選択区分 = 1"), 1);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 物件概要３外構"), count(names, "SELECT count(*) FROM 外構名称"));
    EXPECT_EQ(count(p, "SELECT count(*) FROM ボイド基準"), 1);
    Connection standards = catalogue().open(estimator::project::kPartStandardMaster);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 部位径別継手設定"),
              count(standards, "SELECT count(*) FROM 部位径別継手設定 WHERE 計算基準 = 2"));
  }
}

// A field today's table has no column for (but a blank place 空白…) refuses the file, naming it.
TEST_F(OldImport, AFieldTodaysTableLacksRefusesTheFileNamingIt) {
  const auto file = oldProject(30, "余");
  {
    Connection old = Connection::openFile(file, true);
    old.exec("ALTER TABLE 柱リスト ADD COLUMN 旧独自 varchar(2)");
  }
  EXPECT_EQ(import(file, "Q30_余", "余"), 1);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.front().text.find("旧独自"), std::string::npos) << prompt.shown.front().text;
  expectNoProject("余");
}

// A table the old project lacks half-way: the message names it and no project is left.
TEST_F(OldImport, AFailureHalfWayLeavesNoProject) {
  const auto file = oldProject(30, "欠", {"雑拾い"});
  EXPECT_EQ(import(file, "Q30_欠", "欠"), 1);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.front().text.find("「雑拾い」"), std::string::npos) << prompt.shown.front().text;
  expectNoProject("欠");
}


// An import killed outright at one of its steps leaves no project of the name, or the whole
// converted one (never a registered row without its project, nor a project holding part of the
// old rows), and the same import run again finishes: the next run takes back what the killed one
// left, and on the server engine removes the killed run's work folder.
class KilledOldImport : public OldImport, public ::testing::WithParamInterface<std::string> {
 protected:
  // The import as another user's program runs it, in a child killed at point.
  tests::ChildEnd importKilledAt(const std::string& point, const std::filesystem::path& file) {
    ConnectionState s = state;
    s.LoginUser = "killed";
    return tests::runKilledAt(point, [&] {
#ifdef VUDADI_TEST_ON_SERVER
      std::unique_ptr<platform::db::Catalogue> catalogue = copy->catalogue("killed");
#else
      auto catalogue = std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(f.root()), "killed");
#endif
      ScriptedPrompt childPrompt;
      platform::progress::NullProgress childProgress;
      np::NewProjectEnvironment env{s, *catalogue, childPrompt, childProgress};
#ifdef VUDADI_TEST_ON_SERVER
      env.server = estimator::project::operations::serverProjectsOpener(*catalogue, copy->address(), copy->login());
#endif
      if (cv::Bukken_ConvIn({file, "Q30_旧物件", "新物件"}, env) != 0) throw 1;
    });
  }
  // The converted rows and what the new-project path adds, all there.
  void expectWhole(Connection& p) {
    EXPECT_EQ(count(p, "SELECT count(*) FROM 物件概要１ WHERE 工事名称 = 'O''Brien邸'"), 1);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 柱拾い"), 1);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 物件排他"), 1);
    EXPECT_EQ(count(p, "SELECT count(*) FROM 手拾い一覧"), 20);
  }
  std::vector<std::string> scratchFolders() {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(state.localPath(state.Temp4Dir), ec), end; !ec && it != end; it.increment(ec))
      out.push_back(it->path().filename().string());
    return out;
  }
};

TEST_P(KilledOldImport, LeavesNoProjectOrTheWholeOneAndTheImportRunAgainFinishes) {
  const auto file = oldProject(30, "旧物件");
  ASSERT_EQ(importKilledAt(GetParam(), file), tests::ChildEnd::Killed);
  const std::string db = "Q80_新物件";
  const std::filesystem::path data = state.serverPath(state.CurrentFolder) / (db + ".mdf");
  bool registered = false;
  {
    Connection basic = basicInfo();
    registered = estimator::project::DataTbl_Find(basic, "新物件").has_value();
    // What the lock clearing does for a user whose program died.
    basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  }
  if (registered) {
    ASSERT_TRUE(catalogue().find(db));
    Connection p = project("新物件");
    expectWhole(p);
  } else if (onServer) {
    EXPECT_FALSE(catalogue().find(db)) << "a schema without its register row";
  } else if (std::filesystem::exists(data)) {
    // Placed, not yet registered: whole, and taken back by the next creation of the name.
    Connection p = Connection::openReader(data);
    expectWhole(p);
  } else {
    EXPECT_FALSE(catalogue().find(db));
  }

  prompt.answers = {estimator::shell::PromptAnswer::Yes};  // a registered project is replaced
  ASSERT_EQ(import(file, "Q30_旧物件", "新物件"), 0) << lastMessage();
  EXPECT_EQ(prompt.shown.size(), registered ? 1u : 0u) << lastMessage();
  Connection basic = basicInfo();
  EXPECT_TRUE(estimator::project::DataTbl_Find(basic, "新物件"));
  Connection p = project("新物件");
  expectWhole(p);
  if (!onServer) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(state.serverPath(state.CurrentFolder)))
      if (e.path().filename().string().find("新物件") != std::string::npos) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{db + ".mdf"});
  }
  EXPECT_TRUE(scratchFolders().empty()) << scratchFolders().front();
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledOldImport,
                         ::testing::Values("new_project.after_lock", "new_project.before_fill", "old_import.table",
                                           "old_import.table#30",
#ifndef VUDADI_TEST_ON_SERVER
                                           "new_project.before_copy", "new_project.after_copy", "new_project.before_placing",
                                           "new_project.before_unlinking_building",
#endif
                                           "new_project.before_attach", "new_project.before_register"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param.substr(i.param.find('.') + 1);
                           std::replace(n.begin(), n.end(), '#', '_');
                           return i.param.substr(0, i.param.find('.')) + "_" + n;
                         });

}  // namespace
