#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>

#include "ui/input/box_wrappers.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

struct TypeCase {
  int inputType;
  const char* typed;
  const char* kept;
};

TEST(TextBoxEx, InputTypesFilterCharactersNotNumbers) {
  const TypeCase cases[] = {
      {1, "12.5", "125"},    // digits only: the period is refused
      {2, "1.2.3", "1.2.3"}, // digits and periods, however many
      {2, "a-1", "1"},
      {3, "-1.5+a", "-1.5+"},  // a sign and the period, no letter
      {4, "aB9-Ｃ", "B9"},     // half-width capitals and digits
      {5, "A-1 ｱあＡ", "A-1ｱ"}, // half-width printable and katakana: no blank, no full width
      {0, "ab.-あ", "ab.-あ"}, // any other type filters nothing
      {7, "x1", "x1"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::TextBox box;
    ui::TextBoxEx ex(&box, c.inputType, false, QString(), nullptr, nullptr);
    ui::ScriptedMessages said;
    ui::typeText(QString::fromUtf8(c.typed), &box);
    EXPECT_EQ(ex.text(), QString::fromUtf8(c.kept));
    // Each character dropped is said.
    const qsizetype dropped = QString::fromUtf8(c.typed).toUcs4().size() - QString::fromUtf8(c.kept).toUcs4().size();
    EXPECT_EQ(qsizetype(said.shown().size()), dropped);
    for (const ui::Message& m : said.shown()) EXPECT_TRUE(m.text.contains(QStringLiteral("は入力できません。"))) << m.text.toStdString();
  }
}

TEST(TextBoxEx, DisplayFormatOnSettingAndOnLeaving) {
  ui::TextBox box;
  ui::TextBoxEx ex(&box, 2, true, "0.0", nullptr, nullptr);
  ex.setText("2");
  EXPECT_EQ(box.text(), QStringLiteral("2.0"));
  box.setText("1");
  EXPECT_EQ(ex.text(), QStringLiteral("1"));
  EXPECT_EQ(ex.formatText(), QStringLiteral("1.0"));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &out);
  EXPECT_EQ(box.text(), QStringLiteral("1.0"));
}

// Enter moves to the wrapper's next control, Shift+Enter to its previous; no target means the
// tab order; a hidden or disabled wrapped target passes the move on.
class WrappedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    for (int i = 0; i < 4; ++i) {
      boxes[i] = new ui::TextBox(&form);
      layout->addWidget(boxes[i]);
    }
    combo = new ui::ComboBox(&form);
    layout->addWidget(combo);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QWidget* enterIn(QWidget* w, bool shift = false) {
    w->setFocus(Qt::OtherFocusReason);
    ui::pressKey(Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier, w);
    return QApplication::focusWidget();
  }
  QWidget form;
  ui::TextBox* boxes[4] = {};
  ui::ComboBox* combo = nullptr;
};

TEST_F(WrappedForm, EnterFollowsTheWrappersNeighbours) {
  ui::TextBoxEx a(boxes[0], 2, true, "0.0", combo, boxes[2]);
  ui::TextBoxEx c(boxes[2], 2, true, "0.0", boxes[0], boxes[3]);
  ui::TextBoxEx d(boxes[3], 2, true, "0.0", boxes[2], nullptr);
  ui::ComboBoxEx e(combo, nullptr, boxes[0]);
  EXPECT_EQ(enterIn(boxes[0]), boxes[2]);
  EXPECT_EQ(enterIn(boxes[0], true), combo);
  EXPECT_EQ(enterIn(combo), boxes[0]);
  EXPECT_EQ(enterIn(boxes[3]), combo) << "no next control: the tab order";

  boxes[2]->setVisible(false);
  EXPECT_EQ(enterIn(boxes[0]), boxes[3]) << "the hidden wrapped box passes the move on";
  boxes[3]->setEnabled(false);
  EXPECT_EQ(enterIn(boxes[0]), combo) << "a chain of hidden and disabled boxes is skipped";
}

TEST(ComboBoxEx, SelectsByItemData) {
  ui::ComboBox combo;
  ui::ComboBoxEx ex(&combo, nullptr, nullptr);
  EXPECT_FALSE(ex.itemData().has_value()) << "nothing selected in an empty list";
  ex.addItem("重ね", 1);
  ex.addItem("ガス", 2);
  ex.addItem("機械", 3);
  ex.addItem("ガス2", 2);
  ex.setItemData(2);
  EXPECT_EQ(combo.currentIndex(), 1) << "the first entry in list order";
  ex.setItemData(9);
  EXPECT_EQ(combo.currentIndex(), 1) << "a value no entry has leaves the selection";
  EXPECT_EQ(ex.itemData(), 2);
  ex.clear();
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(ex.itemData().has_value());
}

}  // namespace

// A long list drops down within the screen: its popup is never taller than the screen, nor
// past its edge, wherever the box stands.
TEST(ComboBoxPopup, ALongListStaysWithinTheScreen) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget page;
  page.setGeometry(room.left() + 100, room.top() + room.height() / 2, 300, 100);
  ui::ComboBox combo(&page);
  for (int i = 0; i < 200; ++i) combo.addEntry(QStringLiteral("用途 %1").arg(i), i);
  combo.setMaxVisibleItems(200);
  page.show();
  QApplication::processEvents();
  combo.showPopup();
  QApplication::processEvents();
  const QRect popup = combo.view()->window()->geometry();
  EXPECT_TRUE(combo.view()->isVisible());
  EXPECT_LE(popup.height(), room.height());
  EXPECT_GE(popup.top(), room.top());
  EXPECT_LE(popup.bottom(), room.bottom());
  combo.hidePopup();
}
