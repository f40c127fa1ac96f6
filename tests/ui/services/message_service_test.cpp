/*
 * Checks message boxes from two sides: functions such as ui::ask run against a ScriptedMessages,
 * which records and answers boxes without opening them, and BoxMessageService runs against real
 * QMessageBox windows. A script takes over when it is constructed, gets its expectations before
 * the code that shows a box, and gives its verdict in verify() afterwards. A real box blocks
 * inside show(), so those tests first register an answer or a callback that acts while the box is
 * open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "ui/services/message_service.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"

namespace {

using ui::Answer;
using ui::Buttons;
using ui::Icon;

// The wrappers carry the boxes' house rules: which title and icon each kind of box has.
struct WrapperCase {
  const char* name;
  // Held as a function so that the box is raised after the script for its row is in place, not
  // while the table is being built.
  std::function<void()> show;
  // The text may be a part of what is shown: the untitled refusal expects just the closing
  // "処理中です。" of a longer message.
  ui::ExpectedMessage expected;
};

TEST(MessageWrappers, EachKindOfBoxHasItsTitleIconAndButtons) {
  const WrapperCase cases[] = {
      {"refusal", [] { ui::refuse("閉じてください"); },
       {"確認", "閉じてください", Icon::Exclamation, Buttons::Ok}},
      {"untitled refusal", [] { ui::refuseUntitled("ユーザー名： ｢A｣ が ｢計算｣ 処理中です。"); },
       {"ZAV/RC", "処理中です。", Icon::Exclamation, Buttons::Ok}},
      {"question", [] { ui::ask("削除しますか"); }, {"確認", "削除しますか", Icon::Exclamation, Buttons::YesNo}},
      {"information without title", [] { ui::info("単重アンマッチなし"); },
       {"ZAV/RC", "単重アンマッチなし", Icon::Information, Buttons::Ok}},
      {"database error", [] { ui::dbError(QStringLiteral("disk I/O error")); },
       {"エラーメッセージ", "disk I/O error", Icon::Critical, Buttons::Ok}},
      {"database error, half-width title", [] { ui::dbError(QStringLiteral("locked"), ui::ErrorTitle::Half); },
       {"ｴﾗｰﾒｯｾｰｼﾞ", "locked", Icon::Critical, Buttons::Ok}},
  };
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedMessages boxes;
    boxes.expect(c.expected);
    c.show();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

TEST(MessageWrappers, AskReturnsTheScriptedAnswer) {
  ui::ScriptedMessages boxes;
  boxes.expect({"確認", "削除", Icon::Exclamation, Buttons::YesNo}, Answer::No);
  EXPECT_EQ(ui::ask("行を削除しますか", Buttons::YesNo, Answer::No), Answer::No);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// An unexpected box must not pass silently: it is answered as if dismissed and fails verify().
struct DismissCase {
  Buttons buttons;
  Answer answer;
};

// Serves both failure output and generated test names, so the results keep to letters. A Buttons
// value without a case here becomes "Unknown", and two such rows in the suite named by this
// function alone would clash, as GoogleTest wants unique names.
std::string buttonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "Ok";
    case Buttons::OkCancel: return "OkCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::YesNoCancel: return "YesNoCancel";
  }
  return "Unknown";
}

void PrintTo(const DismissCase& c, std::ostream* os) { *os << buttonsName(c.buttons); }

class UnexpectedBox : public ::testing::TestWithParam<DismissCase> {};

TEST_P(UnexpectedBox, IsAnsweredAsDismissedAndFailsVerify) {
  ui::ScriptedMessages boxes;
  // Goes straight to the service in force, which is the script above, with no expectation set. The
  // box still gets an answer, so the calling code can run on, and the failure appears later in
  // verify() and report().
  const Answer a = ui::messages().show({"確認", "予定外", Icon::Exclamation, GetParam().buttons, std::nullopt});
  EXPECT_EQ(a, GetParam().answer);
  EXPECT_FALSE(boxes.verify());
  ASSERT_EQ(boxes.unexpected().size(), 1u);
  EXPECT_NE(boxes.report().find("予定外"), std::string::npos) << boxes.report();
}

// The dismissing answer is Cancel where the box has one, otherwise No, otherwise Ok. YesNoCancel
// therefore gives Cancel, although No is on offer too.
INSTANTIATE_TEST_SUITE_P(ByButtons, UnexpectedBox,
                         ::testing::Values(DismissCase{Buttons::Ok, Answer::Ok},
                                           DismissCase{Buttons::OkCancel, Answer::Cancel},
                                           DismissCase{Buttons::YesNo, Answer::No},
                                           DismissCase{Buttons::YesNoCancel, Answer::Cancel}),
                         [](const auto& info) { return buttonsName(info.param.buttons); });

TEST(ScriptedMessages, FailsOnAnUnmetExpectationAndOnABoxOutOfOrder) {
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"確認", "一つ目"});
    EXPECT_FALSE(boxes.verify());
    EXPECT_NE(boxes.report().find("never shown"), std::string::npos);
  }
  {
    ui::ScriptedMessages boxes;
    // Expectations are met in the order they are chained. Both texts do get shown below, but the
    // second comes first, and that alone must fail the script.
    boxes.expect({"確認", "一つ目"}).expect({"確認", "二つ目"});
    ui::refuse("二つ目");
    ui::refuse("一つ目");
    EXPECT_FALSE(boxes.verify());
  }
  {
    // An answer the box does not offer is a fault of the script, not a silent Yes.
    ui::ScriptedMessages boxes;
    boxes.expect({"確認", "閉じ"}, Answer::Yes);
    ui::refuse("閉じてください");
    EXPECT_FALSE(boxes.verify());
  }
}

TEST(ScriptedMessages, GivesWayToTheOneInPlaceBeforeIt) {
  // Scripts nest like a stack: the inner one receives boxes until its block ends, then its
  // destructor hands them back to this one. The box shown inside must leave no trace here, and the
  // one shown after the block must arrive here.
  ui::ScriptedMessages outer;
  {
    ui::ScriptedMessages inner;
    ui::refuse("内側");
    EXPECT_EQ(inner.shown().size(), 1u);
  }
  EXPECT_TRUE(outer.shown().empty());
  outer.expect({"確認", "外側"});
  ui::refuse("外側");
  EXPECT_TRUE(outer.verify()) << outer.report();
}

// A real box, answered from the event loop while it runs modally.
struct RealBoxCase {
  Buttons buttons;
  QMessageBox::StandardButton click;
  Answer answer;
};

void PrintTo(const RealBoxCase& c, std::ostream* os) { *os << buttonsName(c.buttons) << " " << int(c.click); }

class RealMessageBox : public ::testing::TestWithParam<RealBoxCase> {};

TEST_P(RealMessageBox, IsAnsweredByAnswerNextMessageBox) {
  QString seen;
  // Must come before show(), which does not return until the box is answered; registered later,
  // the click would never be reached.
  ui::answerNextMessageBox(GetParam().click, &seen);
  ui::BoxMessageService service;
  const Answer a = service.show({QString(), "処理を中止しますか", Icon::Question, GetParam().buttons, std::nullopt});
  EXPECT_EQ(a, GetParam().answer);
  EXPECT_EQ(seen, QStringLiteral("ZAV/RC\n処理を中止しますか"));
}

INSTANTIATE_TEST_SUITE_P(ByButton, RealMessageBox,
                         ::testing::Values(RealBoxCase{Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
                                           RealBoxCase{Buttons::YesNo, QMessageBox::No, Answer::No},
                                           RealBoxCase{Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
                                           RealBoxCase{Buttons::OkCancel, QMessageBox::Ok, Answer::Ok}),
                         [](const auto& info) {
                           // The index keeps names unique, since two rows share the same buttons:
                           // they become YesNo_0 and YesNo_1.
                           return buttonsName(info.param.buttons) + "_" + std::to_string(info.index);
                         });

TEST(RealMessageBoxDetails, ShowsCarriageReturnsAsLineBreaks) {
  QString shown;
  ui::answerNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    // Closes the box from inside the callback, which lets the blocked show() return. The text has
    // to be copied out before this.
    QTest::keyClick(box, Qt::Key_Escape);
  });
  ui::BoxMessageService service;
  // Holds a lone \r and a \r\n pair. The pair must become one break, not two, so the three lines
  // come out without a blank line between them.
  service.show({"確認", "一行目\r二行目\r\n三行目", Icon::Exclamation, Buttons::Ok, std::nullopt});
  EXPECT_EQ(shown, QStringLiteral("一行目\n二行目\n三行目"));
}

// A short text under a long title: the box is as wide as the title needs.
TEST(RealMessageBoxDetails, IsNeverNarrowerThanItsTitle) {
  const QString title = QStringLiteral("保存終了　ＺＡＶシステム　物件データの保存");
  int width = 0;
  ui::answerNextModal([&](QWidget* w) {
    // Measured while the box is open, because the test has no access to the box once show() has
    // returned.
    width = w->width();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  ui::BoxMessageService service;
  service.show({title, "終了", Icon::Information, Buttons::Ok, std::nullopt});
  EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + 100);
}

// The title bar shows the program's name after a short title ("保存終了 — ZAV/RC"): the box is
// wide enough for both, so that neither is cut to "保存終了 … V/RC".
TEST(RealMessageBoxDetails, FitsTheProgramsNameTheTitleBarAddsToItsTitle) {
  // Without a display name the string measured below would end at the dash, and the width check
  // would no longer cover the name.
  ASSERT_FALSE(QGuiApplication::applicationDisplayName().isEmpty());
  const QString shown = QStringLiteral("保存終了 \u2014 ") + QGuiApplication::applicationDisplayName();
  int width = 0;
  ui::answerNextModal([&](QWidget* w) {
    width = w->width();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  ui::BoxMessageService service;
  service.show({"保存終了", "RC図面を保存しました", Icon::Information, Buttons::Ok, std::nullopt});
  EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(shown) + 100);
}

TEST(RealMessageBoxDetails, ShowsJapaneseButtonsAndEscapeGivesTheDismissAnswer) {
  QStringList texts;
  QString defaultText;
  ui::answerNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // With no default button the text stays empty, and the comparison at the end fails instead of
    // a null pointer being followed.
    if (box->defaultButton()) defaultText = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  ui::BoxMessageService service;
  // The last field names the default answer, so the button for No, not the one for Yes, must be
  // the one that Enter would press.
  const Answer a = service.show({"確認", "行を削除しますか", Icon::Exclamation, Buttons::YesNo, Answer::No});
  EXPECT_EQ(a, Answer::No);
  EXPECT_TRUE(texts.contains(QStringLiteral("はい(&Y)"))) << texts.join(',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("いいえ(&N)")));
  EXPECT_EQ(defaultText, QStringLiteral("いいえ(&N)"));
}

}  // namespace
