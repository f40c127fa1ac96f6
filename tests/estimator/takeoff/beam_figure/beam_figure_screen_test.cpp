// Frm_H3_Sub "梁拾い" opened as the program opens it (Com_H3_Click with the figure screen chosen):
// the span page and bar, the beam count, the slab junction, the span-bar commands, Enter,
// closing rebuilds 梁拾い and gives lock 27 back, and a failed rebuild keeps everything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/check_context.h"
#include "estimator/checks/error_list.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"
#include "estimator/takeoff/beam_figure/screens/end_instruction_popup.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

namespace bf = estimator::takeoff::beam_figure;
namespace fg = estimator::takeoff::figure;
using Figure = bf::screens::BeamFigureScreen;
using Fields = std::vector<std::pair<std::string, std::string>>;

class BeamFigure : public tests::TakeoffScreens {
 protected:
  BeamFigure() {
    bf::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 3, "1");
  }
  ~BeamFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H3_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H3_Sub", {});
  }
  // A line of `spans` spans.
  void line(const std::string& mark, int spans, const std::string& kind = "G ") {
    int k = int(project.query("SELECT count(*) AS n FROM 梁拾い")[0].integer("n"));
    const auto add = [&](const Fields& row) {
      std::string names = "キー, 区分Ｇ９", marks = "?, 'G9'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", \"" + c + "\"";
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 梁拾い (" + names + ") VALUES (" + marks + ")", values);
    };
    // Each record's SEQ is its キー.
    const auto seq = [&] { return fg::storeText(std::to_string(k + 1), 4, fg::Store::Right); };
    add({{"Ｔ", "T"}, {"部位", "X "}, {"記号", mark}, {"階１", " 2"}, {"スパン長", " 6000"}, {"ＳＥＱ", seq()}});
    for (int s = 1; s <= spans; ++s)
      add({{"Ｔ", " "}, {"部位", kind}, {"記号", "G" + std::to_string(s)}, {"ＳＥＱ", seq()}});
  }
  Figure* openFigure() {
    Figure* s = openThrough<Figure>("Com_H3_Click", "Frm_H3_Sub");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  int count(const std::string& table) { return int(project.query("SELECT count(*) AS n FROM " + table)[0].integer("n")); }
  static bool shell_blank(const std::string& v) { return v.find_first_not_of(' ') == std::string::npos; }
  static ui::TextBox* box(Figure* s, const char* name) { return s->findChild<ui::TextBox*>(QString::fromUtf8(name)); }
  void fits(Figure* s) {
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
    EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
    EXPECT_TRUE(tests::cutButtons(*s).empty());
  }

  ui::ScriptedMessages boxes;
};

