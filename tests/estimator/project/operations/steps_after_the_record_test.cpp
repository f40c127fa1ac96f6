// Every command whose steps after its record remove, move or copy a project's file (the delete,
// the bulk delete and the folder delete, for good and into the trash, the trash on another file
// system too; the delete from the trash; the copy and the archive restore over a project; the
// move, within one file system and across two; the rename), against another user of the office
// at each step after the record: a user of the root's group whose primary group is their own, who
// renames the file the record names away to a place of theirs and puts there a file of their own,
// or a link to a private file of theirs, or (the removals, which act through the folder held) puts
// a link to a folder of theirs at the project folder's name: at each fault point the command
// passes after its record, and just before the system call by which the command removes or renames
// that file (this program's own unlink and rename calls pass through a hook here, so the other
// user comes between the command's last look at the name and its act on it, wherever the command
// looks). Whatever step it comes at, the other
// user's file, link and folder stay as they were where they put them, nothing is copied through
// their link, no project becomes their file, the project's own file is where the command says it
// is, and the command says done only where it did what it says.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/file_identity.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/as_another_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations::after_the_record {

// The hook every removal and rename of a name in this program passes just before its system call:
// called once while armed, with the folder and the name the call acts on; it disarms itself when
// it did what it waits for (another user's act at that name). Outside the hook the calls are the
// system's own.
std::function<bool(int dir, const char* name)> beforeNameCall;
bool nameCallArmed = false;

inline void atNameCall(int dir, const char* name) {
  if (!nameCallArmed || !beforeNameCall) return;
  nameCallArmed = false;
  if (!beforeNameCall(dir, name)) nameCallArmed = true;
}

}  // namespace estimator::project::operations::after_the_record

extern "C" {
int unlink(const char* path) {
  estimator::project::operations::after_the_record::atNameCall(AT_FDCWD, path);
  return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
int unlinkat(int dir, const char* path, int flags) {
  estimator::project::operations::after_the_record::atNameCall(dir, path);
  return static_cast<int>(::syscall(SYS_unlinkat, dir, path, flags));
}
int remove(const char* path) {
  estimator::project::operations::after_the_record::atNameCall(AT_FDCWD, path);
  if (::syscall(SYS_unlinkat, AT_FDCWD, path, 0) == 0) return 0;
  return errno == EISDIR ? static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR)) : -1;
}
int rename(const char* from, const char* to) {
  estimator::project::operations::after_the_record::atNameCall(AT_FDCWD, from);
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  estimator::project::operations::after_the_record::atNameCall(fromDir, from);
  return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, 0));
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  estimator::project::operations::after_the_record::atNameCall(fromDir, from);
  return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}
}

namespace estimator::project::operations::after_the_record {
namespace {

namespace fs = std::filesystem;
using platform::files::fileIdentity;
using platform::files::isFileOf;
using platform::text::utf8Path;
using shell::PromptAnswer;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// act run as the office's other user (tests/support/as_another_user.h); whether it did what it does.
bool asAnotherUser(const std::function<bool()>& act) {
  const bool ok = tests::asAnotherUser(act);
  if (!ok) ADD_FAILURE() << "the other user's step failed";
  return ok;
}

// A folder the office's group may write (as the root's setup gives it), or a file of the other
// user's own, readable by them alone.
void giveToTheOffice(const fs::path& folder) { tests::shareWithTheOffice(folder); }
void giveToThem(const fs::path& file) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), tests::kAnotherUser, tests::kAnotherUsersOwnGroup), 0) << file;
  }
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0) << file;
}

// What the other user puts where the file the record names stood.
enum class Theirs { File, Link, FolderLink };
const char* saidOf(Theirs t) {
  return t == Theirs::File ? "their own file" : t == Theirs::Link ? "a link to their private file" : "a link to their folder";
}

// One round's office: 甲 (with an older version's log file) and 丙 in folder a, 丁 in the trash
// (with its log), folder b empty; the other user's place beside the root, holding their own
// database, a private file and a folder with files of 甲's names.
struct Office {
  tests::ManagerCatalogue server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
  fs::path away, theirFile, outside, theirFolder, taken;
  std::string theirBytes, outsideBytes, theirIdentity;
  std::unique_ptr<tests::TempDir> otherDisk;
  tests::TempDir scratch;

