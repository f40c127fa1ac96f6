#pragma once
// The wall-type project of the benchmark and of the golden dump: 11 storeys (F and 1 to 10), a
// double wall WA listed at every storey with two vertical diameters, width-stop, opening and
// corner bars, and WZ lines of 8 rows over two storeys each: the header, the wall, an opening of
// the opening list and one by size (with welds, wires and opening bars), the last opening's bars,
// a horizontal and a vertical correction and corner bars. The headers take turns at the end
// types, the member below (wall, footing, foundation girder, a depth) and the slab above (a size
// or the storey's slab). Every quantity measured.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace bench {

constexpr int kWallTypeStoreys = 11;  // F and 1 to 10
constexpr int kWallTypeRowsPerLine = 8;

inline void fillWallTypeProject(platform::db::Connection& db, int lines) {
  using platform::db::Value;
  auto tx = db.begin();
  for (int k = 1; k <= kWallTypeStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, スラブ記号) "
            "VALUES (?1, ?2, ?3, ?3, ' 2800', 'A', 'B', 'S1      ')",
            {std::int64_t{k}, std::string(4 - std::to_string(k).size(), ' ') + std::to_string(k),
             k == 1 ? std::string("F ") : std::to_string(k - 1) + (k - 1 < 10 ? " " : "")});
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 10");
  for (int item = 1; item <= 25; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (10, ?1, ?2)", {std::int64_t{item}, "壁" + std::to_string(item)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 鉄筋小数区分) VALUES (1, 0, 0)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分コンクリート２, 減分型枠開口, 減分型枠接続, 減分鉄筋) "
          "VALUES (1, 16, 4.5, 6.0, 0.5, 0.5, 0.4, 0.5)");
  db.exec("DELETE FROM 壁基準");
  db.exec("INSERT INTO 壁基準 (キー, 開口部型枠計測, 小口型枠計測, 本数割付タイプ, 本数算出タイプ, "
          "普通主定着タイプ, 普通主定着径倍, 普通主継手タイプ, 普通主継手径倍, 普通開定着縦タイプ, 普通開定着縦径倍, "
          "普通開定着横タイプ, 普通開定着横長さ, 普通開定着斜タイプ, 普通開定着斜径倍, 普通コナ定着タイプ, 普通コナ定着径倍, "
          "普通コナ継手タイプ, 普通コナ継手径倍, かんざし定着タイプ, かんざし定着かつ径倍, かんざし定着かつ長さ, "
          "縦補強最下定着タイプ, 縦補強最下定着長さ) "
          "VALUES (1, 1, 0, 0, 0, 2, 40, 2, 45, 2, 35, 3, 0.4, 2, 30, 2, 40, 2, 45, 4, 25, 0.3, 3, 0.3)");
  db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 断面高さ１) VALUES (1, 1, 'F1      ', 1.0)");
  db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁成) VALUES (3, 1, 'FG1     ', 1.2)");
  db.exec("INSERT INTO 床資料計算 (部位コード, 記号, 階コード１, 階コード２, コンクリート厚) VALUES (9, 'S1', 1, 11, 0.15)");
  db.exec("INSERT INTO 建具開口リスト (キー, 記号, 寸法Ｗ, 寸法Ｈ) VALUES (1, 'AW1', '  1200', '  2000')");
  auto wall = db.prepare(
      "INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 耐力壁指示, ＳＷＴ, 厚, 記号印刷, 集計部位コード, "
      "縦筋外材種１, 縦筋外径１, 縦筋外材種２, 縦筋外径２, 縦筋外ピッチ, 縦筋内材種１, 縦筋内径１, 縦筋内ピッチ, "
      "横筋外材種１, 横筋外径１, 横筋外ピッチ, 巾止材種, 巾止径, 巾止ピッチ, 開口縦材種, 開口縦径, 開口縦本数, 開口横材種, 開口横径, "
      "開口横本数, 開口斜材種, 開口斜径, 開口斜本数, コーナー縦材種, コーナー縦径, コーナー縦本数, コーナー上材種, コーナー上径, コーナー上本数) "
      "VALUES (10, ?1, 'WA', 'A', '1', ' ', 'W', 0.18, ' ', 10, '1', 10, '1', 13, 200, '1', 10, 250, '1', 10, 200, '1', 10, 90, "
      "'1', 13, 2, '1', 13, 2, '1', 13, 1, '1', 13, 2, '1', 13, 2)");
  for (int k = 1; k <= kWallTypeStoreys; ++k) {
    wall.bindAll({std::int64_t{k}});
    wall.execute();
  }
  auto row = db.prepare(
      "INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 通り名, 階１, 階２, 記号, 建具記号, 通り倍数, 個所, 補正指示, 左端部タイプ, 左端部寸法, "
      "スパン, 右端部タイプ, 右端部寸法, 階高, 直上接続指示, 直上接続部位, 直上接続記号寸法, 直上接続取合, 直下接続部位, 直下接続記号寸法, "
      "形状, 計算指示, 材種, 径, 長さ, 定着長さ, 継手長さ, 継手個所, ピッチ, 本数, ワイヤー種別１, ワイヤー個所１, 溶接縦筋, 溶接横筋, "
      "左端部小口型枠種別, ＩＤ, 躯体区分) VALUES (?1, ?2, 'WZ', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
      "?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40)");
  int key = 0;
  const Value n;
  auto t = [](const char* s) { return Value(std::string(s)); };
  // Columns 3 to 40 in the order of the statement; Null where a row leaves a field.
  auto add = [&](std::vector<Value> v) {
    ++key;
    v.resize(38);
    std::vector<Value> args{std::int64_t{key}, std::string(4 - std::to_string(key % 10000).size(), ' ') + std::to_string(key % 10000)};
    args.insert(args.end(), v.begin(), v.end());
    row.bindAll(args);
    row.execute();
  };
  auto storey = [](int k) { return Value(k == 1 ? std::string("F ") : std::to_string(k - 1) + (k - 1 < 10 ? " " : "")); };
  for (int l = 0; l < lines; ++l) {
    const int first = 2 + l % (kWallTypeStoreys - 2);
    const char* rightType[] = {"F", "L", "T"};
    const char* below[] = {"W ", "F ", "FG", "  "};
    const char* belowMark[] = {"        ", "F1      ", "FG1     ", "     300"};
    const char* aboveMark[] = {"     150", "        "};
    // header: Ｔ 通り名 階１ 階２ 記号 建具記号 通り倍数 個所 補正指示 左端部タイプ 左端部寸法 スパン 右端部タイプ 右端部寸法 階高
    // 直上接続指示 直上接続部位 直上接続記号寸法 直上接続取合 直下接続部位 直下接続記号寸法 … 左端部小口型枠種別 ＩＤ 躯体区分
    std::vector<Value> h{t("T"), Value("Y" + std::to_string(l % 50)), storey(first), storey(first + 1), n, n,
                         t(l % 3 == 0 ? " 2" : "  "), n, n, t("T"), t(" 150"), t(" 5400"), t(rightType[l % 3]), t(" 300"),
                         t(l % 2 ? " 2900" : "     "), t("W"), t("S"), t(aboveMark[l % 2]), t(" "), t(below[l % 4]),
                         t(belowMark[l % 4])};
    h.resize(35);
    h.push_back(t("2"));
    h.push_back(t("00012"));
    h.push_back(t(" 1"));
    add(h);
    // Element rows: 記号 is the 5th value, 建具記号 the 6th, 個所 the 8th, 補正指示 the 9th, スパン the 12th, 階高 the 15th,
    // 直下接続部位 the 20th, 形状 … 溶接横筋 the 22nd to the 35th.
    auto element = [&](std::vector<std::pair<int, Value>> fields) {
      std::vector<Value> v(38);
      v[0] = t(" ");
      for (auto& [i, value] : fields) v[static_cast<std::size_t>(i - 1)] = value;
      add(v);
    };
    element({{5, t("WA")}, {34, t(l % 2 ? "2" : " ")}});
    element({{6, t("AW1")}, {8, t(" 1")}, {22, t("V")}, {23, t("2")}, {35, t("1")}, {32, t("1")}, {33, t("2")}});
    element({{9, t("-")}, {12, t("  900")}, {15, t(" 1800")}, {8, t(" 2")}, {20, t("D ")}, {22, t("C")}, {23, t("1")}});
    element({{22, t("N")}, {23, t("1")}, {32, t("2")}, {33, t("1")}});
    element({{9, t("C")}, {12, t(" 1500")}, {15, t(" 1200")}, {22, t("H")}, {23, t(" ")}, {25, t("13")}, {30, t("150")}});
    element({{9, t("V")}, {12, t(" 1500")}, {15, t(" 2800")}, {22, t("U")}, {23, t("U")}});
    element({{9, t("R")}, {22, t("V")}, {23, t("1")}});
  }
  tx.commit();
}

}  // namespace bench
