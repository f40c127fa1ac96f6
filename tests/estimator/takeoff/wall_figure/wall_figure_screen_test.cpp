// Frm_H7_Sub "壁拾い" opened as the program opens it (Com_H7_Click with the figure screen chosen,
// or 絵入力 of Frm_H7): the item panel writes the grid, closing rebuilds 壁拾い and gives lock 31
// back, 表入力 and back keep it, and the table screen takes up work tables left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"
#include "estimator/takeoff/wall_figure/wall_sheet.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "tests/support/window_fit_checks.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using tests::popUp;

namespace fg = estimator::takeoff::figure;
namespace wall = estimator::takeoff::wall_figure;
using Figure = wall::screens::WallFigureScreen;

class WallFigure : public tests::TakeoffScreens {
 protected:
  WallFigure() {
    wall::screens::registerScreens();
    estimator::shell::menus::Gamen_FlagSet(project, 7, "1");
  }
  ~WallFigure() override {
    estimator::takeoff::screens::registerFigureScreen("Frm_H7_Sub", {});
    estimator::takeoff::screens::registerTableTakeUp("Frm_H7_Sub", {});
  }

  // The menu of the screen's bar by its title; nullptr: none.
  static QMenu* barMenu(Figure* s, const char* title) {
    for (QMenu* m : s->findChildren<QMenu*>())
      if (m->title() == QString::fromUtf8(title)) return m;
    return nullptr;
  }