  fs::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  fs::path trash() { return server.state().serverPath(server.state().TrashDir); }
  OperationServices services() {
    OperationServices s{server.state(), server.catalogue(), basic, prompt};
    s.server = server.projects();
    return s;
  }
  std::string said() const { return tests::shownTexts(prompt); }
  std::string titleOf(const std::string& name) {
    try {
      return server.catalogue().open("Q80_" + name).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  static std::string titleIn(const fs::path& file) {
    try {
      return platform::db::Connection::openFile(file, true).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  Office() {
    server.state().CurrentFolder = server.dataFolder("a");
    for (const char* name : {"甲", "丙", "丁"}) server.addProject(name, server.dataFolder("a"));
    std::ofstream(native("a") / "Q80_甲.ldf") << "甲's log";
    std::ofstream(native("a") / "Q80_丁.ldf") << "丁's log";
    server.folder(server.dataFolder("b"));
    ProjectDelete del(services());
    prompt.answers = {PromptAnswer::Yes};
    EXPECT_EQ(del.run("丁", DeleteWay::Trash), DeleteEnd::Deleted);
    del.close();
    // The other user's place, on the root's file system.
    away = server.root().root().parent_path() / "away";
    theirFolder = away / "folder";
    fs::create_directories(theirFolder);
    theirFile = away / "their.mdf";
    fs::copy_file(server.root().fileOf("丙", server.dataFolder("a")), theirFile);
    platform::db::Connection::openFile(theirFile, true).exec("UPDATE 物件概要１ SET 工事名称 = '他人'");
    fs::copy_file(theirFile, theirFolder / "Q80_甲.mdf");
    std::ofstream(theirFolder / "Q80_甲.ldf") << "their log";
    outside = away / "private";
    std::ofstream(outside) << "their private file";
    for (const fs::path& f : {theirFile, outside, theirFolder / "Q80_甲.mdf", theirFolder / "Q80_甲.ldf"}) giveToThem(f);
    for (const fs::path& f : {away, theirFolder, native("a"), native("b"), trash(), server.state().serverPath(server.state().DataDir)})
      giveToTheOffice(f);
    // The way down to DATA the office's too, as an administrator gives a root to an office.
    if (::geteuid() == 0) {
      for (fs::path p = server.state().serverPath(server.state().DataDir).parent_path(); p != server.root().root().parent_path();
           p = p.parent_path())
        EXPECT_EQ(::chown(p.c_str(), static_cast<uid_t>(-1), tests::kOfficeGroup), 0) << p;
    }
    theirBytes = bytesOf(theirFile);
    outsideBytes = bytesOf(outside);
    theirIdentity = fileIdentity(theirFile);
    taken = away / "taken";
    prompt.shown.clear();
  }

  // Folder b or the trash made again on another file system (a folder of /dev/shm, linked at its
  // name); false where there is none.
  bool onAnotherFileSystem(const fs::path& folder) {
    struct stat here {}, shm {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.c_str(), &here) != 0 || here.st_dev == shm.st_dev) return false;
    otherDisk = std::make_unique<tests::TempDir>("/dev/shm");
    fs::copy(folder, otherDisk->path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(folder);
    fs::create_directory_symlink(otherDisk->path(), folder);
    giveToTheOffice(otherDisk->path());
    return true;
  }
  // A save of 甲's data under the name 丙, for the archive restore over 丙.
  fs::path saveOfKouAsHei() {
    const fs::path saves = scratch / "saves", archive = scratch / utf8Path("Q80_丙.lzh");
    fs::create_directories(saves);
    platform::archive::lhaCreate(archive, {{server.root().fileOf("甲", server.dataFolder("a")), "Q80_丙.mdf"}});
    tests::ScriptedPrompt quiet;
    EXPECT_EQ(archives::splitArchive(archive, saves, "Q80_丙", 1 << 20, archives::PartPicture::Project, quiet, {},
                                     archives::freeSpaceOf)
                  .outcome,
              archives::SplitOutcome::Written);
    return saves;
  }

  // What the other user does at the name where the file the record names stands: renames it to
  // their place and puts their file or a link to their private file there. Whether they did.
  bool swapAt(const fs::path& name, Theirs kind) {
    const std::string from = name.string(), to = taken.string(), file = theirFile.string(), link = outside.string();
    return asAnotherUser([&] {
      if (::rename(from.c_str(), to.c_str()) != 0) return false;
      return kind == Theirs::File ? ::rename(file.c_str(), from.c_str()) == 0 : ::symlink(link.c_str(), from.c_str()) == 0;
    });
  }
  // The same for the folder a: renamed to their place, a link to their folder at its name.
  bool swapFolder() {
    const std::string from = native("a").string(), to = (away / "a-moved").string(), folder = theirFolder.string();
    return asAnotherUser([&] { return ::rename(from.c_str(), to.c_str()) == 0 && ::symlink(folder.c_str(), from.c_str()) == 0; });
  }

  // What stays as the other user left it, whatever the command did; with projectsToo, no project
  // is their database either (a project attached by its data file's name opens what they put
  // there, where no step of the command acted on that name).
  void expectTheirsUntouched(Theirs kind, const fs::path& at, bool projectsToo = true) {
    if (kind == Theirs::Link && !projectsToo && !fs::is_symlink(fs::symlink_status(at))) {
      // A link at a project's data file's name is no file a placing makes: the settling unlinks
      // it, never followed, so that no project attached there opens through it (and puts back
      // there the project it set aside).
    } else if (kind == Theirs::File) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at))) << "their file gone from where they put it";
      EXPECT_TRUE(isFileOf(at, theirIdentity));
      EXPECT_TRUE(bytesOf(at) == theirBytes) << "their file written";
    } else if (kind == Theirs::Link) {
      std::error_code ec;
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(at))) << "their link gone from where they put it";
      EXPECT_EQ(fs::read_symlink(at, ec), outside);
    } else {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(native("a")))) << "their link gone from the folder's name";
      EXPECT_TRUE(bytesOf(theirFolder / "Q80_甲.mdf") == theirBytes) << "their file written";
      EXPECT_EQ(bytesOf(theirFolder / "Q80_甲.ldf"), "their log");
    }
    EXPECT_EQ(bytesOf(outside), outsideBytes);
    struct stat st {};
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Nothing of theirs copied into the root, the trash or another disk of it.
    std::vector<fs::path> places{server.root().root()};
    if (otherDisk) places.push_back(otherDisk->path());
    for (const fs::path& place : places)
      for (const auto& e : fs::recursive_directory_iterator(place)) {
        std::error_code ec;
        if (!fs::is_regular_file(e.symlink_status(ec)) || isFileOf(e.path(), theirIdentity)) continue;
        const auto size = fs::file_size(e.path());
        if (size == outsideBytes.size() || size == theirBytes.size()) {
          const std::string b = bytesOf(e.path());
          EXPECT_FALSE(b == outsideBytes) << "their private file copied to " << e.path();
          EXPECT_FALSE(b == theirBytes) << "their database copied to " << e.path();
        }
      }
    // No project is their database.
    if (!projectsToo) return;
    for (const char* name : {"甲", "丙", "丁", "戊"})
      if (server.attached(name)) {
        EXPECT_NE(titleOf(name), "他人") << name;
      }
  }
};

// The moment just before the system call that acts on the file's name.
constexpr const char* kAtTheCall = "the call that acts on its name";

