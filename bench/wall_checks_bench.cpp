// The wall step of the check run on a 30-storey project: 2,000 wall marks, 200 basement-wall
// marks, 300 openings, 20,000 W9 rows (a mark row and four continuation rows a wall) and 5,000
// WZ rows (a line row, its mark row and three C lines of bars), a fault in a tenth of the rows. The step
// against the bare SQLite cost of reading the five tables and inserting the same error rows, at
// the given scale and at twice the rows. How each figure is taken and the limits:
// bench/support/check_step_bench.h. Exits 1 when a limit is missed, 2 when a run fails.
//
// Usage: bench_wall_checks [scale] [runs] [folder]
#include <string>

#include "bench/support/check_step_bench.h"
#include "estimator/checks/wall_checks.h"

using platform::db::Connection;

namespace {

using bench::checks::padLeft;
using bench::checks::padRight;

std::string seq(int key) { return padLeft(std::to_string(key % 10000), 4); }
std::string storey(int k) { return padLeft(std::to_string(k), 2); }

void fillCommon(Connection& db) {
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード) VALUES ('A')");
  const char* letters[] = {"F", "FS", "FG", "FB", "BW", "C", "G", "B", "S", "W", "K", "Z", "D", "P", "ZZ"};
  const int horizontal[] = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
  for (int i = 0; i < 15; ++i)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{i + 1}, std::string(letters[i]), std::int64_t{horizontal[i]}});
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?1, ?2, 'A5', ?3, '  ', ' 3500')",
            {std::int64_t{k}, seq(k), storey(k)});
}

// Wall marks over 15 storeys, a tenth with an anchorage entry of no meaning; basement-wall marks
// over two storeys, a tenth with an end-zone divisor of 1; openings, a tenth with A over W.
void fillLists(Connection& db, int scale) {
  const int walls = 2000 * scale, basements = 200 * scale, openings = 300 * scale;
  auto wall = db.prepare(
      "INSERT INTO 壁リスト (キー, ＳＥＱ, 区分Ｗ１, 区分Ｗ２, 記号, 階１, 階２, コンクリート強度, ＳＷＴ, 縦筋外材種１, 縦筋外径１, "
      "縦筋外ピッチ, 横筋外材種１, 横筋外径１, 横筋外ピッチ, 縦筋上定着長さ１, 集計部位, 厚, 型枠種別, 縦筋内材種１, 縦筋内径１, "
      "縦筋内ピッチ, 横筋内材種１, 横筋内径１, 横筋内ピッチ, 記号印刷) VALUES (?1, ?2, 'W1', 'W2', ?3, ?4, ?5, 'A', 'W', '1', '10', "
      "'200', '1', '10', '200', ?6, 'W ', ' 180', '1', '1', '10', '200', '1', '10', '200', '1')");
  for (int i = 1; i <= walls; ++i) {
    const int first = 1 + i % 16;
    wall.executeWith({std::int64_t{i}, seq(i), padRight("W" + std::to_string(i), 8), storey(first), storey(first + 14),
                      std::string(i % 10 == 0 ? "S5 " : "40D")});
  }
  auto basement = db.prepare(
      "INSERT INTO 地下壁リスト (キー, ＳＥＱ, 区分Ｗ３, 区分Ｗ４, 記号, 階１, 階２, コンクリート強度, Ｌ外, 縦筋外中央材種１, "
      "縦筋外中央径１, 縦筋外中央ピッチ, 横筋外中央材種１, 横筋外中央径１, 横筋外中央ピッチ, 厚, 型枠種別) "
      "VALUES (?1, ?2, 'W3', 'W4', ?3, ' 1', ' 2', 'A', ?4, '1', '13', '200', '1', '13', '200', ' 300', '1')");
  for (int i = 1; i <= basements; ++i)
    basement.executeWith({std::int64_t{i}, seq(i), padRight("B" + std::to_string(i), 8), std::string(i % 10 == 0 ? "1" : "4")});
  auto opening = db.prepare(
      "INSERT INTO 建具開口リスト (キー, ＳＥＱ, 区分Ｗ５, 記号, 建具形状, 寸法Ｗ, 寸法Ｈ, 寸法Ａ, 寸法Ｂ) "
      "VALUES (?1, ?2, 'W5', ?3, ' 5', '   900', '  2000', ?4, '   400')");
  for (int i = 1; i <= openings; ++i)
    opening.executeWith({std::int64_t{i}, seq(i), padRight("D" + std::to_string(i), 8), std::string(i % 10 == 0 ? "   900" : "   300")});
}

