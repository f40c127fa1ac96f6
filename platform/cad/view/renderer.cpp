#include "platform/cad/view/renderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QTextLayout>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include "platform/cad/geom.h"
#include "platform/text/sjis.h"

namespace platform::cad::view {

namespace {


QColor rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

Qt::PenStyle penStyle(int lineType) {
  switch (lineType) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The pen an element is drawn with, as a key, so runs of equal pens are drawn in one call.
struct PenKey {
  int color = -1;  // palette entry; -2 the selection colour
  int type = 1;
  int width = 1;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};

// Drawing-unit to device-pixel arithmetic of one paint, inlined in the loop.
struct Transform {
  double ox, oy, s;
  explicit Transform(const Viewport& vp) {
    s = vp.scale();
    const QPointF o = vp.toPixel(Point{0, 0});
    ox = o.x();
    oy = o.y();
  }
  QPointF operator()(Point p) const { return {ox + p.x * s, oy - p.y * s}; }
};

class Painter {
 public:
  Painter(QPainter& p, const Viewport& vp, const RenderOptions& o, const std::array<QColor, kPaletteSize>& palette)
      : p_(p), vp_(vp), xf_(vp), o_(o), palette_(palette) {
    lines_.reserve(4096);
  }

  ~Painter() { flush(); }

  void setPen(PenKey k) {
    if (k == pen_) return;
    flush();
    pen_ = k;
    // Texts between lines take the painter's pen; the line pen is made again only for a new key.
    if (!(k == qpenKey_)) {
      qpenKey_ = k;
      const double w = std::max(1, k.width) * o_.lineWidthPixels;
      qpen_ = QPen(color(k.color), w <= 1 ? 0 : w, penStyle(k.type), Qt::FlatCap, Qt::MiterJoin);
      qpen_.setCosmetic(true);
    }
    p_.setPen(qpen_);
    p_.setBrush(Qt::NoBrush);
  }
  QColor color(int entry) const {
    if (entry == -2) return o_.selectionColor;
    return palette_[std::clamp(entry, 0, kPaletteSize - 1)];
  }

  void line(Point a, Point b) { lines_.append(QLineF(xf_(a), xf_(b))); }
  void flush() {
    if (!lines_.isEmpty()) p_.drawLines(lines_);
    lines_.clear();
  }
  QPainter& raw() {
    flush();
    return p_;
  }
  // The painter's pen was changed behind this object's back.
  void penChanged() { pen_ = PenKey{-3, 0, 0}; }
  // A text's ink, as QPainter::setPen(QColor) makes it.
  void setTextPen(const QColor& c) {
    if (!(textInk_ == c)) {
      textInk_ = c;
      textPen_ = QPen(c.isValid() ? c : QColor(Qt::black));
    }
    p_.setPen(textPen_);
    pen_ = PenKey{-3, 0, 0};
  }
  // A filled outline without a pen; the pen in use comes back afterwards.
  void fill(const Point* pts, std::size_t n, const QColor& c, bool upright) {
    flush();
    if (upright) {
      const QPointF a = xf_(pts[0]), b = xf_(pts[2]);
      p_.fillRect(QRectF(a, b).normalized(), c);
      return;
    }
    poly_.clear();
    for (std::size_t i = 0; i < n; ++i) poly_.append(xf_(pts[i]));
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    p_.drawPolygon(poly_);
    p_.setBrush(Qt::NoBrush);
    p_.setPen(qpen_);
  }
  const Viewport& viewport() const { return vp_; }
  const Transform& xf() const { return xf_; }
  const RenderOptions& options() const { return o_; }

 private:
  QPainter& p_;
  const Viewport& vp_;
  const Transform xf_;
  const RenderOptions& o_;
  const std::array<QColor, kPaletteSize>& palette_;
  PenKey pen_{-3, 0, 0};
  PenKey qpenKey_{-3, 0, 0};
  QPen qpen_;
  QColor textInk_;
  QPen textPen_;
  QVector<QLineF> lines_;
  QPolygonF poly_;
};

}  // namespace

// The text font at 100 pixels, its measures, and the sizes made of it; kept from paint to paint,
// so the font engines of the sizes in use are found again.
class Fonts {
  static QFont sized100(const QString& family) {
    QFont f(family);
    f.setPixelSize(100);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
  }

