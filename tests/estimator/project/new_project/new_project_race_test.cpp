// Two users' programs create a project of one name at the same moment, through the new-project
// path the screen and the batch use: in every round exactly one makes it, the other is told why
// not (the creation under way, or the project now there and not replaced), and the project is
// whole, catalogued once and registered once. Built again for the server engine
// (VUDADI_TEST_ON_SERVER): both create on the test server, each on sessions of its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "estimator/project/new_project/new_project.h"
#include "estimator/project/project_register.h"
#include "platform/progress/progress_sink.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "estimator/project/operations/server_projects.h"
#include "tests/support/server_copy.h"
#endif

namespace {

using namespace tests;
namespace fs = std::filesystem;
namespace np = estimator::project::new_project;
using estimator::project::ConnectionState;
using platform::db::Connection;

constexpr int kRounds = 3;
constexpr const char* kUsers[2] = {"一郎", "二郎"};

struct Outcome {
  int created;    // 1: Created
  int messages;   // boxes shown
  int failed;     // a box told of a failure, not a refusal
  char first[512];  // the first box's text
};
struct Shared {
  std::atomic<int> arrived;
  Outcome out[kRounds][2];
};

std::string roundName(int round) { return "競合" + std::to_string(round + 1); }

class CreationRace : public ::testing::Test {
 protected:
  CreationRace() : state(f.state("admin")) {
    state.ProjectDbName.clear();
#ifdef VUDADI_TEST_ON_SERVER
    copy = std::make_unique<ServerCopy>(f.catalogue(), "vudadi_race_");
#endif
  }
  // A catalogue as the user's program opens one.
  std::unique_ptr<platform::db::Catalogue> catalogueOf(const std::string& user) {
#ifdef VUDADI_TEST_ON_SERVER
    return copy->catalogue(user);
#else
    return std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(f.root()), user);
#endif
  }

  // In process p: the rounds' creations, each started at the same moment as the other's.
  void createRounds(Shared& shared, int p) {
    ConnectionState s = state;
    s.LoginUser = kUsers[p];
    std::unique_ptr<platform::db::Catalogue> catalogue = catalogueOf(kUsers[p]);
    for (int r = 0; r < kRounds; ++r) {
      shared.arrived.fetch_add(1);
      while (shared.arrived.load() < 2 * (r + 1)) ::sched_yield();
      ScriptedPrompt prompt;  // "上書きしますか？" answered No
      platform::progress::NullProgress progress;
      np::NewProjectEnvironment env{s, *catalogue, prompt, progress};
#ifdef VUDADI_TEST_ON_SERVER
      env.server = estimator::project::operations::serverProjectsOpener(*catalogue, copy->address(), copy->login());
#endif
      Outcome& o = shared.out[r][p];
      try {
        o.created = np::createNewProject({roundName(r), "", 0}, env).status == np::NewProjectStatus::Created ? 1 : 0;
      } catch (...) {
        o.failed = 1;
      }
      o.messages = static_cast<int>(prompt.shown.size());
      for (const auto& box : prompt.shown)
        if (box.text.find("できませんでした") != std::string::npos || box.text.find("できません") != std::string::npos) o.failed = 1;
      if (!prompt.shown.empty()) std::strncpy(o.first, prompt.shown[0].text.c_str(), sizeof o.first - 1);
    }
  }

  ServerFixture f;
  ConnectionState state;
#ifdef VUDADI_TEST_ON_SERVER
  std::unique_ptr<ServerCopy> copy;
#endif
};

TEST_F(CreationRace, OneCreatesTheOtherIsToldAndTheProjectIsWholeAndRegisteredOnce) {
  void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* shared = new (mem) Shared{};
  pid_t pids[2];
  for (int p = 0; p < 2; ++p) {
    pids[p] = ::fork();
    if (pids[p] == 0) {
      int code = 0;
      try {
        createRounds(*shared, p);
      } catch (...) {
        code = 3;
      }
      ::_exit(code);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::unique_ptr<platform::db::Catalogue> catalogue = catalogueOf("admin");
  Connection basic = catalogue->open(estimator::project::kBasicInfo);
  for (int r = 0; r < kRounds; ++r) {
    SCOPED_TRACE(roundName(r));
    const Outcome* o = shared->out[r];
    ASSERT_EQ(o[0].created + o[1].created, 1) << o[0].first << " / " << o[1].first;
    const Outcome& winner = o[0].created ? o[0] : o[1];
    const Outcome& loser = o[0].created ? o[1] : o[0];
    EXPECT_EQ(winner.messages, 0) << winner.first;
    EXPECT_EQ(winner.failed + loser.failed, 0) << loser.first;
    EXPECT_GE(loser.messages, 1);
    EXPECT_GT(std::strlen(loser.first), 0u);
    // Registered once and catalogued, the project whole.
    EXPECT_EQ(platform::db::asInt(basic.query("SELECT count(*) FROM DATATBL WHERE 物件名 = ?1",
                                              {platform::db::Value(roundName(r))})[0][0]),
              1);
    ASSERT_TRUE(catalogue->find("Q80_" + roundName(r)));
    Connection p = catalogue->open("Q80_" + roundName(r));
    EXPECT_EQ(platform::db::asInt(p.query("SELECT count(*) FROM 物件排他")[0][0]), 1);
    EXPECT_EQ(platform::db::asInt(p.query("SELECT count(*) FROM バージョン")[0][0]), 1);
  }
  // Nothing else of the names: no building file, no work folder.
#ifndef VUDADI_TEST_ON_SERVER
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(state.serverPath(state.CurrentFolder)))
    if (e.path().filename().string().find("競合") != std::string::npos) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Q80_競合1.mdf", "Q80_競合2.mdf", "Q80_競合3.mdf"}));
#endif
  std::error_code ec;
  for (fs::directory_iterator it(state.localPath(state.Temp4Dir), ec), end; !ec && it != end; it.increment(ec))
    ADD_FAILURE() << "left over: " << it->path();
  // Neither user holds processing number 2 any more.
  EXPECT_EQ(platform::db::asInt(basic.query("SELECT count(*) FROM 排他共通 WHERE 処理番号 = 2")[0][0]), 0);
  ::munmap(mem, sizeof(Shared));
}

}  // namespace
