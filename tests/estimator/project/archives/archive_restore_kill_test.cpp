// A master or plan-data restore killed outright (SIGKILL) at each of its named steps: every
// master and the set hold their old data or the new whole (in place, or set aside), never a part
// file under the final name; the next restore's recovery leaves each attached with one of the
// two, the kept tables of ＲＣ基本情報 as they were, and nothing of the swap beside.
#include <gtest/gtest.h>

#include "estimator/project/archives/archive_restore.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "tests/estimator/project/archives/restore_fixture.h"
#include "platform/faults/kill_point.h"
#include "tests/support/kill_run.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + " ";
  return s;
}

std::string paramName(const ::testing::TestParamInfo<std::string>& i) {
  std::string n = i.param;
  for (char& c : n)
    if (c == '.' || c == '#') c = '_';
  return n;
}

class KilledRestore : public tests::RestoreFixture {
 protected:
  // The restore as another user's program runs it, in a child killed at `point`; every question
  // answered Yes.
  tests::ChildEnd runKilled(const std::string& point, const fs::path& firstPart, RestoreKind kind) {
    ConnectionState s = server.state();
    s.LoginUser = "killed";
    const fs::path root = server.root().root();
    // The steps of the restore itself, or of the work folder beside the plan data sets.
    const std::string at = point.starts_with("plan_sets.") ? point : "archive_restore." + point;
    return tests::runKilledAt(at, [&] {
      platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "killed");
      platform::db::Connection childBasic = catalogue.open(kBasicInfo);
      tests::ScriptedPrompt yes;
      for (int i = 0; i < 8; ++i) yes.answers.push_back(shell::PromptAnswer::Yes);
      ArchiveRestore r({s, catalogue, childBasic, yes}, kind);
      r.lockWait = std::chrono::milliseconds(2000);
      r.read(firstPart);
    });
  }
  void recover() {
    ArchiveRestore r(services(), RestoreKind::Masters);
    r.recover();
  }
};

class KilledMasterRestore : public KilledRestore, public ::testing::WithParamInterface<std::string> {
 protected:
  KilledMasterRestore() {
    setUnit(mstFile(std::string(kUnitMaster)), "旧");
    server.addProject("甲", server.dataFolder("a"));
  }
  // The unit master's data as a file holds it: "旧", "新", or "" when it is no whole master.
  static std::string unitIn(const fs::path& file) {
    try {
      auto c = platform::db::Connection::openReader(file);
      return c.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1")[0].text("単位名称");
    } catch (const std::exception&) {
      return "";
    }
  }
};

TEST_P(KilledMasterRestore, LeavesEachMasterOldOrNewAndRecoveryAttachesIt) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  const fs::path saved = scratch / "basic.mdf";
  fs::copy_file(mstFile(std::string(kBasicInfo)), saved);
  {
    auto c = platform::db::Connection::openFile(saved);
    c.exec("DELETE FROM 拾い入力画面選択");
  }
  const fs::path unit = scratch / "unit.mdf";
  fs::copy_file(mstFile(std::string(kUnitMaster)), unit);
  setUnit(unit, "新");
  writeSave("M", {{unit, std::string(kUnitMaster) + ".mdf"}, {saved, std::string(kBasicInfo) + ".mdf"}});
  std::vector<std::string> kept;
  for (const std::string& t : keptBasicTables()) kept.push_back(tableText(basic, t));
  basic.close();  // the child's swap of ＲＣ基本情報 waits for every other connection

  ASSERT_EQ(runKilled(GetParam(), saves / "M.101", RestoreKind::Masters), tests::ChildEnd::Killed);

  // Under the final name: a whole master, old or new; the old one set aside when not there.
  const fs::path file = mstFile(std::string(kUnitMaster));
  const fs::path aside = fs::path(file.string() + ".replaced");
  const std::string here = fs::exists(file) ? unitIn(file) : "";
  EXPECT_TRUE(here == "旧" || here == "新" || unitIn(aside) == "旧") << here;
  for (const fs::path& f : {mstFile(std::string(kBasicInfo)), fs::path(mstFile(std::string(kBasicInfo)).string() + ".replaced")})
    if (fs::exists(f)) {
      EXPECT_NO_THROW(platform::db::Connection::openReader(f).query("SELECT count(*) FROM DATATBL"));
    }

  recover();
  basic = server.basicInfo();
  EXPECT_TRUE(liveUnit() == "旧" || liveUnit() == "新") << liveUnit();
  std::vector<std::string> now;
  for (const std::string& t : keptBasicTables()) now.push_back(tableText(basic, t));
  // The killed user's hold row is the only difference a restore may bring.
  basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  now.back() = tableText(basic, "排他共通");
  EXPECT_EQ(now, kept);
  expectAgreement({"甲"});
  expectNothingBeside(false);
}

