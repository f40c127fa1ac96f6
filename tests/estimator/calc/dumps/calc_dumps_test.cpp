// Every calculation project's dump, byte for byte as at the last change meant to change results
// (tests/fixtures/calc_dumps/<case>.tsv). A change that is not meant to change a number keeps
// this test green. VUDADI_WRITE_CALC_DUMPS=1 writes the files anew instead of comparing, for a
// change that is meant to: its diff then shows every number it moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "bench/calc_projects.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"
#include "tests/support/test_paths.h"

namespace {

struct DumpCase {
  const char* name;
  std::function<void(platform::db::Connection&)> fill;
};

// The beam projects leave the storeys' concrete blank, which the totals refuse.
void storeyConcrete(platform::db::Connection& db) {
  db.exec("UPDATE 階基準 SET コンクリート垂直 = 'A', コンクリート水平 = 'B' WHERE コンクリート垂直 IS NULL");
}

// Two column marks have no high-place part (every fourth mark has); the first gets one.
void highPlace(platform::db::Connection& db) { db.exec("UPDATE 柱拾い SET 高所分高さ = ' 1500' WHERE キー = 2"); }

// The one-by-one floors with their bars: the detailed layout (SWE blank) on odd list rows, the
// double layer on even ones, support, width-stop and haunch diagonal bars; 40d and 25d ends,
// 40d laps.
void floorBars(platform::db::Connection& db) {
  db.exec("UPDATE 物件概要２ SET 鉄筋計測 = 1");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 9");
  for (int item = 1; item <= 68; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (9, ?1, ?2)", {std::int64_t{item}, "床" + std::to_string(item)});
  db.exec("INSERT INTO 床基準 (キー) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM 床基準)");
  db.exec("UPDATE 床基準 SET ス上定着タイプ = 2, ス上定着径倍 = 40, ス下定着タイプ = 2, ス下定着径倍 = 25, ス上継手タイプ = 2, "
          "ス上継手径倍 = 40, ス下継手タイプ = 2, ス下継手径倍 = 40, 継手床長 = 4.5, 継手箇所1 = 0, 継手箇所2 = 1");
  db.exec("UPDATE 床一般リスト索引 SET 短辺上端部材種１ = '1', 短辺上端部径１ = 13, 短辺上端部ピッチ = 100, 短辺上中央材種１ = '1', "
          "短辺上中央径１ = 13, 短辺上中央ピッチ = 200, 短辺下中央材種１ = '1', 短辺下中央径１ = 10, 短辺下中央ピッチ = 200, "
          "長辺上中央材種１ = '1', 長辺上中央径１ = 10, 長辺上中央ピッチ = 250, 長辺下中央材種１ = '1', 長辺下中央径１ = 10, "
          "長辺下中央ピッチ = 250, 受筋有無 = 1, 受筋材種 = '1', 受筋径 = 10, 巾止筋タイプ = 'S', 巾止筋材種 = '1', 巾止筋径 = 10, "
          "巾止筋ピッチ = 400, 短辺ハンチ斜め筋材種１ = '1', 短辺ハンチ斜め筋径１ = 10, 短辺ハンチ斜め筋ピッチ = 0.2");
  db.exec("UPDATE 床一般リスト索引 SET ＳＷＥ = 'W' WHERE キー % 2 = 0");
}

const DumpCase kCases[] = {
    {"column", [](auto& db) { bench::fillColumnProject(db, 2), highPlace(db); }},
    {"beam", [](auto& db) { bench::fillBeamProject(db, 2, false), storeyConcrete(db); }},
    {"beam_bars", [](auto& db) { bench::fillBeamProject(db, 1, true), storeyConcrete(db); }},
    {"foundation", [](auto& db) { bench::fillFoundationProject(db, 8, 7); }},
    {"floor_one_by_one", [](auto& db) { bench::fillFloorOneByOneProject(db, 4, 62), floorBars(db); }},
};

std::filesystem::path goldenFile(const char* name) {
  return std::filesystem::path(VUDADI_SOURCE_DIR) / "tests" / "fixtures" / "calc_dumps" / (std::string(name) + ".tsv");
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two dumps part, to say where a digit moved.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb, table;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (ha && la.size() > 1 && la.front() == '[') table = la;
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(line) + " " + table + "\n want: " + (ha ? la : "(end)") + "\n  got: " + (hb ? lb : "(end)");
  }
}

class CalcDumps : public testing::TestWithParam<DumpCase> {};

TEST_P(CalcDumps, SameAsTheGoldenFile) {
  tests::ProjectCopy project;
  GetParam().fill(project.conn());
  const tests::CalcDump d = tests::runAndDump(project.conn());
  EXPECT_TRUE(d.outcome == "1" || d.outcome == "2") << d.outcome;  // calculated (2: with unit-weight mismatches)
  const std::string text = "outcome\t" + d.outcome + "\n\n" + d.dump;
  const auto file = goldenFile(GetParam().name);
  if (const char* w = std::getenv("VUDADI_WRITE_CALC_DUMPS"); w && std::string(w) == "1") {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return;
  }
  const std::string want = slurp(file);
  ASSERT_FALSE(want.empty()) << "no golden dump " << file;
  EXPECT_TRUE(want == text) << firstDifference(want, text);
}

INSTANTIATE_TEST_SUITE_P(Projects, CalcDumps, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
