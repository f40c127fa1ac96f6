#pragma once
// A beam section of one zone as the list's faces draw it: the slab above, the web, the stirrup
// outline (dark red for closed hoops, dotted for a steel beam), the main-bar dots of the four
// layers and the third layers, the web-bar rows, and the beam type's badge (Full, Half PC, SRC,
// S). Laid out in the card picture's twips (1305 × 1545) and scaled into the rectangle.
#include <QPainter>
#include <QRect>
#include <cstdint>

#include "estimator/lists/beam/beam_section.h"

namespace estimator::lists::beam::screens {

struct SectionLook {
  std::uint32_t outline = 0;  // colour number, red in the low byte
  bool steel = false;
  int beamType = -1;
};

void paintBeamSection(QPainter& p, const QRect& box, const SectionBars& bars, int zone, int webBars, const SectionLook& look);

}  // namespace estimator::lists::beam::screens
