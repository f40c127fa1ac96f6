// 部位別基準リスト and プルーフリスト of a small project printed into a PDF without a window, against
// reviewed copies; page images are kept in the build folder.
#include "tests/estimator/output/reports/pdf/batch_pdf.h"

namespace tests::reports {
namespace {

// Two independent fixtures fill a project with typed-in rows, tick one report each in 印刷情報 and
// leave printing and comparing to printAndCheck. The first covers the standards of columns, beams
// and walls, the second the proof list of the input tables. Each calls the base SetUp before
// touching the database, then clears tables so that its own rows are the ones printed.
class StandardsPdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    // 基礎基準, 床基準, ボイド基準, 階段基準 and 雑基準 get no rows afterwards and stay empty.
    for (const char* t : {"基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "ボイド基準", "壁基準", "階段基準", "雑基準", "部位径別継手設定"})
      db.exec(std::string("DELETE FROM ") + t);
    db.exec("INSERT INTO 梁基準 (キー, 継手箇所1, 継手梁長タイプ, 継手梁長, 継手箇所2, 大梁継手箇所1, 大梁継手梁長, 大梁継手箇所2, 大上定着終タイプ, "
            "大上定着終記号, 大下定着終タイプ, 大下定着終径倍, 大上継手タイプ, 大上継手長さ, 最上定着水タイプ, ハンチタイプ, 吊上げタイプ, "
            "腹般定着タイプ, 腹般径, 腹般本数, 腹般成長さ, 巾止般径, 巾止般ピッチ, 二受般径, 二受般ピッチ, 二段受本数, ST般外形式, ST般外径, "
            "ST般外ピッチ, スパイラル継手タイプ, 柱巾G) VALUES (1, 1, 0, 5.5, 1, 1, 6, 1, 1, '2', 2, 40, 3, 1.2, 2, 1, 2, 4, '10', '2', '600', "
            "'10', '1000', '13', '100', 2, 'A', '13', '200', 3, 1)");
    // 梁基準 needs this companion row: with a row in 梁基準 and none in 梁基準２ the standards list cannot
    // be made and the run ends.
    db.exec("INSERT INTO 梁基準２ (キー, 継手梁長2, 継手箇所3, 片持大梁上端鉄筋長１, 片持大梁上端鉄筋長２, 縦補強1判断基準S, 縦補強1判断基準E, "
            "縦補強1本数, 縦補強１ピッチ, 縦補強2ピッチ, 縦補強２ＳＴＰフラグ, プレ一般終上タイプ, プレ一般終上径倍) "
            "VALUES (1, 12, 2, 1, 3, 0.5, 1.5, '0', '200', '150', 1, 2, 25)");
    db.exec("INSERT INTO 柱基準 (キー, 定着タイプ, 定着記号, 最下異タイプ, 最下異径倍, 継手タイプ, 継手長さ, 継手位置長さ, 余長丸タイプ, 余長丸径倍, "
            "柱頭柱脚タイプ, プレ柱最上係数1, プレ柱最上係数2, プレ柱最上係数3, プレ柱中間係数1) VALUES (1, 1, '2', 2, 35, 3, 1.2, 0.5, 2, 40, 2, 20, 3, 4, 10)");
    // Elements 6 and 7 each change joint type between two diameters, for example 19 with type 0
    // and 25 with type 1 for element 6.
    db.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, 19, 0), (6, 25, 1)");
    db.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (7, 19, 0), (7, 22, 1), (3, 22, 2), (8, 13, 0)");
    db.exec("INSERT INTO 壁基準 (キー, 継手箇所1, 普通主定着タイプ, 普通主定着記号, 縦主筋計算タイプ, 巾止径, 巾止ピッチ, 本数割付タイプ, 本数算出タイプ, "
            "かんざし定着タイプ, かんざし定着かつ径倍, かんざし定着かつ長さ, CRB1タイプ, CRB1径, 床補強ピッチ) "
            "VALUES (1, 1, 1, '2', 0, '10', '045', 1, 0, 4, 30, 0.5, 2, 13, 200)");
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, 部位別基準) VALUES (1, 0, 1)");
  }
};

TEST_F(StandardsPdf, ColumnBeamAndWallPages) { printAndCheck("部位別基準リスト.pdf", 4, "standards"); }

class ProofPdf : public BatchPdf {
 protected:
  void SetUp() override {
    BatchPdf::SetUp();
    db.exec("DELETE FROM 階基準");
    for (int i = 1; i <= 3; ++i)
      db.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?, ?, 'A5', ?, ?, '3.50')",
              {platform::db::val(i), platform::db::val(std::to_string(i)), platform::db::val(std::to_string(i)), platform::db::val(std::to_string(i))});
    // A column mark prints as two lines: 区分Ｃ１ with 記号 on the first, 区分Ｃ２ with 参照記号 and 主筋３材種 on
    // the second.
    db.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, 断面短辺, 断面長辺, 参照記号, 主筋３材種) "
            "VALUES (1, '10', 'C1', 'C2', 'C1', '1', '3', '600', '600', 'C0', '1')");
    // Refers to the mark C1 and the storeys 1 to 3 entered above, so keep the three inserts in
    // step.
    db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 通り名２, 階１, 階２, 台数) VALUES (1, '20', 'C9', '', 'C1', 'X1', '1', '3', '4')");
    db.exec("INSERT INTO 印刷情報 (キー, 日付有無, プルーフリスト, プルーフリスト範囲) VALUES (1, 0, 1, 0)");
  }
};

// A proof page takes 35 lines; three storeys, one mark and one 柱拾い row stay far below that.
TEST_F(ProofPdf, TablesAsTyped) { printAndCheck("プルーフリスト.pdf", 1, "proof"); }

}  // namespace
}  // namespace tests::reports
