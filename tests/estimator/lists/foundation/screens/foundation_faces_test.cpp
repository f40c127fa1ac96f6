// The one-mark dialogs of the foundation and haunch lists over their overviews, and the haunch
// list's overview: marks read from the sheet and written back on moving and closing, codes the
// project has not selected kept, the shape rule, the defaults, a failed save that keeps it all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/frm_l1_h2.h"
#include "estimator/lists/foundation/screens/frm_l1_sub.h"
#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/lists/foundation/screens/frm_l6_h2.h"
#include "estimator/lists/foundation/screens/frm_l6_sub.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_numbers.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fnd = estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using fnd::screens::Frm_L1;
using fnd::screens::Frm_L1_H2;
using fnd::screens::Frm_L1_Sub;
using fnd::screens::Frm_L6;
using fnd::screens::Frm_L6_H2;
using fnd::screens::Frm_L6_Sub;
using Fields = std::vector<std::pair<const char*, std::string>>;

// Each test fills the project's tables first, then opens an overview through the same opener the
// menu uses, and drives the dialog from there. What it checks is read from three places that must
// agree: the dialog's controls, the cells of the sheet behind, and the table after saving.
class FoundationFaces : public ScreenFixture {
 protected:
  // Grades 4 and 5 are left as the project's whole selection, so a stored grade such as "7" or "Q"
  // is one the project has not selected.
  FoundationFaces() {
    fnd::screens::registerScreens(openers);
    frame.show();
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('4', 'SD345', 1), ('5', 'SD390', 1)");
  }
  // Writes marks keyed 1 to n. The callback names just the columns a test cares about; the others
  // stay empty strings.
  void store(const common::ListTable& table, const rec::RecordLayout& layout, int n, const std::function<Fields(int)>& of) {
    std::vector<common::ListMark> marks;
    for (int k = 1; k <= n; ++k) {
      common::ListMark m;
      m.key = k;
      // Sized to the whole stored layout first, because the loop below assigns by column index and
      // does not grow the vector.
      m.values.assign(rec::storedFields(layout).size(), "");
      for (auto& [column, value] : of(k)) m.values[std::size_t(table.column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, table, marks);
  }
  std::vector<common::ListMark> stored(const common::ListTable& t) { return common::readListTable(project, t); }
  // Joins the cells first to last, both included, and reads an empty cell as a space, so positions
  // hold and cleared cells compare equal to blank ones. Cells 50 to 60 giving "713   200  " mean 7
  // in cell 50, 13 in 51 and 52, and 200 in 56 to 58.
  static QString cells(ui::Grid* g, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += g->text(row, c).isEmpty() ? QStringLiteral(" ") : g->text(row, c);
    return out;
  }
  // Returns null when the form is not loaded under that name or is of another type, so callers
  // assert the result before using it.
  template <class O>
  O* openOverview(const char* opener, int key, const char* form) {
    // The choice has to be stored before the opener runs: with it set the overview opens over the
    // sheet, without it the sheet opens by itself.
    estimator::shell::menus::Gamen_FlagSet(project, key, "1");
    openers.open(*estimator::app::openers::findOpener(opener), ctx);
    return qobject_cast<O*>(frame.screens().find(QString::fromUtf8(form)));
  }
  // The dialog is looked up under the overview's window, and the result is null if none was
  // opened. The word template is needed because the overview's type depends on O.
  template <class D, class O>
  D* openDialog(O* overview, int n) {
    overview->openDetail(n);
    return overview->window()->template findChild<D*>();
  }
};

// Follows one dialog over several marks. A foundation mark takes two sheet rows, so mark k starts
// at row 2k - 1: F2 at row 3, F49 at row 97.
TEST_F(FoundationFaces, TheFoundationDialogReadsTheMarkAndWritesItBackOnMovingAndClosing) {
  store(fnd::foundationTable(), fnd::foundationRecordLayout(), 49, [](int k) {
    // Mark 1 mixes a grade the project has not selected (7) with a selected one (4), and has shape
    // G with its instruction set, so that changing the shape later has something to clear.
    if (k == 1)
      return Fields{{"記号", "F1"}, {"階１", " 1"}, {"形状コード", "G"}, {"縦筋指示", "1"}, {"ベース１短辺材種1", "7"},
                    {"ベース１短辺径1", "13"}, {"ベース１短辺ピッチ", "200"}, {"ベース１長辺材種1", "4"}, {"断面短辺１", " 1200"},
                    {"SEQ", "   1"}};
    return Fields{{"記号", "F" + std::to_string(k)}};
  });
  auto* o = openOverview<Frm_L1_H2>("Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2");
  auto* sheet = qobject_cast<Frm_L1*>(frame.screens().find(QStringLiteral("Frm_L1")));
  ASSERT_TRUE(o && sheet);
  ASSERT_TRUE(o->openDetail);
  Frm_L1_Sub* d = openDialog<Frm_L1_Sub>(o, 1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("基礎リストサブ"));
  EXPECT_FALSE(o->isEnabled());
  EXPECT_EQ(d->text("Text1"), QStringLiteral("F1"));
  EXPECT_EQ(d->SeqLabel->text(), QStringLiteral("1"));
  EXPECT_EQ(d->text("Combo2(0)"), QStringLiteral("7"));  // not selected: shown bare
  // A selected grade is shown with its name from the project's selection, 4 becoming "4 SD345".
  EXPECT_EQ(d->text("Combo2(4)"), QStringLiteral("4 SD345"));
  // The stored value is padded on the left to its cells; the box shows it without the padding.
  EXPECT_EQ(d->text("Text3(0)"), QStringLiteral("1200"));
  EXPECT_EQ(d->Label7->text(), QStringLiteral("連続基礎"));
  // isVisibleTo asks whether the control would show if the dialog did, so the check does not
  // depend on the dialog being on screen already.
  EXPECT_TRUE(d->control("Combo8")->isVisibleTo(d));
  EXPECT_EQ(d->text("Combo8"), QString::fromUtf8(fnd::kSingleEntry));
  // The picture's entry follows the shape's letter: G is 7, A is 1 further down, and a blank shape
  // is 0 in the next test.
  EXPECT_EQ(d->Picture1->entry(), 7);
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  EXPECT_TRUE(d->Cmd_Next->isEnabled());
  d->resize(1000, 860);
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L1_Sub");

  // G → A: the instruction goes and is written blank; the unselected grade is kept.
  d->setText("Combo4", QStringLiteral("A"));
  EXPECT_EQ(d->Label7->text(), QStringLiteral("独立基礎"));
  EXPECT_FALSE(d->control("Combo8")->isVisibleTo(d));
  EXPECT_EQ(d->Picture1->entry(), 1);
  d->setText("Cmb_BUI", QStringLiteral("F"));
  // Moving on writes the mark being left into its two rows before the next one is shown; the cell
  // checks below rely on that.
  d->Cmd_Next->click();
  EXPECT_EQ(sheet->SS->activeCell().row, 3);
  EXPECT_EQ(d->text("Text1"), QStringLiteral("F2"));
  EXPECT_EQ(cells(sheet->SS, 1, 17, 17), QStringLiteral("A"));
  // Cell 3 of the mark's second row holds the instruction. It was "1" under G and has to be blank
  // now that the shape is A.
  EXPECT_EQ(cells(sheet->SS, 2, 3, 3), QStringLiteral(" "));
  EXPECT_EQ(cells(sheet->SS, 1, 50, 60), QStringLiteral("713   200  "));
  // The combo's single letter lands right-aligned in two cells.
  EXPECT_EQ(cells(sheet->SS, 1, 102, 103), QStringLiteral(" F"));
  // The overview's current row moves along with the dialog.
  EXPECT_EQ(o->Srow, 3);
  EXPECT_TRUE(d->Cmd_Pre->isEnabled());

  // The sheet's last mark: "▼" takes the one before it there, then is disabled.
  const int last = sheet->SS->rowCount() - 1;
  // A mark's first row is odd, so rowCount() - 1 starts the last mark and two rows less starts the
  // one before it.
  sheet->SS->setActiveCell({last - 2, 3});
  // The sheet's active cell decides which mark the dialog shows; after moving it by hand, Get_Ssp
  // loads that mark and sets the arrow buttons again.
  d->Get_Ssp();
  EXPECT_TRUE(d->Cmd_Next->isEnabled());
  d->Cmd_Next->click();
  EXPECT_EQ(sheet->SS->activeCell().row, last);
  EXPECT_FALSE(d->Cmd_Next->isEnabled());
  // A click on a disabled button does nothing, so the active row must stay where it was.
  d->Cmd_Next->click();
  EXPECT_EQ(sheet->SS->activeCell().row, last);

  sheet->SS->setActiveCell({97, 3});
  d->Get_Ssp();
  EXPECT_EQ(d->text("Text1"), QStringLiteral("F49"));
  // Typed keys: a lower-case storey letter upper-cased, and tidied on leaving; refused keys dropped.
  auto* floor = qobject_cast<QComboBox*>(d->control("Combo5(0)"));
  floor->setFocus();
  floor->lineEdit()->clear();
  {
    // The script has to be in place before the keys are typed, since the message comes up while
    // typeText is running.
    ui::ScriptedMessages said;  // a refused key is said, with what the storey takes
    said.expect({ui::kConfirmTitle, QStringLiteral("「x」は入力できません。\n「階１」には")});
    ui::typeText(QStringLiteral("fx"), floor->lineEdit());
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(floor->currentText(), QStringLiteral("F"));
  // Leaving the combo pads the storey to its two cells, "F" becoming "F ".
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, floor->lineEdit());  // on to floor (2)
  EXPECT_EQ(floor->currentText(), QStringLiteral("F "));
  d->close();
  settle();
  EXPECT_TRUE(o->isEnabled());
  EXPECT_EQ(cells(sheet->SS, 97, 11, 12), QStringLiteral("F "));
  // Closing the dialog wrote the sheet's cells; closing the overview is what brings them into the
  // table, so the table is read after this.
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto marks = stored(fnd::foundationTable());
  ASSERT_EQ(marks.size(), 49u);
  EXPECT_EQ(fnd::foundationValue(marks[0], "形状コード"), "A");
  // The cleared instruction is stored as a space, the content of its blank cell.
  EXPECT_EQ(fnd::foundationValue(marks[0], "縦筋指示"), " ");
  EXPECT_EQ(fnd::foundationValue(marks[0], "ベース１短辺材種1"), "7");
  EXPECT_EQ(fnd::foundationValue(marks[48], "階１"), "F ");
  // An empty holder means the list's lock was given back on closing.
  EXPECT_EQ(lockHolder("基礎リスト"), "");
}

// Default values are shown in panels beside the controls and must never end up in the mark itself,
// which the empty second mark checks.
TEST_F(FoundationFaces, DefaultsBesideBlankFieldsAndAnEmptyMark) {
  // The tables the defaults come from are emptied, so the rows inserted below are their sole
  // source.
  for (const char* t : {"階基準", "物件概要３コンクリート", "物件概要３型枠", "物件概要５"}) project.exec(std::string("DELETE FROM ") + t);
  // The vertical and horizontal concrete differ (2 and 3), so the result shows which one was
  // taken: the footing on storey " 1" is expected to get 2.
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (1, ' 1', '  ', '2', '3')");
  project.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('2', 'Fc24', 1), ('3', 'Fc27', 1)");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通型枠', 1)");
  // The default grade goes by strength and diameter: strength 2 with diameter 13 gives grade 4.
  // There is no row for diameter 16, so the long side's bars have no default.
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('2', 13, '4')");
  store(fnd::foundationTable(), fnd::foundationRecordLayout(), 2, [](int k) {
    return k == 1 ? Fields{{"記号", "F1"}, {"階１", " 1"}, {"ベース１短辺径1", "13"}, {"ベース１長辺径1", "16"}} : Fields{};
  });
  auto* o = openOverview<Frm_L1_H2>("Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2");
  ASSERT_TRUE(o);
  Frm_L1_Sub* d = openDialog<Frm_L1_Sub>(o, 1);
  ASSERT_TRUE(d);
  d->Command3->click();
  // An empty text and a null one differ: "" is a panel that is shown but has nothing to say,
  // nullptr a panel that stays hidden.
  struct Shown {
    const char* control;
    const char* text;  // nullptr: hidden
  };
  for (const Shown& s : {Shown{"Combo6", "2 Fc24"}, {"Combo7", "1 普通型枠"}, {"Combo2(0)", "4 SD345"}, {"Combo2(4)", ""},
                         {"Combo2(1)", nullptr}, {"Cmb_BUI", "F  基　　礎"}}) {
    QLabel* panel = d->defaultPanel(s.control);
    ASSERT_TRUE(panel) << s.control;
    EXPECT_EQ(panel->isVisibleTo(d), s.text != nullptr) << s.control;
    if (s.text) {
      EXPECT_EQ(panel->text(), QString::fromUtf8(s.text)) << s.control;
    }
  }
  d->resize(1000, 860);
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L1_Sub_defaults");
  // Command3 showed the default panels, Command4 hides them again.
  d->Command4->click();
  EXPECT_FALSE(d->defaultPanel("Combo6")->isVisibleTo(d));

  // The standard diameters; an international project's dialog offers the international ones.
  auto* diameter = qobject_cast<QComboBox*>(d->control("Combo3(0)"));
  ASSERT_TRUE(diameter);
  EXPECT_EQ(diameter->count(), 16);
  // The entry " 8" tells the two lists of diameters apart: it is missing here and present in the
  // international project's list.
  EXPECT_EQ(diameter->findText(QStringLiteral(" 8")), -1);
  EXPECT_EQ(diameter->currentText(), QStringLiteral("13"));

  // An empty mark: blank controls, the blank shape, written back as blanks.
  d->Cmd_Next->click();
  EXPECT_EQ(d->text("Text1"), QString());
  // A blank shape still carries the caption of an independent footing, while its picture is the
  // blank entry 0.
  EXPECT_EQ(d->Label7->text(), QStringLiteral("独立基礎"));
  EXPECT_EQ(d->Picture1->entry(), 0);
  d->close();
  settle();
  auto* sheet = qobject_cast<Frm_L1*>(frame.screens().find(QStringLiteral("Frm_L1")));
  ASSERT_TRUE(sheet);
  // Mark 2 lies on rows 3 and 4. Once trimmed, just the row headings may remain, so neither zeros
  // nor default values were written into the empty mark.
  EXPECT_EQ(cells(sheet->SS, 3, 1, 103).trimmed(), QStringLiteral("B1"));
  EXPECT_EQ(cells(sheet->SS, 4, 1, 103).trimmed(), QStringLiteral("B2"));
  ASSERT_TRUE(o->requestClose());
}

// Counterpart of the standard list of 16 diameters: the project's flag, set before anything is
// opened, makes the dialog offer 27.
TEST_F(FoundationFaces, AnInternationalProjectsDialogOffersTheInternationalDiameters) {
  project.exec("DELETE FROM 物件概要１");
  project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  store(fnd::foundationTable(), fnd::foundationRecordLayout(), 1, [](int) { return Fields{{"記号", "F1"}, {"ベース１短辺径1", "57"}}; });
  auto* o = openOverview<Frm_L1_H2>("Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2");
  ASSERT_TRUE(o);
  Frm_L1_Sub* d = openDialog<Frm_L1_Sub>(o, 1);
  ASSERT_TRUE(d);
  auto* diameter = qobject_cast<QComboBox*>(d->control("Combo3(0)"));
  ASSERT_TRUE(diameter);
  EXPECT_EQ(diameter->count(), 27);
  EXPECT_GE(diameter->findText(QStringLiteral(" 8")), 0);
  EXPECT_EQ(diameter->currentText(), QStringLiteral("57"));
  d->close();
  settle();
  ASSERT_TRUE(o->requestClose());
}

// A haunch mark takes one sheet row, not two, so rows and marks have the same numbers here.
TEST_F(FoundationFaces, TheHaunchOverviewShowsTenCardsAPageAndItsDialogEditsOneRow) {
  store(fnd::haunchTable(), fnd::haunchRecordLayout(), 3, [](int k) {
    if (k == 1)
      return Fields{{"記号", "A1"}, {"階１", " 1"}, {"階２", " 3"}, {"底辺", "300"}, {"高さ", "150"}, {"短辺ハンチ径", "13"},
                    {"短辺ハンチピッチ", "200"}, {"短辺副筋径", "10"}, {"短辺副筋本数", " 4"}, {"短辺ハンチ材種", "Q"},
                    {"ＳＥＱ", "  11"}};
    // Gives marks 2 and 3 the SEQ values "  12" and "  13"; the search further down finds mark 2
    // by the first.
    return Fields{{"記号", "A" + std::to_string(k)}, {"ＳＥＱ", "  1" + std::to_string(k)}};
  });
  auto* o = openOverview<Frm_L6_H2>("Com_L6_Click", fnd::screens::kHaunchChoiceKey, "Frm_L6_H2");
  auto* sheet = qobject_cast<Frm_L6*>(frame.screens().find(QStringLiteral("Frm_L6")));
  ASSERT_TRUE(o && sheet);
  EXPECT_EQ(o->windowTitle(), QStringLiteral("礎版ﾊﾝﾁ一覧"));
  // One list row for each sheet row, as a mark is a single row.
  EXPECT_EQ(o->TSS->rowCount(), sheet->SS->rowCount());
  EXPECT_EQ(o->TSS->text(1, 2), QStringLiteral("A1"));
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->markLabel, "FS A1");
  EXPECT_EQ(o->cards()[0]->floors, " 1階～ 3階");
  // A pitch is written with "@" and a count without it: 13 at 200 gives "D13-@200", four bars of
  // 10 give "D10- 4".
  EXPECT_EQ(o->cards()[0]->shortBars, "D13-@200");
  EXPECT_EQ(o->cards()[0]->shortSubBars, "D10- 4");
  // Three marks are stored, so the fourth card stands for an empty row.
  EXPECT_EQ(o->cards()[3]->markLabel, "未 入 力");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L6_H2");

