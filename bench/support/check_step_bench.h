#pragma once
// The frame of a check-step benchmark: a project filled by the bench, each step timed alone
// inside its transaction after the run's initial steps, against the bare SQLite cost of reading
// the step's tables and inserting the same error rows, at the given scale and at twice the rows.
//
// Every figure is the best of several timed runs after one warm-up run, the two sizes taking
// turns, each run starting from the same state (no error rows, the project's pages in the page
// cache):
// - a step: the step alone, inside its transaction (the run's initial steps, which load the marks
//   and settings, are done before, the commit after the clock stops);
// - bare: over the plain C API on a connection of its own, every column of the tables the step
//   reads, in キー order, each text copied out, then the error rows the step wrote, read back
//   beforehand and inserted into the same table of the same file in one transaction (committed
//   after the clock stops, as the step's). Every call is checked.
// Limits: a step ≤ 3 × its bare cost; twice the rows ≤ 2.2 × the time. runCheckBench returns 1
// when one is missed, 2 when a run fails.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/checks/check_context.h"
#include "estimator/checks/initial_check.h"
#include "estimator/data/seed.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/width.h"

namespace bench::checks {

using platform::db::Connection;

inline estimator::checks::ErrorDefinitions definitions() {
  std::vector<estimator::checks::ErrorDefinition> rows;
  const auto seed = estimator::data::seedOf("ＲＣエラーファイル", "エラーＦ");
  for (const auto& r : seed->rows)
    rows.push_back({r[0].value_or(""), r[1].value_or(""), r[2].value_or(""), r[3].value_or(""), r[4].value_or(""), r[5].value_or("")});
  return estimator::checks::ErrorDefinitions(rows);
}

struct Step {
  const char* name;
  std::vector<const char*> tables;  // what the step reads, in the order it reads them
  std::function<void(estimator::checks::CheckContext&)> run;
  // Settings of this configuration, written before the run's initial steps read them.
  std::function<void(Connection&)> prepare = {};
};

inline std::string padLeft(const std::string& s, std::size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}
inline std::string padRight(const std::string& s, std::size_t width) {
  return s + std::string(width > s.size() ? width - s.size() : 0, ' ');
}

// Rows of named text fields into the tables of a project, one prepared statement per table and
// column list.
class RowAdder {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  explicit RowAdder(Connection& db) : db_(db) {}
  void add(const std::string& table, const Fields& fields) {
    std::string key = table, names, marks;
    for (const auto& [name, value] : fields) {
      key += '|' + name;
      names += (names.empty() ? "" : ", ") + name;
      marks += marks.empty() ? "?" : ", ?";
    }
    auto it = statements_.find(key);
    if (it == statements_.end())
      it = statements_.emplace(key, db_.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")")).first;
    std::vector<platform::db::Value> values;
    for (const auto& field : fields) values.emplace_back(field.second);
    it->second.executeWith(values);
  }

 private:
  Connection& db_;
  std::map<std::string, platform::db::Statement> statements_;
};

using ErrorRow = std::vector<std::optional<std::string>>;  // the ten columns of エラーリスト

// A bare connection to the project; every call is checked.
class Bare {
 public:
  explicit Bare(const std::filesystem::path& file) {
    check(sqlite3_open(file.c_str(), &db_), "open");
    check(sqlite3_create_collation(db_, "jtext", SQLITE_UTF8, nullptr,
                                   [](void*, int n1, const void* a, int n2, const void* b) {
                                     return std::string_view(static_cast<const char*>(a), n1)
                                         .compare(std::string_view(static_cast<const char*>(b), n2));
                                   }),
          "collation");
    exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
  }
  ~Bare() { sqlite3_close(db_); }

  void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }
  // Every column of the table's rows in キー order, each text copied out; the bytes read.
  std::size_t read(const char* table) {
    // The file names its tables and columns with half-width ASCII, as the connection writes them.
    sqlite3_stmt* st = prepare(platform::text::fullAsciiToHalf(std::string("SELECT * FROM ") + table + " ORDER BY キー"));
    std::size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (const unsigned char* t = sqlite3_column_text(st, c))
          bytes += std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st, c))).size();
    sqlite3_finalize(st);
    check(rc == SQLITE_DONE ? SQLITE_OK : rc, table);
    return bytes;
  }
  // Inserts the rows in a transaction left open (the caller commits).
  void insert(const std::vector<ErrorRow>& rows) {
    exec("BEGIN IMMEDIATE");
    sqlite3_stmt* st = prepare(
        "INSERT INTO エラーリスト (区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const ErrorRow& r : rows) {
      for (int c = 0; c < 10; ++c) {
        const auto& v = r[static_cast<std::size_t>(c)];
        check(v ? sqlite3_bind_text(st, c + 1, v->data(), static_cast<int>(v->size()), SQLITE_STATIC) : sqlite3_bind_null(st, c + 1),
              "bind");
      }
      check(sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR, "insert");
      check(sqlite3_reset(st), "reset");
    }
    sqlite3_finalize(st);
  }

 private:
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), sql.c_str());
    return st;
  }
  void check(int rc, const char* what) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("bare: ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
  }
  sqlite3* db_ = nullptr;
};