const std::vector<std::string>& masterPoints() {
  static const std::vector<std::string> points = [] {
    std::vector<std::string> v = {"extracted"};
    for (const char* n : {"#1", "#2"})
      for (const char* step : {"copy", "copied", "detach", "detached", "set_aside", "set_aside_done", "place", "placed",
                               "attach", "attached"})
        v.push_back(std::string(step) + n);
    v.push_back("keep_basic");
    return v;
  }();
  return points;
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledMasterRestore, ::testing::ValuesIn(masterPoints()), paramName);

// A master that was not there before: killed at any step it is afterwards attached with the
// restored data, or not there at all, with nothing of the swap beside.
class KilledNewMasterRestore : public KilledMasterRestore {};

TEST_P(KilledNewMasterRestore, IsAttachedWholeOrNotThereAfterRecovery) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  const fs::path unit = scratch / "unit.mdf";
  const fs::path file = mstFile(std::string(kUnitMaster));
  fs::copy_file(file, unit);
  setUnit(unit, "新");
  writeSave("M", {{unit, std::string(kUnitMaster) + ".mdf"}});
  ASSERT_EQ(server.catalogue().detach(kUnitMaster), platform::db::DetachResult::Detached);
  fs::remove(file);

  ASSERT_EQ(runKilled(GetParam(), saves / "M.101", RestoreKind::Masters), tests::ChildEnd::Killed);
  recover();
  if (server.catalogue().find(kUnitMaster)) {
    EXPECT_EQ(liveUnit(), "新");
  } else {
    EXPECT_FALSE(fs::exists(file)) << "a file under the master's name that no one attached";
  }
  expectNothingBeside(false);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledNewMasterRestore,
                         ::testing::Values("copy#1", "copied#1", "marked#1", "place#1", "placed#1", "attach#1",
                                           "attached#1"),
                         paramName);

class KilledPlanRestore : public KilledRestore, public ::testing::WithParamInterface<std::string> {
 protected:
  fs::path set() { return server.state().serverPath(server.state().CadDir) / utf8Path("図"); }
  // The save "図.F01" of the new set's files.
  void saveTheNewSet() {
    std::vector<platform::archive::LhaSource> members;
    for (const std::string& f : newFiles) {
      std::ofstream(scratch / utf8Path(f)) << "new " << f;
      members.push_back({scratch / utf8Path(f), f});
    }
    const fs::path archive = scratch / "plan.lzh";
    platform::archive::lhaCreate(archive, members);
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(splitArchive(archive, saves, "図", 100, PartPicture::PlanData, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
  }
  std::vector<std::string> filesOf(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      out.push_back(platform::text::utf8Text(it->path().filename()));
    std::sort(out.begin(), out.end());
    return out;
  }
  const std::vector<std::string> oldFiles = {"図.dav", "図_柱.csv"}, newFiles = {"図.dav", "図.ini"};
};

TEST_P(KilledPlanRestore, LeavesTheSetOldOrNewAndRecoveryTidiesTheSwap) {
  SKIP_ON_SERVER_ENGINE("a killed child on a server root");
  fs::create_directories(set());
  for (const std::string& f : oldFiles) std::ofstream(set() / utf8Path(f)) << "old";
  saveTheNewSet();

  ASSERT_EQ(runKilled(GetParam(), saves / utf8Path("図.F01"), RestoreKind::PlanData), tests::ChildEnd::Killed);
  const auto here = filesOf(set());
  const fs::path aside = fs::path(set().string() + ".replaced");
  EXPECT_TRUE(here == oldFiles || here == newFiles || filesOf(aside) == oldFiles) << joined(here);

  recover();
  const auto after = filesOf(set());
  EXPECT_TRUE(after == oldFiles || after == newFiles) << joined(after);
  for (const auto& e : fs::directory_iterator(server.state().serverPath(server.state().CadDir))) {
    const std::string n = e.path().filename().string();
    EXPECT_FALSE(n.ends_with(".restoring") || n.ends_with(".replaced")) << n;
  }
}

// Settled where the project list settles its folder, before any restore runs again: the set is
// back under its name (old or new, whole) and nothing of the swap is left; meanwhile no chooser
// offers a name of the swap. A set that was not there before is whole or not there at all.
TEST_P(KilledPlanRestore, TheProjectListPutsTheSetBackAndNoChooserOffersTheSwap) {
  SKIP_ON_SERVER_ENGINE("a killed child on a server root");
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  saveTheNewSet();
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "over a set" : "a new set");
    std::error_code ec;
    fs::remove_all(cad, ec);
    fs::create_directories(cad);
    if (present) {
      fs::create_directories(set());
      for (const std::string& f : oldFiles) std::ofstream(set() / utf8Path(f)) << "old";
    }
    const tests::ChildEnd end = runKilled(GetParam(), saves / utf8Path("図.F01"), RestoreKind::PlanData);
    if (!present && end == tests::ChildEnd::Finished) continue;  // a step only a set that was there passes
    ASSERT_EQ(end, tests::ChildEnd::Killed);
    std::string offered;
    for (const std::string& n : shell::plan_sets::chooserEntries(cad)) offered += "[" + n + "]";
    EXPECT_TRUE(offered == "[図]" || offered.empty()) << offered;

    operations::settleStandingPlacings(services());
    std::string left;
    for (const std::string& n : filesOf(cad)) left += "[" + n + "]";
    const auto after = filesOf(set());
    if (present) {
      EXPECT_EQ(left, "[図]");
      EXPECT_TRUE(after == oldFiles || after == newFiles) << joined(after);
    } else {
      EXPECT_TRUE(left == "[図]" || left.empty()) << left;
      EXPECT_TRUE(after == newFiles || (after.empty() && left.empty())) << joined(after);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledPlanRestore,
                         ::testing::Values("extracted", "plan_sets.work_recorded", "set_copy", "plan_sets.work_made",
                                           "set_copied", "set_aside", "set_aside_done", "set_place", "set_placed",
                                           "plan_sets.work_ended"),
                         paramName);

}  // namespace
}  // namespace estimator::project::archives

