/*
 * Fills empty project databases with synthetic input for the calculation: storeys, settings, list
 * index rows that describe marks, and take-off rows that use them. Each fill function derives its
 * rows from loop counters and its arguments alone, so the same arguments give the same rows. It
 * writes the storeys and settings first, then the lists and the take-off, all inside one
 * transaction that it commits itself. List rows name a storey by its code and take-off rows by its
 * name, so the two must be kept in step. measureFloorBars is the exception: it only changes a
 * project that fillFloorOneByOneProject has already filled, and opens no transaction.
 */
#pragma once
// The projects of the calculation benchmarks, also the golden-dump projects of the calculation
// tests (at a few marks): 30 storeys (F and 1 to 30) and the element's settings, list index rows
// and take-off rows written directly. Each fills a project holding the template's empty tables.
#include <string>
#include <utility>

#include "platform/db/connection.h"

namespace bench {

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;

// Storey code k has the name k - 1, and code 1 the name F, so code 31 is storey 30. Some users
// hold the end of this range as a literal: fillColumnProject writes "30" as the last storey, and
// fillMiscDataProject reaches code 30 through m % 20. Change those together with this value.
constexpr int kCalcStoreys = 31;  // F and 1 to 30
// Besides the rows of a line, this decides which mark each span takes in fillBeamProject, where
// span s of line l takes mark 1 + (l * 4 + s) % 40.
constexpr int kBeamSpans = 4;
constexpr int kBeamLineStoreys = 5;

// Total lengths, slab deductions, every quantity measured, stock lengths 4.5 and 6.0 above D16.
inline void columnConditions(Connection& db) {
  // Emptying the table first leaves exactly one settings row, whatever the project held before.
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 鉄筋小数区分) VALUES (1, 0, 2, 0)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  // The stock lengths the main bars are jointed by (a stock length of 0 fails the step).
  db.exec("DELETE FROM 物件概要６");
  // The D25 main bars of fillColumnProject lie above the bound of 16 and its D10 hoops below it.
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
}

// Column marks C1… with 12 D25 main bars and hoops on every storey, one take-off line each from F
// to 30 (every fourth with a high-place height).
inline void fillColumnProject(Connection& db, int marks) {
  // Everything up to the commit at the end is one transaction, so the many inserts cost one commit
  // and not one each.
  auto tx = db.begin();
  for (int k = 1; k <= kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, 大梁記号寸法, スラブ記号) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B', '800', 'S1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  columnConditions(db);
  // Only the storey and the mark vary. The hoop columns are left out here and filled for all rows
  // at once by the update prepared next.
  auto index = db.prepare("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 形状コード, 断面短辺, 断面長辺, "
                          "主筋１材種, 主筋１径, 主筋１本数, 記号印刷, 集計部位コード, 柱種別コード) "
                          "VALUES (6, ?1, ?2, 'A', '1', ' ', 0.6, 0.8, '2', 25, 12, ' ', 6, 1)");
  auto hoops = db.prepare("UPDATE 柱リスト索引 SET フープ一般タイプ = 'D', フープ一般材種 = '2', フープ一般径 = 10, フープ一般ピッチ = 100, "
                          "フープ仕口タイプ = 'A', フープ仕口材種 = '2', フープ仕口径 = 10, フープ仕口ピッチ = 150");
  auto takeoff = db.prepare("INSERT INTO 柱拾い (キー, ＳＥＱ, Ｔ, 記号, 通り名２, 階１, 階２, 台数, 基礎高, 高所分高さ) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  // The key runs on across the marks, two rows a mark: mark m has its heading under 2m - 1 and its
  // line under 2m.
  int key = 0;
  for (int m = 1; m <= marks; ++m) {
    const std::string mark = "C" + std::to_string(m);
    // A list row is needed for each storey the take-off line spans, F to 30, so 3 marks make 93
    // index rows.
    for (int k = 1; k <= kCalcStoreys; ++k) {
      index.bindAll({std::int64_t{k}, mark});
      index.execute();
    }
    ++key;
    // The heading row carries the grid names and the count, and leaves the storeys null. ＳＥＱ is
    // kept to four digits by the remainder: key 10000 gives "0" and 10001 gives "1" again, so in a
    // large project only キー tells the rows apart.
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string("T"), "X" + std::to_string(m), std::string("Y1"), Value(),
                     Value(), std::string(" 2"), Value(), Value()});
    takeoff.execute();
    ++key;
    // The line itself names the mark and its storeys but leaves the count null, which stands only
    // on the heading before it. Marks 4, 8, 12 and so on get the high-place height, the others an
    // empty text.
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string(" "), mark, Value(), std::string("F"),
                     std::string("30"), Value(), std::string(" 500"), std::string(m % 4 == 0 ? " 1500" : "")});
    takeoff.execute();
  }
  // This must come after the loop: the update has no WHERE and reaches only rows already inserted,
  // so run earlier it would change nothing.
  hoops.execute();
  // This clears the names of all parts, not only of part code 6, which the inserts then fill again
  // with fifteen distinct names.
  db.exec("DELETE FROM 計算書鉄筋名称");
  for (int item = 1; item <= 15; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (6, ?1, ?2)", {std::int64_t{item}, "柱" + std::to_string(item)});
  tx.commit();
}

