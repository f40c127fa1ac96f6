#pragma once
// What every report builder is: a builder of the print run that handles its own report's events,
// over its layout, for the job it was prepared for, keeping its own page and line counters.
#include <utility>

#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

class BuilderBase : public print::ReportBuilder, public core::ReportHandler {
 public:
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }
  // The file name and page number; the page counted as ended where the builder asked.
  void pageFooter(core::ReportRun& run) override { closePage(run, job_->state, counters_); }

 protected:
  BuilderBase() = default;
  explicit BuilderBase(core::Layout layout) : layout_(std::move(layout)) {}

  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  PageCounters counters_;
};

}  // namespace estimator::output::reports
