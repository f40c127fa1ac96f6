// Frm_Print: opening with and without a stored row, the checks of the confirm, the stored row,
// the storey and division defaults, the Excel choice and a store that fails.
#include "estimator/output/print/screens/frm_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <set>
#include <variant>

#include "estimator/output/excel/excel_output.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::print::screens {
namespace {

// Opens the real dialog on a small project and puts callbacks in place of the printer choice, the
// print run and the print order dialog. They note what they are given and answer from members, so
// a test can change an answer between two confirms of the same dialog.
class PrintDialog : public tests::print::PrintProject {
 protected:
  void SetUp() override {
    PrintProject::SetUp();
    // The vertical and horizontal names differ from the second row on, so a list filled from the
    // wrong column shows: entry 3 of a horizontal list has to read "R".
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F', 'F'), (2, '1', '2'), (3, '2', 'R')");
    // The row 999 is in the table like a division but must not be offered, so a division list has
    // three entries: the empty one, 本館 and 別館.
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES "
            "(1, '本館', 1), (2, '別館', 1), (999, '総合計', 1)");
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (81, '門柱'), (82, '塀')");
    std::initializer_list<int> all{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                   19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
    // A report without a builder has its box disabled, and a disabled box ignores clicks; with
    // fakes for all 38 codes the tests can tick what they like.
    tests::print::registerFakes(builders, all);
  }
  Frm_Print* open(bool excel = false) {
    // The last member, the start of the workbook, stays empty here. Tests that confirm under
    // "Excel" build their own environment with a callback in it.
    PrintScreensEnv env{names, state, builders, [this](QWidget*) { return printerAnswer; },
                        [this](PrintState& s) { runs.push_back(s.batch); }, excel, {}};
    auto* screen = new Frm_Print(ctx, std::move(env));
    // An answer of 0 accepts the order and leaves {6} in the state; another answer is a cancel and
    // leaves the order as it was.
    screen->printOrderDialog = [this](PrintState& s, const std::array<bool, kReportCount>& ticked) {
      orderTicked = ticked;
      if (orderAnswer == 0) s.printOrder = {6};
      return orderAnswer;
    };
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(screen->load());
    screens.emplace_back(screen);
    return screen;
  }
  // A click toggles, so a box already ticked is left alone. Unlike setChecked, click also sends
  // the clicked signal and does nothing on a disabled box, as with a user.
  static void tick(QCheckBox* box) {
    if (!box->isChecked()) box->click();
  }
  // Selects every column in table order, so that a test can read the row by position as well as by
  // name.
  platform::db::Rows stored() { return db.query("SELECT * FROM 印刷情報"); }

