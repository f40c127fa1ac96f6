// Every writer that places a project's data file in a data folder (the copy beside its source and
// over a project, the rename, the move, the trash restore, the archive restore, a new project, and
// the imports that make one: IFC, an old version's project, an exchange file), against another
// user of the shared folder who renames the file away and puts a link to a project of their own in
// its place: just before the writer's own step that places it, and between the check of the name
// and the rename that places it. The link never becomes the project's data file: the writer says it
// stopped, the project of the other user is never attached nor written, what the command changed is
// put back, and the file the other user took lies where they put it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/whole_file.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
namespace np = new_project;
using platform::text::utf8Path;
using shell::PromptAnswer;

// The point between the check of a data file's name and the rename that places it.
constexpr const char* kPlacing = "project_files.placing";

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What another user puts at a name of a writer's own: a database of theirs, any other file, an
// empty one, or a link to a project of theirs.
enum class Theirs { Database, PlainFile, EmptyFile, Link };

const char* saidOf(Theirs theirs) {
  switch (theirs) {
    case Theirs::Database: return ", a database of theirs";
    case Theirs::PlainFile: return ", a file of theirs";
    case Theirs::EmptyFile: return ", an empty file";
    case Theirs::Link: return ", a link of theirs";
  }
  return "";
}

// One round's office: 甲, 丙 and 丁 in folder a, 丁 then in the trash, folder b empty.
struct Office {
  tests::ManagerCatalogue server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();

  // The services of the program the writers run in: this one's, or a killed child's own.
  OperationServices services() {
    if (child) return *child;
    OperationServices s{server.state(), server.catalogue(), basic, prompt};
    s.server = server.projects();
    return s;
  }
  std::optional<OperationServices> child;
  fs::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  bool shown(const std::string& part) const { return tests::shownTexts(prompt).find(part) != std::string::npos; }
  void answer(std::initializer_list<PromptAnswer> a) { prompt.answers.insert(prompt.answers.end(), a); }
  // The 工事名称 a project holds, or why it cannot be opened.
  std::string titleOf(const std::string& name) {
    try {
      auto p = server.catalogue().open("Q80_" + name);
      return p.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  Office() {
    server.state().CurrentFolder = server.dataFolder("a");
    server.addProject("甲", server.dataFolder("a"));
    server.addProject("丙", server.dataFolder("a"));
    server.addProject("丁", server.dataFolder("a"));
    server.folder(server.dataFolder("b"));
    // 丁 in the trash, for the trash restore.
    ProjectDelete del(services());
    answer({PromptAnswer::Yes});
    EXPECT_EQ(del.run("丁", DeleteWay::Trash), DeleteEnd::Deleted);
    del.close();
    fs::create_directories(saves);
    fs::create_directories(scratch);
    // Another user's own project, which their link points at.
    fs::copy_file(server.root().fileOf("丙", server.dataFolder("a")), theirs);
    platform::db::Connection(platform::db::Connection::openFile(theirs, true)).exec("UPDATE 物件概要１ SET 工事名称 = '他人'");
    theirBytes = bytesOf(theirs);
    prompt.shown.clear();
  }

  // A save of 甲's data under the name `as`.
  void makeSave(const std::string& as) {
    if (fs::exists(saves / utf8Path("Q80_" + as + ".001"))) return;
    const fs::path archive = scratch / utf8Path("Q80_" + as + ".lzh");
    platform::archive::lhaCreate(archive, {{server.root().fileOf("甲", server.dataFolder("a")), "Q80_" + as + ".mdf"}});
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(archives::splitArchive(archive, saves, "Q80_" + as, 1 << 20, archives::PartPicture::Project, quiet, {},
                                     archives::freeSpaceOf)
                  .outcome,
              archives::SplitOutcome::Written);
  }
  // 甲 exported as the next version's exchange file.
  fs::path exchangeFile() {
    exchange::ExportRequest r;
    r.mode = 8;
    r.name = "out";
    r.targetFolder = scratch;
    r.workFolder = scratch / "TEMP2";
    r.askOverwrite = false;
    platform::db::Connection p = server.catalogue().open("Q80_甲");
    platform::progress::NullProgress progress;
    tests::ScriptedPrompt quiet;
    EXPECT_EQ(exchange::exportExchange(r, {{&p, ""}}, quiet, progress), exchange::ExportEnd::Written);
    const fs::path x = scratch / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(scratch / ("out" + std::string(exchange::modeInfo(8).extension)), x);
    std::vector<std::string> lines = platform::text::readCp932Lines(x / "out.CSV");
    lines.at(0) = "[To8.0Down]";
    const fs::path csv = x / "Q80_新.CSV";
    platform::text::writeCp932Lines(csv, lines);
    const fs::path file = scratch / "Q80_新.Q80";
    platform::archive::lhaCreate(file, {{csv, "Q80_新.CSV"}});
    fs::remove_all(x);
    return file;
  }
  // An old version's project file.
  fs::path oldProject() {
    const fs::path file = scratch / "Q30_旧物件.mdf";
    platform::db::Connection old = tests::convert::makeOldDatabase(file, std::string(data::templateName()), convert::Table_NameSet(30));
    old.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, '旧')");
    old.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 2)");
    old.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    return file;
  }
  bool created(np::Mode mode) {
    platform::progress::NullProgress progress;
    np::NewProjectEnvironment env{server.state(), server.catalogue(), prompt, progress};
    np::NewProjectRequest request{"新", "", 0, mode};
    request.openWhenMade = false;
    return np::createNewProject(request, env).status == np::NewProjectStatus::Created;
  }
  np::NewProjectEnvironment environment(platform::progress::ProgressSink& progress) {
    return {server.state(), server.catalogue(), prompt, progress};
  }

