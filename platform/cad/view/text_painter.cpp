/*
 * Caches fonts and shaped glyph runs by size, and draws a dimension as five lines and a text.
 * shaped() lays a text out once in the font that at() hands it. Both caches are emptied whole when
 * they reach their limit, so a reference returned by either may be gone after a later call that
 * adds an entry. drawDimension gives its number to drawText, which reaches the same caches through
 * the Fonts object passed along.
 */
#include "platform/cad/view/text_painter.h"

#include <QTextLayout>
#include <string>

#include "platform/cad/geom.h"

namespace platform::cad::view {

const QFont& Fonts::at(int pixels, int stretch) {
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

const std::shared_ptr<ShapedText>& Fonts::shaped(const QString& text, int pixels, int stretch) {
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
      // The layout measures glyph positions from the top of the line; taking off the ascent makes
      // them relative to the baseline, the point drawText places the runs at.
      for (QPointF& q : at) q.ry() -= ascent;
      run.setPositions(at);
    }
    auto shaped = std::make_shared<ShapedText>();
    shaped->runs = std::move(list);
    it = runs_.emplace(std::move(key), std::move(shaped)).first;
  }
  return it->second;
}

void drawDimension(Painter& out, const Element& e, Fonts& fonts, RenderStats& stats) {
  if (e.points.size() < 3) return;
  const Point a = e.points[0], b = e.points[1], on = e.points[2];
  const double len = geom::dist(a, b);
  if (len <= 0) return;
  // The dimension line runs parallel to a-b through `on`.
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  // The signed distance of `on` from a-b along the normal (-uy, ux). With a (0,0), b (10,0) and
  // `on` (3,4) it is 4, so the dimension line runs from (0,4) to (10,4).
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
  // The number the dimension was given (as a drawing file wrote it), else the measured length.
  if (label.text.empty()) label.text = std::to_string(static_cast<long long>(std::llround(len)));
  label.attr.textPosition = 1;
  label.attr.textAngle = geom::vectAngleSigned(ux, uy);
  // Half a turn keeps the number from standing upside down: 135 becomes 315, and -90 becomes 90.
  if (label.attr.textAngle > 90 || label.attr.textAngle <= -90) label.attr.textAngle += 180;
  const QString text = QString::fromStdString(label.text);
  TextShape shape;
  shape.frame = textFrame(label);
  struct {
    Point at;
    Attributes attr;
  } place{label.points[0], label.attr};
  const int drawn = stats.drawn;
  drawText(out, place, text, fonts.natural(text), PenKey{e.attr.textColor, 1, 1}, fonts, shape, stats);
  stats.drawn = drawn;  // the dimension counts once
}

}  // namespace platform::cad::view
