// Frm_H8_Sub "階段拾い" opened through "Com_H8_Click" with the figure screen chosen: the connection
// columns, the offsets a connection leaves out, row deletion down to eight rows, closing, which
// rebuilds 階段拾い and gives lock 33 back, and the way to the X9 sheet (表入力) and back (絵入力).
#include <gtest/gtest.h>

#include <QApplication>
#include <tuple>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/stair_figure/screens/stair_figure_screen.h"
#include "estimator/takeoff/stair_figure/stair_sheet.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/takeoff_screen.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using Figure = estimator::takeoff::stair_figure::screens::StairFigureScreen;

class StairFigure : public tests::TakeoffScreens {
 protected:
  StairFigure() {
    estimator::takeoff::stair_figure::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 9, "1");
  }
  ~StairFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H8_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H8_Sub", {});
  }
  Figure* open() {
    Figure* s = openThrough<Figure>("Com_H8_Click", "Frm_H8_Sub");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 階段拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  int count(const std::string& table) {
    return int(project.query("SELECT count(*) AS n FROM " + table)[0].integer("n"));
  }
  static void typeCell(Figure* s, int row, int col, const QString& text) {
    s->PSS->setFocus();
    s->PSS->setActiveCell({row, col});
    for (const QChar c : text) ui::typeText(QString(c));
    ui::pressKey(Qt::Key_Tab, Qt::NoModifier, QApplication::focusWidget());
  }

  // Opens the box's text pop-up and chooses the item, as a right click and a click do.
  static void choosePopUp(ui::TextBox* box, const QString& item) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (a->text() == item) {
          a->trigger();
          chosen = true;
        }
      menu->close();
    });
    emit box->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(chosen) << item.toStdString();
  }

  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
};

TEST_F(StairFigure, OpensTypesConnectionsAndClosingRebuildsTheSheet) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, 接続指示, 長さ, 左, 右, ＳＥＱ) VALUES "
               "(1, 'X9', 'K1      ', ' 1', '1', ' 3000', '   ', ' 25', '  10')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("階段拾い"), "admin");
  EXPECT_TRUE(s->TableButton->isEnabled());
  EXPECT_EQ(s->PSS->rowCount(), 8);
  EXPECT_EQ(s->PSS->text(1, 2), QStringLiteral("1:一辺固定"));
  EXPECT_EQ(s->PSS->text(1, 6), QStringLiteral(" 25"));
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("imHDRShin"))->isVisible());
  // A code typed into a connection column shows its text.
  typeCell(s, 2, 9, QStringLiteral("2"));
  EXPECT_EQ(s->PSS->text(2, 9), QStringLiteral("2:接続なし"));
  typeCell(s, 2, 10, QStringLiteral("1200"));
  typeCell(s, 2, 6, QStringLiteral("30"));
  s->PSS->setActiveCell({1, 3});
  tests::saveScreenshot(*s, "stair_figure_open");
  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
  EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
  EXPECT_TRUE(tests::cutButtons(*s).empty());
  // Ten rows, three deleted: eight left.
  s->PSS->setRowCount(10);
  s->PSS->select(ui::Block::rows(4, 6));
  boxes.expect({QStringLiteral("階段拾い　拾い情報"), QStringLiteral("4行目から6行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
  s->deleteRows();
  EXPECT_EQ(s->PSS->rowCount(), 8);
  ASSERT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(column("短辺接続指示"), (std::vector<std::string>{" ", "2"}));
  EXPECT_EQ(column("短辺長さ"), (std::vector<std::string>{"     ", " 1200"}));
  EXPECT_EQ(column("左"), (std::vector<std::string>{" 25", " 30"}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"K1      ", "        "}));
  EXPECT_EQ(lockHolder("階段拾い"), "");
  EXPECT_EQ(buttons.back(), "H9:0");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A word of connection codes far longer than the cell, committed by an input method onto the
// closed cell, goes in as its keys typed: each key puts its connection in, the last one stays,
// nothing is said; three keys and tens of thousands alike. (Such a word ended the program.)
TEST_F(StairFigure, AConnectionWordFarLongerThanTheCellGoesInAsItsKeys) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, ＳＥＱ) VALUES (1, 'X9', 'K1      ', ' 1', '  10')");
  Figure* s = open();
  ASSERT_TRUE(s);
  for (const int col : {2, 9})
    for (const int n : {3, 35000}) {
      SCOPED_TRACE(std::to_string(col) + " x" + std::to_string(n));
      s->PSS->setText(1, col, QString());
      s->PSS->setFocus();
      s->PSS->setActiveCell({1, col});
      ui::commitText(QStringLiteral("2").repeated(n) + QStringLiteral("1"), s->PSS->view());
      EXPECT_EQ(s->PSS->text(1, col), QStringLiteral("1:一辺固定"));
      EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{1, col}));
      EXPECT_TRUE(boxes.shown().empty()) << "nothing is said";
    }
  ASSERT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(column("短辺接続指示"), (std::vector<std::string>{"1"}));
}

