// The simple-mode screen's mark: its boxes read from and written back into the two sheet rows,
// the key rules, the Enter order and the check made before a mark is left.
#include <gtest/gtest.h>

#include "estimator/lists/column/simple_mark.h"
#include "estimator/lists/common/kani_check.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;

// A row of 109 cells: the code letters, then `at` texts placed from their cells.
std::u32string row(const char* code, std::initializer_list<std::pair<int, const char*>> at) {
  // Cell numbers in `at` count from 1 while string indexes count from 0, so {17, "X"} lands in
  // r[16]. The expectations below use the 0-based index.
  std::u32string r(109, U' ');
  r[0] = char32_t(code[0]);
  r[1] = char32_t(code[1]);
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    // A text has to end by cell 109: "0012" placed at cell 106 fills exactly the last four.
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

// Reads both rows into a mark, writes it back unchanged, then writes it again with four edits.
// Shown fields are re-laid from their texts; cells without a box come from the snapshot taken by
// the read.
TEST(SimpleMark, ShownFieldsChangeAndEveryOtherCellComesBackFromTheSnapshot) {
  // Stored with a left-aligned section side, a reference, inner ties, an unshown grade, SEQ.
  std::u32string c1 = row("C1", {{3, "C1A"}, {11, " 1"}, {13, " 3"}, {15, "2"}, {16, "1"}, {17, "X"}, {18, "600 "},
                                  {22, " 650"}, {26, "3"}, {27, "25"}, {29, "12"}, {54, "B"}, {92, "4"}, {104, "C "}, {106, "0012"}});
  std::u32string c2 = row("C2", {{3, "REF"}, {11, " 2"}, {13, "??"}, {15, " "}, {55, "3"}, {56, "10"}, {80, "A"}, {104, "1"}});
  const SimpleMark m = readSimpleMark(c1, c2);
  EXPECT_EQ(m.text("imTxt_Kigou"), "C1A");
  EXPECT_EQ(m.text("imTxt_Kai(0)"), " 1");
  EXPECT_EQ(m.text("imTxt_Danmen(0)"), "600");
  // The blank at cell 15 of the second row reads as an empty text, not as a space.
  EXPECT_EQ(m.text("imtPType"), "");
  EXPECT_EQ(m.seq, "0012");
  EXPECT_FALSE(m.circular);  // 形状コード X shows unticked
  ASSERT_EQ(m.snapshot.size(), 210u);

  // Written into copies, so the stored rows stay as they were read.
  std::u32string w1 = c1, w2 = c2;
  writeSimpleMark(m, w1, w2);
  EXPECT_EQ(w1.substr(17, 4), U" 600");  // the section side comes back right-aligned
  EXPECT_EQ(w1[16], U' ');               // ... and X as a space
  EXPECT_EQ(w1.substr(14, 2), U"21");    // concrete and formwork from the snapshot
  EXPECT_EQ(w1[25], U'3');
  EXPECT_EQ(w1[91], U'4');
  EXPECT_EQ(w1.substr(103, 2), U"C ");
  EXPECT_EQ(w1.substr(105, 4), U"0012");  // SEQ untouched
  // Cells 3-12: the reference padded to eight cells, then the right-aligned storey " 2".
  EXPECT_EQ(w2.substr(2, 10), U"REF      2");
  EXPECT_EQ(w2.substr(12, 2), U"  ");  // a cell without a field is written blank
  EXPECT_EQ(w2[14], U' ');             // a blank column kind
  EXPECT_EQ(w2.substr(54, 3), U"310");
  EXPECT_EQ(w2[79], U'A');
  EXPECT_EQ(w2[103], U'1');
  EXPECT_EQ(w2.substr(0, 2), U"C2");

  // The copy keeps the snapshot, so only the four edits below differ from the first write.
  SimpleMark round = m;
  round.circular = true;
  round.texts["imTxt_Kigou"] = "c9";
  round.texts["imTxt_Kei(0)"] = "9";
  round.texts["imtPType"] = "5";
  writeSimpleMark(round, w1, w2);
  // The mark's name is left-aligned over its eight cells and keeps its lower case.
  EXPECT_EQ(w1.substr(2, 8), U"c9      ");
  EXPECT_EQ(w1[16], U'R');
  // A single digit goes to the right of its two cells.
  EXPECT_EQ(w1.substr(26, 2), U" 9");
  EXPECT_EQ(w2[14], U'5');
}

TEST(SimpleMark, KeysStoreysAndEnabledBoxes) {
  using K = SimpleKey;
  struct KeyCase {
    K keyClass;
    char32_t typed;
    char32_t taken;  // 0: refused
  };
  // A taken key may come back as its capital, f as F. The same character can be taken in one class
  // and refused in another, as with A in Mark and Kind boxes here.
  for (const KeyCase& k : {KeyCase{K::Mark, U'a', U'a'}, {K::Mark, U'柱', 0}, {K::Storey, U'f', U'F'}, {K::Storey, U'r', 0},
                           {K::Storey, U'3', U'3'}, {K::Digits, U' ', 0}, {K::Digits, U'6', U'6'}, {K::HoopType, U'q', U'Q'},
                           {K::HoopType, U'R', 0}, {K::HoopType, U'x', U'X'}, {K::Instruction, U'h', U'H'},
                           {K::Instruction, U'A', 0}, {K::Kind, U'3', U'3'}, {K::Kind, U'A', 0}, {K::Digits, U'1', U'1'}}) {
    const auto got = simpleKey(k.keyClass, k.typed);
    // A refused key gives no value, which becomes the 0 used in the table.
    EXPECT_EQ(got.value_or(0), k.taken) << int(k.keyClass) << " " << std::uint32_t(k.typed);
  }
  // A lone digit is moved to the second cell and a lone letter stays in the first; two characters
  // fill both, capitalised.
  for (auto [typed, stored] : {std::pair{"f", "F "}, {"3", " 3"}, {"B1", "B1"}, {"R", "R "}, {"12", "12"}, {"ph", "PH"}})
    EXPECT_EQ(normaliseStorey(typed), stored) << typed;

  SimpleMark m;
  m.texts["imTxt_Type(0)"] = "Z";
  m.texts["imTxt_Type(2)"] = "X";
  EXPECT_TRUE(simpleControlEnabled(m, "imTxt_Nagasa(0)"));
  EXPECT_FALSE(simpleControlEnabled(m, "imTxt_Nagasa(1)"));
  EXPECT_FALSE(simpleControlEnabled(m, "imTxt_Kei(4)"));
  EXPECT_TRUE(simpleControlEnabled(m, "imTxt_Danmen(1)"));
  // A round section has one dimension, so ticking it disables the second section box that was
  // enabled just above.
  m.circular = true;
  EXPECT_FALSE(simpleControlEnabled(m, "imTxt_Danmen(1)"));
}

struct CheckCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> boxes;
  bool circular;
  const char* key;      // "" : nothing found
  const char* control;
};

