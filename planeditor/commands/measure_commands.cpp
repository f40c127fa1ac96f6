/*
 * Two interactive commands turn clicks into a measurement told in a message box. The first gathers
 * points until Enter and gives a length or an area; the second gives a distance as soon as its
 * second point is clicked. Both put their figure on the drawing inside a batch, redraw, tell the
 * result and end the batch with false, then return to their first step for another measurement.
 * The two number formatters also serve the parallel distance command.
 */
#include "planeditor/commands/measure_commands.h"

#include <cstdio>

#include "platform/cad/geom.h"

namespace planeditor::commands {

using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

constexpr const char* kDistanceAreaGuide = "距離/面積取得点を入力してください(左:距離 / 右:面積) Ctrlｷｰ:吸着モードON";
constexpr const char* kPoint1Guide = "距離取得点1を入力してください。";
constexpr const char* kPoint2Guide = "距離取得点2を入力してください。";

}  // namespace

// Past ten whole digits the text turns to an exponent: 12345678901 gives "1.23456789e+10".
std::string decimalText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

std::string plainNumber(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", value);
  std::string s = buf;
  // The trim stops at the decimal point, so zeros of the whole part survive: 1200.000000 becomes
  // "1200." here and "1200" on the next line, while 13.500000 becomes "13.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and would otherwise be shown as "-0".
  if (s == "-0") s = "0";
  return s;
}

// --- Distance and area ------------------------------------------------------------------------

DistanceAreaCommand::DistanceAreaCommand(CommandManager& manager, platform::cad::Document& drawing,
                                         DrawingControl& control, MessageBox& messages, bool earthwork)
    : manager_(manager), drawing_(drawing), control_(control), messages_(messages), earthwork_(earthwork) {}

bool DistanceAreaCommand::execute() {
  manager_.setGuide(kDistanceAreaGuide);
  mode_ = -1;
  points_.clear();
  control_.setAutoSnap(false);
  manager_.setComName("距離/面積計測");
  return false;
}

void DistanceAreaCommand::reset() {
  control_.resetRubber();
  control_.redraw();
  control_.setAutoSnap(false);
  mode_ = -1;
  points_.clear();
  manager_.setGuide(kDistanceAreaGuide);
}

// The band is rebuilt from points_ after a click and after a step back alike, so it cannot keep a
// point that was taken off. Fixed points are numbered from 1.
void DistanceAreaCommand::rebuildRubber() {
  control_.resetRubber();
  for (std::size_t i = 0; i < points_.size(); ++i) control_.setFixedPoint(static_cast<int>(i) + 1, points_[i]);
  control_.setRubber(platform::cad::kRubberPolyline);
}

bool DistanceAreaCommand::onClick(short button, double x, double y, const std::string&) {
  Point p{x, y};
  if (control_.autoSnap()) {
    // The first query only tests for a snap point; the click moves to one only when it lies within
    // the pick box around it.
    const auto near = control_.snapPoint(p, false);
    if (near && geom::pointInPickBox(p, *near, control_.pickUnit()))
      if (const auto taken = control_.snapPoint(p, true)) p = *taken;
  }
  control_.focus();
  // The first click's button fixes the mode, 1 for length and 2 for area. A click with the other
  // button is then ignored and adds no point.
  if (button == 1 && (mode_ == -1 || mode_ == 0))
    mode_ = 0;
  else if (button == 2 && (mode_ == -1 || mode_ == 1))
    mode_ = 1;
  else
    return false;
  points_.push_back(p);
  rebuildRubber();
  return false;
}

void DistanceAreaCommand::showResult() {
  const bool length = mode_ == 0;
  if (points_.size() < (length ? 2u : 3u)) return;
  std::vector<Point> outline = points_;
  // The area outline is closed by repeating its first point; a length stays open.
  if (!length) outline.push_back(points_.front());
  std::string text;
  if (length) {
    text = "長さ：　" + plainNumber(geom::roundHalfUpFixed(geom::polyLength(outline, false), 0)) + " mm";
  } else {
    // Square millimetres become square metres: 4500 by 3000 is 13500000, shown as 13.5.
    text = "面積： " + plainNumber(geom::roundHalfUpFixed(geom::polyArea(outline) / 1e6, 2)) + " ㎡";
  }
  // The outline is shown with the result and taken out again, journal entries and all.
  drawing_.beginBatch();
  if (const auto shown = drawing_.addPoly(outline, false)) drawing_.dispElement(shown, earthwork_ ? 12 : 15, -1, 3);
  control_.redraw();
  messages_.inform(text);
  drawing_.endBatch(false);
}

bool DistanceAreaCommand::stepBack() {
  if (!points_.empty()) points_.pop_back();
  rebuildRubber();
  // With the last point gone, the next click may choose length or area afresh.
  if (points_.empty()) mode_ = -1;
  return true;
}

bool DistanceAreaCommand::onText(const std::string& text, short button) {
  if (text == kEnter && button != 2 && (mode_ == 0 || mode_ == 1)) {
    // With too few points nothing is shown, yet the reset still drops them and the measurement
    // starts over.
    showResult();
    reset();
  }
  return false;
}

bool DistanceAreaCommand::onCancel() {
  control_.resetDrag();
  drawing_.clearSelect();
  reset();
  return true;
}

// --- Real distance -------------------------------------------------------------------------------------

RealDistanceCommand::RealDistanceCommand(CommandManager& manager, platform::cad::Document& plan,
                                         DrawingControl& control, MessageBox& messages)
    : manager_(manager), plan_(plan), control_(control), messages_(messages) {}

bool RealDistanceCommand::execute() {
  manager_.setGuide(kPoint1Guide);
  manager_.setComName("距離計測(実寸)");
  control_.setAutoSnap(true);
  step_ = kFirstPoint;
  return false;
}

void RealDistanceCommand::setUp() {
  control_.resetRubber();
  control_.redraw();
  control_.setAutoSnap(false);
  control_.setAutoSnap(true);
  step_ = kFirstPoint;
  manager_.setGuide(kPoint1Guide);
}

bool RealDistanceCommand::onClick(short, double x, double y, const std::string&) {
  const Point p{x, y};
  if (step_ == kFirstPoint) {
    first_ = p;
    control_.setFixedPoint(1, p);
    control_.setRubber(platform::cad::kRubberMeasure);
    manager_.setInputMode(kInputPoint);
    manager_.setGuide(kPoint2Guide);
    step_ = kSecondPoint;
    return false;
  }
  const double d = geom::dist(first_, p);
  control_.resetRubber();
  // The line stands on the drawing while the distance is told, then goes with its journal
  // entries before the drawing is shown again.
  plan_.beginBatch();
  if (const auto line = plan_.addLine(first_, p)) plan_.dispElement(line, 15, 0, 2);
  control_.redraw();
  // Halves go to the even number: 1234.5 is told as 1234, 1235.5 as 1236.
  messages_.inform("取得距離 : " + plainNumber(geom::roundHalfEven(d)) + " mm");
  plan_.endBatch(false);
  setUp();
  return false;
}

bool RealDistanceCommand::stepBack() {
  if (step_ == kSecondPoint) {
    control_.resetRubber();
    // first_ can stay as it is, since the next click overwrites it.
    step_ = kFirstPoint;
    manager_.setGuide(kPoint1Guide);
  }
  return true;
}

bool RealDistanceCommand::onCancel() {
  control_.resetDrag();
  plan_.clearSelect();
  setUp();
  return true;
}

}  // namespace planeditor::commands
