// The parapet list's simple-mode mark: its boxes read from and written into the mark's two rows
// (the rest carried from the rows as read), the keys, the boxes shape and layers leave out, the
// section pictures, and the check.
#include <gtest/gtest.h>

#include "estimator/lists/parapet/simple_parapet.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::parapet;
namespace rec = estimator::shell::records;
namespace common = estimator::lists::common;

// Cells are counted from 1 and the row is 83 wide, so a pair such as {80, "  12"} fills 80 to 83,
// the row's last four cells.
std::u32string parapetLine(const char* code, std::initializer_list<std::pair<int, const char*>> at = {}) {
  return tests::rowImage(code, 83, at);
}
using tests::cellText;

TEST(SimpleParapet, ReadsTheShownFieldsAndCarriesTheRest) {
  // 15-16 concrete and formwork, 33 a material, 55-73 the chin bars, 77-78 集計部位; R2 55-60 the
  // anchorages, 69-76 the second chin and corner bars, 77 記号印刷.
  const std::u32string r1 = parapetLine("R1", {{3, "P1"}, {11, " 1"}, {15, "Q1"}, {17, "A"}, {18, " 150"}, {22, " 600"}, {26, "100"},
                                        {29, " 80"}, {32, "W"}, {33, "7"}, {34, "13"}, {39, "200"}, {43, "10"}, {45, " 4"},
                                        {55, "710"}, {74, "13"}, {76, "2"}, {77, "K "}, {80, "  12"}});
  const std::u32string r2 = parapetLine("R2", {{29, " 50"}, {32, "2"}, {34, "10"}, {52, "13"}, {54, "1"}, {55, "40D 35"}, {69, "7"}, {77, "1"}});
  // Sizes come out without their padding (" 150" is read as "150"), but a count keeps its leading
  // blank: " 4" stays " 4". The expected texts below depend on that difference.
  common::SimpleMark m = readSimpleParapet(r1, r2);
  for (auto [box, text] : {std::pair{"imTxt_Kigou", "P1"}, {"imTxt_Keijou", "A"}, {"imTxt_Danmen(0)", "150"},
                           {"imTxt_Danmen(3)", "80"}, {"imTxt_Danmen(5)", "50"}, {"imTxt_Tatekin", "W"},
                           {"imTxt_TatekinShiji", "2"}, {"imTxt_Kei(0)", "13"}, {"imTxt_Pitch(0)", "200"}, {"imTxt_Honsuu(0)", " 4"},
                           {"imTxt_Kei(2)", "10"}, {"imTxt_Kei(9)", "13"}, {"imTxt_Honsuu(5)", "1"}, {"imTxt_Kei(10)", "13"},
                           {"imTxt_Honsuu(6)", "2"}})
    EXPECT_EQ(m.text(box), text) << box;
  // Four cells, "  12", are read into seq without the blanks.
  EXPECT_EQ(m.seq, "12");
  // The writer changes the rows it is given, so it works on copies and r1 and r2 stay as the
  // reference for the comparison.
  std::u32string a = r1, b = r2;
  writeSimpleParapet(m, a, b);
  EXPECT_EQ(rec::utf8Text(a), rec::utf8Text(r1));
  EXPECT_EQ(rec::utf8Text(b), rec::utf8Text(r2));
  // Edits: sizes right-aligned in four and three, counts right-aligned; R2's fillers and cell
  // 78 blank; SEQ and the code letters stay.
  m.texts["imTxt_Danmen(1)"] = "45";
  // Danmen(1) goes to R1 and Danmen(4) to R2, where the field is one cell narrower. "45" therefore
  // becomes "  45" in cells 22 to 25, and "60" becomes " 60" in 26 to 28.
  m.texts["imTxt_Danmen(4)"] = "60";
  m.texts["imTxt_Honsuu(1)"] = "3";
  m.texts["imTxt_Kigou"] = "p2";
  // Unlike c, the target row d is not a copy of what was read. It holds an X in each filler range
  // and in cell 78, so blanking shows, and its own "99" at 80. It has no "40D 35", so finding that
  // text in 55 to 60 after the write proves that the mark carried it over.
  std::u32string c = r1, d = parapetLine("R2", {{5, "X"}, {62, "X"}, {78, "X"}, {80, "99"}});
  writeSimpleParapet(m, c, d);
  EXPECT_EQ(cellText(c, 3, 10), "p2      ");
  EXPECT_EQ(cellText(c, 22, 25), "  45");
  EXPECT_EQ(cellText(c, 55, 57), "710");
  EXPECT_EQ(cellText(c, 80, 83), "  12");
  EXPECT_EQ(cellText(d, 26, 28), " 60");
  EXPECT_EQ(cellText(d, 45, 46), " 3");
  EXPECT_EQ(cellText(d, 55, 60), "40D 35");
  // Cells 3 to 25 are 23 blanks, 61 to 68 are 8 and cell 78 is one more. Cell 77 between them is
  // left out because it holds a value the mark carries.
  EXPECT_EQ(cellText(d, 3, 25) + cellText(d, 61, 68) + cellText(d, 78, 78), std::string(23 + 8 + 1, ' '));
  // The mark's seq is "12", yet R2 keeps the "99" it had: the writer does not put seq into this
  // row.
  EXPECT_EQ(cellText(d, 80, 81), "99");
}

