#pragma once
// The tables of 部位階別集計表 as its rows make them, one at a time: per division, PC division and
// material one table of the floors (with their subtotal lines) by element; after the last
// material of a kind group (one kind of one division and PC division) of two or more materials,
// the group's sums by floor. The printed report and the workbook sheet take the same tables.
#include <deque>
#include <map>
#include <optional>

#include "estimator/output/reports/column_table.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

// The unit a table of the kind is in: "m3", "㎡", the rebar unit ("ｔ", "㎏", "ｍ"), "か所", "か所,㎡".
std::string tableUnit(int kind, int rebarUnit);

class PartFloorTables {
 public:
  struct Table {
    int division = 0;
    std::string divisionName;
    int pc = 0;
    int kind = 0;
    std::string materialLabel, size, code;
    bool groupTotal = false;
    std::vector<TableLine> lines;  // values: one per element
  };
  // A floor of a table: its printed name, class, and one value per element.
  struct FloorEntry {
    std::string name;
    bool below = false;
    std::vector<double> values;
  };

  // Opens the rows of 部位階別集計-1 (variant 1: 部位階別集計-T): whether there is one.
  bool open(platform::db::Connection& project, const shell::element_names::ElementNames& names,
            const queries::PrintSettings& settings, int variant, const queries::MaterialNames& materials, bool international);
  // The next table; false when no row is left.
  bool next(Table& out);

  int elementCount() const { return elements_ ? elements_->count() : 0; }
  const std::vector<std::string>& elementNames() const { return elements_->names; }

 private:
  bool makeTables();

  StreamedRows rows_;        // the rows not yet made into a table
  std::deque<Table> ready_;  // tables made, not handed out yet
  Table material_;           // the material being read, and its kind group's sums by floor
  std::map<int, FloorEntry> floors_, store_;
  int groupCount_ = 0;       // materials of the kind group closed so far
  bool open_ = false;        // a material is being read
  const queries::MaterialNames* materials_ = nullptr;
  bool international_ = false;
  std::optional<ElementRows> elements_;  // the element table, an element's column
};

}  // namespace estimator::output::reports
