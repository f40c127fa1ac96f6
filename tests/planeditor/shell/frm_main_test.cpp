/*
 * Runs a real frmmain window over a plan data set written to a temporary folder and checks what a
 * user would see and be asked: menus, storeys, views, placement frames, legends, fills and the
 * questions at exit. The fixture opens the editor context, draws a few lines and shows the window;
 * a test then acts through menu actions, command numbers, the window's mouse and key entry points
 * or QTest key events. Boxes and dialogs are answered by scripts that must stand before the act
 * that opens them; verify() afterwards tells whether the expected ones came. The command manager's
 * depth shows whether commands still wait (1 or 2) or have ended (0).
 */
#include "planeditor/shell/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QPainter>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <QTest>
#include <QTreeWidget>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>

#include "planeditor/commands/reference/all_member_command.h"
#include "planeditor/commands/reference/line_pick_commands.h"
#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/properties/screens/column_screen.h"
#include "planeditor/properties/screens/property_screen.h"
#include "planeditor/shell/dialogs/list_add_dialogs.h"
#include "planeditor/shell/frm_disp_chg_cur_flr.h"
#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"
#include "planeditor/shell/placement_frames.h"
#include "platform/cad/view/renderer.h"
#include "platform/cad/view/viewport.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/grid.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

namespace fs = std::filesystem;

// The window works on context_ itself, so a test may change the plan, the settings, the data path
// or the storey there and then ask the window to catch up, for example with chgCurFloor(true)
// after setting curFlr.
class FrmMainTest : public ::testing::Test {
 protected:
  // Set-up lives in the constructor, where gtest's ASSERT macros cannot be used because they
  // return from the function; a failed opening is therefore recorded with EXPECT and the set-up
  // runs on.
  FrmMainTest() {
    // Sends the user-scope settings into the temporary folder before the window or a test opens a
    // QSettings. Without it a hidden setting on the developer's own account would decide which
    // menus show, and the tests that write CL/PASS would change that account.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    const auto opened = model::openEditor(context_);
    EXPECT_FALSE(opened.fatal.has_value());
    // A few grid lines so the plan shows something.
    auto& plan = context_.plan;
    plan.setLayerInfo(0, model::kGridLayer, true, true, true);
    // Gives vertical lines at x = 2000, 8000, 14000, 20000 and 26000 and horizontal ones at y =
    // 3000, 10000, 17000 and 24000, so the drawing's extent is 1000..28000 by 1000..27000. The
    // whole-view test expects exactly that extent, and the grid-name test picks a view that cuts
    // these lines. They are plain lines without grid records: the commands that need a grid still
    // refuse until makeBline has run.
    for (int i = 0; i <= 4; ++i) plan.addLine({2000.0 + 6000 * i, 1000}, {2000.0 + 6000 * i, 27000});
    for (int i = 0; i <= 3; ++i) plan.addLine({1000, 3000.0 + 7000 * i}, {28000, 3000.0 + 7000 * i});
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->setWindowTitle(QString::fromStdString(model::windowCaption("B01")));
    window_->resize(1280, 800);
    window_->show();
    // Lets the show and resize events arrive, so that the drawings have their real sizes before a
    // test reads a view area or a visibility.
    QApplication::processEvents();
  }
  // Hiding sends no close event, so tearing a test down asks no save question, which no script
  // would be left to answer. With WA_DeleteOnClose off, window_ stays the single owner that
  // deletes the window.
  ~FrmMainTest() override {
    if (window_) {
      window_->hide();
      window_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
  }
  // Gives null for a name that is no menu action; tool buttons such as CommandG(5) come from
  // actions().widget() instead. The tests that trigger the result directly rely on the item being
  // there.
  QAction* action(const char* name) { return window_->actions().action(QString::fromUtf8(name)); }
  // Closes the window as "終了(&X)" does; true when it closed.
  bool exitByMenu() {
    // The save question opens inside trigger(), so its scripted answer has to be queued before
    // this helper is called. A refused exit leaves the window visible and gives false.
    action("mnuFExit")->trigger();
    QApplication::processEvents();
    return !window_->isVisible();
  }

  // A grid X1, X2 × Y1, Y2 (2000, 8000 × 3000, 10000).
  void makeGrid() {
    namespace mg = model::grid;
    // One makeBline call with kXLine stores both directions: the X and the Y positions and names
    // travel in the same record, and the crossings exist afterwards. The ASSERT below returns from
    // this helper alone, so after a failure the calling test still runs on.
    mg::BlineRecord grid;
    grid.xPos = {2000, 8000};
    grid.yPos = {3000, 10000};
    grid.xNames = {"X1", "X2"};
    grid.yNames = {"Y1", "Y2"};
    ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
  }
  // Members built on the second storey, the first with columns.
  model::member::BuildContext build() {
    // The mark layer and the floor index must name the same storey, here index 1. A test that
    // builds on storey 0 has to change both, as the storey copy test does with markLayer and
    // floor.
    model::member::BuildContext b{context_.plan, context_.data, context_.spProperty, context_.spCounters,
                                  context_.data.floors[1].markLayerNo, &context_.spIndex};
    b.floor = 1;
    return b;
  }
  platform::cad::ElementNo crossAt(double x, double y) {
    namespace mg = model::grid;
    // getCrospAtPoint gives a pair: first is the crossing's element number, second its point
    // number. Here the point number is looked up again to reach the record and its ElmNo. Neither
    // result is tested before it is dereferenced, so (x, y) must be a crossing of a grid already
    // made, such as (2000, 3000) for X1 and Y1.
    return model::member::GetCrospInf(context_.plan, 0, mg::planGridOps(context_).getCrospAtPoint({x, y})->second)
        ->ElmNo;
  }
  // The first entry of the second storey's list that is not "無".
  model::member::I2 firstOfStorey(int list) {
    // The result is an index into the list of all storeys together, which is what ListIdx takes,
    // not a position among this storey's entries.
    const auto& entries = context_.data.sections[list];
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].floorIdx == 1 && entries[i].mark != "無") return static_cast<model::member::I2>(i);
    // No usable entry on that storey gives -1, and the callers pass it on without a test, so the
    // fixture's data must hold a section for the list asked for.
    return -1;
  }
  // A column of that storey's first column section at (x, 3000); its group name.
  std::string columnAt(double x) {
    namespace mm = model::member;
    // ClearMakeSpInf comes first, so the fields not set here hold their cleared values rather than
    // leftovers. MakeSpart returns 0 on success and writes the new member's group name into put,
    // which is why the name is read after the call. The function returns a value, so it can use
    // EXPECT but not ASSERT.
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = crossAt(x, 3000);
    put.ListIdx = firstOfStorey(model::start::kPlrList);
    auto b = build();
    EXPECT_EQ(mm::MakeSpart(b, mm::kPillar, put), 0);
    return put.GroupName;
  }

  // Members are destroyed from the last to the first: the window goes while the context it works
  // on still exists, and the temporary folder goes last. Moving window_ above context_ would turn
  // that round.
  tests::TempDir dir_;
  fs::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
};

TEST_F(FrmMainTest, OpensOnTheFirstStoreyWithTheBuiltCommandsInItsMenus) {
  EXPECT_EQ(window_->floorText(), QStringLiteral("F階/1G"));
  EXPECT_EQ(window_->guide(), QStringLiteral("コマンドを選択してください。"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("ZAVシステム　B01"));
  // Menu items are actions while tool buttons such as CommandA(2) are widgets, so a name not found
  // as an action is looked up as a widget. Both branches are cast to QObject to give the
  // conditional one type; a name known to neither leaves null and fails with the name printed.
  for (const char* built : {"mnuFSave", "mnuFExit", "mnuDZoomFit", "mnuDZoomIn", "mnuDLvDisp", "mnuDAlBslineDisp",
                            "mnuDParaDist", "mnuDRsizeDim", "mnuDChgFlr", "mnuEUndo", "mnuOEnterKey", "mnuODAMeas",
                            "mnuOIDSearch", "CommandA(2)", "CommandA(3)", "CommandA(4)", "mnuTNew", "mnuFCurEnv",
                            "mnuBFnd", "mnuCPlr", "CommandE(0)", "CommandE(4)", "mnuBAreaFnd", "mnuGBm", "mnuWWal",
                            "mnuOPara", "CommandE(1)", "CommandE(6)", "mnuCSBPlr", "CommandE(5)",
                            "mnuWWalOp", "mnuOStairs", "mnuGSleeve", "mnuTBase", "mnuSFlr", "CommandE(2)",
                            "CommandE(7)", "mnuTKubun", "mnuEKubunId", "mnuEDelete", "CommandC(2)",
                            "mnuERevers", "mnuEMoveStairs", "mnuERotate", "mnuEAdjust", "mnuEFrm2p",
                            "CommandD(3)", "CommandD(4)", "mnuECopy", "mnuECopyArea", "CommandD(5)", "mnuOCalc"})
    EXPECT_NE(action(built) ? static_cast<QObject*>(action(built))
                            : static_cast<QObject*>(window_->actions().widget(QString::fromUtf8(built))),
              nullptr)
        << built;
  // The placements built show in their menus, with those items only.
  EXPECT_TRUE(window_->actions().isVisible(QStringLiteral("mnuB")));
  EXPECT_TRUE(window_->actions().isVisible(QStringLiteral("mnuDSp")));
  EXPECT_FALSE(window_->actions().isEnabled(QStringLiteral("mnuEUndo")));
  ASSERT_NE(window_->memberTree(), nullptr);
  EXPECT_EQ(window_->memberTree()->topLevelItemCount(), 14);
  EXPECT_EQ(window_->memberTree()->topLevelItem(0)->childCount(), 2);  // F1, F2 of storey F
  tests::saveScreenshot(*window_, "frmmain");
}

TEST_F(FrmMainTest, TheHiddenSettingShowsTheReferenceSwitchAndBeamJoinOnly) {
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuORefChange")));
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuEConSpBm")));
  // The unnamed QSettings lives for this statement alone and hands its value over when it is
  // destroyed, so getPassSetting in the next line already finds it.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZAV5", "ZAV5").setValue("CL/PASS", "QVD");
  EXPECT_EQ(getPassSetting(), QStringLiteral("QVD"));
  // Visibility is worked out inside setSystemMenu, so the test calls it again after each change of
  // the setting. The later pass with the same letters in lower case hides the items again: the
  // comparison minds the case.
  window_->setSystemMenu(true);
  EXPECT_TRUE(window_->actions().isVisible(QStringLiteral("mnuORefChange")));
  EXPECT_TRUE(window_->actions().isVisible(QStringLiteral("CommandR(1)")));
  EXPECT_TRUE(window_->actions().isVisible(QStringLiteral("mnuEConSpBm")));
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuEConSpWl")));
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZAV5", "ZAV5").setValue("CL/PASS", "qvd");
  window_->setSystemMenu(true);
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuORefChange")));
}

TEST_F(FrmMainTest, TheReferenceButtonsSitOnTheReferencePanelAndItsSwitchOnThePlanPanel) {
  const auto* planPanel = window_->findChild<QWidget*>(QStringLiteral("picRcMenu"));
  const auto* refPanel = window_->findChild<QWidget*>(QStringLiteral("frmRef"));
  ASSERT_TRUE(planPanel && refPanel);
  // Climbs the parent chain starting with the widget itself, so a button counts as inside however
  // deeply its frames are nested; reaching the top without meeting the panel gives false. The two
  // expectations below then ask that a button be in one panel and not in the other.
  const auto within = [](const QWidget* w, const QWidget* panel) {
    for (; w; w = w->parentWidget())
      if (w == panel) return true;
    return false;
  };
  const struct {
    const char* button;
    bool reference;
  } cases[] = {{"CommandA(8)", true},  {"CommandA(9)", true},  {"CommandB(5)", true},  {"CommandR(0)", true},
               {"CommandR(2)", true},  {"CommandR(3)", true},  {"CommandR(4)", true},  {"CommandG(0)", true},
               {"CommandG(7)", true},  {"CommandR(1)", false}, {"CommandA(7)", false}, {"CommandB(4)", false}};
  for (const auto& c : cases) {
    const QWidget* b = window_->actions().widget(QString::fromUtf8(c.button));
    ASSERT_NE(b, nullptr) << c.button;
    EXPECT_EQ(within(b, refPanel), c.reference) << c.button;
    EXPECT_EQ(within(b, planPanel), !c.reference) << c.button;
  }
}

TEST_F(FrmMainTest, AnAbsentOrOtherHiddenSettingHidesTheMaintenanceItems) {
  // Holds because the settings were redirected to an empty folder. The same check after
  // setSystemMenu shows that working out the menus does not write the setting it looks for.
  ASSERT_EQ(getPassSetting(), QString());
  window_->setSystemMenu(true);
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuORefChange")));
  EXPECT_EQ(getPassSetting(), QString());
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZAV5", "ZAV5").setValue("CL/PASS", "X");
  EXPECT_EQ(getPassSetting(), QStringLiteral("X"));
  window_->setSystemMenu(true);
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuORefChange")));
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("CommandR(1)")));
}