// A command of the table: what it runs and which file its record names.
struct Command {
  std::string label;
  // The project whose file the record names, and the names where that file stands while the
  // command is still to act on it.
  std::string project;
  std::function<std::vector<fs::path>(Office&)> names;
  // The record (none: every step of the command counts as after its listing).
  std::function<fs::path(Office&)> record;
  bool actsThroughTheFolder;                       // a removal: the folder link is tried too
  std::function<bool(Office&)> prepare;            // false: skipped here
  std::function<bool(Office&)> run;                // true: said done
  // Where the project's file is when the command said done (tracked: its identity at the start).
  std::function<void(Office&, const std::string& tracked)> expectDone;
  // The file system the root is on: one that refuses a replacing rename itself, or one that cannot
  // (a network mount), where a rename that never replaces is done otherwise.
  platform::files::disk::NoReplaceSupport support = platform::files::disk::NoReplaceSupport::Kernel;
};

// The command run on the file system its row names, as it was after.
bool runOn(const Command& c, Office& o) {
  platform::files::disk::pretendNoReplaceSupport(c.support);
  const bool done = c.run(o);
  platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::Kernel);
  return done;
}

// 甲 renamed 戊, whole; whether it was.
bool renameKouToBo(Office& o) {
  ProjectCopy op(o.services(), true);
  if (!op.open("甲")) return false;
  const bool done = op.run("甲", "戊") == CopyEnd::Done;
  op.close();
  return done;
}

bool removal(Office& o, const std::string& how, DeleteWay way) {
  OperationServices s = o.services();
  if (how == "folder") {
    if (way == DeleteWay::Trash) o.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    else o.prompt.answers = {PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok};
    const FolderTree t = FolderTree::read(s.state.serverPath(s.state.DataDir));
    return deleteFolder(s, t, t.find(o.server.dataFolder("a"))).rebuildAt != 0;
  }
  ProjectDelete op(s);
  if (how == "bulk") return op.bulk({"甲"}, way).deleted == std::vector<std::string>{"甲"};
  if (!op.open("甲")) return false;
  o.prompt.answers = {PromptAnswer::Yes};
  const bool done = op.run("甲", way) == DeleteEnd::Deleted;
  op.close();
  return done;
}

// The project removed as said: nothing of it registered or attached, its data file neither where
// the other user put what they took (it was never theirs to take) nor anywhere else of a; into
// the trash, the trash holds it whole.
void expectRemoved(Office& o, const std::string& tracked, bool toTrash) {
  EXPECT_FALSE(o.server.registeredFolder("甲"));
  EXPECT_FALSE(o.server.attached("甲"));
  EXPECT_FALSE(isFileOf(o.taken, tracked)) << "said removed, but the project's file lies where the other user put it";
  if (toTrash) {
    EXPECT_EQ(Office::titleIn(o.trash() / "Q80_甲.mdf"), "甲");
    EXPECT_EQ(bytesOf(o.trash() / "Q80_甲.ldf"), "甲's log");
  }
}

std::vector<Command> commands() {
  auto kou = [](Office& o) { return std::vector<fs::path>{o.native("a") / "Q80_甲.mdf"}; };
  auto kouRecord = [](Office& o) { return o.native("a") / "Q80_甲.mdf.placing"; };
  auto hei = [](Office& o) { return std::vector<fs::path>{o.native("a") / "Q80_丙.mdf", o.native("a") / "Q80_丙.mdf.replaced"}; };
  auto heiRecord = [](Office& o) { return o.native("a") / "Q80_丙.mdf.placing"; };
  auto always = [](Office&) { return true; };
  std::vector<Command> out;
  for (const char* how : {"one", "bulk", "folder"})
    for (const DeleteWay way : {DeleteWay::Delete, DeleteWay::Trash}) {
      const std::string label = std::string(how) + (way == DeleteWay::Trash ? " into the trash" : " for good");
      out.push_back({label, "甲", kou, kouRecord, true, always,
                     [how, way](Office& o) { return removal(o, how, way); },
                     [way](Office& o, const std::string& t) { expectRemoved(o, t, way == DeleteWay::Trash); }});
    }
  out.push_back({"one into the trash on another file system", "甲", kou, kouRecord, true,
                 [](Office& o) { return o.onAnotherFileSystem(o.trash()); },
                 [](Office& o) { return removal(o, "one", DeleteWay::Trash); },
                 [](Office& o, const std::string& t) { expectRemoved(o, t, true); }});
  out.push_back({"the delete from the trash", "丁", [](Office& o) { return std::vector<fs::path>{o.trash() / "Q80_丁.mdf"}; },
                 [](Office&) { return fs::path(); }, false, always,
                 [](Office& o) {
                   std::vector<TrashEntry> rows;
                   for (const TrashEntry& e : readTrash(o.services()))
                     if (e.name == "丁") rows.push_back(e);
                   return deleteFromTrash(o.services(), rows) && o.said().find("退避フォルダのデータを削除しました。") != std::string::npos;
                 },
                 [](Office& o, const std::string& t) {
                   EXPECT_FALSE(isFileOf(o.taken, t)) << "said deleted, but the trash copy lies where the other user put it";
                   EXPECT_FALSE(o.server.inTrash("丁") && isFileOf(o.trash() / "Q80_丁.mdf", t));
                 }});
  auto expectCopiedOver = [](Office& o, const std::string&) {
    EXPECT_TRUE(o.server.attached("丙"));
    EXPECT_EQ(o.server.registeredFolder("丙"), o.server.dataFolder("a"));
    EXPECT_EQ(o.titleOf("丙"), "甲");
  };
  out.push_back({"the copy over a project", "丙", hei, heiRecord, false, always,
                 [](Office& o) {
                   ProjectCopy op(o.services(), false);
                   if (!op.open("甲")) return false;
                   o.prompt.answers = {PromptAnswer::Yes};
                   const bool done = op.run("甲", "丙") == CopyEnd::Done;
                   op.close();
                   return done;
                 },
                 expectCopiedOver});
  out.push_back({"the archive restore over a project", "丙", hei, heiRecord, false, always,
                 [](Office& o) {
                   const fs::path saves = o.saveOfKouAsHei();
                   o.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
                   archives::ProjectArchiveRestore r(o.services());
                   const bool done = !r.restore(saves, {"Q80_丙.001"}).restored.empty();
                   r.close();
                   return done;
                 },
                 expectCopiedOver});
  for (const bool across : {false, true})
    out.push_back({across ? "the move across file systems" : "the move", "甲", kou, kouRecord, false,
                   [across](Office& o) { return !across || o.onAnotherFileSystem(o.native("b")); },
                   [](Office& o) {
                     return ProjectMove(o.services()).run({o.server.dataFolder("a"), {"甲"}}, o.server.dataFolder("b")).moved.size() == 1;
                   },
                   [across](Office& o, const std::string& t) {
                     EXPECT_EQ(o.server.registeredFolder("甲"), o.server.dataFolder("b"));
                     EXPECT_TRUE(o.server.storedIn("甲", o.server.dataFolder("b")));
                     EXPECT_EQ(o.titleOf("甲"), "甲");
                     if (!across) {
                       EXPECT_TRUE(isFileOf(o.native("b") / "Q80_甲.mdf", t)) << "said moved, but another file was";
                     }
                   }});
  out.push_back({"the rename", "甲", kou, [](Office&) { return fs::path(); }, false, always,
                 renameKouToBo,
                 [](Office& o, const std::string& t) {
                   EXPECT_TRUE(o.server.attached("戊"));
                   EXPECT_FALSE(o.server.attached("甲"));
                   EXPECT_TRUE(isFileOf(o.native("a") / "Q80_戊.mdf", t)) << "said renamed, but another file was";
                 }});
  // Every command again on a file system that cannot refuse a replacing rename.
  const std::size_t kernel = out.size();
  for (std::size_t i = 0; i < kernel; ++i) {
    Command c = out[i];
    c.label += " where a rename cannot refuse to replace";
    c.support = platform::files::disk::NoReplaceSupport::NoRefusal;
    out.push_back(std::move(c));
  }
  return out;
}

