// 物件概要 of a small project printed into a PDF without a window, read back with the poppler
// tools: the paper, the embedded fonts and the text of the pages against a reviewed copy; page
// images are kept in the build folder for people to look at.
#include "tests/estimator/output/reports/pdf/batch_pdf.h"

namespace tests::reports {
namespace {

class OutlinePdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    emptyOutlineTables(db);
    db.exec("UPDATE 物件概要１ SET 工事ＮＯ年 = '2026', 工事ＮＯ月 = '12', 工事ＮＯ日 = ' 1', 工事ＮＯ棟 = 'A', 用途名称 = '事務所', "
            "階構成地下 = 1, 階構成一般 = 5, 階構成ペント = 1, 延床面積 = 2310.75");
    db.exec("INSERT INTO 物件概要２ (キー, 計算基準コード, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 0, 1, 1, 0)");
    db.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (0, '建築数量積算基準')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, 選択区分) VALUES ('1', 'SD295', 'SD295', 1, 1), "
            "('2', 'SD345', 'SD345', 1, 0)");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 選択区分) VALUES ('1', 'Fc21', 'Fc21', 1)");
    for (const char* m : {"1", "2"})
      for (int d : {10, 13, 16}) {
        db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES (?, ?, ?)", {platform::db::val(m), platform::db::val(d), platform::db::val(d * 0.07)});
        db.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES (?, ?, 0.2)", {platform::db::val(m), platform::db::val(d)});
        db.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES (?, ?, 3)", {platform::db::val(m), platform::db::val(d)});
      }
    db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('1', 10, '1'), ('1', 16, '2')");
    db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 径大, 鉄筋大, 減分コンクリート２, 減分型枠開口, 減分型枠接続, 減分鉄筋) "
            "VALUES (1, 13, 6, 16, 7, 0.5, 0.5, 0.1, 0.5)");
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, 物件概要) VALUES (1, 0, 1)");
  }
};

TEST_F(OutlinePdf, HeaderMaterialsDiametersAndRules) { printAndCheck("物件概要.pdf", 7, "outline"); }

}  // namespace
}  // namespace tests::reports
