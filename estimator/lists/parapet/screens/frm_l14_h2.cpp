/*
 * Paints a page of ten parapet cards and supplies the texts of the mark list. The sheet's row
 * images reach listRows, which turns them into list texts, while the page gets its finished cards
 * from cardOf. Legend and cards are placed by the same constants but in separate loops, so a
 * changed offset must be changed in both or the captions no longer stand beside their values.
 */
#include "estimator/lists/parapet/screens/frm_l14_h2.h"

#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/parapet_sketch.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::parapet::screens {

namespace {

constexpr int kLegendWidth = 64;
constexpr int kCardWidth = 118;
constexpr int kCardHeight = 250;
constexpr int kLine = 16;

using ::estimator::shell::window_helpers::qt;

const QColor kCaptionBack(128, 255, 255);
const QColor kCover(255, 255, 192);

common::screens::ListOverviewSpec overviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L14_H2");
  s.caption = QStringLiteral("パラペットリスト一覧");
  s.choiceKey = kParapetChoiceKey;
  s.designTwips = QSize(14855, 9270);
  // One heading for each text of a listRows entry, in the same order.
  s.listHeads = {QStringLiteral("No."), QStringLiteral("記号"), QStringLiteral("(1)"), QStringLiteral("(2)"), QStringLiteral("SEQ")};
  return s;
}

}  // namespace

ParapetCardPage::ParapetCardPage(QWidget* parent) : CardsOf(parent, Qt::white) {}

// 64 + 5 × 118 + 4 = 658 wide and 2 × 250 + 4 = 504 high.
QSize ParapetCardPage::sizeHint() const { return {kLegendWidth + 5 * kCardWidth + 4, 2 * kCardHeight + 4}; }

// Five cards a row: k = 7 falls in column 2 of row 1, at left 64 + 236 = 300 and top 250.
QRect ParapetCardPage::cardRect(int k) const {
  return {kLegendWidth + (k % 5) * kCardWidth, (k / 5) * kCardHeight, kCardWidth, kCardHeight};
}

void ParapetCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QStringList top{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
  const QStringList bottom{QStringLiteral("厚"), QStringLiteral("高さ"), QStringLiteral("縦主筋外")};
  for (int row = 0; row < 2; ++row) {
    const int y = row * kCardHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < top.size(); ++i) p.drawText(QRect(4, y + i * kLine, kLegendWidth - 6, kLine), Qt::AlignLeft, top[i]);
    // Counted up from the card's lower edge: 厚 stands at 250 - 48 - 4 = 198, the offset the
    // thickness is written at below. The 3 is the number of bottom captions.
    for (int i = 0; i < bottom.size(); ++i)
      p.drawText(QRect(4, y + kCardHeight - (3 - i) * kLine - 4, kLegendWidth - 6, kLine), Qt::AlignLeft, bottom[i]);
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
  }
  for (int k = 0; k < kParapetCardsPerPage; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const ParapetCard* card = cardOf(k);
    if (!card) {
      p.fillRect(r.adjusted(1, 1, -1, -1), kCover);  // past the last mark
      continue;
    }
    const ParapetCard& c = *card;
    // Writes one centred line, y counted from the card's top; the default back colour is an
    // invalid QColor, which means no fill.
    const auto text = [&](int y, const QString& t, const QColor& colour = Qt::black, const QColor& back = QColor()) {
      const QRect line(r.left() + 4, r.top() + y, r.width() - 8, kLine);
      if (back.isValid()) p.fillRect(line, back);
      p.setPen(colour);
      p.drawText(line, Qt::AlignCenter, t);
    };
    text(0, QString::number(c.number));
    text(kLine, qt(c.seq));
    text(2 * kLine, qt(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black), kCaptionBack);
    text(3 * kLine, qt(c.floors), Qt::black, kCaptionBack);
    // A square of 118 - 16 = 102, from 72 down to 174, which keeps it clear of the thickness line
    // at 198.
    const QRect section(r.left() + 8, r.top() + 4 * kLine + 8, r.width() - 16, r.width() - 16);
    paintParapetSection(p, section, c.type, c.single || !hasInnerLine(c.type));
    text(kCardHeight - 3 * kLine - 4, qt(c.thickness));
    text(kCardHeight - 2 * kLine - 4, qt(c.height));
    text(kCardHeight - kLine - 4, qt(c.verticalOuter));
  }
}

Frm_L14_H2::Frm_L14_H2(project::screens::ScreenContext& context, Frm_L14& sheet, QWidget* parent)
    : TwoRowCardOverview(context, sheet, overviewSpec(), parent) {}

Frm_L14_H2::~Frm_L14_H2() = default;

std::vector<QStringList> Frm_L14_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const ParapetListRow& m : parapetMarkList(images))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

}  // namespace estimator::lists::parapet::screens
