/*
 * Keeps a flat copy of a document's drawable elements and paints it through a QPainter in drawing
 * order. Public paint calls end in paintSome, which first has refresh bring the copy up to date:
 * applyChanges patches it where it can, otherwise the lists are rebuilt. Items, layer keys and z
 * values share one index, grouped into runs that a paint can pass over whole, while points and
 * texts lie in side lists found through Item::first. Boxes of changed elements pile up until
 * takeChanges hands them over. The copy is mutable state behind const methods, so paints on one
 * Renderer must not overlap across threads.
 */
#include "platform/cad/view/renderer.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>

#include "platform/cad/geom.h"
#include "platform/cad/view/glyph_blitter.h"
#include "platform/cad/view/pixel_painter.h"
#include "platform/cad/view/text_painter.h"

namespace platform::cad::view {

namespace {

// Reads 0xRRGGBB, so 0xFF8000 gives 255, 128, 0. Bits above the low 24 are ignored and the colour
// is opaque.
QColor rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// A colour of an element's own (not a palette entry) as this paint shows it.
QColor ownInk(std::int32_t rgbValue, const RenderOptions& o) {
  if (o.mono) return Qt::black;
  const QColor c = rgb(static_cast<std::uint32_t>(rgbValue));
  return o.paper && c == QColor(Qt::white) ? QColor(Qt::black) : c;
}

// A fill's own colour as this paint shows it: a white fill is the paper on a page, in black and
// white too, so it hides what lies beneath it (a band under titles).
QColor fillInk(std::int32_t rgbValue, const RenderOptions& o) {
  // Tested before ownInk, which would turn this white black. The mask compares the colour bits
  // alone.
  if ((o.paper || o.mono) && (static_cast<std::uint32_t>(rgbValue) & 0xFFFFFF) == 0xFFFFFF) return Qt::white;
  return ownInk(rgbValue, o);
}

}  // namespace

QColor Renderer::paletteColor(const Document& document, int index, bool mono) {
  // Entry 0 stays white here, whereas inkColor gives black for each entry in mono, entry 0
  // included.
  if (mono) return index == 0 ? QColor(Qt::white) : QColor(Qt::black);
  return rgb(document.paletteColor(index));
}

QColor Renderer::inkColor(const Document& document, int index, const RenderOptions& o) {
  if (o.mono) return Qt::black;
  const QColor c = rgb(document.paletteColor(index));
  return o.paper && c == QColor(Qt::white) ? QColor(Qt::black) : c;
}

QColor Renderer::backgroundColor(const Document& document, const RenderOptions& o) {
  if (o.mono || o.paper) return Qt::white;
  return rgb(document.paletteColor(o.backgroundEntry));
}

std::vector<Point> Renderer::textCorners(const Element& e) { return platform::cad::textCorners(e); }

// A dimension needs three points, and its box grows on all sides by the measured distance plus the
// text height: points 100 apart with text 5 high add 105 each way. Culling and the boxes from
// takeChanges both rest on this result, so it must not be smaller than what is drawn.
std::optional<Rect> Renderer::paintedBox(const Element& e) {
  if (e.type == ElementType::Group || e.points.empty()) return std::nullopt;
  if (e.type != ElementType::Dimension) return extentOf(e);
  if (e.points.size() < 3) return std::nullopt;
  const Rect r = *extentOf(e);
  // The dimension line may lie beyond the measured points on either side.
  const double d = geom::dist(e.points[0], e.points[1]) + e.attr.textHeight;
  return Rect{r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
}

// Fills `it` and appends the element's points or text to the side lists; the item itself is stored
// by the caller. A false return comes before any list is touched. Called again for a changed
// element, it appends new entries and leaves the old ones unused, which is why applyChanges limits
// the lists' growth.
bool Renderer::makeItem(const Element& e, Item& it, std::uint16_t& key) const {
  if (e.type == ElementType::Group || e.points.empty()) return false;
  const std::optional<Rect> box = paintedBox(e);
  if (!box) return false;
  it = Item{};
  it.box = *box;
  // Borrowed from the document: it may be read only while the element exists there.
  it.e = &e;
  it.type = e.type;
  it.color = e.attr.lineColor;
  it.lineType = e.attr.lineType;
  it.lineWidth = e.attr.lineWidth;
  it.closed = e.closed;
  it.fillRgb = e.fillRgb;
  if (e.type == ElementType::Text) {
    it.first = static_cast<std::uint32_t>(texts_.size());
    const QString text = QString::fromStdString(e.text);
    // Equal strings get one number, the size of stringShapes_ before the push, so the number and
    // the new slot agree. Pushing the hash's key into texts_ shares its characters instead of
    // holding another copy.
    auto string = stringOf_.constFind(text);
    if (string == stringOf_.cend()) {
      string = stringOf_.insert(text, static_cast<std::uint32_t>(stringShapes_.size()));
      stringShapes_.push_back(TextShape{{}, -1, -1, {}});
    }
    texts_.push_back(string.key());
    stringAt_.push_back(string.value());
    naturals_.push_back(-1);
    // The five text lists grow together, one entry per text, so that Item::first fits them all.
    shapes_.push_back(TextShape{textFrame(e), -1, -1, {}});
    places_.push_back(TextPlace{e.points[0], e.attr});
  }
  if (e.type == ElementType::Line || e.type == ElementType::Polygon || e.type == ElementType::Fill) {
    it.first = static_cast<std::uint32_t>(points_.size());
    it.count = static_cast<std::uint32_t>(e.points.size());
    points_.insert(points_.end(), e.points.begin(), e.points.end());
    if (e.type == ElementType::Fill && it.count == 4) {
      const Point* q = &points_[it.first];
      // Four corners form an upright rectangle when the sides alternate between level and plumb;
      // `a` starts with a level side, `b` with a plumb one. (0,0) (10,0) (10,5) (0,5) meets `a`.
      // The comparison is exact, so a slightly turned rectangle remains an ordinary fill.
      const bool a = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
      const bool b = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
      it.rectFill = a || b;
    }
  }
  // An invisible element, or one with a layer out of range, gets the key kLayerCount, whose entry
  // in paintSome's layerShown stays false.
  const bool shown = e.visible && e.layer >= 0 && e.layer < kLayerCount;
  key = static_cast<std::uint16_t>(shown ? e.layer : kLayerCount);
  return true;
}

// Adds an item behind all others, so callers must come in drawing order. 70 items in a row on one
// layer make runs of 32, 32 and 6.
void Renderer::append(const Item& it, std::uint16_t key, std::int64_t z) const {
  // Runs are kept short so that their boxes stay tight around what a plan makes together.
  constexpr std::uint32_t kRunLength = 32;
  const auto index = static_cast<std::uint32_t>(items_.size());
  // A run holds one layer key only, since paintSome judges the whole run by it. The runs cover
  // items_ without gaps, which the search by `end` in applyChanges needs.
  if (runs_.empty() || runs_.back().layerKey != key || runs_.back().end - runs_.back().begin >= kRunLength)
    runs_.push_back(Run{it.box, index, index, key});
  Run& run = runs_.back();
  run.box = Rect{std::min(run.box.x1, it.box.x1), std::min(run.box.y1, it.box.y1), std::max(run.box.x2, it.box.x2),
                 std::max(run.box.y2, it.box.y2)};
  run.end = index + 1;
  layerKey_.push_back(key);
  items_.push_back(it);
  z_.push_back(z);
  const ElementNo no = it.e->no;
  // Negative numbers get no entry in itemOf_; gaps below a new highest number are filled with -1.
  if (no >= 0) {
    if (static_cast<std::size_t>(no) >= itemOf_.size()) itemOf_.resize(static_cast<std::size_t>(no) + 1, -1);
    itemOf_[static_cast<std::size_t>(no)] = static_cast<std::int32_t>(index);
  }
}

// Works in two passes: the first only checks and may return false, the second writes. A false
// return therefore leaves the kept lists as they were.
bool Renderer::applyChanges() const {
  std::vector<ElementNo> changed;
  if (serial_ == kNever || identity_ != doc_->identity() || !doc_->changesSince(serial_, changed)) return false;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  // Past that many, or once the kept lists have doubled, the drawing is read again in one go.
  constexpr std::size_t kMostChanged = 4096;
  // The list is sorted, so its front tells whether any number is zero or negative. After a read of
  // 10,000 points, the copy is patched until points_ passes 24,096 entries, then rebuilt without
  // the unused ones.
  if (changed.size() > kMostChanged || (!changed.empty() && changed.front() <= 0) ||
      points_.size() > 2 * pointsRead_ + 4096 || texts_.size() > 2 * textsRead_ + 1024)
    return false;
  const auto itemOf = [&](ElementNo no) {
    return static_cast<std::size_t>(no) < itemOf_.size() ? itemOf_[static_cast<std::size_t>(no)] : -1;
  };
  // What cannot be changed where it lies: a new place in the drawing order, on another layer,
  // of another kind; new elements in front of all are added at the end.
  std::vector<const Element*> added;
  for (const ElementNo no : changed) {
    const Element* e = doc_->element(no);
    const std::int32_t at = itemOf(no);
    const bool drawable = e && e->type != ElementType::Group && paintedBox(*e);
    if (at < 0) {
      if (!drawable) continue;
      // It would have to go between or behind items already stored, and items can only be added at
      // the end.
      if (e->z <= frontZ_) return false;
      added.push_back(e);
      continue;
    }
    if (!drawable) {
      // The element still exists but draws nothing now, so the copy is rebuilt; a deleted one is
      // left to the second pass.
      if (e) return false;
      continue;
    }
    const bool shown = e->visible && e->layer >= 0 && e->layer < kLayerCount;
    if (e->z != z_[static_cast<std::size_t>(at)] || e->type != items_[static_cast<std::size_t>(at)].type ||
        layerKey_[static_cast<std::size_t>(at)] != (shown ? e->layer : kLayerCount))
      return false;
  }
  // Appending by rising z keeps items_ in drawing order and lets frontZ_ simply take the last z.
  std::sort(added.begin(), added.end(), [](const Element* a, const Element* b) { return a->z < b->z; });
  for (const ElementNo no : changed) {
    const std::int32_t at = itemOf(no);
    if (at < 0) continue;
    const auto i = static_cast<std::size_t>(at);
    // The old box is noted before makeItem overwrites it, so that the place the element left is
    // repainted too.
    changedBoxes_.push_back(items_[i].box);
    const Element* e = doc_->element(no);
    if (!e) {  // deleted: its place stays, drawn no more
      // Removing the item would shift all later indices in itemOf_ and the runs.
      layerKey_[i] = kGone;
      itemOf_[static_cast<std::size_t>(no)] = -1;
      continue;
    }
    // The copy keeps the old `first`, the only way back to the text's former entries once makeItem
    // has given the item a new one.
    const Item before = items_[i];
    std::uint16_t key = 0;
    makeItem(*e, items_[i], key);
    Item& it = items_[i];
    if (it.type == ElementType::Text && texts_[it.first] == texts_[before.first]) {
      // The same text elsewhere or otherwise framed: its measure and shaped glyphs still hold.
      naturals_[it.first] = naturals_[before.first];
      // Both references are taken after makeItem has grown shapes_; one taken earlier could
      // dangle. The frame is not carried over, as it may have changed.
      const TextShape& was = shapes_[before.first];
      TextShape& is = shapes_[it.first];
      is.pixels = was.pixels, is.stretch = was.stretch, is.shaped = was.shaped;
    }
    changedBoxes_.push_back(it.box);
    // The run keeps a box around all it holds.
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), static_cast<std::uint32_t>(i),
                                      [](std::uint32_t v, const Run& r) { return v < r.end; });
    // The search finds the first run whose end lies beyond i: with ends 32 and 64, item 32 falls
    // in the second. The box only grows, so after a move it may be too large, which costs some
    // culling but loses no element.
    run->box = Rect{std::min(run->box.x1, it.box.x1), std::min(run->box.y1, it.box.y1), std::max(run->box.x2, it.box.x2),
                    std::max(run->box.y2, it.box.y2)};
  }
  for (const Element* e : added) {
    Item it;
    std::uint16_t key = 0;
    makeItem(*e, it, key);
    append(it, key, e->z);
    frontZ_ = e->z;
    changedBoxes_.push_back(it.box);
  }
  // Boxes nobody took for long: the next taker paints everything.
  if (changedBoxes_.size() > 8192) changedBoxes_.clear(), readAfresh_ = true;
  return true;
}

