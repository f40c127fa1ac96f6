#include "planeditor/model/reference/ref_join.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cad/geom.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
using cad::Document;
using cad::Element;
using cad::ElementNo;
using cad::Point;

double foldedDirection(Point a, Point b) {
  double d = std::atan2(a.y - b.y, a.x - b.x) * 180 / std::numbers::pi;
  d = std::fmod(d, 180.0);
  if (d < 0) d += 180;
  if (d >= 180) d -= 180;
  return d;
}

bool sameDirection(double a, double b) {
  double d = std::fabs(a - b);
  d = std::min(d, 180 - d);
  return d <= kJoinAngleTolerance;
}

namespace {

double length(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool namesOutsideLayer(const std::string& name) {
  std::string up = name;
  for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up.find("OUT_LAY") != std::string::npos;
}

// Whether a line of colour v is of the colour class of entry c: the same RGB, or, for a colour
// whose 24 bits inverted are the background's, the background's entries too.
class ColourClass {
 public:
  ColourClass(const std::array<std::uint32_t, cad::kPaletteSize>& palette, int c) : palette_(palette) {
    rgb_ = c >= 0 && c < cad::kPaletteSize ? palette[static_cast<std::size_t>(c)] & 0xFFFFFF : 0;
    back_ = palette[0] & 0xFFFFFF;
    complement_ = (~rgb_ & 0xFFFFFF) == back_;
  }
  bool holds(int v) const {
    if (v < 0 || v >= cad::kPaletteSize) return false;
    const std::uint32_t x = palette_[static_cast<std::size_t>(v)] & 0xFFFFFF;
    return x == rgb_ || (complement_ && x == back_);
  }

 private:
  const std::array<std::uint32_t, cad::kPaletteSize>& palette_;
  std::uint32_t rgb_ = 0, back_ = 0;
  bool complement_ = false;
};

cad::Rect extentOf(const JoinLine& l) {
  if (!l.points) return {std::min(l.a.x, l.b.x), std::min(l.a.y, l.b.y), std::max(l.a.x, l.b.x), std::max(l.a.y, l.b.y)};
  cad::Rect r{l.a.x, l.a.y, l.a.x, l.a.y};
  for (const Point& p : *l.points) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  return r;
}

// Distance from the point to the line as drawn (all its sides when it has more than two points).
double distanceOf(const JoinLine& l, Point p) {
  if (!l.points) return cad::geom::segmentDistance(l.a, l.b, p);
  const auto& pts = *l.points;
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, cad::geom::segmentDistance(pts[i - 1], pts[i], p));
  if (l.closed && pts.size() > 2) d = std::min(d, cad::geom::segmentDistance(pts.back(), pts.front(), p));
  return d;
}

// A line the pass takes: every point a number within kJoinFarthest. Others stay as they are:
// no cell could hold them.
bool withinReach(const JoinLine& l) {
  const auto near = [](Point p) { return std::fabs(p.x) <= kJoinFarthest && std::fabs(p.y) <= kJoinFarthest; };
  if (!near(l.a) || !near(l.b)) return false;
  if (l.points)
    for (const Point& p : *l.points)
      if (!near(p)) return false;
  return true;
}

// A uniform grid of the lines, each filed in the cells its sides pass through, so the lines
// near a point are found among a few. Only a help for finding: what is found is tested whole.
//
// Cells are sized by the lines' median; a line crossing more than kLineCells of them is filed on
// a coarser level instead (cells kLevelStep times larger, level by level until it crosses few
// enough), so no line is walked or filed over more than a few cells whatever its length, and a
// point is looked up in a few cells of each level that holds lines.
//
// The lines of the finest level given at the start are filed flat: the cells numbered (directly
// over the lines' extent when it spans few enough cells, else by a table of the cells used), the
// lines of each cell one run in a single array, sorted by a count of each cell's lines. Lines
// added later (the joined ones) go on short lists of their own per cell.
class LineGrid {
 public:
  LineGrid(const std::vector<JoinLine>& lines, const std::vector<char>& filed) {
    std::vector<double> sizes;
    sizes.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (filed[i]) sizes.push_back(std::max(std::fabs(lines[i].b.x - lines[i].a.x), std::fabs(lines[i].b.y - lines[i].a.y)));
    if (!sizes.empty()) {
      auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
      std::nth_element(sizes.begin(), mid, sizes.end());
      cell_ = 2 * *mid;
    }
    if (!(cell_ > 1e-3) || !std::isfinite(cell_)) cell_ = 1;
    perCell_ = 1 / cell_;

    // The finest level's cells of every line filed there, in line order; the others coarser.
    std::vector<std::int64_t> cells;  // x, y pairs
    cells.reserve(4 * lines.size());
    std::vector<std::uint32_t> first(lines.size() + 1, 0);  // each line's run in cells, by pairs
    std::vector<std::uint32_t> coarse;
    bool any = false;
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      first[i] = static_cast<std::uint32_t>(cells.size() / 2);
      if (!filed[i]) continue;
      if (!cellsOf(lines[i], 0, scratch_)) {
        coarse.push_back(static_cast<std::uint32_t>(i));
        continue;
      }
      for (std::size_t k = 0; k < scratch_.size(); k += 2) {
        const std::int64_t x = scratch_[k], y = scratch_[k + 1];
        if (!any) x0 = x1 = x, y0 = y1 = y, any = true;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      cells.insert(cells.end(), scratch_.begin(), scratch_.end());
    }
    first[lines.size()] = static_cast<std::uint32_t>(cells.size() / 2);

    // Numbered directly when the cells' extent spans not many more cells than there are lines.
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    dense_ = any && w <= (std::int64_t{1} << 31) / h && w * h <= 4 * static_cast<std::int64_t>(lines.size()) + 4096;
    if (dense_) {
      x0_ = x0, y0_ = y0, w_ = w, h_ = h;
      cellCount_ = static_cast<std::size_t>(w * h);
    } else {
      std::size_t slots = 1024;
      while (slots < cells.size()) slots *= 2;
      slots_.assign(slots, Slot{});
    }
    std::vector<std::uint32_t> ids(cells.size() / 2);
    for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = number(cells[2 * k], cells[2 * k + 1]);

    // The lines of each cell by a count, so each cell's run is by line number.
    start_.assign(cellCount_ + 1, 0);
    for (std::uint32_t id : ids) ++start_[id + 1];
    for (std::size_t c = 0; c < cellCount_; ++c) start_[c + 1] += start_[c];
    runs_.resize(ids.size());
    std::vector<std::uint32_t> at(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::uint32_t k = first[i]; k < first[i + 1]; ++k) runs_[at[ids[k]]++] = static_cast<std::uint32_t>(i);
    heads_.assign(cellCount_, kEnd);
    for (std::uint32_t i : coarse) fileCoarse(i, lines[i]);
  }

