#pragma once
// An overview whose cards each show one mark of two sheet rows: the page of cards that holds
// sheet row Srow (PerPage marks a page), each card made by the list's card reader from the
// mark's two row images, none past the sheet's end; and the redraw of the one card of the
// sheet's active mark. The list gives its card type, its page widget (a CardsOf<Card>) and its
// reader.
#include <QMouseEvent>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "ui/grid/grid.h"

namespace estimator::lists::common::screens {

// A page of cards of type Card: a click on a card that shows a mark reports its number.
template <class Card>
class CardsOf : public ListCardPage {
 public:
  using ListCardPage::ListCardPage;
  void setCards(const std::vector<std::optional<Card>>* cards) {
    cards_ = cards;
    update();
  }
  virtual QRect cardRect(int k) const = 0;

 protected:
  // Card k, nullptr past the sheet's end.
  const Card* cardOf(int k) const {
    if (!cards_ || k < 0 || std::size_t(k) >= cards_->size() || !(*cards_)[std::size_t(k)]) return nullptr;
    return &*(*cards_)[std::size_t(k)];
  }
  int cardCount() const { return cards_ ? int(cards_->size()) : 0; }
  void mousePressEvent(QMouseEvent* e) override {
    for (int k = 0; k < cardCount(); ++k)
      if (const Card* c = cardOf(k); c && cardRect(k).contains(e->pos())) emit cardClicked(c->number);
  }

 private:
  const std::vector<std::optional<Card>>* cards_ = nullptr;
};

template <class Card, class Page, int PerPage, Card (*MakeCard)(const std::u32string&, const std::u32string&, int)>
class TwoRowCardOverview : public ListOverview {
 public:
  TwoRowCardOverview(project::screens::ScreenContext& context, ListSheet& sheet, ListOverviewSpec setup, QWidget* parent)
      : ListOverview(context, sheet, std::move(setup), parent) {
    PicDsp = new Page(this);
    PicDsp->setCards(&cards_);
    showCards(PicDsp);
  }

  // The first sheet row of the page holding sheet row `row`.
  static int pageFirstRow(int row) { return row / (2 * PerPage) * (2 * PerPage) + 1; }

  void Itiran() override {
    cards_.assign(PerPage, std::nullopt);
    const int first = pageFirstRow(Srow);
    for (int k = 0; k < PerPage; ++k) {
      cards_[std::size_t(k)] = cardAt(first + 2 * k);
      if (!cards_[std::size_t(k)]) break;
    }
    PicDsp->setCards(&cards_);
  }
  // Redraws the one card of the mark at the sheet's active row, when the page shows it.
  void Itiran_Put() {
    ListSheet* sheet = listSheet();
    if (!sheet || cards_.size() != std::size_t(PerPage)) return;
    const int row = std::max(1, sheet->SS->activeCell().row);
    const int slot = (row / 2) % PerPage;
    if (pageFirstRow(row) != pageFirstRow(Srow) || !cards_[std::size_t(slot)]) return;
    cards_[std::size_t(slot)] = cardAt(sheet->markRow(row));
    PicDsp->setCards(&cards_);
  }
  // The cards of the page, card 0 first; none past the sheet's last mark.
  const std::vector<std::optional<Card>>& cards() const { return cards_; }

  Page* PicDsp = nullptr;

 private:
  std::optional<Card> cardAt(int firstRow) {
    ListSheet* sheet = listSheet();
    if (!sheet || firstRow + 1 > sheet->SS->rowCount()) return std::nullopt;
    const auto lines = sheetRowImages(*sheet, firstRow, 2);
    return MakeCard(lines[0], lines[1], (firstRow + 1) / 2);
  }

  std::vector<std::optional<Card>> cards_;
};

}  // namespace estimator::lists::common::screens
