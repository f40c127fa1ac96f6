#pragma once
// The smallest closed areas of a network of grid and auxiliary lines: nodes at their crossings,
// segments along the lines. Every walk turns the sharpest way at each node, so it goes once round
// one face; the faces' outlines give their areas and centroids, and areas nested in others are
// dropped.
#include <vector>

#include "planeditor/model/member/records.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

struct LoopNode {
  I4 ElmNo = 0;  // the crossing point (not used by the search)
  double X = 0;
  double Y = 0;
  std::vector<int> Link;  // neighbour node indexes, each once; their order breaks ties
};

struct LoopSeg {
  I2 Tag = 0;      // the caller's own
  I2 ElmType = 0;  // 2 line, 4 arc (not used by the search)
  I4 ElmNo = 0;    // the line on the drawing
  int SrcIdx = 0;  // copied into the loops
  std::vector<int> Node;  // node indexes along the line, in order
};

struct LoopArea {
  std::vector<int> SegIdx;
  std::vector<I4> ElmNo;
  std::vector<int> SrcIdx;
  std::vector<platform::cad::Point> Outline;  // the boundary the area and centroid come from
  I2 Removed = 0;
  I2 Used = 0;  // the caller's own mark
  double CX = 0;
  double CY = 0;
  double Area = 0;
  int ElmCount() const { return static_cast<int>(ElmNo.size()); }
};

// How a walk's consecutive nodes become boundary entries.
// Lines: grid and auxiliary lines; a walk back onto the line before drops the entry between.
// Members: slab-carrying members between intersections; an arc member does not join its own two
// ends (its middle node does), and a run along one member stays one entry.
enum class LoopBuilder { Lines, Members };

// Every smallest closed area, in the order found. True when the search completed (also with no
// area); false, and loops untouched, when the network is malformed (a link to a node that does
// not exist).
bool SearchLoopArea(const platform::cad::Document& drawing, const std::vector<LoopNode>& nodes,
                    const std::vector<LoopSeg>& segs, std::vector<LoopArea>& loops,
                    LoopBuilder builder = LoopBuilder::Lines);

}  // namespace planeditor::model::member