// Girder lines of 4 spans over 5 storeys, every fourth section half precast, every third span with
// a haunched left end; with bars: two layers of main bars, web bars, stirrups, width-stop bars and
// second-layer supports (without: concrete and formwork only).
inline void fillBeamProject(Connection& db, int lines, bool bars) {
  auto tx = db.begin();
  for (int k = 1; k <= kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, スラブ記号) VALUES (?1, ?2, ?3, ?3, ' 3500', 'S1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 床計算, 基礎梁ハンチ長フラグ, 鉄筋小数区分) VALUES (1, 2, 1, 0)");
  db.exec("DELETE FROM 物件概要２");
  // The switch follows the bars argument, so that it agrees with the list rows below, which
  // without bars have no bar columns filled.
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars ? 1 : 0}});
  // Unlike 計算情報 and 物件概要２ above, these tables are not emptied first. The fill relies on them being
  // empty, so it is not meant to run twice on one project.
  if (bars) {
    db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 5.5)");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('1', 1)");
    // The type of each group goes with the value that is filled beside it: S1 has type 2 and a
    // diameter multiple of 35, S2 has type 3 and a length of 0.45. S3 and S4 stay 0 throughout.
    db.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S1タイプ, S1径倍, S1長さ, S1かつ径倍, S1かつ長さ, S2タイプ, S2径倍, "
            "S2長さ, S2かつ径倍, S2かつ長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, S4かつ径倍, "
            "S4かつ長さ) VALUES ('A', '1', 2, 35, 0, 0, 0, 3, 0, 0.45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    db.exec("INSERT INTO 梁基準 (キー, 大上定着終タイプ, 大上定着終径倍, 大上定着水タイプ, 大上定着水径倍, 大下定着終タイプ, 大下定着終径倍, "
            "大下定着水タイプ, 大下定着水径倍, 大上継手タイプ, 大上継手径倍, 大下継手タイプ, 大下継手径倍, 大上余長1異タイプ, "
            "大上余長1異径倍, 大下余長1異タイプ, 大下余長1異径倍, 腹般定着タイプ, 腹般定着径倍, 吊上げタイプ, 二段受本数) "
            "VALUES (1, 1, '1', 2, 40, 2, 25, 2, 25, 2, 40, 2, 40, 2, 15, 2, 15, 2, 35, 3, 2)");
    db.exec("INSERT INTO 梁基準２ (キー) VALUES (1)");
    for (int i = 1; i <= 38; ++i)
      db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (7, ?1, ?2, ?2)",
              {std::int64_t{i}, "N" + std::to_string(i)});
  }
  // Both statements take the same three parameters in the same order, so the loop below binds
  // either one without knowing which it has. A new parameter must go into both.
  auto index = db.prepare(bars ?
      "INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 梁巾, 梁成, ハンチ長, ハンチ成, 梁種別コード, "
      "トップコン厚, 主筋１材種, 主筋１径, 主筋１外端上１, 主筋１中央上１, 主筋１内端上１, 主筋１外端下１, 主筋１中央下１, 主筋１内端下１, "
      "主筋１外端上２, 主筋１内端上２, 腹筋１材種, 腹筋１径, 腹筋１本数, 巾止材種, 巾止径, 巾止本数, 巾止ピッチ, 二段受材種, 二段受径, "
      "二段受ピッチ, スター外端材種, スター外端径, スター外端形式, スター外端本数, スター外端ピッチ, スター中央材種, スター中央径, "
      "スター中央形式, スター中央本数, スター中央ピッチ, スター内端材種, スター内端径, スター内端形式, スター内端本数, スター内端ピッチ) "
      "VALUES (7, ?1, ?2, 'A', '1', 0.35, 0.7, 1, 0.2, ?3, 150, '1', 25, 4, 2, 4, 3, 3, 3, 2, 2, '1', 13, 2, '1', 10, 1, 1000, "
      "'1', 25, 1000, '1', 10, 1, 2, 100, '1', 10, 1, 2, 200, '1', 10, 1, 2, 100)" :
      "INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 梁巾, 梁成, ハンチ長, ハンチ成, 梁種別コード, "
      "トップコン厚) VALUES (7, ?1, ?2, 'A', '1', 0.35, 0.7, 1, 0.2, ?3, 150)");
  // The list always holds 40 marks on 31 storeys, 1240 rows, however many lines are asked for. Ten
  // lines of four spans use each mark once, and the eleventh starts again at mark 1.
  for (int m = 1; m <= 40; ++m)
    for (int k = 1; k <= kCalcStoreys; ++k) {
      // Since a line takes four consecutive marks and starts just after a multiple of four, the
      // marks with kind 3 (4, 8, up to 40) always fall on the last span of a line.
      index.bindAll({std::int64_t{k}, std::to_string(m), std::int64_t{m % 4 == 0 ? 3 : 1}});
      index.execute();
    }
  auto takeoff = db.prepare("INSERT INTO 梁拾い (キー, ＳＥＱ, Ｔ, 部位, 記号, 階１, 階２, スパン長, 梁間柱巾記号寸法, 端部タイプ左) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  int key = 0;
  for (int l = 0; l < lines; ++l) {
    const int first = 2 + l % (kCalcStoreys - kBeamLineStoreys - 1);
    ++key;
    // The heading row alone holds the storeys, the span length and the column width. The span rows
    // after it leave them null, so they must follow it directly in key order.
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string("T"), std::string("X"), std::to_string(l + 1),
                     std::to_string(first - 1), std::to_string(first + kBeamLineStoreys - 2), std::string(" 6000"), std::string("600"),
                     Value()});
    takeoff.execute();
    for (int s = 0; s < kBeamSpans; ++s) {
      ++key;
      // The count for the haunch starts again with each line: s % 3 == 0 holds for s = 0 and s =
      // 3, so the first and the last span get "B" and the two between them a blank.
      takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string(" "), std::string("G "),
                       std::to_string(1 + (l * kBeamSpans + s) % 40), Value(), Value(), Value(), Value(),
                       std::string(s % 3 == 0 ? "B" : " ")});
      takeoff.execute();
    }
  }
  tx.commit();
}

namespace calc_projects {
// Dimensions are given as decimal text so that a value such as 0.1833 never passes through a
// double on its way to the bind.
inline Value money(const char* text) { return Currency::parse(text); }
// A literal becomes a std::string before it becomes a Value, which the fills above spell out as
// std::string("T"). The pointer must not be null; a null column is bound as Value() instead.
inline Value text(const std::string& s) { return s; }
// Widens the int counters, so that the calls need no std::int64_t{...} around each of them.
inline Value whole(std::int64_t v) { return v; }
}  // namespace calc_projects