  // Files a line made after the start (with a number above every line filed before).
  void insert(std::uint32_t index, const JoinLine& l) {
    if (!cellsOf(l, 0, scratch_)) return fileCoarse(index, l);
    // Beyond the cells numbered at the start (directly): on a coarser level, which has room.
    if (dense_)
      for (std::size_t k = 0; k < scratch_.size(); k += 2)
        if (lookup(scratch_[k], scratch_[k + 1]) == kEnd) return fileCoarse(index, l);
    for (std::size_t k = 0; k < scratch_.size(); k += 2) {
      const std::uint32_t id = number(scratch_[k], scratch_[k + 1]);
      if (id >= heads_.size()) {
        const std::uint32_t end = start_.back();
        heads_.resize(id + 1, kEnd);
        start_.resize(id + 2, end);
      }
      nodes_.push_back({index, heads_[id]});
      heads_[id] = static_cast<std::uint32_t>(nodes_.size() - 1);
    }
  }

  // Hands f the lines filed in the cells the box meets; gives false when a line may have
  // come twice or out of order (more than one cell looked at), true when they came by place.
  // A cell's lines come latest first.
  template <class F>
  bool near(const cad::Rect& box, F&& f) const {
    const std::int64_t x1 = cell(box.x1, perCell_), x2 = cell(box.x2, perCell_);
    const std::int64_t y1 = cell(box.y1, perCell_), y2 = cell(box.y2, perCell_);
    int lists = 0;
    for (std::int64_t x = x1; x <= x2; ++x)
      for (std::int64_t y = y1; y <= y2; ++y) {
        const std::uint32_t id = lookup(x, y);
        if (id == kEnd || id >= heads_.size()) continue;
        const std::uint32_t from = start_[id], to = start_[id + 1];
        if (heads_[id] == kEnd && from == to) continue;
        ++lists;
        // The later lines first: those added, then the run from its end.
        for (std::uint32_t n = heads_[id]; n != kEnd; n = nodes_[n].next) f(nodes_[n].line);
        for (std::uint32_t k = to; k > from; --k) f(runs_[k - 1]);
      }
    for (const int level : levels_) {
      const double per = perCell_ / levelScale(level);
      const std::int64_t cx1 = cell(box.x1, per), cx2 = cell(box.x2, per);
      const std::int64_t cy1 = cell(box.y1, per), cy2 = cell(box.y2, per);
      for (std::int64_t x = cx1; x <= cx2; ++x)
        for (std::int64_t y = cy1; y <= cy2; ++y) {
          const auto it = coarse_.find({level, x, y});
          if (it == coarse_.end()) continue;
          ++lists;
          for (auto k = it->second.rbegin(); k != it->second.rend(); ++k) f(*k);
        }
    }
    for (std::uint32_t k : everywhere_) f(k);
    return lists <= 1 && everywhere_.empty();
  }

