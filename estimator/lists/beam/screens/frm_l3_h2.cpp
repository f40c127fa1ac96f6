/*
 * Draws the beam list's overview from the open coding sheet: Itiran turns the sheet's row pairs
 * into up to four cards, and the page paints them in a two by two grid beside a legend. The cards
 * live in the overview window; the page holds only a pointer to that vector, so painting, clicks
 * and picture positions all read what Itiran last filled in. A slot can be empty, or the vector
 * itself still unfilled, and each reader checks for both. The list of marks is built separately,
 * from the sheet's row images.
 */
#include "estimator/lists/beam/screens/frm_l3_h2.h"

#include <QMouseEvent>
#include <QPainter>

#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/section_painter.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::lists::beam::screens {

namespace {

constexpr int kLegendWidth = 80;
// Twips become pixels at 15 to one: 4545 / 15 = 303 and 4170 / 15 = 278.
constexpr int kCardWidth = 303;  // 4545 twips
constexpr int kCardHeight = 278;  // 4170 twips
constexpr int kPictureWidth = 87;
constexpr int kPictureHeight = 103;
constexpr int kLine = 16;
const QColor kCardYellow(255, 255, 192);
const QColor kRuleBlue(0, 0, 192);

using ::estimator::shell::window_helpers::qt;

// The left edge of a zone's picture within its card: three side by side, or the two of "端部･中央"
// moved to the middle.
int pictureLeft(const BeamCard* c, int zone) {
  // With a width of 87 the three pictures end at 97, 194 and 292, inside the 303 of the card. In
  // the two-picture arrangement every zone but 0 lands on 158, so zones 1 and 2 would cover each
  // other if both were shown.
  const int base[3] = {10, 107, 205};
  if (c && c->arrangement == Arrangement::EndsAndCentre) return zone == 0 ? 55 : 158;
  return base[zone];
}

}  // namespace

BeamCardPage::BeamCardPage(QWidget* parent) : ListCardPage(parent, kCardYellow) {}

// Keeps the pointer, not a copy: the vector must stay in place while the page paints or takes
// clicks. Calling again with the same pointer is how a refill gets repainted.
void BeamCardPage::setCards(const std::vector<std::optional<BeamCard>>* cards) {
  cards_ = cards;
  update();
}

QSize BeamCardPage::sizeHint() const { return {kLegendWidth + 2 * kCardWidth + 4, 2 * kCardHeight + 4}; }

// Cards run left to right, then down: card 3 starts at x = 80 + 303 = 383, y = 278.
QRect BeamCardPage::cardRect(int k) const {
  return {kLegendWidth + (k % 2) * kCardWidth, (k / 2) * kCardHeight, kCardWidth, kCardHeight};
}

QRect BeamCardPage::pictureRect(int k, int zone) const {
  // An unset pointer, a short vector or an empty slot gives a null card, which pictureLeft places
  // as three pictures side by side.
  const BeamCard* c = cards_ && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)] ? &*(*cards_)[std::size_t(k)] : nullptr;
  const QRect r = cardRect(k);
  return {r.left() + pictureLeft(c, zone), r.top() + 4 * kLine + 6, kPictureWidth, kPictureHeight};
}

void BeamCardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kCardYellow);
  const QStringList legend{QStringLiteral("SEQ"), QStringLiteral("部位･記号"), QStringLiteral("階")};
  const QStringList lower{QStringLiteral("断面寸法"), QStringLiteral("主筋①上１"), QStringLiteral("主筋①上２"),
                          QStringLiteral("主筋①下２"), QStringLiteral("主筋①下１"), QStringLiteral("ｽﾀｰﾗｯﾌﾟ")};
  for (int row = 0; row < 2; ++row) {
    const int y = row * kCardHeight;
    p.setPen(Qt::black);
    for (int i = 0; i < legend.size(); ++i) p.drawText(QRect(4, y + (i + 1) * kLine, kLegendWidth - 6, kLine), Qt::AlignLeft, legend[i]);
    // The lower legend is measured from the card's bottom edge: its first line is at 278 - 96 - 4
    // = 178 and its last at 258. The card texts below use the same offsets, so a change to one
    // must be made to the other.
    for (int i = 0; i < lower.size(); ++i)
      p.drawText(QRect(4, y + kCardHeight - (6 - i) * kLine - 4, kLegendWidth - 6, kLine), Qt::AlignLeft, lower[i]);
    p.setPen(QPen(kRuleBlue, 2));
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
    p.drawLine(0, y + kLine, width(), y + kLine);
  }
  p.setPen(QPen(kRuleBlue, 2));
  p.drawLine(kLegendWidth, 0, kLegendWidth, height());
  p.drawLine(kLegendWidth + kCardWidth, 0, kLegendWidth + kCardWidth, height());
  // The legend and rules are already drawn, so a page without cards still shows its frame.
  if (!cards_) return;
  QFont bold = font();
  bold.setBold(true);
  for (int k = 0; k < kBeamCardsPerPage; ++k) {
    const QRect r = cardRect(k);
    if (std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) continue;  // an empty slot: the yellow alone
    const BeamCard& c = *(*cards_)[std::size_t(k)];
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRect(r.left() + 6, r.top(), 60, kLine), Qt::AlignLeft, QString::number(c.number));
    p.drawText(QRect(r.left() + 6, r.top() + kLine, 80, kLine), Qt::AlignLeft, qt(c.seq));
    const QRect markBox(r.left() + 6, r.top() + 2 * kLine, 150, kLine);
    p.fillRect(markBox, QColor(128, 255, 255));
    p.setPen(c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    p.drawText(markBox, Qt::AlignLeft | Qt::AlignVCenter, qt(c.markCaption));
    const QRect storeyBox(r.left() + 6, r.top() + 3 * kLine + 2, 150, kLine);
    p.fillRect(storeyBox, QColor(128, 255, 255));
    p.setPen(Qt::black);
    p.drawText(storeyBox, Qt::AlignLeft | Qt::AlignVCenter, qt(c.storeyCaption));
    p.drawText(QRect(r.left() + 170, r.top() + 2 * kLine, 120, kLine), Qt::AlignLeft, qt(arrangementCaption(c.arrangement)));
    p.setFont(font());
    for (int z = 0; z < 3; ++z) {
      if (!c.shown[std::size_t(z)]) continue;
      const QRect pic = pictureRect(k, z);
      SectionLook look;
      look.outline = c.outlines[std::size_t(z)];
      look.steel = c.beamType == 5;
      look.beamType = c.beamType;
      paintBeamSection(p, pic, c.bars, z, c.webBars, look);
      // Texts under the picture.
      p.setFont(bold);
      p.setPen(Qt::black);
      const int y0 = r.top() + kCardHeight - 6 * kLine - 4;
      for (int l = 0; l < 4; ++l)
        p.drawText(QRect(pic.left(), y0 + (l + 1) * kLine, kPictureWidth + 10, kLine), Qt::AlignLeft,
                   qt(c.barTexts[std::size_t(z)][std::size_t(l)]));
      p.drawText(QRect(pic.left(), y0 + 5 * kLine, kPictureWidth + 10, kLine), Qt::AlignLeft, qt(c.stirrupTexts[std::size_t(z)]));
      p.setFont(font());
    }
    p.setFont(bold);
    p.drawText(QRect(r.left() + 6, r.top() + kCardHeight - 6 * kLine - 4, 200, kLine), Qt::AlignLeft, qt(c.sizeCaption));
    p.setFont(font());
  }
}

