// The storey table: its Ａ５ record, its save (one transaction) and the storey codes of names.
#include <gtest/gtest.h>

#include "estimator/project/header/storey_table.h"
#include "platform/text/utf8.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
using platform::db::Connection;

// Values fill the columns from index 0 and the rest become blanks, so a test names just the
// leading fields it needs. The list must not be longer than the row's value array, since the copy
// has no bounds check.
h::StoreyRow row(int key, std::initializer_list<std::string> values) {
  h::StoreyRow r;
  r.key = key;
  r.seq = h::seqText(key);
  std::size_t i = 0;
  for (const std::string& v : values) r.values[i++] = v;
  for (; i < r.values.size(); ++i) r.values[i] = h::padTo("", h::storeyFields()[i].width);
  // Given values are padded too, so "G1" in the eight-wide column 9 becomes "G1" and six blanks,
  // and rows can be compared with loaded ones exactly.
  for (std::size_t k = 0; k < r.values.size(); ++k) r.values[k] = h::padTo(r.values[k], h::storeyFields()[k].width);
  return r;
}

std::u32string record(const std::string& utf8) {
  std::u32string out;
  // nextCodePoint moves pos forward itself, which is why the loop has no step. One element per
  // character keeps record positions independent of UTF-8 byte lengths.
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(platform::text::nextCodePoint(utf8, pos));
  return out;
}

// Rows as a coding sheet shows them and back: every value returns as it was.
class RecordRoundTrip : public ::testing::TestWithParam<h::StoreyRow> {};
TEST_P(RecordRoundTrip, GivesBackTheRow) {
  const h::StoreyRow& r = GetParam();
  const std::u32string rec = h::storeyRecord(r);
  // A wrong length stops the test here, before the record is read back.
  ASSERT_EQ(rec.size(), std::size_t(h::kStoreyRecordCells));
  const auto back = h::storeyRowFromRecord(rec, r.key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values, r.values);
  EXPECT_EQ(back->seq, r.seq);
}
// The first row fills all sixteen values. The half-width katakana name in the last has eight
// characters but sixteen bytes, so a width counted in bytes would fail on it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordRoundTrip,
    ::testing::Values(row(1, {"F ", "  ", " 1200", "  350", "3", "3", " 12", " 20", "FG", "FG1     ", "  80", "FB", "FB1     ",
                              "  40", "S1      ", " 120"}),
                      row(2, {" 1", "  ", " 3500"}), row(7, {"P1", "R ", " 3000", "", "A", "Z"}),
                      row(8, {"  ", "PR", "", "", " ", "5"}),
                      row(12, {"10", "", " 3200", "", "", "", "", "", "  ", "     750", "", "G ", "ｹﾞｰﾄ1   "})));

// Positions count from 0, after the two code letters: widths 2, 2, 5, 5, 1, 1, 3, 3, 2 put the
// ninth value at 24 and the eight-wide tenth at 26.
TEST(StoreyRecord, PutsEveryFieldAtItsPositions) {
  const std::u32string rec = h::storeyRecord(row(12, {"B1", "  ", " 3500", "  400", "2", "4", "  6", " 10", "G ", "G1"}));
  EXPECT_EQ(rec.substr(0, 2), U"A5");
  EXPECT_EQ(rec.substr(2, 2), U"B1");
  EXPECT_EQ(rec.substr(6, 5), U" 3500");
  EXPECT_EQ(rec.substr(16, 2), U"24");
  EXPECT_EQ(rec.substr(24, 2), U"G ");
  EXPECT_EQ(rec.substr(26, 8), U"G1      ");
  // The sixteenth value ends at cell 63; fifteen blanks follow, and the four-wide sequence at 79
  // completes the 83 cells.
  EXPECT_EQ(rec.substr(64, 15), std::u32string(15, U' '));
  EXPECT_EQ(rec.substr(79, 4), U"  12");
}

