// Entry point of the window geometry tests: the offscreen platform with the screen of the
// configuration file the test program was built for (VUDADI_TEST_SCREEN_CONFIG, a path in the
// source folder, so that the object is the same in every clone).
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/test_paths.h"
#include "ui/widgets/control_style.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + VUDADI_SOURCE_DIR + "/" VUDADI_TEST_SCREEN_CONFIG);
  QApplication app(argc, argv);
  ui::installControlStyle();  // drawn as the programs draw
  QApplication::setApplicationName(QStringLiteral("vudadi-tests"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZAV/RC"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