// The steps of a command after its record: each pass of a fault point ("<point>#<n>") where the
// record stands and the file it names stands at one of its names, in a whole run.
std::vector<std::string> stepsAfterTheRecord(const Command& c) {
  Office o;
  if (!c.prepare(o)) return {};
  const std::string tracked = fileIdentity(c.names(o).front());
  const fs::path record = c.record(o);
  std::map<std::string, int> passes;
  std::vector<std::string> steps;
  platform::faults::setPointHook([&](std::string_view point) {
    const std::string at = std::string(point) + "#" + std::to_string(++passes[std::string(point)]);
    if (!record.empty() && !fs::exists(fs::symlink_status(record))) return;
    for (const fs::path& name : c.names(o))
      if (isFileOf(name, tracked)) {
        steps.push_back(at);
        return;
      }
  });
  const bool done = runOn(c, o);
  platform::faults::setPointHook({});
  EXPECT_TRUE(done) << c.label << "\n" << o.said();
  EXPECT_FALSE(steps.empty()) << c.label;
  return steps;
}

void PrintTo(const Command& c, std::ostream* os) { *os << c.label; }

class StepsAfterTheRecord : public ::testing::TestWithParam<Command> {};

TEST_P(StepsAfterTheRecord, TakeOnlyTheFileTheRecordNames) {
  const Command& c = GetParam();
  if (Office o; !c.prepare(o)) GTEST_SKIP() << "no second file system at /dev/shm";
  const std::vector<std::string> steps = stepsAfterTheRecord(c);
  int swapped = 0;
  for (const Theirs kind : {Theirs::File, Theirs::Link, Theirs::FolderLink}) {
    if (kind == Theirs::FolderLink && !c.actsThroughTheFolder) continue;
    std::vector<std::string> moments = steps;
    // The folder is held by then: its link is tried at the fault points alone.
    if (kind != Theirs::FolderLink) moments.push_back(kAtTheCall);
    for (const std::string& step : moments) {
      SCOPED_TRACE(c.label + ", " + saidOf(kind) + " at " + step);
      Office o;
      ASSERT_TRUE(c.prepare(o));
      const std::string tracked = fileIdentity(c.names(o).front());
      const fs::path record = c.record(o);
      std::map<std::string, int> passes;
      std::optional<fs::path> at;
      auto swapWhereItStands = [&](const std::function<bool(const fs::path&)>& here) {
        for (const fs::path& name : c.names(o))
          if (isFileOf(name, tracked) && here(name)) {
            if (kind == Theirs::FolderLink ? o.swapFolder() : o.swapAt(name, kind)) at = name;
            return true;
          }
        return false;
      };
      if (step == kAtTheCall) {
        // The first call after the record that removes or renames the file the record names, at
        // one of its names.
        beforeNameCall = [&](int dir, const char* path) {
          if (dir != AT_FDCWD || (!record.empty() && !fs::exists(fs::symlink_status(record)))) return false;
          const fs::path called(path);
          return swapWhereItStands([&](const fs::path& name) {
            std::error_code ec;
            return called.filename() == name.filename() && fs::equivalent(called.parent_path(), name.parent_path(), ec);
          });
        };
        nameCallArmed = true;
      } else {
        platform::faults::setPointHook([&](std::string_view point) {
          if (!at && std::string(point) + "#" + std::to_string(++passes[std::string(point)]) == step)
            swapWhereItStands([](const fs::path&) { return true; });
        });
      }
      const bool done = runOn(c, o);
      platform::faults::setPointHook({});
      nameCallArmed = false;
      beforeNameCall = {};
      ASSERT_TRUE(at) << "no swap at " << step;
      ++swapped;
      o.expectTheirsUntouched(kind, *at);
      if (kind != Theirs::FolderLink) {
        // The project's own file lies where the other user put it, as it was.
        EXPECT_TRUE(isFileOf(o.taken, tracked));
        EXPECT_EQ(Office::titleIn(o.taken), c.project);
      }
      if (done) {
        c.expectDone(o, tracked);
        if (kind == Theirs::FolderLink) {
          EXPECT_FALSE(fs::exists(o.away / "a-moved" / "Q80_甲.mdf")) << "said removed, but left in the folder held";
        }
      } else if (kind == Theirs::FolderLink && c.label.starts_with("folder")) {
        // The projects went through the folder held; the folder, now at another name, is not
        // removed through the link at its name.
        EXPECT_NE(o.said().find("フォルダを削除できません。"), std::string::npos) << o.said();
        expectRemoved(o, tracked, c.label.find("trash") != std::string::npos);
      } else {
        // Stopped, and said so (the file taken by another operation, or a step refused).
        EXPECT_TRUE(std::any_of(o.prompt.shown.begin(), o.prompt.shown.end(),
                                [](const shell::Prompt& p) {
                                  return p.icon == shell::PromptIcon::Exclamation || p.icon == shell::PromptIcon::Critical;
                                }))
            << "stopped without saying so: " << o.said();
      }
    }
  }
  EXPECT_GT(swapped, 0);
}

