// The two-group type pickers (two-end anchorage, extra length) and the centre-bar extra length:
// what each gives back on ＯＫ, that both groups are checked before either is given, and their
// master editions under their own form names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/standards/screens/and_length_picker.h"
#include "estimator/standards/screens/end_bar_dialogs.h"
#include "estimator/standards/screens/stirrup_picker.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

using estimator::standards::TypeGroup;
using estimator::standards::screens::TypePair;
using estimator::standards::screens::TypePicker;
using estimator::standards::screens::TypeRows;
namespace picks = ::estimator::standards::screens;

// Flattens an optional group to one string, so a single comparison covers both the value and its
// absence: no group gives "none", type "1" with symbol "2" gives "S2".
std::string shown(const std::optional<TypeGroup>& g) { return g ? estimator::standards::displayText(*g) : "none"; }

// One press of ＯＫ on a two-end picker. A case with a message is a refusal: the test returns before
// it compares first and second, so those stay empty there. refusedGroup is read only on a refusal.
struct PairCase {
  const char* name;
  // Handed to twoEndSetup. It decides whether a symbol of 0 passes: the same input is refused
  // without it and gives "S0" with it.
  bool summed;
  // Row 0 is the symbol, row 1 the multiple and row 2 the length, one below the type number "1",
  // "2" or "3" that the group carries.
  int row1, row2;            // rows chosen before ＯＫ (-1 none)
  const char *text1, *text2;  // typed into each chosen row's box
  const char* message;       // "" = accepted
  int refusedGroup;          // the group whose box gets the focus on a refusal
  const char *first, *second;  // display texts given back, "none" where nothing was chosen
};
// googletest prints a parameter through this operator; without it a failing case would be reported
// as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const PairCase& c) { return os << c.name; }
class TwoEndPicker : public testing::TestWithParam<PairCase> {};

// Presses ＯＫ once with both groups filled from the case. Either both groups come back together in
// chosenPair() or none does.
TEST_P(TwoEndPicker, OnOk) {
  const PairCase& c = GetParam();
  TypePicker picker(picks::twoEndSetup(false, c.summed), TypeGroup{"2", "1", "40", "0"}, TypeGroup{"3", "", "", "0.3"},
                    QStringLiteral("大梁 上端定着"));
  picker.show();
  // QApplication::focusWidget() reports only a widget of the active window, so the focus check
  // after a refusal needs the picker to be active.
  QApplication::setActiveWindow(&picker);
  const int rows[] = {c.row1, c.row2};
  const char* texts[] = {c.text1, c.text2};
  for (int g = 0; g < 2; ++g) {
    // The row has to be chosen before the text is set, because chosenBox() follows the chosen row.
    // With row -1 there is no box to fill, and the guard on the next line skips the text.
    picker.rows(g).options->setIndex(rows[g]);
    if (ui::TextBox* b = picker.rows(g).chosenBox()) b->setText(QString::fromUtf8(texts[g]));
  }
  ui::ScriptedMessages messages;
  // Queued before the click, since the message comes up while the click is still being handled.
  if (*c.message) messages.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(messages.verify()) << messages.report();
  if (*c.message) {
    // Neither group is given back while one is refused.
    EXPECT_FALSE(picker.chosenPair());
    EXPECT_EQ(QApplication::focusWidget(), picker.rows(c.refusedGroup).chosenBox());
    return;
  }
  // Asserted, not just expected, because the lines below dereference the optional.
  ASSERT_TRUE(picker.chosenPair());
  EXPECT_EQ(shown(picker.chosenPair()->first), c.first);
  EXPECT_EQ(shown(picker.chosenPair()->second), c.second);
}

