// A copy of a plan data set killed outright (SIGKILL) at every pass of every point it meets:
// meanwhile the chooser offers only whole sets, and once the root is settled as the project list
// settles it the root holds the source and either no new set or the whole new one, nothing else;
// the same copy then runs as if the killed one had never been.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>

#include "estimator/plan_link/import/import_driver.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/cad/container.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_set.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/whole_file.h"
#include "tests/support/descriptor_limit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"
#include "tests/support/kill_walk.h"
#include "tests/support/memory_limit.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::plan_sets {
namespace {

namespace fs = std::filesystem;

// The root settled as the project list settles it.
void settleRoot(const fs::path& root) { settlePlanDataRoot(root); }

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string joinedNames(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "[" + x + "]";
  return s;
}

class KilledSetCopy : public ::testing::Test {
 protected:
  // A root of its own for each kill: the set "現場" and the plan editor's settings file.
  struct Root {
    tests::TempDir dir;
    fs::path root = dir.path() / "CAD";
    Root() {
      fs::create_directories(root / "現場");
      for (const char* f : {"現場_伏図.DRW", "現場_A.csv", "現場.ini", "現場.dav", "メモ.txt"})
        std::ofstream(root / "現場" / f) << f;
      std::ofstream(root / std::string(kPlanEditorSettingsFile)) << "settings";
    }
  };
  static bool copy(const fs::path& root) {
    tests::ScriptedPrompt prompt;
    PlanDataSets sets(root, prompt);
    return sets.copyRename(SetMode::Copy, "現場", "新").done;
  }
  static const std::vector<std::string>& newFiles() {
    static const std::vector<std::string> files = {"メモ.txt", "新.dav", "新.ini", "新_A.csv", "新_伏図.DRW"};
    return files;
  }
  // The points one whole copy passes, in order.
  static std::vector<std::string> pointsOfACopy() {
    Root r;
    platform::faults::forgetPasses();
    EXPECT_TRUE(copy(r.root));
    std::vector<std::string> points;
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("plan_sets.") || p.starts_with("whole_file.") || p.starts_with("held_folder.")) points.push_back(p);
    return points;
  }
};

TEST_F(KilledSetCopy, LeavesNoSetOrTheWholeNewOneAndNothingOffered) {
  const std::vector<std::string> points = pointsOfACopy();
  for (const char* p : {"plan_sets.copy_folder", "plan_sets.copy_file", "plan_sets.copy_place", "plan_sets.copy_placed"})
    EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
  const std::string settings(kPlanEditorSettingsFile);
  for (tests::KillWalk walk(points, 8); walk.next();) {
    Root r;
    if (!walk.killed([&] { copy(r.root); })) continue;
    // What a user is offered meanwhile: the source, and the new set only whole.
    const std::vector<std::string> offered = chooserEntries(r.root);
    const bool placed = std::find(offered.begin(), offered.end(), "新") != offered.end();
    const std::vector<std::string> whole = placed ? std::vector<std::string>{"新", "現場"} : std::vector<std::string>{"現場"};
    EXPECT_EQ(joinedNames(offered), joinedNames(whole));
    if (placed) {
      EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), joinedNames(newFiles()));
    }

    settleRoot(r.root);
    const std::vector<std::string> left = entriesOf(r.root);
    std::vector<std::string> settled = {settings, "現場"};
    if (placed) settled.insert(settled.begin() + 1, "新");
    EXPECT_EQ(joinedNames(left), joinedNames(settled));
    EXPECT_EQ(entriesOf(r.root / "現場").size(), 5u);
    if (!placed) {
      // The name is free again: the same copy runs whole.
      EXPECT_TRUE(copy(r.root));
      EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, "新", "現場"}));
      EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), joinedNames(newFiles()));
    }
  }
}

// A rename of a plan data set killed outright at every pass of every point it meets: once the
// root is settled as the project list settles it, the set is whole under one name or the other
// (every file of it named after that name, its folder with it), the chooser offers that name
// alone and the import finds every file of the set under it; the root holds nothing else, and a
// rename that did not take the new name runs again whole.
class KilledSetRename : public ::testing::Test {
 protected:
  static constexpr const char* kResults[] = {"_基礎.CSV", "_連続基礎.CSV", "_柱.CSV", "_梁.CSV", "_床.CSV",
                                             "_礎版.CSV", "_壁.CSV",       "_階段.CSV", "_ﾊﾟﾗﾍﾟｯﾄ.CSV"};
  struct Root {
    tests::TempDir dir;
    fs::path root = dir.path() / "CAD";
    Root() {
      fs::create_directories(root / "現場" / "写真");
      for (const std::string& f : filesOf("現場")) std::ofstream(root / "現場" / f) << "data";
      std::ofstream(root / "現場" / "写真" / "a.jpg") << "picture";
      std::ofstream(root / std::string(kPlanEditorSettingsFile)) << "settings";
    }
  };
  // The set's files under its name, and a memo and a folder of the user's that go with it.
  static std::vector<std::string> filesOf(const std::string& set) {
    std::vector<std::string> files = {set + ".dav", set + ".ini", "メモ.txt"};
    for (const char* r : kResults) files.push_back(set + r);
    return files;
  }
  static std::string wholeSet(const std::string& set) {
    std::vector<std::string> all = filesOf(set);
    all.push_back("写真");
    std::sort(all.begin(), all.end());
    return joinedNames(all);
  }
  static bool rename(const fs::path& root) {
    tests::ScriptedPrompt prompt;
    return PlanDataSets(root, prompt).copyRename(SetMode::Rename, "現場", "新").done;
  }
  static std::vector<std::string> pointsOfARename() {
    Root r;
    platform::faults::forgetPasses();
    EXPECT_TRUE(rename(r.root));
    EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), wholeSet("新"));
    std::vector<std::string> points;
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("plan_sets.") || p.starts_with("whole_file.") || p.starts_with("held_folder.")) points.push_back(p);
    return points;
  }
};

TEST_F(KilledSetRename, LeavesTheSetWholeUnderOneNameOrTheOther) {
  const std::vector<std::string> points = pointsOfARename();
  for (const char* p : {"plan_sets.rename_noted", "plan_sets.work_made", "plan_sets.rename_file", "held_folder.placing",
                        "plan_sets.rename_placed"})
    EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
  const std::string settings(kPlanEditorSettingsFile);
  for (tests::KillWalk walk(points, 20); walk.next();) {
    Root r;
    if (!walk.killed([&] { rename(r.root); })) continue;
    settleRoot(r.root);
    const std::vector<std::string> offered = chooserEntries(r.root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    EXPECT_TRUE(set == "現場" || set == "新") << set;
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, set}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set / "写真")), "[a.jpg]");
    EXPECT_EQ(joinedNames(plan_link::import::missingResultFiles(r.root / set, set, "11111111")), "");
    if (set == "現場") {
      // The rename runs again as if the killed one had never been.
      EXPECT_TRUE(rename(r.root));
      EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, "新"}));
      EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), wholeSet("新"));
    }
  }
}

