// A register row of a project name that names another folder than the one a command would
// register the project in is that folder's project's, or the row of a project a move killed
// half-way is still taking out of it (the row names the folder the move leaves until its last
// step). Every command that writes a project's row at a name (the copy, the rename, the move, the
// restores from the trash and from a compressed save, the creation, the IFC import's creation,
// the imports of an old version's project and of an exchange file) refuses the name before any step, naming the project
// and that folder, and leaves the row and what the move left as they were: that folder's list
// then puts the moved project back whole. A row an earlier version spelt without its last
// backslash names its folder all the same.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "estimator/data/schema.h"
#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_list.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/kill_walk.h"
#include "tests/support/office_users.h"
#include "tests/support/temp_dir.h"

// A namespace of its own: the unity build joins this file with the other operations tests.
namespace estimator::project::operations::registered_elsewhere {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using shell::PromptAnswer;

constexpr const char* kTitle = "移動前の版";

enum class Command { Copy, Rename, Move, TrashRestore, ArchiveRestore, Creation, IfcCreation, OldImport, ExchangeImport };

const char* commandName(Command c) {
  switch (c) {
    case Command::Copy: return "Copy";
    case Command::Rename: return "Rename";
    case Command::Move: return "Move";
    case Command::TrashRestore: return "TrashRestore";
    case Command::ArchiveRestore: return "ArchiveRestore";
    case Command::Creation: return "Creation";
    case Command::IfcCreation: return "IfcCreation";
    case Command::OldImport: return "OldImport";
    case Command::ExchangeImport: return "ExchangeImport";
  }
  return "";
}

std::string withoutLastSep(std::string folder) {
  if (folder.ends_with('\\')) folder.pop_back();
  return folder;
}

// One round's server: folders a, b, c and d, 丙 in b (the copy's and the rename's source), the
// commands run in b.
struct Place {
  tests::ManagerCatalogue server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
  tests::TempDir scratch;

