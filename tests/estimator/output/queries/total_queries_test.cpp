/*
 * Builds total queries from the print settings, opens them on a project copy and compares
 * divisions, PC divisions and sums. The constructor stores 1.25 (RC) and 2 (PC) for division 1 and
 * 4 (RC) for division 2 by element and storey, then derives the table by element from those rows,
 * so both hold the same quantities. In filters and results, PC code 9 is the sum over PC divisions
 * and division 999 the sum over divisions.
 */
#include "estimator/output/queries/total_queries.h"

#include <gtest/gtest.h>

#include "estimator/data/seed_fixes.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

namespace q = estimator::output::queries;
using Lines = std::vector<std::string>;
using platform::db::asInt;
using platform::db::asText;

// Division 1 with RC and PC rows, division 2 with RC rows only: concrete of element 6 on storey 3.
class TotalQueries : public testing::Test {
 protected:
  TotalQueries() {
    auto& c = project.conn();
    estimator::data::seedPrintKinds(c);
    c.exec("DELETE FROM 物件概要３躯体区分");
    c.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称) VALUES (1, '本体'), (2, '別棟')");
    // Quantities are parsed from text so that 1.25 is stored as exact money, and the serial counts
    // up to keep the rows apart.
    for (const auto& [division, pc, quantity] : std::vector<std::tuple<int, int, const char*>>{{1, 0, "1.25"}, {1, 1, "2"}, {2, 0, "4"}}) {
      const std::int64_t serial = ++serial_;
      c.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, "
             "鉄筋径, ガス圧径１, ガス圧径２, 溶接コード, 溶接径, ワイヤーコード, 数量, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, "
             "溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 鉄筋長さ, 躯体区分コード, PC区分コード) VALUES "
             "(6, 3, 1, ?1, 1, 'A', ' ', 0, ' ', 0, 0, 0, ' ', 0, ' ', ?2, 0, ' ', 0, 0, 0, ' ', 0, 0, 0, ?3, ?4)",
             {serial, platform::numeric::Currency::parse(quantity), std::int64_t{division}, std::int64_t{pc}});
    }
    // This INSERT names no target columns, so the SELECT has to follow the table's column order;
    // the constant 0 after 数量 fills a column not taken from the source rows.
    c.exec("INSERT INTO 部位別集計 SELECT 部位コード, 部材コード, 連番, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, "
           "ガス圧径２, 溶接コード, 溶接径, ワイヤーコード, 数量, 0, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, 溶接継手鉄筋タイプ, "
           "溶接継手材種コード, 溶接継手径１, 溶接継手径２, 鉄筋長さ, 躯体区分コード, PC区分コード FROM 部位階別集計");
  }
  // division|pc|quantity of each row, by the named columns.
  Lines rows(const q::Query& query, const char* division, const char* pc, const char* quantity) {
    Lines out;
    for (const auto r : q::open(project.conn(), query)) {
      std::string line;
      if (division) line += asText(r[division]) + "|";
      if (pc) line += asText(r[pc]) + "|";
      line += q::money(r[quantity]).toString();
      out.push_back(line);
    }
    return out;
  }

  tests::ProjectCopy project;
  q::PrintSettings settings;
  std::int64_t serial_ = 0;
};

TEST_F(TotalQueries, PartTotalsByDivisionAndPcDivision) {
  struct Case {
    q::ReportFilter filter;
    int rangeOn, start, end;
    Lines expected;
  };
  // Filter 1/9 gives 1.25 + 2 = 3.25 and 999/9 gives 1.25 + 2 + 4 = 7.25. Division 2 counts here
  // although it has no PC row, unlike in the 999|9 rows by element and storey.
  const std::vector<Case> cases{{{1, 9}, 0, 1, 99, {"3.25"}},
                                {{1, 0}, 0, 1, 99, {"1.25"}},
                                {{2, 9}, 0, 1, 99, {"4"}},
                                {{999, 9}, 0, 1, 99, {"7.25"}},
                                {{999, 1}, 0, 1, 99, {"2"}},
                                {{999, 9}, 1, 2, 5, {}},   // one division in the range: no grand total
                                {{999, 9}, 1, 5, 2, {}}};  // E below S
  for (const auto& c : cases) {
    settings.divisionRange = c.rangeOn;
    settings.divisionStart = c.start;
    settings.divisionEnd = c.end;
    EXPECT_EQ(rows(q::SQL_PartTotal("部位別集計-1", settings, c.filter), nullptr, nullptr, "計"), c.expected)
        << c.filter.division << "/" << c.filter.pc << " " << c.start << "-" << c.end;
  }
  // The settings still hold the last case's range 5 to 2; without a filter the sum covers all
  // three rows all the same.
  EXPECT_EQ(rows(q::SQL_PartTotal("部位別集計-1", settings, std::nullopt), nullptr, nullptr, "計"), (Lines{"7.25"}));
  EXPECT_TRUE(q::SQL_PartTotal("部位別集計-2", settings, std::nullopt).empty());
  const auto materials = q::open(project.conn(), q::SQL_PartTotal("部材情報", settings, std::nullopt));
  // The three rows share one material and strength and collapse to one row. The assertion ends the
  // test before an empty result is indexed.
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(asInt(materials[0]["部材コード集計順"]), 1);
  EXPECT_EQ(asText(materials[0]["コンクリート強度"]), "A");
}