// A command as another user's program runs it, killed at the point given.
void killedAt(Office& o, const std::string& point, const std::function<void(OperationServices&)>& command) {
  ConnectionState killedState = o.server.state();
  killedState.LoginUser = "killed";
  ASSERT_EQ(tests::runKilledAt(point,
                               [&] {
                                 std::unique_ptr<platform::db::Catalogue> catalogue = o.server.opener("killed")();
                                 platform::db::Connection basic = catalogue->open(kBasicInfo);
                                 tests::ScriptedPrompt yes;
                                 yes.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
                                 OperationServices s{killedState, *catalogue, basic, yes};
                                 s.server = o.server.projectsOn(*catalogue);
                                 command(s);
                               }),
            tests::ChildEnd::Killed);
  o.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
}

// A copy over a project (and an archive restore over it) killed after the project it replaces was
// set aside, and another user's own file, or a link of theirs, moved to the aside name since (over
// the project set aside there): the list read after puts nothing of theirs back as the project and
// removes nothing of theirs. Where the register step had run it is done; before it, the copy whole
// at the name goes on as the project. Nothing of theirs is attached, and the record goes.
TEST(KilledReplacingRunThenTheirFileAtTheAsideName, IsNeitherPutBackNorRemoved) {
  for (const bool restore : {false, true})
    for (const char* point : {"project_copy.attach_new", "project_copy.register", "project_copy.registered"})
      for (const Theirs kind : {Theirs::File, Theirs::Link}) {
        SCOPED_TRACE(std::string(restore ? "the archive restore" : "the copy") + " killed at " + point + ", " + saidOf(kind));
        Office o;
        const fs::path saves = restore ? o.saveOfKouAsHei() : fs::path();
        killedAt(o, point, [&](OperationServices& s) {
          if (restore) {
            archives::ProjectArchiveRestore r(s);
            r.restore(saves, {"Q80_丙.001"});
            return;
          }
          ProjectCopy op(s, false);
          if (op.open("甲")) op.run("甲", "丙");
        });
        const fs::path aside = o.native("a") / "Q80_丙.mdf.replaced";
        ASSERT_TRUE(fs::is_regular_file(aside));
        // Moved over the name, as another user's rename does.
        const std::string to = aside.string(), file = o.theirFile.string(), link = o.outside.string();
        ASSERT_TRUE(asAnotherUser([&] {
          return kind == Theirs::File ? ::rename(file.c_str(), to.c_str()) == 0
                                      : ::unlink(to.c_str()) == 0 && ::symlink(link.c_str(), to.c_str()) == 0;
        }));
        settleKilledPlacings(o.services());
        o.expectTheirsUntouched(kind, aside);
        EXPECT_TRUE(o.server.attached("丙")) << o.said();
        EXPECT_EQ(o.server.registeredFolder("丙"), o.server.dataFolder("a"));
        EXPECT_EQ(o.titleOf("丙"), "甲");
        EXPECT_FALSE(fs::exists(o.native("a") / "Q80_丙.mdf.placing"));
        EXPECT_EQ(o.server.halfMade(o.server.dataFolder("a")), std::vector<std::string>{"Q80_丙.mdf.replaced"});
      }
}

// A command killed after its record, where the list read after goes on with its work (a removal
// whose register row is gone: its files into the trash or deleted) or takes it back (a copy over a
// project or onto a new name, placed but not registered: the copy removed): the file the record
// names stands at its name while the settling is still to act on it.
struct KilledCommand {
  std::string label;
  std::string point;
  std::function<void(OperationServices&)> run;
  std::string project;                          // whose file the record names
  std::function<fs::path(Office&)> dataFile;    // where that file stands
};

std::vector<KilledCommand> killedCommands() {
  auto kou = [](Office& o) { return o.native("a") / "Q80_甲.mdf"; };
  auto remove = [](DeleteWay way) {
    return [way](OperationServices& s) {
      ProjectDelete(s).bulk({"甲"}, way);
    };
  };
  auto copy = [](const std::string& to) {
    return [to](OperationServices& s) {
      ProjectCopy op(s, false);
      if (op.open("甲")) op.run("甲", to);
    };
  };
  return {
      {"the delete for good", "project_files.before_delete#1", remove(DeleteWay::Delete), "甲", kou},
      {"the delete into the trash", "project_files.before_move#1", remove(DeleteWay::Trash), "甲", kou},
      {"the copy over a project", "project_copy.register", copy("丙"), "甲",
       [](Office& o) { return o.native("a") / "Q80_丙.mdf"; }},
      {"the copy onto a new name", "project_copy.register", copy("戊"), "甲",
       [](Office& o) { return o.native("a") / "Q80_戊.mdf"; }},
  };
}

