/*
 * Writes a text's finished pixels into the image, using glyph coverages and blend results taken
 * from the painter's own drawing. A text is first placed, which turns its glyphs into masks,
 * rectangles and a box around them, and is then blitted if the blends it needs are known.
 * Otherwise the pixels are taken before the painter draws and learnt from after. These steps share
 * placed_ and around_, so they must follow one placing with no other text between. Masks and fonts
 * are held by pointer, which is why emptying their stores moves counters that placing checks.
 */
#include "platform/cad/view/glyph_blitter.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::cad::view {

// One glyph without a usable mask fails the whole text, since it is blended whole or not at all. A
// text of spaces alone succeeds with an empty box, and blitting it writes nothing.
bool GlyphBlitter::place(const DirectTarget& t, const QPointF& baseline, ShapedText& shape, int pixels) {
  placed_.clear();
  around_ = QRect();
  if (stopped_ || pixels < kMinPixels || pixels > kMaxPixels) return false;
  if (shape.blendStamp != stamp_ || shape.glyphs.empty()) {
    // The runs' glyphs one by one with their fonts here, found once per shaped text.
    const std::uint64_t stamp = stamp_;
    shape.glyphs.clear();
    for (const QGlyphRun& run : shape.runs) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> at = run.positions();
      FontMasks* font = &fontMasks(run.rawFont());
      // A later run's font may empty the fonts kept, the earlier runs' among them: that text is
      // left to the painter this once, and listed afresh the next time.
      if (glyphs.size() != at.size() || stamp_ != stamp) {
        shape.glyphs.clear();
        return false;
      }
      for (qsizetype i = 0; i < glyphs.size(); ++i) shape.glyphs.push_back(ShapedText::Glyph{font, glyphs[i], at[i]});
    }
    shape.blendStamp = stamp_;
  }
  const std::uint64_t dropped = masksDropped_;
  for (const ShapedText::Glyph& g : shape.glyphs) {
    FontMasks& font = *static_cast<FontMasks*>(g.font);
    const QPointF q = baseline + g.at;
    // The negated test makes a NaN fail too. Above zero the casts below truncate as a floor would,
    // and 1e6 * 64 still fits an int. An x of 10.3 gives fx 659: pixel 10, fraction 19.
    if (!(q.x() > 0 && q.y() > 0 && q.x() < 1e6 && q.y() < 1e6)) return false;
    // In 64ths of a pixel, as the painter takes a glyph's place.
    const int fx = static_cast<int>(q.x() * 64), fy = static_cast<int>(q.y() * 64);
    QPoint carry;
    const Mask* m = mask(font, g.index, fx & 63, fy & 63, carry);
    if (!m) return false;
    if (masksDropped_ != dropped) {
      placed_.clear();  // the masks of the glyphs placed before this one were dropped for it
      return false;
    }
    if (m->partial.empty() && m->full.empty()) continue;
    const QRect r(QPoint(fx >> 6, fy >> 6) + carry + m->offset, m->size);
    // Blitting does no clipping of its own, so a glyph partly outside leaves the text to the
    // painter.
    if (!t.clip.contains(r)) return false;
    placed_.push_back(Placed{m, r});
    around_ |= r;
  }
  return around_.width() <= kMaxAround && around_.height() <= kMaxAround;
}

