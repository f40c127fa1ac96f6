// The plan data export of a large project (20 storeys, 2,000 rows in each of the eleven section
// lists) and the DXF reader on a 20 MB drawing. Run by hand: bench_plan_export [folder]. Exits
// non-zero when the export takes over 2 s or the reading over 3 s, or when either did not do
// its whole work.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/data/schema.h"
#include "estimator/plan_link/export/plan_export.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/db/connection.h"
#include "platform/text/cp932.h"

using Clock = std::chrono::steady_clock;
using platform::db::Value;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

using CountingPrompt = bench::CountingPrompt;

// Right-aligns a storey number in two characters, so 5 becomes " 5" and 12 stays "12".
std::string two(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

void fillProject(platform::db::Connection& c) {
  c.execScript(estimator::data::projectScript());
  // The project script runs first, so a shared table it has already made is skipped here.
  for (const auto& s : estimator::data::sharedTables())
    if (!c.tableExists(s.name)) c.execScript(s.statement);
  auto tx = c.begin();
  c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (1, 'F ', '  ', ' 1500')");
  // Storey i takes key i + 1, because key 1 is the 'F ' row: storey 1 has key 2 and storey 20 key
  // 21, which leaves 22 for the 'R ' row.
  for (int i = 1; i <= 20; ++i) c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (?1, ?2, '  ', ' 3500')", {i + 1, two(i)});
  c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (22, '  ', 'R ', '     ')");
  struct List {
    const char* table;
    std::vector<std::pair<const char*, std::string>> cols;
  };
  // 基礎リスト stands here twice, with shape codes " " and "G", so the eleven entries fill ten tables
  // and that one gets 4,000 rows.
  const std::vector<List> lists = {
      {"基礎リスト", {{"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2000"}, {"断面高さ１", " 800"}}},
      {"基礎リスト", {{"形状コード", "G"}, {"断面短辺１", " 900"}, {"断面短辺２", " 400"}, {"断面高さ１", " 900"}, {"断面高さ２", " 300"}}},
      {"柱リスト", {{"断面短辺", " 600"}, {"断面長辺", " 600"}}},
      {"梁リスト", {{"部位", "G "}, {"梁巾", " 400"}, {"梁成", " 700"}}},
      {"床一般リスト", {{"部位", " "}, {"厚", " 150"}}},
      {"床汎用リスト", {{"部位", "T"}, {"厚", " 300"}}},
      {"壁リスト", {{"厚", " 180"}}},
      {"建具開口リスト", {{"寸法Ｗ", "  1800"}, {"寸法Ｈ", "  1200"}}},
      {"階段リスト", {{"厚", " 150"}}},
      {"パラペットリスト", {{"厚", " 150"}, {"高さ１", " 600"}}},
      {"スリーブリスト", {{"直径", " 150"}}},
  };
  // Runs on across the lists instead of restarting, so the two blocks of 基礎リスト rows cannot
  // collide; the last key is 22,000.
  int key = 0;
  for (const auto& l : lists) {
    const bool floors = std::string(l.table) != "建具開口リスト" && std::string(l.table) != "スリーブリスト";
    std::string names = "キー, 記号", marks = "?1, ?2";
    // Number of the last placeholder used. A list's own columns start at ?5 when it has storey
    // columns and at ?3 when it has not, and the values below must be pushed in that same order.
    int n = 2;
    if (floors) {
      names += ", 階１, 階２";
      marks += ", ?3, ?4";
      n = 4;
    }
    for (const auto& [col, v] : l.cols) {
      names += std::string(", ") + col;
      marks += ", ?" + std::to_string(++n);
    }
    auto st = c.prepare(std::string("INSERT INTO ") + l.table + " (" + names + ") VALUES (" + marks + ")");
    for (int i = 0; i < 2000; ++i) {
      std::vector<Value> v{++key, std::string(l.table == std::string("建具開口リスト") ? "AW" : "M") + std::to_string(i)};
      if (floors) {
        // The storey range always has its lower end in 1 to 10 and its upper end ten higher: row 3
        // runs from " 4" to "14".
        v.push_back(two(1 + i % 10));
        v.push_back(two(11 + i % 10));
      }
      for (const auto& [col, val] : l.cols) v.push_back(val);
      st.executeWith(v);
    }
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  const bench::WorkFolder dir(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(), "bench_plan_export");
  int status = 0;
  {
    auto conn = platform::db::Connection::openFile(dir / "Q80_bench.mdf", false);
    fillProject(conn);
    CountingPrompt prompt;
    auto t = Clock::now();
    // Filling the project is left out of the time, as is reading the section file back.
    const int r = estimator::plan_link::plan_export::CadData_Out(conn, {dir / "CAD", "bench", "Q80_bench"}, prompt);
    const double ms = msSince(t);
    const auto lines = platform::text::readCp932Lines(dir / "CAD" / "bench" / "断面リスト.csv").size();
    std::printf("export (checks, nine files, 11 lists x 2,000 rows over 20 storeys, %zu section lines): %.1f ms\n", lines, ms);
    // A prompt counts as a failure even with result 0, and the section file needs at least one
    // line per list row, 22,000 in all.
    if (r != 0 || prompt.shown != 0 || lines < 11 * 2000) {
      std::printf("the export did not finish: %d %s\n", r, prompt.last.c_str());
      status = 1;
    }
    if (ms > 2000) status = 1;
  }
  {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    int n = 0;
    while (dxf.size() < (20u << 20)) {
      // Start points lie on a grid of 100 units, 1,000 to a row: n = 12345 gives x = 34500 and y =
      // 1200. No two lines coincide.
      const std::string x = std::to_string(n % 1000 * 100), y = std::to_string(n / 1000 * 100);
      dxf += "0\nLINE\n8\n0\n10\n" + x + ".0\n20\n" + y + ".0\n30\n0.0\n11\n" + x + ".5\n21\n" + y + ".5\n31\n0.0\n";
      ++n;
    }
    dxf += "0\nENDSEC\n0\nEOF\n";
    platform::cad::Document doc;
    auto t = Clock::now();
    const auto r = platform::cad::drawings::dxf::readDxf(dxf, doc);
    const double ms = msSince(t);
    std::printf("DXF read (%zu MB, %d lines into the document): %.1f ms\n", dxf.size() >> 20, n, ms);
    // Each LINE has to become exactly one element, so a reader that skips some fails here however
    // fast it is.
    if (!r.error.empty() || doc.elementCount() != static_cast<std::size_t>(n)) {
      std::printf("the read did not finish: %s\n", r.error.c_str());
      status = 1;
    }
    if (ms > 3000) status = 1;
  }
  // Both blocks have ended by now, so the connection to the project file is closed before its
  // folder goes.
  dir.remove();
  return status;
}
