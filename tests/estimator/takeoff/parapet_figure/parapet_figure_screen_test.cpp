// Frm_H14_Sub "パラペット拾い" opened as the program opens it (Com_H14_Click with the figure screen
// chosen): the span figure's boxes write the grid, a line with spans but no mark is refused
// until it has one, and closing rebuilds パラペット拾い and gives lock 52 back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QtTest/QTest>

#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/parapet_figure/parapet_sheet.h"
#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"

// Texts read in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace fg = estimator::takeoff::figure;
namespace pf = estimator::takeoff::parapet_figure;
using Figure = pf::screens::ParapetFigureScreen;
using tests::popUp;

class ParapetFigure : public tests::TakeoffScreens {
 protected:
  ParapetFigure() {
    pf::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 25, "1");
  }
  ~ParapetFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H14_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H14_Sub", {});
  }
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM パラペット拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  static ui::TextBox* box(Figure* s, const char* name) { return s->findChild<ui::TextBox*>(QString::fromUtf8(name)); }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    ui::typeText(text, w);
  }

  ui::ScriptedMessages boxes;
};

TEST_F(ParapetFigure, SpansTypedThroughTheFigureARefusalStopsAndClosingRebuilds) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, 通り名, スパン長, 接続記号左, 接続記号右, パラ個所, ＳＥＱ) "
               "VALUES (1, 'R9', 'P1      ', 'R ', 'X1          ', ' 6000', 'C1      ', 'W1      ', ' 1', '  10')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  EXPECT_EQ(lockHolder("パラペット拾い"), "admin");
  EXPECT_TRUE(s->TableButton->isEnabled());
  EXPECT_EQ(box(s, "imSpan")->text().trimmed(), QStringLiteral("6000"));
  EXPECT_EQ(box(s, "imLKigou")->text().trimmed(), QStringLiteral("C1"));
  s->PSS->setActiveCell({2, pf::kSpan});
  typeInto(box(s, "imSpan"), QStringLiteral("2500"));
  typeInto(box(s, "imLKigou"), QStringLiteral("w1"));
  box(s, "imSpan")->setFocus();
  EXPECT_EQ(s->PSS->text(2, pf::kLeftMark), QStringLiteral("w1"));  // a mark keeps its case
  s->PSS->setActiveCell({1, pf::kSpan});
  tests::saveScreenshot(*s, "parapet_figure_line");
  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
  EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
  EXPECT_TRUE(tests::cutButtons(*s).empty());
  // Down in the list, as a user leaves the line: it is stored.
  s->TSS->view()->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM パラペット拾い2")[0].integer("n"), 2);
  // A new line with a span but no mark: closing and 保護 are refused, the span stays.
  typeInto(box(s, "imSpan"), QStringLiteral("900"));
  box(s, "imLKigou")->setFocus();
  const ui::ExpectedMessage refusal{QStringLiteral("パラペット拾い　通り情報"), QString::fromStdString(fg::kMarkMissing),
                                    ui::Icon::Exclamation};
  boxes.expect(refusal);
  EXPECT_FALSE(s->requestClose());
  settle();
  boxes.expect(refusal);
  s->ProtectButton->click();
  EXPECT_EQ(s->PSS->text(1, pf::kSpan), QStringLiteral("900"));
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  typeInto(box(s, "imTKigou"), QStringLiteral("P2"));
  box(s, "imTMei")->setFocus();
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"P1      ", "        ", "P2      "}));
  EXPECT_EQ(column("スパン長"), (std::vector<std::string>{" 6000", " 2500", "  900"}));
  EXPECT_EQ(column("接続記号左"), (std::vector<std::string>{"C1      ", "w1      ", "        "}));
  EXPECT_EQ(lockHolder("パラペット拾い"), "");
  EXPECT_EQ(buttons.back(), "H14:0");
}

