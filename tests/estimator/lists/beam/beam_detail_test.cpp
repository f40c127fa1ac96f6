// The detail screen's engine: the stirrup dialog's zone, the outline colours, the beam
// standards and the standard-value display.
#include <gtest/gtest.h>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_section.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/estimator/lists/beam/beam_row_text.h"

namespace {

using namespace estimator::lists::beam;

using tests::beam_rows::blankRow;
using tests::beam_rows::put;

// One end or the centre takes 14 cells of the row, the centre starting at 90: material 90,
// diameter 91-92, form 93, count 94, pitch 95-97, length 98-102, weld 103. Part 0 is the outer end
// at 76 and part 1 the centre.
TEST(StirrupDialog, TheCentreReads90To102AndWrites90To103) {
  std::string g1 = blankRow("G1");
  g1 = put(g1, 76, "A13");                    // the outer end, untouched
  g1 = put(g1, 90, "B10 12003000 1");         // material B, 10, form " ", count 1, pitch 200, length 3000 , weld 1
  const StirrupBoxes read = readStirrups(g1, 1);
  EXPECT_EQ(read.material, "B");
  EXPECT_EQ(read.diameter, "10");
  EXPECT_EQ(read.form, " ");
  EXPECT_EQ(read.count, "1");
  EXPECT_EQ(read.pitch, "200");
  EXPECT_EQ(read.length, "3000");
  StirrupBoxes edit = read;
  edit.diameter = "9";
  edit.pitch = "75";
  // Numbers go back right-aligned in their cells: 9 becomes " 9", 75 becomes " 75", and the
  // length, read from "3000 ", becomes " 3000".
  const std::string written = writeStirrups(g1, 1, edit);
  EXPECT_EQ(cellsOf(written, 90, 103), "B 9 1 75 3000 ");  // the weld is cleared
  // The row is addressed by cell position, so a write must leave its neighbours and the row's
  // length as they were; a shift of one cell would spoil the fields after it.
  EXPECT_EQ(cellsOf(written, 76, 89), cellsOf(g1, 76, 89));
  EXPECT_EQ(cellsOf(written, 104, 151), cellsOf(g1, 104, 151));
  EXPECT_EQ(written.size(), g1.size());
  // An empty material leaves its cell blank; empty boxes give blanks.
  EXPECT_EQ(cellsOf(writeStirrups(g1, 1, StirrupBoxes{}), 90, 103), std::string(14, ' '));
  // The material box may hold a grade after the letter, but the row has one cell for it: "C SD345"
  // is stored as "C", followed by the diameter 13.
  EXPECT_EQ(cellsOf(writeStirrups(g1, 1, StirrupBoxes{"C SD345", "13", "", "", "", ""}), 90, 92), "C13");
}

// The third argument is the count to take over when the form has one: form 3 empties the count "3"
// already there, while form 5 sets it to "4".
TEST(StirrupDialog, TheFormPickerKeepsTheCountOnlyForCountedForms) {
  StirrupBoxes s;
  s.count = "3";
  chooseStirrupForm(s, 3, "4");
  EXPECT_EQ(s.form, "3");
  EXPECT_EQ(s.count, "");
  chooseStirrupForm(s, 5, "4");
  EXPECT_EQ(s.form, "5");
  EXPECT_EQ(s.count, "4");
  // Part 0 has its form in cell 79 and its count in cell 80, 14 cells before those of the centre,
  // so form 5 with count 4 reads "54".
  const std::string g1 = writeStirrups(blankRow("G1"), 0, s);
  EXPECT_EQ(cellsOf(g1, 79, 80), "54");
}

// The boxes are in the order material, diameter, form, count, pitch, length. A missing diameter
// keeps its two places as blanks; with neither diameter nor pitch the summary is empty, even when
// a length is given.
TEST(StirrupDialog, TheSummaryAfterClosing) {
  EXPECT_EQ(stirrupSummaryOf({"", "13", "", "", "200", ""}), "D13-@200");
  EXPECT_EQ(stirrupSummaryOf({"", "", "", "", "150", ""}), "D  -@150");
  EXPECT_EQ(stirrupSummaryOf({"", " ", "", "", "", "3000"}), "");
}

// Form 4 gives the red outline. A blank outer end takes the centre's colour and a blank inner end
// follows the outer end: with outer 1 and centre 4 the inner end is black, not red. A blank centre
// stays black whatever the ends hold.
TEST(StirrupDialog, OutlinesFollowClosedHoops) {
  struct Case {
    const char* outer;
    const char* centre;
    const char* inner;
    std::array<std::uint32_t, 3> colours;
  };
  const std::uint32_t R = kOutlineDarkRed, B = kOutlineBlack;
  for (const Case& c : {Case{" ", "4", " ", {R, R, R}}, Case{"1", "4", " ", {B, R, B}}, Case{"4", " ", " ", {R, B, R}},
                        Case{" ", " ", "4", {B, B, R}}, Case{" ", " ", " ", {B, B, B}}}) {
    std::string g1 = blankRow("G1");
    g1 = put(g1, 79, c.outer);
    g1 = put(g1, 93, c.centre);
    g1 = put(g1, 107, c.inner);
    EXPECT_EQ(stirrupOutlineColours(g1), c.colours) << c.outer << c.centre << c.inner;
  }
}

// The expected panels are optional because no panel (nullopt) differs from a panel showing "0" or
// an empty text.
struct PanelCase {
  const char* name;
  const char* kind;
  const char* depth;
  const char* webCount;
  int webDepth;
  int webCountStandard;
  std::optional<std::string> webPanel;
  std::optional<std::string> stopPanel;
};

class StandardDisplay : public ::testing::TestWithParam<PanelCase> {};

TEST_P(StandardDisplay, WebAndWidthStopCounts) {
  const PanelCase& c = GetParam();
  BeamStandardDefaults s;
  // Foundation and general standards get the same numbers, so a case's result depends on whether
  // its kind is known, not on which of the two sets is picked.
  s.webDepthFoundation = s.webDepthGeneral = c.webDepth;
  s.webCountFoundation = s.webCountGeneral = c.webCountStandard;
  DetailFields f;
  f.kind = c.kind;
  f.depth = c.depth;
  f.webCount = c.webCount;
  const StandardPanels p = standardPanels(f, s, estimator::lists::common::List_DefDisp{}, "");
  EXPECT_EQ(p.counts[0], c.webPanel) << c.name;
  EXPECT_EQ(p.counts[2], c.stopPanel) << c.name;
}

// With the standard depth 700, a beam 600 deep shows 0 web bars and one 800 deep shows 4. A depth
// that is no number counts as deep enough. A typed count removes the web panel only; the
// width-stop panel keeps its 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardDisplay,
    ::testing::Values(PanelCase{"shallow", "FB", "600", "", 700, 4, "0", "0"},
                      PanelCase{"deep", "FB", "800", "", 700, 4, "4", "2"},
                      PanelCase{"typed_count", "FB", "800", "5", 700, 4, std::nullopt, "2"},
                      PanelCase{"depth_no_number", "G", "AB", "", 700, 4, "4", "2"},
                      PanelCase{"other_kind", "X", "800", "", 700, 4, std::nullopt, "0"},
                      PanelCase{"no_standards", "G", "800", "", 0, 0, "0", "0"}),
    [](const ::testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

// The steps share one DetailFields and build on each other, so their order matters: the kind X set
// midway still holds for the summary, topping and material checks after it.
TEST(StandardDisplayPanels, StirrupsTotalsTypesAndPitches) {
  BeamStandardDefaults s;
  s.stirrupDiameterGeneral = {13, 10, 13};
  s.stirrupPitchGeneral = {100, 200, 100};
  s.secondPitchGeneral = 150;
  DetailFields f;
  f.kind = "G ";
  estimator::lists::common::List_DefDisp none;
  StandardPanels p = standardPanels(f, s, none, "");
  EXPECT_EQ(p.stirrups[0], "D13-@100");
  EXPECT_EQ(p.stirrups[1], "D10-@200");
  EXPECT_EQ(p.total, "G  大　　梁");
  EXPECT_EQ(p.beamType, "1 RC");
  // The second pitch is kept as 150 and shown divided by 100 with two decimals.
  EXPECT_EQ(p.pitches[1], "1.50");
  EXPECT_EQ(p.topping, std::nullopt);
  f.kind = "X";
  p = standardPanels(f, s, none, "");
  EXPECT_EQ(p.stirrups[0], std::nullopt);
  EXPECT_EQ(p.total, "");  // an empty panel covers the box
  // One summary, here at index 1, is enough to fill the three stirrup panels, even for a kind that
  // has no standard of its own.
  f.summaries[1] = "D10-@150";
  p = standardPanels(f, s, none, "");
  for (const auto& st : p.stirrups) EXPECT_EQ(st, "D10-@150");
  f.halfPrecast = true;
  // The standard topping shows only for a half-precast beam whose own topping is empty; typing 50
  // takes the panel away.
  EXPECT_EQ(standardPanels(f, s, none, "70").topping, "70");
  f.topping = "50";
  EXPECT_EQ(standardPanels(f, s, none, "70").topping, std::nullopt);
  // A filled material hides its panel even without a diameter.
  f.materials[0] = "A";
  EXPECT_EQ(standardPanels(f, s, none, "").materials[0], std::nullopt);
  EXPECT_EQ(standardPanels(f, s, none, "").materials[1], std::nullopt);  // 腹筋２ has no standard
}

// Without a row the standards read as 0 instead of failing. The columns hold text, so " 2" with
// its leading blank must still read as 2.
TEST(BeamStandards, ReadFromTheProjectAndZeroWithoutARow) {
  tests::ProjectCopy db;
  db.conn().exec("DELETE FROM 梁基準");
  BeamStandardDefaults none = DefRead_Hari(db.conn());
  EXPECT_EQ(none.webDepthGeneral, 0);
  db.conn().exec("INSERT INTO 梁基準 (キー, 腹般成長さ, 腹般本数, 腹地成長さ, 腹地本数, ST般中径, ST般中ピッチ) "
                 "VALUES (1, '600', ' 2', '700', 'X', '10', '200')");
  const BeamStandardDefaults d = DefRead_Hari(db.conn());
  EXPECT_EQ(d.webDepthGeneral, 600);
  EXPECT_EQ(d.webCountGeneral, 2);
  EXPECT_EQ(d.webDepthFoundation, 700);
  EXPECT_EQ(d.webCountFoundation, 0);  // no number: 0
  // Index 1 is the centre, the middle of the three stirrup positions.
  EXPECT_EQ(d.stirrupDiameterGeneral[1], 10);
  EXPECT_EQ(d.stirrupPitchGeneral[1], 200);
}

// The detail screen's storey lists: a storey's level name, else its storey name, from the open
// storey table's rows (two blanks first, up to the first row with neither name) or from the
// stored table (an empty entry first).
struct StoreyListCase {
  // An open table with no rows and a closed table both have an empty sheet, so a separate flag
  // tells them apart: the first gives just the blank entry, the second reads the stored table.
  const char* name;
  std::vector<std::u32string> sheet;  // the open table's rows; none: the table is closed
  bool open;
  std::vector<std::string> entries;
};

class DetailStoreyLists : public ::testing::TestWithParam<StoreyListCase> {};

TEST_P(DetailStoreyLists, NameEachStorey) {
  const StoreyListCase& c = GetParam();
  tests::ProjectCopy db;
  // The stored table gets the same three storeys in each case, so an open-table result containing
  // "F " without such a row in the sheet would show that the wrong source was read.
  db.conn().exec("DELETE FROM 階基準");
  db.conn().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F ', '  '), (2, ' 1', '  '), (3, ' 2', ' 2')");
  EXPECT_EQ(Kai_ListSet(c.open ? std::optional(c.sheet) : std::nullopt, db.conn()), c.entries);
}

// In a sheet row the two names take cells 3-4 and 5-6: "A5  R1  " has only the second and lists
// "R1". The row without names ends the list, so " 3" after it is left out. A row cut short counts
// as blank past its end: "A5 1" still gives " 1", and "A5" ends the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailStoreyLists,
    ::testing::Values(
        StoreyListCase{"closed", {}, false, {"", "F ", " 1", " 2"}},
        StoreyListCase{"open", {U"A5F     ", U"A5 1    ", U"A5 2 2  ", U"A5      ", U"A5 3    "}, true, {"  ", "F ", " 1", " 2"}},
        StoreyListCase{"open_level_name_only", {U"A5  R1  ", U"A5 1    "}, true, {"  ", "R1", " 1"}},
        StoreyListCase{"open_first_row_blank", {U"A5      ", U"A5 1    "}, true, {"  "}},
        StoreyListCase{"open_short_rows", {U"A5 1", U"A5"}, true, {"  ", " 1"}},
        StoreyListCase{"open_no_rows", {}, true, {"  "}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
