#pragma once
// The outline input the overall excavation (153) and the retaining line (154) share: points on
// grid intersections or given from a reference point, lines parallel to picked excavation or
// structure lines with their crossings as vertices, and the offset and relative-point dialogs.
// The commands own the states' order; this class owns the steps and what they leave on the
// drawing, and clears it again on a restart or the end.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "platform/cad/element.h"

namespace planeditor::commands::earthwork {

struct OffsetSegment {
  platform::cad::Point a, b;
};

// The base line extended by 5000 at each end, moved d to its left (the first) and to its right.
std::array<OffsetSegment, 2> offsetCandidates(platform::cad::Point p0, platform::cad::Point p1, double d);
// Two directions folded into 0 to under 180 degrees closer than one degree.
bool offsetParallel(double angle1, double angle2);
// The vertex of the newest and the previous offset line: their crossing as drawn, else the
// crossing of their extensions; none for parallel lines.
std::optional<platform::cad::Point> offsetVertex(const OffsetSegment& newest, const OffsetSegment& previous);
// The newest line cut at the vertex, keeping the part on the side of the click.
OffsetSegment trimNewestOffset(const OffsetSegment& line, platform::cad::Point vertex, platform::cad::Point click);
// The previous line cut at the vertex: a free end nearest the vertex moves onto it (the second
// on a tie); an end joined to another offset line stays; both joined: unchanged.
OffsetSegment trimPreviousOffset(const OffsetSegment& line, platform::cad::Point vertex, bool joined0, bool joined1);
// The polyline's segment (its start index) whose perpendicular foot of the point lies within it
// and nearest to the point, the first on a tie; none when every foot falls outside.
std::optional<std::size_t> nearestFootSegment(const platform::cad::Element& poly, platform::cad::Point p);
// The polyline's segment from its start index (the closing one of a closed polyline wraps).
OffsetSegment polySegment(const platform::cad::Element& poly, std::size_t index);
// A dialog box's number: true with value set for a number, true with value untouched for an empty
// box, false for anything else.
bool offsetBoxNumber(const std::string& text, double& value);

class SoilOutlineInput {
 public:
  enum State { Points = 0, Reference = 1, BaseLine = 2, Direction = 3 };

  // retain: the retaining line's captions and guidance.
  SoilOutlineInput(CommandContext& c, bool retain);

  // Point input: true when the point was appended; false when the click became the rough point
  // of the reference route (state Reference). takeUnchanged appends a click off the grid as it is.
  bool pointClick(platform::cad::Point p, bool takeUnchanged);
  // The reference point and the relative-point dialog: the new point on 確定 (the rough marker
  // gone), none on 取消 (the marker stays, the state too).
  std::optional<platform::cad::Point> referenceClick(platform::cad::Point p);
  // The point appended; rubber true rebuilds the rubber band through the points.
  void append(platform::cad::Point p, bool rubber = true);
  void removeLast();
  // The guidance for the next point.
  void pointGuide();
  // The last point as the Shift key's 45-degree base (none: no base).
  void remember(std::optional<platform::cad::Point> p);

  // The base line under the click, shown highlighted; false when none (a beep when the click
  // selected lines it could not use, or the line is parallel to the newest offset line).
  bool pickBase(platform::cad::Point click);
  // The offset dialog, then the two candidates (state Direction); false when cancelled or the
  // base has no length.
  bool askOffsetAndDraw();
  // The first retaining line through the start point s, parallel to the base (no dialog).
  bool startLine(platform::cad::Point s);
  // The candidate under the click taken as the newest offset line, the vertex appended and both
  // lines trimmed; false when no candidate was hit.
  bool directionPick(platform::cad::Point click);
  // The base line's own look back and the temporary line gone.
  void releaseBase();
  // The two candidates deleted.
  void dropCandidates();
  void deleteOffsetLine(std::size_t index);
  void showOffsetLines();
  std::optional<OffsetSegment> segmentOf(platform::cad::ElementNo line) const;
  platform::cad::ElementNo drawLine(platform::cad::Point a, platform::cad::Point b);
  void removeElement(platform::cad::ElementNo& no);

  // Everything the input left on the drawing removed, the rubber band and the points gone.
  void clear();

  int state = Points;
  std::vector<platform::cad::Point> points;
  double offset = 1000;
  std::vector<platform::cad::ElementNo> lines;
  std::array<platform::cad::ElementNo, 2> candidates{};
  platform::cad::ElementNo base = 0;
  platform::cad::ElementNo temp = 0;  // the temporary base line or the rough-point marker
  platform::cad::Point rough{};

 private:
  std::optional<platform::cad::Point> gridPoint(platform::cad::Point p);
  platform::cad::Point snapped(platform::cad::Point p);
  std::vector<int> lineLayers() const;

  CommandContext& c_;
  bool retain_;
};

}  // namespace planeditor::commands::earthwork