  Place() {
    for (const char* f : {"a", "b", "c", "d"}) server.folder(server.dataFolder(f));
    server.addProject("丙", server.dataFolder("b"));
    server.state().CurrentFolder = server.dataFolder("b");
  }
  OperationServices services() {
    OperationServices s{server.state(), server.catalogue(), basic, prompt};
    s.server = server.projects();
    return s;
  }
  fs::path native(const char* below) { return server.state().serverPath(server.dataFolder(below)); }
  // A project of the name in the trash: made in d and removed into the trash.
  void trashOne(const std::string& name) {
    server.addProject(name, server.dataFolder("d"));
    server.state().CurrentFolder = server.dataFolder("d");
    ProjectDelete del(services());
    prompt.answers = {PromptAnswer::Yes};
    if (!del.open(name) || del.run(name, DeleteWay::Trash) != DeleteEnd::Deleted) ADD_FAILURE() << tests::shownTexts(prompt);
    del.close();
    prompt.answers.clear();
    prompt.shown.clear();
    server.state().CurrentFolder = server.dataFolder("b");
  }
  // 甲 in a, titled, with an old log file beside its data file (on a server root).
  void addKou() {
    server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1", "備考");
    server.catalogue().open("Q80_甲").exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
    if (!tests::ManagerCatalogue::onServer()) std::ofstream(native("a") / "Q80_甲.ldf") << "log";
  }
  // A command as another user's program runs it: its own catalogue and connections.
  template <class Run>
  void runAs(const std::string& user, Run run) {
    ConnectionState s = server.state();
    s.LoginUser = user;
    std::unique_ptr<platform::db::Catalogue> catalogue = server.opener(user)();
    platform::db::Connection childBasic = catalogue->open(kBasicInfo);
    tests::ScriptedPrompt childPrompt;
    OperationServices services{s, *catalogue, childBasic, childPrompt};
    services.server = server.projectsOn(*catalogue);
    run(services);
  }
  void moveKouToB() {
    runAs("killed", [&](OperationServices& s) {
      if (ProjectMove(s).run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b")).moved.size() != 1) throw 1;
    });
  }
  void forgetKilledRows() { basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'"); }

  // A compressed save of 丙's data under the name, in the folder of saves.
  fs::path saves() { return scratch.path() / "saves"; }
  void makeSave(const std::string& as) {
    fs::create_directories(saves());
    const fs::path copy = scratch.path() / "saved.mdf";
    fs::remove(copy);
    if (tests::ManagerCatalogue::onServer()) {
      ASSERT_TRUE(services().server()->exportDatabase("Q80_丙", copy).done());
    } else {
      fs::copy_file(server.root().fileOf("丙", server.dataFolder("b")), copy);
    }
    const fs::path archive = scratch.path() / utf8Path("Q80_" + as + ".lzh");
    platform::archive::lhaCreate(archive, {{copy, "Q80_" + as + ".mdf"}});
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(archives::splitArchive(archive, saves(), "Q80_" + as, 3000, archives::PartPicture::Project, quiet, {},
                                     archives::freeSpaceOf)
                  .outcome,
              archives::SplitOutcome::Written);
  }
  // A version 3.0 project's database file.
  fs::path oldProject() {
    const fs::path file = scratch.path() / "Q30_旧.mdf";
    if (!fs::exists(file)) {
      platform::db::Connection old = tests::convert::makeOldDatabase(file, std::string(data::templateName()),
                                                                     {"バージョン", "物件概要１"});
      old.exec("INSERT INTO バージョン (キー, 作成メジャー) VALUES (1, 3)");
    }
    return file;
  }

  // The command in folder b onto the name, the test's user at it; true when it ended done. Each
  // step a step-failure hook is asked about lands in steps.
  bool run(Command c, const std::string& name, std::vector<std::string>& steps) {
    server.state().CurrentFolder = server.dataFolder("b");
    const StepFailure record = [&](std::string_view step) {
      steps.emplace_back(step);
      return false;
    };
    switch (c) {
      case Command::Copy:
      case Command::Rename: {
        ProjectCopy op(services(), c == Command::Rename);
        op.failAt = record;
        if (!op.open("丙")) return false;
        const CopyEnd end = op.run("丙", name);
        op.close();
        return end == CopyEnd::Done;
      }
      case Command::Move: {
        ProjectMove op(services());
        op.failAt = record;
        return !op.run({server.dataFolder("b"), {name}}, server.dataFolder("d")).moved.empty();
      }
      case Command::TrashRestore: {
        TrashRestore op(services());
        op.failAt = record;
        if (!op.open()) return false;
        const bool done = op.restore(name);
        op.close();
        return done;
      }
      case Command::ArchiveRestore: {
        makeSave(name);
        archives::ProjectArchiveRestore op(services());
        op.failAt = record;
        const bool done = !op.restore(saves(), {"Q80_" + name + ".001"}).restored.empty();
        op.close();
        return done;
      }
      case Command::Creation:
      case Command::IfcCreation:
      case Command::OldImport:
      case Command::ExchangeImport: {
        platform::progress::NullProgress progress;
        new_project::NewProjectEnvironment env{server.state(), server.catalogue(), prompt, progress};
        env.server = server.projects();
        if (c == Command::OldImport) return convert::Bukken_ConvIn({oldProject(), "Q30_旧", name}, env) == 0;
        if (c == Command::ExchangeImport) {
          // Refused by its name alone, before the file is read.
          const fs::path file = scratch.path() / utf8Path("Q80_" + name + std::string(exchange::modeInfo(8).extension));
          std::ofstream(file) << "not read";
          return exchange::importProject({8, file, scratch.path() / "TEMP2", ""}, env) == exchange::kImportLoaded;
        }
        new_project::NewProjectRequest made{name, "", 0};
        made.mode = c == Command::IfcCreation ? new_project::Mode::IfcImport : new_project::Mode::New;
        made.fill = [&](platform::db::Connection&) {
          steps.emplace_back("fill");
          return true;
        };
        made.openWhenMade = false;
        return new_project::createNewProject(made, env).status == new_project::NewProjectStatus::Created;
      }
    }
    return false;
  }

  // The files of the name's set and work in folder b.
  std::vector<std::string> filesOfInB(const std::string& name) {
    std::vector<std::string> out;
    if (tests::ManagerCatalogue::onServer()) return out;
    for (const auto& e : fs::directory_iterator(native("b")))
      if (e.path().filename().string().starts_with("Q80_" + name + ".")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // 甲 listed in folder a once the lists of b and a are read, attached from there, its data
  // there and as it was, nothing of it in b.
  void expectKouWholeInA() {
    for (const char* f : {"b", "a"}) {
      server.state().CurrentFolder = server.dataFolder(f);
      settleKilledPlacings(services());
    }
    std::vector<std::string> listedInA;
    for (const ProjectListRow& row : BukkenList_Query(basic, server.dataFolder("a"))) listedInA.push_back(row.name);
    EXPECT_NE(std::find(listedInA.begin(), listedInA.end(), "甲"), listedInA.end()) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    ASSERT_TRUE(server.attached("甲"));
    EXPECT_TRUE(sameFolder(server.catalogue().find("Q80_甲")->folder, server.dataFolder("a")));
    EXPECT_EQ(server.catalogue().open("Q80_甲").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
    if (tests::ManagerCatalogue::onServer()) return;
    for (const char* suffix : {".mdf", ".ldf"}) {
      EXPECT_TRUE(fs::exists(native("a") / (std::string("Q80_甲") + suffix))) << suffix;
    }
    EXPECT_EQ(filesOfInB("甲"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(native("a") / "Q80_甲.mdf.placing"));
  }
};

// 丙 renamed 己 by a user killed at point.
tests::ChildEnd renameHeiKilledAt(Place& p, const std::string& point) {
  return tests::runKilledAt(point, [&] {
    p.runAs("killed", [&](OperationServices& s) {
      ProjectCopy op(s, true);
      if (op.open("丙")) op.run("丙", "己");
    });
  });
}

// What stands at the name when the command runs.
enum class State {
  KilledMove,  // 甲 moved from a to b, killed with its log file in b and its data file in a
  Row,         // a register row of 丁 naming folder c, nothing of 丁 anywhere else
  OlderRow,    // the same row as an earlier version wrote it, its folder without the last backslash
};

struct Case {
  State state;
  Command command;
};

std::string caseName(const ::testing::TestParamInfo<Case>& i) {
  const char* state = i.param.state == State::KilledMove ? "KilledMove" : i.param.state == State::Row ? "Row" : "OlderRow";
  return std::string(state) + "_" + commandName(i.param.command);
}

class ARowOfAnotherFolder : public ::testing::TestWithParam<Case> {};

TEST_P(ARowOfAnotherFolder, RefusesTheNameBeforeAnyStepNamingWhereItIsRegistered) {
  const Case c = GetParam();
  const bool onServer = tests::ManagerCatalogue::onServer();
  if (onServer && (c.state == State::KilledMove || c.command == Command::IfcCreation))
    GTEST_SKIP() << "on the server a move is one commit, and no IFC import runs there";
  Place p;
  const std::string name = c.state == State::KilledMove ? "甲" : "丁";
  p.trashOne(name);
  std::string rowFolder;
  if (c.state == State::KilledMove) {
    p.addKou();
    ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.moveKouToB(); }), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    ASSERT_TRUE(fs::exists(p.native("b") / "Q80_甲.ldf"));
    ASSERT_TRUE(fs::exists(p.native("a") / "Q80_甲.mdf"));
    rowFolder = p.server.dataFolder("a");
  } else {
    rowFolder = p.server.dataFolder("c");
    if (c.state == State::OlderRow) rowFolder = withoutLastSep(rowFolder);
    if (c.command == Command::Move) {
      // The project the move takes is in b; its name's row names c.
      p.server.addProject(name, p.server.dataFolder("b"));
      p.basic.exec("UPDATE DATATBL SET 物件フォルダ = ?1 WHERE 物件名 = ?2",
                   {platform::db::Value(rowFolder), platform::db::Value(name)});
    } else {
      ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Insert), name, std::nullopt, "No.7", "", 0, "",
                                 rowFolder));
    }
  }
  const std::vector<std::string> filesBefore = p.filesOfInB(name);
  std::vector<std::string> steps;
  EXPECT_FALSE(p.run(c.command, name, steps)) << tests::shownTexts(p.prompt);
  EXPECT_EQ(steps, std::vector<std::string>{});
  // The exchange import says first that the log file the killed move left in b stands there
  // (AFileOfTheNameInTheFolder).
  const std::string text = c.state == State::KilledMove && c.command == Command::ExchangeImport
                               ? "「Q80_甲.Q80」は既に存在するため上書き変換できません。"
                               : "物件「" + name + "」は「" + withoutLastSep(rowFolder) + "」の物件一覧に登録済みです。";
  EXPECT_TRUE(p.prompt.showedText(text)) << tests::shownTexts(p.prompt);
  // The row, and what stands at the name in b, as they were.
  EXPECT_EQ(p.server.registeredFolder(name), rowFolder);
  EXPECT_EQ(p.filesOfInB(name), filesBefore);
  EXPECT_TRUE(p.server.inTrash(name));
  EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
  if (c.state == State::KilledMove) {
    p.expectKouWholeInA();
  } else if (c.command == Command::Move) {
    EXPECT_TRUE(p.server.storedIn(name, p.server.dataFolder("b")));
    EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_" + name)->folder, p.server.dataFolder("b")));
  } else {
    EXPECT_FALSE(p.server.attached(name));
  }
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (State s : {State::KilledMove, State::Row, State::OlderRow})
    for (Command c : {Command::Copy, Command::Rename, Command::Move, Command::TrashRestore, Command::ArchiveRestore,
                      Command::Creation, Command::IfcCreation, Command::OldImport, Command::ExchangeImport})
      // In the killed move's state the only project of the name is the moved one: its move again
      // settles the killed one first (KilledMove).
      if (!(s == State::KilledMove && c == Command::Move)) out.push_back({s, c});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Commands, ARowOfAnotherFolder, ::testing::ValuesIn(cases()), caseName);

// The exchange import's own check of the folder says a file of the name there stands in the way
// in its own words, a register row of another folder notwithstanding: the log file a move killed
// half-way left in b, and a data file or a log file of the name beside a row of another folder.
TEST(AFileOfTheNameInTheFolder, TheExchangeImportSaysItStandsThereFirst) {
  SKIP_ON_SERVER_ENGINE("a server of the server engine keeps no folder of files");
  for (const char* file : {"", "Q80_丁.ldf", "Q80_丁.mdf"}) {
    SCOPED_TRACE(*file ? file : "killed move");
    Place p;
    std::string name = "丁";
    if (!*file) {
      name = "甲";
      p.addKou();
      ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.moveKouToB(); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::exists(p.native("b") / "Q80_甲.ldf"));
    } else {
      ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Insert), name, std::nullopt, "", "", 0, "",
                                 p.server.dataFolder("c")));
      std::ofstream(p.native("b") / utf8Path(file)) << "left";
    }
    std::vector<std::string> steps;
    EXPECT_FALSE(p.run(Command::ExchangeImport, name, steps));
    ASSERT_FALSE(p.prompt.shown.empty());
    EXPECT_EQ(p.prompt.shown.front().text.rfind("「Q80_" + name + ".Q80」は既に存在するため上書き変換できません。別の名前で変換してください", 0), 0u)
        << tests::shownTexts(p.prompt);
  }
}

// A row an earlier version wrote for folder b, its folder without the last backslash, is the row
// of b's project: the copy over it, the restore over it, the creation that replaces it and its
// move go on as with a row of today.
TEST(ARowOfThisFolderSpeltOtherwise, IsThisFoldersProjectsRow) {
  for (Command c : {Command::Copy, Command::TrashRestore, Command::Creation, Command::Move}) {
    SCOPED_TRACE(commandName(c));
    Place p;
    p.trashOne("乙");
    p.server.addProject("乙", p.server.dataFolder("b"));
    p.basic.exec("UPDATE DATATBL SET 物件フォルダ = ?1 WHERE 物件名 = '乙'",
                 {platform::db::Value(withoutLastSep(p.server.dataFolder("b")))});
    p.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    std::vector<std::string> steps;
    EXPECT_TRUE(p.run(c, "乙", steps)) << tests::shownTexts(p.prompt);
    const char* to = c == Command::Move ? "d" : "b";
    EXPECT_TRUE(sameFolder(p.server.registeredFolder("乙").value_or(""), p.server.dataFolder(to)));
    ASSERT_TRUE(p.server.attached("乙"));
    EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_乙")->folder, p.server.dataFolder(to)));
  }
}

