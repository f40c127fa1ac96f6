// The element, floor, element-by-floor, floor-by-element and stock-length totals of a small project printed as one batch into a PDF without a
// window, read back with the poppler tools: the paper, the embedded fonts and the text of the
// pages against a reviewed copy; page images are kept in the build folder for people to look at.
#include "tests/estimator/output/reports/pdf/batch_pdf.h"

namespace tests::reports {
namespace {

class TotalsPdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    guide.Guide_Write("画面", "ズーム", "85");
    names.assign({{1, "F", "基礎", 1, 0}, {6, "C", "柱", 2, 0}, {7, "G", "大梁", 3, 0}, {9, "S", "スラブ", 4, 1}});
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 0)");
    for (int f = 1; f <= 3; ++f) floor(f, f == 1 ? "F" : std::to_string(f - 1));
    const struct {
      int element, floor, kind;
      const char* concrete;
      int diameter;
      const char* quantity;
      const char* loss;
    } rows[] = {{1, 1, 1, "A", 0, "12.5", "0"}, {6, 2, 1, "A", 0, "8.25", "0"},  {7, 3, 1, "A", 0, "6", "0"},
                {1, 1, 3, "", 13, "0.85", "3"}, {6, 2, 3, "", 22, "1.204", "4"}, {9, 3, 3, "", 10, "0.5", "3"}};
    for (const auto& r : rows) {
      TotalRow t{.place = r.element, .kind = r.kind, .concrete = r.concrete, .steel = r.kind == 3 ? "1" : "",
                 .diameter = r.diameter, .quantity = r.quantity, .loss = r.loss};
      addPart(t);
      t.place = r.floor;
      t.ground = r.floor == 1 ? 0 : 1;
      addFloorRow(t);
      using platform::db::val;
      db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 材種コード, 鉄筋タイプ, "
              "鉄筋径, 数量, 躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 0)",
              {val(r.element), val(r.floor), val(r.kind), val(++serial_), val(t.ground), val(std::string(r.concrete)),
               val(std::string(t.steel)), val(r.diameter), val(platform::numeric::Currency::parse(r.quantity))});
    }
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 1, 0), (6, '柱', 2, 0), (7, '大梁', 3, 0), "
            "(9, 'スラブ', 4, 1)");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 22, 3.04)");
    db.exec("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, 躯体区分コード, PC区分コード) "
            "VALUES (1, 0, 1, 1, '1', 13, 4.5, 12, 1, 0), (2, 0, 1, 1, '1', 13, 6, 3, 1, 0), (3, 0, 6, 2, '1', 22, 7.5, 8, 1, 0)");
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, 部位別集計表, 階別集計表, 部位階別集計表, 階別部位別集計表, 定尺集計表, 予備数字８) "
            "VALUES (1, 0, 1, 1, 1, 1, 1, 12)");
  }
};

TEST_F(TotalsPdf, ElementAndFloorTotalsInOneBatch) {
  printAndCheck("集計表.pdf", 11, "total_reports");
}

}  // namespace
}  // namespace tests::reports
