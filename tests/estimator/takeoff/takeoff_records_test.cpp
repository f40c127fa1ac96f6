// The take-off sheets' record maps against their tables, the lines they save and load, and the
// table written whole in one transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "tests/support/server_fixture.h"

namespace {

namespace tk = estimator::takeoff;
namespace rec = estimator::shell::records;
using tk::SheetId;

// A sheet line of blanks with the code letters and `at` cells set: {cell, text}.
std::u32string line(const tk::TakeoffSheet& s, std::vector<std::pair<int, std::string>> at) {
  // One element per cell, so index 0 is cell 1 and an untouched cell stays a blank. A test that
  // compares whole lines relies on this full width.
  std::u32string l(std::size_t(s.cells()), U' ');
  l[0] = char32_t(s.code[0]);
  l[1] = char32_t(s.code[1]);
  // Cell numbers count from 1: {4, "c1"} puts 'c' at index 3 and '1' at index 4. A later entry
  // overwrites an earlier one on the same cells, and a text has to end within s.cells() because
  // the index is not checked.
  for (const auto& [cell, text] : at) {
    // Code points rather than UTF-8 bytes, so a character such as "あ" takes a single cell and what
    // follows it does not shift.
    const std::u32string t = rec::codePoints(text);
    for (std::size_t k = 0; k < t.size(); ++k) l[std::size_t(cell - 1) + k] = t[k];
  }
  return l;
}

// Walks the fields in order with the cell the next one has to start on, so a gap, an overlap or a
// wrong order shows up at the first field that is off.
TEST(TakeoffSheets, EveryFieldMapCoversItsCellsOnceAndEndsWithTheSequenceNumber) {
  for (const tk::TakeoffSheet* s : tk::takeoffSheets()) {
    SCOPED_TRACE(s->code);
    // WZ lists its two line kinds' fields over cells 4-25: the screens' tests type each kind.
    if (s->id == SheetId::WZ) continue;
    const rec::RecordLine& l = s->layout.lines.front();
    EXPECT_EQ(l.codeLetters, s->code);
    // Cells 1 and 2 hold the code letters, so the first field starts at cell 3.
    int next = 3;
    for (const rec::RecordField& f : l.fields) {
      // The jump is taken only when the walk stands exactly on the gap's first cell. With a gap of
      // 47 to 74 the next field has to start at 75; a hole anywhere else still fails the check
      // below.
      if (f.first != next && next == s->untypedFirst) next = s->untypedLast + 1;  // the gap no field holds
      EXPECT_EQ(f.first, next) << f.column;  // no gap, no overlap
      next = f.last() + 1;
    }
    // The last field ends on the last cell, and the sequence number takes the final four. On a
    // sheet of 108 cells it lies on 105 to 108, which leaves 104 as the last cell of the other
    // fields.
    EXPECT_EQ(next, s->cells() + 1);
    EXPECT_EQ(s->layout.seqCell(), s->cells() - 3);
    EXPECT_EQ(l.lastInputCell, s->lastFieldCell);
    EXPECT_EQ(s->lastFieldCell, s->cells() - 4);
    // If the blank test reached into the sequence number, a line holding nothing but that number
    // would count as a record.
    EXPECT_LE(s->blankTestLast, s->lastFieldCell);
  }
}

TEST(TakeoffSheets, TheScreensKeepTheirOwnCodesLocksAndUndoNumbers) {
  struct Case {
    SheetId id;
    const char* form;
    // A key of 0 stands for a sheet without figure input; the check on hasFigureInput() below
    // depends on it.
    int lock, undo, key;
    const char* copy;
    // Kept apart from the copy code because the two differ on several sheets: S8 copies as H4 but
    // is enabled by H5, while S7 copies as H6 and is enabled by H4.
    const char* enabling;
    int cells;
  };
  const Case cases[] = {
      {SheetId::B9, "Frm_H1", 25, 21, 1, "H1", "H1", 108}, {SheetId::C9, "Frm_H2", 26, 22, 2, "H2", "H2", 95},
      {SheetId::G9, "Frm_H3", 27, 23, 3, "H3", "H3", 300}, {SheetId::S8, "Frm_H4", 29, 25, 0, "H4", "H5", 93},
      {SheetId::S9, "Frm_H5", 30, 26, 0, "H5", "H6", 101}, {SheetId::S7, "Frm_H6", 28, 24, 4, "H6", "H4", 144},
      {SheetId::W9, "Frm_H7", 31, 27, 7, "H7", "H7", 189}, {SheetId::WZ, "Frm_H11", 32, 28, 0, "H11", "H8", 113},
      {SheetId::X9, "Frm_H8", 33, 29, 9, "H8", "H9", 85}, {SheetId::R9, "Frm_H14", 52, 30, 25, "H14", "H14", 90},
      {SheetId::Z8, "Frm_H9", 34, 31, 0, "H9", "H10", 85},
  };
  // Collects the lock numbers so that two sheets sharing one would leave the set smaller than the
  // table of cases.
  std::set<int> locks;
  for (const Case& c : cases) {
    const tk::TakeoffSheet& s = tk::takeoffSheet(c.id);
    SCOPED_TRACE(s.code);
    EXPECT_EQ(s.form, c.form);
    EXPECT_EQ(s.lock, c.lock);
    EXPECT_EQ(s.undoNumber, c.undo);
    EXPECT_EQ(s.choiceKey, c.key);
    EXPECT_EQ(s.hasFigureInput(), c.key != 0);
    EXPECT_EQ(s.copyCode, c.copy);
    EXPECT_EQ(s.enablingCode, c.enabling);
    EXPECT_EQ(s.cells(), c.cells);
    // Compares addresses: looking a sheet up by its form or by its opener has to give the one
    // shared object, not an equal copy.
    EXPECT_EQ(tk::findTakeoffSheet(c.form), &s);
    EXPECT_EQ(tk::findTakeoffSheet(s.opener), &s);
    locks.insert(s.lock);
  }
  EXPECT_EQ(locks.size(), 11u);
}

class TakeoffTable : public ::testing::Test {
 protected:
  TakeoffTable() : project(f.project()) {}
  // Declared before the connection because members are built in this order and destroyed in
  // reverse: the connection is taken from the fixture and has to go before it does. GoogleTest
  // builds a new object for each test, so they do not share these members.
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(TakeoffTable, EveryStoredFieldIsAColumnOfItsTable) {
  for (const tk::TakeoffSheet* s : tk::takeoffRecordSheets()) {
    SCOPED_TRACE(s->code);
    // An ASSERT leaves the whole test, so after a missing table the remaining sheets are not
    // looked at.
    ASSERT_TRUE(project.tableExists(s->table));
    EXPECT_TRUE(project.columnExists(s->table, s->codeColumn));
    for (const rec::StoredField& sf : rec::storedFields(s->layout))
      EXPECT_TRUE(project.columnExists(s->table, sf.field->column)) << sf.field->column;
  }
}

TEST_F(TakeoffTable, ALineSavedAndLoadedAgainKeepsEveryCellOfEverySheet) {
  for (const tk::TakeoffSheet* s : tk::takeoffRecordSheets()) {
    SCOPED_TRACE(s->code);
    // WZ's line kinds share cells and it keeps four columns past its cells: its own codec's
    // tests (takeoff/wall_type) cover it.
    if (s->id == SheetId::WZ) continue;
    // Every stored cell a character of its own ("A".."Z" in turn), formatted fields aside.
    std::u32string l = line(*s, {});
    // The letter follows from the cell number: cell 4 gets 'E', cell 5 'F', cell 26 'A' again.
    // Neighbouring cells therefore differ, and a field read one cell off does not compare equal.
    // Formatted fields stay blank because saving may rewrite their text, and the line could then
    // not come back unchanged.
    for (const rec::StoredField& sf : rec::storedFields(s->layout))
      if (s->formatOf(sf.field->column) == tk::Format::AsIs)
        for (int c = sf.field->first; c <= sf.field->last(); ++c) l[std::size_t(c - 1)] = char32_t('A' + c % 26);
    l[2] = U'Q';  // no line header, no comment
    // The colours run parallel to the lines, one entry for each; 255 belongs to the only line
    // here.
    const auto records = tk::takeoffRecords(*s, {l}, {std::optional<std::int32_t>(255)});
    ASSERT_EQ(records.size(), 1u);
    tk::writeTakeoff(project, *s, records);
    const auto back = tk::readTakeoff(project, *s);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].key, 1);
    EXPECT_EQ(back[0].colour, 255);
    EXPECT_EQ(tk::takeoffLine(*s, back[0]), l);
    // Asked of the table directly, so that the code column itself is checked and not only what the
    // loader makes of a row.
    const auto code = project.query("SELECT " + s->codeColumn + " AS c FROM " + s->table);
    EXPECT_EQ(code[0].text("c"), s->code);
  }
}