TEST(StoreyRecord, AShortStoredValueLoadsLeftAlignedAndSavesPadded) {
  h::StoreyRow r = row(3, {});
  // Set after row() has padded the values, so the record really is built from a two-character
  // value. Right-aligning it would give "   35" instead.
  r.values[2] = "35";  // written short by another writer
  const auto back = h::storeyRowFromRecord(h::storeyRecord(r), 3);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values[2], "35   ");
}

TEST(StoreyRecord, ADoubleByteCharacterIsStoredAsABlankAndTheCodeLettersAreAlwaysA5) {
  std::u32string rec = h::storeyRecord(row(1, {"F ", "  ", " 1200"}));
  // The changed code letter does not make the record unreadable: a row still comes back.
  rec[0] = U'X';
  // Cells 6 to 10 hold " 1200", so cell 7 is its "1" and the value loads as "  200". Cell 30 below
  // is the fifth of the name field that starts at 26.
  rec[7] = U'３';   // in 階高
  rec[30] = U'ｱ';  // half-width katakana is single-byte: kept
  const auto back = h::storeyRowFromRecord(rec, 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values[2], "  200");
  EXPECT_EQ(back->values[9], "    ｱ   ");
}

TEST(StoreyRecord, LinesWithOnlyTheirCodeLettersAreSkippedAndTheRestNumberedInOrder) {
  const std::u32string blank = record("A5") + std::u32string(81, U' ');
  // Both inputs carry sequence 9, yet the rows are numbered 1, 2, 3: the stored number is ignored
  // and skipped lines use none up. The six-cell record still loads, while the empty one is skipped
  // like the blank one.
  const auto rows = h::storeyRowsFromRecords({h::storeyRecord(row(9, {"F ", "  ", " 1000"})), blank,
                                              h::storeyRecord(row(9, {" 1", "  ", " 3000"})), record("A5  R "), {}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, 1);
  EXPECT_EQ(rows[1].seq, "   2");
  EXPECT_EQ(rows[2].vertical(), "  ");
  EXPECT_EQ(rows[2].horizontalColumn(), "R ");
  EXPECT_EQ(rows[2].seq, "   3");
}

// The record's value fields are the reader's columns: the same names and widths in one order.
TEST(StoreyRecord, FieldsAreTheStoreyReadersColumns) {
  const auto& columns = estimator::shell::lookups::storeyColumns();
  // Values are matched to columns by index, so a swapped pair would put data under the wrong
  // column even if both widths agreed.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(h::storeyFields()[i].column, columns[i].column) << i;
    EXPECT_EQ(h::storeyFields()[i].width, columns[i].width) << columns[i].column;
  }
}

TEST(StoreyTable, SavesAndLoadsAgain) {
  tests::ServerFixture f;
  Connection p = f.project();
  const std::vector<h::StoreyRow> rows{row(1, {"F ", "  ", " 1200"}), row(2, {" 1", "  ", " 3500", "  400", "2", "2"}),
                                       row(3, {"  ", "R ", "", "", " ", "2"})};
  h::writeStoreyTable(p, rows);
  const auto back = h::readStoreyTable(p);
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(back[i].key, rows[i].key);
    EXPECT_EQ(back[i].seq, rows[i].seq);
    // Compared with their padding, so blank fields and trailing blanks must survive the database
    // as well.
    EXPECT_EQ(back[i].values, rows[i].values);
  }
  // Reads the stored column directly instead of relying on what readStoreyTable returns.
  EXPECT_EQ(p.query("SELECT DISTINCT 区分Ａ５ FROM 階基準")[0].text("区分Ａ５"), "A5");
}

