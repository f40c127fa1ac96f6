// Every writer that places a folder as a plan data set (the copy and the rename of a set, the
// plan data restore into the root and over a set, the take-over of an older version's set, the
// output into a new set, and the IFC import's converter data), against another user of the shared
// root who renames the folder away and puts a link to a folder of their own in its place: just
// after it is made, just before the writer checks it at its name, and between that check and the
// rename that places it. Nothing goes through the link, the link never becomes the set, the writer
// says it failed, the old set stands, and what the writer made in the folder it was robbed of is
// taken back. A set standing at a writer's work name is never removed: the writer refuses, naming
// it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "estimator/plan_link/export/plan_export.h"
#include "estimator/project/archives/archive_restore.h"
#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/project/operations/ifc_import.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/estimator/project/archives/restore_fixture.h"
#include "tests/support/file_bytes.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using shell::PromptAnswer;

std::string entriesOf(const fs::path& folder) { return tests::listedEntries(folder); }

class SwappedWorkFolder : public tests::RestoreFixture {
 protected:
  fs::path cad() { return server.state().serverPath(server.state().CadDir); }
  void fillSet(const std::string& set, const std::vector<std::string>& files) {
    fs::create_directories(cad() / utf8Path(set));
    for (const std::string& f : files) std::ofstream(cad() / utf8Path(set) / utf8Path(f)) << "old " << f;
  }
  fs::path temp() { return server.state().serverPath(server.state().TempDir); }
  // What the converter leaves on the server: its data folder with a drawing.
  void converterData() {
    fs::create_directories(temp() / utf8Path("IFC.物件"));
    std::ofstream(temp() / utf8Path("IFC.物件") / "model.dav") << "drawing";
  }
  static std::string madeText(const std::string& set) {
    return "伏図データ「" + set + "」を作る途中で、作業中のフォルダがほかの操作で移されたため、中止しました。";
  }

  struct Writer {
    const char* name;
    fs::path work;         // the folder the writer places
    std::string before;    // the root's sets before and after: the old set standing
    std::string set;       // the set the writer makes
    std::string oldFiles;  // the files of the set standing before, under its name
    std::string told;      // what the writer says
    std::string movedLeft; // what is left in the folder the writer was robbed of
    bool setWork = true;   // a work folder beside the sets (not the converter's folder)
    std::function<bool()> run;  // true when the writer said it was done
  };
  std::vector<Writer> writers(tests::ExportProject& project, const fs::path& older) {
    return {
        {"copy", cad() / "新.copying", "現場", "新", "[メモ.txt][現場.dav][現場_A.csv]", madeText("新"), "", true,
         [&] { return shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Copy, "現場", "新").done; }},
        {"rename", cad() / "新.renaming", "現場", "新", "[メモ.txt][現場.dav][現場_A.csv]",
         "伏図データ「現場」の名前を変更する途中で、フォルダがほかの操作で移されたため、中止しました。", "", true,
         [&] { return shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Rename, "現場", "新").done; }},
        {"restore over a set", cad() / utf8Path("図.restoring"), "図", "図", "[図.dav][図_柱.csv]", madeText("図"), "", true,
         [&] {
           answer({PromptAnswer::Yes});
           ArchiveRestore r(services(), RestoreKind::PlanData);
           r.read(saves / utf8Path("図.F01"));
           return !r.summary().restored.empty();
         }},
        {"restore into the root", cad() / utf8Path("図.restoring"), "", "図", "", madeText("図"), "", true,
         [&] {
           ArchiveRestore r(services(), RestoreKind::PlanData);
           r.read(saves / utf8Path("図.F01"));
           return !r.summary().restored.empty();
         }},
        {"take-over", cad() / utf8Path("旧.taking-over"), "", "旧", "", madeText("旧"), "", true,
         [&, older] { return exchange::takeOverPlanData(older.string(), "7", cad(), prompt) == exchange::PlanTakeOver::Done; }},
        {"output", cad() / "plan1.writing", "", "plan1", "", madeText("plan1"), "", true,
         [&] { return plan_link::plan_export::CadData_Out(project.conn(), {cad(), "plan1", "Q80_現場"}, prompt) == 0; }},
        {"converter data", temp() / utf8Path("IFC.物件"), "", "IFC物件", "", "変換データのフォルダがほかの操作で移されたため、伏図データへ移動できませんでした。",
         "[model.dav]", false,
         [&] {
           const std::string placed = operations::placeConverterData(server.state(), server.state().TempDir + "IFC.物件", "IFC物件");
           if (!placed.empty()) prompt.show({"", placed, shell::PromptIcon::Critical});
           return placed.empty();
         }},
    };
  }
};