  // The SEQ of row 2 opens its dialog.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("12");
  // The search takes its text from the shared SeqSearchText, which must be set first. "12" finds
  // the padded "  12" of mark 2 and opens the dialog on it.
  o->SeqSerch(1);
  Frm_L6_Sub* d = o->window()->findChild<Frm_L6_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->text("Text1"), QStringLiteral("A2"));
  d->Cmd_Pre->click();
  EXPECT_EQ(d->text("Text1"), QStringLiteral("A1"));
  EXPECT_EQ(d->text("Combo2(0)"), QStringLiteral("Q"));
  // Text3(0) is the height and Text3(1) the base, the reverse of their order in the stored fields
  // above.
  EXPECT_EQ(d->text("Text3(0)"), QStringLiteral("150"));
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  d->resize(760, 560);
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L6_Sub");
  d->setText("Text3(1)", QStringLiteral("45"));
  d->setText("Combo1(0)", QStringLiteral("B1"));
  // "上書" writes the row back and saves the list; the dialog stays.
  d->Command2->click();
  // Read while the dialog is still open, so the values can only have come from the overwrite
  // button. The typed 45 is stored right-aligned in three cells as " 45".
  auto marks = stored(fnd::haunchTable());
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(fnd::haunchValue(marks[0], "底辺"), " 45");
  EXPECT_EQ(fnd::haunchValue(marks[0], "短辺ハンチ材種"), "Q");
  EXPECT_EQ(fnd::haunchValue(marks[0], "階１"), "B1");
  EXPECT_TRUE(d->isVisible());
  // "▼" stops short of the sheet's last row.
  sheet->SS->setActiveCell({sheet->SS->rowCount() - 1, 3});
  d->Get_Ssp();
  EXPECT_FALSE(d->Cmd_Next->isEnabled());
  d->close();
  settle();
  EXPECT_TRUE(o->isEnabled());
  // "表入力": back to the sheet, which the choice now opens.
  o->ComChg->click();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L6_H2")));
  EXPECT_TRUE(sheet->isVisible());
  // Going to the sheet also clears the stored choice, so the next opening from the menu does not
  // bring the overview back.
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, fnd::screens::kHaunchChoiceKey), 0);
  // The same sheet was kept behind the overview, so the edit made in the dialog is still in its
  // cells.
  EXPECT_EQ(cells(sheet->SS, 1, 17, 19), QStringLiteral(" 45"));
  ASSERT_TRUE(sheet->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L6")));
  EXPECT_EQ(lockHolder("礎版ハンチリスト"), "");
}

