#pragma once
// The drawing elements of a plan document: their types, attributes and geometry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/byte_area.h"

namespace platform::cad {

// Element numbers are 32-bit; 0 means none. A document never hands out a number twice.
using ElementNo = std::int32_t;

enum class ElementType : std::int16_t {
  Point = 1,
  Line = 2,
  Circle = 3,
  Arc = 4,
  Polygon = 5,    // a polyline, open or closed
  Dimension = 9,  // a length dimension between two points, its line through a third
  Text = 11,
  Group = 16,  // the own element of a group (its head); it may itself belong to a parent group
  Fill = 17,   // a filled polygon
};

// True for the numbers of the types above.
bool isElementType(int type);

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// An axis-parallel box; min corner and max corner.
struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool intersects(const Rect& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
  bool contains(Point p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The pen and text attributes a new element takes. Colours are palette entries 0 to 31.
struct Attributes {
  std::int16_t lineColor = 7;
  std::int16_t lineType = 1;
  std::int16_t lineWidth = 1;
  std::int16_t textColor = 7;
  std::int16_t textPosition = 1;
  double textHeight = 100;
  double textWidth = 100;
  double textAngle = 0;
  std::int16_t textFrameType = 0;
  std::int16_t textFrameColor = 7;
  bool textFrameFixed = false;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

struct Element {
  ElementNo no = 0;
  ElementType type = ElementType::Point;
  int layer = 0;
  Attributes attr;
  // Point: 1; line: 2; circle and arc: the centre; polygon and fill: the vertices; text: its
  // position; dimension: the two measured points and a point on the dimension line.
  std::vector<Point> points;
  double radius = 0;
  double startAngle = 0;  // arcs, degrees, counter-clockwise from start to end
  double endAngle = 0;
  bool closed = false;  // polygons
  // Fills: their own colour as 0xRRGGBB, so member fills take any colour the settings give;
  // -1 paints them in the palette entry lineColor.
  std::int32_t fillRgb = -1;
  std::string text;     // the string of a text element; a dimension's number where it was given one
  std::string group;    // the group the element belongs to; empty: none
  std::string heads;    // a group head: the name of the group it heads
  bool visible = true;
  std::int32_t tag = 0;
  std::int64_t z = 0;  // drawing order: lower first, then by number
  ByteArea userArea;
  friend bool operator==(const Element&, const Element&) = default;
};

// The group an element stands for: the one a head heads, else the one it belongs to.
inline const std::string& groupNameOf(const Element& e) { return e.type == ElementType::Group ? e.heads : e.group; }

// A text's box before it is turned, relative to its position, by its alignment.
struct TextFrame {
  double left, bottom, width, height;
};
TextFrame textFrame(const Element& text);

// The four corners of a text's box (bottom left, bottom right, top right, top left): its
// height, a width of textWidth / 2 for each CP932 byte, placed on its position by its alignment
// (textPosition 0 bottom left, 1 bottom centre, 2 bottom right, 3-5 middle, 6-8 top, left to
// right) and turned by textAngle about it. Empty for an element without points.
std::vector<Point> textCorners(const Element& text);

// Adds a hole to a fill's outline. Fills are drawn even-odd, so the hole is joined to the
// outline's first point and back: the two runs between them cancel and the hole stays open.
void addFillHole(std::vector<Point>& outline, const std::vector<Point>& hole);
// Adds a run of points (a segment of an outline read from a file) to the outline: turned round
// when its end rather than its start meets the outline's last point, and its first point left
// out when it meets that point (within a millionth of the coordinates' size).
void appendOutlineRun(std::vector<Point>& outline, std::vector<Point> run);

// Every coordinate, the radius, the angles and the text's size are finite numbers (what a file
// reader checks before it hands an element on).
bool isFinite(const Element& e);

// The extent of the element (a text's is that of its turned box); nullopt for an element
// without points.
std::optional<Rect> extentOf(const Element& e);

// Distance from the point to the element as drawn: lines, the sides of polygons and
// dimensions, circles and arcs by their curve, points by themselves; texts and fills count 0
// inside their extent or outline. Infinity for an element without geometry.
double distanceTo(const Element& e, Point p);

}  // namespace platform::cad