// The span grid's block commands: whole rows copy with every column and insert as copies, a
// block pastes only as a block (double-byte characters dropped), ｸﾘｱ keeps the SEQ; the header
// and figure boxes have the text pop-up.
TEST_F(ParapetFigure, TheSpanGridCopiesRowsAndBlocksAndTheBoxesHaveTheTextPopUp) {
  for (int k = 1; k <= 5; ++k)
    project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, 接続記号左, ＩＤ, ＳＥＱ) "
                 "VALUES (?, 'R9', ?, ?, ?, ?, ?, ?)",
                 {platform::db::val(k), std::string(k == 1 ? "P1      " : "        "), std::string(k == 1 ? "R " : "  "),
                  " " + std::to_string(k) + "000", "C" + std::to_string(k) + "      ", "  10" + std::to_string(k),
                  "  2" + std::to_string(k)});
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  const auto spans = [&] {
    std::vector<std::string> out;
    for (int r = 1; r <= s->PSS->lastRowWithData(); ++r) {
      const QString span = s->PSS->text(r, pf::kSpan).trimmed();
      if (!span.isEmpty()) out.push_back(span.toStdString() + "/" + s->PSS->text(r, 18).trimmed().toStdString() + "/" +
                                         s->PSS->text(r, 19).trimmed().toStdString());
    }
    return out;
  };
  using V = std::vector<std::string>;
  // Whole rows 1-2 copied, inserted at row 4 with their ID and SEQ; the old row 4 goes to 6.
  s->PSS->setActiveCell({1, 1});
  s->PSS->select(ui::Block::rows(1, 2));
  s->copyRows();
  s->PSS->setActiveCell({4, 1});
  s->PSS->select(ui::Block::rows(4, 4));
  s->insertCopiedRows();
  EXPECT_EQ(spans(), (V{"1000/101/21", "2000/102/22", "3000/103/23", "1000/101/21", "2000/102/22", "4000/104/24",
                        "5000/105/25"}));
  // A block copied: it does not paste over whole rows, it pastes into a block without its
  // double-byte characters.
  s->PSS->setActiveCell({1, pf::kLeftMark});
  s->PSS->select(ui::Block{1, pf::kLeftMark, 1, pf::kLeftMark});
  s->copyRows();
  QGuiApplication::clipboard()->setText(QStringLiteral("W９1"));
  s->PSS->setActiveCell({7, 1});
  s->PSS->select(ui::Block::rows(7, 7));
  s->pasteRows();
  EXPECT_EQ(s->PSS->text(7, pf::kLeftMark).trimmed(), QStringLiteral("C5"));
  s->PSS->setActiveCell({7, pf::kLeftMark});
  s->PSS->select(ui::Block{7, pf::kLeftMark, 7, pf::kLeftMark});
  s->pasteRows();
  EXPECT_EQ(s->PSS->text(7, pf::kLeftMark), QStringLiteral("W1"));
  // ｸﾘｱ of ID and SEQ clears the ID only.
  s->PSS->setActiveCell({7, 18});
  s->PSS->select(ui::Block{7, 18, 7, 19});
  s->clearRows();
  EXPECT_EQ(s->PSS->text(7, 18).trimmed(), QString());
  EXPECT_EQ(s->PSS->text(7, 19).trimmed(), QStringLiteral("25"));
  // The text pop-up: on the figure's boxes and the header's.
  const QStringList edit = {QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)")};
  for (const char* name : {"imTMei", "imTKai0", "imTKai1", "imTKigou", "imTShukei", "imSpan", "imLKigou", "imRKigou",
                           "imPKasyo", "imCKasyo", "imTome"})
    EXPECT_EQ(popUp(box(s, name)), edit) << name;
  // Copied from the span box, pasted into the right mark's: the grid has it when the box is left.
  s->PSS->setActiveCell({2, pf::kSpan});
  settle();
  popUp(box(s, "imSpan"), QStringLiteral("ｺﾋﾟｰ(&C)"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("2000"));
  popUp(box(s, "imRKigou"), QStringLiteral("貼り付け(&P)"));
  box(s, "imSpan")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s->PSS->text(2, pf::kRightMark).trimmed(), QStringLiteral("2000"));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("ＳＥＱ"), (V{"  21", "  22", "  23", "  21", "  22", "  24", "  25"}));
  EXPECT_EQ(column("ＩＤ"), (V{"  101", "  102", "  103", "  101", "  102", "  104", "     "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// What each box takes as typed: the marks keep their case, the storeys take digits and B F P
// (raised); a lone "0" left by Enter or Shift+Enter in a connection mark is the no-connection "       0", left any other
// way it is the mark "0". Enter runs the span length first, then the marks; Home and End of the
// span grid go to スパン長 and ID.
TEST_F(ParapetFigure, EachBoxTakesItsKeysAndEnterMakesALoneZeroNoConnection) {
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  struct Typed {
    const char* box;
    const char* typed;
    const char* shown;  // the box's text once left
    bool refused;       // a character was refused (and said)
  };
  for (const Typed& c : {Typed{"imTMei", "x1a", "X1A         ", false}, Typed{"imTKigou", "p1", "p1      ", false},
                         Typed{"imTKai0", "r", "", true}, Typed{"imTKai0", "b1", "B1", false},
                         Typed{"imTKai1", "f", "F ", false}, Typed{"imTShukei", "r", "", true},
                         Typed{"imTShukei", "p", "P ", false}, Typed{"imLKigou", "c1", "c1", false},
                         Typed{"imRKigou", "w2", "w2", false}, Typed{"imSpan", "6a", "6", true}}) {
    if (c.refused) boxes.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
    ui::TextBox* b = box(s, c.box);
    ASSERT_TRUE(b) << c.box;
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QString::fromUtf8(c.typed), b);
    box(s, "imTMei")->setFocus(Qt::TabFocusReason);
    if (std::string_view(c.box) == "imTMei") box(s, "imTKigou")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.shown)) << c.box << " " << c.typed;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Enter from the header's last box: the division, the span length, then the marks and counts.
  box(s, "imTShukei")->setFocus(Qt::TabFocusReason);
  QStringList walked;
  for (int i = 0; i < 7; ++i) {
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
    walked << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(walked, (QStringList{"cmbSkeleton", "imSpan", "imLKigou", "imRKigou", "imPKasyo", "imCKasyo", "imTome"}));
  // Home and End in the span grid: スパン長 and ID of the row.
  s->PSS->setActiveCell({3, 5});
  s->PSS->view()->setFocus();
  ui::pressKey(Qt::Key_Home, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell().col, pf::kSpan);
  ui::pressKey(Qt::Key_End, Qt::NoModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->activeCell().col, 18);
  // The connection marks: "0" with Enter, then "0" with the mouse (a focus change).
  s->PSS->setActiveCell({1, pf::kSpan});
  settle();
  for (const auto& [name, column] : {std::pair{"imLKigou", pf::kLeftMark}, std::pair{"imRKigou", pf::kRightMark}}) {
    ui::TextBox* b = box(s, name);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QStringLiteral("0"), b);
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, b);
    EXPECT_EQ(s->PSS->text(1, column), QStringLiteral("       0")) << name;
    EXPECT_EQ(b->text(), QStringLiteral("       0")) << name;
  }
  s->PSS->setActiveCell({2, pf::kSpan});
  settle();
  box(s, "imSpan")->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral("900"), box(s, "imSpan"));
  box(s, "imLKigou")->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral(" 0"), box(s, "imLKigou"));
  box(s, "imSpan")->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(s->PSS->text(2, pf::kLeftMark), QStringLiteral("0"));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("接続記号左"), (std::vector<std::string>{"       0", "0       "}));
  EXPECT_EQ(column("接続記号右"), (std::vector<std::string>{"       0", "        "}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"p1      ", "        "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ParapetFigure, DeletesKeepEightSpanRowsAndTwentyListRows) {
  for (int k = 1; k <= 7; ++k)
    project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, ＳＥＱ) VALUES (?, 'R9', ?, ?, ?, ?)",
                 {platform::db::val(k), std::string(k == 1 ? "P1      " : "        "), std::string(k == 1 ? "R " : "  "),
                  " " + std::to_string(k) + "000", "  1" + std::to_string(k)});
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  EXPECT_EQ(s->PSS->rowCount(), 8);  // seven spans
  // Two blank rows on top make ten; rows 3-5 deleted leave eight, the old rows 6-10 at 3-7.
  s->PSS->select(ui::Block::rows(1, 2));
  s->insertBlankRows();
  ASSERT_EQ(s->PSS->rowCount(), 10);
  s->PSS->select(ui::Block::rows(3, 5));
  boxes.expect({QStringLiteral("パラペット拾い　拾い情報"), QStringLiteral("3行目から5行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  s->deleteRows();
  EXPECT_EQ(s->PSS->rowCount(), 8);
  EXPECT_EQ(s->PSS->text(3, pf::kSpan).trimmed(), QStringLiteral("4000"));
  EXPECT_EQ(s->PSS->text(6, pf::kSpan).trimmed(), QStringLiteral("7000"));
  EXPECT_EQ(s->PSS->text(8, 1), QStringLiteral("8"));
  // 行追加 adds eight.
  s->addGridRows();
  EXPECT_EQ(s->PSS->rowCount(), 16);
  // The list: rows 3-5 of 22 deleted (Ctrl+D) leave 20; the shown line is stored first.
  s->TSS->setRowCount(22);
  s->TSS->select(ui::Block::rows(3, 5));
  boxes.expect({QStringLiteral("パラペット拾い　通り名一覧"), QStringLiteral("3行目から5行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  ui::pressKey(Qt::Key_D, Qt::ControlModifier, s->TSS->view());
  EXPECT_EQ(s->TSS->rowCount(), 20);
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("スパン長"), (std::vector<std::string>{" 4000", " 5000", " 6000", " 7000"}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"P1      ", "        ", "        ", "        "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(ParapetFigure, LinesFromTheFigureScreenSurviveTheSheetUnchanged) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, 通り名, 集計階, 躯体区分, スパン長, 接続記号左, ＳＥＱ, "
               "行色属性) VALUES (1, 'R9', 'P1      ', 'R ', 'X1          ', ' 5', ' 1', ' 6000', 'C1      ', '  10', 255), "
               "(2, 'R9', '        ', '  ', '            ', '  ', '  ', ' 2000', '        ', '  11', 255)");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  s->PSS->setActiveCell({3, pf::kSpan});
  typeInto(box(s, "imSpan"), QStringLiteral("1500"));
  typeInto(box(s, "imLKigou"), QStringLiteral("w1"));
  box(s, "imSpan")->setFocus();
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto& r9 = sheetOf(estimator::takeoff::SheetId::R9);
  const auto before = expectTableSaveKeeps(estimator::takeoff::SheetId::R9);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[2].value(r9, "接続記号左"), "w1      ");
  EXPECT_EQ(before[0].value(r9, "集計階"), " 5");
}

// The store of a line: a span row with nothing but its ＩＤ holds no span data and is not stored
// (the others keep their grid rows as their order); a 階（２） that the changed 階（１） now repeats
// is stored blank.
TEST_F(ParapetFigure, TheStoreKeepsRowsOfSpanDataAndBlanksARepeatedStorey) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, ＳＥＱ) "
               "VALUES (1, 'R9', 'P1      ', ' 2', ' 6000', '  10')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  s->PSS->setText(2, 18, QStringLiteral("  123"));  // ＩＤ only
  s->PSS->setText(3, pf::kSpan, QStringLiteral(" 500"));
  for (const auto& [name, text] : {std::pair{"imTKai1", "3"}, std::pair{"imTKai0", "3"}}) {
    ui::TextBox* b = box(s, name);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QString::fromUtf8(text), b);
    box(s, "imTMei")->setFocus(Qt::TabFocusReason);
  }
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral(" 3"));  // the list shows it as typed
  ASSERT_TRUE(s->overwrite());
  using V = std::vector<std::string>;
  std::vector<std::string> keys;
  for (const auto r : project.query("SELECT Key2 AS k FROM パラペット拾い2 ORDER BY Key2")) keys.push_back(r.text("k"));
  EXPECT_EQ(keys, (V{"1", "3"}));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("スパン長"), (V{" 6000", "  500"}));
  EXPECT_EQ(column("ＩＤ"), (V{"     ", "     "}));
  EXPECT_EQ(column("階１"), (V{" 3", "  "}));
  EXPECT_EQ(column("階２"), (V{"  ", "  "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 保護 on a refused line (spans but no 記号) says why and goes on with that line alone: it is
// marked, its spans stay, no other line shows.
TEST_F(ParapetFigure, ProtectingARefusedLineMarksItAlone) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長) VALUES (1, 'R9', 'P1      ', ' 2', ' 6000')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  typeInto(box(s, "imSpan"), QStringLiteral("900"));
  box(s, "imLKigou")->setFocus();
  s->TSS->select(ui::Block::rows(1, 2));
  boxes.expect({QStringLiteral("パラペット拾い　通り情報"), QString::fromStdString(fg::kMarkMissing), ui::Icon::Exclamation});
  s->ProtectButton->click();
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(s->TSS->text(2, 8), QStringLiteral("255"));
  EXPECT_EQ(s->TSS->text(1, 8), QString());
  EXPECT_EQ(s->PSS->text(1, pf::kSpan), QStringLiteral("900"));
  EXPECT_EQ(s->PSS->text(1, 20), QStringLiteral("255"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  typeInto(box(s, "imTKigou"), QStringLiteral("P2"));
  box(s, "imTMei")->setFocus();
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"", "255"}));
}

