// A file a run acts on by the identity its record names: taken off its name by a rename of the
// run's own that never replaces, checked where it was taken to, and never anything else that
// stands at the name by then; what a killed run held goes back to its name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/file_identity.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/disk/taken_file.h"
#include "platform/files/disk/whole_file.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace platform::files::disk {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in folder other than those given.
std::vector<std::string> othersIn(const fs::path& folder, std::initializer_list<const char*> known) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
  }
  return out;
}

// What stands at the name when the run comes to take the file it listed: the file itself; nothing;
// another user's file or link put there before the run looks; the same put there between the
// run's look and its rename (the point "taken_file.taking"). Only the file itself is taken; any
// other entry ends where it was put, its bytes and its link as they were, and nothing is left at
// a work name.
TEST(TakenFile, TakesOnlyTheEntryOfItsIdentityAndGivesAnyOtherItsNameBack) {
  enum class There { Itself, Nothing, TheirFileBefore, TheirLinkBefore, TheirFileMeanwhile, TheirLinkMeanwhile };
  for (const There there : {There::Itself, There::Nothing, There::TheirFileBefore, There::TheirLinkBefore,
                            There::TheirFileMeanwhile, There::TheirLinkMeanwhile}) {
    SCOPED_TRACE(static_cast<int>(there));
    tests::TempDir dir;
    const fs::path file = dir / "Q80_x.mdf", away = dir / "away", outside = dir / "outside";
    std::ofstream(file) << "ours";
    std::ofstream(outside) << "theirs";
    const std::string ours = fileIdentity(file);
    auto putTheirs = [&](bool link) {
      fs::rename(file, away);
      if (link) fs::create_symlink(outside, file);
      else std::ofstream(file) << "their own";
    };
    if (there == There::Nothing) fs::rename(file, away);
    if (there == There::TheirFileBefore || there == There::TheirLinkBefore) putTheirs(there == There::TheirLinkBefore);
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "taken_file.taking" && (there == There::TheirFileMeanwhile || there == There::TheirLinkMeanwhile))
        putTheirs(there == There::TheirLinkMeanwhile);
    });
    TakenFile::End end{};
    {
      TakenFile taken(file, ours);
      end = taken.end();
      if (end == TakenFile::End::Taken) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_EQ(bytesOf(taken.at()), "ours");
        EXPECT_EQ(takenFrom(taken.at().filename().string()), "Q80_x.mdf");
        EXPECT_EQ(taken.remove(), 0);
      }
    }
    platform::faults::setPointHook({});
    const TakenFile::End expected = there == There::Itself    ? TakenFile::End::Taken
                                    : there == There::Nothing ? TakenFile::End::Gone
                                                              : TakenFile::End::Other;
    EXPECT_EQ(end, expected);
    EXPECT_EQ(bytesOf(outside), "theirs");
    if (there == There::Itself) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    } else if (there != There::Nothing) {
      EXPECT_EQ(bytesOf(away), "ours");
      const bool link = there == There::TheirLinkBefore || there == There::TheirLinkMeanwhile;
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(file)), link);
      EXPECT_EQ(bytesOf(file), link ? "theirs" : "their own");
    }
    EXPECT_EQ(othersIn(dir.path(), {"Q80_x.mdf", "away", "outside"}), std::vector<std::string>{});
  }
}

// On a file system that cannot refuse a replacing rename (the rename then done otherwise, as
// platform/files/disk/no_replace.h says), another user's file put at the name at any step of the
// take is never removed: it ends at the name, the run's file where they put it.
TEST(TakenFile, OnAFileSystemThatCannotRefuseAReplacingRenameNoFilePutAtTheNameIsRemoved) {
  for (const NoReplaceSupport support : {NoReplaceSupport::NoRefusal, NoReplaceSupport::NoRefusalNoLinks})
    for (const char* step : {"taken_file.taking", "no_replace.fallback", "no_replace.linked"}) {
      SCOPED_TRACE(std::string(step) + (support == NoReplaceSupport::NoRefusal ? "" : ", no links"));
      tests::TempDir dir;
      const fs::path file = dir / "Q80_x.mdf", away = dir / "away";
      std::ofstream(file) << "ours";
      const std::string ours = fileIdentity(file);
      pretendNoReplaceSupport(support);
      bool swapped = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (swapped || point != step) return;
        fs::rename(file, away);
        std::ofstream(file) << "their own";
        swapped = true;
      });
      {
        TakenFile taken(file, ours);
        if (taken.end() == TakenFile::End::Taken) taken.remove();
      }
      platform::faults::setPointHook({});
      pretendNoReplaceSupport(NoReplaceSupport::Kernel);
      if (!swapped) continue;  // a step this take does not pass
      EXPECT_EQ(bytesOf(file), "their own");
      EXPECT_EQ(bytesOf(away), "ours");
      EXPECT_EQ(othersIn(dir.path(), {"Q80_x.mdf", "away"}), std::vector<std::string>{});
    }
}