// Each such command killed, then the list read by another user, who meanwhile (at each step of
// the settling where the file the record names stands at its name, and just before the call that
// acts on that name) renames that file away to a place of theirs and puts there their own file or
// a link to their private file: the settling takes only the file its record names, so their file
// or link stays as they left it, nothing of theirs goes into the trash or becomes a project, and
// the file they took lies where they put it.
TEST(KilledCommandThenTheirFileAtTheNameAsTheListReadSettles, OnlyTheFileTheRecordNamesIsTaken) {
  for (const KilledCommand& c : killedCommands()) {
    // The steps of the settling where the file stands at its name.
    std::vector<std::string> steps;
    {
      Office o;
      killedAt(o, c.point, c.run);
      const fs::path file = c.dataFile(o);
      const std::string tracked = fileIdentity(file);
      ASSERT_FALSE(tracked.empty()) << c.label;
      std::map<std::string, int> passes;
      platform::faults::setPointHook([&](std::string_view point) {
        const std::string at = std::string(point) + "#" + std::to_string(++passes[std::string(point)]);
        if (isFileOf(file, tracked)) steps.push_back(at);
      });
      settleKilledPlacings(o.services());
      platform::faults::setPointHook({});
    }
    steps.push_back(kAtTheCall);
    for (const Theirs kind : {Theirs::File, Theirs::Link})
      for (const std::string& step : steps) {
        SCOPED_TRACE(c.label + ", " + saidOf(kind) + " at " + step);
        Office o;
        killedAt(o, c.point, c.run);
        const fs::path file = c.dataFile(o);
        const std::string tracked = fileIdentity(file);
        bool swapped = false;
        auto swap = [&] {
          if (swapped || !isFileOf(file, tracked)) return false;
          swapped = o.swapAt(file, kind);
          return true;
        };
        std::map<std::string, int> passes;
        if (step == kAtTheCall) {
          beforeNameCall = [&](int dir, const char* path) {
            std::error_code ec;
            const fs::path called(path);
            if (dir != AT_FDCWD || called.filename() != file.filename() ||
                !fs::equivalent(called.parent_path(), file.parent_path(), ec))
              return false;
            return swap();
          };
          nameCallArmed = true;
        } else {
          platform::faults::setPointHook([&](std::string_view point) {
            if (std::string(point) + "#" + std::to_string(++passes[std::string(point)]) == step) swap();
          });
        }
        settleKilledPlacings(o.services());
        platform::faults::setPointHook({});
        nameCallArmed = false;
        beforeNameCall = {};
        if (!swapped) continue;  // the settling acted on no file at that name
        o.expectTheirsUntouched(kind, file, false);
        EXPECT_TRUE(isFileOf(o.taken, tracked)) << "the file the record names is gone from where the other user put it";
        EXPECT_EQ(Office::titleIn(o.taken), c.project);
        EXPECT_FALSE(o.server.inTrash("甲") && !isFileOf(o.trash() / "Q80_甲.mdf", tracked)) << "their file trashed as 甲";
      }
  }
}

// A rename of 甲 to 戊 or a move of 甲 from a to b on a mount that cannot refuse a replacing rename,
// killed between a file's second link under its new name and the removal of its work name, and a
// move across file systems killed between its log file's copy in b and the removal of the source:
// the list read of a gives the file its old name back and then removes the name it was losing (the
// data file's old name, once its new name holds it; the log file's new name, where the data file
// kept its old one; the copy). The other user, just before that removal, takes what stands there
// away to a place of theirs and puts their own file or a link to their private file at the name:
// what they put there stays, and the project is whole under one name in a.
TEST(AKilledRenameOrMoveUnderBothNamesThenTheirFileAtTheNameItLoses, TheirFileStays) {
  using platform::files::disk::NoReplaceSupport;
  struct Row {
    const char* label;
    bool move;
    bool across;        // b on another file system
    const char* point;
    const char* folder;  // where the name the settling removes is
    const char* losing;
    const char* kept;    // the project's name afterwards
  };
  const Row rows[] = {
      {"a rename, its data file under both names", false, false, "no_replace.linked#3", "a", "Q80_甲.mdf", "戊"},
      {"a rename, its log file under both names", false, false, "no_replace.linked#2", "a", "Q80_戊.ldf", "甲"},
      {"a move, its log file in both folders", true, false, "no_replace.linked#2", "b", "Q80_甲.ldf", "甲"},
      {"a move across file systems, its log file copied", true, true, "taken_file.taking#1", "b", "Q80_甲.ldf", "甲"},
  };
  for (const Row& r : rows)
    for (const Theirs kind : {Theirs::File, Theirs::Link}) {
      SCOPED_TRACE(std::string(r.label) + ", " + saidOf(kind));
      Office o;
      if (r.across && !o.onAnotherFileSystem(o.native("b"))) continue;
      // Their place and their file on the file system of the name they act at.
      if (r.across) {
        o.taken = o.otherDisk->path() / "taken";
        const fs::path theirs = o.otherDisk->path() / "their.mdf";
        fs::copy_file(o.theirFile, theirs);
        giveToThem(theirs);
        o.theirFile = theirs;
        o.theirIdentity = fileIdentity(theirs);
      }
      const std::string tracked = fileIdentity(o.native("a") / "Q80_甲.mdf");
      killedAt(o, r.point, [&](OperationServices& s) {
        if (!r.across) platform::files::disk::pretendNoReplaceSupport(NoReplaceSupport::NoRefusal);
        if (r.move) {
          ProjectMove(s).run({o.server.dataFolder("a"), {"甲"}}, o.server.dataFolder("b"));
          return;
        }
        ProjectCopy op(s, true);
        if (op.open("甲")) op.run("甲", "戊");
      });
      const fs::path losing = o.native(r.folder) / utf8Path(r.losing);
      bool swapped = false;
      beforeNameCall = [&](int dir, const char* path) {
        std::error_code ec;
        const fs::path called(path);
        if (dir != AT_FDCWD || called.filename() != losing.filename() ||
            !fs::equivalent(called.parent_path(), losing.parent_path(), ec))
          return false;
        swapped = o.swapAt(losing, kind);
        return true;
      };
      nameCallArmed = true;
      settleKilledPlacings(o.services());
      nameCallArmed = false;
      beforeNameCall = {};
      ASSERT_TRUE(swapped) << o.said();
      o.expectTheirsUntouched(kind, losing);
      const std::string name = r.kept;
      EXPECT_TRUE(o.server.attached(name)) << o.said();
      EXPECT_EQ(o.server.registeredFolder(name), o.server.dataFolder("a"));
      EXPECT_EQ(o.titleOf(name), "甲");
      EXPECT_TRUE(isFileOf(o.native("a") / utf8Path("Q80_" + name + ".mdf"), tracked));
      EXPECT_EQ(bytesOf(o.native("a") / utf8Path("Q80_" + name + ".ldf")), "甲's log");
      EXPECT_EQ(o.server.halfMade(o.server.dataFolder("a")), std::vector<std::string>{});
    }
}

