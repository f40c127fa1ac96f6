// The closing text of a docking run: one line a ticked item in the run's order, what it brought
// over, a rolled-back item named as failed, and "nothing came over" said when nothing did.
#include <gtest/gtest.h>

#include "estimator/project/imports/docking/docking_summary.h"

namespace estimator::project::imports::docking {
namespace {

TEST(DockingSummary, SaysItemByItemWhatCameOver) {
  struct Case {
    const char* name;
    std::set<int> boxes;
    std::map<int, long long> before, after;
    std::vector<std::string> failed;
    std::set<int> written;
    const char* text;
  };
  const Case cases[] = {
      {"appended and replaced, in the run's order", {14, 7}, {{14, 2}, {7, 1}}, {{14, 5}, {7, 1}}, {}, {7, 14},
       "ドッキングが終了しました。\n基礎基準：置き換え（1 行）\n柱リスト：3 行追加"},
      {"nothing appended", {14, 25}, {{14, 2}, {25, 0}}, {{14, 2}, {25, 0}}, {}, {},
       "ドッキングが終了しました。\n柱リスト：追加なし\n柱拾い：追加なし\n取り込んだデータはありません。"},
      {"a rolled-back item", {14, 15}, {{14, 0}, {15, 0}}, {{14, 0}, {15, 4}}, {"柱リスト"}, {14, 15},
       "ドッキングが終了しました。\n柱リスト：失敗（元のまま）\n梁リスト：4 行追加"},
      {"the whole run rolled back", {7, 14}, {{7, 1}, {14, 2}}, {{7, 1}, {14, 2}}, {""}, {7, 14},
       "ドッキングが終了しました。\n基礎基準：失敗（元のまま）\n柱リスト：失敗（元のまま）\n取り込んだデータはありません。"},
  };
  for (const Case& c : cases) {
    DockingOutcome outcome;
    outcome.failed = c.failed;
    outcome.written = c.written;
    EXPECT_EQ(dockingSummary(c.boxes, c.before, c.after, outcome), c.text) << c.name;
  }
}

}  // namespace
}  // namespace estimator::project::imports::docking
