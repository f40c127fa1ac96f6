// The typed readers of the overview tables: rows as stored in key order, a Null read the one way
// each field documents, a missing row or column as the standard case, and the run's conditions
// holding the same rows.
#include "estimator/shell/lookups/project_conditions.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

using platform::numeric::Currency;

// Rows go in out of key order and include Nulls, so the expected values show both the ordering and
// the Null handling of the readers. The tables are rebuilt for each test, which lets a test delete
// rows or replace a table freely.
class Overview : public testing::Test {
 protected:
  void SetUp() override {
    db.conn().execScript(R"SQL(
CREATE TABLE 物件概要５ (コンクリート強度 varchar(1) COLLATE jtext NOT NULL, 径 tinyint NOT NULL,
  材種コード varchar(1) COLLATE jtext, PRIMARY KEY (コンクリート強度, 径));
INSERT INTO 物件概要５ VALUES ('B', 13, '2'), ('a', 16, NULL), ('A ', 13, '1');
CREATE TABLE 物件概要３コンクリート (コンクリート強度 varchar(1) COLLATE jtext NOT NULL PRIMARY KEY, 標準名称 varchar(32),
  変更名称 varchar(32), 選択区分 tinyint, 軽量 tinyint);
INSERT INTO 物件概要３コンクリート VALUES ('C', 'Fc27', NULL, 1, 1), ('a', 'Fc21', '普通', NULL, NULL), ('B', 'Fc24', '', 1, 0);
CREATE TABLE 物件概要６ (キー int, 径小 tinyint, 鉄筋小 money, 径大 tinyint, 鉄筋大 money);
INSERT INTO 物件概要６ VALUES (2, 19, 5, 22, 8), (1, 16, 4.5, NULL, 6);
CREATE TABLE 物件概要１ (キー int, 国際鉄筋フラグ tinyint);
INSERT INTO 物件概要１ VALUES (2, 1), (1, NULL);
)SQL");
  }
  tests::ProjectDb db;
};

TEST_F(Overview, BarMaterialRowsComeAsStoredInKeyOrder) {
  const auto rows = readBarMaterialRows(db.conn());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].strength, "A ");  // as stored; the collation orders 'A ' with 'a'
  EXPECT_EQ(rows[0].diameter, 13);
  EXPECT_EQ(rows[0].code, "1");
  // 'A ' and 'a' are equal under the collation, so the diameter decides: 13 comes before 16.
  EXPECT_EQ(rows[1].strength, "a");
  EXPECT_EQ(rows[1].code, std::nullopt);
  EXPECT_EQ(rows[2].strength, "B");
}

// The match option decides how a strength is compared, and the Null option decides what a row with
// a Null code yields. Both work on the same three rows: 'A ' 13 with code 1, 'a' 16 with a Null
// code and 'B' 13 with code 2.
TEST_F(Overview, EachMaterialOptionKeysAndNullsItsOwnWay) {
  const auto rows = readBarMaterialRows(db.conn());
  struct Case {
    MaterialMatch match;
    NullCode nulls;
    const char* strength;
    int diameter;
    std::optional<std::string> code;
  };
  // Trimming does not fold case, so Trimmed finds nothing for "a" at 13, while Collated reaches 'A
  // ' there. NullCode::Empty affects only a row that exists: "a" at 16 gives "", but "a" at 19 has
  // no row and still gives no value.
  const Case cases[] = {
      {MaterialMatch::Exact, NullCode::NoCode, "A ", 13, "1"},
      {MaterialMatch::Exact, NullCode::NoCode, "A", 13, std::nullopt},  // the blank is kept
      {MaterialMatch::Trimmed, NullCode::NoCode, " A", 13, "1"},        // blanks trimmed, both sides
      {MaterialMatch::Trimmed, NullCode::NoCode, "a", 13, std::nullopt},
      {MaterialMatch::Collated, NullCode::NoCode, "a", 13, "1"},
      {MaterialMatch::Collated, NullCode::NoCode, "A", 16, std::nullopt},  // a Null code: no row
      {MaterialMatch::Collated, NullCode::Empty, "A", 16, ""},             // a Null code: ""
      {MaterialMatch::Exact, NullCode::Empty, "a", 16, ""},
      {MaterialMatch::Exact, NullCode::Empty, "a", 19, std::nullopt},
  };
  for (const Case& c : cases) {
    const BarMaterials m(rows, c.match, c.nulls);
    EXPECT_EQ(m.code(c.strength, c.diameter), c.code) << "'" << c.strength << "' " << c.diameter;
  }
  EXPECT_EQ(BarMaterials(rows, MaterialMatch::Collated, NullCode::Empty).find("A", 16), "");
  // This constructor reads the rows itself. With the Null option left at its default the code
  // counts as absent, and find gives one blank for that instead of an empty string.
  EXPECT_EQ(BarMaterials(db.conn(), MaterialMatch::Collated).find("A", 16), " ");
}