// The header boxes: a storey typed F shows "F ", 3 " 3"; 階（２） equal to 階（１） is two blanks in
// the box and the list; the mark keeps its case, 通り名 is raised.
TEST_F(StairFigure, HeaderBoxesFormatTheirStoreysAndKeepTheMarksCase) {
  Figure* s = open();
  ASSERT_TRUE(s);
  const auto enter = [&](const char* name, const char* text) {
    auto* b = s->findChild<ui::TextBox*>(QString::fromUtf8(name));
    b->setFocus(Qt::TabFocusReason);
    b->clear();
    ui::typeText(QString::fromUtf8(text), b);
    s->findChild<ui::TextBox*>(QStringLiteral("imTMei"))->setFocus(Qt::TabFocusReason);
    return b->text();
  };
  EXPECT_EQ(enter("imTKai0", "3"), QStringLiteral(" 3"));
  EXPECT_EQ(enter("imTKai1", "3"), QString());
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral("  "));
  EXPECT_EQ(enter("imTKai1", "f"), QStringLiteral("F "));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral("F "));
  EXPECT_EQ(enter("imTKigou", "a1"), QStringLiteral("a1      "));
  s->findChild<ui::TextBox*>(QStringLiteral("imTMei"))->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral("a1"), s->findChild<ui::TextBox*>(QStringLiteral("imTMei")));
  EXPECT_EQ(s->findChild<ui::TextBox*>(QStringLiteral("imTMei"))->text(), QStringLiteral("A1"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 表入力 goes to the X9 sheet keeping lock 33, and the sheet's 絵入力 comes back to the figure.
TEST_F(StairFigure, TableInputAndBackKeepTheLock) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, 接続指示, 長さ, ＳＥＱ) VALUES "
               "(1, 'X9', 'K1      ', ' 1', '1', ' 3000', '  10')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->switchToTable());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H8_Sub")));
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H8")));
  EXPECT_EQ(lockHolder("階段拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 9), 0);
  auto* sheet = qobject_cast<estimator::takeoff::screens::TakeoffScreen*>(frame.screens().find(QStringLiteral("Frm_H8")));
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->FigureButton);
  ASSERT_TRUE(sheet->FigureButton->isEnabled());
  tests::saveGuidePicture(*sheet, "Frm_H8_figure_input_offered");
  EXPECT_TRUE(sheet->switchToFigure());
  settle();
  auto* back = qobject_cast<Figure*>(frame.screens().find(QStringLiteral("Frm_H8_Sub")));
  ASSERT_TRUE(back);
  EXPECT_EQ(lockHolder("階段拾い"), "admin");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Work tables left by a figure session that never closed hold its last edit: the X9 sheet writes
// them back before it reads 階段拾い, so what is then saved on the sheet is what the figure screen
// opens with and closes into 階段拾い.
TEST_F(StairFigure, TheSheetWritesLeftoverWorkTablesBackFirst) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, 接続指示, 長さ, ＳＥＱ) VALUES "
               "(1, 'X9', 'K1      ', ' 1', '1', ' 1000', '  10')");
  namespace fg = estimator::takeoff::figure;
  fg::split(project, estimator::takeoff::stair_figure::stairSheet().tables, false);
  project.exec("UPDATE 階段拾い2 SET 長さ = ' 3000'");  // typed on the figure screen, never rebuilt
  typeOnTableScreen(estimator::takeoff::SheetId::X9, 28, QStringLiteral(" 3000"), 29, QStringLiteral("5"));
  EXPECT_EQ(count("階段拾い1") + count("階段拾い2"), 0);
  EXPECT_EQ(column("長さ"), (std::vector<std::string>{" 5000"}));
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->text(1, 3).trimmed(), QStringLiteral("5000"));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("長さ"), (std::vector<std::string>{" 5000"}));
  EXPECT_EQ(count("階段拾い1") + count("階段拾い2"), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(StairFigure, CopiedLinesKeepTheirStructureDivision) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 長さ, 躯体区分) VALUES (1, 'X9', 'K1      ', ' 3000', ' 1')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cmbSkeleton->currentText(), QStringLiteral("1:本体"));
  s->TSS->select(ui::Block::rows(1, 1));
  s->copyLines();
  s->TSS->select(ui::Block::rows(2, 2));
  s->insertCopiedLines();
  ASSERT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"K1      ", "K1      "}));
  EXPECT_EQ(column("躯体区分"), (std::vector<std::string>{" 1", " 1"}));
  EXPECT_EQ(column("長さ"), (std::vector<std::string>{" 3000", " 3000"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(StairFigure, HomeAndEndGoToTheRowsFirstAndLastInputColumn) {
  Figure* s = open();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  s->PSS->setActiveCell({3, 7});
  ui::pressKey(Qt::Key_Home, Qt::NoModifier, QApplication::focusWidget());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 2}));
  ui::pressKey(Qt::Key_End, Qt::NoModifier, QApplication::focusWidget());
  EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 15}));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StairFigure, TheTextPopUpCutsCopiesAndPastesTheWholeTextThroughTheBoxsFilter) {
  Figure* s = open();
  ASSERT_TRUE(s);
  auto* width = s->findChild<ui::TextBox*>(QStringLiteral("imHDHaba"));
  auto* length = s->findChild<ui::TextBox*>(QStringLiteral("imHDNagasa"));
  auto* mark = s->findChild<ui::TextBox*>(QStringLiteral("imTKigou"));
  ASSERT_TRUE(width && length && mark);
  for (ui::TextBox* b : {width, length, mark}) EXPECT_EQ(b->contextMenuPolicy(), Qt::CustomContextMenu);
  width->setText(QStringLiteral("1200"));
  choosePopUp(width, QStringLiteral("ｺﾋﾟｰ(&C)"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1200"));
  EXPECT_EQ(width->text(), QStringLiteral("1200"));
  choosePopUp(width, QStringLiteral("切り取り(&T)"));
  EXPECT_EQ(width->text(), QString());
  length->setText(QStringLiteral("9"));
  choosePopUp(length, QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(length->text(), QStringLiteral("1200"));
  // Text the box refuses, or longer than its field, does not get in; the refusal is said, and
  // closing straight after it asks first. The length then reaches its row, as leaving the box
  // puts it there: a line with a length and no mark is refused.
  QGuiApplication::clipboard()->setText(QStringLiteral("12ab3456789"));
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。")});
  choosePopUp(length, QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(length->text(), QStringLiteral("12345"));
  boxes.expect({ui::kConfirmTitle, QStringLiteral("入力途中の値があります（「12345」）。")}, ui::Answer::Yes);
  boxes.expect({QString(), QStringLiteral("通り情報の［記号］を入力して下さい。")});
  EXPECT_FALSE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Emptied again, the line holds nothing and goes without a word.
  length->clear();
  emit length->left();
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter walks the landing's boxes as the screen lists them (both connections, then the lengths,
// 個所, 止型枠長さ) on to the grid; ｸﾘｱ of whole rows empties their ＩＤ too, not their SEQ.
TEST_F(StairFigure, EnterWalksTheLandingAndAClearOfRowsEmptiesTheirId) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, 長さ, ＩＤ, ＳＥＱ) VALUES "
               "(1, 'X9', 'K1      ', ' 1', ' 3000', '   12', '  10'), (2, 'X9', '        ', '  ', ' 2000', '   13', '  11')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lblTSeq"))->text(), QStringLiteral("10"));
  s->findChild<QWidget*>(QStringLiteral("cmbHOYSetsuzoku"))->setFocus();
  std::vector<std::string> walked;
  for (int i = 0; i < 6; ++i) {
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
    QWidget* at = QApplication::focusWidget();
    while (at && at->objectName().isEmpty()) at = at->parentWidget();
    walked.push_back(at ? at->objectName().toStdString() : std::string());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"cmbHOXSetsuzoku", "imHOYNagasa", "imHOXNagasa", "imHOKasyo", "imHOKatawaku",
                                              "PSS"}));
  s->PSS->setActiveCell({1, 1});
  s->PSS->select(ui::Block::rows(1, 2));
  s->clearRows();
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(s->PSS->text(r, 3), QString()) << r;
    EXPECT_EQ(s->PSS->text(r, 15), QString()) << r;
  }
  EXPECT_EQ(s->PSS->text(2, 16), QStringLiteral("  11"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The stair's shape (imgHD0) is the stair list's: its second picture for a storey the list's "L"
// row covers (one storey, or a range over the storey table's order), chosen again when the mark
// or the first storey is left and by 最新の情報に更新, which reads the storey table again.
TEST_F(StairFigure, TheStairListGivesTheShapeAndTheRefreshChoosesItAgain) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (1, ' 1'), (2, ' 2'), (3, ' 3'), (4, ' 4'), (5, 'R ')");
  for (const auto& c : estimator::shell::lookups::storeyColumns())
    project.exec("UPDATE 階基準 SET \"" + std::string(c.column) + "\" = '' WHERE \"" + c.column + "\" IS NULL");
  project.exec("INSERT INTO 階段リスト (キー, 記号, 階１, 階２, リスト指示) VALUES (1, 'K1      ', ' 2', ' 4', 'L'), "
               "(2, 'K2      ', ' 1', '  ', 'L'), (3, 'K2      ', ' 3', '  ', ' ')");
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 階１, 長さ, ＳＥＱ) VALUES (1, 'X9', 'K1      ', ' 3', ' 3000', '  10')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->findChild<QWidget*>(QStringLiteral("imgHD0")));
  EXPECT_EQ(s->shapeShown(), 1);
  tests::saveScreenshot(*s, "stair_figure_shape");
  const struct {
    const char* mark;
    const char* storey;
    int shape;
  } cases[] = {{"K1", "4", 1}, {"K1", "1", 0}, {"K1", "5", 0}, {"K2", "1", 1}, {"K2", "3", 0}, {"K3", "2", 0}};
  for (const auto& c : cases) {
    for (const auto& [name, text] : {std::pair{"imTKigou", c.mark}, std::pair{"imTKai0", c.storey}}) {
      auto* b = s->findChild<ui::TextBox*>(QString::fromUtf8(name));
      b->setFocus();
      b->selectAll();
      ui::typeText(QString::fromUtf8(text), b);
    }
    s->findChild<QWidget*>(QStringLiteral("imTMei"))->setFocus();
    EXPECT_EQ(s->shapeShown(), c.shape) << c.mark << " " << c.storey;
  }
  // The list changed elsewhere: the refresh chooses again (K3 at 2 is still none; K2 at 3 now L).
  project.exec("UPDATE 階段リスト SET リスト指示 = 'L' WHERE キー = 3");
  s->findChild<ui::TextBox*>(QStringLiteral("imTKigou"))->setText(QStringLiteral("K2"));
  s->findChild<ui::TextBox*>(QStringLiteral("imTKai0"))->setText(QStringLiteral(" 3"));
  EXPECT_EQ(s->shapeShown(), 0);
  s->cmdDataUpd->click();
  EXPECT_EQ(s->shapeShown(), 1);
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The SEQ jump: the line, then its row of that SEQ, at the grid's top once below its eight rows,
// and the focus on the flight's connection.
TEST_F(StairFigure, TheSeqJumpPutsTheRowOnTopBelowEightRowsAndFocusesTheConnection) {
  std::string values;
  for (int k = 1; k <= 12; ++k)
    values += (k > 1 ? ", (" : "(") + std::to_string(k) + ", 'X9', '" + (k == 1 ? "K1      " : "        ") + "', ' " +
              std::to_string(1000 + k) + "', '  " + std::to_string(10 + k) + "')";
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 長さ, ＳＥＱ) VALUES " + values);
  Figure* s = open();
  ASSERT_TRUE(s);
  for (const auto& [seq, row, top] : {std::tuple{"20", 10, 10}, std::tuple{"17", 7, 1}}) {
    EXPECT_TRUE(s->Seq_Find(QString::fromUtf8(seq)));
    EXPECT_EQ(s->PSS->activeCell().row, row) << seq;
    // Row 7 is not put on top (the grid scrolls only as far as showing it needs).
    if (top > 1) EXPECT_EQ(s->PSS->view()->rowAt(0) + 1, top) << seq;
    else EXPECT_LT(s->PSS->view()->rowAt(0) + 1, row) << seq;
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<QWidget*>(QStringLiteral("cmbHDSetsuzoku"))) << seq;
  }
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A line is stored with its rows holding flight or landing data: a row of no more than the
// two-side connections and an ＩＤ is not. A two-side connection shows as its item; every row
// colour is kept. The list shows each line's 躯体区分; title bars stand over the header and the rows.
TEST_F(StairFigure, TheStoreKeepsRowsOfDataWithTheirColoursAndTheListShowsTheDivision) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 接続指示, 長さ, 行色属性, 躯体区分) VALUES "
               "(1, 'X9', 'K1      ', ' ', ' 1200', 4242, ' 1')");
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 接続指示, 短辺接続指示, 長辺接続指示, ＩＤ) VALUES "
               "(2, 'X9', '        ', ' ', ' ', ' ', '    7')");
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 接続指示, 長さ) VALUES (3, 'X9', '        ', '2', '  900')");
  Figure* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->text(1, 2), QStringLiteral(" :二辺固定"));
  EXPECT_EQ(s->PSS->text(2, 9), QStringLiteral(" :二辺固定"));
  EXPECT_EQ(s->PSS->text(3, 2), QStringLiteral("2:接続なし"));
  EXPECT_FALSE(s->TSS->isColumnHidden(10));
  EXPECT_EQ(s->TSS->text(1, 10), QStringLiteral(" 1"));
  // The title bars, and the captions over the flight's and the landing's boxes.
  for (const auto& [name, caption] : {std::pair{"Imlbl0", "通り情報"}, std::pair{"Imlbl1", "拾い情報"},
                                      std::pair{"imgHD1_caption", "段スラブ"}, std::pair{"imgHO_caption", "踊場スラブ"}}) {
    auto* title = s->findChild<QLabel*>(QString::fromUtf8(name));
    ASSERT_TRUE(title) << name;
    EXPECT_EQ(title->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(title->isVisible()) << name;
  }
  // Maximised in the frame on the whole screen: every box in view under the title bars.
  frame.showMaximized();
  s->hostWindow()->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(tests::coveredBoxes(*s->hostWindow()).empty()) << tests::joined(tests::coveredBoxes(*s->hostWindow()));
  tests::saveScreenshot(*s, "stair_figure_titles");
  s->hostWindow()->showNormal();
  QApplication::processEvents();
  ASSERT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(column("長さ"), (std::vector<std::string>{" 1200", "  900"}));
  EXPECT_EQ(column("ＩＤ"), (std::vector<std::string>{"     ", "     "}));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"4242", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 in the mark box: the check and the store take what the box holds, before it is left.
TEST_F(StairFigure, F7InTheMarkBoxChecksAndStoresWhatTheBoxHolds) {
  Figure* s = open();
  ASSERT_TRUE(s);
  const int key = s->currentKey();
  typeCell(s, 1, 3, QStringLiteral("1200"));
  auto* mark = s->findChild<ui::TextBox*>(QStringLiteral("imTKigou"));
  mark->setFocus();
  ui::typeText(QStringLiteral("K5"), mark);
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QString());
  ui::pressKey(Qt::Key_F7, Qt::NoModifier, mark);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 階段拾い1 WHERE 記号 = 'K5      ' AND Key1 = ?",
                          {platform::db::val(key)})[0].integer("n"),
            1);
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter walks 接続指示 to ＩＤ row by row; Shift+Enter from SEQ goes back to the landing's 個所.
TEST_F(StairFigure, EnterAndShiftEnterFromTheSeq) {
  Figure* s = open();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  const struct {
    ui::Cell from;
    bool back;
    ui::Cell to;
  } cases[] = {{{3, 14}, false, {3, 15}}, {{3, 15}, false, {4, 2}}, {{3, 16}, false, {4, 2}},
               {{3, 16}, true, {3, 14}},  {{3, 15}, true, {3, 14}}, {{5, 2}, true, {4, 15}}};
  for (const auto& c : cases) {
    s->PSS->setActiveCell(c.from);
    ui::pressKey(Qt::Key_Return, c.back ? Qt::ShiftModifier : Qt::NoModifier, s->PSS->view());
    EXPECT_EQ(s->PSS->activeCell(), c.to) << c.from.row << "," << c.from.col << (c.back ? " back" : "");
  }
  ASSERT_TRUE(s->requestClose());
}

