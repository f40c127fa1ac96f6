// The plan editor's one argument, and the refusal of a path holding a comma.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "estimator/plan_link/editor_start.h"
#include "tests/support/temp_dir.h"

namespace estimator::plan_link {
namespace {

TEST(EditorStart, OneArgumentSplitAtTheComma) {
  EXPECT_EQ(planEditorArgument("/l/DID8/VIZ0/SYSTEM/", "/s/DID8SVRC/VIZ0/CAD/現場 1"),
            "/l/DID8/VIZ0/SYSTEM/,/s/DID8SVRC/VIZ0/CAD/現場 1");
  // The comma is what parts the two paths in the single argument, so one inside either path would
  // leave the split ambiguous. The answer is then no argument at all, and an empty first path is
  // turned down the same way.
  EXPECT_EQ(planEditorArgument("/l/a,b/", "/s/CAD/x"), std::nullopt);
  EXPECT_EQ(planEditorArgument("/l/SYSTEM/", "/s/CAD/x,y"), std::nullopt);
  EXPECT_EQ(planEditorArgument("", "/s/CAD/x"), std::nullopt);
}

}  // namespace
}  // namespace estimator::plan_link

namespace {

// Where the editor is found: the setting, the program's own folder, the build's layout, in that
// order; a file that is not executable does not count.
TEST(FindPlanEditor, TheSettingThenTheOwnFolderThenTheBuildsLayout) {
  tests::TempDir dir;
  const std::filesystem::path program = dir.path() / "build" / "estimator";
  const std::filesystem::path own = program / "dozedod", built = dir.path() / "build" / "planeditor" / "dozedod";
  const std::filesystem::path elsewhere = dir.path() / "opt" / "dozedod", plain = dir.path() / "opt" / "notes";
  // Makes the parent folders itself, because each case starts with both trees removed. The
  // permissions replace the whole mode: an executable file gets 0700, the other 0400, so it exists
  // but cannot be run.
  auto place = [](const std::filesystem::path& p, bool executable) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n";
    std::filesystem::permissions(p, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
  };
  struct Case {
    const char* label;
    std::vector<std::filesystem::path> present;
    std::optional<std::filesystem::path> setting;
    std::filesystem::path found;
  };
  const Case cases[] = {
      {"nothing there: the own folder's, named in the refusal", {}, std::nullopt, own},
      {"nothing there, a setting: the setting's", {}, elsewhere, elsewhere},
      {"the build's layout", {built}, std::nullopt, built},
      {"the own folder before the build's", {own, built}, std::nullopt, own},
      {"the setting before both", {elsewhere, own, built}, elsewhere, elsewhere},
      {"a setting not there: the build's", {built}, elsewhere, built},
      {"a setting that is no program: the own folder's", {own}, plain, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one temp folder, so without these removals a file placed by an earlier case
    // could be found by a later one.
    std::filesystem::remove_all(dir.path() / "build");
    std::filesystem::remove_all(dir.path() / "opt");
    std::filesystem::create_directories(program);
    for (const auto& p : c.present) place(p, true);
    // An empty setting never equals a path, so this plants a file only in the last case. There the
    // setting exists but is read-only, and the search has to go on to the own folder's file.
    if (c.setting == plain) place(plain, false);
    EXPECT_EQ(estimator::plan_link::findPlanEditor(c.setting, program), c.found);
  }
}

}  // namespace