// Each case saves one line and reads one column back. The storeys show the pattern: a number goes
// to the right ("2" becomes " 2"), a letter is raised and goes to the left ("r" becomes "R "). A
// second storey equal to the first is stored blank, and the two are compared by value, not by
// position: "3" typed at the left of its field equals " 3".
TEST_F(TakeoffTable, SavingFormatsFieldsAsEachSheetSaysAndDropsBlankLines) {
  const tk::TakeoffSheet& c9 = tk::takeoffSheet(SheetId::C9);
  const tk::TakeoffSheet& g9 = tk::takeoffSheet(SheetId::G9);
  const tk::TakeoffSheet& b9 = tk::takeoffSheet(SheetId::B9);
  const tk::TakeoffSheet& s7 = tk::takeoffSheet(SheetId::S7);
  const tk::TakeoffSheet& w9 = tk::takeoffSheet(SheetId::W9);
  struct Case {
    const tk::TakeoffSheet* sheet;
    std::vector<std::pair<int, std::string>> cells;
    const char* column;
    // The text at the column's full width, blanks included, since the comparison is exact.
    std::string stored;
  };
  const Case cases[] = {
      {&c9, {{4, "c1"}, {16, "3"}, {18, " 3"}}, "階２", "  "},           // repeats 階１
      {&c9, {{4, "c1"}, {16, "3"}, {18, "5"}}, "階２", " 5"},
      {&c9, {{3, "**"}, {16, "3"}, {18, "3"}}, "階２", " 3"},            // kept in a comment line
      {&c9, {{4, "c1"}, {32, " b"}}, "梁成部位", "B "},
      {&c9, {{4, "c1"}}, "記号", "c1      "},                           // case kept, unformatted
      {&c9, {{4, " c1"}}, "記号", " c1     "},
      {&c9, {{4, "c1"}, {16, "r"}}, "階１", "R "},
      {&b9, {{3, "  k1"}}, "記号", "k1      "},
      {&b9, {{3, "k1"}, {11, "b1"}}, "階", "B1"},
      {&b9, {{3, "k1"}, {11, "2"}}, "階", " 2"},
      {&g9, {{4, "g"}, {6, "abcdefghij"}}, "記号", "abcdefgh"},         // a span line: 8 cells
      {&g9, {{3, "T"}, {6, "ABCDEFGHIJ"}}, "記号", "ABCDEFGHIJ"},        // a line header: 10
      {&g9, {{3, "**"}, {6, "abcdefghij"}}, "記号", "abcdefghij"},
      {&g9, {{3, "T"}, {5, "X1"}}, "部位", "X "},                        // moves to cell 4
      {&s7, {{4, " s1"}, {12, "3"}, {14, "3"}}, "記号", "s1      "},
      {&s7, {{4, "s1"}, {12, "3"}, {14, "3"}}, "階２", "  "},
      {&s7, {{3, "**"}, {12, "3"}, {14, "3"}}, "階２", " 3"},
      {&s7, {{4, "s1"}, {106, "4"}}, "集計階", " 4"},
      {&w9, {{3, "w1"}, {11, "1 "}}, "階１", " 1"},
      {&w9, {{3, "w1"}, {11, "r"}}, "階１", "R "},
      {&w9, {{3, "w1"}, {11, "1."}}, "階１", "1."},
      {&w9, {{3, "w1"}, {11, "3"}, {13, " 3"}}, "階２", "  "},
      {&w9, {{3, "**"}, {11, "3"}, {13, "3"}}, "階２", " 3"},       // kept in a comment line
      {&w9, {{3, " A"}}, "記号", "A       "},
      {&w9, {{3, "w1"}, {141, " W"}}, "下取合部位", "W "},
      {&w9, {{3, "w1"}, {161, " F"}}, "右取合部位", "F "},
      {&w9, {{3, "w1"}, {143, " x1"}}, "下取合記号", " x1     "},   // as typed
      {&w9, {{3, "w1"}, {134, "4"}}, "集計階", "4 "},
      {&w9, {{3, "w1"}, {132, "A"}}, "型枠面①", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet->code + " " + c.column);
    const auto records = tk::takeoffRecords(*c.sheet, {line(*c.sheet, c.cells)});
    ASSERT_EQ(records.size(), 1u);
    tk::writeTakeoff(project, *c.sheet, records);
    const auto stored = project.query(std::string("SELECT \"") + c.column + "\" AS v FROM " + c.sheet->table);
    // One row although the loop saves to the same tables again and again: a save replaces what the
    // table held and does not add to it.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("v"), c.stored);
  }
}

