// The Quorbell section-list file into 柱リスト and 梁リスト: sections, storeys, the fields of
// each row, keys, and what a bad file leaves (nothing).
#include "estimator/project/imports/quorbell/quorbell_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/estimator/project/imports/quorbell/quorbell_fixture.h"

namespace estimator::project::imports::quorbell {
namespace {

namespace db = platform::db;

// Storey codes are not all padded: 1F becomes a space and 1, yet RF and FF give the bare letter,
// and PH1F keeps only PH.
TEST(QuorbellCodes, StoreysAndDiameters) {
  const std::pair<const char*, const char*> storeys[] = {
      {"RF", "R"}, {"FF", "F"}, {"B1F", "B1"}, {"PH1F", "PH"}, {"1F", " 1"}, {"10F", "10"}, {"12F", "12"}, {"", "  "}, {"M2F", " M"}};
  for (const auto& [name, code] : storeys) EXPECT_EQ(storeyCode(name), code) << name;
  // The expected diameter is what stands in the second and third characters, right-aligned to two.
  // The leading letter is not checked: SD295 gives D2, and D alone gives two blanks like an empty
  // field.
  const std::pair<const char*, const char*> bars[] = {{"D25", "25"}, {"D10", "10"}, {"D9", " 9"}, {"", "  "}, {"D", "  "}, {"SD295", "D2"}};
  for (const auto& [f, d] : bars) EXPECT_EQ(barDiameter(f), d) << f;
  EXPECT_EQ(rightAligned("600", 4), " 600");
  EXPECT_EQ(rightAligned("12345", 4), "12345");  // a longer value is kept whole (and refused by its column)
}

class QuorbellImport : public ::testing::Test, public tests::QuorbellDb {
 protected:
  // Each call writes a.qb1 anew, but the database lives for the whole test, so a second run meets
  // the rows the first one left. The option values go in pairs, girders then columns: the first of
  // a pair appends to the list, the second clears it and imports. The default options append to
  // both lists.
  QuorbellOutcome run(const std::vector<std::string>& lines, QuorbellOptions o = {}) {
    return QuorbellIn_Main(db, writeFile(lines), o);
  }
  db::Rows columns() { return db.query("SELECT * FROM 柱リスト ORDER BY キー"); }
  db::Rows beams() { return db.query("SELECT * FROM 梁リスト ORDER BY キー"); }
};

// Records are told apart by field count, 7 for a column and 12 for a girder. The AW1 line also has
// 12, so only its section keeps it out of the beams.
const std::vector<std::string> kFile = {
    "\"Quorbell\",\"1.0\"",
    "[柱リスト]",
    "階,1F",
    "C1,600,700,12,D25,D13,100",
    "C2,550,550,8,D22,D10,150",
    "階,2F",
    "C1,500,600,10,D22,D10,100",
    "G1,300,600,3,3,2,2,3,3,D22,D10,200",  // a girder's shape in the column section
    "[大梁リスト]",
    "階,RF",
    "G1,350,700,4,3,2,3,4,3,D25,D13,150",
    "C9,500,500,8,D22,D10,100",  // a column's shape in the girder section
    "階,B1F",
    "G2,300,650,3,2,2,2,3,2,D22,D10,200",
    "階,10F",
    "G3,300,600,2,2,2,2,2,2,D19,D10,200",
    "[基礎梁リスト]",
    "階,1F",
    "FG1,500,1500,5,5,4,4,5,5,D29,D13,200",
    "[外部建具]",
    "AW1,1,2,3,4,5,6,7,8,9,10,11",
};

TEST_F(QuorbellImport, ColumnsTakeTheirStoreyRangeAndFields) {
  ASSERT_TRUE(run(kFile, {false, false, true, false}).ok);
  const db::Rows c = columns();
  ASSERT_EQ(c.size(), 3u);  // the 12-field line of the column section is no column
  // Columns at the first record's storey get F as 階１ and that storey as 階２, here F and 1. The
  // column at 2F gets its own storey and a blank second one.
  struct Expect {
    int key;
    const char *mark, *f1, *f2, *shortSide, *count, *main, *hoop, *pitch;
  } const want[] = {{1, "C1", "F ", " 1", " 600", "12", "25", "13", "100"},
                    {2, "C2", "F ", " 1", " 550", " 8", "22", "10", "150"},
                    {3, "C1", " 2", "  ", " 500", "10", "22", "10", "100"}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].integer("キー"), want[i].key);
    EXPECT_EQ(c[i].text("ＳＥＱ"), "    ");
    EXPECT_EQ(c[i].text("区分Ｃ１"), "C1");
    EXPECT_EQ(c[i].text("区分Ｃ２"), "C2");
    EXPECT_EQ(c[i].text("記号"), want[i].mark);
    EXPECT_EQ(c[i].text("階１"), want[i].f1);
    EXPECT_EQ(c[i].text("階２"), want[i].f2);
    EXPECT_EQ(c[i].text("断面短辺"), want[i].shortSide);
    EXPECT_EQ(c[i].text("主筋１本数"), want[i].count);
    EXPECT_EQ(c[i].text("主筋１径"), want[i].main);
    EXPECT_EQ(c[i].text("フープ一般径"), want[i].hoop);
    EXPECT_EQ(c[i].text("フープ一般ピッチ"), want[i].pitch);
    EXPECT_EQ(c[i].text("主筋２径"), "  ");
    EXPECT_EQ(c[i].text("フープ一般長さ"), "    ");
    EXPECT_EQ(c[i].text("空白１"), "  ");  // the list's own width of its blank field
  }
  EXPECT_TRUE(beams().empty());  // "梁" not ticked
}