  struct Writer {
    const char* name;
    fs::path from, to;    // the file the writer places, and where
    const char* step;     // the writer's own step just before it places the file
    const char* made;     // the project the writer makes ("" none: the rename and the move)
    const char* over;     // the project it replaces, back as it was ("" none)
    bool keepsFrom;       // the file keeps its name beside its new one (a new project's)
    const char* said;     // the project the stop names: the one whose file was taken
    std::function<bool()> run;  // true when the writer said it was done
  };
  std::vector<Writer> writers() {
    const fs::path a = native("a");
    auto copy = [this](const char* to, bool rename) {
      ProjectCopy op(services(), rename);
      if (!op.open("甲")) return false;
      const bool done = op.run("甲", to) == CopyEnd::Done;
      op.close();
      return done;
    };
    return {
        {"copy", a / "Q80_新.new", a / "Q80_新.mdf", "project_copy.rename_copy", "新", "", false, "新", [=] { return copy("新", false); }},
        {"copy over a project", a / "Q80_丙.new", a / "Q80_丙.mdf", "project_copy.rename_copy", "", "丙", false, "丙",
         [=, this] {
           answer({PromptAnswer::Yes});
           return copy("丙", false);
         }},
        {"rename", a / "Q80_甲.mdf", a / "Q80_新.mdf", "project_copy.rename_files", "", "", false, "甲", [=] { return copy("新", true); }},
        {"move", a / "Q80_甲.mdf", native("b") / "Q80_甲.mdf", "project_files.before_move", "", "", false, "甲",
         [this] { return ProjectMove(services()).run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b")).moved.size() == 1; }},
        {"trash restore", a / "Q80_丁.new", a / "Q80_丁.mdf", "project_copy.rename_copy", "丁", "", false, "丁",
         [this] {
           TrashRestore op(services());
           if (!op.open()) return false;
           const bool done = op.restore("丁");
           op.close();
           return done;
         }},
        {"archive restore", a / "Q80_控え.new", a / "Q80_控え.mdf", "project_copy.rename_copy", "控え", "", false, "控え",
         [this] {
           makeSave("控え");
           archives::ProjectArchiveRestore r(services());
           const bool done = !r.restore(saves, {"Q80_控え.001"}).restored.empty();
           r.close();
           return done;
         }},
        {"new project", a / "Q80_新.new", a / "Q80_新.mdf", "new_project.before_placing", "新", "", true, "新",
         [this] { return created(np::Mode::New); }},
        {"IFC project", a / "Q80_新.new", a / "Q80_新.mdf", "new_project.before_placing", "新", "", true, "新",
         [this] { return created(np::Mode::IfcImport); }},
        {"old version's project", a / "Q80_新.new", a / "Q80_新.mdf", "new_project.before_placing", "新", "", true, "新",
         [this] {
           const fs::path file = oldProject();
           platform::progress::NullProgress progress;
           np::NewProjectEnvironment env = environment(progress);
           return convert::Bukken_ConvIn({file, "Q30_旧物件", "新"}, env) == 0;
         }},
        {"exchange file", a / "Q80_新.new", a / "Q80_新.mdf", "new_project.before_placing", "新", "", true, "新",
         [this] {
           const fs::path file = exchangeFile();
           platform::progress::NullProgress progress;
           np::NewProjectEnvironment env = environment(progress);
           return exchange::importProject({8, file, scratch / "TEMP2", "新"}, env) == 0;
         }},
    };
  }

  // The writer run while another user, at the first fault point `moment` where `ready` holds,
  // takes away what stands at the writer's name `from` and puts a thing of theirs there: the bytes
  // read through it, nothing when the moment never came. done: whether the writer said done.
  std::optional<std::string> runPuttingTheirs(const Writer& w, const std::string& moment, Theirs kind,
                                              const std::function<bool()>& ready, bool& done) {
    std::optional<std::string> put;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != moment || put || !ready()) return;
      std::error_code ec;
      if (fs::exists(fs::symlink_status(w.from, ec))) fs::rename(w.from, place.path() / "taken");
      if (kind == Theirs::Database) fs::copy_file(theirs, w.from);
      else if (kind == Theirs::Link) fs::create_symlink(theirs, w.from);
      else std::ofstream(w.from, std::ios::binary) << (kind == Theirs::PlainFile ? "another user's" : "");
      put = bytesOf(w.from);
    });
    done = w.run();
    platform::faults::setPointHook({});
    return put;
  }

  tests::TempDir place;
  fs::path saves = place.path() / "saves";
  fs::path scratch = place.path() / "scratch";
  fs::path theirs = place.path() / "theirs.mdf";
  std::string theirBytes;
};

