/*
 * Puts scripted message boxes in place of the real ones and checks that calls on the shared prompt
 * arrive there with the expected title, text, icon and buttons, and that the scripted answers come
 * back as the prompt's own. The script object has to exist before the prompt is called, since its
 * expectations are what the calls are matched against.
 */
#include "estimator/shell/ui_bridge/message_prompt.h"

#include <gtest/gtest.h>

#include "ui/testing/scripted_messages.h"

using namespace estimator::shell;
using namespace estimator::shell::ui_bridge;

TEST(MessagePrompt, EngineBoxesReachTheMessageServiceUnchanged) {
  ui::ScriptedMessages boxes;
  boxes.expect({"確認", "使用中です", ui::Icon::Exclamation, ui::Buttons::Ok});
  boxes.expect({"エラーメッセージ", "disk I/O error", ui::Icon::Critical, ui::Buttons::Ok});
  // Belongs to the dbError call that passes true: the box says "locked" rather than the "database
  // is locked" handed in, under a half-width title.
  boxes.expect({"ｴﾗｰﾒｯｾｰｼﾞ", "locked", ui::Icon::Critical});
  boxes.expect({"確認", "削除しますか", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
  boxes.expect({"", "続けますか", ui::Icon::None, ui::Buttons::OkCancel}, ui::Answer::Cancel);

  UserPrompt& p = messagePrompt();
  p.refuse("使用中です");
  p.dbError("disk I/O error");
  p.dbError("database is locked", true);
  EXPECT_FALSE(p.askYesNo("削除しますか"));
  EXPECT_EQ(p.show({"", "続けますか", PromptIcon::None, PromptButtons::OkCancel}), PromptAnswer::Cancel);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST(MessagePrompt, DefaultAnswerIsPassedOn) {
  ui::ScriptedMessages boxes;
  boxes.expect({"確認", "行を削除しますか"}, ui::Answer::Yes);
  messagePrompt().show({"確認", "行を削除しますか", PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No});
  ASSERT_EQ(boxes.shown().size(), 1u);
  // The expectation names no default, so it is read from the recorded box; the answer Yes differs
  // from the default No to keep the two apart.
  ASSERT_TRUE(boxes.shown()[0].defaultAnswer.has_value());
  EXPECT_EQ(*boxes.shown()[0].defaultAnswer, ui::Answer::No);
}
