/*
 * Turns the floor and symbol report into CSV by driving the printed report's own object and
 * writing down the matrix it holds at the moment. The entry function readies the sheet index,
 * builds the print state, lets the report prepare, then alternates between writing a matrix and
 * asking for the next one. A matrix is gathered in one pass over its columns that fills the
 * heading, total, weight and net lines together. The output is not committed here.
 */
#include "estimator/output/csv/floor_symbol_csv.h"

#include "estimator/data/result_indexes.h"
#include "estimator/output/csv/report_state.h"
#include "estimator/output/print/print_run.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/floor_symbol.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::csv {

namespace {

using Report = reports::FloorSymbolReport;

// The joints count places with one decimal; quantities have two.
const char* kindFormat(int kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 9 ? "0.0;-0.0; " : "0.00;-0.00; "; }

// A column's material label, 12 characters: a welded joint of an unnamed material is left blank
// (the printed sheet keeps its brackets).
std::string labelOf(const Report::Column& c) {
  return Report::fixedWidth(c.kind == 9 && c.material == "()" ? std::string() : c.material, 12);
}

// Every line with columns starts with three fields for mark, grid and places, so each vector
// begins with three entries and then gains exactly one per column. A branch that pushed nothing
// would shift all later fields of its line.
void writeMatrix(const Report::Matrix& m, CsvFile& out) {
  const std::string name = reports::trimmed(m.divisionName);
  out.line({name.empty() ? std::string() : "区分:" + name});
  out.line({"分類:" + queries::PcKbn_Name(m.pc, -1)});
  out.line({withoutBlanks(m.element), m.floor + "階"});
  std::vector<std::string> kinds{"記号", "通り名", "個所"}, labels(3, " "), sizes(3, " ");
  std::vector<std::string> totals{"合計 ", " ", std::to_string(m.places)}, weights{"単重", " ", " "}, nets{"NET(kg)", " ", " "};
  double length = 0, weight = 0;
  for (std::size_t i = 0; i < m.columns.size(); ++i) {
    const Report::Column& c = m.columns[i];
    const Report::Column* before = i == 0 ? nullptr : &m.columns[i - 1];
    const bool otherKind = !before || before->kind != c.kind;
    kinds.push_back(otherKind ? c.caption : " ");
    const std::string label = labelOf(c);
    // a bar column of another bar type names its material again (the first column always does)
    const int barType = c.kind == 3 ? c.barType : 0, barTypeBefore = !before ? 9 : before->kind == 3 ? before->barType : 0;
    // Two neighbouring kind 3 columns with equal labels and bar types 0 and 1 both show the label;
    // with equal types the second stays blank.
    const bool shown = otherKind || labelOf(*before) != label || (c.kind == 3 && barType != barTypeBefore);
    labels.push_back(shown ? label : " ");
    sizes.push_back(c.size.empty() ? " " : c.size);
    totals.push_back(reports::fmt(c.total, kindFormat(c.kind)));
    if (c.kind == 3) {
      // Rounded per column before it is added, so the closing weight agrees with the NET fields:
      // three columns of 1.50 at 0.995 give 1.49 each and 4.47 together, where rounding only the
      // sum would give 4.48.
      const double net = shell::Marume(c.total * c.unitWeight, 2, shell::kRoundHalfUp);
      weights.push_back(reports::fmt(c.unitWeight, "0.000;-0.000"));
      nets.push_back(reports::fmt(net, "0.00;-0.00"));
      length += c.total;
      weight += net;
    } else {
      weights.emplace_back(" ");
      nets.emplace_back(" ");
    }
  }
  out.line(kinds);
  out.line(labels);
  out.line(sizes);
  for (const Report::Row& r : m.rows) {
    std::vector<std::string> f{r.label, r.grid, r.places == 0 ? " " : std::to_string(r.places)};
    // Values are matched to columns by position, so a row needs a value for each column of the
    // matrix.
    for (std::size_t i = 0; i < m.columns.size(); ++i) f.push_back(reports::fmt(r.values[i], kindFormat(m.columns[i].kind)));
    out.line(f);
  }
  out.line(totals);
  out.line(weights);
  out.line(nets);
  out.line({"(鉄筋数量計)", reports::fmt(length, "0.00;-0.00")}, "m");
  out.line({"(鉄筋NET計)", reports::fmt(weight, "0.00;-0.00")}, "㎏");
}

}  // namespace

bool writeFloorSymbolCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                         const queries::PrintSettings& settings, bool sameMark, CsvFile& out) {
  // each element and storey is read by the sheet's index (a file calculated before it had none)
  data::sheetIndexReady(project);
  print::PrintState state = reportState(project, settings);
  state.settings.floorSymbolType = sameMark ? 1 : 0;
  print::PrintJob job{project, state, names};
  Report report;
  if (!report.prepare(job)) return false;
  bool first = true;
  // A successful prepare leaves the first matrix ready, so the loop writes before it advances.
  do {
    if (!first) out.emptyLine();
    first = false;
    writeMatrix(report.matrix(), out);
  } while (report.nextMatrixOfFile());
  return true;
}

}  // namespace estimator::output::csv