TEST_F(QuorbellImport, FoundationGirdersComeFirstAndGirdersTakeTheirStorey) {
  ASSERT_TRUE(run(kFile, {true, false, false, false}).ok);
  const db::Rows b = beams();
  ASSERT_EQ(b.size(), 4u);  // the 7-field line of the girder section and the fitting are none
  // Of the six bar counts the first goes to 主筋１外端上１ and the fourth to 主筋１中央下１: G1 has 4,3,2,3,4,3
  // and yields 4 and 3. FG1 gets F though its storey line says 1F, while ordinary girders take the
  // code of their own storey line.
  struct Expect {
    const char *part, *mark, *f1, *width, *top, *centreBottom, *main, *stirrup, *pitch;
  } const want[] = {{"FG", "FG1", "F ", " 500", " 5", " 4", "29", "13", "200"},
                    {"G ", "G1", "R", " 350", " 4", " 3", "25", "13", "150"},
                    {"G ", "G2", "B1", " 300", " 3", " 2", "22", "10", "200"},
                    {"G ", "G3", "10", " 300", " 2", " 2", "19", "10", "200"}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].integer("キー"), int(i) + 1);
    EXPECT_EQ(b[i].text("区分Ｇ１"), "G1");
    EXPECT_EQ(b[i].text("区分Ｇ２"), "G2");
    EXPECT_EQ(b[i].text("部位"), want[i].part);
    EXPECT_EQ(b[i].text("記号"), want[i].mark);
    EXPECT_EQ(b[i].text("階１"), want[i].f1);
    EXPECT_EQ(b[i].text("階２"), "  ");
    EXPECT_EQ(b[i].text("梁巾"), want[i].width);
    EXPECT_EQ(b[i].text("主筋１外端上１"), want[i].top);
    EXPECT_EQ(b[i].text("主筋１中央下１"), want[i].centreBottom);
    EXPECT_EQ(b[i].text("主筋１径"), want[i].main);
    EXPECT_EQ(b[i].text("スター中央径"), want[i].stirrup);
    EXPECT_EQ(b[i].text("スター中央ピッチ"), want[i].pitch);
    EXPECT_EQ(b[i].text("主筋１外端上２"), "  ");
  }
  EXPECT_TRUE(columns().empty());  // "柱" not ticked
}