TEST_F(FrmMainTest, EarthworkModeBuildsItsMenusOnceAndItsCloseBoxDoesNothing) {
  // Taken before the switch, since the window's own construction may already have asked for names
  // that are not there; the test is about names the earthwork menus add to that list.
  const QStringList unknownBefore = window_->actions().unknownNames();
  window_->setSystemMenu(false);
  // Building the menus asks for no command that is not there.
  EXPECT_EQ(window_->actions().unknownNames(), unknownBefore);
  // Counted after the first switch to earthwork, when its menus exist. Going to the plan and back
  // must give the same number: a second build would add its actions again, and the caption check
  // catches items that are kept but relabelled.
  const int items = static_cast<int>(window_->findChildren<QAction*>().size());
  const QString caption = window_->actions().action(QStringLiteral("mnuSoilG(1)"))->text();
  window_->setSystemMenu(true);
  window_->setSystemMenu(false);
  EXPECT_EQ(static_cast<int>(window_->findChildren<QAction*>().size()), items);
  EXPECT_EQ(window_->actions().action(QStringLiteral("mnuSoilG(1)"))->text(), caption);
  EXPECT_FALSE(window_->actions().isVisible(QStringLiteral("mnuDSp")));
  EXPECT_EQ(context_.sysMode, 1);
  {
    // A script with no expectations: verify() holds if no box was opened, which is how the silent
    // refusal is proved. The block ends this script before the next one, which does expect the
    // save question, is created.
    ui::ScriptedMessages boxes;
    window_->close();  // the close box
    QApplication::processEvents();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ui::ScriptedMessages boxes;
  boxes.expect({"終了確認", "保存しますか", ui::Icon::Question, ui::Buttons::YesNoCancel}, ui::Answer::No);
  EXPECT_TRUE(exitByMenu());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The end of the desktop session closes the editor as "終了(&X)" does, in earthwork mode too
// (whose close box does nothing): the save question is asked, and Cancel keeps the window, which
// keeps the session.
TEST_F(FrmMainTest, TheEndOfTheSessionAsksToSaveAsExitDoesInEitherMode) {
  // Earthwork runs first and the plan second, so the window is in plan mode when the loop ends.
  // Cancel is the answer in both passes, which keeps the same window for the next one.
  for (const bool plan : {false, true}) {
    SCOPED_TRACE(plan ? "plan" : "earthwork");
    window_->setSystemMenu(plan);
    {
      ui::ScriptedMessages boxes;
      boxes.expect({"終了確認", "保存しますか", ui::Icon::Question, ui::Buttons::YesNoCancel}, ui::Answer::Cancel);
      EXPECT_FALSE(window_->exitProgram());
      EXPECT_TRUE(window_->isVisible());
      if (!plan) tests::saveScreenshot(*window_, "frmmain_session_end_cancelled");
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    // The close box again as it was: refused silently in earthwork mode.
    if (!plan) {
      ui::ScriptedMessages boxes;
      window_->close();
      EXPECT_TRUE(window_->isVisible());
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
  }
  ui::ScriptedMessages boxes;
  // Back to earthwork for the exit that succeeds, because that is the mode in which the close box
  // is refused: answering No must close the window all the same. The expectation names the title
  // alone, and the parts left out are not compared.
  window_->setSystemMenu(false);
  boxes.expect({"終了確認"}, ui::Answer::No);
  EXPECT_TRUE(window_->exitProgram());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The end of the desktop session while a dialog of the editor holds what was typed in it (a
// property window, a list addition): the end is refused without a word, so the dialog stays as
// it was typed and the editor with it, and confirming the dialog afterwards keeps every value.
TEST_F(FrmMainTest, TheEndOfTheSessionIsRefusedWhileADialogHoldsWhatWasTyped) {
  makeGrid();
  context_.curFlr = 1;  // the second storey, the first with columns
  const std::string column = columnAt(2000);
  // The column was built straight into the plan for storey 1; this makes the window show that
  // storey before its member is edited by name.
  window_->chgCurFloor(true);
  // Types into the box, ends the session, then confirms with the dialog's own button.
  const auto typeThenEndTheSession = [&](QWidget* dialog, QLineEdit* box, const char* typed, const char* shot) {
    ASSERT_TRUE(dialog && box);
    box->setFocus();
    box->selectAll();
    // Real key events replace the selected text, so the box is in the state a user leaves it in,
    // edited but not yet confirmed. setText would not mark the box as modified by the user.
    QTest::keyClicks(box, QString::fromUtf8(typed));
    ASSERT_EQ(box->text(), QString::fromUtf8(typed));
    tests::saveScreenshot(*dialog, shot);
    // This inner script covers the refused end of the session alone and expects nothing. When the
    // lambda returns it is gone, and the question that follows the dialog's own OK button goes to
    // the outer script again.
    ui::ScriptedMessages said;
    EXPECT_FALSE(window_->closeAsTheSessionEnds());
    EXPECT_TRUE(said.verify()) << said.report();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(box->text(), QString::fromUtf8(typed));
  };
  {
    SCOPED_TRACE("the column's property window");
    // The answer is registered first because editMemberByName does not return until the property
    // window has closed; the lambda runs while that window is open.
    ui::answerNextModalOf<properties::screens::frmEditSpPpillar>([&](properties::screens::frmEditSpPpillar* s) {
      typeThenEndTheSession(s, s->txtFlrHigh, "3500", "frmEditSpPpillar_session_end_refused");
      s->CmdOK->click();
      // If OK was refused and the window is still open, it is closed here, so that the test fails
      // in its checks instead of waiting for ever.
      if (s->isVisible()) s->reject();
    });
    ui::ScriptedMessages boxes;
    EXPECT_TRUE(window_->editMemberByName(column));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    model::member::I4 id = 0;
    // ReadSpUserArea loads the member's stored data into the current records of spProperty, and
    // the next check reads them there. Without this call it would look at whatever record was
    // handled last rather than at what the dialog wrote to the plan.
    ASSERT_EQ(model::member::ReadSpUserArea(context_.plan, context_.spProperty,
                                            context_.plan.groupElements(column).front(), model::member::kPillar, id),
              0);
    EXPECT_EQ(context_.spProperty.current<model::member::SpPillarInf>().Point.FlrHigh, "3500");
  }
  {
    SCOPED_TRACE("the list addition of columns");
    // X and Y are filled in directly and the mark by key events, so the refused end of the session
    // meets a form that is complete except for its OK. Confirming then leads to the question
    // scripted below.
    ui::answerNextModalOf<dialogs::frmListAdd>([&](dialogs::frmListAdd* d) {
      d->box(QStringLiteral("X"))->setText(QStringLiteral("600"));
      d->box(QStringLiteral("Y"))->setText(QStringLiteral("700"));
      typeThenEndTheSession(d, d->box(QStringLiteral("KIGOU")), "C9", "frmListPillar_session_end_refused");
      d->okButton()->click();
      if (d->isVisible()) d->reject();
    });
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("入力のデータを追加します。宜しいですか？")}, ui::Answer::Ok);
    EXPECT_TRUE(dialogs::runListAddition(context_, window_->memberTree(), QStringLiteral("柱"), {}, window_.get()));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // With the dialogs gone the end of the session asks to save as "終了(&X)" does.
  ui::ScriptedMessages boxes;
  boxes.expect({"終了確認"}, ui::Answer::No);
  EXPECT_TRUE(window_->closeAsTheSessionEnds());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, CancelAtTheSaveQuestionKeepsTheWindowButTheCommandIsCancelled) {
  // Zooming in leaves a command waiting at depth 1. Choosing exit cancels it before the save
  // question is asked, so answering Cancel keeps the window but does not bring the zoom back:
  // depth is 0 with the window still open.
  action("mnuDZoomIn")->trigger();
  EXPECT_EQ(window_->manager().depth(), 1);
  ui::ScriptedMessages boxes;
  boxes.expect({"終了確認"}, ui::Answer::Cancel);
  EXPECT_FALSE(exitByMenu());
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, YesSavesThePlanAsPlanNameDotDav) {
  ui::ScriptedMessages boxes;
  // The two boxes are answered in the order they are queued: the question first, then the notice
  // of the finished save. The file's name comes from the plan name B01 in context_.start.
  boxes.expect({"終了確認"}, ui::Answer::Yes).expect({"保存終了", "作業物件図面を保存しました", ui::Icon::Information});
  EXPECT_TRUE(exitByMenu());
  EXPECT_TRUE(fs::exists(folder_ / "B01.dav"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, AFailedSaveKeepsTheWindowOpen) {
  // Set after the editor has opened, to a folder that does not exist, so opening works and the
  // save is what fails. The exit must then stop after the error box, or the unsaved plan would be
  // lost.
  context_.start.dataPath = (dir_.path() / "gone").string();
  ui::ScriptedMessages boxes;
  boxes.expect({"終了確認"}, ui::Answer::Yes)
      .expect({"ファイル保存不正", "作業物件の図面の保存に失敗しました", ui::Icon::Exclamation});
  EXPECT_FALSE(exitByMenu());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, TheStoreyDialogSwitchesTheStorey) {
  action("mnuDChgFlr")->trigger();
  QApplication::processEvents();
  frmDispChgCurFlr* dialog = window_->floorDialog();
  ASSERT_NE(dialog, nullptr);
  // Rows count from 1 with the highest storey on top, so of four storeys the row is 4 minus the
  // storey's index: row 3 is index 1 (1階/2G) and row 4 is index 0, the storey the window opened
  // on.
  ASSERT_EQ(dialog->grid()->rowCount(), 4);
  EXPECT_EQ(dialog->grid()->text(1, frmDispChgCurFlr::kName), QStringLiteral("3階/RG"));
  EXPECT_EQ(dialog->grid()->text(4, frmDispChgCurFlr::kHeight), QStringLiteral("  1500"));
  EXPECT_EQ(dialog->grid()->text(4, frmDispChgCurFlr::kPlaced), QStringLiteral("---"));
  // Row 4 has nothing placed, as the dashes show, so there is nothing to copy from it and its
  // source cell is locked; it may still receive a copy.
  EXPECT_TRUE(dialog->grid()->isLocked(4, frmDispChgCurFlr::kCopySource));
  EXPECT_FALSE(dialog->grid()->isLocked(4, frmDispChgCurFlr::kCopyTarget));
  tests::saveScreenshot(*dialog, "frmDispChgCurFlr");
  ui::ScriptedMessages boxes;
  boxes.expect({"階切替 確認", "作業階図面切替が正常終了しました"});
  // Clicking picks the row and switchFloor carries the choice out. Row 3 becomes curFlr 1, and the
  // member tree is filled again from that storey's sections.
  dialog->clickCell(3, frmDispChgCurFlr::kName);  // 1階/2G
  dialog->switchFloor();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(context_.curFlr, 1);
  EXPECT_EQ(window_->floorText(), QStringLiteral("1階/2G"));
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_EQ(window_->memberTree()->topLevelItem(4)->childCount(), 2);  // C1, C2 of storey 1
}

// Coming back to the storey dialog builds its list again: the copy ticks start afresh, a
// placed storey's delete tick stays for 削除実行.
TEST_F(FrmMainTest, TheStoreyDialogKeepsADeleteTickWhenBuiltAgain) {
  auto& plan = context_.plan;
  const int mark = context_.data.floors[0].markLayerNo;
  // addText takes no layer, so the layer is chosen by setLayerInfo just before it. The texts have
  // to be on the storey's mark layer for the storey to count as placed.
  plan.setLayerInfo(mark, plan.layerInfo(mark)->name, true, true, true);
  for (const double x : {0.0, 1000.0}) plan.addText({x, 0}, "C1");
  action("mnuDChgFlr")->trigger();
  QApplication::processEvents();
  frmDispChgCurFlr* dialog = window_->floorDialog();
  ASSERT_NE(dialog, nullptr);
  auto* grid = dialog->grid();
  ASSERT_EQ(grid->text(4, frmDispChgCurFlr::kPlaced), QStringLiteral("有り"));  // the lowest storey
  ASSERT_EQ(grid->text(3, frmDispChgCurFlr::kPlaced), QStringLiteral("---"));
  const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
  // One tick of every sort is set before the list is rebuilt: delete and copy source on the placed
  // storey, copy target on the empty one. Afterwards only the delete tick may be left, and row 3,
  // whose delete cell was not ticked, must read 0.
  grid->setText(4, frmDispChgCurFlr::kDelete, one);
  grid->setText(4, frmDispChgCurFlr::kCopySource, one);
  grid->setText(3, frmDispChgCurFlr::kCopyTarget, one);
  dialog->buildList();
  EXPECT_EQ(grid->text(4, frmDispChgCurFlr::kDelete), one);
  EXPECT_EQ(grid->text(4, frmDispChgCurFlr::kCopySource), zero);
  EXPECT_EQ(grid->text(3, frmDispChgCurFlr::kCopyTarget), zero);
  EXPECT_EQ(grid->text(3, frmDispChgCurFlr::kDelete), zero);
  window_->manager().cancelAll();
}

TEST_F(FrmMainTest, SwitchingToTheCurrentStoreyActsAsCancel) {
  action("mnuDChgFlr")->trigger();
  ui::ScriptedMessages boxes;
  // No row is clicked first, so the dialog still stands on the storey shown. The empty script
  // proves that not even the notice of a finished switch appears.
  window_->floorDialog()->switchFloor();
  QApplication::processEvents();
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, AMarkOfTheTreeStartsItsPlacementAndSelectsItsSection) {
  QTreeWidget* tree = window_->memberTree();
  QTreeWidgetItem* footings = tree->topLevelItem(0);
  ASSERT_EQ(footings->text(0), QStringLiteral("独立基礎"));
  ASSERT_EQ(footings->childCount(), 2);
  QComboBox* combo = window_->placementFrames()->sectionCombo();
  // Each step differs from the one before it, so a combo that did not follow would be noticed:
  // child 1, then 0, then 1 again. Depth stays at 1 throughout, since a new placement takes the
  // place of the running one instead of stacking on it.
  const struct {
    int child;
    bool byKey;  // an arrow key on the tree instead of a click
  } steps[] = {{1, false}, {0, false}, {1, true}};
  for (const auto& step : steps) {
    QTreeWidgetItem* mark = footings->child(step.child);
    if (step.byKey) {
      // Setting the current item emits no itemClicked; the window reacts to the release of the
      // arrow key. The release event is therefore sent by hand once the new item is current, in
      // the order a real key press gives.
      tree->setCurrentItem(mark);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(tree, &up);
    } else {
      emit tree->itemClicked(mark, 0);
    }
    EXPECT_EQ(window_->manager().depth(), 1) << step.child;
    EXPECT_EQ(window_->manager().currentCommand(), 50) << step.child;
    EXPECT_EQ(combo->currentText(), mark->text(0)) << step.child;
    EXPECT_EQ(window_->getSpListIdx(1), step.child) << step.child;
  }
  window_->manager().cancelAll();
}

TEST_F(FrmMainTest, TheWallOpeningFrameOffersTheFittingOrTheSizesAndConfirmsOnlyWholeSizes) {
  window_->setPutFrame(model::member::kOpenWallFits);
  auto* frame = window_->findChild<QGroupBox*>(QStringLiteral("frmFitsPart"));
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->isVisible());
  auto* fittings = window_->placementFrames()->fittingCombo();
  auto* width = window_->findChild<QLineEdit*>(QStringLiteral("txtFitsSize(0)"));
  auto* height = window_->findChild<QLineEdit*>(QStringLiteral("txtFitsSize(1)"));
  auto* ok = window_->findChild<QPushButton*>(QStringLiteral("cmdFsizeOk"));
  ASSERT_TRUE(width && height && ok);
  QAbstractButton* byFitting = window_->placementFrames()->option(QStringLiteral("optFitsType(0)"));
  QAbstractButton* bySize = window_->placementFrames()->option(QStringLiteral("optFitsType(1)"));
  byFitting->click();
  EXPECT_TRUE(fittings->isEnabled());
  EXPECT_FALSE(width->isEnabled());
  EXPECT_FALSE(height->isEnabled());
  EXPECT_FALSE(ok->isEnabled());
  const auto labels = frame->findChildren<QLabel*>();
  ASSERT_FALSE(labels.empty());
  // The frame's labels are the signs between the two size boxes; they are greyed and enabled
  // together with the boxes.
  for (const QLabel* x : labels) {
    EXPECT_EQ(x->text(), QStringLiteral("Ｘ"));
    EXPECT_FALSE(x->isEnabled());
  }
  bySize->click();
  EXPECT_FALSE(fittings->isEnabled());
  EXPECT_TRUE(width->isEnabled());
  EXPECT_TRUE(height->isEnabled());
  for (const QLabel* x : labels) EXPECT_TRUE(x->isEnabled());
  // Both boxes must hold a number of at least 1. So 1 by 1 is the smallest pair that can be
  // confirmed, while 900 by 0.5 fails on the second box, and an empty box or letters fail whatever
  // the other one holds.
  const struct {
    const char* width;
    const char* height;
    bool confirmable;
  } sizes[] = {{"900", "2000", true}, {"", "2000", false}, {"900", "", false}, {"0", "2000", false},
               {"900", "0.5", false}, {"abc", "2000", false}, {"1", "1", true}};
  for (const auto& c : sizes) {
    width->setText(QString::fromUtf8(c.width));
    height->setText(QString::fromUtf8(c.height));
    EXPECT_EQ(ok->isEnabled(), c.confirmable) << c.width << " x " << c.height;
  }
  window_->setPutFrame(-1);
}

TEST_F(FrmMainTest, AMiddleDragPansWhenItMovedMoreThanOneUnitEitherWay) {
  auto& control = *window_->planDrawing().control;
  const auto before = control.viewArea();
  // Button 3 is the middle one. A move of exactly 1 unit in both directions is still taken as a
  // click and leaves the view untouched; the next drag moves in x alone, which shows that one
  // direction is enough.
  window_->planMousePress(3, 1000, 1000);
  window_->planMouseRelease(3, 1001, 1001, Qt::NoModifier);
  EXPECT_EQ(control.viewArea(), before);
  window_->planMousePress(3, 1000, 1000);
  window_->planMouseRelease(3, 1500, 1000, Qt::NoModifier);  // sideways only
  // The area goes through the view's scale and back, so allow for rounding far below a unit.
  EXPECT_NEAR(control.viewArea().x1, before.x1 - 500, 1e-6);
  EXPECT_NEAR(control.viewArea().y1, before.y1, 1e-6);
}

TEST_F(FrmMainTest, TheWheelAndKeysZoomAndPan) {
  auto& control = *window_->planDrawing().control;
  control.setViewArea({0, 0, 10000, 10000});
  // Read back instead of using the numbers just given, because the view may widen the area to suit
  // the widget's shape.
  const auto start = control.viewArea();
  const double width = start.x2 - start.x1;
  window_->planWheel(120);
  EXPECT_NEAR(control.viewArea().x2 - control.viewArea().x1, width * 0.8, 1e-6);
  window_->planWheel(-120);
  // Zooming in multiplies the width by 0.8 and zooming out by 1.2, so one notch each way gives 0.8
  // x 1.2 = 0.96 of the first width and not the first width again.
  EXPECT_NEAR(control.viewArea().x2 - control.viewArea().x1, width * 0.96, 1e-6);
  const auto before = control.viewArea();
  window_->cadKeyDown(control, 39, true);  // right arrow: a tenth to the right
  EXPECT_NEAR(control.viewArea().x1 - before.x1, (before.x2 - before.x1) / 10, 1e-6);
}

// Shift held while a beam (56) or wall (59) chain has a start point snaps the plan's pointer to
// 45-degree steps from that point; releasing it ends the snapping. Without a start point, or in
// another placement, Shift does nothing.
TEST_F(FrmMainTest, ShiftSnapsABeamOrWallChainToFortyFiveDegrees) {
  auto& control = *window_->planDrawing().control;
  struct Case {
    int command;
    bool started;
    bool snaps;
  };
  for (const Case c : {Case{56, true, true}, Case{59, true, true}, Case{56, false, false}, Case{54, true, false}}) {
    SCOPED_TRACE(c.command);
    window_->manager().commandStart(c.command);
    // Set after commandStart, because starting a command ends the start point of a chain; in the
    // other order the snapping cases would run without one.
    window_->placeServices().keyOn = c.started;
    window_->placeServices().keyStart = {1000, 2000};
    window_->cadKeyDown(control, 16, true);
    EXPECT_EQ(control.angleMode(), c.snaps);
    window_->cadKeyUp(control, 16);
    EXPECT_FALSE(control.angleMode());
    window_->manager().cancelAll();
  }
}

// Every command start ends the start point a chain had: a zoom started over a beam chain that
// has one takes the arrow keys as pans, so no distance dialog opens and no point reaches the
// zoom; after the zoom the arrows pan until the chain has a point again.
TEST_F(FrmMainTest, AnArrowPansWhileAZoomRunsOverABeamChainWithAStartPoint) {
  auto& control = *window_->planDrawing().control;
  ui::ScriptedDialogs dialogs;  // no distance dialog is expected
  window_->manager().commandStart(56);
  window_->placeServices().keyOn = true;
  window_->placeServices().keyStart = {8000, 3000};
  // The zoom is stacked over the beam placement, which goes on waiting below it: hence depth 2,
  // unlike a second placement, which replaces the first.
  window_->manager().commandStart(12);
  ASSERT_EQ(window_->manager().depth(), 2);
  // True when the area's left edge moved by a tenth of the width it had before the key. If the
  // arrow opened the distance dialog instead, the view would stay where it was and the empty
  // dialog script would report it.
  const auto arrowPans = [&] {
    const auto before = control.viewArea();
    window_->cadKeyDown(control, 39, true);  // right arrow
    const auto after = control.viewArea();
    return std::abs((after.x1 - before.x1) - (before.x2 - before.x1) / 10) < 1e-6;
  };
  EXPECT_TRUE(arrowPans()) << "over the zoom";
  EXPECT_EQ(window_->manager().depth(), 2) << "the zoom still waits for its first corner";
  // Cancel ends the topmost command alone, so depth goes from 2 to 1. The start point set before
  // the zoom does not come back with the chain.
  window_->manager().commandEvent(commands::Event::cancel());
  ASSERT_EQ(window_->manager().depth(), 1);
  EXPECT_TRUE(arrowPans()) << "back in the chain, before its next point";
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  window_->manager().cancelAll();
}

// Ctrl turns the snap on while measuring, on the plan only: the reference drawing keeps its own.
TEST_F(FrmMainTest, CtrlSnapsThePlanWhileMeasuringButNeverTheReferenceDrawing) {
  auto& plan = *window_->planDrawing().control;
  auto& reference = *window_->referenceDrawing().control;
  window_->manager().commandStart(95);
  ASSERT_EQ(window_->manager().currentCommand(), 95);
  // The reference drawing is tried first, while both snaps are off, so its check cannot be mixed
  // up with a snap the plan's key turned on. The last argument tells whether the key came from the
  // plan.
  window_->cadKeyDown(reference, 17, false);
  EXPECT_FALSE(reference.autoSnap());
  window_->cadKeyDown(plan, 17, true);
  EXPECT_TRUE(plan.autoSnap());
  window_->cadKeyUp(plan, 17);
  EXPECT_FALSE(plan.autoSnap());
  window_->manager().cancelAll();
}

TEST_F(FrmMainTest, RealDistanceThroughItsMenuItem) {
  action("mnuDRsizeDim")->trigger();
  ui::ScriptedMessages boxes;
  // The points are 1000.5 apart and the box says 1000: the half is not rounded up.
  boxes.expect({"", "取得距離 : 1000 mm"});
  window_->planMousePress(1, 0, 0);
  window_->planMousePress(1, 1000.5, 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(window_->comName(), QStringLiteral("距離計測(実寸)"));
}

TEST_F(FrmMainTest, TheEnterKeyDialogRunsAsAPopUp) {
  ui::ScriptedDialogs dialogs;
  // The dialog is not shown; the script gives back 1 as its result. The command is over as soon as
  // the dialog closes, whereas the category window's command stays at depth 1.
  dialogs.expectRun("frmOptEnterKey", 1);
  action("mnuOEnterKey")->trigger();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(window_->manager().depth(), 0);
}

TEST_F(FrmMainTest, TheLineConversionsAskAndOpenTheirScreens) {
  EXPECT_NE(window_->actions().widget(QStringLiteral("CommandG(0)")), nullptr);
  EXPECT_NE(window_->actions().widget(QStringLiteral("CommandG(1)")), nullptr);
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  // No grid: the free lines are refused before their screen.
  boxes.expect({"", QString::fromUtf8(commands::reference::kNoGrid), ui::Icon::Exclamation});
  // The fixture's lines do not count as a grid here, so command 101 stops at its box and no dialog
  // may open.
  window_->manager().commandStart(101);
  EXPECT_EQ(window_->manager().depth(), 0);
  // The plan's elements would go: asked with the warning icon; the screen cancelled ends it.
  boxes.expect({"", QString::fromUtf8(commands::reference::kGridReplaceQuestion), ui::Icon::Exclamation,
                ui::Buttons::OkCancel},
               ui::Answer::Ok);
  // The scripted result has the type std::optional<int>, and 2 stands for a cancelled screen.
  dialogs.expectRun("frmSpPickBaseLine", std::optional<int>(2));
  window_->manager().commandStart(100);
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // A cancelled conversion must leave the plan as it was on screen, so no element may be left
  // hidden behind the closed dialog.
  for (const auto no : context_.plan.elements()) EXPECT_TRUE(context_.plan.element(no)->visible);
}

// A new grid over the plan's lines asks first, under the command's title, with Yes and No; No
// leaves the plan without opening the grid dialog.
TEST_F(FrmMainTest, ANewGridOverTheLinesAsksYesOrNoUnderItsTitle) {
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  boxes.expect({"通り芯新規作成 確認", "既に通り芯が存在します。新規作成しても宜しいですか？", ui::Icon::Question,
                ui::Buttons::YesNo},
               ui::Answer::No);
  const auto count = context_.plan.elementCount();
  // Here the fixture's bare lines are enough for the question, although no grid was made with
  // makeBline. The dialog script is empty, so a grid dialog opened in spite of No would be
  // reported.
  window_->manager().commandStart(31);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(context_.plan.elementCount(), count);
}

// A box asking to choose again shows the question icon with OK alone; the span question asks
// under the information icon.
TEST_F(FrmMainTest, AChooseAgainBoxAsksAndTheSpanQuestionInforms) {
  ui::ScriptedMessages boxes;
  boxes.expect({"補助線削除 確認", "選択されている補助線がありません。選択しなおしてください", ui::Icon::Question,
                ui::Buttons::Ok});
  boxes.expect({"ｽﾊﾟﾝ長個別変更 確認", "ｽﾊﾟﾝ長変更を行います。宜しいですか？", ui::Icon::Information,
                ui::Buttons::OkCancel},
               ui::Answer::Cancel);
  // Calls go through the interface the commands use, which the window implements, so the boxes are
  // tested without running a command that leads to them. Cancel comes back as false.
  commands::MessageBox& box = *window_;
  box.promptTitled("補助線削除 確認", "選択されている補助線がありません。選択しなおしてください");
  EXPECT_FALSE(box.askOkCancelInformTitled("ｽﾊﾟﾝ長個別変更 確認", "ｽﾊﾟﾝ長変更を行います。宜しいですか？"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, TheBeamButtonOpensItsScreen) {
  namespace mg = model::grid;
  // The cast gives null both for a missing name and for a widget that is no button, so one ASSERT
  // covers both before the click.
  auto* button = qobject_cast<QAbstractButton*>(window_->actions().widget(QStringLiteral("CommandG(5)")));
  ASSERT_NE(button, nullptr);
  mg::BlineRecord grid;
  grid.xPos = {0, 6000};
  grid.yPos = {0, 5000};
  grid.xNames = {"X1", "X2"};
  grid.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("frmSpPickBeam", std::optional<int>(2));
  button->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(window_->manager().depth(), 0) << "cancelled: the command ends";
}

// "背景" opens the colour dialog titled "背景色の設定" on the reference drawing's background; a
// chosen colour becomes palette entry 0, a cancelled dialog keeps the colour.
TEST_F(FrmMainTest, TheBackgroundButtonAsksTheColourUnderItsTitle) {
  window_->manager().commandStart(92);  // the reference drawing beside the plan
  auto* button = window_->findChild<QAbstractButton*>(QStringLiteral("cmdRfcolorChg"));
  ASSERT_NE(button, nullptr);
  ui::ScriptedDialogs dialogs;
  // Two answers are queued for two clicks: a colour, then an empty optional for a cancelled
  // dialog. The colour is kept with red in the highest byte, so 0x33, 0x66, 0x99 reads back as
  // 0x336699, and it must read the same after the cancelled second click.
  dialogs.expectColour(QColor(0x33, 0x66, 0x99)).expectColour(std::nullopt);
  button->click();
  EXPECT_EQ(model::reference::refBackground(context_), 0x336699u);
  button->click();
  EXPECT_EQ(model::reference::refBackground(context_), 0x336699u) << "cancelled: the colour stays";
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(dialogs.colourTitles(), (std::deque<QString>{QStringLiteral("背景色の設定"), QStringLiteral("背景色の設定")}));
}

TEST_F(FrmMainTest, TheWallAndAllMemberConversionsStartFromTheirButtons) {
  EXPECT_NE(window_->actions().widget(QStringLiteral("CommandG(6)")), nullptr);
  EXPECT_NE(window_->actions().widget(QStringLiteral("CommandG(7)")), nullptr);
  ui::ScriptedMessages boxes;
  // Walls without grid lines: refused before the screen.
  boxes.expect({"", QString::fromUtf8(commands::reference::kNoGridLines), ui::Icon::Exclamation});
  window_->manager().commandStart(105);
  EXPECT_EQ(window_->manager().depth(), 0);
  // All members: the question; Cancel ends it with nothing changed.
  const auto before = context_.plan.elementCount();
  boxes.expect({"", QString::fromUtf8(commands::reference::kAllMemberQuestion), ui::Icon::Information, ui::Buttons::OkCancel},
               ui::Answer::Cancel);
  window_->manager().commandStart(106);
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_EQ(context_.plan.elementCount(), before);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, TheCategoryWindowRunsAsAPopUpAndItsCommandStays) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("frmKubunSetting", 0);
  action("mnuTKubun")->trigger();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(window_->manager().depth(), 1) << "the command stays until the next one";
  EXPECT_EQ(window_->comName(), QStringLiteral("区分基本設定"));
}

TEST_F(FrmMainTest, TheStructureDivisionShowsTheTypeFrameWithoutFittingsOpeningsAndSleeves) {
  action("mnuEKubunId")->trigger();
  ASSERT_EQ(window_->manager().depth(), 1);
  EXPECT_EQ(window_->comName(), QStringLiteral("躯体区分設定"));
  const auto& v = window_->placementFrame().view();
  for (const int i : {7, 8, 9, 13}) EXPECT_FALSE(v.spType[static_cast<std::size_t>(i)]) << i;
  EXPECT_TRUE(v.spType[0]);
  window_->manager().commandEvent(commands::Event::cancel());
  EXPECT_EQ(window_->manager().depth(), 0);
}

}  // namespace
}  // namespace planeditor::shell

namespace planeditor::shell {
namespace {

// The intersection marks of the plan are drawn at the settings' point size.
TEST_F(FrmMainTest, TheIntersectionMarksTakeThePointSizeOfTheSettings) {
  // A separate drawing with one mark in the middle of a 100 by 100 area keeps grid lines and
  // members out of the picture. Painted at one pixel per unit, the arm's length in pixels is the
  // point size itself.
  platform::cad::Document marks;
  marks.attributes().lineColor = 1;
  marks.addPoint({50, 50});
  for (const int size : {1, 6, 15}) {
    context_.dispSet.pointSize = size;
    // Carries the settings' size into the plan; the next step hands the plan's size to the small
    // drawing. Leaving out either one would measure the size of the pass before.
    ASSERT_TRUE(model::setInitialView(context_));
    // The plan's view set-up given to a drawing of one mark, painted one pixel per unit.
    ASSERT_TRUE(marks.showPointSize(context_.plan.pointSize()));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter p(&image);
      platform::cad::view::Renderer(marks).paint(p, platform::cad::view::Viewport{{100, 100}, {0, 0, 100, 100}}, {});
    }
    int reach = 0;  // how far right of the centre the mark's arm is inked
    // Walks right from the centre along the mark's arm until the first black background pixel. For
    // size 6 the pixels 50 to 56 are inked, so reach ends at 6; the check allows one pixel for how
    // the line's end falls on the raster.
    for (int x = 50; x < 100 && image.pixel(x, 50) != 0xFF000000; ++x) reach = x - 50;
    EXPECT_NEAR(reach, size, 1) << size;
  }
}

TEST_F(FrmMainTest, GridNamesFollowTheView) {
  window_->setGridNames([](platform::cad::ElementNo no) { return "X" + std::to_string(no); });
  // The area stops short of the ends of the lines, which run from 1000 to 27000 or 28000, so they
  // are cut by the view's edges and need their names there. The count is a lower bound because the
  // view may show more than was asked for in one direction.
  window_->planDrawing().control->setViewArea({3000, 4000, 27000, 24000});
  window_->dispBlNameView();
  EXPECT_GE(window_->gridNameLabelCount(), 5);  // the vertical lines run past it at the top and bottom
  window_->planDrawing().control->zoomFit();
  window_->dispBlNameView();
  EXPECT_EQ(window_->gridNameLabelCount(), 0);  // whole lines in view carry no edge names
}

// The view's area holds the extent whole, centred, filling it along the side that decides.
void expectFilled(const platform::cad::Rect& view, const platform::cad::Rect& extent) {
  // The tolerance grows with the extent, since the coordinates lie in the hundreds of thousands in
  // some callers. The smaller of the two ratios belongs to the side that decides, and 1.1 means a
  // margin of 5 percent at both ends: an extent 12000 wide that fills the width is shown in a view
  // 13200 wide, and the height then has room to spare.
  EXPECT_NEAR((view.x1 + view.x2) / 2, (extent.x1 + extent.x2) / 2, 1e-6 * (extent.x2 - extent.x1));
  EXPECT_NEAR((view.y1 + view.y2) / 2, (extent.y1 + extent.y2) / 2, 1e-6 * (extent.y2 - extent.y1));
  EXPECT_NEAR(std::min((view.x2 - view.x1) / (extent.x2 - extent.x1), (view.y2 - view.y1) / (extent.y2 - extent.y1)), 1.1, 1e-6);
}

TEST_F(FrmMainTest, WholeViewsFitThePlanAndTheReferenceDrawingNotTheSheet) {
  auto& context = window_->context();
  // The sheet (A1 at 1/100) is far larger than the plan's grid.
  context.plan.setDrawArea({{0, 0, 84100, 59400}, 100});
  model::reference::initRefDrawing(context);  // its layers and the plan's sheet
  // A tiny area near the origin, far from a whole view, so the check after the button cannot pass
  // with the view left as it was.
  window_->planDrawing().control->setViewArea({0, 0, 500, 300});
  const auto press = [this](const char* button) {
    auto* b = qobject_cast<QAbstractButton*>(window_->actions().widget(QString::fromUtf8(button)));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  };
  press("CommandA(2)");  // 全体
  expectFilled(window_->planDrawing().control->viewArea(), {1000, 1000, 28000, 27000});
  // A reference drawing far from the sheet's origin, shown beside the plan.
  const auto layer = model::reference::currentRefLayer(context);
  ASSERT_TRUE(layer);
  context.reference.setLayerInfo(layer->number, layer->name, true, true, true);
  context.reference.addLine({500000, 300000}, {512000, 300000});
  context.reference.addLine({500000, 300000}, {500000, 308000});
  context.refLayout = 1;
  // The layout is only a number in the context until resizeForm places the panels. The events must
  // run as well, because the whole view is worked out from the size the reference drawing really
  // has.
  window_->resizeForm();
  QApplication::processEvents();
  window_->referenceDrawing().control->setViewArea({0, 0, 500, 300});
  press("CommandA(8)");  // 参全体
  expectFilled(window_->referenceDrawing().control->viewArea(), {500000, 300000, 512000, 308000});
  window_->planDrawing().control->redraw();
  window_->referenceDrawing().control->redraw();
  QApplication::processEvents();
  tests::saveScreenshot(*window_, "frmmain_whole_views");
}

// A plan load shows the reference drawing whole; the layout switch (92) keeps what the user zoomed to.
TEST_F(FrmMainTest, TheLayoutSwitchKeepsTheReferenceViewAndALoadShowsItWhole) {
  auto& context = window_->context();
  model::reference::initRefDrawing(context);
  const auto layer = model::reference::currentRefLayer(context);
  ASSERT_TRUE(layer);
  context.reference.setLayerInfo(layer->number, layer->name, true, true, true);
  context.reference.addLine({500000, 300000}, {512000, 300000});
  context.reference.addLine({500000, 300000}, {500000, 308000});
  window_->loadPlan();
  auto& view = *window_->referenceDrawing().control;
  // Command 92 steps through the layouts 0, 1, 2, 3 and back to 0. The first step shows the
  // drawing the load above fitted, so it must appear whole without a further zoom.
  window_->manager().commandStart(92);
  QApplication::processEvents();
  ASSERT_EQ(context.refLayout, 1);
  expectFilled(view.viewArea(), {500000, 300000, 512000, 308000});
  const platform::cad::Rect zoom{501000, 301000, 503000, 302000};
  view.setViewArea(zoom);
  for (const int layout : {2, 3}) {
    window_->manager().commandStart(92);
    QApplication::processEvents();
    ASSERT_EQ(context.refLayout, layout);
    // A new layout gives the drawing another shape, so the area cannot stay equal to the zoom of
    // 2000 by 1000. What must hold is its centre, (502000, 301500), and that the zoomed part still
    // just fits: the smaller ratio is 1 and the other side may show more.
    const auto v = view.viewArea();
    EXPECT_NEAR((v.x1 + v.x2) / 2, 502000, 1e-6) << layout;
    EXPECT_NEAR((v.y1 + v.y2) / 2, 301500, 1e-6) << layout;
    EXPECT_NEAR(std::min((v.x2 - v.x1) / 2000, (v.y2 - v.y1) / 1000), 1, 1e-6) << layout;
  }
  window_->manager().commandStart(92);
  EXPECT_EQ(context.refLayout, 0);
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
  // The comma operator adds 1 for a paint and 0 for other events and then returns false, so the
  // event still reaches the widget. Returning true would swallow the paints being counted.
  bool eventFilter(QObject*, QEvent* e) override { return paints += e->type() == QEvent::Paint, false; }
  int paints = 0;
};

// A storey switch shows the new storey's reference drawing at once beside the plan.
TEST_F(FrmMainTest, AStoreySwitchRepaintsTheReferenceDrawingBesideThePlan) {
  auto& context = window_->context();
  model::reference::initRefDrawing(context);
  window_->loadPlan();
  window_->manager().commandStart(92);
  window_->show();
  QApplication::processEvents();
  PaintCounter counter;
  window_->referenceDrawing().widget->installEventFilter(&counter);
  QApplication::processEvents();
  // Set to zero after the pending events have run, so the paints caused by opening the panel are
  // not taken for the repaint of the storey switch.
  counter.paints = 0;
  const int before = context.curFlr;
  context.curFlr = before == 0 ? 1 : 0;
  ASSERT_TRUE(window_->chgCurFloor(true));
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  window_->referenceDrawing().widget->removeEventFilter(&counter);
}

TEST_F(FrmMainTest, TheReferenceLayoutsPlaceThePanelAndLayoutThreeHidesTreeAndFrame) {
  auto& context = window_->context();
  context.refLayout = 1;
  window_->resizeForm();
  // isVisibleTo asks whether the widget would show inside this window, so the answer depends on
  // the layout and not on whether the window itself is on screen.
  EXPECT_TRUE(window_->referenceDrawing().widget->isVisibleTo(window_.get()));
  EXPECT_TRUE(window_->planDrawing().widget->isVisibleTo(window_.get()));
  context.refLayout = 3;
  window_->resizeForm();
  window_->resizeForm();  // a resize in layout 3 keeps tree and frame hidden
  EXPECT_FALSE(window_->planDrawing().widget->isVisibleTo(window_.get()));
  EXPECT_FALSE(window_->memberTree()->isVisibleTo(window_.get()));
  context.refLayout = 0;
  window_->resizeForm();
  EXPECT_FALSE(window_->referenceDrawing().widget->isVisibleTo(window_.get()));
  EXPECT_TRUE(window_->memberTree()->isVisibleTo(window_.get()));
}

}  // namespace
}  // namespace planeditor::shell

#include <QTest>

namespace planeditor::shell {
namespace {

TEST_F(FrmMainTest, PointsTypedOnThePlanAreClicksOfTheRunningCommand) {
  action("mnuDRsizeDim")->trigger();  // sets the input mode to points
  ui::ScriptedMessages boxes;
  boxes.expect({"", "取得距離 : 1001 mm"});
  // The first point comes from the mouse, the second from the keyboard. The typed characters
  // gather in the command name field until Enter turns them into a click at (1001, 0), which
  // completes the distance of 1001.
  window_->planMousePress(1, 0, 0);
  auto* plan = window_->planDrawing().widget;
  plan->setFocus();
  QTest::keyClicks(plan, QStringLiteral("1001,0"));
  EXPECT_EQ(window_->comName(), QStringLiteral("1001,0"));
  QTest::keyClick(plan, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  QTest::keyClick(plan, Qt::Key_Escape);
  EXPECT_EQ(window_->manager().depth(), 0);
}

TEST_F(FrmMainTest, SpaceRepeatsTheLastCommandAndCtrlAltPStartsTheKeyboardMeasure) {
  auto* plan = window_->planDrawing().widget;
  plan->setFocus();
  QTest::keyClick(plan, Qt::Key_Space);
  EXPECT_EQ(window_->manager().depth(), 0);  // nothing ran yet
  QTest::keyClick(plan, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(window_->manager().currentCommand(), 999);
  EXPECT_EQ(window_->manager().depth(), 1);
  // Escape ends the measure but does not count as a command of its own, so Space afterwards starts
  // 999 again. At the start of the test the same key did nothing, since there was no last command.
  QTest::keyClick(plan, Qt::Key_Escape);
  QTest::keyClick(plan, Qt::Key_Space);
  EXPECT_EQ(window_->manager().currentCommand(), 999);
  EXPECT_EQ(window_->manager().depth(), 1);
}

}  // namespace
}  // namespace planeditor::shell

namespace planeditor::shell {
namespace {

// A column of storey F (two marks: its mark text and a second text, so the storey counts as
// placed) with a square figure.
void addColumnOnFirstStorey(model::EditorContext& context, int id) {
  auto& plan = context.plan;
  const std::string group = model::spGroupName(5, id, "C", "C1");
  plan.addGroupHead(group);
  plan.setCurrentGroup(group);
  const int mark = context.data.floors[0].markLayerNo;
  plan.setLayerInfo(mark, plan.layerInfo(mark)->name, true, true, true);
  const auto text = plan.addText({2000, 3000}, "C1");
  plan.setLayerInfo(mark + 1, plan.layerInfo(mark + 1)->name, true, true, true);
  const auto figure = plan.addPoly({{1700, 2700}, {2300, 2700}, {2300, 3300}, {1700, 3300}}, true);
  // Kind and id are written on the text and on the figure alike, at the offsets the plan's user
  // data reserves for them; they must agree with the 5 and the id in the group name.
  for (const auto no : {text, figure}) {
    plan.setUserI2(no, model::kMemberKindOffset, 5);
    plan.setUserI4(no, model::kMemberIdOffset, id);
  }
  // Ends the group, so that elements added later do not become part of this column.
  plan.setCurrentGroup("");
}

TEST_F(FrmMainTest, ThePlacementFrameOfBeamsOffersTheStoreysBeams) {
  window_->setPutFrame(7);
  QApplication::processEvents();
  auto* frames = window_->placementFrames();
  QGroupBox* box = frames->frame(model::FrameGroup::SpPart);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->title(), QStringLiteral("　梁　配　置　"));
  EXPECT_FALSE(frames->option(QStringLiteral("optSpPutType(0)"))->isVisible());
  EXPECT_TRUE(frames->option(QStringLiteral("optSp2PutType(2)"))->isChecked()) << "beams start 単 独";
  ASSERT_EQ(frames->sectionCombo()->count(), 2);
  // Kind code and mark: the fixture's marks carry their code already.
  EXPECT_EQ(frames->sectionCombo()->itemText(0), QStringLiteral("FGFG1 500×1500"));
  // The result is an index into the section list of all storeys, whereas the combo counts the
  // entries it offers. The second choice gives 2 and not 1, because entry 1 of the list is not
  // offered here.
  EXPECT_EQ(window_->getSpListIdx(7), 0);
  EXPECT_EQ(window_->getSpListIdx(5), std::nullopt) << "not the frame's kind";
  frames->sectionCombo()->setCurrentIndex(1);
  EXPECT_EQ(window_->getSpListIdx(7), 2);
  EXPECT_EQ(window_->placementFrame().sectionChoice(7), 1);
  frames->option(QStringLiteral("optSp2PutType(0)"))->click();
  // Starts at a value that is no placement type, so the check shows that getPutType really wrote
  // its result.
  int type = -1;
  window_->placementFrame().getPutType(7, type);
  EXPECT_EQ(type, 0);
  tests::saveScreenshot(*window_, "frmmain_beam_frame");
  window_->setPutFrame(-1);
  EXPECT_FALSE(box->isVisible());
  // Hiding the frame and showing it again must not fall back to the first section: the choice is
  // kept for the kind, not in the combo alone.
  window_->setPutFrame(7);
  EXPECT_EQ(frames->sectionCombo()->currentIndex(), 1) << "the choice is remembered";
}

TEST_F(FrmMainTest, MembersAreFilledAndTheLevelItemTogglesItsLabels) {
  addColumnOnFirstStorey(context_, 1);
  // Showing the storey again is what paints the fills; the column was added behind the window's
  // back and has none until then.
  window_->chgCurFloor(true);
  const auto fill = context_.plan.layerElements(context_.plan.layerInfo(model::kFillLayer)->number);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(static_cast<std::uint32_t>(context_.plan.element(fill[0])->fillRgb),
            context_.dispSet.fillColors.at("PColPillar"));
  action("mnuDLvDisp")->trigger();
  EXPECT_TRUE(action("mnuDLvDisp")->isChecked());
  EXPECT_TRUE(context_.levelDisp);
  action("mnuDPlus")->trigger();
  EXPECT_TRUE(window_->plusLegend().shown());
  action("mnuDPlus")->trigger();
  EXPECT_FALSE(window_->plusLegend().shown());
  tests::saveScreenshot(*window_, "frmmain_fills");
}

// The thickening display puts its own legend in place of the menu's: the menu item shows it is
// off while the display runs and on again after it; choosing the item during the display ends
// the display and leaves the item ticked with its legend shown.
TEST_F(FrmMainTest, TheThickeningLegendItemFollowsTheThickeningDisplay) {
  action("mnuDPlus")->trigger();
  ASSERT_TRUE(window_->plusLegend().shown());
  const auto startDisplay = [&] {
    ui::ScriptedDialogs dialogs;
    // The three flags are the kinds the dialog would return as ticked. The result type, an
    // optional holding an array of three bool, is the one chooseThickenedKinds returns, and an
    // empty optional would mean cancelled.
    dialogs.expectRun("frmDispPlusSp", std::optional<std::array<bool, 3>>(std::array<bool, 3>{true, true, true}));
    action("mnuDPlusSpDisp")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  };
  startDisplay();
  EXPECT_FALSE(action("mnuDPlus")->isChecked()) << "the menu's legend is off while the display runs";
  EXPECT_FALSE(window_->plusLegend().shown());
  auto* drawing = window_->planDrawing().widget;
  drawing->setFocus();
  QTest::keyClick(drawing, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(action("mnuDPlus")->isChecked()) << "Esc gives the item its tick back";
  EXPECT_TRUE(window_->plusLegend().shown());

  startDisplay();
  // No dialog script stands at this point, as the one in startDisplay ended with it: choosing the
  // legend item has to end the display without asking for the kinds again.
  action("mnuDPlus")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(action("mnuDPlus")->isChecked()) << "chosen during the display, the item ends it and stays on";
  EXPECT_TRUE(window_->plusLegend().shown());
  EXPECT_TRUE(context_.plusDisp);
}

// However the thickening display starts (its menu item, the tool button, Space repeating it), the
// legend item shows off while it runs and on again after Esc.
TEST_F(FrmMainTest, TheThickeningLegendItemIsOffWhileTheDisplayRunsHoweverItStarted) {
  action("mnuDPlus")->trigger();
  ASSERT_TRUE(action("mnuDPlus")->isChecked());
  auto* drawing = window_->planDrawing().widget;
  auto* button = window_->findChild<QToolButton*>(QStringLiteral("CommandA(11)"));
  ASSERT_NE(button, nullptr);
  // The order matters: Space repeats the last command, so it has to come after a pass that started
  // the display. Each pass ends with Esc, which leaves the legend on for the next.
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"menu item", [&] { action("mnuDPlusSpDisp")->trigger(); }},
      {"tool button", [&] { button->click(); }},
      {"Space", [&] {
         drawing->setFocus();
         QTest::keyClick(drawing, Qt::Key_Space);
       }}};
  for (const auto& [how, start] : starts) {
    SCOPED_TRACE(how);
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun("frmDispPlusSp", std::optional<std::array<bool, 3>>(std::array<bool, 3>{true, true, true}));
    start();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(window_->manager().currentCommand(), 25);
    EXPECT_FALSE(context_.plusDisp);
    EXPECT_FALSE(action("mnuDPlus")->isChecked()) << "the menu's legend is off while the display runs";
    if (how == std::string("tool button")) tests::saveScreenshot(*window_, "frmmain_thickening_from_button");
    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(action("mnuDPlus")->isChecked()) << "Esc gives the item its tick back";
    EXPECT_TRUE(window_->plusLegend().shown());
  }
}

// The kinds dialog of the thickening display keeps its size: it cannot be stretched.
TEST_F(FrmMainTest, TheThickeningKindsDialogHasAFixedSize) {
  // Puts the real dialog service in place for this test, since a scripted dialog has no size to
  // check. The scope object gives the earlier service back when the test ends.
  ui::QtDialogService real;
  ui::ServiceScope<ui::DialogService> scope(real);
  bool seen = false, fixed = false;
  QTimer poll;
  poll.setInterval(20);
  // chooseThickenedKinds does not return while the dialog is open, so a timer looks for the dialog
  // from inside its event loop. It must be started before the call, and it has to press cancel
  // itself or the test would not end.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("frmDispPlusSp")) return;
    poll.stop();
    seen = true;
    // Fixed means that the smallest, the largest and the present size are one and the same.
    fixed = dialog->minimumSize() == dialog->maximumSize() && dialog->minimumSize() == dialog->size();
    tests::saveScreenshot(*dialog, "frmDispPlusSp");
    if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))) cancel->click();
  });
  poll.start();
  EXPECT_EQ(window_->chooseThickenedKinds(), std::nullopt);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(fixed);
}

// The plan settings (4), the member display selection (14) and the section-list reload (90) may
// change the fills' colours and switches: when they end, the shown storey's fills are painted
// again. A pillar fill colour changed behind the window's back shows once the command has run.
TEST_F(FrmMainTest, TheSettingsDisplayAndReloadCommandsPaintTheFillsAgain) {
  addColumnOnFirstStorey(context_, 1);
  window_->chgCurFloor(true);
  const int fillLayer = context_.plan.layerInfo(model::kFillLayer)->number;
  auto fillColour = [&] {
    const auto fills = context_.plan.layerElements(fillLayer);
    // Gives 0 unless there is exactly one fill, so a missing fill and a second one painted over
    // the first both fail the comparison.
    return fills.size() == 1 ? static_cast<std::uint32_t>(context_.plan.element(fills[0])->fillRgb) : 0u;
  };
  ASSERT_EQ(fillColour(), context_.dispSet.fillColors.at("PColPillar"));
  std::uint32_t colour = 0x102030;
  for (const int number : {4, 14, 90}) {
    SCOPED_TRACE(number);
    // Adds one to red, green and blue, so the passes ask for 0x112131, 0x122232 and 0x132333. With
    // a new colour each time, a fill left over from the pass before cannot pass for a repainted
    // one.
    colour += 0x010101;
    context_.dispSet.fillColors["PColPillar"] = colour;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    if (number == 4) dialogs.expectRun("frmFileSetCurEnv", 0);
    if (number == 14) dialogs.expectRun("frmDispSpart", 0);
    if (number == 90) {
      // Two boxes come for the reload: a Yes or No question, answered No here, and the notice at
      // the end. The fills must be painted again after No as well.
      boxes.expect({"断面リストリロード 確認", "", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
      boxes.expect({"断面リストリロード 確認", "断面リスト/階情報のリロードを終了しました", ui::Icon::Information});
    }
    window_->manager().commandStart(number);
    EXPECT_EQ(window_->manager().depth(), 0);
    EXPECT_EQ(fillColour(), colour);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify());
  }
}

TEST_F(FrmMainTest, TheStoreyDialogCopiesAStoreysMembersToAnEmptyStorey) {
  namespace mg = model::grid;
  namespace mm = model::member;
  mg::BlineRecord grid;
  grid.xPos = {2000, 8000};
  grid.yPos = {3000};
  grid.xNames = {"X1", "X2"};
  grid.yNames = {"Y1"};
  ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
  // Two columns placed by the member model on the first storey.
  auto build = window_->placeServices().build();
  // placeServices().build() is made for the storey shown; the mark layer and the floor index are
  // both set to storey 0, so the test does not depend on it.
  build.markLayer = context_.data.floors[0].markLayerNo;
  build.floor = 0;
  for (const double x : {2000.0, 8000.0}) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = mg::planGridOps(context_).getCrospAtPoint({x, 3000})->first;
    ASSERT_EQ(mm::MakeSpart(build, mm::kPillar, put), 0);
  }
  action("mnuDChgFlr")->trigger();
  QApplication::processEvents();
  frmDispChgCurFlr* dialog = window_->floorDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->buildList();
  ASSERT_EQ(dialog->grid()->text(4, frmDispChgCurFlr::kPlaced), QStringLiteral("有り"));
  {
    ui::ScriptedMessages boxes;
    // Nothing is ticked yet, so the copy is refused with a request to set source and target, and
    // the dialog stays open for the real copy below.
    boxes.expect({"コピー階確認", "コピー元階/コピー先階を設定してください。"});
    dialog->copyMembers();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  dialog->grid()->setText(4, frmDispChgCurFlr::kCopySource, QStringLiteral("1"));
  // setText changes the cell without telling the dialog, so the signal a user's edit would send is
  // emitted by hand. Row 4 is the source, the placed lowest storey; row 3 is the target, the empty
  // one above it.
  emit dialog->grid()->cellEdited(4, frmDispChgCurFlr::kCopySource);
  dialog->grid()->setText(3, frmDispChgCurFlr::kCopyTarget, QStringLiteral("1"));
  emit dialog->grid()->cellEdited(3, frmDispChgCurFlr::kCopyTarget);
  ui::ScriptedMessages boxes;
  boxes.expect({"", "階コピーは正常終了しました"});
  dialog->copyMembers();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(window_->manager().depth(), 1) << "the dialog stays";
  EXPECT_EQ(dialog->grid()->text(3, frmDispChgCurFlr::kPlaced), QStringLiteral("有り"));
  // Group names start with kind and id, so the pattern 5#* finds the columns: two placed and two
  // copied make four. The originals have the ids 1 and 2, so the first copy must be 3; starting
  // again at 1 would give two members the same name.
  EXPECT_EQ(context_.plan.groupMatch("5#*").size(), 4u);
  EXPECT_EQ(context_.plan.groupMatch("5#3#*").size(), 1u) << "the copies go on from the placements' ids";
  tests::saveScreenshot(*dialog, "frmDispChgCurFlr_copied");
  window_->manager().cancelAll();
}


// Thickened members through the menu, on a grid and members as the grid and member models make
// them: red bands on the flagged sides, the values under the marks, the command's legend.
TEST_F(FrmMainTest, TheThickeningDisplayBandsTheFlaggedSidesOfRealMembers) {
  namespace mg = model::grid;
  namespace mm = model::member;
  auto& plan = context_.plan;
  mg::BlineRecord grid;
  grid.xPos = {2000, 8000, 14000};
  grid.yPos = {3000, 10000};
  grid.xNames = {"X1", "X2", "X3"};
  grid.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(mg::planGridOps(context_).makeBline(mg::kXLine, grid).ok);
  const int mark = context_.data.floors[0].markLayerNo;
  mm::SpProperty property;
  const auto section = [&](int list) { return context_.data.sections[list].front(); };
  const model::start::SectionEntry beamEntry = section(model::start::kBmList);
  const double half = beamEntry.sizes[0] / 2;
  // Takes the point number of a crossing, not its element number, because the beam's record refers
  // to its ends by point number.
  const auto point = [&](double x, double y) { return mg::planGridOps(context_).getCrospAtPoint({x, y})->second; };
  const std::string group = model::spGroupName(7, 1, beamEntry.kindCode, beamEntry.mark);
  plan.addGroupHead(group);
  plan.setCurrentGroup(group);
  plan.setLayerInfo(mark + 1, plan.layerInfo(mark + 1)->name, true, true, true);
  // The beam's outline runs from 2300 to 7700, short of the crossings at 2000 and 8000, and half
  // the section's width to either side of y = 3000. Its first corner is repeated at the end to
  // close it.
  const auto figure = plan.addPoly(
      {{2300, 3000 + half}, {2300, 3000 - half}, {7700, 3000 - half}, {7700, 3000 + half}, {2300, 3000 + half}}, true);
  plan.setLayerInfo(mark, plan.layerInfo(mark)->name, true, true, true);
  const auto text = plan.addText({5000, 3000}, beamEntry.kindCode + beamEntry.mark);
  plan.setCurrentGroup("");
  mm::SpBeamInf beam;
  beam.Line.LineKind = mg::kYLine;
  beam.Line.LineNo = 1;
  beam.Line.PointNo = {point(2000, 3000), point(8000, 3000)};
  beam.Sect.KindCode = beamEntry.kindCode;
  beam.Sect.Symbol = beamEntry.mark;
  // The first two of the four sides are flagged, with thicknesses 150 and 100; the other two stay
  // at 0 with empty texts. This is what makes two bands the right count further down.
  beam.MStrike = {1, 1, 0, 0};
  beam.MStrikeThk = {"150", "100", "", ""};
  beam.MStrikeVal1 = {"", "1000", "", ""};
  beam.MStrikeVal2 = {"", "2500", "", ""};
  // WriteSpUserArea stores the current record of the property object, so the beam has to be put
  // there first. Figure and mark both get the same data, with kind 7 and id 1 as in the group
  // name.
  property.current<mm::SpBeamInf>() = beam;
  for (const auto no : {figure, text}) ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, 7, 1));
  window_->planDrawing().control->setViewArea({1000, 0, 15000, 8000});

  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("frmDispPlusSp", std::optional<std::array<bool, 3>>(std::array<bool, 3>{true, true, true}));
  action("mnuDPlusSpDisp")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  int bands = 0;
  for (const auto& [no, e] : plan.elementMap())
    if (e.type == platform::cad::ElementType::Fill && e.group.empty()) ++bands;
  EXPECT_EQ(bands, 2) << "both sides, each with its own band";
  tests::saveScreenshot(*window_, "frmmain_thickening");
  auto* drawing = window_->planDrawing().widget;
  drawing->setFocus();
  QTest::keyClick(drawing, Qt::Key_Escape);
  QApplication::processEvents();
  int left = 0;
  for (const auto& [no, e] : plan.elementMap())
    if (e.type == platform::cad::ElementType::Fill && e.group.empty()) ++left;
  EXPECT_EQ(left, 0) << "Esc takes the bands away";
}


// The 3D and elevation views edit a member by its group name: the member written back and the
// beam following its column keep their fills on the plan.
TEST_F(FrmMainTest, AMemberEditedByNameAndTheBeamFollowingItKeepTheirFills) {
  namespace mm = model::member;
  makeGrid();
  context_.curFlr = 1;  // the second storey, the first with columns
  const std::vector<std::string> columns{columnAt(2000), columnAt(8000)};
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  // The beam needs its line, Y1, and the two crossings at its ends as element numbers, in addition
  // to the section. The columns stand on the same crossings, which is why editing one of them
  // rebuilds the beam.
  put.LineElm = mm::FindBline(context_.plan, model::grid::kYLine, 1)->ElmNo;
  put.PointElm = {crossAt(2000, 3000), crossAt(8000, 3000)};
  put.ListIdx = firstOfStorey(model::start::kBmList);
  auto b = build();
  ASSERT_EQ(mm::MakeSpart(b, mm::kBeam, put), 0);
  const std::string beam = put.GroupName;
  window_->chgCurFloor(true);
  // A member's fill is part of its group, so one fill among the group's elements is enough. A
  // group rebuilt without repainting would hold its figure and mark but no fill.
  const auto filled = [&](const std::string& group) {
    for (const auto no : context_.plan.groupElements(group))
      if (context_.plan.element(no)->type == platform::cad::ElementType::Fill) return true;
    return false;
  };
  ASSERT_TRUE(filled(columns[0]) && filled(beam));
  bool shown = false;
  // editMemberByName waits for the property window, so the press on OK is queued first and runs in
  // that window's event loop. The flag shown proves the window came up; reject closes it if OK was
  // refused, or the call would not return.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<properties::screens::PropertyScreen*>(w); s && s->isVisible()) {
        shown = true;
        s->CmdOK->click();
        if (s->isVisible()) s->reject();
      }
  });
  ui::ScriptedMessages boxes;
  ASSERT_TRUE(window_->editMemberByName(columns[0]));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(filled(columns[0])) << "the column written back";
  EXPECT_TRUE(filled(beam)) << "the beam rebuilt after it";
}

