/*
 * Builds the sheet tables from the template's own statements, so tests run on its schema and not
 * on a copy. createSheetTables makes and fills them in one transaction. SheetDb does this before a
 * derived test class initialises its own members, so these can already allocate sheets.
 */
#pragma once
// A project database with the hand take-off tables of the template, the twenty list and lock
// rows free, as a new project has them.
#include <map>
#include <string>

#include "estimator/data/schema.h"
#include "estimator/earthwork/sheets/sheet_key.h"
#include "platform/db/connection.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace tests {

inline void createTemplateTable(platform::db::Connection& c, const std::string& table) {
  // Filled on the first call and shared by later ones; an unknown table name throws below instead
  // of running an empty statement.
  static const auto statements = [] {
    std::map<std::string, std::string> m;
    for (auto& def : estimator::data::tableDefinitions(estimator::data::templateName())) m[def.name] = def.statement;
    return m;
  }();
  auto it = statements.find(table);
  if (it == statements.end()) throw std::runtime_error("the template has no " + table);
  c.exec(it->second);
}

inline void createSheetTables(platform::db::Connection& c) {
  auto tx = c.begin();
  for (const char* t : {"手拾い一覧", "手拾い排他", "手拾い編集", "手拾い編集科目"}) createTemplateTable(c, t);
  for (int n = 1; n <= estimator::earthwork::sheets::kSheetCount; ++n) {
    const estimator::earthwork::sheets::SheetKey key(n);
    createTemplateTable(c, estimator::earthwork::sheets::sheetTable(key));
    createTemplateTable(c, estimator::earthwork::sheets::accountTable(key));
    c.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 拾い印刷タイトル)"
           " VALUES (?1, 0, 0, 0, 0, '', '')",
           {platform::db::val(n)});
    c.exec("INSERT INTO 手拾い排他 (キー, ユーザー名) VALUES (?1, '')", {platform::db::val(n)});
  }
  tx.commit();
}

struct SheetDb {
  SheetDb() { createSheetTables(db); }
  // Must stay declared before db, whose path comes from it; destruction runs in reverse, so the
  // connection goes before the directory.
  TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
  ScriptedPrompt prompt;
};

}  // namespace tests
