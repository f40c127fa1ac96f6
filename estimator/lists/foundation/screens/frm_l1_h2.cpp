/*
 * Shows the foundation marks of the sheet behind it as rows for the mark list and as pages of
 * twelve cards. Itiran reads two sheet rows a mark from the page that holds Srow and fills cards_,
 * and the card page paints straight from that vector through a pointer, without a copy of its own.
 * A click travels the other way: the page finds the card under the mouse and reports the mark's
 * number by a signal. Text lines and card places come from the same few pixel constants, so legend
 * and cards stay level.
 */
#include "estimator/lists/foundation/screens/frm_l1_h2.h"

#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/shape_painter.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::foundation::screens {

namespace {

constexpr int kFoundationLegendWidth = 92;
// Pixels at 15 twips each: 2160 / 15 = 144.
constexpr int kFoundationCardWidth = 144;   // 2160 twips
constexpr int kFoundationCardHeight = 176;
constexpr int kFoundationLine = 16;

using ::estimator::shell::window_helpers::qt;

}  // namespace

FoundationCardPage::FoundationCardPage(QWidget* parent) : ListCardPage(parent, Qt::white) {}

// Keeps the pointer alone, so the vector must live as long as the page paints from it. Calling it
// again with the same pointer is how refilled cards get repainted.
void FoundationCardPage::setCards(const std::vector<std::optional<FoundationCard>>* cards) {
  cards_ = cards;
  update();
}

QSize FoundationCardPage::sizeHint() const { return {kFoundationLegendWidth + 4 * kFoundationCardWidth + 4, 3 * kFoundationCardHeight + 4}; }

// Four cards a row, three rows, right of the legend. Card 5 is column 1 of row 1: x = 92 + 144 =
// 236, y = 176.
QRect FoundationCardPage::cardRect(int k) const {
  return {kFoundationLegendWidth + (k % 4) * kFoundationCardWidth, (k / 4) * kFoundationCardHeight, kFoundationCardWidth, kFoundationCardHeight};
}

void FoundationCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QStringList legend{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
  const QStringList bars{QStringLiteral("ﾍﾞｰｽ筋 鉄筋①"), QStringLiteral("短辺方向"), QStringLiteral("長辺方向")};
  for (int row = 0; row < 3; ++row) {
    const int y = row * kFoundationCardHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < legend.size(); ++i) p.drawText(QRect(4, y + i * kFoundationLine, kFoundationLegendWidth - 8, kFoundationLine), Qt::AlignLeft, legend[i]);
    // The bar captions are counted up from the card's lower edge: at 126, 142 and 158 of 176. The
    // last two stand beside the two bar lines of each card, which are placed from the bottom as
    // well.
    for (int i = 0; i < bars.size(); ++i)
      p.drawText(QRect(4, y + kFoundationCardHeight - (3 - i) * kFoundationLine - 2, kFoundationLegendWidth - 8, kFoundationLine), Qt::AlignLeft, bars[i]);
    p.drawLine(0, y + kFoundationCardHeight - 1, width(), y + kFoundationCardHeight - 1);
  }
  if (!cards_) return;
  for (int k = 0; k < 12; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The length is tested before the element is read; a short vector and an empty entry both give
    // a grey card.
    if (std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QColor(224, 224, 224));  // past the last mark
      continue;
    }
    const FoundationCard& c = *(*cards_)[std::size_t(k)];
    const auto line = [&](int n, const QString& text, const QColor& colour = Qt::black) {
      p.setPen(colour);
      p.drawText(QRect(r.left() + 4, r.top() + n * kFoundationLine, r.width() - 8, kFoundationLine), Qt::AlignLeft, text);
    };
    line(0, QString::number(c.number));
    line(1, qt(c.seq));
    line(2, qt(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    line(3, qt(c.floors));
    if (c.drawn)
      paintFoundationShape(p, QRectF(r.left() + 4, r.top() + 4 * kFoundationLine + 2, r.width() - 8, kFoundationCardHeight - 7 * kFoundationLine - 4),
                           foundationShape(shapeEntry(c.shape)), {}, false);
    p.setPen(Qt::black);
    p.drawText(QRect(r.left() + 4, r.bottom() - 2 * kFoundationLine - 2, r.width() - 8, kFoundationLine), Qt::AlignLeft, qt(c.shortBars));
    p.drawText(QRect(r.left() + 4, r.bottom() - kFoundationLine - 2, r.width() - 8, kFoundationLine), Qt::AlignLeft, qt(c.longBars));
  }
}

void FoundationCardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  // The card rectangles don't overlap, so one press emits at most one signal though the loop runs
  // on. Grey cards emit nothing.
  for (int k = 0; k < 12; ++k)
    if (cardRect(k).contains(e->pos()) && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)])
      emit cardClicked((*cards_)[std::size_t(k)]->number);
}

namespace {

common::screens::ListOverviewSpec foundationOverviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L1_H2");
  s.caption = QStringLiteral("基礎リスト一覧");
  s.choiceKey = kFoundationChoiceKey;
  s.designTwips = QSize(14855, 9270);
  return s;
}

}  // namespace

Frm_L1_H2::Frm_L1_H2(project::screens::ScreenContext& context, Frm_L1& sheet, QWidget* parent)
    : ListOverview(context, sheet, foundationOverviewSpec(), parent) {
  PicDsp = new FoundationCardPage(this);
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

Frm_L1_H2::~Frm_L1_H2() = default;

std::vector<QStringList> Frm_L1_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const FoundationListRow& m : foundationMarkList(images))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

// Srow 30 gives first row 30 / 24 * 24 + 1 = 25, whose mark is (25 + 1) / 2 = 13. The loop needs
// both rows of a mark, so on a sheet of 50 rows the page from row 49 gets one card and eleven stay
// empty. The assign refills the same vector, which keeps the page's pointer good.
void Frm_L1_H2::Itiran() {
  cards_.assign(12, std::nullopt);
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return;
  const int rows = sheet->SS->rowCount();
  int r = foundationPageFirstRow(Srow);
  for (int k = 0; k < 12 && r + 1 <= rows; ++k, r += 2) {
    const auto lines = common::screens::sheetRowImages(*sheet, r, 2);
    cards_[std::size_t(k)] = foundationCard(lines[0], lines[1], (r + 1) / 2);
  }
  PicDsp->setCards(&cards_);
}

}  // namespace estimator::lists::foundation::screens
