// The plan data output killed outright (SIGKILL) at every pass of every point it meets, into a
// new set, over a set of another output, and over one whose storeys changed (the question
// answered OK, the set's CSV files going with the output): once the root is settled as the
// project list settles it, the set is the old one or the new one, each file of one output, and
// the root holds no other name.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/plan_link/export/plan_export.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::plan_link::plan_export {
namespace {

namespace fs = std::filesystem;

// The root settled as the project list settles it.
void settlePlanRoot(const fs::path& root) { shell::plan_sets::settlePlanDataRoot(root); }

using tests::FolderBytes;
using tests::namesIn;

// Which output each file of the set is of: "old", "new", "both" (the same bytes) or "?".
std::string whoseFiles(const FolderBytes& here, const FolderBytes& before, const FolderBytes& after) {
  std::string s;
  for (const auto& [name, bytes] : here) {
    const auto b = before.find(name), a = after.find(name);
    const bool old = b != before.end() && b->second == bytes, fresh = a != after.end() && a->second == bytes;
    s += name + ":" + (old && fresh ? "both" : old ? "old" : fresh ? "new" : "?") + " ";
  }
  return s;
}

struct OutputCase {
  const char* name;
  bool setThere;         // a set of another output is there before
  bool storeysChanged;   // and its storeys differ from the project's
};

class KilledOutput : public ::testing::TestWithParam<OutputCase> {
 protected:
  KilledOutput() {
    // The new output: the fixture project. The old one differs in every file.
    next.fillEveryList();
    old.fillEveryList();
    auto& c = old.conn();
    c.exec("UPDATE 階基準 SET 階高 = ' 4000' WHERE キー = 2");
    c.exec("UPDATE 物件概要３型枠 SET 変更名称 = '旧合板' WHERE 型枠種別 = '1'");
    c.exec("UPDATE 物件概要３鉄筋 SET 変更名称 = 'SD390' WHERE 材種コード = 'A'");
    c.exec("UPDATE 物件概要３コンクリート SET 変更名称 = 'Fc30' WHERE コンクリート強度 = 'A'");
    c.exec("UPDATE 物件概要３ワイヤー SET 変更名称 = '6-100' WHERE ワイヤーコード = 1");
    c.exec("UPDATE 計算情報 SET 高所型枠ボーダー = '3000'");
    c.exec("UPDATE 物件概要３躯体区分 SET 躯体区分名称 = '旧本体' WHERE 躯体区分コード = 1");
    c.exec("UPDATE 物件概要１ SET 工事ＮＯ年 = '2019'");
    c.exec("UPDATE 柱リスト SET 断面短辺 = ' 700'");
    if (GetParam().storeysChanged) {
      c.exec("UPDATE 階基準 SET キー = 5 WHERE キー = 4");
      old.storey(4, " 3", "  ", " 3500");
    }
    // The set as the old output and the plan editor left it, and as the new output makes it.
    if (GetParam().setThere) {
      fs::create_directories(scratch.path() / "before" / "plan1");
      const fs::path set = scratch.path() / "before" / "plan1";
      std::ofstream(set / "plan1.dav", std::ios::binary) << "drawing";
      std::ofstream(set / "plan1_柱.csv", std::ios::binary) << "editor's columns";
      std::ofstream(set / "追加リスト.CSV", std::ios::binary) << "C\tC9\t1\t0\t600\t600\r\n";
      tests::ScriptedPrompt quiet;
      EXPECT_EQ(CadData_Out(old.conn(), {scratch.path() / "before", "plan1", "Q80_現場"}, quiet), 0);
      std::ofstream(set / "追加リスト.CSV", std::ios::binary) << "C\tC9\t1\t0\t600\t600\r\n";
      before = tests::folderBytes(set);
      fs::copy(scratch.path() / "before", scratch.path() / "after", fs::copy_options::recursive);
    }
    tests::ScriptedPrompt ok;
    ok.answers = {shell::PromptAnswer::Ok};
    EXPECT_EQ(CadData_Out(next.conn(), {scratch.path() / "after", "plan1", "Q80_現場"}, ok), 0);
    after = tests::folderBytes(scratch.path() / "after" / "plan1");
  }
  // A root for one kill: the set as it was before the output.
  fs::path freshRoot(const tests::TempDir& dir) const {
    const fs::path root = dir.path() / "CAD";
    fs::create_directories(root);
    if (GetParam().setThere) fs::copy(scratch.path() / "before", root, fs::copy_options::recursive);
    return root;
  }
  // The output as another program runs it, its question answered OK.
  static int output(const fs::path& project, const fs::path& root) {
    auto conn = platform::db::Connection::openFile(project, false);
    tests::ScriptedPrompt ok;
    ok.answers = {shell::PromptAnswer::Ok};
    return CadData_Out(conn, {root, "plan1", "Q80_現場"}, ok);
  }

  tests::ExportProject next, old;
  tests::TempDir scratch;
  FolderBytes before, after;
};

TEST_P(KilledOutput, LeavesTheOldSetOrTheNewOneWholeAndNoOtherName) {
  ASSERT_EQ(after.size(), GetParam().storeysChanged ? 10u : GetParam().setThere ? 11u : 9u) << namesIn(after);
  std::vector<std::string> points;
  {
    const tests::TempDir dir;
    const fs::path root = freshRoot(dir);
    platform::faults::forgetPasses();
    ASSERT_EQ(output(next.file(), root), 0);
    EXPECT_EQ(tests::folderBytes(root / "plan1"), after);
    points = platform::faults::pointsPassed();
  }
  int mixed = 0;
  tests::KillWalk walk(points, 9);
  while (walk.next()) {
    const tests::TempDir dir;
    const fs::path root = freshRoot(dir);
    if (!walk.killed([&] { output(next.file(), root); })) continue;
    settlePlanRoot(root);
    const FolderBytes here = tests::folderBytes(root / "plan1");
    const bool whole = here == after || (GetParam().setThere ? here == before : here.empty());
    if (!whole) ++mixed;
    EXPECT_TRUE(whole) << namesIn(here) << "\n" << whoseFiles(here, before, after);
    std::string entries;
    for (const std::string& n : shell::plan_sets::chooserEntries(root)) entries += "[" + n + "]";
    EXPECT_EQ(entries, here.empty() ? "" : "[plan1]");
    EXPECT_EQ(namesIn(tests::folderBytes(root)), here.empty() ? "" : "[plan1]");
  }
  std::cout << GetParam().name << ": " << mixed << " of " << walk.kills() << " kills left no whole set\n";
}

INSTANTIATE_TEST_SUITE_P(Sets, KilledOutput,
                         ::testing::Values(OutputCase{"NewSet", false, false}, OutputCase{"OverAnotherOutput", true, false},
                                           OutputCase{"OverChangedStoreys", true, true}),
                         [](const ::testing::TestParamInfo<OutputCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace estimator::plan_link::plan_export
