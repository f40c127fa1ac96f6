// A small building from its column list to its result rows: the list index built from 柱リスト,
// then the column step over the take-off, followed by hand into 計算 for the main bars of one
// line from the foundation storey up.
#include <gtest/gtest.h>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using platform::numeric::Currency;
using Lines = std::vector<std::string>;
using Str = std::string;
using tests::money;
using tests::n;

TEST(ColumnBuilding, FromTheColumnListToTheMainBarRows) {
  tests::ColumnProject project;
  auto& c = project.conn();
  c.exec("UPDATE 物件概要２ SET 鉄筋計測 = 1");
  c.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 25, '2')");
  c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('2', 1)");
  c.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('2', 25, 0.3)");
  c.exec("DELETE FROM 物件概要６");
  c.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
  c.exec("DELETE FROM 柱基準");
  project.insert("柱基準", {{"キー", n(1)},
                            {"定着タイプ", n(3)},
                            {"定着長さ", money("0.7")},
                            {"継手タイプ", n(3)},
                            {"継手長さ", money("0.8")},
                            {"継手個所1", money("1")},
                            {"継手階高", money("3")},
                            {"継手個所2", money("1")},
                            {"中間階定着タイプ", n(1)},
                            {"余長異タイプ", n(3)},
                            {"余長異長さ", money("0.3")},
                            {"最下異タイプ", n(3)},
                            {"最下異長さ", money("0.4")},
                            {"最上階フックタイプ", n(1)},
                            {"主筋タイプ", n(1)},
                            {"基礎柱継手", money("1.5")},
                            {"最下階継手計測", n(1)},
                            {"最下階一般定着", Str("700")}});
  // C1: 8 D25 on F and 1, 4 on 2 (the grade from the storeys' concrete and the diameter).
  int key = 0;
  for (const auto& [from, to, bars] : {std::tuple{"F", "1", " 8"}, std::tuple{"2", "", " 4"}})
    project.insert("柱リスト", {{"キー", n(++key)},
                               {"記号", Str("C1")},
                               {"階１", Str(from)},
                               {"階２", Str(to)},
                               {"断面短辺", Str(" 600")},
                               {"断面長辺", Str(" 800")},
                               {"主筋１径", Str("25")},
                               {"主筋１本数", Str(bars)}});
  estimator::shell::lookups::StoreyCache storeys;
  storeys.KaiKijun_Load(c);
  platform::progress::NullProgress progress;
  estimator::lists::index::BuildServices services{c, progress, storeys, {}};
  ASSERT_EQ(estimator::lists::index::Sakuin_Hashira(services), estimator::lists::index::BuildResult::Built);

  project.addLine("X1");
  project.addRow("C1", "F", "2", {{"基礎高", Str(" 500")}});
  project.run();
  // F (1.5 m, no beam): 0.7 < 0.5 + 0.4, the whole storey with the extension, one lap from
  // 1.5 m. 1 (3.5 m, no beam): 4 bars through with 1 + T(3.5 / 3.0) laps, 4 stop with
  // max(0 + 0.3, 0.7). 2 (3.0 m, beam 0.75): the top, 4 from below hooked. Two columns.
  EXPECT_EQ(project.dump("SELECT 連番, 階コード, 記号, 通り名称, 通り倍数, 鉄筋名称, 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, "
                         "定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋倍数, 鉄筋数量, メモ, 資料拾い, 階コード元 "
                         "FROM 計算 WHERE 部材コード = 3 ORDER BY 連番"),
            (Lines{"3|1|'C1'|'X1Y1'|2|'柱1'|'2'|25|1.5|0.4|0.4|0|1|0.8|2.7|8|2|43.2|'1'|101|1",
                   "6|2|'C1'|'X1Y1'|2|'柱1'|'2'|25|3.5|0|0|0|2|0.8|5.1|4|2|40.8|'5'|102|2",
                   "7|2|'C1'|'X1Y1'|2|'柱1'|'2'|25|3.5|0.7|0|0.7|2|0.8|5.8|4|2|46.4|'7'|102|2",
                   "10|3|'C1'|'X1Y1'|2|'柱1'|'2'|25|3|0.3|0|0.3|2|0.8|4.9|4|2|39.2|'11'|103|3"}));
  EXPECT_EQ(project.dump("SELECT 部材コード, count(*) FROM 計算 GROUP BY 部材コード ORDER BY 部材コード"),
            (Lines{"1|3", "2|3", "3|4"}));
  EXPECT_TRUE(project.prompt.shown.empty());
}

}  // namespace
