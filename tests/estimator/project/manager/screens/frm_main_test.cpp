// The project manager window: its load, the folder tree and the list with state, remarks and
// colours, the sort and search, the layout it keeps, the folder commands and the logout; the
// external menu's items of the older versions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/shell/dialogs/dlg_about.h"
#include "tests/support/driven_dialogs.h"
#include "tests/support/kill_run.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager::screens {
namespace {

using tests::ManagerFixture;

// Three projects lie in 工区, with different dates, and 丁 lies directly under the data folder, so
// the names listed tell which folder is on screen. The window is not opened here: a test first
// stores the folder, locks or layout it wants to see loaded, and then calls start() itself.
class FrmMainTest : public ManagerFixture {
 protected:
  FrmMainTest() {
    server.addProject("甲", server.dataFolder("工区"), "2024/03/01", "No.1", "甲の備考");
    // The last argument is the row colour, with red in the lowest byte: 255 shows as QColor(255,
    // 0, 0).
    server.addProject("乙", server.dataFolder("工区"), "2024/05/01", "No.2", "", 255);
    server.addProject("丙", server.dataFolder("工区"), "2023/12/24");
    server.addProject("丁");
  }
  // Reads the window that is open at the time of the call, in the order of its list, so it also
  // serves after the window was closed and a second one opened.
  std::vector<QString> names() {
    std::vector<QString> out;
    for (const auto& r : manager()->listRows()) out.push_back(QString::fromStdString(r.name));
    return out;
  }
};

TEST_F(FrmMainTest, OpensOnTheUsersFolderWithItsProjectsNewestFirst) {
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->tree().path(w->selectedNode()), server.dataFolder("工区"));
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "工区");
  EXPECT_EQ(names(), (std::vector<QString>{"乙", "甲", "丙"}));  // 更新日付 descending by default
  // 50 rows for three projects: the sheet keeps empty rows below the list. Other tests select row
  // 10 to get a row without a project.
  EXPECT_EQ(w->vaSpread1->rowCount(), 50);
  EXPECT_EQ(w->vaSpread1->text(1, 1), "No.2");
  EXPECT_EQ(w->vaSpread1->text(1, 3), "2024/05/01");
  EXPECT_EQ(w->imText1->text(), "LOGIN : 山田");
  EXPECT_TRUE(w->imText2->text().startsWith("データ場所："));
  // The native form of the folder on screen, the stored backslash form in the state.
  EXPECT_TRUE(w->imText2->text().endsWith(QString::fromStdString(server.state().shownServerPath(server.dataFolder("工区")))));
  EXPECT_FALSE(w->imText2->text().contains(QLatin1Char('\\'))) << w->imText2->text().toStdString();
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("工区"));
  EXPECT_EQ(w->Main_Unload_F, "255");
  tests::saveScreenshot(*w, "Frm_MAIN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 外部入出力 offers each older version's export beside its import (the program registers their
// commands: test_estimator_convert_commands), hides what its table hides, and the menu stays
// within the smallest screen.
TEST_F(FrmMainTest, TheExternalMenuOffersTheOlderVersionsExportsBesideTheirImports) {
  Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  auto* menu = w->findChild<QMenu*>(QStringLiteral("mnu_Gaibu"));
  ASSERT_NE(menu, nullptr);
  QStringList captions;
  // Hidden items are left out, so place() reports them as absent even though the menu still
  // contains them.
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) captions << a->text();
  // Gives the position of the first visible caption that begins with the text, or -1. The import
  // is checked against 0 first: with an import at -1, any export found would pass the comparison
  // of the two. An absent export fails that comparison by itself.
  const auto place = [&](const QString& start) {
    for (qsizetype i = 0; i < captions.size(); ++i)
      if (captions[i].startsWith(start)) return i;
    return qsizetype{-1};
  };
  for (const char* v : {"3.0", "3.5", "4.0"}) {
    const qsizetype in = place(QStringLiteral("Ver.") + QLatin1String(v) + QStringLiteral("物件ﾃﾞｰﾀ変換"));
    const qsizetype out = place(QStringLiteral("Ver.") + QLatin1String(v) + QStringLiteral("物件ﾃﾞｰﾀ出力"));
    EXPECT_GE(in, 0) << v << " " << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(out, in) << v;
  }
  // The exchange files of 6.0 and 6.5 stay hidden, sub-menus and all.
  EXPECT_GE(place(QStringLiteral("Ver.7.0→Ver.8.0")), 0);
  // contains() and not startsWith(): an exchange caption names two versions, as in
  // Ver.7.0→Ver.8.0, and a 6.x on either side of the arrow has to be noticed.
  for (const QString& c : captions) EXPECT_FALSE(c.contains(QStringLiteral("Ver.6."))) << c.toStdString();
  // popup() returns at once, where exec() would wait for a choice; the events are then processed
  // so that the menu is on screen before it is measured and pictured.
  menu->popup(QPoint(0, 0));
  QApplication::processEvents();
  EXPECT_LE(menu->sizeHint().height(), 768);
  tests::saveScreenshot(*menu, "Frm_MAIN_mnu_Gaibu");
  menu->hide();
}