  BuilderRegistry builders;
  PrintState state;
  estimator::project::ScreenLocks locks{db, "admin", prompt};
  estimator::project::screens::ScreenContext ctx{db, locks, nullptr};
  // Declared after state, so the dialogs are destroyed before it: they still read it long after
  // opening. A list, since a test may open a second dialog while the first is alive.
  std::vector<std::unique_ptr<Frm_Print>> screens;
  // The batch value of each print run started: 0 for one by one, 1 for a batch. Empty means that
  // nothing was printed.
  std::vector<int> runs;
  bool printerAnswer = true;
  int orderAnswer = 0;
  std::array<bool, kReportCount> orderTicked{};
};

QWidget* Check4Parent(Frm_Print& f) { return f.Check4->parentWidget(); }

TEST_F(PrintDialog, WithoutAStoredRowTheDefaults) {
  Frm_Print* f = open();
  EXPECT_TRUE(f->B_H1->isChecked());
  EXPECT_EQ(f->B_H2->currentText(), "9999.99.99");
  const QDate today = QDate::currentDate();
  EXPECT_EQ(f->B_H3->text(), QString::number(today.year()));
  // A month below ten is filled up with a blank, not a zero: May shows as " 5".
  EXPECT_EQ(f->B_H4->text(), QString::number(today.month()).rightJustified(2, ' '));
  for (QCheckBox* b : f->B_P) EXPECT_FALSE(b->isChecked());
  for (QCheckBox* b : {f->B_P1_1, f->B_P11_1, f->B_P12_1, f->B_P13_1, f->B_P14_1, f->B_P15_1, f->B_P17_1})
    EXPECT_FALSE(b->isChecked());
  for (QLineEdit* e : {f->B_P11_5, f->B_P12_5, f->B_P14_3, f->B_P15_5}) EXPECT_EQ(e->text(), "1");
  EXPECT_TRUE(f->B_I2->isChecked()) << "the output starts at 画面";
  EXPECT_TRUE(f->OpPageNo1->isChecked());
  EXPECT_FALSE(f->B_I3->isEnabled()) << "opened without the output \"Excel\"";
  EXPECT_EQ(f->B_P13_2[1]->count(), 3) << "an empty entry and two divisions, never 999";
  EXPECT_EQ(f->B_P15_2[0]->itemText(1), "81:門柱");
  EXPECT_EQ(f->B_P11_2[1]->count(), 4) << "an empty entry and the three elements";
  EXPECT_FALSE(f->B_P11_1->isEnabled()) << "its report is not ticked";
  // "計算書 歩掛印刷", then "(", the box "t" and ")" on its line
  QStringList beside;
  // The brackets are labels beside Check4, not part of its text, so they are looked for in its
  // parent.
  for (const QLabel* l : Check4Parent(*f)->findChildren<QLabel*>()) beside << l->text();
  EXPECT_TRUE(beside.contains("(") && beside.contains(")")) << beside.join(" ").toStdString();
  f->resize(1000, 632);
  f->show();
  tests::saveScreenshot(*f, "Frm_Print");
}

// Searches nested widgets too, and keeps repeated texts, so that a caller can count them.
QStringList labelsIn(const QWidget* w) {
  QStringList texts;
  for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
  return texts;
}

// The proof list stands on 本体 with its range group, which it never enables: its box unticks
// itself. The range groups carry their headings.
TEST_F(PrintDialog, TheProofListAndTheRangeHeadingsAreShown) {
  Frm_Print* f = open();
  f->resize(1000, 632);
  f->show();
  // isVisible holds only when every parent is visible as well, so the dialog is shown and the tab
  // with the proof list brought forward before the checks.
  f->SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(f->B_P[5]->isVisible());
  EXPECT_EQ(f->B_P[5]->text(), "プルーフリスト");
  // The click ticks the box and the dialog takes the tick back at once; the range group therefore
  // stays disabled below.
  f->B_P[5]->click();
  EXPECT_FALSE(f->B_P[5]->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{f->B_P1_1, f->B_P1_2, f->B_P1_3, f->B_P1_4}) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isEnabled());
  }
  const QStringList proof = labelsIn(f->B_P1_1->parentWidget());
  for (const char* t : {"区   分", "SEQ", "－"}) EXPECT_TRUE(proof.contains(QString::fromUtf8(t))) << t;
  // One "SEQ" for each end of the range, as with the two "階" of the exterior group.
  EXPECT_EQ(proof.count("SEQ"), 2);
  const QStringList exterior = labelsIn(f->B_P15_1->parentWidget());
  EXPECT_EQ(exterior.count(QStringLiteral("階")), 2) << exterior.join(" ").toStdString();
  for (const char* t : {"外　構", "頁初期値", "－"}) EXPECT_TRUE(exterior.contains(QString::fromUtf8(t))) << t;
  f->SSTab1->setCurrentIndex(1);
  tests::saveScreenshot(*f, "Frm_Print_exterior");
}

