#pragma once
// Plane geometry and rounding routines shared by every plan command. Coordinates are model
// millimetres. Angle routines come in three conventions, one function each: degrees 0 to under
// 360 (the default of the plan commands), signed degrees (-180 to 180), and radians 0 to under
// 2 pi (the closed-area search).
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cad/element.h"

namespace platform::cad::geom {

// The value the arc-length routines take for pi, so lengths match the lengths plans were
// measured with.
inline constexpr double kArcPi = 3.141592654;

// Degrees to radians, for the trigonometry of angles given in degrees.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// --- Rounding --------------------------------------------------------------------------------------
// Half away from zero at that many decimals; negative digits round to tens, hundreds...
double roundOff(double value, int digits);
// Half up (away from zero) at that many decimals, the scaled value first taken to four
// decimals, so a value a float error below the half (1.005 m² is 1.00499999… as a double)
// still rounds up. The rounding of the figures shown to the user and of sizes.
double roundHalfUpFixed(double value, int digits);
// Cut towards zero at that many decimals, the scaled value first taken to four decimals: a
// value less than 0.00005 below a whole number counts as that number.
double truncateFixed(double value, int digits);
// Truncated to a whole number (truncateFixed), then to a multiple of 5 by its last digit:
// 1, 2 down, 3, 4 up, 6, 7 down, 8, 9 up.
double round5(double value);
// To a whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// --- Lists -------------------------------------------------------------------------------------------
// Index of the first of the first count entries equal to text, letters compared without case
// and characters without width (ａｂｃ equals ABC); nullopt when none.
std::optional<int> searchStrAry(std::string_view text, std::span<const std::string> list, int count);
// An index over the values in order: order -1 ascending, 0 descending; any other order gives
// 0, 1, 2... Equal values keep the order an exchange sort leaves them in.
std::vector<int> sortIndexR8(int order, std::span<const double> values);
std::vector<int> sortIndexI2(int order, std::span<const short> values);

// --- Angles -------------------------------------------------------------------------------------------
// The angle in [0, 360).
double normalizeDeg(double angle);
// Direction of the vector (dx, dy); 0 for the zero vector.
double vectAngleDeg(double dx, double dy);
double vectAngleSigned(double dx, double dy);
// Radians in [0, 2 pi); components below 1e-8 count as zero.
double vectAngleRad(double dx, double dy);
// Angle turned from u to w, counter-clockwise.
double twoVectAngleDeg(Point u, Point w);
double twoVectAngleSigned(Point u, Point w);
double twoVectAngleRad(Point u, Point w);
// Angle of the vector from point 1 to point 2, [0, 360).
double getVectAngle(Point p1, Point p2);
// Angle from the vector p0→p1 to the vector p0→p2, [0, 360).
double get2VectAngle(Point p0, Point p1, Point p2);
// Angle between two directions with their sense ignored: 0 to 90 degrees.
double foldedAngleDifference(double angle1, double angle2);

// --- Points and lengths ------------------------------------------------------------------------------------
double dist(Point a, Point b);
// The point at distance d from p in the direction angle (degrees).
Point angPos(Point p, double angle, double d);
// 0 parallel, 1 perpendicular, -1 neither (or a segment of length 0). Parallel within
// |cos| 0.0001 of 1 (about 0.81 degrees), perpendicular within |cos| below 0.0001.
int chkParaPerp(Point a1, Point a2, Point b1, Point b2);
// Length of the arc about centre from start to end, counter-clockwise; an angle within 0.01
// degree of 0 or 360 gives 0.
double arcLength(Point centre, Point start, Point end);
// The point at that arc length from the start point (counter-clockwise) or back from the end
// point (clockwise); angles wrap past 0 degrees. The radius is the start point's. nullopt for a
// radius 0.
std::optional<Point> arcLenPoint(Point centre, Point start, Point end, bool fromStart, double length);
// The same turning the other way: clockwise from the start, counter-clockwise from the end.
std::optional<Point> arcLenPointAry(Point centre, Point start, Point end, bool fromStart, double length);

// Drawing length of one unit of the pick size on a control widthPixels wide showing view.
double pickUnit(int pickSize, double widthPixels, const Rect& view);
// The point lies in the square of half-side 10 pick units about centre.
bool pointInPickBox(Point centre, Point p, double pickUnit);
// Inside the closed polygon, or on its boundary.
bool pointInPoly(Point p, std::span<const Point> polygon);
// A point strictly inside the simple polygon bounded by the sides between its corners (the
// last joined to the first), away from its sides: the middle of the widest stretch inside on
// the middle line of its tallest band between corner heights. nullopt for a polygon without
// area.
std::optional<Point> pointInsidePoly(std::span<const Point> polygon);

// Distance from p to the segment a-b.
double segmentDistance(Point a, Point b, Point p);
// Foot of p on the line through a and b; onSegment tells whether it lies between them.
struct Foot {
  Point point;
  bool onSegment = false;
};
std::optional<Foot> footOnLine(Point a, Point b, Point p);
// Crossing of the lines through a1-a2 and b1-b2; nullopt when parallel.
std::optional<Point> lineIntersection(Point a1, Point a2, Point b1, Point b2);
// Crossing within both segments (ends included).
std::optional<Point> segmentIntersection(Point a1, Point a2, Point b1, Point b2);
// Crossings of the line through a and b with the circle; segmentOnly keeps those between a, b.
std::vector<Point> lineCircleIntersections(Point a, Point b, Point centre, double radius, bool segmentOnly);
// Distance from the middle of segment a to the line through segment b.
std::optional<double> parallelDistance(Point a1, Point a2, Point b1, Point b2);

// Area enclosed by the points (absolute), length along them (closed adds the closing side),
// centre of gravity of the enclosed area (the mean of the points when the area is 0).
double polyArea(std::span<const Point> points);
double polyLength(std::span<const Point> points, bool closed);
Point gravityPoint(std::span<const Point> points);

// --- Elements ------------------------------------------------------------------------------------------
// Length of an arc of that radius from the start angle counter-clockwise to the end angle
// (degrees; an end below the start goes once round).
double arcLengthByAngles(double radius, double startAngle, double endAngle);
// A line's length; any other element is taken as an arc.
double elementLength(const Element& e);
// A line's end points; an arc's start and end points; nullopt for other elements.
std::optional<std::pair<Point, Point>> elementEndPoints(const Element& e);

}  // namespace platform::cad::geom
