// The earthwork import of a large plan, with every member-row routine on: 2,000 footings
// (blinding formwork from the work table, each found in the list index), 4,000 foundation
// girders with their plan result lines and 1,000 excavation pieces, 500 skimmings (half of them
// with joints), 50 overall excavations with retaining and 2,000 footing-slab records, 500 of
// them with a slab line, a footing and an opening in the plan's footing-slab file, into one
// sheet, and 500 footings left out of the earthwork (their plan result lines, every other one
// with a rubble height in a ラップル.CSV of a line each). Runs that plan and one of twice its sizes; checks the rows of every block it times and
// exits non-zero when the first import takes more than 3 s or the second more than 2.3 times
// the first; prints rows per second.
#include <chrono>
#include <cstdio>

#include "estimator/earthwork/plan_import/footing_rows.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

using namespace estimator::earthwork;
using namespace estimator::earthwork::sheets;
using platform::db::val;

namespace {

std::string tabbed(const std::vector<std::string>& f) {
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
  return s + "\r\n";
}

// One import of the plan at n times the base sizes; its time in seconds, or a negative value
// after printing what went wrong.
double importAt(int n) {
  tests::SheetDb project;
  auto& db = project.db;
  for (const char* t : {"階基準", "基礎リスト索引", "柱リスト索引", "梁リスト索引", "床資料計算", "土工事オプション",
                        "地業部位スラブ", "計算情報", "土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ", "土工事基礎梁ＣＳＶ",
                        "土工事すきとりＣＳＶ", "土工事総掘ＣＳＶ", "壁リスト索引", "地下壁リスト索引"})
    tests::createTemplateTable(db, t);
  const auto folder = project.dir / "CAD" / "P1";
  std::filesystem::create_directories(folder);
  const int footings = 2000 * n, girders = 4000 * n, pieces = 1000 * n, skimmings = 500 * n, slabs = 2000 * n, planSlabs = 500 * n;
  {
    auto tx = db.begin();
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    db.exec("INSERT INTO 土工事オプション (キー, 止め型枠有無, 根切り部位別, 地業部位別) VALUES (1, 1, 1, 1)");
    db.exec("INSERT INTO 計算情報 (キー, 基礎梁ハンチ長フラグ) VALUES (1, 1)");
    db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁成, ハンチ長, ハンチ巾, ハンチ成) VALUES (3, 1, 'G1', 0.4, 0.9, 0.4, 0.2, 0)");
    for (int i = 0; i < footings; ++i) {
      const std::string mark = "F" + std::to_string(i);
      db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１) VALUES (1, 1, ?1, '', 1.2, 1.5, 1.0)",
              {val(mark)});
      db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 階, 記号, Ｘ方向通り名, Ｙ方向通り名, 出幅, 捨コンクリート厚, 砂利地業厚)"
              " VALUES (?1, 0, '1', ?2, 'X1', 'Y1', 0.1, 0.05, 0)",
              {val(i + 1), val(mark)});
    }
    // Each girder's left end on a footing of the list (its mark after the first character).
    for (int i = 0; i < girders; ++i)
      db.exec("INSERT INTO 土工事基礎梁ＣＳＶ (キー, データ区分, 階, 部位, 記号, 通り名, 左端通り名, 右端通り名, ＩＤコード, 梁巾, 梁成, 梁長,"
              " スパン長, ＧＬ梁天端, 左接続タイプ, 左接続基礎記号, 左ＧＬ基礎下, 左基礎取合寸法, 根切り幅, 根切り長さ, 根切り深さ,"
              " 捨コンクリート厚, 砂利地業厚) VALUES (?1, 0, '1', 'FG', 'G1', 'Y1', 'X1', 'X2', ?2, 0.4, 0.9, 6, 6, 0.1, 'E', ?3, 1.5,"
              " 0.5, 1, 6, 1, 0.05, 0)",
              {val(i + 1), val(i + 1), val("X" + std::string("F") + std::to_string(i % footings))});
    for (int i = 0; i < pieces; ++i)
      db.exec("INSERT INTO 土工事基礎梁ＣＳＶ (キー, データ区分, 部位, ＩＤコード, 根切り幅, 根切り長さ, 根切り深さ) VALUES (?1, 1, 'FG', ?2, 1, 1, 1)",
              {val(girders + i + 1), val(i + 1)});
    for (int i = 0; i < skimmings; ++i)
      db.exec("INSERT INTO 土工事すきとりＣＳＶ (キー, 礎版記号, 記号, Ｘ左通り名, Ｘ右通り名, Ｙ下通り名, Ｙ上通り名, すきとり長さＸ,"
              " すきとり長さＹ, 床厚, 根切り形状, 左下Ｘ取り合い, 左下Ｙ取り合い, 右下Ｘ取り合い, 右下Ｙ取り合い, 左上Ｘ取り合い,"
              " 左上Ｙ取り合い, 右上Ｘ取り合い, 右上Ｙ取り合い, 左中Ｘ取り合い, 左中Ｙ取り合い)"
              " VALUES (?1, ?2, 'S1', 'X1', 'X2', 'Y1', 'Y2', 2.5, 4, 0.3, ?3, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4)",
              {val(i + 1), val(i % 2 ? "" : "FS1"), val(i % 4 < 2 ? 1 : 2)});
    tx.commit();
  }
  std::string dk010, dk005, syoban;
  for (int i = 0; i < 50 * n; ++i)
    dk010 += std::to_string(i + 1) + "\t1\t20\t5\t4\t1500\t\t18\t1\t山留" + std::to_string(i % 5) + "\t0\t0\t\r\n";
  for (int i = 0; i < slabs; ++i) dk005 += std::to_string(i + 1) + "\tFS1\t-500\t50\t100\t0\t3000\t2000\t500\t0\t0\t1\t0\t0\r\n";
  for (int i = 0; i < planSlabs; ++i) {
    std::vector<std::string> slab(76), footing(76), opening(76);
    slab[0] = footing[0] = opening[0] = std::to_string(i + 1);
    slab[1] = "0", footing[1] = "1", opening[1] = "9";
    slab[3] = "1", slab[7] = "X1", slab[8] = "Y1", slab[14] = "3000", slab[15] = "2000", slab[13] = "1";
    footing[57] = " 1000", footing[58] = " 1000";
    opening[50] = "500", opening[51] = "400";
    syoban += tabbed(slab) + tabbed(footing) + tabbed(opening);
  }
  // Left-out footings: ids above the work table's, marks of the list; a rubble height on the odd
  // ones, which then take no bedding and no formwork.
  const int bare = 500 * n;
  std::string dk007, kisoLines, rubble;
  for (int i = 0; i < bare; ++i) {
    std::vector<std::string> d7(28, "0"), kiso(22);
    d7[0] = kiso[0] = std::to_string(footings + i + 1);
    d7[13] = "100";
    kiso[3] = "F" + std::to_string(i), kiso[4] = "1", kiso[6] = "X9", kiso[7] = "Y9";
    dk007 += tabbed(d7);
    kisoLines += tabbed(kiso);
    rubble += tabbed({"F", kiso[3], i % 2 ? "1500" : "0"});
  }
  std::string beams;
  for (int i = 0; i < girders; ++i) {
    std::string line = std::to_string(i + 1);
    for (int f = 1; f < 182; ++f) line += "\t0";
    beams += line + "\r\n";
  }
  platform::text::writeCp932File(folder / "P1_梁.CSV", beams);
  platform::text::writeCp932File(folder / "P1_礎版.CSV", syoban);
  platform::text::writeCp932File(folder / "DK010.CSV", dk010);
  platform::text::writeCp932File(folder / "DK005.CSV", dk005);
  platform::text::writeCp932File(folder / "DK007.CSV", dk007);
  platform::text::writeCp932File(folder / "P1_基礎.CSV", kisoLines);
  platform::text::writeCp932File(folder / "ラップル.CSV", rubble);
  for (const char* f : {"DK004.CSV", "DK008.CSV", "DK009.CSV", "断面リスト.CSV", "P1_連続基礎.CSV", "P1_床.CSV"})
    platform::text::writeCp932File(folder / f, "");
  platform::text::writeCp932File(folder / "P1.ini", "[SoilStandInf]\r\nSoilGlLine=100\r\nFndRtConcThk=50\r\nEFlrRtOSizeThk=100\r\n");

  // The work tables are filled above: their readers stay off.
  auto hooks = plan_import::importHooks();
  hooks.readFootings = hooks.readFoundationBeams = hooks.readSkimmings = hooks.readContinuous = nullptr;
  plan_import::EarthworkImport run(db, project.prompt, folder, "P1", std::move(hooks));
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = run.run(SheetKey(1));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!ok || !project.prompt.shown.empty()) {
    std::printf("the import failed or spoke: %s\n", project.prompt.shown.empty() ? "" : project.prompt.shown[0].text.c_str());
    return -1;
  }
  const auto rows = readSheet(db, SheetKey(1));
  struct Count {
    const char* what;
    std::string formula;
    int expected;
    int found = 0;
  };
  // The slab rows and their pieces come in both bedding passes (each has a thickness of its own).
  Count counts[] = {
      {"formwork", "(1.40+1.70)*2", footings + bare / 2},
      {"skimming", "10.00*1.00*0.30", skimmings / 2},
      {"skimming with joints", "2.50*4.00*0.30", skimmings / 2},
      {"joint deduction", "-(0.50*0.40)*0.30", skimmings / 2},
      {"void", "3.00*2.00*0.50", slabs},
      {"girder bedding", "0.40*(6.00-0.50)", girders},
      {"girder excavation", "1.00*6.00*1.00", girders},
      {"excavation piece", "-1.00*1.00*1.00", pieces},
      {"girder below ground level", "0.90*0.40*6.00-0.30*0.40*0.50", girders},
      {"girder haunch", "0.90*0.20*0.40-0.30*0.20*0.40", girders},
      {"girder above ground level", "-0.10*0.40*6.00", girders},
      {"footing slab", "3.00*2.00", 2 * planSlabs},
      {"footing in a slab", "-1.00*1.00", 2 * planSlabs},
      {"slab opening", "-0.50*0.40", 2 * planSlabs},
  };
  for (const auto& r : rows)
    for (Count& c : counts) c.found += r.formula == c.formula;
  bool right = true;
  for (const Count& c : counts)
    if (c.found != c.expected) {
      std::printf("wrong rows: %d %s rows, %d expected\n", c.found, c.what, c.expected);
      right = false;
    }
  if (!right) return -1;
  std::printf("x%d: %zu rows in %.3f s (%.0f rows/s)\n", n, rows.size(), seconds, static_cast<double>(rows.size()) / seconds);
  return seconds;
}

}  // namespace

int main() {
  const double one = importAt(1);
  if (one < 0) return 1;
  const double two = importAt(2);
  if (two < 0) return 1;
  std::printf("twice the sizes: %.2f times the time\n", two / one);
  return one <= 3.0 && two <= 2.3 * one ? 0 : 1;
}
