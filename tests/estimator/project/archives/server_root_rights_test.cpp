// What every writer of the server root makes there is the office's group's to read and write, as
// the root's setup makes its own folders (0770, or 2770 where an office keeps its group on down),
// whatever the user's umask: projects restored, copied and brought back from the trash, masters
// restored, plan data sets restored, copied, taken over, written by the output and placed from
// the converter, a new folder, the folders and the catalogue of a root, and what is exported into
// the root. Another user of the group (a second uid, where the test runs as root) can write each.
// A plan data restore over a set keeps the set's own rights. And in a root an administrator gave
// to the office's group without the set-group bit on its folders, what a user whose primary group
// is their own makes, restores or copies over a file is the folder's group, and another such user
// of the office writes it; a journal such a user's killed write leaves is the database's group too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "estimator/data/old_layouts.h"
#include "estimator/plan_link/export/plan_export.h"
#include "estimator/project/archives/archive_restore.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/convert/old_project_export.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/ifc_import.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_folders.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/cad/container.h"
#include "platform/config/ini_file.h"
#include "platform/db/catalogue.h"
#include "platform/files/new_folder.h"
#include "platform/files/whole_file.h"
#include "platform/faults/kill_point.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/estimator/project/archives/restore_fixture.h"
#include "tests/support/office_users.h"
#include "tests/support/write_half_way.h"
#include "tests/support/temp_dir.h"
#include "tests/support/umask.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using shell::PromptAnswer;

struct Mode {
  mode_t bits = 0;
  gid_t group = 0;
};

Mode modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return {st.st_mode & 07777, st.st_gid};
}

