#pragma once
// The tables the plan calculation reads instead of the drawing: every grid intersection, every
// grid and auxiliary line with the intersections on it, and per storey one list per member kind
// holding each member's record with its place in the other two tables. Built once per run
// (prepare.h) and indexed by id, element, point and line so that lookups do not scan.
//
// A lookup that finds nothing gives nullopt: a member whose grid point or line is not in the
// tables must not be filed against the first entry.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "planeditor/model/member/records.h"
#include "platform/cad/element.h"

namespace planeditor::calc::tbl {

using model::member::I2;
using model::member::I4;
using platform::cad::ElementNo;

// Where a coordinate lies among the grid lines of one axis: (i, -1) on line i, (a, b) between
// lines a and b, (-1, 0) before the first, (last, last) beyond the last; (-1, -1) without lines.
using GridPos = std::array<int, 2>;

struct CrospEntry {
  std::string xLabel, yLabel;
  ElementNo elmNo = 0;
  I4 pointId = 0;
  double x = 0, y = 0;
  int pointKind = 0;  // the point's line relation
  int pointFlag = 0;  // its crossing flag
  GridPos xIdx{-1, -1}, yIdx{-1, -1};
};

// Line kinds of the table: -2 Y grid line (constant y), -1 X grid line (constant x), 2 to 4
// auxiliary lines, 5 auxiliary arc.
struct BlineEntry {
  int kind = 0;
  I4 number = 0;
  ElementNo elmNo = 0;
  std::string name;
  double angle = 0;  // degrees, 0 to under 360; 0 for arcs
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double cx = 0, cy = 0, radius = 0, startAngle = 0, endAngle = 0;
  std::vector<int> points;  // intersection indices along the line, -1 for a point not in the table
};

struct SpartCalcHeader {
  int sectionIndex = -1;
  I4 id = 0;
  ElementNo elmNo = 0;  // the member's group head
  // Intersection and line indices; -1 where the member has none or it was not found.
  int crosp1 = -1, crosp2 = -1;
  int line = -1;
  std::string xLabel, yLabel;
  std::string groupName;
  // False when the member's record could not be read whole or a grid point or line it names is
  // not in the tables: its kind reports it as badly placed.
  bool placed = true;
};

struct FoundationCalcEntry {
  SpartCalcHeader h;
  model::member::SpFoundationInf rec;
  int pillar = -1, sbPillar = -1;
};

struct AreaFoundationCalcEntry {
  SpartCalcHeader h;
  model::member::SpAreaFoundationInf rec;
  int placeClass = 0;
  std::array<int, 2> endNeighbour{-1, -1};
  std::array<int, 2> continuing{-1, -1};
  std::array<std::string, 2> jointCode;
};

struct PillarCalcEntry {
  SpartCalcHeader h;
  model::member::SpPillarInf rec;
  std::int32_t number = -1;
  int footing = -1, areaFooting = -1;
  std::array<int, 4> beams{-1, -1, -1, -1};
  // Per beam slot, the floor slabs on the left and on the right of that beam.
  std::array<int, 4> leftSlab{-1, -1, -1, -1}, rightSlab{-1, -1, -1, -1};
};

struct SBPillarCalcEntry {
  SpartCalcHeader h;
  model::member::SpSBPillarInf rec;
  std::int32_t number = -1;
  int footing = -1, areaFooting = -1;
  std::array<int, 4> beams{-1, -1, -1, -1};
  // Per beam slot, the floor slabs on the left and on the right of that beam.
  std::array<int, 4> leftSlab{-1, -1, -1, -1}, rightSlab{-1, -1, -1, -1};
};

struct BeamCalcEntry {
  SpartCalcHeader h;
  model::member::SpBeamInf rec;
  int placeClass = 0;
  std::int32_t run = 0, runPos = 0;
  // Per end (first, second): what stands at its intersection; the set-back column only where
  // no column does.
  std::array<int, 2> footing{-1, -1}, pillar{-1, -1}, sbPillar{-1, -1};
  // Per end: the first beam on a crossing line touching or passing the end's intersection.
  std::array<int, 2> crossBeam{-1, -1};
  int areaFooting = -1;  // the first continuous footing along the span
  int leftSlab = -1, rightSlab = -1;          // floor slabs beside
  int leftBaseSlab = -1, rightBaseSlab = -1;  // footing slabs beside
  // Every footing slab beside the span with its side code.
  std::vector<int> baseSlabs, baseSlabSides;
  // The name of the beam's line, then of a crossing line at each end.
  std::array<std::string, 3> lineNames;
};

// A slab beside a span and its side code (0 through, 1 right, 2 left, 3 partly).
struct SlabSide {
  int slab = -1;
  int side = -1;
  friend bool operator==(const SlabSide&, const SlabSide&) = default;
};

struct WallCalcEntry {
  SpartCalcHeader h;
  model::member::SpWallInf rec;
  int placeClass = 0;
  // Per end: the kind and entry of the member the record names there; kind -1 when not found.
  std::array<int, 2> endKind{-1, -1}, endNeighbour{-1, -1};
  // The openings held in the wall's group, in its order.
  std::vector<model::member::SpOpenWallInf> openings;
  std::array<std::string, 3> lineNames;
  // Along the wall: the first beam on this storey and on the one below, the first wall on the
  // storey above and on the one below.
  int beamAbove = -1, beamBelow = -1, wallAbove = -1, wallBelow = -1;
  std::vector<SlabSide> topSlabs;         // floor slabs beside on this storey
  std::vector<SlabSide> bottomSlabs;      // floor slabs on the storey below, every one
  std::vector<SlabSide> baseSlabsBelow;   // footing slabs on the storey below
};

struct ParapetCalcEntry {
  SpartCalcHeader h;
  model::member::SpParapetInf rec;
  int placeClass = 0;
  std::array<int, 2> endNeighbour{-1, -1};
};

struct StairsCalcEntry {
  SpartCalcHeader h;
  model::member::SpStairsInf rec;
};

struct SlabCalcEntry {
  SpartCalcHeader h;
  model::member::SpFloorInf rec;
  int placeClass = 0;
  double refX = 0, refY = 0;
  double textX = 0, textY = 0;
  std::vector<ElementNo> elements;  // the outline
  std::vector<int> edgeLines;       // the line of each edge of the record's outline
  // corners[k], k 1 to n: where edge k's line crosses edge k + 1's (edge n's crosses edge 1's);
  // corners[0] repeats corners[n].
  std::vector<int> corners;
  // The openings held in the slab's group, in its order (read with the tables).
  std::vector<model::member::SpOpenFlrInf> openings;
  // Completed with the slab (slab_reader.h). Sides 1 to 4: the X line of least x, of greatest x,
  // the Y line of least y, of greatest y; -1 where none.
  std::array<int, 4> sideLines{-1, -1, -1, -1}, sideBeams{-1, -1, -1, -1}, sideNeighbours{-1, -1, -1, -1};
  std::array<int, 4> sideAnchors{0, 0, 0, 0};  // 1 when more than one slab lies across the side
  std::array<std::string, 4> sideNames;
  double dim1 = 0, dim2 = 0;  // plan dimensions
  bool sizeOpen = false;      // a free shape whose plan size could not be worked out
  // Footing slabs only: per edge the continuous footing covering it whole (-1 none), and the
  // isolated footings standing on its edges at its level.
  std::vector<int> edgeAreaFootings;
  std::vector<int> footings;
  // Footing slabs only (slab_overlap.h): the isolated footings' pieces inside it (dimensions 1
  // and 2, to 0.1 mm) and the volumes it shares with isolated and continuous footings, m³.
  std::vector<std::pair<double, double>> pieces;
  double footingVolume = 0, areaFootingVolume = 0;
};

struct SpanSearchIndex;
struct FramingIndex;

struct FloorSpartTable {
  std::vector<FoundationCalcEntry> foundations;   // 1
  std::vector<AreaFoundationCalcEntry> areaFoundations;  // 2
  std::vector<SlabCalcEntry> baseFloors;          // 3
  std::vector<SlabCalcEntry> floors;              // 4
  std::vector<PillarCalcEntry> pillars;           // 5
  std::vector<SBPillarCalcEntry> sbPillars;       // 6
  std::vector<BeamCalcEntry> beams;               // 7
  std::vector<WallCalcEntry> walls;               // 8
  std::vector<ParapetCalcEntry> parapets;         // 9
  std::vector<StairsCalcEntry> stairs;            // 10

