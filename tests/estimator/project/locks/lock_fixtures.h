#pragma once
// Small databases for the lock, register and login tests: the tables of ＲＣ基本情報 (from the
// builder's schema) and the two lock tables of a project (from the template's schema); and a
// listing of the boxes a scripted prompt was shown.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

// Every box shown, one line each, for failure messages.
inline std::string shownTexts(const ScriptedPrompt& prompt) {
  std::string all;
  for (const auto& p : prompt.shown) all += "[" + p.title + "] " + p.text + "\n";
  return all;
}

// The tables of ＲＣ基本情報 as the server-root builder creates them.
inline void createBasicInfoTables(platform::db::Connection& c) { c.execScript(estimator::data::masterScript("ＲＣ基本情報")); }

// 物件排他 and エラー排他 as the project template defines them, with the row a new project gets
// (キー 1, every lock free).
inline void createProjectLockTables(platform::db::Connection& c) {
  for (const char* table : {"物件排他", "エラー排他"}) {
    auto def = estimator::data::tableDefinition(estimator::data::templateName(), table);
    if (!def) throw std::runtime_error(std::string("the template has no ") + table);
    c.exec(def->statement);
  }
  c.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
}

// The hand take-off sheet tables of the project template (手拾い一覧, 手拾い排他).
inline void createHandTakeoffLockTables(platform::db::Connection& c) {
  for (const char* table : {"手拾い一覧", "手拾い排他"}) {
    auto def = estimator::data::tableDefinition(estimator::data::templateName(), table);
    if (!def) throw std::runtime_error(std::string("the template has no ") + table);
    c.exec(def->statement);
  }
}

}  // namespace tests
