#include "estimator/plan_link/export/plan_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/shell/plan_sets/set_name_room.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "platform/faults/kill_point.h"
#include "tests/support/control_names.h"
#include "tests/support/file_bytes.h"
#include "tests/support/long_set_names.h"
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

// A new set's name too long for the names the set, its work and the plan editor's files take is
// refused before anything is written, saying the most it may hold; one that fits makes the set.
TEST_F(Export, ANewSetNameTooLongIsRefusedSayingTheMostItMayHold) {
  fs::create_directories(root);
  ASSERT_EQ(platform::files::fileNameLimit(root), 255u) << "the names are for a root of 255-byte names";
  for (const tests::LongSetName& c : tests::longSetNames()) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    const int result = CadData_Out(p.conn(), {root, c.name, "Q80_現場"}, prompt);
    if (c.fits) {
      EXPECT_EQ(result, 0) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
      EXPECT_TRUE(fs::exists(root / c.name / "階情報.csv"));
      EXPECT_TRUE(platform::files::writeFileSetWhole(root / c.name, {{c.name + std::string(shell::plan_sets::kLongestSetFileEnd), "x"}}));
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown[0].text,
                std::string("伏図データ名が長すぎます。") + tests::kLongestSetNameWords + "以内で入力してください。");
    }
    for (const auto& e : fs::directory_iterator(root)) {
      if (!c.fits) ADD_FAILURE() << "made " << e.path().filename();
      fs::remove_all(e.path());
    }
  }
}

// A second output into the set that takes over the first one's swap (its record read as a killed
// run's, as the next writer of a folder reads it) leaves its own set whole; the first stops
// without touching the set again and says another output took it over, at whichever step of the
// swap the second came.
TEST_F(Export, AnOutputTakenOverByASecondSaysSoAndLeavesTheSecondsSetWhole) {
  ASSERT_EQ(run(), 0);
  const tests::FolderBytes first = tests::folderBytes(set);
  ASSERT_EQ(CadData_Out(p.conn(), {root, "plan1", "Q80_別"}, prompt), 0);
  const tests::FolderBytes second = tests::folderBytes(set);
  ASSERT_NE(first, second);
  for (const char* at : {"file_set.begun", "file_set.new#1", "file_set.new#5", "file_set.recorded", "file_set.swap#1", "file_set.swap#6"}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(run(), 0);  // the set as the first output leaves it
    const std::string point = std::string(at).substr(0, std::string(at).find('#'));
    const int pass = std::string(at).find('#') == std::string::npos ? 1 : std::stoi(std::string(at).substr(std::string(at).find('#') + 1));
    int passes = 0, secondResult = -1;
    tests::ScriptedPrompt other;
    platform::faults::setPointHook([&](std::string_view now) {
      if (now != point || ++passes != pass) return;
      secondResult = CadData_Out(p.conn(), {root, "plan1", "Q80_別"}, other);
    });
    prompt.shown.clear();
    const int firstResult = run();
    platform::faults::setPointHook({});
    EXPECT_EQ(secondResult, 0) << (other.shown.empty() ? "" : other.shown.back().text);
    EXPECT_EQ(firstResult, 1);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown.back().text,
              "伏図データを出力できませんでした。\r伏図データ「plan1」への書き込みを、あとから始まった別の出力（または全計算）が引き継ぎました。");
    EXPECT_EQ(tests::folderBytes(set), second);
    EXPECT_EQ(tests::folderBytes(root).count("plan1.swapping"), 0u);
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
