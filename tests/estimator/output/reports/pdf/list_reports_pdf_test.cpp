// The error list, the storey composition and the calculation sheet of a small project printed as
// one batch into a PDF without a window, read back with the poppler tools: the paper, the
// embedded fonts and the text of the pages against a reviewed copy; page images are kept in the
// build folder for people to look at.
#include "tests/estimator/output/reports/pdf/batch_pdf.h"

namespace tests::reports {
namespace {

using platform::db::val;

class ListReportsPdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    guide.Guide_Write("画面", "ズーム", "85");
    names.assign({{6, "C", "柱", 1, 0}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0)");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('K', '普通')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    floor(1, "1F");
    db.exec("INSERT INTO 階構成表 (キー, 階垂直, 基礎台数ＩＮ, 基礎台数拾い, 柱台数ＩＮ, 柱台数拾い, 大梁延長ＩＮ, 大梁延長拾い, 大梁台数, "
            "スラブ面積ＩＮ, スラブ面積拾い, 壁延長ＩＮ, 壁延長拾い) VALUES "
            "(1, ' F', ' 12', ' 12', '   ', '   ', ' 240', ' 236', '   18', '  400', '  398', '  120', '  120'), "
            "(2, ' 1', '   ', '   ', ' 16', ' 16', ' 260', ' 260', '   20', '  410', '  410', '  130', '  128')");
    db.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル, カラム, メッセージ, 対処, 項目名, ソート) VALUES "
            "('C1', '3', 'C1001', 'E', '1-4', '記号が未入力です', '記号を入力して下さい', '記号', '02'), "
            "('C9', '12', 'C9012', 'W', '21-25', '長さが０です', '長さを確認して下さい', '長さ', '03')");
    int serial = 0;
    const auto money = [](const char* v) { return val(platform::numeric::Currency::parse(v)); };
    const auto common = "INSERT INTO 計算 (連番, 部位コード, 階コード, 記号, プルーフＳＥＱ, 通り名称, 通り連数, 通り倍数, 部材コード, "
                        "躯体区分コード, PC区分コード, PC区分コードサブ, ";
    db.exec(std::string(common) + "コンクリート強度, コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, "
                                  "コンクリート数量) VALUES (?, 6, 1, 'C1', '1', 'X1', 1, 2, 1, 1, 0, 0, 'A', ?, ?, ?, 1, 1, ?)",
            {val(++serial), money("0.6"), money("0.6"), money("3.2"), money("1.152")});
    db.exec(std::string(common) + "型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量) VALUES (?, 6, 1, 'C1', '1', 'X1', 1, 2, 2, 1, 0, 0, "
                                  "'K', ?, ?, 1, 1, ?)",
            {val(++serial), money("2.4"), money("3.2"), money("7.68")});
    db.exec(std::string(common) + "鉄筋名称, 材種コード, 鉄筋タイプ, 鉄筋径, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋数量) "
                                  "VALUES (?, 6, 1, 'C1', '1', 'X1', 1, 2, 3, 1, 0, 0, '主筋', '1', 0, 22, ?, ?, 1, 1, ?)",
            {val(++serial), money("3.95"), money("12"), money("47.4")});
    db.exec(std::string(common) + "ガス圧径小, ガス圧径大, ガス圧本数１, ガス圧本数２, ガス圧個所, ガス圧倍数, ガス圧数量) "
                                  "VALUES (?, 6, 1, 'C1', '1', 'X1', 1, 2, 4, 1, 0, 0, 22, 22, ?, ?, 1, 1, ?)",
            {val(++serial), money("12"), money("1"), money("12")});
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, エラーリスト, 階構成表, 計算書) VALUES (1, 0, 1, 1, 1)");
  }
};

TEST_F(ListReportsPdf, ErrorListStoreysAndCalculationSheetInOneBatch) {
  printAndCheck("一覧.pdf", 3, "list_reports");
}

}  // namespace
}  // namespace tests::reports
