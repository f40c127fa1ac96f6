// The stairs list's one-mark dialog as data: its controls' cells, keys, Enter cycle and defaults.
#include <gtest/gtest.h>

#include <set>

#include "estimator/lists/stairs/stair_form.h"
#include "estimator/lists/stairs/stair_list.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::stairs;
namespace common = estimator::lists::common;

// The reference points into the table stairFormFields() hands out, so that table must outlive the
// call.
const common::MarkField& fieldOf(const std::string& control) {
  for (const auto& f : stairFormFields())
    if (f.control == control) return f;
  // An unknown name ends the test with that name as the message.
  throw std::runtime_error(control);
}

// Spot-checks single controls first, then compares the whole form with the record layout in both
// directions.
TEST(StairForm, ControlsTakeTheCellsOfTheirColumns) {
  struct Case {
    const char* control;
    // Lines count from 0 but cells from 1: Text1 with first 3 and width 8 fills cells 3 to 10.
    int line, first, width;
  };
  for (const Case& c : {Case{"Text1", 0, 3, 8}, {"Combo6", 0, 15, 1}, {"Text4(3)", 0, 60, 3}, {"Combo3(1)", 1, 28, 2},
                        {"Text2(4)", 0, 46, 3}, {"Combo2(5)", 0, 43, 1}, {"Text3(1)", 1, 52, 3}, {"Combo1(5)", 1, 59, 1},
                        {"Combo3(15)", 1, 77, 2}, {"Text2(9)", 1, 79, 3}, {"Combo7", 1, 15, 1}, {"chkSignOnly", 1, 82, 1},
                        {"Cmb_BUI", 0, 82, 2}}) {
    const auto& f = fieldOf(c.control);
    EXPECT_EQ(f.line, c.line) << c.control;
    EXPECT_EQ(f.first, c.first) << c.control;
    EXPECT_EQ(f.width, c.width) << c.control;
  }
  // Every input cell of the record is a control's, but the SEQ.
  std::set<std::pair<int, int>> covered;
  // insert() reports false for a cell already held, so two controls sharing a cell fail here.
  for (const auto& f : stairFormFields())
    for (int c = f.first; c <= f.last(); ++c) EXPECT_TRUE(covered.insert({f.line, c}).second) << f.control << " " << c;
  for (int line = 0; line < 2; ++line)
    for (const auto& f : stairRecordLayout().lines[std::size_t(line)].fields)
      if (f.column != "ＳＥＱ") {
        for (int c = f.first; c <= f.last(); ++c) EXPECT_TRUE(covered.count({line, c})) << f.column;
      }
}

TEST(StairForm, ReadAndWriteBack) {
  tests::MarkRows m(1, U"X1", U"X2", kStairCells);
  m.put(1, 1, 3, "ST1").put(1, 1, 17, "250").put(1, 2, 15, "0").put(1, 1, 82, " K").put(1, 2, 82, "1").put(1, 1, 84, "  12");
  std::vector<std::u32string> lines = m.rows();
  common::MarkTexts t = common::readMarkFields(stairFormFields(), lines);
  EXPECT_EQ(t["Text1"], "ST1");
  EXPECT_EQ(t["Text4(0)"], "250");
  EXPECT_EQ(t["Combo7"], "0");
  EXPECT_EQ(t["chkSignOnly"], "1");
  // 集計部位 typed: right-aligned; chosen from the list: its entry's first two cells.
  t["Cmb_BUI"] = "K";
  t["Text4(1)"] = "18";
  // Index 2 is cell 3, because markCells() counts from 1.
  lines[1][2] = U'Z';  // a black cell holding something is written blank
  common::writeMarkFields(stairFormFields(), t, lines, kStairCells, stairFormBlanks());
  EXPECT_EQ(common::markCells(lines[0], 82, 2), " K");
  EXPECT_EQ(common::markCells(lines[0], 20, 3), " 18");
  EXPECT_EQ(common::markCells(lines[1], 3, 1), " ");
  // The SEQ belongs to no control, so the write must leave its cells as they were put.
  EXPECT_EQ(common::markCells(lines[0], 84, 4), "  12");
  t["Cmb_BUI"] = "K  階　　段";
  common::writeMarkFields(stairFormFields(), t, lines, kStairCells, stairFormBlanks());
  EXPECT_EQ(common::markCells(lines[0], 82, 2), "K ");
}

TEST(StairForm, KeysAndTheEnterCycle) {
  struct Case {
    const char* control;
    char32_t typed;
    char32_t taken;  // 0: refused
  };
  for (const Case& c : {Case{"Text1", U'a', U'a'}, {"Text1", U'あ', 0}, {"Combo2(3)", U'a', U'A'}, {"Combo5(0)", U'f', U'F'},
                        {"Combo5(0)", U'X', 0}, {"Combo3(0)", U'A', 0}, {"Combo8", U'l', U'L'}, {"Combo8", U'K', 0},
                        {"Combo4(1)", U's', U'S'}, {"Combo4(1)", U'T', 0}, {"Text3(0)", U'.', U'.'}, {"Text2(0)", U'.', 0},
                        {"Text4(2)", U'5', U'5'}, {"Cmb_BUI", U'k', U'K'}, {"Cmb_BUI", U'1', 0}}) {
    // A refusal becomes 0 to match the table; no case types character 0, so the two can't be
    // confused.
    const auto taken = stairKey(c.control, c.typed);
    EXPECT_EQ(taken.value_or(0), c.taken) << c.control << " " << std::uint32_t(c.typed);
  }
  const auto& cycle = stairFocusCycle();
  EXPECT_EQ(cycle.size(), 72u);
  // The set drops repeats, so 72 again means no control is visited twice.
  EXPECT_EQ(std::set<std::string>(cycle.begin(), cycle.end()).size(), 72u);
  EXPECT_EQ(cycle.front(), "Text1");
  EXPECT_EQ(cycle.back(), "chkSignOnly");
  // If the name were missing, find() would give end() and this would be the last entry,
  // chkSignOnly, so the check below fails.
  const auto before16 = std::find(cycle.begin(), cycle.end(), "Combo2(16)") - 1;
  EXPECT_EQ(*before16, "Combo8");
  // Compares counts only: a control added to the form but not to the cycle shows up here.
  EXPECT_EQ(stairFormFields().size(), cycle.size());
}

}  // namespace