// The same on a file system that cannot refuse a replacing rename (NFS, some shared mounts): the
// set's files take their new names as second links that lose their old names after, and a rename
// killed between the two (or anywhere else) is settled whole under one name or the other.
TEST_F(KilledSetRename, OnAFileSystemThatCannotRefuseAReplacingRenameTooTheSetIsLeftWhole) {
  platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::NoRefusal);
  const std::vector<std::string> points = [] {
    Root r;
    platform::faults::forgetPasses();
    EXPECT_TRUE(rename(r.root));
    std::vector<std::string> passed;
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("plan_sets.") || p.starts_with("held_folder.") || p.starts_with("no_replace.")) passed.push_back(p);
    return passed;
  }();
  EXPECT_NE(std::find(points.begin(), points.end(), "no_replace.linked"), points.end());
  const std::string settings(kPlanEditorSettingsFile);
  for (tests::KillWalk walk(points, 20); walk.next();) {
    Root r;
    if (!walk.killed([&] { rename(r.root); })) continue;
    settleRoot(r.root);
    const std::vector<std::string> offered = chooserEntries(r.root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, set}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set));
  }
  platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::Kernel);
}

// Another user who saves a file of the set into it by its name while the set is renamed, at each
// point the rename passes, or once a rename killed there left it and before any list settled the
// root: the save goes with the set, or it fails and its user is told. The set is never split: the
// old name is never offered holding the saved file while the set is under the new one.
TEST_F(KilledSetRename, ASaveIntoTheSetWhileItIsRenamedGoesWithItOrFails) {
  const std::vector<std::string> points = pointsOfARename();
  const std::string settings(kPlanEditorSettingsFile);
  auto save = [](const fs::path& root) { return platform::files::writeFileWhole(root / "現場" / "現場_柱.CSV", "saved"); };
  auto check = [&](const fs::path& root, bool saved) {
    const std::vector<std::string> offered = chooserEntries(root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    EXPECT_EQ(joinedNames(entriesOf(root)), joinedNames({settings, set}));
    EXPECT_EQ(joinedNames(entriesOf(root / set)), wholeSet(set));
    EXPECT_EQ(tests::fileBytes(root / set / (set + "_柱.CSV")), saved ? "saved" : "data");
  };
  int kills = 0;
  for (const std::string& point : points) {
    SCOPED_TRACE(point);
    {
      Root r;
      bool tried = false, saved = false;
      platform::faults::setPointHook([&](std::string_view p) {
        if (p != point || tried) return;
        tried = true;
        saved = save(r.root);
      });
      const bool done = rename(r.root);
      platform::faults::setPointHook({});
      EXPECT_TRUE(done);
      check(r.root, saved);
      EXPECT_TRUE(fs::is_directory(r.root / "新"));
    }
    Root r;
    if (tests::runKilledAt(point, [&] { rename(r.root); }) != tests::ChildEnd::Killed) continue;
    ++kills;
    const bool saved = save(r.root);
    settleRoot(r.root);
    check(r.root, saved);
  }
  EXPECT_GE(kills, 10);
}

// A writer of the set's files (the plan data output, the plan editor's calculations) holds the set
// as it stands when it begins; the set renamed at each step of the write: the rename, which looks
// for the writer's record once the set has left its name, is refused where the record stood
// before, and the write goes on into the set under its own name; where the set left its name
// before the record stood, the write stops and says so, so that no file of the old name is ever
// put into the set under its new one.
TEST_F(KilledSetRename, ARenameAtEachStepOfAWriteIntoTheSetLeavesItWholeUnderOneName) {
  const std::string settings(kPlanEditorSettingsFile);
  const std::vector<std::pair<std::string, std::string>> files = {{"現場_柱.CSV", "new"}, {"現場_梁.CSV", "new"}};
  for (const char* point : {"file_set.noticed", "file_set.begun", "file_set.new", "file_set.recorded", "file_set.swap"}) {
    SCOPED_TRACE(point);
    Root r;
    bool renamed = false, tried = false;
    platform::faults::setPointHook([&](std::string_view p) {
      if (p != point || tried) return;
      tried = true;
      renamed = rename(r.root);
    });
    std::string why;
    platform::files::FileSetWrite how;
    how.error = &why;
    const bool written = platform::files::writeFileSetWhole(r.root / "現場", files, how);
    platform::faults::setPointHook({});
    ASSERT_TRUE(tried);
    const std::vector<std::string> offered = chooserEntries(r.root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    EXPECT_EQ(set, renamed ? "新" : "現場");
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, set}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set)) << "no file of the other name in the set";
    EXPECT_NE(renamed, written) << why;
    EXPECT_EQ(tests::fileBytes(r.root / set / (set + "_柱.CSV")), written ? "new" : "data");
    if (!written) {
      EXPECT_EQ(why, "「現場」が見つかりません。");
    }
  }
}

