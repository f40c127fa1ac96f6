// The search box: blanks alone keep it open, a text closes it trimmed, the position is kept.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "estimator/shell/dialogs/dlg_seek.h"
#include "tests/support/screenshot.h"

namespace estimator::shell::dialogs {
namespace {

TEST(DlgSeek, ConfirmsATrimmedTextOnly) {
  // The box works on the caller's variable: after the confirmed click it holds the place the
  // window was moved to.
  QPoint position(-1, -1);
  dlg_Seek seek(QStringLiteral("甲"), position);
  seek.show();
  EXPECT_EQ(seek.windowTitle(), "検索");
  EXPECT_EQ(seek.imText1->text(), "甲");
  tests::saveScreenshot(seek, "dlg_Seek");
  // Three blanks trim to nothing, so the click is ignored and confirmed() stays empty.
  seek.imText1->setText(QStringLiteral("   "));
  seek.Command1_0->click();
  EXPECT_TRUE(seek.isVisible());
  EXPECT_FALSE(seek.confirmed());
  seek.imText1->setText(QStringLiteral("  乙 "));
  // The move has to come before the confirming click, since the position is compared after it.
  seek.move(120, 90);
  seek.Command1_0->click();
  EXPECT_EQ(seek.confirmed(), QStringLiteral("乙"));
  EXPECT_EQ(position, QPoint(120, 90));
}

TEST(DlgSeek, CloseGivesNothingAndTheNextOneOpensWhereTheLastWas) {
  QPoint position(150, 100);
  dlg_Seek seek(QString(), position);
  EXPECT_EQ(seek.pos(), QPoint(150, 100));
  // The other button leaves confirmed() empty, which tells a cancelled search from a confirmed
  // one.
  seek.Command1_1->click();
  EXPECT_FALSE(seek.confirmed());
}

}  // namespace
}  // namespace estimator::shell::dialogs
