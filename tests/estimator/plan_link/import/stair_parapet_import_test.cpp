/*
 * Checks how stair and parapet records become fixed-width rows of text, and how stair rows are
 * stored. The tests fill ImportRun with records built by stair() or parapet(), convert them with
 * Conv_CSV_X9 or Conv_CSV_R9, and compare single columns including their padding. One stair can
 * spread over several rows, so the tests also check which row carries the heading. The Ins_X9 test
 * goes on to the database and reads 階段拾い back.
 */
#include "estimator/plan_link/import/stair_parapet_import.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

// Zero-based columns of a converted stair row, unlike the field numbers given to stair(), which
// count from 1.
enum : std::size_t { xKigou = 2, xKai1 = 3, xBasho = 5, xConn = 6, xLen = 7, xLeft = 10, xKasho = 12, xShortConn = 13,
                     xShortLen = 14, xLandKasho = 18, xSumKai = 19, xId = 20, xKutai = 21 };

TextRecord stair(std::initializer_list<std::pair<int, const char*>> fields) {
  TextRecord r(kStairFields);
  r[0] = "5";
  r[3] = "K1";
  r[4] = "1";
  r[6] = "X12";
  r[7] = "Y3";
  // Applied after the defaults, so a pair for field 1, 4, 5, 7 or 8 replaces the value set above.
  for (const auto& [k, v] : fields) r[static_cast<std::size_t>(k - 1)] = v;
  return r;
}
// Flight group g (1..4) and landing group g as {field, text} of their first field.
int flight(int g) { return 9 + 5 * (g - 1); }
// The four flight groups of five fields take 9 to 28, so landings start at 29. Their four groups
// of six end at 52, just before fields 53 and 54, which the tests set separately.
int landing(int g) { return 29 + 6 * (g - 1); }

TEST(StairConversion, HeaderAndBlankPartsWithoutFlights) {
  ImportRun run;
  // A stair without flights or landings still gives one row. Both fields set here hold 1, yet the
  // summary storey and the division come out blank; a 54 of "3" is kept as " 3" in the Ins_X9
  // test.
  run.stairs = {stair({{53, "1"}, {54, "1"}})};
  const auto r = Conv_CSV_X9(run);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][xKigou], "K1      ");
  EXPECT_EQ(r[0][xKai1], " 1");
  EXPECT_EQ(r[0][xBasho], "X12 Y3      ");
  EXPECT_EQ(r[0][xSumKai], "  ");
  EXPECT_EQ(r[0][xKutai], "  ");
  EXPECT_EQ(r[0][xId], "    5");
  EXPECT_EQ(r[0][xConn], " ");
  EXPECT_EQ(r[0][xLen], "     ");
  EXPECT_EQ(r[0][xLeft], "   ");
  EXPECT_EQ(r[0][xShortLen], "     ");
}

TEST(StairConversion, FlightsAndLandingsSideBySide) {
  ImportRun run;
  // Empty groups are closed up, flights and landings separately: flights 2 and 4 go to rows 0 and
  // 1, and landing 3 moves up beside flight 2. The longer of the two lists sets the row count, so
  // three flights with one landing give three rows. A length without a code is enough to make a
  // flight count.
  run.stairs = {stair({{flight(2), "1"}, {flight(2) + 1, "1234.5"}, {flight(2) + 4, "2"}, {flight(4), "0"}, {flight(4) + 1, "900"},
                       {landing(3), "2"}, {landing(3) + 1, "1500"}, {landing(3) + 5, "1"}}),
                stair({{flight(1) + 1, "1"}, {flight(2) + 1, "2"}, {flight(3) + 1, "3"}, {landing(1) + 1, "800"}})};
  const auto r = Conv_CSV_X9(run);
  ASSERT_EQ(r.size(), 5u);  // two positions, then three
  EXPECT_EQ(r[0][xConn], "1");
  // 1234.5 rounds its half up to 1235, then is padded to five places.
  EXPECT_EQ(r[0][xLen], " 1235");
  EXPECT_EQ(r[0][xKasho], " 2");
  EXPECT_EQ(r[0][xShortConn], "2");  // the only landing beside the first flight
  EXPECT_EQ(r[0][xShortLen], " 1500");
  EXPECT_EQ(r[0][xLandKasho], " 1");
  EXPECT_EQ(r[1][xConn], " ");  // code "0"
  EXPECT_EQ(r[1][xLen], "  900");
  // The heading stands on the stair's first row; its further rows leave the mark blank.
  EXPECT_EQ(r[1][xKigou], "        ");
  EXPECT_EQ(r[1][xLandKasho], "  ");
  EXPECT_EQ(r[2][xShortLen], "  800");
  EXPECT_EQ(r[4][xLen], "    3");
  EXPECT_EQ(r[4][xShortLen], "     ");
}