TEST(SimpleParapet, KeysLeftOutBoxesAndPictures) {
  // A mark keeps the case as typed, while shape and layer letters are raised to capitals. A
  // refused key gives nullopt, as F does for the shape and 4 for the instruction.
  EXPECT_EQ(simpleParapetKey(ParapetKey::Mark, U'a'), U'a');
  EXPECT_EQ(simpleParapetKey(ParapetKey::Shape, U'e'), U'E');
  EXPECT_EQ(simpleParapetKey(ParapetKey::Shape, U'F'), std::nullopt);
  EXPECT_EQ(simpleParapetKey(ParapetKey::Layers, U't'), U'T');
  EXPECT_EQ(simpleParapetKey(ParapetKey::Instruction, U'4'), std::nullopt);
  EXPECT_EQ(simpleParapetKey(ParapetKey::Instruction, U'3'), U'3');
  EXPECT_EQ(simpleParapetKey(ParapetKey::Size, U'a'), std::nullopt);
  // Arguments are box, shape and layers. Shape B has no use for the chin box Danmen(2), and A none
  // for Danmen(4), which E does use. A blank shape is treated as A.
  EXPECT_TRUE(parapetBoxLeftOut("imTxt_Danmen(2)", "B", "W"));
  EXPECT_TRUE(parapetBoxLeftOut("imTxt_Danmen(4)", "A", "W"));
  EXPECT_TRUE(parapetBoxLeftOut("imTxt_Danmen(4)", "", "W"));
  EXPECT_FALSE(parapetBoxLeftOut("imTxt_Danmen(4)", "E", "W"));
  EXPECT_FALSE(parapetBoxLeftOut("imTxt_Danmen(5)", "A", "W"));
  // Here the layers decide: with S, Pitch(1) is left out and Pitch(0) stays.
  EXPECT_TRUE(parapetBoxLeftOut("imTxt_Pitch(1)", "E", "S"));
  EXPECT_FALSE(parapetBoxLeftOut("imTxt_Pitch(0)", "E", "S"));
  // How the name is built depends on the shape. A joins the layers and the instruction ("A_S2"), B
  // drops the instruction ("B_W") and D drops the layers ("D_3"). Blank or unmatched values fall
  // back: "", "T", "9" gives "A_W1", with A for the shape, W for the layers and 1 for the
  // instruction.
  EXPECT_EQ(parapetPicture("A", "S", "2"), "A_S2");
  EXPECT_EQ(parapetPicture("B", "W", "3"), "B_W");
  EXPECT_EQ(parapetPicture("D", "S", "3"), "D_3");
  EXPECT_EQ(parapetPicture("", "T", "9"), "A_W1");
  EXPECT_EQ(parapetPicture("E", "", "1"), "E_W1");
}

