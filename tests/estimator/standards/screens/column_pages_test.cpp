// The column standards pages of the project edition, opened from their menu on a project whose
// row was copied from the first master standard, as a new project gets it: each page closes
// unchanged on that row, and each page's choices, checks and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "estimator/standards/column/screens/bar_settings_page.h"
#include "estimator/standards/column/screens/hoop_pages.h"
#include "estimator/standards/column/screens/joint_hoop_dialog.h"
#include "estimator/standards/column/screens/main_joint_page.h"
#include "estimator/standards/column/screens/plate_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "ui/testing/scripted_dialogs.h"
#include "estimator/standards/column/screens/stop_bar_page.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_menu.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::OptionRows;
using estimator::standards::screens::StandardsMenu;
using estimator::standards::screens::StandardsPage;

// Shared fixture of these tests. Its base is given the menu's title, handler and form names and a
// callback that fills the project's row, so a test body starts with the copied values unless it
// overwrites columns with set() before opening a page.
class ColumnPages : public tests::StandardsPages {
 protected:
  ColumnPages()
      : StandardsPages("柱基準", "Com_K2_Click", "Frm_HK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          // The last argument, 0, picks the first master standard. Just the column standards table
          // is copied here; the joint settings sit in another table, which MainJoints copies for
          // itself.
          sc::copyOneRowTable(job, sc::columnStandards(), 0);
        }) {}
};

// Every built page opened and closed untouched leaves the new project's row as it was.
class FreshRow : public ColumnPages, public testing::WithParamInterface<int> {};

// Compares the whole row before and after instead of single columns, so a page that rewrites a
// value in another form on an untouched close fails here. It also checks that the menu is locked
// while a page is open and released once it has closed.
TEST_P(FreshRow, ClosesUnchanged) {
  ASSERT_TRUE(menu);
  // Read before the page opens, since closing a page writes to the row.
  const auto before = row();
  ASSERT_TRUE(menu->button(GetParam())->isEnabled());
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_TRUE(closeWith(page, ""));
  // The menu is checked after settle(), not straight after the close, as its release need not be
  // finished when closeWith() returns.
  settle();
  EXPECT_TRUE(menu->isEnabled());
  expectSameRow(before, row());
}

// The upper bound of Range is excluded, so the parameters are 0 to 9. The tests below open their
// pages through the same button numbers.
INSTANTIATE_TEST_SUITE_P(Buttons, FreshRow, testing::Range(0, 10));

// The one-choice pages: a clicked label chooses its option, black against grey; the choice is
// written; a stored value of no option leaves the column as it was.
struct ChoiceCase {
  const char* name;
  int button;
  const char* form;
  const char* column;
  // Pasted into the update as SQL, so NULL here is the SQL null and not a text.
  const char* stored;  // SQL value the row holds
  // A 0-based index, one less than the stored number: a stored 1 opens with 0.
  int opensWith;       // the chosen index, -1 for none
  int click;           // the label clicked, -1 for none
  // Compared with what stored() returns, which gives a null column as "Null"; that is why the
  // kept-null case has NULL in one field and "Null" in the other.
  const char* after;   // the column after the close
};
// Lets the test framework print the case's name in a failure instead of the raw bytes of the
// struct. The other case types below have the same operator for the same reason.
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }

class Choices : public ColumnPages, public testing::WithParamInterface<ChoiceCase> {};

// Follows one case from the stored value to the written one. In hook_click the column holds 1, so
// the page opens on index 0; a click on the label of index 2 chooses that option, and closing
// writes 2 + 1 = 3.
TEST_P(Choices, ChooseAndWrite) {
  const ChoiceCase& c = GetParam();
  set(c.column, c.stored);
  // The column has been set before this point because the page takes its choice from the row when
  // it opens.
  auto* page = open<ChoicePage>(c.button, c.form);
  ASSERT_TRUE(page);
  OptionRows* options = page->options();
  EXPECT_EQ(options->index(), c.opensWith);
  // The cases with -1 skip the click and so test a close with the choice as it was loaded.
  if (c.click >= 0) {
    QTest::mouseClick(page->label(c.click), Qt::LeftButton);
    EXPECT_EQ(options->index(), c.click);
    // The click on a label also hands the focus to the option beside it, so the keyboard goes on
    // from there.
    EXPECT_EQ(QApplication::focusWidget(), options->option(c.click));
  }
  // Read after the click. When nothing is chosen this is -1, which equals no loop index, so the
  // loop then expects the unchosen colour on each label.
  const int chosen = options->index();
  // Walks the labels until a name is not found, so the test needs no count of options per form.
  // Object names start at Label1 while label() counts from 0, hence the i + 1.
  for (int i = 0; page->findChild<QLabel*>(QStringLiteral("Label") + QString::number(i + 1)); ++i)
    EXPECT_EQ(colour(page->label(i)), OptionRows::labelColour(i == chosen)) << i;
  // One case per form takes the picture, so the other cases do not overwrite it.
  if (std::string(c.name) == "hook_click") tests::saveScreenshot(*page, c.form);
  if (std::string(c.name) == "bottom_two") tests::saveScreenshot(*page, c.form);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored(c.column), c.after);
}

// The null and the 7 match no option: left alone they survive the close, while hook_null_chosen
// shows that a click does replace a null. The bottom pair starts from the same stored 2 and
// differs just in the click.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choices,
    testing::Values(ChoiceCase{"hook_click", 6, "Frm_HK_M7", "最上階フックタイプ", "1", 0, 2, "3"},
                    ChoiceCase{"hook_null_kept", 6, "Frm_HK_M7", "最上階フックタイプ", "NULL", -1, -1, "Null"},
                    ChoiceCase{"hook_other_kept", 6, "Frm_HK_M7", "最上階フックタイプ", "7", -1, -1, "7"},
                    ChoiceCase{"hook_null_chosen", 6, "Frm_HK_M7", "最上階フックタイプ", "NULL", -1, 0, "1"},
                    ChoiceCase{"bottom_two", 7, "FRM_HK_M8", "最下階継手計測", "2", 1, -1, "2"},
                    ChoiceCase{"bottom_click", 7, "FRM_HK_M8", "最下階継手計測", "2", 1, 0, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the page closes, the focus has to return to the button it was opened from, so a keyboard
// user keeps the place in the menu.
TEST_F(ColumnPages, ClosingAChoicePageFocusesItsButton) {
  auto* page = open<ChoicePage>(7, "FRM_HK_M8");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("柱基準　最下階継手計測"));
  page->closeButton()->click();
  settle();
  EXPECT_EQ(QApplication::focusWidget(), menu->button(7));
}

}  // namespace

