// The earthwork import of a large plan: 2,000 footings (blinding formwork from the work table,
// each found in the list index), 4,000 foundation girders with their plan result lines, 500
// skimmings, 50 overall excavations with retaining and 2,000 footing-slab lines, into one sheet. Checks the rows it writes and exits non-zero when
// the import takes more than 3 s; prints rows per second.
#include <chrono>
#include <cstdio>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

using namespace estimator::earthwork;
using namespace estimator::earthwork::sheets;
using platform::db::val;

int main() {
  tests::SheetDb project;
  auto& db = project.db;
  for (const char* t : {"階基準", "基礎リスト索引", "柱リスト索引", "梁リスト索引", "床資料計算", "土工事オプション",
                        "地業部位スラブ", "計算情報", "土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ", "土工事基礎梁ＣＳＶ",
                        "土工事すきとりＣＳＶ", "土工事総掘ＣＳＶ"})
    tests::createTemplateTable(db, t);
  const auto folder = project.dir / "CAD" / "P1";
  std::filesystem::create_directories(folder);
  {
    auto tx = db.begin();
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    db.exec("INSERT INTO 土工事オプション (キー, 止め型枠有無, 根切り部位別, 地業部位別) VALUES (1, 1, 1, 1)");
    for (int i = 0; i < 2000; ++i) {
      const std::string mark = "F" + std::to_string(i);
      db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１) VALUES (1, 1, ?1, '', 1.2, 1.5)",
              {val(mark)});
      db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 階, 記号, Ｘ方向通り名, Ｙ方向通り名, 出幅, 捨コンクリート厚, 砂利地業厚)"
              " VALUES (?1, 0, '1', ?2, 'X1', 'Y1', 0.1, 0.05, 0)",
              {val(i + 1), val(mark)});
    }
    for (int i = 0; i < 4000; ++i)
      db.exec("INSERT INTO 土工事基礎梁ＣＳＶ (キー, データ区分, 部位, 記号, 通り名, 左端通り名, 右端通り名, ＩＤコード, 梁巾, スパン長,"
              " 捨コンクリート厚, 砂利地業厚) VALUES (?1, 0, 'FG', 'G1', 'Y1', 'X1', 'X2', ?2, 0.4, 6, 0.05, 0)",
              {val(i + 1), val(i + 1)});
    for (int i = 0; i < 500; ++i)
      db.exec("INSERT INTO 土工事すきとりＣＳＶ (キー, 礎版記号, 記号, Ｘ左通り名, Ｘ右通り名, Ｙ下通り名, Ｙ上通り名, すきとり長さＸ,"
              " すきとり長さＹ, 床厚, 根切り形状) VALUES (?1, ?2, 'S1', 'X1', 'X2', 'Y1', 'Y2', 2.5, 4, 0.3, 1)",
              {val(i + 1), val(i % 2 ? "" : "FS1")});
    tx.commit();
  }
  std::string dk010, dk005;
  for (int i = 0; i < 50; ++i)
    dk010 += std::to_string(i + 1) + "\t1\t20\t5\t4\t1500\t\t18\t1\t山留" + std::to_string(i % 5) + "\t0\t0\t\r\n";
  for (int i = 0; i < 2000; ++i) dk005 += std::to_string(i + 1) + "\tFS1\t-500\t50\t100\t0\t3000\t2000\t500\t0\t0\t1\t0\t0\r\n";
  std::string beams;
  for (int i = 0; i < 4000; ++i) {
    std::string line = std::to_string(i + 1);
    for (int f = 1; f < 182; ++f) line += "\t0";
    beams += line + "\r\n";
  }
  platform::text::writeCp932File(folder / "P1_梁.CSV", beams);
  platform::text::writeCp932File(folder / "DK010.CSV", dk010);
  platform::text::writeCp932File(folder / "DK005.CSV", dk005);
  for (const char* f : {"DK004.CSV", "DK007.CSV", "DK008.CSV", "DK009.CSV", "断面リスト.CSV", "P1_基礎.CSV", "P1_連続基礎.CSV",
                        "P1_床.CSV", "P1_礎版.CSV"})
    platform::text::writeCp932File(folder / f, "");
  platform::text::writeCp932File(folder / "P1.ini", "[SoilStandInf]\r\nSoilGlLine=100\r\nFndRtConcThk=50\r\nEFlrRtOSizeThk=100\r\n");

  plan_import::EarthworkImport run(db, project.prompt, folder, "P1");
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = run.run(SheetKey(1));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!ok || !project.prompt.shown.empty()) {
    std::printf("the import failed or spoke: %s\n", project.prompt.shown.empty() ? "" : project.prompt.shown[0].text.c_str());
    return 1;
  }
  const auto rows = readSheet(db, SheetKey(1));
  std::size_t formwork = 0, skimming = 0, voids = 0, girders = 0;
  for (const auto& r : rows) {
    if (r.formula == "0.40*6.00") ++girders;
    if (r.formula == "(1.40+1.70)*2") ++formwork;
    if (r.formula == "10.00*1.00*0.30") ++skimming;
    if (r.formula == "3.00*2.00*0.50") ++voids;
  }
  if (formwork != 2000 || skimming != 500 || voids != 2000 || girders != 4000) {
    std::printf("wrong rows: %zu formwork, %zu skimming, %zu void, %zu girder\n", formwork, skimming, voids, girders);
    return 1;
  }
  std::printf("%zu rows in %.3f s (%.0f rows/s)\n", rows.size(), seconds, static_cast<double>(rows.size()) / seconds);
  return seconds <= 3.0 ? 0 : 1;
}
