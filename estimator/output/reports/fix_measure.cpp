/*
 * Prints bar lengths, pieces and weights by material and size in up to three sections: overall, by
 * element and by floor. prepare checks that all three sections have rows and makes the first
 * group; nextGroup then collects the rows of one group at a time, and makeGroup lays them out as
 * whole pages of lines with two columns side by side. detail prints a line a call and makes the
 * next group when the lines run out, so the following page header already describes the new group.
 * Only the current group's rows and lines are held.
 */
#include "estimator/output/reports/fix_measure.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::reports {

using platform::db::Value;
using queries::NullToStr;
using queries::NullToVal;

namespace {

// Sorts a bar by the first letter of its label, in either case: "D13" gives "0", a label starting
// with S "1", one with R "2". An empty or other label gives "255".
std::string barKindOf(const std::string& label) {
  const char c = label.empty() ? '\0' : label[0];
  if (c == 'D' || c == 'd' || c == 'T' || c == 't') return "0";
  if (c == 'S' || c == 's') return "1";
  if (c == 'R' || c == 'r') return "2";
  return "255";
}

// The sections that print, in order, by 予備数字８: 8 "範囲指定" chooses by 4 "大集計", 2 "部位別"
// and 1 "階別"; without it all three print.
std::vector<int> sectionsOf(int bits) {
  // Each step jumps to the next chosen section, and 3 ends the list. 13 is 8 + 4 + 1 and gives
  // sections 0 and 2; 8 alone chooses nothing and gives an empty list.
  std::vector<int> out;
  int s = bits == 8 ? 3 : bits == 9 ? 2 : (bits == 10 || bits == 11) ? 1 : 0;
  while (s < 3) {
    out.push_back(s);
    if (s == 0)
      s = (bits == 8 || bits == 12) ? 3 : bits == 13 ? 2 : 1;
    else if (s == 1)
      s = (bits == 10 || bits == 12 || bits == 14) ? 3 : 2;
    else
      s = 3;
  }
  return out;
}

}  // namespace

// The columns a group reads of a row of its section, kept once the stream has moved on: the
// element section has the element, the floor section the floor.
struct FixMeasureReport::SourceRow {
  // The order matters: the first kCommon columns are read in every section, index 9 only in the
  // element section and index 10 only in the floor section.
  static constexpr const char* kColumns[] = {"躯体区分コード", "躯体区分名称", "PC区分コード", "鉄筋タイプ", "鉄筋径", "名称",
                                             "材種コード",   "編集長さ",     "編集本数の合計", "部位コード", "階垂直"};
  static constexpr std::size_t kCommon = 9;
  std::array<Value, 11> values;

  SourceRow(int section, const platform::db::Rows::Row& r) {
    for (std::size_t i = 0; i < kCommon; ++i) values[i] = r[kColumns[i]];
    if (section == 1) values[9] = r[kColumns[9]];
    if (section == 2) values[10] = r[kColumns[10]];
  }
  // An unknown column name throws, but a known column that the section did not read gives back its
  // default Value without any error.
  const Value& operator[](std::string_view column) const {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (column == kColumns[i]) return values[i];
    throw std::out_of_range("定尺集計: " + std::string(column));
  }
};

FixMeasureReport::FixMeasureReport() : BuilderBase(core::parseLayout(layouts::fixMeasure(), "定尺集計表")) {}

// Asked once per material and size of a run: each asking is a query.
double FixMeasureReport::unitWeight(const Value& material, const Value& diameter) {
  // A pair without a row is remembered as 0.0, so it is not asked again either and its bars weigh
  // nothing.
  std::pair<std::string, std::int64_t> key{NullToStr(material), static_cast<std::int64_t>(NullToVal(diameter))};
  auto it = unitWeights_.find(key);
  if (it == unitWeights_.end()) {
    const auto rows = job_->project.query("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2 LIMIT 1", {Value{key.first}, Value{key.second}});
    it = unitWeights_.emplace(std::move(key), rows.empty() ? 0.0 : queries::NullToVal(rows[0][0])).first;
  }
  return it->second;
}

// rows must not be empty, since the heading comes from the first one. Lines fill the left column
// downwards, then the right column of the same lines, then a new page.
void FixMeasureReport::makeGroup(int section, const std::vector<SourceRow>& rows) {
  const auto& first = rows.front();
  Group& g = group_;
  g = Group{};
  g.division = static_cast<int>(NullToVal(first["躯体区分コード"]));
  g.divisionName = NullToStr(first["躯体区分名称"]);
  g.pc = static_cast<int>(NullToVal(first["PC区分コード"]));
  const auto barOf = [&](const SourceRow& r) { return queries::Tekkin_Name(r["鉄筋タイプ"], r["鉄筋径"], international_); };
  const std::string firstBar = barOf(first);
  // The key tells the page header which heading to print: -1 for the overall section, -2 for a
  // floor, otherwise the element code.
  const int key = section == 0 ? -1 : section == 2 ? -2 : static_cast<int>(NullToVal(first["部位コード"]));
  const std::string floorName = section == 2 ? NullToStr(first["階垂直"]) : "";
  int page = 0, column = 0, pos = 0;
  GroupSums<std::array<double, 2>> sums(1);  // total length and weight of a material and size
  std::string memoCode, memoBar;
  double memoWeight = 0;
  // Lines are added a whole page at a time, so the group always ends on a page boundary and the
  // unused lines print blank.
  g.lines.resize(kLinesPerPage);
  const auto at = [&]() -> Line& { return g.lines[static_cast<std::size_t>(page * kLinesPerPage + pos)]; };
  // "( 計 )" closes each material and size
  const auto sameMaterial = [&](std::size_t, std::size_t a, std::size_t b) {
    const auto& x = rows[a];
    const auto& y = rows[b];
    return NullToStr(x["名称"]) == NullToStr(y["名称"]) && barOf(x) == barOf(y);
  };
  // Does not check for a full column; only a row moves to the next one. A subtotal after a full
  // column therefore takes the line just past kColumnLines, and a page must have room for it.
  const auto subtotal = [&](std::size_t level) {
    Side& s = at().sides[column];
    const auto sum = sums.take(level);
    s.mark = "( 計 )";
    s.totalLength = fmt(sum[0], "0.00");
    s.weight = fmt(sum[1], "0.00");
    ++pos;
  };
  const auto rowLine = [&](std::size_t k) {
    const auto& r = rows[k];
    const std::string name = NullToStr(r["名称"]);
    const std::string bar = barOf(r);
    if (pos >= kColumnLines) {
      pos = 0;
      if (column == 0) {
        column = 1;
      } else {
        column = 0;
        ++page;
        g.lines.resize(g.lines.size() + kLinesPerPage);
      }
    }
    // The marker differs from any real code, so the first row of a column takes the branch that
    // prints material and size and looks up the unit weight.
    if (pos == 0) memoCode = memoBar = "\x01";  // a new column shows its material and size again
    Line& line = at();
    line.key = key;
    line.floorName = floorName;
    line.barKind = barKindOf(bar);
    Side& s = line.sides[column];
    const std::string code = NullToStr(r["材種コード"]);
    if (code != memoCode) {
      memoCode = code;
      if (!name.empty()) s.material = "(" + name + ")";
      s.bar = memoBar = bar;
      memoWeight = unitWeight(r["材種コード"], r["鉄筋径"]);
    } else if (bar != memoBar) {
      s.bar = memoBar = bar;
      memoWeight = unitWeight(r["材種コード"], r["鉄筋径"]);
    }
    const double length = NullToVal(r["編集長さ"]);
    const double pieces = NullToVal(r["編集本数の合計"]);
    const double total = length * pieces;
    // Each row is rounded before it is added, so the subtotal is the sum of the rounded weights.
    // 12 pieces of 5.50 make 66.00 in length, and at a unit weight of 0.995 they weigh 65.67.
    const double weight = shell::Marume(total * memoWeight, 2, shell::kRoundHalfUp);
    s.length = fmt(length, "0.00");
    s.pieces = NullToStr(r["編集本数の合計"]);
    s.totalLength = fmt(total, "0.00");
    s.unitWeight = fmt(memoWeight, "0.000");
    s.weight = fmt(weight, "0.00");
    sums.add({total, weight});
    ++pos;
  };
  groupedLines(rows.size(), 1, sameMaterial, rowLine, subtotal);
  // a page's lines carry the group's heading even where they print blank
  for (Line& l : g.lines) {
    // Key 0 marks a line no row was written to, which includes a line holding only a subtotal.
    if (l.key == 0) {
      l.key = key;
      l.floorName = floorName;
      l.barKind = barKindOf(firstBar);
    }
  }
}