  // The number of entries of a kind; nullopt for a kind outside 1 to 10.
  std::optional<int> count(int kind) const;
  // The header of an entry; nullptr for a kind outside 1 to 10 or an index outside the list.
  const SpartCalcHeader* header(int kind, int index) const;

  // The storey's slabs by box and members by line, made by the first span search of the storey
  // (span_slabs.cpp) from what the preparation fixed: the lists' lengths, the slabs' corners and
  // edge lines, the members' lines and the intersections' places.
  mutable std::shared_ptr<const SpanSearchIndex> spanIndex;
  // The intersections by place and the storey's beams by intersection, made by the first
  // footing-slab contact of the storey (beam_contact.cpp).
  mutable std::shared_ptr<const FramingIndex> framingIndex;
  // Per kind, per intersection the first entry there (CalcTables::spartAtCrosp), -1 none; made
  // at the first question after the list last changed its length.
  mutable std::array<std::vector<int>, 11> firstAtCrosp;
  mutable std::array<std::size_t, 11> firstAtCrospMadeFor{};  // the list's length + 1; 0 not made
};

// The least-first ordering the tables have always used: repeatedly the least of the entries
// left, scanning them in their order; a later entry replaces the current choice when its first
// key lies within the tolerance of the choice's and its second key is not greater, or lies
// outside it and is not greater. Of two equal entries the later comes first.
template <class T, class Key>
void pickLeastByScan(std::vector<T>& items, Key key, double tolerance) {
  std::vector<T> out;
  out.reserve(items.size());
  std::vector<bool> taken(items.size(), false);
  for (std::size_t n = 0; n < items.size(); ++n) {
    std::size_t choice = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (taken[i]) continue;
      if (choice == items.size()) {
        choice = i;
        continue;
      }
      const auto [a, b] = key(items[i]);
      const auto [ca, cb] = key(items[choice]);
      if ((a - ca <= tolerance && ca - a <= tolerance) ? b <= cb : a <= ca) choice = i;
    }
    taken[choice] = true;
    out.push_back(std::move(items[choice]));
  }
  items = std::move(out);
}

