// Entry point of the tests that need an X display (those drawing through OpenGL, which the
// offscreen platform cannot give, and those of what the X window system delivers): the xcb
// platform on the display xvfb-run gives. Without a display the tests are skipped with a message,
// except under CI=true, where a missing display fails.
#include <gtest/gtest.h>

#include <QApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/support/x_display.h"

bool display_test::noDisplay = false;

namespace {

// The virtual X server is shared by every display test CTest runs at once, and it resets itself
// whenever its last client leaves, refusing connections meanwhile, which Qt answers by aborting
// the whole test. So wait for it a little, then keep that first connection open until Qt has
// its own (a connection closed just before Qt's would be the last one leaving); fail with a
// message of our own when it never answers.
xcb_connection_t* holdDisplay() {
  for (int attempt = 1; attempt <= 20; ++attempt) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(c);
    if (error == 0) return c;
    xcb_disconnect(c);
    std::fprintf(stderr, "display tests: display %s refused the connection (xcb error %d, try %d)\n",
                 qgetenv("DISPLAY").constData(), error, attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ci = qgetenv("CI") == "true";
  xcb_connection_t* held = nullptr;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (ci) {
      std::fprintf(stderr, "display tests: no DISPLAY under CI=true; run them under xvfb-run\n");
      return 1;
    }
    std::fprintf(stderr, "display tests skipped: no DISPLAY (run them under xvfb-run -a)\n");
    display_test::noDisplay = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    held = holdDisplay();
    if (!held) {
      std::fprintf(stderr, "display tests: the display never answered\n");
      return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");  // CTest gives every test the offscreen platform
  }
  QApplication app(argc, argv);
  if (held) xcb_disconnect(held);  // Qt holds its own connection now
  QApplication::setApplicationName(QStringLiteral("vudadi-display-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