TEST_F(FrmMainTest, AStoreyChangeShowsTheAuxiliaryLinesAsHiddenOnThatStorey) {
  namespace mg = model::grid;
  ASSERT_GE(context_.data.floors.size(), 2u);
  auto& grid = mg::planGrid(context_);
  // Gives the grid model one entry for each storey key with no hidden lines in it, so the hiding
  // below is the only one and has a storey to be recorded under.
  grid.model.floors.clear();
  for (const int key : mg::floorKeys(context_)) grid.model.floors.push_back({static_cast<std::int16_t>(key), {}});
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {3000, 3000};
  const auto made = mg::planGridOps(context_).makeBline(mg::kAuxTwoPoint, r);
  ASSERT_TRUE(made.ok);
  const auto aux = made.elements[0];
  // Hides the line on storey 0 alone. The storey changes below go to 1 first and then back to 0,
  // so the line has to appear and disappear again; a state kept for the whole plan would fail one
  // of the two checks.
  ASSERT_TRUE(context_.members->setHlineState(context_.plan, 0, true, {aux}));
  context_.curFlr = 1;
  window_->chgCurFloor(true);
  EXPECT_TRUE(context_.plan.element(aux)->visible) << "shown on the other storey";
  context_.curFlr = 0;
  window_->chgCurFloor(true);
  EXPECT_FALSE(context_.plan.element(aux)->visible) << "hidden again on its own";
}

}  // namespace
}  // namespace planeditor::shell