// Whether another user (not the owner) of the entry's group, and of the root's, can write it: a
// file opened for writing, a folder given a file and the file taken back. Asked in a child of that
// user, which needs the test to run as root; true otherwise.
bool writableByAnotherOfTheGroup(const fs::path& p) {
  if (::geteuid() != 0) return true;
  const Mode m = modeOf(p);
  const bool folder = fs::is_directory(fs::symlink_status(p));
  const gid_t groups[] = {m.group, ::getegid()};
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kOther = 65534;
    if (::setgroups(2, groups) != 0 || ::setgid(kOther) != 0 || ::setuid(kOther) != 0) ::_exit(2);
    if (!folder) {
      const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND);
      ::_exit(fd >= 0 ? 0 : 1);
    }
    const fs::path probe = p / ".probe-of-another-user";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) ::_exit(1);
    ::close(fd);
    ::_exit(::unlink(probe.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ServerRootRights : public tests::RestoreFixture, public ::testing::WithParamInterface<mode_t> {
 protected:
  ServerRootRights() {
    server.addProject("甲", server.dataFolder("a"));
    shareAsTheSetupDoes();
  }
  fs::path cad() { return server.state().serverPath(server.state().CadDir); }
  fs::path temp() { return server.state().serverPath(server.state().TempDir); }
  fs::path rootPath() { return server.root().root(); }

  // The root's folders 0770 and its files 0660, as its setup makes them, DATA's folder a and the
  // plan data root keeping their group on down (2770); the way down to the root open.
  void shareAsTheSetupDoes() {
    for (const auto& e : fs::recursive_directory_iterator(rootPath()))
      ::chmod(e.path().c_str(), e.is_directory() ? 0770 : 0660);
    ::chmod(rootPath().c_str(), 0770);
    ::chmod(native("a").c_str(), 02770);
    ::chmod(cad().c_str(), 02770);
    for (fs::path p = rootPath().parent_path(); p != p.parent_path(); p = p.parent_path()) {
      struct stat st {};
      if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) ::chmod(p.c_str(), (st.st_mode & 07777) | 0055);
    }
  }
  // The entry the group's to read and write (a folder also to search, with its parent's set-group
  // bit), and writable by another user of its group.
  void expectTheGroups(const fs::path& p) {
    SCOPED_TRACE(p.string());
    ASSERT_TRUE(fs::exists(fs::symlink_status(p)));
    const bool folder = fs::is_directory(fs::symlink_status(p));
    const Mode m = modeOf(p);
    EXPECT_EQ(m.bits & (folder ? 0070 : 0060), folder ? 0070u : 0060u) << std::oct << m.bits;
    if (folder && (modeOf(p.parent_path()).bits & S_ISGID)) {
      EXPECT_TRUE(m.bits & S_ISGID) << std::oct << m.bits;
    }
    EXPECT_TRUE(writableByAnotherOfTheGroup(p));
  }
  void expectTheGroupsOfAll(const fs::path& folder) {
    expectTheGroups(folder);
    for (const auto& e : fs::directory_iterator(folder)) expectTheGroups(e.path());
  }

  struct Writer {
    const char* name;
    std::function<void()> prepare;            // as the root stands before (run under the user's umask)
    std::function<bool()> run;                // true when the writer said it was done
    std::function<std::vector<fs::path>()> made;  // what it made, each checked (a folder with its files)
  };
  std::vector<Writer> writers(tests::ExportProject& project) {
    return {
        {"project restore", [&] { saveProject("控え"); }, [&] { return restoreProject("控え"); },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_控え.mdf")}; }},
        {"trash restore",
         [&] {
           server.addProject("乙", server.dataFolder("a"));
           operations::ProjectDelete del(services());
           answer({PromptAnswer::Yes});
           EXPECT_EQ(del.run("乙", operations::DeleteWay::Trash), operations::DeleteEnd::Deleted);
           del.close();
         },
         [&] {
           operations::TrashRestore op(services());
           EXPECT_TRUE(op.open());
           const bool done = op.restore("乙");
           op.close();
           return done;
         },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_乙.mdf")}; }},
        {"project copy",
         // The source as an older version's restore left it.
         [&] { ::chmod((native("a") / utf8Path("Q80_甲.mdf")).c_str(), 0644); },
         [&] { return copyProject("丙"); }, [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_丙.mdf")}; }},
        {"new folder", [] {},
         [&] {
           DbAdmin admin(server.state(), server.catalogue(), prompt);
           ProjectFolders folders(server.state(), basic, admin, prompt);
           answer({PromptAnswer::Ok});
           const FolderTree tree = FolderTree::read(server.state().serverPath(server.state().DataDir));
           return folders.mnuFolderAdd(tree, tree.find(server.dataFolder("a"))).rereadList;
         },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("新しいフォルダ")}; }},
        {"master restore", [&] { saveMasters("M", {{"Q80_ＲＣ単位マスター", "保存"}}); },
         [&] { return restoreMaster("M", "Q80_ＲＣ単位マスター"); },
         [&] { return std::vector<fs::path>{mstFile("Q80_ＲＣ単位マスター")}; }},
        {"plan data restore", [&] { savePlan("図", {"図.dav", "図.ini"}); },
         [&] {
           ArchiveRestore r(services(), RestoreKind::PlanData);
           r.read(saves / utf8Path("図.F01"));
           return r.summary().restored == std::vector<std::string>{"図"};
         },
         [&] { return std::vector<fs::path>{cad() / utf8Path("図")}; }},
        {"plan data set copy",
         [&] {
           fs::create_directories(cad() / utf8Path("現場"));
           std::ofstream(cad() / utf8Path("現場") / utf8Path("現場.dav")) << "drawing";
         },
         [&] { return shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Copy, "現場", "写し").done; },
         [&] { return std::vector<fs::path>{cad() / utf8Path("写し")}; }},
        {"take-over of an older set",
         [&] {
           fs::create_directories(place.path() / "older" / utf8Path("旧"));
           for (const char* f : {"旧.qox", "旧.INI"}) std::ofstream(place.path() / "older" / utf8Path("旧") / utf8Path(f)) << f;
         },
         [&] {
           return exchange::takeOverPlanData((place.path() / "older" / utf8Path("旧")).string(), "7", cad(), prompt) ==
                  exchange::PlanTakeOver::Done;
         },
         [&] { return std::vector<fs::path>{cad() / utf8Path("旧")}; }},
        {"plan data output", [] {},
         [&] { return plan_link::plan_export::CadData_Out(project.conn(), {cad(), "plan1", "Q80_現場"}, prompt) == 0; },
         [&] { return std::vector<fs::path>{cad() / "plan1"}; }},
        {"converter data placed",
         // The converter, another program of the user's, leaves its folder under the user's umask.
         [&] {
           fs::create_directories(temp() / utf8Path("IFC.物件"));
           std::ofstream(temp() / utf8Path("IFC.物件") / "model.dav") << "drawing";
         },
         [&] {
           const std::string placed = operations::placeConverterData(server.state(), server.state().TempDir + "IFC.物件", "IFC物件");
           if (!placed.empty()) prompt.show({"", placed, shell::PromptIcon::Critical});
           return placed.empty();
         },
         [&] { return std::vector<fs::path>{cad() / utf8Path("IFC物件")}; }},
        {"older version's export into DATA",
         [&] {
           fs::create_directories(native("V30"));
           ::chmod(native("V30").c_str(), 0770);
           // An older setup's template, readable by its owner's group alone.
           ::chmod(data::old_layout::templateFile(rootPath(), 30).c_str(), 0640);
         },
         [&] {
           namespace cv = estimator::project::convert;
           platform::db::Connection p = server.catalogue().open("Q80_甲");
           platform::progress::NullProgress progress;
           cv::ExportRequest r{cv::workNameOf(30), "甲", native("V30"), "出力", false};
           cv::ExportEnvironment env{p, [&](int v, const fs::path& file) { cv::copyRootTemplate(rootPath(), v, file); }, prompt,
                                     progress};
           return cv::Bukken_ConvOut(r, env) == 0;
         },
         [&] { return std::vector<fs::path>{native("V30") / utf8Path("Q30_出力.mdf")}; }},
        {"exchange export into TEMP", [] {},
         [&] {
           exchange::ExportRequest r;
           r.mode = 8;
           r.name = "交換";
           r.targetFolder = temp();
           r.workFolder = place.path() / "TEMP2";
           r.askOverwrite = false;
           platform::db::Connection p = server.catalogue().open("Q80_甲");
           platform::progress::NullProgress progress;
           return exchange::exportExchange(r, {{&p, ""}}, prompt, progress) == exchange::ExportEnd::Written;
         },
         [&] { return std::vector<fs::path>{temp() / utf8Path("交換.Q80")}; }},
        {"project save into TEMP", [] {},
         [&] {
           ProjectArchiveSave s(services());
           EXPECT_TRUE(s.open("甲"));
           const bool done = s.saveProject("甲", temp(), "保存") == SaveEnd::Saved;
           s.close();
           return done;
         },
         [&] { return std::vector<fs::path>{temp() / utf8Path("Q80_保存.001")}; }},
        {"the root's folders", [&] { fs::remove_all(server.state().serverPath(server.state().TrashDir)); },
         [&] {
           platform::db::ServerRoot(rootPath()).createFolders();
           return true;
         },
         [&] { return std::vector<fs::path>{server.state().serverPath(server.state().TrashDir)}; }},
        {"a new root's catalogue",
         [&] {
           fs::create_directories(place.path() / "fresh" / "DID8SVRC");
           ::chmod((place.path() / "fresh").c_str(), 0770);
           ::chmod((place.path() / "fresh" / "DID8SVRC").c_str(), 0770);
         },
         [&] {
           platform::db::Catalogue fresh(platform::db::ServerRoot(place.path() / "fresh"), "山田");
           return true;
         },
         [&] {
           const platform::db::ServerRoot fresh(place.path() / "fresh");
           return std::vector<fs::path>{fresh.catalogueFile().parent_path(), fresh.catalogueFile()};
         }},
        {"new project", [] {},
         [&] {
           platform::progress::NullProgress progress;
           new_project::NewProjectEnvironment env{server.state(), server.catalogue(), prompt, progress};
           new_project::NewProjectRequest request{"新", "", 0, new_project::Mode::New};
           request.openWhenMade = false;
           return new_project::createNewProject(request, env).status == new_project::NewProjectStatus::Created;
         },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_新.mdf")}; }},
        {"master restore of the basic information",
         [&] {
           const fs::path saved = scratch / "basic.mdf";
           fs::copy_file(mstFile(std::string(kBasicInfo)), saved, fs::copy_options::overwrite_existing);
           writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
         },
         [&] { return restoreMaster("B", std::string(kBasicInfo)); },
         [&] { return std::vector<fs::path>{mstFile(std::string(kBasicInfo))}; }},
        {"project copy over a project", [&] { server.addProject("丁", server.dataFolder("a")); },
         [&] {
           answer({PromptAnswer::Yes});
           return copyProject("丁");
         },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_丁.mdf")}; }},
        {"project restore over a project",
         [&] {
           server.addProject("戊", server.dataFolder("a"));
           saveProject("戊");
         },
         [&] {
           answer({PromptAnswer::Yes});
           return restoreProject("戊");
         },
         [&] { return std::vector<fs::path>{native("a") / utf8Path("Q80_戊.mdf")}; }},
        {"plan editor's save",
         // The set as the output makes it, its settings as the editor's first opening copies them.
         [&] {
           platform::files::makeFolders(cad() / utf8Path("編集"));
           platform::cad::saveDrawing(platform::cad::Document{}, cad() / utf8Path("編集") / utf8Path("編集.dav"));
           EXPECT_TRUE(platform::files::writeFileWhole(cad() / utf8Path("編集") / utf8Path("編集.ini"), "[Draw]\r\nSize=1\r\n"));
         },
         [&] {
           platform::cad::saveDrawing(platform::cad::Document{}, cad() / utf8Path("編集") / utf8Path("編集.dav"));
           platform::config::IniFile(cad() / utf8Path("編集") / utf8Path("編集.ini")).write("Draw", "Size", "3");
           return true;
         },
         [&] {
           return std::vector<fs::path>{cad() / utf8Path("編集") / utf8Path("編集.dav"),
                                        cad() / utf8Path("編集") / utf8Path("編集.ini")};
         }},
    };
  }

  // What the fixture works in (the root, this computer's folders, the saves and the projects
  // exported) given to the office as an administrator gives a root to it, the folders without
  // the set-group bit.
  void giveAllToTheOffice(tests::ExportProject& project) {
    for (const fs::path& p : {server.root().dir(), place.path(), project.dir().path()}) tests::giveToTheOffice(p, false);
  }
  // The entry (a folder with what it holds) the folder's group, the office's, and written by
  // another user of the office whose primary group is their own.
  void expectTheOffices(const fs::path& p) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(modeOf(p).group, tests::kOfficeGroup);
    EXPECT_TRUE(tests::writableBy(tests::kUserB, p));
    if (!fs::is_directory(fs::symlink_status(p))) return;
    for (const auto& e : fs::directory_iterator(p)) expectTheOffices(e.path());
  }

  // 甲 copied to `to` (over a project of that name where the answer is given).
  bool copyProject(const std::string& to) {
    operations::ProjectCopy op(services(), false);
    EXPECT_TRUE(op.open("甲"));
    const bool done = op.run("甲", to) == operations::CopyEnd::Done;
    op.close();
    return done;
  }
  bool restoreProject(const std::string& name) {
    ProjectArchiveRestore r(services());
    const RestoreSummary s = r.restore(saves, {"Q80_" + name + ".001"});
    r.close();
    return s.restored == std::vector<std::string>{name};
  }
  // The master of the save `save` restored over the master of the root.
  bool restoreMaster(const std::string& save, const std::string& master) {
    answer({PromptAnswer::Yes});
    ArchiveRestore r(services(), RestoreKind::Masters);
    EXPECT_TRUE(r.open());
    r.read(saves / utf8Path(save + ".101"));
    r.close();
    return r.summary().restored == std::vector<std::string>{master};
  }

  // Each writer prepared under the umask, run by `run`, and each entry it made checked by `expect`.
  void everyWriter(const std::function<void(const Writer&, tests::ExportProject&)>& run,
                   const std::function<void(const fs::path&)>& expect) {
    tests::ExportProject project;
    project.fillEveryList();
    for (const Writer& w : writers(project)) {
      SCOPED_TRACE(w.name);
      prompt.shown.clear();
      {
        const tests::Umask umask(GetParam());
        w.prepare();
      }
      run(w, project);
      if (::testing::Test::HasFatalFailure()) return;
      for (const fs::path& p : w.made()) expect(p);
    }
  }

  void saveProject(const std::string& as) {
    const fs::path copy = scratch / "saved.mdf";
    fs::copy_file(native("a") / utf8Path("Q80_甲.mdf"), copy, fs::copy_options::overwrite_existing);
    const fs::path archive = scratch / utf8Path("Q80_" + as + ".lzh");
    platform::archive::lhaCreate(archive, {{copy, "Q80_" + as + ".mdf"}});
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(splitArchive(archive, saves, "Q80_" + as, 3000, PartPicture::Project, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
  }
};

TEST_P(ServerRootRights, WhatEveryWriterMakesIsTheGroupsWhateverTheUmask) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  everyWriter(
      [&](const Writer& w, tests::ExportProject&) {
        const tests::Umask umask(GetParam());
        ASSERT_TRUE(w.run()) << tests::shownTexts(prompt);
      },
      [&](const fs::path& p) {
        if (fs::is_directory(fs::symlink_status(p))) expectTheGroupsOfAll(p);
        else expectTheGroups(p);
      });
}

// Every writer again, as a user of the office whose primary group is their own, in a root given to
// the office's group without the set-group bit on its folders (chgrp -R alone): what each makes,
// restores or copies over a file takes the folder's group, not the writer's own, and another user
// of the office, whose primary group is their own too, writes it.
TEST_P(ServerRootRights, WhatEveryWriterMakesIsTheFoldersGroupWhateverTheWritersOwnGroup) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  everyWriter(
      [&](const Writer& w, tests::ExportProject& project) {
        giveAllToTheOffice(project);
        ASSERT_EQ(tests::runAs(tests::kUserA, [&] { EXPECT_TRUE(w.run()) << tests::shownTexts(prompt); }, GetParam()),
                  tests::AsUserEnd::Done);
        // The basic information as the writer left it (a restore of it replaces its file).
        basic = server.basicInfo();
      },
      [&](const fs::path& p) { expectTheOffices(p); });
}

// A write of one user of the office to a project or to the basic information, killed half-way,
// leaves the engine's journal beside the file; the next user's open plays it back, whatever the
// writer's own primary group and umask: the project opens and reads, the basic information too
// (as every login opens it), the write undone.
TEST_P(ServerRootRights, AJournalAKilledWriteLeftIsPlayedBackByTheNextUserOfTheOffice) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  tests::ExportProject project;
  giveAllToTheOffice(project);
  for (const std::string& db : {std::string("Q80_甲"), std::string(kBasicInfo)}) {
    SCOPED_TRACE(db);
    const fs::path file = server.catalogue().fileOf(*server.catalogue().find(db));
    EXPECT_EQ(tests::runAs(
                  tests::kUserB,
                  [&] {
                    platform::db::Connection c = server.catalogue().open(db);
                    const platform::db::Transaction tx = tests::writeHalfWay(c);
                    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
                    ::raise(SIGKILL);
                  },
                  GetParam()),
              tests::AsUserEnd::Killed);
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(tests::runAs(tests::kUserA,
                           [&] {
                             platform::db::Connection c = server.catalogue().open(db);
                             EXPECT_FALSE(c.tableExists("途中"));
                           },
                           GetParam()),
              tests::AsUserEnd::Done);
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
  }
}

// A plan data restore over a set builds the set anew and puts it in the old one's place: the set
// keeps the rights (and the group) it stood with, its files theirs, as a rename would have kept
// them, with the group's read and write the root gives; a file it did not hold takes the group's
// rights of the set. An office's set (2775, 664) stays as it was; an older version's (755, 644)
// becomes the group's to write, its group kept on down as the plan data root's (2770) is.
TEST_P(ServerRootRights, ARestoreOverASetKeepsTheSetsOwnRights) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  struct Case {
    const char* name;
    mode_t folder, file;
    mode_t folderAfter, fileAfter;
  };
  const gid_t office = ::geteuid() == 0 ? 1234 : ::getegid();
  savePlan("図", {"図.dav", "図.ini"});
  for (const Case& c : {Case{"an office's set", 02775, 0664, 02775, 0664}, Case{"an older version's set", 0755, 0644, 02775, 0664}}) {
    SCOPED_TRACE(c.name);
    const fs::path set = cad() / utf8Path("図");
    fs::remove_all(set);
    fs::create_directories(set);
    std::ofstream(set / utf8Path("図.dav")) << "old";
    ASSERT_EQ(::chown(set.c_str(), static_cast<uid_t>(-1), office), 0);
    ASSERT_EQ(::chown((set / utf8Path("図.dav")).c_str(), static_cast<uid_t>(-1), office), 0);
    ASSERT_EQ(::chmod(set.c_str(), c.folder), 0);
    ASSERT_EQ(::chmod((set / utf8Path("図.dav")).c_str(), c.file), 0);
    {
      const tests::Umask umask(GetParam());
      answer({PromptAnswer::Yes});
      ArchiveRestore r(services(), RestoreKind::PlanData);
      r.read(saves / utf8Path("図.F01"));
      ASSERT_EQ(r.summary().restored, std::vector<std::string>{"図"}) << tests::shownTexts(prompt);
    }
    EXPECT_EQ(modeOf(set).bits, c.folderAfter);
    EXPECT_EQ(modeOf(set).group, office);
    EXPECT_EQ(modeOf(set / utf8Path("図.dav")).bits, c.fileAfter);
    EXPECT_EQ(modeOf(set / utf8Path("図.dav")).group, office);
    EXPECT_EQ(modeOf(set / utf8Path("図.ini")).bits & 0060, 0060u);
    for (const auto& e : fs::directory_iterator(set)) EXPECT_TRUE(writableByAnotherOfTheGroup(e.path())) << e.path();
    EXPECT_TRUE(writableByAnotherOfTheGroup(set));
  }
}

// The rights a restore over a set takes are the set's own and no more: of its files only the rights
// to read, write and run (a set-user or set-group bit another user gave a file of the old set is
// not given the restored one, which holds what the save held), and only of the set it set aside
// itself (a folder another user put at the set-aside name before the rights are taken gives
// nothing; the set keeps the group's rights it was made with).
TEST_P(ServerRootRights, ARestoreOverASetTakesNoMoreThanTheSetsOwnRights) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  savePlan("図", {"図.dav", "図.ini"});
  const fs::path set = cad() / utf8Path("図");
  const fs::path aside = cad() / utf8Path("図.replaced");
  struct Case {
    const char* name;
    mode_t file;
    bool swapped;
  };
  for (const Case& c : {Case{"a file of the old set made set-user", 04775, false}, Case{"one made set-group", 02775, false},
                        Case{"the set-aside name taken by another user's folder", 0664, true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(set);
    fs::remove_all(cad() / "theirs");
    fs::create_directories(set);
    std::ofstream(set / utf8Path("図.dav")) << "old";
    ASSERT_EQ(::chmod(set.c_str(), 02770), 0);
    ASSERT_EQ(::chmod((set / utf8Path("図.dav")).c_str(), c.file), 0);
    bool swapped = false;
    if (c.swapped) {
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != "archive_restore.set_aside_done" || swapped) return;
        // Another user moves the old set away and puts a folder of theirs, open to all, in its place.
        fs::rename(aside, cad() / "theirs");
        fs::create_directory(aside);
        std::ofstream(aside / utf8Path("図.dav")) << "theirs";
        ::chmod(aside.c_str(), 0777);
        ::chmod((aside / utf8Path("図.dav")).c_str(), 0666);
        swapped = true;
      });
    }
    {
      const tests::Umask umask(GetParam());
      answer({PromptAnswer::Yes});
      ArchiveRestore r(services(), RestoreKind::PlanData);
      r.read(saves / utf8Path("図.F01"));
      platform::faults::setPointHook({});
      ASSERT_EQ(r.summary().restored, std::vector<std::string>{"図"}) << tests::shownTexts(prompt);
    }
    EXPECT_EQ(swapped, c.swapped);
    // No write for all, the group kept on down, no special bit on a file.
    EXPECT_EQ(modeOf(set).bits & 07002, 02000u) << std::oct << modeOf(set).bits;
    for (const auto& e : fs::directory_iterator(set)) {
      EXPECT_EQ(modeOf(e.path()).bits & 07002, 0u) << e.path() << " " << std::oct << modeOf(e.path()).bits;
      EXPECT_TRUE(writableByAnotherOfTheGroup(e.path())) << e.path();
    }
  }
}