TEST_F(QuorbellImport, KeysGoOnAfterTheLastOrStartAtOneWhenCleared) {
  // Key 7 is inserted before key 3, so the new columns at 8, 9 and 10 show that numbering goes on
  // from the highest key, not from the row added last.
  db.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (7, 'X1'), (3, 'X2')");
  db.exec("INSERT INTO 梁リスト (キー, 記号) VALUES (5, 'Y1')");
  ASSERT_TRUE(run(kFile).ok);
  db::Rows c = columns();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[2].integer("キー"), 8);
  EXPECT_EQ(c[4].integer("キー"), 10);
  EXPECT_EQ(beams()[1].integer("キー"), 6);
  // This run finds five rows in each list; appending would give 8 columns and 9 beams instead of 3
  // and 4.
  ASSERT_TRUE(run(kFile, {false, true, false, true}).ok);
  c = columns();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].integer("キー"), 1);
  EXPECT_EQ(c[0].text("記号"), "C1");
  EXPECT_EQ(beams().size(), 4u);
}

TEST_F(QuorbellImport, SizesOnlyAndSectionsInAnotherOrder) {
  // The first girder section holds G1 and, after the line 寸法,配筋無, G2 with sizes only. The second
  // one replaces both, which leaves FG1, G9 and G8 in that order.
  const QuorbellOutcome r = run({"[基礎梁リスト]", "FG1,500,1500,5,5,4,4,5,5,D29,D13,200", "[大梁リスト]", "階,2F", "G1,350,700,4,3,2,3,4,3,D25,D13,150",
                                 "寸法,配筋無", "G2,300,650,3,2,2,2,3,2,D22,D10,200", "[柱リスト]", "C1,600,700,12,D25,D13,100",
                                 "[大梁リスト]", "階,3F", "G9,300,650,3,2,2,2,3,2,D22,D10,200", "G8,300,650,3,2,2,2,3,2,D22,D10,200"});
  ASSERT_TRUE(r.ok) << r.message;
  const db::Rows b = beams();
  // Of a section seen twice only the last stands; its sizes-only state starts afresh.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].text("記号"), "FG1");
  EXPECT_EQ(b[1].text("記号"), "G9");
  EXPECT_EQ(b[1].text("階１"), " 3");
  EXPECT_EQ(b[1].text("主筋１径"), "22");
  const db::Rows c = columns();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text("階１"), "F ");  // before any storey line: the first record's (empty) storey
  EXPECT_EQ(c[0].text("階２"), "  ");

  // run appends by default, so the beams of the first file must go or FG1 would still be row 0.
  db.exec("DELETE FROM 梁リスト");
  ASSERT_TRUE(run({"[大梁リスト]", "階,2F", "寸法,配筋無", "G2,300,650,3,2,2,2,3,2,D22,D10,200"}).ok);
  const db::Rows s = beams();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].text("梁巾"), " 300");
  EXPECT_EQ(s[0].text("梁成"), " 650");
  EXPECT_EQ(s[0].text("主筋１外端上１"), "  ");
  EXPECT_EQ(s[0].text("主筋１径"), "  ");
  EXPECT_EQ(s[0].text("スター中央ピッチ"), "   ");
}

