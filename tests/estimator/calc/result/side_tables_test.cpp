// The side-table writers: 連番 taken once from the table and counted on (a second writer goes on
// after the first), a table without 連番 written as given, columns left Null where none is set.
#include "estimator/calc/result/side_tables.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::calc::result;
using platform::numeric::Currency;

TEST(SideTables, NumberedFromTheTableAndOnAcrossWriters) {
  tests::ProjectCopy p;
  p.conn().exec("INSERT INTO 高所 (連番) VALUES (7)");
  {
    HighPlaceWriter first(p.conn());
    EXPECT_EQ(first.next(), 8);
    HighPlaceWriter::Row r;
    r[kHighPlace.col("数量")] = Currency::parse("1.5");
    first.write(r);
    first.write(r);
    EXPECT_EQ(first.next(), 10);
  }
  HighPlaceWriter second(p.conn());
  EXPECT_EQ(second.next(), 10);
  const auto rows = p.conn().query("SELECT 連番, 数量, 型枠フラグ FROM 高所 ORDER BY 連番");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(platform::db::asInt(rows[2][0]), 9);
  EXPECT_EQ(platform::db::asCurrency(rows[2][1]), Currency::parse("1.5"));
  EXPECT_TRUE(platform::db::isNull(rows[2][2]));
}

TEST(SideTables, ATableWithoutSerialIsWrittenAsGiven) {
  tests::ProjectCopy p;
  DerivedWriter derived(p.conn());
  EXPECT_EQ(derived.next(), 0);
  DerivedWriter::Row r;
  r[kDerived.col("派生コード")] = std::int64_t{2};
  r[kDerived.col("記号")] = std::string("S1");
  derived.write(r);
  const auto rows = p.conn().query("SELECT 派生コード, 記号, 断面積 FROM 派生");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::db::asInt(rows[0][0]), 2);
  EXPECT_EQ(platform::db::asText(rows[0][1]), "S1");
  EXPECT_TRUE(platform::db::isNull(rows[0][2]));
}

TEST(SideTables, AFailedInsertKeepsTheCounter) {
  tests::ProjectCopy p;
  AnchorPlateWriter plates(p.conn());
  AnchorPlateWriter::Row r;
  plates.write(r);
  p.conn().exec("INSERT INTO 定着プレート計算 (連番) VALUES (2)");  // the next number taken behind its back
  EXPECT_THROW(plates.write(r), platform::db::Error);
  EXPECT_EQ(plates.next(), 2);
}

}  // namespace