// Serial and identity must both match, as equal serials of two different documents say nothing
// about their content.
void Renderer::refresh() const {
  if (serial_ == doc_->editSerial() && identity_ == doc_->identity()) return;
  if (applyChanges()) {
    serial_ = doc_->editSerial();
    return;
  }
  items_.clear();
  layerKey_.clear();
  z_.clear();
  itemOf_.clear();
  points_.clear();
  texts_.clear();
  naturals_.clear();
  shapes_.clear();
  places_.clear();
  stringOf_.clear();
  stringAt_.clear();
  stringShapes_.clear();
  runs_.clear();
  // Starts at the lowest value so that the first element's z counts even when negative.
  frontZ_ = std::numeric_limits<std::int64_t>::min();
  const std::vector<const Element*> order = doc_->drawOrderElements();
  items_.reserve(order.size());
  layerKey_.reserve(order.size());
  z_.reserve(order.size());
  for (const Element* e : order) {
    Item it;
    std::uint16_t key = 0;
    if (!makeItem(*e, it, key)) continue;
    append(it, key, e->z);
    frontZ_ = std::max(frontZ_, e->z);
  }
  // The sizes against which applyChanges measures the lists' growth.
  pointsRead_ = points_.size();
  textsRead_ = texts_.size();
  changedBoxes_.clear();
  readAfresh_ = true;
  serial_ = doc_->editSerial();
  identity_ = doc_->identity();
}

