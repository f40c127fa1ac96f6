#pragma once
// 部位階別集計表 and its stock-length form: per division, PC division and material one table of
// the floors (with their subtotal rows) down and the elements across, with the row total; after
// the last material of a kind that has two or more in the block, the kind's table "( 合　計 )".
// Every table starts on a new page; more elements than a page holds go on column pages.
#include "estimator/output/reports/column_table.h"
#include "estimator/output/reports/part_floor_tables.h"

namespace estimator::output::reports {

class PartFloorTotalReport : public ColumnTableReport {
 public:
  // variant 0: 部位階別集計, 1: 部位階別集計定尺 (report code 22)
  PartFloorTotalReport(int code, int variant);

  static constexpr int kLinesPerPage = 36;
  static constexpr int kElementsPerPage = 15;

  using Table = PartFloorTables::Table;
  using FloorEntry = PartFloorTables::FloorEntry;

 protected:
  std::string captionTable() const override { return variant_ == 1 ? "部位階別集計定尺" : "部位階別集計"; }
  // the stock-length form's preview and printing progress carry the ordinary form's name
  std::string reportName() const override { return "部位階別集計表"; }
  bool openFirst() override;
  bool openNext() override;
  int columnCount() const override { return elementCount_; }
  void fillHeader(core::ReportRun& run) override;
  void layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) override;
  int lineHeight(std::size_t index) const override;
  bool nextFits(std::size_t next) const override;

 private:
  PartFloorTables tables_;
  Table table_;  // the table printing
  int elementCount_ = 0;
  std::vector<std::string> elementNames_;
};

}  // namespace estimator::output::reports
