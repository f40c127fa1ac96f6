#pragma once
// 部位階別集計表 and its stock-length form: per division, PC division and material one table of
// the floors (with their subtotal rows) down and the elements across, with the row total; after
// the last material of a kind that has two or more in the block, the kind's table "( 合　計 )".
// Every table starts on a new page; more elements than a page holds go on column pages.
#include <deque>
#include <map>
#include <optional>

#include "estimator/output/reports/column_table.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

class PartFloorTotalReport : public ColumnTableReport {
 public:
  // variant 0: 部位階別集計, 1: 部位階別集計定尺 (report code 22)
  PartFloorTotalReport(int code, int variant);

  static constexpr int kLinesPerPage = 36;
  static constexpr int kElementsPerPage = 15;

  struct Table {
    int division = 0;
    std::string divisionName;
    int pc = 0;
    int kind = 0;
    std::string materialLabel, size, code;
    bool groupTotal = false;
    std::vector<TableLine> lines;
  };
  // A floor of a table: its printed name, class, and one value per element.
  struct FloorEntry {
    std::string name;
    bool below = false;
    std::vector<double> values;
  };

 protected:
  std::string captionTable() const override { return variant_ == 1 ? "部位階別集計定尺" : "部位階別集計"; }
  bool openFirst() override;
  bool openNext() override;
  int columnCount() const override { return elementCount_; }
  void fillHeader(core::ReportRun& run) override;
  void layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) override;
  int lineHeight(std::size_t index) const override;
  bool nextFits(std::size_t next) const override;

 private:
  bool makeTables();

  StreamedRows rows_;      // the rows no table was made of yet
  std::deque<Table> ready_;  // tables made, not printed yet
  Table table_;            // the table printing
  Table material_;         // the material being read, and its kind group's sums by floor
  std::map<int, FloorEntry> floors_, store_;
  int groupCount_ = 0;     // materials of the kind group closed so far
  bool open_ = false;      // a material is being read
  int elementCount_ = 0;
  std::vector<std::string> elementNames_;
  std::optional<ElementRows> elements_;  // the element table, an element's column
};

}  // namespace estimator::output::reports