struct Figures {
  double step = 1e9, bare = 1e9;  // the best run of each
  int errors = 0;
};

// Fills an empty project with the rows of the given scale.
using Fill = std::function<void(Connection&, int scale)>;

class Project {
 public:
  Project(const std::filesystem::path& folder, const std::string& name, int scale, const Fill& fill)
      : file_(folder / (name + "_" + std::to_string(scale) + ".vdd")), db_(bench::emptyProject(file_)), defs_(definitions()) {
    auto tx = db_.begin();
    fill(db_, scale);
    tx.commit();
  }

  // One timed run of the step and one of its bare cost, both from no error rows.
  void measure(const Step& step, Figures& f) {
    platform::progress::NullProgress progress;
    estimator::checks::CheckState state;
    estimator::checks::ErrorListWriter writer(db_, defs_, false);
    estimator::checks::CheckContext ctx{db_, progress, state, writer, 0};
    {
      auto tx = db_.begin(platform::db::TxMode::Immediate);
      if (step.prepare) step.prepare(db_);
      estimator::checks::Syoki_Main(ctx, false);
      db_.exec("DELETE FROM エラーリスト");
      tx.commit();
    }
    {
      auto tx = db_.begin(platform::db::TxMode::Immediate);
      const auto start = bench::SteadyClock::now();
      step.run(ctx);
      f.step = std::min(f.step, bench::elapsed(start));
      tx.commit();
    }

    std::vector<ErrorRow> rows;
    db_.each("SELECT 区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート FROM エラーリスト ORDER BY rowid", {},
             [&](const platform::db::RowView& r) {
               ErrorRow row;
               for (std::size_t c = 0; c < 10; ++c) {
                 const auto v = r[c];
                 row.push_back(platform::db::isNull(v) ? std::nullopt : std::optional<std::string>(platform::db::asText(v)));
               }
               rows.push_back(std::move(row));
               return true;
             });
    f.errors = static_cast<int>(rows.size());
    db_.exec("DELETE FROM エラーリスト");

    Bare bare(file_);
    const auto start = bench::SteadyClock::now();
    std::size_t bytes = 0;
    for (const char* table : step.tables) bytes += bare.read(table);
    bare.insert(rows);
    f.bare = std::min(f.bare, bench::elapsed(start));
    bare.exec("COMMIT");
    if (bytes == 0) throw std::runtime_error("bare: no rows read");
  }

 private:
  std::filesystem::path file_;
  Connection db_;
  estimator::checks::ErrorDefinitions defs_;
};

// Usage of a bench built on it: <program> [scale] [runs] [folder]; name names the project files.
inline int runCheckBench(int argc, char** argv, const std::string& name, const Fill& fill, const std::vector<Step>& steps) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  // The projects go in a work folder of the run's own, removed with them when the run ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_" + name);
  std::vector<Figures> one(steps.size()), two(steps.size());
  try {
    Project single(work.path(), name, scale, fill), twice(work.path(), name, 2 * scale, fill);
    // The first round warms the page cache and the allocator and is not counted. The two sizes
    // take turns, so that both see the machine as it is at the time.
    for (int round = 0; round <= runs; ++round)
      for (std::size_t i = 0; i < steps.size(); ++i)
        for (auto [project, figures] : {std::pair{&single, &one}, std::pair{&twice, &two}}) {
          Figures f;
          project->measure(steps[i], f);
          if (round == 0) continue;
          Figures& best = (*figures)[i];
          best.step = std::min(best.step, f.step);
          best.bare = std::min(best.bare, f.bare);
          best.errors = f.errors;
        }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("best of %d runs after a warm-up; a step: the step in its transaction; bare: reading every column of its\n"
              "tables in キー order and inserting the same error rows in one transaction; neither counts the commit\n",
              runs);
  bool ok = true;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const double ratio = one[i].step / one[i].bare, growth = two[i].step / one[i].step;
    const bool pass = ratio <= 3 && growth <= 2.2 && one[i].errors > 0 && two[i].errors > one[i].errors;
    ok = ok && pass;
    std::printf("%-11s scale %d: %.3f s, %d error rows; bare %.3f s; %.2f x bare (limit 3); twice the rows: %.3f s, %d error rows, "
                "%.2f x the time (limit 2.2) [bare %.2f x]: %s\n",
                steps[i].name, scale, one[i].step, one[i].errors, one[i].bare, ratio, two[i].step, two[i].errors, growth,
                two[i].bare / one[i].bare, pass ? "pass" : "MISS");
  }
  return ok ? 0 : 1;
}

}  // namespace bench::checks
