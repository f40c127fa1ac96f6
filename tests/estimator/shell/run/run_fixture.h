#pragma once
// A project for the run tests: a copy of an empty project made from the template's schema
// (built once per test program, copied per test, so no test sees another's rows), and the fakes
// of what the run talks to, all writing into one log so a test can check the order of events.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "estimator/shell/run/calculation_run.h"
#include "platform/db/connection.h"
#include "tests/support/scripted_prompt.h"
#include "estimator/data/schema.h"
#include "tests/support/temp_dir.h"

namespace tests {

// An empty project with every table of the template, built on first use.
inline const std::filesystem::path& templateProjectFile() {
  static TempDir dir;
  static const std::filesystem::path file = [] {
    const auto f = dir / "Q80_ＲＣ空ＤＢ.mdf";
    auto db = platform::db::Connection::openFile(f, false);
    auto tx = db.begin(platform::db::TxMode::Exclusive);
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
    return f;
  }();
  return file;
}

class ProjectCopy {
 public:
  ProjectCopy() {
    const auto file = dir_ / "Q80_テスト物件.mdf";
    std::filesystem::copy_file(templateProjectFile(), file);
    conn_ = std::make_unique<platform::db::Connection>(platform::db::Connection::openFile(file));
  }
  platform::db::Connection& conn() { return *conn_; }
  // Adds one row with every NOT NULL column filled (1), for tests that only need a table to
  // hold something.
  void addRow(const std::string& table) {
    std::string cols, vals;
    for (const auto row : conn().query("SELECT name FROM pragma_table_info(?1) WHERE \"notnull\" = 1", {table})) {
      cols += (cols.empty() ? "" : ", ") + std::string("\"") + row.text("name") + "\"";
      vals += vals.empty() ? "1" : ", 1";
    }
    if (cols.empty())
      conn().exec("INSERT INTO \"" + table + "\" DEFAULT VALUES");
    else
      conn().exec("INSERT INTO \"" + table + "\" (" + cols + ") VALUES (" + vals + ")");
  }
  std::int64_t count(const std::string& table) {
    return platform::db::asInt(conn().query("SELECT COUNT(*) FROM \"" + table + "\"")[0][0]);
  }

 private:
  TempDir dir_;
  std::unique_ptr<platform::db::Connection> conn_;
};

using Log = std::vector<std::string>;

// A scripted prompt that also logs each box's text as "box <text>".
class LoggingPrompt : public ScriptedPrompt {
 public:
  explicit LoggingPrompt(Log& log) : log_(log) {}
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    log_.push_back("box " + p.text);
    return ScriptedPrompt::show(p);
  }

 private:
  Log& log_;
};

class FakeLocks : public estimator::shell::run::RunLocks {
 public:
  explicit FakeLocks(Log& log) : log_(log) {}
  bool takeRunLock(std::string& refusal) override {
    log_.push_back("take 36");
    if (!refusal_.empty() || failCheck_) {
      refusal = refusal_;
      return false;
    }
    held = true;
    return true;
  }
  void releaseRunLock() override {
    log_.push_back("release 36");
    held = false;
  }
  void refuseWith(std::string text) { refusal_ = std::move(text); }
  void failTheCheck() { failCheck_ = true; }
  bool held = false;

 private:
  Log& log_;
  std::string refusal_;
  bool failCheck_ = false;
};

class FakeHost : public estimator::shell::run::RunHost {
 public:
  explicit FakeHost(Log& log) : log_(log) {}
  int chooseCheckScope() override {
    log_.push_back("choose scope");
    return scope;
  }
  void touchRegister() override {
    log_.push_back("touch register");
    if (failTouch) throw std::runtime_error("DATATBL に書き込めません");
  }
  void BtnEnabledCTL(const std::string& code, int flag) override {
    log_.push_back("BtnEnabledCTL " + code + " " + std::to_string(flag));
  }
  void setBusy(bool busy) override { log_.push_back(busy ? "busy" : "pointer"); }
  void runTimeOpen() override { log_.push_back("runtime open"); }
  void runTimeGrey(int label) override { greyed.push_back(label); }
  void runTimeClose() override { log_.push_back("runtime close"); }
  void processEvents() override { ++events; }
  void printResults() override { log_.push_back("print"); }

  int scope = 1;
  bool failTouch = false;
  std::vector<int> greyed;
  int events = 0;

 private:
  Log& log_;
};

// Counts the bar of each phase and keeps the cancel flag.
class RecordingProgress : public platform::progress::ProgressSink {
 public:
  explicit RecordingProgress(Log& log) : log_(log) {}
  void begin(const std::string& title, int max, bool cancellable) override {
    if (!open_) flag_ = 0;
    open_ = true;
    phases.push_back({title, max, cancellable, 0});
  }
  void setCancellable(bool c) override {
    if (!phases.empty()) phases.back().cancellable = c;
  }
  void item(const std::string& text) override { items.push_back(text); }
  void detail(const std::string&) override {}
  void step() override {
    if (!phases.empty()) ++phases.back().steps;
  }
  void setValue(int) override {}
  void setPercent(int) override {}
  void end() override {
    open_ = false;
    log_.push_back("progress end");
  }
  int cancelFlag() const override { return flag_; }
  void setCancelFlag(int flag) override { flag_ = flag; }

  struct Phase {
    std::string title;
    int max;
    bool cancellable;
    int steps;
  };
  std::vector<Phase> phases;
  std::vector<std::string> items;
  bool open() const { return open_; }

 private:
  Log& log_;
  bool open_ = false;
  int flag_ = 0;
};

}  // namespace tests
