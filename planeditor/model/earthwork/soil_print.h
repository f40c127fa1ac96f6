#pragma once
// What an earthwork print reads from and adds to the drawing: the depths of the floor's roots for
// the print dialog, the colour legend's rows (one per depth and colour of the kinds printed) and
// its boxes and labels, and the print selection that leaves only the chosen kinds shown.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/member/exchange.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

// The print selection in the print dialog's box order: footing roots, continuous-footing roots,
// girder roots, small-beam roots, skimmings, section lines, the structure drawing (the member
// copies), overall excavations and retaining lines.
using SoilPrintKinds = std::array<bool, 8>;

// The label of a depth in millimetres: metres with the decimals given, then " m ： ".
std::string soilDepthLabel(double millimetres, int decimals);

// The depth table of the print dialog: the distinct negated depths of the layer's roots (kinds 30
// to 33, two within 1 taken as one), smallest first, in entries 0 to 16 (state 1, labelled with
// three decimals); entry 16 "上記以外 ： " when fewer than 17 were found; the rest state 2.
std::array<member::DepthColInf, member::DepthColors::kEntries> soilPrintDepthTable(
    const platform::cad::Document& drawing, int layer);

// Whether the table lists a depth (the legend can be printed).
bool soilPrintHasDepths(const std::array<member::DepthColInf, member::DepthColors::kEntries>& table);

// The legend rows of the layer's roots of the kinds chosen (the first four print kinds): the
// bottom of the excavation below GL (footing roots: depth, levelling concrete and gravel; beam
// roots: the beam's section depth, levelling concrete and gravel below the beam top) negated,
// with the colour the root is painted in. One row per value (within 1) and colour, smallest
// value first (equal values in the order found), labelled with two decimals.
std::vector<member::DepthColInf> soilLegendEntries(const platform::cad::Document& drawing, int layer,
                                                   const SoilPrintKinds& kinds,
                                                   const SoilBeamSectionDepth& beamSectionDepth);

// The legend drawn into the drawing's current layer with its upper-right corner at the area's:
// per row a box in the row's colour with its outline and its label to its left, the rows down
// from the top. The elements made, in order; nullopt when an element could not be made (the print
// reverts whatever was made).
std::optional<std::vector<platform::cad::ElementNo>> addSoilLegend(platform::cad::Document& drawing,
                                                                   const std::vector<member::DepthColInf>& rows,
                                                                   const platform::cad::Rect& area);

// Shows every element of the layer's parts whose kind is chosen, also what the display switches
// hide on screen, and hides the others; the member copies likewise by the structure drawing, their
// centre lines drawn hidden (line type 3) staying hidden.
void applySoilPrintKinds(platform::cad::Document& drawing, int layer, const SoilPrintKinds& kinds);

}  // namespace planeditor::model::earthwork
