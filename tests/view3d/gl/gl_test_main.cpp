// Entry point of the GL tests: the xcb platform on the display xvfb-run gives. Without a display
// the tests are skipped with a message, except under CI=true, where a missing display fails.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

#include "tests/view3d/gl/gl_fixture.h"

bool gl_test::noDisplay = false;

int main(int argc, char** argv) {
  const bool ci = qgetenv("CI") == "true";
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (ci) {
      std::fprintf(stderr, "GL tests: no DISPLAY under CI=true; run them under xvfb-run\n");
      return 1;
    }
    std::fprintf(stderr, "GL tests skipped: no DISPLAY (run them under xvfb-run -a)\n");
    gl_test::noDisplay = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");  // CTest gives every test the offscreen platform
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vudadi-gl-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