namespace {

using estimator::standards::column::screens::ColumnPlatePage;
using estimator::standards::column::screens::ColumnStopBarPage;

// The stop-bar page: the checks of the chosen rows only, in their order.
struct StopCase {
  const char* name;
  // For foot, 1 is the formula of Text1 to Text3 and 2 is the fixed length in Text4; for
  // intermediate, 1 is the given length in Text5. Row 0 of either group has no box to check.
  int foot, intermediate;  // the chosen rows (0-based)
  const char* t1;
  const char* t2;
  const char* t3;
  const char* t4;
  const char* t5;
  const char* message;  // "" = accepted
  // The number of the box that must get the focus on a refusal. Accepted cases hold 0, and it is
  // not read for them.
  int field;            // 1..5
};
std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }

class StopBarChecks : public ColumnPages, public testing::WithParamInterface<StopCase> {};

// Fills the five boxes whatever rows are chosen, then closes. The outcome therefore depends on
// which rows are chosen as much as on the texts, and a bad text in an unchosen row must not block
// the close.
TEST_P(StopBarChecks, OfTheChosenRows) {
  const StopCase& c = GetParam();
  auto* page = open<ColumnStopBarPage>(8, "FRM_HK_M9");
  ASSERT_TRUE(page);
  page->foot->setIndex(c.foot);
  page->intermediate->setIndex(c.intermediate);
  ui::TextBox* boxes[] = {page->Text1, page->Text2, page->Text3, page->Text4, page->Text5};
  const char* values[] = {c.t1, c.t2, c.t3, c.t4, c.t5};
  for (int i = 0; i < 5; ++i) boxes[i]->setText(QString::fromUtf8(values[i]));
  // The index field - 1 is evaluated just for refusing cases; with an accepted case's 0 it would
  // point before the array.
  const bool closed = closeWith(page, c.message, *c.message ? boxes[c.field - 1] : nullptr);
  EXPECT_EQ(closed, !*c.message);
  if (*c.message) {
    // A refused close leaves the page open with the user's choice still on it, and the row keeps
    // the 1 it was copied with, so nothing has been written.
    EXPECT_EQ(page->foot->index(), c.foot);
    EXPECT_EQ(stored("最下階柱脚タイプ"), "1");
    // Row 0 in both groups takes the wrong texts out of the checks, so the page can be closed
    // without correcting them.
    page->foot->setIndex(0);
    page->intermediate->setIndex(0);
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// The pairs sit on the limits: a divisor of 1 passes and 0 is refused, 9.99 passes and 10.0 is
// refused. The last case has "x" and a zero divisor in the formula, yet closes because row 0 is
// chosen in both groups.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopBarChecks,
    testing::Values(StopCase{"formula_passes", 1, 0, "99", "1", "0", "", "", "", 0},
                    StopCase{"divisor_zero", 1, 0, "1", "0", "0", "", "", "１以上を入力", 2},
                    StopCase{"a_empty", 1, 0, "", "3", "0", "", "", "入力エラー", 1},
                    StopCase{"c_empty", 1, 0, "2", "3", "", "", "", "入力エラー", 3},
                    StopCase{"fixed_999_passes", 2, 0, "", "", "", "9.99", "", "", 0},
                    StopCase{"fixed_10_refused", 2, 0, "", "", "", "10.0", "", "９．９９以下を入力", 4},
                    StopCase{"fixed_empty", 2, 0, "", "", "", "", "", "入力エラー", 4},
                    StopCase{"given_10_refused", 0, 1, "", "", "", "", "10", "９．９９以下を入力", 5},
                    StopCase{"unchosen_rows_unchecked", 0, 0, "x", "0", "", "", "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnPages, StopBarRowsSaveWhatTheyShowAndAnUnchosenGroupKeepsItsValue) {
  set("中間階定着タイプ", "NULL");
  set("最下階柱脚4", "1.25");
  auto* page = open<ColumnStopBarPage>(8, "FRM_HK_M9");
  ASSERT_TRUE(page);
  // The null type gives no choice in this group, which the last check of the test relies on.
  EXPECT_EQ(page->intermediate->index(), -1);
  EXPECT_EQ(page->Text4->text(), QStringLiteral("1.25"));
  // Option1: the formula and the fixed length are off and light red.
  EXPECT_FALSE(page->Text1->isEnabled());
  // The value 1.25 is still shown in a box whose row is not chosen; the shade, not an empty text,
  // tells the user it is not in use.
  EXPECT_EQ(page->Text4->shade(), ui::TextBox::Shade::NotChosen);
  // A label click works as a click on its option. Label1 belongs to row 0 of the foot group and
  // Label3 to row 1, as the colours below confirm.
  QTest::mouseClick(page->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
  EXPECT_EQ(page->foot->index(), 0);
  page->foot->setIndex(1);
  EXPECT_TRUE(page->Text1->isEnabled());
  EXPECT_EQ(colour(page->findChild<QLabel*>(QStringLiteral("Label3"))), OptionRows::labelColour(true));
  EXPECT_EQ(colour(page->findChild<QLabel*>(QStringLiteral("Label1"))), OptionRows::labelColour(false));
  // Enter goes forward through the formula's boxes and Shift+Enter goes back. Typing goes through
  // key events here, where setText() would put the text in directly.
  type(page->Text1, "3");
  QTest::keyClick(page->Text1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text2);
  QTest::keyClick(page->Text2, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1);
  // A value exactly between two integers tells the rounding rule: half to even saves 2, while
  // rounding halves up would save 3.
  page->Text3->setText("2.5");
  tests::saveScreenshot(*page, "FRM_HK_M9");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("最下階柱脚タイプ"), "2");
  EXPECT_EQ(stored("最下階柱脚1"), "3");
  EXPECT_EQ(stored("最下階柱脚3"), "2");  // halves to even
  // The foot type is now the formula, but the fixed length of the unchosen row is written back as
  // it was and not cleared.
  EXPECT_EQ(stored("最下階柱脚4"), "1.25");
  EXPECT_EQ(stored("中間階定着タイプ"), "Null");
}

// A null column shows a default, and an untouched close writes that default to the row. This
// differs from the one-choice pages, where a null stays null until an option is chosen.
TEST_F(ColumnPages, PlateDefaultsForNullColumns) {
  for (const char* c : {"プレ柱最上係数1", "プレ柱最上係数2", "プレ柱最上係数3", "プレ柱中間係数1", "かんざしピッチ", "かんざし定着"})
    set(c, "NULL");
  auto* page = open<ColumnPlatePage>(9, "Frm_HK_M10");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1->text(), "12");
  EXPECT_EQ(page->Text2->text(), "3");
  EXPECT_EQ(page->Text3->text(), "4");
  EXPECT_EQ(page->Text6->text(), "20");
  EXPECT_EQ(page->Text4->text(), "100");
  EXPECT_EQ(page->Text5->text(), "40D");
  EXPECT_EQ(page->Combo2->currentText(), "13");
  // The list has 15 diameters, the same number the hoop pages offer when the international flag is
  // not set.
  EXPECT_EQ(page->Combo2->count(), 15);
  tests::saveScreenshot(*page, "Frm_HK_M10");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("プレ柱最上係数1"), "12");
  EXPECT_EQ(stored("かんざし定着"), "40D");
}

// Covers two kinds of filter: the length box turns a small d into D without a message, while the
// denominator box refuses a 0 with a message and keeps its value.
TEST_F(ColumnPages, PlateTypingKeepsToEachBoxsCharacters) {
  auto* page = open<ColumnPlatePage>(9, "Frm_HK_M10");
  ASSERT_TRUE(page);
  type(page->Text5, "40d");
  EXPECT_EQ(page->Text5->text(), "40D");
  {
    // The script lives in its own block, so it is gone before closeWith() below deals with the
    // page's messages. The expected message has to be registered before the key is typed, because
    // the box shows it during the key event.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QStringLiteral("「0」は入力できません。\nこの欄には1～9の数字を入力して下さい。")});
    type(page->Text3, "0");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The refused key has not replaced the old 4, so one Backspace below is enough to empty the box.
  EXPECT_EQ(page->Text3->text(), "4");
  QTest::keyClick(page->Text3, Qt::Key_Backspace);  // the user empties it: no longer a refusal pending
  // The empty denominator is now judged by the close check, with that check's own message and the
  // focus back in the box.
  EXPECT_FALSE(closeWith(page, "分母入力エラー", page->Text3));
  page->Text3->setText("4");
  EXPECT_TRUE(closeWith(page, ""));
}

// Enter keeps to the formula's ring; the two length boxes outside it keep the focus.
TEST_F(ColumnPages, StopBarLengthBoxesKeepTheFocusOnEnter) {
  auto* page = open<ColumnStopBarPage>(8, "FRM_HK_M9");
  ASSERT_TRUE(page);
  // Chooses the two rows that own Text4 and Text5. A disabled box cannot take the focus, so
  // without this the loop would not test the Enter key at all.
  page->foot->setIndex(2);
  page->intermediate->setIndex(1);
  for (ui::TextBox* box : {page->Text4, page->Text5})
    for (const auto shift : {Qt::NoModifier, Qt::ShiftModifier}) {
      // The focus is set anew in each pass, so a pass in which Enter moved it away does not spoil
      // the next one.
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Return, shift);
      EXPECT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString() << " shift " << (shift != 0);
    }
  // The formula's ring for contrast: Enter in its last box, Text3, wraps round to Text1.
  page->foot->setIndex(1);
  page->Text3->setFocus();
  QTest::keyClick(page->Text3, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1);
  // Back to the rows without boxes, so the close does not depend on what the length boxes hold.
  page->foot->setIndex(0);
  page->intermediate->setIndex(0);
  EXPECT_TRUE(closeWith(page, ""));
}

// The ring runs through the hairpin check box both ways, as through the boxes.
TEST_F(ColumnPages, PlateRingRunsThroughTheHairpinCheckBox) {
  auto* page = open<ColumnPlatePage>(9, "Frm_HK_M10");
  ASSERT_TRUE(page);
  page->Text6->setFocus();
  QTest::keyClick(page->Text6, Qt::Key_Return);
  // A hard stop, since the keys below are sent to the check box and would prove nothing about the
  // ring if Enter had not arrived there.
  ASSERT_EQ(QApplication::focusWidget(), page->chkKanzashi);
  // Taken before the first Enter and compared at the end, so a tick from either Enter would show.
  // Two ticks would cancel out, but the first Enter and the second are also checked for where they
  // lead.
  const bool checked = page->chkKanzashi->isChecked();
  QTest::keyClick(page->chkKanzashi, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Combo1);
  page->chkKanzashi->setFocus();
  QTest::keyClick(page->chkKanzashi, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text6);
  EXPECT_EQ(page->chkKanzashi->isChecked(), checked);  // Enter moves on, it does not tick
  EXPECT_TRUE(closeWith(page, ""));
}

// The hairpin length takes the plain digits, the full stop and D; full-width digits pasted or
// typed are dropped as any other character it does not take: pasted over the value, a text it
// takes nothing of leaves the value as it was (none below), as keys refused would.
TEST_F(ColumnPages, PlateLengthDropsFullWidthDigits) {
  // Each pass pastes over the value the previous one left: first the copied length, then that same
  // value again, then 4D.
  auto* page = open<ColumnPlatePage>(9, "Frm_HK_M10");
  ASSERT_TRUE(page);
  struct Case {
    const char* text;
    const char* kept;  // none: the value as it was
  };
  for (const Case& c : {Case{"４０", nullptr}, Case{"4０D", "4D"}, Case{"1.5", "1.5"}}) {
    // No message is expected in advance; the texts said during this pass are just collected, and
    // their presence is checked at the end of it.
    ui::ScriptedMessages said;  // a refused character is said; the words are the box's own
    // Read again in each pass, because an accepted paste changes the value that the next pass
    // would have to keep.
    const std::string before = page->Text5->text().toStdString();
    if (!c.kept) {
      // With an empty starting value, a box that was wrongly emptied would look the same as one
      // that kept its value.
      ASSERT_FALSE(before.empty()) << "a value to keep";
    }
    pasteOver(page->Text5, c.text);
    EXPECT_EQ(page->Text5->text().toStdString(), c.kept ? c.kept : before) << c.text;
    // Silence is right just when the whole text was taken. For "1.5" the kept text equals the
    // pasted one, so no message may appear; for the mixed text 4D is kept, which differs, so there
    // must be one; with no kept text there must be one too.
    EXPECT_EQ(said.shown().empty(), c.kept && std::string(c.text) == c.kept) << c.text;
  }
  type(page->Text5, "40D");  // typed on after the refusal: nothing to ask
  EXPECT_TRUE(closeWith(page, ""));
}

struct PlateCase {
  const char* name;
  // The object name of the box, by which the test finds it on the page.
  const char* box;  // the box set
  const char* text;
  const char* message;  // "" = accepted
};
std::ostream& operator<<(std::ostream& os, const PlateCase& c) { return os << c.name; }

class PlateChecks : public ColumnPages, public testing::WithParamInterface<PlateCase> {};

// Changes one box of an otherwise valid page, so a refusal can come from that box alone. The box
// is also where the focus must land.
TEST_P(PlateChecks, RefuseWithTheirMessage) {
  const PlateCase& c = GetParam();
  auto* page = open<ColumnPlatePage>(9, "Frm_HK_M10");
  ASSERT_TRUE(page);
  auto* box = page->findChild<ui::TextBox*>(QString::fromUtf8(c.box));
  box->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(closeWith(page, c.message, *c.message ? box : nullptr), !*c.message);
  if (*c.message) {
    // The length in the row is still the copied one, so the refused text has not reached it.
    EXPECT_EQ(stored("かんざし定着"), "40D");
    // Puts a valid value back so that the page can close: the length box gets 40D, the numeric
    // boxes a plain 4.
    box->setText(std::string(c.box) == "Text5" ? "40D" : "4");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// The length may be digits, digits followed by D, or empty, but D must not come first or stand
// alone. The pitch has two messages, one for an empty box and one for a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlateChecks,
    testing::Values(PlateCase{"length_4D", "Text5", "4D", ""}, PlateCase{"length_400", "Text5", "400", ""},
                    PlateCase{"length_empty", "Text5", "", ""}, PlateCase{"length_D4", "Text5", "D4", "長さ入力エラー"},
                    PlateCase{"length_D", "Text5", "D", "長さ入力エラー"},
                    PlateCase{"numerator_empty", "Text2", "", "分子入力エラー"},
                    PlateCase{"pitch_empty", "Text4", "", "ピッチ入力エラー"},
                    PlateCase{"pitch_zero", "Text4", "0", "ピッチは０以上を入力"},
                    PlateCase{"middle_empty", "Text6", "", "入力エラー"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using estimator::standards::TypeGroup;
using estimator::standards::column::screens::ColumnBarSettingsPage;
using estimator::standards::screens::columnTypeSpec;
using estimator::standards::screens::TypePicker;
using estimator::standards::screens::HeadFootPicker;

// Goes through the page in three steps: what it shows for null and incomplete groups, what the
// pickers hand back to it, and what the close writes for picked and untouched groups.
TEST_F(ColumnPages, BarSettingsShowTheGroupsAndWriteAPickedOne) {
  set("継手タイプ", "1");
  set("継手記号", "' '");
  set("定着タイプ", "NULL");
  auto* page = open<ColumnBarSettingsPage>(2, "Frm_HK_M3");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1[0]->text(), "");     // a Null type shows nothing
  EXPECT_EQ(page->Text1[1]->text(), "S2");
  EXPECT_EQ(page->Text1[3]->text(), "");     // a symbol type without its symbol
  // The position is shown with two decimals, whatever the number of decimals in the row.
  EXPECT_EQ(page->Text1[4]->text(), "0.50");
  EXPECT_EQ(page->Text1[5]->text(), "15d");
  EXPECT_EQ(page->Text2->text(), QStringLiteral("H0÷2+余長"));
  EXPECT_EQ(page->txt_SaiIppanTei->text(), "S2");
  tests::saveScreenshot(*page, "Frm_HK_M3");

  // Scripted answers stand in for the real dialogs. They are given in the order the page asks for
  // them, each under the form name it must ask for: the type picker first, then the head and foot
  // rule.
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("Frm_K2_S1", std::optional<TypeGroup>(TypeGroup{"3", "1", "40", "1.20"}));
  dialogs.expectRun("Frm_K2_S2", std::optional<int>(3));
  page->Text1[4]->setFocus();
  // This key must open nothing. A dialog here would meet the answer scripted for Text1[3] and
  // upset the order.
  QTest::keyClick(page->Text1[4], Qt::Key_F1);  // the joint position has no picker
  page->Text1[3]->setFocus();
  QTest::keyClick(page->Text1[3], Qt::Key_F1);
  // The answer has type 3, so the length is the part shown, as 1.20m; the symbol 1 and the
  // multiple 40 travel along unseen.
  EXPECT_EQ(page->Text1[3]->text(), "1.20m");
  QTest::mouseDClick(page->Text2, Qt::LeftButton);
  // The text of rule 3 ends with the extra length shown in Text1[5], here 15d.
  EXPECT_EQ(page->Text2->text(), QStringLiteral("H0×2÷3+15d"));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("継手タイプ"), "3");
  // The symbol is written although type 3 does not use it: a picked group is stored as a whole.
  EXPECT_EQ(stored("継手記号"), "1");
  // The length loses the trailing zero it is displayed with: 1.20 on the page, 1.2 in the row.
  EXPECT_EQ(stored("継手長さ"), "1.2");
  EXPECT_EQ(stored("柱頭柱脚タイプ"), "3");
  EXPECT_EQ(stored("定着タイプ"), "0");  // a Null type is written 0
}

// Shift+Enter in the first box wraps back to the bottom anchorage and Enter there wraps forward
// again, so this box closes the ring.
TEST_F(ColumnPages, BarSettingsRingRunsThroughTheBottomAnchorage) {
  auto* page = open<ColumnBarSettingsPage>(2, "Frm_HK_M3");
  ASSERT_TRUE(page);
  page->Text1[0]->setFocus();
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->txt_SaiIppanTei);
  QTest::keyClick(page->txt_SaiIppanTei, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[0]);
  {
    ui::ScriptedMessages said;
    // The message quotes the character that was refused.
    said.expect({QStringLiteral("確認"), QStringLiteral("「x」は入力できません。\nこの欄には数字・「D」「S」を入力して下さい。")});
    type(page->txt_SaiIppanTei, "4x0D");
    EXPECT_TRUE(said.verify()) << said.report();
  }
  // The x alone was dropped; the characters typed before and after it were taken.
  EXPECT_EQ(page->txt_SaiIppanTei->text(), "40D");
  EXPECT_TRUE(closeWith(page, ""));  // typed on after the refusal: nothing to ask
}

struct BarCase {
  const char* name;
  const char* position;
  const char* bottom;
  const char* message;  // "" = accepted
  const char* stored;   // 最下階一般定着 after an accepted close
};
std::ostream& operator<<(std::ostream& os, const BarCase& c) { return os << c.name; }
class BarSettingsChecks : public ColumnPages, public testing::WithParamInterface<BarCase> {};

// Sets both the joint position and the bottom anchorage in each case and closes. The expected
// focus follows from the message: the position has its own text, and any other refusal belongs to
// the bottom anchorage.
TEST_P(BarSettingsChecks, OnClosing) {
  const BarCase& c = GetParam();
  auto* page = open<ColumnBarSettingsPage>(2, "Frm_HK_M3");
  ASSERT_TRUE(page);
  page->Text1[4]->setText(QString::fromUtf8(c.position));
  page->txt_SaiIppanTei->setText(QString::fromUtf8(c.bottom));
  const bool position = std::string(c.message) == "継手位置入力エラー";
  const bool closed =
      closeWith(page, c.message, *c.message ? (position ? page->Text1[4] : page->txt_SaiIppanTei) : nullptr);
  EXPECT_EQ(closed, !*c.message);
  if (closed) {
    EXPECT_EQ(stored("最下階一般定着"), c.stored);
  } else {
    // The refused text has not replaced the copied S2. Both boxes then get valid values, so the
    // page closes whichever one was wrong.
    EXPECT_EQ(stored("最下階一般定着"), "S2");
    page->Text1[4]->setText("0.5");
    page->txt_SaiIppanTei->setText("S2");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

const char* const kLong = "最下階一般定着は S1～S4、1D～999D、または0～9999で入力してください。";
// Limits on both sides: S4 passes and S5 does not, 9999 passes and 10000 does not, 9.99 passes and
// 10 does not. A lone 0 is a valid length and an empty box is stored as 0, but 05 and 0D are
// refused. A position of 0.00 is refused like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarSettingsChecks,
    testing::Values(BarCase{"S4", "0.5", "S4", "", "S4"}, BarCase{"d40", "0.5", "40D", "", "40D"},
                    BarCase{"zero", "0.5", "0", "", "0"}, BarCase{"mm9999", "0.5", "9999", "", "9999"},
                    BarCase{"empty_is_0", "0.5", "", "", "0"}, BarCase{"S5", "0.5", "S5", kLong, ""},
                    BarCase{"leading_0", "0.5", "05", kLong, ""}, BarCase{"d0", "0.5", "0D", kLong, ""},
                    BarCase{"D", "0.5", "D", kLong, ""}, BarCase{"two_D", "0.5", "4D0D", kLong, ""},
                    BarCase{"mm10000", "0.5", "10000", kLong, ""},
                    BarCase{"position_999", "9.99", "S2", "", "S2"},
                    BarCase{"position_0", "0.00", "S2", "継手位置入力エラー", ""},
                    BarCase{"position_10", "10", "S2", "継手位置入力エラー", ""},
                    BarCase{"position_empty", "", "S2", "継手位置入力エラー", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The anchorage and joint type picker.
class TypePickers : public ColumnPages {};

// For the extra lengths the symbol box is hidden, yet a stored type 1 is still chosen and comes
// back from OK unchanged, even with an empty symbol. An empty symbol is refused for the joint
// group in TypePickerChecks, where the user can fill it in.
TEST_F(TypePickers, ExtraLengthsHideTheSymbolRowButKeepAStoredSymbolType) {
  TypePicker picker(columnTypeSpec(5), TypeGroup{"1", "", "15", "0"}, QStringLiteral("余長 異形"));
  picker.show();
  EXPECT_TRUE(picker.Text1->isHidden());
  EXPECT_EQ(picker.options->index(), 0);
  picker.Command1->click();
  ASSERT_TRUE(picker.chosen());
  EXPECT_EQ(picker.chosen()->type, "1");
}

// A stored type that is none of the three rows (empty, the half width no column group offers, any
// other) chooses none, and ＯＫ takes the length.
TEST_F(TypePickers, WithoutAStoredTypeTakesTheLength) {
  for (const char* type : {"", "4", "7"}) {
    TypePicker picker(columnTypeSpec(0), TypeGroup{type, "", "", "0.5"}, QStringLiteral("一般定着"));
    // The length is formatted on loading, from 0.5 to 0.50.
    EXPECT_EQ(picker.Text3->text(), "0.50");
    // None of the three types may be mapped to the nearest row; the picker has to show that
    // nothing is chosen.
    EXPECT_EQ(picker.options->index(), -1) << type;
    picker.Command1->click();
    ASSERT_TRUE(picker.chosen()) << type;
    // With no row chosen OK acts as if the length row were, which gives type 3 and shows the 0.50
    // from the box with its unit.
    EXPECT_EQ(picker.chosen()->type, "3");
    EXPECT_EQ(estimator::standards::displayText(*picker.chosen()), "0.50m");
  }
}

struct PickCase {
  const char* name;
  // 0 is the symbol, 1 the multiple of the diameter and 2 the length. It is also the index of the
  // box that the text goes into.
  int row;
  const char* text;
  const char* message;  // "" = accepted
  // What displayText() makes of the result: S before a symbol, d after a multiple, m after a
  // length. Empty for a refused case, which has no result.
  const char* display;
};
std::ostream& operator<<(std::ostream& os, const PickCase& c) { return os << c.name; }
class TypePickerChecks : public ColumnPages, public testing::WithParamInterface<PickCase> {};

// Starts from a group with type 2, symbol 1 and multiple 40, then chooses a row and overwrites
// that row's box, so it is the box of the chosen row that decides.
TEST_P(TypePickerChecks, OnOk) {
  const PickCase& c = GetParam();
  TypePicker picker(columnTypeSpec(3), TypeGroup{"2", "1", "40", "0"}, QStringLiteral("継手"));
  picker.show();
  // A widget gets the application's focus just while its window is active, and this picker is not
  // opened by a page. Without this line the focus check after a refusal could not hold.
  QApplication::setActiveWindow(&picker);
  picker.options->setIndex(c.row);
  ui::TextBox* boxes[] = {picker.Text1, picker.Text2, picker.Text3};
  boxes[c.row]->setText(QString::fromUtf8(c.text));
  ui::ScriptedMessages shown;
  // Registered before the click, because the message appears while the click is being handled. An
  // accepted case registers nothing.
  if (*c.message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(picker.chosen().has_value(), !*c.message);
  if (picker.chosen()) {
    EXPECT_EQ(estimator::standards::displayText(*picker.chosen()), c.display);
  } else {
    // After a refusal the picker has no result, the cursor is in the wrong box and the row the
    // user chose is still chosen.
    EXPECT_EQ(QApplication::focusWidget(), boxes[c.row]);
    EXPECT_EQ(picker.options->index(), c.row);
  }
}

// Symbols run up to 4, with 0, 5 and an empty box refused. A length of 9.99 passes, while 10 and a
// lone decimal point share one message.
INSTANTIATE_TEST_SUITE_P(Cases, TypePickerChecks,
                         testing::Values(PickCase{"symbol_4", 0, "4", "", "S4"},
                                         PickCase{"symbol_5", 0, "5", "記号入力が不正です", ""},
                                         PickCase{"symbol_0", 0, "0", "記号入力が不正です", ""},
                                         PickCase{"symbol_empty", 0, "", "記号入力が不正です", ""},
                                         PickCase{"multiple_empty", 1, "", "径倍入力が不正です", ""},
                                         PickCase{"multiple_35", 1, "35", "", "35d"},
                                         PickCase{"length_999", 2, "9.99", "", "9.99m"},
                                         PickCase{"length_10", 2, "10", "長さ入力が不正です", ""},
                                         PickCase{"length_dot", 2, ".", "長さ入力が不正です", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypePickers, HeadFootWithNothingChosenGivesTheThirdRule) {
  HeadFootPicker picker(std::nullopt);
  EXPECT_EQ(picker.options->index(), -1);
  tests::saveScreenshot(picker, "Frm_K2_S2");
  picker.Command1->click();
  // The result is an optional, and an empty one does not equal 3, so this also proves that OK gave
  // a choice.
  EXPECT_EQ(picker.chosen(), 3);
}

// The picker starts with a complete group that OK could return, so the missing result comes from
// the cancel button.
TEST_F(TypePickers, CancelGivesNothing) {
  TypePicker picker(columnTypeSpec(0), TypeGroup{"2", "", "40", ""}, QStringLiteral("一般定着"));
  tests::saveScreenshot(picker, "Frm_K2_S1");
  picker.Command2->click();
  EXPECT_FALSE(picker.chosen());
}

}  // namespace

namespace {

using estimator::standards::column::screens::ColumnDiamondHoopPage;
using estimator::standards::column::screens::ColumnHoopPage;
using estimator::standards::column::screens::ColumnSpiralJointPage;
using estimator::standards::column::screens::HoopRowsPage;

struct HoopCase {
  const char* name;
  int button;
  const char* form;
  bool international;
  // On the hoop page 0 is the general hoop and 1 the joint hoop.
  int row;  // the row set
  const char* diameter;
  const char* pitch;
  const char* message;  // "" = accepted
  bool onPitch;         // the focus goes to the pitch, else the diameter
};
std::ostream& operator<<(std::ostream& os, const HoopCase& c) { return os << c.name; }
class HoopChecks : public ColumnPages, public testing::WithParamInterface<HoopCase> {};

// Runs the same checks on the hoop and the diamond hoop forms through their common base,
// HoopRowsPage, which gives access to the diameter, pitch and type of a row by index.
TEST_P(HoopChecks, DiameterOfTheListAndAPitch) {
  const HoopCase& c = GetParam();
  if (c.international) {
    // Replaces whatever the table held with one row that has the flag set. This must happen before
    // the page opens, as the diameter list is already expected to have its 26 entries then.
    project.exec("DELETE FROM 物件概要１");
    project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  }
  auto* page = open<HoopRowsPage>(c.button, c.form);
  ASSERT_TRUE(page);
  const auto& r = page->row(c.row);
  EXPECT_EQ(r.diameter->count(), c.international ? 26 : 15);
  // Sets the editable part of the combo box, so a diameter that is not in the list, such as 7, can
  // be entered.
  r.diameter->setEditText(QString::fromUtf8(c.diameter));
  // The pitch must have the focus first, or moving the focus to the diameter would not count as
  // leaving the pitch and its formatting would not run.
  r.pitch->setFocus();
  r.pitch->setText(QString::fromUtf8(c.pitch));
  r.diameter->setFocus();  // leaving the pitch formats it: 0 shows empty
  // The cast gives both arms of the conditional one type: the pitch and the diameter are different
  // widget classes, and their pointers do not convert to each other.
  const bool closed = closeWith(page, c.message, *c.message ? (c.onPitch ? static_cast<QWidget*>(r.pitch) : r.diameter) : nullptr);
  EXPECT_EQ(closed, !*c.message);
  if (!closed) {
    r.diameter->setEditText("10");
    r.pitch->setText("100");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// Diameter 57 is refused with the standard list and accepted with the international one, so the
// check follows the list on the page. A pitch of 0 becomes empty on leaving the box and gets the
// same message as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoopChecks,
    testing::Values(HoopCase{"general_passes", 3, "Frm_HK_M4", false, 0, "13", "150", "", false},
                    HoopCase{"pitch_zero", 3, "Frm_HK_M4", false, 0, "13", "0", "ピッチエラー", true},
                    HoopCase{"joint_pitch_empty", 3, "Frm_HK_M4", false, 1, "13", "", "ピッチエラー", true},
                    HoopCase{"diameter_7", 3, "Frm_HK_M4", false, 1, "7", "100", "径入力エラー", false},
                    HoopCase{"d57_standard", 3, "Frm_HK_M4", false, 0, "57", "100", "径入力エラー", false},
                    HoopCase{"d57_international", 3, "Frm_HK_M4", true, 0, "57", "100", "", false},
                    HoopCase{"diamond_passes", 4, "Frm_HK_M5", false, 0, "10", "100", "", false},
                    HoopCase{"diamond_pitch_empty", 4, "Frm_HK_M5", false, 0, "10", "", "ピッチエラー", true},
                    HoopCase{"diamond_diameter_empty", 4, "Frm_HK_M5", false, 0, "", "100", "径入力エラー", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnPages, HoopTypesComeFromThePickerAndStoreTrimmed) {
  auto* page = open<ColumnHoopPage>(3, "Frm_HK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->row(0).type->text(), "A");
  EXPECT_EQ(page->row(1).pitch->text(), "150");
  EXPECT_TRUE(page->Command2->isEnabled());  // the joint-hoop dialog
  page->row(0).type->setFocus();
  // Shift+Enter in the first field of the first row wraps to the last field of the second row.
  QTest::keyClick(page->row(0).type, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->row(1).pitch);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("Frm_K2_S3", std::optional<QChar>(QLatin1Char('C')));
  // An answer without a value is what a cancelled picker gives. Both answers carry the same form
  // name, so the order matters: C goes to the double click on row 1, the cancel to F1 on row 0.
  dialogs.expectRun("Frm_K2_S3", std::optional<QChar>());
  QTest::mouseDClick(page->row(1).type, Qt::LeftButton);
  page->row(0).type->setFocus();
  QTest::keyClick(page->row(0).type, Qt::Key_F1);  // cancelled: the type stays
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->row(1).type->text(), "C");
  EXPECT_EQ(page->row(0).type->text(), "A");
  tests::saveScreenshot(*page, "Frm_HK_M4");
  EXPECT_TRUE(closeWith(page, ""));
  // The two rows have columns of their own, and the pick in the joint row has not touched the
  // general one.
  EXPECT_EQ(stored("フープ仕口タイプ"), "C");
  EXPECT_EQ(stored("フープ一般タイプ"), "A");
}

TEST_F(ColumnPages, TheJointHoopButtonOpensItsDialogOnTheProjectsRow) {
  auto* page = open<ColumnHoopPage>(3, "Frm_HK_M4");
  ASSERT_TRUE(page);
  ui::ScriptedDialogs dialogs;
  // Tests the button alone: the scripted answer replaces the dialog, whose own behaviour is
  // checked below on a real instance.
  dialogs.expectRun("Frm_K2_S3H", true);
  page->Command2->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(closeWith(page, ""));
  // The dialog itself: a stored value of no option shows the first and is written 0.
  set("フープ補強タイプ", "'5'");
  // Built directly on the project and its target, without the page. It has to load() the row
  // before its options mean anything.
  estimator::standards::column::screens::JointHoopDialog dialog(project, estimator::standards::StandardsTarget::project());
  EXPECT_EQ(dialog.objectName(), QStringLiteral("Frm_K2_S3H"));
  ASSERT_TRUE(dialog.load());
  EXPECT_TRUE(dialog.Option1(0)->isChecked());
  tests::saveScreenshot(dialog, "Frm_K2_S3H");
  dialog.Command1->click();
  // The first option is stored as 0 here, not as 1 as on the one-choice pages, and the unknown 5
  // is gone after OK.
  EXPECT_EQ(stored("フープ補強タイプ"), "0");
}

TEST_F(ColumnPages, DiamondNoneIsStoredAsX) {
  set("ダイヤタイプ", "'B'");
  auto* page = open<ColumnDiamondHoopPage>(4, "Frm_HK_M5");
  ASSERT_TRUE(page);
  ui::ScriptedDialogs dialogs;
  // The picker's answer for no diamond hoop is X, a value of its own and not an empty one, and it
  // replaces the stored B.
  dialogs.expectRun("Frm_K2_S3D", std::optional<QChar>(QLatin1Char('X')));
  QTest::mouseDClick(page->row(0).type, Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // Two digits at most, unless the typed digit replaces a selection.
  auto* edit = page->row(0).diameter->lineEdit();
  edit->setText("13");
  edit->setFocus();
  // Puts the cursor at the end and drops any selection. With the text still selected, the 5 would
  // replace it and the two-digit limit would not be tested.
  edit->end(false);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(edit->text(), "13");
  edit->selectAll();
  QTest::keyClicks(edit, "6");
  EXPECT_EQ(edit->text(), "6");
  tests::saveScreenshot(*page, "Frm_HK_M5");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("ダイヤタイプ"), "X");
  EXPECT_EQ(stored("ダイヤ径"), "6");
}

struct SpiralCase {
  const char* name;
  // SQL text, so NULL is the SQL null.
  const char* storedType;  // SQL
  // -2 and not -1, because -1 is already the index that stands for no choice.
  int choose;              // -2: leave as loaded
  const char* weight;
  const char* multiple;
  const char* message;
  // Read after the last close. For a refused case that is the close after the weight was
  // corrected, so it holds the type chosen in the case.
  const char* typeAfter;
};
std::ostream& operator<<(std::ostream& os, const SpiralCase& c) { return os << c.name; }
class SpiralChecks : public ColumnPages, public testing::WithParamInterface<SpiralCase> {};

// The weight belongs to row 0 and is checked for that row alone; it is the one box that can be
// refused here, so it is also the one expected to get the focus.
TEST_P(SpiralChecks, OfTheChosenRow) {
  const SpiralCase& c = GetParam();
  set("スパイラル継手タイプ", c.storedType);
  auto* page = open<ColumnSpiralJointPage>(5, "Frm_HK_M6");
  ASSERT_TRUE(page);
  if (c.choose != -2) page->options->setIndex(c.choose);
  page->Text1->setText(QString::fromUtf8(c.weight));
  page->Text2->setText(QString::fromUtf8(c.multiple));
  const bool closed = closeWith(page, c.message, *c.message ? page->Text1 : nullptr);
  EXPECT_EQ(closed, !*c.message);
  if (!closed) {
    page->Text1->setText("50");
    EXPECT_TRUE(closeWith(page, ""));
  }
  EXPECT_EQ(stored("スパイラル継手タイプ"), c.typeAfter);
}

// A null type left alone is written as 3. With row 1 chosen, an empty weight and an empty multiple
// pass and the type becomes 1 + 1 = 2, while the same empty weight is refused with row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiralChecks,
    testing::Values(SpiralCase{"null_writes_3", "NULL", -2, "50", "40", "", "3"},
                    SpiralCase{"rule_with_empty_weight", "1", 1, "", "", "", "2"},
                    SpiralCase{"weight_zero", "2", 0, "0", "40", "重量入力エラー", "1"},
                    SpiralCase{"weight_empty", "2", 0, "", "40", "重量入力エラー", "1"},
                    SpiralCase{"weight_passes", "2", 0, "50", "40", "", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The copied row opens on index 1, where Text3 is in use and the weight with its labels is off;
// choosing row 0 turns the weight on. Enter then goes round between Text1 and Text2.
TEST_F(ColumnPages, SpiralRowsEnableTheirFieldsAndLabels) {
  auto* page = open<ColumnSpiralJointPage>(5, "Frm_HK_M6");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options->index(), 1);
  EXPECT_TRUE(page->Text3->isEnabled());
  EXPECT_FALSE(page->Text1->isEnabled());
  EXPECT_EQ(page->Text1->shade(), ui::TextBox::Shade::NotChosen);
  EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("Label1"))->isEnabled());
  tests::saveScreenshot(*page, "Frm_HK_M6");
  page->options->setIndex(0);
  EXPECT_TRUE(page->Text1->isEnabled());
  EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("Label2"))->isEnabled());
  page->Text1->setFocus();
  QTest::keyClick(page->Text1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text2);
  QTest::keyClick(page->Text2, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1);
  // Saved as 2: the half goes to the even neighbour, as on the stop-bar page.
  page->Text2->setText("2.5");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("スパイラル継手"), "2");
}

}  // namespace

namespace {

using estimator::standards::column::screens::ColumnMainJointPage;

// Adds the joint settings per diameter to the copied column row. They are rows of their own table,
// one per element code and diameter; the column's rows have code 6.
class MainJoints : public ColumnPages {
 protected:
  MainJoints() {
    copyFromFirstStandard([](auto& job) { estimator::project::standards_copy::copyJointSettings(job, 0); });
  }
  // Gives the column's joints as one text, such as "6:1 9:1 10:1", with the diameter before the
  // colon and the joint type after it. The inner query sorts by diameter, so two results can be
  // compared as plain strings.
  std::string joints() {
    return platform::db::asText(project.query(
        "SELECT group_concat(径 || ':' || 継手タイプ, ' ') FROM (SELECT * FROM 部位径別継手設定 WHERE 部位コード = 6 "
        "ORDER BY 径)")[0][0]);
  }
  ColumnMainJointPage* openPage() { return open<ColumnMainJointPage>(1, "Frm_HK_M2"); }
};

TEST_F(MainJoints, ClosesUnchangedOnTheCopiedRows) {
  const std::string before = joints();
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->grid()->objectName(), QStringLiteral("Spread"));
  // One grid column per diameter of the standard list.
  EXPECT_EQ(page->grid()->columnCount(), 15);
  tests::saveScreenshot(*page, "Frm_HK_M2");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(joints(), before);
}

TEST_F(MainJoints, ADiameterWithoutARowIsWeldedAndEveryListedDiameterIsWritten) {
  project.exec("DELETE FROM 部位径別継手設定 WHERE 部位コード IN (3, 6)");
  // Seeds three column rows, one of them for 57, which is not in the standard list, and one row of
  // another element that the save must leave alone.
  project.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, 13, 0), (6, 19, 3), (6, 57, 2), (3, 13, 2)");
  auto* page = openPage();
  ASSERT_TRUE(page);
  // The cells follow the diameter list 6, 9, 10, 13, 16, so cell 3 is D13 and cell 4 is D16. The
  // index in a cell is the stored type: 0 lap, 1 gas welding, 2 mechanical.
  EXPECT_EQ(page->cell(0)->currentText(), QStringLiteral("ガス"));  // D6 has no row
  EXPECT_EQ(page->cell(3)->currentText(), QStringLiteral("重ね"));  // D13
  page->cell(4)->setCurrentIndex(2);                                  // D16 mechanical
  EXPECT_TRUE(closeWith(page, ""));
  // The save writes a row for each of the 15 listed diameters: those without a row get the 1 that
  // was shown, 16 gets the new 2, 13 and 19 keep theirs. The seeded row for 57 does not remain.
  EXPECT_EQ(joints(), "6:1 9:1 10:1 13:0 16:2 19:3 22:1 25:1 28:1 29:1 32:1 35:1 38:1 41:1 51:1");
  // Other elements' rows stay.
  EXPECT_EQ(platform::db::asText(project.query("SELECT count(*) FROM 部位径別継手設定 WHERE 部位コード = 3")[0][0]), "1");
}

TEST_F(MainJoints, TheInternationalSizesGetTwentySixColumns) {
  project.exec("DELETE FROM 物件概要１");
  // The flag has to be in the project before the page opens, as it decides which grid and which
  // list of sizes the page has.
  project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->grid()->objectName(), QStringLiteral("Spread_International"));
  ASSERT_EQ(page->grid()->columnCount(), 26);
  EXPECT_EQ(page->grid()->horizontalHeaderItem(25)->text(), QStringLiteral("D57"));
  EXPECT_LE(page->sizeHint().width(), 1280);  // the row scrolls within a 1366 screen
  EXPECT_TRUE(closeWith(page, ""));
  // The close writes a row for each of the 26 sizes, including those the copied settings did not
  // have.
  EXPECT_EQ(platform::db::asText(project.query("SELECT count(*) FROM 部位径別継手設定 WHERE 部位コード = 6")[0][0]), "26");
}

// These columns go back to the row with the values the page shows for them: blanks and nulls
// become defaults, while stored values such as the two 2s stay.
TEST_F(MainJoints, TheOlderSettingsRoundTripWithTheirShownValues) {
  set("ガス圧径", "' '");
  for (const char* c : {"ガス機械径2", "ガス機械径3", "ガス機械径4", "ガス機械径5", "ガス機械タイプ34"}) set(c, "NULL");
  set("ガス機械タイプ56", "2");
  set("主筋タイプ", "2");
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("ガス圧径"), "19");
  // Joined into one text, the four defaults 16, 19, 32 and 35 need a single comparison.
  EXPECT_EQ(stored("ガス機械径2") + stored("ガス機械径3") + stored("ガス機械径4") + stored("ガス機械径5"), "16193235");
  EXPECT_EQ(stored("ガス機械タイプ34"), "0");
  EXPECT_EQ(stored("ガス機械タイプ56"), "2");
  EXPECT_EQ(stored("主筋タイプ"), "2");
}

TEST_F(MainJoints, AFailedJointInsertLeavesTheRowAndTheJointsAndKeepsThePageOpen) {
  // Taken before the page opens; the failed save must leave exactly this.
  const std::string before = joints();
  set("ガス圧径", "' '");
  auto* page = openPage();
  ASSERT_TRUE(page);
  // Refuses the insert for diameter 29 and lets the other sizes pass, so a save that is not undone
  // as a whole would leave part of the joints changed.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 部位径別継手設定 WHEN NEW.径 = 29 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  page->cell(0)->setCurrentIndex(0);
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
  // Called directly with a script of its own, so that the title and the critical icon of the
  // message are checked along with its text.
  EXPECT_FALSE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  // A completed save would have turned this blank into 19, as the test above shows. The column row
  // is therefore undone together with the joints.
  EXPECT_EQ(stored("ガス圧径"), " ");
  EXPECT_EQ(joints(), before);
  // The unsaved choice is still on the page, so the user can try again without entering it anew.
  EXPECT_EQ(page->cell(0)->currentIndex(), 0);
  project.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(closeWith(page, ""));
  // With the trigger gone the same page saves. The first four characters are the entry of D6,
  // which now has the lap joint chosen before the failure.
  EXPECT_EQ(joints().substr(0, 4), "6:0 ");
}

}  // namespace

namespace {

// The joint position is saved as it shows once formatted, also when the page closes with the
// cursor still in its box (the close box does not move the focus).
TEST_F(ColumnPages, TheJointPositionIsSavedInItsFormat) {
  // The text is cut to two decimals, so .123 becomes 0.12. The stored number has no padding, so .5
  // is saved as 0.5 although the page shows two decimals.
  const std::pair<const char*, const char*> cases[] = {{".123", "0.12"}, {".5", "0.5"}, {"9.9", "9.9"}, {"1.01", "1.01"}};
  for (const auto& [typed, saved] : cases) {
    auto* page = open<ColumnBarSettingsPage>(2, "Frm_HK_M3");
    ASSERT_TRUE(page);
    // The focus goes into the box and is not moved again, so the formatting cannot come from
    // leaving the box and has to happen in the close.
    page->Text1[4]->setFocus();
    page->Text1[4]->setText(QString::fromUtf8(typed));
    EXPECT_TRUE(closeWith(page, "")) << typed;
    // Lets the close finish before the next pass opens the page from the menu again.
    settle();
    EXPECT_EQ(stored("継手位置長さ"), saved) << typed;
  }
}

}  // namespace

namespace {

// A click into a diameter box selects its text, so that a typed digit replaces it, as reaching
// it by Tab or Enter does; on the hoop and the diamond hoop pages alike.
TEST_F(ColumnPages, AClickIntoADiameterBoxSelectsItsText) {
  // Both forms go through HoopRowsPage, so one body serves the two.
  const std::pair<int, const char*> pages[] = {{3, "Frm_HK_M4"}, {4, "Frm_HK_M5"}};
  for (const auto& [button, form] : pages) {
    auto* page = open<HoopRowsPage>(button, form);
    ASSERT_TRUE(page) << form;
    auto* edit = page->row(0).diameter->lineEdit();
    edit->setText("13");
    // A plain click normally just places the cursor, so the selected text found below comes from
    // the page's own handling.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_EQ(edit->selectedText(), "13") << form;
    // Without the selection the box would already hold its two digits and the 6 would be refused,
    // leaving 13.
    QTest::keyClicks(edit, "6");
    EXPECT_EQ(edit->text(), "6") << form;
    EXPECT_TRUE(closeWith(page, "")) << form;
    settle();
  }
}

// The diamond hoop's pitch shows as stored, trimmed (the hoop page's "###" is its own).
TEST_F(ColumnPages, TheDiamondPitchShowsAsStored) {
  // The first text is an SQL literal, quotes included, and the second is what the box must show.
  // The 050 proves that no number format is applied, and the blanks around 75 prove the trimming.
  const std::pair<const char*, const char*> cases[] = {{"'050'", "050"}, {"'0'", "0"}, {"' 75 '", "75"}};
  for (const auto& [sql, shown] : cases) {
    set("ダイヤピッチ", sql);
    auto* page = open<ColumnDiamondHoopPage>(4, "Frm_HK_M5");
    ASSERT_TRUE(page) << sql;
    EXPECT_EQ(page->row(0).pitch->text(), shown) << sql;
    // A plain valid pitch, so that the close does not hinge on the stored text under test.
    page->row(0).pitch->setText("100");
    EXPECT_TRUE(closeWith(page, "")) << sql;
    settle();
  }
}

// Enter in the general rule's multiple, outside the ring, leaves the focus where it is.
TEST_F(ColumnPages, EnterInTheGeneralRulesMultipleStays) {
  auto* page = open<ColumnSpiralJointPage>(5, "Frm_HK_M6");
  ASSERT_TRUE(page);
  // Row 1 is the one that enables Text3; a disabled box could not hold the focus.
  page->options->setIndex(1);
  page->Text3->setFocus();
  // Both directions are tried, as the ring's boxes react to Enter and to Shift+Enter.
  for (auto mod : {Qt::NoModifier, Qt::ShiftModifier}) {
    QTest::keyClick(page->Text3, Qt::Key_Return, mod);
    EXPECT_EQ(QApplication::focusWidget(), page->Text3);
  }
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace
