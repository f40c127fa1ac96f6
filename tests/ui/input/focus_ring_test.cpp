#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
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

// Where Enter lands the focus shows as after Tab: a button (or a list box) focused by the move
// is drawn focused, not only a box with its caret.
TEST_F(FocusRingTest, TheFocusEnterGivesShowsAsTabsDoes) {
  ui::FocusRing ring(&form);
  form.setAttribute(Qt::WA_KeyboardFocusChange, false);
  const QImage before = button->grab().toImage();
  ASSERT_EQ(enterFrom(4), button);
  EXPECT_NE(button->grab().toImage(), before);
}

// Three option groups: boxes 0 and 1 (box 1 chosen), boxes 2 and 3 (as the case says), box 4
// (chosen); キャンセル before the first group, OK after the last.
TEST_F(FocusRingTest, OptionGroupsSendEnterToTheChosenBoxOfTheNextGroup) {
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &form);
  form.layout()->addWidget(cancel);
  cancel->show();
  QWidget* second = boxes[3];
  const auto groups = [&] {
    return std::vector<ui::FocusRing::OptionGroup>{{{boxes[0], boxes[1]}, [&] { return static_cast<QWidget*>(boxes[1]); }},
                                                   {{boxes[2], boxes[3]}, [&] { return second; }},
                                                   {{boxes[4]}, [&] { return static_cast<QWidget*>(boxes[4]); }}};
  };
  struct GroupCase {
    const char* name;
    int from;
    bool backwards;
    int secondChosen;  // -1: nothing chosen in the second group
    bool hideChosen;   // the second group's chosen box hidden
    QWidget* to;
  };
  ui::FocusRing::serveGroups(groups(), cancel, button);
  const GroupCase cases[] = {
      {"a box of the first group to the second's chosen", 0, false, 3, false, boxes[3]},
      {"the chosen box itself likewise", 1, false, 3, false, boxes[3]},
      {"the other choice of the second group", 0, false, 2, false, boxes[2]},
      {"on to the third group", 2, false, 3, false, boxes[4]},
      {"the last group to OK", 4, false, 3, false, button},
      {"back to the first group's chosen", 3, true, 3, false, boxes[1]},
      {"back from the first group to キャンセル", 0, true, 3, false, cancel},
      {"nothing chosen next: the focus stays", 0, false, -1, false, boxes[0]},
      {"a hidden chosen box passes on to the group after", 1, false, 3, true, boxes[4]},
  };
  const auto run = [&](const GroupCase& c) {
    SCOPED_TRACE(c.name);
    second = c.secondChosen < 0 ? nullptr : static_cast<QWidget*>(boxes[c.secondChosen]);
    for (auto* b : boxes) b->setVisible(true);
    if (c.hideChosen && second) second->setVisible(false);
    EXPECT_EQ(enterFrom(c.from, c.backwards ? Qt::ShiftModifier : Qt::NoModifier), c.to);
  };
  for (const GroupCase& c : cases) run(c);
  {
    // A ring on the form follows the groups too.
    ui::FocusRing ring(&form);
    for (const GroupCase& c : cases) run(c);
  }
  // Without a box before or after, the groups go round.
  ui::FocusRing::serveGroups(groups(), nullptr, nullptr);
  second = boxes[3];
  for (auto* b : boxes) b->setVisible(true);
  EXPECT_EQ(enterFrom(4), boxes[1]);
  EXPECT_EQ(enterFrom(0, Qt::ShiftModifier), boxes[4]);
}

// A routed control asks its rule as Enter is pressed: the rule's control, itself to stay, none
// for the tab order.
TEST_F(FocusRingTest, ARoutedControlAsksItsRuleAtEveryPress) {
  ui::FocusRing ring(&form);
  QWidget* next = boxes[3];
  ui::FocusRing::route(boxes[0], [&](bool backwards) { return backwards ? static_cast<QWidget*>(boxes[4]) : next; });
  EXPECT_EQ(enterFrom(0), boxes[3]);
  next = boxes[2];
  EXPECT_EQ(enterFrom(0), boxes[2]);
  EXPECT_EQ(enterFrom(0, Qt::ShiftModifier), boxes[4]);
  next = boxes[0];
  EXPECT_EQ(enterFrom(0), boxes[0]);
  next = nullptr;
  EXPECT_EQ(enterFrom(0), boxes[1]);
  ui::FocusRing::unlink(boxes[0]);
}

TEST_F(FocusRingTest, WithoutARingEnterStaysInTheBox) {
  EXPECT_EQ(enterFrom(0), boxes[0]);
}

// Places that are no widgets (a grid's cells) step round as a ring's controls do.
TEST(FocusRingPlaces, StepRoundFromTheLastToTheFirst) {
  const struct {
    int at, count;
    bool back;
    int to;
  } steps[] = {{0, 15, false, 1}, {14, 15, false, 0}, {0, 15, true, 14}, {7, 15, true, 6},
               {-1, 15, false, 0}, {-1, 15, true, 14}, {15, 15, false, 0}, {0, 1, false, 0}, {3, 0, false, -1}};
  for (const auto& s : steps)
    EXPECT_EQ(ui::FocusRing::ringStep(s.at, s.count, s.back), s.to) << s.at << "/" << s.count << (s.back ? " back" : "");
}

}  // namespace
