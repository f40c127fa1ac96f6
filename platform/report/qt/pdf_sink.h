#pragma once
// Writes report pages to a PDF file as they come (A4 landscape, 1440 dpi so one unit is one
// twip, every font embedded). The file is written whole as every file the programs hand on
// (platform/files): under a temporary name beside the target, made exclusively and never through
// a link, taking the target's name (a link planted there replaced, never written through) only
// when finish() succeeds; a run that fails or is abandoned leaves any earlier file of that name
// as it was.
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

#include "platform/report/core/page.h"

namespace platform::report::qt {

class WholeFileDevice;

class PdfSink : public core::PageSink {
 public:
  PdfSink(const QString& path, const QString& title);
  ~PdfSink() override;

  bool page(core::Page&& page) override;
  // Ends the document and renames it into place; false with error() when it could not be.
  bool finish();
  // Drops the temporary file.
  void abandon();
  int pages() const { return pages_; }
  const QString& error() const { return error_; }

 private:
  bool open();
  QString path_, title_, error_;
  std::unique_ptr<WholeFileDevice> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  bool failed_ = false;
};

}  // namespace platform::report::qt
