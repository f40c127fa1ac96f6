// The earthwork import reads the plan editor's earthwork files whole: their writer (the set
// written into the folder as one, as the plan editor's calculation writes it) killed outright
// (SIGKILL) at every pass of every point it meets, and the import run at once, before any project
// list settled the root. The import finishes what the killed writer left and makes the sheet of
// the old files or of the new ones, never of both; while a writer is at work it reads nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/earthwork/groundwork/plan_import_sheet.h"
#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/support/as_another_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"

namespace tests::earthwork_import {
namespace {

namespace fs = std::filesystem;
using estimator::earthwork::sheets::SheetKey;
using estimator::earthwork::sheets::SheetRow;

using tests::FolderBytes;
using tests::namesIn;

std::string overallLine(const std::string& area, const std::string& x, const std::string& y, const std::string& depthMm) {
  return tabs({"1", "1", area, x, y, depthMm, "", "0", "0", "", "0", "0", ""});
}

// The rows a sheet holds, one text a row.
std::vector<std::string> rowTexts(const std::vector<SheetRow>& rows) {
  std::vector<std::string> out;
  for (const SheetRow& r : rows) out.push_back(r.memo + "|" + r.formula + "|" + r.symbol);
  return out;
}

// A calculation's files: its overall excavation (DK010) and its slabs on ground (DK004).
std::vector<std::pair<std::string, std::string>> calculation(const std::string& depthMm, const std::string& slab) {
  auto text = [](const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines) t += l + "\r\n";
    return t;
  };
  return {{"DK010.CSV", text({overallLine("20", "5", "4", depthMm)})}, {"DK004.CSV", text({tabs({"1", "S1", slab, "50", "-500", ""})})}};
}

struct ImportedPlan {
  ImportDb t;
  ImportedPlan() {
    t.quietPlan();
    for (const auto& [name, bytes] : calculation("1000", "1234")) std::ofstream(t.folder / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> import() {
    auto run = t.makeRun();
    if (!run.run(SheetKey(1))) return {};
    return rowTexts(t.sheet(1));
  }
};

TEST(KilledEarthworkFiles, TheImportReadsTheOldFilesOrTheNewOnesWhole) {
  const auto next = calculation("1850", "2345");
  auto write = [&](const fs::path& folder) { return platform::files::writeFileSetWhole(folder, next); };
  std::vector<std::string> oldRows, newRows;
  FolderBytes oldFiles, newFiles;
  std::vector<std::string> points;
  {
    ImportedPlan r;
    oldFiles = tests::folderBytes(r.t.folder);
    oldRows = r.import();
  }
  {
    ImportedPlan r;
    platform::faults::forgetPasses();
    ASSERT_TRUE(write(r.t.folder));
    points = platform::faults::pointsPassed();
    newFiles = tests::folderBytes(r.t.folder);
    newRows = r.import();
  }
  ASSERT_FALSE(oldRows.empty());
  ASSERT_NE(oldRows, newRows);
  for (tests::KillWalk walk(points, 8); walk.next();) {
    ImportedPlan r;
    if (!walk.killed([&] { write(r.t.folder); })) continue;
    const std::vector<std::string> rows = r.import();
    const FolderBytes read = tests::folderBytes(r.t.folder);
    EXPECT_TRUE(r.t.prompt.shown.empty()) << r.t.prompt.shown.front().text;
    EXPECT_TRUE((rows == oldRows && read == oldFiles) || (rows == newRows && read == newFiles)) << namesIn(read);
  }
}


// The plan import sheet is made in one transaction with its list entry and its lock, the import
// inside it: where another user's save of the plan folder came as the import read it, the
// import is made again from the new save alone, what the first reading wrote undone first.
TEST(KilledEarthworkFiles, ASheetAnotherSaveCameIntoAsItWasReadHoldsTheNewSaveAlone) {
  const auto next = calculation("1850", "2345");
  auto made = [&](bool saveBetween, std::vector<std::string>& rows, std::string& said) {
    ImportDb t;
    t.folder = estimator::earthwork::plan_import::planFolder(t.dir.path(), "P1");
    fs::create_directories(t.folder);
    t.quietPlan();
    for (const auto& [name, bytes] : calculation("1000", "1234")) std::ofstream(t.folder / name, std::ios::binary) << bytes;
    tests::shareWithTheOffice(t.folder);
    if (!saveBetween) {
      ASSERT_TRUE(platform::files::writeFileSetWhole(t.folder, next));
    }
    bool came = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (!saveBetween || came || point != "set_reading.read") return;
      came = true;
      // Another user of the office, whose primary group is their own.
      ASSERT_TRUE(tests::asAnotherUser([&] { return platform::files::writeFileSetWhole(t.folder, next); }));
    });
    const int key = estimator::earthwork::groundwork::createPlanImportSheet(t.db, t.dir.path(), "P1", "土工事", "tanaka", t.prompt, nullptr);
    platform::faults::setPointHook({});
    EXPECT_EQ(came, saveBetween);
    for (const auto& p : t.prompt.shown) said += p.text + "\n";
    rows = key > 0 ? rowTexts(estimator::earthwork::sheets::readSheet(t.db, SheetKey(key))) : std::vector<std::string>{};
  };
  std::vector<std::string> alone, between;
  std::string saidAlone, saidBetween;
  made(false, alone, saidAlone);
  made(true, between, saidBetween);
  ASSERT_FALSE(alone.empty()) << saidAlone;
  EXPECT_EQ(saidBetween, saidAlone);
  EXPECT_EQ(between, alone);
}

}  // namespace
}  // namespace tests::earthwork_import