TEST_F(FrmMainTest, AStoredFolderThatIsGoneOpensOnData) {
  // No such folder was made, so the stored path has no node in the tree. The load must then settle
  // on the data node instead of leaving nothing selected, and 丁 is the only project there.
  storeUserFolder(server.dataFolder("消えた"));
  Frm_MAIN* w = start();
  EXPECT_EQ(w->selectedNode(), kDataNode);
  EXPECT_EQ(names(), (std::vector<QString>{"丁"}));
}

TEST_F(FrmMainTest, StateRemarksAndColoursOfTheList) {
  storeUserFolder(server.dataFolder("工区"));
  // The lock names the project's database, Q80_甲, while the list shows 甲: the state column has to
  // bring the two together. It is set before start() because the list is filled during the load.
  server.holds("佐藤", 1, "Q80_甲");
  Frm_MAIN* w = start();
  const int ko = rowOf("甲"), otsu = rowOf("乙");
  EXPECT_EQ(w->vaSpread1->text(ko, 4), "編集中");
  EXPECT_EQ(w->vaSpread1->text(otsu, 4), "");
  EXPECT_EQ(w->vaSpread1->backColour(otsu, 3), QColor(255, 0, 0));
  EXPECT_NE(w->vaSpread1->backColour(ko, 3), QColor(255, 0, 0));
  select("甲");
  EXPECT_EQ(w->vaSpread2->text(1, 1), "甲の備考");
  // 丙 has no remarks, so the field must be emptied; otherwise the text of 甲 would still stand
  // there under the wrong project.
  select("丙");
  EXPECT_EQ(w->vaSpread2->text(1, 1), "");
}

// clicks holds the header columns in the order they are clicked; sort and click are the texts then
// expected under SORT and CLICK in the stored layout.
struct SortCase {
  const char* label;
  std::vector<int> clicks;
  std::vector<const char*> names;
  const char* sort;
  const char* click;
};
class FrmMainSortTest : public FrmMainTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(FrmMainSortTest, HeaderClicksSortAndAreKeptForTheNextLoad) {
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  for (int c : GetParam().clicks) w->headerClick(c);
  std::vector<QString> want;
  for (const char* n : GetParam().names) want.push_back(QString::fromUtf8(n));
  EXPECT_EQ(names(), want);
  EXPECT_EQ(layout().readString("MAINMENU", "SORT"), GetParam().sort);
  EXPECT_EQ(layout().readString("MAINMENU", "CLICK"), GetParam().click);
  // Closing logs the user out, so a new login is needed before the second window. That window
  // receives no clicks: the same order can only come from the stored layout.
  w->close();
  flushDeletes();
  server.login(server.user());
  ASSERT_NE(host->showProjectManager(), nullptr);
  EXPECT_EQ(names(), want);
}

// SORT has a digit for each column, 1 for ascending and 2 for descending, and CLICK is the column
// sorted by. From "2222", a click on column 2 flips the second digit to "2122" and sorts by name
// upwards; a second click brings back "2222", now downwards by name because CLICK is 2. Column 0,
// the row header, changes neither. By number 丙 comes first, since it has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrmMainSortTest,
    ::testing::Values(SortCase{"byDefault", {}, {"乙", "甲", "丙"}, "2222", "3"},
                      SortCase{"nameAscending", {2}, {"丙", "乙", "甲"}, "2122", "2"},
                      SortCase{"nameTwice", {2, 2}, {"甲", "乙", "丙"}, "2222", "2"},
                      SortCase{"dateAscending", {3}, {"丙", "甲", "乙"}, "2212", "3"},
                      SortCase{"numberAscending", {1}, {"丙", "甲", "乙"}, "1222", "1"},
                      SortCase{"rowHeaderSortsNothing", {0}, {"乙", "甲", "丙"}, "2222", "3"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FrmMainTest, SearchSelectsEachMatchUntilTheDialogCloses) {
  for (const char* n : {"A棟", "B棟", "CA"}) server.addProject(n);
  Frm_MAIN* w = start();  // DATA: 丁, A棟, B棟, CA (all of 2024/01/02, name order kept)
  // The row numbers below rest on this order, so the test stops here if it differs.
  ASSERT_EQ(names(), (std::vector<QString>{"A棟", "B棟", "CA", "丁"}));
  // Three answers for one command: the first "A" moves on to row 3, the second finds no further
  // match and leaves the row alone, and the empty answer closes the dialog and ends the loop. The
  // search begins below the active row, which is why A棟 in row 1 is passed over, and it matches
  // inside a name, as "CA" shows.
  dialogs.expectRun("dlg_Seek", std::optional<QString>("A"));
  dialogs.expectRun("dlg_Seek", std::optional<QString>("A"));
  dialogs.expectRun("dlg_Seek", std::optional<QString>());
  w->vaSpread1->setActiveCell({1, 1});
  w->seekCommand();
  EXPECT_EQ(w->vaSpread1->activeCell().row, 3);  // from row 2: "CA"; then nothing after it
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

TEST_F(FrmMainTest, TheLayoutIsKeptAcrossLoads) {
  Frm_MAIN* w = start();
  w->resize(1000, 700);
  QCoreApplication::processEvents();
  w->setSplitterLeft(300);
  w->vaSpread1->setColumnWidthChars(1, 15);
  // The width is set in characters but compared in pixels as the sheet reports them, so the test
  // does not depend on the font.
  const int column1 = w->vaSpread1->columnWidthPixels(1);
  w->exitCommand();
  flushDeletes();
  // Stored in twips, 15 to the pixel: 300 × 15 = 4500.
  EXPECT_EQ(layout().readString("MAINMENU", "SEP"), "4500");
  const std::string widths = layout().readString("MAINMENU", "COLWIDTH");
  // Three tabs separate the widths of four columns.
  EXPECT_EQ(std::count(widths.begin(), widths.end(), '\t'), 3) << widths;
  server.login(server.user());
  Frm_MAIN* again = host->showProjectManager();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->splitterLeft(), 300);
  EXPECT_EQ(again->vaSpread1->columnWidthPixels(1), column1);
}

TEST_F(FrmMainTest, AStoredSplitterOutsideTheDragBoundsIsAppliedAndTheNextDragObeysThem) {
  layout().write("MAINMENU", "SEP", "900");  // 60 pixels: below the 2700-twip bound
  Frm_MAIN* w = start();
  EXPECT_EQ(w->splitterLeft(), 60);
  w->resize(1000, 700);
  w->dragSplitter(50);  // 110 pixels is still below 180
  EXPECT_EQ(w->splitterLeft(), 60);
  // A drag is added to the place the splitter has now: 60 + 200 = 260, beyond the bound of 2700 /
  // 15 = 180. The refused drag must leave nothing behind, or the result would be 310.
  w->dragSplitter(200);
  EXPECT_EQ(w->splitterLeft(), 260);
}

// The stored value is compared as a whole: "11" begins with 1 and still leaves the mode off. The
// host outlives the windows, so the "0" after the "1" also shows that a load switches the flag off
// again.
TEST_F(FrmMainTest, SwitchModeOnlyForExactlyOne) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"11", false}, {"", false}};
  for (const auto& [value, on] : cases) {
    layout().write("MAINMENU", "SWITCH", value);
    Frm_MAIN* w = start();
    EXPECT_EQ(host->flags().SwitchMode, on) << value;
    // Leaving logs the user out and the next round starts a new window, so each round ends with a
    // fresh login.
    w->exitCommand();
    flushDeletes();
    server.login(server.user());
  }
}