// The same order as pickLeastByScan, by a sort where it can be: when the first keys fall into
// bands, each no wider than the tolerance and each further than it from the next, the scan's
// test is "lower band, or the same band and a second key not greater", so every pick is the
// last entry of the least band and second key, and the order is that of band, second key and
// then the entries' places backwards. First keys that chain across the tolerance (or a NaN)
// leave the order to the scan.
template <class T, class Key>
void pickLeast(std::vector<T>& items, Key key, double tolerance) {
  const std::size_t n = items.size();
  if (n < 3 || !(tolerance >= 0)) {
    pickLeastByScan(items, key, tolerance);
    return;
  }
  using Pair = decltype(key(items[0]));
  std::vector<Pair> keys;
  keys.reserve(n);
  for (const T& item : items) {
    keys.push_back(key(item));
    const auto& [a, b] = keys.back();
    if (a != a || b != b) {
      pickLeastByScan(items, key, tolerance);
      return;
    }
  }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[x].first < keys[y].first; });
  std::vector<std::size_t> band(n);
  std::size_t current = 0;
  auto low = keys[order[0]].first, last = low;
  for (std::size_t k = 1; k < n; ++k) {
    const auto a = keys[order[k]].first;
    if (a - last > tolerance) {
      ++current;
      low = a;
    } else if (!(a - low <= tolerance)) {
      pickLeastByScan(items, key, tolerance);
      return;
    }
    band[order[k]] = current;
    last = a;
  }
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    if (band[x] != band[y]) return band[x] < band[y];
    if (keys[x].second < keys[y].second) return true;
    if (keys[y].second < keys[x].second) return false;
    return x > y;
  });
  std::vector<T> out;
  out.reserve(n);
  for (const std::size_t i : order) out.push_back(std::move(items[i]));
  items = std::move(out);
}

class CalcTables {
 public:
  std::vector<CrospEntry> crosps;
  std::vector<BlineEntry> blines;
  // One per storey of the storey table, then one always empty.
  std::vector<FloorSpartTable> floors;

  void clear();
  // Files the intersections and lines by id, element, point and line; after the tables are
  // built and whenever they are reordered.
  void reindex();

  std::optional<int> crospById(I4 pointId) const;
  std::optional<int> crospByElement(ElementNo no) const;
  // The first intersection closer than 1 to the point.
  std::optional<int> crospAtPoint(double x, double y) const;
  std::optional<int> blineIndex(int kind, I4 number) const;

  // The storey's table; nullptr outside the storeys (the empty one above the top included).
  const FloorSpartTable* floor(int f) const;
  FloorSpartTable* floor(int f);

  // The entry of the kind with the member id on the storey.
  std::optional<int> spartIndexById(int f, int kind, I4 id) const;
  // The first entry of the kind at the intersection: point kinds by their first intersection,
  // line kinds when it is one of the points of their span; other kinds find nothing.
  std::optional<int> spartAtCrosp(int f, int kind, int crosp) const;
  // The intersections of the line from the first to the second given one, both included; when
  // only one of them lies on the line, from it to the end of the line's list.
  std::vector<int> spanCrosp(int line, int first, int second) const;
  bool isCrospOnSpan(int line, int first, int second, int tested) const;
  // The lines whose points hold the intersection, ascending; made at the first question after
  // reindex().
  const std::vector<int>& linesThrough(int crosp) const;

 private:
  mutable std::vector<std::vector<int>> linesThrough_;
  mutable std::size_t linesThroughMadeFor_ = 0;  // the number of lines + 1; 0 not made
  std::unordered_map<I4, int> crospById_;
  std::unordered_map<ElementNo, int> crospByElm_;
  std::unordered_map<std::int64_t, std::vector<int>> crospCells_;  // by whole-unit cell
  std::map<std::pair<int, I4>, int> blineByKey_;
};

}  // namespace planeditor::calc::tbl
