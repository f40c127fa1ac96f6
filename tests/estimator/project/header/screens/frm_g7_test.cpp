// The storey table screen, opened through the main frame's storey command: storeys typed are
// saved when it closes and load again; its lock; a save that fails; the line commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "estimator/shell/menus/menu_tables.h"
#include <QTableView>

#include "estimator/project/header/floor_composition.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "tests/support/guide_text.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;
namespace cs = estimator::shell::codingsheet;

class StoreyTableScreen : public ScreenFixture {
 protected:
  StoreyTableScreen() { frame.show(); }

  // MDIFrm_MENU.Com_G7_Click.
  ss::Frm_G7* openStoreyTable() { return openThrough<ss::Frm_G7>("Com_G7_Click", "Frm_G7"); }
  ss::Frm_G7* open() {
    ss::Frm_G7* s = openStoreyTable();
    if (s) {
      QApplication::setActiveWindow(&frame);
      s->SS->setFocus();
    }
    return s;
  }
  static void type(ss::Frm_G7* s, const QString& text) { ui::typeText(text, s->SS->view()); }
  static void enter(ss::Frm_G7* s, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(Qt::Key_Return, m, s->SS->view()); }
  static QString cells(ss::Frm_G7* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
};

// The guide's worked storey table (docs/first-estimate.md, read from the guide) typed cell by
// cell as it stands: every character lands in its cell, and the rows saved are the guide's
// records as the storey sheet reads them. Its picture is the guide's.
TEST_F(StoreyTableScreen, TheGuidesWorkedTableTypedAsItStandsIsSavedAsItsRecords) {
  const std::vector<std::string> lines = tests::guideStoreyTable();
  ASSERT_EQ(lines.size(), 4u) << "the guide's worked storey table";
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  std::vector<std::u32string> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    std::u32string record(std::size_t(h::kStoreyRecordCells), U' ');
    for (std::size_t c = 0; c < lines[i].size(); ++c) {
      record[c] = static_cast<unsigned char>(lines[i][c]);
      if (c < 2 || lines[i][c] == ' ') continue;  // the code letters are the sheet's own
      s->SS->setActiveCell({row, static_cast<int>(c) + 1});
      type(s, QString(QLatin1Char(lines[i][c])));
    }
    records.push_back(record);
    EXPECT_EQ(cells(s, row, 1, static_cast<int>(lines[i].size())).toStdString(), lines[i]) << "line " << row;
  }
  tests::saveGuidePicture(*s, "Frm_G7_worked");
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto want = h::storeyRowsFromRecords(records);
  const auto rows = h::readStoreyTable(project);
  ASSERT_EQ(rows.size(), want.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].values, want[i].values) << "row " << i + 1;
}

TEST_F(StoreyTableScreen, StoreysTypedAreSavedOnClosingAndLoadAgain) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G7:1"});
  EXPECT_EQ(s->SS->rowCount(), 99);  // an empty table: the blank lines alone
  EXPECT_EQ(cells(s, 50, 1, 2), QStringLiteral("A5"));

  // Line 1: F, height 1200 typed left and right-justified by Enter, concrete 3 3.
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("F"));
  enter(s);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 5}));
  enter(s);
  type(s, QStringLiteral("12"));
  enter(s);
  EXPECT_EQ(cells(s, 1, 7, 11), QStringLiteral("   12"));
  tests::saveGuidePicture(*s, "Frm_G7");
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 12}));
  // Line 2: "3" typed as "3 " becomes " 3"; a beam mark with kind G stays left-aligned.
  s->SS->setActiveCell({2, 3});
  type(s, QStringLiteral("3 "));
  s->SS->setActiveCell({2, 3});
  enter(s);
  EXPECT_EQ(cells(s, 2, 3, 4), QStringLiteral(" 3"));
  s->SS->setActiveCell({2, 25});
  type(s, QStringLiteral("G G1"));
  s->SS->setActiveCell({2, 27});
  enter(s);
  EXPECT_EQ(cells(s, 2, 27, 34), QStringLiteral("G1      "));
  // ... and a depth typed with no kind is right-justified.
  s->SS->setActiveCell({2, 41});
  type(s, QStringLiteral("600"));
  s->SS->setActiveCell({2, 41});
  enter(s);
  EXPECT_EQ(cells(s, 2, 41, 48), QStringLiteral("     600"));
  // A blank line, then the roof.
  s->SS->setActiveCell({4, 5});
  type(s, QStringLiteral("r"));
  s->hostWindow()->grab().save((QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/storey_table_screen.png")));

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("階基準"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G7:1", "G7:0"}));

  const auto rows = h::readStoreyTable(project);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].vertical(), "F ");
  EXPECT_EQ(rows[0].values[2], "   12");
  EXPECT_EQ(rows[1].vertical(), " 3");
  EXPECT_EQ(rows[1].values[9], "G1      ");
  EXPECT_EQ(rows[1].values[12], "     600");
  EXPECT_EQ(rows[2].key, 3);
  EXPECT_EQ(rows[2].seq, "   3");
  EXPECT_EQ(rows[2].horizontalColumn(), "R ");

  ss::Frm_G7* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 3 * 2 + 99);
  EXPECT_EQ(cells(again, 2, 1, 83), QString::fromStdU32String(h::storeyRecord(rows[1])));
  EXPECT_EQ(cells(again, 3, 80, 83), QStringLiteral("   3"));
  ASSERT_TRUE(again->requestClose());
}

