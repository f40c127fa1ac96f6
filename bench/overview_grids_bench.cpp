// Overview page 4 on an empty 物件概要４ (1,225 pairs added, 11,025 cells loaded) and the
// international page 5 (910 cells), against the bare cost of the same work on the same rows: the
// rows inserted through the database layer (one prepared statement, one transaction), read back
// whole by one query (every field the page reads), each cell's text made from its row and set into
// a grid of the same size as one block. Each page should stay within three times its bare cost;
// the run exits 1 when one does not, 2 when a bare step did not do its work.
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
#include "bench/support/limits.h"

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

// The bare cost of a page's rows, as the page's own work on them goes: inserted by one prepared
// statement in one transaction on the database layer (which registers the tables' collation), read
// back whole by one query, every row turned into the texts of its cells, and the texts set into a
// grid of the page's size as one block. Each step is checked: every row inserted, every row read
// back with the keys it was written with, the block in the grid.
struct BareRows {
  const char* clear;
  const char* insert;
  int rows;
  void (*bind)(platform::db::Statement&, int);
  const char* select;  // the fields the page reads, in the order of the inserts
  int gridRows, gridCols;
  // The cells of read row i set from its fields: false when the row is not the one inserted.
  bool (*cells)(const platform::db::Rows::Row&, int i, std::vector<QStringList>& block);
  QString firstCell, lastCell;  // what the block's corners must hold
};

double bareCost(const std::filesystem::path& file, const BareRows& b, bool& ok) {
  Connection db = Connection::openFile(file, false);
  db.exec(b.clear);
  ui::Grid g;
  g.setRowCount(b.gridRows);
  g.setColumnCount(b.gridCols);
  std::vector<QStringList> block(static_cast<std::size_t>(b.gridRows), QStringList());
  for (QStringList& r : block) r.resize(b.gridCols);
  const auto start = SteadyClock::now();
  {
    auto tx = db.begin(platform::db::TxMode::Immediate);
    auto st = db.prepare(b.insert);
    for (int i = 0; i < b.rows; ++i) {
      b.bind(st, i);
      st.execute();
      st.reset();
    }
    tx.commit();
  }
  int read = 0;
  bool keys = true;
  for (const auto r : db.query(b.select)) keys = b.cells(r, read++, block) && keys;
  g.setBlock(1, 1, block);
  const double t = bench::elapsed(start);
  const auto count = db.query(std::string("SELECT count(*) FROM ") + (b.clear + std::string_view("DELETE FROM ").size()));
  const bool done = platform::db::asInt(count[0][0]) == b.rows && read == b.rows && keys &&
                    g.text(1, 1) == b.firstCell && g.text(b.gridRows, b.gridCols) == b.lastCell;
  if (!done)
    std::fprintf(stderr, "the bare rows of \"%s\": %lld inserted, %d read back%s, the block's corners \"%s\" and \"%s\" (of %d, \"%s\" and \"%s\")\n",
                 b.clear, static_cast<long long>(platform::db::asInt(count[0][0])), read, keys ? "" : " with other keys",
                 qPrintable(g.text(1, 1)), qPrintable(g.text(b.gridRows, b.gridCols)), b.rows, qPrintable(b.firstCell),
                 qPrintable(b.lastCell));
  ok = ok && done;
  db.exec(b.clear);
  return t;
}

std::vector<std::string> codes;

QString anchorageText(const platform::db::Value& multiple) {
  return platform::db::isNull(multiple) ? QStringLiteral("d") : QString::number(platform::db::asInt(multiple)) + u'd';
}

// A pair's row: the multiples of the four rules and of the five symbols, one cell each down its
// strength's block, in its material's column.
bool anchorageCells(const platform::db::Rows::Row& r, int i, std::vector<QStringList>& block) {
  const int s = i / h::kMaterialSlots, m = i % h::kMaterialSlots;
  if (platform::db::asText(r[0]) != codes[std::size_t(s)] || platform::db::asText(r[1]) != codes[std::size_t(m)]) return false;
  for (int k = 0; k < h::kAnchorageBlockRows; ++k)
    block[std::size_t(s * h::kAnchorageBlockRows + k)][m] = anchorageText(r[k < 4 ? 3 + 5 * std::size_t(k) : 22 + std::size_t(k - 4)]);
  return true;
}

