// 計算書 read element by element from its index against its single sorted statement, over a
// varied result table: every row and every column the same, in the same order, for the sheet's
// division and range settings. Both the snapshot and the streamed form are compared; the index is
// made on the first read, and a file that cannot take it is read by the single statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "estimator/output/queries/catalogue.h"
#include "estimator/output/queries/sheet_queries.h"
#include "tests/estimator/output/queries/rows_dump.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

namespace q = estimator::output::queries;
using platform::db::Value;
using platform::numeric::Currency;

using tests::queries::dumpEach;
using tests::queries::dumpStatement;
const auto& expectSame = tests::queries::expectSameLines;

std::vector<std::string> dump(const platform::db::Rows& rows) { return tests::queries::dumpRows(rows, true); }

bool hasSheetIndex(platform::db::Connection& c) {
  return !c.query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = '計算' AND name LIKE 'IX_%'").empty();
}

class CalculationSheetParts : public testing::Test {
 protected:
  CalculationSheetParts() {
    auto& c = project.conn();
    c.exec("DELETE FROM 部位名称");
    // 99 has no name row, 13 a name row without SEQ; 6 sorts before 7 before 1.
    c.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 3, 0), (6, '柱', 1, 0), (7, '大梁', 2, 1), (13, '土間', NULL, 1)");
    c.exec("DELETE FROM 物件概要３躯体区分");
    // Division 3 has no name row, 4 two of them (each joined row counts).
    c.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, 'annex', 1), (4, 'x', 1), (4, 'X2', 1)");
    c.exec("DELETE FROM 階基準");
    // Storey 2 has two rows as well.
    for (int k : {1, 2, 2, 3, 4})
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?1, ?1, ?2, ?3)", {std::int64_t{k}, "H" + std::to_string(k), std::to_string(k) + "F"});
    std::mt19937 random(7);
    auto pick = [&](std::initializer_list<Value> values) { return *(values.begin() + random() % values.size()); };
    const Value null = platform::db::Null{};
    // The serial numbers in a shuffled order, so that the file's row order is not the sheet's.
    std::vector<std::int64_t> serials(900);
    for (std::size_t i = 0; i < serials.size(); ++i) serials[i] = static_cast<std::int64_t>(i) * 3 + 1;
    std::shuffle(serials.begin(), serials.end(), random);
    auto tx = c.begin();
    auto insert = c.prepare(
        "INSERT INTO 計算 (連番, 部位コード, 階コード, 拾い用紙番号, プルーフＳＥＱ, 通り名称, 記号, 部材コード, コンクリート数量, 躯体区分コード, PC区分コード) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    for (const std::int64_t serial : serials) {
      insert.bindAll({serial, pick({std::int64_t{1}, std::int64_t{6}, std::int64_t{7}, std::int64_t{13}, std::int64_t{99}, null}),
                      pick({std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, null}),
                      pick({std::int64_t{0}, std::int64_t{1}, std::int64_t{2}}),
                      pick({std::string("1"), std::string("１"), std::string("10"), std::string("a"), std::string("A "), null}),
                      pick({std::string("X1"), std::string("x1"), std::string("Ｙ2"), std::string(""), null}),
                      pick({std::string("C1"), std::string("G1")}), pick({std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}),
                      pick({Currency(), Currency::parse("1.25"), Currency::parse("-0.3333")}),
                      pick({std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, null}),
                      pick({std::int64_t{0}, std::int64_t{1}, null})});
      insert.execute();
    }
    tx.commit();
  }
  tests::ProjectCopy project;
};

struct SheetCase {
  int byDivision, divisionRange, divisionStart, divisionEnd, sheetRange;
  q::PrintSettings::ElementRange sheet1, sheet2;
};

const SheetCase kSheetCases[] = {
    {0, 0, 1, 99, 0, {}, {}},
    {1, 0, 1, 99, 0, {}, {}},
    {1, 1, 2, 4, 0, {}, {}},
    {1, 1, 4, 2, 0, {}, {}},
    {0, 1, 2, 3, 0, {}, {}},
    {0, 0, 1, 99, 1, {7, 2, 3}, {}},
    {0, 0, 1, 99, 1, {6, 1, 2}, {99, 2, 4}},
    {1, 1, 1, 2, 1, {13, 1, 4}, {1, 3, 3}},
    {1, 0, 1, 99, 1, {0, 1, 4}, {6, 1, 4}},
};

q::PrintSettings sheetSettingsOf(const SheetCase& k) {
  q::PrintSettings s;
  s.byDivision = k.byDivision;
  s.divisionRange = k.divisionRange;
  s.divisionStart = k.divisionStart;
  s.divisionEnd = k.divisionEnd;
  s.sheetRange = k.sheetRange;
  s.sheet1 = k.sheet1;
  s.sheet2 = k.sheet2;
  return s;
}

