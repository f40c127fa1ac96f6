/*
 * Turns the rows of the exterior works query into printed lines an item at a time and hands them
 * to the report a line a call. prepare must run before reportStart, which restarts the rows and
 * makes the first item. ExteriorItems::next gathers the floors of an item, formats their lines and
 * works out whether the page group ends with it; detail prints these lines and asks for the next
 * item after the last one. The page header takes its group from the item held at that moment, so
 * detail moves on to the next item before the next page begins.
 */
#include "estimator/output/reports/exterior_total.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once: the table is the floor-by-floor form of the four groups.
const std::string& exteriorTotalText() {
  static const std::string text =
      floorFormLayout("# 外構集計表: the exterior items floor by floor, four material groups across\n"
                      "layout 外構集計表\n",
                      "text PH_fld区分_分類 30 750 8000 225 size=9\n",
                      "部位");
  return text;
}

// The rows of a floor that share a PC code. Without mixing, the PC code is part of the page group,
// so a floor has just one of these.
struct SubGroup {
  int pc = 0;
  std::string pcName;
  MaterialColumns columns;
};
struct ItemFloor {
  int code = 0;
  std::string name;
  std::vector<SubGroup> subs;
};
struct Item {
  int code = 0;
  std::string name;
  std::vector<ItemFloor> floors;
};

}  // namespace

// The pointer stays valid until the program ends, because it points into a static string.
const char* exteriorTotalLayout() { return exteriorTotalText().c_str(); }

ExteriorTotalReport::ExteriorTotalReport() : BuilderBase(core::parseLayout(exteriorTotalText(), "外構集計表")) {}

bool ExteriorTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  rebarUnit_ = rebarTotalUnit(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  mixed_ = job.state.settings.pcOption == 1;
  materials_ = {};
  loadMaterialNames(db, materials_);
  international_ = internationalRebar(db);
  return items_.open(db, querySettings(job.state.settings), mixed_, materials_, international_, rebarUnit_, threeDecimals_);
}

bool ExteriorTotalReport::nextItem() { return items_.next(); }

// Keeps the address of materials, not a copy, so the caller's object must outlive the reading.
// groupEnds_ starts true so that the first next() takes its group from the first row.
bool ExteriorItems::open(platform::db::Connection& project, const queries::PrintSettings& settings, bool mixed,
                         const queries::MaterialNames& materials, bool international, int rebarUnit, bool threeDecimals) {
  mixed_ = mixed;
  materials_ = &materials;
  international_ = international;
  rebarUnit_ = rebarUnit;
  threeDecimals_ = threeDecimals;
  groupEnds_ = true;
  return rows_.open(project, queries::SQL_ExteriorTotal(settings));
}