// An empty list means nothing changed, nullopt that everything may have. The first call gives
// nullopt, since readAfresh_ starts true. Changes that paints have picked up in between are
// included, because only this method and a fresh read empty the list.
std::optional<std::vector<Rect>> Renderer::takeChanges() const {
  refresh();
  std::optional<std::vector<Rect>> out;
  if (!readAfresh_) out = std::move(changedBoxes_);
  changedBoxes_.clear();
  readAfresh_ = false;
  return out;
}

RenderStats Renderer::paint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area) const {
  return paintSome(painter, vp, o, area, nullptr);
}

RenderStats Renderer::repaint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRect& area) const {
  // Must return here: paintSome takes an empty area for the whole window.
  if (area.isEmpty()) return {};
  return paintSome(painter, vp, o, QRectF(area), nullptr, true);
}

RenderStats Renderer::paintElements(QPainter& painter, const Viewport& vp, const RenderOptions& options,
                                    const std::vector<ElementNo>& numbers) const {
  RenderOptions o = options;
  o.background = false;
  const std::unordered_set<ElementNo> only(numbers.begin(), numbers.end());
  // An empty list of numbers still passes a set, so nothing is drawn; only a null pointer means
  // all elements.
  return paintSome(painter, vp, o, QRectF(), &only);
}