TEST_F(FrmMainTest, ClosingTheWindowLogsOutAndEndsTheProgram) {
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  w->close();
  EXPECT_EQ(ended, 1);
  // -1 is the answer for a user who is logged out; one who is logged in with no work under way
  // gives 0, as in the tests below.
  EXPECT_EQ(server.processingNumber(server.user()), -1);
  // The folder stays in the login row after the logout, because the next load reads it there to
  // choose its node.
  EXPECT_EQ(server.basicInfo().query("SELECT 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1", {server.user()})[0][0],
            platform::db::Value(server.dataFolder("工区")));
}

TEST_F(FrmMainTest, ClickingAFolderListsItAndStoresItForTheNextLogin) {
  Frm_MAIN* w = start();
  const int node = w->tree().find(server.dataFolder("工区"));
  // Takes the place of the mouse click: the change of the current item is all that is needed to
  // list the folder and to store it.
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("工区", Qt::MatchRecursive).front());
  EXPECT_EQ(w->selectedNode(), node);
  EXPECT_EQ(names().size(), 3u);
  // The window is still open here, so the folder is written at the selection and not only at the
  // logout.
  EXPECT_EQ(server.basicInfo().query("SELECT 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1", {server.user()})[0][0],
            platform::db::Value(server.dataFolder("工区")));
}

TEST_F(FrmMainTest, FoldersAreMadeRenamedAndDeletedFromTheTree) {
  Frm_MAIN* w = start();
  boxes.expect({"", "フォルダを作成します。よろしいですか？", ui::Icon::Question, ui::Buttons::OkCancel}, ui::Answer::Ok);
  w->mnuFolderAdd_Click();
  const int made = w->tree().find(server.dataFolder("新しいフォルダ"));
  ASSERT_GT(made, 0);
  EXPECT_EQ(w->selectedNode(), kDataNode);  // the parent stays selected

  w->TreeView1->setCurrentItem(w->TreeView1->findItems("新しいフォルダ", Qt::MatchRecursive).front());
  w->startFolderRename();
  // Hands over the new name without typing it into the editor. The directory, the label in the
  // tree and CurrentFolder have to change together; the delete further down acts on the renamed
  // folder.
  EXPECT_TRUE(w->folderLabelEdited("第二工区"));
  EXPECT_TRUE(std::filesystem::is_directory(server.state().serverPath(server.dataFolder("第二工区"))));
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "第二工区");
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("第二工区"));

  boxes.expect({"", "フォルダを削除します。よろしいですか？", ui::Icon::Question, ui::Buttons::OkCancel}, ui::Answer::Ok);
  w->mnuFolderDelete_Click();
  EXPECT_FALSE(std::filesystem::exists(server.state().serverPath(server.dataFolder("第二工区"))));
  // The selected node vanished with its folder, so the selection must go to one that still exists.
  EXPECT_EQ(w->selectedNode(), kDataNode);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A rename left with Escape ends there: the next change of another folder's item (its icon
