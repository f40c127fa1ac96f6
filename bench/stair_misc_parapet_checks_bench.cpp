// The stair, misc and parapet steps of the check run on a 30-storey project: 500 stair marks and
// 5,000 X9 rows, 500 parapet marks and 5,000 R9 rows, 500 misc-data items, 3,000 Z8 rows, 4,000
// Z9 and 3,000 ZA rows (20,000 take-off rows), a fault in a tenth of the rows. Each step against
// the bare SQLite cost of reading the same rows and inserting the same error rows, at the given
// scale and at twice the rows. How each figure is taken and the limits:
// bench/support/check_step_bench.h. Exits 1 when a limit is missed, 2 when a run fails.
//
// Usage: bench_stair_misc_parapet_checks [scale] [runs] [folder]
#include <string>

#include "bench/support/check_step_bench.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/parapet_checks.h"
#include "estimator/checks/stair_checks.h"

using platform::db::Connection;

namespace {

std::string right(const std::string& s, std::size_t width) { return std::string(width > s.size() ? width - s.size() : 0, ' ') + s; }
std::string left(const std::string& s, std::size_t width) { return s + std::string(width > s.size() ? width - s.size() : 0, ' '); }
std::string seq(int key) { return right(std::to_string(key % 10000), 4); }
std::string storey(int k) { return right(std::to_string(k), 2); }

void fillCommon(Connection& db) {
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  const char* letters[] = {"F", "FS", "FG", "FB", "BW", "C", "G", "B", "S", "W", "K", "Z", "D", "P", "ZZ"};
  const int horizontal[] = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
  for (int i = 0; i < 15; ++i)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{i + 1}, std::string(letters[i]), std::int64_t{horizontal[i]}});
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?1, ?2, 'A5', ?3, '  ', ' 3500')",
            {std::int64_t{k}, seq(k), storey(k)});
}

// Stair marks over 15 storeys; X9 rows of a mark over two storeys, a tenth running down.
void fillStairs(Connection& db, int scale) {
  const int marks = 500 * scale, rows = 5000 * scale;
  auto mark = db.prepare(
      "INSERT INTO 階段リスト (キー, ＳＥＱ, 区分Ｘ１, 区分Ｘ２, 記号, 階１, 階２, コンクリート強度, 踏面, 蹴上, 厚, 型枠種別, "
      "通し筋上材種, 通し筋上径, 通し筋上ピッチ, 通し筋下材種, 通し筋下径, 通し筋下ピッチ, 集計部位, 記号印刷) "
      "VALUES (?1, ?2, 'X1', 'X2', ?3, ?4, ?5, 'A', '300', ?6, '150', '1', '1', '13', '200', '1', '13', '200', 'K ', '1')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    mark.executeWith({std::int64_t{i}, seq(i), left("K" + std::to_string(i), 8), storey(first), storey(first + 14),
                      std::string(i % 10 == 0 ? "  0" : "175")});
  }
  auto row = db.prepare(
      "INSERT INTO 階段拾い (キー, ＳＥＱ, 区分Ｘ９, 記号, 階１, 階２, 長さ, 高さ, 巾) VALUES (?1, ?2, 'X9', ?3, ?4, ?5, ' 3000', ' 1800', ' 1200')");
  for (int i = 1; i <= rows; ++i) {
    const int m = 1 + i % marks, first = 1 + m % 16;
    row.executeWith({std::int64_t{i}, seq(i), left("K" + std::to_string(m), 8), storey(first + (i % 10 == 0 ? 2 : 0)),
                     storey(first + 1)});
  }
}