TEST(DataFilePlacing, ALinkSwappedInNeverBecomesTheProjectsDataFile) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  // Each writer at each moment, every round from the same start.
  for (std::size_t round = 0;; ++round) {
    Office fresh;
    const std::vector<Office::Writer> all = fresh.writers();
    if (round == 2 * all.size()) break;
    {
      const Office::Writer& r = all[round / 2];
      const std::string moment = round % 2 == 0 ? r.step : kPlacing;
      SCOPED_TRACE(std::string(r.name) + " at " + moment);
      const fs::path moved = fresh.place.path() / "moved";
      bool swapped = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != moment || swapped || !fs::is_regular_file(fs::symlink_status(r.from))) return;
        fs::rename(r.from, moved);
        fs::create_symlink(fresh.theirs, r.from);
        swapped = true;
      });
      const bool done = r.run();
      platform::faults::setPointHook({});

      EXPECT_TRUE(swapped);
      EXPECT_FALSE(done) << tests::shownTexts(fresh.prompt);
      EXPECT_TRUE(fresh.shown("物件「" + std::string(r.said) + "」のファイルがほかの操作で移されたため、中止しました。"))
          << tests::shownTexts(fresh.prompt);
      // Nothing went through the link, and the link is no data file.
      EXPECT_EQ(bytesOf(fresh.theirs), fresh.theirBytes);
      std::error_code ec;
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(r.to, ec))) << "the link became the data file";
      if (*r.over == '\0') {
        EXPECT_FALSE(fs::exists(fs::symlink_status(r.to, ec)));
      } else {
        EXPECT_TRUE(fresh.server.attached(r.over));
        EXPECT_EQ(fresh.titleOf(r.over), r.over);
      }
      // The other user's link stays where they put it; one the rename placed is given back there,
      // never removed.
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(r.from, ec)));
      // What they took lies where they put it.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved, ec)));
      // The project made is none, and no project holds the other user's data.
      if (*r.made != '\0') {
        EXPECT_FALSE(fresh.server.attached(r.made));
        EXPECT_EQ(fresh.server.registeredFolder(r.made), std::nullopt);
      }
      for (const char* name : {"甲", "丙", "新", "控え", "丁"})
        if (fresh.server.attached(name)) {
          EXPECT_NE(fresh.titleOf(name), "他人") << name;
        }
      for (const char* below : {"a", "b"})
        for (const auto& e : fs::directory_iterator(fresh.native(below)))
          EXPECT_FALSE(e.path().filename().string().ends_with(".placing")) << e.path();
    }
  }
}

// What a killed run left at the names of its placing: its record as this version writes it, or as
// an earlier one did, naming no file; or, killed between the rename that placed what another user
// had swapped in for its file (a link to a project of theirs) and the taking back of it, that link
// at the project's name.
enum class Left { AsWritten, OlderRecord, SwappedLink };