 public:
  const QString family;
  explicit Fonts(const QString& fam) : family(fam), base_(sized100(fam)), fm_(base_), em_(fm_.ascent() + fm_.descent()) {}
  double em() const { return em_; }
  double descent() const { return fm_.descent(); }
  double natural(const QString& text) const { return fm_.horizontalAdvance(text); }
  const QFont& base() const { return base_; }
  // The font whose ascent plus descent is `pixels`, widened by `stretch` percent.
  const QFont& at(int pixels, int stretch) {
    const auto key = std::make_pair(pixels, stretch);
    auto it = sized_.find(key);
    if (it == sized_.end()) {
      if (sized_.size() >= 1024) sized_.clear();  // zooming far makes many sizes
      QFont f = base_;
      f.setPixelSize(pixels);
      f.setStretch(stretch);
      it = sized_.emplace(key, f).first;
    }
    return it->second;
  }
  // The glyphs of a text in the font of `pixels` and `stretch`, placed from its baseline origin:
  // shaped once, so the texts a plan repeats (marks) are not laid out again on every paint.
  const QList<QGlyphRun>& runs(const QString& text, int pixels, int stretch) {
    RunKey key{text, pixels, stretch};
    auto it = runs_.find(key);
    if (it == runs_.end()) {
      if (runs_.size() >= 8192) runs_.clear();
      QTextLayout layout(text, at(pixels, stretch));
      layout.beginLayout();
      QTextLine line = layout.createLine();
      layout.endLayout();
      QList<QGlyphRun> list = layout.glyphRuns();
      const qreal ascent = line.ascent();
      for (QGlyphRun& run : list) {
        QList<QPointF> at = run.positions();
        for (QPointF& q : at) q.ry() -= ascent;
        run.setPositions(at);
      }
      it = runs_.emplace(std::move(key), std::move(list)).first;
    }
    return it->second;
  }

