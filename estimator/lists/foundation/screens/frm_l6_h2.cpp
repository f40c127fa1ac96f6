/*
 * Shows the haunch list as pages of ten cards, five across and two down, beside a list of the
 * marks. Itiran reads the sheet rows of the current page into cards_, and HaunchCardPage paints
 * from that same vector through a pointer, drawing the sketch of a card with paintHaunch. A click
 * on a filled card goes out as cardClicked with the card's number.
 */
#include "estimator/lists/foundation/screens/frm_l6_h2.h"

#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::foundation::screens {

namespace {

constexpr int kHaunchLegendWidth = 66;
constexpr int kHaunchCardWidth = 124;
// Holds four text lines on top (64), the sketch (92) and four bar lines at the bottom (64), with
// the rest as gaps; the offsets in paintEvent count on this.
constexpr int kHaunchCardHeight = 236;
constexpr int kHaunchLine = 16;

using ::estimator::shell::window_helpers::qt;

}  // namespace

// Draws a fixed sketch, not to scale: height and base are just written beside it. In a card at the
// origin the box is 116 by 92 from (4, 68), so x0 is 10, x1 is 90, the slab runs from 76 to 99 and
// the haunch goes down to 146, ending at x 54. The base text reaches 4 pixels below the box, which
// the caller has to leave free.
void paintHaunch(QPainter& p, const QRectF& box, const QString& height, const QString& base) {
  // Paired with restore at the end, so the small font, pens and smoothing don't carry over to the
  // card lines drawn next.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const double x0 = box.left() + 6, x1 = box.right() - 30, top = box.top() + 8;
  const double slab = box.height() * 0.25, hTop = top + slab, hBottom = box.bottom() - 14;
  const double haunchEnd = x0 + (x1 - x0) * 0.55;
  // The footing slab and the haunch that thickens it towards the edge.
  QPolygonF outline;
  outline << QPointF(x0, top) << QPointF(x1, top) << QPointF(x1, hTop) << QPointF(haunchEnd, hTop)
          << QPointF(x0, hBottom);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(235, 235, 235));
  p.drawPolygon(outline);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(0, 0, 192));
  // 高さ beside the haunch, 底辺 under it.
  p.drawLine(QPointF(x1 + 6, hTop), QPointF(x1 + 6, hBottom));
  p.drawLine(QPointF(x0, hBottom + 6), QPointF(haunchEnd, hBottom + 6));
  QFont f = p.font();
  f.setPixelSize(10);
  p.setFont(f);
  p.drawText(QRectF(x1 + 8, hTop, box.right() - x1 - 8, (hBottom - hTop) / 2), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("高さ"));
  p.setPen(Qt::black);
  p.drawText(QRectF(x1 + 8, (hTop + hBottom) / 2, box.right() - x1 - 8, (hBottom - hTop) / 2),
             Qt::AlignLeft | Qt::AlignVCenter, height);
  p.setPen(QColor(0, 0, 192));
  p.drawText(QRectF(x0, hBottom + 6, (haunchEnd - x0) / 2, 12), Qt::AlignCenter, QStringLiteral("底辺"));
  p.setPen(Qt::black);
  p.drawText(QRectF((x0 + haunchEnd) / 2, hBottom + 6, (haunchEnd - x0) / 2, 12), Qt::AlignCenter, base);
  p.restore();
}

HaunchCardPage::HaunchCardPage(QWidget* parent) : ListCardPage(parent, Qt::white) {}

// Keeps the pointer and takes no ownership, so the vector has to outlive its use here. After
// changing its contents, call this again to get a repaint.
void HaunchCardPage::setCards(const std::vector<std::optional<HaunchCard>>* cards) {
  cards_ = cards;
  update();
}

QSize HaunchCardPage::sizeHint() const { return {kHaunchLegendWidth + 5 * kHaunchCardWidth + 4, 2 * kHaunchCardHeight + 4}; }

// Cards run left to right, then down: k = 7 gives column 2 of the second row, at x 66 + 2 * 124 =
// 314 and y 236.
QRect HaunchCardPage::cardRect(int k) const {
  return {kHaunchLegendWidth + (k % 5) * kHaunchCardWidth, (k / 5) * kHaunchCardHeight, kHaunchCardWidth, kHaunchCardHeight};
}

void HaunchCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QStringList legend{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
  const QStringList bars{QStringLiteral("短辺 ﾊﾝﾁ筋"), QStringLiteral("短辺 副筋"), QStringLiteral("長辺 ﾊﾝﾁ筋"),
                         QStringLiteral("長辺 副筋")};
  for (int row = 0; row < 2; ++row) {
    const int y = row * kHaunchCardHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < legend.size(); ++i) p.drawText(QRect(4, y + i * kHaunchLine, kHaunchLegendWidth - 8, kHaunchLine), Qt::AlignLeft, legend[i]);
    for (int i = 0; i < bars.size(); ++i)
      p.drawText(QRect(4, y + kHaunchCardHeight - (4 - i) * kHaunchLine - 2, kHaunchLegendWidth - 4, kHaunchLine), Qt::AlignLeft, bars[i]);
    p.drawLine(0, y + kHaunchCardHeight - 1, width(), y + kHaunchCardHeight - 1);
  }
  // Tested after the legends, so they show even before cards are set.
  if (!cards_) return;
  for (int k = 0; k < 10; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    // An outline drawn with a one-pixel pen covers one pixel more than its rectangle to the right
    // and below, so the rectangle is shrunk to stay inside the card.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QColor(224, 224, 224));  // past the last row: covered
      continue;
    }
    const HaunchCard& c = *(*cards_)[std::size_t(k)];
    const auto line = [&](int top, const QString& text, const QColor& colour = Qt::black) {
      p.setPen(colour);
      p.drawText(QRect(r.left() + 4, top, r.width() - 8, kHaunchLine), Qt::AlignLeft, text);
    };
    line(r.top(), QString::number(c.number));
    line(r.top() + kHaunchLine, qt(c.seq));
    line(r.top() + 2 * kHaunchLine, qt(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    line(r.top() + 3 * kHaunchLine, qt(c.floors));
    paintHaunch(p, QRectF(r.left() + 4, r.top() + 4 * kHaunchLine + 4, r.width() - 8, kHaunchCardHeight - 9 * kHaunchLine),
                qt(c.height), qt(c.base));
    const QString texts[] = {qt(c.shortBars), qt(c.shortSubBars), qt(c.longBars), qt(c.longSubBars)};
    // The last four lines start at 170, 186, 202 and 218 from the card's top, the same offsets as
    // the bar legends on the left, so the two have to change together.
    for (int i = 0; i < 4; ++i) line(r.top() + kHaunchCardHeight - (4 - i) * kHaunchLine - 2, texts[i]);
  }
}

// Reacts to whichever mouse button is pressed. The legend and the covered cards send nothing, and
// as cards don't overlap, one press matches at most one.
void HaunchCardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  for (int k = 0; k < 10; ++k)
    if (cardRect(k).contains(e->pos()) && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)])
      emit cardClicked((*cards_)[std::size_t(k)]->number);
}

namespace {

common::screens::ListOverviewSpec haunchOverviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L6_H2");
  s.caption = QStringLiteral("礎版ﾊﾝﾁ一覧");
  s.choiceKey = kHaunchChoiceKey;
  // At 96 dpi a pixel is 15 twips, which makes this 998 by 608 pixels.
  s.designTwips = QSize(14970, 9120);
  return s;
}

}  // namespace

Frm_L6_H2::Frm_L6_H2(project::screens::ScreenContext& context, Frm_L6& sheet, QWidget* parent)
    : ListOverview(context, sheet, haunchOverviewSpec(), parent) {
  PicDsp = new HaunchCardPage(this);
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

Frm_L6_H2::~Frm_L6_H2() = default;

// One row a mark, in the order number, mark, from, to, SEQ.
std::vector<QStringList> Frm_L6_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const HaunchListRow& m : haunchMarkList(images))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

// Emptying the ten places first leaves those without a sheet row covered. Rows count from 1, so
// the last one is included: if the page starts at row 41 of 44, cards 0 to 3 are filled and the
// other six stay empty.
void Frm_L6_H2::Itiran() {
  cards_.assign(10, std::nullopt);
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return;
  const int rows = sheet->SS->rowCount();
  int r = haunchPageFirstRow(Srow);
  for (int k = 0; k < 10 && r <= rows; ++k, ++r) {
    const auto lines = common::screens::sheetRowImages(*sheet, r, 1);
    cards_[std::size_t(k)] = haunchCard(lines[0], r);
  }
  // The pointer is the one already set; the call is for the repaint.
  PicDsp->setCards(&cards_);
}

}  // namespace estimator::lists::foundation::screens
