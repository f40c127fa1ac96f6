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

// The same for a picture of the user's guide (docs/first-estimate.md): with
// VUDADI_WRITE_GUIDE_IMAGES=1 it is also written over docs/images/<name>.png, so the guide's
// pictures are taken again from the screens as they are (as the golden files are rewritten).
inline void saveGuidePicture(QWidget& screen, const QString& name) {
  saveScreenshot(screen, name);
  if (qEnvironmentVariable("VUDADI_WRITE_GUIDE_IMAGES") != QStringLiteral("1")) return;
  const QString file = QString::fromUtf8(VUDADI_SOURCE_DIR) + QStringLiteral("/docs/images/") + name + QStringLiteral(".png");
  EXPECT_TRUE(screen.grab().save(file)) << file.toStdString();
}

}  // namespace tests
