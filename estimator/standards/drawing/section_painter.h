#pragma once
// Paints a section picture (estimator/standards/section_picture.h) given in twips: the
// column outline (a square or circle of its box's smaller side, centred; dotted for a steel
// column), the hoop outline (dark red for a spiral hoop; a square or the rectangle of its box, as
// the picture says), the main-bar dots, the ties and the
// blue diamond ties. The painter's transform is kept; `origin` (twips) lands on its (0, 0).
#include <QPainter>

#include "estimator/standards/section_picture.h"

namespace estimator::standards::drawing {

inline constexpr double kTwipsPerPixel = 15.0;

// columnType 5 (S) draws the column outline dotted.
void paintSection(QPainter& p, const SectionPicture& picture, QPointF originTwips, int columnType = -1);
// The badge of a column type: "Full" (2), "Panel在来" (3), "SRC" (4), "S" (5), none otherwise;
// painted in the badge colour into the area.
inline const QColor kBadgeColour{0, 0, 160};
QString columnTypeBadge(int columnType);
void paintColumnTypeBadge(QPainter& p, const QRect& area, int columnType, Qt::Alignment where);

}  // namespace estimator::standards::drawing