// The stair, parapet and miscellaneous-data records.
TEST(TakeoffSheets, TheStairParapetAndMiscRecordsKeepTheirCodesAndGaps) {
  struct Case {
    SheetId id;
    const char* form;
    int lock, cells, lastField, blankTest;
    // Samples, not the full list: for Z8 the cells 47, 60 and 74 are the two ends and one cell
    // inside the gap. An empty list checks nothing.
    std::vector<int> gap;  // cells no field holds
  };
  const Case cases[] = {
      {SheetId::X9, "Frm_H8", 33, 85, 81, 69, {72, 73, 74}},
      {SheetId::R9, "Frm_H14", 52, 90, 86, 52, {}},
      {SheetId::Z8, "Frm_H9", 34, 85, 81, 46, {47, 60, 74}},
  };
  for (const Case& c : cases) {
    const tk::TakeoffSheet& s = tk::takeoffSheet(c.id);
    SCOPED_TRACE(s.code);
    EXPECT_EQ(s.form, c.form);
    EXPECT_EQ(s.lock, c.lock);
    EXPECT_EQ(s.cells(), c.cells);
    EXPECT_EQ(s.lastFieldCell, c.lastField);
    EXPECT_EQ(s.layout.lines.front().lastInputCell, c.lastField);
    EXPECT_EQ(s.blankTestLast, c.blankTest);
    EXPECT_EQ(s.layout.seqCell(), c.cells - 3);
    EXPECT_EQ(tk::findTakeoffSheet(c.form), &s);
    // fieldAt() answers a null pointer for a cell that belongs to no field.
    for (int g : c.gap) EXPECT_EQ(s.layout.lines.front().fieldAt(g), nullptr) << g;
    // Among the screens the take-off menu registers.
    EXPECT_NE(std::find(tk::takeoffSheets().begin(), tk::takeoffSheets().end(), &s), tk::takeoffSheets().end());
  }
}

