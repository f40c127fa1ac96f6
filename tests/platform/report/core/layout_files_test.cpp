// Every layout file of the program reads and fits its page: the report layouts live beside
// their builders as *.layout files, and a new one is checked the day it appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/core/layout.h"
#include "tests/support/test_paths.h"

namespace platform::report::core {
namespace {

TEST(ReportLayoutFiles, EveryLayoutReadsAndFits) {
  namespace fs = std::filesystem;
  int checked = 0;
  for (const char* root : {"estimator", "platform"}) {
    const fs::path base = fs::path(VUDADI_SOURCE_DIR) / root;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".layout") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      try {
        const Layout l = parseLayout(text.str(), entry.path().string());
        EXPECT_GT(l.linesPerPage, 0) << entry.path() << " says how many lines a page holds";
        for (const std::string& p : fitProblems(l)) ADD_FAILURE() << entry.path() << ": " << p;
      } catch (const LayoutError& e) {
        ADD_FAILURE() << e.what();
      }
      ++checked;
    }
  }
  RecordProperty("layouts", checked);
}

}  // namespace
}  // namespace platform::report::core
