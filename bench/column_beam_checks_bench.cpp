// The column and beam steps of the check run on a 30-storey project: 2,000 column marks and as
// many C9 lines (a T line and two storey rows each), 2,000 beam marks, 300 sleeves and 4,000 G9
// lines of five spans, a fault in a tenth of the rows. Each step alone and both together, against
// the bare SQLite cost of reading the same rows and inserting the same error rows, at the given
// scale and at twice the rows.
//
// How each figure is taken and the limits: bench/support/check_step_bench.h. Exits 1 when a limit
// is missed, 2 when a run fails.
//
// Usage: bench_column_beam_checks [scale] [runs] [folder]
#include <string>

#include "bench/support/check_step_bench.h"
#include "estimator/checks/beam_checks.h"
#include "estimator/checks/column_checks.h"

using platform::db::Connection;

namespace {

std::string right(const std::string& s, std::size_t width) { return std::string(width > s.size() ? width - s.size() : 0, ' ') + s; }
std::string left(const std::string& s, std::size_t width) { return s + std::string(width > s.size() ? width - s.size() : 0, ' '); }

void fillCommon(Connection& db) {
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ, 主筋タイプ) VALUES (1, 'A', 'A', 'A', 0)");
  const char* letters[] = {"F", "FS", "FG", "G", "S", "C"};
  const int indicator[] = {1, 2, 2, 2, 2, 1};
  for (int i = 0; i < 6; ++i)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{i + 1}, std::string(letters[i]), std::int64_t{indicator[i]}});
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?1, ?2, 'A5', ?3, '  ', ' 3500')",
            {std::int64_t{k}, right(std::to_string(k), 4), right(std::to_string(k), 2)});
}

// Column marks over 15 storeys each; a tenth with the short side left-aligned. C9 lines of a T
// line and two storey rows; a tenth of the rows with a head plate code 2.
void fillColumns(Connection& db, int scale) {
  const int marks = 2000 * scale, lines = 2000 * scale;
  auto mark = db.prepare(
      "INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 形状コード, 断面短辺, "
      "断面長辺, 主筋１材種, 主筋１径, 主筋１本数, フープ一般タイプ, フープ一般材種, フープ一般径, フープ一般ピッチ, 集計部位, "
      "記号印刷, 柱種別) VALUES (?1, ?2, 'C1', 'C2', ?3, ?4, ?5, 'A', '1', ' ', ?6, ' 600', '1', '22', '12', 'A', '1', '10', "
      "'100', 'C ', '1', '1')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    mark.executeWith({std::int64_t{i}, right(std::to_string(i % 10000), 4), left("C" + std::to_string(i), 8),
                      right(std::to_string(first), 2), right(std::to_string(first + 14), 2),
                      std::string(i % 10 == 0 ? "600 " : " 600")});
  }
  auto row = db.prepare(
      "INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 台数, 間柱, 階１, 階２, 基礎高, プレート柱頭) "
      "VALUES (?1, ?2, 'C9', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  int key = 0;
  auto add = [&](const char* t, const std::string& m, const char* count, const char* stud, int from, int to, const char* footing) {
    ++key;
    row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string(t), m, std::string(count),
                     std::string(stud), from ? right(std::to_string(from), 2) : std::string("  "),
                     to ? right(std::to_string(to), 2) : std::string("  "), std::string(footing),
                     std::string(key % 10 == 0 ? "2" : " ")});
  };
  for (int l = 1; l <= lines; ++l) {
    const int m = 1 + l % marks, first = 1 + m % 16;
    const std::string name = left("C" + std::to_string(m), 8);
    add("T", name, " 2", " ", 0, 0, "    ");
    add(" ", name, "  ", " ", first, 0, "   0");
    add(" ", name, "  ", " ", first + 1, first + 14, "    ");
  }
}

// Beam marks over 15 storeys each, a tenth with the width left-aligned; sleeves, a tenth totalled
// as exterior works of an unknown code; G9 lines of five spans, a tenth of the rows with a left
// end I of 0.
void fillBeams(Connection& db, int scale) {
  const int marks = 2000 * scale, sleeves = 300 * scale, lines = 4000 * scale;
  auto beam = db.prepare(
      "INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成, "
      "主筋１材種, 主筋１径, 主筋１外端上１, 主筋１外端下１, 主筋１中央上１, 主筋１中央下１, 主筋１内端上１, 主筋１内端下１) "
      "VALUES (?1, ?2, 'G1', 'G2', 'G ', ?3, ?4, ?5, 'A', '1', ?6, ' 700', '1', '22', ' 4', ' 4', ' 3', ' 3', ' 4', ' 4')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    beam.executeWith({std::int64_t{i}, right(std::to_string(i % 10000), 4), left("G" + std::to_string(i), 8),
                      right(std::to_string(first), 2), right(std::to_string(first + 14), 2),
                      std::string(i % 10 == 0 ? "300 " : " 300")});
  }
  auto sleeve = db.prepare(
      "INSERT INTO スリーブリスト (キー, ＳＥＱ, 区分Ｇ５, 記号, 直径, 斜筋材種, 斜筋径, 斜筋本数, 集計外構) "
      "VALUES (?1, ?2, 'G5', ?3, '150', '1', '13', '4', ?4)");
  for (int i = 1; i <= sleeves; ++i)
    sleeve.executeWith({std::int64_t{i}, right(std::to_string(i), 4), "S" + std::to_string(i), std::string(i % 10 == 0 ? "79" : "  ")});
  auto row = db.prepare(
      "INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, 階２, 梁数, スパン長, 梁間柱巾記号寸法, 左端Ｉ, 端部タイプ左, "
      "スリーブ記号１) VALUES (?1, ?2, 'G9', ?3, ?4, ?5, ?6, '  ', ?7, ?8, ?9, ?10, ' ', ?11)");
  int key = 0;
  for (int l = 1; l <= lines; ++l) {
    const int mark = 1 + l % marks, storey = 2 + mark % 16;
    ++key;
    row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string("T"), std::string("  "),
                     left("X" + std::to_string(l), 10), right(std::to_string(storey), 2), std::string(" 5"), std::string(" 6000"),
                     std::string("     600"), std::string(key % 10 == 0 ? "   0" : "    "), std::string("        ")});
    for (int s = 0; s < 5; ++s) {
      ++key;
      row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string(" "), std::string("G "),
                       left("G" + std::to_string(mark), 10), std::string("  "), std::string("  "), std::string("     "),
                       std::string("        "), std::string(key % 10 == 0 ? "   0" : "    "),
                       left(s == 0 ? "S" + std::to_string(1 + l % sleeves) : "", 8)});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench::checks::Step> steps{
      {"column step", {"柱リスト", "柱拾い"}, estimator::checks::Hashira_Check},
      {"beam step", {"梁リスト", "スリーブリスト", "梁拾い"}, estimator::checks::Hari_Check},
      {"both steps", {"柱リスト", "柱拾い", "梁リスト", "スリーブリスト", "梁拾い"},
       [](estimator::checks::CheckContext& ctx) {
         estimator::checks::Hashira_Check(ctx);
         estimator::checks::Hari_Check(ctx);
       }},
  };
  return bench::checks::runCheckBench(argc, argv, "column_beam_checks",
                                      [](Connection& db, int scale) {
                                        fillCommon(db);
                                        fillColumns(db, scale);
                                        fillBeams(db, scale);
                                      },
                                      steps);
}
