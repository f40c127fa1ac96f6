#pragma once
// The roots along linear members (31 continuous footing, 32 FG beam, 33 FB beam), the skimming of
// a footing slab (34), the earthwork values of a floor copy (4), the net area every builder checks,
// and the new excavation drawing of a floor, which makes all of them at once.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/box_grid.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::model::earthwork {

// The closed outline of a part's group: its polyline, or the points of its lines in group order
// (the roots along members are drawn as four lines in loop order); empty when it has neither.
platform::cad::Polygon soilPartOutline(const platform::cad::Document& drawing, const std::string& group);
// The same from the group's figures in number order (its other elements may be left out).
platform::cad::Polygon soilPartOutline(std::span<const platform::cad::Element* const> figures);

// The area (mm²) the outline keeps of its own on the layer: the outlines of the other roots (kinds
// 30 to 33; skimmings and overall excavations left out) cut away, pieces of 0.01 m² or less not
// counted. A root holding the outline wholly is looked for as far as reach (0: 10 km). The outline
// runs counter-clockwise: one running the other way counts as a hole.
double soilNetArea(const platform::cad::Document& drawing, int layer, const std::string& ownGroup,
                   const platform::cad::Polygon& outline, double reach = 0);

// The roots of one layer (kinds 30 to 33) read once, each group with its figures' extents and
// its outline: soilNetArea for many outlines of an unchanged drawing, each finding the roots
// near it here instead of in the drawing's index, which holds every layer's figures.
class SoilLayerRoots {
  struct Root {
    std::string group;
    // Its figures' extents (of those on the layer that have one): a run of extents_.
    std::uint32_t firstExtent = 0, extentCount = 0;
    platform::cad::Polygon outline;
  };

 public:
  // The layer's elements taken one by one in number order by a walk made for more than the
  // roots (the earthwork calculation walks the whole drawing once): the roots are then made
  // without a walk of the layer and a look-up of every root's figures of their own. The
  // elements must stay as they are until the roots are made.
  class Gathering {
   public:
    void add(const platform::cad::Element& e);

   private:
    friend class SoilLayerRoots;
    // Each root group met, by name (the elements' own texts): its place in spans_ and rootOf_.
    std::unordered_map<std::string_view, std::size_t> groups_;
    std::vector<std::pair<double, double>> spans_;  // its X span
    std::vector<std::size_t> rootOf_;               // its place in roots_; SIZE_MAX: none yet
    // A group's figures mostly follow one another: the last group's place is kept at hand.
    const std::string* lastGroup_ = nullptr;
    std::size_t lastPlace_ = 0;
    std::vector<Root> roots_;
    // Each figure's extent with its root's place in roots_, in the order met: a root's figures
    // mostly, not always, come together. One list for the layer, not one per root.
    std::vector<std::pair<std::uint32_t, platform::cad::Rect>> extents_;
  };
  SoilLayerRoots(const platform::cad::Document& drawing, int layer);
  // From the layer's elements gathered; outlineOf gives a root's soilPartOutline in the drawing
  // they were gathered from.
  SoilLayerRoots(Gathering gathered, const std::function<platform::cad::Polygon(const std::string&)>& outlineOf);
  ~SoilLayerRoots();
  SoilLayerRoots(const SoilLayerRoots&) = delete;
  SoilLayerRoots& operator=(const SoilLayerRoots&) = delete;
  // What soilNetArea(drawing, layer, ownGroup, outline, reach) gives.
  double netArea(const std::string& ownGroup, const platform::cad::Polygon& outline, double reach = 0) const;
  // soilPartOutline of a root of the layer as read; nullptr for a group not among them.
  const platform::cad::Polygon* outline(const std::string& group) const;
  // The widest root's span in X, its figures' radii counted; 0 with no root.
  double widest() const { return widest_; }

 private:
  static Gathering gather(const platform::cad::Document& drawing, int layer);
  // The roots other than ownGroup with a figure whose extent meets the box (places in roots_),
  // by name.
  std::vector<std::size_t> meeting(const platform::cad::Rect& box, const std::string& ownGroup) const;
  std::vector<Root> roots_;
  std::vector<platform::cad::Rect> extents_;  // the roots' figures' extents, root by root
  std::unordered_map<std::string_view, std::size_t> byName_;  // a root's place in roots_, by its group
  platform::cad::BoxGrid grid_;
  double widest_ = 0;
};