std::unique_ptr<queries::RowStream> FixMeasureReport::openSection(int section) const {
  static const char* const kQueries[] = {"定尺集計-1", "定尺集計-2", "定尺集計-3"};
  return std::make_unique<queries::RowStream>(job_->project, queries::SQL_FixMeasure(kQueries[section], querySettings(job_->state.settings)));
}

// Makes the next group in group_, going on to the next chosen section when one runs out. When it
// returns false, group_ still holds the last group.
bool FixMeasureReport::nextGroup() {
  while (section_ < sections_.size()) {
    const int section = sections_[section_];
    if (!rows_) rows_ = openSection(section);
    if (!rows_->atRow()) {
      rows_.reset();
      ++section_;
      continue;
    }
    // The group's rows: the same division and PC division, and the same element and bar kind or
    // the same floor in those sections.
    queries::RowStream& stream = *rows_;
    const SourceRow first(section, stream.row());
    const auto barKind = [&](const SourceRow& r) { return queries::Tekkin_Name(r["鉄筋タイプ"], r["鉄筋径"], international_).substr(0, 1); };
    const auto sameGroup = [&](const SourceRow& r) {
      if (NullToVal(r["躯体区分コード"]) != NullToVal(first["躯体区分コード"]) || NullToVal(r["PC区分コード"]) != NullToVal(first["PC区分コード"]))
        return false;
      if (section == 1) return NullToVal(r["部位コード"]) == NullToVal(first["部位コード"]) && barKind(r) == barKind(first);
      if (section == 2) return NullToStr(r["階垂直"]) == NullToStr(first["階垂直"]);
      return true;
    };
    std::vector<SourceRow> rows{first};
    for (stream.advance(); stream.atRow(); stream.advance()) {
      SourceRow r(section, stream.row());
      // The stream is not advanced past the row that differs, so that row opens the next group.
      if (!sameGroup(r)) break;
      rows.push_back(std::move(r));
    }
    makeGroup(section, rows);
    return true;
  }
  return false;
}

bool FixMeasureReport::prepare(print::PrintJob& job) {
  job_ = &job;
  const queries::PrintSettings settings = querySettings(job.state.settings);
  international_ = internationalRebar(job.project);
  unitWeights_.clear();
  sections_ = sectionsOf(job.state.settings.stockBits);
  // every section must have rows, also one that does not print
  std::unique_ptr<queries::RowStream> streams[3];
  // A single section without rows stops the whole report. Of the three streams only that of the
  // first printed section is kept; nextGroup opens the others again when it reaches them.
  for (int s = 0; s < 3; ++s) {
    streams[s] = openSection(s);
    if (!streams[s]->atRow()) return false;
  }
  queries::open(job.project, queries::SQL_FixMeasure("物件単重", settings));  // the unit weights must be readable
  section_ = 0;
  rows_ = sections_.empty() ? nullptr : std::move(streams[sections_.front()]);
  // Needs sections_, international_ and rows_ set above. With no section chosen it finds no group,
  // and prepare returns false.
  fresh_ = nextGroup();
  return fresh_;
}

