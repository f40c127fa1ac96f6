// A creation killed outright (SIGKILL) at each of its named steps leaves the server root with
// either nothing of the new project or the whole project, never touches another project, and
// the next creation of the name cleans up what the killed one left.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "estimator/project/new_project/new_project.h"
#include "platform/faults/kill_point.h"
#include "tests/estimator/project/crash/root_checks.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "platform/progress/progress_sink.h"

namespace tests::crash {
namespace {

namespace np = estimator::project::new_project;
using estimator::project::ConnectionState;
using estimator::shell::PromptAnswer;
using platform::db::Connection;

constexpr const char* kNewName = "新物件";
// Storey rows given to the fixture's project. A newly created project has none, so the count in a
// file tells the old project (30) from a new one (0).
constexpr int kStoreys = 30;

// Every named step of a creation of a new name, in the order a creation passes them.
const std::vector<std::string>& creationPoints() {
  // This table feeds the KilledNewCreation suite and is checked by
  // TheTablesWalkEveryStepACreationPasses, so a step added to or removed from a creation must be
  // changed here too.
  static const std::vector<std::string> points = {
      "new_project.after_lock",        "new_project.before_copy",     "project_files.copied",
      "new_project.after_copy",        "new_project.before_fill",     "new_project.before_commit",
      "new_project.before_placing",    "project_files.placing",       "new_project.before_attach",
      "new_project.before_register",   "new_project.before_unlinking_building", "taken_file.taking", "taken_file.taken",
      "new_project.before_processing_3"};
  return points;
}
// The steps a replacing creation passes besides those.
const std::vector<std::string>& replacingPoints() {
  // Only a creation over an existing project passes these. KilledReplacement names its points
  // itself, so a step added here must be added to its list as well.
  static const std::vector<std::string> points = {"new_project.before_detach_old", "new_project.before_unregister_old",
                                                  "new_project.before_removing_old", "project_files.before_delete"};
  return points;
}

// Sets up a server root with one filled, registered project, kills a creation in a child process,
// and then inspects the root from the test's own process.
class KilledCreation : public ::testing::Test {
 protected:
  // folder is computed from state, and state from f, so these members must stay declared in that
  // order.
  KilledCreation() : state(f.state("admin")), folder(state.serverPath(state.CurrentFolder)) {
    state.ProjectDbName.clear();
    Connection p = f.project();
    addStoreys(p, kStoreys);
    // The path is kept now, while the project is attached: a replacement may detach it, and the
    // catalogue could then no longer give its file.
    other = f.catalogue().fileOf(*f.catalogue().find(f.projectDbName()));
    // The fixture's project is registered, as a project made by the program is.
    Connection b = f.basicInfo();
    // Without this row the project would not count as registered: replacing it would ask no
    // question, and expectOtherProjectUntouched would fail.
    estimator::project::DataTbl_Update(b, 0, ServerFixture::kProjectName, std::nullopt, "", "", 0, "", state.CurrentFolder);
  }

