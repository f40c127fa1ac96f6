#pragma once
// The footing root screen's preview: the footing's outline about the origin, the excavation
// outline its margins give and the margin numbers outside its sides, drawn into a sheet of its
// own, turned (and mirrored) as the footing is placed.
#include <optional>
#include <string>

#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/editor_context.h"
#include "platform/cad/document.h"

namespace planeditor::properties::earthwork {

namespace ew = model::earthwork;

// The footing of a root: its section-list entry on the current storey and how it is placed.
struct SoilFootingShape {
  model::start::SectionEntry entry;
  double angle = 0;  // degrees
  bool reversed = false;
};

// The footing the root was made from, read from its member copy on the earthwork drawing; nullopt
// for a root without a footing copy, a copy without record or a footing without list entry.
std::optional<SoilFootingShape> soilFootingOf(const model::EditorContext& editor, const ew::SoilSpartInf& root);

// Draws the preview into the sheet, emptied first: the footing outline (line type 1), the
// excavation rectangle from x −(X/2 + ①) to X/2 + ② and y −(Y/2 + ④) to Y/2 + ③ (line type 2),
// "①" to "④" upright, twice textOffset high, textOffset outside its sides; all turned about the origin by the angle,
// mirrored first when reversed. False, the sheet left empty, for a shape without an outline.
bool drawFootRootPreview(platform::cad::Document& sheet, const SoilFootingShape& footing, const ew::SoilMargins& margins,
                         double textOffset = 300);

// The member of a beam root or a continuous-footing root: the copy's axis (start, end) and the
// width of its section-list entry; nullopt for a root without such a copy, a member laid on an
// arc or one without list entry.
struct SoilBeamShape {
  platform::cad::Point start, end;
  double width = 0;
};
std::optional<SoilBeamShape> soilBeamOf(const model::EditorContext& editor, const ew::SoilSpartInf& root);

// Draws the preview of a root along a straight member into the sheet, emptied first: the member's
// outline (half its width either side of its axis, line type 1), the excavation outline widened
// by ① and ② and carried past the ends by ③ and ④ (line type 2), and "①" to "④" textOffset
// outside its sides. The axis runs left to right, or bottom to top, whichever way it was drawn.
bool drawBeamRootPreview(platform::cad::Document& sheet, const SoilBeamShape& beam, const ew::SoilMargins& margins,
                         double textOffset = 300);

// A continuous footing laid on an arc: the centre of its arcs, its centre line's radius, the
// angles (degrees) of its start and its end, counter-clockwise from the one to the other, whether
// its placement runs back (its direction flag) and the width of its section-list entry; nullopt
// for a root of another kind, a straight footing or one without list entry.
struct SoilCurvedFootingShape {
  platform::cad::Point centre;
  double radius = 0, start = 0, end = 0;
  bool reversed = false;
  double width = 0;
};
std::optional<SoilCurvedFootingShape> soilCurvedFootingOf(const model::EditorContext& editor, const ew::SoilSpartInf& root);

// Draws its root's preview into the sheet, emptied first: the footing's arcs half its width
// either side of its centre line and the lines joining their ends (line type 1); the excavation
// (line type 2) widened by ② outside and ① inside (the other way round when the footing runs back)
// and carried past the ends by ③ and ④ measured along the centre line, ③ at the start when the
// ends are level and the footing runs forward or they are not and it runs back, else at the end;
// the side numbers textOffset beyond the arcs at the middle angle, the end numbers on the centre
// line textOffset past the ends.
bool drawCurvedFootingRootPreview(platform::cad::Document& sheet, const SoilCurvedFootingShape& footing,
                                  const ew::SoilMargins& margins, double textOffset = 300);

// The beam copy's group of a beam root whose beam is laid on an arc; nullopt otherwise.
std::optional<std::string> soilCurvedBeamOf(const model::EditorContext& editor, const ew::SoilSpartInf& root);

// A root along a beam laid on an arc, copied as drawn: the visible lines and arcs of the beam
// copy's group (line type 1) and of the root's group (line type 2), "①" and "②" outside the root's
// first two arcs (the upper, or the left, first; ① on the larger radius when that one comes
// first), "③" and "④" beside its first two lines (the upper, or the left, first), away from the
// root's middle. False, the sheet left empty, when the root has no two arcs or nothing could be
// drawn.
bool drawCurvedBeamRootPreview(platform::cad::Document& sheet, const platform::cad::Document& soil,
                               const std::string& beamGroup, const std::string& rootGroup);

}  // namespace planeditor::properties::earthwork
