// The column figure screen's window as it is worked: six storey panels, each one storey of the
// line with boxes of its own over its picture, the grid at the right edge the figure's index,
// the header column and the settings tabs of the storey that has the focus, the Enter and Tab
// orders, F7, the captions, and the focus after the header's commands.
#include <QAbstractButton>
#include <QTabWidget>

#include "tests/estimator/takeoff/column_figure/column_figure_fixture.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using tests::ColumnFigure;
using tests::Fields;
using tests::Figure;
namespace cf = estimator::takeoff::column_figure;

QString picture(Figure* s, int k) {
  QWidget* p = s->findChild<QWidget*>(QStringLiteral("picHFloor(%1)").arg(k));
  return p ? p->property("picture").toString() : QStringLiteral("(none)");
}

// Enter (Shift+Enter) pressed where the focus is, `n` times: the names the focus went through.
QStringList walk(int n, bool back = false) {
  QStringList out;
  for (int i = 0; i < n; ++i) {
    QWidget* at = QApplication::focusWidget();
    if (!at) break;
    ui::pressKey(Qt::Key_Return, back ? Qt::ShiftModifier : Qt::NoModifier, at);
    QWidget* to = QApplication::focusWidget();
    out << (to ? (to->objectName().isEmpty() && to->parentWidget() ? to->parentWidget()->objectName() : to->objectName())
               : QStringLiteral("(none)"));
  }
  return out;
}

// A line of seven storeys: the figure shows the lowest six, one storey a panel with its own
// boxes, the storey a label; the grid holds the seven rows and is picked from, never typed in.
TEST_F(ColumnFigure, TheFigureShowsSixStoreysEachInAPanelOfItsOwnOverAnIndexGrid) {
  records(line("X1", 7));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->PSS->rowCount(), 7);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(panel(s, k));
    EXPECT_TRUE(panel(s, k)->isVisible());
    EXPECT_EQ(storeyOf(s, k), QStringLiteral(" %1階").arg(k + 1));
    ASSERT_TRUE(pbox(s, "imHCKigou", k));
    EXPECT_EQ(pbox(s, "imHCKigou", k)->text().trimmed(), QStringLiteral("C%1").arg(k + 1));
  }
  EXPECT_FALSE(s->findChild<ui::TextBox*>(QStringLiteral("imKai")));
  EXPECT_EQ(picture(s, 0), QStringLiteral("SBtmS"));
  EXPECT_EQ(picture(s, 5), QStringLiteral("SMidS"));
  // A storey's own box writes its row.
  typeInto(pbox(s, "imHTakasa", 2), QStringLiteral("2900"));
  pbox(s, "imHCKigou", 2)->setFocus();
  EXPECT_EQ(s->PSS->text(5, cf::kHeight), QStringLiteral("2900"));
  // Grid row 1 (storey 7) picked: rows 1-5 in panels 1-5, panel 0 out of use, the focus on the
  // mark of storey 7.
  emit s->PSS->clicked(1, cf::kStorey);
  settle();
  EXPECT_FALSE(panel(s, 0)->isVisible());
  EXPECT_EQ(storeyOf(s, 5), QStringLiteral(" 7階"));
  EXPECT_EQ(storeyOf(s, 1), QStringLiteral(" 3階"));
  EXPECT_EQ(picture(s, 5), QStringLiteral("STopS"));
  EXPECT_EQ(focusName(), QStringLiteral("imHCKigou(5)"));
  tests::saveScreenshot(*s, "column_figure_upper_storeys");
  // Down in the grid picks row 2: the lowest six again, storey 6 in the top panel.
  s->PSS->setFocus();
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->PSS->view());
  settle();
  EXPECT_TRUE(panel(s, 0)->isVisible());
  EXPECT_EQ(storeyOf(s, 5), QStringLiteral(" 6階"));
  EXPECT_EQ(focusName(), QStringLiteral("imHCKigou(5)"));
  // The grid takes no typing and has no row commands.
  s->PSS->setFocus();
  s->PSS->setActiveCell({3, cf::kMark});
  ui::typeText(QStringLiteral("9"), s->PSS->view());
  EXPECT_EQ(s->PSS->text(3, cf::kMark).trimmed(), QStringLiteral("C5"));
  EXPECT_TRUE(tests::gridPopUp(s->PSS, 3, cf::kMark).isEmpty());
  // A new line: no rows, the grid and every panel hidden.
  ASSERT_TRUE(s->TSS->moveTo({2, 2}));
  settle();
  EXPECT_EQ(s->PSS->rowCount(), 0);
  EXPECT_FALSE(s->PSS->isVisible());
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(panel(s, k)->isVisible()) << k;
  EXPECT_TRUE(s->optTType->button(0)->isChecked());
  tests::saveScreenshot(*s, "column_figure_new_line");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("階高")[3], " 2900");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Which panels a line uses and the picture each shows: a 途中階 line never panel 0, its lowest
