// The desktop's document launcher: the launcher's own status says whether the file was opened, a
// launcher still running when the wait is over has handed the file on and is left to run, and
// the file is handed as one whole path.
#include "ui/services/desktop_open.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/stand_in_launcher.h"
#include "tests/support/temp_dir.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(DesktopOpen, TheLaunchersOwnWordSaysWhetherTheFileWasOpened) {
  tests::TempDir dir;
  const fs::path file = dir / "帳 票.pdf";
  const struct {
    const char* what;
    std::optional<int> status;  // none: no launcher on the PATH
    seconds runs;               // how long the launcher runs before it ends
    bool opened;
  } cases[] = {
      {"no launcher", std::nullopt, seconds(0), false},
      {"no method available", 3, seconds(0), false},
      {"the program failed", 4, seconds(0), false},
      {"handed on", 0, seconds(0), true},
      {"the program run under the launcher, past the wait", 0, seconds(4), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<tests::StandInLauncher> launcher;
    if (c.status) launcher.emplace(*c.status, c.runs);
    else launcher.emplace(tests::StandInLauncher::None{});
    const auto from = std::chrono::steady_clock::now();
    EXPECT_EQ(openWithDesktop(file), c.opened);
    const auto took = std::chrono::steady_clock::now() - from;
    if (!c.status) continue;
    EXPECT_EQ(launcher->handed(), std::vector<std::string>{file.string()});
    if (c.runs.count() == 0) {
      EXPECT_LT(took, milliseconds(2000)) << "a launcher that ends is not waited for longer";
      continue;
    }
    // Waited for no longer than the wait, and left running: it ends on its own afterwards.
    EXPECT_LT(took, kLauncherWait + milliseconds(1000));
    EXPECT_FALSE(launcher->ended());
    EXPECT_TRUE(launcher->ended(seconds(10)));
  }
}

// A name given relative to the working folder goes as its whole path, so that one beginning with
// "-" is never read as an option.
TEST(DesktopOpen, TheFileGoesAsItsWholePath) {
  tests::TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  tests::StandInLauncher launcher(0);
  EXPECT_TRUE(openWithDesktop("-帳票.pdf"));
  fs::current_path(before);
  EXPECT_EQ(launcher.handed(), std::vector<std::string>{(dir / "-帳票.pdf").string()});
}

}  // namespace
}  // namespace ui
