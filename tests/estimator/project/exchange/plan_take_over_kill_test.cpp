// The take-over of an older version's plan data set killed outright (SIGKILL) at every pass of
// every point it meets: meanwhile no chooser offers anything but the whole new set, and once the
// root is settled as the project list settles it the root holds either no set or the whole new
// one, nothing else; the same take-over then runs as if the killed one had never been.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "platform/files/owner_record.h"
#include "tests/support/control_names.h"
#include "tests/support/kill_walk.h"
#include "tests/support/long_set_names.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::exchange {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += "[" + n + "]";
  return s;
}

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class KilledPlanTakeOver : public ::testing::Test {
 protected:
  // The older version's set "abc" and a plan data root of its own for each kill.
  struct Place {
    tests::TempDir dir;
    fs::path old = dir.path() / "old" / "abc", root = dir.path() / "CAD";
    Place() {
      fs::create_directories(old);
      for (const char* f : {"abc.qox", "abc.qou", "abc.INI", "abc_refdata.sys", "abc_柱.csv"}) std::ofstream(old / f) << f;
      fs::create_directories(root);
      std::ofstream(root / std::string(shell::plan_sets::kPlanEditorSettingsFile)) << "settings";
    }
  };
  static PlanTakeOver takeOver(const Place& p) {
    tests::ScriptedPrompt prompt;
    return takeOverPlanData(p.old.string(), "7", p.root, prompt);
  }
  static std::string wholeSet() { return "[abc.INI][abc.dav][abc.qpu][abc_refdata.sys][abc_柱.csv]"; }
  static std::vector<std::string> pointsOfATakeOver() {
    Place p;
    platform::faults::forgetPasses();
    EXPECT_EQ(takeOver(p), PlanTakeOver::Done);
    EXPECT_EQ(joined(entriesOf(p.root / "abc")), wholeSet());
    std::vector<std::string> points;
    for (const std::string& point : platform::faults::pointsPassed())
      if (point.starts_with("plan_takeover.") || point.starts_with("plan_sets.") || point.starts_with("whole_file."))
        points.push_back(point);
    return points;
  }
};

TEST_F(KilledPlanTakeOver, LeavesNoSetOrTheWholeNewOneAndNothingOffered) {
  const std::vector<std::string> points = pointsOfATakeOver();
  for (const char* p : {"plan_takeover.file", "plan_takeover.placed"})
    EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
  const std::string settings(shell::plan_sets::kPlanEditorSettingsFile);
  for (tests::KillWalk walk(points, 6); walk.next();) {
    Place p;
    if (!walk.killed([&] { takeOver(p); })) continue;
    // What a user is offered meanwhile: the new set only whole.
    const std::vector<std::string> offered = shell::plan_sets::chooserEntries(p.root);
    const bool placed = std::find(offered.begin(), offered.end(), "abc") != offered.end();
    EXPECT_EQ(joined(offered), placed ? "[abc]" : "");
    tests::ScriptedPrompt quiet;
    EXPECT_EQ(joined(shell::plan_sets::PlanDataSets(p.root, quiet).names()), placed ? "[abc]" : "");
    if (placed) {
      EXPECT_EQ(joined(entriesOf(p.root / "abc")), wholeSet());
    }

    shell::plan_sets::settlePlanDataRoot(p.root);
    EXPECT_EQ(joined(entriesOf(p.root)), placed ? "[" + settings + "][abc]" : "[" + settings + "]");
    EXPECT_EQ(entriesOf(p.old).size(), 5u);
    if (!placed) {
      // The name is free again: the same take-over runs whole.
      EXPECT_EQ(takeOver(p), PlanTakeOver::Done);
      EXPECT_EQ(joined(entriesOf(p.root)), "[" + settings + "][abc]");
      EXPECT_EQ(joined(entriesOf(p.root / "abc")), wholeSet());
    }
  }
}

// A take-over to a name another take-over is building waits for it: refused while that one runs,
// its work left as it is.
TEST_F(KilledPlanTakeOver, ASecondTakeOverOfTheNameWaitsForTheFirst) {
  Place p;
  const fs::path work = p.root / "abc.taking-over";
  fs::create_directories(work);
  std::ofstream(work / "abc.dav") << "the first take-over's";
  std::ofstream(p.root / "abc.taking-over.pid", std::ios::binary) << platform::files::ownerText(platform::files::thisOwner());
  fs::create_directories(p.root / ".abc.takeover-123");  // an earlier version's, kept meanwhile
  tests::ScriptedPrompt prompt;
  EXPECT_EQ(takeOverPlanData(p.old.string(), "7", p.root, prompt), PlanTakeOver::Failed);
  EXPECT_TRUE(prompt.showedText("伏図データ「abc」はほかの操作で作成中のため作れません。作成が終わってから、もう一度実行してください。"))
      << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_EQ(joined(entriesOf(work)), "[abc.dav]");
  EXPECT_FALSE(fs::exists(p.root / "abc"));
  EXPECT_TRUE(fs::exists(p.root / ".abc.takeover-123"));
}

