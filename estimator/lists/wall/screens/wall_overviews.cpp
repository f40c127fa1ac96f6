/*
 * Shows the marks of a wall list sheet as a list and as pages of ten cards, one implementation
 * serving both wall lists through a WallListKind. Itiran reads two sheet rows per mark, turns them
 * into cards in a vector owned by the overview, and hands the page a pointer to it. The page
 * paints from that vector without copying it, and reports a click with the mark's number. The last
 * two classes only supply the kind, form name and caption.
 */
#include "estimator/lists/wall/screens/wall_overviews.h"

#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::wall::screens {

namespace {

constexpr int kLegendWidth = 64;
// Card sizes come from twips at 15 to the pixel: 1770 / 15 = 118 and 3750 / 15 = 250.
constexpr int kCardWidth = 118;   // 1770 twips
constexpr int kCardHeight = 250;  // 3750 twips
constexpr int kLine = 16;

using ::estimator::shell::window_helpers::qt;

const QColor kCaptionBack(128, 255, 255);
const QColor kCover(255, 255, 192);

}  // namespace

// Holds `kind` by reference, so it must outlive the page.
WallCardPage::WallCardPage(const WallListKind& kind, QWidget* parent) : ListCardPage(parent, Qt::white), kind_(kind) {}

// Borrows the vector, which must outlive its use here. Calling again with the same pointer still
// has a purpose: update() schedules the repaint after the contents have changed.
void WallCardPage::setCards(const std::vector<std::optional<WallCard>>* cards) {
  cards_ = cards;
  update();
}

QSize WallCardPage::sizeHint() const { return {kLegendWidth + 5 * kCardWidth + 4, 2 * kCardHeight + 4}; }

// Five cards to a row, right of the legend: card 7 is in column 2 of row 1, so it starts at x = 64
// + 2 * 118 = 300 and y = 250.
QRect WallCardPage::cardRect(int k) const {
  return {kLegendWidth + (k % 5) * kCardWidth, (k / 5) * kCardHeight, kCardWidth, kCardHeight};
}

void WallCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The cell count tells the two lists apart; it only affects the wording of the legend, where the
  // basement list leaves out the repeated bar name.
  const bool wall = kind_.cells == 100;
  const QStringList top{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
  const QStringList bars = wall ? QStringList{QStringLiteral("縦主筋外"), QStringLiteral("縦主筋内"), QStringLiteral("横主筋外"),
                                              QStringLiteral("横主筋内")}
                                : QStringList{QStringLiteral("縦主筋外"), QStringLiteral("　　　内"), QStringLiteral("横主筋外"),
                                              QStringLiteral("　　　内")};
  // Legend lines use the same offsets as the card texts below: No. to storeys at 0, 16, 32 and 48,
  // the four bars at 182, 198, 214 and 230. Change both together or they no longer line up.
  for (int row = 0; row < 2; ++row) {
    const int y = row * kCardHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < top.size(); ++i) p.drawText(QRect(4, y + i * kLine, kLegendWidth - 6, kLine), Qt::AlignLeft, top[i]);
    for (int i = 0; i < bars.size(); ++i)
      p.drawText(QRect(4, y + kCardHeight - (4 - i) * kLine - 4, kLegendWidth - 6, kLine), Qt::AlignLeft, bars[i]);
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
  }
  // Without cards the page still shows its legend.
  if (!cards_) return;
  for (int k = 0; k < 10; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    // The frame is drawn first, and the cover fill stays one pixel inside it, so empty slots keep
    // their outline.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), kCover);  // past the last mark
      continue;
    }
    const WallCard& c = *(*cards_)[std::size_t(k)];
    // Draws one centred line, with `y` counted from the card's top; a background is filled only
    // when a colour is given.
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
    // The section takes 72 to 131 below the card's top. The layer name follows at 134, the
    // dimension line at 157, its value at 159 and the bars from 182, so a taller section would run
    // into the texts.
    const QRect section(r.left() + 8, r.top() + 4 * kLine + 8, r.width() - 16, 60);
    // Every mark with data is drawn by its arrangement; an empty mark's slot shows no section.
    if (c.section) paintWallSection(p, section, c.layers, false, c.wallKind);
    else paintWallKind(p, section, c.wallKind);
    if (!c.layerName.empty()) text(4 * kLine + 70, qt(c.layerName));
    if (!c.thickness.empty()) {
      // The thickness dimension: a line between the faces' feet with its value under it.
      const int y = section.bottom() + 4 + kLine + 6;
      // Spans the middle third of the section: with a width of 102, it runs from 42 to 75 pixels
      // right of the card's edge.
      const int left = section.left() + section.width() / 3, right = section.right() - section.width() / 3;
      p.setPen(Qt::black);
      p.drawLine(left, y, right, y);
      p.drawLine(left, y - 3, left, y + 3);
      p.drawLine(right, y - 3, right, y + 3);
      text(y - r.top() + 2, qt(c.thickness));
    }
    const QStringList lines{qt(c.verticalOuter), qt(c.verticalInner), qt(c.horizontalOuter), qt(c.horizontalInner)};
    for (int i = 0; i < 4; ++i) text(kCardHeight - (4 - i) * kLine - 4, lines[i]);
  }
}

void WallCardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  // Card rectangles do not overlap, so a click matches one card at most; legend and empty slots
  // report nothing.
  for (int k = 0; k < 10; ++k)
    if (cardRect(k).contains(e->pos()) && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)])
      emit cardClicked((*cards_)[std::size_t(k)]->number);
}

namespace {

common::screens::ListOverviewSpec overviewSpec(const WallListKind& kind, const char* form, const char* caption) {
  common::screens::ListOverviewSpec s;
  s.formName = QString::fromUtf8(form);
  s.caption = QString::fromUtf8(caption);
  s.choiceKey = kind.choiceKey;
  s.designTwips = QSize(14855, 9270);
  return s;
}

}  // namespace

WallOverview::WallOverview(project::screens::ScreenContext& context, common::screens::ListSheet& sheet, const WallListKind& kind,
                           const char* form, const char* caption, QWidget* parent)
    : ListOverview(context, sheet, overviewSpec(kind, form, caption), parent), kind_(kind) {
  PicDsp = new WallCardPage(kind, this);
  // cards_ is still empty here, but the address stays good, as Itiran refills this same vector.
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

WallOverview::~WallOverview() = default;

std::vector<QStringList> WallOverview::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (const WallListRow& m : wallMarkList(kind_, images))
    rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  return rows;
}

// Rebuilds the page that starts at Srow. All ten slots are emptied first, so a short last page
// keeps no cards from the page before.
void WallOverview::Itiran() {
  cards_.assign(10, std::nullopt);
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return;
  const int rows = sheet->SS->rowCount();
  int r = wallPageFirstRow(Srow);
  // Sheet rows count from 1 and both rows of a mark must exist. With 26 rows and r starting at 21,
  // cards 0 to 2 become marks 11, 12 and 13, since (21 + 1) / 2 = 11; at r = 27 the loop ends and
  // seven slots stay empty.
  for (int k = 0; k < 10 && r + 1 <= rows; ++k, r += 2) {
    const auto lines = common::screens::sheetRowImages(*sheet, r, 2);
    cards_[std::size_t(k)] = wallCard(kind_, lines[0], lines[1], (r + 1) / 2);
  }
  PicDsp->setCards(&cards_);
}

Frm_L7_H2::Frm_L7_H2(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent)
    : WallOverview(context, sheet, wallList(), "Frm_L7_H2", "壁リスト一覧", parent) {}

Frm_L8_H2::Frm_L8_H2(project::screens::ScreenContext& context, Frm_L8& sheet, QWidget* parent)
    : WallOverview(context, sheet, basementWallList(), "Frm_L8_H2", "地下壁リスト一覧", parent) {}

}  // namespace estimator::lists::wall::screens