namespace planeditor::shell {
namespace {

// The area copy takes the kinds ticked in the window's frame: a kind clears "全部位", so a
// rectangle over two columns and their beam copies the columns alone.
TEST_F(FrmMainTest, TheAreaCopyTakesTheTickedKindsOnly) {
  namespace mg = model::grid;
  namespace mm = model::member;
  mg::BlineRecord grid;
  grid.xPos = {2000, 8000, 14000, 20000};
  grid.yPos = {3000, 10000};
  grid.xNames = {"X1", "X2", "X3", "X4"};
  grid.yNames = {"Y1", "Y2"};
  auto& ops = mg::planGridOps(context_);
  ASSERT_TRUE(ops.makeBline(mg::kXLine, grid).ok);
  auto build = window_->placeServices().build();
  build.markLayer = context_.data.floors[0].markLayerNo;
  build.floor = 0;
  const auto cross = [&](double x) { return ops.getCrospAtPoint({x, 3000})->first; };
  for (const double x : {2000.0, 8000.0}) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = cross(x);
    ASSERT_EQ(mm::MakeSpart(build, mm::kPillar, put), 0);
  }
  mm::SpPutInf beam;
  mm::ClearMakeSpInf(beam);
  // The beam joins the crossings of the two columns, so the rectangle drawn later holds all three
  // members and only the ticked kind can keep the beam out.
  beam.PointElm = {static_cast<mm::I4>(cross(2000)), static_cast<mm::I4>(cross(8000))};
  beam.LineElm = static_cast<mm::I4>(ops.getBlineOf2Point(cross(2000), cross(8000)).front());
  ASSERT_EQ(mm::MakeSpart(build, mm::kBeam, beam), 0);

