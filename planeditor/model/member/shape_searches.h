#pragma once
// Finding members by geometry rather than by name: the floor and footing slabs a line or arc
// meets and on which side they lie, the slabs at a point, a line member's axis between its
// outline faces, and the two points where a cut line meets a member's outline.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

// The slabs a shape meets: ids and position codes (0 the shape lies within the slab; line: 1 the
// slab's centre of gravity lies right of the direction p1 to p2, arc: 1 the shape's radius is
// the larger; 2 otherwise), and in earthwork mode one element per skimming part met.
struct SpOnShapeInf {
  std::vector<I4> FlrId;
  std::vector<I4> BflrId;
  std::vector<platform::cad::ElementNo> SkimElm;
  std::vector<I2> FlrPos;
  std::vector<I2> BflrPos;
  I2 FlrCount = 0;
  I2 BflrCount = 0;
};

// The drawing a shape search works on. On the plan: the plan itself and the searched storey's
// mark layer (its element layer follows). In earthwork mode the earthwork drawing, its storey
// layer and the storey's "<n>_soil層", and the earthwork part (kind, id) of an element; kind 34 is
// a skimming part. hiddenToo searches the storey's figures shown or not (a storey other than the
// one on screen, or figures hidden by the display switches).
struct ShapeSearchDrawing {
  platform::cad::Document* drawing = nullptr;
  bool earthwork = false;
  std::vector<int> soilLayers;
  std::function<std::optional<std::pair<int, I4>>(platform::cad::ElementNo)> soilPart;
  bool hiddenToo = false;
};

// One hit of a sub-search: the member id and its position code.
struct ShapeHit {
  I4 id = 0;
  I2 code = 0;
};

// The slabs (kinds 4 and 3) met by a line (shapeType 2) or an arc (4, about arcCentre) from p1
// to p2 on the storey: the members whose outline edges the thin window along the shape selects,
// with those the shape lies inside when withInside is -1; only the latter when the window selects
// nothing (after a pick at each window corner when tryEnds is -1). False (result untouched) for
// another shape type, an arc whose middle cannot be found, or a failed sub-search.
bool SearchSpartOnShape(ShapeSearchDrawing& mode, platform::cad::Document& plan, SpProperty& property,
                        const start::StartData& data, int floor, int shapeType, platform::cad::Point arcCentre,
                        platform::cad::Point p1, platform::cad::Point p2, SpOnShapeInf& result, I2 tryEnds,
                        I2 withInside);

// The sub-searches over the drawing's present selection (line and arc) or the storey's mark texts
// (inside); each member once.
bool SearchSpartOnLine(const platform::cad::Document& drawing, SpProperty& property, int kind, platform::cad::Point p1,
                       platform::cad::Point p2, platform::cad::Point ref, std::vector<ShapeHit>& hits);
bool SearchSpartOnArc(const platform::cad::Document& drawing, SpProperty& property, int kind, platform::cad::Point p1,
                      platform::cad::Point arcCentre, std::vector<ShapeHit>& hits);
bool SearchSpartInside(const platform::cad::Document& plan, SpProperty& property, int markLayer, int kind,
                       platform::cad::Point p1, platform::cad::Point p2, std::vector<ShapeHit>& hits);

// The mark texts of the storey's floor slabs (doFlr) and footing slabs (doBflr) whose outline
// holds the point, passes within 2 of it, or has an end within 5 of it. The slabs are looked for
// among the figures met by a ray from the point, to the right or upwards (the same slabs
// either way): a caller whose points lie on a line of many figures sends it across the line.
enum class SlabRay { Right, Up };
bool SearchSlabAtPoint(const platform::cad::Document& plan, int markLayer, double x, double y,
                       std::vector<platform::cad::ElementNo>& flrElm, std::vector<platform::cad::ElementNo>& bflrElm,
                       bool doFlr, bool doBflr, SlabRay ray = SlabRay::Right);

// The ends of a line member's axis (its grid points plus end offsets) where it meets the
// member's outline: left end first on a level axis, else the lower end. False for element 0 or
// a member without outline crossings.
bool GetSpCenterLine(const platform::cad::Document& drawing, platform::cad::ElementNo elmNo, const SpLineInf& placement,
                     platform::cad::Point& p1, platform::cad::Point& p2);
// The same with the axis's two ends given (a caller that holds the grid points already).
bool GetSpCenterLine(const platform::cad::Document& drawing, platform::cad::ElementNo elmNo,
                     const std::array<platform::cad::Point, 2>& ends, platform::cad::Point& p1, platform::cad::Point& p2);
// The same from the member's group's polylines, arcs and lines in number order (a caller that
// holds them already).
bool GetSpCenterLine(std::span<const platform::cad::Element* const> figures, const std::array<platform::cad::Point, 2>& ends,
                     platform::cad::Point& p1, platform::cad::Point& p2);

// The two points where the cutting element meets the member's outline lines: a line lying on
// the cut gives its ends, else the first two distinct crossings, ordered as the centre line's;
// a point not found is (0, 0). False on a third distinct crossing.
bool GetSpOutline(const platform::cad::Document& drawing, platform::cad::ElementNo elmNo, const std::string& groupName,
                  platform::cad::Point& p1, platform::cad::Point& p2);

}  // namespace planeditor::model::member
