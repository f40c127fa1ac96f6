#pragma once
// The wall project of the golden dumps: storeys F and 1 to 5, an RC wall over three storeys
// with a haunch, a high part, a free left end and three openings (one too small to deduct), a
// half-precast wall with face kinds, three openings (one notched, one round) and an end at a
// column over two storeys, a full-precast wall and a basement wall; every quantity measured,
// reveal and stop formwork on; the body bars of the two cast walls.
#include <string>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace tests {

inline void fillWallProject(platform::db::Connection& db) {
  using platform::db::Value;
  using platform::numeric::Currency;
  auto money = [](const char* t) { return Value(Currency::parse(t)); };
  auto text = [](const char* t) { return Value(std::string(t)); };
  auto whole = [](std::int64_t v) { return Value(v); };
  auto tx = db.begin();
  for (int k = 1; k <= 6; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, 大梁記号寸法) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B', '700')",
            {whole(k), std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 壁止め型枠算出, 鉄筋小数区分) VALUES (1, 0, 1, 0)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分コンクリート２, 減分型枠開口) VALUES (1, 16, 4.5, 6.0, 0.5, 0.5)");
  db.exec("DELETE FROM 壁基準");
  db.exec("INSERT INTO 壁基準 (キー, 開口部型枠計測) VALUES (1, 1)");
  db.exec("DELETE FROM 部位名称");
  for (int code = 1; code <= 15; ++code)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)", {whole(code), "E" + std::to_string(code)});
  db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁成) VALUES (7, 4, 'G1', 0.8)");

  auto wall = db.prepare("INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 厚, 記号印刷, 集計部位コード, "
                         "壁種別コード, PC厚) VALUES (10, ?1, ?2, 'A', '1', ?3, ' ', 10, ?4, ?5)");
  for (int k = 2; k <= 4; ++k) {
    wall.bindAll({whole(k), text("W1"), money("0.18"), whole(1), money("0")});
    wall.execute();
  }
  for (int k = 2; k <= 3; ++k) {
    wall.bindAll({whole(k), text("W3"), money("0.2"), whole(3), money("0.06")});
    wall.execute();
  }
  wall.bindAll({whole(2), text("W2"), money("0.15"), whole(2), money("0")});
  wall.execute();
  db.exec("INSERT INTO 地下壁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 厚, 記号印刷, 集計部位コード, 壁種別コード, PC厚) "
          "VALUES (5, 1, 'BW1', 'B', '2', 0.3, ' ', 5, 1, 0)");
  db.exec("INSERT INTO 建具開口リスト (キー, 記号, 建具形状, 寸法Ｗ, 寸法Ｈ) VALUES (1, 'AW1', '  ', '  1000', '  1000'), "
          "(2, 'AW2', '  ', '  1800', '  2000'), (3, 'AW3', '  ', '   500', '   600')");
  db.exec("INSERT INTO 建具開口リスト (キー, 記号, 建具形状, 寸法Ｗ, 寸法Ｈ, 寸法Ａ, 寸法Ｂ) VALUES (4, 'AW4', ' 5', '  1200', '  2000', '   400', '   500'), "
          "(5, 'AW5', '13', '   450', '     0', '     0', '     0')");

  auto row = db.prepare("INSERT INTO 壁拾い (キー, ＳＥＱ, 記号, 階１, 階２, 通り名, 建具記号, 接続上, 接続下, 接続左, 個所, 面数, スパン, 柱巾, "
                        "階高, ハンチ成, ハンチ長さ, 型枠面①, 型枠面②, 地下壁指示, 直下階記号寸法) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
  const Value n;
  const Value rows[][19] = {
      {text("W1"), text("1 "), text("3 "), text("X1"), n, text("G"), n, text("C"), text(" 2"), n, text(" 6000"), text(" 600"), n,
       text("300"), text(" 600"), n, n, n, n},
      {n, n, n, n, text("AW1"), n, n, n, n, n, n, n, n, n, n, n, n, n, n},
      {n, n, n, n, text("AW2"), n, text("F"), n, text(" 2"), n, n, n, n, n, n, n, n, n, n},
      {n, n, n, n, text("AW3"), n, n, n, n, n, n, n, n, n, n, n, n, n, n},
      {text("W3"), text("1 "), text("2 "), text("Y1"), n, n, n, n, n, text(" 2"), text(" 8000"), n, text(" 3000"), n, n, text("2"),
       text("3"), n, n},
      {n, n, n, n, text("AW2"), n, n, n, n, n, n, n, n, n, n, n, n, n, n},
      {n, n, n, n, text("AW4"), n, text("F"), n, n, n, n, n, n, n, n, n, n, n, n},
      {n, n, n, n, text("AW5"), n, n, n, n, n, n, n, n, n, n, n, n, n, n},
      {text("W2"), text("1 "), n, text("Y2"), n, n, n, n, n, n, text(" 4000"), n, n, n, n, n, n, n, n},
      {text("BW1"), text("F "), n, text("X2"), n, n, n, n, n, n, text(" 7000"), n, text(" 3200"), text("200"), text(" 400"), n, n,
       text("B"), text("     500")},
  };
  int key = 0;
  for (const auto& r : rows) {
    ++key;
    std::vector<Value> args{whole(key), std::to_string(key)};
    args.insert(args.end(), r, r + 19);
    row.bindAll(args);
    row.execute();
  }
  // A high part on the RC wall; the half-precast wall meets an RC column at its right end.
  db.exec("UPDATE 壁拾い SET 高所分高さ = ' 1200' WHERE キー = 1");
  db.exec("UPDATE 壁拾い SET 接続右 = 'C', 右取合部位 = 'C', 右取合記号 = 'C1', 型枠右 = '2' WHERE キー = 5");
  db.exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 柱種別コード) VALUES (6, 2, 'C1', 1), (6, 3, 'C1', 1)");
  // Bars: the RC wall double with corner and width-stop bars and welded verticals, the
  // half-precast wall single; anchorage 40d, laps 45d, corner 30d and 35d.
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 10");
  for (int item = 1; item <= 25; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (10, ?1, ?2)", {whole(item), "壁" + std::to_string(item)});
  db.exec("UPDATE 壁基準 SET 普通主定着タイプ = 2, 普通主定着径倍 = 40, 普通主継手タイプ = 2, 普通主継手径倍 = 45, 普通コナ定着タイプ = 2, "
          "普通コナ定着径倍 = 30, 普通コナ継手タイプ = 2, 普通コナ継手径倍 = 35");
  db.exec("UPDATE 壁リスト索引 SET ＳＷＴ = 'W', 縦筋外径１ = 13, 縦筋外材種１ = 'A', 縦筋外ピッチ = 200, 横筋外径１ = 10, 横筋外材種１ = 'A', "
          "横筋外ピッチ = 200, 巾止径 = 10, 巾止材種 = 'A', 巾止ピッチ = 40, コーナー縦径 = 13, コーナー縦材種 = 'A', コーナー縦本数 = 2 "
          "WHERE 記号 = 'W1'");
  db.exec("UPDATE 壁リスト索引 SET ＳＷＴ = 'S', 縦筋外径１ = 10, 縦筋外材種１ = 'A', 縦筋外ピッチ = 250, 横筋外径１ = 10, 横筋外材種１ = 'A', "
          "横筋外ピッチ = 250 WHERE 記号 = 'W3'");
  db.exec("UPDATE 壁拾い SET 溶接縦タイプ = '1' WHERE キー = 1");
  // The openings' bars: above 0.5 m² the cut wall bars are taken off (AW2 under W1 with its
  // horizontal welds); frame and diagonal bars around every opening of W1 and W3 (anchorage
  // 40d, the diagonals 30d); corner wires at AW1 and the shaped AW4.
  db.exec("UPDATE 物件概要６ SET 減分鉄筋 = 0.5");
  db.exec("UPDATE 壁基準 SET 普通開定着縦タイプ = 2, 普通開定着縦径倍 = 40, 普通開定着横タイプ = 2, 普通開定着横径倍 = 40, "
          "普通開定着斜タイプ = 2, 普通開定着斜径倍 = 30, 普通開口縦タイプ = 0, 普通開口横タイプ = 0");
  db.exec("UPDATE 壁リスト索引 SET 開口縦径 = 13, 開口縦材種 = 'A', 開口縦本数 = 2, 開口横径 = 13, 開口横材種 = 'A', 開口横本数 = 2, "
          "開口斜径 = 10, 開口斜材種 = 'A', 開口斜本数 = 1 WHERE 記号 IN ('W1', 'W3')");
  db.exec("UPDATE 壁拾い SET 溶接横タイプ = '2' WHERE キー = 3");
  db.exec("UPDATE 壁拾い SET ワイヤ１種別 = 'A' WHERE キー IN (2, 7)");
  tx.commit();
}

}  // namespace tests