class SimpleCheck : public ::testing::TestWithParam<CheckCase> {};

// The rows are produced from the same texts the check receives, so both describe one mark.
TEST_P(SimpleCheck, AsksAboutTheFirstFinding) {
  const CheckCase& c = GetParam();
  SimpleMark m;
  for (const SimpleField& f : simpleFields()) m.texts[std::string(f.control)] = "";
  for (auto [box, text] : c.boxes) m.texts[box] = text;
  m.circular = c.circular;
  std::u32string c1(109, U' '), c2(109, U' ');
  // Set before the write, which takes the cells without a box from it.
  m.snapshot = std::u32string(210, U' ');
  writeSimpleMark(m, c1, c2);
  // The order matters: " 3" stands after " 1", so a range from 3 to 1 is refused although both
  // names are listed.
  const std::vector<std::string> storeys{"", "F ", " 1", " 2", " 3"};
  const auto found = simpleCheck(m, {c1, c2}, storeys);
  if (std::string(c.key).empty()) {
    EXPECT_FALSE(found) << c.name << ": " << (found ? found->key : "");
    return;
  }
  // Stops here when nothing was found, since the lines below dereference the result.
  ASSERT_TRUE(found) << c.name;
  EXPECT_EQ(found->key, c.key) << c.name;
  EXPECT_EQ(found->control, c.control) << c.name;
}

// The cases fill the boxes step by step, and the first gap is the one reported: name, lowest
// storey, highest storey, X, then Y. A wholly blank mark passes, but a storey without a name does
// not. "0000" counts as no Y dimension, and a round column needs none.
INSTANTIATE_TEST_SUITE_P(
    Marks, SimpleCheck,
    ::testing::Values(
        CheckCase{"blank", {}, false, "", ""},
        CheckCase{"no mark", {{"imTxt_Kai(0)", " 1"}}, false, "記号", "imTxt_Kigou"},
        CheckCase{"no storey", {{"imTxt_Kigou", "C1"}, {"imTxt_Danmen(0)", "600"}}, false, "階(1)", "imTxt_Kai(0)"},
        CheckCase{"unknown storey", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 9"}}, false, "階(1)", "imTxt_Kai(0)"},
        CheckCase{"3 to 1", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 3"}, {"imTxt_Kai(1)", " 1"}}, false, "階(1)", "imTxt_Kai(1)"},
        CheckCase{"unknown highest", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Kai(1)", "R "}}, false, "階(1)", "imTxt_Kai(1)"},
        CheckCase{"no X", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}}, false, "断面Ｘ方向", "imTxt_Danmen(0)"},
        CheckCase{"600 x blank", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "600"}}, false, "断面Ｙ方向", "imTxt_Danmen(1)"},
        CheckCase{"round 600", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "600"}}, true, "", ""},
        CheckCase{"Y 0000", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "600"}, {"imTxt_Danmen(1)", "0000"}}, false, "断面Ｙ方向", "imTxt_Danmen(1)"},
        CheckCase{"complete", {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Kai(1)", " 3"}, {"imTxt_Danmen(0)", "600"}, {"imTxt_Danmen(1)", "700"}}, false, "", ""}),
    [](const auto& info) {
      std::string n;
      // Test names may hold only letters, digits and underscores, so "600 x blank" becomes
      // 600_x_blank. Names must still differ after this. The cast keeps isalnum defined for
      // negative char values.
      for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(SimpleCheckSections, ANumberIsRewrittenAsAWholeNumberFirst) {
  SimpleMark m;
  m.texts = {{"imTxt_Kigou", "C1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "0600"}, {"imTxt_Danmen(1)", "abc"}};
  m.snapshot = std::u32string(210, U' ');
  std::u32string c1(109, U' '), c2(109, U' ');
  writeSimpleMark(m, c1, c2);
  // The check changes the mark it is given, so the two texts are compared only after it has run.
  // "abc" is not a number and is neither rewritten nor reported.
  EXPECT_FALSE(simpleCheck(m, {c1, c2}, {"", " 1"}));
  EXPECT_EQ(m.text("imTxt_Danmen(0)"), "600");
  EXPECT_EQ(m.text("imTxt_Danmen(1)"), "abc");
  // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. Leading zeros drop, and blank
  // or non-numeric text comes back unchanged.
  for (auto [in, out] : {std::pair{"2.5", "2"}, {"3.5", "4"}, {"-1.5", "-2"}, {"007", "7"}, {"", ""}, {"abc", "abc"}})
    EXPECT_EQ(estimator::lists::common::Int_Text(in), out) << in;
}

}  // namespace
