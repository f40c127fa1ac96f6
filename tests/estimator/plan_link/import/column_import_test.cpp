/*
 * Feeds hand-built column result lines through Conv_CSV_C9 and checks the text cells of the rows
 * that come back. Each test fills the column lines of a shared run, sometimes with options, beams
 * or section kinds, and then converts. The result holds a header row for a column line followed by
 * one row per storey, so the row indexes in the expectations depend on that layout. Build-up
 * titles do not come back in the result: they are appended to the run's own za rows.
 */
#include "estimator/plan_link/import/column_import.h"

#include <gtest/gtest.h>

namespace estimator::plan_link::import {
namespace {

// Zero-based cells of a result row. T, the names and Mabashira are checked on header rows, the
// rest on storey rows.
enum : std::size_t { cT = 2, cKigou = 3, cTori2 = 4, cKai1 = 5, cMabashira = 8, cKaidaka = 9, cKisodaka = 10, cHariSun = 12,
                     cFormX1 = 14, cFormX2 = 15, cSumKai = 20, cId = 21, cPanel = 22, cKutai = 24 };

// A column result line: field k set by {k, text}.
TextRecord column(std::initializer_list<std::pair<int, const char*>> fields) {
  TextRecord r(kColumnFields);
  // Keys are one-based field numbers, so {24, "G"} lands in r[23]. A key of 0 would wrap to a huge
  // index, and nothing here checks the range.
  for (const auto& [k, v] : fields) r[static_cast<std::size_t>(k - 1)] = v;
  return r;
}
// The fixed fields are written after more and win over it. A test that needs another mark or axis
// has to change the record afterwards.
TextRecord at(const char* id, const char* line, const char* storey, std::initializer_list<std::pair<int, const char*>> more = {}) {
  TextRecord r = column(more);
  r[0] = id;
  r[3] = "C1";
  r[4] = line;
  r[5] = storey;
  r[7] = "X1";
  r[8] = "Y1";
  return r;
}

class ColumnConversion : public testing::Test {
 protected:
  void SetUp() override {
    // Storey F is 1500 high, storey 1 is 3500 and storey 2 is 3600. The expected heights and the
    // fallback joint depth rest on these figures.
    run.kaiInfo = {{1, "F ", "F", "1500"}, {2, " 1", " 2", "3500"}, {3, " 2", "R ", "3600"}};
    run.floors.V = {"F ", " 1", " 2", "R "};
    run.floors.H = {"F ", " 1", " 2", "R "};
  }
  C9Result convert(bool thickening = false) { return Conv_CSV_C9(run, thickening); }
  ImportRun run;
};

TEST_F(ColumnConversion, OneLineOrderedByStoreyWhateverTheFileOrder) {
  // The ids follow the expected storey order F, 1, 2, while the lines are given as 2, F, 1.
  run.columns = {at("3", "1", "2"), at("1", "1", "F"), at("2", "1", "1"), at("4", "2", "1")};
  run.columns[3][7] = "X12";
  // "X12 Y10abcd" has eleven characters: the first eight fill the first name cell and "bcd" is
  // left for the second.
  run.columns[3][8] = "Y10abcd";
  const auto r = convert().rows;
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0][cT], "T");
  EXPECT_EQ(r[0][cKigou], "X1 Y1");
  EXPECT_EQ(r[0][cTori2], "");
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(r[i][cT], " ");
  EXPECT_EQ(r[1][cKai1], "F ");
  EXPECT_EQ(r[2][cKai1], " 1");
  EXPECT_EQ(r[3][cKai1], " 2");
  EXPECT_EQ(r[3][cId], "    3");
  EXPECT_EQ(r[4][cKigou], "X12 Y10a");  // the rest goes on in 通り名２
  EXPECT_EQ(r[4][cTori2], "bcd");
  EXPECT_EQ(r[1][cKisodaka], "   1");  // the line's first storey only
  EXPECT_EQ(r[2][cKisodaka], "    ");
}

TEST_F(ColumnConversion, StudColumnHasNoFootingHeight) {
  // A 2 in field 15 gives M and blanks for the footing height; a 1 gives P and takes the 800 of
  // field 20. Both lines start on storey 1, so the height does not depend on the column standing
  // on F.
  run.columns = {at("1", "1", "1", {{15, "2"}})};
  auto r = convert().rows;
  EXPECT_EQ(r[0][cMabashira], "M");
  EXPECT_EQ(r[1][cKisodaka], "    ");
  run.columns = {at("1", "1", "1", {{15, "1"}, {20, "800"}})};
  r = convert().rows;
  EXPECT_EQ(r[0][cMabashira], "P");
  EXPECT_EQ(r[1][cKisodaka], " 800");
}

