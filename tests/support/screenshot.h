#pragma once
// Saves a picture of a screen as the test left it, in the build folder
// (<build>/screenshots/<name>.png), for people to look at. A picture that cannot be taken or
// written fails the test: a screen that draws nothing is noticed.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include "tests/support/test_paths.h"

namespace tests {

inline void saveScreenshot(QWidget& screen, const QString& name) {
  const QString dir = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
  ASSERT_TRUE(QDir().mkpath(dir));
  const QPixmap picture = screen.grab();
  ASSERT_FALSE(picture.isNull()) << name.toStdString();
  EXPECT_TRUE(picture.save(dir + "/" + name + ".png")) << name.toStdString();
}

}  // namespace tests
