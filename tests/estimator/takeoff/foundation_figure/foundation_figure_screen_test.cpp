// Frm_H1_Sub "基礎拾い" opened as the program opens it (Com_H1_Click with the figure screen
// chosen): every record a grid row with its list shape, the editor writing the row, the row
// commands, and storing the whole grid at closing (a failed store keeps screen, table and lock).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"
#include "estimator/takeoff/plan_import/import_clearing.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/planted_pictures.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"

namespace {

using tests::popUp;

namespace ff = estimator::takeoff::foundation_figure;
using Figure = ff::screens::FoundationFigureScreen;

class FoundationFigure : public tests::TakeoffScreens {
 protected:
  FoundationFigure() {
    ff::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 1, "1");
    project.exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (1, ' 1'), (2, ' 2'), (3, 'R ')");
    project.exec("INSERT INTO 基礎リスト (キー, 記号, 階１, 階２, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２) "
                 "VALUES (1, 'F1      ', ' 1', '  ', 'B', ' 2000', ' 2400', ' 800', ' 1000'), "
                 "(2, 'FG1     ', ' 1', '  ', 'G', '  600', '     ', '1200', '     '), "
                 "(3, 'F3      ', ' 1', '  ', '2', ' 2000', ' 2400', ' 800', ' 1000')");
  }
  ~FoundationFigure() override { estimator::takeoff::screens::registerFigureScreen("Frm_H1_Sub", {}); }

  void records(int n) {
    for (int k = 1; k <= n; ++k)
      project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 台数, ＳＥＱ) VALUES (?, 'B9', 'F1      ', ' 1', '  1', ?)",
                   {platform::db::val(k * 3), "  " + std::to_string(10 + k)});
  }
  Figure* openFigure() {
    Figure* s = openThrough<Figure>("Com_H1_Click", "Frm_H1_Sub");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 基礎拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  int count() { return int(project.query("SELECT count(*) AS n FROM 基礎拾い")[0].integer("n")); }
  static ui::TextBox* box(Figure* s, const char* name) { return s->findChild<ui::TextBox*>(QString::fromUtf8(name)); }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    ui::typeText(text, w);
  }
  bool closeScreen(Figure* s) {
    const bool closed = s->requestClose();
    settle();
    return closed;
  }

  // The right end chosen as D while its picture file is missing or damaged: Zu_FileChk's message
  // with the path, and the end keeps the picture it showed.
  void expectSaidMissingForTypeD(Figure* s, const std::filesystem::path& file) {
    const qint64 before = s->imgRight->pixmap().cacheKey();
    boxes.expect({QString(), QString::fromStdString(file.string()) +
                                 QStringLiteral(" ファイルが存在しないため図表示できません。正しくインストールしてください。"),
                  ui::Icon::Critical});
    s->cmbRPType->setCurrentIndex(1);
    emit s->cmbRPType->activated(1);
    EXPECT_EQ(s->imgRight->pixmap().cacheKey(), before);
  }

  ui::ScriptedMessages boxes;
};

