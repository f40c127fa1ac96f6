/*
 * Paints the explanatory sketches and turns floor-copy options into small pictures. Each
 * paintEvent() calls white() first to clear and frame the widget and set the font, then draws the
 * shapes and their measures. The coordinates are fixed pixels that fit the setFixedSize() of each
 * constructor, so size and drawing have to change together. For a copy, an option number becomes a
 * CopyPlace, and copyPlacePixmap() draws that place.
 */
#include "planeditor/properties/screens/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

namespace planeditor::properties::screens {

namespace {

// Light grey fills members in general, the darker grey marks the footing being edited or the
// copied section, and blue is for measures.
const QColor kMember(205, 205, 205);
const QColor kEdited(150, 150, 150);
const QColor kMeasure(0, 0, 200);

// The head is 5 pixels long and 5 wide and points away from `from`. With the tip at (10, 0) and
// `from` at (0, 0), the other two corners are (5, 2.5) and (5, -2.5).
void arrowHead(QPainter& p, QPointF tip, QPointF from) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  // Coincident points give no direction, and the division below would be by zero.
  if (len < 1e-9) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  const QPointF back = tip - u * 5.0;
  p.drawPolygon(QPolygonF({tip, back + n * 2.5, back - n * 2.5}));
}

// A dimension line with its two arrow heads.
void dimension(QPainter& p, QPointF a, QPointF b) {
  p.drawLine(a, b);
  // The solid brush is for the heads alone; restoring keeps it from filling shapes the caller
  // draws next.
  p.save();
  p.setBrush(p.pen().color());
  arrowHead(p, a, b);
  arrowHead(p, b, a);
  p.restore();
}

// Text centred on a point; beside a vertical dimension its characters stand one under another.
void label(QPainter& p, QPointF at, const QString& text, bool vertical = false) {
  if (!vertical) {
    p.drawText(QRectF(at.x() - 60, at.y() - 8, 120, 16), Qt::AlignCenter, text);
    return;
  }
  // Rows are 11 pixels high and centred on the point as a block: four characters at y 55 start at
  // 33, 44, 55 and 66.
  const double step = 11, top = at.y() - step * static_cast<double>(text.size()) / 2;
  for (qsizetype i = 0; i < text.size(); ++i)
    p.drawText(QRectF(at.x() - 8, top + step * static_cast<double>(i), 16, step), Qt::AlignCenter, text.mid(i, 1));
}

void white(QPainter& p, const QWidget& w) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(w.rect(), Qt::white);
  p.setPen(Qt::gray);
  // A one-pixel outline of the full rectangle would lose its right and bottom edges outside the
  // widget.
  p.drawRect(w.rect().adjusted(0, 0, -1, -1));
  QFont f = p.font();
  // A pixel size, unlike a point size, keeps the text in step with the fixed coordinates whatever
  // the screen's resolution.
  f.setPixelSize(10);
  p.setFont(f);
}

}  // namespace

OffsetPicture::OffsetPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("imgOffset");
  setFixedSize(230, 96);
}

void OffsetPicture::setFace(int face) {
  face_ = face;
  update();
}

void OffsetPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  white(p, *this);
  // The member across its base line, its faces askew: ずれ① and ずれ② differ.
  const double base = 46, left = 36, right = 194;
  // Each pair holds a face's y at the left and right ends. From the base at 46 the upper face is
  // 28 away at the left and 18 at the right, the lower one 14 and 24.
  const std::array<double, 2> upper = {18, 28}, lower = {60, 70};
  const QPolygonF band({QPointF(left, upper[0]), QPointF(right, upper[1]), QPointF(right, lower[1]),
                        QPointF(left, lower[0])});
  p.setPen(Qt::black);
  p.setBrush(kMember);
  p.drawPolygon(band);
  p.setBrush(Qt::NoBrush);
  // The base line between its two grid marks.
  p.setPen(QPen(Qt::red, 1, Qt::DashDotLine));
  p.drawLine(QPointF(22, base), QPointF(208, base));
  p.setPen(QPen(Qt::red, 1));
  p.drawEllipse(QPointF(15, base), 7, 7);
  p.drawEllipse(QPointF(215, base), 7, 7);
  p.setPen(Qt::black);
  p.drawText(QRectF(left, 1, right - left, 14), Qt::AlignCenter, QStringLiteral("上面（右面）"));
  p.drawText(QRectF(left, 78, right - left, 14), Qt::AlignCenter, QStringLiteral("下面（左面）"));
  // The member and its captions are already drawn, so a mixed area still gets the plain sketch,
  // without a highlighted face or dimensions.
  if (face_ != 0 && face_ != 1) return;
  const auto& face = face_ == 0 ? upper : lower;
  p.setPen(QPen(kMeasure, 3));
  p.drawLine(QPointF(left, face[0]), QPointF(right, face[1]));
  // Each end's distance from the chosen face to the line.
  p.setPen(QPen(kMeasure, 1));
  const double at[] = {52, 178};
  const QString names[] = {QStringLiteral("①"), QStringLiteral("②")};
  for (int i = 0; i < 2; ++i) {
    // The face slopes, so its y is interpolated at each dimension: for the upper face about 19 at
    // x 52 and 27 at x 178.
    const double y = face[0] + (face[1] - face[0]) * (at[i] - left) / (right - left);
    dimension(p, QPointF(at[i], y), QPointF(at[i], base));
    label(p, QPointF(at[i] + (i == 0 ? -9 : 9), (y + base) / 2), names[i]);
  }
}