const std::vector<int>& diameters() {
  static const std::vector<int> d = h::projectDiameters(true);
  return d;
}

// A strength's and diameter's row: the name of its material in its cell.
bool barMaterialCells(const platform::db::Rows::Row& r, int i, std::vector<QStringList>& block) {
  const int columns = int(diameters().size());
  const int s = i / columns, d = i % columns;
  if (platform::db::asText(r[0]) != codes[std::size_t(s)] || platform::db::asInt(r[1]) != diameters()[std::size_t(d)]) return false;
  block[std::size_t(s)][d] = QStringLiteral("SD") + QString::fromStdString(platform::db::asText(r[2]));
  return true;
}

bool report(bench::Limits& limits, const char* what, double page, double bare) {
  const bool ok = limits.atMost(what, page / bare, 3);
  std::printf("%-28s page %8.2f ms   bare %8.2f ms   ratio %5.2f (limit 3) %s\n", what, page * 1000, bare * 1000, page / bare,
              bench::Limits::verdict(ok));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::filesystem::path folder = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const auto file = folder / "bench_overview_grids.db";
  makeProject(file);

  for (int n = 1; n <= h::kMaterialSlots; ++n) codes.push_back(h::Num_Chr(n));
  std::string anchorageFields = "SELECT コンクリート強度, 材種コード";
  for (const char* rule : {"Ｓ１", "Ｓ２", "Ｓ３", "Ｓ４"})
    for (const char* field : {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"}) anchorageFields += std::string(", ") + rule + field;
  anchorageFields += ", L1h径倍, L2h径倍, L3h径倍, La径倍, Lb径倍 FROM 物件概要４";
  const BareRows anchorage{
      "DELETE FROM 物件概要４",
      "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ, Ｓ２タイプ, Ｓ２径倍, "
      "Ｓ２長さ, Ｓ２かつ径倍, Ｓ２かつ長さ, Ｓ３タイプ, Ｓ３径倍, Ｓ３長さ, Ｓ３かつ径倍, Ｓ３かつ長さ, Ｓ４タイプ, Ｓ４径倍, Ｓ４長さ, "
      "Ｓ４かつ径倍, Ｓ４かつ長さ) VALUES (?, ?, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0)",
      h::kMaterialSlots * h::kMaterialSlots,
      [](platform::db::Statement& st, int i) {
        st.bindAll({platform::db::val(codes[std::size_t(i / h::kMaterialSlots)]), platform::db::val(codes[std::size_t(i % h::kMaterialSlots)])});
      },
      anchorageFields.c_str(),
      h::kAnchorageGridRows - 2,
      h::kMaterialSlots,
      anchorageCells,
      QStringLiteral("0d"),
      QStringLiteral("d")};
  const int diameterCount = int(diameters().size());
  const BareRows barMaterials{"DELETE FROM 物件概要５",
                              "INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, '4')",
                              h::kMaterialSlots * diameterCount,
                              [](platform::db::Statement& st, int i) {
                                const int columns = int(diameters().size());
                                st.bindAll({platform::db::val(codes[std::size_t(i / columns)]), platform::db::val(diameters()[std::size_t(i % columns)])});
                              },
                              "SELECT コンクリート強度, 径, 材種コード FROM 物件概要５ ORDER BY コンクリート強度, 径",
                              h::kMaterialSlots,
                              diameterCount,
                              barMaterialCells,
                              QStringLiteral("SD4"),
                              QStringLiteral("SD4")};
  bool bareDone = true;
  double bare4 = 1e9, page4 = 1e9, bare5 = 1e9, page5 = 1e9;
  for (int round = 0; round < rounds; ++round) {
    bare4 = std::min(bare4, bareCost(file, anchorage, bareDone));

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

    bare5 = std::min(bare5, bareCost(file, barMaterials, bareDone));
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
        for (int d : diameters()) {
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
  std::filesystem::remove(file);
  if (!bareDone) return 2;
  bench::Limits limits;
  report(limits, "page 4 (fill + grid)", page4, bare4);
  report(limits, "page 5 international", page5, bare5);
  return limits.finish();
}