// The plan editor saving the set's drawing (every save of it goes through one routine) while
// another user renames the set: the rename run at each step of the save (as the drawing is written,
// once its folder is found at its name just before the drawing takes its place), or a rename
// killed there before and once the set has left its name (or as it is put back), then settled
// by a third user's list read at that step of the save. The save goes with the set or fails and says so: the set is whole under
// one name, its drawing named after it, holding the saved drawing where the save says it saved;
// never a drawing of the old name in the set under the new one.
TEST_F(KilledSetRename, ADrawingSavedWhileTheSetIsRenamedGoesWithItOrFails) {
  platform::cad::Document drawing;
  drawing.addPoint({1, 2});
  auto holdsTheDrawing = [](const fs::path& file) {
    platform::cad::Document back;
    try {
      platform::cad::openDrawing(back, file);
    } catch (const platform::cad::DrawingFileError&) {
      return false;
    }
    return back.elementCount() == 1;
  };
  struct Case {
    const char* savePoint;
    const char* renameKilledAt;  // "" for a rename run whole
  };
  const Case cases[] = {
      {"drawing.written", ""},
      {"drawing.placing", ""},
      {"drawing.placing", "plan_sets.rename_noted"},
      {"drawing.placing", "plan_sets.work_made"},
      {"drawing.placing", "held_folder.placing#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.savePoint) + " " + c.renameKilledAt);
    Root r;
    bool tried = false;
    platform::faults::setPointHook([&](std::string_view p) {
      if (p != c.savePoint || tried) return;
      tried = true;
      if (!*c.renameKilledAt) {
        rename(r.root);
        return;
      }
      ASSERT_EQ(tests::runKilledAt(c.renameKilledAt, [&] { rename(r.root); }), tests::ChildEnd::Killed);
      settleRoot(r.root);
    });
    bool saved = true;
    std::string why;
    try {
      platform::cad::saveDrawing(drawing, r.root / "現場" / "現場.dav");
    } catch (const platform::cad::DrawingFileError& e) {
      saved = false;
      why = e.what();
    }
    platform::faults::setPointHook({});
    ASSERT_TRUE(tried);
    settleRoot(r.root);
    const std::vector<std::string> offered = chooserEntries(r.root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    std::vector<std::string> files = entriesOf(r.root / set);
    std::erase(files, std::string("現場.dav.bak"));  // the backup keeps the name it was taken under
    EXPECT_EQ(joinedNames(files), wholeSet(set)) << "no drawing of the other name in the set";
    EXPECT_EQ(holdsTheDrawing(r.root / set / (set + ".dav")), saved) << why;
    EXPECT_EQ(why.empty(), saved);
  }
}

// The drawing's save killed at each of its steps: the set stays whole with its drawing as it
// was, the next list read leaves nothing in the way, and the rename and the save then run whole.
TEST_F(KilledSetRename, ADrawingSaveKilledAtEachStepLeavesTheSetToRenameAndSaveAgain) {
  platform::cad::Document drawing;
  drawing.addPoint({1, 2});
  for (const char* point : {"drawing.written", "drawing.placing"}) {
    SCOPED_TRACE(point);
    Root r;
    ASSERT_EQ(tests::runKilledAt(point, [&] { platform::cad::saveDrawing(drawing, r.root / "現場" / "現場.dav"); }),
              tests::ChildEnd::Killed);
    EXPECT_EQ(tests::fileBytes(r.root / "現場" / "現場.dav"), "data");
    settleRoot(r.root);
    EXPECT_TRUE(rename(r.root));
    EXPECT_EQ(joinedNames(chooserEntries(r.root)), joinedNames({"新"}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), wholeSet("新")) << "nothing of the killed save left";
    EXPECT_NO_THROW(platform::cad::saveDrawing(drawing, r.root / "新" / "新.dav"));
    EXPECT_EQ(tests::fileBytes(r.root / "新" / "新.dav.bak"), "data");
  }
}

// A rename killed once the set has left its name (or as it put the set back), a writer having
// begun putting files into the set just before it left: the settling puts the set back under its
// own name with the writer's swap, as the rename itself does, and never gives a set the new name
// while its record names the files by their old names.
TEST_F(KilledSetRename, AKilledRenameOfASetAWriterBeganSwappingIsPutBackWithTheSwap) {
  const platform::files::Owner me = platform::files::thisOwner();
  const std::string record = "writing\t" + std::to_string(me.pid) + "\t" + me.computer + "\n現場_柱.CSV\t1\n";
  for (const char* point : {"plan_sets.work_made#1", "held_folder.placing#2"}) {
    SCOPED_TRACE(point);
    Root r;
    const auto end = tests::runKilledAt(point, [&] {
      tests::ScriptedPrompt prompt;
      PlanDataSets sets(r.root, prompt);
      sets.failAt = [&](std::string_view step) {
        if (step == "rename_folder") {
          std::ofstream(r.root / "現場" / platform::files::kFileSetRecord, std::ios::binary) << record;
          std::ofstream(r.root / "現場" / "現場_柱.CSV.new") << "saved";
        }
        return false;
      };
      sets.copyRename(SetMode::Rename, "現場", "新");
    });
    ASSERT_EQ(end, tests::ChildEnd::Killed);
    settleRoot(r.root);
    EXPECT_FALSE(fs::exists(fs::symlink_status(r.root / "新")));
    EXPECT_TRUE(fs::is_directory(r.root / "現場"));
    if (!fs::is_directory(r.root / "現場")) continue;
    std::vector<std::string> files = entriesOf(r.root / "現場");
    std::erase(files, std::string(platform::files::kFileSetRecord));
    std::erase(files, std::string("現場_柱.CSV.new"));
    EXPECT_EQ(joinedNames(files), wholeSet("現場"));
    EXPECT_TRUE(fs::exists(r.root / "現場" / platform::files::kFileSetRecord));
  }
}

// A rename killed at each point, after which another user takes the new name (a copy to it, say)
// before any list settles the root: the settling cannot place the set, so it puts it back under
// its own name, whole and named after it; the other user's set is left as it is.
TEST_F(KilledSetRename, ANewNameTakenAfterTheKillHasTheSetPutBackWhole) {
  const std::vector<std::string> points = pointsOfARename();
  const std::string settings(kPlanEditorSettingsFile);
  for (tests::KillWalk walk(points, 20); walk.next();) {
    Root r;
    if (!walk.killed([&] { rename(r.root); })) continue;
    const bool placed = fs::is_directory(fs::symlink_status(r.root / "新"));
    if (!placed) {
      fs::create_directories(r.root / "新");
      std::ofstream(r.root / "新" / "他.txt") << "another user's";
    }
    settleRoot(r.root);
    const std::string set = placed ? "新" : "現場";
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames(placed ? std::vector<std::string>{settings, "新"}
                                                                : std::vector<std::string>{settings, "新", "現場"}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set));
    if (!placed) {
      EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), "[他.txt]");
    }
  }
}

