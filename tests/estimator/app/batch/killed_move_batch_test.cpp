// A calculated project moved to another folder, or removed (its folder deleted, the project
// deleted alone or in a bulk delete, into the trash or for good), the command killed outright
// (SIGKILL) at every pass of every point it meets: once the project list has read the folders,
// the project is listed in exactly one of them and the batch calculates it there to the dump it
// gave before, byte for byte; or, a removal, it lies whole in the trash or is wholly deleted and
// no list offers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_list.h"
#include "platform/faults/kill_point.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/estimator/app/batch/small_project.h"
#include "tests/support/kill_walk.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace tests::killed_command_batch {
namespace {

namespace fs = std::filesystem;
using estimator::app::batch::BatchIo;
using estimator::app::batch::runBatch;
using estimator::project::operations::OperationServices;
using estimator::shell::PromptAnswer;

constexpr const char* kName = tests::ServerFixture::kProjectName;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One round's root: the small project, registered in `start`, and the folder it moves to.
struct Root {
  tests::ServerFixture server{true};
  estimator::project::ConnectionState state = server.state();
  std::string data = state.DataDir, target = data + "移動先\\", doomed = data + "消す\\";

  explicit Root(bool inDoomedFolder) {
    {
      platform::db::Connection project = server.project();
      tests::fillSmallProject(project);
    }
    for (const std::string& f : {target, doomed}) fs::create_directories(state.serverPath(f));
    server.basicInfo().exec("INSERT INTO DATATBL (物件名, 更新日付, 物件フォルダ, 物件管理番号, 備考) VALUES (?1, '2024/01/02', ?2, '', '')",
                            {platform::db::Value(std::string(kName)), platform::db::Value(data)});
    if (inDoomedFolder) {
      tests::ScriptedPrompt quiet;
      platform::db::Connection basic = server.basicInfo();
      estimator::project::operations::ProjectMove(OperationServices{state, server.catalogue(), basic, quiet})
          .run({data, {kName}}, doomed);
      state.CurrentFolder = data;
    }
  }
  // The command as the killed program ran it: its own catalogue and connections.
  template <class Command>
  void asKilled(Command command) {
    estimator::project::ConnectionState s = server.state("killed");
    platform::db::Catalogue catalogue(platform::db::ServerRoot(server.root()), "killed");
    platform::db::Connection basic = catalogue.open(estimator::project::kBasicInfo);
    tests::ScriptedPrompt prompt;
    command(OperationServices{s, catalogue, basic, prompt}, prompt);
  }
  void move() {
    asKilled([&](OperationServices s, tests::ScriptedPrompt&) {
      if (estimator::project::operations::ProjectMove(s).run({data, {kName}}, target).moved.size() != 1) throw 1;
    });
  }
  // The project removed from the doomed folder: the folder deleted, or the project deleted alone
  // (Frm_DELETE) or in a bulk delete (Frm_DELETE2).
  enum class Removal { Folder, One, Bulk };
  void remove(Removal command, estimator::project::operations::DeleteWay way) {
    using estimator::project::operations::DeleteWay;
    asKilled([&](OperationServices s, tests::ScriptedPrompt& prompt) {
      s.state.CurrentFolder = doomed;
      if (command == Removal::Folder) {
        if (way == DeleteWay::Trash) prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
        else prompt.answers = {PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok};
        estimator::project::DbAdmin admin(s.state, s.catalogue, prompt);
        estimator::project::ProjectFolders folders(s.state, s.basicInfo, admin, prompt);
        const estimator::project::FolderTree t = estimator::project::FolderTree::read(s.state.serverPath(s.state.DataDir));
        if (folders.mnuFolderDelete(t, t.find(doomed)).rebuildAt == 0) throw 1;
        return;
      }
      estimator::project::operations::ProjectDelete op(s);
      if (command == Removal::Bulk) {
        if (op.bulk({kName}, way).deleted.size() != 1) throw 1;
        return;
      }
      if (!op.open(kName)) throw 1;
      prompt.answers = {PromptAnswer::Yes};
      if (op.run(kName, way) != estimator::project::operations::DeleteEnd::Deleted) throw 1;
      op.close();
    });
  }
  // The folders whose list offers the project, once each list has been read as the project
  // manager reads it (settled first).
  std::vector<std::string> listing() {
    platform::db::Connection basic = server.basicInfo();
    tests::ScriptedPrompt prompt;
    const std::vector<std::string> folders = {target, doomed, data};
    for (const std::string& f : folders) {
      if (!fs::is_directory(state.serverPath(f))) continue;
      state.CurrentFolder = f;
      estimator::project::operations::settleKilledPlacings({state, server.catalogue(), basic, prompt});
    }
    std::vector<std::string> out;
    for (const std::string& f : folders)
      for (const auto& row : estimator::project::BukkenList_Query(basic, f))
        if (row.name == kName) out.push_back(f);
    return out;
  }
  // The batch's calculation of the project and its dump.
  std::string calculated(const fs::path& dumps) {
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch({"calculate", "--root", server.root().string(), "--user", "admin", kName, "--dump", dumps.string()},
                              io, tests::programSteps());
    EXPECT_EQ(code, estimator::app::batch::kExitCalculated) << err.str();
    return slurp(dumps / (std::string(kName) + ".tsv"));
  }
  void forgetKilledRows() { server.basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'"); }
};

// The points a whole run passes.
template <class Command>
std::vector<std::string> pointsOf(bool inDoomedFolder, Command command) {
  Root r(inDoomedFolder);
  platform::faults::forgetPasses();
  command(r);
  std::vector<std::string> points;
  for (const std::string& p : platform::faults::pointsPassed())
    if (p.starts_with("project_move.") || p.starts_with("project_files.") || p.starts_with("folder_delete.") ||
        p.starts_with("bulk_delete.") || p.starts_with("whole_file."))
      points.push_back(p);
  return points;
}

class KilledCommandBatch : public ::testing::Test {
 protected:
  // The dump of the project as it was, calculated where it lay.
  std::string before() {
    Root r(false);
    return r.calculated(roundDumps());
  }
  // A folder of its own for each round's dump.
  fs::path roundDumps() {
    fs::path d = dumps.path() / ("round" + std::to_string(++round_));
    fs::create_directories(d);
    return d;
  }
  tests::TempDir dumps;
  int round_ = 0;
};

TEST_F(KilledCommandBatch, AKilledMoveLeavesTheProjectListedInOneFolderCalculatingAsBefore) {
  const std::string want = before();
  ASSERT_NE(want.rfind("[計算]\n", 0), std::string::npos);
  for (tests::KillWalk walk(pointsOf(false, [](Root& r) { r.move(); }), 5); walk.next();) {
    Root r(false);
    if (!walk.killed([&] { r.move(); })) continue;
    r.forgetKilledRows();
    const std::vector<std::string> where = r.listing();
    ASSERT_EQ(where.size(), 1u);
    EXPECT_TRUE(want == r.calculated(roundDumps())) << "the dump differs";
  }
}

struct RemovalCase {
  const char* label;
  Root::Removal command;
  estimator::project::operations::DeleteWay way;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.label; }

class KilledRemovalBatch : public KilledCommandBatch, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(KilledRemovalBatch, LeavesTheProjectListedAndCalculatingAsBeforeOrWhollyRemoved) {
  const RemovalCase& c = GetParam();
  const std::string want = before();
  const std::string db = std::string("Q80_") + kName;
  for (tests::KillWalk walk(pointsOf(true, [&](Root& r) { r.remove(c.command, c.way); }), 4); walk.next();) {
    Root r(true);
    if (!walk.killed([&] { r.remove(c.command, c.way); })) continue;
    r.forgetKilledRows();
    const std::vector<std::string> where = r.listing();
    if (where.empty()) {
      const fs::path doomed = r.state.serverPath(r.doomed), trashed = r.state.serverPath(r.state.TrashDir) / (db + ".mdf");
      EXPECT_EQ(fs::exists(trashed), c.way == estimator::project::operations::DeleteWay::Trash);
      EXPECT_FALSE(fs::exists(doomed / (db + ".mdf")));
      EXPECT_FALSE(r.server.catalogue().find(db));
      continue;
    }
    ASSERT_EQ(where, std::vector<std::string>{r.doomed});
    EXPECT_TRUE(want == r.calculated(roundDumps())) << "the dump differs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KilledRemovalBatch,
    ::testing::Values(RemovalCase{"FolderIntoTheTrash", Root::Removal::Folder, estimator::project::operations::DeleteWay::Trash},
                      RemovalCase{"FolderForGood", Root::Removal::Folder, estimator::project::operations::DeleteWay::Delete},
                      RemovalCase{"OneIntoTheTrash", Root::Removal::One, estimator::project::operations::DeleteWay::Trash},
                      RemovalCase{"OneForGood", Root::Removal::One, estimator::project::operations::DeleteWay::Delete},
                      RemovalCase{"BulkIntoTheTrash", Root::Removal::Bulk, estimator::project::operations::DeleteWay::Trash},
                      RemovalCase{"BulkForGood", Root::Removal::Bulk, estimator::project::operations::DeleteWay::Delete}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tests::killed_command_batch
