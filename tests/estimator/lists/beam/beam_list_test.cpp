// The beam list's record: the sheet's two lines ⇄ 梁リスト, through the codec and the table.
#include <gtest/gtest.h>

#include <set>

#include "estimator/lists/beam/beam_list.h"
#include "platform/text/utf8.h"
#include "tests/estimator/lists/common/mark_rows.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::beam;
namespace rec = estimator::shell::records;

using tests::u32;

// A sheet of blank marks, text written at (mark, line, cell).
class Sheet : public tests::MarkRows {
 public:
  explicit Sheet(int marks) : MarkRows(marks, U"G1", U"G2", kBeamCells) {}
};

// The colours go by the mark's place on the sheet, not by its place among the saved marks, so a
// blank mark still uses up an entry. Left out, the list is empty and no mark has a colour.
std::vector<BeamMark> save(const tests::MarkRows& s, std::vector<std::optional<std::int32_t>> colours = {}) {
  return beamMarksFromRows(s.rows(), colours);
}

TEST(BeamRecord, TheMapCoversEveryColumnOfTheTableAndLeavesTheGapsOut) {
  const rec::RecordLayout& l = beamRecordLayout();
  EXPECT_EQ(l.cells, 151);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.seqCell(), 148);
  // 130 columns less キー, the two code columns and 行色属性.
  EXPECT_EQ(rec::storedFields(l).size(), 126u);
  // Line G1 is covered from 3 to 151 without overlaps; G2 leaves 29-31, 121-122 and 147-151.
  for (int line = 0; line < 2; ++line) {
    // The set catches overlaps as it is filled: insert reports false for a cell that an earlier
    // field already claimed.
    std::set<int> covered;
    for (const rec::RecordField& f : l.lines[std::size_t(line)].fields)
      for (int c = f.first; c <= f.last(); ++c) EXPECT_TRUE(covered.insert(c).second) << line << " " << c;
    std::set<int> gaps;
    // Counting starts at 3 because cells 1 and 2 hold the line's own code, G1 or G2.
    for (int c = 3; c <= 151; ++c)
      if (!covered.count(c)) gaps.insert(c);
    if (line == 0) EXPECT_TRUE(gaps.empty());
    else EXPECT_EQ(gaps, (std::set<int>{29, 30, 31, 121, 122, 147, 148, 149, 150, 151}));
  }
  // The locked cells of G2 are the gaps there and the inner hoop's form, count and pitch.
  EXPECT_EQ(beamLockedCells().size(), 3u + 5u + 5u + 5u + 2u + 1u);
  // fieldAt takes a sheet cell counted from 1 and gives the field that covers it, here on line G2.
  EXPECT_EQ(l.lines[1].fieldAt(79)->column, "スター外端形式_内周");
  EXPECT_EQ(l.lines[1].fieldAt(111)->column, "スター内端ピッチ_内周");
}

// One text typed at a line and cell of the mark, and what the named column must then hold. The
// stored text includes its padding, so the field's width is checked along with its alignment.
struct SavedField {
  const char* name;
  int line;
  int cell;
  const char* typed;
  const char* column;
  const char* stored;
};

class BeamSavedFields : public ::testing::TestWithParam<SavedField> {};

TEST_P(BeamSavedFields, AreFormattedForTheTable) {
  const SavedField& c = GetParam();
  Sheet s(1);
  s.put(1, 1, 19, " 400");  // something else in the mark, so that it is kept
  // Cell 148 alone does not keep a mark, so without the width put in above, the sequence number
  // case would save no mark at all. This put comes second so that the typed text wins wherever the
  // two meet.
  s.put(1, c.line, c.cell, c.typed);
  const auto marks = save(s);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value(c.column), c.stored) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BeamSavedFields,
    ::testing::Values(SavedField{"kind upper-cased", 1, 3, "fg", "部位", "FG"},
                      SavedField{"kind left-aligned", 1, 3, " g", "部位", "G "},
                      SavedField{"mark keeps its case", 1, 5, "g1", "記号", "g1      "},
                      SavedField{"mark left-aligned", 1, 5, "  G1", "記号", "G1      "},
                      SavedField{"apostrophe", 1, 5, "G'1", "記号", "G'1     "},
                      SavedField{"storey number", 1, 13, "1 ", "階１", " 1"},
                      SavedField{"storey with zero", 1, 13, "01", "階１", " 1"},
                      SavedField{"storey name", 1, 13, "r", "階１", "R "},
                      SavedField{"storey with point", 1, 13, "1.", "階１", "1."},
                      SavedField{"reference kind as typed", 2, 3, "g", "参照部位", "g "},
                      SavedField{"reference storey as typed", 2, 13, "1 ", "参照階", "1 "},
                      SavedField{"full width", 1, 5, "A梁B", "記号", "A B     "},
                      SavedField{"half-width katakana", 1, 5, "ｱ", "記号", "ｱ       "},
                      SavedField{"count as it stands", 1, 35, " 4", "主筋１外端上１", " 4"},
                      SavedField{"bottom layer 1, inner end", 1, 69, "12", "主筋１内端下１", "12"},
                      SavedField{"second kind, centre, bottom 3", 2, 53, " 2", "主筋２中央下３", " 2"},
                      SavedField{"outer weld", 1, 103, "1", "スター中央溶接_外周", "1"},
                      SavedField{"inner form under black", 2, 93, "3", "スター中央形式_内周", "3"},
                      SavedField{"second-layer pitch", 2, 123, "150", "二段受ピッチ", "150"},
                      SavedField{"web lap", 2, 142, "  40", "腹筋継手", "  40"},
                      SavedField{"print mark", 2, 146, "1", "記号印刷", "1"},
                      SavedField{"totalling kind", 1, 146, "FG", "集計部位", "FG"},
                      SavedField{"sequence number", 1, 148, "0012", "ＳＥＱ", "0012"}));

