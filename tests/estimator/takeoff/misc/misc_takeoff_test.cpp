// The miscellaneous take-off tables 雑拾い and 雑拾いＡ: grid rows padded by their alignment,
// the storeys of data rows formatted, the comment rows kept, the table replaced in one
// transaction.
#include <gtest/gtest.h>

#include "estimator/takeoff/misc/misc_takeoff.h"
#include "tests/support/server_fixture.h"

namespace {

namespace misc = estimator::takeoff::misc;
using misc::MiscTable;

// A grid row with the code and `at` cells set: {column, text}.
misc::MiscRow row(std::vector<std::pair<int, std::string>> at, const char* code = "Z9") {
  // Columns in `at` are numbered from 1, as on the grid, while `cells` counts from 0: {13, "12"}
  // lands in cells[12]. A column of 0 would wrap to a huge index, so pass 1 to kMiscColumns. Since
  // `at` is applied after the code, an entry for column 1 replaces it.
  misc::MiscRow r;
  r.cells.assign(misc::kMiscColumns, "");
  r.cells[0] = code;
  for (const auto& [c, t] : at) r.cells[std::size_t(c - 1)] = t;
  return r;
}

// `f` must stay declared before `project`: members are built in declaration order, and the
// constructor takes the connection from the fixture.
class MiscTakeoff : public ::testing::Test {
 protected:
  MiscTakeoff() : project(f.project()) {}
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(MiscTakeoff, EveryStoredColumnIsAColumnOfBothTables) {
  for (MiscTable t : {MiscTable::Z9, MiscTable::ZA})
    for (const std::string& c : misc::miscColumnNames())
      EXPECT_TRUE(project.columnExists(misc::miscTable(t).table, c)) << c;
  EXPECT_EQ(misc::miscGridColumns().size(), std::size_t(misc::kMiscColumns));
}

TEST_F(MiscTakeoff, EachFieldIsStoredPaddedByItsAlignment) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> cells;
    const char* column;
    std::string stored;
  };
  // Grid columns 31 and 32 share one stored field: "1" and "5" become " 15", whole part
  // right-aligned in two characters, then the tenths. A second storey equal to the first is stored
  // blank on a data row, but a "**" row keeps it and pads on the right, giving "1 ".
  const Case cases[] = {
      {"NumberRight", {{13, "12"}}, "コンクリートＷ", "   12"},
      {"NumberTrimmed", {{13, " 12 "}}, "コンクリートＷ", "   12"},
      {"NumberTextWhereTyped", {{13, "1A"}}, "コンクリートＷ", "   1A"},
      {"NumberTextAsTheRowFormatLeftIt", {{13, "1A   "}}, "コンクリートＷ", "1A   "},
      {"MarkLeft", {{3, "AB"}}, "記号", "AB      "},
      {"JointParts", {{3, "A"}, {31, "1"}, {32, "5"}}, "継手箇所", " 15"},
      {"LengthD", {{3, "A"}, {29, "40D"}}, "定着長さ", " 40D"},
      {"LengthS", {{3, "A"}, {29, "2S1"}}, "定着長さ", " 2S1"},
      {"LengthText", {{3, "A"}, {29, "AB"}}, "定着長さ", "  AB"},
      {"StoreyNumber", {{4, "1"}, {5, "1"}}, "階１", " 1"},
      {"StoreyRepeat", {{4, "1"}, {5, "1"}}, "階２", "  "},
      {"StoreyName", {{4, "b1"}}, "階１", "B1"},
      {"CommentStoreyAsTyped", {{2, "**"}, {4, "1"}, {5, "1"}}, "階２", "1 "},
      {"CommentNumberLeft", {{2, "**"}, {13, "12"}}, "コンクリートＷ", "12   "},
      {"DoubleByteBlank", {{3, "Aあ"}}, "記号", "A       "},
      {"Apostrophe", {{6, "O'Hara"}}, "場所名", "O'Hara      "},
      {"BarMultiplierBlank", {{3, "A"}}, "鉄筋倍数", "  "},
      {"SpreadLength", {{3, "A"}, {34, "1500"}}, "真数長さ", "  1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = misc::miscRecords(MiscTable::Z9, {row(c.cells)});
    ASSERT_EQ(records.size(), 1u);
    // Each write replaces the table's rows, so a case finds only its own record and the size check
    // below holds on every pass.
    misc::writeMisc(project, MiscTable::Z9, records);
    // The column is read by plain SQL rather than through readMisc, so the comparison rests on
    // what the table holds, blanks included.
    const auto stored = project.query(std::string("SELECT \"") + c.column + "\" AS v FROM 雑拾い");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("v"), c.stored);
  }
}

