// Entry point of the GL tests: the xcb platform on the display xvfb-run gives. Without a display
// the tests are skipped with a message, except under CI=true, where a missing display fails.
#include <gtest/gtest.h>

#include <QApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/view3d/gl/gl_fixture.h"

bool gl_test::noDisplay = false;

namespace {

// The virtual X server is shared by every GL test CTest runs at once; under load it has refused
// a connection now and then, which Qt answers by aborting the whole test. Wait for it a little,
// then fail with a message of our own when it never answers.
bool displayAnswers() {
  for (int attempt = 1; attempt <= 20; ++attempt) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);
    if (error == 0) return true;
    std::fprintf(stderr, "GL tests: display %s refused the connection (xcb error %d, try %d)\n",
                 qgetenv("DISPLAY").constData(), error, attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

}  // namespace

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
    if (!displayAnswers()) {
      std::fprintf(stderr, "GL tests: the display never answered\n");
      return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");  // CTest gives every test the offscreen platform
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vudadi-gl-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