// The member copies of a floor by the grid intersections at their ends and, for straight linear
// members, the ones they pass through; read once for a run.
class SoilMemberIndex {
 public:
  struct Member {
    int kind = 0;  // 1 footing, 2 continuous footing, 7 beam
    platform::cad::ElementNo head = 0;
  };
  SoilMemberIndex(const platform::cad::Document& drawing, int layer);
  const std::vector<Member>& at(I4 pointNo) const;
  // The point of the grid intersection of that id; none when the drawing has no such one.
  std::optional<platform::cad::Point> crossing(I4 pointNo) const;

 private:
  std::map<I4, std::vector<Member>> byPoint_;
  std::map<I4, platform::cad::Point> crossings_;
};

// The beam's depth from its entry in the storey's beam list (the entry's second size); 0 when the
// list has no entry for it.
double soilBeamDepth(const start::StartData& data, int floor, const member::SpBeamInf& beam);

// The axis of a linear member copy (its line, or its figure's longer side); false for a copy
// without one figure.
bool soilMemberAxis(const platform::cad::Document& drawing, platform::cad::ElementNo element, platform::cad::Point& a1,
                    platform::cad::Point& a2);

// The excavation sizes (mm) of a root along a member from its member: width the section's width
// plus margins ① and ②; length the centre line's, from p1 to p2 (for a member laid on an arc,
// arc not null, along the arc about its centre, taken the way round that comes strictly nearer
// the arc's own length, else from p1), plus ③ and ④, rounded half up to 2 decimals for a
// continuous-footing root (kind 31), to a whole millimetre for a beam root.
std::array<double, 2> linearRootSizes(int kind, double sectionWidth, const SoilMargins& margins, platform::cad::Point p1,
                                      platform::cad::Point p2, const platform::cad::Element* arc);

// The same for a root of the drawing: its member copy (a continuous footing for kind 31, a beam
// for 32 and 33), the copy's section entry on the storey (floor) of data's lists, its centre line
// and, for one laid on an arc, the first arc of its group; the root's margins as the record
// keeps them. False when any of these cannot be had. The member's grid points are looked up in
// crossings where given (soilCrossings, for many roots at once), else in the drawing.
bool linearRootArea(const platform::cad::Document& drawing, const start::StartData& data, int floor,
                    const SoilSpartInf& root, std::array<double, 2>& sizes,
                    const std::map<I4, platform::cad::Point>* crossings = nullptr);

// The grid intersections of the drawing by id: looking one up by id walks the whole drawing.
std::map<I4, platform::cad::Point> soilCrossings(const platform::cad::Document& drawing);

// The width and length (mm) of a root along a member: the shorter and the longer side of its
// outline; false for an outline of other than four sides.
bool soilLinearRootSize(const platform::cad::Document& drawing, const std::string& group, double& width,
                        double& length);

// The defaults of a root of kind 31, 32 or 33 for the member copy (margins from the standards);
// false when the copy's record cannot be read.
bool linearRootDefault(const platform::cad::Document& drawing, const SoilFloorContext& floor, int kind,
                       platform::cad::ElementNo memberElement, SoilSpartInf& part);

// Registers a root of kind 31, 32 or 33 for the member copy holding the element, as putFootRoot.
int putLinearRoot(platform::cad::Document& drawing, const SoilFloorContext& floor, int kind,
                  platform::cad::ElementNo memberElement, const SoilMemberIndex* index, std::string& groupName);

// Draws the root's four sides (loop sides 0 and 2, the ends, marked 1 and 2) into newGroup, cut back at the
// roots of the members met at either end (the part's own group, by its whole name, passed over),
// and writes the record with margins ③ ④ as the cut left them and the copy's link; oldGroup is
// removed first. Negative margins take the defaults. One batch, reverted on any failure.
int buildLinearRoot(platform::cad::Document& drawing, const SoilFloorContext& floor,
                    platform::cad::ElementNo memberElement, SoilSpartInf& part, const SoilMemberIndex* index,
                    const std::string& oldGroup, const std::string& newGroup);

// A skimming over the footing slab copy, with the slab's lines and section: drawn 0.9 inside the
// slab's grid and auxiliary lines as the skimming command draws one (a line or arc an edge), or,
// when those lines are not all on the drawing, inside the copy's own figure moved 0.9 inward;
// kSoilNoArea when nothing is left of it. One batch.
int putSlabPlow(platform::cad::Document& drawing, const SoilFloorContext& floor, platform::cad::ElementNo slabElement,
                std::string& groupName);

