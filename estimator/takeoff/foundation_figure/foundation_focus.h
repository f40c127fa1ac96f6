#pragma once
// The Enter order of the foundation figure screen as data: where Enter and Shift+Enter send the
// focus from each control, some of them by what the row editor shows (the upper face of shape
// "2", the continuous-footing panel, an end's connection formwork). Controls are named as the
// screen names them, an indexed one "cmbKatawaku(8)"; the grid is "spdTName".
#include <string>
#include <string_view>

namespace estimator::takeoff::foundation_figure {

struct FoundationShown {
  bool upperFace = false;   // shape "2": 短辺② and 長辺② are the row's boxes
  bool continuous = false;  // the continuous-footing panel
  bool leftFormwork = false, rightFormwork = false;  // cmbKatawaku(8), cmbKatawaku(9)
};

// The control Enter (backwards: Shift+Enter) moves to from `control`; `control` itself where
// Enter does nothing there now; empty for a control that has no place in the order.
std::string focusTarget(std::string_view control, bool backwards, const FoundationShown& shown);

// The formwork faces an isolated footing of the shape has (1 and 2: 4, A 3, B 5, C to E 6, F 8);
// a continuous footing 2; anything else 0.
int formworkFaces(std::string_view shapeCode);

}  // namespace estimator::takeoff::foundation_figure
