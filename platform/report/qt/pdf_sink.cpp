/*
 * Turns pages into a PDF through a chain in which the painter draws on the PDF writer and the
 * writer sends its bytes to a whole-file device. The chain is built at the first page, or in
 * finish() when none came, and the target takes its name when finish() commits the device. A
 * failure is remembered, so later pages are refused and finish() drops the unfinished output.
 */
#include "platform/report/qt/pdf_sink.h"

#include <QPageLayout>
#include <QPageSize>

#include "platform/report/qt/page_painter.h"
#include "platform/report/qt/whole_file_device.h"

namespace platform::report::qt {

PdfSink::PdfSink(const QString& path, const QString& title) : path_(path), title_(title) {}

PdfSink::~PdfSink() { abandon(); }

bool PdfSink::open() {
  file_ = std::make_unique<WholeFileDevice>(path_);
  if (!file_->open()) {
    error_ = file_->errorText();
    failed_ = true;
    return false;
  }
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(1440);
  writer_->setTitle(title_);
  writer_->setCreator(QStringLiteral("Vudadi"));
  writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    error_ = QStringLiteral("PDF を書き始めることができませんでした。");
    failed_ = true;
    return false;
  }
  return true;
}

bool PdfSink::page(core::Page&& page) {
  if (failed_) return false;
  if (!painter_ && !open()) return false;
  // Beginning the painter already opened the first page, so a new one is asked for only from the
  // second on; otherwise the document would start with a blank sheet.
  if (pages_ > 0 && !writer_->newPage()) {
    error_ = QStringLiteral("PDF の頁を加えることができませんでした。");
    failed_ = true;
    return false;
  }
  drawPage(*painter_, page);
  ++pages_;
  return true;
}

bool PdfSink::finish() {
  if (failed_) {
    abandon();
    return false;
  }
  if (!painter_ && !open()) return false;  // a document of no page still gets its one blank page
  // Ending the painter makes the PDF writer put out the end of the document, so this must come
  // before the commit.
  painter_->end();
  painter_.reset();
  writer_.reset();
  if (!file_->commit()) {
    error_ = file_->errorText();
    file_.reset();
    failed_ = true;
    return false;
  }
  file_.reset();
  return true;
}

void PdfSink::abandon() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  writer_.reset();
  file_.reset();  // the writer, never committed, removes its temporary file
}

}  // namespace platform::report::qt
