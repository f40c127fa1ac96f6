/*
 * Draws the span page and the small pictures of end types and anchorages. Each widget keeps the
 * state last handed to its set method and paints from that alone, so new data shows only after
 * another set. The span picture's coordinates are shared with the boxes laid over it, and its
 * clicks go back to the screen as slot numbers through onSpanClicked.
 */
#include "estimator/takeoff/beam_figure/screens/beam_span_pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "estimator/shell/field_text.h"

namespace estimator::takeoff::beam_figure::screens {

namespace {

const QColor kBack(192, 255, 192);

}  // namespace

// Replaces all three at once, so that spans, joints and highlight belong to the same page. A
// current slot outside the page highlights nothing.
void SpanPicture::set(std::vector<PageSpan> pageSpans, std::vector<Joint> joints, int current) {
  page_ = std::move(pageSpans);
  joints_ = std::move(joints);
  current_ = current;
  update();
}

// Gives the left and right x of a joint's dimension line. The width follows the span on its left,
// at joint 0 the first span: 11 pixels to each side for B or FB, 18 for other kinds or no span.
// The picture's two outer edges stay 4 pixels inside it.
std::pair<int, int> SpanPicture::jointEdges(std::size_t j) const {
  const std::size_t s = j == 0 ? 0 : j - 1;
  const std::string k = s < page_.size() ? shell::trimSpaces(page_[s].kind) : std::string();
  const int half = k == "FB" || k == "B" ? 11 : 18;
  const int x = int(j) * kSlot;
  return {j == 0 ? 4 : x - half, j == 4 ? width() - 4 : x + half};
}

void SpanPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBack);
  constexpr int top = 62;
  // The supports first, the beams' ends over them. A column fills the joint between two
  // beams; a footing stands wider under it.
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    const Support& at = joints_[j].support;
    const int x = int(j) * kSlot;
    // Always 18 to each side, as the beams are inset by 18 too; the column thus fills the gap
    // between them exactly.
    const int left = j == 0 ? 4 : x - 18, right = j + 1 == joints_.size() ? width() - 4 : x + 18;
    p.setPen(Qt::black);
    if (at.footing) {
      p.setBrush(QColor(140, 140, 140));
      p.drawRect(QRect(QPoint(std::max(left - 14, 0), 112), QPoint(std::min(right + 14, width() - 1), 128)));
    }
    if (at.column) {
      p.setBrush(QColor(160, 160, 160));
      // Over a footing the column stops at 111, one pixel above the footing's top at 112.
      p.drawRect(QRect(QPoint(left, 40), QPoint(right, at.footing ? 111 : 120)));
    }
    // The slab across the joint, by the junction the two spans leave there.
    const std::string& code = joints_[j].slab;
    p.setPen(QPen(QColor(0, 0, 160), 3));
    // A blank draws both slab lines, "1" the upper and "3" the lower one; other codes draw none.
    if (code == " " || code == "1") p.drawLine(left, top - 4, right, top - 4);
    if (code == " " || code == "3") p.drawLine(left, top + 22, right, top + 22);
  }
  for (std::size_t s = 0; s < page_.size(); ++s) {
    const int x = int(s) * kSlot;
    const PageSpan& span = page_[s];
    const std::string k = shell::trimSpaces(span.kind);
    const std::string& join = span.join;
    const bool footing = k == "FG" || k == "FB";
    // With depth 18 the lower slab line lies at 62 + 18 + 4 = 84, level with the line across the
    // joint at 62 + 22.
    const int depth = footing ? 28 : 18;
    p.setPen(Qt::black);
    const QColor beam = int(s) == current_ ? QColor(255, 255, 160) : QColor(230, 230, 230);
    p.setBrush(beam);
    p.drawRect(x + 18, top, kSlot - 36, depth);
    p.setPen(QPen(QColor(0, 0, 160), 3));
    if (join == " " || join.empty() || join == "1") p.drawLine(x + 18, top - 4, x + kSlot - 18, top - 4);
    if (join == " " || join.empty() || join == "3") p.drawLine(x + 18, top + depth + 4, x + kSlot - 18, top + depth + 4);
    // The haunches over the slab lines, so that they show.
    for (const bool left : {true, false}) {
      const std::string end = shell::trimSpaces(left ? span.leftEnd : span.rightEnd);
      // toward points into the span, so one set of formulas serves both ends: a right end starts
      // at x + kSlot - 18 and runs 50 pixels to the left.
      const int face = left ? x + 18 : x + kSlot - 18, toward = left ? 1 : -1;
      if (end == "B") {
        const QPoint tri[3] = {{face, top + depth}, {face, top + depth + 22}, {face + toward * 50, top + depth}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(beam);
        p.drawPolygon(tri, 3);
      } else if (end == "C") {
        p.setPen(QPen(Qt::black, 2, Qt::DashLine));
        p.drawLine(face, top - 12, face + toward * 50, top);
        p.drawLine(face, top + depth + 12, face + toward * 50, top + depth);
      }
    }
  }
  // The dimension lines, their boxes standing over them: each span from joint to joint, the
  // column widths and the ends across their joints.
  p.setPen(QPen(Qt::black, 1));
  const auto dimension = [&p](int from, int to, int y) {
    p.drawLine(from, y, to, y);
    p.drawLine(from, y - 4, from, y + 4);
    p.drawLine(to, y - 4, to, y + 4);
  };
  // Runs from the right edge of one joint to the left edge of the next, so it meets the width
  // lines without overlapping them.
  for (std::size_t s = 0; s < page_.size(); ++s) dimension(jointEdges(s).second, jointEdges(s + 1).first, 129);
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    const auto [left, right] = jointEdges(j);
    if (joints_[j].width) dimension(left, right, 147);
    if (joints_[j].end) dimension(left, right, 173);
  }
}

