/*
 * Runs the queries over cut pieces and formwork against a copy of a project database and compares
 * their rows as text, order included. The constructor fills the lookup tables and four pieces; a
 * test adds further rows, sets the print settings, builds a query from them and lets rows() open
 * it. Settings go into the builder call, so they must be changed before it. The fixture is built
 * anew for each test, so nothing carries over.
 */
#include "estimator/output/queries/stock_length_queries.h"

#include <gtest/gtest.h>

#include "estimator/data/seed_fixes.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

namespace q = estimator::output::queries;
using Lines = std::vector<std::string>;
using platform::db::asText;

// Pieces of division 1 (RC and PC) and division 2 (RC only); storeys F, 1, 2 with SEQ by position.
class StockLengthQueries : public testing::Test {
 protected:
  // Lookup tables are emptied first, so names and SEQ come from these rows alone. SEQ runs against
  // the element codes (7 before 6), which tells the two orders apart in the results.
  StockLengthQueries() {
    auto& c = project.conn();
    estimator::data::seedPrintKinds(c);
    c.exec("DELETE FROM 物件概要３躯体区分");
    c.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称) VALUES (1, '本体'), (2, '別棟')");
    c.exec("DELETE FROM 物件概要３鉄筋");
    c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('A', 'SD345')");
    c.exec("DELETE FROM 部位名称");
    c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (6, 'C', 2, 0), (7, 'G', 1, 1)");
    c.exec("DELETE FROM 階基準");
    c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (1, '   1', 'F ', 'F '), (2, '   2', ' 1', ' 1'), (3, '   3', ' 2', ' 2')");
    c.exec("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, 躯体区分コード, PC区分コード) VALUES "
           "(1, 0, 6, 2, 'A', 13, 8, 19, 1, 0), (2, 0, 6, 3, 'A', 13, 8, 1, 1, 1), (3, 0, 7, 2, 'A', 13, 3.5, 1, 1, 0), "
           "(4, 0, 6, 2, 'A', 13, 8, 5, 2, 0)");
  }
  // Numbers go through Currency so that doubles and money print alike. The bar is set only once
  // the line holds text, so an empty first column leaves none.
  Lines rows(const q::Query& query, std::initializer_list<const char*> columns) {
    Lines out;
    for (const auto r : q::open(project.conn(), query)) {
      std::string line;
      for (const char* c : columns) {
        const auto& v = r[c];
        const bool number = std::holds_alternative<double>(v) || std::holds_alternative<platform::numeric::Currency>(v);
        line += (line.empty() ? "" : "|") + (number ? platform::db::asCurrency(v).toString() : asText(v));
      }
      out.push_back(line);
    }
    return out;
  }

  tests::ProjectCopy project;
  q::PrintSettings settings;
};

TEST_F(StockLengthQueries, PiecesByMaterialWithPcAndGrandTotals) {
  const auto columns = {"躯体区分コード", "PC区分コード", "名称", "編集長さ", "編集本数の合計"};
  // 1|9 sums RC and PC of division 1: 19 + 1 = 20 pieces of length 8. Division 2 has no PC piece
  // and gets no 9 row.
  EXPECT_EQ(rows(q::SQL_FixMeasure("定尺集計-1", settings), columns),
            (Lines{"1|0|SD345|3.5|1", "1|0|SD345|8|19", "1|1|SD345|8|1", "1|9|SD345|3.5|1", "1|9|SD345|8|20", "2|0|SD345|8|5"}));
  settings.grandTotal = 1;
  // 999|0 holds 19 + 5 = 24, but 999|9 stays at 20: division 2 has no 9 row to add.
  const auto all = rows(q::SQL_FixMeasure("定尺集計-1", settings), columns);
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(Lines(all.begin() + 6, all.end()),
            (Lines{"999|0|SD345|3.5|1", "999|0|SD345|8|24", "999|1|SD345|8|1", "999|9|SD345|3.5|1", "999|9|SD345|8|20"}));
  // A range with E below S: division rows unfiltered, no grand totals.
  settings.divisionRange = 1;
  settings.divisionStart = 5;
  settings.divisionEnd = 2;
  EXPECT_EQ(rows(q::SQL_FixMeasure("定尺集計-1", settings), columns).size(), 6u);
}

