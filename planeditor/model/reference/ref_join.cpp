#include "planeditor/model/reference/ref_join.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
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

// A uniform grid of the lines, each filed in the cells its sides pass through, so the lines
// near a point are found among a few. Only a help for finding: what is found is tested whole.
class LineGrid {
 public:
  explicit LineGrid(const std::vector<JoinLine>& lines) {
    std::vector<double> sizes;
    sizes.reserve(lines.size());
    for (const auto& l : lines) sizes.push_back(std::max(std::fabs(l.b.x - l.a.x), std::fabs(l.b.y - l.a.y)));
    if (!sizes.empty()) {
      auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
      std::nth_element(sizes.begin(), mid, sizes.end());
      cell_ = 4 * *mid;
    }
    if (!(cell_ > 1e-3) || !std::isfinite(cell_)) cell_ = 1;
    // About a slot for each line to start with: a line takes a cell or two, many share one, and
    // a small table is found in the cache.
    std::size_t slots = 1024;
    while (slots < lines.size()) slots *= 2;
    slots_.assign(slots, Slot{});
    nodes_.reserve(2 * lines.size());
  }

  void insert(std::uint32_t index, const JoinLine& l) {
    // Sides not straight from a to b (lines of more points): every cell of the extent.
    const cad::Rect r = extentOf(l);
    const std::int64_t x1 = cell(r.x1 - margin(r.x1)), x2 = cell(r.x2 + margin(r.x2));
    if (l.points) {
      const std::int64_t y1 = cell(r.y1 - margin(r.y1)), y2 = cell(r.y2 + margin(r.y2));
      if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMaxCells) return large_.push_back(index);
      for (std::int64_t x = x1; x <= x2; ++x)
        for (std::int64_t y = y1; y <= y2; ++y) file(key(x, y), index);
      return;
    }
    // A straight side: column by column, the rows it crosses within the column (counted first
    // only when its extent's cells are too many to take without counting).
    const std::int64_t rows = cell(r.y2 + margin(r.y2)) - cell(r.y1 - margin(r.y1)) + 1;
    std::int64_t total = 0;
    for (int pass = (x2 - x1 + 1) * rows <= kMaxCells ? 1 : 0; pass < 2; ++pass) {
      for (std::int64_t x = x1; x <= x2; ++x) {
        double lo = r.y1, hi = r.y2;
        const double dx = l.b.x - l.a.x;
        if (dx != 0 && x2 > x1) {
          // The column a little wider than it is, so a point on its edge is in either.
          const double left = static_cast<double>(x) * cell_, right = static_cast<double>(x + 1) * cell_;
          const double cx1 = std::max(r.x1, left - margin(left)), cx2 = std::min(r.x2, right + margin(right));
          const double ya = l.a.y + (cx1 - l.a.x) / dx * (l.b.y - l.a.y);
          const double yb = l.a.y + (cx2 - l.a.x) / dx * (l.b.y - l.a.y);
          lo = std::max(r.y1, std::min(ya, yb));
          hi = std::min(r.y2, std::max(ya, yb));
          if (lo > hi) lo = r.y1, hi = r.y2;  // far values rounded off: the whole height
        }
        const std::int64_t y1 = cell(lo - margin(lo)), y2 = cell(hi + margin(hi));
        if (pass == 0) {
          total += y2 - y1 + 1;
          continue;
        }
        for (std::int64_t y = y1; y <= y2; ++y) file(key(x, y), index);
      }
      if (pass == 0 && total > kMaxCells) return large_.push_back(index);
    }
  }

  // Hands f the lines filed in the cells the box meets; gives false when a line may have
  // come twice or out of order (more than one list looked at), true when they came by place.
  // A cell's lines come latest first.
  template <class F>
  bool near(const cad::Rect& box, F&& f) const {
    const std::int64_t x1 = cell(box.x1), x2 = cell(box.x2), y1 = cell(box.y1), y2 = cell(box.y2);
    int lists = large_.empty() ? 0 : 1;
    for (std::int64_t x = x1; x <= x2; ++x)
      for (std::int64_t y = y1; y <= y2; ++y) {
        const Slot& slot = slots_[find(key(x, y))];
        if (slot.head == kEnd) continue;
        ++lists;
        for (std::uint32_t n = slot.head; n != kEnd; n = nodes_[n].next) f(nodes_[n].line);
      }
    for (std::uint32_t k : large_) f(k);
    return lists == 0 || (lists == 1 && large_.empty());
  }

 private:
  static constexpr std::int64_t kMaxCells = 1 << 16;
  double margin(double v) const { return 2 * kJoinPointTolerance + 1e-9 * (std::fabs(v) + cell_); }
  std::int64_t cell(double v) const {
    const double c = std::floor(v / cell_);
    constexpr double kLimit = 1 << 30;
    if (!(c > -kLimit)) return -(1 << 30);
    if (!(c < kLimit)) return 1 << 30;
    return static_cast<std::int64_t>(c);
  }
  static std::uint64_t key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }

  // The cells as an open-addressed table of list heads over a pool of list nodes: a look-up
  // is a probe or two in one array, a filing one node.
  static constexpr std::uint32_t kEnd = static_cast<std::uint32_t>(-1);
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t head = kEnd;  // kEnd: an empty slot
  };
  struct Node {
    std::uint32_t line, next;
  };
  std::size_t find(std::uint64_t k) const {
    std::uint64_t h = k * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask)
      if (slots_[i].head == kEnd || slots_[i].key == k) return i;
  }
  void file(std::uint64_t k, std::uint32_t line) {
    if (2 * (used_ + 1) > slots_.size()) {
      std::vector<Slot> old(slots_.size() * 2);
      old.swap(slots_);
      for (const Slot& s : old)
        if (s.head != kEnd) slots_[find(s.key)] = s;
    }
    Slot& slot = slots_[find(k)];
    if (slot.head == kEnd) ++used_, slot.key = k;
    nodes_.push_back({line, slot.head});
    slot.head = static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  double cell_ = 1;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> large_;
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
  LineGrid grid(lines);
  for (std::size_t i = 0; i < given; ++i)
    if (lines[i].visible) grid.insert(static_cast<std::uint32_t>(i), lines[i]);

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
      if (!alive[k] || !o.visible || !colours.holds(o.color) || o.lineType != own.lineType) return;
      if (own.lineWidth <= 1 ? (o.lineWidth != 0 && o.lineWidth != 1) : o.lineWidth != own.lineWidth) return;
      if (!extentOf(o).intersects(box) || !(distanceOf(o, p) <= t)) return;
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
    if (lengths[first] <= kJoinMinLength) continue;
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
        if (joined.visible) grid.insert(static_cast<std::uint32_t>(cur), joined);
        ++counts.joined;
        ra = from, rb = to;
        again = true;
        break;
      }
    }
  }
  return counts;
}

