#pragma once
// What a project's hand take-off sheets need of their lock rows, checked on a project made,
// copied or restored: a sheet made there is listed on the main screen, and while one user has
// it open a second user is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "platform/db/connection.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

// The state projects were made in before their lock rows were seeded: twenty list rows, none
// in 手拾い排他, and one sheet "土工事" in use.
inline void makeSheetsWithoutLocks(platform::db::Connection& project) {
  for (int k = 1; k <= 20; ++k)
    project.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 拾い印刷タイトル) SELECT ?1, 0, 0, 0, 0, '', '' "
                 "WHERE NOT EXISTS (SELECT 1 FROM 手拾い一覧 WHERE キー = ?1)",
                 {platform::db::val(k)});
  project.exec("DELETE FROM 手拾い排他");
  project.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = 1, 名称 = '土工事' WHERE キー = 1");
}

// The sheet named name is listed with no holder, "佐藤" takes it and "鈴木" is refused.
inline void expectSheetListedAndLockable(platform::db::Connection& project, const std::string& name) {
  const auto sheets = estimator::earthwork::sheets::usedSheets(project);
  const auto it = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.name == name; });
  ASSERT_NE(it, sheets.end()) << name << " is not listed";
  EXPECT_EQ(it->holder, "");
  ScriptedPrompt prompt;
  estimator::project::SheetHolder holder;
  EXPECT_TRUE(estimator::project::TeHiroi_HaitaTake(project, it->key, "佐藤", holder, prompt));
  EXPECT_FALSE(estimator::project::TeHiroi_HaitaTake(project, it->key, "鈴木", holder, prompt));
  EXPECT_EQ(holder.user, "佐藤");
  EXPECT_EQ(holder.sheetName, name);
  EXPECT_TRUE(estimator::project::TeHiroi_HaitaClear(project, it->key, "佐藤", prompt));
}

}  // namespace tests
