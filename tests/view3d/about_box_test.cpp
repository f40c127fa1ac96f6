// The 3D view's about box names the library and its version.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "view3d/zav3d_ctrl.h"

namespace {

TEST(AboutBox, NamesZav3DCtrlAndItsVersion) {
  view3d::Zav3DCtrl view;  // never shown: the offscreen platform has no GL for it
  QString title, text;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  view.AboutBox();
  EXPECT_EQ(title, QStringLiteral("Zav3DCtrl"));
  EXPECT_TRUE(text.contains(QStringLiteral("Zav3DCtrl")));
  EXPECT_TRUE(text.contains(QStringLiteral("1.0.0.7"))) << text.toStdString();
}

}  // namespace