// when it is selected, the items of a rebuilt tree) renames nothing.
TEST_F(FrmMainTest, ARenameLeftWithEscapeRenamesNothingLater) {
  // Made before start(), so that the tree has them when it is first read, and left without
  // projects, since a folder that holds some refuses the rename.
  for (const char* f : {"空きA", "空きB"}) std::filesystem::create_directories(server.state().serverPath(server.dataFolder(f)));
  Frm_MAIN* w = start();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("空きA", Qt::MatchRecursive).front());
  w->startFolderRename();
  ASSERT_TRUE(w->renamingFolder());
  // The line edit in the tree is there only while a label is being edited, hence the ASSERT on
  // renamingFolder() before it. Escape has to go to this editor, which has the keys during an
  // edit.
  auto* editor = w->TreeView1->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(editor, &escape);
  QApplication::processEvents();
  EXPECT_FALSE(w->renamingFolder());
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("空きB", Qt::MatchRecursive).front());
  boxes.expect({"", "フォルダを削除します。よろしいですか？"}, ui::Answer::Ok);
  w->mnuFolderDelete_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(std::filesystem::exists(server.state().serverPath(server.dataFolder("空きB"))));
  EXPECT_TRUE(std::filesystem::is_directory(server.state().serverPath(server.dataFolder("空きA"))));
  EXPECT_EQ(w->TreeView1->findItems("空きA", Qt::MatchRecursive).size(), 1);
  // An item that stayed editable could be changed in the tree without passing through
  // startFolderRename() and its checks.
  EXPECT_FALSE(w->TreeView1->currentItem()->flags() & Qt::ItemIsEditable);
}

TEST_F(FrmMainTest, AFolderWithProjectsKeepsItsNameRegisterAndFiles) {
  Frm_MAIN* w = start();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("工区", Qt::MatchRecursive).front());
  boxes.expect({"確認", "フォルダ内に物件が存在するため名前の変更はできません", ui::Icon::Exclamation});
  w->startFolderRename();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The register names the folder and the project's file lies in it. A directory renamed alone
  // would part the two, so both are looked at after the refusal.
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("工区"));
  EXPECT_TRUE(std::filesystem::exists(server.fileOf("甲", server.dataFolder("工区"))));
}

TEST_F(FrmMainTest, FolderDeleteToTheTrashTakesTheRegisterAlong) {
  Frm_MAIN* w = start();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("工区", Qt::MatchRecursive).front());
  // Two questions in this order: the delete itself, then what becomes of the projects inside. The
  // second is put only when there are some; the empty folders in the tests above get just the
  // first. Yes puts the projects in the trash.
  boxes.expect({"", "フォルダを削除します。よろしいですか？"}, ui::Answer::Ok);
  boxes.expect({"確認", "フォルダ内の物件を退避しますか", ui::Icon::Question, ui::Buttons::YesNoCancel}, ui::Answer::Yes);
  w->mnuFolderDelete_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  for (const char* p : {"甲", "乙", "丙"}) {
    // nullopt means that the register has no folder for the project any more. It must be detached
    // as well, or the server would go on holding a database whose file has left its place.
    EXPECT_EQ(server.registeredFolder(p), std::nullopt) << p;
    EXPECT_FALSE(server.attached(p)) << p;
  }
  EXPECT_EQ(w->selectedNode(), kDataNode);
  EXPECT_EQ(names(), (std::vector<QString>{"丁"}));
}

