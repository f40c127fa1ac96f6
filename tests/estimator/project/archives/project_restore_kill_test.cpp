// A project restore killed outright (SIGKILL) at each of its steps, over a project of the name
// and into a folder without one: the same restore run again ends as a restore that was never
// killed does (the saved data attached and registered with its side values, nothing of the
// placing beside), and the killed run never leaves the old project lost meanwhile.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/files/disk/taken_file.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/kill_run.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using shell::PromptAnswer;

struct KillCase {
  std::string point;
  bool overwrite;  // a project of the name is there before the restore
  bool onlyFiles = false;  // a step the server engine does not pass
};

std::string caseName(const ::testing::TestParamInfo<KillCase>& i) {
  std::string n = i.param.point + (i.param.overwrite ? "_over" : "_new");
  for (char& c : n)
    if (c == '.' || c == '#') c = '_';
  return n;
}

class KilledProjectRestore : public tests::OperationsFixture, public ::testing::WithParamInterface<KillCase> {
 protected:
  KilledProjectRestore() {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    fs::create_directories(saves);
    fs::create_directories(scratch);
  }
  void setTitle(const std::string& name, const std::string& title) {
    auto p = server.catalogue().open("Q80_" + name);
    p.exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(title)});
  }
  // A save of 甲 as it is now (工事名称 "保存版") under the name `as`, management number No.9.
  void makeSave(const std::string& as) {
    setTitle("甲", "保存版");
    const fs::path copy = scratch / "saved.mdf";
    fs::remove(copy);
    if (tests::ManagerCatalogue::onServer()) {
      ASSERT_TRUE(services().server()->exportDatabase("Q80_甲", copy).done());
    } else {
      fs::copy_file(server.root().fileOf("甲", server.dataFolder("a")), copy);
    }
    const fs::path number = scratch / "number";
    std::ofstream(number, std::ios::binary) << "No.9";
    const fs::path archive = scratch / utf8Path("Q80_" + as + ".lzh");
    platform::archive::lhaCreate(archive, {{copy, "Q80_" + as + ".mdf"}, {number, "Q80_" + as + ".001"}});
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(splitArchive(archive, saves, "Q80_" + as, 3000, PartPicture::Project, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
    setTitle("甲", "旧版");
  }
  tests::ChildEnd restoreKilled(const std::string& point, const std::string& as) {
    ConnectionState s = server.state();
    s.LoginUser = "killed";
    const fs::path from = saves / utf8Path("Q80_" + as + ".001");
    // The child opens its own catalogue and connections: the parent's stay untouched.
    return tests::runKilledAt(point, [&] {
      std::unique_ptr<platform::db::Catalogue> catalogue = server.opener("killed")();
      platform::db::Connection childBasic = catalogue->open(kBasicInfo);
      tests::ScriptedPrompt yes;
      for (int i = 0; i < 4; ++i) yes.answers.push_back(PromptAnswer::Yes);
      operations::OperationServices services{s, *catalogue, childBasic, yes};
      services.server = server.projectsOn(*catalogue);
      ProjectArchiveRestore r(services);
      if (r.restore(from.parent_path(), {utf8Text(from.filename())}).restored.empty()) throw 1;
    });
  }
  static std::string utf8Text(const fs::path& p) { return platform::text::utf8Text(p); }
  // A save of the case's name restored and killed at its point, the killed program's lock row
  // gone as a crashed program's is passed over; the name.
  std::string leaveKilled(const KillCase& c) {
    const std::string name = c.overwrite ? "甲" : "控え";
    makeSave(name);
    EXPECT_EQ(restoreKilled(c.point, name), tests::ChildEnd::Killed) << c.point;
    basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
    return name;
  }
  // Nothing of a placing or (copies) a copy beside the projects of folder a.
  void expectNothingBeside(bool copies = true) {
    if (tests::ManagerCatalogue::onServer()) return;  // expectAgreement looks at the schemas
    for (const auto& e : fs::directory_iterator(native("a"))) {
      const std::string n = e.path().filename().string();
      EXPECT_FALSE((copies && n.ends_with(".new")) || n.ends_with(".replaced") || n.ends_with(".placing") ||
                   n.ends_with(".placing.tmp") || (copies && n.ends_with(".tmp~")))
          << n;
    }
  }
  tests::TempDir place;
  fs::path saves = place.path() / "saves";
  fs::path scratch = place.path() / "scratch";
};

TEST_P(KilledProjectRestore, TheSameRestoreAgainEndsAsAnUnkilledOne) {
  const KillCase c = GetParam();
  if (tests::ManagerCatalogue::onServer() && c.onlyFiles) GTEST_SKIP() << "a step of a server root's files";
  const std::string name = c.overwrite ? "甲" : "控え";
  makeSave(name);
  const tests::ChildEnd end = restoreKilled(c.point, name);
  ASSERT_EQ(end, tests::ChildEnd::Killed) << c.point;
  // The old project is never lost: whole under its name or set aside (or where a step killed while
  // it held it took it, which the next reader gives back).
  if (c.overwrite && !tests::ManagerCatalogue::onServer()) {
    const fs::path data = native("a") / utf8Path("Q80_甲.mdf");
    bool taken = false;
    for (const auto& e : fs::directory_iterator(native("a"))) {
      const std::string from = platform::files::disk::takenFrom(e.path().filename().string());
      taken = taken || from == data.filename().string() || from == data.filename().string() + ".replaced";
    }
    EXPECT_TRUE(fs::exists(data) || fs::exists(fs::path(data.string() + ".replaced")) || taken);
  }
  basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  // What the killed run left of the save's data is readable by the user alone.
  const fs::path temp2 = server.state().localPath(server.state().Temp2Dir);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(temp2, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) {
      EXPECT_EQ(fs::status(it->path().parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
                fs::perms::none)
          << it->path();
    }

  answer({PromptAnswer::Yes});
  ProjectArchiveRestore r(services());
  const RestoreSummary s = r.restore(saves, {"Q80_" + name + ".001"});
  r.close();
  EXPECT_EQ(s.restored, std::vector<std::string>{name}) << c.point << "\n" << tests::shownTexts(prompt);
  expectAgreement({"甲", "控え"});
  EXPECT_EQ(titleOf(name), "保存版");
  const auto row = DataTbl_Find(basic, name);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->number, "No.9");
  expectNothingBeside();
  // The next restore swept what the killed one left in the work folders.
  for (auto it = fs::recursive_directory_iterator(temp2, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    EXPECT_TRUE(it->is_directory() && it->path().filename().string().rfind("restore-", 0) != 0) << it->path();
  if (!c.overwrite) {
    EXPECT_EQ(titleOf("甲"), "旧版");
  }
}

// What the user meets after the kill, before the restore runs again: the repair that opening the
// project advises, an edit of the project it opened, and then a restore of the name declined at
// its question. The edit stays: nothing of the killed placing takes the project back later.
TEST_P(KilledProjectRestore, TheRepairAndAnEditAfterTheKillAreKept) {
  const KillCase c = GetParam();
  if (tests::ManagerCatalogue::onServer() && c.onlyFiles) GTEST_SKIP() << "a step of a server root's files";
  const std::string name = leaveKilled(c);
  answer({PromptAnswer::Ok});
  operations::repairProject(services(), name);
  if (server.attached(name)) {
    setTitle(name, "修復後");
    answer({PromptAnswer::No});
    ProjectArchiveRestore r(services());
    r.restore(saves, {"Q80_" + name + ".001"});
    r.close();
    EXPECT_EQ(titleOf(name), "修復後") << c.point << "\n" << tests::shownTexts(prompt);
  }
  if (c.overwrite) {
    EXPECT_TRUE(server.attached("甲")) << c.point;
  }
  // A copy the killed run made before its placing began is swept by the next restore that copies.
  expectNothingBeside(false);
}

// Reading the project list settles what the kill left, as the next run on the name would: the
// register commit made, the restored project stays; else what was there before is back (the
// name then said in the list's message). So the list never offers a half-placed project.
TEST_P(KilledProjectRestore, TheProjectListSettlesWhatTheKillLeft) {
  const KillCase c = GetParam();
  if (tests::ManagerCatalogue::onServer() && c.onlyFiles) GTEST_SKIP() << "a step of a server root's files";
  const std::string name = leaveKilled(c);
  const std::vector<std::string> undone = operations::settleStandingPlacings(services());
  if (c.point != "archive_restore.copied") expectAgreement({"甲", "控え"});
  // A killed copy's temporary file in the data folder goes with the settling too.
  if (!tests::ManagerCatalogue::onServer()) {
    for (const auto& e : fs::directory_iterator(native("a"))) {
      EXPECT_FALSE(e.path().filename().string().ends_with(".tmp~")) << e.path();
    }
  }
  expectNothingBeside(false);
  EXPECT_TRUE(server.attached("甲")) << c.point;
  const bool restored = server.attached(name) && titleOf(name) == "保存版";
  if (c.overwrite && !restored && server.attached("甲")) {
    EXPECT_EQ(titleOf("甲"), "旧版") << c.point;
  }
  // Only a placing that was under way is named; one killed before it began left nothing.
  // On the server engine only an old project set aside stands for a placing: a new project and
  // its register row come in one commit.
  const bool underWay = tests::ManagerCatalogue::onServer()
                            ? c.overwrite && (c.point == "project_copy.attach_new" || c.point == "project_copy.register")
                            : !restored && c.point != "archive_restore.extracted" && c.point != "archive_restore.copied" &&
                                  c.point != "project_files.copied";
  EXPECT_EQ(undone, underWay ? std::vector<std::string>{name} : std::vector<std::string>{}) << c.point;
  EXPECT_EQ(server.processingNumber(server.state().LoginUser), 0);
}

// After a kill that left the restored file placed and the old project set aside, the name gets
// a project of its own (the half-placed one deleted and the name made anew): the next run on the
// name keeps that project, and the project set aside stays where it is, never put over it.
TEST_F(KilledProjectRestore, ASetAsideProjectNeverReplacesOneThePlacingDidNotPlace) {
  SKIP_ON_SERVER_ENGINE("a placing's files");
  makeSave("甲");
  ASSERT_EQ(restoreKilled("project_copy.attach_new", "甲"), tests::ChildEnd::Killed);
  basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  const fs::path data = native("a") / utf8Path("Q80_甲.mdf");
  const fs::path aside = fs::path(data.string() + ".replaced");
  ASSERT_TRUE(fs::exists(aside));
  // The half-placed file goes to the trash, as the delete puts it there; a new one takes the name.
  fs::create_directories(trash());
  fs::rename(data, trash() / utf8Path("Q80_甲.mdf"));
  fs::copy_file(aside, data);
  ASSERT_EQ(server.catalogue().attach("Q80_甲", platform::db::FolderKind::Current, server.dataFolder("a")),
            platform::db::AttachResult::Attached);
  setTitle("甲", "別物");
  for (const bool list : {true, false}) {
    if (list) {
      EXPECT_EQ(operations::settleStandingPlacings(services()), std::vector<std::string>{});
    } else {
      answer({PromptAnswer::No});
      ProjectArchiveRestore r(services());
      r.restore(saves, {"Q80_甲.001"});
      r.close();
    }
    EXPECT_EQ(titleOf("甲"), "別物") << list;
    EXPECT_TRUE(fs::exists(aside)) << list;
  }
}

// On the server engine a project whose name ends as a set-aside one does ("甲_replaced") is a
// project of its own: neither the list's settling nor a restore of 甲 drops or renames it. The
// restore sets 甲 aside under a name that is free and restores it all the same.
TEST_F(KilledProjectRestore, AProjectNamedLikeASetAsideOneIsNoPlacing) {
  server.addProject("甲_replaced", server.dataFolder("a"), "2024/01/03", "No.2", "");
  setTitle("甲_replaced", "別物");
  makeSave("甲");
  EXPECT_EQ(operations::settleStandingPlacings(services()), std::vector<std::string>{});
  answer({PromptAnswer::Yes});
  ProjectArchiveRestore r(services());
  const auto summary = r.restore(saves, {"Q80_甲.001"});
  r.close();
  EXPECT_EQ(summary.restored.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_TRUE(summary.failed.empty()) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("甲"), "保存版") << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("甲_replaced"), "別物");
  EXPECT_EQ(operations::settleStandingPlacings(services()), std::vector<std::string>{});
  for (const char* name : {"甲", "甲_replaced"}) {
    EXPECT_TRUE(server.attached(name)) << name;
    EXPECT_EQ(server.registeredFolder(name), server.dataFolder("a")) << name;
  }
  EXPECT_FALSE(server.catalogue().find("Q80_甲_replaced2")) << "the set-aside copy went once the restore was in place";
}

// The set-aside names: numbered on past a name a project has, and told from a project's own.
TEST(SetAsideNames, TheOwnerOfASetAsideNameAndNoneOfAnyOther) {
  const std::pair<const char*, const char*> cases[] = {
      {"Q80_甲_replaced", "Q80_甲"},           {"Q80_甲_replaced2", "Q80_甲"},
      {"Q80_甲_replaced12", "Q80_甲"},         {"Q80_甲_replaced_replaced", "Q80_甲_replaced"},
      {"Q80_甲_replaced2_replaced", "Q80_甲_replaced2"}, {"Q80_甲_replaced1", ""},
      {"Q80_甲_replaced02", ""},               {"Q80_甲", ""},
      {"Q80__replaced", ""},                   {"甲_replaced", ""}};
  for (const auto& [name, owner] : cases) EXPECT_EQ(operations::setAsideOwner(name), owner) << name;
}

std::vector<KillCase> killCases() {
  std::vector<KillCase> v;
  for (const bool overwrite : {true, false}) {
    for (const char* p : {"archive_restore.extracted", "project_copy.attach_new", "project_copy.register",
                          "project_copy.registered", "project_copy.placed"})
      v.push_back({p, overwrite});
    for (const char* p : {"archive_restore.copied", "project_copy.rename_copy", "project_files.placing", "project_files.copied"})
      v.push_back({p, overwrite, true});
    if (overwrite) {
      v.push_back({"project_copy.detach_target", true});
      v.push_back({"project_copy.set_aside_target", true, true});
      // The project replaced taken off its name to be set aside, and off the aside name to go.
      v.push_back({"taken_file.taken#1", true, true});
      v.push_back({"taken_file.taken#2", true, true});
    }
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledProjectRestore, ::testing::ValuesIn(killCases()), caseName);

}  // namespace
}  // namespace estimator::project::archives
