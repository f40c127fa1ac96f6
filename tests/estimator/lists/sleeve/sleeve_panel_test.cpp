// The sleeve panel's rules: the Enter ring, the keys, the pictures and guide keys, the check.
#include <gtest/gtest.h>

#include "estimator/lists/sleeve/sleeve_panel.h"

namespace {

using namespace estimator::lists::sleeve;

// The arguments are the current field, whether to go backwards, and the texts of the upper and
// lower pitch. A filled pitch makes the count field redundant: with "200" Enter jumps from
// imTxt_JogePitch(0) to Cmb_Joge(1), while a pitch of blanks counts as empty and stops at
// imTxt_JogeHon1(0). Going backwards applies the same rule.
TEST(SleeveRing, EnterPassesTheCountWhenThePitchIsGiven) {
  EXPECT_EQ(nextSleeveField("imTxt_JogePitch(0)", false, "200", ""), "Cmb_Joge(1)");
  EXPECT_EQ(nextSleeveField("imTxt_JogePitch(0)", false, " ", ""), "imTxt_JogeHon1(0)");
  EXPECT_EQ(nextSleeveField("imTxt_JogeHon1(0)", false, "", ""), "Cmb_Joge(1)");
  EXPECT_EQ(nextSleeveField("imTxt_JogePitch(1)", false, "", "150"), "Cmb_Snta(0)");
  EXPECT_EQ(nextSleeveField("Cmb_Joge(1)", true, "200", ""), "imTxt_JogePitch(0)");
  EXPECT_EQ(nextSleeveField("Cmb_Joge(1)", true, "", ""), "imTxt_JogeHon1(0)");
  EXPECT_EQ(nextSleeveField("Cmb_Snta(0)", true, "", "1"), "imTxt_JogePitch(1)");
  EXPECT_EQ(nextSleeveField("imTxt_JogeHon1(0)", true, "", ""), "imTxt_JogePitch(0)");
  // A ring.
  EXPECT_EQ(nextSleeveField("Cmb_BUI", false, "", ""), "imTxt_Kigou");
  EXPECT_EQ(nextSleeveField("imTxt_Kigou", true, "", ""), "Cmb_BUI");
  // Backwards from the first field wraps round to the last one.
  EXPECT_EQ(nextSleeveField("Cmb_BUI", true, "", ""), "imText1");
  EXPECT_EQ(nextSleeveField("imTxt_SntaHon(3)", false, "", ""), "imTxt_NnmTei");
  // A field outside the ring has no successor, which is told by empty text.
  EXPECT_EQ(nextSleeveField("SSCmd_Keijou", false, "", ""), "");
  EXPECT_EQ(sleeveFieldRing().size(), 3u + 9u + 10u + 16u + 4u);
}

TEST(SleeveKeys, EachFieldTakesItsOwn) {
  struct Case {
    const char* field;
    char32_t typed;
    char32_t taken;  // 0: refused
  };
  // Letters are raised to capitals for materials, shape and anchorage, but a mark keeps its case.
  // A mark takes half-width ｱ and refuses full-width Ａ. Backspace (8) must pass or a number box
  // could not be corrected, whereas Enter (13) is refused as text. The shape takes a as A, and a
  // blank, but not c.
  for (const Case& c : {Case{"imTxt_Kigou", U'a', U'a'}, Case{"imTxt_Kigou", U'1', U'1'}, Case{"imTxt_Kigou", U'Ａ', 0},
                        Case{"imTxt_Kigou", U'ｱ', U'ｱ'}, Case{"imTxt_Kigou", 13, 0}, Case{"Cmb_Nnm", U'a', U'A'},
                        Case{"Cmb_BUI", U'8', U'8'}, Case{"imTxt_Tyokei", U'1', U'1'}, Case{"imTxt_Tyokei", U'a', 0},
                        Case{"imTxt_Keijou", U'a', U'A'}, Case{"imTxt_Keijou", U'c', 0}, Case{"imTxt_Keijou", U'1', 0},
                        Case{"imTxt_Keijou", U' ', U' '}, Case{"imTxt_NnmTei", U'd', U'D'}, Case{"imText1", U's', U'S'},
                        Case{"imTxt_YokoTei", U'x', 0}, Case{"imTxt_JogePitch(1)", U'5', U'5'},
                        Case{"imTxt_SntaHon", U'.', 0}, Case{"imTxt_Tyokei", 8, 8}}) {
    const auto got = sleeveKey(c.field, c.typed);
    // Zero is the table's own sign for a refusal; sleeveKey itself answers with an empty optional,
    // so the two outcomes are checked separately.
    if (c.taken == 0) EXPECT_FALSE(got) << c.field << " " << std::uint32_t(c.typed);
    else EXPECT_EQ(got, std::optional<char32_t>(c.taken)) << c.field << " " << std::uint32_t(c.typed);
  }
  // 4, 0, d into an anchorage length: "40D".
  std::u32string typed;
  // Appends what sleeveKey returns and not what was typed, which is how the d ends up as a
  // capital.
  for (char32_t c : {U'4', U'0', U'd'})
    if (auto k = sleeveKey("imTxt_NnmTei", c)) typed.push_back(*k);
  EXPECT_EQ(typed, U"40D");
}

TEST(SleevePictures, FollowTheShapeAndTheField) {
  struct Case {
    const char* shape;
    const char* field;
    const char* picture;
  };
  // The first digit follows the shape: 1 for A, 2 for B and 0 for a blank or unknown one such as
  // X. The rest follows the field, with a trailing t for imTxt_NnmTei. A field may have a picture
  // under one shape and not another: imTxt_JogePitch(1) gives "06" without a shape but falls back
  // to "10" under A.
  for (const Case& c : {Case{"A", "imTxt_YokoTei", "10"}, Case{"B", "imTxt_NnmKei", "20"}, Case{"", "imTxt_NnmTei", "02t"},
                        Case{" ", "imTxt_Tyokei", "01"}, Case{"A", "imTxt_JogePitch(1)", "10"},
                        Case{"", "imTxt_JogePitch(1)", "06"}, Case{"", "Cmb_Joge(0)", "05"}, Case{"B", "Cmb_Tate", "23"},
                        Case{"A", "imTxt_NnmTei", "12t"}, Case{"B", "", "20"}, Case{"A", "imTxt_SntaKei", "10"},
                        Case{"X", "imTxt_Tyokei", "01"}}) {
    EXPECT_EQ(sleevePicture(c.shape, c.field), c.picture) << c.shape << " " << c.field;
    const auto& all = sleevePanelPictures();
    // Each name that can be chosen here must also be in the panel's list of pictures.
    EXPECT_NE(std::find(all.begin(), all.end(), c.picture), all.end()) << c.picture;
  }
}

TEST(SleeveGuide, KeysAndTheCheck) {
  // The index in the field name picks the group: 1 is the lower bars and 0 the upper. A field with
  // no guide gives empty text.
  EXPECT_EQ(sleeveGuideKey("imTxt_JogePitch(1)"), "下部縦筋");
  EXPECT_EQ(sleeveGuideKey("Cmb_Joge(0)"), "上部縦筋");
  EXPECT_EQ(sleeveGuideKey("imTxt_SntaLen"), "その他鉄筋");
  EXPECT_EQ(sleeveGuideKey("imTxt_YokoTei"), "定着長さ");
  EXPECT_EQ(sleeveGuideKey("SSCmd_Keijou"), "");
  // The check names the first item that is blank, and blanks count as empty. With both missing the
  // mark is asked for before the size; nullopt means there is nothing to ask.
  EXPECT_EQ(sleeveCheckQuestion(" ", ""), std::optional<std::string>("記号"));
  EXPECT_EQ(sleeveCheckQuestion("S1", " "), std::optional<std::string>("断面寸法"));
  EXPECT_EQ(sleeveCheckQuestion("S1", "150"), std::nullopt);
}

}  // namespace
