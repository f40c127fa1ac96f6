// The recent-files list kept in the per-user settings.
#include <gtest/gtest.h>

#include "estimator/project/recent_files.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

struct RecentCase {
  const char* label;
  std::vector<std::string> opened;
  std::vector<std::string> list;  // entries 1..4, "" for empty
};

class RecentFilesTest : public ::testing::TestWithParam<RecentCase> {
 protected:
  tests::TempDir dir;
  platform::config::UserSettings settings{dir.path()};
  RecentFiles recent{settings, "DID8\\VIZ0"};
};

TEST_P(RecentFilesTest, KeepsFourEntriesMostRecentFirstAndListedOnesInPlace) {
  for (const std::string& p : GetParam().opened) ASSERT_TRUE(recent.AppSaveRecent(p, p + "#file"));
  std::vector<std::string> list;
  for (int n = 1; n <= 4; ++n) {
    const RecentEntry e = recent.entry(n);
    list.push_back(e.fullPath);
    if (!e.fullPath.empty()) { EXPECT_EQ(e.fileName, e.fullPath + "#file"); }
  }
  EXPECT_EQ(list, GetParam().list);
  const auto menu = recent.AppSetRecent();
  for (int n = 0; n < 4; ++n) EXPECT_EQ(menu[n].value_or(""), GetParam().list[n]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesTest,
    ::testing::Values(RecentCase{"none", {}, {"", "", "", ""}},
                      RecentCase{"one", {"A"}, {"A", "", "", ""}},
                      RecentCase{"three", {"A", "B", "C"}, {"C", "B", "A", ""}},
                      RecentCase{"fiveDropTheOldest", {"A", "B", "C", "D", "E"}, {"E", "D", "C", "B"}},
                      RecentCase{"listedKeepsItsPlace", {"A", "B", "C", "D", "E", "C"}, {"E", "D", "C", "B"}},
                      RecentCase{"firstAgain", {"A", "B", "B"}, {"B", "A", "", ""}},
                      RecentCase{"caseCounts", {"a", "A"}, {"A", "a", "", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RecentFilesStoreTest, KeptInTheWorkstationApplicationUnderTheirKeys) {
  tests::TempDir dir;
  platform::config::UserSettings settings{dir.path()};
  RecentFiles recent{settings, "DID8\\VIZ0"};
  recent.AppSaveRecent("工事A", "工事A  ");
  EXPECT_EQ(settings.get("DID8\\VIZ0", "Recent Files", "RecentFullPath1"), "工事A");
  EXPECT_EQ(settings.get("DID8\\VIZ0", "Recent Files", "RecentFileName1"), "工事A  ");
}

}  // namespace
}  // namespace estimator::project
