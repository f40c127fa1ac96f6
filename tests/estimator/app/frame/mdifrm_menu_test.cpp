// The main frame of an open project: opening, the tables it adds, mode and tag colour, the
// enabling names, and closing back to the project manager or out of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QCheckBox>
#include <QDialog>
#include <QMdiArea>
#include <QToolBar>
#include <fstream>
#include <optional>

#include "estimator/app/frame/frame_commands.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/shell/menus/enabling.h"
#include "estimator/project/project_register.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "tests/estimator/shell/records/two_row_layout.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/button.h"
#include "tests/support/screenshot.h"
#include "tests/support/stand_in_launcher.h"

namespace estimator::app::frame {
namespace {

// Drives a real MDIFrm_MENU over a project database from a test server, with message boxes and
// dialogs answered from scripts. A test prepares the database or the flags, has the connection
// opened and the frame built and loaded, then calls the frame's handlers and checks widgets, flags
// and stored rows. The frame and the fixture share one connection pointer through ctx, so closing
// the project shows up in the fixture as a null projectConn. Expected boxes are queued before the
// call that raises them, and verify() compares afterwards.
class FrameTest : public ::testing::Test {
 protected:
  // The user starts out holding the project with processing number 1, so the closing tests can
  // tell a release (0), a logout (-1) and a refused close (still 1) apart.
  FrameTest() {
    server.addProject("甲");
    server.state().ProjectDbName = "Q80_甲";
    server.holds(server.user(), 1, "Q80_甲");
  }
  // Building and loading are separate steps: changes to the database or the guide must be made
  // before this call, because load() is what reads them.
  void open() {
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<MDIFrm_MENU>(ctx);
    frame->load();
  }
  // The frame over a new project in simple mode, not yet loaded; each opening of its overview
  // is counted.
  void frameForANewProject(int& overviews) {
    flags.NewProjectFlag = 1;
    // A fatal assertion in a helper leaves just the helper, not the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop there as well.
    ASSERT_NE(ctx.guide().Guide_Write("画面", "入力ﾓｰﾄﾞ", "1"), 0);
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<MDIFrm_MENU>(ctx);
    // The lambda keeps a reference to the caller's counter, which therefore has to live as long as
    // the command can still run.
    frame->setCommand("Com_G1_Click", [&overviews] { ++overviews; });
  }
  platform::db::Connection project() { return server.catalogue().open("Q80_甲"); }
  // Qt carries out deleteLater() when control returns to an event loop. No loop runs here, so a
  // closed screen would linger until these events are sent by hand.
  void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  tests::ManagerServer server;
  project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  std::unique_ptr<platform::db::Connection> projectConn;
  // Members are initialised in the order of declaration, so ctx has to stand below everything it
  // is built from.
  project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  // Declared last and so destroyed first, while the context, the connection and the scripted boxes
  // it may use still exist.
  std::unique_ptr<MDIFrm_MENU> frame;
};

TEST_F(FrameTest, OpensWithItsCaptionLoginAndEveryControlTheEnablingNames) {
  open();
  EXPECT_EQ(frame->windowTitle(), "ZAV/RC for Windows Ver.8.0      甲");
  EXPECT_EQ(frame->Label3[0]->text(), "山田");
  EXPECT_EQ(frame->Label3[1]->text(), "山田");
  EXPECT_GT(names.count(), 0);
  EXPECT_FALSE(frame->actions().isEnabled("mnu_HENSYUU"));
  // Guards the link by name between the enabling rules and the frame: a renamed or dropped control
  // shows up here, with its name in the failure.
  for (const std::string& n : shell::menus::enablingControlNames())
    EXPECT_TRUE(frame->actions().contains(QString::fromStdString(n))) << n;
  EXPECT_TRUE(frame->actions().contains("EasyPic"));
  EXPECT_TRUE(frame->actions().contains("Picture2"));
  EXPECT_FALSE(flags.SimpleMode);
  // isVisibleTo() asks whether the widget would show if the frame did, so the check works although
  // the frame itself has not been shown.
  EXPECT_FALSE(frame->EasyPic->isVisibleTo(frame.get()));
  tests::saveScreenshot(*frame, "MDIFrm_MENU");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The frame is found even though its name is given in lower case; a screen that has not been
  // opened gives 0.
  EXPECT_EQ(frame->Form_LoadCheck("mdifrm_menu"), 1);
  EXPECT_EQ(frame->Form_LoadCheck("Frm_L2"), 0);
}

TEST_F(FrameTest, AProjectLackingTheFramesTablesGetsThem) {
  {
    // The inner block ends this connection before the frame opens, so the frame meets the damaged
    // project with no second connection from the test.
    auto p = project();
    p.exec("DROP TABLE 部位別集計定尺");
    p.exec("DROP TABLE ボイド基準");
    p.exec("DROP TABLE 部位名称");
    // Here the table stays and one column goes, which covers the repair of an existing table
    // besides the creation of a lost one.
    p.exec("ALTER TABLE 物件排他 DROP COLUMN Quorbell取込");
  }
  open();
  auto p = project();
  EXPECT_TRUE(p.tableExists("部位別集計定尺"));
  EXPECT_TRUE(p.tableExists("ボイド基準"));
  EXPECT_TRUE(p.columnExists("物件排他", "Quorbell取込"));
  // The expected count is read from the name master instead of being written out, so the test
  // holds however many names the master contains.
  const auto masterRows = server.catalogue().open(std::string(project::kNameMaster)).query("SELECT count(*) FROM 部位名称");
  EXPECT_EQ(p.query("SELECT count(*) FROM 部位名称")[0][0], masterRows[0][0]);
  // The names in memory must match too: filling the table after the names had been read would
  // leave this count short.
  EXPECT_EQ(names.count(), static_cast<int>(platform::db::asInt(masterRows[0][0])));
  // The keys came with the tables.
  EXPECT_THROW(p.exec("INSERT INTO 部位名称 SELECT * FROM 部位名称"), platform::db::Error);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameTest, AProjectWithoutItsHeaderRowIsReportedAndTheFrameStays) {
  project().exec("DELETE FROM 物件概要１");
  // Queued before open(), since the box comes up while the frame loads.
  boxes.expect({"エラーメッセージ", "レコードが見つかりません (3021)", ui::Icon::Critical});
  open();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(flags.lastErrorText, "レコードが見つかりません (3021)");
  // The error does not undo the opening: the project's connection is still there afterwards.
  EXPECT_NE(projectConn, nullptr);
}

TEST_F(FrameTest, TagColourAndInternationalBarsComeFromTheHeader) {
  // The colour is stored as one number with red in the lowest byte, so 255 reads back as
  // QColor(255, 0, 0), not as blue.
  project().exec("UPDATE 物件概要１ SET 既定色 = 255, 国際鉄筋フラグ = 1");
  open();
  EXPECT_EQ(frame->tagColour(), QColor(255, 0, 0));
  EXPECT_EQ(frame->cmdColorSet[0]->backColour(), QColor(255, 0, 0));
  EXPECT_EQ(frame->cmdColorSet[1]->backColour(), QColor(255, 0, 0));
  EXPECT_TRUE(flags.IntlBarFlag);
}

TEST_F(FrameTest, TheStoredInputModeOpensInSimpleModeAndTheModeIsStoredAtClose) {
  // Has to be stored before open(), because the frame takes its mode from the guide while loading.
  ASSERT_NE(ctx.guide().Guide_Write("画面", "入力ﾓｰﾄﾞ", "1"), 0);
  open();
  EXPECT_TRUE(flags.SimpleMode);
  EXPECT_TRUE(frame->EasyPic->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->Picture2->isVisibleTo(frame.get()));
  // The switch turns simple mode off in the flag; the close that follows writes "0" over the
  // stored "1".
  frame->mnu_Mode_Change_Click();
  EXPECT_FALSE(flags.SimpleMode);
  frame->mnu_CLOSE_Click();
  EXPECT_EQ(ctx.guide().Guide_Read("画面", "入力ﾓｰﾄﾞ"), "0");
}

TEST_F(FrameTest, ClosingIsRefusedWhileAScreenOrThePlanEditorIsOpen) {
  open();
  QSignalSpy back(frame.get(), &MDIFrm_MENU::closedToManager);
  // The screen is handed to the frame as a bare pointer and later goes away through requestClose()
  // and the deferred delete, so the test does not delete it.
  auto* screen = new ui::Screen("Frm_L2");
  frame->addScreen(screen);
  boxes.expect({"確認", "修正中の画面をすべて閉じてください", ui::Icon::Exclamation});
  frame->mnu_CLOSE_Click();
  EXPECT_EQ(back.count(), 0);
  // The first screen must be really gone before the second attempt, or the box about open screens
  // would come again instead of the one about the plan editor.
  ASSERT_TRUE(screen->requestClose());
  flushDeletes();
  flags.PlanEditorRunning = true;
  boxes.expect({"確認", "伏図編集画面を先に閉じてください", ui::Icon::Exclamation});
  frame->mnu_CLOSE_Click();
  EXPECT_EQ(back.count(), 0);
  // A refused close must leave nothing half done: the connection is still open and the user still
  // holds the project.
  EXPECT_NE(projectConn, nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameTest, CloseStoresTheTagColourReleasesTheProjectAndReturnsToTheManager) {
  open();
  // Both spies are connected before the close, as a spy records just the signals sent after it was
  // made.
  QSignalSpy back(frame.get(), &MDIFrm_MENU::closedToManager);
  QSignalSpy ended(frame.get(), &MDIFrm_MENU::programEnded);
  frame->setTagColour(QColor(0, 0, 255));
  frame->mnu_CLOSE_Click();
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back[0][0].toString(), "甲");
  EXPECT_EQ(ended.count(), 0);
  // The frame empties the pointer it shares with the fixture, so the connection is closed and not
  // merely unused.
  EXPECT_EQ(projectConn, nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(server.lockedProject(server.user()), "");
  // Blue sits in the third byte: QColor(0, 0, 255) is stored as 255 * 65536 = 16711680. The query
  // runs on a temporary connection that ends with this statement, so it cannot hold up the detach
  // below.
  EXPECT_EQ(project().query("SELECT 既定色 FROM 物件概要１")[0][0], platform::db::Value(std::int64_t{16711680}));
  // The project's file is free: nobody holds it any more.
  EXPECT_EQ(server.catalogue().detach("Q80_甲", {std::chrono::milliseconds(0), {}}), platform::db::DetachResult::Detached);
}

TEST_F(FrameTest, ExitLogsTheUserOut) {
  open();
  QSignalSpy ended(frame.get(), &MDIFrm_MENU::programEnded);
  // Set just before leaving, so that the folder found in the login row afterwards can be traced to
  // the exit.
  server.state().CurrentFolder = server.dataFolder("工区");
  frame->mnu_END_Click();
  EXPECT_EQ(ended.count(), 1);
  // Leaving the program gives -1, whereas going back to the project manager gives 0: there the
  // user is still logged in but holds no project.
  EXPECT_EQ(server.processingNumber(server.user()), -1);
  EXPECT_EQ(server.basicInfo().query("SELECT 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1", {server.user()})[0][0],
            platform::db::Value(server.dataFolder("工区")));
}

TEST_F(FrameTest, ANewProjectIsStampedAndItsFirstOverviewOpens) {
  int overviews = 0;
  ASSERT_NO_FATAL_FAILURE(frameForANewProject(overviews));
  frame->load();
  // Loading a new project runs the overview command exactly once; the counter would show a second
  // opening as well as a missing one.
  EXPECT_EQ(overviews, 1);
  EXPECT_TRUE(flags.SimpleMode);
  EXPECT_EQ(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0],
            platform::db::Value(project::DataTbl_DateText(project::localToday())));
}

TEST_F(FrameTest, ANewProjectWhoseRegisterIsOutOfReachSaysSoPlainlyAndItsFirstOverviewOpens) {
  int overviews = 0;
  ASSERT_NO_FATAL_FAILURE(frameForANewProject(overviews));
  boxes.expect({"", "ＲＣ基本情報", ui::Icon::None, ui::Buttons::Ok});
  {
    // The register is out of reach for as long as this guard lives. The block ends it straight
    // after load(), because the query at the end of the test needs the register again.
    const auto away = server.basicInfoOutOfReach();
    frame->load();
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(overviews, 1);
  EXPECT_FALSE(frame->actions().isEnabled("mnu_HENSYUU"));
  // The row still carries its earlier date, so the failed stamp changed nothing, while the
  // overview opened all the same.
  EXPECT_EQ(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0],
            platform::db::Value("2024/01/02"));
}

TEST_F(FrameTest, TheTagColourChosenGoesOntoBothButtons) {
  open();
  dialogs.expectColour(QColor(0, 128, 0));
  frame->cmdColorChange_Click();
  EXPECT_EQ(frame->cmdColorSet[0]->backColour(), QColor(0, 128, 0));
  EXPECT_EQ(frame->cmdColorSet[1]->backColour(), QColor(0, 128, 0));
  // An empty answer stands for a cancelled dialog; the colour chosen before must survive it.
  dialogs.expectColour(std::nullopt);
  frame->cmdColorChange_Click();
  EXPECT_EQ(frame->tagColour(), QColor(0, 128, 0));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

TEST_F(FrameTest, TheTagColourPaintsTheSelectedRecordsOfTheActiveSheet) {
  open();
  frame->show();
  // Painting goes by the control that has the focus, and Qt gives focus to widgets of the active
  // window.
  QApplication::setActiveWindow(frame.get());
  auto* screen = new ui::Screen("Frm_L2");
  // The title matters: takesTagColour() decides by it whether a sheet may be painted, and this one
  // passes as a list.
  screen->setWindowTitle("C1 柱リスト");
  auto* grid = new ui::Grid(screen);
  grid->setObjectName("SS");
  grid->setColumnCount(2);
  grid->setRowCount(6);
  for (int r : {1, 3, 5}) grid->setText(r, 1, "C" + QString::number(r));
  // Rows 3 and 5 are overwritten, so "C1" stands in rows 1, 3 and 5. The key of row 1 comes back
  // in row 3, which makes a record 3 - 1 = 2 rows high.
  grid->setText(3, 1, "C1");
  grid->setText(5, 1, "C1");
  frame->addScreen(screen);
  screen->display();
  grid->setFocus();
  QApplication::processEvents();
  // One row is selected, yet its whole record is painted: rows 3 and 4 change colour, while rows 1
  // and 5 of the neighbouring records do not.
  grid->select(ui::Block::rows(3, 3));
  frame->setTagColour(QColor(255, 255, 0));
  frame->cmdColorSet_Click();
  // Some platforms give no focus to a test window; the colour checks would then say nothing about
  // the painting, so the test is skipped.
  if (!frame->screens().focusedControl()) GTEST_SKIP() << "no focus on this platform";
  EXPECT_EQ(grid->backColour(3, 1), QColor(255, 255, 0));
  EXPECT_EQ(grid->backColour(4, 2), QColor(255, 255, 0));
  EXPECT_NE(grid->backColour(1, 1), QColor(255, 255, 0));
  EXPECT_NE(grid->backColour(5, 1), QColor(255, 255, 0));
  screen->requestClose();
  flushDeletes();
}

// A list sheet of two-line records kept in memory.
class MemorySheet : public shell::codingsheet::SheetScreen {
 public:
  MemorySheet() : SheetScreen(QStringLiteral("Frm_L2"), layout()) { setWindowTitle(QStringLiteral("C1 柱リスト")); }
  // Static because the constructor calls it to build the argument for the base class, before the
  // object itself exists.
  static shell::codingsheet::SheetLayout layout() {
    shell::codingsheet::SheetLayout l{shell::records::test::twoRowRecordLayout()};
    l.sheetCode = QStringLiteral("T1");
    l.undoNumber = 2;
    l.minimumRows = 4;
    return l;
  }

 protected:
  // Four images make two records of two lines, so rows 3 and 4 of the grid are the second record,
  // which the undo test paints.
  std::vector<std::u32string> readImages() override { return {U"T1BMC01 3", U"T2 1", U"T1G G1  2", U"T2 2"}; }
  // Left empty on purpose: there is no database table behind this sheet, so there is nothing to
  // store.
  void writeImages(const std::vector<std::u32string>&) override {}
};

TEST_F(FrameTest, TheTagColourPaintedOnASheetIsAnUndoStep) {
  open();
  frame->show();
  QApplication::setActiveWindow(frame.get());
  auto* screen = new MemorySheet;
  frame->addScreen(screen);
  screen->display();
  screen->SS->setFocus();
  QApplication::processEvents();
  if (!frame->screens().focusedControl()) GTEST_SKIP() << "no focus on this platform";
  // Showing the sheet already leaves the counter at 1; painting has to raise it to 2, so both rows
  // of the record count as one step.
  ASSERT_EQ(screen->sheet()->undoHistory().counter(), 1);
  screen->SS->select(ui::Block::rows(3, 3));
  frame->setTagColour(QColor(255, 255, 0));
  frame->cmdColorSet_Click();
  EXPECT_EQ(screen->SS->backColour(3, 1), QColor(255, 255, 0));
  EXPECT_EQ(screen->sheet()->undoHistory().counter(), 2);
  // "元に戻す" takes the colour away again, and "やり直し" brings it back.
  screen->sheet()->undo();
  EXPECT_NE(screen->SS->backColour(3, 1), QColor(255, 255, 0));
  screen->sheet()->redo();
  // Looks at row 4, where the undo check looked at row 3, so the second line of the record is
  // covered as well.
  EXPECT_EQ(screen->SS->backColour(4, 1), QColor(255, 255, 0));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->requestClose();
  flushDeletes();
}

TEST_F(FrameTest, CommandsNobodyFilledInAreNotShown) {
  open();
  frame->show();
  // Filled in by the frame itself.
  for (const char* on : {"mnu_CLOSE", "mnu_END", "mnu_Mode_Change", "mnu_CUT", "mnu_COPY", "mnu_PASTE", "btnMC"})
    EXPECT_TRUE(frame->actions().isVisible(on)) << on;
  // Nothing behind them here: neither the items nor, where none is left, their menus.
  for (const char* off : {"mnu_Dokkingu", "mnu_QuorbellIn", "mnu_TateguGot", "mnu_DokouKam", "mnu_Errorlist",
                          "mnu_UsrView", "mnu_KaniCheck", "mnu_filejyouhou", "mnu_INSSpace", "mnu_DELETE",
                          "mnu_KKEISAN", "mnu_LIST", "mnu_HIROI", "mnu_KEISAN", "mnu_INSATU", "btnDK", "btnDXF",
                          "btnCadOut", "btnCadRun", "btnCadIn", "btnHP", "btnErr", "SSCommand1(15)", "SSCommand1(16)",
                          "SSCommand1(17)", "SSCommand1(19)"})
    EXPECT_FALSE(frame->actions().isVisible(off)) << off;
  EXPECT_TRUE(frame->actions().isVisible("mnu_Option"));
  EXPECT_TRUE(frame->actions().isVisible("SSCommand1(18)"));
  // Only the mode switch is left on the first tool bar: no separator stands beside it.
  for (QAction* a : frame->Toolbar[0]->actions()) {
    // Separators are actions of the tool bar too, and have to be picked out before their
    // visibility is checked.
    if (a->isSeparator()) {
      EXPECT_FALSE(a->isVisible());
    }
  }
  // With the calculation filled in (as the program does before the frame loads), one separator
  // parts the two groups.
  frame->mnu_CLOSE_Click();
  // The old frame goes before its successor is built. Closing also emptied projectConn, so a new
  // connection is needed for the second frame.
  frame.reset();
  projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
  frame = std::make_unique<MDIFrm_MENU>(ctx);
  // Has to come before load(), which settles what is shown from the commands filled in by then.
  frame->setCommand("mnu_KKEISAN", [] {});
  frame->load();
  // The button shows although just the menu item was given a command, so the two go together.
  EXPECT_TRUE(frame->actions().isVisible("btnCulc"));
  int separators = 0;
  // Each visible separator adds true, that is 1, to the sum.
  for (QAction* a : frame->Toolbar[0]->actions()) separators += a->isSeparator() && a->isVisible();
  EXPECT_EQ(separators, 1);
}

TEST_F(FrameTest, TheFramesSmallWindowsAndTheManual) {
  std::vector<std::filesystem::path> opened;
  bool desktopOpens = true;  // false: no program on the desktop opens a PDF
  projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
  frame = std::make_unique<MDIFrm_MENU>(ctx);
  installFrameCommands(*frame, ctx, [&](const std::filesystem::path& p) {
    opened.push_back(p);
    return desktopOpens;
  });
  frame->load();
  frame->show();
  // "簡易チェック" belongs to the simple mode; the full mode shows the others.
  for (const char* on : {"mnu_UsrView", "mnu_filejyouhou", "btnHP"}) EXPECT_TRUE(frame->actions().isVisible(on)) << on;
  frame->mnu_Mode_Change_Click();
  EXPECT_TRUE(frame->actions().isVisible("mnu_KaniCheck"));
  EXPECT_TRUE(frame->actions().isVisible("SSCommand1(19)"));
  // Back to full mode, so that the help checks below run in the mode the frame started in.
  frame->mnu_Mode_Change_Click();
  EXPECT_FALSE(frame->actions().isVisible("mnu_HELP"));  // the menu's own item stays hidden

  // The manual: the general one while no screen is in front, and said when it is missing.
  boxes.expect({"確認", "マニュアル「操作マニュアル.pdf」が見つかりません。", ui::Icon::Exclamation});
  frame->runCommand("mnu_HELP");
  // A missing manual is noticed before the opener is asked, so no path was noted.
  EXPECT_TRUE(opened.empty());
  const std::filesystem::path system = server.state().localPath(server.state().SystemDir);
  std::filesystem::create_directories(system);
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // help looks for it.
  std::ofstream(system / std::filesystem::path(u8"基礎リスト.pdf")) << "%PDF";
  auto* screen = new ui::Screen("Frm_L1_H222");
  frame->addScreen(screen);
  screen->display();
  // Help picks the manual by the screen in front, so the new screen is made the active one
  // explicitly; value(0) gives null instead of failing if the list is empty.
  frame->area()->setActiveSubWindow(frame->area()->subWindowList().value(0));
  QApplication::processEvents();
  frame->runCommand("mnu_HELP");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].filename(), std::filesystem::path(u8"基礎リスト.pdf"));
  // Where nothing opens a PDF, the box says where the manual is.
  desktopOpens = false;
  // u8string() holds char8_t in C++20, which QString::fromUtf8 does not take as char, hence the
  // cast when the expected text is put together.
  const std::u8string where = (system / std::filesystem::path(u8"基礎リスト.pdf")).u8string();
  boxes.expect({"確認",
                QStringLiteral("マニュアル「基礎リスト.pdf」を開けませんでした。PDF を表示するプログラムで次のファイルを開いてください。\n") +
                    QString::fromUtf8(reinterpret_cast<const char*>(where.data()), qsizetype(where.size())),
                ui::Icon::Exclamation});
  frame->runCommand("mnu_HELP");
  // The count goes from 1 to 2: the opener was asked again and refused, unlike the missing manual,
  // where it was not asked.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->requestClose();
  flushDeletes();