// The same row read by what reads a folder's rows: the data-list check of b finds the project
// there (nothing to mend, never "in both b and b"), b's list shows it with its colour, and the
// folder delete of b finds it in use while another user has it.
TEST(ARowOfThisFolderSpeltOtherwise, IsReadAsThisFoldersRowByEveryReaderOfTheFolder) {
  struct Reader {
    const char* what;
    std::function<void(Place&)> check;
  };
  const Reader readers[] = {
      {"the data-list check",
       [](Place& p) {
         const ListCheckResult r = DataListCheck(p.services(), p.server.dataFolder("b"));
         EXPECT_FALSE(r.changed());
         EXPECT_EQ(r.inBoth, std::vector<std::string>{});
         EXPECT_FALSE(p.prompt.showedText("両方に存在します")) << tests::shownTexts(p.prompt);
         EXPECT_TRUE(p.prompt.showedText("不整合ﾃﾞｰﾀはありませんでした")) << tests::shownTexts(p.prompt);
         EXPECT_TRUE(sameFolder(p.server.registeredFolder("乙").value_or(""), p.server.dataFolder("b")));
         EXPECT_EQ(p.basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = '乙'")[0].text("物件管理番号"), "No.2");
       }},
      {"the list",
       [](Place& p) {
         std::vector<std::string> names;
         for (const ProjectListRow& row : BukkenList_Query(p.basic, p.server.dataFolder("b"))) names.push_back(row.name);
         EXPECT_NE(std::find(names.begin(), names.end(), "乙"), names.end());
       }},
      {"the list's colours",
       [](Place& p) {
         EXPECT_EQ(BukkenColorRead(p.basic, p.server.dataFolder("b"), {"乙"}), std::vector<std::optional<std::int64_t>>{255});
       }},
      {"the folder delete's check of who uses its projects",
       [](Place& p) {
         p.basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('other', 'Q80_乙', '', 2)");
         DbAdmin admin(p.server.state(), p.server.catalogue(), p.prompt);
         ProjectFolders folders(p.server.state(), p.basic, admin, p.prompt);
         EXPECT_TRUE(folders.FolderInUseCheck(p.server.dataFolder("b")));
         EXPECT_TRUE(p.prompt.showedText("フォルダ内の物件「乙」は、ユーザー「other」が使用中です")) << tests::shownTexts(p.prompt);
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.what);
    Place p;
    p.server.addProject("乙", p.server.dataFolder("b"), "2020/01/01", "No.2", "備考");
    p.basic.exec("UPDATE DATATBL SET 物件フォルダ = ?1, 背景色 = 255 WHERE 物件名 = '乙'",
                 {platform::db::Value(withoutLastSep(p.server.dataFolder("b")))});
    r.check(p);
  }
}

// On a server of the server engine its folder commands' last step, in the server's transaction:
// the same row keeps folder b from being forgotten, and follows it when it is renamed.
TEST(ARowOfThisFolderSpeltOtherwise, IsThisFoldersRowForTheServersFolderCommands) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "the folders a server of the server engine keeps";
  Place p;
  p.basic.exec("INSERT INTO DATATBL (物件名, 更新日付, 物件フォルダ, 物件管理番号, 備考, 背景色) VALUES ('乙', '2020/01/01', ?1, '', '', NULL)",
               {platform::db::Value(withoutLastSep(p.server.dataFolder("c")))});
  const std::unique_ptr<ServerProjects> server = p.services().server();
  EXPECT_FALSE(server->removeFolder(p.server.dataFolder("c")).done());
  EXPECT_TRUE(sameFolder(p.server.registeredFolder("乙").value_or(""), p.server.dataFolder("c")));
  const ServerResult renamed = server->renameFolder(p.server.dataFolder("c"), p.server.dataFolder("e"));
  EXPECT_TRUE(renamed.done()) << renamed.error;
  EXPECT_TRUE(sameFolder(p.server.registeredFolder("乙").value_or(""), p.server.dataFolder("e")));
}

// A move killed at every step; then another user runs each command onto the name in the target
// before the list of the folder the move left is read. None takes the name over: refused (the
// name registered in a, or the project attached there), or, where the move was whole in b, the
// question whether to replace it answered No. The lists then show 甲 whole in one folder.
TEST(KilledMoveThenEachCommandOntoTheName, NoneTakesItAndTheListsSettleItWhole) {
  std::vector<std::string> points;
  {
    Place p;
    p.addKou();
    platform::faults::forgetPasses();
    p.moveKouToB();
    for (const std::string& s : platform::faults::pointsPassed())
      if (s.starts_with("project_move.") || s.starts_with("project_files.") || s.starts_with("whole_file.") ||
          s.starts_with("taken_file."))
        points.push_back(s);
  }
  const std::vector<Command> commands = {Command::Copy,     Command::Rename,    Command::TrashRestore, Command::ArchiveRestore,
                                         Command::Creation, Command::OldImport, Command::ExchangeImport};
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? 2 : 5); walk.next();) {
    Place p;
    p.trashOne("甲");
    p.addKou();
    if (!walk.killed([&] { p.moveKouToB(); })) continue;
    p.forgetKilledRows();
    for (Command c : commands) {
      SCOPED_TRACE(commandName(c));
      p.prompt.answers.clear();  // every question answered No
      std::vector<std::string> steps;
      EXPECT_FALSE(p.run(c, "甲", steps)) << tests::shownTexts(p.prompt);
      EXPECT_TRUE(p.server.inTrash("甲"));
      EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
    }
    // Whole in one folder, as it was.
    for (const char* f : {"b", "a"}) {
      p.server.state().CurrentFolder = p.server.dataFolder(f);
      settleKilledPlacings(p.services());
    }
    const std::optional<std::string> folder = p.server.registeredFolder("甲");
    ASSERT_TRUE(folder) << tests::shownTexts(p.prompt);
    ASSERT_TRUE(p.server.attached("甲"));
    EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_甲")->folder, *folder));
    EXPECT_TRUE(p.server.storedIn("甲", *folder));
    EXPECT_EQ(p.server.catalogue().open("Q80_甲").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
    if (!tests::ManagerCatalogue::onServer()) {
      const char* other = sameFolder(*folder, p.server.dataFolder("a")) ? "b" : "a";
      for (const char* suffix : {".mdf", ".ldf", ".mdf.placing"}) {
        EXPECT_FALSE(fs::exists(p.native(other) / (std::string("Q80_甲") + suffix))) << other << suffix;
      }
      EXPECT_FALSE(fs::exists(p.server.state().serverPath(*folder) / "Q80_甲.mdf.placing"));
      EXPECT_TRUE(fs::exists(p.server.state().serverPath(*folder) / "Q80_甲.ldf"));
    }
  }
}

// A row of another folder that an earlier version's program, which holds no name, writes while a
// copy or a restore from the trash places its file: the register step refuses to take it over,
// the placing is taken back, and the row stays as it was written.
TEST(ARowOfAnotherFolderWrittenWhileAPlacingRuns, FailsItsRegisterStepAndItIsTakenBack) {
  for (Command c : {Command::Copy, Command::TrashRestore}) {
    SCOPED_TRACE(commandName(c));
    Place p;
    p.trashOne("丁");
    std::vector<std::string> steps;
    const std::string c_ = p.server.dataFolder("c");
    // The hook's connection is its own, as the other program's is.
    platform::db::Connection other = p.server.basicInfo();
    const StepFailure writeTheRow = [&](std::string_view step) {
      steps.emplace_back(step);
      if (step == "register")
        DataTbl_Update(other, static_cast<int>(RegisterMode::Insert), "丁", std::nullopt, "", "", 0, "", c_);
      return false;
    };
    bool done = false;
    if (c == Command::Copy) {
      ProjectCopy op(p.services(), false);
      op.failAt = writeTheRow;
      ASSERT_TRUE(op.open("丙"));
      done = op.run("丙", "丁") == CopyEnd::Done;
      op.close();
    } else {
      TrashRestore op(p.services());
      op.failAt = writeTheRow;
      ASSERT_TRUE(op.open());
      done = op.restore("丁");
      op.close();
    }
    EXPECT_FALSE(done);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "register"), steps.end());
    EXPECT_TRUE(p.prompt.showedText("物件「丁」の登録に失敗しました。")) << tests::shownTexts(p.prompt);
    EXPECT_EQ(p.server.registeredFolder("丁"), c_);
    EXPECT_FALSE(p.server.attached("丁"));
    EXPECT_EQ(p.filesOfInB("丁"), std::vector<std::string>{});
    EXPECT_EQ(p.server.halfMade(p.server.dataFolder("b")), std::vector<std::string>{});
    EXPECT_TRUE(p.server.inTrash("丁"));
  }
}