TEST_F(SwappedWorkFolder, NothingGoesThroughTheLinkAndTheOldSetStands) {
  SKIP_ON_SERVER_ENGINE("the plan data sets of a server root");
  tests::ExportProject project;
  project.fillEveryList();
  const fs::path older = place.path() / "older" / "旧";
  fs::create_directories(older);
  for (const char* f : {"旧.qox", "旧.INI", "旧_柱.csv"}) std::ofstream(older / f) << f;
  savePlan("図", {"図.dav", "図.ini"});

  // Just after the work folder is made, just before it is checked at its name, and between that
  // check and the rename that places it.
  for (const char* moment : {"plan_sets.work_made", "plan_sets.work_placing", "held_folder.placing"}) {
    for (const Writer& w : writers(project, older)) {
      if (!w.setWork && std::string_view(moment) != "held_folder.placing") continue;
      SCOPED_TRACE(std::string(w.name) + " at " + moment);
      std::error_code ec;
      fs::remove_all(cad(), ec);
      fs::create_directories(cad());
      fs::remove_all(temp(), ec);
      fs::create_directories(temp());
      if (w.before == "現場") fillSet("現場", {"現場.dav", "現場_A.csv", "メモ.txt"});
      if (w.before == "図") fillSet("図", {"図.dav", "図_柱.csv"});
      if (!w.setWork) converterData();
      const fs::path elsewhere = place.path() / "elsewhere", moved = place.path() / "moved";
      fs::remove_all(elsewhere, ec);
      fs::remove_all(moved, ec);
      fs::create_directories(elsewhere);
      bool swapped = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != moment || swapped || !fs::is_directory(fs::symlink_status(w.work))) return;
        fs::rename(w.work, moved);
        fs::create_directory_symlink(elsewhere, w.work);
        swapped = true;
      });
      prompt.shown.clear();
      prompt.answers.clear();
      const bool done = w.run();
      platform::faults::setPointHook({});

      EXPECT_TRUE(swapped);
      EXPECT_FALSE(done) << tests::shownTexts(prompt);
      EXPECT_TRUE(shown(w.told)) << tests::shownTexts(prompt);
      EXPECT_EQ(entriesOf(elsewhere), "");
      const fs::path set = cad() / utf8Path(w.set);
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(set, ec))) << "the link became the set";
      if (w.before.empty() || w.before != w.set) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(set, ec)));
      }
      if (!w.before.empty()) {
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(cad() / utf8Path(w.before))));
        EXPECT_EQ(entriesOf(cad() / utf8Path(w.before)), w.oldFiles);
      }
      // What the writer made in the folder it was robbed of is gone again.
      EXPECT_EQ(entriesOf(moved), w.movedLeft);
      // The other user's link stays at the name they put it at; one the writer's rename placed
      // is unlinked from the set's name. Nothing else is left of the work.
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(w.work, ec)), std::string_view(moment) != "held_folder.placing");
      fs::remove(w.work, ec);
      if (w.setWork) {
        const std::string left = entriesOf(cad());
        EXPECT_EQ(left, w.before.empty() ? "" : "[" + w.before + "]");
      }
    }
  }
}

// A set standing at the name a writer builds its work in (an earlier version let a set take such a
// name: a restore of a save "新.copying.F01", a take-over of a folder so named) is somebody's data:
// the writer refuses, naming it, and removes nothing of it; the chooser offers it, and it is
// renamed away like any set.
TEST_F(SwappedWorkFolder, ASetAtAWorkNameIsRefusedNamedAndKept) {
  SKIP_ON_SERVER_ENGINE("the plan data sets of a server root");
  tests::ExportProject project;
  project.fillEveryList();
  const fs::path older = place.path() / "older" / "旧";
  fs::create_directories(older);
  for (const char* f : {"旧.qox", "旧.INI", "旧_柱.csv"}) std::ofstream(older / f) << f;
  for (const Writer& w : writers(project, older)) {
    const std::string taken = platform::text::utf8Text(w.work.filename());
    // A restore's work names are settled as an earlier version's restore left them.
    if (!w.setWork || taken.ends_with(".restoring")) continue;
    SCOPED_TRACE(w.name);
    std::error_code ec;
    fs::remove_all(cad(), ec);
    fs::create_directories(cad());
    if (w.before == "現場") fillSet("現場", {"現場.dav", "現場_A.csv", "メモ.txt"});
    fillSet(taken, {"a.dav", "b.csv", "c.csv", "d.ini", "e.txt"});
    prompt.shown.clear();
    prompt.answers.clear();
    EXPECT_FALSE(w.run());
    EXPECT_TRUE(shown("「" + taken + "」があるため、伏図データ「" + w.set + "」を作れません。")) << tests::shownTexts(prompt);
    EXPECT_EQ(entriesOf(cad() / utf8Path(taken)), "[a.dav][b.csv][c.csv][d.ini][e.txt]");
    if (!w.before.empty()) {
      EXPECT_EQ(entriesOf(cad() / utf8Path(w.before)), "[メモ.txt][現場.dav][現場_A.csv]");
    }
    EXPECT_FALSE(fs::exists(cad() / utf8Path(w.set)));
    const std::vector<std::string> offered = shell::plan_sets::chooserEntries(cad());
    EXPECT_NE(std::find(offered.begin(), offered.end(), taken), offered.end());
    // Renamed away, it takes its new name whole, and the writer then runs.
    EXPECT_TRUE(shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Rename, taken, "別").done)
        << tests::shownTexts(prompt);
    EXPECT_EQ(entriesOf(cad() / "別"), "[a.dav][b.csv][c.csv][d.ini][e.txt]");
    EXPECT_TRUE(w.run()) << tests::shownTexts(prompt);
    EXPECT_TRUE(fs::is_directory(cad() / utf8Path(w.set)));
  }
}

}  // namespace
}  // namespace estimator::project::archives
