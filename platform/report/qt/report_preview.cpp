/*
 * Shows a finished list of pages one at a time in a dialog, rendering the current page to a pixmap
 * whenever the page or the zoom changes. The tool buttons first offer the zoom to onZoomKept and
 * then print through onPrint or close the dialog with an outcome. The owner sets these callbacks
 * after construction and reads the outcome once the dialog has closed.
 */
#include "platform/report/qt/report_preview.h"

#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/qt/page_painter.h"

namespace platform::report::qt {

ReportPreview::ReportPreview(std::vector<core::Page> pages, const QString& caption, bool withNextReport,
                             int zoom, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("ReportPreview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  back_ = bar->addAction(QStringLiteral("◀"));
  pageLabel_ = new QLabel(bar);
  bar->addWidget(pageLabel_);
  forward_ = bar->addAction(QStringLiteral("▶"));
  zoom_ = new QSpinBox(bar);
  zoom_->setRange(10, 400);
  zoom_->setSuffix(QStringLiteral(" %"));
  // A zoom below 10 counts as unset and becomes 85, while one above 400 is cut to 400. The value
  // is set before the signals are connected, so it causes no early redraw.
  zoom_->setValue(zoom < 10 ? 85 : std::min(zoom, 400));
  bar->addWidget(zoom_);
  bar->addSeparator();
  print_ = bar->addAction(kPrintCaption);
  print_->setObjectName(QStringLiteral("print"));
  bar->addSeparator();
  if (withNextReport) {
    next_ = bar->addAction(kNextCaption);
    next_->setObjectName(QStringLiteral("next"));
    bar->addSeparator();
  }
  cancel_ = bar->addAction(kCancelCaption);
  cancel_->setObjectName(QStringLiteral("cancel"));
  layout->addWidget(bar);
  scroll_ = new QScrollArea(this);
  scroll_->setBackgroundRole(QPalette::Dark);
  sheet_ = new QLabel;
  scroll_->setWidget(sheet_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  layout->addWidget(scroll_);
  resize(1100, 780);

  // showPage counts from 1 and current_ from 0, so on page 3 current_ is 2: back asks for page 2
  // and forward for current_ + 2, page 4.
  connect(back_, &QAction::triggered, this, [this] { showPage(current_); });
  connect(forward_, &QAction::triggered, this, [this] { showPage(current_ + 2); });
  connect(zoom_, &QSpinBox::valueChanged, this, [this] { redraw(); });
  connect(print_, &QAction::triggered, this, [this] {
    if (toolClicked() && onPrint) onPrint(*this);
  });
  if (next_)
    connect(next_, &QAction::triggered, this, [this] {
      if (!toolClicked()) return;
      // The outcome is set before the dialog closes, so it is ready for whoever waits on the
      // close. Closing the window by other means leaves it at Closed.
      outcome_ = Outcome::NextReport;
      accept();
    });
  connect(cancel_, &QAction::triggered, this, [this] {
    if (!toolClicked()) return;
    outcome_ = Outcome::Cancel;
    reject();
  });
  redraw();
}

// Without a handler the click goes on.
bool ReportPreview::toolClicked() { return !onZoomKept || onZoomKept(zoom()); }

void ReportPreview::showPage(int number) {
  // A number out of range leaves the current page as it is, which also keeps current_ a valid
  // index.
  if (number < 1 || number > pageCount()) return;
  current_ = number - 1;
  redraw();
}

void ReportPreview::redraw() {
  pageLabel_->setText(QStringLiteral(" %1 / %2 ").arg(pages_.empty() ? 0 : current_ + 1).arg(pages_.size()));
  back_->setEnabled(current_ > 0);
  forward_->setEnabled(current_ + 1 < pageCount());
  // 100 % means 96 dpi, so 85 % renders at 81.6 dpi.
  const double dpi = 96.0 * zoom() / 100.0;
  // With no pages, a blank sheet is shown under the label "0 / 0".
  const core::Page blank;
  const QImage image = renderPage(pages_.empty() ? blank : pages_[current_], dpi);
  sheet_->setPixmap(QPixmap::fromImage(image));
  // The scroll area does not resize its widget by default, so the label must take the image's size
  // itself for the scroll range to fit.
  sheet_->resize(image.size());
}

}  // namespace platform::report::qt