// A move killed with its whole set in the target and its register row still naming the folder it
// leaves: the data-list check of the target, which gives a data file of a row of another folder
// that holds none its row, and then the list of the folder it left, leave the project whole in
// the target.
TEST(KilledMoveThenTheTargetsDataListCheck, LeavesTheProjectWholeInTheTarget) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  for (const char* point : {"project_move.attach#1", "project_move.register#1"}) {
    SCOPED_TRACE(point);
    Place p;
    p.addKou();
    ASSERT_EQ(tests::runKilledAt(point, [&] { p.moveKouToB(); }), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    ASSERT_TRUE(fs::exists(p.native("b") / "Q80_甲.mdf"));
    ASSERT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("a"));
    p.server.state().CurrentFolder = p.server.dataFolder("b");
    settleKilledPlacings(p.services());
    DataListCheck(p.services(), p.server.dataFolder("b"));
    p.server.state().CurrentFolder = p.server.dataFolder("a");
    settleKilledPlacings(p.services());
    EXPECT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("b")) << tests::shownTexts(p.prompt);
    ASSERT_TRUE(p.server.attached("甲")) << tests::shownTexts(p.prompt);
    EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_甲")->folder, p.server.dataFolder("b")));
    EXPECT_FALSE(fs::exists(p.native("a") / "Q80_甲.mdf.placing"));
    EXPECT_EQ(p.server.catalogue().open("Q80_甲").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
  }
}

// Every name a command touches, its source as well as its target, is checked before the command's
// first step. Another user's bulk delete of 甲, 乙, 丁 and 戊 in b into the trash, still at work on
// 乙 (which it no longer holds: it holds only its last two), refuses each command on 乙 in the
// in-use words of the delete's other rows, and the delete then ends whole: a command from 乙 while
// its files go, one onto the name once they are gone and its record still stands. A trash of 乙
// killed after its register step, no list read since, is settled first: a command from 乙 then
// finds it gone from b, and one onto 乙 finds the name free.
namespace touched {

enum class Touch { Source, Target };

struct Row {
  const char* label;
  Touch touch;
  // What the command needs before it runs (a project it moves into b), and the command itself in
  // folder b, the test's user at it: true when it ended done.
  std::function<void(Place&)> prepare;
  std::function<bool(Place&)> run;
  // Once the killed trash is settled: whether it ends done, and what it says.
  bool doneAfterKill;
  std::string saidAfterKill;
};

const std::vector<std::string> kRemoved = {"甲", "乙", "丁", "戊"};

// 甲, 乙, 丁 and 戊 in b beside 丙, each titled, with an old log file beside its data file.
void addTheRemoved(Place& p) {
  for (const std::string& n : kRemoved) {
    p.server.addProject(n, p.server.dataFolder("b"));
    p.server.catalogue().open("Q80_" + n).exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
    std::ofstream(p.native("b") / utf8Path("Q80_" + n + ".ldf")) << "log";
  }
}

std::string titleOfFile(const fs::path& file) {
  platform::db::Connection c = platform::db::Connection::openFile(file, true);
  return c.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
}

bool copyOrRenameOf(Place& p, bool rename) {
  ProjectCopy op(p.services(), rename);
  if (!op.open("乙")) return false;
  const CopyEnd end = op.run("乙", "己");
  op.close();
  return end == CopyEnd::Done;
}

bool onto(Place& p, Command c) {
  std::vector<std::string> steps;
  return p.run(c, "乙", steps);
}

std::vector<Row> rows() {
  const std::string gone = "物件「乙」はこのフォルダにありません。";
  std::vector<Row> out = {
      {"CopyOf", Touch::Source, {}, [](Place& p) { return copyOrRenameOf(p, false); }, false, gone},
      {"RenameOf", Touch::Source, {}, [](Place& p) { return copyOrRenameOf(p, true); }, false, gone},
      {"MoveOf", Touch::Source, {}, [](Place& p) { return onto(p, Command::Move); }, false,
       "ﾌｧｲﾙ 'Q80_乙.mdf' が見つかりません。"},
      {"Delete", Touch::Source, {},
       [](Place& p) {
         ProjectDelete op(p.services());
         if (!op.open("乙")) return false;
         p.prompt.answers = {PromptAnswer::Yes};
         const bool deleted = op.run("乙", DeleteWay::Trash) == DeleteEnd::Deleted;
         op.close();
         return deleted;
       },
       false, gone},
      {"BulkDelete", Touch::Source, {},
       [](Place& p) { return ProjectDelete(p.services()).bulk({"乙"}, DeleteWay::Trash).deleted.size() == 1; }, false, gone},
      {"Repair", Touch::Source, {},
       [](Place& p) {
         p.prompt.answers = {PromptAnswer::Ok};
         return repairProject(p.services(), "乙") == RepairEnd::Repaired;
       },
       true, "物件「乙」の退避を終えました。"},
      {"DateUpdate", Touch::Source, {},
       [](Place& p) {
         if (!openDateUpdate(p.services(), "乙")) return false;
         const bool written = writeDateUpdate(p.services(), "乙", "2024/05/06", "No.5");
         SharedLockTable(p.basic, p.server.user(), p.prompt).HaitaCommon_Reset();
         return written;
       },
       false, gone},
      // A project of the name in d (乙's row gone from b), moved into b.
      {"MoveInto", Touch::Target, [](Place& p) { p.server.addProject("乙", p.server.dataFolder("d")); },
       [](Place& p) { return !ProjectMove(p.services()).run({p.server.dataFolder("d"), {"乙"}}, p.server.dataFolder("b")).moved.empty(); },
       true, ""},
  };
  for (Command c : {Command::Copy, Command::Rename, Command::TrashRestore, Command::ArchiveRestore, Command::Creation,
                    Command::IfcCreation})
    out.push_back({commandName(c), Touch::Target, {}, [c](Place& p) { return onto(p, c); }, true, ""});
  // Their files are no whole project: once the name is found free, the file is read and refused.
  out.push_back({"OldImport", Touch::Target, {}, [](Place& p) { return onto(p, Command::OldImport); }, false,
                 "「Q30_旧.mdf」を変換できませんでした。"});
  out.push_back({"ExchangeImport", Touch::Target, {}, [](Place& p) { return onto(p, Command::ExchangeImport); }, false,
                 "処理に異常が発生しました。"});
  return out;
}

// Nothing of 乙 in b, none registered or attached, and 乙 whole in the trash as the delete left it.
void expectKilledOrRemovedWholeInTheTrash(Place& p) {
  EXPECT_FALSE(p.server.registeredFolder("乙"));
  EXPECT_FALSE(p.server.attached("乙"));
  EXPECT_EQ(p.filesOfInB("乙"), std::vector<std::string>{});
  ASSERT_TRUE(p.server.inTrash("乙"));
  EXPECT_EQ(titleOfFile(p.server.state().serverPath(p.server.state().TrashDir) / "Q80_乙.mdf"), kTitle);
}

// What another user's bulk delete at work on 乙 leaves once the command was refused.
void expectTheDeleteWhole(Place& p, const Row& row, const BulkDeleteResult& r) {
  EXPECT_EQ(r.deleted, kRemoved);
  for (const std::string& n : kRemoved) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(p.server.inTrash(n));
    EXPECT_EQ(p.filesOfInB(n), std::vector<std::string>{});
    if (n == "乙" && row.prepare) continue;  // the project moved into b stays in d
    EXPECT_FALSE(p.server.registeredFolder(n));
    EXPECT_FALSE(p.server.attached(n));
  }
  if (row.prepare) {
    EXPECT_EQ(p.server.registeredFolder("乙"), p.server.dataFolder("d"));
  }
  EXPECT_FALSE(p.server.registeredFolder("己"));
  EXPECT_FALSE(p.server.attached("己"));
  EXPECT_EQ(p.server.registeredFolder("丙"), p.server.dataFolder("b"));
  EXPECT_TRUE(p.server.attached("丙"));
}