  // The simple check: switched off and stored when the window closes.
  ui::answerNextModal([](QWidget* w) {
    auto* box = w->findChild<QCheckBox*>("SSCheck_KaniCheck");
    // The dialog is accepted even if the check box is not found, since a modal window left open
    // would keep runCommand() from returning.
    if (box) box->setChecked(false);
    tests::saveScreenshot(*w, "Frm_EasyCheck_from_frame");
    static_cast<QDialog*>(w)->accept();
  });
  frame->runCommand("mnu_KaniCheck");
  EXPECT_FALSE(ctx.guide().SimpleCheck_On());

  // The file information and the editor viewer open modally over the frame.
  QString seen;
  // The answer is set up first, because runCommand() does not come back until the modal window has
  // been closed.
  ui::answerNextModal([&](QWidget* w) {
    seen = w->objectName();
    static_cast<QDialog*>(w)->accept();
  });
  frame->runCommand("mnu_filejyouhou");
  EXPECT_EQ(seen, "Frm_filejyouhou");
  ui::answerNextModal([&](QWidget* w) {
    seen = w->windowTitle();
    static_cast<QDialog*>(w)->accept();
  });
  frame->runCommand("mnu_UsrView");
  EXPECT_FALSE(seen.isEmpty());
  EXPECT_NE(seen, "ファイル情報");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// ﾍﾙﾌﾟ with the program's own opener, the desktop's document launcher (xdg-open) on the PATH: the
// box with the manual's path comes whenever the launcher says it could not open the manual (3: no
// program for a PDF), as where there is no launcher; a launcher that opened it (0) leaves nothing
// more to say.
TEST_F(FrameTest, AManualTheLauncherCouldNotOpenIsSaidWithItsPath) {
  projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
  frame = std::make_unique<MDIFrm_MENU>(ctx);
  // Without a third argument the default opener is used, so the path runs through the launcher
  // process and not through a lambda.
  installFrameCommands(*frame, ctx);  // the program's opener
  frame->load();
  const std::filesystem::path system = server.state().localPath(server.state().SystemDir);
  std::filesystem::create_directories(system);
  const std::filesystem::path manual = system / std::filesystem::path(u8"操作マニュアル.pdf");
  std::ofstream(manual) << "%PDF";
  const std::u8string where = manual.u8string();
  const QString couldNot =
      QStringLiteral("マニュアル「操作マニュアル.pdf」を開けませんでした。PDF を表示するプログラムで次のファイルを開いてください。\n") +
      QString::fromUtf8(reinterpret_cast<const char*>(where.data()), qsizetype(where.size()));
  for (const tests::LauncherCase& c : tests::kLauncherCases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and removed at the end of the turn, so one launcher's exit status
    // and notes do not reach the next case.
    std::optional<tests::StandInLauncher> launcher;
    tests::standIn(launcher, c);
    if (c.said) boxes.expect({"確認", couldNot, ui::Icon::Exclamation});
    frame->runCommand("mnu_HELP");
    if (c.status) {
      // The launcher must have been handed the manual's path once and nothing else, whether it
      // then reported success or failure.
      EXPECT_EQ(launcher->handed(), std::vector<std::string>{manual.string()});
    }
    // Checked inside the loop, so that a missing or unexpected box is reported under the case that
    // caused it.
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

}  // namespace
}  // namespace estimator::app::frame