// A row command that inserts or deletes rows leaves the active cell on its row's place: 行挿入
// shows the blank row now standing there, the one typed into next; a delete or a cut the row
// that came up into it.
TEST_F(StairFigure, RowCommandsEndOnTheActiveRowsPlace) {
  const struct {
    const char* item;
    int rows;             // the grid's rows after it
    const char* length;   // the 水平長さ box after it: the row on the active row's place
    std::vector<ui::Block> picked;
  } cases[] = {
      {"行挿入(空白)(&H)", 10, "", {ui::Block::rows(2, 3)}},
      {"行挿入(ｺﾋﾟｰ)(&I)", 9, "2000", {ui::Block::rows(2, 2)}},
      {"行削除(&D)", 8, "5000", {}},
      {"切り取り(&T)", 8, "5000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    project.exec("DELETE FROM 階段拾い");
    project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 長さ) VALUES (1, 'X9', 'K1      ', ' 1000'), "
                 "(2, 'X9', '        ', ' 2000'), (3, 'X9', '        ', ' 3000'), (4, 'X9', '        ', ' 4000'), "
                 "(5, 'X9', '        ', ' 5000')");
    Figure* s = open();
    ASSERT_TRUE(s);
    s->PSS->setFocus();
    s->PSS->setActiveCell({2, 1});
    s->PSS->select(ui::Block::rows(2, 2));
    s->copyRows();
    // Rows 2-3 picked by their numbers, the active cell on row 3.
    s->PSS->setActiveCell({3, 1});
    s->PSS->select(ui::Block::rows(2, 3));
    if (std::string(c.item) == "行削除(&D)")
      boxes.expect({QStringLiteral("階段拾い　拾い情報"), QStringLiteral("2行目から3行目までを削除します。よろしいですか？"),
                    ui::Icon::Question, ui::Buttons::YesNo},
                   ui::Answer::Yes);
    tests::gridPopUp(s->PSS, 3, 1, QString::fromUtf8(c.item));
    EXPECT_EQ(s->PSS->rowCount(), c.rows);
    EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{3, 1}));
    EXPECT_EQ(s->findChild<ui::TextBox*>(QStringLiteral("imHDNagasa"))->text().trimmed(), QString::fromUtf8(c.length));
    EXPECT_EQ(s->PSS->selections(), c.picked);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows grows the row grid's block from where it was picked, as a drag does:
// whole rows from a row's number, cells from a cell; the row commands then take the block.
TEST_F(StairFigure, ShiftWithTheArrowsGrowsTheRowGridsBlock) {
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 長さ) VALUES (1, 'X9', 'K1      ', ' 1000'), "
               "(2, 'X9', '        ', ' 2000'), (3, 'X9', '        ', ' 3000'), (4, 'X9', '        ', ' 4000'), "
               "(5, 'X9', '        ', ' 5000')");
  Figure* s = open();
  ASSERT_TRUE(s);
  s->PSS->setFocus();
  s->PSS->setActiveCell({2, 1});
  s->PSS->select(ui::Block::rows(2, 2));
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 4)}));
  boxes.expect({QStringLiteral("階段拾い　拾い情報"), QStringLiteral("2行目から4行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  tests::gridPopUp(s->PSS, 4, 1, QStringLiteral("行削除(&D)"));
  EXPECT_EQ(s->PSS->text(2, 3).trimmed(), QStringLiteral("5000"));
  s->PSS->setActiveCell({1, 3});
  s->PSS->select(ui::Block::cell(1, 3));
  ui::pressKey(Qt::Key_Right, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block{1, 3, 1, 4}}));
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
