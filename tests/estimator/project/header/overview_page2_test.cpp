// Overview page 2 without its screen: the mark of a change of standard is refused while any
// screen lock of the project but the page's own is held, and the refusal names the lock as the
// system spells it, whatever the database layer makes of the column's name.
#include <gtest/gtest.h>

#include <iterator>

#include "estimator/project/header/overview_page2.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// The lock columns a change of standard must not run beside, by position in 物件排他 (概要２, the
// page's own, left out), in the system's spelling: full-width digits and letters stay full-width.
constexpr const char* kBlockingColumns[] = {
    "概要１",       "概要３",         "概要４",     "概要５",     "概要６",         "階基準",     "基礎基準",
    "柱基準",       "梁基準",         "床基準",     "壁基準",     "階段基準",       "基礎リスト", "柱リスト",
    "梁リスト",     "床一般リスト",   "床汎用リスト", "礎版ハンチリスト", "壁リスト", "地下壁リスト", "建具リスト",
    "階段リスト",   "雑資料リスト",   "基礎拾い",   "柱拾い",     "梁拾い",         "床１本拾い", "礎版資料拾い",
    "スラブ資料拾い", "壁拾い",       "壁式拾い",   "階段拾い",   "雑資料拾い",     "雑拾い",     "計算",
    "条件設定",     "印刷",           "ドッキング", "仕上建具取込", "伏図入力"};
static_assert(std::size(kBlockingColumns) == 40);

// The project's lock row, as every project has it.
platform::db::Connection projectWithLockRow(tests::ServerFixture& f) {
  auto project = f.project();
  if (project.query("SELECT 1 FROM 物件排他").empty()) project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  return project;
}

class StandardChangeRefused : public ::testing::TestWithParam<const char*> {};
TEST_P(StandardChangeRefused, NamesTheHeldLockAsSpelt) {
  tests::ServerFixture f;
  auto project = projectWithLockRow(f);
  project.exec("UPDATE 物件排他 SET \"" + std::string(GetParam()) + "\" = '佐藤'");
  const auto refusal = h::markStandardChange(project, "admin");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(*refusal, "ユーザー名： ｢佐藤｣ が ｢" + std::string(GetParam()) + "｣ 画面を編集中です。");
  // Refused before the mark.
  EXPECT_EQ(platform::db::asText(project.query("SELECT 計算基準変更 FROM 物件排他")[0][0]), "");
}
INSTANTIATE_TEST_SUITE_P(EveryLockColumn, StandardChangeRefused, ::testing::ValuesIn(kBlockingColumns),
                         [](const auto& info) { return "Position" + std::to_string(info.index < 1 ? 1 : info.index + 2); });

TEST(StandardChange, ThePagesOwnAndTheLaterLocksDoNotRefuse) {
  tests::ServerFixture f;
  auto project = projectWithLockRow(f);
  project.exec("UPDATE 物件排他 SET 概要２ = '佐藤', 伏図出力 = '佐藤', 雑拾いＡ = '佐藤'");
  EXPECT_FALSE(h::markStandardChange(project, "admin"));
  EXPECT_EQ(platform::db::asText(project.query("SELECT 計算基準変更 FROM 物件排他")[0][0]), "admin");
}

}  // namespace