void FixMeasureReport::reportStart(core::ReportRun&) {
  counters_.start();
  line_ = 0;
  // a second run of the report (a preview, then the print) reads the rows again
  if (!fresh_) {
    section_ = 0;
    rows_.reset();
    if (!nextGroup()) group_ = Group{};
  }
  // The group made by prepare serves one run only; from the next start on, the rows are read from
  // the beginning.
  fresh_ = false;
}

void FixMeasureReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  print::Set_Header(run, state, "定尺集計表", counters_.shown(state));
  if (counters_.dataEnd || group_.lines.empty()) return;
  const Group& g = group_;
  // The header describes the line about to print, so line_ and group_ must already have moved on
  // when a page begins.
  const Line& l = g.lines[line_];
  std::string heading;
  if (l.key == -1) {
    heading = "( 大 集 計 )";
  } else if (l.key == -2) {
    heading = "( " + l.floorName + "  階 )";
  } else {
    const ElementRows elements(job_->names);
    // A code missing from the element names leaves the brackets blank. The bar kind is added only
    // for the two spiral kinds.
    const int e = elements.indexOf(l.key);
    heading = "( " + (e >= 0 ? elements.names[static_cast<std::size_t>(e)] : std::string()) + " )   " +
              (l.barKind == "1" ? "角スパイラル" : l.barKind == "2" ? "丸スパイラル" : "");
  }
  run.text("PH_fld部位名称").text = heading;
  const bool pcRows = pcRowCount(*job_, "定尺集計", g.division) != 0;
  run.text("PH_fld区分_分類").text = queries::Kbn_Title(trimmed(g.divisionName), pcRows ? g.pc : -1, state.divisionCount);
}

void FixMeasureReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  for (const auto& t : section.section().texts) section.text(t.name).text.clear();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || group_.lines.empty()) return;
  run.line("DT_LH_Bttm").visible = false;
  const Group& g = group_;
  const Line& l = g.lines[line_];
  for (int side = 0; side < 2; ++side) {
    const Side& s = l.sides[side];
    const std::string n = std::to_string(side + 1);
    auto& material = run.text("DT_fld材種" + n);
    material.text = s.material;
    // Long names get smaller type to fit: over 15 bytes size 6, 11 to 15 bytes size 7, otherwise
    // 9. "(SD295A)" has 8 bytes and stays at 9.
    const int bytes = shell::Len_B(s.material);
    material.size = bytes > 15 ? 6 : bytes > 10 ? 7 : 9;
    run.text("DT_fld径" + n).text = s.bar;
    run.text("DT_fld長さ" + n).text = s.length;
    run.text("DT_fld本数" + n).text = s.pieces;
    run.text("DT_fld計" + n).text = s.mark;
    run.text("DT_fld長さ計" + n).text = s.totalLength;
    run.text("DT_fld単重" + n).text = s.unitWeight;
    run.text("DT_fld重量" + n).text = s.weight;
  }
  ++counters_.lineNo;
  run.placeLine();
  ++line_;
  // Worked out before nextGroup() replaces group_, which g and l refer to; neither may be used
  // after that call.
  const bool blockEnd = line_ >= g.lines.size();
  bool more = true;
  if (blockEnd) {
    line_ = 0;
    more = nextGroup();
  }
  // The bottom rule closes the page both at the end of a group and when the page is full. more can
  // be false only after the last group, and then the run is ended instead of a new page being
  // asked for.
  if (blockEnd || counters_.lineNo >= kLinesPerPage) {
    run.line("DT_LH_Bttm").visible = true;
    if (!more)
      counters_.end();
    else
      section.newPage = core::kNewPageAfter;
  }
}

}  // namespace estimator::output::reports