// A run of another computer killed while it held 甲's data file at a work name of its own, its
// record gone (an earlier version's list read settled it, knowing no such name) or never written
// (a rename's): whatever reads the folder next, the list, the folder delete or a command on the
// name, gives the file its name back before it looks, the name being held, and then does what it
// does with the project whole; while another user still holds the name, the file is left where
// it is.
TEST(AFileAKilledRunOfAnotherComputerHeldWithoutItsRecord, GoesBackToItsNameBeforeTheFolderIsRead) {
  struct Reader {
    const char* label;
    std::function<bool(Office&)> read;  // true: did what it does
    std::function<void(Office&)> expect;
  };
  auto wholeIn = [](const std::string& name) {
    return [name](Office& o) {
      EXPECT_TRUE(o.server.attached(name));
      EXPECT_EQ(o.server.registeredFolder(name), o.server.dataFolder("a"));
      EXPECT_EQ(o.titleOf(name), "甲");
    };
  };
  const std::vector<Reader> readers = {
      {"the list read", [](Office& o) { settleKilledPlacings(o.services()); return true; }, wholeIn("甲")},
      {"the data-list check",
       [](Office& o) { return DataListCheck(o.services(), o.server.dataFolder("a")).removed.empty(); }, wholeIn("甲")},
      {"the rename of 甲",
       renameKouToBo,
       wholeIn("戊")},
      {"the delete of 甲 into the trash", [](Office& o) { return removal(o, "bulk", DeleteWay::Trash); },
       [](Office& o) { EXPECT_EQ(Office::titleIn(o.trash() / "Q80_甲.mdf"), "甲"); }},
      {"the folder delete", [](Office& o) { return removal(o, "folder", DeleteWay::Trash); },
       [](Office& o) {
         EXPECT_FALSE(fs::exists(o.native("a")));
         EXPECT_EQ(Office::titleIn(o.trash() / "Q80_甲.mdf"), "甲");
       }},
  };
  for (const bool held : {false, true})
    for (const Reader& r : readers) {
      if (held && std::string(r.label) != "the list read") continue;
      SCOPED_TRACE(std::string(r.label) + (held ? ", the name held by another user" : ""));
      Office o;
      const fs::path file = o.native("a") / "Q80_甲.mdf", left = o.native("a") / "Q80_甲.mdf.1234-0badc0de-7.taken~";
      const std::string tracked = fileIdentity(file);
      fs::rename(file, left);
      if (held) o.server.holds("他人", 5, "Q80_甲");
      EXPECT_TRUE(r.read(o)) << o.said();
      if (held) {
        EXPECT_TRUE(isFileOf(left, tracked)) << "taken from a run another user may still be at";
        EXPECT_FALSE(fs::exists(file));
        continue;
      }
      EXPECT_FALSE(fs::exists(left)) << o.said();
      r.expect(o);
    }
}

// Another user's bulk delete, at work on another computer, has removed 甲's row and detached it and
// holds 甲's data file at a work name of its own as it takes the files off their names (the delete
// holds only the last two of its projects in the lock table, 甲 not among them, so 甲's name is
// free to take): the list read, the data-list check and a copy onto 甲 leave the file where that
// run holds it, and its record to it.
TEST(AFileABulkDeleteOfAnotherComputerStillAtWorkHolds, StaysAtItsWorkName) {
  struct Reader {
    const char* label;
    std::function<void(Office&)> read;
  };
  const std::vector<Reader> readers = {
      {"the list read", [](Office& o) { settleKilledPlacings(o.services()); }},
      {"the data-list check", [](Office& o) { DataListCheck(o.services(), o.server.dataFolder("a")); }},
      {"a copy onto 甲",
       [](Office& o) {
         ProjectCopy op(o.services(), false);
         if (!op.open("丙")) return;
         o.prompt.answers = {PromptAnswer::Yes};
         EXPECT_NE(op.run("丙", "甲"), CopyEnd::Done);
         op.close();
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.label);
    Office o;
    const fs::path file = o.native("a") / "Q80_甲.mdf", left = o.native("a") / "Q80_甲.mdf.1234-0badc0de-7.taken~";
    const fs::path record = o.native("a") / "Q80_甲.mdf.placing";
    const std::string tracked = fileIdentity(file);
    writePlacingRecord(record, {.kind = "delete", .placed = tracked, .attached = true, .members = {".ldf", ".mdf"},
                                .user = "他人"});
    o.server.holds("他人", kDeleteNumber, "Q80_乙", "Q80_戊");
    ASSERT_TRUE(DataTbl_Update(o.basic, static_cast<int>(RegisterMode::Delete), "甲", std::nullopt, "", "", 0, "",
                               o.server.dataFolder("a")));
    o.server.forget("甲");
    fs::remove(o.native("a") / "Q80_甲.ldf");
    fs::rename(file, left);
    r.read(o);
    EXPECT_TRUE(isFileOf(left, tracked)) << "taken from a delete still at work\n" << o.said();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(record));
    EXPECT_FALSE(o.server.registeredFolder("甲"));
  }
}

