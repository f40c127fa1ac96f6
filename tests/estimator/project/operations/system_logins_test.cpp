// The lines of the system login information.
#include <gtest/gtest.h>

#include "estimator/project/operations/system_logins.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::project::operations {
namespace {

TEST(SystemLogins, OneLinePerRowWithTheNamesAsShown) {
  tests::ManagerServer server;  // 山田, no project
  server.holds("鈴木", 101, "Q80_甲", "Q80_乙");
  server.holds("佐藤", 1, "Q80_", "");
  auto basic = server.basicInfo();
  const auto lines = systemLogins(basic);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].user, "山田");
  EXPECT_EQ(lines[0].files, "   ");  // no project, no reference: three blanks
  EXPECT_EQ(lines[1].files, "甲 乙");
  EXPECT_EQ(lines[1].activity, "物件管理～複写 作業中");
  EXPECT_EQ(lines[2].files, "Q80_  ");  // four characters stay as they are
  EXPECT_EQ(shownFileName("Q80_ABC"), "ABC");
}

// The remarks and the colour of the project list hold the bare project name (109, 110): the
// four characters cut off are characters, never bytes of one.
TEST(SystemLogins, TheNameIsCutByCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"甲乙丙丁", "甲乙丙丁"},      // four characters stay
      {"甲乙", "甲乙"},              // fewer than four stay
      {"東京ビル新築", "新築"},      // the first four go
      {"Q80_新築工事", "新築工事"},  // the prefix goes
      {"", " "},                     // nothing shows one blank
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(shownFileName(stored), shown) << stored;
}

}  // namespace
}  // namespace estimator::project::operations