FootingEndPicture::FootingEndPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("imgEndType");
  setFixedSize(300, 96);
}

void FootingEndPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  white(p, *this);
  const QString names[] = {QStringLiteral("Ｌ字"), QStringLiteral("Ｔ字"), QStringLiteral("＋字"),
                           QStringLiteral("片持")};
  const QString what[] = {QStringLiteral("接続記号"), QStringLiteral("接続記号"), QStringLiteral("接続記号"),
                          QStringLiteral("接続寸法")};
  for (int k = 0; k < 4; ++k) {
    p.save();
    // Cells start at x 6, 80, 154 and 228, and the last caption ends at 296 of the 300 pixels. The
    // save and restore around each cell keep the shifts from adding up.
    p.translate(6 + 74 * k, 4);
    // The footing edited runs in from the left; its end is at the right of the cell.
    const double top = 26, bottom = 38;
    p.setPen(Qt::black);
    if (k < 3) {
      // The member met: upwards only (L), through (T), through with the footing going on (+).
      p.setBrush(kMember);
      // For the L the member stops at the footing's underside, 38; for the T and the cross it goes
      // on down to 62.
      const double from = 2, to = k == 0 ? bottom : 62;
      p.drawRect(QRectF(38, from, 12, to - from));
      if (k == 2) p.drawRect(QRectF(50, top, 14, bottom - top));
      p.setBrush(kEdited);
      p.drawRect(QRectF(2, top, 36, bottom - top));
    } else {
      // Past the last support by its length.
      p.setBrush(kEdited);
      p.drawRect(QRectF(2, top, 62, bottom - top));
      p.setBrush(kMember);
      // Drawn after the footing so that the support lies over it, standing out 4 pixels above and
      // below. The dimension then runs from the support's right edge, 38, to the footing's end,
      // 64.
      p.drawRect(QRectF(24, top - 4, 14, bottom - top + 8));
      p.setPen(kMeasure);
      p.drawLine(QPointF(38, top - 12), QPointF(38, top - 2));
      p.drawLine(QPointF(64, top - 12), QPointF(64, top - 2));
      dimension(p, QPointF(38, top - 8), QPointF(64, top - 8));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 64, 68, 14), Qt::AlignCenter, names[k]);
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(0, 76, 68, 14), Qt::AlignCenter, what[k]);
    p.restore();
  }
}

StairsPicture::StairsPicture(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind == Kind::Landing ? "imgLanding" : "imgStairs");
  setFixedSize(170, 104);
}

void StairsPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  white(p, *this);
  if (kind_ == Kind::Landing) {
    // The landing in plan, long side across.
    const QRectF slab(20, 32, 110, 46);
    p.setPen(Qt::black);
    p.setBrush(kMember);
    p.drawRect(slab);
    p.setPen(kMeasure);
    dimension(p, QPointF(slab.left(), 20), QPointF(slab.right(), 20));
    label(p, QPointF(slab.center().x(), 10), QStringLiteral("長辺長さ"));
    dimension(p, QPointF(142, slab.top()), QPointF(142, slab.bottom()));
    label(p, QPointF(155, slab.center().y()), QStringLiteral("短辺長さ"), true);
    return;
  }
  // A flight seen from the side, its width drawn back as a second outline.
  const int steps = 4;
  const double x0 = 14, y0 = 82, tread = 22, riser = 13;
  QPainterPath profile(QPointF(x0, y0));
  // Each pass goes up one riser and along one tread: the first from (14, 82) through (14, 69) to
  // (36, 69), the last ending at (102, 30).
  for (int i = 0; i < steps; ++i) {
    profile.lineTo(x0 + tread * i, y0 - riser * (i + 1));
    profile.lineTo(x0 + tread * (i + 1), y0 - riser * (i + 1));
  }
  const QPointF top(x0 + tread * steps, y0 - riser * steps);
  // The underside runs 8 pixels below the two ends, parallel to the pitch, from (102, 38) back to
  // (14, 90).
  profile.lineTo(top + QPointF(0, 8));
  profile.lineTo(QPointF(x0, y0 + 8) + QPointF(0, 0));
  profile.closeSubpath();
  const QPointF back(14, -10);
  p.setPen(Qt::gray);
  // The rear outline and the lines joining it go first, so that the filled front profile hides
  // what lies behind it.
  p.drawPath(profile.translated(back));
  for (int i = 0; i <= steps; ++i) {
    // Joins the foot (14, 82) and then the outer edge of each tread, such as (36, 69), to the same
    // point on the rear outline.
    const QPointF corner(x0 + tread * i, y0 - riser * (i == 0 ? 0 : i));
    p.drawLine(corner, corner + back);
  }
  p.setPen(Qt::black);
  p.setBrush(kMember);
  p.drawPath(profile);
  p.setBrush(Qt::NoBrush);
  p.setPen(kMeasure);
  dimension(p, QPointF(x0, y0 + 14), QPointF(top.x(), y0 + 14));
  label(p, QPointF((x0 + top.x()) / 2, y0 + 14 - 8), QStringLiteral("水平長さ"));
  dimension(p, QPointF(top.x() + 24, top.y()), QPointF(top.x() + 24, y0));
  label(p, QPointF(top.x() + 36, (top.y() + y0) / 2), QStringLiteral("高さ"), true);
  label(p, QPointF(x0 + 10, y0 - 44), QStringLiteral("巾"));
  // A leader from the caption down to (27, 71), beside the depth line that runs from the foot of
  // the flight to (28, 72).
  p.drawLine(QPointF(x0 + 10, y0 - 36), QPointF(x0 + 6, y0 - 6) + back * 0.5);
}

CopyPlace columnCopyPlace(int option) {
  static constexpr std::array<CopyPlace, 9> kPlaces = {
      CopyPlace{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  // The range is tested before the cast, which would turn a negative option into a huge index.
  // Options outside 0 to 8 give the centre, like option 0.
  return option >= 0 && option < 9 ? kPlaces[static_cast<std::size_t>(option)] : CopyPlace{};
}

CopyPlace lineCopyPlace(int option) {
  switch (option) {
    // The lower face is +1 because y runs down the screen.
    case 1: return {0, 1};
    case 2: return {0, -1};
    default: return {};
  }
}

QPixmap copyPlacePixmap(CopyPlace place, bool lineMember) {
  const QSize size = lineMember ? QSize(56, 28) : QSize(36, 36);
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  // The storey's own section, and the copied one inside it pushed to its side.
  const QRectF outer = lineMember ? QRectF(3, 4, 50, 20) : QRectF(3, 3, 30, 30);
  const QSizeF inner = lineMember ? QSizeF(50, 9) : QSizeF(15, 15);
  const double spareX = outer.width() - inner.width(), spareY = outer.height() - inner.height();
  // Maps -1, 0 and 1 to none, half and all of the spare room. A column has 15 spare, so its left
  // edge falls at 3, 10.5 or 18. A line member has no spare width, so dx changes nothing there,
  // and its 11 spare in height gives a top of 4, 9.5 or 15.
  const QRectF copied(QPointF(outer.left() + spareX * (place.dx + 1) / 2, outer.top() + spareY * (place.dy + 1) / 2),
                      inner);
  p.setPen(Qt::black);
  p.drawRect(outer);
  p.fillRect(copied, kEdited);
  // Outlined after the fill, which would otherwise cover the larger section's border where the two
  // meet.
  p.drawRect(copied);
  return pm;
}

}  // namespace planeditor::properties::screens
