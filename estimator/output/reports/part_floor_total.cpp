#include "estimator/output/reports/part_floor_total.h"

#include <map>

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string unitOf(int kind, int rebarUnit) {
  switch (kind) {
    case 1:
      return "m3";
    case 2:
      return "㎡";
    case 3:
      return rebarUnit == 1 ? "㎏" : rebarUnit == 2 ? "ｍ" : "ｔ";
    case 4:
    case 5:
    case 7:
    case 9:
      return "か所";
    case 6:
      return "か所,㎡";
    default:
      return "";
  }
}

using FloorEntry = PartFloorTotalReport::FloorEntry;

PartFloorTotalReport::Table tableOf(const PartFloorTotalReport::Table& identity, const std::map<int, FloorEntry>& floors,
                                    std::size_t elements) {
  PartFloorTotalReport::Table t = identity;
  std::vector<FloorOfTable> list;
  std::vector<std::vector<double>> values(elements);
  for (const auto& [code, f] : floors) {
    list.push_back({f.name, f.below, f.below && trimmed(f.name) == "F"});
    for (std::size_t e = 0; e < elements; ++e) values[e].push_back(f.values[e]);
  }
  t.lines = floorLines(list, values);
  return t;
}

}  // namespace

PartFloorTotalReport::PartFloorTotalReport(int code, int variant)
    : ColumnTableReport(code, variant, layouts::partFloorTotal(), Geometry{kElementsPerPage, 735, 880}) {}

bool PartFloorTotalReport::openFirst() {
  elements_.emplace(job_->names);
  elementCount_ = elements_->count();
  elementNames_ = elements_->names;
  ready_.clear();
  floors_.clear();
  store_.clear();
  groupCount_ = 0;
  open_ = false;
  if (!rows_.open(job_->project, queries::SQL_PartFloorTotal(variant_ == 1 ? "部位階別集計-T" : "部位階別集計-1", settings_))) return false;
  return openNext();
}

bool PartFloorTotalReport::openNext() {
  if (!makeTables()) return false;
  table_ = std::move(ready_.front());
  ready_.pop_front();
  lines_ = table_.lines;
  return true;
}

// Reads the rows up to the next table (a material's, or a kind group's sums after its last
// material's); false when no row is left.
bool PartFloorTotalReport::makeTables() {
  const auto n = static_cast<std::size_t>(elementCount_);
  const auto closeMaterial = [&] {
    ready_.push_back(tableOf(material_, floors_, n));
    floors_.clear();
    ++groupCount_;
  };
  // A kind group (one kind of one division and PC division) of two or more materials gets its
  // own table of the sums.
  const auto closeGroup = [&] {
    if (groupCount_ > 1) {
      Table group = material_;
      group.groupTotal = true;
      ready_.push_back(tableOf(group, store_, n));
    }
    store_.clear();
    groupCount_ = 0;
  };
  while (ready_.empty()) {
    if (!rows_.atRow()) {
      if (!open_) return false;
      closeMaterial();
      closeGroup();
      open_ = false;
      continue;
    }
    const auto r = rows_->row();
    const MaterialColumn c = columnOfRow(r, materialNames_, international_);
    Table id;
    id.division = static_cast<int>(NullToVal(r["躯体区分コード"]));
    id.divisionName = NullToStr(r["躯体区分名称"]);
    id.pc = static_cast<int>(NullToVal(r["PC区分コード"]));
    id.kind = c.kind;
    id.materialLabel = c.kind == 4 ? "" : c.materialLabel;  // gas-pressure joints are named by their size alone
    id.size = c.size;
    id.code = c.code;
    const bool sameGroup = open_ && id.kind == material_.kind && id.division == material_.division && id.pc == material_.pc;
    const bool sameMaterial = sameGroup && id.size == material_.size && id.materialLabel == material_.materialLabel && id.code == material_.code;
    if (open_ && !sameMaterial) closeMaterial();
    if (open_ && !sameGroup) closeGroup();
    if (!sameMaterial) material_ = id;
    open_ = true;

    const int floorCode = static_cast<int>(NullToVal(r["階コード"]));
    const int element = elements_->indexOf(static_cast<int>(NullToVal(r["部位コード"])));
    const std::string name = queries::Str_Pad(r["階垂直"], 2, 1);
    const bool below = NullToStr(r["地下地上区分"]) == "0";
    for (auto* m : {&floors_, &store_}) {
      auto [it, added] = m->try_emplace(floorCode);
      if (added) it->second = FloorEntry{name, below, std::vector<double>(n)};
      if (element >= 0) it->second.values[static_cast<std::size_t>(element)] += queries::money(r["計"]).toDouble();
    }
    rows_->advance();
  }
  return true;
}

