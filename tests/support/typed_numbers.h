#pragma once
// Every drop-down of numbers on a screen (bar counts, diameters: editable, every entry a number,
// right-aligned as " 4") takes a typed number of its list as typed: "4" then Tab gives 4, never
// the first entry starting with "4" (40). Shared by the tests of the one-mark dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace tests {

inline bool holdsOnlyNumbers(const QComboBox& box) {
  int numbers = 0;
  for (int i = 0; i < box.count(); ++i) {
    const QString t = box.itemText(i).trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    t.toInt(&ok);
    if (!ok) return false;
    ++numbers;
  }
  return numbers > 1;
}

// Returns how many boxes were tried (so a test sees that it found the screen's boxes).
inline int expectTypedNumbersStay(QWidget& screen) {
  screen.show();
  QWidget* top = screen.window();
  top->show();
  top->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(top));
  int tried = 0;
  for (QComboBox* box : screen.findChildren<QComboBox*>()) {
    if (!box->isEditable() || !box->isVisibleTo(&screen) || !box->isEnabled() || !holdsOnlyNumbers(*box)) continue;
    ++tried;
    const QString before = box->currentText();
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
      // A number the list does not hold (2 in a list of diameters) is refused when the box is
      // left (ui/input/listed_combo.h); of those it holds, one that begins a longer entry (4 and
      // 40) is the one a completion would change.
      bool listed = false;
      for (int i = 0; i < box->count() && !listed; ++i) listed = box->itemText(i).trimmed() == typed;
      if (!listed) continue;
      SCOPED_TRACE((box->objectName() + QStringLiteral(" typed ") + typed).toStdString());
      box->setFocus();
      box->setEditText(QString());
      QTest::keyClicks(box->lineEdit(), typed);
      QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
      EXPECT_EQ(box->currentText().trimmed(), typed);
      const int entry = box->findText(typed.rightJustified(box->itemText(box->count() - 1).size()));
      if (entry >= 0) {
        EXPECT_EQ(box->currentText(), box->itemText(entry));
      }
    }
    box->setEditText(before);
  }
  return tried;
}

}  // namespace tests