// A field typed full sends the cursor on by itself; the Enter typed straight after is the Enter of
// the field the cursor went to, and moves on from there.
TEST_F(StoreyTableScreen, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    int row, col;
    const char* typed;
    int atCol;  // the cursor after the Enter
  };
  for (const Case& c : {Case{"StoreyThenHorizontal", 1, 3, "B1", 7}, Case{"HeightThenArea", 2, 7, "35000", 17},
                        Case{"VerticalThenHorizontalStrength", 3, 17, "3", 19}}) {
    SCOPED_TRACE(c.name);
    s->SS->setActiveCell({c.row, c.col});
    type(s, QString::fromUtf8(c.typed));
    enter(s);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.row, c.atCol}));
  }
  EXPECT_EQ(cells(s, 2, 7, 11), QStringLiteral("35000"));
  ASSERT_TRUE(s->requestClose());
}

// Every close saves the sheet as it stands, asking nothing: a height typed and not ended by Enter,
// or a field that had a key refused, is stored as typed.
TEST_F(StoreyTableScreen, ClosingSavesAFieldLeftUnfinishedAsItStands) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("F "));
  s->SS->setActiveCell({1, 7});
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「A」は入力できません。")});
    type(s, QStringLiteral("3A"));
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const auto rows = h::readStoreyTable(project);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values[0], "F ");
  EXPECT_EQ(rows[0].values[2], "3    ");
}

TEST_F(StoreyTableScreen, ASaveThatFailsKeepsTheTableAndTheScreen) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 階基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("F"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_G7")));
  EXPECT_FALSE(s->isHidden());
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_TRUE(h::readStoreyTable(project).empty());
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("F"));
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(h::readStoreyTable(project).size(), 1u);
}

struct Holder {
  const char* name;
  const char* column;
  const char* text;
};
class RefusedStoreyTable : public StoreyTableScreen, public ::testing::WithParamInterface<Holder> {};
TEST_P(RefusedStoreyTable, NamesTheHolderAndOpensNothing) {
  project.exec(std::string("UPDATE 物件排他 SET \"") + GetParam().column + "\" = 'other'");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QString::fromUtf8(GetParam().text), ui::Icon::Exclamation});
  EXPECT_EQ(openStoreyTable(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7")));
  EXPECT_TRUE(buttons.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Locks, RefusedStoreyTable,
    ::testing::Values(Holder{"StoreyTable", "階基準", "ユーザー名： ｢other｣ が ｢階基準｣ 画面を編集中です。"},
                      Holder{"Overview1", "概要１", "ユーザー名： ｢other｣ が ｢概要１｣ 画面を編集中です。"},
                      Holder{"Calculation", "計算", "ユーザー名： ｢other｣ が ｢計算｣ 処理中です。"},
                      Holder{"StandardChange", "計算基準変更", "ユーザー名： ｢other｣ が ｢計算基準変更｣ 処理中です。"}),
    [](const ::testing::TestParamInfo<Holder>& i) { return std::string(i.param.name); });

TEST_F(StoreyTableScreen, InSimpleModeAnOverviewPageHeldRefusesAsTheOverview) {
  ctx.simpleMode = [] { return true; };
  project.exec("UPDATE 物件排他 SET 概要３ = 'other'");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ユーザー名： ｢other｣ が ｢概要｣ 画面を編集中です。"), ui::Icon::Exclamation});
  EXPECT_EQ(openStoreyTable(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Outside simple mode the overview pages other than page 1 do not stand in the way.
  ctx.simpleMode = {};
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyTableScreen, SeqSearchGoesToTheLine) {
  h::writeStoreyTable(project, h::composeStoreys(0, 12, 0, {}));
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("12"));
  ui::pressKey(Qt::Key_F7, Qt::NoModifier, s->SS->view());
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{12, 3}));
  ASSERT_TRUE(s->requestClose());
}

// The mouse on the storey grid: a click on one cell enters edit mode, a press leaves it, a
// block dragged over several cells stays out of it and whole lines stay those lines.
TEST_F(StoreyTableScreen, TheMouseReleaseSetsTheEditMode) {
  h::writeStoreyTable(project, h::composeStoreys(0, 2, 0, {}));
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  QTableView* v = s->SS->view();
  const auto at = [&](int row, int col) { return v->visualRect(v->model()->index(row - 1, col - 1)).center(); };
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 5));
  EXPECT_TRUE(s->SS->editMode());
  QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at(3, 6));
  EXPECT_FALSE(s->SS->editMode());
  s->SS->select(ui::Block{3, 6, 4, 9});
  QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at(4, 9));
  EXPECT_FALSE(s->SS->editMode());
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{3, 6, 4, 9}));
  emit s->SS->mousePressed(2, 0);
  s->SS->select(ui::Block::rows(2, 3));
  emit s->SS->mouseReleased(0, 0);
  EXPECT_FALSE(s->SS->editMode());
  EXPECT_EQ(s->SS->selections().back(), ui::Block::rows(2, 3));
  EXPECT_TRUE(s->requestClose());
}