// The two storeys are compared after formatting, not as typed: "1 " and " 1" both become " 1", and
// "R " and "r " both become "R ", so the last storey is dropped in both marks.
TEST(BeamSave, TheLastStoreyRepeatingTheFirstIsBlank) {
  Sheet s(3);
  s.put(1, 1, 13, "1 ").put(1, 1, 15, " 1");
  s.put(2, 1, 13, "R ").put(2, 1, 15, "r ");
  s.put(3, 1, 13, " 1").put(3, 1, 15, " 2");
  const auto marks = save(s);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].value("階２"), "  ");
  EXPECT_EQ(marks[1].value("階２"), "  ");
  EXPECT_EQ(marks[2].value("階２"), " 2");
}

TEST(BeamSave, BlankPairsGoTheRestAreNumberedAndTheGapsNeverCount) {
  // Marks 1, 3, 6 and 8 survive and get keys 1 to 4. Mark 7 goes because its full-width text turns
  // into blanks, which leaves nothing to store.
  Sheet s(8);
  s.put(1, 1, 5, "G1");
  s.put(2, 1, 148, "  12");      // ＳＥＱ alone
  s.put(3, 2, 19, " 100");       // only line 2: a haunch
  s.put(4, 1, 147, "G");         // the second cell of 集計部位 alone
  s.put(5, 2, 29, "XYZ").put(5, 2, 121, "12").put(5, 2, 147, "ABCDE");  // the gaps alone
  s.put(6, 2, 146, "1");         // 記号印刷 alone
  s.put(7, 1, 5, "全角");         // full-width characters alone
  s.put(8, 1, 5, "B2");
  // One entry for each of the eight sheet marks. The 255 belongs to sheet mark 3 and must arrive
  // at key 2, and the 7 of sheet mark 8 at key 4; indexing by key instead would give the colours
  // to the wrong marks.
  const auto marks = save(s, {std::nullopt, std::nullopt, 255, std::nullopt, std::nullopt, 16777215, std::nullopt, 7});
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(marks[0].value("記号"), "G1      ");
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(marks[1].value("ハンチ巾"), " 100");
  EXPECT_EQ(marks[1].value("部位"), "  ");
  EXPECT_EQ(marks[1].colour, 255);
  EXPECT_EQ(marks[2].key, 3);
  EXPECT_EQ(marks[2].value("記号印刷"), "1");
  // (white is stored as Null: the table test)
  EXPECT_EQ(marks[3].key, 4);
  EXPECT_EQ(marks[3].colour, 7);
  EXPECT_EQ(save(Sheet(49)).size(), 0u);
}

class BeamTable : public ::testing::Test {
 protected:
  // Writes and reads back over the same connection, so what comes back has been through the
  // table's columns and not only through the record in memory.
  std::vector<BeamMark> roundTrip(const tests::MarkRows& s, std::vector<std::optional<std::int32_t>> colours = {}) {
    writeBeamList(db.conn(), save(s, std::move(colours)));
    return readBeamList(db.conn());
  }
  tests::ProjectCopy db;
};

