// The upgrade of an older-layout project (every later column and table missing, the star lengths
// of text) whose lists and sheets hold the given number of rows (50,000 unless told), every field
// filled, against its baseline: a bare rewrite of the same tables on a copy of the same file (each
// made again with the upgraded columns, its rows copied with the fills, in one transaction). Both
// results are checked: the same columns, the same rows to the field, no step due. Then the import
// copy of a version-3.0 project of as many rows into the template, and the export of a current
// project of as many rows to 3.0 against the statements the old version's copy ran between the
// two databases. Exits non-zero when a check fails, the upgrade or the export takes more than
// three times its baseline or the import more than 10 s per 50,000 rows; prints the times and
// rows per second.
// Usage: bench_old_layout [rows]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "bench/filled_rows.h"
#include "estimator/data/builder.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_export.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"
#include "platform/text/width.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;

namespace {

constexpr double kRatioLimit = 3.0;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The rows over the lists and sheets that gain fields, every column of each filled.
void fill(Connection& db, const std::map<std::string, int>& rows) {
  auto tx = db.begin();
  for (const auto& [table, n] : rows) bench::fillRows(db, table, n);
  tx.commit();
}

std::map<std::string, int> rowsOver(int total) {
  std::map<std::string, int> m;
  for (const char* t : {"柱リスト", "基礎リスト", "壁リスト", "雑拾い", "床１本拾い"}) m[t] = total / 5;
  return m;
}

// The bare rewrite: each filled table made again with the columns the upgrade gives it (in the
// order it gives them) and its rows copied with the fills the upgrade writes, in one transaction.
void bareRewrite(Connection& db, const std::string& kind, const std::map<std::string, int>& rows) {
  auto tx = db.begin(platform::db::TxMode::Immediate);
  for (const auto& [table, n] : rows) {
    const auto def = estimator::data::tableDefinition(kind, table);
    std::vector<std::string> existing = db.columnNames(table);
    std::string defs, targets, sources;
    std::vector<Value> fills;
    auto definition = [&](const std::string& column) {
      for (const auto& c : def->columns)
        if (estimator::data::nameKey(c.name) == estimator::data::nameKey(column)) return c.definition;
      return std::string();
    };
    for (const std::string& e : existing) {
      defs += (defs.empty() ? "\"" : ", \"") + e + "\" " + definition(e);
      targets += (targets.empty() ? "\"" : ", \"") + e + "\"";
      sources += (sources.empty() ? "\"" : ", \"") + e + "\"";
    }
    for (const auto& step : estimator::data::upgradeSteps(kind))
      for (const auto& a : estimator::data::addedColumns(step)) {
        if (estimator::data::nameKey(a.table) != estimator::data::nameKey(table)) continue;
        const std::string name = platform::text::fullAsciiToHalf(a.column);
        defs += ", \"" + name + "\" " + definition(a.column);
        if (!a.fill || platform::db::isNull(*a.fill)) continue;
        fills.push_back(*a.fill);
        targets += ", \"" + name + "\"";
        sources += ", ?" + std::to_string(fills.size());
      }
    const std::string t = platform::text::fullAsciiToHalf(table);
    db.exec("CREATE TABLE \"" + t + "__bare\" (" + defs + ")");
    db.exec("INSERT INTO \"" + t + "__bare\" (" + targets + ") SELECT " + sources + " FROM \"" + t + "\"", fills);
    db.exec("DROP TABLE \"" + t + "\"");
    db.exec("ALTER TABLE \"" + t + "__bare\" RENAME TO \"" + t + "\"");
    (void)n;
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::max(5, std::atoi(argv[1])) : 50000;
  const auto kRows = rowsOver(total);
  tests::TempDir dir;
  const fs::path root = dir.path() / "root";
  estimator::data::buildServerRoot(root);
  const std::string kind(estimator::data::templateName());
  int failures = 0;

  // The older layout, filled.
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
  }
  const fs::path bare = dir.path() / "bare.mdf";
  fs::copy_file(project, bare);

  // By turns: the baseline, the upgrade.
  double baseline = 0;
  {
    Connection db = Connection::openFile(bare, true);
    const auto start = std::chrono::steady_clock::now();
    bareRewrite(db, kind, kRows);
    baseline = seconds(start);
  }
  double took = 0;
  {
    Connection db = Connection::openFile(project, true);
    const auto start = std::chrono::steady_clock::now();
    estimator::data::upgrade(db, kind);
    took = seconds(start);
    if (!estimator::data::dueSteps(db, kind).empty()) std::printf("FAIL: steps still due after the upgrade\n"), ++failures;
    // The rows of the filled tables as the bare rewrite has them, to the field.
    db.attachFile(bare, "bare");
    for (const auto& [table, n] : kRows) {
      const std::string t = "\"" + platform::text::fullAsciiToHalf(table) + "\"";
      const auto up = db.columnNames(table);
      const auto count = platform::db::asInt(db.query("SELECT count(*) FROM " + t)[0][0]);
      const auto differing = platform::db::asInt(
          db.query("SELECT count(*) FROM (SELECT * FROM main." + t + " EXCEPT SELECT * FROM bare." + t + ")")[0][0]);
      const auto bareColumns = platform::db::asInt(db.query("SELECT count(*) FROM pragma_table_info(?1, 'bare')",
                                                            {Value(platform::text::fullAsciiToHalf(table))})[0][0]);
      if (count != n || differing != 0 || bareColumns != static_cast<std::int64_t>(up.size()))
        std::printf("FAIL: %s: %lld rows, %lld differing from the bare rewrite, %zu columns against %lld\n", table.c_str(),
                    static_cast<long long>(count), static_cast<long long>(differing), up.size(),
                    static_cast<long long>(bareColumns)),
            ++failures;
    }
    const auto blank = platform::db::asInt(db.query("SELECT count(*) FROM 柱リスト WHERE 拘束筋長さ = '    '")[0][0]);
    if (blank != kRows.at("柱リスト")) std::printf("FAIL: the upgrade left rows unfilled\n"), ++failures;
    db.detachDatabase("bare");
    if (platform::db::asText(db.query("PRAGMA integrity_check")[0][0]) != "ok")
      std::printf("FAIL: the upgraded file does not pass the integrity check\n"), ++failures;
  }
  std::printf("upgrade of %d rows: %.2f s (%.0f rows/s); bare rewrite %.2f s; ratio %.2f\n", total, took, total / took,
              baseline, took / baseline);
  if (took > kRatioLimit * baseline) std::printf("FAIL: upgrade over %.0f× its baseline\n", kRatioLimit), ++failures;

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
    const double imported = seconds(start);
    const auto copied = platform::db::asInt(db.query("SELECT count(*) FROM 壁リスト")[0][0]);
    std::printf("import of a 3.0 project of %d rows: %.2f s (%.0f rows/s)\n", total, imported, total / imported);
    if (copied != kRows.at("壁リスト")) std::printf("FAIL: %lld wall rows copied\n", static_cast<long long>(copied)), ++failures;
    if (imported > 10.0 * total / 50000) std::printf("FAIL: import over %.0f s\n", 10.0 * total / 50000), ++failures;
  }

