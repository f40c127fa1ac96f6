#pragma once
// Beams in the earthwork files: "DK002.CSV", for every beam with a root its line, with what
// stands at both ends and how far the excavation reaches there, and one line per overlap piece
// it gives up; "DK009.CSV", one line for every beam without a root with the standard
// groundwork of the root its section would get.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/calc/earthwork/soil_floor_lookup.h"
#include "planeditor/calc/earthwork/soil_overlaps.h"

namespace planeditor::calc::earthwork {

// The root kind a beam's section code gives: "FG" and "G" a girder root (32), "FB" and "B" a
// small-beam root (33), in any case; 0 for another code.
int beamRootKind(const std::string& kindCode);

// What stands at one grid point of a beam: the column (else the set-back column whose second
// point it is), the first beam on a crossing line that ends there or runs through it, and the
// footing on it.
struct BeamEndSide {
  const SoilMemberEntry* column = nullptr;
  const SoilMemberEntry* crossingBeam = nullptr;
  const SoilMemberEntry* footing = nullptr;
  // The first of the three that is there, in that order; nullptr for none.
  const SoilMemberEntry* first() const;
};

// A beam's two ends: their intersections (indices in the grid lists, left the beam's first
// point), the name of the beam's line and of the line crossing it at each end, and what stands
// at each end.
struct BeamEndContext {
  std::array<int, 2> points{-1, -1};
  std::string lineName;
  std::array<std::string, 2> crossingNames;
  std::array<BeamEndSide, 2> ends;
};

// nullopt for an entry that is not a beam, or whose grid points or line are not in the lists.
// A crossing line is one of the other direction (grid lines and the auxiliary lines of constant
// X against those of constant Y; lines of another kind cross every line).
// A floor's beams by the places of their lines they hold (both ends and those between): the
// first beam of a line, in list order, ending at a place or running through it is found without
// a walk of the line's beams. The lines and the lookup must outlive it.
class BeamCrossings {
 public:
  BeamCrossings(const SoilLinesThrough& through, const SoilFloorLookup& lookup, std::size_t lineCount);
  const SoilLinesThrough& through() const { return through_; }
  // nullptr when no beam of the line holds the place.
  const SoilMemberEntry* beamAt(int line, int position) const;

 private:
  const SoilLinesThrough& through_;
  std::vector<std::vector<const SoilMemberEntry*>> held_;  // by line, by place
};

std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                             const BeamCrossings& crossings, const SoilMemberEntry& beam);
std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                             const SoilMemberEntry& beam);
std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                             const SoilMemberEntry& beam);

// How far the member's drawn end lies from its end point (grid point plus the end's offsets),
// measured along its centre element, whole (halves to even); negative when the drawn end lies
// beyond the centre element. 0 when the figure cannot be measured.
double beamCentreOffset(const platform::cad::Document& soil, const std::string& group, platform::cad::Point gridPoint,
                        platform::cad::Point offset);
// The same over the figures the model holds of the beam's group.
double beamCentreOffset(const SoilCalcModel& model, const SoilMemberEntry& beam, platform::cad::Point gridPoint,
                        platform::cad::Point offset);

// How far the beam's axis runs inside the footing at that end: from where the axis leaves the
// footing's outline to where it meets the column's (or the foot of the column's point on the
// axis), whole, halves to even, "0" when not above 0. Empty when the context has no footing and
// column (a set-back column does not count) on the end's grid point, or the axis does not cross
// the footing's outline.
std::string beamFootJoint(const SoilCalcModel& model, const SoilMemberEntry& beam, const BeamEndContext& context,
                          int end);

// The distance from the end's grid point, taken onto the beam's axis, to the nearest point where
// the axis, taken beyond the beam's ends, crosses the root's outline as drawn, whole, halves to
// even; -1 when it crosses none. nullopt when the axis has no length or the grid points are not
// in the lists.
std::optional<double> beamEndToOutline(const SoilCalcModel& model, const SoilMemberEntry& beam, int end);

// 76 fields, the last empty after the closing tab; nullopt (with the reason) when the section or
// the records are missing, an end's connection type is not one character or an end cannot be
// measured.
std::optional<std::string> beamRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& beam, const BeamEndContext& context,
                                        std::string* reason = nullptr);
// 16 fields, the last empty: fields 4 to 7 empty, then the piece's width, length, depth and shape.
std::string beamOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& beam, const SoilRootOverlap& piece);

// The whole "DK002.CSV" text; beams left out are added to skipped.
bool beamRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

// 40 fields, no tab at the end: the id, 24 "0", the root kind's default levelling concrete,
// gravel and projection, 12 "0". A beam of another code has no defaults (37 fields).
std::string delBeamLine(const SoilCalcModel& model, const SoilMemberEntry& beam);

// The whole "DK009.CSV" text.
bool delBeamText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
