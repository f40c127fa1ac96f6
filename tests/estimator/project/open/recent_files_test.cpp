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
  RecentFiles recent{settings, "DID8\\VIZ0", "(local)"};
};

TEST_P(RecentFilesTest, KeepsFourEntriesMostRecentFirstAndListedOnesInPlace) {
  for (const std::string& p : GetParam().opened) ASSERT_TRUE(recent.AppSaveRecent(p, p + "#file"));
  std::vector<std::string> list;
  for (int n = 1; n <= 4; ++n) {
    const RecentEntry e = recent.entry(n);
    list.push_back(e.fullPath);
    if (!e.fullPath.empty()) {
      EXPECT_EQ(e.fileName, e.fullPath + "#file");
    }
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
  RecentFiles recent{settings, "DID8\\VIZ0", "OFFICE"};
  recent.AppSaveRecent("工事A", "工事A  ");
  EXPECT_EQ(settings.get("DID8\\VIZ0", "Recent Files", "RecentFullPath1"), "工事A");
  EXPECT_EQ(settings.get("DID8\\VIZ0", "Recent Files", "RecentFileName1"), "工事A  ");
  EXPECT_EQ(settings.get("DID8\\VIZ0", "Recent Files", "RecentServer1"), "OFFICE");
}

// One list for every server, each server shown its own: a project is a name on a server, and
// the same name on another server is another project (or none). An entry kept before the
// server was (no RecentServer) shows on every server and takes the server it is opened on.
TEST(RecentFilesServersTest, EachServerShowsItsOwnEntries) {
  tests::TempDir dir;
  platform::config::UserSettings settings{dir.path()};
  settings.set("DID8\\VIZ0", "Recent Files", "RecentFullPath1", "旧");
  settings.set("DID8\\VIZ0", "Recent Files", "RecentFileName1", "旧");
  RecentFiles local{settings, "DID8\\VIZ0", "(local)"}, office{settings, "DID8\\VIZ0", "OFFICE"};
  const auto shown = [](const RecentFiles& r) {
    std::vector<std::string> out;
    for (const auto& c : r.AppSetRecent()) out.push_back(c.value_or(""));
    return out;
  };
  ASSERT_TRUE(local.AppSaveRecent("甲", "甲"));
  ASSERT_TRUE(office.AppSaveRecent("乙", "乙"));
  ASSERT_TRUE(office.AppSaveRecent("甲", "甲"));  // another 甲: the office's
  EXPECT_EQ(shown(local), (std::vector<std::string>{"", "", "甲", "旧"}));
  EXPECT_EQ(shown(office), (std::vector<std::string>{"甲", "乙", "", "旧"}));
  // Case and width of the server's name do not count.
  EXPECT_EQ(shown(RecentFiles{settings, "DID8\\VIZ0", " office "}), shown(office));
  // The old entry opened on the office server becomes the office's, in its place.
  ASSERT_TRUE(office.AppSaveRecent("旧", "旧"));
  EXPECT_EQ(office.entry(4).server, "OFFICE");
  EXPECT_EQ(shown(local), (std::vector<std::string>{"", "", "甲", ""}));
  // Listed on its own server, a project keeps its place.
  ASSERT_TRUE(local.AppSaveRecent("甲", "甲"));
  EXPECT_EQ(local.entry(3).fullPath, "甲");
  EXPECT_EQ(local.entry(1).server, "OFFICE");
}

}  // namespace
}  // namespace estimator::project