// storey with the bottom anchorage in panel 1; a stud line its own pictures, its mark further
// right; a line of one storey its own picture, round where the column list holds it round.
TEST_F(ColumnFigure, EachLineTypeUsesItsPanelsAndPictures) {
  project.exec("INSERT INTO 柱リスト (キー, 区分Ｃ１, 記号, 階１, 階２, 形状コード) VALUES (1, 'C1', 'R1      ', ' 1', '  ', 'R')");
  records(line("P1", 3, "P"));
  records(line("M1", 2, "M"));
  records(line("S1", 1));
  records({{{"Ｔ", "T"}, {"記号", "R1      "}}, {{"記号", "R1      "}, {"階１", " 1"}}});
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  struct Case {
    int listRow;
    std::vector<QString> pictures;  // panels 0-5
    bool anchorage;                 // panel 1's 下定着長さ
  };
  const QString none;
  for (const Case& c : {Case{1, {none, "SMidS", "SMidS", "STopS", none, none}, true},
                        Case{2, {none, "SMidM", "STopM", none, none, none}, false},
                        Case{3, {"SBtmSb", none, none, none, none, none}, false},
                        Case{4, {"RBtmSb", none, none, none, none, none}, false}}) {
    SCOPED_TRACE(c.listRow);
    ASSERT_TRUE(s->TSS->moveTo({c.listRow, 2}));
    settle();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(picture(s, k), c.pictures[std::size_t(k)]) << k;
      EXPECT_EQ(panel(s, k)->isVisible(), !c.pictures[std::size_t(k)].isEmpty()) << k;
    }
    ASSERT_TRUE(pbox(s, "imHKiso", 1));
    EXPECT_EQ(pbox(s, "imHKiso", 1)->isVisible(), c.anchorage);
    if (c.listRow == 1) tests::saveScreenshot(*s, "column_figure_midway_panels");
    if (c.listRow == 2) {
      // The stud's mark beside it, right of where a column's stands.
      EXPECT_GT(pbox(s, "imHCKigou", 1)->x(), 200);
      tests::saveScreenshot(*s, "column_figure_stud");
    }
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Enter runs the header, then each storey from the lowest up: its boxes, then (without slab
// marks) its settings tab by tab, then the next storey, the grid after the highest; Shift+Enter
// back.
TEST_F(ColumnFigure, EnterRunsThroughEachStoreyFromTheLowestAndOnToTheGrid) {
  records(line("Y1", 2, "P"));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  box(s, "imTDSuu")->setFocus();
  const QStringList settings = {"cmbKatawakuX1", "cmbKatawakuX2", "cmbKatawakuY1", "cmbKatawakuY2", "cmbTeiH", "cmbTeiF",
                                "imShukei",      "imId",          "cmbSkeleton",   "imtPZheight",   "imtHPheight"};
  QStringList expected = {"optTType1", "cmbTeiHT", "cmbTeiFT", "imHCKigou(1)", "imHTakasa(1)", "imHKiso(1)", "imHHBui(1)",
                          "imHHKigou(1)"};
  expected += settings;
  expected += QStringList{"imHCKigou(2)", "imHTakasa(2)", "imHHBui(2)", "imHHKigou(2)"};
  expected += settings;
  expected += QStringList{"PSS"};
  QStringList walked;
  int tabOfDivision = -1;
  for (int i = 0; i < expected.size(); ++i) {
    walked += walk(1);
    if (walked.back() == QLatin1String("cmbSkeleton")) tabOfDivision = s->SSTab1->currentIndex();
  }
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(tabOfDivision, 2);
  // From the grid: to 最上階 while the storey field last entered was blank.
  EXPECT_EQ(walk(1), QStringList{"imTKaiH"});
  // Back: from the second storey's mark to the first storey's last setting; from the first
  // storey's mark (panel 0 is not in use) to the chosen type.
  pbox(s, "imHCKigou", 2)->setFocus();
  EXPECT_EQ(walk(1, true), QStringList{"imtHPheight"});
  EXPECT_EQ(s->PSS->activeCell().row, 2);
  pbox(s, "imHCKigou", 1)->setFocus();
  EXPECT_EQ(walk(1, true), QStringList{"optTType1"});
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// With the slab marks shown (床計算 2) Enter runs each storey's boxes with its slab mark and leaves
// the settings out; Shift+Enter from the grid goes to the highest storey's slab mark.
TEST_F(ColumnFigure, WithSlabMarksEnterLeavesTheSettingsOut) {
  project.exec("DELETE FROM 計算情報");
  project.exec("INSERT INTO 計算情報 (キー, 床計算) VALUES (1, 2)");
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  box<QComboBox>(s, "cmbTeiFT")->setFocus();
  EXPECT_EQ(walk(13), (QStringList{"imHCKigou(0)", "imHTakasa(0)", "imHKiso(0)", "imHHBui(0)", "imHHKigou(0)", "imHYuka(0)",
                                   "imHCKigou(1)", "imHTakasa(1)", "imHHBui(1)", "imHHKigou(1)", "imHYuka(1)", "PSS",
                                   "imTKaiH"}));
  s->PSS->setFocus();
  EXPECT_EQ(walk(1, true), QStringList{"imHYuka(1)"});
  pbox(s, "imHCKigou", 0)->setFocus();
  EXPECT_EQ(walk(1, true), QStringList{"cmbTeiFT"});
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// On a line without storeys no storey's mark can take the focus: Enter on 柱脚 leaves it there.
// From the grid Enter goes to 最上階 while the text box the focus went to after a storey range was
// typed (not by Enter) stood blank, else to the list.
TEST_F(ColumnFigure, EnterOnTheLinePlatesOfALineWithoutStoreysStaysAndTheGridsFollowsTheLastBox) {
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  box<QComboBox>(s, "cmbTeiFT")->setFocus();
  EXPECT_EQ(walk(1), QStringList{"cmbTeiFT"});
  const struct {
    const char* name;   // the line's name typed first
    const char* after;  // the box the focus goes to from 最下階
    QString fromGrid;   // where Enter in the grid goes then
  } cases[] = {{"A1", "imTMei", QStringLiteral("TSS")}, {"", "imTMei", QStringLiteral("imTKaiH")},
               {"A1", "imTDSuu", QStringLiteral("imTKaiH")}};
  int row = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.after);
    ASSERT_TRUE(s->TSS->moveTo({row++, 2}));
    settle();
    typeInto(box(s, "imTMei"), QString::fromUtf8(c.name));
    typeInto(box(s, "imTKaiL"), QStringLiteral("1"));
    box(s, c.after)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(s->PSS->rowCount(), 1);
    s->PSS->setFocus();
    EXPECT_EQ(walk(1), QStringList{c.fromGrid});
    typeInto(box(s, "imTMei"), QStringLiteral("L%1").arg(row));
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The index grid's rows fill its height while the line has fewer than 29 storeys (22 storeys
// have 16 points a row), 13 points a row from 29 on.
TEST_F(ColumnFigure, TheIndexGridsRowsFillItsHeight) {
  project.exec("DELETE FROM 階基準");
  for (int k = 1; k <= 31; ++k)
    project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (?, ?, ' 3500')",
                 {platform::db::val(k), (k < 10 ? " " : "") + std::to_string(k)});
  for (int n : {1, 7, 22, 30}) {
    std::vector<Fields> rows = line("L" + std::to_string(n), n);
    for (int k = 10; k <= n; ++k) rows[std::size_t(k)][1].second = std::to_string(k);  // 階１ of storey k
    records(rows);
  }
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const int height = s->PSS->view()->viewport()->height();
  const struct {
    int listRow, storeys, rowHeight;
  } cases[] = {{1, 1, height}, {2, 7, height / 7}, {3, 22, 21}, {4, 30, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeys);
    ASSERT_TRUE(s->TSS->moveTo({c.listRow, 2}));
    settle();
    ASSERT_EQ(s->PSS->rowCount(), c.storeys);
    EXPECT_EQ(s->PSS->view()->rowHeight(0), c.rowHeight);
    EXPECT_EQ(s->PSS->view()->rowHeight(c.storeys - 1), c.rowHeight);
  }
  tests::saveScreenshot(*s, "column_figure_index_rows");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// F7 asks the SEQ from the header and storey fields and the list, not from the mark chooser's
// box, the type options or the grid.
TEST_F(ColumnFigure, F7IsNotTakenFromTheMarkChooserTheTypeOrTheGrid) {
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  s->findChild<QPushButton*>(QStringLiteral("cmdTKigou"))->click();
  {
    ui::ScriptedDialogs dialogs;
    for (QWidget* w : {static_cast<QWidget*>(box(s, "imTKigou")), static_cast<QWidget*>(s->optTType->button(0)),
                       static_cast<QWidget*>(s->PSS->view())}) {
      w->setFocus();
      ui::pressKey(Qt::Key_F7, Qt::NoModifier, w);
    }
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  for (QWidget* w : {static_cast<QWidget*>(box(s, "imTMei")), static_cast<QWidget*>(pbox(s, "imHTakasa", 1))}) {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QString());
    w->setFocus();
    ui::pressKey(Qt::Key_F7, Qt::NoModifier, w);
    EXPECT_TRUE(dialogs.verify()) << w->objectName().toStdString() << dialogs.report();
  }
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The window's captions, and where its commands and settings are: 最新の情報に更新 in the top row,
// 階基準の階をｾｯﾄ and 柱記号の一括入力 in the header column, the settings on 設1 / 設2 / 設3, shown for
// the storey that has the focus; boxes of numbers right-aligned.
TEST_F(ColumnFigure, TheWindowHasItsCaptionsAndPlaces) {
  records(line("X1", 3));
  project.exec("UPDATE 柱拾い SET 集計階 = ' 5' WHERE 階１ = ' 2'");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  QStringList labels;
  for (QLabel* l : s->findChildren<QLabel*>()) labels << l->text();
  for (const char* text : {"通  り  名  一  覧", " 通り情報", " 拾い情報", "ﾀｲﾌﾟ", "定着プレート", "記号", "C", "梁成",
                           "床記号", "X①", "X②", "Y①", "Y②", "ＩＤ", "パネルゾーン高さ", "高所分高さ", "集計階",
                           "躯体区分", "基礎高", "下定着長さ", "柱頭", "柱脚", "SEQ"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  for (const char* text : {"Ｘ①", "ID", "ﾊﾟﾈﾙｿﾞｰﾝ高さ", "通りﾌﾟﾚｰﾄ 柱頭", "通 り 名 一 覧"})
    EXPECT_FALSE(labels.contains(QString::fromUtf8(text))) << text;
  QStringList tabs;
  for (int i = 0; i < s->SSTab1->count(); ++i) tabs << s->SSTab1->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"設1", "設2", "設3"}));
  struct OnTab {
    const char* control;
    int tab;
  };
  for (const OnTab& c : {OnTab{"cmbKatawakuX1", 0}, OnTab{"cmbTeiH", 0}, OnTab{"imShukei", 1}, OnTab{"imId", 1},
                         OnTab{"cmbSkeleton", 2}, OnTab{"imtPZheight", 2}, OnTab{"imtHPheight", 2}}) {
    QWidget* w = s->findChild<QWidget*>(QString::fromUtf8(c.control));
    ASSERT_TRUE(w) << c.control;
    EXPECT_TRUE(s->SSTab1->widget(c.tab)->isAncestorOf(w)) << c.control;
  }
  auto* update = s->findChild<QPushButton*>(QStringLiteral("cmdDataUpd"));
  ASSERT_TRUE(update);
  EXPECT_EQ(update->mapTo(s, QPoint()).y(), s->CloseButton->mapTo(s, QPoint()).y());
  QWidget* header = s->findChild<QWidget*>(QStringLiteral("TPic"));
  for (const char* name : {"cmdTKai", "cmdTKigou"}) {
    auto* b = s->findChild<QPushButton*>(QString::fromUtf8(name));
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(header->isAncestorOf(b)) << name;
  }
  // The settings show once a storey field has the focus, for that storey.
  EXPECT_FALSE(s->SSTab1->isVisible());
  pbox(s, "imHTakasa", 1)->setFocus();
  EXPECT_TRUE(s->SSTab1->isVisible());
  auto* title = s->findChild<QLabel*>(QStringLiteral("Kata_Lbl"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), QStringLiteral("型枠種別 2階"));
  EXPECT_EQ(box(s, "imShukei")->text().trimmed(), QStringLiteral("5"));
  for (const char* name : {"imTDSuu", "imHTakasa(0)", "imHKiso(0)", "imHKiso(1)", "imId", "imtPZheight", "imtHPheight"}) {
    ui::TextBox* b = box(s, name);
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(b->alignment() & Qt::AlignRight) << name;
  }
  tests::saveScreenshot(*s, "column_figure_settings");
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Tab runs the list and its buttons, the header column, the storey panels, the grid, the top
// row, the settings, 保護 and 解除.
TEST_F(ColumnFigure, TheTabOrderRunsAsTheScreenIsWorked) {
  records(line("X1", 2));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"imTMei", "cmdTKai"},          {"cmdTKai", "imTKaiL"},        {"imTKaiH", "cmdTKigou"},
           {"cmdTKigouS1", "imTDSuu"},     {"cmbTeiFT", "imHCKigou(0)"},  {"imHKiso(0)", "imHHBui(0)"},
           {"imHYuka(0)", "imHCKigou(1)"}, {"cmdDataUpd", "Command2"},    {"Close", "cmbKatawakuX1"},
           {"cmbTeiF", "imShukei"},        {"imtHPheight", "cmdProtect"}, {"cmdProtect", "cmdRelease"}}) {
    QWidget* a = s->findChild<QWidget*>(QString::fromUtf8(from));
    ASSERT_TRUE(a) << from;
    ASSERT_TRUE(a->nextInFocusChain()) << from;
    EXPECT_EQ(a->nextInFocusChain()->objectName().toStdString(), to) << from;
  }
  EXPECT_TRUE(closeScreen(s));
}

// 階基準の階をｾｯﾄ leaves the focus in 台数, answered either way; 最新の情報に更新 on the mark of the
// storey the grid stands on.
TEST_F(ColumnFigure, TheHeadersCommandsGiveTheFocusOn) {
  records(line("X1", 3));
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  const ui::ExpectedMessage asked{QStringLiteral("柱拾い　通り情報"), QStringLiteral("階構成を階基準と同じに変更します。よろしいですか。"),
                                  ui::Icon::Question, ui::Buttons::YesNo};
  for (const ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
    box(s, "imTMei")->setFocus();
    boxes.expect(asked, a);
    s->findChild<QPushButton*>(QStringLiteral("cmdTKai"))->click();
    EXPECT_EQ(focusName(), QStringLiteral("imTDSuu"));
  }
  EXPECT_EQ(s->PSS->rowCount(), 8);
  pbox(s, "imHTakasa", 2)->setFocus();
  box(s, "imTMei")->setFocus();
  s->findChild<QPushButton*>(QStringLiteral("cmdDataUpd"))->click();
  EXPECT_EQ(focusName(), QStringLiteral("imHCKigou(2)"));
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// 通り名 and 台数 keep what is typed in their boxes (no blanks added to their width); the store
// writes them at their widths.
TEST_F(ColumnFigure, TheLineNameAndCountKeepWhatIsTyped) {
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  typeInto(box(s, "imTMei"), QStringLiteral("A1"));
  typeInto(box(s, "imTDSuu"), QStringLiteral("3"));
  box(s, "imTKaiL")->setFocus();
  EXPECT_EQ(box(s, "imTMei")->text(), QStringLiteral("A1"));
  EXPECT_EQ(box(s, "imTDSuu")->text(), QStringLiteral("3"));
  box(s, "imTMei")->setFocus();
  box(s, "imTMei")->end(false);
  ui::typeText(QStringLiteral("X"), box(s, "imTMei"));
  EXPECT_EQ(box(s, "imTMei")->text(), QStringLiteral("A1X"));
  box(s, "imTKaiL")->setFocus();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_EQ(sheetColumn("記号"), std::vector<std::string>{"A1X     "});
  EXPECT_EQ(sheetColumn("台数"), std::vector<std::string>{" 3"});
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A structure division stored as "03" is the division 3 of the list.
TEST_F(ColumnFigure, ADivisionCodeIsFoundAsANumber) {
  project.exec("DELETE FROM 物件概要３躯体区分");
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (3, '地下', 1), (4, '地上', 1)");
  records(line("X1", 1));
  project.exec("UPDATE 柱拾い SET 躯体区分 = '03' WHERE 階１ = ' 1'");
  Figure* s = openFigure();
  ASSERT_TRUE(s);
  pbox(s, "imHCKigou", 0)->setFocus();
  auto* division = s->findChild<QComboBox*>(QStringLiteral("cmbSkeleton"));
  ASSERT_TRUE(division);
  EXPECT_TRUE(division->currentText().startsWith(QStringLiteral("3:"))) << division->currentText().toStdString();
  EXPECT_TRUE(closeScreen(s));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
