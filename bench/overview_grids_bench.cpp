// Overview page 4 on an empty 物件概要４ (1,225 pairs added, 11,025 cells loaded) and the
// international page 5 (910 cells), against the bare cost: the same rows inserted through the
// database layer (one prepared statement, one transaction) plus one block set of the same texts
// into a grid of the same size. Each page should stay within three times its bare cost.
// Usage: QT_QPA_PLATFORM=offscreen bench_overview_grids [rounds] [folder]
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_page4.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "bench/support/bench_common.h"

namespace h = estimator::project::header;
namespace os = estimator::project::header::screens::overview;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

void makeProject(const std::filesystem::path& file) {
  Connection db = bench::emptyProject(file);
  auto tx = db.begin();
  // Every material and strength ticked with a name, so the whole grid is in sight.
  for (int n = 1; n <= h::kMaterialSlots; ++n) {
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分, 歩掛対象外) VALUES (?1, ?2, ?2, 1, 0, 1, 0)",
            {platform::db::val(h::Num_Chr(n)), platform::db::val("SD" + std::to_string(n))});
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 軽量, 選択区分, 歩掛対象外) VALUES (?1, ?2, ?2, 0, 1, 0)",
            {platform::db::val(h::Num_Chr(n)), platform::db::val("Fc" + std::to_string(n))});
  }
  db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  tx.commit();
}

// The bare cost of the rows: one prepared statement in one transaction on the database layer
// (which registers the tables' collation), nothing else.
double bareInserts(const std::filesystem::path& file, const char* clear, const char* sql, int rows,
                   void (*bind)(platform::db::Statement&, int)) {
  Connection db = Connection::openFile(file, false);
  db.exec(clear);
  const auto start = SteadyClock::now();
  auto tx = db.begin(platform::db::TxMode::Immediate);
  auto st = db.prepare(sql);
  for (int i = 0; i < rows; ++i) {
    bind(st, i);
    st.execute();
    st.reset();
  }
  tx.commit();
  const double t = bench::elapsed(start);
  db.exec(clear);
  return t;
}

double bareBlock(int rows, int cols, const QString& text) {
  ui::Grid g;
  g.setRowCount(rows);
  g.setColumnCount(cols);
  std::vector<QStringList> block(static_cast<std::size_t>(rows));
  for (QStringList& r : block)
    for (int c = 0; c < cols; ++c) r << text;
  const auto start = SteadyClock::now();
  g.setBlock(1, 1, block);
  return bench::elapsed(start);
}

bool report(const char* what, double page, double bare) {
  const bool ok = page <= 3 * bare;
  std::printf("%-28s page %8.2f ms   bare %8.2f ms   ratio %5.2f (limit 3) %s\n", what, page * 1000, bare * 1000, page / bare,
              ok ? "ok" : "SLOW");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::filesystem::path folder = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const auto file = folder / "bench_overview_grids.db";
  makeProject(file);

  static std::vector<std::string> codes;
  for (int n = 1; n <= h::kMaterialSlots; ++n) codes.push_back(h::Num_Chr(n));
  double bare4 = 1e9, page4 = 1e9, bare5 = 1e9, page5 = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const double inserts4 = bareInserts(
        file, "DELETE FROM 物件概要４",
        "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ, Ｓ２タイプ, Ｓ２径倍, "
        "Ｓ２長さ, Ｓ２かつ径倍, Ｓ２かつ長さ, Ｓ３タイプ, Ｓ３径倍, Ｓ３長さ, Ｓ３かつ径倍, Ｓ３かつ長さ, Ｓ４タイプ, Ｓ４径倍, Ｓ４長さ, "
        "Ｓ４かつ径倍, Ｓ４かつ長さ) VALUES (?, ?, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0)",
        h::kMaterialSlots * h::kMaterialSlots, [](platform::db::Statement& st, int i) {
          st.bindAll({platform::db::val(codes[std::size_t(i / h::kMaterialSlots)]), platform::db::val(codes[std::size_t(i % h::kMaterialSlots)])});
        });
    bare4 = std::min(bare4, inserts4 + bareBlock(h::kAnchorageGridRows - 2, h::kMaterialSlots, QStringLiteral("0d")));

    {
      Connection project = Connection::openFile(file, false);
      project.exec("DELETE FROM 物件概要４");
      ui::Grid g;
      os::buildAnchorageGrid(g);
      const auto start = SteadyClock::now();
      h::fillMissingAnchoragePairs(project);
      os::loadAnchorageGrid(g, h::readOverview4(project));
      page4 = std::min(page4, bench::elapsed(start));
    }

    static const std::vector<int> diameters = h::projectDiameters(true);
    const double inserts5 = bareInserts(file, "DELETE FROM 物件概要５",
                                        "INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, '4')",
                                        h::kMaterialSlots * int(diameters.size()), [](platform::db::Statement& st, int i) {
                                          st.bindAll({platform::db::val(codes[std::size_t(i / 26)]), platform::db::val(diameters[std::size_t(i % 26)])});
                                        });
    bare5 = std::min(bare5, inserts5 + bareBlock(h::kMaterialSlots, 26, QStringLiteral("SD4")));
    {
      Connection project = Connection::openFile(file, false);
      project.exec("DELETE FROM 物件概要５");
      bench::SilentPrompt prompt;
      estimator::project::ScreenLocks locks(project, "bench", prompt);
      ui::MdiFrame frame;
      estimator::project::screens::ScreenContext ctx{project, locks, &frame};
      estimator::project::ProgramFlags flags;
      flags.IntlBarFlag = true;
      os::OverviewHost host;
      host.flags = &flags;
      const auto start = SteadyClock::now();
      // The rows the standards copy gives an international project, then the page's load.
      auto tx = project.begin(platform::db::TxMode::Immediate);
      auto insert = project.prepare("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, '4')");
      for (int s = 1; s <= h::kMaterialSlots; ++s)
        for (int d : diameters) {
          insert.bindAll({platform::db::val(h::Num_Chr(s)), platform::db::val(d)});
          insert.execute();
          insert.reset();
        }
      tx.commit();
      auto* page = new os::Frm_G5(ctx, host);
      page->load();
      page5 = std::min(page5, bench::elapsed(start));
      delete page;
    }
  }
  bool ok = report("page 4 (fill + grid)", page4, bare4);
  ok = report("page 5 international", page5, bare5) && ok;
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
