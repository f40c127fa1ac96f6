// Frm_CostIn: its controls and fit on a 1366×768 screen, the ticks that enable their options,
// 実行 with nothing ticked, the question and the import; the frame's command holding lock 54
// while the screen is open and giving it back however it closes.
#include "estimator/project/imports/quorbell/screens/frm_cost_in.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "estimator/project/screen_locks.h"
#include "tests/estimator/project/imports/quorbell/quorbell_fixture.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/window_fit.h"

namespace estimator::project::imports::quorbell::screens {
namespace {

namespace db = platform::db;

// QuorbellDb is a base class, so db is ready before the members below that are built from it.
class CostInTest : public ::testing::Test, public tests::QuorbellDb {
 protected:
  // The lock columns live in this one row; without it holder() would index an empty result.
  CostInTest() { db.exec("INSERT INTO 物件排他 (キー) VALUES (1)"); }
  // Reads who holds the lock straight from the table, not through ScreenLocks, so the tests see
  // what another user's program would see.
  std::string holder() {
    const std::string column(project::Haita_ColumnName(kQuorbellLock));
    return db.query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1")[0].text(column);
  }
  // The order of these members matters: locks refers to prompt, and ctx refers to locks, so each
  // must be declared after what it uses.
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
  // One column and one girder, each under its own section heading, so a complete import adds
  // exactly one row to 柱リスト and one to 梁リスト.
  std::vector<std::string> file = {"[柱リスト]", "階,1F", "C1,600,700,12,D25,D13,100", "[大梁リスト]", "階,2F",
                                   "G1,350,700,4,3,2,3,4,3,D25,D13,150"};
};

TEST_F(CostInTest, ControlsFitAndTheTicksEnableTheirOptions) {
  Frm_CostIn screen(db);
  screen.show();
  QApplication::processEvents();
  EXPECT_EQ(screen.Label3->text(), QStringLiteral("Quorbellから取り込む部位と条件を選択して下さい．"));
  EXPECT_TRUE(screen.chkHasira->isChecked());
  EXPECT_TRUE(screen.chkHari->isChecked());
  EXPECT_TRUE(screen.OptionHasira[0]->isChecked());
  EXPECT_TRUE(screen.OptionHari[0]->isChecked());
  EXPECT_EQ(screen.OptionHari[1]->text(), QStringLiteral("リストデータをすべてクリアして取り込み"));
  EXPECT_EQ(screen.Command1->text(), QStringLiteral("実行"));
  EXPECT_EQ(screen.Command2->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  tests::expectWindowFits(screen, "Frm_CostIn");
  tests::saveScreenshot(screen, QStringLiteral("Frm_CostIn"));

  // Each tick governs its own pair of options: without the columns both column options go grey,
  // while the girder options stay usable.
  screen.chkHasira->setChecked(false);
  EXPECT_FALSE(screen.OptionHasira[0]->isEnabled());
  EXPECT_FALSE(screen.OptionHasira[1]->isEnabled());
  EXPECT_TRUE(screen.OptionHari[1]->isEnabled());
  screen.OptionHari[1]->setChecked(true);
  // An unticked part turns into its skip flag, and the second option of a part into its clear
  // flag. The columns are therefore skipped but not cleared, and the girders are cleared but not
  // skipped.
  const QuorbellOptions o = screen.options();
  EXPECT_TRUE(o.skipColumns);
  EXPECT_FALSE(o.clearColumns);
  EXPECT_FALSE(o.skipGirders);
  EXPECT_TRUE(o.clearGirders);
  screen.chkHasira->setChecked(true);
  EXPECT_TRUE(screen.OptionHasira[1]->isEnabled());
}

// Covers the two ways in which Command1_Click returns false and imports nothing: no part ticked,
// and No to the question. The answer Yes is played through in the lock test below.
TEST_F(CostInTest, RunAsksThenImportsAndCloses) {
  Frm_CostIn screen(db);
  screen.show();
  {
    screen.chkHasira->setChecked(false);
    screen.chkHari->setChecked(false);
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("取り込む部位を選択して下さい。"), ui::Icon::Information});
    EXPECT_FALSE(screen.Command1_Click());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(screen.isVisible());
  }
  // The same screen is used again, so the ticks have to be put back to get past the first check.
  screen.chkHasira->setChecked(true);
  screen.chkHari->setChecked(true);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("よろしいですか？"), ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    EXPECT_FALSE(screen.Command1_Click());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(db.query("SELECT * FROM 柱リスト").empty());
  }
}