// The writers that place through a placing record (the copy beside its source and over a
// project, the trash restore, the archive restore), killed just before the rename that places
// the file and just after it: the project list's reading settles what the kill left (nothing of
// the new project, the project replaced back whole, the other user's link never left at the
// project's name), and the writer then runs whole, as after a run that was not killed.
TEST(KilledDataFilePlacing, TheListSettlesWhatTheKillLeftAndTheWriterRunsAgain) {
  SKIP_ON_SERVER_ENGINE("the placing records of a server root");
  const std::set<std::string> recorded = {"copy", "copy over a project", "trash restore", "archive restore"};
  const struct {
    const char* point;
    Left left;
    bool over = false;  // a step of a placing over a project alone
  } kills[] = {{kPlacing, Left::AsWritten},
               {kPlacing, Left::OlderRecord},
               {kPlacing, Left::SwappedLink},
               {"project_copy.attach_new", Left::AsWritten},
               {"project_copy.attach_new", Left::OlderRecord},
               // The project replaced taken off its name, to be set aside.
               {"taken_file.taken#1", Left::AsWritten, true}};
  const std::size_t writers = Office().writers().size();
  int killed = 0;
  for (std::size_t i = 0; i < writers; ++i)
    for (const auto& k : kills) {
      Office office;
      const std::vector<Office::Writer> all = office.writers();
      const Office::Writer& w = all[i];
      if (!recorded.contains(w.name)) break;
      if (k.over && *w.over == '\0') continue;
      SCOPED_TRACE(std::string(w.name) + " killed at " + k.point +
                   (k.left == Left::OlderRecord ? ", an older record" : k.left == Left::SwappedLink ? ", a link placed" : ""));
      ConnectionState killedState = office.server.state();
      killedState.LoginUser = "killed";
      ASSERT_EQ(tests::runKilledAt(k.point,
                                   [&] {
                                     std::unique_ptr<platform::db::Catalogue> catalogue = office.server.opener("killed")();
                                     platform::db::Connection childBasic = catalogue->open(kBasicInfo);
                                     tests::ScriptedPrompt yes;
                                     yes.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
                                     office.child.emplace(OperationServices{killedState, *catalogue, childBasic, yes});
                                     w.run();
                                   }),
                tests::ChildEnd::Killed);
      ++killed;
      office.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
      const fs::path record = w.to.parent_path() / (w.to.stem().string() + ".mdf.placing");
      ASSERT_TRUE(fs::exists(record));
      if (k.left == Left::OlderRecord) tests::makeRecordOlder(record);
      const fs::path taken = office.place.path() / "taken";
      if (k.left == Left::SwappedLink) {
        fs::rename(w.from, taken);
        fs::create_symlink(office.theirs, w.to);
      }

      settleKilledPlacings(office.services());
      EXPECT_FALSE(fs::exists(record));
      EXPECT_FALSE(fs::exists(w.from)) << "the killed run's file beside the projects";
      EXPECT_TRUE(office.shown("途中で終わっていたため、元に戻しました。")) << tests::shownTexts(office.prompt);
      std::error_code ec;
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(w.to, ec))) << "the other user's link left at the project's name";
      if (*w.made != '\0') {
        EXPECT_FALSE(office.server.attached(w.made));
        EXPECT_EQ(office.server.registeredFolder(w.made), std::nullopt);
        EXPECT_FALSE(fs::exists(fs::symlink_status(w.to, ec)));
      }
      if (*w.over != '\0') {
        EXPECT_TRUE(office.server.attached(w.over));
        EXPECT_EQ(office.titleOf(w.over), w.over);
      }
      EXPECT_EQ(office.server.halfMade(office.server.dataFolder("a")), std::vector<std::string>{});
      EXPECT_EQ(bytesOf(office.theirs), office.theirBytes);

      office.prompt.shown.clear();
      EXPECT_TRUE(w.run()) << tests::shownTexts(office.prompt);
      const std::string name = *w.made != '\0' ? w.made : w.over;
      EXPECT_TRUE(office.server.attached(name));
      EXPECT_EQ(office.server.registeredFolder(name), office.server.dataFolder("a"));
      EXPECT_EQ(office.titleOf(name), name == "丁" ? "丁" : "甲");
    }
  EXPECT_EQ(killed, 21);
}

