// The stock-length material totals: materials named from the settings (concrete from the names
// master, else "コンクリート"), the slits and anchor plates after them with keys running on, the
// rebar's required quantity at the project's decimals, the bar letter of an international project,
// and a rebuild that fails leaving the rows as they were.
#include <algorithm>

#include <gtest/gtest.h>

#include "estimator/output/meridan/stock_totals.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace {

namespace m = estimator::output::meridan;
using platform::db::val;
using platform::numeric::Currency;

class StockTotals : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    if (db.query("SELECT 1 FROM 計算情報").empty()) db.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    db.exec("DELETE FROM 物件概要３鉄筋");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 鉄筋区分) VALUES ('1', 'SD345', 1)");
    part(1, "'A'", "NULL", "NULL", "NULL", "2.5");
    part(1, "'B'", "NULL", "NULL", "NULL", "1");
    part(3, "NULL", "0", "'1'", "13", "0.6");
    part(3, "NULL", "0", "'1'", "13", "0.6345");
    db.exec("INSERT INTO 壁スリット (ＮＯ, 垂直水平, 長さ, 個所, 壁厚, スリット厚, 躯体区分コード, PC区分コード) VALUES (1, 1, 2.5, 2, '150', 20, 1, 0), "
            "(2, 1, 1, 1, '150', 20, 1, 0)");
    db.exec("INSERT INTO 定着プレート部位階別集計 (部位コード, 階コード, 部材コード, 連番, 鉄筋径, 数量, 躯体区分コード, PC区分コード) "
            "VALUES (6, 1, 8, 1, 13, 4, 1, 0)");
  }
  void part(int kind, const char* concrete, const char* type, const char* steel, const char* diameter, const char* quantity) {
    db.exec(std::string("INSERT INTO 部位別集計定尺 (部位コード, 部材コード, 連番, コンクリート強度, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, 躯体区分コード, PC区分コード) "
                        "VALUES (6, ") + std::to_string(kind) + ", " + std::to_string(++serial_) + ", " + concrete + ", " + type + ", " + steel + ", " +
                diameter + ", ?, 1, 0)",
            {val(Currency::parse(quantity))});
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto r : db.query("SELECT キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 所要数量 FROM 部材別集計定尺 ORDER BY キー")) {
      std::string s;
      for (std::size_t c = 0; c < 7; ++c) s += (c ? "|" : "") + platform::db::asText(r[c], "-");
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(StockTotals, MaterialsSlitsAndPlates) {
  db.exec("UPDATE 計算情報 SET 鉄筋小数区分 = 1");
  EXPECT_EQ(m::rebuildStockTotals(db, {{"A", "普通コンクリート"}}), 5);
  EXPECT_EQ(lines(), (std::vector<std::string>{"1|1|普通コンクリート| |2.5|m3|2.5", "2|1|コンクリート| |1|m3|1",
                                               "3|3|異形鉄筋|SD345 D13|1.2345|ｔ|1.235", "4|2|スリット|水平 W150*20|6|ｍ|6",
                                               "5|8|定着プレート|D13|4|か所|4"}));
  db.exec("UPDATE 計算情報 SET 鉄筋小数区分 = 0");
  db.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
  m::rebuildStockTotals(db, {});
  const auto l = lines();
  EXPECT_EQ(l[2], "3|3|異形鉄筋|SD345 T13|1.2345|ｔ|1.23");
  EXPECT_EQ(l[4], "5|8|定着プレート|T13|4|か所|4");
}

// A name cut for a spiral bar or a joint keeps its place: a double-byte character that would
// straddle the cut gives way to a blank, and that blank (or one the name holds there) stays before
// the bar label, so the label stands at the same byte in every row.
TEST_F(StockTotals, ACutBarNameKeepsItsBlankBeforeTheLabel) {
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 鉄筋区分) VALUES ('2', 'Sスパイラル筋ＳＤ', 1), ('3', 'ABCDEFGHIJKLM NOP', 1), "
          "('4', 'ABCDEFGHIJKＳＤ', 1), ('5', 'ABCDEFGHIＳＤ', 1)");
  part(3, "NULL", "1", "'2'", "10", "1");
  part(3, "NULL", "2", "'3'", "13", "1");
  part(3, "NULL", "1", "'1'", "16", "1");
  const auto joint = [&](int kind, int type, const char* steel) {
    const std::string p = kind == 7 ? "機械式" : "溶接継手";
    db.exec("INSERT INTO 部位別集計定尺 (部位コード, 部材コード, 連番, " + p + "鉄筋タイプ, " + p + "材種コード, " + p + "径１, " + p +
            "径２, 数量, 躯体区分コード, PC区分コード) VALUES (6, " + std::to_string(kind) + ", " + std::to_string(++serial_) + ", " +
            std::to_string(type) + ", '" + steel + "', 19, 22, 1, 1, 0)");
  };
  joint(7, 0, "4");
  joint(7, 3, "5");
  joint(9, 0, "4");
  m::rebuildStockTotals(db, {});
  std::vector<std::string> got;
  for (const auto r : db.query("SELECT 規格名称 FROM 部材別集計定尺 WHERE 部材コード IN (3, 7, 9) ORDER BY 規格名称"))
    got.push_back(platform::db::asText(r[0]));
  std::vector<std::string> want{"Sスパイラル筋  S-D10", "ABCDEFGHIJKLM  R-D13", "SD345 S-D16", "SD345 D13",
                                "ABCDEFGHIJK  D19-D22", "ABCDEFGHI  N-D19-D22", "ABCDEFGHIJK  D19-D22"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(StockTotals, AFailedRebuildKeepsTheRows) {
  m::rebuildStockTotals(db, {});
  const auto before = lines();
  db.exec("DROP TABLE 定着プレート部位階別集計");
  EXPECT_ANY_THROW(m::rebuildStockTotals(db, {}));
  EXPECT_EQ(lines(), before);
}

// A class of more digits than a number holds (a damaged file) is refused naming the field and the
// code, and the rows stay as they were.
TEST_F(StockTotals, AnOverlongBarClassIsRefusedByName) {
  m::rebuildStockTotals(db, {});
  const auto before = lines();
  db.exec("UPDATE 物件概要３鉄筋 SET 鉄筋区分 = 99999999999");
  try {
    m::rebuildStockTotals(db, {});
    ADD_FAILURE() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("鉄筋区分"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("材種コード 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lines(), before);
}

}  // namespace