// Enter in a control of a one-mark dialog: the name of the control that has the focus then.
QString enterFrom(QDialog* d, const char* from, bool back) { return ui::enterFrom(d->findChild<QWidget*>(QString::fromUtf8(from)), back); }

// One step of the focus: the control Enter is pressed in, whether it is pressed backwards, and the
// control expected to have the focus afterwards.
struct EnterMove {
  const char* from;
  bool back;
  const char* to;
};

TEST_F(FoundationFaces, EnterGoesRoundTheFoundationAndHaunchDialogs) {
  // Shape G is needed for Combo8 to be shown, since the last move below starts from it.
  store(fnd::foundationTable(), fnd::foundationRecordLayout(), 1,
        [](int) { return Fields{{"記号", "F1"}, {"階１", " 1"}, {"形状コード", "G"}}; });
  auto* o = openOverview<Frm_L1_H2>("Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2");
  ASSERT_TRUE(o);
  Frm_L1_Sub* d = openDialog<Frm_L1_Sub>(o, 1);
  ASSERT_TRUE(d);
  d->show();
  // Qt gives keyboard focus to widgets of the active window, so the dialog is made active before
  // the focus moves are checked.
  QApplication::setActiveWindow(d);
  ASSERT_TRUE(d->control("Combo8")->isVisibleTo(d));
  // The first two moves close the ring at both ends, from Text1 back to chkSignOnly and forward
  // again. Combo8 expects itself because Enter leaves the focus where it is.
  for (const EnterMove& m : {EnterMove{"Text1", true, "chkSignOnly"}, {"chkSignOnly", false, "Text1"},
                             {"Text3(6)", false, "Combo2(0)"}, {"Combo1(5)", false, "Combo2(10)"},  // diagonal ② → hakama short
                             {"Combo3(16)", false, "Combo6"}, {"Combo8", false, "Combo8"}}) {      // the instruction: off the cycle
    SCOPED_TRACE(std::string(m.from) + (m.back ? " back" : ""));
    EXPECT_EQ(enterFrom(d, m.from, m.back), QString::fromUtf8(m.to));
  }
  d->close();
  settle();
  ASSERT_TRUE(o->requestClose());
  settle();

  store(fnd::haunchTable(), fnd::haunchRecordLayout(), 1, [](int) { return Fields{{"記号", "A1"}}; });
  auto* o6 = openOverview<Frm_L6_H2>("Com_L6_Click", fnd::screens::kHaunchChoiceKey, "Frm_L6_H2");
  ASSERT_TRUE(o6);
  Frm_L6_Sub* h = openDialog<Frm_L6_Sub>(o6, 1);
  ASSERT_TRUE(h);
  h->show();
  QApplication::setActiveWindow(h);
  for (const EnterMove& m : {EnterMove{"Combo7", false, "Text1"}, {"Text1", true, "Combo7"},
                             {"Combo1(1)", false, "Text3(0)"}}) {  // height before base
    SCOPED_TRACE(std::string(m.from) + (m.back ? " back" : ""));
    EXPECT_EQ(enterFrom(h, m.from, m.back), QString::fromUtf8(m.to));
  }
  h->close();
  settle();
  ASSERT_TRUE(o6->requestClose());
}