TEST_F(MiscTakeoff, RowsWithOnlyCodeOrSeqAreDroppedAndTheKeysCloseUp) {
  misc::MiscRow seqOnly = row({{38, "  12"}});
  seqOnly.colour = 255;  // its colour goes with it
  misc::MiscRow second = row({{3, "B"}});
  second.colour = 65280;
  misc::MiscRow white = row({{3, "C"}});
  white.colour = 16777215;
  // Five rows go in; the second holds only its code and the third only code and SEQ, so both drop
  // out. A, B and C are left with keys 1, 2 and 3, not their grid positions 1, 4 and 5.
  const auto records = misc::miscRecords(MiscTable::Z9, {row({{3, "A"}}), row({}), seqOnly, second, white});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].key, 3);
  misc::writeMisc(project, MiscTable::Z9, records);
  const auto back = misc::readMisc(project, MiscTable::Z9);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].value("記号"), "B       ");
  EXPECT_EQ(back[1].colour, 65280);
  EXPECT_FALSE(back[2].colour.has_value());  // white is stored as Null
}

TEST_F(MiscTakeoff, TheSecondTableStoresItsOwnCodeWhateverTheRowShows) {
  // The row deliberately carries the other table's code, so "ZA" in the result can only come from
  // the table chosen for the save.
  misc::writeMisc(project, MiscTable::ZA, misc::miscRecords(MiscTable::ZA, {row({{3, "A"}}, "Z9")}));
  const auto back = misc::readMisc(project, MiscTable::ZA);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].value("区分Ｚ９"), "ZA");
  EXPECT_TRUE(misc::readMisc(project, MiscTable::Z9).empty());
}

TEST_F(MiscTakeoff, LoadingShowsTheRowAsTyped) {
  // Columns 31 and 32 are saved as the single value " 15" and must split again on loading into "
  // 1" and "5".
  const auto records = misc::miscRecords(
      MiscTable::Z9, {row({{3, "AB"}, {13, "12"}, {31, "1"}, {32, "5"}, {34, "1500"}, {35, "200"}, {38, "   7"}})});
  misc::writeMisc(project, MiscTable::Z9, records);
  const auto rows = misc::miscRows(misc::readMisc(project, MiscTable::Z9));
  ASSERT_EQ(rows.size(), 1u);
  const misc::MiscRow& r = rows[0];
  EXPECT_EQ(r.cell(1), "Z9");
  EXPECT_EQ(r.cell(3), "AB");       // trailing blanks cut
  EXPECT_EQ(r.cell(13), "   12");   // leading kept: the row format trims numbers
  EXPECT_EQ(r.cell(31), " 1");
  EXPECT_EQ(r.cell(32), "5");
  EXPECT_EQ(r.cell(34), "1500");    // trimmed on both sides
  EXPECT_EQ(r.cell(35), "200");
  EXPECT_EQ(r.cell(38), "   7");    // the SEQ as stored
  EXPECT_TRUE(misc::alignedRight(r, 13));
  EXPECT_FALSE(misc::alignedRight(r, 3));
  // Saved again, nothing changes.
  EXPECT_EQ(misc::miscRecords(MiscTable::Z9, rows)[0].values, misc::readMisc(project, MiscTable::Z9)[0].values);
}

TEST_F(MiscTakeoff, AFailedSaveLeavesTheStoredRowsAsTheyWere) {
  misc::writeMisc(project, MiscTable::Z9, misc::miscRecords(MiscTable::Z9, {row({{3, "OLD"}})}));
  // Created after the first save, the trigger lets key 1 in and refuses key 2, so the save fails
  // partway. SQLite's ABORT undoes only the failing statement, so the old row returns only if the
  // writer rolls back its whole transaction.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 雑拾い WHEN NEW.キー = 2 BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_ANY_THROW(misc::writeMisc(project, MiscTable::Z9,
                                   misc::miscRecords(MiscTable::Z9, {row({{3, "N1"}}), row({{3, "N2"}})})));
  const auto back = misc::readMisc(project, MiscTable::Z9);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].value("記号"), "OLD     ");
}

}  // namespace