namespace {

// The pass on the document's own elements. The lines that go are deleted at the end, all at
// once by number (the pass decides by its own list, and a joined line is made from the two it
// replaces while they are still there), which walks the drawing once instead of hither and
// thither.
class DocumentLines : public JoinTarget {
 public:
  // elements: the element of each line (they stay where they are until deleted).
  DocumentLines(Document& ref, const std::vector<JoinLine>& lines, std::vector<const Element*> elements)
      : ref_(ref), lines_(lines), elements_(std::move(elements)) {}
  ElementNo join(std::size_t own, std::size_t other, Point from, Point to) override {
    const ElementNo ownNo = lines_[own].no, otherNo = lines_[other].no;
    Element joined = *elements_[own];
    joined.points = {from, to};
    joined.userArea = joinedArea(joined.userArea, elements_[other]->userArea);
    joined.group.clear();
    const ElementNo made = ref_.addElement(std::move(joined));
    if (made == 0) return 0;
    gone_.push_back(ownNo);
    gone_.push_back(otherNo);
    elements_.push_back(ref_.element(made));
    return made;
  }
  void remove(std::size_t line) override { gone_.push_back(lines_[line].no); }
  void finish() {
    std::sort(gone_.begin(), gone_.end());
    ref_.remove(gone_);
    gone_.clear();
  }

 private:
  Document& ref_;
  const std::vector<JoinLine>& lines_;
  std::vector<const Element*> elements_;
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
    // One walk of the drawing in number order (cheaper than looking each of the layer's up).
    for (const auto& [no, e] : ref.elementMap()) {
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
