/*
 * Prints material quantities by mark and floor from a stream of sorted rows, holding one mark's
 * lines at a time. prepare() opens the stream and reads the project's settings; reportStart()
 * restarts it and has nextLines() make the first mark's lines. detail() then prints one line a
 * call and asks for the next mark as soon as the last line is out, so that pageHeader() finds the
 * coming group already in group_. groupEnded_ links the two: nextLines() sets it with a group's
 * total, and detail() turns the page on it.
 */
#include "estimator/output/reports/sign_floor_total.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once: the table is the floor-by-floor form of the four groups.
const std::string& signFloorTotalText() {
  static const std::string text =
      floorFormLayout("# 記号別階別集計表: marks floor by floor, concrete, formwork, bars and joints side by side\n"
                      "layout 記号別階別集計表\n",
                      "text PH_fld区分_分類 30 606 8000 225 size=9\n"
                      "text PH_fld部位 30 850 8000 200 size=9\n",
                      "記号");
  return text;
}

// One floor of a mark; where PC divisions are mixed in a group, one floor and PC division.
struct MarkFloor {
  int code = 0, pc = 0;
  std::string name, pcName;
  MaterialColumns columns;
};
struct Mark {
  std::string label;
  std::vector<MarkFloor> floors;
};

}  // namespace

const char* signFloorTotalLayout() { return signFloorTotalText().c_str(); }

SignFloorTotalReport::SignFloorTotalReport() : BuilderBase(core::parseLayout(signFloorTotalText(), "記号別階別集計表")) {}

// Weight of a bar length in the project's unit: 0 gives thousandths of the kilogram figure, 1 the
// kilograms, any other unit the length unchanged. Each row is rounded here, before it is summed. A
// length of 12.5 at 0.995 is 12.4375: 12.44 in unit 1 with two decimals, 0.012 in unit 0 with
// three.
double SignFloorTotalReport::weight(const platform::db::Value& material, const platform::db::Value& diameter, double length) {
  if (rebarUnit_ != 0 && rebarUnit_ != 1) return length;
  const std::string code = NullToStr(material);
  const double d = NullToVal(diameter);
  // One query for each material and diameter; a pair without a row is kept as 0 too, so it isn't
  // asked for again.
  auto it = unitWeights_.find({code, d});
  if (it == unitWeights_.end()) {
    queries::ActInput in;
    in.material = code;
    in.diameter = d;
    const auto rows = queries::open(job_->project, queries::SQL_ACT("物件単重", querySettings(job_->state.settings), in));
    const double w = rows.empty() ? 0.0 : shell::Marume(NullToVal(rows[0][0]), 4, shell::kRoundHalfUp);
    it = unitWeights_.emplace(std::pair{code, d}, w).first;
  }
  const double kg = length * it->second;
  return shell::Marume(rebarUnit_ == 0 ? kg / 1000.0 : kg, threeDecimals_ ? 3 : 2, shell::kRoundHalfUp);
}

bool SignFloorTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  const print::PrintSettings& ps = job.state.settings;
  // The cached weights come from the project's database and must not outlive a change of job.
  unitWeights_.clear();
  if (!rows_.open(db, queries::SQL_SignFloorTotal(querySettings(ps)))) return false;
  rebarUnit_ = rebarTotalUnit(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  firstPage_ = ps.signFloor.range == 1 ? ps.signFloor.firstPage : 1;
  materials_ = {};
  loadMaterialNames(db, materials_);
  international_ = internationalRebar(db);
  return true;
}