 private:
  // The most cells one line is filed in on its level.
  static constexpr std::size_t kLineCells = 64;
  static constexpr double kLevelStep = 8;
  static constexpr int kMaxLevel = 40;  // far beyond what lines within reach need
  // The cells' edges lie this part of a cell off the round numbers, so the ends of lines drawn
  // to round sizes seldom fall on an edge, where a point's box would meet two cells.
  static constexpr double kShift = 0.381966;
  static constexpr std::uint32_t kEnd = static_cast<std::uint32_t>(-1);
  static double levelScale(int level) { return std::pow(kLevelStep, level); }
  static double margin(double v, double size) { return 2 * kJoinPointTolerance + 1e-9 * (std::fabs(v) + size); }
  // The cell of a coordinate, per: cells per unit. By the reciprocal (a division costs several
  // products): cells are only ever found by this one rule, and the margins are far wider than
  // its rounding.
  static std::int64_t cell(double v, double per) {
    const double c = v * per + kShift;
    constexpr double kLimit = 4611686018427387904.0;  // 2^62: never met within reach
    if (!(c > -kLimit)) return -(std::int64_t{1} << 62);
    if (!(c < kLimit)) return std::int64_t{1} << 62;
    const auto i = static_cast<std::int64_t>(c);
    return c < static_cast<double>(i) ? i - 1 : i;
  }

  // The cells of the line on the level as x, y pairs into out; false when they are more than
  // kLineCells (out then holds some of them).
  bool cellsOf(const JoinLine& l, int level, std::vector<std::int64_t>& out) const {
    out.clear();
    const double size = cell_ * levelScale(level), per = perCell_ / levelScale(level);
    const cad::Rect r = extentOf(l);
    const std::int64_t x1 = cell(r.x1 - margin(r.x1, size), per), x2 = cell(r.x2 + margin(r.x2, size), per);
    const std::int64_t y1 = cell(r.y1 - margin(r.y1, size), per), y2 = cell(r.y2 + margin(r.y2, size), per);
    const auto wide = static_cast<std::int64_t>(kLineCells);
    if (x2 - x1 >= wide || y2 - y1 >= wide) return false;
    // Sides not straight from a to b (lines of more points): every cell of the extent.
    if (l.points) {
      if ((x2 - x1 + 1) * (y2 - y1 + 1) > wide) return false;
      for (std::int64_t x = x1; x <= x2; ++x)
        for (std::int64_t y = y1; y <= y2; ++y) out.push_back(x), out.push_back(y);
      return true;
    }
    // A straight side: column by column, the rows it crosses within the column.
    const double dx = l.b.x - l.a.x;
    for (std::int64_t x = x1; x <= x2; ++x) {
      double lo = r.y1, hi = r.y2;
      if (dx != 0 && x2 > x1) {
        // The column a little wider than it is, so a point on its edge is in either.
        const double left = (static_cast<double>(x) - kShift) * size, right = (static_cast<double>(x + 1) - kShift) * size;
        const double cx1 = std::max(r.x1, left - margin(left, size)), cx2 = std::min(r.x2, right + margin(right, size));
        const double ya = l.a.y + (cx1 - l.a.x) / dx * (l.b.y - l.a.y);
        const double yb = l.a.y + (cx2 - l.a.x) / dx * (l.b.y - l.a.y);
        lo = std::max(r.y1, std::min(ya, yb));
        hi = std::min(r.y2, std::max(ya, yb));
        if (lo > hi) lo = r.y1, hi = r.y2;  // far values rounded off: the whole height
      }
      const std::int64_t cy1 = cell(lo - margin(lo, size), per), cy2 = cell(hi + margin(hi, size), per);
      if (out.size() / 2 + static_cast<std::size_t>(cy2 - cy1 + 1) > kLineCells) return false;
      for (std::int64_t y = cy1; y <= cy2; ++y) out.push_back(x), out.push_back(y);
    }
    return true;
  }

  // Files the line on the first coarser level where it crosses few enough cells.
  void fileCoarse(std::uint32_t index, const JoinLine& l) {
    for (int level = 1; level <= kMaxLevel; ++level) {
      if (!cellsOf(l, level, scratch_)) continue;
      for (std::size_t k = 0; k < scratch_.size(); k += 2) coarse_[{level, scratch_[k], scratch_[k + 1]}].push_back(index);
      if (!std::binary_search(levels_.begin(), levels_.end(), level))
        levels_.insert(std::upper_bound(levels_.begin(), levels_.end(), level), level);
      return;
    }
    everywhere_.push_back(index);  // not met within reach; looked at always
  }

  // The number of a cell: by its place over the extent, else from the table; kEnd when it
  // has none.
  std::uint32_t lookup(std::int64_t x, std::int64_t y) const {
    if (dense_) {
      if (x < x0_ || y < y0_ || x - x0_ >= w_ || y - y0_ >= h_) return kEnd;
      return static_cast<std::uint32_t>((y - y0_) * w_ + (x - x0_));
    }
    if (slots_.empty()) return kEnd;
    return slots_[find(x, y)].id;
  }
  // The same, numbering a cell new to the table.
  std::uint32_t number(std::int64_t x, std::int64_t y) {
    if (dense_) return lookup(x, y);
    std::size_t i = find(x, y);
    if (slots_[i].id != kEnd) return slots_[i].id;
    if (2 * (used_ + 1) > slots_.size()) {
      std::vector<Slot> old(slots_.size() * 2);
      old.swap(slots_);
      for (const Slot& s : old)
        if (s.id != kEnd) slots_[find(s.x, s.y)] = s;
      i = find(x, y);
    }
    ++used_;
    slots_[i] = {x, y, static_cast<std::uint32_t>(cellCount_++)};
    return slots_[i].id;
  }
  static std::uint64_t hash(std::int64_t x, std::int64_t y) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
  }
  struct Slot {
    std::int64_t x = 0, y = 0;
    std::uint32_t id = kEnd;  // kEnd: an empty slot
  };
  std::size_t find(std::int64_t x, std::int64_t y) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash(x, y)) & mask;; i = (i + 1) & mask)
      if (slots_[i].id == kEnd || (slots_[i].x == x && slots_[i].y == y)) return i;
  }

  struct CoarseCell {
    int level;
    std::int64_t x, y;
    friend bool operator==(const CoarseCell&, const CoarseCell&) = default;
  };
  struct CoarseHash {
    std::size_t operator()(const CoarseCell& c) const {
      return static_cast<std::size_t>(hash(c.x, c.y) ^ static_cast<std::uint64_t>(c.level) * 0x94D049BB133111EBull);
    }
  };
  struct Node {
    std::uint32_t line, next;
  };
  double cell_ = 1, perCell_ = 1;
  bool dense_ = false;
  std::int64_t x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::size_t cellCount_ = 0;
  std::vector<Slot> slots_;  // the table of the cells used, when not numbered directly
  std::size_t used_ = 0;
  std::vector<std::uint32_t> start_;  // each cell's run in runs_, and the end of the last
  std::vector<std::uint32_t> runs_;
  std::vector<std::uint32_t> heads_;  // each cell's list of the lines added later
  std::vector<Node> nodes_;
  std::unordered_map<CoarseCell, std::vector<std::uint32_t>, CoarseHash> coarse_;  // by line number
  std::vector<int> levels_;               // the coarser levels holding lines, rising
  std::vector<std::uint32_t> everywhere_;  // (none within reach)
  std::vector<std::int64_t> scratch_;
};

}  // namespace