void SpanPicture::mousePressEvent(QMouseEvent* e) {
  // The slot comes from x alone, so a click at any height counts; slots past the last span of the
  // page are ignored.
  const int slot = int(e->position().x()) / kSlot;
  if (e->button() == Qt::LeftButton && slot >= 0 && slot < int(page_.size()) && onSpanClicked) onSpanClicked(slot);
}

// Turns a code into the number the painting uses: blank or "A" is 0, "B" to "F" are 1 to 5.
// Anything else is -1 and hides the picture.
void EndTypePicture::set(const std::string& code) {
  const std::string t = shell::trimSpaces(code);
  element_ = t.empty() || t == "A" ? 0 : t.size() == 1 && t[0] >= 'B' && t[0] <= 'F' ? t[0] - 'A' : -1;
  setVisible(element_ >= 0);
  update();
}

void EndTypePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Drawn for a left end; a right end mirrored.
  if (!left_) p.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
  p.setPen(Qt::black);
  // Type 5 is drawn without a column. For types 3 and 4 the column is 16 high instead of 26, which
  // leaves room for the footing at 19.
  if (element_ != 5) {
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(2, 2, 10, element_ == 3 || element_ == 4 ? 16 : 26);
  }
  if (element_ == 3 || element_ == 4) {
    p.setBrush(QColor(140, 140, 140));
    p.drawRect(2, 19, 24, 9);
  }
  p.setBrush(QColor(230, 230, 230));
  // Without a column the beam starts further out, but both forms end at the same x: 4 + 50 and 12
  // + 42 are 54.
  p.drawRect(element_ == 5 ? 4 : 12, 8, element_ == 5 ? 50 : 42, 8);
  if (element_ == 1) {
    const QPoint tri[3] = {{12, 16}, {12, 26}, {34, 16}};
    p.drawPolygon(tri, 3);
  } else if (element_ == 2) {
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(12, 3, 34, 8);
    p.drawLine(12, 21, 34, 16);
  }
}

AnchorPicture::AnchorPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("imgAnc"));
  // The coordinates in paintEvent are fixed for this size and don't scale.
  setFixedSize(72, 44);
}

// Takes the position in the anchor list; a negative one hides the picture, which anchorShown
// reports as -1.
void AnchorPicture::set(int code) {
  code_ = code;
  setVisible(code >= 0);
  update();
}

void AnchorPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(52, 2, 16, 40);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(4, 12, 48, 20);
  // Code 3 anchors both bars, so it counts for each.
  const bool top = code_ == 1 || code_ == 3, bottom = code_ == 2 || code_ == 3;
  p.setPen(QPen(QColor(200, 0, 0), 2, code_ == 0 ? Qt::DashLine : Qt::SolidLine));
  // An anchored bar runs on to 62 inside the column and bends there, the upper one down and the
  // lower one up; otherwise it ends at 56. Code 0 draws both straight and dashed.
  p.drawLine(6, 16, top ? 62 : 56, 16);
  if (top) p.drawLine(62, 16, 62, 30);
  p.drawLine(6, 28, bottom ? 62 : 56, 28);
  if (bottom) p.drawLine(62, 28, 62, 14);
}

}  // namespace estimator::takeoff::beam_figure::screens