// What a command after a killed trash of 乙 leaves once the trash is settled.
void expectAfterTheKilledTrash(Place& p, const Row& row, bool done) {
  const std::string said = tests::shownTexts(p.prompt);
  EXPECT_EQ(done, row.doneAfterKill) << said;
  if (!row.saidAfterKill.empty()) {
    EXPECT_NE(said.find(row.saidAfterKill), std::string::npos) << said;
  }
  EXPECT_FALSE(fs::exists(p.native("b") / "Q80_乙.mdf.placing"));
  EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
  if (row.touch == Touch::Source || !row.doneAfterKill) {
    expectKilledOrRemovedWholeInTheTrash(p);
    EXPECT_FALSE(p.server.registeredFolder("己"));
    EXPECT_FALSE(p.server.attached("己"));
    return;
  }
  // The name was free: the command's project is 乙 in b.
  EXPECT_EQ(p.server.registeredFolder("乙"), p.server.dataFolder("b"));
  ASSERT_TRUE(p.server.attached("乙"));
  EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_乙")->folder, p.server.dataFolder("b")));
  EXPECT_TRUE(p.server.storedIn("乙", p.server.dataFolder("b")));
  if (std::string(row.label) == "TrashRestore") {
    EXPECT_EQ(p.server.catalogue().open("Q80_乙").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
    EXPECT_FALSE(p.server.inTrash("乙"));
  } else {
    // The trash keeps what the killed run took there, whole.
    ASSERT_TRUE(p.server.inTrash("乙"));
    EXPECT_EQ(titleOfFile(p.server.state().serverPath(p.server.state().TrashDir) / "Q80_乙.mdf"), kTitle);
  }
}

TEST(EveryNameACommandTouches, IsCheckedBeforeTheFirstStep) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  for (const Row& row : rows()) {
    for (const bool live : {true, false}) {
      SCOPED_TRACE(std::string(row.label) + (live ? ", another user's run at work" : ", a killed run"));
      [&] {
        Place p;
        addTheRemoved(p);
        if (!live) {
          ASSERT_EQ(tests::runKilledAt("project_files.before_move#1",
                                       [&] {
                                         p.runAs("killed", [&](OperationServices& s) {
                                           ProjectDelete(s).bulk({"乙"}, DeleteWay::Trash);
                                         });
                                       }),
                    tests::ChildEnd::Killed);
          p.forgetKilledRows();
          ASSERT_TRUE(fs::exists(p.native("b") / "Q80_乙.mdf.placing"));
          ASSERT_TRUE(fs::exists(p.native("b") / "Q80_乙.mdf"));
          ASSERT_FALSE(p.server.registeredFolder("乙"));
          if (row.prepare) row.prepare(p);
          const bool done = row.run(p);
          expectAfterTheKilledTrash(p, row, done);
        } else {
          p.server.login("鈴木");
          // A command from 乙 at its first file's move; one onto 乙 once its files are in the trash.
          const std::string moment = row.touch == Touch::Source ? "project_files.before_move" : "bulk_delete.removed";
          const int pass = row.touch == Touch::Source ? 3 : 2;
          int passes = 0;
          bool acted = false, done = true;
          std::string said;
          platform::faults::setPointHook([&](std::string_view point) {
            if (point != moment || ++passes != pass) return;
            acted = true;
            if (row.prepare) row.prepare(p);
            done = row.run(p);
            said = tests::shownTexts(p.prompt);
          });
          BulkDeleteResult r;
          p.runAs("鈴木", [&](OperationServices& s) { r = ProjectDelete(s).bulk(kRemoved, DeleteWay::Trash); });
          platform::faults::setPointHook({});
          ASSERT_TRUE(acted);
          EXPECT_FALSE(done);
          // The restore from the trash waits for every delete's end.
          const std::string inUse = std::string(row.label) == "TrashRestore"
                                        ? HaitaCommon_RefusalText("鈴木", kDeleteNumber)
                                        : Bukken_InUseText("Q80_乙", "鈴木", kDeleteNumber);
          EXPECT_NE(said.find(inUse), std::string::npos) << said;
          expectTheDeleteWhole(p, row, r);
        }
        EXPECT_EQ(p.server.halfMade(p.server.dataFolder("b")), std::vector<std::string>{});
      }();
    }
  }
}

// A source the list no longer offers: 乙's files in b without its register row or its catalogue
// entry (as the list leaves a removal whose earlier version's record cannot tell its data file),
// chosen from b's list as it was read before. A copy, rename, move or date update of it is refused
// as a project gone from the folder, and nothing of it is attached or registered anywhere.
TEST(EveryNameACommandTouches, ASourceWithoutItsRowIsRefusedAsGone) {
  SKIP_ON_SERVER_ENGINE("the files of a folder");
  for (const Row& row : rows()) {
    const std::string label = row.label;
    if (label != "CopyOf" && label != "RenameOf" && label != "MoveOf" && label != "DateUpdate") continue;
    SCOPED_TRACE(row.label);
    Place p;
    addTheRemoved(p);
    p.server.forget("乙");
    p.basic.exec("DELETE FROM DATATBL WHERE 物件名 = '乙'");
    EXPECT_FALSE(row.run(p));
    EXPECT_TRUE(p.prompt.showedText("物件「乙」はこのフォルダにありません。")) << tests::shownTexts(p.prompt);
    for (const char* n : {"乙", "己"}) {
      EXPECT_FALSE(p.server.registeredFolder(n)) << n;
      EXPECT_FALSE(p.server.attached(n)) << n;
    }
    EXPECT_EQ(p.filesOfInB("乙"), (std::vector<std::string>{"Q80_乙.ldf", "Q80_乙.mdf"}));
  }
}

}  // namespace touched

// What a run of another user killed half-way left at a name is settled before a command acts on
// the name, as the list read settles it, whether or not the list was read since.
namespace killed_runs {

// A new project 戊 of another user's, killed at `point` once its file took the name (still a second
// link of its building file), in folder b.
void killCreationOfBo(Place& p, const char* point) {
  ASSERT_EQ(tests::runKilledAt(point,
                               [&] {
                                 p.runAs("killed", [&](OperationServices& s) {
                                   platform::progress::NullProgress progress;
                                   tests::ScriptedPrompt quiet;
                                   new_project::NewProjectEnvironment env{s.state, s.catalogue, quiet, progress};
                                   new_project::NewProjectRequest made{"戊", "", 0};
                                   made.openWhenMade = false;
                                   new_project::createNewProject(made, env);
                                 });
                               }),
            tests::ChildEnd::Killed);
  p.forgetKilledRows();
  ASSERT_TRUE(sameFileLinks(p.native("b") / "Q80_戊.mdf", p.native("b") / "Q80_戊.new"));
  ASSERT_FALSE(p.server.registeredFolder("戊"));
}

std::vector<std::string> listedIn(Place& p, const char* below) {
  p.server.state().CurrentFolder = p.server.dataFolder(below);
  settleKilledPlacings(p.services());
  std::vector<std::string> names;
  for (const ProjectListRow& row : BukkenList_Query(p.basic, p.server.dataFolder(below))) names.push_back(row.name);
  return names;
}

// Another user's new project 戊 killed before its attach or before its register step, no list read
// since: the data-list check of the folder, or a copy, rename, trash restore, archive restore or
// creation onto 戊. The creation is taken back first, as the list read takes it back (it never got
// as far as its register): the check registers nothing of it and says what it took back, and the
// list then neither offers 戊 nor lacks anything; each command finds the name free and ends done,
// asking nothing, its project 戊 whole in b.
TEST(AKilledCreationAtTheName, IsTakenBackBeforeTheDataListCheckOrACommandOntoTheNameActs) {
  SKIP_ON_SERVER_ENGINE("a creation's files in a server root");
  const std::optional<Command> check;  // none: the data-list check
  const std::vector<std::optional<Command>> thens = {check, Command::Copy, Command::Rename, Command::TrashRestore,
                                                     Command::ArchiveRestore, Command::Creation};
  for (const char* point : {"new_project.before_attach", "new_project.before_register"})
    for (const std::optional<Command>& then : thens) {
      SCOPED_TRACE(std::string(point) + ", then " + (then ? commandName(*then) : "the data-list check"));
      [&] {
        Place p;
        if (then == Command::TrashRestore) p.trashOne("戊");
        killCreationOfBo(p, point);
        if (!then) {
          ListCheckResult r;
          std::string said;
          p.runAs("鈴木", [&](OperationServices& s) {
            r = DataListCheck(s, p.server.dataFolder("b"));
            said = tests::shownTexts(dynamic_cast<tests::ScriptedPrompt&>(s.prompt));
          });
          EXPECT_EQ(r.added, std::vector<std::string>{});
          EXPECT_EQ(r.takenBack, std::vector<std::string>{"戊"});
          EXPECT_NE(said.find("次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。\n戊"), std::string::npos) << said;
          EXPECT_EQ(listedIn(p, "b"), std::vector<std::string>{"丙"}) << tests::shownTexts(p.prompt);
          EXPECT_FALSE(p.server.registeredFolder("戊"));
          EXPECT_FALSE(p.server.attached("戊"));
          EXPECT_EQ(p.filesOfInB("戊"), std::vector<std::string>{});
          return;
        }
        std::vector<std::string> steps;
        EXPECT_TRUE(p.run(*then, "戊", steps)) << tests::shownTexts(p.prompt);
        EXPECT_EQ(tests::shownTexts(p.prompt).find("上書き"), std::string::npos) << tests::shownTexts(p.prompt);
        EXPECT_EQ(p.server.registeredFolder("戊"), p.server.dataFolder("b"));
        ASSERT_TRUE(p.server.attached("戊"));
        EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_戊")->folder, p.server.dataFolder("b")));
        EXPECT_TRUE(p.server.storedIn("戊", p.server.dataFolder("b")));
        EXPECT_EQ(p.filesOfInB("戊"), std::vector<std::string>{"Q80_戊.mdf"});
        p.prompt.shown.clear();
        const std::vector<std::string> listed = listedIn(p, "b");
        EXPECT_NE(std::find(listed.begin(), listed.end(), "戊"), listed.end());
        EXPECT_EQ(tests::shownTexts(p.prompt), "");
      }();
    }
}

// Another user's new project 戊 killed before its register step while a third user had it open
// (still open: the creation's project cannot be taken back now), then a copy or a rename of 丙 onto
// 戊: the command's checks of the name still run once the name is held and what could be settled is,
// as they run on a project attached in the folder: the rename is refused as a name taken, the copy
// asks whether to write over it (here no); neither says that another operation moved 戊's files,
// nor names a file, and 戊 and 丙 stay as they were.
TEST(AKilledCreationAtTheNameStillInUse, LeavesTheNamesChecksToRun) {
  SKIP_ON_SERVER_ENGINE("a creation's files in a server root");
  Place p;
  killCreationOfBo(p, "new_project.before_register");
  ASSERT_TRUE(p.server.attached("戊"));
  std::unique_ptr<platform::db::Catalogue> other = p.server.opener("他")();
  platform::db::Connection open = other->open("Q80_戊");
  const struct {
    Command command;
    const char* said;
  } cases[] = {
      {Command::Rename, "指定されたﾌｧｲﾙ名は「DID8SVRC\\VIZ0\\DATA\\b」に既に存在します。別の名前を指定してください。"},
      {Command::Copy, "このﾌｧｲﾙは存在します。上書きしますか"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(commandName(c.command));
    p.prompt.shown.clear();
    p.prompt.answers = {PromptAnswer::No};
    std::vector<std::string> steps;
    EXPECT_FALSE(p.run(c.command, "戊", steps));
    EXPECT_EQ(steps, std::vector<std::string>{});
    EXPECT_TRUE(p.prompt.showedText(c.said)) << tests::shownTexts(p.prompt);
    EXPECT_EQ(tests::shownTexts(p.prompt).find("ほかの操作で移された"), std::string::npos) << tests::shownTexts(p.prompt);
    EXPECT_EQ(tests::shownTexts(p.prompt).find("Q80_"), std::string::npos) << tests::shownTexts(p.prompt);
    EXPECT_TRUE(sameFileLinks(p.native("b") / "Q80_戊.mdf", p.native("b") / "Q80_戊.new"));
    EXPECT_TRUE(p.server.attached("戊"));
    EXPECT_EQ(p.server.registeredFolder("丙"), p.server.dataFolder("b"));
    EXPECT_TRUE(p.server.attached("丙"));
    EXPECT_EQ(p.filesOfInB("丙"), std::vector<std::string>{"Q80_丙.mdf"});
  }
}

// The data-list check of a folder where an earlier version's check registered a killed creation's
// project (its file still a second link of its building file, never attached): the list read keeps
// that project whole under its row, attached, rather than removing its file from under the row.
TEST(AKilledCreationAnEarlierCheckRegistered, IsKeptWholeUnderItsRow) {
  SKIP_ON_SERVER_ENGINE("a creation's files in a server root");
  Place p;
  killCreationOfBo(p, "new_project.before_attach");
  ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Insert), "戊", localToday(), "", "", 0, "",
                             p.server.dataFolder("b")));
  const std::vector<std::string> listed = listedIn(p, "b");
  EXPECT_NE(std::find(listed.begin(), listed.end(), "戊"), listed.end());
  EXPECT_EQ(p.server.registeredFolder("戊"), p.server.dataFolder("b"));
  ASSERT_TRUE(p.server.attached("戊")) << tests::shownTexts(p.prompt);
  EXPECT_TRUE(p.server.storedIn("戊", p.server.dataFolder("b")));
  EXPECT_EQ(p.filesOfInB("戊"), std::vector<std::string>{"Q80_戊.mdf"});
}

