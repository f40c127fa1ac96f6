#pragma once
// The title bar over a part of a figure screen ("通り情報", "壁拾い情報", ...): white on dark blue,
// the width of its part.
#include <QString>

class QLabel;
class QWidget;

namespace estimator::takeoff::figure::screens {

QLabel* titleBar(QWidget* parent, const QString& objectName, const QString& caption);

}  // namespace estimator::takeoff::figure::screens