TEST_F(BeamTable, SavedMarksLoadCharacterForCharacter) {
  Sheet s(3);
  // Every cell of both lines that a field holds gets a character of its own.
  std::string line1, line2;
  const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'";
  for (int c = 3; c <= 151; ++c) line1 += chars[std::size_t(c) % chars.size()];
  for (int c = 3; c <= 146; ++c) line2 += chars[std::size_t(c * 7) % chars.size()];
  s.put(1, 1, 3, line1).put(1, 2, 3, line2);
  s.put(1, 1, 3, "FG").put(1, 1, 5, "G'1     ").put(1, 1, 13, " 1 2");  // formatted fields as saved
  // No field stores these cells, so text left in them would be lost on the way and the comparison
  // of whole lines would fail.
  s.put(1, 2, 29, "   ").put(1, 2, 121, "  ").put(1, 2, 147, "     ");
  s.put(2, 2, 3, "B ");
  s.put(3, 1, 5, "X");
  const auto marks = roundTrip(s, {12345, std::nullopt, 16777215});
  ASSERT_EQ(marks.size(), 3u);
  const auto lines = beamMarkLines(marks[0]);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], s.rows()[0]);
  EXPECT_EQ(lines[1], s.rows()[1].substr(0, 150));  // the G2 line's cell 151 stays empty
  EXPECT_EQ(marks[0].colour, 12345);
  EXPECT_EQ(marks[1].colour, std::nullopt);
  EXPECT_EQ(marks[2].colour, std::nullopt);
  // Ordered by key, so row 0 is the first sheet mark. Colour 16777215 of the third mark must be
  // Null here, just as the missing colour of the second is.
  const auto fixed = db.conn().query("SELECT 区分Ｇ１, 区分Ｇ２, 行色属性, 階２, ハンチ長 FROM 梁リスト ORDER BY キー");
  EXPECT_EQ(fixed[0].text("区分Ｇ１"), "G1");
  EXPECT_EQ(fixed[0].text("区分Ｇ２"), "G2");
  EXPECT_TRUE(platform::db::isNull(fixed[1]["行色属性"]));
  EXPECT_TRUE(platform::db::isNull(fixed[2]["行色属性"]));
  EXPECT_EQ(fixed[1].text("ハンチ長"), "    ");  // every field stored as wide as it is
  EXPECT_EQ(db.conn().query("SELECT COUNT(*) AS n FROM 梁リスト")[0].text("n"), "3");
}

TEST_F(BeamTable, KeysAreRenumberedInSheetOrderOnEverySave) {
  // The keys are out of order and have holes. Loading sorts them as 3, 7, 12, which makes the
  // sheet order A, B, C, and the save must replace them with 1, 2, 3.
  db.conn().exec("INSERT INTO 梁リスト (キー, 記号) VALUES (7, 'B'), (3, 'A'), (12, 'C')");
  const auto loaded = readBeamList(db.conn());
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0].value("記号"), "A");
  std::vector<std::u32string> rows;
  for (const auto& m : loaded)
    for (std::u32string& l : beamMarkLines(m)) rows.push_back(std::move(l));
  writeBeamList(db.conn(), beamMarksFromRows(rows, {}));
  const auto keys = db.conn().query("SELECT キー, 記号 FROM 梁リスト ORDER BY キー");
  ASSERT_EQ(keys.size(), 3u);
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].text("キー"), std::to_string(i + 1));
  EXPECT_EQ(keys[2].text("記号"), "C       ");
}

TEST_F(BeamTable, NullAndLongValuesFromOtherWritersShowAsBlanksAndCut) {
  db.conn().exec("INSERT INTO 梁リスト (キー, 記号, 梁巾, 行色属性) VALUES (1, 'ABCDEFGHIJ', NULL, NULL)");
  const auto marks = readBeamList(db.conn());
  ASSERT_EQ(marks.size(), 1u);
  const auto lines = beamMarkLines(marks[0]);
  EXPECT_EQ(lines[0].substr(4, 8), u32("ABCDEFGH"));
  EXPECT_EQ(lines[0].substr(18, 4), u32("    "));
  EXPECT_EQ(marks[0].colour, std::nullopt);
}

TEST_F(BeamTable, AFailedSaveLeavesTheTableAsItWas) {
  Sheet s(1);
  s.put(1, 1, 5, "OLD");
  writeBeamList(db.conn(), save(s));
  // The trigger compares with the padded text because the mark is stored eight wide. In SQLite,
  // ABORT undoes only the failing statement, so bringing back OLD and removing NEW depends on the
  // save undoing its own earlier work.
  db.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 梁リスト WHEN NEW.記号 = 'BAD     ' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  Sheet t(2);
  t.put(1, 1, 5, "NEW").put(2, 1, 5, "BAD");
  EXPECT_THROW(writeBeamList(db.conn(), save(t)), std::exception);
  const auto marks = readBeamList(db.conn());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("記号"), "OLD     ");
}

}  // namespace