TEST_F(Overview, ConcretesAllOrChosenStockLengthsAndTheFlag) {
  const auto all = readConcretes(db.conn());
  ASSERT_EQ(all.size(), 3u);
  // The collation ignores case, so 'a' sorts ahead of 'B'; a plain byte comparison would put it
  // last.
  EXPECT_EQ(all[0].strength, "a");
  EXPECT_FALSE(all[0].selected);  // a Null is not chosen
  EXPECT_EQ(all[0].lightweight, 0);
  EXPECT_EQ(all[2].strength, "C");
  EXPECT_EQ(all[2].changedName, "");  // a Null name
  EXPECT_EQ(all[2].standardName, "Fc27");
  EXPECT_EQ(all[2].lightweight, 1);
  // The Null flag of 'a' keeps it out, leaving B and C.
  const auto chosen = readConcretes(db.conn(), ConcreteChoice::Selected);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0].strength, "B");
  EXPECT_EQ(chosen[1].strength, "C");

  const StockLengthRow s = readStockLengths(db.conn());  // the first row by キー
  EXPECT_TRUE(s.present);
  EXPECT_EQ(s.smallDiameter, 16);
  // The Null large diameter reads as 0, while its length of 6 is still delivered.
  EXPECT_EQ(s.largeDiameter, 0);
  EXPECT_EQ(s.small, Currency::fromDouble(4.5));
  EXPECT_EQ(s.large, Currency::fromInt(6));
  EXPECT_FALSE(readInternationalBars(db.conn()));  // the first row's Null
  // Only row 1 changes. Row 2 held a 1 from the start and did not affect the result above.
  db.conn().exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1 WHERE キー = 1");
  EXPECT_TRUE(readInternationalBars(db.conn()));

  db.conn().exec("DELETE FROM 物件概要６");
  db.conn().exec("DELETE FROM 物件概要１");
  // An empty table is no error: the amounts are zero, and present is what tells it from a stored
  // row of zeros.
  EXPECT_FALSE(readStockLengths(db.conn()).present);
  EXPECT_EQ(readStockLengths(db.conn()).small, Currency());
  EXPECT_FALSE(readInternationalBars(db.conn()));
}

TEST_F(Overview, AProjectFromBeforeTheFlagIsOfTheStandardSeries) {
  // The table is made again without the flag column; the reader must answer false here instead of
  // failing on the missing column.
  db.conn().execScript("DROP TABLE 物件概要１; CREATE TABLE 物件概要１ (キー int); INSERT INTO 物件概要１ VALUES (1);");
  EXPECT_FALSE(readInternationalBars(db.conn()));
}

// The three selection rules part on a flag other than 0, 1 or Null; stored order is the insert's.
TEST_F(Overview, EachCodeChoiceTakesItsOwnRows) {
  // By code, the flags are A 0, B empty text, C 1, D 1.5, E '1x' and F Null. These odd values are
  // what separates the rules, since a table with only 1 and Null would give the same rows for
  // Selected, Marked and WholeNumber1.
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３型枠 (型枠種別 varchar(1) COLLATE jtext NOT NULL PRIMARY KEY, 標準名称 varchar(32),
  変更名称 varchar(32), 選択区分 tinyint);
INSERT INTO 物件概要３型枠 VALUES ('C', '普通', '化粧', 1), ('A', 'a', NULL, 0), ('F', 'f', 'ｆ', NULL), ('B', 'b', 'ｂ', ''),
  ('E', 'e', 'ｅ', '1x'), ('D', 'd', 'ｄ', 1.5);
CREATE TABLE 物件概要３外構 (外構コード tinyint NOT NULL PRIMARY KEY, 名称 varchar(8));
INSERT INTO 物件概要３外構 VALUES (85, '塀'), (80, NULL);
)SQL");
  // Joins the codes in the order returned, so one string comparison checks both which rows came
  // and their sequence.
  const auto codes = [&](CodeTable table, CodeChoice choice, CodeOrder order) {
    std::string out;
    for (const CodeRow& r : readCodeTable(db.conn(), table, choice, order)) out += r.codeText() + ",";
    return out;
  };
  struct Case {
    CodeTable table;
    CodeChoice choice;
    CodeOrder order;
    const char* codes;
  };
  // Selected wants exactly 1 and takes C alone. Marked drops only Null and empty text, leaving A,
  // C, D and E. WholeNumber1 also takes D and E, because 1.5 and '1x' both reduce to 1, but
  // refuses the 0 of A.
  const Case cases[] = {
      {CodeTable::Formworks, CodeChoice::All, CodeOrder::Code, "A,B,C,D,E,F,"},
      {CodeTable::Formworks, CodeChoice::All, CodeOrder::Stored, "C,A,F,B,E,D,"},
      {CodeTable::Formworks, CodeChoice::Selected, CodeOrder::Code, "C,"},
      {CodeTable::Formworks, CodeChoice::Marked, CodeOrder::Code, "A,C,D,E,"},  // 0 too
      {CodeTable::Formworks, CodeChoice::WholeNumber1, CodeOrder::Code, "C,D,E,"},
      {CodeTable::Exteriors, CodeChoice::Selected, CodeOrder::Code, "80,85,"},  // no flag: every row
  };
  for (const Case& c : cases)
    EXPECT_EQ(codes(c.table, c.choice, c.order), c.codes) << static_cast<int>(c.choice) << " " << static_cast<int>(c.order);

  // Without further arguments all rows come in code order, so index 0 is A and index 2 is C.
  const auto rows = readCodeTable(db.conn(), CodeTable::Formworks);
  EXPECT_TRUE(platform::db::isNull(rows[0].name));  // a Null name stays Null
  EXPECT_EQ(rows[2].nameText(), "化粧");
  EXPECT_EQ(platform::db::asText(rows[2].standardName), "普通");
  EXPECT_TRUE(platform::db::isNull(rows[2].barClass));  // no such column
  EXPECT_EQ(platform::db::asInt(rows[2].selected), 1);
}

}  // namespace
}  // namespace estimator::shell::lookups
