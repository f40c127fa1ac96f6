#pragma once
// Line members from pairs of reference elements: two parallel lines or two concentric arcs at
// one of the ticked widths are the faces of a beam (or a wall). The picks are narrowed to such
// faces, the pairs become outlines (point lists, nothing drawn), an outline keeps the grid or
// auxiliary line running along it as its axis, is bounded by two intersections of that axis,
// outlines over the same stretch of an axis are thinned to the larger, and each left becomes a
// member of the section of its width through the member model. Beams and walls run the same
// routines; a PairKind row holds what differs.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/reference/member_convert.h"
#include "platform/cad/document.h"

namespace planeditor::model::reference {

// A row of the width (wall: thickness) table: the width, whether it takes part, and "未" for a
// width added by hand or from a sample (empty for one of the section list).
struct WidthRow {
  double value = 0;
  int ticked = 0;
  std::string mark;
  friend bool operator==(const WidthRow&, const WidthRow&) = default;
};
inline constexpr const char* kAddedWidthMark = "未";

// A distance within 1 (not 1) of a ticked row's width, rows tried in order.
bool isTickedWidth(std::span<const WidthRow> rows, double d);
// The largest ticked width (0 when none is ticked).
double largestTickedWidth(std::span<const WidthRow> rows);

// Where beams and walls differ.
struct PairKind {
  int memberKind = member::kBeam;  // beams or walls (kWall)
  const char* undefinedCode = "";  // kind code of a member made without a section
  const char* memberName = "";     // for the closing message
  // A member already standing where one was to be made counts as a failed place (walls), or
  // only what the member model could not make does (beams).
  bool occupiedFails = false;
};
extern const PairKind kBeamPairs;  // 7, "FG", "梁"
extern const PairKind kWallPairs;  // 8, "W", "壁"

// What a run works with: the width rows, the length range of the picks (already widened by 1
// at both ends for the run) and the after-settings (pattern, chosen section, no "未").
struct PairSettings {
  std::vector<WidthRow> widths;
  double lengthFrom = 0, lengthTo = 0;
  ConvertSettings convert;
  bool inRange(double v) const { return lengthFrom <= v && v <= lengthTo; }
};

// --- Narrowing the picks ------------------------------------------------------------------------
// Arc length of an arc element from its start to its end point about its centre.
double arcElementLength(const platform::cad::Element& e);
// A single pick: a line of a length in range; a polyline (two vertices: their distance in range;
// more: of its first two sides exactly one in range and exactly one a ticked width); an arc of
// an arc length in range.
bool pairPickAccepts(const platform::cad::Element& e, const PairSettings& s);
// Pass 1 over an area pick: lines by length; polylines by their first sides (the longer in
// range, the shorter a ticked width); arcs by arc length with a concentric partner in the list
// at a ticked width.
std::vector<platform::cad::ElementNo> filterByLength(const platform::cad::Document& ref,
                                                     const std::vector<platform::cad::ElementNo>& list,
                                                     const PairSettings& s);
// Pass 2: when every element is a line, the lines whose end probes (across each end, the
// largest ticked width + 10 to both sides) meet a partner of the list at a ticked width that
// overlaps by 1 or more, two entries per pair (this line first); otherwise the list unchanged.
std::vector<platform::cad::ElementNo> filterByPartners(const platform::cad::Document& ref,
                                                       const std::vector<platform::cad::ElementNo>& list,
                                                       const PairSettings& s);
// Both passes.
std::vector<platform::cad::ElementNo> filterCandidates(const platform::cad::Document& ref,
                                                       const std::vector<platform::cad::ElementNo>& list,
                                                       const PairSettings& s);

// --- Recognition --------------------------------------------------------------------------------
// A picked line or arc, its ends moved by the pairing.
struct PickLine {
  platform::cad::ElementNo element = 0;
  platform::cad::ElementType kind = platform::cad::ElementType::Line;  // a line or an arc
  platform::cad::Point p1, p2;
  platform::cad::Point centre, mid;
  double radius = 0;
  std::vector<int> partners;  // indexes into the run's lines
};

// An outline of a pair: corners P0 to P3 (P0–P1 and P2–P3 across the member, P0 and P3 on one
// face), a polygon from lines, an arc from arcs (then the arcs about centre through P0–P3 and
// P1–P2).
struct PairOutline {
  platform::cad::ElementType kind = platform::cad::ElementType::Polygon;
  std::array<platform::cad::Point, 4> corners{};
  platform::cad::Point centre;  // arcs
  std::vector<platform::cad::Point> boundary;  // closed, arcs followed in small steps
  platform::cad::Point refPoint;
  double area = 0;
  bool dropped = false;
  platform::cad::ElementNo axis = 0;                 // grid or auxiliary line
  std::array<platform::cad::ElementNo, 2> ends{};    // the intersections bounding it
};

// The lines and arcs of the selection, in order (others passed over; ends that are no numbers,
// zero lengths and radii skipped).
std::vector<PickLine> pickLines(const platform::cad::Document& ref, const std::vector<platform::cad::ElementNo>& selection);
// Pairs parallel lines and concentric arcs at a ticked width that overlap (at most two of the four
// ends beyond the other element); ends lying within are moved onto the other's nearest point.
// Only lines near one another are compared.
void pairLines(std::vector<PickLine>& lines, std::span<const WidthRow> widths);
// The outlines of the pairs, in order. Lines: a side under 40 stops the partners of that line.
std::vector<PairOutline> buildOutlines(const std::vector<PickLine>& lines, std::span<const WidthRow> widths);
// Of two outlines of a kind where one holds the other's reference point, the smaller (n on
// equal areas) is dropped.
void dropNested(std::vector<PairOutline>& outlines);
// Each live outline's axis: for a polygon the first grid or auxiliary line crossing it twice
// along its side P1–P2 (whole degrees); for an arc outline the first auxiliary arc crossing its
// side P0–P1. Outlines without one are dropped.
void findAxes(const platform::cad::Document& plan, std::vector<PairOutline>& outlines);

// The intersections of the axis bounding the outline: those nearest the axis's crossings with
// it; both the same point S: to the neighbour on the side it extends to, or the other when a
// member of the kind on the axis already covers that stretch. False with fewer than two
// intersections on the axis (nothing set).
bool snapEndsToCrosp(EditorContext& context, const PairKind& kind, PairOutline& o);
// Of live outlines on the same axis whose stretches share two intersections, the smaller goes.
void removeOverlaps(const platform::cad::Document& plan, std::vector<PairOutline>& outlines);

// The offsets (dX, dY) of the centre line from the axis at the start J and end M, from the
// distances x0, x1 of the faces' chosen corners from the axis and the member's width.
struct EndOffsets {
  std::array<double, 2> dx{}, dy{};
};
EndOffsets getEndOffsets(const platform::cad::Element& axis, double x0, double x1, platform::cad::Point j,
                         platform::cad::Point m, double width, double outerRadius = 0);

// Steps 3 to 8 of a run, without placing anything: the outlines with their axes and ends, in
// order, overlaps dropped. tooFew: the selection held one element only.
struct Recognised {
  std::vector<PairOutline> outlines;
  bool tooFew = false;
  int overLimit = 0;
};
Recognised recognisePairs(EditorContext& context, const PairKind& kind, const std::vector<platform::cad::ElementNo>& selection,
                          const PairSettings& s);

// The whole run: recognition and a member (kind's) of the section by width, the chosen one, or
// "未" at the measured width for each outline left. tally.made, undefinedMade, noSection,
// occupied (MakeSpart 1), failed (-1 or not finite), unrecognised (outlines without axis or
// ends). reached: outlines that came to the placement.
struct PairRun {
  ConvertTally tally;
  int reached = 0;
  bool tooFew = false;
  // The places that failed: told at the end of the run.
  int failedPlaces(const PairKind& kind) const { return tally.failed + (kind.occupiedFails ? tally.occupied : 0); }
};
PairRun convertPairs(EditorContext& context, const PairKind& kind, const std::vector<platform::cad::ElementNo>& selection,
                     const ConvertTables& tables, const PairSettings& s);

}  // namespace planeditor::model::reference