// A rename killed at each point, its root then copied before any list read settles it (restored
// from a backup, moved to another disk): every folder of the copy has a new identity, so the note
// and the record name none of them. Where the work name holds exactly the names the note lists,
// the rename is finished by them and the set is whole under its new name (or its own, where it
// never left it or was placed); where it holds others, the note and the record stay, nothing is
// offered under the work name, and each list read says where the set is, as does a rename to the
// new name, which it refuses.
TEST_F(KilledSetRename, InARootCopiedBeforeTheListReadIsFinishedByItsNamesOrSaidWhereItIs) {
  const std::vector<std::string> points = pointsOfARename();
  const std::string settings(kPlanEditorSettingsFile);
  const std::string where = "伏図データ「現場」から「新」への名前の変更が途中で終わっていたため、フォルダ「新.renaming」にそのままにしてあります。"
                            "中を確かめてから、フォルダの名前を「新」か「現場」に変えてください。";
  int finishedByNames = 0;
  for (tests::KillWalk walk(points, 20); walk.next();) {
    Root r;
    if (!walk.killed([&] { rename(r.root); })) continue;
    const bool inWork = fs::exists(r.root / "新.renaming");
    const fs::path copied = r.dir.path() / "copied";
    fs::copy(r.root, copied, fs::copy_options::recursive);
    std::vector<std::string> said;
    settlePlanDataRoot(copied, &said);
    const std::vector<std::string> offered = chooserEntries(copied);
    if (said.empty()) {
      ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
      const std::string set = offered[0];
      EXPECT_TRUE(set == "現場" || set == "新") << set;
      EXPECT_EQ(joinedNames(entriesOf(copied)), joinedNames({settings, set}));
      EXPECT_EQ(joinedNames(entriesOf(copied / set)), wholeSet(set));
      if (inWork) ++finishedByNames;
      continue;
    }
    EXPECT_EQ(said, std::vector<std::string>{where});
    EXPECT_EQ(joinedNames(offered), "");
    EXPECT_EQ(joinedNames(entriesOf(copied)), joinedNames({settings, "新.renaming", "新.renaming.from", "新.renaming.pid"}));
    // Said again by the next list read, until the user gives the folder a name; and by the rename
    // of another set to the new name, which it refuses.
    said.clear();
    settlePlanDataRoot(copied, &said);
    EXPECT_EQ(said, std::vector<std::string>{where});
    fs::create_directories(copied / "他");
    tests::ScriptedPrompt prompt;
    EXPECT_FALSE(PlanDataSets(copied, prompt).copyRename(SetMode::Rename, "他", "新").done);
    EXPECT_TRUE(prompt.showedText(where)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_TRUE(fs::is_directory(copied / "他"));
    fs::remove(copied / "他");
    fs::rename(copied / "新.renaming", copied / "新");
    said.clear();
    settlePlanDataRoot(copied, &said);
    EXPECT_EQ(said, std::vector<std::string>{});
    EXPECT_EQ(joinedNames(entriesOf(copied)), joinedNames({settings, "新"}));
  }
  EXPECT_GT(finishedByNames, 0) << "a rename killed while it renamed the set's files is finished by the note's names";
}

// The note of a rename killed while it renamed the set's files, read as the version before reads it
// (after the source, every two names a rename of the first to the second, made where the first
// stands and never over anything; each acted on, going on or putting back): the names it holds of
// the set's other entries, which keep theirs, rename nothing, so that the version before, settling
// a rename this version was killed in, loses no entry of the set, on a file system that cannot
// refuse a replacing rename too.
TEST_F(KilledSetRename, ANoteReadAsTheVersionBeforeReadsItRenamesTheSetsFilesAlone) {
  using platform::files::disk::NoReplaceSupport;
  for (const NoReplaceSupport support : {NoReplaceSupport::Kernel, NoReplaceSupport::NoRefusal}) {
    SCOPED_TRACE(support == NoReplaceSupport::Kernel ? "a file system that refuses" : "one that cannot refuse");
    Root r;
    ASSERT_EQ(tests::runKilledAt("plan_sets.rename_file", [&] { rename(r.root); }), tests::ChildEnd::Killed);
    const std::string note = tests::fileBytes(r.root / "新.renaming.from");
    ASSERT_TRUE(note.starts_with("rename\n"));
    std::vector<std::string> fields;
    for (std::size_t at = note.find('\n', 7) + 1; at < note.size();) {
      const std::size_t end = note.find('\0', at);
      ASSERT_NE(end, std::string::npos);
      fields.push_back(note.substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(fields.size() % 2, 1u);
    EXPECT_GT(fields.size(), 1u + 2 * std::size(kResults)) << "the other entries are noted too";
    platform::files::disk::pretendNoReplaceSupport(support);
    {
      platform::files::HeldFolder set(r.root / "新.renaming", platform::files::HeldFolder::Existing::Held);
      for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        if (!set.has(fields[i])) continue;
        try {
          set.renameFile(fields[i], fields[i + 1], platform::files::HeldFolder::Over::Refuse);
        } catch (const fs::filesystem_error&) {
        }
      }
    }
    platform::files::disk::pretendNoReplaceSupport(NoReplaceSupport::Kernel);
    EXPECT_EQ(joinedNames(entriesOf(r.root / "新.renaming")), wholeSet("新"));
    EXPECT_EQ(tests::fileBytes(r.root / "新.renaming" / "メモ.txt"), "data");
  }
}

// A rename killed before its note, while another user's file (or folder) stands at the note's
// name, which the live rename would refuse as in the way: the settling leaves it as it stands,
// whatever it holds, even a note of another rename naming another folder.
TEST_F(KilledSetRename, AKilledRenamesSettlingLeavesWhatAnotherUserPutAtItsNoteName) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& note)> put;
    std::string left;  // what the note's name holds afterwards: a file's bytes, or "[...]" a folder's entries
  };
  std::string othersNote = "rename\n" + platform::files::fileIdentity(fs::temp_directory_path()) + "\n他";
  othersNote.push_back('\0');
  const Case cases[] = {
      {"another user's file", [](const fs::path& note) { std::ofstream(note) << "another user's"; }, "another user's"},
      {"a note of another rename, naming another folder", [&](const fs::path& note) { std::ofstream(note, std::ios::binary) << othersNote; },
       othersNote},
      {"an empty folder", [](const fs::path& note) { fs::create_directories(note); }, ""},
      {"a set", [](const fs::path& note) { fs::create_directories(note); std::ofstream(note / "a.dav") << "a"; }, "[a.dav]"},
  };
  const std::string settings(kPlanEditorSettingsFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root r;
    const fs::path note = r.root / "新.renaming.from";
    c.put(note);
    ASSERT_EQ(tests::runKilledAt("plan_sets.work_recorded", [&] { rename(r.root); }), tests::ChildEnd::Killed);
    settleRoot(r.root);
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, "新.renaming.from", "現場"}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / "現場")), wholeSet("現場"));
    EXPECT_EQ(fs::is_directory(note) ? joinedNames(entriesOf(note)) : tests::fileBytes(note), c.left);
  }
}

