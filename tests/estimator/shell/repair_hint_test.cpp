// The repair texts are texts of the program written once: every message that asks for the
// project manager's repair, says that a project's database is damaged or asks for the list check
// takes them from db_objects.h, so that no copy of them can drift apart.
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

// The program's sources that hold text, by their paths from the source folder.
std::vector<std::string> sourcesHolding(std::string_view text) {
  std::vector<std::string> holders;
  for (const char* top : {"estimator", "platform", "ui", "planeditor", "view3d"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VUDADI_SOURCE_DIR) / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      if (content.str().find(text) != std::string::npos) holders.push_back(fs::relative(e.path(), VUDADI_SOURCE_DIR).generic_string());
    }
  return holders;
}

TEST(RepairHint, IsWrittenOnceInTheProgramsSources) {
  // As a text of its own; longer hints that end with the same words may hold them.
  const std::string quoted = "\"" + std::string(estimator::shell::kRepairHint) + "\"";
  EXPECT_EQ(sourcesHolding(quoted), std::vector<std::string>{"estimator/shell/db_objects.h"});
}

// The other texts of a repair, also where they only begin or end a message
// ("…修復して下さい。\n物件「残」の…").
TEST(RepairHint, TheRepairTextsOfTheProjectOperationsAreWrittenOnceInTheProgramsSources) {
  for (const std::string_view text : {estimator::shell::kInvalidDatabase, estimator::shell::kListCheckHint}) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(sourcesHolding(text), std::vector<std::string>{"estimator/shell/db_objects.h"});
  }
}

}  // namespace