  // Records of 壁拾い: {column, text} each, numbered in order.
  void records(const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    int k = 0;
    for (const auto& row : rows) {
      std::string names = "キー, 区分Ｗ９", marks = "?, 'W9'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", \"" + c + "\"";
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 壁拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  Figure* openFigure() {
    Figure* s = openThrough<Figure>("Com_H7_Click", "Frm_H7_Sub");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 壁拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  int count(const std::string& table) {
    return int(project.query("SELECT count(*) AS n FROM " + table)[0].integer("n"));
  }
  template <typename W = ui::TextBox>
  static W* box(Figure* s, const char* name) {
    return s->findChild<W*>(QString::fromUtf8(name));
  }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    ui::typeText(text, w);
  }
  bool closeScreen(Figure* s) {
    const bool closed = s->requestClose();
    settle();
    return closed;
  }

  ui::ScriptedMessages boxes;
};

// The header boxes' keys: 通り名 raised, 記号 as typed, the storeys digits and B F P only.
TEST_F(WallFigure, HeaderBoxesTakeTheirKeys) {
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  tests::expectBoxTyping(*s, boxes, {{"imTMei", "x1a", "X1A"}, {"imTKigou", "a1", "a1"}, {"imTKai0", "rp", "P", 1},
                                      {"imTKai1", "b1", "B1"}, {"imShukei", "r5", "5", 1}});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// What a stored take-off row keeps: an ordinary wall no member below (a basement wall its own),
// a slit length of 0 nothing (a row of only that is no row), a floor-connection bar only "1".
TEST_F(WallFigure, StoredRowsKeepWhatTheWallKindAndTheCodesMean) {
  for (const bool basement : {false, true}) {
    project.exec("DELETE FROM 壁拾い");
    records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "  3000"}, {"ＳＥＱ", "  10"},
              {"地下壁指示", basement ? "B" : " "}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    const auto at = [s](const char* f) { return s->sheet().columnOf(f); };
    s->PSS->setText(1, at("直下階部位"), QStringLiteral("G"));
    s->PSS->setText(1, at("直下階記号寸法"), QStringLiteral("G2"));
    s->PSS->setText(1, at("上床接続補強筋指示"), QStringLiteral("0"));
    s->PSS->setText(1, at("下床接続補強筋指示"), QStringLiteral("1"));
    s->PSS->setText(2, at("スリット左長さ"), QStringLiteral("0"));  // the only value of row 2
    EXPECT_TRUE(closeScreen(s)) << basement;
    EXPECT_EQ(count("壁拾い"), 1) << basement;
    EXPECT_EQ(column("直下階部位")[0], basement ? "G " : "  ");
    EXPECT_EQ(column("直下階記号寸法")[0], basement ? "G2      " : "        ");
    EXPECT_EQ(column("上床接続補強筋指示")[0], " ");
    EXPECT_EQ(column("下床接続補強筋指示")[0], "1");
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, TheItemPanelWritesTheRowAndClosingRebuildsTheSheet) {
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"通り名", "X1"}, {"接続上", "G"}, {"スパン", "  3000"},
            {"ＳＥＱ", "  10"}, {"地下壁指示", "B"}},
           {{"スパン", "  2000"}, {"型枠上", "Z"}, {"ＳＥＱ", "  20"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  EXPECT_EQ(s->TSS->rowCount(), 20);
  EXPECT_EQ(s->PSS->rowCount(), 10);
  EXPECT_EQ(box(s, "imTKigou")->text().trimmed(), QStringLiteral("W1"));
  EXPECT_EQ(box(s, "imHSupan")->text(), QStringLiteral("  3000"));
  EXPECT_EQ(s->PSS->text(1, wall::kTopColumn), QStringLiteral("G:大梁"));
  EXPECT_EQ(box<QComboBox>(s, "cmbHBui0")->currentText(), QStringLiteral("G:大梁"));
  EXPECT_TRUE(s->isBasement());
  EXPECT_TRUE(box(s, "imHDKigou")->isVisible());
  // A row typed through the panel: digits only in the span, the left connection chosen.
  s->PSS->setActiveCell({3, 2});
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。\nこの欄には数字・空白を入力して下さい。")});
  typeInto(box(s, "imHSupan"), QStringLiteral("15a0"));
  auto* left = box<QComboBox>(s, "cmbHBui2");
  left->setFocus();
  left->setCurrentIndex(0);
  emit left->activated(0);
  box(s, "imHTakasa")->setFocus();
  EXPECT_EQ(s->PSS->text(3, s->sheet().columnOf("スパン")), QStringLiteral("150"));
  EXPECT_EQ(s->PSS->text(3, s->sheet().columnOf("接続左")), QStringLiteral("C:柱・梁 "));
  // A formwork code the project does not know shows bare and is kept.
  s->PSS->setActiveCell({2, 2});
  EXPECT_EQ(box<QComboBox>(s, "cmbHPKatawaku0")->currentIndex(), -1);
  s->PSS->setActiveCell({1, 2});
  for (int tab = 0; tab < s->TabST->count(); ++tab) {
    s->TabST->setCurrentIndex(tab);
    tests::saveScreenshot(*s, ("wall_figure_tab" + std::to_string(tab + 1)).c_str());
  }
  const QSize available = QGuiApplication::primaryScreen()->availableSize();
  EXPECT_LE(s->hostWindow()->frameGeometry().width(), available.width());
  EXPECT_LE(s->hostWindow()->frameGeometry().height(), available.height());
  for (const std::string& cut : tests::cutButtons(*s)) ADD_FAILURE() << cut;
  EXPECT_TRUE(closeScreen(s));
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H7_Sub")));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"  3000", "  2000", "   150"}));
  EXPECT_EQ(column("接続左"), (std::vector<std::string>{" ", " ", "C"}));
  EXPECT_EQ(column("型枠上"), (std::vector<std::string>{" ", "Z", " "}));
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"X1          ", "            ", "            "}));
  EXPECT_EQ(column("区分Ｗ９"), (std::vector<std::string>{"W9", "W9", "W9"}));
  EXPECT_EQ(column("地下壁指示"), (std::vector<std::string>{"B", " ", " "}));
  EXPECT_EQ(count("壁拾い1") + count("壁拾い2"), 0);
  EXPECT_EQ(lockHolder("壁拾い"), "");
  EXPECT_EQ(buttons.back(), "H7:0");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The screen's three parts under their title bars: the line's header, its take-off rows (the row
// grid showing span, storey height and SEQ beside the wall's picture and item tabs) and its
// openings (the tabs 建 具 and 開 口), rows and openings in sight together; 最新の情報に更新 in the top
// row after 上書.
TEST_F(WallFigure, TheRowsAndTheOpeningsShowTogetherUnderTheirTitleBars) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}, {"ＳＥＱ", "  10"}}, {{"建具記号", "AW1     "}, {"個所", " 1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->hostWindow()->showMaximized();
  settle();
  const auto top = [s](const QWidget* w) { return w->mapTo(s, QPoint(0, 0)).y(); };
  const auto left = [s](const QWidget* w) { return w->mapTo(s, QPoint(0, 0)).x(); };
  const char* titles[][3] = {{"Imlbl0", "通り情報", "TPic"}, {"Imlbl1", "壁拾い情報", "PSS"}, {"Imlbl2", "開口部情報", "PTab"}};
  for (const auto& [name, caption, below] : titles) {
    auto* title = box<QLabel>(s, name);
    ASSERT_TRUE(title) << name;
    EXPECT_EQ(title->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(title->isVisible()) << name;
    EXPECT_LT(top(title), top(s->findChild<QWidget*>(QString::fromUtf8(below)))) << name;
  }
  EXPECT_LT(top(box<QLabel>(s, "Imlbl1")), top(box<QLabel>(s, "Imlbl2")));
  ASSERT_EQ(s->PTab->count(), 2);
  EXPECT_EQ(s->PTab->tabText(0), QStringLiteral("建 具"));
  EXPECT_EQ(s->PTab->tabText(1), QStringLiteral("開 口"));
  EXPECT_EQ(s->PTab->currentIndex(), 0);
  EXPECT_TRUE(s->PSS->isVisible() && s->openingGrids[0]->isVisible());
  EXPECT_LT(left(s->PSS), left(s->findChild<QWidget*>(QStringLiteral("H_Pic"))));
  QList<int> shown;
  for (int c = 2; c <= s->PSS->columnCount(); ++c)
    if (!s->PSS->isColumnHidden(c)) shown << c;
  EXPECT_EQ(shown, (QList<int>{s->sheet().columnOf("スパン"), s->sheet().columnOf("階高"), s->sheet().columnOf("ＳＥＱ")}));
  EXPECT_EQ(top(s->cmdDataUpd), top(s->SaveButton));
  EXPECT_GT(left(s->cmdDataUpd), left(s->SaveButton));
  tests::saveScreenshot(*s, "wall_figure_layout");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

struct SizeCase {
  const char* name;
  int lines;
  int rowsOfFirst;
  int listRows;
  int gridRows;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class WallFigureSizes : public WallFigure, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WallFigureSizes, ListAndGridShowTheirMinimumBeyondTheirRows) {
  const SizeCase& c = GetParam();
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  for (int l = 1; l <= c.lines; ++l)
    for (int r = 1; r <= (l == 1 ? c.rowsOfFirst : 1); ++r)
      rows.push_back(r == 1 ? std::vector<std::pair<std::string, std::string>>{{"記号", "W" + std::to_string(l)},
                                                                               {"スパン", "   100"}}
                            : std::vector<std::pair<std::string, std::string>>{{"スパン", "   200"}});
  records(rows);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->rowCount(), c.listRows);
  EXPECT_EQ(s->PSS->rowCount(), c.gridRows);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(count("壁拾い"), c.lines + c.rowsOfFirst - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallFigureSizes,
                         ::testing::Values(SizeCase{"lines19", 19, 1, 20, 10}, SizeCase{"lines20", 20, 1, 40, 10},
                                           SizeCase{"rows10", 1, 10, 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line within one storey keeps 階（２） blank: shown blank when it repeats 階（１）, stored blank
// when it does, also where 階（１） came to repeat it after 階（２） was left.
TEST_F(WallFigure, ASecondStoreyRepeatingTheFirstIsShownAndStoredBlank) {
  records({{{"記号", "W1      "}, {"階１", " 3"}, {"階２", " 3"}, {"スパン", "   100"}},
           {{"記号", "W2      "}, {"階１", " 1"}, {"階２", " 2"}, {"スパン", "   200"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(box(s, "imTKai0")->text(), QStringLiteral(" 3"));
  EXPECT_EQ(box(s, "imTKai1")->text(), QString());
  s->TSS->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(box(s, "imTKai1")->text(), QStringLiteral(" 2"));
  auto* first = box(s, "imTKai0");
  first->setFocus();
  first->selectAll();
  ui::typeText(QStringLiteral("2"), first);
  box(s, "imTKigou")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("階１"), (std::vector<std::string>{" 3", " 2"}));
  EXPECT_EQ(column("階２"), (std::vector<std::string>{"  ", "  "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Leaving a header box copies it into the line list: 通り名 as typed, a leading blank kept; the
// storeys and the mark formatted in their box and in the list.
TEST_F(WallFigure, TheGridLineNameGoesToTheListAsTypedTheOthersFormatted) {
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "   100"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const struct {
    const char* name;
    QString typed, shown, listed;
    int column;
  } cases[] = {
      {"imTMei", QStringLiteral(" X1"), QStringLiteral(" X1"), QStringLiteral(" X1"), 4},
      {"imTMei", QStringLiteral("Y2"), QStringLiteral("Y2"), QStringLiteral("Y2"), 4},
      {"imTKai0", QStringLiteral("f"), QStringLiteral("F "), QStringLiteral("F "), 2},
      {"imTKai0", QStringLiteral("5"), QStringLiteral(" 5"), QStringLiteral(" 5"), 2},
      {"imTKigou", QStringLiteral("A1"), QStringLiteral("A1      "), QStringLiteral("A1      "), 5},
  };
  for (const auto& c : cases) {
    auto* b = box(s, c.name);
    b->setFocus();
    b->selectAll();
    ui::typeText(c.typed, b);
    box<QComboBox>(s, "cmbKutaiKbn")->setFocus();
    settle();
    EXPECT_EQ(b->text(), c.shown) << c.name << " " << c.typed.toStdString();
    EXPECT_EQ(s->TSS->text(1, c.column), c.listed) << c.name << " " << c.typed.toStdString();
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"Y2          "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Choosing 地下壁 colours the box of the member below by the active take-off row's flag: pale
// yellow for the storey's value (an empty row too), white for one given by hand.
TEST_F(WallFigure, ChoosingABasementWallColoursTheMemberBelowByTheRowsFlag) {
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "   100"}, {"直下階部位", "G "}, {"直下階記号寸法", "G1      "}},
           {{"スパン", "   200"}}});
  const QColor pale(255, 255, 192), white(Qt::white);
  const struct {
    int row;
    QColor colour;
  } cases[] = {{1, white}, {2, pale}, {3, pale}};
  for (const auto& c : cases) {
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    auto* ordinary = box<QRadioButton>(s, "opT1_0");
    auto* basement = box<QRadioButton>(s, "opT1_1");
    ordinary->click();
    s->PSS->setActiveCell({c.row, 2});
    basement->click();
    settle();
    EXPECT_TRUE(box(s, "imHDKigou")->isVisible()) << c.row;
    EXPECT_EQ(box(s, "imHDKigou")->palette().color(QPalette::Base), c.colour) << c.row;
    if (c.row == 3) tests::saveScreenshot(*s, "wall_figure_basement_empty_row");
    ordinary->click();
    EXPECT_TRUE(closeScreen(s)) << c.row;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, ALineWithoutItsMarkIsRefused) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  // A new line with a place but no mark: leaving it is refused and it stays.
  s->TSS->setActiveCell({2, 4});
  settle();
  typeInto(box(s, "imTMei"), QStringLiteral("X1"));
  boxes.expect({QStringLiteral("壁拾い　通り情報"), QString::fromStdString(fg::kMarkMissing), ui::Icon::Exclamation});
  EXPECT_FALSE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H7_Sub")));
  // Given its mark, the line is stored with what was typed before the refusal.
  typeInto(box(s, "imTKigou"), QStringLiteral("W2"));
  box(s, "imTMei")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"W1      ", "W2      "}));
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"", "X1          "}));  // a Null stays empty
}

TEST_F(WallFigure, AFailedRebuildKeepsTheScreenTheWorkTablesAndTheLock) {
  records({{{"記号", "W1      "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 壁拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
  EXPECT_FALSE(s->requestClose());
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H7_Sub")));
  EXPECT_EQ(count("壁拾い1"), 1);
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"W1      "}));
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  project.exec("DROP TRIGGER ro");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(lockHolder("壁拾い"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, TableInputAndFigureInputHandTheLockOver) {
  // A basement-wall code the screen does not know shows an ordinary wall and is stored as one.
  records({{{"記号", "W1      "}, {"スパン", "   100"}, {"地下壁指示", "X"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->TableButton->isEnabled());
  EXPECT_TRUE(s->switchToTable());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H7_Sub")));
  auto* sheet = qobject_cast<estimator::takeoff::screens::TakeoffScreen*>(frame.screens().find(QStringLiteral("Frm_H7")));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 7), 0);
  ASSERT_TRUE(sheet->FigureButton->isEnabled());
  EXPECT_TRUE(sheet->switchToFigure());
  settle();
  auto* back = qobject_cast<Figure*>(frame.screens().find(QStringLiteral("Frm_H7_Sub")));
  ASSERT_TRUE(back);
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 7), 1);
  EXPECT_EQ(back->TSS->text(1, 5).trimmed(), QStringLiteral("W1"));
  EXPECT_FALSE(back->isBasement());
  EXPECT_FALSE(box(back, "imHDKigou")->isVisible());
  EXPECT_TRUE(closeScreen(back));
  EXPECT_EQ(column("地下壁指示"), (std::vector<std::string>{" "}));
  EXPECT_EQ(lockHolder("壁拾い"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, TheTableScreenWritesLeftoverWorkTablesBackFirst) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}});
  fg::split(project, wall::wallSheet().tables, false);
  project.exec("UPDATE 壁拾い1 SET 記号 = 'LEFT    '");
  estimator::shell::menus::Gamen_FlagSet(project, 7, "0");
  auto* sheet = open(estimator::takeoff::SheetId::W9);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->SS->text(1, 3), QStringLiteral("L"));
  EXPECT_EQ(count("壁拾い1") + count("壁拾い2"), 0);
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"LEFT    "}));
}

TEST_F(WallFigure, StoreyDefaultsShowPaleYellowAndAreSavedBlankUntilGiven) {
  const char* storeys[][4] = {{"1 ", "3500 ", "G1      ", "S1      "}, {"2 ", "3200 ", "G2      ", "S2      "},
                              {"R ", "0    ", "RG      ", "RS      "}};
  int k = 0;
  for (const auto& st : storeys)
    project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高, 大梁部位, 大梁記号寸法, スラブ記号) VALUES (?, ?, ?, 'G ', ?, ?)",
                 {platform::db::val(++k), std::string(st[0]), std::string(st[1]), std::string(st[2]), std::string(st[3])});
  records({{{"記号", "W1      "}, {"階１", " 2"}, {"接続上", "G"}, {"スパン", "  3000"}},
           {{"接続上", "G"}, {"スパン", "  2000"}, {"階高", " 2700"}},
           {{"スパン", "  1000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(box(s, "imHTakasa")->text(), QStringLiteral("3200"));
  EXPECT_EQ(box(s, "imHTakasa")->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(box(s, "imHUKigou")->text().trimmed(), QStringLiteral("G2"));
  EXPECT_EQ(box<QComboBox>(s, "cmbHUBui")->currentText(), QStringLiteral("G:大梁"));
  tests::saveScreenshot(*s, "wall_figure_storey_defaults");
  // Row 2 has its own height, shown on white.
  s->PSS->setActiveCell({2, 2});
  EXPECT_EQ(box(s, "imHTakasa")->text().trimmed(), QStringLiteral("2700"));
  EXPECT_EQ(box(s, "imHTakasa")->palette().color(QPalette::Base), QColor(Qt::white));
  // Row 3: the same default typed again stays a default; another height is given.
  s->PSS->setActiveCell({3, 2});
  auto* height = box(s, "imHTakasa");
  height->setFocus();
  height->selectAll();
  ui::typeText(QStringLiteral("3200"), height);
  box(s, "imHSupan")->setFocus();
  EXPECT_EQ(height->palette().color(QPalette::Base), QColor(255, 255, 192));
  s->PSS->setActiveCell({1, 2});
  height->setFocus();
  height->selectAll();
  ui::typeText(QStringLiteral("2900"), height);
  box(s, "imHSupan")->setFocus();
  EXPECT_EQ(height->palette().color(QPalette::Base), QColor(Qt::white));
  // Row 2's own height goes back to the storey's.
  s->PSS->setActiveCell({2, 2});
  s->useStoreyDefault(wall::Given::Height);
  EXPECT_EQ(height->text(), QStringLiteral("3200"));
  EXPECT_EQ(height->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("階高"), (std::vector<std::string>{" 2900", "     ", "     "}));
  EXPECT_EQ(column("直上階記号寸法"), (std::vector<std::string>{"        ", "        ", "        "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The storey table open in its sheet writes what is typed there before the screen reads 階基準:
// at opening and at 最新の情報に更新.
TEST_F(WallFigure, TheStoreyTableTypedInItsOpenSheetIsReadAsTyped) {
  estimator::shell::menus::Gamen_FlagSet(project, 12, "0");  // the storey table's sheet form
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (1, '1 ', '3500 '), (2, 'R ', '0    ')");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "  3000"}}});
  auto* storeys = openThrough<estimator::project::header::screens::Frm_G7>("Com_G7_Click", "Frm_G7");
  ASSERT_TRUE(storeys);
  const auto typeHeight = [&](const QString& text) {
    for (int i = 0; i < text.size(); ++i) storeys->SS->setText(1, 7 + i, text.mid(i, 1));
  };
  typeHeight(QStringLiteral(" 4100"));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(box(s, "imHTakasa")->text().trimmed(), QStringLiteral("4100"));
  typeHeight(QStringLiteral(" 3900"));
  s->cmdDataUpd->click();
  EXPECT_EQ(box(s, "imHTakasa")->text().trimmed(), QStringLiteral("3900"));
  EXPECT_EQ(project.query("SELECT 階高 AS h FROM 階基準 WHERE キー = 1")[0].text("h"), " 3900");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(storeys->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 最新の情報に更新 shows the first row selected (the active row where none is) in the item panel and
// ends on the top connection.
TEST_F(WallFigure, TheRefreshShowsTheSelectedRowAndEndsOnTheTopConnection) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (1, '1 ', '3500 '), (2, 'R ', '0    ')");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "  3000"}}, {{"スパン", "  2000"}}, {{"スパン", "  1000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PSS->setActiveCell({1, 2});
  s->PSS->select(ui::Block::rows(2, 3));
  project.exec("UPDATE 階基準 SET 階高 = '3600 ' WHERE キー = 1");
  s->cmdDataUpd->setFocus();
  s->cmdDataUpd->click();
  EXPECT_EQ(s->PSS->activeCell().row, 2);
  EXPECT_EQ(box(s, "imHSupan")->text(), QStringLiteral("  2000"));
  EXPECT_EQ(box(s, "imHTakasa")->text().trimmed(), QStringLiteral("3600"));
  EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(s, "cmbHBui0"));
  s->PSS->setActiveCell({3, 2});
  s->PSS->clearSelection();
  s->cmdDataUpd->click();
  EXPECT_EQ(s->PSS->activeCell().row, 3);
  EXPECT_EQ(box(s, "imHSupan")->text(), QStringLiteral("  1000"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, TheTextPopUpOffersTheStoreyValueOnTheHeightAndMemberBoxesOnly) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (1, '1 ', '3500 '), (2, 'R ', '0    ')");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"スパン", "  3000"}, {"階高", " 2700"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const QStringList edit = {QStringLiteral("-"), QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"),
                            QStringLiteral("貼り付け(&P)")};
  EXPECT_EQ(popUp(box(s, "imHSupan")), QStringList{QStringLiteral("~階基準情報を使用")} + edit);
  EXPECT_EQ(popUp(box(s, "imTKigou")), QStringList{QStringLiteral("~階基準情報を使用")} + edit);
  // A given height: the item is there, not ticked; choosing it shows the storey's again.
  auto* height = box(s, "imHTakasa");
  EXPECT_EQ(popUp(height, QStringLiteral("階基準情報を使用")), QStringList{QStringLiteral("階基準情報を使用")} + edit);
  EXPECT_EQ(height->text(), QStringLiteral("3500"));
  EXPECT_EQ(popUp(height), QStringList{QStringLiteral("*階基準情報を使用")} + edit);
  // Copied from one box and pasted into another, the text reaches the grid when the box is left.
  popUp(box(s, "imHSupan"), QStringLiteral("ｺﾋﾟｰ(&C)"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("  3000"));
  QGuiApplication::clipboard()->setText(QStringLiteral("3a0"));
  auto* count = box(s, "imHPKasyo");
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。")});
  popUp(count, QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(count->text(), QStringLiteral("30"));
  box(s, "imHSupan")->setFocus(Qt::TabFocusReason);  // going on to another value
  EXPECT_EQ(s->PSS->text(1, s->sheet().columnOf("個所")), QStringLiteral("30"));
  // Take-off rows copy under their own tag, which the opening grids do not take.
  s->PSS->select(ui::Block::rows(1, 1));
  s->copyRows();
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().sheetCode, QStringLiteral("H7_SubH"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("階高"), (std::vector<std::string>{"     "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, OpeningsHaveTheirOwnGridsAndAreStoredAfterTheTakeoffRows) {
  project.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称, 選択区分) VALUES ('1', 'D6-150', 1)");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"建具記号", "AW1     "}, {"接続上", "G"}, {"接続左", "C"},
            {"ワイヤ１種別", "1"}, {"個所", " 2"}, {"ＳＥＱ", "  10"}},
           {{"符号", "-"}, {"建具記号", "AW2     "}, {"スパン", "   600"}, {"階高", "  900"}, {"型枠上", "Z"},
            {"ＳＥＱ", "  20"}},
           {{"スパン", "  3000"}, {"ＳＥＱ", "  30"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::Grid* fitting = s->openingGrids[0];
  ui::Grid* size = s->openingGrids[1];
  EXPECT_EQ(s->PSS->text(1, s->sheet().columnOf("スパン")), QStringLiteral("  3000"));
  EXPECT_EQ(s->PSS->text(2, s->sheet().columnOf("スパン")), QString());
  EXPECT_EQ(fitting->rowCount(), 10);
  EXPECT_EQ(fitting->text(1, 2), QStringLiteral("AW1     "));
  EXPECT_EQ(fitting->text(1, 3), QStringLiteral("G:大梁"));
  EXPECT_EQ(fitting->text(1, 10), QStringLiteral("1:D6-150"));
  EXPECT_EQ(size->text(1, 8), QStringLiteral("   600"));
  EXPECT_TRUE(fitting->isColumnHidden(8) && fitting->isColumnHidden(9) && size->isColumnHidden(2));
  EXPECT_EQ(s->openingCounts[0]->text() + s->openingCounts[1]->text(), QStringLiteral("11"));
  // The panel and the picture follow the active opening.
  s->PTab->setCurrentIndex(0);
  EXPECT_EQ(box<QComboBox>(s, "cmbPBui0")->currentText(), QStringLiteral("G:大梁"));
  EXPECT_EQ(box<QComboBox>(s, "cmbPWaiya0")->currentText(), QStringLiteral("1:D6-150"));
  tests::saveScreenshot(*s, "wall_figure_fitting_openings");
  // Typed codes: "x" in the top connection, "q" refused; Enter from the count skips the size.
  fitting->setFocus();
  fitting->setActiveCell({2, 3});
  ui::typeText(QStringLiteral("x"));
  EXPECT_EQ(fitting->text(2, 3), QStringLiteral("X:接続なし"));
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「q」は入力できません。\nこの欄には")});  // said, with the codes it takes
  ui::typeText(QStringLiteral("q"));
  EXPECT_EQ(fitting->text(2, 3), QStringLiteral("X:接続なし"));
  fitting->setActiveCell({2, 7});
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
  EXPECT_EQ(fitting->activeCell().col, 10);
  // A count without its fitting mark: the line is refused until the mark is given.
  fitting->setActiveCell({2, 11});
  ui::typeText(QStringLiteral("3"));
  fitting->setActiveCell({2, 13});
  boxes.expect({QStringLiteral("壁拾い　開口部情報"),
                QStringLiteral("開口部情報の［建具記号］に未入力データがあります。正しく入力してください。"),
                ui::Icon::Exclamation});
  EXPECT_FALSE(closeScreen(s));
  fitting->setText(2, 2, QStringLiteral("D1"));
  // The size tab: the panel writes the connection into the active opening.
  s->PTab->setCurrentIndex(1);
  size->setActiveCell({1, 3});
  auto* left = box<QComboBox>(s, "cmbPBui2");
  left->setCurrentIndex(1);
  emit left->activated(1);
  EXPECT_EQ(size->text(1, 5), QStringLiteral("W:壁"));
  EXPECT_EQ(s->openingMarksShown(), (std::array<bool, 9>{false, false, false, true, false, false, false, false, false}));
  tests::saveScreenshot(*s, "wall_figure_size_openings");
  EXPECT_TRUE(closeScreen(s));
  // Take-off rows first, then the openings by mark, then by size, each with its own fields only.
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  30", "  10", "    ", "  20"}));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"  3000", "      ", "      ", "   600"}));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"W1      ", "        ", "        ", "        "}));
  EXPECT_EQ(column("建具記号"), (std::vector<std::string>{"        ", "AW1     ", "D1      ", "        "}));
  EXPECT_EQ(column("符号"), (std::vector<std::string>{" ", " ", " ", "-"}));
  EXPECT_EQ(column("型枠上"), (std::vector<std::string>{" ", " ", " ", " "}));
  EXPECT_EQ(column("接続左"), (std::vector<std::string>{" ", "C", " ", "W"}));
  EXPECT_EQ(column("接続上"), (std::vector<std::string>{" ", "G", "X", " "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A word of codes far longer than the cell, committed by an input method onto a closed code cell
// of the rows or of an opening, goes in as its keys typed: each key puts its code's text in, the
// last one stays, nothing is said; three keys and tens of thousands alike. (Such a word ended the
// program.)
TEST_F(WallFigure, ACodeWordFarLongerThanTheCellGoesInAsItsKeys) {
  project.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称, 選択区分) VALUES ('1', 'D6-150', 1)");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"ＳＥＱ", "  10"}}, {{"建具記号", "AW1     "}, {"ＳＥＱ", "  20"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PTab->setCurrentIndex(0);
  const struct {
    const char* name;
    ui::Grid* grid;
    int col;
    QString repeated, last;
    const char* shown;
  } cases[] = {
      {"接続上 of a row", s->PSS, s->sheet().columnOf("接続上"), "B", "G", "G:大梁"},
      {"the top connection of an opening", s->openingGrids[0], 3, "g", "x", "X:接続なし"},
      {"the wire of an opening", s->openingGrids[0], 10, "2", "1", "1:D6-150"},
  };
  for (const auto& c : cases)
    for (const int n : {3, 35000}) {
      SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(n));
      c.grid->setText(1, c.col, QString());
      c.grid->setFocus();
      c.grid->setActiveCell({1, c.col});
      ui::commitText(c.repeated.repeated(n) + c.last, c.grid->view());
      EXPECT_EQ(c.grid->text(1, c.col), QString::fromUtf8(c.shown));
      EXPECT_EQ(c.grid->activeCell(), (ui::Cell{1, c.col}));
      EXPECT_TRUE(boxes.shown().empty()) << "nothing is said";
    }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("接続上"), (std::vector<std::string>{"G", "X"}));
  EXPECT_EQ(column("ワイヤ１種別"), (std::vector<std::string>{" ", "1"}));
}

// An opening grid by the mouse: a click on a row's number picks the whole row, a click on a value
// goes on typing after it, and with the focus in the panel the active row shows highlighted whole.
TEST_F(WallFigure, AnOpeningGridPicksRowsByTheirNumbersAndTypesOnAfterAClickedValue) {
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"建具記号", "AW1     "}, {"個所", " 2"}, {"ＳＥＱ", "  10"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PTab->setCurrentIndex(0);
  ui::Grid* fitting = s->openingGrids[0];
  QTableView* view = fitting->view();
  const auto at = [view](int r, int c) { return view->visualRect(view->model()->index(r - 1, c - 1)).center(); };
  const auto click = [&](int r, int c) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(r, c));
    QApplication::processEvents();
  };
  fitting->setFocus();
  click(2, 1);
  EXPECT_EQ(fitting->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 2)}));
  tests::saveScreenshot(*s, "wall_figure_opening_row_picked");
  click(1, 7);
  ui::typeText(QStringLiteral("5"));
  fitting->commitEditor();
  EXPECT_EQ(fitting->text(1, 7).trimmed(), QStringLiteral("25"));
  box<QComboBox>(s, "cmbPBui0")->setFocus();
  QApplication::processEvents();
  const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage shown = view->viewport()->grab().toImage();
  for (const int c : {2, 11, 14}) EXPECT_EQ(shown.pixelColor(at(1, c)), highlight) << c;
  EXPECT_NE(shown.pixelColor(at(2, 11)), highlight);
  tests::saveScreenshot(*s, "wall_figure_opening_row_unfocused");
  fitting->setFocus();
  QApplication::processEvents();
  EXPECT_NE(view->viewport()->grab().toImage().pixelColor(at(1, 14)), highlight);
  EXPECT_TRUE(closeScreen(s));
}

// An opening keeps its own fields only: one by fitting mark no size, one by size no fitting mark,
// neither the fields of a take-off row; the store writes them blank.
TEST_F(WallFigure, AnOpeningIsStoredWithItsOwnFieldsOnly) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}},
           {{"建具記号", "AW1     "}, {"個所", " 1"}, {"スパン", "   900"}, {"階高", " 2000"}, {"面数", " 2"},
            {"柱巾", " 300"}, {"縦筋指示", "3"}, {"型枠上", "Z"}, {"スリット左長さ", "   100"}},
           {{"符号", "-"}, {"建具記号", "D1      "}, {"スパン", "   600"}, {"階高", "  900"}, {"面数", " 3"},
            {"ＩＤ", "   12"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->openingGrids[0]->text(1, 8) + s->openingGrids[0]->text(1, 9), QString());
  EXPECT_EQ(s->openingGrids[1]->text(1, 2), QString());
  EXPECT_EQ(s->openingGrids[1]->text(1, 8), QStringLiteral("   600"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("建具記号"), (std::vector<std::string>{"        ", "AW1     ", "        "}));
  EXPECT_EQ(column("符号"), (std::vector<std::string>{" ", " ", "-"}));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"  3000", "      ", "   600"}));
  EXPECT_EQ(column("階高"), (std::vector<std::string>{"     ", "     ", "  900"}));
  EXPECT_EQ(column("個所"), (std::vector<std::string>{"  ", " 1", "  "}));
  EXPECT_EQ(column("ＩＤ"), (std::vector<std::string>{"     ", "     ", "   12"}));
  for (const char* f : {"面数", "柱巾", "縦筋指示", "型枠上", "スリット左長さ"})
    for (std::size_t r : {1, 2}) EXPECT_EQ(column(f)[r].find_first_not_of(' '), std::string::npos) << f << r;
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A block of cells pasted into an opening grid stops at its last column: nothing reaches the
// fields the grid does not show.
TEST_F(WallFigure, ABlockPastedIntoAnOpeningStopsAtTheGridsLastColumn) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}},
           {{"建具記号", "AW1     "}, {"個所", " 1"}, {"溶接縦タイプ", "2"}, {"ＩＤ", "   77"}, {"ＳＥＱ", "  10"}},
           {{"建具記号", "AW2     "}, {"個所", " 2"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::Grid* fitting = s->openingGrids[0];
  fitting->select({1, 2, 1, 17});
  s->copyOpenings();
  fitting->setActiveCell({2, 10});
  fitting->select(ui::Block::cell(2, 10));
  s->pasteOpenings();
  EXPECT_EQ(fitting->text(2, 10), QStringLiteral("AW1     "));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("建具記号"), (std::vector<std::string>{"        ", "AW1     ", "AW2     "}));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"", "", ""}));
  for (const char* f : {"縦筋指示", "面数", "コーナー個所", "スパン", "柱巾", "階高", "直上階部位", "ハンチ成", "型枠上"})
    for (std::size_t r : {1, 2}) EXPECT_EQ(column(f)[r].find_first_not_of(' '), std::string::npos) << f << r;
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A block of cells pasted into an opening grid loses its double-byte characters; half-width kana
// are single-byte and stay.
TEST_F(WallFigure, ABlockPastedIntoAnOpeningLosesItsDoubleByteCharactersOnly) {
  records({{{"記号", "W1      "}, {"建具記号", "AW1     "}, {"個所", " 1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::Grid* fitting = s->openingGrids[0];
  fitting->select(ui::Block::cell(1, 2));
  s->copyOpenings();
  QGuiApplication::clipboard()->setText(QStringLiteral("ｱ1扉"));
  fitting->setActiveCell({2, 2});
  fitting->select(ui::Block::cell(2, 2));
  s->pasteOpenings();
  EXPECT_EQ(fitting->text(2, 2), QStringLiteral("ｱ1"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("建具記号"), (std::vector<std::string>{"AW1     ", "ｱ1      "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, OpeningCommandsKeepToTheirGridAndItsColumns) {
  records({{{"記号", "W1      "}, {"建具記号", "AW1     "}, {"個所", " 1"}, {"ＳＥＱ", "  10"}},
           {{"建具記号", "AW2     "}, {"個所", " 2"}, {"ＩＤ", "   77"}, {"ＳＥＱ", "  11"}},
           {{"スパン", "  3000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::Grid* fitting = s->openingGrids[0];
  ui::Grid* size = s->openingGrids[1];
  // The SEQ jump finds an opening when no take-off row has the SEQ.
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("11")));
  EXPECT_EQ(s->PTab->currentIndex(), 0);
  EXPECT_EQ(fitting->activeCell().row, 2);
  // Take-off rows copied do not go into an opening grid.
  s->PSS->select(ui::Block::rows(1, 1));
  s->copyRows();
  fitting->select(ui::Block::rows(2, 2));
  s->insertCopiedOpenings();
  EXPECT_EQ(fitting->text(2, 2), QStringLiteral("AW2     "));
  // A delete with a data cell active deletes nothing.
  fitting->setActiveCell({1, 7});
  s->deleteOpenings(false);
  EXPECT_EQ(fitting->text(1, 2), QStringLiteral("AW1     "));
  // Clearing a block that ends in SEQ stops at the welding columns: the ID stays.
  fitting->select({2, 7, 2, 17});
  s->clearOpenings();
  EXPECT_EQ(fitting->text(2, 7), QString());
  EXPECT_EQ(fitting->text(2, 16), QStringLiteral("   77"));
  // Rows copied on 建具 and inserted on 開口 lose their fitting mark.
  fitting->select(ui::Block::rows(1, 1));
  s->copyOpenings();
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().sheetCode, QStringLiteral("H7_SubP"));
  s->PTab->setCurrentIndex(1);
  size->select(ui::Block::rows(1, 1));
  s->insertCopiedOpenings();
  EXPECT_EQ(size->rowCount(), 11);
  EXPECT_EQ(size->text(1, 2), QString());
  EXPECT_EQ(size->text(1, 7), QStringLiteral(" 1"));
  EXPECT_EQ(size->text(2, 1), QStringLiteral("2"));
  // Whole rows deleted: never below five.
  size->select(ui::Block::rows(1, 8));
  s->deleteOpenings(false);
  EXPECT_EQ(size->rowCount(), 5);
  EXPECT_EQ(s->openingCounts[1]->text(), QStringLiteral("0"));
  // Protected, the openings keep the line's mark when it is stored again.
  s->TSS->select(ui::Block::rows(1, 1));
  s->protectLines(true);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"255", "255", "255"}));
  EXPECT_EQ(column("建具記号"), (std::vector<std::string>{"        ", "AW1     ", "AW2     "}));
  EXPECT_EQ(column("ＩＤ"), (std::vector<std::string>{"     ", "     ", "   77"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(WallFigure, LinesListByKey2SeqJumpsToTheEarlierLineAndProtectionMarksBothTables) {
  records({{{"記号", "A       "}, {"ＳＥＱ", "  10"}, {"スパン", "   100"}},
           {{"記号", "B       "}, {"ＳＥＱ", "  20"}, {"スパン", "   200"}},
           {{"ＳＥＱ", "  21"}, {"スパン", "   210"}},
           {{"記号", "C       "}, {"ＳＥＱ", "  30"}, {"スパン", "   300"}}});
  fg::split(project, wall::wallSheet().tables, false);
  project.exec("UPDATE 壁拾い1 SET Key2 = CASE Key1 WHEN 1 THEN 5 WHEN 2 THEN 9 ELSE 9999 END");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TSS->text(1, 5).trimmed() + s->TSS->text(2, 5).trimmed() + s->TSS->text(3, 5).trimmed(),
            QStringLiteral("ABC"));
  // SEQ 21 lies between the lines B (20) and C (30): B, at its row of that SEQ.
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("21")));
  EXPECT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(s->PSS->activeCell().row, 2);
  // Protected lines are marked in both work tables and come back red in 壁拾い.
  s->TSS->select(ui::Block::rows(1, 2));
  s->protectLines(true);
  EXPECT_EQ(count("壁拾い1 WHERE 行色属性 = 255"), 2);
  EXPECT_EQ(count("壁拾い2 WHERE 行色属性 = 255"), 3);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"A       ", "B       ", "        ", "C       "}));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"255", "255", "255", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A whole column picked in the line list (its heading clicked) is no block of lines: 保護 and 解除
// mark no line in the list or the work tables, only the shown line's rows and openings, which
// carry their marks when the line is stored.
TEST_F(WallFigure, AWholeColumnOfTheLineListIsNoBlockToProtect) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"建具記号", "AW1     "}, {"個所", " 1"}},
           {{"記号", "W2      "}, {"スパン", "   200"}}});
  fg::split(project, wall::wallSheet().tables, false);
  project.exec("UPDATE 壁拾い1 SET 行色属性 = 255 WHERE Key1 = 2");
  project.exec("UPDATE 壁拾い2 SET 行色属性 = 255 WHERE Key1 = 2");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int listMark = s->sheet().listColumnOf("行色属性");
  const int rowMark = s->sheet().columnOf("行色属性");
  for (const bool protect : {true, false}) {
    s->TSS->select(ui::Block::columns(5, 5));
    s->protectLines(protect);
    EXPECT_EQ(s->TSS->text(1, listMark), QString()) << protect;
    EXPECT_EQ(s->TSS->text(2, listMark), QStringLiteral("255")) << protect;
    EXPECT_EQ(s->TSS->backColour(2, 2), QColor(255, 0, 0)) << protect;
    EXPECT_EQ(count("壁拾い1 WHERE 行色属性 = 255"), 1) << protect;
    // (解除 stores the shown line first, with the marks its rows took at 保護.)
    EXPECT_EQ(count("壁拾い2 WHERE 行色属性 = 255"), protect ? 1 : 3) << protect;
    // The shown line's grids take the marks all the same.
    const QString mark = protect ? QStringLiteral("255") : QString();
    EXPECT_EQ(s->PSS->text(1, rowMark), mark) << protect;
    EXPECT_EQ(s->openingGrids[0]->text(1, wall::kOpeningColumns), mark) << protect;
  }
  s->TSS->select(ui::Block::columns(5, 5));
  s->protectLines(true);
  s->TSS->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  EXPECT_EQ(count("壁拾い1 WHERE Key1 = 1 AND 行色属性 IS NULL"), 1);
  EXPECT_EQ(count("壁拾い2 WHERE Key1 = 1 AND 行色属性 = 255"), 2);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Either refusal of the line check (a mark missing, an opening without its fitting mark) selects
// the refused line again, alone: 保護 then goes on with that line, not with the lines selected.
TEST_F(WallFigure, ARefusedLineIsTheOneSelectedForProtectWhateverRefusedIt) {
  for (const bool opening : {false, true}) {
    project.exec("DELETE FROM 壁拾い");
    records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"記号", "W2      "}, {"スパン", "   200"}},
             {{"記号", "W3      "}, {"スパン", "   300"}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    if (opening) {
      s->openingGrids[0]->setText(1, 7, QStringLiteral(" 2"));  // a count without its fitting mark
      boxes.expect({QStringLiteral("壁拾い　開口部情報"),
                    QStringLiteral("開口部情報の［建具記号］に未入力データがあります。正しく入力してください。")});
    } else {
      box(s, "imTKigou")->setText(QString());
      emit box(s, "imTKigou")->left();
      boxes.expect({QStringLiteral("壁拾い　通り情報"), QStringLiteral("通り情報の［記号］を入力して下さい。")});
    }
    s->TSS->select(ui::Block::rows(2, 3));
    s->ProtectButton->click();
    const int listMark = s->sheet().listColumnOf("行色属性");
    EXPECT_EQ(s->TSS->text(1, listMark), QStringLiteral("255")) << opening;
    EXPECT_EQ(s->TSS->text(2, listMark), QString()) << opening;
    EXPECT_EQ(s->TSS->text(3, listMark), QString()) << opening;
    EXPECT_EQ(count("壁拾い1 WHERE 行色属性 = 255"), 1) << opening;
    // Given what it lacked, the line closes with the screen.
    if (opening) s->openingGrids[0]->setText(1, 2, QStringLiteral("AW1"));
    else {
      box(s, "imTKigou")->setText(QStringLiteral("W1"));
      emit box(s, "imTKigou")->left();
    }
    EXPECT_TRUE(closeScreen(s)) << opening;
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// A line stored from the screen keeps the colours its line, rows and openings had (a colour given
// in the table screen), not only the protection's red.
TEST_F(WallFigure, AShownLineKeepsTheColoursOfItsRows) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}, {"行色属性", "65535"}},
           {{"スパン", "   200"}, {"行色属性", "16711680"}},
           {{"建具記号", "AW1     "}, {"個所", " 1"}, {"行色属性", "65280"}},
           {{"スパン", "   300"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("行色属性"), (std::vector<std::string>{"65535", "16711680", "", "65280"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// " :寸法" chosen for the member above makes its box a dimension's: digits only, right-aligned as
// stored.
TEST_F(WallFigure, TheDimensionChosenForTheMemberAboveTakesDigitsRightAligned) {
  records({{{"記号", "W1      "}, {"接続上", "G"}, {"スパン", "  3000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* kind = box<QComboBox>(s, "cmbHUBui");
  kind->setFocus();
  kind->setCurrentIndex(3);
  emit kind->activated(3);
  EXPECT_EQ(kind->currentText(), QStringLiteral(" :寸法"));
  auto* mark = box(s, "imHUKigou");
  boxes.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。")});
  typeInto(mark, QStringLiteral("6a00"));
  EXPECT_EQ(mark->text(), QStringLiteral("600"));
  box(s, "imHSupan")->setFocus();
  EXPECT_TRUE(mark->alignment() & Qt::AlignRight);
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("直上階部位"), (std::vector<std::string>{" "}));
  EXPECT_EQ(column("直上階記号寸法"), (std::vector<std::string>{"     600"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A SEQ is stored right-aligned in its four characters, a take-off row's and an opening's alike.
TEST_F(WallFigure, ASeqIsStoredRightAligned) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}, {"ＳＥＱ", "12  "}},
           {{"建具記号", "AW1     "}, {"個所", " 1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  ui::Grid* fitting = s->openingGrids[0];
  fitting->setFocus();
  fitting->setActiveCell({1, wall::kOpeningSeq});
  ui::typeText(QStringLiteral("7"));
  fitting->setActiveCell({1, 2});
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("ＳＥＱ"), (std::vector<std::string>{"  12", "   7"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The wall kind is an option pair, "一般壁" or "地下壁", which Enter enters and leaves on its chosen
// button; the mark's caption is "記 号".
TEST_F(WallFigure, TheWallKindIsAnOptionPairEnteredOnItsChoice) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"記号", "W2      "}, {"スパン", "   200"}, {"地下壁指示", "B"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* ordinary = box<QRadioButton>(s, "opT1_0");
  auto* basement = box<QRadioButton>(s, "opT1_1");
  ASSERT_TRUE(ordinary && basement);
  EXPECT_EQ(ordinary->text(), QStringLiteral("一般壁"));
  EXPECT_EQ(basement->text(), QStringLiteral("地下壁"));
  QStringList captions;
  for (const QLabel* l : s->findChild<QWidget*>(QStringLiteral("TPic"))->findChildren<QLabel*>()) captions << l->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("記 号"))) << captions.join(u',').toStdString();
  EXPECT_TRUE(ordinary->isChecked());
  const auto enter = [](QWidget* from, bool shift) {
    from->setFocus();
    ui::pressKey(Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier, from);
    return QApplication::focusWidget();
  };
  EXPECT_EQ(enter(box(s, "imShukei"), false), ordinary);
  EXPECT_EQ(enter(ordinary, false), box<QComboBox>(s, "cmbKutaiKbn"));
  // The second line is a basement wall: its button is the chosen one, the member below shown.
  s->TSS->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  ASSERT_EQ(s->currentListRow(), 2);
  EXPECT_TRUE(basement->isChecked());
  EXPECT_TRUE(box(s, "imHDKigou")->isVisible());
  EXPECT_EQ(enter(box<QComboBox>(s, "cmbKutaiKbn"), true), basement);
  EXPECT_EQ(enter(box(s, "imShukei"), false), basement);
  ordinary->click();
  EXPECT_FALSE(box(s, "imHDKigou")->isVisible());
  EXPECT_EQ(box<QLabel>(s, "T_Lbl4")->text(), QStringLiteral(" W"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("地下壁指示"), (std::vector<std::string>{" ", " "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The row grid shows the take-off rows; their values are typed in the item panel only: the grid
// takes no key and no paste, Enter leaves it by the screen's order. The floor-connection bars are
// check boxes.
TEST_F(WallFigure, TheRowGridTakesNoTypingAndTheFloorBarsAreCheckBoxes) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}, {"ＳＥＱ", "  10"}}, {{"スパン", "  2000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int span = s->sheet().columnOf("スパン");
  s->PSS->setFocus();
  s->PSS->setActiveCell({2, span});
  ui::typeText(QStringLiteral("5"));
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
  EXPECT_EQ(s->PSS->text(2, span), QStringLiteral("  2000"));
  EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(s, "cmbHBui0"));
  s->PSS->setFocus();
  ui::pressKey(Qt::Key_Return, Qt::ShiftModifier, QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(s, "cmbKutaiKbn"));
  s->PSS->select(ui::Block::rows(1, 1));
  s->copyRows();
  s->PSS->setFocus();
  s->PSS->setActiveCell({2, span});
  ui::pressKey(Qt::Key_V, Qt::ControlModifier, QApplication::focusWidget());
  EXPECT_EQ(s->PSS->text(2, span), QStringLiteral("  2000"));
  // 床接続補強筋(上部) / (下部): check boxes writing "1" when ticked.
  for (const auto& [name, caption] : {std::pair{"chk_UYukahokyo", "床接続補強筋(上部)"}, std::pair{"chk_SYukahokyo", "床接続補強筋(下部)"}}) {
    auto* check = box<QCheckBox>(s, name);
    ASSERT_TRUE(check) << name;
    EXPECT_EQ(check->text(), QString::fromUtf8(caption));
  }
  s->PSS->setActiveCell({1, span});
  box<QCheckBox>(s, "chk_SYukahokyo")->click();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"  3000", "  2000"}));
  EXPECT_EQ(column("上床接続補強筋指示"), (std::vector<std::string>{" ", " "}));
  EXPECT_EQ(column("下床接続補強筋指示"), (std::vector<std::string>{"1", " "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter and Shift+Enter walk the screen's order: the row grid after the header, the page of the
// item tabs shown after 縦筋指示, then the opening grid of the tab shown with its panel, from the
// last wire count back to the line list.
TEST_F(WallFigure, EnterWalksTheShownItemPageAndTheShownOpenings) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const struct {
    int page;     // of TabST
    int opening;  // tab of PTab
    const char* from;
    bool shift;
    const char* to;
  } cases[] = {
      {0, 0, "TSS", true, "Close"},                {0, 0, "cmbKutaiKbn", false, "PSS"},
      {0, 0, "imHUKigou", false, "cmbPanel"},      {0, 0, "cmbPanel", true, "imHUKigou"},
      {0, 0, "cmbPanel", false, "imHPHaba"},       {0, 0, "imHPHaba", false, "imHPKasyo"},
      {0, 0, "imHPCKasyo", false, "imId"},         {0, 0, "imHPHaba", true, "cmbPanel"},
      {0, 0, "cmbPKatawaku1", false, "PSS0"},      {1, 0, "cmbPanel", false, "cmbHPKatawaku0"},
      {1, 1, "imHPYosetsuX", false, "PSS1"},       {1, 0, "cmbHPKatawaku0", true, "cmbPanel"},
      {2, 0, "cmbPanel", false, "Check1_0"},       {2, 0, "Check1_0", false, "imNumber1_0"},
      {2, 0, "imNumber1_0", false, "imNumber1_3"}, {2, 0, "imNumber1_3", false, "Check1_1"},
      {2, 0, "imNumber1_5", false, "imHPSKasyo"},  {2, 0, "imHPSKasyo", true, "imNumber1_5"},
      {2, 0, "imHPSKasyoD", false, "PSS0"},        {2, 0, "Check1_0", true, "cmbPanel"},
      {3, 1, "cmbPanel", false, "PSS1"},           {4, 0, "cmbPanel", false, "imtKoshoH"},
      {4, 0, "chk_SYukahokyo", false, "PSS0"},     {4, 0, "imtKoshoH", true, "cmbPanel"},
      {0, 0, "cmbPBui0", true, "PSS0"},            {0, 0, "cmbPBui3", false, "cmbPWaiya0"},
      {0, 0, "imPYKasyo0", false, "cmbPWaiya1"},   {0, 0, "imPYKasyo1", false, "TSS"},
  };
  for (const auto& c : cases) {
    s->TabST->setCurrentIndex(c.page);
    s->PTab->setCurrentIndex(c.opening);
    auto* from = s->findChild<QWidget*>(QString::fromUtf8(c.from));
    ASSERT_TRUE(from) << c.from;
    from->setFocus();
    QWidget* at = QApplication::focusWidget();
    ui::pressKey(Qt::Key_Return, c.shift ? Qt::ShiftModifier : Qt::NoModifier, at);
    settle();
    QWidget* to = QApplication::focusWidget();
    const auto named = [](QWidget* w) {
      while (w && w->objectName().isEmpty()) w = w->parentWidget();
      return w ? w->objectName().toStdString() : std::string("none");
    };
    QWidget* want = s->findChild<QWidget*>(QString::fromUtf8(c.to));
    EXPECT_TRUE(to && want && (to == want || want->isAncestorOf(to))) << c.from << (c.shift ? " back" : "") << " -> " << named(to);
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The SEQ search ends with the focus on the top connection of a take-off row found, on the top
// connection of the opening panel for an opening found.
TEST_F(WallFigure, TheSeqSearchEndsOnTheTopConnection) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}, {"ＳＥＱ", "  10"}},
           {{"スパン", "  2000"}, {"ＳＥＱ", "  11"}},
           {{"符号", "-"}, {"スパン", "   600"}, {"ＳＥＱ", "  12"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("11")));
  EXPECT_EQ(s->PSS->activeCell().row, 2);
  EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(s, "cmbHBui0"));
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("12")));
  EXPECT_EQ(s->PTab->currentIndex(), 1);
  EXPECT_EQ(s->openingGrids[1]->activeCell().row, 1);
  EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(s, "cmbPBui0"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 asks for a SEQ from the header's boxes, not from the wall kind's buttons (they take Enter only).
TEST_F(WallFigure, F7IsNotTakenFromTheWallKind) {
  records({{{"記号", "W1      "}, {"スパン", "  3000"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  {
    ui::ScriptedDialogs dialogs;
    for (QRadioButton* b : s->opT1) {
      b->setFocus();
      ui::pressKey(Qt::Key_F7, Qt::NoModifier, b);
    }
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  for (const char* name : {"imTMei", "imHSupan"}) {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QString());
    QWidget* w = box(s, name);
    w->setFocus();
    ui::pressKey(Qt::Key_F7, Qt::NoModifier, w);
    EXPECT_TRUE(dialogs.verify()) << name << dialogs.report();
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The wire counts take the digits 0-9 and the blank (a full-width digit is refused), and their
// text pop-up opens once.
TEST_F(WallFigure, TheWireCountsTakeSingleByteDigitsAndOpenTheirPopUpOnce) {
  records({{{"記号", "W1      "}, {"建具記号", "AW1     "}, {"個所", " 1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  tests::expectBoxTyping(*s, boxes, {{"imPYKasyo0", "１", "", 1}, {"imPYKasyo0", "3", "3"}});
  for (const char* name : {"imPYKasyo0", "imPYKasyo1"}) {
    auto* count = box(s, name);
    int shown = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
      if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++shown;
        m->close();
      }
    });
    closer.start();
    emit count->customContextMenuRequested(QPoint(2, 2));
    closer.stop();
    EXPECT_EQ(shown, 1) << name;
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Rows copied and inserted keep what their storey defaults are: a height the storey table gave is
// stored blank in the copy too, a given one as given.
TEST_F(WallFigure, CopiedRowsKeepTheirStoreyDefaults) {
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高, 大梁部位, 大梁記号寸法) VALUES (1, '1 ', '3500 ', 'G ', 'G1      '), "
               "(2, 'R ', '0    ', 'G ', 'RG      ')");
  records({{{"記号", "W1      "}, {"階１", " 1"}, {"接続上", "G"}, {"スパン", "  5000"}},
           {{"接続上", "G"}, {"スパン", "  4000"}, {"階高", " 2800"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->text(1, wall::kHeightColumn).trimmed(), QStringLiteral("3500"));
  s->PSS->select(ui::Block::rows(1, 2));
  s->copyRows();
  s->PSS->select(ui::Block::rows(1, 1));
  s->insertCopiedRows();
  EXPECT_EQ(s->PSS->text(1, s->sheet().columnOf("スパン")), QStringLiteral("  5000"));
  EXPECT_EQ(s->PSS->text(2, wall::kHeightColumn).trimmed(), QStringLiteral("2800"));
  s->PSS->setActiveCell({1, 2});
  EXPECT_EQ(box(s, "imHTakasa")->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"  5000", "  4000", "  5000", "  4000"}));
  EXPECT_EQ(column("階高"), (std::vector<std::string>{"     ", " 2800", "     ", " 2800"}));
  EXPECT_EQ(column("直上階記号寸法"), (std::vector<std::string>{"        ", "        ", "        ", "        "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A take-off row holds data by its slits' self-calculation and lengths and its formwork faces
// too ("0" is none): a line without its mark holding such a row is refused, not removed with it.
TEST_F(WallFigure, SlitsAndFormworkFacesAreDataOfARow) {
  const struct {
    const char* field;
    const char* value;
    bool refused;
  } cases[] = {{"型枠面①", "1", true},     {"型枠面②", "2", true},       {"スリット左自計", "1", true},
               {"スリット下長さ", "250", true}, {"スリット右長さ", "0", false}, {"ＩＤ", "12", false}};
  for (const auto& c : cases) {
    project.exec("DELETE FROM 壁拾い");
    records({{{"記号", "W1      "}, {"スパン", "   100"}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    s->TSS->setFocus();
    ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
    settle();
    ASSERT_EQ(s->currentListRow(), 2);
    s->PSS->setText(1, s->sheet().columnOf(c.field), QString::fromUtf8(c.value));
    if (c.refused)
      boxes.expect({QStringLiteral("壁拾い　通り情報"), QString::fromStdString(fg::kMarkMissing), ui::Icon::Exclamation});
    s->TSS->setFocus();
    ui::pressKey(Qt::Key_Up, Qt::NoModifier, s->TSS->view());
    settle();
    EXPECT_EQ(s->currentListRow(), c.refused ? 2 : 1) << c.field;
    EXPECT_TRUE(boxes.verify()) << c.field << boxes.report();
    if (c.refused) {
      // Given a mark, the line is stored with its row.
      typeInto(box(s, "imTKigou"), QStringLiteral("W2"));
      box(s, "imTMei")->setFocus();
    }
    EXPECT_TRUE(closeScreen(s)) << c.field;
    EXPECT_EQ(count("壁拾い"), c.refused ? 2 : 1) << c.field;
  }
}

// The take-off rows are worked as whole rows: their pop-up holds the row commands only, each
// enabled whatever cell is active, and acts on the rows of the selection.
TEST_F(WallFigure, TheRowPopUpHoldsTheRowCommandsOnWholeRows) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}, {"ＳＥＱ", "  10"}}, {{"スパン", "   200"}, {"ＳＥＱ", "  11"}},
           {{"スパン", "   300"}, {"ＳＥＱ", "  12"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int span = s->sheet().columnOf("スパン");
  s->PSS->setActiveCell({2, span});
  EXPECT_EQ(tests::gridPopUp(s->PSS, 2, span),
            (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("行挿入(空白)(&H)"),
                         QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), QStringLiteral("行削除(&D)"), QStringLiteral("行追加(&G)")}));
  s->PSS->setActiveCell({2, span});
  tests::gridPopUp(s->PSS, 2, span, QStringLiteral("切り取り(&T)"));
  EXPECT_EQ(s->PSS->text(2, span).trimmed(), QStringLiteral("300"));
  EXPECT_EQ(s->PSS->rowCount(), 10);
  s->PSS->setActiveCell({1, span});
  tests::gridPopUp(s->PSS, 1, span, QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"));
  EXPECT_EQ(s->PSS->text(1, span).trimmed(), QStringLiteral("200"));
  EXPECT_EQ(s->PSS->text(2, span).trimmed(), QStringLiteral("100"));
  s->PSS->setActiveCell({2, span});
  boxes.expect({QStringLiteral("壁拾い　壁拾い情報"), QStringLiteral("2行目を削除します。よろしいですか？"), ui::Icon::Question,
                ui::Buttons::YesNo},
               ui::Answer::Yes);
  tests::gridPopUp(s->PSS, 2, span, QStringLiteral("行削除(&D)"));
  EXPECT_EQ(s->PSS->text(2, span).trimmed(), QStringLiteral("300"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"   200", "   300"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A line's 躯体区分 is found in the list by its code as stored (trimmed), not by its number: "03"
// is no code of the list though division 3 is chosen, shows no choice and is kept as it was.
TEST_F(WallFigure, TheDivisionIsFoundByItsCodeAsStored) {
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (3, '別棟', 1)");
  const struct {
    const char* stored;
    const char* shown;  // the choice shown; empty: none
  } cases[] = {{" 3", "3:別棟"}, {"03", ""}, {"1 ", "1:本体"}, {"  ", ""}};
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    rows.push_back({{"記号", "W" + std::to_string(i + 1) + "      "}, {"スパン", "   100"}, {"躯体区分", cases[i].stored}});
  records(rows);
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* division = box<QComboBox>(s, "cmbKutaiKbn");
  ASSERT_TRUE(division);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (i > 0) {
      s->TSS->setFocus();
      ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
      settle();
    }
    ASSERT_EQ(s->currentListRow(), int(i) + 1);
    const QString shown = QString::fromUtf8(cases[i].shown);
    if (shown.isEmpty()) EXPECT_EQ(division->currentIndex(), -1) << cases[i].stored;
    else EXPECT_EQ(division->currentText(), shown) << cases[i].stored;
  }
  EXPECT_TRUE(closeScreen(s));
  // Nothing was chosen: a code no choice shows stays as it was.
  EXPECT_EQ(column("躯体区分")[1], "03");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The header: 躯体区分 a list of the project's chosen divisions (a code it lacks shows no choice
// and is kept), the mark's prefix " W" or "BW" by the wall kind, the line's SEQ. A junction's
// mark takes any single-byte character as typed; a tab chosen gives its first box the focus; a
// slit calculated by itself greys its length box.
TEST_F(WallFigure, TheHeaderListsTheDivisionsAndShowsTheKindAndTheSeq) {
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, '増築', 1), "
               "(3, '別棟', 0)");
  records({{{"記号", "W1      "}, {"スパン", "   100"}, {"ＳＥＱ", "  10"}, {"躯体区分", " 2"}},
           {{"記号", "W2      "}, {"スパン", "   200"}, {"ＳＥＱ", "  20"}, {"躯体区分", "03"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  auto* division = box<QComboBox>(s, "cmbKutaiKbn");
  ASSERT_TRUE(division);
  EXPECT_EQ(division->count(), 3);
  EXPECT_EQ(division->currentText(), QStringLiteral("2:増築"));
  auto* prefix = box<QLabel>(s, "T_Lbl4");
  ASSERT_TRUE(prefix);
  EXPECT_EQ(prefix->text(), QStringLiteral(" W"));
  EXPECT_EQ(box<QLabel>(s, "lblTSeq")->text(), QStringLiteral("10"));
  s->opT1[1]->click();
  EXPECT_EQ(prefix->text(), QStringLiteral("BW"));
  division->setCurrentIndex(1);
  emit division->activated(1);
  // A junction's mark without its part.
  s->TabST->setCurrentIndex(4);
  tests::expectBoxTyping(*s, boxes, {{"imtUToriaiMark", "a-1", "a-1"}});
  // The tabs' first boxes.
  for (const auto& [tab, first] : {std::pair{0, "imHPHaba"}, std::pair{1, "cmbHPKatawaku0"}, std::pair{2, "Check1_0"}}) {
    emit s->TabST->tabBarClicked(tab);
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<QWidget*>(QString::fromUtf8(first))) << first;
  }
  auto* check = box<QCheckBox>(s, "Check1_0");
  check->click();
  EXPECT_EQ(box(s, "imNumber1_0")->palette().color(QPalette::Base), QColor(192, 192, 192));
  tests::saveScreenshot(*s, "wall_figure_header");
  s->TSS->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
  settle();
  EXPECT_EQ(division->currentIndex(), -1);  // "03" is no code of the list
  EXPECT_EQ(box<QLabel>(s, "lblTSeq")->text(), QStringLiteral("20"));
  EXPECT_EQ(prefix->text(), QStringLiteral(" W"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("躯体区分"), (std::vector<std::string>{" 1", "03"}));
  EXPECT_EQ(column("地下壁指示"), (std::vector<std::string>{"B", " "}));
  EXPECT_EQ(column("下取合記号"), (std::vector<std::string>{"     a-1", "        "}));  // no part: right-aligned
  EXPECT_EQ(column("スリット左自計"), (std::vector<std::string>{"1", " "}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// An empty 物件概要３型枠 leaves the connection formwork lists without any item; the formwork faces
// keep their blank.
TEST_F(WallFigure, AnEmptyFormworkTableLeavesTheConnectionFormworkEmpty) {
  project.exec("DELETE FROM 物件概要３型枠");
  records({{{"記号", "W1      "}, {"スパン", "   100"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const char* name : {"cmbHPKatawaku0", "cmbHPKatawaku1", "cmbHPKatawaku2"})
    EXPECT_EQ(box<QComboBox>(s, name)->count(), 0) << name;
  for (const char* name : {"cmbPKatawaku0", "cmbPKatawaku1"}) EXPECT_EQ(box<QComboBox>(s, name)->count(), 1) << name;
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 編集 in the bar offers the line commands, each storing the shown line first.
TEST_F(WallFigure, TheEditMenuOfTheBarHoldsTheLineCommands) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"記号", "W2      "}, {"スパン", "   200"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QMenu* edit = barMenu(s, "編集(&E)");
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->menuAction()->isEnabled());
  QStringList items;
  for (QAction* a : edit->actions()) items << a->text() + QStringLiteral(" ") + a->shortcut().toString();
  EXPECT_EQ(items, (QStringList{QStringLiteral("切り取り(&T) "), QStringLiteral("ｺﾋﾟｰ(&C) Ctrl+C"),
                                QStringLiteral("行挿入(空白)(&H) Ctrl+H"), QStringLiteral("行挿入(ｺﾋﾟｰ)(&I) Ctrl+I"),
                                QStringLiteral("行削除(&D) Ctrl+D")}));
  box(s, "imTMei")->setFocus();
  typeInto(box(s, "imTMei"), QStringLiteral("X1"));
  s->TSS->select(ui::Block::rows(1, 1));
  edit->actions()[2]->trigger();
  EXPECT_TRUE(s->TSS->text(1, 5).trimmed().isEmpty());
  EXPECT_EQ(s->TSS->text(2, 5).trimmed(), QStringLiteral("W1"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"X1          ", ""}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// ﾘｽﾄ in the bar lists the lists the wall screen reaches, without the void-slab list.
TEST_F(WallFigure, TheListMenuOfTheBarHasNoVoidList) {
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QMenu* lists = barMenu(s, "ﾘｽﾄ(&L)");
  ASSERT_TRUE(lists);
  QStringList items;
  for (QAction* a : lists->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"B1 基礎", "C1 柱", "G1 梁", "S1 床（一般）", "S3 床（汎用）", "S4 礎版ﾊﾝﾁ", "W1 壁", "W3 地下壁",
                                "W5 建具開口", "X1 階段", "Z1 雑資料", "R1 ﾊﾟﾗﾍﾟｯﾄ", "G5 ｽﾘｰﾌﾞ"}))
      << items.join(",").toStdString();
  EXPECT_TRUE(closeScreen(s));
}

// Every command of the take-off rows ends on the first row it took, alone selected, the item
// panel showing it: an inserted blank row, a copy inserted, the row that came up into the place of
// rows deleted. The opening grids keep the active cell's place: 行挿入 shows the blank row standing
// there, not the row it moved down.
TEST_F(WallFigure, RowCommandsEndOnTheFirstRowTheyTook) {
  const struct {
    const char* item;
    const char* span;  // the span box after it
  } cases[] = {{"行挿入(空白)(&H)", ""}, {"行挿入(ｺﾋﾟｰ)(&I)", "100"}, {"行削除(&D)", "400"},
               {"切り取り(&T)", "400"},  {"ｺﾋﾟｰ(&C)", "200"},        {"行追加(&G)", "200"}};
  for (const auto& c : cases) {
    project.exec("DELETE FROM 壁拾い");
    records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"スパン", "   200"}}, {{"スパン", "   300"}},
             {{"スパン", "   400"}}, {{"スパン", "   500"}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    const int span = s->sheet().columnOf("スパン");
    s->PSS->setFocus();
    s->PSS->select(ui::Block::rows(1, 1));
    s->copyRows();
    s->PSS->setActiveCell({3, span});
    s->PSS->select(ui::Block::rows(2, 3));
    if (std::string(c.item) == "行削除(&D)")
      boxes.expect({QStringLiteral("壁拾い　壁拾い情報"), QStringLiteral("2行目から3行目までを削除します。よろしいですか？"),
                    ui::Icon::Question, ui::Buttons::YesNo},
                   ui::Answer::Yes);
    tests::gridPopUp(s->PSS, 3, span, QString::fromUtf8(c.item));
    EXPECT_EQ(s->PSS->activeCell(), (ui::Cell{2, span})) << c.item;
    EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(2, 2)})) << c.item;
    EXPECT_EQ(box(s, "imHSupan")->text().trimmed(), QString::fromUtf8(c.span)) << c.item;
    EXPECT_TRUE(closeScreen(s));
  }
  const struct {
    const char* item;
    const char* count;  // the first wire count of the row on the active row's place
  } openings[] = {{"行挿入(空白)(&H)", ""}, {"行削除(&D)", "5"}, {"切り取り(&T)", "5"}};
  for (const auto& c : openings) {
    project.exec("DELETE FROM 壁拾い");
    std::vector<std::vector<std::pair<std::string, std::string>>> rows = {{{"記号", "W1      "}, {"スパン", "   100"}}};
    for (int i = 1; i <= 6; ++i) rows.push_back({{"建具記号", "AW" + std::to_string(i) + "     "}, {"ワイヤ１個所", std::to_string(i)}});
    records(rows);
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    ui::Grid* fitting = s->openingGrids[0];
    fitting->setFocus();
    fitting->setActiveCell({3, 1});
    fitting->select(ui::Block::rows(2, 3));
    if (std::string(c.item) == "行削除(&D)")
      boxes.expect({QStringLiteral("壁拾い　開口部情報"), QStringLiteral("2行目から3行目までを削除します。よろしいですか？"),
                    ui::Icon::Question, ui::Buttons::YesNo},
                   ui::Answer::Yes);
    tests::gridPopUp(fitting, 3, 1, QString::fromUtf8(c.item));
    EXPECT_EQ(fitting->activeCell(), (ui::Cell{3, 1})) << c.item;
    EXPECT_EQ(box(s, "imPYKasyo0")->text(), QString::fromUtf8(c.count)) << c.item;
    EXPECT_TRUE(closeScreen(s));
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Shift with the arrows grows the block the row and opening commands take: whole take-off rows,
// and in an opening grid the cells from where the block was started.
TEST_F(WallFigure, ShiftWithTheArrowsGrowsTheRowsAndTheOpeningsBlock) {
  records({{{"記号", "W1      "}, {"スパン", "   100"}}, {{"スパン", "   200"}}, {{"スパン", "   300"}},
           {{"建具記号", "AW1     "}}, {{"建具記号", "AW2     "}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int span = s->sheet().columnOf("スパン");
  s->PSS->setFocus();
  s->PSS->setActiveCell({1, span});
  s->PSS->select(ui::Block::rows(1, 1));
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, s->PSS->view());
  EXPECT_EQ(s->PSS->selections(), (std::vector<ui::Block>{ui::Block::rows(1, 2)}));
  boxes.expect({QStringLiteral("壁拾い　壁拾い情報"), QStringLiteral("1行目から2行目までを削除します。よろしいですか？"),
                ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  tests::gridPopUp(s->PSS, 2, span, QStringLiteral("行削除(&D)"));
  EXPECT_EQ(s->PSS->text(1, span).trimmed(), QStringLiteral("300"));
  ui::Grid* fitting = s->openingGrids[0];
  fitting->setFocus();
  fitting->setActiveCell({1, 3});
  fitting->select(ui::Block::cell(1, 3));
  ui::pressKey(Qt::Key_Down, Qt::ShiftModifier, fitting->view());
  EXPECT_EQ(fitting->selections(), (std::vector<ui::Block>{ui::Block{1, 3, 2, 3}}));
  tests::saveScreenshot(*s, "wall_figure_opening_block_by_shift");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A cell of an opening grid reached by the arrow keys is copied and pasted as one clicked: the
// active cell alone, not its whole row put in from the active column.
TEST_F(WallFigure, AnOpeningsCellReachedByTheKeysCopiesAsOneClicked) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "the keys" : "clicks");
    project.exec("DELETE FROM 壁拾い");
    records({{{"記号", "W1      "}, {"スパン", "  3000"}}, {{"建具記号", "AW1     "}, {"個所", " 1"}}});
    Figure* s = openFigure();
    ASSERT_TRUE(s);
    ui::Grid* fitting = s->openingGrids[0];
    QTableView& v = *fitting->view();
    tests::clickCell(v, 2, 2);
    if (keys) ui::pressKey(Qt::Key_Up, Qt::NoModifier, &v);
    else tests::clickCell(v, 1, 2);
    ASSERT_EQ(fitting->activeCell(), (ui::Cell{1, 2}));
    s->copyOpenings();
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("AW1"));
    if (keys) ui::pressKey(Qt::Key_Down, Qt::NoModifier, &v);
    else tests::clickCell(v, 2, 2);
    ASSERT_EQ(fitting->activeCell(), (ui::Cell{2, 2}));
    s->pasteOpenings();
    EXPECT_EQ(fitting->text(2, 2), QStringLiteral("AW1     "));
    EXPECT_EQ(fitting->text(2, 3).trimmed(), QString());
    if (keys) tests::saveScreenshot(*s, "wall_figure_opening_paste");
    EXPECT_TRUE(closeScreen(s));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// A block of cells pasted into an opening grid goes onto the block picked from its left column,
// however it was dragged, as on the row grids.
TEST_F(WallFigure, ACellBlockPastedIntoAnOpeningGoesOnThePickedBlockFromItsLeft) {
  records({{{"記号", "W1      "}, {"符号", "-"}, {"スパン", "   600"}, {"階高", "  900"}, {"個所", " 1"}},
           {{"符号", "-"}, {"スパン", "   700"}, {"階高", "  800"}, {"個所", " 2"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->PTab->setCurrentIndex(1);
  ui::Grid* size = s->openingGrids[1];
  size->select(ui::Block{1, 7, 1, 8});
  s->copyOpenings();
  EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("1\t   600"));
  // Dragged from 開口高 back to 個所 of row 2.
  size->setActiveCell({2, 9});
  size->select(ui::Block{2, 7, 2, 9});
  s->pasteOpenings();
  EXPECT_EQ(size->text(2, 7).trimmed(), QStringLiteral("1"));
  EXPECT_EQ(size->text(2, 8).trimmed(), QStringLiteral("600"));
  EXPECT_EQ(size->text(2, 9).trimmed(), QStringLiteral("800"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"   600", "   600"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
