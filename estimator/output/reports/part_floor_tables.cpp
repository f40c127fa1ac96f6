/*
 * Streams the query rows into tables by control break: rows are summed by floor and element until
 * the material changes, then the table is closed and queued. open starts the query and resets the
 * state; next hands out queued tables and calls makeTables, which reads on when the queue is
 * empty. Two floor maps fill in parallel, one for the current material and one for its kind group.
 * This relies on the rows of a material, and of a group, coming one after another.
 */
#include "estimator/output/reports/part_floor_tables.h"

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

using FloorEntry = PartFloorTables::FloorEntry;

// Turns the floor entries around into one value list per element, as floorLines takes them. The
// map is ordered by floor code, so that code sets the order of the lines.
PartFloorTables::Table tableOf(const PartFloorTables::Table& identity, const std::map<int, FloorEntry>& floors,
                               std::size_t elements) {
  PartFloorTables::Table t = identity;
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

std::string tableUnit(int kind, int rebarUnit) {
  switch (kind) {
    case 1:
      return "m3";
    case 2:
      return "㎡";
    case 3:
      // Units other than 1 and 2 count as tonnes.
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

// Keeps the address of materials, which must live as long as next is called. material_ may hold an
// old value, but it is not compared while open_ is false.
bool PartFloorTables::open(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           const queries::PrintSettings& settings, int variant, const queries::MaterialNames& materials,
                           bool international) {
  elements_.emplace(names);
  materials_ = &materials;
  international_ = international;
  ready_.clear();
  floors_.clear();
  store_.clear();
  groupCount_ = 0;
  open_ = false;
  return rows_.open(project, queries::SQL_PartFloorTotal(variant == 1 ? "部位階別集計-T" : "部位階別集計-1", settings));
}

bool PartFloorTables::next(Table& out) {
  if (!makeTables()) return false;
  out = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

// Reads the rows up to the next table (a material's, or a kind group's sums after its last
// material's); false when no row is left.
bool PartFloorTables::makeTables() {
  const auto n = static_cast<std::size_t>(elements_->count());
  // Uses material_ as the table's identity, so it has to run before material_ takes the new row's.
  const auto closeMaterial = [&] {
    ready_.push_back(tableOf(material_, floors_, n));
    floors_.clear();
    ++groupCount_;
  };
  const auto closeGroup = [&] {
    // The sums of a single material would repeat its own table. With materials A and B, the row
    // that starts the next group queues B's table and then the group's; next gives out the second
    // without reading on.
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
      // The last material and group are closed once, when the rows run out; the call after the
      // queue is emptied ends here.
      if (!open_) return false;
      closeMaterial();
      closeGroup();
      open_ = false;
      continue;
    }
    const auto r = rows_->row();
    const MaterialColumn c = columnOfRow(r, *materials_, international_);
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
    // An element code without a column still creates the floor, with zeros, but its quantity is
    // left out.
    for (auto* m : {&floors_, &store_}) {
      auto [it, added] = m->try_emplace(floorCode);
      if (added) it->second = FloorEntry{name, below, std::vector<double>(n)};
      if (element >= 0) it->second.values[static_cast<std::size_t>(element)] += queries::money(r["計"]).toDouble();
    }
    rows_->advance();
  }
  return true;
}

}  // namespace estimator::output::reports
