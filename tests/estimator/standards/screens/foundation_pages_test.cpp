// The foundation standards menu of the project edition (lock 8, 基準(&S) and btnB0 disabled while
// a page is open) and its four pages, on a row copied from the first master standard as a new
// project gets it: each closes unchanged on that row; their choices, checks and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "estimator/standards/foundation/screens/foundation_pages.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using estimator::standards::TypeGroup;
using estimator::standards::foundation::screens::FoundationBarSettingsPage;
using estimator::standards::foundation::screens::FoundationSlopePage;
using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::OptionRows;
using estimator::standards::screens::StandardsMenu;
using estimator::standards::screens::StandardsPage;

// Fixture for pages that edit 基礎基準. One copied row is enough here, as the tests below read and
// write no other standards table.
class FoundationPages : public tests::StandardsPages {
 protected:
  FoundationPages()
      : StandardsPages("基礎基準", "Com_K1_Click", "Frm_KK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          sc::copyOneRowTable(job, sc::foundationStandards(), 0);
        }) {}
};

// The lock must outlast the page: the page is closed first, and the holder is looked at again only
// after the menu has closed too.
TEST_F(FoundationPages, TheMenuHoldsLockEightAndDisablesTheFoundationButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("基礎基準メニュー"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command8"));
  EXPECT_EQ(lockHolder("基礎基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 4);
  tests::saveScreenshot(*menu, "Frm_KK_Menu");
  auto* page = open<ChoicePage>(2, "Frm_KK_M3");
  ASSERT_TRUE(page);
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnB0:0"}));
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  // The page was opened from button 2, so the focus must return there and not to the first button.
  EXPECT_EQ(QApplication::focusWidget(), menu->button(2));
  menu->requestClose();
  settle();
  menu = nullptr;
  EXPECT_EQ(lockHolder("基礎基準"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"K1:1", "K1:0"}));
}

// The parameter is the index of the menu button whose page is opened, left untouched and closed.
class FoundationFresh : public FoundationPages, public testing::WithParamInterface<int> {};

TEST_P(FoundationFresh, ClosesUnchanged) {
  ASSERT_TRUE(menu);
  const auto before = row();
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

// Range() leaves out its end, so this gives 0 to 3, the four buttons counted in the menu test.
INSTANTIATE_TEST_SUITE_P(Buttons, FoundationFresh, testing::Range(0, 4));

TEST_F(FoundationPages, BaseHooksShowEachFramesChoiceAndKeepAnUnchosenOne) {
  set("ベースフックタイプ", "2");
  set("ベースフック立上り", "NULL");
  auto* page = open<ChoicePage>(1, "Frm_KK_M2");
  ASSERT_TRUE(page);
  // The stored type 2 is row 1, as rows count from 0. A null belongs to no row and gives -1.
  EXPECT_EQ(page->options(0)->index(), 1);
  EXPECT_EQ(page->options(1)->index(), -1);
  // Of the first frame's labels, the one at row 0 must have the colour of a row not chosen and the
  // one at row 1 that of the chosen row.
  EXPECT_EQ(page->label(0)->palette().color(QPalette::WindowText), OptionRows::labelColour(false));
  EXPECT_EQ(page->label(1)->palette().color(QPalette::WindowText), OptionRows::labelColour(true));
  EXPECT_EQ(page->label(2)->text(), QStringLiteral("D16以上にフックをつける"));
  tests::saveScreenshot(*page, "Frm_KK_M2");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("ベースフックタイプ"), "2");
  // The null is kept as a null, since nothing was chosen in that frame.
  EXPECT_EQ(stored("ベースフック立上り"), "Null");
}

TEST_F(FoundationPages, BarSettingsShowTheGroupsAndWriteAPickedOne) {
  set("巾止継手タイプ", "2");
  set("梁腹筋継手タイプ", "NULL");
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1[0]->text(), "S1");
  // Type 2, set above for this group, shows the multiple with a d; a null type shows nothing.
  EXPECT_EQ(page->Text1[2]->text(), "40d");
  EXPECT_EQ(page->Text1[7]->text(), "");
  EXPECT_EQ(page->txtCorHokyoukinTei1->text(), "S2");
  tests::saveScreenshot(*page, "Frm_KK_M1");
  ui::ScriptedDialogs dialogs;
  // The picker answers are used in the order scripted: the double click on box 4 gets the length
  // group, and F1 on box 5 gets the cancelled one.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"3", "1", "40", "0.75"}));
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  QTest::mouseDClick(page->Text1[4], Qt::LeftButton);
  page->Text1[5]->setFocus();
  QTest::keyClick(page->Text1[5], Qt::Key_F1);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[4]->text(), "0.75m");
  // A cancelled picker must leave the group as it was.
  EXPECT_EQ(page->Text1[5]->text(), "S1");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("地中梁上定着タイプ"), "3");
  EXPECT_EQ(stored("地中梁上定着長さ"), "0.75");
  // A null type of a bar group is written back as 0, unlike the null choice on the base hook page,
  // which stays null.
  EXPECT_EQ(stored("梁腹筋継手タイプ"), "0");
}