// 丙 of folder b, titled, with an old log file beside its data file, renamed 己 by another user whose
// program is killed at every pass of every point the rename meets. Then the list of b is read, or
// (no list read since, as from the list the user read before) 丙 is repaired or the data-list check
// of b run by a third user (which finds 己 registered once 丙's rename is settled, never in two
// folders, and registers nothing else): the project is whole
// under one of the names, listed, attached and with all its files there, nothing of it under the
// other; one the kill left with its data file renamed is finished under its new name and that is
// said; one put back is renamed again as by a run that was not killed.
TEST(AKilledRename, IsFinishedUnderTheNewNameWhereItsDataFileIsOrPutBackAndSaidSo) {
  SKIP_ON_SERVER_ENGINE("on the server a rename is one step");
  auto prepare = [](Place& p) {
    p.server.catalogue().open("Q80_丙").exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
    std::ofstream(p.native("b") / "Q80_丙.ldf") << "log";
  };
  auto rename = [](Place& p, OperationServices& s) {
    ProjectCopy op(s, true);
    if (!op.open("丙")) throw 1;
    if (op.run("丙", "己") != CopyEnd::Done) throw 2;
    op.close();
  };
  std::vector<std::string> points;
  {
    Place p;
    prepare(p);
    platform::faults::forgetPasses();
    OperationServices s = p.services();
    rename(p, s);
    for (const std::string& point : platform::faults::pointsPassed())
      if (point.starts_with("project_copy.") || point.starts_with("project_files.") || point.starts_with("whole_file."))
        points.push_back(point);
  }
  for (const char* step : {"project_copy.attach_new", "project_copy.register"})
    EXPECT_NE(std::find(points.begin(), points.end(), step), points.end()) << step;
  int finished = 0;
  for (tests::KillWalk walk(points, 6); walk.next();) {
    enum class Then { ListRead, Repair, DataListCheck };
    for (const Then then : {Then::ListRead, Then::Repair, Then::DataListCheck}) {
      SCOPED_TRACE(then == Then::Repair ? "the repair of 丙" : then == Then::ListRead ? "the list read" : "the data-list check");
      Place p;
      prepare(p);
      auto killed = [&] { p.runAs("killed", [&](OperationServices& s) { rename(p, s); }); };
      if (then == Then::ListRead) {
        if (!walk.killed(killed)) break;
      } else {
        ASSERT_EQ(tests::runKilledAt(walk.at(), killed), tests::ChildEnd::Killed);
      }
      p.forgetKilledRows();
      if (then == Then::Repair) {
        p.prompt.answers = {PromptAnswer::Ok};
        EXPECT_EQ(repairProject(p.services(), "丙"), RepairEnd::Repaired) << tests::shownTexts(p.prompt);
      }
      if (then == Then::DataListCheck) {
        ListCheckResult r;
        p.runAs("鈴木", [&](OperationServices& s) { r = DataListCheck(s, p.server.dataFolder("b")); });
        EXPECT_EQ(r.inBoth, std::vector<std::string>{});
        EXPECT_EQ(r.added, std::vector<std::string>{});
        EXPECT_EQ(r.failed, std::vector<std::string>{});
      }
      const std::vector<std::string> listed = listedIn(p, "b");
      const bool renamed = std::find(listed.begin(), listed.end(), "己") != listed.end();
      const std::string name = renamed ? "己" : "丙", other = renamed ? "丙" : "己";
      EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << tests::shownTexts(p.prompt);
      EXPECT_EQ(std::find(listed.begin(), listed.end(), other), listed.end());
      EXPECT_EQ(p.server.registeredFolder(name), p.server.dataFolder("b"));
      ASSERT_TRUE(p.server.attached(name)) << tests::shownTexts(p.prompt);
      EXPECT_FALSE(p.server.attached(other));
      EXPECT_FALSE(p.server.registeredFolder(other));
      EXPECT_EQ(p.server.catalogue().open("Q80_" + name).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
      EXPECT_EQ(p.filesOfInB(name), (std::vector<std::string>{"Q80_" + name + ".ldf", "Q80_" + name + ".mdf"}));
      EXPECT_EQ(p.filesOfInB(other), std::vector<std::string>{});
      EXPECT_EQ(p.server.halfMade(p.server.dataFolder("b")), std::vector<std::string>{});
      // The data-list check finishes it in another user's program: nothing of it said here.
      if (then != Then::DataListCheck) {
        EXPECT_EQ(p.prompt.showedText(renameFinishedText("丙", "己")), renamed) << tests::shownTexts(p.prompt);
      }
      if (renamed) {
        ++finished;
        continue;
      }
      p.prompt.shown.clear();
      OperationServices s = p.services();
      EXPECT_NO_THROW(rename(p, s)) << tests::shownTexts(p.prompt);
      EXPECT_EQ(p.server.registeredFolder("己"), p.server.dataFolder("b"));
      EXPECT_TRUE(p.server.attached("己"));
      EXPECT_EQ(p.filesOfInB("己"), (std::vector<std::string>{"Q80_己.ldf", "Q80_己.mdf"}));
    }
  }
  EXPECT_GE(finished, 6);
}

// The same rename on a mount that cannot refuse a replacing rename (each file takes its new name as
// a second link, then loses its old one), killed between the two for each file of 丙's set, then the
// list of b read: the project is left under one name alone, no file of its set under both, so the
// data-list check registers nothing more and the name put back is renamed again.
TEST(AKilledRenameOnAMountWithoutNoReplace, LeavesNoFileUnderBothNames) {
  SKIP_ON_SERVER_ENGINE("on the server a rename is one step");
  struct Mount {
    Mount() { platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::NoRefusal); }
    ~Mount() { platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::Kernel); }
  } mount;
  auto rename = [](OperationServices& s) {
    ProjectCopy op(s, true);
    if (!op.open("丙") || op.run("丙", "己") != CopyEnd::Done) throw 1;
    op.close();
  };
  int rounds = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass == 1 ? "its log file under both names" : "its data file under both names");
    Place p;
    std::ofstream(p.native("b") / "Q80_丙.ldf") << "log";
    ASSERT_EQ(tests::runKilledAt("no_replace.linked#" + std::to_string(pass + 1),
                                 [&] { p.runAs("killed", [&](OperationServices& s) { rename(s); }); }),
              tests::ChildEnd::Killed);
    p.forgetKilledRows();
    // The file under its new name and a second one: the name it leaves, or the work name the rename
    // took it to off that name first.
    struct stat renamed {};
    ASSERT_EQ(::lstat((p.native("b") / (pass == 1 ? "Q80_己.ldf" : "Q80_己.mdf")).c_str(), &renamed), 0);
    ASSERT_EQ(renamed.st_nlink, 2u);
    const std::vector<std::string> listed = listedIn(p, "b");
    ASSERT_EQ(listed.size(), 1u) << tests::shownTexts(p.prompt);
    const std::string name = listed.front(), other = name == "丙" ? "己" : "丙";
    EXPECT_EQ(name, pass == 1 ? "丙" : "己");
    EXPECT_EQ(p.filesOfInB(name), (std::vector<std::string>{"Q80_" + name + ".ldf", "Q80_" + name + ".mdf"}));
    EXPECT_EQ(p.filesOfInB(other), std::vector<std::string>{}) << tests::shownTexts(p.prompt);
    ListCheckResult r;
    p.runAs("鈴木", [&](OperationServices& s) { r = DataListCheck(s, p.server.dataFolder("b")); });
    EXPECT_EQ(r.added, std::vector<std::string>{});
    EXPECT_EQ(listedIn(p, "b"), std::vector<std::string>{name});
    if (name == "丙") {
      OperationServices s = p.services();
      EXPECT_NO_THROW(rename(s)) << tests::shownTexts(p.prompt);
      EXPECT_EQ(p.filesOfInB("己"), (std::vector<std::string>{"Q80_己.ldf", "Q80_己.mdf"}));
    }
    ++rounds;
  }
  EXPECT_EQ(rounds, 2);
}