  action("mnuECopyArea")->trigger();
  ASSERT_EQ(window_->manager().depth(), 1);
  auto* frames = window_->placementFrames();
  auto* all = frames->option(QStringLiteral("chkSpType(0)"));
  auto* columns = frames->option(QStringLiteral("chkSpType(4)"));
  ASSERT_TRUE(all && columns);
  EXPECT_TRUE(all->isChecked());
  EXPECT_EQ(frames->checkedSpKinds(), (std::vector<int>{0}));
  columns->click();
  EXPECT_FALSE(all->isChecked());
  // The frame gives member kinds, not box numbers: box 4 stands for kind 5, the columns, while box
  // 0 with kind 0 stands for all members.
  EXPECT_EQ(frames->checkedSpKinds(), (std::vector<int>{5}));
  tests::saveScreenshot(*window_, "frmmain_area_copy_kinds");
  auto& manager = window_->manager();
  // The first two clicks span a rectangle from (1000, 2000) to (9000, 4000) around both columns,
  // and Enter closes the selection. The next two are the base point and the target: from x = 2000
  // to x = 14000 is a shift of 12000, which puts the copies on X3 and X4. That gives four columns,
  // with the beam still the only one.
  manager.commandEvent(commands::Event::click(1, 1000, 2000, "0"));
  manager.commandEvent(commands::Event::click(1, 9000, 4000, "0"));
  manager.commandEvent(commands::Event::notice(commands::kEnter));
  manager.commandEvent(commands::Event::click(1, 2000, 3000, "0"));
  manager.commandEvent(commands::Event::click(1, 14000, 3000, "0"));
  manager.cancelAll();
  EXPECT_EQ(context_.plan.groupMatch("5#*").size(), 4u);
  EXPECT_EQ(context_.plan.groupMatch("7#*").size(), 1u);
  all->click();
  EXPECT_FALSE(columns->isChecked()) << "全部位 clears the kinds";
}

}  // namespace
}  // namespace planeditor::shell