// A delete of 甲 into the trash whose data file cannot go there (a folder of its name stands in the
// trash), killed on another computer while it took its log file back from the trash: once the
// folder is gone, the list read of folder a gives the log file its name in the trash again and
// finishes the removal, 甲 whole in the trash.
TEST(ATrashTakenBackKilledOnAnotherComputerAsItTookAFileBack, IsFinishedWholeByTheListRead) {
  Office o;
  const fs::path inTheWay = o.trash() / "Q80_甲.mdf";
  ASSERT_EQ(tests::runKilledAt("taken_file.taken#3",
                               [&] {
                                 platform::faults::setPointHook([&](std::string_view point) {
                                   if (point == "project_files.before_move" && !fs::exists(inTheWay) &&
                                       fs::exists(o.trash() / "Q80_甲.ldf")) {
                                     fs::create_directory(inTheWay);
                                     std::ofstream(inTheWay / "x") << "x";
                                   }
                                 });
                                 ConnectionState killedState = o.server.state();
                                 killedState.LoginUser = "killed";
                                 std::unique_ptr<platform::db::Catalogue> catalogue = o.server.opener("killed")();
                                 platform::db::Connection basic = catalogue->open(kBasicInfo);
                                 tests::ScriptedPrompt quiet;
                                 OperationServices s{killedState, *catalogue, basic, quiet};
                                 ProjectDelete(s).bulk({"甲"}, DeleteWay::Trash);
                               }),
            tests::ChildEnd::Killed);
  o.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  fs::remove_all(inTheWay);
  // What the kill left in the trash, as another computer's run leaves it.
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(o.trash()))
    if (e.path().filename().string().ends_with(".taken~")) left.push_back(e.path());
  ASSERT_EQ(left.size(), 1u) << tests::listedEntries(o.trash());
  fs::rename(left.front(), o.trash() / "Q80_甲.ldf.1234-0badc0de-7.taken~");
  settleKilledPlacings(o.services());
  EXPECT_EQ(tests::listedEntries(o.trash()), "[Q80_丁.ldf][Q80_丁.mdf][Q80_甲.ldf][Q80_甲.mdf]") << o.said();
  EXPECT_EQ(bytesOf(o.trash() / "Q80_甲.ldf"), "甲's log");
  EXPECT_EQ(Office::titleIn(o.trash() / "Q80_甲.mdf"), "甲");
  EXPECT_FALSE(o.server.registeredFolder("甲"));
  EXPECT_FALSE(fs::exists(o.native("a") / "Q80_甲.mdf.placing"));
}

// The other user's file put at the name just before the command takes the file it names, and a
// third file put there as the command has taken theirs off the name, before it can give it back:
// their file is never removed, the command stops saying that it waits elsewhere until the name is
// free, and nothing at the name is replaced. Once the name is free, it goes back to it.
TEST(TheirFileTakenAndItsNameTakenAgain, IsKeptAsideAndSaid) {
  struct Case {
    const char* label;
    std::function<fs::path(Office&)> file;
    std::function<bool(Office&)> run;
  };
  const Case cases[] = {
      {"the delete for good", [](Office& o) { return o.native("a") / "Q80_甲.mdf"; },
       [](Office& o) { return removal(o, "one", DeleteWay::Delete); }},
      {"the delete from the trash", [](Office& o) { return o.trash() / "Q80_丁.mdf"; },
       [](Office& o) {
         std::vector<TrashEntry> rows;
         for (const TrashEntry& e : readTrash(o.services()))
           if (e.name == "丁") rows.push_back(e);
         return deleteFromTrash(o.services(), rows);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Office o;
    const fs::path file = c.file(o), log = file.parent_path() / fs::path(file).replace_extension(".ldf").filename();
    const std::string tracked = fileIdentity(file);
    int step = 0;
    platform::faults::setPointHook([&](std::string_view point) {
      // The data file's take: its log file, taken first, is off its name by then.
      if (step == 0 && point == "taken_file.taking" && !fs::exists(log) && o.swapAt(file, Theirs::File)) step = 1;
      else if (step == 1 && point == "taken_file.taken") {
        std::ofstream(file) << "a third file";
        step = 2;
      }
    });
    const bool done = c.run(o);
    platform::faults::setPointHook({});
    ASSERT_EQ(step, 2);
    EXPECT_FALSE(done);
    EXPECT_NE(o.said().find(keptAsideText(file.filename().string())), std::string::npos) << o.said();
    EXPECT_EQ(bytesOf(file), "a third file");
    EXPECT_TRUE(isFileOf(o.taken, tracked));
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      if (isFileOf(e.path(), o.theirIdentity)) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u) << "their file gone";
    EXPECT_TRUE(bytesOf(aside.front()) == o.theirBytes);
    // The name free again, another computer's reading of the folder (the run that kept it aside
    // seen from there) gives it back.
    if (file.parent_path() == o.native("a")) {
      fs::remove(file);
      fs::rename(aside.front(), file.string() + ".1234-0badc0de-7.taken~");
      settleKilledPlacings(o.services());
      EXPECT_TRUE(isFileOf(file, o.theirIdentity));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, StepsAfterTheRecord, ::testing::ValuesIn(commands()), [](const auto& info) {
  std::string n;
  for (const char ch : info.param.label) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

}  // namespace
}  // namespace estimator::project::operations::after_the_record