bool ExteriorItems::next() {
  using Line = ExteriorLine;
  using Group = ExteriorGroup;
  const queries::MaterialNames& materials = *materials_;
  lines_.clear();
  hasItem_ = rows_.atRow();
  if (!hasItem_) return false;
  queries::RowStream& rows = *rows_;
  const auto code = [](const platform::db::Rows::Row& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  Item item;
  {
    const auto r = rows.row();
    // The head is read anew only after an item that closed its group; otherwise group_ already
    // matches this row. Either way the first row passes inGroup, so the loop below takes at least
    // one row and the item has at least one floor.
    if (groupEnds_) group_ = Group{code(r, "躯体区分コード"), code(r, "PC区分コード"), NullToStr(r["躯体区分名称"])};
    item.code = code(r, "部位コード");
    item.name = NullToStr(r["外構名称"]);
  }
  const auto inGroup = [&](const platform::db::Rows::Row& r) {
    return code(r, "躯体区分コード") == group_.division && (mixed_ || code(r, "PC区分コード") == group_.pc);
  };
  int lastFloor = -1;
  for (; rows.atRow() && inGroup(rows.row()) && code(rows.row(), "部位コード") == item.code; rows.advance()) {
    const auto r = rows.row();
    const int pc = code(r, "PC区分コード");
    auto& floors = item.floors;
    const int floorCode = code(r, "階コード");
    // A floor or PC part opens where the code differs from the row before, so equal codes must
    // arrive together. With mixed_ set, rows of floor 1 PC 0, floor 1 PC 1 and floor 2 PC 0 make
    // two floors, the first with two parts.
    if (floors.empty() || floorCode != lastFloor) floors.push_back({floorCode, NullToStr(r["階垂直"]), {}});
    lastFloor = floorCode;
    auto& subs = floors.back().subs;
    if (subs.empty() || (mixed_ && subs.back().pc != pc)) subs.push_back({pc, NullToStr(r["PC区分名称"]), {}});
    MaterialColumns& c = subs.back().columns;
    const int kind = code(r, "部材コード");
    const double quantity = queries::money(r["数量"]).toDouble();
    if (kind == 3)  // a bar row's quantity is its weight
      addMaterialRow(c, kind, r, materials, international_, queries::money(r["鉄筋長さ"]).toDouble(), quantity);
    else
      addMaterialRow(c, kind, r, materials, international_, quantity);
  }
  // The row the loop stopped on is still unread by any item and starts the next call; here it only
  // tells whether the group goes on.
  groupEnds_ = !rows.atRow() || !inGroup(rows.row());

  const MaterialLineWriter writer(rebarUnit_ == 0 || rebarUnit_ == 1, threeDecimals_);
  GroupSums<MaterialSums> sums(2, SumOf::Subtotals);  // the item's total adds its floors' subtotals
  for (std::size_t fi = 0; fi < item.floors.size(); ++fi) {
    const ItemFloor& f = item.floors[fi];
    for (std::size_t si = 0; si < f.subs.size(); ++si) {
      const SubGroup& s = f.subs[si];
      const std::size_t n = s.columns.lines();
      for (std::size_t i = 0; i < n; ++i) {
        Line l;
        l.first = i == 0;
        l.elementFirst = i == 0 && si == 0 && fi == 0;
        l.floorFirst = i == 0 && si == 0;
        l.firstFloor = fi == 0;
        l.element = item.name;
        l.floor = f.name;
        l.pcName = mixed_ ? s.pcName : "";
        writer.entry(l, s.columns, i, sums.innermost());
        lines_.push_back(std::move(l));
      }
    }
    // Taking level 1 closes the floor, and level 0 is taken once after all floors. Floors of 3 and
    // 2 lines give 3 + 1 + 2 + 1 lines, then the blank one and the total: 9 in all.
    Line sub;
    writer.sum(sub, Line::Kind::Subtotal, "(計)", sums.take(1));
    lines_.push_back(std::move(sub));
  }
  Line blank;
  blank.kind = Line::Kind::Blank;
  lines_.push_back(std::move(blank));
  Line total;
  writer.sum(total, Line::Kind::Total, "合計", sums.take(0));
  lines_.push_back(std::move(total));
  return true;
}

void ExteriorTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  // Counting from 1, the 37th line brings the count to 38, which is over kLinesPerPage and ends
  // the page.
  counters_.lineNo = 1;  // the first page holds one line less
  line_ = 0;
  repeatHeading_ = false;
  items_.restart(job_->project);
  nextItem();
}

void ExteriorTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || !items_.hasItem()) return;
  print::Set_Header(run, state, "外構集計表", counters_.shown(state));
  const Group& g = items_.group();
  // The PC code goes into the title only when the option is 0 and the division has a PC row count
  // other than 0; -1 stands for no PC code.
  const int pc = state.settings.pcOption == 0 && pcRowCount(*job_, "外構部位階別集計", g.division) != 0 ? g.pc : -1;
  run.text("PH_fld区分_分類").text = queries::Kbn_Title(g.divisionName, pc, state.divisionCount);
  run.text("DT_fld鉄筋重量見出").text = weightHeading(rebarUnit_);
}

void ExteriorTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || !items_.hasItem()) return;
  const Line& l = items_.lines()[line_];
  showMaterialLine(run, l);
  // After a page break the item and floor names are shown again. The flag stays set across
  // subtotal, blank and total lines until an entry line has used it.
  if (l.kind == Line::Kind::Entry && (l.first || repeatHeading_)) {
    if (l.elementFirst || repeatHeading_) run.text("DT_fldDat1").text = l.element;
    if (l.floorFirst || repeatHeading_) run.text("DT_fld階").text = l.floor;
    if (!l.pcName.empty()) run.text("DT_fldDat2").text = l.pcName;
    repeatHeading_ = false;
  }
  ++counters_.lineNo;
  const bool full = counters_.lineNo > kLinesPerPage;
  if (full) {
    section.newPage = core::kNewPageAfter;
    repeatHeading_ = true;
  }
  ruleMaterialLine(run, l, full, counters_.lineNo);
  run.placeLine();
  // l points into the lines that nextItem() clears, so everything that uses it must come before
  // this point.
  if (++line_ < items_.lines().size()) return;
  line_ = 0;
  // Read before nextItem(), which overwrites it with the state of the following item.
  const bool groupEnd = items_.groupEnds();
  const bool more = nextItem();
  if (!groupEnd) return;
  std::size_t ended = 0;
  nextGroup(section, counters_, ended, more ? 2 : 1);  // every page group on a new page
}

}  // namespace estimator::output::reports
