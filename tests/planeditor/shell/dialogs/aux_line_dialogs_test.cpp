/*
 * Drives the angle and arc dialogs through their text boxes and buttons and reads back whether OK
 * is enabled, which label is visible and what value was taken. Text goes in through one helper,
 * and child widgets are looked up by object name, so renaming those objects breaks the lookups.
 * The arc dialog must be given its mode and chord before its limits mean anything, and the tests
 * reuse one instance across modes to show that each such call starts the checks anew.
 */
#include "planeditor/shell/dialogs/aux_line_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/screenshot.h"

namespace planeditor::shell::dialogs {
namespace {

// Unlike typed keys, setText emits textChanged but not textEdited, so the checks seen here work
// without keystrokes.
void focusAndSet(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->setText(text);
}

TEST(AuxLineDialogs, TheAngleBoxReadsTheNumberItBeginsWith) {
  struct Case {
    const char* text;
    double angle;
  } cases[] = {{"45", 45}, {"12.5度", 12.5}, {"-30", -30}, {"abc", 0}, {"", 0}, {" 7x", 7}, {".5", 0.5}};
  for (const Case& c : cases) EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.angle) << c.text;
}

TEST(AuxLineDialogs, TheAngleDialogShowsTheLastAngleAndIsConfirmedOnlyWithText) {
  frmBlAdd2pAngle d(30);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("角度入力"));
  EXPECT_EQ(d.box()->text(), QStringLiteral("30"));
  EXPECT_TRUE(d.okEnabled());
  focusAndSet(d.box(), "");
  EXPECT_FALSE(d.okEnabled());
  focusAndSet(d.box(), "22.5");
  EXPECT_TRUE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlAdd2pAngle");
  EXPECT_EQ(d.ret(), -1);
  d.findChild<QPushButton*>(QStringLiteral("CmdCancel"))->click();
  EXPECT_EQ(d.ret(), -1);
  // Since the angle is filled in even after Cancel, a caller has to look at ret() before using it.
  EXPECT_EQ(d.angle(), 22.5);  // taken whichever button closed it
  frmBlAdd2pAngle again(22.5);
  again.show();
  again.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
  EXPECT_EQ(again.ret(), 1);
  EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST(AuxLineDialogs, TheArcDialogChecksTheRadiusAgainstTheChordAndTheRiseAboveOne) {
  frmBlAddArc d;
  // The mode goes in by reference because the dialog writes 0 back when it cannot work with what
  // it was given.
  int mode = 1;
  d.setMkArcInfo(mode, 6000);
  EXPECT_EQ(mode, 1);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("円弧補助線 作成"));
  EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblMktype0"))->isVisible());
  EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("lblMktype1"))->isVisible());
  EXPECT_EQ(d.box()->text(), QStringLiteral("0"));
  EXPECT_FALSE(d.okEnabled());
  struct Case {
    const char* text;
    bool ok;
  } radius[] = {{"3000", false}, {"3000.5", true}, {"1", false}, {"5000", true}, {"", false}};
  for (const Case& c : radius) {
    focusAndSet(d.box(), c.text);
    EXPECT_EQ(d.okEnabled(), c.ok) << c.text;
  }
  // A text that is no number puts back the last number taken.
  focusAndSet(d.box(), "5000");
  focusAndSet(d.box(), "5000x");
  EXPECT_EQ(d.box()->text(), QStringLiteral("5000"));
  EXPECT_EQ(d.value(), 5000);
  EXPECT_TRUE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlAddArc_radius");

  mode = 2;
  d.setMkArcInfo(mode, 6000);
  EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("lblMktype0"))->isVisible());
  EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblMktype1"))->isVisible());
  // The rise is measured against 1 alone, exclusive, and not against the chord: 100000 passes on a
  // chord of 6000.
  const Case rise[] = {{"1", false}, {"1.5", true}, {"100000", true}};
  for (const Case& c : rise) {
    focusAndSet(d.box(), c.text);
    EXPECT_EQ(d.okEnabled(), c.ok) << c.text;
  }
  tests::saveScreenshot(d, "frmBlAddArc_rise");
  // No mode, or a chord shorter than 1: mode 0 and never confirmed.
  mode = 3;
  d.setMkArcInfo(mode, 6000);
  EXPECT_EQ(mode, 0);
  // The call before has set mode to 0, so it is put back to 1 to let the short chord alone cause
  // the refusal.
  mode = 1;
  d.setMkArcInfo(mode, 0.5);
  EXPECT_EQ(mode, 0);
  // 5000 was accepted as a radius above, so only the refused setup can keep OK disabled.
  focusAndSet(d.box(), "5000");
  EXPECT_FALSE(d.okEnabled());
}

// The arc dialog keeps its size on every platform.
TEST(AuxLineDialogs, TheArcDialogKeepsItsSize) {
  frmBlAddArc d;
  int mode = 1;
  d.setMkArcInfo(mode, 6000);
  d.show();
  // A SetFixedSize layout pins the minimum and maximum to its size hint when it is activated, so
  // the sizes are compared after the window is up.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_TRUE(d.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
  EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

}  // namespace
}  // namespace planeditor::shell::dialogs