// A set at a name that is the work name of its new one ("新.renaming", which an earlier version let
// a set take). Renamed there it would keep the name its users save into while its files are
// renamed, and a save then would stay beside the renamed files under the old name: that rename is
// refused, changing nothing. The set is renamed away under another name, with a user saving into
// it by its name at each step (the save goes with it or fails) or a kill at each step (whole under
// one name or the other once the root is settled); then it takes the new name.
TEST_F(KilledSetRename, ASetAtItsNewNamesWorkNameIsRenamedAwayFirst) {
  const std::string settings(kPlanEditorSettingsFile);
  const std::string older = "新.renaming";
  auto olderRoot = [&](Root& r) {
    fs::rename(r.root / "現場", r.root / older);
    for (const std::string& f : filesOf("現場"))
      if (f.starts_with("現場")) fs::rename(r.root / older / f, r.root / older / (older + f.substr(std::string("現場").size())));
  };
  auto renameOlder = [&](const fs::path& root, const char* to) {
    tests::ScriptedPrompt prompt;
    const bool done = PlanDataSets(root, prompt).copyRename(SetMode::Rename, older, to).done;
    return std::pair{done, prompt.shown.empty() ? std::string() : prompt.shown.back().text};
  };
  {
    Root r;
    olderRoot(r);
    EXPECT_EQ(joinedNames(chooserEntries(r.root)), "[新.renaming]");
    EXPECT_EQ(renameOlder(r.root, "新"),
              std::pair(false, std::string("伏図データ「新.renaming」は「新」への名前の変更に使う名前のため、そのまま「新」には変更できま"
                                           "せん。別の名前に変更してから、もう一度実行してください。")));
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, older}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / older)), wholeSet(older));
  }
  std::vector<std::string> points;
  {
    Root r;
    olderRoot(r);
    platform::faults::forgetPasses();
    EXPECT_TRUE(renameOlder(r.root, "別").first);
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, "別"}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / "別")), wholeSet("別"));
    tests::ScriptedPrompt prompt;
    EXPECT_TRUE(PlanDataSets(r.root, prompt).copyRename(SetMode::Rename, "別", "新").done);
    EXPECT_EQ(joinedNames(entriesOf(r.root / "新")), wholeSet("新"));
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("plan_sets.") || p.starts_with("whole_file.") || p.starts_with("held_folder.")) points.push_back(p);
  }
  for (const bool whole : {false, true}) {
    for (const std::string& point : points) {
      SCOPED_TRACE(point + (whole ? ", a swap" : ", a whole-file save"));
      Root r;
      olderRoot(r);
      bool tried = false, saved = false;
      platform::faults::setPointHook([&](std::string_view p) {
        if (p != point || tried) return;
        tried = true;
        const fs::path set = r.root / older;
        saved = whole ? platform::files::writeFileSetWhole(set, {{older + "_柱.CSV", "saved"}})
                      : platform::files::writeFileWhole(set / (older + "_柱.CSV"), "saved");
      });
      renameOlder(r.root, "別");
      platform::faults::setPointHook({});
      const std::vector<std::string> offered = chooserEntries(r.root);
      ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
      const std::string set = offered[0];
      EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, set}));
      EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set));
      EXPECT_EQ(tests::fileBytes(r.root / set / (set + "_柱.CSV")), saved ? "saved" : "data");
    }
  }
  for (tests::KillWalk walk(points, 10); walk.next();) {
    Root r;
    olderRoot(r);
    if (!walk.killed([&] { renameOlder(r.root, "別"); })) continue;
    settleRoot(r.root);
    const std::vector<std::string> offered = chooserEntries(r.root);
    ASSERT_EQ(offered.size(), 1u) << joinedNames(offered);
    const std::string set = offered[0];
    EXPECT_TRUE(set == older || set == "別") << set;
    EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({settings, set}));
    EXPECT_EQ(joinedNames(entriesOf(r.root / set)), wholeSet(set));
  }
}

