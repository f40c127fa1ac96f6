#pragma once
// Column figures in the reference drawing: rectangles of four separate lines (a corner of a
// vertical and a horizontal line, the opposite sides found across the ends of the corner's lines
// among the lines that look like them, within the size window), circles and arcs by their
// diameter; and which picked elements can belong to a column of the window.
#include <optional>
#include <utility>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/reference/outline_trace.h"
#include "platform/cad/element.h"

namespace planeditor::model::reference {

// The size window of the column figures; from ≤ to (the command swaps what was typed the other
// way round).
struct SizeWindow {
  double xFrom = 0, xTo = 0, yFrom = 0, yTo = 0;
};

// The window with each lower bound above its upper bound swapped with it.
SizeWindow orderedWindow(SizeWindow w);

// The upper bounds the settings screen offers: the largest size 1 and size 2 of the storey's
// column entries, whole numbers (halves to even); -1 each when the storey has none.
std::pair<double, double> columnSizeDefaults(const start::StartData& data, int floor);

// The sizes a reference pick takes from an element: an axis line its length across X or Y, a
// polyline its first sides, a circle or arc its diameter both ways; nullopt for anything else
// (an oblique line included), which changes nothing.
std::optional<std::pair<double, double>> pickedSizes(const platform::cad::Element& e);
// Each size above 0 widens the window: a lower bound of 0 takes it, a size below the lower bound
// or above the upper bound moves that bound.
void widenWindow(SizeWindow& w, std::pair<double, double> sizes);

// A line of the picked set: vertical (its ends within 1 in x) or horizontal (any other).
struct PickedLine {
  platform::cad::ElementNo element = 0;
  platform::cad::Point p1, p2;
  bool vertical = false;
};

// The direction of a line from its second end to its first, whole degrees, with 360 and 270
// read as 0 and 90 and 180 as 0: 90 for a vertical line, 0 for a horizontal one.
double normalisedDirection(platform::cad::Point p1, platform::cad::Point p2);

// The rectangles of the lines, one per corner (so a rectangle of four lines comes four times;
// the conversion keeps one). Each is closed, starting at its corner, its first side along x.
std::vector<Outline> findRectOutlines(EditorContext& context, const std::vector<PickedLine>& vertical,
                                      const std::vector<PickedLine>& horizontal, const SizeWindow& window);

// The picked elements a window pick keeps for a column conversion: axis lines of a length
// within the window that cross another kept line, circles and arcs of a diameter within the X
// window; in the given order.
std::vector<platform::cad::ElementNo> columnAreaFilter(const platform::cad::Document& reference,
                                                       const std::vector<platform::cad::ElementNo>& picked,
                                                       const SizeWindow& window);

// Whether one element picked at a point can belong to a column of the window (lines by their
// length along their direction, polylines by their first two sides, circles and arcs by their
// diameter).
bool columnPickAccepts(const platform::cad::Element& e, const SizeWindow& window);

// The lines of the mask that meet a picked line and could be its neighbouring sides (the other
// direction, a length within the window): they come with it.
std::vector<platform::cad::ElementNo> columnCompanions(platform::cad::Document& reference,
                                                       platform::cad::ElementNo picked, const SizeWindow& window);

}  // namespace planeditor::model::reference