TEST_F(TotalQueries, FloorTotalsAndStoreys) {
  auto& c = project.conn();
  c.exec("INSERT INTO 階別集計 (階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 数量, ロス率, 躯体区分コード, PC区分コード) "
         "VALUES (3, 1, 1, 1, 'A', 1.5, 0, 1, 0), (4, 1, 2, 1, 'A', 2, 0, 2, 0)");
  // PC code 9 takes in the RC row of division 2, the only one on storey 4.
  EXPECT_EQ(rows(q::SQL_FloorTotal("階別集計-1", settings, q::ReportFilter{2, 9}), "階コード", nullptr, "計"), (Lines{"4|2"}));
  const auto storeys = q::open(c, q::SQL_FloorTotal("階情報", settings, std::nullopt));
  ASSERT_EQ(storeys.size(), 2u);
  EXPECT_EQ(asInt(storeys[0]["階コード"]), 3);
}

TEST_F(TotalQueries, PartFloorTotalsHoldPcAndGrandTotals) {
  settings.grandTotal = 0;
  // Division 2 holds RC only and so gets no 9 row.
  EXPECT_EQ(rows(q::SQL_PartFloorTotal("部位階別集計-1", settings), "躯体区分コード", "PC区分コード", "計"),
            (Lines{"1|0|1.25", "1|1|2", "1|9|3.25", "2|0|4"}));
  settings.grandTotal = 1;
  // 999|0 is 1.25 + 4 = 5.25, while 999|9 repeats the 3.25 of division 1, the only division with a
  // 9 row.
  EXPECT_EQ(rows(q::SQL_PartFloorTotal("部位階別集計-1", settings), "躯体区分コード", "PC区分コード", "計"),
            (Lines{"1|0|1.25", "1|1|2", "1|9|3.25", "2|0|4", "999|0|5.25", "999|1|2", "999|9|3.25"}));
  // A range with E below S: the division rows are not restricted, the grand totals are gone.
  settings.divisionRange = 1;
  settings.divisionStart = 5;
  settings.divisionEnd = 2;
  EXPECT_EQ(rows(q::SQL_PartFloorTotal("部位階別集計-1", settings), "躯体区分コード", "PC区分コード", "計"),
            (Lines{"1|0|1.25", "1|1|2", "1|9|3.25", "2|0|4"}));
  // One division in the range: no grand total.
  settings.divisionStart = 1;
  settings.divisionEnd = 1;
  // Unlike the inverted range, 1 to 1 does restrict the division rows, so 2|0 disappears too.
  EXPECT_EQ(rows(q::SQL_PartFloorTotal("部位階別集計-1", settings), "躯体区分コード", "PC区分コード", "計"),
            (Lines{"1|0|1.25", "1|1|2", "1|9|3.25"}));
}

TEST_F(TotalQueries, FloorPartTotalsFollowThePcOption) {
  settings.grandTotal = 1;
  settings.pcOption = 0;
  EXPECT_EQ(rows(q::SQL_FloorPartTotal(settings), "躯体区分コード", "PC区分名称", "数量"),
            (Lines{"1|RC|1.25", "1|PC|2", "1|合計|3.25", "2|RC|4", "999|RC|5.25", "999|PC|2", "999|合計|3.25"}));
  settings.pcOption = 1;
  // Option 1 drops just the 合計 rows; the RC and PC rows keep their values and order.
  EXPECT_EQ(rows(q::SQL_FloorPartTotal(settings), "躯体区分コード", "PC区分名称", "数量"),
            (Lines{"1|RC|1.25", "1|PC|2", "2|RC|4", "999|RC|5.25", "999|PC|2"}));
}

}  // namespace
