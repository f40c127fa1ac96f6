#pragma once
// 計算書 and 外構計算書: the result rows of the building (計算) or of the exterior works (外構計算),
// a take-off item a block, as the calculation-sheet producer hands its lines out; 38 lines a page,
// an element (an exterior item) and a division a page at most, the rule under every block and
// under a page's last line. The pages count from 計算書P初期値 (外構計算書P初期値) when the sheet's
// range is on. With 鉄筋明細式 the sheet is the formula form: every bar's length broken down under
// its own caption.
#include <memory>
#include <optional>

#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

// The producer of a calculation sheet's lines as the print settings ask for them (the work rates,
// the IDs, by division, the classes), and the first page number of the sheet's range; the lines of
// the formula form (each bar's length broken down, a slab's bracketed concrete one blank in, the
// ratio captions as they stand) when `formula`. materials is loaded here and must outlive the
// producer.
struct CalcSheetSource {
  std::unique_ptr<calcsheet::CalcSheetProducer> producer;
  long firstPage = 1;
};
CalcSheetSource openCalcSheet(platform::db::Connection& db, const print::PrintState& state,
                              const shell::element_names::ElementNames& names, queries::MaterialNames& materials, bool exterior,
                              bool formula);

class CalcSheetReport : public BuilderBase {
 public:
  explicit CalcSheetReport(bool exterior);

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return formula_ ? formulaLayout_ : layout_; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  static const char* nameOf(bool exterior) { return exterior ? "外構計算書" : "計算書"; }
  const char* name() const { return nameOf(exterior_); }

  bool exterior_;
  bool formula_ = false;
  core::Layout formulaLayout_;
  queries::MaterialNames materials_;
  std::unique_ptr<calcsheet::CalcSheetProducer> producer_;
  calcsheet::CalcSheetProducer::Next current_;
  long firstPage_ = 1;
};

}  // namespace estimator::output::reports