// The writers that replace a project (the copy over it, the trash restore and the archive restore
// over it), failing at a step after the project replaced was set aside: what another user did
// meanwhile at a name the put-back uses is never undone nor placed. Their link swapped in for the
// project set aside never takes the project's name (the project's own file lies where they put
// it, and the run says it could not put it back); their file put at the project's name in place
// of the copy placed there is never removed.
TEST(ReplacingDataFilePlacing, WhatAnotherUserPutAtTheNamesOfThePutBackIsNeitherPlacedNorRemoved) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  enum class Swap { AsideForALink, CopyForTheirFile };
  const struct {
    const char* step;
    Swap swap;
  } cases[] = {{"rename_copy", Swap::AsideForALink},
               {"attach_new", Swap::AsideForALink},
               {"register", Swap::AsideForALink},
               {"attach_new", Swap::CopyForTheirFile}};
  for (const char* writer : {"copy over a project", "trash restore", "archive restore"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(writer) + " failing at " + c.step +
                   (c.swap == Swap::AsideForALink ? ", the project set aside swapped for a link"
                                                  : ", the copy placed swapped for another user's file"));
      Office o;
      const fs::path a = o.native("a");
      const std::string over = std::string(writer) == "trash restore" ? "丁" : "丙";
      if (over == "丁") o.server.addProject("丁", o.server.dataFolder("a"));
      if (std::string(writer) == "archive restore") o.makeSave("丙");
      const fs::path data = a / utf8Path("Q80_" + over + ".mdf"), aside = a / utf8Path("Q80_" + over + ".mdf.replaced");
      const fs::path taken = o.place.path() / "taken";
      bool swapped = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != std::string("project_copy.") + c.step || swapped) return;
        if (c.swap == Swap::AsideForALink) {
          fs::rename(aside, taken);
          fs::create_symlink(o.theirs, aside);
        } else {
          fs::rename(data, taken);
          std::ofstream(data) << "another user's";
        }
        swapped = true;
      });
      const StepFailure failing = [&](std::string_view step) { return step == c.step; };
      o.answer({PromptAnswer::Yes});
      if (std::string(writer) == "copy over a project") {
        ProjectCopy op(o.services(), false);
        op.failAt = failing;
        ASSERT_TRUE(op.open("甲"));
        EXPECT_NE(op.run("甲", over), CopyEnd::Done);
        op.close();
      } else if (std::string(writer) == "trash restore") {
        TrashRestore op(o.services());
        op.failAt = failing;
        ASSERT_TRUE(op.open());
        EXPECT_FALSE(op.restore(over));
        op.close();
      } else {
        archives::ProjectArchiveRestore r(o.services());
        r.failAt = failing;
        EXPECT_TRUE(r.restore(o.saves, {"Q80_丙.001"}).restored.empty());
        r.close();
      }
      platform::faults::setPointHook({});
      ASSERT_TRUE(swapped);

      std::error_code ec;
      EXPECT_EQ(bytesOf(o.theirs), o.theirBytes);
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(data, ec))) << "the other user's link at the project's name";
      if (c.swap == Swap::AsideForALink) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(taken, ec))) << "the project's own file, where they put it";
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(aside, ec))) << "their link, where they put it";
        EXPECT_TRUE(o.shown("物件「" + over + "」を元に戻せませんでした。")) << tests::shownTexts(o.prompt);
      } else {
        EXPECT_EQ(bytesOf(data), "another user's") << "the file another user put at the name was removed";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aside, ec))) << "the project set aside, kept for its settling";
        EXPECT_TRUE(o.shown("物件「" + over + "」を元に戻せませんでした。")) << tests::shownTexts(o.prompt);
      }
      EXPECT_NE(o.titleOf(over), "他人");

      // The list read after it never places their link at the project's name either.
      o.basic.exec("DELETE FROM 排他共通");
      settleKilledPlacings(o.services());
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(data, ec))) << "the list read placed the other user's link";
      EXPECT_EQ(bytesOf(o.theirs), o.theirBytes);
      if (c.swap == Swap::CopyForTheirFile) {
        EXPECT_EQ(bytesOf(data), "another user's");
      }
    }
}

// A new project (and each import that makes one) whose attach fails because another user put a
// file of theirs at the project's name just after it was placed: taking back what the creation
// made removes nothing of theirs.
TEST(CreatedDataFilePlacing, ATakenBackCreationRemovesNoFileAnotherUserPutAtTheName) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  const std::size_t writers = Office().writers().size();
  for (std::size_t i = 0; i < writers; ++i) {
    Office o;
    const std::vector<Office::Writer> all = o.writers();
    const Office::Writer& w = all[i];
    if (std::string(w.step) != "new_project.before_placing") continue;
    SCOPED_TRACE(w.name);
    const fs::path taken = o.place.path() / "taken";
    bool swapped = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "new_project.before_attach" || swapped) return;
      fs::rename(w.to, taken);
      std::ofstream(w.to) << "another user's";
      swapped = true;
    });
    EXPECT_FALSE(w.run());
    platform::faults::setPointHook({});
    ASSERT_TRUE(swapped);
    EXPECT_EQ(bytesOf(w.to), "another user's") << tests::shownTexts(o.prompt);
    EXPECT_FALSE(o.server.attached(w.made));
    EXPECT_EQ(o.server.registeredFolder(w.made), std::nullopt);
  }
}

