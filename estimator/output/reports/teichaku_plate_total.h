#pragma once
// 定着プレート集計表: the anchor plates (places) of the five elements that carry them, per part (a
// structure division in its RC part, its PC part and both together) one block of pages per bar
// kind (material kind, size and material): a line per floor, "Ｂ階計" and "地下計" below ground,
// "地上計" above, and "合　計". A material kind with two or more blocks is followed by a combined
// block "( 合　計 )" that adds them floor by floor. 37 units a page: a floor line takes one, a
// subtotal two.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class TeichakuPlateTotalReport : public BuilderBase {
 public:
  TeichakuPlateTotalReport();

  static constexpr int kUnitsPerPage = 37;

  struct Line {
    bool combined = false;
    int kind = 0;
    std::string size, material;  // the block's size label and material label
    std::string label;           // the floor name (padded to 2) or a subtotal label
    bool subtotal = false;
    std::array<double, 16> counts{};  // by 部位コード 1 to 15
  };
  struct Part {
    std::string caption;  // PH_fld躯体区分
    std::string divisionName;
    int pc = 0;  // 0 RC, 1 PC, 9 both
    std::vector<Line> lines;
  };
  const std::vector<Part>& parts() const { return parts_; }

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool loadPart(const queries::ReportFilter& f, const Division& d);

  queries::MaterialNames materials_;
  bool international_ = false;
  std::vector<Part> parts_;
  std::size_t part_ = 0, line_ = 0;
};

const char* teichakuPlateTotalLayout();

}  // namespace estimator::output::reports
