#pragma once
// The golden dumps' projects and files, shared by the embedded run (calc_dumps_test.cpp) and the
// same projects calculated on the server engine (server_dumps_test.cpp).
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/calc_projects.h"
#include "bench/wall_type_project.h"
#include "platform/db/connection.h"
#include "tests/estimator/calc/wall/wall_project.h"
#include "tests/support/test_paths.h"

namespace tests::calc_dumps {

struct DumpCase {
  const char* name;
  std::function<void(platform::db::Connection&)> fill;
  std::vector<const char*> more = {};  // tables of the step beside the dump's
};

// The beam projects leave the storeys' concrete blank, which the totals refuse.
inline void storeyConcrete(platform::db::Connection& db) {
  db.exec("UPDATE 階基準 SET コンクリート垂直 = 'A', コンクリート水平 = 'B' WHERE コンクリート垂直 IS NULL");
}

// Two column marks have no high-place part (every fourth mark has); the first gets one.
inline void highPlace(platform::db::Connection& db) { db.exec("UPDATE 柱拾い SET 高所分高さ = ' 1500' WHERE キー = 2"); }

inline const DumpCase kCases[] = {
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

// The case of that name.
inline const DumpCase& dumpCase(std::string_view name) {
  for (const DumpCase& c : kCases)
    if (name == c.name) return c;
  throw std::logic_error("no dump case " + std::string(name));
}

inline std::filesystem::path goldenFile(const char* name) {
  return std::filesystem::path(VUDADI_SOURCE_DIR) / "tests" / "fixtures" / "calc_dumps" / (std::string(name) + ".tsv");
}

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two dumps part, to say where a digit moved.
inline std::string firstDifference(const std::string& want, const std::string& got) {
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

}  // namespace tests::calc_dumps