TEST(StoreyTable, ASaveThatFailsHalfWayKeepsThePreviousRows) {
  tests::ServerFixture f;
  Connection p = f.project();
  h::writeStoreyTable(p, {row(1, {"F ", "  ", " 1200"}), row(2, {"  ", "R "})});
  // The trigger refuses the third row, after two new ones have gone in. In SQLite, RAISE(ABORT)
  // undoes just the failing statement, so restoring the old rows depends on the save rolling back
  // its transaction.
  p.exec("CREATE TRIGGER refuse BEFORE INSERT ON 階基準 WHEN NEW.階垂直 = 'P9' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(h::writeStoreyTable(p, {row(1, {"F "}), row(2, {" 1"}), row(3, {"P9"}), row(4, {"  ", "PR"})}),
               platform::db::Error);
  const auto back = h::readStoreyTable(p);
  // The count alone proves little, as two new rows were accepted before the failure. The "R "
  // below does: the new row 2 has a blank there.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].horizontalColumn(), "R ");
}

TEST(StoreyTable, UpdatingOneStoreyChangesItsValuesOnly) {
  tests::ServerFixture f;
  Connection p = f.project();
  h::writeStoreyTable(p, {row(1, {"F ", "  ", " 1200"}), row(2, {" 1", "  ", " 3500"})});
  // Both names differ from the stored ones on purpose: the update must leave " 1" and the blank
  // column name alone while the height changes to " 4000".
  h::StoreyRow changed = row(2, {"B9", "PR", " 4000", "   50"});
  h::updateStoreyValues(p, 2, changed.values);
  const auto back = h::readStoreyTable(p);
  EXPECT_EQ(back[1].vertical(), " 1");
  EXPECT_EQ(back[1].horizontalColumn(), "  ");
  EXPECT_EQ(back[1].values[2], " 4000");
  EXPECT_EQ(back[0].values[2], " 1200");
}

// Storey names to storey codes on a table F, B1, 1, 2, P1 (roof R), P2, roof PR.
struct CodeCase {
  const char* name;
  h::StoreyAxis axis;
  // The expected key of the matching row, or 0 when no row has the name on that axis.
  int code;
};
class StoreyCode : public ::testing::TestWithParam<CodeCase> {};
TEST_P(StoreyCode, IsTheKeyOfTheRowOfThatName) {
  // Row 5 has a different name on each axis, and row 7 has a horizontal name alone; the other rows
  // leave the horizontal name blank.
  const std::vector<h::StoreyRow> rows{row(1, {"F "}),       row(2, {"B1"}), row(3, {" 1"}), row(4, {" 2"}),
                                       row(5, {"P1", "R "}), row(6, {"P2"}), row(7, {"  ", "PR"})};
  EXPECT_EQ(h::storeyCode(rows, GetParam().name, GetParam().axis), GetParam().code) << "\"" << GetParam().name << "\"";
}
constexpr auto V = h::StoreyAxis::Vertical;
constexpr auto H = h::StoreyAxis::Horizontal;
// On the horizontal axis a row's own horizontal name replaces its vertical one, so "R " finds 5
// and "P1" finds 0, while "P2" falls back to the vertical name and finds 6. A missing trailing
// blank is tolerated ("F" finds 1), but a leading one counts ("1 " does not match " 1"). A blank
// name gives 0, even though row 7 is blank vertically.
INSTANTIATE_TEST_SUITE_P(Names, StoreyCode,
                         ::testing::Values(CodeCase{"F ", V, 1}, CodeCase{"F", V, 1}, CodeCase{"F ", H, 1}, CodeCase{"B1", V, 2},
                                           CodeCase{" 1", V, 3}, CodeCase{" 1", H, 3}, CodeCase{"1 ", V, 0}, CodeCase{" 2", H, 4},
                                           CodeCase{"P1", V, 5}, CodeCase{"P1", H, 0}, CodeCase{"R ", H, 5}, CodeCase{"R", H, 5},
                                           CodeCase{"R ", V, 0}, CodeCase{"P2", H, 6}, CodeCase{"PR", H, 7}, CodeCase{"PR", V, 0},
                                           CodeCase{"  ", V, 0}, CodeCase{"", H, 0}, CodeCase{"B2", V, 0}));

}  // namespace