TEST_F(FoundationPages, BarSettingsRingRunsInTheOrderOfTheBars) {
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  page->Text1[0]->setFocus();
  QTest::keyClick(page->Text1[0], Qt::Key_Return);
  // The ring does not follow the indices: box 0 is followed by box 3.
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[3]);
  page->Text1[0]->setFocus();
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  // Going back from the first box leads to the second corner box, the last stop of the ring; Enter
  // there returns to box 0.
  EXPECT_EQ(QApplication::focusWidget(), page->txtCorHokyoukinTei2);
  QTest::keyClick(page->txtCorHokyoukinTei2, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[0]);
  page->txtCorHokyoukinTei1->setFocus();
  // With the old value selected, the first key typed replaces it, so the result below comes from
  // these keys alone.
  page->txtCorHokyoukinTei1->selectAll();
  {
    ui::ScriptedMessages said;
    said.expect({QStringLiteral("確認"), QStringLiteral("「x」は入力できません。")});
    // Exactly one refusal is expected, for the x. The 3 and the 5 stay, and the d is taken and
    // turned into a capital, which leaves 35D.
    QTest::keyClicks(page->txtCorHokyoukinTei1, "3x5d");
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(page->txtCorHokyoukinTei1->text(), "35D");
  EXPECT_TRUE(closeWith(page, ""));
}

// A length group shows its length to two decimals as the picker's length box does, halves away
// from zero.
TEST_F(FoundationPages, BarSettingsShowALengthRoundedAsThePickerShowsIt) {
  struct Case {
    const char* group;
    const char* stored;
    const char* shown;
  };
  // 0.125 is an exact half and must give 0.13, where rounding to even would give 0.12. The double
  // nearest to 1.005 lies slightly below it, so rounding the binary value would give 1.00; the
  // expected 1.01 needs the decimal value. 0.124 is below the half and goes down.
  const Case cases[] = {{"ベース継手", "0.125", "0.13m"}, {"ハカマ継手", "1.005", "1.01m"}, {"巾止継手", "2.345", "2.35m"},
                        {"ベース梁下定着", "0.75", "0.75m"}, {"地中梁上定着", "0.124", "0.12m"}};
  for (const Case& c : cases) {
    set((std::string(c.group) + "タイプ").c_str(), "3");
    set((std::string(c.group) + "長さ").c_str(), c.stored);
  }
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  // The index serves both lists, so the groups in cases must stand in the order of the boxes on
  // the page.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(page->Text1[i]->text().toStdString(), cases[i].shown) << cases[i].stored;
  EXPECT_TRUE(closeWith(page, ""));
}