// A new project (and each import that makes one) where another user takes the name the project is
// built under and puts a file of their own there (a database of theirs or any other file), before
// the template is copied there, before the copy is opened, or later: their file is neither written
// nor removed, nothing is placed or registered, and the stop says that another operation took the
// project's file, never that the template is at fault.
TEST(CreatedDataFilePlacing, AFileAnotherUserPutsAtTheBuildingNameIsLeftAsItIsAndSaidAsTaken) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  const char* const moments[] = {"new_project.before_copy", "new_project.after_copy", "new_project.before_fill",
                                 "new_project.before_placing"};
  const std::size_t writers = Office().writers().size();
  int rounds = 0;
  for (std::size_t i = 0; i < writers; ++i)
    for (const char* moment : moments)
      for (const Theirs theirs : {Theirs::Database, Theirs::PlainFile, Theirs::EmptyFile}) {
        Office o;
        const std::vector<Office::Writer> all = o.writers();
        const Office::Writer& w = all[i];
        if (std::string(w.step) != "new_project.before_placing") break;
        SCOPED_TRACE(std::string(w.name) + " at " + moment + saidOf(theirs));
        ++rounds;
        bool done = false;
        const std::optional<std::string> theirBytes = o.runPuttingTheirs(w, moment, theirs, [] { return true; }, done);
        ASSERT_TRUE(theirBytes);
        EXPECT_FALSE(done);
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(w.from, ec))) << "their file was removed";
        EXPECT_TRUE(bytesOf(w.from) == *theirBytes) << "their file was written";
        EXPECT_FALSE(fs::exists(w.from.string() + "-journal"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(w.to, ec)));
        EXPECT_FALSE(o.server.attached(w.made));
        EXPECT_EQ(o.server.registeredFolder(w.made), std::nullopt);
        EXPECT_TRUE(o.shown("物件「新」のファイルがほかの操作で移されたため、中止しました。")) << tests::shownTexts(o.prompt);
        EXPECT_FALSE(o.shown("新規物件の元になるデータベース")) << tests::shownTexts(o.prompt);
      }
  EXPECT_EQ(rounds, 4 * 4 * 3);
}

// The copy beside its source and over a project, the trash restore and the archive restore, where
// another user puts something of theirs (a database, any other file, a link to a project of theirs)
// at the name the copy is written under ("Q80_x.new") once the run has swept what an ended run left
// there: before the copy is written, or once it is whole under its own temporary name just before
// it takes that name. What they put there is neither replaced, written nor removed, a link is
// never followed, nothing is placed or registered, and the stop says that another operation took
// the project's file.
TEST(CopiedDataFilePlacing, AFileAnotherUserPutsAtTheCopysWorkNameIsLeftAsItIsAndSaidAsTaken) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  const std::map<std::string, const char*> before = {{"copy", "project_copy.copy_files"},
                                                     {"copy over a project", "project_copy.copy_files"},
                                                     {"trash restore", "trash_restore.copy"},
                                                     {"archive restore", "archive_restore.copy"}};
  // The copy whole under a name of its own, not yet under the work name.
  constexpr const char* kWritten = "whole_file.written";
  const std::size_t writers = Office().writers().size();
  int rounds = 0;
  for (std::size_t i = 0; i < writers; ++i)
    for (const bool whole : {false, true})
      for (const Theirs theirs : {Theirs::Database, Theirs::PlainFile, Theirs::Link}) {
        Office o;
        const std::vector<Office::Writer> all = o.writers();
        const Office::Writer& w = all[i];
        if (!before.contains(w.name)) break;
        const std::string moment = whole ? kWritten : before.at(w.name);
        SCOPED_TRACE(std::string(w.name) + " at " + moment + saidOf(theirs));
        ++rounds;
        if (std::string(w.name) == "archive restore") o.makeSave("控え");
        const fs::path folder = w.from.parent_path();
        // Whether the copy stands whole under a temporary name of its own for the work name.
        auto copyWritten = [&] {
          for (const auto& e : fs::directory_iterator(folder)) {
            const std::string f = e.path().filename().string();
            if (platform::files::isTemporaryName(f) && platform::files::temporaryTarget(f) == w.from.filename().string())
              return true;
          }
          return false;
        };
        bool done = false;
        const std::optional<std::string> theirBytes =
            o.runPuttingTheirs(w, moment, theirs, [&] { return !whole || copyWritten(); }, done);
        ASSERT_TRUE(theirBytes);
        EXPECT_FALSE(done);
        std::error_code ec;
        if (theirs == Theirs::Link) {
          EXPECT_TRUE(fs::is_symlink(fs::symlink_status(w.from, ec))) << "their link was replaced or removed";
          EXPECT_EQ(fs::read_symlink(w.from, ec), o.theirs);
        } else {
          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(w.from, ec))) << "their file was replaced or removed";
          EXPECT_TRUE(bytesOf(w.from) == *theirBytes) << "their file was written";
        }
        EXPECT_EQ(bytesOf(o.theirs), o.theirBytes) << "written through their link";
        EXPECT_TRUE(o.shown("物件「" + std::string(w.said) + "」のファイルがほかの操作で移されたため、中止しました。"))
            << tests::shownTexts(o.prompt);
        if (*w.made != '\0') {
          EXPECT_FALSE(fs::exists(fs::symlink_status(w.to, ec)));
          EXPECT_FALSE(o.server.attached(w.made));
          EXPECT_EQ(o.server.registeredFolder(w.made), std::nullopt);
        } else {
          EXPECT_TRUE(o.server.attached(w.over));
          EXPECT_EQ(o.titleOf(w.over), w.over);
        }
        for (const auto& e : fs::directory_iterator(folder)) {
          const std::string f = e.path().filename().string();
          EXPECT_FALSE(platform::files::isTemporaryName(f) || f.ends_with(".placing") || f.ends_with(".replaced")) << f;
        }
      }
  EXPECT_EQ(rounds, 4 * 2 * 3);
}

