#pragma once
// The 30-storey bench building and the whole calculation run over it, as bench_whole_run and
// bench_calc_engines measure them: storeys F to 30 under a roof, column marks over every storey,
// girder lines of four spans over five storeys, isolated footings, with their take-offs, written
// into a project made as the new-project dialog makes one (bench_whole_run adds every other kind:
// bench_building_kinds.h); the run as `vudadi-batch calculate` runs it, each step's own time kept.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_building_kinds.h"
#include "bench/process_memory.h"
#include "bench/support/bench_common.h"
#include "estimator/app/program_steps.h"
#include "estimator/data/builder.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/shell/run/calculation_run.h"
#include "platform/db/catalogue.h"
#include "platform/progress/progress_sink.h"

namespace bench::building {

using platform::db::Connection;
using platform::db::Value;
namespace run = estimator::shell::run;

constexpr int kStoreys = 31;  // F and 1 to 30
constexpr int kSpans = 4;
constexpr int kLineStoreys = 5;
constexpr const char* kConcrete = "3";
constexpr const char* kBar = "4";

struct Size {
  int columns, girders, beamLines, footings;
};

// Texts as the list and take-off screens store them: left-aligned marks, right-aligned numbers.
inline std::string left(const std::string& s, std::size_t w) { return s.size() >= w ? s : s + std::string(w - s.size(), ' '); }
inline std::string right(const std::string& s, std::size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }
inline std::string storeyName(int k) { return k == 1 ? std::string("F ") : right(std::to_string(k - 1), 2); }

using Fields = std::vector<std::pair<std::string, Value>>;

// One prepared insert for rows of the same fields.
class Inserter {
 public:
  Inserter(Connection& db, const std::string& table, const Fields& shape) : table_(table) {
    std::string cols, params;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      cols += (i ? ", " : "") + shape[i].first;
      params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    st_.emplace(db.prepare("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")"));
  }
  void add(const Fields& f) {
    std::vector<Value> v;
    for (const auto& [name, value] : f) v.push_back(value);
    st_->bindAll(v);
    st_->execute();
  }

 private:
  std::string table_;
  std::optional<platform::db::Statement> st_;
};

inline void insert(Connection& db, const std::string& table, const Fields& f) { Inserter(db, table, f).add(f); }

// The building: storeys F to 30 under a roof, column marks over every storey, girder lines of
// four spans over five storeys, isolated footings; with their take-offs, written into a project
// made as the new-project dialog makes one (template copy, starting rows, standard 0).
inline void fillBuilding(Connection& db, const Size& size) {
  auto tx = db.begin();
  // What the overview screen's choices would be: Fc24 concrete, plain formwork, SD345 bars.
  db.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = ?1", {std::string(kConcrete)});
  db.exec("UPDATE 物件概要３型枠 SET 選択区分 = 1 WHERE 型枠種別 = '1'");
  db.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード = ?1", {std::string(kBar)});
  db.exec("DELETE FROM 階基準");
  auto storey = [&](int key, const std::string& vertical, const std::string& horizontal, bool roof) {
    const std::string girder = key == 1 ? "       0" : "     700";
    insert(db, "階基準",
           {{"キー", std::int64_t{key}}, {"区分Ａ５", std::string("A5")}, {"SEQ", right(std::to_string(key), 4)},
            {"階垂直", vertical}, {"階水平", horizontal}, {"階高", std::string(roof ? "     " : key == 1 ? "  500" : " 3500")},
            {"面積", std::string(roof ? "     " : "  100")}, {"コンクリート垂直", std::string(roof ? " " : kConcrete)},
            {"コンクリート水平", std::string(kConcrete)}, {"基礎台数", std::string("   ")}, {"柱台数", std::string("   ")},
            {"大梁部位", std::string("  ")}, {"大梁記号寸法", std::string(roof ? "        " : girder)},
            {"大梁延長", std::string("    ")}, {"小梁部位", std::string("  ")},
            {"小梁記号寸法", std::string(roof ? "        " : "       0")}, {"小梁延長", std::string("    ")},
            {"スラブ記号", std::string(roof ? "        " : "       0")}, {"壁延長", std::string("    ")}});
  };
  for (int k = 1; k <= kStoreys; ++k) storey(k, storeyName(k), "  ", false);
  storey(kStoreys + 1, "  ", "R ", true);

  auto column = [](int key, const std::string& mark) -> Fields {
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key % 10000), 4)}, {"区分Ｃ１", std::string("C1")},
            {"区分Ｃ２", std::string("C2")}, {"記号", left(mark, 8)}, {"階１", std::string("F ")}, {"階２", std::string("30")},
            {"コンクリート強度", std::string(kConcrete)}, {"型枠種別", std::string("1")}, {"形状コード", std::string(" ")},
            {"断面短辺", std::string(" 600")}, {"断面長辺", std::string(" 800")}, {"主筋１材種", std::string(kBar)},
            {"主筋１径", std::string("25")}, {"主筋１本数", std::string("12")}, {"フープ一般タイプ", std::string("A")},
            {"フープ一般材種", std::string(kBar)}, {"フープ一般径", std::string("10")}, {"フープ一般ピッチ", std::string("100")},
            {"集計部位", std::string("C ")}, {"記号印刷", std::string("1")}, {"柱種別", std::string("1")}};
  };
  auto columnTop = [](int key, const std::string& line) -> Fields {
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key % 10000), 4)}, {"区分Ｃ９", std::string("C9")},
            {"Ｔ", std::string("T")}, {"記号", left(line, 8)}, {"階１", std::string("  ")}, {"階２", std::string("  ")},
            {"台数", std::string(" 2")}, {"間柱", std::string(" ")}, {"基礎高", std::string("    ")}};
  };
  // The first storey row of a line carries the foundation height; the next one runs 1 to 30.
  auto columnRow = [](int key, const std::string& mark, bool first) -> Fields {
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key % 10000), 4)}, {"区分Ｃ９", std::string("C9")},
            {"Ｔ", std::string(" ")}, {"記号", left(mark, 8)}, {"階１", std::string(first ? "F " : " 1")},
            {"階２", std::string(first ? "  " : "30")}, {"台数", std::string("  ")}, {"間柱", std::string(" ")},
            {"基礎高", std::string(first ? " 500" : "    ")}};
  };
  {
    Inserter list(db, "柱リスト", column(0, ""));
    Inserter takeoff(db, "柱拾い", columnTop(0, ""));
    int key = 0;
    for (int m = 1; m <= size.columns; ++m) {
      list.add(column(m, "C" + std::to_string(m)));
      takeoff.add(columnTop(++key, "X" + std::to_string(m)));
      takeoff.add(columnRow(++key, "C" + std::to_string(m), true));
      takeoff.add(columnRow(++key, "C" + std::to_string(m), false));
    }
  }
  auto girder = [](int key, int mark) -> Fields {
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key), 4)}, {"区分Ｇ１", std::string("G1")},
            {"区分Ｇ２", std::string("G2")}, {"部位", std::string("G ")}, {"記号", left("G" + std::to_string(mark), 8)},
            {"階１", std::string(" 1")}, {"階２", std::string("30")}, {"コンクリート強度", std::string(kConcrete)},
            {"型枠種別", std::string("1")}, {"梁巾", std::string(" 350")}, {"梁成", std::string(" 700")},
            {"主筋１材種", std::string(kBar)}, {"主筋１径", std::string("25")}, {"主筋１外端上１", std::string(" 4")},
            {"主筋１中央上１", std::string(" 2")}, {"主筋１内端上１", std::string(" 4")}, {"主筋１外端下１", std::string(" 3")},
            {"主筋１中央下１", std::string(" 3")}, {"主筋１内端下１", std::string(" 3")}, {"腹筋１本数", std::string("  ")}};
  };
  // A line row counts its spans.
  auto beamRow = [](int key, const std::string& t, const std::string& kind, const std::string& mark, const std::string& from,
                    const std::string& to, const std::string& span) -> Fields {
    const std::string count = t == "T" ? right(std::to_string(kSpans), 2) : "  ";
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key % 10000), 4)}, {"区分Ｇ９", std::string("G9")},
            {"Ｔ", t}, {"部位", kind}, {"記号", left(mark, 10)}, {"階１", from}, {"階２", to}, {"スパン長", span},
            {"梁数", count}, {"梁間柱巾記号寸法", std::string(t == "T" ? "     600" : "        ")}};
  };
  {
    Inserter list(db, "梁リスト", girder(0, 0));
    for (int m = 1; m <= size.girders; ++m) list.add(girder(m, m));
    Inserter takeoff(db, "梁拾い", beamRow(0, "", "", "", "", "", ""));
    int key = 0;
    for (int l = 0; l < size.beamLines; ++l) {
      const int first = 2 + l % (kStoreys - kLineStoreys - 1);
      takeoff.add(beamRow(++key, "T", "  ", "X" + std::to_string(l + 1), storeyName(first), storeyName(first + kLineStoreys - 1),
                          " 6000"));
      for (int s = 0; s < kSpans; ++s)
        takeoff.add(beamRow(++key, " ", "G ", "G" + std::to_string(1 + (l * kSpans + s) % size.girders), "  ", "  ", "     "));
    }
  }
  auto footing = [](int key, const std::string& mark) -> Fields {
    return {{"キー", std::int64_t{key}}, {"SEQ", right(std::to_string(key % 10000), 4)}, {"区分B1", std::string("B1")},
            {"区分B2", std::string("B2")}, {"記号", left(mark, 8)}, {"階１", std::string("F ")}, {"階２", std::string("  ")},
            {"コンクリート強度", std::string(kConcrete)}, {"型枠種別", std::string("1")}, {"形状コード", std::string(" ")},
            {"断面短辺１", std::string(" 2400")}, {"断面長辺１", std::string(" 3000")}, {"断面高さ１", std::string(" 900")},
            {"ベース１短辺材種1", std::string(kBar)}, {"ベース１短辺径1", std::string("19")}, {"ベース１短辺ピッチ", std::string("200")},
            {"ベース１短辺本数", std::string("  ")}, {"ベース１長辺材種1", std::string(kBar)}, {"ベース１長辺径1", std::string("19")},
            {"ベース１長辺ピッチ", std::string("200")}, {"ベース１長辺本数", std::string("  ")}, {"集計部位", std::string("F ")},
            {"記号印刷", std::string("1")}};
  };
  auto footingRow = [](int key, const std::string& mark) -> Fields {
    return {{"キー", std::int64_t{key}}, {"ＳＥＱ", right(std::to_string(key % 10000), 4)}, {"区分Ｂ９", std::string("B9")},
            {"記号", left(mark, 8)}, {"階", std::string("F ")}, {"通り名", left("X" + std::to_string(key % 20) + "-Y1", 12)},
            {"台数", std::string(key % 3 == 0 ? "  2" : "  1")}, {"型枠種別１", std::string("1")}, {"型枠種別２", std::string("1")},
            {"型枠種別３", std::string("1")}, {"型枠種別４", std::string("1")}};
  };
  {
    Inserter list(db, "基礎リスト", footing(0, ""));
    Inserter takeoff(db, "基礎拾い", footingRow(0, ""));
    for (int m = 1; m <= size.footings; ++m) {
      list.add(footing(m, "K" + std::to_string(m)));
      takeoff.add(footingRow(m, "K" + std::to_string(m)));
    }
  }
  tx.commit();
}

