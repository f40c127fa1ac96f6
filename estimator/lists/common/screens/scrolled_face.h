#pragma once
// The list faces are laid out for a design size. A window made smaller than that scrolls the
// face instead of squeezing its panels: a bar shows only while the window is narrower (or lower)
// than the design size, or than the face's own minimum where its controls need more; a window
// made large enough again hides the bar and shows the face from its left (or top) edge.
#include <QSize>

class QScrollArea;
class QWidget;

namespace estimator::lists::common::screens {

// Sizes of the faces' windows are given in twips, 15 to a pixel on a 96-dpi screen.
constexpr int kFaceTwipsPerPixel = 15;

// The list faces' design size: the frame's work area of a 1366 x 768 screen holds it whole.
constexpr QSize kFaceDesignTwips(15180, 8700);

// Puts a scroll area filling `face` and returns the panel inside it, on which the face lays
// out its controls (give the panel the face's top layout). `designTwips` is the size below
// which the window scrolls. The horizontal bar is named "HScroll", the vertical "VScroll"; a
// control that takes the focus is scrolled into view.
QWidget* scrolledFace(QWidget& face, QSize designTwips);

// Sizes the face to `openTwips`, or larger where its controls need more, so that it opens
// without bars.
void openFaceAt(QWidget& face, QSize openTwips);

// The scroll area that scrolledFace put into `face`, or none.
QScrollArea* faceScrollArea(const QWidget& face);

}  // namespace estimator::lists::common::screens
