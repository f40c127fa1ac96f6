/*
 * Paints the marks of the hidden sheet as nine cards a page and feeds them from the sheet's rows.
 * Itiran and Itiran_Put turn pairs of sheet rows into FloorCard values in the window's own vector;
 * the card page keeps just a pointer to that vector, so it must be handed over again, or updated,
 * after a change for the page to repaint. Within the page, section works out where a card's
 * picture, marks and texts go, and paintSection draws into those rectangles. A click travels the
 * other way, as the number of the mark on the card.
 */
#include "estimator/lists/floor/screens/frm_l4_h2.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/slab_painter.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::floor::screens {

namespace {

constexpr int kLegendWidth = 76;
constexpr int kCardWidth = 200;  // 3000 twips: the page and the list fit a 1366-pixel screen
constexpr int kCardHeight = 172;
constexpr int kLine = 16;
constexpr int kPictureTop = 87;  // 1300 twips below the card's top
constexpr double kTwip = 1.0 / 15;
// The section band (pictures, thickness marks and texts) is laid out on a card of 3375 twips
// and drawn scaled to the narrower card, so the marks keep their room right and left of the
// pictures while page and list still fit a 1366-pixel screen.
constexpr double kBandWidth = 3375 * kTwip;
constexpr double kPictureLeft = 8;               // the straight and footing pictures
// 660 twips are 44 pixels. A cantilever's picture starts that far in to leave room on its left for
// the bracket and the second thickness.
constexpr double kCantileverLeft = 660 * kTwip;  // both cantilever pictures
constexpr double kFootingDrop = 480 * kTwip;     // a footing slab's outline lies lower in its picture
constexpr QSizeF kMarkSize{135 * kTwip, 255 * kTwip};
constexpr double kGap = 15 * kTwip;

// A thickness mark: a vertical dimension line between two ticks.
void paintThicknessMark(QPainter& p, const QRectF& r) {
  const double x = r.center().x();
  p.drawLine(QPointF(x, r.top() + 1), QPointF(x, r.bottom() - 1));
  p.drawLine(QPointF(r.left() + 1, r.top() + 1), QPointF(r.right() - 1, r.top() + 1));
  p.drawLine(QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - 1));
}

// The second thickness's bracket, open towards the cantilever's end.
void paintBracket(QPainter& p, const QRectF& r) {
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.drawLine(r.bottomLeft(), r.bottomRight());
}

using ::estimator::shell::window_helpers::qt;

}  // namespace

FloorCardPage::FloorCardPage(QWidget* parent) : ListCardPage(parent, Qt::white) {}

// Keeps the address and copies nothing, so the vector must outlive its use here. A caller that
// changes the vector in place calls this again with the same address, for the repaint alone.
void FloorCardPage::setCards(const std::vector<std::optional<FloorCard>>* cards) {
  cards_ = cards;
  update();
}

// 76 + 3 x 200 + 4 = 680 pixels wide and 3 x 172 + 4 = 520 high.
QSize FloorCardPage::sizeHint() const { return {kLegendWidth + 3 * kCardWidth + 4, 3 * kCardHeight + 4}; }

// Cards run left to right, then down: k = 5 is column 2 of row 1, so its left edge is 76 + 400 =
// 476 and its top 172.
QRect FloorCardPage::cardRect(int k) const {
  return {kLegendWidth + (k % 3) * kCardWidth, (k / 3) * kCardHeight, kCardWidth, kCardHeight};
}

void FloorCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QStringList legend{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("部位･記号"), QStringLiteral("階")};
  for (int row = 0; row < 3; ++row) {
    const int y = row * kCardHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < legend.size(); ++i) p.drawText(QRect(4, y + i * kLine, kLegendWidth - 8, kLine), Qt::AlignLeft, legend[i]);
    p.drawText(QRect(4, y + kCardHeight - kLine - 2, kLegendWidth - 8, kLine), Qt::AlignLeft, QStringLiteral("配筋"));
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
  }
  // Before the first setCards the page shows its legend and nothing else.
  if (!cards_) return;
  for (int k = 0; k < kFloorCardsPerPage; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The size test comes first because the vector may hold fewer than nine entries. A slot
    // without a mark gets the yellow fill and none of the texts below.
    if (std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QColor(255, 255, 192));  // past the last mark
      continue;
    }
    const FloorCard& c = *(*cards_)[std::size_t(k)];
    const auto line = [&](int n, const QString& text, const QColor& colour = Qt::black, Qt::Alignment a = Qt::AlignLeft) {
      p.setPen(colour);
      p.drawText(QRect(r.left() + 4, r.top() + n * kLine, r.width() - 8, kLine), a, text);
    };
    line(0, QString::number(c.number));
    line(1, qt(c.seq));
    line(2, qt(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    line(3, qt(c.floors));
    // An empty mark still shows its number, SEQ, label and caption lines; it just has no section
    // picture.
    if (!c.empty) paintSection(p, k, c);
    p.setPen(Qt::black);
    p.drawText(QRect(r.left() + 4, r.bottom() - kLine - 2, r.width() - 8, kLine), Qt::AlignLeft, qt(c.caption));
  }
}

// The single source of the band's geometry: paintSection draws from its result and computes no
// places of its own. Positions are first laid out in the unscaled band of 225 pixels, then place
// scales them by 200 / 225, about 0.89, and moves them onto card k.
FloorCardPage::Section FloorCardPage::section(int k, const FloorCard& c) const {
  const QRect r = cardRect(k);
  const double scale = r.width() / kBandWidth;
  // The band starts 87 - 20 = 67 pixels below the card's top, just under the four text lines,
  // which end at 4 x 16 = 64.
  const QPointF origin(r.left(), r.top() + kPictureTop - 20);
  const auto place = [&](const QRectF& band) {
    return QRectF(origin + band.topLeft() * scale, band.size() * scale);
  };
  const bool footing = c.picture == CardPicture::Footing || c.picture == CardPicture::FootingCantilever;
  const double left = c.isCantilever() ? kCantileverLeft : kPictureLeft;
  const double width = (c.picture == CardPicture::Cantilever          ? kCantileverWidth
                        : c.picture == CardPicture::FootingCantilever ? kFootingCantileverWidth
                                                                      : kCardPictureWidth) *
                       kTwip;
  Section s;
  s.picture = place({left, 0, width, kCardPictureHeight * kTwip});
  const QFontMetricsF metrics(font());
  const double textHeight = metrics.height();
  // The mark stands directly right of the picture. For a footing slab it moves down by 32 pixels,
  // as the outline does, and the text and the bracket follow because they take their height from
  // it.
  const QRectF mark(left + width, kGap + (footing ? kFootingDrop : 0), kMarkSize.width(), kMarkSize.height());
  const QString text = qt(c.thickness);
  const double textTop = mark.top() + 30 * kTwip;
  // Without a thickness both rectangles stay empty, and paintSection takes an empty rectangle as
  // nothing to draw.
  if (!c.thickness.empty()) {
    s.mark = place(mark);
    s.thickness = place({mark.right(), textTop, metrics.horizontalAdvance(text), textHeight});
  }
  if (c.isCantilever() && !c.thickness2.empty()) {
    // Built leftwards from the picture: with left = 44 the bracket spans 37 to 43, and the text,
    // whose width depends on the font, ends at 36.
    const QRectF bracket(left - kGap - 90 * kTwip, textTop, 90 * kTwip, kMarkSize.height());
    const double w = metrics.horizontalAdvance(qt(c.thickness2));
    s.bracket = place(bracket);
    s.thickness2 = place({bracket.left() - kGap - w, textTop, w, textHeight});
  }
  return s;
}