TEST_F(FrmMainTest, RemarksAreEditedUnderAReservationAndSavedWhenTheFocusLeaves) {
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  w->show();
  // The save hangs on the focus leaving the remarks, and a widget can have the focus only in the
  // active window, so the window is shown and activated first.
  QApplication::setActiveWindow(w);
  select("甲");
  w->remarksDoubleClick();
  ASSERT_TRUE(w->remarksEditing());
  // The edit is reserved under number 109 together with the project's name. The next test gives
  // another user the same pair and expects the edit to be refused.
  EXPECT_EQ(server.processingNumber(server.user()), 109);
  EXPECT_EQ(server.lockedProject(server.user()), "甲");
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // Where the platform gives the window no focus, there is no focus widget; this part is then
  // skipped and the next one finishes the edit.
  if (editor) {
    editor->setText("新しい備考");
    w->vaSpread1->setFocus();
    QApplication::processEvents();
  }
  // Still editing means that no change of focus arrived. The text is then put into the cell
  // directly and leaveRemarks() is called by hand, so that the saving and the release are tested
  // on such a platform too.
  if (w->remarksEditing()) {
    w->vaSpread2->setEditMode(false);
    w->vaSpread2->setText(1, 1, "新しい備考");
    w->leaveRemarks();
  }
  EXPECT_FALSE(w->remarksEditing());
  EXPECT_EQ(server.basicInfo().query("SELECT 備考 FROM DATATBL WHERE 物件名 = '甲'")[0][0],
            platform::db::Value(std::string("新しい備考")));
  // Back at 0: a reservation left after the save would keep other users from editing these
  // remarks.
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(FrmMainTest, RemarksAnotherUserIsEditingCannotBeEdited) {
  storeUserFolder(server.dataFolder("工区"));
  server.holds("佐藤", 109, "甲");
  Frm_MAIN* w = start();
  select("甲");
  // An expected box gives just a piece of its text; here the name of the user who holds the
  // project is what matters.
  boxes.expect({"", "｢佐藤｣", ui::Icon::Exclamation});
  w->remarksDoubleClick();
  EXPECT_FALSE(w->remarksEditing());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // An empty row does nothing.
  w->vaSpread1->setActiveCell({10, 1});
  w->remarksDoubleClick();
  EXPECT_FALSE(w->remarksEditing());
}

TEST_F(FrmMainTest, TheRowColourIsChosenAndStored) {
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  select("丙");
  dialogs.expectColour(QColor(0, 0, 255));
  w->colourCommand();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // Blue is the highest byte of the stored number: 255 × 65536 = 16711680. Qt's own order would
  // put red there, so the value must be converted on the way in and out.
  EXPECT_EQ(server.basicInfo().query("SELECT 背景色 FROM DATATBL WHERE 物件名 = '丙'")[0][0],
            platform::db::Value(std::int64_t{16711680}));
  EXPECT_EQ(w->vaSpread1->backColour(rowOf("丙"), 2), QColor(0, 0, 255));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  // No project selected.
  w->vaSpread1->setActiveCell({10, 1});
  // Row 10 lies below the three projects. No colour dialog is scripted any more, so the command
  // has to end with this box.
  boxes.expect({"確認", "物件を選択して下さい", ui::Icon::Exclamation});
  w->colourCommand();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainTest, NewProjectIsRefusedAboveData) {
  Frm_MAIN* w = start();
  // The top item is the node above DATA, where no project can be made.
  w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(0));
  boxes.expect({"確認", "'DATA'フォルダより下層を選択してください。"});
  w->mnu_NEW_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace estimator::project::manager::screens

namespace estimator::project::manager::screens {
namespace {

// One project in a folder that is already stored for the user, so the window opens with 甲 in its
// list and the commands have something to act on.
class FrmMainOperationsTest : public tests::ManagerFixture {
 protected:
  FrmMainOperationsTest() {
    server.addProject("甲", server.dataFolder("工区"));
    storeUserFolder(server.dataFolder("工区"));
  }
};

TEST_F(FrmMainOperationsTest, CopyRenameAndDeleteAreOfferedUnderTheirNames) {
  Frm_MAIN* w = start();
  // A command is switched on by name, and the same operation goes by several, such as mnu_bc,
  // mnu_Rbc and Copy. One name left out would stay off while the others work, so each is asked.
  for (const char* name : {"mnu_bc", "mnu_bm", "mnu_bd", "mnu_bc_2", "mnu_Rbc", "mnu_Rbm", "mnu_Rbd", "mnu_Rbc_2", "Copy", "Rename", "Delete", "MoveSelect"})
    EXPECT_TRUE(w->actions().isEnabled(QString::fromUtf8(name))) << name;
  // Commands whose dialogs are not built yet are not offered.
  for (const char* name : {"mnu_bs", "mnu_HS", "mnu_br"})
    EXPECT_FALSE(w->actions().isEnabled(QString::fromUtf8(name))) << name;
  EXPECT_TRUE(w->actions().isEnabled(QStringLiteral("mnu_OptionE(0)")));
}

TEST_F(FrmMainOperationsTest, AMarkedProjectMovesIntoTheSelectedFolder) {
  server.folder(server.dataFolder("別"));
  Frm_MAIN* w = start();
  EXPECT_FALSE(w->actions().isEnabled("Move"));
  select("甲");
  // Marks the selected project for a later move. The mark is kept apart from the selection, so it
  // survives the change of folder below, and it is what switches Move on.
  w->runCommand("MoveSelect");
  EXPECT_TRUE(w->actions().isEnabled("Move"));
  EXPECT_TRUE(w->actions().isEnabled("mnu_Rbc_3"));
  // Into the folder the mark came from: refused.
  boxes.expect({"確認", "移動先と移動元が同じです。", ui::Icon::Exclamation});
  w->runCommand("Move");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("別", Qt::MatchRecursive).front());
  boxes.expect({"確認", "に移動してもよろしいですか？", ui::Icon::Information}, ui::Answer::Ok);
  w->runCommand("Move");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The new folder in the register is not enough: the project must also be attached after the
  // move, or it would be listed but could not be opened.
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("別"));
  EXPECT_TRUE(server.attached("甲"));
  EXPECT_FALSE(w->actions().isEnabled("Move"));  // the marks are used up
  EXPECT_EQ(rowOf("甲"), 1);                     // listed in the folder it went to
}

// A marked project another user holds refuses the move: nothing moves and the marks stay.
TEST_F(FrmMainOperationsTest, AMarkInUseRefusesTheMoveAndTheMarksStay) {
  server.folder(server.dataFolder("別"));
  Frm_MAIN* w = start();
  select("甲");
  w->runCommand("MoveSelect");
  // The other user takes the project only after it was marked, so the marking succeeds and the
  // move itself has to notice the lock.
  server.holds("佐藤", 1, "Q80_甲");
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("別", Qt::MatchRecursive).front());
  // The question comes before the check of the locks: first Ok to the move, then the box that
  // names 佐藤.
  boxes.expect({"確認", "に移動してもよろしいですか？", ui::Icon::Information}, ui::Answer::Ok);
  boxes.expect({"", "佐藤", ui::Icon::Exclamation});
  w->runCommand("Move");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_NE(server.registeredFolder("甲"), server.dataFolder("別"));
  EXPECT_TRUE(w->actions().isEnabled("Move"));
  EXPECT_EQ(w->moveNames(), std::vector<std::string>{"甲"});
}