class BenchLocks : public run::RunLocks {
 public:
  bool takeRunLock(std::string&) override { return true; }
  void releaseRunLock() override {}
};

class BenchHost : public run::RunHost {
 public:
  int chooseCheckScope() override { return 1; }
  void touchRegister() override {}
  void BtnEnabledCTL(const std::string&, int) override {}
  void setBusy(bool) override {}
  void runTimeOpen() override {}
  void runTimeGrey(int) override {}
  void runTimeClose() override {}
  void processEvents() override {}
  void printResults() override {}
  bool canPrint() const override { return false; }
};

// What the figures are made of: the whole run and its parts as the steps' own times.
struct RunTimes {
  double whole = 0, checks = 0, indexes = 0, beamIndex = 0, elements = 0, totals = 0;
  std::vector<std::pair<std::string, double>> steps;  // each step's own time, in run order
  std::vector<long> stepPeaks;  // MB resident at the peak of each step (as steps), -1 when unread
  long peak = -1;               // MB resident at the peak of the whole run, -1 when unread
  std::string outcome;
};

enum class Part { Checks, Indexes, Elements, Totals };
inline Part partOf(run::StepId id) {
  if (id == run::StepId::Chk_Main) return Part::Checks;
  if (id >= run::StepId::Sakuin_Kiso && id <= run::StepId::Sakuin_Parapet) return Part::Indexes;
  if (id >= run::StepId::BuikaiBetu_Syukei) return Part::Totals;
  return Part::Elements;
}

