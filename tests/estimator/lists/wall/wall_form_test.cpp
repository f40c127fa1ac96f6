// The wall list's one-mark dialog as data: the width-stop pitch between metres and its three
// cells, the keys each control takes, the Enter order, the mark's round trip through the
// controls and the defaults "基準値表示" shows.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "estimator/lists/wall/wall_form.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::wall;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// A typed width-stop pitch in metres and the three cells it is stored in; nullopt means the text
// is not a number.
struct PitchCase {
  const char* metres;
  std::optional<std::string> cells;
};

class PitchCells : public testing::TestWithParam<PitchCase> {};

TEST_P(PitchCells, UnitsDigitAndHundredths) { EXPECT_EQ(pitchCells(GetParam().metres), GetParam().cells); }

// The cells hold hundredths of a metre, with a blank for a units digit of 0: 0.20 gives " 20" and
// 0.05 gives " 05", its tenths digit kept. Zero itself shrinks to a single digit, "  0".
INSTANTIATE_TEST_SUITE_P(Cases, PitchCells,
                         testing::Values(PitchCase{"0.20", " 20"}, PitchCase{"1.50", "150"}, PitchCase{"1.5", "150"},
                                         PitchCase{"0.05", " 05"}, PitchCase{"0", "  0"}, PitchCase{"2", "200"},
                                         PitchCase{"9.99", "999"},
                                         // Rounded to hundredths first: not a units digit 0 and "10".
                                         PitchCase{"0.999", "100"}, PitchCase{"abc", std::nullopt}, PitchCase{"", std::nullopt}));

TEST(PitchText, ShownInMetresAndRefusedAbove999) {
  EXPECT_EQ(pitchText("150"), "1.50");
  EXPECT_EQ(pitchText(" 20"), "0.20");
  EXPECT_EQ(pitchText("   "), "");
  EXPECT_EQ(pitchText("1A "), "1A ");
  EXPECT_EQ(pitchBoxText("1.5"), "1.50");
  EXPECT_EQ(pitchBoxText("x"), "x");
  // The limit is the three cells: 9.99 fills them with 999, while 10 would need the four digits of
  // 1000. Text that is no number is not reported as too long.
  EXPECT_FALSE(pitchTooLong("9.99"));
  EXPECT_TRUE(pitchTooLong("10"));
  EXPECT_TRUE(pitchTooLong("12.5"));
  EXPECT_FALSE(pitchTooLong("x"));
  // The stored cells and the typed box must show the same text: 2 is stored as 200 and shown as
  // 2.00, so pitchBoxText has to give 2.00 too. Each entry must be a number, because the optional
  // is dereferenced unchecked.
  for (const char* p : {"0.20", "1.50", "0.05", "2", "9.99"}) EXPECT_EQ(pitchText(*pitchCells(p)), pitchBoxText(p)) << p;
}

struct KeyCase {
  const char* control;
  char32_t typed;
  std::optional<char32_t> taken;
};

class WallKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(WallKeys, TakenOrRefused) { EXPECT_EQ(wallKey(GetParam().control, GetParam().typed), GetParam().taken); }

// The pairs show where controls of one array differ: Text2(4), the pitch in metres, takes a
// decimal point and Text2(0) does not. Combo1(0) turns f into F, but Text1 keeps a small a as
// typed and refuses a full-width letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallKeys,
    testing::Values(KeyCase{"Text1", U'a', U'a'}, KeyCase{"Text1", U'Ａ', std::nullopt}, KeyCase{"Combo1(0)", U'f', U'F'},
                    KeyCase{"Combo1(1)", U'x', std::nullopt}, KeyCase{"Combo2(3)", U'd', U'D'},
                    KeyCase{"Combo3(0)", U'a', std::nullopt}, KeyCase{"Combo5(0)", U'4', std::nullopt},
                    KeyCase{"Combo5(1)", U'3', U'3'}, KeyCase{"Combo8", U's', U'S'}, KeyCase{"Combo8", U'x', std::nullopt},
                    KeyCase{"Combo9", U't', U'T'}, KeyCase{"Cmb_BUI", U'1', std::nullopt},
                    KeyCase{"Text2(0)", U'.', std::nullopt}, KeyCase{"Text2(4)", U'.', U'.'},
                    KeyCase{"Text2(4)", U' ', std::nullopt}, KeyCase{"txtHalfPCThick", U' ', U' '},
                    KeyCase{"cmbWallType", U'.', U'.'}, KeyCase{"txt_UNagasa1", U'd', U'D'},
                    KeyCase{"txt_UNagasa2", U'D', std::nullopt}, KeyCase{"txt_teityaku", U'S', U'S'},
                    KeyCase{"Text4", U'5', U'5'}));

