#pragma once
// Saves a picture of a screen as the test left it, in the build folder
// (<build>/screenshots/<name>.png), for people to look at. A picture that cannot be taken or
// written fails the test: a screen that draws nothing is noticed.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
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

// The same for a picture of the user's guides (docs/first-estimate.md, whole-program.md): with
// VUDADI_WRITE_GUIDE_IMAGES=1 it is also written over docs/images/<name>.png, so the guide's
// pictures are taken again from the screens as they are (as the golden files are rewritten).
// scripts/guide-pictures.sh runs every test that takes one on a 1366x768 screen; a picture of
// any other screen is refused, so the guide shows what the smallest screen shows.
inline void saveGuidePicture(QWidget& screen, const QString& name) {
  saveScreenshot(screen, name);
  if (qEnvironmentVariable("VUDADI_WRITE_GUIDE_IMAGES") != QStringLiteral("1")) return;
  const QSize size = QGuiApplication::primaryScreen()->size();
  ASSERT_EQ(size, QSize(1366, 768)) << name.toStdString() << ": run the guide's pictures through scripts/guide-pictures.sh";
  const QString file = QString::fromUtf8(VUDADI_SOURCE_DIR) + QStringLiteral("/docs/images/") + name + QStringLiteral(".png");
  EXPECT_TRUE(screen.grab().save(file)) << file.toStdString();
}

}  // namespace tests