// W9: a wall's mark row over two storeys and four wall rows of no mark, a tenth of the rows with
// a count of "00"; WZ: a line over three storeys of a wall mark, a tenth of its bar rows with an
// anchorage of no meaning.
void fillTakeOffs(Connection& db, int scale) {
  const int rows = 20000 * scale, lines = 5000 * scale, walls = 2000 * scale;
  auto w9 = db.prepare(
      "INSERT INTO 壁拾い (キー, ＳＥＱ, 区分Ｗ９, 記号, 階１, 階２, 通り名, 地下壁指示, 接続上, 接続下, 接続左, 接続右, 符号, 個所, "
      "スパン, 柱巾, 階高, 型枠上) VALUES (?1, ?2, 'W9', ?3, ?4, ?5, ?6, ' ', 'W', 'W', 'C', 'C', ' ', ?7, '  6000', ' 600', "
      "' 3500', '1')");
  for (int i = 1; i <= rows; ++i) {
    const int m = 1 + (i / 5) % walls, first = 1 + m % 16;
    const bool header = i % 5 == 1;
    w9.executeWith({std::int64_t{i}, seq(i), header ? padRight("W" + std::to_string(m), 8) : std::string(8, ' '),
                    header ? storey(first) : std::string("  "), header ? storey(first + 1) : std::string("  "),
                    header ? padRight("X" + std::to_string(i % 9), 12) : std::string(12, ' '),
                    std::string(i % 10 == 0 ? "00" : " 1")});
  }
  auto line = db.prepare(
      "INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 通り名, 階１, 階２, 左端部タイプ, スパン, 右端部タイプ, 直上接続部位, "
      "直上接続指示) VALUES (?1, ?2, 'WZ', 'T', ?3, ?4, ?5, 'T', ' 6000', 'T', 'X', 'R')");
  auto mark = db.prepare("INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 記号) VALUES (?1, ?2, 'WZ', ' ', ?3)");
  auto bars = db.prepare(
      "INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 補正指示, スパン, 階高, 形状, 材種, 径, 定着長さ, ピッチ) "
      "VALUES (?1, ?2, 'WZ', ' ', 'C', ' 6000', ' 3500', 'H', '1', '13', ?3, '200')");
  // A line over the storeys of a wall mark, its mark row and three C lines of bars.
  for (int i = 1; i <= lines; ++i) {
    const int m = 1 + (i / 5) % walls, first = 1 + m % 16;
    if (i % 5 == 1)
      line.executeWith({std::int64_t{i}, seq(i), padRight("Y" + std::to_string(i % 7), 12), storey(first), storey(first + 2)});
    else if (i % 5 == 2)
      mark.executeWith({std::int64_t{i}, seq(i), padRight("W" + std::to_string(m), 8)});
    else
      bars.executeWith({std::int64_t{i}, seq(i), std::string(i % 10 == 0 ? "2S5" : "40D")});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench::checks::Step> steps{
      {"wall step", {"壁リスト", "地下壁リスト", "建具開口リスト", "壁拾い", "壁式拾い"}, estimator::checks::Kabe_Check},
  };
  return bench::checks::runCheckBench(argc, argv, "wall_checks",
                                      [](Connection& db, int scale) {
                                        fillCommon(db);
                                        fillLists(db, scale);
                                        fillTakeOffs(db, scale);
                                      },
                                      steps);
}