// Draws the skimming of the footing slab copy into newGroup (oldGroup removed first), along the
// lines of its record as putSlabPlow does, and writes its record; kSoilNoArea when nothing is
// left of it. One batch.
int buildSlabPlow(platform::cad::Document& drawing, const SoilFloorContext& floor, platform::cad::ElementNo slabElement,
                  SoilSpartInf& part, const std::string& oldGroup, const std::string& newGroup);

// A skimming bounded by grid or auxiliary lines (in order round it; the first again at the end is
// dropped) with the outline type given. Its record takes the footing slab copy of the storey
// bounded by exactly the same lines (depth its level − GL, the footing-slab standard), else such
// a floor copy (its level − GL, the floor standard), else the floor standard (depth 0 − GL);
// refused (kSoilExists) when the centre of the area the lines close lies in a skimming of the
// storey already, kSoilNoArea when the lines close no area of its own. One batch.
int putLinePlow(platform::cad::Document& drawing, const SoilFloorContext& floor,
                std::vector<platform::cad::ElementNo> lines, I2 outlineType, std::string& groupName);

// Draws the skimming the lines close into newGroup (oldGroup removed first) and writes its
// record. One batch.
int buildLinePlow(platform::cad::Document& drawing, const SoilFloorContext& floor,
                  const std::vector<platform::cad::ElementNo>& lines, SoilSpartInf& part, const std::string& oldGroup,
                  const std::string& newGroup);

// An overall excavation (36) or retaining line: one polyline through the points, line width 2,
// and its record; no area check. One batch.
int buildAllRoot(platform::cad::Document& drawing, const SoilFloorContext& floor,
                 const std::vector<platform::cad::Point>& points, const SoilSpartInf& part,
                 const std::string& oldGroup, const std::string& newGroup);

// A part to build again: the member copy it is made from, its record, its old and new group.
struct SoilEdit {
  platform::cad::ElementNo memberElement = 0;
  SoilSpartInf part;
  std::string oldGroup, newGroup;
};

// Builds the part again by its kind (30 to 34, the floor copy's values for 4, 36 from its old
// polyline); the builder's result, 0 for kinds that have nothing to build.
int makeSoilSpart(platform::cad::Document& drawing, const SoilFloorContext& floor, SoilEdit& edit);

// The floor copy's earthwork values: GL to slab top (its level, the mean of two levels when it
// slopes, minus the ground line) into its record, and its earthwork record with no link.
int makeFloorPart(platform::cad::Document& drawing, const SoilFloorContext& floor,
                  platform::cad::ElementNo floorElement);

// The footing-slab and floor copies of the layer take the standards' groundwork: levelling
// concrete, gravel, projection, pile diameter and count of the footing-slab row (footing slabs)
// or the floor row (floors); a footing slab also its GL to slab top (its level, the mean of two
// levels when it slopes, minus the ground line). Copies without a slab record are passed over;
// false when one could not be written.
bool writeSlabGroundwork(platform::cad::Document& soil, const SoilFloorContext& floor, int layer);

struct NewSoilResult {
  int result = 0;  // 0 every part made, -1 not
  int roots = 0, plows = 0, floors = 0;
  // The floor was copied again: the parts counted stand on it. False: the drawing as it was.
  bool remade = false;
  int failed = 0;  // parts that could not be made
};

// The new excavation drawing of the floor: the floor copied again with its footing roots and its
// slabs' groundwork, then a root per continuous footing, FG beam and FB beam not on a footing
// slab (none met along its line between its grid points, 100 short of each, nor holding it), a
// skimming per footing slab and the floor copies' values; the roots that meet roots of their own
// family are drawn again at the end, so each is cut against all. One batch. A floor that cannot be
// copied again (or its slabs' groundwork written) leaves the drawing as it was; after that, a part
// that cannot be made lands not at all, the run goes on with the others and the result is -1 with
// every part made counted. progress hears the percentage reached: 10 the floor copied, 20 to 70
// as the members, continuous footings, girders, beams, skimmings and floors begin, 80 when every
// part was made.
NewSoilResult makeNewSoilFloor(const platform::cad::Document& plan, platform::cad::Document& soil,
                               const SoilFloorContext& floor, const std::string& floorName,
                               const std::function<void(int)>& progress = {});

}  // namespace planeditor::model::earthwork
