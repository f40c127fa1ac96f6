// The one adapter of the element steps: the step's rows committed and its notes shown once after;
// a step that throws leaves none of its rows, inside a caller's transaction as outside, and the
// caller's earlier rows stay; a step without notes shows nothing.
#include "estimator/calc/common/element_step.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

using estimator::calc::common::runElementStep;

class ElementStep : public testing::Test {
 protected:
  void writeRow(std::int64_t serial) { project.conn().exec("INSERT INTO 高所 (連番) VALUES (?1)", {serial}); }
  std::int64_t rows() { return project.count("高所"); }

  tests::ProjectCopy project;
  tests::ScriptedPrompt prompt;
};

TEST_F(ElementStep, CommitsItsRowsThenShowsItsNotesOnce) {
  std::int64_t rowsWhenShown = -1;
  struct CountingPrompt : tests::ScriptedPrompt {
    std::function<void()> onShow;
    estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
      onShow();
      return ScriptedPrompt::show(p);
    }
  } counting;
  counting.onShow = [&] { rowsWhenShown = project.conn().inTransaction() ? -2 : rows(); };
  runElementStep(project.conn(), counting, [&] {
    writeRow(1);
    return std::string("記号 C1  階コード 3 のリストがありません");
  });
  ASSERT_EQ(counting.shown.size(), 1u);
  EXPECT_EQ(counting.shown[0].title, "計算実行エラー");
  EXPECT_EQ(counting.shown[0].text, "記号 C1  階コード 3 のリストがありません");
  EXPECT_EQ(rowsWhenShown, 1);  // shown after the commit
}

TEST_F(ElementStep, NoNotesNoMessage) {
  runElementStep(project.conn(), prompt, [&] {
    writeRow(1);
    return std::string();
  });
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(rows(), 1);
}

TEST_F(ElementStep, AThrowLeavesNothingOfTheStepOnItsOwn) {
  EXPECT_THROW(runElementStep(project.conn(), prompt,
                              [&]() -> std::string {
                                writeRow(1);
                                throw std::runtime_error("柱基準の継手階高が 0 です");
                              }),
               std::runtime_error);
  EXPECT_FALSE(project.conn().inTransaction());
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ElementStep, AThrowInsideTheCallersTransactionUndoesOnlyTheStep) {
  auto tx = project.conn().begin(platform::db::TxMode::Immediate);
  writeRow(1);  // an earlier step's row
  EXPECT_THROW(runElementStep(project.conn(), prompt,
                              [&]() -> std::string {
                                writeRow(2);
                                throw std::runtime_error("物件概要６の鉄筋大（定尺長さ）が 0 です");
                              }),
               std::runtime_error);
  ASSERT_TRUE(project.conn().inTransaction());
  EXPECT_EQ(rows(), 1);
  runElementStep(project.conn(), prompt, [&] {
    writeRow(3);
    return std::string();
  });
  tx.commit();
  EXPECT_EQ(platform::db::asInt(project.conn().query("SELECT SUM(連番) FROM 高所")[0][0]), 4);
}

}  // namespace
