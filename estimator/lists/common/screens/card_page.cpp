/*
 * Fills a card page's whole background with the colour given, through the palette's Window role
 * and the widget's automatic background fill.
 */
#include "estimator/lists/common/screens/card_page.h"

#include <QPalette>

namespace estimator::lists::common::screens {

ListCardPage::ListCardPage(QWidget* parent, const QColor& background) : QWidget(parent) {
  setObjectName(QStringLiteral("PicDsp"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, background);
  setPalette(pal);
}

}  // namespace estimator::lists::common::screens
