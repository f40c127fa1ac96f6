// Frm_H6_Sub "床1本拾い" opened as the program opens it (Com_H6_Click with the figure screen chosen,
// or 絵入力 of the sheet): typing through the filters and Enter chains, the line and row
// commands, 保護/解除, the SEQ jump, 上書 and 表入力, and closing, which rebuilds 床１本拾い and
// gives lock 28 back; a failed rebuild or mark write keeps what it had.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <optional>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/floor_figure/floor_sheet.h"
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace fg = estimator::takeoff::figure;
namespace ff = estimator::takeoff::floor_figure;
using Figure = ff::screens::FloorFigureScreen;

const QString kTitle = QStringLiteral("確認");

class FloorFigure : public tests::TakeoffScreens {
 protected:
  FloorFigure() {
    ff::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 4, "1");
  }
  ~FloorFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H6_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H6_Sub", {});
  }

  // Records of 床１本拾い: {column, text} each, numbered in order.
  void records(const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    int k = 0;
    for (const auto& row : rows) {
      std::string names = "キー, 区分Ｓ７", marks = "?, 'S7'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", \"" + c + "\"";
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 床１本拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  Figure* openFigure() {
    Figure* s = openThrough<Figure>("Com_H6_Click", "Frm_H6_Sub");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 床１本拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  int count(const std::string& table) {
    return int(project.query("SELECT count(*) AS n FROM " + table)[0].integer("n"));
  }
  static ui::TextBox* box(Figure* s, const char* name) { return s->findChild<ui::TextBox*>(QString::fromUtf8(name)); }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    ui::typeText(text, w);
  }
  static void typeCell(Figure* s, int row, int col, const QString& text) {
    s->PSS->setFocus();
    s->PSS->setActiveCell({row, col});
    for (const QChar c : text) ui::typeText(QString(c));
    ui::pressKey(Qt::Key_Tab, Qt::NoModifier, QApplication::focusWidget());
  }
  bool closeScreen(Figure* s) {
    const bool closed = s->requestClose();
    settle();
    return closed;
  }

  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
};

TEST_F(FloorFigure, OpensThroughTheOpenerTypesStoresAndClosingRebuildsTheSheet) {
  records({{{"記号", "S1      "}, {"階１", " 1"}, {"場所名", "X1"}, {"Ｘ方向", "  3000"}, {"ＳＥＱ", "  10"}},
           {{"Ｘ方向", "  2000"}, {"ＳＥＱ", "  20"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("床１本拾い"), "admin");
  EXPECT_EQ(s->TSS->rowCount(), 20);
  EXPECT_EQ(s->PSS->rowCount(), 10);
  EXPECT_EQ(s->TSS->text(1, 5).trimmed(), QStringLiteral("S1"));
  EXPECT_EQ(box(s, "imTKigou")->text().trimmed(), QStringLiteral("S1"));
  EXPECT_EQ(box(s, "imHUXSunpou")->text(), QStringLiteral("  3000"));
  // Typing goes through each column's filter: "x" becomes "X" in 定着, "5" is refused there.
  typeCell(s, 3, 6, QStringLiteral("x"));
  EXPECT_EQ(s->PSS->text(3, 6), QStringLiteral("X"));
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「5」は入力できません。\nこの欄には1～4の数字・「X」・空白を入力して下さい。"),
                ui::Icon::Exclamation});
  typeCell(s, 3, 9, QStringLiteral("5"));
  EXPECT_EQ(s->PSS->text(3, 9), QString());
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。\nこの欄には数字・空白を入力して下さい。")});
  typeCell(s, 3, 3, QStringLiteral("15a0"));
  EXPECT_EQ(s->PSS->text(3, 3), QStringLiteral("150"));
  // The header: 集計階 "r" is stored as "R ".
  typeInto(box(s, "imShukei"), QStringLiteral("r"));
  box(s, "imTMei")->setFocus();
  EXPECT_EQ(s->TSS->text(1, 9), QStringLiteral("R "));
  s->PSS->setActiveCell({3, 2});
  tests::saveScreenshot(*s, "floor_figure_open");
  // Maximised in the frame on the whole screen, as the guide shows it: every box in view.
  frame.showMaximized();
  s->hostWindow()->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(tests::coveredBoxes(*s->hostWindow()).empty()) << tests::joined(tests::coveredBoxes(*s->hostWindow()));
  tests::saveGuidePicture(*s, "Frm_H6_Sub");
  s->hostWindow()->showNormal();
  QApplication::processEvents();
  // The child window fits the smallest screen the program runs on, its buttons whole.
  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
  EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
  EXPECT_TRUE(tests::cutButtons(*s).empty());
  EXPECT_TRUE(closeScreen(s));
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H6_Sub")));
  EXPECT_EQ(column("Ｘ方向"), (std::vector<std::string>{"  3000", "  2000", "   150"}));
  EXPECT_EQ(column("Ｘ１定着指示"), (std::vector<std::string>{" ", " ", "X"}));
  EXPECT_EQ(column("集計階"), (std::vector<std::string>{"R ", "  ", "  "}));
  EXPECT_EQ(column("キー"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(count("床１本拾い1") + count("床１本拾い2"), 0);
  EXPECT_EQ(lockHolder("床１本拾い"), "");
  EXPECT_EQ(buttons.back(), "H4:0");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Rows before the first mark are kept as they were. A shown line stores only its rows holding
// take-off data: S1's formwork kind and the record of no more than an ＩＤ after it are not stored.
TEST_F(FloorFigure, OverwriteAndCloseKeepRowsBeforeTheFirstMark) {
  records({{{"個所", " 3"}, {"ＳＥＱ", "   5"}},
           {{"記号", "S1      "}, {"型枠底", "1"}, {"ＳＥＱ", "  10"}},
           {{"ＩＤ", "   12"}, {"ＳＥＱ", "  11"}},
           {{"記号", "S2      "}, {"Ｘ方向", "   900"}, {"ＳＥＱ", "  20"}}});
  // A stored line is written at its widths: blanks where the records had Null.
  const auto table = [this] {
    std::vector<std::vector<std::string>> out;
    for (const char* c : {"キー", "ＳＥＱ", "記号", "個所", "Ｘ方向", "型枠底", "ＩＤ"}) {
      std::vector<std::string> v = column(c);
      for (std::string& t : v) t = QString::fromStdString(t).trimmed().toStdString();
      out.push_back(v);
    }
    return out;
  };
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // The shown line is S1 with its attribute-only rows, shown in the grid.
  EXPECT_EQ(s->PSS->text(1, 29), QStringLiteral("1"));
  EXPECT_EQ(s->PSS->text(2, 26), QStringLiteral("   12"));
  EXPECT_TRUE(s->overwrite());
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(table(), (std::vector<std::vector<std::string>>{{"1", "2", "3"},
                                                            {"5", "10", "20"},
                                                            {"", "S1", "S2"},
                                                            {"3", "", ""},
                                                            {"", "", "900"},
                                                            {"", "", ""},
                                                            {"", "", ""}}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A line is stored with its rows that hold take-off data (符号 to 基礎個所); a row of ＩＤ, formwork
// or height values alone is not, in a line shown, while a line never shown keeps its records.
// Every row colour is kept, the tag colours too, not only the protection mark.
TEST_F(FloorFigure, TheStoreKeepsRowsOfTakeoffDataAndEveryColour) {
  records({{{"記号", "S1      "}, {"Ｘ方向", "  1000"}, {"行色属性", "12345"}},
           {{"ＩＤ", "    7"}},
           {{"型枠底", "1"}},
           {{"Ｘ方向", "  2000"}},
           {{"記号", "S2      "}, {"行色属性", "777"}},
           {{"記号", "S3      "}, {"Ｘ方向", "   500"}},
           {{"ＩＤ", "    8"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->text(1, 28), QStringLiteral("12345"));
  typeCell(s, 6, 33, QStringLiteral("5"));  // 高所分底X alone
  EXPECT_EQ(s->PSS->text(6, 33), QStringLiteral("5"));
  s->TSS->moveTo({2, 2});
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"S1      ", "        ", "S2      ", "S3      ", "        "}));
  EXPECT_EQ(column("Ｘ方向"), (std::vector<std::string>{"  1000", "  2000", "      ", "   500", ""}));
  EXPECT_EQ(column("ＩＤ"), (std::vector<std::string>{"     ", "     ", "     ", "", "    8"}));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"12345", "", "777", "", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 in a header box: the check and the store take what the box holds, before it is left.
TEST_F(FloorFigure, F7InAHeaderBoxChecksAndStoresWhatTheBoxHolds) {
  records({{{"記号", "S1      "}, {"Ｘ方向", "  1000"}, {"ＳＥＱ", "  10"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // A new line with a row: its mark typed, then F7 straight away.
  s->TSS->moveTo({2, 2});
  const int key = s->currentKey();
  typeCell(s, 1, 3, QStringLiteral("500"));
  typeInto(box(s, "imTKigou"), QStringLiteral("S2"));
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QString());
  ui::pressKey(Qt::Key_F7, Qt::NoModifier, box(s, "imTKigou"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(count("床１本拾い1 WHERE Key1 = " + std::to_string(key) + " AND 記号 = 'S2      '"), 1);
  // A stored line's mark changed: the jump stores the new one.
  s->TSS->moveTo({1, 2});
  const int first = s->currentKey();
  box(s, "imTKigou")->selectAll();
  typeInto(box(s, "imTKigou"), QStringLiteral("S9"));
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QString());
  ui::pressKey(Qt::Key_F7, Qt::NoModifier, box(s, "imTKigou"));
  EXPECT_EQ(count("床１本拾い1 WHERE Key1 = " + std::to_string(first) + " AND 記号 = 'S9      '"), 1);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"S9      ", "S2      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FloorFigure, ALineWithoutItsMarkIsRefusedAndAnEmptyOneRemoved) {
  records({{{"記号", "S1      "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // A new line with a place name alone: leaving it is refused, closing too.
  s->TSS->moveTo({2, 2});
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_GT(s->currentKey(), 1);
  typeInto(box(s, "imTMei"), QStringLiteral("y2"));
  box(s, "imTKigou")->setFocus();
  EXPECT_EQ(s->TSS->text(2, 4).trimmed(), QStringLiteral("Y2"));
  boxes.expect({QStringLiteral("床１本拾い　通り情報"), QStringLiteral("通り情報の［記号］を入力して下さい。"), ui::Icon::Exclamation});
  EXPECT_FALSE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lockHolder("床１本拾い"), "admin");
  tests::saveScreenshot(*s, "floor_figure_refused");
  // Emptied, it is removed without a word; the close goes on.
  box(s, "imTMei")->setText(QString());
  box(s, "imTMei")->setFocus();
  box(s, "imTKigou")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"S1      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Work tables left by a close that did not finish hold the latest edit: the screen goes on from
// them without a question, and its close writes them into the sheet.
TEST_F(FloorFigure, LeftoverWorkTablesAreTakenUpWithoutAQuestion) {
  records({{{"記号", "S1      "}}});
  fg::split(project, ff::floorSheet().tables, false);
  project.exec("UPDATE 床１本拾い1 SET 記号 = 'LEFT    '");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->text(1, 5).trimmed(), QStringLiteral("LEFT"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"LEFT    "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// ... and the S7 sheet writes them back before it reads 床１本拾い, so what is then saved on the
// sheet is what the figure screen opens with and closes into 床１本拾い.
TEST_F(FloorFigure, TheSheetWritesLeftoverWorkTablesBackFirst) {
  records({{{"記号", "S1      "}, {"Ｘ方向", "  1000"}}});
  fg::split(project, ff::floorSheet().tables, false);
  project.exec("UPDATE 床１本拾い2 SET Ｘ方向 = '  3000'");  // typed on the figure screen, never rebuilt
  typeOnTableScreen(estimator::takeoff::SheetId::S7, 29, QStringLiteral("  3000"), 31, QStringLiteral("5"));
  EXPECT_EQ(count("床１本拾い1") + count("床１本拾い2"), 0);
  EXPECT_EQ(column("Ｘ方向"), (std::vector<std::string>{"  5000"}));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(box(s, "imHUXSunpou")->text(), QStringLiteral("  5000"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("Ｘ方向"), (std::vector<std::string>{"  5000"}));
  EXPECT_EQ(count("床１本拾い1") + count("床１本拾い2"), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FloorFigure, AFailedRebuildKeepsTheScreenTheWorkTablesAndTheLock) {
  records({{{"記号", "S1      "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 床１本拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
  EXPECT_FALSE(s->requestClose());
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H6_Sub")));
  EXPECT_TRUE(s->isEnabled());
  EXPECT_EQ(count("床１本拾い1"), 1);
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"S1      "}));
  EXPECT_EQ(lockHolder("床１本拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(lockHolder("床１本拾い"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FloorFigure, ProtectionMarksBothTablesAndAFailedWriteKeepsLockAndMarks) {
  records({{{"記号", "A       "}, {"Ｘ方向", "     1"}}, {{"記号", "B       "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(1, 2));
  s->protectLines(true);
  EXPECT_EQ(s->TSS->text(1, 8), QStringLiteral("255"));
  EXPECT_EQ(s->TSS->backColour(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(count("床１本拾い2 WHERE 行色属性 = 255"), 1);
  tests::saveScreenshot(*s, "floor_figure_protected");
  project.exec("CREATE TRIGGER ro BEFORE UPDATE ON 床１本拾い2 BEGIN SELECT RAISE(ABORT, 'locked row'); END");
  boxes.expect({QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"), QStringLiteral("locked row"), ui::Icon::Critical});
  s->TSS->select(ui::Block::rows(1, 2));
  s->protectLines(false);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(s->TSS->text(1, 8), QStringLiteral("255"));
  EXPECT_EQ(count("床１本拾い1 WHERE 行色属性 = 255"), 2);
  EXPECT_EQ(lockHolder("床１本拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"255", "255"}));
}

TEST_F(FloorFigure, TheRowAndLineBoxesButTheSummaryStoreyHaveTheTextPopUp) {
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const char* name : {"imTMei", "imTKai0", "imTKigou", "imHSKigou0", "imtSetuzoku0"}) {
    ui::TextBox* b = box(s, name);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->contextMenuPolicy(), std::string_view(name).starts_with("imt") ? Qt::DefaultContextMenu : Qt::CustomContextMenu)
        << name;
  }
  EXPECT_EQ(box(s, "imShukei")->contextMenuPolicy(), Qt::DefaultContextMenu);
  EXPECT_TRUE(closeScreen(s));
}

TEST_F(FloorFigure, RowGridEnterChainsAndRowCommands) {
  records({{{"記号", "A       "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  s->PSS->setActiveCell({3, 25});
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 26}));
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{4, 2}));
  s->PSS->setActiveCell({5, 2});
  ui::pressKey(Qt::Key_Return, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{4, 26}));
  // The arrows wrap between column 2 of a row and column 25 of the row above.
  s->PSS->setActiveCell({3, 2});
  ui::pressKey(Qt::Key_Left, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{2, 25}));
  ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 2}));
  // Home and End: the row's first and last input column.
  s->PSS->setActiveCell({3, 11});
  ui::pressKey(Qt::Key_End, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 25}));
  ui::pressKey(Qt::Key_Home, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 2}));
  // Twelve rows, five deleted: ten left, never fewer.
  s->PSS->setRowCount(12);
  for (int r = 1; r <= 12; ++r) s->PSS->setText(r, 3, QString::number(r * 100));
  s->PSS->select(ui::Block::rows(2, 6));
  boxes.expect({QStringLiteral("床１本拾い　拾い情報"), QStringLiteral("2行目から6行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
  s->deleteRows();
  EXPECT_EQ(s->PSS->rowCount(), 10);
  EXPECT_EQ(s->PSS->text(2, 3), QStringLiteral("700"));
  // Rows 2-4 copied, inserted at 7: the old row 7 moves to 10.
  s->PSS->select(ui::Block::rows(2, 4));
  s->copyRows();
  const QString old7 = s->PSS->text(7, 3);
  s->PSS->select(ui::Block::rows(7, 7));
  s->insertCopiedRows();
  EXPECT_EQ(s->PSS->rowCount(), 13);
  EXPECT_EQ(s->PSS->text(7, 3), QStringLiteral("700"));
  EXPECT_EQ(s->PSS->text(10, 3), old7);
  EXPECT_EQ(s->PSS->text(10, 1), QStringLiteral("10"));
  // A paste of cells is filtered per column: full-width and letters dropped, cut to width.
  QApplication::clipboard()->setText(QStringLiteral("１2x34567\tx\r\n"));
  estimator::shell::codingsheet::sheetCopyState().wholeLines = false;
  s->PSS->setActiveCell({11, 3});
  s->PSS->select(ui::Block::cell(11, 3));
  s->pasteRows();
  EXPECT_EQ(s->PSS->text(11, 3), QStringLiteral("234567"));
  EXPECT_EQ(s->PSS->text(11, 4), QString());
  tests::saveScreenshot(*s, "floor_figure_rows");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FloorFigure, LineCommandsCopyInsertAndDeleteWholeLines) {
  std::vector<std::vector<std::pair<std::string, std::string>>> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back({{"記号", "L" + std::to_string(i)}, {"Ｘ方向", "   100"}});
  records(lines);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->rowCount(), 50);
  // Rows 2-4 with row 3 blank, inserted at 10: rows 10 and 12 get new keys, row 11 stays blank.
  s->TSS->select(ui::Block::rows(3, 3));
  s->insertBlankLines();
  s->TSS->select(ui::Block::rows(2, 4));
  s->copyLines();
  s->TSS->select(ui::Block::rows(10, 10));
  s->insertCopiedLines();
  EXPECT_EQ(s->TSS->text(10, 5).trimmed(), QStringLiteral("L2"));
  EXPECT_TRUE(s->TSS->text(11, 7).isEmpty());
  EXPECT_EQ(s->TSS->text(12, 5).trimmed(), QStringLiteral("L3"));
  EXPECT_EQ(s->TSS->text(13, 5).trimmed(), QStringLiteral("L9"));
  EXPECT_NE(s->TSS->text(10, 7), s->TSS->text(2, 7));
  EXPECT_EQ(count("床１本拾い1"), 32);
  EXPECT_EQ(count("床１本拾い2"), 32);
  // Shift+Down extends the selection and keeps the shown line; Down alone shows the next one.
  s->TSS->setFocus();
  s->TSS->setActiveCell({5, 2});
  s->TSS->select(ui::Block::rows(5, 5));
  const int shown = s->currentListRow();
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->TSS->view());
  EXPECT_EQ(s->currentListRow(), shown);
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  EXPECT_EQ(s->currentListRow(), 7);
  // Three deleted: 54 rows become 51.
  EXPECT_EQ(s->TSS->rowCount(), 54);
  s->TSS->select(ui::Block::rows(20, 22));
  boxes.expect({QStringLiteral("床１本拾い　通り名一覧"), QStringLiteral("20行目から22行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
  s->deleteLines();
  EXPECT_EQ(s->TSS->rowCount(), 51);
  EXPECT_EQ(count("床１本拾い1"), 29);
  EXPECT_TRUE(closeScreen(s));
  const auto marks = column("記号");
  ASSERT_EQ(marks.size(), 29u);
  EXPECT_EQ(marks[8], "L2");
  EXPECT_EQ(marks[9], "L3");
  EXPECT_EQ(marks[10], "L9");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FloorFigure, SeqJumpFindsTheLineAndItsRow) {
  records({{{"記号", "A       "}, {"ＳＥＱ", "  10"}}, {{"記号", "B       "}, {"Ｘ方向", "     1"}, {"ＳＥＱ", "  20"}},
           {{"Ｘ方向", "     2"}, {"ＳＥＱ", "  25"}}, {{"記号", "C       "}, {"ＳＥＱ", "  30"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("25")));
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(s->PSS->activeCell().row, 2);
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("5"));
  s->A_SeqSearch(false);
  EXPECT_EQ(s->currentListRow(), 1);
  EXPECT_TRUE(closeScreen(s));
  // The error list's way in: the opener opens the figure screen and sends it to the SEQ.
  estimator::project::screens::SeqSeek seek;
  seek.seq = "30";
  ASSERT_TRUE(openers.open(*estimator::app::openers::findOpener("Com_H6_Click"), ctx, &seek));
  s = qobject_cast<Figure*>(frame.screens().find(QStringLiteral("Frm_H6_Sub")));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->currentListRow(), 3);
  EXPECT_TRUE(closeScreen(s));
}

TEST_F(FloorFigure, EnterRunsThroughTheBoxesOfTheTabShown) {
  records({{{"記号", "A       "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(ui::enterFrom(box(s, "imTMei")), QStringLiteral("imTKai0"));
  EXPECT_EQ(ui::enterFrom(box(s, "imShukei")), QStringLiteral("opT1_0"));
  EXPECT_EQ(ui::enterFrom(box(s, "imHKisoKasyo")), QStringLiteral("cmbKSbt0"));
  s->SSTab_Config->setCurrentIndex(2);
  EXPECT_EQ(ui::enterFrom(box(s, "imHKisoKasyo")), QStringLiteral("imtSetuzoku0"));
  EXPECT_EQ(ui::enterFrom(box(s, "imtSetuzoku0"), true), QStringLiteral("imHKisoKasyo"));
  EXPECT_EQ(ui::enterFrom(box(s, "imtSetuzoku3")), QStringLiteral("PSS"));
  EXPECT_TRUE(closeScreen(s));
}

TEST_F(FloorFigure, TableInputAndBackKeepTheLock) {
  records({{{"記号", "A       "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->TableButton->isEnabled());
  EXPECT_TRUE(s->switchToTable());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H6_Sub")));
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H6")));
  EXPECT_EQ(lockHolder("床１本拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 4), 0);
  auto* sheet = qobject_cast<estimator::takeoff::screens::TakeoffScreen*>(frame.screens().find(QStringLiteral("Frm_H6")));
  ASSERT_TRUE(sheet);
  // 絵入力 is offered now that the figure screen is registered, and hands the lock back over.
  ASSERT_TRUE(sheet->FigureButton->isEnabled());
  EXPECT_TRUE(sheet->switchToFigure());
  settle();
  auto* back = qobject_cast<Figure*>(frame.screens().find(QStringLiteral("Frm_H6_Sub")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->TSS->text(1, 5).trimmed(), QStringLiteral("A"));
  EXPECT_TRUE(closeScreen(back));
  EXPECT_EQ(lockHolder("床１本拾い"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The header: the mark's prefix " S" or "FS" by the slab kind, the line's SEQ. Enter on the grid's
// last row ends at 基礎個所. A copy of lines ends as the other line commands: the first row
// copied is the line shown and the list has the focus.
TEST_F(FloorFigure, TheHeaderShowsTheKindAndTheSeqAndACopyShowsItsFirstLine) {
  records({{{"記号", "A       "}, {"ＳＥＱ", "  10"}, {"Ｘ方向", "   100"}},
           {{"記号", "B       "}, {"ＳＥＱ", "  20"}, {"Ｘ方向", "   200"}},
           {{"記号", "C       "}, {"ＳＥＱ", "  30"}, {"Ｘ方向", "   300"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* prefix = s->findChild<QLabel*>(QStringLiteral("T_Lbl4"));
  ASSERT_TRUE(prefix);
  EXPECT_EQ(prefix->text(), QStringLiteral(" S"));
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lblTSeq"))->text(), QStringLiteral("10"));
  s->opFooting->click();
  EXPECT_EQ(prefix->text(), QStringLiteral("FS"));
  s->PSS->setFocus();
  const int last = s->PSS->rowCount();
  for (const int col : {25, 26}) {
    s->PSS->setActiveCell({last, col});
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->PSS->view());
    EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{last, col}));
  }
  s->TSS->setFocus();
  for (int i = 0; i < 2; ++i) ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lblTSeq"))->text(), QStringLiteral("30"));
  s->PSS->setFocus();
  s->TSS->select(ui::Block::rows(2, 3));
  s->copyLines();
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_TRUE(s->TSS->hasFocus() || s->TSS->view()->hasFocus());
  EXPECT_EQ(s->TSS->selections().front().top, 2);
  EXPECT_EQ(s->TSS->selections().front().bottom, 2);
  tests::saveScreenshot(*s, "floor_figure_header");
  EXPECT_TRUE(closeScreen(s));
  // Line 2 is stored, shown by the copy; line 3 was not (copyLines has its callers store first).
  EXPECT_EQ(column("部位"), (std::vector<std::string>{"T", " ", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A whole column picked in the line list (its heading clicked) is no block of lines: the line
// commands do nothing, without a question. Without rows in 物件概要３鉄筋 the opening bars' material
// lists nothing; an empty 物件概要３型枠 still gives the blank and "0 型枠なし".
TEST_F(FloorFigure, AWholeColumnOfTheListIsNoLinesAndEmptyProjectListsListNothing) {
  project.exec("DELETE FROM 物件概要３鉄筋");
  project.exec("DELETE FROM 物件概要３型枠");
  records({{{"記号", "A       "}, {"Ｘ方向", "   100"}}, {{"記号", "B       "}, {"Ｘ方向", "   200"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cmbHKaiZaisyu"))->count(), 0);
  EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cmbKSbt0"))->count(), 2);
  const int rows = s->TSS->rowCount();
  s->TSS->select(ui::Block::columns(5, 5));
  s->deleteLines();
  s->insertBlankLines();
  s->cutLines();
  EXPECT_EQ(s->TSS->rowCount(), rows);
  EXPECT_EQ(s->TSS->text(2, 5).trimmed(), QStringLiteral("B"));
  EXPECT_EQ(count("床１本拾い1"), 2);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter and Shift+Enter in the row grid: the run is 符号 to ＩＤ; from SEQ Enter goes on to the next
// row and Shift+Enter back to 符号; from the settings columns after it both keep the cell.
TEST_F(FloorFigure, EnterPastTheRunGoesOnFromTheSeqAndKeepsTheSettingsCell) {
  records({{{"記号", "A       "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  const struct {
    ui::Cell from;
    bool back;
    ui::Cell to;
  } cases[] = {{{3, 25}, false, {3, 26}}, {{3, 26}, false, {4, 2}},  {{3, 27}, false, {4, 2}},
               {{3, 32}, false, {3, 32}}, {{3, 33}, false, {3, 33}}, {{3, 41}, false, {3, 41}},
               {{3, 3}, true, {3, 2}},    {{3, 26}, true, {3, 25}},  {{5, 2}, true, {4, 26}},
               {{3, 27}, true, {3, 2}},   {{3, 32}, true, {3, 32}},  {{3, 41}, true, {3, 41}}};
  for (const auto& c : cases) {
    s->PSS->setActiveCell(c.from);
    ui::pressKey(Qt::Key_Return, c.back ? Qt::ShiftModifier : Qt::NoModifier, s->PSS->view());
    EXPECT_EQ(s->PSS->activeCell(), c.to) << c.from.row << "," << c.from.col << (c.back ? " back" : "");
  }
  EXPECT_TRUE(closeScreen(s));
}

// The row grid stands 符号, the anchorages, the member kinds and 開口材種 left, the numbers right; a
// side's 記号寸法 follows its member kind. Its heading strip is the two-level heading of the sheet:
// the edges over their three columns, 本数 and 平面寸法 over theirs.
TEST_F(FloorFigure, TheGridsAlignmentAndItsHeadingsByTheSheet) {
  records({{{"記号", "A       "}, {"符号", "-"}, {"Ｘ１定着指示", "1"}, {"Ｙ１部位", "G "}, {"Ｙ１寸法記号", "G1      "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto left = [s](int col) { return bool(s->PSS->style(1, col).alignment & Qt::AlignLeft); };
  for (const int col : {2, 6, 7, 9, 10, 12, 13, 14, 15, 16, 18}) EXPECT_TRUE(left(col)) << col;
  for (const int col : {3, 4, 5, 8, 11, 17, 19, 20, 22, 23, 25, 26}) EXPECT_FALSE(left(col)) << col;
  const auto band = [s](const char* caption) -> std::optional<std::pair<int, int>> {
    for (std::size_t l = 0; l < s->PTabPic->lines().size(); ++l)
      for (const ui::HeadingBand& b : s->PTabPic->lines()[l])
        if (b.caption == QString::fromUtf8(caption)) return std::pair{int(l) * 100 + b.first, b.last};
    return std::nullopt;
  };
  ASSERT_EQ(s->PTabPic->lines().size(), 3u);
  const struct {
    const char* caption;
    int line, first, last;
  } bands[] = {{"接      続", 0, 6, 17}, {"開口補強筋", 0, 18, 22}, {"基礎部分調整", 0, 23, 25}, {"Ｘ①", 1, 6, 8},
               {"Ｙ②", 1, 15, 17},      {"本数", 1, 20, 22},       {"平面寸法", 1, 23, 24},     {"個所", 1, 25, 25},
               {"定着", 2, 6, 6},        {"記号寸法", 2, 8, 8},     {"斜", 2, 22, 22}};
  for (const auto& b : bands)
    EXPECT_EQ(band(b.caption), (std::pair{b.line * 100 + b.first, b.last})) << b.caption;
  // Over the row boxes: 内法寸法 over the inner dimensions, each edge's three controls captioned.
  const auto labels = [s](const char* text) {
    int n = 0;
    for (const QLabel* l : s->findChild<QWidget*>(QStringLiteral("imgHD"))->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text)) ++n;
    return n;
  };
  EXPECT_EQ(labels("内法寸法"), 1);
  EXPECT_EQ(labels("定 着 指 示"), 4);
  EXPECT_EQ(labels("部  位"), 4);
  EXPECT_EQ(labels("記号･寸法"), 4);
  tests::saveScreenshot(*s, "floor_figure_headings");
  EXPECT_TRUE(closeScreen(s));
}

// The row grid by the mouse: a click on a row's number picks the whole row, a click on a value
// goes on typing after it, and while the focus is in the boxes the active row shows highlighted
// whole; cells paste onto the block picked from its left column, however it was dragged.
TEST_F(FloorFigure, TheRowGridPicksRowsByTheirNumbersAndTypesOnAfterAClickedValue) {
  records({{{"記号", "A       "}, {"Ｘ方向", "  3000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QTableView* view = s->PSS->view();
  const auto at = [view](int r, int c) { return view->visualRect(view->model()->index(r - 1, c - 1)).center(); };
  const auto click = [&](int r, int c) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(r, c));
    QApplication::processEvents();
  };
  s->PSS->setFocus();
  click(3, 1);
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(3, 3)}));
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 1}));
  tests::saveScreenshot(*s, "floor_figure_row_picked");
  // A value clicked takes what is typed after it.
  click(1, 3);
  ui::typeText(QStringLiteral("5"));
  // A right click on the open cell brings up the grid's pop-up, not the text's own menu.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor && editor != view);
  const QStringList items = tests::popUpOf(view, [editor] {
    QTest::mousePress(editor, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(editor, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  }, QString());
  EXPECT_EQ(items.value(0), QStringLiteral("切り取り(&T)"));
  s->PSS->commitEditor();
  EXPECT_EQ(s->PSS->text(1, 3).trimmed(), QStringLiteral("30005"));
  EXPECT_EQ(box(s, "imHUXSunpou")->text().trimmed(), QStringLiteral("30005"));
  // The focus in a box: the grid's active row shows highlighted over every cell.
  click(2, 4);
  s->PSS->commitEditor();
  box(s, "imHUXSunpou")->setFocus();
  QApplication::processEvents();
  const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage shown = view->viewport()->grab().toImage();
  for (const int c : {2, 5, 8}) EXPECT_EQ(shown.pixelColor(at(2, c)), highlight) << c;
  EXPECT_NE(shown.pixelColor(at(3, 5)), highlight);
  tests::saveScreenshot(*s, "floor_figure_row_unfocused");
  // Back in the grid: cell by cell again.
  s->PSS->setFocus();
  QApplication::processEvents();
  EXPECT_NE(view->viewport()->grab().toImage().pixelColor(at(2, 8)), highlight);
  // Cells copied from columns 3-4 pasted on a block dragged from column 5 back to 3 of row 2.
  QApplication::clipboard()->setText(QStringLiteral("100\t200\r\n"));
  estimator::shell::codingsheet::sheetCopyState().wholeLines = false;
  s->PSS->setActiveCell({2, 5});
  s->PSS->select(ui::Block{2, 3, 2, 5});
  s->pasteRows();
  EXPECT_EQ(s->PSS->text(2, 3).trimmed(), QStringLiteral("100"));
  EXPECT_EQ(s->PSS->text(2, 4).trimmed(), QStringLiteral("200"));
  EXPECT_EQ(s->PSS->text(2, 5).trimmed(), QString());
  // Rows copied from a run of their numbers show picked whole.
  s->PSS->setActiveCell({2, 1});
  s->PSS->select(ui::Block{2, 1, 4, 1});
  s->copyRows();
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 4)}));
  EXPECT_TRUE(closeScreen(s));
}

// 保護 and 解除 with no list row selected mark no list row and write nothing at once; the rows of
// the line shown are marked all the same.
TEST_F(FloorFigure, ProtectingWithNoSelectedLineMarksOnlyTheShownRows) {
  records({{{"記号", "A       "}, {"Ｘ方向", "     1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->clearSelection();
  s->protectLines(true);
  // No list row is marked and nothing is written at once; the row grid of the line shown is
  // marked, and the line's next store writes its rows so.
  EXPECT_EQ(s->TSS->text(1, 8), QString());
  EXPECT_EQ(s->PSS->text(1, 28), QStringLiteral("255"));
  EXPECT_EQ(count("床１本拾い2 WHERE 行色属性 = 255"), 0);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"255"}));
}

// A row command that inserts or deletes rows leaves the active cell on its row's place: 行挿入
// shows the blank row now standing there, the one typed into next, not the row it moved down; a
// delete shows the row that came up into the place.
TEST_F(FloorFigure, RowCommandsEndOnTheActiveRowsPlace) {
  const struct {
    const char* item;
    int rows;       // the grid's rows after it
    const char* x;  // the Ｘ方向 box after it: the row on the active row's place
    std::vector<ui::Block> picked;
  } cases[] = {
      {"行挿入(空白)(&H)", 12, "", {ui::Block::rows(2, 3)}},
      {"行挿入(ｺﾋﾟｰ)(&I)", 11, "200", {ui::Block::rows(2, 2)}},
      {"行削除(&D)", 10, "500", {}},
      {"切り取り(&T)", 10, "500", {}},
  };
  for (const auto& c : cases) {
    project.exec("DELETE FROM 床１本拾い");
    records({{{"記号", "A       "}, {"Ｘ方向", "   100"}}, {{"Ｘ方向", "   200"}}, {{"Ｘ方向", "   300"}},
             {{"Ｘ方向", "   400"}}, {{"Ｘ方向", "   500"}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    s->PSS->setFocus();
    s->PSS->select(ui::Block::rows(1, 1));
    s->copyRows();
    // Rows 2-3 picked by their numbers, the active cell on row 3 (where Shift+Down left it).
    s->PSS->setActiveCell({3, 1});
    s->PSS->select(ui::Block::rows(2, 3));
    if (std::string(c.item) == "行削除(&D)")
      boxes.expect({QStringLiteral("床１本拾い　拾い情報"), QStringLiteral("2行目から3行目までを削除します。よろしいですか？"),
                    ui::Icon::Question, ui::Buttons::YesNo},
                   ui::Answer::Yes);
    tests::gridPopUp(s->PSS, 3, 1, QString::fromUtf8(c.item));
    EXPECT_EQ(s->PSS->rowCount(), c.rows) << c.item;
    EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 1})) << c.item;
    EXPECT_EQ(box(s, "imHUXSunpou")->text().trimmed(), QString::fromUtf8(c.x)) << c.item;
    EXPECT_EQ(s->PSS->selections(), c.picked) << c.item;
    EXPECT_TRUE(closeScreen(s));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows grows the row grid's block from where it was picked, as a drag does:
// whole rows from a row's number, cells from a cell; the row commands then take the block.
TEST_F(FloorFigure, ShiftWithTheArrowsGrowsTheRowGridsBlock) {
  records({{{"記号", "A       "}, {"Ｘ方向", "   100"}}, {{"Ｘ方向", "   200"}}, {{"Ｘ方向", "   300"}},
           {{"Ｘ方向", "   400"}}, {{"Ｘ方向", "   500"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  s->PSS->setActiveCell({2, 1});
  s->PSS->select(ui::Block::rows(2, 2));
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 4)}));
  tests::saveScreenshot(*s, "floor_figure_rows_by_shift");
  boxes.expect({QStringLiteral("床１本拾い　拾い情報"), QStringLiteral("2行目から4行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  tests::gridPopUp(s->PSS, 4, 1, QStringLiteral("行削除(&D)"));
  EXPECT_EQ(s->PSS->text(2, 3).trimmed(), QStringLiteral("500"));
  s->PSS->setActiveCell({1, 3});
  s->PSS->select(ui::Block::cell(1, 3));
  ui::pressKey(Qt::Key_Right, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block{1, 3, 1, 4}}));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The slab kind's buttons take Enter only: F7 there starts no SEQ search, as it does in a box.
TEST_F(FloorFigure, F7IsNotTakenFromTheSlabKind) {
  records({{{"記号", "A       "}, {"Ｘ方向", "   100"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (QWidget* w : {static_cast<QWidget*>(s->opSlab), static_cast<QWidget*>(s->opFooting)}) {
    ui::ScriptedDialogs none;
    w->setFocus();
    ui::pressKey(Qt::Key_F7, Qt::NoModifier, w);
    EXPECT_TRUE(none.verify()) << none.report();
  }
  {
    ui::ScriptedDialogs asked;
    asked.expectRun(QStringLiteral("Inp_SeqNo"), QString());
    box(s, "imTMei")->setFocus();
    ui::pressKey(Qt::Key_F7, Qt::NoModifier, box(s, "imTMei"));
    EXPECT_TRUE(asked.verify()) << asked.report();
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
