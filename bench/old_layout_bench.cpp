// The upgrade of an older-layout project of 50,000 list and sheet rows (every later column and
// table missing, the star lengths of text) and the import copy of a version-3.0 project of
// 50,000 rows into the template. Checks what each writes and exits non-zero when the upgrade
// takes more than 5 s or the import more than 10 s; prints rows per second.
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// 50,000 rows over the lists and sheets that gain fields.
void fill(Connection& db, const std::map<std::string, int>& rows) {
  auto tx = db.begin();
  for (const auto& [table, n] : rows) {
    platform::db::Statement st = db.prepare("INSERT INTO \"" + table + "\" (キー) VALUES (?1)");
    for (int i = 1; i <= n; ++i) st.executeWith({Value(std::int64_t{i})});
  }
  tx.commit();
}

const std::map<std::string, int> kRows = {{"柱リスト", 10000}, {"基礎リスト", 10000}, {"壁リスト", 10000},
                                          {"雑拾い", 10000}, {"床１本拾い", 10000}};

}  // namespace

int main() {
  tests::TempDir dir;
  const fs::path root = dir.path() / "root";
  estimator::data::buildServerRoot(root);
  const std::string kind(estimator::data::templateName());
  int failures = 0;

  // The upgrade.
  const fs::path project = dir.path() / "old.mdf";
  fs::copy_file(estimator::data::templateFile(root), project);
  {
    Connection db = Connection::openFile(project, true);
    std::map<std::string, std::vector<std::string>> columns;
    for (const auto& step : estimator::data::upgradeSteps(kind)) {
      for (const auto& a : estimator::data::addedColumns(step)) columns[a.table].push_back(a.column);
      if (const auto* c = std::get_if<estimator::data::CreateTable>(&step); c && db.tableExists(c->table))
        db.exec("DROP TABLE \"" + c->table + "\"");
    }
    // Each table made again without its later columns.
    for (const auto& [table, cols] : columns) {
      if (!db.tableExists(table)) continue;
      std::set<std::string> without;
      for (const auto& c : cols) without.insert(estimator::data::nameKey(c));
      const auto def = estimator::data::tableDefinition(kind, table);
      std::string defs;
      for (const auto& c : def->columns)
        if (!without.contains(estimator::data::nameKey(c.name))) defs += (defs.empty() ? "" : ", ") + ("\"" + c.name + "\" " + c.definition);
      db.exec("DROP TABLE \"" + table + "\"");
      db.exec("CREATE TABLE \"" + table + "\" (" + defs + ")");
    }
    fill(db, kRows);
    const auto start = std::chrono::steady_clock::now();
    estimator::data::upgrade(db, kind);
    const double took = seconds(start);
    const auto filled = platform::db::asInt(db.query("SELECT count(*) FROM 柱リスト WHERE 拘束筋長さ = '    '")[0][0]);
    const bool due = !estimator::data::dueSteps(db, kind).empty();
    std::printf("upgrade of 50,000 rows: %.2f s (%.0f rows/s)\n", took, 50000 / took);
    if (filled != 10000 || due) std::printf("FAIL: the upgrade left rows unfilled or steps due\n"), ++failures;
    if (took > 5.0) std::printf("FAIL: upgrade over 5 s\n"), ++failures;
  }

  // The import copy of a version-3.0 project.
  {
    const fs::path oldFile = dir.path() / "Q30_bench.mdf";
    std::vector<std::string> tables = estimator::project::convert::Table_NameSet(30);
    {
      Connection old = tests::convert::makeOldDatabase(oldFile, kind, tables);
      fill(old, kRows);
      old.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 0)");
    }
    const fs::path target = dir.path() / "new.mdf";
    fs::copy_file(estimator::data::templateFile(root), target);
    platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "bench");
    estimator::project::standards_copy::CatalogueMasters masters(catalogue);
    Connection db = Connection::openFile(target, true);
    auto source = estimator::project::convert::openOldDatabaseFile(oldFile);
    const auto start = std::chrono::steady_clock::now();
    {
      auto tx = db.begin(platform::db::TxMode::Immediate);
      estimator::project::convert::Bukken_ConvInCopy(db, *source, 30, masters, {});
      tx.commit();
    }
    const double took = seconds(start);
    const auto copied = platform::db::asInt(db.query("SELECT count(*) FROM 壁リスト")[0][0]);
    std::printf("import of a 3.0 project of 50,000 rows: %.2f s (%.0f rows/s)\n", took, 50000 / took);
    if (copied != 10000) std::printf("FAIL: %lld wall rows copied\n", static_cast<long long>(copied)), ++failures;
    if (took > 10.0) std::printf("FAIL: import over 10 s\n"), ++failures;
  }
  return failures ? 1 : 0;
}
