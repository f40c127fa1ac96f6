// The comparison, mark, ratio, material, check-list, PC, exterior and special-item totals of a small project
// printed as one batch into a PDF without a window, read back with the poppler tools: the paper,
// the embedded fonts and the text of the pages against a reviewed copy; page images are kept in
// the build folder for people to look at.
#include "tests/estimator/output/reports/pdf/batch_pdf.h"

namespace tests::reports {
namespace {

using platform::db::val;
using platform::numeric::Currency;

// Builds one small project by hand, three storeys with columns and girders, and prints its reports
// in a single batch. SetUp writes the total tables directly rather than deriving them from each
// other, so tables that describe the same concrete or rebar agree only because matching numbers
// were typed into them. The base SetUp has to run first, and the storeys must exist before their
// areas are set. The last insert ticks the reports, after which the test body only prints and
// compares.
class MoreReportsPdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    guide.Guide_Write("画面", "ズーム", "85");
    // Elements 6 and 7 are entered twice, here in memory and below in 部位名称, with the same order
    // and direction flag. A new element needs both entries.
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 1, 0), (7, '大梁', 2, 0)");
    // Matches the two upper storeys set below: 2 x 200 gives the area 400, and 400 x 3.5 gives the
    // volume 1400. The area 50 of キー 1 is not included.
    db.exec("UPDATE 物件概要１ SET 延床面積 = 400, 延容積 = 1400");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 歩掛対象外) VALUES ('A', 'Fc24', 0)");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 歩掛対象外) VALUES ('K', '普通', 0)");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 歩掛対象外) VALUES ('1', 'SD295', 0)");
    // Diameters 13 and 22 are the ones the rebar rows of this project use; a row with another
    // diameter would have no unit weight here.
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 22, 3.04)");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 0)");
    floor(1, "F");
    floor(2, "1F");
    floor(3, "2F");
    db.exec("UPDATE 階基準 SET 面積 = 200, 階高 = 3500 WHERE キー IN (2, 3)");
    db.exec("UPDATE 階基準 SET 面積 = 50, 階高 = 1500 WHERE キー = 1");
    // the comparison tables: element and floor totals
    const struct {
      int element, floor, kind;
      const char *key, *quantity;
    } totals[] = {{6, 2, 1, "A", "24.5"}, {6, 2, 2, "K", "180"}, {6, 2, 3, "1", "3.2"}, {6, 2, 4, "", "48"},
                  {7, 3, 1, "A", "30"},   {7, 3, 2, "K", "210"}, {7, 3, 3, "1", "4.1"}, {6, 1, 1, "A", "12"}};
    for (const auto& t : totals) {
      // The kind decides which field receives the key. {6, 2, 3, "1", "3.2"} becomes steel "1"
      // with diameter 13 and quantity 3.2, while kind 4 leaves all three keys empty and the
      // diameter 0.
      TotalRow r{.place = t.element, .kind = t.kind, .concrete = t.kind == 1 ? t.key : "", .formwork = t.kind == 2 ? t.key : "",
                 .steel = t.kind == 3 ? t.key : "", .diameter = t.kind == 3 ? 13 : 0, .quantity = t.quantity};
      addPart(r);
      // The same quantity is entered again by storey, so place changes from an element code to a
      // storey code between the two calls.
      r.place = t.floor;
      r.ground = t.floor == 1 ? 0 : 1;
      addFloorRow(r);
    }
    // the marks of 計算
    const struct {
      int element, floor;
      const char* mark;
      int kind;
      const char* key;
      int diameter;
      const char* quantity;
    } calc[] = {{6, 2, "1", 1, "A", 0, "12.25"}, {6, 2, "1", 2, "K", 0, "90"},  {6, 2, "1", 3, "1", 13, "120.5"},
                {6, 2, "1", 3, "1", 22, "64"},   {6, 2, "2", 1, "A", 0, "8.5"}, {6, 2, "2", 3, "1", 22, "40"}};
    for (const auto& c : calc) {
      static const char* const kQuantity[] = {"", "コンクリート数量", "型枠数量", "鉄筋数量"};
      const char* key = c.kind == 1 ? "コンクリート強度" : c.kind == 2 ? "型枠種別" : "材種コード";
      // Column names cannot be bound as parameters, so the key and quantity columns are spliced in
      // by kind and only the values are bound. The kind must stay within 1 to 3, the filled
      // entries of kQuantity. {6, 2, "1", 3, "1", 22, "64"} writes 材種コード '1', 鉄筋径 22 and 鉄筋数量 64.
      db.exec(std::string("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 通り名称, 通り倍数, 部材コード, コンクリート識別, ") + key +
                  ", 鉄筋タイプ, 鉄筋径, " + kQuantity[c.kind] + ", 躯体区分コード, PC区分コード) VALUES (?, ?, ?, 0, ?, 'X1-Y1', 1, ?, 0, ?, 0, ?, ?, 1, 0)",
              {val(++serial_), val(c.element), val(c.floor), val(c.mark), val(c.kind), val(c.key), val(c.diameter), val(Currency::parse(c.quantity))});
    }
    // the check list, the structure ratios, the materials, the plates, the slits, the stands
    db.exec("INSERT INTO 部位階記号別チェック (躯体区分コード, 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾) VALUES "
            "(1, 6, 2, '1', 4, 14, 0), (1, 6, 2, '2', 2, 7, 0), (1, 6, 3, '1', 4, 12.4, 0)");
    db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, 構造土間フラグ) VALUES "
            "(6, 2, 1, 1, 24.5, 1, 0), (6, 2, 2, 2, 180, 1, 0), (6, 2, 3, 3, 3.2, 1, 0), (7, 3, 1, 4, 30, 1, 0), (6, 1, 1, 5, 12, 1, 0)");
    // These are the column and girder totals from above added up: 24.5 + 30 = 54.5, 180 + 210 =
    // 390 and 3.2 + 4.1 = 7.3, all entered under storey 2.
    db.exec("INSERT INTO 躯体材料別集計 (キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位, 躯体区分コード) VALUES "
            "(1, 2, 1, 'コンクリート', 'Fc24', '', 54.5, 'm3', 1), (2, 2, 2, '型枠', '普通', '', 390, '㎡', 1), "
            "(3, 2, 3, '鉄筋', 'SD295', 'D13', 7.3, 't', 1)");
    db.exec("INSERT INTO 定着プレート部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, "
            "躯体区分コード, PC区分コード) VALUES (3, 1, 3, 1, 0, 0, '1', 22, 8, 1, 0), (6, 2, 3, 2, 1, 0, '1', 22, 12, 1, 0), "
            "(7, 3, 3, 3, 1, 0, '1', 22, 6, 1, 0)");
    db.exec("INSERT INTO 壁スリット (ＮＯ, 部位コード, 階コード, 垂直水平, 長さ, 個所, 壁厚, スリット厚, 躯体区分コード, PC区分コード) VALUES "
            "(1, 10, 2, 0, 2.5, 4, '180', 25, 1, 0), (2, 10, 3, 0, 2.5, 2, '180', 25, 1, 0), (3, 10, 2, 1, 3.2, 2, '150', 0, 1, 0)");
    db.exec("INSERT INTO 鉄筋架台集計 (連番, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数, 躯体区分コード) VALUES "
            "(1, 2, 7, '1', 400, 800, 6, 1), (2, 2, 7, '2', 350, 700, 4, 1), (3, 3, 7, '1', 400, 800, 6, 1)");
    db.exec("INSERT INTO かんざし筋集計 (連番, 階コード, 部位コード, 記号, 梁成, 個数, 躯体区分コード) VALUES (1, 2, 7, '1', 800, 12, 1)");
    // a precast girder on 2F, and the exterior wall
    db.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 通り名称, 通り倍数, プルーフＳＥＱ, 資料拾い, 部材コード, コンクリート識別, "
            "コンクリート強度, コンクリート数量, 躯体区分コード, PC区分コード) VALUES (100, 7, 3, 1, '3', 'X2', 2, '0001', 0, 1, 0, 'A', 3.6, 1, 1), "
            "(101, 7, 3, 1, '3', 'X2', 2, '0001', 0, 3, 0, NULL, NULL, 1, 1)");
    // The insert has no rebar columns, so row 101 gets its steel here and must already exist. The
    // fixed 連番 is what lets this statement find it.
    db.exec("UPDATE 計算 SET 材種コード = '1', 鉄筋タイプ = 0, 鉄筋径 = 13, 鉄筋数量 = 42 WHERE 連番 = 101");
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '塀')");
    db.exec("INSERT INTO 外構部位階別集計 (部位コード, 階コード, 部材コード, 連番, コンクリート強度, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード) VALUES "
            "(80, 2, 1, 1, 'A', 1.75, 0, 1, 0), (80, 2, 2, 2, 'K', 14, 0, 1, 0)");
    // Both rows share one column list, which puts the formwork key 'K' in the concrete column at
    // first. This moves it to 型枠種別 and has to follow the insert.
    db.exec("UPDATE 外構部位階別集計 SET 型枠種別 = 'K', コンクリート強度 = NULL WHERE 連番 = 2");
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, 部位別比較表, 階別比較表, 記号別階別集計表, 階記号別集計表, 予備数字９, 総合構造比率表, "
            "階別総合構造比率表, 躯体材料別集計表, 予備文字２, 予備数字３, 鉄筋架台集計表, かんざし筋集計表, ＰＣ集計表, ＰＣ歩掛総合構造比率表, "
            "外構集計表) VALUES (1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
  }
};

TEST_F(MoreReportsPdf, TheOtherTotalsInOneBatch) {
  printAndCheck("集計表2.pdf", 21, "more_reports");
}

}  // namespace
}  // namespace tests::reports
