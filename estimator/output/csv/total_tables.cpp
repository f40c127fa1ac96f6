/*
 * Builds the element or storey total tables of a project and hands them to a callback one block at
 * a time. TotalsRun reads the names, units and divisions once; eachTotalBlock then lets a cursor
 * pick the division and PC class, and loadBlock queries that block's rows. Each row goes into a
 * matrix of column by element or storey, to which the subtotal columns are added before it is
 * turned into lines. The run must be fully constructed first, since the block queries and the row
 * placing read its settings and material names.
 */
#include "estimator/output/csv/total_tables.h"

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;
using reports::TableLine;

TotalsRun::TotalsRun(platform::db::Connection& p, const shell::element_names::ElementNames& n, queries::PrintSettings s,
                     TotalsOf o, int v)
    : project(p), names(n), settings(std::move(s)), of(o), variant(v) {
  reports::loadMaterialNames(project, materials);
  international = reports::internationalRebar(project);
  rebarDecimals = reports::rebarDecimals(project);
  rebarUnit = reports::rebarTotalUnit(project);
  print::PrintSettings range;
  // The range is taken from the member, because the parameter s has already been moved from.
  range.divisionRange = settings.divisionRange;
  range.divisionFrom = settings.divisionStart;
  range.divisionTo = settings.divisionEnd;
  range.divisionTotal = settings.grandTotal;
  divisions = reports::loadDivisions(project, range);
  // The grand total entry is a sum over the others, so it is left out of the count that later
  // decides how division titles are worded.
  for (const auto& d : divisions)
    if (d.code != queries::kGrandTotalDivision) ++divisionCount;
}

// Kind 3 depends on the project's setting; 4, 5, 7, 8 and 9 take one decimal and the remaining
// kinds two.
int kindDigits(int kind, bool three) {
  if (kind == 3) return three ? 3 : 2;
  return kind == 4 || kind == 5 || kind == 7 || kind == 8 || kind == 9 ? 1 : 2;
}

