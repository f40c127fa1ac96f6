// The wall list's simple-mode mark: its boxes read from and written into the mark's two rows
// (the rest carried from the snapshot), the keys, the pictures and guidance, and the checks.
#include <gtest/gtest.h>

#include "estimator/lists/wall/simple_wall.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::wall;
namespace rec = estimator::shell::records;

// Builds one W1 or W2 line of 100 cells: the two code letters, 98 blanks, then each text laid over
// the blanks from its cell. Cells count from 1, and a text must end by cell 100, because
// operator[] does not check the index.
std::u32string simpleLine(const char* code, std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = rec::codePoints(code) + std::u32string(98, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(SimpleWall, ReadsTheShownFieldsAndCarriesTheRest) {
  // Both lines also hold cells that no box assertion below reads, such as 64, 82 and 95 of W1 and
  // 74 of W2. They are there for the round trip, which must leave them as they were.
  const std::u32string w1 = simpleLine("W1", {{3, "W18"}, {11, " 1"}, {15, "2"}, {16, "S"}, {17, "1"}, {18, "10"}, {23, "200"},
                                        {38, "150"}, {64, "1"}, {82, "X"}, {95, "KA"}, {97, "  12"}});
  const std::u32string w2 = simpleLine("W2", {{3, " 180"}, {7, "3"}, {8, " 60"}, {15, "1"}, {18, "13"}, {74, "40D"}, {95, "1"}});
  SimpleWall m = readSimpleWall(w1, w2);
  EXPECT_EQ(m.text("imTxt_Kigou"), "W18");
  // A storey keeps its leading blank, whereas the thickness further down loses it: cells " 180"
  // show as "180".
  EXPECT_EQ(m.text("imTxt_Kai(0)"), " 1");
  EXPECT_EQ(m.text("imTxt_Haikin"), "S");
  EXPECT_EQ(m.text("imTxt_Kei(0)"), "10");
  EXPECT_EQ(m.text("imTxt_Pitch(0)"), "200");
  EXPECT_EQ(m.text("imTxt_Pitch(4)"), "1.50");
  EXPECT_EQ(m.text("imTxt_Atsu"), "180");
  EXPECT_EQ(m.text("imtWLType"), "3");
  EXPECT_EQ(m.text("imtPcThick"), "60");
  EXPECT_EQ(m.text("imTxt_Kei(2)"), "13");
  EXPECT_EQ(m.seq, "12");
  // A no-edit round trip keeps every cell, the ones the screen does not show included.
  std::u32string a = w1, b = w2;
  writeSimpleWall(m, a, b);
  EXPECT_EQ(rec::utf8Text(a), rec::utf8Text(w1));
  EXPECT_EQ(rec::utf8Text(b), rec::utf8Text(w2));
  // Edits: a storey, a pitch in metres, a thickness; W2 11-14 and 35-40 written blank.
  m.texts["imTxt_Kai(1)"] = " 3";
  // 0.2 m is 20 hundredths, so the three cells from 38 become " 20", with a blank in place of the
  // units digit.
  m.texts["imTxt_Pitch(4)"] = "0.2";
  m.texts["imTxt_Atsu"] = "200";
  // The X at cells 12 and 36 of the second line lies inside the ranges that must be blanked, so a
  // writer that merely skipped them would fail here.
  std::u32string c = w1, d = simpleLine("W2", {{12, "X"}, {36, "X"}});
  writeSimpleWall(m, c, d);
  EXPECT_EQ(rec::utf8Text(c.substr(12, 2)), " 3");
  EXPECT_EQ(rec::utf8Text(c.substr(37, 3)), " 20");
  EXPECT_EQ(rec::utf8Text(d.substr(2, 4)), " 200");
  EXPECT_EQ(rec::utf8Text(d.substr(10, 4)), "    ");
  EXPECT_EQ(rec::utf8Text(d.substr(34, 6)), "      ");
  EXPECT_EQ(rec::utf8Text(c.substr(96, 4)), "  12");  // SEQ stays
}

TEST(SimpleWall, KeysPicturesAndGuidance) {
  EXPECT_EQ(simpleWallKey(WallKey::Mark, U'a', false), U'a');
  EXPECT_EQ(simpleWallKey(WallKey::Mark, U'\r', false), std::nullopt);
  // The storey boxes take upper-case letters and digits (R, M, PH as well as B, F, P); the
  // arrangement box any one upper-case letter (a code other than S, T, W draws no bars).
  struct KeyCase {
    WallKey box;
    char32_t typed;
    // The character that goes into the box, which can differ from the typed one (f becomes F);
    // nullopt means the key is refused.
    std::optional<char32_t> taken;
  };
  // A blank is taken by the storey boxes but refused by the arrangement box, and a half-width kana
  // is refused although it is a single character.
  for (const KeyCase& k : std::vector<KeyCase>{{WallKey::Storey, U'f', U'F'},
                                               {WallKey::Storey, U'x', U'X'},
                                               {WallKey::Storey, U'R', U'R'},
                                               {WallKey::Storey, U'm', U'M'},
                                               {WallKey::Storey, U'H', U'H'},
                                               {WallKey::Storey, U'3', U'3'},
                                               {WallKey::Storey, U' ', U' '},
                                               {WallKey::Storey, U'-', std::nullopt},
                                               {WallKey::Storey, U'ｱ', std::nullopt},
                                               {WallKey::Layers, U't', U'T'},
                                               {WallKey::Layers, U'X', U'X'},
                                               {WallKey::Layers, U'a', U'A'},
                                               {WallKey::Layers, U'1', std::nullopt},
                                               {WallKey::Layers, U' ', std::nullopt}})
    EXPECT_EQ(simpleWallKey(k.box, k.typed, false), k.taken) << int(k.box) << " " << std::uint32_t(k.typed);
  // The third argument decides whether a decimal point may be typed: the same key is refused with
  // false and taken with true.
  EXPECT_EQ(simpleWallKey(WallKey::Pitch, U'.', false), std::nullopt);
  EXPECT_EQ(simpleWallKey(WallKey::Pitch, U'.', true), U'.');
  EXPECT_EQ(simpleWallKey(WallKey::Type, U' ', false), U' ');
  EXPECT_EQ(simpleWallKey(WallKey::Type, U'a', false), std::nullopt);
  EXPECT_TRUE(innerBar("imTxt_Pitch(3)"));
  EXPECT_FALSE(innerBar("imTxt_Pitch(2)"));
  EXPECT_EQ(wallDetailPicture("imTxt_Honsuu(1)"), "KK_KaiYoko");
  EXPECT_EQ(wallDetailPicture("imTxt_Kei(13)"), "KK_KonaTate");
  EXPECT_EQ(wallDetailPicture("imTxt_Atsu"), "KK_Main");
  EXPECT_EQ(wallSectionPicture("S", ""), "swt_s_1");
  EXPECT_EQ(wallSectionPicture("T", "2"), "swt_t_2");
  EXPECT_EQ(wallSectionPicture("", "3"), "swt_w_3");
  EXPECT_EQ(wallGuideKey("imTxt_Pitch(1)"), "縦主筋内側");
  EXPECT_EQ(wallGuideKey("imTxt_Kei(14)"), "巾止筋");
  EXPECT_EQ(wallGuideKey("TSS"), "");
}

struct CheckCase {
  const char* name;
  // Texts put into the boxes after the lines are read, like edits not yet written back; w1 and w2
  // stay the snapshot that the check also receives.
  std::vector<std::pair<const char*, const char*>> boxes;
  std::u32string w1, w2;
  std::optional<std::string> key;
  std::string control;
};

class SimpleWallChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SimpleWallChecks, FirstFinding) {
  const CheckCase& c = GetParam();
  SimpleWall m = readSimpleWall(c.w1, c.w2);
  for (auto [box, text] : c.boxes) m.texts[box] = text;
  // The storeys run from the lowest up, and the cases depend on it: " 3" followed by " 1" puts the
  // top below the lowest, and " 9" is not in the list.
  const std::vector<std::string> storeys = {"", " 1", " 2", " 3"};
  const auto found = simpleWallCheck(m, {c.w1, c.w2}, storeys);
  // This must stop the test on a mismatch, because c.key is dereferenced below whenever something
  // is found.
  ASSERT_EQ(found.has_value(), c.key.has_value());
  if (found) {
    EXPECT_EQ(found->key, *c.key);
    // Compared apart from the key, since one key can point at different boxes: 階(1) leads to
    // imTxt_Kai(0) when the storey is missing and to imTxt_Kai(1) when the top is too low.
    EXPECT_EQ(found->control, c.control);
  }
}

const std::u32string kSimpleW1 = simpleLine("W1"), kSimpleW2 = simpleLine("W2");
// Several cases have more than one gap and so fix the order of the checks: mark, then storeys,
// then thickness. ThicknessWithoutMark has no storey either, and MarkWithoutStorey has no
// thickness. A thickness of 000 counts as none, and a wholly blank pair of lines gives no finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleWallChecks,
    testing::Values(CheckCase{"BlankMark", {}, kSimpleW1, kSimpleW2, std::nullopt, ""},
                    CheckCase{"ThicknessWithoutMark", {}, kSimpleW1, simpleLine("W2", {{3, " 180"}}), "記号", "imTxt_Kigou"},
                    CheckCase{"MarkWithoutStorey", {{"imTxt_Kigou", "W1"}}, simpleLine("W1", {{3, "W1"}}), kSimpleW2, "階(1)", "imTxt_Kai(0)"},
                    CheckCase{"UnknownStorey", {{"imTxt_Kigou", "W1"}, {"imTxt_Kai(0)", " 9"}}, simpleLine("W1", {{3, "W1"}}), kSimpleW2, "階(1)",
                              "imTxt_Kai(0)"},
                    CheckCase{"TopBelowLowest", {{"imTxt_Kigou", "W1"}, {"imTxt_Kai(0)", " 3"}, {"imTxt_Kai(1)", " 1"}},
                              simpleLine("W1", {{3, "W1"}}), kSimpleW2, "階(1)", "imTxt_Kai(1)"},
                    CheckCase{"NoThickness", {{"imTxt_Kigou", "W1"}, {"imTxt_Kai(0)", " 1"}}, simpleLine("W1", {{3, "W1"}}), kSimpleW2, "厚",
                              "imTxt_Atsu"},
                    CheckCase{"ZeroThickness", {{"imTxt_Kigou", "W1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Atsu", "000"}},
                              simpleLine("W1", {{3, "W1"}}), kSimpleW2, "厚", "imTxt_Atsu"},
                    CheckCase{"Whole", {{"imTxt_Kigou", "W1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Kai(1)", " 3"}, {"imTxt_Atsu", "180"}},
                              simpleLine("W1", {{3, "W1"}}), kSimpleW2, std::nullopt, ""}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

}  // namespace