// Footings K1… (standard and A–F shapes) and foundation beams FG1… (G–J, ends C–F) with bars.
inline void fillFoundationProject(Connection& db, int footings, int beams) {
  using namespace calc_projects;
  auto tx = db.begin();
  for (int k = 1; k <= kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, ベース筋外周部余長フラグ, 鉄筋小数区分) VALUES (1, 0, 1, 0)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大, 減分型枠接続) VALUES (1, 16, 19, 6, 12, 0.1)");
  db.exec("DELETE FROM 基礎基準");
  db.exec("INSERT INTO 基礎基準 (キー, ベース継手タイプ, ベース継手径倍, ベース梁下定着タイプ, ベース梁下定着径倍, ハカマ継手タイプ, "
          "ハカマ継手径倍, 地中梁上定着タイプ, 地中梁上定着径倍, 地中梁上継手タイプ, 地中梁上継手径倍, 梁腹筋定着タイプ, 梁腹筋定着長さ, "
          "梁腹筋継手タイプ, 梁腹筋継手長さ, 巾止継手タイプ, 巾止継手径倍, ベースフックタイプ, ベースフック立上り, ハカマ補強タイプ, "
          "勾配1, 勾配2, コーナー定着1, コーナー定着2) "
          "VALUES (1, 2, 40, 2, 35, 2, 40, 2, 35, 2, 40, 3, 0.3, 3, 0.4, 2, 30, 1, 1, 1, 3, 10, '400', ' 100')");
  db.exec("DELETE FROM 物件フック１８０");
  // The hook length is the diameter over a hundred: D16 gets 0.16 and D25 gets 0.25. Both sides
  // are Currency, since an integer division would give 0. The D10 and D13 bars of the list below
  // have no row here.
  for (int d : {16, 19, 22, 25}) db.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('D', ?1, ?2)", {std::int64_t{d}, Currency::fromInt(d) / Currency::fromInt(100)});
  db.exec("DELETE FROM 部位名称");
  // The code is bound once and used twice, as the part code and as its SEQ, so the parts sort in
  // the order of their codes.
  for (int code = 1; code <= 15; ++code)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)", {std::int64_t{code}, "E" + std::to_string(code)});
  // Only the names of part code 1 are replaced; those of other parts stay.
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 1");
  for (int item = 1; item <= 16; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (1, ?1, ?2)", {std::int64_t{item}, "基礎" + std::to_string(item)});

  // Footings and beams share this statement. The nine parameters are the storey, the mark, the
  // shape and six sizes, and all bars are constants, so a beam gets the same bar columns as a
  // footing and differs only by shape and sizes.
  auto index = db.prepare(
      "INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, "
      "断面短辺２, 断面長辺２, 断面高さ２, 断面高さ３, ベース１短辺材種１, ベース１短辺径１, ベース１短辺材種２, ベース１短辺径２, "
      "ベース１短辺ピッチ, ベース１長辺材種１, ベース１長辺径１, ベース１長辺ピッチ, ベース２短辺材種１, ベース２短辺径１, ベース２短辺ピッチ, "
      "ベース２長辺材種１, ベース２長辺径１, ベース２長辺ピッチ, ベース１斜筋材種, ベース１斜筋径, ベース１斜筋本数, ハカマ短辺材種, "
      "ハカマ短辺径, ハカマ短辺ピッチ, ハカマ長辺材種, ハカマ長辺径, ハカマ長辺ピッチ, 他１材種, 他１径, 他１長さ, 他１本数, 他２材種, "
      "他２径, 他２長さ, 他２本数, 巾止１材種, 巾止１径, 巾止１ピッチ, 巾止２材種, 巾止２径, 巾止２ピッチ, 端部ベースタイプ, "
      "端部ベース径倍, 外周余長１, 外周余長２, コーナー材種, コーナー径, 記号印刷, 集計部位コード) "
      "VALUES (1, ?1, ?2, 'A', '1', ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 'D', 19, 'D', 16, 200, 'D', 19, 200, 'D', 16, 250, 'D', 16, 250, "
      "'D', 13, 2, 'D', 13, 200, 'D', 13, 200, 'D', 22, 5.5, 4, 'D', 13, 5.5, 4, 'D', 10, 300, 'D', 10, 300, 2, 10, ' 40D', 0.05, "
      "'D', 13, ' ', 1)");
  auto takeoff = db.prepare(
      "INSERT INTO 基礎拾い (キー, ＳＥＱ, 記号, 階, 通り名, 台数, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, 右端部記号寸法) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  // Indexed by m % 7, so the blank standard shape falls on marks 7, 14, 21 and so on, and K1
  // starts with A.
  static const char* const kFootings[] = {" ", "A", "B", "C", "D", "E", "F"};
  static const char* const kBeams[] = {"G", "H", "I", "J"};
  static const char* const kEnds[] = {"C", "D", "E", "F"};
  int key = 0;
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  for (int m = 1; m <= footings; ++m) {
    // The marks are dealt out over the storeys in turn: K1 is on code 2 (storey 1), K30 on code 31
    // (storey 30) and K31 on code 1 (F). Each mark has a list row on that one storey only, so the
    // take-off row must use the same storey.
    const int storey = 1 + m % kCalcStoreys;
    const std::string mark = "K" + std::to_string(m);
    const char* shape = kFootings[m % 7];
    // Only a standard shape with an even number is sloped, which leaves every fourteenth mark: K7
    // is plain, K14 sloped. The slope shows in the sizes, with a smaller second section of 0.6 by
    // 0.8 and a second height of 0.3 in place of 0.
    const bool sloped = shape[0] == ' ' && m % 2 == 0;
    index.bindAll({whole(storey), mark, text(shape), money("2.4"), money("3.0"), money("0.9"), money(sloped ? "0.6" : "1.0"),
                   money(sloped ? "0.8" : "1.2"), money(sloped ? "0.3" : "0")});
    index.execute();
    ++key;
    takeoff.bindAll({whole(key), std::to_string(key % 10000), mark, storeyName(storey), "X" + std::to_string(m % 20),
                     text(m % 3 == 0 ? "  2" : "  1"), Value(), Value(), Value(), Value(), Value()});
    takeoff.execute();
  }
  for (int b = 1; b <= beams; ++b) {
    const int storey = 1 + b % kCalcStoreys;
    const std::string mark = "FG" + std::to_string(b);
    index.bindAll({whole(storey), mark, text(kBeams[b % 4]), money("1.2"), money("0.15"), money("1.0"), money("0.45"), money("0"),
                   money("0.6")});
    index.execute();
    // Each beam meets the footings of its storey at its C, D and E ends.
    const std::string meets = "K" + std::to_string(storey + kCalcStoreys * (b % 5) + 1 <= footings ? storey + kCalcStoreys * (b % 5) + 1 : 1);
    const char* left = kEnds[b % 4];
    const char* right = kEnds[(b / 4) % 4];
    ++key;
    // What the dimension column holds depends on the end type: an F end takes a length, 300 on the
    // left and 450 on the right, while C, D and E ends take the mark of a footing.
    takeoff.bindAll({whole(key), std::to_string(key % 10000), mark, storeyName(storey), "Y" + std::to_string(b % 20),
                     text(b % 5 == 0 ? "  2" : "  1"), text(left), text(left[0] == 'F' ? "     300" : meets), text(" 6000"),
                     text(right), text(right[0] == 'F' ? "     450" : meets)});
    takeoff.execute();
  }
  tx.commit();
}

// Slab marks S1…S50 (RC, 0.15 thick, mesh, a box haunch on the short side) over every storey,
// beams G1… of 0.3 on every storey (every other one steel) making up `beamRows`, and `records`
// S7 records over two storeys each: a piece on a beam, a piece of two with a free edge, a piece
// with work at height and an opening. After them `voids` records of the void slabs V1…V10 (0.3
// voids) and `mats` records of the mat slabs T1…T10 (RC, 0.5 thick), pieces alike.
inline void fillFloorOneByOneProject(Connection& db, int records, int beamRows, int voids = 0, int mats = 0) {
  constexpr int kMarks = 50;
  auto tx = db.begin();
  for (int k = 1; k <= kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  // None of the settings tables is emptied first here, so this fill relies on them holding no
  // rows.
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 鉄筋小数区分) VALUES (1, 0, 3, 0)");
  // Bars are switched off here, as the list rows below have none; measureFloorBars adds them and
  // turns the switch on.
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分型枠開口, 減分鉄筋, 減分コンクリート２) VALUES (1, 16, 4.5, 6, 0.5, 0.5, 0.5)");
  for (const auto& [code, letters] : {std::pair{7, "G"}, std::pair{9, "S"}})
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)", {std::int64_t{code}, std::string(letters)});
  auto beams = db.prepare("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁種別コード) VALUES (7, ?1, ?2, 0.3, ?3)");
  // The added one keeps at least one beam on a storey even when beamRows is 0, and the remainder
  // by perStorey below depends on that. The rows written therefore exceed beamRows by 1 to 31: 100
  // gives 4 a storey, 124 in all.
  const int perStorey = beamRows / kCalcStoreys + 1;
  for (int k = 1; k <= kCalcStoreys; ++k)
    for (int b = 1; b <= perStorey; ++b) {
      beams.bindAll({std::int64_t{k}, "G" + std::to_string(b), std::int64_t{b % 2 ? 5 : 1}});
      beams.execute();
    }
  // The floor list as the run's floor-data build reads it: one index row a mark over every storey.
  auto floor = db.prepare("INSERT INTO 床一般リスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度, 型枠種別, 厚, "
                          "ＳＷＥ, 記号印刷, 集計部位コード, 床種別コード, かかり代, 減厚分, オムニア厚, メッシュ材種, 短辺ハンチ形状, 短辺ハンチ成, "
                          "短辺ハンチ長さ) VALUES (?1, 9, 1, ?2, ?3, 'A', '1', 0.15, ' ', ' ', 9, 1, 0, 0, 0, 4, '2', 0.1, 0.3)");
  // These rows cover the storeys as a range from code 1 to the last, unlike the beam list above
  // with its row for each storey. The keys 1 to 50 also matter later, when measureFloorBars
  // chooses the bar layout by odd and even key.
  for (int m = 1; m <= kMarks; ++m) {
    floor.bindAll({std::int64_t{m}, std::int64_t{kCalcStoreys}, "S" + std::to_string(m)});
    floor.execute();
  }
  constexpr int kOtherMarks = 10;
  if (voids > 0) {
    auto index = db.prepare("INSERT INTO ボイドリスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度, 型枠種別, ボイド厚, "
                            "平均厚, 記号印刷, 集計部位コード) VALUES (?1, 9, 1, ?2, ?3, 'A', '1', 0.3, 0.25, ' ', 9)");
    // Void marks need a second kind of row, one for each storey, giving their class: 10 marks on
    // 31 storeys make 310. The S and T marks get none.
    auto marks = db.prepare("INSERT INTO 記号リスト索引 (部位コード, 階コード, 記号, 区分) VALUES (9, ?1, ?2, 'V1')");
    for (int m = 1; m <= kOtherMarks; ++m) {
      index.bindAll({std::int64_t{m}, std::int64_t{kCalcStoreys}, "V" + std::to_string(m)});
      index.execute();
      for (int k = 1; k <= kCalcStoreys; ++k) {
        marks.bindAll({std::int64_t{k}, "V" + std::to_string(m)});
        marks.execute();
      }
    }
  }
  // The bound becomes 0 when no mat records are asked for. The mats share the table of the S
  // marks, so their keys go on from there, 51 for T1 to 60 for T10.
  for (int m = 1; m <= (mats > 0 ? kOtherMarks : 0); ++m)
    db.exec("INSERT INTO 床一般リスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度, 型枠種別, 厚, ＳＷＥ, 記号印刷, "
            "集計部位コード, 床種別コード, かかり代, 減厚分, オムニア厚) VALUES (?1, 2, 1, ?2, ?3, 'A', '1', 0.5, ' ', ' ', 2, 1, 0, 0, 0)",
            {std::int64_t{kMarks + m}, std::int64_t{kCalcStoreys}, "T" + std::to_string(m)});
  // The parameter numbers do not follow the columns: 部位 is the third column but ?15, the last
  // value bound.
  auto line = db.prepare("INSERT INTO 床１本拾い (キー, ＳＥＱ, 部位, 記号, 階１, 階２, 場所名, 符号, Ｘ方向, Ｙ方向, 個所, Ｘ１部位, Ｘ１寸法記号, "
                         "Ｙ２定着指示, 高所分底Ｘ, 高所分底Ｙ) VALUES (?1, ?2, ?15, ?3, ?4, ?5, 'X1-X2', ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  int key = 0;
  for (int r = 0; r < records + voids + mats; ++r) {
    // Cycles through codes 2 to 30, so that the storey above always exists. Record 0 spans "1" to
    // "2", record 28 "29" to "30", and record 29 starts again.
    const int from = 2 + r % (kCalcStoreys - 2);
    const std::string beam = "G" + std::to_string(1 + r % perStorey);
    // The kinds follow one another in a single count. With 100 records, 20 voids and 10 mats, r
    // from 0 to 99 is a slab, 100 to 119 a void slab and 120 to 129 a mat.
    const bool isVoid = r >= records && r < records + voids, isMat = r >= records + voids;
    const std::string mark = isVoid ? "V" + std::to_string(1 + r % kOtherMarks)
                             : isMat ? "T" + std::to_string(1 + r % kOtherMarks)
                                     : "S" + std::to_string(1 + r % kMarks);
    for (int piece = 0; piece < 4; ++piece) {
      ++key;
      // The mark and the storeys stand only on the first of the four rows. The other three carry
      // nothing that names their record, so the rows must keep consecutive keys.
      const bool first = piece == 0;
      line.bindAll({std::int64_t{key}, std::to_string(key % 10000), first ? mark : std::string(),
                    first ? std::to_string(from - 1) : std::string(), first ? std::to_string(from) : std::string(),
                    std::string(piece == 3 ? "-" : " "), std::string(piece == 3 ? "1000" : "6000"), std::string(piece == 3 ? "1000" : "4500"),
                    std::string(piece == 1 ? " 2" : "  "), std::string(piece == 0 ? "G " : "  "), piece == 0 ? beam : std::string(),
                    std::string(piece == 1 ? "X" : " "), std::string(piece == 2 ? " 6000" : ""), std::string(piece == 2 ? " 4500" : ""),
                    std::string(isMat ? "T" : " ")});
      line.execute();
    }
  }
  tx.commit();
}