// The labels of the date and of every range group are greyed and enabled with the group's
// controls: at opening (nothing ticked), with each range's report and range ticked, and with
// 日付印刷 unticked.
TEST_F(PrintDialog, TheLabelsOfAGroupFollowItsControls) {
  Frm_Print* f = open();
  // A row ties a range box to one control of its group and to the report that has to be ticked for
  // it. The labels are found through the parent of the range box, so box and labels must share
  // that parent.
  struct Group {
    const char* name;
    QCheckBox* range;
    QWidget* control;  // one of the group's controls
    int report;        // its report box, -1 for none
  };
  const std::vector<Group> groups{{"日付", f->B_H1, f->B_H2, -1},
                                  {"階記号別集計表", f->B_P11_1, f->B_P11_2[1], 18},
                                  {"計算書", f->B_P12_1, f->B_P12_2[1], 19},
                                  {"躯体区分", f->B_P13_1, f->B_P13_2[1], -1},
                                  {"記号別階別集計表", f->B_P14_1, f->B_P14_2[0], 31},
                                  {"外構計算書", f->B_P15_1, f->B_P15_2[0], 37},
                                  {"外構躯体区分", f->B_P17_1, f->B_P17_2[0], -1}};
  // The control is held against the expected state and each label against the control, so a
  // failure tells whether the group or just a label is wrong.
  const auto check = [&](const char* when, bool enabled) {
    for (const Group& g : groups) {
      SCOPED_TRACE(std::string(g.name) + ", " + when);
      EXPECT_EQ(g.control->isEnabled(), enabled);
      const auto labels = g.range->parentWidget()->findChildren<QLabel*>();
      // Without this a group with no labels would pass on an empty loop. The ASSERT leaves the
      // lambda only; the test goes on.
      ASSERT_FALSE(labels.empty());
      for (const QLabel* l : labels) EXPECT_EQ(l->isEnabled(), g.control->isEnabled()) << l->text().toStdString();
    }
  };
  f->B_H1->click();  // 日付印刷 starts ticked
  check("nothing ticked", false);
  for (const Group& g : groups) {
    // The report goes first: a range box such as B_P11_1 is disabled until its report is ticked,
    // and tick would then have no effect on it.
    if (g.report >= 0) tick(f->B_P[g.report]);
    tick(g.range);
  }
  check("every range ticked", true);
}

TEST_F(PrintDialog, ReportsWithoutABuilderStayDisabled) {
  // SetUp has registered all 38 fakes, so the registry is emptied and given report 6 alone before
  // the dialog opens.
  builders = BuilderRegistry();
  tests::print::registerFakes(builders, {6});
  Frm_Print* f = open();
  EXPECT_TRUE(f->B_P[6]->isEnabled());
  EXPECT_FALSE(f->B_P[7]->isEnabled());
  // Choosing all must pass over disabled boxes: of 38 only report 6 ends up ticked.
  f->selectAll();
  int ticked = 0;
  for (QCheckBox* b : f->B_P) ticked += b->isChecked();
  EXPECT_EQ(ticked, 1);
}

// The number boxes take the digits and Backspace as they are typed, and nothing else; a month or
// day the dialog shows right-aligned (" 5") can be deleted and typed over like any other.
struct TypingCase {
  const char* name;
  std::function<QLineEdit*(Frm_Print&)> box;
  const char* shown;
  // A Qt::Key stands for a key without a character, here Backspace, and a char for a typed
  // character; QTest::keyClick has an overload for each.
  std::vector<std::variant<Qt::Key, char>> keys;
  const char* expected;
};

class PrintDialogTyping : public PrintDialog, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(PrintDialogTyping, DigitsAndBackspaceOnly) {
  Frm_Print* f = open();
  f->show();
  QLineEdit* box = GetParam().box(*f);
  box->setText(QString::fromUtf8(GetParam().shown));
  box->setFocus();
  // Taking the focus may select the whole text, and the first key would then replace it. With no
  // selection and the cursor at the end, Backspace takes the last character: " 5" becomes " ", and
  // a 7 typed after it gives " 7".
  box->deselect();
  box->end(false);
  for (const auto& k : GetParam().keys) {
    if (std::holds_alternative<Qt::Key>(k)) QTest::keyClick(box, std::get<Qt::Key>(k));
    else QTest::keyClick(box, std::get<char>(k));
  }
  EXPECT_EQ(box->text(), QString::fromUtf8(GetParam().expected));
}

