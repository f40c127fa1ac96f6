#pragma once
// Projects of the ratio and material reports. StructureRatioRows: storeys F (area 50) and 1F (200),
// elements 柱 and 大梁, and on 1F a column's concrete 10, formwork 30 and rebar 3, on F its
// concrete 3. MaterialRows: the structure-material totals.
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {

class StructureRatioRows : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    floor(1, "F");
    floor(2, "1F");
    db.exec("UPDATE 階基準 SET 面積 = 50 WHERE キー = 1");
    db.exec("UPDATE 階基準 SET 面積 = 200 WHERE キー = 2");
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 1, 0), (7, '大梁', 2, 0)");
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}});
    // columns: on 1F concrete 10, formwork 30, rebar 3; on F concrete 3
    add(6, 2, 1, "10");
    add(6, 2, 2, "30");
    add(6, 2, 3, "3");
    add(6, 1, 1, "3");
  }
  void add(int element, int floorCode, int kind, const char* quantity, int division = 1) {
    using platform::db::val;
    db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, 構造土間フラグ) VALUES (?, ?, ?, ?, ?, ?, 0)",
            {val(element), val(floorCode), val(kind), val(++serial_), val(platform::numeric::Currency::parse(quantity)), val(division)});
  }
};

// Storeys F and 1F, a second division 別棟, and rows of 躯体材料別集計.
class MaterialRows : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    floor(1, "F");
    floor(2, "1F");
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  }
  void material(int division, int floorCode, int code, const std::string& name, const std::string& kind, const char* quantity,
                const std::string& unit = "m3") {
    using platform::db::val;
    db.exec("INSERT INTO 躯体材料別集計 (キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位, 躯体区分コード) "
            "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)",
            {val(++serial_), val(floorCode), val(code), val(name), val(kind), val(platform::numeric::Currency::parse(quantity)), val(unit),
             val(division)});
  }
};

}  // namespace tests::reports