struct ParapetCheckCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and made of plain
  // letters and digits.
  const char* name;
  std::vector<std::pair<const char*, const char*>> boxes;
  // No value means that the check must find nothing; control is then not compared.
  std::optional<std::string> key;
  // May be empty even when there is a finding, for a finding that points to no box.
  std::string control;
};

class SimpleParapetChecks : public testing::TestWithParam<ParapetCheckCase> {};

// Each case starts from a mark that has a name, a storey, a thickness of 150 and a height of 600,
// with the shape blank. The case's boxes are set last, so they replace these values: NoStorey
// turns " 1" back into "".
TEST_P(SimpleParapetChecks, FirstFinding) {
  const ParapetCheckCase& c = GetParam();
  const std::u32string r1 = parapetLine("R1", {{3, "P1"}}), r2 = parapetLine("R2");
  common::SimpleMark m = readSimpleParapet(r1, r2);
  m.texts["imTxt_Kai(0)"] = " 1";
  m.texts["imTxt_Danmen(0)"] = "150";
  m.texts["imTxt_Danmen(1)"] = "600";
  for (auto [box, text] : c.boxes) m.texts[box] = text;
  // Storey names are two cells wide with a leading blank, so the box must hold " 1" to match the
  // list.
  const auto found = simpleParapetCheck(m, {r1, r2}, {"", " 1", " 2"});
  // This has to be an ASSERT: it ends the test when only one side has a value, so *c.key below is
  // read only when it holds one.
  ASSERT_EQ(found.has_value(), c.key.has_value());
  if (found) {
    EXPECT_EQ(found->key, *c.key);
    EXPECT_EQ(found->control, c.control);
  }
}

// Zero counts as missing, like blank. With A, both Danmen(2) and Danmen(3) are blank and the first
// is reported. A box the shape leaves out must not be filled: "100" in Danmen(2) under B, or "5"
// in Danmen(4) under C, is a finding with an empty control. An unknown shape X gives no finding,
// though its chin boxes are blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleParapetChecks,
    testing::Values(ParapetCheckCase{"NoStorey", {{"imTxt_Kai(0)", ""}}, "階(1)", "imTxt_Kai(0)"},
                    ParapetCheckCase{"NoThickness", {{"imTxt_Danmen(0)", "0"}}, "断面厚", "imTxt_Danmen(0)"},
                    ParapetCheckCase{"NoHeight", {{"imTxt_Danmen(1)", ""}}, "断面高さ", "imTxt_Danmen(1)"},
                    ParapetCheckCase{"AWithoutChin", {{"imTxt_Keijou", "A"}}, "断面ｱｺﾞ巾①", "imTxt_Danmen(2)"},
                    ParapetCheckCase{"CWithSecondWidth",
                              {{"imTxt_Keijou", "C"}, {"imTxt_Danmen(2)", "100"}, {"imTxt_Danmen(3)", "80"}, {"imTxt_Danmen(4)", "5"}},
                              "断面ｱｺﾞ巾②", ""},
                    ParapetCheckCase{"BWithChin", {{"imTxt_Keijou", "B"}, {"imTxt_Danmen(2)", "100"}}, "断面ｱｺﾞ巾①", ""},
                    ParapetCheckCase{"BPlain", {{"imTxt_Keijou", "B"}}, std::nullopt, ""},
                    ParapetCheckCase{"ESecondHeightZero",
                              {{"imTxt_Keijou", "E"}, {"imTxt_Danmen(2)", "100"}, {"imTxt_Danmen(3)", "80"}, {"imTxt_Danmen(4)", "60"},
                               {"imTxt_Danmen(5)", "0"}},
                              "断面ｱｺﾞ高②", "imTxt_Danmen(5)"},
                    ParapetCheckCase{"UnknownShape", {{"imTxt_Keijou", "X"}}, std::nullopt, ""}),
    [](const testing::TestParamInfo<ParapetCheckCase>& i) { return std::string(i.param.name); });

}  // namespace