// The one-by-one floors of fillFloorOneByOneProject with their bars measured: the detailed
// layout (SWE blank) on odd list rows, the double layer on even ones, support, width-stop and
// haunch diagonal bars; 40d and 25d ends, 40d laps.
inline void measureFloorBars(Connection& db) {
  // Run this after fillFloorOneByOneProject, since most statements here are updates that need its
  // rows. Each statement stands alone unless the caller has begun a transaction, so a failure
  // halfway can leave the bars partly set.
  db.exec("UPDATE 物件概要２ SET 鉄筋計測 = 1");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 9");
  for (int item = 1; item <= 68; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (9, ?1, ?2)", {std::int64_t{item}, "床" + std::to_string(item)});
  // Adds the row only when the table is empty, so that the update after it has a row to change and
  // a second call adds no other.
  db.exec("INSERT INTO 床基準 (キー) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM 床基準)");
  db.exec("UPDATE 床基準 SET ス上定着タイプ = 2, ス上定着径倍 = 40, ス下定着タイプ = 2, ス下定着径倍 = 25, ス上継手タイプ = 2, "
          "ス上継手径倍 = 40, ス下継手タイプ = 2, ス下継手径倍 = 40, 継手床長 = 4.5, 継手箇所1 = 0, 継手箇所2 = 1");
  // With no WHERE this also reaches the mat slabs, which share the table, so they are given the
  // same bars.
  db.exec("UPDATE 床一般リスト索引 SET 短辺上端部材種１ = '1', 短辺上端部径１ = 13, 短辺上端部ピッチ = 100, 短辺上中央材種１ = '1', "
          "短辺上中央径１ = 13, 短辺上中央ピッチ = 200, 短辺下中央材種１ = '1', 短辺下中央径１ = 10, 短辺下中央ピッチ = 200, "
          "長辺上中央材種１ = '1', 長辺上中央径１ = 10, 長辺上中央ピッチ = 250, 長辺下中央材種１ = '1', 長辺下中央径１ = 10, "
          "長辺下中央ピッチ = 250, 受筋有無 = 1, 受筋材種 = '1', 受筋径 = 10, 巾止筋タイプ = 'S', 巾止筋材種 = '1', 巾止筋径 = 10, "
          "巾止筋ピッチ = 400, 短辺ハンチ斜め筋材種１ = '1', 短辺ハンチ斜め筋径１ = 10, 短辺ハンチ斜め筋ピッチ = 0.2");
  // The fill wrote a blank for every row, so odd keys keep it: S1 stays blank and S2 becomes W.
  db.exec("UPDATE 床一般リスト索引 SET ＳＷＥ = 'W' WHERE キー % 2 = 0");
  // The void slabs: D13 @200 across the short top (two bars at Ｂ, Ｅ, Ｈ: whole and end-zone
  // runs), D10 @200 in the short bottom middle strip, D10 @250 along the long top and bottom
  // middle strips, width stops at Ｅ of both directions, hold-down bars; 40d and 25d ends, 40d
  // laps, extra lengths 0.15 and 0.10.
  db.exec("INSERT INTO ボイド基準 (キー) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM ボイド基準)");
  db.exec("UPDATE ボイド基準 SET ボ上定着タイプ = 2, ボ上定着径倍 = 40, ボ下定着タイプ = 2, ボ下定着径倍 = 25, ボ上継手タイプ = 2, "
          "ボ上継手径倍 = 40, ボ下継手タイプ = 2, ボ下継手径倍 = 40, ボ上余長異タイプ = 3, ボ上余長異長さ = 0.15, ボ上余長丸タイプ = 3, "
          "ボ上余長丸長さ = 0.1, ボ下余長異タイプ = 3, ボ下余長異長さ = 0.15, ボ下余長丸タイプ = 3, ボ下余長丸長さ = 0.1");
  std::string set;
  // Appends four assignments for one position. The first call adds 材種１ = '1', 径１ = 13, 本数１ = 1 and
  // ピッチ = 200, each name prefixed with 短辺上端Ａ. Column names cannot be bound as parameters, so they
  // are spliced into the text; pass only fixed names.
  const auto position = [&](const std::string& at, int dia, int count, int pitch) {
    set += (set.empty() ? "" : ", ") + at + "材種１ = '1', " + at + "径１ = " + std::to_string(dia) + ", " + at + "本数１ = " +
           std::to_string(count) + ", " + at + "ピッチ = " + std::to_string(pitch);
  };
  // These are full-width letters because they form part of the column names; plain ASCII letters
  // would name columns that do not match.
  const char* const letters[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
  // The remainder is 1 for x = 1, 4 and 7, which are Ｂ, Ｅ and Ｈ, the positions with two bars.
  for (int x = 0; x < 9; ++x) position(std::string("短辺上端") + letters[x], 13, x % 3 == 1 ? 2 : 1, 200);
  for (const auto& [face, pitch] : {std::pair{"短辺下端", 200}, std::pair{"長辺上端", 250}, std::pair{"長辺下端", 250}})
    for (int x = 3; x < 6; ++x) position(std::string(face) + letters[x], 10, 1, pitch);
  // The text after set begins with a comma, so set must not be empty; the loops above always put
  // 18 positions into it. In a project without void slabs the update changes no row.
  db.exec("UPDATE ボイドリスト索引 SET " + set +
          ", 巾止短辺Ｅ材種 = '1', 巾止短辺Ｅ径 = 10, 巾止短辺Ｅピッチ = 999, 巾止長辺Ｅ材種 = '1', 巾止長辺Ｅ径 = 10, 巾止長辺Ｅピッチ = 500, "
          "おさえ短辺上端材種 = '1', おさえ短辺上端径 = 10, おさえ短辺上端ピッチ = 300, おさえ長辺下端材種 = '1', おさえ長辺下端径 = 13, "
          "おさえ長辺下端ピッチ = 200, Ｌ１上端 = '1200', Ｌ３上端 = 'S/4', 巾止筋長さ = 0.25, ボイド厚 = 0.3");
  // Must follow the update above, which sets 0.25 on every row and would otherwise overwrite the
  // 0. V1 keeps 0.25 and V2 gets 0.
  db.exec("UPDATE ボイドリスト索引 SET 巾止筋長さ = 0 WHERE キー % 2 = 0");
}

// Storeys F and 1 to 30 (concrete A and B), every quantity measured, plain lengths, and the stock
// lengths of bars up to D16 and above.
inline void storeysAndMeasures(Connection& db, const char* small, const char* large) {
  // Runs inside the transaction of the calling fill and commits nothing itself. The three settings
  // tables below are emptied first but 階基準 is not, so a project must not have its storeys yet.
  for (int k = 1; k <= kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 鉄筋小数区分) VALUES (1, 0, 0)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, ?1, ?2)",
          {Currency::parse(small), Currency::parse(large)});
}