cad::ByteArea joinedArea(const cad::ByteArea& own, const cad::ByteArea& other) {
  const std::string otherName = other.text(0);
  if (namesOutsideLayer(otherName)) return own;
  cad::ByteArea area;
  area.setText(0, otherName);
  return area;
}

JoinCounts joinLines(std::vector<JoinLine>& lines, const std::array<std::uint32_t, cad::kPaletteSize>& palette,
                     bool layerShown, JoinTarget& target) {
  JoinCounts counts;
  if (!layerShown) return counts;  // no line of it can be picked
  constexpr std::size_t kGone = static_cast<std::size_t>(-1);
  const std::size_t given = lines.size();
  // Room for the joined lines (pieces in pairs make half as many again) without moving all.
  lines.reserve(given + given / 2 + 16);
  std::vector<char> alive(given, 1);
  alive.reserve(given + given / 2 + 16);
  // Each line's direction and length, worked out once.
  std::vector<double> directions, lengths;
  directions.reserve(given + given / 2);
  lengths.reserve(given + given / 2);
  for (const JoinLine& l : lines) directions.push_back(foldedDirection(l.a, l.b)), lengths.push_back(length(l.a, l.b));
  // Lines beyond reach neither start a join nor are found as partners.
  std::vector<char> reach(given), filed(given);
  for (std::size_t i = 0; i < given; ++i) reach[i] = withinReach(lines[i]), filed[i] = reach[i] && lines[i].visible;
  LineGrid grid(lines, filed);

  std::vector<std::uint32_t> atA, selected, both;
  // The lines a point selection at p picks with the masks of line own: shown, of its colour
  // class, line type and width class, passing within the tolerance; by place.
  auto pick = [&](Point p, const JoinLine& own, std::vector<std::uint32_t>& out) {
    const double t = kJoinPointTolerance;
    const cad::Rect box{p.x - t, p.y - t, p.x + t, p.y + t};
    const ColourClass colours(palette, own.color);
    out.clear();
    // A cell's list is by place from the latest (lines are filed in the order they come), so
    // one list needs no sorting.
    const bool ordered = grid.near(box, [&](std::uint32_t k) {
      const JoinLine& o = lines[k];
      if (!alive[k] || !extentOf(o).intersects(box)) return;  // the test that turns most away first
      if (!o.visible || !colours.holds(o.color) || o.lineType != own.lineType) return;
      if (own.lineWidth <= 1 ? (o.lineWidth != 0 && o.lineWidth != 1) : o.lineWidth != own.lineWidth) return;
      if (!(distanceOf(o, p) <= t)) return;
      out.push_back(k);
    });
    if (ordered) {
      std::reverse(out.begin(), out.end());
    } else {
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }
  };

  for (std::size_t first = 0; first < given; ++first) {
    if (lengths[first] <= kJoinMinLength || !reach[first]) continue;
    // The record: a line that starts joins, followed through the lines it becomes.
    std::size_t cur = first;
    Point ra = lines[first].a, rb = lines[first].b;
    const double direction = directions[first];
    bool again = true;
    while (again && cur != kGone && alive[cur]) {
      again = false;
      const JoinLine own = lines[cur];
      pick(ra, own, atA);
      pick(rb, own, selected);
      // The picks at the first end, then those at the second not picked already.
      both.assign(atA.begin(), atA.end());
      for (std::uint32_t k : selected)
        if (!std::binary_search(atA.begin(), atA.end(), k)) both.push_back(k);
      const double l1 = length(ra, rb);
      // Positions along the record's line, from its first end.
      const double ux = (rb.x - ra.x) / l1, uy = (rb.y - ra.y) / l1;
      auto along = [&](Point p) { return (p.x - ra.x) * ux + (p.y - ra.y) * uy; };
      for (std::uint32_t other : both) {
        if (other == cur || !alive[other]) continue;
        const Point c = lines[other].a, d = lines[other].b;
        if (!sameDirection(direction, directions[other])) continue;
        const double l2 = lengths[other];
        const double sc = along(c), sd = along(d);
        const double lo = std::min(sc, sd), hi = std::max(sc, sd);
        const double tol = kJoinPointTolerance + 1e-9 * std::max(l1, l2);
        const bool otherWithin = lo >= -tol && hi <= l1 + tol;
        const bool ownWithin = lo <= tol && hi >= l1 - tol;
        if (otherWithin || ownWithin) {
          // One lies within the other: the shorter goes (the partner when both are alike).
          if (ownWithin && l1 < l2) {
            target.remove(cur);
            alive[cur] = 0;
            cur = kGone;
            ++counts.removed;
            break;
          }
          target.remove(other);
          alive[other] = 0;
          ++counts.removed;
          continue;
        }
        // They continue each other or overlap in part: the line from the record's outer end
        // to the partner's.
        const Point from = hi > l1 ? ra : rb;
        const Point to = hi > l1 ? (sc > sd ? c : d) : (sc < sd ? c : d);
        const cad::ElementNo made = target.join(cur, other, from, to);
        if (made == 0) break;
        alive[cur] = alive[other] = 0;
        JoinLine joined = own;
        joined.no = made;
        joined.a = from;
        joined.b = to;
        joined.points = nullptr;
        lines.push_back(joined);
        alive.push_back(1);
        directions.push_back(foldedDirection(from, to));
        lengths.push_back(length(from, to));
        cur = lines.size() - 1;
        ++counts.joined;
        ra = from, rb = to;
        again = true;
        break;
      }
    }
    // Filed once the record has joined all it will: its lines in between were found by no one
    // (only the record looks while it grows), and a long line made of many pieces is walked once.
    if (cur != kGone && cur >= given && alive[cur] && lines[cur].visible) grid.insert(static_cast<std::uint32_t>(cur), lines[cur]);
  }
  return counts;
}

