// The parapet list's one-mark dialog as data: its controls' cells, keys, Enter cycle and the
// defaults "基準値表示" shows (the bar instruction by shape, the misc standards' anchorages).
#include <gtest/gtest.h>

#include <set>

#include "estimator/lists/parapet/parapet_form.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::parapet;
namespace common = estimator::lists::common;

// The set holds every (line, cell) pair that some control owns. A failed insert means two controls
// claim one cell, where the later write would overwrite the earlier; the second loop then finds
// record cells that no control owns.
TEST(ParapetForm, ControlsCoverTheRecordAndWriteBackByTheirForms) {
  std::set<std::pair<int, int>> covered;
  for (const auto& f : parapetFormFields())
    for (int c = f.first; c <= f.last(); ++c) EXPECT_TRUE(covered.insert({f.line, c}).second) << f.control << " " << c;
  for (int line = 0; line < 2; ++line)
    for (const auto& f : parapetRecordLayout().lines[std::size_t(line)].fields) {
      // ＳＥＱ is exempt from needing a control; its cells from 80 on must instead come through the
      // write untouched, as the last check shows.
      if (f.column == "ＳＥＱ") continue;
      for (int c = f.first; c <= f.last(); ++c) EXPECT_TRUE(covered.count({line, c})) << f.column;
    }

  tests::MarkRows m(1, U"R1", U"R2", kParapetCells);
  m.put(1, 2, 55, " 40").put(1, 2, 77, "X").put(1, 1, 80, "  12");
  std::vector<std::u32string> lines = m.rows();
  common::MarkTexts t = common::readMarkFields(parapetFormFields(), lines);
  EXPECT_EQ(t["TXT_TEI(0)"], " 40");  // as stored, its leading blank too
  EXPECT_EQ(t["chkSignOnly"], "");    // anything but "1" is no tick
  // Typed texts are shorter than their fields on purpose, so the write has to pad them: "15" in
  // four cells becomes "  15", right-aligned, while the mark "ab1" is left-aligned in eight.
  t["TXT_ATU"] = "15";
  t["TXT_TATE_P(0)"] = "200";
  t["Cmb_TATE_K(0)"] = "6";
  t["TXT_KIGO"] = "ab1";
  t["Cmb_BUI"] = "P";
  t["Cmb_YOKO_H(0)"] = "3";
  t["Cmb_UE_H(0)"] = "3";
  // Index 4 of the string is cell 5, the one checked for a blank after the write.
  lines[1][4] = U'Z';  // a black cell holding something is written blank
  common::writeMarkFields(parapetFormFields(), t, lines, kParapetCells, parapetFormBlanks());
  const auto cells = [&lines](int line, int first, int width) { return common::markCells(lines[std::size_t(line)], first, width); };
  EXPECT_EQ(cells(0, 18, 4), "  15");
  EXPECT_EQ(cells(0, 39, 3), "200");
  EXPECT_EQ(cells(0, 34, 2), " 6");
  EXPECT_EQ(cells(0, 3, 8), "ab1     ");
  EXPECT_EQ(cells(0, 77, 2), " P");
  EXPECT_EQ(cells(0, 45, 2), " 3");
  EXPECT_EQ(cells(0, 50, 1), "3");
  // TXT_TEI(0) was read and never changed, so reading and writing back must give the same three
  // cells, leading blank included.
  EXPECT_EQ(cells(1, 55, 3), " 40");
  EXPECT_EQ(cells(1, 77, 1), " ");
  EXPECT_EQ(cells(1, 5, 1), " ");
  EXPECT_EQ(cells(0, 80, 4), "  12");
}