TEST(WallFocus, TheCycleRunsFromTheMarkToMarkPrinting) {
  const auto& c = wallFocusCycle();
  // Checked first because front and back on an empty vector are undefined.
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.front(), "Text1");
  EXPECT_EQ(c.back(), "chkSignOnly");  // Shift+Enter in the mark goes there
  EXPECT_EQ(c.size(), 91u);
  // Every field of the dialog but the SEQ is on the cycle once.
  for (const common::MarkField& f : wallFormFields()) EXPECT_EQ(std::count(c.begin(), c.end(), f.control), 1) << f.control;
  // With every field found once, equal sizes rule out a stop that belongs to no field, provided no
  // two fields share a control name.
  EXPECT_EQ(c.size(), wallFormFields().size());
}

// Lays each text over a blank 100-cell line from its 1-based cell: {3, "EW18"} fills indexes 2 to
// 5. A text must end by cell 100, as the index is not checked.
std::u32string formLine(const char* code, std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = rec::codePoints(code) + std::u32string(98, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(WallForm, AMarkGoesRoundThroughTheControls) {
  const std::vector<std::u32string> mark = {
      formLine("W1", {{3, "EW18"}, {11, " 1"}, {13, " 3"}, {15, "1"}, {16, "T"}, {17, "1"}, {18, "10"}, {23, "200"}, {35, "1"},
                  {36, "10"}, {38, "120"}, {53, "1"}, {60, "1200"}, {74, "40D"}, {91, "  35"}, {95, "KA"}, {97, "  12"}}),
      formLine("W2", {{3, " 180"}, {7, "3"}, {8, " 60"}, {15, "2"}, {16, "T"}, {41, "1"}, {42, "13"}, {44, "2"}, {81, "1"}, {95, "1"}})};
  const common::MarkTexts texts = common::readMarkFields(wallFormFields(), mark);
  EXPECT_EQ(texts.at("Text1"), "EW18");
  EXPECT_EQ(texts.at("Text4"), "180");
  EXPECT_EQ(texts.at("Combo8"), "T");
  EXPECT_EQ(texts.at("chk_HariSei"), "1");
  EXPECT_EQ(texts.at("Combo4(3)"), "2");
  // The target lines start with X in cells that are blank in the mark, so writing must clear them
  // too. SEQ is already in place because no control carries it.
  std::vector<std::u32string> back = {formLine("W1", {{81, "X"}, {97, "  12"}}), formLine("W2", {{12, "X"}, {36, "X"}, {92, "X"}})};
  common::writeMarkFields(wallFormFields(), texts, back, 100, wallFormBlanks());
  // Whole lines are compared, so a filled cell that no field carried over would show up as a
  // difference.
  for (std::size_t l = 0; l < 2; ++l) EXPECT_EQ(rec::utf8Text(back[l]), rec::utf8Text(mark[l])) << l;
}

TEST(WallDefaults, BlankFieldsShowTheStandardsAndTheLayers) {
  common::List_DefDisp tables;  // nothing read: the project's names are unknown
  common::WallStandardDefaults s;
  s.openingVerticalDiameter = 13;
  s.openingVerticalCount = 2;
  s.tieDiameter = 10;
  s.tiePitch = 20;
  common::MarkTexts blank;
  for (const common::MarkField& f : wallFormFields()) blank.emplace(f.control, "");
  const auto shown = wallDefaults(blank, tables, s);
  // Tells a control with no default (nullopt) from one that is listed with an empty text; the
  // grade checks on Combo2(8) and Combo2(0) depend on the difference.
  const auto value = [&shown](const std::string& c) -> std::optional<std::string> {
    for (const auto& [name, v] : shown)
      if (name == c) return v;
    return std::nullopt;
  };
  EXPECT_EQ(value("Combo8"), "W ﾀﾞﾌﾞﾙ");
  EXPECT_EQ(value("Combo3(8)"), "13");
  EXPECT_EQ(value("Combo4(0)"), "2");
  EXPECT_EQ(value("Combo3(11)"), "10");
  EXPECT_EQ(value("Text2(4)"), "0.20");
  EXPECT_EQ(value("Cmb_BUI"), "W     壁   ");
  EXPECT_EQ(value("cmbWallType"), "1 RC");
  EXPECT_EQ(value("Combo2(8)"), "");  // the grade of the standard's diameter: none listed
  EXPECT_EQ(value("Combo2(0)"), std::nullopt);  // no diameter: no grade
  common::MarkTexts filled = blank;
  // Text in a control keeps its default from being listed. Combo3(8) and its grade Combo2(8) are
  // both filled, since each has a default of its own.
  filled["Combo8"] = "S ｼﾝｸﾞﾙ";
  filled["Combo3(8)"] = "16";
  filled["Combo2(8)"] = "1";
  const auto less = wallDefaults(filled, tables, s);
  for (const auto& [name, v] : less) EXPECT_TRUE(name != "Combo8" && name != "Combo3(8)" && name != "Combo2(8)") << name;
}

// The standards show as plain numbers: no padding for a one-digit diameter, and a standard of 0
// (as when 壁基準 has no single row) shows "0", the width-stop pitch "0.00", never an empty box.
struct ShownStandardCase {
  int diameter, count, pitch;
  const char *diameterShown, *countShown, *pitchShown;
};

class WallDefaultsShown : public testing::TestWithParam<ShownStandardCase> {};

TEST_P(WallDefaultsShown, AsPlainNumbers) {
  const ShownStandardCase& c = GetParam();
  common::List_DefDisp tables;
  common::WallStandardDefaults s;
  // All six diameters get one value, so the loop can compare the seven boxes with a single text;
  // the five counts and their six boxes work the same way.
  s.openingVerticalDiameter = s.openingHorizontalDiameter = s.openingDiagonalDiameter = c.diameter;
  s.cornerEdgeDiameter = s.cornerVerticalDiameter = s.tieDiameter = c.diameter;
  s.openingVerticalCount = s.openingHorizontalCount = s.openingDiagonalCount = c.count;
  s.cornerEdgeCount = s.cornerVerticalCount = c.count;
  s.tiePitch = c.pitch;
  common::MarkTexts blank;
  for (const common::MarkField& f : wallFormFields()) blank.emplace(f.control, "");
  std::map<std::string, std::string> shown;
  for (const auto& [name, v] : wallDefaults(blank, tables, s)) shown[name] = v;
  for (int k = 8; k <= 14; ++k) {
    const std::string box = "Combo3(" + std::to_string(k) + ")";
    // operator[] adds an empty text for a control that is missing, which differs from the
    // diameters expected here, so a missing box fails too.
    EXPECT_EQ(shown[box], c.diameterShown) << box;
    // count is used because operator[] would create the very entry it is looking for; the grade's
    // text is not compared.
    EXPECT_EQ(shown.count("Combo2(" + std::to_string(k) + ")"), 1u) << k;  // its grade's panel too
  }
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(shown["Combo4(" + std::to_string(i) + ")"], c.countShown) << i;
  EXPECT_EQ(shown["Text2(4)"], c.pitchShown);
}

// A diameter of 6 must come out as "6", not " 6", and a pitch of 5 hundredths as "0.05". The last
// case has a count of 0 beside a diameter of 10, so a zero in one standard must not affect the
// others.
INSTANTIATE_TEST_SUITE_P(Cases, WallDefaultsShown,
                         testing::Values(ShownStandardCase{13, 2, 20, "13", "2", "0.20"},
                                         ShownStandardCase{6, 1, 150, "6", "1", "1.50"},
                                         ShownStandardCase{0, 0, 0, "0", "0", "0.00"},
                                         ShownStandardCase{10, 0, 5, "10", "0", "0.05"}));

// The basement dialog shows the width-stop standard as it stands, a standard of 0 too, and the
// grade of that diameter.
class BasementDefaultsShown : public testing::TestWithParam<ShownStandardCase> {};

TEST_P(BasementDefaultsShown, AsPlainNumbers) {
  // The test reads just the diameter and the pitch of the case, so count and countShown are
  // fillers in the basement's cases.
  const ShownStandardCase& c = GetParam();
  common::List_DefDisp tables;
  common::WallStandardDefaults s;
  s.tieDiameter = c.diameter;
  s.tiePitch = c.pitch;
  common::MarkTexts blank;
  for (const common::MarkField& f : basementFormFields()) blank.emplace(f.control, "");
  std::map<std::string, std::string> shown;
  for (const auto& [name, v] : basementDefaults(blank, tables, s)) shown[name] = v;
  EXPECT_EQ(shown["Combo3(16)"], c.diameterShown);
  EXPECT_EQ(shown["Text2(8)"], c.pitchShown);
  EXPECT_EQ(shown.count("Combo2(16)"), 1u);  // the width-stop grade's panel
}

INSTANTIATE_TEST_SUITE_P(Cases, BasementDefaultsShown,
                         testing::Values(ShownStandardCase{13, 0, 150, "13", "", "1.50"},
                                         ShownStandardCase{0, 0, 0, "0", "", "0.00"},
                                         ShownStandardCase{10, 0, 5, "10", "", "0.05"}));

TEST(BasementForm, CycleKeysDefaultsAndRoundTrip) {
  const auto& c = basementFocusCycle();
  EXPECT_EQ(c.size(), basementFormFields().size());
  for (const common::MarkField& f : basementFormFields()) EXPECT_EQ(std::count(c.begin(), c.end(), f.control), 1) << f.control;
  EXPECT_EQ(c[4], "Combo2(0)");
  EXPECT_EQ(c[8], "Text2(0)");
  EXPECT_EQ(c.back(), "chkSignOnly");
  EXPECT_EQ(basementKey("Text2(8)", U'.'), U'.');
  EXPECT_EQ(basementKey("Text2(7)", U'.'), std::nullopt);
  EXPECT_EQ(basementKey("Combo10(1)", U'4'), std::nullopt);
  EXPECT_EQ(basementKey("Combo5", U'2'), U'2');
  EXPECT_EQ(basementKey("Combo4(2)", U'x'), std::nullopt);
  // A blank code is a value with its own text, not an unknown one; 9 is unknown and gives no text.
  EXPECT_EQ(endBarTypeText(" "), "なし");
  EXPECT_EQ(endBarTypeText("2"), "上側のみ");
  EXPECT_EQ(endBarTypeText("9"), "");

  common::List_DefDisp tables;
  common::WallStandardDefaults s;
  s.tieDiameter = 13;
  s.tiePitch = 150;
  common::MarkTexts blank;
  for (const common::MarkField& f : basementFormFields()) blank.emplace(f.control, "");
  std::map<std::string, std::string> shown;
  for (const auto& [name, v] : basementDefaults(blank, tables, s)) shown[name] = v;
  // Nothing but the tie's diameter and pitch is set above, so the 4 does not come from a standard
  // given by this test.
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(shown["Combo4(" + std::to_string(i) + ")"], "4");
  EXPECT_EQ(shown["Combo3(16)"], "13");
  EXPECT_EQ(shown["Text2(8)"], "1.50");
  EXPECT_TRUE(shown.count("Combo2(16)"));  // the width-stop grade of the standard's diameter
  EXPECT_FALSE(shown.count("Combo2(0)"));
  EXPECT_EQ(shown["Cmb_BUI"], "BW 地 下 壁 ");

  // The end and middle zones of both faces land in their own cells.
  std::u32string w3 = U"W3" + std::u32string(85, U' '), w4 = U"W4" + std::u32string(85, U' ');
  // Both lines have 2 + 85 = 87 cells, the length passed to the write below, against 100 in the
  // wall list.
  common::MarkTexts texts = blank;
  texts["Combo3(4)"] = "13";   // 縦筋外中央径１
  texts["Text2(5)"] = "200";   // 横筋内端部ピッチ
  texts["Text3(3)"] = "900";   // 上下内中央長さ
  texts["Combo4(1)"] = "3";    // Ｌ内
  std::vector<std::u32string> lines{w3, w4};
  common::writeMarkFields(basementFormFields(), texts, lines, 87, basementFormBlanks());
  // Offset 28 is cell 29. The first line is W3 and the second W4, so the outer bar's text goes to
  // W3 and the three inner texts to W4.
  EXPECT_EQ(rec::utf8Text(lines[0].substr(28, 2)), "13");
  EXPECT_EQ(rec::utf8Text(lines[1].substr(42, 3)), "200");
  EXPECT_EQ(rec::utf8Text(lines[1].substr(71, 4)), " 900");
  EXPECT_EQ(rec::utf8Text(lines[1].substr(15, 1)), "3");
}

// 集計部位: a letter typed alone is written right-aligned, an entry chosen from the list as its
// first two characters (the letter left-aligned); both load back into the same entry.
TEST(AggregationElement, ATypedLetterRightAlignedAChosenEntryAsItsFirstTwo) {
  struct Case {
    const char* text;
    const char* cells;
  };
  const std::vector<Case> cases = {{"W", " W"}, {"W     壁   ", "W "}, {"KA", "KA"}, {"", "  "}};
  struct List {
    const char* name;
    std::vector<common::MarkField> fields;
    // cells is the length of a line and at is the 1-based cell where the element starts: 95 of 100
    // in the wall list, 82 of 87 in the basement list.
    int cells, at;
  };
  for (const List& l : {List{"wall", wallFormFields(), 100, 95}, List{"basement", basementFormFields(), 87, 82}})
    for (const Case& c : cases) {
      std::vector<std::u32string> lines{std::u32string(std::size_t(l.cells), U' '), std::u32string(std::size_t(l.cells), U' ')};
      common::writeMarkFields(l.fields, {{"Cmb_BUI", c.text}}, lines, l.cells, {});
      EXPECT_EQ(rec::utf8Text(lines[0].substr(std::size_t(l.at - 1), 2)), c.cells) << l.name << " " << c.text;
    }
}

TEST(WallSketch, LayersAndPrecastKinds) {
  EXPECT_EQ(sketchKind("S ｼﾝｸﾞﾙ"), 1);
  // The code letter comes before the caption in a chosen entry. An unknown letter such as X falls
  // back to 2.
  EXPECT_EQ(sketchKind("T"), 3);
  EXPECT_EQ(sketchKind(""), 2);
  EXPECT_EQ(sketchKind("X"), 2);
  EXPECT_EQ(precastKind("2 フルPC"), 2);
  EXPECT_EQ(precastKind("3"), 3);
  // RC gives 0 and not its own code 1, so 0 means no precast part; an unknown code is treated the
  // same way.
  EXPECT_EQ(precastKind("1 RC"), 0);
  EXPECT_EQ(precastKind("x"), 0);
}

}  // namespace