// A record at 丙's name whose line the settling decides by names a place outside the folder or the
// root, as no run writes it (damaged, or another user's): a rename's new name with a folder in it
// (through which its settling would take a file of the same suffix from outside the root into the
// folder as 丙's), a move's folder that climbs out of the root or names a drive. The list read of b
// tells nothing from it: it touches no file, fails in nothing, says the files are left as they are,
// and the record goes; 丙 stays listed as it was and the file outside stays where it is.
TEST(ARecordNamingAPlaceOutsideTheFolder, TellsNothingAndTouchesNoFile) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  const struct {
    const char* label;
    bool move;
    const char* where;  // a rename's new name before the way out, or a move's folder
  } cases[] = {
      {"a rename into a name with a folder", false, "x/"},
      {"a move to a folder above the root", true, "DATA\\..\\..\\"},
      {"a move to a drive", true, "C:\\DATA\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Place p;
    const fs::path outside = p.scratch.path() / "home";
    fs::create_directories(outside);
    std::ofstream(outside / "private.ldf") << "private";
    PlacingRecord r{.kind = c.move ? "move" : "rename", .placed = fileIdentity(p.native("b") / "Q80_丙.mdf"),
                    .members = {".ldf", ".mdf"}};
    if (c.move) {
      r.folder = c.where;
      r.date = "2024/05/06";
    } else {
      fs::create_directory(p.native("b") / "Q80_x");
      r.newName = std::string(c.where) + fs::relative(outside / "private", p.native("b") / "Q80_x").string();
    }
    const fs::path record = p.native("b") / "Q80_丙.mdf.placing";
    writePlacingRecord(record, r);
    std::vector<std::string> listed;
    EXPECT_NO_THROW(listed = listedIn(p, "b"));
    EXPECT_EQ(listed, std::vector<std::string>{"丙"});
    EXPECT_TRUE(p.prompt.showedText("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n丙\n" +
                                    std::string(kLeftOverFileHint)))
        << tests::shownTexts(p.prompt);
    EXPECT_FALSE(fs::exists(fs::symlink_status(record)));
    EXPECT_TRUE(fs::exists(outside / "private.ldf"));
    EXPECT_EQ(p.filesOfInB("丙"), std::vector<std::string>{"Q80_丙.mdf"});
    EXPECT_TRUE(p.server.attached("丙"));
    EXPECT_EQ(p.server.registeredFolder("丙"), p.server.dataFolder("b"));
  }
}

// 丙, numbered and with remarks, renamed 己 by a user killed once its data file had the new name,
// while another user still holds 丙 (a dialog of it open from the list read before): the data-list
// check of b passes 己 over as in use (a run's record gives the project that name) rather than
// register it beside 丙's row. Or an earlier version's check registered 己 so meanwhile, its row as
// a check writes it. Once the other user is done the list read finishes the rename: 己 is listed
// once, under 丙's row renamed, its number and remarks kept.
TEST(AKilledRenameWhoseOldNameIsHeld, KeepsItsRowWhenTheRenameIsFinished) {
  SKIP_ON_SERVER_ENGINE("on the server a rename is one step");
  for (const bool earlierCheck : {false, true}) {
    SCOPED_TRACE(earlierCheck ? "an earlier version's check registered 己" : "this check");
    Place p;
    ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Update), "丙", localToday(), "No.9", "", 0, "",
                               p.server.dataFolder("b")));
    ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Remarks), "丙", std::nullopt, "", "大事な備考", 0, "",
                               p.server.dataFolder("b")));
    ASSERT_EQ(renameHeiKilledAt(p, "project_copy.attach_new"), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    p.basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('他', 'Q80_丙', '', ?1)",
                 {platform::db::Value(std::int64_t{kDateUpdateNumber})});
    if (earlierCheck) {
      ASSERT_TRUE(DataTbl_Update(p.basic, static_cast<int>(RegisterMode::Insert), "己", localToday(), "", "", 0, "",
                                 p.server.dataFolder("b")));
    } else {
      ListCheckResult r;
      p.runAs("鈴木", [&](OperationServices& s) { r = DataListCheck(s, p.server.dataFolder("b")); });
      EXPECT_EQ(r.added, std::vector<std::string>{});
      EXPECT_NE(std::find(r.inUse.begin(), r.inUse.end(), "己"), r.inUse.end());
      EXPECT_FALSE(p.server.registeredFolder("己"));
    }
    p.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = '他'");
    EXPECT_EQ(listedIn(p, "b"), std::vector<std::string>{"己"}) << tests::shownTexts(p.prompt);
    EXPECT_TRUE(p.prompt.showedText(renameFinishedText("丙", "己"))) << tests::shownTexts(p.prompt);
    const std::optional<RegisterRow> row = DataTbl_Find(p.basic, "己");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->number, "No.9");
    EXPECT_EQ(row->remarks, "大事な備考");
    EXPECT_FALSE(DataTbl_Find(p.basic, "丙"));
    EXPECT_TRUE(p.server.attached("己"));
  }
}

