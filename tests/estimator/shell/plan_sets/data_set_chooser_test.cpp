// What the plan data-set chooser lists, proposes, dates and refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "tests/support/local_time_zone.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::plan_sets {
namespace {

namespace fs = std::filesystem;

TEST(Chooser, ModesListsAndProposals) {
  EXPECT_EQ(chooserMode(2).caption, "伏図データ削除");
  EXPECT_EQ(chooserMode(5).label, "変更元");
  EXPECT_EQ(chooserMode(9).caption, "伏図データ入力");
  tests::TempDir dir;
  for (const char* n : {"b", "A", "甲"}) fs::create_directories(dir.path() / n);
  std::ofstream(dir.path() / "Dozedod基準.INI") << "";
  const auto entries = chooserEntries(dir.path());
  EXPECT_EQ(entries, (std::vector<std::string>{"A", "b", "甲"}));
  EXPECT_TRUE(chooserEntries(dir.path() / "missing").empty());
  // Modes 0 and 4 propose the last used set, every mode the open project's name.
  EXPECT_EQ(chooserPreselect(entries, 0, "B", "Q80_甲"), 1u);
  EXPECT_EQ(chooserPreselect(entries, 4, "none", "Q80_a"), 0u);
  EXPECT_EQ(chooserPreselect(entries, 1, "B", "Q80_甲"), 2u);
  EXPECT_EQ(chooserPreselect(entries, 2, "", ""), std::nullopt);
}

// A link in the plan data root (another user's, to a folder of theirs, to a file, or to nothing)
// is no set: no chooser offers it, whatever it names, so no command is handed a set that a write
// would reach through it.
TEST(Chooser, ALinkInTheRootIsOfferedAsNoSet) {
  tests::TempDir dir, theirs;
  const fs::path root = dir.path() / "CAD";
  fs::create_directories(root / "現場");
  fs::create_directories(theirs.path() / "folder");
  std::ofstream(theirs.path() / "file.dav") << "";
  fs::create_directory_symlink(theirs.path() / "folder", root / "他人の");
  fs::create_symlink(theirs.path() / "file.dav", root / "図面");
  fs::create_symlink(theirs.path() / "nothing", root / "無");
  EXPECT_EQ(chooserEntries(root), (std::vector<std::string>{"現場"}));
}

TEST(Chooser, DatesAndRefusals) {
  tests::TempDir dir;
  fs::create_directories(dir.path() / "s");
  fs::create_directories(dir.path() / "t");
  EXPECT_EQ(dataSetDate(dir.path(), "s"), "");
  std::ofstream(dir.path() / "s" / "断面リスト.csv") << "";
  EXPECT_EQ(dataSetDate(dir.path(), "s").size(), 10u);
  EXPECT_EQ(chooserRefusal(dir.path(), 1, "  "), "データを選択してください.");
  EXPECT_EQ(chooserRefusal(dir.path(), 4, "t"), "");
  std::ofstream(dir.path() / "t" / "追加リスト.csv") << "";
  EXPECT_EQ(chooserRefusal(dir.path(), 4, "t"), "追加リスト.CSVが存在するため、リスト出力できません。伏図を終了してください。");
  EXPECT_EQ(chooserRefusal(dir.path(), 1, "t"), "");
}

// A file is dated by the day its time falls on, to its first and last instant: a time on the
// second (as every file a restore extracts has, a save holding whole seconds) is that day, not
// the one before.
TEST(Chooser, AFileIsDatedByTheDayItsTimeFallsOn) {
  namespace chrono = std::chrono;
  const tests::LocalTimeZone japan("JST-9");
  const chrono::sys_seconds midnight = chrono::sys_days{chrono::year{2026} / 12 / 27} + chrono::hours(15);  // 12/28 0:00
  const struct {
    const char* what;
    chrono::sys_time<chrono::nanoseconds> at;
    const char* day;
  } cases[] = {
      {"the day's first second, on the second", midnight, "2026/12/28"},
      {"a part of a second past midnight", midnight + chrono::milliseconds(400), "2026/12/28"},
      {"the day before's last second, on the second", midnight - chrono::seconds(1), "2026/12/27"},
      {"the day before's last instant", midnight - chrono::nanoseconds(1), "2026/12/27"},
      {"midday, on the second", midnight + chrono::hours(12), "2026/12/28"},
  };
  tests::TempDir dir;
  fs::create_directories(dir.path() / "s");
  const fs::path drawing = dir.path() / "s" / "s.dav";
  std::ofstream(drawing) << "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::last_write_time(drawing, chrono::file_clock::from_sys(c.at));
    EXPECT_EQ(fileDateText(drawing), c.day);
    EXPECT_EQ(dataSetDate(dir.path(), "s"), c.day);
  }
}

// The files of a set are found whatever the letter case of their names (the plan editor writes
// 追加リスト.CSV): the drawing's date before the section list's, and mode 4's refusal.
TEST(Chooser, TheSetsFilesAreFoundInAnyLetterCase) {
  struct Case {
    std::vector<const char*> files;
    const char* dated;  // the file whose date is shown, or none
    bool refused;       // in mode 4
  };
  const Case cases[] = {
      {{}, nullptr, false},
      {{"P1.dav"}, "P1.dav", false},
      {{"P1.DAV", "断面リスト.csv"}, "P1.DAV", false},
      {{"p1.Dav"}, "p1.Dav", false},
      {{"断面リスト.CSV"}, "断面リスト.CSV", false},
      {{"追加リスト.csv"}, nullptr, true},
      {{"追加リスト.CSV"}, nullptr, true},
      {{"追加リスト.Csv", "断面リスト.Csv"}, "断面リスト.Csv", true},
      {{"追加リスト.csv.bak"}, nullptr, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    tests::TempDir dir;
    fs::create_directories(dir.path() / "P1");
    // Each file a day apart, so that the date names the file it came from.
    int day = 0;
    for (const char* f : c.files) {
      std::ofstream(dir.path() / "P1" / f) << "";
      fs::last_write_time(dir.path() / "P1" / f, fs::file_time_type::clock::now() - std::chrono::hours(24 * 40 * ++day));
    }
    EXPECT_EQ(dataSetDate(dir.path(), "P1"), c.dated ? fileDateText(dir.path() / "P1" / c.dated) : "");
    EXPECT_EQ(chooserRefusal(dir.path(), 4, "P1").empty(), !c.refused);
    EXPECT_EQ(chooserRefusal(dir.path(), 1, "P1"), "");
    ++n;
  }
}

}  // namespace
}  // namespace estimator::shell::plan_sets
