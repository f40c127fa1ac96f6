// The project manager and the main frame open inside the screen's available area, in both
// input modes of the frame. The test program runs once per configured offscreen screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "estimator/app/frame/mdifrm_menu.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager::screens {
namespace {

using tests::ManagerFixture;

QString sizeName() {
  const QSize s = QGuiApplication::primaryScreen()->size();
  return QString::number(s.width()) + "x" + QString::number(s.height());
}

void expectInside(QWidget& window) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(area.contains(frame)) << window.objectName().toStdString() << " at " << frame.x() << "," << frame.y()
                                    << " " << frame.width() << "x" << frame.height() << " on " << area.width() << "x"
                                    << area.height();
}

class WindowGeometryTest : public ManagerFixture {
 protected:
  WindowGeometryTest() {
    server.addProject("甲", server.dataFolder("工区"), "2024/03/01");
    storeUserFolder(server.dataFolder("工区"));
  }
};

TEST_F(WindowGeometryTest, TheScreenIsTheConfiguredOne) {
  // Guards the test itself: without the configured screen the checks below prove nothing.
  const QSize s = QGuiApplication::primaryScreen()->size();
  EXPECT_TRUE(s == QSize(1600, 900) || s == QSize(1366, 768) || s == QSize(1280, 720)) << s.width() << "x" << s.height();
}

TEST_F(WindowGeometryTest, ManagerAndFrameOpenInsideTheAvailableArea) {
  Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  expectInside(*w);
  tests::saveScreenshot(*w, "Frm_MAIN_" + sizeName());
  select("甲");
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  app::frame::MDIFrm_MENU* frame = host->frame();
  ASSERT_NE(frame, nullptr);
  expectInside(*frame);
  tests::saveScreenshot(*frame, "MDIFrm_MENU_" + sizeName());
  frame->mnu_Mode_Change_Click();  // simple mode: the panel instead of the toolbars
  QApplication::processEvents();
  expectInside(*frame);
  tests::saveScreenshot(*frame, "MDIFrm_MENU_simple_" + sizeName());
  frame->mnu_Mode_Change_Click();
  frame->mnu_CLOSE_Click();
  flushDeletes();
  ASSERT_NE(host->manager(), nullptr);
  expectInside(*host->manager());
}

}  // namespace
}  // namespace estimator::project::manager::screens
