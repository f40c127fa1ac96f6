// The outline input of "総掘" (153) and "山留線" (154) as the window drives it: Shift holds the
// pointer to 45° steps from the last point and Ctrl turns the snap on while the key is down,
// and the options of the frame "総掘配置" restart the running command in the mode clicked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "tests/planeditor/shell/earthwork_window.h"
#include "tests/support/screenshot.h"
#include "ui/frame/action_registry.h"

namespace planeditor::shell {
namespace {

class SoilOutlineWindowTest : public EarthworkWindowTest {
 protected:
  SoilOutlineWindowTest() : EarthworkWindowTest(true) {}
  QAbstractButton* option(int i) const {
    return window_->findChild<QAbstractButton*>(ui::indexedName(QStringLiteral("optSoilAlRt"), i));
  }
  commands::DrawingControl& soil() const { return *window_->soilDrawing().control; }
  void click(double x, double y) { window_->manager().commandEvent(commands::Event::click(1, x, y, "0")); }
  // A grid intersection of the earthwork drawing: a click there is an outline point at once.
  platform::cad::Point crossing() const {
    const auto layer = context_.soil.layerInfo(std::string("通り芯交点層"));
    if (layer)
      for (const auto no : context_.soil.layerElements(layer->number))
        if (const auto* e = context_.soil.element(no); e->type == platform::cad::ElementType::Point) return e->points[0];
    ADD_FAILURE() << "no grid intersection";
    return {};
  }
};

TEST_F(SoilOutlineWindowTest, ShiftAndCtrlHoldTheAngleAndTheSnapWhileTheKeyIsDown) {
  window_->manager().commandStart(153);
  QApplication::processEvents();
  ASSERT_EQ(window_->manager().currentCommand(), 153);
  ASSERT_NE(option(0), nullptr);
  EXPECT_TRUE(option(0)->isVisibleTo(window_.get())) << "the frame 総掘配置 is up";
  EXPECT_TRUE(option(0)->isChecked()) << "自由, the mode the command starts in, is ticked";
  EXPECT_FALSE(option(1)->isChecked());
  EXPECT_EQ(window_->guide(), QStringLiteral("総掘の構成点(1点目)を指定してください(右ｸﾘｯｸ：確定)"));
  tests::saveScreenshot(*window_, "soil_outline_window");
  // Before the first point Shift has no base to turn about.
  QTest::keyPress(window_.get(), Qt::Key_Shift);
  EXPECT_FALSE(soil().angleMode());
  QTest::keyRelease(window_.get(), Qt::Key_Shift);
  const auto at = crossing();
  click(at.x, at.y);
  EXPECT_EQ(window_->guide(), QStringLiteral("総掘の構成点(2点目)を指定してください(右ｸﾘｯｸ：確定)"));
  QTest::keyPress(window_.get(), Qt::Key_Shift);
  EXPECT_TRUE(soil().angleMode()) << "45° steps from the first point";
  QTest::keyRelease(window_.get(), Qt::Key_Shift);
  EXPECT_FALSE(soil().angleMode());
  QTest::keyPress(window_.get(), Qt::Key_Control);
  EXPECT_TRUE(soil().autoSnap());
  QTest::keyRelease(window_.get(), Qt::Key_Control);
  EXPECT_FALSE(soil().autoSnap());
  window_->manager().commandKeyPress(27);
  // With no outline command running the keys change nothing.
  QTest::keyPress(window_.get(), Qt::Key_Control);
  EXPECT_FALSE(soil().autoSnap());
  QTest::keyRelease(window_.get(), Qt::Key_Control);
}

TEST_F(SoilOutlineWindowTest, TheFramesOptionsRestartTheCommandInTheModeClicked) {
  window_->manager().commandStart(153);
  ASSERT_NE(option(1), nullptr);
  const auto at = crossing();
  click(at.x, at.y);
  option(1)->click();
  EXPECT_EQ(window_->manager().currentCommand(), 153);
  EXPECT_EQ(window_->guide(), QStringLiteral("オフセット基準の線(根切り線or躯体線)を指定してください"));
  option(0)->click();
  EXPECT_EQ(window_->guide(), QStringLiteral("総掘の構成点(1点目)を指定してください(右ｸﾘｯｸ：確定)"))
      << "the point given before the switch is gone";
  window_->manager().commandKeyPress(27);

  // The retaining line drops the held angle and snap with the switch.
  window_->manager().commandStart(154);
  ASSERT_EQ(window_->manager().currentCommand(), 154);
  option(2)->click();
  EXPECT_EQ(window_->guide(), QStringLiteral("山留構成点を指定してください(右ｸﾘｯｸ：確定)"));
  click(-2000, -2000);
  QTest::keyPress(window_.get(), Qt::Key_Shift);
  QTest::keyPress(window_.get(), Qt::Key_Control);
  EXPECT_TRUE(soil().angleMode());
  EXPECT_TRUE(soil().autoSnap());
  option(1)->click();
  EXPECT_FALSE(soil().angleMode());
  EXPECT_FALSE(soil().autoSnap());
  EXPECT_EQ(window_->guide(), QStringLiteral("山留線の開始点を指定してください"));
  QTest::keyRelease(window_.get(), Qt::Key_Control);
  QTest::keyRelease(window_.get(), Qt::Key_Shift);
  window_->manager().commandKeyPress(27);
}

}  // namespace
}  // namespace planeditor::shell