inline RunTimes calculate(Connection& db, const run::RunSettings& given = {}) {
  static const run::StepRegistry* program = [] {
    auto* r = new run::StepRegistry;
    estimator::app::registerProgramSteps(*r);
    return r;
  }();
  RunTimes t;
  run::StepRegistry steps;
  for (int i = static_cast<int>(run::StepId::Chk_Main); i <= static_cast<int>(run::StepId::CheckTable_Sakusei); ++i) {
    const auto id = static_cast<run::StepId>(i);
    run::Step* step = program->find(id);
    if (!step) continue;
    steps.add(id, [id, step, &t](run::StepContext& ctx) {
      // Each step's own peak: what the run reached so far is kept, then the peak starts again.
      t.peak = std::max(t.peak, bench::residentMb("VmHWM"));
      const bool reset = bench::resetPeak();
      const auto start = bench::SteadyClock::now();
      step->run(ctx);
      const double s = bench::elapsed(start);
      const long stepPeak = reset ? bench::residentMb("VmHWM") : -1;
      t.stepPeaks.push_back(stepPeak);
      t.peak = std::max(t.peak, stepPeak);
      switch (partOf(id)) {
        case Part::Checks: t.checks += s; break;
        case Part::Indexes: t.indexes += s; break;
        case Part::Elements: t.elements += s; break;
        case Part::Totals: t.totals += s; break;
      }
      if (id == run::StepId::Sakuin_Hari) t.beamIndex += s;
      t.steps.emplace_back(std::string(run::stepName(id)) + (id == run::StepId::BuikaiBetu_Syukei ? "(" + std::to_string(ctx.argument) + ")" : ""), s);
    });
  }
  BenchLocks locks;
  BenchHost host;
  bench::SilentPrompt prompt;
  platform::progress::NullProgress progress;
  run::RunServices services{db, locks, host, prompt, progress};
  run::RunState state;
  run::RunSettings settings = given;
  settings.switchMode = true;
  const auto start = bench::SteadyClock::now();
  const run::RunOutcome out = run::Keisan_Run(services, steps, state, settings);
  t.whole = bench::elapsed(start);
  t.peak = std::max(t.peak, bench::residentMb("VmHWM"));
  t.outcome = out.code ? std::to_string(static_cast<int>(*out.code)) : "none";
  if (!out.failedStage.empty()) t.outcome += " " + out.failedStage + ": " + out.failure;
  return t;
}


// The other kinds at 1/divisor of their full size.
inline OtherKinds otherKinds(int divisor) {
  return {500 / divisor, 2000 / divisor, 500 / divisor, 2000 / divisor, 500 / divisor, 500 / divisor, 2000 / divisor, 500 / divisor};
}

// The building at 1/divisor of its full size (2,000 column and girder marks, 500 beam lines,
// 5,000 footings; with every kind, otherKinds too), in database dbName of the server root, made
// through the new-project path.
inline void makeBuilding(const std::filesystem::path& root, const std::string& name, int divisor, bool everyKind = false) {
  const Size size{2000 / divisor, 2000 / divisor, 500 / divisor, 5000 / divisor};
  estimator::data::createProjectFromTemplate(root, name);
  platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "bench");
  Connection db = catalogue.open(estimator::data::databaseName(name));
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  if (!estimator::project::new_project::fillNewProject(db, catalogue, 0, root / "none.ini", progress, prompt)) {
    std::fprintf(stderr, "the new project's rows were not written\n");
    std::exit(1);
  }
  fillBuilding(db, size);
  if (everyKind) fillOtherKinds(db, otherKinds(divisor), kConcrete, kBar);
}

}  // namespace bench::building
