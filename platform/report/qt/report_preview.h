#pragma once
// The preview window of a report: its pages at the kept zoom, page by page, and the tools
// " 印  刷 " (print a page range: the owner answers onPrint), "次の帳票" (close and go on with the
// next report; one-by-one runs only) and " ｷｬﾝｾﾙ " (close and stop the run). Every tool click
// hands the zoom in force to onZoomKept, which keeps it for the next preview; where it answers
// false (the zoom could not be kept), the click does nothing more.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <functional>
#include <vector>

#include "platform/report/core/page.h"

namespace platform::report::qt {

class ReportPreview : public QDialog {
  Q_OBJECT
 public:
  enum class Outcome { Closed, NextReport, Cancel };
  inline static const QString kPrintCaption = QStringLiteral(" 印  刷 ");
  inline static const QString kNextCaption = QStringLiteral("次の帳票");
  inline static const QString kCancelCaption = QStringLiteral(" ｷｬﾝｾﾙ ");

  ReportPreview(std::vector<core::Page> pages, const QString& caption, bool withNextReport, int zoom,
                QWidget* parent = nullptr);

  std::function<void(ReportPreview&)> onPrint;
  std::function<bool(int zoom)> onZoomKept;

  Outcome outcome() const { return outcome_; }
  int zoom() const { return zoom_->value(); }
  void setZoom(int percent) { zoom_->setValue(percent); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int currentPage() const { return current_ + 1; }
  void showPage(int number);  // 1-based
  void setPrintEnabled(bool on) { print_->setEnabled(on); }
  const std::vector<core::Page>& pages() const { return pages_; }

  QAction* printAction() const { return print_; }
  QAction* nextAction() const { return next_; }
  QAction* cancelAction() const { return cancel_; }

 private:
  void redraw();
  bool toolClicked();  // false: the click goes no further

  std::vector<core::Page> pages_;
  int current_ = 0;
  Outcome outcome_ = Outcome::Closed;
  QSpinBox* zoom_;
  QLabel* pageLabel_;
  QLabel* sheet_;
  QScrollArea* scroll_;
  QAction* print_;
  QAction* next_ = nullptr;
  QAction* cancel_;
  QAction* back_;
  QAction* forward_;
};

}  // namespace platform::report::qt