// The repair of 丙, chosen from the list read before 丙 was renamed 己 by a user killed once the data
// file had the new name: the repair finishes the rename and repairs the project as 己, holding 己
// while it attaches and compacts it, so that another user's command on 己 (listed now) waits for
// it. Another user who takes 己 once the rename is finished and before the repair goes on is left
// to it: the repair says so and that the rename was finished.
TEST(TheRepairOfAKilledRenamesOldName, HoldsTheNewNameItRepairs) {
  SKIP_ON_SERVER_ENGINE("on the server a rename is one step");
  for (const bool otherFirst : {false, true}) {
    SCOPED_TRACE(otherFirst ? "another user takes 己 first" : "another user comes while it attaches");
    Place p;
    ASSERT_EQ(renameHeiKilledAt(p, "project_copy.attach_new"), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    std::optional<bool> othersTake;
    std::string refusal;
    auto take = [&] {
      p.runAs("他", [&](OperationServices& s) {
        CollectingPrompt quiet;
        othersTake = SharedLockTable(s.basicInfo, s.state.LoginUser, quiet).HaitaCommon_Take(kDeleteNumber, "Q80_己", {"Q80_己"});
        refusal = quiet.texts.empty() ? "" : quiet.first();
      });
    };
    if (otherFirst)
      platform::faults::setPointHook([&](std::string_view point) {
        if (point == "project_copy.settled" && !othersTake) take();
      });
    p.prompt.answers = {PromptAnswer::Ok};
    const RepairEnd end = repairProject(p.services(), "丙", [&](std::string_view step) {
      if (step == "attach" && !othersTake) take();
      return false;
    });
    platform::faults::setPointHook({});
    ASSERT_TRUE(othersTake);
    EXPECT_TRUE(p.prompt.showedText(renameFinishedText("丙", "己"))) << tests::shownTexts(p.prompt);
    EXPECT_EQ(p.server.registeredFolder("己"), p.server.dataFolder("b"));
    EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
    if (otherFirst) {
      EXPECT_TRUE(*othersTake);
      EXPECT_EQ(end, RepairEnd::Refused);
      EXPECT_TRUE(p.prompt.showedText("物件「Q80_己」は")) << tests::shownTexts(p.prompt);
      continue;
    }
    EXPECT_EQ(end, RepairEnd::Repaired) << tests::shownTexts(p.prompt);
    EXPECT_FALSE(*othersTake);
    EXPECT_NE(refusal.find("Q80_己"), std::string::npos) << refusal;
    EXPECT_TRUE(p.server.attached("己"));
  }
}

// 丙 renamed 己 whole, its record left at 丙 by a kill after the register step (before the record
// went), while another user works on 己: a new project 丙 is made, and the list read says the rename
// was finished; nothing of 己 is touched, and the other user's work on it is not waited for.
TEST(AKilledRenameWholeButForItsRecord, LeavesTheNewNameToItsUsers) {
  SKIP_ON_SERVER_ENGINE("on the server a rename is one step");
  for (const bool listRead : {false, true}) {
    SCOPED_TRACE(listRead ? "the list read" : "a new project 丙");
    Place p;
    {
      ProjectCopy op(p.services(), true);
      ASSERT_TRUE(op.open("丙"));
      ASSERT_EQ(op.run("丙", "己"), CopyEnd::Done);
      op.close();
    }
    writePlacingRecord(p.native("b") / "Q80_丙.mdf.placing",
                       {.kind = "rename", .placed = fileIdentity(p.native("b") / "Q80_己.mdf"), .members = {".mdf"},
                        .newName = "己"});
    p.basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('他', 'Q80_己', '', 1)");
    if (listRead) {
      EXPECT_EQ(listedIn(p, "b"), std::vector<std::string>{"己"});
      EXPECT_TRUE(p.prompt.showedText(renameFinishedText("丙", "己"))) << tests::shownTexts(p.prompt);
    } else {
      std::vector<std::string> steps;
      EXPECT_TRUE(p.run(Command::Creation, "丙", steps)) << tests::shownTexts(p.prompt);
      EXPECT_EQ(p.server.registeredFolder("丙"), p.server.dataFolder("b"));
    }
    EXPECT_FALSE(fs::exists(p.native("b") / "Q80_丙.mdf.placing"));
    EXPECT_EQ(p.server.registeredFolder("己"), p.server.dataFolder("b"));
    EXPECT_TRUE(p.server.attached("己"));
  }
}

// The root shared as its setup shares it with the office's group (here the test's own): folders
// 2770, files 0660, the way down to it open.
// body run in a child as a user of the office (its uid and primary group its own, as a new user's
// are), killed at point (one it never passes: run whole); what it said comes back.
tests::AsUserEnd asUserOfTheOffice(const tests::OfficeUser& user, const std::string& point,
                                   const std::function<std::string()>& body, std::string* said = nullptr) {
  int pipe[2];
  if (::pipe(pipe) != 0) return tests::AsUserEnd::Failed;
  const tests::AsUserEnd end = tests::runAs(
      user,
      [&] {
        ::close(pipe[0]);
        const std::string text = body();
        if (::write(pipe[1], text.data(), text.size()) < 0) throw std::runtime_error("write");
      },
      022, point);
  ::close(pipe[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  if (said) *said = text;
  return end;
}

// 丙 renamed 己 by one user of the office, killed once the data file has the new name (at its
// attach, at its register step) or before (at its first file), then the list of b read by another,
// each with a uid and a primary group of their own: the other's list read settles what the first
// left as it settles its own runs, the project whole under one name and said where it was
// finished. The same of a trash of 丙 killed after its register step, its record's file set garbled.
TEST(AKilledRunOfOneUserOfTheGroup, IsSettledByTheListReadOfAnother) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  SKIP_WITHOUT_OFFICE_USERS();
  const struct {
    const char* point;
    bool trash;
    const char* listed;
  } cases[] = {{"project_copy.attach_new", false, "己"},
               {"project_copy.register", false, "己"},
               {"project_files.placing#1", false, "丙"},
               {"project_files.before_move#2", true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    Place p;
    std::ofstream(p.native("b") / "Q80_丙.ldf") << "log";
    tests::giveToTheOffice(p.server.root().root(), true);
    ASSERT_EQ(asUserOfTheOffice(tests::kUserA, c.point,
                               [&] {
                                 p.runAs("佐藤", [&](OperationServices& s) {
                                   if (c.trash) {
                                     tests::ScriptedPrompt& prompt = dynamic_cast<tests::ScriptedPrompt&>(s.prompt);
                                     prompt.answers = {PromptAnswer::Yes};
                                     ProjectDelete op(s);
                                     if (op.open("丙")) op.run("丙", DeleteWay::Trash);
                                     return;
                                   }
                                   ProjectCopy op(s, true);
                                   if (op.open("丙")) op.run("丙", "己");
                                 });
                                 return std::string();
                               }),
              tests::AsUserEnd::Killed);
    p.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = '佐藤'");
    const fs::path record = p.native("b") / "Q80_丙.mdf.placing";
    struct stat st {};
    ASSERT_EQ(::lstat(record.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, tests::kUserA.uid);
    if (c.trash) {
      std::ifstream in(record, std::ios::binary);
      std::string text, line;
      while (std::getline(in, line)) text += (line.starts_with("set") ? std::string("set") : line) + "\n";
      in.close();
      std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
    }
    std::string said, listed;
    ASSERT_EQ(asUserOfTheOffice(tests::kUserB, "never",
                               [&] {
                                 std::string out;
                                 p.runAs("鈴木", [&](OperationServices& s) {
                                   s.state.CurrentFolder = p.server.dataFolder("b");
                                   settleKilledPlacings(s);
                                   out = tests::shownTexts(dynamic_cast<tests::ScriptedPrompt&>(s.prompt)) + "\x1f";
                                   for (const ProjectListRow& row : BukkenList_Query(s.basicInfo, p.server.dataFolder("b")))
                                     out += row.name + "\n";
                                 });
                                 return out;
                               },
                               &said),
              tests::AsUserEnd::Done);
    listed = said.substr(said.find('\x1f') + 1);
    said.resize(said.find('\x1f'));
    EXPECT_FALSE(fs::exists(record)) << said;
    if (c.trash) {
      // Its files left as they are, and said so with how to take it back.
      EXPECT_EQ(listed, "");
      EXPECT_NE(said.find("ファイルはそのままにしてあります。\n丙"), std::string::npos) << said;
      EXPECT_TRUE(fs::exists(p.native("b") / "Q80_丙.mdf"));
      continue;
    }
    EXPECT_EQ(listed, std::string(c.listed) + "\n") << said;
    EXPECT_EQ(said.find(renameFinishedText("丙", "己")) != std::string::npos, std::string(c.listed) == "己") << said;
    EXPECT_EQ(p.server.registeredFolder(c.listed), p.server.dataFolder("b"));
    EXPECT_TRUE(p.server.attached(c.listed));
    EXPECT_EQ(p.filesOfInB(c.listed), (std::vector<std::string>{"Q80_" + std::string(c.listed) + ".ldf",
                                                                  "Q80_" + std::string(c.listed) + ".mdf"}));
  }
}

}  // namespace killed_runs

}  // namespace
}  // namespace estimator::project::operations::registered_elsewhere
