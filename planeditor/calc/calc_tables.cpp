/*
 * Indexes the intersection, line and storey tables and answers look-ups with positions in their
 * vectors. reindex() fills the maps for ids, elements, cells and line keys, while spartAtCrosp and
 * linesThrough make their lists at the first question and keep them in mutable members. Positions
 * go stale when a vector is reordered, so reindex() must run after a change to the intersections
 * or lines and before the next look-up. As const questions can write those lists, threads sharing
 * the tables need a lock.
 */
#include "planeditor/calc/calc_tables.h"

#include <algorithm>
#include <cmath>

namespace planeditor::calc::tbl {

namespace mm = model::member;

namespace {

// Lets one generic lambda serve the entry types of all ten kinds. The return type comes from the
// call on the foundations, so the results for the other lists must convert to it; an unknown kind
// gives its empty value, here nullopt or nullptr.
template <class F>
auto withList(const FloorSpartTable& t, int kind, F&& f) -> decltype(f(t.foundations)) {
  switch (kind) {
    case mm::kFoundation: return f(t.foundations);
    case mm::kAreaFoundation: return f(t.areaFoundations);
    case mm::kBaseFloor: return f(t.baseFloors);
    case mm::kFloor: return f(t.floors);
    case mm::kPillar: return f(t.pillars);
    case mm::kSBPillar: return f(t.sbPillars);
    case mm::kBeam: return f(t.beams);
    case mm::kWall: return f(t.walls);
    case mm::kParapet: return f(t.parapets);
    case mm::kStairs: return f(t.stairs);
    default: return decltype(f(t.foundations)){};
  }
}

// The mask keeps the sign bits of a negative cy out of the half that holds cx: (2, -1) gives
// 0x2ffffffff. Distant cells could share a key, but crospAtPoint still measures the distance.
std::int64_t cellKey(std::int64_t cx, std::int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
// Rounding down gives -0.4 the cell -1; a plain cast would put it in cell 0 together with 0.4.
std::int64_t cellOf(double v) { return static_cast<std::int64_t>(std::floor(v)); }


}  // namespace

std::optional<int> FloorSpartTable::count(int kind) const {
  if (kind < mm::kFoundation || kind > mm::kStairs) return std::nullopt;
  return withList(*this, kind, [](const auto& l) { return std::optional<int>(static_cast<int>(l.size())); });
}

// The pointer leads into the list itself and is lost when the list grows or is reassigned.
const SpartCalcHeader* FloorSpartTable::header(int kind, int index) const {
  return withList(*this, kind, [index](const auto& l) -> const SpartCalcHeader* {
    if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
    return &l[static_cast<std::size_t>(index)].h;
  });
}

void CalcTables::clear() {
  crosps.clear();
  blines.clear();
  floors.clear();
  reindex();
}

void CalcTables::reindex() {
  crospById_.clear();
  crospByElm_.clear();
  crospCells_.clear();
  blineByKey_.clear();
  linesThrough_.clear();
  // A reordering leaves the number of lines unchanged, so the mark has to be cleared for
  // linesThrough to build again.
  linesThroughMadeFor_ = 0;
  for (int i = 0; i < static_cast<int>(crosps.size()); ++i) {
    const CrospEntry& c = crosps[static_cast<std::size_t>(i)];
    // try_emplace keeps the entry already there, so of duplicate ids or elements the first in the
    // table answers.
    crospById_.try_emplace(c.pointId, i);
    crospByElm_.try_emplace(c.elmNo, i);
    crospCells_[cellKey(cellOf(c.x), cellOf(c.y))].push_back(i);
  }
  for (int i = 0; i < static_cast<int>(blines.size()); ++i) {
    const BlineEntry& b = blines[static_cast<std::size_t>(i)];
    blineByKey_.try_emplace({b.kind, b.number}, i);
  }
}

std::optional<int> CalcTables::crospById(I4 pointId) const {
  const auto it = crospById_.find(pointId);
  if (it == crospById_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> CalcTables::crospByElement(ElementNo no) const {
  const auto it = crospByElm_.find(no);
  if (it == crospByElm_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> CalcTables::crospAtPoint(double x, double y) const {
  // A point closer than 1 lies in the point's cell or a neighbouring one; of those the first in
  // table order is the answer.
  std::optional<int> best;
  const std::int64_t cx = cellOf(x), cy = cellOf(y);
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = crospCells_.find(cellKey(cx + dx, cy + dy));
      if (it == crospCells_.end()) continue;
      for (const int i : it->second) {
        const CrospEntry& c = crosps[static_cast<std::size_t>(i)];
        // The smallest index must be kept across all nine cells, as they are not visited in table
        // order. From (10.2, 5) an intersection at (9.8, 5) is found in the neighbouring cell at
        // distance 0.4; a distance of exactly 1 is too far.
        if (std::hypot(c.x - x, c.y - y) < 1 && (!best || i < *best)) best = i;
      }
    }
  return best;
}

std::optional<int> CalcTables::blineIndex(int kind, I4 number) const {
  const auto it = blineByKey_.find({kind, number});
  if (it == blineByKey_.end()) return std::nullopt;
  return it->second;
}

const FloorSpartTable* CalcTables::floor(int f) const {
  if (f < 0 || f >= static_cast<int>(floors.size())) return nullptr;
  return &floors[static_cast<std::size_t>(f)];
}

FloorSpartTable* CalcTables::floor(int f) {
  if (f < 0 || f >= static_cast<int>(floors.size())) return nullptr;
  return &floors[static_cast<std::size_t>(f)];
}

// Scans the list, so of entries sharing an id the first is returned.
std::optional<int> CalcTables::spartIndexById(int f, int kind, I4 id) const {
  const FloorSpartTable* t = floor(f);
  if (!t) return std::nullopt;
  return withList(*t, kind, [id](const auto& l) -> std::optional<int> {
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].h.id == id) return static_cast<int>(i);
    return std::nullopt;
  });
}

std::optional<int> CalcTables::spartAtCrosp(int f, int kind, int crosp) const {
  const FloorSpartTable* t = floor(f);
  if (!t || crosp < 0) return std::nullopt;
  if (!mm::isPointMember(kind) && !mm::isLineMember(kind)) return std::nullopt;
  return withList(*t, kind, [&](const auto& l) -> std::optional<int> {
    // Every entry asks for its neighbours: the first entry at each intersection is found once.
    const auto k = static_cast<std::size_t>(kind);
    auto& first = t->firstAtCrosp[k];
    // The mark is the length plus 1, so an empty list that was indexed differs from 0, not made.
    auto made = [&] { return t->firstAtCrospMadeFor[k] == l.size() + 1 && first.size() == crosps.size(); };
    // For point kinds the remembered entry must still stand at the intersection, which catches a
    // reordering of the same length. Line kinds go by the lengths alone, so their order and spans
    // must stay fixed once asked. made() comes first because it keeps the index into the list in
    // range.
    const bool stale = made() && crosp < static_cast<int>(first.size()) && first[static_cast<std::size_t>(crosp)] >= 0 &&
                       mm::isPointMember(kind) &&
                       l[static_cast<std::size_t>(first[static_cast<std::size_t>(crosp)])].h.crosp1 != crosp;
    if (!made() || stale) {
      first.assign(crosps.size(), -1);
      auto mark = [&](int p, std::size_t i) {
        // Entries come in ascending order and a filled place is left alone, so the first one
        // stays. Points of -1 are passed over.
        if (p >= 0 && p < static_cast<int>(first.size()) && first[static_cast<std::size_t>(p)] < 0)
          first[static_cast<std::size_t>(p)] = static_cast<int>(i);
      };
      for (std::size_t i = 0; i < l.size(); ++i) {
        const SpartCalcHeader& h = l[i].h;
        if (mm::isPointMember(kind)) mark(h.crosp1, i);
        else
          for (const int p : spanCrosp(h.line, h.crosp1, h.crosp2)) mark(p, i);
      }
      t->firstAtCrospMadeFor[k] = l.size() + 1;
    }
    // Inside the table -1 is a final answer: nothing stands there.
    if (crosp >= static_cast<int>(first.size()) || first[static_cast<std::size_t>(crosp)] < 0) {
      // An intersection outside the table: asked of the list itself.
      if (crosp < static_cast<int>(first.size())) return std::nullopt;
      for (std::size_t i = 0; i < l.size(); ++i) {
        const SpartCalcHeader& h = l[i].h;
        if (mm::isPointMember(kind) && h.crosp1 == crosp) return static_cast<int>(i);
        if (mm::isLineMember(kind) && isCrospOnSpan(h.line, h.crosp1, h.crosp2, crosp)) return static_cast<int>(i);
      }
      return std::nullopt;
    }
    return first[static_cast<std::size_t>(crosp)];
  });
}

// Collecting starts at whichever given point the line meets first and ends at the other. On points
// 4, 7, 2, 9 the span from 9 to 7 is collected as 7, 2, 9 and turned round to 9, 2, 7.
std::vector<int> CalcTables::spanCrosp(int line, int first, int second) const {
  std::vector<int> out;
  if (line < 0 || line >= static_cast<int>(blines.size())) return out;
  bool collecting = false;
  bool startedAtSecond = false;
  for (const int p : blines[static_cast<std::size_t>(line)].points) {
    if (!collecting) {
      // A member's missing intersection is -1 too, and without this test it would match an unknown
      // point of the line.
      if (p < 0 || (p != first && p != second)) continue;
      collecting = true;
      startedAtSecond = p == second && p != first;
      out.push_back(p);
      if (first == second) break;
      continue;
    }
    // Unknown points inside the span stay in the result as -1, so callers must skip them before
    // indexing.
    out.push_back(p);
    if (p >= 0 && p == (startedAtSecond ? first : second)) break;
  }
  if (startedAtSecond) std::reverse(out.begin(), out.end());
  return out;
}

// The reference is good until the lists are next built; copy it to keep it longer.
const std::vector<int>& CalcTables::linesThrough(int crosp) const {
  static const std::vector<int> none;
  if (linesThroughMadeFor_ != blines.size() + 1 || linesThrough_.size() != crosps.size()) {
    linesThrough_.assign(crosps.size(), {});
    for (std::size_t l = 0; l < blines.size(); ++l)
      for (const int p : blines[l].points) {
        if (p < 0 || p >= static_cast<int>(linesThrough_.size())) continue;
        auto& lines = linesThrough_[static_cast<std::size_t>(p)];
        // Lines are visited in ascending order, so comparing with the last entry is enough to file
        // a line once when it holds the same point twice.
        if (lines.empty() || lines.back() != static_cast<int>(l)) lines.push_back(static_cast<int>(l));
      }
    linesThroughMadeFor_ = blines.size() + 1;
  }
  if (crosp < 0 || crosp >= static_cast<int>(linesThrough_.size())) return none;
  return linesThrough_[static_cast<std::size_t>(crosp)];
}

bool CalcTables::isCrospOnSpan(int line, int first, int second, int tested) const {
  // Spans can contain -1, so a missing intersection would otherwise count as lying on them.
  if (tested < 0) return false;
  const auto span = spanCrosp(line, first, second);
  return std::find(span.begin(), span.end(), tested) != span.end();
}

}  // namespace planeditor::calc::tbl