namespace planeditor::shell {
namespace {

// The member type a placement made is the first choice of the next frame that offers a member
// type to edit.
TEST_F(FrmMainTest, TheMemberTypeJustPlacedIsOfferedFirstByTheNextEditingFrame) {
  makeGrid();
  ui::ScriptedMessages boxes;
  auto& manager = window_->manager();
  // Beams chosen last in the property command's frame.
  action("mnuEProp")->trigger();
  // Leaves the beams as the remembered choice, so that finding the footing chosen later can come
  // from the placement alone.
  window_->placementFrames()->option(QStringLiteral("optSpType(4)"))->click();
  manager.cancelAll();
  action("mnuBFnd")->trigger();
  ASSERT_EQ(manager.depth(), 1);
  // The click is on the crossing of X1 and Y1. The group check that follows makes sure a footing
  // was really placed, since otherwise the type offered next would prove nothing.
  manager.commandEvent(commands::Event::click(1, 2000, 3000, "0"));
  ASSERT_EQ(context_.plan.groupMatch("1#*").size(), 1u) << boxes.report();
  manager.cancelAll();
  action("mnuEProp")->trigger();
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(window_->placementFrame().spTypeChoice(), 1) << "独立基礎";
  EXPECT_TRUE(window_->placementFrames()->option(QStringLiteral("optSpType(1)"))->isChecked());
  // Taken once: a choice made in the frame stays for the next start.
  window_->placementFrames()->option(QStringLiteral("optSpType(4)"))->click();
  manager.cancelAll();
  action("mnuEProp")->trigger();
  EXPECT_EQ(window_->placementFrame().spTypeChoice(), 4) << "梁";
  manager.cancelAll();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The opening placements read the size boxes as they stand, confirmed or not: both must hold
// sizes of 1 or more, and a box that holds no number is set to 0 — unless a box is empty, which
// refuses the sizes before either box is touched.
TEST_F(FrmMainTest, TheOpeningPlacementsReadTheSizeBoxesAsTheyStand) {
  namespace mm = model::member;
  auto& frame = window_->placeServices().frame;
  // The order of the checks shows in the texts left behind. An empty box refuses at once, so abc
  // beside it stays; with both filled, abc becomes 0 and the sizes are refused; 0.5 is a number,
  // so it is refused but left as typed. A refusal gives 0 for both sizes.
  const struct {
    const char* a;
    const char* b;
    std::array<double, 2> sizes;
    const char* aAfter;
    const char* bAfter;
  } cases[] = {{"900", "2000", {900, 2000}, "900", "2000"}, {"", "2000", {0, 0}, "", "2000"},
               {"900", "0.5", {0, 0}, "900", "0.5"},        {"abc", "2000", {0, 0}, "0", "2000"},
               {"1", "1", {1, 1}, "1", "1"},                {"", "abc", {0, 0}, "", "abc"},
               {"abc", "", {0, 0}, "abc", ""},              {"abc", "x", {0, 0}, "0", "0"}};
  for (const auto& [kind, boxName] : {std::pair{mm::kOpenWallFits, "txtFitsSize"}, std::pair{mm::kOpenFloor, "txtOpnSize"}}) {
    window_->setPutFrame(kind);
    auto* a = window_->findChild<QLineEdit*>(QStringLiteral("%1(0)").arg(QString::fromUtf8(boxName)));
    auto* b = window_->findChild<QLineEdit*>(QStringLiteral("%1(1)").arg(QString::fromUtf8(boxName)));
    ASSERT_TRUE(a && b);
    // The frame is opened with the fittings' kind, but its size boxes are read under the kind for
    // openings given by size. The floor opening has one kind for both.
    const int sizeKind = kind == mm::kOpenWallFits ? mm::kOpenWallSize : kind;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(boxName) + " " + c.a + " x " + c.b);
      a->setText(QString::fromUtf8(c.a));
      b->setText(QString::fromUtf8(c.b));
      EXPECT_EQ(frame.openSizes(sizeKind), c.sizes);
      EXPECT_EQ(a->text(), QString::fromUtf8(c.aAfter));
      EXPECT_EQ(b->text(), QString::fromUtf8(c.bAfter));
    }
  }
  window_->setPutFrame(-1);
}

}  // namespace
}  // namespace planeditor::shell