const TypingCase kTyping[] = {
    {"MonthShownWithItsBlankIsDeleted", [](Frm_Print& f) { return f.B_H4; }, " 5", {Qt::Key_Backspace}, " "},
    {"MonthTypedAfterDeleting", [](Frm_Print& f) { return f.B_H4; }, " 5", {Qt::Key_Backspace, '7'}, " 7"},
    {"DayDeletedWhole", [](Frm_Print& f) { return f.B_H5; }, " 3", {Qt::Key_Backspace, Qt::Key_Backspace}, ""},
    {"DayTypedAfterDeletingWhole", [](Frm_Print& f) { return f.B_H5; }, " 3", {Qt::Key_Backspace, Qt::Key_Backspace, '1', '2'}, "12"},
    {"YearLetterDiscarded", [](Frm_Print& f) { return f.B_H3; }, "202", {'a'}, "202"},
    {"YearBlankDiscarded", [](Frm_Print& f) { return f.B_H3; }, "202", {' '}, "202"},
    {"YearDigitTaken", [](Frm_Print& f) { return f.B_H3; }, "202", {'7'}, "2027"},
    {"FirstPageDeletedAndTyped",
     [](Frm_Print& f) {
       // Report 18 and then its range are ticked to enable the first page box.
       f.B_P[18]->click();
       f.B_P11_1->click();
       return f.B_P11_5;
     }, "1", {Qt::Key_Backspace, '3', '4'}, "34"},
    {"FirstPageSignDiscarded",
     [](Frm_Print& f) {
       // The sign is refused as it is typed, so "1" stays. A page of 0 is a matter for the checks
       // of the confirm.
       f.B_P[19]->click();
       f.B_P12_1->click();
       return f.B_P12_5;
     }, "1", {'-'}, "1"},
};

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores without repeats; hence names without blanks.
INSTANTIATE_TEST_SUITE_P(Boxes, PrintDialogTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

// setUp brings a freshly opened dialog into one wrong state; the confirm must answer with exactly
// this message and put the focus on the widget that focus returns.
struct CheckCase {
  const char* name;
  std::function<void(Frm_Print&)> setUp;
  const char* message;
  std::function<QWidget*(Frm_Print&)> focus;
};

class PrintDialogChecks : public PrintDialog, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PrintDialogChecks, OneMessageAndNothingStored) {
  Frm_Print* f = open();
  f->show();
  GetParam().setUp(*f);
  // The expected box is scripted before the confirm, as the message comes up inside that call.
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("印刷設定"), QString::fromUtf8(GetParam().message), ui::Icon::Critical});
  f->confirm(0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(stored().empty()) << "nothing stored";
  EXPECT_TRUE(runs.empty());
  // The dialog's focusWidget is the child that has or would get the focus, so the check holds even
  // when the window is not the active one.
  EXPECT_EQ(f->focusWidget(), GetParam().focus(*f));
}

// Picks both ends of a storey range by list index; index 0 is the empty entry, so the first storey
// is 1.
void storeys(QComboBox* from, int a, QComboBox* to, int b) {
  from->setCurrentIndex(a);
  to->setCurrentIndex(b);
}