std::string firstCharacter(const std::string& s) {
  if (s.empty()) return {};
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop takes them along and never
  // cuts a character in half. "D13" gives "D" after one byte; a three-byte kanji is returned with
  // its three bytes.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

std::string TotalsRun::table() const {
  const std::string base = of == TotalsOf::Elements ? "部位別集計" : "階別集計";
  return variant == 1 ? base + "定尺" : base;
}

namespace {

// The block's data query: 部位別集計-1 / 階別集計-1, or their stock-length forms.
queries::Query dataQuery(const TotalsRun& run, const queries::ReportFilter& f) {
  // The "-T" queries are the stock-length forms; the choice must agree with table(), which names
  // the table for the same variant.
  if (run.of == TotalsOf::Elements)
    return queries::SQL_PartTotal(run.variant == 1 ? "部位別集計-T" : "部位別集計-1", run.settings, f);
  return queries::SQL_FloorTotal(run.variant == 1 ? "階別集計-T" : "階別集計-1", run.settings, f);
}

// The value of a data row and the rebar loss rate it carries, into its column.
struct ValueSink {
  std::vector<reports::MaterialColumn>& columns;
  std::vector<std::vector<double>>& values;
  void put(const platform::db::Rows::Row& r, int slot, const TotalsRun& run) {
    const int column = reports::findColumn(columns, reports::columnOfRow(r, run.materials, run.international));
    // A row whose material has no column, or whose element or storey has no slot, is dropped here
    // and also leaves the loss rate untouched.
    if (column < 0 || slot < 0) return;
    // The value is assigned, not added: the query is expected to deliver one row for a column and
    // slot, and a second one would replace the first.
    values[static_cast<std::size_t>(column)][static_cast<std::size_t>(slot)] = queries::money(r["計"]).toDouble();
    if (columns[static_cast<std::size_t>(column)].kind == 3) columns[static_cast<std::size_t>(column)].loss = NullToVal(r["CCC"]);
  }
};

bool loadBlock(TotalsRun& run, const queries::ReportFilter& f, TotalBlock& block) {
  const auto rows = queries::open(run.project, dataQuery(run, f));
  // The data rows are asked for first, so an empty block ends here without the column and storey
  // queries, and the cursor is told there is nothing to show.
  if (rows.empty()) return false;
  if (run.of == TotalsOf::Elements) {
    block.columns = reports::columnsWithSubtotals(queries::open(run.project, queries::SQL_PartTotal("部材情報", run.settings, f)),
                                                  run.materials, run.international);
    const reports::ElementRows elements(run.names);
    // Indexed by column first, then by element; cells without a row stay 0.
    std::vector<std::vector<double>> values(block.columns.size(), std::vector<double>(static_cast<std::size_t>(elements.count())));
    ValueSink sink{block.columns, values};
    for (const auto r : rows) sink.put(r, elements.indexOf(static_cast<int>(NullToVal(r["部位コード"]))), run);
    const auto shown = reports::groupSums(block.columns, values);
    block.lines.clear();
    for (int e = 0; e < elements.count(); ++e) {
      TableLine line{TableLine::Kind::Row, elements.names[static_cast<std::size_t>(e)], {}, 1, false};
      for (const auto& v : shown) line.values.push_back(v[static_cast<std::size_t>(e)]);
      block.lines.push_back(std::move(line));
    }
    // The total adds the unrounded values down each column, the subtotal columns included, so it
    // can differ in the last digit from a sum of the printed figures.
    TableLine total{TableLine::Kind::Total, "計", {}, 0, true};
    for (const auto& v : shown) {
      double sum = 0;
      for (double x : v) sum += x;
      total.values.push_back(sum);
    }
    block.lines.push_back(std::move(total));
    return true;
  }
  struct Storey {
    int code;
    reports::FloorOfTable row;
  };
  std::vector<Storey> storeys;
  for (const auto r : queries::open(run.project, queries::SQL_FloorTotal("階情報", run.settings, f))) {
    const std::string name = NullToStr(r["階垂直"]);
    const bool below = NullToStr(r["地下地上区分"]) == "0";
    // The last flag is set for a below-ground storey whose name is just "F" once trimmed.
    storeys.push_back({static_cast<int>(NullToVal(r["階コード"])), {name, below, below && reports::trimmed(name) == "F"}});
  }
  block.columns = reports::columnsWithSubtotals(queries::open(run.project, queries::SQL_FloorTotal("部材情報", run.settings, f)),
                                                run.materials, run.international);
  std::vector<std::vector<double>> values(block.columns.size(), std::vector<double>(storeys.size()));
  ValueSink sink{block.columns, values};
  for (const auto r : rows) {
    const int code = static_cast<int>(NullToVal(r["階コード"]));
    // The slot stays -1 when the storey code is not among the listed storeys, and put then skips
    // the row.
    int slot = -1;
    for (std::size_t i = 0; i < storeys.size() && slot < 0; ++i)
      if (storeys[i].code == code) slot = static_cast<int>(i);
    sink.put(r, slot, run);
  }
  std::vector<reports::FloorOfTable> table;
  for (const Storey& s : storeys) table.push_back(s.row);
  block.lines = reports::floorLines(table, reports::groupSums(block.columns, values));
  return true;
}

}  // namespace

// True means that there were divisions to walk, even if none of them had rows and fn was never
// called.
bool eachTotalBlock(TotalsRun& run, const std::function<void(const TotalBlock&)>& fn) {
  if (run.divisions.empty()) return false;
  reports::BlockCursor cursor;
  cursor.reset(run.divisions);
  TotalBlock block;
  const reports::BlockCursor::Load load = [&](const queries::ReportFilter& f) {
    // The load can run several times before a block with rows is found, so each try starts from an
    // empty block.
    block = TotalBlock{};
    return loadBlock(run, f, block);
  };
  for (bool open = cursor.open(load); open; open = cursor.next(load)) {
    // Division and class are set after the load, which has just replaced the whole block.
    block.division = cursor.division();
    block.pc = cursor.pc();
    // Asked by division and not by the block's own class, so the RC block of a division with PC
    // rows is labelled too.
    block.hasPcRows = reports::pcRowCount(run.project, run.table(), block.division.code) != 0;
    fn(block);
  }
  return true;
}

}  // namespace estimator::output::csv