RenderStats Renderer::paintSome(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area,
                                const std::unordered_set<ElementNo>* only, bool followAll) const {
  refresh();
  RenderStats stats;
  const QRectF whole(QPointF(0, 0), QSizeF(vp.windowSize()));
  const QRectF target = area.isEmpty() ? whole : area.intersected(whole);
  if (target.isEmpty() || vp.scale() <= 0) return stats;

  std::array<QColor, kPaletteSize> palette;
  // Resolved once, so all elements of this paint share the same palette.
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = inkColor(*doc_, i, o);
  // Read before the area's clip is set: a clip of the caller's own leaves the pixels to the painter.
  const std::optional<DirectTarget> direct = o.directPixels ? directTarget(painter, target) : std::nullopt;
  if (o.background) {
    const QColor bg = backgroundColor(*doc_, o);
    if (direct && bg.alpha() == 255)
      fillBackground(*direct, bg.rgba());
    else
      painter.fillRect(target, bg);
  }

  painter.save();
  // Intersecting keeps a clip the caller has set.
  painter.setClipRect(target, Qt::IntersectClip);
  // A margin of a few pixels keeps thick pens, ticks and point marks whole at the area's edges.
  const int m = std::max(4, doc_->pointSize() + 1);
  const Rect drawn = vp.toWorldRect(target.adjusted(-m, -m, m, m));
  // Gone through: what a paint of the whole window goes through, when the lines must start as
  // they do there.
  const Rect box = followAll ? vp.toWorldRect(whole.adjusted(-m, -m, m, m)) : drawn;
  // The extra last entry stays false and answers for hidden elements' key kLayerCount.
  std::array<bool, kLayerCount + 1> layerShown{};
  for (int i = 0; i < kLayerCount; ++i) layerShown[i] = doc_->header().layers[i].visible;
  std::set<ElementNo> selected;
  if (o.showSelection) selected.insert(doc_->selectElements().begin(), doc_->selectElements().end());
  const bool looks = doc_->hasLooks();

  if (!fonts_ || fonts_->family != o.fontFamily) fonts_ = std::make_shared<Fonts>(o.fontFamily);
  Fonts& fonts = *fonts_;
  // Measures and glyphs belong to one font family, so a new family voids them all; the frames do
  // not depend on it and stay.
  if (textFamily_ != o.fontFamily) {
    std::fill(naturals_.begin(), naturals_.end(), -1.0);
    for (TextShape& shape : shapes_) shape = TextShape{shape.frame, -1, -1, {}};
    for (TextShape& shape : stringShapes_) shape = TextShape{{}, -1, -1, {}};
    textFamily_ = o.fontFamily;
  }
  Painter out(painter, vp, o, palette, direct);
  const double pixel = vp.toUnits(1);

  const std::size_t n = items_.size();
  // At least 1, since it is a divisor: 1000 items report every 50, fewer than 20 report at each
  // item.
  const std::size_t step = std::max<std::size_t>(1, n / 20);
  // Progress is told by element, and `only` counts none of the others: both go item by item.
  const bool byItem = only || o.progress;
  for (const Run& run : runs_) {
    if (!byItem) {
      if (!layerShown[run.layerKey]) {
        stats.hidden += static_cast<int>(run.end - run.begin);
        continue;
      }
      if (!run.box.intersects(box)) {
        stats.culled += static_cast<int>(run.end - run.begin);
        continue;
      }
    }
    for (std::size_t i = run.begin; i < run.end; ++i) {
      if (o.progress && i % step == 0 && !o.progress(static_cast<int>(i * 100 / n))) {
        stats.stopped = true;
        break;
      }
      // Must come first: the element behind this item has been deleted, so `e` may not be read,
      // and layerShown has no entry for kGone.
      if (layerKey_[i] == kGone) continue;
      if (only && !only->count(items_[i].e->no)) continue;
      if (!layerShown[layerKey_[i]]) {
        ++stats.hidden;
        continue;
      }
      const Item& it = items_[i];
      if (!it.box.intersects(box)) {
        ++stats.culled;
        continue;
      }
      // In a repaint, items outside the drawn box are still passed to `out`, marked as followed,
      // and are not counted as drawn.
      if (followAll) out.follow(!it.box.intersects(drawn));
      PenKey key{it.color, it.lineType, it.lineWidth};
      if (looks) {
        if (const auto look = doc_->look(it.e->no)) {
          if (look->color >= 0) key.color = look->color;
          if (look->lineType >= 0) key.type = look->lineType;
          if (look->lineWidth >= 0) key.width = look->lineWidth;
        }
      }
      // Comes after the looks, so the selection colour wins over a highlight's; line type and
      // width keep the look's values.
      if (!selected.empty() && selected.count(it.e->no)) key.color = o.selectionEntry >= 0 ? o.selectionEntry : -2;
      // Only lines, polygons and fills have points here; a text's `first` counts into the text
      // lists.
      const Point* pts = points_.data() + it.first;
      switch (it.type) {
        case ElementType::Text: {
          double& natural = naturals_[it.first];
          // Measured at the first paint that shows the text large enough, then kept in naturals_
          // for later paints at any zoom.
          if (natural < 0 && places_[it.first].attr.textHeight * out.xf().s >= o.minTextPixels)
            natural = fonts.natural(texts_[it.first]);
          drawText(out, places_[it.first], texts_[it.first], natural, key, fonts, shapes_[it.first], stats,
                   &stringShapes_[stringAt_[it.first]]);
          continue;
        }
        case ElementType::Fill:
          stats.drawn += !out.following();
          if (it.count >= 3) {
            // A fill's own colour gives way to a highlight or the selection, like a pen colour.
            const bool own = it.fillRgb >= 0 && key.color == it.color;
            out.fill(pts, it.count, own ? fillInk(it.fillRgb, o) : out.color(key.color), it.rectFill);
          }
          continue;
        default: break;
      }
      stats.drawn += !out.following();
      out.setPen(key);
      const Element& e = *it.e;
      switch (it.type) {
        case ElementType::Point: {
          const Point c = e.points[0];
          // Turned from pixels into drawing units, so the mark keeps its size on the device at
          // every zoom: at 0.5 units a pixel, size 3 gives arms of 1.5 units.
          const double r = doc_->pointSize() * pixel;
          out.line({c.x - r, c.y}, {c.x + r, c.y});
          out.line({c.x, c.y - r}, {c.x, c.y + r});
          break;
        }
        case ElementType::Line:
          if (it.count >= 2) out.line(pts[0], pts[1]);
          break;
        case ElementType::Polygon:
          for (std::uint32_t k = 1; k < it.count; ++k) out.line(pts[k - 1], pts[k]);
          // With two points the closing side would only repeat the line just drawn.
          if (it.closed && it.count > 2) out.line(pts[it.count - 1], pts[0]);
          break;
        case ElementType::Circle: {
          const double r = vp.toPixels(e.radius);
          QPainter& lined = out.lined();
          if (!out.following()) lined.drawEllipse(out.xf()(e.points[0]), r, r);
          break;
        }
        case ElementType::Arc: {
          const double r = vp.toPixels(e.radius);
          // Brought into the range above 0 up to 360: from 270 to 90 gives -180, then 180. Equal
          // angles give 360, a full circle.
          double span = e.endAngle - e.startAngle;
          while (span <= 0) span += 360;
          while (span > 360) span -= 360;
          const QPointF c = out.xf()(e.points[0]);
          if (r < 2e6) {
            QPainter& lined = out.lined();
            // Qt takes arc angles in sixteenths of a degree, so 90 becomes 1440.
            if (!out.following())
              lined.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                              static_cast<int>(std::lround(e.startAngle * 16)),
                              static_cast<int>(std::lround(span * 16)));
          } else {
            // Too large for the device's arc routine: straight pieces.
            const int pieces = std::clamp(static_cast<int>(span), 8, 360);
            const Point o0 = e.points[0];
            Point prev{o0.x + e.radius * std::cos(e.startAngle * geom::kRadiansPerDegree),
                       o0.y + e.radius * std::sin(e.startAngle * geom::kRadiansPerDegree)};
            for (int k = 1; k <= pieces; ++k) {
              const double a = (e.startAngle + span * k / pieces) * geom::kRadiansPerDegree;
              const Point q{o0.x + e.radius * std::cos(a), o0.y + e.radius * std::sin(a)};
              out.line(prev, q);
              prev = q;
            }
          }
          break;
        }
        case ElementType::Dimension: drawDimension(out, e, fonts, stats); break;
        default: break;
      }
    }
    if (stats.stopped) break;
  }
  // Runs while the area's clip is still set, and after a stopped paint as well; restore then
  // returns the painter to the caller's state.
  out.flush();
  painter.restore();
  // A false answer to the closing 100 marks the paint as stopped, although all items have been
  // gone through.
  if (o.progress && !stats.stopped && !o.progress(100)) stats.stopped = true;
  return stats;
}

}  // namespace platform::cad::view