// Parapet marks over 15 storeys; R9 lines of a header and four continuation rows, a tenth of the
// rows with a connection to an unknown mark.
void fillParapets(Connection& db, int scale) {
  const int marks = 500 * scale, rows = 5000 * scale;
  auto mark = db.prepare(
      "INSERT INTO パラペットリスト (キー, ＳＥＱ, 区分Ｒ１, 区分Ｒ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 形状コード, 厚, "
      "高さ１, アゴ巾１, アゴ高１, ＳＷＴ, 縦筋外材種１, 縦筋外径１, 縦筋外ピッチ, 縦筋指示, アゴ縦筋材種１, アゴ縦筋径１, "
      "アゴ縦筋ピッチ, アゴ縦筋タイプ, 定着縦, 集計部位, 記号印刷) VALUES (?1, ?2, 'R1', 'R2', ?3, ?4, ?5, 'A', '1', 'A', ' 150', "
      "' 600', '100', '100', 'S', '1', '10', '200', '1', '1', '10', '200', '1', ?6, 'P ', '1')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    mark.executeWith({std::int64_t{i}, seq(i), left("P" + std::to_string(i), 8), storey(first), storey(first + 14),
                      std::string(i % 10 == 0 ? " S5" : "40D")});
  }
  auto row = db.prepare(
      "INSERT INTO パラペット拾い (キー, ＳＥＱ, 区分Ｒ９, 記号, 階１, 階２, スパン長, 接続記号右) VALUES (?1, ?2, 'R9', ?3, ?4, ?5, ' 5000', ?6)");
  for (int i = 1; i <= rows; ++i) {
    const int m = 1 + (i / 5) % marks, first = 1 + m % 16;
    const bool header = i % 5 == 1;
    row.executeWith({std::int64_t{i}, seq(i), header ? left("P" + std::to_string(m), 8) : std::string(8, ' '),
                     header ? storey(first) : std::string("  "), header ? storey(first + 1) : std::string("  "),
                     left(i % 10 == 0 ? "Q" + std::to_string(m) : "P" + std::to_string(m), 8)});
  }
}

// Misc-data items of unit 2 over 15 storeys; Z8 items of a header and two continuation rows, a
// tenth without their second length; Z9 and ZA rows of concrete by three sizes, a header and
// three continuation rows, a tenth with a height of 0.
void fillMisc(Connection& db, int scale) {
  const int items = 500 * scale, data = 3000 * scale, first = 4000 * scale, second = 3000 * scale;
  auto item = db.prepare(
      "INSERT INTO 雑資料リスト (キー, ＳＥＱ, 区分Ｚ１, 部位, 記号, 階１, 階２, 単位, 長さ１, 長さ２) "
      "VALUES (?1, ?2, 'Z1', 'C ', ?3, ?4, ?5, '2', ' 1000', ?6)");
  for (int i = 1; i <= items; ++i) {
    const int from = 1 + i % 16;
    item.executeWith({std::int64_t{i}, seq(i), left("Z" + std::to_string(i), 8), storey(from), storey(from + 14),
                      std::string(i % 10 == 0 ? "     " : " 2000")});
  }
  auto row = db.prepare(
      "INSERT INTO 雑資料拾い (キー, ＳＥＱ, 区分Ｚ８, 部位, 記号, 階１, 階２, 長さ１, 長さ２) VALUES (?1, ?2, 'Z8', ?3, ?4, ?5, ?6, "
      "'  1000', ?7)");
  for (int i = 1; i <= data; ++i) {
    const int m = 1 + (i / 3) % items, from = 1 + m % 16;
    const bool header = i % 3 == 1;
    row.executeWith({std::int64_t{i}, seq(i), std::string(header ? "C " : "  "),
                     header ? left("Z" + std::to_string(m), 8) : std::string(8, ' '),
                     header ? storey(from) : std::string("  "), header ? storey(from + 1) : std::string("  "),
                     std::string(i % 10 == 0 ? "      " : "  2000")});
  }
  for (const auto& [table, rows] : {std::pair{std::string("雑拾い"), first}, std::pair{std::string("雑拾いＡ"), second}}) {
    auto misc = db.prepare("INSERT INTO " + table +
                           " (キー, ＳＥＱ, 区分Ｚ９, 部位, 記号, 階１, コンクリート強度, コンクリートＨ, コンクリートＷ, コンクリートＬ) "
                           "VALUES (?1, ?2, 'Z9', ?3, ?4, ?5, 'A', ?6, '  500', '  500')");
    for (int i = 1; i <= rows; ++i) {
      const bool header = i % 4 == 1;
      misc.executeWith({std::int64_t{i}, seq(i), std::string(header ? "C " : "  "),
                        header ? left("M" + std::to_string(i), 8) : std::string(8, ' '),
                        header ? storey(1 + i % 30) : std::string("  "), std::string(i % 10 == 0 ? "   0" : "3000")});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace estimator::checks;
  const std::vector<bench::checks::Step> steps{
      {"stair step", {"階段リスト", "階段拾い"}, Kaidan_Check},
      {"parapet step", {"パラペットリスト", "パラペット拾い"}, Parapet_Check},
      {"misc step", {"雑資料リスト", "雑資料拾い", "雑拾い", "雑拾いＡ"}, Zatu_Check},
  };
  return bench::checks::runCheckBench(argc, argv, "stair_misc_parapet_checks",
                                      [](Connection& db, int scale) {
                                        fillCommon(db);
                                        fillStairs(db, scale);
                                        fillParapets(db, scale);
                                        fillMisc(db, scale);
                                      },
                                      steps);
}