TEST_F(FoundationFigure, AContinuousFootingEditedThroughTheEditorAndClosingStoresTheGrid) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, "
               "右端部記号寸法, 左端部底差, ＳＥＱ) VALUES (4, 'B9', 'FG1     ', ' 1', 'X1          ', 'C', 'F1      ', "
               "' 6000', 'F', '    1500', ' 50', '  10'), (9, 'B9', 'F3      ', ' 1', 'Y1          ', ' ', '        ', "
               "'     ', ' ', '        ', '   ', '  20')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("基礎拾い"), "admin");
  EXPECT_EQ(s->spdTName->rowCount(), 20);
  EXPECT_EQ(s->spdTName->text(1, 5), QStringLiteral("G:連続基礎          G"));
  EXPECT_EQ(s->spdTName->text(2, 5), QStringLiteral(":独立基礎          2"));
  EXPECT_EQ(s->cmbLPType->currentIndex(), 0);
  EXPECT_EQ(box(s, "txtCoreSize")->text(), QStringLiteral("6000"));
  tests::saveScreenshot(*s, "foundation_figure_continuous");
  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
  EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
  EXPECT_TRUE(tests::cutButtons(*s).empty());
  // The sloped footing: its upper face is the list's (pale yellow) until typed.
  s->spdTName->setActiveCell({2, 2});
  EXPECT_EQ(s->txtShortSide2->text(), QStringLiteral("1000"));
  EXPECT_EQ(s->txtShortSide2->palette().color(QPalette::Base), QColor(255, 255, 128));
  tests::saveScreenshot(*s, "foundation_figure_isolated");
  s->txtShortSide2->selectAll();
  typeInto(s->txtShortSide2, QStringLiteral("900"));
  box(s, "txtFloor")->setFocus();
  EXPECT_EQ(s->txtShortSide2->palette().color(QPalette::Base), QColor(Qt::white));
  // A new row typed into the third grid row.
  s->spdTName->setActiveCell({3, 2});
  typeInto(box(s, "txtMark"), QStringLiteral("F1"));  // as the list has it: a mark keeps its case
  typeInto(box(s, "txtFloor"), QStringLiteral("1"));
  box(s, "txtNumber")->setFocus();
  EXPECT_EQ(s->spdTName->text(3, 5), QStringLiteral("B:独立基礎          B"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H1_Sub")));
  EXPECT_EQ(column("キー"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column("左端部底差"), (std::vector<std::string>{"   ", "   ", "   "}));
  EXPECT_EQ(column("右端部記号寸法"), (std::vector<std::string>{"    1500", "        ", "        "}));
  EXPECT_EQ(column("勾配基礎短辺"), (std::vector<std::string>{"     ", "  900", "     "}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"FG1     ", "F3      ", "F1      "}));
  EXPECT_EQ(column("階"), (std::vector<std::string>{" 1", " 1", " 1"}));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  10", "  20", "    "}));
  EXPECT_EQ(lockHolder("基礎拾い"), "");
  EXPECT_EQ(buttons.back(), "H1:0");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// An end without a connecting footing (F) takes its dimension, digits only, right-aligned in
// eight; another end takes the connecting footing's mark as typed, case kept.
TEST_F(FoundationFigure, AnEndMarkIsADimensionForTypeFAndAMarkOtherwise) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, "
               "右端部記号寸法, ＳＥＱ) VALUES (4, 'B9', 'FG1     ', ' 1', 'X1          ', 'C', 'F1      ', ' 6000', 'F', "
               "'    1500', '  10')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::TextBox* right = box(s, "txtRPMark");
  ui::TextBox* left = box(s, "txtLPMark");
  right->selectAll();
  for (const char* refused : {"a", "-"})
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「%1」は入力できません。\nこの欄には数字・空白を入力して下さい。").arg(QString::fromUtf8(refused))});
  typeInto(right, QStringLiteral("12a 0-0"));
  EXPECT_EQ(right->text(), QStringLiteral("12 00")) << "letters and signs refused at an end of type F";
  right->selectAll();
  typeInto(right, QStringLiteral("1200"));
  left->setFocus();
  left->selectAll();
  ui::typeText(QStringLiteral("f2"), left);
  box(s, "txtCoreSize")->setFocus();
  EXPECT_EQ(left->text(), QStringLiteral("f2"));  // a mark as typed, its case kept
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("右端部記号寸法"), (std::vector<std::string>{"    1200"}));
  EXPECT_EQ(column("左端部記号寸法"), (std::vector<std::string>{"f2      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Each end's mark caption and unit follow that end's type alone: an end without a connecting
// footing (F) reads an end dimension in mm, every other type a connecting footing's mark. The
// row shown again shows the captions of its own types; the mark typed is left as it is.
TEST_F(FoundationFigure, EachEndsMarkCaptionFollowsItsOwnEndType) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 左端部タイプ, 左端部記号寸法, 右端部タイプ, 右端部記号寸法, 芯寸法) "
               "VALUES (1, 'B9', 'FG1     ', ' 1', 'F', '    1500', 'C', 'F1      ', ' 6000'), "
               "(2, 'B9', 'FG1     ', ' 1', 'C', 'F1      ', 'F', '     900', ' 6000')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const QString mark = QStringLiteral("接続基礎記号 Ｆ"), dimension = QStringLiteral("     端部寸法"), mm = QStringLiteral("㎜");
  struct EndLabels {
    QComboBox* type;
    QLabel* caption;
    QLabel* unit;
    QLabel* formwork;
    QLabel* otherCaption;
  };
  s->spdTName->setFocus();  // no end box is left on the way
  const EndLabels ends[] = {{s->cmbLPType, s->lblLMarkSize, s->lblLMarkSize2, s->lblLKatawaku, s->lblRMarkSize},
                            {s->cmbRPType, s->lblRMarkSize, s->lblRMarkSize2, s->lblRKatawaku, s->lblLMarkSize}};
  // The first row as opened: left F, right C.
  EXPECT_EQ(s->lblLMarkSize->text(), dimension);
  EXPECT_EQ(s->lblLMarkSize2->text(), mm);
  EXPECT_EQ(s->lblRMarkSize->text(), mark);
  EXPECT_EQ(s->lblRMarkSize2->text(), QString());
  EXPECT_FALSE(s->lblLKatawaku->isVisibleTo(s));
  EXPECT_TRUE(s->lblRKatawaku->isVisibleTo(s));
  tests::saveScreenshot(*s, "foundation_figure_end_captions");
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  const struct {
    int item;
    QString caption, unit;
    bool formwork;
  } cases[] = {{0, mark, {}, true}, {1, mark, {}, true}, {2, mark, {}, false}, {3, dimension, mm, false},
               {0, mark, {}, true}};
  for (int side = 0; side < 2; ++side) {
    const EndLabels& e = ends[side];
    for (const auto& c : cases) {
      const QString other = e.otherCaption->text();
      e.type->setCurrentIndex(c.item);
      emit e.type->activated(c.item);
      EXPECT_EQ(e.caption->text(), c.caption) << side << " " << c.item;
      EXPECT_EQ(e.unit->text(), c.unit) << side << " " << c.item;
      EXPECT_EQ(e.formwork->isVisibleTo(s), c.formwork) << side << " " << c.item;
      EXPECT_EQ(e.otherCaption->text(), other) << "the other end keeps its caption";
    }
  }
  // Both ends now C; the mark fields and the row's marks are as they were (the store aligns
  // them by the type later).
  EXPECT_EQ(box(s, "txtLPMark")->text(), QStringLiteral("1500"));
  EXPECT_EQ(box(s, "txtRPMark")->text(), QStringLiteral("F1"));
  EXPECT_EQ(s->rows()[0].record.value(ff::foundationSheet(), "左端部記号寸法"), "    1500");
  // The second row shows its own types' captions.
  s->spdTName->setActiveCell({2, 2});
  EXPECT_EQ(s->lblLMarkSize->text(), mark);
  EXPECT_EQ(s->lblLMarkSize2->text(), QString());
  EXPECT_EQ(s->lblRMarkSize->text(), dimension);
  EXPECT_EQ(s->lblRMarkSize2->text(), mm);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("左端部タイプ"), (std::vector<std::string>{"C", "C"}));
  EXPECT_EQ(column("右端部タイプ"), (std::vector<std::string>{"C", "F"}));
  EXPECT_EQ(column("左端部記号寸法"), (std::vector<std::string>{"1500    ", "F1      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 切り取り and 行削除 keep the grid's rows (blank rows come in at its end), 行挿入 adds the rows it
// inserts, 行追加 twenty.
TEST_F(FoundationFigure, RowCommandsKeepTheGridsRowsAndAddTwenty) {
  records(20);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->spdTName->rowCount(), 40);
  s->addRows();
  EXPECT_EQ(s->spdTName->rowCount(), 60);
  s->spdTName->select(ui::Block::rows(3, 5));
  s->cutRows();
  EXPECT_EQ(s->spdTName->rowCount(), 60);
  EXPECT_EQ(s->spdTName->text(17, 7), QStringLiteral("  30"));
  EXPECT_EQ(s->spdTName->text(60, 1), QStringLiteral("60"));
  s->spdTName->select(ui::Block::rows(1, 1));
  s->insertCopiedRows();
  EXPECT_EQ(s->spdTName->rowCount(), 63);
  EXPECT_EQ(s->spdTName->text(1, 7), QString());  // a copy is a new row
  EXPECT_EQ(s->spdTName->text(4, 7), QStringLiteral("  11"));
  s->spdTName->select(ui::Block::rows(11, 50));
  boxes.expect({QStringLiteral("基礎拾い　通り名一覧"), QStringLiteral("11行目から50行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  s->deleteRows();
  EXPECT_EQ(s->spdTName->rowCount(), 63);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("12")));
  EXPECT_EQ(s->currentRow(), 5);
  // A SEQ no row holds moves nothing.
  EXPECT_FALSE(s->Seq_Find(QStringLiteral("13")));
  EXPECT_EQ(s->currentRow(), 5);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(count(), 10);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Every row command but 行追加 and 行挿入(ｺﾋﾟｰ) ends on the row shown before it, at its place: that
// row alone is selected and active and the editor shows what stands there now (after an insert, a
// row put in before the block); 行削除 gives the grid the focus, answered either way. Here the
// block begins at the shown row, where 行挿入(ｺﾋﾟｰ) ends too.
TEST_F(FoundationFigure, RowCommandsEndOnTheShownRowsPlaceAloneSelected) {
  records(8);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->spdTName->select(ui::Block::rows(1, 3));
  s->copyRows();  // three rows to insert
  const struct {
    const char* command;
    int rows;         // the grid's rows after it
    QString seq;      // the SEQ the editor shows after it
    bool gridFocus;
  } cases[] = {{"行挿入(空白)", 23, QString(), false}, {"コピー", 20, QStringLiteral("15"), false},
               {"切り取り", 20, QStringLiteral("18"), false}, {"行挿入(ｺﾋﾟｰ)", 23, QString(), false},
               {"行削除 Yes", 20, QStringLiteral("18"), true}, {"行削除 No", 20, QStringLiteral("15"), true}};
  for (const auto& c : cases) {
    s->spdTName->setActiveCell({5, 2});
    s->spdTName->select(ui::Block::rows(5, 7));
    box(s, "txtTName")->setFocus();
    const std::string command = c.command;
    if (command == "行挿入(空白)") s->insertBlankRows();
    else if (command == "コピー") s->copyRows();
    else if (command == "切り取り") s->cutRows();
    else if (command == "行挿入(ｺﾋﾟｰ)") s->insertCopiedRows();
    else {
      boxes.expect({QStringLiteral("基礎拾い　通り名一覧"), QStringLiteral("5行目から7行目までを削除します。よろしいですか？"),
                    ui::Icon::Question, ui::Buttons::YesNo},
                   command == "行削除 Yes" ? ui::Answer::Yes : ui::Answer::No);
      s->deleteRows();
    }
    EXPECT_EQ(s->spdTName->rowCount(), c.rows) << c.command;
    EXPECT_EQ(s->currentRow(), 5) << c.command;
    EXPECT_EQ(s->spdTName->activeCell().row, 5) << c.command;
    const auto sel = s->spdTName->selections();
    ASSERT_EQ(sel.size(), 1u) << c.command;
    EXPECT_TRUE(sel[0].wholeRows() && sel[0].top == 5 && sel[0].bottom == 5) << c.command;
    EXPECT_EQ(s->lblSeq->text(), c.seq) << c.command;
    if (c.gridFocus) {
      EXPECT_TRUE(s->spdTName->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == s->spdTName)
          << c.command;
    }
    // The eight records again for the next case.
    ASSERT_TRUE(closeScreen(s));
    project.exec("DELETE FROM 基礎拾い");
    records(8);
    s = openFigure();
    ASSERT_TRUE(s);
    s->spdTName->select(ui::Block::rows(1, 3));
    s->copyRows();
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 行挿入(ｺﾋﾟｰ) ends on the first row of the block it was pressed on, not on the row shown before:
// rows picked by a click on row 5 and a shift-click on row 7 (row 7 shown) get the copies at 5, and
// the editor shows the first copy; pressed again, the copies go in above the first ones.
TEST_F(FoundationFigure, InsertingCopiesEndsOnTheFirstPickedRow) {
  records(8);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QTableView* view = s->spdTName->view();
  const auto at = [view](int r, int c) { return view->visualRect(view->model()->index(r - 1, c - 1)).center(); };
  const auto click = [&](int r, Qt::KeyboardModifiers m) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, m, at(r, 2));
    QApplication::processEvents();
  };
  QPushButton* paste = s->findChild<QPushButton*>(QStringLiteral("cmdPast"));
  ASSERT_TRUE(paste);
  s->spdTName->setFocus();
  click(1, Qt::NoModifier);
  click(2, Qt::ShiftModifier);
  s->findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();  // rows 1 and 2 (SEQ 11, 12)
  click(5, Qt::NoModifier);
  click(7, Qt::ShiftModifier);
  ASSERT_EQ(s->currentRow(), 7) << "the shift-clicked row is shown";
  const auto seqs = [s](int from, int to) {
    std::vector<QString> out;
    for (int r = from; r <= to; ++r) out.push_back(s->spdTName->text(r, 7).trimmed());
    return out;
  };
  // Each press: the grid's SEQ from row 5 on, and the first copy shown, alone selected.
  const struct {
    std::vector<QString> seqFrom5;
  } presses[] = {{{QString(), QString(), QStringLiteral("15"), QStringLiteral("16")}},
                 {{QString(), QString(), QString(), QString(), QStringLiteral("15")}}};
  for (std::size_t press = 0; press < std::size(presses); ++press) {
    paste->click();
    const auto& p = presses[press];
    EXPECT_EQ(seqs(5, 5 + int(p.seqFrom5.size()) - 1), p.seqFrom5) << press;
    EXPECT_EQ(s->currentRow(), 5) << press;
    EXPECT_EQ(s->spdTName->activeCell().row, 5) << press;
    EXPECT_EQ(s->spdTName->selections(), (std::vector<ui::Block>{ui::Block::rows(5, 5)})) << press;
    EXPECT_EQ(s->lblSeq->text(), QString()) << press << " the first copy, without a SEQ";
    EXPECT_EQ(s->spdTName->text(5, 4), QStringLiteral("F1      ")) << press;
  }
  EXPECT_EQ(seqs(1, 4), (std::vector<QString>{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                             QStringLiteral("14")}));
  tests::saveScreenshot(*s, "foundation_figure_copies_inserted");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(count(), 12);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The editor's keys: 通り名 raised, the marks as typed, the storeys digits and B F P only, ID and
// the beam widths digits without the blank.
TEST_F(FoundationFigure, TheEditorsBoxesTakeTheirKeys) {
  records(1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  tests::expectBoxTyping(*s, boxes, {{"txtTName", "x1a", "X1A"}, {"txtFloor", "r", "", 1}, {"txtFloor", "b1", "B1"}});
  // A changed storey is looked up as it is left.
  boxes.expect({QStringLiteral("基礎拾い　拾い情報"), QString(), ui::Icon::Exclamation});
  tests::expectBoxTyping(*s, boxes, {{"shukeiKaiText", "rp", "P", 1}, {"idText", "1 2", "12", 1},
                                      {"txtHarihaba", "4 5", "45", 1}, {"txtNumber", "1 2", "1 2"}});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A stored row without a mark (or a storey) holds blanks there: giving it its storey (or mark)
// is a new row's first key, with nothing to look up yet, as on a row typed afresh.
TEST_F(FoundationFigure, AStoredRowsBlankMarkOrStoreyIsNothingToLookUp) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, 台数) VALUES (1, 'B9', '        ', '  ', 'X1          ', '  2'), "
               "(2, 'B9', '        ', '  ', 'X2          ', '  3')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const struct {
    int row;
    const char* box;
    const char* typed;
    int column;
    const char* stored;
  } cases[] = {{1, "txtFloor", "1", 2, " 1"}, {2, "txtMark", "F1", 4, "F1      "}};
  for (const auto& c : cases) {
    s->spdTName->setActiveCell({c.row, 2});
    typeInto(box(s, c.box), QString::fromUtf8(c.typed));
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, box(s, c.box));
    EXPECT_EQ(s->spdTName->text(c.row, c.column), QString::fromUtf8(c.stored)) << c.box;
    EXPECT_EQ(s->spdTName->text(c.row, 5), QString()) << c.box;
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();  // nothing said
}

// The rows are typed in the editor only: the grid's cells take no keys. The editor's boxes select
// their whole text when they get the focus, by the mouse too; 通り名 and the mark keep the blanks
// typed before them.
TEST_F(FoundationFigure, TheGridTakesNoTypingAndTheBoxesSelectTheirText) {
  records(1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (int col = 2; col <= 7; ++col) {
    const QString before = s->spdTName->text(1, col);
    s->spdTName->setActiveCell({1, col});
    s->spdTName->view()->setFocus();
    QTest::keyClicks(s->spdTName->view(), QStringLiteral("9a"));
    QTest::keyClick(s->spdTName->view(), Qt::Key_Return);
    EXPECT_EQ(s->spdTName->text(1, col), before) << col;
  }
  EXPECT_EQ(s->rows()[0].record.value(ff::foundationSheet(), "台数"), "  1");
  for (const char* name : {"txtTName", "txtFloor", "txtMark", "txtNumber", "shukeiKaiText", "idText"}) {
    ui::TextBox* b = box(s, name);
    ASSERT_TRUE(b) << name;
    s->spdTName->setFocus();
    const QString was = b->text();
    b->setText(QStringLiteral("12"));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() - 4, b->height() / 2));
    EXPECT_TRUE(b->hasFocus()) << name;
    EXPECT_EQ(b->selectedText(), QStringLiteral("12")) << name;
    b->setText(was);
  }
  s->spdTName->setFocus();
  s->spdTName->setActiveCell({2, 2});
  typeInto(box(s, "txtTName"), QStringLiteral(" a1"));
  typeInto(box(s, "txtMark"), QStringLiteral(" F1"));
  box(s, "txtNumber")->setFocus();
  EXPECT_EQ(box(s, "txtTName")->text(), QStringLiteral(" A1"));
  EXPECT_EQ(s->spdTName->text(2, 3), QStringLiteral(" A1         "));
  boxes.expect({QStringLiteral("基礎拾い　拾い情報"), QString(), ui::Icon::Exclamation});  // " F1" is no mark of the list
  box(s, "txtFloor")->setFocus();
  typeInto(box(s, "txtFloor"), QStringLiteral("1"));
  box(s, "txtNumber")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"            ", " A1         "}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"F1      ", " F1     "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A continuous footing's ends are of a type: a row without one shows 中柱 at both ends and is
// stored so; an isolated footing stores none.
TEST_F(FoundationFigure, AContinuousFootingWithoutEndTypesTakesCentreColumns) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 芯寸法, ＳＥＱ) VALUES (1, 'B9', 'FG1     ', ' 1', ' 5000', '  10'), "
               "(2, 'B9', 'F1      ', ' 1', '     ', '  11')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cmbLPType->currentText(), QStringLiteral("C 中柱"));
  EXPECT_EQ(s->cmbRPType->currentText(), QStringLiteral("C 中柱"));
  EXPECT_EQ(s->cmbLPType->count(), 4);
  EXPECT_TRUE(s->lblLKatawaku->isVisibleTo(s));
  s->spdTName->setActiveCell({2, 2});
  settle();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("左端部タイプ"), (std::vector<std::string>{"C", " "}));
  EXPECT_EQ(column("右端部タイプ"), (std::vector<std::string>{"C", " "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The SEQ search takes the first row holding the SEQ exactly: a SEQ two rows hold goes to the
// upper, one below a row's goes nowhere.
TEST_F(FoundationFigure, TheSeqSearchTakesTheFirstRowOfThatSeq) {
  records(4);
  project.exec("UPDATE 基礎拾い SET ＳＥＱ = '  12' WHERE キー = 12");  // rows 2 and 4 hold 12
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("12")));
  EXPECT_EQ(s->currentRow(), 2);
  EXPECT_EQ(s->spdTName->activeCell().col, 7);
  s->spdTName->setActiveCell({3, 2});
  EXPECT_FALSE(s->Seq_Find(QStringLiteral("14")));
  EXPECT_EQ(s->spdTName->activeCell().row, 3);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A store shows its progress under the grid, in steps of 5 % by the grid's rows, under the busy
// pointer; the bar is hidden and back at 0 when the store ends. 上書 and closing alike.
TEST_F(FoundationFigure, AStoreShowsItsProgressUnderTheBusyPointer) {
  records(3);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* bar = s->findChild<QProgressBar*>(QStringLiteral("PBAR"));
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isVisibleTo(s));
  std::vector<int> shown;
  bool busy = true, visible = true;
  QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
    if (v <= 0) return;
    shown.push_back(v);
    busy = busy && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    visible = visible && bar->isVisibleTo(s);
  });
  std::vector<int> expected;
  for (int p = 5; p <= 100; p += 5) expected.push_back(p);  // 20 grid rows
  EXPECT_TRUE(s->overwrite());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(busy);
  EXPECT_TRUE(visible);
  EXPECT_FALSE(bar->isVisibleTo(s));
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(QApplication::overrideCursor());
  shown.clear();
  s->addRows();  // 40 rows: every other one moves the bar
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(count(), 3);
}

TEST_F(FoundationFigure, AFailedStoreKeepsTheScreenTheTableAndTheLock) {
  records(2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 基礎拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
  EXPECT_FALSE(s->requestClose());
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H1_Sub")));
  EXPECT_EQ(column("キー"), (std::vector<std::string>{"3", "6"}));
  EXPECT_EQ(lockHolder("基礎拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(s->switchToTable());
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H1")));
  EXPECT_EQ(lockHolder("基礎拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 1), 0);
  EXPECT_EQ(column("キー"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FoundationFigure, ThePopUpGivesTheListsUpperFaceBackAndTheRefreshReadsTheListAnew) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 勾配基礎短辺, ＳＥＱ) VALUES (5, 'B9', 'F3      ', ' 1', '  900', '  30'), "
               "(8, 'B9', 'FG1     ', ' 1', NULL, '  10')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->txtShortSide2->text(), QStringLiteral("900"));
  EXPECT_EQ(s->txtShortSide2->palette().color(QPalette::Base), QColor(Qt::white));
  const QString item = QStringLiteral("基礎リストデータ更新");
  const QStringList edit = {QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)")};
  EXPECT_EQ(popUp(box(s, "txtFloor")), edit + QStringList{QStringLiteral("~") + item});
  EXPECT_EQ(popUp(s->txtShortSide2, item), edit + QStringList{item});
  EXPECT_EQ(s->txtShortSide2->text(), QStringLiteral("1000"));
  EXPECT_EQ(s->txtShortSide2->palette().color(QPalette::Base), QColor(255, 255, 128));
  // Passing through the box keeps the list's value.
  s->txtShortSide2->setFocus();
  box(s, "txtFloor")->setFocus();
  EXPECT_EQ(s->txtShortSide2->palette().color(QPalette::Base), QColor(255, 255, 128));
  // A list edit not yet written by its open sheet: the refresh has the sheet write it first.
  for (const auto& c : estimator::shell::lookups::storeyColumns())
    project.exec("UPDATE 階基準 SET \"" + std::string(c.column) + "\" = '' WHERE \"" + c.column + "\" IS NULL");
  int owner = 0;
  estimator::shell::lookups::loadedListSheets().add("Frm_L1", &owner, [&] {
    project.exec("UPDATE 基礎リスト SET 形状コード = 'H' WHERE 記号 = 'FG1     '");
    return true;
  });
  s->refreshFromList();
  estimator::shell::lookups::loadedListSheets().remove(&owner);
  EXPECT_EQ(s->spdTName->text(2, 5), QStringLiteral("H:連続基礎          H"));
  // SEQ renumbered in the table and the grid: the grid is stored first.
  EXPECT_TRUE(s->Conv_SeqReNo());
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"   1", "   2"}));
  EXPECT_EQ(column("勾配基礎短辺"), (std::vector<std::string>{"     ", "     "}));
  EXPECT_EQ(s->spdTName->text(2, 7), QStringLiteral("   2"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"   1", "   2"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FoundationFigure, RowsFromTheFigureScreenSurviveTheSheetUnchanged) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, "
               "右端部記号寸法, ＳＥＱ, 行色属性) VALUES (1, 'B9', 'FG1     ', ' 1', 'X1          ', 'C', 'F1      ', ' 6000', "
               "'F', '    1500', '  10', 255), (2, 'B9', 'F3      ', ' 1', 'Y1          ', ' ', '        ', '     ', ' ', "
               "'        ', '  20', NULL)");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->spdTName->setActiveCell({2, 2});
  s->txtShortSide2->selectAll();
  typeInto(s->txtShortSide2, QStringLiteral("900"));
  typeInto(box(s, "txtNumber"), QStringLiteral("2"));
  box(s, "txtFloor")->setFocus();
  s->spdTName->setActiveCell({3, 2});
  typeInto(box(s, "txtMark"), QStringLiteral("F1"));
  typeInto(box(s, "txtFloor"), QStringLiteral("1"));
  box(s, "txtNumber")->setFocus();
  ASSERT_TRUE(closeScreen(s));
  const auto& b9 = sheetOf(estimator::takeoff::SheetId::B9);
  const auto before = expectTableSaveKeeps(estimator::takeoff::SheetId::B9);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[1].value(b9, "勾配基礎短辺"), "  900");
  EXPECT_EQ(before[0].colour, 255);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FoundationFigure, AStoreyOrMarkNotInTheListIsSaidAndKept) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階) VALUES (1, 'B9', 'F1      ', ' 1'), (2, 'B9', NULL, ' 1')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const QString title = QStringLiteral("基礎拾い　拾い情報");
  // A new row: nothing is looked up until storey and mark are both there.
  s->spdTName->setActiveCell({3, 2});
  typeInto(box(s, "txtFloor"), QStringLiteral("1"));
  typeInto(box(s, "txtMark"), QStringLiteral("F1"));
  box(s, "txtTName")->setFocus();
  EXPECT_EQ(s->spdTName->text(3, 5), QStringLiteral("B:独立基礎          B"));
  // A mark the list lacks: said with both texts trimmed, kept, the shape cleared.
  s->spdTName->setActiveCell({1, 2});
  box(s, "txtMark")->selectAll();
  boxes.expect({title, QStringLiteral("階：1、記号：F9のリストが登録されていません。"), ui::Icon::Exclamation});
  typeInto(box(s, "txtMark"), QStringLiteral("F9"));
  box(s, "txtTName")->setFocus();
  EXPECT_EQ(s->spdTName->text(1, 4), QStringLiteral("F9      "));
  EXPECT_EQ(s->spdTName->text(1, 5), QString());
  // A storey changed on a row without a mark looks up a blank mark; the storey as it is stored.
  s->spdTName->setActiveCell({2, 2});
  box(s, "txtFloor")->selectAll();
  boxes.expect({title, QStringLiteral("階： 2、記号：のリストが登録されていません。"), ui::Icon::Exclamation});
  typeInto(box(s, "txtFloor"), QStringLiteral("2"));
  box(s, "txtTName")->setFocus();
  EXPECT_EQ(s->spdTName->text(2, 2), QStringLiteral(" 2"));
  // An empty list says so.
  project.exec("DELETE FROM 基礎リスト");
  for (const auto& c : estimator::shell::lookups::storeyColumns())
    project.exec("UPDATE 階基準 SET \"" + std::string(c.column) + "\" = '' WHERE \"" + c.column + "\" IS NULL");
  s->refreshFromList();
  s->spdTName->setActiveCell({3, 2});
  box(s, "txtMark")->selectAll();
  boxes.expect({title, QStringLiteral("基礎リストが未登録です。"), ui::Icon::Exclamation});
  typeInto(box(s, "txtMark"), QStringLiteral("F2"));
  box(s, "txtTName")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"F9      ", "        ", "F2      "}));
  EXPECT_EQ(column("階"), (std::vector<std::string>{" 1", " 2", " 1"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 保護 marks the selected rows red with "255" in the hidden mark column, 解除 paints them pale
// yellow without it; the mark travels with its row through rows inserted later and is stored as
// 行色属性, so the plan import's "保護データを残して取り込み" keeps that row only.
TEST_F(FoundationFigure, ProtectedRowsAreStoredAndTheImportKeepsThem) {
  records(4);
  project.exec("UPDATE 基礎拾い SET 行色属性 = 65535 WHERE キー = 12");  // a colour of the table screen
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int mark = 8;
  const QColor red(255, 0, 0), paleYellow(255, 255, 192);
  struct Step {
    bool protect;
    int first, last;
    std::vector<QString> marks;  // rows 1 to 4 after the step
    std::vector<QColor> colours;
  };
  const std::vector<Step> steps = {
      {true, 2, 3, {{}, "255", "255", "65535"}, {Qt::white, red, red, Qt::white}},
      {false, 3, 4, {{}, "255", {}, {}}, {Qt::white, red, paleYellow, paleYellow}},
      {true, 1, 1, {"255", "255", {}, {}}, {red, red, paleYellow, paleYellow}},
      {false, 1, 1, {{}, "255", {}, {}}, {paleYellow, red, paleYellow, paleYellow}},
  };
  for (const Step& step : steps) {
    s->spdTName->select(ui::Block::rows(step.first, step.last));
    s->findChild<QPushButton*>(step.protect ? QStringLiteral("cmdProtect") : QStringLiteral("cmdRelease"))->click();
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(s->spdTName->text(r, mark), step.marks[std::size_t(r - 1)]) << step.first << " row " << r;
      EXPECT_EQ(s->spdTName->backColour(r, 3), step.colours[std::size_t(r - 1)]) << step.first << " row " << r;
    }
  }
  tests::saveScreenshot(*s, "foundation_figure_protected");
  // A row typed in before them: the protected one is the third now.
  s->spdTName->select(ui::Block::rows(1, 1));
  s->insertBlankRows();
  typeInto(box(s, "txtFloor"), QStringLiteral("1"));
  typeInto(box(s, "txtMark"), QStringLiteral("F1"));
  box(s, "txtNumber")->setFocus();
  EXPECT_EQ(s->spdTName->text(3, mark), QStringLiteral("255"));
  EXPECT_EQ(s->spdTName->backColour(3, 3), red);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"", "", "255", "", ""}));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"    ", "  11", "  12", "  13", "  14"}));
  namespace pi = estimator::takeoff::plan_import;
  pi::clearElement(project, pi::clearingElement(1, -1), pi::ClearMode::KeepProtected);
  EXPECT_EQ(column("キー"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  12"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The shown row is the selected one when nothing else was picked: at opening, after a SEQ
// search and after a move with the arrow keys, 保護 and 解除 act on it.
TEST_F(FoundationFigure, ProtectActsOnTheShownRowWhenNoOtherIsPicked) {
  records(4);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int mark = 8;
  const QColor red(255, 0, 0);
  auto* protect = s->findChild<QPushButton*>(QStringLiteral("cmdProtect"));
  protect->click();
  EXPECT_EQ(s->spdTName->text(1, mark), QStringLiteral("255"));
  EXPECT_EQ(s->spdTName->backColour(1, 3), red);
  ASSERT_TRUE(s->Seq_Find(QStringLiteral("13")));
  protect->click();
  EXPECT_EQ(s->spdTName->text(3, mark), QStringLiteral("255"));
  s->spdTName->view()->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->spdTName->view());
  ASSERT_EQ(s->currentRow(), 4);
  protect->click();
  EXPECT_EQ(s->spdTName->text(4, mark), QStringLiteral("255"));
  EXPECT_EQ(s->spdTName->text(2, mark), QString());
  s->findChild<QPushButton*>(QStringLiteral("cmdRelease"))->click();
  EXPECT_EQ(s->spdTName->text(4, mark), QString());
  EXPECT_EQ(s->spdTName->text(3, mark), QStringLiteral("255"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"255", "", "255", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows and the Page keys grows the grid's block of whole rows from the row it was
// picked on, the editor showing the block's first row; 保護, 解除 and the row commands then take
// the block. The keys without Shift move to a row and show it alone.
TEST_F(FoundationFigure, ShiftWithTheArrowsGrowsTheBlockOfRows) {
  records(8);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QWidget* grid = s->spdTName->view();
  grid->setFocus();
  const auto pick = [s](int row) {
    s->spdTName->setActiveCell({row, 2});
    s->spdTName->select(ui::Block::rows(row, row));
  };
  const struct {
    int from;
    std::vector<Qt::Key> keys;
    int top, bottom;  // the block after them
  } cases[] = {
      {2, {Qt::Key_Down, Qt::Key_Down}, 2, 4},
      {5, {Qt::Key_Up}, 4, 5},
      {3, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, 3, 4},
      {6, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    pick(c.from);
    for (const Qt::Key k : c.keys) ui::pressKey(k, Qt::ShiftModifier, grid);
    settle();
    EXPECT_EQ(s->spdTName->selections(), (std::vector<ui::Block>{ui::Block::rows(c.top, c.bottom)}));
    EXPECT_EQ(s->currentRow(), c.top);
    EXPECT_EQ(s->lblSeq->text(), QString::number(10 + c.top));
  }
  // The Page keys pick on by a page.
  pick(1);
  ui::pressKey(Qt::Key_PageDown, Qt::ShiftModifier, grid);
  settle();
  const int end = s->spdTName->activeCell().row;
  EXPECT_GT(end, 2);
  EXPECT_EQ(s->spdTName->selections(), (std::vector<ui::Block>{ui::Block::rows(1, end)}));
  EXPECT_EQ(s->currentRow(), 1);
  // Without Shift a key moves to the next row and shows it.
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, grid);
  settle();
  EXPECT_EQ(s->currentRow(), end + 1);

  // 保護 and 行削除 take the block the keys picked.
  pick(2);
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, grid);
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, grid);
  settle();
  tests::saveScreenshot(*s, "foundation_figure_keyboard_block");
  s->findChild<QPushButton*>(QStringLiteral("cmdProtect"))->click();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(s->spdTName->text(r, 8), r >= 2 && r <= 4 ? QStringLiteral("255") : QString()) << r;
  boxes.expect({QStringLiteral("基礎拾い　通り名一覧"), QStringLiteral("2行目から4行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  s->deleteRows();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  11", "  15", "  16", "  17", "  18"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The formwork kinds and structure divisions are the project's chosen ones, each list with a
// blank item first: a stored kind shows the item of its first character, a division the item of
// its number; choosing writes the kind's character or the division's number (blank: nothing).
// The shape choice stays hidden, its text shown beside 形状; the connection formwork of an end
// shows only against a column (C, D).
TEST_F(FoundationFigure, FormworkKindsAndDivisionsAreLists) {
  project.exec("DELETE FROM 物件概要３型枠");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通型枠', 1), ('2', '打放し', 1), "
               "('3', '曲面', 0)");
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, '増築', 1), "
               "(3, '別棟', 0)");
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 型枠種別１, 型枠種別２, 躯体区分, 左端部タイプ, 右端部タイプ, "
               "左端部小口型枠種別, 右端部小口型枠躯体区分) VALUES (1, 'B9', 'FG1     ', ' 1', '2', '9', ' 2', 'C', 'E', '1', ' 1')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto combo = [&](const QString& name) { return s->findChild<QComboBox*>(name); };
  ASSERT_TRUE(combo(QStringLiteral("cmbKatawaku(0)")));
  EXPECT_EQ(combo(QStringLiteral("cmbKatawaku(0)"))->count(), 3);
  EXPECT_EQ(combo(QStringLiteral("cmbKatawaku(0)"))->itemText(1), QStringLiteral("1:普通型枠"));
  EXPECT_EQ(combo(QStringLiteral("cmbSkeleton"))->itemText(2), QStringLiteral("2:増築"));
  struct Shown {
    const char* name;
    int index;
  };
  for (const Shown& c : {Shown{"cmbKatawaku(0)", 2}, Shown{"cmbKatawaku(1)", -1}, Shown{"cmbKatawaku(2)", -1},
                         Shown{"cmbSkeleton", 2}, Shown{"cmbKatawaku(8)", 1}, Shown{"cmbSkeletonJt(0)", -1},
                         Shown{"cmbSkeletonJt(1)", 1}})
    EXPECT_EQ(combo(QString::fromUtf8(c.name))->currentIndex(), c.index) << c.name;
  EXPECT_FALSE(s->cmbStyle->isVisibleTo(s));
  EXPECT_EQ(s->lblStyle->text(), QStringLiteral("G:連続基礎"));
  EXPECT_TRUE(combo(QStringLiteral("cmbKatawaku(8)"))->isVisibleTo(s));
  EXPECT_FALSE(combo(QStringLiteral("cmbKatawaku(9)"))->isVisibleTo(s));
  tests::saveScreenshot(*s, "foundation_figure_lists");
  EXPECT_TRUE(tests::cutButtons(*s).empty());
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  struct Choose {
    const char* name;
    int index;
  };
  for (const Choose& c : {Choose{"cmbKatawaku(1)", 1}, Choose{"cmbKatawaku(0)", 0}, Choose{"cmbSkeleton", 1},
                          Choose{"cmbSkeletonJt(0)", 2}, Choose{"cmbKatawaku(8)", 2}}) {
    QComboBox* b = combo(QString::fromUtf8(c.name));
    b->setCurrentIndex(c.index);
    emit b->activated(c.index);
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("型枠種別１"), std::vector<std::string>{" "});
  EXPECT_EQ(column("型枠種別２"), std::vector<std::string>{"1"});
  EXPECT_EQ(column("躯体区分"), std::vector<std::string>{" 1"});
  EXPECT_EQ(column("左端部小口型枠躯体区分"), std::vector<std::string>{" 2"});
  EXPECT_EQ(column("左端部小口型枠種別"), std::vector<std::string>{"2"});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace

namespace {

// The pictures' folder (ZuPath) of the screen: the ends' pictures are written into it where
// missing. A continuous footing shows its ends' pictures and the note on the faces, an isolated
// one its shape's face picture; a missing end picture is said and the one shown stays. Enter
// runs by what the row shows.
TEST_F(FoundationFigure, EndAndFacePicturesAndTheEnterOrder) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("b9_pictures_" + std::to_string(QCoreApplication::applicationPid())) / "GIF2";
  std::filesystem::remove_all(folder.parent_path());
  ff::screens::registerScreens([folder] { return folder; });
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 左端部タイプ, 右端部タイプ, 芯寸法) VALUES "
               "(1, 'B9', 'FG1     ', ' 1', 'C', 'F', ' 6000'), (2, 'B9', 'F1      ', ' 1', ' ', ' ', '     ')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const char* name : {"lC.gif", "lD.gif", "lE.gif", "lF.gif", "rC.gif", "rD.gif", "rE.gif", "rF.gif"})
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  ASSERT_EQ(s->KataStyle.size(), 8u);
  const auto facesShown = [&] {
    std::vector<int> out;
    for (int n = 0; n < 8; ++n)
      if (s->KataStyle[std::size_t(n)]->isVisibleTo(s)) out.push_back(n);
    return out;
  };
  EXPECT_FALSE(s->imgLeft->pixmap().isNull());
  EXPECT_FALSE(s->imgRight->pixmap().isNull());
  EXPECT_TRUE(s->lblRen->isVisibleTo(s));
  EXPECT_EQ(facesShown(), std::vector<int>{});
  tests::saveScreenshot(*s, "foundation_figure_end_pictures");
  const auto enter = [&](const char* from, bool back = false) {
    QWidget* w = s->findChild<QWidget*>(QString::fromUtf8(from));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return, back ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* at = QApplication::focusWidget();
    while (at && at->objectName().isEmpty()) at = at->parentWidget();
    return at ? at->objectName().toStdString() : std::string();
  };
  EXPECT_EQ(enter("cmbKatawaku(7)"), "txtCoreSize");
  EXPECT_EQ(enter("txtLPMark"), "cmbKatawaku(8)");
  EXPECT_EQ(enter("txtRPMark"), "cmbSkeletonJt(1)");  // the F end has no connection formwork
  EXPECT_EQ(enter("idText", true), "shukeiKaiText");
  // A missing picture: said with its path; the end keeps the picture it showed.
  std::filesystem::remove(folder / "rD.gif");
  expectSaidMissingForTypeD(s, folder / "rD.gif");
  EXPECT_EQ(column("右端部タイプ").size(), 2u);
  // The isolated footing of shape B: its face picture, no note, no end pictures; Enter from ⑧
  // goes back to the grid.
  s->spdTName->setActiveCell({2, 2});
  EXPECT_EQ(facesShown(), std::vector<int>{3});
  EXPECT_FALSE(s->lblRen->isVisibleTo(s));
  EXPECT_FALSE(s->imgLeft->isVisibleTo(s));
  EXPECT_EQ(enter("cmbKatawaku(7)"), "spdTName");
  tests::saveScreenshot(*s, "foundation_figure_face_picture");
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(closeScreen(s));
  std::filesystem::remove_all(folder.parent_path());
}

// An isolated footing's picture shows a value label for each dimension its shape has, under its
// caption (① the lower face, ② the upper one): every shape 短辺①, 高さ①, 長辺①; 2 also 高さ② (its
// sides ② are the boxes), B, C, D and F 短辺② and 長辺②, E 長辺②. A continuous footing and a mark
// without a shape show none, and no text in their place.
TEST_F(FoundationFigure, EachIsolatedShapeShowsTheValuesOfItsDimensions) {
  project.exec("INSERT INTO 基礎リスト (キー, 記号, 階１, 階２, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面長辺２, "
               "断面高さ２) VALUES (4, 'FE      ', ' 1', '  ', 'E', ' 1500', ' 1800', ' 700', '     ', ' 1200', ' 300'), "
               "(5, 'FA      ', ' 1', '  ', 'A', ' 1000', ' 1000', ' 500', '     ', '     ', '    ')");
  project.exec("UPDATE 基礎リスト SET 断面長辺２ = ' 1100', 断面高さ２ = ' 400' WHERE 記号 IN ('F1      ', 'F3      ')");
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階) VALUES (1, 'B9', 'F1      ', ' 1'), (2, 'B9', 'F3      ', ' 1'), "
               "(3, 'B9', 'FE      ', ' 1'), (4, 'B9', 'FA      ', ' 1'), (5, 'B9', 'FG1     ', ' 1'), (6, 'B9', 'F9      ', ' 1')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QWidget* picture = s->findChild<QWidget*>(QStringLiteral("picStyle"));
  ASSERT_TRUE(picture);
  const char* const names[] = {"lblShortSide1", "lblLongSide1", "lblHeight1", "lblShortSide2", "lblLongSide2", "lblHeight2"};
  const char* const captions[] = {"短辺①", "長辺①", "高さ①", "短辺②", "長辺②", "高さ②"};
  const auto shown = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) {
      auto* value = picture->findChild<QLabel*>(QString::fromUtf8(names[i]));
      if (!value || !value->isVisibleTo(s)) continue;
      bool captioned = false;
      for (const QLabel* l : picture->findChildren<QLabel*>())
        captioned = captioned || (l->text() == QString::fromUtf8(captions[i]) && l->isVisibleTo(s));
      out.push_back(std::string(captions[i]) + (captioned ? "" : "(no caption)") + "=" + value->text().toStdString());
    }
    return out;
  };
  using V = std::vector<std::string>;
  const struct {
    int row;
    const char* shape;
    V values;
  } cases[] = {{1, "B", {"短辺①=2000", "長辺①=2400", "高さ①=800", "短辺②=1000", "長辺②=1100"}},
               {2, "2", {"短辺①=2000", "長辺①=2400", "高さ①=800", "高さ②=400"}},
               {3, "E", {"短辺①=1500", "長辺①=1800", "高さ①=700", "長辺②=1200"}},
               {4, "A", {"短辺①=1000", "長辺①=1000", "高さ①=500"}},
               {5, "G", {}},
               {6, "none", {}}};
  for (const auto& c : cases) {
    s->spdTName->setActiveCell({c.row, 2});
    EXPECT_EQ(shown(), c.values) << c.shape;
    tests::saveScreenshot(*s, QStringLiteral("foundation_figure_values_") + QString::fromUtf8(c.shape));
  }
  // Nothing is written over the picture of a mark the list lacks.
  const QImage none = picture->grab().toImage();
  int drawn = 0;
  for (int y = 0; y < none.height(); ++y)
    for (int x = 0; x < none.width(); ++x) drawn += none.pixelColor(x, y) != QColor(192, 255, 192);
  EXPECT_EQ(drawn, 0);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The editor's captions as the screen names them: ＩＤ, the sloped footing's 短辺② and 長辺②, mm
// after each beam width; an end has no bottom difference of its own to type.
TEST_F(FoundationFigure, TheEditorsCaptions) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階) VALUES (1, 'B9', 'F3      ', ' 1'), (2, 'B9', 'FG1     ', ' 1')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QWidget* editor = s->findChild<QWidget*>(QStringLiteral("picMain"));
  ASSERT_TRUE(editor);
  // The caption in the editor's cell just before the box, and the text after it.
  const auto around = [&](const char* name) {
    QWidget* box = s->findChild<QWidget*>(QString::fromUtf8(name));
    std::pair<QString, QString> out;
    if (!box) return out;
    for (QGridLayout* g : s->findChildren<QGridLayout*>()) {
      const int i = g->indexOf(box);
      if (i < 0) continue;
      int r = 0, c = 0, rs = 0, cs = 0;
      g->getItemPosition(i, &r, &c, &rs, &cs);
      if (auto* l = g->itemAtPosition(r, c - 1) ? qobject_cast<QLabel*>(g->itemAtPosition(r, c - 1)->widget()) : nullptr)
        out.first = l->text();
      if (auto* l = g->itemAtPosition(r, c + cs) ? qobject_cast<QLabel*>(g->itemAtPosition(r, c + cs)->widget()) : nullptr)
        out.second = l->text();
    }
    return out;
  };
  using P = std::pair<QString, QString>;
  EXPECT_EQ(around("idText").first, QStringLiteral("ＩＤ"));
  EXPECT_EQ(around("txtShortSide2").first, QStringLiteral("短辺②"));
  EXPECT_EQ(around("txtLongSide2").first, QStringLiteral("長辺②"));
  EXPECT_EQ(around("txtHarihaba"), (P{QStringLiteral("梁巾"), QStringLiteral("mm")}));
  EXPECT_EQ(around("txtLHarihaba"), (P{QStringLiteral("接続梁巾"), QStringLiteral("mm")}));
  EXPECT_EQ(around("txtRHarihaba"), (P{QStringLiteral("接続梁巾"), QStringLiteral("mm")}));
  s->spdTName->setActiveCell({2, 2});
  for (const QLabel* l : s->findChildren<QLabel*>()) EXPECT_NE(l->text(), QStringLiteral("底差")) << "a bottom difference box";
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("cmbLPTypeBottom")));
  EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("cmbRPTypeBottom")));
  tests::saveScreenshot(*s, "foundation_figure_captions");
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The upper face's boxes belong to the sloped footing's picture and the beam width to the ends'
// panel: each row shows only the boxes of its own shape.
TEST_F(FoundationFigure, EachShapeShowsOnlyItsOwnBoxes) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階) VALUES (1, 'B9', 'F3      ', ' 1'), (2, 'B9', 'F1      ', ' 1'), "
               "(3, 'B9', 'FG1     ', ' 1'), (4, 'B9', NULL, ' 1')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto shown = [s](const char* caption, const char* name) {
    const QWidget* b = s->findChild<QWidget*>(QString::fromUtf8(name));
    bool captionShown = false;
    for (const QLabel* l : s->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(caption) && l->parentWidget() == b->parentWidget()) captionShown = l->isVisibleTo(s);
    EXPECT_EQ(captionShown, b->isVisibleTo(s)) << name << ": its caption shows apart from it";
    return b->isVisibleTo(s);
  };
  const struct {
    int row;
    const char* shape;
    bool upperFace, beamWidth;
  } cases[] = {{1, "2", true, false}, {2, "B", false, false}, {3, "G", false, true}, {4, "none", false, false}};
  for (const auto& c : cases) {
    s->spdTName->setActiveCell({c.row, 2});
    EXPECT_EQ(shown("短辺②", "txtShortSide2"), c.upperFace) << c.shape;
    EXPECT_EQ(shown("長辺②", "txtLongSide2"), c.upperFace) << c.shape;
    EXPECT_EQ(shown("梁巾", "txtHarihaba"), c.beamWidth) << c.shape;
    // The ends and the core size are the continuous footing's panel: no shape, no panel.
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("txtCoreSize"))->isVisibleTo(s), c.beamWidth) << c.shape;
    EXPECT_EQ(s->cmbLPType->isVisibleTo(s), c.beamWidth) << c.shape;
    tests::saveScreenshot(*s, QStringLiteral("foundation_figure_boxes_") + QString::fromUtf8(c.row == 4 ? "none" : c.shape));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(closeScreen(s));
}

