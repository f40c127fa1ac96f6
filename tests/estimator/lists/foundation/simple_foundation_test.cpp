// The foundation mark as the simple-mode screen edits it: the boxes' cells and the carried
// ones, the key classes, the shape rule, the pictures of the focused box, the counts Enter
// passes over, and the checks before the user leaves a mark.
#include <gtest/gtest.h>

#include <set>

#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/simple_foundation.h"
#include "estimator/shell/records/record_layout.h"

namespace {

namespace fnd = estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// Builds a 107-cell line with the code from cell 1 and the texts at 1-based cells: {51, "13"}
// fills indexes 50 and 51. Each replace swaps a text for as many cells as it is long, so the line
// keeps its length as long as no text runs past cell 107. Cells are counted in code points, which
// is why the texts are converted first.
std::u32string simpleLine(const char* code, std::vector<std::pair<int, std::string>> at) {
  std::u32string l(107, U' ');
  const std::u32string c = rec::codePoints(code);
  l.replace(0, c.size(), c);
  for (const auto& [first, text] : at) {
    const std::u32string t = rec::codePoints(text);
    l.replace(std::size_t(first - 1), t.size(), t);
  }
  return l;
}
using estimator::lists::common::markCellRange;

TEST(SimpleFoundation, BoxesAreWrittenBackAndEveryOtherCellCarried) {
  const std::u32string b1 = simpleLine("B1", {{3, "F1"}, {11, " 1"}, {13, " 3"}, {15, "Q"}, {16, "2"}, {17, "A"}, {50, "7"},
                                        {51, "13"}, {56, "200"}, {72, "S13 4"}, {102, "GZ"}, {104, "  14"}});
  // The letters at cells 5 and 47 lie where the write leaves blanks, while A10 at cell 14 and the
  // 1 at cell 17 are to be carried.
  const std::u32string b2 = simpleLine("B2", {{3, "1"}, {5, "xx"}, {14, "A10"}, {17, "1"}, {47, "yy"}, {50, "5"}, {102, "1"}});
  fnd::SimpleFoundation m = fnd::readSimpleFoundation(b1, b2);
  EXPECT_EQ(m.text("imTxt_Kigou"), "F1");
  EXPECT_EQ(m.text("imTxt_Kai"), " 1");  // the leading blank stays
  EXPECT_EQ(m.text("imTxt_Keijou"), "A");
  EXPECT_EQ(m.text("imTxt_Kei(0)"), "13");
  EXPECT_EQ(m.text("imTxt_Pitch(0)"), "200");
  EXPECT_EQ(m.text("SSCheck_Stirrup"), "1");
  // The number is held without its leading blanks; the line has "  14" in cells 104 to 107.
  EXPECT_EQ(m.seq, "14");

  m.texts["imTxt_Kigou"] = "ab";
  m.texts["imTxt_Kai"] = common::storeyBoxText("f");
  m.texts["imTxt_Keijou"] = "C";
  m.texts["imTxt_Danmen(0)"] = "";
  m.texts["SSCheck_Stirrup"] = "";
  m.texts["imTxt_Pitch(0)"] = "50";
  std::u32string w1 = b1, w2 = b2;
  // Another face changed the sheet meanwhile: the carried cells come from the snapshot.
  w1[14] = U'Z';
  // The write must run after the change to cell 15, since that change is what tells the snapshot
  // in m apart from the line being written to.
  fnd::writeSimpleFoundation(m, w1, w2);
  EXPECT_EQ(markCellRange(w1, 1, 2), "B1");
  EXPECT_EQ(markCellRange(w1, 3, 10), "ab      ");
  EXPECT_EQ(markCellRange(w1, 11, 12), "F ");
  // Cell 15 is Q again and not Z, so the write put the cell back as it was read.
  EXPECT_EQ(markCellRange(w1, 13, 16), " 3Q2");
  EXPECT_EQ(markCellRange(w1, 17, 17), "C");
  // The pitch is set against the right edge of cells 56 to 58: "50" becomes " 50", and nothing of
  // the old 200 is left. The 7 at cell 50 and the untouched 13 stay in front of it.
  EXPECT_EQ(markCellRange(w1, 50, 58), "713    50");
  EXPECT_EQ(markCellRange(w1, 72, 76), "S13 4");
  // The carried number goes back with its blanks, although m.seq holds the bare "14".
  EXPECT_EQ(markCellRange(w1, 102, 107), "GZ  14");
  // Cell 3 is blank because the stirrup check was cleared, and the xx of cells 5 and 6 is gone.
  // A10 and the 1 of cell 17 are kept.
  EXPECT_EQ(markCellRange(w2, 3, 17), "           A101");
  EXPECT_EQ(markCellRange(w2, 46, 50), "    5");
  EXPECT_EQ(markCellRange(w2, 102, 102), "1");

  // Storeys as the box leaves them.
  EXPECT_EQ(common::storeyBoxText("3"), " 3");
  EXPECT_EQ(common::storeyBoxText("B1"), "B1");
}

// A key is either refused, shown as nullopt, or answered with the character to enter, which may
// differ from the typed one: f becomes F for a storey, while a mark keeps its small a.
TEST(SimpleFoundation, TheKeysEachClassTakes) {
  using K = fnd::FoundationKey;
  // The blank tells two classes apart: Size refuses it and End takes it. Code 27 passes through
  // Size unchanged, although it is no digit.
  const std::vector<std::tuple<K, char32_t, std::optional<char32_t>>> cases = {
      {K::Mark, U'a', U'a'},    {K::Mark, U'漢', std::nullopt}, {K::Storey, U'f', U'F'}, {K::Storey, U'R', std::nullopt},
      {K::Shape, U'c', U'C'},   {K::Shape, U'K', std::nullopt}, {K::Size, U' ', std::nullopt}, {K::Size, 27, 27},
      {K::Digits, U'A', std::nullopt}, {K::End, U'd', U'D'}, {K::End, U' ', U' '},        {K::Digits, U'5', U'5'},
  };
  for (const auto& [keyClass, typed, taken] : cases)
    EXPECT_EQ(fnd::simpleFoundationKey(keyClass, typed), taken) << int(keyClass) << " " << std::uint32_t(typed);
}

// A box is open or closed by the shape's entry number, which follows the letters from A as 1; 0
// stands for no shape chosen. Boxes of one kind do not open together, so both answers are checked.
TEST(SimpleFoundation, TheShapeRule) {
  const int I = 9, E = 5, G = 7, A = 1, B = 2;
  for (const char* off : {"imTxt_Danmen(1)", "imTxt_Danmen(4)", "imTxt_Kei(2)", "imTxt_Honsuu(1)", "imTxt_Kei(7)",
                          "imTxt_Pitch(3)", "imTxt_Kei(12)", "imTxt_Pitch(7)", "imTxt_Honsuu(9)", "SSCheck_Stirrup"})
    EXPECT_FALSE(fnd::simpleFoundationEnabled(I, off)) << off;
  for (const char* on : {"imTxt_Danmen(0)", "imTxt_Danmen(2)", "imTxt_Danmen(3)", "imTxt_Danmen(5)", "imTxt_Danmen(6)",
                         "imTxt_Kei(0)", "imTxt_Kei(8)", "imTxt_Tanbu", "imTxt_Kei(10)"})
    EXPECT_TRUE(fnd::simpleFoundationEnabled(I, on)) << on;
  // E has the second long side, index 4, but not the second short side, index 3.
  EXPECT_TRUE(fnd::simpleFoundationEnabled(E, "imTxt_Danmen(4)"));
  EXPECT_FALSE(fnd::simpleFoundationEnabled(E, "imTxt_Danmen(3)"));
  EXPECT_TRUE(fnd::simpleFoundationEnabled(E, "imTxt_Kei(2)"));
  EXPECT_FALSE(fnd::simpleFoundationEnabled(E, "imTxt_Kei(6)"));
  EXPECT_TRUE(fnd::simpleFoundationEnabled(G, "SSCheck_Stirrup"));
  EXPECT_FALSE(fnd::simpleFoundationEnabled(G, "imTxt_Honsuu(8)"));
  EXPECT_TRUE(fnd::simpleFoundationEnabled(G, "imTxt_Pitch(6)"));
  // Index 3 is also what separates A from B, and the check before leaving asks a B mark for that
  // size.
  EXPECT_FALSE(fnd::simpleFoundationEnabled(A, "imTxt_Danmen(3)"));
  EXPECT_TRUE(fnd::simpleFoundationEnabled(B, "imTxt_Danmen(3)"));
  EXPECT_FALSE(fnd::simpleFoundationEnabled(0, "imTxt_Kei(2)"));
}

// An open size box gets a section of its own, made of the shape and the box index: entry 5 with
// index 4 gives E_G_4. A closed size box falls back to the shape's letter alone, here E. The bar
// boxes give the letter and a picture, or "blank" where the shape does not use them.
TEST(SimpleFoundation, PicturesOfTheFocusedBox) {
  struct Case {
    int entry;
    const char* control;
    // Selects the picture ending in _single, as the two cases of entry 7 with true show.
    bool single;
    const char* picture;
    const char* section;
  };
  const std::vector<Case> cases = {
      {5, "imTxt_Danmen(4)", false, "blank", "E_G_4"},
      {5, "imTxt_Danmen(3)", false, "blank", "E"},  // E does not use ② 短辺
      {0, "imTxt_Danmen(0)", false, "blank", "0_G_0"},
      {7, "imTxt_Tanbu", true, "GH_Renzoku_tatiagari_single", "G"},
      {8, "imTxt_Pitch(4)", false, "GH_Renzoku_hakama_tan_hoop", "H"},
      {9, "imTxt_Kei(9)", false, "IJ_Renzoku_hakama_tyo", "I"},
      {1, "imTxt_Honsuu(6)", false, "0ABCDEF_Dokuritsu_sonota", "A"},
      {10, "imTxt_Kei(12)", false, "blank", "J"},
      {0, "imTxt_Kei(0)", false, "0_guid_1_tan", "0"},
      {2, "imTxt_Kei(3)", false, "B_guid_2_tan", "B"},
      {7, "imTxt_Kei(2)", false, "blank", "G"},
      {7, "imTxt_Pitch(3)", false, "G_guid_2_tyo", "G"},
      {5, "imTxt_Pitch(3)", false, "blank", "E"},
      {7, "SSCheck_Stirrup", true, "GH_Renzoku_single", "G"},
      {7, "TSS", false, "blank", "G"},
  };
  for (const Case& c : cases) {
    const fnd::FoundationGuidance g = fnd::simpleFoundationGuide(c.entry, c.control, c.single);
    EXPECT_EQ(g.picture, c.picture) << c.entry << " " << c.control;
    EXPECT_EQ(g.section, c.section) << c.entry << " " << c.control;
  }
  EXPECT_EQ(fnd::sizeDimension(4), "長辺②");
}

TEST(SimpleFoundation, EnterPassesOverACountWhosePitchIsGiven) {
  EXPECT_EQ(fnd::pitchOfCount("imTxt_Honsuu(0)"), "imTxt_Pitch(0)");
  // The indexes of a count and its pitch need not agree: count 9 belongs to pitch 7. The pitch
  // cannot be found by reusing the count's index.
  EXPECT_EQ(fnd::pitchOfCount("imTxt_Honsuu(9)"), "imTxt_Pitch(7)");
  EXPECT_EQ(fnd::pitchOfCount("imTxt_Honsuu(6)"), "");  // 他の鉄筋 has a length, not a pitch
}

TEST(SimpleFoundation, TheChecksBeforeAMarkIsLeft) {
  // The storeys are in the two-cell form the boxes leave, so " 9" is looked up with its leading
  // blank and not found.
  const std::vector<std::string> storeys = {"", "F ", " 1", " 2"};
  // Reads a mark from two built lines and returns the first finding, or nothing when the mark may
  // be left. The second line is blank unless given.
  const auto check = [&](std::vector<std::pair<int, std::string>> b1, std::vector<std::pair<int, std::string>> b2 = {})
      -> std::optional<fnd::FoundationFinding> {
    const std::u32string l1 = simpleLine("B1", std::move(b1)), l2 = simpleLine("B2", std::move(b2));
    fnd::SimpleFoundation m = fnd::readSimpleFoundation(l1, l2);
    return fnd::simpleFoundationCheck(m, {l1, l2}, storeys);
  };
  // False when there is no finding at all, so a mark that wrongly passes fails the expectation
  // without an empty optional being read.
  const auto is = [](const std::optional<fnd::FoundationFinding>& f, const char* key, const char* control) {
    return f && f->key == key && f->control == control;
  };
  EXPECT_FALSE(check({}));                                               // an empty mark passes
  EXPECT_TRUE(is(check({{32, "  600"}}), "記号", "imTxt_Kigou"));         // sizes but no mark
  EXPECT_TRUE(is(check({{3, "F1"}, {11, " 9"}}), "階(1)", "imTxt_Kai"));   // no such storey
  EXPECT_TRUE(is(check({{3, "F1"}, {32, "  600"}}), "階(1)", "imTxt_Kai")); // no storey on a mark with data
  EXPECT_TRUE(is(check({{3, "F1"}, {11, " 1"}}), "断面短辺①", "imTxt_Danmen(0)"));
  // Complete for shape A but not for B, which also needs the second short side.
  const std::vector<std::pair<int, std::string>> b = {{3, "F1"}, {11, " 1"}, {17, "B"}, {32, "  600"}, {37, "  600"}, {42, " 500"}};
  EXPECT_TRUE(is(check(b), "断面短辺②", "imTxt_Danmen(3)"));
  std::vector<std::pair<int, std::string>> a = b;
  // Replaces the shape by its place in the list, so the {17, ...} pair must stay third in b.
  a[2] = {17, "A"};
  EXPECT_FALSE(check(a));
  // The finding names the field but gives an empty control, unlike those for a missing size.
  EXPECT_TRUE(is(check(a, {{37, "  500"}}), "断面長辺②", ""));  // a leftover the shape greys out
  const std::vector<std::pair<int, std::string>> i = {{3, "F1"}, {11, " 1"}, {17, "I"}, {32, "  600"}};
  std::vector<std::pair<int, std::string>> i300 = i;
  i300.push_back({42, " 300"});
  EXPECT_TRUE(is(check(i300), "断面高さ②", "imTxt_Danmen(5)"));
  EXPECT_TRUE(is(check(i), "断面高さ③", "imTxt_Danmen(6)"));
  EXPECT_FALSE(check(i300, {{42, " 200"}}));
  // "0150" is tested, and left, as 150.
  const std::u32string l1 = simpleLine("B1", {{3, "F1"}, {11, " 1"}, {17, "A"}, {32, "0150"}, {37, "  600"}, {42, " 500"}});
  const std::u32string l2 = simpleLine("B2", {});
  // Not const, because the check rewrites the sizes it tests: "0150" in the mark reads "150"
  // afterwards.
  fnd::SimpleFoundation m = fnd::readSimpleFoundation(l1, l2);
  EXPECT_FALSE(fnd::simpleFoundationCheck(m, {l1, l2}, storeys));
  EXPECT_EQ(m.text("imTxt_Danmen(0)"), "150");
}

// The guidance keys of the boxes are the screen's (its face test checks each has its text).
TEST(SimpleFoundation, EveryQuestionHasItsText) {
  // Joins section and key, so a key filed under another section does not count. A set drops
  // repeats, so this proves that a text is present, not that it is there once.
  std::set<std::string> keys;
  for (const auto& t : fnd::foundationGuideTexts()) keys.insert(std::string(t.section) + "/" + std::string(t.key));
  for (const char* k : {"記号", "階(1)", "断面短辺①", "断面長辺①", "断面高さ①", "断面短辺②", "断面長辺②", "断面高さ②", "断面高さ③"})
    EXPECT_EQ(keys.count(std::string("C基礎ﾘｽﾄ/") + k), 1u) << k;
}

}  // namespace
