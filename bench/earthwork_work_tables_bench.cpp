// The four earthwork work-table readers on a large plan: 2,000 footings with 2,000 pieces,
// 4,000 foundation beams with 1,000 pieces, 500 skimmings, 1,000 continuous footings, and the
// footing columns' pass over 1,000 lines of the column file (a row and four thickenings each);
// then the same at twice the sizes.
// Checks the rows stored and exits non-zero when the first size takes more than 0.3 s or the
// second more than 2.3 times the first (a look-up that grows with the file).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

using namespace estimator::earthwork::plan_import;

namespace {

std::string line(std::size_t n, const std::string& kind, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  std::vector<std::string> f(n, "10");
  f[0] = kind;
  f.back() = "";
  for (const auto& [i, v] : set) f[i] = v;
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += (i ? "\t" : "") + f[i];
  return s + "\r\n";
}

struct Result {
  double seconds = 0;
  bool ok = false;
};

Result runAt(int scale) {
  tests::SheetDb project;
  auto& db = project.db;
  for (const char* t : {"階基準", "基礎リスト索引", "柱リスト索引", "梁リスト索引", "土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ",
                        "土工事基礎梁ＣＳＶ", "土工事すきとりＣＳＶ"})
    tests::createTemplateTable(db, t);
  db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  const auto folder = project.dir / "CAD" / "P1";
  std::filesystem::create_directories(folder);
  std::string dk001, dk002, dk003, dk006, columns;
  for (int i = 0; i < 2000 * scale; ++i) {
    const std::string id = std::to_string(i % 30000);
    dk001 += line(52, "0", {{1, "F"}, {2, "1"}, {3, "F" + std::to_string(i % 100)}, {10, ""}, {24, id}, {48, id}});
    dk001 += line(12, "1", {{10, id}});
  }
  for (int i = 0; i < 4000 * scale; ++i) {
    dk002 += line(76, "0", {{1, "FG"}, {3, "G1"}, {13, "F"}, {20, "F"}, {40, std::to_string(i % 30000)}});
    if (i % 4 == 0) dk002 += line(16, "1", {});
  }
  for (int i = 0; i < 500 * scale; ++i) dk003 += line(57, "0", {{3, "無"}});
  for (int i = 0; i < 1000 * scale; ++i) dk006 += line(47, "0", {{3, "FC1"}});
  for (int i = 0; i < 1000 * scale; ++i) columns += line(83, std::to_string(i), {{3, "C1"}, {5, "1"}, {82, "1"}});
  platform::text::writeCp932File(folder / "DK001.CSV", dk001);
  platform::text::writeCp932File(folder / "DK002.CSV", dk002);
  platform::text::writeCp932File(folder / "DK003.CSV", dk003);
  platform::text::writeCp932File(folder / "DK006.CSV", dk006);
  platform::text::writeCp932File(folder / "P1_柱.csv", columns);
  db.exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺, 断面長辺) VALUES (2, 1, 'C1', '', 0.6, 0.6)");

  EarthworkImport run(db, project.prompt, folder, "P1");
  run.readFloors();
  run.readListIndexes();
  Result r;
  const auto t0 = std::chrono::steady_clock::now();
  auto tx = db.begin();
  const std::size_t stored = readWorkTable(run, footingLayout()) + readWorkTable(run, beamLayout()) +
                             readWorkTable(run, skimmingLayout()) + readWorkTable(run, continuousLayout());
  DK_GLConHashira(run);
  tx.commit();
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const std::size_t want = static_cast<std::size_t>(scale) * (4000 + 5000 + 500 + 1000);
  r.ok = stored == want && project.prompt.shown.empty() && run.rows().size() == 5000u * scale + 1;
  if (!r.ok)
    std::printf("scale %d: %zu rows stored of %zu, %zu sheet rows, %s\n", scale, stored, want, run.rows().size(),
                project.prompt.shown.empty() ? "" : project.prompt.shown[0].text.c_str());
  return r;
}

}  // namespace

int main() {
  const Result one = runAt(1), two = runAt(2);
  if (!one.ok || !two.ok) return 1;
  std::printf("readers: %.3f s, twice the lines %.3f s (%.2f x), %.0f lines/s\n", one.seconds, two.seconds,
              two.seconds / one.seconds, 11500 / one.seconds);
  return one.seconds <= 0.3 && two.seconds <= 2.3 * one.seconds ? 0 : 1;
}
