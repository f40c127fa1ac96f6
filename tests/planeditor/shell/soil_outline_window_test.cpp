// The outline input of "総掘" (153) and "山留線" (154) as the window drives it: Shift holds the
// pointer to 45° steps from the last point and Ctrl turns the snap on while the key is down,
// and the options of the frame "総掘配置" restart the running command in the mode clicked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "planeditor/shell/earthwork/soil_adjust_dialogs.h"
#include "planeditor/shell/earthwork/soil_offset_dialog.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "tests/planeditor/shell/earthwork_window.h"
#include "tests/support/screenshot.h"
#include "ui/frame/action_registry.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_dialogs.h"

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
  // The rough-point marker of the reference route: the point drawn in the selection colour.
  std::optional<platform::cad::Point> roughMarker() const {
    for (const auto& [no, e] : context_.soil.elementMap())
      if (e.type == platform::cad::ElementType::Point && context_.soil.look(no) &&
          context_.soil.look(no)->color == 12)
        return e.points[0];
    return std::nullopt;
  }
  // The busy pointer is not what a dialog opened in the middle of an event is used with.
  static bool arrowPointer() {
    const QCursor* c = QApplication::overrideCursor();
    return c == nullptr || c->shape() == Qt::ArrowCursor;
  }
};

// The relative-point dialog shows the distances from the reference to the rough point in full,
// so that 確定 unchanged gives back the rough point exactly; it opens with the arrow pointer.
TEST_F(SoilOutlineWindowTest, TheRelativePointDialogGivesTheRoughPointBackExactly) {
  struct Case {
    platform::cad::Point rough;
    const char* x;
  };
  const auto at = crossing();
  for (const Case& c : {Case{{12345.678, 500}, "12345.678"}, Case{{123456.78, 500}, "123456.78"},
                        Case{{1234567.25, 500}, "1234567.25"}}) {
    SCOPED_TRACE(c.x);
    window_->manager().commandStart(153);
    click(c.rough.x, c.rough.y);
    ASSERT_TRUE(roughMarker());
    QString shownX, shownY;
    bool arrow = false;
    ui::answerNextModalOf<place_dialogs::frmSpMakeFreeFlr>([&](place_dialogs::frmSpMakeFreeFlr* d) {
      shownX = d->txtX->text();
      shownY = d->txtY->text();
      arrow = arrowPointer();
      d->cmdOk->click();
    });
    click(at.x, at.y);  // the reference on the grid intersection
    EXPECT_EQ(shownX.toStdString(), c.x);
    EXPECT_EQ(shownY.toStdString(), std::to_string(static_cast<int>(500 - at.y)));
    EXPECT_TRUE(arrow) << "the arrow pointer in the dialog";
    const auto p = window_->soilDrawing().widget->fixedPoint(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, c.rough) << "the rough point itself";
    window_->manager().commandKeyPress(27);
  }
}

// A key let go while the relative-point dialog is up is the main window's key-up as well: the
// angle steps and the snap held by it end with it, not only at the next release on the drawing.
TEST_F(SoilOutlineWindowTest, AKeyLetGoInTheRelativePointDialogEndsWhatItHeld) {
  struct Case {
    const char* what;
    Qt::Key key;
    bool (commands::DrawingControl::*held)() const;
  };
  const auto at = crossing();
  for (const Case& c : {Case{"Ctrl: the snap", Qt::Key_Control, &commands::DrawingControl::autoSnap},
                        Case{"Shift: the 45° steps", Qt::Key_Shift, &commands::DrawingControl::angleMode}}) {
    SCOPED_TRACE(c.what);
    window_->manager().commandStart(153);
    click(at.x, at.y);  // the first point, on the grid intersection
    QTest::keyPress(window_.get(), c.key);
    ASSERT_TRUE((soil().*c.held)()) << "held while the key is down";
    click(at.x + 1234.5, at.y + 1700);  // a rough point off the grid
    ASSERT_TRUE(roughMarker());
    bool asked = false;
    ui::answerNextModalOf<place_dialogs::frmSpMakeFreeFlr>([&](place_dialogs::frmSpMakeFreeFlr* d) {
      asked = true;
      QTest::keyRelease(d->txtX, c.key);
      tests::saveScreenshot(*d, "soil_outline_relative_point_key_up");
      d->cmdOk->click();
    });
    click(at.x, at.y);  // the reference on the grid intersection
    EXPECT_TRUE(asked) << window_->guide().toStdString();
    EXPECT_FALSE((soil().*c.held)()) << "let go in the dialog";
    window_->manager().commandKeyPress(27);
  }
}

