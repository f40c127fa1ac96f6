// Entry point of the control-layer tests: a QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vudadi-tests"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZAV/RC"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