TEST_F(TakeoffTable, StairParapetAndMiscDataLinesSaveAsTheirTablesExpect) {
  const tk::TakeoffSheet& x9 = tk::takeoffSheet(SheetId::X9);
  const tk::TakeoffSheet& r9 = tk::takeoffSheet(SheetId::R9);
  const tk::TakeoffSheet& z8 = tk::takeoffSheet(SheetId::Z8);
  struct Case {
    // Names the case in a failure message, because the sheet and column alone do not tell cases
    // apart: X9Repeat and X9CommentKeeps both read 階２ of X9.
    const char* name;
    const tk::TakeoffSheet* sheet;
    std::vector<std::pair<int, std::string>> cells;
    const char* column;
    std::string stored;
  };
  // R9StopFormOnly fills just cell 52, the last one R9's blank test looks at, so it also shows
  // that this cell alone is enough for a record. X9MarkLeft starts at cell 5 of a mark field that
  // begins at 3, and the two leading blanks are dropped on saving.
  const Case cases[] = {
      {"X9Storey", &x9, {{3, "K1"}, {11, "1 "}}, "階１", " 1"},
      {"X9Repeat", &x9, {{3, "K1"}, {11, "1"}, {13, " 1"}}, "階２", "  "},
      {"X9CommentKeeps", &x9, {{3, "**"}, {11, "1"}, {13, "1"}}, "階２", " 1"},
      {"X9MarkLeft", &x9, {{5, "k1"}}, "記号", "k1      "},
      {"X9SummaryStorey", &x9, {{3, "K1"}, {70, "2"}}, "集計階", " 2"},
      {"R9SummaryAsTyped", &r9, {{3, "P1"}, {53, "1"}}, "集計階", "1 "},
      {"R9JointMarkAsTyped", &r9, {{3, "P1"}, {32, " j1"}}, "接続記号左", " j1     "},
      {"R9ExtraBars", &r9, {{3, "P1"}, {55, "AB"}, {59, "13"}, {75, "  4"}}, "名称", "AB "},
      {"R9StopFormOnly", &r9, {{52, "1"}}, "止め型枠", "1"},
      {"Z8PartUpper", &z8, {{3, "fg"}}, "部位", "FG"},
      {"Z8PartLeft", &z8, {{3, " b"}}, "部位", "B "},
      {"Z8CommentPart", &z8, {{3, "**"}}, "部位", "**"},
      {"Z8CommentKeeps", &z8, {{3, "**"}, {13, "1"}, {15, "1"}}, "階２", " 1"},
      {"Z8Repeat", &z8, {{3, "F"}, {13, "1"}, {15, "1"}}, "階２", "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = tk::takeoffRecords(*c.sheet, {line(*c.sheet, c.cells)});
    ASSERT_EQ(records.size(), 1u);
    tk::writeTakeoff(project, *c.sheet, records);
    const auto stored = project.query(std::string("SELECT \"") + c.column + "\" AS v FROM " + c.sheet->table);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("v"), c.stored);
  }
}

