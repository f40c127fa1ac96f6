// With 床計算 2 the derived-quantity pass takes the slab's floor data for the sections the column
// and beam steps leave in 派生: the whole run on the column and beam projects, one slab type S1
// over every storey, followed into the derived rows of one storey.
#include <gtest/gtest.h>

#include "bench/calc_projects.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"

namespace {

using Lines = std::vector<std::string>;

// S1: 4.0 × 6.0 clear, 0.15 thick, S bars D10 @ 200 both ways: 31 × 4.0 + 21 × 6.0 = 250 m over
// 24 m², 10.417 m/m².
void slabType(platform::db::Connection& db) {
  db.exec("INSERT INTO 床一般リスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度, 型枠種別, 厚, ＳＷＥ, 片持指示, "
          "短辺上中央材種１, 短辺上中央径１, 短辺上中央ピッチ, 長辺上中央材種１, 長辺上中央径１, 長辺上中央ピッチ, 芯寸法短辺, 芯寸法長辺, "
          "内法寸法短辺, 内法寸法長辺, 短辺数, 長辺数) "
          "VALUES (1, 9, 1, 31, 'S1', 'A', '1', 0.15, 'S', 0, '2', 10, 200, '2', 10, 200, 4.2, 6.3, 4, 6, 1, 1)");
}

Lines derivedRows(platform::db::Connection& db, int storey) {
  Lines out;
  for (const auto row : db.query("SELECT 記号, 通り名称, 部材コード, コンクリート高さ || '×' || コンクリート長さ || '=' || コンクリート数量, "
                                 "型枠巾 || '×' || 型枠長さ || '=' || 型枠数量, 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || ' ×' || "
                                 "鉄筋本数 || '=' || 鉄筋数量 FROM 計算 WHERE プルーフＳＥＱ >= '9000' AND 部位コード = 9 AND 階コード = ?1 ORDER BY 連番",
                                 {std::int64_t{storey}})) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + tests::typedText(row[i], true);
    out.push_back(line);
  }
  return out;
}

TEST(DerivedFromFloorData, ColumnSection) {
  tests::ProjectCopy p;
  bench::fillColumnProject(p.conn(), 1);
  // The column project names only its own bars.
  for (int item = 1; item <= 68; ++item)
    p.conn().exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (9, ?1, ?2)", {std::int64_t{item}, "F" + std::to_string(item)});
  slabType(p.conn());
  const auto d = tests::runAndDump(p.conn());
  ASSERT_NE(d.outcome.substr(0, 1), "4") << d.outcome;
  // Two 0.6 × 0.8 columns come off the slab: 0.15 × 0.96 m³, 0.96 m² of soffit, and the bar
  // group's 10.42 m/m² (250 m over 24 m²) × 0.96.
  EXPECT_EQ(derivedRows(p.conn(), 2), (Lines{"'S1'|'柱より'|1|'-0.15×0.96=-0.14'|'0×0=0'|'   : 0 0 ×0=0'",
                                             "'S1'|'柱より'|2|'0×0=0'|'-1×0.96=-0.96'|'   : 0 0 ×0=0'",
                                             "'S1'|'柱より'|3|'0×0=0'|'0×0=0'|'F25:210 -10.42 ×0.96=-10'"}));
}

TEST(DerivedFromFloorData, BeamSection) {
  tests::ProjectCopy p;
  bench::fillBeamProject(p.conn(), 1, false);
  p.conn().exec("UPDATE 階基準 SET コンクリート垂直 = 'A', コンクリート水平 = 'B' WHERE コンクリート垂直 IS NULL");
  slabType(p.conn());
  const auto d = tests::runAndDump(p.conn());
  ASSERT_NE(d.outcome.substr(0, 1), "4") << d.outcome;
  // The beams' slab-covered area of the storey (bars not measured in this project).
  EXPECT_EQ(derivedRows(p.conn(), 2), (Lines{"'S1      '|'梁より'|1|'-0.15×7.78=-1.17'|'0×0=0'|'   : 0 0 ×0=0'",
                                             "'S1      '|'梁より'|2|'0×0=0'|'-1×7.78=-7.78'|'   : 0 0 ×0=0'"}));
}

}  // namespace