TEST_F(CostInTest, TheCommandHoldsLock54WhileTheScreenIsOpen) {
  tests::RecordedCommands r;
  registerScreens(r);
  ASSERT_TRUE(r.commands.count("mnu_QuorbellIn"));
  // A real file on disk, since the import further down reads it.
  const auto path = writeFile(file);
  const QString qpath = QString::fromStdString(path.string());

  // A cancelled file choice gives the lock back at once.
  {
    ui::ScriptedDialogs dialogs;
    // The empty path plays a user who cancels the file choice.
    dialogs.expectOpenFile(QString(), QStringLiteral("*.qb1"));
    r.commands.at("mnu_QuorbellIn")(ctx);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(dialogs.fileRequests().front().title, QStringLiteral("Quorbell断面ﾘｽﾄ取込"));
    EXPECT_EQ(dialogs.fileRequests().front().filter, QStringLiteral("csvﾌｧｲﾙ (*.qb1) | *.qb1"));
    // A free lock may read as an empty string or as blanks only; both pass here.
    EXPECT_TRUE(holder().find_first_not_of(' ') == std::string::npos);
  }
  // 実行: the question, the import, the message; the screen closes and the lock is free.
  ui::ScriptedDialogs dialogs;
  // All the answers are laid out before the command runs, because it does not return until the
  // screen has closed.
  dialogs.expectOpenFile(qpath, QStringLiteral("*.qb1"));
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("よろしいですか？")}, ui::Answer::Yes);
  boxes.expect({QString(), QStringLiteral("取込が終了しました。"), ui::Icon::Information});
  std::string whileOpen;
  QString caption;
  ui::answerNextModal([&](QWidget* modal) {
    // Read while the screen is still open, the only moment at which the lock can be seen held.
    whileOpen = holder();
    auto* screen = qobject_cast<Frm_CostIn*>(modal);
    // If some other window comes up, it is closed so that the command returns and the checks below
    // fail instead of the test hanging. The void() keeps the lambda's return type void, as close()
    // returns a bool.
    if (!screen) return modal->close(), void();
    caption = screen->windowTitle();
    // Both message boxes are answered within this click, and the screen closes itself afterwards.
    screen->Command1->click();
  });
  r.commands.at("mnu_QuorbellIn")(ctx);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(whileOpen, "tester");
  EXPECT_EQ(caption, QStringLiteral("Quorbell取込 [") + qpath + QStringLiteral("]"));
  EXPECT_TRUE(holder().find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(db.query("SELECT * FROM 柱リスト").size(), 1u);
  EXPECT_EQ(db.query("SELECT * FROM 梁リスト").size(), 1u);

  // Another user's lock refuses before any file is asked for.
  db.exec("UPDATE 物件排他 SET ドッキング = 'other' WHERE キー = 1");
  ui::ScriptedMessages refusal;
  refusal.expect({QString(), QStringLiteral("other"), ui::Icon::Exclamation});
  // Nothing is expected here, so verify() below shows that no file was asked for.
  ui::ScriptedDialogs none;
  r.commands.at("mnu_QuorbellIn")(ctx);
  EXPECT_TRUE(refusal.verify()) << refusal.report();
  EXPECT_TRUE(none.verify()) << none.report();
}

// The file is sought on the program's drive, and the screen stands in the middle of the display
// wherever the frame is.
TEST_F(CostInTest, TheFileIsSoughtOnTheProgramsDriveAndTheScreenStandsCentred) {
  tests::RecordedCommands r;
  const std::filesystem::path drive = writeFile(file).parent_path();
  // The folder comes from a function handed in at registration, which lets the test put its own
  // directory in place of the program's drive. It is captured by value because the command calls
  // it later.
  registerScreens(r, [drive] { return drive; });
  ASSERT_TRUE(r.commands.count("mnu_QuorbellIn"));
  QWidget owner;
  // A small window in the top left corner tells the two kinds of centring apart: its middle is
  // near (119, 79), that of a 1366×768 display near (682, 383).
  owner.setGeometry(0, 0, 240, 160);
  owner.show();
  QApplication::setActiveWindow(&owner);
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile(QString::fromStdString((drive / "a.qb1").string()), QStringLiteral("*.qb1"));
  QPoint centre, display;
  ui::answerNextModal([&](QWidget* modal) {
    // geometry() leaves out the title bar and frame, which is why the comparison below allows some
    // slack.
    centre = modal->geometry().center();
    display = modal->screen()->availableGeometry().center();
    modal->close();
  });
  r.commands.at("mnu_QuorbellIn")(ctx);
  // Must stop the test here, since front() on an empty list is undefined.
  ASSERT_FALSE(dialogs.fileRequests().empty());
  EXPECT_EQ(dialogs.fileRequests().front().folder, QString::fromStdString(drive.string()));
  // The window with its title bar is what stands in the middle.
  EXPECT_LE((centre - display).manhattanLength(), ui::kWindowFrameAllowanceY) << centre.x() << "," << centre.y();
}

}  // namespace
}  // namespace estimator::project::imports::quorbell::screens