// A block pastes into the selected columns from the active line down to the last selected line:
// a clipboard larger than that reaches no cell outside it.
TEST_F(StoreyTableScreen, ABlockPastesFromTheActiveLineWithinTheSelection) {
  h::writeStoreyTable(project, h::composeStoreys(0, 6, 0, {}));  // F, 1 … 6, R
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  QGuiApplication::clipboard()->setText(QStringLiteral("9\t9\t9\n9\t9\t9\n9\t9\t9\n"));
  struct Case {
    const char* name;
    ui::Block selected;
    ui::Cell active;
    std::vector<ui::Cell> changed;
  };
  const Case cases[] = {
      {"OneLineTwoCells", {5, 7, 5, 8}, {5, 7}, {{5, 7}, {5, 8}}},
      {"ActiveLineBelowTheTop", {2, 12, 4, 12}, {3, 12}, {{3, 12}, {4, 12}}},
      {"TheCursorAloneTakesTheWholeBlock", {6, 19, 6, 19}, {6, 19}, {{6, 19}, {6, 20}, {6, 21}, {7, 19}, {7, 20}, {7, 21}, {8, 19}, {8, 20}, {8, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QString> before;
    for (int r = 1; r <= 8; ++r) before.push_back(cells(s, r, 1, 83));
    s->SS->setActiveCell(c.active);
    s->SS->select(c.selected);
    s->paste();
    for (int r = 1; r <= 8; ++r)
      for (int col = 1; col <= 83; ++col) {
        const bool changed = std::find(c.changed.begin(), c.changed.end(), ui::Cell{r, col}) != c.changed.end();
        const QString was = before[std::size_t(r - 1)].mid(col - 1, 1);
        if (changed) EXPECT_EQ(s->SS->text(r, col), QStringLiteral("9")) << r << "," << col;
        else EXPECT_EQ(cells(s, r, col, col), was) << r << "," << col;
      }
  }
  ASSERT_TRUE(s->requestClose());
}

// The window menu offers the icon arrangement while the storey table is active.
TEST_F(StoreyTableScreen, TheWindowMenuArrangesIcons) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  emit frame.windowMenu()->aboutToShow();
  EXPECT_TRUE(frame.actions().isVisible("mnu_ARRANGE"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyTableScreen, LineCommands) {
  h::writeStoreyTable(project, h::composeStoreys(0, 2, 0, {}));  // F, 1, 2, R
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  const QString line2 = cells(s, 2, 1, 83);

  // Whole lines copied here can be inserted here.
  s->SS->setActiveCell({2, 3});
  s->SS->select(ui::Block::rows(2, 2));
  s->copy();
  EXPECT_TRUE(cs::sheetCopyState().wholeLines);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("G7"));
  s->SS->setActiveCell({1, 3});
  s->insertCopiedLines();
  EXPECT_EQ(cells(s, 1, 1, 83), line2);
  EXPECT_EQ(cells(s, 2, 3, 4), QStringLiteral("F "));

  // Clearing whole lines keeps the code letters and SEQ.
  s->SS->select(ui::Block::rows(3, 3));
  s->clear();
  EXPECT_EQ(cells(s, 3, 1, 2), QStringLiteral("A5"));
  EXPECT_EQ(cells(s, 3, 3, 79).trimmed(), QString());
  EXPECT_EQ(cells(s, 3, 80, 83), QStringLiteral("   2"));

  // Lines copied on another sheet are neither pasted nor inserted here.
  cs::sheetCopyState() = {true, 1, QStringLiteral("L2")};
  const int rowsBefore = s->SS->rowCount();
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), rowsBefore);

  // Deleting every line leaves 26 that carry the code letters.
  s->SS->select(ui::Block{-1, -1, -1, -1});
  s->deleteLines();
  EXPECT_EQ(s->SS->rowCount(), 26);
  for (int r = 1; r <= 26; ++r) EXPECT_EQ(cells(s, r, 1, 2), QStringLiteral("A5")) << r;
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(h::readStoreyTable(project).empty());
}

TEST_F(StoreyTableScreen, FormInputSwitchKeepsTheLock) {
  int formOpened = 0;
  ctx.openStoreyForm = [&formOpened] { ++formOpened; };
  openers.registerForm("Com_G7_Click", "Frm_G7_Sub", [&formOpened](const estimator::project::screens::OpenRequest&) {
    ++formOpened;
    return true;
  });
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("F"));
  s->Command3->click();
  settle();
  EXPECT_EQ(formOpened, 1);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7")));
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G7:1"});
  EXPECT_EQ(h::readStoreyTable(project).size(), 1u);
  EXPECT_EQ(project.query("SELECT フラグ FROM 拾い入力画面選択2 WHERE キー = 12")[0].integer("フラグ"), 1);
  // Screen choice 12 now opens the form screen.
  project.exec("UPDATE 物件排他 SET 階基準 = NULL");
  EXPECT_EQ(openStoreyTable(), nullptr);
  EXPECT_EQ(formOpened, 2);
}

}  // namespace