// Stairs marks X1… over two storeys each, four flights a mark (plain and L shapes in turn, fixed,
// cantilevered and free edges), every other flight with its landing, with every bar position of
// the list filled somewhere.
inline void fillStairsProject(Connection& db, int marks) {
  using namespace calc_projects;
  auto tx = db.begin();
  storeysAndMeasures(db, "3.5", "6.0");
  db.exec("DELETE FROM 階段基準");
  db.exec("INSERT INTO 階段基準 (キー, 二通上定着タイプ, 二通上定着径倍, 二通上継手タイプ, 二通上継手径倍, 二通下定着タイプ, 二通下定着長さ, "
          "片通上定着タイプ, 片通上定着径倍, 片通下定着タイプ, 片通下定着径倍, 二イナ定着タイプ, 二イナ定着径倍, 片イナ定着タイプ, "
          "片イナ定着長さ, 二段上定着タイプ, 二段上定着径倍, 片段上定着タイプ, 片段上定着径倍, 段斜補強定着タイプ, 段斜補強定着径倍, "
          "段端補強定着タイプ, 段端補強定着径倍, 踊通上定着タイプ, 踊通上定着径倍, 踊通下定着タイプ, 踊通下定着長さ, 踊端補強定着タイプ, "
          "踊端補強定着径倍, 上蓋型枠タイプ, 二イナ定着数, 片イナ定着数) "
          "VALUES (1, 2, 40, 2, 40, 3, 0.3, 2, 40, 2, 35, 2, 30, 3, 0.25, 2, 25, 2, 30, 2, 30, 2, 35, 2, 40, 3, 0.2, 2, 30, 1, 2, 1)");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 11");
  for (int item = 1; item <= 12; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (11, ?1, ?2)", {std::int64_t{item}, "階段" + std::to_string(item)});

  // ?6 is used twice, so a flight and its landing always have the same ＳＷ指示.
  auto index = db.prepare(
      "INSERT INTO 階段リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, リスト指示, 踏面, 蹴上, 厚, ＳＷ指示, 通し筋上径, "
      "通し筋上材種, 通し筋上ピッチ, 通し筋下径, 通し筋下材種, 通し筋下ピッチ, イナズマ１径, イナズマ１材種, イナズマ１ピッチ, 段筋上径１, "
      "段筋上材種１, 段筋上本数, 段筋下径２, 段筋下材種２, 段筋下ピッチ, 縦補強１径, 縦補強１材種, 縦補強１長さ, 縦補強１本数, 斜補強１径, "
      "斜補強１材種, 斜補強１本数, 踊り場厚, 踊り場ＳＷ指示, 短辺上径１, 短辺上材種１, 短辺上径２, 短辺上材種２, 短辺上ピッチ, 短辺下径１, "
      "短辺下材種１, 短辺下ピッチ, 長辺上径１, 長辺上材種１, 長辺上ピッチ, 長辺下径１, 長辺下材種１, 長辺下ピッチ, 記号印刷, 集計部位コード) "
      "VALUES (11, ?1, ?2, 'A', ?3, ?4, 0.26, ?5, 0.15, ?6, 13, 'D', 200, 13, 'D', 200, ?7, 'D', 250, 10, 'D', 2, 10, 'D', 300, 10, 'D', "
      "0.6, 1, 13, 'D', 2, 0.18, ?6, 13, 'D', 10, 'D', 200, 13, 'D', 200, 10, 'D', 250, 10, 'D', 250, ' ', ?8)");
  auto takeoff = db.prepare(
      "INSERT INTO 階段拾い (キー, ＳＥＱ, 記号, 階１, 階２, 場所名, 接続指示, 長さ, 高さ, 巾, 左, 右, 個所, 短辺接続指示, 短辺長さ, "
      "長辺接続指示, 長辺長さ, 止型枠, 踊場個所, ＩＤ, 躯体区分) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
      "?16, ?17, ?18, ?19, ?20, ?21)");
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  int key = 0;
  for (int m = 1; m <= marks; ++m) {
    // The take-off names two storeys, so the list gets rows for just these two. Mark X1 gives from
    // = 3, that is codes 3 and 4, named "2" and "3". The highest value is 30, which leaves code 31
    // for the second storey.
    const int from = 2 + m % (kCalcStoreys - 2);
    const std::string mark = "X" + std::to_string(m);
    for (int s = from; s <= from + 1; ++s) {
      // Different remainders of m vary the columns, so that neighbouring marks differ. A 0 leaves
      // a column without a value in use, as the イナズマ１ diameter on two marks of three. "S" needs m
      // % 4 == 0, so it only comes with the L shape.
      index.bindAll({whole(s), mark, text(m % 5 == 0 ? "0" : "1"), text(m % 2 == 0 ? "L" : " "), money(m % 3 == 0 ? "0.1833" : "0.175"),
                     text(m % 4 == 0 ? "S" : "W"), whole(m % 3 == 1 ? 10 : 0), whole(m % 7 == 0 ? 80 : 0)});
      index.execute();
    }
    for (int f = 0; f < 4; ++f) {
      ++key;
      // Landings belong to the second and fourth flights. Their columns are bound as empty text on
      // the other two, so every row can use the same statement.
      const bool landing = f % 2 == 1;
      // The connection code (m + f) % 3 passes through all three values within a mark and repeats
      // the first on the fourth flight: X1 gets 1, 2, 0, 1.
      takeoff.bindAll({whole(key), std::to_string(key % 10000), text(f == 0 ? mark : ""), text(f == 0 ? storeyName(from) : ""),
                       text(f == 0 ? storeyName(from + 1) : ""), text(f == 0 ? "ST" + std::to_string(m % 9) : ""),
                       text(std::to_string((m + f) % 3)), text(" 3000"), text(f == 3 ? " 1750" : " 1575"), text(" 1200"),
                       text(f == 2 ? " 50" : ""), text(""), text(f == 1 ? " 2" : ""), text(landing ? std::to_string(f % 3) : ""),
                       text(landing ? " 1200" : ""), text(landing ? std::to_string((m + 1) % 3) : ""), text(landing ? " 2400" : ""),
                       text(f == 3 ? "  300" : ""), text(landing && m % 2 == 0 ? " 2" : ""), text(f == 0 ? std::to_string(100 + m) : ""),
                       text(m % 6 == 0 ? " 2" : "")});
      takeoff.execute();
    }
  }
  tx.commit();
}

// Parapet lines P1… of four spans over two storeys each, shapes A to E in turn, their ends meeting
// the next line's parapet, with every bar kind of the list and a row's own bar now and then.
inline void fillParapetProject(Connection& db, int lines) {
  using namespace calc_projects;
  auto tx = db.begin();
  storeysAndMeasures(db, "6.0", "9.0");
  db.exec("DELETE FROM 雑基準");
  db.exec("INSERT INTO 雑基準 (キー, 交差部計算, 接続記号フラグ, 縦筋定着タイプ, 縦筋定着径倍, 縦筋継手タイプ, 縦筋継手径倍, 横筋定着タイプ, "
          "横筋定着径倍, 横筋継手タイプ, 横筋継手径倍, 上部定着タイプ, 上部定着径倍, 下部定着タイプ, 下部定着長さ, アゴ横定着タイプ, "
          "アゴ横定着径倍, アゴ縦定着タイプ, アゴ縦定着径倍, コナ定着タイプ, コナ定着径倍, コーナー補正本数0, コーナー補正本数1, "
          "コーナー補正本数2, 縦フラグ, 横フラグ, アゴ縦フラグ, アゴ横フラグ, コーナー長さタイプ) "
          "VALUES (1, 0, 0, 2, 40, 2, 40, 2, 35, 2, 40, 2, 30, 3, 0.25, 2, 30, 2, 25, 2, 40, 0, 1, 2, 0, 0, 4, 3, 1)");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 14");
  for (int item = 1; item <= 9; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (14, ?1, ?2)", {std::int64_t{item}, "パラ" + std::to_string(item)});
  db.exec("DELETE FROM 物件概要５");
  db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, 'D')");

  static const char* const kShapes[] = {"A", "B", "C", "D", "E"};
  // W stands twice because the inner vertical bar tells the two apart: its diameter is 10 where m
  // % 4 is 3 and 0 where it is 0.
  static const char* const kLayers[] = {"W", "S", "T", "W"};
  auto index = db.prepare(
      "INSERT INTO パラペットリスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 形状コード, 厚, 高さ１, アゴ巾１, アゴ高１, "
      "アゴ巾２, アゴ高２, ＳＷＴ, 縦筋指示, 縦筋外材種１, 縦筋外径１, 縦筋外材種２, 縦筋外径２, 縦筋外ピッチ, 縦筋内材種１, 縦筋内径１, "
      "縦筋内ピッチ, 横筋１材種, 横筋１径, 横筋１本数, 上部１材種, 上部１径, 上部１本数, 下部１材種, 下部１径, 下部１本数, アゴ縦筋材種１, "
      "アゴ縦筋径１, アゴ縦筋材種２, アゴ縦筋径２, アゴ縦筋ピッチ, アゴ縦筋タイプ, アゴ縦筋長さ, アゴ横筋１材種, アゴ横筋１径, アゴ横筋１本数, "
      "コーナー１材種, コーナー１径, コーナー１本数, 定着縦, 定着アゴ縦, 集計部位コード, 記号印刷) "
      "VALUES (14, ?1, ?2, 'A', '1', ?3, 0.15, 0.6, 0.1, 0.15, 0.1, ?4, ?5, ?6, 'D', 13, 'D', ?7, 200, 'D', ?8, 250, 'D', 10, 3, 'D', 13, 1, "
      "'D', 10, 1, 'D', 10, 'D', ?9, 200, ?10, 0, 'D', 10, 2, 'D', 10, 2, ?11, '   ', ?12, ' ')");
  auto takeoff = db.prepare(
      "INSERT INTO パラペット拾い (キー, ＳＥＱ, 記号, 階１, 階２, 通り名, スパン長, 接続記号左, 接続記号右, パラ個所, コーナー個所, 止め型枠, "
      "集計階, 名称, 材種, 径１, 鉄筋符号, 鉄筋長さ, 定着長さ, 継手長さ, 継手箇所, 真数, 個所, ＩＤ, 躯体区分) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)");
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  int key = 0;
  for (int m = 1; m <= lines; ++m) {
    const int from = 2 + m % (kCalcStoreys - 2);
    const std::string mark = "P" + std::to_string(m);
    for (int s = from; s <= from + 1; ++s) {
      index.bindAll({whole(s), mark, text(kShapes[m % 5]), money(m % 3 == 0 ? "0.155" : "0.15"), text(kLayers[m % 4]),
                     text(std::to_string(1 + m % 3)), whole(m % 2 == 0 ? 10 : 0), whole(m % 4 == 3 ? 10 : 0), whole(m % 3 == 0 ? 13 : 0),
                     whole(m % 2 == 0 ? 3 : 1), text(m % 5 == 1 ? "40D" : "   "), whole(m % 7 == 0 ? 10 : 0)});
      index.execute();
    }
    for (int f = 0; f < 4; ++f) {
      ++key;
      // Only the third row of an even line has its own bar. The name, diameter and lengths depend
      // on this flag, while the material also needs m % 4 == 0 and the "-" sign m % 3 == 0.
      const bool own = f == 2 && m % 2 == 0;
      // The spans grow along the line: 3000, 4250, 5500 and 6750. The right connection and the
      // formwork stop are given only on the last row, where the line ends.
      takeoff.bindAll({whole(key), std::to_string(key % 10000), text(f == 0 ? mark : ""), text(f == 0 ? storeyName(from) : ""),
                       text(f == 0 ? storeyName(from + 1) : ""), text(f == 0 ? "Y" + std::to_string(m % 9) : ""),
                       text(std::to_string(3000 + 1250 * f)), text(f == 0 ? "P" + std::to_string(m + 1) : ""),
                       text(f == 3 ? "       0" : ""), text(f == 1 ? " 2" : ""), text(f == 3 ? " 1" : ""), text(f == 3 ? "2" : ""),
                       text(f == 0 && m % 4 == 0 ? storeyName(from) : ""), text(own ? "CB " : ""), text(own && m % 4 == 0 ? "D" : ""),
                       text(own ? "13" : ""), text(own && m % 3 == 0 ? "-" : ""), text(own ? " 250" : ""), text(own ? "40D" : ""),
                       text(own ? "40D" : ""), text(own ? " 10" : ""), text(own ? "  3" : ""), text(own ? " 1" : ""),
                       text(f == 0 ? std::to_string(200 + m) : ""), text("")});
      takeoff.execute();
    }
  }
  tx.commit();
}

// Misc take-off records M1… of four lines over two storeys each, in 雑拾い and (every fifth) in
// 雑拾いＡ: a concrete and formwork line, a bar with anchorage and lap codes, and in turn a
// gas-pressure joint, a weld, a wire tie, a mechanical joint, a welded joint, a slit and a plate;
// every seventh record under the exterior-works code 80, every eleventh a ground slab.
inline void fillMiscProject(Connection& db, int records) {
  using namespace calc_projects;
  auto tx = db.begin();
  storeysAndMeasures(db, "4.5", "6.0");
  // Must follow storeysAndMeasures, which deletes and rewrites this row and would drop the value.
  db.exec("UPDATE 計算情報 SET スリット固定厚 = 20");
  db.exec("DELETE FROM 部位名称");
  db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (1, 'F', 1, 0), (6, 'C', 6, 0), (7, 'G', 7, 1), "
          "(8, 'B', 8, 1), (9, 'S', 9, 1), (10, 'W', 10, 0)");
  db.exec("DELETE FROM 物件概要５");
  // The take-off rows give a bar's diameter but no material, so each diameter they use, 13 and 22,
  // has a row here under both strengths A and B.
  db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, 'D'), ('B', 13, 'D'), ('A', 22, 'E'), ('B', 22, 'E')");
  static const char* const kLetters[] = {"G ", "W ", "C ", "B ", "F "};
  static const char* const kKinds[] = {"G", "A", "5", "K", "Y", "S", "P", "2"};
  // Both tables take the same 33 columns, so one text serves them; only the table name is spliced
  // in, as it cannot be a parameter. The order of the columns must match the single bindAll below.
  auto row = [&](const char* table) {
    return db.prepare(std::string("INSERT INTO ") + table +
                      " (キー, ＳＥＱ, 部位, 記号, 階１, 階２, 場所名, 倍数, コンクリート強度, コンクリート符号, コンクリートＨ, コンクリートＷ, "
                      "コンクリートＬ, コンクリート倍数, 型枠種別, 型枠符号, 型枠Ｗ, 型枠Ｌ, 型枠倍数, 部材種別, スパイラル指示, 径１, 径２, 鉄筋符号, "
                      "鉄筋長さ, 定着長さ, 継手長さ, 継手箇所, 真数, 個所, 真数長さ, 真数ピッチ, ＩＤ) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                      "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33)");
  };
  auto z9 = row("雑拾い"), za = row("雑拾いＡ");
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  // Each table numbers its own rows from 1. Records 1 to 4 take keys 1 to 16 in 雑拾い, record 5
  // takes 1 to 4 in 雑拾いＡ, and record 6 goes on with 17 in the first.
  int keys[2] = {0, 0};
  for (int m = 1; m <= records; ++m) {
    const bool second = m % 5 == 0;
    auto& insert = second ? za : z9;
    int& key = keys[second ? 1 : 0];
    const int from = 2 + m % (kCalcStoreys - 2);
    // The test for 7 comes first, so record 77, which both tests fit, gets "80" and not "SS".
    const std::string letters = m % 7 == 0 ? "80" : m % 11 == 0 ? "SS" : kLetters[m % 5];
    const char* kind = kKinds[m % 8];
    for (int l = 0; l < 4; ++l) {
      ++key;
      const bool head = l == 0, body = l == 1, bar = l == 2, other = l == 3;
      // The bar row gives its number either as a count or, on every third record, as a length of
      // 1050 with a pitch of 200, never both. Kind "G" falls on multiples of 8, which are even, so
      // its two diameters are always 22 and 19.
      insert.bindAll({whole(key), std::to_string(key % 10000), text(head ? letters : ""), text(head ? "M" + std::to_string(m) : ""),
                      text(head ? storeyName(from) : ""), text(head ? storeyName(from + 1) : ""), text(head ? "L" + std::to_string(m % 9) : ""),
                      text(head && m % 3 == 0 ? " 2" : ""), text(body && m % 4 == 0 ? "B" : ""), text(body && m % 6 == 0 ? "-" : ""),
                      text(body ? " 200" : ""), text(body ? "  300" : ""), text(body ? " 4500" : ""), text(body && m % 2 == 0 ? " 2" : ""),
                      text(body ? std::to_string(m % 3) : ""), text(body && m % 5 == 1 ? "-" : ""), text(body ? "  600" : ""),
                      text(body ? " 4500" : ""), text(""), text(other ? kind : ""), text(bar && m % 4 == 0 ? "N" : ""),
                      text(bar || (other && kind[0] != '2') ? (m % 2 == 0 ? "22" : "13") : ""), text(other && kind[0] == 'G' ? "19" : ""),
                      text(bar && m % 9 == 0 ? "-" : ""), text(bar || other ? " 3600" : ""), text(bar ? " 40D" : other && kind[0] == 'S' ? " 180" : ""),
                      text(bar ? "35D2" : ""), text(bar || other ? " 15" : ""), text(bar && m % 3 != 0 ? "  4" : ""), text(other ? " 2" : ""),
                      text(bar && m % 3 == 0 ? "  1050" : ""), text(bar && m % 3 == 0 ? " 200" : ""), text(head ? std::to_string(300 + m) : "")});
      insert.execute();
    }
  }
  tx.commit();
}