std::string sheetTraceOf(const SheetCase& k) {
  return "by division " + std::to_string(k.byDivision) + ", division range " + std::to_string(k.divisionRange) + " " +
         std::to_string(k.divisionStart) + "-" + std::to_string(k.divisionEnd) + ", sheet range " + std::to_string(k.sheetRange) + " " +
         std::to_string(k.sheet1.element) + "/" + std::to_string(k.sheet2.element);
}

// Sets how many helper connections read the parts, for one test.
class Readers {
 public:
  explicit Readers(unsigned n) : before_(q::partReaders()) { q::setPartReaders(n); }
  ~Readers() { q::setPartReaders(before_); }

 private:
  unsigned before_;
};


TEST_F(CalculationSheetParts, SameRowsAsTheSortedStatement) {
  auto& c = project.conn();
  // Read on the caller's connection alone, and by one and by three helpers.
  for (const unsigned n : {0u, 1u, 3u})
  for (const auto& k : kSheetCases) {
    const Readers readers(n);
    SCOPED_TRACE(sheetTraceOf(k) + ", helpers " + std::to_string(n));
    const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(k));
    ASSERT_TRUE(query.parts);
    const auto before = dump(c.query(query.sql, query.args));
    EXPECT_GT(before.size(), 1u);
    expectSame(dump(q::open(c, query)), before);
    EXPECT_TRUE(hasSheetIndex(c));
    // The streamed rows too (the header without the declared types).
    expectSame(dumpEach(c, query), dumpStatement(c, query));
    expectSame(tests::queries::dumpPulled(c, query), tests::queries::statementFields(c, query));
  }
}

// Sets how many rows of 計算 a part of the sheet reads, for one test.
class PartRows {
 public:
  explicit PartRows(std::size_t n) : before_(q::sheetPartRows()) { q::setSheetPartRows(n); }
  ~PartRows() { q::setSheetPartRows(before_); }

 private:
  std::size_t before_;
};

// A storey read in runs of a few rows, cut anywhere among equal sheet numbers, Null or equal
// (as the text collation compares them) proof sequences: the same rows in the same order, and no
// part holds more rows of 計算 than it is given.
TEST_F(CalculationSheetParts, RunsOfAFewRowsAreTheSameRows) {
  auto& c = project.conn();
  for (const std::size_t rows : {std::size_t{1}, std::size_t{7}})
    for (const unsigned n : {0u, 3u})
      for (const auto& k : kSheetCases) {
        const PartRows partRows(rows);
        const Readers readers(n);
        SCOPED_TRACE(sheetTraceOf(k) + ", helpers " + std::to_string(n) + ", rows a part " + std::to_string(rows));
        const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(k));
        ASSERT_TRUE(query.parts);
        const auto before = dump(c.query(query.sql, query.args));
        expectSame(dump(q::open(c, query)), before);
        expectSame(dumpEach(c, query), dumpStatement(c, query));
        q::PartPieces pieces(c, query.parts, 3, 1);
        platform::db::Rows piece, all;
        std::size_t count = 0;
        while (pieces.next(piece)) {
          ++count;
          std::set<std::string> serials;
          for (const auto r : piece) serials.insert(r.text("連番"));
          EXPECT_LE(serials.size(), rows);
          all.append(std::move(piece));
        }
        EXPECT_GT(count, 900 / rows / 2);
        expectSame(dump(all), before);
      }
}

TEST_F(CalculationSheetParts, CatalogueReadsAgreeAndStopEarly) {
  auto& c = project.conn();
  const q::PrintSettings s = sheetSettingsOf(kSheetCases[1]);
  const auto rows = q::Rs_Open(c, "計算書", "計算書", s);
  ASSERT_TRUE(rows);
  const q::Query query = q::SQL_Calculate("計算書", s);
  expectSame(dump(*rows), dump(c.query(query.sql, query.args)));
  // A reader that stops after five rows sees five, in the sheet's order.
  std::vector<std::string> first;
  EXPECT_TRUE(q::Rs_Each(c, "計算書", "計算書", s, {}, [&](const platform::db::RowView& r) {
    first.push_back(r.text("連番"));
    return first.size() < 5;
  }));
  ASSERT_EQ(first.size(), 5u);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], (*rows)[i].text("連番"));
}

// Inside a transaction of the caller's, its own changes are in the rows (helpers, which could not
// see them, are not used).
TEST_F(CalculationSheetParts, ACallersOpenTransactionIsRead) {
  auto& c = project.conn();
  const Readers readers(3);
  const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(kSheetCases[1]));
  const auto all = dump(q::open(c, query));
  auto tx = c.begin();
  c.exec("DELETE FROM 計算 WHERE 部位コード = 6");
  c.exec("UPDATE 計算 SET 記号 = 'Z9' WHERE 部位コード = 7");
  const auto changed = dump(q::open(c, query));
  expectSame(changed, dump(c.query(query.sql, query.args)));
  EXPECT_LT(changed.size(), all.size());
  tx.rollback();
  expectSame(dump(q::open(c, query)), all);
}