namespace {

// How many nodes, or lines, on the walks of the document ask for what they will read.
constexpr std::size_t kWalkAhead = 16;

// The pass on the document's own elements. The lines that go are deleted by number a few
// hundred at a time as the pass goes (it decides by its own list, and a joined line is made from
// the two it replaces while they are still there): their nodes are then still in the cache from
// the joins that read them, and each run is mostly in order, so the map is walked along it.
class DocumentLines : public JoinTarget {
 public:
  // elements: the element of each line (they stay where they are until deleted).
  DocumentLines(Document& ref, const std::vector<JoinLine>& lines, std::vector<const Element*> elements)
      : ref_(ref), lines_(lines), elements_(std::move(elements)), listed_(elements_.size(), 0) {
    listed_.reserve(elements_.capacity());
  }
  ElementNo join(std::size_t own, std::size_t other, Point from, Point to) override {
    const ElementNo ownNo = lines_[own].no, otherNo = lines_[other].no;
    // The pass takes the lines mostly in their order: the elements of those some places on asked
    // for now, and the points of those nearer (not of one deleted already).
    for (const std::size_t line : {own, other}) {
      if (line + kWalkAhead < elements_.size()) cad::prefetchBytes<sizeof(Element)>(elements_[line + kWalkAhead]);
      if (const std::size_t near = line + kWalkAhead / 2; near < elements_.size() && !listed_[near])
        cad::prefetchBytes<2 * sizeof(Point)>(elements_[near]->points.data());
    }
    Element joined = *elements_[own];
    joined.points = {from, to};
    joined.userArea = joinedArea(joined.userArea, elements_[other]->userArea);
    joined.group.clear();
    const ElementNo made = ref_.addElement(std::move(joined));
    if (made == 0) return 0;
    // A new element takes the highest number: the last of the map, found without a search.
    const auto& map = ref_.elementMap();
    elements_.push_back(!map.empty() && map.rbegin()->first == made ? &map.rbegin()->second : ref_.element(made));
    listed_.push_back(0);
    list(own, ownNo);
    list(other, otherNo);
    return made;
  }
  void remove(std::size_t line) override { list(line, lines_[line].no); }
  // Deletes the lines listed and not deleted yet.
  void finish() {
    // Mostly in order already (pieces go in pairs as the pass comes to them).
    if (!std::is_sorted(gone_.begin(), gone_.end())) std::sort(gone_.begin(), gone_.end());
    ref_.remove(gone_);
    gone_.clear();
  }

