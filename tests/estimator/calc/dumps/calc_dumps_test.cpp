// Every calculation project's dump, byte for byte as at the last change meant to change results
// (tests/fixtures/calc_dumps/<case>.tsv). A change that is not meant to change a number keeps
// this test green. VUDADI_WRITE_CALC_DUMPS=1 writes the files anew instead of comparing, for a
// change that is meant to: its diff then shows every number it moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "bench/calc_projects.h"
#include "bench/wall_type_project.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"
#include "tests/estimator/calc/wall/wall_project.h"
#include "tests/support/test_paths.h"

namespace {

struct DumpCase {
  const char* name;
  std::function<void(platform::db::Connection&)> fill;
  std::vector<const char*> more = {};  // tables of the step beside the dump's
};

// The beam projects leave the storeys' concrete blank, which the totals refuse.
void storeyConcrete(platform::db::Connection& db) {
  db.exec("UPDATE 階基準 SET コンクリート垂直 = 'A', コンクリート水平 = 'B' WHERE コンクリート垂直 IS NULL");
}

// Two column marks have no high-place part (every fourth mark has); the first gets one.
void highPlace(platform::db::Connection& db) { db.exec("UPDATE 柱拾い SET 高所分高さ = ' 1500' WHERE キー = 2"); }

const DumpCase kCases[] = {
    {"column", [](auto& db) { bench::fillColumnProject(db, 2), highPlace(db); }},
    {"beam", [](auto& db) { bench::fillBeamProject(db, 2, false), storeyConcrete(db); }},
    {"beam_bars", [](auto& db) { bench::fillBeamProject(db, 1, true), storeyConcrete(db); }},
    {"foundation", [](auto& db) { bench::fillFoundationProject(db, 8, 7); }},
    {"floor_one_by_one", [](auto& db) { bench::fillFloorOneByOneProject(db, 4, 62, 2), bench::measureFloorBars(db); }},
    {"wall", [](auto& db) { tests::fillWallProject(db); }},
    {"stairs", [](auto& db) { bench::fillStairsProject(db, 14); }},
    {"parapet", [](auto& db) { bench::fillParapetProject(db, 12); }},
    {"wall_type", [](auto& db) { bench::fillWallTypeProject(db, 4); }},
    {"misc", [](auto& db) { bench::fillMiscProject(db, 24); }, {"外構計算", "壁スリット", "外構壁スリット", "外構定着プレート計算"}},
    {"misc_data", [](auto& db) { bench::fillMiscDataProject(db, 8); }, {"雑資料計算", "雑資料鉄筋明細"}},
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
  std::ostringstream more;
  for (const char* table : GetParam().more) estimator::app::batch::writeTableDump(project.conn(), table, more);
  const std::string text = "outcome\t" + d.outcome + "\n\n" + d.dump + more.str();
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