// Another user acting on the set's names at a step of its rename: the rename either refuses
// before the set leaves its name, or puts it back under its own name as it was, and says so; the
// other user's entry stays theirs. A save at work in the set once it has left its name (the
// temporary file of a save of a file the rename renames, its writer still at work: this
// computer's running process, or another computer's, whose end cannot be told) is in the way as
// a swap begun there is; one whose writer has ended, or of a file that keeps its name, is in
// nobody's way and goes with the set as it is.
TEST_F(KilledSetRename, AnotherUserAtAStepOfTheRenameHasItRefusedWhereInTheWay) {
  struct Case {
    std::string what;
    const char* step;                          // the step of the rename (its failAt)
    std::function<void(const fs::path&)> act;  // what the other user does then
    const char* told;                          // "" for a rename that goes on
    bool setBack;  // the set whole under its own name afterwards
  };
  const std::string computer = platform::files::disk::computerTag();
  const std::string other = platform::files::disk::computerTag("another computer");
  const std::string mine = std::to_string(::getpid()), ended = std::to_string(tests::endedProcessId());
  const char* writing = "変更元の伏図データ「現場」は書き込み中のため名前を変更できません。書き込みが終わってから、もう一度実行してください。";
  auto saving = [](const std::string& temporary) {
    return [temporary](const fs::path& root) { std::ofstream(root / "現場" / temporary) << "half"; };
  };
  const Case cases[] = {
      {"a save of the drawing at work", "rename_folder", saving("現場.dav." + mine + "-" + computer + "-0.tmp~"), writing, true},
      {"a save of a result file at work", "rename_folder", saving("現場_柱.CSV." + mine + "-" + computer + "-0.tmp~"), writing, true},
      {"a save of another computer's", "rename_folder", saving("現場.dav." + mine + "-" + other + "-0.tmp~"), writing, true},
      {"a save whose writer has ended", "rename_folder", saving("現場.dav." + ended + "-" + computer + "-0.tmp~"), "", false},
      {"a save of a file that keeps its name", "rename_folder", saving("メモ.txt." + mine + "-" + computer + "-0.tmp~"), "", false},
      {"a set made at the new name just before the rename places it", "rename_place",
       [](const fs::path& root) { fs::create_directories(root / "新"); std::ofstream(root / "新" / "他.txt") << "x"; },
       "「新」は既にあります。", true},
      {"a swap begun into the set just before it leaves its name", "rename_folder",
       [](const fs::path& root) {
         std::ofstream(root / "現場" / platform::files::kFileSetRecord, std::ios::binary)
             << "writing\t" << platform::files::thisOwner().pid << "\t" << platform::files::thisOwner().computer << "\n現場_柱.CSV\t1\n";
       },
       "変更元の伏図データ「現場」は書き込み中のため名前を変更できません。書き込みが終わってから、もう一度実行してください。", true},
      {"a folder made at the work name just before the set leaves its name", "rename_folder",
       [](const fs::path& root) { fs::create_directories(root / "新.renaming"); },
       "「新.renaming」があるため、伏図データ「新」を作れません。", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root r;
    tests::ScriptedPrompt prompt;
    PlanDataSets sets(r.root, prompt);
    sets.failAt = [&](std::string_view step) {
      if (step == c.step) c.act(r.root);
      return false;
    };
    const bool refused = *c.told != '\0';
    EXPECT_EQ(sets.copyRename(SetMode::Rename, "現場", "新").done, !refused);
    if (refused) {
      EXPECT_TRUE(prompt.showedText(c.told)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    }
    const std::string set = c.setBack ? "現場" : "新";
    EXPECT_EQ(fs::exists(r.root / "現場"), c.setBack);
    if (!fs::is_directory(r.root / set)) continue;
    std::vector<std::string> files = entriesOf(r.root / set);
    std::erase(files, std::string(platform::files::kFileSetRecord));
    std::erase_if(files, [](const std::string& f) { return platform::files::isTemporaryName(f); });
    EXPECT_EQ(joinedNames(files), wholeSet(set));
  }
}

// What stands at a name of the work of a copy or a rename to 新 when it begins: another user's
// work at work is said as such, and anything that is no work of ours is named as what is in the
// way. No refusal names a work name of the program's own, nor a set that is nowhere.
TEST(SetWorkRefusal, NamesWhatIsInTheWayAndNoWorkOfTheProgramsOwn) {
  const platform::files::Owner me = platform::files::thisOwner();
  struct Case {
    const char* what;
    SetMode mode;
    std::function<void(const fs::path&)> put;
    std::string told;
  };
  auto liveRecord = [me](const char* name) {
    return [me, name](const fs::path& root) {
      fs::create_directories(root / fs::path(name).stem());
      std::ofstream(root / name, std::ios::binary) << platform::files::ownerText(me) << "-\n";
    };
  };
  auto folder = [](const char* name) { return [name](const fs::path& root) { fs::create_directories(root / name / "図"); }; };
  auto file = [](const char* name) { return [name](const fs::path& root) { std::ofstream(root / name) << "somebody's"; }; };
  const std::string atWork = "伏図データ「新」はほかの操作で作成中のため作れません。作成が終わってから、もう一度実行してください。";
  auto inTheWay = [](const std::string& name) {
    return "「" + name + "」があるため、伏図データ「新」を作れません。「" + name + "」の名前を変えるか取り除いてから、もう一度実行してください。";
  };
  const Case cases[] = {
      {"another user's rename to the name at work", SetMode::Rename, liveRecord("新.renaming.pid"), atWork},
      {"another user's copy to the name at work", SetMode::Copy, liveRecord("新.copying.pid"), atWork},
      {"a file at the rename's note name that is no note of ours", SetMode::Rename, file("新.renaming.from"), inTheWay("新.renaming.from")},
      {"a set at the rename's record name", SetMode::Rename, folder("新.renaming.pid"), inTheWay("新.renaming.pid")},
      {"a set at the copy's record name", SetMode::Copy, folder("新.copying.pid"), inTheWay("新.copying.pid")},
      {"a set at the rename's note name", SetMode::Rename, folder("新.renaming.from"), inTheWay("新.renaming.from")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "現場");
    std::ofstream(root / "現場" / "現場.dav") << "drawing";
    c.put(root);
    const std::vector<std::string> before = entriesOf(root);
    tests::ScriptedPrompt prompt;
    EXPECT_FALSE(PlanDataSets(root, prompt).copyRename(c.mode, "現場", "新").done);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, c.told);
    EXPECT_EQ(joinedNames(entriesOf(root)), joinedNames(before));
    EXPECT_EQ(joinedNames(entriesOf(root / "現場")), "[現場.dav]");
  }
}

// A set an earlier version let take a name of a work's own file (its record, a rename's note, a
// notice of a swap) is offered like any other set and renamed away; the files of those names
// stay unoffered.
TEST(SetWorkRefusal, ASetAtAWorkFilesNameIsOfferedAndRenamedAway) {
  for (const char* name : {"古.renaming.pid", "古.renaming.from", "古.copying.pid", "古.swapping"}) {
    SCOPED_TRACE(name);
    tests::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / name);
    std::ofstream(root / name / (std::string(name) + ".dav")) << "drawing";
    std::ofstream(root / "別.renaming.pid") << "x";
    EXPECT_EQ(joinedNames(chooserEntries(root)), "[" + std::string(name) + "]");
    tests::ScriptedPrompt prompt;
    EXPECT_TRUE(PlanDataSets(root, prompt).copyRename(SetMode::Rename, name, "新").done)
        << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_EQ(joinedNames(entriesOf(root / "新")), "[新.dav]");
  }
}

// Another user who puts a file at the new name of one of the set's files while the rename renames
// them in its work name: the file is theirs, the set's own is not renamed over it nor left beside
// it under its old name. The rename puts the set back under its own name, its files' own names,
// and names the file in the way.
TEST_F(KilledSetRename, AFilePutAtANewNameMeanwhileHasTheSetPutBack) {
  Root r;
  bool put = false;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "plan_sets.rename_file" || put) return;
    put = true;
    std::ofstream(r.root / "新.renaming" / "新_柱.CSV") << "another user's";
  });
  tests::ScriptedPrompt prompt;
  const bool done = PlanDataSets(r.root, prompt).copyRename(SetMode::Rename, "現場", "新").done;
  platform::faults::setPointHook({});
  EXPECT_TRUE(put);
  EXPECT_FALSE(done);
  EXPECT_TRUE(prompt.showedText("「新_柱.CSV」は既にあります。")) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({std::string(kPlanEditorSettingsFile), "現場"}));
  std::vector<std::string> files = entriesOf(r.root / "現場");
  std::erase(files, std::string("新_柱.CSV"));
  EXPECT_EQ(joinedNames(files), wholeSet("現場"));
  EXPECT_EQ(tests::fileBytes(r.root / "現場" / "新_柱.CSV"), "another user's");
}

// A failure of the set's folder itself while it is in its work name (its listing: here no
// descriptor is left for it) is said of the set the user renames, never of the work name; the set
// goes back whole.
TEST_F(KilledSetRename, AFailureOfTheFolderInItsWorkNameIsSaidOfTheSet) {
  Root r;
  std::string told;
  const auto end = tests::runKilledAt("never", [&] {
    // Taken away once the set is in its work name, given back at the next step after the
    // listing has failed (the set put back).
    std::optional<tests::NoDescriptorsLeft> none;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "plan_sets.work_made") none.emplace();
      else if (none) none->giveBack();
    });
    tests::ScriptedPrompt prompt;
    const bool done = PlanDataSets(r.root, prompt).copyRename(SetMode::Rename, "現場", "新").done;
    platform::faults::setPointHook({});
    if (done || prompt.shown.empty()) _exit(4);
    _exit(prompt.shown.back().text == "「現場」を操作できませんでした（エラー番号 " + std::to_string(EMFILE) + "）。" ? 0 : 5);
  });
  EXPECT_EQ(end, tests::ChildEnd::Finished);
  EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({std::string(kPlanEditorSettingsFile), "現場"}));
  EXPECT_EQ(joinedNames(entriesOf(r.root / "現場")), wholeSet("現場"));
}

