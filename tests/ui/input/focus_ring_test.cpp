#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/testing/typing.h"

namespace {

// A form of five boxes in tab order 0..4.
class FocusRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    for (int i = 0; i < 5; ++i) {
      boxes[i] = new ui::TextBox(&form);
      boxes[i]->setObjectName(QStringLiteral("box%1").arg(i));
      layout->addWidget(boxes[i]);
    }
    button = new QPushButton(QStringLiteral("OK"), &form);
    layout->addWidget(button);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QWidget* enterFrom(int i, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    boxes[i]->setFocus(Qt::OtherFocusReason);
    ui::pressKey(Qt::Key_Return, mods, boxes[i]);
    return QApplication::focusWidget();
  }
  QWidget form;
  ui::TextBox* boxes[5] = {};
  QPushButton* button = nullptr;
};

struct MoveCase {
  const char* name;
  int from;
  bool backwards;
  std::vector<int> hidden, disabled;
  int to;  // -1: the OK button
};

TEST_F(FocusRingTest, EnterFollowsTheTabOrderPassingHiddenAndDisabledControls) {
  ui::FocusRing ring(&form);
  const MoveCase cases[] = {
      {"next", 0, false, {}, {}, 1},
      {"previous", 2, true, {}, {}, 1},
      {"over a hidden one", 0, false, {1}, {}, 2},
      {"over a disabled one", 0, false, {}, {1}, 2},
      {"over several", 1, false, {2}, {3}, 4},
      {"backwards over both", 4, true, {3}, {2}, 1},
      {"last goes on to the button", 4, false, {}, {}, -1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* b : boxes) {
      b->setVisible(true);
      b->setEnabled(true);
    }
    for (int i : c.hidden) boxes[i]->setVisible(false);
    for (int i : c.disabled) boxes[i]->setEnabled(false);
    QWidget* expected = c.to < 0 ? static_cast<QWidget*>(button) : boxes[c.to];
    EXPECT_EQ(enterFrom(c.from, c.backwards ? Qt::ShiftModifier : Qt::NoModifier), expected);
  }
}

TEST_F(FocusRingTest, TheOrderGivenWinsAndWrapsAround) {
  ui::FocusRing ring(&form);
  ring.setOrder({boxes[3], boxes[1], boxes[4]});
  EXPECT_EQ(enterFrom(3), boxes[1]);
  EXPECT_EQ(enterFrom(1), boxes[4]);
  EXPECT_EQ(enterFrom(4), boxes[3]);
  EXPECT_EQ(enterFrom(3, Qt::ShiftModifier), boxes[4]);
  boxes[1]->setEnabled(false);
  EXPECT_EQ(enterFrom(3), boxes[4]) << "a disabled member passes the move on along the ring";
  // A box outside the given order follows the tab order.
  EXPECT_EQ(enterFrom(0), boxes[2]);
  // Linked to itself backwards: Shift+Enter stays.
  ui::FocusRing::link(boxes[0], boxes[0], boxes[2]);
  EXPECT_EQ(enterFrom(0, Qt::ShiftModifier), boxes[0]);
  EXPECT_EQ(enterFrom(0), boxes[2]);
}

TEST_F(FocusRingTest, EnterIsConsumedInBoxesButNotInButtons) {
  ui::FocusRing ring(&form);
  QSignalSpy returned(boxes[0], &QLineEdit::returnPressed);
  enterFrom(0);
  EXPECT_EQ(returned.count(), 0);

  button->setFocus(Qt::OtherFocusReason);
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, button);
  EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(FocusRingTest, WithoutARingEnterStaysInTheBox) {
  EXPECT_EQ(enterFrom(0), boxes[0]);
}

}  // namespace