TEST_F(TakeoffTable, TextOutsideTheFieldsOrOnlyAfterTheBlankTestMakesNoRecord) {
  const tk::TakeoffSheet& x9 = tk::takeoffSheet(SheetId::X9);
  const tk::TakeoffSheet& r9 = tk::takeoffSheet(SheetId::R9);
  const tk::TakeoffSheet& z8 = tk::takeoffSheet(SheetId::Z8);
  // The blank test ends at cell 46 for Z8, 69 for X9 and 52 for R9, and the texts here start after
  // it. Some of them lie in real fields, such as X9's summary storey at 70, yet they do not make a
  // record by themselves.
  EXPECT_TRUE(tk::takeoffRecords(z8, {line(z8, {{47, "ABC"}, {75, "   12"}, {80, " 1"}})}).empty());
  EXPECT_TRUE(tk::takeoffRecords(x9, {line(x9, {{70, " 1"}, {72, "XYZ"}, {75, "    1"}})}).empty());
  EXPECT_TRUE(tk::takeoffRecords(r9, {line(r9, {{53, " 1"}, {55, "AB"}, {80, "    1"}})}).empty());
  // Cells 47-74 of a misc-data line are not stored: loaded back they are blank.
  const auto z = tk::takeoffRecords(z8, {line(z8, {{3, "F "}, {47, "ABC"}})});
  ASSERT_EQ(z.size(), 1u);
  tk::writeTakeoff(project, z8, z);
  const auto back = tk::readTakeoff(project, z8);
  ASSERT_EQ(back.size(), 1u);
  // The "F " comes back, while the "ABC" typed from cell 47 is gone.
  EXPECT_EQ(tk::takeoffLine(z8, back[0]), line(z8, {{3, "F "}}));
}

TEST_F(TakeoffTable, LinesBlankUpToTheBlankTestCellAreDroppedAndTheKeysCloseUp) {
  for (const tk::TakeoffSheet* s : tk::takeoffRecordSheets()) {
    SCOPED_TRACE(s->code);
    // Six lines, of which the first, third and last stay. The second has text one cell past the
    // blank test, the fourth only a sequence number, and the fifth is an empty string, which
    // counts as a blank line. The keys are numbered after the dropping, so they run 1, 2, 3
    // without holes.
    const auto records = tk::takeoffRecords(
        *s, {line(*s, {{5, "A"}}), line(*s, {{s->blankTestLast + 1, "9"}}), line(*s, {{s->blankTestLast, "7"}}),
             line(*s, {{s->cells() - 3, "1234"}}), std::u32string(), line(*s, {{6, "B"}})},
        {std::nullopt, 255, std::optional<std::int32_t>(65280), std::nullopt, std::nullopt, 16777215});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].key, 1);
    EXPECT_EQ(records[1].key, 2);
    EXPECT_EQ(records[2].key, 3);
    EXPECT_EQ(records[1].colour, 65280);  // the line's own colour, not its neighbour's
    tk::writeTakeoff(project, *s, records);
    const auto colours = project.query("SELECT 行色属性 AS c FROM " + s->table + " ORDER BY キー");
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_TRUE(platform::db::isNull(colours[0]["c"]));
    EXPECT_EQ(colours[1].integer("c"), 65280);
    EXPECT_TRUE(platform::db::isNull(colours[2]["c"]));  // white is stored as Null
  }
}