TEST_F(BeamFigure, PagesOfFourSpansAndTheSpanBar) {
  line("1", 5);
  line("2", 2);
  line("3", 0);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("梁拾い"), "admin");
  EXPECT_EQ(s->TSS->rowCount(), 21);
  EXPECT_EQ(s->TSS->text(1, 4), QStringLiteral("X 1"));
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral(" 5"));
  EXPECT_EQ(s->spans().size(), 5u);
  EXPECT_EQ(s->SS->columnCount(), 5);
  EXPECT_EQ(s->SS->text(1, 1), QStringLiteral("GG1[   2]"));
  EXPECT_TRUE(s->cmdRight->isVisible());
  EXPECT_FALSE(s->cmdLeft->isVisible());
  EXPECT_EQ(box(s, "imSupan(0)")->text(), QStringLiteral(" 6000"));
  fits(s);
  tests::saveScreenshot(*s, "beam_figure_five_spans_page0");
  s->pageRight();
  EXPECT_EQ(s->pageFirst(), 1);
  EXPECT_FALSE(s->cmdRight->isVisible());
  EXPECT_EQ(box(s, "imHariK(3)")->text(), QStringLiteral("G5"));
  tests::saveScreenshot(*s, "beam_figure_five_spans_page1");
  s->TSS->setActiveCell({2, 2});
  emit s->TSS->clicked(2, 2);
  EXPECT_EQ(s->spans().size(), 2u);
  EXPECT_FALSE(box(s, "imHariK(2)")->isVisible());
  tests::saveScreenshot(*s, "beam_figure_two_spans");
  s->TSS->setActiveCell({3, 2});
  emit s->TSS->clicked(3, 2);
  EXPECT_TRUE(s->spans().empty());
  EXPECT_TRUE(s->Combo1->isVisible());
  EXPECT_FALSE(s->SS->isVisible());
  tests::saveScreenshot(*s, "beam_figure_no_spans");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("梁拾い"), "");
  EXPECT_EQ(count("梁拾い"), 10);
  EXPECT_EQ(count("梁拾い1"), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(BeamFigure, BeamCountSlabAndSpanCommands) {
  line("1", 0);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // Three beams typed on a line without spans, 大梁 chosen: three G spans, without a question;
  // the focus goes on to the representative span length.
  s->Combo1->setCurrentIndex(2);
  box(s, "imTHSuu")->setText(QStringLiteral("3"));
  emit box(s, "imTHSuu")->left();
  ASSERT_EQ(s->spans().size(), 3u);
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imSupanT"));
  EXPECT_EQ(s->spans()[2].at("部位"), "G ");
  EXPECT_EQ(s->line().beams, " 3");
  // Fewer is refused.
  boxes.expect({QStringLiteral("梁拾い　代表スパン情報"), QString(), ui::Icon::Exclamation});
  box(s, "imTHSuu")->setText(QStringLiteral("2"));
  emit box(s, "imTHSuu")->left();
  EXPECT_EQ(s->spans().size(), 3u);
  // The slab junction cycles 両 → ① → ② → 無.
  std::vector<QString> seen;
  for (int i = 0; i < 4; ++i) {
    s->cycleSlabJoin();
    seen.push_back(s->LblSTT->text());
  }
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("無"),
                                        QStringLiteral("両")}));
  // Copy span 1, paste it over span 3, insert two blanks at 2, delete the first.
  s->selectSpans(0, 0);
  s->spanCommand(1);
  s->selectSpans(2, 2);
  s->spanCommand(2);
  EXPECT_EQ(s->spans().size(), 3u);
  s->selectSpans(1, 2);
  s->spanCommand(4);
  EXPECT_EQ(s->spans().size(), 5u);
  s->selectSpans(0, 0);
  s->spanCommand(5);
  EXPECT_EQ(s->spans().size(), 4u);
  EXPECT_EQ(s->TSS->text(1, 6), QStringLiteral(" 4"));
  // Spans copied here stay theirs whatever another screen copies meanwhile.
  s->selectSpans(0, 0);
  s->spanCommand(1);
  estimator::shell::codingsheet::sheetCopyState().sheetCode = QStringLiteral("H2_SubT");
  s->selectSpans(0, 0);
  s->spanCommand(3);
  EXPECT_EQ(s->spans().size(), 5u);
  // Without a chosen span nothing happens.
  s->spanCommand(5);
  EXPECT_EQ(s->spans().size(), 5u);
  // A header size of 10.00 is refused before any span's, and the close with it.
  box(s, "imTanbuLhT")->setText(QStringLiteral("10.00"));
  emit box(s, "imTanbuLhT")->left();
  boxes.expect({QStringLiteral("梁拾い　代表スパン情報"),
                QStringLiteral("代表スパン情報の［端部接続寸法 左端部ｈ］は 9.99 以下にして下さい。"),
                ui::Icon::Exclamation});
  EXPECT_FALSE(s->requestClose());
  settle();
  box(s, "imTanbuLhT")->setText(QStringLiteral("1.00"));
  emit box(s, "imTanbuLhT")->left();
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(count("梁拾い"), 6);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A typed slab keeps the form it has (記号入力 / 寸法入力 or the storey's give it), on the line and
// on a span; a storey typed in 階 gives the line the form of the storey's slab.
TEST_F(BeamFigure, TypingASlabKeepsItsFormTheStoreyGivesItsOwn) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, スラブ記号) VALUES (1, ' 1', ' 1', 'S1      '), "
               "(2, ' 2', ' 2', '     150'), (3, ' 3', ' 3', 'S3      ')");
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto type = [s](const char* name, const char* text) {
    ui::TextBox* b = box(s, name);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QString::fromUtf8(text), b);
    (std::string_view(name) == "imTMei" ? box(s, "imTBSuu") : box(s, "imTMei"))->setFocus(Qt::TabFocusReason);
  };
  const auto right = [s](const char* name) {
    return (box(s, name)->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
  };
  // The storey before 3 gives a thickness, the one before 2 a mark.
  type("imTKai(0)", "3");
  EXPECT_EQ(s->line().slab, "     150");
  EXPECT_FALSE(s->line().slabMark);
  EXPECT_TRUE(right("ImSKKT"));
  EXPECT_FALSE(s->spans()[1].slabMark);
  type("imTKai(0)", "2");
  EXPECT_TRUE(s->line().slabMark);
  EXPECT_FALSE(right("ImSKKT"));
  struct Typed {
    const char* box;
    bool mark;  // the form chosen before typing
    const char* typed;
  };
  for (const Typed& c : {Typed{"ImSKKT", false, "180"}, Typed{"imSKK(1)", false, "120"}, Typed{"ImFSKKT", false, "200"},
                         Typed{"imFSKK", true, "F1"}}) {
    SCOPED_TRACE(c.box);
    ASSERT_TRUE(s->setMarkInput(box(s, c.box), c.mark));
    type(c.box, c.typed);
    EXPECT_EQ(right(c.box), !c.mark);
  }
  EXPECT_FALSE(s->line().slabMark);
  EXPECT_FALSE(s->spans()[0].slabMark);  // follows the line
  EXPECT_FALSE(s->spans()[1].slabMark);
  EXPECT_FALSE(s->line().footMark);
  EXPECT_EQ(s->currentSpan(), 1);  // its slab box took the focus
  EXPECT_TRUE(s->spans()[1].footMark);
  EXPECT_FALSE(s->spans()[0].footMark);
  tests::saveScreenshot(*s, "beam_figure_slab_forms");
  EXPECT_TRUE(s->requestClose());
  settle();
  const auto r = project.query("SELECT スラブ記号厚 AS x, 礎版記号厚 AS y FROM 梁拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text("x"), "     180");
  EXPECT_EQ(r[0].text("y"), "     200");
  EXPECT_EQ(r[2].text("y"), "F1      ");
  EXPECT_EQ(r[2].text("x"), "     120");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The line's slab and footing-slab junctions go round on a double click, not on a click.
TEST_F(BeamFigure, TheLinesJunctionsGoRoundOnADoubleClick) {
  line("1", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (QWidget* letter : {static_cast<QWidget*>(s->LblSTT), static_cast<QWidget*>(s->LblFSTT)}) {
    const auto mouse = [letter](QEvent::Type t) {
      QMouseEvent e(t, QPointF(5, 5), letter->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(letter, &e);
    };
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(letter->property("text").toString(), QStringLiteral("両")) << letter->objectName().toStdString();
    mouse(QEvent::MouseButtonDblClick);
    mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(letter->property("text").toString(), QStringLiteral("①")) << letter->objectName().toStdString();
  }
  EXPECT_EQ(s->line().slabJoin, "1");
  EXPECT_EQ(s->line().footJoin, "1");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The header under its caption bar: the representative span length so named, the tab strip of
// the slabs (標準) and of the ends with the line's column width echoed, each tab bringing its
// first box; the spans under theirs.
TEST_F(BeamFigure, TheHeaderItsTabsAndTheColumnWidthEcho) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto label = [s](const QString& name) { return s->findChild<QLabel*>(name); };
  ASSERT_TRUE(label(QStringLiteral("Imlbl(0)")));
  EXPECT_EQ(label(QStringLiteral("Imlbl(0)"))->text(), QStringLiteral("代表スパン情報"));
  ASSERT_TRUE(label(QStringLiteral("Imlbl(1)")));
  EXPECT_EQ(label(QStringLiteral("Imlbl(1)"))->text(), QStringLiteral("拾いスパン情報"));
  bool named = false;
  for (const QLabel* l : s->findChildren<QLabel*>()) named = named || l->text() == QStringLiteral("代表スパン長");
  EXPECT_TRUE(named);
  auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("TabT"));
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("標  準"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("主筋を柱の外側から定着"));
  EXPECT_TRUE(box(s, "ImSKKT")->isVisible());
  EXPECT_FALSE(box(s, "imTanbuKsT(0)")->isVisible());
  box(s, "imHashiraHabaKT")->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral("600"), box(s, "imHashiraHabaKT"));
  tabs->setCurrentIndex(1);
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imTanbuKsT(0)"));
  EXPECT_FALSE(box(s, "ImSKKT")->isVisible());
  QLabel* echo = label(QStringLiteral("imHashiraHabaKTSub"));
  ASSERT_TRUE(echo);
  EXPECT_TRUE(echo->isVisible());
  EXPECT_EQ(echo->text(), QStringLiteral("600"));
  EXPECT_EQ(s->line().columnWidth, "600");
  EXPECT_EQ(echo->palette().color(QPalette::Window), QColor(192, 255, 255));
  tests::saveScreenshot(*s, "beam_figure_header_ends");
  // As on the smallest screen, maximised.
  frame.resize(QGuiApplication::primaryScreen()->availableSize());
  s->hostWindow()->showMaximized();
  settle();
  fits(s);
  tests::saveScreenshot(*s, "beam_figure_header_maximised");
  tabs->setCurrentIndex(0);
  EXPECT_EQ(QApplication::focusWidget(), box(s, "ImFSKKT"));
  tests::saveScreenshot(*s, "beam_figure_header_standard");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Spans copied on the span bar and lines copied in the list are apart: each stays for its own
// insert whatever the other copies. The bar's pop-up names its commands in their order.
TEST_F(BeamFigure, SpanAndLineClipboardsAreApart) {
  line("1", 3);
  line("2", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(tests::gridPopUp(s->SS, 1, 1),
            (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)"),
                         QStringLiteral("梁挿入(空白)(&H)"), QStringLiteral("梁挿入(ｺﾋﾟｰ)(&I)"), QStringLiteral("梁削除(&D)")}));
  // The insert of blank spans stands where the pop-up puts it.
  tests::gridPopUp(s->SS, 1, 1, QStringLiteral("梁挿入(空白)(&H)"));
  ASSERT_EQ(s->spans().size(), 4u);
  EXPECT_TRUE(shell_blank(s->spans()[0].at("記号")));
  s->selectSpans(3, 3);
  s->spanCommand(1);  // span G3
  s->TSS->select(ui::Block::rows(1, 1));
  s->cmdCopy->click();
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  s->selectSpans(0, 0);
  s->spanCommand(3);
  ASSERT_EQ(s->spans().size(), 3u);
  EXPECT_EQ(s->spans()[0].at("記号"), "G3");
  // Spans copied after the lines leave the lines to insert.
  s->selectSpans(1, 1);
  s->spanCommand(1);
  s->TSS->select(ui::Block::rows(5, 5));
  s->cmdPaste->click();
  EXPECT_EQ(s->TSS->text(5, 4), QStringLiteral("X 1"));
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A copy on the span bar redraws it as every span command does: the block picked for the copy is
// let go and the bar stands on the current span again, the spans held for a later insert.
TEST_F(BeamFigure, ACopyOnTheSpanBarLetsItsBlockGoBackToTheCurrentSpan) {
  line("1", 4);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->currentSpan(), 0);
  frame.resize(QGuiApplication::primaryScreen()->availableSize());
  s->hostWindow()->showMaximized();
  settle();
  fits(s);
  s->SS->select(ui::Block{1, 2, 1, 3});
  ASSERT_FALSE(s->SS->selections().empty());
  tests::gridPopUp(s->SS, 1, 2, QStringLiteral("ｺﾋﾟｰ(&C)"));
  settle();
  tests::saveScreenshot(*s, "beam_figure_after_span_copy");
  EXPECT_EQ(s->spans().size(), 4u);
  EXPECT_EQ(s->currentSpan(), 0);
  EXPECT_EQ(s->SS->activeCell().col, 1);
  const std::vector<ui::Block> left = s->SS->selections();
  EXPECT_TRUE(left.empty() || (left.size() == 1 && left[0].left == 1 && left[0].right == 1));
  EXPECT_EQ(s->SS->text(1, 2), QStringLiteral("GG2[   3]"));
  // The copied spans G2 and G3 go in before the first.
  s->selectSpans(0, 0);
  s->spanCommand(3);
  ASSERT_EQ(s->spans().size(), 6u);
  EXPECT_EQ(s->spans()[0].at("記号"), "G2");
  EXPECT_EQ(s->spans()[1].at("記号"), "G3");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows grows the span bar's block from the span picked, the current span staying;
// the span commands then take the block.
TEST_F(BeamFigure, ShiftWithTheArrowsGrowsTheSpanBarsBlock) {
  const struct {
    int column;  // the span bar's column clicked
    std::vector<Qt::Key> keys;
    int left, right;                // the block after them
    std::vector<std::string> kept;  // the marks after 梁削除
  } cases[] = {
      {2, {Qt::Key_Right, Qt::Key_Right}, 2, 4, {"G1", "G5", "G6"}},
      {5, {Qt::Key_Left}, 4, 5, {"G1", "G2", "G3", "G6"}},
      {3, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}, 3, 4, {"G1", "G2", "G5", "G6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    project.exec("DELETE FROM 梁拾い");
    line("1", 6);
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    QTableView* bar = s->SS->view();
    bar->setFocus();
    QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier,
                      bar->visualRect(bar->model()->index(0, c.column - 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(s->currentSpan(), c.column - 1);
    for (const Qt::Key k : c.keys) ui::pressKey(k, Qt::ShiftModifier, bar);
    settle();
    EXPECT_EQ(s->SS->selections(), (std::vector<ui::Block>{ui::Block::columns(c.left, c.right)}));
    EXPECT_EQ(s->currentSpan(), c.column - 1);
    if (c.column == 2) tests::saveScreenshot(*s, "beam_figure_keyboard_span_block");
    tests::gridPopUp(s->SS, 1, c.column, QStringLiteral("梁削除(&D)"));
    std::vector<std::string> marks;
    for (const auto& span : s->spans()) marks.push_back(span.at("記号"));
    EXPECT_EQ(marks, c.kept);
    EXPECT_TRUE(s->requestClose());
    settle();
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// After a span command the page keeps its current column: the span standing there is current.
TEST_F(BeamFigure, ASpanCommandKeepsTheCurrentColumn) {
  line("1", 8);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->chooseSpan(7);  // the page from span 4, span 7 in its last column
  s->chooseSpan(4);  // its first column
  ASSERT_EQ(s->pageFirst(), 4);
  s->selectSpans(6, 7);
  s->spanCommand(5);
  EXPECT_EQ(s->pageFirst(), 2);
  EXPECT_EQ(s->currentSpan(), 2);
  // Blank spans inserted before the current one: the column keeps its place, the new span stands there.
  s->chooseSpan(3);
  s->selectSpans(3, 3);
  s->spanCommand(4);
  EXPECT_EQ(s->pageFirst(), 2);
  EXPECT_EQ(s->currentSpan(), 3);
  EXPECT_TRUE(shell_blank(s->spans()[3].at("記号")));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Canonical lines of the sheet, each shown and stored by the screen unchanged and the screen
// closed: 梁拾い comes back as it was.
TEST_F(BeamFigure, LinesShownAndStoredUnchangedComeBackIdentical) {
  const auto& T = bf::beamTables();
  const auto put = [&](int key, const Fields& given, std::optional<int> colour) {
    auto r = T.blankRecord();
    if (std::find(given.begin(), given.end(), std::pair<std::string, std::string>{"Ｔ", "T"}) == given.end())
      r.values[std::size_t(T.indexOf("記号"))] = std::string(8, ' ');
    for (const auto& [c, v] : given) r.values[std::size_t(T.indexOf(c))] = v;
    std::string names = "キー, 区分Ｇ９, 行色属性", marks = "?, 'G9', ?";
    std::vector<platform::db::Value> values{platform::db::val(key)};
    if (colour) values.push_back(platform::db::val(*colour));
    else values.emplace_back(platform::db::Null{});
    for (std::size_t c = 0; c < T.columns.size(); ++c) {
      names += ", \"" + T.columns[c].name + "\"";
      marks += ", ?";
      values.push_back(r.values[c]);
    }
    project.exec("INSERT INTO 梁拾い (" + names + ") VALUES (" + marks + ")", values);
  };
  put(1, {{"Ｔ", "T"}, {"部位", "X "}, {"記号", "1A        "}, {"階１", " 2"}, {"梁数", " 3"}, {"スパン長", " 6000"},
          {"スラブ取合", "1"}, {"スラブ記号厚", "S1      "}, {"左端Ｈ", "150"}, {"ＳＥＱ", "  10"}},
      std::nullopt);
  put(2, {{"部位", "G "}, {"記号", "G1      "}, {"梁数", " 2"}, {"端部タイプ左", "B"}, {"左端Ｈ", " 50"},
          {"スパン長", " 5000"}, {"ＩＤ", "  123"}, {"ＳＥＱ", "  11"}},
      std::nullopt);
  put(3, {{"部位", "B "}, {"記号", "B1      "}}, std::nullopt);
  put(4, {{"Ｔ", "T"}, {"記号", "Y1        "}, {"階１", " 3"}, {"階２", " 5"}}, 255);
  put(5, {{"部位", "G "}, {"記号", "G2      "}}, 255);
  const auto sheet = [&] {
    std::vector<std::vector<std::string>> out;
    for (const auto r : project.query("SELECT * FROM 梁拾い ORDER BY キー")) {
      std::vector<std::string> row{r.text("キー"), r.text("行色属性")};
      for (const auto& c : T.columns) row.push_back(r.text(c.name));
      out.push_back(row);
    }
    return out;
  };
  const auto before = sheet();
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (int row : {2, 1}) {
    s->TSS->setActiveCell({row, 2});
    emit s->TSS->clicked(row, 2);
  }
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(sheet(), before);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The settings lists hold the project's formwork kinds and structure divisions; a stored code
// shows its entry, a choice stores the entry's code.
TEST_F(BeamFigure, SettingsListsHoldTheProjectsCodes) {
  project.exec("DELETE FROM 物件概要３型枠");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通', 1), ('2', '打放', 0), ('A', '化粧', 1)");
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, ' ', 1), (12, '別棟', 1)");
  line("1", 2);
  project.exec("UPDATE 梁拾い SET 型枠側面① = 'A', 躯体区分 = '12', 左減分小口種別 = 'FB' WHERE キー = 2");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto list = [s](const char* name) { return s->findChild<QComboBox*>(QString::fromUtf8(name)); };
  const auto items = [](QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  ASSERT_TRUE(list("cmbKatawakuX1"));
  EXPECT_EQ(items(list("cmbKatawakuX1")), (QStringList{" ", "1:普通", "A:化粧"}));
  EXPECT_EQ(items(list("cmbKatawakuY")), (QStringList{" ", "0:なし", "1:普通", "A:化粧"}));
  EXPECT_EQ(items(list("cmbSetu(0)")), (QStringList{"1:普通", "A:化粧"}));
  EXPECT_EQ(items(list("cmbV8ADD(4)")), (QStringList{" ", "1:本体", "12:別棟"}));
  EXPECT_EQ(list("cmbKatawakuX1")->currentIndex(), 2);
  EXPECT_EQ(list("cmbKatawakuX2")->currentIndex(), -1);
  EXPECT_EQ(list("cmbSetu(0)")->currentIndex(), 0);
  EXPECT_EQ(list("cmbGen(0)")->currentText(), QStringLiteral("FB:基礎小梁"));
  EXPECT_EQ(list("cmbV8ADD(4)")->currentIndex(), 2);
  EXPECT_EQ(list("cmbPlateUmu(0)")->currentIndex(), 0);
  // The second span's own values.
  s->chooseSpan(1);
  EXPECT_EQ(list("cmbKatawakuX1")->currentIndex(), -1);
  list("cmbKatawakuY")->setCurrentIndex(1);
  emit list("cmbKatawakuY")->activated(1);
  list("cmbV8ADD(0)")->setCurrentIndex(1);
  emit list("cmbV8ADD(0)")->activated(1);
  list("cmbV8ADD(5)")->setCurrentIndex(2);
  emit list("cmbV8ADD(5)")->activated(2);
  EXPECT_EQ(s->spans()[1].at("型枠底"), "0");
  EXPECT_EQ(s->spans()[1].at("基礎接続区分左"), " 1");
  EXPECT_EQ(s->spans()[1].at("ＰＣ部位左"), "G ");
  tests::saveScreenshot(*s, "beam_figure_settings_lists");
  EXPECT_TRUE(s->requestClose());
  settle();
  const auto r = project.query("SELECT 型枠側面①, 型枠底, 基礎接続区分左, 躯体区分 FROM 梁拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].text("型枠側面①"), "A");
  EXPECT_EQ(r[1].text("躯体区分"), "12");
  EXPECT_EQ(r[2].text("型枠底"), "0");
  EXPECT_EQ(r[2].text("基礎接続区分左"), " 1");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Each span box takes its column's characters only; the caption names the current span.
TEST_F(BeamFigure, SpanBoxesTakeTheirColumnsKeysAndTheCaptionNamesTheSpan) {
  line("1", 2);
  line("2", 0);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Imlbl->text(), QStringLiteral("GG1のプロパティ"));
  const auto typed = [&](const char* name, const char* keys) {
    ui::TextBox* b = box(s, name);
    b->setFocus();
    b->clear();
    ui::typeText(QString::fromUtf8(keys), b);
    return b->text();
  };
  EXPECT_EQ(typed("imSupan(0)", "5a0.0 0"), QStringLiteral("500 0"));
  EXPECT_EQ(typed("imTanbuKs(1)", "cx1"), QStringLiteral("C"));
  EXPECT_EQ(typed("imTanbuLi", "0.25a"), QStringLiteral("0.25"));
  EXPECT_EQ(typed("imtV8ADD(2)", "ab1"), QStringLiteral("AB1"));
  EXPECT_EQ(typed("imHariK(1)", "ｇ2b"), QStringLiteral("2b"));
  EXPECT_EQ(typed("imTextCut(0)", "1 /4"), QStringLiteral("1/4"));
  s->chooseSpan(1);
  EXPECT_EQ(s->Imlbl->text(), QStringLiteral("G2bのプロパティ"));  // the mark typed above
  s->TSS->setActiveCell({2, 2});
  emit s->TSS->clicked(2, 2);
  ASSERT_TRUE(s->spans().empty());
  EXPECT_EQ(s->Imlbl->text(), QStringLiteral("プロパティ"));
  EXPECT_TRUE(s->Combo1->isVisible());
  EXPECT_TRUE(s->T_Lbl->isVisible());
  EXPECT_TRUE(s->requestClose());
  settle();
}

// The line header's boxes take their keys: the name any single-byte character (raised), the
// storeys digits and B F P R, 集計階 digits and F B P, the instructions C D L M R U, the sizes
// digits (and "." for the haunches, held with their decimals). The storeys are held normalised;
// the first storey "F" typed on a
// new line without spans gives it no slab (無), a line with spans keeps its junction.
TEST_F(BeamFigure, HeaderBoxesTakeTheirKeysAndAFoundationStoreyHasNoSlab) {
  line("1", 0);
  line("2", 2);
  project.exec("UPDATE 梁拾い SET 階１ = '  ' WHERE キー = 1");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Typed {
    const char* box;
    const char* typed;
    const char* shown;
    int refused;  // characters refused (each said)
  };
  for (const Typed& c : {Typed{"imTMei", "ax-5あ", "AX-5", 1}, Typed{"imTKai(1)", "3x", " 3", 1},
                         Typed{"imShukei", "rf", "F", 1}, Typed{"imSupanT", "60a0", "600", 1},
                         Typed{"imHashiraHabaKsT", "xc", "C", 1}, Typed{"imTanbuKsT(0)", "l", "L", 0},
                         Typed{"imTanbuKT(0)", "c1", "c1", 0}, Typed{"imTanbuKT(1)", "4a5", "45", 1},
                         Typed{"imTanbuLhT", "1.5a", "1.50", 1}, Typed{"imTBSuu", "2b", "2", 1},
                         Typed{"ImSKKT", "s1", "s1", 0}, Typed{"imTKai(0)", "f", "F", 0}}) {
    for (int i = 0; i < c.refused; ++i) boxes.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
    ui::TextBox* b = box(s, c.box);
    ASSERT_TRUE(b) << c.box;
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    ui::typeText(QString::fromUtf8(c.typed), b);
    (std::string_view(c.box) == "imTMei" ? box(s, "imTKai(1)") : box(s, "imTMei"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.shown)) << c.box;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(s->TSS->text(1, 2), QStringLiteral("F "));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral(" 3"));
  EXPECT_EQ(s->line().slabJoin, "2");
  EXPECT_EQ(s->LblSTT->text(), QStringLiteral("無"));
  EXPECT_FALSE(box(s, "ImSKKT")->isVisible());
  tests::saveScreenshot(*s, "beam_figure_foundation_line");
  // A line with spans keeps its junction; so does a storey that was given before.
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  box(s, "imTKai(0)")->setFocus(Qt::TabFocusReason);
  box(s, "imTKai(0)")->selectAll();
  ui::typeText(QStringLiteral("F"), box(s, "imTKai(0)"));
  box(s, "imTMei")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s->line().storey1, "F ");
  EXPECT_EQ(s->LblSTT->text(), QStringLiteral("両"));
  // A span's haunch size is held with its decimals too (a haunch end shows its ｉ).
  auto* leftEnd = s->findChild<QComboBox*>(QStringLiteral("cmbTanbuL"));
  leftEnd->setCurrentIndex(1);
  emit leftEnd->activated(1);
  ASSERT_TRUE(box(s, "imTanbuLi")->isVisible());
  box(s, "imTanbuLi")->setFocus(Qt::TabFocusReason);
  ui::typeText(QStringLiteral(".25"), box(s, "imTanbuLi"));
  box(s, "imTMei")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s->spans()[0].at("左端Ｉ"), "0.250");
  EXPECT_TRUE(s->requestClose());
  settle();
  const auto r = project.query("SELECT 階１ AS a, 通り倍数 AS b, スラブ記号厚 AS c FROM 梁拾い WHERE Ｔ = 'T' ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("a"), "F ");
  EXPECT_EQ(r[0].text("c"), "       0");  // no slab
  EXPECT_EQ(r[1].text("a"), "F ");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A copied span is a new span: pasted or inserted it has no SEQ, so every SEQ of the line stays
// one row's and the SEQ jump finds the span it names.
TEST_F(BeamFigure, CopiedSpansComeWithoutTheirSeq) {
  line("1", 3);  // the spans' SEQs are 2, 3, 4
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->selectSpans(0, 0);
  s->spanCommand(1);
  s->selectSpans(2, 2);
  s->spanCommand(2);  // over the third span
  s->selectSpans(1, 1);
  s->spanCommand(3);  // a copy before the second
  std::vector<std::string> seqs;
  for (const auto& sp : s->spans()) seqs.push_back(sp.at("ＳＥＱ"));
  EXPECT_EQ(seqs, (std::vector<std::string>{"   2", "    ", "   3", "    "}));
  EXPECT_EQ(s->SS->text(1, 2), QStringLiteral("GG1"));
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("3")));
  EXPECT_EQ(s->currentSpan(), 2);
  EXPECT_TRUE(s->requestClose());
  settle();
  std::vector<std::string> stored;
  for (const auto r : project.query("SELECT ＳＥＱ AS q FROM 梁拾い ORDER BY キー")) stored.push_back(r.text("q"));
  EXPECT_EQ(stored, (std::vector<std::string>{"   1", "   2", "    ", "   3", "    "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A span without a slab (junction 無) has no slab box on the page, one without a footing slab no
// footing-slab box among the current span's; the line's 無 takes the spans that follow it.
TEST_F(BeamFigure, SlabBoxesHideWhereTheJunctionIsNone) {
  line("1", 3);
  project.exec("UPDATE 梁拾い SET スラブ記号厚 = '       0', 礎版記号厚 = '       0' WHERE キー = 3");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(box(s, "imSKK(0)")->isVisible());
  EXPECT_FALSE(box(s, "imSKK(1)")->isVisible());
  EXPECT_TRUE(box(s, "imSKK(2)")->isVisible());
  EXPECT_TRUE(box(s, "imFSKK")->isVisible());
  s->chooseSpan(1);
  EXPECT_FALSE(box(s, "imFSKK")->isVisible());
  tests::saveScreenshot(*s, "beam_figure_span_without_slab");
  s->chooseSpan(0);
  EXPECT_TRUE(box(s, "imFSKK")->isVisible());
  // The line's junction to 無 (両 → ① → ② → 無): its slab box and those of the spans following it.
  for (int i = 0; i < 3; ++i) s->cycleSlabJoin();
  EXPECT_FALSE(box(s, "ImSKKT")->isVisible());
  EXPECT_FALSE(box(s, "imSKK(0)")->isVisible());
  EXPECT_FALSE(box(s, "imSKK(2)")->isVisible());
  s->cycleSlabJoin();
  EXPECT_TRUE(box(s, "ImSKKT")->isVisible());
  EXPECT_TRUE(box(s, "imSKK(0)")->isVisible());
  EXPECT_FALSE(box(s, "imSKK(1)")->isVisible());
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A double click on a span's letters goes on to the next kind (FG → FB → G → B), slab junction
// or footing-slab junction, which is then the span's own; 通り情報を使用 on a junction letter
// gives it back to the line. The line's footing-slab junction goes round as its slab's does, the
// spans following it. 記号入力 / 寸法入力 on a span's slab that follows the line makes it the
// span's own (stored so); on the line's slab the following spans take the form.
TEST_F(BeamFigure, SpanLettersCycleAndTheSlabFormsStayWhereTheyAreGiven) {
  line("1", 3);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto letter = [s](const QString& name) { return s->findChild<QLabel*>(name); };
  ASSERT_TRUE(letter(QStringLiteral("LblHariB(1)")));
  EXPECT_EQ(letter(QStringLiteral("LblHariB(1)"))->text(), QStringLiteral("G"));
  EXPECT_EQ(s->lblTSeq->text().trimmed(), QStringLiteral("1"));
  std::vector<std::string> kinds;
  for (int i = 0; i < 4; ++i) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(letter(QStringLiteral("LblHariB(1)")), &dbl);
    kinds.push_back(s->spans()[1].at("部位"));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"B ", "FG", "FB", "G "}));
  EXPECT_EQ(s->currentSpan(), 1);
  s->cycleSpanSlabJoin(2);
  EXPECT_EQ(letter(QStringLiteral("LblST(2)"))->text(), QStringLiteral("①"));
  EXPECT_TRUE(s->spans()[2].own[bf::kSlabJoin]);
  s->chooseSpan(0);
  s->cycleSpanFootJoin();
  s->cycleSpanFootJoin();
  EXPECT_EQ(s->LblFST->text(), QStringLiteral("②"));
  // The line's footing-slab junction: span 0 keeps its own, the others follow.
  for (int i = 0; i < 3; ++i) s->cycleFootJoin();
  EXPECT_EQ(s->LblFSTT->text(), QStringLiteral("無"));
  EXPECT_EQ(s->spans()[1].at("礎版取合"), "2");
  EXPECT_EQ(s->spans()[0].at("礎版取合"), "3");
  EXPECT_FALSE(box(s, "ImFSKKT")->isVisible());
  s->chooseSpan(2);
  ASSERT_TRUE(s->useLineJoin(bf::kSlabJoin));
  EXPECT_EQ(s->spans()[2].at("スラブ取合"), " ");
  EXPECT_FALSE(s->spans()[2].own[bf::kSlabJoin]);
  // The forms of the slab values.
  box(s, "ImSKKT")->setText(QStringLiteral("150"));
  emit box(s, "ImSKKT")->left();
  ASSERT_TRUE(s->setMarkInput(box(s, "ImSKKT"), false));
  EXPECT_FALSE(s->spans()[1].slabMark);
  EXPECT_EQ(box(s, "ImSKKT")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_FALSE(s->spans()[0].own[bf::kSlab]);
  ASSERT_TRUE(s->setMarkInput(box(s, "imSKK(0)"), true));
  EXPECT_TRUE(s->spans()[0].own[bf::kSlab]);
  EXPECT_EQ(box(s, "imSKK(0)")->palette().color(QPalette::Base), QColor(255, 192, 255));
  tests::saveScreenshot(*s, "beam_figure_span_letters");
  EXPECT_TRUE(s->requestClose());
  settle();
  const auto r = project.query("SELECT 部位 AS k, スラブ取合 AS j, スラブ記号厚 AS x, 礎版取合 AS f, 礎版記号厚 AS y FROM 梁拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].text("x"), "     150");  // the line's thickness
  EXPECT_EQ(r[0].text("y"), "       0");  // the line has no footing slab
  EXPECT_EQ(r[1].text("x"), "150     ");  // span 1's own mark
  EXPECT_EQ(r[1].text("f"), "3");
  EXPECT_EQ(r[2].text("k"), "G ");
  EXPECT_EQ(r[2].text("x"), "        ");  // follows the line
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 最新の情報に更新 reads the storey table again: a slab the line takes from it follows.
TEST_F(BeamFigure, RefreshTakesTheStoreysSlabAgain) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, スラブ記号) VALUES (1, ' 1', ' 1', 'S1      '), (2, ' 2', ' 2', 'S2      ')");
  line("1", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(box(s, "ImSKKT")->text(), QStringLiteral("S1"));
  project.exec("UPDATE 階基準 SET スラブ記号 = 'S9      ' WHERE キー = 1");
  s->cmdDataUpd->click();
  EXPECT_EQ(box(s, "ImSKKT")->text(), QStringLiteral("S9"));
  EXPECT_EQ(s->spans()[0].at("スラブ記号厚"), "S9      ");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 解除 on the shown line releases its spans, also spans protected by themselves (on the sheet)
// under a header that is not; 保護 protects them all; a line not touched keeps its spans' marks.
TEST_F(BeamFigure, ReleaseAndProtectReachTheShownLinesSpans) {
  line("1", 2);
  line("2", 2);
  project.exec("UPDATE 梁拾い SET 行色属性 = 255 WHERE Ｔ = ' '");  // the spans alone protected
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(1, 1));
  s->ReleaseButton->click();
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  tests::saveScreenshot(*s, "beam_figure_line_released");
  EXPECT_TRUE(s->requestClose());
  settle();
  const auto marks = [&] {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT 行色属性 FROM 梁拾い ORDER BY キー"))
      out.push_back(platform::db::isNull(r["行色属性"]) ? "-" : r.text("行色属性"));
    return out;
  };
  EXPECT_EQ(marks(), (std::vector<std::string>{"-", "-", "-", "-", "255", "255"}));
  // Protected again: the line and its spans.
  s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(1, 1));
  s->ProtectButton->click();
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(marks(), (std::vector<std::string>{"255", "255", "255", "-", "255", "255"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The line clipboard: copied lines inserted elsewhere come with all their spans under new keys,
// a blank row stays blank; a cut leaves at least 21 rows; another sheet's copy inserts nothing.
TEST_F(BeamFigure, LineClipboardCopiesCutsAndRefusesAnotherSheetsCopy) {
  line("1", 2);
  line("2", 1);
  line("3", 3);
  line("4", 2);
  project.exec("UPDATE 梁拾い SET 行色属性 = 255 WHERE キー >= 10");  // line 4 (キー 10-12) protected
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(4, 4));
  s->insertBlankLines();
  EXPECT_EQ(s->TSS->text(5, 4), QStringLiteral("X 4"));
  s->TSS->select(ui::Block::rows(3, 5));
  s->copyLines();
  s->TSS->select(ui::Block::rows(10, 10));
  s->insertCopiedLines();
  EXPECT_EQ(s->TSS->text(10, 4), QStringLiteral("X 3"));
  EXPECT_TRUE(s->TSS->text(11, 4).trimmed().isEmpty());
  EXPECT_TRUE(s->TSS->text(11, 8).trimmed().isEmpty());
  EXPECT_EQ(s->TSS->text(12, 4), QStringLiteral("X 4"));
  EXPECT_NE(s->TSS->text(10, 8), s->TSS->text(3, 8));
  EXPECT_EQ(count("梁拾い1"), 6);
  EXPECT_EQ(count("梁拾い2"), 8 + 5);
  // A protected line comes protected, its spans too.
  const std::string key = s->TSS->text(12, 8).trimmed().toStdString();
  EXPECT_EQ(s->TSS->text(12, 9).trimmed(), QStringLiteral("255"));
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 梁拾い2 WHERE Key1 = ?1 AND 行色属性 = 255", {platform::db::val(std::stoi(key))})[0].integer("n"), 2);
  // Another sheet's copy: nothing inserted.
  estimator::shell::codingsheet::sheetCopyState().sheetCode = QStringLiteral("H1_SubT");
  s->TSS->select(ui::Block::rows(14, 14));
  s->insertCopiedLines();
  EXPECT_TRUE(s->TSS->text(14, 4).trimmed().isEmpty());
  EXPECT_EQ(count("梁拾い1"), 6);
  // 5 rows cut of 24 leave 21; 2 of 30 leave 28.
  s->TSS->setRowCount(24);
  s->TSS->select(ui::Block::rows(1, 5));
  s->cutLines();
  EXPECT_EQ(s->TSS->rowCount(), 21);
  EXPECT_EQ(count("梁拾い1"), 2);
  s->TSS->setRowCount(30);
  s->TSS->select(ui::Block::rows(1, 2));
  s->cutLines();
  EXPECT_EQ(s->TSS->rowCount(), 28);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The current span's list order and anchor show as stored, the anchor with its picture; the
// page draws each span's haunch ends.
TEST_F(BeamFigure, TheSpansAnchorListOrderAndHaunchesShowAsStored) {
  line("1", 3);
  project.exec("UPDATE 梁拾い SET 端部タイプ左 = 'B', アンカー指示 = '2', リスト指示 = '3' WHERE キー = 2");
  project.exec("UPDATE 梁拾い SET 端部タイプ右 = 'C', アンカー指示 = 'x', リスト指示 = 'x' WHERE キー = 3");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto option = [s] {
    for (int i = 0; i < 5; ++i)
      if (s->findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(i))->isChecked()) return i;
    return -1;
  };
  auto* anc = s->findChild<QComboBox*>(QStringLiteral("cmbAnc"));
  EXPECT_EQ(anc->currentIndex(), 2);
  EXPECT_EQ(s->anchorShown(), 2);
  EXPECT_EQ(option(), 3);
  ASSERT_EQ(s->pageEnds().size(), 3u);
  EXPECT_EQ(s->pageEnds()[0].first, "B");
  EXPECT_EQ(s->pageEnds()[1].second, "C");
  tests::saveScreenshot(*s, "beam_figure_haunches");
  // A code of no entry: no anchor picture, the list order as it was.
  s->chooseSpan(1);
  EXPECT_EQ(anc->currentIndex(), -1);
  EXPECT_EQ(s->anchorShown(), -1);
  EXPECT_EQ(option(), 3);
  s->chooseSpan(2);
  EXPECT_EQ(anc->currentIndex(), 0);
  EXPECT_EQ(s->anchorShown(), 0);
  EXPECT_EQ(option(), 0);
  anc->setCurrentIndex(3);
  emit anc->activated(3);
  EXPECT_EQ(s->anchorShown(), 3);
  EXPECT_EQ(s->spans()[2].at("アンカー指示"), "3");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The page's supports follow the kinds of the spans meeting at each joint, the stronger kind
// deciding (FG a column on a footing, FB a footing, G a column, B none); a cantilever end of the
// line's first or last span has none; a joint past the line's last span none.
TEST_F(BeamFigure, SupportsFollowTheKindsMeetingAtEachJoint) {
  using S = bf::Support;
  const S none{}, column{true, false}, footing{false, true}, both{true, true};
  struct Case {
    const char* name;
    std::vector<std::tuple<std::string, std::string, std::string>> spans;  // kind, left end, right end
    int first;
    std::vector<S> joints;
  };
  const std::vector<Case> cases = {
      {"GirderBetweenSmallBeams", {{"B ", " ", " "}, {"G ", " ", " "}, {"B ", " ", " "}}, 0, {none, column, column, none, none}},
      {"SmallBeamBesideFootingGirder", {{"FG", " ", " "}, {"B ", " ", " "}}, 0, {both, both, none, none, none}},
      {"FootingBeamBesideGirder", {{"FB", " ", " "}, {"G ", " ", " "}}, 0, {footing, footing, column, none, none}},
      {"OtherKinds", {{"X ", " ", " "}, {"  ", " ", " "}}, 0, {none, none, none, none, none}},
      {"CantileverAtTheLastRight", {{"G ", " ", " "}, {"G ", " ", "F"}}, 0, {column, column, none, none, none}},
      {"CantileverAtTheFirstLeft", {{"FG", "F", " "}, {"G ", " ", " "}}, 0, {none, both, column, none, none}},
      {"CantileverBetweenSpans", {{"FB", " ", "F"}, {"G ", " ", " "}}, 0, {footing, footing, column, none, none}},
      {"TwoCantileversMeeting", {{"FB", " ", "F"}, {"FB", "F", " "}}, 0, {footing, column, footing, none, none}},
      {"ThePreviousSpanOffThePage",
       {{"FG", " ", " "}, {"B ", " ", " "}, {"B ", " ", " "}, {"B ", " ", " "}, {"B ", " ", " "}, {"G ", " ", " "}},
       1, {both, none, none, none, column}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 梁拾い");
    line("1", int(c.spans.size()));
    for (std::size_t i = 0; i < c.spans.size(); ++i)
      project.exec("UPDATE 梁拾い SET 部位 = ?1, 端部タイプ左 = ?2, 端部タイプ右 = ?3 WHERE キー = ?4",
                   {platform::db::val(std::get<0>(c.spans[i])), platform::db::val(std::get<1>(c.spans[i])),
                    platform::db::val(std::get<2>(c.spans[i])), platform::db::val(int(i) + 2)});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    while (s->pageFirst() < c.first) s->pageRight();
    EXPECT_EQ(s->pageSupports(), c.joints);
    s->hostWindow()->resize(QGuiApplication::primaryScreen()->availableSize());
    QApplication::processEvents();
    tests::saveScreenshot(*s, QStringLiteral("beam_figure_supports_") + QString::fromUtf8(c.name));
    EXPECT_TRUE(s->requestClose());
    settle();
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A cantilever end of the line stands without the column width and end beside it: the joint's
// boxes hide (the line's first span ending in F on the left, its last on the right).
TEST_F(BeamFigure, ACantileverEndHasNoBoxesBesideIt) {
  line("1", 3);
  project.exec("UPDATE 梁拾い SET 端部タイプ左 = 'F' WHERE キー = 2");
  project.exec("UPDATE 梁拾い SET 端部タイプ右 = 'F' WHERE キー = 4");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Joint {
    int joint;
    bool shown;
  };
  for (const Joint& j : {Joint{0, false}, Joint{1, true}, Joint{2, true}, Joint{3, false}}) {
    SCOPED_TRACE(j.joint);
    EXPECT_EQ(box(s, QStringLiteral("imTanbuK(%1)").arg(j.joint).toUtf8().constData())->isVisible(), j.shown);
    EXPECT_EQ(box(s, QStringLiteral("imTanbuKs(%1)").arg(j.joint).toUtf8().constData())->isVisible(), j.shown);
    if (j.joint > 0) {
      EXPECT_EQ(box(s, QStringLiteral("imHashiraHabaK(%1)").arg(j.joint).toUtf8().constData())->isVisible(), j.shown);
    }
  }
  tests::saveScreenshot(*s, "beam_figure_cantilever_ends");
  // The other ends again: the boxes come back.
  auto* right = s->findChild<QComboBox*>(QStringLiteral("cmbTanbuR"));
  s->chooseSpan(2);
  right->setCurrentIndex(0);
  emit right->activated(0);
  EXPECT_TRUE(box(s, "imTanbuK(3)")->isVisible());
  EXPECT_TRUE(box(s, "imHashiraHabaK(3)")->isVisible());
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Each joint draws the slab its two spans leave there, the smaller junction code winning (a
// blank, both sides, before ① "1", 無 "2" and ② "3"), the line's ends their span's own; a
// joint is as wide as the column of its kind, a small beam's narrower; the current span's end
// types show their pictures beside their lists, a code of no type none.
TEST_F(BeamFigure, JointsDrawTheirSlabsAndTheEndTypesTheirPictures) {
  struct Case {
    const char* name;
    std::vector<std::string> codes;  // スラブ取合 of the spans as stored
    std::vector<std::string> joints;
  };
  const std::vector<Case> cases = {
      {"BlankBesideSideTwo", {"3", " ", "1"}, {"3", " ", " ", "1", ""}},
      {"SideOneBesideSideTwo", {"1", "3"}, {"1", "1", "3", "", ""}},
      {"NoneBesideSideTwo", {"3", "2"}, {"3", "2", "2", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 梁拾い");
    line("1", int(c.codes.size()));
    for (std::size_t i = 0; i < c.codes.size(); ++i)
      project.exec("UPDATE 梁拾い SET スラブ取合 = ?1, スラブ記号厚 = ?2 WHERE キー = ?3",
                   {platform::db::val(c.codes[i]), platform::db::val(c.codes[i] == "2" ? "       0" : "        "),
                    platform::db::val(int(i) + 2)});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pageSlabJoints(), c.joints);
    EXPECT_TRUE(s->requestClose());
    settle();
  }
  project.exec("DELETE FROM 梁拾い");
  line("1", 2);
  project.exec("UPDATE 梁拾い SET 部位 = 'B ', 端部タイプ左 = 'F', 端部タイプ右 = 'X' WHERE キー = 3");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const auto edges = s->pageJointEdges();
  ASSERT_EQ(edges.size(), 5u);
  EXPECT_GT(edges[1].second - edges[1].first, edges[2].second - edges[2].first);  // G's column, then B's
  EXPECT_EQ(s->endTypeShown(0), 0);
  EXPECT_EQ(s->endTypeShown(1), 0);
  s->chooseSpan(1);
  EXPECT_EQ(s->endTypeShown(0), 5);
  EXPECT_EQ(s->endTypeShown(1), -1);
  s->hostWindow()->resize(QGuiApplication::primaryScreen()->availableSize());
  QApplication::processEvents();
  tests::saveScreenshot(*s, "beam_figure_joint_slabs_and_end_pictures");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The span bar is laid out as a line is shown and again after its spans changed, then with the
// lower limit: on a bar of 83 to 124 characters the last column is narrowed only after a change.
TEST_F(BeamFigure, TheSpanBarNarrowsItsLastColumnByItsCallersLimit) {
  line("1", 4);
  frame.resize(QGuiApplication::primaryScreen()->availableSize());
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->hostWindow()->showMaximized();
  settle();
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));  // shown again at the bar's width
  settle();
  ASSERT_TRUE(s->TSS->moveTo({1, 2}));
  settle();
  const double chars = double(s->SS->width() - 8) / s->SS->fontMetrics().averageCharWidth();
  ASSERT_GT(chars, 84) << s->SS->width();
  ASSERT_LT(chars, 123);
  const int shown = s->SS->columnWidthPixels(4);
  EXPECT_EQ(shown, s->SS->columnWidthPixels(1));
  s->selectSpans(0, 0);
  s->spanCommand(1);
  s->selectSpans(3, 3);
  s->spanCommand(2);  // pasted over the last: four spans still
  ASSERT_EQ(s->spans().size(), 4u);
  EXPECT_LT(s->SS->columnWidthPixels(4), shown);
  EXPECT_EQ(s->SS->columnWidthPixels(1), shown);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The page and the span bar go together: the bar keeps the page in view from the span left of
// it and the current span as its active cell, so its pop-up acts on that span; the arrows move
// the page with its current column.
TEST_F(BeamFigure, TheSpanBarFollowsThePageAndTheArrowsKeepTheColumn) {
  line("1", 12);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->chooseSpan(2);  // column 2
  s->pageRight();
  EXPECT_EQ(s->pageFirst(), 1);
  EXPECT_EQ(s->currentSpan(), 3);
  s->pageRight();
  EXPECT_EQ(s->SS->leftColumn(), 2);  // the span just left of the page
  s->pageRight();
  EXPECT_EQ(s->currentSpan(), 5);
  s->pageLeft();
  EXPECT_EQ(s->pageFirst(), 2);
  EXPECT_EQ(s->currentSpan(), 4);
  for (int i = 0; i < 6; ++i) s->pageRight();
  ASSERT_EQ(s->pageFirst(), 8);
  EXPECT_EQ(s->currentSpan(), 10);
  EXPECT_EQ(s->SS->activeCell().col, 11);
  // As far as the bar goes (how far that is depends on the bar's width).
  const QScrollBar* across = s->SS->view()->horizontalScrollBar();
  EXPECT_GT(s->SS->leftColumn(), 1);
  EXPECT_EQ(across->value(), across->maximum());
  // 梁削除 from the bar's pop-up takes the current span.
  tests::gridPopUp(s->SS, 1, 11, QStringLiteral("梁削除(&D)"));
  ASSERT_EQ(s->spans().size(), 11u);
  EXPECT_EQ(s->spans()[9].at("記号"), "G10");
  EXPECT_EQ(s->spans()[10].at("記号"), "G12");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The window's captions: the line list's storeys, the detail area's, the settings pages' groups
// and the kinds a line without spans offers.
TEST_F(BeamFigure, TheWindowCarriesItsCaptions) {
  line("1", 0);
  line("2", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->headerText(2), QStringLiteral("階(1)"));
  EXPECT_EQ(s->TSS->headerText(3), QStringLiteral("階(2)"));
  QStringList kinds;
  for (int i = 0; i < s->Combo1->count(); ++i) kinds << s->Combo1->itemText(i);
  EXPECT_EQ(kinds, (QStringList{QStringLiteral("基礎大梁"), QStringLiteral("基礎小梁"), QStringLiteral(" 大  梁"),
                                QStringLiteral(" 小  梁")}));
  s->Combo1->setCurrentIndex(3);
  box(s, "imTHSuu")->setText(QStringLiteral("1"));
  emit box(s, "imTHSuu")->left();
  ASSERT_EQ(s->spans().size(), 1u);
  EXPECT_EQ(s->spans()[0].at("部位"), "B ");
  QStringList captions;
  for (const QLabel* l : s->findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"梁 数", "礎版接続情報", "端部タイプ", "リスト指示", "アンカー指示", "型枠種別", "側面",
                        "接続型枠種別", "減分", "接続躯体区分", "ＰＣ", "カットオフ", "余長", "上端", "下端", "フカシ厚",
                        "スリーブ記号", "プレート指示", "ﾌﾟﾚｰﾄ柱巾", "高所型枠", "ﾄｯﾌﾟｺﾝ厚", "ｼﾞｮｲﾝﾄ巾1",
                        "ｼﾞｮｲﾝﾄ巾2", "PC接続スラブ記号厚", "部位記号"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_FALSE(captions.contains(QStringLiteral("型枠側面①")));
  s->hostWindow()->resize(QGuiApplication::primaryScreen()->availableSize());
  for (int page = 0; page < 6; ++page) {
    s->SSTab1->setCurrentIndex(page);
    QApplication::processEvents();
    tests::saveScreenshot(*s, QStringLiteral("beam_figure_settings_%1").arg(page + 1));
  }
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 保護 and 解除 mark the list's selected rows: without a selected block nothing changes, the
// line on display keeping its mark.
TEST_F(BeamFigure, ProtectWithoutSelectedRowsChangesNothing) {
  line("1", 1);
  line("2", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->clearSelection();  // the active cell stays, no block
  ASSERT_TRUE(s->TSS->selections().empty());
  ASSERT_TRUE(s->TSS->activeCell().valid());
  s->ProtectButton->click();
  EXPECT_TRUE(s->TSS->text(1, 9).isEmpty());
  EXPECT_EQ(count("梁拾い1 WHERE 行色属性 = 255"), 0);
  s->TSS->select(ui::Block::rows(2, 2));
  s->ProtectButton->click();
  EXPECT_EQ(s->TSS->text(2, 9), QStringLiteral("255"));
  EXPECT_EQ(count("梁拾い1 WHERE 行色属性 = 255"), 1);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Work tables a close did not finish are taken up as they are, without a question.
TEST_F(BeamFigure, LeftoverWorkTablesAreTakenUpUnasked) {
  line("1", 2);
  fg::split(project, bf::beamTables(), false);
  project.exec("UPDATE 梁拾い1 SET 通り倍数 = ' 3'");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->text(1, 5), QStringLiteral(" 3"));
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(project.query("SELECT 通り倍数 AS m FROM 梁拾い WHERE Ｔ = 'T'")[0].text("m"), " 3");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A box of the page taking the focus makes its span current (a joint's box the span left of it,
// joint 0 the first column's), as does a click on a span's letters or its beam: the detail
// area and its caption show that span.
TEST_F(BeamFigure, FocusOnASpansBoxMakesItCurrent) {
  line("1", 4);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Focus {
    const char* box;
    int span;
  };
  for (const Focus& f : {Focus{"imSupan(2)", 2}, Focus{"imTanbuK(0)", 0}, Focus{"imHashiraHabaK(3)", 2},
                         Focus{"imHariK(1)", 1}, Focus{"imSKK(3)", 3}, Focus{"imTanbuKs(1)", 0}}) {
    SCOPED_TRACE(f.box);
    box(s, f.box)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s->currentSpan(), f.span);
    EXPECT_EQ(s->Imlbl->text(), QStringLiteral("GG%1のプロパティ").arg(f.span + 1));
    EXPECT_EQ(QApplication::focusWidget(), box(s, f.box));
  }
  const auto click = [](QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  };
  click(s->findChild<QLabel*>(QStringLiteral("LblST(2)")), QPoint(3, 3));
  EXPECT_EQ(s->currentSpan(), 2);
  click(s->findChild<QLabel*>(QStringLiteral("LblHariB(1)")), QPoint(3, 3));
  EXPECT_EQ(s->currentSpan(), 1);
  QWidget* page = s->findChild<QWidget*>(QStringLiteral("picSpans"));
  ASSERT_TRUE(page);
  click(page, QPoint(3 * 190 + 95, 70));  // the fourth column's beam
  EXPECT_EQ(s->currentSpan(), 3);
  // What is typed goes to the span shown below.
  box(s, "imHSuu")->setText(QStringLiteral("2"));
  emit box(s, "imHSuu")->left();
  EXPECT_EQ(s->spans()[3].at("梁数"), "2");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A span's values reach 梁拾い in their fields' forms: the sleeves and precast marks and members
// left-aligned, the plate widths right-aligned, a reduction kind as its list's code.
TEST_F(BeamFigure, SpanValuesAreStoredInTheirForms) {
  line("1", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const auto& [name, text] : {std::pair{"imSMark(0)", "S1"}, std::pair{"imSMark(3)", "S4"},
                                   std::pair{"imTextPHaba(0)", "600"}, std::pair{"imtV8ADD(11)", "P1"},
                                   std::pair{"imtV8ADD(12)", "P2"}}) {
    box(s, name)->setText(QString::fromUtf8(text));
    emit box(s, name)->left();
  }
  const auto choose = [s](const char* name, const QString& entry) {
    auto* c = s->findChild<QComboBox*>(QString::fromUtf8(name));
    ASSERT_TRUE(c) << name;
    const int i = c->findText(entry);
    ASSERT_GE(i, 0) << name;
    c->setCurrentIndex(i);
    emit c->activated(i);
  };
  choose("cmbV8ADD(5)", QStringLiteral("C"));
  choose("cmbV8ADD(6)", QStringLiteral("G"));
  choose("cmbGen(0)", QStringLiteral("C :柱　　　"));
  choose("cmbGen(1)", QStringLiteral("FG:基礎大梁"));
  EXPECT_TRUE(s->overwrite());
  const auto r = project.query("SELECT * FROM 梁拾い2");
  ASSERT_EQ(r.size(), 1u);
  for (const auto& [column, stored] :
       {std::pair{"スリーブ記号１", "S1      "}, std::pair{"スリーブ記号４", "S4      "}, std::pair{"プレ柱巾左", " 600"},
        std::pair{"ＰＣ記号左", "P1      "}, std::pair{"ＰＣ記号右", "P2      "}, std::pair{"ＰＣ部位左", "C "},
        std::pair{"ＰＣ部位右", "G "}, std::pair{"左減分小口種別", "C "}, std::pair{"右減分小口種別", "FG"}})
    EXPECT_EQ(r[0].text(column), stored) << column;
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A half-precast slab typed as a mark is kept as a mark, a number as a thickness: the take-off
// check reads a text led by a blank as a thickness and a mark at the left as a mark to look up.
TEST_F(BeamFigure, HalfPrecastSlabsTypedAsMarkOrThicknessPassTheTakeOffCheck) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const std::pair<const char*, const char*> typed[2][2] = {{{"imtV8ADD(9)", "S12"}, {"imtV8ADD(10)", "150"}},
                                                           {{"imtV8ADD(9)", "0"}, {"imtV8ADD(10)", "hs1"}}};
  for (int sp = 0; sp < 2; ++sp) {
    box(s, sp == 0 ? "imSupan(0)" : "imSupan(1)")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(s->currentSpan(), sp);
    for (const auto& [name, text] : typed[sp]) {
      box(s, name)->setText(QString::fromUtf8(text));
      emit box(s, name)->left();
    }
  }
  EXPECT_TRUE(s->overwrite());
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const auto r = project.query("SELECT * FROM 梁拾い WHERE Ｔ <> 'T' ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("ハーフPC用スラブ記号厚左"), "S12     ");
  EXPECT_EQ(r[0].text("ハーフPC用スラブ記号厚右"), "     150");
  EXPECT_EQ(r[1].text("ハーフPC用スラブ記号厚左"), "       0");
  EXPECT_EQ(r[1].text("ハーフPC用スラブ記号厚右"), "hs1     ");

  platform::progress::NullProgress progress;
  estimator::checks::CheckState state;
  const estimator::checks::ErrorDefinitions definitions;
  estimator::checks::ErrorListWriter writer(project, definitions, false);
  estimator::checks::CheckContext ctx{project, progress, state, writer, 0};
  project.exec("DELETE FROM エラーリスト");
  estimator::checks::Hari_Hiroi_Check(ctx);
  const auto found = project.query("SELECT count(*) AS n FROM エラーリスト WHERE エラーNO IN ('G91424', 'G91427')");
  EXPECT_EQ(found[0].integer("n"), 0);
}

// 最新の情報に更新 works under the busy pointer and has an open storey table write its grid
// before the storeys are read again.
TEST_F(BeamFigure, RefreshHasAnOpenStoreyTableWriteFirst) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, スラブ記号) VALUES (1, ' 1', ' 1', 'S1      '), (2, ' 2', ' 2', 'S2      ')");
  line("1", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  bool busy = false;
  const int owner = 0;
  estimator::shell::lookups::loadedListSheets().add("Frm_G7", &owner, [&] {
    busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    project.exec("UPDATE 階基準 SET スラブ記号 = 'S8      ' WHERE キー = 1");  // the grid's edit
    return true;
  });
  s->cmdDataUpd->click();
  estimator::shell::lookups::loadedListSheets().remove(&owner);
  EXPECT_TRUE(busy);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(box(s, "ImSKKT")->text(), QStringLiteral("S8"));
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 searches a SEQ from the boxes and lists, the span bar among them, but not from the header's
// ends nor the list order; a SEQ no span holds shows the line's first span, the focus staying.
TEST_F(BeamFigure, F7AndTheSeqOfNoSpan) {
  line("1", 3);
  line("2", 5);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TabT->setCurrentIndex(1);
  for (const char* name : {"imTanbuKT(0)", "imTanbuKsT(1)", "optList(0)"}) {
    SCOPED_TRACE(name);
    if (std::string_view(name) == "optList(0)") s->SSTab1->setCurrentIndex(0);
    auto* w = s->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_TRUE(w);
    w->setFocus();
    ui::ScriptedDialogs dialogs;
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("7"));
    s->SS->setFocus();
    QTest::keyClick(s->SS->view(), Qt::Key_F7);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(s->currentListRow(), 2);
    EXPECT_EQ(s->currentSpan(), 1);  // line 2 is SEQ 5, its spans 6 to 10
  }
  s->chooseSpan(4);
  box(s, "imHSuu")->setFocus();
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("99")));
  EXPECT_EQ(s->currentSpan(), 0);
  EXPECT_EQ(s->pageFirst(), 0);
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imHSuu"));
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The field pop-up: where the value comes from first, then the clipboard, then its form.
TEST_F(BeamFigure, TheFieldPopUpsItemsStandInTheirOrder) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(tests::popUp(box(s, "imSKK(0)")),
            (QStringList{QStringLiteral("*通り情報を使用"), QStringLiteral("-"), QStringLiteral("切り取り(&T)"),
                         QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)"), QStringLiteral("-"),
                         QStringLiteral("*記号入力"), QStringLiteral("寸法入力")}));
  EXPECT_EQ(tests::popUp(box(s, "imHariK(1)")),
            (QStringList{QStringLiteral("~通り情報を使用"), QStringLiteral("-"), QStringLiteral("切り取り(&T)"),
                         QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)"), QStringLiteral("-"),
                         QStringLiteral("~記号入力"), QStringLiteral("~寸法入力")}));
  EXPECT_EQ(tests::popUp(box(s, "ImSKKT")).front(), QStringLiteral("*階基準情報を使用"));
  tests::popUp(box(s, "ImSKKT"), QStringLiteral("寸法入力"));
  EXPECT_FALSE(s->line().slabMark);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A junction letter's pop-up is the field pop-up with only 通り情報を使用 to choose (ticked while the
// span follows the line's junction): the clipboard and form items stand disabled, unticked.
TEST_F(BeamFigure, AJunctionLettersPopUpIsTheFieldPopUpWithItsOneItem) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->cycleSpanSlabJoin(1);  // span 1's slab junction its own
  const auto letterPopUp = [s](const QString& name) {
    auto* l = s->findChild<QLabel*>(name);
    return tests::popUpOf(l, [l] {
      QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), l->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(l, &e);
    }, {});
  };
  const auto items = [](bool follows) {
    return QStringList{(follows ? QStringLiteral("*") : QString()) + QStringLiteral("通り情報を使用"),
                       QStringLiteral("-"),
                       QStringLiteral("~切り取り(&T)"),
                       QStringLiteral("~ｺﾋﾟｰ(&C)"),
                       QStringLiteral("~貼り付け(&P)"),
                       QStringLiteral("-"),
                       QStringLiteral("~記号入力"),
                       QStringLiteral("~寸法入力")};
  };
  const struct {
    const char* letter;
    bool follows;
  } cases[] = {{"LblST(0)", true}, {"LblST(1)", false}, {"LblFST", true}};
  for (const auto& c : cases)
    EXPECT_EQ(letterPopUp(QString::fromUtf8(c.letter)), items(c.follows)) << c.letter;
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The end-instruction chooser lets the error list fall behind while it is up.
TEST_F(BeamFigure, TheEndChooserPutsTheErrorListBehind) {
  std::vector<int> orders;
  estimator::shell::codingsheet::setErrListZOrder([&](int n) { orders.push_back(n); });
  {
    bf::screens::EndInstructionPopUp pop(0, 0, "L");
    EXPECT_EQ(orders, (std::vector<int>{1}));
  }
  EXPECT_EQ(orders, (std::vector<int>{1, 0}));
  estimator::shell::codingsheet::setErrListZOrder({});
}

// The current span's end-dimension boxes (with their letters) are those its end types ask for:
// none for a plain end or a cantilever, ｈ ｉ for a haunch, all four at a footing and for a code
// of no type. The list-order options carry their orders.
TEST_F(BeamFigure, EndBoxesFollowTheEndTypeAndTheListOrdersAreNamed) {
  struct Case {
    const char* type;
    std::array<bool, 4> shown;
  };
  const std::vector<Case> cases = {{" ", {false, false, false, false}}, {"A", {false, false, false, false}},
                                   {"B", {true, true, false, false}},   {"C", {true, true, false, false}},
                                   {"D", {true, true, true, true}},     {"E", {true, true, true, true}},
                                   {"F", {false, false, false, false}}, {"x", {true, true, true, true}}};
  line("1", int(cases.size()));
  // Span i: left end of case i, right end of the case after it.
  for (std::size_t i = 0; i < cases.size(); ++i)
    project.exec("UPDATE 梁拾い SET 端部タイプ左 = ?1, 端部タイプ右 = ?2 WHERE キー = ?3",
                 {platform::db::val(std::string(cases[i].type)),
                  platform::db::val(std::string(cases[(i + 1) % cases.size()].type)), platform::db::val(int(i) + 2)});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->hostWindow()->resize(QGuiApplication::primaryScreen()->availableSize());
  QApplication::processEvents();
  const char* letters[] = {"h", "i", "j", "k"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    s->chooseSpan(int(i));
    for (const bool left : {true, false}) {
      const Case& c = cases[left ? i : (i + 1) % cases.size()];
      SCOPED_TRACE(std::string(left ? "left " : "right ") + c.type);
      for (int k = 0; k < 4; ++k) {
        const QString name = QStringLiteral("imTanbu%1%2").arg(left ? 'L' : 'R').arg(QLatin1String(letters[k]));
        ASSERT_TRUE(box(s, name.toUtf8().constData())) << name.toStdString();
        EXPECT_EQ(box(s, name.toUtf8().constData())->isVisible(), c.shown[std::size_t(k)]) << letters[k];
        auto* label = s->findChild<QLabel*>(QStringLiteral("LblTanbu%1(%2)").arg(left ? 'L' : 'R').arg(k));
        ASSERT_TRUE(label) << name.toStdString();
        EXPECT_EQ(label->isVisible(), c.shown[std::size_t(k)]) << letters[k];
      }
      const bool any = c.shown[0];
      EXPECT_EQ(s->findChild<QLabel*>(left ? QStringLiteral("LblTanbuLTani") : QStringLiteral("LblTanbuRTani"))->isVisible(), any);
    }
    QApplication::processEvents();
    if (i == 2) tests::saveScreenshot(*s, "beam_figure_end_boxes_haunch");
    if (i == 4) tests::saveScreenshot(*s, "beam_figure_end_boxes_footing");
  }
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LblTanbuL(2)"))->text(), QStringLiteral("j"));
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LblTanbuR(2)"))->text(), QStringLiteral("ｊ"));
  QStringList options;
  for (int i = 0; i < 5; ++i) options << s->findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(i))->text();
  EXPECT_EQ(options, (QStringList{"外・中・内", "内・中・外", "内・中・内", "外・中・外", "外・中・内"}));
  auto* note = s->findChild<QLabel*>(QStringLiteral("lblListNote"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), QStringLiteral("(最終梁は内･中･外)"));
  EXPECT_TRUE(note->isVisible());
  fits(s);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 行追加 adds 20 rows at the end of the list, however many it holds (at least 21 here), numbers
// them and leaves the line on display as it was.
TEST_F(BeamFigure, AddRowsGivesTwentyMoreRows) {
  line("1", 2);
  line("2", 3);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->setActiveCell({2, 2});
  emit s->TSS->clicked(2, 2);
  ASSERT_EQ(s->spans().size(), 3u);
  struct Case {
    int before, after;
  };
  for (const Case& c : {Case{21, 41}, Case{41, 61}, Case{30, 50}}) {
    SCOPED_TRACE(c.before);
    s->TSS->setRowCount(c.before);
    s->cmdG_In->click();
    EXPECT_EQ(s->TSS->rowCount(), c.after);
    for (int r : {1, c.before, c.before + 1, c.after}) EXPECT_EQ(s->TSS->text(r, 1), QString::number(r));
    EXPECT_EQ(s->currentListRow(), 2);
    EXPECT_EQ(s->spans().size(), 3u);
    EXPECT_EQ(s->TSS->text(2, 4), QStringLiteral("X 2"));
  }
  tests::saveScreenshot(*s, "beam_figure_rows_added");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(count("梁拾い"), 7);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The line clipboard lives for the run: copied, the screen closed and opened again, inserted.
TEST_F(BeamFigure, CopiedLinesOutliveTheScreen) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(1, 1));
  s->copyLines();
  EXPECT_TRUE(s->requestClose());
  settle();
  s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->select(ui::Block::rows(3, 3));
  s->insertCopiedLines();
  EXPECT_EQ(s->TSS->text(3, 4), QStringLiteral("X 1"));
  EXPECT_EQ(count("梁拾い2"), 4);
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(count("梁拾い"), 6);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(BeamFigure, FieldPopUpTakesTheLinesValueAgain) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  box(s, "imTanbuRiT")->setText(QStringLiteral("1.250"));
  emit box(s, "imTanbuRiT")->left();
  box(s, "imTanbuRi")->setText(QStringLiteral("0.500"));
  emit box(s, "imTanbuRi")->left();
  EXPECT_TRUE(s->spans()[0].own[bf::kRi]);
  EXPECT_TRUE(s->useLineValue(box(s, "imTanbuRi")));
  EXPECT_EQ(box(s, "imTanbuRi")->text(), QStringLiteral("1.250"));
  EXPECT_EQ(box(s, "imTanbuRi")->palette().color(QPalette::Base), QColor(192, 255, 192));
  EXPECT_FALSE(s->spans()[0].own[bf::kRi]);
  // A box that takes nothing from the line has no such item.
  EXPECT_FALSE(s->useLineValue(box(s, "imHSuu")));
  EXPECT_TRUE(s->setMarkInput(box(s, "imSKK(0)"), false));
  EXPECT_FALSE(s->spans()[0].slabMark);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(BeamFigure, JointBoxesWriteTheirSpansEnds) {
  line("1", 5);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // First page: joint 0 holds the line's left end, joint 1 span 1's column width and right end.
  EXPECT_TRUE(box(s, "imTanbuK(0)")->isVisible());
  EXPECT_FALSE(box(s, "imHashiraHabaK(0)")->isVisible());
  box(s, "imTanbuK(1)")->setText(QStringLiteral("450"));
  emit box(s, "imTanbuK(1)")->left();
  box(s, "imTanbuKs(0)")->setText(QStringLiteral("C"));
  emit box(s, "imTanbuKs(0)")->left();
  box(s, "imTanbuK(0)")->setText(QStringLiteral("C1"));
  emit box(s, "imTanbuK(0)")->left();
  EXPECT_EQ(s->spans()[0].at("右端部記号寸法"), "450");
  // A size shows cyan, a mark (an instruction before it) pink.
  EXPECT_EQ(box(s, "imTanbuK(1)")->palette().color(QPalette::Base), QColor(192, 255, 255));
  EXPECT_EQ(box(s, "imTanbuK(0)")->palette().color(QPalette::Base), QColor(255, 192, 255));
  // A later page: joint 0 is the column width of the span left of the page.
  s->pageRight();
  EXPECT_FALSE(box(s, "imTanbuK(0)")->isVisible());
  EXPECT_TRUE(box(s, "imHashiraHabaK(0)")->isVisible());
  EXPECT_TRUE(s->overwrite());
  const auto r = project.query("SELECT 左端部指示 AS a, 左端部記号寸法 AS b, 右端部記号寸法 AS c FROM 梁拾い2 WHERE Key2 = 1");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("a"), "C");
  EXPECT_EQ(r[0].text("b"), "C1      ");
  EXPECT_EQ(r[0].text("c"), "     450");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(BeamFigure, TheSeqJumpFindsASpan) {
  line("1", 2);
  line("2", 6);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // Line 2 is SEQ 4, its spans 5 to 10: SEQ 10 is its sixth span, on the page from the third.
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("10")));
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(s->currentSpan(), 5);
  EXPECT_EQ(s->pageFirst(), 2);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(BeamFigure, EnterFollowsTheBeamOrder) {
  line("1", 2);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->TSS->setFocus();
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->TSS->view());
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imTMei"));
  // Ctrl+Enter stays put.
  ui::pressKey(Qt::Key_Return, Qt::ControlModifier, box(s, "imTMei"));
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imTMei"));
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, box(s, "imTMei"));
  EXPECT_EQ(QApplication::focusWidget(), box(s, "imTKai(0)"));
  // The order is the focus ring's.
  EXPECT_EQ(ui::FocusRing::target(box(s, "imTKai(0)"), true), box(s, "imTMei"));
  EXPECT_TRUE(s->focusMove(box(s, "imTMei"), 1));
  EXPECT_TRUE(QApplication::focusWidget() == s->TSS || s->TSS->isAncestorOf(QApplication::focusWidget()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A failed rebuild names the line it was writing (a row of it: its 記号 again), under the
// critical icon and the program's title, and keeps the screen, the work tables and the lock.
struct RebuildFailureCase {
  const char* name;
  const char* when;  // the rows of 梁拾い the trigger refuses
  const char* text;
  friend void PrintTo(const RebuildFailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailedRebuild : public BeamFigure, public ::testing::WithParamInterface<RebuildFailureCase> {};

TEST_P(FailedRebuild, KeepsTheScreenTheWorkTablesAndTheLock) {
  const RebuildFailureCase& c = GetParam();
  line("1", 2);
  line("2", 1);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  project.exec(std::string("CREATE TRIGGER ro BEFORE INSERT ON 梁拾い WHEN ") + c.when +
               " BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  boxes.expect({ui::programTitle(), QString(), ui::Icon::Critical, ui::Buttons::Ok});
  EXPECT_FALSE(s->requestClose());
  settle();
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().text.toStdString(), c.text);
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H3_Sub")));
  EXPECT_EQ(count("梁拾い1"), 2);
  EXPECT_EQ(count("梁拾い2"), 3);
  EXPECT_EQ(count("梁拾い"), 5);
  EXPECT_EQ(lockHolder("梁拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("梁拾い"), "");
  EXPECT_EQ(count("梁拾い"), 5);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRebuild,
    ::testing::Values(
        RebuildFailureCase{"AtTheHeader", "NEW.Ｔ = 'T'",
                           "梁拾いﾃﾞｰﾀ保存時にｴﾗｰが発生しました。\r通り名：X 1         階１： 2階２：  "},
        RebuildFailureCase{"AtARow", "NEW.記号 LIKE 'G1%'",
                           "梁拾いﾃﾞｰﾀ保存時にｴﾗｰが発生しました。\r通り名：X 1         階１： 2階２：  \r記号：1         "},
        RebuildFailureCase{"AtTheSecondLine", "NEW.記号 LIKE '2%'",
                           "梁拾いﾃﾞｰﾀ保存時にｴﾗｰが発生しました。\r通り名：X 2階１： 2階２："}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct PopUpCase {
  const char* name;
  int layout, end;
  const char* current;
  int lit, options;
  friend void PrintTo(const PopUpCase& c, std::ostream* os) { *os << c.name; }
};

class EndPopUp : public BeamFigure, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(EndPopUp, ShowsItsChoicesAndTakesOne) {
  const PopUpCase& c = GetParam();
  bf::screens::EndInstructionPopUp pop(c.layout, c.end, c.current);
  pop.show();
  EXPECT_EQ(int(pop.options().size()), c.options);
  EXPECT_EQ(pop.lit(), c.lit);
  tests::saveScreenshot(pop, QStringLiteral("beam_figure_end_chooser_") + QString::fromUtf8(c.name));
  // 戻る chooses nothing; a panel its code.
  pop.findChild<QPushButton*>(QStringLiteral("cmd(0)"))->click();
  EXPECT_FALSE(pop.chosen());
  pop.choose(1);
  ASSERT_TRUE(pop.chosen());
  EXPECT_EQ(*pop.chosen(), "M");
}

INSTANTIATE_TEST_SUITE_P(Cases, EndPopUp,
                         ::testing::Values(PopUpCase{"Girder", 0, 0, "U", 3, 7}, PopUpCase{"SmallBeam", 3, 1, "R", 2, 4},
                                           PopUpCase{"NotACode", 1, 2, "x", -1, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