#include "planeditor/commands/select_query.h"

namespace planeditor::shell {
namespace {

// A left click on the pick list shows the next candidate at once: the plan is painted again
// without the pointer moving.
TEST_F(FrmMainTest, ALeftClickOnThePickListPaintsTheNextCandidateAtOnce) {
  auto& plan = window_->context().plan;
  // The two diagonals cross at (8000, 8000), the point clicked below, so both are under the
  // pointer and the pick has two candidates to step through.
  const auto a = plan.addLine({2000, 1000}, {14000, 15000}), b = plan.addLine({2000, 15000}, {14000, 1000});
  window_->planDrawing().control->redraw();
  QApplication::processEvents();
  PaintCounter counter;
  auto* view = window_->planDrawing().widget;
  view->installEventFilter(&counter);
  std::vector<int> paintsAfterClick;
  int step = 0;
  // The list's wait runs the window's events: each turn counts the paints since the last click
  // and clicks again, left once, then right to take the candidate shown.
  QTimer ticker;
  // Turn 0 sends the left click that moves on to the second candidate. Turn 1 notes the paints
  // since then, saves the picture and sends the right click that takes the line shown. The counter
  // is cleared just before each click, so the first number noted belongs to the left click alone.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (step == 1 || step == 2) paintsAfterClick.push_back(counter.paints);
    if (step == 1) tests::saveScreenshot(*view, "frmmain_pick_list_second_candidate");
    counter.paints = 0;
    window_->planMousePress(step == 0 ? 1 : 2, 8000, 8000);
    ++step;
  });
  ticker.start(30);
  // selectQuery returns when a candidate has been taken, so the ticker has to be running
  // beforehand; it is stopped straight after, so that no further click reaches the window.
  const auto chosen = commands::selectQuery(window_->manager(), plan, window_->context().reference,
                                            commands::PickMode::Elements, {a, b});
  ticker.stop();
  view->removeEventFilter(&counter);
  // The list starts on a; one left click moves on to b, and the right click takes it.
  EXPECT_EQ(chosen, b);
  ASSERT_FALSE(paintsAfterClick.empty());
  EXPECT_GT(paintsAfterClick[0], 0) << "the second candidate is painted without a pointer move";
}

}  // namespace
}  // namespace planeditor::shell
