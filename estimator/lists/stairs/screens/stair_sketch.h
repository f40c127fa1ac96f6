#pragma once
// The stairs sections the overview's cards draw (and the dialog may): the plain stairs in
// section, or the "L" stairs (a flight, the landing, the turned flight in elevation); the flight
// slab with one or two bar lines, the landing slab with its bar dots.
#include <QPainter>
#include <QRect>

namespace estimator::lists::stairs::screens {

struct StairSketch {
  bool lShape = false;
  bool flightSingle = false;   // one bar line in the flight slab
  bool landingSingle = false;  // four landing dots halfway, else eight in two rows
};

// The sketch fitted into `area`, drawn in twips (the dots' offset is in twips).
void paintStairSketch(QPainter& p, const QRect& area, const StairSketch& s);

}  // namespace estimator::lists::stairs::screens