  // The export of a current project of as many rows to 3.0, by turns with its baseline: the
  // statements the old version's copy ran between the two databases (the letter rule a CASE, the
  // cuts substr), on the same rows into the same template. Both files compared to the field.
  {
    namespace ol = estimator::data::old_layout;
    const fs::path current = dir.path() / "current.mdf";
    fs::copy_file(estimator::data::templateFile(root), current);
    {
      Connection db = Connection::openFile(current, true);
      fill(db, kRows);
      db.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 0)");
    }
    const fs::path statements = dir.path() / "Q30_statements.mdf", exported = dir.path() / "Q30_exported.mdf";
    fs::copy_file(ol::templateFile(root, 30), statements);
    fs::copy_file(ol::templateFile(root, 30), exported);
    double byStatements = 0;
    {
      Connection db = Connection::openFile(statements, true);
      db.attachFile(current, "cur");
      const auto start = std::chrono::steady_clock::now();
      auto tx = db.begin(platform::db::TxMode::Immediate);
      for (const auto& [table, n] : kRows) {
        const ol::OldTable& t = *ol::table(30, table);
        std::string into, select;
        for (const ol::OldColumn& c : t.columns) {
          into += (into.empty() ? "\"" : ", \"") + c.name + "\"";
          std::string e = c.from.empty() ? "'" + c.blank + "'" : "\"" + c.from + "\"";
          if (c.letterRule) e = "CASE WHEN " + e + " IN ('A','B','C','D','E','F','G','H','I','J','K') THEN '0' ELSE " + e + " END";
          if (c.cutCharacters) e = "substr(" + e + ", 1, " + std::to_string(c.cutCharacters) + ")";
          select += (select.empty() ? "" : ", ") + e;
        }
        db.exec("INSERT INTO \"" + t.name + "\" (" + into + ") SELECT " + select + " FROM cur.\"" + t.name + "\"");
        (void)n;
      }
      tx.commit();
      byStatements = seconds(start);
      db.detachDatabase("cur");
    }
    double took = 0;
    {
      Connection target = Connection::openFile(exported, true);
      Connection source = Connection::openReader(current);
      tests::ScriptedPrompt prompt;
      const auto start = std::chrono::steady_clock::now();
      auto snapshot = source.begin();
      auto tx = target.begin(platform::db::TxMode::Exclusive);
      estimator::project::convert::Bukken_ConvOutCopy(target, source, 30, {}, prompt);
      tx.commit();
      snapshot.rollback();
      took = seconds(start);
      target.attachFile(statements, "st");
      for (const auto& [table, n] : kRows) {
        const std::string t = "\"" + platform::text::fullAsciiToHalf(table) + "\"";
        const auto count = platform::db::asInt(target.query("SELECT count(*) FROM main." + t)[0][0]);
        const auto differing = platform::db::asInt(target.query("SELECT (SELECT count(*) FROM (SELECT * FROM main." + t +
                                                                " EXCEPT SELECT * FROM st." + t + ")) + (SELECT count(*) FROM (SELECT * FROM st." +
                                                                t + " EXCEPT SELECT * FROM main." + t + "))")[0][0]);
        if (count != n || differing != 0)
          std::printf("FAIL: %s: %lld rows exported, %lld differing from the statements' copy\n", table.c_str(),
                      static_cast<long long>(count), static_cast<long long>(differing)),
              ++failures;
      }
    }
    std::printf("export of %d rows to 3.0: %.2f s (%.0f rows/s); the old version's statements %.2f s; ratio %.2f\n", total, took,
                total / took, byStatements, took / byStatements);
    if (took > kRatioLimit * byStatements) std::printf("FAIL: export over %.0f× its baseline\n", kRatioLimit), ++failures;
  }
  return failures ? 1 : 0;
}