namespace {

TEST_F(StoreyTableScreen, OpenedAndClosedManyTimesItSavesEachTimeAndLetsTheLockGo) {
  for (int i = 1; i <= 12; ++i) {
    ss::Frm_G7* s = open();
    ASSERT_TRUE(s) << i;
    s->SS->setActiveCell({i, 3});
    type(s, QStringLiteral("B"));
    ASSERT_TRUE(s->requestClose()) << i;
    settle();
    EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7"))) << i;
    EXPECT_EQ(lockHolder("階基準"), "") << i;
    EXPECT_EQ(h::readStoreyTable(project).size(), std::size_t(i)) << i;
  }
}

TEST_F(StoreyTableScreen, TheMenusKeepTheTablesCaptionsAndOrder) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  QStringList titles;
  for (QMenu* m : s->menus()) titles << m->title();
  // 編集 first, 概要 after it, as on the frame.
  EXPECT_EQ(titles, (QStringList{"編集(&E)", "概要(&G)", "基準(&S)", "ﾘｽﾄ(&L)", "拾い(&H)", "ｵﾌﾟｼｮﾝ(&O)"}));
  QStringList edit;
  for (QAction* a : s->Mnu_Edit->actions()) edit << a->text();
  EXPECT_EQ(edit, (QStringList{"切り取り(&T)", "ｺﾋﾟｰ(&C)", "貼り付け(&P)", "行挿入（空白）(&H)", "行挿入(ｺﾋﾟｰ）(&I)", "ｸﾘｱ(&K)",
                                "行削除(&D)"}));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyTableScreen, TheElementMenusAreTheFramesByName) {
  ss::Frm_G7* s = open();
  ASSERT_TRUE(s);
  const auto items = [&](const QString& title) {
    QStringList texts;
    for (QMenu* m : s->menus())
      if (m->title() == title)
        for (QAction* a : m->actions()) texts << a->text();
    return texts;
  };
  const auto frameItems = [](std::string_view menu) {
    QStringList texts;
    for (const auto& i : estimator::shell::menus::findMenu(estimator::shell::menus::frameMenus(), menu)->items)
      texts << QString::fromUtf8(i.caption.data(), qsizetype(i.caption.size()));
    return texts;
  };
  EXPECT_EQ(items("ﾘｽﾄ(&L)"), frameItems("mnu_LIST"));
  EXPECT_EQ(items("基準(&S)"), frameItems("mnu_KIJYUN"));
  // The screens' own 拾い menu writes the S7 item with a full-width digit, the frame's not.
  QStringList takeOff = frameItems("mnu_HIROI");
  takeOff.removeAll("Z9 雑2");
  takeOff.replaceInStrings(QStringLiteral("S7 床1本"), QStringLiteral("S7 床１本"));
  EXPECT_EQ(items("拾い(&H)"), takeOff);
  EXPECT_TRUE(items("拾い(&H)").contains("S7 床１本"));
  EXPECT_EQ(items("概要(&G)"), QStringList{"階基準"});
  EXPECT_EQ(items("ｵﾌﾟｼｮﾝ(&O)"),
            (QStringList{"エラーリスト表示(&E)...", "単重ｱﾝﾏｯﾁ表示(&T)...", "編集者確認(&H)...", "ﾌｧｲﾙ情報(&A)..."}));
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
