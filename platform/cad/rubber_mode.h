#pragma once
// The rubber bands a drawing shows between its fixed points and the cursor. The commands name the
// band they want through their drawing control; the drawing view paints it.

namespace platform::cad {

enum RubberMode {
  kRubberNone = 0,
  kRubberLine = 1,       // fixed point 1 to the cursor
  kRubberArc = 4,        // about fixed point 1 (centre) from fixed point 2 to the cursor's angle
  kRubberRect = 7,       // fixed point 1 and the cursor as opposite corners
  kRubberPolyline = 8,   // fixed points 1, 2, ... then the cursor
  kRubberMeasure = 14,   // a line from fixed point 1 to the cursor with its length
};

}  // namespace platform::cad
