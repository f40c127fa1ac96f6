#pragma once
// What the benchmarks set up alike: a timer, a prompt that answers every box with OK, and an
// empty project file holding every table of the project template.
#include <chrono>
#include <filesystem>
#include <string>

#include "estimator/data/schema.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace bench {

using SteadyClock = std::chrono::steady_clock;

inline double elapsed(SteadyClock::time_point since) {
  return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

class SilentPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
};

// Answers OK and counts the boxes: a bench that must run without any fails when one came.
class CountingPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    ++shown;
    last = p.text;
    return estimator::shell::PromptAnswer::Ok;
  }
  int shown = 0;
  std::string last;
};

// A new project file (any old one at that path is removed) with the template's tables, empty.
inline platform::db::Connection emptyProject(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  platform::db::Connection db = platform::db::Connection::openFile(file, false);
  auto tx = db.begin();
  for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
  tx.commit();
  return db;
}

}  // namespace bench