// Works in two passes: the first blends into work_ and may give up at an unknown result, the
// second writes to the image and cannot fail. A refused text thus leaves the image as it was.
bool GlyphBlitter::blit(const DirectTarget& t, QRgb ink) {
  const Table* last = nullptr;
  QRgb lastUnder = 0;
  const int w = around_.width();
#if defined(__SSE2__)
  // The rows under the glyphs lie a row of the picture apart, and were just written past the
  // caches: ask for them all before reading the first.
  for (int y = around_.top(); y <= around_.bottom(); ++y) {
    const char* from = reinterpret_cast<const char*>(row(t, y) + around_.left());
    const char* to = reinterpret_cast<const char*>(row(t, y) + around_.right());
    for (const char* a = from; a <= to; a += 64) _mm_prefetch(a, _MM_HINT_T0);
    // The steps above start at an address that need not begin a cache line, so the last pixel can
    // lie in a line they missed.
    _mm_prefetch(to, _MM_HINT_T0);
  }
#endif
  take(t, work_);
  for (const Placed& g : placed_) {
    QRgb* const origin = work_.data() + (g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
    for (const std::uint32_t e : g.mask->partial) {
      QRgb& px = origin[(e >> 20) * w + ((e >> 8) & 0xFFF)];
      // A pixel over the same colour as the one before reuses its table without a lookup. px is
      // read from work_, so where glyphs meet it already holds the earlier one's result.
      if (!last || lastUnder != px) {
        last = table(ink, px);
        if (!last) return false;
        lastUnder = px;
      }
      const int c = static_cast<int>(e & 0xFF);
      if (!last->known(c)) return false;
      px = last->value[c];
    }
    for (const std::uint32_t e : g.mask->full)
      fillPixels(origin + (e >> 20) * w + ((e >> 8) & 0xFFF), static_cast<int>(e & 0xFF), ink);
  }
  // Only the glyphs' own pixels go back (the rest of the box may be another text's, drawn
  // meanwhile by nobody, but read here all the same).
  for (const Placed& g : placed_) {
    const QRgb* const from = work_.data() + (g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
    uchar* const to = t.bits + g.rect.top() * t.stride + g.rect.left() * 4;
    for (const std::uint32_t e : g.mask->partial) {
      const std::size_t at = (e >> 20) * w + ((e >> 8) & 0xFFF);
      *(reinterpret_cast<QRgb*>(to + (e >> 20) * t.stride) + ((e >> 8) & 0xFFF)) = from[at];
    }
    // Glyphs must go back in the order placed: a full run writes plain ink, and where a later
    // glyph's partial pixel lies over it, that glyph then puts the final value from work_.
    for (const std::uint32_t e : g.mask->full)
      fillPixels(reinterpret_cast<QRgb*>(to + (e >> 20) * t.stride) + ((e >> 8) & 0xFFF), static_cast<int>(e & 0xFF), ink);
  }
  return true;
}

// Call it only after before() and the painter's drawing of the same placed glyphs: under_ is read
// by index within the present box.
void GlyphBlitter::learn(const DirectTarget& t, QRgb ink) {
  const int w = around_.width();
  const std::size_t n = static_cast<std::size_t>(w) * around_.height();
  // Two coverages per pixel in drawing order, at 2 * k and 2 * k + 1. covers_ counts the glyphs on
  // the pixel and stops at 255, so that it cannot wrap round to a small count.
  cover_.assign(2 * n, 0);
  covers_.assign(n, 0);
  const auto mark = [&](std::size_t at, uchar c) {
    if (covers_[at] < 2) cover_[2 * at + covers_[at]] = c;
    if (covers_[at] < 255) ++covers_[at];
  };
  for (const Placed& g : placed_) {
    const std::size_t origin = static_cast<std::size_t>(g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
    for (const std::uint32_t e : g.mask->partial) mark(origin + (e >> 20) * w + ((e >> 8) & 0xFFF), static_cast<uchar>(e & 0xFF));
    for (const std::uint32_t e : g.mask->full)
      for (std::uint32_t k = 0; k < (e & 0xFF); ++k) mark(origin + (e >> 20) * w + ((e >> 8) & 0xFFF) + k, 255);
  }
  std::size_t k = 0;
  for (int y = around_.top(); y <= around_.bottom(); ++y) {
    const QRgb* px = row(t, y) + around_.left();
    for (int x = 0; x < w; ++x, ++k) {
      QRgb was = under_[k];
      const QRgb is = px[x];
      if (covers_[k] > 2) continue;
      uchar c = cover_[2 * k];
      if (covers_[k] == 2) {
        // What the first glyph made, then the second over it.
        if (c != 255) {
          const Table* first = table(ink, was);
          if (!first || !first->known(c)) continue;
          was = first->value[c];
        } else {
          was = ink;
        }
        c = cover_[2 * k + 1];
      }
      // c is 0 only where no glyph lies, as masks keep no zero coverage. Such a pixel must be
      // unchanged and a fully covered one must be the ink; anything else stops the blitter.
      if (c == 0 || c == 255) {
        if (is != (c == 0 ? was : ink)) stopped_ = true;
        continue;
      }
      auto it = tables_.find(key(ink, was));
      if (it == tables_.end()) {
        // At the limit new pairs of ink and colour go unlearnt, while the tables already made
        // still fill. None is evicted, because recent_ holds pointers to them.
        if (tables_.size() >= kMaxTables) continue;
        it = tables_.emplace(key(ink, was), Table{}).first;
      }
      Table& tb = it->second;
      if (tb.known(c) && tb.value[c] != is) stopped_ = true;
      tb.value[c] = is;
      // Coverage 200 sets bit 8 of word 3, as 200 = 3 * 64 + 8.
      tb.bits[c >> 6] |= std::uint64_t(1) << (c & 63);
    }
  }
}

GlyphBlitter::FontMasks& GlyphBlitter::fontMasks(const QRawFont& font) {
  // A zoom gives every text a new size, mostly the same few: the font asked last comes first.
  if (lastFont_ && lastFont_->font == font) return *lastFont_;
  auto f = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontMasks& e) { return e.font == font; });
  if (f == fonts_.end()) {
    // masks_ counts the masks of all fonts together, so it falls to 0 with them. The new stamp_
    // tells shaped texts that the font pointers they keep are void.
    if (fonts_.size() >= 64) fonts_.clear(), masks_ = 0, ++stamp_;
    fonts_.push_back(FontMasks{font, {}, std::nullopt});
    f = std::prev(fonts_.end());
  }
  lastFont_ = &*f;
  return *f;
}

// A failure is remembered too: the unusable mask stays in the map, so the glyph is not drawn again
// just to be refused.
const GlyphBlitter::Mask* GlyphBlitter::mask(FontMasks& fm, quint32 glyph, int fx, int fy, QPoint& carry) {
  const QRawFont& font = fm.font;
  FontMasks* const f = &fm;
  if (!f->fractions) f->fractions = fractionsOf(font, glyph);
  // The key packs the glyph, a flag at bit 12, then fx and fy in six bits each: with the fractions
  // known, glyph 5 at fx 16, fy 0 is 40960 + 1024 = 41984.
  std::uint64_t k = std::uint64_t(glyph) << 13;
  carry = QPoint();
  if (f->fractions) {
    const auto& [x, y] = *f->fractions;
    carry = QPoint(x.carry[fx], y.carry[fy]);
    fx = x.shared[fx], fy = y.shared[fy];
  } else {
    k |= std::uint64_t(1) << 12;  // apart from the shared ones, until they are known
  }
  k |= static_cast<std::uint64_t>(fx << 6 | fy);
  auto& masks = f->masks;
  auto it = masks.find(k);
  if (it == masks.end()) {
    if (masks_ >= kMaxMasks) {
      for (auto& e : fonts_) e.masks.clear();
      masks_ = 0;
      ++masksDropped_;
    }
    it = masks.emplace(k, makeMask(font, glyph, fx, fy)).first;
    ++masks_;
  }
  return it->second.usable ? &it->second : nullptr;
}

std::optional<std::pair<GlyphBlitter::Fractions, GlyphBlitter::Fractions>> GlyphBlitter::fractionsOf(const QRawFont& font,
                                                                                        quint32 glyph) {
  const Mask origin = makeMask(font, glyph, 0, 0);
  if (!origin.usable || origin.partial.size() < 4 || origin.size.width() < 2 || origin.size.height() < 2)
    return std::nullopt;  // asked again with the next glyph
  const auto axis = [&](bool across) {
    const auto at = [&](int v) { return across ? makeMask(font, glyph, v, 0) : makeMask(font, glyph, 0, v); };
    if (pattern_) {
      const Fractions& known = across ? pattern_->first : pattern_->second;
      bool holds = true;
      std::map<int, Mask> made{{0, origin}};
      const auto of = [&](int v) -> const Mask& {
        auto m = made.find(v);
        if (m == made.end()) m = made.emplace(v, at(v)).first;
        return m->second;
      };
      // If fractions 0 to 15 share the mask of 0, only 15 is drawn and held to it while 1 to 14
      // are skipped, so confirming a pattern takes fewer drawings than finding one.
      for (int v = 0; v < 64 && holds; ++v) {
        const bool lastOfRun = v == 63 || known.shared[v + 1] != known.shared[v];
        if (!lastOfRun || known.shared[v] == v) continue;
        const auto moved = shiftBetween(of(known.shared[v]), of(v), across);
        holds = moved && *moved == known.carry[v];
      }
      if (holds) return known;
    }
    Fractions found;
    std::vector<std::pair<int, Mask>> shared;
    // Each fraction joins the first earlier one with equal coverage, or else starts a group of its
    // own. If 60 looks like 0 moved one pixel on, shared[60] is 0 and carry[60] is 1.
    for (int v = 0; v < 64; ++v) {
      Mask m = v == 0 ? origin : at(v);
      found.shared[v] = static_cast<std::uint8_t>(v);
      for (const auto& [w, other] : shared)
        if (const auto moved = shiftBetween(other, m, across)) {
          found.shared[v] = static_cast<std::uint8_t>(w);
          found.carry[v] = static_cast<std::int8_t>(*moved);
          break;
        }
      if (found.shared[v] == v) shared.emplace_back(v, std::move(m));
    }
    return found;
  };
  std::pair<Fractions, Fractions> both{axis(true), axis(false)};
  if (!pattern_) pattern_ = both;
  return both;
}

std::optional<int> GlyphBlitter::shiftBetween(const Mask& a, const Mask& b, bool across) {
  if (!a.usable || !b.usable || a.size != b.size || a.partial != b.partial || a.full != b.full) return std::nullopt;
  const QPoint d = b.offset - a.offset;
  if ((across ? d.y() : d.x()) != 0 || std::abs(across ? d.x() : d.y()) > 1) return std::nullopt;
  return across ? d.x() : d.y();
}

GlyphBlitter::Mask GlyphBlitter::makeMask(const QRawFont& font, quint32 glyph, int fx, int fy) {
  Mask m;
  const QRectF box = font.boundingRect(glyph);
  constexpr int pad = 4;
  // Puts the glyph's origin where its box starts pad pixels in: a left of -1.3 floors to -2, so ox
  // is 6, and a right of 7.2 makes the width 6 + 8 + 4 = 18.
  const int ox = pad - static_cast<int>(std::floor(box.left())), oy = pad - static_cast<int>(std::floor(box.top()));
  const QSize size(ox + static_cast<int>(std::ceil(box.right())) + pad, oy + static_cast<int>(std::ceil(box.bottom())) + pad);
  if (box.isEmpty() && box.width() <= 0 && box.height() <= 0) {
    m.usable = true;  // nothing to draw (a space)
    return m;
  }
  if (size.width() <= 0 || size.height() <= 0 || size.width() > 512 || size.height() > 512) {
    m.usable = false;
    return m;
  }
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(0);
  QPainter p(&canvas);
  p.setPen(QColor(Qt::white));
  QGlyphRun one;
  one.setRawFont(font);
  one.setGlyphIndexes({glyph});
  one.setPositions({QPointF(ox + fx / 64.0, oy + fy / 64.0)});
  p.drawGlyphRun(QPointF(0, 0), one);
  p.end();
  int x1 = size.width(), y1 = size.height(), x2 = -1, y2 = -1;
  for (int y = 0; y < size.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < size.width(); ++x)
      if (qAlpha(px[x]) != 0) x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  if (x2 < 0) return m;  // no ink
  if (x1 == 0 || y1 == 0 || x2 == size.width() - 1 || y2 == size.height() - 1) {
    m.usable = false;  // ink beyond the box the font gave: left to the painter
    return m;
  }
  m.offset = QPoint(x1 - ox, y1 - oy);
  m.size = QSize(x2 - x1 + 1, y2 - y1 + 1);
  std::vector<uchar> cover;
  cover.reserve(static_cast<std::size_t>(m.size.width()) * m.size.height());
  for (int y = y1; y <= y2; ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = x1; x <= x2; ++x) cover.push_back(static_cast<uchar>(qAlpha(px[x])));
  }
  const int w = m.size.width();
  for (int y = 0; y < m.size.height(); ++y)
    for (int x = 0; x < w;) {
      const uchar c = cover[static_cast<std::size_t>(y) * w + x];
      const auto at = static_cast<std::uint32_t>(y) << 20 | static_cast<std::uint32_t>(x) << 8;
      if (c == 255) {
        // The length has only the low eight bits of the entry, so 300 full pixels in a row are
        // stored as runs of 255 and 45.
        int n = 1;
        while (x + n < w && n < 255 && cover[static_cast<std::size_t>(y) * w + x + n] == 255) ++n;
        m.full.push_back(at | static_cast<std::uint32_t>(n));
        x += n;
        continue;
      }
      if (c != 0) m.partial.push_back(at | c);
      ++x;
    }
  return m;
}

// Rows are packed at the box's width, not the image's stride, so the same (y - top) * w + (x -
// left) finds a pixel in under_ and in work_.
void GlyphBlitter::take(const DirectTarget& t, std::vector<QRgb>& into) const {
  const auto w = static_cast<std::size_t>(around_.width());
  into.resize(w * static_cast<std::size_t>(around_.height()));
  QRgb* to = into.data();
  for (int y = around_.top(); y <= around_.bottom(); ++y, to += w) std::copy_n(row(t, y) + around_.left(), w, to);
}

}  // namespace platform::cad::view
