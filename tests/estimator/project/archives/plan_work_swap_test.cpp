// Every writer that builds a plan data set in a work folder beside the sets (the copy and the
// rename of a set, the plan data restore, the take-over of an older version's set, the output
// into a new set), against another user of the shared root who renames the fresh work folder away
// and puts a link to a folder of their own in its place: just after it is made, and just before
// it takes the set's name. Nothing goes through the link, the link never becomes the set, the
// writer says it failed, the old set stands, and what the writer made in the folder it was
// robbed of is taken back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "estimator/plan_link/export/plan_export.h"
#include "estimator/project/archives/archive_restore.h"
#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/estimator/project/archives/restore_fixture.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using shell::PromptAnswer;

std::string entriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(platform::text::utf8Text(it->path().filename()));
  std::sort(out.begin(), out.end());
  std::string s;
  for (const std::string& n : out) s += "[" + n + "]";
  return s;
}

class SwappedWorkFolder : public tests::RestoreFixture {
 protected:
  fs::path cad() { return server.state().serverPath(server.state().CadDir); }
  void fillSet(const std::string& set, const std::vector<std::string>& files) {
    fs::create_directories(cad() / utf8Path(set));
    for (const std::string& f : files) std::ofstream(cad() / utf8Path(set) / utf8Path(f)) << "old " << f;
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

  struct Writer {
    const char* name;
    std::string work;      // the work folder's name in the plan data root
    std::string before;    // the root's sets before and after: the old set standing
    std::string set;       // the set the writer makes
    std::string oldFiles;  // the files of the set standing before, under its name
    std::function<bool()> run;  // true when the writer said it was done
  };
  const std::vector<Writer> writers = {
      {"copy", "新.copying", "現場", "新", "[メモ.txt][現場.dav][現場_A.csv]",
       [&] { return shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Copy, "現場", "新").done; }},
      {"rename", "新.renaming", "現場", "新", "[メモ.txt][現場.dav][現場_A.csv]",
       [&] { return shell::plan_sets::PlanDataSets(cad(), prompt).copyRename(shell::plan_sets::SetMode::Rename, "現場", "新").done; }},
      {"restore", "図.restoring", "図", "図", "[図.dav][図_柱.csv]",
       [&] {
         answer({PromptAnswer::Yes});
         ArchiveRestore r(services(), RestoreKind::PlanData);
         r.read(saves / utf8Path("図.F01"));
         return !r.summary().restored.empty();
       }},
      {"take-over", "旧.taking-over", "", "旧", "",
       [&] { return exchange::takeOverPlanData(older.string(), "7", cad(), prompt) == exchange::PlanTakeOver::Done; }},
      {"output", "plan1.writing", "", "plan1", "",
       [&] { return plan_link::plan_export::CadData_Out(project.conn(), {cad(), "plan1", "Q80_現場"}, prompt) == 0; }},
  };
  for (const char* moment : {"plan_sets.work_made", "plan_sets.work_placing"}) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.name) + " at " + moment);
      std::error_code ec;
      fs::remove_all(cad(), ec);
      fs::create_directories(cad());
      if (w.before == "現場") fillSet("現場", {"現場.dav", "現場_A.csv", "メモ.txt"});
      if (w.before == "図") fillSet("図", {"図.dav", "図_柱.csv"});
      const fs::path elsewhere = place.path() / "elsewhere", moved = place.path() / "moved";
      fs::remove_all(elsewhere, ec);
      fs::remove_all(moved, ec);
      fs::create_directories(elsewhere);
      const fs::path work = cad() / utf8Path(w.work);
      bool swapped = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (point != moment || swapped || !fs::is_directory(fs::symlink_status(work))) return;
        fs::rename(work, moved);
        fs::create_directory_symlink(elsewhere, work);
        swapped = true;
      });
      prompt.shown.clear();
      prompt.answers.clear();
      const bool done = w.run();
      platform::faults::setPointHook({});

      EXPECT_TRUE(swapped);
      EXPECT_FALSE(done) << tests::shownTexts(prompt);
      EXPECT_TRUE(shown("「" + w.work + "」のあるべき場所がフォルダではありません。")) << tests::shownTexts(prompt);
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
      EXPECT_EQ(entriesOf(moved), "");
    }
  }
}

}  // namespace
}  // namespace estimator::project::archives