// A group shows only the symbol, the multiple or the length its picker offers: any other stored
// type (half the column width, a damaged value) shows nothing and is written back as stored.
TEST_F(FoundationPages, BarSettingsShowNothingForATypeThePickerDoesNotOffer) {
  struct Case {
    const char* group;
    const char* type;
    const char* shown;
  };
  // All four groups get the multiple 40, so an empty box is due to the type and not to a missing
  // value. The last group, with type 2, shows that the same 40 does appear when the type asks for
  // it.
  const Case cases[] = {{"ベース継手", "4", ""}, {"ハカマ継手", "7", ""}, {"巾止継手", "0", ""},
                        {"ベース梁下定着", "2", "40d"}};
  for (const Case& c : cases) {
    set((std::string(c.group) + "タイプ").c_str(), c.type);
    set((std::string(c.group) + "径倍").c_str(), "40");
  }
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(page->Text1[i]->text().toStdString(), cases[i].shown) << cases[i].type;
  EXPECT_TRUE(closeWith(page, ""));
  // Closing must not tidy the unknown types away: 4, 7 and 0 are expected back unchanged, and so
  // is the 2.
  for (const Case& c : cases) EXPECT_EQ(stored((std::string(c.group) + "タイプ").c_str()), c.type) << c.group;
}

// The corner boxes take plain digits only: full-width ones pasted in are dropped; pasted over the
// value, a text they take nothing of leaves the value as it was (none below), as keys refused
// would.
TEST_F(FoundationPages, CornerBoxesDropFullWidthDigits) {
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  struct Case {
    const char* text;
    const char* kept;  // none: the value as it was
  };
  // The first text has nothing the box takes, so the old value stays. The second loses its
  // full-width 2 and becomes 1D. The third is plain throughout and has its d made a capital.
  for (const Case& c : {Case{"１２", nullptr}, Case{"1２D", "1D"}, Case{"35d", "35D"}}) {
    ui::ScriptedMessages said;  // a refused character is said; the words are the box's own
    // Read anew for each case, as the previous paste may have changed the value.
    const std::string before = page->txtCorHokyoukinTei1->text().toStdString();
    if (!c.kept) {
      // If the box started empty, an unchanged value could not be told from one that was wiped.
      ASSERT_FALSE(before.empty()) << "a value to keep";
    }
    pasteOver(page->txtCorHokyoukinTei1, c.text);
    EXPECT_EQ(page->txtCorHokyoukinTei1->text().toStdString(), c.kept ? c.kept : before) << c.text;
  }
  page->txtCorHokyoukinTei1->selectAll();
  QTest::keyClicks(page->txtCorHokyoukinTei1, "S2");  // typed on after the refusal: nothing to ask
  EXPECT_TRUE(closeWith(page, ""));
}

// Both corner boxes are filled at once, and refusedBox tells which of them the close must stop at.
struct CornerCase {
  const char* name;
  const char* first;
  const char* second;
  int refusedBox;  // 0 none, 1 or 2
};
std::ostream& operator<<(std::ostream& os, const CornerCase& c) { return os << c.name; }
class CornerChecks : public FoundationPages, public testing::WithParamInterface<CornerCase> {};