TEST_F(TakeoffTable, AFullWidthCharacterIsSavedAsABlankAndAnApostropheIntact) {
  const tk::TakeoffSheet& s8 = tk::takeoffSheet(SheetId::S8);
  const auto records = tk::takeoffRecords(s8, {line(s8, {{3, "A"}, {4, "あ"}, {13, "O'Hara"}})});
  ASSERT_EQ(records.size(), 1u);
  tk::writeTakeoff(project, s8, records);
  const auto back = tk::readTakeoff(project, s8);
  EXPECT_EQ(back[0].value(s8, "記号"), "A       ");
  // Six characters filled up with blanks to the column's twelve. The apostrophe would end a quoted
  // SQL text early if the value were pasted into the statement as it is.
  EXPECT_EQ(back[0].value(s8, "場所名"), "O'Hara      ");
  // A line whose only text is full-width is no record.
  EXPECT_TRUE(tk::takeoffRecords(s8, {line(s8, {{3, "ｱ"}})}).size() == 1u);  // half-width kana is text
  // The full-width character turns into a blank before the line is tested, so nothing is left to
  // store.
  EXPECT_TRUE(tk::takeoffRecords(s8, {line(s8, {{3, "あ"}})}).empty());
}

TEST_F(TakeoffTable, AFailedSaveLeavesTheStoredRowsAsTheyWere) {
  const tk::TakeoffSheet& c9 = tk::takeoffSheet(SheetId::C9);
  tk::writeTakeoff(project, c9, tk::takeoffRecords(c9, {line(c9, {{4, "OLD"}})}));
  // Refuses the row with key 2 only, so the save fails after its first row was accepted. In
  // SQLite, ABORT undoes just the statement that hit it; the work done before it is taken back
  // only by rolling back the transaction.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱拾い WHEN NEW.キー = 2 BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_ANY_THROW(tk::writeTakeoff(project, c9, tk::takeoffRecords(c9, {line(c9, {{4, "N1"}}), line(c9, {{4, "N2"}})})));
  const auto back = tk::readTakeoff(project, c9);
  // Without that rollback the old row would be missing or N1 would stand in its place.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].value(c9, "記号"), "OLD     ");
}

// The mark is two asterisks in cells 3 and 4 exactly. "*" in 3 and 5 is no comment, nor is "**"
// starting at cell 4.
TEST_F(TakeoffTable, CommentLinesAreFoundByEachSheetsOwnRule) {
  struct Case {
    SheetId id;
    std::vector<std::pair<int, std::string>> cells;
    bool comment;
  };
  const Case cases[] = {
      {SheetId::C9, {{3, "**"}}, true},  {SheetId::C9, {{3, "*"}, {5, "*"}}, false}, {SheetId::C9, {{4, "**"}}, false},
      {SheetId::G9, {{3, "**"}}, true},  {SheetId::B9, {{3, "**"}}, true},           {SheetId::B9, {{3, "*A"}}, false},
      {SheetId::S7, {{3, "**"}}, true},  {SheetId::S8, {{3, "**"}}, false},  // S8 has no figure input
      {SheetId::W9, {{3, "**"}}, true},  {SheetId::W9, {{3, "*"}, {4, " *"}}, false},
  };
  for (const Case& c : cases) {
    const tk::TakeoffSheet& s = tk::takeoffSheet(c.id);
    SCOPED_TRACE(s.code);
    // The question is put to the stored table, so the line has to be saved first. Saving replaces
    // the rows of the previous case, which lets one sheet appear several times with different
    // answers.
    tk::writeTakeoff(project, s, tk::takeoffRecords(s, {line(s, c.cells)}));
    EXPECT_EQ(tk::hasCommentLines(project, s), c.comment);
  }
}

}  // namespace