// "4" and Tab in a count or diameter combo is 4, never the first entry starting with it (40):
// every combo of numbers of both dialogs, a footing of shape G showing its most boxes.
TEST_F(FoundationFaces, EveryComboOfNumbersOfTheDialogsTakesATypedNumberAsTyped) {
  store(fnd::foundationTable(), fnd::foundationRecordLayout(), 1,
        [](int) { return Fields{{"記号", "F1"}, {"形状コード", "G"}, {"縦筋指示", "1"}}; });
  store(fnd::haunchTable(), fnd::haunchRecordLayout(), 1, [](int) { return Fields{{"記号", "A1"}}; });
  struct Case {
    const char* opener;
    int key;
    const char* form;
    int atLeast;  // the count and diameter combos the dialog shows
  };
  for (const Case& c : {Case{"Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2", 29},
                        Case{"Com_L6_Click", fnd::screens::kHaunchChoiceKey, "Frm_L6_H2", 6}}) {
    SCOPED_TRACE(c.form);
    // Both overviews and both dialogs are handled through their common base classes, so one loop
    // covers the two lists.
    auto* o = openOverview<common::screens::ListOverview>(c.opener, c.key, c.form);
    ASSERT_TRUE(o && o->openDetail);
    auto* d = openDialog<common::screens::MarkDialog>(o, 1);
    ASSERT_TRUE(d);
    // The helper returns how many combos it tried. The lower bound keeps the test from passing
    // when it finds few or none.
    EXPECT_GE(tests::expectTypedNumbersStay(*d), c.atLeast);
    d->close();
    settle();
    ASSERT_TRUE(o->requestClose());
    settle();
  }
}

