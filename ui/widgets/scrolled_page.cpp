#include "ui/widgets/scrolled_page.h"

#include <QScrollArea>
#include <QScrollBar>

namespace ui {

namespace {

class WholePageArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    // Room for the upright bar too, so that a window cut short in height needs no sideways one.
    const int f = 2 * frameWidth();
    return (widget() ? widget()->sizeHint() : QSize(0, 0)) + QSize(f + verticalScrollBar()->sizeHint().width(), f);
  }
};

}  // namespace

QScrollArea* scrolledPage(QWidget* page, QWidget* parent, PageHint hint) {
  auto* area = hint == PageHint::WholePage ? new WholePageArea(parent) : new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

}  // namespace ui