// A link the run listed is taken as the link itself, never what it names, and moved or removed
// as the link.
TEST(TakenFile, ALinkListedIsTakenAsTheLink) {
  tests::TempDir dir;
  const fs::path link = dir / "Q80_x.mdf-journal", outside = dir / "outside", to = dir / "moved";
  std::ofstream(outside) << "theirs";
  fs::create_symlink(outside, link);
  {
    TakenFile taken(link, fileIdentity(link));
    ASSERT_EQ(taken.end(), TakenFile::End::Taken);
    EXPECT_TRUE(taken.isLink());
    EXPECT_EQ(taken.moveTo(to, false), 0);
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(to)));
  EXPECT_EQ(bytesOf(outside), "theirs");
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

// A file taken and neither removed nor moved goes back to its name when the run lets it go; one
// moved on only where nothing stands (a run's set-aside name another user put a file at) stays
// taken, never replacing their file, and goes back too.
TEST(TakenFile, AFileLetGoGoesBackToItsNameAndNothingIsReplacedWhereItMovesOn) {
  tests::TempDir dir;
  const fs::path file = dir / "Q80_x.mdf", aside = dir / "Q80_x.mdf.replaced";
  std::ofstream(file) << "ours";
  { TakenFile taken(file, fileIdentity(file)); }
  EXPECT_EQ(bytesOf(file), "ours");
  EXPECT_EQ(othersIn(dir.path(), {"Q80_x.mdf"}), std::vector<std::string>{});
  std::ofstream(aside) << "theirs";
  {
    TakenFile taken(file, fileIdentity(file));
    EXPECT_EQ(taken.moveTo(aside, false), EEXIST);
  }
  EXPECT_EQ(bytesOf(file), "ours");
  EXPECT_EQ(bytesOf(aside), "theirs");
  fs::remove(aside);
  {
    TakenFile taken(file, fileIdentity(file));
    EXPECT_EQ(taken.moveTo(aside, false), 0);
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(bytesOf(aside), "ours");
  EXPECT_EQ(othersIn(dir.path(), {"Q80_x.mdf.replaced"}), std::vector<std::string>{});
}

// A run killed while it held a file at its work name: the file goes back under its name once that
// run has ended, by the list read of this computer (or, any computer's, by a settling that holds
// the run's name); a run still at work keeps its file, and a name taken again since keeps what
// stands there, the file staying at its work name.
TEST(TakenFile, WhatAKilledRunHeldGoesBackToItsName) {
  tests::TempDir dir;
  const fs::path file = dir / "Q80_x.mdf", other = dir / "Q80_y.mdf";
  std::ofstream(file) << "ours";
  std::ofstream(other) << "other";
  ASSERT_EQ(tests::runKilledAt("taken_file.taken", [&] { TakenFile taken(file, fileIdentity(file)); }), tests::ChildEnd::Killed);
  ASSERT_FALSE(fs::exists(file));
  // This process's own, still at work; and another computer's, whose end cannot be told here.
  const fs::path live = takenName(other);
  fs::rename(other, live);
  const fs::path elsewhere = dir / "Q80_z.mdf.1234-0badc0de-7.taken~";
  std::ofstream(elsewhere) << "elsewhere";
  EXPECT_EQ(returnTakenFiles(dir.path(), {"Q80_y.mdf", "Q80_z.mdf"}), 0);
  EXPECT_EQ(returnTakenFiles(dir.path()), 1);
  EXPECT_EQ(bytesOf(file), "ours");
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(elsewhere));
  EXPECT_EQ(returnTakenFiles(dir.path(), {"Q80_z.mdf"}, true), 1);
  EXPECT_EQ(bytesOf(dir / "Q80_z.mdf"), "elsewhere");
  EXPECT_TRUE(fs::exists(live)) << "a run of this computer still at work";
  // Killed again, the name taken meanwhile: nothing is replaced.
  ASSERT_EQ(tests::runKilledAt("taken_file.taken", [&] { TakenFile taken(file, fileIdentity(file)); }), tests::ChildEnd::Killed);
  std::ofstream(file) << "put there since";
  EXPECT_EQ(returnTakenFiles(dir.path()), 0);
  EXPECT_EQ(bytesOf(file), "put there since");
  EXPECT_EQ(othersIn(dir.path(), {"Q80_x.mdf", "Q80_z.mdf", live.filename().c_str()}).size(), 1u);
  fs::rename(live, other);
}

}  // namespace
}  // namespace platform::files::disk
