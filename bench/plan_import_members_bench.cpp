// The plan data import's foundation, beam and floor steps on a large set: 5,000 footings (4,000
// isolated of 100 kinds, 1,000 continuous), 20,000 beam spans (20 storeys x 100 lines x 10
// spans) and 10,000 slabs with their neighbours and beams, read, converted and appended in the
// import's one transaction. Run by hand: bench_plan_import_members [folder]. Exits non-zero
// above 5 s or when a step did not write every row.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/plan_link/import/import_driver.h"
#include "platform/text/cp932.h"

namespace {

namespace pi = estimator::plan_link::import;

std::string two(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

// Ends each field with a tab, the last one too. Positions in the vector count from 0, so f[2] is
// the third field of the record.
std::string lineOf(std::vector<std::string> f) {
  std::string s;
  for (const auto& v : f) s += v + "\t";
  return s + "\r\n";
}

void writeSet(const std::filesystem::path& set) {
  std::filesystem::create_directories(set);
  std::string kiso, renzoku, hari, yuka, sections;
  for (int i = 0; i < 4000; ++i) {
    std::vector<std::string> f(22);
    f[0] = std::to_string(i + 1);
    f[2] = "F1";
    // Marks F0 to F99 come round 40 times each, which is what lets the import gather 4,000
    // footings into 100 rows.
    f[3] = "F" + std::to_string(i % 100);
    f[4] = "F";
    for (int k = 9; k < 17; ++k) f[static_cast<std::size_t>(k)] = "A";
    kiso += lineOf(f);
  }
  for (int i = 0; i < 1000; ++i) {
    std::vector<std::string> f(30);
    f[0] = std::to_string(10001 + i);
    f[2] = "F2";
    f[3] = "N1";
    f[4] = "F";
    f[7] = "X" + std::to_string(i);
    f[8] = "Y1";
    f[9] = "6000";
    f[14] = "3";
    f[16] = "N1";
    // Names the next footing, and the last one names the first: i = 0 points to 10002 and i = 999
    // back to 10001. No reference leads outside the file.
    f[24] = std::to_string(10001 + (i + 1) % 1000);
    f[29] = "400";
    renzoku += lineOf(f);
  }
  int id = 20000;
  for (int s = 1; s <= 20; ++s)
    for (int l = 1; l <= 100; ++l)
      for (int p = 10; p >= 1; --p) {  // the file's order is not the lines' order
        std::vector<std::string> f(182);
        // Ids run from 20001 to 40000 in file order, so span 10 of a line has a lower id than its
        // span 1.
        f[0] = std::to_string(++id);
        f[2] = "G";
        f[3] = "G1";
        // Beams lie on storeys 2 to 21, and slabs use the same range. This is why main fills 21
        // numbered storeys and not 20.
        f[5] = std::to_string(s + 1);
        f[7] = std::to_string(l);
        f[8] = std::to_string(p);
        f[9] = "X" + std::to_string(l);
        f[10] = "Y" + std::to_string(p);
        f[11] = "Y" + std::to_string(p + 1);
        f[14] = "6000";
        f[21] = "C";
        f[23] = "600";
        f[56] = "S1";
        f[57] = "150";
        f[58] = "S1";
        f[59] = "150";
        // Spreads the 20,000 spans over slab ids 50001 to 60000, two spans to each: 20001 names
        // slab 50002 and 30000 names 50001.
        f[149] = std::to_string(50001 + (id % 10000));
        hari += lineOf(f);
      }
  for (int i = 0; i < 10000; ++i) {
    std::vector<std::string> f(87);
    f[0] = std::to_string(50001 + i);
    f[1] = "0";
    f[2] = "S";
    // Alternates between S0 and S1, the two marks main puts in 床一般リスト with different 床種別, so each
    // kind gets 5,000 slabs.
    f[3] = "S" + std::to_string(i % 2);
    f[5] = std::to_string(2 + i % 20);
    f[14] = "6000";
    f[15] = "3000";
    f[16] = "G";
    f[17] = "G1";
    f[24] = "S1";
    // Refers to spans 20001 to 30000, all of them written above. The neighbour in the next line
    // wraps round as with the footings, so slab 60000 names 50001.
    f[66] = std::to_string(20001 + i);
    f[70] = std::to_string(50001 + (i + 1) % 10000);
    f[63] = "1";
    yuka += lineOf(f);
  }
  sections = "N\tN1\tF\t900\t600\t\t\t\t\t\r\nS\tS1\t 2\t150\t\t\t\t\t\t\r\n";
  platform::text::writeCp932File(set / "P_基礎.csv", kiso);
  platform::text::writeCp932File(set / "P_連続基礎.csv", renzoku);
  // This file and P_礎版.csv exist but hold no records, just one empty line.
  platform::text::writeCp932File(set / "P_柱.csv", "\r\n");
  platform::text::writeCp932File(set / "P_梁.csv", hari);
  platform::text::writeCp932File(set / "P_床.csv", yuka);
  platform::text::writeCp932File(set / "P_礎版.csv", "\r\n");
  platform::text::writeCp932File(set / "断面リスト.csv", sections);
}

struct NoProgress : pi::ImportProgress {
  void status(const std::string&) override {}
  void progress(int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  const bench::WorkFolder dir(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(), "bench_plan_import_members");
  int status = 0;
  {
    auto conn = bench::emptyProject(dir / "Q80_bench.mdf");
    {
      auto tx = conn.begin();
      conn.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (1, 'F ', '  ', ' 1500')");
      // Keys are again one above the storey number, 2 to 22 here, so the 'R ' row takes 23.
      for (int i = 1; i <= 21; ++i)
        conn.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (?1, ?2, '  ', ' 3500')", {i + 1, two(i)});
      conn.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (23, '  ', 'R ', '     ')");
      conn.exec("INSERT INTO 床一般リスト (キー, 部位, 記号, 階１, 床種別) VALUES (1, ' ', 'S0', ' 1', '1'), (2, ' ', 'S1', ' 1', '7')");
      tx.commit();
    }
    writeSet(dir / "P");
    bench::SilentPrompt prompt;
    NoProgress progress;
    // The flags switch on the first, third and fourth steps. They must come back unchanged in the
    // result, which is checked below.
    pi::ImportRequest request{dir / "P", "P", "10110000", {}};
    // Writing the set and filling the project are done by now, so the time covers the import
    // alone.
    const auto t = bench::SteadyClock::now();
    const auto out = pi::CadData_In(conn, request, prompt, progress);
    const double s = bench::elapsed(t);
    const auto count = [&](const char* table) { return conn.query(std::string("SELECT count(*) FROM ") + table)[0][0]; };
    // Expected are 100 + 1,000 = 1,100 foundation rows, 2,000 beam lines of 10 spans and a header
    // = 22,000 beam rows, and 10,000 slab rows.
    const auto b9 = platform::db::asInt(count("基礎拾い")), g9 = platform::db::asInt(count("梁拾い")),
               s7 = platform::db::asInt(count("床１本拾い"));
    std::printf("foundations, beams and floors (reading the files, the storey and section tables, converting and appending "
                "%lld + %lld + %lld rows in one transaction): %.2f s\n",
                static_cast<long long>(b9), static_cast<long long>(g9), static_cast<long long>(s7), s);
    // 100 isolated rows of 40 each and 1,000 continuous; a header per line; one row per slab
    if (!out.done || out.flags != "10110000" || b9 != 1100 || g9 != 22000 || s7 != 10000) {
      std::printf("the import did not write every row\n");
      status = 1;
    }
    if (s > 5.0) status = 1;
  }
  // The block above has closed the connection, so the project file is no longer open when the
  // folder is removed.
  dir.remove();
  return status;
}