TEST(ParapetForm, KeysTheEnterCycleAndTheShapePictures) {
  struct Case {
    const char* control;
    char32_t typed;
    char32_t taken;  // 0: refused
  };
  // The first entry names its type because the list's element type is deduced from it. Coded boxes
  // raise a lower-case letter before taking it (b becomes B), but the mark keeps its case.
  for (const Case& c : {Case{"TXT_KIGO", U'a', U'a'}, {"TXT_KIGO", U'あ', 0}, {"Cmb_UE_Z(0)", U'a', U'A'}, {"Combo6", U'x', U'X'},
                        {"Combo1(0)", U'b', U'B'}, {"Combo1(0)", U'R', 0}, {"TXT_ATU", U'A', 0}, {"TXT_ATU", U'7', U'7'},
                        {"Cmb_TATE_K(1)", U'A', 0}, {"Cmb_YOKO_H(0)", U' ', U' '}, {"Cmb_KEIJYO", U'e', U'E'},
                        {"Cmb_KEIJYO", U'F', 0}, {"Cmb_SWT", U't', U'T'}, {"Cmb_SWT", U'X', 0}, {"Cmb_SIJI", U'4', 0},
                        {"Cmb_ATATE_T", U'2', U'2'}, {"TXT_TEI(0)", U'd', U'D'}, {"TXT_TEI(1)", U'X', 0},
                        {"Cmb_BUI", U'p', U'P'}, {"Cmb_BUI", U'1', 0},
                        // a blank in every coded box, a number box refuses it
                        {"Cmb_KEIJYO", U' ', U' '}, {"Cmb_SWT", U' ', U' '}, {"Cmb_SIJI", U' ', U' '},
                        {"Cmb_ATATE_T", U' ', U' '}, {"Cmb_BUI", U' ', U' '}, {"TXT_TEI(0)", U' ', U' '},
                        {"TXT_ATU", U' ', 0}}) {
    const auto taken = parapetKey(c.control, c.typed);
    // A refused key comes back without a value, and value_or turns that into the 0 of the table.
    EXPECT_EQ(taken.value_or(0), c.taken) << c.control << " " << std::uint32_t(c.typed);
  }
  const auto& cycle = parapetFocusCycle();
  EXPECT_EQ(cycle.size(), 65u);
  // Size and distinct count must agree, so no control is visited twice; the loop after it makes
  // sure that no field's control is left out. A control added to the form therefore needs its
  // place in the cycle and a new count here.
  EXPECT_EQ(std::set<std::string>(cycle.begin(), cycle.end()).size(), 65u);
  for (const auto& f : parapetFormFields()) EXPECT_NE(std::find(cycle.begin(), cycle.end(), f.control), cycle.end()) << f.control;
  EXPECT_EQ(cycle[9], "Cmb_TATE_Z(0)");
  EXPECT_EQ(cycle.back(), "chkSignOnly");
  EXPECT_EQ(parapetMaxLength("TXT_ATU"), 4);
  EXPECT_EQ(parapetMaxLength("TXT_TEI(0)"), 3);
  // A blank shape shows the picture of A, and an unknown letter gives -1 instead of falling back
  // to it.
  for (const auto& [shape, picture] : std::vector<std::pair<const char*, int>>{{"", 0}, {"A", 0}, {"B", 1}, {"D", 3}, {"E", 4}, {"Z", -1}})
    EXPECT_EQ(shapePicture(shape), picture) << shape;
}

TEST(ParapetForm, DefaultsOfBlankFields) {
  common::List_DefDisp tables;  // nothing cached: the table lookups show empty
  common::MiscStandardDefaults standards;
  // The last value, 3500, is shown as "35", and the 40 of the chin's standard as "40D": a length
  // and a multiple of the bar diameter come out in different forms.
  standards.vertical = {3, "", 0, 3500};
  standards.chinVertical = {2, "", 40, 0};
  // Collects the defaults by control, so a control without a default has no entry. Ask count()
  // before using [] on the same control, since [] on a map adds the missing key.
  const auto shown = [&](common::MarkTexts t) {
    std::map<std::string, std::string> out;
    for (const auto& [control, value] : parapetDefaults(t, tables, standards)) out[control] = value;
    return out;
  };
  auto d = shown({});
  EXPECT_EQ(d["Cmb_SWT"], "W ﾀﾞﾌﾞﾙ");
  EXPECT_EQ(d["Cmb_SIJI"], "2 高+巾");
  EXPECT_EQ(d["Cmb_BUI"], "P  ﾊﾟﾗﾍﾟｯﾄ  ");
  EXPECT_EQ(d["TXT_TEI(0)"], "35");
  EXPECT_EQ(d["TXT_TEI(1)"], "40D");
  EXPECT_TRUE(d.count("Combo6"));
  EXPECT_FALSE(d.count("Cmb_TATE_Z(0)"));  // no diameter, no grade panel
  struct Case {
    const char* shape;
    const char* chinDiameter;
    const char* instruction;
  };
  // A and E give "2 高+巾" while no chin diameter is entered; a diameter of 13 turns A to "1 高". B
  // and D give "1 高" even without one.
  for (const Case& c : {Case{"A", "", "2 高+巾"}, {"E", "", "2 高+巾"}, {"A", "13", "1 高"}, {"B", "", "1 高"}, {"D", "", "1 高"}})
    EXPECT_EQ(shown({{"Cmb_KEIJYO", c.shape}, {"Cmb_ATATE_K(0)", c.chinDiameter}})["Cmb_SIJI"], c.instruction) << c.shape;
  // A default is offered only for a blank field: the diameter 13 brings up the grade of
  // Cmb_TATE_Z(0), but Cmb_UE_Z(1) already holds 3 and gets none despite its own diameter.
  d = shown({{"Cmb_TATE_K(0)", "13"}, {"Cmb_UE_Z(1)", "3"}, {"Cmb_UE_K(1)", "13"}, {"TXT_TEI(0)", "50"}, {"Cmb_SIJI", "1"}});
  EXPECT_TRUE(d.count("Cmb_TATE_Z(0)"));
  EXPECT_FALSE(d.count("Cmb_UE_Z(1)"));  // its grade is given
  EXPECT_FALSE(d.count("TXT_TEI(0)"));
  EXPECT_FALSE(d.count("Cmb_SIJI"));
}

}  // namespace