// The heights and the inclined flag go into fields 12, 13 and 14 as text. The name becomes part of
// the test name, so it must be unique and alphanumeric.
struct HeightCase {
  const char* name;
  const char* h12;
  const char* h13;
  const char* inclined;
  const char* expected;
};
class StoreyHeight : public ColumnConversion, public testing::WithParamInterface<HeightCase> {};

TEST_P(StoreyHeight, ByGivenAndUsedHeights) {
  const auto& c = GetParam();
  run.columns = {at("1", "1", "1", {{12, c.h12}, {13, c.h13}, {14, c.inclined}})};
  EXPECT_EQ(convert().rows[1][cKaidaka], c.expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, StoreyHeight,
                         testing::Values(HeightCase{"NoneGiven", "", "3400", "0", "     "},
                                         HeightCase{"SameAsStorey", "3500", "3400", "0", "     "},
                                         HeightCase{"InclinedSame", "3500", "3612.5", "1", " 3613"},
                                         HeightCase{"Differs", "3200", "3100", "0", " 3200"},
                                         HeightCase{"InclinedDiffers", "3200", "3100", "1", " 3100"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ColumnConversion, JointDepthFromTheDeepestSideBeam) {
  plan_export::Danmen_Rec g;
  g.Kind = "G";
  g.Mark = "G1";
  g.Floor = " 2";
  g.Value[1] = "700";
  plan_export::Danmen_Rec g2 = g;
  g2.Mark = "G2";
  g2.Value[1] = "650";
  run.beams = {g, g2};
  // The first column names the shallower G2 before G1, so 700 proves that the larger depth wins
  // and not the first found. The second has no beam and falls back to the 1500 of storey F; the
  // third has its depth given in field 16.
  run.columns = {at("1", "1", "1", {{24, "G"}, {25, "G2"}, {27, "G"}, {28, "G1"}}), at("2", "2", "F"), at("3", "3", "1", {{16, "900"}})};
  const auto r = convert().rows;
  EXPECT_EQ(r[1][cHariSun], "     700");  // the floor at the top of storey 1
  EXPECT_EQ(r[3][cHariSun], "    1500");  // F: the storey height when none is given
  EXPECT_EQ(r[5][cHariSun], "     900");
}

// With the beam overlap taken as the joint depth, any overlap above nothing replaces the
// depth of the side beams, also one of a fraction of a millimetre.
TEST_F(ColumnConversion, TheBeamOverlapAboveNothingIsTheJointDepth) {
  run.options.beamOverlapDepth = true;
  plan_export::Danmen_Rec g;
  g.Kind = "G";
  g.Mark = "G1";
  g.Floor = " 2";
  g.Value[1] = "700";
  run.beams = {g};
  // The overlap is read as a number, leading blank included, and keeps its decimals. Zero, a
  // negative value and empty text leave the 700 of beam G1.
  const std::pair<const char*, const char*> cases[] = {
      {"120", "     120"}, {" 0.3", "     0.3"}, {"0.5", "     0.5"}, {"0", "     700"}, {"-5", "     700"}, {"", "     700"}};
  for (const auto& [overlap, depth] : cases) {
    SCOPED_TRACE(overlap);
    run.columns = {at("1", "1", "1", {{24, "G"}, {25, "G1"}, {101, overlap}})};
    const auto out = convert();
    ASSERT_EQ(out.rows.size(), 2u) << out.error;
    EXPECT_EQ(out.rows[1][cHariSun], depth);
  }
}

TEST_F(ColumnConversion, FacesPlatesSummaryStoreyAndDivision) {
  // Lower-case a and -1 give a blank face cell, while 2 and K are kept. The six-digit id is cut to
  // its first five characters. A summary storey equal to the column's own, and a division of 1,
  // are stored as blanks.
  run.columns = {at("123456", "1", "1", {{52, "a"}, {54, "2"}, {79, "0"}, {80, "1"}, {81, "1"}, {84, "1"}}),
                 at("7", "1", "2", {{52, "-1"}, {54, "K"}, {81, "F"}, {84, "23"}})};
  const auto r = convert().rows;
  EXPECT_EQ(r[1][cFormX1], " ");
  EXPECT_EQ(r[1][cFormX2], "2");
  EXPECT_EQ(r[1][cSumKai], "  ");  // the storey itself
  EXPECT_EQ(r[1][cKutai], "  ");
  EXPECT_EQ(r[1][cId], "12345");
  EXPECT_EQ(r[1][18], " ");  // plate at the head "0"
  EXPECT_EQ(r[1][19], "1");
  EXPECT_EQ(r[2][cFormX1], " ");
  EXPECT_EQ(r[2][cFormX2], "K");
  EXPECT_EQ(r[2][cSumKai], "F ");
  EXPECT_EQ(r[2][cKutai], "23");
}

TEST_F(ColumnConversion, PanelZoneOnlyOnSteelEncasedSections) {
  run.columns = {at("1", "1", "1", {{97, "450"}}), at("2", "2", "1", {{100, "400"}})};
  // at() writes the mark C1, so C2 is set afterwards. C2 has an entry of kind 3 and shows the 400
  // of field 100; C1 has no entry, and its 450 in field 97 is not shown.
  run.columns[1][3] = "C2";
  run.kubun = {{"C", "1", "C2", "3", ""}};
  const auto r = convert().rows;
  EXPECT_EQ(r[1][cPanel], "     ");
  EXPECT_EQ(r[3][cPanel], "  400");
}

TEST_F(ColumnConversion, FoundationsOnTheFloorF) {
  run.options.foundationsOnF = true;
  run.columns = {at("1", "1", "F"), at("2", "1", "1", {{19, "F1"}}), at("3", "2", "1")};
  const auto r = convert().rows;
  // On F the cell is empty text, not two blanks. Storey 1 is booked on F when field 19 names a
  // footing and keeps the blanks otherwise.
  EXPECT_EQ(r[1][cSumKai], "");
  EXPECT_EQ(r[2][cSumKai], "F ");
  EXPECT_EQ(r[4][cSumKai], "  ");
}

TEST_F(ColumnConversion, BeamTopHeightMovesTheStoreyHeights) {
  run.options.beamTopHeight = true;
  // The higher level, 100, counts: storey 1 becomes 3500 + 100 and storey 2 becomes 3600 - 100. No
  // beam sections are loaded, so the depth in the joint sum is 0.
  run.columns = {at("1", "1", "1", {{24, "G"}, {26, "100"}, {27, "G"}, {29, "-50"}}), at("2", "1", "2")};
  const auto r = convert().rows;
  EXPECT_EQ(r[1][cKaidaka], " 3600");  // raised by the highest side beam
  EXPECT_EQ(r[2][cKaidaka], " 3500");  // the storey above starts that much higher
  EXPECT_EQ(r[1][cHariSun], "     150");  // w + the largest depth less level: 100 + (0 - -50)
}

TEST_F(ColumnConversion, ANonNumberStopsWithTheRowsSoFar) {
  run.options.beamTopHeight = true;
  run.columns = {at("1", "1", "1"), at("2", "2", "1", {{24, "G"}, {26, "100"}, {21, "abc"}})};
  const auto out = convert();
  EXPECT_EQ(out.rows.size(), 2u);  // the failing line's header and storey row are left out
  // rfind from position 0 can match only at the very start, so this tests the prefix of the
  // message.
  EXPECT_EQ(out.error.rfind("13: ", 0), 0u);
  EXPECT_NE(out.error.find("C1"), std::string::npos);

  // The line field has to be numeric as well.
  run.columns = {at("1", "x", "1")};
  EXPECT_FALSE(convert().error.empty());
}

TEST_F(ColumnConversion, BuildOutTitleOnceForTheFacesThatHaveIt) {
  // Two storeys of one line have a build-out, yet za gets a single title row.
  run.columns = {at("1", "1", "1", {{56, "50"}}), at("2", "1", "2", {{60, "50"}}), at("3", "2", "1")};
  convert(true);
  ASSERT_EQ(run.za.size(), 1u);
  EXPECT_EQ(run.za.rows()[0][kZaBasho], zaTitle(0));
  // za belongs to the run and outlives a conversion; without clearing, the first title would still
  // be counted below.
  run.za.clear();
  convert(false);
  EXPECT_EQ(run.za.size(), 0u);
}

}  // namespace
}  // namespace estimator::plan_link::import
