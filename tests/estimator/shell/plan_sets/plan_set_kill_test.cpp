// A copy of a plan data set killed outright (SIGKILL) at every pass of every point it meets:
// meanwhile the chooser offers only whole sets, and once the root is settled as the project list
// settles it the root holds the source and either no new set or the whole new one, nothing else;
// the same copy then runs as if the killed one had never been.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::plan_sets {
namespace {

namespace fs = std::filesystem;

// The root settled as the project list settles it.
void settleRoot(const fs::path& root) { settlePlanDataRoot(root); }

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string joinedNames(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "[" + x + "]";
  return s;
}

class KilledSetCopy : public ::testing::Test {
 protected:
  // A root of its own for each kill: the set "現場" and the plan editor's settings file.
  struct Root {
    tests::TempDir dir;
    fs::path root = dir.path() / "CAD";
    Root() {
      fs::create_directories(root / "現場");
      for (const char* f : {"現場_伏図.DRW", "現場_A.csv", "現場.ini", "現場.dav", "メモ.txt"})
        std::ofstream(root / "現場" / f) << f;
      std::ofstream(root / std::string(kPlanEditorSettingsFile)) << "settings";
    }
  };
  static bool copy(const fs::path& root) {
    tests::ScriptedPrompt prompt;
    PlanDataSets sets(root, prompt);
    return sets.copyRename(SetMode::Copy, "現場", "新").done;
  }
  static const std::vector<std::string>& newFiles() {
    static const std::vector<std::string> files = {"メモ.txt", "新.dav", "新.ini", "新_A.csv", "新_伏図.DRW"};
    return files;
  }
  // The points one whole copy passes, in order.
  static std::vector<std::string> pointsOfACopy() {
    Root r;
    platform::faults::forgetPasses();
    EXPECT_TRUE(copy(r.root));
    std::vector<std::string> points;
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("plan_sets.") || p.starts_with("whole_file.")) points.push_back(p);
    return points;
  }
};

TEST_F(KilledSetCopy, LeavesNoSetOrTheWholeNewOneAndNothingOffered) {
  const std::vector<std::string> points = pointsOfACopy();
  for (const char* p : {"plan_sets.copy_folder", "plan_sets.copy_file", "plan_sets.copy_place", "plan_sets.copy_placed"})
    EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
  const std::string settings(kPlanEditorSettingsFile);
  int kills = 0;
  for (const std::string& point : points) {
    for (int pass = 1;; ++pass) {
      const std::string at = point + "#" + std::to_string(pass);
      SCOPED_TRACE(at);
      Root r;
      const tests::ChildEnd end = tests::runKilledAt(at, [&] { copy(r.root); });
      if (end == tests::ChildEnd::Finished) break;
      ASSERT_EQ(end, tests::ChildEnd::Killed);
      ++kills;
      // What a user is offered meanwhile: the source, and the new set only whole.
      const std::vector<std::string> offered = chooserEntries(r.root);
      const bool placed = std::find(offered.begin(), offered.end(), "新") != offered.end();
      const std::vector<std::string> whole = placed ? std::vector<std::string>{"新", "現場"} : std::vector<std::string>{"現場"};
      EXPECT_EQ(joinedNames(offered), joinedNames(whole));
      if (placed) {
        EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), joinedNames(newFiles()));
      }

      settleRoot(r.root);
      const std::vector<std::string> left = entriesOf(r.root);
      std::vector<std::string> settled = {settings, "現場"};
      if (placed) settled.insert(settled.begin() + 1, "新");
      EXPECT_EQ(joinedNames(left), joinedNames(settled));
      EXPECT_EQ(entriesOf(r.root / "現場").size(), 5u);
      if (!placed) {
        // The name is free again: the same copy runs whole.
        EXPECT_TRUE(copy(r.root));
        EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, "新", "現場"}));
        EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), joinedNames(newFiles()));
      }
    }
  }
  EXPECT_GE(kills, 8);
}

}  // namespace
}  // namespace estimator::shell::plan_sets