// The folder delete (ﾌｫﾙﾀﾞ削除) of folder b, which holds only what a restore of 控え into it left
// at its work name ("Q80_控え.new"), with another user restoring 控え into b at each step: a
// restore at work there (its copy made, no record of it yet) refuses the delete in the in-use words
// and then ends whole; one killed there, before or after its record, left a file of no live run,
// which goes with the folder (the record settled first); a restore started as that file goes is
// refused in the in-use words; and a file another user puts at the name after the delete's check is
// never removed (the folder then stays, said so).
TEST(TheFolderDeleteOfARestoresWorkFile, RemovesOnlyALeftoverOfNoLiveRunAndNothingPutThereAfterItsCheck) {
  SKIP_ON_SERVER_ENGINE("the work files of a server root");
  enum class Other { AtWork, Killed, KilledWithItsRecord, RestoringAsItGoes, PutAfterTheCheck };
  const char* const said[] = {"a restore at work", "a restore killed", "a restore killed after its record",
                              "a restore started as the file goes", "a file put after the check"};
  for (const Other other :
       {Other::AtWork, Other::Killed, Other::KilledWithItsRecord, Other::RestoringAsItGoes, Other::PutAfterTheCheck}) {
    SCOPED_TRACE(said[static_cast<int>(other)]);
    Office o;
    o.makeSave("控え");
    const std::string b = o.server.dataFolder("b");
    const fs::path work = o.native("b") / utf8Path("Q80_控え.new");
    // 鈴木's restore of 控え into b, in a program of its own.
    auto restoreAs = [&](const std::string& user, const std::function<void()>& atCopy) {
      ConnectionState state = o.server.state();
      state.LoginUser = user;
      state.CurrentFolder = b;
      std::unique_ptr<platform::db::Catalogue> catalogue = o.server.opener(user)();
      platform::db::Connection basic = catalogue->open(kBasicInfo);
      tests::ScriptedPrompt theirs;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point == "archive_restore.copied" && atCopy) atCopy();
      });
      archives::ProjectArchiveRestore r(OperationServices{state, *catalogue, basic, theirs});
      const bool done = !r.restore(o.saves, {"Q80_控え.001"}).restored.empty();
      r.close();
      platform::faults::setPointHook({});
      return done;
    };
    auto deleteB = [&] {
      o.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
      o.server.state().CurrentFolder = b;
      const FolderTree t = FolderTree::read(o.server.state().serverPath(o.server.state().DataDir));
      return operations::deleteFolder(o.services(), t, t.find(b)).rebuildAt != 0;
    };
    if (other == Other::AtWork) {
      bool deleted = true;
      const bool restored = restoreAs("鈴木", [&] {
        ASSERT_TRUE(fs::exists(work));
        deleted = deleteB();
      });
      EXPECT_FALSE(deleted);
      EXPECT_TRUE(o.shown(Bukken_InUseText("Q80_控え", "鈴木", archives::kArchiveRestoreNumber))) << tests::shownTexts(o.prompt);
      EXPECT_TRUE(restored) << "the restore at work stopped";
      EXPECT_TRUE(o.server.attached("控え"));
      EXPECT_EQ(o.server.registeredFolder("控え"), b);
      continue;
    }
    const char* killedAt = other == Other::KilledWithItsRecord ? "project_copy.rename_copy" : "archive_restore.copied";
    ASSERT_EQ(tests::runKilledAt(killedAt, [&] { restoreAs("killed", {}); }), tests::ChildEnd::Killed);
    o.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
    ASSERT_TRUE(fs::exists(work));
    if (other == Other::Killed || other == Other::KilledWithItsRecord) {
      EXPECT_TRUE(deleteB()) << tests::shownTexts(o.prompt);
      EXPECT_FALSE(fs::exists(o.native("b")));
      EXPECT_FALSE(o.server.attached("控え"));
      continue;
    }
    if (other == Other::RestoringAsItGoes) {
      bool restored = true, ran = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != "folder_delete.before_removing_leftover" || ran) return;
        ran = true;
        restored = restoreAs("鈴木", {});
      });
      const bool deleted = deleteB();
      platform::faults::setPointHook({});
      EXPECT_TRUE(ran);
      EXPECT_FALSE(restored) << "a restore ran on a name whose file the delete removes";
      EXPECT_TRUE(deleted) << tests::shownTexts(o.prompt);
      EXPECT_FALSE(fs::exists(o.native("b")));
      EXPECT_FALSE(o.server.attached("控え"));
      continue;
    }
    bool put = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "folder_delete.before_removing_leftover" || put) return;
      fs::rename(work, o.place.path() / "taken");
      std::ofstream(work, std::ios::binary) << "another user's";
      put = true;
    });
    const bool deleted = deleteB();
    platform::faults::setPointHook({});
    EXPECT_TRUE(put);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(bytesOf(work), "another user's") << "the file put there after the check was removed";
    EXPECT_TRUE(o.shown("フォルダを削除できません。")) << tests::shownTexts(o.prompt);
  }
}

