#include "estimator/plan_link/export/plan_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/control_names.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/set_writer_states.h"

namespace estimator::plan_link::plan_export {
namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Export : public testing::Test {
 protected:
  void SetUp() override { p.fillEveryList(); }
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

// A set at a name of the work beside the sets, which an earlier version let a set take, is
// offered by the chooser (set_work.h isWorkEntry), and an output into it writes its files as into
// any set; a new set never takes such a name.
TEST_F(Export, AnEarlierSetAtAWorkNameIsWrittenIntoAsAnySet) {
  const fs::path older = root / "旧.renaming";
  fs::create_directories(older);
  std::ofstream(older / "メモ.txt") << "memo";
  EXPECT_EQ(CadData_Out(p.conn(), {root, "旧.renaming", "Q80_現場"}, prompt), 0) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_TRUE(fs::exists(older / "断面リスト.csv"));
  EXPECT_TRUE(fs::exists(older / "メモ.txt"));
  EXPECT_EQ(CadData_Out(p.conn(), {root, "新.renaming", "Q80_現場"}, prompt), 1);
  EXPECT_FALSE(fs::exists(root / "新.renaming"));
}

// A new set's name holding a control character or a byte that is no UTF-8 is refused before
// anything is written: no folder of that name, nor any work, in the shared root.
TEST_F(Export, ANewSetNameWithAControlCharacterIsRefusedAndNothingMade) {
  for (const tests::ControlName& c : tests::controlNames("plan")) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    EXPECT_EQ(CadData_Out(p.conn(), {root, c.name, "Q80_現場"}, prompt), 1);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "伏図データ名に制御文字（タブ、改行など）は使えません。");
    EXPECT_TRUE(!fs::exists(root) || fs::is_empty(root));
  }
}

// An output into a set whose record is damaged writes nothing and names the record to take
// away; once it is gone the output goes in.
TEST_F(Export, ADamagedRecordIsNamedAndNothingWritten) {
  ASSERT_EQ(run(), 0);
  for (const char* record : {"forward\tnobody\n階情報.csv\t1\n", "forward\n階情報.csv\t1", "garbled\n"}) {
    SCOPED_TRACE(record);
    std::ofstream(set / "FILESET.SWP", std::ios::binary) << record;
    std::ofstream(set / "入力ﾃﾞｰﾀ.csv", std::ios::binary) << "old";
    prompt.shown.clear();
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "伏図データを出力できませんでした。\r" + tests::damagedRecordWords(set));
    EXPECT_EQ(bytes(set / "入力ﾃﾞｰﾀ.csv"), "old");
    EXPECT_EQ(bytes(set / "FILESET.SWP"), record);
  }
  fs::remove(set / "FILESET.SWP");
  EXPECT_EQ(run(), 0);
  EXPECT_NE(bytes(set / "入力ﾃﾞｰﾀ.csv"), "old");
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
