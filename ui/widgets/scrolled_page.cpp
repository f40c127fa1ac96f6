#include "ui/widgets/scrolled_page.h"

#include <QScrollArea>

namespace ui {

QScrollArea* scrolledPage(QWidget* page, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

}  // namespace ui