// The edit must survive a save that fails: the table keeps the old mark, the sheet the new one,
// and the lock stays held until a later save succeeds.
TEST_F(FoundationFaces, AFailedSaveFromTheDialogKeepsTheTableTheSheetAndTheLock) {
  store(fnd::haunchTable(), fnd::haunchRecordLayout(), 1, [](int) { return Fields{{"記号", "A1"}}; });
  auto* o = openOverview<Frm_L6_H2>("Com_L6_Click", fnd::screens::kHaunchChoiceKey, "Frm_L6_H2");
  ASSERT_TRUE(o);
  Frm_L6_Sub* d = openDialog<Frm_L6_Sub>(o, 1);
  ASSERT_TRUE(d);
  d->setText("Text1", QStringLiteral("B7"));
  // The trigger aborts every insert into the haunch table while reading still works, so the save
  // fails but the table can be inspected.
  project.exec("CREATE TRIGGER no_haunch BEFORE INSERT ON 礎版ハンチリスト BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    // One message is expected, with no title or text pinned down.
    boxes.expect({});
    d->Command2->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  auto marks = stored(fnd::haunchTable());
  ASSERT_EQ(marks.size(), 1u);
  // The old mark is still there, so the failed save did not leave the table emptied. Values come
  // back padded to the eight cells of the mark.
  EXPECT_EQ(fnd::haunchValue(marks[0], "記号"), "A1      ");
  auto* sheet = qobject_cast<Frm_L6*>(frame.screens().find(QStringLiteral("Frm_L6")));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(cells(sheet->SS, 1, 3, 10), QStringLiteral("B7      "));
  // The list stays locked because the sheet still holds an edit that has not been saved.
  EXPECT_EQ(lockHolder("礎版ハンチリスト"), "admin");
  d->close();
  settle();
  // The trigger has to go before the overview closes, as closing saves again; this time B7 reaches
  // the table.
  project.exec("DROP TRIGGER no_haunch");
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_EQ(fnd::haunchValue(stored(fnd::haunchTable())[0], "記号"), "B7      ");
}

// Nothing is stored beforehand, as the size of the face is all that matters here. Each form brings
// its own design size.
TEST_F(FoundationFaces, TheOverviewsScrollInAWindowSmallerThanTheirDesignSize) {
  struct Face {
    const char* opener;
    int key;
    const char* form;
    QSize design;
  };
  for (const Face& f : {Face{"Com_L1_Click", fnd::screens::kFoundationChoiceKey, "Frm_L1_H2", {14855, 9270}},
                        Face{"Com_L6_Click", fnd::screens::kHaunchChoiceKey, "Frm_L6_H2", {14970, 9120}}}) {
    auto* o = openOverview<ui::Screen>(f.opener, f.key, f.form);
    ASSERT_TRUE(o) << f.form;
    QApplication::setActiveWindow(&frame);
    tests::expectFaceScrolls(*o, f.design);
    ASSERT_TRUE(o->requestClose());
    settle();
  }
}

// The foundation sheet leaves out the frame's menus and items it does not run; its overview and
// simple-mode face, the haunch sheet and the haunch overview repeat them greyed.
using FoundationScreenBars = tests::lists::ListScreenBarsFixture<FoundationFaces>;
TEST_F(FoundationScreenBars, TheSheetLeavesOutTheFramesOtherMenusTheOtherScreensGreyThem) {
  using tests::lists::Bar;
  // Each row gives the opener, whether simple mode is on, the choice key (0 where no overview is
  // chosen), the form that must open and the state expected of its menus. The same opener leads to
  // three different forms for the foundation list.
  expectBars({{"Com_L1_Click", false, 0, "Frm_L1", Bar::OwnMenusOnly},
              {"Com_L1_Click", false, fnd::screens::kFoundationChoiceKey, "Frm_L1_H2", Bar::GreyedEmptyEdit},
              {"Com_L1_Click", true, 0, "Frm_L1_H222", Bar::GreyedSimple},
              {"Com_L6_Click", false, 0, "Frm_L6", Bar::GreyedBesideEdit},
              {"Com_L6_Click", false, fnd::screens::kHaunchChoiceKey, "Frm_L6_H2", Bar::GreyedEmptyEdit}});
}

}  // namespace
