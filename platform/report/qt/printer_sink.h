#pragma once
// Prints report pages on a QPrinter as they come: A4 landscape from the paper's corner, only the
// pages of the range (1-based, inclusive; 0 and 0 for all), each page reported to a progress
// callback that can abort the job (false aborts: the printer job is abandoned, nothing more is
// sent).
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>

#include "platform/report/core/page.h"

namespace platform::report::qt {

// Sets the printer up as every report prints: A4, landscape, the whole sheet addressable.
void setUpReportPrinter(QPrinter& printer, const QString& documentName);

class PrinterSink : public core::PageSink {
 public:
  // progress(page number) is called before each page of the range is sent.
  PrinterSink(QPrinter& printer, int fromPage = 0, int toPage = 0,
              std::function<bool(int)> progress = {});
  ~PrinterSink() override;

  bool page(core::Page&& page) override;
  // Ends the job; false when it was aborted or the printer refused.
  bool finish();
  bool aborted() const { return aborted_; }
  int printed() const { return printed_; }

 private:
  QPrinter& printer_;
  int from_, to_;
  std::function<bool(int)> progress_;
  std::unique_ptr<QPainter> painter_;
  int seen_ = 0, printed_ = 0;
  bool aborted_ = false, failed_ = false;
};

}  // namespace platform::report::qt