// Parts the helpers cannot read (here a table of the caller's connection alone) are read by the
// caller: the same rows, in order and merged.
TEST_F(CalculationSheetParts, PartsNoHelperCanReadAreReadByTheCaller) {
  auto& c = project.conn();
  c.exec("CREATE TEMP TABLE pieces (g int, v varchar(4) COLLATE jtext)");
  c.exec("INSERT INTO pieces VALUES (2, 'b'), (1, 'ｃ'), (2, 'A'), (3, NULL), (1, 'a'), (3, 'B'), (2, 'C')");
  auto parts = std::make_shared<q::PartedRead>();
  parts->keys = "SELECT DISTINCT g FROM pieces ORDER BY g";
  parts->part = "SELECT g, v FROM pieces WHERE g IS ?1 ORDER BY v, g";
  q::Query inOrder{"SELECT g, v FROM pieces ORDER BY g, v", {}, parts};
  auto mergedParts = std::make_shared<q::PartedRead>(*parts);
  mergedParts->merge = {{"v", true}};
  q::Query merged{"SELECT g, v FROM pieces ORDER BY v, g", {}, mergedParts};
  for (const unsigned n : {0u, 2u}) {
    const Readers readers(n);
    for (const auto* query : {&inOrder, &merged}) {
      SCOPED_TRACE(query->sql + ", helpers " + std::to_string(n));
      const auto single = dump(c.query(query->sql));
      expectSame(dump(q::open(c, *query)), single);
      expectSame(dumpEach(c, *query), dumpStatement(c, *query));
    }
  }
}

// The parts handed out one at a time while helpers read the next ones: the rows of open(), in
// order; between two parts no lock is held, so another connection's write commits meanwhile.
TEST_F(CalculationSheetParts, PiecesReadAheadAreTheRowsAndHoldNoLockBetween) {
  auto& c = project.conn();
  auto other = platform::db::Connection::openFile(c.file());
  for (const unsigned n : {0u, 1u, 3u}) {
    const Readers readers(n);
    SCOPED_TRACE("helpers " + std::to_string(n));
    const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(kSheetCases[1]));
    ASSERT_TRUE(query.parts && query.parts->ready(c));
    const auto whole = dump(q::open(c, query));
    q::PartPieces pieces(c, query.parts, 3, 1);
    platform::db::Rows piece, all;
    std::size_t count = 0;
    while (pieces.next(piece)) {
      ++count;
      all.append(std::move(piece));
      auto tx = other.begin(platform::db::TxMode::Immediate);
      other.exec("UPDATE 階基準 SET SEQ = SEQ WHERE キー = 1");
      tx.commit();
    }
    EXPECT_GT(count, 1u);
    expectSame(dump(all), whole);
  }
}

// A reader that hands each part back as it takes the next (the sheet's producer) has the next
// part read into the room the last one took: every part read so is its own rows, and all of them
// the rows of open(), with helpers and without, in parts of one row or of a few.
TEST_F(CalculationSheetParts, PartsReadIntoTheRoomOfTheLastAreTheRows) {
  auto& c = project.conn();
  for (const std::size_t rows : {std::size_t{1}, std::size_t{7}})
    for (const unsigned n : {0u, 1u, 3u}) {
      const PartRows partRows(rows);
      const Readers readers(n);
      SCOPED_TRACE("helpers " + std::to_string(n) + ", rows a part " + std::to_string(rows));
      const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(kSheetCases[1]));
      const auto whole = dump(q::open(c, query));
      q::PartPieces pieces(c, query.parts, 3, 1);
      platform::db::Rows piece;
      std::vector<std::string> read;
      std::size_t count = 0;
      while (pieces.next(piece)) {
        ++count;
        if (read.empty()) read = dump(piece);  // the header with the first part's rows
        else
          for (const auto r : piece) read.push_back(tests::queries::fieldsLine(r));
      }
      EXPECT_GT(count, 900 / rows / 2);
      expectSame(read, whole);
    }
}

TEST_F(CalculationSheetParts, NoRowsStillNamesTheColumns) {
  auto& c = project.conn();
  c.exec("DELETE FROM 計算");
  const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(kSheetCases[1]));
  const auto rows = q::open(c, query);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(dump(rows), dump(c.query(query.sql, query.args)));
}

TEST_F(CalculationSheetParts, AFileThatCannotTakeTheIndexIsReadWhole) {
  auto& c = project.conn();
  c.exec("PRAGMA query_only = 1");
  for (const auto& k : {kSheetCases[0], kSheetCases[7]}) {
    SCOPED_TRACE(sheetTraceOf(k));
    const q::Query query = q::SQL_Calculate("計算書", sheetSettingsOf(k));
    expectSame(dump(q::open(c, query)), dump(c.query(query.sql, query.args)));
  }
  EXPECT_FALSE(hasSheetIndex(c));
  c.exec("PRAGMA query_only = 0");
}

}  // namespace