TEST(InsX9, FurtherRowsCarryNoIdAfterTheKeptRows) {
  tests::ExportProject p;
  p.row("階段拾い", {{"キー", "120"}, {"記号", "OLD"}});
  ImportRun run;
  // Two flights make two rows. Numbering goes on from the highest key, 120, so they become 121 and
  // 122, and the ID and division go on the first.
  run.stairs = {stair({{flight(1) + 1, "1"}, {flight(2) + 1, "2"}, {54, "3"}})};
  EXPECT_EQ(Ins_X9(p.conn(), Conv_CSV_X9(run)), 2);
  const auto r = p.conn().query("SELECT キー, ＩＤ, 躯体区分 FROM 階段拾い WHERE キー > 120 ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(platform::db::asInt(r[0][0]), 121);
  EXPECT_EQ(platform::db::asText(r[0][1]), "    5");
  EXPECT_EQ(platform::db::asText(r[0][2]), " 3");
  EXPECT_EQ(platform::db::asText(r[1][1]), "     ");
  EXPECT_EQ(platform::db::asText(r[1][2]), "  ");
}

// Zero-based columns of a converted parapet row; parapet() takes field numbers counted from 1.
enum : std::size_t { rKigou = 2, rKai1 = 3, rKai2 = 4, rTori = 5, rSpan = 6, rConnLeft = 7, rConnRight = 8, rCorner = 10,
                     rStop = 11, rBarName = 12, rSumKai = 22, rId = 23, rKutai = 24 };

TextRecord parapet(const std::vector<std::pair<int, const char*>>& fields) {
  TextRecord r(kParapetFields);
  const std::initializer_list<std::pair<int, const char*>> base = {{1, "12"}, {4, "PA1"}, {5, "R"}, {8, "X1"}, {9, "Y3"}, {10, "4500.4"},
                                                                   {15, "2"}, {16, "1"}, {17, "R"}, {18, "1"}};
  for (const auto& [k, v] : base) r[static_cast<std::size_t>(k - 1)] = v;
  // Must follow the base values, so that a case can replace one of them, such as the span in field
  // 10.
  for (const auto& [k, v] : fields) r[static_cast<std::size_t>(k - 1)] = v;
  return r;
}

TEST(ParapetConversion, OneRowFieldByField) {
  ImportRun run;
  run.parapets = {parapet({})};
  const auto r = Conv_CSV_R9(run);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][rKigou], "PA1     ");
  EXPECT_EQ(r[0][rKai1], "R ");
  EXPECT_EQ(r[0][rKai2], "  ");
  EXPECT_EQ(r[0][rTori], "X1 Y3       ");
  EXPECT_EQ(r[0][rSpan], " 4500");
  EXPECT_EQ(r[0][rConnLeft], "        ");
  EXPECT_EQ(r[0][rCorner], " 2");
  EXPECT_EQ(r[0][rStop], "1");
  EXPECT_EQ(r[0][rSumKai], "  ");
  EXPECT_EQ(r[0][rId], "   12");
  EXPECT_EQ(r[0][rKutai], " 1");  // the parapet keeps its ordinary division
  EXPECT_EQ(r[0][rBarName], "   ");
}

// One case overrides some fields of the base parapet and checks a single column; name becomes part
// of the test's name, so it must be unique and alphanumeric.
struct ParapetCase {
  const char* name;
  std::vector<std::pair<int, const char*>> fields;
  std::size_t column;
  const char* expected;
};
class ParapetField : public testing::TestWithParam<ParapetCase> {};

TEST_P(ParapetField, Written) {
  ImportRun run;
  run.parapets = {parapet(GetParam().fields)};
  EXPECT_EQ(Conv_CSV_R9(run)[0][GetParam().column], GetParam().expected);
}
// A span of six digits does not fit its five places and is blanked rather than cut, while text
// that is no number gives an unpadded "0". Field 13 wins over field 11 for the left connection. A
// grid name is cut instead: 8 characters, a space and 3 more fill the 12 places. The summary
// storey is blank when it equals the parapet's own storey or is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParapetField,
    testing::Values(ParapetCase{"SpanTooWide", {{10, "123456"}}, rSpan, "     "}, ParapetCase{"SpanNoNumber", {{10, "abc"}}, rSpan, "0"},
                    ParapetCase{"FoundLeft", {{11, "PA2"}}, rConnLeft, "PA2     "},
                    ParapetCase{"EnteredWins", {{11, "PA2"}, {13, "PA9"}}, rConnLeft, "PA9     "},
                    ParapetCase{"FoundRight", {{12, "PA3"}}, rConnRight, "PA3     "},
                    ParapetCase{"StoreyRight", {{5, "3"}, {17, "3"}}, rKai1, " 3"},
                    ParapetCase{"SumSame", {{5, "3"}, {17, "3"}}, rSumKai, "  "}, ParapetCase{"SumZero", {{17, "0"}}, rSumKai, "  "},
                    ParapetCase{"SumOther", {{5, "3"}, {17, "R"}}, rSumKai, "R "},
                    ParapetCase{"LongGrid", {{8, "X1234567"}, {9, "Y1234567"}}, rTori, "X1234567 Y12"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace estimator::plan_link::import