// The offset dialog opens with the arrow pointer, though its click shows the busy one.
TEST_F(SoilOutlineWindowTest, TheOffsetDialogOpensWithTheArrowPointer) {
  window_->manager().commandStart(153);
  option(1)->click();
  bool asked = false, arrow = false;
  ui::answerNextModalOf<earthwork::frmSoilAllRootOffset>([&](earthwork::frmSoilAllRootOffset* d) {
    asked = true;
    arrow = arrowPointer();
    d->CmdCancel->click();
  });
  click(3000, 200);  // the FG beam's side
  EXPECT_TRUE(asked) << window_->guide().toStdString();
  EXPECT_TRUE(arrow);
  window_->manager().commandKeyPress(27);
}

// With the snap on, a click snaps to an end point or a crossing of the drawn lines near it, not
// to the middle of a side (nor a centre, a point or a text's place).
TEST_F(SoilOutlineWindowTest, TheSnapTakesEndPointsAndCrossingsOnly) {
  const double unit = soil().pickUnit();
  ASSERT_GT(unit, 0);
  struct Case {
    const char* what;
    platform::cad::Point click, taken;
  };
  // The FG beam's figure runs 200 either side of Y1 from X1 to X2.
  const Case cases[] = {
      {"beside the middle of the beam's side", {3000 + 2 * unit, 200 + unit}, {3000 + 2 * unit, 200 + unit}},
      {"beside the beam's corner on X2", {6000 - 2 * unit, 200 + unit}, {6000, 200}},
  };
  for (const int command : {153, 154}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(command) + " " + c.what);
      window_->manager().commandStart(command);
      if (command == 154) option(2)->click();  // freehand: the point as snapped, no reference
      QTest::keyPress(window_.get(), Qt::Key_Control);
      ASSERT_TRUE(soil().autoSnap());
      click(c.click.x, c.click.y);
      QTest::keyRelease(window_.get(), Qt::Key_Control);
      const auto p = command == 153 ? roughMarker() : window_->soilDrawing().widget->fixedPoint(1);
      ASSERT_TRUE(p);
      EXPECT_NEAR(p->x, c.taken.x, 1e-6);
      EXPECT_NEAR(p->y, c.taken.y, 1e-6);
      window_->manager().commandKeyPress(27);
    }
  }
}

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

// After the first point an arrow key asks for the next point by distance from it, as in the
// plan's chains; before it the arrow keys pan the drawing.
TEST_F(SoilOutlineWindowTest, AnArrowKeyAfterTheFirstPointAsksForTheNextPointByDistance) {
  window_->manager().commandStart(153);
  ASSERT_EQ(window_->manager().currentCommand(), 153);
  ui::ScriptedDialogs dialogs;
  auto before = soil().viewArea();
  QTest::keyPress(window_.get(), Qt::Key_Right);
  EXPECT_GT(soil().viewArea().x1, before.x1) << "no point yet: the key pans";
  const auto at = crossing();
  click(at.x, at.y);
  commands::place::NumberInput cancelled;  // 取消: no point
  dialogs.expectRun("frmSpMakeNum", cancelled);
  before = soil().viewArea();
  QTest::keyPress(window_.get(), Qt::Key_Right);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(soil().viewArea(), before) << "the key does not pan";
  window_->manager().commandKeyPress(27);
}

// A middle-button drag pans the earthwork drawing and puts the grid names on the new edges.
TEST_F(SoilOutlineWindowTest, AMiddleDragPansTheEarthworkDrawingAndMovesTheGridNames) {
  int named = 0;
  window_->setGridNames([&named](platform::cad::ElementNo) {
    ++named;
    return std::string("X");
  });
  soil().setViewArea({1000, 1000, 5000, 5000});  // the grid lines run past every edge
  window_->dispBlNameView();
  ASSERT_GT(window_->gridNameLabelCount(), 0);
  named = 0;
  QWidget* view = window_->soilDrawing().widget;
  const auto before = soil().viewArea();
  QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, QPoint(160, 130));
  EXPECT_NE(soil().viewArea(), before);
  EXPECT_GT(named, 0) << "the names are placed again for the panned view";
  EXPECT_GT(window_->gridNameLabelCount(), 0);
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

// The margin adjustment's side dialog opens in the middle of the reference click, which runs
// under the busy pointer: the side is chosen under the arrow, and the busy pointer is gone after.
TEST_F(SoilOutlineWindowTest, TheStretchSideDialogOpensUnderTheArrow) {
  const auto reference = context_.soil.addLine({9000, -5000}, {9000, 5000});
  window_->manager().commandStart(173);
  bool asked = false, arrow = false;
  ui::answerNextModalOf<earthwork::frmSoilEStretch>([&](earthwork::frmSoilEStretch* d) {
    asked = true;
    arrow = arrowPointer();
    d->cmdCancel->click();
  });
  click(9000, 1000);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(arrow) << "the arrow pointer in the dialog";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no busy pointer left after the click";
  window_->manager().commandKeyPress(27);
  context_.soil.remove({reference});
}

}  // namespace
}  // namespace planeditor::shell