namespace estimator::project::archives {
namespace {

// Another user's set takes the set's name while the old one is set aside for the restored one
// (just before the restored set is placed, or between its check and its rename): the restore
// fails, says the old set could not go back, and keeps it; no list read removes it while the name
// is taken, and once it is free the list read (in the restore's own program too) puts the old set
// back whole.
TEST_F(KilledPlanRestore, ASetTakingTheNameMeanwhileLeavesTheOldOneKeptUntilTheNameIsFree) {
  SKIP_ON_SERVER_ENGINE("the plan data sets of a server root");
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  saveTheNewSet();
  for (const char* moment : {"archive_restore.set_place", "held_folder.placing"}) {
    for (const bool child : {false, true}) {
      SCOPED_TRACE(std::string(moment) + (child ? " in a program that then ended" : " in this program"));
      std::error_code ec;
      fs::remove_all(cad, ec);
      fs::create_directories(set());
      for (const std::string& f : oldFiles) std::ofstream(set() / utf8Path(f)) << "old";
      bool taken = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != moment || taken) return;
        fs::create_directories(set());
        std::ofstream(set() / "other.dav") << "another user's";
        taken = true;
      });
      prompt.shown.clear();
      if (child) {
        EXPECT_EQ(runKilled("never", saves / utf8Path("図.F01"), RestoreKind::PlanData), tests::ChildEnd::Finished);
      } else {
        answer({shell::PromptAnswer::Yes});
        ArchiveRestore r(services(), RestoreKind::PlanData);
        r.read(saves / utf8Path("図.F01"));
        EXPECT_TRUE(r.summary().restored.empty());
        EXPECT_TRUE(shown("元の伏図データ「図」を元の名前に戻せませんでした。「図」の名前が空くまで、別に残してあります。"))
            << tests::shownTexts(prompt);
        EXPECT_TRUE(taken);
      }
      platform::faults::setPointHook({});

      operations::settleStandingPlacings(services());
      EXPECT_EQ(joined(filesOf(set())), "other.dav ");
      std::vector<std::string> kept;
      for (const std::string& n : filesOf(cad))
        if (n != "図" && filesOf(cad / utf8Path(n)) == oldFiles) kept.push_back(n);
      EXPECT_EQ(kept.size(), 1u) << "the old set is gone: " << joined(filesOf(cad));
      for (const std::string& n : shell::plan_sets::chooserEntries(cad)) EXPECT_EQ(n, "図");

      // The restore run again meanwhile is refused, saying what waits for the name and what is in
      // its way, never a work file of its own; nothing changes.
      prompt.shown.clear();
      answer({shell::PromptAnswer::Yes, shell::PromptAnswer::Yes});
      const std::string before = joined(filesOf(cad));
      ArchiveRestore meanwhile(services(), RestoreKind::PlanData);
      meanwhile.read(saves / utf8Path("図.F01"));
      EXPECT_TRUE(meanwhile.summary().restored.empty());
      EXPECT_TRUE(shown("元の伏図データ「図」が「図」の名前が空くのを待って別に残してあるため、伏図データ「図」を作れません。"
                        "今ある「図」の名前を変えるか取り除いてから、もう一度実行してください。"))
          << tests::shownTexts(prompt);
      EXPECT_EQ(joined(filesOf(cad)), before);
      EXPECT_EQ(joined(filesOf(set())), "other.dav ");

      // The other user's set renamed away: the next list read puts the old set back, and a restore
      // of the set then runs.
      fs::rename(set(), cad / utf8Path("他"));
      operations::settleStandingPlacings(services());
      EXPECT_EQ(filesOf(set()), oldFiles);
      EXPECT_EQ(joined(filesOf(cad)), "他 図 ");
      answer({shell::PromptAnswer::Yes});
      ArchiveRestore again(services(), RestoreKind::PlanData);
      again.read(saves / utf8Path("図.F01"));
      EXPECT_EQ(filesOf(set()), newFiles) << tests::shownTexts(prompt);
      EXPECT_EQ(joined(filesOf(cad)), "他 図 ");
    }
  }
}

}  // namespace
}  // namespace estimator::project::archives
