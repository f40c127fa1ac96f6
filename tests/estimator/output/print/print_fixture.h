#pragma once
// A project database with the template's tables, for the print engine's tests, and a prompt
// that records what it was shown.
#include <gtest/gtest.h>

#include <vector>

#include "estimator/data/schema.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace tests::print {

struct RecordingPrompt : estimator::shell::UserPrompt {
  std::vector<estimator::shell::Prompt> shown;
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    shown.push_back(p);
    return estimator::shell::PromptAnswer::Ok;
  }
};

class PrintProject : public ::testing::Test {
 protected:
  void SetUp() override {
    db.execScript(estimator::data::projectScript());
    names.assign({{1, "F", "基礎", 1, 0}, {6, "C", "柱", 2, 0}, {9, "S", "スラブ", 3, 1}});
  }
  // The one row of 印刷情報 with these columns set (the others Null).
  void row(const std::string& columns, std::initializer_list<platform::db::Value> values) {
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
    db.exec("DELETE FROM 印刷情報");
    db.exec("INSERT INTO 印刷情報 (キー, " + columns + ") VALUES (1, " + marks + ")", values);
  }

  tests::TempDir dir;
  platform::db::Connection db{platform::db::Connection::openFile(dir / "project.mdf", false)};
  estimator::shell::element_names::ElementNames names;
  estimator::shell::guide::GuideSettings guide{dir / "VODIRIDA.ini"};
  RecordingPrompt prompt;
};

}  // namespace tests::print
