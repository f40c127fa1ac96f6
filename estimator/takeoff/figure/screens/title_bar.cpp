/*
 * Makes a caption label that its Qt parent owns and deletes; it joins no layout here, so placing
 * it is left to the caller.
 */
#include "estimator/takeoff/figure/screens/title_bar.h"

#include <QLabel>

namespace estimator::takeoff::figure::screens {

QLabel* titleBar(QWidget* parent, const QString& objectName, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(objectName);
  l->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; padding: 0px 4px; }"));
  return l;
}

}  // namespace estimator::takeoff::figure::screens
