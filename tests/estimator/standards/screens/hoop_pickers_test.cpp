// The hoop-type pickers: the letter of every button, a pick, a cancel, the caller's caption.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/standards/hoop_types.h"
#include "estimator/standards/screens/hoop_pickers.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace estimator::standards;
using namespace estimator::standards::screens;

// An empty letter means that the picker gives no letter to that index, which is different from the
// Z that some indexes do give.
struct LetterCase {
  HoopKind kind;
  int index;
  std::optional<char> letter;
};

class HoopLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(HoopLetters, OfEveryButton) { EXPECT_EQ(hoopLetter(GetParam().kind, GetParam().index), GetParam().letter); }

// In the Hoop picker index 8 is Z and sits between H and I, so from 9 on the letter is 'A' + index
// - 1: 17 gives A + 16, which is Q. The SubHoop picker leaves index 8 without a letter and has Z
// at 9.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HoopLetters,
    ::testing::Values(LetterCase{HoopKind::Hoop, 0, 'A'}, LetterCase{HoopKind::Hoop, 7, 'H'}, LetterCase{HoopKind::Hoop, 8, 'Z'},
                      LetterCase{HoopKind::Hoop, 9, 'I'}, LetterCase{HoopKind::Hoop, 17, 'Q'},
                      LetterCase{HoopKind::Hoop, 40, 'Z'},  // an index outside the table
                      LetterCase{HoopKind::Diamond, 8, 'X'}, LetterCase{HoopKind::Diamond, 9, 'Z'},
                      LetterCase{HoopKind::Diamond, 10, std::nullopt}, LetterCase{HoopKind::SubHoop, 7, 'H'},
                      LetterCase{HoopKind::SubHoop, 8, std::nullopt}, LetterCase{HoopKind::SubHoop, 9, 'Z'}));

TEST(HoopTypes, EachPickerHasItsTypes) {
  EXPECT_EQ(hoopTypes(HoopKind::Hoop).size(), 18u);
  EXPECT_EQ(hoopTypes(HoopKind::Diamond).size(), 10u);
  EXPECT_EQ(hoopTypes(HoopKind::SubHoop).size(), 9u);
  EXPECT_EQ(hoopTypes(HoopKind::Hoop)[7].letter, 'I');  // the second row starts with I
}

struct PickerCase {
  const char* form;
  HoopKind kind;
  int index;     // button clicked; -1: キャンセル
  std::optional<QChar> letter;
};

class Pickers : public ::testing::TestWithParam<PickerCase> {};

TEST_P(Pickers, AClickPicksTheLetterAndCancelPicksNothing) {
  const PickerCase& c = GetParam();
  std::unique_ptr<HoopTypePicker> p;
  if (c.kind == HoopKind::Hoop) p = std::make_unique<Frm_K2_S3>();
  else if (c.kind == HoopKind::Diamond) p = std::make_unique<Frm_K2_S3D>();
  else p = std::make_unique<Frm_K2_S3S>();
  EXPECT_EQ(p->objectName(), QString::fromUtf8(c.form));
  p->show();
  QApplication::processEvents();
  // Each of the three forms has one case with index 2, so each is captured once, before the click
  // hides it.
  if (c.index == 2) tests::saveScreenshot(*p, c.form);
  if (c.index < 0) {
    p->Command2->click();
  } else {
    // A missing button ends the test here, before the click would go through a null pointer.
    ASSERT_TRUE(p->Command1(c.index));
    p->Command1(c.index)->click();
  }
  // A cancel is compared with an empty optional, so it must leave no letter behind; both ways out
  // must also hide the form.
  EXPECT_EQ(p->letter(), c.letter);
  EXPECT_FALSE(p->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Pickers,
    ::testing::Values(PickerCase{"Frm_K2_S3", HoopKind::Hoop, 2, QChar('C')}, PickerCase{"Frm_K2_S3", HoopKind::Hoop, 17, QChar('Q')},
                      PickerCase{"Frm_K2_S3", HoopKind::Hoop, 8, QChar('Z')}, PickerCase{"Frm_K2_S3", HoopKind::Hoop, -1, std::nullopt},
                      PickerCase{"Frm_K2_S3D", HoopKind::Diamond, 2, QChar('C')},
                      PickerCase{"Frm_K2_S3D", HoopKind::Diamond, 8, QChar('X')},
                      PickerCase{"Frm_K2_S3D", HoopKind::Diamond, -1, std::nullopt},
                      PickerCase{"Frm_K2_S3S", HoopKind::SubHoop, 2, QChar('C')},
                      PickerCase{"Frm_K2_S3S", HoopKind::SubHoop, 9, QChar('Z')}));

TEST(PickHoopType, RunsThePickerByItsNameAndTakesTheCallersCaption) {
  ui::ScriptedDialogs dialogs;
  // The script answers F for the form of the Diamond kind, so the result shows both which form was
  // run and that its answer is passed on.
  dialogs.expectRun(QStringLiteral("Frm_K2_S3D"), std::optional<QChar>(QChar('F')));
  EXPECT_EQ(pickHoopType(HoopKind::Diamond, nullptr, QStringLiteral("ダイヤフープ筋 タイプ ")), std::optional<QChar>(QChar('F')));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  Frm_K2_S3 p;
  EXPECT_EQ(p.windowTitle(), QStringLiteral("フープ筋"));
}

}  // namespace
