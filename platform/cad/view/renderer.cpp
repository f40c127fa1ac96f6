#include "platform/cad/view/renderer.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/cad/geom.h"
#include "platform/text/sjis.h"

namespace platform::cad::view {

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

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

class Painter {
 public:
  Painter(QPainter& p, const Viewport& vp, const RenderOptions& o, const std::array<QColor, kPaletteSize>& palette)
      : p_(p), vp_(vp), o_(o), palette_(palette) {}

  ~Painter() { flush(); }

  void setPen(PenKey k) {
    if (k == pen_) return;
    flush();
    pen_ = k;
    const double w = std::max(1, k.width) * o_.lineWidthPixels;
    QPen pen(color(k.color), w <= 1 ? 0 : w, penStyle(k.type), Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }
  QColor color(int entry) const {
    if (entry == -2) return o_.selectionColor;
    if (o_.mono) return Qt::black;
    return palette_[std::clamp(entry, 0, kPaletteSize - 1)];
  }

  void line(Point a, Point b) { lines_.append(QLineF(vp_.toPixel(a), vp_.toPixel(b))); }
  void flush() {
    if (!lines_.isEmpty()) p_.drawLines(lines_);
    lines_.clear();
  }
  QPainter& raw() {
    flush();
    return p_;
  }
  QPolygonF polygon(const std::vector<Point>& pts) const {
    QPolygonF out;
    out.reserve(static_cast<int>(pts.size()));
    for (const Point& q : pts) out.append(vp_.toPixel(q));
    return out;
  }
  const Viewport& viewport() const { return vp_; }
  const RenderOptions& options() const { return o_; }

 private:
  QPainter& p_;
  const Viewport& vp_;
  const RenderOptions& o_;
  const std::array<QColor, kPaletteSize>& palette_;
  PenKey pen_{-3, 0, 0};
  QVector<QLineF> lines_;
};

// A text's box in text-local units: left, bottom, width, height, by its alignment.
struct TextBox {
  double left, bottom, width, height;
};

TextBox textBox(const Element& e) {
  const double w = static_cast<double>(text::byteLength(e.text)) * e.attr.textWidth / 2;
  const double h = e.attr.textHeight;
  const int pos = std::clamp<int>(e.attr.textPosition, 0, 8);
  const int col = pos % 3;
  const int row = pos / 3;
  return {-col * w / 2, -row * h / 2, w, h};
}

void drawText(Painter& out, const Element& e, PenKey key, QFont& font, RenderStats& stats) {
  const Viewport& vp = out.viewport();
  const double hp = vp.toPixels(e.attr.textHeight);
  if (hp < out.options().minTextPixels || e.text.empty()) {
    ++stats.textsSkipped;
    return;
  }
  ++stats.drawn;
  const TextBox b = textBox(e);
  QPainter& p = out.raw();
  p.save();
  p.translate(vp.toPixel(e.points[0]));
  p.rotate(-e.attr.textAngle);
  const double s = vp.scale();
  const QRectF box(b.left * s, -(b.bottom + b.height) * s, b.width * s, b.height * s);
  if (e.attr.textFrameType == 1 || e.attr.textFrameType == 2) {
    const QColor fc = out.color(key.color == -2 ? -2 : e.attr.textFrameColor);
    p.setPen(QPen(fc, 0));
    p.setBrush(e.attr.textFrameType == 2 ? QBrush(fc) : QBrush(Qt::NoBrush));
    p.drawRect(box);
  }
  const QString text = QString::fromStdString(e.text);
  const QFontMetricsF fm(font);
  const double natural = fm.horizontalAdvance(text);
  const double em = fm.ascent() + fm.descent();
  if (natural > 0 && em > 0 && box.width() > 0) {
    p.translate(box.left(), box.bottom());
    p.scale(box.width() / natural, box.height() / em);
    p.setFont(font);
    p.setPen(out.color(key.color == -2 ? -2 : e.attr.textColor));
    p.drawText(QPointF(0, -fm.descent()), text);
  }
  p.restore();
}

void drawDimension(Painter& out, const Element& e, QFont& font, RenderStats& stats) {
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
  drawText(out, label, PenKey{e.attr.textColor, 1, 1}, font, stats);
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
  return rgb(document.paletteColor(0));
}

std::vector<Point> Renderer::textCorners(const Element& e) {
  if (e.points.empty()) return {};
  const TextBox b = textBox(e);
  const double c = std::cos(e.attr.textAngle * kDeg), s = std::sin(e.attr.textAngle * kDeg);
  const Point o = e.points[0];
  const auto at = [&](double x, double y) { return Point{o.x + x * c - y * s, o.y + x * s + y * c}; };
  return {at(b.left, b.bottom), at(b.left + b.width, b.bottom), at(b.left + b.width, b.bottom + b.height),
          at(b.left, b.bottom + b.height)};
}

void Renderer::refresh() const {
  if (serial_ == doc_->editSerial()) return;
  items_.clear();
  const std::vector<ElementNo> order = doc_->drawOrder();
  items_.reserve(order.size());
  for (ElementNo no : order) {
    const Element* e = doc_->element(no);
    if (!e || e->type == ElementType::Group) continue;
    std::optional<Rect> box;
    if (e->type == ElementType::Text) {
      const auto corners = textCorners(*e);
      if (!corners.empty()) {
        Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Point& q : corners)
          r = {std::min(r.x1, q.x), std::min(r.y1, q.y), std::max(r.x2, q.x), std::max(r.y2, q.y)};
        box = r;
      }
    } else if (e->type == ElementType::Dimension && e->points.size() >= 3) {
      Rect r = *extentOf(*e);
      // The dimension line may lie beyond the measured points on either side.
      const double d = geom::dist(e->points[0], e->points[1]) + e->attr.textHeight;
      box = Rect{r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
    } else {
      box = extentOf(*e);
    }
    if (box) items_.push_back({e, *box});
  }
  serial_ = doc_->editSerial();
}

RenderStats Renderer::paint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area) const {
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
  std::array<bool, kLayerCount> layerShown{};
  for (int i = 0; i < kLayerCount; ++i) layerShown[i] = doc_->header().layers[i].visible;
  std::set<ElementNo> selected;
  if (o.showSelection) selected.insert(doc_->selectElements().begin(), doc_->selectElements().end());

  QFont font(o.fontFamily);
  font.setPixelSize(100);
  font.setStyleStrategy(QFont::PreferAntialias);
  Painter out(painter, vp, o, palette);
  const double pixel = vp.toUnits(1);

  for (const Item& it : items_) {
    const Element& e = *it.e;
    if (!e.visible || e.layer < 0 || e.layer >= kLayerCount || !layerShown[e.layer]) {
      ++stats.hidden;
      continue;
    }
    if (!it.box.intersects(box)) {
      ++stats.culled;
      continue;
    }
    PenKey key{e.attr.lineColor, e.attr.lineType, e.attr.lineWidth};
    if (const auto look = doc_->look(e.no)) {
      if (look->color >= 0) key.color = look->color;
      if (look->lineType >= 0) key.type = look->lineType;
      if (look->lineWidth >= 0) key.width = look->lineWidth;
    }
    if (!selected.empty() && selected.count(e.no)) key.color = -2;
    if (e.type == ElementType::Text) {
      drawText(out, e, key, font, stats);
      continue;
    }
    ++stats.drawn;
    out.setPen(key);
    const auto& pts = e.points;
    switch (e.type) {
      case ElementType::Point: {
        const Point c = pts[0];
        const double r = 2 * pixel;
        out.line({c.x - r, c.y}, {c.x + r, c.y});
        out.line({c.x, c.y - r}, {c.x, c.y + r});
        break;
      }
      case ElementType::Line:
        if (pts.size() >= 2) out.line(pts[0], pts[1]);
        break;
      case ElementType::Polygon:
        for (std::size_t i = 1; i < pts.size(); ++i) out.line(pts[i - 1], pts[i]);
        if (e.closed && pts.size() > 2) out.line(pts.back(), pts.front());
        break;
      case ElementType::Circle: {
        const double r = vp.toPixels(e.radius);
        out.raw().drawEllipse(vp.toPixel(pts[0]), r, r);
        break;
      }
      case ElementType::Arc: {
        const double r = vp.toPixels(e.radius);
        double span = e.endAngle - e.startAngle;
        while (span <= 0) span += 360;
        while (span > 360) span -= 360;
        const QPointF c = vp.toPixel(pts[0]);
        if (r < 2e6) {
          out.raw().drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(e.startAngle * 16)),
                            static_cast<int>(std::lround(span * 16)));
        } else {
          // Too large for the device's arc routine: straight pieces.
          const int n = std::clamp(static_cast<int>(span), 8, 360);
          Point prev{pts[0].x + e.radius * std::cos(e.startAngle * kDeg), pts[0].y + e.radius * std::sin(e.startAngle * kDeg)};
          for (int i = 1; i <= n; ++i) {
            const double a = (e.startAngle + span * i / n) * kDeg;
            const Point q{pts[0].x + e.radius * std::cos(a), pts[0].y + e.radius * std::sin(a)};
            out.line(prev, q);
            prev = q;
          }
        }
        break;
      }
      case ElementType::Fill: {
        QPainter& p = out.raw();
        const QColor c = out.color(key.color);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(out.polygon(pts));
        p.restore();
        break;
      }
      case ElementType::Dimension: drawDimension(out, e, font, stats); break;
      case ElementType::Text:
      case ElementType::Group: break;
    }
  }
  out.flush();
  painter.restore();
  return stats;
}

}  // namespace platform::cad::view