// Another user who renames the set away just as the rename moves it to its work name (after the
// look, before the rename): the rename stops, saying so in the user's words, and leaves the set
// where the other user put it.
TEST_F(KilledSetRename, ASetRenamedAwayAsItLeavesItsNameStopsTheRename) {
  Root r;
  bool moved = false;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "held_folder.placing" || moved) return;
    moved = true;
    fs::rename(r.root / "現場", r.root / "他");
  });
  tests::ScriptedPrompt prompt;
  const bool done = PlanDataSets(r.root, prompt).copyRename(SetMode::Rename, "現場", "新").done;
  platform::faults::setPointHook({});
  EXPECT_FALSE(done);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "伏図データ「現場」の名前を変更する途中で、フォルダがほかの操作で移されたため、中止しました。");
  EXPECT_EQ(joinedNames(entriesOf(r.root)), joinedNames({std::string(kPlanEditorSettingsFile), "他"}));
  EXPECT_EQ(joinedNames(entriesOf(r.root / "他")), wholeSet("現場"));
}

// Another user who, as the rename places the set, moves it away to a name of their choosing, puts
// a link in its place and takes its old name too: the link never becomes the set, the set keeps
// its own files' names where it now is, and the rename says where that is.
TEST_F(KilledSetRename, ASetThatCannotBePutBackIsSaidWhereItIs) {
  Root r;
  int passes = 0;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "held_folder.placing" || ++passes != 2) return;
    fs::rename(r.root / "新.renaming", r.root / "どこか");
    fs::create_directory_symlink(r.dir.path(), r.root / "新.renaming");
    fs::create_directories(r.root / "現場");
  });
  tests::ScriptedPrompt prompt;
  const bool done = PlanDataSets(r.root, prompt).copyRename(SetMode::Rename, "現場", "新").done;
  platform::faults::setPointHook({});
  EXPECT_FALSE(done);
  EXPECT_TRUE(prompt.showedText("伏図データ「現場」の名前を変更する途中で、フォルダがほかの操作で移されたため、中止しました。"
                                "伏図データ「現場」を元の名前に戻せませんでした。「どこか」にあります。"))
      << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_FALSE(fs::exists(fs::symlink_status(r.root / "新")));
  EXPECT_EQ(joinedNames(entriesOf(r.root / "どこか")), wholeSet("現場"));
  const std::vector<std::string> offered = chooserEntries(r.root);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "どこか"), offered.end());
}

// A copy or rename of a set whose files an output (or the plan editor's calculation) was putting
// in place when it was killed, at every pass of every point of that write, before any project list
// settled the root: the source is finished first, and the new set holds the source's old files or
// its new ones, each under the new set's name, and none of the swap's own files.
struct SwapCase {
  const char* name;
  SetMode mode;
};

class CopyOfAKilledSwap : public ::testing::TestWithParam<SwapCase> {
 protected:
  using Files = tests::FolderBytes;
  // The source as the last output left it, and the next output's files over it (the memo going
  // with them, as an output after a storey change takes the set's old files along).
  static void oldSet(const fs::path& root) {
    fs::create_directories(root / "現場");
    for (const char* f : {"現場_伏図.DRW", "現場_A.csv", "現場.ini", "現場.dav", "メモ.csv"}) std::ofstream(root / "現場" / f) << "old " << f;
  }
  static bool nextOutput(const fs::path& root) {
    platform::files::FileSetWrite how;
    how.removed = {"メモ.csv"};
    return platform::files::writeFileSetWhole(root / "現場", {{"現場_A.csv", "new A"}, {"現場.ini", "new ini"}, {"断面リスト.csv", "new list"}}, how);
  }
  // What a whole copy or rename of the set gives, from the source as it stands.
  static Files renamed(const Files& source) {
    Files out;
    for (const auto& [name, bytes] : source) {
      const std::string to = renamedSetFile(name, "現場", "新");
      out[to.empty() ? name : to] = bytes;
    }
    return out;
  }
};

