/*
 * Sends the pages of a chosen range to a QPrinter, scaling the twip coordinates to the printer's
 * resolution. The print job starts with the first page that passes the range check and the
 * progress callback, and finish() ends it. A refusal by the callback or the printer is remembered
 * and stops later pages.
 */
#include "platform/report/qt/printer_sink.h"

#include <QPageLayout>
#include <QPageSize>

#include "platform/report/qt/page_painter.h"

namespace platform::report::qt {

void setUpReportPrinter(QPrinter& printer, const QString& documentName) {
  printer.setDocName(documentName);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFullPage(true);
}

PrinterSink::PrinterSink(QPrinter& printer, int fromPage, int toPage, std::function<bool(int)> progress)
    : printer_(printer), from_(fromPage), to_(toPage), progress_(std::move(progress)) {}

PrinterSink::~PrinterSink() {
  if (painter_ && painter_->isActive()) {
    // Aborting before the painter ends keeps a job dropped without finish() from being completed
    // as a normal one.
    printer_.abort();
    painter_->end();
  }
}

bool PrinterSink::page(core::Page&& page) {
  if (aborted_ || failed_) return false;
  ++seen_;
  // Pages outside the range still answer true, so the sender goes on: with 2 to 3 of five pages,
  // 1, 4 and 5 are counted but not drawn.
  if (from_ > 0 && seen_ < from_) return true;
  if (to_ > 0 && seen_ > to_) return true;
  if (progress_ && !progress_(seen_)) {
    aborted_ = true;
    if (painter_) printer_.abort();
    return false;
  }
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
      failed_ = true;
      return false;
    }
  } else if (!printer_.newPage()) {
    failed_ = true;
    return false;
  }
  // Starting from the identity keeps the scale from multiplying page by page; at 600 dpi it is
  // 600/1440 for each.
  painter_->resetTransform();
  const double scale = printer_.resolution() / 1440.0;
  painter_->scale(scale, scale);
  drawPage(*painter_, page);
  ++printed_;
  return true;
}

bool PrinterSink::finish() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  return !aborted_ && !failed_;
}

}  // namespace platform::report::qt