void PartFloorTotalReport::fillHeader(core::ReportRun& run) {
  const Table& t = table_;
  run.text("PH_fld区分_分類").text = divisionCaption(*job_, captionTable(), Division{t.division, t.divisionName, 0, 0},
                                                  t.pc, job_->state.divisionCount);
  std::string material;
  if (t.groupTotal)
    material = "( 合　計 )";
  else if (t.kind == 4)
    material = "(" + t.size + ")";
  else if (t.kind == 3 || t.kind == 5 || t.kind == 7 || t.kind == 9)
    material = t.materialLabel + " " + t.size;
  else
    material = t.materialLabel;
  run.text("PH_fld変更名称").text = material;
  run.text("PH_fld見出し").text = "＊＊＊　　" + queries::Zai_Caption(t.kind - 1) + "　　集　計　＊＊＊";
  run.text("PH_fld単位").text = "( 単位 = " + unitOf(t.kind, rebarUnit_) + " )";
  const int first = pageFirstColumn();
  for (int i = 1; i <= kElementsPerPage; ++i) {
    const int e = first + i - 1;
    run.text("PH_fldName" + std::to_string(i)).text = e < elementCount_ ? elementNames_[static_cast<std::size_t>(e)] : "";
  }
}

int PartFloorTotalReport::lineHeight(std::size_t index) const {
  return lines_[index].kind == TableLine::Kind::Row ? 227 : 454;
}

bool PartFloorTotalReport::nextFits(std::size_t next) const {
  return counters_.lineNo + (lines_[next].kind == TableLine::Kind::Row ? 1 : 2) <= kLinesPerPage;
}

void PartFloorTotalReport::layoutLine(core::ReportRun& run, std::size_t index, bool, bool lastOnPage) {
  const TableLine& line = lines_[index];
  const bool row = line.kind == TableLine::Kind::Row;
  const int height = lineHeight(index);
  const int top = row ? 30 : 144;
  run.detail().height() = height;
  // short floor names in the narrow field, longer labels in the wide one
  auto& label = run.text(characters(line.caption) < 3 ? "DT_fld見出し" : "DT_fld合計");
  label.text = line.caption;
  run.text("DT_fld見出し").top = run.text("DT_fld合計").top = top;
  const char* format = kindFormat(table_.kind == 3 ? 3 : 1, threeDecimals_);
  const int first = pageFirstColumn();
  double sum = 0;
  for (double v : line.values) sum += v;
  for (int i = 1; i <= kElementsPerPage; ++i) {
    auto& field = run.text("DT_fldDat" + std::to_string(i));
    field.top = top;
    const int e = first + i - 1;
    if (e < elementCount_) field.text = fmt(line.values[static_cast<std::size_t>(e)], format);
  }
  auto& total = run.text("DT_fldDat16");
  total.top = top;
  total.text = fmt(sum, format);
  for (const char* name : {"DT_LVLeft", "DT_LV0", "DT_LV7", "DT_LV9"}) run.line(name).y2 = height - 2;
  auto& rule = run.line("DT_LH_Bttm");
  rule.x2 = 15210;
  rule.y1 = rule.y2 = height - 2;
  rule.visible = !row || line.ruleBelow || lastOnPage || job_->state.ruledLines != 0;
}

}  // namespace estimator::output::reports
