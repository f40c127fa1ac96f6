/*
 * Shows the marks of the loaded column sheet as list rows and as a page of ten drawn cards. Itiran
 * reads the sheet's row pairs into cards_, and CardPage paints from that same vector through a
 * pointer, so the cards must be refilled before the page is told to repaint. A click on a filled
 * card sends out the mark's number. Nothing here changes the sheet.
 */
#include "estimator/lists/column/screens/frm_l2_h2.h"

#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/standards/drawing/section_painter.h"
#include "ui/grid/grid.h"

namespace estimator::lists::column::screens {

using standards::drawing::kTwipsPerPixel;
using standards::drawing::paintSection;

namespace {

constexpr int kLabelWidth = 92;
constexpr int kCardWidth = 120;   // 1800 twips
constexpr int kCardHeight = 232;  // 3480 twips
constexpr int kLine = 16;

using ::estimator::shell::window_helpers::qt;

}  // namespace

// --- the cards -----------------------------------------------------------------------------------

CardPage::CardPage(QWidget* parent) : ListCardPage(parent, Qt::white) {}

// Keeps the pointer and copies nothing, so the vector has to outlive its use here. After the
// contents change, call this again even with the same pointer, because the call also asks for the
// repaint.
void CardPage::setCards(const std::vector<std::optional<ColumnCard>>* cards) {
  cards_ = cards;
  update();
}

QSize CardPage::sizeHint() const { return {kLabelWidth + 5 * kCardWidth + 4, 2 * kCardHeight + 4}; }

// Cards run left to right, five to a row. Card 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, so its
// corner is at x 92 + 120 = 212, y 232.
QRect CardPage::cardRect(int k) const {
  const int col = (k - 1) % 5, row = (k - 1) / 5;
  return {kLabelWidth + col * kCardWidth, row * kCardHeight, kCardWidth, kCardHeight};
}

void CardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  // The captions of the card lines, on the left of each row of cards.
  for (int row = 0; row < 2; ++row) {
    const int y = row * kCardHeight;
    const QStringList top{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
    for (int i = 0; i < top.size(); ++i) p.drawText(QRect(4, y + i * kLine, kLabelWidth - 8, kLine), Qt::AlignLeft, top[i]);
    const QStringList bottom{QStringLiteral("断面寸法"), QStringLiteral("主筋①"), QStringLiteral("フープ筋(一般)")};
    for (int i = 0; i < bottom.size(); ++i)
      p.drawText(QRect(4, y + 160 + i * kLine, kLabelWidth - 8, kLine), Qt::AlignLeft, bottom[i]);
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
  }
  if (!cards_) return;
  for (int k = 1; k <= 10; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const std::size_t i = std::size_t(k - 1);
    if (i >= cards_->size() || !(*cards_)[i]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QColor(224, 224, 224));  // no mark on this card
      continue;
    }
    const ColumnCard& c = *(*cards_)[i];
    p.setPen(Qt::black);
    const auto line = [&](int n, const QString& text, const QColor& colour = Qt::black) {
      p.setPen(colour);
      p.drawText(QRect(r.left() + 4, r.top() + n * kLine, r.width() - 8, kLine), Qt::AlignLeft, text);
    };
    line(0, QString::number(c.number));
    line(1, qt(c.seq));
    line(2, qt(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    line(3, qt(c.floors));
    // The section: card k's twips put its outline box at the card's left + 15, top + 66.
    const double col = (k - 1) % 5, row = (k - 1) / 5;
    // This is the twip point that falls on the card's top left corner. With 15 twips to a pixel
    // (1800 twips make 120 pixels), card 7 has 5985 + 1800 - 225 = 7560 and 1755 + 3480 - 990 =
    // 4245. The picture's coordinates depend on the card number, so the k used here must be the
    // one Itiran gave to columnCard.
    const QPointF origin(5985 + 1800 * col - 15 * kTwipsPerPixel, 1755 + 3480 * row - 66 * kTwipsPerPixel);
    p.save();
    p.translate(r.topLeft());
    paintSection(p, c.picture, origin, c.columnType);
    p.restore();
    standards::drawing::paintColumnTypeBadge(p, QRect(r.left() + 4, r.top() + 66 + 84, r.width() - 8, kLine), c.columnType,
                                             Qt::AlignRight);
    line(160 / kLine, qt(c.size));
    line(160 / kLine + 1, qt(c.mainBars));
    line(160 / kLine + 2, qt(c.hoop));
  }
}

// Reports the mark's number, not the card's place on the page. Clicks on the caption strip or on a
// grey card report nothing.
void CardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  for (int k = 1; k <= 10; ++k) {
    const std::size_t i = std::size_t(k - 1);
    if (cardRect(k).contains(e->pos()) && i < cards_->size() && (*cards_)[i]) emit cardClicked((*cards_)[i]->number);
  }
}

// --- the screen ----------------------------------------------------------------------------------

namespace {

common::screens::ListOverviewSpec overviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L2_H2");
  s.caption = QStringLiteral("柱リスト一覧");
  s.choiceKey = kColumnChoiceKey;
  s.designTwips = QSize(12855, 9270);
  return s;
}

}  // namespace

Frm_L2_H2::Frm_L2_H2(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent)
    : ListOverview(context, sheet, overviewSpec(), parent) {
  PicDsp = new CardPage(this);
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

Frm_L2_H2::~Frm_L2_H2() = default;

std::vector<QStringList> Frm_L2_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const MarkListRow& m : markList(images)) rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

// Empties the ten cards first, so places past the sheet's end stay without a mark. A mark needs
// both of its rows, hence the test on r + 1, and its number comes from the first one: rows 21 and
// 22 are mark 11.
void Frm_L2_H2::Itiran() {
  cards_.assign(10, std::nullopt);
  Frm_L2* sheet = static_cast<Frm_L2*>(listSheet());
  if (!sheet) return;
  ui::Grid& ss = *sheet->SS;
  const auto image = [&](int r) { return sheet->sheet()->layout().rowImage(ss, r).toStdU32String(); };
  int r = pageFirstRow(Srow);
  for (int k = 1; k <= 10 && r + 1 <= ss.rowCount(); ++k, r += 2) cards_[std::size_t(k - 1)] = columnCard(image(r), image(r + 1), (r + 1) / 2, k);
  PicDsp->setCards(&cards_);
}

}  // namespace estimator::lists::column::screens