// The window as the screen names it: the title bars over the header and the spans, the line
// list with its structure division code (no heading), the span figure of six boxes (the parapet
// drawn as its schematic, the counts in their frame) and the span grid showing the span's own
// columns and ID and SEQ only, under its heading strip; the bar entries are the grid's, not shown.
TEST_F(ParapetFigure, TheWindowShowsOneSpansFigureItsGridAndTheLines) {
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (3, '別棟', 1)");
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, 躯体区分, スパン長, 接続記号左, 名称, ＩＤ, ＳＥＱ) "
               "VALUES (1, 'R9', 'P1      ', 'R ', '03', ' 6000', 'C1      ', 'D13', '  101', '  10')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  const auto labelShown = [s](const char* text) {
    for (const QLabel* l : s->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text) && l->isVisibleTo(s)) return true;
    return false;
  };
  for (const char* text : {"通り情報", "拾い情報", "ﾊﾟﾗﾍﾟｯﾄ個所", "ｺｰﾅｰ補強個所", "ｱｺﾞ止型枠個所", "スパン長", "接続記号"})
    EXPECT_TRUE(labelShown(text)) << text;
  for (const char* text : {"ﾊﾟﾗ個所", "ｺｰﾅｰ個所", "止め型枠", "鉄筋", "名称"}) EXPECT_FALSE(labelShown(text)) << text;
  // The figure's boxes are its six; no bar boxes.
  QStringList boxesShown;
  for (const ui::TextBox* b : s->findChild<QWidget*>(QStringLiteral("picMain"))->findChildren<ui::TextBox*>())
    if (b->isVisibleTo(s)) boxesShown << b->objectName();
  boxesShown.sort();
  EXPECT_EQ(boxesShown, (QStringList{"imCKasyo", "imLKigou", "imPKasyo", "imRKigou", "imSpan", "imTome"}));
  // The span grid: スパン長 to アゴ, ID and SEQ shown; the bar entries and the mark hidden, kept.
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(s->PSS->isColumnHidden(c), (c >= 8 && c <= 17) || c == 20) << c;
  EXPECT_EQ(s->PSS->text(1, 8), QStringLiteral("D13"));
  // A whole row copied takes its bar entries with it.
  s->PSS->setActiveCell({1, 1});
  s->PSS->select(ui::Block::rows(1, 1));
  s->copyRows();
  s->PSS->setActiveCell({2, 1});
  s->PSS->select(ui::Block::rows(2, 2));
  s->insertCopiedRows();
  EXPECT_EQ(s->PSS->text(2, 8), QStringLiteral("D13"));
  EXPECT_EQ(s->PSS->text(2, 18).trimmed(), QStringLiteral("101"));
  s->PSS->select(ui::Block::rows(2, 2));
  s->deleteRows(false);
  using B = std::vector<ui::HeadingBand>;
  const auto lines = s->PTabPic->lines();
  ASSERT_EQ(lines.size(), 2u);
  const auto captions = [](const B& line) {
    QStringList out;
    for (const ui::HeadingBand& b : line) out << QStringLiteral("%1-%2 %3").arg(b.first).arg(b.last).arg(b.caption);
    return out;
  };
  EXPECT_EQ(captions(lines[0]), (QStringList{"1-1 No", "2-2 ｽﾊﾟﾝ長", "3-4 接続記号", "5-5 個所", "6-6 補強", "7-7 型枠",
                                             "18-18 ID", "19-19 SEQ"}));
  EXPECT_EQ(captions(lines[1]), (QStringList{"1-1 ", "2-2 ", "3-3 左", "4-4 右", "5-5 ", "6-6 個所", "7-7 個所", "18-18 ",
                                             "19-19 "}));
  // The line list: its division code in the column without a heading, the division chosen by
  // its number ("03" is 3).
  EXPECT_FALSE(s->TSS->isColumnHidden(10));
  EXPECT_EQ(s->TSS->headerText(10), QString());
  EXPECT_EQ(s->TSS->text(1, 10).trimmed(), QStringLiteral("03"));
  EXPECT_EQ(s->cmbSkeleton->currentText(), QStringLiteral("3:別棟"));
  // The schematic: the parapet's base dark grey, its chin light grey, on the green panel.
  QWidget* figure = s->findChild<QWidget*>(QStringLiteral("imgSpan"));
  ASSERT_TRUE(figure);
  const QImage drawn = figure->grab().toImage();
  const auto twips = [&](int x, int y) { return drawn.pixelColor(x / 15, y / 15); };
  EXPECT_EQ(twips(2775, 1807), QColor(128, 128, 128)) << "base";
  EXPECT_EQ(twips(2775, 1552), QColor(192, 192, 192)) << "chin";
  EXPECT_EQ(twips(1245, 1297), QColor(128, 128, 128)) << "left end";
  EXPECT_EQ(twips(2775, 1200), QColor(192, 255, 192)) << "above the chin";
  // At its size on the smallest screen: nothing clipped or covered.
  frame.showMaximized();
  s->hostWindow()->showMaximized();
  settle();
  tests::saveScreenshot(*s, "parapet_figure_window");
  EXPECT_EQ(tests::clippedWidgets(*s), std::vector<std::string>{});
  EXPECT_EQ(tests::coveredBoxes(*s), std::vector<std::string>{});
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("名称"), std::vector<std::string>{"D13"});
  EXPECT_EQ(column("躯体区分"), std::vector<std::string>{" 3"});  // the division chosen, as stored
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter runs the header, the division, the figure's six boxes and then the span grid; in the grid
// it walks the shown columns (アゴ to ID, the bar entries passed over), Shift+Enter back the same
// way and from SEQ to the ID of the row above. Tab follows the window's order.
TEST_F(ParapetFigure, EnterAndTabRunTheScreensOrder) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, ＳＥＱ) VALUES "
               "(1, 'R9', 'P1      ', 'R ', ' 6000', '  10'), (2, 'R9', '        ', '  ', ' 3000', '  11')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  box(s, "imTome")->setFocus(Qt::TabFocusReason);
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, box(s, "imTome"));
  EXPECT_TRUE(QApplication::focusWidget() == s->PSS || s->PSS->isAncestorOf(QApplication::focusWidget()));
  const struct {
    int row, col;
    bool shift;
    int toRow, toCol;
  } moves[] = {{1, 7, false, 1, 18}, {1, 18, false, 2, 2}, {2, 18, true, 2, 7}, {2, 19, true, 1, 18},
               {2, 2, true, 1, 18},  {1, 6, false, 1, 7}, {1, 8, true, 1, 7}};
  for (const auto& m : moves) {
    s->PSS->setActiveCell({m.row, m.col});
    s->PSS->view()->setFocus();
    ui::pressKey(Qt::Key_Return, m.shift ? Qt::ShiftModifier : Qt::NoModifier, s->PSS->view());
    EXPECT_EQ(s->PSS->activeCell().row, m.toRow) << m.row << "," << m.col << (m.shift ? " back" : "");
    EXPECT_EQ(s->PSS->activeCell().col, m.toCol) << m.row << "," << m.col << (m.shift ? " back" : "");
  }
  // Tab from the list round the window: the window's focus chain.
  const QStringList order = {"TSS",       "cmdCut",   "cmdCopy",   "cmdPaste",  "cmdInsert",   "cmdDelete",
                             "cmdG_In",   "imTMei",   "imTKai0",   "imTKai1",   "imTKigou",    "imTShukei",
                             "cmbSkeleton", "imSpan", "imLKigou",  "imRKigou",  "imPKasyo",    "imCKasyo",
                             "imTome",    "PSS",      "Command2",  "Command1",  "Close",       "cmdProtect",
                             "cmdRelease"};
  QStringList walked;
  QWidget* w = s->TSS;
  for (int guard = 0; guard < 2000 && walked.size() < order.size(); ++guard, w = w->nextInFocusChain()) {
    QWidget* named = w;
    while (named && named != s && order.indexOf(named->objectName()) < 0) named = named->parentWidget();
    if (named && named != s && !walked.contains(named->objectName()) && (named == w || w->focusPolicy() != Qt::NoFocus))
      walked << named->objectName();
  }
  EXPECT_EQ(walked, order);
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// ｸﾘｱ and ｺﾋﾟｰ with no block picked act on the active cell, as a block of one; a block copied
// before a copy of lines still pastes as a block. The figure's boxes select their whole text when
// they get the focus, by the mouse too, and a connection mark read in shows without its padding.
TEST_F(ParapetFigure, TheActiveCellIsTheBlockWhenNoneIsPicked) {
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, 接続記号左, 接続記号右, パラ個所, ＳＥＱ) VALUES "
               "(1, 'R9', 'P1      ', 'R ', ' 6000', 'C1      ', 'W1      ', ' 1', '  10'), "
               "(2, 'R9', '        ', '  ', ' 3000', 'C2      ', 'W2      ', ' 2', '  11')");
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  EXPECT_EQ(box(s, "imLKigou")->text(), QStringLiteral("C1"));
  EXPECT_EQ(box(s, "imRKigou")->text(), QStringLiteral("W1"));
  // Enter from スパン長 of row 2 to its left mark: ｸﾘｱ empties that one cell.
  s->PSS->setActiveCell({2, pf::kSpan});
  s->PSS->view()->setFocus();
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->PSS->view());
  ASSERT_EQ(s->PSS->activeCell().col, pf::kLeftMark);
  ASSERT_TRUE(s->PSS->selections().empty());
  s->clearRows();
  EXPECT_EQ(s->PSS->text(2, pf::kLeftMark).trimmed(), QString());
  EXPECT_EQ(s->PSS->text(2, pf::kSpan).trimmed(), QStringLiteral("3000"));
  EXPECT_EQ(s->PSS->text(2, pf::kRightMark).trimmed(), QStringLiteral("W2"));
  // ｺﾋﾟｰ of the active cell (row 1's right mark), a copy of lines, then 貼り付け on row 2's left mark.
  s->PSS->setActiveCell({1, pf::kRightMark});
  s->copyRows();
  EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("W1"));
  s->TSS->select(ui::Block::rows(1, 1));
  s->copyLines();
  s->PSS->setActiveCell({2, pf::kLeftMark});
  s->pasteRows();
  EXPECT_EQ(s->PSS->text(2, pf::kLeftMark).trimmed(), QStringLiteral("W1"));
  EXPECT_EQ(s->PSS->text(2, pf::kRightMark).trimmed(), QStringLiteral("W2"));
  // A click into a box selects its text.
  for (const char* name : {"imSpan", "imLKigou", "imPKasyo", "imTMei", "imTKigou"}) {
    ui::TextBox* b = box(s, name);
    s->PSS->view()->setFocus();
    const QString was = b->text();
    b->setText(QStringLiteral("12"));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() - 4, b->height() / 2));
    EXPECT_TRUE(b->hasFocus()) << name;
    EXPECT_EQ(b->selectedText(), QStringLiteral("12")) << name;
    b->setText(was);
  }
  s->PSS->view()->setFocus();
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("接続記号左"), (std::vector<std::string>{"C1      ", "W1      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows grows the span grid's block from where it was picked, as a drag does:
// whole rows from picked rows, cells from a cell; the row commands then take the block.
TEST_F(ParapetFigure, ShiftWithTheArrowsGrowsTheSpanGridsBlock) {
  for (int k = 1; k <= 5; ++k)
    project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, スパン長, ＳＥＱ) VALUES (?, 'R9', ?, ?, ?, ?)",
                 {platform::db::val(k), std::string(k == 1 ? "P1      " : "        "), std::string(k == 1 ? "R " : "  "),
                  " " + std::to_string(k) + "000", "  1" + std::to_string(k)});
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  s->PSS->view()->setFocus();
  s->PSS->setActiveCell({2, 1});
  s->PSS->select(ui::Block::rows(2, 2));
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 4)}));
  boxes.expect({QStringLiteral("パラペット拾い　拾い情報"), QStringLiteral("2行目から4行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  s->deleteRows();
  EXPECT_EQ(s->PSS->text(2, pf::kSpan).trimmed(), QStringLiteral("5000"));
  s->PSS->setActiveCell({1, pf::kSpan});
  s->PSS->select(ui::Block::cell(1, pf::kSpan));
  ui::pressKey(Qt::Key_Right, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block{1, pf::kSpan, 1, pf::kSpan + 1}}));
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 通り名 goes into the list and the table as typed, blanks before it too (raised, at its width).
TEST_F(ParapetFigure, TheLinesNameIsKeptAsTyped) {
  Figure* s = openThrough<Figure>("Com_H14_Click", "Frm_H14_Sub");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  typeInto(box(s, "imTMei"), QStringLiteral(" x1"));
  typeInto(box(s, "imTKigou"), QStringLiteral("P1"));
  box(s, "imTMei")->setFocus();
  EXPECT_EQ(s->TSS->text(1, 4), QStringLiteral(" X1         "));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(column("通り名"), std::vector<std::string>{" X1         "});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
