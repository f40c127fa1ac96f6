// Entry point of every test program that needs a QApplication: the offscreen platform unless
// told otherwise, the programs' control style, and the program title the message boxes fall
// back on.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/widgets/control_style.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::installControlStyle();  // drawn as the programs draw
  QApplication::setApplicationName(QStringLiteral("vudadi-tests"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZAV/RC"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
