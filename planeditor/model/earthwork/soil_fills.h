#pragma once
// The depth colours of the root fills: the distinct depths of the drawing's roots, deepest first,
// and the colour of a depth by its place in that list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

// The depth of a part for its fill colour: footing and continuous-footing roots their depth
// (GL minus the bottom); false for the other kinds.
bool soilPartDepth(const SoilSpartInf& part, double& depth);

// The depths of every root on the drawing (all floors), two closer than 0.5 taken as one, from
// the largest to the smallest.
std::vector<double> collectSoilDepths(const platform::cad::Document& drawing);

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

// The fill colour (0xRRGGBB) of a part: its kind's fill colour, or with depth colours on the
// colour of its depth for footing and continuous-footing roots.
std::uint32_t soilFillRgb(const SoilSpartInf& part, const plan_files::DrawSetting& draw, bool depthColours,
                          const std::vector<double>& depths);

// The size label of a root: width × length of its outline in whole millimetres; empty for a part
// without a four-sided outline.
std::string soilSizeLabel(const std::vector<platform::cad::Point>& outline);

// The earthwork drawing's colour table from the display colours: the line colours of the part
// kinds 0 to 8 (footing root … retaining line), background 9, rubber band 10, cursor 11,
// selected elements 12 and the default fills of kinds 30 to 34 at 13 to 17. For the display
// only: the drawing does not count it as a change.
void setSoilColorTable(platform::cad::Document& drawing, const plan_files::DrawSetting& draw);
inline constexpr int kSoilColBack = 9;
inline constexpr int kSoilColSelelm = 12;

// Whether the parts of the kind (30 to 34) are filled: its fill switch of the display colours
// ("PdispFndRoot" … "PdispPlow") is on. Other kinds: false.
bool soilFillShown(const plan_files::DrawSetting& draw, int kind);

// Puts fills and (with sizeLabels) size labels into the parts (roots and skimmings) of the layer
// again, behind their outlines: skimmings at the back, then the roots over them in kind order; a
// kind whose fill switch is off keeps its labels and loses its fills. Gives how many parts were
// filled.
int redrawSoilParts(platform::cad::Document& drawing, int layer, const plan_files::DrawSetting& draw,
                    bool depthColours, bool sizeLabels = true);

// Whether the layer's roots carry size labels now.
bool soilSizeLabelsShown(const platform::cad::Document& drawing, int layer);

}  // namespace planeditor::model::earthwork