// The writers that replace a project, where an earlier version, whose placings kept no record,
// left a project set aside at the aside name ("Q80_<name>.mdf.replaced", a project's data), or
// where another user puts a file there after the run's check, just as it sets the project aside:
// the run is refused naming that file, which stays as it was, and the project it would replace
// stays whole.
TEST(ReplacingDataFilePlacing, AProjectAnEarlierVersionLeftSetAsideIsNeverReplaced) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  for (const bool meanwhile : {false, true})
    for (const char* writer : {"copy over a project", "trash restore", "archive restore"}) {
      SCOPED_TRACE(std::string(writer) + (meanwhile ? ", put there as the project is set aside" : ", left before"));
      Office o;
      const std::string over = std::string(writer) == "trash restore" ? "丁" : "丙";
      if (over == "丁") o.server.addProject("丁", o.server.dataFolder("a"));
      if (std::string(writer) == "archive restore") o.makeSave("丙");
      const fs::path aside = o.native("a") / utf8Path("Q80_" + over + ".mdf.replaced");
      bool put = false;
      if (!meanwhile) std::ofstream(aside) << "an earlier version's";
      else
        platform::faults::setPointHook([&](std::string_view point) {
          if (point != "project_copy.set_aside_target" || put) return;
          std::ofstream(aside) << "an earlier version's";
          put = true;
        });
      o.answer({PromptAnswer::Yes});
      bool done = true;
      if (std::string(writer) == "copy over a project") {
        ProjectCopy op(o.services(), false);
        ASSERT_TRUE(op.open("甲"));
        done = op.run("甲", over) == CopyEnd::Done;
        op.close();
      } else if (std::string(writer) == "trash restore") {
        TrashRestore op(o.services());
        ASSERT_TRUE(op.open());
        done = op.restore(over);
        op.close();
      } else {
        archives::ProjectArchiveRestore r(o.services());
        done = !r.restore(o.saves, {"Q80_丙.001"}).restored.empty();
        r.close();
      }
      platform::faults::setPointHook({});
      EXPECT_EQ(put, meanwhile);
      EXPECT_FALSE(done);
      EXPECT_TRUE(o.shown("物件「" + over + "」のファイル「Q80_" + over + ".mdf.replaced」がフォルダに残っています。"))
          << tests::shownTexts(o.prompt);
      EXPECT_EQ(bytesOf(aside), "an earlier version's");
      EXPECT_TRUE(o.server.attached(over));
      EXPECT_EQ(o.titleOf(over), over);
      EXPECT_FALSE(fs::exists(o.native("a") / utf8Path("Q80_" + over + ".mdf.placing")));
      EXPECT_FALSE(fs::exists(o.native("a") / utf8Path("Q80_" + over + ".new")));
    }
}

}  // namespace
}  // namespace estimator::project::operations