// Misc-data items D1… over ten storeys each (every third without a strength, so its concrete
// comes from the storeys: on even marks the upper five storeys have another), units 1, 2, 3 and
// blank in turn, with a bar, a gas-pressure joint and a wire line; one pickup group an item, of a
// line and a deduction.
inline void fillMiscDataProject(Connection& db, int items) {
  using namespace calc_projects;
  auto tx = db.begin();
  storeysAndMeasures(db, "4.5", "6.0");
  // Codes 17 to 31 change from A to C after storeysAndMeasures wrote them all as A. Item 30 starts
  // at code 12 and has no strength of its own, so it covers five storeys of A (12 to 16) and five
  // of C (17 to 21).
  db.exec("UPDATE 階基準 SET コンクリート垂直 = 'C' WHERE キー > 16");
  db.exec("DELETE FROM 部位名称");
  db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (6, 'C', 6, 0), (7, 'G', 7, 1), (10, 'W', 10, 0)");
  db.exec("DELETE FROM 物件概要５");
  // Diameter 13 has material D under A and B but E under C, so the bar of an item that crosses
  // into the C storeys can change material as well as strength.
  db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, 'D'), ('B', 13, 'D'), ('C', 13, 'E')");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 12");
  db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (12, 1, '雑資料鉄筋')");
  static const char* const kLetters[] = {"W ", "C ", "G "};
  static const char* const kUnits[] = {" ", "1", "2", "3"};
  auto list = db.prepare("INSERT INTO 雑資料リスト (キー, ＳＥＱ, 部位, 記号, 階１, 階２, 単位, 長さ１, 長さ２, コンクリート強度, コンクリート数量, "
                         "型枠種別, 型枠数量, 部材種別, 径１, 径２, 鉄筋長さ, 定着長さ, 継手箇所, 真数, 個所, 倍数) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                         "?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
  auto pickup = db.prepare("INSERT INTO 雑資料拾い (キー, ＳＥＱ, 部位, 記号, 階１, 階２, 場所名, 符号, 長さ１, 長さ２, 個所, 倍数) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  int listKey = 0, pickupKey = 0;
  for (int m = 1; m <= items; ++m) {
    // The start stays within codes 2 to 21, so the tenth storey, from + 9, is at most code 30.
    // Item 19 spans "20" to "29", and item 20 starts again at "1".
    const int from = 2 + m % 20;
    // Items without a strength are the multiples of 3, and the same remainder gives them "W ", so
    // they are always of the part entered above with 垂直水平指示 0.
    const std::string mark = "D" + std::to_string(m), letters = kLetters[m % 3];
    for (int l = 0; l < 3; ++l) {
      ++listKey;
      const bool head = l == 0, gas = l == 1, wire = l == 2;
      // The first row holds the item's sizes and quantities together with its bar of diameter 13;
      // the second is the joint of 25 to 22, and the third has a length but no diameter or count.
      list.bindAll({whole(listKey), std::to_string(listKey % 10000), text(head ? letters : ""), text(head ? mark : ""),
                    text(head ? storeyName(from) : ""), text(head ? storeyName(from + 9) : ""), text(head ? kUnits[m % 4] : ""),
                    text(head ? " 2500" : ""), text(head ? " 2000" : ""), text(head && m % 3 != 0 ? "A" : ""), text(head ? "   125" : ""),
                    text(head ? "1" : ""), text(head ? "  1000" : ""), text(gas ? "G" : wire ? "5" : ""), text(wire ? "" : gas ? "25" : "13"),
                    text(gas ? "22" : ""), text(wire || head ? "  150" : ""), text(head ? "40D" : ""), text(gas ? "  5" : ""),
                    text(wire ? "" : "  2"), text(" 3"), text(m % 2 == 0 ? " 2" : "")});
      list.execute();
    }
    for (int l = 0; l < 2; ++l) {
      ++pickupKey;
      // The first row takes 3000 by 2000 and the second deducts 1000 by 2000. The multiplier of
      // every fifth item is written on both rows, so that the deduction grows with what it is
      // taken from.
      pickup.bindAll({whole(pickupKey), std::to_string(pickupKey % 10000), text(l == 0 ? letters : ""), text(l == 0 ? mark : ""),
                      text(l == 0 ? storeyName(from) : ""), text(l == 0 ? storeyName(from + 9) : ""), text(l == 0 ? "P" + std::to_string(m % 7) : ""),
                      text(l == 1 ? "-" : ""), text(l == 0 ? "  3000" : "  1000"), text("  2000"), text(" 2"), text(m % 5 == 0 ? "  2" : "")});
      pickup.execute();
    }
  }
  tx.commit();
}

}  // namespace bench
