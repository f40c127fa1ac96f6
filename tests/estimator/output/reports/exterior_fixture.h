#pragma once
// A project with exterior-works totals: storeys 1F and 2F, the items 塀 (80) and 擁壁 (81), the
// material names, rebar totalled in kg, and rows of 外構部位階別集計.
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {

class ExteriorRows : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    floor(1, "1F");
    floor(2, "2F");
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '塀'), (81, '擁壁')");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc21')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 1)");
  }
  void item(int code, int floorCode, int kind, const char* quantity, const char* length = "0", int pc = 0, int diameter = 13) {
    using platform::db::val;
    db.exec("INSERT INTO 外構部位階別集計 (部位コード, 階コード, 部材コード, 連番, コンクリート強度, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, 鉄筋長さ, "
            "躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1, ?)",
            {val(code), val(floorCode), val(kind), val(++serial_), val(std::string(kind == 1 ? "A" : "")), val(std::string(kind == 3 ? "1" : "")),
             val(diameter), val(platform::numeric::Currency::parse(quantity)), val(platform::numeric::Currency::parse(length)), val(pc)});
  }
};

}  // namespace tests::reports
