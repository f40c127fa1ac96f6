// The variants the openers choose and the refusal texts they show.
#include <gtest/gtest.h>

#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/openers/opener_table.h"

namespace estimator::app::openers {
namespace {

// One choice of form: the first four fields go into chooseVariant, and the last two are what must
// come back. An empty hidden means that no second sheet is loaded behind the form.
struct VariantCase {
  const char* opener;
  bool simple;
  int flag;
  bool detailRequest;
  const char* form;
  const char* hidden;
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, ChoosesTheFormByModeAndScreenChoice) {
  const VariantCase c = GetParam();
  const OpenerDef* d = findOpener(c.opener);
  // Stops the case here when the opener is not in the table, because d is dereferenced on the next
  // line.
  ASSERT_NE(d, nullptr);
  const Variant v = chooseVariant(*d, c.simple, c.flag, c.detailRequest);
  EXPECT_EQ(v.form, c.form);
  // Checked apart from the form because a list variant can keep its plain sheet loaded out of
  // sight: Com_L2_Click with flag 1 shows Frm_L2_H2 and hides Frm_L2.
  EXPECT_EQ(v.hiddenSheet, c.hidden);
}

// A jump from a list row names every holder as editing a screen: its own by the list's name
// for it, a job by the job, the standards change as the project data's.
TEST(JumpRefusalTextTest, NamesEveryHolderAsEditingAScreen) {
  // A refusal is written as check number, letter, holder and activity. The letter has no fixed
  // meaning across openers: 'b' is 計算 for Com_L5_Click but 概要１ for Com_G7_Click, and the standards
  // change is 'f' for the first and 'g' for the second.
  const struct {
    const char* name;
    const char* opener;
    bool simple;
    project::HaitaRefusal refusal;
    const char* text;
  } cases[] = {
      {"雑拾いＡ", "Com_H10A_Click", false, {36, 'a', "X", "雑拾いＡ"}, "ユーザー名： ｢X｣ が ｢雑拾いＡ｣ 画面を編集中です。"},
      {"床汎用リスト", "Com_L5_Click", false, {0, 'b', "X", "計算"}, "ユーザー名： ｢X｣ が ｢計算｣ 画面を編集中です。"},
      {"床汎用リスト", "Com_L5_Click", false, {0, 'f', "X", "計算基準変更"}, "物件データ： ｢X｣ は ｢計算基準変更｣ 画面を編集中です。"},
      {"階基準", "Com_G7_Click", false, {7, 'b', "X", "概要１"}, "ユーザー名： ｢X｣ が ｢概要１｣ 画面を編集中です。"},
      {"階基準", "Com_G7_Click", false, {7, 'g', "X", "計算基準変更"}, "物件データ： ｢X｣ は ｢計算基準変更｣ 画面を編集中です。"},
  };
  for (const auto& c : cases) {
    const OpenerDef* d = findOpener(c.opener);
    // An unknown opener ends the whole test, so the cases after it do not run.
    ASSERT_TRUE(d) << c.opener;
    // This wording differs from openerRefusalText for the same refusal: a calculation reads 画面を編集中
    // here and 処理中 there, the standards change takes は instead of が, and 雑拾いＡ keeps its full-width
    // letter.
    EXPECT_EQ(jumpRefusalText(c.name, *d, c.refusal, c.simple), c.text) << c.name << " " << c.refusal.letter;
  }
}

// In simple mode Com_G7_Click gives Frm_G7_Sub222 for flag 0 and 1 alike, and a detail request
// turns either into Frm_G7_Sub. Flag 2 is not a figure choice: Com_H2_Click gives Frm_H2_Sub for 1
// but Frm_H2 for 2. The hidden sheet cannot be derived from the form's name, as Frm_L4_H2VOID
// hides Frm_L4_VOID and Frm_L15_H222 hides nothing.
INSTANTIATE_TEST_SUITE_P(
    Openers, VariantTest,
    ::testing::Values(VariantCase{"Com_G1_Click", false, 0, false, "Frm_G1", ""},
                      VariantCase{"Com_G1_Click", true, 0, false, "Frm_G", ""},
                      VariantCase{"Com_G7_Click", false, 0, false, "Frm_G7", ""},
                      VariantCase{"Com_G7_Click", false, 1, false, "Frm_G7_Sub", ""},
                      VariantCase{"Com_G7_Click", true, 1, false, "Frm_G7_Sub222", ""},
                      VariantCase{"Com_G7_Click", true, 1, true, "Frm_G7_Sub", ""},
                      VariantCase{"Com_G7_Click", true, 0, false, "Frm_G7_Sub222", ""},
                      VariantCase{"Com_G7_Click", true, 0, true, "Frm_G7_Sub", ""},
                      VariantCase{"Com_L2_Click", false, 0, false, "Frm_L2", ""},
                      VariantCase{"Com_L2_Click", false, 1, false, "Frm_L2_H2", "Frm_L2"},
                      VariantCase{"Com_L2_Click", true, 0, false, "Frm_L2_H222", "Frm_L2"},
                      VariantCase{"Com_L2_Click", true, 2, false, "Frm_L2_H222", "Frm_L2"},
                      VariantCase{"Com_L6_Click", true, 1, false, "Frm_L6_H2", "Frm_L6"},
                      VariantCase{"Com_L8_Click", false, 2, false, "Frm_L8", ""},
                      VariantCase{"Com_L9_Click", true, 0, false, "Frm_L9_H222", "Frm_L9"},
                      VariantCase{"Com_L9_Click", false, 0, false, "Frm_L9", ""},
                      VariantCase{"Com_L4_H2VOID_Click", false, 1, false, "Frm_L4_H2VOID", "Frm_L4_VOID"},
                      VariantCase{"Com_L15_Click", false, 0, false, "Frm_L15_H222", ""},
                      VariantCase{"Com_L5_Click", true, 1, false, "Frm_L5", ""},
                      VariantCase{"Com_H2_Click", false, 1, false, "Frm_H2_Sub", ""},
                      VariantCase{"Com_H2_Click", false, 2, false, "Frm_H2", ""},
                      VariantCase{"Com_H10_Click", true, 0, false, "Frm_H10_222", ""},
                      VariantCase{"Com_H10A_Click", false, 0, false, "Frm_H10A", ""}));

TEST(OpenerTableTest, EveryOpenerOfTheFrameIsInTheTableOnce) {
  // Adding or removing an opener means changing this count as well.
  EXPECT_EQ(openerTable().size(), 43u);  // 41 element screens, the calculation conditions and the print settings
  for (const OpenerDef& d : openerTable()) {
    // Compares addresses, not contents: if two rows shared a name, the lookup would return the
    // same row for both and the other would fail.
    EXPECT_EQ(findOpener(d.opener), &d) << d.opener;
    EXPECT_FALSE(d.code.empty()) << d.opener;
    // Holds in both directions: a row of these four families without a key fails, and so does a
    // key on a row of another family.
    EXPECT_EQ(d.key != 0, d.family == Family::Storey || d.family == Family::ListWithSimple ||
                              d.family == Family::ListOverviewOnly || d.family == Family::TakeOffFigure)
        << d.opener;
  }
  // In simple mode one opener stands for six checks, so a refusal can carry any of these numbers;
  // the storey opener goes back to the single check 7 in detailed mode.
  EXPECT_EQ(checkNumbers(*findOpener("Com_G1_Click"), true), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(checkNumbers(*findOpener("Com_G7_Click"), true), (std::vector<int>{771, 772, 773, 774, 775, 776}));
  EXPECT_EQ(checkNumbers(*findOpener("Com_G7_Click"), false), (std::vector<int>{7}));
  // Check and lock are separate numbers: 36 picks the list of locks to test, 55 is the lock taken,
  // and neither can replace the other.
  EXPECT_EQ(findOpener("Com_H10A_Click")->check, 36);
  EXPECT_EQ(findOpener("Com_H10A_Click")->lock, 55);
}

// The refusal is filled in by hand, so the wording is tested without a database or a held lock.
struct RefusalCase {
  const char* opener;
  bool simple;
  project::HaitaRefusal refusal;
  const char* text;
};

class RefusalTextTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTextTest, NamesTheHolderAndTheActivity) {
  const RefusalCase c = GetParam();
  // The opener is dereferenced unchecked, so each case must name one that is in the table.
  EXPECT_EQ(openerRefusalText(*findOpener(c.opener), c.refusal, c.simple), c.text);
}

// The activity is not always shown as it arrives: 伏図入力 becomes 伏図取込, 床１本拾い becomes 床一本拾い, and in
// simple mode 概要１ and 概要３ both become 概要. The opening words depend on the opener too: the same
// 伏図入力 holder is introduced by ユーザー名 for Com_H1_Click and by 物件データ for Com_H2_Click.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTextTest,
    ::testing::Values(
        RefusalCase{"Com_G2_Click", false, {2, 'a', "佐藤", "概要２"}, "ユーザー名： ｢佐藤｣ が ｢概要２｣ 画面を編集中です。"},
        RefusalCase{"Com_G2_Click", false, {2, 'b', "佐藤", "計算"}, "ユーザー名： ｢佐藤｣ が ｢計算｣ 処理中です。"},
        RefusalCase{"Com_G7_Click", false, {7, 'b', "佐藤", "概要１"}, "ユーザー名： ｢佐藤｣ が ｢概要１｣ 画面を編集中です。"},
        RefusalCase{"Com_G7_Click", true, {771, 'b', "佐藤", "概要１"}, "ユーザー名： ｢佐藤｣ が ｢概要｣ 画面を編集中です。"},
        RefusalCase{"Com_G1_Click", true, {3, 'a', "佐藤", "概要３"}, "ユーザー名： ｢佐藤｣ が ｢概要｣ 画面を編集中です。"},
        RefusalCase{"Com_G1_Click", false, {1, 'b', "佐藤", "階基準"}, "ユーザー名： ｢佐藤｣ が ｢階基準｣ 画面を編集中です。"},
        RefusalCase{"Com_L2_Click", false, {15, 'g', "佐藤", "伏図出力"}, "ユーザー名： ｢佐藤｣ が ｢伏図出力｣ 処理中です。"},
        RefusalCase{"Com_H1_Click", false, {25, 'g', "佐藤", "伏図入力"}, "ユーザー名： ｢佐藤｣ が ｢伏図取込｣ 処理中です。"},
        RefusalCase{"Com_H2_Click", false, {26, 'f', "佐藤", "計算基準変更"}, "物件データ： ｢佐藤｣ が ｢計算基準変更｣ 処理中です。"},
        RefusalCase{"Com_H2_Click", false, {26, 'g', "佐藤", "伏図入力"}, "物件データ： ｢佐藤｣ が ｢伏図取込｣ 処理中です。"},
        RefusalCase{"Com_H2_Click", false, {26, 'b', "佐藤", "計算"}, "ユーザー名： ｢佐藤｣ が ｢計算｣ 処理中です。"},
        RefusalCase{"Com_H6_Click", false, {28, 'a', "佐藤", "床１本拾い"}, "ユーザー名： ｢佐藤｣ が ｢床一本拾い｣ 画面を編集中です。"},
        RefusalCase{"Com_H10A_Click", false, {36, 'a', "佐藤", "雑拾いＡ"}, "ユーザー名： ｢佐藤｣ が ｢雑拾いA｣ 画面を編集中です。"}));

}  // namespace
}  // namespace estimator::app::openers