// Enter from the grid runs through the editor as it reads, left to right and down (躯体区分, 通り名,
// 階, 記号, …, ① to ⑧), then through the shape's own boxes and back to the grid; every stop shows
// the focus, list boxes too.
TEST_F(FoundationFigure, EnterRunsThroughTheEditorAsItReadsAndEveryStopShowsTheFocus) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 左端部タイプ, 右端部タイプ, 芯寸法) VALUES "
               "(1, 'B9', 'FG1     ', ' 1', 'C', 'F', ' 6000'), (2, 'B9', 'F1      ', ' 1', ' ', ' ', '     ')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const std::vector<std::string> header = {"cmbSkeleton", "txtTName", "txtFloor", "txtMark", "txtNumber", "shukeiKaiText",
                                           "idText", "cmbKatawaku(0)", "cmbKatawaku(1)", "cmbKatawaku(2)", "cmbKatawaku(3)",
                                           "cmbKatawaku(4)", "cmbKatawaku(5)", "cmbKatawaku(6)", "cmbKatawaku(7)"};
  std::vector<std::string> continuous = header;
  for (const char* n : {"txtCoreSize", "cmbLPType", "txtLPMark", "cmbKatawaku(8)", "cmbSkeletonJt(0)", "txtLHarihaba",
                        "cmbRPType", "txtRPMark", "cmbSkeletonJt(1)", "txtRHarihaba", "txtHarihaba"})
    continuous.push_back(n);
  const struct {
    int row;
    std::vector<std::string> stops;  // the grid closes the round
  } cases[] = {{2, header}, {1, continuous}};
  for (const auto& c : cases) {
    s->spdTName->setActiveCell({c.row, 2});
    s->spdTName->setFocus();
    std::vector<std::string> walked;
    QPoint last(-1, -1);
    for (std::size_t i = 0; i <= c.stops.size(); ++i) {
      const std::string want = i < c.stops.size() ? c.stops[i] : "spdTName";
      QWidget* next = want == "spdTName" ? static_cast<QWidget*>(s->spdTName) : s->findChild<QWidget*>(QString::fromStdString(want));
      ASSERT_TRUE(next) << want;
      const QImage unfocused = next->grab().toImage();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QWidget* at = QApplication::focusWidget();
      while (at && at->objectName().isEmpty()) at = at->parentWidget();
      walked.push_back(at ? at->objectName().toStdString() : std::string());
      if (walked.back() != want) break;
      if (next == s->spdTName) break;
      EXPECT_NE(next->grab().toImage(), unfocused) << "row " << c.row << ": " << want << " shows no focus";
      // The header's stops read in order: the next one to the right on its line, or lower.
      if (i < header.size()) {
        const QPoint p = next->mapTo(s, QPoint(0, next->height() / 2));
        EXPECT_TRUE(p.y() > last.y() + next->height() / 2 || (std::abs(p.y() - last.y()) <= next->height() / 2 && p.x() > last.x()))
            << "row " << c.row << ": " << want << " is not after the stop before it";
        last = p;
      }
    }
    std::vector<std::string> expected = c.stops;
    expected.push_back("spdTName");
    EXPECT_EQ(walked, expected) << "row " << c.row;
  }
  tests::saveScreenshot(*s, "foundation_figure_enter_order");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(closeScreen(s));
}

