#pragma once
// A report builder over the fake report of the engine's tests: `rows` lines, numbered through
// the batch while the state's batch flag is set; it throws from prepare when told to.
#include <stdexcept>

#include "estimator/output/print/print_run.h"
#include "tests/platform/report/fake_report.h"

namespace tests::print {

struct FakeBuilder : estimator::output::print::ReportBuilder {
  FakeBuilder(int rows, bool fails, bool resets) : fails_(fails), resets_(resets) { report.rows = rows; }
  bool prepare(estimator::output::print::PrintJob& job) override {
    if (fails_) throw std::runtime_error("集計表を開けません");
    report.serialPaging = job.state.batch == 1;
    report.batchPageNo = &job.state.runningPageNo;
    return report.rows > 0;
  }
  const platform::report::core::Layout& layout() const override { return layout_; }
  platform::report::core::ReportHandler& handler() override { return report; }
  bool resetsRunningPageNo() const override { return resets_; }

  tests::report::FakeReport report;
  bool fails_, resets_;
  platform::report::core::Layout layout_ =
      platform::report::core::parseLayout(tests::report::kFakeLayout, "fake");
};

// Registers the fake for each code; `failing` names the one that throws.
inline void registerFakes(estimator::output::print::BuilderRegistry& builders, std::initializer_list<int> codes,
                          int rows = 40, int failing = -1) {
  for (int code : codes)
    builders.add(code, [rows, failing](int c) { return std::make_unique<FakeBuilder>(rows, c == failing, true); });
}

}  // namespace tests::print
