#pragma once
// The bays a slab can fill: the smallest closed areas of the network of slab-carrying members
// (beams; for footing slabs also continuous footings) along the grid and auxiliary lines of the
// current storey. The network is built once when a slab placement starts, while the progress
// window shows, and the placement then only tests clicks and rectangles against the bays.
//
// Footing slabs search their bays with the closed-loop search over hidden working copies of the
// members (lengthened past the corners, so each copy reaches the next); floors with the area
// search of the intersection graph. Both may draw middle points on arcs; every temporary element
// is listed in the network and goes with ReleaseSlabNetwork.
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/loop_search.h"
#include "platform/cad/area_search.h"
#include "platform/cad/document.h"
#include "platform/progress/progress_sink.h"

namespace planeditor::model::member {

// The caption of the progress window while the network is built.
inline constexpr const char* kSlabAreaCaption = "･･･必要情報確認中です･･･しばらくお待ちください";

// A grid or auxiliary line carrying at least one intersection.
struct SlabBline {
  I2 LineKind = 0;  // -1, -2 grid lines; 2, 3, 4 straight auxiliary lines; 5 arcs
  I2 ElmType = 0;   // 2 straight, 4 arc
  platform::cad::ElementNo ElmNo = 0;
  I4 LineNo = 0;
  std::vector<platform::cad::ElementNo> PointList;  // the intersections in order along the line
  int PointCount() const { return static_cast<int>(PointList.size()); }
};

// A floor bay: the node indexes along its boundary (the first not repeated) and the taken mark.
struct SlabFloorArea {
  std::vector<int> Nodes;
  I2 Used = 0;
};

struct SlabNetwork {
  int kind = kFloor;  // kBaseFloor or kFloor
  std::vector<SlabBline> lines;
  std::vector<LoopNode> nodes;
  std::vector<LoopSeg> segs;  // one per member; footing slabs: ElmNo is the member's working copy
  std::vector<LoopArea> loops;            // footing-slab bays
  std::vector<SlabFloorArea> floorAreas;  // floor bays
  // Temporary elements: middle points of arcs, hidden working copies (footing slabs).
  std::vector<platform::cad::ElementNo> middlePoints;
  std::vector<platform::cad::ElementNo> workCopies;
  int bayCount() const { return static_cast<int>(kind == kBaseFloor ? loops.size() : floorAreas.size()); }
};

// What the preparation works on. markLayerName: the current storey's "<level>_mark層".
struct SlabAreaContext {
  platform::cad::Document& drawing;
  SpProperty& property;
  std::string markLayerName;
  platform::progress::ProgressSink& progress;
  SpGroupIndex* index = nullptr;
  // Which figures stand for their member (the earthwork drawing's copies by their hidden axis);
  // unset: every one.
  std::function<bool(const platform::cad::Element&)> member;
};

// The bar of the progress window moves only when its value changes.
class SlabProgress {
 public:
  explicit SlabProgress(platform::progress::ProgressSink& sink) : sink_(sink) {}
  void set(int value);
  // from + the rounded share (halves to even) of span after item i of n.
  void after(int from, int span, int i, int n);
  int value() const { return value_; }

 private:
  platform::progress::ProgressSink& sink_;
  int value_ = 0;
};

// The lines of "通り芯層" and "任意通り芯層" with their intersections; false when a layer is
// missing or no line carries an intersection. Bar 0 to 20.
bool CollectBlines(const platform::cad::Document& drawing, SlabNetwork& net, SlabProgress& bar);

// One segment per supporting member of the storey's mark layer, its nodes the intersections it
// spans (an arc member between two neighbouring intersections gets a middle point). False when
// the layer is missing or the network has no segment or a single node. Bar 20 to 50.
bool CollectBoundaryMembers(SlabAreaContext& c, SlabNetwork& net, SlabProgress& bar);

// The neighbours of every node along the segments. Bar 50 to 65.
bool LinkNodes(SlabNetwork& net, SlabProgress& bar);

// Footing slabs: the closed-loop search over the working copies, then of two entries of a bay
// lying one on the other the shorter goes. Bar 90 to 98.
bool FindAreas(platform::cad::Document& drawing, SlabNetwork& net, SlabProgress& bar);

// Replaces each segment's member by a hidden working copy: lines lengthened by 100 at both ends,
// arcs by 10 degrees at both ends. A member that cannot be copied keeps its own number.
void MakeWorkCopies(platform::cad::Document& drawing, SlabNetwork& net);

// The whole preparation for kind 3 or 4, under the progress window (cancellable until the area
// search starts). False when a step failed or the user cancelled; the temporary elements are
// then gone already. A storey without any supporting member prepares with no bay.
bool PrepareAreas(SlabAreaContext& c, int kind, SlabNetwork& net);

// Deletes the middle points and working copies still listed and empties the network.
void ReleaseSlabNetwork(platform::cad::Document& drawing, SlabNetwork& net);

// Deletes the working copies only (a cancel keeps the network's points until the end).
void DeleteWorkCopies(platform::cad::Document& drawing, SlabNetwork& net);

// The closed polygon of a floor bay (its first point again at the end).
std::vector<platform::cad::Point> floorAreaPolygon(const SlabNetwork& net, const SlabFloorArea& area);

}  // namespace planeditor::model::member