// The lines of the next mark, made as the pages take them: only a mark's lines are held, never
// the report's. After a group's last mark its total follows; false when no row is left.
bool SignFloorTotalReport::nextLines() {
  group_.lines.clear();
  line_ = 0;
  if (!rows_.atRow()) return false;  // its statements closed as soon as the last line is made
  queries::RowStream& rows = *rows_;
  // With mixed set, a group is a division and an element, and its PC divisions are told apart
  // floor by floor; otherwise the PC division is part of the group's key.
  const bool mixed = job_->state.settings.pcOption == 1;
  const auto code = [](const QueryRow& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  const auto inGroup = [&](const QueryRow& r) {
    return code(r, "躯体区分コード") == group_.division && code(r, "部位コード") == group_.element && (mixed || code(r, "PC区分コード") == group_.pc);
  };
  if (groupEnded_ || !inGroup(rows.row())) {
    const auto r = rows.row();
    group_.division = code(r, "躯体区分コード");
    group_.pc = code(r, "PC区分コード");
    group_.element = code(r, "部位コード");
    group_.divisionName = NullToStr(r["躯体区分名称"]);
    sums_ = GroupSums<MaterialSums>(2, SumOf::Subtotals);  // the group's total adds its floors' subtotals
    groupEnded_ = false;
  }

  // The mark's floors and the entries of each floor.
  // The element's letters as they are stored (a one-letter code keeps its blank), then the mark.
  const std::string letters = job_->names.Bui_MojiByCode(static_cast<std::int16_t>(group_.element));
  Mark m;
  m.label = letters + NullToStr(rows.row()["記号"]);
  int lastFloor = -1;
  // The loop stops on the first row of another mark or group without advancing, so that row begins
  // the next call. Only neighbouring rows are compared: the query's order must keep a mark's rows,
  // and a floor's rows within it, together.
  for (; rows.atRow(); rows.advance()) {
    const auto r = rows.row();
    if (!inGroup(r) || letters + NullToStr(r["記号"]) != m.label) break;
    const int pc = code(r, "PC区分コード");
    auto& floors = m.floors;
    const int floorCode = code(r, "階コード");
    // The empty test also guards floors.back(). With mixed set, floor 3 in PC divisions 0 and 1
    // makes two entries, each with its own subtotal.
    if (floors.empty() || floorCode != lastFloor || (mixed && floors.back().pc != pc))
      floors.push_back({floorCode, pc, NullToStr(r["階垂直"]), NullToStr(r["PC区分名称"]), {}});
    lastFloor = floorCode;
    MaterialColumns& c = floors.back().columns;
    const int kind = code(r, "部材コード");
    // Bars carry a length and a weight, the other kinds one quantity from the column named for
    // them; a kind without a column adds nothing.
    if (kind == 3) {
      const double length = queries::money(r["鉄筋数量"]).toDouble();
      addMaterialRow(c, kind, r, materials_, international_, length, weight(r["材種コード"], r["鉄筋径"], length));
    } else if (const char* column = quantityColumn(kind)) {
      addMaterialRow(c, kind, r, materials_, international_, queries::money(r[column]).toDouble());
    }
  }

  // Its lines: every floor's entries and "(計)", an empty line after the mark.
  const MaterialLineWriter writer(rebarUnit_ == 0 || rebarUnit_ == 1, threeDecimals_);
  auto& lines = group_.lines;
  for (std::size_t fi = 0; fi < m.floors.size(); ++fi) {
    const MarkFloor& f = m.floors[fi];
    const std::size_t n = f.columns.lines();
    for (std::size_t i = 0; i < n; ++i) {
      Line l;
      l.floorFirst = i == 0;
      l.markFirst = i == 0 && fi == 0;
      l.mark = m.label;
      l.floor = f.name;
      l.pcName = f.pcName;
      writer.entry(l, f.columns, i, sums_.innermost());
      lines.push_back(std::move(l));
    }
    Line sub;
    // Level 1 is the floor, level 0 the group. Every floor's subtotal has to be taken before the
    // group's total below, which is made of them.
    writer.sum(sub, Line::Kind::Subtotal, "(計)", sums_.take(1));
    lines.push_back(std::move(sub));
  }
  Line blank;
  blank.kind = Line::Kind::Blank;
  lines.push_back(std::move(blank));
  // The stream already stands on the row after this mark, which shows whether the group goes on.
  // The total follows the mark's blank line.
  if (!rows.atRow() || !inGroup(rows.row())) {
    Line total;
    writer.sum(total, Line::Kind::Total, "合計", sums_.take(0));
    lines.push_back(std::move(total));
    groupEnded_ = true;
  }
  // True even if this mark used up the rows; the next call returns false.
  return true;
}

void SignFloorTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  counters_.lineNo = 1;  // the first page holds one line less
  // Back to the first row, so the same prepared report can run again. groupEnded_ then makes
  // nextLines() read the group from that row, and it must run here because the first page header
  // shows group_.
  rows_.restart(job_->project);
  groupEnded_ = true;
  pageFull_ = false;
  nextLines();
}

void SignFloorTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || line_ >= group_.lines.size()) return;
  // The report's own first page number shifts the report's pages, and in a batch the running ones.
  const long shown = firstPage_ + (state.batch == 1 ? state.runningPageNo : counters_.pageNo) - 1;
  print::Set_Header(run, state, "記号別階別集計表", shown);
  const Group& g = group_;
  // -1 leaves the PC division out of the title: when the divisions are mixed, or when this
  // structure division has no PC rows.
  const int pc = state.settings.pcOption == 0 && pcRowCount(*job_, "計算", g.division) != 0 ? g.pc : -1;
  run.text("PH_fld区分_分類").text = queries::Kbn_Title(g.divisionName, pc, state.divisionCount);
  const ElementRows elements(job_->names);
  const int at = elements.indexOf(g.element);
  run.text("PH_fld部位").text = "** " + (at >= 0 ? elements.names[static_cast<std::size_t>(at)] : std::string()) + " **";
  run.text("DT_fld鉄筋重量見出").text = weightHeading(rebarUnit_);
}

void SignFloorTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || line_ >= group_.lines.size()) return;
  const Line& l = group_.lines[line_];
  showMaterialLine(run, l);
  // pageFull_ stays set until an entry line prints. If a new page opens with a "(計)" line, the
  // mark and floor are repeated on the first entry after it.
  if (l.kind == Line::Kind::Entry && (l.floorFirst || pageFull_)) {
    if (l.markFirst || pageFull_) run.text("DT_fldDat1").text = l.mark;
    if (job_->state.settings.pcOption == 1) run.text("DT_fldDat2").text = l.pcName;
    run.text("DT_fld階").text = l.floor;
    pageFull_ = false;
  }
  ++counters_.lineNo;
  // Tested after the count: starting from 1, the 37th line brings it to 38 and fills the page;
  // starting from 0, it takes 38 lines.
  const bool full = counters_.lineNo > kLinesPerPage;
  if (full) {
    section.newPage = core::kNewPageAfter;
    pageFull_ = true;
  }
  ruleMaterialLine(run, l, full, counters_.lineNo);
  run.placeLine();
  if (++line_ < group_.lines.size()) return;
  // Read before nextLines(), which clears the flag when it begins a new group. That call also
  // clears group_.lines, so l must not be used from here on.
  const bool groupEnd = groupEnded_;
  const bool more = nextLines();
  if (!groupEnd) return;
  std::size_t ended = 0;
  nextGroup(section, counters_, ended, more ? 2 : 1);  // every group on a page of its own
}

}  // namespace estimator::output::reports