// The end pictures are the screen's own regular files of the folder: a link planted under a
// picture's name is replaced, never written through, and a picture that does not load is drawn
// again at the opening; one that stops loading while the screen is open is said as a missing one.
TEST_F(FoundationFigure, EndPicturesAreRegularFilesOfTheFolderAndADamagedOneIsDrawnAgain) {
  namespace fs = std::filesystem;
  const fs::path place = fs::temp_directory_path() / ("b9_links_" + std::to_string(QCoreApplication::applicationPid()));
  const fs::path folder = place / "GIF2";
  fs::remove_all(place);
  fs::create_directories(folder);
  const tests::PlantedPictures links(folder, "lD.gif", "lC.gif", "rC.gif");
  ff::screens::registerScreens([folder] { return folder; });
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 左端部タイプ, 右端部タイプ, 芯寸法) VALUES "
               "(1, 'B9', 'FG1     ', ' 1', 'C', 'C', ' 6000')");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  links.expectDrawnAgain(folder, {"lC.gif", "lD.gif", "lE.gif", "lF.gif", "rC.gif", "rD.gif", "rE.gif", "rF.gif"});
  EXPECT_FALSE(s->imgLeft->pixmap().isNull());
  EXPECT_FALSE(s->imgRight->pixmap().isNull());
  tests::saveScreenshot(*s, "foundation_figure_end_pictures_drawn_again");
  // Damaged while the screen is open: said with its path, and the end keeps its picture.
  std::ofstream(folder / "rD.gif", std::ios::trunc) << "damaged";
  expectSaidMissingForTypeD(s, folder / "rD.gif");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(closeScreen(s));
  fs::remove_all(place);
}

