// The repair hint is one text of the program: every message that asks for the project
// manager's repair takes it from shell::kRepairHint, so that no copy of it can drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/shell/db_objects.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(RepairHint, IsWrittenOnceInTheProgramsSources) {
  const std::string quoted = "\"" + std::string(estimator::shell::kRepairHint) + "\"";
  std::vector<std::string> holders;
  for (const char* top : {"estimator", "platform", "ui", "planeditor", "view3d"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VUDADI_SOURCE_DIR) / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      if (text.str().find(quoted) != std::string::npos)
        holders.push_back(fs::relative(e.path(), VUDADI_SOURCE_DIR).generic_string());
    }
  EXPECT_EQ(holders, std::vector<std::string>{"estimator/shell/db_objects.h"});
}

}  // namespace