// In "both", row 0 with "3" gives "S3" and row 2 with "1.5" gives "1.50m", padded to two decimals.
// Several refusals sit in the second group behind a valid first one, which shows that a good first
// group is held back too. "second_none" shows that a group with no row chosen is accepted and
// comes back as none, and that a multiple of 0 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoEndPicker,
    testing::Values(PairCase{"both", false, 0, 2, "3", "1.5", "", 0, "S3", "1.50m"},
                    PairCase{"second_symbol_0", false, 1, 0, "25", "0", "記号入力が不正です", 1, "", ""},
                    PairCase{"second_symbol_0_summed", true, 1, 0, "25", "0", "", 0, "25d", "S0"},
                    PairCase{"first_empty_symbol", false, 0, 2, "", "0.5", "記号入力が不正です", 0, "", ""},
                    PairCase{"second_length_10", false, 0, 2, "2", "10.0", "長さ入力が不正です", 1, "", ""},
                    PairCase{"second_dot", false, 0, 2, "2", ".", "長さ入力が不正です", 1, "", ""},
                    PairCase{"second_none", false, 1, -1, "0", "", "", 0, "0d", "none"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first end holds a symbol and the second a multiple, so only Text1 and Text5 take part. Enter
// runs Text1, Text5, ＯＫ; Shift+Enter runs back from Text5 to Text1 and on to キャンセル.
TEST(TwoEndPickerKeys, EnterGoesToTheChosenBoxOfTheOtherEnd) {
  TypePicker picker(picks::twoEndSetup(false, false), TypeGroup{"1", "2", "", ""}, TypeGroup{"2", "", "35", ""},
                    QStringLiteral("大梁 上端定着"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  EXPECT_EQ(picker.objectName(), QStringLiteral("Frm_K3_S10"));
  EXPECT_EQ(picker.rows(1).multiple->objectName(), QStringLiteral("Text5"));
  picker.Text1->setFocus();
  QTest::keyClick(picker.Text1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), picker.rows(1).multiple);
  QTest::keyClick(picker.rows(1).multiple, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), picker.Text1);
  QTest::keyClick(picker.Text1, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), picker.Command2);
  // The walk backwards ended on キャンセル, so the focus is put back by hand before the last step
  // forward is tried.
  picker.rows(1).multiple->setFocus();
  QTest::keyClick(picker.rows(1).multiple, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), picker.Command1);
  tests::saveScreenshot(picker, "Frm_K3_S10");
}

