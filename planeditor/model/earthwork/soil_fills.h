#pragma once
// The depth colours of the root fills: the distinct depths of the drawing's roots, deepest first,
// and the colour of a depth by its place in that list.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

// The section depth of a beam root's beam (its section list entry); none when it has none.
using SoilBeamSectionDepth = std::function<std::optional<double>(const SoilSpartInf& root)>;
// The excavation width and length (mm) of a root along a member (31 to 33), from its member's
// section and centre line and its margins; none when they cannot be had.
using SoilLinearRootSizes = std::function<std::optional<std::array<double, 2>>(const SoilSpartInf& root)>;

// The depth of a part for its fill colour: footing and continuous-footing roots their depth
// (GL minus the bottom); beam roots their beam's section depth less their depth field (the beam
// top's height over GL), so the beam's bottom below GL; false for the other kinds and for a beam
// root whose beam has no section depth.
bool soilPartDepth(const SoilSpartInf& part, double& depth, const SoilBeamSectionDepth& beamSectionDepth = {});

// The depths of every root on the drawing (all floors), two closer than 0.5 taken as one, from
// the largest to the smallest.
std::vector<double> collectSoilDepths(const platform::cad::Document& drawing,
                                      const SoilBeamSectionDepth& beamSectionDepth = {});

// DeepRGB<i> for the first listed depth within 0.5 of the depth (0 when none is), i at most 7:
// the deepest gets the first colour, the eighth and all shallower the last.
I4 soilDepthColor(double depth, const std::vector<double>& depths, const std::array<I4, 8>& deepRgb);

}  // namespace planeditor::model::earthwork

namespace planeditor::model::plan_files {
struct DrawSetting;
}

namespace planeditor::model::earthwork {

// The tag of the fills and size labels the display puts into the parts' groups.
inline constexpr std::int32_t kSoilFillTag = 35;

// The fill colour (0xRRGGBB) a part's record keeps: the root's or skimming's own; 0 for other
// kinds.
I4 soilRecordFill(const SoilSpartInf& part);

// The fill colour (0xRRGGBB) of a part: with depth colours on the colour of a root's depth; else
// the colour its record keeps (a new part keeps its kind's fill colour of the display colours).
std::uint32_t soilFillRgb(const SoilSpartInf& part, const plan_files::DrawSetting& draw, bool depthColours,
                          const std::vector<double>& depths, const SoilBeamSectionDepth& beamSectionDepth = {});

// The size label of a root: its excavation width and length in metres, two decimals each,
// width first ("2.40×3.60").
std::string soilSizeLabel(double width, double length);

// Where and how a root's size label is written: its text, point, angle (degrees), anchor
// (0 bottom left, 1 bottom centre, 7 top centre) and colour (the root's line colour index).
struct SoilSizeText {
  std::string text;
  platform::cad::Point at;
  double angle = 0;
  std::int16_t anchor = 0;
  std::int16_t colour = 0;
};
// The label of a root (30 to 33) of the group: a footing root's at its lowest corner, along the
// footing's turn (or across it where that runs off the outline), its sizes those of its outline;
// a root along a member at its outline's point nearest the middle that lies lowest, along that
// side (an arc's root at its middle, along the member), its sizes from its member (linearSizes).
// None for other kinds, an outline it cannot read or sizes it cannot have.
std::optional<SoilSizeText> soilSizeText(const platform::cad::Document& drawing, const SoilSpartInf& part,
                                         const std::string& group, const SoilLinearRootSizes& linearSizes = {});

// The earthwork drawing's colour table from the display colours: the line colours of the part
// kinds 0 to 8 (footing root … retaining line), background 9, rubber band 10, cursor 11,
// selected elements 12 and the default fills of kinds 30 to 34 at 13 to 17. For the display
// only: the drawing does not count it as a change.
void setSoilColorTable(platform::cad::Document& drawing, const plan_files::DrawSetting& draw);
inline constexpr int kSoilColBack = 9;
inline constexpr int kSoilColRubber = 10;
inline constexpr int kSoilColSelelm = 12;

// Whether the parts of the kind (30 to 34) are filled: its fill switch of the display colours
// ("PdispFndRoot" … "PdispPlow") is on. Other kinds: false.
bool soilFillShown(const plan_files::DrawSetting& draw, int kind);

// The display's fill switches (根切り塗潰し, すきとり塗潰し of the display dialog).
struct SoilFillSwitches {
  bool roots = true;
  bool plows = true;
};

// Puts fills and (with sizeLabels) size labels into the parts (roots and skimmings) of the layer
// again, each fill behind its own outline; a kind whose fill switch is off, or whose display
// fill switch is, keeps its labels and loses its fills; with both display fill switches off, or every kind's fill switch, no part gets a fill or
// a label. With depth colours the roots are filled by their depths and keep those colours in
// their records, so later redraws show them too. The labels of roots along members take their
// sizes from linearSizes (none without it). Gives how many parts were filled.
//
// Stacking, back to front: the skimmings' fills; the beam roots, the continuous-footing roots and
// the footing roots, each fill behind its own outline; the skimmings' outlines; the grid, the
// member copies and the size labels. The roots that keep a choice of their own (the overlap
// order command) take it after the lists: those chosen later in the run (zorderLog) over those
// chosen earlier.
int redrawSoilParts(platform::cad::Document& drawing, int layer, const plan_files::DrawSetting& draw,
                    bool depthColours, bool sizeLabels = true, const SoilBeamSectionDepth& beamSectionDepth = {},
                    SoilFillSwitches switches = {}, const SoilLinearRootSizes& linearSizes = {},
                    const SoilZorderLog* zorderLog = nullptr);

// The parts of the layer that keep a stacking choice in their records, each brought to the front
// (its fill first) or sent to the back (its fill last): first those never chosen in the run (the
// log), in the drawing's order, then the others in the order they were last chosen.
void applySoilZorders(platform::cad::Document& drawing, int layer, const SoilZorderLog* log);

// What stays in front of every part, in drawing order: the elements of the grid layers and the
// member copies on the earthwork layer, with sizeLabels also the parts' size labels.
std::vector<platform::cad::ElementNo> soilKeptInFront(const platform::cad::Document& drawing, int layer,
                                                      bool sizeLabels);

// Whether the layer's roots carry size labels now.
bool soilSizeLabelsShown(const platform::cad::Document& drawing, int layer);

}  // namespace planeditor::model::earthwork