  // The creation as another user's program runs it, in a child killed at `point`.
  ChildEnd createKilledAt(const std::string& point, const std::string& name, std::deque<PromptAnswer> answers) {
    // The child logs in under a name of its own, so its row in the lock table can be told from the
    // test's and deleted by that name.
    const ConnectionState childState = [&] {
      ConnectionState s = state;
      s.LoginUser = "killed";
      return s;
    }();
    const std::filesystem::path root = f.root();
    return runKilledAt(point, [&] {
      // childState is const, so the creation gets a copy it may change. The child also opens its
      // own catalogue on the root instead of using the fixture's.
      ConnectionState s = childState;
      platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "killed");
      ScriptedPrompt prompt;
      prompt.answers = answers;
      platform::progress::NullProgress progress;
      np::NewProjectEnvironment env{s, catalogue, prompt, progress};
      // Any other outcome throws, so a creation that was refused before reaching the point doesn't
      // look like one that ran to its end.
      if (np::createNewProject({name, "", 0}, env).status != np::NewProjectStatus::Created) throw 1;
    });
  }
  // Runs a creation to its end in the test's process. It uses the fixture's prompt, so a test can
  // set the answers beforehand and count the questions afterwards.
  np::NewProjectResult create(const std::string& name) {
    np::NewProjectEnvironment env{state, f.catalogue(), prompt, progress};
    return np::createNewProject({name, "", 0}, env);
  }
  std::optional<estimator::project::RegisterRow> registered(const std::string& name) {
    Connection b = f.basicInfo();
    return estimator::project::DataTbl_Find(b, name);
  }
  // The killed user's row of the shared lock table holds the creation.
  void expectKilledUserHoldsTheCreation(const std::string& dbName) {
    auto rows = f.basicInfo().query("SELECT 処理番号, 物件ファイル名 FROM 排他共通 WHERE ユーザー名 = 'killed'");
    // Stops here on a wrong count, because the next lines read rows[0].
    ASSERT_EQ(rows.size(), 1u);
    // The number is 2 at whichever step the kill came, from the first one after the lock up to the
    // last one before processing 3.
    EXPECT_EQ(platform::db::asInt(rows[0][0]), 2);
    EXPECT_EQ(platform::db::asText(rows[0][1]), dbName);
  }
  // What the lock clearing does for a user whose program died.
  void clearKilledUser() { f.basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'"); }
  void expectOtherProjectUntouched() {
    EXPECT_TRUE(f.catalogue().find(f.projectDbName()));
    EXPECT_TRUE(registered(ServerFixture::kProjectName));
    // The storey count is read from the file itself, so lost rows are noticed even if the
    // catalogue and the register still look right.
    EXPECT_EQ(rowsIn(other, "階基準"), kStoreys);
  }

  // Declared first, so it is destroyed last, after the members that were made from it.
  ServerFixture f;
  ConnectionState state;
  std::filesystem::path folder, other;
  ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
};

class KilledNewCreation : public KilledCreation, public ::testing::WithParamInterface<std::string> {};

TEST_P(KilledNewCreation, LeavesNothingOrTheWholeProjectAndTheNextCreationFinishes) {
  // No answers are given: a name that isn't registered yet raises no question.
  ASSERT_EQ(createKilledAt(GetParam(), kNewName, {}), ChildEnd::Killed);
  const std::string db = std::string("Q80_") + kNewName;
  const std::filesystem::path data = folder / (db + ".mdf");

  // The file is placed first, then attached, then registered, so each later stage implies the
  // earlier ones. Killed at before_register, the file exists without a row and the second branch
  // applies; killed at before_fill, there is no file at the final name and the third one does.
  const auto row = registered(kNewName);
  const auto entry = f.catalogue().find(db);
  if (row) {
    // Registered: the whole project.
    EXPECT_TRUE(entry);
    ASSERT_TRUE(std::filesystem::exists(data));
    expectCompleteNewProject(data);
  } else if (std::filesystem::exists(data)) {
    // Placed but not registered: complete, still linked to the building file that marks it as
    // an unfinished creation's.
    EXPECT_TRUE(estimator::project::sameFileLinks(data, folder / estimator::project::creationFileName(db)));
    expectCompleteNewProject(data);
  } else {
    // With no file at the final name, the catalogue must not have an entry for it.
    EXPECT_FALSE(entry);
  }
  expectNoJournals(folder);
  expectKilledUserHoldsTheCreation(db);
  expectOtherProjectUntouched();

  clearKilledUser();
  // The Yes is used only if the killed creation got as far as registering; otherwise it stays
  // unread.
  prompt.answers = {PromptAnswer::Yes};
  np::NewProjectResult r = create(kNewName);
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << tests::crash::joined(filesIn(folder));
  // Only a registered project is asked about.
  EXPECT_EQ(prompt.shown.size(), row ? 1u : 0u);
  // Lets go of the created project before the folder is listed.
  r.project.reset();
  // The whole listing is compared, in order, so a building file, a work name or a journal left
  // behind fails the test.
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Q80_テスト物件.mdf", db + ".mdf"}));
  expectCompleteNewProject(data);
  EXPECT_TRUE(registered(kNewName));
  expectOtherProjectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledNewCreation, ::testing::ValuesIn(creationPoints()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           // Test names may hold only letters, digits and underscores, so the part
                           // up to the dot is dropped: "new_project.after_lock" becomes
                           // "after_lock". The remainders must stay unique within the suite.
                           std::string n = i.param.substr(i.param.find('.') + 1);
                           std::replace(n.begin(), n.end(), '#', '_');
                           return n;
                         });

class KilledReplacement : public KilledCreation, public ::testing::WithParamInterface<std::string> {};

TEST_P(KilledReplacement, LeavesTheOldProjectOrTheWholeNewOne) {
  // The name is registered, so the creation asks before replacing, and the Yes lets it go on to
  // the steps under test.
  ASSERT_EQ(createKilledAt(GetParam(), ServerFixture::kProjectName, {PromptAnswer::Yes}), ChildEnd::Killed);
  // The new project is placed at the old one's path, so the file's content has to show which of
  // the two it is.
  const std::filesystem::path data = other;
  if (std::filesystem::exists(data)) {
    // The old project with all its rows, or the complete new one: never a half of either.
    const long long storeys = rowsIn(data, "階基準");
    // 30 rows means the old project is intact. Any other count must be 0, in a file that is
    // complete as a new project; 12 rows, say, would be a damaged old one.
    if (storeys != kStoreys) {
      EXPECT_EQ(storeys, 0);
      expectCompleteNewProject(data);
    }
  } else {
    // The old file may be gone only after its detach and unregister, so no entry or row may point
    // at the missing file.
    EXPECT_FALSE(f.catalogue().find(f.projectDbName()));
    EXPECT_FALSE(registered(ServerFixture::kProjectName));
  }
  if (f.catalogue().find(f.projectDbName())) {
    EXPECT_TRUE(std::filesystem::exists(data));
  }
  expectNoJournals(folder);
  expectKilledUserHoldsTheCreation(f.projectDbName());
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledReplacement,
                         ::testing::Values("new_project.before_fill", "new_project.before_commit",
                                           "new_project.before_detach_old", "new_project.before_unregister_old",
                                           "new_project.before_removing_old", "project_files.before_delete",
                                           "new_project.before_placing", "project_files.placing", "new_project.before_attach",
                                           "new_project.before_register", "new_project.before_processing_3"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           // The prefix is kept and only the dot replaced: "project_files.placing"
                           // becomes "project_files_placing".
                           return i.param.substr(0, i.param.find('.')) + "_" + i.param.substr(i.param.find('.') + 1);
                         });

// A creation killed while it cleans up after an earlier killed one.
struct TwoKills {
  // first decides what the killed creation leaves behind; second is a cleanup step that only the
  // next creation of that name passes.
  const char* first;
  const char* second;
};
class KilledCleanup : public KilledCreation, public ::testing::WithParamInterface<TwoKills> {};

TEST_P(KilledCleanup, LeavesNothingAndTheThirdCreationFinishes) {
  ASSERT_EQ(createKilledAt(GetParam().first, kNewName, {}), ChildEnd::Killed);
  // Both children log in as the same user, so the first one's lock row is removed before the
  // second starts.
  clearKilledUser();
  ASSERT_EQ(createKilledAt(GetParam().second, kNewName, {}), ChildEnd::Killed);
  // Each first point comes before the registering, and the second creation dies while still
  // cleaning up, so the name can't be registered yet.
  EXPECT_FALSE(registered(kNewName));
  expectNoJournals(folder);
  expectOtherProjectUntouched();
  clearKilledUser();
  np::NewProjectResult r = create(kNewName);
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << tests::crash::joined(filesIn(folder));
  // The children had prompts of their own; this one belongs to the third creation, which has no
  // registered project to ask about.
  EXPECT_TRUE(prompt.shown.empty());
  r.project.reset();
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Q80_テスト物件.mdf", std::string("Q80_") + kNewName + ".mdf"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledCleanup,
    ::testing::Values(TwoKills{"new_project.before_fill", "new_project.before_removing_leftover"},
                      TwoKills{"new_project.before_attach", "new_project.before_removing_leftover_project"},
                      TwoKills{"new_project.before_attach", "new_project.before_removing_leftover"},
                      TwoKills{"new_project.before_register", "new_project.before_removing_leftover_project"},
                      TwoKills{"new_project.before_register", "new_project.before_removing_leftover"}),
    [](const ::testing::TestParamInfo<TwoKills>& i) {
      // 12 is the length of "new_project.", so each point used in this suite must begin with that
      // prefix.
      return std::string(i.param.first).substr(12) + "_then_" + std::string(i.param.second).substr(12);
    });

TEST_F(KilledCreation, TheTablesWalkEveryStepACreationPasses) {
  // One answer is enough for both creations: the new name asks nothing, and the Yes goes to the
  // replacement.
  prompt.answers = {PromptAnswer::Yes};
  ASSERT_EQ(create(kNewName).status, np::NewProjectStatus::Created);
  ASSERT_EQ(create(ServerFixture::kProjectName).status, np::NewProjectStatus::Created);
  std::vector<std::string> walked = creationPoints();
  walked.insert(walked.end(), replacingPoints().begin(), replacingPoints().end());
  // First direction: each passed point with one of the three prefixes must be in a table.
  // rfind(prefix, 0) == 0 means "starts with", so points of other modules are skipped.
  for (const std::string& p : platform::faults::pointsPassed()) {
    if (p.rfind("new_project.", 0) != 0 && p.rfind("project_files.", 0) != 0 && p.rfind("taken_file.", 0) != 0) continue;
    if (p.find("leftover") != std::string::npos) continue;  // met only after a killed creation (KilledCleanup)
    EXPECT_NE(std::find(walked.begin(), walked.end(), p), walked.end()) << p;
  }
  // Second direction: a table entry that no creation passes any more fails here, so a renamed step
  // can't stay in the tables unnoticed.
  for (const std::string& p : walked) {
    const auto passed = platform::faults::pointsPassed();
    EXPECT_NE(std::find(passed.begin(), passed.end(), p), passed.end()) << p;
  }
}

}  // namespace
}  // namespace tests::crash