const CheckCase kChecks[] = {
    {"DateType", [](Frm_Print& f) { f.B_H2->setCurrentIndex(0); }, "日付タイプを入力してください。",
     [](Frm_Print& f) -> QWidget* { return f.B_H2; }},
    {"DateTypeBeforeYear",
     [](Frm_Print& f) {
       // Type and year are both wrong here, and only the type is reported: the checks run in that
       // order and stop at the first fault.
       f.B_H2->setCurrentIndex(0);
       f.B_H3->clear();
     },
     "日付タイプを入力してください。", [](Frm_Print& f) -> QWidget* { return f.B_H2; }},
    {"Year", [](Frm_Print& f) { f.B_H3->setText("  "); }, "年を正しく入力してください。",
     [](Frm_Print& f) -> QWidget* { return f.B_H3; }},
    {"Month", [](Frm_Print& f) { f.B_H4->clear(); }, "月を正しく入力してください。",
     [](Frm_Print& f) -> QWidget* { return f.B_H4; }},
    {"Day", [](Frm_Print& f) { f.B_H5->clear(); }, "日を正しく入力してください。",
     [](Frm_Print& f) -> QWidget* { return f.B_H5; }},
    {"FloorSymbolStoreyMissing",
     [](Frm_Print& f) {
       f.B_P[18]->click();
       f.B_P11_1->click();
       f.B_P11_2[1]->setCurrentIndex(1);
       // setCurrentIndex does not send activated, which Qt sends for a user's choice. It is sent
       // by hand so that the dialog fills the storey lists for the element.
       f.B_P11_2[1]->activated(1);
       // From the first storey to the empty entry: a range with one end is refused.
       storeys(f.B_P11_3[1], 1, f.B_P11_4[1], 0);
     },
     "階記号別集計表の階の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P11_3[1]; }},
    {"FloorSymbolStoreysBackwards",
     [](Frm_Print& f) {
       f.B_P[18]->click();
       f.B_P11_1->click();
       f.B_P11_2[2]->setCurrentIndex(1);
       f.B_P11_2[2]->activated(1);
       // Row 1 needs an element as well, since an element in row 2 alone is refused for another
       // reason (FloorSymbolElement). The focus on row 2 shows that the backwards range 2 to 1 is
       // what was found.
       f.B_P11_2[1]->setCurrentIndex(1);
       storeys(f.B_P11_3[2], 2, f.B_P11_4[2], 1);
     },
     "階記号別集計表の階の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P11_3[2]; }},
    {"FloorSymbolFirstPage",
     [](Frm_Print& f) {
       f.B_P[18]->click();
       f.B_P11_1->click();
       // Pages start at 1. The calculation case below leaves its box empty instead, which is
       // refused in the same way.
       f.B_P11_5->setText("0");
     },
     "階記号別集計表の頁初期値の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P11_5; }},
    {"FloorSymbolElement",
     [](Frm_Print& f) {
       f.B_P[18]->click();
       f.B_P11_1->click();
       // Row 2 is filled and row 1 left empty. Rows are to be filled from the top, so the focus
       // goes to row 1, the gap, and not to the row that was filled.
       f.B_P11_2[2]->setCurrentIndex(2);
     },
     "階記号別集計表の部位の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P11_2[1]; }},
    {"CalculationFirstPage",
     [](Frm_Print& f) {
       f.B_P[19]->click();
       f.B_P12_1->click();
       f.B_P12_5->clear();
     },
     "計算書の頁初期値の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P12_5; }},
    {"Divisions",
     [](Frm_Print& f) {
       f.B_P13_1->click();
       // From 別館 (2) to 本館 (1) runs backwards.
       f.B_P13_2[1]->setCurrentIndex(2);
       f.B_P13_2[2]->setCurrentIndex(1);
     },
     "躯体区分の範囲の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P13_2[1]; }},
    {"DivisionEndMissing",
     [](Frm_Print& f) {
       f.B_P13_1->click();
       // Only the start is chosen. Both lists left empty would pass and stand for all divisions,
       // so a range is either whole or blank.
       f.B_P13_2[1]->setCurrentIndex(1);
     },
     "躯体区分の範囲の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P13_2[1]; }},
    {"SignFloorFirstPage",
     [](Frm_Print& f) {
       f.B_P[31]->click();
       f.B_P14_1->click();
       f.B_P14_3->setText("0");
     },
     "記号別階別集計表の頁初期値の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P14_3; }},
    {"SignFloorElement",
     [](Frm_Print& f) {
       f.B_P[31]->click();
       f.B_P14_1->click();
       // The same gap rule as for the floor symbols, but these lists count from 0, so the focus
       // belongs on entry 0, the empty one.
       f.B_P14_2[1]->setCurrentIndex(1);
     },
     "記号別階別集計表の部位の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P14_2[0]; }},
    {"ExteriorItem",
     [](Frm_Print& f) {
       // The exterior boxes are on another tab, which is brought forward so that they are visible
       // when the failed check moves the focus there.
       f.SSTab1->setCurrentIndex(1);
       f.B_P[37]->click();
       f.B_P15_1->click();
       f.B_P15_2[1]->setCurrentIndex(1);
     },
     "外構計算書の外構の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P15_2[0]; }},
    {"ExteriorDivisions",
     [](Frm_Print& f) {
       f.SSTab1->setCurrentIndex(1);
       // Report 36 is one of the exterior reports; it is ticked before the range of the exterior
       // divisions is used.
       f.B_P[36]->click();
       f.B_P17_1->click();
       f.B_P17_2[1]->setCurrentIndex(1);
     },
     "外構躯体区分の範囲の設定が不正です。", [](Frm_Print& f) -> QWidget* { return f.B_P17_2[0]; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintDialogChecks, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialog, ARangeBoxWithoutItsReportIsNotChecked) {
  Frm_Print* f = open();
  f->B_P[18]->click();
  f->B_P11_1->click();
  f->B_P11_5->setText("0");
  f->B_P[18]->click();  // unticked again: the range is not checked, its values are stored
  f->confirm(0);
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  // Unticking the report leaves the tick of its range box, so 1 is stored, along with the page 0
  // that would be refused if the report were ticked.
  EXPECT_EQ(rows[0].integer("階記号範囲"), 1);
  EXPECT_EQ(rows[0].integer("階記号Ｐ初期値"), 0);
  EXPECT_EQ(runs, (std::vector<int>{0}));
}

TEST_F(PrintDialog, TheStoredRowByPosition) {
  Frm_Print* f = open();
  // Ticked and unticked codes alternate in places (6 and 8 but not 7), so a value stored one
  // column off is noticed.
  for (int c : {0, 2, 6, 8, 11, 18, 19, 23}) tick(f->B_P[c]);
  f->B_P[5]->click();  // the proof list cannot stay ticked
  f->OpPageNo3->setChecked(true);
  f->Check3[3]->setChecked(true);
  f->confirm(0);
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  const auto r = rows[0];
  // positions read by the print run
  const std::vector<std::pair<int, int>> byPosition{{0, 1},  {1, 1},  {2, 1},  {6, 0},  {7, 1},  {8, 0},
                                                    {9, 1},  {10, 0}, {11, 1}, {12, 0}, {13, 1}, {14, 0},
                                                    {15, 0}, {16, 1}, {25, 1}, {34, 1}, {35, 0}, {36, 0},
                                                    {37, 1}};
  // A column inserted or moved in the table shifts these positions while reads by name still
  // succeed, so the row is checked both ways.
  for (const auto& [position, value] : byPosition)
    EXPECT_EQ(platform::db::asInt(r[static_cast<std::size_t>(position)]), value) << "position " << position;
  EXPECT_EQ(platform::db::asInt(r[3]), QDate::currentDate().year());
  EXPECT_EQ(r.text("予備文字１"), "0");
  // The proof list's range group is never enabled, yet its range is stored, as 1 to 9999.
  EXPECT_EQ(r.integer("プルーフリストＳ"), 1);
  EXPECT_EQ(r.integer("プルーフリストＥ"), 9999);
  EXPECT_EQ(r.integer("階記号Ｐ初期値"), 1);
  EXPECT_EQ(r.integer("予備数字４"), 1);
  // The confirm fills the shared state as well as the row; the print run is handed that state.
  EXPECT_EQ(state.pageNumberPosition, 3);
  EXPECT_EQ(state.fileNamePrint, 255);
  EXPECT_EQ(state.ruledLines, 0);
  EXPECT_EQ(state.output, OutputKind::Screen);
  // opened again, the row comes back
  Frm_Print* g = open();
  // Goes through all 38 codes, so a box that comes back ticked without having been stored fails
  // too.
  for (int c = 0; c < kReportCount; ++c)
    EXPECT_EQ(g->B_P[c]->isChecked(), c == 0 || c == 2 || c == 6 || c == 8 || c == 11 || c == 18 || c == 19 || c == 23)
        << c;
  EXPECT_TRUE(g->Check3[3]->isChecked());
}

TEST_F(PrintDialog, StoreyDefaultsOneToNAndOneToNLessOne) {
  Frm_Print* f = open();
  f->B_P[18]->click();
  f->B_P11_1->click();
  f->B_P11_2[1]->setCurrentIndex(3);  // スラブ: horizontal
  f->B_P11_2[1]->activated(3);
  f->B_P11_2[2]->setCurrentIndex(2);  // 柱: vertical
  f->B_P11_2[2]->activated(2);
  // Three storeys and the empty entry make 4 for the horizontal element; the vertical one leaves
  // out the last storey, which makes 3. No storey is picked, so the row gets 1 to 3 for the first
  // and 1 to 2 for the second.
  EXPECT_EQ(f->B_P11_3[1]->count(), 4) << "a horizontal element lists every storey";
  EXPECT_EQ(f->B_P11_3[2]->count(), 3) << "a vertical one every storey but the last";
  EXPECT_EQ(f->B_P11_3[1]->itemText(3), "R");
  f->confirm(0);
  const auto rows = stored();
  const auto r = rows[0];
  EXPECT_EQ(r.integer("階記号１部位"), 3);
  EXPECT_EQ(r.integer("階記号１階Ｓ"), 1);
  EXPECT_EQ(r.integer("階記号１階Ｅ"), 3);
  EXPECT_EQ(r.integer("階記号２階Ｓ"), 1);
  EXPECT_EQ(r.integer("階記号２階Ｅ"), 2);
  EXPECT_EQ(f->B_P11_4[1]->currentIndex(), 3) << "the lists show the stored range";
  // divisions: the range ticked with both lists empty stores the first and the last division
  EXPECT_EQ(r.integer("躯体区分Ｓ"), 0);
  // The earlier confirm stored 0 because the range was not ticked. Now the two divisions give 1 to
  // 2, the row 999 not counted.
  f->B_P13_1->click();
  f->confirm(0);
  const auto rows2 = stored();
  const auto r2 = rows2[0];
  EXPECT_EQ(r2.integer("躯体区分Ｓ"), 1);
  EXPECT_EQ(r2.integer("躯体区分Ｅ"), 2);
}

TEST_F(PrintDialog, ExcelTicksExactlyFifteen) {
  Frm_Print* f = open(true);
  // Output 2 is "Excel" and 0 the printer.
  f->chooseOutput(2);
  f->selectAll();
  int ticked = 0;
  for (QCheckBox* b : f->B_P) ticked += b->isChecked();
  EXPECT_EQ(ticked, 15);
  EXPECT_FALSE(f->B_P[7]->isEnabled());
  f->chooseOutput(0);
  EXPECT_TRUE(f->B_P[7]->isEnabled());
}

// "Excel" unticks the reports it has no sheet for for good: another output enables them again
// unticked, and OK under "Excel" stores them as shown.
TEST_F(PrintDialog, ExcelUnticksTheOtherReportsForGood) {
  // Built here instead of through open, as the confirm at the end starts the workbook and needs a
  // callback for it, here one that does nothing.
  PrintScreensEnv env{names, state, builders, [](QWidget*) { return true; }, [this](PrintState& s) { runs.push_back(s.batch); },
                      true, [](PrintState&) {}};
  auto* f = new Frm_Print(ctx, std::move(env));
  screens.emplace_back(f);
  ASSERT_TRUE(f->load());
  // Reports 0, 7 and 18 have no sheet in the workbook; 6 has one and serves as the contrast.
  for (int c : {0, 7, 18, 6}) tick(f->B_P[static_cast<std::size_t>(c)]);
  for (int output : {0, 1}) {
    f->chooseOutput(2);
    EXPECT_FALSE(f->B_P[0]->isChecked());
    f->chooseOutput(output);
    for (int c : {0, 7, 18}) {
      EXPECT_TRUE(f->B_P[static_cast<std::size_t>(c)]->isEnabled()) << output << " report " << c;
      EXPECT_FALSE(f->B_P[static_cast<std::size_t>(c)]->isChecked()) << output << " report " << c;
    }
    EXPECT_TRUE(f->B_P[6]->isChecked()) << "a workbook report keeps its tick";
    // Ticked again so that the next change to "Excel" has a tick to remove. After the last round
    // that is the change before the confirm, which is why 物件概要 must be stored as 0.
    tick(f->B_P[0]);
  }
  f->chooseOutput(2);
  f->confirm(0);
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  const auto r = rows[0];
  EXPECT_EQ(r.integer("物件概要"), 0) << "stored as the box shows it";
  EXPECT_EQ(r.integer("部位別集計表"), 1);
}

// With "Excel" only the reports the workbook writes are offered (the fifteen of the workbook's
// kinds); OK stores the row and starts the workbook, not the print run.
TEST_F(PrintDialog, ExcelOffersTheWrittenKindsAndStartsTheWorkbook) {
  std::vector<int> excelRuns;
  PrintScreensEnv env{names, state, builders, [](QWidget*) { return true; }, [this](PrintState& s) { runs.push_back(s.batch); },
                      true, [&excelRuns](PrintState& s) { excelRuns.push_back(s.batch); }};
  auto* f = new Frm_Print(ctx, std::move(env));
  screens.emplace_back(f);
  ASSERT_TRUE(f->load());
  f->chooseOutput(2);
  std::set<int> written;
  // The expected boxes are taken from the workbook's own list of kinds, so the dialog and the
  // writer cannot drift apart unnoticed. A set of 15 also shows that no fewer boxes than that are
  // served.
  for (const excel::ExcelKind& k : excel::excelKinds()) written.insert(k.box);
  EXPECT_EQ(written.size(), 15u);
  for (int code = 0; code < kReportCount; ++code)
    EXPECT_EQ(f->B_P[static_cast<std::size_t>(code)]->isEnabled(), written.count(code) == 1) << "report " << code;
  tick(f->B_P[6]);
  tests::saveScreenshot(*f, "Frm_Print_excel");
  f->confirm(0);
  EXPECT_TRUE(runs.empty());
  ASSERT_EQ(excelRuns.size(), 1u);
  EXPECT_EQ(stored()[0].integer("部位別集計表"), 1);
  // The dialog can be used again once the workbook's run has returned.
  EXPECT_TRUE(f->isEnabled());
}

TEST_F(PrintDialog, AFailedStoreKeepsTheOldRow) {
  Frm_Print* f = open();
  tick(f->B_P[6]);
  f->confirm(0);
  ASSERT_EQ(runs.size(), 1u);
  // SQLite now refuses each new row with this text. If the store had already removed the old row
  // by then, that has to be undone too.
  db.exec("CREATE TRIGGER refuse BEFORE INSERT ON 印刷情報 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // The ticks change from report 6 to report 8, so the old row can be told from the one that was
  // refused.
  f->B_P[6]->click();
  tick(f->B_P[8]);
  ui::ScriptedMessages boxes;
  boxes.expect({ui::kErrorTitle, QStringLiteral("disk full"), ui::Icon::Critical});
  f->confirm(0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].integer("部位別集計表"), 1) << "the old row stays";
  EXPECT_EQ(rows[0].integer("階別集計表"), 0);
  EXPECT_EQ(runs.size(), 1u) << "nothing printed";
}

TEST_F(PrintDialog, BatchCancelledInThePrintOrderStoresButPrintsNothing) {
  Frm_Print* f = open();
  tick(f->B_P[6]);
  tick(f->B_P[20]);
  // A cancel in the print order comes after the store: the row is there and the state says batch,
  // but no run starts.
  orderAnswer = 1;
  f->confirm(1);
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_EQ(state.batch, 1);
  EXPECT_TRUE(runs.empty());
  // The order dialog gets the ticks indexed by report code.
  EXPECT_TRUE(orderTicked[6] && orderTicked[20] && !orderTicked[8]);
  orderAnswer = 0;
  f->confirm(1);
  EXPECT_EQ(runs, (std::vector<int>{1}));
  EXPECT_EQ(state.printOrder, (std::vector<int>{6}));
}

TEST_F(PrintDialog, TheSwitchModesBatchViewerKeepsTheDialogDisabled) {
  // Set before the dialog is opened. The first confirm shows that this mode alone does not disable
  // the dialog; it takes an open batch viewer as well.
  ctx.switchMode = [] { return true; };
  Frm_Print* f = open();
  tick(f->B_P[6]);
  f->confirm(0);
  EXPECT_TRUE(f->isEnabled()) << "no batch viewer open";
  state.batchViewerOpen = true;  // as the batch run leaves it in the switch mode
  f->confirm(0);
  EXPECT_FALSE(f->isEnabled());
}

// The print run and the workbook run under the busy pointer, the ordinary one back afterwards.
TEST_F(PrintDialog, TheRunsWorkUnderTheBusyPointer) {
  const auto pointer = [] {
    // Qt returns null when no override pointer is set, which counts as the ordinary arrow.
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  };
  std::vector<Qt::CursorShape> during;
  // Both callbacks write to the same list, so a size of 1 after a confirm also shows that the
  // print run and the workbook are not both started.
  PrintScreensEnv env{names, state, builders, [](QWidget*) { return true; }, [&](PrintState&) { during.push_back(pointer()); }, true,
                      [&](PrintState&) { during.push_back(pointer()); }};
  auto* f = new Frm_Print(ctx, std::move(env));
  screens.emplace_back(f);
  ASSERT_TRUE(f->load());
  tick(f->B_P[6]);
  for (const int output : {1, 0, 2}) {
    SCOPED_TRACE(output);
    f->chooseOutput(output);
    f->confirm(0);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], Qt::WaitCursor);
    // Override pointers are stacked; null means that each one set was taken off again, not just
    // that the shape looks right.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    during.clear();
  }
}

TEST_F(PrintDialog, PrinterOutputAsksForThePrinter) {
  Frm_Print* f = open();
  tick(f->B_P[6]);
  f->chooseOutput(0);
  // Refusing the printer choice stops the run, though the state already names the printer as
  // output. The same dialog can be confirmed again and then prints.
  printerAnswer = false;
  f->confirm(0);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(state.output, OutputKind::Printer);
  printerAnswer = true;
  f->confirm(0);
  EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
}  // namespace estimator::output::print::screens