TEST_P(CornerChecks, OfBothBoxes) {
  const CornerCase& c = GetParam();
  auto* page = open<FoundationBarSettingsPage>(0, "Frm_KK_M1");
  ASSERT_TRUE(page);
  page->txtCorHokyoukinTei1->setText(QString::fromUtf8(c.first));
  page->txtCorHokyoukinTei2->setText(QString::fromUtf8(c.second));
  // Each box has its own wording, because the first takes symbols and multiples as well as
  // numbers, while the second takes numbers only.
  const char* message = c.refusedBox == 1   ? "コーナー補強定着は S1～S4、1D～99D、または数値で入力してください。"
                        : c.refusedBox == 2 ? "コーナー補強定着は 0～9999 で入力してください。"
                                            : "";
  QWidget* field = c.refusedBox == 1 ? page->txtCorHokyoukinTei1 : c.refusedBox == 2 ? page->txtCorHokyoukinTei2 : nullptr;
  const bool closed = closeWith(page, message, field);
  EXPECT_EQ(closed, c.refusedBox == 0);
  if (closed) {
    // An empty first box is stored as 0.
    EXPECT_EQ(stored("コーナー定着1"), *c.first ? c.first : "0");
  } else {
    // S2 is the value from the copied row, so a refused close has written nothing, even where only
    // the second box was wrong.
    EXPECT_EQ(stored("コーナー定着1"), "S2");
    page->txtCorHokyoukinTei1->setText("S2");
    page->txtCorHokyoukinTei2->setText("0");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// In both_bad each box has a fault and the first one is named, which fixes the order of the
// checks. second_leading_0 has a valid first box, so the second check is reached. 9999 is the top
// of the second box's range and passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerChecks,
    testing::Values(CornerCase{"S4", "S4", "0", 0}, CornerCase{"d99", "99D", "0", 0}, CornerCase{"zero", "0", "9999", 0},
                    CornerCase{"mm999", "999", "0", 0}, CornerCase{"empty_is_0", "", "", 0},
                    CornerCase{"S5", "S5", "0", 1}, CornerCase{"d0", "0D", "0", 1}, CornerCase{"D", "D", "0", 1},
                    CornerCase{"leading_0", "05", "0", 1}, CornerCase{"D_inside", "1D2", "0", 1},
                    CornerCase{"second_leading_0", "S2", "0100", 2}, CornerCase{"both_bad", "S5", "0100", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  const char* t1;
  const char* t2;
  const char* message;
  // Read only where a message is expected; the passing case carries 0.
  int field;  // 1 or 2
};
std::ostream& operator<<(std::ostream& os, const SlopeCase& c) { return os << c.name; }
class SlopeChecks : public FoundationPages, public testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeChecks, InOrder) {
  const SlopeCase& c = GetParam();
  auto* page = open<FoundationSlopePage>(3, "Frm_KK_M4");
  ASSERT_TRUE(page);
  page->Text1->setText(QString::fromUtf8(c.t1));
  page->Text2->setText(QString::fromUtf8(c.t2));
  // This page's refusals come under the error title and with the critical icon, so both are given
  // here in place of closeWith()'s defaults.
  const bool closed = closeWith(page, c.message, *c.message ? (c.field == 1 ? page->Text1 : page->Text2) : nullptr,
                                QStringLiteral("入力エラー"), ui::Icon::Critical);
  EXPECT_EQ(closed, !*c.message);
  if (!closed) {
    // 3 is the gradient of the copied row, untouched by a refused close.
    EXPECT_EQ(stored("勾配1"), "3");
    page->Text1->setText("3");
    page->Text2->setText("10");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// Both ends of the range, 1 and 99, pass. Zero and an empty box share one message, while a text
// that is no number has another. With both boxes empty the first is named, so the boxes are
// checked from first to second.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeChecks,
    testing::Values(SlopeCase{"bounds_pass", "1", "99", "", 0},
                    SlopeCase{"second_empty", "3", "", "１以上を入力してください", 2},
                    SlopeCase{"first_zero", "0", "10", "１以上を入力してください", 1},
                    SlopeCase{"first_empty_before_second", "", "", "１以上を入力してください", 1},
                    SlopeCase{"not_a_number", "1.2.3", "10", "正しく入力してください", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoundationPages, SlopeOpensOnANullGradientAndDemandsOne) {
  set("勾配1", "NULL");
  auto* page = open<FoundationSlopePage>(3, "Frm_KK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1->text(), "");
  EXPECT_EQ(page->Text2->text(), "10");
  // The box needs the focus first, because it is losing the focus that formats the text: 07
  // becomes 7.
  page->Text1->setFocus();
  page->Text1->setText("07");
  page->Text2->setFocus();  // leaving formats "#0"
  EXPECT_EQ(page->Text1->text(), "7");
  QTest::keyClicks(page->Text2, "123");
  // The length is compared and not the text, so the check holds whether the keys replace the 10 or
  // follow it. Of three digits typed, the box must end with two characters.
  EXPECT_EQ(page->Text2->text().size(), 2);
  page->Text2->setText("10");
  tests::saveScreenshot(*page, "Frm_KK_M4");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("勾配1"), "7");
}

}  // namespace

namespace {

using estimator::standards::screens::TypePicker;
using estimator::standards::screens::TypePickerSetup;

// The one-end picker the foundation groups open: symbol 0 or none only while anchorages are
// summed, 柱巾/2 only where the caller offers it, and nothing chosen writes nothing.
struct OneEndCase {
  const char* name;
  // summed lets the picker take a symbol of 0 or none; halfWidth makes it offer the fourth option.
  bool summed, halfWidth;
  const char* storedType;
  int row;  // chosen before ＯＫ; -2 keeps the stored type's
  const char* symbol;
  // Where a message is expected, display is null as well, because a refused ＯＫ must not leave a
  // result behind.
  const char* message;  // "" = no message
  const char* display;  // nullptr: nothing written
};
std::ostream& operator<<(std::ostream& os, const OneEndCase& c) { return os << c.name; }
class OneEndPicker : public FoundationPages, public testing::WithParamInterface<OneEndCase> {};

TEST_P(OneEndPicker, OnOk) {
  const OneEndCase& c = GetParam();
  TypePickerSetup setup{QStringLiteral("Frm_K3_S1")};
  setup.symbolZeroAllowed = c.summed;
  setup.halfWidth = c.halfWidth;
  TypePicker picker(setup, TypeGroup{c.storedType, "", "40", "0"}, QStringLiteral("梁腹筋 定着"));
  // The picker has to be shown before its fourth option is looked at: in Qt, isVisible() is false
  // for any child of a hidden window.
  picker.show();
  QApplication::setActiveWindow(&picker);
  EXPECT_EQ(picker.options->option(3)->isVisible(), c.halfWidth);
  // -1 is a choice of its own here, namely no row, so the value for leaving the picker alone has
  // to be -2.
  if (c.row != -2) picker.options->setIndex(c.row);
  picker.Text1->setText(QString::fromUtf8(c.symbol));
  ui::ScriptedMessages shown;
  if (*c.message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  // Stops the test on a mismatch, since the next step reads the result and an empty optional must
  // not be dereferenced.
  ASSERT_EQ(picker.chosen().has_value(), c.display != nullptr);
  if (c.display) {
    EXPECT_EQ(estimator::standards::displayText(*picker.chosen()), c.display);
  }
}

// With anchorages summed a symbol 0 is a symbol of its own: shown as 0 when the picker opens on
// it, kept when typed and left, and given back as S0.
TEST_F(FoundationPages, SummedPickerKeepsASymbolZero) {
  // The group comes in with type 1 and symbol 0, so the zero has to survive three steps: opening,
  // typing and leaving, and ＯＫ.
  TypePicker picker(estimator::standards::screens::oneEndSetup(false, true, false), TypeGroup{"1", "0", "40", "0"},
                    QStringLiteral("ベース筋 継手"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  EXPECT_EQ(picker.Text1->text(), QStringLiteral("0"));
  picker.Text1->setFocus();
  picker.Text1->selectAll();
  QTest::keyClicks(picker.Text1, "0");
  // Moving the focus runs what the box does on being left; a box that treated 0 as empty would
  // lose it here.
  picker.Command1->setFocus();  // leaving the box
  EXPECT_EQ(picker.Text1->text(), QStringLiteral("0"));
  picker.Command1->click();
  ASSERT_TRUE(picker.chosen());
  EXPECT_EQ(picker.chosen()->symbol, "0");
  EXPECT_EQ(estimator::standards::displayText(*picker.chosen()), "S0");
}

// The zero and empty pairs differ only in summed: without it both are refused, with it 0 gives S0
// and an empty symbol gives a group that shows nothing. The last two start from type 4 and leave
// the row alone: where the option is offered the group comes back as 柱巾/2, otherwise no row is
// chosen and ＯＫ gives nothing, without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneEndPicker,
    testing::Values(OneEndCase{"zero_refused", false, false, "1", 0, "0", "記号入力が不正です", nullptr},
                    OneEndCase{"empty_refused", false, false, "1", 0, "", "記号入力が不正です", nullptr},
                    OneEndCase{"zero_summed", true, false, "1", 0, "0", "", "S0"},
                    OneEndCase{"empty_summed", true, false, "1", 0, "", "", ""},
                    OneEndCase{"nothing_chosen", false, false, "", -1, "2", "", nullptr},
                    OneEndCase{"half_width", false, true, "4", -2, "", "", "柱巾/2"},
                    OneEndCase{"half_width_not_offered", false, false, "4", -2, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