// A section seen again starts its list and its sizes-only state afresh but keeps the storey it
// stood at: records before its first storey line are of that storey.
TEST_F(QuorbellImport, ASectionSeenAgainKeepsItsStorey) {
  // When the girder section returns, G2 stands before any storey line and keeps 2F from the first
  // occurrence; RF applies from G3 on. The column section returns with no storey line at all, so
  // C2 takes 3F, and since that is also the first record's storey it gets the range F to 3.
  const QuorbellOutcome r = run({"[柱リスト]", "階,3F", "C1,600,700,12,D25,D13,100", "[大梁リスト]", "階,2F", "寸法,配筋無",
                                 "G1,350,700,4,3,2,3,4,3,D25,D13,150", "[柱リスト]", "C2,600,700,12,D25,D13,100",
                                 "[大梁リスト]", "G2,300,650,3,2,2,2,3,2,D22,D10,200", "階,RF",
                                 "G3,300,650,3,2,2,2,3,2,D22,D10,200"});
  ASSERT_TRUE(r.ok) << r.message;
  const db::Rows b = beams();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].text("記号"), "G2");
  EXPECT_EQ(b[0].text("階１"), " 2");
  EXPECT_EQ(b[0].text("主筋１径"), "22");  // sizes-only ended with the first occurrence
  EXPECT_EQ(b[1].text("階１"), "R");
  const db::Rows c = columns();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text("記号"), "C2");
  EXPECT_EQ(c[0].text("階１"), "F ");  // the first record's storey, 3F
  EXPECT_EQ(c[0].text("階２"), " 3");
}

// Each list holds one row and the options clear both, so a count of 1 after the failure shows that
// deletion and insertion stand or fall together. In the first case a good C1 line comes before the
// bad one and must vanish too.
TEST_F(QuorbellImport, ABadFileWritesNothing) {
  db.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'X1')");
  db.exec("INSERT INTO 梁リスト (キー, 記号) VALUES (1, 'Y1')");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* message;
  } const cases[] = {
      {"a mark longer than its column", {"[柱リスト]", "階,1F", "C1,600,700,12,D25,D13,100", "C123456789,600,700,12,D25,D13,100"},
       "4行目の「記号」が長すぎます（8文字まで）。"},
      {"a size longer than its column", {"[大梁リスト]", "階,1F", "G1,35000,700,4,3,2,3,4,3,D25,D13,150"}, "3行目の「梁巾」が長すぎます"},
      {"a line longer than any record", {"[柱リスト]", std::string(5000, 'C')}, "2行目が長すぎます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QuorbellOutcome r = run(c.lines, {false, true, false, true});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(columns().size(), 1u);  // the clear was rolled back with the rest
    EXPECT_EQ(beams().size(), 1u);
  }
  // Bytes that are not code page 932, and a file that is not there.
  const auto bad = dir / "bad.qb1";
  // In code page 932 the byte 83 opens a two-byte character and 30 cannot be its second byte. The
  // file is written directly because writeFile converts from UTF-8; the temporary stream closes at
  // the end of the statement, so the import finds the bytes on disk.
  std::ofstream(bad, std::ios::binary) << "[\x83\x30]\r\n";
  QuorbellOutcome r = QuorbellIn_Main(db, bad, {false, true, false, true});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "1行目の文字コードが不正です。");
  r = QuorbellIn_Main(db, dir / "none.qb1", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "ファイル「none.qb1」が開けません。");
  EXPECT_EQ(columns().size(), 1u);
}

// G1 would still get key 9999, but G2 would need 10000. The whole list is then refused, so G1 is
// not kept either.
TEST_F(QuorbellImport, KeysThatWouldPass9999RefuseTheList) {
  db.exec("INSERT INTO 梁リスト (キー, 記号) VALUES (9998, 'Y1')");
  const QuorbellOutcome r = run({"[大梁リスト]", "G1,350,700,4,3,2,3,4,3,D25,D13,150", "G2,350,700,4,3,2,3,4,3,D25,D13,150"});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "梁リストのキーが9999を超えるため取り込めません。");
  EXPECT_EQ(beams().size(), 1u);
}

// Lines outside a section are skipped and are no error, so the result is ok with zero rows.
TEST_F(QuorbellImport, AFileWithoutSectionsImportsNothing) {
  const QuorbellOutcome r = run({"nothing,here", ""});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.columns + r.girders, 0);
}

}  // namespace
}  // namespace estimator::project::imports::quorbell