// The grid's pop-up and its Ctrl keys press the row buttons: 切り取り, ｺﾋﾟｰ, 行挿入（空白）,
// 行挿入（ｺﾋﾟｰ） and 行削除 (which asks); 編集 stands greyed in the bar with its seven items.
TEST_F(FoundationFigure, TheGridsPopUpAndCtrlKeysPressTheRowButtons) {
  records(3);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto gridPopUp = [s](const QString& item) { return tests::gridPopUp(s->spdTName, 1, 3, item); };
  const QStringList items = {QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("行挿入（空白）(&H)"),
                             QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)"), QStringLiteral("行削除(&D)")};
  const auto seqs = [s] {
    std::vector<QString> out;
    for (int r = 1; r <= 5; ++r) out.push_back(s->spdTName->text(r, 7));
    return out;
  };
  s->spdTName->select(ui::Block::rows(1, 2));
  EXPECT_EQ(gridPopUp(QStringLiteral("ｺﾋﾟｰ(&C)")), items);
  s->spdTName->select(ui::Block::rows(3, 3));
  gridPopUp(QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)"));
  EXPECT_EQ(seqs(), (std::vector<QString>{"  11", "  12", "", "", "  13"}));
  EXPECT_EQ(s->spdTName->text(3, 4), QStringLiteral("F1      "));
  s->spdTName->select(ui::Block::rows(1, 1));
  gridPopUp(QStringLiteral("切り取り(&T)"));
  EXPECT_EQ(seqs(), (std::vector<QString>{"  12", "", "", "  13", ""}));
  // The Ctrl keys of the grid.
  s->spdTName->setFocus();
  s->spdTName->select(ui::Block::rows(1, 1));
  ui::pressKey(Qt::Key_H, Qt::ControlModifier, s->spdTName->view());
  EXPECT_EQ(seqs(), (std::vector<QString>{"", "  12", "", "", "  13"}));
  s->spdTName->select(ui::Block::rows(2, 2));
  ui::pressKey(Qt::Key_C, Qt::ControlModifier, s->spdTName->view());
  s->spdTName->select(ui::Block::rows(5, 5));
  ui::pressKey(Qt::Key_I, Qt::ControlModifier, s->spdTName->view());
  EXPECT_EQ(s->spdTName->text(5, 4), QStringLiteral("F1      "));
  EXPECT_EQ(s->spdTName->text(6, 7), QStringLiteral("  13"));
  s->spdTName->select(ui::Block::rows(1, 1));
  boxes.expect({QStringLiteral("基礎拾い　通り名一覧"), QStringLiteral("1行目を削除します。よろしいですか？"), ui::Icon::Question,
                ui::Buttons::YesNo},
               ui::Answer::Yes);
  ui::pressKey(Qt::Key_D, Qt::ControlModifier, s->spdTName->view());
  EXPECT_EQ(seqs(), (std::vector<QString>{"  12", "", "", "", "  13"}));
  // 編集 in the bar: greyed, its items as the table screen's.
  QMenu* edit = nullptr;
  for (QMenu* m : s->findChildren<QMenu*>())
    if (m->title() == QStringLiteral("編集(&E)")) edit = m;
  ASSERT_TRUE(edit);
  EXPECT_FALSE(edit->menuAction()->isEnabled());
  QStringList editItems;
  for (QAction* a : edit->actions()) editItems << a->text();
  EXPECT_EQ(editItems, (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)"),
                                    QStringLiteral("行挿入(空白）(&H)"), QStringLiteral("行挿入(ｺﾋﾟｰ）(&I)"),
                                    QStringLiteral("ｸﾘｱ(&K)"), QStringLiteral("行削除(&D)")}));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  12", "    ", "    ", "    ", "  13"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The captions of the window: the list's title with its wide spaces, the title bars over the