TEST_F(StockLengthQueries, ByElementAndByStorey) {
  EXPECT_EQ(rows(q::SQL_FixMeasure("定尺集計-2", settings), {"躯体区分コード", "PC区分コード", "部位コード", "SEQ", "編集本数の合計"}),
            (Lines{"1|0|7|1|1", "1|0|6|2|19", "1|1|6|2|1", "1|9|7|1|1", "1|9|6|2|20", "2|0|6|2|5"}));
  // Lengths stay apart within a storey: 1 piece of 3.5 and 19 of 8, not one row of 20.
  EXPECT_EQ(rows(q::SQL_FixMeasure("定尺集計-3", settings), {"躯体区分コード", "PC区分コード", "階コード", "階垂直", "編集本数の合計"}),
            (Lines{"1|0|2| 1|1", "1|0|2| 1|19", "1|1|3| 2|1", "1|9|2| 1|1", "1|9|2| 1|19", "1|9|3| 2|1", "2|0|2| 1|5"}));
  // The fixture does not fill the unit weights, so only an upper bound is checked.
  EXPECT_LE(rows(q::SQL_FixMeasure("物件単重", settings), {"材種コード"}).size(), 1u);
  EXPECT_TRUE(q::SQL_FixMeasure("定尺集計-4", settings).empty());
}

TEST_F(StockLengthQueries, HighPlaceFormworkOnTheAdjustedStorey) {
  project.conn().exec("INSERT INTO 高所 (連番, 部位コード, 階コード, 記号, 通り名, 数量, 躯体区分コード, 計算式) VALUES "
                      "(1, 7, 1, 'G1', 'X1', 2.5, 1, 'a'), (2, 7, 3, 'G1', 'X1', 1, 1, 'b'), (3, 6, 3, 'C1', 'X1', 4, 2, 'c')");
  // Element 7 (垂直水平指示 1) is shown one storey lower, 3 becoming 2, and stays on 1 at the bottom;
  // element 6 (0) keeps storey 3.
  EXPECT_EQ(rows(q::SQL_KosyoTotal(settings), {"躯体区分コード", "階コード", "階垂直", "記号", "数量"}),
            (Lines{"1|1|F |G1|2.5", "1|2| 1|G1|1", "2|3| 2|C1|4"}));
  settings.grandTotal = 1;
  EXPECT_EQ(rows(q::SQL_KosyoTotal(settings), {"躯体区分コード"}), (Lines{"1", "1", "2", "999", "999", "999"}));
  settings.divisionRange = 1;
  // A range of one division drops the grand totals although grandTotal is still 1.
  settings.divisionStart = settings.divisionEnd = 2;
  EXPECT_EQ(rows(q::SQL_KosyoTotal(settings), {"躯体区分コード"}), (Lines{"2"}));
}

TEST_F(StockLengthQueries, EndFormworkRowsAndTheirGrandTotalCopies) {
  // Serial 1 has the earlier element (7) in the later division (2), so the two orders of the
  // copies give opposite serials.
  project.conn().exec("INSERT INTO 小口型枠 (連番, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 合計面積, 躯体区分コード, PC区分コード) VALUES "
                      "(1, 7, 2, 6, '1', 1.2, 2, 0), (2, 6, 2, 7, '1', 0.5, 1, 0)");
  settings.grandTotal = 1;
  EXPECT_EQ(rows(q::SQL_SmallFrame("小口型枠集計", settings), {"集計躯体区分コード", "躯体区分名称", "連番"}),
            (Lines{"1|本体|2", "2|別棟|1", "999|総合計|1", "999|総合計|2"}))
      << "the copies by element order (大梁 first) whatever their division";
  EXPECT_EQ(rows(q::SQL_SmallFrame("小口型枠集計", settings, q::GrandTotalOrder::ByDivision), {"集計躯体区分コード", "躯体区分コード", "連番"}),
            (Lines{"1|1|2", "2|2|1", "999|1|2", "999|2|1"}))
      << "the copies division by division, each its elements in order";
  EXPECT_TRUE(rows(q::SQL_Tomekata(), {"連番"}).empty());
}

}  // namespace