 private:
  QFont base_;
  QFontMetricsF fm_;
  double em_ = 0;
  std::map<std::pair<int, int>, QFont> sized_;
  struct RunKey {
    QString text;
    int pixels, stretch;
    bool operator<(const RunKey& o) const {
      if (pixels != o.pixels) return pixels < o.pixels;
      if (stretch != o.stretch) return stretch < o.stretch;
      return text < o.text;
    }
  };
  std::map<RunKey, QList<QGlyphRun>> runs_;
};

namespace {

// Draws a text into its box; `natural` is its advance at 100 pixels (fonts.natural).
void drawText(Painter& out, const Element& e, const QString& text, double natural, PenKey key, Fonts& fonts,
              TextShape& shape, RenderStats& stats) {
  const Viewport& vp = out.viewport();
  const double hp = vp.toPixels(e.attr.textHeight);
  if (hp < out.options().minTextPixels || e.text.empty()) {
    ++stats.textsSkipped;
    return;
  }
  ++stats.drawn;
  const TextFrame& b = shape.frame;
  const double s = vp.scale();
  const QPointF at = out.xf()(e.points[0]);
  const bool upright = e.attr.textAngle == 0;
  // Upright texts are drawn at their own size (the glyph cache serves them); turned ones
  // through a turned painter.
  const QRectF box = upright ? QRectF(at.x() + b.left * s, at.y() - (b.bottom + b.height) * s, b.width * s, b.height * s)
                             : QRectF(b.left * s, -(b.bottom + b.height) * s, b.width * s, b.height * s);
  QPainter& p = out.raw();
  if (!upright) {
    p.save();
    p.translate(at);
    p.rotate(-e.attr.textAngle);
  }
  if (e.attr.textFrameType == 1 || e.attr.textFrameType == 2) {
    const QColor fc = out.color(key.color == -2 ? -2 : e.attr.textFrameColor);
    p.setPen(QPen(fc, 0));
    p.setBrush(e.attr.textFrameType == 2 ? QBrush(fc) : QBrush(Qt::NoBrush));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
  }
  out.setTextPen(out.color(key.color == -2 ? -2 : e.attr.textColor));
  if (natural > 0 && fonts.em() > 0 && box.width() > 0) {
    const int pixels = std::max(1, static_cast<int>(std::lround(box.height() * 100 / fonts.em())));
    const double wide = natural * pixels / 100;
    const int stretch = std::clamp(static_cast<int>(std::lround(100 * box.width() / wide)), 1, 4000);
    const QPointF baseline(box.left(), box.bottom() - fonts.descent() * pixels / 100);
    // On the raster device (the view) upright texts are drawn from their shaped glyphs; printers
    // and PDF writers get the text itself.
    if (out.options().keptGlyphs && upright && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {
      if (shape.pixels != pixels || shape.stretch != stretch) {
        shape.runs = fonts.runs(text, pixels, stretch);
        shape.pixels = pixels;
        shape.stretch = stretch;
      }
      for (const QGlyphRun& run : shape.runs) p.drawGlyphRun(baseline, run);
    } else {
      p.setFont(fonts.at(pixels, stretch));
      p.drawText(baseline, text);
    }
  }
  if (!upright) p.restore();
  out.penChanged();
}

// A colour of an element's own (not a palette entry) as this paint shows it.
QColor ownInk(std::int32_t rgbValue, const RenderOptions& o) {
  if (o.mono) return Qt::black;
  const QColor c = rgb(static_cast<std::uint32_t>(rgbValue));
  return o.paper && c == QColor(Qt::white) ? QColor(Qt::black) : c;
}

void drawDimension(Painter& out, const Element& e, Fonts& fonts, RenderStats& stats) {
  if (e.points.size() < 3) return;
  const Point a = e.points[0], b = e.points[1], on = e.points[2];
  const double len = geom::dist(a, b);
  if (len <= 0) return;
  // The dimension line runs parallel to a-b through `on`.
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const double off = (on.x - a.x) * -uy + (on.y - a.y) * ux;
  const Point da{a.x - uy * off, a.y + ux * off};
  const Point db{b.x - uy * off, b.y + ux * off};
  out.line(a, da);
  out.line(b, db);
  out.line(da, db);
  // Ticks at 45 degrees, a few pixels long whatever the zoom.
  const double t = out.viewport().toUnits(4);
  const double tx = (ux - uy) * t * 0.7071, ty = (uy + ux) * t * 0.7071;
  out.line({da.x - tx, da.y - ty}, {da.x + tx, da.y + ty});
  out.line({db.x - tx, db.y - ty}, {db.x + tx, db.y + ty});
  Element label = e;
  label.type = ElementType::Text;
  label.points = {{(da.x + db.x) / 2, (da.y + db.y) / 2}};
  label.text = std::to_string(static_cast<long long>(std::llround(len)));
  label.attr.textPosition = 1;
  label.attr.textAngle = geom::vectAngleSigned(ux, uy);
  if (label.attr.textAngle > 90 || label.attr.textAngle <= -90) label.attr.textAngle += 180;
  const QString text = QString::fromStdString(label.text);
  TextShape shape;
  shape.frame = textFrame(label);
  drawText(out, label, text, fonts.natural(text), PenKey{e.attr.textColor, 1, 1}, fonts, shape, stats);
  --stats.drawn;  // the dimension counts once
}

}  // namespace

QColor Renderer::paletteColor(const Document& document, int index, bool mono) {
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

void Renderer::refresh() const {
  if (serial_ == doc_->editSerial()) return;
  items_.clear();
  layerKey_.clear();
  points_.clear();
  texts_.clear();
  naturals_.clear();
  shapes_.clear();
  const std::vector<ElementNo> order = doc_->drawOrder();
  items_.reserve(order.size());
  layerKey_.reserve(order.size());
  for (ElementNo no : order) {
    const Element* e = doc_->element(no);
    if (!e || e->type == ElementType::Group || e->points.empty()) continue;
    Item it;
    it.e = e;
    it.type = e->type;
    it.color = e->attr.lineColor;
    it.lineType = e->attr.lineType;
    it.lineWidth = e->attr.lineWidth;
    it.closed = e->closed;
    it.fillRgb = e->fillRgb;
    if (e->type == ElementType::Text) {
      it.first = static_cast<std::uint32_t>(texts_.size());
      texts_.push_back(QString::fromStdString(e->text));
      naturals_.push_back(-1);
      shapes_.push_back(TextShape{textFrame(*e), -1, -1, {}});
      it.box = *extentOf(*e);
    } else if (e->type == ElementType::Dimension) {
      if (e->points.size() < 3) continue;
      const Rect r = *extentOf(*e);
      // The dimension line may lie beyond the measured points on either side.
      const double d = geom::dist(e->points[0], e->points[1]) + e->attr.textHeight;
      it.box = Rect{r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
    } else {
      it.box = *extentOf(*e);
    }
    if (e->type == ElementType::Line || e->type == ElementType::Polygon || e->type == ElementType::Fill) {
      it.first = static_cast<std::uint32_t>(points_.size());
      it.count = static_cast<std::uint32_t>(e->points.size());
      points_.insert(points_.end(), e->points.begin(), e->points.end());
      if (e->type == ElementType::Fill && it.count == 4) {
        const Point* q = &points_[it.first];
        const bool a = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
        const bool b = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
        it.rectFill = a || b;
      }
    }
    const bool shown = e->visible && e->layer >= 0 && e->layer < kLayerCount;
    layerKey_.push_back(static_cast<std::uint16_t>(shown ? e->layer : kLayerCount));
    items_.push_back(it);
  }
  serial_ = doc_->editSerial();
}

RenderStats Renderer::paint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area) const {
  return paintSome(painter, vp, o, area, nullptr);
}

RenderStats Renderer::paintElements(QPainter& painter, const Viewport& vp, const RenderOptions& options,
                                    const std::vector<ElementNo>& numbers) const {
  RenderOptions o = options;
  o.background = false;
  const std::unordered_set<ElementNo> only(numbers.begin(), numbers.end());
  return paintSome(painter, vp, o, QRectF(), &only);
}

RenderStats Renderer::paintSome(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area,
                                const std::unordered_set<ElementNo>* only) const {
  refresh();
  RenderStats stats;
  const QRectF whole(QPointF(0, 0), QSizeF(vp.windowSize()));
  const QRectF target = area.isEmpty() ? whole : area.intersected(whole);
  if (target.isEmpty() || vp.scale() <= 0) return stats;

  std::array<QColor, kPaletteSize> palette;
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = inkColor(*doc_, i, o);
  if (o.background) painter.fillRect(target, backgroundColor(*doc_, o));

  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  // A margin of a few pixels keeps thick pens and ticks whole at the area's edges.
  const Rect box = vp.toWorldRect(target.adjusted(-4, -4, 4, 4));
  std::array<bool, kLayerCount + 1> layerShown{};
  for (int i = 0; i < kLayerCount; ++i) layerShown[i] = doc_->header().layers[i].visible;
  std::set<ElementNo> selected;
  if (o.showSelection) selected.insert(doc_->selectElements().begin(), doc_->selectElements().end());
  const bool looks = doc_->hasLooks();

  if (!fonts_ || fonts_->family != o.fontFamily) fonts_ = std::make_shared<Fonts>(o.fontFamily);
  Fonts& fonts = *fonts_;
  if (textFamily_ != o.fontFamily) {
    std::fill(naturals_.begin(), naturals_.end(), -1.0);
    for (TextShape& shape : shapes_) shape = TextShape{shape.frame, -1, -1, {}};
    textFamily_ = o.fontFamily;
  }
  Painter out(painter, vp, o, palette);
  const double pixel = vp.toUnits(1);

  const std::size_t n = items_.size();
  const std::size_t step = std::max<std::size_t>(1, n / 20);
  for (std::size_t i = 0; i < n; ++i) {
    if (o.progress && i % step == 0 && !o.progress(static_cast<int>(i * 100 / n))) {
      stats.stopped = true;
      break;
    }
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
    PenKey key{it.color, it.lineType, it.lineWidth};
    if (looks) {
      if (const auto look = doc_->look(it.e->no)) {
        if (look->color >= 0) key.color = look->color;
        if (look->lineType >= 0) key.type = look->lineType;
        if (look->lineWidth >= 0) key.width = look->lineWidth;
      }
    }
    if (!selected.empty() && selected.count(it.e->no)) key.color = o.selectionEntry >= 0 ? o.selectionEntry : -2;
    const Point* pts = points_.data() + it.first;
    switch (it.type) {
      case ElementType::Text: {
        double& natural = naturals_[it.first];
        if (natural < 0 && vp.toPixels(it.e->attr.textHeight) >= o.minTextPixels) natural = fonts.natural(texts_[it.first]);
        drawText(out, *it.e, texts_[it.first], natural, key, fonts, shapes_[it.first], stats);
        continue;
      }
      case ElementType::Fill:
        ++stats.drawn;
        if (it.count >= 3) {
          // A fill's own colour gives way to a highlight or the selection, like a pen colour.
          const bool own = it.fillRgb >= 0 && key.color == it.color;
          out.fill(pts, it.count, own ? ownInk(it.fillRgb, o) : out.color(key.color), it.rectFill);
        }
        continue;
      default: break;
    }
    ++stats.drawn;
    out.setPen(key);
    const Element& e = *it.e;
    switch (it.type) {
      case ElementType::Point: {
        const Point c = e.points[0];
        const double r = 2 * pixel;
        out.line({c.x - r, c.y}, {c.x + r, c.y});
        out.line({c.x, c.y - r}, {c.x, c.y + r});
        break;
      }
      case ElementType::Line:
        if (it.count >= 2) out.line(pts[0], pts[1]);
        break;
      case ElementType::Polygon:
        for (std::uint32_t k = 1; k < it.count; ++k) out.line(pts[k - 1], pts[k]);
        if (it.closed && it.count > 2) out.line(pts[it.count - 1], pts[0]);
        break;
      case ElementType::Circle: {
        const double r = vp.toPixels(e.radius);
        out.raw().drawEllipse(out.xf()(e.points[0]), r, r);
        break;
      }
      case ElementType::Arc: {
        const double r = vp.toPixels(e.radius);
        double span = e.endAngle - e.startAngle;
        while (span <= 0) span += 360;
        while (span > 360) span -= 360;
        const QPointF c = out.xf()(e.points[0]);
        if (r < 2e6) {
          out.raw().drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(e.startAngle * 16)),
                            static_cast<int>(std::lround(span * 16)));
        } else {
          // Too large for the device's arc routine: straight pieces.
          const int pieces = std::clamp(static_cast<int>(span), 8, 360);
          const Point o0 = e.points[0];
          Point prev{o0.x + e.radius * std::cos(e.startAngle * geom::kRadiansPerDegree), o0.y + e.radius * std::sin(e.startAngle * geom::kRadiansPerDegree)};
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
  out.flush();
  painter.restore();
  if (o.progress && !stats.stopped && !o.progress(100)) stats.stopped = true;
  return stats;
}

}  // namespace platform::cad::view
