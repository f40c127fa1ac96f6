#pragma once
// Typing into every box of a list face as the user does: the box holds a stored value padded
// with blanks to its length (as fixed-width fields load), the cursor stands at its end with
// nothing selected, and a key the box takes goes in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QtTest/QTest>
#include <string>

#include "estimator/lists/common/screens/list_face.h"

namespace tests {

inline void expectEveryBoxTakesTypingOverPadding(estimator::lists::common::screens::ListFace& face, const std::string& where) {
  int tried = 0;
  for (const std::string& name : face.boxNames()) {
    QLineEdit* e = face.box(name);
    if (!e->isEnabled() || e->isReadOnly() || e->maxLength() < 2 || e->maxLength() > 200) continue;
    const QString kept = e->text();
    // A key the box takes when it is empty.
    QChar key;
    for (const QChar c : QStringLiteral("1A")) {
      e->setText(QString());
      QTest::keyClick(e, c.toLatin1());
      if (e->text() == QString(c)) {
        key = c;
        break;
      }
    }
    if (key.isNull()) {
      e->setText(kept);
      continue;
    }
    for (const bool rightAligned : {false, true}) {
      const QString padded = rightAligned ? QString(e->maxLength() - 1, QLatin1Char(' ')) + key
                                          : key + QString(e->maxLength() - 1, QLatin1Char(' '));
      e->setText(padded);
      e->deselect();
      e->setCursorPosition(int(e->text().size()));
      QTest::keyClick(e, key.toLatin1());
      EXPECT_EQ(e->text().trimmed(), QString(2, key))
          << where << " " << name << (rightAligned ? " right-aligned" : " left-aligned") << ": '" << e->text().toStdString() << "'";
    }
    e->setText(kept);
    ++tried;
  }
  EXPECT_GT(tried, 0) << where << ": no box took typing";
}

}  // namespace tests