TEST(ExtraLengthPicker, ARoundBarRuleChangedAloneLeavesTheDeformedRuleAsItWas) {
  // A stored symbol type chooses nothing: the extra lengths are a multiple or a length.
  TypePicker picker(picks::extraLengthSetup(false), TypeGroup{"2", "", "30", "0"}, TypeGroup{"1", "2", "20", "0"},
                    QStringLiteral("大梁 上端余長 一段筋"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  // The index stays the type number less one although the symbol row is hidden here: type "2" is
  // index 1, and choosing index 2 below gives back type "3".
  EXPECT_EQ(picker.rows(0).options->index(), 1);
  EXPECT_EQ(picker.rows(1).options->index(), -1);
  EXPECT_TRUE(picker.Text1->isHidden());
  EXPECT_EQ(picker.rows(1).length->objectName(), QStringLiteral("Text4"));
  // Nothing chosen in the round-bar group: Enter stays where it is.
  picker.Text2->setFocus();
  QTest::keyClick(picker.Text2, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), picker.Text2);
  picker.rows(1).options->setIndex(2);
  picker.rows(1).length->setText(QStringLiteral("1.5"));
  picker.Command1->click();
  ASSERT_TRUE(picker.chosenPair());
  // The untouched group comes back through its boxes, so its stored length "0" returns as "0.00"
  // while type and multiple are as they were.
  EXPECT_EQ(*picker.chosenPair()->first, (TypeGroup{"2", "", "30", "0.00"}));
  ASSERT_TRUE(picker.chosenPair()->second);
  EXPECT_EQ(picker.chosenPair()->second->type, "3");
  EXPECT_EQ(picker.chosenPair()->second->symbol, "");  // given back empty
  EXPECT_EQ(picker.chosenPair()->second->length, "1.50");
  tests::saveScreenshot(picker, "Frm_K3_S2");
}

// Nothing is typed: the stored length "10" is itself refused on ＯＫ, although the first group's
// multiple of 30 would pass. A stored value therefore gets no exemption from the check.
TEST(ExtraLengthPicker, TheRoundBarLengthIsCheckedBeforeAnythingIsGiven) {
  TypePicker picker(picks::extraLengthSetup(true), TypeGroup{"2", "", "30", "0"}, TypeGroup{"3", "", "", "10"},
                    QStringLiteral("大梁 上端余長 一段筋"));
  EXPECT_EQ(picker.objectName(), QStringLiteral("Frm_K3M_S2"));
  ui::ScriptedMessages messages;
  messages.expect({QStringLiteral("確認"), QStringLiteral("長さ入力が不正です"), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_FALSE(picker.chosenPair());
}

// One press of ＯＫ on the single-group centre-bar picker. The stored values are the whole input,
// and a refused case has the display "none".
struct CentreCase {
  const char* name;
  const char* storedType;
  const char *multiple, *length;
  const char* message;
  const char* display;
};
std::ostream& operator<<(std::ostream& os, const CentreCase& c) { return os << c.name; }
class CentreBarPicker : public testing::TestWithParam<CentreCase> {};

// The test chooses no row itself, so the stored type alone decides which box is checked. A type
// that matches no offered kind is handled as a length.
TEST_P(CentreBarPicker, OnOk) {
  const CentreCase& c = GetParam();
  // The symbol is always stored as "3", so that the check at the end can see it dropped from the
  // group given back.
  TypePicker picker(picks::centreBarSetup(false), TypeGroup{c.storedType, "3", c.multiple, c.length},
                    QStringLiteral("大梁 下端余長 ｾﾝﾀｰ筋"));
  ui::ScriptedMessages messages;
  if (*c.message) messages.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(shown(picker.chosen()), c.display);
  if (*c.message) {
    EXPECT_EQ(picker.options->index(), 2);  // the length row chosen for the mend
  }
  if (picker.chosen()) {
    EXPECT_EQ(picker.chosen()->symbol, "");
  }
}

// "none_length" and "symbol_as_none" show the fallback to a length: types "" and "1" both end as a
// length, "0.25" giving "0.25m". With the length empty as well, the same path ends in the length
// message.
INSTANTIATE_TEST_SUITE_P(Cases, CentreBarPicker,
                         testing::Values(CentreCase{"multiple", "2", "15", "", "", "15d"},
                                         CentreCase{"length", "3", "", "9.99", "", "9.99m"},
                                         CentreCase{"none_empty", "", "", "", "長さ入力が不正です", "none"},
                                         CentreCase{"none_length", "", "", "0.5", "", "0.50m"},
                                         CentreCase{"symbol_as_none", "1", "", "0.25", "", "0.25m"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The master edition is built with one group only; option(1), the multiple's row, carries the name
// Option2, so the option names run one ahead of the indexes.
TEST(CentreBarPicker, NumbersItsBoxesFromTwo) {
  TypePicker picker(picks::centreBarSetup(true), TypeGroup{"2", "", "15", "0"}, QStringLiteral("小梁 上端余長 ｾﾝﾀｰ筋"));
  EXPECT_EQ(picker.objectName(), QStringLiteral("Frm_K3M_S9"));
  EXPECT_EQ(picker.Text2->objectName(), QStringLiteral("Text2"));
  EXPECT_EQ(picker.Text3->objectName(), QStringLiteral("Text3"));
  EXPECT_EQ(picker.findChild<QRadioButton*>(QStringLiteral("Option2")), picker.options->option(1));
  tests::saveScreenshot(picker, "Frm_K3_S9");
}

// The project editions of the pickers and dialogs let an open error list fall behind them while
// they are up and put it back on top when they go; the master copies leave it alone.
struct ErrorListCase {
  std::string name;
  // Builds the dialog when the test calls it. googletest collects the cases before the tests run,
  // when a widget could not yet be made, and the test must have its listener in place before the
  // constructor runs.
  std::function<std::unique_ptr<QDialog>()> make;
  bool master;
};
std::ostream& operator<<(std::ostream& os, const ErrorListCase& c) { return os << c.name; }
class ErrorListOrder : public testing::TestWithParam<ErrorListCase> {};

// Records the numbers sent to the error list's order hook over one dialog's life. The dialog is
// never shown, so its construction and destruction alone must send them.
TEST_P(ErrorListOrder, FallsBehindTheProjectEditionsOnly) {
  const ErrorListCase& c = GetParam();
  std::vector<int> calls;
  // Installed before the dialog is made, because the first call already comes from the
  // constructor.
  estimator::shell::codingsheet::setErrListZOrder([&calls](int n) { calls.push_back(n); });
  // 1 is sent when a project edition is made and 0 when it is destroyed; a master edition sends
  // nothing at either point.
  const std::vector<int> none, up{1}, upAndDown{1, 0};
  {
    // Owned by the inner block, so the dialog is destroyed at its closing brace and the second
    // check sees the call its destruction makes.
    const std::unique_ptr<QDialog> dialog = c.make();
    EXPECT_EQ(calls, c.master ? none : up);
  }
  EXPECT_EQ(calls, c.master ? none : upAndDown);
  // The hook holds a reference to the local vector, so it is replaced with an empty one before
  // that vector goes out of scope; a later dialog would otherwise write into a dead object.
  estimator::shell::codingsheet::setErrListZOrder({});
}

// Lists eleven dialogs for each edition, twenty-two cases in all. The lambdas capture by value
// because they run long after g and the loop variable are gone.
std::vector<ErrorListCase> errorListCases() {
  namespace ss = estimator::standards::screens;
  const TypeGroup g{"2", "", "40", "0"};
  std::vector<ErrorListCase> out;
  for (const bool master : {false, true}) {
    const std::string m = master ? "_master" : "";
    out.push_back({"one_end", [=] { return std::make_unique<TypePicker>(ss::oneEndSetup(master, false), g, QString()); }, master});
    out.push_back({"two_end", [=] { return std::make_unique<TypePicker>(ss::twoEndSetup(master, false), g, g, QString()); }, master});
    out.push_back({"extra_length", [=] { return std::make_unique<TypePicker>(ss::extraLengthSetup(master), g, g, QString()); }, master});
    out.push_back({"centre_bar", [=] { return std::make_unique<TypePicker>(ss::centreBarSetup(master), g, QString()); }, master});
    out.push_back({"column", [=] { return std::make_unique<TypePicker>(ss::columnTypeSpec(0, master), g, QString()); }, master});
    out.push_back({"head_foot", [=] { return std::make_unique<ss::HeadFootPicker>(std::nullopt, master); }, master});
    out.push_back({"hanger_bars", [=] { return std::unique_ptr<QDialog>(ss::hangerBarsPicker(master, std::nullopt)); }, master});
    out.push_back({"haunch_type", [=] { return std::make_unique<ss::HaunchTypePicker>(master); }, master});
    out.push_back({"stirrup", [=] { return std::make_unique<ss::Frm_K3_S8>(nullptr, master); }, master});
    out.push_back({"and_length", [=] { return std::make_unique<ss::AndLengthPicker>(master, 0, g, QString()); }, master});
    out.push_back({"end_bars", [=] {
                     // This dialog takes no master flag; it learns its edition from the target
                     // inside the host.
                     ss::PageHost host{nullptr, master ? estimator::standards::StandardsTarget::master(0, 0)
                                                       : estimator::standards::StandardsTarget::project()};
                     return std::make_unique<ss::ContinuousEndBarDialog>(host);
                   },
                   master});
    // Adds the suffix to the eleven cases just pushed. The 11 must match the number of push_back
    // calls above: with twelve, the first would be missed, "one_end" would appear twice, and
    // googletest does not accept duplicate test names.
    for (std::size_t i = out.size() - 11; i < out.size(); ++i) out[i].name += m;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pickers, ErrorListOrder, testing::ValuesIn(errorListCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

namespace ss = estimator::standards::screens;

// The beam pickers of both editions stand on light green.
struct GreenCase {
  std::string name;
  // A factory for the same reason as in ErrorListCase: the widget can only be made once the test
  // runs.
  std::function<std::unique_ptr<QDialog>()> make;
};
std::ostream& operator<<(std::ostream& os, const GreenCase& c) { return os << c.name; }
class BeamPickerBackground : public testing::TestWithParam<GreenCase> {};

TEST_P(BeamPickerBackground, IsLightGreen) {
  const std::unique_ptr<QDialog> dialog = GetParam().make();
  dialog->show();
  // Auto-fill is checked beside the palette, since the palette only names the colour and this flag
  // has the widget paint it.
  EXPECT_TRUE(dialog->autoFillBackground());
  EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(192, 255, 192));
  // The suffix keeps these images apart from those that other tests save under the bare form name.
  tests::saveScreenshot(*dialog, dialog->objectName() + QStringLiteral("_green"));
}

// Six pickers in both editions. The suffix is joined to each name as it is pushed, so a picker can
// be added here without changing a count. The edition itself is not kept, as the expected colour
// is the same for both.
std::vector<GreenCase> greenCases() {
  const TypeGroup g{"2", "", "40", "0"};
  std::vector<GreenCase> out;
  for (const bool master : {false, true}) {
    const std::string m = master ? "_master" : "";
    out.push_back({"one_end" + m, [=] { return std::make_unique<TypePicker>(ss::oneEndSetup(master, false), g, QString()); }});
    out.push_back({"two_end" + m, [=] { return std::make_unique<TypePicker>(ss::twoEndSetup(master, false), g, g, QString()); }});
    out.push_back({"extra_length" + m, [=] { return std::make_unique<TypePicker>(ss::extraLengthSetup(master), g, g, QString()); }});
    out.push_back({"centre_bar" + m, [=] { return std::make_unique<TypePicker>(ss::centreBarSetup(master), g, QString()); }});
    out.push_back({"hanger_bars" + m, [=] { return std::unique_ptr<QDialog>(ss::hangerBarsPicker(master, std::nullopt)); }});
    out.push_back({"haunch_type" + m, [=] { return std::make_unique<ss::HaunchTypePicker>(master); }});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pickers, BeamPickerBackground, testing::ValuesIn(greenCases()),
                         [](const auto& info) { return info.param.name; });

// Enter on a focused ＯＫ confirms, on a focused キャンセル closes without giving anything back.
struct ButtonEnterCase {
  const char* name;
  bool twoGroups;
  bool onOk;
  // Expected twice over: in the dialog's result code and in whether a value is given back.
  bool accepted;
};
std::ostream& operator<<(std::ostream& os, const ButtonEnterCase& c) { return os << c.name; }
class PickerButtonsOnEnter : public testing::TestWithParam<ButtonEnterCase> {};

TEST_P(PickerButtonsOnEnter, PressTheFocusedButton) {
  const ButtonEnterCase& c = GetParam();
  // The length is empty, yet ＯＫ accepts the group: type "2" chooses the multiple's row, and only
  // the chosen row's box is checked.
  const TypeGroup g{"2", "", "35", ""};
  std::unique_ptr<TypePicker> picker =
      c.twoGroups ? std::make_unique<TypePicker>(ss::extraLengthSetup(false), g, g, QStringLiteral("大梁 上端余長 一段筋"))
                  : std::make_unique<TypePicker>(ss::oneEndSetup(false, false), TypeGroup{"1", "2", "", ""}, QStringLiteral("x"));
  picker->show();
  QApplication::setActiveWindow(picker.get());
  QPushButton* button = c.onOk ? picker->Command1 : picker->Command2;
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(picker->result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
  // A two-group picker answers through chosenPair() and a one-group picker through chosen(), so
  // the check follows the setup. The one-end case stores symbol "2", hence "S2".
  if (c.twoGroups) EXPECT_EQ(picker->chosenPair().has_value(), c.accepted);
  else EXPECT_EQ(shown(picker->chosen()), c.accepted ? "S2" : "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerButtonsOnEnter,
                         testing::Values(ButtonEnterCase{"one_end_ok", false, true, true},
                                         ButtonEnterCase{"one_end_cancel", false, false, false},
                                         ButtonEnterCase{"extra_length_ok", true, true, true},
                                         ButtonEnterCase{"extra_length_cancel", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The horizontal end's length is given back as typed; the terminal end's shows "0.00".
TEST(TwoEndPickerLengths, TheHorizontalLengthIsGivenBackAsTyped) {
  TypePicker picker(picks::twoEndSetup(false, false), TypeGroup{"3", "", "", "0.5"}, TypeGroup{"3", "", "", "0.3"},
                    QStringLiteral("大梁 上端定着"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  ui::TextBox* horizontal = picker.rows(1).length;
  EXPECT_EQ(horizontal->objectName(), QStringLiteral("Text6"));
  horizontal->setFocus();
  horizontal->setText(QStringLiteral(".555"));
  // Moving the focus away is what would reformat the box just left; the horizontal box must come
  // through it with ".555" unchanged.
  picker.Text3->setFocus();
  EXPECT_EQ(horizontal->text(), QStringLiteral(".555"));
  picker.Text3->setText(QStringLiteral(".555"));
  // The same move in the other direction: leaving Text3 does reformat, and .555 is rounded to
  // "0.56".
  horizontal->setFocus();
  EXPECT_EQ(picker.Text3->text(), QStringLiteral("0.56"));
  picker.Command1->click();
  ASSERT_TRUE(picker.chosenPair());
  ASSERT_TRUE(picker.chosenPair()->second);
  // The group carries the text of the box, so the two ends give back different strings for the
  // same typed number.
  EXPECT_EQ(picker.chosenPair()->second->length, ".555");
  EXPECT_EQ(picker.chosenPair()->first->length, "0.56");
}

}  // namespace