// While another user restores from the trash, the trash delete is refused with a plain note.
TEST_F(FrmMainOperationsTest, TheTrashDeleteRefusesWithAPlainNote) {
  Frm_MAIN* w = start();
  // Held with an empty project name: the refusal goes by the number 106 alone, because the work
  // concerns the trash and not a single project.
  server.holds("佐藤", 106, "");
  boxes.expect({"", "佐藤", ui::Icon::None});
  w->runCommand("mnu_bi");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // A refused command must not leave a reservation of its own behind.
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(FrmMainOperationsTest, TheDialogsReleaseTheProjectWhenTheyClose) {
  Frm_MAIN* w = start();
  select("甲");
  // false is the result of a dialog closed without copying. The project is reserved before the
  // dialog opens, so the release has to happen on this path too and not only after a finished
  // copy.
  dialogs.expectRun("Frm_Copy", false);
  w->mnu_bc_Click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  dialogs.expectRun("Frm_DELETE", false);
  w->mnu_bd_Click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  // Another user at work on the project: refused before any dialog.
  server.holds("鈴木", 1, "Q80_甲");
  boxes.expect({"", "物件「Q80_甲」は", ui::Icon::Exclamation});
  w->mnu_bm_Click();
  EXPECT_EQ(dialogs.pending(), 0);
}

}  // namespace
}  // namespace estimator::project::manager::screens

namespace estimator::project::manager::screens {
namespace {

class FrmMainRightsTest : public tests::ManagerFixture {
 protected:
  // Replaces the rights text of the logged-in user. The window reads the rights while it loads, so
  // this must be called before start().
  void storeRights(const std::string& text) {
    server.basicInfo().exec("UPDATE ログイン SET 権限２ = ?1 WHERE ユーザー名 = ?2",
                            {platform::db::Value(text), platform::db::Value(server.user())});
  }
};

TEST_F(FrmMainRightsTest, ProjectsOnlyLeavesMastersAndLoginUsersOff) {
  // The first place is filled and the second blank: the projects right without the masters' right.
  storeRights("1                   ");
  Frm_MAIN* w = start();
  EXPECT_TRUE(w->actions().isEnabled("mnu_Bukken"));
  EXPECT_TRUE(w->actions().isEnabled("Copy"));
  EXPECT_FALSE(w->actions().isEnabled("mnu_OptionE(3)"));
  EXPECT_FALSE(w->actions().isEnabled("mnu_Master"));
  EXPECT_FALSE(w->actions().isEnabled("mnu_InOutEV70_80(1)"));
  EXPECT_FALSE(w->actions().isEnabled("mnu_InOutEV80_90(1)"));
  // The key of the login-user settings asks the right itself.
  boxes.expect({"", "この操作を実行する権限がありません。"});
  // The command is run although it is switched off, which shows that the refusal does not depend
  // on the greyed item.
  w->runCommand("mnu_OptionE(3)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FrmMainRightsTest, NoProjectRightTurnsTheProjectCommandsOffEverywhere) {
  // The reverse case: a blank in the first place takes the projects right away, while the masters'
  // right stays.
  storeRights(" 1");
  Frm_MAIN* w = start();
  for (const char* name : {"mnu_Bukken", "mnu_Rbc", "mnu_Rbd", "mnu_Rbm", "mnupopT(0)", "mnupopT(3)", "Copy", "Delete", "Rename"})
    EXPECT_FALSE(w->actions().isEnabled(QString::fromUtf8(name))) << name;
  // Making, opening, searching and colouring need no right, so they must stay on while the project
  // commands around them are off.
  for (const char* name : {"mnu_File", "mnu_RNEW", "mnu_ROPEN", "New", "Open", "Seek", "Color"})
    EXPECT_TRUE(w->actions().isEnabled(QString::fromUtf8(name))) << name;
  boxes.expect({"", "この操作を実行する権限がありません。"});
  w->runCommand("mnuFolderAdd");  // the tree's pop-up and its keys reach it: refused
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainRightsTest, F2OnAFolderAsksTheProjectRightAsTheTreesPopUpDoes) {
  // Without projects on purpose: a folder that holds some refuses the rename with a box of its
  // own, and the question of the right would not be seen.
  std::filesystem::create_directories(server.state().serverPath(server.dataFolder("空き")));
  storeRights(" 1");
  Frm_MAIN* w = start();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("空き", Qt::MatchRecursive).front());
  boxes.expect({"", "この操作を実行する権限がありません。"});
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  // Sent to the tree itself, so the test goes through the tree's handling of keys and not through
  // runCommand().
  QApplication::sendEvent(w->TreeView1, &f2);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(w->renamingFolder());
}

TEST_F(FrmMainRightsTest, F2OnAFolderStartsTheRenameWithTheProjectRight) {
  std::filesystem::create_directories(server.state().serverPath(server.dataFolder("空き")));
  // The same folder and key as in the test before, with the first place filled: now the editor
  // must open.
  storeRights("11");
  Frm_MAIN* w = start();
  w->TreeView1->setCurrentItem(w->TreeView1->findItems("空き", Qt::MatchRecursive).front());
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(w->TreeView1, &f2);
  EXPECT_TRUE(w->renamingFolder());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainRightsTest, AUserWithoutARowIsWarnedAndGetsNoRights) {
  server.basicInfo().exec("DELETE FROM ログイン WHERE ユーザー名 = ?1", {platform::db::Value(server.user())});
  boxes.expect({"ｴﾗｰﾒｯｾｰｼﾞ", "ログインユーザーの権限情報が取得できませんでした．", ui::Icon::Critical});
  // The window opens all the same: a failed reading of the rights gives a warning and leaves both
  // rights off, it does not stop the load.
  Frm_MAIN* w = start();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(w->rights().projects);
  EXPECT_FALSE(w->rights().masters);
  EXPECT_FALSE(w->actions().isEnabled("mnu_Bukken"));
}

}  // namespace
}  // namespace estimator::project::manager::screens

namespace estimator::project::manager::screens {
namespace {

class FrmMainOptionsTest : public tests::ManagerFixture {};

TEST_F(FrmMainOptionsTest, TheDataListCheckMendsTheSelectedFolder) {
  server.addProject("甲", server.dataFolder("工区"));
  storeUserFolder(server.dataFolder("工区"));
  // Only the register row goes; the project's file stays in 工区. This is the mismatch that the
  // check mends by entering the project again.
  server.basicInfo().exec("DELETE FROM DATATBL WHERE 物件名 = '甲'");
  Frm_MAIN* w = start();
  // rowOf() gives 0 for a project that is not listed; the rows of the list count from 1.
  EXPECT_EQ(rowOf("甲"), 0);
  EXPECT_TRUE(w->actions().isEnabled("mnu_OptionE(2)"));
  boxes.expect({"確認", "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました", ui::Icon::Information});
  w->runCommand("mnu_OptionE(2)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(rowOf("甲"), 1);
}

TEST_F(FrmMainOptionsTest, TheVersionBoxOpens) {
  Frm_MAIN* w = start();
  EXPECT_TRUE(w->actions().isEnabled("mnu_OptionE(8)"));
  dialogs.expectRun("Dlg_About", true);
  w->runCommand("mnu_OptionE(8)");
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

// The maintenance field of the version box sets the period of the program's running keep-alive
// timer, not only the file that remembers it; the masters' restore switches the same timer.
TEST_F(FrmMainOptionsTest, TheVersionBoxSetsTheRunningKeepAlive) {
  Frm_MAIN* w = start();
  app::startup::KeepAlive keepAlive(server.state().localPath(server.state().SystemDir) / "ZOVEZIZAZ.ini",
                                    [] { return std::nullopt; });
  keepAlive.load();
  // The period before the dialog, one minute in milliseconds; the ASSERT makes sure that the 1500
  // found later is a change.
  ASSERT_EQ(keepAlive.period(), 60000);
  // The host gets a pointer to this object, and through it the OK of the dialog reaches the
  // running timer.
  host->setKeepAlive(&keepAlive);
  tests::DrivenDialogs driven;
  // The driver works on the real dialog while it is open, in place of a user; it must end with OK,
  // since that is what hands the value on.
  driven.drivers["Dlg_About"] = [](QDialog& d) {
    auto& box = static_cast<shell::dialogs::Dlg_About&>(d);
    QTest::keyClick(&box, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    // Entered in seconds and kept in milliseconds: 1.5 becomes a period of 1500.
    box.imNumber1->setValue(1.5);
    box.cmdOK->click();
  };
  w->runCommand("mnu_OptionE(8)");
  EXPECT_EQ(driven.ran, QStringList{"Dlg_About"});
  EXPECT_EQ(keepAlive.period(), 1500);
  EXPECT_TRUE(keepAlive.ticking());
  // Stops the timer and starts it again on the same object, without passing through the dialog.
  host->setKeepAliveTicking(false);
  EXPECT_FALSE(keepAlive.ticking());
  host->setKeepAliveTicking(true);
  EXPECT_TRUE(keepAlive.ticking());
}

}  // namespace
}  // namespace estimator::project::manager::screens

namespace estimator::project::manager::screens {
namespace {

class FrmMainPlanDataTest : public tests::ManagerFixture {
 protected:
  // The state keeps the folder in its stored form; serverPath() turns it into a path that
  // std::filesystem can use.
  std::filesystem::path cad() { return server.state().serverPath(server.state().CadDir); }
};

TEST_F(FrmMainPlanDataTest, ADataSetChosenForDeleteGoesAfterTheQuestion) {
  std::filesystem::create_directories(cad() / "現場");
  Frm_MAIN* w = start();
  EXPECT_TRUE(w->actions().isEnabled("mnu_HD"));
  EXPECT_TRUE(w->actions().isEnabled("mnu_HC"));
  dialogs.expectRun("Frm_CAD_In", QString());  // nothing chosen: nothing asked
  w->runCommand("mnu_HD");
  // A data set is a folder below cad(). The name the dialog returns is the one shown in the
  // question, and only Yes removes the folder with that name.
  dialogs.expectRun("Frm_CAD_In", QStringLiteral("現場"));
  boxes.expect({"", "伏図ﾃﾞｰﾀ 「 現場 」 を削除してもよろしいですか", ui::Icon::Question}, ui::Answer::Yes);
  w->runCommand("mnu_HD");
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(std::filesystem::exists(cad() / "現場"));
}

}  // namespace
}  // namespace estimator::project::manager::screens

namespace estimator::project::manager::screens {
namespace {

class FrmMainRepairTest : public tests::ManagerFixture {};

TEST_F(FrmMainRepairTest, RepairAttachesADetachedProjectAndSaysSo) {
  server.addProject("甲", server.dataFolder("工区"));
  storeUserFolder(server.dataFolder("工区"));
  // Detaching leaves the register row in place, so 甲 is still listed and can be selected for the
  // repair.
  server.catalogue().detach("Q80_甲");
  Frm_MAIN* w = start();
  select("甲");
  EXPECT_TRUE(w->actions().isEnabled("mnu_Rba"));
  boxes.expect({"修復", "甲を修復します。よろしいですか？"}, ui::Answer::Ok);
  boxes.expect({"修復終了", "物件修復終了", ui::Icon::Information});
  w->runCommand("mnu_ba");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(server.attached("甲"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// The repair works under the busy pointer: its closing box comes while it is on (the box itself
// shows the ordinary pointer), and the ordinary pointer is back afterwards.
TEST_F(FrmMainRepairTest, TheRepairWorksUnderTheBusyPointer) {
  // Notes for each box, at the moment it is shown, whether an override pointer is on, and then
  // passes the message to the base class, which compares it with the script and gives the answer.
  class PointerBoxes : public ui::ScriptedMessages {
   public:
    std::vector<bool> busy;

   protected:
    ui::Answer present(const ui::Message& m) override {
      busy.push_back(QGuiApplication::overrideCursor() != nullptr);
      return ScriptedMessages::present(m);
    }
  };
  server.addProject("甲", server.dataFolder("工区"));
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  select("甲");
  // It is handed to nobody: its construction is enough for the window's boxes to come to it, so it
  // has to exist before the command runs.
  PointerBoxes pointer;
  pointer.expect({"修復", "甲を修復します。よろしいですか？"}, ui::Answer::Ok);
  pointer.expect({"修復終了", "物件修復終了", ui::Icon::Information});
  w->runCommand("mnu_ba");
  EXPECT_TRUE(pointer.verify()) << pointer.report();
  ASSERT_EQ(pointer.busy.size(), 2u);
  // Only the second box is checked: the first is the question, asked before the work begins.
  EXPECT_TRUE(pointer.busy[1]);
  // The override pointer holds for the whole application, so one left set would show every window
  // as busy.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A copy over a project killed half-way (its file placed, the old project's set aside, neither
// attached): reading the list puts the old project back before the list offers it, and says so.
TEST_F(FrmMainRepairTest, AKilledCopyIsTakenBackWhenTheListIsRead) {
  server.addProject("甲", server.dataFolder("工区"));
  server.addProject("乙", server.dataFolder("工区"));
  // Gives 乙 a content of its own, so that the end of the test can tell the old project from a copy
  // of 甲 under the same name.
  server.catalogue().open("Q80_乙").exec("UPDATE 物件概要１ SET 工事名称 = '乙の版'");
  storeUserFolder(server.dataFolder("工区"));
  // The killed run works on a copy of the state and under another login name, so its locks and its
  // folder stay apart from those of the test's own user.
  ConnectionState killedState = server.state();
  killedState.CurrentFolder = server.dataFolder("工区");
  killedState.LoginUser = "killed";
  ASSERT_EQ(tests::runKilledAt("project_copy.attach_new",
                               [&] {
                                 // The catalogue and the connection are opened inside the run, so
                                 // they end with it and none of the test's own connections take
                                 // part in the copy.
                                 platform::db::Catalogue catalogue(platform::db::ServerRoot(server.root()), "killed");
                                 platform::db::Connection basic = catalogue.open(kBasicInfo);
                                 tests::ScriptedPrompt yes;
                                 yes.answers = {estimator::shell::PromptAnswer::Yes};
                                 operations::ProjectCopy copy({killedState, catalogue, basic, yes}, false);
                                 // If 甲 cannot be opened, the exception ends the run before the
                                 // named point. The result is then not Killed and the ASSERT stops
                                 // the test, instead of letting it go on with a project that was
                                 // never touched.
                                 if (!copy.open("甲")) throw 1;
                                 copy.run("甲", "乙");
                               }),
            tests::ChildEnd::Killed);
  // A killed run cannot log out, so its lock rows remain. They are deleted here, or the projects
  // would still look as if somebody were working on them.
  server.basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  // Makes sure that the copy was really stopped with 乙 detached; otherwise there would be nothing
  // to put back.
  ASSERT_FALSE(server.attached("乙"));
  boxes.expect({"確認", "次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。もう一度実行してください。\n乙",
                ui::Icon::Information});
  Frm_MAIN* w = start();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_GT(rowOf("乙"), 0);
  EXPECT_TRUE(server.attached("乙"));
  // The text written at the start shows that the old 乙 is back under its name, and not the
  // half-made copy of 甲.
  EXPECT_EQ(server.catalogue().open("Q80_乙").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "乙の版");
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  tests::saveScreenshot(*w, "Frm_MAIN_after_settling");
  // Read again: nothing stands any more, nothing is said.
  w->BukkenListRead();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmMainRepairTest, DataInformationHoldsTheProjectWhileOpen) {
  server.addProject("甲", server.dataFolder("工区"));
  storeUserFolder(server.dataFolder("工区"));
  Frm_MAIN* w = start();
  select("甲");
  // Closed without a change. The project is held while the dialog is open, and the number must be
  // back at 0 afterwards even though nothing was stored.
  dialogs.expectRun("Frm_DateUpdate", false);
  w->runCommand("Number");
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

}  // namespace
}  // namespace estimator::project::manager::screens
