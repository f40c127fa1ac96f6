#include "estimator/plan_link/export/plan_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::plan_export {
namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fixture project: storeys F, 1, 2, R and a row or two of every list.
void fill(tests::ExportProject& p) {
  p.threeStoreys();
  auto& c = p.conn();
  c.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通合板', 1), ('2', '打放し', 0), ('3', '化粧', NULL)");
  c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('A', 'SD295', 1), ('B', 'SD345', 1)");
  c.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('A', 'Fc21', 1), ('B', 'Fc24', 0)");
  c.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称, 選択区分) VALUES (1, '6-150', 1), (2, '', 1)");
  c.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本 体', 1), (2, '外構', 0)");
  p.row("計算情報", {{"高所型枠ボーダー", "4500"}});
  p.row("物件概要１", {{"工事ＮＯ年", "2020"}, {"工事ＮＯ月", " 4"}, {"工事ＮＯ日", " 1"}, {"工事ＮＯ棟", "2"}});
  p.row("基礎リスト", {{"記号", "F1"}, {"階１", "F "}, {"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2400"},
                       {"断面高さ１", " 800"}});
  p.row("基礎リスト", {{"記号", "FG1"}, {"階１", "F "}, {"形状コード", "G"}, {"断面短辺１", " 900"}, {"断面短辺２", " 400"},
                       {"断面高さ１", " 900"}, {"断面高さ２", " 300"}});
  p.row("柱リスト", {{"記号", "C1"}, {"階１", " 1"}, {"階２", " 2"}, {"断面短辺", " 600"}, {"断面長辺", " 600"}, {"柱種別", "2"}});
  p.row("梁リスト", {{"部位", "G "}, {"記号", "G1"}, {"階１", " 2"}, {"階２", "R "}, {"梁巾", " 400"}, {"梁成", " 700"}});
  p.row("梁リスト", {{"部位", "FG"}, {"記号", "FG1"}, {"階１", "F "}, {"梁巾", " 450"}, {"梁成", "1200"}});
  p.row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 2"}, {"階２", "R "}, {"厚", " 150"}, {"床種別", "5"}});
  p.row("床一般リスト", {{"部位", "T"}, {"記号", "FS1"}, {"階１", "F "}, {"厚", " 300"}});
  p.row("壁リスト", {{"記号", "W18"}, {"階１", " 1"}, {"階２", " 2"}, {"厚", " 180"}});
  p.row("建具開口リスト", {{"記号", "AW1"}, {"寸法Ｗ", "  1800"}, {"寸法Ｈ", "  1200"}});
  p.row("階段リスト", {{"記号", "K1"}, {"階１", " 1"}, {"厚", " 150"}, {"踊り場厚", " 200"}});
  p.row("パラペットリスト", {{"記号", "PA1"}, {"階１", " 2"}, {"厚", " 150"}, {"高さ１", " 600"}});
  p.row("スリーブリスト", {{"記号", "SL1"}, {"直径", " 150"}});
}

class Export : public testing::Test {
 protected:
  void SetUp() override { fill(p); }
  int run() { return CadData_Out(p.conn(), {root, "plan1", "Q80_現場"}, prompt); }
  tests::ExportProject p;
  fs::path root = p.dir().path() / "CAD";
  fs::path set = root / "plan1";
  tests::ScriptedPrompt prompt;
};

// The nine files of the fixture project, byte for byte.
TEST_F(Export, GoldenFiles) {
  ASSERT_EQ(run(), 0);
  for (const char* f : {"階情報.csv", "型枠仕様.csv", "鉄筋材種.csv", "ｺﾝｸﾘｰﾄ強度.csv", "ﾒｯｼｭ.csv", "ボーダー.csv", "区分.csv", "入力ﾃﾞｰﾀ.csv",
                        "断面リスト.csv"}) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(fs::exists(set / f));
    if (std::getenv("VUDADI_WRITE_GOLDEN")) fs::copy_file(set / f, fs::path(VUDADI_PLAN_EXPORT_GOLDEN) / f, fs::copy_options::overwrite_existing);
    EXPECT_EQ(bytes(set / f), bytes(fs::path(VUDADI_PLAN_EXPORT_GOLDEN) / f));
  }
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Export, AddedMarksGoOnlyWithTheSectionFile) {
  fs::create_directories(set);
  { std::ofstream(set / "追加リスト.CSV") << "C\tC9\t1\t0\t600\t600\r\n"; }
  ASSERT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(set / "追加リスト.CSV"));

  // A section file that cannot be written keeps the added marks and says which file.
  { std::ofstream(set / "追加リスト.CSV") << "C\tC9\t1\t0\t600\t600\r\n"; }
  fs::remove(set / "断面リスト.csv");
  fs::create_directory(set / "断面リスト.csv");
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(fs::exists(set / "追加リスト.CSV"));
  EXPECT_TRUE(prompt.showedText("断面リスト.csv"));
}

TEST_F(Export, ChangedStoreysAskFirst) {
  ASSERT_EQ(run(), 0);
  { std::ofstream(set / "結果.CSV") << "x"; }
  p.conn().exec("UPDATE 階基準 SET キー = 5 WHERE キー = 4");
  p.storey(4, " 3", "  ", " 3500");

  prompt.answers = {shell::PromptAnswer::Cancel};
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(fs::exists(set / "結果.CSV"));
  EXPECT_TRUE(prompt.showedText("前回編集時と階構成が違っています."));

  prompt.answers = {shell::PromptAnswer::Ok};
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(set / "結果.CSV"));
  EXPECT_TRUE(fs::exists(set / "階情報.csv"));
}

// A set's name taken by anything but a folder of its own (a link to another folder, a link to
// nothing, a file) refuses the output and writes nowhere.
TEST_F(Export, ASetNameThatIsNoFolderOfItsOwnIsRefused) {
  const fs::path outside = p.dir().path() / "outside";
  struct Case {
    const char* why;
    void (*plant)(const fs::path& set, const fs::path& outside);
  };
  const Case cases[] = {
      {"link to a folder", [](const fs::path& s, const fs::path& o) { fs::create_directory_symlink(o, s); }},
      {"link to nothing", [](const fs::path& s, const fs::path& o) { fs::create_directory_symlink(o / "none", s); }},
      {"file", [](const fs::path& s, const fs::path&) { std::ofstream(s) << "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::error_code ec;
    fs::remove_all(outside, ec);
    fs::create_directories(outside);
    fs::create_directories(root);
    fs::remove(set, ec);
    c.plant(set, outside);
    prompt.shown.clear();
    int result = -1;
    EXPECT_NO_THROW(result = run());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(prompt.showedText("伏図データを出力できませんでした。\r「plan1」のあるべき場所がフォルダではありません。"))
        << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(outside / "none"));
    EXPECT_FALSE(fs::is_directory(fs::symlink_status(set, ec)));
  }
}

TEST_F(Export, StoreyTableRefusedWritesNothing) {
  p.conn().exec("UPDATE 階基準 SET 階垂直 = ' 1' WHERE キー = 1");
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(fs::exists(set));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text.rfind("階基準ﾃﾞｰﾀが不正です.\r", 0), 0u);
}

}  // namespace
}  // namespace estimator::plan_link::plan_export