// A file of the restore's work folder (in the shared plan data root) that another user replaced
// by a second name of one of this user's files kept elsewhere (the server passwords, for this user
// alone) is no file the restore made: the rights of the set it replaces are never given to it,
// and the file elsewhere keeps its own.
TEST_P(ServerRootRights, ARestoreGivesNoRightsToAFileLinkedInFromElsewhere) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  savePlan("図", {"図.dav", "図.ini"});
  const fs::path set = cad() / utf8Path("図");
  fs::remove_all(set);
  fs::create_directories(set);
  std::ofstream(set / utf8Path("図.dav")) << "old";
  ASSERT_EQ(::chmod(set.c_str(), 02775), 0);
  ASSERT_EQ(::chmod((set / utf8Path("図.dav")).c_str(), 0664), 0);
  const tests::TempDir home;
  const fs::path secret = home.path() / "server-passwords";
  std::ofstream(secret) << "kept for the user alone";
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  bool linked = false;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "archive_restore.set_aside_done" || linked) return;
    const fs::path work = cad() / utf8Path("図.restoring");
    fs::remove(work / utf8Path("図.dav"));
    fs::create_hard_link(secret, work / utf8Path("図.dav"));
    linked = true;
  });
  {
    const tests::Umask umask(GetParam());
    answer({PromptAnswer::Yes});
    ArchiveRestore r(services(), RestoreKind::PlanData);
    r.read(saves / utf8Path("図.F01"));
  }
  platform::faults::setPointHook({});
  ASSERT_TRUE(linked);
  EXPECT_EQ(modeOf(secret).bits, 0600u) << std::oct << modeOf(secret).bits;
  EXPECT_EQ(modeOf(set / utf8Path("図.ini")).bits & 0060, 0060u) << "the restore's own files take the set's rights";
}

INSTANTIATE_TEST_SUITE_P(Umasks, ServerRootRights, testing::Values(mode_t{022}, mode_t{077}),
                         [](const testing::TestParamInfo<mode_t>& i) { return i.param == 022 ? "umask022" : "umask077"; });

}  // namespace
}  // namespace estimator::project::archives