// What an earlier version's take-over left at its work names (".<set>.takeover-<number>", no
// record) cannot be told from that version's take-over at work on another computer of the office,
// nor from a set that version let take such a name: it is offered by no chooser, left by the
// settling, and left as it stands, every file of it, by the next take-over to the set's name.
TEST_F(KilledPlanTakeOver, AnEarlierVersionsFolderIsLeftAsItStandsByTheNextTakeOver) {
  Place p;
  for (const char* left : {".abc.takeover-734940262", ".abc.takeover-1", ".abd.takeover-5"}) {
    fs::create_directories(p.root / left);
    std::ofstream(p.root / left / "abc.dav") << "half";
  }
  EXPECT_EQ(joined(shell::plan_sets::chooserEntries(p.root)), "");
  shell::plan_sets::settlePlanDataRoot(p.root);
  EXPECT_EQ(entriesOf(p.root).size(), 4u);
  EXPECT_EQ(takeOver(p), PlanTakeOver::Done);
  EXPECT_EQ(joined(entriesOf(p.root)), "[.abc.takeover-1][.abc.takeover-734940262][.abd.takeover-5][" +
                                           std::string(shell::plan_sets::kPlanEditorSettingsFile) + "][abc]");
  for (const char* left : {".abc.takeover-734940262", ".abc.takeover-1", ".abd.takeover-5"})
    EXPECT_EQ(joined(entriesOf(p.root / left)), "[abc.dav]") << left;
  EXPECT_EQ(joined(entriesOf(p.root / "abc")), wholeSet());
  EXPECT_EQ(joined(shell::plan_sets::chooserEntries(p.root)), "[abc]");
}

// A folder under a name of the work beside the sets would become a set no chooser offers: it is
// refused, and nothing is made.
TEST_F(KilledPlanTakeOver, AFolderUnderAWorkNameIsRefused) {
  for (const char* name : {"abc.copying", "abc.taking-over", "abc.replaced", ".abc.takeover-12"}) {
    SCOPED_TRACE(name);
    Place p;
    const fs::path old = p.dir.path() / "old" / name;
    fs::create_directories(old);
    std::ofstream(old / "abc.qox") << "drawing";
    tests::ScriptedPrompt prompt;
    EXPECT_EQ(takeOverPlanData(old.string(), "7", p.root, prompt), PlanTakeOver::Refused);
    EXPECT_TRUE(prompt.showedText("は作業中のデータに使う名前です")) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_EQ(entriesOf(p.root).size(), 1u);
  }
}

// A folder whose name holds a control character or a byte that is no UTF-8 would give the set
// that name in the shared root: it is refused, and nothing is made.
TEST_F(KilledPlanTakeOver, AFolderWhoseNameHoldsAControlCharacterIsRefused) {
  for (const tests::ControlName& c : tests::controlNames("abc")) {
    SCOPED_TRACE(c.what);
    Place p;
    const fs::path old = p.dir.path() / "old" / c.name;
    fs::create_directories(old);
    std::ofstream(old / "abc.qox") << "drawing";
    tests::ScriptedPrompt prompt;
    EXPECT_EQ(takeOverPlanData(old.string(), "7", p.root, prompt), PlanTakeOver::Refused);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "伏図フォルダ名に制御文字（タブ、改行など）は使えません。");
    EXPECT_EQ(joined(entriesOf(p.root)), "[" + std::string(shell::plan_sets::kPlanEditorSettingsFile) + "]");
  }
}

// A folder whose name is too long for the names the set, its work and the plan editor's files
// take is refused before anything is made, saying the most a set's name may hold; one that fits
// is taken over whole.
TEST_F(KilledPlanTakeOver, AFolderWhoseNameIsTooLongIsRefusedSayingTheMostItMayHold) {
  for (const tests::LongSetName& c : tests::longSetNames()) {
    SCOPED_TRACE(c.what);
    Place p;
    ASSERT_EQ(platform::files::fileNameLimit(p.root), 255u) << "the names are for a root of 255-byte names";
    const fs::path old = p.dir.path() / "old" / c.name;
    fs::create_directories(old);
    std::ofstream(old / "abc.qox") << "drawing";
    tests::ScriptedPrompt prompt;
    const PlanTakeOver result = takeOverPlanData(old.string(), "7", p.root, prompt);
    if (c.fits) {
      EXPECT_EQ(result, PlanTakeOver::Done) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
      EXPECT_EQ(joined(entriesOf(p.root / c.name)), "[abc.dav]");
      EXPECT_TRUE(platform::files::writeFileSetWhole(p.root / c.name, {{c.name + std::string(shell::plan_sets::kLongestSetFileEnd), "x"}}));
      continue;
    }
    EXPECT_EQ(result, PlanTakeOver::Refused);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown[0].text,
              std::string("伏図フォルダ名が長すぎます。") + tests::kLongestSetNameWords + "以内の名前のフォルダを指定してください。");
    EXPECT_EQ(joined(entriesOf(p.root)), "[" + std::string(shell::plan_sets::kPlanEditorSettingsFile) + "]");
  }
}

}  // namespace
}  // namespace estimator::project::exchange
