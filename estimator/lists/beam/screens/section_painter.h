#pragma once
// A beam section of one zone as the list's faces draw it: the slab above, the web, the stirrup
// outline (dark red for closed hoops, dotted for a steel beam), the main-bar dots of the four
// layers and the third layers, the web-bar rows, and the beam type's badge (Full, Half PC, SRC,
// S). Laid out in the card picture's twips (1305 × 1545) and scaled into the rectangle.
#include <QIcon>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>

#include "estimator/lists/beam/beam_section.h"

namespace estimator::lists::beam::screens {

struct SectionLook {
  std::uint32_t outline = 0;  // colour number, red in the low byte
  bool steel = false;
  int beamType = -1;
  // The simple face draws the stirrup's form (its ties, welds, two-piece lines, the closed hoop
  // in dark red) in place of the plain outline, and the inner hoop's line when it is entered.
  std::optional<StirrupPicture> stirrup;
  bool innerHoop = false;
};

void paintBeamSection(QPainter& p, const QRect& box, const SectionBars& bars, int zone, int webBars, const SectionLook& look);

// The pictures of the simple face's buttons: stirrup form 1-7 ("S_1" … "S_7") and beam type 1-5
// ("BT_RC" … "BT_S"), drawn with the sections' own drawing.
QIcon stirrupFormIcon(int form, QSize size);
QIcon beamTypeIcon(int type, QSize size);

}  // namespace estimator::lists::beam::screens