TEST_P(CopyOfAKilledSwap, TakesTheOldFilesOrTheNewOnesWhole) {
  Files before, after;
  std::vector<std::string> points;
  {
    tests::TempDir dir;
    oldSet(dir.path());
    before = tests::folderBytes(dir.path() / "現場");
    platform::faults::forgetPasses();
    ASSERT_TRUE(nextOutput(dir.path()));
    points = platform::faults::pointsPassed();
    after = tests::folderBytes(dir.path() / "現場");
  }
  ASSERT_NE(tests::namesIn(before), tests::namesIn(after));
  for (tests::KillWalk walk(points, 10); walk.next();) {
    tests::TempDir dir;
    oldSet(dir.path());
    if (!walk.killed([&] { nextOutput(dir.path()); })) continue;
    tests::ScriptedPrompt prompt;
    EXPECT_TRUE(PlanDataSets(dir.path(), prompt).copyRename(GetParam().mode, "現場", "新").done)
        << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    const Files made = tests::folderBytes(dir.path() / "新");
    EXPECT_TRUE(made == renamed(before) || made == renamed(after)) << tests::namesIn(made);
    if (GetParam().mode == SetMode::Copy) {
      // The source is whole too, and the one the copy was made of.
      const Files source = tests::folderBytes(dir.path() / "現場");
      EXPECT_TRUE(source == before || source == after) << tests::namesIn(source);
      EXPECT_EQ(made, renamed(source));
    } else {
      EXPECT_FALSE(fs::exists(dir.path() / "現場"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CopyOfAKilledSwap,
                         ::testing::Values(SwapCase{"Copy", SetMode::Copy}, SwapCase{"Rename", SetMode::Rename}),
                         [](const ::testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

// A set whose files a writer is still putting in place (or one of another computer, or with a
// record that is not whole) is neither copied nor renamed: the user is told, nothing is made and
// the source is left to its writer. A damaged record is named, and once taken away the set is
// copied or renamed.
TEST(CopyOfASetAtWork, IsRefusedAndNothingChanges) {
  const char* const told[] = {
      "複写元の伏図データ「現場」は書き込み中のため複写できません。書き込みが終わってから、もう一度実行してください。",
      "変更元の伏図データ「現場」は書き込み中のため名前を変更できません。書き込みが終わってから、もう一度実行してください。"};
  const char* const damaged[] = {"複写元の伏図データ「現場」は複写できません。", "変更元の伏図データ「現場」は名前を変更できません。"};
  for (const tests::SetWriterState& writer : tests::setWriterStates()) {
    if (writer.read) continue;
    for (const SetMode mode : {SetMode::Copy, SetMode::Rename}) {
      SCOPED_TRACE(std::string(writer.what) + (mode == SetMode::Copy ? ", a copy" : ", a rename"));
      tests::TempDir dir;
      const fs::path set = dir.path() / "現場";
      fs::create_directories(set);
      for (const char* f : {"現場_A.csv", "現場_A.csv.new", "現場.dav"}) std::ofstream(set / f) << f;
      std::ofstream(set / platform::files::kFileSetRecord, std::ios::binary) << writer.firstLine << "\n現場_A.csv\t1\n";
      const std::vector<std::string> source = entriesOf(set);
      tests::ScriptedPrompt prompt;
      const SetOutcome out = PlanDataSets(dir.path(), prompt).copyRename(mode, "現場", "新");
      EXPECT_FALSE(out.done);
      ASSERT_EQ(prompt.shown.size(), 1u);
      const int m = mode == SetMode::Copy ? 0 : 1;
      EXPECT_EQ(prompt.shown[0].text, writer.damaged ? damaged[m] + tests::damagedRecordWords(set) : std::string(told[m]));
      EXPECT_EQ(joinedNames(entriesOf(dir.path())), "[現場]");
      EXPECT_EQ(joinedNames(entriesOf(set)), joinedNames(source));
      if (!writer.damaged) continue;
      fs::remove(set / platform::files::kFileSetRecord);
      EXPECT_TRUE(PlanDataSets(dir.path(), prompt).copyRename(mode, "現場", "新").done) << prompt.shown.back().text;
      EXPECT_TRUE(fs::exists(dir.path() / "新" / "新.dav"));
    }
  }
}

// A set under a record longer than any writer writes (8 GB, only its start on the disk): the copy
// and the rename say the record is damaged, reading it no further than any record, and change
// nothing.
TEST(CopyOfASetAtWork, ARecordLongerThanAnyIsDamagedAndReadWithinOneBound) {
  const char* const damaged[] = {"複写元の伏図データ「現場」は複写できません。", "変更元の伏図データ「現場」は名前を変更できません。"};
  for (const SetMode mode : {SetMode::Copy, SetMode::Rename}) {
    SCOPED_TRACE(mode == SetMode::Copy ? "a copy" : "a rename");
    tests::TempDir dir;
    const fs::path set = dir.path() / "現場";
    fs::create_directories(set);
    for (const char* f : {"現場_A.csv", "現場_A.csv.new", "現場.dav"}) std::ofstream(set / f) << f;
    ASSERT_TRUE(tests::makeSparseFile(set / platform::files::kFileSetRecord, "forward\n現場_A.csv\t1\n", tests::kEightGigabytes));
    const std::vector<std::string> source = entriesOf(set);
    tests::ScriptedPrompt prompt;
    {
      const tests::MemoryLimit limit(std::uint64_t{512} << 20);
      ASSERT_TRUE(limit.lowered());
      EXPECT_FALSE(PlanDataSets(dir.path(), prompt).copyRename(mode, "現場", "新").done);
    }
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, damaged[mode == SetMode::Copy ? 0 : 1] + tests::damagedRecordWords(set));
    EXPECT_EQ(joinedNames(entriesOf(dir.path())), "[現場]");
    EXPECT_EQ(joinedNames(entriesOf(set)), joinedNames(source));
  }
}

// A set whose name (and so the names of its files) holds a tab or a line feed, as earlier
// versions let a set be named, or a file of it a backslash: while its writer puts the files in
// place a copy waits for it, and once the writer ended (or was killed) the set is copied whole.
TEST(CopyOfASetAtWork, WaitsForTheWriterWhateverTheNamesOfItsFiles) {
  struct Case {
    const char* what;
    std::string set, file;  // file: a file of the set besides its own, written by the writer too
  };
  for (const Case& c : {Case{"a tab", "A\tB", "メモ.csv"}, Case{"a line feed", "A\nB", "メモ.csv"},
                        Case{"a backslash", "現場", "A\\B.csv"}}) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path set = dir.path() / c.set;
    fs::create_directories(set);
    const std::string own = c.set + "_基礎.csv";
    const std::vector<std::pair<std::string, std::string>> files = {{own, "new"}, {c.file, "new"}};
    auto oldSet = [&] {
      for (const std::string& f : {own, c.file, c.set + ".dav"}) std::ofstream(set / f, std::ios::binary) << "old";
    };
    auto copy = [&](tests::ScriptedPrompt& prompt) { return PlanDataSets(dir.path(), prompt).copyRename(SetMode::Copy, c.set, "新").done; };
    oldSet();
    int asked = 0;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "file_set.begun" && point != "file_set.recorded") return;
      ++asked;
      tests::ScriptedPrompt prompt;
      EXPECT_FALSE(copy(prompt));
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, "複写元の伏図データ「" + c.set +
                                          "」は書き込み中のため複写できません。書き込みが終わってから、もう一度実行してください。");
      EXPECT_FALSE(fs::exists(dir.path() / "新"));
    });
    EXPECT_TRUE(platform::files::writeFileSetWhole(set, files));
    platform::faults::setPointHook({});
    EXPECT_EQ(asked, 2);
    tests::ScriptedPrompt prompt;
    EXPECT_TRUE(copy(prompt)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_EQ(tests::fileBytes(dir.path() / "新" / "新_基礎.csv"), "new");
    fs::remove_all(dir.path() / "新");

    // A writer killed once the set's record said "forward": the copy finishes the set first.
    oldSet();
    ASSERT_EQ(tests::runKilledAt("file_set.recorded", [&] { platform::files::writeFileSetWhole(set, files); }),
              tests::ChildEnd::Killed);
    EXPECT_TRUE(copy(prompt)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_EQ(tests::fileBytes(dir.path() / "新" / "新_基礎.csv"), "new");
    EXPECT_EQ(tests::fileBytes(dir.path() / "新" / c.file), "new");
    EXPECT_EQ(tests::fileBytes(set / own), "new");
    EXPECT_FALSE(fs::exists(set / platform::files::kFileSetRecord));
  }
}

}  // namespace
}  // namespace estimator::shell::plan_sets