// pickup pane and the shape, the fixed Ｆ before the mark. A comment row (its mark led by "**")
// is blue in the grid and shows no pickup pane; the next row shows it again. (A take-off that
// holds comment rows opens the table screen, so the comment is typed here.)
TEST_F(FoundationFigure, ACommentRowHidesThePickupPane) {
  records(1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const char* caption : {"通　り　名　一　覧", "拾い情報", "形状・寸法", "Ｆ"}) {
    bool found = false;
    for (const QLabel* l : s->findChildren<QLabel*>()) found = found || (l->text() == QString::fromUtf8(caption) && l->isVisibleTo(s));
    EXPECT_TRUE(found) << caption;
  }
  s->spdTName->setActiveCell({2, 2});
  typeInto(box(s, "txtMark"), QStringLiteral("**ab"));
  box(s, "txtNumber")->setFocus();
  const char* pane[] = {"cmbSkeleton", "txtTName", "txtFloor", "txtMark", "idText", "cmbKatawaku(0)", "lblStyle"};
  for (const auto& [row, comment] : {std::pair{2, true}, std::pair{1, false}}) {
    s->spdTName->setActiveCell({row, 2});
    for (const char* name : pane)
      EXPECT_EQ(s->findChild<QWidget*>(QString::fromUtf8(name))->isVisibleTo(s), !comment) << row << " " << name;
    if (comment) tests::saveScreenshot(*s, "foundation_figure_comment_row");
  }
  EXPECT_EQ(s->spdTName->foreColour(2, 4), QColor(0, 0, 255));
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
