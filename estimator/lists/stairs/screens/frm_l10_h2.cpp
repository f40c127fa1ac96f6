/*
 * Paints the overview's cards and fills its list. The base TwoRowCardOverview works over the sheet
 * it is given; StairCardPage draws a page from the cards that cardOf returns, and listRows turns
 * the sheet's row images into the list's texts.
 */
#include "estimator/lists/stairs/screens/frm_l10_h2.h"

#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/stair_sketch.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::stairs::screens {

namespace {

constexpr int kCardWidth = 330;
constexpr int kCardHeight = 262;
constexpr int kLine = 18;

using ::estimator::shell::window_helpers::qt;

const QColor kCaptionBack(128, 255, 255);
const QColor kCover(255, 255, 192);

common::screens::ListOverviewSpec overviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L10_H2");
  s.caption = QStringLiteral("階段リスト一覧");
  s.choiceKey = kStairChoiceKey;
  // In twips, 1440 to the inch: at 96 dpi, 15 to a pixel, this is 940 by 600 pixels.
  s.designTwips = QSize(14100, 9000);
  // listRows must give its texts in the order of these heads.
  s.listHeads = {QStringLiteral("No"), QStringLiteral("記号"), QStringLiteral("階１"), QStringLiteral("階２"), QStringLiteral("SEQ")};
  return s;
}

}  // namespace

StairCardPage::StairCardPage(QWidget* parent) : CardsOf(parent, Qt::white) {}

// Two cards each way and 4 pixels to spare: 664 by 528.
QSize StairCardPage::sizeHint() const { return {2 * kCardWidth + 4, 2 * kCardHeight + 4}; }

// Fills row by row: card 1 stands right of card 0, and card 3 starts at (330, 262).
QRect StairCardPage::cardRect(int k) const { return {(k % 2) * kCardWidth, (k / 2) * kCardHeight, kCardWidth, kCardHeight}; }

void StairCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int k = 0; k < kStairCardsPerPage; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(160, 160, 160));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // the frame is drawn one smaller to stay inside its card.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const StairCard* card = cardOf(k);
    if (!card) {
      p.fillRect(r.adjusted(1, 1, -1, -1), kCover);  // past the last mark
      continue;
    }
    const StairCard& c = *card;
    // A label of the card: x and width in its own pixels, on text line `line`.
    const auto text = [&](int x, int w, int y, const QString& t, int align = Qt::AlignLeft, const QColor& colour = Qt::black,
                          const QColor& back = QColor()) {
      // The y passed in is an offset from the card's top, like x from its left. Each call sets its
      // own pen, so a colour left by the frame, the sketch or an earlier label does not carry
      // over.
      const QRect box(r.left() + x, r.top() + y, w, kLine);
      if (back.isValid()) p.fillRect(box, back);
      p.setPen(colour);
      p.drawText(box, align | Qt::AlignVCenter, t);
    };
    text(6, 40, 2, QStringLiteral("No."));
    text(46, 60, 2, QString::number(c.number));
    text(130, 40, 2, QStringLiteral("SEQ"));
    text(170, 60, 2, qt(c.seq));
    // A missing mark shows its label in red.
    text(6, 150, 2 + kLine, qt(c.markLabel), Qt::AlignHCenter, c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black),
         kCaptionBack);
    text(170, 150, 2 + kLine, qt(c.floors), Qt::AlignHCenter, Qt::black, kCaptionBack);
    const QRect sketch(r.left() + 8, r.top() + 2 + 2 * kLine + 4, r.width() - 16, 130);
    paintStairSketch(p, sketch, {c.lShape, c.flightSingle, c.landingSingle});
    // Back to an offset within the card. The sketch starts at 42 and is 130 high, and
    // QRect::bottom() is its last pixel row, 171, so the flight's line stands at 177 and the
    // landing's at 195, ending well above the card's 262.
    const int y = sketch.bottom() - r.top() + 6;
    text(6, 80, y, QStringLiteral("段スラブ"));
    text(86, 30, y, QStringLiteral("踏面"));
    text(116, 34, y, qt(c.tread), Qt::AlignRight);
    text(156, 30, y, QStringLiteral("蹴上"));
    text(186, 34, y, qt(c.riser), Qt::AlignRight);
    text(226, 20, y, QStringLiteral("厚"));
    text(246, 34, y, qt(c.thickness), Qt::AlignRight);
    text(284, 42, y, qt(c.flightLayers));
    text(6, 80, y + kLine, QStringLiteral("踊り場スラブ"));
    text(226, 20, y + kLine, QStringLiteral("厚"));
    text(246, 34, y + kLine, qt(c.landingThickness), Qt::AlignRight);
    text(284, 42, y + kLine, qt(c.landingLayers));
  }
}

Frm_L10_H2::Frm_L10_H2(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent)
    : TwoRowCardOverview(context, sheet, overviewSpec(), parent) {}

Frm_L10_H2::~Frm_L10_H2() = default;

std::vector<QStringList> Frm_L10_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  // Without marks the result is an empty list.
  for (const StairListRow& m : stairMarkList(images))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

}  // namespace estimator::lists::stairs::screens
