// The plan data import reads a set whole: an output into the set killed outright (SIGKILL) at
// every pass of every point it meets, over a set whose storeys changed (the set's CSV files go
// with the output, the plan editor's column results among them), and the import run at once,
// before any project list settled the root. The import finishes what the killed output left and
// reads the old set or the new one: the old one's columns, or the new one without them (asked
// about as a missing file). A set whose writer is still at work is refused, nothing changed.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/plan_link/export/plan_export.h"
#include "estimator/plan_link/import/import_driver.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::plan_link::import {
namespace {

namespace fs = std::filesystem;

using tests::FolderBytes;
using tests::namesIn;

std::string columnLine(const char* id, const char* line, const char* storey) {
  std::string s = std::string(id) + "\t\tC\tC1\t" + line + "\t" + storey + "\t\tX1\tY1\t";
  for (int i = 10; i <= 101; ++i) s += "\t";
  return s + "\n";
}

struct Progress : ImportProgress {
  void status(const std::string&) override {}
  void progress(int) override {}
};

class ImportAfterAKill : public ::testing::Test {
 protected:
  ImportAfterAKill() {
    next.fillEveryList();
    old.fillEveryList();
    old.conn().exec("UPDATE 柱リスト SET 断面短辺 = ' 700'");
    old.conn().exec("UPDATE 階基準 SET キー = 5 WHERE キー = 4");
    old.storey(4, " 3", "  ", " 3500");
    // The set as the old output and the plan editor's calculation left it.
    const fs::path set = scratch.path() / "before" / "P";
    fs::create_directories(set);
    tests::ScriptedPrompt quiet;
    EXPECT_EQ(plan_export::CadData_Out(old.conn(), {scratch.path() / "before", "P", "Q80_現場"}, quiet), 0);
    platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", "F"));
    before = tests::folderBytes(set);
    fs::copy(scratch.path() / "before", scratch.path() / "after", fs::copy_options::recursive);
    tests::ScriptedPrompt ok;
    ok.answers = {shell::PromptAnswer::Ok};
    EXPECT_EQ(plan_export::CadData_Out(next.conn(), {scratch.path() / "after", "P", "Q80_現場"}, ok), 0);
    after = tests::folderBytes(scratch.path() / "after" / "P");
  }
  fs::path freshRoot(const tests::TempDir& dir) const {
    const fs::path root = dir.path() / "CAD";
    fs::create_directories(root);
    fs::copy(scratch.path() / "before", root, fs::copy_options::recursive);
    return root;
  }
  // The output as another program runs it, its question answered OK.
  int output(const fs::path& root) const {
    auto conn = platform::db::Connection::openFile(next.file(), false);
    tests::ScriptedPrompt ok;
    ok.answers = {shell::PromptAnswer::Ok};
    return plan_export::CadData_Out(conn, {root, "P", "Q80_現場"}, ok);
  }
  // The columns imported from the set into the project; the prompt answers a missing file OK.
  ImportOutcome importColumns(const fs::path& root, tests::ScriptedPrompt& prompt) {
    next.conn().exec("DELETE FROM 柱拾い");
    ImportRequest request;
    request.setFolder = root / "P";
    request.setName = "P";
    request.flags = "01000000";
    request.clearRows = [](platform::db::Connection& c, const std::string&) { c.exec("DELETE FROM 柱拾い"); };
    Progress progress;
    return CadData_In(next.conn(), request, prompt, progress);
  }
  std::size_t columnRows() { return next.conn().query("SELECT キー FROM 柱拾い").size(); }

  tests::ExportProject next, old;
  tests::TempDir scratch;
  FolderBytes before, after;
};

TEST_F(ImportAfterAKill, ReadsTheOldSetOrTheNewOneWhole) {
  ASSERT_TRUE(before.count("P_柱.csv"));
  ASSERT_FALSE(after.count("P_柱.csv")) << namesIn(after);
  std::vector<std::string> points;
  {
    const tests::TempDir dir;
    const fs::path root = freshRoot(dir);
    platform::faults::forgetPasses();
    ASSERT_EQ(output(root), 0);
    points = platform::faults::pointsPassed();
  }
  for (tests::KillWalk walk(points, 12); walk.next();) {
    const tests::TempDir dir;
    const fs::path root = freshRoot(dir);
    if (!walk.killed([&] { output(root); })) continue;
    tests::ScriptedPrompt prompt;
    prompt.answers = {shell::PromptAnswer::Ok};
    const ImportOutcome out = importColumns(root, prompt);
    const FolderBytes read = tests::folderBytes(root / "P");
    const bool wasOld = read == before, wasNew = read == after;
    EXPECT_TRUE(wasOld || wasNew) << namesIn(read);
    EXPECT_TRUE(out.done);
    // The old set: its columns; the new one: none, its missing column file asked about.
    EXPECT_EQ(prompt.showedText("[P_柱.CSV] が見つかりません"), !wasOld);
    EXPECT_EQ(columnRows(), wasOld ? 2u : 0u);
    EXPECT_EQ(out.flags, wasOld ? "01000000" : "00000000");
  }
}

}  // namespace
}  // namespace estimator::plan_link::import