// Card rectangles do not overlap, so one click reports at most one mark; an empty slot reports
// nothing.
void BeamCardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  for (int k = 0; k < kBeamCardsPerPage; ++k)
    if (cardRect(k).contains(e->pos()) && std::size_t(k) < cards_->size() && (*cards_)[std::size_t(k)])
      emit cardClicked((*cards_)[std::size_t(k)]->number);
}

namespace {

common::screens::ListOverviewSpec overviewSpec() {
  common::screens::ListOverviewSpec s;
  s.formName = QStringLiteral("Frm_L3_H2");
  s.caption = QStringLiteral("梁リスト一覧");
  s.choiceKey = kBeamChoiceKey;
  s.listHeads = {QStringLiteral("No."), QStringLiteral("部位"), QStringLiteral("記号"), QStringLiteral("階(1)"),
                 QStringLiteral("階(2)"), QStringLiteral("SEQ")};
  s.listWidths = {36, 36, 70, 30, 30, 40};
  s.designTwips = QSize(14855, 9270);
  return s;
}

}  // namespace

Frm_L3_H2::Frm_L3_H2(project::screens::ScreenContext& context, Frm_L3& sheet, QWidget* parent)
    : ListOverview(context, sheet, overviewSpec(), parent) {
  PicDsp = new BeamCardPage(this);
  PicDsp->setCards(&cards_);
  showCards(PicDsp);
}

Frm_L3_H2::~Frm_L3_H2() = default;

// Two images make one mark and only the first is read: r = 4 gives mark 3.
std::vector<QStringList> Frm_L3_H2::listRows(const std::vector<std::u32string>& images) const {
  std::vector<QStringList> rows;
  for (std::size_t r = 0; r < images.size(); r += 2) {
    QStringList row;
    for (const std::string& t : beamListRow(int(r / 2) + 1, shell::records::utf8Text(images[r]))) row.push_back(qt(t));
    rows.push_back(row);
  }
  return rows;
}

// Refills the page's cards from the sheet. The slots are emptied first, so marks of the previous
// page cannot linger where the new page has fewer.
void Frm_L3_H2::Itiran() {
  cards_.assign(kBeamCardsPerPage, std::nullopt);
  common::screens::ListSheet* sheet = listSheet();
  if (!sheet) return;
  BeamStandardDefaults standards;
  try {
    // The cast relies on the constructor, which accepts only a Frm_L3 as the sheet.
    standards = DefRead_Hari(static_cast<Frm_L3*>(sheet)->context().project);
  } catch (const std::exception&) {
    // Without the standards the cards show no standard web bars.
  }
  const int rows = sheet->SS->rowCount();
  // Mark m has its G1 row at 2m - 1, so a page starting at mark 5 starts at row 9.
  int r = 2 * beamPageFirstMark(Srow) - 1;
  // Both rows of a mark must exist. With 12 rows and a start at row 9, marks 5 and 6 are read and
  // the last two slots stay empty.
  for (int k = 0; k < kBeamCardsPerPage && r + 1 <= rows; ++k, r += 2) {
    const auto lines = common::screens::sheetRowImages(*sheet, r, 2);
    cards_[std::size_t(k)] = beamCard((r + 1) / 2, shell::records::utf8Text(lines[0]), shell::records::utf8Text(lines[1]), standards);
  }
  PicDsp->setCards(&cards_);
}

}  // namespace estimator::lists::beam::screens
