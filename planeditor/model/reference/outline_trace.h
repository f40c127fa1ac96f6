#pragma once
// The closed figures of the elements picked in the reference drawing: from each picked line the
// walk follows the lines and polylines that look like it (colour, line type, width) and touch
// its free end, until it comes back to the line it started from; closed polylines and circles
// are figures by themselves. Figures that enclose another one's centre and repeated figures are
// dropped, so every figure left stands for one member. Nothing is drawn: the figures are point
// lists.
#include <vector>

#include "planeditor/model/editor_context.h"
#include "platform/cad/element.h"

namespace planeditor::model::reference {

// A closed figure: a polygon whose last point repeats the first, or a circle (centre and radius).
struct Outline {
  std::vector<platform::cad::Point> points;
  bool circle = false;
  platform::cad::Point centre;
  double radius = 0;
};

// The centre of gravity of the figure.
platform::cad::Point outlineCentre(const Outline& o);
// The box the figure takes.
platform::cad::Rect outlineBox(const Outline& o);
// Whether the point lies inside the figure.
bool insideOutline(const Outline& o, platform::cad::Point p);

// The figures of the picked elements, in the order they were found, with the nesting cleanup
// applied. Reads the reference drawing by its masks (left as the last search set them); the
// selection is left as it was. overLimit counts the picked elements not looked at once
// kMaxOutlines figures were found.
std::vector<Outline> collectOutlines(EditorContext& context, const std::vector<platform::cad::ElementNo>& picked,
                                     int* overLimit = nullptr);

// Drops the figures that enclose the centre of another: for each figure k still kept, in order,
// the first other figure holding k's centre goes (repeats of a figure included).
void removeNested(std::vector<Outline>& outlines);

}  // namespace planeditor::model::reference
