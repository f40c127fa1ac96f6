#pragma once
// The sleeve screen's pictures, drawn rather than read from files: the three shape buttons
// ("0", "1", "2") and the panel's pictures by name ("00" ... "23", see sleevePicture). Each is a
// small line drawing of a beam elevation with its sleeve; the item being entered is drawn in red.
#include <QImage>
#include <QString>

namespace estimator::lists::sleeve::screens {

// A drawing of the given size; a name it does not know gives a blank image.
QImage sleevePanelPicture(const QString& name, QSize size);
QImage sleeveShapeButton(int shape, QSize size);

}  // namespace estimator::lists::sleeve::screens