void FloorCardPage::paintSection(QPainter& p, int k, const FloorCard& c) const {
  const QRect r = cardRect(k);
  const Section s = section(k, c);
  const bool footing = c.picture == CardPicture::Footing || c.picture == CardPicture::FootingCantilever;
  p.save();
  // Keeps a wide thickness text or an overlay from running into the neighbouring card. The save
  // and restore around the method end the clip with this card.
  p.setClipRect(r);
  if (c.isCantilever())
    paintCantileverPicture(p, s.picture, footing, c.cantilever, c.overlay);
  else
    paintSlabPicture(p, s.picture, PictureFace::Card, footing, c.bars, c.overlay);
  // The picture functions draw with the same painter, so pen and brush are set anew for the marks
  // instead of relying on what they left.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  if (!s.mark.isEmpty()) paintThicknessMark(p, s.mark);
  if (!s.bracket.isEmpty()) paintBracket(p, s.bracket);
  // The texts scaled as the band, each as its four cells.
  const double scale = r.width() / kBandWidth;
  const auto text = [&](const QRectF& at, const std::string& value) {
    if (at.isEmpty()) return;
    p.save();
    p.translate(at.topLeft());
    p.scale(scale, scale);
    // The painter is scaled here, so the already scaled rectangle is divided by the scale to get
    // its size back. The extra pixel stops rounding from cutting the last character.
    p.drawText(QRectF(0, 0, at.width() / scale + 1, at.height() / scale), Qt::AlignLeft | Qt::AlignTop, qt(value));
    p.restore();
  };
  text(s.thickness, c.thickness);
  text(s.thickness2, c.thickness2);
  p.restore();
}

// Empty slots are ignored. The card rectangles do not overlap, so one press matches at most one
// card.
void FloorCardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  for (int k = 0; k < kFloorCardsPerPage; ++k)
    if (cardRect(k).contains(e->pos()) && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)])
      emit cardClicked((*cards_)[std::size_t(k)]->number);
}

namespace {

common::screens::ListOverviewSpec overviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L4_H2");
  s.caption = QStringLiteral("床一般リスト一覧");
  s.choiceKey = kFloorChoiceKey;
  // Heads, widths and the cells built by listRows go together by position: a column added to one
  // has to be added to all three.
  s.listHeads = {QStringLiteral("No."), QStringLiteral("部位"), QStringLiteral("記号"), QStringLiteral("階(1)"),
                 QStringLiteral("階(2)"), QStringLiteral("SEQ")};
  s.listWidths = {36, 30, 80, 30, 30, 44};
  // As low as the simple-mode faces, so the work area of a 1366 x 768 screen holds it.
  s.designTwips = QSize(15270, common::screens::kFaceDesignTwips.height());
  return s;
}

}  // namespace

Frm_L4_H2::Frm_L4_H2(project::screens::ScreenContext& context, Frm_L4& sheet, QWidget* parent)
    : ListOverview(context, sheet, overviewSpec(), parent) {
  PicDsp = new FloorCardPage(this);
  // The page points at the member itself, which Itiran later refills in place.
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

Frm_L4_H2::~Frm_L4_H2() = default;

std::vector<QStringList> Frm_L4_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const FloorListRow& m : floorMarkList(images))
    rows.push_back({QString::number(m.number), qt(m.part), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

void Frm_L4_H2::Itiran() {
  // Emptied before the sheet is looked up, so slots past the last mark, or all nine without a
  // sheet, hold no card from an earlier page.
  cards_.assign(kFloorCardsPerPage, std::nullopt);
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return;
  const int rows = sheet->SS->rowCount();
  int r = floorPageFirstRow(Srow);
  // A mark takes two rows, and a mark whose second row would lie beyond the sheet is not read. Its
  // number comes from its first row: row 5 gives (5 + 1) / 2 = 3.
  for (int k = 0; k < kFloorCardsPerPage && r + 1 <= rows; ++k, r += 2) {
    const auto lines = common::screens::sheetRowImages(*sheet, r, 2);
    cards_[std::size_t(k)] = floorCard(lines[0], lines[1], (r + 1) / 2);
  }
  PicDsp->setCards(&cards_);
}

int Frm_L4_H2::Itiran_Put() {
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return 0;
  // The cursor may stand on either line of a mark; markRow gives the row its card is read from.
  const int row = sheet->markRow(sheet->SS->activeCell().row);
  const int slot = floorCardSlot(row);
  // Makes the nine slots exist when no full page has been built yet. Otherwise the other eight
  // cards are left as they were.
  if (cards_.size() != std::size_t(kFloorCardsPerPage)) cards_.assign(kFloorCardsPerPage, std::nullopt);
  const auto lines = common::screens::sheetRowImages(*sheet, row, 2);
  cards_[std::size_t(slot - 1)] = floorCard(lines[0], lines[1], (row + 1) / 2);
  PicDsp->setCards(&cards_);
  return slot;
}

}  // namespace estimator::lists::floor::screens
