/*
 * Writes the quantities by element and storey as one table per division, PC division and material,
 * adding a summed table after a run of several materials of one kind. The query rows are first
 * folded into groups and storeys by comparing each row with the last entry only, which relies on
 * the order of the query. The groups are then written in turn while a map gathers their storeys
 * for the sum. Both sorts of table go through the same writer, which leaves subtotals and totals
 * to the shared floor line routine.
 */
#include <map>

#include "estimator/output/csv/totals_csv.h"
#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;
using reports::TableLine;

namespace {

// Tells one table from the next; the division name is carried for the heading and takes no part in
// the comparison.
struct Keys {
  int division = 0;
  std::string divisionName;
  int pc = 0;
  reports::MaterialColumn material;
  bool same(const Keys& o) const { return division == o.division && pc == o.pc && material.sameMaterial(o.material); }
};

struct Storey {
  int code = 0;
  std::string name;
  bool below = false;
  std::vector<double> values;  // per element
  Keys keys;                   // the last group that had it
};

struct FloorGroup {
  Keys keys;
  std::vector<Storey> storeys;  // in storey order
};

class PartFloorWriter {
 public:
  PartFloorWriter(TotalsRun& run, CsvFile& out, const reports::ElementRows& elements) : run_(run), out_(out), elements_(elements) {}

  // One table: its heading and the storey rows with Ｂ階計, 地下計, 地上計 and 合計, then an empty line.
  void table(const Keys& keys, const std::vector<Storey>& storeys, bool kindTable) {
    out_.line({queries::Kbn_Title(keys.divisionName, -1, run_.divisionCount)});
    if (pcRows(keys.division) != 0) out_.line({"分類:" + queries::PcKbn_Name(keys.pc, -1)});
    const int kind = keys.material.kind;
    std::string title;
    if (kindTable)
      title = "(合計)";
    else if (kind == 4)
      title = "(" + keys.material.size + ")";
    else
      title = keys.material.materialLabel + (kind == 3 || kind == 5 || kind == 7 || kind == 9 ? " " + keys.material.size : "");
    out_.line({title});
    std::vector<std::string> head{"階"};
    for (const auto& n : elements_.names) head.push_back(withoutBlanks(n));
    head.emplace_back("合計");
    out_.line(head);

    std::vector<reports::FloorOfTable> floors;
    // Turned round from the storeys' layout: here the element comes first and the storey second.
    // Each storey must hold one value per element name.
    std::vector<std::vector<double>> values(elements_.names.size(), std::vector<double>(storeys.size()));
    for (std::size_t f = 0; f < storeys.size(); ++f) {
      const Storey& s = storeys[f];
      floors.push_back({queries::Str_Pad(platform::db::Value(s.name), 2, 1), s.below, s.below && reports::trimmed(s.name) == "F"});
      for (std::size_t e = 0; e < values.size(); ++e) values[e][f] = s.values[e];
    }
    const char* format = reports::kindFormat(kind == 3 ? 3 : 1, run_.threeDecimals());
    for (const TableLine& line : reports::floorLines(floors, values)) {
      // Only the grand total's caption is replaced; the other lines keep the one they came with.
      std::vector<std::string> f{line.kind == TableLine::Kind::Total ? "合計" : line.caption};
      // The row total adds the values before formatting, so its last digit can differ from the sum
      // of the fields shown.
      double sum = 0;
      for (double v : line.values) {
        f.push_back(reports::fmt(v, format));
        sum += v;
      }
      f.push_back(reports::fmt(sum, format));
      out_.line(f);
    }
    out_.emptyLine();
  }

 private:
  // Counted once per division and kept, as a division usually has many tables. The key leaves out
  // the variant, so a writer must serve a single variant.
  long pcRows(int division) {
    const auto known = pcRows_.find(division);
    if (known != pcRows_.end()) return known->second;
    const std::string table = run_.variant == 1 ? "部位階別集計定尺" : "部位階別集計";
    return pcRows_[division] = reports::pcRowCount(run_.project, table, division);
  }

  TotalsRun& run_;
  CsvFile& out_;
  const reports::ElementRows& elements_;
  std::map<int, long> pcRows_;
};

}  // namespace

bool writePartFloorCsv(TotalsRun& run, CsvFile& out) {
  const reports::ElementRows elements(run.names);
  const auto rows =
      queries::open(run.project, queries::SQL_PartFloorTotal(run.variant == 1 ? "部位階別集計-T" : "部位階別集計-1", run.settings));
  // the groups of the rows: division, PC division and material, their storeys in order
  std::vector<FloorGroup> groups;
  for (const auto r : rows) {
    Keys k{static_cast<int>(NullToVal(r["躯体区分コード"])), NullToStr(r["躯体区分名称"]), static_cast<int>(NullToVal(r["PC区分コード"])),
           reports::columnOfRow(r, run.materials, run.international)};
    // A group that came back after another one would open a second table, so rows of equal keys
    // must arrive together.
    if (groups.empty() || !groups.back().keys.same(k)) groups.push_back({k, {}});
    FloorGroup& g = groups.back();
    const int storey = static_cast<int>(NullToVal(r["階コード"]));
    if (g.storeys.empty() || g.storeys.back().code != storey)
      g.storeys.push_back({storey, NullToStr(r["階垂直"]), NullToStr(r["地下地上区分"]) == "0",
                           std::vector<double>(elements.names.size()), k});
    // An element without a column has a negative index and its quantity is left out, though its
    // row has already created the storey.
    const int e = elements.indexOf(static_cast<int>(NullToVal(r["部位コード"])));
    if (e >= 0) g.storeys.back().values[static_cast<std::size_t>(e)] += queries::money(r["計"]).toDouble();
  }
  PartFloorWriter w(run, out, elements);
  // a kind whose run of groups has two or more is followed by their sum by storey; the run ends
  // where the kind, the division or the PC class changes (the 合計 class already holds RC and PC),
  // as the printout's
  std::map<int, Storey> kindStoreys;
  std::size_t runGroups = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const FloorGroup& g = groups[i];
    w.table(g.keys, g.storeys, false);
    ++runGroups;
    for (const Storey& s : g.storeys) {
      // The first group with a storey supplies a copy and later ones add to it: 2.0 and 3.5 for
      // the same element and storey make 5.5. Name, position and keys follow the latest group.
      auto [it, fresh] = kindStoreys.try_emplace(s.code, s);
      if (!fresh) {
        for (std::size_t e = 0; e < s.values.size(); ++e) it->second.values[e] += s.values[e];
        it->second.name = s.name;
        it->second.below = s.below;
        it->second.keys = s.keys;
      }
    }
    const Keys* next = i + 1 < groups.size() ? &groups[i + 1].keys : nullptr;
    const bool runEnds = !next || next->material.kind != g.keys.material.kind || next->division != g.keys.division || next->pc != g.keys.pc;
    if (!runEnds) continue;
    // A run of one group gets no sum, which would only repeat the table just written.
    if (runGroups > 1) {
      std::vector<Storey> storeys;
      // The map yields the storeys by ascending code, also when the groups of the run hold
      // different ones.
      for (auto& [code, s] : kindStoreys) storeys.push_back(s);
      w.table(storeys.front().keys, storeys, true);
    }
    // Cleared after a single group as well, otherwise its storeys would be added to the next
    // kind's sum.
    kindStoreys.clear();
    runGroups = 0;
  }
  return true;
}

}  // namespace estimator::output::csv