 private:
  static constexpr std::size_t kDeleteRun = 512;
  void list(std::size_t line, ElementNo no) {
    listed_[line] = 1;
    gone_.push_back(no);
    if (gone_.size() >= kDeleteRun) finish();
  }

  Document& ref_;
  const std::vector<JoinLine>& lines_;
  std::vector<const Element*> elements_;
  std::vector<char> listed_;  // each line's number listed for deletion (its element may be gone)
  std::vector<ElementNo> gone_;
};

}  // namespace

JoinCounts joinRefLines(Document& ref, int layer) {
  JoinCounts counts;
  try {
    ref.clearElementMask();
    ref.clearSelect();
    std::vector<JoinLine> lines;
    std::vector<const Element*> elements;
    // Room for the layer's lines and the joined ones the pass adds (see joinLines), so neither
    // list is moved as it grows.
    const std::size_t room = ref.layerElementCount(layer);
    lines.reserve(room + room / 2 + 16);
    elements.reserve(room + room / 2 + 16);
    // One walk of the drawing in number order (cheaper than looking each of the layer's up),
    // the nodes some places on asked for meanwhile.
    const std::size_t block = ref.elementMap().get_allocator().blockSize();
    for (const auto& [no, e] : ref.elementMap()) {
      cad::prefetchNodeAhead(&e, block, kWalkAhead);
      if (e.layer != layer || e.type != cad::ElementType::Line || e.points.size() < 2) continue;
      lines.push_back({no, e.points[0], e.points[1], e.attr.lineColor, e.attr.lineType, e.attr.lineWidth, e.visible,
                       e.points.size() > 2 ? &e.points : nullptr, e.closed});
      elements.push_back(&e);
    }
    const bool shown = layer >= 0 && layer < cad::kLayerCount &&
                       ref.header().layers[static_cast<std::size_t>(layer)].visible &&
                       ref.header().layers[static_cast<std::size_t>(layer)].usable;
    DocumentLines target(ref, lines, std::move(elements));
    try {
      counts = joinLines(lines, ref.header().palette, shown, target);
    } catch (...) {
      target.finish();  // the joins made stay whole: their pieces go
      throw;
    }
    target.finish();
  } catch (...) {
    ref.clearElementMask();
    ref.clearSelect();
    throw;
  }
  ref.clearElementMask();
  ref.clearSelect();
  return counts;
}

}  // namespace planeditor::model::reference
